// CCtrlScroll: the scroll bar. Its thumb stands for a position in 0..range;
// the user drags the thumb, clicks the track on either side of it or turns
// the wheel, and the bar reports the new position to its parent (518). It is
// drawn from the pictures of a skin type, or flat without one.
#pragma once

#include "gui/Control.h"

class CTexture;

// The scroll bar moved; the type word is the new position.
enum : UINT { CN_SCROLL = 518 };

// The skin type a bar made by class name gets.
constexpr int SCROLL_DEFAULT_SKIN = 115;

class CCtrlScroll : public CControl {
  DECLARE_TAG_CLASS()

 public:
  explicit CCtrlScroll(int skinType);
  ~CCtrlScroll() override;

  bool ReSize(int width, int height) override;
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnWheel(int16_t value) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnClick(int index) override;
  void Draw() override;
  bool AnalyseNewbieAim() override;
  bool AnalyseHomeGuideNewbieAim() override;
  bool AnalyseGardenGuideNewbieAim() override;
  bool AnalyseRestaurantGuideNewbieAim() override;

  // False when a thumb texture cannot be made.
  virtual bool Create(CControl* parent, int x, int y, int width, int height, int trackSkin);
  using CControl::Create;

  void SetRange(int range);
  int GetPos();
  // Places the thumb without notifying.
  void SetPos(int position);
  void SetButtonHeight(int height);
  // One page toward the end (the thumb moves down or right) / the start.
  void GoUp();
  void GoDown();

  int m_nThumbWidth = 0, m_nThumbHeight = 0;
  int m_nThumbX = 0, m_nThumbY = 0;
  int m_nButtonHeight = 0;
  int m_nTrackLength = 1;
  int m_nRange = 0;
  int m_nPageStep = 4;
  BYTE m_bDragging = 0;
  BYTE m_bVertical = 1;
  CTexture* m_pThumbTex[3] = {};  // normal, hover, and one loaded but not drawn
  int m_nSkinType = 0;

 private:
  // Along the bar: y and height when vertical, x and width when horizontal.
  int& ThumbPos() { return m_bVertical ? m_nThumbY : m_nThumbX; }
  int ThumbLength() const { return m_bVertical ? m_nThumbHeight : m_nThumbWidth; }
  int BarLength() const { return m_bVertical ? m_nHeight : m_nWidth; }
  void FlatThumbSize(int width, int height);
  void MoveThumbTo(int pos);
  void Notify();
  void DrawStretchedTrack();
  void DrawFlat(bool hovered);
};

// The factory of the class record: a bar with the default skin.
CCtrlBaseTag* NewScrollBar();
