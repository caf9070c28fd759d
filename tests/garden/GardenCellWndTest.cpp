// The hive under the garden window: the honeycomb's places and buttons, the
// two-second poll of the own garden, the fairy's texts by cell state, the
// open and activate rules and requests, the wait list across board gaps,
// visitors' hints, and changed cells re-clicked before their effect.
#include <string>
#include <vector>

#include "garden/GardenCellMgr.h"
#include "garden/GardenCellWnd.h"
#include "garden/GardenFuncState.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWnd.h"
#include "garden/GardenWndFixture.h"
#include "gui/CtrlButton.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/GardenWriter.h"
#include "world/SelfHelper.h"

namespace garden_cell_wnd_test {

using namespace packwriter;

// Tests the hive inside the garden window by feeding it the server's messages and clicking cells,
// then reading the fairy's text, the two buttons and the requests sent. HiveRecord builds the raw
// cell records and HiveDocument the board they belong to; Open turns both into a live window, with
// the owner's name deciding between the own garden and a visit. Message 534 brings the full list
// and 533 single changes. Record ids and grid numbers differ: ids 1, 2 and 3 lie at grid 0, 2 and
// 5, id 10 at grid 1, and id 98 at grid 49.
struct HoneyNeed {
  uint16_t plant = 0, count = 0;
};

// A 44-byte honey record.
std::string HiveRecord(uint16_t id, uint16_t state, int32_t secondsLeft = 0, std::vector<HoneyNeed> needs = {},
                       uint16_t honey = 0, uint16_t level = 0, std::vector<uint16_t> values = {}) {
  // The sizes add up to the record's 44 bytes: 8 here, 20 for ten values, 12 for three needs and 4
  // for honey and level.
  std::string out = GardenLe16(id) + GardenLe16(state) + GardenLe32(static_cast<uint32_t>(secondsLeft));
  values.resize(10, 0);
  for (uint16_t v : values) out += GardenLe16(v);
  // Missing needs become plant 0 with count 0, which counts as met, so a record given no needs can
  // be activated on level alone.
  needs.resize(3);
  for (const HoneyNeed& need : needs) out += GardenLe16(need.plant) + GardenLe16(need.count);
  return out + GardenLe16(honey) + GardenLe16(level);
}

// Row and column follow from 11 cells to a row: grid 49 is row 4, column 5.
XmlElement HiveCell(int number, int level) {
  return XmlElement("cell").Attr("row", number / 11).Attr("col", number % 11).Attr("number", number).Attr("id", -1).Attr(
      "level", level);
}

// The writer's board (grid 0 and 2 of level 1, grid 1 of level 2) with grid 5
// (level 1) past a gap and the final cell at grid 49.
XmlElement HiveDocument() {
  XmlElement doc = GardenDataDocument(DemoGardenPlants());
  doc.Add(HiveCell(5, 1));
  doc.Add(HiveCell(49, 3));
  doc.Add(XmlElement("celllevel").Attr("level", 3).Attr("honey", 0).Attr("min_id", 98).Attr("max_id", 98));
  doc.Add(XmlElement("visitcellhint").Attr("id", 0).Attr("str", "蜂巢主人很勤劳"));
  return doc;
}

class GardenCellWndTest : public garden_test::GardenWndFixture {
 protected:
  void SetUp() override {
    GardenWndFixture::SetUp();
    // This state outlives a window and a test, so it is reset both before and after each one.
    garden_test::ResetGardenFuncState();
    // The manager is global, so the board of an earlier test has to go before this one is loaded.
    g_XmlGardenMgr.Clear();
    ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, HiveDocument()));
    // High enough for the level needs that these tests do not look at; a test about the level sets
    // its own.
    m_Player.SetLevel(30);
  }
  void TearDown() override {
    garden_test::ResetGardenFuncState();
    GardenWndFixture::TearDown();
  }
  // The garden of `owner` with `honey`, the fruit store, then the hive of
  // these records opened by the server's full list.
  CGardenCellWnd* Open(const std::vector<std::string>& records, const std::string& owner = "hero", uint32_t honey = 50,
                       const std::vector<std::string>& fruits = {}) {
    // The order matters: the garden window has to exist before the hive can open in its slot, and
    // the fruit store has to be in place before the hive works out its needs. Requests sent on the
    // way are dropped, so a test sees only its own. The result is null if either window is
    // missing.
    GardenInfo info;
    info.level = 3;
    info.honey = honey;
    Feed(GardenDataMsg(0, owner, info, {}, {}, {{101, 1}}));
    // The garden window is looked up only after the queued frame messages have run.
    CSelfHelper::ExecuteFrameMsg();
    garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
    if (!garden) return nullptr;
    Feed(GardenCountedMsg(506, 10, fruits));
    Feed(GardenCellMsg(534, records));
    TakeSent();
    return dynamic_cast<CGardenCellWnd*>(garden->SlotWnd(CGardenWnd::SLOT_CELL));
  }
  // Sends the click straight to the hive without using the mouse. Grids without a cell have no
  // button, so n must be one of the board's.
  void Click(CGardenCellWnd* hive, int n) { hive->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(hive->CellButton(n))); }
  // False for a hidden button as well as a disabled one, so tests that mean "there but disabled"
  // also check Shown.
  static bool Lit(const CCtrlButtonS* button) { return button && button->m_bVisible && button->m_bEnabled; }
  static bool Shown(const CCtrlButtonS* button) { return button && button->m_bVisible; }

  CGardenWnd* garden = nullptr;
};

TEST_F(GardenCellWndTest, CellsSitInAHoneycombAndOnlyBoardCellsHaveButtons) {
  CGardenCellWnd* hive = Open({HiveRecord(1, 0)});
  ASSERT_NE(hive, nullptr);
  const struct {
    int n, x, y;
  } rows[] = {{0, 61, 87}, {1, 105, 112}, {11, 61, 137}, {98, 501, 487}, {49, 281, 312}};
  // Columns are 44 apart and rows 50, and odd columns sit 25 lower. Grid 49 (row 4, column 5)
  // gives x 61 + 220 = 281 and y 87 + 200 + 25 = 312.
  for (const auto& row : rows) {
    EXPECT_EQ(hive->CellCentre(row.n).x, row.x) << row.n;
    EXPECT_EQ(hive->CellCentre(row.n).y, row.y) << row.n;
  }
  for (int n : {0, 1, 2, 5, 49}) EXPECT_NE(hive->CellButton(n), nullptr) << n;
  // Grid 98 has a centre above but no button: centres come from the number alone, buttons from the
  // board's cells.
  for (int n : {3, 4, 11, 98}) EXPECT_EQ(hive->CellButton(n), nullptr) << n;
  // Open and activate share one place and start hidden.
  EXPECT_EQ(hive->OpenButton()->m_nX, hive->ActiveButton()->m_nX);
  EXPECT_EQ(hive->OpenButton()->m_nY, hive->ActiveButton()->m_nY);
}

TEST_F(GardenCellWndTest, OpeningAsksForTheFruitStoreAndOnlyTheOwnGardenIsPolledEveryTwoSeconds) {
  GardenInfo info;
  Feed(GardenDataMsg(0, "hero", info, {}, {}, {}));
  CSelfHelper::ExecuteFrameMsg();
  garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);
  TakeSent();
  // Done by hand instead of through Open, which would drop the request that opening the hive
  // sends.
  Feed(GardenCellMsg(534, {HiveRecord(1, 0)}));
  auto* hive = dynamic_cast<CGardenCellWnd*>(garden->SlotWnd(CGardenWnd::SLOT_CELL));
  ASSERT_NE(hive, nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(17)}));
  // Exactly 2000 ms is not enough; the poll goes out at 2001. The next draw at the same time sends
  // nothing, because the poll has restarted the wait.
  clock.Advance(2000);
  hive->OnDraw();
  EXPECT_TRUE(TakeSent().empty());
  clock.Advance(1);
  hive->OnDraw();
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(45)}));
  hive->OnDraw();
  EXPECT_TRUE(TakeSent().empty());

  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  CGardenCellWnd* visited = Open({HiveRecord(1, 0)}, "rose");
  ASSERT_NE(visited, nullptr);
  // Five times the wait, so a poll in a visited garden would surely show.
  clock.Advance(10000);
  visited->OnDraw();
  EXPECT_TRUE(TakeSent().empty());
}

// The first eight sealed-cell clicks of the program explain honey; later
// ones are short. The count is shared by every hive window.
TEST_F(GardenCellWndTest, SealedCellHintIsLongForEightClicksThenShort) {
  CGardenCellWnd* hive = Open({HiveRecord(1, 0, 0, {}, 20, 10)});
  ASSERT_NE(hive, nullptr);
  const std::string longText =
      "要打开这个蜂格需要20点蜂蜜，\n需要人物等级：10\n每获得100点财富将会自动获\n得1点蜂蜜\n当前蜂蜜：50";
  const std::string shortText = "要打开这个蜂格需要20点蜂蜜，\n需要人物等级：10\n当前蜂蜜：50";
  for (int click = 0; click < 10; ++click) {
    // Closing the hive halfway shows that the count belongs to the class: a count kept in the
    // window would start over and give the long text up to click 11.
    if (click == 4) {
      m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
      hive = Open({HiveRecord(1, 0, 0, {}, 20, 10)});
      ASSERT_NE(hive, nullptr);
    }
    Click(hive, 0);
    EXPECT_EQ(hive->Fairy().m_strText, click < 8 ? longText : shortText) << click;
  }
  // Counting goes on after the eighth click, so ten clicks give 10. This needs a count of 0 at the
  // start.
  EXPECT_EQ(CGardenCellWnd::s_wSealedHints, 10);
}

TEST_F(GardenCellWndTest, OpenIsEnabledAtTheHoneyAndLevelNeededAndSendsTheCell) {
  const struct {
    uint32_t honey;
    int level;
    bool enabled;
  } rows[] = {{20, 10, true}, {19, 10, false}, {20, 9, false}, {500, 90, true}};
  // The cell needs 20 honey and level 10. Meeting both exactly is enough, and one less of either
  // disables the button but leaves it in view.
  for (const auto& row : rows) {
    m_Player.SetLevel(row.level);
    CGardenCellWnd* hive = Open({HiveRecord(1, 0, 0, {}, 20, 10)}, "hero", row.honey);
    ASSERT_NE(hive, nullptr);
    Click(hive, 0);
    EXPECT_TRUE(Shown(hive->OpenButton())) << row.honey;
    EXPECT_EQ(Lit(hive->OpenButton()), row.enabled) << row.honey << "/" << row.level;
    EXPECT_FALSE(Shown(hive->ActiveButton()));
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  }
  // The last row left the level at 90; this goes back to the lowest level that still allows
  // opening.
  m_Player.SetLevel(10);
  CGardenCellWnd* hive = Open({HiveRecord(1, 0, 0, {}, 20, 10)});
  ASSERT_NE(hive, nullptr);
  Click(hive, 0);
  TakeSent();
  hive->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(hive->OpenButton()));
  // Operation 2 opens and 3 activates. The last argument is the record id 1, not grid 0.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(44, 0, 2, 1)}));
  EXPECT_TRUE(Shown(hive->OpenButton()));
  // The button is disabled as soon as the request is out, so a second click cannot repeat it while
  // the cell is still sealed.
  EXPECT_FALSE(Lit(hive->OpenButton()));
}

// Needs are met by the first store record of the plant (or by plant 0 or
// count 0); the balloon names every shortfall.
TEST_F(GardenCellWndTest, OpenedCellTellsItsNeedsAndShortfallsAndActivatesWhenMet) {
  const std::string banana = g_XmlGardenMgr.GetPlantName(101), second = g_XmlGardenMgr.GetPlantName(102);
  // Two store records of plant 101, and only the first counts: of 5 needed 3 are there, so 2 are
  // missing, although the records hold 12 together. Plant 102 has no record and lacks all 5. The
  // need for plant 0 is left out of the text.
  const std::vector<std::string> fruits = {GardenItemBytes(101, 3, 0), GardenItemBytes(101, 9, 0)};
  CGardenCellWnd* hive = Open({HiveRecord(1, 1, 0, {{101, 5}, {102, 5}, {0, 4}}, 0, 12)}, "hero", 50, fruits);
  ASSERT_NE(hive, nullptr);
  Click(hive, 0);
  EXPECT_EQ(hive->Fairy().m_strText, "要解除这个蜂格的封印，我需要这些植物制作精华：\n5个" + banana + "/（缺2个）\n5个" +
                                         second + "/（缺5个）\n需要人物等级：12");
  EXPECT_EQ(hive->Fairy().m_dwInfoDuration, 7000u);
  EXPECT_TRUE(Shown(hive->ActiveButton()));
  EXPECT_FALSE(Lit(hive->ActiveButton()));
  EXPECT_FALSE(Shown(hive->OpenButton()));
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);

  // Exactly enough of each: met, and the activation goes out.
  hive = Open({HiveRecord(1, 1, 0, {{101, 3}, {102, 0}, {0, 4}}, 0, 12)}, "hero", 50, fruits);
  ASSERT_NE(hive, nullptr);
  Click(hive, 0);
  EXPECT_EQ(hive->Fairy().m_strText, "要解除这个蜂格的封印，我需要这些植物制作精华：\n3个" + banana + "\n需要人物等级：12");
  EXPECT_TRUE(Lit(hive->ActiveButton()));
  TakeSent();
  hive->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(hive->ActiveButton()));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(44, 0, 3, 1)}));
  EXPECT_FALSE(Lit(hive->ActiveButton()));
}

TEST_F(GardenCellWndTest, FinalCellWaitsForEveryOtherCell) {
  // Record 2 is opened but not yet active, which alone holds back the final cell at grid 49. Grids
  // 1 and 5 have cells but no records here, and they do not hold it back.
  CGardenCellWnd* hive = Open({HiveRecord(1, 2), HiveRecord(2, 1), HiveRecord(98, 1)});
  ASSERT_NE(hive, nullptr);
  Click(hive, 49);
  EXPECT_EQ(hive->Fairy().m_strText, "要获得这个最终封印蜂格的宝物，需要激活其他所有蜂格才行哦！");
  EXPECT_EQ(hive->Fairy().m_dwInfoDuration, 7000u);
  EXPECT_TRUE(Shown(hive->ActiveButton()));
  EXPECT_FALSE(Lit(hive->ActiveButton()));
  Feed(GardenCellMsg(533, {HiveRecord(2, 2)}));
  // The change was to record 2, not to the selected cell, so the final cell is clicked again to
  // bring its text and button up to date.
  Click(hive, 49);
  EXPECT_EQ(hive->Fairy().m_strText,
            "恭喜你，你已经打开其他所有的蜂格，现在需要这些植物制作最后的精华：\n需要人物等级：0");
  EXPECT_TRUE(Lit(hive->ActiveButton()));
}

TEST_F(GardenCellWndTest, ActivatingAndActivatedCellsTellTheirState) {
  const struct {
    int32_t seconds;
    const char* text;
  } rows[] = {{59, "距离蜂格激活还需要1分钟。\n每来访一位玩家，将会减少\n30分钟。"},
              {150, "距离蜂格激活还需要2分钟。\n每来访一位玩家，将会减少\n30分钟。"},
              {0, "距离蜂格激活还需要1分钟。\n每来访一位玩家，将会减少\n30分钟。"}};
  // Whole minutes, rounded down but never below 1: 150 seconds give 2, while 59 and 0 both give 1.
  for (const auto& row : rows) {
    CGardenCellWnd* hive = Open({HiveRecord(1, 3, row.seconds), HiveRecord(2, 2)});
    ASSERT_NE(hive, nullptr);
    Click(hive, 0);
    EXPECT_EQ(hive->Fairy().m_strText, row.text) << row.seconds;
    EXPECT_EQ(hive->Fairy().m_dwInfoDuration, 3000u);
    EXPECT_FALSE(Shown(hive->OpenButton()));
    EXPECT_FALSE(Shown(hive->ActiveButton()));
    Click(hive, 2);
    EXPECT_EQ(hive->Fairy().m_strText, "这个蜂格已经激活生效了！");
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  }
}

// Grid 3 and 4 have no cells: the cell at grid 5 still waits for activation.
TEST_F(GardenCellWndTest, WaitListGoesPastBoardGaps) {
  const std::vector<std::string> fruits = {GardenItemBytes(101, 5, 0)};
  // Only opened cells whose needs are met wait. Grid 0 needs 5 of the 5 in store and grid 5 needs
  // 1, while grid 2 needs 6 and is left out; record 10 is already active. Each cell is held
  // against the whole store, so one cell's need does not reduce what is left for the next.
  CGardenCellWnd* hive = Open({HiveRecord(1, 1, 0, {{101, 5}}), HiveRecord(2, 1, 0, {{101, 6}}),
                               HiveRecord(3, 1, 0, {{101, 1}}), HiveRecord(10, 2)},
                              "hero", 0, fruits);
  ASSERT_NE(hive, nullptr);
  EXPECT_EQ(hive->WaitList(), (std::vector<WORD>{0, 5}));
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  // Visitors see no wait marks.
  hive = Open({HiveRecord(1, 1, 0, {{101, 5}})}, "rose", 0, fruits);
  ASSERT_NE(hive, nullptr);
  EXPECT_TRUE(hive->WaitList().empty());
}

TEST_F(GardenCellWndTest, VisitorsGetHintsAndDisabledButtonsAndSendNothing) {
  for (uint16_t state : {0, 1, 2, 3}) {
    // With honey 500, level 30 and no needs, the owner could open or activate this cell, so only
    // the visit can disable the buttons.
    CGardenCellWnd* hive = Open({HiveRecord(1, state, 0, {}, 0, 0)}, "rose", 500);
    ASSERT_NE(hive, nullptr);
    // The hint is picked at random; a fixed seed makes the pick the same on each run.
    platform::SeedRandom(1);
    Click(hive, 0);
    EXPECT_EQ(hive->Fairy().m_strText, "蜂巢主人很勤劳") << state;
    EXPECT_FALSE(Lit(hive->OpenButton()));
    EXPECT_FALSE(Lit(hive->ActiveButton()));
    EXPECT_EQ(Shown(hive->OpenButton()), state == 0);
    EXPECT_EQ(Shown(hive->ActiveButton()), state == 1);
    EXPECT_TRUE(TakeSent().empty());
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  }
  // Sealed cells clicked on a visit do not use up the eight long explanations.
  EXPECT_EQ(CGardenCellWnd::s_wSealedHints, 0);
}

// A new window selects grid 49 and clears the balloon; a changed selected
// cell is clicked again (buttons and text follow) before its effect starts;
// finished effect records are reused.
TEST_F(GardenCellWndTest, ChangedCellsAreReclickedBeforeTheirEffect) {
  CGardenCellWnd* hive = Open({HiveRecord(1, 0), HiveRecord(2, 0), HiveRecord(98, 0)}, "hero", 0);
  ASSERT_NE(hive, nullptr);
  EXPECT_EQ(CGardenCellMgr::GetSelect(), 49);
  EXPECT_EQ(hive->Fairy().m_strText, "");
  ASSERT_EQ(hive->Effects().size(), 1u);  // the final cell's looping mark
  EXPECT_EQ(hive->Effects()[0].nGrid, 49);
  Click(hive, 0);
  EXPECT_TRUE(Shown(hive->OpenButton()));
  // No click follows this change. The new text and the swapped buttons come from the hive clicking
  // the selected cell itself.
  Feed(GardenCellMsg(533, {HiveRecord(1, 1)}));
  EXPECT_FALSE(Shown(hive->OpenButton()));
  EXPECT_TRUE(Lit(hive->ActiveButton()));
  EXPECT_EQ(hive->Fairy().m_strText, "要解除这个蜂格的封印，我需要这些植物制作精华：\n需要人物等级：0");
  ASSERT_EQ(hive->Effects().size(), 2u);
  EXPECT_EQ(hive->Effects()[1].nGrid, 0);
  EXPECT_TRUE(hive->Effects()[1].bActive);
  // An unselected cell only plays its effect; a sealed change plays none.
  Feed(GardenCellMsg(533, {HiveRecord(2, 2)}));
  // The change to grid 2 must not move the selection away from grid 0, or the player's open cell
  // would lose its text and buttons.
  EXPECT_EQ(CGardenCellMgr::GetSelect(), 0);
  ASSERT_EQ(hive->Effects().size(), 3u);
  EXPECT_EQ(hive->Effects()[2].nGrid, 2);
  Feed(GardenCellMsg(533, {HiveRecord(2, 0)}));
  EXPECT_EQ(hive->Effects().size(), 3u);
}

TEST(GardenCellNeeds, ShortfallIsTheCountLessTheFirstStoreRecord) {
  CGardenMgr::Construct();
  SHoneyRecord record;
  // No fruit is fed in, so the first need is met only because its plant is 0 and the second only
  // because its count is 0. The third lacks all 3 of plant 6, and one unmet need is enough to
  // block activation.
  const std::string bytes = HiveRecord(7, 1, 0, {{0, 9}, {5, 0}, {6, 3}});
  record.Assign(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()));
  EXPECT_TRUE(CGardenCellWnd::IsNeedMet(record, 0));
  EXPECT_TRUE(CGardenCellWnd::IsNeedMet(record, 1));
  EXPECT_FALSE(CGardenCellWnd::IsNeedMet(record, 2));
  EXPECT_FALSE(CGardenCellWnd::CanActivate(record));
}

}  // namespace garden_cell_wnd_test
