// Magic shows in the world view over a catalogue written for the test: the
// start of a show with its target fallbacks and scattered extras, stages
// that hide their owner, flipped direction pictures, missiles that arrive
// or are dropped, and the draw kinds (digits with a sign, a blinking bar, a
// total split into number shows, value lists with their icons, one black
// screen a frame).
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "tools/packwriter/MagicFileWriter.h"
#include "world/MagicShow.h"
#include "worldview/PlayerStepFixture.h"

namespace test {
namespace {

enum : uint32_t {
  kFixed = 0x10,
  kFollow = 0x20,
  kFly = 0x80,
  kArrive = 0x200,
};
constexpr uint32_t Kind(uint32_t k) { return k << 16; }

class MagicShowViewTest : public PlayerStepTest {
 protected:
  void SetUp() override {
    PlayerStepTest::SetUp();
    packwriter::MagicFile file;
    auto effect = [&file](uint16_t id, uint16_t count, uint16_t duration, uint8_t directions = 0) {
      packwriter::EffectDes e;
      e.id = id;
      e.base = static_cast<uint16_t>(id * 100);
      e.imageCount = count;
      e.duration = duration;
      e.directions = directions;
      e.perDirection = static_cast<uint8_t>(count);
      file.effects.push_back(e);
    };
    auto magic = [&file](uint32_t key, uint32_t effectId, uint32_t mask, uint32_t flags = 0) {
      packwriter::MagicDes d;
      d.key = key;
      d.flags = flags;
      packwriter::MagicNode n;
      n.effectId = effectId;
      n.mask = mask;
      d.stage.push_back(n);
      file.magics.push_back(d);
    };
    effect(1, 4, 8);
    effect(2, 20, 20);
    effect(3, 4, 40, 7);
    effect(4, 10, 10);
    magic(100, 1, kFixed);
    for (uint32_t k : {192u, 585u, 586u, 587u, 588u}) magic(k, 1, kFixed);
    magic(110, 2, kFollow, 0x1000000);  // hides its owner
    magic(120, 3, kFollow);             // eight directions
    magic(202, 1, kFly);
    magic(150, 1, kFly | kArrive);
    magic(160, 4, kFollow | Kind(6));
    magic(170, 4, kFollow | Kind(4));
    magic(500, 4, kFollow | Kind(1));
    magic(180, 4, kFollow | Kind(8));
    magic(190, 4, kFollow | Kind(2));
    for (uint16_t i : {0, 2}) {  // the value list's icons of values 0 and 2
      packwriter::EffectDes icon;
      icon.id = static_cast<uint16_t>(3515 + i);
      icon.base = static_cast<uint16_t>(1000 + i * 100);
      icon.imageCount = 4;
      icon.duration = 8;
      icon.perDirection = 4;
      file.effects.push_back(icon);
    }
    const packwriter::Bytes bytes = packwriter::MagicFileBytes(file);
    ASSERT_GT(Shows().ReadMagicFile(bytes.data(), static_cast<int>(bytes.size())), 0);
  }
  void TearDown() override {
    Shows().FreeAllShows();
    if (g_pMainWnd) g_pMainWnd->m_dwCurTarget = 0;
    PlayerStepTest::TearDown();
  }
  static CMagicShowControl& Shows() { return g_pCharacter->m_MagicShow; }
  static int ShowCount() {
    int n = 0;
    for (magic_show_t* s = Shows().GetShowList(); s; s = s->pNext) n++;
    return n;
  }
  void Deal() { step->DealMagic(kPlayerX - 6, kPlayerY - 10, 0, 0); }
  // A value list (show 170) of that variant, not dealt yet.
  magic_show_t* ValueList(int variant, int spacing, int length) {
    magic_show_t* s = step->CreateMagic(170, 0, kPlayerId, 0);
    if (!s) return nullptr;
    s->nParamB = variant;
    s->nSpawn = spacing;
    s->wParamC = static_cast<WORD>(length);
    s->wImageCount = 40;
    s->wDuration = 100;
    return s;
  }
  void DealTo(magic_show_t* s, int tick) {
    for (int i = 0; i < 200 && s->nTicks < tick; i++) {
      FreeTexShowList(&step->m_pTopShows);
      Deal();
    }
  }
  // The top list's pictures of 256 x 32 (the list's icons), in drawing order.
  std::vector<tex_show_t*> Icons() const {
    std::vector<tex_show_t*> out;
    for (tex_show_t* t = step->m_pTopShows; t; t = t->pNext) {
      if (t->nKind == 2 && t->nWidth == 256 && t->nHeight == 32) out.insert(out.begin(), t);
    }
    return out;
  }
  int TopCount() const {
    int n = 0;
    for (tex_show_t* t = step->m_pTopShows; t; t = t->pNext) n++;
    return n;
  }
};

TEST_F(MagicShowViewTest, TheTargetFallsBackToTheMarkedOneThenTheMouse) {
  Add(900, KIND_MONSTER, kPlayerX + 3, kPlayerY, "M");
  Add(901, KIND_NPC, kPlayerX - 3, kPlayerY, "N");
  g_pMainWnd->m_dwCurTarget = 900;
  magic_show_t* s = step->CreateMagic(100, 0, kPlayerId, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->pRecord->dwTarget, 900u);
  EXPECT_EQ(s->pRecord->wTargetX, kPlayerX + 3);
  // A living NPC is dropped, its tile kept.
  s = step->CreateMagic(100, 0, kPlayerId, 901);
  EXPECT_EQ(s->pRecord->dwTarget, 0u);
  EXPECT_EQ(s->pRecord->wTargetX, kPlayerX - 3);
  // Bit 8 starts at the first loop node: this show has none.
  EXPECT_EQ(step->CreateMagic(100, 0x100, kPlayerId, 901), nullptr);
  // No target at all: the tile under the mouse.
  g_pMainWnd->m_dwCurTarget = 0;
  int mx = 0, my = 0;
  step->GetMouseTile(mx, my);
  s = step->CreateMagic(100, 0, kPlayerId, 0);
  EXPECT_EQ(s->pRecord->wTargetX, mx);
  EXPECT_EQ(s->pRecord->wTargetY, my);
  // Unknown keys and owners off the map create nothing.
  EXPECT_EQ(step->CreateMagic(999, 0, kPlayerId, 0), nullptr);
  EXPECT_EQ(step->CreateMagic(100, 0, 4242, 0), nullptr);
  EXPECT_NE(step->CreateMagic(100, SHOW_FORCED, 4242, 0), nullptr);
}

TEST_F(MagicShowViewTest, Key192ScattersThirtyTwoShows) {
  ASSERT_NE(step->CreateMagic(192, 0, kPlayerId, 0), nullptr);
  EXPECT_EQ(ShowCount(), 33);
}

TEST_F(MagicShowViewTest, AStageHidesItsOwnerFromImage5ToImage12) {
  step->CreateMagic(110, 0, kPlayerId, 0);
  std::vector<int> hidden;
  for (int i = 0; i < 14; i++) {
    Deal();
    hidden.push_back(g_pCharacter->m_bHidden);
  }
  EXPECT_EQ(hidden, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
}

TEST_F(MagicShowViewTest, DirectionsFiveToSevenUseThreeToOneFlipped) {
  struct Case {
    int dir;
    int set;
    bool flipped;
  };
  const Case cases[] = {{2, 2, false}, {3, 3, false}, {5, 3, true}, {6, 2, true}, {7, 1, true}};
  for (const Case& c : cases) {
    Shows().FreeAllShows();
    g_pCharacter->SetDir(static_cast<BYTE>(c.dir));
    step->CreateMagic(120, 0, kPlayerId, 0);
    Deal();
    ASSERT_NE(step->m_pTopShows, nullptr) << c.dir;
    const tex_show_t& t = *step->m_pTopShows;
    EXPECT_EQ((t.nImage & 0xFFFF) - 300 - 1, c.set * 4) << c.dir;  // the first picture of the set
    EXPECT_EQ(t.fScale < 0, c.flipped) << c.dir;
  }
}

TEST_F(MagicShowViewTest, MissilesArriveOrAreDropped) {
  // Homing 202 without a target ends at once.
  step->CreateMagic(202, 0, kPlayerId, 0);
  Deal();
  EXPECT_EQ(ShowCount(), 0);
  // A missile at its own tile arrives at the first frame.
  magic_show_t* s = step->CreateMagic(150, 0, kPlayerId, kPlayerId);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(step->WillBlast(s));
  // One aimed four tiles right moves half as far a frame at 50 frames a second.
  for (int factor : {1, 2}) {
    Smoothing(factor);
    Shows().FreeAllShows();
    Add(902, KIND_MONSTER, kPlayerX + 4, kPlayerY, "M");
    s = step->CreateMagic(150, 0, kPlayerId, 902);
    ASSERT_NE(s, nullptr);
    step->RefleshFlyObject(s, static_cast<float>(factor), false);
    EXPECT_NEAR(s->fSpeedX, 64.0f / factor / 1.5f, 0.01f);
    int frames = 0;
    while (ShowCount() > 0 && frames < 200) {
      Deal();
      frames++;
    }
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, 200);
    g_pGlobalData->m_MapArray.DeleteCharacter(902);
  }
}

TEST_F(MagicShowViewTest, DigitsCarryTheirSign) {
  step->m_pTopShows = nullptr;
  step->EffectDigital(100, 50, -25, 0xFFFFFFFF, true);
  std::vector<int> images;
  for (tex_show_t* t = step->m_pTopShows; t; t = t->pNext) images.push_back(t->nImage);
  FreeTexShowList(&step->m_pTopShows);
  // Pushed at the front: the last digit first.
  EXPECT_EQ(images, (std::vector<int>{3 << 16 | (3063 + '5'), 3 << 16 | (3063 + '2'), 6 << 16 | 8003}));
}

TEST_F(MagicShowViewTest, ABlinkingBarShowsFourTicksOfEight) {
  step->CreateMagic(160, 0, kPlayerId, 0);
  std::vector<int> drawn;
  for (int i = 0; i < 9; i++) {
    Deal();
    drawn.push_back(TopCount() > 0);
  }
  // Ticks 1-3 shown, 4-7 hidden, 8 shown again.
  EXPECT_EQ(drawn, (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 1, 1}));
}

TEST_F(MagicShowViewTest, Key396SplitsItsTotalIntoNumberShows) {
  magic_show_t* s = step->CreateMagic(170, 0, kPlayerId, 0);
  ASSERT_NE(s, nullptr);
  s->nParamB = 396;
  s->wDuration = 30;
  s->pRecord->wValues[0] = 120000 & 0xFFFF;
  s->pRecord->wValues[1] = 120000 >> 16;
  s->pRecord->wValues[2] = 120000 & 0xFFFF;
  s->pRecord->wValues[3] = 120000 >> 16;
  std::vector<int> values;
  for (int i = 0; i < 30; i++) {
    Deal();
    for (magic_show_t* n = Shows().GetShowList(); n; n = n->pNext) {
      if (n->pRecord && n->pRecord->wKey == 500 && n->nTicks == 0) values.push_back(n->nDirection);
    }
  }
  EXPECT_EQ(values, (std::vector<int>{50000, 50000, 20000}));
}

// The generic list: each value whose bit is set shows its own icon, animated
// over the entry's window, with its number beside it; the next one a row down.
TEST_F(MagicShowViewTest, AValueListShowsAnIconBesideEachValue) {
  magic_show_t* s = ValueList(0, 5, 20);
  ASSERT_NE(s, nullptr);
  s->wParamA = 0x5;  // values 0 and 2
  s->pRecord->wValues[0] = 7;
  s->pRecord->wValues[2] = 9;
  DealTo(s, 6);
  const std::vector<tex_show_t*> icons = Icons();
  ASSERT_EQ(icons.size(), 2u);
  // Value 0 since tick 0: frame 4 x 6 / 20 = 1; value 2 since tick 5: frame 0.
  EXPECT_EQ(icons[0]->nImage, (21 + 33) << 16 | (1000 + 1 + 1));
  EXPECT_EQ(icons[0]->nLastId, icons[0]->nImage + 5);
  EXPECT_EQ(icons[1]->nImage, (21 + 33) << 16 | (1200 + 1));
  EXPECT_EQ(icons[1]->nY - icons[0]->nY, 32);
  EXPECT_EQ(icons[1]->nX, icons[0]->nX);
}

// Variants 394, 395 and 398: a fixed icon of the sign pack beside a signed
// value; 394's second row only while record value 0 is not negative.
TEST_F(MagicShowViewTest, FixedValueListsShowTheirIconsAndSignedValues) {
  struct Case {
    int variant;
    int16_t value0, value1;
    int tick;
    std::vector<int> icons;  // sign-pack images, top row first
    int sign;                // the first row's sign image
    int numberDx;            // the sign's x from the icon's
  };
  const Case cases[] = {
      {394, 5, -3, 1, {8001}, 8003, 118 - 14},
      {394, 5, -3, 12, {8001, 8005}, 8003, 118 - 14},
      {394, -1, 3, 12, {8001}, 8004, 118 - 14},
      {395, -4, 0, 1, {8006}, 8003, 128 - 14},
      {398, 2, 6, 1, {8009}, 8004, 118 - 14},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.variant) + " at " + std::to_string(c.tick);
    magic_show_t* s = ValueList(c.variant, 10, 20);
    ASSERT_NE(s, nullptr);
    s->pRecord->wValues[0] = static_cast<WORD>(c.value0);
    s->pRecord->wValues[1] = static_cast<WORD>(c.value1);
    DealTo(s, c.tick);
    std::vector<int> icons;
    for (tex_show_t* t : Icons()) icons.push_back(t->nImage);
    std::vector<int> want;
    for (int i : c.icons) want.push_back(6 << 16 | i);
    EXPECT_EQ(icons, want) << what;
    const tex_show_t* sign = nullptr;
    for (tex_show_t* t = step->m_pTopShows; t; t = t->pNext) {
      if (t->nImage == (6 << 16 | 8003) || t->nImage == (6 << 16 | 8004)) sign = t;  // the last is the first row's
    }
    ASSERT_NE(sign, nullptr) << what;
    EXPECT_EQ(sign->nImage, 6 << 16 | c.sign) << what;
    ASSERT_FALSE(Icons().empty());
    EXPECT_EQ(sign->nX - Icons()[0]->nX, c.numberDx) << what;
    EXPECT_EQ(sign->nY, Icons()[0]->nY) << what;
    FreeTexShowList(&step->m_pTopShows);
    Shows().FreeAllShows();
  }
  // Past its image count the list ends.
  magic_show_t* s = ValueList(395, 10, 20);
  ASSERT_NE(s, nullptr);
  s->wImageCount = 3;
  for (int i = 0; i < 5; i++) Deal();
  EXPECT_EQ(ShowCount(), 0);
}

TEST_F(MagicShowViewTest, TwoBlackScreensDrawOneSetOfTiles) {
  step->CreateMagic(180, 0, kPlayerId, 0);
  step->CreateMagic(180, 0, kPlayerId, 0);
  Deal();
  EXPECT_EQ(TopCount(), 12);
}

TEST_F(MagicShowViewTest, TwoBarsGrowByTheirSteps) {
  magic_show_t* s = step->CreateMagic(190, 0, kPlayerId, 0);
  ASSERT_NE(s, nullptr);
  s->fSpeedX = 10;
  s->nArrived = 100;
  s->fOffsetX = 4;
  s->fSpeedY = 1;
  s->nParamD = 7;
  s->fOffsetY = 2;
  for (int i = 0; i < 3; i++) Deal();  // tick 3
  std::vector<int> numbers, widths;
  for (tex_show_t* t = step->m_pTopShows; t; t = t->pNext) {
    if (t->nKind == 11) numbers.push_back(t->nImage);
    if (t->nKind == 1) widths.push_back(t->nWidth);
  }
  EXPECT_EQ(numbers, (std::vector<int>{9, 120}));  // pushed at the front: the second bar first
  EXPECT_EQ(widths, (std::vector<int>{4, 8}));
}

// Each draw kind has its own entry point; the kinds that share a drawing
// differ where their motion does.
TEST_F(MagicShowViewTest, EachDrawKindHasItsEntryPoint) {
  magic_show_t* node = step->CreateMagic(160, 0, kPlayerId, 0);
  ASSERT_NE(node, nullptr);
  const effect_des_t* e = Shows().GetEffectDes(4);
  ASSERT_NE(e, nullptr);
  node->wDuration = 10;
  node->wImageCount = 40;
  node->nTicks = 4;
  // The first record a kind puts on the top list at (100, 200), and how many.
  // (Called through a plain function: the sanitizer build's type check
  // misreads calls through member-function pointers.)
  auto drawn = [&](const std::function<bool()>& entry, int& count) {
    FreeTexShowList(&step->m_pTopShows);
    EXPECT_TRUE(entry());
    count = TopCount();
    return step->m_pTopShows ? *step->m_pTopShows : tex_show_t{};
  };
  int count = 0;
  drawn([&] { return step->EffectBlackScreen(100, 200, node, e); }, count);  // once a frame
  EXPECT_EQ(count, 12);
  drawn([&] { return step->EffectBlackScreen(100, 200, node, e); }, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(drawn([&] { return step->EffectBarGrow(100, 200, node, e); }, count).nLastId, (e->byPack + 33) << 16 | (e->wBase + 3));
  const tex_show_t shrink = drawn([&] { return step->EffectBarShrink(100, 200, node, e); }, count);
  EXPECT_EQ(shrink.nLastId, shrink.nFirstId + e->wImageCount);
  drawn([&] { return step->EffectBarBlink(100, 200, node, e); }, count);
  EXPECT_EQ(count, 0) << "tick 4 blinks off";
  EXPECT_EQ(drawn([&] { return step->EffectMissBoardLarge(100, 200, node, e); }, count).nX, 100 - 120 / 2);
  EXPECT_EQ(drawn([&] { return step->EffectMissBoardSmall(100, 200, node, e); }, count).nX, 100 - 98 / 2);
  drawn([&] { return step->EffectTwoBars(100, 200, node, e); }, count);
  EXPECT_EQ(count, 6);
  // The numbers draw only in style 1.
  node->nDirection = 7;
  node->nSpawn = 2;
  EXPECT_FALSE(step->EffectThrownNumber(100, 200, node, e));
  EXPECT_FALSE(step->EffectPopNumber(100, 200, node, e));
  node->nSpawn = 1;
  EXPECT_TRUE(step->EffectThrownNumber(100, 200, node, e));
  EXPECT_TRUE(step->EffectPopNumber(100, 200, node, e));
  EXPECT_TRUE(step->EffectValueList(100, 200, node, e));
  FreeTexShowList(&step->m_pTopShows);
}

TEST_F(MagicShowViewTest, ANumberOfAnotherStyleEndsAtOnce) {
  magic_show_t* s = step->CreateMagic(500, 0, kPlayerId, 0);
  ASSERT_NE(s, nullptr);
  s->nDirection = 25;
  s->nSpawn = 2;
  Deal();
  EXPECT_EQ(ShowCount(), 0);
}

}  // namespace
}  // namespace test
