// The NPC trade requests: buying from the NPC (the cart, one item, or one
// of the goods list with its price word), the mall's basket, buying by kind,
// putting and submitting goods, and the market's proxy sale and pages.
#include <algorithm>
#include <string>

#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GlobalData.h"
#include "model/requests/ItemRecords.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/TradeHelper.h"
#include "model/shop/TradeHelperNew.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/GoodPacks.h"

namespace {

// The market the market windows talk to: the market manager's, else the NPC.
DWORD MarketId() {
  // The market manager's id wins while it is non-zero; otherwise the NPC being talked to is used,
  // and 0 stands for neither.
  if (g_pCharacter && g_pCharacter->m_Market.m_dwMarketId) return g_pCharacter->m_Market.m_dwMarketId;
  const SExchangeState* state = GetExchangeState();
  return state ? state->talkTargetId : 0;
}

}  // namespace

// The arguments choose one of three purchases: a non-zero count buys that one item, a zero count
// with an item buys from the NPC's goods list, and zero for both buys everything in the basket
// pack.
int CGameControl::SEND_Exchange_Buy_Ok(int32_t npc, DWORD item, WORD count, BYTE option) {
  GUARD("CGameControl::SEND_Exchange_Buy_Ok");
  ByteWriter w = BeginRequest(1014, npc);
  WORD records = 0;
  WORD priceWord = 0;
  int clearedPack = CGoodPacks::kBasketPack;
  if (count != 0) {
    w.U32(item);
    w.U16(count);
    records = 1;
  } else if (item != 0) {
    // A purchase from the NPC's goods list: the price word of the goods goes along.
    SExchangeState* state = GetExchangeState();
    // A purchase from the goods list does not come out of the basket, so -1 keeps the pack from
    // being emptied after sending.
    clearedPack = -1;
    if (state) {
      auto found = std::find_if(state->serviceList.begin(), state->serviceList.end(),
                                [item](const tagGood& g) { return g.GetSerial() == item; });
      if (found != state->serviceList.end()) {
        w.U32(item);
        w.U16(0);
        records = 1;
        priceWord = static_cast<WORD>(found->GetDword(GOOD_OFS_PRICE));
      }
      // The list is emptied only now because found points into it and the price had to be read
      // first.
      state->serviceList.clear();
    }
  } else {
    records = static_cast<WORD>(WriteItemRecords(w, CGoodPacks::kBasketPack));
  }
  // The number of records is known only once the body is written, so the writer goes back to the
  // count at header offset 6 and returns to this saved end before sending.
  const int end = w.Pos();
  w.Seek(6);
  w.U16(records);
  w.U16(priceWord);
  w.Seek(8);
  w.U8(option);
  w.Seek(end);
  const int sent = SendRequest(w);
  if (clearedPack >= 0) CGoodPacks::ClearItems(clearedPack, 0);
  return sent;
}

// Picks the trade helper whose item list is sent. With the old mall and no global data there is no
// helper, so nothing is sent and the result is 0.
int CGameControl::SEND_Exchange_Buy_New(int32_t npc) {
  if (CTradeHelper::UseNewMall) return SEND_Exchange_Buy_New(npc, *CTradeHelperNew::Self());
  return g_pGlobalData ? SEND_Exchange_Buy_New(npc, g_pGlobalData->m_TradeHelper) : 0;
}

int CGameControl::SEND_Exchange_Buy_New(int32_t npc, CTradeHelper& helper) {
  GUARD("CGameControl::SEND_Exchange_Buy_New");
  const int mode = helper.m_nPurchaseMode;
  // The first word carries the number of records. The last packs a constant 1 in its low byte and
  // the purchase mode in its high byte, so mode 2 gives 0x0201.
  ByteWriter w = BeginRequest(1014, npc, static_cast<WORD>(helper.m_ItemRecs.size()), 0, static_cast<WORD>(1 | (mode & 0xFF) << 8));
  // Each record takes 4 + 2 + 2 + 4 = 12 bytes, and the confirm value is reduced to 0 or 1
  // whatever the helper holds.
  for (const tagItemRec& rec : helper.m_ItemRecs) {
    w.U32(rec.dwKey);
    w.U16(rec.wAmount);
    w.U16(rec.wLooks);
    w.U32(rec.dwConfirm ? 1 : 0);
  }
  if (mode == 1 || mode == 2) {
    // The receiver, then a zero byte and the message when there is one.
    w.Bytes(helper.m_strReceiver.data(), static_cast<int>(helper.m_strReceiver.size()));
    if (!helper.m_strGiftMessage.empty()) {
      w.U8(0);
      w.Bytes(helper.m_strGiftMessage.data(), static_cast<int>(helper.m_strGiftMessage.size()));
    }
  }
  const int sent = SendRequest(w);
  // Emptied so that the next purchase through this helper does not carry the same items again; the
  // receiver and message stay in the helper.
  helper.m_ItemRecs.clear();
  return sent;
}

int CGameControl::SEND_Exchange_Buy_Kind_Ok(int32_t value, WORD first, BYTE second, BYTE third, WORD fourth) {
  GUARD("CGameControl::SEND_Exchange_Buy_Kind_Ok");
  // Two bytes share one header word, second in the low half: second 5 and third 2 give 0x0205.
  return SendRequest(BeginRequest(1015, value, first, static_cast<WORD>(second | third << 8), fourth));
}

int CGameControl::SEND_Exchange_Put_Good(int32_t npc, WORD value, DWORD item, WORD count) {
  GUARD("CGameControl::SEND_Exchange_Put_Good");
  ByteWriter w = BeginRequest(1056, npc, 0, 0, value);
  w.U32(item);
  // A count of 0 is sent as 1, so a caller may leave it out for a single item.
  w.U16(count ? count : 1);
  return SendRequest(w);
}

int CGameControl::SEND_Exchange_Submit_Goods(int32_t npc, WORD value) {
  GUARD("CGameControl::SEND_Exchange_Submit_Goods");
  ByteWriter w = BeginRequest(35088, npc, 0, 0, value);
  WriteItemRecords(w, CGoodPacks::kBasketPack);
  return SendRequest(w);
}

int CGameControl::SEND_Exchange_Proxy_Sale(int32_t serial, WORD kind, int32_t price, int count) {
  GUARD("CGameControl::SEND_Exchange_Proxy_Sale");
  // Made unsigned before the split so that the shift brings in zero bits. A price of 70000
  // (0x11170) goes as 0x1170, then 1.
  const auto wide = static_cast<uint32_t>(price);
  ByteWriter w = BeginRequest(1088, serial, kind, static_cast<WORD>(wide & 0xFFFF), static_cast<WORD>(wide >> 16));
  w.U32(MarketId());
  // A count of 0 is left out entirely, so the body is 4 bytes without a count and 6 with one.
  if (count != 0) w.U16(static_cast<WORD>(count));
  return SendRequest(w);
}

int CGameControl::SEND_Exchange_Proxy_Page(WORD page, WORD second, WORD third, const char* text) {
  GUARD("CGameControl::SEND_Exchange_Proxy_Page");
  // The market's id takes the place of the recipient in the header, so the page asked for depends
  // on the market that MarketId finds at this moment.
  ByteWriter w = BeginRequest(1204, static_cast<int32_t>(MarketId()), page, second, third);
  if (text) w.Bytes(text, static_cast<int>(std::char_traits<char>::length(text)));
  return SendRequest(w);
}
