// Gene research and plant level-up under the main root: the research window
// opened from the garden's "植物研究", its confirmation and auto setting, the
// slot pictures of a seeded generator, integrations and fragments; the
// level-up window's cells by mode, its request and confirmation rules, and
// the effects and tips of the answer.
#include <string>
#include <vector>

#include "controls/AutoTip.h"
#include "engine/core/Config.h"
#include "engine/game/GameData.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPlantItem.h"
#include "garden/GardenResearchWnd.h"
#include "garden/GardenWnd.h"
#include "garden/GardenWndFixture.h"
#include "garden/PlantLvlUpWnd.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowS.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/GardenWriter.h"
#include "world/SelfHelper.h"

namespace garden_research_test {

using namespace packwriter;

// Lets the tests write plain ints where the packet writer wants 16-bit fields. The casts cut off
// higher bits silently, so kind, plant and count must fit 16 bits. The fragment change stays
// signed, because an integration can cost fragments, as with -3 below.
std::string ResearchMsg(int kind, int plant, int count, const std::vector<uint16_t>& candidates, int32_t fragments) {
  return GardenResearchMsg(static_cast<uint16_t>(kind), static_cast<uint16_t>(plant), static_cast<uint16_t>(count),
                           candidates, fragments);
}

// Builds the answer to a level-up request. The result is cut to 8 bits and the level to 16, while
// the change to the fragment count keeps its sign.
std::string LevelUpMsg(int plant, int result, int level, int32_t change) {
  return GardenLevelUpMsg(static_cast<uint16_t>(plant), static_cast<uint8_t>(result), static_cast<uint16_t>(level), change);
}

// Fixture for the research window as a player reaches it: Show feeds the garden data, OpenResearch
// clicks through to the window, and each test then feeds server answers and draws frames. Window,
// manager and tips share global state, which is why SetUp and TearDown reset the setting, the tips
// and the deferred messages around each test.
class GardenResearchTest : public garden_test::GardenWndFixture {
 protected:
  void SetUp() override {
    GardenWndFixture::SetUp();
    for (int state = 0; state < 2; ++state) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(305, state))] = {770, 540};
    }
    std::vector<GardenPlant> plants = DemoGardenPlants();
    // The two extra plants serve edge cases. Id 3 falls in the range 1-16 that the advanced
    // level-up mode lists, and 401 needs garden level 5 while Show feeds a garden at level 3.
    plants.push_back({3, 330, "玉米", 0, 1, 8});
    plants.push_back({401, 500, "百合", 0, 5, 8});
    g_XmlGardenMgr.Clear();
    ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants)));
    // The confirmation setting lives in two places, the config string and the flag in the game
    // data. Both are reset, since one test writes "Yes" and a leftover value would let the next
    // start skip its message box.
    SetConfigExString("AutoUseGenePoint", "No");
    if (g_pGameData) g_pGameData->m_bAutoUseGenePoint = 0;
  }
  // Tips and deferred messages sit in globals that outlive a single test, so they are emptied
  // here. Otherwise a later check of TipTexts or of the message count would see entries from an
  // earlier test.
  void TearDown() override {
    g_AutoTip.RemoveAllTips();
    CSelfHelper::FrameMsgs().clear();
    GardenWndFixture::TearDown();
  }
  // Feeds a garden at level 3 and runs the deferred messages before looking for the garden window;
  // the result is null if none is open. Levels 41 and 42 for plants 101 and 102 lie on either side
  // of the limit above which a level-up asks first, and plant 3 is known at level 0.
  CGardenWnd* Show(uint32_t fragments, uint32_t points = 100, uint32_t cost = 10, uint32_t count = 0) {
    GardenInfo info;
    info.level = 3;
    info.fragments = fragments;
    info.genePoints = points;
    info.researchCost = cost;
    info.researchCount = count;
    Feed(GardenDataMsg(0, "hero", info, {}, {}, {{101, 41}, {102, 42}, {103, 12}, {201, 2}, {3, 0}, {401, 1}}));
    CSelfHelper::ExecuteFrameMsg();
    return dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  }
  // Opens the garden, then clicks its button 813 and takes the window from the research slot. What
  // was sent on the way is thrown away, so a test's first TakeSent holds just its own requests.
  // The member garden is kept because some tests send messages through it; both steps can yield
  // null.
  CGardenResearchWnd* OpenResearch(uint32_t fragments, uint32_t points = 100, uint32_t cost = 10) {
    garden = Show(fragments, points, cost);
    if (!garden) return nullptr;
    garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(813)));
    TakeSent();
    return dynamic_cast<CGardenResearchWnd*>(garden->SlotWnd(CGardenWnd::SLOT_RESEARCH));
  }
  // A research started with the auto box ticked and the confirmation skipped.
  void StartAutoResearch(CGardenResearchWnd* wnd) {
    // Tick box and flag do different jobs: the ticked box makes the slots run without clicks, the
    // flag lets the start go out without the message box. Setting just one would leave the test
    // waiting for a click or an answer.
    wnd->m_pAuto->SetState(1);
    g_pGameData->m_bAutoUseGenePoint = 1;
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pStart));
  }
  static CCtrlMsgBoxS* NewestBox() {
    return g_pMainWnd ? static_cast<CCtrlMsgBoxS*>(g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass)) : nullptr;
  }
  // Flattens the lines of all current tips into one list, in order, so a two-line tip compares as
  // two strings and an empty list means that no tip is up.
  static std::vector<std::string> TipTexts() {
    std::vector<std::string> texts;
    for (const STip& tip : g_AutoTip.Tips()) {
      for (const STipLine& line : tip.lines) texts.push_back(line.strText);
    }
    return texts;
  }
  CGardenWnd* garden = nullptr;
};

TEST_F(GardenResearchTest, DiscountByTodaysCount) {
  struct SCase {
    DWORD count;
    const char* text;
  };
  // The cases stand at the edges of the ranges: 0 gives the largest discount, 1 to 29 the half
  // price, 30 none. The highest DWORD value falls in with 0, not with the counts from 30 up.
  const SCase cases[] = {{0, "折扣：二五折"}, {1, "折扣：五折"}, {29, "折扣：五折"}, {30, "折扣：无"}, {0xFFFFFFFF, "折扣：二五折"}};
  for (const SCase& c : cases) EXPECT_STREQ(CGardenResearchWnd::DiscountText(c.count), c.text) << c.count;
  // The discount area starts at (375, 444), so (376, 445) is its first inside point. Left and top
  // edges are exclusive, while the right and bottom edges count as inside, as the next test shows.
  const auto lines = CGardenResearchWnd::HoverLines(376, 445);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].first, 6);
  EXPECT_EQ(lines[1].second, "今日研究次数：0");
  EXPECT_EQ(lines[1].first, 7);
  EXPECT_TRUE(CGardenResearchWnd::HoverLines(375, 444).empty());  // the rectangle's own corner is outside
}

// The hover areas in window coordinates (their inner positions plus the
// inner origin): the far corner inside, one past it outside.
TEST_F(GardenResearchTest, HoverAreasStandAtTheirWindowPlaces) {
  struct SCase {
    int x, y, w, h;
    const char* heading;
  };
  const SCase cases[] = {{375, 444, 124, 21, "折扣"},
                         {527, 270, 158, 23, "基因碎片"},
                         {533, 323, 145, 49, "基因整合－初级"},
                         {533, 386, 145, 49, "基因整合－中级"},
                         {533, 449, 145, 49, "基因整合－高级"}};
  for (const SCase& c : cases) {
    // For the first case the far corner is (375 + 124, 444 + 21) = (499, 465), still inside. The
    // second probe is (500, 445): its y lies within the area, so the x alone must rule it out.
    const auto lines = CGardenResearchWnd::HoverLines(c.x + c.w, c.y + c.h);
    ASSERT_FALSE(lines.empty()) << c.heading;
    EXPECT_EQ(lines[0].second, c.heading);
    EXPECT_TRUE(CGardenResearchWnd::HoverLines(c.x + c.w + 1, c.y + 1).empty()) << c.heading;
  }
}

TEST_F(GardenResearchTest, IntegrationsFollowTheFragmentThresholds) {
  struct SCase {
    uint32_t fragments;
    bool primary, intermediate;
  };
  // Each pair of neighbours crosses one threshold: 19 to 20 turns the primary integration on, 29
  // to 30 the intermediate one. The third button stays on for every count tried here.
  const SCase cases[] = {{19, false, false}, {20, true, false}, {29, true, false}, {30, true, true}};
  for (const SCase& c : cases) {
    CGardenResearchWnd* wnd = OpenResearch(c.fragments);
    ASSERT_NE(wnd, nullptr) << c.fragments;
    EXPECT_EQ(wnd->m_pIntegrate[0]->IsEnable(), c.primary) << c.fragments;
    EXPECT_EQ(wnd->m_pIntegrate[1]->IsEnable(), c.intermediate) << c.fragments;
    EXPECT_TRUE(wnd->m_pIntegrate[2]->IsEnable());
    // The garden is closed in each round so that the next OpenResearch builds its windows anew
    // from the new fragment count.
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  }
  // The primary integration asks with parameter 0 and turns the buttons off.
  CGardenResearchWnd* wnd = OpenResearch(30);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pIntegrate[0]));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(46, 0, 0)}));
  EXPECT_FALSE(wnd->m_pStart->IsEnable());
  EXPECT_FALSE(wnd->m_pIntegrate[2]->IsEnable());
  // Its answer (kind 5) shows a negative gain rising and the count stepping
  // down one a frame; the level-up window follows after 50 frames.
  Feed(ResearchMsg(5, 0, 0, {101, 102, 103}, -3));
  // The window opened with 30 fragments, so a gain of -3 sets the target to 27. The shown count
  // starts from 30 and is at 29 after the first frame drawn.
  EXPECT_EQ(wnd->Gain(), -3);
  EXPECT_EQ(wnd->TargetFragments(), 27);
  std::string log = DrawFrame();
  EXPECT_NE(log.find("text(-3)"), std::string::npos) << log;
  EXPECT_EQ(wnd->ShownFragments(), 29);
  // The loop stops as soon as the level-up window exists; the bound just keeps a failure from
  // running forever. By then the count has long made its three steps and rests at 27.
  for (int i = 0; i < 50 && !wnd->LevelUpWnd(); ++i) DrawFrame();
  ASSERT_NE(wnd->LevelUpWnd(), nullptr);
  EXPECT_EQ(wnd->LevelUpWnd()->m_nWidth, 246);
  EXPECT_EQ(wnd->ShownFragments(), 27);
  // 40 removes it and brings the buttons back.
  garden->Msg(AUTO_GARDEN, 40, 0);
  EXPECT_EQ(wnd->LevelUpWnd(), nullptr);
  EXPECT_TRUE(wnd->m_pStart->IsEnable());
  // Removing the level-up window also clears the research kind in the manager, which is shared
  // state and would otherwise still describe the finished research.
  EXPECT_EQ(CGardenMgr::GetResearchKind(), 0);
}

TEST_F(GardenResearchTest, TheTickedConfirmationWritesYesAndTheNextStartAsksNoMore) {
  CGardenResearchWnd* wnd = OpenResearch(0, 100, 10);
  ASSERT_NE(wnd, nullptr);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pStart));
  CCtrlMsgBoxS* box = NewestBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Request().strText, "本次研究需要耗费10点基因点数，确认进行研究吗？");
  EXPECT_EQ(box->Request().strCheckText, "以后不再显示");
  EXPECT_EQ(box->Request().dwFlags, 0x224u);
  ASSERT_NE(box->m_pCheckBox, nullptr);
  // The box has to be ticked before it is answered, because the answer is what stores the setting
  // and sends the request 38.
  box->m_pCheckBox->SetState(1);
  tagMsgBoxInfo answered;
  ASSERT_TRUE(test::AnswerMsgBox(answered));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(38)}));
  char value[16] = {};
  GetConfigExString("AutoUseGenePoint", value, sizeof value, "");
  EXPECT_STREQ(value, "yes");  // written "Yes", read back lower-cased
  EXPECT_TRUE(g_pGameData->m_bAutoUseGenePoint);
  EXPECT_FALSE(wnd->m_pStart->IsEnable());
  // The next window reads the setting back and starts at once.
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  // The flag is cleared by hand while the config string keeps its value. If it is set again after
  // OpenResearch, it can only have come from the config.
  g_pGameData->m_bAutoUseGenePoint = 0;
  wnd = OpenResearch(0);
  EXPECT_TRUE(g_pGameData->m_bAutoUseGenePoint);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pStart));
  EXPECT_EQ(NewestBox(), nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(38)}));
}

TEST_F(GardenResearchTest, TooFewPointsOrAVanishedBoxStartNothing) {
  CGardenResearchWnd* wnd = OpenResearch(0, 9, 10);
  // The flag skips the confirmation, so the click leads straight to the check of the points: 9
  // against a cost of 10. The shortage ends in a tip, sends nothing and leaves the start button
  // usable.
  g_pGameData->m_bAutoUseGenePoint = 1;
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pStart));
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(TipTexts(), (std::vector<std::string>{"你的基因点数不足，请去商城购买基因点数！"}));
  EXPECT_TRUE(wnd->m_pStart->IsEnable());
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  // This time 100 points cover the cost of 10, so a lack of points cannot be what stops the
  // research; only the missing answered box can.
  wnd = OpenResearch(0, 100, 10);
  CMsgBoxMgr::SetLastAnswered(nullptr);
  garden->Msg(AUTO_GARDEN, 32, 0);  // no answering box: no research
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GardenResearchTest, SeededPicturesForFailureAndCountsAndTheAutoBox) {
  CGardenResearchWnd* wnd = OpenResearch(0);
  ASSERT_NE(wnd, nullptr);
  // The seed must be set right before the answer is fed, since the pictures are drawn from the
  // shared generator while the answer is handled. The replay below starts from the same seed.
  platform::SeedRandom(7);
  Feed(ResearchMsg(0, 0, 0, {}, 0));
  std::vector<int> pictures{wnd->SlotPicture(0), wnd->SlotPicture(1), wnd->SlotPicture(2)};
  // std::unique drops only neighbouring duplicates, so the list is sorted first; a result equal to
  // end() then means that all three pictures differ.
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end());  // three different ones
  for (int p : pictures) EXPECT_TRUE(p >= 7939 && p <= 7944) << p;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(wnd->SlotState(i), 0);
    EXPECT_TRUE(wnd->m_pSlot[static_cast<size_t>(i)]->IsShow());
  }
  // The same seed gives the same pictures: the generator is the game's.
  std::vector<int> again;
  {
    std::vector<int> slots{0, 1, 2}, pool{7939, 7940, 7941, 7942, 7943, 7944};
    platform::SeedRandom(7);
    int shown[3] = {};
    for (int n = 0; n < 3; ++n) {
      // Replays the window's own order of draws: first a picture from the 6 - n left, then a slot
      // from the 3 - n left. An extra draw in the window, or slot before picture, would shift the
      // generator and break the comparison even though the pictures were still random.
      const int picture = CGardenResearchWnd::PickRandom(pool, 6 - n);
      shown[CGardenResearchWnd::PickRandom(slots, 3 - n)] = picture;
    }
    EXPECT_EQ(shown[0], wnd->SlotPicture(0));
    EXPECT_EQ(shown[2], wnd->SlotPicture(2));
  }
  // Count 15: two slots of 7940 and one other; 30: all 7940; 7 keeps them.
  Feed(ResearchMsg(1, 101, 15, {}, 0));
  int same = 0;
  for (int i = 0; i < 3; ++i) same += wnd->SlotPicture(i) == 7940;
  EXPECT_EQ(same, 2);
  Feed(ResearchMsg(1, 101, 30, {}, 0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(wnd->SlotPicture(i), 7940);
  // This is fed after count 30 has set all slots to 7940, so three unchanged slots show that 7
  // draws no new pictures.
  Feed(ResearchMsg(1, 101, 7, {}, 0));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(wnd->SlotPicture(i), 7940);
  // With the auto box ticked the slots start at once, their buttons hidden.
  wnd->m_pAuto->SetState(1);
  // The first answer of this test had shown the slot buttons. They are hidden by hand here so that
  // the checks below catch an answer that shows them again despite the ticked auto box.
  for (auto* slot : wnd->m_pSlot) slot->SetShow(0);
  Feed(ResearchMsg(4, 0, 0, {}, 0));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(wnd->SlotState(i), 1);
    EXPECT_FALSE(wnd->m_pSlot[static_cast<size_t>(i)]->IsShow());
    EXPECT_EQ(wnd->SlotPicture(i), 7944);
  }
}

TEST_F(GardenResearchTest, ALevelUpResearchRunsTheSlotsThenTheLevelUpWindow) {
  CGardenResearchWnd* wnd = OpenResearch(0);
  ASSERT_NE(wnd, nullptr);
  Feed(ResearchMsg(2, 0, 0, {101, 102, 401}, 0));
  // The auto box is not ticked here, so each slot has to be started by its own click before the
  // level-up window can follow.
  for (auto* slot : wnd->m_pSlot) wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(slot));
  for (int i = 0; i < 200 && !wnd->LevelUpWnd(); ++i) DrawFrame();
  CPlantLvlUpWnd* lvl = wnd->LevelUpWnd();
  ASSERT_NE(lvl, nullptr);
  EXPECT_EQ(wnd->SlotState(0), 6);
  EXPECT_EQ(lvl->m_nWidth, 246);
  EXPECT_EQ(lvl->m_nX, (wnd->m_nWidth - 246) / 2);
  ASSERT_EQ(lvl->Cells().size(), 3u);
  EXPECT_EQ(lvl->Cells()[0]->PlantId(), 101);
  EXPECT_EQ(lvl->Cells()[2]->PlantId(), 0);  // the lily needs garden level 5
  // A cell at level 41 goes at once (mode 2): 39 with the plant and the mode.
  lvl->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(lvl->Cells()[0]));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(39, 0, 101, 2)}));
  // The answer reaches the window through the garden and the research window.
  Feed(LevelUpMsg(101, 1, 42, 5));
  EXPECT_EQ(lvl->SuccessEffect().GetState(), static_cast<DWORD>(CTexAnimation::PLAYING));
  for (int i = 0; i < 200 && CSelfHelper::FrameMsgs().empty(); ++i) {
    // The level-up window is drawn directly until its effect ends and posts a message. Clearing
    // the log each round keeps it from growing over the frames.
    test::DrawLog().clear();
    lvl->Draw();
  }
  EXPECT_EQ(TipTexts(), (std::vector<std::string>{"恭喜你,你的[向日葵]等级提升了", "等级 41 → 等级 42"}));
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nType, 40);
  // The deferred message 40 is what takes the level-up window away, so lvl must not be used after
  // this line; the remaining checks go through the research window, which has taken over the
  // change of 5 as its gain.
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(wnd->LevelUpWnd(), nullptr);
  EXPECT_EQ(wnd->Gain(), 5);
  EXPECT_TRUE(wnd->m_pStart->IsEnable());
}

// All plants one level up: the slots run on their own with the auto box, the
// success effect plays over the garden, its end shows the tip and its 99th
// tick after brings the fragments and the buttons back.
TEST_F(GardenResearchTest, AnAllPlantsResearchEndsInTheSuccessTipAndTheFragmentGain) {
  CGardenResearchWnd* wnd = OpenResearch(10);
  ASSERT_NE(wnd, nullptr);
  StartAutoResearch(wnd);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(38)}));
  Feed(ResearchMsg(4, 0, 0, {}, 6));
  // Draws until the first tip appears, which marks the end of the effect. The frame drawn next
  // must still shade the garden, since the effect lingers for a while after its tip.
  for (int i = 0; i < 300 && TipTexts().empty(); ++i) DrawFrame();
  EXPECT_EQ(TipTexts(), (std::vector<std::string>{"恭喜你,你的所有植物等级提升了一级！"}));
  EXPECT_NE(DrawFrame().find("fill("), std::string::npos);  // the garden shaded under the effect
  // A countdown other than 0 is the sign that the gain has begun to show. The 120 frames leave
  // room for the ticks after the tip; then 10 fragments and a gain of 6 give the target 16.
  for (int i = 0; i < 120 && wnd->GainCountdown() == 0; ++i) DrawFrame();
  EXPECT_EQ(wnd->Gain(), 6);
  EXPECT_EQ(wnd->TargetFragments(), 16);
  EXPECT_TRUE(wnd->m_pStart->IsEnable());
}

// A finished effect brings its gain once: left open past the wrap of the
// effect's 16-bit tick (65,536 frames), the window neither shades the garden
// again nor adds the gain again, nor turns the buttons on while an
// integration request waits.
TEST_F(GardenResearchTest, AFinishedEffectBringsItsGainOnceHoweverLongTheWindowStays) {
  CGardenResearchWnd* wnd = OpenResearch(20);
  ASSERT_NE(wnd, nullptr);
  StartAutoResearch(wnd);
  // The window opened with 20 fragments, so the gain of 6 must set the target to 26 once. A second
  // arrival would show up as 32.
  Feed(ResearchMsg(1, 101, 20, {}, 6));
  for (int i = 0; i < 400 && wnd->GainCountdown() == 0; ++i) DrawFrame();
  ASSERT_EQ(wnd->TargetFragments(), 26);
  for (int i = 0; i < 60 && wnd->ShownFragments() != 26; ++i) DrawFrame();
  // The integration request turns the start button off and nothing answers it in this test. An
  // enabled button during the long loop therefore means that the old effect has ended a second
  // time.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pIntegrate[0]));
  ASSERT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(38), GardenMsg(46, 0, 0)}));
  int shaded = 0;
  // 70,000 rounds go past the wrap at 65,536. Just the top layer is drawn, with the log cleared
  // before each call, so any entry left in it counts as shading.
  for (int frame = 0; frame < 70000; ++frame) {
    test::DrawLog().clear();
    wnd->OnDrawTop();
    shaded += !test::DrawLog().empty();
    if (wnd->TargetFragments() != 26 || wnd->m_pStart->IsEnable()) {
      ADD_FAILURE() << "the effect came round again at frame " << frame;
      break;
    }
  }
  EXPECT_EQ(shaded, 0);
  EXPECT_EQ(wnd->Animation(CGardenResearchWnd::ANIM_SUCCESS).GetState(), static_cast<DWORD>(CTexAnimation::IDLE));
}

// Fixture for the level-up window on its own, placed in two nested containers instead of a
// research window. The garden window is closed, so the tests play its part: Open feeds the
// research answer that sets the mode, and after a level-up answer they pass message 37 to the
// window themselves.
class PlantLvlUpTest : public GardenResearchTest {
 protected:
  void SetUp() override {
    GardenResearchTest::SetUp();
    // Leaves 19 fragments and the plant levels behind in the manager, where they outlast the
    // garden window closed on the next line. Later checks such as 19 + 4 rest on this number.
    Show(19);
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    holder = new CControlContainer;
    m_pRoot->AddControl(holder, -1);
    holder->Create(m_pRoot, 0, 0, 800, 600, CS_NOBACK, 0, nullptr);
    middle = new CControlContainer;
    holder->AddControl(middle, -1);
    middle->Create(holder, 20, 20, 700, 540, CS_NOBACK, 0, nullptr);
    TakeSent();
  }
  void TearDown() override {
    // RemoveControl takes the address of a pointer, so it gets a copy. The holder is detached and
    // deleted before the base class tears down the rest.
    CControl* held = holder;
    m_pRoot->RemoveControl(&held);
    delete held;
    GardenResearchTest::TearDown();
  }
  // The answer has to be fed before the window is created, because the window is not told its mode
  // and must find mode and candidates in the manager. Of the five default candidates, modes 2 and
  // 5 show three and mode 6 all five; mode 7 lists plant ids instead. The size is the caller's
  // job: 82 pixels for each column.
  CPlantLvlUpWnd* Open(int mode, int width, int height, std::vector<uint16_t> candidates = {101, 102, 103, 201, 3}) {
    Feed(ResearchMsg(mode, 0, 0, candidates, 0));
    auto* wnd = new CPlantLvlUpWnd;
    middle->AddControl(wnd, -1);
    wnd->Create(middle, 0, 0, width, height, CS_NOBACK, 0, nullptr);
    return wnd;
  }
  void Close(CPlantLvlUpWnd* wnd) { middle->DeleteControl(wnd); }
  CControlContainer* holder = nullptr;
  CControlContainer* middle = nullptr;
};

TEST_F(PlantLvlUpTest, CellsByMode) {
  struct SCase {
    int mode, width, height, cells, firstX;
  };
  // The widths are whole columns of 82: 3 make 246, 5 make 410 and 8 make 656. firstX is where the
  // first cell starts before it slides: three cells start from column 1, five from column 0, and
  // the upper row of mode 7 from its last column, 7 * 82 = 574.
  const SCase cases[] = {{2, 246, 102, 3, 82}, {5, 246, 102, 3, 82}, {6, 410, 102, 5, 0}, {7, 656, 540, 16, 574}};
  for (const SCase& c : cases) {
    CPlantLvlUpWnd* wnd = Open(c.mode, c.width, c.height);
    ASSERT_EQ(static_cast<int>(wnd->Cells().size()), c.cells) << c.mode;
    EXPECT_EQ(wnd->Cells()[0]->m_nX, c.firstX) << c.mode;
    EXPECT_EQ(wnd->CloseButton() != nullptr, c.mode == 7);
    EXPECT_EQ(wnd->TipPanel()->Type(), CGardenPlantItem::TYPE_RESEARCH_TIP);
    EXPECT_FALSE(wnd->TipPanel()->IsShow());
    EXPECT_EQ(wnd->TipPanel()->m_nY, wnd->Cells().back()->m_nY + 107);
    if (c.mode == 7) {
      // Cell 8 opens the second row, which starts from the left edge instead of the right. Two
      // rows of 102 are centred in 540, so the first stands at (540 - 204) / 2 = 168 and the
      // second at 270.
      EXPECT_EQ(wnd->Cells()[8]->m_nX, 0);
      EXPECT_EQ(wnd->Cells()[8]->m_nY, (540 - 204) / 2 + 102);
      EXPECT_EQ(wnd->Cells()[2]->PlantId(), 3);  // plant ids 1-16, the data knows 3
      EXPECT_EQ(wnd->CloseButton()->m_nX, 656 - 93);
    } else {
      EXPECT_EQ(wnd->Cells()[1]->PlantId(), 102);
    }
    // The cells slide into place.
    for (int i = 0; i < 60; ++i) wnd->Draw();
    // Sixty draws are enough for the slide to end. Eight cells make a row, so cell 9 comes to rest
    // at 82 * (9 % 8) = 82; with three or five cells the remainder changes nothing.
    for (size_t i = 0; i < wnd->Cells().size(); ++i) EXPECT_EQ(wnd->Cells()[i]->m_nX, 82 * static_cast<int>(i % 8)) << c.mode;
    Close(wnd);
  }
}

TEST_F(PlantLvlUpTest, LevelsAboveFortyOneAskFirstExceptInModesThreeAndSeven) {
  struct SCase {
    int mode;
    WORD plant;
    bool asks;
  };
  // Plant 101 at level 41 is the highest that goes without a question, and 102 at 42 the lowest
  // that asks.
  const SCase cases[] = {{2, 101, false}, {2, 102, true}, {5, 102, true}, {6, 102, true}, {3, 102, false}, {7, 102, false}};
  for (const SCase& c : cases) {
    CPlantLvlUpWnd* wnd = Open(c.mode, 410, 102, {c.plant, c.plant, c.plant, c.plant, c.plant});
    CSelfHelper::FrameMsgs().clear();
    // A loose cell that carries just the plant is enough for OnClickCell. Mode 7 could not offer
    // 102 otherwise, as its own cells hold the ids 1 to 16.
    CPlantLvlupItem cell;
    cell.SetPlant(c.plant);
    wnd->OnClickCell(&cell);
    tagMsgBoxInfo box;
    const bool asked = test::TakeMsgBox(box);
    EXPECT_EQ(asked, c.asks) << c.mode << " " << c.plant;
    if (asked) {
      EXPECT_EQ(box.strText, "你的[番茄]将进行升级，由于你的[番茄]等级高于41级，升级失败有可能降低等级，确认升级吗？");
      EXPECT_EQ(box.dwFlags, 0x220u);
      EXPECT_EQ(box.nOkType, 35);
      EXPECT_EQ(box.nOkData, c.plant);
      EXPECT_EQ(box.nCancelType, 36);
      EXPECT_TRUE(TakeSent().empty());
      // Plays the box's OK answer: type 35 with the plant as data. Only this sends the request,
      // which must then be the same 39 with plant and mode that the modes without a question send
      // at once.
      wnd->Msg(AUTO_GARDEN, 35, c.plant);
    }
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(39, 0, c.plant, static_cast<uint16_t>(c.mode))})) << c.mode;
    Close(wnd);
  }
}

TEST_F(PlantLvlUpTest, AnswersStartTheirEffectsAndTips) {
  struct SCase {
    int mode, result, level;
    std::vector<std::string> tip;
    bool posts;
  };
  // The old level in a tip fits the level in the answer: 45 - 3 = 42 in mode 3, 42 - 1 = 41 in
  // modes 2 and 7, and 40 + 1 = 41 after a drop, even though the case before had raised the plant
  // to 50. Level 50 has a tip of its own without numbers. Mode 7 posts nothing, because its window
  // stays open.
  const SCase cases[] = {
      {2, 1, 42, {"恭喜你,你的[向日葵]等级提升了", "等级 41 → 等级 42"}, true},
      {3, 1, 45, {"恭喜你,你的[向日葵]等级提升了", "等级 42 → 等级 45"}, true},
      {2, 1, 50, {"恭喜你,你的[向日葵]等级提升到顶级了！"}, true},
      {2, 2, 40, {"很遗憾,你的[向日葵]等级下降了", "等级 41 → 等级 40"}, true},
      {5, 0, 41, {"很遗憾，本次升级没有成功"}, true},
      {7, 1, 42, {"恭喜你,你的[向日葵]等级提升了", "等级 41 → 等级 42"}, false},
  };
  for (const SCase& c : cases) {
    CPlantLvlUpWnd* wnd = Open(c.mode, c.mode == 7 ? 656 : 246, c.mode == 7 ? 540 : 102);
    g_AutoTip.RemoveAllTips();
    CSelfHelper::FrameMsgs().clear();
    Feed(LevelUpMsg(101, c.result, c.level, 4));
    // No garden window is open to pass the answer on, so the test sends 37 itself once the manager
    // holds the answer.
    wnd->Msg(AUTO_GARDEN, 37, 0);
    EXPECT_EQ(wnd->GainCountdown(), 50);
    // Every case expects 23, so the change of 4 does not pile up from one window to the next: each
    // new window starts again from 19.
    EXPECT_EQ(wnd->TargetFragments(), 19 + 4);
    // No click while the success effect lies on screen.
    if (c.result == 1) {
      wnd->OnClickCell(wnd->Cells()[0]);
      EXPECT_TRUE(TakeSent().empty()) << c.mode;
    }
    // Enough draws for either effect to run out, or for a plain failure to show its tip; tips and
    // the closing message come during these draws and not with the answer.
    for (int i = 0; i < 120; ++i) wnd->Draw();
    EXPECT_EQ(TipTexts(), c.tip) << c.mode << " " << c.result;
    EXPECT_EQ(!CSelfHelper::FrameMsgs().empty(), c.posts) << c.mode << " " << c.result;
    if (c.mode == 7) {  // the window stays and takes clicks again
      wnd->OnClickCell(wnd->Cells()[2]);
      EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(39, 0, 3, 7)}));
    }
    Close(wnd);
  }
  // A result other than 0, 1 or 2 starts no effect but moves the count.
  CPlantLvlUpWnd* wnd = Open(2, 246, 102);
  Feed(LevelUpMsg(101, 3, 42, -2));
  wnd->Msg(AUTO_GARDEN, 37, 0);
  EXPECT_EQ(wnd->SuccessEffect().GetState(), static_cast<DWORD>(CTexAnimation::IDLE));
  EXPECT_EQ(wnd->FailureEffect().GetState(), static_cast<DWORD>(CTexAnimation::IDLE));
  EXPECT_EQ(wnd->TargetFragments(), 17);
  // With no effect running the click is accepted, and level 12 is too low for a question, so the
  // request goes out at once. The target of 17 above is 19 - 2.
  wnd->OnClickCell(wnd->Cells()[2]);  // 103 at level 12
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(39, 0, 103, 2)}));
  Close(wnd);
}

TEST_F(PlantLvlUpTest, TheAdvancedModeShowsTheCostAndAShortageStillSends) {
  CPlantLvlUpWnd* wnd = Open(7, 656, 540);
  CPlantLvlupItem* corn = wnd->Cells()[2];  // plant 3 at level 0: cost 20
  // Entering a cell is what sets the cost and shows the tip panel, so it has to come before the
  // draw. The cost of 20 is one more than the 19 fragments, the smallest possible shortage.
  wnd->OnMouseEnterChild(corn);
  EXPECT_EQ(wnd->Cost(), 20);
  EXPECT_TRUE(wnd->TipPanel()->IsShow());
  test::DrawLog().clear();
  wnd->Draw();
  const std::string log = test::JoinDrawLog();
  EXPECT_NE(log.find("text(基因碎片不足)"), std::string::npos) << log;
  EXPECT_NE(log.find("text(升级消耗：20)"), std::string::npos);
  EXPECT_NE(log.find("升级消耗：20)@"), std::string::npos);
  EXPECT_NE(log.find("text(当前碎片：19)"), std::string::npos);
  wnd->OnClickCell(corn);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(39, 0, 3, 7)}));
  // An empty cell hides the tip panel and costs nothing.
  wnd->OnMouseEnterChild(wnd->Cells()[0]);
  EXPECT_EQ(wnd->Cost(), 0);
  EXPECT_FALSE(wnd->TipPanel()->IsShow());
  // The close button asks to be removed.
  CSelfHelper::FrameMsgs().clear();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->CloseButton()));
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nType, 40);
  // The window passes its own address along, so the receiver of 40 can tell which window wants to
  // go. Nothing runs the message here; it is dropped and the test closes the window itself.
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nData, reinterpret_cast<intptr_t>(wnd));
  CSelfHelper::FrameMsgs().clear();
  Close(wnd);
  EXPECT_EQ(CPlantLvlUpWnd::kCost[41], 250);
  EXPECT_EQ(CPlantLvlUpWnd::kCost[49], 6754);
}

}  // namespace garden_research_test
