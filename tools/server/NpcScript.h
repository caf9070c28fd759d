// The game server's NPC and trade scripts: talking to an NPC through a menu
// link, selling to it and buying from it, then trading with another player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/server/ScriptServer.h"

namespace gamescript {

struct NpcTradeScript {
  int32_t npcId = 0;
  std::string menu;          // the dialogue text, with a link whose command is `command`
  std::string command;       // what the client sends back for the link
  std::string saleItem;      // the 156-byte image of the item the player sells
  uint16_t saleCount = 1;
  int32_t price = 0;         // the NPC's quote
  int32_t purseAfterSale = 0;
  std::string goods;         // the images of the NPC's goods (156 bytes each)
  uint32_t boughtId = 0;     // one of the goods, bought one at a time
  int32_t purseAfterBuy = 0;
  std::string peerName;
  int32_t offered = 0;       // the money the player puts on the table
  int32_t purseAfterOffer = 0;
  std::string peerItem;      // the image the peer offers
  uint16_t confirmStep = 0;  // the step the client confirms with
};

// Elder 901 offers a sale link; the player sells a gem (id 77) for 120 to a
// purse of 1,120, buys one potion (id 42) for 100, then offers 300 to "Ann"
// for her ring and both confirm.
NpcTradeScript DemoNpcTradeScript();

// The client's talk request → the menu; the link's command → the sale
// window; the item put in → the quote and the sale; the goods list; the
// purchase → its purse and the item in the bag; the trade opens, the
// client's money offer → its answer, the peer's item and confirmation; the
// client's confirmation → success.
std::vector<SServerStep> NpcTrade(const NpcTradeScript& s);

// An NPC's shop, sale tray and market on the whole road: the NPC's talk with
// two links and an answer after "$$"; the link's command brings the goods,
// whose basket is bought at once; the sale tray takes one item and sells it
// at the quote; then a market page whose first row is bought.
struct NpcShopScript {
  int32_t npcId = 0;
  std::string menu;         // the talk text
  std::string command;      // the link the client presses for the goods
  std::string saleCommand;  // the link it presses, talked to again, for the sale tray
  std::string goods;        // the NPC's goods (156-byte images)
  std::string basket;       // the records the client buys: {u32 id, u16 count} each
  uint16_t basketRecords = 0;
  int32_t purseAfterBuy = 0;
  std::string sold;         // the record the client offers: {u32 id, u16 count}
  int32_t quote = 0;
  uint16_t submitValue = 0;
  std::string soldRecords;  // the tray the client submits: {u32 id, u16 count} each
  int32_t purseAfterSale = 0;
  std::string marketRows;   // the market page: 156-byte image and 16-byte text each
  uint16_t queryKind = 1, page = 1, listKind = 2;
  uint32_t marketSerial = 0;
  int32_t marketPrice = 0;
  uint16_t marketCount = 1;
};

// The client's talk request (a click on the NPC in the world) → the talk →
// the link's command.
std::vector<SServerStep> NpcShopTalk(const NpcShopScript& s);

// The talk → the link's command → the goods list → the basket bought → the
// purse; the talk again → the sale link → the sale tray → the offered item → its quote → the submitted tray
// → the purse; the market page → the purchase → the same page asked again.
std::vector<SServerStep> NpcShop(const NpcShopScript& s);

}  // namespace gamescript
