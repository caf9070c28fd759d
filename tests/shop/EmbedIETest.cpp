// The web page host: the page-request gate (two charge clicks, the tick
// wrap), tokens before and after a request, a page-id page fetched hidden
// whose page id goes to the server, the values a page reports, and a forum
// page's result sent as a board post.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/handlers/FamilyFixture.h"
#include "platform/http/Http.h"
#include "platform/web/WebPage.h"
#include "platform/win32/Shell.h"
#include "engine/core/Config.h"
#include "model/house/HomeDetail.h"
#include "model/house/HouseScene.h"
#include "controls/EmbedIE.h"
#include "shop/EmbeddedWnd.h"
#include "shop/WebHostReset.h"
#include "tools/packwriter/MallWriter.h"
#include "world/Character.h"

namespace embed_ie_test {

using family_test::Message;
using family_test::SPost;

// With page opening and HTTP fetching replaced by hooks, drives the shared CEmbedIE host through
// requests, server messages and page values. The hooks note addresses in `opened` and `fetched`;
// the tests compare these with the messages from TakeSent and the window posts from TakePosts. The
// test clock decides whether a request passes the gate, and Feed hands in a server message as if
// it had arrived. The host is a singleton that outlives each test, so it is reset both before and
// after one.
class EmbedIETest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    // The lambda captures nothing, so `opened` reaches it through the context pointer.
    platform::SetWebPageHook([](const char* a, void* ctx) { static_cast<std::vector<std::string>*>(ctx)->push_back(a); },
                             &opened);
    // Answers a fetch with `page` and returns false while `page` is empty, so a test that expects
    // a fetched page must fill it before its request.
    platform::SetHttpHook([this](const platform::HttpRequest& request, std::string& answer) {
      fetched.push_back(request.url);
      answer = page;
      return !page.empty();
    });
    shop_test::ResetWebHost();
  }
  void TearDown() override {
    // The HTTP hook captures `this` and writes into the fixture, so running fetches must end
    // before the hook goes and the members die. Taking the values left over keeps them from the
    // next test.
    platform::WaitWebFetches(10000);
    platform::TakeWebValues();
    platform::SetHttpHook(nullptr);
    platform::SetWebPageHook(nullptr, nullptr);
    shop_test::ResetWebHost();
    FamilyTest::TearDown();
  }
  static CEmbedIE& Host() { return *CEmbedIE::GetInstance(); }
  std::vector<std::string> opened;
  std::vector<std::string> fetched;
  std::string page;
};

TEST_F(EmbedIETest, RequestsWithinTwoSecondsAreDroppedAcrossTheTickWrap) {
  clock.now = 10000;
  Host().SendGUIDRequest(CEmbedIE::TAG_CHARGE);
  clock.now = 11500;
  Host().SendGUIDRequest(CEmbedIE::TAG_CHARGE);
  EXPECT_EQ(opened.size(), 1u) << "two charge clicks 1,500 ms apart open the page once";
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
  // 2,001 ms after the accepted click but only 501 ms after the dropped one: it passes because a
  // dropped request does not restart the wait.
  clock.now = 12001;
  Host().SendGUIDRequest(CEmbedIE::TAG_CHARGE);
  EXPECT_EQ(opened.size(), 2u);
  // Unsigned subtraction carries the gate over the wrap: 0x100 - 0xFFFFFF00 is 0x200, or 512 ms,
  // and is dropped; 0x800 gives 0x900, or 2,304 ms, and passes.
  Host().m_dwLastRequest = 0xFFFFFF00u;
  clock.now = 0x100;
  Host().SendGUIDRequest(CEmbedIE::TAG_CHARGE);
  EXPECT_EQ(opened.size(), 2u) << "512 ms after the wrap";
  clock.now = 0x800;
  Host().SendGUIDRequest(CEmbedIE::TAG_CHARGE);
  EXPECT_EQ(opened.size(), 3u);
}

TEST_F(EmbedIETest, ATokenOpensItsWindowOnlyAfterARequestAndWithResultZero) {
  // The token is stored even though no request is waiting for it; only the window stays closed.
  Feed(Message(1152, 7, 3, 0, CEmbedIE::TAG_FORUM, "tok"));
  EXPECT_TRUE(TakePosts().empty()) << "no request made";
  EXPECT_EQ(Host().m_strToken, "tok");
  clock.now = 50000;
  Host().SendGUIDRequest(CEmbedIE::TAG_CHARGE);
  // The charge request has itself opened a page and may have left posts. Both are emptied so that
  // the later counts cover the token alone.
  opened.clear();
  TakePosts();
  // A result other than zero opens nothing, yet the request stays pending: the same message with
  // result 0 still opens the window below.
  Feed(Message(1152, 7, 3, 1, CEmbedIE::TAG_CHARGE, "a b&c"));
  EXPECT_TRUE(TakePosts().empty()) << "result 1";
  Feed(Message(1152, 7, 3, 0, CEmbedIE::TAG_CHARGE, "a b&c"));
  const std::vector<SPost> posts = TakePosts();
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts[0], (SPost{WND_EMBEDDED_IE, 1, 0}));
  EXPECT_NE(std::find(posts.begin(), posts.end(), SPost{WND_IE_SHOPPING_MALL, 0, 0}), posts.end())
      << "the charge page closes the web mall";
  ASSERT_NE(root.m_pEmbeddedIE, nullptr);
  EXPECT_TRUE(root.m_pEmbeddedIE->IsFocused()) << "the opened page takes the keys";
  ASSERT_EQ(opened.size(), 2u) << "the charge page and the portal's login";
  // The id joins the message's 7 and 3 with an underscore. The token is percent-encoded, \"a b&c\"
  // becoming a%20b%26c, since a bare & would end the parameter.
  EXPECT_NE(opened[0].find("/GameDeposit/GameLogin.aspx?id=7_3&token=a%20b%26c&gamenumid=2"), std::string::npos)
      << opened[0];
  EXPECT_EQ(Host().WebCount(), 3) << "the page-id control and the window's two";
  root.Msg(WND_EMBEDDED_IE, 0, 0);
  EXPECT_EQ(Host().WebCount(), 1);
}

TEST_F(EmbedIETest, TheForumWindowPlacesItselfAndOffersAVisitorTheAutoOpenCheck) {
  CHouseScene::SetInHouse(1);
  CHomeDetailMgr::Property().m_dwHouseId = 60;
  SetConfigInt("AutoOpenBBS", 0);
  // The counter is static and keeps running across tests, so the test checks its growth by two
  // rather than a fixed value.
  const int before = CIEBBSWnd::s_nCreated;
  struct Case {
    BYTE owner;
    bool check;
    int height;
  } const cases[] = {{0, true, CIEBBSWnd::kCheckedHeight}, {1, false, CIEBBSWnd::kHeight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    Host().m_BBS.dwBoardId = 60;
    Host().m_BBS.bOwner = c.owner;
    root.Msg(WND_IE_BBS, 1, 0);
    auto* forum = dynamic_cast<CIEBBSWnd*>(root.m_pIEBBS);
    ASSERT_NE(forum, nullptr);
    EXPECT_EQ(GetBBSWnd(), forum);
    EXPECT_EQ(WebWindowOpenFlags.nForum, 1) << "the close button closes the forum first";
    EXPECT_EQ(forum->m_nX, 0);
    EXPECT_EQ(forum->m_nY, 16) << "an 800-pixel screen";
    EXPECT_EQ(forum->m_nHeight, c.height);
    EXPECT_TRUE(forum->IsFocused()) << "the opened page takes the keys";
    EXPECT_EQ(forum->m_pAutoOpen != nullptr, c.check);
    if (c.check) {
      // The check box is the reverse of the setting: ticked means 0, and the click that unticks it
      // stores 1.
      EXPECT_EQ(forum->m_pAutoOpen->GetState(), 1) << "ticked while AutoOpenBBS is 0";
      forum->m_pAutoOpen->OnClick(0);
      EXPECT_EQ(GetConfigInt("AutoOpenBBS", 5), 1);
    }
    // The hint belongs to the first forum window of the process. The expected value is worked out
    // from the counter because an earlier test may have created that window already.
    EXPECT_EQ(forum->ShowsCloseHint(), CIEBBSWnd::s_nCreated == 1);
    root.Msg(WND_IE_BBS, 0, 0);
    EXPECT_EQ(GetBBSWnd(), nullptr);
    EXPECT_EQ(WebWindowOpenFlags.nForum, 0);
  }
  EXPECT_EQ(CIEBBSWnd::s_nCreated, before + 2);
  // The house state is static, so it is put back for the tests that follow.
  CHouseScene::SetInHouse(0);
  CHomeDetailMgr::Property().m_dwHouseId = 0;
}

TEST_F(EmbedIETest, APageIdPageIsFetchedHiddenAndItsIdGoesToTheServer) {
  page = packwriter::MallPageIdPage("GUID", "ab12cd");
  clock.now = 70000;
  Host().SendGUIDRequest(CEmbedIE::TAG_MALL);
  // The fetch finishes asynchronously; without this wait the checks on `fetched` and the delivery
  // below could run too early.
  ASSERT_TRUE(platform::WaitWebFetches(10000));
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0], CEmbedIE::GuidPageAddress(CEmbedIE::TAG_MALL));
  EXPECT_NE(fetched[0].find("/guid.aspx"), std::string::npos);
  EXPECT_TRUE(opened.empty()) << "the page-id page is never shown";
  EXPECT_EQ(Host().WebCount(), 1);
  // The fetch only leaves the page id behind. This call hands it on, and the 1152 message goes out
  // with the request's tag and the id as its text.
  Host().DeliverPageValues();
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1152, 0, 0, 0, CEmbedIE::TAG_MALL, "ab12cd")});
}

TEST_F(EmbedIETest, PageValuesByKey) {
  CMallPageCallBack callback;
  // Starts at the amount the page reports first, so that only the later 450 counts as a change.
  // The keys are matched in either letter case.
  g_pCharacter->SetCurrencyAmount(300, 2);
  callback.OnKeyValue("BALANCE", "300");
  EXPECT_TRUE(TakeSent().empty()) << "an unchanged balance sends nothing";
  callback.OnKeyValue("balance", "450");
  EXPECT_EQ(g_pCharacter->GetCurrencyAmount(2), 450);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1152, 0, 1)});

  // The topic number is picked out of a query string by its name, past the page=3 before it, and
  // is taken only while bOwner is set.
  callback.OnKeyValue("OrvekTopicID", "page=3&TopicID=25");
  EXPECT_EQ(Host().m_dwTopicId, 0u) << "not the owner's board";
  Host().m_BBS.bOwner = 1;
  callback.OnKeyValue("orvektopicid", "page=3&TopicID=25");
  EXPECT_EQ(Host().m_dwTopicId, 25u);
  // The 39 letters leave room for one byte, which would split the first Chinese character, so that
  // character is dropped whole.
  callback.OnKeyValue("OrvekReturnTitle", (std::string(39, 't') + "题目").c_str());
  EXPECT_EQ(Host().m_strReturnTitle, std::string(39, 't')) << "40 bytes, whole characters";
  // A null value is taken as an empty string.
  callback.OnKeyValue("OrvekServerID", nullptr);
  EXPECT_EQ(Host().m_strServerId, "");
  callback.OnKeyValue("other", "1");
}

TEST_F(EmbedIETest, AForumPageResultIsPostedToAnotherPlayersBoard) {
  struct Case {
    DWORD returnId;
    const char* summary;
    const char* title;
    DWORD topic;
    size_t sent;
  } const cases[] = {
      {0, "text", "t", 0, 0},       // no return id
      {9, "", "t", 0, 0},           // no summary
      {9, "hello", "", 0, 0},       // no title: nothing posted
      {9, "hello", "Hi", 0, 1},     // the topic takes the return id
      {9, "hello", "Hi", 31, 1},
  };
  // Every input is set again for each row, because the host is shared and a row that posts nothing
  // may leave its values behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    Host().m_BBS.dwBoardId = 77;
    Host().m_BBS.bOwner = 1;
    Host().SetReturnID(c.returnId);
    Host().SetSummary(c.summary);
    Host().SetReturnTitle(c.title);
    Host().SetTopicID(c.topic);
    Host().SubmitBBSResult();
    const std::vector<std::string> sent = TakeSent();
    ASSERT_EQ(sent.size(), c.sent);
    if (c.sent) {
      // The post joins title and summary with a form feed, as in \"Hi\", 0x0C, \"hello\". The
      // return id is cleared once the post is sent.
      EXPECT_NE(sent[0].find(std::string(c.title) + "\x0C" + c.summary), std::string::npos);
      EXPECT_EQ(Host().m_dwReturnId, 0u);
    }
  }
}

}  // namespace embed_ie_test
