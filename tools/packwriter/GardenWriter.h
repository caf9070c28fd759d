// Writers of the garden's formats, shared by the tests, the fuzz seeds, the
// benchmarks, the demo data and the scripted server: the garden data file
// ("GardenMgr.xml") and the garden messages (884) with their items and
// records, little-endian as the server sends them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/packwriter/DataFileWriter.h"

namespace packwriter {

struct GardenPlant {
  int id = 0;
  int tex = 0;
  std::string name;
  int type = 0;  // 1-3 gene plants
  int needLevel = 0;
  int cycle = 8;  // hours
  int baseYield = 10;
  int buyPrice = 20;
  int salePrice = 5;
  int temperature = 20;
  int light = 7;
  int humidity = 5;
  int adaptability = 3;
};

// <plant> with the attributes the garden reads.
XmlElement GardenPlantElement(const GardenPlant& plant);
// A whole garden data file: plants, garden levels, picking skill, kind levels,
// special guard times and a small honey-cell board (two cells of level 1,
// one of level 2).
XmlElement GardenDataDocument(const std::vector<GardenPlant>& plants);
std::vector<GardenPlant> DemoGardenPlants();

// A garden message: value, sub-type, p2, p3 and a body.
std::string GardenMsg(uint16_t subType, int32_t value = 0, uint16_t p2 = 0, uint16_t p3 = 0,
                      const std::string& body = std::string());
std::string GardenLe16(uint16_t v);
std::string GardenLe32(uint32_t v);
// An item {u16 type, u16 length, bytes}.
std::string GardenItem(uint16_t type, const std::string& bytes);
// A list item of a walked body: {u16 type, u16 count, u16 size, records}.
std::string GardenList(uint16_t type, uint16_t size, const std::vector<std::string>& records);
// A text field of n bytes, zero-padded (cut to n).
std::string GardenText(const std::string& text, int n);

struct GardenInfo {
  int32_t totalWealth = 0, wealth = 0;
  uint32_t love = 0;
  uint16_t level = 1;
  uint8_t background = 0;
  uint32_t honey = 0;
  // The own copy's picking and research counters.
  uint8_t pickLevel = 0;
  uint16_t stamina = 0;
  uint32_t pickExp = 0, genePoints = 0, researchCount = 0, researchCost = 0, fragments = 0;
  int32_t doubleStamina = 0;
};
std::string GardenInfoBytes(const GardenInfo& info);  // 76 bytes
std::string GardenLandBytes(uint8_t number, uint8_t level, uint8_t moisture, uint16_t flags);  // 17 bytes
std::string GardenCropBytes(uint16_t plant, uint8_t land, uint32_t seconds, const std::string& sower);  // 30 bytes
// A garden item record (10 bytes): id and two values.
std::string GardenItemBytes(uint16_t id, int32_t value1, int32_t value2);
// A honey record (44 bytes).
std::string GardenHoneyBytes(uint16_t id, uint16_t state, uint16_t honey = 0, uint16_t level = 0);
// A honey record whose activation asks for `count` of plant `plant`.
std::string GardenHoneyNeedBytes(uint16_t id, uint16_t state, uint16_t plant, uint16_t count);

// 501: owner, info, lands, crops and plant kinds {id, level}.
std::string GardenDataMsg(uint16_t p2, const std::string& owner, const GardenInfo& info,
                          const std::vector<std::string>& lands, const std::vector<std::string>& crops,
                          const std::vector<std::pair<uint16_t, uint16_t>>& kinds);
// 526: a research answer {kind, plant, count, five candidates, fragments gained}.
std::string GardenResearchMsg(uint16_t kind, uint16_t plant, uint16_t count, std::vector<uint16_t> candidates,
                              int32_t fragments);
// 527: a plant level-up answer {plant, result 0 failed 1 raised 2 lowered, new level, fragment change}.
std::string GardenLevelUpMsg(uint16_t plant, uint8_t result, uint16_t level, int32_t change);
// Counted records: p2 count, p3 size.
std::string GardenCountedMsg(uint16_t subType, uint16_t size, const std::vector<std::string>& records);
// 521: the server time and four periods {kind, light, humidity, temperature}.
struct GardenPeriod {
  uint16_t kind = 0, light = 0, humidity = 0;
  int16_t temperature = 0;
};
std::string GardenWeatherMsg(int32_t serverTime, const GardenPeriod (&periods)[4]);
// 516: the item list compressed; a type-23 item's bytes are compressed again.
std::string GardenRankMsg(const std::string& items);
std::string GardenDeflate(const std::string& bytes);
// 533 / 534: p2 record size, p3 count, then records and, for 534, the board
// variant and text.
std::string GardenCellMsg(uint16_t subType, const std::vector<std::string>& records, const std::string& tail = "");

// The function windows' records: a task item (type 25) of 528; a 17-byte
// friend entry of 512, 523 and 524; a 73-byte wealth ranking row, a 75-byte
// picking, farm-help or visit row and an 84-byte plant row of 516.
std::string GardenTaskItem(uint16_t rewardKind, uint16_t amount, uint16_t status, const std::string& text);
std::string GardenFriendBytes(const std::string& name, uint8_t flags);
std::string GardenWealthRankBytes(uint8_t place, const std::string& name, int32_t wealth, uint16_t level,
                                  const std::string& reward);
std::string GardenCountRankBytes(uint8_t place, const std::string& name, int32_t first, int32_t second,
                                 const std::string& reward);
std::string GardenPlantRankBytes(uint8_t place, const std::string& player, const std::string& plant,
                                 const std::string& reward, uint16_t level);
// The demo bag's garden tool cards (bag slots 26-28): one used at once, a
// steal card and a plot card, as a pack block of `bagPack`.
std::string GardenDemoToolCards(uint8_t bagPack);

}  // namespace packwriter
