// The server's notices and the baby naming window: the new health notice's
// pieces, links and their opening; the baby name's edit, request and close.
#include <gtest/gtest.h>

#include "events/BabyNameWnd.h"
#include "events/EventsFixture.h"
#include "events/HealthNotice.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "platform/win32/Shell.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

using Line = CNEWHealthNoticeWnd::SLine;

TEST(NoticeLinesTest, PiecesAndLinks) {
  const struct {
    const char* name;
    const char* text;
    std::vector<std::pair<int, std::string>> lines;  // kind, text
    // Runs parallel to lines, with an empty string for a plain piece. Only the size of lines is
    // asserted, so a new case must fill both to the same length.
    std::vector<std::string> targets;
  } cases[] = {
      {"plain, link, plain", "first*see <http://a.org/x>.*third",
       {{0, "first"}, {1, "see "}, {0, "third"}}, {"", "http://a.org/x", ""}},
      {"runs of separators count as one", "**a***b*", {{0, "a"}, {0, "b"}}, {"", ""}},
      {"a leading < is plain", "<http://a.org>x", {{0, "<http://a.org>x"}}, {""}},
      {"a target shorter than its two last bytes is empty", "go<x", {{1, "go"}}, {""}},
      {"exactly two bytes after < leave an empty target", "go<ab", {{1, "go"}}, {""}},
      {"none", "", {}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<Line> lines = CNEWHealthNoticeWnd::ParseLines(c.text);
    ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].byKind, c.lines[i].first) << c.name << " " << i;
      EXPECT_EQ(lines[i].strText, c.lines[i].second) << c.name << " " << i;
      EXPECT_EQ(lines[i].strTarget, c.targets[i]) << c.name << " " << i;
    }
  }
  // A caption keeps at most 511 bytes.
  const std::vector<Line> long_caption = CNEWHealthNoticeWnd::ParseLines((std::string(600, 'c') + "<http://a.org/b>.").c_str());
  // The 600 bytes before '<' are cut to 511, so the limit holds for a link's caption too.
  EXPECT_EQ(long_caption[0].strText.size(), 511u);
}

class NoticeTest : public EventsTest {
 protected:
  void TearDown() override {
    // The hook holds a pointer to opened, a member of this fixture, so it has to be cleared before
    // the fixture is destroyed.
    platform::SetWebPageHook(nullptr, nullptr);
    Send(WND_NEW_HEALTH_NOTICE, 0, 0);
    EventsTest::TearDown();
  }
  // Null once the notice has closed, so tests ask again after each step that may close it instead
  // of keeping the pointer.
  CNEWHealthNoticeWnd* Notice() { return static_cast<CNEWHealthNoticeWnd*>(m_pRoot->m_pNewHealthNotice); }
  std::vector<std::string> opened;
};

TEST_F(NoticeTest, The891NoticeDrawsItsLinesAndOpensOnlyWebLinks) {
  // A lambda that captures nothing can become a plain function pointer, so the vector has to
  // travel through the context argument.
  platform::SetWebPageHook([](const char* a, void* ctx) { static_cast<std::vector<std::string>*>(ctx)->push_back(a); },
                           &opened);
  const std::string msg = gamescript::Message(891, 0, 0, 0, 0, "hello*site <http://example.org/p>.*bad <file:///etc/x>.*end");
  hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  ASSERT_NE(Notice(), nullptr);
  // The pieces are hello, site, bad and end, in that order. Pieces 1 and 2 are links, which gives
  // their tops: 40 + 16 = 56 and 40 + 32 = 72.
  ASSERT_EQ(Notice()->m_Lines.size(), 4u);
  const std::string drawn = Frame();
  EXPECT_NE(drawn.find("text(hello)@" + std::to_string(Notice()->m_nScreenX + 50)), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("text(end)"), std::string::npos);
  // The link lines at y = 40 + 16 n.
  const auto& links = Notice()->m_Links.Links();
  // The file link is listed like the web link. Its address is refused when it is clicked, not when
  // the text is parsed.
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].top, 56);
  EXPECT_EQ(links[1].top, 72);
  EXPECT_EQ(links[0].colours[0], 0xFFDEA500u);
  for (const auto& link : links) {
    Feed(262, Notice()->m_nScreenX + link.left + 2, Notice()->m_nScreenY + link.top + 2);
    Feed(263, Notice()->m_nScreenX + link.left + 2, Notice()->m_nScreenY + link.top + 2);
  }
  EXPECT_EQ(opened, std::vector<std::string>{"http://example.org/p"});  // the file address is refused
  // OK closes it.
  LoadQueuedTextures();
  Frame();
  // The button's position is used for the click below, so the test stops here if its picture has
  // not given it a size.
  ASSERT_GT(Notice()->m_pOkButton->m_nWidth, 0);
  Click(Notice()->m_pOkButton->m_nScreenX + 2, Notice()->m_pOkButton->m_nScreenY + 2);
  Frame();
  EXPECT_EQ(Notice(), nullptr);
}

class BabyNameTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // The flag is static and outlives the window. Without the reset, a place left by an earlier
    // test would break the check for a centred first opening.
    CBabyNameWndQ::s_bPlaced = false;
  }
  void TearDown() override {
    Send(WND_BABY_NAME, 0, 0);
    EventsTest::TearDown();
  }
  CBabyNameWndQ* Wnd() { return static_cast<CBabyNameWndQ*>(m_pRoot->m_pBabyName); }
  void Feed911(int32_t id, const std::string& name) {
    const std::string msg = gamescript::Message(911, id, 0, 1, 0, name);
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
};

TEST_F(BabyNameTest, ANameTypedGoesBackWithTheBabysId) {
  // Twenty bytes arrive and fifteen are kept, so a name from the server is cut to the same length
  // that the edit allows.
  Feed911(4242, std::string(20, 'n'));
  EXPECT_EQ(std::string(global.m_BabyInfo.m_szName), std::string(15, 'n'));  // 15 bytes and the terminator
  ASSERT_NE(Wnd(), nullptr);
  EXPECT_EQ(Wnd()->m_nX, (m_pRoot->m_nWidth - CBabyNameWndQ::kWidth) / 2);
  // An empty name sends nothing and keeps the window.
  Click(Wnd()->m_pOkButton->m_nScreenX + 2, Wnd()->m_pOkButton->m_nScreenY + 2);
  EXPECT_TRUE(Sent().empty());
  ASSERT_NE(Wnd(), nullptr);
  // The sixteenth byte is refused.
  Wnd()->m_pName->SetFocus();
  Type(std::string(16, 'b'));
  EXPECT_EQ(std::string(Wnd()->m_pName->GetText()), std::string(15, 'b'));
  // Moved away from the centre, so that the reopening below can tell a remembered place from a
  // newly computed one.
  Wnd()->Move(30, 40);
  Click(Wnd()->m_pOkButton->m_nScreenX + 2, Wnd()->m_pOkButton->m_nScreenY + 2);
  const std::vector<std::string> sent = PendingPayloads(*net);
  ASSERT_EQ(sent.size(), 1u);
  // The reply carries the id that came with message 911 and the typed name, not the name the
  // server sent. Its being the only payload also shows that the earlier click on OK with an empty
  // name left nothing queued.
  EXPECT_EQ(sent[0], gamescript::Message(912, 4242, 0, 0, 1, std::string(15, 'b')));
  Frame();
  EXPECT_EQ(Wnd(), nullptr);
  // Opened again, it keeps its place.
  Feed911(4242, "x");
  ASSERT_NE(Wnd(), nullptr);
  EXPECT_EQ(Wnd()->m_nX, 30);
  EXPECT_EQ(Wnd()->m_nY, 40);
}

}  // namespace
}  // namespace events_test
