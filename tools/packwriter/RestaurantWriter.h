// Writer of the restaurant's formats, shared by the tests, the fuzz seeds,
// the benchmark and the demo: the restaurant messages (type 886) with their
// records (restaurant, employee, table, menu item, stock, champion, friend,
// rank row, pack entries) and the restaurant data file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/packwriter/DataFileWriter.h"

namespace packwriter {

// Header {recog, 886, sub-type, first, second} and the body.
std::string RestaurantMsg(uint16_t subType, int32_t recog = 0, uint16_t first = 0, uint16_t second = 0,
                          const std::string& body = std::string());

// A little-endian u32 as bytes.
std::string U32Bytes(uint32_t v);

// A property list: u16 type, u16 length, the bytes, one after another.
using PropEntries = std::vector<std::pair<uint16_t, std::string>>;
std::string PropList(const PropEntries& entries);

// The 260-byte restaurant record.
struct RestaurantRecord {
  std::string owner;
  uint8_t sex = 0;
  uint8_t open = 1;
  uint8_t level = 1;
  uint32_t upgradeSeconds = 0;
  uint32_t money = 0, coupons = 0, fame = 0;
  uint32_t satisfaction = 0;  // x 10
  uint32_t washReward = 0;
  std::string leaveWords;
  uint16_t dirtyDishes = 0;
  std::string name;
  uint32_t nextGuestSeconds = 0;
  uint16_t cards[4] = {};
  uint8_t cardInUse = 0;  // the customer-time card now running, 0 none
  std::string rankWords;
  uint16_t energy = 0;
  uint32_t totalMoney = 0, expLimit = 0, expToday = 0, expYesterday = 0;
  uint16_t renames = 0;
  uint32_t chefFood = 0, totalGuests = 0, washedDishes = 0;
  uint16_t guestsYesterday = 0;
};
std::string RestaurantRecordBytes(const RestaurantRecord& r);

// The 310-byte employee image. The first eight dishes go to the list at 66,
// the next thirty-two to the list at 246.
struct RestaurantEmployeeImage {
  uint32_t id = 0;
  std::string name;
  uint8_t level = 1, sex = 0, decoration = 0;
  uint32_t mealSeconds = 0;
  uint32_t stamina = 0;
  uint8_t dishesAtOnce = 0;     // how many dishes a chef cooks at the same time
  uint16_t attributes[6] = {};  // choice, knife, seasoning, heat, stamina grade, points
  uint8_t role = 0;             // 0 resting, 1 chef, 2 waiter
  uint16_t talent = 0;
  std::vector<uint16_t> dishes;
  uint32_t exp = 0;
  uint16_t trainingGrade = 0, trainingsLeft = 0, discountedTrainings = 0;
  uint8_t freeTraining = 0;
};
std::string RestaurantEmployeeBytes(const RestaurantEmployeeImage& e);

// A table message: 10 + 2n bytes, then the guest number (kind 1) or the
// 50-byte employee block (kind 2).
struct RestaurantTableMsg {
  uint8_t index = 0, kind = 0, third = 0;
  uint32_t busySeconds = 0;
  uint16_t satisfaction = 0;
  std::vector<uint16_t> dishes;
  uint16_t guest = 0;
  std::string employeeBlock;  // padded or cut to 50 bytes
};
std::string RestaurantTableBytes(const RestaurantTableMsg& t);

struct RestaurantMenuEntry {
  uint16_t dish = 0;
  uint16_t pricePercent = 100;
  uint32_t chef = 0;
  uint8_t level = 0, onShelf = 1, special = 0, soldToPlayers = 0;
};
std::string RestaurantMenuBytes(const std::vector<RestaurantMenuEntry>& items);

// 6-byte stock entries {u16 id, u32 count}.
std::string RestaurantStockBytes(const std::vector<std::pair<uint16_t, uint32_t>>& stock);

std::string ChampionRecordBytes(const std::string& owner, const std::string& chef, const std::string& restaurant,
                                uint32_t value, uint32_t kind);
std::string RestaurantFriendBytes(const std::string& owner, bool dirtyDishes);
// A 142-byte rank row: dish id, sex, the player's name, a value at 86 and a
// restaurant name at 92.
std::string RestaurantRankRowBytes(uint8_t dish, const std::string& player, uint32_t value,
                                   const std::string& restaurant, const std::string& words = "", uint16_t level = 0);
// A dish ranking's row: the dish id, the player, the dish level at 88 and
// the restaurant name at 90.
std::string RestaurantDishRankRowBytes(uint8_t dish, const std::string& player, uint16_t level,
                                       const std::string& restaurant);
// Yesterday's champion (sub-type 33's 278 bytes).
struct ChampionInfo {
  std::string owner;
  uint8_t sex = 0, level = 1;
  uint32_t money = 0, fame = 0, income = 0, ownIncome = 0;
  uint32_t curve[7] = {}, ownCurve[7] = {};
  std::string chef;
  uint8_t chefSex = 0, chefLevel = 1;
  uint16_t talent = 0, guests = 0, ownGuests = 0, chefFame = 0;
};
std::string ChampionInfoBytes(const ChampionInfo& c);
// zlib of the bytes (the ranking lists' body).
std::string RestaurantCompressed(const std::string& bytes);
// A pack update entry (type 0): slot and item image, or the slot alone.
std::pair<uint16_t, std::string> RestaurantPackEntry(uint16_t slot, const ItemImage* item);

// A whole restaurant as the server sends it on entering: sub-type 1 with the
// owner, 3 (or 2 for a visited one) with the record, employees and tables,
// 4 the menu; for the own one also 5 the stock, 8 the recruit candidates
// and 57 the item pack.
struct RestaurantScene {
  RestaurantRecord record;
  std::vector<RestaurantEmployeeImage> employees;
  std::vector<RestaurantTableMsg> tables;
  std::vector<RestaurantMenuEntry> menu;
  std::vector<std::pair<uint16_t, uint32_t>> stock;
  std::vector<std::pair<uint16_t, ItemImage>> pack;  // slot, item
  std::vector<RestaurantEmployeeImage> candidates;
  uint32_t nextCandidates = 600;  // seconds until the next free list
};
std::vector<std::string> RestaurantSceneMessages(const RestaurantScene& scene, bool own);
// A level-3 restaurant of that owner: three chefs, two waiters, guests at
// four tables, a menu, stock and equipment; the figures fit the data file
// below. `employees`, `tables` and `menuItems` scale it (the benchmark's).
RestaurantScene SampleRestaurant(const std::string& owner, const std::string& name, int employees = 5,
                                 int tables = 4, int menuItems = 6);
// The demo's restaurant of that owner: the sample named "<owner>的餐厅", as
// entering it (own; its customer-time cards 1-4 with 2, 3, 1 and 4 uses) or
// visiting it answers.
std::vector<std::string> DemoRestaurant(const std::string& owner, bool own);
// The data file matching the sample: dishes 1-200 (1-6 named) and 1001,
// articles, cards, levels, guests, strengthening.
XmlElement RestaurantDataXml();
// The demo's data file: the sample's, with four more customer-time cards
// (ids 2-5; the restaurant keeps the uses of 1-4), so the cards fill two pages.
XmlElement DemoRestaurantDataXml();
// The demo character's rich-guest invitation cards as pack blocks: stacks of
// 3 (index 7779) and 1 (7780) in bag slots 5 and 6, and 2 (20158) in the
// first slot of pack 6; six cards in all.
Bytes DemoInvitationCards();
// The demo character's staff items in the bag's last slots (30-35): five mystery stones, a
// chef experience card, a re-training and a senior re-training card, a
// renaming card and an attribute-reset card.
Bytes DemoStaffCards();
// The demo's recruit candidates of a list (a new list on each refresh):
// three, their talents from `seed`.
std::string DemoCandidateList(uint32_t seed, uint32_t secondsToNext);
// The demo restaurant's cookware by pack slot and strengthening level (up to
// +11), on the four cookware pages; each piece's serial is 9600 + its slot.
std::map<uint16_t, uint8_t> DemoCookwareLevels();
// The pack update entry of a demo piece of cookware at that level (its
// strengthening costs 100 per level above 0, plus 100).
std::pair<uint16_t, std::string> DemoCookwareEntry(uint16_t slot, uint8_t level);
// The demo restaurant's wardrobe decorations as pack update entries: two hats
// (page 0), then a weapon and a coat of each decoration class (pages 1 and 2
// for class 0, 3 and 4 for class 1); each serial is 9900 + its slot.
PropEntries DemoWardrobeDecorations();

}  // namespace packwriter
