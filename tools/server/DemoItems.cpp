#include "tools/server/DemoItems.h"

#include <cstdint>

#include "tools/packwriter/ClothesWriter.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

constexpr uint16_t kSafePackRequest = 290, kWardrobeRequest = 291, kPackContents = 201, kOptionList = 433;
constexpr uint16_t kSafePackListing = 2;
constexpr uint8_t kSafePack = 30;
constexpr uint16_t kSafePackSizeAt = 380;
constexpr int32_t kDemoPlayer = 1000;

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
  e.item.looks = 1;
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

std::string DemoSafePackSize() {
  return gamescript::Message(kOptionList, kDemoPlayer, 0, 0, 0, gamescript::Le16(1) + gamescript::Le16(kSafePackSizeAt) + std::string(1, '\x0a'));
}

std::vector<std::string> DemoWardrobe(int32_t owner) {
  using namespace packwriter;
  const std::vector<ClothesMenu> menus = {{1, "时装", {{11, "上衣"}, {12, "帽子"}}}, {2, "饰品", {}}};
  const std::vector<ClothesEntry> entries = {
      Clothes(1, 11, 2, 8101, "晚礼服", 28, 3, false),  Clothes(1, 11, 1, 8102, "水手服", 28, 4, false),
      Clothes(1, 11, 3, 8103, "皇家礼服", 28, 5, true), Clothes(1, 12, 1, 8104, "草帽", 24, 2, false),
      Clothes(2, 0, 1, 8105, "星星发卡", 35, 1, false), Clothes(2, 0, 2, 8106, "月亮发卡", 35, 2, true),
  };
  return {ClothesMsg(64, owner, ClothesMenuBody(menus)),
          ClothesMsg(65, owner, ClothesCompressed(ClothesEntryBody(entries))), ClothesMsg(66, owner)};
}

std::string DemoSafePack() {
  using namespace packwriter;
  const Bytes block = PackBlock(kSafePack, {{0, Gem(9001, "红宝石")}, {6, Gem(9002, "蓝宝石")}});
  std::string body(block.begin(), block.end());
  // The six row counters: row 1 rented, row 2 run out (its gem stays locked).
  body += gamescript::Le32(600) + gamescript::Le32(0) + gamescript::Le32(0) + gamescript::Le32(0) + gamescript::Le32(0) + gamescript::Le32(0);
  return gamescript::Message(kPackContents, 0, kSafePackListing, 0, 0, body);
}

bool ServeDemoItems(const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  if (type == kWardrobeRequest && request.size() >= 12) {
    const int32_t owner = static_cast<int32_t>(static_cast<uint8_t>(request[0]) | static_cast<uint8_t>(request[1]) << 8 |
                                               static_cast<uint8_t>(request[2]) << 16 |
                                               static_cast<uint32_t>(static_cast<uint8_t>(request[3])) << 24);
    const std::vector<std::string> wardrobe = DemoWardrobe(owner);
    replies.insert(replies.end(), wardrobe.begin(), wardrobe.end());
    return true;
  }
  if (type == kSafePackRequest && request.size() >= 12) {
    const uint8_t operation = static_cast<uint8_t>(request[10]);
    if (operation == 0) {
      replies.push_back(DemoSafePackSize());
      replies.push_back(DemoSafePack());
    }
    return true;
  }
  return false;
}

}  // namespace demogame
