/*
 * Shows the current restaurant's menu a page at a time and, while an order is active, lets the
 * player order a dish from it. Creation requests the menu under the owner's name, and a
 * stored-menu message later refreshes the page buttons. Rows are page-relative: mouse moves set
 * the hovered row, a button release turns it into the selection, and EntryOfRow maps either to an
 * entry through the page number. Drawing and ordering both start from the selected row. Order
 * state lives in g_RestaurantMgr, not here, and the destructor ends it.
 */
#include "restaurant/RestaurantMenuWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/DrawHelpers.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/HoverTipBox.h"
#include "engine/game/RootPost.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"

REGISTER_TAG_CLASS(CRestaurantMenuWnd, CRestaurantContainer, "CRestaurantMenuWnd", 1);

namespace {

// The first argument of SendRestaurantRequest; an order request is further split by ORDER_LEAVE or
// ORDER_DISH in its third argument.
constexpr WORD kMenuRequest = 2, kOrderRequest = 11;
enum : WORD { ORDER_LEAVE = 1, ORDER_DISH = 2 };
constexpr intptr_t kMenuStored = 129;
constexpr int kMenuWidth = 700, kMenuHeight = 400;  // without its picture
constexpr int kMenuPicture = 8511, kMenuPrevStyle = 927, kMenuNextStyle = 928, kOrderStyle = 926;
constexpr int kRowsTop = 62, kRowStep = 21, kRowsLeft = 28, kRowsWidth = 304;
// The columns adjoin: 28 + 84 = 112, 112 + 85 = 197, 197 + 70 = 267, and the widths add up to
// kRowsWidth (304). Change them together, since the highlight bars and hover tests use the same
// span.
constexpr int kColumnX[4] = {28, 112, 197, 267}, kColumnW[4] = {84, 85, 70, 65};
constexpr DWORD kMenuWhite = 0xFFFFFFFF, kMenuCyan = 0xFF00FFFF, kMenuGrey = 0xFF707070;
constexpr DWORD kMenuYellow = 0xFFFFFF00, kMenuRed = 0xFFFF0000, kMenuGreen = 0xFF00FF00;

// Looked up on each call, so the window keeps no copy of the menu and a changed list shows at the
// next draw.
const CRestaurant& ShownRestaurant() { return g_RestaurantMgr.GetCurRestaurant(); }
int MenuCount() { return static_cast<int>(ShownRestaurant().MenuItems().size()); }

}  // namespace

CRestaurantMenuWnd::~CRestaurantMenuWnd() {
  GuardedCall("CRestaurantMenuWnd::~CRestaurantMenuWnd", __LINE__, [] {
    CRestaurantMgr& m = g_RestaurantMgr;
    // Leaving is reported only while the order is still open; one that has failed or been accepted
    // sends nothing. The active flag is cleared in either case.
    if (m.m_bOrderActive && !m.m_bOrderFailed && !m.m_bOrderAccepted) {
      SendRestaurantRequest(kOrderRequest, static_cast<int32_t>(m.m_dwChosenChef), ORDER_LEAVE, m.m_byTable, nullptr, 0);
    }
    m.m_bOrderActive = 0;
  });
}

void CRestaurantMenuWnd::OnCreate() {
  GUARD("CRestaurantMenuWnd::OnCreate");
  SetPageTex(kMenuPicture, 0);
  // The size must be settled before centring and before the close button, which is placed from
  // m_nWidth (700 - 36 = 664 without the picture).
  if (!m_pBackTex) ReSize(kMenuWidth, kMenuHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 36, 5, 1);
  CreateButton(80, 363, &m_pPrev, kMenuPrevStyle, 1, 0, nullptr);
  CreateButton(223, 363, &m_pNext, kMenuNextStyle, 1, 0, nullptr);
  // The order button exists only if an order was active when the window opened, so other code has
  // to test m_pOrder for null.
  if (g_RestaurantMgr.m_bOrderActive) {
    CreateButton(607, 363, &m_pOrder, kOrderStyle, 1, 1, nullptr);
    if (m_pOrder) m_pOrder->m_nRestaurantGuideAimStep = 26;
  }
  UpdatePageButtons();
  const std::string owner = ShownRestaurant().GetOwnerName();
  // The name goes out with its length and without a terminating zero.
  SendRestaurantRequest(kMenuRequest, 0, 0, 0, owner.data(), static_cast<int>(owner.size()));
}

// Run after each page change and each stored menu, because both can alter which neighbouring pages
// exist. The selection is dropped since the same row would now mean another dish; OnDraw then
// picks the first row.
void CRestaurantMenuWnd::UpdatePageButtons() {
  if (m_pPrev) m_pPrev->SetEnable(m_nPage > 1);
  if (m_pNext) m_pNext->SetEnable(m_nPage * kPageRows < MenuCount());
  m_nSelRow = -1;
}

// An empty menu counts as one page, so the footer reads 1/1. A partly filled last page counts as a
// whole one.
int CRestaurantMenuWnd::PageCount(int entries) {
  if (entries <= 0) return 1;
  return entries / kPageRows + (entries % kPageRows ? 1 : 0);
}

// The unsigned subtraction survives the tick counter's wrap: start 0xFFFFFF00 and now 0x00000100
// give 512 ms. The minimum holds the bar at full once kOrderMs has passed.
float CRestaurantMenuWnd::OrderProgress(DWORD now, DWORD start) {
  return static_cast<float>(std::min(now - start, kOrderMs)) / static_cast<float>(kOrderMs);
}

const CRestaurantMenuItem* CRestaurantMenuWnd::EntryOfRow(int row) const {
  const auto& items = ShownRestaurant().MenuItems();
  const int index = row + (m_nPage - 1) * kPageRows;
  // The row needs its own test: on page two, row -1 would otherwise yield the last entry of page
  // one. Null therefore covers both no row and a row past the end.
  if (row < 0 || index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<size_t>(index)];
}

const char* CRestaurantMenuWnd::StatusText(const CRestaurantMenuItem& entry, bool orderActive, DWORD chosenChef,
                                          DWORD& colour) {
  // Colour 0 tells OnDraw to use the row's own colour. The order of tests sets the priority: an
  // entry that is not ready hides the rest, and during an order "不可食用" wins over "出售中".
  colour = 0;
  if (!entry.IsReady()) return "下架";
  if (orderActive && !entry.CanChefEat(chosenChef)) {
    colour = kMenuRed;
    return "不可食用";
  }
  if (entry.bySoldToPlayers) {
    colour = kMenuYellow;
    return "出售中";
  }
  return "上架";
}

bool CRestaurantMenuWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantMenuWnd::Msg");
  // The null test keeps a message whose data is 0 from matching a button that was never created.
  const auto is = [data](const CControl* c) { return c && data == reinterpret_cast<intptr_t>(c); };
  if (code == CN_CLICK && is(m_pPrev)) {
    if (m_nPage > 1) m_nPage--;
    UpdatePageButtons();
    return true;
  }
  if (code == CN_CLICK && is(m_pNext)) {
    m_nPage++;
    UpdatePageButtons();
    return true;
  }
  if (code == CN_CLICK && is(m_pOrder)) {
    OnOrder();
    return true;
  }
  // No return here: the base class gets this message too.
  if (code == AUTO_RESTAURANT && type == kMenuStored) UpdatePageButtons();
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantMenuWnd::OnOrder() {
  GUARD("CRestaurantMenuWnd::OnOrder");
  const CRestaurantMenuItem* entry = EntryOfRow(m_nSelRow);
  if (!entry || !entry->GetDish()) {
    CRestaurantMgr::ShowTip("未选择任何菜!");
    return;
  }
  // The chef's id is part of the order body, so a dish without one cannot be sent.
  if (!entry->HasChef()) {
    CRestaurantMgr::ShowTip("餐厅老板未给这道菜设置掌勺厨师!");
    return;
  }
  // Exactly filled: 4 bytes of chef, 2 of dish and 2 of price rate. A new field needs a larger
  // array.
  BYTE body[8];
  ByteWriter w(body, sizeof body);
  w.U32(entry->dwChef);
  w.U16(entry->wDish);
  w.U16(entry->wPricePercent);
  SendRestaurantRequest(kOrderRequest, 0, ORDER_DISH, g_RestaurantMgr.m_byTable, body, sizeof body);
}

bool CRestaurantMenuWnd::OnLeftButtonUp(int x, int y) {
  // A release outside the rows keeps the selection, which is what lets a click on the order button
  // act on the chosen dish.
  if (m_nHoverRow >= 0) m_nSelRow = m_nHoverRow;
  return CRestaurantContainer::OnLeftButtonUp(x, y);
}

bool CRestaurantMenuWnd::OnMouseOut(int x, int y, CControl* newHover) {
  m_nHoverRow = -1;
  return CRestaurantContainer::OnMouseOut(x, y, newHover);
}

bool CRestaurantMenuWnd::OnMouseMove(int x, int y) {
  BuildHoverTip(x, y);
  return CRestaurantContainer::OnMouseMove(x, y);
}

void CRestaurantMenuWnd::AddCookLines(const CRestaurantEmployee& cook) {
  g_HoverTipBox.AddFormatLine(1, "厨师:", cook.GetTalentColor(), cook.GetName().c_str());
  g_HoverTipBox.AddFormatLineEx(1, "等级:", 11, cook.GetLevel());
  g_HoverTipBox.AddFormatLineEx(1, "天赋:", 11, cook.GetTalent());
  g_HoverTipBox.AddFormatLineEx(1, "体力:", 11, static_cast<int>(cook.GetStamina()));
}

void CRestaurantMenuWnd::BuildHoverTip(int x, int y) {
  g_HoverTipBox.Reset();
  // The last page may be short, so only rows with an entry react. Three entries give a height of
  // 62, and y = 110 falls on row (110 - 62) / 21 = 2.
  const int shown = std::clamp(MenuCount() - (m_nPage - 1) * kPageRows, 0, kPageRows);
  const int height = shown * kRowStep - 1;
  m_nHoverRow = PointInRect(x, y, kRowsLeft, kRowsTop, kRowsWidth, height) ? (y - kRowsTop) / kRowStep : -1;
  const CRestaurantMenuItem* hovered = EntryOfRow(m_nHoverRow);
  const std::string owner = ShownRestaurant().GetOwnerName();
  const CRestaurantMgr& m = g_RestaurantMgr;
  // The first matching area wins. The narrow status band at 221 is tested before the full status
  // column at 197, so the chef level tip appears only beside that band.
  if (PointInRect(x, y, 291, kRowsTop, 28, height)) {
    if (const CRestaurantEmployee* cook = hovered ? hovered->GetChef() : nullptr) {
      AddCookLines(*cook);
      g_HoverTipBox.AddFormatLine(1, "老板:", 11, owner.c_str());
    }
  } else if (PointInRect(x, y, 221, kRowsTop, 28, height)) {
    g_HoverTipBox.AddFormatLine(1, "上架:", 11, "仅供顾客食用");
    g_HoverTipBox.AddFormatLine(1, "下架:", 11, "没有菜可食用");
    g_HoverTipBox.AddFormatLine(1, "出售中:", 11, "可供顾客和玩家食用");
    g_HoverTipBox.AddFormatLine(1, "不可食用:", 11, "厨师等级不够");
  } else if (m_Chef.IsMouseOver()) {
    // The figure belongs to the selected dish, so its tip reads the selection and not the hovered
    // row.
    const CRestaurantMenuItem* selected = EntryOfRow(m_nSelRow);
    if (const CRestaurantEmployee* cook = selected ? selected->GetChef() : nullptr) {
      AddCookLines(*cook);
      const char* skills[] = {"选料:", "刀工:", "调味:", "火候:"};
      for (int i = 0; i < 4; i++) g_HoverTipBox.AddFormatLineEx(1, skills[i], 11, cook->GetAttribute(i));
      g_HoverTipBox.AddFormatLine(1, "老板:", 11, owner.c_str());
    }
  } else if (m.m_bOrderActive && PointInRect(x, y, 197, kRowsTop, 70, height) && hovered) {
    const CDish* dish = hovered->GetDish();
    // The same conditions under which StatusText gives "不可食用", so the tip explains just that
    // status.
    if (dish && hovered->IsReady() && !hovered->CanChefEat(m.m_dwChosenChef)) {
      char line[64];
      std::snprintf(line, sizeof line, "%d级及以上厨师才可食用", dish->m_nChefLevel);
      g_HoverTipBox.AddLine(1, line);
    }
  }
}

void CRestaurantMenuWnd::OnDraw() {
  GUARD("CRestaurantMenuWnd::OnDraw");
  if (!g_pGraphic) return;
  DrawPlainPanel();
  const CRestaurantMgr& m = g_RestaurantMgr;
  TextOutAlign(0, 14, m_nWidth, "菜单", 1, kMenuWhite, 0, 0, 0, 1);
  const char* heads[] = {"菜名", "价格", "状态", "厨师"};
  for (int c = 0; c < 4; c++) TextOutAlign(kColumnX[c], 46, kColumnW[c], heads[c], 1, kMenuCyan, 0, 0, 0, 1);
  // Both bars are drawn before the rows so that the text stays on top of them.
  if (m_nSelRow >= 0) DrawHBar(kRowsLeft, kRowsTop + kRowStep * m_nSelRow, kRowsWidth, kMenuWhite);
  if (m_nHoverRow >= 0) DrawHBar(kRowsLeft, kRowsTop + kRowStep * m_nHoverRow, kRowsWidth, 0x90C0C0C0);
  for (int row = 0; row < kPageRows; row++) {
    const CRestaurantMenuItem* entry = EntryOfRow(row);
    if (!entry) break;
    // Chosen only once an entry is known to exist, so an empty page keeps -1. The bar above was
    // already passed and follows at the next draw, while the details below use the new selection
    // at once.
    if (m_nSelRow < 0) m_nSelRow = 0;
    const int y = 66 + kRowStep * row;
    const DWORD rowColour = entry->IsReady() ? kMenuWhite : kMenuGrey;
    TextOutAlign(kColumnX[0], y, kColumnW[0], entry->GetDishName().c_str(), 1, rowColour, 0, 0, 0, 1);
    TextOutAlign(kColumnX[1], y, kColumnW[1], FormatThousands(entry->GetPrice()), 1, entry->GetPriceColour(), 0, 0, 0, 1);
    DWORD statusColour = 0;
    const char* status = StatusText(*entry, m.m_bOrderActive != 0, m.m_dwChosenChef, statusColour);
    TextOutAlign(kColumnX[2], y, kColumnW[2], status, 1, statusColour ? statusColour : rowColour, 0, 0, 0, 1);
    // Centres a 28-pixel badge in the 65-pixel column: 267 + 18 = 285. Taking 4 off y returns from
    // the text line to the top of the row.
    if (const int badge = entry->GetChefBadge()) DrawTexById(kColumnX[3] + (65 - 28) / 2, y - 4, badge, kInterfacePack, kMenuWhite);
  }
  if (m.m_bOrderActive) DrawProgressBar(402, 369, 201, 10, OrderProgress(GetTickCount(), m.m_dwOrderTick));
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d", m_nPage, PageCount(MenuCount()));
  TextOutAlign(137, 367, 86, text, 1, kMenuWhite, 0, 0, 0, 1);
  TextOut(506, 46, "招牌菜肴", kMenuCyan, 0, 0, 0, 1);
  TextOutAlign(398, 180, 132, "掌勺厨师", 1, kMenuCyan, 0, 0, 0, 1);
  TextOutAlign(530, 180, 132, "菜谱效果", 1, kMenuCyan, 0, 0, 0, 1);
  // Read after the row loop, which may just have set the selection.
  const CRestaurantMenuItem* selected = EntryOfRow(m_nSelRow);
  const CDish* dish = selected ? selected->GetDish() : nullptr;
  const CRestaurantEmployee* cook = selected ? selected->GetChef() : nullptr;
  if (dish) {
    float quality = 0;
    int popularity = 0;
    // Here the quality only feeds the stamina line below; the popularity is not shown.
    CRestaurantMgr::CalcDishQuality(cook, dish, quality, popularity);
    if (dish->m_nTex) DrawTexById(406, 68, dish->Picture(), 91, kMenuWhite);
    TextOut(518, 65, dish->m_strName.c_str(), kMenuCyan, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "等级%d", selected->byLevel);
    TextOut(612, 65, text, kMenuCyan, 0, 0, 0, 1);
    // This call takes screen coordinates, hence the added window origin, whereas TextOut takes
    // window ones.
    if (g_pFontCache) {
      // 16 pixels a line: the font's 12 and 4 between lines (16 is the gap of a scrolling text).
      g_pFontCache->DrawScrollText(m_nScreenX + 518, m_nScreenY + 80, dish->GetText(), kMenuWhite, 153, 94, 0, 16, 4, 0);
    }
    int y = 203;
    for (const CPlusItem& plus : dish->m_Plus) {
      // Skipped before y advances, so a zero effect leaves no gap in the list.
      if (plus.m_nValue == 0) continue;
      char line[64];
      if (plus.m_strName == "厨师体力") {
        const double v = plus.m_nValue;
        // Half the value is fixed and the rest grows with quality: a value of 40 at quality 80
        // gives 24 + 20 = 44. The cast drops any fraction.
        std::snprintf(line, sizeof line, "厨师体力:+%d", static_cast<int>(v * quality * 0.75 / 100 + v * 0.5));
      } else {
        // The name is capped at 32 bytes so that the number still fits in the 64-byte line.
        std::snprintf(line, sizeof line, "%.32s:+%d", plus.m_strName.c_str(), plus.m_nValue);
      }
      TextOut(535, y, line, kMenuWhite, 0, 0, 0, 1);
      y += 16;
    }
  }
  if (cook) {
    // One figure object serves all dishes, so its sex, class and looks are set again from the
    // selected dish's chef before each draw.
    m_Chef.SetSex(cook->GetSex());
    m_Chef.SetLook(cook->GetClass());
    m_Chef.SetLooks(cook->GetLooks());
    m_Chef.Draw(m_nScreenX + 333, m_nScreenY + 170);
    TextOutAlign(404, 345, 120, cook->GetName().c_str(), 1, cook->GetTalentArgb(), 0, 0, 0, 1);
  }
  TextOut(535, 245, "菜谱星级", kMenuGreen, 0, 0, 0, 1);
  if (dish) DrawNumTex(m_nScreenX + 622, m_nScreenY + 294, dish->m_nStarLevel, kInterfacePack, 8990, 1);
}
