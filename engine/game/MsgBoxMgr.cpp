/*
 * Queues message-box requests and keeps track of the boxes that are open. The Pop... helpers other
 * than PopMsg fill in a request and hand it to PushMsg, which stamps it, queues it and posts an
 * open message to the main window. PopMsg then gives the requests back in the order they came.
 * Open boxes are tracked apart from the queue, as plain pointers that this code compares and
 * passes on but does not own. Queue, box list and last answer are shared by the whole process and
 * taken without a lock.
 */
#include "engine/game/MsgBoxMgr.h"

#include <algorithm>
#include <deque>
#include <list>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Clock.h"

REGISTER_TAG_CLASS(CMsgBoxMgr, CCtrlBaseTag, "CMsgBoxMgr", 1);

namespace {

// Being local statics, the queue and the box list below are built on first use, so a call made
// during static initialization already finds them ready.
std::deque<tagMsgBoxInfo>& Queue() {
  static std::deque<tagMsgBoxInfo> queue;
  return queue;
}

std::list<void*>& Tracked() {
  static std::list<void*> boxes;
  return boxes;
}

void* g_pLastAnswered = nullptr;
bool g_bLastAnsweredChecked = false;

constexpr intptr_t kOpenBox = 1;
constexpr intptr_t kOpenGuideBox = 3;
constexpr intptr_t kCloseBox = 0;

tagMsgBoxInfo Request(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, uint32_t flags) {
  tagMsgBoxInfo info;
  info.strText = text ? text : "";
  info.nOkCode = okCode;
  info.nOkType = okType;
  info.nOkData = okData;
  info.dwFlags = flags;
  return info;
}

void SetCancel(tagMsgBoxInfo& info, intptr_t code, intptr_t type, intptr_t data) {
  info.nCancelCode = code;
  info.nCancelType = type;
  info.nCancelData = data;
}

}  // namespace

void CMsgBoxMgr::PopSimpleAlert(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, int guide) {
  PushMsg(Request(text, okCode, okType, okData, guide ? uint32_t{MSGBOX_GUIDE} : 0u));
}

void CMsgBoxMgr::PopSimpleComfirm(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, int guide,
                                  int okStyle, int cancelStyle) {
  // The cancel code stays 0 here, so the Cancel button has no reply of its own.
  tagMsgBoxInfo info = Request(text, okCode, okType, okData, MSGBOX_CANCEL | (guide ? uint32_t{MSGBOX_GUIDE} : 0u));
  info.nOkStyle = okStyle;
  info.nCancelStyle = cancelStyle;
  PushMsg(info);
}

void CMsgBoxMgr::PopCheckedBox(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData,
                               const char* checkText, intptr_t cancelCode, intptr_t cancelType,
                               intptr_t cancelData) {
  tagMsgBoxInfo info = Request(text, okCode, okType, okData, MSGBOX_CANCEL | MSGBOX_CHECK);
  info.strCheckText = checkText ? checkText : "";
  SetCancel(info, cancelCode, cancelType, cancelData);
  PushMsg(info);
}

void CMsgBoxMgr::PopEditBox(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData, bool digitsOnly,
                            uint32_t maxInput, intptr_t cancelCode, intptr_t cancelType, intptr_t cancelData,
                            bool masked) {
  uint32_t flags = MSGBOX_CANCEL | MSGBOX_INPUT;
  if (masked) flags |= MSGBOX_MASKED;
  if (maxInput) flags |= MSGBOX_MAX_INPUT;
  if (digitsOnly) flags |= MSGBOX_DIGITS;
  tagMsgBoxInfo info = Request(text, okCode, okType, okData, flags);
  info.nMaxInput = maxInput;
  SetCancel(info, cancelCode, cancelType, cancelData);
  PushMsg(info);
}

int CMsgBoxMgr::PopItemBox(const char* text, intptr_t okCode, intptr_t okType, intptr_t okData,
                           intptr_t cancelCode, intptr_t cancelType, intptr_t cancelData, uint32_t duration,
                           int okStyle, int cancelStyle) {
  // The flags follow from the arguments: a cancel code with a duration of 30000 gives 0x21, while
  // zero for both gives 0, a plain OK box.
  uint32_t flags = 0;
  if (cancelCode) flags |= MSGBOX_CANCEL;
  if (duration) flags |= MSGBOX_TIMED;
  tagMsgBoxInfo info = Request(text, okCode, okType, okData, flags);
  SetCancel(info, cancelCode, cancelType, cancelData);
  info.dwTimeOut = duration;
  info.nOkStyle = okStyle;
  info.nCancelStyle = cancelStyle;
  PushMsg(info);
  return 1;
}

void CMsgBoxMgr::PushMsg(const tagMsgBoxInfo& info) {
  tagMsgBoxInfo copy = info;
  // The tick is that of queueing, not of the box's opening.
  copy.dwStartTick = GetTickCount();
  // The request goes in before the post, so that whoever handles the message finds it waiting.
  Queue().push_back(copy);
  PostWnd(WND_MSGBOX, (info.dwFlags & MSGBOX_GUIDE) ? kOpenGuideBox : kOpenBox, 0);
}

bool CMsgBoxMgr::PopMsg(tagMsgBoxInfo& out) {
  // Leaves `out` untouched when the queue is empty. This can follow an open message too, since
  // Clear drops requests that PushMsg has already announced.
  if (Queue().empty()) return false;
  out = Queue().front();
  Queue().pop_front();
  return true;
}

void CMsgBoxMgr::Clear() {
  Queue().clear();
  ClearAllExistMsgBox();
  Tracked().clear();
}

int CMsgBoxMgr::QueuedCount() { return static_cast<int>(Queue().size()); }

void CMsgBoxMgr::AddMsgBoxTrack(void* box) {
  // A box that is already tracked keeps its place and does not move to the front.
  if (std::find(Tracked().begin(), Tracked().end(), box) == Tracked().end()) Tracked().push_front(box);
}

void CMsgBoxMgr::RemoveMsgBoxTrack(void* box) { Tracked().remove(box); }

int CMsgBoxMgr::TrackedCount() { return static_cast<int>(Tracked().size()); }

void* CMsgBoxMgr::GetTrackedBox() {
  // With box A made first and B second, the list reads B, A and the result is A; a single box has
  // none before it.
  if (Tracked().size() < 2) return nullptr;
  return *std::next(Tracked().begin());
}

void CMsgBoxMgr::ClearAllExistMsgBox() {
  // A copy: each box leaves the list while it is deleted.
  const std::vector<void*> boxes(Tracked().begin(), Tracked().end());
  for (void* box : boxes) {
    PostWnd(WND_MSGBOX, kCloseBox, reinterpret_cast<intptr_t>(box));
    // A box the main window does not hold is forgotten all the same.
    RemoveMsgBoxTrack(box);
    // Drops the pointer so that it cannot outlive the box. The checked flag may keep its old
    // value, because IsLastAnsweredChecked tests the pointer first.
    if (g_pLastAnswered == box) g_pLastAnswered = nullptr;
  }
}

void CMsgBoxMgr::SetLastAnswered(void* box, bool checked) {
  g_pLastAnswered = box;
  // A null box forgets the last answer and also forces the flag to false, whatever `checked` says.
  g_bLastAnsweredChecked = box && checked;
}

void* CMsgBoxMgr::GetLastAnswered() { return g_pLastAnswered; }

bool CMsgBoxMgr::IsLastAnsweredChecked() { return g_pLastAnswered && g_bLastAnsweredChecked; }
