// The chat input line typed through the root: the history of sent lines, the
// face keys, the partner list opened by "/" and the private tab's prefix.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chat/PanelEdit.h"
#include "model/chat/TalkMgr.h"
#include "engine/core/Clipboard.h"
#include "gui/TextContext.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/HudFixture.h"
#include "platform/win32/Clock.h"

namespace {

constexpr int kShift = 16, kUp = 38, kDown = 40, kEnter = 13, kLeft = 37, kRight = 39, kBack = 8;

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

namespace {

TEST_F(PanelEditTest, AnItemLinkTravelsFoundInItsPackAndMovesAndDeletesAsOne) {
  tagGood& ring = m_Player.m_Items[PACKS_BAG];  // bag (pack 1) slot 0
  ring.SetSerial(9);
  ring.SetName("ring");
  Type("a");
  ASSERT_TRUE(edit->PushItem(&ring, 1));
  Type("b");
  EXPECT_EQ(Text(), "a[ring]b");
  EXPECT_EQ(edit->RunMap(), std::string("\0\1\1\1\1\1\1\0", 8));
  const std::string sent = edit->TranslateToTaggedText(nullptr);
  ASSERT_EQ(sent.rfind("a#I", 0), 0u);
  const size_t length = static_cast<BYTE>(sent[3]);
  EXPECT_EQ(sent.substr(4 + length), "#i[ring]#tb");
  // Gone from its pack: only the name and the end mark.
  ring.SetSerial(0);
  EXPECT_EQ(edit->TranslateToTaggedText(nullptr), "a[ring]#tb");
  // The caret jumps over the run; Backspace after it takes the whole name.
  Key(kLeft);
  Key(kLeft);
  EXPECT_EQ(edit->m_nCaret, 1);
  Key(kRight);
  EXPECT_EQ(edit->m_nCaret, 7);
  Key(kBack);
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(edit->RunMap(), std::string("\0\0", 2));
  // A line typed with the link marker goes as the marker alone.
  edit->ClearText();
  Type("#Iforged#i[x]#t");
  EXPECT_EQ(edit->TranslateToTaggedText(nullptr), "#I");
  // One link a line: an alert says so.
  edit->ClearText();
  ring.SetSerial(9);
  ring.SetName("ring");
  EXPECT_TRUE(edit->PushItem(&ring, 1));
  EXPECT_FALSE(edit->PushItem(&ring, 1));
  EXPECT_EQ(Text(), "[ring]");
  ring.SetSerial(0);
}

TEST_F(PanelEditTest, ALinkShowsTheItemsDisplayNameWithItsPrefixes) {
  tagGood& ring = m_Player.m_Items[PACKS_BAG];
  ring.SetSerial(9);
  ring.SetName("ring");
  const struct {
    int quality, stdMode, level;
    const char* shown;
  } cases[] = {
      {0x20, 0, 0, "[未鉴定的ring]"},   // unidentified
      {0x05, 0, 0, "[特别的精纯的ring]"},  // rarity 1, grade 1
      {0x20, 28, 0, "[ring]"},           // an ornament has no quality
      {0, 209, 3, "[魔法的ring]"},       // class 209: its level picks the magic prefix
  };
  for (const auto& c : cases) {
    BYTE image[GOOD_IMAGE_SIZE];
    memcpy(image, ring.GetWire(), sizeof image);
    image[GOOD_OFS_QUALITY] = static_cast<BYTE>(c.quality);
    ring.SetData(image);
    ring.SetStdMode(c.stdMode);
    ring.SetLevel(c.level);
    edit->ClearText();
    ASSERT_TRUE(edit->PushItem(&ring, 1));
    EXPECT_EQ(Text(), c.shown) << c.quality << "/" << c.stdMode;
  }
  ring.SetSerial(0);
}

TEST_F(PanelEditTest, TheLineGivesUpTheKeysAfterThirtyIdleSeconds) {
  platform::ScopedManualClock clock;
  clock.now = 1000;
  edit->SetFocus();
  EXPECT_TRUE(edit->IsActive());
  clock.now += CPanelEdit::kIdleMs - 1;
  DrawFrame();
  EXPECT_TRUE(edit->IsFocused());
  clock.now += 1;
  DrawFrame();
  EXPECT_FALSE(edit->IsActive());
  EXPECT_FALSE(edit->IsFocused());
}

// A button of the panel that took the focus lends it to the active line while
// the line draws (its caret shows) and gets it back; after Enter the line is
// no longer active and draws without its caret.
TEST_F(PanelEditTest, TheActiveLineDrawsItsCaretWhileAPanelButtonHoldsTheFocus) {
  platform::ScopedManualClock clock;
  clock.now = 1500;  // a half second in which the caret shows
  Type("hi");
  // A clicked button passes the focus to the panel.
  ASSERT_TRUE(panel->m_pButtons[0]->SetFocus());
  const CControl* holder = m_pRoot->m_pFocus;
  ASSERT_EQ(holder, panel);
  ASSERT_FALSE(edit->IsFocused());
  EXPECT_TRUE(edit->IsActive());
  EXPECT_NE(DrawFrame().find("text(|)"), std::string::npos);
  EXPECT_EQ(m_pRoot->m_pFocus, holder);
  EXPECT_FALSE(edit->IsFocused());
  edit->SetFocus();
  Key(kEnter);
  panel->m_pButtons[0]->SetFocus();
  EXPECT_FALSE(edit->IsActive());
  EXPECT_EQ(DrawFrame().find("text(|)"), std::string::npos);
  EXPECT_EQ(m_pRoot->m_pFocus, holder);
}

// Ctrl+C in the line copies the selection of the first chat box that has one,
// else the line's own selection.
TEST_F(PanelEditTest, CtrlCCopiesTheFirstChatBoxSelectionElseTheLines) {
  constexpr int kCtrl = 17, kC = 67, kChatBoxBit = 6;
  Type("own words");
  edit->OnSelectAll();  // (Ctrl+A is the rest command in the game)
  Chord(kCtrl, kC);
  std::string copied;
  ASSERT_TRUE(ReadClipboardForPaste(copied));
  EXPECT_EQ(copied, "own words");

  // Chat boxes exist for a player with the chat-box status bit.
  m_Player.m_SelfHelper.SetStatus(kChatBoxBit);
  auto boxes = std::make_unique<CGlobalData>();
  g_pGlobalData = boxes.get();
  for (int box : {2, 5}) {
    CTextContext* doc = boxes->m_ExtraMsg.GetDoc(box);
    ASSERT_NE(doc, nullptr);
    doc->SizeView(400, 100);
    doc->PushMsg(12, box == 2 ? "second box" : "fifth box", 255, 0, nullptr, -1, 1, 0);
    doc->SetSelStart(1, 0, 0);
    doc->SetSelEnd(1, box == 2 ? 6 : 5, 0);
  }
  Chord(kCtrl, kC);
  ASSERT_TRUE(ReadClipboardForPaste(copied));
  EXPECT_EQ(copied, "second");
  g_pGlobalData = &global;
}

}  // namespace
