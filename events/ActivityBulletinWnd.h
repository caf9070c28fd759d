// The three pop-up windows that show one activity bulletin each: text,
// picture and animation. A window slides in from the right edge into the
// stack at the lower right corner, fades in for a second, stays, then glides
// up by its height while fading out for a second and asks to be removed.
#pragma once

#include "model/events/ActivityBulletin.h"
#include "gui/CtrlWindowS.h"

class CActivityBulletinWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-50, -60, 156)

 public:
  enum LifeState { LIFE_NEW = 0, LIFE_FADING_IN = 1, LIFE_SHOWN = 2, LIFE_FADING_OUT = 3 };
  static constexpr DWORD kFadeMs = 1000;
  static constexpr int kTextLifeMs = 30000, kPictureLifeMs = 5000;
  static constexpr int kMargin = 50, kCartoonMargin = 164;
  static constexpr int kCloseStyle = 455;
  static constexpr UINT kGlideAsideType = 4;  // 866's type that glides the window to (4, 0)

  CActivityBulletinWndQ();
  ~CActivityBulletinWndQ() override;

  void SetAB(const CActivityBulletin& bulletin) { m_Bulletin = bulletin; }
  // Glides from the current place to (x, y) within ms.
  void GlideTo(int x, int y, DWORD ms);
  void SetLifeState(int state);
  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // The size of the bulletin window created last and the right margin of
  // the stack (164 once an animation window was made), shared by the three.
  static int s_nLastWidth, s_nLastHeight, s_nMargin;

  CActivityBulletin m_Bulletin;
  DWORD m_dwCreatedTick = 0;
  DWORD m_dwGlideStart = 0, m_dwGlideEnd = 0;
  bool m_bGliding = false;
  int m_nTargetX = 0, m_nTargetY = 0;
  int m_nStartX = 0, m_nStartY = 0;
  int m_nCloseX = 150, m_nCloseY = 9;
  int m_nLifeState = LIFE_NEW;
  int m_nLifeTime = kTextLifeMs;
  bool m_bRemovalAsked = false;

 protected:
  // The words as a title zoomed 1.4 times, centred 99 pixels from the left edge.
  void DrawTitle();
};

class CActivityBulletinPicWndQ : public CActivityBulletinWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-50, -60, 189)

 public:
  static constexpr int kFirstPicture = 4400;
  static constexpr int kSoundPicture = 5, kSound = 31;

  CActivityBulletinPicWndQ();
  void OnCreate() override;
  void OnDraw() override;
};

class CActivityBulletinCartoonWndQ : public CActivityBulletinWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-50, -60, 189)

 public:
  static constexpr int kEffectPack = 34;

  CActivityBulletinCartoonWndQ();
  void OnCreate() override;
  void OnDraw() override;
  // The animation frame of a draw count, over a cycle of `cycleDraws` draws
  // (twice as many at Smooth 2): the counter wraps to 1 (and the
  // frame to 0) once the frame passes the last.
  static int FrameOf(WORD& counter, int frames, int cycleDraws, bool smooth);

  DWORD m_dwOpenTick = 0;
  WORD m_wCounter = 0;
};
