/*
 * Answers the demo player's wardrobe, safe-pack and look requests with fixed data, and builds the
 * bag block of enhancement items. The two Serve functions test the request's type and length,
 * append ready-made messages to `replies` in sending order and return whether they claimed the
 * request; a claimed request may still get no reply. Item fields are filled in here, turned into
 * bytes by the pack writer and then placed in a pack block, in the wardrobe's entry list or behind
 * a player record. No state is kept here between calls.
 */
#include "tools/server/DemoItems.h"

#include <cstdint>

#include "tools/packwriter/ClothesWriter.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoPacks.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/server/DemoExchange.h"
#include "tools/server/DemoGame.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

constexpr uint16_t kSafePackRequest = 290, kWardrobeRequest = 291, kPackContents = 201, kOptionList = 433;
constexpr uint16_t kSafePackListing = 2;
constexpr uint8_t kSafePack = 30;
constexpr uint16_t kSafePackSizeAt = 380;
constexpr int32_t kDemoPlayer = 1000;

// `mainId` and `subId` have to match a menu of DemoWardrobe, with `subId` 0 under a menu that has
// no sub-menus, and `order` counts within that pair. The looks come from the name, and
// `placeholder` marks a piece the player does not own.
packwriter::ClothesEntry Clothes(uint32_t mainId, uint32_t subId, uint16_t order, uint32_t serial, const char* name,
                                 uint16_t stdMode, uint16_t shape, bool placeholder) {
  packwriter::ClothesEntry e;
  e.mainId = mainId;
  e.subId = subId;
  e.order = order;
  e.item.serial = serial;
  e.item.name = name;
  e.item.stdMode = stdMode;
  e.item.shape = shape;
  e.item.looks = static_cast<uint16_t>(packwriter::DemoOutfitLooks(name));
  e.placeholder = placeholder;
  return e;
}

packwriter::Bytes Gem(uint32_t serial, const char* name) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = name;
  image.stdMode = 7;
  image.looks = 2;
  return packwriter::ItemImageBytes(image);
}

}  // namespace

// The size is the single last byte, 0x0A for ten slots, while the two values before it are 16-bit
// words.
std::string DemoSafePackSize() {
  return gamescript::Message(kOptionList, kDemoPlayer, 0, 0, 0, gamescript::Le16(1) + gamescript::Le16(kSafePackSizeAt) + std::string(1, '\x0a'));
}

std::vector<std::string> DemoWardrobe(int32_t owner) {
  using namespace packwriter;
  // These numbers are the keys the entries use: 11 and 12 go with menu 1, and entries of menu 2
  // carry sub-menu 0.
  const std::vector<ClothesMenu> menus = {{1, "时装", {{11, "上衣"}, {12, "帽子"}}}, {2, "饰品", {}}};
  // A full shelf page of tops, some not owned (the mall's), and a few hats
  // and hair ornaments.
  const std::vector<ClothesEntry> entries = {
      Clothes(1, 11, 2, 8101, "晚礼服", 28, 3, false),   Clothes(1, 11, 1, 8102, "水手服", 28, 4, false),
      Clothes(1, 11, 3, 8103, "皇家礼服", 28, 5, true),  Clothes(1, 12, 1, 8104, "草帽", 24, 2, false),
      Clothes(2, 0, 1, 8105, "星星发卡", 35, 1, false),  Clothes(2, 0, 2, 8106, "月亮发卡", 35, 2, true),
      Clothes(1, 11, 4, 8111, "旅行衬衫", 28, 1, false), Clothes(1, 11, 5, 8112, "格子衬衫", 28, 2, true),
      Clothes(1, 11, 6, 8113, "针织毛衣", 28, 6, false), Clothes(1, 11, 7, 8114, "骑士外套", 28, 1, true),
      Clothes(1, 11, 8, 8115, "丝绸长裙", 28, 3, false), Clothes(1, 11, 9, 8116, "学院制服", 28, 4, true),
      Clothes(1, 11, 10, 8117, "渔夫背心", 28, 2, false), Clothes(1, 11, 11, 8118, "节日礼服", 28, 5, true),
      Clothes(1, 11, 12, 8119, "花边衬衫", 28, 6, false), Clothes(1, 12, 2, 8120, "礼帽", 24, 1, true),
      Clothes(1, 12, 3, 8121, "毛线帽", 24, 3, false),   Clothes(1, 12, 4, 8122, "贝雷帽", 24, 4, true),
      Clothes(2, 0, 3, 8123, "蝴蝶结", 35, 3, false),    Clothes(2, 0, 4, 8124, "珍珠发卡", 35, 4, true),
  };
  // The menus go first, the entries that refer to them second and the opening last, so the data
  // has been sent by the time the wardrobe opens. The menu body goes out as it is; the longer
  // entry body is compressed.
  return {ClothesMsg(64, owner, ClothesMenuBody(menus)),
          ClothesMsg(65, owner, ClothesCompressed(ClothesEntryBody(entries))), ClothesMsg(66, owner)};
}

std::string DemoSafePack() {
  using namespace packwriter;
  // Slots count from 0, so these are the first and seventh; the gem in slot 6 is the one behind
  // the run-out row.
  const Bytes block = PackBlock(kSafePack, {{0, Gem(9001, "红宝石")}, {6, Gem(9002, "蓝宝石")}});
  std::string body(block.begin(), block.end());
  // The six row counters: row 1 rented, row 2 run out (its gem stays locked).
  body += gamescript::Le32(600) + gamescript::Le32(0) + gamescript::Le32(0) + gamescript::Le32(0) + gamescript::Le32(0) + gamescript::Le32(0);
  return gamescript::Message(kPackContents, 0, kSafePackListing, 0, 0, body);
}

// Requests under 12 bytes are left unclaimed even when their type matches, which keeps the byte
// reads below in range.
bool ServeDemoItems(const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  if (type == kWardrobeRequest && request.size() >= 12) {
    // The owner is the first four bytes, low byte first. The top byte is widened to unsigned
    // before its shift, as a value of 0x80 or more would not fit a signed int.
    const int32_t owner = static_cast<int32_t>(static_cast<uint8_t>(request[0]) | static_cast<uint8_t>(request[1]) << 8 |
                                               static_cast<uint8_t>(request[2]) << 16 |
                                               static_cast<uint32_t>(static_cast<uint8_t>(request[3])) << 24);
    const std::vector<std::string> wardrobe = DemoWardrobe(owner);
    replies.insert(replies.end(), wardrobe.begin(), wardrobe.end());
    return true;
  }
  if (type == kSafePackRequest && request.size() >= 12) {
    const uint8_t operation = static_cast<uint8_t>(request[10]);
    // The size goes out ahead of the contents that fill it. Other operations are claimed but get
    // no reply.
    if (operation == 0) {
      replies.push_back(DemoSafePackSize());
      replies.push_back(DemoSafePack());
    }
    return true;
  }
  return false;
}


namespace {

using gamescript::Message;

constexpr uint16_t kOtherPlayerInfo = 751;
constexpr uint8_t kDemoItemsBag = 1;
// The offsets below leave 30 bytes for the name (25 to 54), 40 for the title (55 to 94), 36 for
// the guild (95 to 130) and 36 for the title prefix (131 to 166, the record's end).
constexpr size_t kPlayerLookRecordSize = 167;
// The record's fields: looks values, the player id and the texts.
constexpr size_t kLooksA = 14, kLooksB = 15, kBadge = 16, kPortraitAt = 17, kPlayerIdAt = 21, kNameAt = 25, kTitleAt = 55,
                 kGuildAt = 95, kTitlePrefixAt = 131;

// Returns the image as a string so that it can be joined to a record; BagEntry turns it back into
// bytes for a pack block.
std::string ItemEntry(uint32_t serial, const char* name, uint16_t stdMode, uint16_t shape, uint16_t amount) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.name = name;
  item.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(name));
  item.stdMode = stdMode;
  item.shape = shape;
  item.amount = amount;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
  return std::string(bytes.begin(), bytes.end());
}

packwriter::PackEntry BagEntry(uint8_t slot, const std::string& image) {
  return {slot, packwriter::Bytes(image.begin(), image.end())};
}

// Overwrites as many bytes as the text has, so the record keeps its length and the zeros after the
// text remain. Nothing is cut off: the caller must choose a text that fits its field.
void PutText(std::string& record, size_t at, const std::string& text) { record.replace(at, text.size(), text); }

}  // namespace

// Bag slots 20-24: the furniture of the house demo takes 10-12.
std::string DemoEnhanceItems() {
  const packwriter::Bytes block = packwriter::PackBlock(
      kDemoItemsBag, {BagEntry(kDemoDecoPieceSlot, ItemEntry(kDemoDecoPiece, "星光披风", 28, 0, 1)),
                      BagEntry(kDemoBoringToolSlot, ItemEntry(kDemoBoringTool, "金刚锥", 202, 7, 3)),
                      BagEntry(kDemoGemSlot, ItemEntry(kDemoGem, "红宝石", 350, 1, 2)),
                      BagEntry(kDemoDyeSlot, ItemEntry(kDemoDye, "外套染色剂", 268, 36, 5)),
                      BagEntry(kDemoOilSlot, ItemEntry(kDemoOil, "祝福油", 276, 1, 4))});
  return std::string(block.begin(), block.end());
}

// The fixed-size record comes first and the worn items follow it, each as one slot byte and then
// its item image.
std::string DemoAnnLook() {
  std::string record(kPlayerLookRecordSize, '\0');
  // Her looks as she stands in the town.
  record.replace(0, sizeof packwriter::DEMO_PARTNER_LOOKS, reinterpret_cast<const char*>(packwriter::DEMO_PARTNER_LOOKS),
                 sizeof packwriter::DEMO_PARTNER_LOOKS);
  // Single-byte fields are set after the looks are copied in, so the copy cannot overwrite them.
  record[kLooksA] = 1;
  record[kLooksB] = 1;
  record[kBadge] = 2;
  // Her own portrait, kind 1 of the interface pack's portraits.
  record[kPortraitAt] = 1;
  // The id is stored low byte first, in bytes 21 to 24, right before the name.
  for (int i = 0; i < 4; i++) record[kPlayerIdAt + i] = static_cast<char>((kDemoAnnId >> (8 * i)) & 0xFF);
  PutText(record, kNameAt, kDemoPartner);
  PutText(record, kTitlePrefixAt, "见习");
  PutText(record, kTitleAt, "剑士");
  PutText(record, kGuildAt, "晨星旅团");
  // Her coat (slot 0) and weapon (slot 1).
  const std::string entries = std::string(1, '\0') + ItemEntry(9601, "旅者外衣", 10, 1, 1) + std::string(1, '\1') +
                              ItemEntry(9602, "细剑", 5, 2, 1);
  return Message(kOtherPlayerInfo, 0, 0, 0, 0, record + entries);
}

bool ServeDemoPlayerLook(const std::string& request, std::vector<std::string>& replies) {
  if (gamescript::TypeOf(request) != kLookPlayerInfo || request.size() < 4) return false;
  const uint32_t asked = static_cast<uint8_t>(request[0]) | static_cast<uint8_t>(request[1]) << 8 |
                         static_cast<uint8_t>(request[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(request[3])) << 24;
  // A look at another player is claimed without a reply.
  if (asked != static_cast<uint32_t>(kDemoAnnId)) return true;
  // Her hot items first: the look's panel takes its list when it opens.
  replies.push_back(DemoOtherHotItems());
  replies.push_back(DemoAnnLook());
  return true;
}

}  // namespace demogame
