/*
 * Sends a typed name to the server and turns the replies into a scrolling table of shops. A click
 * on the search button or Enter in the edit leads through Msg to OnSearchItem, which drops the old
 * rows as it sends; replies come back through Msg to ParseShopItem, which appends them to
 * m_Results. Drawing and clicking both find a record as the grid's first row plus the visible row,
 * so m_nFirstRow, the scroll bar and m_Results have to change together. CPointItemSearchWnd shares
 * this code and listens for another result code.
 */
#include "shop/ItemSearchWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "controls/ShopWndParts.h"
#include "engine/game/RootWindow.h"

using namespace shopwnd;

namespace {

// The shop kind sits at byte 6 of these 12 bytes; the records start right behind them.
constexpr int kHeaderSize = 12;
constexpr int kSearchLook = 883;
constexpr DWORD kItemSearchWhite = 0xFFFFFFFF, kSearchYellow = 0xFFFFFF00;
constexpr BYTE kVisit = 1;

// A name field of the record; one that fills its field without a zero keeps
// what fits before the terminator, never half a two-byte character.
template <size_t N>
void ReadName(ByteReader& r, char (&out)[N]) {
  // The extra byte stays zero, so the source of the copy is terminated even when the record fills
  // the whole field. An 18-byte shop name without a zero thus keeps at most 17 bytes.
  char field[N + 1] = {};
  r.Bytes(field, static_cast<int>(N));
  BoundedGbkCopy(out, static_cast<int>(N), field);
}

}  // namespace

void CItemSearchWnd::OnCreate() {
  GUARD("CItemSearchWnd::OnCreate");
  EnsurePanel(*this, 510, 370);
  SetCloseButton(484, 4, 1);
  m_Grid.Init(30, 93, 470, 348, 26.0f, kPageRows, 1);
  m_Grid.m_dwTextColour = kItemSearchWhite;
  m_Grid.m_dwHoverTextColour = m_Grid.m_dwSelTextColour = kSearchYellow;
  m_Grid.m_dwRowBackColour = m_Grid.m_dwHoverBackColour = m_Grid.m_dwSelBackColour = 0;
  m_Grid.m_bDigitPictures = 0;
  m_Grid.m_nTotalRows = 0;
  // The widths add up to 440, the distance from 30 to 470 given to Init.
  for (int width : {135, 120, 95, 90}) m_Grid.AddColumn(width);
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 472, 90, 24, 258, 0);
  m_pScroll->SetRange(0);
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, 174, 42, 170, 14);
  m_pEdit->SetMaxLength(40);
  m_pEdit->SetFocus();
  m_pSearch = AddLookButton(this, 370, 40, kSearchLook, nullptr);
  // Opened at the screen's corner, where the HUD's buttons stand over a
  // window this wide on a small screen, it moves the least way clear of them.
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
}

// The emptiness test comes after the blanks are removed, so a text of blanks alone raises the
// alert, sends nothing and leaves the earlier results standing.
void CItemSearchWnd::OnSearchItem() {
  GUARD("CItemSearchWnd::OnSearchItem");
  if (!m_pEdit) return;
  std::string text(m_pEdit->GetText(), strnlen(m_pEdit->GetText(), kSearchLimit));
  // Removing single bytes cannot split a two-byte GBK character, whose second byte is never as low
  // as a blank (0x20).
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  if (text.empty()) {
    CMsgBoxMgr::PopSimpleAlert("请输入要搜索的内容", 0, 0, 0, 0);
    return;
  }
  if (g_pGameControl) g_pGameControl->SEND_ItemSearch(NpcId(), text.data(), static_cast<int>(text.size()));
  // Replies are appended, so the previous search's rows have to go here or they would mix with the
  // new ones. The first row returns to 0 with them because it is an index into m_Results.
  m_Results.clear();
  m_Grid.m_nTotalRows = 0;
  m_Grid.m_nFirstRow = 0;
  if (m_pScroll) m_pScroll->SetRange(0);
}

// Takes the whole records and ignores a shorter tail: a message of 112 bytes has 100 behind its
// header, which gives two records and leaves 12 bytes unread.
void CItemSearchWnd::ParseShopItem(const BYTE* message, int length) {
  GUARD("CItemSearchWnd::ParseShopItem");
  if (!message || length < kHeaderSize) return;
  ByteReader r(message, length);
  r.Seek(6);
  // One kind is kept for the whole list, that of the latest message; OnLeftButtonDown chooses its
  // request by it.
  m_wShopKind = r.U16();
  r.Seek(kHeaderSize);
  // The reads below must consume exactly kRecordSize, 2 + 2 + 18 + 16 + 4 + 2 = 44 bytes, or each
  // following record would be read shifted.
  while (r.Remaining() >= kRecordSize) {
    SShopSearchResult result;
    result.wShopId = r.U16();
    r.Skip(2);
    ReadName(r, result.szShopName);
    ReadName(r, result.szItemName);
    result.dwPrice = r.U32();
    result.wStock = r.U16();
    m_Results.push_back(result);
  }
  const int count = static_cast<int>(m_Results.size());
  m_Grid.m_nTotalRows = count;
  m_Grid.m_nFirstRow = 0;
  m_Grid.m_nSelRow = -1;
  if (m_pScroll) {
    // The position is the index of the top row, so 23 results give a range of 13 and the last page
    // shows records 13 to 22. With ten or fewer the range is 0.
    m_pScroll->SetRange(std::max(0, count - kPageRows));
    m_pScroll->SetPos(0);
  }
}

void CItemSearchWnd::ScrollMove() {
  if (m_pScroll) m_Grid.m_nFirstRow = m_pScroll->GetPos();
}

bool CItemSearchWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CItemSearchWnd::Msg");
  if ((code == CN_CLICK && From(data, m_pSearch)) || (code == CN_EDIT_ENTER && From(data, m_pEdit))) {
    OnSearchItem();
    return true;
  }
  if (code == CN_SCROLL && From(data, m_pScroll)) {
    ScrollMove();
    return true;
  }
  // For a result message, type carries the length in bytes and data the address. One with nothing
  // behind its header is consumed without touching the list.
  if (code == m_nResultCode) {
    if (data && type > kHeaderSize) ParseShopItem(reinterpret_cast<const BYTE*>(data), static_cast<int>(type));
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CItemSearchWnd::OnWheel(int16_t value) { return m_pScroll ? m_pScroll->OnWheel(value) : false; }

bool CItemSearchWnd::OnMouseMove(int x, int y) {
  if (!m_Results.empty()) m_Grid.HitTestRow(x, y, nullptr, nullptr);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CItemSearchWnd::OnLeftButtonDown(int x, int y) {
  GUARD("CItemSearchWnd::OnLeftButtonDown");
  int row = -1, column = 0;
  if (!m_Results.empty() && m_Grid.HitTest(x, y, &row, &column) && row >= 0 &&
      row < m_Grid.GetVisibleRowCount()) {
    // The hit row counts from the top of the page: row 2 with the first row at 13 is record 15.
    // The bounds test below covers clicks on blank rows under a short list.
    const size_t index = static_cast<size_t>(m_Grid.m_nFirstRow + row);
    if (index < m_Results.size() && g_pGameControl) {
      const SShopSearchResult& result = m_Results[index];
      const auto query = m_wShopKind == kPointShops ? &CGameControl::SEND_Query_PointShop : &CGameControl::SEND_Query_Shop;
      (g_pGameControl->*query)(NpcId(), result.wShopId, static_cast<BYTE>(m_wShopKind), kVisit);
    }
  }
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

void CItemSearchWnd::OnDraw() {
  GUARD("CItemSearchWnd::OnDraw");
  if (!m_Results.empty()) {
    const int shown = m_Grid.GetVisibleRowCount();
    char text[32];
    for (int i = 0; i < shown; i++) {
      const size_t index = static_cast<size_t>(m_Grid.m_nFirstRow + i);
      if (index >= m_Results.size()) break;
      const SShopSearchResult& result = m_Results[index];
      m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 0, result.szShopName, true);
      m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 1, result.szItemName, true);
      std::snprintf(text, sizeof text, "%d", static_cast<int>(result.dwPrice));
      m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 2, text, true);
      std::snprintf(text, sizeof text, "%d", result.wStock);
      m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 3, text, true);
    }
  }
  TextOut(221, 14, "商店搜索", kItemSearchWhite, 0, 0, 0, 1);
  TextOut(60, 43, "请输入物品名称", kItemSearchWhite, 0, 0, 0, 1);
  TextOut(70, 75, "商店名称", kItemSearchWhite, 0, 0, 0, 1);
  TextOut(203, 75, "物品名称", kItemSearchWhite, 0, 0, 0, 1);
  TextOut(322, 75, "价格", kItemSearchWhite, 0, 0, 0, 1);
  TextOut(405, 75, "库存数量", kItemSearchWhite, 0, 0, 0, 1);
}
