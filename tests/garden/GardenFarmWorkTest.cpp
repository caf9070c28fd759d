// The farm-work windows of the garden under the main root: the sub-operation
// row above "务农" and "采摘" with its picking status tip, the yield estimate
// of a seed (forecast timeline, day words, stars, sowing) and the plot tips.
#include <string>
#include <vector>

#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPanels.h"
#include "garden/GardenProductEstimate.h"
#include "garden/GardenTipsWnd.h"
#include "garden/GardenWnd.h"
#include "garden/GardenWndFixture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowS.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/GardenWriter.h"
#include "world/SelfHelper.h"

namespace garden_farm_work_test {

using namespace packwriter;

// Fixture for the farm-work windows on top of the garden window fixture. Show feeds a garden data
// message and runs the queued frame messages, after which the open garden can be fetched from the
// main root. The tests then drive its windows by calling their mouse handlers and Msg directly,
// and check fields, built text lines or the draw log. The estimate and plot tip fixtures below
// derive from it, so its pictures and seed kinds are shared by them all.
class GardenFarmWorkTest : public garden_test::GardenWndFixture {
 protected:
  void SetUp() override {
    GardenWndFixture::SetUp();
    // The sizes must be known before a window opens. The 620 width returns in the estimate test,
    // where the growth bar has room for (620 - 60) / 20 = 28 cells.
    for (int state = 0; state < 2; ++state) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(302, state))] = {620, 360};
    }
    for (int style : {809, 811}) {
      for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, face))] = {50, 40};
    }
  }
  // The own garden (level 3) or a visited one, with the picking values given.
  CGardenWnd* Show(const std::string& owner, GardenInfo info = GardenInfo{}) {
    // Level 1 is taken to mean that the caller set no level, so a garden of level 1 cannot be
    // shown through this helper. The info is passed by value, so the caller's copy keeps its own
    // level.
    if (info.level == 1) info.level = 3;
    // The pairs are plant id and kind level. Id 102 has level 0 and so does not appear in the rank
    // strip, while 103 with 12, 201 with 2 and 101 with 1 give the order which that test expects.
    Feed(GardenDataMsg(0, owner, info, {}, {}, {{101, 1}, {102, 0}, {103, 12}, {201, 2}}));
    // The garden is looked up only after the queued frame messages have run. The cast gives null
    // if no garden window is found, so tests that use the pointer straight away depend on this
    // step.
    CSelfHelper::ExecuteFrameMsg();
    return dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  }
  // Drops the int that comes with each line, so that whole texts can be compared in one go. The
  // tests that care about that number read it from the pairs themselves.
  static std::vector<std::string> Texts(const std::vector<std::pair<int, std::string>>& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line.second);
    return texts;
  }
};

// The same anchor can give different rows. Button 809 shows three buttons in either garden, while
// 811 shows one in the own garden and two in a visited one, because 860 is offered only there.
TEST_F(GardenFarmWorkTest, TheRowTakesItsSetsSizeAndPlaceAboveTheAnchor) {
  struct SCase {
    const char* owner;
    int kind, buttons;
  };
  const SCase cases[] = {{"hero", 1, 3}, {"hero", 2, 1}, {"rose", 2, 2}, {"rose", 1, 3}};
  for (const SCase& c : cases) {
    CGardenWnd* garden = Show(c.owner);
    ASSERT_NE(garden, nullptr) << c.owner;
    CGardenSubOperWnd* row = garden->SubOper();
    CCtrlButtonS* anchor = garden->Button(c.kind == 1 ? 809 : 811);
    garden->OnMouseEnterChild(anchor);
    ASSERT_TRUE(row->IsShow());
    EXPECT_EQ(row->Kind(), c.kind);
    // Buttons stand 50 apart and the last one has no gap of 10 after it: three give 140, two give
    // 90 and one gives 40.
    const int width = 50 * c.buttons - 10;
    EXPECT_EQ(row->m_nWidth, width) << c.owner << c.kind;
    EXPECT_EQ(row->m_nHeight, 40);
    // The row is centred on the anchor with whole-number halves. For an anchor 50 wide and a row
    // of three this is 25 - 70, so the row starts 45 to the left of the anchor. Vertically, a
    // height of 40 and an offset of 50 leave a gap of 10.
    EXPECT_EQ(row->m_nX, anchor->m_nX + (anchor->m_nWidth >> 1) - (width >> 1));
    EXPECT_EQ(row->m_nY, anchor->m_nY - 50);
    EXPECT_EQ(row->Button(860) != nullptr, c.kind == 2 && std::string(c.owner) != "hero");
    // Closes the garden so that the next case starts with a fresh window for its own owner.
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  }
}

// Entering the same anchor again must keep the button objects, while entering the other anchor
// replaces the set. After that change the earlier water pointer is not used again; buttons are
// looked up by id instead.
TEST_F(GardenFarmWorkTest, TheSameSetKeepsItsButtonsAndAClickSelectsTheOperation) {
  CGardenWnd* garden = Show("rose");
  CGardenSubOperWnd* row = garden->SubOper();
  garden->OnMouseEnterChild(garden->Button(809));
  CCtrlButtonS* water = row->Button(857);
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->m_nGardenGuideAimStep, 3);
  EXPECT_EQ(row->Button(858)->m_nX, 50);
  EXPECT_EQ(row->Button(859)->m_nX, 100);
  EXPECT_EQ(water->m_nCaptionOffsetY, 38);
  garden->OnMouseEnterChild(garden->Button(809));
  EXPECT_EQ(row->Button(857), water);  // not rebuilt
  garden->OnMouseEnterChild(garden->Button(811));
  EXPECT_EQ(row->Button(857), nullptr);
  ASSERT_NE(row->Button(860), nullptr);
  struct SCase {
    int kind, button, tool;
  };
  // Each entry names the row kind to open, the button to click and the tool that must be active
  // afterwards. The stealing entry comes last on purpose for the check that follows the loop.
  const SCase cases[] = {{1, 857, CGardenWnd::TOOL_WATER}, {1, 858, CGardenWnd::TOOL_WEED},
                         {1, 859, CGardenWnd::TOOL_BUGS}, {2, 860, CGardenWnd::TOOL_STEAL}};
  for (const SCase& c : cases) {
    // Going back to the view tool first means a tool left over from the case before cannot make
    // this one pass.
    garden->SelectOper(CGardenWnd::TOOL_VIEW);
    // The row has to be opened again in every round, because a click hides it and sets its kind
    // back to 0.
    garden->OnMouseEnterChild(garden->Button(c.kind == 1 ? 809 : 811));
    // A click is reported to the parent as CN_CLICK with the control's pointer in the last
    // parameter, so the button must exist when its address is taken.
    row->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(row->Button(c.button)));
    EXPECT_EQ(garden->ToolMode(), c.tool) << c.button;
    EXPECT_FALSE(row->IsShow());
    EXPECT_EQ(row->Kind(), 0);
  }
  // The status button selects nothing; it hides the row.
  garden->OnMouseEnterChild(garden->Button(811));
  row->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(row->Button(861)));
  // The loop ended on the stealing tool, so finding it still active shows that the status button
  // left the selection alone.
  EXPECT_EQ(garden->ToolMode(), CGardenWnd::TOOL_STEAL);
  EXPECT_FALSE(row->IsShow());
  // Leaving a button hides the row; 0 clears it.
  garden->OnMouseEnterChild(garden->Button(809));
  row->OnMouseLeaveChild(row->Button(857), nullptr);
  EXPECT_FALSE(row->IsShow());
  row->ShowSubFunc(0, nullptr);
  EXPECT_EQ(row->Button(857), nullptr);
}

// The recovery texts follow from points per day: 24 hours / 2.4 hours is 10 points, shown as 100%.
// The next level's 1.2 hours means 20 points and 200%. The stored pick level counts from 0 while
// the tip counts from 1, so the default info reads as level 1.
TEST_F(GardenFarmWorkTest, ThePickingStatusTipByLevelAndDoubleRecovery) {
  GardenInfo info;
  info.stamina = 7;
  info.pickExp = 42;
  Show("hero", info);
  // A level with a successor gives twelve lines: six for the present state, a separator, and five
  // for what the next level brings.
  const std::vector<std::string> full = Texts(CGardenSubOperWnd::StealStatusLines());
  EXPECT_EQ(full, (std::vector<std::string>{"采摘状态", "采摘术：1级", "采摘经验值：42/100", "体力值：7/10",
                                            "体力恢复速度：100%(2.4小时恢复1点)", "采摘1级以下土地作物成功率极高",
                                            "-------------------", "下一级", "采摘术：2级", "体力最大值：15",
                                            "体力恢复速度提升至：200%(1.2小时恢复1点)",
                                            "采摘2级以下土地作物成功率极高"}));
  EXPECT_EQ(CGardenSubOperWnd::StealStatusLines().front().first, 6);
  EXPECT_EQ(CGardenSubOperWnd::StealStatusLines().back().first, 4);
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  // The top level: six lines, no maximum; doubled recovery twice the speed.
  info.pickLevel = 1;
  // A value above zero doubles the speed of the level. Level 2 has 200%, which becomes 400%, and
  // 1.2 hours become 0.6. Stamina and experience stay as set above, so only the maximum of 15 and
  // the missing experience limit come from the new level.
  info.doubleStamina = 600;
  Show("hero", info);
  EXPECT_EQ(Texts(CGardenSubOperWnd::StealStatusLines()),
            (std::vector<std::string>{"采摘状态", "采摘术：2级", "采摘经验值：42", "体力值：7/15",
                                      "体力恢复速度：400%(0.6小时恢复1点)", "采摘2级以下土地作物成功率极高"}));
  // Hovering the status button fills the hover tip.
  CGardenWnd* garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  garden->OnMouseEnterChild(garden->Button(811));
  // The hover tip box is global, so old lines are removed before the hover; otherwise the count of
  // six could include them.
  g_HoverTipBox.Reset();
  garden->SubOper()->OnMouseEnterChild(garden->SubOper()->Button(861));
  EXPECT_EQ(g_HoverTipBox.GetLineCount(), 6);
}

TEST_F(GardenFarmWorkTest, ARecoveryOfZeroReadsZeroPercentAndZeroHours) {
  g_XmlGardenMgr.Clear();
  XmlElement doc = GardenDataDocument(DemoGardenPlants());
  // Adds a third picking level that recovers nothing in a day. With a daily amount of 0 there is
  // no finite time per point, and the tip is expected to print 0.0 hours for it.
  doc.Add(XmlElement("steal").Attr("lvl", 3).Attr("exp", 300).Attr("strength", 20).Attr("strength_daily", 0));
  ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, doc));
  GardenInfo info;
  // Counted from 0, so this selects the entry with lvl 3. It is the highest in the data, which is
  // why six lines are expected and no part about a next level.
  info.pickLevel = 2;
  Show("hero", info);
  const std::vector<std::string> lines = Texts(CGardenSubOperWnd::StealStatusLines());
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "体力恢复速度：0%(0.0小时恢复1点)");
}

// The seed rank strip: a shorter list leaves the items past it as they were;
// a visited garden's items tell the click.
TEST_F(GardenFarmWorkTest, TheSeedRankStripKeepsItemsPastAShortList) {
  CGardenWnd* garden = Show("hero");
  ASSERT_NE(garden, nullptr);
  CGardenSeedRankWnd* strip = garden->Panel();
  // Gives the plant id of each visible cell and 0 for a hidden one, so a single comparison covers
  // both the order and the visibility.
  auto ids = [strip] {
    std::vector<int> shown;
    for (int i = 0; i < CGardenSeedRankWnd::kCells; ++i) shown.push_back(strip->Cell(i)->IsShow() ? strip->Cell(i)->PlantId() : 0);
    return shown;
  };
  EXPECT_EQ(ids(), (std::vector<int>{103, 201, 101}));  // the model's order: highest level first
  EXPECT_EQ(strip->Cell(0)->LevelEntry().wKindLevel, 12);
  EXPECT_EQ(strip->Cell(0)->GetTips(), nullptr);
  GardenInfo info;
  info.level = 3;
  // Fed without closing the garden or running frame messages: the strip pointer taken above stays
  // in use, and the cells must follow the new data as soon as the message is parsed.
  Feed(GardenDataMsg(0, "rose", info, {}, {}, {{103, 4}, {999, 1}}));
  // 999 is not in the data: hidden; the third as it was.
  EXPECT_EQ(ids(), (std::vector<int>{103, 0, 101}));
  EXPECT_EQ(strip->Cell(0)->LevelEntry().wKindLevel, 4);
  EXPECT_STREQ(strip->Cell(2)->GetTips(), "单击查看该玩家植物状态");
  // A click on an item acts as a click on the strip: the visited garden's status.
  strip->Cell(0)->OnClick(0);
  EXPECT_NE(garden->SlotWnd(CGardenWnd::SLOT_SEEDINFO), nullptr);
}

// The strip is as large as its frame picture (style 306) and sits at the
// garden's lower left; the visit's hint arrow points at its top centre on the
// screen, drawn above it.
TEST_F(GardenFarmWorkTest, TheSeedRankStripTakesItsFrameAndPointsItsHintAtItselfOnScreen) {
  // The strip takes its size from this picture, so it has to be registered before the garden is
  // shown.
  for (int state = 0; state < 2; ++state) {
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(CGardenSeedRankWnd::kFrame, state))] = {70, 200};
  }
  CGardenWnd* garden = Show("hero");
  ASSERT_NE(garden, nullptr);
  CGardenSeedRankWnd* strip = garden->Panel();
  EXPECT_EQ(strip->m_nWidth, 70);
  EXPECT_EQ(strip->m_nHeight, 200);
  EXPECT_EQ(strip->m_nX, 11);
  // With a picture 200 high, an offset of 220 from the garden's bottom leaves 20 free below the
  // strip.
  EXPECT_EQ(strip->m_nY, garden->m_nHeight - 220);
  const POINT hint = strip->HintPoint();
  EXPECT_EQ(hint.x, strip->m_nScreenX + 35);
  EXPECT_EQ(hint.y, strip->m_nScreenY + 10);
  // In a visited garden a random number that is a multiple of four raises the hint.
  Show("rose");
  DWORD seed = 0;
  // Searches for a seed whose first random number is a multiple of four, so the test does not
  // depend on the generator's actual sequence.
  for (;; ++seed) {
    platform::SeedRandom(seed);
    if (platform::Random() % 4 == 0) break;
  }
  // The search has used up the number it found. Seeding again makes UpdateHint draw that same
  // number.
  platform::SeedRandom(seed);
  strip->UpdateHint();
  ASSERT_TRUE(strip->HintOn());
  // The first draw only requests the textures. After they are loaded the log is cleared, so the
  // checks below see the second draw alone.
  strip->Draw();  // asks for the arrow's pictures
  LoadQueuedTextures();
  test::DrawLog().clear();
  strip->Draw();
  const std::string log = test::JoinDrawLog();
  // The comma ends the x value, so a longer number that starts with the same digits cannot match.
  // The y value is not checked here.
  EXPECT_NE(log.find("tex(3:4469)@" + std::to_string(hint.x) + ","), std::string::npos) << log;
  EXPECT_EQ(log.find("tex(3:4470)"), std::string::npos) << log;
}

// Adds the way to the yield estimate: the own garden is shown, message 22 carries the seed, and
// the window is then found in its slot. The garden pointer is kept for tests that look at the slot
// again.
class GardenEstimateTest : public GardenFarmWorkTest {
 protected:
  CGardenProductEstimate* Open(WORD seed) {
    garden = Show("hero");
    // Empties the list of sent messages, so a test that reads it afterwards sees only what opening
    // the estimate has sent.
    TakeSent();
    garden->Msg(AUTO_GARDEN, 22, seed);
    return dynamic_cast<CGardenProductEstimate*>(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE));
  }
  CGardenWnd* garden = nullptr;
};

TEST_F(GardenEstimateTest, OpeningAsksForTheForecastThenTheSeedAndClearsOneHint) {
  g_bSeedChristmasTreeHint = g_bSeedMoneyTreeHint = true;
  std::vector<GardenPlant> plants = DemoGardenPlants();
  plants.push_back({301, 400, "圣诞树", 2, 1, 8});
  // The plant data is replaced before the window opens, since plant 301 is not in the demo set and
  // the estimate is opened for it.
  g_XmlGardenMgr.Clear();
  ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants)));
  CGardenProductEstimate* estimate = Open(301);
  ASSERT_NE(estimate, nullptr);
  // The whole list is compared, so both the order and the absence of further messages are checked:
  // first 29 for the forecast, then 30 with the seed's id.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(29), GardenMsg(30, 0, 301)}));
  EXPECT_FALSE(g_bSeedChristmasTreeHint);
  EXPECT_TRUE(g_bSeedMoneyTreeHint);
  EXPECT_EQ(estimate->m_nGardenGuideAimStep, 9);
  // Cancel closes it on the next frame.
  estimate->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(estimate->m_pCancel));
  // The click itself leaves the window in its slot; it goes only when the frame messages run. Code
  // that handles the click can therefore still use the window.
  EXPECT_NE(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE), nullptr);
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE), nullptr);
  // These hint flags are global. The other one was cleared by opening the window, so this one is
  // cleared by hand to keep it from reaching later tests.
  g_bSeedMoneyTreeHint = false;
}

TEST_F(GardenEstimateTest, PeriodsSitOnTheTimelineAndTheirDayWordsCrossMidnight) {
  clock.zoneMinutes = 480;
  // 1700006400 is midnight UTC, which is 08:00 in a zone of 480 minutes; twelve hours more make
  // 20:00. The first period therefore has two hours left before the change at 22:00.
  clock.unixTime = 1700006400 + 12 * 3600;  // 20:00 at UTC+8
  CGardenProductEstimate* estimate = Open(101);
  ASSERT_NE(estimate, nullptr);
  const int32_t start = CGardenMgr::Forecast(0).m_nStart;
  // The timeline starts at x 60 and takes 20 per hour. From 20:00 to 22:00 is 60 + 2 * 20 = 100,
  // to 06:00 is 60 + 10 * 20 = 260, and to 14:00 is 60 + 18 * 20 = 420.
  EXPECT_EQ(CGardenProductEstimate::PeriodX(start, CGardenMgr::Forecast(1).m_nStart), 100);  // 22:00
  EXPECT_EQ(CGardenProductEstimate::PeriodX(start, CGardenMgr::Forecast(2).m_nStart), 260);  // 06:00
  EXPECT_EQ(CGardenProductEstimate::PeriodX(start, CGardenMgr::Forecast(3).m_nStart), 420);  // 14:00
  DrawFrame();
  int color = 0;
  struct SCase {
    int x, y;
    const char* line;
  };
  // The points sit on the edges of the hover areas. The bar of an 8-hour plant ends at 60 + 8 * 20
  // = 220, so 220 still answers and 221 does not; likewise 251 and 252 downwards. The points at
  // 227 and 387 lie 33 to the left of the marks 260 and 420 and still name those periods.
  const SCase cases[] = {{21, 45, "当前至今日22:00天气为晴"}, {110, 130, "今日22:00至明日06:00天气为晴"},
                         {227, 93, "明日06:00至明日14:00天气为晴"}, {387, 93, "明日14:00至明日22:00天气为晴"},
                         {61, 231, "该植物生长时间段"}, {220, 251, "该植物生长时间段"}, {20, 44, ""}, {221, 231, ""}, {61, 252, ""}};
  for (const SCase& c : cases) EXPECT_EQ(estimate->HoverLine(c.x, c.y, color), c.line) << c.x << "," << c.y;
  // The line's colour number comes back through the last argument: 4 for the growth bar and 6 for
  // the weather.
  estimate->HoverLine(61, 231, color);
  EXPECT_EQ(color, 4);
  estimate->HoverLine(21, 45, color);
  EXPECT_EQ(color, 6);
  // The first argument is the day asked about and the second is today, so a day one higher gives
  // the word for tomorrow.
  EXPECT_STREQ(CGardenProductEstimate::DayWord(16, 15), "明日");
  EXPECT_STREQ(CGardenProductEstimate::DayWord(15, 15), "今日");
}

TEST_F(GardenEstimateTest, StarsForOrdinaryPlantsUnknownForGenePlantsAndABarThatFits) {
  // Sets the estimate to 3 before the window opens. It must appear as three star pictures for the
  // ordinary plant.
  Feed(GardenMsg(522, 0, 3));
  CGardenProductEstimate* estimate = Open(101);
  ASSERT_NE(estimate, nullptr);
  DrawFrame();
  LoadQueuedTextures();
  std::string log = DrawFrame();
  // Captures the log by reference, so the same helper counts in the later log once that variable
  // has been assigned again.
  auto count = [&log](const std::string& what) {
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("tex(3:7933)"), 3);
  EXPECT_EQ(count("tex(3:7963)"), 8);  // an 8-hour plant
  EXPECT_EQ(count("tex(3:7925)"), 3);
  EXPECT_NE(log.find("text([向日葵]的产量预估)"), std::string::npos);
  EXPECT_NE(log.find("text(8小时)"), std::string::npos);
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  // A gene plant shows "未知" whatever the estimate; a 30-hour bar stops at
  // the window's edge (28 cells of 20 from x 60 in 620).
  std::vector<GardenPlant> plants = DemoGardenPlants();
  // The entry at index 3 is the gene plant 201, opened below. Thirty hours would need 600 from x
  // 60 and so pass the window's width.
  plants[3].cycle = 30;
  g_XmlGardenMgr.Clear();
  ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants)));
  estimate = Open(201);
  ASSERT_NE(estimate, nullptr);
  log = DrawFrame();
  EXPECT_EQ(count("tex(3:7933)"), 0);
  EXPECT_NE(log.find("text(未知)"), std::string::npos);
  EXPECT_EQ(count("tex(3:7963)"), 28);
}

// ---- plot tips ----------------------------------------------------------------------------

class GardenTipsTest : public GardenFarmWorkTest {
 protected:
  void SetUp() override {
    GardenFarmWorkTest::SetUp();
    holder = new CControlContainer;
    m_pRoot->AddControl(holder, -1);
    holder->Create(m_pRoot, 0, 0, 800, 600, CS_NOBACK, 0, nullptr);
    plot = new CLandItem;
    holder->AddControl(plot, -1);
    plot->Create(holder, 100, 100, 120, 60, CS_NOBACK, 0, nullptr);
    tips = new CGardenTipsWnd;
    holder->AddControl(tips, -1);
    // Created with no size, because the window takes its size from the lines once a plot is
    // hovered.
    tips->Create(holder, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
  }
  void TearDown() override {
    // A local copy is handed over by address, since RemoveControl takes a pointer to the pointer.
    // The holder must leave the root and be deleted before the base fixture takes its own parts
    // down.
    CControl* held = holder;
    m_pRoot->RemoveControl(&held);
    delete held;
    GardenFarmWorkTest::TearDown();
  }
  // Builds a land record: number, level and water take one byte each and the flags two, so
  // experience, needed experience and remaining seconds follow at offsets 5, 9 and 13. Levels
  // count from 0, while the tips show them from 1.
  static LandRecord Land(int number, int level, int water, int flags, DWORD exp = 0, DWORD need = 0, DWORD left = 0) {
    LandRecord land;
    const std::string bytes = GardenLandBytes(static_cast<uint8_t>(number), static_cast<uint8_t>(level),
                                              static_cast<uint8_t>(water), static_cast<uint16_t>(flags));
    land.Assign(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()));
    land.SetU32(5, exp);
    land.SetU32(9, need);
    land.SetU32(13, left);
    return land;
  }
  std::vector<std::string> Lines(const LandRecord& land) {
    plot->SetLandData(land);
    // The record must be set on the plot before the hover, because the tip window works from the
    // plot it is given.
    tips->SetHoverLand(plot);
    std::vector<std::string> texts;
    for (const auto& line : tips->BuildLines()) texts.push_back(line.strText);
    return texts;
  }
  // Compares whole lines, not parts of them. The tests rely on this to tell the upgrading line
  // with dots from the one without.
  static bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  CControlContainer* holder = nullptr;
  CLandItem* plot = nullptr;
  CGardenTipsWnd* tips = nullptr;
};

TEST_F(GardenTipsTest, LandLinesWordsExperienceAndGrowth) {
  Show("hero");
  struct SCase {
    LandRecord land;
    std::vector<std::string> expected;
    std::vector<std::string> absent;
  };
  // The limits are covered in pairs. Experience 150 of 100 is held at 100%, and a need of 0 gives
  // 0% and no upgrade. Stored level 5 shows as 6, the top, where the upgrade flag 0x20 no longer
  // matters. With 7200 seconds left, the upgrade line reads 2 hours.
  const SCase cases[] = {
      {Land(1, 0, 3, 1), {"土地状态：健康", "成长中", "水分：3/3", "土地等级：1级"}, {}},
      {Land(1, 0, 1, 1 | 0x04 | 0x08), {"土地状态：需浇水/需锄草/需抓虫"}, {}},
      {Land(1, 0, 3, 1 | 0x08), {"土地状态：需锄草"}, {}},
      {Land(1, 1, 3, 1, 150, 100), {"土地经验：150/100(100%)"}, {}},
      {Land(1, 1, 3, 1, 0, 0), {"土地经验：0/0(0%)", "成长中"}, {"可升级"}},
      {Land(1, 1, 3, 1, 100, 100), {"可升级", "（点击土地进行升级操作）"}, {}},  // level 2 below the garden's 3
      {Land(1, 2, 3, 1, 100, 100), {"成长中"}, {"可升级"}},                   // level 3 not below 3
      {Land(1, 5, 3, 1 | 0x20), {"成长达到上限", "土地等级：6级"}, {"升级中"}},
      {Land(1, 2, 3, 1 | 0x20, 0, 0, 7200), {"等级3 --> 等级4", "升级中……", "离升级完成还需：2小时"}, {"成长中"}},
  };
  for (const SCase& c : cases) {
    const std::vector<std::string> lines = Lines(c.land);
    for (const std::string& text : c.expected) EXPECT_TRUE(Has(lines, text)) << text;
    for (const std::string& text : c.absent) EXPECT_FALSE(Has(lines, text)) << text;
  }
  // The stored height follows the last line: nine lines of land tips.
  Lines(Land(1, 0, 3, 1));
  // The height is 8 above, 15 for each line and 4 below, which makes 147 for nine lines.
  EXPECT_EQ(tips->StoredHeight(), 8 + 15 * 9 + 4);
}

TEST_F(GardenTipsTest, UndevelopedPlotsAndTheVisitedUpgrade) {
  Show("hero");
  std::vector<std::string> lines = Lines(Land(2, 0, 0, 0));  // land 2 opens at garden level 3
  EXPECT_EQ(lines, (std::vector<std::string>{"可开启", "（点击土地进行开启操作）"}));
  // Two lines by the same formula: 8 + 15 * 2 + 4 = 42.
  EXPECT_EQ(tips->StoredHeight(), 42);
  lines = Lines(Land(5, 0, 0, 0x10));  // beyond the garden's level, a love plot
  EXPECT_EQ(lines, (std::vector<std::string>{"未开发爱心地，花园到达相应等级", "可以用财富来购买"}));
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  Show("rose");
  lines = Lines(Land(2, 0, 0, 0));
  // The same plot at the same garden level could be opened by its owner; a visitor gets the plain
  // undeveloped text instead.
  EXPECT_EQ(lines.front(), "未开发土地,花园到达相应等级");
  // A visited garden's upgrading plot without a plant: the land lines.
  lines = Lines(Land(1, 2, 3, 1 | 0x20));
  EXPECT_TRUE(Has(lines, "尚未种植植物，可以在苗圃里"));
  EXPECT_TRUE(Has(lines, "升级中"));
  EXPECT_FALSE(Has(lines, "升级中……"));
}

TEST_F(GardenTipsTest, PlantsByStageAndTheLovePlotLine) {
  GardenInfo info;
  info.level = 3;
  std::vector<GardenPlant> plants = DemoGardenPlants();
  plants.push_back({105, 240, "空心菜", 0, 1, 0});  // a growth cycle of 0
  g_XmlGardenMgr.Clear();
  ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants)));
  // The crop has grown ten minutes past its 8-hour cycle, so it is ripe and its protection has
  // begun to run down.
  std::string ripe = GardenCropBytes(101, 1, 8 * 3600 + 600, "hero");
  ripe[7] = 9;  // yield
  ripe[9] = 4;  // left
  // No garden window is opened in this test. The tips find the plants through the parsed garden
  // data, matching each crop to a plot by land number.
  Feed(GardenDataMsg(1, "hero", info, {}, {ripe, GardenCropBytes(102, 3, 3600, "hero"), GardenCropBytes(105, 4, 30, "hero"),
                                            GardenCropBytes(101, 12, 60, "ann"), GardenCropBytes(101, 9, 60, "bo")},
                     {{101, 1}, {102, 1}, {105, 1}}));
  std::vector<std::string> lines = Lines(Land(1, 0, 3, 1));
  EXPECT_EQ(lines[0], "向日葵");
  EXPECT_EQ(lines[1], "产量：9");
  EXPECT_EQ(lines[2], "剩余：4");
  EXPECT_EQ(lines[3], "1小时10分后保护时间结束");  // 80 minutes of guard, 10 gone
  EXPECT_EQ(tips->BuildLines()[3].dwColor, 0xFF00FFFFu);
  // The crop is unchanged and only the plot's flag differs: 2 in place of 1 turns the protection
  // line into the withered one.
  lines = Lines(Land(1, 0, 3, 2));
  EXPECT_EQ(lines[3], "已枯萎");
  lines = Lines(Land(3, 0, 3, 1));  // a 5-hour plant one hour in
  EXPECT_EQ(lines[1], "生长阶段：20%");
  EXPECT_EQ(lines[3], "距离收获：4小时");
  lines = Lines(Land(4, 0, 3, 1));  // a cycle of 0: 0% and no time lines
  EXPECT_EQ(lines[1], "生长阶段：0%");
  EXPECT_EQ(lines[2], "------------------------------");
  EXPECT_TRUE(Has(Lines(Land(12, 0, 3, 1 | 0x10)), "爱心地（ann）"));
  lines = Lines(Land(9, 0, 3, 1 | 0x10));  // love flag below land 11: no love line
  for (const std::string& line : lines) EXPECT_EQ(line.find("爱心地（"), std::string::npos) << line;
}

TEST_F(GardenTipsTest, ThePanelSitsBesideThePlotWithinTheScreen) {
  Show("hero");
  Lines(Land(1, 0, 3, 1));
  EXPECT_TRUE(tips->IsShow());
  // The plot starts at 100 and is 120 wide, so the panel begins at its right edge, level with its
  // top.
  EXPECT_EQ(tips->m_nX, 220);
  EXPECT_EQ(tips->m_nY, 100);
  const int screenW = g_pGraphic->GetWidth(), screenH = g_pGraphic->GetHeight();
  // Here only 30 remain to the right of the plot, too little for a panel 200 wide, so it moves to
  // the left side. The 80 left below the plot's top are less than its 147 height, so its bottom is
  // set to the screen's.
  plot->Move(screenW - 150, screenH - 80);
  Lines(Land(1, 0, 3, 1));
  EXPECT_EQ(tips->m_nX, screenW - 150 - 200);
  EXPECT_EQ(tips->m_nY + tips->StoredHeight(), screenH);
  tips->SetHoverLand(nullptr);
  EXPECT_FALSE(tips->IsShow());
  EXPECT_EQ(tips->m_nWidth, 0);
  // The frame in the tips colour of the game data, then the lines.
  Lines(Land(1, 0, 3, 1));
  test::DrawLog().clear();
  tips->Draw();
  const std::string log = test::JoinDrawLog();
  // Position 0 means that the frame is the first thing drawn, so the lines come out on top of it.
  EXPECT_EQ(log.find("frame("), 0u) << log;
  EXPECT_NE(log.find("#FFC8B478#80150800"), std::string::npos) << log;
}

}  // namespace garden_farm_work_test
