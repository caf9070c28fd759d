// The guild dialogue window of code 789: each mode's frame, controls and
// texts, what OK and detect send in each mode, the function switch following
// the game data's flag, and the code opening and closing it.
#include <gtest/gtest.h>

#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "guild/GuildCreateWnd.h"
#include "GuildWndFixture.h"
#include "tools/server/GameScript.h"
#include "world/SelfHelper.h"

namespace guild_test {
namespace {

using gamescript::Message;
using W = CGuildCreateWndQ;

constexpr int kNpc = 901;
// The frame pictures of frames 57, 45 and 44 (normal state), by size.
constexpr int kNameW = 330, kNameH = 160, kAskW = 290, kAskH = 140, kQuestionW = 360, kQuestionH = 170;

// Drives the dialogue through the root window's 789 message and reads the result from the window's
// public members. Window class values and the centring flag are static, so they outlive a window
// and must be reset around each test.
class GuildCreateWndTest : public GuildWndTest {
 protected:
  // Centring is switched off here so that window positions do not depend on the screen; the one
  // test about centring turns it on again. The pictures must be registered before a window opens,
  // because the expected sizes and button places come from them.
  void SetUp() override {
    GuildWndTest::SetUp();
    W::ClassValues() = SWindowClassValues();
    W::s_bCentreOnOpen = false;
    const struct {
      int picture, width, height;
    } pictures[] = {{GetWindowFrameTexId(57, 0), kNameW, kNameH},
                    {GetWindowFrameTexId(45, 0), kAskW, kAskH},
                    {GetWindowFrameTexId(44, 0), kQuestionW, kQuestionH}};
    for (const auto& p : pictures) test::FakeImages()[test::ImageKey(kInterfacePack, p.picture)] = {p.width, p.height};
    const struct {
      int skin, width, height;
    } skins[] = {{4, 60, 22}, {5, 50, 22}, {277, 40, 14}, {144, 16, 16}};
    // All three pieces of a skin get the same size. The widths 60 (skin 4) and 50 (skin 5)
    // reappear in the placement formulas of ControlsArePlacedByTheWindowAndButtonSizes, so
    // changing them here moves the expected positions there.
    for (const auto& s : skins) {
      for (int piece = 0; piece < 3; piece++) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(s.skin, piece))] = {s.width, s.height};
      }
    }
    // The talk target's id is carried by the naming messages (26769), which is why the expected
    // values in the OK test contain kNpc.
    SetTalkTargetId(kNpc);
  }
  // Puts back the state that is shared beyond one test: the class values, the centring flag, the
  // function flag of the game data and the talk target. The base teardown runs last, after the
  // globals have been reset.
  void TearDown() override {
    W::ClassValues() = SWindowClassValues();
    W::s_bCentreOnOpen = true;
    g_pGameData->m_bGuildFunctionOpen = 0;
    SetTalkTargetId(0);
    GuildWndTest::TearDown();
  }
  // Opens a window only if none is open: the same message closes an existing one whatever mode it
  // carries, and the result is then null. Tests therefore send mode 0 between two openings.
  W* Open(int mode) {
    m_pRoot->Msg(WND_GUILD_CREATE, mode, 0);
    return Window();
  }
  W* Window() { return dynamic_cast<W*>(m_pRoot->m_pGuildCreate); }
  // Sends the notification straight to the window with the control's address as data, so no mouse
  // position or hit test is involved.
  static void Click(W* wnd, CControl* ctrl) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(ctrl)); }
  // The assertion leaves this helper only, not the calling test, which carries on after a recorded
  // failure.
  static void Name(W* wnd, const std::string& text) {
    ASSERT_NE(wnd->m_pName, nullptr);
    wnd->m_pName->SetText(text.c_str());
  }
};

// The guild name is set before the first opening because the text of mode 7 begins with it. The
// row for mode 12 shows the fallback: an unknown mode still gets frame 44 and a close button, but
// none of the other controls.
TEST_F(GuildCreateWndTest, EachModeHasItsFrameControlsAndTexts) {
  g_pGameData->m_GuildData.guildName = "Wolves";
  const struct {
    int mode;
    int width, height, frame;
    bool name, detect, ok, cancel, choice, join;
    const char* text;  // one of the mode's texts
  } cases[] = {
      {1, kNameW, kNameH, 57, true, true, true, false, true, false, nullptr},
      {2, kQuestionW, kQuestionH, 44, false, false, true, true, false, false, "你确定要解散旅团吗？"},
      {3, kAskW, kAskH, 45, true, true, true, false, false, false, "旅团列为敌对关系。"},
      {4, kAskW, kAskH, 45, true, true, true, false, false, false, "对方团长必须在线，并选择同意建立关系才可以。"},
      {5, kAskW, kAskH, 45, true, true, true, false, false, false, "    请输入新团长的名字，新的团长首先必须是"},
      {6, kQuestionW, kQuestionH, 44, false, false, true, true, false, false, "你确定要把团长之位让出吗？"},
      {7, kQuestionW, kQuestionH, 44, false, false, true, true, false, false, "Wolves旅团希望你接任新一代的团长"},
      {8, kQuestionW, kQuestionH, 44, false, false, false, false, false, true, "参加旅团功能"},
      {9, kQuestionW, kQuestionH, 44, false, false, true, true, false, false, "你确定要退出旅团吗？"},
      {12, kQuestionW, kQuestionH, 44, false, false, false, false, false, false, nullptr},  // no such mode
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    W* wnd = Open(c.mode);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_nMode, c.mode);
    EXPECT_EQ(W::ClassValues().nFrame, c.frame);
    EXPECT_EQ(wnd->m_nWidth, c.width);
    EXPECT_EQ(wnd->m_nHeight, c.height);
    EXPECT_EQ(wnd->m_pName != nullptr, c.name);
    EXPECT_EQ(wnd->m_pDetect != nullptr, c.detect);
    EXPECT_EQ(wnd->m_pOk != nullptr, c.ok);
    EXPECT_EQ(wnd->m_pCancel != nullptr, c.cancel);
    EXPECT_EQ(wnd->m_pChoice != nullptr, c.choice);
    EXPECT_EQ(wnd->m_pJoin != nullptr, c.join);
    ASSERT_NE(wnd->m_pCloseButton, nullptr);
    // A null text skips the drawing check; the frame and controls of that mode are still compared.
    if (c.text) {
      const std::string log = Drawn(*wnd);
      EXPECT_TRUE(Has(log, std::string("text(") + c.text + ")")) << log;
    }
    // Without this the next row's Open would close the old window and return null.
    m_pRoot->Msg(WND_GUILD_CREATE, 0, 0);
    ASSERT_EQ(Window(), nullptr);
  }
}

TEST_F(GuildCreateWndTest, ControlsArePlacedByTheWindowAndButtonSizes) {
  const auto at = [](const CControl* c) { return std::make_pair(c->m_nX, c->m_nY); };
  using P = std::pair<int, int>;
  W* wnd = Open(W::MODE_NEW_GUILD);
  ASSERT_NE(wnd, nullptr);
  // The offsets count from the right and bottom edges: 330 - 90 = 240 and 160 - 55 = 105. OK has
  // the same x and sits 28 pixels higher, at 77.
  EXPECT_EQ(at(wnd->m_pCloseButton), P(kNameW - 90, kNameH - 55));
  EXPECT_EQ(at(wnd->m_pOk), P(kNameW - 90, kNameH - 83));
  EXPECT_EQ(at(wnd->m_pDetect), P(240, 48));
  EXPECT_EQ(at(wnd->m_pName), P(127, 30));
  EXPECT_EQ(wnd->m_pName->m_nMaxLength, 15);
  EXPECT_EQ(at(wnd->m_pChoice), P(205, 48));
  EXPECT_EQ(wnd->m_pChoice->GetRadioCount(), 3);
  EXPECT_EQ(wnd->m_pChoice->m_nSelected, 0);
  m_pRoot->Msg(WND_GUILD_CREATE, 0, 0);

  wnd = Open(W::MODE_FRIENDLY);
  ASSERT_NE(wnd, nullptr);
  // Close and OK are centred and then moved 50 pixels apart from the middle, each by its own
  // width: (290 - 50 + 100) / 2 = 170 for close and (290 - 60 - 100) / 2 = 65 for OK.
  EXPECT_EQ(at(wnd->m_pCloseButton), P((kAskW - 50 + 100) / 2, 67));
  EXPECT_EQ(at(wnd->m_pOk), P((kAskW - 60 - 100) / 2, 67));
  // The 14 pixel high button is centred in a line of 18, two pixels below the name edit's top: 105
  // + 2 = 107.
  EXPECT_EQ(at(wnd->m_pDetect), P(238, 105 + (18 - 14) / 2));
  EXPECT_EQ(at(wnd->m_pName), P(28, 105));
  m_pRoot->Msg(WND_GUILD_CREATE, 0, 0);

  wnd = Open(W::MODE_LEAVE);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(at(wnd->m_pCloseButton), P(kQuestionW - 90, kQuestionH - 55));
  // The same pairing on the wider frame: OK at (360 - 60 - 100) / 2 = 100 and cancel at (360 - 50
  // + 100) / 2 = 205. Here the close button keeps to the corner instead of taking part in the
  // pair.
  EXPECT_EQ(at(wnd->m_pOk), P((kQuestionW - 60 - 100) / 2, 108));
  EXPECT_EQ(at(wnd->m_pCancel), P((kQuestionW - 50 + 100) / 2, 108));
  m_pRoot->Msg(WND_GUILD_CREATE, 0, 0);

  wnd = Open(W::MODE_FUNCTION);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(at(wnd->m_pJoin), P(255, 87));
}

TEST_F(GuildCreateWndTest, OkSendsTheNameOfItsModeAndAlwaysCloses) {
  // Modes 1 and 5 share message 26769, which carries the talk target. Modes 3 and 4 share 2064 and
  // differ in its third number: mode 3 sends 5, while mode 4 sends 4. An empty name sends nothing,
  // yet the window still closes.
  const struct {
    int mode;
    const char* name;  // null: the mode has no name edit
    std::vector<std::string> sent;
  } cases[] = {
      {1, "", {}},
      {1, "Wolves", {Message(26769, kNpc, 0, 0, 0, "Wolves")}},
      {1, "   ", {Message(26769, kNpc, 0, 0, 0, "   ")}},  // only detect refuses blanks
      {5, "ann", {Message(26769, kNpc, 0, 0, 0, "ann")}},
      {3, "Owls", {Message(2064, 0, 5, 0, 0, "Owls")}},
      {4, "Owls", {Message(2064, 0, 4, 0, 0, "Owls")}},
      {4, "", {}},
      {2, nullptr, {}},
      {6, nullptr, {}},
      {7, nullptr, {}},
      {9, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " '" << (c.name ? c.name : "-") << "'");
    W* wnd = Open(c.mode);
    ASSERT_NE(wnd, nullptr);
    if (c.name) Name(wnd, c.name);
    // The window goes away during this click, so the checks below ask the root window and leave
    // wnd alone.
    Click(wnd, wnd->m_pOk);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(TakeSent(), c.sent);
  }
  // Cancel and the close button close without a word.
  for (int mode : {2, 6, 7, 9}) {
    W* wnd = Open(mode);
    ASSERT_NE(wnd, nullptr);
    Click(wnd, wnd->m_pCancel);
    EXPECT_EQ(Window(), nullptr) << mode;
  }
  // A name is typed first, so an empty list of messages proves that closing discards it rather
  // than there being nothing to send.
  W* wnd = Open(W::MODE_NEW_GUILD);
  Name(wnd, "Wolves");
  Click(wnd, wnd->m_pCloseButton);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GuildCreateWndTest, DetectAsksByTheKindOfNameAndRefusesBlanks) {
  // The last number of message 2320 tells which kind of name is asked about. Modes 3 and 4 share
  // one kind, since both name another guild. A blank or empty name sends nothing at all.
  const struct {
    int mode;
    const char* name;
    std::vector<std::string> sent;
  } cases[] = {
      {1, "Wolves", {Message(2320, 0, 0, 0, W::DETECT_GUILD_NAME, "Wolves")}},
      {3, "Owls", {Message(2320, 0, 0, 0, W::DETECT_OTHER_GUILD, "Owls")}},
      {4, "Owls", {Message(2320, 0, 0, 0, W::DETECT_OTHER_GUILD, "Owls")}},
      {5, "ann", {Message(2320, 0, 0, 0, W::DETECT_MEMBER_NAME, "ann")}},
      {1, "   ", {}},
      {5, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " '" << c.name << "'");
    W* wnd = Open(c.mode);
    ASSERT_NE(wnd, nullptr);
    Name(wnd, c.name);
    Click(wnd, wnd->m_pDetect);
    EXPECT_EQ(Window(), wnd);  // stays open
    EXPECT_EQ(TakeSent(), c.sent);
    // Detect leaves the window open, so unlike the OK test this one must close it before the next
    // row.
    m_pRoot->Msg(WND_GUILD_CREATE, 0, 0);
  }
}

TEST_F(GuildCreateWndTest, TheFunctionSwitchFollowsTheFlagAndAsksForTheOtherState) {
  W* wnd = Open(W::MODE_FUNCTION);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_pJoin->GetState(), 0);
  // OnClick is called on the toggle itself, not through Click, because the toggle has to change
  // its own state before it notifies the window.
  wnd->m_pJoin->OnClick(0);  // the toggle shows on, then tells the window
  // The third number is the state asked for, the opposite of the flag: 1 while the flag is 0, and
  // 0 further down once the flag is 1.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1019, 0, 1, 0, 2 << 8)});
  wnd->Draw();  // the server has not answered: back to the flag
  EXPECT_EQ(wnd->m_pJoin->GetState(), 0);

  g_pGameData->m_bGuildFunctionOpen = 1;  // the answer
  // Drawing copies the flag into the toggle, so a changed flag shows without any message to the
  // window.
  wnd->Draw();
  EXPECT_EQ(wnd->m_pJoin->GetState(), 1);
  wnd->m_pJoin->OnClick(0);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1019, 0, 0, 0, 2 << 8)});
  EXPECT_EQ(Window(), wnd);
}

TEST_F(GuildCreateWndTest, AnyCodeWhileOpenClosesAndTheFirstOpeningIsCentred) {
  // Undoes the fixture's setting for this test.
  W::s_bCentreOnOpen = true;
  W* wnd = Open(W::MODE_NEW_GUILD);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nScreenX, (g_pGraphic->GetWidth() - kNameW) / 2);
  EXPECT_EQ(wnd->m_nScreenY, (g_pGraphic->GetHeight() - kNameH) / 2);
  // The flag clears itself on the first opening; later windows use the remembered position
  // instead.
  EXPECT_FALSE(W::s_bCentreOnOpen);
  wnd->Move(10, 20);

  // 789 type 5 while the creation is open closes it rather than switching.
  m_pRoot->Msg(WND_GUILD_CREATE, W::MODE_NEW_HEAD, 0);
  EXPECT_EQ(Window(), nullptr);
  m_pRoot->Msg(WND_GUILD_CREATE, 0, 0);  // closed already: stays closed
  EXPECT_EQ(Window(), nullptr);

  // The next window starts where the last one was left.
  wnd = Open(W::MODE_NEW_HEAD);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nMode, W::MODE_NEW_HEAD);
  EXPECT_EQ(wnd->m_nScreenX, 10);
  EXPECT_EQ(wnd->m_nScreenY, 20);
}

}  // namespace
}  // namespace guild_test
