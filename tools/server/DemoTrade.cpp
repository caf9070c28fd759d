/*
 * Packs item images into pack blocks for the character's start, and plays the trade partner
 * without keeping any state: every answer is worked out from the request at hand and the constants
 * here. Image, Block and Entry turn an item into bytes and those into a pack block; the trade's
 * ring uses Image alone. Requests are read by fixed byte offsets, so each branch checks the length
 * it needs first.
 */
#include "tools/server/DemoTrade.h"

#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoPacks.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

using gamescript::Message;

enum : uint16_t {
  kTradeAsk = 1025, kTradeEnd = 1028, kTradeMoney = 1029, kTradeStep = 1030,
  kTradeOpen = 673, kTradePeerItem = 682, kTradeMoneyInfo = 684, kTradePeerMoney = 686, kTradeDone = 687,
  kTradeState = 912,
};
constexpr uint16_t kOwnSide = 0, kPeerSide = 1;
constexpr int32_t kTradePurse = 100000;  // what the money answers count down from
constexpr int32_t kAnnMoney = 3000;

std::string Image(uint32_t serial, const char* name, uint16_t stdMode, uint16_t amount, int32_t price) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.name = name;
  // The picture is looked up by name, so renaming an item may also change how it looks.
  item.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(name));
  item.stdMode = stdMode;
  item.amount = amount;
  item.price = price;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
  return std::string(bytes.begin(), bytes.end());
}

std::string Block(uint8_t pack, const std::vector<packwriter::PackEntry>& entries) {
  const packwriter::Bytes block = packwriter::PackBlock(pack, entries);
  return std::string(block.begin(), block.end());
}

packwriter::PackEntry Entry(uint8_t slot, const std::string& image) {
  return {slot, packwriter::Bytes(image.begin(), image.end())};
}

}  // namespace

std::string DemoStartingPacks() {
  // Three blocks stand back to back. Each item has a serial of its own, also distinct from the
  // ring's 9401, and slots may leave gaps: the wood lies in slot 3 with 1 and 2 empty.
  return Block(1, {Entry(0, Image(9101, "回复药水", 0, 12, 30)), Entry(1, Image(9102, "魔法药水", 0, 5, 45))}) +
         Block(7, {Entry(0, Image(9201, "铁矿石", 0, 40, 8)), Entry(3, Image(9202, "木材", 0, 18, 5))}) +
         Block(4, {Entry(0, Image(9301, "旅行者外衣", 0, 1, 300)), Entry(1, Image(9302, "短剑", 0, 1, 250))});
}

bool ServeDemoTrade(const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  if (type < kTradeAsk || type > kTradeStep) return false;
  if (type == kTradeAsk) {
    replies.push_back(Message(kTradeOpen, 0, 0, 0, 0, "Ann"));
    replies.push_back(Message(kTradePeerItem, 0, 0, 0, 0, Image(9401, "银戒指", 0, 1, 800)));
    replies.push_back(Message(kTradePeerMoney, kAnnMoney, 0, 0, 0));
  } else if (type == kTradeMoney && request.size() >= 4) {
    // The amount is the little-endian first four bytes; the top one is widened to unsigned before
    // its shift, as a byte of 128 or more would not fit a signed int.
    const int32_t amount = static_cast<int32_t>(static_cast<uint8_t>(request[0]) | static_cast<uint8_t>(request[1]) << 8 |
                                                static_cast<uint8_t>(request[2]) << 16 |
                                                static_cast<uint32_t>(static_cast<uint8_t>(request[3])) << 24);
    // What is left travels as two 16-bit halves: an amount of 3000 leaves 97000, sent as 31464 low
    // and 1 high.
    const uint32_t purse = static_cast<uint32_t>(kTradePurse - amount);
    replies.push_back(Message(kTradeMoneyInfo, amount, static_cast<uint16_t>(purse & 0xFFFF),
                              static_cast<uint16_t>(purse >> 16), 0));
  } else if (type == kTradeStep && request.size() >= 12) {
    const uint16_t step = static_cast<uint16_t>(static_cast<uint8_t>(request[10]) | static_cast<uint8_t>(request[11]) << 8);
    // Ann follows the player: she locks with the lock and confirms after the confirm.
    replies.push_back(Message(kTradeState, kOwnSide, 0, 0, step));
    // Step 1 brings the other side's lock right after the player's own state, and step 2 ends the
    // trade; other steps are only echoed.
    if (step == 1) replies.push_back(Message(kTradeState, kPeerSide, 0, 0, 1));
    if (step == 2) replies.push_back(Message(kTradeDone));
  }
  return true;  // the other trade requests need no answer here
}

}  // namespace demogame
