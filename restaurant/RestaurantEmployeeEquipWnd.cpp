/*
 * Shows a grid of item slots beside one employee's figure, worn items and cooking numbers. The
 * selected type, tab and employee id live in g_RestaurantEquipMgr; Msg writes a tab click there
 * and then calls Update, which rebuilds the controls from it. SelectEmployee stores the id and has
 * InitBasicCookPoint work out the base values that DrawEmployeeInfo later adds the current bonuses
 * to. OnCreate must build the grid and choose the employee before its closing Update. OperUpgrade
 * replaces the hosted upgrade window, whose target is dropped whenever the page is rebuilt.
 */
#include "restaurant/RestaurantEmployeeEquipWnd.h"

#include <cstdio>
#include <list>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/HoverTipBox.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantUpgradeWnd.h"
#include "restaurant/RestaurantWnd.h"
#include "world/SelfHelper.h"


namespace {

constexpr int kWardrobeWidth = 660, kWardrobeHeight = 480;  // without its picture
// The four wearing cells form a two by two grid, left to right and then down. The covers in
// DrawEmployeePortrait use the same positions.
constexpr int kWearX[] = {37, 99, 37, 99}, kWearY[] = {378, 378, 431, 431};
constexpr int kCoverTex = 3257;
constexpr DWORD kWardrobeWhite = 0xFFFFFFFF, kWardrobeCaption = 0xFF04EBFF, kWardrobeNote = 0xFF00E6FF;
constexpr intptr_t kWardrobeCloseChild = 101;

// A control that was not created never matches, so a message with data 0 cannot be taken for a
// click on a missing button.
bool WardrobeFrom(const CControl* control, intptr_t data) {
  return control && data == reinterpret_cast<intptr_t>(control);
}
CRestaurant& WardrobeShown() { return g_RestaurantMgr.GetCurRestaurant(); }

}  // namespace

int CRestaurantEmployeeEquipWnd::CoveredCells(int talent) {
  // The limits are inclusive and tested upwards: 10 covers 3 cells, 11 covers 2, 21 covers 1 and
  // 51 covers none.
  if (talent <= 10) return 3;
  if (talent <= 20) return 2;
  if (talent <= 50) return 1;
  return 0;
}

void CRestaurantEmployeeEquipWnd::OnCreate() {
  GUARD("CRestaurantEmployeeEquipWnd::OnCreate");
  SetPageTex(8518, 0);
  if (!m_pBackTex) ReSize(kWardrobeWidth, kWardrobeHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 39, 4, 1);
  // The type tabs and a type's tabs follow each other by their own widths.
  m_pTypes = new CCtrlRadioGroup;
  AddControl(m_pTypes, -1);
  m_pTypes->m_bFitToButton = 1;
  m_pTypes->Create(this, 160, 40, 975, 3, 0, 0, 0);
  CreateButton(129, 52, &m_pDrop, 405, 1, 1, nullptr);
  m_pField = new CChoiceEdit;
  AddControl(m_pField, -1);
  m_pField->Create(this, 1, -1, kWardrobeWhite, 2049, 33, 50, 96, 17);
  m_pField->m_bTyping = 0;
  for (int j = 0; j < 6; j++) {
    for (int k = 0; k < 8; k++) {
      auto* cell = new CCtrlGoodIcon;
      AddControl(cell, -1);
      // Slots run along the rows: row 2, column 3 is slot 19 at x 353, y 229. Update later shifts
      // these numbers to the page shown.
      cell->Create(this, 179 + 58 * k, 115 + 57 * j, CRestaurantEmloyeeEquipMgr::kPack, 8 * j + k);
      m_pCells[8 * j + k] = cell;
    }
  }
  std::list<DWORD> ids;
  WardrobeShown().ListEmployeeIds(ids);
  m_Ids.assign(ids.begin(), ids.end());
  m_Figure.SetDirection(4);
  // Without employees there are no turn buttons, and Update creates no wearing cells either.
  if (!m_Ids.empty()) {
    CreateButton(45, 190, &m_pTurnLeft, 88, 1, 1, nullptr);
    CreateButton(120, 190, &m_pTurnRight, 89, 1, 1, nullptr);
    for (CCtrlButtonS* turn : {m_pTurnLeft, m_pTurnRight}) {
      if (turn) turn->SetClickSound(8);
    }
    m_nSelected = 0;
    for (size_t i = 0; i < m_Ids.size(); i++) {
      // Returns to the employee the manager still remembers; if that id is not in the list, the
      // first employee stays selected.
      if (m_Ids[i] == g_RestaurantEquipMgr.GetCurEmployeeId()) m_nSelected = static_cast<int>(i);
    }
    SelectEmployee(m_nSelected);
  } else {
    g_RestaurantEquipMgr.SubmitCurEmployeeId(0);
  }
  // Comes last because it reads m_Ids and fills in the tabs and cells created above.
  Update();
}

// Looks the employee up at each call instead of keeping a pointer, so one who has left the
// restaurant gives null, as does having no selection. Callers have to check.
const CRestaurantEmployee* CRestaurantEmployeeEquipWnd::Selected() const {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_Ids.size())) return nullptr;
  return WardrobeShown().FindEmployee(m_Ids[static_cast<size_t>(m_nSelected)]);
}

void CRestaurantEmployeeEquipWnd::SelectEmployee(int index) {
  if (index < 0 || index >= static_cast<int>(m_Ids.size())) return;
  // Must be set before Selected(), which reads it.
  m_nSelected = index;
  const CRestaurantEmployee* e = Selected();
  if (!e) return;
  g_RestaurantEquipMgr.SubmitCurEmployeeId(e->GetId());
  if (m_pField) {
    m_pField->SetText(e->GetName().c_str());
    m_pField->m_dwTextColor = e->GetTalentArgb();
  }
  // The base values belong to one employee, so they are worked out anew for each selection.
  InitBasicCookPoint();
}

int CRestaurantEmployeeEquipWnd::CookBonus(int attribute) const {
  const CRestaurantEmployee* e = Selected();
  // The four cooking attributes, 0 to 3, also index the employee's cookware set, so attribute n
  // takes its bonus from piece n.
  if (!e || attribute < 0 || attribute > 3) return 0;
  tagGood* set = g_RestaurantEquipMgr.GetEmployeeChujuById(e->GetId());
  return set ? CRestaurantEmloyeeEquipMgr::GetChujuBonus(&set[attribute]) : 0;
}

// Splits off the part of each attribute that does not come from cookware. An attribute of 120 with
// a bonus of 30 gives a base of 90; if other cookware then brings 45, the window shows 135 without
// reading the attribute again. Until the employee's cookware set is available, all four bases are
// 0.
void CRestaurantEmployeeEquipWnd::InitBasicCookPoint() {
  const CRestaurantEmployee* e = Selected();
  const bool set = e && g_RestaurantEquipMgr.GetEmployeeChujuById(e->GetId());
  // A bonus above the attribute leaves a base of 0, never a wrapped number.
  for (int i = 0; i < 4; i++) {
    const int base = set ? e->GetAttribute(i) - CookBonus(i) : 0;
    m_Base[i] = static_cast<WORD>(base > 0 ? base : 0);
  }
}

void CRestaurantEmployeeEquipWnd::Update() {
  GUARD("CRestaurantEmployeeEquipWnd::Update");
  const int type = g_RestaurantEquipMgr.GetSelectedList();
  const int tab = g_RestaurantEquipMgr.GetSelectedCell();
  const int tabs = g_RestaurantEquipMgr.GetCellCount(type);
  if (m_pTypes) m_pTypes->SetState(type);
  if (!m_Ids.empty()) {
    for (int i = 0; i < kWearCells; i++) {
      // The cells are made anew because their pack depends on the type: cookware for the equipment
      // type, worn decorations for the others.
      if (m_pWear[i]) RemoveControl(&m_pWear[i]);
      auto* cell = new CCtrlGoodIcon;
      AddControl(cell, -1);
      const int pack = type == kEquipmentType ? CRestaurantEmloyeeEquipMgr::kCookwarePack
                                              : CRestaurantEmloyeeEquipMgr::kEquipPack;
      cell->Create(this, kWearX[i], kWearY[i], pack, i);
      m_pWear[i] = cell;
    }
  }
  // The number of tabs differs by type, so the group is rebuilt with the current tab preselected.
  if (m_pTabs) RemoveControl(&m_pTabs);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->m_bFitToButton = 1;
  m_pTabs->Create(this, 174, 76, 519, tabs, tab, 0, 1);
  for (int j = 0; j < tabs; j++) {
    const SRestaurantEquipCell* cell = g_RestaurantEquipMgr.GetCell(type, j);
    if (cell && !cell->strLabel.empty()) m_pTabs->SetRadioText(cell->strLabel.c_str(), j);
  }
  // A new page: the upgrade window's slot may be shown no more.
  if (m_pUpgrade) m_pUpgrade->DropTarget();
  const SRestaurantEquipCell* page = g_RestaurantEquipMgr.GetCell(type, tab);
  for (int i = 0; i < kCells; i++) {
    if (!m_pCells[i]) continue;
    // The slot comes from the page number stored in the tab's entry, not from the tab's position:
    // page 2, cell 5 is slot 2 * 48 + 5 = 101. Without an entry the cells keep their former slots.
    if (page) m_pCells[i]->m_nSlot = static_cast<int>(page->dwPage) * kCells + i;
    // Locks belong to slots of the former page, and the upgrade window has already let go of its
    // target, so the cells start unlocked.
    m_pCells[i]->m_bInert = 0;
  }
}

void CRestaurantEmployeeEquipWnd::LockSlot(int slot, bool locked) {
  for (CCtrlGoodIcon* cell : m_pCells) {
    // Compares the slot rather than the cell's position, since paging points the same cells at
    // other slots.
    if (cell && cell->m_nSlot == slot) cell->m_bInert = locked;
  }
}

void CRestaurantEmployeeEquipWnd::OnPopEmployee() {
  if (m_Ids.empty()) return;
  // The choice list is static and shared, so entries left by an earlier use must go first.
  CEditPoper::ClearChoice();
  for (DWORD id : m_Ids) {
    const CRestaurantEmployee* e = WardrobeShown().FindEmployee(id);
    // An id whose employee is not found still gets an entry. The chosen index comes back in
    // CN_CHOICE and is used directly on m_Ids, so skipping one would shift the rest.
    CEditPoper::PushChoice(e ? e->GetName().c_str() : "", e ? e->GetTalentArgb() : kWardrobeWhite);
  }
  CEditPoper::ChoiceAlign = CEditPoper::ALIGN_CENTER;
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pField));
}

void CRestaurantEmployeeEquipWnd::OperUpgrade(CCtrlGoodIcon* cell) {
  // An open upgrade window releases its target before it is removed; a null cell therefore just
  // closes it.
  if (m_pUpgrade) {
    m_pUpgrade->DropTarget();
    RemoveControl(&m_pUpgrade);
    m_pUpgrade = nullptr;
  }
  if (!cell) return;
  m_pUpgrade = new CRestaurantUpgradeWnd;
  AddControl(m_pUpgrade, 0);
  m_pUpgrade->Create(this, 0, 0, 0, 0, CS_NOBACK, kWardrobeWhite, nullptr);
  m_pUpgrade->SetFocus();
  // The target is set once the window has been created and has the focus.
  m_pUpgrade->SetTarget(cell);
}

void CRestaurantEmployeeEquipWnd::OnCloseButton() {
  auto* restaurant = RootWindow() ? dynamic_cast<CRestaurantWnd*>(RootWindow()->FindAutoWnd(AUTO_RESTAURANT)) : nullptr;
  // As sub-window 2 of the restaurant window, the close request goes to the employee management
  // code; otherwise it is the usual close note with this window's address.
  if (restaurant && restaurant->GetSubIndex() == 2) {
    CSelfHelper::PushFrameMsg(CRestaurantEmployeeManage::CODE_SUB, CRestaurantEmployeeManage::SUB_EQUIP, 0, RootFrame());
  } else {
    CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, kWardrobeCloseChild, reinterpret_cast<intptr_t>(this), RootFrame());
  }
}

bool CRestaurantEmployeeEquipWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantEmployeeEquipWnd::Msg");
  if (code == CN_CLICK) {
    if (WardrobeFrom(m_pTypes, data) && m_pTabs) {
      // A new type starts at tab 0, because the old tab number may not exist there.
      g_RestaurantEquipMgr.SubmitType(static_cast<int>(type), 0);
      Update();
      return true;
    }
    if (WardrobeFrom(m_pTabs, data) && m_pTypes) {
      g_RestaurantEquipMgr.SubmitType(g_RestaurantEquipMgr.GetSelectedList(), static_cast<int>(type));
      Update();
      return true;
    }
    if (WardrobeFrom(m_pTurnLeft, data)) return m_Figure.SetDirection((m_Figure.GetDirection() + 1) % 8), true;
    // Adding 7 modulo 8 steps back by one without going negative: direction 0 becomes 7.
    if (WardrobeFrom(m_pTurnRight, data)) return m_Figure.SetDirection((m_Figure.GetDirection() + 7) % 8), true;
    if (WardrobeFrom(m_pDrop, data)) return OnPopEmployee(), true;
  }
  if (code == CN_CHOICE && WardrobeFrom(m_pField, data)) {
    SelectEmployee(static_cast<int>(type));
    return true;
  }
  if (code == WND_CHOICE_FILL && WardrobeFrom(m_pField, data)) return OnPopEmployee(), true;
  if (code == AUTO_RESTAURANT && type == kUpgradeNote) {
    OperUpgrade(reinterpret_cast<CCtrlGoodIcon*>(data));
    return true;
  }
  return CRestaurantContainer::Msg(code, type, data);
}

bool CRestaurantEmployeeEquipWnd::OnMouseMove(int x, int y) {
  // Cleared on each move, so the tip disappears once the cursor leaves the 30 by 25 pixel area
  // tested below.
  g_HoverTipBox.Reset();
  const CRestaurantEmployee* e = Selected();
  if (e && x >= 120 && x < 150 && y >= 73 && y < 98) {
    g_HoverTipBox.AddLine(1, e->GetClass() ? "可以穿戴幻灵师的装饰" : "可以穿戴猎奇士的装饰", 1);
  }
  // The constructor sets m_bFixed, so the base handler returns without dragging the window.
  return CRestaurantContainer::OnMouseMove(x, y);
}

void CRestaurantEmployeeEquipWnd::OnDraw() {
  GUARD("CRestaurantEmployeeEquipWnd::OnDraw");
  if (!g_pGraphic) return;
  DrawPlainPanel();
  DrawEmployeePortrait();
  DrawEmployeeInfo();
}

void CRestaurantEmployeeEquipWnd::DrawEmployeePortrait() {
  const CRestaurantEmployee* e = Selected();
  if (!e) return;
  DrawTexById(28, 73, e->GetClass() ? 8083 : 8082, 3, kWardrobeWhite);
  // The figure is given its looks on each draw, so a change in the employee shows at once.
  m_Figure.SetLooks(e->GetLooks());
  m_Figure.SetSex(e->GetSex());
  m_Figure.SetLook(e->GetClass());
  m_Figure.Draw(m_nScreenX - 40, m_nScreenY + 35);
  if (g_RestaurantEquipMgr.GetSelectedList() == kEquipmentType) return;
  // Covers are laid from the first cell on: a talent of 15 covers cells 0 and 1.
  for (int i = 0; i < CoveredCells(e->GetTalent()); i++) DrawTexById(kWearX[i], kWearY[i], kCoverTex, 3, kWardrobeWhite);
}

void CRestaurantEmployeeEquipWnd::DrawEmployeeInfo() {
  TextOut(290, 15, "员工衣橱", kWardrobeWhite, 0, 0, 0, 1);
  TextOut(250, 456, "装饰性道具需从人物包裹中导入（亦可从员工衣橱中导出）", kWardrobeNote, 0, 0, 0, 1);
  // Without employees only the title and the note above are written.
  if (m_Ids.empty()) return;
  if (g_RestaurantEquipMgr.GetSelectedList() == kEquipmentType) {
    TextOut(60, 353, "员工装备", kWardrobeCaption, 0, 0, 0, 1);
    // The frames behind the four cells; the right ones lie a pixel further left than their cells.
    const struct {
      int x, y, picture;
    } backs[] = {{33, 374, 8062}, {94, 374, 8063}, {33, 427, 8064}, {94, 427, 8065}};
    for (const auto& b : backs) DrawTexById(b.x, b.y, b.picture, 3, kWardrobeWhite);
  } else {
    TextOut(60, 353, "装饰服饰", kWardrobeCaption, 0, 0, 0, 1);
  }
  const CRestaurantEmployee* e = Selected();
  // The numbers wait for the employee's cookware set, since without it the stored bases are 0.
  if (!e || !g_RestaurantEquipMgr.GetEmployeeChujuById(e->GetId())) return;
  TextOut(40, 217, e->GetRoleName(), kWardrobeWhite, 0, 0, 0, 1);
  char text[48];
  std::snprintf(text, sizeof text, "等级：%d", e->GetLevel());
  TextOut(95, 217, text, e->GetTalentArgb(), 0, 0, 0, 1);
  TextOut(75, 246, "属性", kWardrobeCaption, 0, 0, 0, 1);
  const char* const labels[] = {"选料：%d(%d+%d)", "刀工：%d(%d+%d)", "调味：%d(%d+%d)", "火候：%d(%d+%d)"};
  for (int i = 0; i < 4; i++) {
    const int bonus = CookBonus(i);
    // Each label takes total, base and bonus in that order: a base of 90 and a bonus of 30 print
    // as 120(90+30).
    std::snprintf(text, sizeof text, labels[i], m_Base[i] + bonus, m_Base[i], bonus);
    TextOut(45, 265 + 18 * i, text, kWardrobeWhite, 0, 0, 0, 1);
  }
  std::snprintf(text, sizeof text, "知名度：%d", e->GetFame());
  TextOut(45, 337, text, kWardrobeWhite, 0, 0, 0, 1);
}
