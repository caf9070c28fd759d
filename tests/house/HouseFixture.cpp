/*
 * Gives each house test a small known world and takes it down again. SetUp loads an element table
 * built in memory, sets up the default floor and wall, and sizes a map that it creates only if
 * there is none. Tests then change the house through fed server messages and read back the
 * requests and chat lines that result. The scene, element table and map are globals shared by the
 * tests, so TearDown has to reset them.
 */
#include "house/HouseFixture.h"

#include "model/chat/TalkMgr.h"
#include "engine/game/GlobalData.h"
#include "model/house/HouseSceneData.h"

namespace house_test {

std::vector<HouseElementFields> FixtureElements() {
  using packwriter::SolidMask;
  std::vector<HouseElementFields> e;
  // Default floor and wall stand at sub-cell (80, 92): their masks count from there.
  HouseElementFields floor{"floor", E_FLOOR, 0, KIND_FLOOR, 0};
  // Offsets from (80, 92) that put the mask's corner at sub-cell (8, 60). With 144 x 56 sub-cells
  // it covers 8..151 by 60..115, which at 4 x 2 sub-cells a cell is cells 2..37 by 30..57.
  floor.maskLeft = 8 - 80, floor.maskTop = 60 - 92;
  floor.maskRows = SolidMask(144, 56);
  floor.picture = 3;
  e.push_back(floor);
  HouseElementFields wall{"wall", E_WALL, 0, KIND_WALL, 0};
  wall.maskLeft = 8 - 80, wall.maskTop = 0 - 92;
  // Rows 0..59, ending just above the floor's first row 60. The cells are marked as surface, like
  // those of the painting's mask.
  wall.maskRows = SolidMask(144, 60, CCellMask::SURFACE);
  e.push_back(wall);
  HouseElementFields chair{"chair", E_CHAIR, HE_OBSTACLE | HE_NO_SAME_KIND_OVERLAP, 4, 2};
  chair.maskRows = SolidMask(2, 2);
  chair.picture = 1;
  chair.anchors = {{0, 0}};
  e.push_back(chair);
  HouseElementFields lamp{"lamp", E_LAMP, HE_OBSTACLE, 26, 2};
  lamp.maskRows = SolidMask(1, 1);
  lamp.picture = 2;
  e.push_back(lamp);
  // Copied after the floor's mask and picture are set, so it shares both. Its mask offsets
  // therefore also fit the room only at sub-cell (80, 92).
  HouseElementFields placedFloor = floor;
  placedFloor.name = "parquet";
  placedFloor.id = E_PLACED_FLOOR;
  placedFloor.flags = HE_ONE_PER_HOUSE;
  e.push_back(placedFloor);
  HouseElementFields fireplace{"fireplace", E_FIREPLACE, HE_ONE_PER_HOUSE | HE_OBSTACLE, 44, 2};
  fireplace.maskRows = SolidMask(2, 1);
  e.push_back(fireplace);
  // Its variant is 1 while the default wall has 0, so a fresh painting does not match that wall
  // until its variant is changed.
  HouseElementFields painting{"painting", E_PAINTING, HE_SURFACE_PIECE, 40, 2, 1};
  painting.maskRows = SolidMask(2, 2, CCellMask::SURFACE);
  painting.prerequisites = {KIND_WALL};
  e.push_back(painting);
  HouseElementFields turning{"turning", E_TURNING, HE_VARIANT_SET | HE_OBSTACLE, 4, 2};
  // The parts are named by the ids of the two pieces added next. Their masks are 1 x 2 and 2 x 1,
  // so turning changes the cells taken.
  turning.parts = {{0, 0, E_TURN_LEFT}, {0, 0, E_TURN_RIGHT}};
  turning.maskRows = SolidMask(1, 1);
  e.push_back(turning);
  HouseElementFields left{"left", E_TURN_LEFT, HE_OBSTACLE, 4, 2, 1};
  left.maskRows = SolidMask(1, 2);
  e.push_back(left);
  HouseElementFields right{"right", E_TURN_RIGHT, HE_OBSTACLE, 4, 2, 2};
  right.maskRows = SolidMask(2, 1);
  e.push_back(right);
  HouseElementFields rug{"rug", E_RUG, HE_SURFACE_PIECE, KIND_CARPET, 0};
  rug.maskRows = SolidMask(4, 2);
  e.push_back(rug);
  HouseElementFields bed{"bed", E_BED, HE_OBSTACLE, KIND_FOLDING_BED, 2};
  bed.maskRows = SolidMask(2, 2);
  e.push_back(bed);
  return e;
}

std::vector<uint8_t> FixtureElementFile() { return packwriter::HouseElementFile({FixtureElements()}); }

void HouseTest::SetUp() {
  FamilyTest::SetUp();
  const std::vector<uint8_t> file = FixtureElementFile();
  ASSERT_GT(g_HElementMgr.LoadBytes(file.data(), static_cast<int>(file.size())), 0);
  // Catches an element lost in writing or loading here, instead of as a puzzling failure in some
  // later test.
  ASSERT_EQ(g_HElementMgr.GetCount(), static_cast<int>(FixtureElements().size()));
  CHouseScene::InitDefaultFloorAndWall();
  if (!g_pGameMap) {
    g_pGameMap = new CGameMap;
    // Remembers that the map is ours; TearDown deletes only a map made here and leaves one that
    // was already there.
    m_bOwnMap = true;
  }
  ASSERT_NE(g_pCharacter, nullptr);
  g_pGameMap->m_nWidth = kMapWidth;
  g_pGameMap->m_nHeight = kMapHeight;
  g_pCharacter->SetName("Owner");
  // Cell (1, 1) lies outside the default floor, so the player does not stand in the way of pieces
  // until a test moves him.
  g_pCharacter->m_nX = 1;
  g_pCharacter->m_nY = 1;
}

void HouseTest::TearDown() {
  CHouseScene::SetInHouse(0);
  CHouseScene::EndEdit();
  // Done before the delete, while the pointer still holds. A borrowed map is left with size zero,
  // not with its earlier size.
  g_pGameMap->m_nWidth = g_pGameMap->m_nHeight = 0;
  if (m_bOwnMap) {
    delete g_pGameMap;
    g_pGameMap = nullptr;
  }
  g_HElementMgr.Clear();
  CHouseScene::InitDefaultFloorAndWall();
  // A later test breaking the same piece at the same manual tick would stay silent.
  ForgetSceneMemory();
  FamilyTest::TearDown();
}

void ForgetSceneMemory() {
  SHouseSceneData& scene = HouseSceneData();
  scene.noFitRule = scene.brokenClickRule = scene.packMissingRule = scene.packBrokenRule = scene.guideRule = SRateRule{};
  // A new object supplies the starting values, so they are not repeated here. Only the held
  // piece's last state is copied, and the scene's other fields stay as they are.
  const SHouseSceneData fresh;
  scene.dwHeldLastId = fresh.dwHeldLastId;
  scene.nHeldLastVariant = fresh.nHeldLastVariant;
  scene.nHeldLastSx = fresh.nHeldLastSx;
  scene.nHeldLastSy = fresh.nHeldLastSy;
  scene.bHeldValid = fresh.bHeldValid;
}

// Goes through the message handler as a server update would, with the id in both the message and
// the record. Nothing is returned, so a test that needs the piece looks it up by id.
void HouseTest::Place(uint32_t id, uint16_t element, int sx, int sy, uint8_t variant, uint16_t durability) {
  DoodadRecordFields d;
  d.id = id;
  d.name = "piece" + std::to_string(id);
  d.elementId = element;
  d.sx = sx, d.sy = sy;
  d.variant = variant;
  d.durability = durability;
  Feed(family_test::Message(1426, static_cast<int32_t>(id), 0, 0, 0, packwriter::DoodadRecordBytes(d)));
}

void HouseTest::Enter(const std::string& owner) {
  std::string props;
  // The owner's name goes in with its plain length, without a closing zero.
  AppendPropRecord(props, CHomeDetailMgr::CHomeProperty::PROP_OWNER, static_cast<int>(owner.size()), owner.data());
  Feed(family_test::Message(1428, 0, 7, 0, 0, props));
}

// Takes the whole list of sent messages, so requests other than 1428 are gone after this call as
// well.
std::vector<std::pair<int, std::string>> HouseTest::TakeHouseOps() {
  std::vector<std::pair<int, std::string>> ops;
  for (const std::string& sent : TakeSent()) {
    if (sent.size() < 12 || static_cast<uint8_t>(sent[4]) + (static_cast<uint8_t>(sent[5]) << 8) != 1428) continue;
    ops.push_back({static_cast<uint8_t>(sent[10]) + (static_cast<uint8_t>(sent[11]) << 8), sent.substr(12)});
  }
  return ops;
}

// Copies all lines so far, not only new ones; a test notes the count beforehand and compares what
// follows.
std::vector<std::string> HouseTest::ChatLines() {
  std::vector<std::string> lines;
  for (const auto& line : g_pGlobalData->m_TalkMgr.Lines()) lines.push_back(line.strText);
  return lines;
}

}  // namespace house_test
