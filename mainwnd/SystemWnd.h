// The small windows of the game screen's system menu: the menu itself
// (CSystemWndQ), which opens the settings window or the exit choices beside
// it; the settings window (CSystemConfigWndQ), three pages of display, sound
// and game options edited on a working copy that is written and applied when
// the window goes; the exit choices (CSystemYesNoWndQ); and the voice chat's
// microphone window (CMicVolWndQ).
#pragma once

#include "controls/LookButton.h"
#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlScroll;
class CConfigData;
class CControlContainer;


// A closing window keeps where it was left (unless it was attached to
// another window), its page and its state for the next one of its class.
template <class W>
void KeepClassValues(W& wnd) {
  if (wnd.KeepsOwnPlace()) wnd.SetClassPos(wnd.m_nScreenX, wnd.m_nScreenY);
  wnd.SetClassPage(wnd.m_nCurPage);
  wnd.SetClassFlag(false);
  wnd.SetClassState(wnd.m_nState);
}

class CSystemWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 49)

 public:
  enum { BUTTON_SETTINGS, BUTTON_CLOSE, BUTTON_EXIT, BUTTON_UNAVAILABLE, kButtons };
  CSystemWndQ();
  ~CSystemWndQ() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  CCtrlButtonS* m_pButtons[kButtons] = {};
};

class CSystemYesNoWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(145, 3, 54)

 public:
  enum { BUTTON_SELECTION, BUTTON_LOGIN, BUTTON_QUIT, kButtons };
  CSystemYesNoWndQ();
  ~CSystemYesNoWndQ() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  int m_nKind = 0;  // 0: the exit choices, the only kind there is
  CCtrlButtonS* m_pButtons[kButtons] = {};
};

class CMicVolWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(145, -30, 104)

 public:
  CMicVolWndQ();
  ~CMicVolWndQ() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  CCtrlButtonS* m_pMicCheck = nullptr;
  CCtrlScroll* m_pVolume = nullptr;
  CCtrlButtonS* m_pHangUp = nullptr;
};

class CSystemConfigWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(145, 3, 51)

 public:
  enum { PAGE_GRAPHICS, PAGE_SOUND, PAGE_GAME, kPages };
  static constexpr int kMaxScheme = 8;
  static constexpr int kSchemeColor = 4;  // the control colour the scheme is

  CSystemConfigWndQ();
  ~CSystemConfigWndQ() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  // The shown page's controls into the working copy.
  void OnOK();
  // The shown page's controls to their defaults (the copy follows on OK).
  void OnDefault();
  // The working copy against the live settings: whether the screen must be
  // restarted, then each changed key written and applied in order.
  static bool NeedsRestart(const CConfigData& work, const CConfigData& live);
  static void WriteChanges(CConfigData& work, CConfigData& live);

  CCtrlButtonS* m_pTabs[kPages] = {};
  CCtrlButtonS* m_pDefault = nullptr;
  CCtrlButtonS* m_pOK = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  // Page 0.
  CCtrlButtonS* m_pScreenMode = nullptr;
  CCtrlButtonS* m_pWindowMode = nullptr;
  CCtrlButtonS* m_pLight = nullptr;
  CCtrlButtonS* m_pWeather = nullptr;
  CCtrlButtonS* m_pSmooth = nullptr;
  CCtrlButtonS* m_pLeft = nullptr;
  CCtrlButtonS* m_pRight = nullptr;
  // Page 1.
  CCtrlButtonS* m_pSound = nullptr;
  CCtrlScroll* m_pSoundVol = nullptr;
  CCtrlButtonS* m_pMusic = nullptr;
  CCtrlScroll* m_pMusicVol = nullptr;
  // Page 2.
  CCtrlButtonS* m_pDropAlert = nullptr;
  CCtrlButtonS* m_pSelfCursor = nullptr;
  CCtrlButtonS* m_pEnemyHP = nullptr;
  CCtrlButtonS* m_pNames = nullptr;
  CCtrlScroll* m_pScrSaver = nullptr;

  int m_nScheme = 0;
  WORD m_wSample = 0;
  RECT m_rcSample{156, 151, 195, 168};

 private:
  void ClearControls();
  void InitGraphic();
  void InitSound();
  void InitGame();
  void ShowScheme(int scheme);
};
