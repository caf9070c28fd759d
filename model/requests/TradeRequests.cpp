// The requests of a trade with another player: the invitation, items and
// money put on the table or taken off (an item held until the server
// answers), the lock steps, and the end of the trade, which gives the own
// offer back.
#include "model/requests/TradeRequests.h"

#include <cstring>

#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/GoodPacks.h"
#include "world/SelfHelper.h"

namespace {

// The item's text field as a request body (no terminator).
void WriteItemText(ByteWriter& w, const tagGood& item) {
  char name[GOOD_NAME_SIZE + 1];
  item.GetName(name, sizeof name);
  w.Bytes(name, static_cast<int>(std::strlen(name)));
}

}  // namespace

CTradeData* TradeOnTable() { return g_pGameData ? &g_pGameData->m_TradeData : nullptr; }

// The own currency-0 money on the table goes back to the purse, added as the
// purse's 32-bit field adds (the server's amounts may be anything).
void ReturnOwnTradeMoney(CTradeData& trade) {
  if (!g_pCharacter) return;
  const uint32_t purse = static_cast<uint32_t>(g_pCharacter->GetCurrencyAmount(0));
  g_pCharacter->SetCurrencyAmount(static_cast<int>(purse + static_cast<uint32_t>(trade.m_nOwnMoney)), 0);
}

int CGameControl::SEND_Trade_Goin(int32_t player) {
  GUARD("CGameControl::SEND_Trade_Goin");
  if (CTradeData* trade = TradeOnTable()) trade->m_bInviteIdle = 0;
  return SendRequest(BeginRequest(1025, player));
}

int CGameControl::SEND_Trade_Object_Tackin(const tagGood& item) {
  GUARD("CGameControl::SEND_Trade_Object_Tackin");
  ByteWriter w = BeginRequest(1026, static_cast<int32_t>(item.GetSerial()), 0, 0, 1);
  WriteItemText(w, item);
  return SendRequest(w);
}

int CGameControl::SEND_Trade_Object_Tackout(tagGood* item, int slot) {
  GUARD("CGameControl::SEND_Trade_Object_Tackout");
  if (!item || !g_pCharacter) return 0;
  // The item is held until the server answers; nothing goes while another
  // item request waits.
  const tagGood copy = *item;
  if (!g_pCharacter->m_SelfHelper.Submit(item, CGoodPacks::kOwnTradeOfferPack, slot, 0, 0)) return 0;
  ByteWriter w = BeginRequest(1027, static_cast<int32_t>(copy.GetSerial()));
  WriteItemText(w, copy);
  return SendRequest(w);
}

int CGameControl::SEND_Trade_Money_Tackin(int32_t amount, WORD currency) {
  GUARD("CGameControl::SEND_Trade_Money_Tackin");
  return SendRequest(BeginRequest(1029, amount, currency));
}

int CGameControl::SEND_Trade_Ok(WORD step) {
  GUARD("CGameControl::SEND_Trade_Ok");
  return SendRequest(BeginRequest(1030, 0, 0, 0, step));
}

int CGameControl::SEND_Trade_End() {
  GUARD("CGameControl::SEND_Trade_End");
  const int sent = SendRequest(BeginRequest(1028));
  // The own offer comes back: the money to the purse, the items to their packs.
  if (CTradeData* trade = TradeOnTable()) {
    ReturnOwnTradeMoney(*trade);
    trade->m_nOwnMoney = trade->m_nOwnMoney2 = 0;
    trade->m_nPeerMoney = trade->m_nPeerMoney2 = 0;
  }
  CGoodPacks::ReturnItems(CGoodPacks::kOwnTradeOfferPack, 0);
  return sent;
}
