// Trading with another player: the invitation and its answer, items and money
// put on the table by either side, the lock states, and the end of the trade
// in success or failure, with the own items and money given back. The
// requests are in model/requests/TradeRequests.cpp.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/BodyText.h"
#include "net/handlers/MsgTable.h"
#include "model/requests/TradeRequests.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// Bounds both offers: every search, clear and shift below runs over exactly nine records from the
// start of a side's pack.
constexpr int kOfferSlots = 9;
constexpr int kTradeRefusedReply = 2825;
// Registered for messages 682 and 683 alike, although the takeout reads only the serial out of the
// image.
constexpr int kTradeGoodsMsgSize = MsgHeader::kSize + GOOD_IMAGE_SIZE;
constexpr BYTE kPeerConfirmed = 2;
constexpr int kHeldWhole = 1;  // the hand holds a whole item

enum ETradeSide { TRADE_SIDE_OWN = 0, TRADE_SIDE_PEER = 1 };

// Points straight into the character's item array, so a write through it changes the offer itself.
// Null without a character, which the handlers check before they touch a slot.
tagGood* OwnOffer() { return g_pCharacter ? g_pCharacter->m_Items + PACKS_TRADE_OWN : nullptr; }
tagGood* PeerOffer() { return g_pCharacter ? g_pCharacter->m_Items + PACKS_TRADE_PEER : nullptr; }

// A slot counts as empty when its serial is 0, whatever else the record still holds. Null means
// that all `count` slots are filled, and the callers then store nothing.
tagGood* FirstEmpty(tagGood* first, int count) {
  tagGood* end = first + count;
  tagGood* found = std::find_if(first, end, [](const tagGood& g) { return g.GetSerial() == 0; });
  return found == end ? nullptr : found;
}

// The money side of a money message: 0 and 1 are currency 0, 2 currency 2;
// -1 for the others.
int MoneyIndex(WORD side) { return side <= 1 ? 0 : side == 2 ? 1 : -1; }
// Turns an index from MoneyIndex back into a currency: side 1 gives index 0 and currency 0, side 2
// gives index 1 and currency 2. Callers must sort out -1 first, since it would come out as
// currency 2 here.
int MoneyCurrency(int index) { return index == 0 ? 0 : 2; }

}  // namespace

void CGameControl::MSG_Trade_Enable(const SMsg& msg) {
  CTradeData* trade = TradeOnTable();
  tagGood* peer = PeerOffer();
  if (!trade || !peer) return;
  trade->m_bInviteIdle = 1;
  trade->m_bReconfirm = 0;
  // The name is cut to its field, never inside a character.
  trade->m_strPeerName = BoundedBodyText(msg, CTradeData::kPeerNameSize - 1);
  // Zeroing the serial is enough to empty a slot for FirstEmpty; a serial left from an earlier
  // trade would keep its slot occupied.
  for (int i = 0; i < kOfferSlots; i++) peer[i].SetSerial(0);
  trade->m_dwTimeLine = GetTickCount();
  PostWnd(WND_NAME_LIST_S, 0, 0);
  PostWnd(WND_TRADE, 1, 0);
}

void CGameControl::MSG_Trade_Disable(const SMsg&) {
  // The alert below is shown even when there is no trade data to update.
  if (CTradeData* trade = TradeOnTable()) trade->m_bInviteIdle = 1;
  CMsgBoxMgr::PopSimpleAlert("交易邀请被拒绝！", kTradeRefusedReply, 0, 0, 0);
}

void CGameControl::MSG_Trade_Object_Confirm(const SMsg&) {
  CTradeData* trade = TradeOnTable();
  tagGood* own = OwnOffer();
  if (!trade || !own) return;
  // The item is copied out of m_SubmitItem before EndSubmit closes the submission.
  if (tagGood* slot = FirstEmpty(own, kOfferSlots)) slot->CopyFrom(g_pCharacter->m_SubmitItem);
  g_pCharacter->m_SelfHelper.EndSubmit();
  trade->m_dwTimeLine = 0;
}

void CGameControl::MSG_Trade_Tackin_Failed(const SMsg&) {
  // Without an open submission there is nothing to give back, and the message has no effect.
  if (g_pCharacter && g_pCharacter->m_SelfHelper.CheckSubmit()) CCtrlGoodIcon::ReturnItems(-1, 0);
}

void CGameControl::MSG_Trade_Takeout_Succese(const SMsg&) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  CCtrlGoodIcon::ReturnItems(0, 0);
  // The hand gets its own copy of the submitted item, marked as a whole item, before the
  // submission is ended.
  me.m_HandItem.CopyFrom(me.m_SubmitItem);
  me.m_nHoldMode = kHeldWhole;
  me.m_SelfHelper.EndSubmit();
}

void CGameControl::MSG_Trade_Player_Object_Info(const SMsg& msg) {
  tagGood* peer = PeerOffer();
  if (!peer) return;
  ByteReader body = msg.Body();
  const BYTE* image = body.Span(GOOD_IMAGE_SIZE);
  // The image pointer may be used only after this check has passed on the read.
  if (MsgGarbled(body)) return;
  if (tagGood* slot = FirstEmpty(peer, kOfferSlots)) slot->SetData(image);
}

void CGameControl::MSG_Trade_Peer_Object_Takeout(const SMsg& msg) {
  tagGood* peer = PeerOffer();
  if (!peer) return;
  ByteReader body = msg.Body();
  // Only the serial matters here: the read jumps to its offset in the item image and takes four
  // bytes.
  body.Skip(GOOD_OFS_SERIAL);
  const DWORD id = body.U32();
  if (MsgGarbled(body)) return;
  tagGood* end = peer + kOfferSlots;
  tagGood* taken = std::find_if(peer, end, [id](const tagGood& g) { return g.GetSerial() == id; });
  if (taken == end) return;
  // The later offers move down by one; the last slot empties.
  for (tagGood* p = taken; p + 1 < end; ++p) p->CopyFrom(p[1]);
  // The shift leaves the last record in place. With slot 2 taken, slots 3 to 8 are copied to 2 to
  // 7, so 8 would repeat 7 unless its serial were cleared. If the last slot itself is taken, the
  // loop does not run and this line alone removes it.
  end[-1].SetSerial(0);
}

void CGameControl::MSG_Trade_Money_Info(const SMsg& msg) {
  CTradeData* trade = TradeOnTable();
  if (!trade) return;
  const WORD side = msg.head.param3;
  const int index = MoneyIndex(side);
  // An unknown side changes neither the offer nor the purse, but the time line is still reset and
  // the window still told.
  if (index >= 0 && g_pCharacter) {
    // The new purse amount comes in two halves, low word first: param1 0x86A0 and param2 1 make
    // 0x186A0, which is 100000. The offered amount is in recog.
    const DWORD purse = msg.head.param1 | static_cast<DWORD>(msg.head.param2) << 16;
    trade->OwnMoney(index) = msg.head.recog;
    g_pCharacter->SetCurrencyAmount(static_cast<int>(purse), MoneyCurrency(index));
  }
  trade->m_dwTimeLine = 0;
  PostWnd(BC_TRADE_MONEY, msg.head.recog, side);
}

void CGameControl::MSG_Trade_Peer_Money(const SMsg& msg) {
  CTradeData* trade = TradeOnTable();
  const int index = MoneyIndex(msg.head.param3);
  if (trade && index >= 0) trade->PeerMoney(index) = msg.head.recog;
}

void CGameControl::MSG_Trade_State(const SMsg& msg) {
  CTradeData* trade = TradeOnTable();
  if (!trade) return;
  const int32_t side = msg.head.recog;
  const WORD state = msg.head.param3;
  if (side == TRADE_SIDE_OWN) trade->m_nOwnState = state;
  if (side == TRADE_SIDE_PEER) trade->m_nPeerState = state;
  // Only state 2 from the peer starts the time line; any other state message, the own side's
  // included, sets it to 0.
  trade->m_dwTimeLine = side == TRADE_SIDE_PEER && state == kPeerConfirmed ? GetTickCount() : 0;
}

void CGameControl::MSG_Trade_Success(const SMsg&) {
  if (!g_pGameData) return;
  // Unlike a failed trade, nothing is returned here: the trade data and both offer packs are
  // simply cleared.
  g_pGameData->m_TradeData.Clear();
  CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kOwnTradeOfferPack, 0);
  CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPeerTradeOfferPack, 0);
  PostWnd(WND_TRADE, 0, 0);
}

void CGameControl::MSG_Trade_Failed(const SMsg&) {
  CTradeData* trade = TradeOnTable();
  if (!trade || !g_pCharacter) return;
  // The own money goes back once: the offer is off the table afterwards.
  ReturnOwnTradeMoney(*trade);
  trade->m_nOwnMoney = 0;
  // The kept items fill the empty bag slots in order; what finds no slot is
  // dropped with the kept records.
  CTradeData& kept = *trade;
  tagGood* bag = g_pCharacter->m_Items + PACKS_BAG;
  int next = 0;
  // One pass over the bag, with `next` moving through the kept items alongside it. With bag slots
  // 0 and 2 free and items kept at 1 and 4, item 1 goes to slot 0 and item 4 to slot 2. Since
  // `next` steps past each copied record, none is placed twice.
  for (int slot = 0; slot < BAG_SLOTS; slot++) {
    if (bag[slot].GetSerial()) continue;
    while (next < CTradeData::kSlots && kept.m_Goods[next].GetSerial() == 0) next++;
    if (next == CTradeData::kSlots) break;
    bag[slot].CopyFrom(kept.m_Goods[next++]);
  }
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kOwnTradeOfferPack, 0);
  CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPeerTradeOfferPack, 0);
  // `kept` is the live trade data under another name, so it may be cleared only after the money
  // and the items have been taken from it.
  kept.Clear();
  PostWnd(WND_TRADE, 0, 0);
}

namespace {

const CGameControl::SMsgHandler kPlayerTradeRows[] = {
    MSG_HANDLER(673, MSG_Trade_Enable, MsgHeader::kSize),
    MSG_HANDLER(674, MSG_Trade_Disable, MsgHeader::kSize),
    MSG_HANDLER(675, MSG_Trade_Object_Confirm, MsgHeader::kSize),
    MSG_HANDLER(676, MSG_Trade_Tackin_Failed, MsgHeader::kSize),
    MSG_HANDLER(677, MSG_Trade_Takeout_Succese, MsgHeader::kSize),
    MSG_HANDLER(681, MSG_Trade_Failed, MsgHeader::kSize),
    MSG_HANDLER(682, MSG_Trade_Player_Object_Info, kTradeGoodsMsgSize),
    MSG_HANDLER(683, MSG_Trade_Peer_Object_Takeout, kTradeGoodsMsgSize),
    MSG_HANDLER(684, MSG_Trade_Money_Info, MsgHeader::kSize),
    MSG_HANDLER(686, MSG_Trade_Peer_Money, MsgHeader::kSize),
    MSG_HANDLER(687, MSG_Trade_Success, MsgHeader::kSize),
    MSG_HANDLER(912, MSG_Trade_State, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kPlayerTradeMsgs = {kPlayerTradeRows, sizeof kPlayerTradeRows / sizeof kPlayerTradeRows[0]};
