// The treasure card data, the card window, its settings and the lucky wheel:
// the server's element streams, the card kinds, the quick-open settings, the
// board's arrangement, the spin on a manual clock and the requests sent.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/Config.h"
#include "events/EXPBallBoxWnd.h"
#include "events/ImageIdentify.h"
#include "tools/packwriter/DdsWriter.h"
#include "model/events/EventData.h"
#include "events/EventsFixture.h"
#include "events/TreasureBoxRec.h"
#include "model/events/TreasureBox.h"
#include "events/TreasureBoxWnd.h"
#include "gui/CtrlButton.h"
#include "platform/win32/Clock.h"
#include "tools/server/GameScript.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/ElementStreamWriter.h"

namespace events_test {
namespace {

using gamescript::Le32;

// Returns the item's wire image as a string, ready to be the body of a stream element. For a
// prize, looks becomes the picture number.
std::string TreasureItem(uint32_t serial, uint16_t stdMode, int shape, uint16_t looks = 0, uint16_t amount = 0) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.stdMode = stdMode;
  item.shape = static_cast<uint16_t>(shape);
  item.looks = looks;
  item.amount = amount;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
  return std::string(bytes.begin(), bytes.end());
}

// Builds a bag item from the same wire image the server would send, so its fields pass through
// SetData as in play.
tagGood TreasureGood(uint32_t serial, uint16_t stdMode, int shape) {
  const std::string image = TreasureItem(serial, stdMode, shape);
  tagGood good;
  good.SetData(reinterpret_cast<const BYTE*>(image.data()));
  return good;
}

// Nineteen prizes: item prizes of pictures 500 + i.
std::string NineteenPrizes() {
  std::string body;
  // The serials run from 9000 and the pictures from 500, so each prize can be told from the
  // others.
  for (int i = 0; i < 19; ++i) body += packwriter::Element(25, TreasureItem(9000 + i, 5, 0, static_cast<uint16_t>(500 + i)));
  // The closing element 30 sets the card experience to 40 out of 500.
  return body + packwriter::Element(30, Le32(40) + Le32(500));
}

// The card data lives in the global g_TreasureBox, which the windows share, so the fixture
// replaces it with a fresh one before and after each test. Tests fill the bag and the manager
// first, open a window, then feed it answers through the hub and compare the requests it sent.
class TreasureBoxTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    g_TreasureBox = CTreasureBoxMgr();
    // Points at the first slot of the player's own bag; the fixture borrows the array and does not
    // own it.
    bag = CCtrlGoodIcon::FindPackHead(1);
    ASSERT_NE(bag, nullptr);
  }
  void TearDown() override {
    // Empties the 43 bag slots, because cards or keys left behind would change which kind or key a
    // later test finds.
    for (int i = 0; i < 43; ++i) bag[i].Clear();
    g_TreasureBox = CTreasureBoxMgr();
    EventsTest::TearDown();
  }
  // Parses a stream directly into the given box, with no message and no window involved.
  void Read(CTreasureBoxMgr& box, const std::string& body) {
    box.ReadData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  }
  // Takes the whole path of a server message through the hub, so an open window also gets to
  // react.
  void FeedServer(const std::string& msg) {
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  // Reads the file from disk again on each call, so it shows what has really been written and not
  // what the settings hold in memory.
  static std::string ConfigFile() {
    std::ifstream in(std::string(g_szBasePath) + "data/config.ini");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The 836 requests sent: {operation, value, data}.
  std::vector<std::array<int, 3>> BoxRequests() {
    // Reading does not clear the record: the list keeps growing until ForgetSent, which is what
    // lets the loops below wait for a number of requests.
    std::vector<std::array<int, 3>> out;
    for (const hud_test::SRequest& r : Sent()) {
      if (r.type != 836 || r.body.size() < 8) continue;
      // The value is the first four bytes and the data the next four. Each read moves the reader
      // on, so their order matters.
      ByteReader body(r.body.data(), 8);
      const int value = body.I32();
      out.push_back({r.p1, value, body.I32()});
    }
    return out;
  }
  CTreasureBoxWnd* OpenCard() {
    // The window takes its card from g_TreasureBox, so SetOpenMode has to be called before this.
    Send(AUTO_TREASURE_BOX, AUTO_TYPE_OPEN, 0);
    return dynamic_cast<CTreasureBoxWnd*>(Auto(AUTO_TREASURE_BOX));
  }
  // Two legend cards and a key in the bag, the first card's window with
  // its prizes.
  CTreasureBoxWnd* OpenTwoCards() {
    // Mode 174 is a card and 175 a key, here all of shape 1. The serials 500, 501 and 600 are what
    // the expected requests name.
    bag[0].CopyFrom(TreasureGood(500, 174, 1));
    bag[1].CopyFrom(TreasureGood(501, 174, 1));
    bag[3].CopyFrom(TreasureGood(600, 175, 1));
    g_TreasureBox.SetOpenMode(1, 500);
    CTreasureBoxWnd* wnd = OpenCard();
    // The answer to operation 20 brings the prizes; the frame after it lets the window take them
    // up.
    FeedServer(gamescript::Message(837, 0, 20, 0, 0, NineteenPrizes()));
    Frame();
    return wnd;
  }
  tagGood* bag = nullptr;
};

TEST_F(TreasureBoxTest, StreamsAppendPrizesAndKeepTheLastValues) {
  CTreasureBoxMgr box;
  // Of this stream only three elements become prizes: the full 25, the empty 26, which is recorded
  // as absent with picture 2100, and the 27. The short 25 and the 28 add none. Elements 30 and 50
  // set values, and of the two 30s the later one counts, giving 7 out of 100.
  const std::string body = packwriter::Element(25, TreasureItem(7, 5, 0, 321)) + packwriter::Element(26, "") +
                           packwriter::Element(27, TreasureItem(8, 0, 0, 44)) +
                           packwriter::Element(25, std::string(155, 'x')) +  // short image: no prize
                           packwriter::Element(30, Le32(5) + Le32(90)) + packwriter::Element(30, Le32(7) + Le32(100)) +
                           packwriter::Element(28, std::string(2, '\1')) + packwriter::Element(50, Le32(1) + Le32(20));
  Read(box, body);
  Read(box, body);  // a second list follows the first
  ASSERT_EQ(box.prizeRecords.size(), 6u);
  const struct {
    int kind, picture;
    BYTE present;
  } expected[] = {{25, 321, 1}, {26, 2100, 0}, {27, 44, 1}};
  // Two readings of the same stream give six records, so record i must match row i % 3: record 4
  // is the second empty 26.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(box.prizeRecords[i].nKind, expected[i % 3].kind) << i;
    EXPECT_EQ(box.prizeRecords[i].nPicture, expected[i % 3].picture) << i;
    EXPECT_EQ(box.prizeRecords[i].bPresent, expected[i % 3].present) << i;
  }
  EXPECT_EQ(box.prizeRecords[0].item.GetSerial(), 7u);
  EXPECT_EQ(box.cardExp, 7);
  EXPECT_EQ(box.cardExpFull, 100);
  EXPECT_EQ(box.wheelStatus, 1);
  EXPECT_EQ(box.wheelValue, 20);
  // A server that never stops sending prizes fills the kept ones and no more;
  // the other elements still count.
  std::string flood;
  for (int i = 0; i < 300; ++i) flood += packwriter::Element(26, "");
  Read(box, flood + packwriter::Element(30, Le32(9) + Le32(100)));
  // Once the list is full, further prizes are dropped and the early ones stay: record 0 still has
  // serial 7. The experience after the flood is still read, so a full list does not stop the
  // parsing.
  EXPECT_EQ(box.prizeRecords.size(), CTreasureBoxMgr::kMaxPrizes);
  EXPECT_EQ(box.prizeRecords[0].item.GetSerial(), 7u);
  EXPECT_EQ(box.cardExp, 9);
  // Cuts the list back to six, which makes 6 the first index outside it for the checks below.
  box.prizeRecords.resize(6);

  // A present prize moves into another place and leaves its own; an absent
  // one or an index outside the list changes nothing.
  box.MoveRecord(1, 0);
  EXPECT_EQ(box.prizeRecords[1].nKind, 25);
  EXPECT_EQ(box.prizeRecords[1].bPresent, 1);
  EXPECT_EQ(box.prizeRecords[0].bPresent, 0);
  // The move before this one left record 0 absent, so there is nothing to take and record 2 keeps
  // its own kind 27.
  box.MoveRecord(2, 0);
  EXPECT_EQ(box.prizeRecords[2].nKind, 27);
  box.MoveRecord(99, 1);
  box.SetRecordPresent(-1, 1);
  box.SetRecordPresent(6, 1);
  box.SetRecordPresent(4, 0);
  EXPECT_EQ(box.prizeRecords[4].bPresent, 0);

  // Clear drops the prizes but keeps the experience and the results; the results go only with
  // ClearResult.
  box.sideWon = box.numberWon = 1;
  box.Clear();
  EXPECT_TRUE(box.prizeRecords.empty());
  EXPECT_EQ(box.cardExpFull, 100);
  EXPECT_EQ(box.sideWon, 1);
  box.ClearResult();
  EXPECT_EQ(box.sideWon, 0);
}

TEST_F(TreasureBoxTest, CapsuleCountsAndTexts) {
  CTreasureBoxMgr box;
  // The counts are pairs of 16-bit numbers, here (3, 10) and (0, 5). The two bytes left over do
  // not make a pair and are ignored.
  const std::string counts = gamescript::Le16(3) + gamescript::Le16(10) + gamescript::Le16(0) + gamescript::Le16(5) + "xy";
  box.ParseCapsuleCounts(reinterpret_cast<const BYTE*>(counts.data()), static_cast<int>(counts.size()));
  ASSERT_EQ(box.capsuleCounts.size(), 2u);
  EXPECT_EQ(box.capsuleCounts[1], (std::pair<WORD, WORD>{0, 5}));
  // A body is a 16-bit title length, the title, two zero bytes and the notice. A length of 0, or
  // one beyond the bytes present, leaves both texts empty; a title with nothing after it is kept
  // with an empty notice.
  const struct {
    std::string body, title, notice;
  } cases[] = {
      {gamescript::Le16(5) + "title" + std::string(2, '\0') + "a;b;c", "title", "a;b;c"},
      {gamescript::Le16(0) + "title" + std::string(2, '\0') + "notice", "", ""},
      {gamescript::Le16(9) + "short", "", ""},
      {gamescript::Le16(2) + "ab", "ab", ""},
  };
  // The same box is used for the whole table, so the empty rows also prove that the texts of the
  // row before are wiped.
  for (const auto& c : cases) {
    box.ParseCapsuleTexts(reinterpret_cast<const BYTE*>(c.body.data()), static_cast<int>(c.body.size()));
    EXPECT_EQ(box.capsuleTitle, c.title);
    EXPECT_EQ(box.capsuleNotice, c.notice);
  }
}

TEST_F(TreasureBoxTest, OpenModeFollowsTheCardShapeAndTheKeysInTheBag) {
  // Only shape 2 looks at the bag. A 175 key of shape 6 turns it into mode 6, unless a 182 key of
  // shape 2 is there as well; a 182 key of shape 6 has no effect. The key item and the picture
  // stay those of shape 2 even in mode 6.
  const struct {
    int shape;
    std::vector<tagGood> keys;
    int mode, key, picture;
  } cases[] = {
      {1, {}, 1, 2614, 7751},
      {3, {}, 3, 6061, 7753},
      {4, {}, 4, 2623, 2111},
      {5, {}, 5, 2890, 2109},
      {2, {}, 2, 2617, 7752},
      {2, {TreasureGood(1, 175, 6), TreasureGood(2, 182, 2)}, 2, 2617, 7752},
      {2, {TreasureGood(1, 175, 6)}, 6, 2617, 7752},
      {2, {TreasureGood(1, 182, 6)}, 2, 2617, 7752},
  };
  for (const auto& c : cases) {
    for (size_t i = 0; i < c.keys.size(); ++i) bag[10 + i].CopyFrom(c.keys[i]);
    CTreasureBoxMgr box;
    box.SetOpenMode(c.shape, 77);
    EXPECT_EQ(box.cardMode, c.mode) << c.shape << " " << c.keys.size();
    EXPECT_EQ(box.keyItem, c.key);
    EXPECT_EQ(box.modePicture, c.picture);
    EXPECT_EQ(box.cardSerial, 77);
    // The keys must go before the next row, which may expect the plain kind.
    for (int i = 0; i < 43; ++i) bag[i].Clear();
  }
  CTreasureBoxMgr box;
  box.SetOpenMode(3, 1);
  box.SetOpenMode(9, 2);  // another shape keeps the kind
  EXPECT_EQ(box.cardMode, 3);
  EXPECT_EQ(box.cardSerial, 2);
  EXPECT_STREQ(CTreasureBoxMgr::ModeName(6), "魔幻");
}

TEST_F(TreasureBoxTest, QuickOpenSettingsReadYesInAnyCaseAndWriteAtOnce) {
  // Only the whole word counts, in any mix of case: "yess" and "1" both read as off.
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"yes", true}, {"Yes", true}, {"YES", true}, {"1", false}, {"no", false}, {"yess", false}};
  CTreasureBoxMgr box;
  EXPECT_FALSE(box.LoadQuickOpen1());  // missing: "no"
  for (const auto& c : cases) {
    SetConfigString("QuickOpen1", c.value);
    SetConfigString("QuickOpen4", c.value);
    EXPECT_EQ(box.LoadQuickOpen1(), c.on) << c.value;
    EXPECT_EQ(box.LoadQuickOpen4(), c.on) << c.value;
    // Loading also stores the result in the member, so both the return value and the field are
    // checked.
    EXPECT_EQ(box.quickOpen4, c.on) << c.value;
  }
  box.SetQuickOpen1(true);
  box.SetQuickOpen4(false);
  EXPECT_NE(ConfigFile().find("QuickOpen1=yes"), std::string::npos);
  EXPECT_NE(ConfigFile().find("QuickOpen4=no"), std::string::npos);
}

TEST_F(TreasureBoxTest, ShuffleMakesEqualTargetsDistinctAndPlacesEveryRecordOnce) {
  CTreasureBoxWnd wnd;
  for (int seed = 0; seed < 50; ++seed) {
    // The clock is moved on for each round, so that the random arrangement is tried from fifty
    // different times.
    clock.now = 1000 + seed * 7919;
    wnd.ShuffleSlots();
    // Counts how often each record appears; nineteen ones mean the order is a true permutation,
    // with no prize lost or shown twice.
    std::vector<int> seen(19, 0);
    for (int p = 0; p < 19; ++p) {
      ASSERT_GE(wnd.slotOrder[p], 0);
      ASSERT_LT(wnd.slotOrder[p], 19);
      seen[wnd.slotOrder[p]]++;
    }
    EXPECT_EQ(seen, std::vector<int>(19, 1));
    for (int k = 0; k < 4; ++k) {
      // Opening k wins record k, so the place chosen for that opening must hold exactly this
      // record.
      EXPECT_EQ(wnd.slotOrder[wnd.resultPlaces[k]], k);
      // Its own target, or the waiting place below an earlier opening of the same target.
      const int place = wnd.resultPlaces[k];
      EXPECT_TRUE(place == wnd.spinTargets[k] || (place >= 16 && place - 16 < k && wnd.spinTargets[place - 16] == wnd.spinTargets[k]))
          << seed << " opening " << k;
    }
  }
  // The first opening with a target keeps it. A repeat goes to 16 plus the index of the latest
  // earlier opening with the same target: in {5, 5, 9, 5} the last one repeats opening 1 and gets
  // 17, and in {0, 8, 8, 0} the last one repeats opening 0 and gets 16.
  const struct {
    std::vector<int> targets, places;
  } spreads[] = {
      {{1, 2, 3, 4}, {1, 2, 3, 4}},
      {{5, 5, 5, 5}, {5, 16, 17, 18}},
      {{3, 7, 3, 7}, {3, 7, 16, 17}},
      {{5, 5, 9, 5}, {5, 16, 9, 17}},
      {{0, 8, 8, 0}, {0, 8, 17, 16}},
  };
  for (const auto& c : spreads) {
    int places[4];
    CTreasureBoxWnd::SpreadEqualTargets(c.targets.data(), places);
    EXPECT_EQ(std::vector<int>(places, places + 4), c.places) << c.targets[0] << c.targets[1] << c.targets[2] << c.targets[3];
  }
}

TEST_F(TreasureBoxTest, RingSlowsOverTheLastFivePlacesAndStopsOnTheTarget) {
  STreasureRing ring;
  const DWORD start = 10000;
  const int target = 9;
  DWORD now = start;
  std::vector<DWORD> lastSteps;
  // The limit of 20 seconds ends the loop even if the ring never stops; the assertion after it
  // then fails.
  while (!ring.Stopped(now - start, target) && now - start < 20000) {
    const DWORD before = ring.counter;
    ring.Run(now, now - start, target);
    // Notes only the moments when the ring moved on while slowing, so the gaps between entries are
    // the waits being measured.
    if (ring.counter != before && ring.slowing) lastSteps.push_back(now);
    now += 10;
  }
  ASSERT_TRUE(ring.Stopped(now - start, target));
  EXPECT_EQ(ring.Place(), target);
  EXPECT_GT(now - start, 4800u);
  // The slow steps wait 160, 250, 360, 490 and 640 ms (on a 10 ms frame).
  ASSERT_GE(lastSteps.size(), 5u);
  const size_t n = lastSteps.size();
  const DWORD waits[] = {250, 360, 490, 640};
  // Five step times give four gaps, so the 160 ms wait is not checked. A wait ends on the first
  // frame after it has passed, hence the extra 10: 250 ms shows up as 260.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lastSteps[n - 4 + i] - lastSteps[n - 5 + i], waits[i] + 10) << i;
  // Without a target the ring never slows.
  STreasureRing free;
  // The target -1 stands for none, as when the server has not answered yet; the ring is run for 19
  // seconds.
  for (DWORD t = 0; t < 19000; t += 10) free.Run(t, t, -1);
  EXPECT_FALSE(free.slowing);
}

TEST_F(TreasureBoxTest, ExpBarRatio) {
  // The ratio is held between 0.01 and 1: 3 of 1000 would be 0.003 and becomes 0.01, and 700 of
  // 500 becomes 1. A full value of 0 gives 0.01 instead of a division by zero.
  const struct {
    int exp, full;
    float ratio;
  } cases[] = {{0, 500, 0.01f}, {700, 500, 1.0f}, {250, 500, 0.5f}, {3, 1000, 0.01f}, {5, 0, 0.01f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(CTreasureBoxWnd::ExpRatio(c.exp, c.full), c.ratio) << c.exp;
}

TEST_F(TreasureBoxTest, CardWithAKeyAsksForTheCardThenSpinsAndSendsTheKey) {
  bag[0].CopyFrom(TreasureGood(500, 174, 1));
  bag[3].CopyFrom(TreasureGood(600, 175, 1));
  g_TreasureBox.SetOpenMode(1, 500);
  g_TreasureBox.cardActive = 1;
  CTreasureBoxWnd* wnd = OpenCard();
  ASSERT_NE(wnd, nullptr);
  // With a key in the bag the window asks at once on opening and then waits for the prizes.
  EXPECT_EQ(wnd->boxState, CTreasureBoxWnd::STATE_SENT);
  EXPECT_EQ(wnd->keySlot, 3);
  // Operation 20 names the card's serial and the key's serial; 23 follows it with no arguments.
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>{{20, 500, 600}, {23, 0, 0}}));
  // The window is narrow until the prizes arrive and then grows to 325 by 432.
  EXPECT_EQ(wnd->m_nWidth, 260);
  ForgetSent();
  FeedServer(gamescript::Message(837, 0, 20, 0, 0, NineteenPrizes()));
  Frame();
  EXPECT_EQ(wnd->boxState, CTreasureBoxWnd::STATE_READY);
  EXPECT_EQ(wnd->m_nWidth, 325);
  EXPECT_EQ(wnd->m_nHeight, 432);
  ASSERT_NE(wnd->startButton, nullptr);
  // Fixes the four targets after the window has drawn its own, so the place where the ring stops
  // is known. This has to be done before the click starts the spin.
  for (int& t : wnd->spinTargets) t = 7;
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  EXPECT_EQ(wnd->boxState, CTreasureBoxWnd::STATE_SPIN);
  // Clicking start again while spinning does nothing.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  // Seven seconds are enough for the spin to end, yet leave the result still showing.
  Frames(700, 10);
  EXPECT_EQ(wnd->boxState, CTreasureBoxWnd::STATE_RESULT);
  EXPECT_EQ(CTreasureBoxWnd::Ring().Place(), 7);
  // A single request 21 with the key's serial shows that the second click started nothing.
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>{{21, 0, 600}}));
  EXPECT_TRUE(wnd->againButton->IsShow());
  // After three seconds the first result takes its place: ready again.
  Frames(310, 10);
  EXPECT_EQ(wnd->boxState, CTreasureBoxWnd::STATE_READY);
  // The first opening's place still holds record 0, which must be present. The waiting place 16
  // has given its prize away, so its record is absent.
  const int shown = wnd->slotOrder[wnd->resultPlaces[0]];
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(g_TreasureBox.prizeRecords[0].bPresent, 1);
  EXPECT_EQ(g_TreasureBox.prizeRecords[wnd->slotOrder[16]].bPresent, 0);
}

TEST_F(TreasureBoxTest, OpeningsWithoutKeys) {
  // No key when the window opens: the key is offered and the window closes.
  bag[0].CopyFrom(TreasureGood(500, 174, 3));
  g_TreasureBox.SetOpenMode(3, 500);
  CTreasureBoxWnd* wnd = OpenCard();
  // The window does exist right after opening, though it asks for nothing; it goes with the next
  // frame, when the offer, window 4414, is up.
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(BoxRequests().empty());
  Frame();
  EXPECT_EQ(Auto(AUTO_TREASURE_BOX), nullptr);
  EXPECT_NE(Auto(4414), nullptr);
  Send(4414, AUTO_TYPE_CLOSE);

  // The first opening with the key gone still asks with data 0; the second
  // alerts and closes.
  bag[3].CopyFrom(TreasureGood(600, 175, 3));
  g_TreasureBox.SetOpenMode(3, 500);
  wnd = OpenCard();
  ASSERT_NE(wnd, nullptr);
  FeedServer(gamescript::Message(837, 0, 20, 0, 0, NineteenPrizes()));
  Frame();
  ForgetSent();
  // The key is taken away only after the prizes have come, so the window is ready and its first
  // opening can still start.
  bag[3].Clear();
  wnd->StartFirst();
  Frames(700, 10);
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>{{21, 0, 0}}));
  Frames(310, 10);
  // Called for its effect: it discards earlier alerts, so the next check sees only the one from
  // OpenNext.
  Alerts();
  EXPECT_FALSE(wnd->OpenNext());
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"包裹中已没有相应的纸牌钥匙"}));
  Frame();
  EXPECT_EQ(Auto(AUTO_TREASURE_BOX), nullptr);
}

TEST_F(TreasureBoxTest, QuickOpenFourRunsFourOpeningsThenTheNextCard) {
  CTreasureBoxWnd* wnd = OpenTwoCards();
  ASSERT_NE(wnd, nullptr);
  // Switched on while the window is already open and ready, so the running window has to notice
  // the setting.
  g_TreasureBox.SetQuickOpen4(true);
  ForgetSent();
  // The openings follow each other without clicks.
  for (int i = 0; i < 4000 && BoxRequests().size() < 4; ++i) Frames(1, 10);
  // The four openings name the same key, because nothing in the test takes it from the bag.
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>(4, {21, 0, 600})));
  ForgetSent();
  // The card's bag slot is emptied by the server; the next card starts.
  bag[0].Clear();
  for (int i = 0; i < 600 && BoxRequests().empty(); ++i) Frames(1, 10);
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>{{20, 501, 600}, {23, 0, 0}}));
  // The count of openings is back at -1: card 501 has been asked for but none of its openings has
  // begun.
  EXPECT_EQ(wnd->openCount, -1);
  EXPECT_EQ(g_TreasureBox.cardSerial, 501);
}

TEST_F(TreasureBoxTest, QuickOpenOneStartsTheNextCardAfterTheFirstOpening) {
  CTreasureBoxWnd* wnd = OpenTwoCards();
  ASSERT_NE(wnd, nullptr);
  g_TreasureBox.SetQuickOpen1(true);
  ForgetSent();
  // Waits for three requests: the one opening, then the pair with which a card is asked for.
  for (int i = 0; i < 2000 && BoxRequests().size() < 3; ++i) Frames(1, 10);
  // The new request names card 500 again and not 501, because here the first card was never
  // removed from its bag slot.
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>{{21, 0, 600}, {20, 500, 600}, {23, 0, 0}}));
  EXPECT_EQ(wnd->openCount, -1);
}

TEST_F(TreasureBoxTest, ExtractAndSettings) {
  bag[0].CopyFrom(TreasureGood(500, 174, 1));
  bag[3].CopyFrom(TreasureGood(600, 175, 1));
  g_TreasureBox.SetOpenMode(1, 500);
  CTreasureBoxWnd* wnd = OpenCard();
  ASSERT_NE(wnd, nullptr);
  Frame();
  ForgetSent();
  Alerts();
  // At 400 of 500 the button only alerts. Reaching the full value exactly is enough: at 500 it
  // sends the extract request 24 and then 23.
  g_TreasureBox.cardExp = 400;
  g_TreasureBox.cardExpFull = 500;
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->extractButton));
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"您的经验值还没有积累满,暂时不能提取"}));
  g_TreasureBox.cardExp = 500;
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->extractButton));
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>{{24, 0, 0}, {23, 0, 0}}));

  // Both settings on load as quick-open 1 only.
  SetConfigString("QuickOpen1", "yes");
  SetConfigString("QuickOpen4", "yes");
  // Opening the settings window loads both values and settles the conflict at once, which is why
  // the file already says no for the second one.
  Send(AUTO_TREASURE_BOX_SET, AUTO_TYPE_OPEN);
  auto* set = dynamic_cast<CTreasureBoxSetWnd*>(Auto(AUTO_TREASURE_BOX_SET));
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->box1->IsOn());
  EXPECT_FALSE(set->box2->IsOn());
  EXPECT_NE(ConfigFile().find("QuickOpen4=no"), std::string::npos);
  // Ticking one clears the other; OK without a key alerts and saves nothing.
  set->box2->SetState(1);
  // The tick is set by hand just before, since this message only reports the click and leaves it
  // to the window to clear the other box.
  set->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(set->box2));
  EXPECT_FALSE(set->box1->IsOn());
  bag[3].Clear();
  set->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(set->okButton));
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"包裹中已没有相应的纸牌钥匙,无法设置自动开启"}));
  // The second box is ticked but the file still says no, so the refused OK has written nothing.
  EXPECT_NE(ConfigFile().find("QuickOpen4=no"), std::string::npos);
}

TEST_F(TreasureBoxTest, UsingACardRaisesTheChoiceAndUsingItAgainClosesTheWindow) {
  bag[0].CopyFrom(TreasureGood(500, 174, 2));
  bag[1].CopyFrom(TreasureGood(501, 174, 4));
  // A card of shape 4 is a card like the others, but using it must not start anything.
  CCtrlGoodIcon icon;
  icon.m_nPack = 1;
  icon.m_nSlot = 1;
  icon.UseItem();  // shape 4: nothing
  EXPECT_EQ(g_TreasureBox.cardActive, 0);
  EXPECT_TRUE(Alerts().empty());
  icon.m_nSlot = 0;
  icon.UseItem();
  EXPECT_EQ(g_TreasureBox.cardActive, 1);
  EXPECT_EQ(g_TreasureBox.cardMode, 2);
  EXPECT_EQ(g_TreasureBox.cardSerial, 500);
  EXPECT_EQ(Alerts().size(), 1u);
  // While the card is active, using it once more takes the activation back.
  icon.UseItem();
  EXPECT_EQ(g_TreasureBox.cardActive, 0);
  // With the prize data marked as arrived, another use must not activate the card again.
  g_TreasureBox.dataArrived = 1;
  icon.UseItem();
  EXPECT_EQ(g_TreasureBox.cardActive, 0);
}

// ---- the lucky wheel ----

TEST_F(TreasureBoxTest, WheelResultSegments) {
  // Each of these answers leads to one fixed segment of the wheel: 50 to segment 2, 1 to segment 1
  // and 10 to segment 14.
  EXPECT_EQ(CEXPBallBoxWnd::PickResultSegment(50), 2);
  EXPECT_EQ(CEXPBallBoxWnd::PickResultSegment(1), 1);
  EXPECT_EQ(CEXPBallBoxWnd::PickResultSegment(10), 14);
  // Neither 0 nor 7 is a winning value, so the segment must be one with multiplier 0. It is asked
  // twenty times because the choice among those may vary.
  for (int value : {0, 7}) {
    for (int i = 0; i < 20; ++i) {
      const int s = CEXPBallBoxWnd::PickResultSegment(value);
      EXPECT_EQ(CEXPBallBoxWnd::kSegmentTable[s].nMultiplier, 0) << value;
    }
  }
  // Stakes are hit strictly inside their 40 x 30.
  EXPECT_EQ(CEXPBallBoxWnd::StakeAt(65, 338), 1);
  // The box starts at x 64 and is 40 wide, so both 64 and 104 lie on its edge and miss; 65 is the
  // first hit.
  EXPECT_EQ(CEXPBallBoxWnd::StakeAt(64, 338), -1);
  EXPECT_EQ(CEXPBallBoxWnd::StakeAt(104, 338), -1);
}

TEST_F(TreasureBoxTest, WheelStakesSpinsToTheAnswerAndShowsTheResult) {
  Send(AUTO_EXP_BALL_BOX, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<CEXPBallBoxWnd*>(Auto(AUTO_EXP_BALL_BOX));
  ASSERT_NE(wnd, nullptr);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"请先选定投入的经验球数量"}));
  EXPECT_TRUE(BoxRequests().empty());
  // This point lies in stake box 1, whose stake is 2; the request below must carry the stake and
  // not the box's index.
  wnd->OnLeftButtonUp(70, 340);
  EXPECT_EQ(wnd->stake, 2);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>{{50, 2, 0}}));
  ForgetSent();
  // The answer arrives late: the wheel slows on the next pass and stops.
  Frames(1000, 10);
  // Ten seconds without an answer leave the wheel turning; it must not stop by itself.
  EXPECT_EQ(wnd->wheelState, CEXPBallBoxWnd::WHEEL_SPIN);
  // Status 1 with value 20 is a win, for which the wheel has to stop on segment 10.
  FeedServer(gamescript::Message(837, 0, 50, 0, 0, packwriter::Element(50, Le32(1) + Le32(20))));
  for (int i = 0; i < 1000 && wnd->wheelState == CEXPBallBoxWnd::WHEEL_SPIN; ++i) Frames(1, 10);
  EXPECT_EQ(wnd->wheelState, CEXPBallBoxWnd::WHEEL_RESULT);
  EXPECT_EQ(wnd->spinTarget, 10);
  EXPECT_EQ(CEXPBallBoxWnd::Ring().Place(), 10);
  Frames(2, 10);
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>(2, {51, 0, 0})));
  // The result is shown for about three seconds, after which the wheel is idle and can be started
  // again.
  Frames(310, 10);
  EXPECT_EQ(wnd->wheelState, CEXPBallBoxWnd::WHEEL_IDLE);
  EXPECT_TRUE(wnd->startButton->IsShow());

  // A refusal alerts and closes the window.
  wnd->Start();
  // Status 4 is the refusal for a full bag. The first frame raises the alert and the window is
  // gone after the next.
  FeedServer(gamescript::Message(837, 0, 50, 0, 0, packwriter::Element(50, Le32(4) + Le32(0))));
  Frame();
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"包裹已满!请先整理包裹!"}));
  Frame();
  EXPECT_EQ(Auto(AUTO_EXP_BALL_BOX), nullptr);
}

}  // namespace
}  // namespace events_test

namespace events_test {
namespace {

// Builds a 40-byte record: the name in 32 bytes padded with zeros, a 32-bit count, the level byte,
// a zero byte and the 16-bit list number. A longer name is cut at 32 and then has no closing zero.
std::string RankRecord(const std::string& name, int count, int level, int list) {
  std::string record = name.substr(0, 32);
  record.resize(32, '\0');
  return packwriter::Element(29, record + gamescript::Le32(count) + std::string{char(level), 0} + gamescript::Le16(list));
}

using TreasureRankTest = TreasureBoxTest;

TEST_F(TreasureRankTest, RecordsAreReadWithTheirNamesInsideTheirFields) {
  // The records are static and outlive a window, so those of an earlier test have to be dropped
  // first.
  CTreasureBoxRecMgr::Clear();
  // Two of the four elements must be skipped: the 29 because it is one byte short, the 28 because
  // of its kind.
  const std::string body = RankRecord("alpha", 12, 30, 1) + packwriter::Element(29, std::string(39, 'x')) +
                           packwriter::Element(28, std::string(40, 'y')) + RankRecord(std::string(40, 'n'), 3, 0, 4);
  CTreasureBoxRecMgr::ReadData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  const auto& records = CTreasureBoxRecMgr::Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].strName, "alpha");
  EXPECT_EQ(records[0].nCount, 12);
  EXPECT_EQ(records[0].byLevel, 30);
  EXPECT_EQ(records[0].wList, 1);
  // The name fills its field without a closing zero, so the reader has to stop at 32 bytes and not
  // run on into the count.
  EXPECT_EQ(records[1].strName, std::string(32, 'n'));
  EXPECT_EQ(records[1].wList, 4);
}

TEST_F(TreasureRankTest, ARepeatedRankingKeepsOneRecordPastTheShownOnes) {
  // A server repeating its ranking while the window is away: the records stop
  // one past the 50 the window reads, so the window still reads them as too
  // many and claims nothing.
  m_Player.SetName("me");
  Send(AUTO_TREASURE_BOX_REC, AUTO_TYPE_TOGGLE);
  auto* wnd = dynamic_cast<CTreasureBoxRecWnd*>(Auto(AUTO_TREASURE_BOX_REC));
  ASSERT_NE(wnd, nullptr);
  std::string body;
  for (int i = 0; i < 40; ++i) body += RankRecord("me", i, 1, 1);
  // Three rounds of 40 would make 120 records; the list stops growing at 51.
  for (int round = 0; round < 3; ++round) FeedServer(gamescript::Message(837, 0, 22, 0, 0, body));
  EXPECT_EQ(CTreasureBoxRecMgr::Records().size(), 51u);
  ForgetSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->claimButton));
  EXPECT_TRUE(BoxRequests().empty());
  EXPECT_TRUE(Alerts().empty());
}

TEST_F(TreasureRankTest, OpeningAsksAgainAndOnlyTheFirstThreeOfTheListMayClaim) {
  m_Player.SetName("me");
  const std::string early = RankRecord("me", 1, 1, 1);
  // Sent before the window exists, so these records must be gone once it opens and asks for its
  // own.
  FeedServer(gamescript::Message(837, 0, 22, 0, 0, early));
  Send(AUTO_TREASURE_BOX_REC, AUTO_TYPE_TOGGLE);
  auto* wnd = dynamic_cast<CTreasureBoxRecWnd*>(Auto(AUTO_TREASURE_BOX_REC));
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(CTreasureBoxRecMgr::Records().empty());  // records from before the opening are dropped
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>{{22, 0, 0}}));
  ForgetSent();
  wnd->ClaimReward();  // no records yet: nothing
  EXPECT_TRUE(Alerts().empty());
  std::string body;
  // In list 1 the player comes fourth, just outside the rewarded three; the record added next puts
  // the same name first in list 2.
  for (const char* name : {"a", "b", "c", "me"}) body += RankRecord(name, 9, 10, 1);
  body += RankRecord("me", 9, 0, 2);
  FeedServer(gamescript::Message(837, 0, 22, 0, 0, body));
  wnd->ClaimReward();
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"对不起,你的名字不在奖励范围内"}));
  EXPECT_TRUE(BoxRequests().empty());
  // Button 1 switches to list 2, where the player may claim; the request then carries that list's
  // number as its value.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->listButtons[1]));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->claimButton));
  EXPECT_EQ(BoxRequests(), (std::vector<std::array<int, 3>>{{25, 2, 0}}));
  Send(AUTO_TREASURE_BOX_REC, AUTO_TYPE_TOGGLE);
  EXPECT_EQ(Auto(AUTO_TREASURE_BOX_REC), nullptr);
  EXPECT_EQ(CTreasureBoxRecMgr::Records().size(), 5u);  // kept until the next opening
}

}  // namespace
}  // namespace events_test

// ---- the picture quiz ----

namespace events_test {
namespace {

// A 1302 message: sub-operation, word, question and a DXT1 picture.
std::string QuizMessage(int sub, int word, const std::string& question, const std::string& picture) {
  // The question sits behind its 32-bit length, and the padding brings this part to 132 bytes. The
  // picture thus starts at a fixed place, after 4 + 128 bytes, whatever the length of the
  // question.
  std::string body = gamescript::Le32(static_cast<uint32_t>(question.size())) + question;
  body.resize(132, '\0');
  body.append(picture.begin(), picture.end());
  // The header takes 12 bytes, and its first field counts the body only.
  return gamescript::Le32(static_cast<uint32_t>(body.size())) + gamescript::Le16(1302) + gamescript::Le16(sub) +
         gamescript::Le16(word) + gamescript::Le16(0) + body;
}

std::string QuizPicture(int size) { return packwriter::DdsDxt1(size, size, 0xF800, 0x001F); }

using ImageIdentifyTest = TreasureBoxTest;

TEST_F(ImageIdentifyTest, MarksAndTheirAnswer) {
  Send(WND_IMAGE_IDENTIFY, 1);
  auto* opened = dynamic_cast<CImageIdentifyWndQ*>(m_pRoot->m_pImageIdentify);
  ASSERT_NE(opened, nullptr);
  CImageIdentifyWndQ& wnd = *opened;
  // The marked squares are packed in ascending order, one byte each, lowest first: 7, 2 and 4
  // become 2, 4, 7 and so 0x00070402. The order of marking plays no part. Any other number of
  // marks than three alerts and sends nothing.
  const struct {
    std::vector<int> marks;
    DWORD answer;
    bool sent;
  } cases[] = {{{7, 2, 4}, 0x00070402, true}, {{0, 8, 1}, 0x00080100, true}, {{1, 2}, 0, false}, {{1, 2, 3, 4}, 0, false}};
  for (const auto& c : cases) {
    for (auto& s : wnd.squares) s.marked = false;
    for (int k : c.marks) wnd.squares[k].marked = true;
    ForgetSent();
    wnd.Submit();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(sent[0].type, 1301);
      EXPECT_EQ(sent[0].body, gamescript::Le32(c.answer));
    } else {
      EXPECT_EQ(Alerts(), (std::vector<std::string>{"结果只能为3个"}));
    }
  }
  // A press on one square and a release on another toggles nothing.
  for (auto& s : wnd.squares) s.marked = false;
  wnd.OnLeftButtonDown(40, 85);
  wnd.OnLeftButtonUp(90, 85);
  EXPECT_FALSE(wnd.squares[0].marked);
  EXPECT_FALSE(wnd.squares[1].marked);
  // The point is in the second column and the third row, which is square 2 * 3 + 1 = 7.
  wnd.OnLeftButtonDown(80, 170);
  wnd.OnLeftButtonUp(80, 170);
  EXPECT_TRUE(wnd.squares[7].marked);
  // The grid spans 129 pixels from x 36, so 35 is just before it and 165 the first point past it.
  EXPECT_EQ(wnd.HitSquare(35, 90), -1);
  EXPECT_EQ(wnd.HitSquare(36 + 129, 90), -1);
  // The bar has 14 pieces and rounds down: 50 gives 7, while 7 * 14 / 100 is below one and gives
  // none.
  for (const auto& [p, pieces] : std::vector<std::pair<int, int>>{{50, 7}, {100, 14}, {7, 0}}) {
    EXPECT_EQ(CImageIdentifyWndQ::BarPieces(p), pieces);
  }
}

TEST_F(ImageIdentifyTest, MessagesLoadThePictureAndRefuseBadLayouts) {
  CImageIdentifyData data;
  const std::string good = QuizMessage(1, 0, "找不同", QuizPicture(16));
  ASSERT_TRUE(data.Init(reinterpret_cast<const BYTE*>(good.data()), static_cast<int>(good.size())));
  EXPECT_EQ(data.questionString, "找不同");
  EXPECT_TRUE(data.pictureLoaded);
  const std::string big = QuizMessage(1, 0, "q", QuizPicture(260));
  // A picture that is too large does not make the message fail: the question is still taken and
  // only the picture stays empty.
  ASSERT_TRUE(data.Init(reinterpret_cast<const BYTE*>(big.data()), static_cast<int>(big.size())));
  EXPECT_FALSE(data.pictureLoaded);  // larger than 256 x 256: left empty
  std::string longBody = good;
  // Writes the whole message size into the field that counts the body alone, so it claims 12 bytes
  // more than follow the header.
  longBody.replace(0, 4, gamescript::Le32(static_cast<uint32_t>(good.size())));  // longer than the message
  std::string longQuestion = QuizMessage(1, 0, std::string(129, 'q'), {});
  // The first case is cut to 143 bytes, one less than the 12 of the header and the 132 before the
  // picture. The last has a question one byte longer than its room of 128.
  const std::string cases[] = {good.substr(0, 143), longBody, longQuestion};
  for (const std::string& bad : cases) {
    EXPECT_FALSE(data.Init(reinterpret_cast<const BYTE*>(bad.data()), static_cast<int>(bad.size()))) << bad.size();
  }
  // The question is still that of the last accepted message, so a refused one leaves the earlier
  // data alone.
  EXPECT_EQ(data.questionString, "q");
}

}  // namespace
}  // namespace events_test
