// The player's helper: counting deferred messages, the item request in
// flight (refusal, expiry, the wardrobe's packs), using an item by serial,
// money moves, marbles, potions and their cool-downs, the status word, the
// server time, titles, the player menu, closing the NPC windows and the
// current pet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlMenuWndQ.h"
#include "platform/win32/Clock.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"
#include "world/RecordingSeams.h"
#include "world/WorldFixture.h"

namespace self_helper_test {

// Drives the player's helper against a real character and compares what it changes with what it
// asks of others. Each test fills item records or player values, calls the helper, then reads the
// results from the character, the recorded seam calls, the message boxes, the chat lines or the
// event log. The boxes and the deferred messages are kept outside the fixture, so they are emptied
// before and after every test. Tests that depend on time set a manual clock or the character's
// frame tick themselves.
class SelfHelperTest : public test::WorldTest {
 protected:
  // The base set-up comes first because g_pCharacter is read straight after it.
  void SetUp() override {
    WorldTest::SetUp();
    me = g_pCharacter;
    me->SetId(test::kPlayerId);
    helper = &me->m_SelfHelper;
    CMsgBoxMgr::Clear();
    CSelfHelper::ClearFrameMsgs();
  }
  // The two shared lists are emptied before the base class takes the world down.
  void TearDown() override {
    CMsgBoxMgr::Clear();
    CSelfHelper::ClearFrameMsgs();
    WorldTest::TearDown();
  }
  // The slot counts from the start of the bag within m_Items, and no bounds are checked.
  tagGood& Bag(int slot) { return me->m_Items[PACKS_BAG + slot]; }
  // An item record of that class, shape and count.
  static void Make(tagGood& good, DWORD serial, int stdMode, int shape = 0, int amount = 0, int looks = 0) {
    // The numbers are narrowed to 16 bits, and SetWire then loads the finished image into the
    // record as a whole, so earlier contents do not carry over.
    packwriter::ItemImage i;
    i.serial = serial;
    i.stdMode = static_cast<uint16_t>(stdMode);
    i.shape = static_cast<uint16_t>(shape);
    i.amount = static_cast<uint16_t>(amount);
    i.looks = static_cast<uint16_t>(looks);
    good.SetWire(packwriter::ItemImageBytes(i).data(), 1);
  }
  // Taking the boxes empties the list, so a second call returns just those opened since the first.
  std::vector<tagMsgBoxInfo> Boxes() { return test::TakeMsgBoxes(); }
  // Gives the newest line as "channel:text", for instance "12:...", and an empty string when there
  // are no lines.
  std::string LastChat() {
    const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
    return lines.empty() ? "" : std::to_string(lines.back().nChannel) + ":" + lines.back().strText;
  }
  // Another player on the map at (x, y).
  CSimpleCharacter* AddPlayer(DWORD id, int x, int y, const char* name, BYTE sex = 0) {
    return Add(id, KIND_PLAYER, x, y, name, 0, sex);
  }

  CCharacter* me = nullptr;
  CSelfHelper* helper = nullptr;
  // Being a member, it is installed before SetUp runs and removed after TearDown.
  test::RecordingSeams seams;
};

TEST_F(SelfHelperTest, QueuedMessagesAreCountedByCodeTypeAndData) {
  CSelfHelper::PushFrameMsg(901, 1, 2);
  EXPECT_EQ(CSelfHelper::PushFrameMsg(901, 1, 2, nullptr, 3), 2);  // the queue's length
  CSelfHelper::PushFrameMsg(901, 1, 3);
  // Three messages are waiting; two share 901, 1 and 2, and the third differs in its data and is
  // not counted.
  EXPECT_EQ(CSelfHelper::CountFrameMsg(901, 1, 2), 2);
  EXPECT_EQ(CSelfHelper::CountFrameMsg(901, 1, 4), 0);
  // Clear() is called on one helper but also empties the queue that the static functions use.
  helper->Clear();
  EXPECT_EQ(CSelfHelper::CountFrameMsg(901, 1, 2), 0);
}

// A request moves the item into m_SubmitItem and starts a time limit. An age of exactly 5000 ms
// still counts as waiting; at 5001 ms the item is given back and CheckSubmit() answers false.
TEST_F(SelfHelperTest, AnItemRequestHoldsItsItemUntilAnsweredOrGivenBack) {
  platform::ScopedManualClock clock;
  clock.now = 100000;
  Make(Bag(4), 77, 10);
  ASSERT_TRUE(helper->Submit(&Bag(4), 1, 4, 253, 0));
  EXPECT_EQ(Bag(4).GetSerial(), 0u);  // the item leaves its slot
  EXPECT_EQ(me->m_SubmitItem.GetSerial(), 77u);
  EXPECT_EQ(me->m_nSubmitCode, 1);
  clock.now += 400;
  Make(Bag(5), 78, 10);
  EXPECT_FALSE(helper->Submit(&Bag(5), 1, 5, 253, 0));  // one at a time
  clock.now = 100000 + 5000;
  EXPECT_TRUE(helper->CheckSubmit());
  EXPECT_EQ(seams.Joined(), "");
  clock.now = 100000 + 5001;
  EXPECT_FALSE(helper->CheckSubmit());  // given back
  EXPECT_EQ(seams.Joined(), "ReturnItems(-1,0)");
  // Back in the bag (the first free slot: a bag record does not keep its slot).
  bool back = false;
  // The other item still occupies slot 5, so the search goes by serial and accepts whichever slot
  // the returned item got.
  for (int i = 0; i < 43; i++) back = back || Bag(i).GetSerial() == 77u;
  EXPECT_TRUE(back);

  ASSERT_TRUE(helper->Submit(&Bag(5), ' ', 5, 0, 0));  // the wardrobe's pack: the item stays
  EXPECT_EQ(Bag(5).GetSerial(), 78u);
  // Ending the request by hand leaves nothing in flight, which CheckSubmit() also reports as
  // false.
  helper->EndSubmit();
  EXPECT_FALSE(helper->CheckSubmit());

  // Hold mode 1 means an item is on the mouse. Submitting that item must reset both the mode and
  // the pack, or the mouse would still count as holding something that is now in flight.
  me->m_nHoldMode = 1;  // from the mouse: the mouse is emptied
  me->m_nHoldPack = 1;
  Make(me->m_HandItem, 79, 10);
  clock.now += 1000;
  ASSERT_TRUE(helper->Submit(&me->m_HandItem, 1, 2, 4, 0));
  EXPECT_EQ(me->m_nHoldMode, 0);
  EXPECT_EQ(me->m_nHoldPack, 0);
}

// The same serial lies in two packs, with the equipment filled first, so finding the bag's copy
// proves that the search order decides and not the order of filling. Serial 0 is refused before
// any question is asked, which is why the first call leaves no text.
TEST_F(SelfHelperTest, UsingAnItemBySerialSearchesThePacksInOrder) {
  Make(me->m_Items[PACKS_EQUIP + 2], 55, 10);  // pack 4
  Make(Bag(7), 55, 10);                       // pack 1 comes first
  EXPECT_FALSE(helper->UseItem(0));
  ASSERT_TRUE(helper->UseItem(55));
  EXPECT_EQ(seams.Joined(), "IsUsableGood(55) SendGoodOperate(55,1,7,253,0)");
  seams.calls.clear();
  seams.usable = false;
  EXPECT_FALSE(helper->UseItem(55));  // the first match is not usable: the search ends
  EXPECT_EQ(seams.Joined(), "IsUsableGood(55)");
  seams.usable = true;
  // Anything in m_SubmitItem blocks a new use, whether or not the wanted serial can be found.
  Make(me->m_SubmitItem, 1, 10);  // a request in flight
  EXPECT_FALSE(helper->UseItem(55));
  EXPECT_FALSE(helper->UseItem(66));
}

TEST_F(SelfHelperTest, MoneyMovesByTheTable) {
  struct Move {
    int from, to, code;
  };
  // Place 1 is the money carried, 2 the warehouse and 3 the safe. Each direction has its own code:
  // 1 to 2 is 1, and 2 to 1 is 2. Warehouse and safe have no direct move, so both directions
  // between them give -1.
  const Move moves[] = {{1, 0, 0}, {1, 2, 1}, {2, 1, 2}, {1, 3, 3}, {3, 1, 4}, {2, 3, -1}, {3, 2, -1}, {0, 1, -1}};
  for (const Move& m : moves) EXPECT_EQ(CSelfHelper::GoldMoveCode(m.from, m.to), m.code) << m.from << m.to;

  // The first call picks the money up and the next names the target. A refused target opens a box
  // but keeps the drag, so the later move to GOLD_BODY still starts from the warehouse.
  helper->MoveGold(GOLD_WAREHOUSE);  // a drag from the warehouse
  EXPECT_EQ(me->m_nHoldMode, 2);
  helper->MoveGold(GOLD_SAFE);
  std::vector<tagMsgBoxInfo> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "不能这样转移金币");
  helper->MoveGold(GOLD_BODY);
  boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "你想放下多少钱?");
  // The box carries the move with it: the source is in nOkType and the target in nOkData.
  EXPECT_EQ(boxes[0].nOkCode, 1558);
  EXPECT_EQ(boxes[0].nOkType, GOLD_WAREHOUSE);
  EXPECT_EQ(boxes[0].nOkData, GOLD_BODY);
  EXPECT_EQ(boxes[0].nMaxInput, 7u);
  helper->MoveGold(GOLD_WAREHOUSE);  // the same place again: cancelled
  EXPECT_EQ(me->m_nHoldMode, 0);
  // Hold mode 1 belongs to an item, and a money drag must not overwrite it.
  me->m_nHoldMode = 1;  // an item in the hand: nothing
  helper->MoveGold(GOLD_BODY);
  EXPECT_EQ(me->m_nHoldMode, 1);
  me->m_nHoldMode = 0;

  // 100 carried and 50 in the warehouse, with nothing put in the safe, so even 1 from there is too
  // much.
  me->SetCurrencyAmount(100, 0);
  me->SetInfoU32(PLAYER_WAREHOUSE_GOLD, 50);
  struct Send {
    int from, to, amount;
    const char* call;
    const char* chat;
  };
  // The whole amount may be moved, but one more is refused: 100 of 100 is sent with move code 1,
  // while 101 gives a chat line and no call. A pair without a move code gives neither.
  const Send sends[] = {
      {1, 2, 100, "SendDropGold(100,1)", nullptr},
      {1, 2, 101, "", "12:你身边没有这么多钱!"},
      {2, 1, 51, "", "12:你仓库没有这么多钱!"},
      {3, 1, 1, "", "12:你保保箱没有这么多钱!"},
      {2, 3, 10, "", nullptr},  // no such move
  };
  for (const Send& s : sends) {
    seams.calls.clear();
    // The channel is emptied so that a line from the case before cannot pass for this one's.
    g_pGlobalData->m_TalkMgr.Clear(12);
    // Starts a drag first; without it the check that the drag ends would prove nothing.
    helper->MoveGold(s.from);
    helper->SendGoldMove(s.from, s.to, s.amount);
    EXPECT_EQ(seams.Joined(), s.call) << s.from << s.to;
    EXPECT_EQ(LastChat(), s.chat ? s.chat : "") << s.from << s.to;
    EXPECT_EQ(me->m_nHoldMode, 0);  // the drag ends
  }
}

TEST_F(SelfHelperTest, MarblesSuitTheProfessionAndTheLevel) {
  struct Case {
    int shape, profession, level;
    bool usable;
  };
  // The shape has to match both values. Shape 1 suits profession 0 at level 1 but not at 41, where
  // shape 2 does. Shape 4 suits profession 1 at level 40 but not profession 0 at the same level.
  // Profession 9 takes shape 1 like profession 0, and shapes 0 and 9 are refused.
  const Case cases[] = {{1, 0, 1, true},   {1, 0, 41, false}, {2, 0, 41, true},  {4, 1, 40, true},
                        {4, 0, 40, false}, {1, 9, 5, true},   {4, 9, 5, false},  {7, 0, 99, true},
                        {8, 1, 81, true},  {9, 0, 5, false},  {0, 0, 5, false}};
  for (const Case& c : cases) {
    me->SetInfoByte(PLAYER_PROFESSION, static_cast<BYTE>(c.profession));
    me->SetLevel(c.level);
    tagGood marble;
    Make(marble, 1, 267, c.shape, 1);
    EXPECT_EQ(helper->IsUsableHoodle(marble), c.usable) << c.shape << "/" << c.profession << "/" << c.level;
  }
  for (int level : {1, 41, 57, 81}) EXPECT_TRUE(CSelfHelper::IsHoodleLevel(level)) << level;
  EXPECT_FALSE(CSelfHelper::IsHoodleLevel(40));

  me->SetInfoByte(PLAYER_PROFESSION, 0);
  me->SetLevel(10);
  // At level 10 the three in slot 0 count, the five in slot 1 do not, and the one on the mouse
  // adds 1, which makes 4.
  Make(Bag(0), 200, 267, 1, 3, 900);
  Make(Bag(1), 201, 267, 2, 5);  // not usable at level 10
  Make(me->m_HandItem, 202, 267, 1, 0, 901);  // a count of 0 counts 1
  me->m_HandItem.SetDC1(4);
  helper->UpdateHoodleNum();
  EXPECT_EQ(helper->GetHoodleCount(), 0);  // only while the player uses marbles
  me->SetInfoU32(PLAYER_SHOW_FLAGS, 0x8);
  me->SetInfoU16(PLAYER_HOODLE_VALUE, 6);
  helper->UpdateHoodleNum();
  EXPECT_EQ(helper->GetHoodleCount(), 4);
  // Only the marble on the mouse was given a DC1 value, 4; those in the bag add 0 to the base of
  // 6.
  EXPECT_EQ(helper->GetHoodleTotal(), 6 + 4);  // the base value and each marble's value
  // The picture is that of the marble on the mouse, not the 900 of the bag's.
  EXPECT_EQ(helper->GetHoodleLooks(), 901);

  EXPECT_TRUE(helper->CallUseHoodle());  // a marble is in use: nothing to do
  EXPECT_EQ(seams.Joined(), "");
  // With the value at 0 no marble is in use any more, so the automatic kind decides: unset it
  // fails, and kind 1 finds serial 200 in slot 0.
  me->SetInfoU16(PLAYER_HOODLE_VALUE, 0);
  EXPECT_FALSE(helper->CallUseHoodle());  // no automatic kind
  helper->SetAutoHoodle(1);
  EXPECT_TRUE(helper->CallUseHoodle());
  EXPECT_EQ(seams.Joined(), "ReturnItems(0,0) SendGoodOperate(200,1,0,253,0)");
}

TEST_F(SelfHelperTest, PotionsAndTheirCoolDowns) {
  // restore is written to value1 and value to dc1. The expected amount is what IsDrug() returns,
  // with 0 for an item that does not count as a potion.
  struct Case {
    int stdMode, looks, restore, value;
    int kind;
    bool semi, check;
    int amount;
  };
  // Class 10 answers with its restore value and ignores dc1, so 80 there gives 0, while class 255
  // answers with dc1. When check is set, the class 255 potion passes only if the semi setting is
  // on. Kind 2 goes by the looks: 11401 gives 1 and 11400 gives 0.
  const Case cases[] = {
      {10, 0, 30, 0, 0, false, false, 30},  // its own restore value
      {255, 0, 0, 80, 0, false, false, 80},  // a plain potion: its value
      {255, 0, 0, 80, 0, false, true, 0},    // ... not while the auto-pick settings refuse it
      {255, 0, 0, 80, 0, true, true, 80},
      {10, 0, 0, 80, 0, false, false, 0},
      {253, 0, 30, 0, 0, false, false, 0},   // never class 253
      {268, 11401, 0, 0, 2, false, false, 1},
      {268, 11400, 0, 0, 2, false, false, 0},
  };
  for (const Case& c : cases) {
    packwriter::ItemImage image;
    image.serial = 5;
    image.stdMode = static_cast<uint16_t>(c.stdMode);
    image.looks = static_cast<uint16_t>(c.looks);
    image.value1 = static_cast<uint16_t>(c.restore);
    image.dc1 = static_cast<uint16_t>(c.value);
    tagGood drug;
    drug.SetWire(packwriter::ItemImageBytes(image).data(), 1);
    // The table uses kinds 0 and 2, and both read this entry.
    seams.semiOn[0] = c.semi;
    EXPECT_EQ(helper->IsDrug(drug, c.kind, c.check), c.amount) << c.stdMode << "/" << c.check;
  }
  // Kinds 0 and 1 share one remembered serial: 7 is set under 0 and read back under 1.
  helper->SetCurDrug(0, 7);
  EXPECT_EQ(helper->GetCurDrug(1), 7u);
  helper->SetCurDrug(2, 9);
  EXPECT_EQ(helper->GetCurDrug(2), 9u);

  // Cool-downs count whole seconds of the frame tick. 10500 ms is second 10 and 22900 ms is second
  // 22, so a duration of 20 leaves 8 and one of 15 leaves 3. At 40000 ms the difference would be
  // -10, which is reported as 0.
  me->m_dwFrameTick = 10500;
  me->SetInfoU32(PLAYER_COOLDOWN4, 20);
  helper->RefreshCoolDown(4);
  helper->SetCoolDown2(15);
  helper->RefreshCoolDown(5);  // no duration: no cool-down
  me->m_dwFrameTick = 22900;
  EXPECT_EQ(helper->GetCoolDownLeft(4), 10 + 20 - 22);
  EXPECT_EQ(helper->GetCoolDownLeft(2), 10 + 15 - 22);
  EXPECT_EQ(helper->GetCoolDownLeft(5), 0);
  me->m_dwFrameTick = 40000;
  EXPECT_EQ(helper->GetCoolDownLeft(4), 0);
}

TEST_F(SelfHelperTest, StatusWordServerTimeAndTitles) {
  // These bits are on from the start; bit 4 is off and is used below to see setting and clearing.
  for (int bit : {0, 1, 6, 7, 8, 9, 10, 11}) EXPECT_TRUE(helper->CheckStatus(bit)) << bit;
  EXPECT_FALSE(helper->CheckStatus(4));
  helper->SetStatus(4);
  EXPECT_TRUE(helper->CheckStatus(4));
  // Bit 40 is ignored and not wrapped to bit 8, which is already on. IsBitSet() does wrap: bit 33
  // tests bit 1, the 0x2.
  helper->SetStatus(40);  // beyond the word: nothing
  EXPECT_FALSE(helper->CheckStatus(40));
  EXPECT_TRUE(helper->PopFreeAlarm());
  EXPECT_TRUE(CSelfHelper::IsBitSet(33, 0x2));

  platform::ScopedManualClock clock;
  clock.now = 7000;
  // Before a server time is set the answer is 0. Afterwards whole elapsed seconds are added: 2999
  // ms after 1000 gives 1002.
  EXPECT_EQ(helper->GetServerTime(), 0u);
  helper->SetServerTime(1000);
  clock.now += 2999;
  EXPECT_EQ(helper->GetServerTime(), 1002u);

  EXPECT_STREQ(CSelfHelper::GetRankTitleName(1, 2), "月光圣火使");
  EXPECT_STREQ(CSelfHelper::GetRankTitleName(4, 3), "青铜公民");
  // The second index starts at 1. Beyond the tables, rank titles and professions give a null
  // pointer, which callers must test for, whereas an unknown expression gives an empty string.
  EXPECT_EQ(CSelfHelper::GetRankTitleName(5, 1), nullptr);
  EXPECT_EQ(CSelfHelper::GetRankTitleName(1, 0), nullptr);
  EXPECT_STREQ(CSelfHelper::GetExpressionName(4), "乐");
  EXPECT_STREQ(CSelfHelper::GetExpressionName(5), "");
  EXPECT_STREQ(CSelfHelper::GetProfessionName(9), "初心者");
  EXPECT_EQ(CSelfHelper::GetProfessionName(2), nullptr);
  // The refused positions do not form one range: 11 lies between them and passes.
  for (int p : {9, 10, 12, 13, 14, 15, 16}) EXPECT_FALSE(CSelfHelper::IsDuraEquipPos(p)) << p;
  for (int p : {0, 8, 11, 17, 18}) EXPECT_TRUE(CSelfHelper::IsDuraEquipPos(p)) << p;
  EXPECT_TRUE(CSelfHelper::CanCarryPassenger(170));
  EXPECT_FALSE(CSelfHelper::CanCarryPassenger(172));
  EXPECT_TRUE(CSelfHelper::NeedsOtherSex(173));

  // These pictures depend on status bit 4, still set from above. Value 3 gives 2664 with the bit
  // and 2662 once it is cleared, so the order of these lines matters.
  EXPECT_EQ(helper->GetNameStatusPicture(1, 7), 0);
  EXPECT_EQ(helper->GetNameStatusPicture(0, 1), 2663);
  EXPECT_EQ(helper->GetNameStatusPicture(0, 7), 2668);
  EXPECT_EQ(helper->GetNameStatusPicture(0, 3), 2664);
  helper->ClearStatus(4);
  EXPECT_EQ(helper->GetNameStatusPicture(0, 3), 2662);
}

TEST_F(SelfHelperTest, ThePlayerMenuOffersWhatAppliesAndRunsOneEntry) {
  BuildShareText();  // the menu's entries lie there
  me->MoveTo(10, 10);
  // Drops whatever the set-up recorded, so that the empty check after opening the menu is about
  // the menu alone.
  seams.calls.clear();
  AddPlayer(50, 11, 10, "amy", 1);
  seams.messenger = true;
  // Number 6 opens the menu; the lower numbers used below run an entry at once without it.
  helper->ExecuteAccelMenu(50, 6);
  const CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();  // opened by 526 at the root
  ASSERT_NE(menu, nullptr);
  std::string entries;
  for (const tagMenuItem& item : menu->m_Items) {
    // nSubIndex is the entry's own number, not its position: with entries left out the list runs
    // 0, 1, 3, 4. nIndex carries the id of the player the menu is about.
    entries += std::to_string(item.nSubIndex) + item.szText + " ";
    EXPECT_EQ(item.dwCode, 1331u);
    EXPECT_EQ(item.nIndex, 50);
  }
  EXPECT_EQ(entries, "0加入队伍 1交易 3加入好友 4加入黑名单 ");  // no mount to share
  EXPECT_NE(test::JoinEvents().find("root:526(1,0)"), std::string::npos);
  EXPECT_EQ(seams.Joined(), "");

  me->m_NameHistory.PushName("amy");
  helper->ExecuteAccelMenu(50, 4);
  // Blacklisting also removes the name from the history; -1 means not found, and 0 is the first
  // place in the blacklist.
  EXPECT_EQ(me->m_NameHistory.FindName("amy"), -1);
  EXPECT_EQ(me->m_BlackList.FindName("amy"), 0);
  helper->ExecuteAccelMenu(50, 4);  // already blacklisted: not offered
  helper->ExecuteAccelMenu(50, 3);
  helper->ExecuteAccelMenu(50, 2);  // entry 2 does nothing
  EXPECT_EQ(seams.Joined(), "SendBlockList(0) SendAddFriend(amy)");

  seams.calls.clear();
  me->SetInfoU16(PLAYER_LOOKS2, 173);  // a mount for a passenger of the other sex
  helper->ExecuteAccelMenu(50, 5);
  AddPlayer(51, 12, 12, "bob", 0);
  // Bob stands two tiles away and gets as far as the check of the sex, which opens a box instead
  // of sending the action.
  helper->ExecuteAccelMenu(51, 5);
  EXPECT_EQ(seams.Joined(), "SendPlayerFaceAction(15,0,50)");
  ASSERT_EQ(Boxes().size(), 1u);  // bob is of the player's sex
  AddPlayer(52, 13, 10, "far");
  helper->ExecuteAccelMenu(52, 5);  // three tiles away
  helper->ExecuteAccelMenu(test::kPlayerId, 1);  // not the player
  EXPECT_EQ(seams.calls.size(), 1u);
  FreeShareText();
}

TEST_F(SelfHelperTest, ClosingTheNpcWindows) {
  // A null pointer closes everything without asking which NPC is being talked to. Window 838 gets
  // two messages, with 0 and then 1, so there are fifteen events in all.
  test::EventLog().clear();
  helper->CloseNpcWnd(nullptr);
  EXPECT_EQ(test::JoinEvents(),
            "root:780(0,0) root:835(0,0) root:844(0,0) root:848(0,0) root:845(0,0) root:846(0,0) root:843(0,0) "
            "root:927(0,0) root:930(0,0) root:929(0,0) root:928(0,0) root:876(0,0) root:836(0,0) root:838(0,0) "
            "root:838(1,0)");
  test::EventLog().clear();
  SetTalkTargetId(42);
  const DWORD npc = 42, other = 43;
  // An id closes windows only if an NPC window is open and the id is the talk target. This call
  // fails the first condition and the next one the second, so the log stays empty after both.
  helper->CloseNpcWnd(&npc);  // no NPC window open
  seams.npcWndOpen = true;
  helper->CloseNpcWnd(&other);
  EXPECT_EQ(test::JoinEvents(), "");
  helper->CloseNpcWnd(&npc);
  EXPECT_EQ(test::EventLog().size(), 12u);  // not the market (another NPC's) nor the side window
}

TEST_F(SelfHelperTest, TheCurrentPetIsTheOneOutOrRidden) {
  auto pet = [](tagGood& record, DWORD serial, int kind, BYTE out) {
    BYTE image[GOOD_IMAGE_SIZE] = {1};
    // The image is loaded before the single fields are set, since loading it afterwards would
    // overwrite them.
    record.SetWire(image, 1);
    record.SetSerial(serial);
    record.SetStdMode(kind);
    record.SetPetMood(out);
  };
  tagGood* carried = me->m_Items + PACKS_PET_EGGS;
  // Serial 1 is the riding kind and not out; serial 2 is another kind and out. The show flag alone
  // switches the answer from the second to the first.
  pet(carried[0], 1, 25, 0);
  pet(carried[1], 2, 10, 1);
  EXPECT_EQ(helper->FindCurPet(), &carried[1]);
  me->SetInfoU32(PLAYER_SHOW_FLAGS, 0x1000);  // riding: the riding pet
  EXPECT_EQ(helper->FindCurPet(), &carried[0]);
  me->SetInfoU32(PLAYER_SHOW_FLAGS, 0);
  carried[1].SetPetMood(0);
  EXPECT_EQ(helper->FindCurPet(), nullptr);
  // The item on the mouse is searched too, so a pet that is out stays current while it is being
  // moved.
  pet(me->m_HandItem, 3, 10, 1);
  EXPECT_EQ(helper->FindCurPet(), &me->m_HandItem);
  me->m_HandItem.m_byWire[GOOD_OFS_PET_SKILLS] = 0x45;  // skill 5 at level 2
  // The whole byte is returned, not just the level. 0x45 is 010 00101 in bits: the low five give
  // skill 5 and the top three level 2.
  EXPECT_EQ(helper->FindCurPetSkill(5), 0x45);
  EXPECT_EQ(helper->FindCurPetSkill(6), 0);
}

TEST_F(SelfHelperTest, PackageLookupsAndCounts) {
  for (int i = 0; i < BAG_SLOTS; i++) Make(Bag(i), 100 + i, 1);
  EXPECT_TRUE(helper->IsPackFull());
  // One empty slot is enough for the bag not to be full.
  Bag(3).Clear();
  EXPECT_FALSE(helper->IsPackFull());
  Make(Bag(5), 300, 40, 0x0102, 7, 66);
  Bag(5).SetName("瓶子");
  Make(Bag(9), 301, 40, 0x0102, 0);
  Make(me->m_HandItem, 302, 40, 0x0102, 2);
  Make(me->m_SubmitItem, 303, 40, 0x0102, 5);
  EXPECT_EQ(helper->FindPackGoodByName("瓶子"), &Bag(5));
  EXPECT_EQ(helper->FindPackGoodByLooks(66), &Bag(5));
  EXPECT_EQ(helper->FindPackGoodByKind(40, 0x0102), &Bag(5));
  // The shape is compared as a whole 16-bit value, so the same two bytes in the other order do not
  // match.
  EXPECT_EQ(helper->FindPackGoodByKind(40, 0x0201), nullptr);
  // The count covers the bag, the mouse and the item in flight: 7 in slot 5, 1 for the record with
  // amount 0, 2 on the mouse and 5 submitted, 15 in all.
  EXPECT_EQ(helper->CountPackGoods(40, 0x0102), 7 + 1 + 2 + 5);
  Make(Bag(11), 304, 265, 0, 4);
  EXPECT_EQ(helper->GetPostCredit(2), 4);
  EXPECT_EQ(helper->GetPostCredit(3), 0);
  EXPECT_EQ(helper->IsSendingMail(1), nullptr);
}

}  // namespace self_helper_test
