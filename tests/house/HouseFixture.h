// The house tests' world: the message hub fixture (posts and requests noted),
// an element table written by the house writer, a 40 x 60 cell map and the
// local player "Owner" standing on it.
#pragma once

#include <string>
#include <vector>

#include "model/house/HElement.h"
#include "engine/game/GlobalData.h"
#include "model/house/HouseData.h"
#include "model/house/PropRecord.h"
#include "net/handlers/FamilyFixture.h"
#include "tools/packwriter/HouseWriter.h"
#include "world/Character.h"
#include "world/GameMap.h"

namespace house_test {

using packwriter::DoodadRecordFields;
using packwriter::HouseElementFields;

// Element ids of the fixture.
enum : uint16_t {
  E_FLOOR = 101,       // the default floor: cells (2..37, 30..57)
  E_WALL = 102,        // the default wall: surface cells over rows 0..29
  E_CHAIR = 201,       // an obstacle 2 x 2 sub-cells, not on its own kind
  E_LAMP = 202,        // a switchable floor lamp, 1 x 1
  E_PLACED_FLOOR = 203,
  E_FIREPLACE = 204,   // one per house
  E_PAINTING = 205,    // hangs on a wall of its variant (1)
  E_TURNING = 206,     // a variant set of 207 (1) and 208 (2)
  E_TURN_LEFT = 207,
  E_TURN_RIGHT = 208,
  E_RUG = 209,         // lies on the floor, not an obstacle
  E_BED = 210,         // a folding bed: its click closes it at once
};

constexpr int kMapWidth = 40, kMapHeight = 60;

std::vector<HouseElementFields> FixtureElements();
std::vector<uint8_t> FixtureElementFile();

// Empties what the house scene remembers for the program's life beyond its
// pieces: its line rules (the last piece each spoke of) and the held piece as
// last placed under the pointer (a later test holding the same item over the
// same sub-cell would see its piece never follow the pointer).
void ForgetSceneMemory();

class HouseTest : public family_test::FamilyTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Message 1426 for a piece at a sub-cell.
  void Place(uint32_t id, uint16_t element, int sx, int sy, uint8_t variant = 0, uint16_t durability = 3000);
  // Enters the house of `owner` (the player is "Owner").
  void Enter(const std::string& owner);
  // The sub-operations of the house requests sent since the last call, with their bodies.
  std::vector<std::pair<int, std::string>> TakeHouseOps();
  std::vector<std::string> ChatLines();
  bool m_bOwnMap = false;
};

}  // namespace house_test
