#include <gtest/gtest.h>

#include "data/Good.h"
#include "house/HouseFixture.h"
#include "world/MapArray.h"

namespace house_test {
namespace {

using Ops = std::vector<std::pair<int, std::string>>;

std::string U32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// The 13 bytes of operations 1 and 2.
std::string PosBody(uint32_t id, int sx, int sy, int variant = 0) {
  const int cx = sx / 4, cy = sy / 2;
  std::string out = U32(id);
  for (int v : {cx, cy, (sx - cx * 4) * 16, (sy - cy * 2) * 16}) out += std::string{char(v), char(v >> 8)};
  return out + char(variant);
}

class HouseEditTest : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    Enter("Owner");
    CHouseScene::SetEditing(true);
    TakeSent();
  }
  // A furniture item of the pack showing an element.
  static tagGood Item(uint32_t serial, uint16_t element, uint16_t dura = 100) {
    tagGood item;
    item.SetSerial(serial);
    item.SetStdMode(209);
    item.SetAC1(element);  // the element word
    item.SetDura(dura);
    item.SetName("item");
    return item;
  }
  // Holds a fresh piece and tries it at a sub-cell.
  bool Try(uint16_t element, int sx, int sy, int variant = -1) {
    CHouseScene::PickPackDoodad(Item(500, element), false);
    CDoodad* held = CHouseScene::GetHeldDoodad();
    if (!held) return false;
    if (variant >= 0) held->SetVariant(variant);
    return CHouseScene::UpdateHEDoodadPos(*held, sx, sy, false, false, true);
  }
};

TEST_F(HouseEditTest, PlacementRules) {
  // On the floor, off it.
  EXPECT_TRUE(Try(E_CHAIR, 40, 70));
  EXPECT_FALSE(Try(E_CHAIR, 4, 70));
  EXPECT_FALSE(Try(E_CHAIR, 40, 58));
  // Same-kind pieces do not overlap; another kind may touch.
  Place(7, E_CHAIR, 40, 70);
  EXPECT_FALSE(Try(E_CHAIR, 41, 71));
  EXPECT_TRUE(Try(E_CHAIR, 42, 70));
  EXPECT_FALSE(Try(E_LAMP, 41, 71));  // obstacles collide
  EXPECT_TRUE(Try(E_RUG, 36, 72));    // a rug is no obstacle
  // A floor piece with no floor placed goes to (80, 92), cell (20, 46).
  ASSERT_TRUE(Try(E_PLACED_FLOOR, 3, 4));
  int sx, sy;
  CHouseScene::GetHeldDoodad()->GetSubCell(sx, sy);
  EXPECT_EQ(std::vector<int>({sx, sy}), std::vector<int>({80, 92}));
  // An obstacle touching no other piece's box goes down on a lone player.
  g_pCharacter->m_nX = 15, g_pCharacter->m_nY = 40;
  EXPECT_TRUE(Try(E_CHAIR, 60, 80));
  // Touching another piece's box, the player's cell refuses it.
  Place(8, E_RUG, 61, 81);
  EXPECT_FALSE(Try(E_CHAIR, 60, 80));
  g_pCharacter->m_nX = 1, g_pCharacter->m_nY = 1;
  EXPECT_TRUE(Try(E_CHAIR, 60, 80));
  // Another player standing there refuses it too.
  CSimpleCharacter* other = g_pGlobalData->m_MapArray.AddCharacter(15, 40, 600, false);
  other->MoveTo(15, 40);
  EXPECT_FALSE(Try(E_CHAIR, 60, 80));
  EXPECT_TRUE(TakeHouseOps().empty());  // trying sends nothing
}

TEST_F(HouseEditTest, ASecondOnePerHousePieceSendsTheFirstBackAndTakesItsPlace) {
  Place(7, E_FIREPLACE, 50, 64);
  CHouseScene::PickPackDoodad(Item(501, E_FIREPLACE), false);
  EXPECT_EQ(CHouseScene::GetEditState(), EDIT_HOLD_PACK);
  CHouseScene::SetHouseView(0, 0, 0, 0, 1024, 768);
  EXPECT_TRUE(CHouseScene::OnLeftButtonDown(10 * 16, 10 * 16));
  EXPECT_EQ(TakeHouseOps(), (Ops{{HOUSE_OP_TAKE_BACK, U32(7)}, {HOUSE_OP_PLACE, PosBody(501, 50, 64)}}));
  EXPECT_EQ(CHouseScene::GetEditState(), EDIT_IDLE);
  EXPECT_EQ(CHouseScene::GetHeldDoodad(), nullptr);
}

TEST_F(HouseEditTest, APaintingNeedsAWallOfItsVariant) {
  // Paintings hang where the wall has surface cells (rows 0-59); the default
  // wall has variant 0.
  EXPECT_FALSE(Try(E_PAINTING, 40, 20, 1));
  EXPECT_TRUE(Try(E_PAINTING, 40, 20, 0));
  EXPECT_FALSE(Try(E_PAINTING, 40, 70, 0));  // below the wall
}

TEST_F(HouseEditTest, MovingAPlacedPieceAndSendingItBack) {
  Place(7, E_CHAIR, 40, 70);
  CHouseScene::SetHouseView(0, 0, 0, 0, 1024, 768);
  CHouseScene::SetEditState(EDIT_MOVE);
  // Picking needs the picture under the pointer: without pictures nothing is picked.
  EXPECT_FALSE(CHouseScene::OnLeftButtonUp(40 * 16 + 4, 70 * 16 + 4));
  // Taken by hand as the pick would: the piece leaves the scene, its record the backup.
  std::unique_ptr<CDoodad> taken{CHouseScene::FindDoodadById(7, true)};
  CHouseScene::HeldDoodad() = *taken;
  CHouseScene::BackupDoodad() = *taken;
  CHouseScene::RebuildGrid();
  EXPECT_TRUE(CHouseScene::OnLeftButtonDown(0, 0));  // pressing does nothing while moving
  EXPECT_TRUE(CHouseScene::OnLeftButtonUp(50 * 16, 72 * 16));
  EXPECT_EQ(TakeHouseOps(), (Ops{{HOUSE_OP_MOVE, PosBody(7, 50, 72)}}));
  ASSERT_NE(CHouseScene::FindDoodadById(7), nullptr);  // back at its old place until 1426 moves it
  int sx, sy;
  CHouseScene::FindDoodadById(7)->GetSubCell(sx, sy);
  EXPECT_EQ(sx, 40);
  // A pack icon clicked while moving sends the moved piece back and holds nothing.
  taken.reset(CHouseScene::FindDoodadById(7, true));
  CHouseScene::SetEditState(EDIT_MOVE);
  CHouseScene::HeldDoodad() = *taken;
  CHouseScene::PickPackDoodad(Item(502, E_CHAIR), false);
  EXPECT_EQ(TakeHouseOps(), (Ops{{HOUSE_OP_TAKE_BACK, U32(7)}}));
  EXPECT_EQ(CHouseScene::GetHeldDoodad(), nullptr);
  EXPECT_EQ(CHouseScene::GetEditState(), EDIT_IDLE);
}

TEST_F(HouseEditTest, TurningStatesAndRefusals) {
  // A piece that cannot turn: the right button is not taken.
  CHouseScene::PickPackDoodad(Item(503, E_CHAIR), false);
  EXPECT_FALSE(CHouseScene::OnRightButtonUp(0, 0));
  CHouseScene::PickPackDoodad(Item(504, E_TURNING), false);
  EXPECT_EQ(CHouseScene::GetHeldDoodad()->GetVariant(), 1);
  EXPECT_TRUE(CHouseScene::OnRightButtonUp(0, 0));
  EXPECT_EQ(CHouseScene::GetHeldDoodad()->GetVariant(), 2);
  CHouseScene::SetEditState(EDIT_TURN);
  EXPECT_EQ(CHouseScene::GetHeldDoodad()->GetVariant(), 1);
  EXPECT_EQ(CHouseScene::GetEditState(), EDIT_HOLD_PACK);
  // An invalid place keeps the piece in the hand.
  CHouseScene::SetHouseView(0, 0, 0, 0, 1024, 768);
  EXPECT_TRUE(CHouseScene::OnLeftButtonDown(0, 0));
  EXPECT_NE(CHouseScene::GetHeldDoodad(), nullptr);
  EXPECT_TRUE(TakeHouseOps().empty());
  // Escape drops it; the key goes on.
  EXPECT_FALSE(CHouseScene::OnKeyDown(27));
  EXPECT_EQ(CHouseScene::GetHeldDoodad(), nullptr);
  // Ending the edit asks the server.
  CHouseScene::SetEditState(EDIT_END);
  EXPECT_EQ(TakeHouseOps(), (Ops{{HOUSE_OP_END_EDIT, ""}}));
  // Items that are no furniture, or have no element or durability.
  tagGood plain = Item(505, E_CHAIR);
  plain.SetStdMode(5);
  CHouseScene::PickPackDoodad(plain, false);
  EXPECT_EQ(CHouseScene::GetHeldDoodad(), nullptr);
  const size_t lines = ChatLines().size();
  CHouseScene::PickPackDoodad(Item(506, 999), false);
  CHouseScene::PickPackDoodad(Item(507, E_CHAIR, 0), false);
  const std::vector<std::string> all = ChatLines();
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(lines), all.end()),
            (std::vector<std::string>{"找不到该道具[item]对应的家具\n", "该道具[item]无持久或已损坏，不能放置 \n"}));
  // Sent at once: operation 1 and nothing held.
  CHouseScene::PickPackDoodad(Item(508, E_CHAIR), true);
  EXPECT_EQ(TakeHouseOps().size(), 1u);
  EXPECT_EQ(CHouseScene::GetHeldDoodad(), nullptr);
}

// The two refusals of a pack item are rate-limited each on its own: a line
// for another item in between does not let the same item's line through again.
TEST_F(HouseEditTest, EachPackRefusalKeepsItsOwnRate) {
  const tagGood missing = Item(506, 999), broken = Item(507, E_CHAIR, 0);
  const size_t before = ChatLines().size();
  clock.Advance(10000);
  CHouseScene::PickPackDoodad(missing, false);  // another item: shown, only its id recorded
  clock.Advance(1000);
  CHouseScene::PickPackDoodad(missing, false);  // the same, no time recorded in 3 s: shown
  CHouseScene::PickPackDoodad(broken, false);   // the other line: shown
  clock.Advance(1000);
  CHouseScene::PickPackDoodad(missing, false);  // within 3 s of its last: dropped
  const std::vector<std::string> lines = ChatLines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
            (std::vector<std::string>{"找不到该道具[item]对应的家具\n", "找不到该道具[item]对应的家具\n",
                                      "该道具[item]无持久或已损坏，不能放置 \n"}));
}

TEST_F(HouseEditTest, RemovingTheHeldPieceEmptiesHeldAndBackup) {
  Place(7, E_CHAIR, 40, 70);
  std::unique_ptr<CDoodad> taken{CHouseScene::FindDoodadById(7, true)};
  CHouseScene::HeldDoodad() = *taken;
  CHouseScene::BackupDoodad() = *taken;
  Feed(family_test::Message(1427, 7));
  EXPECT_EQ(CHouseScene::GetHeldDoodad(), nullptr);
  EXPECT_TRUE(CHouseScene::BackupDoodad().IsEmpty());
}

}  // namespace
}  // namespace house_test
