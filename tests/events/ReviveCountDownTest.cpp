// The death countdown: its variants, coins and texts, the warning to the
// group, the report at the time-out, and the coin the use button takes.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/Good.h"
#include "engine/core/Audio.h"
#include "engine/core/ConfigData.h"
#include "events/EventsFixture.h"
#include "events/ReviveCountDown.h"
#include "model/events/VolcanoIsland.h"
#include "gui/CtrlButton.h"
#include "platform/audio/RecordingAudio.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

// Die feeds the death message to the hub, which opens the window that Wnd then looks up; PutItem
// writes straight into the player's bag, so a coin has to be placed before the step that searches
// for it.
class ReviveCountDownTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // The frame of style 256 holds the button row at y 454.
    for (int state = 0; state < 2; state++) {
      // Both states of the frame get the size 360 by 500, the numbers from which the placement
      // test works out the centred position.
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(256, state))] = {360, 500};
    }
  }
  void TearDown() override {
    Send(AUTO_COUNT_DOWN_RELIVE, AUTO_TYPE_CLOSE);
    // PutItem writes into the player's own bag, so the slots are emptied here and no coin is left
    // for a later test to find.
    for (int slot = 0; slot < BAG_SLOTS; slot++) m_Player.m_Items[PACKS_BAG + slot].Clear();
    EventsTest::TearDown();
  }
  // The 12345 in the body is the stored experience that the window's first line must quote.
  void Die(uint16_t subType) {
    const std::string msg = gamescript::RebirthDrugMsg(subType, gamescript::VolcanoU32(1, 12345));
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  // Gives null once the window is closed, so look it up again after any step that may have closed
  // it.
  CCountDownReliveWnd* Wnd() { return dynamic_cast<CCountDownReliveWnd*>(Auto(AUTO_COUNT_DOWN_RELIVE)); }
  // The slot counts from the start of the bag. The mode is fixed, so the tests tell coins apart by
  // shape and index alone.
  void PutItem(int slot, uint32_t serial, uint16_t shape, uint16_t index) {
    packwriter::ItemImage image;
    image.serial = serial;
    image.stdMode = 268;
    image.shape = shape;
    image.index = index;
    image.amount = 1;
    m_Player.m_Items[PACKS_BAG + slot].SetWire(packwriter::ItemImageBytes(image).data(), 1);
  }
};

TEST_F(ReviveCountDownTest, EachVariantHasItsCoinTextsAndReport) {
  // A look of 0 means the variant has no action button without a coin. The op is the report at the
  // time-out and is not tied to one variant: sub-types 3 and 7 both report 3, and 10 to 13 report
  // 10.
  const struct {
    uint16_t subType;
    int variant;
    bool lostLine, buyLine;
    int look;  // without a coin
    int op;
  } cases[] = {{3, 0, true, true, 729, 3},    {4, 1, true, true, 729, 4},    {7, 2, false, true, 729, 3},
               {10, 3, false, true, 729, 10}, {11, 4, false, false, 0, 10}, {12, 5, false, false, 0, 10},
               {13, 6, false, false, 0, 10}};
  for (const auto& c : cases) {
    Die(c.subType);
    CCountDownReliveWnd* wnd = Wnd();
    ASSERT_NE(wnd, nullptr) << c.subType;
    EXPECT_EQ(wnd->m_nVariant, c.variant) << c.subType;
    EXPECT_EQ(wnd->m_strFirst, c.lostLine ? "死亡后你将损失聚魂蓝宝石内储存的12345点经验" : "") << c.subType;
    const std::string buy = "\n2点券可以购买4个";
    // The size test has to come first: with a shorter text the subtraction would wrap around and
    // compare would throw.
    EXPECT_EQ(wnd->m_strSecond.size() > buy.size() && wnd->m_strSecond.compare(wnd->m_strSecond.size() - buy.size(), buy.size(), buy) == 0,
              c.buyLine)
        << c.subType;
    EXPECT_EQ(wnd->m_nActionLook, c.look) << c.subType;
    EXPECT_EQ(wnd->m_pAction != nullptr, c.look != 0) << c.subType;
    // The setting holds -100 while the window is open; the end of the round checks that it has
    // changed again.
    EXPECT_EQ(g_pGameData->m_Config.m_nScrSaver, -100) << c.subType;
    // It counts down and reports its op at the end.
    Frame();
    // Drops what the opening sent, so that the exact comparison below sees the time-out report
    // alone.
    ForgetSent();
    // One step of 20001 ms passes the whole twenty-second count.
    Frames(1, 20001);
    Frame();
    EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(840, 0, static_cast<uint16_t>(c.op))})
        << c.subType;
    EXPECT_EQ(Wnd(), nullptr) << c.subType;
    EXPECT_NE(g_pGameData->m_Config.m_nScrSaver, -100) << c.subType;
  }
  // With the variant's coin in the bag the button uses it.
  PutItem(3, 90, 526, 4000);
  // In the loop above sub-type 11 had look 0 and no button; with the coin in slot 3 it must now
  // have look 733 and a button.
  Die(11);
  ASSERT_NE(Wnd(), nullptr);
  EXPECT_EQ(Wnd()->m_nActionLook, 733);
  EXPECT_EQ(Wnd()->m_pAction->m_nX, 131);
  EXPECT_EQ(Wnd()->m_pAction->m_nY, 454);
}

// Each new number of the count plays sound 17 once; the coin's pictures take
// the frame of the renderer's clock; the window is placed by its class.
TEST_F(ReviveCountDownTest, TheCountSoundsEachNumberAndTheCoinTurns) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  test::FakeImages()[test::ImageKey(kInterfacePack, 3205)] = {30, 30, 0, 0, 4, 0, 0, 2};
  test::FakeImages()[test::ImageKey(CCountDownReliveWnd::kItemPack, 2396)] = {30, 30, 0, 0, 3, 0, 0, 1};
  Die(3);
  ASSERT_NE(Wnd(), nullptr);
  EXPECT_EQ(Wnd()->m_nX, (g_pGraphic->GetWidth() - 360) / 2);
  EXPECT_EQ(Wnd()->m_nY, (g_pGraphic->GetHeight() - 500) / 2);
  // Calls with fewer than two arguments are passed over before the second one is read.
  const auto sounds = [&] {
    return std::count_if(audio.calls.begin(), audio.calls.end(),
                         [](const platform::AudioCall& c) { return c.args.size() > 1 && c.args[1] == 17; });
  };
  // The number shown is the whole seconds left plus one: 19999 ms give 20, three more steps of 300
  // leave 19099 ms and still 20, and 500 more leave 18599 ms and 19.
  Frames(1, 1);  // 19.999 s left: 20
  EXPECT_EQ(sounds(), 1);
  Frames(3, 300);  // still 20
  EXPECT_EQ(sounds(), 1);
  Frames(1, 500);  // 18.9 s left: 19
  EXPECT_EQ(sounds(), 2);
  EXPECT_EQ(Wnd()->m_nLastShown, 19);

  LoadQueuedTextures();
  // The coin has four pictures of two ticks each and the face three of one tick. Clock 7 therefore
  // gives 7 / 2 = 3 for the coin and 7 % 3 = 1 for the face.
  const struct {
    int clock;
    const char* coin;
    const char* face;
  } frames[] = {{0, "3:3205/0", "5:2396/0"}, {2, "3:3205/1", "5:2396/2"}, {7, "3:3205/3", "5:2396/1"}};
  for (const auto& f : frames) {
    m_pGraphic->SetFrameCount(f.clock);
    const std::string log = Frame();
    EXPECT_NE(log.find(f.coin), std::string::npos) << f.clock << log;
    EXPECT_NE(log.find(f.face), std::string::npos) << f.clock << log;
  }
  g_pAudio = nullptr;
}

TEST_F(ReviveCountDownTest, InAGroupTheSecondVariantWarnsOnceAtTenSeconds) {
  for (bool grouped : {true, false}) {
    g_pGameData->m_TeamMembers.clear();
    // A single default member is enough to count as a group.
    if (grouped) g_pGameData->m_TeamMembers.emplace_back();
    Die(4);
    ASSERT_NE(Wnd(), nullptr);
    Frame();
    ForgetSent();
    Frames(1, 10000);  // 10.0 s left: shows 11
    EXPECT_TRUE(SentTypes().empty()) << grouped;
    // Three frames run below the limit, yet one message is expected, so a warning repeated on each
    // frame would fail here.
    Frames(3, 1);  // 9.999 s left: shows 10
    EXPECT_EQ(SentTypes(), grouped ? std::vector<WORD>{840} : std::vector<WORD>{}) << grouped;
    // The low byte 2 tells the warning from this variant's time-out report, which is also an 840
    // but carries 4.
    if (grouped) EXPECT_EQ(Sent()[0].p1 & 0xFF, 2);
    EXPECT_EQ(Wnd()->m_bWarned, grouped ? 1 : 0);
    Send(AUTO_COUNT_DOWN_RELIVE, AUTO_TYPE_CLOSE);
  }
  g_pGameData->m_TeamMembers.clear();
}

// The kind of coin decides before the slot does: 3123 goes before 3287, then 3122, then 3121.
// Among equal coins the highest slot wins, so 3122 in slots 5 and 20 gives 20, while a single 3123
// in slot 1 beats them all.
TEST_F(ReviveCountDownTest, TheUseButtonTakesTheLastSlotOfTheFirstCoinInOrder) {
  EXPECT_EQ(CCountDownReliveWnd::FindCoinSlot(), -1);
  PutItem(5, 11, 29, 3122);
  PutItem(20, 12, 29, 3122);
  PutItem(8, 13, 29, 3121);
  EXPECT_EQ(CCountDownReliveWnd::FindCoinSlot(), 20);
  PutItem(30, 14, 29, 3287);
  EXPECT_EQ(CCountDownReliveWnd::FindCoinSlot(), 30);
  PutItem(1, 15, 29, 3123);
  EXPECT_EQ(CCountDownReliveWnd::FindCoinSlot(), 1);
  // Without a coin the buy button buys one and the window stays.
  for (int slot : {1, 5, 8, 20, 30}) m_Player.m_Items[PACKS_BAG + slot].Clear();
  Die(3);
  ASSERT_NE(Wnd(), nullptr);
  ForgetSent();
  // Clicks two pixels inside the button, in screen coordinates.
  Click(Wnd()->m_pAction->m_nScreenX + 2, Wnd()->m_pAction->m_nScreenY + 2);
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(848, 0, 3121, 0, 1)});
  EXPECT_NE(Wnd(), nullptr);
}

}  // namespace
}  // namespace events_test
