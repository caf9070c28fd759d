/*
 * Keeps waiting bulletins in a queue and lets one at a time be announced or open. PushActivity
 * appends and runs CheckAndPop, which posts the front bulletin's kind but leaves it queued until
 * PopActivity takes it. RemoveWnd runs the same check, so closing one window starts the next.
 */
#include "model/events/ActivityBulletin.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/RootPost.h"
#include "net/NetLog.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kDefaultBulletinColour = 0xFFFF00FF;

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

// Builds the shared default now, ahead of the first pop that may need it.
CActivityBulletinMgr::CActivityBulletinMgr() { DefaultBulletin(); }

void CActivityBulletinMgr::PushActivity(const char* text, int colourIndex, int picture, int cartoon) {
  GUARD("CActivityBulletinMgr::PushActivity");
  if (m_Queue.size() >= kMaxWaiting) {
    LogDroppedFrame("activity bulletin past the %zu waiting", kMaxWaiting);
    return;
  }
  CActivityBulletin bulletin;
  bulletin.SetWords(text);
  bulletin.m_dwColor = g_pGameData ? g_pGameData->GetColor(colourIndex & 0xFF) : 0xFFFFFFFF;
  // Only the low 16 bits stay, so 65536 becomes 0 and counts as no picture.
  bulletin.m_wPicture = static_cast<WORD>(picture);
  bulletin.m_wCartoon = static_cast<WORD>(cartoon);
  m_Queue.push_back(bulletin);
  CheckAndPop();
}

void CActivityBulletinMgr::CheckAndPop() {
  GUARD("CActivityBulletinMgr::CheckAndPop");
  if (m_Queue.empty()) return;
  const int kind = m_Queue.front().Kind();
  // Posted messages count too; otherwise two pushes before the window opens would announce the
  // same front bulletin twice.
  const int busy = static_cast<int>(m_Windows.size()) + CSelfHelper::CountFrameMsg(WND_ACTIVITY_BULLETIN, kind, 0);
  if (busy < 1) CSelfHelper::PushFrameMsg(WND_ACTIVITY_BULLETIN, kind, 0);
}

CActivityBulletin CActivityBulletinMgr::PopActivity() {
  GUARD("CActivityBulletinMgr::PopActivity");
  if (m_Queue.empty()) return DefaultBulletin();
  CActivityBulletin front = m_Queue.front();
  m_Queue.pop_front();
  return front;
}

void CActivityBulletinMgr::RemoveWnd(const CControl* wnd) {
  GUARD("CActivityBulletinMgr::RemoveWnd");
  // Must precede the check, or the closing window would still count as busy.
  std::erase(m_Windows, wnd);
  CheckAndPop();
}

void CActivityBulletinMgr::Clear() {
  GUARD("CActivityBulletinMgr::Clear");
  m_Queue.clear();
  // Loops over a copy, because a handler that reaches RemoveWnd would change m_Windows meanwhile.
  // With the queue already empty, its check announces nothing.
  const std::vector<CControl*> windows = m_Windows;
  for (CControl* wnd : windows) {
    PostWnd(WND_ACTIVITY_BULLETIN, 0, reinterpret_cast<intptr_t>(wnd));
  }
  m_Windows.clear();
}
