/*
 * Keeps the requests for message boxes in a first-in, first-out queue, and apart from it a list of
 * the boxes being tracked. Both pop-up calls build a request and pass it to PushMsg, which stamps
 * and queues it and notifies the main window; PopMsg hands the requests out one by one. Tracked
 * boxes are bare pointers that are compared but never followed or freed here, so their owners must
 * remove them.
 */
#include "mainwnd/MsgBoxMgr.h"

#include <algorithm>
#include <deque>
#include <list>

#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"

namespace {
std::deque<tagMsgBoxInfo>& Queue() {
  static std::deque<tagMsgBoxInfo> queue;
  return queue;
}
std::list<void*>& Tracked() {
  static std::list<void*> boxes;
  return boxes;
}
constexpr uint32_t kCancelFlag = 0x20;
constexpr uint32_t kGuideFlag = 0x80;
constexpr unsigned kWindowCodeNewBox = 878;

tagMsgBoxInfo Request(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, int guide) {
  tagMsgBoxInfo info;
  info.strText = text ? text : "";
  info.nOkCode = okCode;
  info.nOkType = okType;
  info.nOkData = okData;
  if (guide) info.dwFlags |= kGuideFlag;
  return info;
}
}  // namespace

void CMsgBoxMgr::PopSimpleAlert(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, int guide) {
  PushMsg(Request(text, okCode, okType, okData, guide));
}

void CMsgBoxMgr::PopSimpleComfirm(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, int guide,
                                  int okStyle, int cancelStyle) {
  tagMsgBoxInfo info = Request(text, okCode, okType, okData, guide);
  info.dwFlags |= kCancelFlag;
  info.nOkStyle = okStyle;
  info.nCancelStyle = cancelStyle;
  PushMsg(info);
}

void CMsgBoxMgr::PushMsg(const tagMsgBoxInfo& info) {
  tagMsgBoxInfo copy = info;
  // The time counts from queuing, so waiting behind other boxes is included.
  copy.dwStartTick = GetTickCount();
  Queue().push_back(copy);
  // Sent after the request is queued, so a handler can fetch it at once.
  if (g_pMainWnd) g_pMainWnd->Msg(kWindowCodeNewBox, 0, 0);
}

bool CMsgBoxMgr::PopMsg(tagMsgBoxInfo& out) {
  // An empty queue leaves the caller's structure untouched.
  if (Queue().empty()) return false;
  out = Queue().front();
  Queue().pop_front();
  return true;
}

void CMsgBoxMgr::Clear() {
  Queue().clear();
  Tracked().clear();
}

void CMsgBoxMgr::AddMsgBoxTrack(void* box) {
  // A box already listed isn't added twice; new ones go to the front.
  if (std::find(Tracked().begin(), Tracked().end(), box) == Tracked().end()) Tracked().push_front(box);
}

void CMsgBoxMgr::RemoveMsgBoxTrack(void* box) { Tracked().remove(box); }

int CMsgBoxMgr::TrackedCount() { return static_cast<int>(Tracked().size()); }

// The box controls arrive with the GUI framework; until then closing a box is
// dropping it from the list.
void CMsgBoxMgr::ClearAllExistMsgBox() { Tracked().clear(); }

int CMsgBoxMgr::QueuedCount() { return static_cast<int>(Queue().size()); }
