#include "tools/server/DemoGame.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/DemoPacks.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/packwriter/ElementStreamWriter.h"
#include "tools/packwriter/GardenWriter.h"
#include "tools/packwriter/GuildWriter.h"
#include "tools/packwriter/HelpFileWriter.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/NulFields.h"
#include "tools/packwriter/PetWriter.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/server/DemoDating.h"
#include "tools/server/DemoExchange.h"
#include "tools/server/DemoSocial.h"
#include "tools/packwriter/ShopWriter.h"
#include "tools/server/DemoItems.h"
#include "tools/server/DemoMall.h"
#include "tools/server/DemoQuizzes.h"
#include "tools/server/DemoTrade.h"
#include "tools/packwriter/PkBoardWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/MissionScript.h"

namespace demogame {

namespace {

using gamescript::Le16;
using gamescript::Le32;
using gamescript::Message;

enum : uint16_t {
  DEMO_REQ_MAP_VIEW = 1033,
  DEMO_REQ_WALK = 3011,
  DEMO_REQ_RUN = 3012,
  DEMO_REQ_CHAT = 3030,
  DEMO_MSG_APPEAR = 10,
  DEMO_MSG_DISAPPEAR = 30,
  DEMO_MSG_MOVE = 11,
  DEMO_MSG_TALK = 40,
  DEMO_MSG_SYSTEM = 100,
  DEMO_MSG_PRIVATE = 103,
  DEMO_MSG_GUILD = 104,
  DEMO_MSG_ACCEPT_STEP = 416,
  DEMO_MSG_WELCOME = 658,
  DEMO_MSG_SERVER_TIME = 2826,
  DEMO_MSG_ENTER_MAP = 51,
  DEMO_MSG_SMALL_MAP = 710,  // the small map of the map entered, by number (0: none)
  DEMO_RESTAURANT = 886,  // both ways
  DEMO_GARDEN = 884,
  DEMO_MSG_PLAYER_RECORD = 52,
  DEMO_MSG_MAP_NAME = 54,
  DEMO_MSG_OBJECT_SHOW = 434,
  DEMO_HOUSE_OPER = 1428,
  DEMO_MSG_PIECE_ADD = 1426,
  DEMO_MSG_PIECE_REMOVE = 1427,
  DEMO_MSG_PIECE_FIELDS = 1457,
  DEMO_REQ_NPC_TALK = 1010,
  DEMO_REQ_NPC_CHOICE = 1011,
  DEMO_MSG_NPC_MENU = 643,
  DEMO_MSG_NPC_END = 644,
  DEMO_REQ_ATTACK = 3014,
  DEMO_REQ_CAST = 3017,
  DEMO_REQ_PICK_UP = 1001,
  DEMO_MSG_ACTION = 417,
  DEMO_MSG_GROUND_ITEM = 610,
  DEMO_MSG_GROUND_ITEM_GONE = 611,
  DEMO_MSG_BAG_ADD = 200,
};

// House operations of the client the demo answers, and what it sends back.
enum : uint16_t {
  HOUSE_PLACE = 1, HOUSE_MOVE = 2, HOUSE_TAKE_BACK = 6, HOUSE_SWITCH = 9,
  HOUSE_ENTER = 7, HOUSE_FLY_IN = 392, HOUSE_STATE_FIELD = 46,
  HOUSE_PROPERTIES = 3, HOUSE_REPAIR = 10, HOUSE_REPAIR_ALL = 13, HOUSE_CHARGE = 14, HOUSE_WISH_USE = 21,
  HOUSE_WISH_OPEN = 30, HOUSE_CARDS = 26, HOUSE_BOOK = 27, HOUSE_HELP_TEXT = 33,
  HOUSE_TRANSPORT_HITS = 34, HOUSE_FIREPLACE = 36, HOUSE_TRANSPORT_MAPS = 38, HOUSE_POINTING = 40,
  HOUSE_POINTING_GO = 41,
};

// A figure of the demo world that wanders around its home tile.
struct SDemoFigure {
  int32_t id;
  uint8_t kind;  // 1 a monster, 2 an NPC
  uint16_t look;
  uint16_t homeX, homeY;
};

// The town's NPCs stand near the entry; the field's monsters east of it.
const SDemoFigure kDemoFigures[kFigureCount] = {
    {2001, 2, 1, 21, 17}, {2002, 2, 1, 23, 23}, {3001, 1, 160, 31, 18}, {3002, 1, 160, 32, 22}, {3003, 1, 160, 34, 20},
    {kArenaMaster, 2, 1, 15, 18}, {kBoardKeeper, 2, 1, 15, 23},  // west of the entry, out of its first view
    {kShopKeeper, 2, 1, 15, 13}, {kNotary, 2, 1, kNotaryX, kNotaryY},
};

// Each figure steps around its home, one step of the ring a turn.
const int8_t kDemoWanderX[] = {1, 1, 0, -1, -1, -1, 0, 1};
const int8_t kDemoWanderY[] = {0, 1, 1, 1, 0, -1, -1, -1};

std::string WalkTo(const SDemoFigure& f, uint16_t x, uint16_t y) {
  constexpr uint16_t kWalkMode = 1;
  const std::string entry = Le32(static_cast<uint32_t>(f.id)) + Le16(x) + Le16(y) + Le32(0);
  return Message(DEMO_MSG_MOVE, f.id, kWalkMode << 8, x, y, entry);
}

// The demo character heads "晨星旅团": its board and an event come on the
// first tick after the entry; the guild's data answer the guild request 883/100.
// A friend deleted (67, the name).
constexpr uint16_t kDemoDeleteFriend = 67;
constexpr uint16_t kDemoGuildMsg = 883, kDemoGuildAsk = 100, kDemoGuildExpel = 103, kDemoGuildBoard = 753;
constexpr uint32_t kDemoGuildEventTime = 1714608000;
constexpr uint16_t kDemoItemsMsg = 201;  // the pack-contents message
constexpr uint8_t kDemoBagPack = 1;
constexpr uint32_t kDemoCoreSerial = 9001;
// A legend treasure card and its key in the bag; the wheel's multiplier.
constexpr uint32_t kDemoCardSerial = 9002, kDemoKeySerial = 9003;
constexpr int kDemoCardSlot = 6, kDemoKeySlot = 7, kDemoWheelMultiplier = 5;
constexpr uint16_t kDemoTreasureOper = 836, kDemoRankingAsk = 1304;
constexpr int kDemoRunners = 23;
// The fortune pig: the amulet worn, and its record sent on entry and on
// every request (1713).
constexpr uint32_t kDemoAmuletSerial = 9010;
constexpr uint16_t kDemoPigAsk = 1713;
// Treasure-grid vouchers in the bag, and the grid's requests.
constexpr uint32_t kDemoVoucherSerial = 9011;
constexpr int kDemoVoucherSlot = 25;
constexpr uint16_t kDemoGridAsk = 1799;
// Hundred-grid dig vouchers in the bag, and the dig's requests.
constexpr uint32_t kDemoDigVoucherSerial = 9012;
constexpr int kDemoDigVoucherSlot = 26;
constexpr uint16_t kDemoHundredGrid = 256;

gamescript::PigRecord DemoPig() {
  gamescript::PigRecord pig;
  pig.level = 4;
  pig.satiety = 1400;
  pig.growth = 21000;
  pig.expValue = 6400;
  pig.expFull = 20000;
  pig.expFill = 100;
  pig.skillFill = 45;
  pig.mysteryFill = 80;
  pig.rate = 5;
  pig.rates = {3, 4, 5, 6, 8};
  return pig;
}

// The demo character's pet, out, with the pet pack (1), trade (4), sale (7)
// and compose (10) skills, each usable at level 1.
constexpr uint8_t kDemoPetPack = 3;
constexpr uint16_t kPetSkillRequest = 1299, kPetSkillReply = 3603, kPetUseSkill = 1;
constexpr uint16_t kDemoPetSkills[] = {1, 4, 7, 10};
constexpr uint16_t kPetSkillUsable = 0x20, kPetSkillLevel1 = 1 << 10;

packwriter::Bytes DemoPet() {
  packwriter::PetRecord pet;
  pet.serial = 9100;
  pet.name = "小旋风";
  pet.level = 12;
  pet.vigour = 80;
  pet.vigourCap = 100;
  pet.caps = {100, 60, 45, 30};
  pet.intimacy = 40;
  pet.intimacyNext = 100;
  pet.figure = packwriter::DEMO_PET_FIGURE;
  for (size_t i = 0; i < std::size(kDemoPetSkills); ++i) {
    pet.skills[i] = static_cast<uint16_t>(kDemoPetSkills[i] | kPetSkillUsable | kPetSkillLevel1);
  }
  packwriter::Bytes image = packwriter::PetRecordBytes(pet);
  image.resize(156);  // the pack block carries the wire image
  return image;
}

}  // namespace

std::string PackContents() {
  // A stack of 25 magic cores in the bag's fifth slot, to give to the guild.
  packwriter::ItemImage cores;
  cores.serial = kDemoCoreSerial;
  cores.name = "魔核";
  cores.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(cores.name.c_str()));
  cores.stdMode = 268;
  cores.shape = 4 << 8 | 93;
  cores.amount = 25;
  packwriter::ItemImage card;
  card.serial = kDemoCardSerial;
  card.name = "传说纸牌";
  card.stdMode = 174;
  card.shape = 1;
  card.looks = 500;
  packwriter::ItemImage key = card;
  key.serial = kDemoKeySerial;
  key.name = "传说钥匙";
  key.stdMode = 175;
  key.looks = 501;
  key.dura = key.duraMax = 4;
  packwriter::ItemImage vouchers;
  vouchers.serial = kDemoVoucherSerial;
  vouchers.name = "藏宝格凭证";
  vouchers.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(vouchers.name.c_str()));
  vouchers.stdMode = 268;
  vouchers.amount = 20;
  packwriter::ItemImage digVouchers = vouchers;
  digVouchers.serial = kDemoDigVoucherSerial;
  digVouchers.name = "挖宝凭证";
  digVouchers.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(digVouchers.name.c_str()));
  digVouchers.shape = 0x0616;
  const packwriter::Bytes bag = packwriter::PackBlock(kDemoBagPack, {{4, packwriter::ItemImageBytes(cores)},
                                                                     {kDemoCardSlot, packwriter::ItemImageBytes(card)},
                                                                     {kDemoKeySlot, packwriter::ItemImageBytes(key)},
                                                                     {kDemoVoucherSlot, packwriter::ItemImageBytes(vouchers)},
                                                                     {kDemoDigVoucherSlot, packwriter::ItemImageBytes(digVouchers)}});
  const packwriter::Bytes cards = packwriter::DemoInvitationCards();
  const packwriter::Bytes pets = packwriter::PackBlock(kDemoPetPack, {{0, DemoPet()}});
  const packwriter::Bytes staff = packwriter::DemoStaffCards();
  const packwriter::Bytes furniture = packwriter::DemoFurnitureBag();
  return Message(kDemoItemsMsg, 0, 0, 0, 0,
                 std::string(bag.begin(), bag.end()) + DemoStartingPacks() + DemoEnhanceItems() + DemoDeviceBag() +
                     gamescript::PigAmuletBlock(kDemoAmuletSerial) +
                     std::string(cards.begin(), cards.end()) + std::string(pets.begin(), pets.end()) +
                     std::string(staff.begin(), staff.end()) + std::string(furniture.begin(), furniture.end()) +
                     packwriter::GardenDemoToolCards(kDemoBagPack));
}

void AddGuildEntry(const SDemoGame& game, std::vector<std::string>& replies) {
  const std::string board =
      packwriter::GuildBoardText({"晨星旅团", game.character, "0", "0", "今晚八点城门集合", "先锋队", "", ""});
  replies.push_back(Message(kDemoGuildBoard, 0, 0, 0, 0, board + std::string(1, '\0')));
  replies.push_back(packwriter::GuildMessage(322, 0, 0,
                                             packwriter::GuildEventRecord("欢迎回来，旅团今日活动已开启", kDemoGuildEventTime, 0)));
  replies.push_back(PackContents());
  replies.push_back(gamescript::PigDataMsg(gamescript::PigRecordBytes(DemoPig())));
}

// Three activity bulletins after the entry, one of each window: words, a
// picture and an animation; they show one after another.
void AddBulletins(std::vector<std::string>& replies) {
  // The words in the palette's pale yellow (150), which reads on the
  // bulletin's navy sheet.
  replies.push_back(gamescript::BulletinMsg("城门广场今晚八点举行篝火晚会，欢迎各位旅人参加！", 150, 0, 0));
  replies.push_back(gamescript::BulletinMsg("寻宝活动", 6, packwriter::DEMO_BULLETIN_PICTURE, 0));
  replies.push_back(gamescript::BulletinMsg("布偶军团来袭", 7, 0, packwriter::DEMO_BULLETIN_CARTOON));
}

namespace {

void AddGuildData(const SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  if (request.size() < 8) return;
  const uint16_t subType = static_cast<uint8_t>(request[6]) + (static_cast<uint8_t>(request[7]) << 8);
  // An expelled member (883/103 with a name) leaves: 302 names her.
  if (subType == kDemoGuildExpel && request.size() > 12) {
    replies.push_back(packwriter::GuildMessage(302, 0, 0, request.substr(12) + std::string(1, '\0')));
    return;
  }
  if (subType != kDemoGuildAsk) return;
  replies.push_back(packwriter::GuildMessage(200, 0, 0, packwriter::GuildInfoBody(packwriter::DemoGuildInfo(game.character))));
  replies.push_back(
      packwriter::GuildMessage(201, 0, 0, packwriter::GuildGroupsBody(packwriter::DemoGuildGroups(game.character))));
  replies.push_back(packwriter::GuildMessage(211, 0, 0, packwriter::GuildOtherBody(packwriter::DemoGuildOther())));
}

uint16_t U16At(const std::string& bytes, size_t at);
uint32_t U32At(const std::string& bytes, size_t at);

// The purchase window's and the storage's requests on the own restaurant
// (sub-type 3): the store, a stored good destroyed, the garden's fruits,
// buying materials with the food coupons and importing fruits; each answer
// is a goods message (5) of that operation. Material prices are the data
// file's: 8, 9 and 10 coupons for 101-103.
void ServeRestaurantStock(SDemoGame& game, uint16_t operation, uint16_t good, const std::string& body,
                          std::vector<std::string>& replies) {
  enum : uint16_t { LIST = 0, DESTROY = 1, BUY = 2, GARDEN = 3, IMPORT = 4 };
  const auto entries = [](const std::map<uint16_t, uint32_t>& goods) {
    std::vector<std::pair<uint16_t, uint32_t>> out(goods.begin(), goods.end());
    return packwriter::RestaurantStockBytes(out);
  };
  std::map<uint16_t, uint32_t> changed;
  for (size_t at = 0; at + 6 <= body.size(); at += 6) {
    const uint16_t id = U16At(body, at);
    const uint32_t count = U32At(body, at + 2);
    if (operation == BUY && id >= 101 && id <= 103 && game.coupons >= count * (id - 93u)) {
      game.coupons -= count * (id - 93u);
      changed[id] = game.store[id] += count;
    } else if (operation == IMPORT && game.garden[id] >= count) {
      game.garden[id] -= count;
      changed[id] = game.store[id] += count;
    }
  }
  if (operation == DESTROY && game.store.erase(good)) {
    replies.push_back(packwriter::RestaurantMsg(5, static_cast<int32_t>(game.coupons), DESTROY, good));
  }
  if (operation == LIST) replies.push_back(packwriter::RestaurantMsg(5, static_cast<int32_t>(game.coupons), 0, 0, entries(game.store)));
  if (operation == GARDEN) replies.push_back(packwriter::RestaurantMsg(5, 0, 3, 0, entries(game.garden)));
  if (operation == BUY || operation == IMPORT) {
    replies.push_back(packwriter::RestaurantMsg(5, static_cast<int32_t>(game.coupons), 2, 0, entries(changed)));
  }
  if (operation == IMPORT) {
    replies.push_back(packwriter::RestaurantMsg(5, 0, 4));
    replies.push_back(packwriter::RestaurantMsg(5, 0, 3, 0, entries(game.garden)));
  }
}

// The kitchenware offers (sub-type 60): the list (of any band), a refresh
// (the same five offers again, none bought) and buying one by its serial.
void ServeKitchenware(SDemoGame& game, uint16_t operation, int32_t serial, std::vector<std::string>& replies) {
  constexpr uint32_t kFirstOffer = 7001;
  constexpr int32_t kServerTime = 13 * 3600;  // a list made at 13 o'clock: 5 hours to the next
  const std::span<const char* const> names = packwriter::DemoKitchenwareNames();
  if (operation == 1 || operation == 2) game.offersBought.assign(names.size(), false);
  if (operation == 3 && serial >= static_cast<int32_t>(kFirstOffer) &&
      serial < static_cast<int32_t>(kFirstOffer + names.size())) {
    game.offersBought[static_cast<size_t>(serial) - kFirstOffer] = true;
  }
  packwriter::PropEntries offers;
  for (uint16_t i = 0; i < names.size(); i++) {
    packwriter::ItemImage item;
    item.serial = kFirstOffer + i;
    item.name = names[i];
    item.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(names[i]));
    item.stdMode = 63;
    item.ac2 = static_cast<uint16_t>(1 + i);
    item.mac1 = static_cast<uint16_t>(200 * (i + 1));
    const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
    offers.push_back({0, std::string(1, game.offersBought[i] ? '\1' : '\0') + std::string(bytes.begin(), bytes.end())});
  }
  replies.push_back(packwriter::RestaurantMsg(60, kServerTime, 0, 0, packwriter::PropList(offers)));
}

// The kitchen's requests (sub-type 2): the menu, answered with the sample
// restaurant's, and each change of a dish (chef, rate, special, sold to
// players), answered as done with the menu operation that applies it.
void ServeKitchen(const SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  enum : uint16_t { ASK = 0, CHEF = 2, RATE = 3, SPECIAL = 5, SOLD = 6 };
  enum : uint16_t { LISTED = 0, CHEF_CHANGED = 4, RATE_CHANGED = 6, CHEF_REMOVED = 8, SPECIAL_DONE = 10, SOLD_DONE = 12 };
  const uint16_t operation = U16At(request, 8), dish = U16At(request, 10);
  const int32_t value = static_cast<int32_t>(U32At(request, 0));
  switch (operation) {
    case ASK: {
      const packwriter::RestaurantScene sample = packwriter::SampleRestaurant(game.character, "");
      replies.push_back(packwriter::RestaurantMsg(4, 0, LISTED, 12, packwriter::RestaurantMenuBytes(sample.menu)));
      break;
    }
    case CHEF: replies.push_back(packwriter::RestaurantMsg(4, value, value ? CHEF_CHANGED : CHEF_REMOVED, dish)); break;
    case RATE: replies.push_back(packwriter::RestaurantMsg(4, value, RATE_CHANGED, dish)); break;
    case SPECIAL: replies.push_back(packwriter::RestaurantMsg(4, 0, SPECIAL_DONE, dish)); break;
    case SOLD: replies.push_back(packwriter::RestaurantMsg(4, 0, SOLD_DONE, dish)); break;
    default: break;
  }
}

// A guest's order (sub-type 11) at the neighbour's table: the seat taken
// starts the order, a dish ordered is accepted, the seat given up is let go.
void ServeOrder(const std::string& request, std::vector<std::string>& replies) {
  enum : uint16_t { SIT = 0, ORDER = 2 };
  enum : uint16_t { STARTED = 0, ACCEPTED = 2 };
  const uint16_t operation = U16At(request, 8);
  if (operation == SIT) replies.push_back(packwriter::RestaurantMsg(10, 0, STARTED, 0));
  if (operation == ORDER && gamescript::BodyOf(request).size() >= 8) replies.push_back(packwriter::RestaurantMsg(10, 0, ACCEPTED, 0));
}

// The own restaurant's employee requests (sub-type 10): the recruit list,
// hiring one of it (the candidate marked hired) and a refreshed list.
void ServeEmployees(SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  enum : uint16_t { LIST = 0, HIRE = 1, REFRESH = 6 };
  enum : uint16_t { HIRED = 1 };
  const uint16_t operation = U16At(request, 8);
  if (operation == REFRESH) game.candidateSeed++;
  if (operation == LIST || operation == REFRESH) replies.push_back(packwriter::DemoCandidateList(game.candidateSeed, 600));
  if (operation == HIRE) replies.push_back(packwriter::RestaurantMsg(8, static_cast<int32_t>(U32At(request, 0)), HIRED));
}

// The smithy's requests: the equipment (sub-type 57) answered with the demo's
// wardrobe decorations and cookware, and a strengthening (59) of a piece by its serial: one level up
// (to 15 at most) but for every third attempt, the changed piece and then
// the result with the piece's level.
void ServeSmithy(SDemoGame& game, uint16_t subType, const std::string& request, std::vector<std::string>& replies) {
  constexpr uint16_t kEquip = 57, kUpdate = 53, kResult = 59, kSucceeded = 0, kFailed = 1;
  constexpr uint8_t kTop = 15;
  constexpr uint32_t kFirstSerial = 9600;
  if (game.cookware.empty()) game.cookware = packwriter::DemoCookwareLevels();
  if (subType == kEquip) {
    packwriter::PropEntries pieces = packwriter::DemoWardrobeDecorations();
    for (const auto& [slot, level] : game.cookware) pieces.push_back(packwriter::DemoCookwareEntry(slot, level));
    replies.push_back(packwriter::RestaurantMsg(kEquip, 0, 0, 0, packwriter::PropList(pieces)));
    return;
  }
  if (gamescript::BodyOf(request).size() < 8) return;
  const uint32_t serial = U32At(request, 12);
  auto piece = serial >= kFirstSerial ? game.cookware.find(static_cast<uint16_t>(serial - kFirstSerial)) : game.cookware.end();
  if (piece == game.cookware.end()) return;
  const bool success = ++game.strengthenTries % 3 != 0 && piece->second < kTop;
  if (success) piece->second++;
  replies.push_back(packwriter::RestaurantMsg(kUpdate, 0, 0, 0,
                                              packwriter::PropList({packwriter::DemoCookwareEntry(piece->first, piece->second)})));
  replies.push_back(packwriter::RestaurantMsg(kResult, 0, success ? kSucceeded : kFailed, piece->second));
}

// The restaurant's neighbours: pay-offs (35) of the own or the visited
// restaurant, its records (12) and events (17), the friends' restaurants
// (31, Bo with plates to wash), the rankings (34, zlib), yesterday's champion
// (33, Bo), a washing run (50 started, 51 stopped with 3 plates more each
// time) and the ranking words (32) accepted. True when it answered.
bool ServeRestaurantNeighbours(SDemoGame& game, uint16_t subType, const std::string& request,
                               std::vector<std::string>& replies) {
  using packwriter::RestaurantMsg;
  using packwriter::U32Bytes;
  const auto series = [](std::initializer_list<uint32_t> values) {
    std::string out;
    for (uint32_t v : values) out += U32Bytes(v);
    return out;
  };
  const uint16_t first = U16At(request, 8);
  switch (subType) {
    case 35: {
      const bool own = first == 0;
      replies.push_back(RestaurantMsg(
          35, 0, first, 0,
          packwriter::PropList({{0, own ? series({120, 80, 260, 900, 1400, 1100, 640}) : series({300, 500, 700, 2100, 2600, 1800, 900})},
                                {1, series({4300, 5200, 3900, 6100, 4800, 5600, 5000})},
                                {2, series({26000, 31000, 28000, 35000})}})));
      return true;
    }
    case 12:
      replies.push_back(RestaurantMsg(11, 0, 0, 0, std::string("Bo帮你刷了3个盘子") + '\0' + "Cyd在你的餐厅吃了红烧鱼" + '\0'));
      return true;
    case 17:
      replies.push_back(RestaurantMsg(18, 0, 0, 0, std::string("今日有美食评论家来访") + '\0'));
      return true;
    case 31:
      replies.push_back(RestaurantMsg(31, 0, first, 17,
                                      packwriter::RestaurantFriendBytes(game.neighbour.empty() ? "Bo" : game.neighbour, true) +
                                          packwriter::RestaurantFriendBytes("Cyd", false)));
      return true;
    case 34: {
      std::string money, fame, washing;
      const char* const players[] = {"Bo", "Cyd", "Dee", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jon", "Kim", "Lea", "Max"};
      for (uint32_t i = 0; i < 12; i++) {
        money += packwriter::RestaurantRankRowBytes(0, players[i], 900000u - 50000u * i, std::string(players[i]) + "的餐厅",
                                                    "欢迎光临", static_cast<uint16_t>(8 - i % 8));
        fame += packwriter::RestaurantRankRowBytes(0, players[i], 5000u - 300u * i, std::string(players[i]) + "的餐厅", "", 5);
        washing += packwriter::RestaurantRankRowBytes(0, players[i], 800u - 60u * i, std::string(players[i]) + "的餐厅", "", 4);
      }
      const std::string dishes = packwriter::RestaurantDishRankRowBytes(0, "Bo", 9, "Bo的餐厅") +
                                 packwriter::RestaurantDishRankRowBytes(1, "Cyd", 7, "Cyd的餐厅");
      replies.push_back(RestaurantMsg(34, 0, 0, 0,
                                      packwriter::RestaurantCompressed(packwriter::PropList(
                                          {{0, money}, {1, fame}, {3, dishes}, {4, washing}}))));
      return true;
    }
    case 33: {
      packwriter::ChampionInfo info;
      info.owner = game.neighbour.empty() ? "Bo" : game.neighbour;
      info.level = 5;
      info.money = 1280000;
      info.fame = 4600;
      info.income = 38000;
      info.ownIncome = 4500;
      info.chef = "小李";
      info.talent = 62;
      info.chefLevel = 40;
      info.guests = 410;
      info.ownGuests = 96;
      info.chefFame = 2400;
      const uint32_t curve[7] = {1200, 3000, 4200, 9000, 12000, 6000, 2600};
      const uint32_t own[7] = {120, 80, 260, 900, 1400, 1100, 640};
      for (int i = 0; i < 7; i++) info.curve[i] = curve[i], info.ownCurve[i] = own[i];
      replies.push_back(RestaurantMsg(33, 0, 278, 0, packwriter::ChampionInfoBytes(info)));
      return true;
    }
    case 50: replies.push_back(RestaurantMsg(50)); return true;
    case 51: {
      const uint32_t runs = ++game.washRuns;
      replies.push_back(RestaurantMsg(51, 0, static_cast<uint16_t>(3 * runs)));
      return true;
    }
    case 32: replies.push_back(RestaurantMsg(32)); return true;
    default: return false;
  }
}

// Entering the own restaurant (sub-type 1) or visiting one (5): the
// restaurant of that owner, or "no restaurant"; the purchase window's and
// the storage's requests on the own one.
void ServeRestaurant(SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  constexpr uint16_t kEnter = 1, kKitchen = 2, kVisit = 5, kNoRestaurant = 1, kStock = 3, kOrder = 11, kKitchenware = 60,
                     kEmployees = 10, kEquipment = 57, kStrengthen = 59;
  const uint16_t subType = request.size() >= 8 ? static_cast<uint16_t>(uint8_t(request[6]) | uint8_t(request[7]) << 8) : 0;
  if ((subType == kStock || subType == kKitchenware) && request.size() >= 12) {
    if (!game.shopReady) {
      const packwriter::RestaurantScene sample = packwriter::SampleRestaurant(game.character, "");
      game.coupons = sample.record.coupons;
      for (const auto& [id, count] : sample.stock) game.store[id] = count;
      game.garden = {{7, 12}, {8, 5}};  // a harvest waiting in the garden
      game.offersBought.assign(packwriter::DemoKitchenwareNames().size(), false);
      game.shopReady = true;
    }
    if (subType == kStock) {
      ServeRestaurantStock(game, U16At(request, 8), U16At(request, 10), gamescript::BodyOf(request), replies);
    } else {
      ServeKitchenware(game, U16At(request, 8), static_cast<int32_t>(U32At(request, 0)), replies);
    }
    return;
  }
  if (subType == kOrder && request.size() >= 12) {
    ServeOrder(request, replies);
    return;
  }
  if (subType == kEmployees && request.size() >= 12) {
    ServeEmployees(game, request, replies);
    return;
  }
  if ((subType == kEquipment || subType == kStrengthen) && request.size() >= 12) {
    ServeSmithy(game, subType, request, replies);
    return;
  }
  if (subType == kKitchen && request.size() >= 12) {
    ServeKitchen(game, request, replies);
    return;
  }
  if (request.size() >= 12 && ServeRestaurantNeighbours(game, subType, request, replies)) return;
  if (subType != kEnter && subType != kVisit) return;
  const std::string owner = gamescript::BodyOf(request);
  const std::vector<std::string>* shown = nullptr;
  if (owner == game.character) shown = &game.ownRestaurant;  // entered, or "返回" from a visit
  if (owner == game.neighbour && !game.neighbour.empty()) shown = &game.neighbourRestaurant;
  if (shown && !shown->empty()) {
    replies.insert(replies.end(), shown->begin(), shown->end());
  } else {
    replies.push_back(Message(DEMO_RESTAURANT, 0, kEnter, kNoRestaurant));
  }
}

uint16_t U16At(const std::string& bytes, size_t at) {
  return at + 2 <= bytes.size() ? static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8) : 0;
}
uint32_t U32At(const std::string& bytes, size_t at) { return U16At(bytes, at) | static_cast<uint32_t>(U16At(bytes, at + 2)) << 16; }

// The small map of a map entered: the map's own number (the demo's maps are
// named by their numbers), 0 for a name that is none.
std::string SmallMap(const std::string& map) {
  uint32_t number = 0;
  for (char c : map) {
    if (c < '0' || c > '9') return Message(DEMO_MSG_SMALL_MAP);
    number = number * 10 + static_cast<uint32_t>(c - '0');
    if (number > 0xFFFF) return Message(DEMO_MSG_SMALL_MAP);
  }
  return Message(DEMO_MSG_SMALL_MAP, 0, static_cast<uint16_t>(number));
}

// The town's NPCs: a click opens the NPC's words with a choice that goes on
// to a second page, and one that ends the talk.
bool IsDemoNpc(int32_t id) {
  return id != kGuildEnvoy && id != kArenaMaster && id != kBoardKeeper && id != kShopKeeper &&
         std::any_of(std::begin(kDemoFigures), std::end(kDemoFigures), [id](const SDemoFigure& f) { return f.id == id && f.kind == 2; });
}

void ServeNpc(const std::string& request, std::vector<std::string>& replies) {
  const int32_t npc = static_cast<int32_t>(U32At(request, 0));
  if (!IsDemoNpc(npc)) return;
  constexpr uint16_t kTextForm = 0, kMenuWord = 1;
  if (gamescript::TypeOf(request) == DEMO_REQ_NPC_TALK) {
    replies.push_back(Message(DEMO_MSG_NPC_MENU, npc, kTextForm, kMenuWord, 0,
                              std::string(kDemoNpcGreeting) + std::string(1, '\0')));
  } else if (gamescript::BodyOf(request) == kDemoNpcMoreCommand) {
    replies.push_back(Message(DEMO_MSG_NPC_MENU, npc, kTextForm, kMenuWord, 0,
                              std::string(kDemoNpcMore) + std::string(1, '\0')));
  } else if (gamescript::BodyOf(request) == kDemoTeamRoomCommand) {
    replies.push_back(Message(DEMO_MSG_NPC_END, npc));
    replies.push_back(DemoRoomList());
  } else if (gamescript::BodyOf(request) == kDemoNpcStoryCommand) {
    replies.push_back(Message(DEMO_MSG_NPC_END, npc));
    replies.push_back(gamescript::NpcBoxMsg(kDemoStoryBox, 0));
  } else {
    replies.push_back(Message(DEMO_MSG_NPC_END, npc));
  }
}

const SDemoFigure* DemoMonster(int32_t id) {
  for (const SDemoFigure& f : kDemoFigures) {
    if (f.id == id && f.kind == 1) return &f;
  }
  return nullptr;
}

// A herb on the ground.
std::string GroundHerb(const SDemoGame::SDrop& drop) {
  constexpr uint8_t kPlainName = 0, kNoColour = 1;
  const std::string body = Le16(kDemoDropPicture) + std::string(1, static_cast<char>(kPlainName)) + kDemoDropName +
                           std::string(1, static_cast<char>(kNoColour)) + std::string(2, '\0');
  return Message(DEMO_MSG_GROUND_ITEM, static_cast<int32_t>(drop.id), drop.x, drop.y, 0, body);
}

// The tile the figure stands on now: its home until it has wandered.
std::pair<uint16_t, uint16_t> FigureTile(const SDemoGame& game, const SDemoFigure& f) {
  const auto at = game.figureTiles.find(f.id);
  return at != game.figureTiles.end() ? at->second : std::pair<uint16_t, uint16_t>{f.homeX, f.homeY};
}

bool IsKilled(const SDemoGame& game, int32_t monster) {
  const auto hits = game.monsterHits.find(monster);
  return hits != game.monsterHits.end() && hits->second >= kDemoHitsToKill;
}

// An attack on a living monster: the player's attack with its one hit (health
// left in percent, the damage shown as digits), the last one killing; a
// killed monster drops the herb on the tile where it fell, and lies there
// until the wander tick takes it away.
void ServeAttack(SDemoGame& game, int32_t target, uint16_t code, std::vector<std::string>& replies) {
  const SDemoFigure* monster = DemoMonster(target);
  if (!monster) return;
  const auto [x, y] = FigureTile(game, *monster);
  int& hits = game.monsterHits[target];
  if (hits >= kDemoHitsToKill) return;
  hits++;
  constexpr uint8_t kHealthHit = 2, kDigits = 0x02, kKills = 0x01;
  constexpr uint16_t kAttackStage = 1;
  const bool kills = hits == kDemoHitsToKill;
  const uint16_t health = static_cast<uint16_t>(100 - 100 * hits / kDemoHitsToKill);
  const std::string entry = Le32(static_cast<uint32_t>(target)) + Le32(0) + std::string(1, static_cast<char>(kHealthHit)) +
                            std::string(1, static_cast<char>(kDigits | (kills ? kKills : 0))) + Le16(kDemoDamage) +
                            Le16(health) + Le16(0);
  replies.push_back(Message(DEMO_MSG_ACCEPT_STEP));
  replies.push_back(Message(DEMO_MSG_ACTION, kPlayerId, static_cast<uint16_t>(kAttackStage | code << 8), x, y,
                            Le32(static_cast<uint32_t>(target)) + Le32(0) + entry));
  if (!kills) return;
  game.fallen[target] = game.tick;
  const SDemoGame::SDrop drop{game.nextDrop++, x, y};
  game.drops.push_back(drop);
  replies.push_back(GroundHerb(drop));
}

// The skill list (a 40-byte entry each: id, level, key, name, mana cost,
// cool-down, shared cool-down, owner 1 the player) and the 14 key bytes that
// bind them to F1-F7.
void AddSkills(std::vector<std::string>& replies) {
  constexpr size_t kEntrySize = 40, kNameAt = 4, kNameSize = 16, kOwnerAt = 30;
  constexpr uint16_t kCoolDownMs = 1000, kSharedMs = 500;
  constexpr int kKeys = 14;
  std::string entries, keys(kKeys, '\0');
  for (int i = 0; i < packwriter::DEMO_SKILL_COUNT; i++) {
    const packwriter::DemoSkill& skill = packwriter::DEMO_SKILLS[i];
    std::string entry = Le16(skill.id) + std::string(1, '\1') + std::string(1, static_cast<char>(i + 1));
    entry += std::string(skill.name).substr(0, kNameSize - 1);
    entry.resize(kNameAt + kNameSize, '\0');
    entry += Le16(0) + Le16(kCoolDownMs) + Le16(kSharedMs);
    entry.resize(kEntrySize, '\0');
    entry[kOwnerAt] = 1;
    entries += entry;
    keys[i] = static_cast<char>(skill.id);
  }
  replies.push_back(Message(kDemoSkillList, 0, 0, 0, 0, entries));
  replies.push_back(Message(kDemoSkillKeys, 0, 0, 0, 0, keys));
}

// A cast: the step accepted and the player's magic action (stage 2) with the
// skill at the tile it aimed at.
void ServeCast(SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  const uint16_t skill = U16At(request, 6);
  if (std::none_of(std::begin(packwriter::DEMO_SKILLS), std::end(packwriter::DEMO_SKILLS),
                   [skill](const packwriter::DemoSkill& s) { return s.id == skill; })) {
    return;
  }
  {
    std::lock_guard<std::mutex> hold(game.lock);
    game.casts.push_back(skill);
  }
  constexpr uint16_t kMagicStage = 2;
  replies.push_back(Message(DEMO_MSG_ACCEPT_STEP));
  replies.push_back(Message(DEMO_MSG_ACTION, kPlayerId, static_cast<uint16_t>(kMagicStage | skill << 8),
                            U16At(request, 8), U16At(request, 10), Le32(0) + Le32(0)));
}

// A pick-up next to a drop: the drop leaves the ground and comes into the bag.
void ServePickUp(SDemoGame& game, uint16_t x, uint16_t y, std::vector<std::string>& replies) {
  auto drop = std::find_if(game.drops.begin(), game.drops.end(), [&](const SDemoGame::SDrop& d) { return d.x == x && d.y == y; });
  if (drop == game.drops.end()) return;
  replies.push_back(Message(DEMO_MSG_GROUND_ITEM_GONE, static_cast<int32_t>(drop->id)));
  packwriter::ItemImage herb;
  herb.serial = drop->id;
  herb.name = kDemoDropName;
  herb.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(kDemoDropName));
  herb.stdMode = 1;
  herb.shape = kDemoDropPicture;
  herb.amount = 1;
  const packwriter::Bytes image = packwriter::ItemImageBytes(herb);
  replies.push_back(Message(DEMO_MSG_BAG_ADD, 0, kDemoBagPack, 0, 0, std::string(image.begin(), image.end())));
  game.drops.erase(drop);
}

// The town as the player finds it on coming into it: its figures (the
// monsters killed stay away), the herbs still on the ground and the love
// board. The map entry empties the client's view, so each coming sends them.
void AddTownView(SDemoGame& game, std::vector<std::string>& replies) {
  // The figures appear on their home tiles, from where they wander on.
  game.figureTiles.clear();
  for (const std::string& figure : Appearances()) {
    if (!IsKilled(game, static_cast<int32_t>(U32At(figure, 0)))) replies.push_back(figure);
  }
  for (const SDemoGame::SDrop& drop : game.drops) replies.push_back(GroundHerb(drop));
  replies.push_back(DemoLoveBoardAppearance(game.loveBoard));
}


// A piece placed or moved by a request {u32 id, u16 cell x, u16 cell y, u16 x offset, u16 y offset, byte variant}.
std::string PieceAt(uint32_t id, const std::string& body) {
  packwriter::DoodadRecordFields piece;
  piece.id = id;
  piece.elementId = packwriter::DemoFurnitureElement(U32At(body, 0), &piece.name);
  piece.sx = U16At(body, 4) * 4 + U16At(body, 8) / 16;
  piece.sy = U16At(body, 6) * 2 + U16At(body, 10) / 16;
  piece.variant = body.size() > 12 ? static_cast<uint8_t>(body[12]) : 0;
  return Message(DEMO_MSG_PIECE_ADD, static_cast<int32_t>(id), 0, 0, 0, packwriter::DoodadRecordBytes(piece));
}

// The transport devices: the pointing device (40) answers with its map list
// (the town) and the recent points, and a point asked for (41 {map, x, y,
// party} as NUL-separated texts) moves the player there on the town map; the
// fireplace (36) stands on the town map, and a search around a point (34)
// finds Ann and Bo's cottage beside it.
void ServeTransport(SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  const std::string body = gamescript::BodyOf(request);
  const int town = std::atoi(game.map.c_str());
  const packwriter::TransportMapEntry townMap{town, town, "Town"};
  switch (U16At(request, 10)) {
    case HOUSE_POINTING:
      replies.push_back(Message(DEMO_HOUSE_OPER, 0, HOUSE_TRANSPORT_MAPS, 0, 0,
                                std::string(1, '\1') + packwriter::TransportMapFields({townMap})));
      replies.push_back(Message(DEMO_HOUSE_OPER, 0, HOUSE_POINTING, 0, 0,
                                packwriter::PointingDeviceFields(1, town, {"Gate 25:20"})));
      return;
    case HOUSE_POINTING_GO: {
      std::vector<std::string> fields;
      size_t start = 0;
      for (size_t nul; (nul = body.find('\0', start)) != std::string::npos; start = nul + 1) {
        fields.push_back(body.substr(start, nul - start));
      }
      fields.push_back(body.substr(start));
      if (fields.size() < 3) return;
      game.inHouse = false;
      replies.push_back(Message(DEMO_MSG_ENTER_MAP, kPlayerId, static_cast<uint16_t>(std::atoi(fields[1].c_str())),
                                static_cast<uint16_t>(std::atoi(fields[2].c_str())), 0, game.map));
      AddTownView(game, replies);
      replies.push_back(Message(DEMO_HOUSE_OPER, 0, 42));  // the device's window closes
      return;
    }
    case HOUSE_FIREPLACE:
      replies.push_back(Message(DEMO_HOUSE_OPER, 0, HOUSE_FIREPLACE, 0, 0,
                                packwriter::TransportMapFields({townMap})));
      return;
    case HOUSE_TRANSPORT_HITS:
      if (body.size() < 4) return;
      replies.push_back(Message(DEMO_HOUSE_OPER, 0, HOUSE_TRANSPORT_HITS, 0, 0,
                                packwriter::TransportTargetFields({{"Ann", "", U16At(body, 0) + 1, U16At(body, 2)},
                                                                   {"Cottage", "Bo", U16At(body, 0), U16At(body, 2) + 1}})));
      return;
    default:
      return;
  }
}

// The house operations: a switch comes back as the piece's new state, a
// piece from the pack is placed (flying in), a moved one moves, one taken
// back leaves.
void ServeHouse(SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  const std::string body = gamescript::BodyOf(request);
  const uint32_t id = U32At(body, 0);
  switch (U16At(request, 10)) {
    case HOUSE_SWITCH:
      if (body.size() >= 5) {
        replies.push_back(Message(DEMO_MSG_PIECE_FIELDS, static_cast<int32_t>(id), 0, 0, 0,
                                  packwriter::DoodadField(HOUSE_STATE_FIELD, body.substr(4, 1))));
      }
      return;
    case HOUSE_PLACE: {
      const uint32_t piece = game.nextPiece++;
      replies.push_back(PieceAt(piece, body));
      replies.push_back(Message(DEMO_MSG_OBJECT_SHOW, static_cast<int32_t>(piece), HOUSE_FLY_IN));
      return;
    }
    case HOUSE_MOVE:
      replies.push_back(PieceAt(id, body));
      return;
    case HOUSE_TAKE_BACK:
      for (size_t at = 0; at + 4 <= body.size(); at += 4) {
        replies.push_back(Message(DEMO_MSG_PIECE_REMOVE, static_cast<int32_t>(U32At(body, at))));
      }
      return;
    // A repair answers with the repaired pieces, a charge with the crystal used:
    // the window plays them as effects.
    case HOUSE_REPAIR:
    case HOUSE_CHARGE:
      if (body.size() >= 4) replies.push_back(Message(DEMO_HOUSE_OPER, 0, U16At(request, 10), 0, 0, body.substr(0, 4)));
      return;
    case HOUSE_REPAIR_ALL: {
      std::string ids;
      for (const packwriter::DoodadRecordFields& piece : packwriter::DemoHouseDoodads()) ids += Le32(piece.id);
      replies.push_back(Message(DEMO_HOUSE_OPER, 0, HOUSE_REPAIR_ALL, 0, 0, ids));
      return;
    }
    case HOUSE_WISH_USE:
      replies.push_back(Message(DEMO_HOUSE_OPER, 0, HOUSE_WISH_USE));
      return;
    // The handbook: its help text for the assistant, then the player's cards
    // (two of the chair, one of the table) and the book opened.
    case HOUSE_HELP_TEXT:
      replies.push_back(Message(DEMO_HOUSE_OPER, 0, HOUSE_HELP_TEXT, 0, 0, "欢迎翻开精灵家居图册！选择左边的系列查看家具。"));
      return;
    case HOUSE_BOOK:
      replies.push_back(Message(DEMO_HOUSE_OPER, 0, HOUSE_CARDS, 0, 0,
                                Le16(packwriter::DEMO_CARD_CHAIR) + Le16(2) + Le16(packwriter::DEMO_CARD_TABLE) + Le16(1)));
      replies.push_back(Message(DEMO_HOUSE_OPER, 0, HOUSE_BOOK));
      return;
    default:
      ServeTransport(game, request, replies);
      return;
  }
}


// NPC kGuildEnvoy is the guild envoy: talking to it offers to found a guild and
// opens the naming dialogue (NPC box operation 3), as its menu's link does
// again; a name checked (2320) gets the envoy's word on it, and the name
// given (the NPC answer 26769) founds the guild: its board names it with the
// player as head.
constexpr uint16_t kNpcBox = 4627, kNpcAnswer = 26769;
constexpr uint16_t kGuildDetect = 2320, kFoundGuildOp = 3;
constexpr char kFoundGuildLink[] = "@foundguild";
constexpr char kPetTrainerLink[] = "@pettrainer";
constexpr uint8_t kPetTrainerBox = 10;

void ServeGuildEnvoy(const SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  const std::string body = gamescript::BodyOf(request);
  const int32_t npc = request.size() >= 4 ? static_cast<int32_t>(U32At(request, 0)) : 0;
  if (type == DEMO_REQ_NPC_TALK && npc == kGuildEnvoy) {
    const std::string menu = std::string("旅团使者/想建立自己的旅团吗？\\<建立旅团/") + kFoundGuildLink +
                             ">\\<买些东西/@buy>  <卖些东西/@sell>  <宠物训练/" + kPetTrainerLink + ">";
    replies.push_back(Message(DEMO_MSG_NPC_MENU, kGuildEnvoy, 0, 1, 0, menu + std::string(1, '\0')));
    replies.push_back(Message(kNpcBox, kGuildEnvoy, kFoundGuildOp));
  } else if (type == DEMO_REQ_NPC_CHOICE && npc == kGuildEnvoy && body == kPetTrainerLink) {
    replies.push_back(gamescript::NpcBoxMsg(kPetTrainerBox, 0));  // the pet trainer's window
  } else if (type == DEMO_REQ_NPC_CHOICE && npc == kGuildEnvoy && body == kFoundGuildLink) {
    replies.push_back(Message(kNpcBox, kGuildEnvoy, kFoundGuildOp));
  } else if (type == kGuildDetect) {
    replies.push_back(Message(DEMO_MSG_TALK, kGuildEnvoy, 255, 0, 0, Le16(0) + "旅团使者: “" + body + "”这个名字可以使用"));
  } else if (type == kNpcAnswer && npc == kGuildEnvoy && !body.empty()) {
    const std::string board = packwriter::GuildBoardText({body, game.character, "0", "0", "", "", "", ""});
    replies.push_back(Message(kDemoGuildBoard, 0, 0, 0, 0, board + std::string(1, '\0')));
  }
}

// The envoy keeps a small shop: "@buy" lists its goods and a bought basket
// leaves the purse lighter, "@sell" opens the sale tray, an offered item is
// quoted at 15 a piece and the sold tray pays it. The village head's market
// link ("@market", and any page asked for) shows a page of two rows; a
// purchase from it is answered with the purse after it.
constexpr uint16_t kBuyRequest = 1014, kPutRequest = 1056, kSubmitRequest = 35088;
constexpr uint16_t kMarketPageRequest = 1204, kMarketBuyRequest = 1088;
constexpr uint16_t kGoodsList = 645, kSaleWindow = 646, kQuote = 647, kSold = 648, kBought = 650, kMarketList = 1090;
constexpr int32_t kDemoPurse = 5000, kDemoQuote = 15;
constexpr char kMarketLink[] = "@market";

std::string DemoGoods(uint32_t serial, const char* name, uint16_t amount, uint32_t price) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.name = name;
  item.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(name));
  item.amount = amount;
  packwriter::Bytes image = packwriter::ItemImageBytes(item);
  std::string out(image.begin(), image.end());
  out.replace(8, 4, Le32(price));  // the price the shop windows read
  return out;
}

std::string MarketPage() {
  std::string rows = DemoGoods(7101, "铁剑", 1, 1200) + std::string("Bob") + std::string(13, '\0');
  rows += DemoGoods(7102, "止血草", 5, 30) + std::string("Ann") + std::string(13, '\0');
  return Message(kMarketList, 0, 1, 1, 2, rows);
}

// True when the request was the shop's or the market's.
bool ServeDemoShop(const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  const std::string body = gamescript::BodyOf(request);
  const int32_t npc = request.size() >= 4 ? static_cast<int32_t>(U32At(request, 0)) : 0;
  if (type == DEMO_REQ_NPC_CHOICE && npc == kGuildEnvoy && body == "@buy") {
    const std::string goods = DemoGoods(7001, "止血草", 0, 20) + DemoGoods(7002, "回神露", 0, 45);
    replies.push_back(Message(kGoodsList, kGuildEnvoy, 2, 0, 0, goods));
  } else if (type == DEMO_REQ_NPC_CHOICE && npc == kGuildEnvoy && body == "@sell") {
    replies.push_back(Message(kSaleWindow));
  } else if (type == kBuyRequest) {
    replies.push_back(Message(kBought, kDemoPurse - 100));
  } else if (type == kPutRequest) {
    replies.push_back(Message(kQuote, kDemoQuote));
  } else if (type == kSubmitRequest) {
    replies.push_back(Message(kSold, kDemoPurse + kDemoQuote));
  } else if ((type == DEMO_REQ_NPC_CHOICE && body == kMarketLink) || type == kMarketPageRequest) {
    replies.push_back(MarketPage());
  } else if (type == kMarketBuyRequest) {
    replies.push_back(Message(kBought, kDemoPurse - 150));
  } else {
    return false;
  }
  return true;
}

// The volcano island: the island with its gauges, altar clock and a wave on
// the way, then a reward stage chosen by the player with one reward row.
void ServeVolcano(const std::string& chooser, std::vector<std::string>& replies) {
  using gamescript::VolcanoU32;
  using gamescript::VolcanoU8;
  const std::string island = VolcanoU8(5, 1) + VolcanoU32(1, 750) + VolcanoU32(2, 1000) + VolcanoU32(3, 300) +
                             VolcanoU32(4, 900) + VolcanoU32(7, 600) + VolcanoU32(8, 900) + VolcanoU8(12, 3) +
                             VolcanoU32(13, 75) + VolcanoU8(15, 0);
  replies.push_back(gamescript::VolcanoIslandMsg(2, island));
  const std::string reward = gamescript::PropRecord(22, chooser) + gamescript::PropRecord(17, chooser) + VolcanoU32(18, 5000);
  replies.push_back(gamescript::VolcanoIslandMsg(1, reward));
}

// The chosen bag (840 op 6, its number in byte 7) opens: the bag marked open,
// two revive coins in it and the chooser's row with its experience.
constexpr uint16_t kAltarRequest = 840;
constexpr uint8_t kAltarBagOp = 6;

void ServeAltarBag(const std::string& chooser, const std::string& request, std::vector<std::string>& replies) {
  using gamescript::VolcanoU32;
  using gamescript::VolcanoU8;
  const uint8_t bag = request.size() >= 8 ? static_cast<uint8_t>(request[7]) : 0;
  if (bag < 1 || bag > 10) return;
  const std::string opened = VolcanoU8(21, bag) + VolcanoU32(19, 3121) + VolcanoU32(20, 2) +
                             gamescript::PropRecord(17, chooser) + VolcanoU32(18, 8000);
  replies.push_back(gamescript::VolcanoIslandMsg(2, opened));
}

// The shop keeper's three shops: its list (on a talk or a page asked for),
// the goods of the open one and the purchase view of the one for sale.
constexpr uint16_t kShopList = 1461, kShopData = 693, kShopQuery = 1460, kShopListQuery = 1204;

std::string DemoShopList() {
  using packwriter::ShopListEntryBytes;
  const std::string body = ShopListEntryBytes({61, "Bo", "矿石铺", "2008-03-01", "好矿石，便宜卖", 1}) +
                           ShopListEntryBytes({62, "Cy", "布庄", "2008-03-02", "", 0}) +
                           ShopListEntryBytes({63, "Di", "杂货店", "2008-02-20", "转让中", 2, 80000});
  return Message(kShopList, 0x3F800000, 1, 0, 1, body);  // rate 1.0, one page, category 0
}

bool ServeDemoShops(const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  const int32_t npc = request.size() >= 4 ? static_cast<int32_t>(U32At(request, 0)) : 0;
  if ((type == DEMO_REQ_NPC_TALK && npc == kShopKeeper) || type == kShopListQuery) {
    replies.push_back(DemoShopList());
    return true;
  }
  if (type != kShopQuery || request.size() < 12) return false;
  const uint32_t shop = U32At(request, 6);
  const uint8_t mode = static_cast<uint8_t>(request[11]);
  if (shop == 61 && mode == 1) {
    replies.push_back(Message(kShopData, 0, 1, 0, 0,
                              packwriter::ShopHeadBytes({61, "Bo", "矿石铺", "2008-03-01", 0, 1.0f}) +
                                  packwriter::ShopGoodsEntry(9101, 250, 7, 0, "铁矿石") +
                                  packwriter::ShopGoodsEntry(9102, 900, 2, 0, "铜矿石")));
  } else if (shop == 63 && mode == 3) {
    packwriter::ShopRecord sale;
    sale.shopId = 63;
    sale.owner = "Di";
    sale.name = "杂货店";
    sale.date = "2008-02-20";
    sale.status = 2;
    sale.assets = 100000;
    sale.debt = 60000;
    sale.funds = 5000;
    sale.salePrice = 80000;
    sale.rate = 1.0f;
    replies.push_back(Message(kShopData, 0, 3, 0, 0, packwriter::ShopRecordBytes(sale)));
  }
  return true;
}

// The arena master and the board keeper.
constexpr uint16_t kArenaList = 278, kArenaQuery = 279, kArenaAnswer = 281, kBoardInfo = 1122, kBoardOper = 1123;
constexpr uint8_t kBoardBox = 34;

std::string ArenaListMsg(int subType, const std::string& body) {
  return Message(kArenaList, 0, static_cast<uint16_t>(subType), 0, 0, body);
}
std::string BoardMsg(int op, const std::string& body) { return Message(kBoardInfo, op, 0, 0, 0, body); }

void ServeArena(const SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  const std::string body = gamescript::BodyOf(request);
  const int32_t npc = request.size() >= 4 ? static_cast<int32_t>(U32At(request, 0)) : 0;
  const int kind = request.size() >= 7 ? static_cast<uint8_t>(request[6]) : 0;
  if (type == DEMO_REQ_NPC_TALK && npc == kArenaMaster) {
    replies.push_back(ArenaListMsg(1, packwriter::ArenaPlayer("Ann", 32, 2, 2, 0) +
                                          packwriter::ArenaPlayer("Bo", 40, 1, 3, 0) + packwriter::ElementEnd()));
  } else if (type == kArenaQuery && kind == 1) {
    replies.push_back(ArenaListMsg(8, packwriter::ArenaPlayer(game.character, 30, 1, 2, 0) +
                                          packwriter::ArenaPlayer(body, 32, 2, 2, 0) + packwriter::ElementEnd()));
  } else if (type == kArenaAnswer && kind == 8) {
    replies.push_back(ArenaListMsg(10, std::string()));
  } else if (type == DEMO_REQ_NPC_TALK && npc == kBoardKeeper) {
    replies.push_back(gamescript::NpcBoxMsg(kBoardBox, 0));
  } else if (type == kBoardOper && npc == 0 && body.empty()) {
    replies.push_back(BoardMsg(130, packwriter::BoardInfo("决赛", "奥维竞技场", {{1, "新秀组"}, {2, "高手组"}})));
    replies.push_back(BoardMsg(128, packwriter::BoardGroup("Ann", 1, 1, {{"Ann", 1, 90, 2, 3, 0, 5, 1}}, "Bo") +
                                        packwriter::BoardGroup("Bo", 2, 1, {{"Bo", 1, 60, 1, 2, 1, 3, 2}}, "Ann") +
                                        packwriter::BoardGroup("Cy", 3, 2, {{"Cy", 1, 100, 3, 4, 0, 7, 0}}, "Di") +
                                        packwriter::BoardGroup("Di", 4, 2, {{"Di", 1, 100, 4, 4, 1, 6, 1}}, "Cy") +
                                        packwriter::PropRecord(7, std::string("\x2C\x01", 2))));
    replies.push_back(BoardMsg(132, "Ann"));
  } else if (type == kBoardOper && npc == 1 && !body.empty()) {
    replies.push_back(BoardMsg(132, body));
  } else if (type == kBoardOper && npc == 2 && body.size() > 4) {
    replies.push_back(BoardMsg(131, "有人为" + body.substr(4) + "投注了"));
  }
}

}  // namespace

// The basic guide's messages: the step to go to, the report of a finished one.
constexpr uint16_t kGuideStep = 835, kGuideReport = 834;
constexpr uint16_t kGuidePackStep = 4, kGuideEquipStep = 8, kGuideEnd = 99;
// The quest list's query of a page of one mission list, and its abandon.
constexpr uint16_t kMissionQuery = 273, kMissionAbandon = 272;

namespace {

// A pet skill used (operation 1) opens its window: the server answers with
// the skill's code; the trade skill's answer carries the goods on offer.
void ServePet(const std::string& request, std::vector<std::string>& replies) {
  if (request.size() < 12 || U16At(request, 6) != kPetUseSkill) return;
  const uint16_t skill = U16At(request, 8);
  std::string goods;
  if (skill == 4) {
    for (uint32_t serial : {9201u, 9202u}) {
      packwriter::ItemImage item;
      item.serial = serial;
      item.name = serial == 9201 ? "面包粉" : "白萝卜";
      item.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(item.name.c_str()));
      item.amount = 20;
      const packwriter::Bytes image = packwriter::ItemImageBytes(item);
      goods.append(image.begin(), image.end());
    }
  }
  replies.push_back(Message(kPetSkillReply, kPlayerId, 0, skill, 0, goods));
}


}  // namespace

bool Serve(SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  if (type == kLookPlayerInfo) {
    std::lock_guard<std::mutex> hold(game.lock);
    game.lookRequests++;
  }
  if (request.rfind("**", 0) == 0) {  // the connection greeting
    // A new connection (the player came back from the character selection or
    // a new login) enters anew; the world keeps what happened in it.
    game.entered = game.guildSent = game.inHouse = false;
    replies.push_back(Message(DEMO_MSG_WELCOME, 0, 1, 1, 0, "欢迎来到奥维克境"));
  } else if (type == DEMO_REQ_MAP_VIEW && !game.entered) {
    game.entered = true;
    replies.push_back(Message(DEMO_MSG_SERVER_TIME, 0, 0, 0, 1));
    replies.push_back(
        Message(DEMO_MSG_ENTER_MAP, kPlayerId, kEntryX, kEntryY, 0, game.map));
    replies.push_back(SmallMap(game.map));
    AddTownView(game, replies);
    AddSkills(replies);
    // The important-help notice of the bag's article, queued behind the HUD's
    // flashing help button (kind 1), which opens it.
    constexpr uint16_t kImportHelpMsg = 1537, kQueuedNotice = 1;
    replies.push_back(Message(kImportHelpMsg, 0, packwriter::kDemoHelpId, 1, kQueuedNotice));
    // The mall's hot items, shown beside the pack window.
    replies.push_back(DemoHotItems());
    if (game.guide) replies.push_back(Message(kGuideStep, 0, kGuidePackStep));
    replies.push_back(gamescript::DemoTraceMessage());
  } else if (type == kGuideReport && game.guide && request.size() >= 8) {
    // Step 5 (the pack opened) leads on to the equipment; the report of that
    // one ends the guide.
    const uint16_t reported = U16At(request, 6);
    replies.push_back(Message(kGuideStep, 0, reported == kGuidePackStep + 1 ? kGuideEquipStep : kGuideEnd));
  } else if (type == kMissionQuery) {
    const std::vector<std::string> answer = gamescript::AnswerMissionQuery(request, game.abandonedMissions);
    replies.insert(replies.end(), answer.begin(), answer.end());
  } else if (type == kMissionAbandon) {
    replies.push_back(gamescript::AnswerMissionAbandon(request, game.abandonedMissions));
  } else if (type == DEMO_REQ_WALK || type == DEMO_REQ_RUN) {
    replies.push_back(Message(DEMO_MSG_ACCEPT_STEP));
    const uint16_t x = U16At(request, 8), y = U16At(request, 10);
    if (!game.inHouse && x == packwriter::DEMO_HOUSE_DOOR_X && y == packwriter::DEMO_HOUSE_DOOR_Y) {
      game.inHouse = true;
      const std::vector<std::string> entry = HouseEntry(game.character);
      replies.insert(replies.end(), entry.begin(), entry.end());
    } else if (game.inHouse && x == packwriter::DEMO_HOUSE_EXIT_X && y == packwriter::DEMO_HOUSE_EXIT_Y) {
      game.inHouse = false;  // out of the door, back in the town
      replies.push_back(Message(DEMO_MSG_ENTER_MAP, kPlayerId, kEntryX, kEntryY, 0, game.map));
      replies.push_back(Message(DEMO_MSG_MAP_NAME, 0, 0, 0, 0, game.map));
      replies.push_back(SmallMap(game.map));
      AddTownView(game, replies);
    }
  } else if (ServeDemoBoards(game.loveBoard, request, replies)) {
  } else if (ServeDemoMouse(game.mouse, request, replies) || ServeDemoTrade(request, replies) ||
             ServeDemoMall(game.nextBought, request, replies) || ServeDemoNotary(request, replies) || ServeDemoQuizzes(request, replies) || ServeDemoSocial(game.character, request, replies) ||
             ServeDemoItems(request, replies) || ServeDemoPlayerLook(request, replies) ||
             ServeDemoDating(game.character, game.datingProfile, request, replies)) {
  } else if (type == DEMO_HOUSE_OPER) {
    ServeHouse(game, request, replies);
  } else if (type == DEMO_REQ_NPC_CHOICE && gamescript::BodyOf(request) == kDemoNpcVolcanoCommand) {
    ServeVolcano(game.character, replies);
  } else if (type == kAltarRequest && request.size() >= 7 && static_cast<uint8_t>(request[6]) == kAltarBagOp) {
    ServeAltarBag(game.character, request, replies);
  } else if (ServeDemoShops(request, replies)) {
  } else if (ServeDemoShop(request, replies)) {
    // the envoy's shop and the village head's market
  } else if ((type == DEMO_REQ_NPC_TALK || type == DEMO_REQ_NPC_CHOICE) && request.size() >= 4 &&
             IsDemoNpc(static_cast<int32_t>(U32At(request, 0)))) {
    ServeNpc(request, replies);  // the guild envoy's talk goes on below
  } else if (type == DEMO_REQ_ATTACK) {
    ServeAttack(game, static_cast<int32_t>(U32At(request, 0)), U16At(request, 6), replies);
  } else if (type == DEMO_REQ_CAST) {
    ServeCast(game, request, replies);
  } else if (type == DEMO_REQ_PICK_UP) {
    ServePickUp(game, U16At(request, 6), U16At(request, 8), replies);
  } else if (type == kDemoDeleteFriend && request.size() > 12) {
    std::lock_guard<std::mutex> hold(game.lock);
    game.deletedFriends.push_back(request.substr(12));
  } else if (type == kDemoGuildMsg) {
    {
      std::lock_guard<std::mutex> hold(game.lock);
      game.guildRequests.push_back(request);
    }
    AddGuildData(game, request, replies);
  } else if (type == DEMO_REQ_CHAT) {
    ServeChat(game, gamescript::BodyOf(request), replies);
  } else if (type == DEMO_RESTAURANT) {
    {
      std::lock_guard<std::mutex> hold(game.lock);
      game.restaurantRequests.push_back(request);
    }
    ServeRestaurant(game, request, replies);
  } else if (type == DEMO_GARDEN) {
    ServeDemoGarden(game.ownGarden, game.character, request, replies);
  } else if (type == kPetSkillRequest) {
    ServePet(request, replies);
  } else if (type == kDemoTreasureOper) {
    for (const std::string& reply : gamescript::TreasureReplies(request, kDemoWheelMultiplier)) replies.push_back(reply);
  } else if (type == kDemoGridAsk) {
    for (const std::string& reply : gamescript::GridAnswer(request, game.gridClicks)) replies.push_back(reply);
  } else if (type == kDemoHundredGrid) {
    for (const std::string& reply : gamescript::HundredGridAnswer(request, game.character, game.hundredGrid)) {
      replies.push_back(reply);
    }
  } else if (type == kDemoPigAsk) {
    replies.push_back(gamescript::PigAnswer(request, DemoPig()));
  } else if (type == kDemoRankingAsk) {
    replies.push_back(gamescript::RankingAnswer(request, kDemoRunners));
  } else {
    ServeGuildEnvoy(game, request, replies);
    ServeArena(game, request, replies);
  }
  return false;  // serves until the client goes
}

loginscript::SLoginServer LoginServer(const SDemoAccount& demo, int charPort) {
  constexpr int kQuietLoad = 20, kBusyLoad = 85;
  loginscript::SLoginServer login;
  login.account = demo.account;
  login.digest = demo.digest;
  login.loads = {{demo.groups[0], kQuietLoad}, {demo.groups[1], kBusyLoad}};
  login.groupNick = demo.groups[0];
  login.charPort = charPort;
  return login;
}

charscript::SCharServer CharServer(const SDemoAccount& demo, int gamePort) {
  charscript::SCharServer characters;
  characters.account = demo.account;
  charscript::SCharacter hero;
  hero.name = demo.character;
  hero.level = kDemoLevel;
  hero.profession = kDemoProfession;
  hero.lastPlayed = true;
  characters.characters = {hero};
  characters.gamePort = gamePort;
  return characters;
}

std::vector<std::string> Appearances() {
  std::vector<std::string> out;
  for (const SDemoFigure& f : kDemoFigures) {
    out.push_back(Message(DEMO_MSG_APPEAR, f.id, f.homeX, f.homeY, 0, gamescript::CharacterRecord(f.id, f.kind, f.look)));
  }
  // Ann, a player with her own body and golden hair, her name in the
  // record's first text.
  constexpr size_t kNameAt = 16, kLooksAt = 198;
  std::string ann = gamescript::CharacterRecord(kDemoAnnId, 0, 0);
  ann.replace(kNameAt, sizeof kDemoPartner - 1, kDemoPartner);
  ann.replace(kLooksAt, sizeof packwriter::DEMO_PARTNER_LOOKS,
              reinterpret_cast<const char*>(packwriter::DEMO_PARTNER_LOOKS), sizeof packwriter::DEMO_PARTNER_LOOKS);
  out.push_back(Message(DEMO_MSG_APPEAR, kDemoAnnId, kDemoAnnX, kDemoAnnY, 0, ann));
  return out;
}

std::vector<std::string> ChatEntry() {
  return {
      Message(DEMO_MSG_GUILD, 0, kDemoGuildColor, 0, 0, std::string(kDemoGuildLine)),
      Message(DEMO_MSG_SYSTEM, 0, kDemoNoticeColor, 0, kDemoNoticeKind, std::string(kDemoNotice)),
      Message(DEMO_MSG_PRIVATE, 0, kDemoPrivateColor, 0, 0, std::string(kDemoPartner) + ": " + kDemoPrivateLine),
  };
}

void ServeChat(const SDemoGame& game, const std::string& line, std::vector<std::string>& replies) {
  const std::string partner = std::string("/") + kDemoPartner + " ";
  if (line.rfind(partner, 0) == 0) {
    // The partner answers a private line in kind.
    replies.push_back(Message(DEMO_MSG_PRIVATE, 0, kDemoPrivateColor, 0, 0,
                              std::string(kDemoPartner) + ": " + kDemoPrivateAnswer + line.substr(partner.size())));
  } else if (!line.empty() && line[0] == '\\') {
    // An emote command comes back as a system line that every client expands.
    replies.push_back(Message(DEMO_MSG_SYSTEM, 0, kDemoNoticeColor, 0, kDemoNoticeKind, game.character + ": " + line));
  } else if (!line.empty() && line[0] != '/') {
    replies.push_back(Echo(game.character, line));
  }
}

std::string Echo(const std::string& character, const std::string& line) {
  // Near talk of the player: "name: words".
  return Message(DEMO_MSG_TALK, kPlayerId, 255, 0, 0, Le16(0) + character + ": " + line);
}

std::vector<std::string> HouseEntry(const std::string& character) {
  std::vector<std::string> out;
  out.push_back(Message(DEMO_MSG_ENTER_MAP, kPlayerId, packwriter::DEMO_HOUSE_ENTRY_X, packwriter::DEMO_HOUSE_ENTRY_Y, 0,
                        std::to_string(packwriter::DEMO_HOUSE_MAP)));
  // The player's record with the show flags' magic cabin open (0x400), which
  // the handbook button asks for.
  constexpr uint32_t kCabinOpen = 0x400;
  out.push_back(DemoPlayerRecord(character, kCabinOpen));
  // Properties {u16 type, u16 length, bytes}: 0 the house id, 2 its owner.
  const std::string properties = Le16(0) + Le16(4) + Le32(1) + Le16(2) + Le16(static_cast<uint16_t>(character.size())) + character;
  // 13 the energy, 19 the capacity and 16 the power switch of the power window.
  const std::string energy = Le16(13) + Le16(4) + Le32(4200) + Le16(19) + Le16(4) + Le32(30000) + Le16(16) + Le16(1) + "\x01";
  out.push_back(Message(DEMO_HOUSE_OPER, 0, HOUSE_ENTER, 0, 0, properties + energy));
  for (const packwriter::DoodadRecordFields& piece : packwriter::DemoHouseDoodads()) {
    out.push_back(Message(DEMO_MSG_PIECE_ADD, static_cast<int32_t>(piece.id), 0, 0, 0, packwriter::DoodadRecordBytes(piece)));
  }
  return out;
}

// The demo house's wish: the property reply with slot 0's wish and its costs,
// then the wish window opened with the key the requests carry.
std::vector<std::string> DemoWishOffer(uint32_t key) {
  const std::string properties = Le16(29) + Le16(6) + Le16(kDemoWishId) + Le16(0) + Le16(0) + Le16(34) + Le16(12) +
                                 Le32(5) + Le32(0) + Le32(0) + Le16(35) + Le16(3) + std::string("\x01\x00\x00", 3) +
                                 Le16(54) + Le16(12) + Le32(2) + Le32(0) + Le32(0) + Le16(52) + Le16(4) + Le32(4200);
  return {Message(DEMO_HOUSE_OPER, 0, HOUSE_PROPERTIES, 0, 0, properties),
          Message(DEMO_HOUSE_OPER, 0, HOUSE_WISH_OPEN, 0, 0, Le32(key))};
}

std::vector<SServerStep> Script(std::shared_ptr<SDemoGame> game) {
  return {SServerStep::Serve([game](const std::string& request, std::vector<std::string>& replies) {
    return Serve(*game, request, replies);
  })};
}

void AddWandering(CScriptServer& server, std::shared_ptr<SDemoGame> game, int everyMs) {
  server.SetTick(everyMs, [game](std::vector<std::string>& sends) {
    if (!game->entered) return;
    if (!game->guildSent) {
      game->guildSent = true;
      AddGuildEntry(*game, sends);
      if (game->bulletins) AddBulletins(sends);
      if (game->chatEntry) {
        const std::vector<std::string> chat = ChatEntry();
        sends.insert(sends.end(), chat.begin(), chat.end());
        const std::vector<std::string> social = SocialEntry(game->character);
        sends.insert(sends.end(), social.begin(), social.end());
      }
    }
    const unsigned n = game->tick++;
    // The monsters that have lain long enough leave the field; their herbs stay.
    for (auto it = game->fallen.begin(); it != game->fallen.end();) {
      if (n - it->second < kDemoFallenTicks) {
        ++it;
        continue;
      }
      sends.push_back(Message(DEMO_MSG_DISAPPEAR, it->first));
      it = game->fallen.erase(it);
    }
    const SDemoFigure& f = kDemoFigures[n % kFigureCount];
    if (f.kind == 1 && IsKilled(*game, f.id)) return;  // a fallen monster lies where it fell
    const unsigned step = (n / kFigureCount) % std::size(kDemoWanderX);
    const std::pair<uint16_t, uint16_t> to{static_cast<uint16_t>(f.homeX + kDemoWanderX[step]),
                                           static_cast<uint16_t>(f.homeY + kDemoWanderY[step])};
    game->figureTiles[f.id] = to;
    sends.push_back(WalkTo(f, to.first, to.second));
  });
}

}  // namespace demogame
