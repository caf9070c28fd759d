// CSelkoWnd: the password token's digits. The server names the positions of
// the digits it wants; the window shows one single-digit field per position,
// typed or filled from the soft keyboard, and sends the digits in order: at
// the login (mode 0, code 2576 of the login screen) to the login server, in
// the game (mode 1, code 923 of the main window) to the game server.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMainWin;
class CTexture;

class CSelkoWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 40;
  enum : int { MODE_LOGIN = 0, MODE_GAME = 1 };
  static constexpr int kDigitWidth = 22;
  static constexpr int kMaxDigits = 16;     // fields made at most (a token has far fewer digits)
  static constexpr int kPromptLimit = 40;   // bytes of the positions shown

  explicit CSelkoWnd(int mode = MODE_LOGIN);
  ~CSelkoWnd() override;
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  // The positions asked for: each of the count bytes followed by a blank.
  void SetDigitalPos(const BYTE* positions, int count);
  // Sends the digits when every field holds one; true when sent.
  bool OnSubmit();
  // The space between two fields: (width - count x 22) / (count + 1).
  int DigitSpacing() const { return m_nSpacing; }

  // Code 923 of the main window: closes the in-game window when it is open;
  // otherwise, with a count or positions, opens it (not among the windows a
  // change of screen closes, and without the focus).
  static void OnGameCode(CCtrlMainWin& root, intptr_t count, intptr_t positions);
  static CSelkoWnd* GameWindow();

  int m_nMode;
  std::string m_strPrompt;
  std::vector<CCtrlEdit*> m_Digits;
  CCtrlButtonS* m_pSoftKeyboard = nullptr;
  CCtrlButtonS* m_pSubmit = nullptr;
  CCtrlEdit* m_pCurrent = nullptr;  // the field that had the focus last
  CTexture* m_pBox = nullptr;
  bool m_bSoftKeyboard = true;
  int m_nSpacing = 0;

 private:
  void OnSoftKey(intptr_t kind, intptr_t character);
  bool IsDigit(const CControl* control) const;
};

// The digit count of the next token window, set by its opener before it is made.
extern int g_nSelkoDigitCount;
