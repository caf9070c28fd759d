// The click-and-click drag of the item slots: local moves, requests between
// packs, splits and merges, and a long random run that must keep every item.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/RecordingItemSeams.h"
#include "data/Good.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"

namespace {

class ItemDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pCharacter = &player;
    SetPlayerSeams(&seams);
    clock.now = 100000;
  }
  void TearDown() override {
    SetPlayerSeams(nullptr);
    g_pCharacter = nullptr;
  }
  tagGood& Slot(int pack, int slot) { return CCtrlGoodIcon::FindPackHead(pack)[slot]; }
  void Put(int pack, int slot, DWORD serial, int stdMode, int amount = 1) {
    tagGood& g = Slot(pack, slot);
    g.Clear();
    g.SetSerial(serial);
    g.SetStdMode(stdMode);
    g.SetAmount(amount);
  }
  // A press and release over a slot.
  void Click(int pack, int slot) { test::ClickSlot(pack, slot); }
  void EmptyHand() {
    player.m_nHoldMode = 0;
    player.m_HandItem.Clear();
  }
  std::string Requests() {
    std::string out;
    for (const std::string& s : seams.log) out += (out.empty() ? "" : " ") + s;
    seams.log.clear();
    return out;
  }

  platform::ScopedManualClock clock;
  test::DragRecordingSeams seams;
  CCharacter player;
};

TEST_F(ItemDragTest, LocalMovesAndRequestsBetweenPacks) {
  Put(1, 0, 11, 10);
  Put(1, 5, 12, 20);
  Click(1, 0);
  EXPECT_EQ(player.m_nHoldMode, 1);
  EXPECT_EQ(Slot(1, 0).GetSerial(), 0u);
  Click(1, 5);  // the bag swap: the other sword goes on the mouse
  EXPECT_EQ(Slot(1, 5).GetSerial(), 11u);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 12u);
  Click(6, 2);  // onto the shortcut bar: local
  EXPECT_EQ(Slot(6, 2).GetSerial(), 12u);
  EXPECT_EQ(player.m_nHoldMode, 0);
  EXPECT_EQ(Requests(), "");

  Put(7, 3, 13, 400);
  Click(7, 3);
  Click(1, 9);  // pack 7 to the bag: the server moves it
  EXPECT_EQ(Requests(), "1000(13,7:3>1:9,1)");
  EXPECT_EQ(player.m_SubmitItem.GetSerial(), 13u);
  EXPECT_EQ(player.m_nHoldMode, 0);
}

TEST_F(ItemDragTest, MovesOfTheShopsGoodsCarryTheOpenShop) {
  CGameData data;
  CGlobalData global;  // holds the NPC trade list
  CGameData* saved = g_pGameData;
  CGlobalData* savedGlobal = g_pGlobalData;
  g_pGameData = &data;
  g_pGlobalData = &global;
  data.m_nCurShopId = 12;
  Put(1, 0, 25, 10);
  Click(1, 0);
  Click(8, 4);
  Put(1, 1, 26, 202, 5);
  CCtrlGoodIcon::ReturnItems(-1, 0);
  CCtrlGoodIcon::SplitOnMouse(&Slot(1, 1), 1, 1, 2);
  Click(9, 0);  // a split part to the NPC trade list
  Put(7, 0, 27, 400);
  CCtrlGoodIcon::ReturnItems(-1, 0);
  Click(7, 0);
  Click(1, 2);  // no shop
  EXPECT_EQ(Requests(), "1000(25,1:0>8:4,1,shop 12) 1000(26,1:1>9:0,2,shop 12) 1000(27,7:0>1:2,1)");
  g_pGlobalData = savedGlobal;
  g_pGameData = saved;
}

TEST_F(ItemDragTest, ARecordThatFitsNowhereIsNeverDropped) {
  for (int slot = 0; slot < 75; slot++) Put(7, slot, 300 + slot, 400);
  Click(7, 0);
  Click(1, 0);  // to the bag: the request is in flight
  EXPECT_EQ(Requests(), "1000(300,7:0>1:0,1)");
  Put(7, 0, 299, 400);  // meanwhile its slot filled

  // No answer, and its pack is full: the item waits on the mouse.
  CCtrlGoodIcon::ReturnItems(-1, 0);
  EXPECT_EQ(player.m_SubmitItem.GetSerial(), 0u);
  EXPECT_EQ(player.m_nHoldMode, 1);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 300u);
  EXPECT_EQ(player.m_nHoldPack, 7);
  CCtrlGoodIcon::ReturnItems(0, 0);  // still nowhere to go: it stays there
  EXPECT_EQ(player.m_nHoldMode, 1);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 300u);

  // With the mouse busy, the held item goes back first when it can; when it
  // cannot, the request waits instead of losing either.
  clock.Advance(600);
  Click(1, 0);  // the held item goes to the bag and is sent
  EXPECT_EQ(Requests(), "1000(300,7:0>1:0,1)");
  Put(7, 1, 298, 400);
  Click(7, 1);  // another item of the full pack on the mouse
  Put(7, 1, 297, 400);
  CCtrlGoodIcon::ReturnItems(-1, 0);
  EXPECT_EQ(player.m_SubmitItem.GetSerial(), 300u);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 298u);
  Slot(7, 5).Clear();  // a slot frees
  CCtrlGoodIcon::ReturnItems(-1, 0);
  EXPECT_EQ(Slot(7, 5).GetSerial(), 300u);
  EXPECT_EQ(player.m_SubmitItem.GetSerial(), 0u);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 298u);
  EmptyHand();
  CCtrlGoodIcon::ClearItems(7, 0);
}

TEST_F(ItemDragTest, SplitCountsOutsideTheStackAreRefused) {
  Put(1, 2, 31, 202, 10);
  for (int count : {-1, 11, 1 << 30}) {
    CCtrlGoodIcon::SplitOnMouse(&Slot(1, 2), 1, 2, count);
    EXPECT_EQ(player.m_nHoldMode, 0) << count;
    EXPECT_EQ(Slot(1, 2).GetAmount(), 10) << count;
  }
  CCtrlGoodIcon::SplitOnMouse(&Slot(1, 2), 1, 2, 0);  // 0 means one
  EXPECT_EQ(player.m_HandItem.GetAmount(), 1);
  EXPECT_EQ(Slot(1, 2).GetAmount(), 9);
  CCtrlGoodIcon::ReturnItems(0, 0);
}

TEST_F(ItemDragTest, EquipmentGoesOnlyToTheBag) {
  Put(4, 2, 21, 10);
  Click(4, 2);
  Click(7, 0);
  EXPECT_EQ(Requests(), "");
  EXPECT_EQ(player.m_HandItem.GetSerial(), 21u);  // still on the mouse
  Click(1, 4);
  EXPECT_EQ(Requests(), "1000(21,4:2>1:4,1)");
}

TEST_F(ItemDragTest, SplitIntoAnEmptySlotAsksTheServer) {
  Put(1, 2, 31, 202, 10);
  CCtrlGoodIcon::SplitOnMouse(&Slot(1, 2), 1, 2, 4);
  EXPECT_EQ(player.m_nHoldMode, 3);
  EXPECT_EQ(Slot(1, 2).GetAmount(), 6);
  Click(1, 7);
  EXPECT_EQ(Requests(), "4112(31,0,4,0)");
  EXPECT_EQ(player.m_nHoldMode, 0);
  EXPECT_EQ(Slot(1, 2).GetAmount(), 10);  // the part went back meanwhile

  // Back onto its own stack: nothing is sent.
  CCtrlGoodIcon::SplitOnMouse(&Slot(1, 2), 1, 2, 3);
  Click(1, 2);
  EXPECT_EQ(Slot(1, 2).GetAmount(), 10);
  EXPECT_EQ(Requests(), "");
  // The whole stack is a whole item.
  CCtrlGoodIcon::SplitOnMouse(&Slot(1, 2), 1, 2, 10);
  EXPECT_EQ(player.m_nHoldMode, 1);
  EXPECT_EQ(Slot(1, 2).GetSerial(), 0u);
}

TEST_F(ItemDragTest, MergeInThePackCombinesAndWaitsForTheAnswer) {
  Put(1, 0, 41, 202, 3);
  Put(6, 1, 42, 202, 2);
  Click(6, 1);
  Click(1, 0);  // same kind: the bag and its bar are one pack to the server
  EXPECT_EQ(Requests(), "4112(41,42,262,2)");
  EXPECT_EQ(player.m_SubmitItem.GetSerial(), 42u);
  CCtrlGoodIcon::ReturnItems(-1, 0);  // no answer: back to the bar, at the submitted slot 0
  EXPECT_EQ(Slot(6, 0).GetSerial(), 42u);
}

TEST_F(ItemDragTest, ReserveLimitsByPackAndMode) {
  struct SCase {
    int pack, mode, count;
    bool full;
  };
  const SCase cases[] = {
      {10, 24, 17, false}, {10, 24, 18, true}, {10, 25, 32, true}, {10, 27, 8, true}, {10, 3, 500, false},
      {11, 0, 8, false},   {11, 0, 9, true},   {13, 4, 1, true},   {13, 15, 1, true}, {13, 12, 1, false},
      {13, 12, 2, true},   {13, 5, 31, false}, {13, 5, 32, true},  {21, 0, 8, true},  {41, 0, 2, true},
      {41, 0, 1, false},   {22, 0, 40, false}, {40, 0, 0, true},  // an empty goods buffer has no room
  };
  for (const SCase& c : cases) {
    CCtrlGoodIcon::SetPackMode(c.pack, c.mode);
    CCtrlGoodIcon::SetReserve(c.pack, c.count);
    EXPECT_EQ(CCtrlGoodIcon::ExceedReserveMax(c.pack), c.full) << c.pack << " mode " << c.mode << " at " << c.count;
    CCtrlGoodIcon::SetPackMode(c.pack, 0);
    CCtrlGoodIcon::SetReserve(c.pack, 0);
  }
}

TEST_F(ItemDragTest, PutAsideAndTakeBack) {
  // The own offer takes nine; the tenth stays on the mouse.
  CCtrlGoodIcon::SetReserve(11, 9);
  Put(1, 0, 51, 10);
  Click(1, 0);
  Click(11, 0);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 51u);
  EXPECT_EQ(Slot(11, 0).GetSerial(), 0u);
  CCtrlGoodIcon::SetReserve(11, 0);
  CCtrlGoodIcon::ReturnItems(0, 0);

  // The compose pack appends and stays compacted; its origin is kept.
  CCtrlGoodIcon::SetPackMode(21, 10);
  Put(1, 1, 52, 5);
  Put(1, 2, 53, 6);
  Click(1, 1);
  Click(21, 5);
  Click(1, 2);
  Click(21, 7);
  EXPECT_EQ(Slot(21, 0).GetSerial(), 52u);
  EXPECT_EQ(Slot(21, 1).GetSerial(), 53u);
  EXPECT_EQ(Slot(21, 1).m_nFromPos, 2);
  EXPECT_EQ(CCtrlGoodIcon::GetReserve(21), 2);
  Click(21, 0);  // taken out: the next moves up
  EXPECT_EQ(player.m_HandItem.GetSerial(), 52u);
  EXPECT_EQ(Slot(21, 0).GetSerial(), 53u);
  EXPECT_EQ(CCtrlGoodIcon::GetReserve(21), 1);
  CCtrlGoodIcon::ReturnItems(0, 0);
  EXPECT_EQ(Slot(1, 1).GetSerial(), 52u);
  CCtrlGoodIcon::ClearItems(21, 0);
  CCtrlGoodIcon::SetReserve(21, 0);
  CCtrlGoodIcon::SetPackMode(21, 0);

  // The sending pack keeps its places; the mail pack swaps.
  Put(25, 0, 61, 5);
  Put(25, 2, 62, 5);
  CCtrlGoodIcon::SetReserve(25, 2);
  Click(25, 0);
  EXPECT_EQ(Slot(25, 0).GetSerial(), 0u);
  EXPECT_EQ(Slot(25, 2).GetSerial(), 62u);
  CCtrlGoodIcon::ClearItems(25, 0);
  CCtrlGoodIcon::SetReserve(25, 0);
  EmptyHand();

  Put(22, 1, 71, 5);
  Put(1, 3, 72, 5);
  Click(1, 3);
  Click(22, 1);
  EXPECT_EQ(Slot(22, 1).GetSerial(), 72u);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 71u);
  CCtrlGoodIcon::ClearItems(22, 0);
  EmptyHand();
}

TEST_F(ItemDragTest, DoubleClicksUseOrTakeOff) {
  Put(4, 2, 91, 10);
  CCtrlGoodIcon worn;
  worn.m_nPack = 4;
  worn.m_nSlot = 2;
  worn.OnLeftButtonDown(0, 0);
  worn.OnLeftButtonUp(0, 0);  // the first release picks it up
  worn.OnLeftButtonDClick(0, 0);
  worn.OnLeftButtonUp(0, 0);  // skipped
  EXPECT_EQ(Requests(), "1000(91,4:2>1:2,1)");
  EXPECT_EQ(worn.m_bSkipNextUp, 0);
  CCtrlGoodIcon::ReturnItems(-1, 0);  // the answer: no request waits now

  Put(1, 4, 92, 1);
  CCtrlGoodIcon bag;
  bag.m_nPack = 1;
  bag.m_nSlot = 4;
  bag.OnLeftButtonDown(0, 0);
  bag.OnLeftButtonUp(0, 0);
  clock.Advance(600);
  bag.OnLeftButtonDClick(0, 0);  // the held item goes back and is used
  EXPECT_EQ(Requests(), "1000(92,1:4>253:0,0)");
}

TEST_F(ItemDragTest, EquipmentNeverGoesAside) {
  Put(4, 0, 81, 10);
  Click(4, 0);
  Click(21, 0);
  EXPECT_EQ(Slot(21, 0).GetSerial(), 0u);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 81u);
  EmptyHand();
}

// Picks, drops, splits, merges, put-asides and returns in a seeded random
// order: every serial keeps its amount across the bag, pack 7, the reserve
// packs (the compacted 13, the mail's swapping 22, the sending 25 that keeps
// places), the mouse and the request in flight.
TEST_F(ItemDragTest, RandomDragsKeepEveryItem) {
  std::map<DWORD, int> expected;
  for (int i = 0; i < 20; i++) {
    const int pack = i < 14 ? 1 : 7;
    const DWORD serial = 100 + i;
    const int stdMode = i % 3 == 0 ? 10 : 202;  // swords and stacks of one kind
    const int amount = stdMode == 202 ? 1 + i % 5 : 1;
    Put(pack, pack == 1 ? i * 2 : i - 14, serial, stdMode, amount);
    expected[serial] = amount;
  }
  auto count = [&] {
    std::map<DWORD, int> seen;
    for (int slot = 0; slot < 43; slot++) {
      const tagGood& g = Slot(47, slot);
      if (g.GetSerial()) seen[g.GetSerial()] += g.GetAmount();
    }
    for (int pack : {7, 13, 22, 25}) {
      for (int slot = 0; slot < CCtrlGoodIcon::FindPackMax(pack); slot++) {
        const tagGood& g = Slot(pack, slot);
        if (g.GetSerial()) seen[g.GetSerial()] += g.GetAmount();
      }
    }
    if ((player.m_nHoldMode == 1 || player.m_nHoldMode == 3) && player.m_HandItem.GetSerial()) {
      seen[player.m_HandItem.GetSerial()] += player.m_HandItem.GetAmount();
    }
    if (player.m_SubmitItem.GetSerial()) seen[player.m_SubmitItem.GetSerial()] += player.m_SubmitItem.GetAmount();
    return seen;
  };
  // Stacks merged by the server are not modelled: a merge request is answered
  // by giving the item back, as when no answer comes.
  const int reservePacks[] = {13, 22, 25};
  int putAside = 0;  // steps that ended with a record put aside
  platform::SeedRandom(33);
  for (int step = 0; step < 4000; step++) {
    const int action = platform::Random() % 12;
    const int pack = platform::Random() % 3 == 0 ? 7 : (platform::Random() % 4 == 0 ? 6 : 1);
    const int slot = platform::Random() % (pack == 6 ? 7 : 20);
    const int reserve = reservePacks[platform::Random() % 3];
    if (action < 6) {
      Click(pack, slot);
    } else if (action == 10) {
      Click(reserve, platform::Random() % CCtrlGoodIcon::FindPackMax(reserve));
    } else if (action == 11) {
      CCtrlGoodIcon::ReturnItems(reserve, 0);
    } else if (action == 6 && player.m_nHoldMode == 0) {
      tagGood& g = Slot(pack, slot);
      if (g.GetSerial()) CCtrlGoodIcon::SplitOnMouse(&g, pack, slot, platform::Random() % (g.GetAmount() + 1));
    } else if (action == 7) {
      CCtrlGoodIcon::ReturnItems(0, 0);
    } else {
      CCtrlGoodIcon::ReturnItems(-1, 0);
      clock.Advance(600);
    }
    ASSERT_EQ(count(), expected) << "step " << step;
    for (int r : reservePacks) putAside += Slot(r, 0).GetSerial() != 0;
  }
  // The run went through requests between packs, merges and splits.
  const std::string requests = Requests();
  EXPECT_NE(requests.find("1000("), std::string::npos);
  EXPECT_NE(requests.find(",0,"), std::string::npos);  // a split into an empty slot
  EXPECT_NE(requests.find("4112("), std::string::npos);
  EXPECT_GT(putAside, 100);
  for (int reserve : reservePacks) {
    CCtrlGoodIcon::ClearItems(reserve, 0);
    CCtrlGoodIcon::SetReserve(reserve, 0);
  }
}

}  // namespace
