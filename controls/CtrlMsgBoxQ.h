// CCtrlMsgBoxQ: the one centred question box the main window keeps for its own
// questions (quit, settings, amounts ...). Its kind picks the layout: 1 OK, 2
// OK and Cancel, 4 OK and an input field, 8 OK, Cancel and an input field.
// Words between "<" and ">" in its text are highlighted. It answers the main
// window with its code: OK with its reply type and data, Cancel with type 0.
// Reply type 1572 answers the server through the server box record; 1573
// takes its input in a field with a special-character button and is not modal.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Input.h"
#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CSymboledEdit;

// The server's record the 1572 boxes answer through: the reply ids of OK and
// Cancel, which text goes with them (0 none, 1 the input field's, 2 the
// record's own), the time-out in seconds and the text. Nothing fills it yet.
struct SServerMsgBoxRecord {
  int32_t nOkReplyId = 0;
  int32_t nCancelReplyId = 0;
  BYTE byTextKind = 0;
  BYTE bySeconds = 0;
  std::string strText;
};
extern SServerMsgBoxRecord g_ServerMsgBoxRecord;

// The first 63 bytes of the text the last question box showed, for the crash
// report; emptied while no such box is open.
constexpr int kLastMsgBoxTextSize = 64;
extern char g_szLastMsgBoxText[kLastMsgBoxTextSize];
// Windows that are open, one bit each; bit 30 is the question box.
extern DWORD g_dwOpenWindows;

class CCtrlMsgBoxQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 44)

 public:
  enum { REPLY_SERVER = 1572, REPLY_SYMBOL = 1573 };
  static constexpr DWORD kOpenBit = 0x40000000;

  // Kind 1 with code 1537 and reply type 0 (the class factory's box).
  CCtrlMsgBoxQ();
  CCtrlMsgBoxQ(int kind, int code, int replyType, intptr_t replyData);
  ~CCtrlMsgBoxQ() override;

  // Any kind other than 1, 2, 4 and 8 becomes kind 1; the box is centred on
  // the screen, the position arguments are not used.
  virtual bool Create(CControl* parent, int x, int y);
  using CCtrlWindowS::Create;
  void OnCreate() override;
  void Draw() override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  bool SetFocus() override;

  void ShowText(const char* text);
  void ComputePosition();
  // A caption shows the check box (centred with it above the OK button); none hides it.
  void SetCheck(const char* caption);
  bool IsChecked() const;
  // The input field's text into `out` (at most size - 1 bytes); nothing without a field.
  void GetEditText(char* out, int size) const;
  void SetEditText(const char* text);
  // The control Enter clicks; none: OK.
  void SetDefaultControl(CControl* control) { m_pDefault = control; }
  // Sent to the main window before the answer.
  void SetOkAction(UINT code, intptr_t type, intptr_t data);
  void SetCancelAction(UINT code, intptr_t type, intptr_t data);
  virtual void OnClickOKButton();
  virtual void OnClickCancelButton();
  void DrawTextA();

  int GetKind() const { return m_nKind; }
  const std::string& Text() const { return m_strText; }

  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pCancelButton = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  CSymboledEdit* m_pSymbolEdit = nullptr;
  CControl* m_pDefault = nullptr;
  intptr_t m_nReplyData = 0;
  CCtrlButtonS* m_pCheckBox = nullptr;
  std::string m_strCaption;
  bool m_bHasCaption = false;
  DWORD m_dwStartTick = 0;
  DWORD m_dwTimeOut = 0;  // ms, 0 none
  int m_nCode = 0;
  int m_nReplyType = 0;
  std::string m_strText;
  int m_nKind = 1;
  int m_nLineWidth = 128;
  struct SAction {
    UINT nCode = 0;
    intptr_t nType = 0;
    intptr_t nData = 0;
  };
  SAction m_CancelAction, m_OkAction;
  BYTE m_bSymbolMode = 0;
  int m_nTextWidth = 0, m_nTextHeight = 0;
  int m_nEditWidth = 0, m_nEditHeight = 0;
  int m_nOkWidth = 0, m_nOkHeight = 0;

 private:
  void CreateInput();
  CCtrlEdit* InputEdit() const;
  DWORD m_dwKeysFrom = FirstAnswerableInputRound();
};
