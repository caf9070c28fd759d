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

}  // namespace gamescript
