// The pet compose windows (code 796 with a compose skill): the ingredients
// go into the compose frame's ring of eight slots (pack 21); OK sends their
// serials, the server counts down and answers with the result, which lies in
// the ring until taken. The window will not close while a result is there, a
// ring item is on the pointer, the job runs or the skill is active. The
// direct window (skill 18) also decomposes and opens the recipe browser.
#pragma once

#include "character/PetMiscWnd.h"
#include "character/PetWnd.h"
#include "world/TexShow.h"

class CComposeFrame;
class CCtrlButtonS;

class CPetComposeWndQ : public CPetMiscWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 88)

 public:
  static constexpr int kPack = 21;
  static constexpr int kFrameWidth = 242, kFrameHeight = 292;  // the ring's centre at (121, 146)
  static constexpr int kSuccessEffect = 3930;
  // The progress bar of the collapsed window while the job runs.
  static constexpr RECT kProgressBar = {17, 50, 200, 8};

  // The frame style of a compose kind.
  static int FrameStyleOf(int kind);

  CPetComposeWndQ();
  ~CPetComposeWndQ() override;
  bool Create(CControl* parent, int page) override;
  using CPetMiscWndQ::Create;
  void OnCreate() override;
  void OnDraw() override;
  // The window, then the success effect over its corner while the result
  // flashes.
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickSwitchButton() override;
  int OnOk() override;
  // Closes only when MayClose; otherwise tells the player and the server.
  void OnClickCloseButton() override;

  // Whether the window may close now (see the header comment).
  bool MayClose() const;
  // The current pet's figure centred on the ring, busy (action 18) while the
  // job runs; not while hidden or collapsed, nor for a pet without a figure.
  void DrawPetFigure();
  // The OK button follows the job: disabled when it starts running, enabled
  // when the ring is idle again.
  void FollowJobState();

  CComposeFrame* m_pFrame = nullptr;
  CCtrlButtonS* m_pResource = nullptr;
  BYTE m_bResultEffect = 0;
  BYTE m_bSavedEnable[8] = {};
  // The success effect after a decompose the direct window asked for.
  CMagicEffectPlayer m_Effect;
  CPetFigureDrawer m_Figure;
  BYTE m_bFigureShown = 1;
  int m_nFollowedState = 0;
};

class CDirectComposeWnd : public CPetComposeWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 210)

 public:
  static constexpr WORD kDecomposeValue = 32768;
  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  int OnOk() override;
  bool CheckZhuangshi() override;

  CCtrlButtonS* m_pMake = nullptr;
  CCtrlButtonS* m_pDecompose = nullptr;
  int m_nRunningKind = 0;
};
