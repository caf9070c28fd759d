/*
 * Draws and runs a trade between two players, in which each side offers items and money, locks its
 * offer and then confirms. Both sides' states live in the CTradeData that TradeOnTable returns;
 * each method fetches it anew and has to expect null. Clicks on lock and confirm only send
 * requests, and Draw sets the controls on each frame by the states it finds. Typed money goes
 * through OnPay, and BC_TRADE_MONEY brings an amount back into the edit. The close button and the
 * expired countdown both end in Cancel, which acts once per opening.
 */
#include "character/TradeWnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "model/requests/TradeRequests.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kTrdOwnPack = 11, kTrdPeerPack = 12;
constexpr int kTrdSlotStep = 48, kOwnSlotX = 27, kPeerSlotX = 204, kTrdSlotY = 94;
constexpr int kLockX = 182, kTrdConfirmX = 291, kStateButtonY = 247, kLockLook = 113, kConfirmLook = 196;
constexpr int kTrdMoneyButtonX = 24, kTrdMoneyButtonY = 60, kTrdMoneyLook = 92;
// The last two numbers are passed on as width and height, not as right and bottom edges.
constexpr RECT kMoneyEditRect = {59, 65, 80, 12};
constexpr int kTrdMoneyDigits = 8, kTrdShownDigits = 16;
constexpr int kStatePictureY = 60, kOwnLockedX = 150, kPeerLockedX = 187, kConfirmedX = 165;
constexpr int kOwnLockedPic = 3160, kPeerLockedPic = 3161, kConfirmedPic = 3162;
constexpr int kPeerMoneyRight = 305, kMoneyTextY = 65, kOwnNameX = 80, kPeerNameX = 275, kTrdNameY = 40;
constexpr int kTimeTextX = 25, kTimeTextY = 250;
constexpr RECT kTimeBarRect = {20, 265, 150, 5};
constexpr int kTrdNameTextKind = 6;  // the text kind of names and titles
constexpr WORD kTradeUnlock = 0, kTradeLock = 1, kTradeConfirm = 2;
enum : int { STATE_OPEN = 0, STATE_LOCKED = 1, STATE_CONFIRMED = 2 };

// Falls back to white while the game data is not loaded.
DWORD TrdPaletteColour(int index) { return g_pGameData ? g_pGameData->GetColor(index) : 0xFFFFFFFF; }

// The colour of a text kind of the game's colour scheme.
DWORD TrdSchemeColour(int kind) { return TrdPaletteColour(CTextColor::GetColorIndex(kind)); }

// Visibility and enabling change together, so a hidden button is also a disabled one.
void TrdShow(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

}  // namespace

CTradeWndQ::~CTradeWndQ() {
  if (RootWindow()) RootWindow()->SetTradeClosed(GetTickCount());
  // What was put aside for the trade but not yet offered goes back.
  CCtrlGoodIcon::ReturnItems(0, 0);
}

void CTradeWndQ::DrawFigures() {
  // Figures as the equipment window draws the player's: a portrait-kind look
  // record, standing, facing the window.
  constexpr int kFigureKind = 5, kFacingRight = 2, kFacingLeft = 6;
  m_OwnFigure.nKind = m_PeerFigure.nKind = kFigureKind;
  if (const CCharacter* me = g_pCharacter) {
    m_OwnFigure.nLook = me->GetLooks2();
    m_OwnFigure.nSex = me->GetSex();
    // The player's 13 appearance bytes come from the own record at PLAYER_LOOKS, the peer's from
    // the map character at CHAR_KIND; both end up in the same layout for the painter.
    for (int i = 0; i < 13; i++) m_OwnFigure.byAppearance[i] = me->InfoByte(PLAYER_LOOKS + i);
    m_OwnFigure.nDir = kFacingRight;
    CFigurePainter::DrawLooks(m_nScreenX + kOwnFigureDx, m_nScreenY + kFigureDy, m_OwnFigure, 0);
  }
  const CTradeData* trade = TradeOnTable();
  const CSimpleCharacter* peer =
      trade && g_pGlobalData && !trade->m_strPeerName.empty()
          ? g_pGlobalData->m_MapArray.FindCharacterByName(trade->m_strPeerName.c_str(), KIND_PLAYER)
          : nullptr;
  // The peer is looked up by name among the map's characters. If none is found, only the player's
  // own figure is drawn.
  if (!peer) return;
  m_PeerFigure.nLook = peer->GetLooks2();
  m_PeerFigure.nSex = peer->GetSex();
  for (int i = 0; i < 13; i++) m_PeerFigure.byAppearance[i] = peer->m_byInfo[CHAR_KIND + i];
  m_PeerFigure.nDir = kFacingLeft;
  // Placed from the window's right edge and turned left, so the two figures face each other.
  CFigurePainter::DrawLooks(m_nScreenX + m_nWidth - kPeerFigureFromRight, m_nScreenY + kFigureDy, m_PeerFigure, 0);
}

void CTradeWndQ::OnCreate() {
  GUARD("CTradeWndQ::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  SetSwitchButton(300, 5, 2);
  SetCloseButton(330, 13, 1);
  auto button = [this](int x, int y, int look, int states) {
    auto* b = new CCtrlButtonS;
    AddControl(b, -1);
    b->Create(this, x, y, look, states);
    return b;
  };
  m_pLock = button(kLockX, kStateButtonY, kLockLook, 2);
  m_pConfirm = button(kTrdConfirmX, kStateButtonY, kConfirmLook, 2);
  m_pMoney = button(kTrdMoneyButtonX, kTrdMoneyButtonY, kTrdMoneyLook, 1);
  m_pMoneyEdit = new CCtrlEdit;
  AddControl(m_pMoneyEdit, -1);
  m_pMoneyEdit->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, kMoneyEditRect.left, kMoneyEditRect.top,
                       kMoneyEditRect.right, kMoneyEditRect.bottom);
  m_pMoneyEdit->SetNumberOnly(1);
  m_pMoneyEdit->SetMaxLength(kTrdMoneyDigits);
  m_pMoneyEdit->SetText("0");
  for (int j = 0; j < kOfferSlots; j++) {
    // Three slots to a row: for j = 4, column 1 and row 1, the own slot is at x 75, y 142 and the
    // peer's at x 252, y 142.
    const int dx = kTrdSlotStep * (j % 3), y = kTrdSlotY + kTrdSlotStep * (j / 3);
    m_pOwn[j] = new CCtrlGoodIcon;
    AddControl(m_pOwn[j], -1);
    m_pOwn[j]->Create(this, kOwnSlotX + dx, y, kTrdOwnPack, j);
    m_pPeer[j] = new CCtrlGoodIcon;
    AddControl(m_pPeer[j], -1);
    m_pPeer[j]->Create(this, kPeerSlotX + dx, y, kTrdPeerPack, j);
  }
  // Cleared here so that a window created again can be cancelled again.
  m_bCancelled = false;
}

void CTradeWndQ::ShowMoney(int32_t amount) {
  if (!m_pMoneyEdit) return;
  // The separators may take the shown amount past the typing limit.
  m_pMoneyEdit->SetMaxLength(kTrdShownDigits);
  // 12345678 becomes 12,345,678, ten characters against a typing limit of eight. The limit is put
  // back afterwards, so typing stays held to eight.
  m_pMoneyEdit->SetText(FormatThousands(amount));
  m_pMoneyEdit->SetMaxLength(kTrdMoneyDigits);
}

bool CTradeWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTradeWndQ::Msg");
  CTradeData* trade = TradeOnTable();
  if (code == CN_CLICK && trade) {
    auto* from = reinterpret_cast<CControl*>(data);
    if (from && from == m_pLock) {
      // Nothing while a money input is open or an item is being dragged.
      const bool busy = RootWindow() && (RootWindow()->TradeState() != 0 ||
                                       RootWindow()->DropGoodFrom().good.GetSerial() != 0);
      // The button works as a switch: an open offer asks for the lock, a locked one for its
      // release, and a confirmed one sends nothing.
      if (!busy && g_pGameControl && trade->m_nOwnState == STATE_OPEN) g_pGameControl->SEND_Trade_Ok(kTradeLock);
      if (!busy && g_pGameControl && trade->m_nOwnState == STATE_LOCKED) g_pGameControl->SEND_Trade_Ok(kTradeUnlock);
      return true;
    }
    if (from && from == m_pConfirm) {
      // No state is tested here, because Draw enables this button only while neither side is open
      // and the own side has not confirmed.
      if (g_pGameControl) g_pGameControl->SEND_Trade_Ok(kTradeConfirm);
      return true;
    }
    if (from && from == m_pMoney) {
      if (m_bReady) OnPay(0);
      return true;
    }
  }
  if (code == BC_TRADE_MONEY) {
    // Sides 0 and 1 are the currency-0 money of the one money edit.
    if (m_bReady && (data == 0 || data == 1)) ShowMoney(static_cast<int32_t>(type));
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CTradeWndQ::OnPay(int index) {
  GUARD("CTradeWndQ::OnPay");
  CTradeData* trade = TradeOnTable();
  if (!trade || !m_pMoneyEdit) return;
  // Only the digits count (the edit shows thousands separators); a number
  // past the purse's range is refused as above the money.
  int64_t offer = 0;
  for (const char* p = m_pMoneyEdit->GetText(); *p; ++p) {
    // Separators are skipped, so "12,345" reads as 12345. The cap at a twentieth of the range
    // keeps the next step, times ten plus a digit, from overflowing.
    if (*p >= '0' && *p <= '9') offer = std::min<int64_t>(offer * 10 + (*p - '0'), INT64_MAX / 20);
  }
  // Once the own side has locked or confirmed, the money is fixed and the edit goes back to the
  // recorded amount.
  if (trade->m_nOwnState != STATE_OPEN) {
    PostWnd(BC_TRADE_MONEY, trade->m_nOwnMoney, index);
    return;
  }
  if (RootWindow()) RootWindow()->SetTradeState(0);
  // The cast to unsigned keeps an amount above 2147483647 from turning negative. Without a
  // character the purse is 0, so any positive offer is refused.
  const int64_t purse = g_pCharacter ? static_cast<uint32_t>(g_pCharacter->GetCurrencyAmount(0)) : 0;
  if (purse < offer) {
    PostWnd(BC_TRADE_MONEY, trade->m_nOwnMoney, index);
    CMsgBoxMgr::PopSimpleAlert("你没有这么多钱!", 0, 0, 0, 0);
  } else if (offer >= trade->m_nOwnMoney) {
    if (g_pGameControl) g_pGameControl->SEND_Trade_Money_Tackin(static_cast<int32_t>(offer), static_cast<WORD>(index));
  } else {
    PostWnd(BC_TRADE_MONEY, trade->m_nOwnMoney, index);
    CMsgBoxMgr::PopSimpleAlert("您放的钱只能比原来多，不能减少，请重新输入!", 0, 0, 0, 0);
  }
}

void CTradeWndQ::Cancel() {
  // The window lives on until the next frame and may get here again, from the timer or a click;
  // without the flag the trade's end would be sent more than once.
  if (m_bCancelled) return;
  m_bCancelled = true;
  CCtrlGoodIcon::ReturnItems(0, 0);
  // The window may be drawing or handling a click: it closes on the next frame.
  CSelfHelper::PushFrameMsg(WND_TRADE, 0, 0);
  if (g_pGameControl) g_pGameControl->SEND_Trade_End();
}

void CTradeWndQ::OnClickCloseButton() {
  GUARD("CTradeWndQ::OnClickCloseButton");
  Cancel();
}

// Returns true only when this call cancelled the trade, which tells Draw to stop there. A start
// time of 0 means that no countdown runs.
bool CTradeWndQ::DrawTimeLine() {
  GUARD("CTradeWndQ::DrawTimeLine");
  CTradeData* trade = TradeOnTable();
  if (!trade || !trade->m_dwTimeLine) return false;
  // Unsigned subtraction gives the right span even when the tick count wraps round to 0 in
  // between.
  const DWORD elapsed = GetTickCount() - trade->m_dwTimeLine;
  // The countdown ends at 0: a trade kept open past its time shows no
  // negative seconds.
  const int seconds = elapsed > kTimeLineMs ? 0 : static_cast<int>((kTimeLineMs - elapsed) / 1000 + 1);
  char text[32];
  std::snprintf(text, sizeof text, "%2d秒后取消交易", seconds);
  TextOut(kTimeTextX, kTimeTextY, text, TrdSchemeColour(kTrdNameTextKind), 0, 0, 0, 1);
  bool cancelled = false;
  // Running out of time cancels only if the own side is holding things up: still open, or merely
  // locked while the peer has confirmed. If both are locked, the trade stays on the table.
  if (elapsed > kTimeLineMs && (trade->m_nOwnState == STATE_OPEN ||
                                (trade->m_nOwnState == STATE_LOCKED && trade->m_nPeerState == STATE_CONFIRMED))) {
    Cancel();
    cancelled = true;
  }
  if (m_nState == STATE_S_NORMAL) {
    // Capped at 1, so the bar does not grow past its full length when the trade outlives its time.
    DrawPerLine(kTimeBarRect, std::min(1.0f, static_cast<float>(elapsed) / kTimeLineMs), 0);
  }
  return cancelled;
}

void CTradeWndQ::Draw() {
  GUARD("CTradeWndQ::Draw");
  CCtrlWindowS::Draw();
  const bool cancelled = DrawTimeLine();
  // Fetched after DrawTimeLine, which may just have cancelled the trade.
  CTradeData* trade = TradeOnTable();
  if (m_nState != STATE_S_NORMAL || cancelled || !trade) return;
  DrawFigures();
  const int own = trade->m_nOwnState, peer = trade->m_nPeerState;
  // One confirmation is enough to replace both lock pictures with the confirmed one and to hide
  // the lock button, so from then on the lock cannot be released here.
  const bool confirmed = own == STATE_CONFIRMED || peer == STATE_CONFIRMED;
  if (confirmed) {
    DrawTexById(kConfirmedX, kStatePictureY, kConfirmedPic, kInterfacePack, 0xFFFFFFFF);
  } else {
    if (own == STATE_LOCKED) DrawTexById(kOwnLockedX, kStatePictureY, kOwnLockedPic, kInterfacePack, 0xFFFFFFFF);
    if (peer == STATE_LOCKED) DrawTexById(kPeerLockedX, kStatePictureY, kPeerLockedPic, kInterfacePack, 0xFFFFFFFF);
  }
  if (m_pLock) {
    m_pLock->SetState(own == STATE_OPEN ? 1 : 0);
    TrdShow(m_pLock, !confirmed);
  }
  if (m_pMoney) m_pMoney->SetEnable(own == STATE_OPEN);
  if (m_pMoneyEdit) m_pMoneyEdit->SetEnable(own == STATE_OPEN);
  if (m_pConfirm) {
    // Confirming needs both sides past the open state. After the player's own confirmation the
    // button stays visible but disabled, in its second state.
    if (own == STATE_OPEN || peer == STATE_OPEN) {
      TrdShow(m_pConfirm, false);
    } else {
      m_pConfirm->SetShow(1);
      m_pConfirm->SetEnable(own != STATE_CONFIRMED);
      m_pConfirm->SetState(own == STATE_CONFIRMED ? 1 : 0);
    }
  }
  for (CCtrlGoodIcon* slot : m_pOwn) {
    // The player's own slots accept changes only while the offer is open; the peer's slots are not
    // touched here.
    if (slot) slot->SetEnable(own == STATE_OPEN);
  }
  TextOutAlign(0, kMoneyTextY, kPeerMoneyRight, FormatThousands(trade->m_nPeerMoney), 2, GetColor(), 0, 0, 0, 1);
  if (g_pCharacter) {
    const char* name = g_pCharacter->GetShowName();
    // The text box is 120 wide and starts 60 left of the given x, so the name is centred on x 80.
    TextOutAlign(kOwnNameX - 60, kTrdNameY, 120, name, 1, TrdPaletteColour(g_pCharacter->GetNameColour()), 0, 0, 0, 1);
  }
  // The name comes from the trade data, so it is drawn even when the peer's character is not found
  // on the map.
  TextOutAlign(kPeerNameX - 60, kTrdNameY, 120, trade->m_strPeerName.c_str(), 1, TrdSchemeColour(kTrdNameTextKind), 0, 0, 0,
               1);
}

