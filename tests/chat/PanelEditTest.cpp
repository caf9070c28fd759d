// The chat input line typed through the root: the history of sent lines, the
// face keys, the partner list opened by "/" and the private tab's prefix.
#include <gtest/gtest.h>

#include <string>

#include "chat/PanelEdit.h"
#include "chat/TalkMgr.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/HudFixture.h"

namespace {

constexpr int kShift = 16, kUp = 38, kDown = 40, kEnter = 13;

class PanelEditTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    panel = OpenPanel();
    edit = panel->GetEdit();
    edit->SetFocus();
  }
  std::string Text() { return edit->GetText(); }
  void Send(const std::string& line) {
    Type(line);
    Key(kEnter);
  }
  CGamePanelWndQ* panel = nullptr;
  CPanelEdit* edit = nullptr;
};

TEST_F(PanelEditTest, SentLinesComeBackWithShiftUpAndARepeatIsKeptOnce) {
  Send("one");
  Send("two");
  Send("two");
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(edit->HistoryCount(), 3);  // counted, though stored once
  Chord(kShift, kUp);
  EXPECT_EQ(Text(), "two");
  Chord(kShift, kUp);
  EXPECT_EQ(Text(), "one");
  // Down first shows the slot the browse stopped at, then the newer one.
  Chord(kShift, kDown);
  EXPECT_EQ(Text(), "one");
  Chord(kShift, kDown);
  EXPECT_EQ(Text(), "two");
  edit->ClearText();
  Key(kUp);  // without Shift the line stays
  EXPECT_EQ(Text(), "");
}

TEST_F(PanelEditTest, FiftyOneLinesKeepTheNewestFifty) {
  for (int i = 0; i < 51; i++) Send("l" + std::to_string(i));
  EXPECT_EQ(edit->HistoryCount(), CPanelEdit::kHistorySlots);
  for (int i = 0; i < 60; i++) Chord(kShift, kUp);
  EXPECT_EQ(Text(), "l1");
}

TEST_F(PanelEditTest, FaceKeysTypeFacesWhileThePickerIsOpen) {
  const struct {
    BYTE key;
    int face;
  } cases[] = {{'0', 1}, {'1', 2}, {'9', 10}, {'a', 11}, {'z', 36}, {'A', 11}, {'Z', 36}, {'!', 0}, {0xB0, 0}};
  for (const auto& c : cases) EXPECT_EQ(CPanelEdit::FaceCodeOfKey(c.key), c.face) << c.key;
  panel->Msg(GP_STORE_VALUE, 1, 0);
  Type("1");
  EXPECT_EQ(Text(), "\xFF\x02");
  // The second byte of a Chinese character is never a face.
  edit->ClearText();
  Type("\xC4" "a");
  EXPECT_EQ(Text(), "\xC4" "a");
  panel->Msg(GP_STORE_VALUE, 0, 0);
  edit->ClearText();
  Type("1");
  EXPECT_EQ(Text(), "1");
}

TEST_F(PanelEditTest, SlashOnAnEmptyLineOpensThePartnerListAndTheNextCharacterClosesIt) {
  Type("/");
  EXPECT_NE(m_pRoot->m_pTalkName, nullptr);
  Type("A");
  EXPECT_EQ(m_pRoot->m_pTalkName, nullptr);
  EXPECT_EQ(Text(), "/A");
}

TEST_F(PanelEditTest, OnThePrivateTabALineStartsToTheLastPartner) {
  global.m_TalkMgr.SetCurTab(3);
  m_Player.m_NameHistory.SetLastTarget("Ann", 0, 0);
  Type("h");
  EXPECT_EQ(Text(), "/Ann h");
}

}  // namespace
