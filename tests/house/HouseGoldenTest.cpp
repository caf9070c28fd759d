// The player's demo house drawn by the real renderer on the headless device:
// the furnished room (a table with its shadow, a worn chair tinted by its
// durability tier), a piece held in edit mode where it may go down and where
// it may not, the dark room and the room half-way through the fade back to
// full light, and a piece flying in. Each image is the region of the room only. Regenerate on
// purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R house.
#include <gtest/gtest.h>

#include "house/HouseRoadFixture.h"
#include "support/platform/Golden.h"
#include "world/Light.h"

namespace test {
namespace {

constexpr char kHouseGoldenFolder[] = "tests/house/golden/";

class HouseGoldenTest : public HouseRoadTest {
 protected:
  void Frames(int n) {
    int frames = 0;
    RunUntil([&] { return ++frames > n; });
  }
  // The region around the furniture, sub-cells (56, 78) to (100, 100).
  void ExpectRoom(const std::string& name) {
    const POINT from = ScreenOf(56, 78), to = ScreenOf(100, 100);
    const int w = to.x - from.x, h = to.y - from.y;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    ExpectRegionGolden(name, from.x, from.y, w, h, kHouseGoldenFolder);
  }
  tagGood ChairItem() {
    tagGood item;
    item.SetSerial(556);
    item.SetStdMode(209);
    item.SetAC1(packwriter::DEMO_ELEMENT_CHAIR);
    item.SetDura(100);
    item.SetName("chair");
    return item;
  }
};

TEST_F(HouseGoldenTest, TheRoomHeldPiecesAndTheLight) {
  // The light map the house darkens.
  CLight light;
  ASSERT_TRUE(light.Init(m_nWidth, m_nHeight, 0));
  g_pLight = &light;
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  WalkIntoTheHouse(server);
  // The own house opens the edit window; these images are of the room alone.
  g_pMainWnd->Msg(AUTO_HOME_EDIT, AUTO_TYPE_CLOSE, 0);
  // The chair is worn: tier 2 of the durability tints it.
  const std::string worn = packwriter::DoodadField(42, std::string("\x20\x03", 2));
  CHouseScene::UpdateDoodadFields(7006, reinterpret_cast<const BYTE*>(worn.data()), static_cast<int>(worn.size()));
  Frames(4);
  ExpectRoom("house_room");

  CHouseScene::SetEditing(true);
  CHouseScene::PickPackDoodad(ChairItem(), false);
  const POINT valid = ScreenOf(66, 96);
  MouseTo(valid.x + 4, valid.y + 4);
  Frames(3);
  EXPECT_TRUE(CHouseScene::IsHeldValid());
  ExpectRoom("house_held_valid");
  const POINT onTable = ScreenOf(87, 87);
  MouseTo(onTable.x + 4, onTable.y + 4);
  Frames(3);
  EXPECT_FALSE(CHouseScene::IsHeldValid());
  ExpectRoom("house_held_invalid");
  CHouseScene::EndEdit();
  MouseTo(0, 0);

  // A piece's picture flying in from the edit window's anchor (a loose
  // picture file of the item pack), stopped half-way.
  packwriter::WriteFileBytes(dir.Path() + "/data/items/000/00003.tex", gui_test::Framed(24, 24, 0xF00F, 0xF6CF));
  const std::string picture = packwriter::DoodadField(28, std::string("\x03\x00", 2));
  CHouseScene::UpdateDoodadFields(7006, reinterpret_cast<const BYTE*>(picture.data()), static_cast<int>(picture.size()));
  const POINT anchor = ScreenOf(60, 100);
  CHouseScene::SetAppearAnchor(anchor.x, anchor.y);
  CHouseScene::ShowDoodadAppear(7006, 0);
  ASSERT_EQ(CDoodadAppearMgr::Appears().size(), 1u);
  Frames(5);
  ASSERT_EQ(CDoodadAppearMgr::Appears().size(), 1u);
  EXPECT_EQ(CDoodadAppearMgr::Appears().front()->m_nPhase, CDoodadAppear::PHASE_START);
  ExpectRoom("house_flight");
  CDoodadAppearMgr::Clear();

  CHouseScene::SetHouseLight(false);
  Frames(3);
  ExpectRoom("house_dark");
  CHouseScene::SetHouseLight(true);
  const int half = SHouseLightFade::Get().nFrames / 2;
  Frames(half);
  ExpectRoom("house_fade");
  CHouseScene::SetInHouse(0);
  g_pLight = nullptr;
}

}  // namespace
}  // namespace test
