// CCtrlMsgBoxS: the skinned message box the main window opens for each queued
// request (code 878). It takes the oldest request when it is made, stays in the
// service's list of open boxes while it lives and is placed 20 pixels right of
// and below the box opened before it. Its controls and answers come with the
// message-box controls; CNewbieMsgBox is the box of guide requests.
#pragma once

#include "gui/CtrlWindowS.h"
#include "mainwnd/MsgBoxMgr.h"

class CCtrlMsgBoxS : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 44;
  static constexpr int kInputFrame = 45;  // a box with an edit

  CCtrlMsgBoxS();
  ~CCtrlMsgBoxS() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;

  const tagMsgBoxInfo& Request() const { return m_Info; }

 protected:
  tagMsgBoxInfo m_Info;
};

class CNewbieMsgBox : public CCtrlMsgBoxS {
  DECLARE_TAG_CLASS()
};
