// The story window (window code 893): short illustrated stories of a fixed
// table of 32 pages - pictures that fade in and out with a guide's portrait
// and speech bubble, voices and music for the puppet event, hunting hints
// and the eleven slides of the furniture editor's manual.
#pragma once

#include <cstdint>

#include "gui/CtrlWindowS.h"
#include "world/TexShow.h"

class CBUOUIntroduceWnd final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 187)

 public:
  enum Phase : WORD { PHASE_OPENING = 10, PHASE_PICTURES = 20, PHASE_CLOSING = 30 };
  enum RightClick : BYTE { RIGHT_CLOSES = 0, RIGHT_IGNORED = 1, RIGHT_HOLDS = 2 };
  static constexpr int kPages = 32, kMaxPictures = 12;
  static constexpr DWORD kFadeMs = 2000, kOpeningMs = 8000, kDefaultPictureMs = 8000;

  struct SPage {
    BYTE byPage;
    BYTE byOpening;     // PHASE_OPENING or PHASE_PICTURES
    BYTE byRightClick;  // RightClick
    BYTE byCount;
    WORD wFirstPicture;
    int16_t nLift;
    WORD wDuration[kMaxPictures];
  };
  static const SPage& PageRecord(int page);

  CBUOUIntroduceWnd();
  ~CBUOUIntroduceWnd() override;
  // Takes a page's record (pages 0-31; a later page gives an empty record
  // and keeps the page and phase); page 14 fills its farewell sequence.
  void InitFrames(int page);
  void SetMode(intptr_t mode);
  void OnCreate() override;
  void Draw() override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnKeyDown(int high, intptr_t param) override;
  // A new picture: its wait for a click and its voice or music.
  void OnChangeFrame(int picture);
  DWORD GetImageEnd(int picture) const;
  DWORD GetImageFadeStart(int picture) const { return GetImageEnd(picture) - kFadeMs; }
  // The picture shown for picture k of the page, with the page's substitutions.
  int PictureOf(int k) const;
  // The manual slide's two lines of page 24.
  static void ManualLines(int slide, int mode, const char*& first, std::string& second);
  // Moves the story on as the frame at `now` finds it (the drawing's timeline).
  void Step(DWORD now);

  int m_nPage = 0;
  SPage m_Record{};
  int m_nMode = 0;
  WORD m_wPhase = PHASE_PICTURES;
  WORD m_wPicture = 0;
  WORD m_wStep = 1;
  DWORD m_dwOpenTick = 0, m_dwPictureStart = 0;
  bool m_bWaitForClick = false;
  bool m_bTurnSoundPlayed = false;
  WORD m_wDots = 0;
  bool m_bSkipHint = false;
  bool m_bClosing = false;
  int m_nBossCount = 0;  // the boss event's count (page 13's pictures)
  CMagicEffectPlayer m_Farewell;

 private:
  void Close();
  void DrawPictures(DWORD t);
  // Page 14: the farewell sequence, then the story reported finished and the window closed.
  void DrawPetByeBye(int W);
  void DrawBubble(int x, int y, const char* first, int firstX, const char* second, int secondX, int secondY);
};
