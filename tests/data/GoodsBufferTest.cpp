// The goods buffer (pack 40), the linked-sale entries (pack 39), the lookup
// of an item by pack and serial, and the return of put-aside items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "data/ClientGoodBuf.h"
#include "mainwnd/MainWnd.h"
#include "world/Character.h"

namespace goods_buffer_test {

// A root that notes the window codes it receives.
class NotingRoot : public CMainWnd {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    codes.push_back(std::to_string(code) + "(" + std::to_string(type) + "," + std::to_string(data) + ")");
    return true;
  }
  std::vector<std::string> codes;
};

class GoodsBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pCharacter = &player;
    g_pMainWnd = &root;
    g_ClientGoodBufMgr.InitBuf(32, 0);
  }
  void TearDown() override {
    g_ClientGoodBufMgr.InitBuf(0, 0);
    ClearGoods(g_ClientGoodBufMgr.GetBuf(), CClientGoodBufMgr::kMaxSlots);
    CCtrlGoodIcon::SetReserve(40, 0);
    g_pMainWnd = nullptr;
    g_pCharacter = nullptr;
  }
  static tagGood& Slot(int pack, int slot) { return CCtrlGoodIcon::FindPackHead(pack)[slot]; }
  static void Item(tagGood& g, DWORD serial, int amount = 1, int index = 0) {
    g.Clear();
    g.SetSerial(serial);
    g.SetAmount(amount);
    g.SetIndex(index);
  }
  static const tagGood& Buffered(int i) { return g_ClientGoodBufMgr.GetBuf()[i]; }

  CCharacter player;
  NotingRoot root;
};

TEST_F(GoodsBufferTest, TheBufferTakesAtMost32AndNoMoreThanItsSlots) {
  g_ClientGoodBufMgr.InitBuf(50, 3);
  EXPECT_EQ(g_ClientGoodBufMgr.GetSlotCount(), 32);
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(40), 32);
  EXPECT_EQ(g_ClientGoodBufMgr.GetUserKind(), 3);
  for (int i = 0; i < 33; i++) Item(Slot(7, i), 1000 + i);
  for (int i = 0; i < 33; i++) g_ClientGoodBufMgr.PutGood(1000 + i, false);
  EXPECT_EQ(g_ClientGoodBufMgr.GetGoodCount(), 32);
  EXPECT_TRUE(CCtrlGoodIcon::ExceedReserveMax(40));
  EXPECT_EQ(Slot(7, 32).GetSerial(), 1032u);  // the 33rd stays where it was
  EXPECT_EQ(Slot(7, 31).GetSerial(), 0u);
  EXPECT_EQ(Buffered(31).GetSerial(), 1031u);

  // A new user gets everything back first, then its own slot count.
  g_ClientGoodBufMgr.InitBuf(2, 1);
  EXPECT_EQ(g_ClientGoodBufMgr.GetGoodCount(), 0);
  EXPECT_EQ(Slot(7, 31).GetSerial(), 1031u);
  for (int i = 0; i < 3; i++) g_ClientGoodBufMgr.PutGood(1000 + i, false);
  EXPECT_EQ(g_ClientGoodBufMgr.GetGoodCount(), 2);
  EXPECT_EQ(Slot(7, 2).GetSerial(), 1002u);
}

TEST_F(GoodsBufferTest, HeldRecordsComeFirstThenThePacksInOrderAndTheNoticeFollows) {
  Item(player.m_SubmitItem, 5);
  player.m_SubmitItem.SetFromPack(8);
  player.m_SubmitItem.SetFromPos(4);
  Item(Slot(1, 0), 5);  // the same serial in the bag: the pending record is taken first
  Item(player.m_HandItem, 6);
  player.m_HandItem.SetFromPack(2);
  player.m_HandItem.SetFromPos(9);
  Item(Slot(7, 3), 7);
  Item(Slot(2, 0), 7);  // pack 2 comes before pack 7
  g_ClientGoodBufMgr.SetNotify(4438, 7, 9);
  for (DWORD serial : {5u, 6u, 7u}) g_ClientGoodBufMgr.PutGood(serial, serial != 6);
  const struct {
    DWORD serial;
    int pack, slot;
  } expected[] = {{5, 8, 4}, {6, 2, 9}, {7, 2, 0}};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(Buffered(i).GetSerial(), expected[i].serial);
    EXPECT_EQ(Buffered(i).m_nFromPack, expected[i].pack) << i;
    EXPECT_EQ(Buffered(i).m_nFromPos, expected[i].slot) << i;
  }
  EXPECT_EQ(player.m_SubmitItem.GetSerial(), 0u);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 0u);
  EXPECT_EQ(Slot(1, 0).GetSerial(), 5u);
  EXPECT_EQ(Slot(7, 3).GetSerial(), 7u);
  // The buffer's notices (clearing the live records also tells the root of
  // the packs' change: 1301, 1305, 1306).
  auto notices = [&] {
    std::vector<std::string> out;
    for (const std::string& code : root.codes)
      if (code.rfind("4438", 0) == 0) out.push_back(code);
    return out;
  };
  EXPECT_EQ(notices(), (std::vector<std::string>{"4438(7,9)", "4438(7,9)"}));

  // A serial no pack holds, or 0, changes nothing and tells nobody.
  g_ClientGoodBufMgr.PutGood(12345, true);
  g_ClientGoodBufMgr.PutGood(0, true);
  EXPECT_EQ(g_ClientGoodBufMgr.GetGoodCount(), 3);
  EXPECT_EQ(notices().size(), 2u);
}

TEST_F(GoodsBufferTest, ItemsGoBackToTheirSlotsOrStacksOrTheFirstFreeSlot) {
  Item(Slot(4, 6), 40);   // equipment: back into its slot
  Item(Slot(6, 2), 41);   // quick-use part of the bag: its slot is taken meanwhile
  Item(Slot(7, 0), 42, 3);
  Item(Slot(31, 0), 43);  // a pack of two, full when it comes back
  for (DWORD serial : {40u, 41u, 42u, 43u}) g_ClientGoodBufMgr.PutGood(serial, false);
  Item(Slot(6, 2), 50);
  Item(Slot(7, 5), 42, 0);  // a stack of the same serial: amounts add, 0 counting as 1
  Item(Slot(31, 0), 51);
  Item(Slot(31, 1), 52);
  EXPECT_EQ(CCtrlGoodIcon::ReturnItems(40, 42), 1);
  EXPECT_EQ(g_ClientGoodBufMgr.GetGoodCount(), 3);
  EXPECT_EQ(Slot(7, 5).GetAmount(), 4);
  EXPECT_EQ(Slot(7, 0).GetSerial(), 0u);

  g_ClientGoodBufMgr.FreeBuf();
  EXPECT_EQ(Slot(4, 6).GetSerial(), 40u);
  EXPECT_EQ(Slot(47, 0).GetSerial(), 41u);  // the first free slot of the whole bag
  // The item with nowhere to go stays in the buffer, and the count says so.
  EXPECT_EQ(g_ClientGoodBufMgr.GetGoodCount(), 1);
  EXPECT_EQ(Buffered(3).GetSerial(), 43u);
  // The freed place takes the next item.
  Item(Slot(7, 9), 60);
  g_ClientGoodBufMgr.PutGood(60, false);
  EXPECT_EQ(Buffered(0).GetSerial(), 60u);
}

TEST_F(GoodsBufferTest, TheHeldItemsGoBackAndThePointerEmpties) {
  Item(player.m_HandItem, 70);
  player.m_HandItem.SetFromPack(1);
  player.m_nHoldMode = 2;  // money on the pointer: no item to return
  EXPECT_EQ(CCtrlGoodIcon::ReturnItems(0, 0), 0);
  player.m_nHoldMode = 3;
  EXPECT_EQ(CCtrlGoodIcon::ReturnItems(0, 0), 1);
  EXPECT_EQ(player.m_nHoldMode, 0);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 0u);
  EXPECT_EQ(Slot(1, 0).GetSerial(), 70u);
  Item(player.m_SubmitItem, 71);
  player.m_SubmitItem.SetFromPack(6);
  player.m_SubmitItem.SetFromPos(5);
  EXPECT_EQ(CCtrlGoodIcon::ReturnItems(-1, 0), 1);
  EXPECT_EQ(Slot(6, 5).GetSerial(), 71u);
}

TEST_F(GoodsBufferTest, LookupsByIndexAndBySerial) {
  Item(Slot(7, 1), 80, 1, 0);
  Item(Slot(7, 4), 81, 1, 300);
  Item(Slot(7, 6), 82, 1, 300);
  EXPECT_EQ(CClientGoodBufMgr::FindItemByIndex(7, 300), 81u);  // the empty slots between are skipped
  EXPECT_EQ(CClientGoodBufMgr::FindItemByIndex(7, 0), 80u);
  EXPECT_EQ(CClientGoodBufMgr::FindItemByIndex(7, 5), 0u);
  tagGood& pet = Slot(3, 1);
  pet.Clear();
  pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
  pet.SetSerial(90);
  pet.m_byWire[GOOD_OFS_INDEX] = 5;  // a pet has no template index: it counts as 0
  EXPECT_EQ(CClientGoodBufMgr::FindItemByIndex(3, 5), 0u);
  EXPECT_EQ(CClientGoodBufMgr::FindItemByIndex(3, 0), 90u);

  EXPECT_EQ(g_ItemsMgr.FindItem(7, 82), &Slot(7, 6));
  EXPECT_EQ(g_ItemsMgr.FindItem(7, 99), nullptr);
  EXPECT_EQ(g_ItemsMgr.FindItem(14, 82), nullptr);  // no such pack
  EXPECT_EQ(g_ItemsMgr.FindItem(7, 0), nullptr);
  g_LinkeItemSaleMgr.GetSaleItem()->item.SetSerial(77);
  EXPECT_EQ(g_ItemsMgr.FindItem(39, 77), &g_LinkeItemSaleMgr.GetSaleItem()->item);
  g_LinkeItemSaleMgr.Clear();
  EXPECT_EQ(g_ItemsMgr.FindItem(39, 77), nullptr);
}

}  // namespace goods_buffer_test
