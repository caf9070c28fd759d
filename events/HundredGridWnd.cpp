/*
 * Runs the board and the prize offer of a 100-cell digging game. A click on the board passes the
 * shared checks and sends an operation to the server; the result comes back as a window message
 * that starts a timed interlude, and the interlude's end opens the offer. In the offer window the
 * exchange wheel spins locally and its request goes out only when the wheel has stopped. Both
 * windows take the current cell and the items from g_HundredGridMgr. The interlude and the wheel
 * have no timer of their own: they advance only while their window is drawn.
 */
#include "events/HundredGridWnd.h"

#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/character/PetPortraits.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "controls/EmbedIE.h"
#include "controls/DrawCharacter.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

CHundredGridWnd* g_pHundredGridWnd = nullptr;

namespace {

constexpr int kGridFont = 1;
constexpr DWORD kGridWhite = 0xFFFFFFFF, kGridTitleColour = 0xFFD06C0A;
constexpr int kPetLooksClass = 250;
constexpr int kFigureLooksKind = 5;
constexpr int kFigureDx = -120, kFigureDy = -100;
constexpr int kStopEffectDx = -50, kStopEffectDy = -50;
constexpr int kHighlightDx = -107, kHighlightDy = -123;
constexpr BYTE kOperDig = 1, kOperRandom = 2, kOperReceive = 3, kOperExchange = 4, kOperGiveUp = 5;
constexpr int kCellLookStride = 1;  // area a's cells use look 801 + a
constexpr int kIconInset = 5;

const char kNoVoucherText[] = "您的挖宝凭证不足，现在立即购买吗？";
const char kRoundOpenText[] = "本轮还未结束，请继续";

void SendHundredGrid(BYTE oper, int cell) {
  if (g_pGameControl) g_pGameControl->SEND_OperHundredGrid(oper, static_cast<WORD>(cell));
}

// The null test keeps a click with zero data from matching a button that was not created.
bool FromButton(intptr_t data, const CControl* control) { return control && data == reinterpret_cast<intptr_t>(control); }

// A prize that is a pet shows the pet's small icon over its place.
void DrawPetPrize(CControl& wnd, int x, int y, const tagGood& item) {
  // An item without a serial is an empty place.
  if (!item.GetSerial() || item.GetStdMode() != kPetLooksClass) return;
  wnd.DrawTexById(x, y, PetIconBase(item.GetLooks()) + 1, kInterfacePack, kGridWhite);
}

CHundredGridSubWnd* OpenOffer() {
  // Gives null both when the window is not open and when there is no root window yet, so callers
  // need only one test.
  return dynamic_cast<CHundredGridSubWnd*>(RootWindow() ? RootWindow()->FindAutoWnd(AUTO_HUNDRED_GRID_SUB) : nullptr);
}

}  // namespace

// ---- the shared checks --------------------------------------------------------------

namespace hundred_grid {

bool HasVoucher() {
  return CCtrlGoodIcon::PackHasItemClassShape(kBagPack, CHundredGridMgr::kVoucherClass, CHundredGridMgr::kVoucherShape);
}

bool IsPackFull(int pack) {
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  // A pack that cannot be found counts as not full, so it does not hold up a dig.
  if (!head || slots <= 0) return false;
  for (int i = 0; i < slots; i++) {
    if (!head[i].GetSerial()) return false;
  }
  return true;
}

bool ReadyToDig(UINT code) {
  // The checks stop at the first failure, so the player sees one message at a time, the voucher
  // question before the pack alerts.
  if (!HasVoucher()) {
    // The code names the window that gets the answer; the board handles it in Msg as
    // TYPE_QUICK_BUY.
    CMsgBoxMgr::PopSimpleComfirm(kNoVoucherText, code, CHundredGridWnd::TYPE_QUICK_BUY, 0, 0, 4, 5);
    return false;
  }
  if (IsPackFull(kBagPack)) {
    CMsgBoxMgr::PopSimpleAlert("人物包裹已满，请先准备好包裹空间", 0, 0, 0, 0);
    return false;
  }
  if (IsPackFull(kMaterialPack)) {
    CMsgBoxMgr::PopSimpleAlert("材料包裹已满，请先准备好包裹空间", 0, 0, 0, 0);
    return false;
  }
  return true;
}

void AccelBuy() {
  // A missing character is treated like one without coupons. Only zero is refused here; the price
  // is not compared.
  if (!g_pCharacter || g_pCharacter->m_nPointCoupons == 0) {
    CMsgBoxMgr::PopSimpleAlert("您的点券数量不足，请立即充值", 0, 0, 0, 0);
    return;
  }
  if (g_pGameControl) g_pGameControl->SEND_BuySingleByItemIndex(kVoucherMallItem, 0, 1);
}

// Callers also use the result as the test for a round still being open.
bool FocusOffer() {
  CHundredGridSubWnd* offer = OpenOffer();
  if (!offer) return false;
  offer->SetFocus();
  return true;
}

}  // namespace hundred_grid

// ---- the board -------------------------------------------------------------------

CHundredGridWnd::CHundredGridWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

CHundredGridWnd::~CHundredGridWnd() {
  const int cell = g_HundredGridMgr.m_nCurrentCell;
  // Closing the board with a current cell gives that cell up. The range test skips the message
  // when no valid cell is chosen.
  if (cell >= 0 && cell < CHundredGridMgr::kCells) SendHundredGrid(kOperGiveUp, cell);
  // The board owns the document while the viewer only points at it, so the viewer lets go before
  // the document is deleted.
  if (m_pNotice) m_pNotice->SetDoc(nullptr);
  delete m_pNoticeDoc;
  // The globals are cleared only while they still point here, so a board that registered later
  // keeps its place.
  if (g_pHundredGridWnd == this) g_pHundredGridWnd = nullptr;
  if (g_pInformationSink == this) g_pInformationSink = nullptr;
  g_bHundredGridRequested = 0;
}

void CHundredGridWnd::OnCreate() {
  GUARD("CHundredGridWnd::OnCreate");
  // The plain panel is a fallback for a window that has no size by now.
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    MakePlainPanel(*this, kWidth, kHeight);
    SetCloseButton(kWidth - 20, 4, 4);
  }
  for (int c = 0; c < CHundredGridMgr::kCells; c++) {
    // Each area of 25 cells has its own look. Cell 37 is in area 1, column 2, row 2, so it gets
    // look 802 at x 326 + 104 = 430 and y 30 + 104 = 134.
    m_pCells[c] = AddLookButton(this, CellX(c), CellY(c), kCellLook + kCellLookStride * (c / 25), nullptr);
    m_pIcons[c] = new CCtrlGoodIcon;
    AddControl(m_pIcons[c], -1);
    // The icon is bound to slot c of the cell pack, so the cell number and the pack slot must stay
    // the same.
    m_pIcons[c]->Create(this, CellX(c) + kIconInset, CellY(c) + kIconInset, hundred_grid::kCellPack, c);
  }
  m_pBuy = AddLookButton(this, 604, 488, kBuyLook, nullptr);
  m_pCharge = AddLookButton(this, 604, 522, kChargeLook, nullptr);
  m_pRandom = AddLookButton(this, 604, 556, kRandomLook, "随机选择打开一个藏宝格");
  m_pNoticeDoc = new CTextContext;
  m_pNotice = new CRichTextViewer;
  AddControl(m_pNotice, -1);
  m_pNotice->Create(this, kNoticeX, kNoticeY, kNoticeWidth, kNoticeHeight, CS_NOBACK, 0, nullptr);
  m_pNotice->SetDoc(m_pNoticeDoc);
  m_pNotice->ScrollToTop();
  // Registered after the document and viewer exist, so notices that arrive through the sink have
  // somewhere to go.
  g_pHundredGridWnd = this;
  g_pInformationSink = this;
  // Where its place meets part of the HUD (the HUD's right edge beside it,
  // or the mini map beside its close button), the board moves clear of the
  // HUD or, where it is too large for that, over all of it.
  MoveClearOfHud(*this, EHudMove::kClearOrOver);
}

void CHundredGridWnd::PushNotice(int kind, const char* text, DWORD colour, intptr_t flags, const int* extra, int style, int tag) {
  if (!m_pNoticeDoc || !text) return;
  m_pNoticeDoc->PushMsg(kind, text, static_cast<int>(colour), static_cast<DWORD>(flags), extra, -1, style, tag);
}

bool CHundredGridWnd::MayAct() {
  // Refused without a message, since the interlude is short and ends by opening the offer.
  if (m_bInterlude) return false;
  if (hundred_grid::FocusOffer()) {
    CMsgBoxMgr::PopSimpleAlert(kRoundOpenText, 0, 0, 0, 0);
    return false;
  }
  return true;
}

void CHundredGridWnd::DoClick(int cell) {
  if (!MayAct()) return;
  // The cell must be in range before the manager is asked about it or it is sent.
  if (cell < 0 || cell >= CHundredGridMgr::kCells) return;
  if (!hundred_grid::ReadyToDig(AUTO_HUNDRED_GRID)) return;
  switch (g_HundredGridMgr.CanDig(cell)) {
    case CHundredGridMgr::DIG_BUSY:
      hundred_grid::FocusOffer();
      CMsgBoxMgr::PopSimpleAlert("本次操作未完成，请稍等", 0, 0, 0, 0);
      break;
    case CHundredGridMgr::DIG_FREE:
      // Recorded before the request goes out: the highlight, the interlude's picture and the later
      // operations all read the current cell from the manager.
      g_HundredGridMgr.SetCurrentCell(cell);
      SendHundredGrid(kOperDig, cell);
      break;
    case CHundredGridMgr::DIG_OWN:
    case CHundredGridMgr::DIG_OTHER:
      CMsgBoxMgr::PopSimpleAlert("已经打开，请选择其他格子", 0, 0, 0, 0);
      break;
    default:
      CMsgBoxMgr::PopSimpleAlert("点击失败", 0, 0, 0, 0);
      break;
  }
}

void CHundredGridWnd::DoRandomClick() {
  if (!MayAct()) return;
  if (!hundred_grid::ReadyToDig(AUTO_HUNDRED_GRID)) return;
  // The cell sent is only a filler. No current cell is recorded here, unlike in DoClick, because
  // none has been picked yet.
  SendHundredGrid(kOperRandom, 0);
}

void CHundredGridWnd::DoAccelBuy() {
  if (m_bInterlude) return;
  // Buying is allowed while an offer is open, so the result is ignored and the call only brings
  // the offer forward.
  hundred_grid::FocusOffer();
  hundred_grid::AccelBuy();
}

void CHundredGridWnd::DoCharge() {
  if (m_bInterlude) return;
  CEmbedIE::GetInstance()->SendGUIDRequest(CEmbedIE::TAG_CHARGE);
  hundred_grid::FocusOffer();
}

void CHundredGridWnd::StartInterlude() {
  const DWORD now = GetTickCount();
  m_bInterlude = 1;
  m_dwInterludeStart = now;
  m_nFigureFrame = 0;
  m_dwFigureTime = now;
  m_Figure = SLooksRecord{};
  // Picks one of the directions 1 to 8 from the clock: tick 12345 leaves 1 after division by 8,
  // which gives direction 2.
  m_Figure.nDir = static_cast<int>(now % 8) + 1;
}

bool CHundredGridWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHundredGridWnd::Msg");
  if (code == CN_CLICK) {
    for (int c = 0; c < CHundredGridMgr::kCells; c++) {
      if (FromButton(data, m_pCells[c])) {
        DoClick(c);
        return true;
      }
    }
    if (FromButton(data, m_pBuy)) return DoAccelBuy(), true;
    if (FromButton(data, m_pCharge)) return DoCharge(), true;
    if (FromButton(data, m_pRandom)) return DoRandomClick(), true;
  }
  if (code == AUTO_HUNDRED_GRID) {
    switch (type) {
      case TYPE_DUG:
        // Another dig result during an interlude restarts it from the beginning.
        StartInterlude();
        return true;
      case TYPE_REFRESHED:
        // UpdateGrid hides the buttons of opened cells but does not show them again, so a fresh
        // grid has to bring them back here. The buttons must exist, so OnCreate must have run.
        for (CCtrlButtonS* cell : m_pCells) {
          cell->SetShow(1);
          cell->SetEnable(1);
        }
        return true;
      case TYPE_QUICK_BUY:
        DoAccelBuy();
        return true;
      default:
        break;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CHundredGridWnd::OnClickCloseButton() {
  // Closing is refused from the dig result until the offer has been dealt with, because the
  // destructor would give the cell up.
  if (hundred_grid::FocusOffer()) {
    CMsgBoxMgr::PopSimpleAlert("请选择你需要的奖品", 0, 0, 0, 0);
  } else if (m_bInterlude) {
    CMsgBoxMgr::PopSimpleAlert("马上领取奖品，请稍等", 0, 0, 0, 0);
  } else {
    CCtrlWindowSAuto::OnClickCloseButton();
  }
}

void CHundredGridWnd::OnDraw() {
  TextOut(635, 19, "夺宝奇兵公告栏", kGridTitleColour, 0, 0, 0, kGridFont);
  constexpr int kRulesX = 610, kRulesY = 293, kRuleGap = 18;
  TextOut(kRulesX, kRulesY, "游戏规则:", kGridWhite, 0, 0, 0, kGridFont);
  const char* const rules[] = {"1.百人挖宝中有四个区域，每", "  个区域25格，共100格；", "2.可选择显示“？”的格子进",
                               "  行挖宝；", "3.挖到的奖品可进行兑换，直", "  到兑换到自己满意的奖品为",
                               "  止；", "4.每次挖宝或兑换将自动扣除", "  包裹内一张\"挖宝凭证\""};
  int y = kRulesY;
  // The step is added before drawing, so the heading keeps its own line: the nine rule lines run
  // from y 311 to 455.
  for (const char* line : rules) TextOut(kRulesX, y += kRuleGap, line, kGridWhite, 0, 0, 0, kGridFont);
}

void CHundredGridWnd::OnDrawTop() {
  // The grid comes first, so the interlude's dimming covers it.
  UpdateGrid();
  DrawInterlude();
}

void CHundredGridWnd::UpdateGrid() {
  const tagGood* items = g_HundredGridMgr.m_CellItems;
  for (int c = 0; c < CHundredGridMgr::kCells; c++) {
    const int x = CellX(c), y = CellY(c);
    // Drawn before the cell's state is looked at, so on a closed cell the closed picture painted
    // afterwards covers the pet.
    DrawPetPrize(*this, x, y, items[c]);
    const int state = g_HundredGridMgr.GetCellState(c);
    CCtrlButtonS* button = m_pCells[c];
    if (state == CHundredGridMgr::CELL_OWN || state == CHundredGridMgr::CELL_OTHER) {
      // Hidden and disabled on each draw, so an opened cell can no longer be clicked. Only a cell
      // dug by someone else gets a mark on top; the player's own is left clear.
      button->SetShow(0);
      button->SetEnable(0);
      if (state == CHundredGridMgr::CELL_OTHER) DrawTexById(x, y, kOtherDugPicture, kInterfacePack, kGridWhite);
    } else {
      // The closed picture depends on the area: cell 60 is in area 2 and uses 7760.
      DrawTexById(x, y, kClosedPicture + c / 25, kInterfacePack, kGridWhite);
      button->m_bHighlight = c == g_HundredGridMgr.m_nCurrentCell ? 1 : 0;
    }
  }
}

void CHundredGridWnd::DrawInterlude() {
  if (!m_bInterlude) return;
  const DWORD now = GetTickCount();
  if (now - m_dwInterludeStart > kInterludeMs) {
    // Cleared before the offer is opened, so from here on it is the open offer that makes MayAct
    // refuse. This runs ahead of the graphics test below, so the interlude ends even when nothing
    // can be painted.
    m_bInterlude = 0;
    g_HundredGridMgr.PopSubWnd();
    return;
  }
  if (!g_pGraphic) return;
  const int width = g_pGraphic->GetWidth(), height = g_pGraphic->GetHeight();
  g_pGraphic->FillRect(kDimColour, 0, 0, width, height);
  const int cell = g_HundredGridMgr.m_nCurrentCell;
  // Falls back to area 0 when there is no valid current cell, which keeps the picture number in
  // range.
  const int area = cell >= 0 && cell < CHundredGridMgr::kCells ? cell / 25 : 0;
  if (CTexture* picture = GetInterfaceTex(kInterludePicture + area)) {
    g_pGraphic->DrawTex((width - picture->GetImageWidth()) / 2, (height - picture->GetImageHeight()) / 2, picture,
                        kGridWhite);
  }
  const CCharacter* me = g_pCharacter;
  if (!me || !RootWindow() || !RootWindow()->GameWnd()) return;
  int frames = 0, perCycle = 0, cycleTime = 0;
  CDrawCharacter::ActionRecord(kDigAction, frames, perCycle, cycleTime);
  if (now - m_dwFigureTime >= kFigureFrameMs) {
    // Restarted from now instead of moved on by 80 ms, so slow drawing stretches the animation and
    // does not skip frames.
    m_dwFigureTime = now;
    // An action record without frames would otherwise mean a division by zero.
    m_nFigureFrame = frames > 0 ? (m_nFigureFrame + 1) % frames : 0;
  }
  m_Figure.nKind = kFigureLooksKind;
  // Looks, sex and the 13 appearance bytes are read again on each draw, so a change of outfit
  // shows at once.
  m_Figure.nLook = me->GetLooks2();
  m_Figure.nSex = me->GetSex();
  for (int i = 0; i < 13; i++) m_Figure.byAppearance[i] = me->InfoByte(PLAYER_LOOKS + i);
  m_Figure.nAction = kDigAction;
  m_Figure.nFrame = m_nFigureFrame;
  CFigurePainter::DrawLooks(width / 2 + kFigureDx, height / 2 + kFigureDy, m_Figure, 0);
}

// ---- the offer window ---------------------------------------------------------------

namespace {

// The wheel's slots around a 5 x 5 square, clockwise from the top left.
constexpr int kSlotColumns[CHundredGridSubWnd::kSlots] = {0, 1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0};
constexpr int kSlotRows[CHundredGridSubWnd::kSlots] = {0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1};

}  // namespace

// The mask wraps the slot number and relies on kSlots being a power of two, so 16 becomes 0. Slot
// 6 is column 4, row 2, which puts it at 28 + 232 = 260 and 38 + 104 = 142.
int CHundredGridSubWnd::SlotX(int slot) { return 28 + 58 * kSlotColumns[slot & (kSlots - 1)]; }
int CHundredGridSubWnd::SlotY(int slot) { return 38 + 52 * kSlotRows[slot & (kSlots - 1)]; }

// Draws without putting back, so each item lands in exactly one slot. The first count entries of
// left are the items not yet dealt.
void CHundredGridSubWnd::DealSlots(int map[kSlots], int& target) {
  int left[kSlots];
  for (int i = 0; i < kSlots; i++) left[i] = i;
  int count = kSlots;
  target = 0;
  for (int slot = 0; slot < kSlots; slot++) {
    const int at = platform::Random() % count;
    map[slot] = left[at];
    // Closes the gap: taking index 1 from 0, 1, 2, 3 leaves 0, 2, 3.
    for (int i = at; i + 1 < count; i++) left[i] = left[i + 1];
    count--;
    // Item 0 is dealt exactly once, so the target is set once and the wheel stops on that item.
    if (map[slot] == 0) target = slot;
  }
}

CHundredGridSubWnd::CHundredGridSubWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

CHundredGridSubWnd::~CHundredGridSubWnd() {
  // Only a confirmed give-up tells the server; a close through TYPE_CLOSE leaves the flag at 0 and
  // sends nothing.
  if (m_bGiveUp) {
    SendHundredGrid(kOperGiveUp, g_HundredGridMgr.m_nCurrentCell);
    EnableButtons(0);
  }
  // Comes after the send, which still needs the current cell.
  g_HundredGridMgr.ResetSubWnd();
}

void CHundredGridSubWnd::OnCreate() {
  GUARD("CHundredGridSubWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    MakePlainPanel(*this, kWidth, kHeight);
    SetCloseButton(kWidth - 20, 4, 4);
  }
  m_pOffer = new CCtrlGoodIcon;
  AddControl(m_pOffer, -1);
  m_pOffer->Create(this, 31, 350, hundred_grid::kOfferPack, 0);
  // The slots must be dealt before the icons are made, because each icon is bound to the pack
  // index of its slot.
  DealSlots(m_nSlotMap, m_nTarget);
  for (int slot = 0; slot < kSlots; slot++) {
    m_pWheel[slot] = new CCtrlGoodIcon;
    AddControl(m_pWheel[slot], -1);
    m_pWheel[slot]->Create(this, SlotX(slot), SlotY(slot), hundred_grid::kExchangePack, m_nSlotMap[slot]);
  }
  m_pChange = AddLookButton(this, 97, 355, kChangeLook, "兑换将再次消耗一个挖宝凭证");
  m_pReceive = AddLookButton(this, 205, 355, kReceiveLook, nullptr);
}

void CHundredGridSubWnd::EnableButtons(BYTE enable) {
  if (m_pChange) m_pChange->SetEnable(enable);
  if (m_pReceive) m_pReceive->SetEnable(enable);
}

void CHundredGridSubWnd::DoReceive() { SendHundredGrid(kOperReceive, g_HundredGridMgr.m_nCurrentCell); }

void CHundredGridSubWnd::DoAccelBuy() { hundred_grid::AccelBuy(); }

void CHundredGridSubWnd::DoChange() {
  if (!hundred_grid::HasVoucher()) {
    CMsgBoxMgr::PopSimpleComfirm(kNoVoucherText, AUTO_HUNDRED_GRID_SUB, TYPE_QUICK_BUY, 0, 0, 4, 5);
    return;
  }
  const DWORD now = GetTickCount();
  m_bSpinning = 1;
  m_nPhase = PHASE_FAST;
  m_dwStart = now;
  m_dwLastStep = now;
  m_dwInterval = kFirstInterval;
  m_dwSlowStep = kSlowStep;
  // Gives 5, 6 or 7 slow steps before the stop, so the slowdown does not look the same each time.
  m_nExtraSteps = static_cast<int>(now % 3) + 5;
  m_nPosition = 0;
  m_StopEffect.Clear();
  // Neither a second spin nor a receive can start while the wheel turns; EndRoulette enables the
  // buttons again.
  EnableButtons(0);
}

bool CHundredGridSubWnd::Step(DWORD now) {
  // Moves one slot at most per call, however long ago the last draw was. The wheel therefore
  // visits every slot in order, which the exact comparisons in DrawRoulette depend on.
  if (now - m_dwLastStep <= m_dwInterval) return false;
  m_nPosition = (m_nPosition + 1) % kSlots;
  m_dwLastStep = now;
  return true;
}

void CHundredGridSubWnd::DrawRoulette() {
  if (!m_bSpinning) return;
  const DWORD now = GetTickCount();
  switch (m_nPhase) {
    case PHASE_FAST:
      Step(now);
      if (now - m_dwStart > m_dwDuration) m_nPhase = PHASE_AIM;
      break;
    case PHASE_AIM:
      Step(now);
      // Keeps full speed until the target is exactly m_nExtraSteps ahead. Adding kSlots keeps the
      // remainder from going negative: target 2 and position 13 give (2 - 13 + 16) % 16 = 5.
      if ((m_nTarget - m_nPosition + kSlots) % kSlots == m_nExtraSteps) {
        m_dwInterval += m_dwSlowStep;
        m_nPhase = PHASE_SLOW;
      }
      break;
    case PHASE_SLOW:
      // The wait grows by 80 ms with each slot. With 5 extra steps the waits are 120, 200, 280,
      // 360 and 440 ms, and the interval is then 520.
      if (Step(now)) m_dwInterval += m_dwSlowStep;
      if (m_nPosition == m_nTarget) {
        // Sets how long the wheel rests on the target: an interval of 520 becomes 1560 ms.
        m_dwInterval *= 3;
        m_nPhase = PHASE_STOP;
        m_StopEffect.Clear();
        m_StopEffect.Push(kStopEffect);
      }
      break;
    default:
      // The effect takes screen coordinates, while DrawTexById below takes the window's own.
      m_StopEffect.Draw(m_nScreenX + kStopEffectDx, m_nScreenY + kStopEffectDy);
      if (now - m_dwLastStep > m_dwInterval) {
        EndRoulette();
        // Leaves before the highlight is painted, as the spin is over.
        return;
      }
      break;
  }
  if (g_pGraphic) g_pGraphic->SetBlendMode(CGraphic::BLEND_ADD);
  DrawTexById(SlotX(m_nPosition) + kHighlightDx, SlotY(m_nPosition) + kHighlightDy, kHighlightPicture, kInterfacePack,
              kGridWhite);
  // Alpha is put back so that later drawing is not added to the screen as well.
  if (g_pGraphic) g_pGraphic->SetBlendMode(CGraphic::BLEND_ALPHA);
}

void CHundredGridSubWnd::EndRoulette() {
  m_bSpinning = 0;
  EnableButtons(1);
  // The exchange is requested only here, so a window closed in mid-spin has not asked for one.
  SendHundredGrid(kOperExchange, g_HundredGridMgr.m_nCurrentCell);
}

void CHundredGridSubWnd::OnDrawTop() {
  DrawPetPrize(*this, 31, 350, g_HundredGridMgr.m_OfferItem);
  for (int slot = 0; slot < kSlots; slot++) {
    // Goes through the slot map as the icons do, so the pet picture lies over its own item.
    DrawPetPrize(*this, SlotX(slot), SlotY(slot), g_HundredGridMgr.m_ExchangeItems[m_nSlotMap[slot]]);
  }
  DrawTexById(0, 0, kFramePicture, kInterfacePack, kGridWhite);
  if (m_bSpinning && m_nPhase == PHASE_STOP && g_pGraphic) {
    // The highlighted frame: drawn once more, added.
    g_pGraphic->SetBlendMode(CGraphic::BLEND_GLOW);
    DrawTexById(0, 0, kFramePicture, kInterfacePack, kGridWhite);
    g_pGraphic->SetBlendMode(CGraphic::BLEND_ALPHA);
  }
  // Comes last, so the moving highlight lies above the frame.
  DrawRoulette();
}

void CHundredGridSubWnd::OnClickCloseButton() {
  // With the flag set the player has already confirmed, so the close goes ahead without asking
  // again.
  if (m_bGiveUp) {
    CCtrlWindowSAuto::OnClickCloseButton();
    return;
  }
  CMsgBoxMgr::PopSimpleComfirm("直接关闭，将放弃本次获得物品，您确定关闭吗？", AUTO_HUNDRED_GRID_SUB, TYPE_GIVE_UP, 0, 0,
                               4, 5);
}

bool CHundredGridSubWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHundredGridSubWnd::Msg");
  if (code == CN_CLICK) {
    if (FromButton(data, m_pReceive)) return DoReceive(), true;
    if (FromButton(data, m_pChange)) return DoChange(), true;
  }
  if (code == AUTO_HUNDRED_GRID_SUB) {
    switch (type) {
      case TYPE_CLOSE:
      case TYPE_GIVE_UP:
        // Must be set before the close is requested, because the destructor reads it to decide
        // whether to send the give-up.
        m_bGiveUp = type == TYPE_GIVE_UP ? 1 : 0;
        CSelfHelper::PushFrameMsg(AUTO_HUNDRED_GRID_SUB, AUTO_TYPE_CLOSE, 0);
        return true;
      case TYPE_QUICK_BUY:
        DoAccelBuy();
        return true;
      default:
        break;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}
