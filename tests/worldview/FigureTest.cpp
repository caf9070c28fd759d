// The figure painter on the recording renderer: which pictures a figure is
// drawn from, where, flipped or not, in which colour, and what it writes back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/core/ConfigData.h"
#include "engine/core/EngineSettings.h"
#include "engine/game/GlobalData.h"
#include "engine/core/Audio.h"
#include "engine/core/Input.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/win32/WindowSystem.h"
#include "world/Character.h"
#include "controls/CtrlTip.h"
#include "data/LastShadow.h"
#include "support/app/ShowRecorder.h"
#include "tools/packwriter/Append.h"
#include "world/Action.h"
#include "world/Looks.h"
#include "world/MagicCase.h"
#include "world/Trails.h"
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
  // once its figure shows), the loader brings them, then the pass runs with
  // a fresh log. The pass is told whether it only warms up.
  template <class Pass>
  void Paint(Pass pass) {
    for (int warm = 0; warm < 2; warm++) {
      pass(true);
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
    DrawLog().clear();
    pass(false);
  }
  // The record's figure; warming up on copies of the record and last frame.
  int Draw(int x = 100, int y = 200, int partner = 0) {
    int result = 0;
    Paint([&](bool warm) {
      if (!warm) {
        result = CGameWnd::DrawLooks(x, y, &info, partner);
        return;
      }
      tagDrawLooksInfo copy = info;
      tagLooksFrame scratch = last;
      copy.pLastFrame = &scratch;
      CGameWnd::DrawLooks(x, y, &copy, partner);
    });
    return result;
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

// ---- the world view's passes of monsters, NPCs and trails

class FigurePassTest : public FigureTest {
 protected:
  CSimpleCharacter* Figure(DWORD id, int kind, WORD body, int dir = 2) {
    CSimpleCharacter* c = Add(id, kind, kPlayerX + 1, kPlayerY);
    c->m_byInfo[CHAR_FIGURE] = static_cast<BYTE>(body);
    c->m_byInfo[CHAR_FIGURE + 1] = static_cast<BYTE>(body >> 8);
    c->SetDir(static_cast<BYTE>(dir));
    return c;
  }
};

TEST_F(FigurePassTest, StruckMonsterShakes) {
  CSimpleCharacter* rat = Figure(81, KIND_MONSTER, 160);
  rat->m_CurAction.nKind = ACTION_STRUCK;
  rat->m_CurAction.nFrameCount = 8;
  rat->m_CurAction.nDuration = 8;
  struct Case {
    int frame, x;
  };
  // Frame 3 of 8: 10 pixels right; frame 4 of 8: 8 pixels left (of 200 - 96).
  for (const Case& c : {Case{3, 114}, Case{4, 96}}) {
    rat->m_CurAction.nElapsed = c.frame;
    Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, rat); });
    EXPECT_TRUE(Drew("zoom(43:" + std::to_string(5000 + 510 + 16 + c.frame) + ")@" + std::to_string(c.x) + ",168"))
        << Log();
  }
  EXPECT_EQ(rat->m_nHeadX, 224);  // the shaken point
}

// The hit digits start at the top of the figure as the world view last drew
// it: over a monster 60 pixels high they start 92 pixels lower than over a
// figure of the usual 152; before its first drawing the usual place holds.
TEST_F(FigurePassTest, HitDigitsStartAtTheTopOfTheDrawnFigure) {
  ShowRecorder recorder;
  CSimpleCharacter* rat = Figure(87, KIND_MONSTER, 160);
  const auto digitsY = [&] {
    recorder.shows.clear();
    std::vector<uint8_t> hit;
    packwriter::AppendU32(hit, 87);
    packwriter::AppendU32(hit, 0);
    hit.push_back(0);
    hit.push_back(2);  // with digits
    packwriter::AppendU16(hit, 77);
    packwriter::AppendU32(hit, 0);
    STargetData* list = nullptr;
    BuildTargetList(&list, hit.data(), static_cast<int>(hit.size()), 900, 0);
    ApplyTargetHits(&list);
    return recorder.shows.empty() ? -1.0f : recorder.shows.back()->fOffsetY;
  };
  EXPECT_FLOAT_EQ(digitsY(), 16.0f);
  // Its reference picture (figure 60: 5013) stands 148 - 88 pixels above the feet.
  FakeImages()[ImageKey(43, 5013)] = FakeImage{64, 60, 0, 88};
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, rat); });
  EXPECT_EQ(rat->m_nHeight, 60);
  EXPECT_FLOAT_EQ(digitsY(), 16.0f + 92);
}

// A magic case that notes its draw hooks and fades the figure it adjusts.
class NotingCase : public IMagicCase {
 public:
  explicit NotingCase(std::string& log) : m_Log(log) {}
  const char* GetName() override { return "noting"; }
  bool Finish(CSimpleCharacter*) override { return true; }
  void PreDraw(int x, int y, tagDrawLooksInfo*, CSimpleCharacter*) override { Note("pre", x, y); }
  void AdjustDraw(int x, int y, tagDrawLooksInfo* info, CSimpleCharacter*) override {
    Note("adjust", x, y);
    info->dwColour = 0x44FFFFFF;
  }
  void PostDraw(int x, int y, tagDrawLooksInfo*, CSimpleCharacter*) override { Note("post", x, y); }

 private:
  void Note(const char* what, int x, int y) { m_Log += std::string(what) + "@" + std::to_string(x) + "," + std::to_string(y) + " "; }
  std::string& m_Log;
};

// A monster's magic case sees the figure's point before and after it is
// drawn and changes how it is drawn; a hidden monster (a hide stage, a
// flash's dark half) is not drawn, claims no pick and keeps its head anchor.
TEST_F(FigurePassTest, AMagicCaseDrawsWithItsMonsterAndAHiddenOneIsLeftOut) {
  CSimpleCharacter* rat = Figure(84, KIND_MONSTER, 160);
  std::string hooks;
  rat->SetMagicCase(new NotingCase(hooks));
  Paint([&](bool) {
    hooks.clear();
    view->CGameWnd::DrawMonster(200, 300, rat);
  });
  EXPECT_EQ(hooks, "pre@104,168 adjust@104,168 post@104,168 ");
  EXPECT_TRUE(Drew("zoom(43:5026)@104,168x1.00,1.00#44FFFFFF")) << Log();  // the faint figure of the case
  EXPECT_EQ(rat->m_nHeadX, 232);
  rat->m_nHeadX = 7;
  rat->m_bHidden = 1;
  FakeImages()[ImageKey(43, 5029)] = FakeImage{100, 100, 0, 0};
  view->m_bMouseOver = 1;
  view->m_byHoverPriority = 0;
  Feed(260, 104 + 10, 168 + 10);
  hooks.clear();
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, rat); });
  EXPECT_TRUE(DrawLog().empty()) << Log();
  EXPECT_EQ(rat->m_nHeadX, 7);
  EXPECT_EQ(view->m_byHoverPriority, 0);
  rat->ClrMagicCase();
  // NPCs likewise.
  CSimpleCharacter* npc = Figure(85, KIND_NPC, 72);
  npc->m_bHidden = 1;
  Paint([&](bool) { view->CGameWnd::DrawNpc(200, 300, npc); });
  EXPECT_TRUE(DrawLog().empty()) << Log();
}

TEST_F(FigurePassTest, PickPriorities) {
  // By hit, action and kind: a monster's transparent pixel (6) beats an
  // NPC's (4) but not an NPC's opaque one (14).
  EXPECT_EQ(CGameWnd::MonsterPickPriority(1, 0, KIND_MONSTER, 0), 6);
  EXPECT_EQ(CGameWnd::MonsterPickPriority(1, ACTION_DEATH, KIND_MONSTER, 0), 2);
  EXPECT_EQ(CGameWnd::MonsterPickPriority(1, 0, KIND_PET, 0), 3);
  EXPECT_EQ(CGameWnd::MonsterPickPriority(2, 0, KIND_PET, 0x80000), 16);
  EXPECT_EQ(CGameWnd::MonsterPickPriority(2, 0, KIND_PET, 0), 13);
  EXPECT_EQ(CGameWnd::MonsterPickPriority(2, ACTION_DEATH, KIND_MONSTER, 0), 12);
  CSimpleCharacter* rat = Figure(82, KIND_MONSTER, 160);
  FakeImages()[ImageKey(43, 5029)] = FakeImage{100, 100, 0, 0};
  view->m_bMouseOver = 1;
  // The painter keeps only an opaque hit of a monster: a transparent pixel picks nothing.
  Feed(260, 104 + 60, 168 + 10);
  view->m_byHoverPriority = 4;
  view->m_wHoverKey = 100;
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, rat); });
  EXPECT_EQ(view->m_byHoverPriority, 4);
  // An opaque pixel takes 16 over an NPC's 14, with the monster cursor.
  Feed(260, 104 + 10, 168 + 10);
  view->m_byHoverPriority = 14;
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, rat); });
  EXPECT_EQ(view->m_byHoverPriority, 16);
  EXPECT_EQ(g_nCursorKind, 5);
  // An equal priority goes to a figure at most 32 pixels taller only.
  view->m_wHoverKey = 100;  // this figure stands 148 high
  g_nCursorKind = 0;
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, rat); });
  EXPECT_EQ(g_nCursorKind, 0);
}

TEST_F(FigurePassTest, NpcPosesByBody) {
  CSimpleCharacter* npc = Figure(83, KIND_NPC, 72, 5);
  npc->m_CurAction.nKind = 1;  // walking: posed standing at frame 0
  npc->m_CurAction.nFrameCount = 8;
  npc->m_CurAction.nDuration = 8;
  npc->m_CurAction.nElapsed = 4;
  Paint([&](bool) { view->CGameWnd::DrawNpc(200, 300, npc); });
  // Direction 5 mod 2 = 1: picture 72 x 300 + 10 + 8.
  EXPECT_TRUE(Drew("tex(75:" + std::to_string(21600 + 18) + ")@104,168")) << Log();
  // A start delay holds the NPC back a frame at a time.
  npc->SetStartDelay(1);
  DrawLog().clear();
  view->CGameWnd::DrawNpc(200, 300, npc);
  EXPECT_TRUE(DrawLog().empty());
  EXPECT_EQ(npc->GetStartDelay(), 0);
}

TEST_F(FigurePassTest, TrailCopiesFarthestFirstInFadingColours) {
  tagLastShadow entry{};
  entry.nKey = 254;
  entry.nCount = 3;
  entry.nCycle = 3;
  entry.dwValue[0] = 0xFF0000;
  entry.dwValue[1] = 0x00FF00;
  entry.dwValue[2] = 0x0000FF;
  g_pGlobalData->m_LastShadow.records = {entry};
  Paint([&](bool) { CGameWnd::DrawFadeShadow(100, 200, &info, 254); });
  // Facing 2: 24, 48 and 72 pixels to the left, the farthest in colour 2 at alpha 0x42.
  const int far = IndexOf("zoom(9:6029)@28,200x1.00,1.00#420000FF");
  const int mid = IndexOf("zoom(9:6029)@52,200x1.00,1.00#4200FF00");
  const int near = IndexOf("zoom(9:6029)@76,200x1.00,1.00#42FF0000");
  ASSERT_GE(far, 0) << Log();
  EXPECT_LT(far, mid);
  EXPECT_LT(mid, near);
  EXPECT_FALSE(Drew("zoom(4:")) << Log();  // no shadows under the copies
  EXPECT_EQ(info.dwColour, 0xFFFFFFFFu);
  EXPECT_EQ(info.dwOnMap, 0u);
  // An unknown key draws nothing.
  DrawLog().clear();
  CGameWnd::DrawFadeShadow(100, 200, &info, 999);
  EXPECT_TRUE(DrawLog().empty());
}

TEST(TrailEntryTest, CountsAreBounded) {
  SLastShadowTable table;
  tagLastShadow wild{};
  wild.nKey = 1;
  wild.nCount = 40;
  wild.nCycle = 0;
  tagLastShadow negative{};
  negative.nKey = 2;
  negative.nCount = -3;
  negative.nCycle = 9;
  table.records = {wild, negative};
  STrailEntry e;
  ASSERT_TRUE(FindTrailEntry(table, 1, e));
  EXPECT_EQ(e.nCopies, 7);
  EXPECT_EQ(e.nColourCount, 0);
  EXPECT_EQ(TrailColourPhase(55, e.nColourCount), 0);  // no division by the empty count
  ASSERT_TRUE(FindTrailEntry(table, 2, e));
  EXPECT_EQ(e.nCopies, 0);
  EXPECT_EQ(e.nColourCount, 0);
  EXPECT_EQ(TrailColourPhase(55, 3), 2);
  EXPECT_EQ(TrailStep(2).x, -24);
  EXPECT_EQ(TrailStep(3).x, -12);
}

TEST_F(FigurePassTest, OverlaysStallSignsBarsAndBubblesAtTheHeadAnchors) {
  CSimpleCharacter* rat = Figure(84, KIND_MONSTER, 160);
  rat->m_nHeadX = 300;
  rat->m_nHeadY = 200;
  rat->m_byInfo[CHAR_HP] = 50;
  rat->SetTalk(0, "hello");
  CSimpleCharacter* pet = Figure(85, KIND_PET, 3);
  pet->m_nHeadX = 500;
  pet->m_nHeadY = 260;
  pet->m_byInfo[CHAR_STATE + 2] = 0x04;  // 0x40000: a stall
  std::snprintf(pet->m_HeadShow.szStallName, sizeof pet->m_HeadShow.szStallName, "Fish");
  pet->m_nDrawCount = 24;
  view->Draw();  // the view's centre and half sizes
  // Without the setting, the status bit and an arena map no bars are drawn.
  Paint([&](bool) { view->CGameWnd::DrawOverlayPass(0, 0, 0, 0, 0, 0); });
  EXPECT_TRUE(Drew("tex(6:2004)@344,122#D0FFFFFF")) << Log();
  // The stall's text scrolls in its box by the pet's draw count / 5.
  EXPECT_TRUE(Drew("scroll(Fish)@404,222#FF000000/96x34+4")) << Log();
  EXPECT_FALSE(Drew("tex(3:4326)")) << Log();
  EXPECT_TRUE(Drew("zoom(6:3000)") || Drew("tex(3:264")) << Log();  // the bubble's parts
  g_EngineSettings.pConfig->m_bShowEnemyHP = 1;
  g_pCharacter->m_SelfHelper.SetStatus(8);
  g_pCharacter->SetMapPKType(21);
  Paint([&](bool) { view->CGameWnd::DrawOverlayPass(0, 0, 0, 0, 0, 0); });
  EXPECT_TRUE(Drew("tex(3:4326)")) << Log();
  EXPECT_TRUE(Drew("part(3:4328)")) << Log();  // another's fill, half of it
  g_EngineSettings.pConfig->m_bShowEnemyHP = 0;
}

// Keys held as the program reads them, through an input object of the test's
// own while none exists; released at the end of the scope.
class HeldKeys {
 public:
  explicit HeldKeys(std::initializer_list<WPARAM> keys) : m_pSaved(g_pInput) {
    if (!g_pInput) g_pInput = &m_Input;
    for (WPARAM key : keys) {
      MSG m{};
      m.message = WM_KEYDOWN;
      m.wParam = key;
      m.lParam = 0x2A << 16;
      platform::NoteInputRead(m);
    }
  }
  ~HeldKeys() {
    platform::ResetKeyboard();
    g_pInput = m_pSaved;
  }

 private:
  CInput m_Input;
  CInput* m_pSaved;
};

// Records what the figure passes ask of the tooltips.
class RecordingFigureTips : public IFigureTips {
 public:
  void DumpChar(DWORD id) override { calls.push_back("DumpChar(" + std::to_string(id) + ")"); }
  void DrawNpcTitle(int x, int y, CSimpleCharacter* npc) override {
    calls.push_back("Title(" + std::to_string(npc->GetId()) + "@" + std::to_string(x) + "," + std::to_string(y) + ")");
  }
  void DrawBoardLabel(CSimpleCharacter* board) override { calls.push_back("Label(" + std::to_string(board->GetId()) + ")"); }
  void DrawTipBalloon(int x, int y, const char* text) override {
    calls.push_back("Balloon(" + std::string(text) + "@" + std::to_string(x) + "," + std::to_string(y) + ")");
  }
  void ShowTileItems(int, int, const tagMapGood* const*, int count) override {
    calls.push_back("Items(" + std::to_string(count) + ")");
  }
  void HideTileItems() override { calls.push_back("HideItems"); }
  std::string Joined() const {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : ",") + c;
    return out;
  }
  std::vector<std::string> calls;
};

TEST_F(FigurePassTest, GroundMarkUnderALivingMonsterInsteadOfItsShadow) {
  CSimpleCharacter* rat = Figure(86, KIND_MONSTER, 160);
  rat->m_HeadShow.byGroundMark = 3;
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, rat); });
  const int mark = IndexOf("tex(34:8713)@104,168");
  ASSERT_GE(mark, 1) << Log();
  EXPECT_EQ(DrawLog()[mark - 1], "blend(2)");
  EXPECT_LT(mark, IndexOf("zoom(43:")) << Log();  // under the figure
  EXPECT_FALSE(Drew("zoom(4:")) << Log();         // and no shadow
  rat->m_byInfo[CHAR_DEAD] = 1;
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, rat); });
  EXPECT_FALSE(Drew("tex(34:8713)")) << Log();
}

TEST_F(FigurePassTest, PetStallSignAndStatePictures) {
  CSimpleCharacter* pet = Figure(87, KIND_PET, 52);
  pet->m_byInfo[CHAR_STATE + 2] = 0x08;  // 0x80000: keeps a stall
  pet->m_HeadShow.byStallStyle = 2;
  std::strcpy(pet->m_HeadShow.szStallName, "Shop");
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, pet); });
  const int hx = pet->m_nHeadX, hy = pet->m_nHeadY;
  // Body 52 lifts the sign by 70.
  EXPECT_TRUE(Drew("tex(6:4003)@" + std::to_string(hx - 128) + "," + std::to_string(hy - 70 - 128))) << Log();
  EXPECT_TRUE(Drew("text(Shop)")) << Log();
  // Without the stall: the red flag before the blue one.
  pet->m_byInfo[CHAR_STATE + 2] = 0x30;  // 0x300000
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, pet); });
  EXPECT_TRUE(Drew("tex(6:2)@216,")) << Log();
  EXPECT_FALSE(Drew("tex(6:1)@")) << Log();
}

TEST_F(FigurePassTest, MonsterSoundsOnceWhenAsked) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  CSimpleCharacter* rat = Figure(88, KIND_MONSTER, 160);
  rat->m_CurAction.nKind = ACTION_STRUCK;
  rat->m_CurAction.nFrameCount = 8;
  rat->m_CurAction.nDuration = 8;
  Paint([&](bool warm) {
    rat->m_HeadShow.bSoundPending = warm ? 0 : 1;
    view->CGameWnd::DrawMonster(200, 300, rat);
  });
  view->CGameWnd::DrawMonster(200, 300, rat);
  g_pAudio = nullptr;
  // The struck sound, then body x 7 + 2 of group 3, from the player's and the rat's tiles.
  ASSERT_EQ(audio.calls.size(), 2u);
  EXPECT_EQ(audio.calls[0].args[0], 10);
  EXPECT_EQ(audio.calls[0].args[1], 64);
  EXPECT_EQ(audio.calls[1].args[0], 3);
  EXPECT_EQ(audio.calls[1].args[1], 160 * 7 + 2);
  EXPECT_EQ(audio.calls[1].args[2], kPlayerX);
  EXPECT_EQ(audio.calls[1].args[3], kPlayerX + 1);
  EXPECT_EQ(rat->m_HeadShow.bSoundPending, 0);
}

// A monster whose pictures are still loading is not drawn and keeps its old
// head anchor, but the sound it was asked for plays at once.
TEST_F(FigurePassTest, AMonsterStillLoadingStillSounds) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  CSimpleCharacter* rat = Figure(97, KIND_MONSTER, 161);
  rat->m_CurAction.nKind = ACTION_WALK;
  rat->m_CurAction.nFrameCount = 8;
  rat->m_CurAction.nDuration = 8;
  rat->m_HeadShow.bSoundPending = 1;
  rat->m_nHeadX = 7;
  DrawLog().clear();
  view->CGameWnd::DrawMonster(200, 300, rat);  // its pictures asked for, none loaded yet
  g_pAudio = nullptr;
  EXPECT_EQ(Log().find("zoom(43:"), std::string::npos) << Log();
  EXPECT_EQ(rat->m_nHeadX, 7);
  ASSERT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(audio.calls[0].args[1], 161 * 7 + 5);
}

TEST_F(FigurePassTest, NpcQuestMarkAndTitle) {
  RecordingFigureTips tips;
  view->m_pFigureTips = &tips;
  CSimpleCharacter* npc = Figure(89, KIND_NPC, 101);
  npc->m_HeadShow.byHeadMark = 4;
  Paint([&](bool) { view->CGameWnd::DrawNpc(200, 300, npc); });
  EXPECT_TRUE(Drew("tex(6:116)@216," + std::to_string(300 - npc->m_nHeight - 55))) << Log();
  EXPECT_EQ(tips.calls.back(), "Title(89@200,300)");
  // Another body without the large-figure weapon byte gets no title.
  tips.calls.clear();
  CSimpleCharacter* plain = Figure(90, KIND_NPC, 30);
  Paint([&](bool) { view->CGameWnd::DrawNpc(200, 300, plain); });
  EXPECT_TRUE(tips.calls.empty()) << tips.Joined();
  view->m_pFigureTips = &view->m_HoverTips;
}

TEST_F(FigurePassTest, LabelsWithAltAndCtrlAndForNpcsWithoutABubble) {
  RecordingFigureTips tips;
  view->m_pFigureTips = &tips;
  CSimpleCharacter* rat = Figure(91, KIND_MONSTER, 160);
  CSimpleCharacter* npc = Figure(92, KIND_NPC, 30);
  CSimpleCharacter* dead = Figure(93, KIND_MONSTER, 160);
  dead->m_byInfo[CHAR_DEAD] = 1;
  view->Draw();
  tips.calls.clear();
  view->CGameWnd::DrawOverlayPass(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(tips.Joined(), "DumpChar(92)");  // the NPC without a bubble
  {
    HeldKeys keys{VK_MENU, VK_CONTROL};
    tips.calls.clear();
    view->CGameWnd::DrawOverlayPass(0, 0, 0, 0, 0, 0);
  }
  // The living monster, the NPC's bubble-less label, and the own player last.
  EXPECT_EQ(tips.Joined(), "DumpChar(91),DumpChar(92),DumpChar(" + std::to_string(kPlayerId) + ")");
  (void)rat;
  (void)npc;
  view->m_pFigureTips = &view->m_HoverTips;
}

TEST_F(FigurePassTest, GroundItemsSparkleAndListTheirNamesWithAlt) {
  RecordingFigureTips tips;
  view->m_pFigureTips = &tips;
  CMapArray& index = g_pGlobalData->m_MapArray;
  tagMapGood* gold = index.AddGood(kPlayerX + 1, kPlayerY, 601, false);
  gold->SetPos(kPlayerX + 1, kPlayerY);
  tagMapGood* gem = index.AddGood(kPlayerX + 1, kPlayerY, 602, false);
  gem->SetPos(kPlayerX + 1, kPlayerY);
  view->Draw();
  // Counters past the sparkle frames draw no sparkle; at 74 + 2 the third picture.
  gold->nValue = 8;
  gem->nValue = 75 + 1;
  DrawLog().clear();
  view->CGameWnd::DrawOverlayPass(kPlayerX, 0, kPlayerY, 0, 0, 0);
  EXPECT_EQ(Log().find("tex(3:2611)"), std::string::npos) << Log();
  EXPECT_TRUE(Drew("tex(3:2613)@81,0")) << Log();  // one column right of the first, 17 in
  EXPECT_TRUE(tips.calls.empty()) << tips.Joined();
  // With Alt the tile's first item lists both; over one of them the list goes.
  {
    HeldKeys keys{VK_MENU};
    view->CGameWnd::DrawOverlayPass(kPlayerX, 0, kPlayerY, 0, 0, 0);
    g_pMainWnd->SetCursorType(602, nullptr);
    view->CGameWnd::DrawOverlayPass(kPlayerX, 0, kPlayerY, 0, 0, 0);
  }
  g_pMainWnd->m_dwHoverId = 0;
  EXPECT_EQ(tips.Joined(), "Items(2),HideItems");
  view->m_pFigureTips = &view->m_HoverTips;
}

// A hovered notice board (NPC 101 or 102) asks the hover tip for its framed
// label; another NPC does not. Through the program's own tips the label shows
// the board's notice (info text 6) beside its head point.
TEST_F(FigurePassTest, HoveredNoticeBoardShowsItsNotice) {
  RecordingFigureTips tips;
  struct Case {
    WORD type;
    const char* expected;
  };
  for (const Case& c : {Case{101, "Label(95)"}, Case{102, "Label(95)"}, Case{30, ""}}) {
    CSimpleCharacter* board = Figure(95, KIND_NPC, c.type);
    BYTE record[CHAR_RECORD_SIZE];
    std::memcpy(record, board->m_byInfo, sizeof record);
    std::memcpy(record + kCharTextFields[6].nOffset, "Sale", 5);
    board->SetInfo(record, CHAR_RECORD_SIZE);
    board->m_nHeadX = 300;
    board->m_nHeadY = 200;
    view->claimMonster = 95;
    view->m_pFigureTips = &tips;
    tips.calls.clear();
    view->Draw();
    std::string labels;
    for (const std::string& call : tips.calls) {
      if (call.rfind("Label(", 0) == 0) labels += call;
    }
    EXPECT_EQ(labels, c.expected) << c.type;
    view->m_pFigureTips = &view->m_HoverTips;
    DrawLog().clear();
    view->Draw();
    const bool drawn = Log().find("text(Sale)@332,232") != std::string::npos;
    EXPECT_EQ(drawn, *c.expected != 0) << c.type << ": " << Log();
    g_pGlobalData->m_MapArray.DeleteCharacter(95);
  }
  view->claimMonster = 0;
}

TEST_F(FigurePassTest, PetEvolveBalloonOverItsNpcOnMapOne) {
  RecordingFigureTips tips;
  view->m_pFigureTips = &tips;
  CSimpleCharacter* npc = Add(94, KIND_NPC, kPlayerX + 1, kPlayerY, "可可尔多");
  npc->m_byInfo[CHAR_FIGURE] = 30;
  PutOutGuidePet();
  Paint([&](bool) { view->CGameWnd::DrawNpc(200, 300, npc); });
  const std::string balloon = "Balloon(点此进化宠物。@232," + std::to_string(300 - npc->m_nHeight) + ")";
  ASSERT_FALSE(tips.calls.empty());
  EXPECT_EQ(tips.calls.back(), balloon);
  // The program's own tips draw it as the house's tip balloon.
  view->m_pFigureTips = &view->m_HoverTips;
  Paint([&](bool) { view->CGameWnd::DrawNpc(200, 300, npc); });
  EXPECT_NE(Log().find("text(点此进化宠物。)"), std::string::npos) << Log();
  view->m_pFigureTips = &tips;
  // Not on another map, nor while the own magic cabin is open.
  struct Case {
    const char* map;
    DWORD showFlags;
  };
  for (const Case& c : {Case{"5", 0}, Case{"1", 0x400}}) {
    std::snprintf(g_pGameMap->m_szName, sizeof g_pGameMap->m_szName, "%s", c.map);
    g_pCharacter->SetInfoU32(PLAYER_SHOW_FLAGS, c.showFlags);
    tips.calls.clear();
    Paint([&](bool) { view->CGameWnd::DrawNpc(200, 300, npc); });
    EXPECT_TRUE(tips.calls.empty()) << c.map << " " << tips.Joined();
  }
  g_pCharacter->SetInfoU32(PLAYER_SHOW_FLAGS, 0);
  TakeInGuidePet();
  view->m_pFigureTips = &view->m_HoverTips;
}

TEST_F(FigurePassTest, TreasureBoxShowsHowFarItsOpeningHasCome) {
  CSimpleCharacter* box = Figure(95, KIND_MONSTER, 259);
  // Code 2321: a 4-second opening of box 95, begun 1 s ago.
  view->m_ClickRequest = {1, 4, GetTickCount() - 1000, reinterpret_cast<CControl*>(intptr_t{95})};
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, box); });
  EXPECT_TRUE(Drew("tex(6:111)@169,358")) << Log();
  EXPECT_TRUE(Drew("zoom(6:112)@169,358x0.25,1.00")) << Log();
  EXPECT_TRUE(Drew("text(开启宝箱中)@199,343")) << Log();
  // Another box, or no opening, shows nothing.
  view->m_ClickRequest.pControl = reinterpret_cast<CControl*>(intptr_t{96});
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, box); });
  EXPECT_FALSE(Drew("tex(6:111)")) << Log();
  view->m_ClickRequest = {};
}

TEST_F(FigurePassTest, GlowingPetByItsStateAtItsScale) {
  packwriter::MagicFile file = packwriter::DemoMagicFile();
  for (uint16_t id : {3531, 3533}) {
    packwriter::EffectDes glow;
    glow.id = id;
    glow.base = id == 3531 ? 700 : 800;
    glow.imageCount = 64;
    glow.duration = 8;
    glow.directions = 7;
    glow.perDirection = 8;
    glow.pack = 1;  // pack 34
    glow.blend = 2;
    file.effects.push_back(glow);
  }
  WriteMagicFile(m_dir, file);
  g_pCharacter->m_MagicShow.LoadMagicFile();
  CSimpleCharacter* pet = Figure(96, KIND_PET, 9);
  pet->m_byInfo[CHAR_STATE + 2] = 0x40;  // 0x400000
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, pet); });
  // Direction 2, frame 0: picture 8 x 2 + 700 + 1, at scale 1.2 moved by -25 - 2 and -29 - 128.
  const int glow = IndexOf("zoom(34:717)@77,143x1.20,1.20");
  ASSERT_GE(glow, 1) << Log();
  EXPECT_EQ(DrawLog()[glow - 1], "blend(2)");
  // Walking: the moving glow.
  pet->m_CurAction.nKind = ACTION_WALK;
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, pet); });
  EXPECT_TRUE(Drew("zoom(34:817)")) << Log();
  // Without the state: none.
  pet->m_byInfo[CHAR_STATE + 2] = 0;
  Paint([&](bool) { view->CGameWnd::DrawMonster(200, 300, pet); });
  EXPECT_FALSE(Drew("zoom(34:")) << Log();
}

TEST_F(FigurePassTest, HoverTipListsATilesItemsInTheirColoursOnce) {
  ASSERT_NE(view->m_pHoverTip, nullptr);
  tagMapGood gold{}, gem{};
  gold.SetName("gold");
  gold.SetColour(0xFFFFD700);
  gem.SetName("gem");
  gem.SetColour(0xFF00FFFF);
  const tagMapGood* items[] = {&gold, &gem};
  DrawLog().clear();
  view->m_HoverTips.ShowTileItems(300, 200, items, 2);
  const std::vector<CCtrlTip::SLine>& lines = view->m_pHoverTip->Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].strText, "gold");
  EXPECT_EQ(lines[0].dwColor, 0xFFFFD700u);
  EXPECT_EQ(lines[1].strText, "gem");
  EXPECT_TRUE(Drew("text(gold)")) << Log();
  EXPECT_TRUE(Drew("text(gem)")) << Log();
  EXPECT_FALSE(view->m_pHoverTip->IsShow());  // drawn once, not again by the control tree
}

}  // namespace
}  // namespace test
