// The mount layers on the recording renderer and the riding rules.
#include <gtest/gtest.h>

#include <string>

#include "world/Looks.h"
#include "world/Mounts.h"
#include "worldview/WorldViewFixture.h"

namespace test {
namespace {

class MountsTest : public WorldViewTest {
 protected:
  void SetUp() override {
    WorldViewTest::SetUp();
    g_pGraphic->SetSkipDraw(0);
  }
  // Both passes load their pictures first, then draw with a fresh log.
  template <class Paint>
  std::string Painted(Paint paint) {
    paint();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    DrawLog().clear();
    paint();
    return JoinDrawLog();
  }
  std::string Bottom(int mount, int dir, DWORD flags = 0, int action = 0) {
    return Painted([&] { CGameWnd::DrawFlyBottom(100, 200, dir, action, mount, flags, 0xFFFFFFFF); });
  }
  std::string Top(int mount, int dir, DWORD flags = 0, int partner = 0, int action = 0) {
    return Painted([&] { CGameWnd::DrawFlyTop(100, 200, dir, action, mount, flags, 0xFFFFFFFF, partner); });
  }
};

TEST_F(MountsTest, Kind153IsLargerShiftedAndBlendsItsLight) {
  EXPECT_EQ(Bottom(153, 2),
            "zoom(3:6165)@35,225x1.50,1.50#FFFFFFFF zoom(3:6169)@35,125x1.50,1.50#FFFFFFFF blend(2) "
            "zoom(3:6168)@35,125x1.50,1.50#FFFFFFFF blend(0)");
}

TEST_F(MountsTest, Kind127TurnsItsPicturesInDirectionsFiveToSeven) {
  EXPECT_EQ(Bottom(127, 2), "zoom(3:6161)@100,300x1.00,1.00#FFFFFFFF zoom(3:6163)@100,200x1.00,1.00#FFFFFFFF");
  EXPECT_EQ(Bottom(127, 6), "zoom(3:6160)@100,300x1.00,1.00#FFFFFFFF zoom(3:6162)@100,200x1.00,1.00#FFFFFFFF");
}

TEST_F(MountsTest, KindsByTheirRowsAndTables) {
  // Moving picks the moving pictures; kind 141 has no top layer facing up.
  EXPECT_EQ(Bottom(141, 3, 0, 1), "zoom(3:6275)@100,300x1.00,1.00#FFFFFFFF zoom(3:6283)@100,200x1.00,1.00#FFFFFFFF");
  EXPECT_EQ(Top(141, 0), "");
  EXPECT_EQ(Top(141, 1), "zoom(3:6289)@100,200x1.00,1.00#FFFFFFFF");
  // The driver of kind 170 sits by the driver row, another rider by the generic one.
  EXPECT_EQ(Bottom(170, 1, LOOKS_DRIVER), "zoom(3:6720)@120,215x1.00,1.00#FFFFFFFF");
  EXPECT_EQ(Bottom(170, 1), "zoom(3:6720)@100,215x1.00,1.00#FFFFFFFF");
  // Clouds by the record's state flags.
  EXPECT_EQ(Bottom(135, 0, 0x4000), "zoom(3:6232)@100,340x1.00,1.00#FFFFFFFF zoom(3:6235)@100,310x1.00,1.00#FFFFFFFF");
  EXPECT_EQ(Bottom(200, 0), "");
}

TEST_F(MountsTest, PassengerDrawsOnlyItsTopLayerWhereTheDriverAllows) {
  EXPECT_EQ(Bottom(169, 0, LOOKS_PASSENGER), "");
  // On kind 169 only facing 0, 1 or 7, by the passenger row.
  EXPECT_EQ(Top(169, 0, LOOKS_PASSENGER, 169), "zoom(3:6710)@135,230x1.00,1.00#FFFFFFFF");
  EXPECT_EQ(Top(169, 7, LOOKS_PASSENGER, 169), "zoom(3:6717)@145,210x1.00,1.00#FFFFFFFF");
  EXPECT_EQ(Top(169, 3, LOOKS_PASSENGER, 169), "");
  // On kind 170 in every direction but 2 and 6.
  EXPECT_EQ(Top(170, 2, LOOKS_PASSENGER, 170), "");
  EXPECT_EQ(Top(170, 4, LOOKS_PASSENGER, 170), "zoom(3:6731)@130,215x1.00,1.00#FFFFFFFF");
  // On any other mount not at all.
  EXPECT_EQ(Top(131, 0, LOOKS_PASSENGER, 131), "");
}

TEST_F(MountsTest, RidingAndLifts) {
  tagAppearance looks;
  looks.byMount = 127;
  EXPECT_TRUE(IsMountedAppearance(nullptr, 0));
  EXPECT_TRUE(IsMountedAppearance(&looks, 0));
  looks.byMount = 124;
  EXPECT_FALSE(IsMountedAppearance(&looks, 0));
  EXPECT_TRUE(IsMountedAppearance(&looks, LOOKS_MOUNT_ANY));
  looks.byMount = 141;
  looks.byKind = 1;
  EXPECT_FALSE(IsMountedAppearance(&looks, 0));
  looks.byKind = 0;
  EXPECT_TRUE(CanFlyWith(7, &looks, 0));
  EXPECT_FALSE(CanFlyWith(3, &looks, 0));
  EXPECT_FALSE(CanFlyWith(0, &looks, 0x8));
  EXPECT_FALSE(CanFlyWith(0, &looks, 0x80000000));
  EXPECT_TRUE(CanFlyWith(0, &looks, 0x1000));
  EXPECT_EQ(GetFlyHeightOf(169), 100);
  EXPECT_EQ(GetFlyLift(169), 35);
  EXPECT_EQ(GetFlyLift(179), 0);
  EXPECT_EQ(GetFlyLift(172), 100);
  EXPECT_EQ(GetRideLift(122, 181), 35);
  EXPECT_EQ(GetRideLift(148, 0), 30);
  EXPECT_EQ(GetSeatOffset(7).y, 25);
}

// The state decides before the action and appearance: another character in a
// TieRen costume (display state 0x2000, 0x4000, 0x8000) or with extended state
// bit 22 stands on the ground, and so does the own character in any of its
// states 0x20000, 0x40000, 0x80000, 0x400000, 0x800000 and 0x1000000.
TEST_F(MountsTest, StatesKeepAFigureOnTheGround) {
  tagAppearance looks;
  looks.byMount = 141;
  CSimpleCharacter* ann = Add(61, KIND_PLAYER, kPlayerX + 1, kPlayerY, "Ann");
  EXPECT_TRUE(CanFly(ann, 0, &looks, 0));
  for (WORD display : {0x2000, 0x4000, 0x8000}) {
    ann->m_byInfo[CHAR_SHOW_FLAGS] = static_cast<BYTE>(display);
    ann->m_byInfo[CHAR_SHOW_FLAGS + 1] = static_cast<BYTE>(display >> 8);
    EXPECT_FALSE(CanFly(ann, 0, &looks, 0)) << display;
  }
  ann->m_byInfo[CHAR_SHOW_FLAGS] = ann->m_byInfo[CHAR_SHOW_FLAGS + 1] = 0;
  ann->m_byInfo[CHAR_SHOW_FLAGS_EX + 2] = 0x40;  // bit 22
  EXPECT_FALSE(CanFly(ann, 0, &looks, 0));
  ann->m_byInfo[CHAR_SHOW_FLAGS_EX + 2] = 0x20;  // bit 21: no matter
  EXPECT_TRUE(CanFly(ann, 0, &looks, 0));
  EXPECT_FALSE(CanFly(ann, 3, &looks, 0));  // then the action, as before

  EXPECT_TRUE(CanFly(nullptr, 0, &looks, 0));
  for (DWORD state : {0x20000u, 0x40000u, 0x80000u, 0x400000u, 0x800000u, 0x1000000u}) {
    g_pCharacter->SetStateBits(state);
    EXPECT_FALSE(CanFly(nullptr, 0, &looks, 0)) << std::hex << state;
  }
  g_pCharacter->SetStateBits(0x10000);  // a driver still rides
  EXPECT_TRUE(CanFly(nullptr, 0, &looks, 0));
  g_pCharacter->SetStateBits(0);
}

}  // namespace
}  // namespace test
