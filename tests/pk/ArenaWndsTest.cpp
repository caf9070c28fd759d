// The arena windows through the root's window codes, with a connection that
// keeps the requests: row hits, the list's challenge query, every close path
// of the question windows answering once, the entry countdown's warning, the
// ranking's pages, the board's pages, cells and bets, and the skill study
// list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "mainwnd/KnownSkill.h"
#include "pk/ArenaWnds.h"
#include "model/pk/PKMgr.h"
#include "pk/PKSkillStudyWnd.h"
#include "pk/PkBoardMgr.h"
#include "pk/PkBoardWnds.h"
#include "support/app/ConnectedMainWndFixture.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/ElementStreamWriter.h"
#include "tools/packwriter/PkBoardWriter.h"
#include "tools/server/GameScript.h"

namespace arena_wnds_test {

using gamescript::Message;

// A view into the string, not a copy, so the string must live as long as the pointer is used.
const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
int Size(const std::string& s) { return static_cast<int>(s.size()); }

// The name carries the row index, so a request naming "P4" proves that record 4 was picked.
std::string Players(int count, uint32_t money = 0) {
  std::string body;
  for (int i = 0; i < count; i++) body += packwriter::ArenaPlayer("P" + std::to_string(i), 10 + i, 1, 2, money);
  return body + packwriter::ElementEnd();
}

class ArenaWndsTest : public mainwnd_test::ConnectedMainWndTest {
 protected:
  void SetUp() override {
    ConnectedMainWndTest::SetUp();
    // Time moves in these tests when the test sets it, which lets a countdown be checked to the
    // millisecond.
    platform::SetClockSource(&clock);
    clock.now = 1000;
    m_Player.SetName("hero");
    m_Player.m_SelfHelper.SetStatus(8);
    CPKMgr::Clear();
    CPkBoardMgr::Get().Clear();
  }
  void TearDown() override {
    // Data 0 closes these windows. It is done before the base TearDown, while the root still
    // exists and after any ASSERT that left a window open.
    for (UINT code : {WND_SINGLE_ARENA, WND_GROUP_ARENA, WND_ARENA, WND_PK_SCORE_RANK, WND_PK_BOARD_MISC}) Send(code, 0);
    m_pRoot->CloseMember(m_pRoot->m_pPkBoard);
    m_pRoot->CloseMember(m_pRoot->m_pPKSkillStudy);
    ConnectedMainWndTest::TearDown();
    CPKMgr::Clear();
    CPkBoardMgr::Get().Clear();
    // The clock is a member of the fixture, so the platform must drop its pointer before the
    // fixture is destroyed.
    platform::SetClockSource(nullptr);
  }
  // Hands the click straight to the window, with the button as the message's last parameter, so no
  // coordinates or frames are involved. A failed ASSERT here leaves this helper but does not stop
  // the calling test.
  static void Click(CControl* wnd, CControl* button) {
    ASSERT_NE(button, nullptr);
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button));
  }
  // Kind in the low byte, value in the high byte: Answer(1, 0) carries 1, Answer(2, 1) carries 258
  // and Answer(5, 1) carries 261.
  static std::string Answer(int kind, int value, const std::string& body = std::string()) {
    return Message(281, 0, static_cast<uint16_t>(kind | value << 8), 0, 0, body);
  }
  void Challenger(const char* name) {
    // The record is built twice, once for its bytes and once for its size; both temporaries last
    // until the call returns.
    CPKMgr::ReadChallengerList(Bytes(packwriter::ArenaPlayer(name, 20, 2, 1, 0)),
                               Size(packwriter::ArenaPlayer(name, 20, 2, 1, 0)), 1, 9, 0, 0);
    CPKMgr::m_ChallengeList.m_byListKind = 1;
  }
  // The root's members have a base type. The dynamic_cast gives null for a window of the wrong
  // class, which the callers' ASSERT_NE then catches.
  template <class T>
  T* Held(CControl* member) {
    return dynamic_cast<T*>(member);
  }

  platform::ManualClock clock;
};

TEST_F(ArenaWndsTest, RowHitsAndTheChallengeQuery) {
  const std::string ten = Players(10);
  CPKMgr::ReadSingleList(Bytes(ten), Size(ten), 7, 0, 0);
  Send(WND_SINGLE_ARENA, 1);
  auto* wnd = Held<CSingleArenaWndS>(m_pRoot->m_pSingleArena);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->m_nRowCount, 10);
  struct Case {
    int x, y, scroll, selected;
  };
  // Rows are 38 high and begin just below y 97, with seven visible. The fifth case is 265 below
  // the line, and 265 / 38 is 6, the last visible row; the next is 267 below, which would be row 7
  // and misses. In the last case 39 / 38 is row 1, and the scroll of 3 makes it 4.
  const Case cases[] = {
      {24, 100, 0, -1},        // the origin's edge is outside
      {24 + 295, 100, 0, -1},  // so is the far edge
      {25, 97, 0, -1},         // the origin's line
      {25, 98, 0, 0},
      {318, 97 + 38 * 6 + 37, 0, 6},
      {100, 97 + 38 * 7 + 1, 0, -1},  // below the visible rows
      {100, 97 + 38 + 1, 3, 4},       // scrolled by 3, the second row
  };
  for (const Case& c : cases) {
    // Reset before each click, so a miss shows as -1 and not as the previous case's row.
    wnd->m_nSelected = -1;
    wnd->m_pScroll->SetPos(c.scroll);
    wnd->OnLeftButtonUp(c.x, c.y);
    EXPECT_EQ(wnd->m_nSelected, c.selected) << c.x << "," << c.y;
  }
  // A click below the last row leaves the selection.
  wnd->m_pScroll->SetPos(0);
  // With five records the click, 191 below the line, is at row 5: within the visible area but past
  // the data.
  wnd->m_nRowCount = 5;
  wnd->m_nSelected = 2;
  wnd->OnLeftButtonUp(100, 97 + 38 * 5 + 1);
  EXPECT_EQ(wnd->m_nSelected, 2);
  wnd->m_nRowCount = 10;
  // A selection beyond the list sends nothing and keeps the window.
  wnd->m_nSelected = 12;
  Click(wnd, wnd->m_pChallenge);
  EXPECT_TRUE(TakeSent().empty());
  ASSERT_EQ(m_pRoot->m_pSingleArena, wnd);
  wnd->m_nSelected = 4;
  Click(wnd, wnd->m_pChallenge);
  // The 7 is the face given to ReadSingleList, returned to the server with the selected row's
  // name.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(279, 0, 1, 7, 0, "P4")});
  EXPECT_EQ(m_pRoot->m_pSingleArena, nullptr);

  // The stake list: its frame and words box, kind 13, stakes in units of 10,000.
  const std::string stakes = Players(2, 19999);
  CPKMgr::ReadSingleList(Bytes(stakes), Size(stakes), 8, 1, 0);
  Send(WND_SINGLE_ARENA, 4);
  wnd = Held<CSingleArenaWndS>(m_pRoot->m_pSingleArena);
  ASSERT_NE(wnd, nullptr);
  // ClassValues is shared by the class, not kept per window: opening type 4 sets frame 185, and
  // opening type 1 below must set it back to 162.
  EXPECT_EQ(CSingleArenaWndS::ClassValues().nFrame, 185);
  EXPECT_EQ(wnd->m_rcWords.right, 297);
  EXPECT_EQ(wnd->m_pChallenge, nullptr);  // status 1: no challenge button
  EXPECT_NE(wnd->m_pSort[3], nullptr);    // the stake column sorts
  // The first draw queues the textures it needs. Once they are loaded and the log is cleared, the
  // second draw is the one whose output is checked.
  wnd->Draw();
  LoadQueuedTextures();
  test::DrawLog().clear();
  wnd->Draw();
  // The stake of 19,999 is cut down to whole units, so it shows as 1 and is not rounded to 2.
  EXPECT_NE(test::JoinDrawLog().find("1万"), std::string::npos);
  Send(WND_SINGLE_ARENA, 1);
  EXPECT_EQ(CSingleArenaWndS::ClassValues().nFrame, 162);
}

TEST_F(ArenaWndsTest, SignUpButtonsByStatusBitsAndTheWatchedFight) {
  const std::string one = Players(1);
  // Each status bit removes one button: bit 0 the first, bit 1 the second. Status 2 therefore
  // keeps m_pSignUp[0] and leaves m_pSignUp[1] null, and status 3 leaves both null.
  for (int status : {0, 1, 2, 3}) {
    CPKMgr::ReadMatchList(Bytes(one), Size(one), 2, 5, static_cast<BYTE>(status), 0);
    Send(WND_GROUP_ARENA, 2);
    auto* matches = Held<CGroupArenaWndS>(m_pRoot->m_pGroupArena);
    ASSERT_NE(matches, nullptr);
    EXPECT_EQ(matches->m_pSignUp[0] != nullptr, !(status & 1)) << status;
    EXPECT_EQ(matches->m_pSignUp[1] != nullptr, !(status & 2)) << status;
    CPKMgr::ReadMeleeMap(Bytes(one), 0, 2, 5, static_cast<BYTE>(status), 0);
    Send(WND_MELEE_ARENA, 1);
    auto* melee = Held<CMeleeArenaWndS>(m_pRoot->m_pMeleeArena);
    ASSERT_NE(melee, nullptr);
    EXPECT_EQ(melee->m_pSignUp[0] != nullptr, !(status & 1)) << status;
    EXPECT_EQ(melee->m_pSignUp[1] != nullptr, !(status & 2)) << status;
  }
  // Sign-up B of the match list: 7, 0, the match list's face, the own name.
  CPKMgr::ReadMatchList(Bytes(one), Size(one), 2, 5, 1, 0);
  Send(WND_GROUP_ARENA, 2);
  // The list was read with status 1, which removes the first button and leaves this one to click.
  Click(m_pRoot->m_pGroupArena, Held<CGroupArenaWndS>(m_pRoot->m_pGroupArena)->m_pSignUp[1]);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(279, 0, 7, 5, 0, "hero")});
  Send(WND_MELEE_ARENA, 0);

  // The third fight's watch query names its left contestant, record 4.
  const std::string six = Players(6);
  // Six records make three fights of two, so fight n starts at record 2n. The list is filled
  // directly here and its face 3 is expected back in the query.
  CPKMgr::m_ObserveList.m_nSelector = 1;
  CPKMgr::m_ObserveList.ReadData(Bytes(six), Size(six));
  CPKMgr::m_ObserveList.m_wNpcFace = 3;
  Send(WND_ARENA_OBSERVE_LIST, 1);
  auto* watch = Held<CArenaOberveListWnd>(m_pRoot->m_pArenaObserveList);
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->m_nRowCount, 0);  // no update on creation
  // Type 2 refreshes the open window from the list; until then its row count stays 0.
  Send(WND_ARENA_OBSERVE_LIST, 2);
  EXPECT_EQ(watch->m_nRowCount, 3);
  // Rows here are 54 high from y 94, so 113 pixels below is row 2, whose left contestant is record
  // 4, "P4".
  watch->OnLeftButtonUp(100, 94 + 54 * 2 + 5);
  EXPECT_EQ(watch->m_nSelected, 2);
  Click(watch, watch->m_pWatch);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(279, 0, 4, 3, 0, "P4")});
  EXPECT_EQ(m_pRoot->m_pArenaObserveList, nullptr);
}

// Whichever way a question closes, the server must get one answer for it: acceptance from the
// button, refusal from any other path tried here, and nothing if there was no challenger to
// answer.
TEST_F(ArenaWndsTest, EachClosePathOfAQuestionAnswersOnce) {
  struct Case {
    const char* path;
    std::vector<std::string> sent;
  };
  const std::string refused = Answer(1, 0, "Ann");
  const Case cases[] = {
      {"accept", {Answer(1, 1, "Ann")}},
      {"refuse", {refused}},
      {"countdown", {refused}},
      {"replaced", {refused, refused}},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    // Cleared for each path, so that "empty" opens the window without the challenger left by an
    // earlier case.
    CPKMgr::m_ChallengeList.Clear();
    if (std::string(c.path) != "empty") Challenger("Ann");
    Send(WND_ARENA, 1);
    auto* wnd = Held<CSingleChallengeWndS>(m_pRoot->m_pArenaWnd);
    ASSERT_NE(wnd, nullptr) << c.path;
    EXPECT_EQ(wnd->m_nVisibleRows, 1);
    const std::string path = c.path;
    if (path == "accept") {
      Click(wnd, wnd->m_pChallenge);
    } else if (path == "refuse") {
      Click(wnd, wnd->m_pCloseButton);
    } else if (path == "countdown") {
      // The countdown lasts 30,000 ms: one millisecond earlier a draw queues nothing.
      clock.Advance(29999);
      wnd->Draw();
      EXPECT_EQ(CSelfHelper::FrameMsgs().size(), 0u);
      clock.Advance(1);
      wnd->Draw();
      wnd->Draw();
      // Queued every frame until the window goes; the first closes it and
      // the second goes with it.
      EXPECT_EQ(CSelfHelper::FrameMsgs().size(), 2u);
      // Drawing queues the close without carrying it out; the window goes when the frame messages
      // are run. The second message must do no harm after the first has closed the window, and
      // must not send a second refusal.
      CSelfHelper::ExecuteFrameMsg();
      CSelfHelper::ExecuteFrameMsg();
    } else if (path == "replaced") {
      // Opening the same type again replaces the waiting question, which has to refuse as it goes.
      // The new window is a question in its own right and refuses when closed in turn.
      Send(WND_ARENA, 1);
      EXPECT_EQ(TakeSent(), std::vector<std::string>{refused});  // before the new window
      EXPECT_NE(m_pRoot->m_pArenaWnd, nullptr);
      Send(WND_ARENA, 0);
      EXPECT_EQ(TakeSent(), std::vector<std::string>{refused});
      // This path has already taken and compared its answers, so the shared checks below are
      // skipped.
      continue;
    } else {
      Send(WND_ARENA, 0);
    }
    EXPECT_EQ(m_pRoot->m_pArenaWnd, nullptr) << c.path;
    EXPECT_EQ(TakeSent(), c.sent) << c.path;
  }

  // A challenging team accepted: 2, 1 and the team's name.
  const std::string team = packwriter::ArenaPlayer("Cub", 30, 1, 2, 0) + packwriter::ElementEnd() +
                           packwriter::Element(2, "Wolves") + packwriter::ElementU8(9, 3) +
                           packwriter::ElementU8(8, 2) + packwriter::ElementEnd();
  // The data has two parts, each with its own end mark: the member records, then the team's
  // fields. The words below say 3 members although one record is listed, so the number comes from
  // the team's field 9 and not from counting records.
  CPKMgr::ReadChallengerList(Bytes(team), Size(team), 0, 9, 0, 0);
  Send(WND_ARENA, 2);
  auto* question = Held<CSingleArenaWndS>(m_pRoot->m_pArenaWnd);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->m_dwKind, 3u);
  EXPECT_NE(std::string(question->m_szNpcWords).find("一支3人小队"), std::string::npos);
  Click(question, question->m_pChallenge);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Answer(2, 1, "Wolves")});

  // Enter closes the match announcement: 5, 1, no body.
  Send(WND_ARENA, 3);
  ASSERT_NE(m_pRoot->m_pArenaWnd, nullptr);
  // The window is destroyed inside this call, so the test goes through the root's member and keeps
  // no pointer of its own.
  m_pRoot->m_pArenaWnd->OnKeyDown(0, '\r');
  EXPECT_EQ(m_pRoot->m_pArenaWnd, nullptr);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Answer(5, 1)});
}

TEST_F(ArenaWndsTest, TheEntryCountdownWarnsOnceThenAnswers) {
  // An extra window that logs the messages it gets, so the countdown's warning can be counted as
  // "probe:3103" entries.
  auto* probe = AddWindow("probe");
  Send(WND_ARENA, 4);
  auto* wnd = Held<CArenaEnterWnds>(m_pRoot->m_pArenaWnd);
  ASSERT_NE(wnd, nullptr);
  // The deadline is an absolute time: the clock's 1000 plus 5500 gives 6500.
  EXPECT_EQ(m_Player.m_dwActionDeadline, 1000u + 5500u);
  auto warnings = [] {
    return std::count(test::EventLog().begin(), test::EventLog().end(), std::string("probe:3103"));
  };
  test::EventLog().clear();
  // Times since opening. At 2500 there is no warning yet, at 2600 there is one, and the later
  // draws must not add another. 5499 is the last millisecond before the answer.
  for (DWORD t : {2000u, 2500u, 2600u, 4000u, 5499u}) {
    clock.now = 1000 + t;
    wnd->Draw();
    EXPECT_EQ(warnings(), t < 2501 ? 0 : 1) << t;
  }
  EXPECT_TRUE(TakeSent().empty());
  clock.now = 1000 + 5500;
  // The draw at the deadline queues the close; running the frame message closes the window and
  // sends the answer with the player's own name.
  wnd->Draw();
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(m_pRoot->m_pArenaWnd, nullptr);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Answer(8, 1, "hero")});
  // The probe was added by this test and is not among the windows TearDown closes, so it is
  // removed here.
  m_pRoot->RemoveControl(reinterpret_cast<CControl**>(&probe));
}

TEST_F(ArenaWndsTest, RankingPages) {
  struct Case {
    int records, pages;
    bool next;
  };
  for (const Case c : {Case{0, 0, false}, Case{10, 1, false}, Case{11, 2, true}}) {
    // Blank records are enough, since the page count depends on how many there are. With ten to a
    // page, 10 records fill one page, 11 need a second and none gives 0 pages.
    CPKMgr::m_ScoreRank.m_RankList.assign(static_cast<size_t>(c.records), CPkScore::CMemberScore());
    Send(WND_PK_SCORE_RANK, 1);
    auto* wnd = Held<CPKScoreRankWnd>(m_pRoot->m_pPKScoreRank);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_nPageCount, c.pages) << c.records;
    EXPECT_FALSE(wnd->m_pPrev->IsShow());
    EXPECT_EQ(wnd->m_pNext->IsShow(), c.next) << c.records;
    // With no further page the next button is hidden, so the paging steps apply to the 11-record
    // case.
    if (!c.next) continue;
    Click(wnd, wnd->m_pNext);
    EXPECT_EQ(wnd->m_nPage, 1);
    EXPECT_TRUE(wnd->m_pPrev->IsShow());
    EXPECT_FALSE(wnd->m_pNext->IsShow());
  }
  // Results 2 and 7 have no mark, while 8 has one, which pins the lower edge.
  EXPECT_EQ(CPKScoreWnd::ResultMark(2), 0);
  EXPECT_EQ(CPKScoreWnd::ResultMark(7), 0);
  EXPECT_EQ(CPKScoreWnd::ResultMark(8), 4349);
}

TEST_F(ArenaWndsTest, BoardPagesCellsAndBets) {
  CPkBoardMgr& board = CPkBoardMgr::Get();
  Send(WND_PK_BOARD, 1);
  auto* wnd = Held<CPkBoardWnd>(m_pRoot->m_pPkBoard);
  ASSERT_NE(wnd, nullptr);
  // Opening the board asks the server for its data, and the request has to be taken here so it
  // does not mix with later checks.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1123, 0)});
  std::string groups;
  for (int i = 0; i < 25; i++) {
    // Group 0 has no number; group 1's name is one character.
    const std::string name = i == 1 ? "甲" : "G" + std::to_string(i);
    // The group's number is i, so group 0 has number 0, which counts as having none. The 5 matches
    // the level key in the board info, which ties the groups to "lv".
    groups += packwriter::BoardGroup(name, i, 5, {{name, 0, 100, 1, 2, 0, 3, 4}});
  }
  const std::string info = packwriter::BoardInfo("s", "b", {{5, "lv"}});
  board.ParseData(130, Bytes(info), Size(info));
  board.ParseData(128, Bytes(groups), Size(groups));
  // The data was parsed directly into the manager, so the window has to be told to rebuild its
  // pages.
  wnd->Update(false);
  EXPECT_EQ(wnd->m_nPageCount, 3);
  EXPECT_EQ(wnd->m_nPage, 0);
  // One click more than there are pages to move to: the page goes 0, 1, 2 and stays at 2.
  for (int i = 0; i < 3; i++) Click(wnd, wnd->m_pNext);
  EXPECT_EQ(wnd->m_nPage, 2);
  // Back to page 0, where the cells clicked below hold groups 0 and 1.
  Click(wnd, wnd->m_pPrev);
  Click(wnd, wnd->m_pPrev);
  // The level tabs are link texts; the second selects level "lv".
  ASSERT_EQ(wnd->m_Links.size(), 2u);
  wnd->Msg(CPkBoardWnd::kLinkCode, 1, 0);
  EXPECT_EQ(wnd->m_nLevel, 1);

  // The bet with no watched group: the alert, no bet window.
  Click(wnd, wnd->m_pBet);
  EXPECT_EQ(m_pRoot->m_pPkBoardMisc, nullptr);
  // A cell of a group without a number sends nothing; group 1's cell watches it.
  wnd->OnLeftButtonUp(18 + 10, 75 + 10);
  EXPECT_TRUE(TakeSent().empty());
  // Cells are 188 apart starting at x 18, so this click is 10 pixels into the second cell.
  wnd->OnLeftButtonUp(18 + 188 + 10, 75 + 10);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1123, 1, 0, 0, 0, "甲")});
  const std::string watch = "甲";
  // Plays the server's reply to the watch request; after it the same bet button opens the window
  // that it refused before.
  board.ParseData(132, Bytes(watch), Size(watch));
  Click(wnd, wnd->m_pBet);
  auto* bet = Held<CPkBoardMiscWnd>(m_pRoot->m_pPkBoardMisc);
  ASSERT_NE(bet, nullptr);
  EXPECT_EQ(bet->m_nTarget, 1);
  // The text runs level name, group number and group name together: "lv", 1 and "甲".
  EXPECT_EQ(std::string(bet->GetText()), "您想为您心目中的英雄--lv1号选手甲投入多少奥维币？");
  // The link's code is the amount itself. 50,000 is 0xC350, sent as the bytes 50 C3 00 00 ahead of
  // the group's name.
  bet->Msg(CPkBoardWnd::kLinkCode, 50000, 0);
  EXPECT_EQ(m_pRoot->m_pPkBoardMisc, nullptr);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1123, 2, 0, 0, 0, std::string("\x50\xC3\0\0", 4) + "甲")});
  // "取消" sends nothing.
  Send(WND_PK_BOARD_MISC, 1);
  Send(WND_PK_BOARD_MISC, 4, 1);
  // Amount 0 is the cancel link: it closes the window like a bet, but without a request.
  m_pRoot->m_pPkBoardMisc->Msg(CPkBoardWnd::kLinkCode, 0, 0);
  EXPECT_EQ(m_pRoot->m_pPkBoardMisc, nullptr);
  EXPECT_TRUE(TakeSent().empty());

  // A message-box answer; closing tells the server and empties the board.
  m_pRoot->m_pPkBoard->Msg(CPkBoardWnd::kAnswerCode, 0, 0x01020304);
  // The answer value goes out as four little-endian bytes, so 0x01020304 becomes 04 03 02 01.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1123, 0, 0, 0, 0, std::string("\x04\x03\x02\x01", 4))});
  Send(WND_PK_BOARD, 0);
  EXPECT_EQ(m_pRoot->m_pPkBoard, nullptr);
  // The same operation 1 as a watch request, told apart by its empty body.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1123, 1)});
  EXPECT_TRUE(board.m_Groups.empty());
}

TEST_F(ArenaWndsTest, SkillStudyList) {
  ASSERT_TRUE(test::InitFromXml(m_Player.m_PKMgr.m_XmlPKMagicMgr,
                                "<r><magic Id='63' Name='a'><level Lvl='1'/></magic>"
                                "<magic Id='64' Name='b'><level Lvl='1'/></magic>"
                                "<magic Id='65' Name='c'><level Lvl='1'/></magic>"
                                "<magic Id='66' Name='d'><level Lvl='1'/></magic>"
                                "<magic Id='67' Name='e'><level Lvl='1'/></magic>"
                                "<magic Id='68' Name='f'><level Lvl='1'/></magic>"
                                "<magic Id='69' Name='g'><level Lvl='1'/></magic>"
                                "<magic Id='84' Name='x'/><magic Id='88' Name='y'/>"
                                "<magic Id='70' Passive='1' Name='p'><level Lvl='1'/></magic></r>"));
  // Known out of order, with the excluded ids and one of the player's own.
  for (int id : {69, 84, 63, 65, 64, 88, 67, 66, 68}) m_Player.m_MagicData.Add(mainwnd_test::KnownSkill(id, 2, 1));
  m_Player.m_MagicData.Add(mainwnd_test::KnownSkill(70, 2, 1));
  m_Player.m_MagicData.Add(mainwnd_test::KnownSkill(71, 1, 1));
  Send(WND_PK_SKILL_STUDY, 1, 0);
  auto* wnd = Held<CPKSkillStudyNPCWndS>(m_pRoot->m_pPKSkillStudy);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->m_nCount, 7);
  EXPECT_EQ(std::vector<DWORD>(wnd->m_dwIds, wnd->m_dwIds + 7), (std::vector<DWORD>{63, 64, 65, 66, 67, 68, 69}));
  // Seven skills with six visible rows leave one step to scroll.
  EXPECT_EQ(wnd->m_pScroll->m_nRange, 1);
  EXPECT_TRUE(wnd->m_pScroll->IsEnable());
  // Study: nothing without a row or below the list; the row's id otherwise.
  wnd->OnLeftButtonUp(100, 50);
  EXPECT_FALSE(wnd->Study());
  wnd->m_pScroll->SetPos(1);
  // Rows are 49 high, so this is visible row 5. With the scroll of 1 it is index 6, skill 69.
  wnd->OnLeftButtonUp(100, 102 + 49 * 5 + 1);
  EXPECT_TRUE(wnd->Study());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(928, 0, 69, 0, 0, std::string(2, '\0'))});
  // One row lower is outside the visible six and drops the selection; had it been kept, Study
  // would send 69 again.
  wnd->OnLeftButtonUp(100, 102 + 49 * 6 + 1);
  EXPECT_FALSE(wnd->Study());

  // Type 1 with data 1 keeps the window and turns it to the passive list.
  Send(WND_PK_SKILL_STUDY, 1, 1);
  EXPECT_EQ(m_pRoot->m_pPKSkillStudy, wnd);
  // Rebuilds the list after the switch, leaving the one skill marked Passive in the XML.
  wnd->UpdateToRealID();
  ASSERT_EQ(wnd->m_nCount, 1);
  EXPECT_EQ(wnd->m_dwIds[0], 70u);
  // Passive costs: level 30 with 1 point reads row 0.
  m_Player.m_PKMgr.m_XmlPKMagicMgr.m_nMoney[0] = 777;
  // The 777 put in row 0 shows which row the level and points lead to.
  m_Player.SetInfoByte(PLAYER_LEVEL, 30);
  m_Player.m_byPassivePoints = 1;
  EXPECT_EQ(m_Player.m_PKMgr.m_XmlPKMagicMgr.GetPassiveMoney(), 777);
  // This window closes on -1, unlike the arena windows, which close on 0.
  Send(WND_PK_SKILL_STUDY, -1, 0);
  EXPECT_EQ(m_pRoot->m_pPKSkillStudy, nullptr);
}

}  // namespace arena_wnds_test
