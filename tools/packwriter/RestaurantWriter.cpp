/*
 * Encodes restaurant values into byte strings, joins them into whole messages, and supplies sample
 * and demo data for the same encoders. Fixed-size records start as zero-filled strings written at
 * set offsets, while variable ones are appended field by field. RestaurantSceneMessages ties these
 * together: it encodes a scene's parts, wraps them in property lists and puts them behind the
 * header from RestaurantMsg. SampleRestaurant and RestaurantDataXml have to change together,
 * because the sample's dishes, stock and level refer to entries of that XML. The builders share no
 * mutable state.
 */
#include "tools/packwriter/RestaurantWriter.h"

#include <zlib.h>

#include <algorithm>
#include <iterator>

#include "tools/packwriter/Append.h"

namespace packwriter {

namespace {

// A text into a field, cut to leave room for a terminator.
void PutText(std::string& out, size_t at, const std::string& text, size_t field) {
  // Removes as many bytes as it inserts, so the record keeps its length and later offsets stay
  // valid. The field's last byte is not touched and keeps its 0.
  out.replace(at, std::min(text.size(), field - 1), text, 0, field - 1);
}

std::string U16(uint16_t v) {
  std::string s(2, '\0');
  PutU16(s, 0, v);
  return s;
}

std::string U32(uint32_t v) {
  std::string s(4, '\0');
  PutU32(s, 0, v);
  return s;
}

std::string Str(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

std::string U32Bytes(uint32_t v) { return U32(v); }

std::string RestaurantMsg(uint16_t subType, int32_t recog, uint16_t first, uint16_t second, const std::string& body) {
  // The header is 12 bytes: four for recog, then two each for 886, the sub-type and the two
  // parameters. The body follows without a length of its own.
  return U32(static_cast<uint32_t>(recog)) + U16(886) + U16(subType) + U16(first) + U16(second) + body;
}

std::string PropList(const PropEntries& entries) {
  std::string out;
  // The length is cut to 16 bits, so an entry has to stay within 65535 bytes for a reader to find
  // the next one.
  for (const auto& [type, bytes] : entries) out += U16(type) + U16(static_cast<uint16_t>(bytes.size())) + bytes;
  return out;
}

std::string RestaurantRecordBytes(const RestaurantRecord& r) {
  // The writes below are not in offset order, but their ranges do not overlap, so the order is
  // free. The last field, washedDishes at 256, ends exactly at 260.
  std::string out(260, '\0');
  PutText(out, 0, r.owner, 16);
  out[16] = static_cast<char>(r.sex);
  out[35] = static_cast<char>(r.open);
  out[36] = static_cast<char>(r.level);
  PutU32(out, 38, r.upgradeSeconds);
  PutU32(out, 42, r.money);
  PutU32(out, 46, r.coupons);
  PutU32(out, 50, r.fame);
  PutU32(out, 58, r.satisfaction);
  PutU32(out, 62, r.washReward);
  PutText(out, 66, r.leaveWords, 64);
  PutU16(out, 196, r.dirtyDishes);
  PutText(out, 198, r.name, 16);
  PutU32(out, 229, r.nextGuestSeconds);
  for (int i = 0; i < 4; i++) PutU16(out, 237 + 2 * static_cast<size_t>(i), r.cards[i]);
  PutText(out, 130, r.rankWords, 64);
  PutU16(out, 194, r.energy);
  PutU32(out, 214, r.totalMoney);
  PutU32(out, 218, r.expLimit);
  PutU32(out, 222, r.expToday);
  PutU16(out, 227, r.renames);
  PutU32(out, 233, r.expYesterday);
  out[245] = static_cast<char>(r.cardInUse);
  PutU32(out, 246, r.chefFood);
  PutU32(out, 250, r.totalGuests);
  PutU16(out, 254, r.guestsYesterday);
  PutU32(out, 256, r.washedDishes);
  return out;
}

std::string RestaurantEmployeeBytes(const RestaurantEmployeeImage& e) {
  std::string out(310, '\0');
  PutU32(out, 0, e.id);
  PutText(out, 4, e.name, 16);
  out[20] = static_cast<char>(e.level);
  out[21] = static_cast<char>(e.sex);
  out[22] = static_cast<char>(e.decoration);
  PutU32(out, 27, e.mealSeconds);
  PutU32(out, 31, e.stamina);
  PutU32(out, 23, e.exp);
  out[35] = static_cast<char>(e.dishesAtOnce);
  PutU16(out, 60, e.trainingGrade);
  PutU16(out, 62, e.trainingsLeft);
  PutU16(out, 98, e.discountedTrainings);
  out[100] = static_cast<char>(e.freeTraining);
  // The attributes are 16-bit in the struct but take four bytes each here, filling 36-59 right up
  // to trainingGrade at 60.
  for (int i = 0; i < 6; i++) PutU32(out, 36 + 4 * static_cast<size_t>(i), e.attributes[i]);
  out[95] = static_cast<char>(e.role);
  PutU16(out, 96, e.talent);
  // Dish 7 lands at 80, dish 8 jumps to 246 and dish 39 at 308 fills the last two bytes of the
  // record. The limit of 40 drops further dishes, which would otherwise be written past the end.
  for (size_t i = 0; i < e.dishes.size() && i < 40; i++) PutU16(out, i < 8 ? 66 + 2 * i : 246 + 2 * (i - 8), e.dishes[i]);
  return out;
}

std::string RestaurantTableBytes(const RestaurantTableMsg& t) {
  std::string out;
  out += static_cast<char>(t.index);
  out += static_cast<char>(t.kind);
  out += static_cast<char>(t.third);
  // The count takes one byte, so a table can announce at most 255 dishes.
  out += static_cast<char>(t.dishes.size());
  out += U32(t.busySeconds) + U16(t.satisfaction);
  for (uint16_t dish : t.dishes) out += U16(dish);
  // The tail depends on the kind, and other kinds end after the dishes: a kind 1 table with two
  // dishes takes 10 + 4 + 2 = 16 bytes.
  if (t.kind == 1) out += U16(t.guest);
  if (t.kind == 2) {
    std::string block = t.employeeBlock;
    block.resize(50, '\0');
    out += block;
  }
  return out;
}

std::string RestaurantMenuBytes(const std::vector<RestaurantMenuEntry>& items) {
  std::string out;
  for (const RestaurantMenuEntry& i : items) {
    // Each entry takes 12 bytes and no count is written, so the number of items follows from the
    // body's length: six items make 72 bytes.
    out += U16(i.dish) + U16(i.pricePercent) + U32(i.chef);
    out += static_cast<char>(i.level);
    out += static_cast<char>(i.onShelf);
    out += static_cast<char>(i.special);
    out += static_cast<char>(i.soldToPlayers);
  }
  return out;
}

std::string RestaurantStockBytes(const std::vector<std::pair<uint16_t, uint32_t>>& stock) {
  std::string out;
  for (const auto& [id, count] : stock) out += U16(id) + U32(count);
  return out;
}

std::string ChampionRecordBytes(const std::string& owner, const std::string& chef, const std::string& restaurant,
                                uint32_t value, uint32_t kind) {
  std::string out(56, '\0');
  PutText(out, 0, owner, 16);
  PutText(out, 16, chef, 16);
  PutText(out, 32, restaurant, 16);
  PutU32(out, 48, value);
  PutU32(out, 52, kind);
  return out;
}

std::string RestaurantFriendBytes(const std::string& owner, bool dirtyDishes) {
  std::string out(17, '\0');
  PutText(out, 0, owner, 16);
  out[16] = dirtyDishes ? 1 : 0;
  return out;
}

std::string RestaurantRankRowBytes(uint8_t dish, const std::string& player, uint32_t value,
                                   const std::string& restaurant, const std::string& words, uint16_t level) {
  std::string out(142, '\0');
  out[0] = static_cast<char>(dish);
  PutText(out, 2, player, 16);
  PutText(out, 22, words, 64);
  PutU32(out, 86, value);
  PutU16(out, 90, level);
  PutText(out, 92, restaurant, 16);
  return out;
}

std::string RestaurantDishRankRowBytes(uint8_t dish, const std::string& player, uint16_t level,
                                       const std::string& restaurant) {
  // Equal in length to the row of RestaurantRankRowBytes but laid out differently: the restaurant
  // name starts two bytes earlier, and bytes 18-87 stay 0. A reader has to know which ranking it
  // was sent.
  std::string out(142, '\0');
  out[0] = static_cast<char>(dish);
  PutText(out, 2, player, 16);
  PutU16(out, 88, level);
  PutText(out, 90, restaurant, 16);
  return out;
}

std::string ChampionInfoBytes(const ChampionInfo& c) {
  std::string out(278, '\0');
  PutText(out, 0, c.owner, 16);
  out[20] = static_cast<char>(c.sex);
  out[21] = static_cast<char>(c.level);
  PutU32(out, 22, c.money);
  PutU32(out, 26, c.fame);
  PutU32(out, 30, c.income);
  PutU32(out, 34, c.ownIncome);
  // Seven 4-byte values fill 38-65 and the second curve 66-93, so the chef's name at 94 follows
  // directly. An eighth point would run into it.
  for (size_t i = 0; i < 7; i++) {
    PutU32(out, 38 + 4 * i, c.curve[i]);
    PutU32(out, 66 + 4 * i, c.ownCurve[i]);
  }
  PutText(out, 94, c.chef, 16);
  out[123] = static_cast<char>(c.chefSex);
  out[125] = static_cast<char>(c.chefLevel);
  PutU16(out, 126, c.talent);
  PutU16(out, 128, c.guests);
  PutU16(out, 130, c.ownGuests);
  PutU16(out, 276, c.chefFame);
  return out;
}

std::string RestaurantCompressed(const std::string& bytes) {
  // compressBound gives the worst-case size for this input. compress takes it as the room
  // available and puts the actual length back into size, to which the string is then cut.
  uLongf size = compressBound(bytes.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  out.resize(size);
  return out;
}

std::pair<uint16_t, std::string> RestaurantPackEntry(uint16_t slot, const ItemImage* item) {
  // The slot takes the first two bytes, so every offset within the item image is two higher in the
  // entry. DemoCookwareEntry relies on this.
  return {0, U16(slot) + (item ? Str(ItemImageBytes(*item)) : std::string())};
}

std::vector<std::string> RestaurantSceneMessages(const RestaurantScene& scene, bool own) {
  // The entry types tell the parts apart: 1 the record, 2 an employee, 3 a table. In the
  // candidates' list below, type 2 has an extra byte in front of the image.
  PropEntries data = {{1, RestaurantRecordBytes(scene.record)}};
  for (const RestaurantEmployeeImage& e : scene.employees) data.push_back({2, RestaurantEmployeeBytes(e)});
  for (const RestaurantTableMsg& t : scene.tables) data.push_back({3, RestaurantTableBytes(t)});
  PropEntries pack;
  for (const auto& [slot, item] : scene.pack) pack.push_back(RestaurantPackEntry(slot, &item));
  std::vector<std::string> out = {
      RestaurantMsg(1, 0, 0, 0, scene.record.owner),
      RestaurantMsg(own ? 3 : 2, 0, 0, 0, PropList(data)),
      RestaurantMsg(4, 0, 0, 12, RestaurantMenuBytes(scene.menu)),
  };
  if (own) {
    // The coupons travel in the header's recog, 300 for the sample, and the stock alone forms the
    // body.
    out.push_back(RestaurantMsg(5, static_cast<int32_t>(scene.record.coupons), 0, 0, RestaurantStockBytes(scene.stock)));
    PropEntries candidates;
    for (const RestaurantEmployeeImage& e : scene.candidates) {
      // A 0 byte precedes the 310-byte image, making each entry 311 bytes. DemoCandidateList
      // builds its entries the same way.
      candidates.push_back({2, std::string(1, '\0') + RestaurantEmployeeBytes(e)});
    }
    // The four bytes of seconds come before the first property entry, so a reader has to skip them
    // before walking the list.
    out.push_back(RestaurantMsg(8, 0, 0, 0, U32(scene.nextCandidates) + PropList(candidates)));
    out.push_back(RestaurantMsg(57, 0, 0, 0, PropList(pack)));
  }
  return out;
}

RestaurantScene SampleRestaurant(const std::string& owner, const std::string& name, int employees, int tables,
                                 int menuItems) {
  RestaurantScene s;
  s.record.owner = owner;
  s.record.name = name;
  s.record.level = 3;
  s.record.money = 52000;
  s.record.coupons = 300;
  s.record.fame = 880;
  s.record.satisfaction = 86;
  s.record.washReward = 5;
  s.record.leaveWords = "欢迎光临";
  s.record.dirtyDishes = 4;
  s.record.nextGuestSeconds = 90;
  s.record.cards[0] = 2;
  const char* const names[] = {"阿福", "小梅", "老王", "阿强", "小丽"};
  for (int i = 0; i < employees; i++) {
    RestaurantEmployeeImage e;
    e.id = 101 + static_cast<uint32_t>(i);
    // The ids run from 101 without gaps, and the menu below names its chefs by them.
    e.name = names[i % 5];
    e.level = static_cast<uint8_t>(10 + i);
    e.sex = static_cast<uint8_t>(i & 1);
    e.role = i % 5 < 3 ? 1 : 2;  // three chefs and two waiters in every five
    e.stamina = 300;
    e.dishesAtOnce = 2;
    e.talent = static_cast<uint16_t>(20 + 7 * i);
    // The four skills rise by 5 from one to the next and by 1 per employee: the third employee (i
    // = 2) gets 32, 37, 42 and 47.
    for (int a = 0; a < 4; a++) e.attributes[a] = static_cast<uint16_t>(30 + 5 * a + i);
    e.attributes[4] = 2;
    for (int d = 1; d <= 6; d++) e.dishes.push_back(static_cast<uint16_t>(d));
    s.employees.push_back(e);
  }
  for (int i = 0; i < tables; i++) {
    RestaurantTableMsg t;
    t.index = static_cast<uint8_t>(i);
    // Tables 2, 5, 8 and so on get kind 0, for which RestaurantTableBytes writes no guest number.
    // Of the default four, tables 0, 1 and 3 carry one.
    t.kind = i % 3 == 2 ? 0 : 1;
    // The two cycles stay within dishes 1-6, the ones RestaurantDataXml gives real names: table 5
    // gets dishes 6 and 2.
    t.dishes = {static_cast<uint16_t>(1 + i % 6), static_cast<uint16_t>(2 + i % 5)};
    // The satisfaction is a sum over the dishes, not an average: table 3 has two dishes at 700
    // each, so 1400.
    t.satisfaction = static_cast<uint16_t>(t.dishes.size() * (400 + 100 * (i % 4)));
    t.guest = static_cast<uint16_t>(1 + i % 3);
    s.tables.push_back(t);
  }
  for (int i = 0; i < menuItems; i++) {
    RestaurantMenuEntry m;
    // RestaurantDataXml defines dishes 1-200 in sequence, so up to 200 menu items find their dish
    // there.
    m.dish = static_cast<uint16_t>(1 + i);
    // Cycles through 101-103, the first three employees, who all have the chef role. With fewer
    // than three employees some items would name a chef the scene does not contain.
    m.chef = 101 + static_cast<uint32_t>(i % 3);
    m.pricePercent = static_cast<uint16_t>(100 + 10 * (i % 3));
    m.soldToPlayers = static_cast<uint8_t>(i & 1);
    s.menu.push_back(m);
  }
  // These ids are the articles RestaurantDataXml lists as goods: 101-103, 7 and 8.
  s.stock = {{101, 40}, {102, 25}, {103, 12}, {7, 9}, {8, 3}};
  RestaurantEmployeeImage recruit;
  recruit.id = 501;
  recruit.name = "新人";
  recruit.role = 0;
  recruit.talent = 30;
  s.candidates.push_back(recruit);
  ItemImage knife;
  knife.serial = 9001;
  knife.name = "精钢菜刀";
  knife.stdMode = 61;
  knife.ac2 = 3;
  knife.looks = 120;
  // The pack is numbered in pages of 48 slots, so this is the first slot of page 6, the page
  // DemoCookwareEntry also uses for knives.
  s.pack.push_back({6 * 48, knife});
  ItemImage hat;
  hat.serial = 9002;
  hat.name = "厨师帽";
  hat.stdMode = 31;
  hat.looks = 121;
  s.pack.push_back({0, hat});
  return s;
}

std::vector<std::string> DemoRestaurant(const std::string& owner, bool own) {
  RestaurantScene scene = SampleRestaurant(owner, owner + "的餐厅");
  if (own) {
    // The last three numbers repeat the num values that DemoRestaurantDataXml gives cards 2-4;
    // change both together.
    const uint16_t uses[4] = {2, 3, 1, 4};  // the customer-time cards 1-4
    std::copy(std::begin(uses), std::end(uses), scene.record.cards);
  } else {
    scene.record.level = 5;
    scene.record.leaveWords = "欢迎来访";
    // Table 1 (a single table) stands empty: the visiting player's staff
    // can sit down there and order.
    scene.tables[1].kind = 0;
    // RestaurantTableBytes writes the dishes and satisfaction whatever the kind, so changing the
    // kind alone would still send two dishes and a satisfaction of 1000.
    scene.tables[1].dishes.clear();
    scene.tables[1].satisfaction = 0;
  }
  return RestaurantSceneMessages(scene, own);
}

XmlElement RestaurantDataXml() {
  XmlElement root("RestaurantMgr");
  const char* const dishes[] = {"红烧肉", "清蒸鱼", "麻婆豆腐", "宫保鸡丁", "酸辣汤", "蛋炒饭"};
  // The ingredients are the articles below; the kitchen lists them by name.
  const char* const goods[] = {"猪肉", "鲜鱼", "豆腐"};
  for (int id = 1; id <= 200; id++) {
    XmlElement dish("dish");
    // Only ids 1-6 index the name array; the rest get a numbered name, such as "菜57" for dish 57.
    dish.Attr("id", id).Attr("name", id <= 6 ? std::string(dishes[id - 1]) : "菜" + std::to_string(id));
    dish.Attr("tex", 100 + id).Attr("type", 1 + id % 3).Attr("price", 20 + id).Attr("popularity", 10 + id % 20);
    dish.Attr("choose", 30).Attr("knife", 35).Attr("season", 40).Attr("cook", 45).Attr("cost", 10);
    dish.Attr("cheflevel", 1);
    // The same id % 3 picks the article's id and its name, which keeps the two paired: dish 4 uses
    // 102, "鲜鱼".
    dish.Add(XmlElement("material")).Attr("id", 101 + id % 3).Attr("name", goods[id % 3]).Attr("num", 2);
    dish.Add(XmlElement("material")).Attr("id", 7).Attr("name", "青菜").Attr("num", 1);
    dish.Add(XmlElement("dishplus")).Add(XmlElement("plusitem")).Attr("name", "体力").Attr("value", 5);
    root.Add(dish);
  }
  root.Add(XmlElement("dish")).Attr("id", 1001).Attr("name", "米饭").Attr("tex", 90).Attr("price", 2);
  for (int i = 0; i < 3; i++) {
    // Ids 101-103 and their names come from the same array as the dishes' materials, so each
    // material has its article here.
    root.Add(XmlElement("good")).Attr("id", 101 + i).Attr("tex", 300 + i).Attr("price", 8 + i).Attr("name", goods[i]);
  }
  root.Add(XmlElement("good")).Attr("id", 7).Attr("tex", 307).Attr("name", "青菜").Attr("tip", "花园出产");
  root.Add(XmlElement("good")).Attr("id", 8).Attr("tex", 308).Attr("name", "番茄");
  root.Add(XmlElement("npctime")).Attr("id", 1).Attr("name", "高峰卡").Attr("num", "0").Text("客流加快");
  const char* const guests[] = {"书生", "商人", "侠客"};
  for (int i = 0; i < 3; i++) {
    root.Add(XmlElement("NPC")).Attr("id", i + 1).Attr("name", guests[i]).Attr("shape", 10 + i).Attr("type", i & 1);
  }
  for (int lvl = 1; lvl <= 8; lvl++) {
    root.Add(XmlElement("LvlInfo")).Attr("lvl", lvl).Attr("tablemoney", 1000 * lvl).Attr("gardenlvl", lvl + 2);
  }
  const int strengthen[] = {10, 8, 6, 5};
  for (int i = 0; i < 4; i++) {
    root.Add(XmlElement("StrengthenLevel"))
        .Attr("lvl", i + 1)
        .Attr("SucProb", 70 - 10 * i)
        .Attr("StrengthenValue", strengthen[i])
        .Attr("ExpAdd", 5 * (i + 1));
  }
  // Level 3 is the sample restaurant's level, and its washReward of 5 lies within this range.
  root.Add(XmlElement("washreward")).Attr("level", 3).Attr("min", 1).Attr("max", 10);
  root.Add(XmlElement("washevent")).Attr("type", 0).Attr("tex", 8974).Text("刷盘时发现了厨师的秘方，厨师经验增加了！");
  root.Add(XmlElement("washevent")).Attr("type", 1).Attr("tex", 8975).Text("盘子下压着几张粮票，粮票增加了！");
  for (int band = 0; band < 3; band++) {
    // The bands meet without gap or overlap: 1-20, 21-40 and 41-60.
    root.Add(XmlElement("kitchenwarelevel")).Attr("id", band + 1).Attr("min", 20 * band + 1).Attr("max", 20 * band + 20);
  }
  root.Add(XmlElement("fluctuation")).Attr("value", 110).Attr("color", "FFFF0000");
  root.Add(XmlElement("qualitycolor")).Attr("min", 0).Attr("max", 100).Attr("color", "0xFF00FF00");
  return root;
}

XmlElement DemoRestaurantDataXml() {
  XmlElement root = RestaurantDataXml();
  // Strengthening up to level 15, each level harder than the one before.
  for (int lvl = 5; lvl <= 15; lvl++) {
    // The loop starts at 5 because the base data already holds levels 1-4. ExpAdd carries on its
    // series, from 20 at level 4 to 25 at level 5.
    root.Add(XmlElement("StrengthenLevel"))
        .Attr("lvl", lvl)
        .Attr("SucProb", 75 - 5 * lvl)
        .Attr("StrengthenValue", 5)
        .Attr("ExpAdd", 5 * lvl);
  }
  const struct {
    const char* name;
    const char* uses;
    const char* text;
  } cards[] = {{"午市卡", "3", "午间客人增多"}, {"晚市卡", "1", "晚间客人增多"}, {"贵宾卡", "4", "贵客光临"}, {"节日卡", "0", "节日客满"}};
  // Id 1 is taken by the card already in the base data.
  int id = 2;
  for (const auto& card : cards) {
    root.Add(XmlElement("npctime")).Attr("id", id++).Attr("name", card.name).Attr("num", card.uses).Text(card.text);
  }
  return root;
}

Bytes DemoInvitationCards() {
  const auto card = [](uint32_t serial, uint16_t index, uint16_t amount) {
    ItemImage item;
    item.serial = serial;
    item.name = "富豪邀请卡";
    item.stdMode = 268;
    item.shape = 1606;
    item.looks = 2072;
    item.moneyType = 2;
    item.amount = amount;
    item.index = index;
    return ItemImageBytes(item);
  };
  constexpr uint8_t kBag = 1, kSecondBag = 6;
  Bytes out = PackBlock(kBag, {{5, card(9501, 7779, 3)}, {6, card(9502, 7780, 1)}});
  // The listing numbers the bag's slots 0-42 for both packs; pack 6 begins at 36.
  const Bytes second = PackBlock(kSecondBag, {{36, card(9503, 20158, 2)}});
  // The result is two pack blocks back to back, the bag's first and pack 6's after it.
  out.insert(out.end(), second.begin(), second.end());
  return out;
}

Bytes DemoStaffCards() {
  const auto item = [](uint32_t serial, const char* name, uint16_t shape, uint16_t amount) {
    ItemImage card;
    card.serial = serial;
    card.name = name;
    card.stdMode = 268;
    card.shape = shape;
    card.looks = 2280;
    card.moneyType = 2;
    card.amount = amount;
    return ItemImageBytes(card);
  };
  // The pieces differ in shape, name and amount but share the other item values. Their serials and
  // slots keep clear of the invitation cards in the same bag, which have 9501-9503 and slots 5 and
  // 6.
  return PackBlock(1, {{30, item(9511, "神秘石", 1607, 5)},
                       {31, item(9512, "厨师1万经验卡", 1719, 2)},
                       {32, item(9513, "厨师重修证", 1617, 1)},
                       {33, item(9514, "高级重修证", 1665, 1)},
                       {34, item(9515, "金玉良言", 1599, 1)},
                       {35, item(9516, "失忆丸子", 1600, 1)}});
}

std::string DemoCandidateList(uint32_t seed, uint32_t secondsToNext) {
  const char* const names[] = {"阿宝", "小翠", "大壮"};
  PropEntries candidates;
  for (uint32_t i = 0; i < 3; i++) {
    RestaurantEmployeeImage c;
    // Each seed takes its own block of three ids: seed 0 gives 501-503 and seed 1 gives 504-506,
    // so consecutive lists share none.
    c.id = 501 + 3 * seed + i;
    c.name = names[i];
    c.sex = static_cast<uint8_t>(i & 1);
    c.decoration = static_cast<uint8_t>((seed + i) & 1);
    // Talents fall between 8 and 37: seed 2 and i = 1 give 8 + (14 + 11) % 30 = 33.
    c.talent = static_cast<uint16_t>(8 + (seed * 7 + i * 11) % 30);
    candidates.push_back({2, std::string(1, '\0') + RestaurantEmployeeBytes(c)});
  }
  return RestaurantMsg(8, 0, 0, 0, U32(secondsToNext) + PropList(candidates));
}


std::map<uint16_t, uint8_t> DemoCookwareLevels() {
  // The slots lie on pages 5-8 of 48 slots each, which start at 240, 288, 336 and 384.
  return {{240, 0}, {241, 3}, {242, 11}, {289, 1}, {290, 5}, {336, 7}, {384, 2}, {385, 9}};
}

std::pair<uint16_t, std::string> DemoCookwareEntry(uint16_t slot, uint8_t level) {
  const char* const names[] = {"砧板", "菜刀", "铲", "锅"};
  // Slot 290 is on page 6 and gives kind 1. The mask keeps the index within the four names for
  // slots on other pages too.
  const int kind = (slot / 48 - 5) & 3;
  ItemImage piece;
  piece.serial = 9600u + slot;
  piece.name = names[kind];
  piece.stdMode = static_cast<uint16_t>(60 + kind);
  piece.looks = static_cast<uint16_t>(120 + kind);
  piece.ac2 = static_cast<uint16_t>(1 + slot % 5);  // the quality
  piece.needLevel = static_cast<uint8_t>(1 + 10 * (slot % 4));
  piece.price = 100 * (level + 1);  // the strengthening cost
  std::pair<uint16_t, std::string> entry = RestaurantPackEntry(slot, &piece);
  constexpr size_t kAfterSlot = 2, kLevelAt = 141, kValueAt = 142;
  // Strengthening level and value are written into the finished bytes, at 143 and 144 of the entry
  // once the two slot bytes are counted. This has to come after RestaurantPackEntry has built the
  // image.
  entry.second[kAfterSlot + kLevelAt] = static_cast<char>(level);
  entry.second[kAfterSlot + kValueAt] = static_cast<char>(10 + slot % 7);
  return entry;
}

PropEntries DemoWardrobeDecorations() {
  const struct {
    uint16_t slot;
    const char* name;
    uint16_t looks;
  } pieces[] = {{0, "厨师帽", 1}, {1, "花头巾", 2}, {48, "长柄勺", 3}, {96, "白围裙", 4}, {144, "玉如意", 5}, {192, "霓裳", 6}};
  PropEntries entries;
  for (const auto& p : pieces) {
    ItemImage piece;
    // These serials interleave with the cookware's 9600 + slot. The present slots do not collide,
    // but cookware in slot 300 would get 9900, the first hat's serial, so check both tables when
    // adding a slot.
    piece.serial = 9900u + p.slot;
    piece.name = p.name;
    piece.looks = p.looks;
    entries.push_back(RestaurantPackEntry(p.slot, &piece));
  }
  return entries;
}

}  // namespace packwriter
