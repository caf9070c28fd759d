// The garden's function windows under the garden window: daily tasks (their
// request, scroll range and cell texts), records (order, the empty line, an
// empty reply), settings (requests by page, page changes, leave words,
// backgrounds, steal-card options), friends (remembered tab, scroll, hover,
// visits by row and by name) and rankings (the 30-second request, rows and
// scroll, the plant tab, visits by double click).
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "garden/GardenFriendWnd.h"
#include "garden/GardenFuncState.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRank.h"
#include "garden/GardenRecordWnd.h"
#include "garden/GardenSetWnd.h"
#include "garden/GardenTaskWnd.h"
#include "garden/GardenToolCardWnd.h"
#include "controls/AutoTip.h"
#include "controls/CtrlTemplateIcon.h"
#include "data/Good.h"
#include "garden/GardenWnd.h"
#include "garden/GardenWndFixture.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/TextContext.h"
#include "model/house/PropRecord.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/GardenWriter.h"
#include "world/SelfHelper.h"

namespace garden_func_wnds_test {

using namespace packwriter;

// Drives the garden window's function windows without a network. Set-up loads the plant and
// background data, feeds a garden message and runs the frame messages, after which the garden
// window exists. A test then opens a window in a slot, hands control messages straight to its Msg,
// feeds server replies through Feed and compares the requests taken by TakeSent byte for byte.
// Replies land in the static lists of CGardenMgr, which the windows show, so some tests feed them
// before the window is opened.
class GardenFuncWndsTest : public garden_test::GardenWndFixture {
 protected:
  void SetUp() override {
    GardenWndFixture::SetUp();
    XmlElement doc = GardenDataDocument(DemoGardenPlants());
    // Two backgrounds are known, 1 and 2; the background page's test relies on exactly these, as
    // it also sends a third number that must be left out.
    doc.Add(XmlElement("background").Attr("id", 1).Attr("name", "春日").Attr("tips", "花开满园").Attr("tex", 301));
    doc.Add(XmlElement("background").Attr("id", 2).Attr("name", "秋夜").Attr("tips", "月光如水").Attr("tex", 301));
    g_XmlGardenMgr.Clear();
    ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, doc));
    garden_test::ResetGardenFuncState();
    // The reset sets the last ranking request to 0, and a new one goes out only after more than
    // 30000 ms. Without this step an early clock could hold back the first request that the
    // ranking tests expect.
    clock.Advance(100000);
    GardenInfo info;
    info.level = 3;
    // The background page must show the name of this background when it opens, before anything is
    // chosen.
    info.background = 2;
    Feed(GardenDataMsg(0, "hero", info, {}, {}, {}));
    // The garden window is looked up only after the queued frame messages have run.
    CSelfHelper::ExecuteFrameMsg();
    garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
    ASSERT_NE(garden, nullptr);
    // Drops what opening the garden sent, so each test compares only the requests it causes
    // itself.
    TakeSent();
  }
  void TearDown() override {
    // The statics, the choice list and the frame messages are shared by the whole program and
    // would otherwise reach the next test.
    garden_test::ResetGardenFuncState();
    CEditPoper::ClearChoice();
    CSelfHelper::FrameMsgs().clear();
    GardenWndFixture::TearDown();
  }
  // DoSwitchFuncWnd is a toggle: a second call for an open slot closes it, and several tests close
  // windows that way. Call this on an empty slot. The result is null when the slot stays empty or
  // holds a window of another type, so callers assert it before use.
  template <class T>
  T* OpenSlot(int slot, intptr_t parameter = 0) {
    garden->DoSwitchFuncWnd(slot, parameter);
    return dynamic_cast<T*>(garden->SlotWnd(slot));
  }
  // Control messages name their sender by its address in the last argument; the settings page
  // record is passed to its slot in the same form.
  static intptr_t Ptr(const void* control) { return reinterpret_cast<intptr_t>(control); }
  // Joins the task items into the one body of reply 528. An empty vector gives a reply without a
  // body.
  void Tasks(const std::vector<std::string>& items) { Feed(GardenMsg(528, 0, 0, 0, [&] {
    std::string body;
    for (const std::string& item : items) body += item;
    return body;
  }())); }

  CGardenWnd* garden = nullptr;
};

// ---- tasks ----------------------------------------------------------------------------------

TEST_F(GardenFuncWndsTest, TaskWindowAsksForTasksAndScrollsPastNine) {
  auto* tasks = OpenSlot<CGardenTaskWnd>(CGardenWnd::SLOT_TASK);
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(40)}));
  // Nine tasks fit, so the range is the count less nine and not below 0: 10 tasks give 1, 12 give
  // 3.
  const struct {
    int count, range;
  } rows[] = {{9, 0}, {10, 1}, {12, 3}, {1, 0}};
  for (const auto& row : rows) {
    std::vector<std::string> items;
    for (int i = 0; i < row.count; ++i) items.push_back(GardenTaskItem(1, 5, 0, "task" + std::to_string(i)));
    // A range and position no row expects are set first, so the values checked below can only come
    // from the reply.
    tasks->Scroll()->SetRange(20);
    tasks->Scroll()->SetPos(4);
    Tasks(items);
    EXPECT_EQ(tasks->Scroll()->m_nRange, row.range) << row.count;
    EXPECT_EQ(tasks->Scroll()->GetPos(), 0) << row.count;
  }
  // An empty list sends no notice: the window keeps its range.
  Tasks({});
  EXPECT_EQ(tasks->Scroll()->m_nRange, 0);
  // The reply still empties the manager's list, which held one task from the last row.
  EXPECT_EQ(CGardenMgr::GetTaskCount(), 0);
}

// Both texts come from static functions, so no window or fixture is needed.
TEST(GardenTaskTexts, StatusAndRewardOutsideTheirValuesStayEmpty) {
  const struct {
    int status;
    const char* text;
  } statuses[] = {{0, "未完成"}, {1, "已完成"}, {2, ""}, {65535, ""}};
  for (const auto& row : statuses) EXPECT_STREQ(CGardenTaskWnd::StatusText(row.status), row.text) << row.status;
  // Each of the kinds 1 to 4 has its own wording after the amount. Kinds 0 and 5, just outside,
  // give no text even with an amount of 9.
  const struct {
    int kind, amount;
    const char* text;
  } rewards[] = {{1, 5, "5点爱心"}, {2, 300, "300点财富"}, {3, 2, "2经验球"}, {4, 1, "1个转基因种子"}, {0, 9, ""}, {5, 9, ""}};
  for (const auto& row : rewards) EXPECT_EQ(CGardenTaskWnd::RewardText(row.kind, row.amount), row.text) << row.kind;
}

// ---- records --------------------------------------------------------------------------------

TEST_F(GardenFuncWndsTest, RecordWindowShowsNewestFirstAndKeepsItsTextOnAnEmptyReply) {
  auto* records = OpenSlot<CGardenRecordWnd>(CGardenWnd::SLOT_RECORD);
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(24)}));
  ASSERT_NE(records->Document(), nullptr);
  // Until a reply arrives, the document holds one paragraph saying that there are no records.
  EXPECT_EQ(records->Document()->Paragraphs(), (std::vector<std::string>{"当前没有记录"}));
  // The length is given because the records are parted by zero bytes, at which a plain literal
  // would end. It counts 12 + 11 + 11 = 34, the last record's terminator included.
  Feed(GardenMsg(515, 0, 0, 0, std::string("Ann watered\0Bob picked\0Cid weeded", 34)));
  EXPECT_EQ(records->Document()->Paragraphs(), (std::vector<std::string>{"Cid weeded", "Bob picked", "Ann watered"}));
  // A reply without a body is not taken as an empty list.
  Feed(GardenMsg(515));
  EXPECT_EQ(records->Document()->Paragraphs(), (std::vector<std::string>{"Cid weeded", "Bob picked", "Ann watered"}));
}

// ---- settings -------------------------------------------------------------------------------

TEST_F(GardenFuncWndsTest, SettingsPagesAskForTheirDataAndATabReplacesTheWindow) {
  auto* set = OpenSlot<CGardenSetWnd>(CGardenWnd::SLOT_SET);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(41)}));
  EXPECT_EQ(set->Page(), 0);
  // The tab of the shown page does nothing.
  set->Tabs()->m_nSelected = 0;
  // Msg goes straight to the window and past the radio group, so the selection is set by hand
  // before the click is reported.
  set->Msg(CN_CLICK, 0, Ptr(set->Tabs()));
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_SET), set);
  set->Tabs()->m_nSelected = 1;
  set->Msg(CN_CLICK, 0, Ptr(set->Tabs()));
  // The page change takes effect with the frame messages and puts a new window in the slot. The
  // old pointer must not be used after this, so the slot is read again.
  CSelfHelper::ExecuteFrameMsg();
  auto* words = dynamic_cast<CGardenSetWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SET));
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->Page(), 1);
  // This covers both clicks, so it also shows that the click on the shown tab sent nothing.
  // Opening a page asks with 41, and page 1 asks for its leave words with 20 as well.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(41), GardenMsg(20)}));
  words->Tabs()->m_nSelected = 2;
  words->Msg(CN_CLICK, 0, Ptr(words->Tabs()));
  CSelfHelper::ExecuteFrameMsg();
  auto* background = dynamic_cast<CGardenSetWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SET));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->Page(), 2);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(41)}));
}

TEST_F(GardenFuncWndsTest, LeaveWordsArriveInTheirEditsAndOkSendsEightRecords) {
  // Passing this record opens the window directly on page 1, with no click on a tab.
  CGardenSetWnd::SSwitchRecord page{1, 0, 0};
  auto* set = OpenSlot<CGardenSetWnd>(CGardenWnd::SLOT_SET, Ptr(&page));
  ASSERT_NE(set, nullptr);
  TakeSent();
  std::string words;
  // Word number n belongs to edit n - 1, so 2 fills edit 1 and 4 fills edit 3. Number 9 has no
  // edit and is passed over without stopping the entry after it.
  for (const auto& [number, text] : std::vector<std::pair<uint32_t, std::string>>{{2, "谢谢捉虫"}, {9, "skip"}, {4, "种地"}}) {
    words += GardenItem(14, GardenLe32(number)) + GardenItem(15, text);
  }
  Feed(GardenMsg(511, 0, 0, 0, words));
  EXPECT_STREQ(set->WordEdit(0)->GetText(), "");
  EXPECT_STREQ(set->WordEdit(1)->GetText(), "谢谢捉虫");
  EXPECT_STREQ(set->WordEdit(3)->GetText(), "种地");
  // A cleared word is still sent, as an empty text. OK sends all four numbers whether or not their
  // words were changed.
  set->WordEdit(1)->SetText("");
  set->WordEdit(3)->SetText("hi");
  set->Msg(CN_CLICK, 0, Ptr(set->OkButton()));
  std::string body;
  for (int k = 1; k <= 4; ++k) {
    const std::string text = k == 4 ? "hi" : "";
    // The number goes out in two bytes here, while the server's reply above carries it in four.
    body += GardenItem(14, GardenLe16(static_cast<uint16_t>(k))) + GardenItem(15, text);
  }
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(19, 0, 0, 0, body)}));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_SET), nullptr);
}

TEST_F(GardenFuncWndsTest, BackgroundPageShowsUseTimeAndOkSendsTheChoice) {
  // Each entry is 6 bytes: a two-byte background number and four bytes of seconds. 1000 * 86400 +
  // 5 seconds reads as 1000 days, the odd 5 seconds being dropped, while 1001 days reads as
  // permanent.
  Feed(GardenCountedMsg(530, 6, {GardenLe16(2) + GardenLe32(1000 * 86400 + 5), GardenLe16(1) + GardenLe32(1001 * 86400),
                                 GardenLe16(77) + GardenLe32(0)}));
  CGardenSetWnd::SSwitchRecord page{2, 0, 0};
  auto* set = OpenSlot<CGardenSetWnd>(CGardenWnd::SLOT_SET, Ptr(&page));
  ASSERT_NE(set, nullptr);
  std::string name, tip;
  ASSERT_TRUE(g_XmlGardenMgr.GetBackground(2, name));
  g_XmlGardenMgr.GetBackgroundTip(2, tip);
  EXPECT_STREQ(set->BackgroundEdit()->GetText(), name.c_str());
  EXPECT_STREQ(set->BackgroundEdit()->GetTips(), ("有效使用时间剩余1000天," + tip).c_str());
  std::string tip1;
  g_XmlGardenMgr.GetBackgroundTip(1, tip1);
  EXPECT_EQ(CGardenSetWnd::UseTimeText(1, 1001 * 86400), "有效使用时间为永久," + tip1);
  // OK without a choice sends background 0.
  TakeSent();
  // The edit shows background 2, but a shown name does not count as a choice.
  set->Msg(CN_CLICK, 0, Ptr(set->OkButton()));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(42)}));

  set = OpenSlot<CGardenSetWnd>(CGardenWnd::SLOT_SET, Ptr(&page));
  ASSERT_NE(set, nullptr);
  set->Msg(CN_CLICK, 0, Ptr(set->BackgroundButton()));
  ASSERT_EQ(CEditPoper::Choices().size(), 2u);  // background 77 is not in the data
  // The second argument is the picked entry. Entry 5 lies outside the two choices and leaves the
  // chosen background at 0.
  set->Msg(CN_CHOICE, 5, Ptr(set->BackgroundEdit()));
  EXPECT_EQ(set->ChosenBackground(), 0);
  set->Msg(CN_CHOICE, 1, Ptr(set->BackgroundEdit()));
  EXPECT_EQ(set->ChosenBackground(), 1);
  TakeSent();
  set->Msg(CN_CLICK, 0, Ptr(set->OkButton()));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(42, 0, 1)}));
}

TEST_F(GardenFuncWndsTest, OptionsPageSavesTheStealCardSwitches) {
  // The two options start with opposite values, so switches that were mixed up or not read from
  // the game data would show. Both are then flipped before OK.
  g_pGameData->m_bAutoUseStealCard = 1;
  g_pGameData->m_bOpenStealCardTip = 0;
  auto* set = OpenSlot<CGardenSetWnd>(CGardenWnd::SLOT_SET);
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->AutoUseSwitch()->IsOn());
  EXPECT_FALSE(set->TipSwitch()->IsOn());
  set->AutoUseSwitch()->SetState(0);
  set->TipSwitch()->SetState(1);
  set->Msg(CN_CLICK, 0, Ptr(set->OkButton()));
  char value[16] = {};  // read back in lower case
  // OK must reach two places: the config, as yes or no, and the running game data, as 1 or 0.
  GetConfigExString("AutoUseStealCard", value, sizeof value, "");
  EXPECT_STREQ(value, "no");
  GetConfigExString("OpenStealCardTip", value, sizeof value, "");
  EXPECT_STREQ(value, "yes");
  EXPECT_EQ(g_pGameData->m_bAutoUseStealCard, 0);
  EXPECT_EQ(g_pGameData->m_bOpenStealCardTip, 1);
  // Turns automatic use back on in both places, so the config and the game data agree again.
  SetConfigExString("AutoUseStealCard", "Yes");
  g_pGameData->m_bAutoUseStealCard = 1;
}

// ---- friends --------------------------------------------------------------------------------

TEST_F(GardenFuncWndsTest, FriendWindowRemembersItsTabAndSizesItsScroll) {
  auto* friends = OpenSlot<CGardenFriendWnd>(CGardenWnd::SLOT_FRIEND);
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(11)}));
  // Each tab has its own request and reply: tab 1 asks with 31 and is answered by 523, tab 2 uses
  // 32 and 524. Tab 0 uses 11 and 512.
  const struct {
    int tab, sub, reply;
  } tabs[] = {{1, 31, 523}, {2, 32, 524}};
  for (const auto& row : tabs) {
    // An old entry is put in the tab's list first; otherwise the check that the click clears it
    // would pass on a list that was empty anyway.
    Feed(GardenCountedMsg(static_cast<uint16_t>(row.reply), 17, {GardenFriendBytes("old", 0)}));
    friends->Tabs()->m_nSelected = row.tab;
    friends->Msg(CN_CLICK, 0, Ptr(friends->Tabs()));
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(static_cast<uint16_t>(row.sub))}));
    EXPECT_TRUE(CGardenMgr::FriendGardens(row.tab).empty()) << "cleared until the reply";
  }
  // Ten entries fit, so the scroll bar stays hidden with range 0. The eleventh gives range 1 and
  // shows it.
  std::vector<std::string> ten(10, GardenFriendBytes("abcd", 0));
  Feed(GardenCountedMsg(524, 17, ten));
  EXPECT_EQ(friends->Scroll()->m_nRange, 0);
  EXPECT_FALSE(friends->Scroll()->IsShow());
  ten.push_back(GardenFriendBytes("efgh", 1));
  Feed(GardenCountedMsg(524, 17, ten));
  EXPECT_EQ(friends->Scroll()->m_nRange, 1);
  EXPECT_TRUE(friends->Scroll()->m_bVisible);
  EXPECT_TRUE(friends->Scroll()->m_bEnabled);
  // Closes the window by the toggle. The tab is kept in a static, so the new window starts on tab
  // 2 and asks with 32, not with tab 0's 11.
  garden->DoSwitchFuncWnd(CGardenWnd::SLOT_FRIEND, 0);
  friends = OpenSlot<CGardenFriendWnd>(CGardenWnd::SLOT_FRIEND);
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->Tabs()->m_nSelected, 2);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(32)}));
}

TEST_F(GardenFuncWndsTest, FriendRowsAreVisitedByDoubleClickAndNamesByTheVisitButton) {
  auto* friends = OpenSlot<CGardenFriendWnd>(CGardenWnd::SLOT_FRIEND);
  ASSERT_NE(friends, nullptr);
  // A full 16-byte name has no terminator: the visit sends its 16 bytes.
  Feed(GardenCountedMsg(512, 17, {GardenFriendBytes("Ann", 0), GardenFriendBytes("ABCDEFGHIJKLMNOP", 2)}));
  TakeSent();
  // The edges of the list: x 186 is still inside and 187 is not, y 59 is above the first row, and
  // y 110 is past the second and last entry.
  const struct {
    int x, y, row;
  } hovers[] = {{20, 65, 0}, {20, 85, 1}, {20, 110, -1}, {14, 65, -1}, {187, 65, -1}, {186, 65, 0}, {20, 59, -1}};
  for (const auto& h : hovers) {
    friends->OnMouseMove(h.x, h.y);
    EXPECT_EQ(friends->HoverRow(), h.row) << h.x << "," << h.y;
    // The tip may be null, which EXPECT_STREQ does not count as equal to an empty string.
    EXPECT_STREQ(friends->GetTips() ? friends->GetTips() : "", h.row >= 0 ? "双击可直接进入花园" : "");
  }
  // Below the last entry: nothing.
  friends->OnMouseMove(20, 110);
  friends->Msg(INPUT_LBUTTONDBLCLK, 0, 0);
  EXPECT_TRUE(TakeSent().empty());
  friends->OnMouseMove(20, 65);  // love plots sort first
  // The message carries no position, so the row is the one found by the last mouse move. Row 0 is
  // the second entry sent, since its plot kind sorts before Ann's.
  friends->Msg(INPUT_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(4, 0, 0, 0, "ABCDEFGHIJKLMNOP")}));
  EXPECT_TRUE(garden->VisitPending());
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_FRIEND), nullptr);

  friends = OpenSlot<CGardenFriendWnd>(CGardenWnd::SLOT_FRIEND);
  ASSERT_NE(friends, nullptr);
  TakeSent();
  // The length is counted in bytes, not characters. Three bytes are refused: nothing is sent and
  // the focus goes to the edit. The four bytes of the next name are enough.
  friends->NameEdit()->SetText("中a");  // three bytes
  friends->Msg(CN_CLICK, 0, Ptr(friends->VisitButton()));
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(friends->NameEdit()->IsFocused());
  friends->NameEdit()->SetText("中ab");
  friends->Msg(CN_CLICK, 0, Ptr(friends->VisitButton()));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(4, 0, 0, 0, "中ab")}));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_FRIEND), nullptr);
}

// ---- rankings -------------------------------------------------------------------------------

std::string WealthRows(int n) {
  // Row i has rank i + 1 and the name p followed by i, so the second row is p1. The rank is a
  // single byte, which limits n to 255.
  std::string rows;
  for (int i = 0; i < n; ++i) rows += GardenWealthRankBytes(static_cast<uint8_t>(i + 1), "p" + std::to_string(i), 1234567, 3, "gift");
  return rows;
}

TEST_F(GardenFuncWndsTest, RankingsAreAskedForOnceIn30Seconds) {
  ASSERT_NE(OpenSlot<CGardenRank>(CGardenWnd::SLOT_RANK), nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(25)}));
  garden->DoSwitchFuncWnd(CGardenWnd::SLOT_RANK, 0);
  // Exactly 30000 ms is still too soon; one more millisecond is enough. The wait runs from the
  // last request sent, so this silent opening does not start it again, or the third opening would
  // send nothing either.
  clock.Advance(30000);
  ASSERT_NE(OpenSlot<CGardenRank>(CGardenWnd::SLOT_RANK), nullptr);
  EXPECT_TRUE(TakeSent().empty());
  garden->DoSwitchFuncWnd(CGardenWnd::SLOT_RANK, 0);
  clock.Advance(1);
  ASSERT_NE(OpenSlot<CGardenRank>(CGardenWnd::SLOT_RANK), nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(25)}));
}

TEST_F(GardenFuncWndsTest, RankRowsScrollPastTenAndFillTheirColumns) {
  auto* rank = OpenSlot<CGardenRank>(CGardenWnd::SLOT_RANK);
  ASSERT_NE(rank, nullptr);
  // Ten rows fit: 25 rows give range 15 with 10 shown, and 8 rows all show with range 0. The last
  // case sends an empty list, which must clear the 25 rows before it.
  const struct {
    int rows, range, shown;
  } sizes[] = {{8, 0, 8}, {25, 15, 10}, {0, 0, 0}};
  for (const auto& s : sizes) {
    Feed(GardenRankMsg(GardenItem(16, WealthRows(s.rows))));
    EXPECT_EQ(rank->RowCount(), s.rows);
    EXPECT_EQ(rank->ShownRows(), s.shown);
    EXPECT_EQ(rank->Scroll()->m_nRange, s.range) << s.rows;
  }
  // One reply can carry several rankings, each in an item of its own: 16 fills the wealth tab and
  // 17 the picking tab.
  Feed(GardenRankMsg(GardenItem(16, WealthRows(1)) + GardenItem(17, GardenCountRankBytes(2, "Bo", 7, 40, "x"))));
  EXPECT_EQ(rank->RowCells(0), (std::array<std::string, 5>{"1", "p0", "1,234,567", "3", "gift"}));
  rank->Tabs()->m_nSelected = 1;
  rank->Msg(CN_CLICK, 0, Ptr(rank->Tabs()));
  // Picking: fruits picked before the number of pickings.
  EXPECT_EQ(rank->RowCells(0), (std::array<std::string, 5>{"2", "Bo", "40", "7", "x"}));
}

TEST_F(GardenFuncWndsTest, PlantTabStartsFromAllPlantsEachTime) {
  // Plant rankings come as one deflated item whose records each name their plant. Two plant names
  // make two lists, and so two choices later. The window is not open yet, so it must find them in
  // the manager.
  Feed(GardenRankMsg(GardenItem(23, GardenDeflate(GardenPlantRankBytes(1, "Ann", "所有植物", "r", 9) +
                                                  GardenPlantRankBytes(1, "Bob", "Rose", "r", 4)))));
  auto* rank = OpenSlot<CGardenRank>(CGardenWnd::SLOT_RANK);
  ASSERT_NE(rank, nullptr);
  // The plant edit and its button exist only while tab 4 is shown; on other tabs their getters
  // give null.
  EXPECT_EQ(rank->PlantEdit(), nullptr);
  rank->Tabs()->m_nSelected = 4;
  rank->Msg(CN_CLICK, 0, Ptr(rank->Tabs()));
  ASSERT_NE(rank->PlantEdit(), nullptr);
  ASSERT_NE(rank->PlantButton(), nullptr);
  EXPECT_STREQ(rank->PlantEdit()->GetText(), "所有植物");
  EXPECT_EQ(rank->RowCells(0)[1], "Ann");
  rank->Msg(CN_CLICK, 0, Ptr(rank->PlantButton()));
  ASSERT_EQ(CEditPoper::Choices().size(), 2u);
  // Changing the text is enough to switch the list; no click is needed.
  rank->PlantEdit()->SetText("Rose");
  EXPECT_EQ(rank->RowCells(0)[1], "Bob");
  rank->PlantEdit()->SetText("Tulip");  // looked up, and so made
  EXPECT_EQ(rank->RowCount(), 0);
  EXPECT_EQ(CGardenMgr::PlantRankings().count("Tulip"), 1u);
  // Leaving the tab removes both controls, so the edit has to be fetched again afterwards. Its
  // text starts over from all plants, although Tulip was the last one entered.
  rank->Tabs()->m_nSelected = 0;
  rank->Msg(CN_CLICK, 0, Ptr(rank->Tabs()));
  EXPECT_EQ(rank->PlantEdit(), nullptr);
  EXPECT_EQ(rank->PlantButton(), nullptr);
  rank->Tabs()->m_nSelected = 4;
  rank->Msg(CN_CLICK, 0, Ptr(rank->Tabs()));
  ASSERT_NE(rank->PlantEdit(), nullptr);
  EXPECT_STREQ(rank->PlantEdit()->GetText(), "所有植物");
}

TEST_F(GardenFuncWndsTest, DoubleClickOnARankRowVisitsAndCloses) {
  Feed(GardenRankMsg(GardenItem(16, WealthRows(3))));
  auto* rank = OpenSlot<CGardenRank>(CGardenWnd::SLOT_RANK);
  ASSERT_NE(rank, nullptr);
  TakeSent();
  // With three rows the list takes y 92 to 171, and one pixel beyond either end hits nothing. On
  // the right x 573 is still inside; on the left x 23 is not.
  const struct {
    int x, y, hover;
  } hovers[] = {{30, 92, 0}, {30, 91, -1}, {23, 100, -1}, {573, 100, 0}, {30, 171, 2}, {30, 172, -1}};
  for (const auto& h : hovers) {
    rank->OnMouseMove(h.x, h.y);
    EXPECT_EQ(rank->Hover(), h.hover) << h.x << "," << h.y;
  }
  // No row is under the mouse here, so the double click sends nothing and the window stays open
  // for the next one.
  rank->OnLeftButtonDClick(30, 173);
  EXPECT_TRUE(TakeSent().empty());
  rank->OnMouseMove(30, 130);
  rank->OnLeftButtonDClick(30, 130);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(4, 0, 0, 0, "p1")}));
  EXPECT_TRUE(garden->VisitPending());
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_RANK), nullptr);
}

// ---- tool cards -----------------------------------------------------------------------------

// A pack record of `kind` whose index word is `index`.
tagGood ToolCardGood(DWORD kind, WORD index, DWORD serial, int amount = 1) {
  BYTE image[GOOD_IMAGE_SIZE] = {};
  // The index is stored low byte first: 8087, or 0x1F97, becomes 0x97 and then 0x1F.
  image[GOOD_OFS_KIND] = static_cast<BYTE>(kind);
  image[GOOD_OFS_INDEX] = static_cast<BYTE>(index);
  image[GOOD_OFS_INDEX + 1] = static_cast<BYTE>(index >> 8);
  tagGood good;
  good.SetWire(image, 1);
  good.SetSerial(serial);
  good.SetName("card");
  good.SetShape(0x0102);
  // Only item records are given an amount; for a pet record the argument has no effect.
  if (kind == GOOD_KIND_ITEM) good.SetAmount(amount);
  return good;
}

// Adds goods in the player's slots to the fixture. The slots and the automatic tips outlive a
// window, so both are emptied before the base class tears down.
class GardenToolCardTest : public GardenFuncWndsTest {
 protected:
  void TearDown() override {
    g_AutoTip.RemoveAllTips();
    for (tagGood& good : m_Player.m_Items) good.Clear();
    GardenFuncWndsTest::TearDown();
  }
  // Fills consecutive slots and leaves the others as they were, so a test that carries a smaller
  // set later has to clear the slots itself.
  void Carry(const std::vector<tagGood>& goods, int from = CGardenToolCardWnd::kFirstSlot) {
    for (size_t i = 0; i < goods.size(); ++i) m_Player.m_Items[from + static_cast<int>(i)] = goods[i];
  }
  // Gives the lines of all current tips in one list. Tips stay until removed, so tests clear them
  // between two uses.
  static std::vector<std::string> AutoTips() {
    std::vector<std::string> texts;
    for (const STip& tip : g_AutoTip.Tips()) {
      for (const STipLine& line : tip.lines) texts.push_back(line.strText);
    }
    return texts;
  }
};

TEST_F(GardenToolCardTest, CardsComeFromTheBagByTheTwoIndexLists) {
  // Kind and index decide together: 7438 counts as an item but not as a pet, and 1234 is in
  // neither list. Serials 1, 2 and 5 remain, in slot order.
  Carry({ToolCardGood(GOOD_KIND_PET, 8087, 1), ToolCardGood(GOOD_KIND_ITEM, 7438, 2, 3), ToolCardGood(GOOD_KIND_PET, 7438, 3),
         ToolCardGood(GOOD_KIND_ITEM, 1234, 4), ToolCardGood(GOOD_KIND_ITEM, 20238, 5)});
  // These two have the index of a real card, so only their slots, one before and one after the
  // bag, keep them out.
  m_Player.m_Items[CGardenToolCardWnd::kFirstSlot - 1] = ToolCardGood(GOOD_KIND_ITEM, 7437, 6);  // not in the bag
  m_Player.m_Items[CGardenToolCardWnd::kLastSlot + 1] = ToolCardGood(GOOD_KIND_ITEM, 7437, 7);
  auto* cards = OpenSlot<CGardenToolCardWnd>(CGardenWnd::SLOT_TOOLCARD);
  ASSERT_NE(cards, nullptr);
  std::vector<DWORD> serials;
  for (const auto& card : cards->MyCards()) serials.push_back(card.dwSerial);
  EXPECT_EQ(serials, (std::vector<DWORD>{1, 2, 5}));
  EXPECT_EQ(cards->MyCards()[0].dwIndex, 0u);  // a pet record shows no template
  EXPECT_EQ(cards->MyCards()[1].dwIndex, 7438u);
  EXPECT_EQ(cards->MyCards()[1].dwAmount, 3u);
  EXPECT_EQ(cards->MyCards()[1].dwPicture, 0x0102u);
  EXPECT_EQ(cards->Cell(1)->GetTemplate(), 7438);
  // There are only three cards, so the fourth cell shows no template.
  EXPECT_EQ(cards->Cell(3)->GetTemplate(), 0);
}

TEST_F(GardenToolCardTest, ScrollRangeFollowsTheCardCount) {
  // Three cards make a row and two rows fit. Seven cards need three rows, giving range 1, and ten
  // need four, giving range 2.
  const struct {
    int cards, range;
  } rows[] = {{6, 0}, {7, 1}, {10, 2}, {0, 0}};
  for (const auto& row : rows) {
    for (tagGood& good : m_Player.m_Items) good.Clear();
    std::vector<tagGood> goods;
    for (int i = 0; i < row.cards; ++i) goods.push_back(ToolCardGood(GOOD_KIND_ITEM, 7440, static_cast<DWORD>(i + 1)));
    Carry(goods);
    auto* cards = OpenSlot<CGardenToolCardWnd>(CGardenWnd::SLOT_TOOLCARD);
    ASSERT_NE(cards, nullptr);
    // No frame is drawn by itself here, so the window is drawn by hand before its range is read.
    cards->OnDraw();
    EXPECT_EQ(cards->Scroll()->m_nRange, row.range) << row.cards;
    // Closes the window, so that the next pass opens a new one on the changed bag.
    garden->DoSwitchFuncWnd(CGardenWnd::SLOT_TOOLCARD, 0);
  }
}

TEST_F(GardenToolCardTest, UseTellsWhereStealAndPlotCardsWorkAndUsesTheOthers) {
  Carry({ToolCardGood(GOOD_KIND_ITEM, 8087, 11), ToolCardGood(GOOD_KIND_ITEM, 7438, 12), ToolCardGood(GOOD_KIND_ITEM, 7437, 13)});
  auto* cards = OpenSlot<CGardenToolCardWnd>(CGardenWnd::SLOT_TOOLCARD);
  ASSERT_NE(cards, nullptr);
  TakeSent();
  // With no card selected, the button neither tells nor sends anything.
  cards->Msg(CN_CLICK, 0, Ptr(cards->UseButton()));
  EXPECT_TRUE(AutoTips().empty());
  EXPECT_TRUE(TakeSent().empty());
  // The first cell spans x 29 to 129 and y 80 to 175, both ends included. The gap up to the next
  // cell hits nothing.
  const struct {
    int x, y, cell;
  } hits[] = {{29, 80, 0}, {28, 80, -1}, {129, 80, 0}, {130, 80, -1}, {166, 100, 1}, {40, 79, -1}, {40, 175, 0}, {40, 176, -1},
              {320, 100, 2}, {40, 230, -1}};
  for (const auto& h : hits) EXPECT_EQ(cards->HitCell(h.x, h.y), h.cell) << h.x << "," << h.y;
  const auto press = [&](int x, int y) {
    // The message takes screen coordinates, while HitCell above takes them relative to the window.
    cards->Msg(INPUT_LBUTTONDOWN, PackXY(cards->m_nScreenX + x, cards->m_nScreenY + y), 0);
  };
  press(40, 100);
  EXPECT_EQ(cards->Selected(), 0);
  // Card 8087 is not used from here: the player is told to turn to the garden settings, and no
  // request leaves.
  cards->Msg(CN_CLICK, 0, Ptr(cards->UseButton()));
  EXPECT_EQ(AutoTips(), (std::vector<std::string>{"请在花园设置中选择自动使用和开启提示使用幻影助收卡"}));
  EXPECT_TRUE(TakeSent().empty());
  g_AutoTip.RemoveAllTips();
  // The third cell holds 7437, which is used on a planted plot, so again there is only a tip.
  press(320, 100);
  cards->Msg(CN_CLICK, 0, Ptr(cards->UseButton()));
  EXPECT_EQ(AutoTips(), (std::vector<std::string>{"请在种植有植物的花园土地上点击使用"}));
  g_AutoTip.RemoveAllTips();
  // The second cell holds 7438, the one card of the three that is used directly: one request and
  // no tip.
  press(180, 100);
  cards->Msg(CN_CLICK, 0, Ptr(cards->UseButton()));
  EXPECT_TRUE(AutoTips().empty());
  EXPECT_EQ(TakeSent().size(), 1u) << "the card is used";
}

}  // namespace garden_func_wnds_test
