// The demo's house: the element file "HERes.sbl", the furniture pictures
// (pack "doodad"), the lamp's lit frames (pack "doodad1"), the small house
// map and the player's furnished house as the demo server sends it. The town
// door at (DEMO_HOUSE_DOOR_X, DEMO_HOUSE_DOOR_Y) of the demo map leads in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/HouseWriter.h"

namespace packwriter {

constexpr int DEMO_HOUSE_MAP = 2;
constexpr int DEMO_HOUSE_WIDTH = 40, DEMO_HOUSE_HEIGHT = 60;
constexpr uint16_t DEMO_HOUSE_DOOR_X = 24, DEMO_HOUSE_DOOR_Y = 20;   // in the town
constexpr uint16_t DEMO_HOUSE_ENTRY_X = 19, DEMO_HOUSE_ENTRY_Y = 50;  // inside, on the floor
constexpr uint16_t DEMO_HOUSE_EXIT_X = 19, DEMO_HOUSE_EXIT_Y = 51;    // back to the town, a step below the entry
constexpr uint32_t DEMO_LAMP_ID = 7003;
// The element of the piece the demo's pack item stands for, and its picture.
enum : uint16_t {
  DEMO_ELEMENT_LAMP = 12, DEMO_ELEMENT_TABLE = 13, DEMO_ELEMENT_RUG = 14, DEMO_ELEMENT_CHAIR = 15,
  DEMO_ELEMENT_FIREPLACE = 16, DEMO_ELEMENT_CRYSTAL_BALL = 17,
};
constexpr uint32_t DEMO_FIREPLACE_ID = 7007, DEMO_CRYSTAL_BALL_ID = 7008;
constexpr int DEMO_LAMP_FRAMES = 8;

std::vector<HouseElementFields> DemoHouseElements();
// The pieces of the furnished house: floor, wall, rug, table, chair and the lamp.
std::vector<DoodadRecordFields> DemoHouseDoodads();
// Three furniture items in the bag (slots 10-12, serials 9601-9603): a chair
// and a table of the upper category (upgrade word above 100) and a lamp of
// the lower one, as a pack block of the pack-contents message.
constexpr uint8_t DEMO_FURNITURE_SLOT = 10;
constexpr uint32_t DEMO_FURNITURE_SERIAL = 9601;
Bytes DemoFurnitureBag();
// The same three items, in slot order.
std::vector<ItemImage> DemoFurnitureItems();
// The element and name of a bag furniture serial; the chair for any other.
uint16_t DemoFurnitureElement(uint32_t serial, std::string* name = nullptr);
// The furniture handbook of the demo (help/furniture.xml and
// help/furniturecontent.xml): one folder with the garden series (a chair
// made from card DEMO_CARD_CHAIR, a table from DEMO_CARD_TABLE), a help page
// and the named texts of the handbook, power and popularity windows.
constexpr int DEMO_SERIES_GARDEN = 3;
constexpr uint16_t DEMO_CARD_CHAIR = 500, DEMO_CARD_TABLE = 501;
std::string DemoHandbookCatalogue();
std::string DemoHandbookContents();
// False when a file could not be written; files that exist are kept.
// The house map's mini-map picture (pack "mmap", entry DEMO_HOUSE_MAP).
Bytes DemoHouseMapPicture();

bool WriteDemoHouse(const std::string& dataDir);

}  // namespace packwriter
