// Using an item from its slot and from the shortcut keys: the request, the
// window codes, the questions and the deferred codes of each item class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/RecordingItemSeams.h"
#include "data/ClientGoodBuf.h"
#include "data/Good.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/events/TreasureBox.h"
#include "gui/MenuManager.h"
#include "gui/TagClass.h"
#include "model/house/HouseData.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "support/app/MsgBoxes.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"
#include "world/SelfHelper.h"

namespace {

// The use requests, instead of the hub.
class UseRecordingSeams : public IPlayerSeams {
 public:
  // Writes a request as op(serial,fromPack,fromSlot,toPack), so a use from pack 1, slot 3 of
  // serial 500 reads op(500,1,3,253). The two unnamed ints and the last DWORD are dropped; extra
  // is kept apart in lastExtra, which holds the value of the latest call only.
  void SendGoodOperate(tagGood* good, int fromPack, int fromSlot, int toPack, int, int, DWORD extra, DWORD) override {
    lastExtra = extra;
    log.push_back("op(" + std::to_string(good->GetSerial()) + "," + std::to_string(fromPack) + "," +
                  std::to_string(fromSlot) + "," + std::to_string(toPack) + ")");
  }
  // Answers from a field the test sets, so the decoration window's kind can be changed between two
  // menu openings. The default 0 is the case in which nothing may be moved into that window.
  int GetDecoOperType(const tagGood&) override { return decoKind; }
  bool IsDecoUsable(const tagGood&, int) override { return decoUsable; }
  // The restaurant requests carry this number in their first header word, and
  // ItemRestaurantTest::SetUp submits the same 9 to the equipment manager. The two have to change
  // together.
  DWORD GetShownEmployee() override { return 9; }
  // A reference to the fixture's list, which the recording root writes to as well. Sharing one
  // list is what lets a test check the order between window codes and requests.
  std::vector<std::string>& log;
  DWORD lastExtra = 0;
  int decoKind = 0;
  bool decoUsable = true;
  explicit UseRecordingSeams(std::vector<std::string>& into) : log(into) {}
};

// The window codes, instead of the main window's own handling.
class UseRecordingRoot : public CMainWnd {
 public:
  explicit UseRecordingRoot(std::vector<std::string>& into) : log(into) {}
  // Reports each code as handled and acts on none, so no window opens during a test. Pointers sent
  // as data are logged as decimal numbers, which is why expected strings are built from
  // reinterpret_cast<intptr_t> of the slot or record.
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code == 878) return true;  // a message box asks to open: read from the queue instead
    // The house windows' refreshes after the bag changed.
    if ((code == 4356 || code == 4361 || code == 4364) && type == 9) return true;
    // The house codes 4356, 4361 and 4364 still reach this line when their type is not 9, so a
    // test sees them in the log.
    log.push_back("wnd(" + std::to_string(code) + "," + std::to_string(type) + "," + std::to_string(data) + ")");
    return true;
  }
  std::vector<std::string>& log;
};

// Holds one player, one slot icon and the recorders, and points the globals at them for the length
// of a test. Each test fills pack records directly with Put, drives the icon, then reads what came
// out through Joined and BoxText.
class ItemUseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWnd = g_pMainWnd;
    savedRoot = g_pMainRoot;
    g_pMainWnd = &root;
    g_pCharacter = &player;
    SetPlayerSeams(&seams);
    CMsgBoxMgr::Clear();
    CSelfHelper::ClearFrameMsgs();
    // The slot the icon stands for unless a test moves it; the 1,3 in the expected requests comes
    // from here.
    icon.m_nPack = 1;
    icon.m_nSlot = 3;
  }
  void TearDown() override {
    // The seams, the player and the root are members of the fixture, so the globals must let go of
    // them before the fixture is destroyed. The static queues are emptied too, so that a leftover
    // box or deferred code is not read by the next test.
    SetPlayerSeams(nullptr);
    CSelfHelper::ClearFrameMsgs();
    CMsgBoxMgr::Clear();
    // Drops the furniture item or target that a test left in this static manager; a held target
    // would make the next furniture item unusable.
    CFurUpgradeMgr::Reset();
    g_pCharacter = nullptr;
    g_pMainWnd = savedWnd;
    g_pMainRoot = savedRoot;
  }
  // Gives the pack's own record by reference, so writes through it act at once on what the icons
  // show and use. The slot number is plain pointer indexing without a range check.
  tagGood& Slot(int pack, int slot) { return CCtrlGoodIcon::FindPackHead(pack)[slot]; }
  // Clears the record before filling it, so bytes patched into m_byWire by an earlier case do not
  // survive. It also empties the log, so codes and requests have to be read before the next Put.
  // Deferred codes are not touched by it.
  tagGood& Put(int pack, int slot, int stdMode, int shape, DWORD serial = 500) {
    tagGood& g = Slot(pack, slot);
    g.Clear();
    g.SetSerial(serial);
    g.SetStdMode(stdMode);
    g.SetShape(shape);
    g.SetAmount(1);
    log.clear();  // the pack counts' refresh codes
    return g;
  }
  // Reads and empties both lists, so two calls in a row give the second one nothing. Deferred
  // codes are listed after the immediate ones whatever their real order, marked later(...), since
  // they come from a separate queue.
  std::string Joined() {
    std::string out;
    for (const std::string& s : log) out += (out.empty() ? "" : " ") + s;
    for (const SFrameMsg& m : CSelfHelper::FrameMsgs()) {
      out += (out.empty() ? "" : " ") + std::string("later(") + std::to_string(m.nCode) + "," +
             std::to_string(m.nType) + "," + std::to_string(m.nData) + ")";
    }
    log.clear();
    CSelfHelper::ClearFrameMsgs();
    return out;
  }
  // Takes one box off the queue and gives "text|okCode,okType", or an empty string when none
  // waits. A question has its answer's code there, with the serial as type in cases like 1329,612;
  // a plain alert ends in |0,0.
  std::string BoxText() {
    tagMsgBoxInfo box;
    return test::TakeMsgBox(box) ? box.strText + "|" + std::to_string(box.nOkCode) + "," + std::to_string(box.nOkType)
                                 : "";
  }

  // Must stay declared before root and seams: members are built in the order of declaration, and
  // both bind a reference to this list.
  std::vector<std::string> log;
  UseRecordingRoot root{log};
  UseRecordingSeams seams{log};
  CCharacter player;
  CCtrlGoodIcon icon;
  CMainWnd* savedWnd = nullptr;
  CCtrlMainWin* savedRoot = nullptr;
};

TEST_F(ItemUseTest, ClassRowsGiveRequestsAndCodes) {
  const std::string self = std::to_string(reinterpret_cast<intptr_t>(&icon));
  struct SCase {
    int stdMode, shape;
    std::string expected;
  };
  // The fourth number of op, 253, marks a use; destroying sends 252 instead. Order inside a row
  // counts: 153/1 sends its window code before the request. Classes 276 and 283 defer the same two
  // codes with the types exchanged: 4438 closes and 4406 opens for 276, the other way round for
  // 283.
  const SCase cases[] = {
      {1, 0, "op(500,1,3,253)"},
      {153, 1, "wnd(812,2,0) op(500,1,3,253)"},
      {153, 2, "op(500,1,3,253)"},
      {160, 0, ""},
      {167, 0, "wnd(886,1,500)"},
      {170, 2, "wnd(902,1,500)"},
      {170, 3, "op(500,1,3,253)"},
      {173, 2, "wnd(4366,1,0)"},
      {248, 0, "wnd(883,1," + self + ")"},
      {268, 529, "wnd(942,1,0)"},
      {268, 1562, ""},
      {268, 1811, "later(4477,2,0)"},
      {268, 77, "op(500,1,3,253)"},
      {272, 7, "wnd(901,1,500)"},
      {272, 9, "wnd(944,1," + self + ")"},
      {276, 0, "later(4438,0,500) later(4406,1,500)"},
      {283, 0, "later(4406,0,500) later(4438,1,500)"},
      {284, 0, "wnd(4440,1,0) op(500,1,3,253)"},
      {286, 4, "later(4475,1,500)"},
      {286, 5, "op(500,1,3,253)"},
      {50, 0, ""},  // not usable: nothing but the house's rebuild
  };
  for (const SCase& c : cases) {
    Put(1, 3, c.stdMode, c.shape);
    // Read after Put, so only the rebuild made by UseItem is counted. UseItem returns true and
    // rebuilds exactly once even for the rows that send nothing, such as 50/0.
    const int rebuilds = CHouseMiscMgr::MappedItemRebuilds();
    EXPECT_TRUE(icon.UseItem());
    EXPECT_EQ(Joined(), c.expected) << c.stdMode << "/" << c.shape;
    EXPECT_EQ(CHouseMiscMgr::MappedItemRebuilds(), rebuilds + 1);
  }
}

TEST_F(ItemUseTest, QuestionsCarryTheSerial) {
  Put(1, 3, 152, 0, 612);
  // Set beforehand to show that asking a question resets it; a fresh icon alone would not prove
  // that.
  icon.m_bSkipNextUp = 1;
  icon.UseItem();
  EXPECT_EQ(BoxText(), "有一定概率覆盖掉原被动技能，\n是否确认使用该卷轴？|1329,612");
  EXPECT_EQ(icon.m_bSkipNextUp, 0);
  Put(1, 3, 165, 0, 613);
  icon.UseItem();
  EXPECT_EQ(BoxText(), "要放入多少钱？|1607,613");
  Put(1, 3, 268, 1689);
  icon.UseItem();
  EXPECT_NE(BoxText().find("任务引导员“古音”"), std::string::npos);
  EXPECT_EQ(Joined(), "");
}

TEST_F(ItemUseTest, CardBoxAsksThenClosesInTurn) {
  // The treasure box state is global, so it is cleared on entry and again at the end. The test
  // walks through it: the first use asks and sets cardActive, the second sends 4371 with type 0
  // and resets it, which is why using the same card twice is not two questions.
  g_TreasureBox.Clear();
  Put(1, 3, 174, 2, 700);
  icon.UseItem();
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.nOkCode, 4371);
  EXPECT_EQ(box.nCancelCode, 4439);
  EXPECT_EQ(g_TreasureBox.cardActive, 1);
  icon.UseItem();
  EXPECT_EQ(Joined(), "wnd(4371,0,0)");
  EXPECT_EQ(g_TreasureBox.cardActive, 0);
  Put(1, 3, 174, 4);
  icon.UseItem();
  EXPECT_EQ(Joined(), "");
  // While a card's prizes have arrived, using a card does nothing.
  Put(1, 3, 174, 2, 701);
  g_TreasureBox.dataArrived = 1;
  icon.UseItem();
  EXPECT_FALSE(test::TakeMsgBox(box));
  EXPECT_EQ(Joined(), "");
  EXPECT_EQ(g_TreasureBox.cardActive, 0);
  g_TreasureBox.Clear();
}

TEST_F(ItemUseTest, WornItemsGateTheCrystalAndDye) {
  Put(1, 3, 268, 36);
  icon.UseItem();
  EXPECT_EQ(BoxText(), "请先把外套穿到身上,才可以使用染色剂|0,0");
  // Pack 4 holds what the player wears, and slot 9 is the place looked at for the coat. With it
  // filled, the same dye sends its two window codes instead of the alert.
  Put(4, 9, 20, 0, 900);
  icon.UseItem();
  EXPECT_EQ(Joined(), "wnd(4431,1,0) wnd(4360,2,0)");

  // The allowed range comes from the item itself: its level, 10, is the lower end and byte 46, 20,
  // the upper one. The worn crystal in pack 4, slot 17 gives its level in byte 128, so 25 is
  // refused with the range in the text and 15 goes on to code 4428.
  tagGood& crystal = Put(1, 3, 268, 35, 901);
  crystal.SetLevel(10);
  crystal.m_byWire[46] = 20;  // upper level 20
  crystal.SetName("晶");
  icon.UseItem();
  EXPECT_EQ(BoxText(), "请先把魔水晶装备到身上！|0,0");
  tagGood& worn = Put(4, 17, 40, 0, 902);
  worn.m_byWire[128] = 25;
  icon.UseItem();
  EXPECT_EQ(BoxText(), "晶只能对10级-20级之间的魔水晶进行重组,您的魔水晶不在该范围内！|0,0");
  worn.m_byWire[128] = 15;
  worn.m_byWire[42] = 7;
  icon.UseItem();
  ASSERT_EQ(log.size(), 1u);
  // Only the code and type are compared; the third number is left open on purpose, since the test
  // fixes no value for it.
  EXPECT_EQ(log[0].rfind("wnd(4428,1,", 0), 0u);
}

TEST_F(ItemUseTest, FurnitureItemIsKeptAsTheUsedItemAndWaitsWhileATargetIsHeld) {
  Put(1, 3, 209, 0, 321);
  icon.UseItem();
  EXPECT_EQ(Joined(), "op(321,1,3,253)");
  ASSERT_NE(CFurUpgradeMgr::GetUsedItem(), nullptr);
  EXPECT_EQ(CFurUpgradeMgr::GetUsedItem()->GetSerial(), 321u);
  EXPECT_EQ(CFurUpgradeMgr::TargetSerial(), 0u);  // the mouse's menu takes it
  // Turns the kept item into the held target, which is the state the next furniture item has to be
  // refused in.
  CFurUpgradeMgr::TakeUsedItem();
  Put(1, 3, 209, 0, 322);  // not usable while a target is held
  icon.UseItem();
  EXPECT_EQ(Joined(), "");
}

// Each obstacle is set alone and undone before the next one, so a false from UseItem has a single
// cause. The final check shows that none of the refusals sent a request or a code.
TEST_F(ItemUseTest, RefusedWhileBusyLockedOrHoldingAnother) {
  Put(1, 3, 1, 0);
  player.m_bInGreeting = 1;
  EXPECT_FALSE(icon.UseItem());
  player.m_bInGreeting = 0;
  Slot(1, 3).m_byWire[92] = 1;  // locked by its shop flags
  EXPECT_FALSE(icon.UseItem());
  Slot(1, 3).m_byWire[92] = 0;
  // The held place differs from the icon's own in the slot only, 4 against 3, so the slot has to
  // take part in the comparison.
  player.m_nHoldMode = 1;  // another slot's item on the mouse
  player.m_nHoldPack = 1;
  player.m_nHoldSlot = 4;
  player.m_HandItem.SetSerial(800);
  EXPECT_FALSE(icon.UseItem());
  player.m_nHoldMode = 0;
  player.m_SubmitItem.SetSerial(9);  // a request is pending
  EXPECT_FALSE(icon.UseItem());
  EXPECT_EQ(Joined(), "");
}

// Key n stands for slot n of pack 6, the quick bar. The item classes behave as in the slot, with
// one difference visible here: 268/1811 sends 4477 at once, while UseItem on the icon defers it.
// An index outside the bar, above or below, is ignored.
TEST_F(ItemUseTest, ShortcutKeysUseTheQuickBar) {
  Put(6, 0, 1, 0, 41);
  CCtrlGoodIcon::UseItemAccel(0);
  EXPECT_EQ(Joined(), "op(41,6,0,253)");
  Put(6, 1, 268, 1811, 42);
  CCtrlGoodIcon::UseItemAccel(1);
  EXPECT_EQ(Joined(), "wnd(4477,2,0)");
  Put(6, 2, 152, 0, 43);
  CCtrlGoodIcon::UseItemAccel(2);
  EXPECT_EQ(BoxText(), "有一定概率覆盖掉原被动技能，\n是否确认使用该卷轴？|1329,43");
  CCtrlGoodIcon::UseItemAccel(7);  // beyond the bar
  CCtrlGoodIcon::UseItemAccel(-1);
  player.m_bInGreeting = 1;
  CCtrlGoodIcon::UseItemAccel(0);
  EXPECT_EQ(Joined(), "");
}

}  // namespace

namespace {

TEST_F(ItemUseTest, ShelfStackAsksHowManyWithinTheMoney) {
  CGlobalData global;
  CGlobalData* saved = g_pGlobalData;
  // The object is local, so the saved pointer has to be put back before the test ends. The checks
  // in between are EXPECT, not ASSERT, so a failure cannot leave early and skip that.
  g_pGlobalData = &global;
  CCtrlGoodIcon::SetPackMode(19, 1);
  player.SetInfoU32(PLAYER_GOLD, 100);
  icon.m_nPack = 19;
  icon.m_nSlot = 2;
  struct SCase {
    int price;
    int most;
  };
  // The count offered is the gold divided by the price, limited by the stack of 10. With 100 gold,
  // a price of 30 gives 3, 200 gives 0, and 5 would give 20 but stops at 10. A price of 0 offers
  // the whole stack and must not be divided by.
  for (const SCase c : {SCase{30, 3}, SCase{0, 10}, SCase{200, 0}, SCase{5, 10}}) {
    tagGood& stack = Put(19, 2, 202, 0, 77);
    stack.SetAmount(10);
    stack.SetTagValue(c.price);
    icon.OnLeftButtonDown(0, 0);
    icon.OnLeftButtonUp(0, 0);
    // Code 827 packs the place into one number, slot in the high word and pack in the low one: 2
    // << 16 | 19 is 131091. Its data is the address of the pack's record, not of the icon.
    const std::string stackWord = std::to_string(reinterpret_cast<intptr_t>(&stack));
    EXPECT_EQ(Joined(), "wnd(827," + std::to_string(2 << 16 | 19) + "," + stackWord + ") wnd(1317," +
                            std::to_string(c.most) + ",0)")
        << "price " << c.price;
  }
  CCtrlGoodIcon::SetPackMode(19, 0);
  g_pGlobalData = saved;
}

}  // namespace

namespace {

TEST_F(ItemUseTest, GemsAndScrollsAskBeforeTheyDropOnAnItem) {
  CCtrlGoodIcon target;
  target.m_nPack = 1;
  target.m_nSlot = 8;
  // One press and release picks the item up from the icon's slot, a second pair puts it down on
  // the target. The hand has to be empty at the start, otherwise the first click would put
  // something down; hence the ReturnItems calls between drags that end in a question.
  auto drag = [&](int stdMode, int shape) {
    Put(1, 3, stdMode, shape, 600);
    icon.OnLeftButtonDown(0, 0);
    icon.OnLeftButtonUp(0, 0);
    target.OnLeftButtonDown(0, 0);
    target.OnLeftButtonUp(0, 0);
  };
  Put(1, 8, 10, 0, 601);  // a sword without a hole
  drag(272, 1);
  EXPECT_EQ(BoxText(), "宝石只能镶嵌到打好孔的武器、衣服、帽子上！|0,0");
  EXPECT_EQ(Slot(1, 0).GetSerial(), 600u);  // the gem went back to the first free bag slot
  EXPECT_EQ(player.m_nHoldMode, 0);

  // Bit 0x02 of byte 146 is the mark of a hole. The same bit makes the drill refuse a sword in the
  // put-aside tests.
  Slot(1, 8).m_byWire[146] = 0x02;  // now with a hole
  drag(272, 1);
  EXPECT_EQ(BoxText(), "是否将这块宝石镶嵌上去？|3114,1");
  EXPECT_EQ(player.m_HandItem.GetSerial(), 600u);  // waiting on the mouse
  CCtrlGoodIcon::ReturnItems(0, 0);

  drag(268, 463);
  EXPECT_EQ(BoxText(), "是否清除此物上的孔？|3114,10");
  CCtrlGoodIcon::ReturnItems(0, 0);
  drag(268, 454);
  EXPECT_EQ(BoxText(), "是否取下此物上的属性？|3114,9");
  CCtrlGoodIcon::ReturnItems(0, 0);
  EXPECT_EQ(Joined().find("op("), std::string::npos);  // nothing was sent
}

}  // namespace

namespace {

// Adds the game data, the network client and the message control, so menu entries and raw requests
// can be read. Requests through the seams still appear in Joined, those written to the network in
// Sent.
class ItemMenuTest : public ItemUseTest {
 protected:
  void SetUp() override {
    ItemUseTest::SetUp();
    savedData = g_pGameData;
    g_pGameData = &data;
    g_pGameControl = &control;
    g_pGameNet = &net;
    // The text buffer is shared between tests. It is built only when there is none, and TearDown
    // frees it only in that case, so a buffer belonging to someone else is left alone.
    builtShareText = !g_pShareText;
    if (builtShareText) BuildShareText();  // the menu table's buffer
  }
  void TearDown() override {
    g_pGameNet = nullptr;
    g_pGameControl = nullptr;
    // Pack modes, reserve counts and records are static and outlive the fixture; without this
    // reset the next test would meet the counter or the decoration window half filled.
    CCtrlGoodIcon::SetPackMode(8, 0);
    CCtrlGoodIcon::ClearItems(41, 0);
    CCtrlGoodIcon::SetReserve(41, 0);
    g_pGameData = savedData;
    if (builtShareText) FreeShareText();
    ItemUseTest::TearDown();
  }
  // The entries of the menu, "text:code/index" each, and its position.
  std::string Menu() {
    // Each entry ends in a space, the last one too, so the position always follows as " @x,y".
    std::string out;
    const CMenuManager& menu = data.m_MenuManager;
    for (int i = 0; i < menu.GetCount(); i++) {
      tagMenuItem item;
      menu.GetItem(i, item);
      out += std::string(item.szText) + ":" + std::to_string(item.dwCode) + "/" + std::to_string(item.nIndex) + " ";
    }
    return out + "@" + std::to_string(menu.m_nX) + "," + std::to_string(menu.m_nY);
  }
  // The requests sent since the last call, each as its payload.
  std::vector<std::string> Sent() {
    // Reads the waiting payloads and then sets the pending count to 0, so they are not returned
    // again by the next call.
    std::vector<std::string> sent = PendingPayloads(net);
    net.GetSlot(0)->nPending = 0;
    return sent;
  }
  // A request payload: the header's words, then the body.
  static std::string Frame(int32_t recog, WORD type, WORD p1, WORD p2, WORD p3, const std::string& body = "") {
    // Builds the 12-byte header low byte first: four bytes of recog, then four words. Type 948,
    // which is 0x3B4, becomes B4 03. A negative recog goes through uint32_t first, so it keeps its
    // 32-bit pattern.
    std::string out;
    auto put = [&](uint64_t v, int bytes) {
      for (int i = 0; i < bytes; i++) out += static_cast<char>(v >> (8 * i));
    };
    put(static_cast<uint32_t>(recog), 4);
    put(type, 2), put(p1, 2), put(p2, 2), put(p3, 2);
    return out + body;
  }
  static std::string U32(DWORD v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

  CGameData data;
  CGameData* savedData = nullptr;
  bool builtShareText = false;
  platform::ScopedManualClock clock;
  CGameNet net{1, nullptr, 1124, 51};
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
};

TEST_F(ItemMenuTest, EntriesByItemAndPlaceAboveTheMouse) {
  Put(1, 3, 287, 4);  // neither splittable nor destroyable: the close entry only
  icon.OnRightButtonUp(300, 200);
  // The menu is raised by 21 for each entry, so its lower edge stays at the mouse: one entry gives
  // 200 - 21 = 179, three give 137, four give 116. The counter and restaurant menus are not raised
  // and open at 300,200 itself.
  EXPECT_EQ(Menu(), "关闭:526/0 @300,179");
  EXPECT_EQ(Joined(), "wnd(526,1,0)");

  tagGood& stack = Put(1, 3, 268, 60);
  stack.SetAmount(20);
  icon.OnRightButtonUp(300, 200);
  EXPECT_EQ(Menu(), "拆分:1324/0 全部使用:3114/3 销毁:3114/5 关闭:526/0 @300,116");
  log.clear();

  // Use all: the whole stack's count goes with the use request.
  icon.Msg(3114, 3, reinterpret_cast<intptr_t>(&icon));
  EXPECT_EQ(Joined(), "op(500,1,3,253)");
  EXPECT_EQ(seams.lastExtra, 20u);
  // The data of 3114 names the slot an entry belongs to by the icon's address. On a mismatch Msg
  // gives false and does nothing, so the message can travel on to the right icon.
  EXPECT_FALSE(icon.Msg(3114, 3, 0)) << "another slot's entry passes on to that slot";
  EXPECT_EQ(Joined(), "");
}

TEST_F(ItemMenuTest, LockedOrLookingSlotsOfferNoMenu) {
  tagGood& locked = Put(1, 3, 10, 0);
  locked.m_byWire[92] = 1;
  icon.OnRightButtonUp(10, 10);
  // An opened menu would have logged wnd(526,1,0), so an empty log proves that none came up.
  EXPECT_EQ(Joined(), "");
  icon.m_nPack = 12;
  icon.OnRightButtonUp(10, 10);
  EXPECT_EQ(Joined(), "");
}

TEST_F(ItemMenuTest, DestroyAsksThenSendsForUsableItems) {
  Put(1, 3, 1, 0, 640);
  icon.Msg(3114, 5, reinterpret_cast<intptr_t>(&icon));
  EXPECT_EQ(BoxText(), "你确定要销毁该物品吗？|3114,6");
  // Type 6 is the answer to the question raised by type 5. Pack 252 as the goal is what makes the
  // request a destruction rather than a use, 253.
  icon.Msg(3114, 6, reinterpret_cast<intptr_t>(&icon));
  EXPECT_EQ(Joined(), "op(640,1,3,252)");
  Put(1, 3, 50, 0, 641);  // not usable: nothing after the answer
  icon.Msg(3114, 6, reinterpret_cast<intptr_t>(&icon));
  EXPECT_EQ(Joined(), "");
}

TEST_F(ItemMenuTest, ShopCounterOffersOneEntryWhileSettingUp) {
  tagGood& good = Put(8, 2, 10, 0, 700);
  icon.m_nPack = 8;
  icon.m_nSlot = 2;
  icon.OnRightButtonUp(300, 200);
  EXPECT_EQ(Joined(), "");  // not while the window only shows the goods
  // Mode 2 of pack 8 is what lets the counter be changed. After that, bit 0x02 of byte 92 chooses
  // the entry: clear offers 1325/1, which asks for a price, set offers 1325/0, which takes the
  // item down.
  CCtrlGoodIcon::SetPackMode(8, 2);
  icon.OnRightButtonUp(300, 200);
  EXPECT_EQ(Menu(), "上柜定价:1325/1 @300,200");
  good.m_byWire[92] = 0x02;  // on the counter
  icon.OnRightButtonUp(300, 200);
  EXPECT_EQ(Menu(), "下柜:1325/0 @300,200");
  EXPECT_EQ(Joined(), "wnd(526,1,0) wnd(526,1,0)");

  data.m_nCurShopId = 77;
  CGlobalData global;
  CGlobalData* savedGlobal = g_pGlobalData;
  g_pGlobalData = &global;
  global.m_wPack8Selection = 1;
  icon.Msg(1325, 1, 0);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "请输入该物品单价");
  EXPECT_EQ(box.nOkCode, 1601);
  EXPECT_EQ(box.nOkData, reinterpret_cast<intptr_t>(&icon));
  EXPECT_EQ(box.nMaxInput, 9u);
  EXPECT_NE(box.dwFlags & MSGBOX_DIGITS, 0u);

  // The typed price: negative or beyond what the request carries sends nothing.
  for (intptr_t price : {intptr_t{-1}, intptr_t{65536}, intptr_t{999999999}}) icon.Msg(1326, price, 0);
  EXPECT_TRUE(Sent().empty());
  // The price travels in a 16-bit word, so 65535 is the last one that can be sent. The box accepts
  // nine digits, up to 999999999, and so the limit has to be checked again when the answer
  // arrives. Putting up sends 1 | 1 << 8 = 257 as the first word, taking down sends 1.
  icon.Msg(1326, 65535, 0);
  icon.Msg(1325, 0, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Frame(77, 948, 1 | 1 << 8, 65535, 0, U32(700)),
                                              Frame(77, 948, 1, 0, 0, U32(700))}));

  // The point shop's counter window, known by its class record.
  CCtrlBaseTag* made = CTagClass::FindType("CPointShopOperateWndQ")->m_pfnCreateObject();
  // The parent window alone turns the request from type 948 into 950; the body and the other words
  // follow the same pattern.
  icon.m_pParent = static_cast<CControl*>(made);
  icon.Msg(1326, 12, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Frame(77, 950, 1 | 1 << 8, 12, 0, U32(700))});
  // The icon outlives this window, so the link has to go before the delete.
  icon.m_pParent = nullptr;
  delete made;
  g_pGlobalData = savedGlobal;
}

TEST_F(ItemMenuTest, DecorationAndRestaurantOperations) {
  // The decoration window's kind leads the menu.
  seams.decoKind = 1;
  Put(1, 3, 10, 0, 710);
  icon.OnRightButtonUp(300, 200);
  EXPECT_EQ(Menu(), "打孔:3114/2 销毁:3114/5 关闭:526/0 @300,137");
  seams.decoKind = 2;
  icon.OnRightButtonUp(300, 200);
  EXPECT_EQ(Menu(), "镶嵌:3114/2 销毁:3114/5 关闭:526/0 @300,137");
  log.clear();

  // Into the decoration window: class 350 to its second slot, the rest to the
  // first; a record already waiting there goes back to its place first.
  struct SCase {
    int stdMode, shape, kind, decoSlot;
  };
  // The last column is the slot expected in pack 41, with -1 for a refusal that leaves the item
  // where it was. Class 202 with shape 7 goes to the second slot as well as class 350. The kind in
  // the third column comes back as the data of the closing code 4442.
  const SCase cases[] = {{350, 0, 2, 1}, {202, 7, 1, 1}, {10, 0, 2, 0}, {10, 0, 0, -1}};
  for (const SCase& c : cases) {
    seams.decoKind = c.kind;
    Put(1, 3, c.stdMode, c.shape, 720);
    icon.Msg(3114, 2, reinterpret_cast<intptr_t>(&icon));
    if (c.decoSlot < 0) {
      EXPECT_EQ(Joined(), "");
      EXPECT_EQ(Slot(1, 3).GetSerial(), 720u);
      continue;
    }
    const std::string codes = Joined();  // the pack counts' refresh codes come between
    EXPECT_EQ(codes.rfind("wnd(4442,0,0) ", 0), 0u) << codes;
    EXPECT_TRUE(codes.ends_with(" wnd(4442,1," + std::to_string(c.kind) + ")")) << codes;
    EXPECT_EQ(Slot(41, c.decoSlot).GetSerial(), 720u);
    // The record remembers the pack and slot it was taken from, 1 and 3 here.
    EXPECT_EQ(Slot(41, c.decoSlot).m_nFromPack, 1);
    EXPECT_EQ(Slot(41, c.decoSlot).m_nFromPos, 3);
    EXPECT_EQ(Slot(1, 3).GetSerial(), 0u);
    // The reserve count says 1 even when the item lies in the second slot, and stays 1 after a
    // replacement, because one record leaves as the other comes in.
    EXPECT_EQ(CCtrlGoodIcon::GetReserve(41), 1);
    Put(1, 3, c.stdMode, c.shape, 721);  // another one: the first goes back to the bag
    icon.Msg(3114, 2, reinterpret_cast<intptr_t>(&icon));
    EXPECT_EQ(Slot(41, c.decoSlot).GetSerial(), 721u);
    EXPECT_EQ(Slot(1, 0).GetSerial(), 720u);
    EXPECT_EQ(CCtrlGoodIcon::GetReserve(41), 1);
    Slot(1, 0).Clear();
    CCtrlGoodIcon::ClearItems(41, 0);
    CCtrlGoodIcon::SetReserve(41, 0);
    log.clear();
  }

  // The restaurant's requests carry the serial as their body.
  Put(1, 3, 24, 0, 730);
  icon.Msg(3114, 7, reinterpret_cast<intptr_t>(&icon));
  icon.Msg(3114, 8, reinterpret_cast<intptr_t>(&icon));
  icon.m_nPack = 48;
  Put(48, 3, 24, 0, 731);
  icon.OnRightButtonUp(300, 200);
  EXPECT_EQ(Menu(), "导出:3114/8 销毁:3114/5 @300,200");
  icon.Msg(3114, 6, reinterpret_cast<intptr_t>(&icon));
  // Types 7 and 8 of 3114 become operations 53 and 54. Destroying from pack 48 is sent as
  // operation 61 directly to the server and does not pass through SendGoodOperate.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Frame(0, 886, 53, 0, 0, U32(730)), Frame(0, 886, 54, 0, 0, U32(730)),
                                              Frame(0, 886, 61, 0, 0, U32(731))}));
  Slot(48, 3).Clear();
}

TEST_F(ItemMenuTest, CookwareUpgradeNeedsTheCardAndALowLevel) {
  icon.m_nPack = 48;
  tagGood& pot = Put(48, 0, 61, 0, 740);
  icon.m_nSlot = 0;
  icon.OnRightButtonUp(300, 200);
  EXPECT_EQ(Menu(), "升级:3114/4 销毁:3114/5 @300,200");
  log.clear();
  icon.Msg(3114, 4, reinterpret_cast<intptr_t>(&icon));
  EXPECT_EQ(BoxText(), "很抱歉，您包裹内没有\"厨具升级卡\"无法升级当前厨具！|0,0");
  Put(47, 42, 268, 1717, 741);  // the card, in the bag
  // Byte 57 is the level compared with the limit, which is inclusive: 31 is refused, 30 passes.
  // The missing card was reported first, so the card has to be in place before the level check can
  // be reached.
  pot.m_byWire[57] = 31;
  icon.Msg(3114, 4, reinterpret_cast<intptr_t>(&icon));
  EXPECT_EQ(BoxText(), "很抱歉，本次升级仅针对27-30级（含）以下等级的厨具，请选择低等级厨具进行升级！|0,0");
  pot.m_byWire[57] = 30;
  icon.Msg(3114, 4, reinterpret_cast<intptr_t>(&icon));
  EXPECT_EQ(Joined(), "wnd(4471,141," + std::to_string(reinterpret_cast<intptr_t>(&icon)) + ")");
  Slot(47, 42).Clear();
  pot.Clear();
}

// Putting the held item aside into a reserve pack by the pack's mode: the
// trade list's jewel and shelf modes, the item services, the sale lists and
// the decoration window; the trade list offers the item to the NPC.
class ItemPutAsideTest : public ItemMenuTest {
 protected:
  void TearDown() override {
    // Emptied before the base class tears down, while the game data and the player are still in
    // place.
    for (int pack : {10, 13, 24, 41}) {
      CCtrlGoodIcon::ClearItems(pack, 0);
      CCtrlGoodIcon::SetReserve(pack, 0);
      CCtrlGoodIcon::SetPackMode(pack, 0);
    }
    ItemMenuTest::TearDown();
  }
  void Click(int pack, int slot) { test::ClickSlot(pack, slot); }
};

TEST_F(ItemPutAsideTest, PackRulesByMode) {
  struct SCase {
    const char* what;
    int pack, mode, from, stdMode;
    void (*pfnSetUp)(tagGood& item);
    const char* alert;  // "": no alert
    bool taken;
  };
  auto plain = [](tagGood&) {};
  const SCase cases[] = {
      {"trade list mode 9 takes only shelf goods", 13, 9, 1, 10, plain, "", false},
      {"drill: a sword with a hole", 13, 14, 1, 10, [](tagGood& g) { g.m_byWire[146] = 0x02; }, "装备已经有孔！",
       false},
      {"drill: a sword without one", 13, 14, 1, 10, plain, "", true},
      {"mode 26 takes only the shop's goods", 13, 26, 1, 10, plain, "", false},
      {"repair from pack 7", 24, 1, 7, 10, plain, "只能修理包裹中的物品", false},
      {"repair of a class beyond the worn ones", 24, 1, 1, 50, plain, "此类物品无法修理", false},
      {"repair of a sound item", 24, 1, 1, 10, [](tagGood& g) { g.SetDura(5), g.SetDuraMax(5); }, "该物品无需修理",
       false},
      {"repair of a worn item", 24, 1, 1, 10, [](tagGood& g) { g.SetDura(4), g.SetDuraMax(5); }, "", true},
      {"rename of a named item", 24, 3, 1, 10, [](tagGood& g) { g.m_byWire[146] = 0x20; }, "该物品已经永久命名",
       false},
      {"rename", 24, 3, 1, 10, plain, "", true},
      {"sale list: a class never sold", 10, 0, 1, 120, plain, "此类物品无法放下", false},
      {"sale list in mode 27 takes it", 10, 27, 1, 120, plain, "", true},
      {"sale list: a sword", 10, 0, 1, 10, plain, "", true},
  };
  for (const SCase& c : cases) {
    CCtrlGoodIcon::SetPackMode(c.pack, c.mode);
    // The item from pack 7 lies in slot 0, those from the bag in slot 3. The first click picks it
    // up, the second tries to put it down in the tested pack.
    const int slot = c.from == 7 ? 0 : 3;
    c.pfnSetUp(Put(c.from, slot, c.stdMode, 0, 800));
    Click(c.from, slot);
    Click(c.pack, 0);
    EXPECT_EQ(BoxText(), *c.alert ? std::string(c.alert) + "|0,0" : "") << c.what;
    EXPECT_EQ(Slot(c.pack, 0).GetSerial(), c.taken ? 800u : 0u) << c.what;
    // A refused item stays on the mouse, with or without an alert. ReturnItems then frees the hand
    // before the packs are cleared for the next row.
    EXPECT_EQ(player.m_nHoldMode, c.taken ? 0 : 1) << c.what;
    CCtrlGoodIcon::ReturnItems(0, 0);
    CCtrlGoodIcon::ClearItems(c.from, 0);
    CCtrlGoodIcon::ClearItems(c.pack, 0);
    CCtrlGoodIcon::SetReserve(c.pack, 0);
    CCtrlGoodIcon::SetPackMode(c.pack, 0);
  }
  // Only the trade list's accepted item went to the NPC.
  EXPECT_EQ(Sent(), std::vector<std::string>{Frame(0, 1056, 0, 0, 14, U32(800) + std::string("\x01\x00", 2))});
}

TEST_F(ItemPutAsideTest, TradeListOffersItemsToTheNpc) {
  // The NPC being talked to; its number becomes the first header word of both offers, 55.
  data.m_ExchangeState[0].talkTargetId = 55;
  CCtrlGoodIcon::SetPackMode(13, 5);
  Put(1, 3, 10, 0, 810);
  Click(1, 3);
  Click(13, 4);  // appended at the first place
  EXPECT_EQ(Slot(13, 0).GetSerial(), 810u);
  // Modes 11 and 18-21 swap with the slot's record instead.
  CCtrlGoodIcon::SetPackMode(13, 19);
  Put(1, 4, 10, 0, 811).SetAmount(3);
  Click(1, 4);
  Click(13, 0);
  EXPECT_EQ(Slot(13, 0).GetSerial(), 811u);
  EXPECT_EQ(player.m_HandItem.GetSerial(), 810u);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Frame(55, 1056, 0, 0, 5, U32(810) + std::string("\x01\x00", 2)),
                                              Frame(55, 1056, 0, 0, 19, U32(811) + std::string("\x03\x00", 2))}));
  CCtrlGoodIcon::ReturnItems(0, 0);
}

TEST_F(ItemPutAsideTest, DecorationWindowRefusalReturnsTheItem) {
  seams.decoUsable = false;
  Put(1, 3, 10, 0, 820);
  Click(1, 3);
  Click(41, 0);
  EXPECT_EQ(Slot(41, 0).GetSerial(), 0u);
  // Unlike the refusals in the table above, this one empties the hand by itself.
  EXPECT_EQ(player.m_nHoldMode, 0);
  EXPECT_EQ(Slot(1, 0).GetSerial(), 820u);  // back in the bag's first free slot
  seams.decoUsable = true;
  Click(1, 0);
  Click(41, 1);
  EXPECT_EQ(Slot(41, 1).GetSerial(), 820u);
}

TEST_F(ItemPutAsideTest, GoodsBufferTellsItsWindow) {
  g_ClientGoodBufMgr.InitBuf(2, 0);
  g_ClientGoodBufMgr.SetNotify(4100, 1, 2);
  Put(1, 3, 10, 0, 830);
  Click(1, 3);
  Click(40, 1);  // appended at the first place
  EXPECT_EQ(Slot(40, 0).GetSerial(), 830u);
  Click(40, 0);  // and taken back out
  EXPECT_EQ(player.m_HandItem.GetSerial(), 830u);
  const std::string codes = Joined();  // the pack counts' refresh codes come between
  // Counts the notification among the other codes. Two are expected, one for putting the item in
  // and one for taking it out.
  int told = 0;
  for (size_t at = 0; (at = codes.find("wnd(4100,1,2)", at)) != std::string::npos; at++) told++;
  EXPECT_EQ(told, 2) << codes;
  CCtrlGoodIcon::ReturnItems(0, 0);
  g_ClientGoodBufMgr.SetNotify(0, 0, 0);
  g_ClientGoodBufMgr.InitBuf(0, 0);
}

class ItemRestaurantTest : public ItemPutAsideTest {
 protected:
  // The equipment of the shown employee (9, as the seams say) is packs 49 and 50.
  void SetUp() override {
    ItemPutAsideTest::SetUp();
    g_RestaurantEquipMgr.SubmitCurEmployeeId(9);
  }
  void TearDown() override {
    g_RestaurantEquipMgr.Clear();
    ItemPutAsideTest::TearDown();
  }
  // Follows the order in which Windows delivers a double click: down, up, double click, up. The
  // first release has already picked the item up, so the double click has to work with the item in
  // the hand and not with the slot.
  void DoubleClick(int pack, int slot) {
    CCtrlGoodIcon target;
    target.m_nPack = pack;
    target.m_nSlot = slot;
    target.OnLeftButtonDown(0, 0);
    target.OnLeftButtonUp(0, 0);  // picks the item up
    target.OnLeftButtonDClick(0, 0);
    target.OnLeftButtonUp(0, 0);
  }
  // After a request the item stays in the hand until the server answers. No answer comes in a
  // test, so the hand is emptied here before the next move.
  void EmptyHand() {
    player.m_nHoldMode = 0;
    player.m_HandItem.Clear();
  }
};

TEST_F(ItemRestaurantTest, StoreAndEmployeeMovesGoThroughTheServer) {
  struct SCase {
    const char* what;
    int fromPack, fromSlot, toPack, toSlot;
    WORD subOperation;  // 0: nothing sent, the item back in its slot
    int32_t recog;
    WORD first, second;
  };
  // Store moves carry both slots and recog 0; moves to or from the equipment carry employee 9 and
  // the source position only. Cookware positions follow the three of pack 49, so slot 2 of pack 50
  // is sent as 5 and slot 1, in the double click below, as 4. Slots 2 and 40 share a group, slot
  // 50 does not.
  const SCase cases[] = {
      {"within a group of the store", 48, 2, 48, 40, 58, 0, 2, 40},
      {"into another group", 48, 2, 48, 50, 0, 0, 0, 0},
      {"store to the equipment", 48, 3, 49, 1, 55, 9, 3, 0},
      {"equipment to the store", 49, 1, 48, 7, 56, 9, 1, 0},
      {"cookware to the store", 50, 2, 48, 7, 56, 9, 5, 0},
      {"within the equipment", 49, 0, 49, 2, 0, 0, 0, 0},
  };
  for (const SCase& c : cases) {
    Put(c.fromPack, c.fromSlot, 24, 0, 900);
    Click(c.fromPack, c.fromSlot);
    Click(c.toPack, c.toSlot);
    if (c.subOperation) {
      EXPECT_EQ(Sent(), std::vector<std::string>{Frame(c.recog, 886, c.subOperation, c.first, c.second)}) << c.what;
      EXPECT_EQ(player.m_HandItem.GetSerial(), 900u) << c.what;  // until the answer
    } else {
      EXPECT_TRUE(Sent().empty()) << c.what;
      EXPECT_EQ(Slot(c.fromPack, c.fromSlot).GetSerial(), 900u) << c.what;
      EXPECT_EQ(player.m_nHoldMode, 0) << c.what;
    }
    EmptyHand();
    Slot(c.fromPack, c.fromSlot).Clear();
  }

  Put(48, 4, 24, 0, 901);
  DoubleClick(48, 4);
  EmptyHand();
  Put(50, 1, 60, 0, 902);
  DoubleClick(50, 1);
  EmptyHand();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Frame(9, 886, 55, 4, 0), Frame(9, 886, 56, 4, 0)}));
  Slot(48, 4).Clear();
  Slot(50, 1).Clear();
}

}  // namespace
