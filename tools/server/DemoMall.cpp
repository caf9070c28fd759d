/*
 * Serves the demo's item mall: the opening command, the shelf of a sub-type and the purchase of a
 * hot item. Goods are computed from their position in a loop, so catalogue and shelves need no
 * stored stock. The one thing that changes is the caller's serial counter, which moves on with
 * each piece sold.
 */
#include "tools/server/DemoMall.h"

#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/MallWriter.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

using gamescript::Message;

constexpr uint16_t kMallAsk = 1011, kShelfAsk = 1015, kMallTypes = 653, kBuyMenu = 645;
constexpr uint16_t kMallMenuValue = 8000, kShelfKind = 2, kMallShelf = 3, kRankingKind = 128;
constexpr char kMallCommand[] = "@dianquan";
// The hot-item purchase (the template at 6) and the bag's new piece: pack 1,
// announced (not silent).
constexpr uint16_t kHotItemBuy = 848, kBagAdd = 200, kBagPack = 1, kAnnounced = 0;
constexpr size_t kHotItemTemplateAt = 6;

// Built on the first call and shared by reference afterwards. The keys 11 and 21 are repeated by
// the featured goods.
const std::vector<packwriter::MallTypeGroup>& DemoMallTypes() {
  static const std::vector<packwriter::MallTypeGroup> types = {
      {1, {{11, "时装"}, {12, "饰品"}}},
      {2, {{21, "药品"}}},
  };
  return types;
}

}  // namespace

std::string DemoMallCatalogue() {
  std::vector<packwriter::MallFeatured> featured;
  const char* names[] = {"红玫瑰", "蓝宝石", "回神露", "止血草", "烟花"};
  for (int i = 0; i < 5; i++) {
    packwriter::MallGood good{static_cast<uint32_t>(8100 + i), 100 * (i + 1), names[i], static_cast<uint16_t>(i), 1, 2};
    // Goods type 1 or 2, the sub-type's key, the order.
    const int type = i < 3 ? 1 : 2, key = i < 3 ? 11 : 21;
    // Packs three numbers into one: the order from bit 16, the key from bit 8 and the type below.
    // The first good gives 4, 11 and 1, or 0x40B01; the last gives 0, 21 and 2, or 0x1502.
    featured.push_back({good, (4 - i) << 16 | key << 8 | type});
  }
  return packwriter::MallCatalogueBody(DemoMallTypes(), featured);
}

std::string DemoMallShelf(int type, int key) {
  std::vector<packwriter::MallGood> goods;
  for (int i = 0; i < 10; i++) {
    // Type 1 with key 11 gives 8000 + 100 + 110, so serials 8210 to 8219. The pair is not checked
    // against the type list.
    const uint32_t serial = static_cast<uint32_t>(8000 + type * 100 + (key & 0x0F) * 10 + i);
    goods.push_back({serial, 50 + 10 * i, i % 2 ? "蓝宝石" : "红玫瑰", static_cast<uint16_t>(i), 20, static_cast<uint8_t>(i % 3 == 0 ? 2 : 0)});
  }
  return Message(kBuyMenu, 0, static_cast<uint16_t>(goods.size()), kShelfKind, kMallShelf,
                 packwriter::MallShelfBody(goods));
}

namespace {

std::string BoughtHotItem(uint32_t serial, int index) {
  const packwriter::Bytes image = packwriter::ItemImageBytes(packwriter::DemoTemplateItem(index, serial));
  return Message(kBagAdd, 0, kBagPack, kAnnounced, 0, std::string(image.begin(), image.end()));
}

}  // namespace

bool ServeDemoMall(uint32_t& nextSerial, const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  if (type == kHotItemBuy && request.size() >= kHotItemTemplateAt + 2) {
    const int index = static_cast<uint8_t>(request[kHotItemTemplateAt]) | static_cast<uint8_t>(request[kHotItemTemplateAt + 1]) << 8;
    // A template the demo does not have is not sold.
    if (index >= 1 && index <= packwriter::kDemoItemTemplates) replies.push_back(BoughtHotItem(nextSerial++, index));
    return true;
  }
  if (type == kMallAsk && gamescript::BodyOf(request) == kMallCommand) {
    replies.push_back(Message(kMallTypes, 0, 0, 0, 5, DemoMallCatalogue()));
    // The two empty entries hold places four and five, which keeps Dee and Eve at six and seven.
    replies.push_back(Message(kBuyMenu, 0, 0, kRankingKind, 0,
                              packwriter::MallRankingBody({{"Ann", 30}, {"Bo", 24}, {"Cy", 12}, {}, {}, {"Dee", 40}, {"Eve", 8}})));
    replies.push_back(DemoMallShelf(1, 11));
    return true;
  }
  if (type == kShelfAsk && request.size() >= 10) {
    replies.push_back(DemoMallShelf(static_cast<uint8_t>(request[8]), static_cast<uint8_t>(request[9])));
    return true;
  }
  return false;
}

}  // namespace demogame
