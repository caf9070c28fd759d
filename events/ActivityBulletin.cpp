/*
 * Holds bulletins in arrival order and asks for a new window only when none is open. PushActivity
 * queues an entry and calls CheckAndPop, which merely posts a request carrying the front entry's
 * kind; the entry leaves the queue when CreateWnd calls PopActivity. RemoveWnd, run from the
 * window's destructor, calls CheckAndPop again, so a closing window brings up the next bulletin.
 */
#include "model/events/ActivityBulletin.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "events/ActivityBulletinWnd.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "net/NetLog.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kDefaultBulletinColour = 0xFFFF00FF;

CActivityBulletinWndQ* AsBulletinWindow(CControl* wnd) {
  return wnd && wnd->IsKindOf(&CActivityBulletinWndQ::s_TagClass) ? static_cast<CActivityBulletinWndQ*>(wnd)
                                                                   : nullptr;
}

}  // namespace

const CActivityBulletin& CActivityBulletinMgr::DefaultBulletin() {
  static const CActivityBulletin bulletin = [] {
    CActivityBulletin b;
    b.SetWords("活动看板");
    b.m_dwColor = kDefaultBulletinColour;
    return b;
  }();
  return bulletin;
}

// Builds the shared default up front, so PopActivity later copies a finished object.
CActivityBulletinMgr::CActivityBulletinMgr() { DefaultBulletin(); }

void CActivityBulletinMgr::PushActivity(const char* text, int colourIndex, int picture, int cartoon) {
  GUARD("CActivityBulletinMgr::PushActivity");
  // When the queue is full the new bulletin is dropped and those waiting are kept.
  if (m_Queue.size() >= kMaxWaiting) {
    LogDroppedFrame("activity bulletin past the %zu waiting", kMaxWaiting);
    return;
  }
  CActivityBulletin bulletin;
  bulletin.SetWords(text);
  // The mask keeps the index within 0 to 255; without game data the colour is opaque white.
  bulletin.m_dwColor = g_pGameData ? g_pGameData->GetColor(colourIndex & 0xFF) : 0xFFFFFFFF;
  bulletin.m_wPicture = static_cast<WORD>(picture);
  bulletin.m_wCartoon = static_cast<WORD>(cartoon);
  m_Queue.push_back(bulletin);
  CheckAndPop();
}

void CActivityBulletinMgr::CheckAndPop() {
  GUARD("CActivityBulletinMgr::CheckAndPop");
  if (m_Queue.empty()) return;
  const int kind = m_Queue.front().Kind();
  // Requests still waiting count as well as open windows: two pushes in a row find 0, then 1, so
  // the second posts nothing and waits for RemoveWnd.
  const int busy = static_cast<int>(m_Windows.size()) + CSelfHelper::CountFrameMsg(WND_ACTIVITY_BULLETIN, kind, 0);
  if (busy < 1) CSelfHelper::PushFrameMsg(WND_ACTIVITY_BULLETIN, kind, 0);
}

CActivityBulletin CActivityBulletinMgr::PopActivity() {
  GUARD("CActivityBulletinMgr::PopActivity");
  // A request can outlive its entry when Clear empties the queue; the window then shows the
  // default bulletin.
  if (m_Queue.empty()) return DefaultBulletin();
  CActivityBulletin front = m_Queue.front();
  m_Queue.pop_front();
  return front;
}

CControl* CActivityBulletinMgr::CreateWnd(int kind) {
  GUARD("CActivityBulletinMgr::CreateWnd");
  CActivityBulletinWndQ* wnd = nullptr;
  switch (kind) {
    case 1: wnd = new CActivityBulletinWndQ; break;
    case 2: wnd = new CActivityBulletinPicWndQ; break;
    case 3: wnd = new CActivityBulletinCartoonWndQ; break;
    default: return nullptr;
  }
  m_Windows.push_back(wnd);
  wnd->SetAB(PopActivity());
  return wnd;
}

void CActivityBulletinMgr::RemoveWnd(const CControl* wnd) {
  GUARD("CActivityBulletinMgr::RemoveWnd");
  // Erased first, or the closing window would still count as busy in CheckAndPop. After Clear the
  // window is no longer listed and the erase does nothing.
  std::erase(m_Windows, wnd);
  CheckAndPop();
}

void CActivityBulletinMgr::ArrangeWndPos() {
  GUARD("CActivityBulletinMgr::ArrangeWndPos");
  if (!RootWindow()) return;
  const int x = RootFrame()->m_nWidth - CActivityBulletinWndQ::s_nLastWidth - CActivityBulletinWndQ::s_nMargin;
  // The stack rests on the bottom margin, or on the game panel where the
  // panel stands taller than the margin: the panel's function buttons line
  // its top edge, and a bulletin over them would hide them and take their
  // clicks.
  int bottom = RootFrame()->m_nHeight - kBottomMargin;
  if (const CControl* panel = RootWindow()->GamePanelWnd()) bottom = std::min(bottom, RootFrame()->m_nHeight - panel->m_nHeight);
  int y = bottom - CActivityBulletinWndQ::s_nLastHeight;
  for (CControl* control : m_Windows) {
    CActivityBulletinWndQ* wnd = AsBulletinWindow(control);
    if (!wnd || wnd->m_nLifeState == CActivityBulletinWndQ::LIFE_FADING_OUT) continue;
    wnd->GlideTo(x, y, kGlideMs);
    y -= CActivityBulletinWndQ::s_nLastHeight;
  }
}

void CActivityBulletinMgr::Clear() {
  GUARD("CActivityBulletinMgr::Clear");
  // Emptied first, so a RemoveWnd set off by the closing windows finds nothing more to request.
  // The loop walks a copy because RemoveWnd erases from m_Windows.
  m_Queue.clear();
  const std::vector<CControl*> windows = m_Windows;
  for (CControl* wnd : windows) {
    PostWnd(WND_ACTIVITY_BULLETIN, 0, reinterpret_cast<intptr_t>(wnd));
  }
  m_Windows.clear();
}
