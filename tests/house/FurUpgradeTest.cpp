// The neighbour mouse's furniture upgrade under the real main window: which
// furniture can be upgraded, the target kept current, the mouse's menu with
// its pages and links, the energy and element windows' requests read back
// byte for byte, the result window's fade and growth roll-up, and the main
// window's close taking the others with it.
#include <gtest/gtest.h>

#include <functional>

#include "character/NpcWnd.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "model/house/FurUpgrade.h"
#include "house/FurUpgradeWnds.h"
#include "house/HouseWndFixture.h"
#include "house/MouseGame.h"
#include "model/shop/ExchangeState.h"
#include "support/app/MsgBoxes.h"
#include "tools/server/GameScript.h"

namespace fur_upgrade_test {

using house_wnd_test::HouseU32;
using FurOps = std::vector<std::pair<int, std::string>>;

// Furniture with element levels 金 2, 水 1 and growth 12.34 %.
tagGood UpgradeFurniture(DWORD serial, int upgrade = 10, int kind = 1, int levels = 2 | 1 << 6) {
  tagGood good;
  good.SetSerial(serial);
  good.SetStdMode(CFurUpgradeMgr::kFurnitureMode);
  // The upgrade value travels in AC2 and the kind in MAC2, the two fields that decide, with the
  // class, whether a piece is upgradable.
  good.SetAC2(upgrade);
  good.SetMAC2(kind);
  // Levels are packed three bits to an element, the first lowest: 2 | 1 << 6 is 2 for 金 at index 0
  // and 1 for 水 at index 2.
  good.SetElementLevels(levels);
  // Growth is kept in hundredths of a percent, so 1234 reads as 12.34 %.
  good.SetElementRate(1234);
  return good;
}

// Gives each test the same start: furniture 77 as the target, no mouse game and an empty exchange
// state. These are shared statics that outlive a test, so they are cleared both before and after
// it.
class FurUpgradeWndTest : public house_wnd_test::HouseWndTest {
 protected:
  void SetUp() override {
    HouseWndTest::SetUp();
    CFurUpgradeMgr::Reset();
    MouseGameData::Clear();
    *GetExchangeState() = SExchangeState();
    const tagGood target = UpgradeFurniture(77);
    CFurUpgradeMgr::SetTarget(&target);
  }
  void TearDown() override {
    // The windows are closed while their shared state still stands; the resets follow, and the
    // base fixture is taken down last.
    for (UINT code : {AUTO_FUR_UPGRADE_MAIN, AUTO_POWER_UPGRADE, AUTO_FUR_ELE_CHANGE, AUTO_FUR_UPGRADE_RESULT,
                      AUTO_MOUSE_GAME}) {
      Send(code, AUTO_TYPE_CLOSE);
    }
    // Drops what is still queued for the next frame, so a close sent here cannot act on the
    // windows of a later test.
    CSelfHelper::FrameMsgs().clear();
    CFurUpgradeMgr::Reset();
    MouseGameData::Clear();
    *GetExchangeState() = SExchangeState();
    HouseWndTest::TearDown();
  }
  // Opens a window through the main window's message path and finds it again by its code. The
  // result is null when nothing opened or the window is of another type, so callers assert it
  // first. The move to (0, 0) makes screen and window coordinates agree for the clicks that
  // follow.
  template <class T>
  T* OpenAt(UINT code) {
    Send(code, AUTO_TYPE_OPEN);
    auto* wnd = dynamic_cast<T*>(Auto(code));
    if (wnd) wnd->Move(0, 0);
    return wnd;
  }
  // The mouse's menu of NPC 901 as the server sends it.
  void MouseMenu(const std::string& text) { Feed(gamescript::Message(643, 901, 0, 3, 8011, text + '\0')); }
  // The NPC commands (1011) sent since the last call.
  std::vector<std::string> MenuClicks() {
    // TakeSent empties the whole send log, so packets of other commands are dropped here as well.
    std::vector<std::string> clicks;
    for (const std::string& sent : TakeSent()) {
      // The command is a little-endian word at bytes 4 and 5, and the body starts at byte 12. The
      // casts matter where char is signed: 1011 is F3 03 in bytes, and F3 taken as -13 would give
      // 755.
      if (sent.size() >= 12 && static_cast<uint8_t>(sent[4]) + (static_cast<uint8_t>(sent[5]) << 8) == 1011) {
        clicks.push_back(sent.substr(12));
      }
    }
    return clicks;
  }
};

// The cases pin the limits: an upgrade value of 100 passes and 101 does not, kinds 35, 37 and 39
// are refused while 36 between them passes, and class 208 fails whatever the rest says.
TEST(FurUpgradeMgrTest, FurnitureIsUpgradableByClassUpgradeValueAndKind) {
  struct Case {
    int stdMode, upgrade, kind;
    bool upgradable;
  } cases[] = {
      {209, 100, 1, true}, {209, 0, 0, true},    {209, 101, 1, false}, {209, 50, 35, false},
      {209, 50, 37, false}, {209, 50, 39, false}, {209, 50, 36, true},  {208, 50, 1, false},
  };
  for (const Case& c : cases) {
    tagGood good = UpgradeFurniture(5, c.upgrade, c.kind);
    good.SetStdMode(c.stdMode);
    EXPECT_EQ(CFurUpgradeMgr::IsUpgradable(&good), c.upgradable) << c.stdMode << "/" << c.upgrade << "/" << c.kind;
  }
  EXPECT_FALSE(CFurUpgradeMgr::IsUpgradable(nullptr));
}

// Follows one target through its life: none after Reset, then serial 8 without elements, then an
// update for serial 9 that must change nothing, then one for serial 8 that brings the levels in.
TEST(FurUpgradeMgrTest, TargetElementsAndUpdatesOfTheSameSerialOnly) {
  CFurUpgradeMgr::Reset();
  EXPECT_EQ(CFurUpgradeMgr::GetTarget(), nullptr);
  EXPECT_FALSE(CFurUpgradeMgr::HasElements());
  EXPECT_FALSE(CFurUpgradeMgr::SendOper(CFurUpgradeMgr::OP_ELEMENT_COST, {0}));  // no target: nothing sent
  const tagGood plain = UpgradeFurniture(8, 10, 1, 0);
  CFurUpgradeMgr::SetTarget(&plain);
  EXPECT_FALSE(CFurUpgradeMgr::HasElements());  // a serial but every level 0
  const tagGood other = UpgradeFurniture(9);
  CHouseMiscMgr::UpdateFurUpgradeTarget(&other);
  EXPECT_EQ(CFurUpgradeMgr::TargetSerial(), 8u);
  EXPECT_FALSE(CFurUpgradeMgr::HasElements());
  const tagGood same = UpgradeFurniture(8);
  CHouseMiscMgr::UpdateFurUpgradeTarget(&same);
  EXPECT_TRUE(CFurUpgradeMgr::HasElements());
  // The text repeats an element's name once for each level, so levels 2 and 1 give two 金 and one
  // 水.
  EXPECT_EQ(CFurnitureUpgradeWnd::ElementText(*CFurUpgradeMgr::GetTarget()), "金金水");
  // Setting null is not the same as Reset: a target object remains, with serial 0, whereas after
  // Reset GetTarget returns null.
  CFurUpgradeMgr::SetTarget(nullptr);
  ASSERT_NE(CFurUpgradeMgr::GetTarget(), nullptr);
  EXPECT_EQ(CFurUpgradeMgr::TargetSerial(), 0u);
  // This test has no fixture to clean up after it, so it must not leave its target in the shared
  // manager.
  CFurUpgradeMgr::Reset();
}

TEST_F(FurUpgradeWndTest, TheMousesMenuPagesItsThirteenGroupsAndReadsEntriesSafely) {
  std::string text = "Mouse/";
  // The name ends at the slash and a backslash parts the groups, so thirteen groups need twelve
  // backslashes.
  for (int g = 0; g < 13; g++) text += (g ? "\\" : "") + std::string("g") + std::to_string(g);
  MouseMenu(text);
  auto* wnd = dynamic_cast<CFurUpgradeMainWnd*>(Auto(AUTO_FUR_UPGRADE_MAIN));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(CNpcWndQ::GetMenuEntryCount(0), 1);
  EXPECT_STREQ(CNpcWndQ::GetMenuLabel(0, 0), "g0");
  EXPECT_FALSE(CNpcWndQ::IsMenuLink(0, 0));
  // Indexes outside the menu, below zero or one past the end, read as an empty string and never as
  // null, so callers can compare or draw the result unchecked.
  EXPECT_STREQ(CNpcWndQ::GetMenuLabel(-1, 0), "");
  EXPECT_STREQ(CNpcWndQ::GetMenuLabel(0, CNpcWndQ::GetMenuEntryCount(0)), "");
  EXPECT_STREQ(CNpcWndQ::GetMenuText(13, 0), "");
  EXPECT_EQ(CNpcWndQ::GetMenuEntryCount(13), 0);
  const struct {
    int first;
    bool next, prev;
  } pages[] = {{0, true, false}, {6, true, true}, {12, false, true}};
  // A page holds six groups, so the thirteen start at 0, 6 and 12, and the last page shows a
  // single group. Each round checks a drawn page, then clicks on to the following one.
  for (const auto& page : pages) {
    DrawFrame();
    EXPECT_EQ(wnd->m_nFirstGroup, page.first);
    EXPECT_EQ(wnd->m_pNext->IsShow(), page.next) << page.first;
    EXPECT_EQ(wnd->m_pPrev->IsShow(), page.prev) << page.first;
    if (page.next) wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pNext));
  }
  MouseMenu(text);  // a new menu opens the window anew, on the first page
  wnd = dynamic_cast<CFurUpgradeMainWnd*>(Auto(AUTO_FUR_UPGRADE_MAIN));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nFirstGroup, 0);
  // Put on the second page by hand, so that the first-page message has something to undo.
  wnd->m_nFirstGroup = 6;
  Send(AUTO_FUR_UPGRADE_MAIN, CFurUpgradeMainWnd::TYPE_FIRST_PAGE);
  EXPECT_EQ(wnd->m_nFirstGroup, 0);
}

TEST_F(FurUpgradeWndTest, APressedLinkSendsItsCommandOnRelease) {
  // A link is written <label/command>. The second group carries a label and a command of 1,030
  // bytes each, past the length that may be sent.
  MouseMenu("Mouse/Hello <Upgrade/@energy>\\<" + std::string(1030, 'x') + "/" + std::string(1030, 'c') + ">");
  auto* wnd = dynamic_cast<CFurUpgradeMainWnd*>(Auto(AUTO_FUR_UPGRADE_MAIN));
  ASSERT_NE(wnd, nullptr);
  wnd->Move(0, 0);
  EXPECT_EQ(CFurUpgradeMgr::TargetSerial(), 0u);  // nothing was used before the menu
  // Empties the send log, so that MenuClicks sees just what the release below sends.
  TakeSent();
  // "Hello " takes 36 pixels from x 260: the link starts at 296 on line 0.
  const int x = CFurUpgradeMainWnd::kTextX + 40, y = CFurUpgradeMainWnd::kTextY + 8;
  Feed(262, x, y);
  // The pressed link is recorded while the menu draws, so a frame has to pass between press and
  // release; without it the release would find no link.
  DrawFrame();
  // The menu has two links but one rectangle is recorded, the one for the link under the press.
  ASSERT_EQ(wnd->m_LinkRects.size(), 1u);
  // Set beforehand so that the check after the release can see the link clear it.
  GetExchangeState()->bKeepServiceWnd = 1;
  Feed(263, x, y);
  EXPECT_EQ(MenuClicks(), std::vector<std::string>{"@energy"});
  EXPECT_EQ(GetExchangeState()->bKeepServiceWnd, 0);
  // A command of 1,024 bytes or more is never sent.
  Feed(262, CFurUpgradeMainWnd::kTextX + 4, y + 16);
  // The frame after the second press replaces the recorded rectangle instead of adding to it,
  // hence one again and not two.
  DrawFrame();
  ASSERT_EQ(wnd->m_LinkRects.size(), 1u);
  Feed(263, CFurUpgradeMainWnd::kTextX + 4, y + 16);
  EXPECT_TRUE(MenuClicks().empty());
}

TEST_F(FurUpgradeWndTest, ClosingTheMainWindowDropsTheTargetAndClosesTheOthers) {
  ASSERT_NE(OpenAt<CFurUpgradeMainWnd>(AUTO_FUR_UPGRADE_MAIN), nullptr);
  ASSERT_NE(OpenAt<CPowerUpgradeWnd>(AUTO_POWER_UPGRADE), nullptr);
  ASSERT_NE(OpenAt<CFurEleChangeWnd>(AUTO_FUR_ELE_CHANGE), nullptr);
  Send(AUTO_FUR_UPGRADE_MAIN, AUTO_TYPE_CLOSE);
  // The target goes at once with the close message, but the other two windows are gone only after
  // the next frame.
  EXPECT_EQ(CFurUpgradeMgr::TargetSerial(), 0u);
  DrawFrame();
  EXPECT_EQ(Auto(AUTO_POWER_UPGRADE), nullptr);
  EXPECT_EQ(Auto(AUTO_FUR_ELE_CHANGE), nullptr);
}

TEST_F(FurUpgradeWndTest, EnergyTypedIsQueriedShownRedAboveTheHouseEnergyAndPaidOnOk) {
  CHomeDetailMgr::Property().m_dwEnergy = 300;
  auto* wnd = OpenAt<CPowerUpgradeWnd>(AUTO_POWER_UPGRADE);
  ASSERT_NE(wnd, nullptr);
  wnd->m_pEnergy->SetFocus();
  // Drains what opening and focusing may have sent, so that the count below covers the typed
  // characters alone.
  HouseOps();
  Type("50");
  const FurOps typed = HouseOps();
  // Each character asks anew: typing 50 sends a query for 5 and then one for 50.
  ASSERT_EQ(typed.size(), 2u);
  EXPECT_EQ(typed[1], (std::pair<int, std::string>{50, HouseU32(77) + HouseU32(50)}));
  EXPECT_EQ(wnd->m_pEnergy->m_dwTextColor, 0xFFFFFFFF);
  Type("0");
  EXPECT_EQ(wnd->m_pEnergy->m_dwTextColor, 0xFFFF0000);  // 500 > 300: shown red, still asked
  EXPECT_EQ(HouseOps().back(), (std::pair<int, std::string>{50, HouseU32(77) + HouseU32(500)}));
  EXPECT_EQ(wnd->m_bEdited, 1);
  // Stands in for the server's answer to the query, a predicted growth of 250 hundredths.
  Send(AUTO_POWER_UPGRADE, CPowerUpgradeWnd::TYPE_GROWTH, 250);
  EXPECT_EQ(wnd->m_nPredicted, 250);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pOk));
  // The red colour does not hold OK back: 500 is sent although the house has 300.
  EXPECT_EQ(HouseOps(), (FurOps{{51, HouseU32(77) + HouseU32(500)}}));
  // The prediction returns to -1 at the click. The window can still be read here because it is
  // removed only with the next frame.
  EXPECT_EQ(wnd->m_nPredicted, -1);
  DrawFrame();
  EXPECT_EQ(Auto(AUTO_POWER_UPGRADE), nullptr);
}

// Enter, Esc (which empties the edit) and leaving the edit each ask the growth
// for the amount entered again, through the queue as the player does them.
TEST_F(FurUpgradeWndTest, EnterEscAndLeavingTheEnergyEditAskAgain) {
  struct SLeave {
    const char* name;
    std::function<void()> leave;
    uint32_t asked;
  };
  // The third case clicks at (60, 150), which lies beside the edit because OpenAt puts the window
  // at (0, 0).
  const std::vector<SLeave> leaves = {
      {"Enter", [this] { Key(13); }, 42},
      {"Esc", [this] { Key(27); }, 0},
      {"click beside the edit", [this] { Click(60, 150); }, 42},
  };
  for (const auto& [name, leave, asked] : leaves) {
    SCOPED_TRACE(name);
    auto* wnd = OpenAt<CPowerUpgradeWnd>(AUTO_POWER_UPGRADE);
    ASSERT_NE(wnd, nullptr);
    Click(wnd->m_pEnergy->m_nScreenX + 4, wnd->m_pEnergy->m_nScreenY + 4);
    Type("42");
    DrawFrame();
    // Throws away the queries sent for the typed 4 and 42, so that the one expected below can come
    // only from leaving the edit.
    HouseOps();
    leave();
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(HouseOps(), (FurOps{{50, HouseU32(77) + HouseU32(asked)}}));
    // Closed after each case, so that the next one opens a window whose edit does not still hold
    // 42.
    Send(AUTO_POWER_UPGRADE, AUTO_TYPE_CLOSE);
  }
}

TEST_F(FurUpgradeWndTest, ElementChangeNeedsBothChoicesAsksTheCostAndSendsOneBasedElements) {
  // The same serial as the fixture's target but with every level 0, so there is no element to give
  // up.
  const tagGood bare = UpgradeFurniture(77, 10, 1, 0);
  CFurUpgradeMgr::SetTarget(&bare);
  auto* wnd = OpenAt<CFurEleChangeWnd>(AUTO_FUR_ELE_CHANGE);
  ASSERT_NE(wnd, nullptr);
  CEditPoper::ClearChoice();
  // A leftover row shows that the list is emptied even when no row takes its place.
  CEditPoper::PushChoice("stale", 0);
  wnd->PopFromChoices();
  EXPECT_TRUE(CEditPoper::Choices().empty());  // no element: nothing to give up
  const tagGood target = UpgradeFurniture(77);
  CFurUpgradeMgr::SetTarget(&target);
  wnd->PopFromChoices();
  // Two levels of 金 and one of 水 give three rows, with 水 last.
  ASSERT_EQ(CEditPoper::Choices().size(), 3u);
  EXPECT_EQ(CEditPoper::Choices()[2].strText, "水");
  wnd->PopToChoices();
  // The side to change into offers all five elements, whatever the piece holds.
  EXPECT_EQ(CEditPoper::Choices().size(), 5u);
  HouseOps();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pOk));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "请选择好你想改变的属性");
  // Does what a pick from the list does: fills the edit, then notifies the window. Side 0 is the
  // element given up and side 1 the one it becomes.
  const auto choose = [wnd](int side, const char* name) {
    wnd->m_pChoice[side]->SetText(name);
    wnd->Msg(CN_CHOICE, 0, reinterpret_cast<intptr_t>(wnd->m_pChoice[side]));
  };
  choose(0, "水");
  EXPECT_TRUE(HouseOps().empty());  // one side only: no cost asked
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pOk));
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "请选择好改变成的属性");
  choose(1, "水");  // the same element on both sides is allowed
  // The cost query names only the piece, not the chosen elements.
  EXPECT_EQ(HouseOps(), (FurOps{{53, HouseU32(77)}}));
  choose(1, "unknown");  // no such name: the choice stays
  // Elements are counted from one, so 水 at index 2 is stored as 3, and the unknown name leaves
  // that 3 in place.
  EXPECT_EQ(wnd->m_nElement[1], 3);
  Send(AUTO_FUR_ELE_CHANGE, CFurEleChangeWnd::TYPE_COST, 70000);
  EXPECT_EQ(wnd->m_nCost, 70000);
  choose(1, "土");
  HouseOps();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pOk));
  // The body is the serial, the element given up and the new one, both counted from one: 水 is 3
  // and 土 is 5.
  EXPECT_EQ(HouseOps(), (FurOps{{52, HouseU32(77) + HouseU32(3) + HouseU32(5)}}));
  DrawFrame();
  EXPECT_EQ(Auto(AUTO_FUR_ELE_CHANGE), nullptr);
}

// The server's u32 cost of a change (house operation 53) is written as it
// is, red while the house's energy is below it; one above 2^31 not negative.
TEST_F(FurUpgradeWndTest, TheChangeCostIsWrittenAsTheServerSentItRedAboveTheHouseEnergy) {
  CHomeDetailMgr::Property().m_dwEnergy = 80000;
  auto* wnd = OpenAt<CFurEleChangeWnd>(AUTO_FUR_ELE_CHANGE);
  ASSERT_NE(wnd, nullptr);
  struct {
    DWORD cost;
    const char* text;
  } cases[] = {{70000, "text(70000)@150,141#FFFFFFFF"},
               {80001, "text(80001)@150,141#FFFF0000"},
               {3000000000u, "text(3000000000)@150,141#FFFF0000"}};
  // The house has 80000, so 70000 is drawn white and 80001 red. Read as a signed number 3000000000
  // would be -1294967296, which would print wrongly and also count as affordable.
  for (const auto& c : cases) {
    Feed(gamescript::Message(1428, 0, CFurUpgradeMgr::OP_ELEMENT_COST, 0, 0, HouseU32(c.cost)));
    // Cleared for each case, so that a text drawn for an earlier cost cannot satisfy the check.
    test::DrawLog().clear();
    wnd->OnDraw();
    EXPECT_NE(test::JoinDrawLog().find(c.text), std::string::npos) << test::JoinDrawLog();
  }
}

TEST_F(FurUpgradeWndTest, ResultFadesRollsTheGrowthUpAndClosesAfterFiveSeconds) {
  CFurUpgradeMgr::ShowResult();  // no result yet
  EXPECT_EQ(Auto(AUTO_FUR_UPGRADE_RESULT), nullptr);
  struct {
    DWORD elapsed;
    int alpha;
  } alphas[] = {{0, 255}, {4000, 255}, {4500, 127}, {4999, 0}};
  // The window is opaque for four seconds and fades over the fifth: at 4500 ms half of 255 is
  // left, cut down to 127, and at 4999 ms the remainder rounds down to 0.
  for (const auto& a : alphas) EXPECT_EQ(CFurUpgradeResultWnd::AlphaAt(a.elapsed), a.alpha) << a.elapsed;
  struct {
    int growth, gain;
    DWORD elapsed;
    int shown;
  } rolls[] = {{1234, 200, 0, 1034}, {1234, 200, 1000, 1134}, {1234, 200, 2000, 1234}, {500, 800, 0, 9700}};
  // The number starts at growth minus gain and climbs evenly for two seconds: 1234 with a gain of
  // 200 shows 1034, 1134 after one second, then 1234. A start below zero wraps by 10000, so 500 -
  // 800 = -300 shows as 9700.
  for (const auto& r : rolls) {
    EXPECT_EQ(CFurUpgradeResultWnd::ShownGrowth(r.growth, r.gain, r.elapsed), r.shown) << r.growth << "/" << r.elapsed;
  }
  // The body is the gain as a little-endian word, C8 00 being 200. Operation 57 marks the result
  // as doubled, while 56 in the last test gives a plain one.
  Feed(gamescript::Message(1428, 0, 57, 0, 0, std::string("\xC8\x00", 2)));
  CFurUpgradeMgr::ShowResult();
  auto* wnd = dynamic_cast<CFurUpgradeResultWnd*>(Auto(AUTO_FUR_UPGRADE_RESULT));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nKind, CFurUpgradeMgr::RESULT_DOUBLE);
  EXPECT_FALSE(wnd->m_pCloseButton && wnd->m_pCloseButton->IsShow());
  clock.Advance(4500);
  DrawFrame();
  // The fade reaches the back colour through its top byte: alpha 127 is 0x7F over white.
  EXPECT_EQ(wnd->m_dwBackColor, 0x7FFFFFFFu);
  EXPECT_FALSE(wnd->m_pIcon->IsShow());
  // Together with the 4500 ms before, this makes 5001 ms, just past the window's five seconds.
  clock.Advance(501);
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(Auto(AUTO_FUR_UPGRADE_RESULT), nullptr);
  // Closing also clears the result kind, so the same result is not left waiting to be shown again.
  EXPECT_EQ(CFurUpgradeMgr::s_nResultKind, CFurUpgradeMgr::RESULT_NONE);
}

// ---- the mouse game

class MouseGameTest : public FurUpgradeWndTest {
 protected:
  // Builds a bout's 16-byte body: the values left to player and mouse, then the figure each chose,
  // 0 to 2.
  static std::string Bout(DWORD a, DWORD b, DWORD choiceA, DWORD choiceB) {
    return HouseU32(a) + HouseU32(b) + HouseU32(choiceA) + HouseU32(choiceB);
  }
  void Oper(WORD op, const std::string& body) { Feed(gamescript::Message(1428, 0, op, 0, 0, body)); }
  // Frames until the window reaches a state (or closes); false on a time-out.
  bool RunTo(CMouseGameWnd* wnd, int state) {
    // At most 400 frames of 20 ms, eight seconds on the test clock, so a stuck state fails the
    // test instead of hanging it.
    for (int i = 0; i < 400; i++) {
      // The window is looked up before its state is read, because wnd must not be touched once it
      // has closed. A close also returns true, so callers that need the window open check that
      // themselves.
      if (!Auto(AUTO_MOUSE_GAME) || wnd->m_nState == state) return true;
      clock.Advance(20);
      DrawFrame();
    }
    return false;
  }
  // Picks figure 0 with a click, as if the pointer stood on it.
  void PickFirstFigure(CMouseGameWnd* wnd) {
    // The flag is set by hand and the click fed straight away, with no frame between, because
    // drawing works out anew which figure is under the pointer.
    wnd->m_Figures[0].m_bMouseOver = true;
    Feed(262, wnd->m_nScreenX + 40, wnd->m_nScreenY + 200);
    Feed(263, wnd->m_nScreenX + 40, wnd->m_nScreenY + 200);
  }
};

TEST_F(MouseGameTest, StartAndResultBodiesByLength) {
  // A start needs two full u32 values; seven bytes are ignored and the cleared values stay.
  MouseGameData::Start(reinterpret_cast<const BYTE*>("1234567"), 7);
  EXPECT_EQ(MouseGameData::maxA, 0u);
  const std::string start = HouseU32(40) + HouseU32(30);
  MouseGameData::Start(reinterpret_cast<const BYTE*>(start.data()), 8);
  EXPECT_EQ(MouseGameData::maxA, 40u);
  // Each number of a start serves as both the maximum and the current value of its side.
  EXPECT_EQ(MouseGameData::valueB, 30u);
  struct {
    std::string body;
    bool taken, arrived;
    DWORD valueA, choiceA;
  } cases[] = {
      {"", true, true, 40, MouseGameData::kNone},
      {std::string(15, '\x01'), false, false, 40, MouseGameData::kNone},
      {Bout(20, 25, 3, 0), false, false, 40, MouseGameData::kNone},  // no figure 3
      {Bout(20, 25, 2, 1), true, true, 20, 2},
  };
  // An empty body counts as an arrived result but changes nothing. One byte short of 16, or a
  // figure outside 0 to 2, is refused whole, so the value stays 40 as well; only the last case
  // stores anything.
  for (const auto& c : cases) {
    MouseGameData::ResetBout();
    MouseGameData::valueA = 40;
    EXPECT_EQ(MouseGameData::SetResult(reinterpret_cast<const BYTE*>(c.body.data()), static_cast<int>(c.body.size())),
              c.taken)
        << c.body.size();
    EXPECT_EQ(MouseGameData::resultArrived, c.arrived ? 1 : 0) << c.body.size();
    EXPECT_EQ(MouseGameData::valueA, c.valueA) << c.body.size();
    EXPECT_EQ(MouseGameData::choiceA, c.choiceA) << c.body.size();
  }
}

TEST_F(MouseGameTest, TheMouseRemarksOnceInFiveOnAWonOrLostBout) {
  clock.now = 9000;
  struct {
    DWORD choiceA, choiceB, valueA, valueB;
    int random;
    const char* taunt;  // null: no remark
  } cases[] = {
      {0, 1, 50, 50, 5, "好厉害"},  {0, 1, 50, 50, 6, nullptr}, {0, 1, 0, 50, 0, nullptr},
      {2, 1, 50, 50, 10, "哼哼"},   {2, 1, 50, 0, 10, nullptr}, {1, 1, 50, 50, 0, nullptr},
  };
  // Random 5 and 10 bring a remark and 6 does not. Where 0 is passed the silence comes from
  // elsewhere: a side whose value is 0, or equal choices.
  for (const auto& c : cases) {
    MouseGameData::ResetBout();
    MouseGameData::choiceA = c.choiceA, MouseGameData::choiceB = c.choiceB;
    MouseGameData::valueA = c.valueA, MouseGameData::valueB = c.valueB;
    MouseGameData::PickTaunt(c.random);
    if (!c.taunt) {
      EXPECT_EQ(MouseGameData::taunt, nullptr) << c.choiceA << c.choiceB << c.random;
      continue;
    }
    ASSERT_NE(MouseGameData::taunt, nullptr) << c.choiceA << c.choiceB;
    // Finding the text at position 0 means the remark begins with it; the rest of the wording is
    // left open.
    EXPECT_EQ(std::string(MouseGameData::taunt).rfind(c.taunt, 0), 0u);
    EXPECT_EQ(MouseGameData::tauntTime, 9000u);
  }
}

TEST_F(MouseGameTest, AFigureWalksInTwoPixelStepsAndSnapsToItsMeetingPoint) {
  CMouseGameWnd wnd;
  // MoveStep returns true on the call that arrives. The count starts at 1 to include that call, so
  // 73 is the number of calls made.
  int steps = 1;
  while (!wnd.MoveStep(1) && steps < 200) steps++;
  EXPECT_EQ(steps, 73);
  // Exact comparison of floats works here because the last step puts the figure on the point
  // itself instead of adding another two pixels.
  EXPECT_EQ(wnd.m_fX[1], 160.0f);
  EXPECT_EQ(wnd.m_fY[1], 75.0f);
  EXPECT_EQ(wnd.m_Figures[1].m_nAction, CDrawMonster::ACTION_WALK);
  // A fall holds its last frame.
  CDrawMonster& fall = wnd.m_Figures[0];
  fall.SetAction(CDrawMonster::ACTION_FALL);
  for (int i = 0; i < 5; i++) fall.Draw(0, 0);
  // Five further draws neither advance nor restart the fall; the end flag stays set.
  EXPECT_EQ(fall.m_nFrame, 0);
  EXPECT_EQ(fall.m_bAtEnd, 1);
}

TEST_F(MouseGameTest, ABoutRunsFromThePickToThePauseAndAValueOfTenPlaysOn) {
  Oper(54, HouseU32(40) + HouseU32(40));
  auto* wnd = dynamic_cast<CMouseGameWnd*>(Auto(AUTO_MOUSE_GAME));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_dwShownA, 40u);
  HouseOps();
  PickFirstFigure(wnd);
  EXPECT_EQ(HouseOps(), (FurOps{{55, HouseU32(0) + HouseU32(77)}}));
  EXPECT_EQ(wnd->m_nState, CMouseGameWnd::STATE_WAITING);
  // Once a figure is picked the others stop taking clicks, so a bout cannot send two choices.
  EXPECT_EQ(wnd->m_Figures[1].m_bClickable, 0);
  Oper(55, "");  // an empty result starts no bout
  DrawFrame();
  EXPECT_EQ(wnd->m_nState, CMouseGameWnd::STATE_WAITING);
  Oper(55, Bout(10, 30, 0, 1));  // the player's figure 0 loses to figure 4
  ASSERT_TRUE(RunTo(wnd, CMouseGameWnd::STATE_PAUSE));
  EXPECT_EQ(wnd->m_nA, 0);
  // The mouse's figures follow the player's three, so its choice 1 is figure 1 + 3 = 4.
  EXPECT_EQ(wnd->m_nB, 4);
  EXPECT_EQ(wnd->m_Figures[0].m_nAction, CDrawMonster::ACTION_FALL);
  // The winner's place during the pause; when the next choice begins it is back at its home, x
  // 342.
  EXPECT_EQ(wnd->m_fX[4], 243.0f);
  EXPECT_EQ(wnd->m_dwShownA, 10u);
  ASSERT_TRUE(RunTo(wnd, CMouseGameWnd::STATE_CHOOSING));  // 10 is not below 10: the next bout
  // RunTo would also return true for a closed window, so this confirms that the game really went
  // on.
  EXPECT_NE(Auto(AUTO_MOUSE_GAME), nullptr);
  EXPECT_EQ(wnd->m_fX[4], 342.0f);
  EXPECT_EQ(wnd->m_Figures[0].m_bClickable, 1);
}

// The counterpart of the bout above: there a value of 10 played on, here 9 ends the game.
TEST_F(MouseGameTest, AValueBelowTenEndsTheGameWithTheResultWindow) {
  Oper(54, HouseU32(40) + HouseU32(40));
  auto* wnd = dynamic_cast<CMouseGameWnd*>(Auto(AUTO_MOUSE_GAME));
  ASSERT_NE(wnd, nullptr);
  PickFirstFigure(wnd);
  Oper(55, Bout(30, 9, 0, 2));  // figure 0 beats figure 5: the mouse drops to 9
  // The gain, 64 00 or 100, arrives while the bout is still being fought; its result window is
  // looked for once the game has closed.
  Oper(56, std::string("\x64\x00", 2));
  ASSERT_TRUE(RunTo(wnd, CMouseGameWnd::STATE_END));
  EXPECT_EQ(wnd->m_Figures[5].m_nAction, CDrawMonster::ACTION_FALL);
  ASSERT_TRUE(RunTo(wnd, -1));  // runs until the window closes
  // The game window is gone by now, so this goes through the lookup and wnd is not used again.
  EXPECT_EQ(Auto(AUTO_MOUSE_GAME), nullptr);
  auto* result = dynamic_cast<CFurUpgradeResultWnd*>(Auto(AUTO_FUR_UPGRADE_RESULT));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->m_nKind, CFurUpgradeMgr::RESULT_PLAIN);
}

}  // namespace fur_upgrade_test
