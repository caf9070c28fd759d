// Guides, boards, events and messenger relays: guide steps, the board's
// state by case, the fixed board result, the volcano island, the crystal,
// the blessings, the relay both ways, and the requests byte for byte.
#include <gtest/gtest.h>

#include "shop/HotItems.h"
#include "tools/packwriter/YuanBaoWriter.h"

#include <string>
#include <vector>

#include "platform/http/Http.h"
#include "platform/web/WebPage.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/game/GlobalData.h"
#include "model/events/EventData.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HouseData.h"
#include "model/house/PropRecord.h"
#include "mainwnd/NewbiePrompt.h"
#include "net/handlers/FamilyFixture.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Shell.h"
#include "controls/EmbedIE.h"
#include "model/shop/ShopData.h"
#include "support/app/GameState.h"
#include "social/SocialData.h"
#include "tools/packwriter/SocialListWriter.h"

namespace guide_test {

using family_test::Message;
using family_test::SPost;

// Adds to the family fixture a record of what the board handlers post to the main window, and
// keeps forum page loads off the network.
class GuideMessagesTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    // Forum requests load their page-id page hidden: never from the network here.
    platform::SetHttpHook([](const platform::HttpRequest&, std::string&) { return false; });
    root.onPost = [this](UINT code, intptr_t type, intptr_t data) {
      // For types 3 and 4 the data is a pointer to text, while other posts of 911 carry plain
      // numbers such as 0, so the type is tested before the cast. The text is copied at once, so
      // the list does not depend on the sender keeping its buffer.
      if (code == 911 && (type == 3 || type == 4)) boardTexts.push_back(reinterpret_cast<const char*>(data));
      if (code == 908) boardRecords.push_back(*reinterpret_cast<const SBBSInfo*>(data));
    };
  }
  // Fetches still running are waited for before the HTTP hook is removed, since one that outlived
  // the hook could reach the network. Values they left behind are taken so the next test does not
  // find them.
  void TearDown() override {
    platform::WaitWebFetches(10000);
    platform::TakeWebValues();
    platform::SetHttpHook(nullptr);
    FamilyTest::TearDown();
  }
  const CTalkMgr::CLineRecord& Lines() const { return g_pGlobalData->m_TalkMgr.Lines(); }
  // recog: owner; byte 6 owner flag; byte 7 cakes; u32 at 8 topic.
  static std::string BoardState(int32_t owner, int flag, int cakes, uint32_t topic, const std::string& body = "") {
    // The flag is the low byte and the cakes the high byte of one word, and the topic is split low
    // word first. Flag 0, cakes 2 and topic 7 give the words 0x0200, 7 and 0.
    return Message(1409, owner, static_cast<uint16_t>(flag | cakes << 8), static_cast<uint16_t>(topic),
                   static_cast<uint16_t>(topic >> 16), body);
  }
  std::vector<std::string> boardTexts;
  std::vector<SBBSInfo> boardRecords;
};

// The two step messages look alike but feed different guides, 835 the newcomer's and 839 the
// house's. Different steps, 4 and 9, would show up a mix-up. In 2814 the three words are kind,
// portrait and step, in that order.
TEST_F(GuideMessagesTest, GuideStepsAndPrompts) {
  Feed(Message(835, 0, 4));
  Feed(Message(839, 0, 9));
  EXPECT_EQ(g_NewBieGuide.m_nCurStep, 4);
  EXPECT_EQ(g_HouseGuide.m_nCurStep, 9);
  Feed(Message(2814, 0, 3, 5, 6, "look here"));
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_byKind, 3);
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_wPortrait, 5);
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_wStep, 6);
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_strText, "look here");
}

// One message leads to different results, depending on the body, the owner flag, the topic and
// whether the board belongs to the house the player is in. The posts are taken between the cases,
// so each check sees its own.
TEST_F(GuideMessagesTest, BoardStateByCase) {
  CEmbedIE* host = CEmbedIE::GetInstance();
  // Another player's board without words: a chat notice.
  Feed(BoardState(50, 0, 0, 0));
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().back().strText, "牌子的主人还没想好写些什么。请稍后再试");
  EXPECT_EQ(Lines().back().nChannel, 3);
  EXPECT_EQ(Lines().back().dwColor, 251u);
  TakePosts();  // the private channel's new-line mark of the chat box

  // A web-page board: only the host takes it.
  Feed(BoardState(50, 0, 2, 7, "1"));
  EXPECT_EQ(host->m_BBS.dwTopic, 7u);
  EXPECT_EQ(host->m_BBS.bCakes, 2);
  // The body "1" marks the web-page kind: the host keeps topic and cakes, but the main window is
  // told nothing.
  EXPECT_TRUE(TakePosts().empty());

  // The owner's board: the ring of actions with the record.
  Feed(BoardState(51, 1, 3, 0));
  ASSERT_EQ(boardRecords.size(), 1u);
  EXPECT_EQ(boardRecords[0].dwBoardId, 51u);
  EXPECT_EQ(boardRecords[0].bOwner, 1);
  EXPECT_EQ(boardRecords[0].bCakes, 3);

  // Another board with a topic: the message window with the board object's texts.
  TakePosts();
  Feed(BoardState(52, 0, 0, 9));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{911, 1, 0}}));  // the board object is not in view
  // The host remembers the board's id here too, even though the message window is the one being
  // opened.
  EXPECT_EQ(host->m_BBS.dwBoardId, 52u);

  // The board of the house the player is in: the page is requested.
  CHouseScene::SetInHouse(1);
  // The house id has to equal the board id fed below. Board 52 with a topic went to the message
  // window; board 60, being the player's own surroundings, goes to the forum page instead.
  CHomeDetailMgr::Property().m_dwHouseId = 60;
  Feed(BoardState(60, 0, 0, 0));
  EXPECT_EQ(Lines().back().strText, "没有留言。请稍后再试");
  Feed(BoardState(60, 0, 0, 4));
  EXPECT_EQ(host->m_BBS.dwTopic, 4u);
  // The page is not opened yet: the host holds a pending request with the forum tag.
  EXPECT_EQ(host->m_nRequestFlag, 1);
  EXPECT_EQ(host->m_nPageTag, CEmbedIE::TAG_FORUM);
}

TEST_F(GuideMessagesTest, BoardResultIsAFixedMessageOfEightyEightBytes) {
  // The title starts at the message's type word and takes the parameters.
  std::string result = Message(1413, 0, 0x6261, 0x6463, 0x6665) + std::string(32, 'T') + std::string(44, 'w');
  // 12 header bytes, 32 bytes of title and 44 of words make the fixed 88.
  ASSERT_EQ(result.size(), 88u);
  Feed(result.substr(0, 87));  // short: dropped
  EXPECT_TRUE(TakePosts().empty());
  Feed(result);
  // Two of the three posts carry the texts compared below.
  EXPECT_EQ(TakePosts().size(), 3u);
  // The title is 40 bytes from offset 4 on. Type 1413 is 0x0585 and so gives the bytes 85 05, the
  // words 0x6261, 0x6463 and 0x6665 give abcdef, and the 32 letters follow. The literal is split
  // after \x05 because a hex escape would otherwise swallow the letters behind it.
  EXPECT_EQ(boardTexts, (std::vector<std::string>{"\x85\x05" "abcdef" + std::string(32, 'T'), std::string(44, 'w')}));
}

TEST_F(GuideMessagesTest, VolcanoIslandRefreshesOnlyWithParam1Of1) {
  // Builds the property list of one record; the length is passed on its own, so a value may hold
  // bytes that are not text.
  const auto props = [](uint16_t type, const std::string& value) {
    std::string list;
    AppendPropRecord(list, type, static_cast<int>(value.size()), value.data());
    return list;
  };
  Feed(Message(1744, 0, 1, 0, 0, props(5, "a") + props(17, "ann")));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4425, 1, 0}}));
  // With 2 in the first word the list is added to what is there: the row for bo joins the one for
  // ann, and no window is posted.
  Feed(Message(1744, 0, 2, 0, 0, props(6, "b") + props(17, "bo")));
  EXPECT_TRUE(TakePosts().empty());
  EXPECT_EQ(g_VolcanoIslandMgr.m_Rows.size(), 2u);  // no reset
  EXPECT_EQ(g_VolcanoIslandMgr.m_byAltar, 'b');
  // Back to 1, so the rows are cleared first. This list has no record of type 17, which leaves
  // them empty, and the byte in record 21 becomes the one opened bag.
  Feed(Message(1744, 0, 1, 0, 0, props(21, "\x07")));
  EXPECT_TRUE(TakePosts().empty());  // the window is open
  EXPECT_TRUE(g_VolcanoIslandMgr.m_Rows.empty());
  EXPECT_EQ(g_VolcanoIslandMgr.m_OpenedBags, std::vector<BYTE>{7});
  // 857: the name ends at its first zero; a member not in the table is ignored.
  g_VolcanoTeamAdcMgr.AddMember("team");
  Feed(Message(857, 0, 4, 77, 0, std::string("team") + '\0' + "x"));
  Feed(Message(857, 0, 4, 5, 0, "nobody"));
  ASSERT_NE(g_VolcanoTeamAdcMgr.GetTeamInfo("team"), nullptr);
  // The message's 4 is kept as state 2, while 77 goes in unchanged as the seconds.
  EXPECT_EQ(g_VolcanoTeamAdcMgr.GetTeamInfo("team")->nState, 2);
  EXPECT_EQ(g_VolcanoTeamAdcMgr.GetTeamInfo("team")->nSeconds, 77);
  EXPECT_EQ(g_VolcanoTeamAdcMgr.m_Teams.size(), 1u);
}

TEST_F(GuideMessagesTest, CrystalHotItemsAndBlessings) {
  std::vector<std::string> records;
  root.onPost = [&](UINT code, intptr_t, intptr_t data) {
    // Nine bytes are copied by count, because a record may hold zeros and would be cut short as a
    // C string; those of the second record are such a case.
    if (code == 4427 || code == 4428) records.emplace_back(reinterpret_cast<const char*>(data), 9);
  };
  // The eight letters come from the header itself, low byte first: 0x44434241 is ABCD, 0x4645 is
  // EF and 0x4847 is GH. The last word gives the ninth byte, 1.
  Feed(Message(867, 0x44434241, 0x4645, 0x4847, 0x0001));
  Feed(Message(867, 0, 0, 0, 0x0003));
  Feed(Message(867, 0, 0, 0, 0x0004));
  // Three messages were fed but just two produce a record.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], std::string("ABCDEFGH\x01", 9));
  std::vector<SPost> crystal = TakePosts();
  ASSERT_EQ(crystal.size(), 2u);
  EXPECT_EQ(crystal[0].code, 4427u);
  EXPECT_EQ(crystal[1].code, 4428u);

  // The three bytes "idx" behind the two entries do not make a whole entry and are not counted.
  Feed(Message(654, 0, 1, 0, 0, packwriter::HotItemEntries({{9, 2, 50, 0}, {12, 1, 7, 3}}) + "idx"));
  EXPECT_EQ(CHotItemMgr::GetCount(1), 2);  // whole entries only
  EXPECT_EQ(CHotItemMgr::GetIndex(1, 1), 12);
  Feed(Message(654, 0, 3, 0, 0, packwriter::HotItemEntries({{5}})));  // only lists 0 and 1 exist
  EXPECT_EQ(CHotItemMgr::GetCount(1), 2);
  EXPECT_EQ(CHotItemMgr::GetCount(0), 0);

  Feed(Message(1109, 1, 0, 2, 0, packwriter::BlessingsBody({{9, "Ann", "", "late"}})));  // a later page before the first: ignored
  EXPECT_EQ(CXmasBlessMgr::s_bFlag, 0);
  Feed(Message(1109, 1, 0, 1, 8, packwriter::BlessingsBody({{1, "Ann", "", "page one"}})));
  ASSERT_EQ(CXmasBlessMgr::GetCount(), 1);
  // The page was sent with an empty receiver, which is shown as the words for everyone.
  EXPECT_EQ(CXmasBlessMgr::GetRecord(0)->strReceiver, "[所有人]");
  EXPECT_EQ(CXmasBlessMgr::s_nPages, 8);
  // A later page is added behind the first one, so its blessing is record 1. Its own last word is
  // 0, and the page count was checked after page one.
  Feed(Message(1109, 1, 0, 2, 0, packwriter::BlessingsBody({{2, "Bo", "Cy", "page two"}})));
  EXPECT_EQ(CXmasBlessMgr::GetRecord(1)->strText, "page two");
  EXPECT_EQ(CXmasBlessMgr::s_nFirst, 10);
  std::vector<SPost> posts = TakePosts();
  // One post for each page that was accepted; the early page two gave none. Counting just this
  // post leaves any others out of the comparison.
  EXPECT_EQ(std::count(posts.begin(), posts.end(), SPost{879, 1, 0}), 2);
}

// A relayed message starts with a 16-byte name field filled up with zeros, then a word that marks
// the kind, then the relay itself, which names the peer again.
TEST_F(GuideMessagesTest, MessengerRelayBothWays) {
  std::string name(16, '\0');
  name.replace(0, 3, "amy");
  test::LogInMessenger("hero");
  // Logging in sends messages of its own, which must not be counted among those checked below.
  TakeSent();
  // A relay of type 0 (the peer has no messenger) from amy: only with the mark 1.
  const std::string relay = test::Le16(0) + test::Le16(0) + name;
  const size_t lines = g_pGlobalData->m_TalkMgr.Lines().size();
  Feed(Message(2570, 0, 0, 0, 0, name + test::Le16(2) + relay));
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().size(), lines);
  Feed(Message(2570, 0, 0, 0, 0, name + test::Le16(1) + relay));
  ASSERT_EQ(g_pGlobalData->m_TalkMgr.Lines().size(), lines + 1);
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().back().strText, "amy 未安装或未登录缇索");
  // The last byte of the body is dropped, so "level 50!" reaches the messenger as "level 50".
  Feed(Message(2811, 0, 5, 0, 0, std::string("level 50") + '!'));
  EXPECT_EQ(test::MessengerCall("shareHappiness"), "shareHappiness 1 5 level 50");

  const std::string fifty(50, 'd');
  // 51 bytes is one over the limit. This call, the empty name, the null data and the zero length
  // all return 0 and must leave nothing in the sent list.
  EXPECT_EQ(control.SEND_Zerb_Msg("amy", fifty.data(), 51), 0);
  EXPECT_EQ(control.SEND_Zerb_Msg("", fifty.data(), 5), 0);
  EXPECT_EQ(control.SEND_Zerb_Msg("amy", nullptr, 5), 0);
  EXPECT_EQ(control.SEND_Zerb_Msg("amy", fifty.data(), 0), 0);
  EXPECT_TRUE(TakeSent().empty());
  control.SEND_Zerb_Msg("amy", fifty.data(), 50);
  control.SEND_Zerb_Msg("a-name-of-twenty-byte", "x", 1);  // cut to 15 bytes and a zero
  // A name whose sixteenth byte would split a character keeps 14 bytes.
  control.SEND_Zerb_Msg(("12345678901234" + std::string("\xB0\xA1")).c_str(), "y", 1);
  std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 3u);
  // 12 header bytes, 16 for the name and 50 of data make 78.
  EXPECT_EQ(sent[0].size(), 78u);
  EXPECT_EQ(sent[0], Message(2570, 0, 0, 0, 0, name + fifty));
  EXPECT_EQ(sent[1].substr(12, 16), std::string("a-name-of-twent") + '\0');
  EXPECT_EQ(sent[2].substr(12, 16), std::string("12345678901234") + std::string(2, '\0'));
}

TEST_F(GuideMessagesTest, ClientVersionIsAnsweredOnlyWhileTheMessengerRuns) {
  Feed(Message(2827));
  EXPECT_TRUE(TakeSent().empty());
  // Makes the messenger module available; before this the version request went unanswered.
  platform::SetModuleMissing(platform::MODULE_MESSENGER, false);
  test::LogInMessenger("hero");  // the login itself reports the version
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(2827, 0, 1)});
  Feed(Message(2827));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(2827, 0, 1)});
  CZerbOrvek::StopService();
  Feed(Message(2827));
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GuideMessagesTest, RequestsByteForByte) {
  // Any value but 0 will do: it lets the check after the board query see that the query cleared
  // it.
  CEmbedIE::GetInstance()->m_BBS.dwBoardId = 5;
  control.SEND_Guide_Oper(3, "g", 1);
  control.SEND_HouseGuide_Oper(4);
  control.SEND_Query_BBS(70, 2);
  EXPECT_EQ(CEmbedIE::GetInstance()->m_BBS.dwBoardId, 0u);
  // The 32-bit topic goes out as two words, low one first, so 0x00020001 becomes 1 and 2. The
  // reply and the contract below split theirs the same way.
  control.SEND_BBS_Post(70, 0x00020001, "title\fwords");
  control.SEND_BBS_Reply(70, 1, 0x00030002, "Ann");
  control.SEND_Protection_Oper(2, "team");
  // The optional length cuts the name, so "te" is sent where the call without it sends "team".
  control.SEND_Protection_Oper(2, "team", 2);
  control.SEND_MagicCrystal_Oper(6, 99, "c", 1);
  control.SEND_Confirm_Oper(1);
  // Shares message 868 with the confirmation above; the two differ just in the last word, 7 here
  // and 1 there.
  control.SEND_ClothColor(7);
  control.SEND_HotKey_Request();
  control.SEND_Query_Xmas_Bless(3, 2);
  // The kind chooses a block of three types, for query, select and check: 904 to 906 for kind 1,
  // 900 to 902 for kind 2 and 896 to 898 for kind 7.
  for (int kind : {1, 2, 7}) {
    control.SEND_Newegg_Query(kind);
    control.SEND_Newegg_Select(kind);
    control.SEND_Newegg_Check(kind);
  }
  control.SEND_Baby_Open();
  control.SEND_DarkContract(8, 0x00050004);
  control.SEND_Pet_ByeBye(6);
  // The whole list is compared at once, so the order of the calls above matters and an extra
  // message fails the test too.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{
                            Message(834, 0, 3, 0, 0, "g"), Message(838, 0, 4), Message(1408, 70, 2),
                            Message(1410, 70, 0, 1, 2, "title\fwords"), Message(1412, 70, 1, 2, 3, "Ann"),
                            Message(856, 0, 2, 0, 0, "team"), Message(856, 0, 2, 0, 0, "te"),
                            Message(866, 99, 0, 0, 6, "c"), Message(868, 0, 0, 0, 1), Message(868, 0, 0, 0, 7), Message(872),
                            Message(1108, 3, 2), Message(904), Message(905), Message(906), Message(900),
                            Message(901), Message(902), Message(896), Message(897), Message(898), Message(908),
                            Message(1104, 8, 4, 5), Message(1425, 0, 0, 6)}));
}

TEST_F(GuideMessagesTest, PageTokensOpenTheirPageWithTheTokenKeptInsideItsValue) {
  std::vector<std::string> opened;
  platform::SetWebPageHook([](const char* a, void* ctx) { static_cast<std::vector<std::string>*>(ctx)->push_back(a); },
                           &opened);
  CEmbedIE* host = CEmbedIE::GetInstance();
  host->SetToken("t", 1, 2, CEmbedIE::TAG_FORUM);  // no request made: nothing opens
  EXPECT_TRUE(opened.empty());
  host->SendGUIDRequest(CEmbedIE::TAG_FORUM);
  // The topic is set after the request and still shows up in the address, so it is read when the
  // token arrives.
  host->m_BBS.dwTopic = 25;
  host->SetGuidState(1);
  host->SetToken("t", 1, 2, CEmbedIE::TAG_FORUM);  // a failed result opens nothing
  // The failed result did not use up the request: once the state is 0 again, the next token opens
  // the page without a new request.
  host->SetGuidState(0);
  // The token holds characters with a meaning in a query string. They must go out as %26, %3D and
  // %23, or the token would be split into further parameters and cut off at the #.
  host->SetToken("a&b=c#d", 1, 2, CEmbedIE::TAG_FORUM);
  // For the mall the two numbers are joined into one id, 7 and 8 giving 7_8.
  host->SetToken("m", 7, 8, CEmbedIE::TAG_MALL);
  platform::SetWebPageHook(nullptr, nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "https://bbs.example.org/authtoken.ashx?TopicID=25&token=a%26b%3Dc%23d&numid=1234&topictype=1",
                        "https://mall.example.org:8081/default.aspx?id=7_8&token=m"}));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{909, 1, 0}, {897, 1, 0}}));
}

}  // namespace guide_test
