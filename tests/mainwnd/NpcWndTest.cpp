// The NPC dialogue and options windows driven by input codes over a talk
// the server sent: which link a press and a release choose, paging and the
// options at the last page, picture clicks, and the mail delivery's answer.
#include <gtest/gtest.h>

#include "character/NpcWnd.h"
#include "gui/CtrlButton.h"
#include "mainwnd/HudFixture.h"
#include "platform/win32/Clock.h"
#include "model/shop/ExchangeState.h"
#include "support/app/GuiHarness.h"
#include "tools/server/GameScript.h"
#include "world/AutoSendMail.h"

namespace hud_test {
namespace {

// Drives the NPC dialogue and its options window from both ends: talk messages go in through the
// hub as raw bytes, presses and releases go in as input codes at window points, and the requests
// that come out are compared by body. Time is a manual clock, so hold times and delays are exact
// to the millisecond. Window changes are looked for after a drawn frame, which is why cases draw
// between an action and its check. Reading the sent commands also clears them, so each check sees
// just what happened since the last one.
constexpr int32_t kNpc = 2001;

class NpcWndTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    clock.now = 50000;
    for (int state = 0; state < 2; ++state) {
      // Both states of each window frame get a known picture size, so the points the cases press
      // lie inside a window of fixed extent.
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(19, state))] = {480, 190};
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(20, state))] = {300, 120};
    }
  }
  void TearDown() override {
    // Windows and the mail route are put back before the base teardown, since the route object is
    // a global that outlives the test.
    Send(WND_NPC2, 0, 0);
    Send(WND_NPC, -1, 0);
    g_AutoSendMail.ClearRoute(true);
    g_AutoSendMail.SetActive(0);
    g_AutoSendMail.m_bSecondStage = 0;
    HudTest::TearDown();
  }
  // The server's talk text, as the handler takes it.
  void Talk(const std::string& text, int32_t npc = kNpc) {
    // The talk text carries its own terminating zero byte, counted in the message size.
    const std::string msg = gamescript::Message(643, npc, 0, 1, 0, text + std::string(1, '\0'));
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
    DrawFrame();
  }
  // The cast gives null for a closed window, so the cases use this as the test for whether the
  // dialogue is open.
  CNpcWndQ* Npc() { return dynamic_cast<CNpcWndQ*>(m_pRoot->m_pNpcWnd); }
  CNpcWndQ2* Options() { return dynamic_cast<CNpcWndQ2*>(m_pRoot->m_pNpcWnd2); }
  // A press at a window point, a frame, and the release at another.
  void PressRelease(CCtrlWindowS* wnd, int x, int y, int upX, int upY) {
    // Points are relative to the window's corner. The window is used again after the frame in
    // between, so that frame must not close it.
    Feed(262, wnd->m_nScreenX + x, wnd->m_nScreenY + y);
    DrawFrame();
    Feed(263, wnd->m_nScreenX + upX, wnd->m_nScreenY + upY);
  }
  void ClickCentre(const CControl* c) { Click(c->m_nScreenX + c->m_nWidth / 2, c->m_nScreenY + c->m_nHeight / 2); }
  std::vector<std::string> Commands() {
    std::vector<std::string> out;
    // Only bodies of type 1011 are returned, but the whole list is forgotten, other request types
    // included.
    for (const SRequest& r : Sent()) {
      if (r.type == 1011) out.push_back(r.body);
    }
    ForgetSent();
    return out;
  }
  // n plain lines, the last holding two links; options after "$$".
  static std::string Lines(int n, const std::string& options = "") {
    // The part before the slash is the speaker and a backslash ends a line. Lines(1) skips the
    // loop and gives just the line with the links, so the links are on the last line for any n.
    std::string text = "Elder/";
    for (int i = 1; i < n; ++i) text += "line " + std::to_string(i) + "\\";
    text += "go <east/@east> or <west/@west>";
    return options.empty() ? text : text + "$$" + options;
  }

  // As a member it outlives TearDown, so closing the windows still runs on manual time.
  platform::ScopedManualClock clock;
};

TEST_F(NpcWndTest, OnlyTheReleaseOnThePressedLinkSendsItsCommand) {
  Talk(Lines(1));
  ASSERT_NE(Npc(), nullptr);
  // "go " is 3 bytes (18 pixels), "east" 24 pixels, " or " 24, "west" 24.
  const int east = CNpcWndQ::kTextX + 18, west = east + 48, y = CNpcWndQ::kTextY;
  const struct {
    const char* name;
    int downX, downY, upX, upY;
    std::vector<std::string> sent;
  } cases[] = {
      {"same link", east + 5, y + 8, east + 10, y + 9, {"@east"}},
      {"pressed east, released on west", east + 5, y + 8, west + 5, y + 8, {}},
      {"release on the left edge", east + 5, y + 8, east, y + 8, {}},
      {"release on the top edge", east + 5, y + 8, east + 5, y, {}},
      {"press on the left edge", east, y + 8, east + 5, y + 8, {}},
      {"press on plain text", CNpcWndQ::kTextX + 3, y + 8, CNpcWndQ::kTextX + 3, y + 8, {}},
      {"the second link", west + 1, y + 15, west + 23, y + 1, {"@west"}},
  };
  // All cases share one open dialogue, so a refused click must leave nothing behind that changes
  // the next one. The edge cases show that a link's own left and top pixel do not count, while
  // west + 1 and west + 23 of its 24 pixels do.
  for (const auto& c : cases) {
    PressRelease(Npc(), c.downX, c.downY, c.upX, c.upY);
    EXPECT_EQ(Commands(), c.sent) << c.name;
    EXPECT_NE(Npc(), nullptr) << c.name << ": the dialogue stays open";
  }
}

TEST_F(NpcWndTest, ACommandOf1024BytesIsNotSent) {
  for (size_t length : {1023u, 1024u}) {
    // The @ counts towards the length: length - 1 letters follow it, so the commands are exactly
    // 1023 and 1024 bytes and only the shorter is sent.
    Talk("Elder/<far/@" + std::string(length - 1, 'x') + ">");
    PressRelease(Npc(), CNpcWndQ::kTextX + 5, CNpcWndQ::kTextY + 8, CNpcWndQ::kTextX + 6, CNpcWndQ::kTextY + 8);
    EXPECT_EQ(Commands().size(), length < 1024 ? 1u : 0u) << length;
  }
}

TEST_F(NpcWndTest, PagesAndTheOptionsAtTheLastPage) {
  const struct {
    int lines;
    bool pageDown;
  } cases[] = {{6, false}, {7, true}};
  for (const auto& c : cases) {
    // The six-line case leaves its options open; without closing them the seven-line case would
    // find a window before its last page.
    Send(WND_NPC2, 0, 0);
    Talk(Lines(c.lines, "<yes/@yes> <no/@no>"));
    DrawFrame();
    EXPECT_EQ(Npc()->m_pPageDown->IsShow(), c.pageDown) << c.lines;
    EXPECT_EQ(Options() != nullptr, !c.pageDown) << c.lines << " lines: options at once when all fit";
    EXPECT_FALSE(Npc()->m_pPageUp->IsShow()) << c.lines;
    if (c.pageDown) {
      ClickCentre(Npc()->m_pPageDown);
      DrawFrame();
      EXPECT_EQ(Npc()->m_nFirstLine, 6);
      EXPECT_FALSE(Npc()->m_pPageDown->IsShow());
      EXPECT_TRUE(Npc()->m_pPageUp->IsShow());
      EXPECT_NE(Options(), nullptr) << "the last page opens the options";
    }
  }
  // Page-up from line 3 stops at the first line.
  Npc()->m_nFirstLine = 3;
  DrawFrame();
  ClickCentre(Npc()->m_pPageUp);
  // A page is 6 lines, as the step from 0 to 6 above shows, so going back from 3 would give -3 and
  // is held at 0.
  EXPECT_EQ(Npc()->m_nFirstLine, 0);
}

TEST_F(NpcWndTest, AChosenOptionIsSentOnceAndClosesTheOptions) {
  Talk(Lines(2, "<yes/@yes> <no/@no>"));
  DrawFrame();
  ASSERT_NE(Options(), nullptr);
  // The line's pieces are "", "yes", " " and "no", each followed by a gap of 8.
  const int gap = CNpcWndQ2::kSegmentGap;
  // The empty first piece takes no width, so "yes" starts one gap in. "yes" is 18 pixels and the
  // space 6, which puts "no" at yes + 18 + 8 + 6 + 8 = yes + 40.
  const int yes = CNpcWndQ2::kTextX + gap, no = yes + 18 + gap + 6 + gap;
  PressRelease(Options(), yes + 5, CNpcWndQ2::kTextY + 8, no + 5, CNpcWndQ2::kTextY + 8);
  EXPECT_TRUE(Commands().empty()) << "released on another option";
  PressRelease(Options(), no + 5, CNpcWndQ2::kTextY + 8, no + 6, CNpcWndQ2::kTextY + 9);
  EXPECT_EQ(Commands(), std::vector<std::string>{"@no"});
  EXPECT_TRUE(GetExchangeState()->listC.empty());
  DrawFrame();
  EXPECT_EQ(Options(), nullptr);
  DrawFrame();
  EXPECT_EQ(Options(), nullptr) << "an empty option list opens nothing again";
}

TEST_F(NpcWndTest, PictureClicksWithinTimeAndMargins) {
  Talk("Elder/picture");
  SExchangeState& state = *GetExchangeState();
  // The picture is set straight into the exchange state after the talk has opened the window, so
  // no picture message is needed.
  state.nTalkMode = 1;
  state.dwPictureId = 0x10000007;
  const struct {
    const char* name;
    int x, y;
    DWORD held;
    bool sent;
  } cases[] = {
      {"a quick click", 100, 80, 1499, true}, {"held 1.5 s", 100, 80, 1500, false},
      {"x at 30", 30, 80, 10, false},         {"y at 30", 100, 30, 10, false},
      {"x and y at 31", 31, 31, 10, true},
  };
  for (const auto& c : cases) {
    // PressRelease is not used here because the clock has to move between the press and the
    // release.
    Feed(262, Npc()->m_nScreenX + c.x, Npc()->m_nScreenY + c.y);
    clock.now += c.held;
    Feed(263, Npc()->m_nScreenX + c.x, Npc()->m_nScreenY + c.y);
    std::vector<SRequest> sent = Sent();
    ForgetSent();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.name;
    if (!c.sent) continue;
    EXPECT_EQ(sent[0].type, 1011) << c.name;
    EXPECT_EQ(sent[0].p1, 1) << c.name;
    // The body is the picture id in four bytes, then x and y in two bytes each, counted from the
    // margin of 30: a click at (100, 80) sends 70 and 50, and one at (31, 31) sends 1 and 1.
    const std::string expected = gamescript::Le32(0x10000007) + gamescript::Le16(static_cast<uint16_t>(c.x - 30)) +
                                 gamescript::Le16(static_cast<uint16_t>(c.y - 30));
    EXPECT_EQ(sent[0].body, expected) << c.name;
  }
}

TEST_F(NpcWndTest, TheMailDeliveryJumpsToTheEndAndAnswersASecondLater) {
  m_Player.m_SelfHelper.SetStatusWord(1u << 9);
  g_AutoSendMail.SetActive(1);
  ASSERT_TRUE(g_AutoSendMail.RouteToTarget("常穆", 201, 115, 135, nullptr, 0));
  const struct {
    const char* options;
    std::vector<std::string> sent;
    bool secondStage;
  } cases[] = {
      {"<plain> <yes/@exit2> <no/@no>", {"@exit2"}, true},
      {"nothing to choose", {}, false},
  };
  for (const auto& c : cases) {
    // The flag is cleared for each case, so the second case cannot pass or fail on what the first
    // one set.
    g_AutoSendMail.m_bSecondStage = 0;
    Send(WND_NPC2, 0, 0);
    // substr(6) cuts off "Elder/" so that a speaker whose name begins with the route's target
    // takes its place.
    Talk(std::string("常穆大叔/") + Lines(9).substr(6) + "$$" + c.options);
    EXPECT_EQ(Npc()->m_nFirstLine, 0);
    clock.now += 999;
    DrawFrame();
    EXPECT_EQ(Npc()->m_nFirstLine, 0) << c.options;
    clock.now += 1;
    DrawFrame();
    // Nine lines with six to a page make 3 the first line of the last full page. The jump goes
    // there directly, where a page-down click from 0 would step to 6.
    EXPECT_EQ(Npc()->m_nFirstLine, 3) << c.options << ": the last page";
    DrawFrame();
    if (c.sent.empty()) {
      EXPECT_TRUE(Commands().empty()) << c.options;
      continue;
    }
    ASSERT_NE(Options(), nullptr) << c.options;
    EXPECT_TRUE(Commands().empty()) << c.options << ": not before its own second";
    // The options count their own 1000 ms from when they appear; the second already spent on the
    // dialogue does not shorten it.
    clock.now += 1000;
    DrawFrame();
    EXPECT_EQ(Commands(), c.sent) << c.options;
    EXPECT_EQ(g_AutoSendMail.m_bSecondStage != 0, c.secondStage) << c.options;
    DrawFrame();
    EXPECT_EQ(Options(), nullptr) << c.options;
  }
}

TEST_F(NpcWndTest, TheCloseButtonSaysFarewellOnce) {
  Talk(Lines(2));
  ClickCentre(Npc()->m_pCloseButton);
  DrawFrame();
  EXPECT_EQ(Npc(), nullptr);
  // Comparing the whole list also proves that the frame drawn after the click sends no second
  // farewell.
  EXPECT_EQ(Commands(), std::vector<std::string>{"@exit"});
}

}  // namespace
}  // namespace hud_test
