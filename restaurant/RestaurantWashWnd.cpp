/*
 * Runs dish washing as a set of pages and lets the player leaf through the special events it
 * brings. In the washing panel m_nWashPage decides both the picture and the buttons, so a page
 * change is normally followed by UpdateBotton. OnBtStart stamps the time, OnDraw measures it and
 * sends the wash request when it has run out, and the cancel answer arrives through Msg and opens
 * the result page. The event window keeps only a position into the event queue of g_RestaurantMgr,
 * which it empties when destroyed.
 */
#include "restaurant/RestaurantWashWnd.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <list>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "model/restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantWnd.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CRestaurantWashWnd, CRestaurantContainer, "CRestaurantWashWnd", 1);
REGISTER_TAG_CLASS(CRestaurantWashEventWnd, CRestaurantContainer, "CRestaurantWashEventWnd", 1);

namespace {

enum : WORD { REQ_WASH = 50, REQ_STOP_WASH = 51 };
constexpr intptr_t kWashNote = 124, kWashEventNote = 125, kOpenSettings = 106;
constexpr int kWashButtonY = 335;
constexpr DWORD kWashWhite = 0xFFFFFFFF, kWashYellow = 0xFFFFFF00, kWashGreen = 0xFF00FF00, kWashRed = 0xFFFF0000;

// Names the player's own character in the request. Without a character an empty name of length 0
// goes out; the terminator is not counted.
void SendWashRequest(WORD subType) {
  const char* name = g_pCharacter ? g_pCharacter->GetName() : "";
  SendRestaurantRequest(subType, 0, 0, 0, name, static_cast<int>(std::strlen(name)));
}

}  // namespace

// ---- the washing panel -----------------------------------------------------------------

void CRestaurantWashWnd::OnCreate() {
  GUARD("CRestaurantWashWnd::OnCreate");
  SetPageTex(8517, 0);
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(240, 370);  // no picture: a panel of its size
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 33, 9, 1);
  InitBotton();
  UpdateBotton();
  m_bRequested = 0;
}

void CRestaurantWashWnd::InitBotton() {
  struct SPlace {
    int x, style;
  };
  // Entry i here, m_pButtons[i] and actions[i] in Msg belong to the same button, so the three must
  // be reordered together. Four entries can share x 133 because a page turns on no more than one
  // of them.
  static const SPlace kPlaces[BT_COUNT] = {{18, 962}, {133, 963}, {18, 964}, {133, 965}, {133, 966}, {133, 584}};
  // Created hidden and disabled; UpdateBotton then turns on those the page needs.
  for (int i = 0; i < BT_COUNT; i++) CreateButton(kPlaces[i].x, kWashButtonY, &m_pButtons[i], kPlaces[i].style, 0, 0, nullptr);
}

// Derives the state of all six page buttons from the page alone, so it can be called at any time
// and as often as needed.
void CRestaurantWashWnd::UpdateBotton() {
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  bool on[BT_COUNT] = {};
  // With one open table or none, all six stay off and only the close button remains.
  if (shown.GetOpenTableCount() > 1) {
    switch (m_nWashPage) {
      case PAGE_INTRO:
        // The reward settings can be opened only while the player's own restaurant is shown.
        on[BT_SET] = g_RestaurantMgr.IsShowingOwn();
        on[BT_START] = true;
        break;
      case PAGE_WASHING: on[BT_STOP] = on[BT_HIDE] = true; break;
      case PAGE_RESULT: on[BT_CONTINUE] = true; break;
      // Covers both PAGE_CLEAN and PAGE_NO_ENERGY, which offer nothing but a confirmation.
      default: on[BT_CONFIRM] = true; break;
    }
  }
  for (int i = 0; i < BT_COUNT; i++) SetBotton(m_pButtons[i], on[i], on[i]);
  SetBotton(m_pCloseButton, 1, 1);
}

void CRestaurantWashWnd::ClickUpdateWash() {
  // Finished pages fall back to the introduction while a running wash is kept. The comparison
  // depends on the numeric order of the page values.
  if (m_nWashPage >= PAGE_RESULT) m_nWashPage = PAGE_INTRO;
  UpdateBotton();
}

void CRestaurantWashWnd::SwitchRestaurant() {
  // Only asks for the stop. The page changes when the cancel answer reaches
  // On_RRP_CANCEL_WASH_DISH.
  if (m_nWashPage == PAGE_WASHING) SendWashRequest(REQ_STOP_WASH);
}

void CRestaurantWashWnd::OnBtStart() {
  m_wShownCount = 0;
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  // Tested before the energy, so a restaurant without dirty dishes gives the "clean" page even to
  // a player with no energy left.
  if (shown.GetDirtyDishes() == 0) {
    m_nWashPage = PAGE_CLEAN;
    UpdateBotton();
  } else if (g_RestaurantMgr.GetRestaurant(true).GetEnergy() == 0 && !g_RestaurantMgr.IsShowingOwn()) {
    m_nWashPage = PAGE_NO_ENERGY;
    UpdateBotton();
  } else if (g_pGameControl) {
    // The buttons follow at the next refresh or page change.
    m_nWashPage = PAGE_WASHING;
    // Clears the totals of the previous wash, which the result page would otherwise show again.
    g_RestaurantMgr.ClearWashResult();
    m_dwStartTick = GetTickCount();
    // Rearms the single request that OnDraw sends when the time is up.
    m_bRequested = 0;
  }
}

// The page stays as it is until the server's cancel answer comes, so the result page opens with
// the answer and not with the click.
void CRestaurantWashWnd::OnBtStop() { SendWashRequest(REQ_STOP_WASH); }

void CRestaurantWashWnd::OnBtContinue() {
  m_wShownCount = 0;
  m_nWashPage = PAGE_INTRO;
  UpdateBotton();
}

// Stores the page before hiding, so the panel comes back on that page when it is shown again.
void CRestaurantWashWnd::OnHide(int page) {
  m_nWashPage = page;
  UpdateBotton();
  SetShow(0);
}

void CRestaurantWashWnd::OnBtClose() {
  OnHide(PAGE_INTRO);
  // The event window belongs to the restaurant window, so closing it goes through there.
  if (g_pRestaurantWnd) g_pRestaurantWnd->CloseChildWnd(g_pRestaurantWnd->GetWashEventWnd());
}

void CRestaurantWashWnd::OnBtSet() {
  if (m_pParent) m_pParent->Msg(AUTO_RESTAURANT, kOpenSettings, 0);
}

void CRestaurantWashWnd::On_RRP_CANCEL_WASH_DISH() {
  m_nWashPage = PAGE_RESULT;
  // The panel may have been hidden during the wash; the result brings it back into view.
  SetShow(1);
  UpdateBotton();
}

bool CRestaurantWashWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantWashWnd::Msg");
  if (code == CN_CLICK && data) {
    const auto* from = reinterpret_cast<const CControl*>(data);
    if (from == m_pCloseButton) return OnBtClose(), true;
    // Member pointers in button order; a click on m_pButtons[i] runs actions[i].
    void (CRestaurantWashWnd::*const actions[BT_COUNT])() = {
        &CRestaurantWashWnd::OnBtSet,  &CRestaurantWashWnd::OnBtStart,    &CRestaurantWashWnd::OnBtStop,
        &CRestaurantWashWnd::OnBtHide, &CRestaurantWashWnd::OnBtContinue, &CRestaurantWashWnd::OnBtConfirm};
    for (int i = 0; i < BT_COUNT; i++) {
      if (from == m_pButtons[i]) return (this->*actions[i])(), true;
    }
  }
  if (code == AUTO_RESTAURANT && type == kWashNote) {
    if (data == RRP_CANCEL_WASH_DISH) On_RRP_CANCEL_WASH_DISH();
    // The start and end notes are claimed without any action here. Other data under this note
    // returns false and does not reach the base class.
    return data == RRP_WASH_START || data == RRP_CANCEL_WASH_DISH || data == RRP_WASH_END;
  }
  return CRestaurantContainer::Msg(code, type, data);
}

// Takes window coordinates and a ratio from 0 to 1. The ratio is not clamped, so a larger one
// would draw past the track.
void CRestaurantWashWnd::DrawPerLine(int x, int y, int width, int height, float ratio) {
  if (!g_pGraphic) return;
  const int left = m_nScreenX + x, top = m_nScreenY + y;
  const DWORD track = g_pGameData ? g_pGameData->m_dwBarTrackColor : CGameData::kBarTrackColor;
  const DWORD fill = g_pGameData ? g_pGameData->m_dwBarFillColor : CGameData::kBarFillColor;
  g_pGraphic->DrawFrameRect(0xFF000000, track, left - 1, top - 1, left + width + 1, top + height + 1, 1);
  // Rounds down to whole pixels: width 200 at ratio 0.254 fills 50, and at 0.004 nothing, which
  // leaves just the empty track.
  const int filled = static_cast<int>(static_cast<float>(width) * ratio);
  if (filled <= 0) return;
  g_pGraphic->FillRect(fill, left, top, left + filled, top + height);
  // A translucent light line along the top and a dark one along the bottom give the fill a raised
  // look.
  g_pGraphic->FillRect(0xA0FFFFFF, left, top, left + filled, top + 1);
  g_pGraphic->FillRect(0xA0000000, left, top + height - 1, left + filled, top + height);
}

void CRestaurantWashWnd::OnDraw() {
  DrawPlainPanel();
  TextOut(94, 18, "刷盘子", kWashWhite, 0, 0, 0, 1);
  char line[64];
  switch (m_nWashPage) {
    case PAGE_INTRO:
      TextOut(55, 49, "——刷盘玩法介绍——", kWashWhite, 0, 0, 0, 1);
      // Both texts run 16 pixels a line: the font's 12 and 4 between lines.
      if (g_pFontCache) {
        g_pFontCache->DrawScrollText(m_nScreenX + 21, m_nScreenY + 68,
                                     "*当餐厅开启了1号桌后，脏盘子就随之出现了。盘子越少，您的餐厅客流量越高！脏盘子每小时会增加一次，所以要经常刷盘子哦！\n"
                                     "*您可以设置刷盘子的报酬，让好友帮您刷盘子，您也可以去好友餐厅帮他刷盘子。每刷一个别人的盘子耗2点精力，精力最大值为100，每小时会自动恢复。",
                                     kWashWhite, 205, 225, 0, 16, 4, 0);
        g_pFontCache->DrawScrollText(m_nScreenX + 21, m_nScreenY + 194,
                                     "*好友给您刷盘子时，有可能会发生特殊事件，让您获得厨师经验和粮票哦！获得数量和刷盘子价格成正比！所以想要获得更多的厨师经验和粮票，就要把刷盘子价格提高哦~",
                                     kWashRed, 205, 225, 0, 16, 4, 0);
      }
      break;
    case PAGE_WASHING: {
      DrawTexById(17, 45, 8970, 3, kWashWhite);
      // Unsigned subtraction stays right when the tick counter wraps: start 0xFFFFFF00 and now
      // 0x100 give 512 ms.
      const DWORD elapsed = GetTickCount() - m_dwStartTick;
      float ratio = 0;
      // Also guards the division, since a duration of 0 never passes this test.
      if (elapsed < m_dwDuration) {
        ratio = static_cast<float>(elapsed) / static_cast<float>(m_dwDuration);
      } else if (!m_bRequested) {
        m_bRequested = 1;
        SendWashRequest(REQ_WASH);
      }
      DrawPerLine(23, 286, 200, 9, ratio);
      std::snprintf(line, sizeof line, "当前刷盘子数量：%d", m_wShownCount);
      TextOut(70, 50, line, kWashYellow, 0, 0, 0, 1);
      break;
    }
    case PAGE_RESULT:
      DrawTexById(17, 45, 8971, 3, kWashWhite);
      std::snprintf(line, sizeof line, "您本次刷盘子数量：%d", g_RestaurantMgr.GetWashedDishes());
      TextOut(60, 50, line, kWashYellow, 0, 0, 0, 1);
      std::snprintf(line, sizeof line, "您本次刷盘子报酬：%u", g_RestaurantMgr.GetWashReward());
      TextOut(60, 65, line, kWashYellow, 0, 0, 0, 1);
      break;
    case PAGE_CLEAN:
      DrawTexById(17, 45, 8972, 3, kWashWhite);
      TextOut(45, 50, "餐厅里的盘子已经刷干净啦~", kWashYellow, 0, 0, 0, 1);
      break;
    default:
      DrawTexById(17, 45, 8973, 3, kWashWhite);
      TextOut(66, 50, "你的精力已经用光了~", kWashYellow, 0, 0, 0, 1);
      break;
  }
  TextOut(22, 311, "当前精力值：", kWashGreen, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%d", g_RestaurantMgr.GetRestaurant(true).GetEnergy());
  TextOutAlign(0, 311, 214, line, 2, kWashYellow, 0, 0, 0, 1);
}

// ---- the washing events ----------------------------------------------------------------

CRestaurantWashEventWnd::~CRestaurantWashEventWnd() {
  // The queue is shared through the manager and outlives this window; clearing it keeps seen
  // events from appearing in the next one.
  GuardedCall("CRestaurantWashEventWnd::~CRestaurantWashEventWnd", __LINE__,
              [] { g_RestaurantMgr.WashEvents().clear(); });
}

void CRestaurantWashEventWnd::OnCreate() {
  GUARD("CRestaurantWashEventWnd::OnCreate");
  SetPageTex(8524, 0);
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(240, 370);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 33, 9, 1);
  const size_t events = g_RestaurantMgr.WashEvents().size();
  CreateButton(16, 335, &m_pPrev, 1013, 0, 0, nullptr);
  // A single event has no successor, so the button starts off. With an empty queue it is on, but
  // OnBtNext returns at once.
  CreateButton(133, 335, &m_pNext, 1014, events != 1, events != 1, nullptr);
  m_pText = new CCtrlMultiEdit(108, 36, 3, 0);
  AddControl(m_pText, -1);
  m_pText->Create(this, 1, 17, 43, 210, 48);
  m_pText->m_dwTextColor = 0xFF00FFFF;
  // The text box only displays the event text and takes no input.
  m_pText->SetEditable(0);
  m_pText->SetEnable(0);
  // Sets the position to the first event and shows it in the same step.
  if (events > 0) ShowEvent(m_nPosition = 0);
}

// Looks up the queued type at a position and puts its text in the box. A position out of range or
// a type the data file lacks leaves the previous text in place.
void CRestaurantWashEventWnd::ShowEvent(int position) {
  const std::list<DWORD>& queue = g_RestaurantMgr.WashEvents();
  if (position < 0 || position >= static_cast<int>(queue.size())) return;
  CWashEvent event;
  if (!g_XmlRestaurantMgr.GetWashEventByType(static_cast<int>(*std::next(queue.begin(), position)), event)) return;
  if (m_pText) m_pText->SetText(event.GetText());
}

void CRestaurantWashEventWnd::OnBtNext() {
  const int count = static_cast<int>(g_RestaurantMgr.WashEvents().size());
  if (count == 0) return;
  m_nPosition++;
  // Tested after the step. With 3 events, going from 0 to 1 turns the back button on, and going
  // from 1 to 2 turns this one off. That switch is what keeps the position inside the queue.
  if (m_nPosition >= count - 1) SetBotton(m_pNext, 0, 0);
  if (m_nPosition >= 1) SetBotton(m_pPrev, 1, 1);
  ShowEvent(m_nPosition);
}

void CRestaurantWashEventWnd::OnBtPrev() {
  const int count = static_cast<int>(g_RestaurantMgr.WashEvents().size());
  if (count == 0) return;
  // Tested before the step, unlike in OnBtNext: a position of 1 is about to become 0, the first
  // event, so going back ends here.
  if (m_nPosition <= 1) SetBotton(m_pPrev, 0, 0);
  if (count >= 2) SetBotton(m_pNext, 1, 1);
  m_nPosition--;
  ShowEvent(m_nPosition);
}

void CRestaurantWashEventWnd::On_RRP_SPE_EVENT_WASHER() {
  const int count = static_cast<int>(g_RestaurantMgr.WashEvents().size());
  // A lone event is left to OnCreate, which shows it and sets the buttons for it. From the second
  // on, the window jumps to the last entry, where only going back makes sense.
  if (count < 2) return;
  m_nPosition = count - 1;
  SetBotton(m_pPrev, 1, 1);
  SetBotton(m_pNext, 0, 0);
  ShowEvent(m_nPosition);
}

bool CRestaurantWashEventWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantWashEventWnd::Msg");
  if (code == CN_CLICK && data) {
    if (data == reinterpret_cast<intptr_t>(m_pPrev)) return OnBtPrev(), true;
    if (data == reinterpret_cast<intptr_t>(m_pNext)) return OnBtNext(), true;
  }
  if (code == AUTO_RESTAURANT && type == kWashEventNote && data == RRP_SPE_EVENT_WASHER) {
    On_RRP_SPE_EVENT_WASHER();
    return true;
  }
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantWashEventWnd::OnDraw() {
  DrawPlainPanel();
  const std::list<DWORD>& queue = g_RestaurantMgr.WashEvents();
  // The queue can change outside this window, so the position is checked on each draw; if it does
  // not fit, the title appears without numbers.
  if (m_nPosition >= 0 && m_nPosition < static_cast<int>(queue.size())) {
    // An event type the data file does not know has no picture, but still counts.
    CWashEvent event;
    if (g_XmlRestaurantMgr.GetWashEventByType(static_cast<int>(*std::next(queue.begin(), m_nPosition)), event)) {
      DrawTexById(17, 101, event.m_nTex, 3, kWashWhite);
    }
    char title[48];
    // Positions count from 0 and the title from 1, so position 0 of 3 events reads 1/3.
    std::snprintf(title, sizeof title, "特殊事件%d/%d", m_nPosition + 1, static_cast<int>(queue.size()));
    TextOut(80, 18, title, kWashWhite, 0, 0, 0, 1);
  } else {
    TextOut(88, 18, "特殊事件", kWashWhite, 0, 0, 0, 1);
  }
}
