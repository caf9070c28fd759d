/*
 * Draws the tables of the restaurant on show and turns mouse input on them into requests: opening
 * a table, sitting down to eat, sending a guest away. Table state is fetched through Record at
 * each use, so drawing, tips and clicks follow whichever restaurant is shown. Draw resets and
 * redraws the guest figures, mouse moves test those figures and set the hover flags, and the click
 * handlers rely on both. A click on the table brings up a button, and Msg repeats the checks when
 * that button is clicked, since the record can have changed in between.
 */
#include "restaurant/RestaurantTableCtrl.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "gui/HoverTipBox.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantTableCtrl, CControlContainer, "CRestaurantTableCtrl", 1);
REGISTER_TAG_CLASS(CRestaurantSTableCtrl, CRestaurantTableCtrl, "CRestaurantSTableCtrl", 1);
REGISTER_TAG_CLASS(CRestaurantDTableCtrl, CRestaurantTableCtrl, "CRestaurantDTableCtrl", 1);

namespace {


constexpr intptr_t kChooseChef = 104;
constexpr WORD REQ_OPEN_TABLE = 7, REQ_GUEST = 11, GUEST_LEAVE = 3;
constexpr int kEmptyPlate = 8061, kDishPack = 91;
constexpr int kDoubleRecordB = 9;
constexpr DWORD kHoverColour = 0x90505050;
// The guest record: looks block at 0, name at 13, the chef's owner at 29,
// talent at 46, sex at 48, second looks value at 49.
constexpr int kGuestNameAt = 13, kGuestOwnerAt = 29, kGuestTalentAt = 46, kGuestSexAt = 48, kGuestLookAt = 49;
// A name field of 16 bytes from 13 ends at byte 28, right before the owner's name at 29.
constexpr int kGuestNameBytes = 16, kGuestFigureY = -44;
constexpr int kSingleGuestX = -62, kSeatAGuestX = -65, kSeatBGuestX = 0;
constexpr int kGuideTableStep = 23;

// A picture number of 0 or less means no picture and gives null, as does a missing texture
// manager, so each use tests the result before drawing.
CTexture* PackTex(int pack, int picture) {
  return g_pTexManage && picture > 0 ? g_pTexManage->GetTex(0, pack, picture, 0x80000000, 2) : nullptr;
}

// Places are indexed by the number of dishes less one, then by the dish. Rows for one or two
// dishes leave their last entries at zero; DrawDishes does not reach those.
constexpr int kSingleDishes[3][3][2] = {{{39, 60}}, {{13, 60}, {65, 60}}, {{39, 50}, {13, 70}, {65, 70}}};
constexpr int kSeatADishes[3][3][2] = {{{35, 60}}, {{35, 45}, {35, 75}}, {{45, 45}, {45, 75}, {0, 60}}};
constexpr int kSeatBDishes[3][3][2] = {{{100, 60}}, {{100, 45}, {100, 75}}, {{85, 45}, {85, 75}, {130, 60}}};

}  // namespace

// The index has to be stored before anything calls Record without an argument. Width is virtual,
// so the double table gets its 175 pixels here; the height is 164 for both kinds.
bool CRestaurantTableCtrl::Create(CControl* parent, int x, int y, int index) {
  m_byIndex = static_cast<BYTE>(index);
  return CControl::Create(parent, x, y, Width(), CRestaurantSTableCtrl::kHeight, CS_NOBACK, 0xFFFFFFFF, nullptr);
}

// A negative index, the default, stands for the control's own table. The result can be null, and
// it belongs to the restaurant shown now, so it should be fetched again rather than kept.
CRestaurantTable* CRestaurantTableCtrl::Record(int index) {
  return g_RestaurantMgr.GetCurRestaurant().GetTable(index < 0 ? m_byIndex : index);
}

bool CRestaurantTableCtrl::IsTableOpen() {
  CRestaurantTable* r = Record();
  return r && r->IsOpen();
}

bool CRestaurantTableCtrl::CanOpenTable() {
  CRestaurantTable* r = Record();
  return r && r->CanOpen();
}

bool CRestaurantSTableCtrl::HasFreeSeat() {
  CRestaurantTable* r = Record();
  return r && !r->IsOccupied();
}

// Stricter than HasFreeSeat: a seat can be unoccupied and still have minutes to run before a
// player may use it. Msg and the table tip treat these two states differently.
bool CRestaurantSTableCtrl::IsSeatReady() {
  CRestaurantTable* r = Record();
  return r && r->IsFree();
}

int CRestaurantSTableCtrl::GetSeatWaitMinutes() {
  CRestaurantTable* r = Record();
  return r ? static_cast<int>(r->GetBusyMinutesLeft()) : 0;
}

// One unoccupied seat is enough, but both records must exist.
bool CRestaurantDTableCtrl::HasFreeSeat() {
  CRestaurantTable *a = Record(8), *b = Record(kDoubleRecordB);
  return a && b && !(a->IsOccupied() && b->IsOccupied());
}

bool CRestaurantDTableCtrl::IsSeatReady() {
  CRestaurantTable *a = Record(8), *b = Record(kDoubleRecordB);
  return (a && a->IsFree()) || (b && b->IsFree());
}

// Takes the shorter wait of the seats that are neither occupied nor free. With 12 minutes left on
// record 8 and 5 on record 9 the answer is 5; if record 9 is occupied it is 12. When no seat is
// waiting the answer is -1, not 0.
int CRestaurantDTableCtrl::GetSeatWaitMinutes() {
  DWORD least = 0;
  bool any = false;
  for (int i : {8, kDoubleRecordB}) {
    CRestaurantTable* r = Record(i);
    if (!r || r->IsOccupied() || r->IsFree()) continue;
    const DWORD wait = r->GetBusyMinutesLeft();
    if (!any || wait < least) least = wait;
    any = true;
  }
  return any ? static_cast<int>(least) : -1;
}

// ---- buttons --------------------------------------------------------------------------

CCtrlButtonS* CRestaurantTableCtrl::AddButton(CCtrlButtonS*& button, int style, const char* caption, int guide) {
  // The button starts low on the table, at y 104 for a height of 164, and DrawControls then lifts
  // it. On the single table x is 130 / 2 - 19 = 46. The button is held by reference so that the
  // member is filled and RemoveButtons can find it later.
  CreateButton(m_nWidth / 2 - 19, m_nHeight - 60, &button, style, 1, 1, nullptr);
  if (!button) return nullptr;
  button->SetText(caption);
  button->m_nCaptionOffsetX = 0;
  button->m_nCaptionOffsetY = 43;
  button->m_nRestaurantGuideAimStep = guide;
  return button;
}

void CRestaurantTableCtrl::RemoveButtons() {
  RemoveControl(&m_pOpenButton);
  RemoveControl(&m_pEatButton);
}

void CRestaurantTableCtrl::OnTableClick() {
  // A second click on the table only takes the button away, so at most one of the two is up at a
  // time.
  if (m_pOpenButton || m_pEatButton) {
    RemoveButtons();
    return;
  }
  CRestaurantTable* r = Record();
  // In the own restaurant the only offer is to open a closed table; eating is offered only to a
  // visitor, at an open table of shape 0 with an unoccupied seat and no order active. A seat that
  // still has to wait gets the button too, and Msg then tells the minutes.
  if (g_RestaurantMgr.IsShowingOwn()) {
    if (!IsTableOpen() && CanOpenTable()) AddButton(m_pOpenButton, OPEN_STYLE, "开启", 0);
  } else if (IsTableOpen() && HasFreeSeat() && r && r->GetShape() == 0 && !g_RestaurantMgr.m_bOrderActive) {
    AddButton(m_pEatButton, EAT_STYLE, "吃饭", EAT_GUIDE);
  }
}

void CRestaurantTableCtrl::AskGuestToLeave(CRestaurantTable* r) {
  // Only a data-file guest at a shape 0 table in someone else's restaurant can be asked to leave;
  // callers may pass any record, or null.
  if (!r || !r->IsNpcGuest() || r->GetShape() != 0 || g_RestaurantMgr.IsShowingOwn()) return;
  tagMsgBoxInfo box;
  box.strText = "请顾客离席需支付50资金,让其离席吗?";
  box.nOkCode = AUTO_RESTAURANT;
  box.nOkType = LEAVE_REPLY;
  // The record's address travels with the box and comes back as the data of LEAVE_REPLY.
  box.nOkData = reinterpret_cast<intptr_t>(r);
  box.dwFlags = 0x220;
  CMsgBoxMgr::PushMsg(box);
}

bool CRestaurantTableCtrl::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantTableCtrl::Msg");
  if (code == CN_CLICK && m_pEatButton && data == reinterpret_cast<intptr_t>(m_pEatButton)) {
    if (g_RestaurantMgr.IsShowingOwn()) return true;
    CRestaurantTable* r = Record();
    if (IsTableOpen() && HasFreeSeat() && r && r->GetShape() == 0) {
      if (IsSeatReady()) {
        CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, kChooseChef, reinterpret_cast<intptr_t>(this), RootFrame());
        CRestaurantTable* a = Record(8);
        // For the double table this picks the seat: record 8 if it is free, otherwise 9.
        // IsSeatReady has just shown that one of them is free, so 9 is free whenever 8 is not. A
        // single table passes its own index.
        g_RestaurantMgr.m_byTable = m_byIndex == 8 && !(a && a->IsFree()) ? kDoubleRecordB : m_byIndex;
      } else {
        char text[96];
        std::snprintf(text, sizeof text, "%d分钟后才可供玩家吃饭", GetSeatWaitMinutes());
        CRestaurantMgr::ShowTip(text);
      }
    }
    RemoveButtons();
    return true;
  }
  if (code == CN_CLICK && m_pOpenButton && data == reinterpret_cast<intptr_t>(m_pOpenButton)) {
    // Only the request goes out; the record is not changed here, so the table keeps its closed
    // look until the record itself says otherwise.
    if (CRestaurantTable* r = Record()) SendRestaurantRequest(REQ_OPEN_TABLE, 0, r->GetIndex(), 0, nullptr, 0);
    RemoveButtons();
    return true;
  }
  if (code == AUTO_RESTAURANT && type == LEAVE_REPLY) {
    // Only a record of the shown restaurant is asked about.
    CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
    // The address in the reply is compared and not followed, since another restaurant may be on
    // show by the time the box is answered. All tables are searched, so the control that gets the
    // reply need not be the one that asked.
    for (int i = 0; i < CRestaurant::kTables; i++) {
      CRestaurantTable* r = shown.GetTable(i);
      if (r && reinterpret_cast<intptr_t>(r) == data) {
        SendRestaurantRequest(REQ_GUEST, 0, GUEST_LEAVE, r->GetIndex(), nullptr, 0);
        return true;
      }
    }
    return false;
  }
  return CControl::Msg(code, type, data);
}

// ---- mouse ----------------------------------------------------------------------------

bool CRestaurantTableCtrl::OnMouseMove(int, int y) {
  // The builders only append lines, so the box has to be emptied on each move.
  g_HoverTipBox.Reset();
  m_bGuestHovered = 0;
  // The table area is the lowest 108 pixels, y 56 to 163 at a height of 164. Guests are tested
  // only above it, so the two hover flags are not set together.
  m_bTableHovered = y >= m_nHeight - kTableAreaHeight && y < m_nHeight;
  if (m_bTableHovered) BuildTableTip();
  else BuildGuestTips();
  return m_bTableHovered || m_bGuestHovered;
}

void CRestaurantTableCtrl::BuildGuestTip(CRestaurantTable* r, const CDrawCharacter& figure) {
  // The hover state of the figure dates from the last Draw, which clears it before drawing a
  // guest; the occupied test covers a guest who has left since then.
  if (!r || !figure.IsMouseOver() || !r->IsOccupied()) return;
  const BYTE* guest = r->GetGuest();
  const int size = CRestaurantTable::kGuestSize;
  if (r->IsNpcGuest()) {
    g_HoverTipBox.AddFormatLine(1, "NPC:", 11, ImageText(guest, size, kGuestNameAt, kGuestNameBytes).c_str());
  } else if (r->IsPlayerGuest()) {
    g_HoverTipBox.AddFormatLine(1, "厨师:", r->GetGuestLevelColor(),
                                ImageText(guest, size, kGuestNameAt, kGuestNameBytes).c_str());
    g_HoverTipBox.AddFormatLineEx(1, "天赋:", 11, ImageWord(guest, size, kGuestTalentAt));
    g_HoverTipBox.AddFormatLine(1, "老板:", 11, ImageText(guest, size, kGuestOwnerAt, kGuestNameBytes).c_str());
  }
  char line[64];
  for (const auto& [id, count] : r->GetDishes()) {  // ascending ids
    // Emptied for each dish: an id without a dish entry then gives a blank order line instead of
    // repeating the previous one.
    line[0] = 0;
    if (const CDish* dish = g_XmlRestaurantMgr.FindDish(id)) {
      if (count == 1) std::snprintf(line, sizeof line, "%.32s", dish->m_strName.c_str());
      else std::snprintf(line, sizeof line, "%.32s×%d", dish->m_strName.c_str(), count);
    }
    g_HoverTipBox.AddFormatLine(1, "点菜:", 11, line);
  }
  if (!r->GetDishes().empty()) {
    // Satisfaction is held in tenths, so 85 is shown as 8.5.
    std::snprintf(line, sizeof line, "%0.1f", r->GetSatisfaction() / 10.0);
    g_HoverTipBox.AddFormatLine(1, "满意度:", 11, line);
  }
  std::snprintf(line, sizeof line, "%u分钟", static_cast<unsigned>(r->GetBusyMinutesLeft()));
  g_HoverTipBox.AddFormatLine(1, "剩余时间:", 11, line);
  m_bGuestHovered = 1;
  if (r->GetShape() == 0 && r->IsNpcGuest() && !g_RestaurantMgr.IsShowingOwn()) {
    g_HoverTipBox.AddLine(12, "(点击请其离开)");
  }
}

void CRestaurantSTableCtrl::BuildGuestTips() { BuildGuestTip(Record(), m_Guests[0]); }

void CRestaurantDTableCtrl::BuildGuestTips() {
  BuildGuestTip(Record(8), m_Guests[0]);
  BuildGuestTip(Record(kDoubleRecordB), m_Guests[1]);
}

void CRestaurantTableCtrl::BuildTableTip() {
  CRestaurantTable* r = Record();
  if (!r) return;
  const int number = r->GetShownNumber();
  char line[96];
  if (number == 5) std::snprintf(line, sizeof line, "5号双人桌");
  else if (number == 8) std::snprintf(line, sizeof line, "8号好友桌");
  else std::snprintf(line, sizeof line, "%d号桌", number);
  g_HoverTipBox.AddLine(1, line);
  g_HoverTipBox.AddFormatLine(1, "适用:", 11,
                              number == 8 ? "顾客、好友" : r->GetShape() == 1 ? "顾客" : "顾客、玩家");
  g_HoverTipBox.AddFormatLineEx(1, "知名度:", 11, r->GetFame());
  const bool own = g_RestaurantMgr.IsShowingOwn();
  if (IsTableOpen()) {
    // The first match wins: a full table says so to owner and visitor alike, and the shape matters
    // only to a visitor who finds a seat.
    const char* state = !HasFreeSeat()            ? "(状态客满)"
                        : own                     ? "(状态空闲)"
                        : r->GetShape() == 1      ? "(只有顾客能吃饭)"
                                                  : "(点击进行吃饭)";
    g_HoverTipBox.AddLine(12, state);
  } else if (own) {
    if (CanOpenTable()) {
      g_HoverTipBox.AddFormatLineEx(1, "开启需要资金:", 11, static_cast<int>(r->GetOpenCost()));
      g_HoverTipBox.AddLine(12, "(点击开启)");
    } else {
      g_HoverTipBox.AddFormatLineEx(1, "需要餐厅等级:", 11, r->GetRequiredLevel());
      g_HoverTipBox.AddLine(12, "(还不可开启)");
    }
  } else {
    g_HoverTipBox.AddLine(12, "(未开启)");
  }
  // For the double table these tests mean that at least one seat is unoccupied and still waiting,
  // so GetSeatWaitMinutes cannot give its -1 here.
  if (r->GetShape() == 0 && HasFreeSeat() && !IsSeatReady()) {
    std::snprintf(line, sizeof line, "%d分钟后可供玩家吃饭", GetSeatWaitMinutes());
    g_HoverTipBox.AddLine(12, line);
  }
}

bool CRestaurantTableCtrl::OnMouseOut(int x, int y, CControl* newHover) {
  m_bTableHovered = 0;
  // Moving from the table onto its own button also counts as leaving, and the button must survive
  // that or it could never be clicked.
  if (!HasChild(newHover)) RemoveButtons();
  return CControlContainer::OnMouseOut(x, y, newHover);
}

bool CRestaurantTableCtrl::OnMouseLeaveChild(CControl*, CControl* other) {
  // Going back from the button to the table keeps the button; going anywhere else removes it.
  if (other != this) RemoveButtons();
  return true;
}

bool CRestaurantTableCtrl::OnLeftButtonDown(int x, int y) {
  CControlContainer::OnLeftButtonDown(x, y);
  return m_bTableHovered || m_bGuestHovered;
}

bool CRestaurantTableCtrl::OnLeftButtonUp(int x, int y) {
  CControlContainer::OnLeftButtonUp(x, y);
  // The position is tested afresh instead of trusting m_bTableHovered, which dates from the last
  // mouse move.
  if (InTableArea(x, y)) {
    OnTableClick();
    return true;
  }
  return m_bGuestHovered;
}

bool CRestaurantSTableCtrl::OnLeftButtonUp(int x, int y) {
  const bool handled = CRestaurantTableCtrl::OnLeftButtonUp(x, y);
  if (!InTableArea(x, y) && m_Guests[0].IsMouseOver()) AskGuestToLeave(Record());
  CNewBieGuideSeq* step = g_RestaurantGuide.GetCurStep();
  // The guide moves on with the release itself, whether or not it brought up a button.
  if (step && step->m_wStep == kGuideTableStep) g_RestaurantGuide.NextStep();
  return handled;
}

bool CRestaurantDTableCtrl::OnLeftButtonUp(int x, int y) {
  const bool handled = CRestaurantTableCtrl::OnLeftButtonUp(x, y);
  // The seat whose guest is under the cursor is asked about.
  if (InTableArea(x, y)) return handled;
  // Seat A is tested first, so where the two figures overlap only its guest is asked about.
  if (m_Guests[0].IsMouseOver()) AskGuestToLeave(Record(8));
  else if (m_Guests[1].IsMouseOver()) AskGuestToLeave(Record(kDoubleRecordB));
  return handled;
}

// ---- drawing --------------------------------------------------------------------------

void CRestaurantTableCtrl::DrawControls() {
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext) {
    // Lifts a button 4 pixels per drawn frame until it reaches the upper edge of the table area.
    // From y 104 with the edge at 56 that takes 12 frames, after which the test fails and the
    // button rests.
    if (c->m_nY > m_nHeight - kTableAreaHeight) c->Move(c->m_nX, c->m_nY - kButtonRise);
  }
  CControlContainer::DrawControls();
}

std::vector<WORD> CRestaurantTableCtrl::ShownDishes(CRestaurantTable& record, bool ascending) {
  std::vector<WORD> dishes;
  for (const auto& [dish, count] : record.GetDishes()) dishes.push_back(dish);
  // Reversing comes before the cut, so the order also decides which dishes drop out: of ids 2, 5,
  // 7 and 9 the descending list keeps 9, 7, 5 and the ascending one 2, 5, 7.
  if (!ascending) std::reverse(dishes.begin(), dishes.end());
  if (dishes.size() > 3) dishes.resize(3);
  return dishes;
}

void CRestaurantTableCtrl::DrawDishes(CRestaurantTable& record, bool ascending, const int (*places)[2], int) {
  const std::vector<WORD> dishes = ShownDishes(record, ascending);
  const int n = static_cast<int>(dishes.size());
  for (int i = 0; i < n; i++) {
    const CDish* dish = g_XmlRestaurantMgr.FindDish(dishes[i]);
    CTexture* tex = dish ? PackTex(kDishPack, dish->m_nTex + 1) : nullptr;
    // The places arrive as one flat run of rows of three, so with two dishes the entries are 3 and
    // 4. Without dishes the loop does not run and the row of -1 is never read. A dish without a
    // picture leaves its place empty.
    if (tex) g_pGraphic->DrawTex(m_nScreenX + places[(n - 1) * 3 + i][0], m_nScreenY + places[(n - 1) * 3 + i][1], tex,
                                 0xFFFFFFFF);
  }
}

void CRestaurantTableCtrl::DrawTableTop(int picture, int x) {
  CTexture* top = PackTex(kInterfacePack, picture);
  if (!top) return;
  g_pGraphic->DrawTex(m_nScreenX + x, m_nScreenY + m_nHeight - kTableAreaHeight, top, 0xFFFFFFFF);
  // The hover glow is the same picture drawn again in another blend mode; the mode must go back to
  // 0 or whatever is drawn next would inherit it.
  if (m_bTableHovered) {
    g_pGraphic->SetBlendMode(3);
    g_pGraphic->DrawTex(m_nScreenX + x, m_nScreenY + m_nHeight - kTableAreaHeight, top, kHoverColour);
    g_pGraphic->SetBlendMode(0);
  }
}

// Bytes up to 49 of the guest record are read without a length test, and Draw calls this only for
// occupied records. The looks are set at each draw, so a new guest at the table shows at once.
void CRestaurantTableCtrl::DrawGuest(CRestaurantTable& r, CDrawCharacter& figure, int x) {
  const BYTE* guest = r.GetGuest();
  figure.SetLooks(guest);
  figure.SetSex(guest[kGuestSexAt]);
  figure.SetLook(guest[kGuestLookAt]);
  figure.Draw(m_nScreenX + x, m_nScreenY + r.GetGuestNpcOffset() + kGuestFigureY);
}

void CRestaurantSTableCtrl::Draw() {
  GUARD("CRestaurantSTableCtrl::Draw");
  CRestaurantTable* r = Record();
  if (g_pGraphic && r) {
    if (CTexture* back = PackTex(kInterfacePack, r->GetTexture2())) g_pGraphic->DrawTex(m_nScreenX, m_nScreenY, back, 0xFFFFFFFF);
    // Cleared even when no guest is drawn, so that an empty seat does not keep the hover of its
    // last guest.
    m_Guests[0].m_bMouseOver = false;
    if (r->IsOccupied()) DrawGuest(*r, m_Guests[0], kSingleGuestX);
    if (r->IsOccupied() && !r->GetDishes().empty()) {
      if (CTexture* bubble = PackTex(4, r->GetSatisfactionColour())) {
        g_pGraphic->DrawTex(m_nScreenX + 40, m_nScreenY - 30, bubble, 0xFFFFFFFF);
      }
    }
    // Comes after the guest so that the table covers the lower part of the figure, and before the
    // dishes so that they stand on top. The x is 130 - 156 = -26, so the picture starts left of
    // the control.
    DrawTableTop(r->GetTexture0(), m_nWidth - 156);
    if (r->IsOpen()) {
      if (r->IsOccupied()) {
        DrawDishes(*r, false, &kSingleDishes[0][0], 3);
      } else if (CTexture* plate = PackTex(kInterfacePack, kEmptyPlate)) {
        g_pGraphic->DrawTex(m_nScreenX + 39, m_nScreenY + 60, plate, 0xFFFFFFFF);
      }
    }
  }
  // Outside the test above, so buttons are drawn and lifted even when the record is missing.
  DrawControls();
  RecordGuideAims();  // table 1 is the restaurant guide's aim 23
}

void CRestaurantDTableCtrl::Draw() {
  GUARD("CRestaurantDTableCtrl::Draw");
  CRestaurantTable *a = Record(8), *b = Record(kDoubleRecordB);
  if (g_pGraphic && a && b) {
    if (CTexture* back = PackTex(kInterfacePack, a->GetTexture3())) g_pGraphic->DrawTex(m_nScreenX, m_nScreenY, back, 0xFFFFFFFF);
    // Pairs each seat with its record, places and figure. The two seats list their dishes in
    // opposite orders, A from the highest id and B from the lowest.
    const struct {
      CRestaurantTable* r;
      int bubbleX, plateX;
      bool ascending;
      const int (*places)[2];
      CDrawCharacter& figure;
      int guestX;
    } seats[] = {{a, 40, 35, false, &kSeatADishes[0][0], m_Guests[0], kSeatAGuestX},
                 {b, 103, 100, true, &kSeatBDishes[0][0], m_Guests[1], kSeatBGuestX}};
    for (const auto& s : seats) {
      s.figure.m_bMouseOver = false;
      if (s.r->IsOccupied()) DrawGuest(*s.r, s.figure, s.guestX);
    }
    // A second pass, so that both bubbles lie over both figures.
    for (const auto& s : seats) {
      if (!s.r->IsOccupied() || s.r->GetDishes().empty()) continue;
      if (CTexture* bubble = PackTex(4, s.r->GetSatisfactionColour())) {
        g_pGraphic->DrawTex(m_nScreenX + s.bubbleX, m_nScreenY - 30, bubble, 0xFFFFFFFF);
      }
    }
    DrawTableTop(a->GetTexture1(), m_nWidth - 196);
    // Record 8 speaks for the whole table: its pictures and its open state are used, while guests
    // and dishes come from each seat's own record.
    if (a->IsOpen()) {
      for (const auto& s : seats) {
        if (s.r->IsOccupied()) DrawDishes(*s.r, s.ascending, s.places, 3);
        else if (CTexture* plate = PackTex(kInterfacePack, kEmptyPlate)) {
          g_pGraphic->DrawTex(m_nScreenX + s.plateX, m_nScreenY + 60, plate, 0xFFFFFFFF);
        }
      }
    }
  }
  DrawControls();
  RecordGuideAims();
}
