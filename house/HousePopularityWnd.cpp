/*
 * Shows three tabs and lets the owner set the candies per visitor. Msg changes only the state,
 * m_nTab and m_nPage, and OnDraw paints from it: DrawRanking reads the ranking afresh from
 * CHomeDetailMgr, while DrawFigures uses the copy that UpdateData left in m_dwValues. UpdateTab
 * must follow each change of m_nTab, as it decides which controls and which help link the tab has.
 * A picked candy number goes to the server through SendNewAwardCandy; the window's own copies
 * change when a message with its own code comes in.
 */
#include "house/HousePopularityWnd.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "model/house/HomeDetail.h"
#include "model/house/HomeHelp.h"
#include "controls/HouseDrawing.h"
#include "model/house/HouseMiscMgr.h"
#include "house/HouseWndBase.h"
#include "model/house/PropRecord.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"

namespace {

constexpr int kHpopCloseX = 308, kHpopCloseY = 3, kHpopCloseLook = 1, kHpopTitleY = 13;
constexpr int kHpopTabsX = 55, kHpopTabsY = 35, kHpopTabLook = 676, kHpopTabSpacing = 76;
constexpr int kHpopCandyX = 196, kHpopCandyY = 118, kHpopCandyW = 42, kHpopCandyH = 14, kHpopDropLook = 405;
constexpr int kHpopPrevX = 38, kHpopNextX = 248, kHpopPageY = 358, kHpopPrevLook = 312, kHpopNextLook = 313;
constexpr int kHpopLinkX = 190, kHpopLinkY = 365;
constexpr int kHpopRankPicture = 7313, kHpopTrendSame = 7314, kHpopTrendUp = 7315, kHpopTrendDown = 7316;
constexpr int kHpopRowY = 89, kHpopRowDY = 26, kHpopHeaderY = 68;
// Place, trend and name are centred on their x, while the popularity value ends at its x.
constexpr int kHpopPlaceX = 55, kHpopTrendX = 92, kHpopNameX = 161, kHpopValueRight = 307;
constexpr int kHpopMineX = 164, kHpopMineY = 343, kHpopPagesX = 170, kHpopPagesY = 366;
constexpr int kHpopFigureX = 40, kHpopFigureGap = 46, kHpopSecondGap = 6, kHpopFigureTextW = 265, kHpopFigureTextH = 80;
constexpr int kHpopFigureRows[] = {69, 159, 249};
constexpr int kHpopFont = 1;
constexpr DWORD kHpopWhite = 0xFFFFFFFF, kHpopYellow = 0xFFFFFF00;

// The handbook's texts of the two figure pages, three rows each.
constexpr int kHpopTexts[2][3] = {
    {CSeriesContentMgr::TEXT_POPULARITY_TODAY, CSeriesContentMgr::TEXT_POPULARITY_ACCU,
     CSeriesContentMgr::TEXT_POPULARITY_RANK},
    {CSeriesContentMgr::TEXT_CANDY_AVAILABLE, CSeriesContentMgr::TEXT_CANDY_AWARD, CSeriesContentMgr::TEXT_CANDY_TODAY},
};

// Control messages carry the sender's address in data. A control that was not created is null and
// never matches, not even when data is 0.
bool HpopFrom(intptr_t data, const void* control) { return control && data == reinterpret_cast<intptr_t>(control); }

void HpopShow(CControl* control, bool on) {
  if (!control) return;
  // Showing and enabling go together, so a hidden control is disabled as well.
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

// The house's figures are u32 values: written unsigned, never negative.
std::string HpopNumber(const char* format, unsigned value) {
  // The longest text, the rank caption with a ten-digit number, fits into 32 bytes.
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

CHousePopularityWnd::CHousePopularityWnd() { UpdateData(); }

const char* CHousePopularityWnd::HelpPageName(int tab) {
  static const char* const kNames[TABS] = {"homepopular", "homecandy", nullptr};
  // UpdateTab uses a null name to leave the link out, and Msg uses it to open nothing.
  return tab >= 0 && tab < TABS ? kNames[tab] : nullptr;
}

int CHousePopularityWnd::TrendPicture(WORD trend) {
  // The u16 holds a signed change: 0xFFFF is read as -1 and gives the falling picture, while an
  // unsigned test would call it rising.
  const int16_t signedTrend = static_cast<int16_t>(trend);
  return signedTrend > 0 ? kHpopTrendUp : signedTrend < 0 ? kHpopTrendDown : kHpopTrendSame;
}

void CHousePopularityWnd::OnCreate() {
  GUARD("CHousePopularityWnd::OnCreate");
  // The panel has to exist before the title is placed, because the title's x is half of m_nWidth.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(kHpopCloseX, kHpopCloseY, kHpopCloseLook);
  SetAutoTitle("小屋人气榜");
  SetTitlePos(m_nWidth / 2, kHpopTitleY);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, kHpopTabsX, kHpopTabsY, kHpopTabLook, TABS, m_nTab, kHpopTabSpacing, 1);
  m_pCandy = new CChoiceEdit;
  AddControl(m_pCandy, -1);
  m_pCandy->Create(this, kHpopFont, -1, kHpopWhite, 0, kHpopCandyX, kHpopCandyY, kHpopCandyW, kHpopCandyH);
  m_pCandy->m_bTyping = 0;
  m_pCandy->SetNumberOnly(1);
  CreateButton(kHpopCandyX + kHpopCandyW, kHpopCandyY - 1, &m_pCandyDrop, kHpopDropLook, 1, 1, nullptr);
  UpdateCandyNum();
  const int mode = CHouseMiscMgr::HouseMode();
  // Decided once, at creation, and needed before UpdateTab below: it gates the candy controls and
  // both refresh messages.
  m_bOwnHouse = mode == CHouseMiscMgr::MODE_OWN_OUTSIDE || mode == CHouseMiscMgr::MODE_OWN_INSIDE;
  CreateButton(kHpopPrevX, kHpopPageY, &m_pPrev, kHpopPrevLook, 1, 1, nullptr);
  CreateButton(kHpopNextX, kHpopPageY, &m_pNext, kHpopNextLook, 1, 1, nullptr);
  // Rounds up, so 23 records make (23 + 9) / 10 = 3 pages and none make 0. The count is taken only
  // here, though DrawRanking reads the records anew each time.
  m_nPageCount = (static_cast<int>(CHomeDetailMgr::PopRand().m_Records.size()) + PAGE_ROWS - 1) / PAGE_ROWS;
  // Comes last, since it shows and hides the controls made above.
  UpdateTab();
}

// The candy choice is the owner's: outside the own house it stays disabled.
void CHousePopularityWnd::UpdateTab() {
  HpopShow(m_pCandy, m_nTab == TAB_CANDY);
  HpopShow(m_pCandyDrop, m_nTab == TAB_CANDY);
  // Has to come after the two HpopShow calls, which enable the controls again whenever the candy
  // tab is chosen.
  if (!m_bOwnHouse) {
    if (m_pCandy) m_pCandy->SetEnable(0);
    if (m_pCandyDrop) m_pCandyDrop->SetEnable(0);
  }
  HpopShow(m_pPrev, m_nTab == TAB_RANKING);
  HpopShow(m_pNext, m_nTab == TAB_RANKING);
  // The previous tab's link goes first; the ranking has no help page and so ends up with none. A
  // click on the new link comes back to Msg as TYPE_HELP with the tab in data.
  m_Links.clear();
  if (HelpPageName(m_nTab)) {
    AddLinkedText("点击察看更多帮助信息", kHpopLinkX, kHpopLinkY, "", {AUTO_HOUSE_POPULARITY, TYPE_HELP, m_nTab},
                  "点击显示详细");
  }
}

void CHousePopularityWnd::UpdateData() {
  const CHomeDetailMgr::CHomeProperty& p = CHomeDetailMgr::Property();
  // The order matters: DrawFigures finds a figure at tab * 3 + row, so these must stay in step
  // with the rows of kHpopTexts.
  const DWORD values[VALUES] = {p.m_dwPopToday, p.m_dwPopTotal,         p.m_dwPopRank,
                                p.m_dwCandies,  p.m_byCandyPerVisitor, p.m_dwCandiesToday};
  std::copy(std::begin(values), std::end(values), m_dwValues);
}

void CHousePopularityWnd::UpdateCandyNum() {
  // Refreshes the edit alone; the copy in m_dwValues belongs to UpdateData.
  if (m_pCandy) m_pCandy->SetText(HpopNumber("%u", CHomeDetailMgr::Property().m_byCandyPerVisitor).c_str());
}

void CHousePopularityWnd::PopSugarSel() {
  // The choice list is shared through static calls, so it is emptied first; otherwise each opening
  // would add 1, 2 and 3 once more.
  CEditPoper::ClearChoice();
  for (const char* choice : {"1", "2", "3"}) CEditPoper::PushChoice(choice, kHpopWhite);
  // The edit's address goes along so that the answer can be matched to it: Msg takes a CN_CHOICE
  // only when data is that address.
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pCandy));
}

void CHousePopularityWnd::SendNewAwardCandy() {
  // An empty or non-numeric text gives 0, and so does a missing edit.
  const DWORD candies = m_pCandy ? static_cast<DWORD>(std::strtoul(m_pCandy->GetText(), nullptr, 10)) : 0;
  // Written low byte first: a choice of 3 becomes 03 00 00 00, the four-byte value of property 44.
  const BYTE value[4] = {static_cast<BYTE>(candies), static_cast<BYTE>(candies >> 8), static_cast<BYTE>(candies >> 16),
                         static_cast<BYTE>(candies >> 24)};
  std::string body;
  AppendPropRecord(body, 44, 4, value);
  if (g_pGameControl) g_pGameControl->SEND_HouseOper(OP_PROPERTY, body.data(), static_cast<int>(body.size()));
}

bool CHousePopularityWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHousePopularityWnd::Msg");
  if (code == CN_CLICK) {
    if (HpopFrom(data, m_pTabs)) {
      // Type carries the tab number. The range check matters because m_nTab later indexes
      // kHpopTexts and m_dwValues; choosing the current tab again changes nothing.
      if (type != m_nTab && type >= 0 && type < TABS) {
        m_nTab = static_cast<int>(type);
        UpdateTab();
      }
      return true;
    }
    if (HpopFrom(data, m_pCandyDrop)) {
      PopSugarSel();
      return true;
    }
    if (HpopFrom(data, m_pPrev)) {
      if (m_nPage > 0) m_nPage--;
      return true;
    }
    if (HpopFrom(data, m_pNext)) {
      // Keeps m_nPage at or below the last page. With no pages the test is 0 < -1, so the page
      // stays 0.
      if (m_nPage < m_nPageCount - 1) m_nPage++;
      return true;
    }
  }
  if (code == CN_CHOICE && HpopFrom(data, m_pCandy)) {
    SendNewAwardCandy();
    return true;
  }
  // A request to fill the list opens the same choices as the drop button.
  if (code == WND_CHOICE_FILL && HpopFrom(data, m_pCandy)) {
    PopSugarSel();
    return true;
  }
  if (code == AUTO_HOUSE_POPULARITY) {
    switch (type) {
      case TYPE_CANDY:
        // In another's house the message is still consumed, but the edit keeps its number.
        if (m_bOwnHouse) UpdateCandyNum();
        return true;
      case TYPE_DATA:
        if (m_bOwnHouse) UpdateData();
        return true;
      case TYPE_HELP: {
        // The double remainder brings any data into 0 to 2, negative values too: 4 becomes 1, and
        // -1 becomes 2, the ranking, which has no page.
        const char* name = HelpPageName(static_cast<int>(((data % TABS) + TABS) % TABS));
        if (!name) return true;
        char path[64];
        std::snprintf(path, sizeof path, "help/%s.txt", name);
        OpenHouseHelpFile(path);
        return true;
      }
      default: break;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CHousePopularityWnd::DrawRanking() {
  DrawTexById(0, 0, kHpopRankPicture, kInterfacePack, 0xFFFFFFFF);
  const struct {
    const char* text;
    int x;
  } headers[] = {{"名次", 42}, {"屋主姓名", 135}, {"人气值", 248}};
  for (const auto& h : headers) TextOut(h.x, kHpopHeaderY, h.text, kHpopWhite, 0, 0, 0, kHpopFont);
  const CHomeDetailMgr::CPopRandProperty& ranking = CHomeDetailMgr::PopRand();
  for (int r = 0; r < PAGE_ROWS; r++) {
    // The index runs over all pages: row 2 of page 1 is record 12, and its place is written as 13.
    const int index = m_nPage * PAGE_ROWS + r;
    const CHomeDetailMgr::CPopRandProperty::SRecord* record = ranking.GetAt(index);
    // A missing record ends the list, which leaves the rest of a short last page blank.
    if (!record) break;
    const int y = kHpopRowY + kHpopRowDY * r;
    const std::string place = HpopNumber("%u", static_cast<unsigned>(index + 1));
    TextOut(kHpopPlaceX - STRLEN(place.c_str(), kHpopFont) / 2, y, place.c_str(), kHpopWhite, 0, 0, 0, kHpopFont);
    const int trend = TrendPicture(record->wValue);
    CTexture* picture = GetInterfaceTex(trend);
    // Without a texture there is no width to halve, so the picture's left edge is put at the
    // column's x.
    const int half = picture ? picture->GetWidth() / 2 : 0;
    DrawTexById(kHpopTrendX - half, y - 4, trend, kInterfacePack, 0xFFFFFFFF);
    const char* owner = record->strText.c_str();
    TextOut(kHpopNameX - STRLEN(owner, kHpopFont) / 2, y, owner, kHpopWhite, 0, 0, 0, kHpopFont);
    const std::string value = HpopNumber("%u", record->dwValue);
    // Subtracting the text width lines the numbers up on the right: one 40 wide starts at 267.
    TextOut(kHpopValueRight - STRLEN(value.c_str(), kHpopFont), y, value.c_str(), kHpopWhite, 0, 0, 0, kHpopFont);
  }
  const std::string mine = HpopNumber("我的排名: %u", CHomeDetailMgr::Property().m_dwPopPlace);
  TextOut(kHpopMineX - STRLEN(mine.c_str(), kHpopFont) / 2, kHpopMineY, mine.c_str(), kHpopYellow, 0, 0, 0, kHpopFont);
  char pages[32];
  // Pages count from 1 for the reader, and an empty ranking shows 0/0.
  std::snprintf(pages, sizeof pages, "%d/%d", m_nPageCount > 0 ? m_nPage + 1 : 0, m_nPageCount);
  TextOut(kHpopPagesX - STRLEN(pages, kHpopFont) / 2, kHpopPagesY, pages, kHpopWhite, 0, 0, 0, kHpopFont);
}

void CHousePopularityWnd::DrawFigures() {
  for (int k = 0; k < 3; k++) {
    const CCardHelper& record = g_SeriesContentMgr.GetNamed(kHpopTexts[m_nTab][k]);
    const int y = kHpopFigureRows[k];
    const int nameWidth = STRLEN(record.m_strName.c_str(), kHpopFont);
    TextOut(kHpopFigureX, y, record.m_strName.c_str(), kHpopYellow, 0, 0, 0, kHpopFont);
    // The gap already contains the left margin of 40: a name 60 wide ends at 100 and its value
    // starts at 60 + 46 = 106.
    const int valueX = nameWidth + kHpopFigureGap;
    const bool candyEdit = m_nTab == TAB_CANDY && k == 1;
    // The candy number is padded to seven characters, which keeps room for the edit lying over it.
    // On the candy tab row 1 reads value 1 * 3 + 1 = 4, the candies per visitor.
    const std::string value = HpopNumber(candyEdit ? "%7u" : "%u", m_dwValues[m_nTab * 3 + k]);
    TextOut(valueX, y, value.c_str(), kHpopWhite, 0, 0, 0, kHpopFont);
    if (candyEdit) {
      // The edit is moved on each draw because its x depends on the width of the name; the drop
      // button follows at its right edge.
      if (m_pCandy) m_pCandy->Move(valueX, y - 2);
      if (m_pCandy && m_pCandyDrop) m_pCandyDrop->Move(valueX + m_pCandy->m_nWidth, y - 3);
    }
    const int secondX = valueX + STRLEN(value.c_str(), kHpopFont) + kHpopSecondGap;
    TextOut(secondX, y, record.m_strSurName.c_str(), kHpopYellow, 0, 0, 0, kHpopFont);
    if (g_pFontCache && *record.GetText()) {
      // Unlike TextOut, this call is given screen coordinates, hence the window's position is
      // added.
      g_pFontCache->DrawScrollText(m_nScreenX + kHpopFigureX, m_nScreenY + y + 16, record.GetText(), kHpopWhite,
                                   kHpopFigureTextW, kHpopFigureTextH, 0, kHouseTextGap, kHouseTextSpacing, 0);
    }
  }
}

void CHousePopularityWnd::OnDraw() {
  GUARD("CHousePopularityWnd::OnDraw");
  // The ranking must not reach DrawFigures: kHpopTexts has rows for tabs 0 and 1 only, and the
  // values end there too.
  if (m_nTab == TAB_RANKING) DrawRanking();
  else DrawFigures();
}
