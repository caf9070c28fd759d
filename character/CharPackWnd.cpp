/*
 * Builds the controls of the two pack windows and answers their clicks, scrolls and notices. Each
 * Msg tries PckSharedClick, then its own scroll code, then PckSharedNotice, and leaves the rest to
 * the base class. Scrolling creates no icons: it rewrites m_nSlot in the ones OnCreate made, so a
 * fixed grid slides over a longer pack. The classic window keeps its first material row in a
 * static and its page through SetClassPage, while the new one starts at slot 0 each time it is
 * created.
 */
#include "character/CharPackWnd.h"

#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kStatusExPack = 6;
constexpr int kPckGoldBody = 1;
constexpr int kPckTreasureLook = 773, kPckMoneyLook = 92, kPckBalanceLook = 379, kClassicStyleLook = 609, kNewStyleLook = 608;
constexpr int kPckMoneySound = 11;
constexpr int kGuideStepShown = 47;
constexpr int kPckTabLeft = 29, kPckTabStep = 79, kPckTabTop = 9, kPckTabWidth = 74, kPckTabHeight = 31;
// Indexed by page, so the order must follow PAGE_BODY, PAGE_MATERIAL.
const char* const kPckTabTips[] = {
    "各种装备和消耗\n物品，如果想拆\n分叠加的物品，\n右键点击可操作\n拆分",
    "各种原料矿物品\n，如果想拆分叠\n加的物品，右键\n点击可操作拆分",
};

CCtrlButtonS* PckNewButton(CControlContainer* parent, int x, int y, int look, int states) {
  auto* b = new CCtrlButtonS;
  parent->AddControl(b, -1);
  b->Create(parent, x, y, look, states);
  return b;
}

CCtrlGoodIcon* PckNewSlot(CControlContainer* parent, int x, int y, int pack, int index) {
  auto* slot = new CCtrlGoodIcon;
  parent->AddControl(slot, -1);
  slot->Create(parent, x, y, pack, index);
  return slot;
}

// A pack that fits its grid gives a range of 0 or less, which is raised to 0. In the new window 18
// slots give (18 + 5) / 6 - 4 = -1, so the bar stays at row 0.
CCtrlScroll* PckNewScroll(CControlContainer* parent, int x, int y, int width, int height, int range) {
  auto* bar = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  parent->AddControl(bar, -1);
  bar->Create(parent, x, y, width, height, 0);
  bar->SetRange(std::max(range, 0));
  return bar;
}

// The basic guide runs below the step at which the style switch shows.
bool PckGuideBeforeStyleSwitch() { return g_NewBieGuide.IsActive() && g_NewBieGuide.m_nCurStep < kGuideStepShown; }

// Both styles report AUTO_CHAR_PACK to the guide, so a guide step that waits for the pack is met
// by either window.
void PckReportOpened() {
  if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(kStatusExPack);
  g_NewBieGuide.CheckWndStep(AUTO_CHAR_PACK, 1);
}

// The switch closes this window: it waits for the next frame, out of the
// window's own handlers.
void PckSwitchStyleLater(intptr_t type) { CSelfHelper::PushFrameMsg(MW_SWITCH_PACK_STYLE, type, 0); }

// The grid game opens and the pop that invites to it hides.
void PckOpenGrid(SPackPop& pop) {
  pop.Hide();
  PostWnd(AUTO_TREASURE_GRID, AUTO_TYPE_TOGGLE, 0);
}

// The clicks both pack windows share: the money moves from the body, the grid
// game opens (the pop hides), the style switches. False for another control.
bool PckSharedClick(const CControl* from, const CCtrlButtonS* money, const CCtrlButtonS* grid,
                    const CCtrlButtonS* style, SPackPop& pop, intptr_t styleType) {
  if (!from) return false;
  if (from == money) {
    // Without a character nothing moves, yet the click still counts as handled and does not reach
    // the base class.
    if (g_pCharacter) g_pCharacter->m_SelfHelper.MoveGold(kPckGoldBody);
  } else if (from == grid) {
    PckOpenGrid(pop);
  } else if (from == style) {
    PckSwitchStyleLater(styleType);
  } else {
    return false;
  }
  return true;
}

// Valid only for a TYPE_POP notice: with other types data may be a plain number, such as the page
// in TYPE_PAGE.
const SMsg* PckPopMessage(intptr_t data) { return reinterpret_cast<const SMsg*>(data); }

// The notices both pack windows share: the pop's text (popCode with the type
// TYPE_POP) and the style switch. False for another notice.
static_assert(CNewPackWnd::TYPE_POP == CCharPackWndS::TYPE_POP);
// popCode is the caller's own window code, so a pop text reaches only the window it was sent to.
// The style switch passes its type on unchanged.
bool PckSharedNotice(UINT code, intptr_t type, intptr_t data, UINT popCode, SPackPop& pop) {
  if (code == popCode && type == CCharPackWndS::TYPE_POP) {
    pop.SetText(PckPopMessage(data));
    return true;
  }
  if (code == MW_SWITCH_PACK_STYLE) {
    PckSwitchStyleLater(type);
    return true;
  }
  return false;
}

}  // namespace

// ---- the classic pack ----------------------------------------------------------

CCharPackWndS::CCharPackWndS() { m_nPageCount = PAGE_COUNT; }

CCharPackWndS::~CCharPackWndS() {
  SetClassPage(m_nCurPage);
  // A gold move begun with the money button is cancelled, so it does not outlive the window that
  // started it.
  if (g_pCharacter) g_pCharacter->m_SelfHelper.CancelGoldMove(kPckGoldBody);
}

void CCharPackWndS::OnCreate() {
  GUARD("CCharPackWndS::OnCreate");
  // The plain panel is a fallback for a window that has no size yet; one that already has a size
  // keeps it.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  PckReportOpened();
  m_pTreasureGrid = PckNewButton(this, 196, 20, kPckTreasureLook, 1);
  m_pTreasureGrid->SetTips("点击此处打开藏宝格界面");
  m_pStyle = PckNewButton(this, 253, 20, kClassicStyleLook, 1);
  m_pStyle->SetTips("点击此处切换至新版包裹界面");
  SetCloseButton(329, 9, 1);
  for (int i = 0; i < PAGE_COUNT; i++) {
    const int left = kPckTabLeft + kPckTabStep * i;
    SetPageRect(i, left, kPckTabTop, left + kPckTabWidth, kPckTabTop + kPckTabHeight);
    // A disabled control with the tab's exact rectangle carries the tip, while SetPageRect defines
    // the tab itself. Tab 1 spans x 108 to 182 and y 9 to 40.
    auto* area = new CControl;
    AddControl(area, -1);
    area->Create(this, left, kPckTabTop, kPckTabWidth, kPckTabHeight, CS_NOBACK, 0, nullptr);
    area->SetTips(kPckTabTips[i]);
    area->SetEnable(0);
  }
  m_pMoney = PckNewButton(this, 28, 46, kPckMoneyLook, 1);
  m_pMoney->SetClickSound(kPckMoneySound);
  m_pBalance = PckNewButton(this, 205, 46, kPckBalanceLook, 1);
  m_pBalance->SetClickSound(kPckMoneySound);
  m_pBalance->SetEnable(0);
  // The material page makes 30 icons for an array of 36, so the last six entries must be null
  // rather than hold pointers from before.
  std::fill(std::begin(m_pSlots), std::end(m_pSlots), nullptr);
  m_pScroll = nullptr;
  if (m_nCurPage == PAGE_MATERIAL) {
    // Clamped before any icon is indexed. At the largest top row, 9, the last icon shows slot 5 *
    // 9 + 29 = 74, the end of the 75 slots.
    MaterialTop() = std::clamp(MaterialTop(), 0, kMaterialTopMax);
    m_nSlotCount = kMaterialRows * kMaterialColumns;
    for (int r = 0; r < kMaterialRows; r++) {
      for (int c = 0; c < kMaterialColumns; c++) {
        // Slot 0 is a placeholder in all 30 icons until IndexMaterialSlots gives them their real
        // slots.
        m_pSlots[r * kMaterialColumns + c] = PckNewSlot(this, 32 + 59 * c, 80 + 50 * r, kMaterialPack, 0);
      }
    }
    IndexMaterialSlots();
    m_pScroll = PckNewScroll(this, 320, 75, 18, 298, kMaterialTopMax);
    // Set after PckNewScroll has given the bar its range, so that the bar agrees with the rows
    // already indexed.
    m_pScroll->SetPos(MaterialTop());
  } else {
    m_nSlotCount = kBodyRows * kBodyColumns;
    for (int r = 0; r < kBodyRows; r++) {
      for (int c = 0; c < kBodyColumns; c++) {
        // The body page has no scrolling, so the slot is fixed here: row 2, column 3 is slot 15.
        m_pSlots[r * kBodyColumns + c] = PckNewSlot(this, 26 + 55 * c, 80 + 50 * r, kBodyPack, r * kBodyColumns + c);
      }
    }
  }
  UpdatePop();
}

// Depends on MaterialTop being set first. With top row 2, icon 0 shows slot 10 and icon 29 shows
// slot 39.
void CCharPackWndS::IndexMaterialSlots() {
  for (int i = 0; i < kMaterialRows * kMaterialColumns; i++) {
    if (m_pSlots[i]) m_pSlots[i]->m_nSlot = i + kMaterialColumns * MaterialTop();
  }
}

void CCharPackWndS::OnAfterCreate() { PostWnd(AUTO_HOT_SALE_ITEM, AUTO_TYPE_OPEN, 0); }

void CCharPackWndS::DoBeforeClose() { PostWnd(AUTO_HOT_SALE_ITEM, AUTO_TYPE_CLOSE, 0); }

void CCharPackWndS::OnTreasureGrid() { PckOpenGrid(m_Pop); }

bool CCharPackWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCharPackWndS::Msg");
  // For some codes data is no pointer at all, so from may only be compared with known controls
  // before the code is checked.
  auto* from = reinterpret_cast<CControl*>(data);
  if (code == CN_CLICK && PckSharedClick(from, m_pMoney, m_pTreasureGrid, m_pStyle, m_Pop, 0)) return true;
  if (code == CN_SCROLL && from && from == m_pScroll) {
    // A disabled bar leaves the kept row alone; the icons are still indexed again from that row.
    if (m_pScroll->IsEnable()) MaterialTop() = std::clamp(m_pScroll->GetPos(), 0, kMaterialTopMax);
    IndexMaterialSlots();
    return true;
  }
  if (code == AUTO_CHAR_PACK && type == TYPE_PAGE) {
    // A page out of range is ignored, but the notice is still consumed.
    if (data >= 0 && data < PAGE_COUNT) SwitchToPage(static_cast<int>(data));
    return true;
  }
  if (PckSharedNotice(code, type, data, AUTO_CHAR_PACK, m_Pop)) return true;
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CCharPackWndS::Draw() {
  GUARD("CCharPackWndS::Draw");
  CCtrlWindowSAuto::Draw();
  if (m_nState != STATE_S_NORMAL || !g_pCharacter) return;
  TextOutAlign(0, 55, 156, FormatThousands(g_pCharacter->GetCurrencyAmount(0)), 2, GetColor(), 0, 0, 0, 1);
  TextOutAlign(0, 55, 336, FormatThousands(g_pCharacter->GetBalance()), 2, GetColor(), 0, 0, 0, 1);
}

void CCharPackWndS::DrawPop() { m_Pop.Draw(m_nScreenX + 210, m_nScreenY + 6); }

void CCharPackWndS::OnDrawTop() { DrawPop(); }

// ---- the new pack ----------------------------------------------------------

void CNewPackWnd::OnCreate() {
  GUARD("CNewPackWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  PckReportOpened();
  m_pStyle = PckNewButton(this, 102, 18, kNewStyleLook, 1);
  m_pStyle->SetTips("点击此处切换至经典包裹界面");
  // Decided once, at creation: at guide step 46 the button is hidden and disabled, at step 47 it
  // is usable.
  if (PckGuideBeforeStyleSwitch()) {
    m_pStyle->SetShow(0);
    m_pStyle->SetEnable(0);
  }
  m_pTreasureGrid = PckNewButton(this, 108, 253, kPckTreasureLook, 1);
  m_pTreasureGrid->SetTips("点击此处打开藏宝格界面");
  m_pTreasureGrid->SetShow(0);
  // While the guide is active, at any step, the window gets no close button.
  if (!g_NewBieGuide.IsActive()) SetCloseButton(344, 6, 1);
  for (int i = 0; i < kGridSlots; i++) {
    // Both grids share the column and row. Icon 13 is in column 1, row 2: x = 74, with y = 150 in
    // the body grid and 385 in the material grid.
    const int x = 20 + 54 * (i % kColumns), row = i / kColumns;
    m_pBody[i] = PckNewSlot(this, x, 50 + 50 * row, CCharPackWndS::kBodyPack, i);
    m_pMaterial[i] = PckNewSlot(this, x, 285 + 50 * row, CCharPackWndS::kMaterialPack, i);
  }
  // The range is the last first row: 36 slots make 6 rows, less the 4 shown, so 2.
  m_pBodyScroll = PckNewScroll(this, 340, 50, 20, 190, ScrollRange(CCtrlGoodIcon::FindPackMax(CCharPackWndS::kBodyPack)));
  m_pMaterialScroll =
      PckNewScroll(this, 340, 285, 20, 190, ScrollRange(CCtrlGoodIcon::FindPackMax(CCharPackWndS::kMaterialPack)));
  m_pMoney = PckNewButton(this, 179, 17, kPckMoneyLook, 1);
  m_pMoney->SetClickSound(kPckMoneySound);
  m_pBalance = PckNewButton(this, 179, 248, kPckBalanceLook, 1);
  m_pBalance->SetClickSound(kPckMoneySound);
  m_pBalance->SetEnable(0);
  UpdatePop();
}

void CNewPackWnd::OnAfterCreate() { PostWnd(AUTO_HOT_SALE_ITEM, AUTO_TYPE_OPEN, 0); }

void CNewPackWnd::DoBeforeClose() { PostWnd(AUTO_HOT_SALE_ITEM, AUTO_TYPE_CLOSE, 0); }

void CNewPackWnd::OnTreasureGrid() { PckOpenGrid(m_Pop); }

bool CNewPackWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNewPackWnd::Msg");
  auto* from = reinterpret_cast<CControl*>(data);
  if (code == CN_CLICK && PckSharedClick(from, m_pMoney, m_pTreasureGrid, m_pStyle, m_Pop, 1)) return true;
  if (code == CN_SCROLL && from && (from == m_pBodyScroll || from == m_pMaterialScroll)) {
    CCtrlGoodIcon** grid = from == m_pBodyScroll ? m_pBody : m_pMaterial;
    // The new first row arrives in type. Row 2 gives first = 12, so the 24 icons show slots 12 to
    // 35; a negative row counts as 0.
    const int first = kColumns * std::max(static_cast<int>(type), 0);
    for (int i = 0; i < kGridSlots; i++) {
      if (grid[i]) grid[i]->m_nSlot = first + i;
    }
    return true;
  }
  if (PckSharedNotice(code, type, data, AUTO_NEW_PACK, m_Pop)) return true;
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CNewPackWnd::OnDraw() {
  if (!g_pCharacter) return;
  TextOutAlign(0, 24, 333, FormatThousands(g_pCharacter->GetCurrencyAmount(0)), 2, GetColor(), 0, 0, 0, 1);
  TextOutAlign(0, 258, 333, FormatThousands(g_pCharacter->GetBalance()), 2, GetColor(), 0, 0, 0, 1);
}

// The pop points down at the treasure-grid button, which shows while the pop
// does, so that its "click here" has something to be clicked.
void CNewPackWnd::DrawPop() {
  m_Pop.Draw(m_nScreenX + 120, m_nScreenY + 239);
  if (m_pTreasureGrid) m_pTreasureGrid->SetShow(m_Pop.bShown ? 1 : 0);
}

void CNewPackWnd::OnDrawTop() { DrawPop(); }
