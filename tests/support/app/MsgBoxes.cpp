#include "support/app/MsgBoxes.h"

#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/MainWnd.h"

namespace test {

bool TakeMsgBox(tagMsgBoxInfo& out) {
  if (g_pMainWnd) {
    // Each new box takes the focus, which raises it to the front.
    if (CControl* box = g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass)) {
      out = static_cast<CCtrlMsgBoxS*>(box)->Request();
      PostWnd(WND_MSGBOX, 0, reinterpret_cast<intptr_t>(box));
      return true;
    }
  }
  return CMsgBoxMgr::PopMsg(out);
}

std::vector<tagMsgBoxInfo> TakeMsgBoxes() {
  std::vector<tagMsgBoxInfo> boxes;
  tagMsgBoxInfo box;
  while (TakeMsgBox(box)) boxes.push_back(box);
  return boxes;
}

std::vector<std::string> TakeMsgBoxTexts() {
  std::vector<std::string> texts;
  for (const tagMsgBoxInfo& box : TakeMsgBoxes()) texts.push_back(box.strText);
  return texts;
}

bool AnswerMsgBox(tagMsgBoxInfo& out) {
  CControl* box = g_pMainWnd ? g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass) : nullptr;
  if (!box) return false;
  out = static_cast<CCtrlMsgBoxS*>(box)->Request();
  static_cast<CCtrlMsgBoxS*>(box)->OnClickOkButton();
  // The box would close on the next frame; it closes now (unless the answer closed it).
  if (g_pMainWnd->HasChild(box)) PostWnd(WND_MSGBOX, 0, reinterpret_cast<intptr_t>(box));
  return true;
}

}  // namespace test
