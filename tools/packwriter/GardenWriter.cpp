/*
 * Builds the garden's test and demo data: an XML document of its plants and levels, and binary
 * messages as byte strings. The binary side is layered: GardenLe16 and GardenLe32 write numbers,
 * the functions ending in Bytes lay out single records, GardenItem and GardenList put a type and
 * size before them, and GardenMsg adds the header that the message builders share. Nothing is kept
 * between calls, so a caller makes the records first and hands them to a message builder. Record
 * lengths are fixed by padding with zeros, and the sizes announced in lists and headers have to
 * agree with them.
 */
#include "tools/packwriter/GardenWriter.h"

#include <zlib.h>

#include <iterator>

#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoPacks.h"

namespace packwriter {

namespace {

constexpr uint16_t kGardenType = 884;

XmlElement Cell(int row, int col, int number, int level) {
  return XmlElement("cell").Attr("row", row).Attr("col", col).Attr("number", number).Attr("id", -1).Attr("level", level);
}

}  // namespace

XmlElement GardenPlantElement(const GardenPlant& p) {
  return XmlElement("plant")
      .Attr("id", p.id)
      .Attr("tex", p.tex)
      .Attr("name", p.name)
      .Attr("type", p.type)
      .Attr("need_garden_level", p.needLevel)
      .Attr("growth_cycle", p.cycle)
      .Attr("base_yield", p.baseYield)
      .Attr("buy_price", p.buyPrice)
      .Attr("sale_price", p.salePrice)
      .Attr("temperature", p.temperature)
      .Attr("light", p.light)
      .Attr("humidity", p.humidity)
      .Attr("adaptability", p.adaptability);
}

// The plants are walked twice: once for their own elements and again, after the level tables, for
// the guard times of the special ones.
XmlElement GardenDataDocument(const std::vector<GardenPlant>& plants) {
  XmlElement root("garden");
  for (const GardenPlant& p : plants) root.Add(GardenPlantElement(p));
  for (int lvl = 1; lvl <= 6; ++lvl) {
    root.Add(XmlElement("lvldetail").Attr("lvl", lvl).Attr("LoveNeed", lvl * 100).Attr("TimeNeed", lvl * 3600));
  }
  root.Add(XmlElement("steal").Attr("lvl", 1).Attr("exp", 0).Attr("strength", 10).Attr("strength_daily", 10));
  root.Add(XmlElement("steal").Attr("lvl", 2).Attr("exp", 100).Attr("strength", 15).Attr("strength_daily", 20));
  // Plant levels 0-51: the bonus grows with the level; the guard times stay.
  for (int lvl = 0; lvl <= 51; ++lvl) {
    // The division is between integers, so the multiple moves in steps: 2 for levels 0-19, 3 for
    // 20-39 and 4 for 40-51.
    root.Add(XmlElement("level").Attr("lvl", lvl).Attr("probability", lvl).Attr("multiple", 2 + lvl / 20)
                 .Attr("guard_time_5", 50).Attr("guard_time_8", 80).Attr("guard_time_12", 120).Attr("guard_time_16", 160));
  }
  for (const GardenPlant& p : plants) {
    // Only types 1 to 3 get a guard time; of the demo's plants that is 201 alone, the others being
    // type 0.
    if (p.type >= 1 && p.type <= 3) root.Add(XmlElement("specialplantguard").Attr("id", p.id).Attr("guard_time", 48));
  }
  root.Add(XmlElement("celllevel").Attr("level", 1).Attr("honey", 10).Attr("min_id", 0).Attr("max_id", 9));
  root.Add(XmlElement("celllevel").Attr("level", 2).Attr("honey", 20).Attr("min_id", 10).Attr("max_id", 19));
  root.Add(Cell(0, 0, 0, 1));
  root.Add(Cell(0, 1, 1, 2));
  root.Add(Cell(1, 0, 2, 1));
  root.Add(XmlElement("lovetip").Text("爱心越多，花园越旺"));
  return root;
}

std::vector<GardenPlant> DemoGardenPlants() {
  return {
      {101, 200, "向日葵", 0, 1, 8, 12, 20, 5},
      {102, 210, "番茄", 0, 1, 5, 15, 30, 8},
      {103, 220, "草莓", 0, 3, 12, 20, 60, 15},
      {201, 230, "金玫瑰", 1, 1, 16, 150, 5, 0},
  };
}

// Low byte first whatever the host's byte order: 884 is 0x0374 and gives 74 03.
std::string GardenLe16(uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }

std::string GardenLe32(uint32_t v) { return GardenLe16(static_cast<uint16_t>(v)) + GardenLe16(static_cast<uint16_t>(v >> 16)); }

// The header is 12 bytes: the value at 0, the message type at 4, the subtype at 6, p2 at 8 and p3
// at 10, with the body from 12 on. The body's length is not written, so p2 and p3 are where a
// builder can state a count or record size.
std::string GardenMsg(uint16_t subType, int32_t value, uint16_t p2, uint16_t p3, const std::string& body) {
  return GardenLe32(static_cast<uint32_t>(value)) + GardenLe16(kGardenType) + GardenLe16(subType) + GardenLe16(p2) +
         GardenLe16(p3) + body;
}

std::string GardenResearchMsg(uint16_t kind, uint16_t plant, uint16_t count, std::vector<uint16_t> candidates,
                              int32_t fragments) {
  std::string body = GardenLe16(kind) + GardenLe16(plant) + GardenLe16(count);
  // Five ids are written whatever the caller passes: missing ones become 0 and surplus ones are
  // dropped, so the fragments start at byte 16 of the body. The vector is taken by value, which
  // leaves the caller's list as it was.
  candidates.resize(5);
  for (uint16_t id : candidates) body += GardenLe16(id);
  return GardenMsg(526, 0, 0, 0, body + GardenLe32(static_cast<uint32_t>(fragments)));
}

// The body is packed without alignment: the plant at 0, the one-byte result at 2, the level at 3
// and the change at 5, 9 bytes in all.
std::string GardenLevelUpMsg(uint16_t plant, uint8_t result, uint16_t level, int32_t change) {
  return GardenMsg(527, 0, 0, 0,
                   GardenLe16(plant) + std::string(1, static_cast<char>(result)) + GardenLe16(level) +
                       GardenLe32(static_cast<uint32_t>(change)));
}

// The size field has 16 bits, so the bytes must not exceed 65535 or the announced size wraps
// round.
std::string GardenItem(uint16_t type, const std::string& bytes) {
  return GardenLe16(type) + GardenLe16(static_cast<uint16_t>(bytes.size())) + bytes;
}

// The size is that of one record and is taken on trust from the caller: records of another length
// would put a reader out of step, as they are joined without separators.
std::string GardenList(uint16_t type, uint16_t size, const std::vector<std::string>& records) {
  std::string out = GardenLe16(type) + GardenLe16(static_cast<uint16_t>(records.size())) + GardenLe16(size);
  for (const std::string& r : records) out += r;
  return out;
}

// Gives exactly n bytes, which the fixed records below rely on. Shorter text is filled with zeros;
// text of n bytes or more has no ending zero, and the cut counts bytes, so it can split a
// multi-byte character.
std::string GardenText(const std::string& text, int n) {
  std::string out = text.substr(0, static_cast<size_t>(n));
  out.resize(static_cast<size_t>(n), '\0');
  return out;
}

// A record of 76 bytes in which the resizes set the offsets. The first fields end at byte 19 and
// zeros lead up to pickLevel at 29; stamina follows at 30 and doubleStamina ends at 52; zeros
// again lead up to honey at 68 and fragments at 72. A field added before a resize must fit in its
// gap, or the resize would cut it off.
std::string GardenInfoBytes(const GardenInfo& info) {
  std::string out = GardenLe32(static_cast<uint32_t>(info.totalWealth)) + GardenLe32(static_cast<uint32_t>(info.wealth)) +
                    GardenLe32(0) + GardenLe32(info.love) + GardenLe16(info.level);
  out += static_cast<char>(info.background);
  out.resize(29, '\0');
  out += static_cast<char>(info.pickLevel);
  out += GardenLe16(info.stamina) + GardenLe32(info.pickExp) + GardenLe32(info.genePoints) +
         GardenLe32(info.researchCount) + GardenLe32(info.researchCost) +
         GardenLe32(static_cast<uint32_t>(info.doubleStamina));
  out.resize(68, '\0');
  out += GardenLe32(info.honey) + GardenLe32(info.fragments);
  return out;
}

// Five bytes of fields filled up to 17, the record size GardenDataMsg announces for its lands.
std::string GardenLandBytes(uint8_t number, uint8_t level, uint8_t moisture, uint16_t flags) {
  std::string out{static_cast<char>(number), static_cast<char>(level), static_cast<char>(moisture)};
  out += GardenLe16(flags);
  out.resize(17, '\0');
  return out;
}

// The fields end at byte 7, the sower's name takes bytes 11 to 26, and zeros fill the record to
// the 30 bytes GardenDataMsg announces for crops.
std::string GardenCropBytes(uint16_t plant, uint8_t land, uint32_t seconds, const std::string& sower) {
  std::string out = GardenLe16(plant) + std::string(1, static_cast<char>(land)) + GardenLe32(seconds);
  out.resize(11, '\0');
  out += GardenText(sower, 16);
  out.resize(30, '\0');
  return out;
}

std::string GardenItemBytes(uint16_t id, int32_t value1, int32_t value2) {
  return GardenLe16(id) + GardenLe32(static_cast<uint32_t>(value1)) + GardenLe32(static_cast<uint32_t>(value2));
}

std::string GardenHoneyNeedBytes(uint16_t id, uint16_t state, uint16_t plant, uint16_t count) {
  std::string out = GardenHoneyBytes(id, state);
  // Overwrites four of the zero bytes that GardenHoneyBytes leaves between 4 and 40. Exactly four
  // bytes replace four, so honey and level stay at 40 and 42 and the record keeps its length.
  out.replace(28, 4, GardenLe16(plant) + GardenLe16(count));
  return out;
}

// A record of 44 bytes, the size GardenCellMsg puts in its header.
std::string GardenHoneyBytes(uint16_t id, uint16_t state, uint16_t honey, uint16_t level) {
  std::string out = GardenLe16(id) + GardenLe16(state);
  out.resize(40, '\0');
  return out + GardenLe16(honey) + GardenLe16(level);
}

std::string GardenDataMsg(uint16_t p2, const std::string& owner, const GardenInfo& info,
                          const std::vector<std::string>& lands, const std::vector<std::string>& crops,
                          const std::vector<std::pair<uint16_t, uint16_t>>& kinds) {
  // The 17 and 30 must change together with the lengths made by GardenLandBytes and
  // GardenCropBytes.
  std::string body = GardenItem(11, owner) + GardenItem(7, GardenInfoBytes(info)) + GardenList(5, 17, lands) +
                     GardenList(8, 30, crops);
  std::string kindBytes;
  for (const auto& [id, level] : kinds) kindBytes += GardenLe16(id) + GardenLe16(level);
  body += GardenItem(24, kindBytes);
  return GardenMsg(501, 0, p2, 0, body);
}

// Here p2 carries the record count and p3 the record size; GardenCellMsg has them the other way
// round.
std::string GardenCountedMsg(uint16_t subType, uint16_t size, const std::vector<std::string>& records) {
  std::string body;
  for (const std::string& r : records) body += r;
  return GardenMsg(subType, 0, static_cast<uint16_t>(records.size()), size, body);
}

// The array reference makes the compiler insist on exactly four periods. At 8 bytes each after the
// 4-byte time, the body is 36 bytes long. A temperature below zero keeps its bits in the cast: -1
// is written as FF FF.
std::string GardenWeatherMsg(int32_t serverTime, const GardenPeriod (&periods)[4]) {
  std::string body = GardenLe32(static_cast<uint32_t>(serverTime));
  for (const GardenPeriod& p : periods) {
    body += GardenLe16(p.kind) + GardenLe16(p.light) + GardenLe16(p.humidity) +
            GardenLe16(static_cast<uint16_t>(p.temperature));
  }
  return GardenMsg(521, 0, 0, 0, body);
}

std::string GardenDeflate(const std::string& bytes) {
  // The buffer starts at zlib's upper bound for this input. compress2 then replaces size with the
  // length really used, and the resize below drops the unused end.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return {};
  }
  out.resize(size);
  return out;
}

// If compression fails, GardenDeflate returns an empty string and the message is the bare 12-byte
// header.
std::string GardenRankMsg(const std::string& items) { return GardenMsg(516, 0, 0, 0, GardenDeflate(items)); }

std::string GardenCellMsg(uint16_t subType, const std::vector<std::string>& records, const std::string& tail) {
  std::string body;
  for (const std::string& r : records) body += r;
  return GardenMsg(subType, 0, 44, static_cast<uint16_t>(records.size()), body + tail);
}

std::string GardenTaskItem(uint16_t rewardKind, uint16_t amount, uint16_t status, const std::string& text) {
  // The ending zero is counted in the item's size: a text of 5 bytes gives 6 + 5 + 1 = 12.
  return GardenItem(25, GardenLe16(rewardKind) + GardenLe16(amount) + GardenLe16(status) + text + std::string(1, '\0'));
}

std::string GardenFriendBytes(const std::string& name, uint8_t flags) {
  return GardenText(name, 16) + std::string(1, static_cast<char>(flags));
}

// The record is 73 bytes long: place 1, name 16, wealth 4, level 2 and reward 50.
std::string GardenWealthRankBytes(uint8_t place, const std::string& name, int32_t wealth, uint16_t level,
                                  const std::string& reward) {
  return std::string(1, static_cast<char>(place)) + GardenText(name, 16) + GardenLe32(static_cast<uint32_t>(wealth)) +
         GardenLe16(level) + GardenText(reward, 50);
}

// Two 32-bit counts stand where the wealth record has wealth and level, which makes this one 75
// bytes long.
std::string GardenCountRankBytes(uint8_t place, const std::string& name, int32_t first, int32_t second,
                                 const std::string& reward) {
  return std::string(1, static_cast<char>(place)) + GardenText(name, 16) + GardenLe32(static_cast<uint32_t>(first)) +
         GardenLe32(static_cast<uint32_t>(second)) + GardenText(reward, 50);
}

// Unlike the other two rank records, this one has a zero byte after the place, a reward of only 34
// bytes and the level behind it; with 14 zeros at the end it comes to 84 bytes.
std::string GardenPlantRankBytes(uint8_t place, const std::string& player, const std::string& plant,
                                 const std::string& reward, uint16_t level) {
  return std::string(1, static_cast<char>(place)) + std::string(1, '\0') + GardenText(player, 16) +
         GardenText(plant, 16) + GardenText(reward, 34) + GardenLe16(level) + std::string(14, '\0');
}

std::string GardenDemoToolCards(uint8_t bagPack) {
  const struct {
    uint32_t serial;
    const char* name;
    uint16_t index;
  } cards[] = {{9601, "丰收卡", 7440}, {9602, "幻影助收卡", 8087}, {9603, "化肥卡", 7437}};
  std::vector<PackEntry> entries;
  for (size_t i = 0; i < std::size(cards); ++i) {
    ItemImage card;
    card.serial = cards[i].serial;
    card.name = cards[i].name;
    card.looks = static_cast<uint16_t>(DemoServerItemLooks(cards[i].name));
    card.stdMode = 268;
    // Shape, amount and the entry's leading number all follow the place in the table: the first
    // card gets 1, 2 and 26, the third 3, 4 and 28. Reordering the cards therefore changes these
    // values too.
    card.shape = static_cast<uint16_t>(1 + i);
    card.amount = static_cast<uint16_t>(2 + i);
    card.index = cards[i].index;
    entries.push_back({static_cast<uint8_t>(26 + i), ItemImageBytes(card)});
  }
  const Bytes block = PackBlock(bagPack, entries);
  return std::string(block.begin(), block.end());
}

}  // namespace packwriter
