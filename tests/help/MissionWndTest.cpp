// The quest list against an idle connection that keeps its requests: pages
// asked of the server and kept, the kind choice, the ten-second lock, a
// line's detail and its links, and an abandon with the server's result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "help/MissionWnd.h"
#include "help/TraceTitle.h"
#include "net/handlers/WorldMsgFixture.h"
#include "tools/server/MissionScript.h"

namespace {

using gamescript::SMissionRecord;
using world_msg_test::Message;

// Drives the quest list window in memory: tests send window codes to the root, feed server
// messages as if they had just arrived, and read back the requests the window sent in return. A
// page query leaves the list waiting until a full page or the end mark comes in, so the feeds must
// follow the query they answer. Records land in the character's mission lists, and the window's
// lines are checked against them. The clock is moved by hand, which lets the request lock be
// tested without real waiting.
class MissionWndTest : public world_msg_test::WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    root.m_nGameState = GAMESTATE_GAME;
  }
  void TearDown() override {
    // The detail goes first, then the clock passes the request lock, because a list still waiting
    // for a page ignores its close message.
    root.Msg(WND_MISSION_PLUS, 0, 0);
    clock.Advance(CMissionWndQ::kRequestWaitMs + 1);
    root.Msg(WND_MISSION, 0, 0);
    if (root.m_pMissionWnd) root.CloseMember(root.m_pMissionWnd);
    // The chosen kind is static and outlives the window, so a later test would otherwise open on
    // the wrong list.
    CMissionWndQ::ListKind() = 0;
    CMsgBoxMgr::Clear();
    WorldMsgTest::TearDown();
  }
  CMissionWndQ* List() { return dynamic_cast<CMissionWndQ*>(root.m_pMissionWnd); }
  CMissionWndQPlus* Detail() { return dynamic_cast<CMissionWndQPlus*>(root.m_pMissionPlus); }
  // The requests sent since the last call, leaving out the status report.
  std::vector<std::string> Requests() {
    std::vector<std::string> out;
    for (const std::string& sent : Sent()) {
      if (gamescript::TypeOf(sent) != 1538) out.push_back(sent);
    }
    // Emptying the pending count makes the next call start with the requests sent after this one.
    net.GetSlot(0)->nPending = 0;
    return out;
  }
  // Level 10, kind 1 and param 4 are fixed; the param comes back in the abandon request, and the
  // guide text carries the id so a test can tell whose detail is shown.
  static SMissionRecord Record(uint16_t id, const std::string& name = "task", int abandonable = 0) {
    return {id, 10, 1, 4, abandonable, "进行中", name, "guide " + std::to_string(id)};
  }
  // Feeds records with consecutive ids but no end mark, so fewer than a page leaves the list
  // waiting until the caller feeds one.
  void Answer(uint16_t first, int count) {
    for (int i = 0; i < count; i++) Feed(gamescript::MissionRecordMessage(Record(static_cast<uint16_t>(first + i))));
  }
  void Click(CControl* control) { List()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
  static std::string TextOf(CControl* control) {
    const char* text = control->GetText();
    return text ? text : "";
  }
  std::string LineName(int line) { return TextOf(List()->m_pName[line]); }
  // The query names the last id already held and how many records are wanted: Query(10, 10) asks
  // for the ten after id 10.
  static std::string Query(uint16_t lastId, uint16_t count, const char* list = "taskinfo") {
    return Message(273, 0, lastId, count, 1, list);
  }
};

TEST_F(MissionWndTest, PagesAreAskedOfTheServerUntilTheListEnds) {
  root.Msg(WND_MISSION, 1, 0);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(Requests(), std::vector<std::string>{Query(0, 10)});
  EXPECT_FALSE(List()->m_pNext->m_bEnabled) << "waiting: the buttons are off";
  // Ten records fill the page that was asked for, which ends the wait without an end mark.
  Answer(1, 10);
  EXPECT_TRUE(List()->m_pNext->m_bEnabled);
  EXPECT_EQ(LineName(9), "task");
  Click(List()->m_pNext);
  EXPECT_EQ(Requests(), std::vector<std::string>{Query(10, 10)});
  Answer(11, 10);
  Click(List()->m_pNext);
  EXPECT_EQ(Requests(), std::vector<std::string>{Query(20, 10)});
  // Three records are fewer than the ten asked for, so only the end mark tells the list that no
  // more will come.
  Answer(21, 3);
  Feed(gamescript::MissionEndMessage());
  CMissionMgr::SList& tasks = g_pCharacter->m_MissionMgr.List(0);
  EXPECT_EQ(tasks.records.size(), 23u);
  EXPECT_TRUE(tasks.complete);
  EXPECT_EQ(List()->m_nFilledLines, 3);
  EXPECT_EQ(LineName(3), "");
  Click(List()->m_pNext);
  EXPECT_EQ(tasks.page, 2) << "a complete list stays on its last page";
  EXPECT_TRUE(Requests().empty());

  // Another kind asks for its list; back on the tasks nothing is asked.
  List()->Msg(CN_CLICK, 1, reinterpret_cast<intptr_t>(List()->m_pKinds));
  // Each kind pages on its own, so the new list starts again after id 0 although the tasks already
  // reach id 23.
  EXPECT_EQ(Requests(), std::vector<std::string>{Query(0, 10, "jobinfo")});
  Feed(gamescript::MissionEndMessage());
  List()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(List()->m_pKinds));
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(List()->m_nFilledLines, 3);
  Click(List()->m_pPrev);
  EXPECT_TRUE(Requests().empty()) << "a full page is kept";
  EXPECT_EQ(tasks.page, 1);
}

TEST_F(MissionWndTest, TheListStaysOpenTenSecondsAfterARequest) {
  root.Msg(WND_MISSION, 100, 0);
  ASSERT_NE(List(), nullptr);
  EXPECT_TRUE(List()->m_bHint);
  root.Msg(WND_MISSION, 1, 0);
  EXPECT_NE(List(), nullptr) << "a page is awaited";
  // No answer was fed, so only the passing time can release the lock; one millisecond beyond the
  // limit is enough for the same code to close the list.
  clock.Advance(CMissionWndQ::kRequestWaitMs + 1);
  root.Msg(WND_MISSION, 1, 0);
  EXPECT_EQ(List(), nullptr);
}

TEST_F(MissionWndTest, ALineOpensItsDetailWhoseLinkActsByTheMission) {
  g_pCharacter->SetInfoByte(PLAYER_LEVEL, 35);
  root.m_nWidth = 1024;  // room on the list's right
  root.Msg(WND_MISSION, 1, 0);
  // This mission cannot be abandoned and its name selects the level page link; the next one is
  // finished and has an empty guide.
  Feed(gamescript::MissionRecordMessage(Record(1, "荣誉任务")));
  Feed(gamescript::MissionRecordMessage({2, 3, 1, 0, 0, "已完成", "done", ""}));
  Feed(gamescript::MissionEndMessage());
  EXPECT_EQ(List()->m_pName[1]->m_byColorIndex, CMissionWndQ::kDoneColour);
  EXPECT_EQ(List()->m_pName[0]->m_byColorIndex, CMissionWndQ::kGuideColour);
  EXPECT_FALSE(List()->m_pName[1]->m_bEnabled) << "a line without a guide text";

  Click(List()->m_pName[0]);
  ASSERT_NE(Detail(), nullptr);
  EXPECT_EQ(Detail()->m_byDemand, CMissionWndQPlus::DEMAND_LEVEL_PAGE);
  EXPECT_EQ(Detail()->m_strLink, "<怪物信息>");
  EXPECT_EQ(Detail()->m_nY, List()->m_nY + CMissionWndQ::kLineY);
  EXPECT_EQ(Detail()->m_nX, List()->m_nX + List()->m_nWidth);

  // Codes recorded while opening are dropped, so the joined text begins with what the link posts.
  root.codes.clear();
  Detail()->OnLeftButtonDown(110, 110);  // the window's own coordinates
  Detail()->OnLeftButtonUp(110, 110);
  EXPECT_EQ(root.Joined().substr(0, 5), "800/1");
  // The player's level 35 falls in the range 21 to 40, which names the page.
  EXPECT_STREQ(g_pShareText, "help/21-40.txt");

  Click(List()->m_pName[0]);
  EXPECT_EQ(Detail(), nullptr) << "the selected line again closes the detail";
  EXPECT_EQ(List()->m_nSelectedLine, -1);
}

// Most missions carry no link (demand 0): their detail shows the guide text all the same.
TEST_F(MissionWndTest, ADetailWithoutALinkShowsItsGuide) {
  root.Msg(WND_MISSION, 1, 0);
  Answer(7, 1);
  Feed(gamescript::MissionEndMessage());
  Click(List()->m_pName[0]);
  ASSERT_NE(Detail(), nullptr);
  EXPECT_EQ(Detail()->m_byDemand, CMissionWndQPlus::DEMAND_NONE);
  EXPECT_EQ(Detail()->m_strLink, "");
  CRichParagraph* text = Detail()->m_Context.Paragraph(0);
  ASSERT_NE(text, nullptr) << "an empty detail panel";
  EXPECT_STREQ(text->GetText(), "guide 7");
}

TEST_F(MissionWndTest, AnAbandonSendsTheRequestAndTheResultRewritesTheLine) {
  root.Msg(WND_MISSION, 1, 0);
  Feed(gamescript::MissionRecordMessage(Record(12, "wolves", 1)));
  Feed(gamescript::MissionEndMessage());
  // Discards the opening page query, so the next check sees the abandon alone.
  Requests();
  Click(List()->m_pName[0]);
  ASSERT_NE(Detail(), nullptr);
  EXPECT_EQ(Detail()->m_strLink, "<停止任务>");
  // Sends the confirmed abandon straight to the root, without clicking the link or answering a
  // box.
  root.Msg(3078, 0, 0);
  // The body joins the list's name and the mission id, taskinfo and 12; the id and the param 4
  // also travel in the header.
  EXPECT_EQ(Requests(), std::vector<std::string>{Message(272, 1, 0, 12, 4, "taskinfo12")});

  // The result word is body bytes 8 to 11 of message 400; a shorter message has none.
  Feed(Message(400, 0, 0, 0, 1, std::string(8, ' ') + "成功"));
  const std::vector<STalkLine> lines(g_pGlobalData->m_TalkMgr.Lines().begin(), g_pGlobalData->m_TalkMgr.Lines().end());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().strText, "删除“wolves”任务成功");
  EXPECT_EQ(lines.back().nChannel, 12);
  // Asking for one record after id 11 makes mission 12 the first candidate, so the reply shows
  // whether the server still has it.
  EXPECT_EQ(Requests(), std::vector<std::string>{Message(273, 0, 11, 1, 1, "taskinfo")});
  // The server's next mission (another id) in place of the fresh copy: the abandoned one is gone.
  Feed(gamescript::MissionRecordMessage(Record(13)));
  EXPECT_EQ(TextOf(List()->m_pStatus[0]), "已删除");
  EXPECT_EQ(List()->m_pName[0]->m_byColorIndex, CMissionWndQ::kPlainColour);
  EXPECT_EQ(Detail(), nullptr);

  // The result word ends at byte 24, a 12 byte header plus 12 body bytes, so 23 bytes are one
  // short and the result is left empty.
  NoteMissionResult(reinterpret_cast<const BYTE*>(std::string(23, 'x').data()), 23);
  EXPECT_EQ(MissionResult(), "");
}

// The server's answers to the re-query after an abandon: the same mission
// again replaces it, another mission marks it deleted, the end mark only ends
// the list.
TEST_F(MissionWndTest, TheFreshCopyAfterAnAbandonDecidesTheLine) {
  struct Case {
    const char* what;
    std::string answer;
    const char* status;
  };
  // Same id as the abandoned mission but another status, so a replacement shows in the line.
  const SMissionRecord again{12, 10, 1, 4, 1, "已放弃", "wolves", "guide"};
  const Case cases[] = {
      {"the same mission", gamescript::MissionRecordMessage(again), "已放弃"},
      {"another mission", gamescript::MissionRecordMessage(Record(13)), "已删除"},
      {"the end mark", gamescript::MissionEndMessage(), "进行中"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root.Msg(WND_MISSION, 1, 0);
    ASSERT_NE(List(), nullptr);
    Feed(gamescript::MissionRecordMessage(Record(12, "wolves", 1)));
    Feed(gamescript::MissionEndMessage());
    Click(List()->m_pName[0]);
    root.Msg(3078, 0, 0);
    Feed(Message(400, 0, 0, 0, 1, std::string(8, ' ') + "成功"));
    // The success word starts the refresh, during which the next answer is weighed against the
    // abandoned mission instead of being added as a new line.
    ASSERT_TRUE(List()->m_bRefreshing);
    Feed(c.answer);
    const CMissionMgr::SList& tasks = g_pCharacter->m_MissionMgr.List(0);
    // One record remains in all three cases: mission 13 only marks mission 12 as deleted and is
    // not stored itself.
    EXPECT_EQ(tasks.records.size(), 1u);
    EXPECT_EQ(tasks.records[0].m_strStatus, c.status);
    EXPECT_EQ(TextOf(List()->m_pStatus[0]), c.status);
    EXPECT_TRUE(tasks.complete);
    EXPECT_EQ(List()->m_nExpected, 0);
    // The answer has ended the wait, so the list closes at once without moving the clock.
    root.Msg(WND_MISSION, 0, 0);
    ASSERT_EQ(List(), nullptr);
  }
}

// The trace message the scripted server builds fills both traces by name.
TEST_F(MissionWndTest, TheTraceMessageFillsTheTaskAndActivityTraces) {
  Feed(gamescript::TraceMessage({{"wolves", "<Npc Name=\"Ann\"/> sent you"}}, {{"fair", "today", "at noon"}}));
  ASSERT_EQ(g_TraceTaskTitle.m_Entries.size(), 1u);
  EXPECT_EQ(g_TraceTaskTitle.m_Entries[0]->Title(), "wolves");
  EXPECT_EQ(g_TraceTaskTitle.m_Entries[0]->m_strText, "<Npc Name=\"Ann\"/> sent you");
  ASSERT_EQ(g_TraceActivityTitle.m_Entries.size(), 1u);
  // An activity has three texts: fair is the title, today goes to the second entry and at noon to
  // the entry's own text.
  EXPECT_EQ(static_cast<const CTraceActivity*>(g_TraceActivityTitle.m_Entries[0].get())->m_Second.m_strText, "today");
  EXPECT_EQ(g_TraceActivityTitle.m_Entries[0]->m_strText, "at noon");
  // The traces are globals, so their entries would still be there for the next test.
  g_TraceTaskTitle.ClearChildren();
  g_TraceActivityTitle.ClearChildren();
}

}  // namespace
