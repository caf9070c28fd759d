/*
 * Runs a window in which a piece of cookware is picked from paged lists and strengthened, once or
 * repeatedly until a wanted level is reached. Starting a mode checks the funds or the stone, swaps
 * the mode's button for a stop button and sets a countdown. OnDraw steps the countdown frame by
 * frame, and its end sends the request. In the repeating mode the answer comes through Msg to
 * OnAnswer, which sets the countdown again or ends the mode. Mode, countdown, stop button and
 * exclusive input group must change together, so modes are entered and left through the Start and
 * End methods.
 */
#include "restaurant/RestaurantTieJiangPuWnd.h"

#include <cstdio>
#include <list>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlWindow.h"
#include "gui/ExclusiveInput.h"
#include "gui/HoverTipBox.h"
#include "engine/game/RootWindow.h"
#include "restaurant/RestaurantBag.h"
#include "restaurant/RestaurantEnhanceSetWnd.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "restaurant/RestaurantIllusmationWnd.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kSmithyWidth = 660, kSmithyHeight = 345;  // without its picture
constexpr int kCellX = 349, kCellY = 70, kCellDx = 60, kCellDy = 57, kCellSize = 50, kColumns = 5;
constexpr int kTargetX = 70, kTargetY = 108, kStoneX = 217, kStoneY = 109, kFrameSize = 54;
constexpr int kStopStyle = 992, kStrengthenStyle = 990, kAutoStyle = 991;
constexpr int kStrengthenX = 43, kAutoX = 197, kModeButtonY = 296;
// List 0 holds the cookware of type 5, list 1 that of type 6 and so on; RefillLists adds this
// offset.
constexpr int kCookwareFirstPage = 5, kIconPack = 5, kSuccessEffect = 3860;
constexpr intptr_t kBuyCloseChild = 101, kBuyPage = 109, kBuyShowPage = 139, kListsReady = 133;
constexpr intptr_t kTarget = 134, kSuccess = 135, kFailure = 136;
constexpr int kExclusiveGroup = 1;
constexpr DWORD kSmithyWhite = 0xFFFFFFFF, kSmithyYellow = 0xFFFFFF00, kSmithyGreen = 0xFF00FF00,
                kSmithyRed = 0xFFFF0000;

bool SmithyFrom(const CControl* control, intptr_t data) {
  return control && data == reinterpret_cast<intptr_t>(control);
}

// Cells run left to right in rows of five: cell 7 is column 2 of row 1, at x 349 + 120 = 469 and y
// 70 + 57 = 127.
int CellX(int cell) { return kCellX + kCellDx * (cell % kColumns); }
int CellY(int cell) { return kCellY + kCellDy * (cell / kColumns); }

// The right and bottom edges are excluded. Cells are 50 pixels wide on steps of 60 and 57, so the
// pointer in a gap between them hits no cell.
bool InSquare(int x, int y, int left, int top) {
  return x >= left && x < left + kCellSize && y >= top && y < top + kCellSize;
}

}  // namespace

CRestaurantTieJiangPuWnd::CRestaurantTieJiangPuWnd() {
  m_DefaultStone.SetName("神秘石");
  m_DefaultStone.SetSerial(0xFFFFFFFF);
  m_DefaultStone.SetStdMode(RESTAURANT_ITEM_CLASS);
  m_DefaultStone.SetShape(CARD_STONE);
  m_DefaultStone.SetLooks(2280);
  m_DefaultStone.SetMoneyType(2);
}

CRestaurantTieJiangPuWnd::~CRestaurantTieJiangPuWnd() {
  // A mode that runs holds the exclusive input group with a button of this
  // window: the group ends with it.
  if (m_byMode != MODE_IDLE) g_ExclusiveInput.Reset(0);
}

int CRestaurantTieJiangPuWnd::StrengthenCost(const tagGood& item) { return item.GetWord(GOOD_OFS_PRICE); }

// The chance for the next level, less one point for every full ten need levels above the first. A
// base of 60 with need level 25 gives 60 - 24 / 10 = 58, and need levels 1 to 10 cost nothing.
// With no entry for the next level the result is -1, and DrawBody then leaves the line out.
int CRestaurantTieJiangPuWnd::SuccessChance(const tagGood& item) {
  const int level = CRestaurantEmloyeeEquipMgr::GetChujuLevel(&item);
  const CStrenthenLvlInfo* next = g_XmlRestaurantMgr.GetStrengthenLvlInfo(level + 1);
  if (!next) return -1;
  return next->m_nSucProb - (item.GetByte(GOOD_OFS_NEED_LEVEL) - 1) / 10;
}

tagGood* CRestaurantTieJiangPuWnd::FindStone() { return FindRestaurantCard(CARD_STONE); }

// ---- building -----------------------------------------------------------------------

void CRestaurantTieJiangPuWnd::OnCreate() {
  GUARD("CRestaurantTieJiangPuWnd::OnCreate");
  SetPageTex(8519, CRestaurantContainer::m_nPage);
  // The size has to be settled before the window is centred and the close button is placed from
  // its width.
  if (!m_pBackTex) ReSize(kSmithyWidth, kSmithyHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 34, 4, 1);
  m_pKinds = new CCtrlRadioGroup;
  AddControl(m_pKinds, -1);
  m_pKinds->Create(this, 350, 41, 983, kKinds, 0, 76, 0);  // a look each: the kind names itself
  m_pTitle = new CCtrlRadioGroup;
  AddControl(m_pTitle, -1);
  m_pTitle->Create(this, 22, 41, 987, 1, 0, 0, 1);
  CreateButton(254, 41, &m_pHelp, 993, 1, 1, nullptr);
  CreateButton(184, 41, &m_pBuy, 997, 1, 1, nullptr);
  CreateButton(kStrengthenX, kModeButtonY, &m_pStrengthen, kStrengthenStyle, 1, 1, nullptr);
  CreateButton(kAutoX, kModeButtonY, &m_pAuto, kAutoStyle, 1, 1, nullptr);
  CreateButton(398, 308, &m_pPrev, 927, 1, 1, nullptr);
  CreateButton(540, 308, &m_pNext, 928, 1, 1, nullptr);
  m_pStone = new CCtrlButtonS;
  m_pStone->m_bCheckBox = 1;
  AddControl(m_pStone, -1);
  m_pStone->Create(this, 197, 174, 506, 2);
  m_pStone->SetAppText("使用神秘石");
  // The stone is chosen from the start, so an attempt uses a stone unless the player unticks the
  // box.
  m_pStone->SetState(1);
  UpdatePageButtons();
  // The lists are still empty at this point; they are filled when the kListsReady message reaches
  // RefillLists.
  SendRestaurantRequest(kEquipRequest, 0, 0, 0, nullptr, 0);
}

// ---- lists and pages ----------------------------------------------------------------

int CRestaurantTieJiangPuWnd::KindIndex() const {
  const int kind = m_pKinds ? m_pKinds->m_nSelected : 0;
  return kind >= 0 && kind < kKinds ? kind : 0;
}

int CRestaurantTieJiangPuWnd::ListSize() const { return static_cast<int>(m_Lists[KindIndex()].size()); }

int CRestaurantTieJiangPuWnd::Pages() const {
  const int size = ListSize();
  // Rounds up, with at least one page: an empty list gives 0 + 1, exactly kCells pieces give 1 +
  // 0, and one piece more gives 1 + 1.
  return size / kCells + (size != 0 && size % kCells == 0 ? 0 : 1);
}

// Pages count from 1, so cell 2 of page 2 is entry kCells + 2. The pointer leads into the list and
// is lost when RefillLists assigns new pieces, so it must not be kept.
const tagGood* CRestaurantTieJiangPuWnd::CellItem(int cell) const {
  if (cell < 0 || cell >= kCells) return nullptr;
  const std::vector<tagGood>& list = m_Lists[KindIndex()];
  const size_t index = static_cast<size_t>(cell) + static_cast<size_t>(m_nListPage - 1) * kCells;
  return index < list.size() ? &list[index] : nullptr;
}

void CRestaurantTieJiangPuWnd::SelectCell(int cell) {
  // Picking another cell ticks the stone box again; picking the same one leaves the player's
  // choice alone.
  if (cell != m_nSelected && m_pStone) m_pStone->SetState(1);
  m_nSelected = cell;
}

void CRestaurantTieJiangPuWnd::RefillLists() {
  for (int k = 0; k < kKinds; k++) {
    std::list<tagGood> pieces;
    g_RestaurantEquipMgr.GetChujuByType(k + kCookwareFirstPage, pieces);
    // The window works on its own copies, so a changed level shows only after the next refill.
    m_Lists[k].assign(pieces.begin(), pieces.end());
  }
  UpdatePageButtons();
}

void CRestaurantTieJiangPuWnd::UpdatePageButtons() {
  if (m_pPrev) m_pPrev->SetEnable(m_nListPage > 1);
  if (m_pNext) m_pNext->SetEnable(m_nListPage * kCells < ListSize());
  // The selection is a cell number and not a piece: after a page turn or a refill the same cell
  // can hold another piece. If it holds none, the selection goes to the first cell.
  if (m_nSelected != -1 && !CellItem(m_nSelected)) SelectCell(0);
}

// ---- strengthening ------------------------------------------------------------------

bool CRestaurantTieJiangPuWnd::CheckResource() {
  const tagGood* item = SelectedItem();
  if (!item) return false;
  // Without the tick the attempt is paid from the funds, with it only a stone is needed. A cost
  // equal to the funds passes. The comparison is made in 64 bits, so that a large sum of money
  // cannot turn negative.
  if (m_pStone && m_pStone->GetState() == 0) {
    if (StrengthenCost(*item) > static_cast<int64_t>(g_RestaurantMgr.GetRestaurant(true).GetMoney())) {
      CRestaurantMgr::ShowTip("资金不够了!");
      return false;
    }
    return true;
  }
  if (!FindStone()) {
    CRestaurantMgr::ShowTip("神秘石不够了!");
    return false;
  }
  return true;
}

// Nothing is sent yet: the countdown leaves the player time to press stop, which EndSingle handles
// by setting it to 0. The stop button takes the exact place of the one it replaces and is the one
// control added to the exclusive input group.
void CRestaurantTieJiangPuWnd::StartSingle() {
  if (m_pStrengthen) RemoveControl(&m_pStrengthen);
  m_pStrengthen = nullptr;
  CreateButton(kStrengthenX, kModeButtonY, &m_pStop, kStopStyle, 1, 1, nullptr);
  g_ExclusiveInput.Reset(kExclusiveGroup);
  g_ExclusiveInput.Add(m_pStop);
  m_nSingleCountdown = kCountdown;
  m_byMode = MODE_SINGLE;
}

// Serves both the stop button and the end of the countdown. Releasing the input group belongs
// here, as it would otherwise stay held by a button that has been removed.
void CRestaurantTieJiangPuWnd::EndSingle() {
  if (m_pStop) RemoveControl(&m_pStop);
  m_pStop = nullptr;
  if (!m_pStrengthen) CreateButton(kStrengthenX, kModeButtonY, &m_pStrengthen, kStrengthenStyle, 1, 1, nullptr);
  g_ExclusiveInput.Reset(0);
  m_nSingleCountdown = 0;
  m_byMode = MODE_IDLE;
}

void CRestaurantTieJiangPuWnd::StartAuto() {
  if (m_pAuto) RemoveControl(&m_pAuto);
  m_pAuto = nullptr;
  CreateButton(kAutoX, kModeButtonY, &m_pStopAuto, kStopStyle, 1, 1, nullptr);
  g_ExclusiveInput.Reset(kExclusiveGroup);
  g_ExclusiveInput.Add(m_pStopAuto);
  m_byMode = MODE_AUTO;
}

// Stops further attempts only. A request already sent is not called back; its answer then finds
// the mode idle and does no more than play the effect and refresh the mouse.
void CRestaurantTieJiangPuWnd::EndAuto() {
  if (m_pStopAuto) RemoveControl(&m_pStopAuto);
  m_pStopAuto = nullptr;
  if (!m_pAuto) CreateButton(kAutoX, kModeButtonY, &m_pAuto, kAutoStyle, 1, 1, nullptr);
  g_ExclusiveInput.Reset(0);
  m_nAutoCountdown = 0;
  m_byMode = MODE_IDLE;
}

void CRestaurantTieJiangPuWnd::OnTargetLevel(int level) {
  // Kept before any check, because OnAnswer measures each later answer against it.
  m_nTargetLevel = level;
  const tagGood* item = SelectedItem();
  if (!item) return;
  if (CRestaurantEmloyeeEquipMgr::GetChujuLevel(item) >= level) {
    CRestaurantMgr::ShowTip("已经达到要求,不需要强化");
    return;
  }
  if (!CheckResource()) return;
  // A new target during a running series only restarts the countdown, so no second stop button is
  // made.
  if (m_byMode != MODE_AUTO) StartAuto();
  m_nAutoCountdown = kCountdown;
}

void CRestaurantTieJiangPuWnd::OnAnswer(intptr_t type, int level) {
  if (type == kSuccess) m_Effect.Push(kSuccessEffect);
  if (m_byMode == MODE_AUTO) {
    // Goes by the level in the answer, not by the list, which may not be refilled yet. With a
    // target of 7 an answer of 5 starts another countdown, after a failure as after a success, and
    // 7 ends the series. Funds or stones are checked again before each round, as the last one may
    // have used them up.
    if (level < m_nTargetLevel) {
      if (CheckResource()) m_nAutoCountdown = kCountdown;
      else EndAuto();
    } else {
      CRestaurantMgr::ShowTip("恭喜，该厨具已强化至您期望的等级!");
      EndAuto();
    }
  }
  // The mouse has not moved, so an open tip has to be rebuilt on purpose.
  CHoverTipBox::RefreshMouse();
}

void CRestaurantTieJiangPuWnd::SendStrengthen() {
  const tagGood* item = SelectedItem();
  if (!item) return;
  BYTE body[8];
  const DWORD serial = item->GetSerial();
  // Looked up at the moment of sending, since the stone can have changed during the countdown.
  // Without the tick, or without a stone, the second serial is 0.
  const tagGood* stone = m_pStone && m_pStone->GetState() == 1 ? FindStone() : nullptr;
  const DWORD stoneSerial = stone ? stone->GetSerial() : 0;
  for (int i = 0; i < 4; i++) {
    // Lowest byte first whatever the machine's byte order: serial 0x11223344 goes out as 44 33 22
    // 11, followed by the four bytes of the stone.
    body[i] = static_cast<BYTE>(serial >> (8 * i));
    body[4 + i] = static_cast<BYTE>(stoneSerial >> (8 * i));
  }
  SendRestaurantRequest(kStrengthenRequest, 0, 0, 0, body, sizeof body);
}

// The bar starts empty, since the first frame draws (kCountdown - kCountdown) / kCountdown = 0,
// and the request goes out in the frame where the count reaches 0. The single mode ends right
// there; the repeating one keeps its mode and its stop button and waits at 0 for OnAnswer to set
// the countdown again.
void CRestaurantTieJiangPuWnd::StepCountdowns() {
  for (int* countdown : {&m_nSingleCountdown, &m_nAutoCountdown}) {
    if (*countdown <= 0) continue;
    DrawProgressBar(16, 327, 300, 11, static_cast<float>(kCountdown - *countdown) / kCountdown);
    if (--*countdown > 0) continue;
    SendStrengthen();
    if (countdown == &m_nSingleCountdown) EndSingle();
  }
}

// ---- children -----------------------------------------------------------------------

void CRestaurantTieJiangPuWnd::ToggleChild(bool help) {
  CRestaurantContainer* open = help ? static_cast<CRestaurantContainer*>(m_pHelpWnd) : m_pTargetWnd;
  if (open) {
    CloseChild(open);
    return;
  }
  CRestaurantContainer* child = help ? static_cast<CRestaurantContainer*>(new CRestaurantIllusmationWnd)
                                     : new CRestaurantEnhanceSetWnd;
  AddControl(child, 0);
  child->Create(this, 0, 0, 0, 0, CS_NOBACK, kSmithyWhite, nullptr);
  child->SetShow(1);
  if (help) m_pHelpWnd = static_cast<CRestaurantIllusmationWnd*>(child);
  else m_pTargetWnd = static_cast<CRestaurantEnhanceSetWnd*>(child);
}

void CRestaurantTieJiangPuWnd::CloseChild(CControl* child) {
  // An unknown pointer is only compared and then ignored. The member is cleared before the
  // removal, so that the next toggle opens a new window and does not use the old pointer.
  if (!child || (child != m_pHelpWnd && child != m_pTargetWnd)) return;
  if (child == m_pHelpWnd) m_pHelpWnd = nullptr;
  if (child == m_pTargetWnd) m_pTargetWnd = nullptr;
  RemoveControl(&child);
}

// ---- messages -----------------------------------------------------------------------

bool CRestaurantTieJiangPuWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantTieJiangPuWnd::Msg");
  if (code == CN_CLICK) {
    if (SmithyFrom(m_pKinds, data)) {
      // Another kind means another list: page and hover start over, and the next OnDraw selects
      // the first cell if it holds a piece.
      m_nSelected = -1;
      m_nListPage = 1;
      m_nHover = -1;
      UpdatePageButtons();
      return true;
    }
    if (SmithyFrom(m_pPrev, data)) {
      if (m_nListPage > 1) m_nListPage--;
      UpdatePageButtons();
      return true;
    }
    if (SmithyFrom(m_pNext, data)) {
      // Has no upper test of its own; UpdatePageButtons disables the button on the last page.
      m_nListPage++;
      UpdatePageButtons();
      return true;
    }
    if (SmithyFrom(m_pStrengthen, data)) {
      if (CheckResource()) StartSingle();
      return true;
    }
    if (SmithyFrom(m_pStop, data)) return EndSingle(), true;
    // The repeating mode does not start here: this opens the window for the target, and the series
    // begins when the kTarget message brings the level.
    if (SmithyFrom(m_pAuto, data)) return ToggleChild(false), true;
    if (SmithyFrom(m_pStopAuto, data)) return EndAuto(), true;
    if (SmithyFrom(m_pHelp, data)) return ToggleChild(true), true;
    if (SmithyFrom(m_pBuy, data)) {
      // On the next frame, in this order: the purchase window replaces this
      // one, which must not go while its own handler runs, then shows its
      // stones' page.
      CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, kBuyPage, 0, RootFrame());
      CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, kBuyShowPage, 2, RootFrame());
      return true;
    }
    if (SmithyFrom(m_pStone, data) || SmithyFrom(m_pTitle, data)) return true;
  }
  if (code == AUTO_RESTAURANT) {
    switch (type) {
      case kBuyCloseChild: {
        // The address is compared with the two children before anything is done with it; a close
        // message for some other window goes on to the base class.
        CControl* child = reinterpret_cast<CControl*>(data);
        if (child != m_pHelpWnd && child != m_pTargetWnd) break;
        CloseChild(child);
        return true;
      }
      case kListsReady: RefillLists(); return true;
      case kTarget: OnTargetLevel(static_cast<int>(data)); return true;
      case kSuccess:
      case kFailure: OnAnswer(type, static_cast<int>(data)); return true;
      default: break;
    }
  }
  return CRestaurantContainer::Msg(code, type, data);
}

// ---- mouse --------------------------------------------------------------------------

void CRestaurantTieJiangPuWnd::BuildHoverTip(int x, int y) {
  // Cleared first, so that each early return below leaves no cell hovered. OnLeftButtonUp selects
  // by this value, and a stale one would pick a cell the pointer has left.
  m_nHover = -1;
  g_HoverTipBox.Reset();
  if (const tagGood* item = SelectedItem(); item && InSquare(x, y, kTargetX, kTargetY)) {
    const int level = CRestaurantEmloyeeEquipMgr::GetChujuLevel(item);
    g_RestaurantEquipMgr.PopChuJuTips(item, level);
    // Below the top level the tip also shows the piece as it would be one level higher; at the top
    // there is no next level to show.
    if (level < kTopLevel) {
      g_HoverTipBox.AddLine(1, " ");
      g_HoverTipBox.AddLine(4, "下一级");
      g_HoverTipBox.AddLine(1, " ");
      g_RestaurantEquipMgr.PopChuJuTips(item, level + 1);
    }
    return;
  }
  if (InSquare(x, y, kStoneX, kStoneY) && FindStone()) return;  // the stone's item tip, drawn with the frame
  for (int cell = 0; cell < kCells; cell++) {
    const tagGood* item = CellItem(cell);
    if (!item || !InSquare(x, y, CellX(cell), CellY(cell))) continue;
    m_nHover = cell;
    g_RestaurantEquipMgr.PopChuJuTips(item, -1);
    return;
  }
}

bool CRestaurantTieJiangPuWnd::OnMouseMove(int x, int y) {
  BuildHoverTip(x, y);
  return CRestaurantContainer::OnMouseMove(x, y);
}

bool CRestaurantTieJiangPuWnd::OnLeftButtonUp(int x, int y) {
  // The click goes by the hover found at the last mouse move, so a click beside the cells keeps
  // the selection.
  if (m_nHover != -1) SelectCell(m_nHover);
  return CRestaurantContainer::OnLeftButtonUp(x, y);
}

bool CRestaurantTieJiangPuWnd::OnMouseOut(int x, int y, CControl* newHover) {
  m_nHover = -1;
  return CRestaurantContainer::OnMouseOut(x, y, newHover);
}

// ---- drawing ------------------------------------------------------------------------

void CRestaurantTieJiangPuWnd::DrawPiece(int x, int y, const tagGood& item) {
  g_pGraphic->FillRect(CRestaurantEmloyeeEquipMgr::GetChujuBackColor(&item), m_nScreenX + x + 3, m_nScreenY + y + 3,
                       m_nScreenX + x + 46, m_nScreenY + y + 46);
  DrawTexById(x + 5, y + 5, item.GetLooks(), kIconPack, kSmithyWhite);
  const int level = CRestaurantEmloyeeEquipMgr::GetChujuLevel(&item);
  // A piece at level 0 carries no plus sign.
  if (level > 0) {
    char text[16];
    std::snprintf(text, sizeof text, "+%d", level);
    TextOut(x + 30, y + 35, text, kSmithyGreen, 0, 0, 0, 1);
  }
}

void CRestaurantTieJiangPuWnd::OnDraw() {
  GUARD("CRestaurantTieJiangPuWnd::OnDraw");
  // Set directly and not through SelectCell, so a first selection made here does not touch the
  // stone box.
  if (m_nSelected == -1 && CellItem(0)) m_nSelected = 0;
  if (g_pGraphic) DrawBody();
  // The countdowns count drawn frames, with or without a picture.
  StepCountdowns();
  const BYTE selected = SelectedItem() ? 1 : 0;
  // Done in each frame and after the countdowns, because EndSingle may just have made a new button
  // that still needs its state.
  if (m_pStrengthen) m_pStrengthen->SetEnable(selected);
  if (m_pAuto) m_pAuto->SetEnable(selected);
  // Drawn last, so the success effect lies over the piece it belongs to.
  if (g_pGraphic) m_Effect.Draw(m_nScreenX + kTargetX - 100, m_nScreenY + kTargetY - 70);
}

void CRestaurantTieJiangPuWnd::DrawBody() {
  DrawPlainPanel();
  TextOut(147, 14, "铁匠铺", kSmithyWhite, 0, 0, 0, 1);
  TextOut(455, 14, "我的厨具", kSmithyWhite, 0, 0, 0, 1);
  TextOut(47, 88, "放入需强化的厨具", kSmithyWhite, 0, 0, 0, 1);
  TextOut(222, 88, "神秘石", kSmithyWhite, 0, 0, 0, 1);
  TextOut(59, 212, "成功概率", kSmithyYellow, 0, 0, 0, 1);
  TextOut(59, 237, "强化费用", kSmithyYellow, 0, 0, 0, 1);
  TextOut(59, 262, "当前资金", kSmithyYellow, 0, 0, 0, 1);
  const auto frame = [this](int cell, DWORD colour) {
    // Either index can be -1, which draws no frame.
    if (cell < 0 || cell >= kCells) return;
    // 54 pixels square, two around the cell on each side (the corners are inclusive).
    const int x = m_nScreenX + CellX(cell) - 2, y = m_nScreenY + CellY(cell) - 2;
    g_pGraphic->DrawRect(colour, x, y, x + kFrameSize - 1, y + kFrameSize - 1, 1);
  };
  frame(m_nSelected, kSmithyRed);
  frame(m_nHover, kSmithyYellow);
  for (int cell = 0; cell < kCells; cell++) {
    const tagGood* item = CellItem(cell);
    // The list has no holes, so the first empty cell ends the page.
    if (!item) break;
    DrawPiece(CellX(cell), CellY(cell), *item);
  }
  char text[64];
  if (const tagGood* item = SelectedItem()) {
    DrawPiece(kTargetX, kTargetY, *item);
    char name[GOOD_NAME_SIZE] = {};
    item->GetName(name, sizeof name);
    std::snprintf(text, sizeof text, "+%d", CRestaurantEmloyeeEquipMgr::GetChujuLevel(item));
    TextOutPair(39, 176, 111, name, 1, CRestaurantEmloyeeEquipMgr::GetQualityArgb(item), text, kSmithyGreen, 0, 0, 0,
                1);
    const int chance = SuccessChance(*item);
    if (chance != -1) {
      std::snprintf(text, sizeof text, "%d%%", chance);
      TextOutAlign(119, 212, 158, text, 1, kSmithyGreen, 0, 0, 0, 1);
    }
    if (m_pStone && m_pStone->GetState() == 1) {
      TextOutAlign(119, 238, 158, "使用神秘石不需要消耗资金", 1, kSmithyGreen, 0, 0, 0, 1);
    } else {
      std::snprintf(text, sizeof text, "%d", StrengthenCost(*item));
      TextOutAlign(119, 238, 158, text, 1, kSmithyGreen, 0, 0, 0, 1);
    }
  }
  tagGood* stone = FindStone();
  const tagGood* shownStone = stone ? stone : &m_DefaultStone;
  DrawTexById(222, 114, shownStone->GetLooks(), kIconPack, kSmithyWhite);
  std::snprintf(text, sizeof text, "%d", stone && !stone->IsPet() ? stone->GetAmount() : 0);
  TextOut(kStoneX, kStoneY, text, kSmithyYellow, 0, 0, 0, 1);
  // The pointer is in screen coordinates and the square in those of the window, hence the
  // subtraction. The tip is requested again in each frame while the pointer stays there.
  if (m_pRoot && InSquare(m_pRoot->m_nPointerX - m_nScreenX, m_pRoot->m_nPointerY - m_nScreenY, kStoneX, kStoneY)) {
    m_pRoot->SetCursorType(-3, const_cast<tagGood*>(shownStone));
  }
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(g_RestaurantMgr.GetRestaurant(true).GetMoney()));
  TextOutAlign(119, 264, 158, text, 1, kSmithyGreen, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d/%d", m_nListPage, Pages());
  TextOutAlign(455, 311, 86, text, 1, kSmithyWhite, 0, 0, 0, 1);
}
