// The figure painter on the recording renderer: which pictures a figure is
// drawn from, where, flipped or not, in which colour, and what it writes back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/game/GlobalData.h"
#include "worldview/Looks.h"
#include "worldview/WorldViewFixture.h"

namespace test {
namespace {

class FigureTest : public WorldViewTest {
 protected:
  void SetUp() override {
    WorldViewTest::SetUp();
    // Every table: action a starts at 10 + a * 100 with 8 pictures a direction.
    for (int t = 0; t < CHARINFO_ANIM_RECORDS; t++) {
      for (int a = 0; a < CHARINFO_ANIM_ENTRIES; a++) {
        g_pGlobalData->m_CharInfo1[t][a][0] = 10 + a * 100;
        g_pGlobalData->m_CharInfo1[t][a][1] = 8;
        g_pGlobalData->m_CharInfo1[t][a][2] = 8;
        g_pGlobalData->m_CharInfo1[t][a][3] = 4;
      }
    }
    std::memset(g_pGlobalData->m_CharInfo2, 0, sizeof g_pGlobalData->m_CharInfo2);
    g_pGraphic->SetSkipDraw(0);  // a frame that draws
    looks.wBody = 25;  // pack 9, 5 x 1200
    looks.wClothes = 45;  // pack 15, 5 x 1200
    looks.wHead = 20;  // pack 79, 20 x 1200
    looks.wWeapon = 60;  // pack 95, 10 x 700
    info.pAppearance = &looks;
    info.pLastFrame = &last;
    info.dwColour = 0xFFFFFFFF;
    info.nDir = 2;
    info.nFrame = 3;
  }

  // The pictures load between frames: two frames ask (a glow or shadow only
  // once its figure shows), the loader brings them, then the figure is drawn
  // with a fresh log.
  int Draw(int x = 100, int y = 200, int partner = 0) {
    for (int warm = 0; warm < 2; warm++) {
      tagDrawLooksInfo copy = info;
      tagLooksFrame scratch = last;
      copy.pLastFrame = &scratch;
      CGameWnd::DrawLooks(x, y, &copy, partner);
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
    DrawLog().clear();
    return CGameWnd::DrawLooks(x, y, &info, partner);
  }
  std::string Log() const { return JoinDrawLog(); }
  bool Drew(const std::string& prefix) const {
    for (const std::string& line : DrawLog()) {
      if (line.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
  }
  int IndexOf(const std::string& prefix) const {
    for (size_t i = 0; i < DrawLog().size(); i++) {
      if (DrawLog()[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    }
    return -1;
  }

  tagAppearance looks;
  tagLooksFrame last;
  tagDrawLooksInfo info;
};

TEST_F(FigureTest, PlayerLayersByIdActionDirectionAndFrame) {
  ASSERT_EQ(Draw(), 1);
  // Body, clothes and head: first 10 + 8 x 2 + 3 = 29; weapon the same in its table.
  const int body = IndexOf("zoom(9:6029)@100,200x1.00,1.00");
  const int clothes = IndexOf("zoom(15:6029)@100,200");
  const int head = IndexOf("zoom(79:24029)@100,200");
  const int weapon = IndexOf("zoom(95:7029)@100,200");
  ASSERT_GE(body, 0) << Log();
  EXPECT_LT(body, clothes);
  EXPECT_LT(clothes, head);
  EXPECT_LT(head, weapon);
  // Hair takes the head palette even with index 0; clothes without an index the record colour.
  EXPECT_NE(DrawLog()[head].find("#FFA0A0A0"), std::string::npos) << DrawLog()[head];
  EXPECT_TRUE(info.dwFlags & LOOKS_NO_CLOTHES_COLOUR);
  EXPECT_EQ(last.dwBody, static_cast<DWORD>(ImageKey(9, 6029)));
  EXPECT_EQ(last.nHeadId, 20);
}

TEST_F(FigureTest, PicturesWrapAt65536AndVariantsMoveTheAttackFrames) {
  looks.wBody = 59;  // 19 x 1200 + offset
  info.nAction = 3;
  info.dwVariant = 1;
  info.nFrame = 0;
  // 10 + 300 + 8 x 2 + 0, plus (8 x 1 + 8) x 8 = 454; 22800 + 454.
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(Drew("zoom(10:23254)")) << Log();
  looks.wBody = 1;
  g_pGlobalData->m_CharInfo1[0][0][0] = 70000;  // beyond 16 bits: wraps
  info.nAction = 0;
  info.dwVariant = 0;
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(Drew("zoom(8:" + std::to_string((1200 + 70000 + 16) % 65536) + ")")) << Log();
}

TEST_F(FigureTest, DirectionSixIsDirectionTwoFlippedAboutTheCanvasCentre) {
  FakeImages()[ImageKey(9, 6029)] = FakeImage{60, 80, 30, 10};
  info.nDir = 6;
  ASSERT_EQ(Draw(), 1);
  // x + trunc((256 - 2 x 30) x 1) = 296, scale negated.
  EXPECT_TRUE(Drew("zoom(9:6029)@296,200x-1.00,1.00")) << Log();
}

TEST_F(FigureTest, ScaleBelowATenthIsOneAndTwoKeepsTheFeet) {
  info.fScale = 0.05f;
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(Drew("zoom(9:6029)@100,200x1.00,1.00")) << Log();
  info.fScale = 2.0f;
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(Drew("zoom(9:6029)@-28,52x2.00,2.00")) << Log();
}

TEST_F(FigureTest, EntryRules) {
  info.dwFlags = LOOKS_SKIP;
  EXPECT_EQ(Draw(), 1);
  EXPECT_TRUE(DrawLog().empty());
  info.dwFlags = 0;
  looks.byKind = 5;
  EXPECT_EQ(Draw(), 0);
  looks.byKind = 0;
  info.nAction = 22;  // beyond the tables
  EXPECT_EQ(Draw(), 0);
  // Standing up-facing at frame 0 shows frame 1.
  info.nAction = 0;
  info.nDir = 0;
  info.nFrame = 0;
  ASSERT_EQ(Draw(), 1);
  EXPECT_EQ(info.nFrame, 1);
  EXPECT_TRUE(Drew("zoom(9:6011)")) << Log();
}

TEST_F(FigureTest, HatTakesTheRecordColourAndIsMarked) {
  looks.wHead = 40;
  info.dwColour = 0xFF808080;
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(Drew("zoom(79:48029)@100,200x1.00,1.00#FF808080")) << Log();
  EXPECT_TRUE(info.dwFlags & LOOKS_HAT);
}

TEST_F(FigureTest, TwoPartClothesFrameTheHeadAndFrontWeapon) {
  FakeImages()[ImageKey(15, 6029)] = FakeImage{200, 100, 10, 0, 1, 0, 100 << 8 | 40};
  ASSERT_EQ(Draw(), 1);
  const int first = IndexOf("zoom(15:6029)@100,200x1.00,1.00[0-101]");
  const int head = IndexOf("zoom(79:");
  const int weapon = IndexOf("zoom(95:");
  // The second part stands at the header's x offset 40 instead of 10.
  const int second = IndexOf("zoom(15:6029)@130,200x1.00,1.00[101-200]");
  ASSERT_GE(first, 0) << Log();
  EXPECT_LT(first, head);
  EXPECT_LT(weapon, second);
  EXPECT_EQ(FakeImages()[ImageKey(15, 6029)].offsetX, 10);
}

TEST_F(FigureTest, WeaponBehindByTheTableAndBoundedOffsets) {
  g_pGlobalData->m_CharInfo2[29] = 1;  // profession 0, weapon frame 29
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(info.dwFlags & LOOKS_WEAPON_BEHIND);
  EXPECT_LT(IndexOf("zoom(95:7029)"), IndexOf("zoom(9:6029)"));
  // Another profession reads the second table.
  info.nProfession = 2;
  ASSERT_EQ(Draw(), 1);
  EXPECT_FALSE(info.dwFlags & LOOKS_WEAPON_BEHIND);
  // A weapon frame beyond the table is in front.
  info.nProfession = 0;
  g_pGlobalData->m_CharInfo1[2][0][0] = 900;
  ASSERT_EQ(Draw(), 1);
  EXPECT_FALSE(info.dwFlags & LOOKS_WEAPON_BEHIND);
}

TEST_F(FigureTest, GlowAddsOverTheWeaponAndRemembersItsFrame) {
  info.nGlow = 2;
  ASSERT_EQ(Draw(), 1);
  const int glow = IndexOf("zoom(33:" + std::to_string(16 * 700 + 29) + ")");
  ASSERT_GT(glow, 0) << Log();
  EXPECT_EQ(DrawLog()[glow - 1], "blend(4)");
  EXPECT_EQ(DrawLog()[glow + 1], "blend(0)");
  EXPECT_EQ(last.nWeaponOffset, 29);
  // A glow picture missing at the next frame is taken at the remembered one.
  MissingImages().insert(ImageKey(33, 16 * 700 + 30));
  info.nFrame = 4;
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(Drew("zoom(33:" + std::to_string(16 * 700 + 29) + ")")) << Log();
  // Weapon 391 never glows and clears the level.
  looks.wWeapon = 391;
  ASSERT_EQ(Draw(), 1);
  EXPECT_EQ(info.nGlow, 0);
  EXPECT_FALSE(Drew("zoom(33:")) << Log();
}

TEST_F(FigureTest, MissingBodyShowsTheLastFrame) {
  MissingImages().insert(ImageKey(9, 6030));
  ASSERT_EQ(Draw(), 1);
  info.nFrame = 4;
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(Drew("zoom(9:6029)")) << Log();
  EXPECT_TRUE(Drew("zoom(15:6029)")) << Log();
  // Without a last frame nothing is drawn.
  last = tagLooksFrame{};
  EXPECT_EQ(Draw(), 0);
}

TEST_F(FigureTest, BodyRules) {
  looks.wBody = 87;  // bodies 86-89 have no head or weapon
  ASSERT_EQ(Draw(), 1);
  EXPECT_FALSE(Drew("zoom(79:")) << Log();
  EXPECT_FALSE(Drew("zoom(95:")) << Log();
  looks.wBody = 5;
  info.nSex = 0;
  ASSERT_EQ(Draw(), 1);
  EXPECT_EQ(info.nSex, 1);
  EXPECT_TRUE(Drew("zoom(14:3629)")) << Log();  // clothes 3
  looks.wBody = 47;  // no clothes, no head
  ASSERT_EQ(Draw(), 1);
  EXPECT_FALSE(Drew("zoom(15:")) << Log();
  EXPECT_FALSE(Drew("zoom(79:")) << Log();
}

TEST_F(FigureTest, NpcOnlyStandsOrWalksAndNeverFlips) {
  looks.byKind = 2;
  looks.wBody = 112;  // pack 76, 12 x 300
  info.nAction = 3;
  EXPECT_EQ(Draw(), 0);
  info.nAction = 0;
  info.nDir = 6;
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(Drew("tex(76:" + std::to_string(3600 + 10 + 48 + 3) + ")@100,200")) << Log();
}

TEST_F(FigureTest, MonsterFromClothesAndItsShadow) {
  looks.byKind = 1;
  looks.wBody = 50;  // below 100: nothing
  EXPECT_EQ(Draw(), 0);
  looks.wBody = 160;  // figure 60: pack 43, 10 x 500
  info.dwOnMap = LOOKS_ON_MAP;
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(Drew("zoom(4:1051)@100,200")) << Log();
  EXPECT_TRUE(Drew("zoom(43:" + std::to_string(5000 + 29) + ")@100,200")) << Log();
  looks.byClothesColour = 1;
  looks.wClothes = 170;
  info.nAction = 2;  // read as 1
  ASSERT_EQ(Draw(), 1);
  EXPECT_TRUE(Drew("zoom(43:" + std::to_string(10000 + 110 + 16 + 3) + ")")) << Log();
}

TEST_F(FigureTest, ObjectsWriteTheirActionBackAndFilterLinearly) {
  looks.byKind = 3;
  looks.wBody = 10;
  looks.wClothes = 0;
  info.nAction = 2;
  ASSERT_EQ(Draw(), 1);
  EXPECT_EQ(info.nAction, 1);
  EXPECT_EQ(DrawLog().front(), "blend(20)");
  EXPECT_EQ(DrawLog().back(), "blend(21)");
  info.nAction = 18;
  ASSERT_EQ(Draw(), 1);
  EXPECT_EQ(info.nDir, 0);
}

TEST_F(FigureTest, HitTestOfTheFigure) {
  FakeImages()[ImageKey(43, 5029)] = FakeImage{100, 100, 20, 0};
  Feed(260, 110, 210);  // the mouse moves there
  EXPECT_EQ(CGameWnd::HitTestFigure(nullptr, 2, 1.0f, 100, 200), 0);
  looks.byKind = 1;
  looks.wBody = 160;
  ASSERT_EQ(Draw(), 1);
  CTexture* t = g_pTexManage->GetTex2(0, ImageKey(43, 5029), 0, 2);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(CGameWnd::HitTestFigure(t, 2, 1.0f, 100, 200), 2);  // (10, 10): left half
  // Flipped: u = 256 + 100 - 110 = 246, right of the picture.
  EXPECT_EQ(CGameWnd::HitTestFigure(t, 6, 1.0f, 100, 200), 0);
  // At scale 2 the test point halves.
  EXPECT_EQ(CGameWnd::HitTestFigure(t, 2, 2.0f, 100, 100), 2);
}

}  // namespace
}  // namespace test
