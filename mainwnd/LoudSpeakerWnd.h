// CLoudSpeakerWnd: the strip of loudspeaker lines (the bought world-wide
// broadcasts) just above the chat area, the HUD monitor's child. A refresh
// shows it and plays an arrival animation (pictures 7800-7817, one every
// 80 ms); it hides an hour after the last refresh or when there is no chat
// area to stand on. The lines are the companion object's loudspeaker
// document, which the chat code fills.
#pragma once

#include <vector>

#include "gui/ControlContainer.h"

class CRichTextViewer;

class CLoudSpeakerWnd : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr DWORD kShowMs = 3600000;
  static constexpr WORD kFirstEffectPicture = 7800, kLastEffectPicture = 7817;
  static constexpr DWORD kEffectStepMs = 80;
  static constexpr int kGapAboveChat = 5;

  struct SEffect {
    WORD wPicture = 0;  // 0: a free entry
    DWORD dwTick = 0;
  };

  CLoudSpeakerWnd();
  ~CLoudSpeakerWnd() override;
  void OnCreate() override;
  bool OnMouseMove(int, int) override { return false; }
  // Drawn by its owner through DrawLoudSpeaker, not with the other children.
  void Draw() override {}

  void Init();
  // Shows the panel and starts an arrival animation; 0 without a viewer.
  int Refresh();
  void DrawLoudSpeaker();
  void UpdatePos();
  void DrawContent();
  void DrawEffect();
  // Hidden: no size, not shown.
  void HidePanel();

  BYTE m_bShowing = 0;
  CRichTextViewer* m_pViewer = nullptr;
  DWORD m_dwShownTick = 0;
  int m_nPanelX = 10;
  int m_nPanelTop = 0;
  int m_nPanelWidth = 400;
  int m_nContentHeight = 0;
  float m_fEffectScaleX = 0.85f, m_fEffectScaleY = 1.2f;
  int m_nEffectLift = 60;
  std::vector<SEffect> m_Effects;
};
