// CCtrlMsgBoxQ: the one centred question box the main window keeps for its own
// questions (quit, settings, amounts ...). Its kind picks the layout: 1 OK, 2
// OK and Cancel, 4 OK and an input field, 8 OK, Cancel and an input field. It
// answers the main window with its code: OK with its reply type and data,
// Cancel with type 0. The least the root's own answers need: the highlights of
// its text, its time-out and the server's box record come with the message
// box controls.
#pragma once

#include <cstdint>
#include <string>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;

class CCtrlMsgBoxQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 44)

 public:
  // Kind 1 with code 1537 and reply type 0 (the class factory's box).
  CCtrlMsgBoxQ();
  CCtrlMsgBoxQ(int kind, int code, int replyType, intptr_t replyData);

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
  bool IsChecked() const;
  // The input field's text into `out` (at most size - 1 bytes); nothing without a field.
  void GetEditText(char* out, int size) const;
  void SetEditText(const char* text);
  virtual void OnClickOKButton();
  virtual void OnClickCancelButton();

  int GetKind() const { return m_nKind; }
  const std::string& Text() const { return m_strText; }

  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pCancelButton = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pCheckBox = nullptr;
  intptr_t m_nReplyData = 0;
  int m_nCode = 0;
  int m_nReplyType = 0;
  std::string m_strText;
  int m_nKind = 1;
};
