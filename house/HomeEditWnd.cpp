/*
 * Runs the furniture placing panel by mapping bag slots to pages of icons and turning clicks into
 * edit states of the house scene. UpdatePackView is the hub: page buttons, the category radio,
 * refresh messages and a frame counter in OnDraw end there, and it rebuilds m_Slots before handing
 * the current page to the icons. Tool clicks go through OnTool to CHouseScene. A picked item
 * arrives in OnSetPickId, which prepares the text that OnDraw scrolls; without a pick, OnDraw
 * falls back to the recommendation for the house's grade.
 */
#include "house/HomeEditWnd.h"

#include <algorithm>
#include <cstdio>

#include "controls/CtrlTip.h"
#include "data/Good.h"
#include "data/TipsMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HomeDetail.h"
#include "model/house/HomeHelp.h"
#include "controls/HouseDrawing.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseScene.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/win32/Clock.h"
#include "model/shop/ShopData.h"

namespace {

constexpr int kEditFilterX = 34, kEditFilterY = 36, kEditFilterSpacing = -120;
constexpr int kEditFilterLow = 592, kEditFilterHigh = 591;
constexpr int kEditToolX = 32, kEditToolY = 290;
constexpr int kEditPrevX = 32, kEditNextX = 122, kEditPageY = 268, kEditPrevType = 97, kEditNextType = 98;
constexpr int kEditIconX = 66, kEditIconY = 35, kEditIconDX = 49, kEditIconDY = 46;
constexpr int kEditMallType = 0;
constexpr int kEditScrollGap = 16, kEditScrollSpacing = 4;
constexpr DWORD kEditTextColor = 0xFFFFFFFF;
constexpr int kEditFont = 1;
constexpr int kEditGuideMoveStep = 1;

struct SEditTool {
  int nType;
  const char* szTip;
};
// Row i becomes button m_pTools[i], and Msg passes the same i to OnTool, so the rows must stay in
// the order of the TOOL_ enum.
const SEditTool kEditTools[CHomeEditWnd::TOOL_COUNT] = {
    {593, "选中家具后，可按鼠标右键改变家具的方向"},
    {588, "单独重放"},
    {590, "所有重放"},
    {589, "选中家具后，可按ESC键取消家具的选择"},
};

// Without a graphics object the answer is false, so OnDraw uses the normal refresh interval.
bool EditHalfSpeed() { return g_pGraphic && g_pGraphic->GetFrameFactor() == 2; }

}  // namespace

CHomeEditWnd::CHomeEditWnd() {
  m_nTabIndex = TAB_EDIT;
  SetTitle("布置家居");
  // The house guide shows the everyday furniture first.
  m_nFilter = g_HouseGuide.IsActive() ? 0 : 1;
  std::fill(std::begin(m_Slots), std::end(m_Slots), -1);
  // A start tick other than 0 lets OnDraw scroll the recommendation before anything has been
  // picked.
  m_dwDescStart = GetTickCount();
}

// Ends the scene's editing with the window, whichever way it goes away.
CHomeEditWnd::~CHomeEditWnd() { CHouseScene::EndEdit(); }

// Serial 0 marks an empty bag slot and fails under both filters. The split value itself belongs to
// category 0: an upgrade word of 100 shows there, 101 in category 1.
bool CHomeEditWnd::PassesFilter(const tagGood& good, int filter) {
  if (!good.GetSerial() || good.GetStdMode() != CHouseMiscMgr::FURNITURE_MODE) return false;
  const int upgrade = good.GetWord(GOOD_OFS_HOUSE_UPGRADE);
  return filter ? upgrade > kUpgradeSplit : upgrade <= kUpgradeSplit;
}

void CHomeEditWnd::OnCreate() {
  GUARD("CHomeEditWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  m_pFilter = new CCtrlRadioGroup;
  AddControl(m_pFilter, -1);
  m_pFilter->Create(this, kEditFilterX, kEditFilterY, kEditFilterHigh, 2, m_nFilter, kEditFilterSpacing, 1);
  m_pFilter->SetRadioByttonType(kEditFilterLow, 0);
  m_pFilter->SetRadioByttonType(kEditFilterHigh, 1);
  int x = kEditToolX;
  for (int i = 0; i < TOOL_COUNT; i++) {
    CreateButton(x, kEditToolY, &m_pTools[i], kEditTools[i].nType, 1, 1, kEditTools[i].szTip);
    // The next x depends on the width the button got when it was created, so the row closes up by
    // itself: a first button 30 wide puts the second at 32 + 30 + 1 = 63.
    x = m_pTools[i]->m_nX + m_pTools[i]->m_nWidth + 1;
  }
  CreateButton(kEditPrevX, kEditPageY, &m_pPrev, kEditPrevType, 1, 1, nullptr);
  CreateButton(kEditNextX, kEditPageY, &m_pNext, kEditNextType, 1, 1, nullptr);
  for (int i = 0; i < ICONS; i++) {
    auto* icon = new CDoodadEditIcon;
    AddControl(icon, -1);
    // Two columns, filled row by row: icon 3 lies in column 1, row 1, at x 66 + 49 = 115 and y 35
    // + 46 = 81.
    icon->Create(this, kEditIconX + kEditIconDX * (i % 2), kEditIconY + kEditIconDY * (i / 2),
                 CHouseMiscMgr::FURNITURE_PACK, i);
    icon->SetEnable(0);
    m_pIcons[i] = icon;
  }
  // The order matters: ShowControls enables every control made so far, icons included, and
  // UpdatePackView then disables the icons that have no list entry. The tip and the mall button
  // are created later, so this pass does not touch them.
  ShowControls(m_nExpanded);
  UpdatePackView();
  m_pTip = new CCtrlTip;
  AddControl(m_pTip, -1);
  m_pTip->Create(this);
  m_pTip->SetShow(0);
  CreateButton(kPreview.left, kPreview.top, &m_pMall, kEditMallType, 0, 0, "点击可打开vu商城进行购买");
  // The button covers exactly the preview rectangle, 123 by 136, so a click on the recommended
  // picture opens the mall. OnDraw decides in each frame whether it is shown.
  m_pMall->ReSize(kPreview.right - kPreview.left, kPreview.bottom - kPreview.top);
  g_HouseGuide.CheckWndStep(AUTO_HOME_EDIT, 1);
}

// Shows or hides the panel's controls and switches the scene's editing with them. Showing enables
// all icons and the mall button alike; the next UpdatePackView and OnDraw restore their proper
// states. The tip is left out because OnSetPickId uses it hidden, as a text collector.
void CHomeEditWnd::ShowControls(int flag) {
  for (CControl* child = m_pFirstChild; child; child = child->m_pNext) {
    if (child == m_pTip) continue;
    child->SetShow(flag ? 1 : 0);
    child->SetEnable(flag ? 1 : 0);
  }
  m_dwStyle &= ~static_cast<DWORD>(CS_NOBACK);
  CHouseScene::SetEditing(flag != 0);
}

// Collects the bag indices that pass the filter, pads them to whole pages, then points the icons
// at the current page. Without a bag the list and page count are 0, the icons hold -1 and are
// disabled.
void CHomeEditWnd::UpdatePackView() {
  GUARD("CHomeEditWnd::UpdatePackView");
  std::fill(std::begin(m_Slots), std::end(m_Slots), -1);
  m_nSlotCount = 0;
  int slots = 0;
  const tagGood* bag = CCtrlGoodIcon::FindPack(CHouseMiscMgr::FURNITURE_PACK, slots);
  if (bag) {
    int firstEmpty = -1;
    for (int i = 0; i < std::min<int>(slots, MAX_SLOTS); i++) {
      if (PassesFilter(bag[i], m_nFilter)) {
        m_Slots[m_nSlotCount++] = i;
      } else if (!bag[i].GetSerial() && firstEmpty < 0) {
        firstEmpty = i;
      }
    }
    // Padding entries share the first empty bag slot, or -1 when there is none, and count as list
    // entries, so their icons stay enabled. 13 items grow to 20, none at all to 10, and 41 stop at
    // the array's end, 43.
    while (m_nSlotCount < MAX_SLOTS && (m_nSlotCount == 0 || m_nSlotCount % ICONS != 0)) {
      m_Slots[m_nSlotCount++] = firstEmpty;
    }
  }
  m_nPageCount = (m_nSlotCount + ICONS - 1) / ICONS;
  // The list can shrink under the open page: on page 3 with 20 entries left there are 2 pages, so
  // the page becomes 1.
  if (m_nPage >= m_nPageCount) m_nPage = std::max(0, m_nPageCount - 1);
  for (int j = 0; j < ICONS; j++) {
    const int k = m_nPage * ICONS + j;
    if (!m_pIcons[j] || k >= MAX_SLOTS) continue;
    m_pIcons[j]->m_nSlot = m_Slots[k];
    m_pIcons[j]->SetEnable(k < m_nSlotCount ? 1 : 0);
  }
}

void CHomeEditWnd::OnTool(int tool) {
  switch (tool) {
    case TOOL_TURN: CHouseScene::SetEditState(EDIT_TURN); break;
    case TOOL_MOVE:
      g_HouseGuide.CheckMsgStep(kEditGuideMoveStep, 0xffff, 0, 0);
      CHouseScene::SetEditState(EDIT_MOVE);
      break;
    // Nothing is put back here. The confirmation box carries this window's code and
    // TYPE_PUT_ALL_BACK, and Msg sets EDIT_END when that message arrives.
    case TOOL_PUT_ALL_BACK:
      CMsgBoxMgr::PopSimpleComfirm("您确定要重放所有家具吗？", AUTO_HOME_EDIT, TYPE_PUT_ALL_BACK, 0, 0, 4, 5);
      break;
    case TOOL_CANCEL: CHouseScene::SetEditState(EDIT_CHOOSING); break;
    default: break;
  }
}

bool CHomeEditWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHomeEditWnd::Msg");
  if (code == CN_CLICK) {
    // The null test keeps a control that does not exist from matching a message whose data is 0.
    const auto from = [data](const void* control) { return control && data == reinterpret_cast<intptr_t>(control); };
    if (from(m_pPrev) || from(m_pNext)) {
      if (from(m_pPrev) && m_nPage > 0) m_nPage--;
      // With a page count of 0 the comparison is against -1, so the page stays at 0.
      if (from(m_pNext) && m_nPage < m_nPageCount - 1) m_nPage++;
      UpdatePackView();
      return true;
    }
    if (from(m_pFilter)) {
      m_nFilter = static_cast<int>(type & 1);
      // The other category may have fewer pages, so it starts at its first.
      m_nPage = 0;
      UpdatePackView();
      return true;
    }
    if (from(m_pMall)) {
      CTradeHelper::OpenMall();
      return true;
    }
    for (int i = 0; i < TOOL_COUNT; i++) {
      if (from(m_pTools[i])) {
        OnTool(i);
        return true;
      }
    }
  }
  if (code == AUTO_HOME_EDIT) {
    switch (type) {
      case TYPE_REFRESH: UpdatePackView(); return true;
      case TYPE_CLEAR_PICK: SetPickIconId(nullptr); return true;
      case TYPE_PUT_ALL_BACK: CHouseScene::SetEditState(EDIT_END); return true;
      default: break;
    }
  }
  return CHouseWndBase::Msg(code, type, data);
}

// Only the low byte reaches the scene: 0x011B arrives as 0x1B.
bool CHomeEditWnd::OnKeyDown(int, intptr_t param) { return CHouseScene::OnKeyDown(static_cast<int>(param & 0xFF)); }

// Builds the scrolling text of the picked item: its name, then one line for each tip line. The old
// text and start tick are cleared first, so a null item leaves no description.
void CHomeEditWnd::OnSetPickId(const tagGood* good) {
  GUARD("CHomeEditWnd::OnSetPickId");
  m_strDescription.clear();
  m_dwDescStart = 0;
  if (!good) return;
  char name[GOOD_NAME_SIZE + 1];
  good->GetName(name, sizeof name);
  m_strDescription = std::string(name) + "\n";
  // The tip control only serves as a buffer here: DumpTips fills it, the lines are copied out, and
  // it is emptied and hidden below. A result of -1 leaves the name alone as the description.
  if (m_pTip && g_TipsMgr.DumpTips(good, m_pTip) != -1) {
    for (const CCtrlTip::SLine& line : m_pTip->Lines()) m_strDescription += line.strText + "\n";
  }
  if (m_pTip) {
    m_pTip->ClearLines();
    m_pTip->SetShow(0);
  }
  // Taken last, so a new description begins to scroll from offset 0.
  m_dwDescStart = GetTickCount();
}

std::string CHomeEditWnd::PageText() const {
  return PageCounterText(m_nPage, m_nPageCount);
}

// On false both outputs keep the caller's values.
bool CHomeEditWnd::Recommendation(int& picture, std::string& text) const {
  CFurnitureGrade* grade = g_HomeHelpMgr.FindGradeByItemIndex(CHomeDetailMgr::Property().m_wGrade);
  if (!grade) return false;
  picture = grade->m_nItemTex;
  text = grade->m_strRecommend;
  return true;
}

void CHomeEditWnd::OnDraw() {
  GUARD("CHomeEditWnd::OnDraw");
  // Passed on in every frame because the anchor is in screen coordinates and must follow the
  // window when it moves.
  CHouseScene::SetAppearAnchor(m_nScreenX + kAnchorX, m_nScreenY + kAnchorY);
  // The counter is raised before the test, so the refresh falls on every 51st frame, or every
  // 101st when the frame factor is 2.
  if (++m_wRefresh > (EditHalfSpeed() ? 2 * kRefreshFrames : kRefreshFrames)) {
    m_wRefresh = 0;
    UpdatePackView();
  }
  const std::string page = PageText();
  // Midway between the right edge of the previous button and the left edge of the next: with a
  // width of 20, (32 + 20 + 122) / 2 = 87. Half the text width is then taken off to centre the
  // counter.
  const int between = m_pPrev && m_pNext ? (m_pPrev->m_nX + m_pPrev->m_nWidth + m_pNext->m_nX) / 2 : kPanelWidth / 2;
  TextOut(between - STRLEN(page.c_str(), kEditFont) / 2, kPageTextY, page.c_str(), kEditTextColor, 0, 0, 0, kEditFont);
  int picture = 0;
  std::string recommend;
  const bool picked = GetPickSerial() != 0;
  const bool recommends = !picked && Recommendation(picture, recommend);
  if (m_pMall) {
    m_pMall->SetShow(recommends ? 1 : 0);
    m_pMall->SetEnable(recommends ? 1 : 0);
  }
  const RECT preview{m_nScreenX + kPreview.left, m_nScreenY + kPreview.top, m_nScreenX + kPreview.right,
                     m_nScreenY + kPreview.bottom};
  if (picked) DrawDoodadImage(GetPickElement(), preview, true);
  else if (recommends) DrawDoodadImage(static_cast<WORD>(picture), preview, true);
  const std::string& text = picked ? m_strDescription : recommend;
  if (m_dwDescStart && !text.empty() && g_pFontCache) {
    // One pixel per 128 ms, so 1280 ms give offset 10. The unsigned subtraction stays right when
    // the tick count wraps.
    const int offset = static_cast<int>((GetTickCount() - m_dwDescStart) / kScrollMsPerPixel);
    g_pFontCache->DrawScrollText(m_nScreenX + kDescription.left, m_nScreenY + kDescription.top, text.c_str(),
                                 kEditTextColor, kDescription.right - kDescription.left,
                                 kDescription.bottom - kDescription.top, offset, kEditScrollGap, kEditScrollSpacing, 0);
  }
}
