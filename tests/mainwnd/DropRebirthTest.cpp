// The root's record of the moved item and putting it back, the rebirth drugs
// counted in the bag, and the rebirth countdown, on the harness's root with a
// driven clock and a recording audio engine.
#include <cstring>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/Audio.h"
#include "gui/CtrlButton.h"
#include "mainwnd/CountDownWnd.h"
#include "character/RebirthMgr.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/win32/Clock.h"
#include "support/app/MainWndFixture.h"

namespace {

// An item record: serial, template index, stack size and picture.
tagGood Item(DWORD serial, WORD index = 100, WORD amount = 1, WORD looks = 9) {
  // The image starts zeroed, so a record field not set here reaches SetWire as zero. The offsets
  // are byte positions, which is why memcpy is used.
  BYTE image[GOOD_IMAGE_SIZE] = {};
  std::memcpy(image + GOOD_OFS_SERIAL, &serial, 4);
  std::memcpy(image + GOOD_OFS_INDEX, &index, 2);
  std::memcpy(image + GOOD_OFS_AMOUNT, &amount, 2);
  std::memcpy(image + GOOD_OFS_LOOKS, &looks, 2);
  tagGood good;
  good.SetWire(image, 1);
  return good;
}

class DropRebirthTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    clock.now = 100000;
    g_pAudio = &audio;
    // FindPack hands back the pack's slots and writes their number to the second argument. The
    // tests edit these slots directly, and the root and g_RebirthMgr read the same ones.
    bag = CCtrlGoodIcon::FindPack(CRebirthMgr::kBagPack, bagSlots);
    equipment = CCtrlGoodIcon::FindPack(4, equipmentSlots);
    // The manager is global, so a switch or count left by one test would show in the next. It is
    // reset here and again in TearDown.
    g_RebirthMgr = CRebirthMgr();
  }
  void TearDown() override {
    // The window is closed while g_pAudio still points at the recorder, which belongs to this
    // fixture and must not stay reachable after it.
    m_pRoot->Msg(AUTO_COUNT_DOWN, AUTO_TYPE_CLOSE, 0);
    g_pAudio = nullptr;
    g_RebirthMgr = CRebirthMgr();
    MainWndTest::TearDown();
  }
  void Fill(int slot, DWORD serial) { bag[slot].CopyFrom(Item(serial)); }
  // Packs the first two arguments of each UI sound call into one number, in call order: 7 and 24
  // give 7024. This is unambiguous while the second stays below 1000.
  std::vector<int> Sounds() const {
    std::vector<int> out;
    for (const platform::AudioCall& c : audio.calls) {
      if (c.position == AUDIO_OP_PLAY_UI_SOUND) out.push_back(static_cast<int>(c.args[0] * 1000 + c.args[1]));
    }
    return out;
  }
  // Looked up afresh on each call, so a null result means the window is gone. A pointer kept from
  // before a close can't tell that.
  CCountDownWnd* CountDown() { return dynamic_cast<CCountDownWnd*>(m_pRoot->FindAutoWnd(AUTO_COUNT_DOWN)); }

  platform::ScopedManualClock clock;
  platform::RecordingAudio audio;
  tagGood* bag = nullptr;
  tagGood* equipment = nullptr;
  int bagSlots = 0, equipmentSlots = 0;
};

TEST_F(DropRebirthTest, ReleaseDropPutsTheItemBack) {
  ASSERT_NE(bag, nullptr);
  // The cases touch bag slots up to 42.
  ASSERT_GE(bagSlots, 43);
  EXPECT_FALSE(m_pRoot->ReleaseDrop()) << "nothing recorded";
  // Kind 1 counts slots from bag slot 0, kind 2 from 40, so its slot 2 is bag slot 42 and its slot
  // 3 falls past the end. When the wanted slot is taken or out of range, the first free one is
  // used: with 0 and 7 filled, that is 1. A filled entry of -1 takes all of slots 0 to 42.
  const struct {
    const char* name;
    int kind, slot;
    std::vector<int> filled;  // bag slots taken meanwhile
    int target;               // bag slot, 100 + equipment slot, -1 stays recorded
  } cases[] = {
      {"its own slot", 1, 7, {}, 7},
      {"its slot was filled", 1, 7, {0, 7}, 1},
      {"second page", 2, 2, {}, 42},
      {"second page past the package", 2, 3, {0}, 1},
      {"equipment", 3, 5, {}, 105},
      {"a full package", 1, 4, {-1}, -1},
      {"another kind", 5, 0, {}, -1},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < bagSlots; i++) bag[i].Clear();
    for (int i = 0; i < equipmentSlots; i++) equipment[i].Clear();
    for (int slot : c.filled) {
      if (slot >= 0) Fill(slot, 900 + slot);
      else
        for (int i = 0; i < 43; i++) Fill(i, 900 + i);
    }
    // Serial 55 can't be confused with the fillers, which start at 900.
    m_pRoot->SetDropGoodFrom(SDropSource{c.kind, Item(55, 100, 1, 12), c.slot});
    audio.calls.clear();
    const bool released = m_pRoot->ReleaseDrop();
    EXPECT_EQ(released, c.target >= 0) << c.name;
    if (c.target >= 100) {
      EXPECT_EQ(equipment[c.target - 100].GetSerial(), 55u) << c.name;
    } else if (c.target >= 0) {
      EXPECT_EQ(bag[c.target].GetSerial(), 55u) << c.name;
    }
    // A successful release empties the record, while a failed one keeps the item so that it isn't
    // lost.
    EXPECT_EQ(m_pRoot->GetDropGoodFrom().good.GetSerial(), c.target >= 0 ? 0u : 55u) << c.name;
    // The sound is expected for the full package too, although nothing was put back there.
    if (c.kind != 5) {
      EXPECT_EQ(Sounds(), (std::vector<int>{7024})) << c.name << ": the item's sound (picture 12)";
    }
    m_pRoot->SetDropGoodFrom(SDropSource());
  }
}

TEST_F(DropRebirthTest, RebirthDrugsCountedWithTheSmallestStackUsed) {
  for (int i = 0; i < bagSlots; i++) bag[i].Clear();
  g_RebirthMgr.Update();
  EXPECT_EQ(g_RebirthMgr.m_nDrugCount, 0);
  EXPECT_EQ(g_RebirthMgr.m_dwSerial, 0u);
  bag[2].CopyFrom(Item(31, CRebirthMgr::kDrugIndex, 3, 70));
  bag[5].CopyFrom(Item(32, CRebirthMgr::kDrugIndex, 1, 71));
  bag[6].CopyFrom(Item(33, CRebirthMgr::kDrugIndex, 1, 72));
  // Has another template index, so it must not add to the count: 3 + 1 + 1 = 5.
  bag[8].CopyFrom(Item(34, 2807, 1, 73));
  g_RebirthMgr.SetSwitch(1);
  g_RebirthMgr.Update();
  EXPECT_EQ(g_RebirthMgr.m_nDrugCount, 5);
  EXPECT_EQ(g_RebirthMgr.m_dwSerial, 32u) << "the stack of 1, the first of the two";
  EXPECT_EQ(g_RebirthMgr.m_wDrugLooks, 71);
  EXPECT_EQ(g_RebirthMgr.m_nSwitch, 1) << "kept by the count";
  // The count is taken anew from the bag on each Update, not accumulated: 3 + 1 = 4.
  bag[6].Clear();
  g_RebirthMgr.Update();
  EXPECT_EQ(g_RebirthMgr.m_nDrugCount, 4);
}

// The countdown in use mode (drugs carried): the first second seen is 19,
// each second sounds (0 with 18); after 20 s it quits and closes.
TEST_F(DropRebirthTest, CountdownRunsOutAndQuits) {
  for (int i = 0; i < bagSlots; i++) bag[i].Clear();
  // A carried drug is what makes the window open in use mode. The bag must therefore be filled
  // before the open message.
  bag[0].CopyFrom(Item(31, CRebirthMgr::kDrugIndex, 2, 70));
  m_pRoot->Msg(AUTO_COUNT_DOWN, AUTO_TYPE_OPEN, 20);
  CCountDownWnd* wnd = CountDown();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_byMode, CCountDownWnd::MODE_USE);
  EXPECT_EQ(wnd->m_pMain->m_nSkinType, CCountDownWnd::kUseLook);
  EXPECT_EQ(wnd->m_dwDuration, 20000u);
  EXPECT_EQ(wnd->m_nWidth, 800);
  audio.calls.clear();
  // One millisecond in, 19999 ms remain, which is 19 whole seconds.
  clock.now += 1;
  DrawFrame();
  EXPECT_EQ(wnd->m_nLastSecond, 19);
  // Now 19501 ms have passed and 499 remain, so the second shown is 0. The seconds skipped between
  // the two frames make no sound, hence just two entries below.
  clock.now += 19500;
  DrawFrame();
  EXPECT_EQ(wnd->m_nLastSecond, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{1017, 1018}));
  // 20101 ms have passed, beyond the 20000 of the duration.
  clock.now += 600;
  DrawFrame();  // past the end: the quit is queued for the next frame
  EXPECT_EQ(wnd->m_dwDuration, 0u);
  ASSERT_NE(CountDown(), nullptr);
  DrawFrame();
  EXPECT_EQ(CountDown(), nullptr) << "quit and closed";
}

TEST_F(DropRebirthTest, CountdownWithoutDrugsBuysOne) {
  for (int i = 0; i < bagSlots; i++) bag[i].Clear();
  m_pRoot->Msg(AUTO_COUNT_DOWN, AUTO_TYPE_OPEN, 20);
  CCountDownWnd* wnd = CountDown();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_byMode, CCountDownWnd::MODE_BUY);
  EXPECT_EQ(wnd->m_pMain->m_nSkinType, CCountDownWnd::kBuyLook);
  // The click closes the window at once, without a frame being drawn, unlike the queued quit when
  // time runs out.
  wnd->m_pMain->OnClick(0);
  EXPECT_EQ(CountDown(), nullptr);
}

}  // namespace
