// The fortune pig: its record from 1714, the window opened on arrival, the
// automatic feeding and repair, the amulet check, the text bubble, the pig's
// windows and the HUD panel with its hints, care timers and click.
#include <gtest/gtest.h>

#include "data/Good.h"
#include "engine/core/Audio.h"
#include "engine/gfx/TexManage.h"
#include "engine/core/ConfigData.h"
#include "controls/BubbleText.h"
#include "events/EventsFixture.h"
#include "model/events/PigData.h"
#include "events/PigMonitorWnd.h"
#include "events/PigWnds.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "platform/audio/RecordingAudio.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

using gamescript::PigRecord;

// These are item serials, all different, so the number in a sent request tells which item was
// used.
constexpr DWORD kPigAmulet = 7001, kPigCake = 7002, kPigBiscuit = 7003, kPigLiquid = 7004;
constexpr int kUsableClass = 31;

// Records enter through the hub as real 1714 messages, and results are read from the sent
// requests, the alerts and the window list. Nothing answers by itself: a test that needs the
// server's reply calls Receive again.
class PigTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    g_PigData = PigData();
    // The marks are static and shared by all panels. At 0 they count as long past, so the first
    // frame with data runs both care passes at once; a mark left by another test would delay them.
    CPigMonitorWnd::FeedMark() = CPigMonitorWnd::RepairMark() = 0;
    m_Player.SetId(55);
    // The HUD shows the pig panel past the newcomer's levels.
    m_Player.m_wNewbie = 1;
  }
  void TearDown() override {
    // Windows are closed first, while the player's items and the pig record they draw from are
    // still in place.
    for (UINT code : {AUTO_PIG, AUTO_PIG_FEED, AUTO_PIG_REPAIR, AUTO_PIG_LEAVE_GAME, AUTO_PIG_MONITOR}) {
      Send(code, AUTO_TYPE_CLOSE);
    }
    for (tagGood& item : m_Player.m_Items) item.Clear();
    g_PigData = PigData();
    CPigMonitorWnd::FeedMark() = CPigMonitorWnd::RepairMark() = 0;
    EventsTest::TearDown();
  }
  void Receive(const PigRecord& pig) { Receive(gamescript::PigRecordBytes(pig)); }
  // Takes raw bytes so that a test can send a body that is too long, cut short or empty.
  void Receive(const std::string& body) {
    const std::string msg = gamescript::PigDataMsg(body);
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  // The index is absolute, as in m_Items. Durability defaults to 0 of 0, so a test about repair
  // has to pass both values.
  void Put(int index, DWORD serial, uint16_t looks = 0, const char* name = "", uint16_t dura = 0, uint16_t duraMax = 0,
           uint16_t amount = 1) {
    packwriter::ItemImage image;
    image.serial = serial;
    image.stdMode = kUsableClass;
    image.looks = looks;
    image.name = name;
    image.dura = dura;
    image.duraMax = duraMax;
    image.amount = amount;
    m_Player.m_Items[index].SetWire(packwriter::ItemImageBytes(image).data(), 1);
  }
  void WearAmulet() { Put(PACKS_EQUIP + PigData::kAmuletPosition, kPigAmulet, 0, "amulet", 100, 100); }
  void PutBag(int slot, DWORD serial, uint16_t looks, const char* name = "", uint16_t amount = 1) {
    Put(PACKS_BAG + slot, serial, looks, name, 0, 0, amount);
  }
  // The serials of the item uses (1000) and repairs (1091) sent, taken.
  std::vector<std::pair<WORD, int32_t>> TakeItemRequests() {
    std::vector<std::pair<WORD, int32_t>> out;
    for (const hud_test::SRequest& r : Sent()) {
      if (r.type == 1000 || r.type == 1091) out.emplace_back(r.type, r.recog);
    }
    // This forgets every sent request, including those of other types that were not returned. A
    // test that also checks other payloads has to read them first.
    ForgetSent();
    // Ends the submission opened by the use or repair, so the next pass in the same test does not
    // start with one outstanding.
    m_Player.m_SelfHelper.EndSubmit();
    return out;
  }
  void MoveTo(int x, int y) { Feed(INPUT_MOUSEMOVE, x, y); }
  // The pictures asked for so far loaded, and a frame drawn with them.
  void LoadedFrame() {
    // The first frame only asks for the pictures; after loading, the second draws with them, and
    // controls sized by a picture can then be hit.
    Frame();
    LoadQueuedTextures();
    Frame();
  }
};

// ---- the record ----------------------------------------------------------------

TEST_F(PigTest, TheRecordTakesAtMostSeventyFiveBytesAndAShortBodyOnlyItsOwn) {
  // Level 4 limits satiety to 2000 and growth to 30000, hence the ratios 500 / 2000 = 0.25 and
  // 15000 / 30000 = 0.5. There are twelve rates, 0 to 11, so asking for number 12 reads 0 and not
  // the bytes behind the table.
  PigRecord pig;
  pig.level = 4;
  pig.state = 5;
  pig.growth = 15000;
  pig.satiety = 500;
  pig.rate = 3;
  pig.expFull = 12345;
  pig.rates = {1, 2, 3};
  Receive(gamescript::PigRecordBytes(pig) + "extra");
  EXPECT_EQ(g_PigData.m_bDataReceived, 1);
  EXPECT_EQ(g_PigData.Level(), 4);
  EXPECT_EQ(g_PigData.State(), 5);
  EXPECT_EQ(g_PigData.Growth(), 15000);
  EXPECT_EQ(g_PigData.ExpFull(), 12345);
  EXPECT_EQ(g_PigData.RateAt(2), 3);
  EXPECT_EQ(g_PigData.RateAt(12), 0);
  EXPECT_EQ(g_PigData.m_nSizeClass, 1);
  EXPECT_FLOAT_EQ(g_PigData.SatietyRatio(), 0.25f);
  EXPECT_FLOAT_EQ(g_PigData.GrowthRatio(), 0.5f);
  // Two bytes: the level and state byte and the flags; the growth stays.
  Receive(std::string("\x07\x00", 2));
  // The byte 0x07 carries level 7, and the size class follows it from 1 to 2, so it is worked out
  // again even for a short body. The string was built with an explicit length because its second
  // byte is zero and would otherwise end it.
  EXPECT_EQ(g_PigData.Level(), 7);
  EXPECT_EQ(g_PigData.m_nSizeClass, 2);
  EXPECT_EQ(g_PigData.Growth(), 15000);
  // An empty body changes nothing.
  Receive(std::string());
  EXPECT_EQ(g_PigData.Level(), 7);
}

// Levels 12 and 15 read the same limits as level 11, so no level runs past the tables. The size
// class changes between 2 and 3 and between 5 and 6, which is why both sides of each step are
// listed.
TEST_F(PigTest, LevelsBeyondTheTablesReadTheLastLimits) {
  const struct {
    uint8_t level;
    int satietyLimit, growthLimit, sizeClass;
  } cases[] = {{0, 1000, 1800, 0}, {2, 1000, 6000, 0}, {3, 2000, 12000, 1}, {5, 2000, 60000, 1},
               {6, 3000, 90000, 2}, {11, 6000, 180000, 2}, {12, 6000, 180000, 2}, {15, 6000, 180000, 2}};
  for (const auto& c : cases) {
    PigRecord pig;
    pig.level = c.level;
    Receive(pig);
    EXPECT_EQ(g_PigData.SatietyLimit(), c.satietyLimit) << int{c.level};
    EXPECT_EQ(g_PigData.GrowthLimit(), c.growthLimit) << int{c.level};
    EXPECT_EQ(g_PigData.m_nSizeClass, c.sizeClass) << int{c.level};
  }
}

// The request flag is used up by the first record, whether or not the window opens. Otherwise a
// pig that was sick when clicked would open its window by surprise on some later record.
TEST_F(PigTest, TheAskedForWindowOpensOnArrivalUnlessThePigIsSickOrAsleep) {
  const struct {
    uint8_t state;
    bool opens;
  } cases[] = {{0, true}, {2, false}, {3, false}, {5, true}};
  for (const auto& c : cases) {
    g_PigData.m_bOpenOnArrival = 1;
    PigRecord pig;
    pig.state = c.state;
    Receive(pig);
    EXPECT_EQ(Auto(AUTO_PIG) != nullptr, c.opens) << int{c.state};
    EXPECT_EQ(g_PigData.m_bOpenOnArrival, 0) << int{c.state};
    Send(AUTO_PIG, AUTO_TYPE_CLOSE);
  }
  // Without the flag nothing opens.
  Receive(PigRecord());
  EXPECT_EQ(Auto(AUTO_PIG), nullptr);
}

// Feeding starts below half the satiety limit: at level 0 the limit is 1000, so 499 feeds and 500
// does not; at level 3 it is 2000, so 999 feeds. The biscuit lies in an earlier slot than the
// cake, so the first row proves that the cake is preferred and not merely found first.
TEST_F(PigTest, AutomaticFeedingTakesACakeOrBelowLevelFourABiscuit) {
  const struct {
    uint8_t level;
    uint16_t satiety;
    bool cake, biscuit;
    DWORD fed;
  } cases[] = {
      {0, 499, true, true, kPigCake},  {0, 500, true, true, 0},          {3, 999, false, true, kPigBiscuit},
      {4, 999, false, true, 0},        {4, 999, true, false, kPigCake},  {0, 0, false, false, 0},
  };
  for (const auto& c : cases) {
    // Both slots are emptied so that food from the previous row cannot be eaten in this one.
    m_Player.m_Items[PACKS_BAG + 1].Clear();
    m_Player.m_Items[PACKS_BAG + 2].Clear();
    if (c.biscuit) PutBag(1, kPigBiscuit, PigData::kBiscuitLooks);
    if (c.cake) PutBag(2, kPigCake, PigData::kCakeLooks);
    PigRecord pig;
    pig.level = c.level;
    pig.satiety = c.satiety;
    pig.flags = PigData::FLAG_AUTO_FEED;
    // The arrival of the record itself starts the feeding; no panel is open and no frame is drawn.
    Receive(pig);
    const auto sent = TakeItemRequests();
    if (c.fed) {
      EXPECT_EQ(sent, (std::vector<std::pair<WORD, int32_t>>{{1000, static_cast<int32_t>(c.fed)}})) << int{c.level} << " " << c.satiety;
    } else {
      EXPECT_TRUE(sent.empty()) << int{c.level} << " " << c.satiety;
    }
  }
  // With the flag off nothing is used.
  PutBag(2, kPigCake, PigData::kCakeLooks);
  Receive(PigRecord());
  EXPECT_TRUE(TakeItemRequests().empty());
}

// The automatic pass asks for items below 45% durability: with a maximum of 1000, 449 is repaired
// and 450 is not. Position 13 is left out even at 10.
TEST_F(PigTest, TheRepairPassAsksForEveryWornItemWhileTheLiquidLasts) {
  const struct {
    int position;
    uint16_t dura;
    bool repaired;
  } cases[] = {{0, 449, true}, {0, 450, false}, {13, 10, false}, {9, 0, false}, {11, 1, true}, {18, 100, true}};
  // The liquid is recognised by its name, not its looks, which is why looks is 0 here.
  PutBag(4, kPigLiquid, 0, PigData::kRepairLiquid);
  for (const auto& c : cases) {
    for (int p = 0; p < PigData::kEquipPositions; p++) m_Player.m_Items[PACKS_EQUIP + p].Clear();
    Put(PACKS_EQUIP + c.position, 500 + c.position, 0, "worn", c.dura, 1000);
    PigRecord pig;
    pig.flags = PigData::FLAG_AUTO_REPAIR;
    Receive(pig);
    const auto sent = TakeItemRequests();
    EXPECT_EQ(sent.size(), c.repaired ? 1u : 0u) << c.position << " " << c.dura;
    if (c.repaired && !sent.empty()) EXPECT_EQ(sent[0], (std::pair<WORD, int32_t>{1091, 500 + c.position}));
  }
  // Two worn items: two requests in one pass.
  Put(PACKS_EQUIP + 2, 602, 0, "worn", 1, 1000);
  Put(PACKS_EQUIP + 5, 605, 0, "worn", 1, 1000);
  // Position 18 from the last row is still worn at 100 of 1000. Together with positions 2 and 5
  // that makes the 3 returned.
  EXPECT_EQ(g_PigData.RepairPass(true), 3);
  TakeItemRequests();
  // Without the liquid the pass stops, with the alert only when asked.
  m_Player.m_Items[PACKS_BAG + 4].Clear();
  // Reading the alerts also empties them, so the checks below see only what the next passes say.
  Alerts();
  EXPECT_EQ(g_PigData.RepairPass(false), 0);
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(g_PigData.RepairPass(true), 0);
  EXPECT_EQ(Alerts(), std::vector<std::string>{PigData::kNoLiquidText});
  EXPECT_TRUE(TakeItemRequests().empty());
}

// The amulet stands for the pig. Taking it off empties the record and drops a pending request to
// open the window, so a late answer cannot open a window for a pig that is gone.
TEST_F(PigTest, RemovingTheAmuletClosesThePigWindowAndEmptiesTheRecord) {
  WearAmulet();
  PigRecord pig;
  pig.level = 3;
  pig.growth = 100;
  Receive(pig);
  Send(AUTO_PIG, AUTO_TYPE_OPEN);
  ASSERT_NE(Auto(AUTO_PIG), nullptr);
  g_PigData.CheckPigItem();  // still worn
  EXPECT_EQ(g_PigData.Growth(), 100);
  m_Player.m_Items[PACKS_EQUIP + PigData::kAmuletPosition].Clear();
  g_PigData.m_bOpenOnArrival = 1;
  g_PigData.CheckPigItem();
  // The close is only queued at this point; the window disappears in the next frame, which is why
  // it is looked up again after Frame().
  EXPECT_EQ(PendingFrameMsgs(AUTO_PIG, AUTO_TYPE_CLOSE, 0), 1);
  EXPECT_EQ(g_PigData.Growth(), 0);
  EXPECT_EQ(g_PigData.Level(), 0);
  EXPECT_EQ(g_PigData.m_bOpenOnArrival, 0);
  // The record is empty but still counts as received, so the panel goes on drawing and can say
  // that there is no pig.
  EXPECT_EQ(g_PigData.m_bDataReceived, 1);
  Frame();
  EXPECT_EQ(Auto(AUTO_PIG), nullptr);
}

// Each hint lowers its own flag after it has been shown long enough. Message 708 raises all of
// them, so the hints may appear once more on the new map.
TEST_F(PigTest, AMapJumpArmsTheHintsAgain) {
  for (BYTE& hint : g_PigData.m_bHints) hint = 0;
  const std::string jump = gamescript::Message(708);
  hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(jump.data()), static_cast<int>(jump.size()));
  for (BYTE hint : g_PigData.m_bHints) EXPECT_EQ(hint, 1);
}

// ---- the bubble ------------------------------------------------------------------

TEST(PigBubbleTest, LinesRowsColumnsAndSide) {
  // One short line: 3 x 2 tiles above the point.
  SBubbleLayout one = LayoutBubbleText(300, 300, "hello");
  // The width depends on the font, and three columns are expected only up to 101 pixels. This
  // check makes a font change fail here with a clear cause, before the column count does.
  ASSERT_LE(one.nFirstWidth, 101);
  EXPECT_EQ(one.nColumns, 3);
  EXPECT_EQ(one.nRows, 2);
  EXPECT_FALSE(one.bBelow);
  EXPECT_EQ(one.nTail, bubble::kTailAbove);
  EXPECT_EQ(one.nTop, 260);
  // A fifth of the bubble lies left of the point: three tiles of 36 are 108, and 108 / 5 rounds
  // down to 21, so the left edge is at 279. The text below uses the same fifth of its own width,
  // plus 7.
  EXPECT_EQ(one.nLeft, 300 - 3 * 36 / 5);
  EXPECT_EQ(one.nTextX, 300 - one.nFirstWidth / 5 + 7);
  EXPECT_EQ(one.nTextY, 254);
  // Three lines 30 pixels from the top: below the point.
  SBubbleLayout low = LayoutBubbleText(300, 30, "a\nb\nc");
  // Rows are the lines plus one: one line gives 2 rows, three lines give 4. That many do not fit
  // above y 30, so the bubble turns over and starts 40 pixels below the point, at 70, with its
  // text at 84.
  EXPECT_EQ(low.lines.size(), 3u);
  EXPECT_EQ(low.nRows, 4);
  EXPECT_TRUE(low.bBelow);
  EXPECT_EQ(low.nTail, bubble::kTailBelow);
  EXPECT_EQ(low.nTop, 70);
  EXPECT_EQ(low.nTailY, 56);
  EXPECT_EQ(low.nTextY, 84);
  // 70 bytes without a line feed: 63 and 7.
  SBubbleLayout cut = LayoutBubbleText(300, 300, std::string(70, 'x').c_str());
  ASSERT_EQ(cut.lines.size(), 2u);
  EXPECT_EQ(cut.lines[0].size(), 63u);
  EXPECT_EQ(cut.lines[1].size(), 7u);
  // A two-byte character at the cut stays whole.
  const std::string wide = std::string(62, 'x') + "猪" + "y";
  SBubbleLayout kept = LayoutBubbleText(300, 300, wide.c_str());
  ASSERT_EQ(kept.lines.size(), 2u);
  // The character fills bytes 63 and 64, so a cut after 63 would split it. The line takes 64 bytes
  // instead and leaves only the y. The count relies on the literal being compiled in a two-byte
  // encoding; in UTF-8 this character has three bytes.
  EXPECT_EQ(kept.lines[0].size(), 64u);
  // Only the first line decides the width.
  const std::string longer = "ab\n" + std::string(60, 'w');
  SBubbleLayout narrow = LayoutBubbleText(300, 300, longer.c_str());
  // The second line with its 60 letters is far wider, but the bubble stays at three columns. A
  // null text gives no lines at all.
  EXPECT_EQ(narrow.nColumns, 3);
  EXPECT_EQ(LayoutBubbleText(0, 0, nullptr).lines.size(), 0u);
}

// ---- the pig window --------------------------------------------------------------

TEST_F(PigTest, TheRateListOffersTheRatesUpToThePigsLevel) {
  // Rate number i belongs to level i, shown times ten. The list ends at the pig's level, at the
  // first zero or after twelve rates, whichever comes first: {0, 8} gives no row, because a zero
  // ends the list instead of being skipped.
  const struct {
    uint8_t level;
    std::vector<int32_t> rates;
    std::vector<std::string> rows;
  } cases[] = {
      {2, {5, 8, 0, 9}, {"         50", "         80"}},
      {0, {5, 8}, {"         50"}},
      {2, {0, 8}, {}},
      {15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1000}, {"         10", "         20", "         30", "         40", "         50",
                                                      "         60", "         70", "         80", "         90", "        100",
                                                      "        110", "       10000"}},
  };
  for (const auto& c : cases) {
    PigRecord pig;
    pig.level = c.level;
    pig.rates = c.rates;
    Receive(pig);
    EXPECT_EQ(CPigWnd::RateRows(g_PigData), c.rows) << int{c.level};
  }
  // The list button fills the list and a row picked asks for its rate.
  PigRecord pig;
  pig.level = 2;
  pig.rates = {5, 8};
  Receive(pig);
  Send(AUTO_PIG, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<CPigWnd*>(Auto(AUTO_PIG));
  ASSERT_NE(wnd, nullptr);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pRateList));
  EXPECT_EQ(CEditPoper::Choices().size(), 2u);
  ForgetSent();
  // Picking row 1 sends the rate as stored, 8, and not the 80 shown in the list. The 1 in the
  // request sets it apart from a plain 1713, which asks for the record.
  wnd->Msg(CN_CHOICE, 1, reinterpret_cast<intptr_t>(wnd->m_pRateEdit));
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(1713, 0, 1, 0, 8)});
}

// Coin 0 knows only empty and full: 99 draws frame 0 and 100 draws frame 6. The other two climb
// through the frames between, and a fill outside 0 to 100 draws frame 0.
TEST_F(PigTest, CoinFramesFollowTheFill) {
  const struct {
    int coin, fill, frame;
  } cases[] = {{0, 99, 0}, {0, 100, 6}, {1, 9, 0}, {1, 10, 1}, {1, 29, 1}, {1, 30, 2}, {2, 50, 3},
               {2, 79, 4}, {2, 80, 5}, {2, 94, 5}, {2, 95, 6}, {2, 100, 6}, {1, 101, 0}, {1, -1, 0}};
  for (const auto& c : cases) EXPECT_EQ(CPigWnd::CoinFrame(c.coin, c.fill), c.frame) << c.coin << " " << c.fill;
  PigRecord both;
  both.skillFill = 100;
  both.mysteryFill = 100;
  Receive(both);
  // When several coins are full, the lowest number wins: coin 1 before coin 2, and coin 0 before
  // both.
  EXPECT_EQ(CPigWnd::CollectableCoin(g_PigData), 1);
  both.expFill = 100;
  Receive(both);
  EXPECT_EQ(CPigWnd::CollectableCoin(g_PigData), 0);
}

TEST_F(PigTest, BarHoversAreWholePercentsRoundedDown) {
  PigRecord pig;
  // 599 of 1000 is 59.9%, which has to show as 59, so the bar never claims more than the pig has.
  // The last two points lie just left of the bar and in the gap between the two bars.
  pig.satiety = 599;  // 0.599 of 1000
  pig.growth = 900;   // 0.5 of 1800
  Receive(pig);
  EXPECT_EQ(CPigWnd::BarHoverText(g_PigData, 84, 322), "饱食度：59%");
  EXPECT_EQ(CPigWnd::BarHoverText(g_PigData, 197, 346), "成长度：50%");
  EXPECT_EQ(CPigWnd::BarHoverText(g_PigData, 83, 322), "");
  EXPECT_EQ(CPigWnd::BarHoverText(g_PigData, 100, 334), "");
}

// Whether a coin can be collected is left to the server, so the request goes out even at 40. Only
// the animation waits for a fill of 100.
TEST_F(PigTest, APressOnACoinCollectsWhateverTheFillAndPlaysOnlyAtAHundred) {
  PigRecord pig;
  pig.skillFill = 40;
  pig.expFill = 100;
  Receive(pig);
  Send(AUTO_PIG, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<CPigWnd*>(Auto(AUTO_PIG));
  ASSERT_NE(wnd, nullptr);
  LoadedFrame();
  for (int coin : {1, 0}) {
    ForgetSent();
    const int x = wnd->m_nScreenX + CPigWnd::kCoinX[coin] + 2, y = wnd->m_nScreenY + CPigWnd::kCoinY + 2;
    MoveTo(x, y);
    // A frame runs between press and release because the window acts on the held button while
    // drawing. The pointer is moved first, so the coin is already under it.
    Feed(INPUT_LBUTTONDOWN, x, y);
    Frame();
    Feed(INPUT_LBUTTONUP, x, y);
    EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(1715, 0, static_cast<uint16_t>(coin))}) << coin;
    EXPECT_EQ(wnd->m_bCollecting[coin], coin == 0 ? 1 : 0) << coin;
    EXPECT_STREQ(wnd->GetTips() ? wnd->GetTips() : "", coin == 0 ? "人物获得经验值的同时，小猪将为你在经验金币\n中额外累积一定比例的经验值。小猪等级越高，\n累积效率越高，可累积的上限值也将越高。"
                                                  : "6级以上的小猪可去梅莉婶婶处学习“4倍经验绝\n技”，之后小猪即可为你开始生产绝技金币。绝\n技金币可提供一定时间的4倍打怪经验效果。");
  }
}

TEST_F(PigTest, ThePigWindowsButtonsSendAndOpen) {
  Receive(PigRecord());
  Send(AUTO_PIG, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<CPigWnd*>(Auto(AUTO_PIG));
  ASSERT_NE(wnd, nullptr);
  ForgetSent();
  // The click is delivered as the message a button sends to its parent, with the control's address
  // as the last argument, so no picture or position is needed.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pPlay));
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(836, 55, 6, 0, 0, std::string(8, '\0'))});
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pFeed));
  EXPECT_NE(Auto(AUTO_PIG_FEED), nullptr);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pRepair));
  EXPECT_NE(Auto(AUTO_PIG_REPAIR), nullptr);
  EXPECT_FALSE(wnd->m_pHidden->IsEnable());
  // Every five seconds the pig grunts.
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  int grunts = 0;
  // The steps add up to 10,002 ms, which holds two full spans of five seconds. The frames in
  // between must not add a third grunt.
  for (DWORD step : {5000u, 1u, 4999u, 2u}) {
    Frames(1, step);
    for (const auto& call : audio.calls) grunts += call.args.size() > 1 && call.args[1] == CPigWnd::kSound;
    audio.calls.clear();
  }
  // The recorder is a local object, so the global pointer is cleared before it goes out of scope
  // and before TearDown closes windows that may play sounds.
  g_pAudio = nullptr;
  EXPECT_EQ(grunts, 2);
}

TEST_F(PigTest, FeedingWindowUsesTheFoodOrSaysThereIsNone) {
  PigRecord pig;
  pig.flags = PigData::FLAG_AUTO_FEED;
  Receive(pig);
  // Drops whatever automatic feeding the record may have started, so only the clicks below are
  // counted.
  TakeItemRequests();
  Send(AUTO_PIG_FEED, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<CPigFeedWnd*>(Auto(AUTO_PIG_FEED));
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->m_pAuto->IsOn());
  Alerts();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pBiscuit));
  EXPECT_EQ(Alerts(), std::vector<std::string>{CPigFeedWnd::kNoFoodText});
  PutBag(3, kPigBiscuit, PigData::kBiscuitLooks, "", 4);
  PutBag(5, kPigBiscuit + 10, PigData::kBiscuitLooks, "", 0);
  // A stack with amount 0 counts as one piece, so 4 + 1 = 5.
  EXPECT_EQ(m_Player.m_SelfHelper.CountPackGoodsByLooks(PigData::kBiscuitLooks), 5);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pBiscuit));
  EXPECT_EQ(TakeItemRequests(), (std::vector<std::pair<WORD, int32_t>>{{1000, static_cast<int32_t>(kPigBiscuit)}}));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pAuto));
  // The box does not switch the feeding itself; it asks the server with 1715 and operation 3, and
  // the flag comes back in the next record.
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(1715, 0, 3)});
}

TEST_F(PigTest, RepairWindowRepairsBelowFullDurability) {
  Send(AUTO_PIG_REPAIR, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<CPigRepairWnd*>(Auto(AUTO_PIG_REPAIR));
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->m_pAuto->IsOn());
  // The only damaged item is in position 13, which cannot be repaired, so this counts as nothing
  // worn. That check comes before the one for the liquid, as the first alert shows.
  Put(PACKS_EQUIP + 0, 800, 0, "full", 1000, 1000);
  Put(PACKS_EQUIP + 13, 813, 0, "deco", 1, 1000);
  Alerts();
  // Nothing worn: said even without the liquid.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pUse));
  EXPECT_EQ(Alerts(), std::vector<std::string>{PigData::kNothingWornText});
  // Worn (above the automatic threshold) but no liquid.
  Put(PACKS_EQUIP + 1, 801, 0, "worn", 999, 1000);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pUse));
  EXPECT_EQ(Alerts(), std::vector<std::string>{PigData::kNoLiquidText});
  EXPECT_TRUE(TakeItemRequests().empty());
  PutBag(0, kPigLiquid, 0, PigData::kRepairLiquid);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pUse));
  EXPECT_EQ(TakeItemRequests(), (std::vector<std::pair<WORD, int32_t>>{{1091, 801}}));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pBuy));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pAuto));
  EXPECT_EQ(PendingPayloads(*net), (std::vector<std::string>{gamescript::Message(1715, 0, 5), gamescript::Message(1715, 0, 4)}));
}

// The scale is the screen width over 1024, so 800 gives 0.78125. The window is centred with
// whole-number halves: 531 / 2 = 265, which puts its left edge at 135.
TEST_F(PigTest, LeaveWindowScalesOnAnEightHundredPixelScreen) {
  EXPECT_FLOAT_EQ(CPigLeaveGameWnd::ScaleFor(800), 0.78125f);
  EXPECT_FLOAT_EQ(CPigLeaveGameWnd::ScaleFor(1024), 1.0f);
  Send(AUTO_PIG_LEAVE_GAME, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<CPigLeaveGameWnd*>(Auto(AUTO_PIG_LEAVE_GAME));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nWidth, 531);
  EXPECT_EQ(wnd->m_nHeight, 485);
  EXPECT_EQ(wnd->m_nScreenX, 400 - 265);
  EXPECT_EQ(wnd->m_nScreenY, 0);
  EXPECT_EQ(wnd->m_pCancel->m_nX, 23);
  EXPECT_EQ(wnd->m_pConfirm->m_nY, 390);
  // The setting is held at -100 while the window is open and has to change back on closing, or the
  // player's own value would be lost.
  EXPECT_EQ(g_pGameData->m_Config.m_nScrSaver, -100);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pCancel));
  EXPECT_EQ(PendingFrameMsgs(AUTO_PIG_LEAVE_GAME, AUTO_TYPE_CLOSE, 0), 1);
  Frame();
  EXPECT_EQ(Auto(AUTO_PIG_LEAVE_GAME), nullptr);
  EXPECT_NE(g_pGameData->m_Config.m_nScrSaver, -100);
}

// ---- the panel -------------------------------------------------------------------

TEST_F(PigTest, HintsByTheRecord) {
  // Without a cake, satiety from 100 to 200 warns of hunger to come, and below 100 the pig is
  // hungry; a cake silences the early warning. Level 5 at 59700 of 60000 and level 6 at 89550 of
  // 90000 are both at 99.5%, yet of these two only level 6 shows the growth hint.
  const struct {
    uint8_t level;
    uint16_t satiety;
    int32_t growth;
    bool cake;
    int hint;
  } cases[] = {
      {0, 150, 0, false, PigData::HINT_NEAR_HUNGER}, {0, 100, 0, false, PigData::HINT_NEAR_HUNGER},
      {0, 200, 0, false, PigData::HINT_NEAR_HUNGER}, {0, 150, 0, true, -1},
      {0, 99, 0, false, PigData::HINT_HUNGER},       {0, 201, 0, false, -1},
      {5, 2000, 59700, false, -1},                   {6, 3000, 89550, false, PigData::HINT_GROWTH_CAP},
      {7, 3000, 118900, false, PigData::HINT_GROWTH_CAP}, {8, 3000, 178300, false, -1},
  };
  for (const auto& c : cases) {
    PigRecord pig;
    pig.level = c.level;
    pig.satiety = c.satiety;
    pig.growth = c.growth;
    Receive(pig);
    EXPECT_EQ(CPigMonitorWnd::ChooseHint(g_PigData, c.cake), c.hint) << int{c.level} << " " << c.satiety;
  }
  // A hint whose flag is down is not shown.
  g_PigData.m_bHints[PigData::HINT_GROWTH_CAP] = 0;
  EXPECT_EQ(CPigMonitorWnd::ChooseHint(g_PigData, false), -1);
}

TEST_F(PigTest, ThePanelDrawsNothingBeforeDataAndEachHintTwoHundredFrames) {
  Send(AUTO_PIG_MONITOR, AUTO_TYPE_OPEN);
  auto* panel = dynamic_cast<CPigMonitorWnd*>(Auto(AUTO_PIG_MONITOR));
  ASSERT_NE(panel, nullptr);
  // The flag is written straight into the record, so no data has arrived as far as the panel
  // knows. Worn item, liquid and elapsed time would all allow a repair, and only the missing data
  // holds it back.
  g_PigData.m_Data[1] = PigData::FLAG_AUTO_REPAIR;
  Put(PACKS_EQUIP + 0, 900, 0, "worn", 1, 1000);
  PutBag(0, kPigLiquid, 0, PigData::kRepairLiquid);
  Frames(3, 6000);
  EXPECT_TRUE(TakeItemRequests().empty());
  EXPECT_EQ(CPigMonitorWnd::RepairMark(), 0u);
  PigRecord pig;
  pig.satiety = 50;
  Receive(pig);
  // The hint is counted in frames, not in milliseconds. Frame 200 lowers the flag and clears the
  // count, and the frame after it must not start counting again.
  Frames(199);
  EXPECT_EQ(g_PigData.m_bHints[PigData::HINT_HUNGER], 1);
  EXPECT_EQ(panel->m_nHintCounts[PigData::HINT_HUNGER], 199);
  Frame();
  EXPECT_EQ(g_PigData.m_bHints[PigData::HINT_HUNGER], 0);
  EXPECT_EQ(panel->m_nHintCounts[PigData::HINT_HUNGER], 0);
  Frame();
  EXPECT_EQ(panel->m_nHintCounts[PigData::HINT_HUNGER], 0);
}

TEST_F(PigTest, ThePanelFeedsEveryHalfSecondAndRepairsEveryFiveSeconds) {
  Send(AUTO_PIG_MONITOR, AUTO_TYPE_OPEN);
  PutBag(0, kPigLiquid, 0, PigData::kRepairLiquid);
  Put(PACKS_EQUIP + 0, 900, 0, "worn", 1, 1000);
  PigRecord pig;
  pig.satiety = 900;
  pig.flags = PigData::FLAG_AUTO_FEED | PigData::FLAG_AUTO_REPAIR;
  Receive(pig);
  // The record's arrival has already run one repair pass. Its request is taken away here, or the
  // first frame would seem to send two.
  TakeItemRequests();
  Frame();  // both marks start at 0: each runs at once
  EXPECT_EQ(CPigMonitorWnd::FeedMark(), clock.now);
  EXPECT_EQ(TakeItemRequests().size(), 1u);
  const DWORD feedStart = clock.now;
  // At exactly 500 ms nothing happens; the feeding runs at 501, once more than half a second has
  // passed.
  Frames(1, 500);
  EXPECT_EQ(CPigMonitorWnd::FeedMark(), feedStart);
  Frames(1, 1);
  EXPECT_EQ(CPigMonitorWnd::FeedMark(), feedStart + 501);
  int repairs = 0;
  // The first repair was 501 ms before this loop. The frames fall on multiples of 501 after it, so
  // the next passes come at 5010 and 10,020 ms, and the loop ends at 10,521, before a third.
  for (int i = 0; i < 20; i++) {
    Frames(1, 501);
    repairs += static_cast<int>(TakeItemRequests().size());
  }
  // 10,020 ms: two passes more.
  EXPECT_EQ(repairs, 2);
}

TEST_F(PigTest, AClickOnThePigAsksForTheDataAndTheAnswerOpensThePigWindow) {
  WearAmulet();
  Send(AUTO_PIG_MONITOR, AUTO_TYPE_OPEN);
  auto* panel = dynamic_cast<CPigMonitorWnd*>(Auto(AUTO_PIG_MONITOR));
  ASSERT_NE(panel, nullptr);
  // The pig can be clicked only where its picture is, so the picture needs a size.
  test::FakeImages()[test::ImageKey(kInterfacePack, 7365)] = {60, 40};
  for (uint8_t state : {uint8_t{0}, uint8_t{2}}) {
    PigRecord pig;
    pig.state = state;
    Receive(pig);
    LoadedFrame();
    const int x = panel->m_nScreenX + 5, y = panel->m_nScreenY + 5;
    MoveTo(x, y);
    ForgetSent();
    Feed(INPUT_LBUTTONDOWN, x, y);
    Frame();
    Feed(INPUT_LBUTTONUP, x, y);
    EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(1713)}) << int{state};
    EXPECT_EQ(g_PigData.m_bOpenOnArrival, 1);
    EXPECT_EQ(panel->GetTips(), nullptr);
    // This second record plays the server's answer to the click. It opens the window in state 0
    // but not in state 2, where the pig is sick.
    Receive(pig);
    EXPECT_EQ(Auto(AUTO_PIG) != nullptr, state == 0) << int{state};
    Send(AUTO_PIG, AUTO_TYPE_CLOSE);
    Frames(1, 1000);
  }
  // With the pig window open (away from the panel) a click closes it.
  g_PigData.m_Data[0] = 0;
  Send(AUTO_PIG, AUTO_TYPE_OPEN);
  // The position is packed with x in the low word and y in the high word, here 300 and 200. The
  // check after it makes sure the window does not cover the panel and take the click itself.
  Send(AUTO_PIG, AUTO_TYPE_MOVE, 300 | 200 << 16);
  ASSERT_GT(Auto(AUTO_PIG)->m_nScreenX, 200);
  const int x = panel->m_nScreenX + 5, y = panel->m_nScreenY + 5;
  ForgetSent();
  Feed(INPUT_LBUTTONDOWN, x, y);
  Frame();
  Feed(INPUT_LBUTTONUP, x, y);
  // A click that closes the window asks the server for nothing. The closing is queued, hence one
  // more frame before the check.
  EXPECT_TRUE(Sent().empty());
  Frame();
  EXPECT_EQ(Auto(AUTO_PIG), nullptr);
}

TEST_F(PigTest, WithoutTheAmuletThePanelSaysNone) {
  Send(AUTO_PIG_MONITOR, AUTO_TYPE_OPEN);
  auto* panel = dynamic_cast<CPigMonitorWnd*>(Auto(AUTO_PIG_MONITOR));
  ASSERT_NE(panel, nullptr);
  Frame();
  EXPECT_EQ(test::JoinDrawLog().find("无"), std::string::npos);
  Receive(PigRecord());
  // The log is emptied so that the search reads only the frame drawn after the record arrived.
  test::DrawLog().clear();
  Frame();
  EXPECT_NE(test::JoinDrawLog().find("无"), std::string::npos);
  EXPECT_STREQ(CPigMonitorWnd::StateName(2), "生病");
  EXPECT_EQ(CPigMonitorWnd::PigPicture(2, 1), 7382);
  // A first argument beyond the pictures gives 0, meaning no picture, instead of a number past
  // 7382.
  EXPECT_EQ(CPigMonitorWnd::PigPicture(4, 1), 0);
  EXPECT_EQ(CPigMonitorWnd::ClickPicture(3), CPigMonitorWnd::kNoAmuletPicture);
}

}  // namespace
}  // namespace events_test
