#include "tools/server/DemoGarden.h"

#include <ctime>

#include "tools/packwriter/GardenWriter.h"

namespace demogame {

namespace {

enum : uint16_t {
  DEMO_GARDEN_VIEW = 4,
  DEMO_GARDEN_PLOW = 5,
  DEMO_GARDEN_SOW = 6,
  DEMO_GARDEN_WATER = 7,
  DEMO_GARDEN_REAP = 13,
  DEMO_GARDEN_FORECAST = 29,
  DEMO_GARDEN_SEEDS = 16,
  DEMO_GARDEN_ESTIMATE = 30,
  DEMO_GARDEN_RESEARCH = 38,
  DEMO_GARDEN_LEVEL_UP = 39,
  DEMO_GARDEN_INTEGRATE = 46,
  DEMO_GARDEN_CELLS = 43,
  DEMO_GARDEN_CELL_ACTION = 44,
  DEMO_GARDEN_TASKS = 40,
  DEMO_GARDEN_RECORDS = 24,
  DEMO_GARDEN_FRIENDS = 11,
  DEMO_GARDEN_GROUP = 31,
  DEMO_GARDEN_STRANGERS = 32,
  DEMO_GARDEN_RANKS = 25,
  DEMO_GARDEN_BACKGROUNDS = 41,
  DEMO_GARDEN_WORDS = 20,
};

// The demo garden's lands keep their levels: the first three at 0, the rest
// at 1, in the garden's data and in every answer about one land.
uint8_t DemoLandLevel(uint8_t land) { return land > 3 ? 1 : 0; }

std::string LandBytes(uint8_t number, const SDemoGarden::SLand& land) {
  return packwriter::GardenLandBytes(number, DemoLandLevel(number), land.moisture, land.flags);
}

}  // namespace

// The garden: the HUD's garden button shows the player's own garden, whose
// lands answer the plough, the seed, the water and the harvest (its seed bag
// holds two sunflower seeds), and its
// honey cells the cell button; the weather report's request is answered
// with a forecast from now on, a seed's estimate with three stars, a
// research with a plant level-up and an integration with its fragments.
void ServeDemoGarden(SDemoGarden& garden, const std::string& character, const std::string& request,
                     std::vector<std::string>& replies) {
  using namespace packwriter;
  const uint16_t sub = request.size() >= 8 ? static_cast<uint16_t>(static_cast<uint8_t>(request[6]) |
                                                                    static_cast<uint8_t>(request[7]) << 8)
                                           : 0;
  if (sub == DEMO_GARDEN_VIEW) {
    GardenInfo info;
    info.level = 2;
    info.wealth = 1200;
    info.love = 80;
    // Picking and research: enough gene points for a few researches and
    // fragments for a primary integration.
    info.stamina = 8;
    info.pickExp = 40;
    info.genePoints = 200;
    info.researchCost = 20;
    info.researchCount = 1;
    info.fragments = 25;
    info.honey = 50;  // enough for the hive's sealed cell
    std::vector<std::string> lands, crops;
    for (const auto& [n, land] : garden.lands) lands.push_back(LandBytes(n, land));
    for (const auto& [n, crop] : garden.crops) crops.push_back(GardenCropBytes(crop.plant, n, crop.seconds, character));
    replies.push_back(GardenDataMsg(0, character, info, lands, crops, {{101, 12}, {102, 5}, {103, 1}}));
    replies.push_back(GardenCountedMsg(506, 10, {GardenItemBytes(101, 24, 5), GardenItemBytes(102, 9, 8)}));
  } else if (sub == DEMO_GARDEN_PLOW || sub == DEMO_GARDEN_SOW || sub == DEMO_GARDEN_WATER || sub == DEMO_GARDEN_REAP) {
    // The land's new state, kept: ploughed (dry, its old crop turned under),
    // sown, watered or harvested (dry and waiting for the plough again, ten
    // fruits).
    // A land the garden does not have is left alone.
    const uint8_t number = request.size() >= 10 ? static_cast<uint8_t>(request[8]) : 0;
    const uint16_t plant = request.size() >= 12 ? static_cast<uint16_t>(static_cast<uint8_t>(request[10]) |
                                                                        static_cast<uint8_t>(request[11]) << 8)
                                                : 0;
    const auto found = garden.lands.find(number);
    if (found == garden.lands.end()) return;
    SDemoGarden::SLand& land = found->second;
    if (sub == DEMO_GARDEN_REAP) {
      garden.crops.erase(number);
      land = {2, 2};
      replies.push_back(GardenMsg(507, 0, 10, 0, GardenItem(12, LandBytes(number, land))));
    } else if (sub == DEMO_GARDEN_SOW) {
      garden.crops[number] = {plant, 30};
      replies.push_back(GardenMsg(502, 0, 0, 0, GardenItem(13, GardenCropBytes(plant, number, 30, character))));
    } else {
      if (sub == DEMO_GARDEN_WATER) {
        land.moisture = 3;
      } else {
        garden.crops.erase(number);
        land = {2, 1};
      }
      replies.push_back(GardenMsg(502, 0, 0, 0, GardenItem(12, LandBytes(number, land))));
    }
  } else if (sub == DEMO_GARDEN_CELLS) {
    // The hive: a sealed cell the demo garden's honey opens, an opened one
    // waiting for its fruit, an active one and the totals; the board opens
    // the cell window.
    replies.push_back(GardenCellMsg(534, {GardenHoneyBytes(1, 0, 20, 1), GardenHoneyNeedBytes(10, 1, 101, 5),
                                          GardenHoneyBytes(2, 2), GardenHoneyBytes(0xFFFF, 0)}));
  } else if (sub == DEMO_GARDEN_CELL_ACTION) {
    // Opening (2) opens the cell, activating (3) activates it.
    const uint16_t action = request.size() >= 10 ? static_cast<uint16_t>(static_cast<uint8_t>(request[8])) : 0;
    const uint16_t cell = request.size() >= 12 ? static_cast<uint16_t>(static_cast<uint8_t>(request[10]) |
                                                                       static_cast<uint8_t>(request[11]) << 8)
                                               : 0;
    if (action == 2 || action == 3) replies.push_back(GardenCellMsg(533, {GardenHoneyBytes(cell, action == 2 ? 1 : 2)}));
  } else if (sub == DEMO_GARDEN_TASKS) {
    replies.push_back(GardenMsg(528, 0, 0, 0,
                                GardenTaskItem(1, 5, 1, "帮好友浇水3次") + GardenTaskItem(2, 300, 0, "采摘果实10个") +
                                    GardenTaskItem(3, 2, 0, "给花园除草5次") + GardenTaskItem(4, 1, 0, "研究植物1次")));
  } else if (sub == DEMO_GARDEN_RECORDS) {
    const std::string records[] = {"安妮帮你浇了水", "鲍勃在你的花园捉了虫", "凯特采摘了你的3个向日葵"};
    std::string body;
    for (const std::string& record : records) body += record + std::string(1, '\0');
    replies.push_back(GardenMsg(515, 0, 0, 0, body));
  } else if (sub == DEMO_GARDEN_FRIENDS || sub == DEMO_GARDEN_GROUP || sub == DEMO_GARDEN_STRANGERS) {
    const uint16_t reply = sub == DEMO_GARDEN_FRIENDS ? 512 : sub == DEMO_GARDEN_GROUP ? 523 : 524;
    std::vector<std::string> entries;
    for (int i = 0; i < (sub == DEMO_GARDEN_STRANGERS ? 12 : 4); ++i) {
      entries.push_back(GardenFriendBytes((sub == DEMO_GARDEN_FRIENDS ? "好友" : sub == DEMO_GARDEN_GROUP ? "团友" : "路人") +
                                              std::to_string(i + 1),
                                          static_cast<uint8_t>(i % 3)));
    }
    replies.push_back(GardenCountedMsg(reply, 17, entries));
  } else if (sub == DEMO_GARDEN_RANKS) {
    std::string wealth, picking, plants;
    for (int i = 0; i < 12; ++i) {
      wealth += GardenWealthRankBytes(static_cast<uint8_t>(i + 1), "富翁" + std::to_string(i + 1), 2000000 - i * 98765,
                                      static_cast<uint16_t>(6 - i / 3), i < 3 ? "金色花园背景" : "");
      picking += GardenCountRankBytes(static_cast<uint8_t>(i + 1), "摘手" + std::to_string(i + 1), 300 - i * 20, 900 - i * 50, "");
    }
    for (int i = 0; i < 5; ++i) {
      plants += GardenPlantRankBytes(static_cast<uint8_t>(i + 1), "园丁" + std::to_string(i + 1), "所有植物", "",
                                     static_cast<uint16_t>(120 - i * 9));
      plants += GardenPlantRankBytes(static_cast<uint8_t>(i + 1), "园丁" + std::to_string(i + 1), "向日葵", "",
                                     static_cast<uint16_t>(40 - i * 3));
    }
    replies.push_back(GardenRankMsg(GardenItem(16, wealth) + GardenItem(17, picking) + GardenItem(18, picking) +
                                    GardenItem(22, picking) + GardenItem(23, GardenDeflate(plants))));
  } else if (sub == DEMO_GARDEN_BACKGROUNDS) {
    replies.push_back(GardenCountedMsg(530, 6, {GardenLe16(1) + GardenLe32(30 * 86400)}));
  } else if (sub == DEMO_GARDEN_WORDS) {
    replies.push_back(GardenMsg(511, 0, 0, 0, GardenItem(14, GardenLe32(1)) + GardenItem(15, "谢谢你帮我浇水！")));
  } else if (sub == DEMO_GARDEN_SEEDS) {
    // The seed bag: two sunflower seeds, for the seed strip.
    replies.push_back(GardenCountedMsg(505, 4, {GardenLe16(101) + GardenLe16(2)}));
  } else if (sub == DEMO_GARDEN_ESTIMATE) {
    // Three stars for every seed.
    replies.push_back(GardenMsg(522, 0, 3));
  } else if (sub == DEMO_GARDEN_RESEARCH) {
    // Every research ends in a level-up of one of the three plants.
    replies.push_back(GardenResearchMsg(2, 0, 0, {101, 102, 103}, 2));
  } else if (sub == DEMO_GARDEN_INTEGRATE) {
    replies.push_back(GardenResearchMsg(5, 0, 0, {101, 102, 103}, -20));
  } else if (sub == DEMO_GARDEN_LEVEL_UP) {
    // The chosen plant rises one level above the demo garden's.
    const uint16_t plant = request.size() >= 10 ? static_cast<uint16_t>(static_cast<uint8_t>(request[8]) |
                                                                        static_cast<uint8_t>(request[9]) << 8)
                                                : 0;
    const uint16_t level = plant == 101 ? 13 : plant == 102 ? 6 : 2;
    replies.push_back(GardenLevelUpMsg(plant, 1, level, 1));
  } else if (sub == DEMO_GARDEN_FORECAST) {
    const GardenPeriod periods[4] = {{1, 5, 3, 22}, {3, 2, 6, 18}, {0, 8, 2, 25}, {2, 4, 4, 20}};
    // The server's own wall clock, as a live server sends it.
    replies.push_back(GardenWeatherMsg(static_cast<int32_t>(std::time(nullptr)), periods));
  }
}

}  // namespace demogame
