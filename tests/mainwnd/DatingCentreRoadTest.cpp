// The dating centre and the server-driven social dialogs on the whole road:
// through the socket, the platform message queue and the hub against the
// scripted game server. The lover data of a registered player without a
// partner opens the home page; its detailed search goes out byte for byte,
// four players come back and the repeat for offline players follows; a row
// opens the profile and "ask" proposes; the four registration steps upload
// the profile; a mark request answered with two choices, and an NPC's
// pop-up edit answered with a typed text.
#include "engine/game/GlobalData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "model/social/LoverData.h"
#include "social/LoverSearchWnds.h"
#include "social/LoverWnd.h"
#include "social/MarkWnd.h"
#include "social/PopEditWnds.h"
#include "tools/packwriter/LoverWriter.h"
#include "tools/server/DemoDating.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

// Adds to the road fixture a player named "Me", the global data and a shared way to finish. A test
// scripts the server, connects, then clicks and types while frames run. The script ends with
// Done(), so its arrival on the client shows that the server got past the earlier steps.
class DatingCentreRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    // The pointer leads to a member of the fixture, so TearDown sets it back to null before that
    // member is gone.
    g_pGlobalData = &global;
    // FramesUntilDone looks up the record "Me", and Done() sends its lover data under the same
    // name, so these names must stay equal.
    m_Player.SetName("Me");
    m_Player.SetLevel(20);
    m_Player.m_LoverData.Clear(0);
    mainwnd_test::SizeDatingFrames();
  }
  void TearDown() override {
    // The windows are closed before the lover data is cleared and the base fixture is torn down,
    // while the player and the global data they may use still exist.
    for (CControl** member : {&m_pRoot->m_pDatingPage, &m_pRoot->m_pDatingPage2}) m_pRoot->CloseMember(*member);
    for (UINT code : {WND_MARK, WND_EDIT_POP}) m_pRoot->Msg(code, 0, 0);
    m_Player.m_LoverData.Clear(0);
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  // The script's last step: lover data whose ideal-partner text says the
  // server got everything; the frames run until it arrives.
  static std::string Done() { return Message(1096, 0, 0, 0, 0, packwriter::LoverSection("Me", {{104, "done"}})); }
  // The record may not exist until lover data arrives, so the pointer is tested before its text is
  // read. Field 104 is the marker: the opening data in the search test carries field 103 instead
  // and cannot end the wait early.
  bool FramesUntilDone() {
    return FramesUntil([&] {
      const CLoverData* own = m_Player.m_LoverData.FindByName("Me");
      return own && std::string(own->GetText(104)) == "done";
    });
  }
  // Posts one WM_CHAR for each byte. The cast to unsigned char keeps a byte above 0x7F from
  // becoming a negative number. Posting does not process anything, so callers run frames until the
  // edit holds the text.
  static void Type(const char* text) {
    for (const char* p = text; *p; ++p) test::FrameRoad::Post(WM_CHAR, static_cast<unsigned char>(*p), 0, 0);
  }
  CGlobalData global;
};

// The script fixes the order of the talk: the online search, the four results, the offline search
// and then the proposal. The test does nothing to start the offline search; it has to follow from
// the arrival of the results.
TEST_F(DatingCentreRoadTest, TheHomePageSearchesRepeatsForOfflinePlayersAndAsksTheChosenOne) {
  SearchCondition online;
  // Nothing is chosen on the home page before the search is clicked, so these values must equal
  // what the page sends by itself; the whole body is compared.
  online.m_wAgeRange = 0x6300;
  online.m_wRange7 = online.m_wRange8 = 0x6464;
  online.m_byOnline = 1;
  // Copied after the ranges are set, so the two searches differ in m_byOnline alone: 1 in the
  // first, 2 in the repeat.
  SearchCondition offline = online;
  offline.m_byOnline = 2;
  std::vector<packwriter::ProfileFields> four;
  // The order matters: "Bea" has index 1, which is the row pressed later and the name the server
  // expects in the proposal.
  for (const char* name : {"Ann", "Bea", "Cleo", "Dora"}) four.push_back({name, 40, 1, 1, 1, "北京", "19910214", "hi", "", "", "", ""});
  CScriptServer server({
      SServerStep::Send(Message(1096, 0, 0, 0, 0, packwriter::LoverSection("Me", {{103, "hello"}}))),
      SServerStep::Expect(Message(1095, 1, 0, 0, 0, online.SearchBody())),
      SServerStep::Send(Message(1096, 1, 0, 0, 0, packwriter::SearchResultsBody(four))),
      SServerStep::Expect(Message(1095, 1, 0, 0, 0, offline.SearchBody())),
      SServerStep::Expect(Message(1095, 2, 0, 0, 0, "Bea")),
      SServerStep::Send(Done()),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  // The cast gives null both for a missing page and for a page of another type, so the wait ends
  // when the home page itself is there and the static_cast below is valid.
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CSearchDefault*>(m_pRoot->m_pDatingPage2) != nullptr; })) << server.Error();
  auto* home = static_cast<CSearchDefault*>(m_pRoot->m_pDatingPage2);
  road.RunUntilFrame();
  ClickOn(home->m_pDetailSearch);
  ASSERT_TRUE(FramesUntil([&] { return m_Player.m_LoverData.m_Lists[1].results.size() == 4; })) << server.Error();
  road.RunUntilFrame();
  // The rows start at 258 and are 20 high, so 258 + 20 + 5 = 283 lies five pixels inside the
  // second row, index 1.
  PressAt(home, 100, 258 + 20 + 5);
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CInfo1*>(m_pRoot->m_pDatingPage) != nullptr; })) << server.Error();
  // The home page can still be read here because the profile opens in m_pDatingPage, while the
  // home page stays in m_pDatingPage2.
  EXPECT_EQ(home->m_nSelected, 1);
  auto* info = static_cast<CInfo1*>(m_pRoot->m_pDatingPage);
  EXPECT_STREQ(CLoverWnd::Card()->GetName(), "Bea");
  road.RunUntilFrame();
  ClickOn(info->m_pAsk);
  // Frames must run first, because the click on "ask" is handled in them; then the server is asked
  // whether its whole script was met.
  EXPECT_TRUE(FramesUntilDone()) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(DatingCentreRoadTest, TheFourRegistrationStepsUploadTheProfile) {
  // A reference into the player's records, not a copy, so the check after the upload reads what
  // the registration steps stored.
  CLoverData& own = m_Player.m_LoverData.m_Records["Me"];
  own.SetField(0, "Me", -1);
  own.SetField(203, "19900704", -1);
  own.SetField(100, "上海", -1);
  // The expected upload is the prepared record plus the one field typed in step 2, so a step that
  // alters another uploaded field makes the body differ.
  CLoverData expected = own;
  expected.SetField(202, "555", -1);
  CScriptServer server({
      SServerStep::Expect(Message(1095, 0, 0, 0, 0, expected.ProfileBody())),
      SServerStep::Expect(Message(1538, 0, 23, 30)),
      SServerStep::Send(Done()),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  // Opened by a local message with type 0, which gives the first step at once; no frames are
  // needed before the cast.
  m_pRoot->Msg(WND_DATING_CENTRE, 0, 0);
  auto* step1 = dynamic_cast<CRegister1*>(m_pRoot->m_pDatingPage);
  ASSERT_NE(step1, nullptr);
  road.RunUntilFrame();
  ClickOn(step1->m_pNext);
  // The steps follow one another in the same member, so a change of type shows that the next one
  // has opened. A pointer to an earlier step must not be used after this.
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CRegister2*>(m_pRoot->m_pDatingPage) != nullptr; }));
  auto* step2 = static_cast<CRegister2*>(m_pRoot->m_pDatingPage);
  road.RunUntilFrame();
  // The click comes before the typing so that the posted characters go to this edit.
  ClickOn(step2->m_pEdits[CRegister2::EDIT_FIELD1]);
  Type("555");
  ASSERT_TRUE(FramesUntil([&] { return std::string(step2->m_pEdits[CRegister2::EDIT_FIELD1]->GetText()) == "555"; }));
  ClickOn(step2->m_pNext);
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CRegister3*>(m_pRoot->m_pDatingPage) != nullptr; }));
  road.RunUntilFrame();
  ClickOn(static_cast<CRegister3*>(m_pRoot->m_pDatingPage)->m_pNext);
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CRegister4*>(m_pRoot->m_pDatingPage) != nullptr; }));
  road.RunUntilFrame();
  ClickOn(static_cast<CRegister4*>(m_pRoot->m_pDatingPage)->m_pSubmit);
  // Submitting empties the member of the steps and leaves the home page in the other one, as
  // checked below.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pDatingPage == nullptr; }));
  EXPECT_STREQ(own.GetText(202), "555");  // the stored profile overwritten
  EXPECT_NE(dynamic_cast<CSearchDefault*>(m_pRoot->m_pDatingPage2), nullptr);
  EXPECT_TRUE(FramesUntilDone()) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(DatingCentreRoadTest, AMarkRequestAndAPopUpEditAreAnswered) {
  const std::string marks = packwriter::MarkRequestBody("vote7", "选出你喜欢的", {"春", "夏", "秋"});
  // The lower half of 0x50002 is 2, the quota checked below, and the whole value returns in the
  // answer. The answer needs its explicit length because it contains zero bytes: 5 + 1 + 2 + 1 + 2
  // = 11, with two bytes for a Chinese character.
  CScriptServer server({
      SServerStep::Send(Message(1099, 0x50002, 0, 0, 0, marks)),
      SServerStep::Expect(Message(1100, 0x50002, 0, 0, 0, std::string("vote7\0夏\0秋", 11))),
      SServerStep::Send(gamescript::NpcBoxMsg(22, 0, "你的心上人是谁？")),
      SServerStep::Expect(Message(26769, 0, 0, 0, 0, "Ann")),
      SServerStep::Send(Done()),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CMarkWnd*>(m_pRoot->m_pMarkWnd) != nullptr; })) << server.Error();
  auto* mark = static_cast<CMarkWnd*>(m_pRoot->m_pMarkWnd);
  ASSERT_EQ(mark->m_Choices.size(), 3u);
  EXPECT_EQ(mark->m_nQuota, 2);
  road.RunUntilFrame();
  // Starting from a quota of 2, the first two clicks bring it to 0, so the third finds nothing
  // left. The answer then lists the second and third choices in order.
  ClickOn(mark->m_Choices[1].button);
  ClickOn(mark->m_Choices[2].button);
  ClickOn(mark->m_Choices[0].button);  // beyond the limit: switched off again
  // This can already hold before the third click has been handled, so one more frame runs before
  // the first choice is checked.
  ASSERT_TRUE(FramesUntil([&] { return mark->m_nQuota == 0 && mark->m_Choices[2].button->IsOn(); }));
  road.RunUntilFrame();
  EXPECT_FALSE(mark->m_Choices[0].button->IsOn());
  ClickOn(mark->m_pOk);
  // The server sends the pop-up after it has read the expected answer, so the window's appearance
  // also confirms the answer.
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CEditPopWnd*>(m_pRoot->m_pEditPop) != nullptr; })) << server.Error();
  EXPECT_EQ(m_pRoot->m_pMarkWnd, nullptr);
  auto* pop = static_cast<CEditPopWnd*>(m_pRoot->m_pEditPop);
  road.RunUntilFrame();
  // The first click opens the (empty) list of partners, the second closes it
  // and leaves the edit for typing.
  ClickOn(pop->m_pAnswer);
  road.RunUntilFrame();
  ClickOn(pop->m_pAnswer);
  road.RunUntilFrame();
  Type("Ann");
  ASSERT_TRUE(FramesUntil([&] { return std::string(pop->m_pAnswer->GetText()) == "Ann"; }));
  ClickOn(pop->m_pOk);
  EXPECT_TRUE(FramesUntilDone()) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace

namespace {

// Calls the demo's handler directly, without a socket or windows. The profile string belongs to
// the test and carries the uploaded state from one call to the next, while the replies are cleared
// between calls so that their counts stand for one request.
TEST(DemoDatingCentreTest, TheDemoKeepsTheUploadedProfileAndItsSearchesFindSix) {
  std::string profile;
  std::vector<std::string> replies;
  ASSERT_TRUE(demogame::ServeDemoDating("Me", profile, Message(1011, 7, 0, 0, 0, "@datingcentre"), replies));
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[1], Message(1096, 0, 0, 0, 0, demogame::DemoDatingBlock("Me", "")));

  CLoverData uploaded;
  uploaded.SetField(100, "北京", -1);
  uploaded.SetField(103, "new words", -1);
  replies.clear();
  // An upload is handled, hence true, but has no reply; its effect is seen when the dating centre
  // is asked for again.
  ASSERT_TRUE(demogame::ServeDemoDating("Me", profile, Message(1095, 0, 0, 0, 0, uploaded.ProfileBody()), replies));
  EXPECT_TRUE(replies.empty());
  ASSERT_TRUE(demogame::ServeDemoDating("Me", profile, Message(1011, 7, 0, 0, 0, "@datingcentre"), replies));
  ASSERT_EQ(replies.size(), 2u);
  CLoverDataMgr lovers;
  const std::string block = gamescript::BodyOf(replies[1]);
  // The reply is read back by the client's own parser, so the check covers both the stored profile
  // and the form in which it is sent.
  lovers.InitialData(reinterpret_cast<const BYTE*>(block.data()), static_cast<int>(block.size()));
  ASSERT_NE(lovers.FindByName("Me"), nullptr);
  EXPECT_STREQ(lovers.FindByName("Me")->GetText(103), "new words");
  EXPECT_STREQ(lovers.FindByName("Me")->GetText(100), "北京");

  replies.clear();
  // The condition is left at its defaults, and the results go into list 1, the list the size check
  // reads.
  SearchCondition any;
  ASSERT_TRUE(demogame::ServeDemoDating("Me", profile, Message(1095, 1, 0, 0, 0, any.SearchBody()), replies));
  ASSERT_EQ(replies.size(), 1u);
  const std::string results = gamescript::BodyOf(replies[0]);
  lovers.AddSearchData(1, reinterpret_cast<const BYTE*>(results.data()), static_cast<int>(results.size()));
  EXPECT_EQ(lovers.m_Lists[1].results.size(), 6u);
}

}  // namespace
