// CCtrlMsgBoxS: the skinned message box the main window opens for each queued
// request (code 878). It takes the oldest request when it is made, stays in the
// service's list of open boxes while it lives and is placed 20 pixels right of
// and below the box opened before it. It shows the request's text (scrolling
// a text too long for it after 5 seconds), OK and optionally Cancel, an input
// field, a check box and a count-down bar; its answer goes to the main window
// as the asker's code, to a newbie guide, or to the server (2014), and the box
// closes on the next frame. CNewbieMsgBox is the box of guide requests.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Input.h"
#include "gui/CtrlWindowS.h"
#include "engine/game/MsgBoxMgr.h"
#include "mainwnd/ScrollText.h"

class CCtrlButtonS;
class CCtrlEdit;

class CCtrlMsgBoxS : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 44;
  static constexpr int kInputFrame = 45;  // a box with an edit
  // Scroll state bits.
  enum : DWORD { SCROLL_WAITING = SScrollText::WAITING, SCROLL_RUNNING = SScrollText::RUNNING };

  CCtrlMsgBoxS();
  ~CCtrlMsgBoxS() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  bool SetFocus() override;
  void OnClickCloseButton() override;

  virtual void OnClickOkButton();
  virtual void OnClickCancelBt();
  bool IsChecked() const;
  // The input field's text; null without a field.
  const char* GetInputString() const;
  // The input field's number (a digits-only field), 0 without a field.
  int GetInputNumber() const;
  void ToggleScroll();

  const tagMsgBoxInfo& Request() const { return m_Info; }
  int ScrollOffset() const { return m_Scroll.nOffset; }

  CCtrlButtonS* m_pOkButton = nullptr;
  CCtrlButtonS* m_pCancelButton = nullptr;
  CCtrlButtonS* m_pCheckBox = nullptr;
  CCtrlEdit* m_pEdit = nullptr;

 protected:
  tagMsgBoxInfo m_Info;
  RECT m_rcText = {32, 20, 260, 80};  // left, top, width, height, in the box
  SScrollText m_Scroll;
  BYTE m_bTextShown = 1;

 private:
  void Answer(bool ok);
  bool m_bAnswered = false;
  DWORD m_dwKeysFrom = FirstAnswerableInputRound();
};

class CRichTextViewer;
class CTextContext;

// The box of a guide's request: its text in a rich-text viewer, the guide's
// portrait left of it (request flag 0x100, which also sets the OK look by
// the guide's progress), or a picture in place of the text (picture kind 1).
// Implemented with the guide's prompt (mainwnd/NewbiePrompt.cpp).
class CNewbieMsgBox : public CCtrlMsgBoxS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 243)

 public:
  static constexpr int kTextHeight = 185;
  static constexpr WORD kPictureKindBanner = 1;

  CNewbieMsgBox();
  ~CNewbieMsgBox() override;
  void OnCreate() override;
  void OnDraw() override;

  // The OK look: 692 while the house guide has a step, 693 at its step 26
  // (which ends the house guide); else 4 at the garden guide's step 20, or 692.
  static int GuideOkLook();

  CRichTextViewer* m_pViewer = nullptr;
  CTextContext* m_pDoc = nullptr;
};
