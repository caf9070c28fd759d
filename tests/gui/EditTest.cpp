#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/CtrlEdit.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/Clock.h"
#include "platform/win32/KeyboardLayout.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/GuiHarness.h"
#include "world/SelfHelper.h"

namespace {

using test::EventLog;
using test::GuiTest;
using test::JoinEvents;
using test::Probe;

// A parent whose handling of a text change fails.
class FailingParent : public Probe {
 public:
  FailingParent() : Probe("bad") {}
  bool Msg(UINT code, intptr_t param, intptr_t data) override {
    if (code == CN_EDIT_CHANGE) throw std::runtime_error("parent failed");
    return Probe::Msg(code, param, data);
  }
};

class EditTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    platform::ResetKeyboard();
    platform::SetClipboardText("");
    CSelfHelper::FrameMsgs().clear();
    window = AddProbe(m_pRoot, "w", 100, 100, 400, 300);
  }
  void TearDown() override {
    platform::ResetKeyboard();
    CSelfHelper::FrameMsgs().clear();
    GuiTest::TearDown();
  }
  // An edit at screen (110, 110), 14 high, holding the focus.
  CCtrlEdit* AddEdit(int width = 120, int maxLength = 512, CControlContainer* parent = nullptr) {
    if (!parent) parent = window;
    auto* edit = new CCtrlEdit;
    parent->AddControl(edit, -1);
    edit->SetMaxLength(maxLength);
    EXPECT_TRUE(edit->Create(parent, 1, -1, 0xFFFFFFFF, CS_NOBACK, 10, 10, width, 14));
    EventLog().clear();
    return edit;
  }
  std::string ExceptionLog() const {
    std::ifstream in(m_dir.File("exception.log"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  Probe* window = nullptr;
};

TEST_F(EditTest, BytesTypedOneByOneJoinIntoCharactersAndEachChangeIsReported) {
  CCtrlEdit* edit = AddEdit();
  Type("a\xD6");
  Type("\xD0");  // the second half of the character, as its own code
  Type("b\x08\x7F\x1B");  // control bytes are refused
  EXPECT_STREQ(edit->GetText(), "a\xD6\xD0" "b");
  EXPECT_EQ(edit->m_Classes, (std::vector<BYTE>{0, 16, 17, 0}));
  EXPECT_EQ(edit->m_nCaret, 4);
  EXPECT_EQ(JoinEvents(),  // the refused bytes go on to the parent
            "w:520(0,a) w:520(0,a\xD6) w:520(0,a\xD6\xD0) w:520(0,a\xD6\xD0" "b) w:char8 w:char127 w:char27");

  edit->SetText("\xFF\x01z");  // an icon code and a letter
  EXPECT_EQ(edit->m_Classes, (std::vector<BYTE>{32, 33, 0}));
}

TEST_F(EditTest, FirstByteOfCharacterIsTakenOnlyWhenBothBytesFit) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"ab", "ab\xD6\xD0"}, {"abc", "abc"}};
  for (const auto& c : cases) {
    CCtrlEdit* edit = AddEdit(120, 4);
    edit->SetText(c.before);
    Type("\xD6\xD0");
    EXPECT_STREQ(edit->GetText(), c.after) << c.before;
    window->RemoveControl(&edit);
  }
}

TEST_F(EditTest, CaretKeysStepOverWholeCharactersAndIcons) {
  CCtrlEdit* edit = AddEdit();
  edit->SetText("a\xD6\xD0\xFF\x01" "b");
  const struct {
    int key;
    int caret;
  } steps[] = {{37, 5}, {37, 3}, {37, 1}, {37, 0}, {37, 0}, {39, 1}, {39, 3},
               {39, 5}, {39, 6}, {39, 6}, {36, 0}, {35, 6}};
  for (const auto& s : steps) {
    Key(s.key);
    EXPECT_EQ(edit->m_nCaret, s.caret) << "key " << s.key;
  }
  EXPECT_FALSE(edit->OnKeyDown(0, 38));  // Up and Down are left to derived edits
  EXPECT_FALSE(edit->OnKeyDown(0, 40));
}

TEST_F(EditTest, BackspaceAndDeleteRemoveWholeCharacters) {
  CCtrlEdit* edit = AddEdit();
  edit->SetText("a\xD6\xD0" "b");
  Key(37);  // caret after the character
  Key(8);
  EXPECT_STREQ(edit->GetText(), "ab");
  edit->SetText("a\xD6\xD0" "b");
  Key(36);
  Key(39);  // caret before the character
  Key(46);
  EXPECT_STREQ(edit->GetText(), "ab");
  EXPECT_EQ(edit->m_nCaret, 1);
  Key(35);
  Key(46);  // nothing after the caret
  Key(36);
  Key(8);   // nothing before it
  EXPECT_STREQ(edit->GetText(), "ab");
  EXPECT_EQ(JoinEvents(), "w:520(0,ab) w:520(0,ab) w:520(0,ab) w:520(0,ab)");
}

TEST_F(EditTest, EnterKeepsTextAndEscapeClearsIt) {
  CCtrlEdit* edit = AddEdit();
  Type("ab");
  EventLog().clear();
  Key(13);
  EXPECT_STREQ(edit->GetText(), "ab");
  Key(27);
  EXPECT_STREQ(edit->GetText(), "");
  EXPECT_EQ(edit->m_nCaret, 0);
  EXPECT_EQ(JoinEvents(), "w:514(0,ab) w:515(0)");
}

// Every path that changes the text, the caret or the selection leaves them
// consistent: no second byte without its first, and typing never removes what
// was typed before.
TEST_F(EditTest, TextCaretAndSelectionChangesNeverOrphanASecondByte) {
  auto whole = [](CCtrlEdit* edit) {
    for (size_t i = 0; i < edit->m_Classes.size(); ++i) {
      const BYTE cls = edit->m_Classes[i];
      if (cls & 1) {
        EXPECT_TRUE(i > 0 && edit->m_Classes[i - 1] == cls - 1) << "orphan second byte at " << i;
      }
    }
  };
  // Esc clears the selection with the text.
  CCtrlEdit* edit = AddEdit();
  edit->SetText("abc");
  Chord(VK_CONTROL, 'A');
  Key(27);
  EXPECT_EQ(edit->m_nSelStart, edit->m_nSelEnd);
  Type("\xD6\xD0xyz");
  EXPECT_STREQ(edit->GetText(), "\xD6\xD0xyz");
  whole(edit);
  window->RemoveControl(&edit);

  // A drag moves the caret: a first byte typed before it does not pair with
  // the byte typed after it.
  edit = AddEdit();
  edit->SetText("ab");
  Feed(262, 110 + 1, 115);  // press at the start, hold
  Type("\xD6");
  Feed(260, 110 + 1, 115);  // drag back to the start
  Feed(263, 110 + 1, 115);
  Type("x");
  EXPECT_STREQ(edit->GetText(), "x\xD6" "ab");
  EXPECT_EQ(edit->m_Classes, (std::vector<BYTE>{EDIT_SINGLE, EDIT_GBK_FIRST, EDIT_SINGLE, EDIT_SINGLE}));
  window->RemoveControl(&edit);

  // Ctrl+A moves the caret: an icon's first byte typed before it does not
  // pair with the bytes typed after it.
  edit = AddEdit();
  Type("\xFF");
  Chord(VK_CONTROL, 'A');
  Chord(VK_CONTROL, 13);
  Type("\xD0\x9C");
  EXPECT_EQ(edit->m_Classes.back(), EDIT_GBK_SECOND);
  EXPECT_EQ(edit->m_Classes[edit->m_Classes.size() - 2], EDIT_GBK_FIRST);
  whole(edit);
  window->RemoveControl(&edit);

  // A selection whose ends lie inside characters takes them whole.
  edit = AddEdit();
  edit->SetText("a\xD6\xD0" "b\xD6\xD0");
  edit->m_nSelStart = 2;
  edit->m_nSelEnd = 5;
  Key(46);
  EXPECT_STREQ(edit->GetText(), "a");
  whole(edit);
  edit->SetText("\xD6\xD0" "b");
  edit->m_nSelStart = 0;
  edit->m_nSelEnd = 1;
  Chord(VK_CONTROL, 'X');
  EXPECT_EQ(platform::GetClipboardText(), "\xD6\xD0");
  EXPECT_STREQ(edit->GetText(), "b");
  whole(edit);
}

TEST_F(EditTest, ShiftSelectsAndCtrlKeysCopyCutAndPaste) {
  // The layout of an edit in the world, which can type Chinese.
  LoadKeyboardLayoutA(kInputMethodLayout, KLF_ACTIVATE);
  CCtrlEdit* edit = AddEdit();
  edit->SetText("ab\xD6\xD0" "cd");
  Hold(VK_SHIFT, true);
  Key(37);
  Key(37);
  Hold(VK_SHIFT, false);
  EXPECT_EQ(edit->m_nSelStart, 6);
  EXPECT_EQ(edit->m_nSelEnd, 4);
  Chord(VK_CONTROL, 'C');
  EXPECT_EQ(platform::GetClipboardText(), "cd");

  Hold(VK_SHIFT, true);
  Key(37);  // over the character
  Hold(VK_SHIFT, false);
  Chord(VK_CONTROL, 'X');
  EXPECT_EQ(platform::GetClipboardText(), "\xD6\xD0" "cd");
  EXPECT_STREQ(edit->GetText(), "ab");
  Key(36);
  Chord(VK_CONTROL, 'V');
  EXPECT_STREQ(edit->GetText(), "\xD6\xD0" "cdab");
  EXPECT_EQ(edit->m_nCaret, 4);

  platform::SetClipboardText("xy");
  Chord(VK_CONTROL, 'A');
  EXPECT_EQ(edit->m_nSelEnd - edit->m_nSelStart, 6);
  Chord(VK_CONTROL, 'V');  // replaces the selection
  EXPECT_STREQ(edit->GetText(), "xy");

  Key(36);
  Chord(VK_CONTROL, 'C');  // no selection: the clipboard keeps its text
  EXPECT_EQ(platform::GetClipboardText(), "xy");
  Chord(VK_CONTROL, 'X');  // no selection: the byte after the caret goes
  EXPECT_STREQ(edit->GetText(), "y");
  Key('X');  // without Ctrl the letter key is not the edit's
  EXPECT_STREQ(edit->GetText(), "y");
}

// A paste obeys the rules of typed text, or changes nothing: no control
// bytes, no space in a password edit, and no double-byte text while the plain
// layout is active (as on the login screen, where none can be typed).
TEST_F(EditTest, PastedTextObeysTheRulesOfTypedText) {
  struct Case {
    const char* clipboard;
    bool password, plainLayout;
    const char* text;  // after the paste over "ab"
  };
  const Case cases[] = {
      {"x\xD6\xD0", false, false, "abx\xD6\xD0"},
      {"x\xD6\xD0", false, true, "ab"},
      {"xy", false, true, "abxy"},
      {"x y", false, true, "abx y"},
      {"x y", true, true, "ab"},
      {"x\ty", false, false, "ab"},
      {"x\x7Fy", false, false, "ab"},
      // A copied line's break stays behind; a later line does not come along.
      {"demo\n", false, true, "abdemo"},
      {"demo\r\n", true, true, "abdemo"},
      {"x\ny", false, true, "abx"},
      {"\nxy", false, true, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    platform::ResetKeyboardLayout();
    if (c.plainLayout) LoadKeyboardLayoutA(kPlainLayout, KLF_ACTIVATE);
    CCtrlEdit* edit = AddEdit();
    edit->SetPassword(c.password);
    edit->SetText("ab");
    Key(35);  // End
    platform::SetClipboardText(c.clipboard);
    Chord(VK_CONTROL, 'V');
    EXPECT_STREQ(edit->GetText(), c.text);
    // Typing follows the same rules.
    Type("\x01");
    EXPECT_STREQ(edit->GetText(), c.text);
    CControl* gone = edit;
    window->RemoveControl(&gone);
  }
  platform::ResetKeyboardLayout();
}

TEST_F(EditTest, NumberEditTakesOnlyDigitsAndReportsItsValue) {
  CCtrlEdit* edit = AddEdit();
  edit->SetNumberOnly(1);
  Type("1a-");
  platform::SetClipboardText("2x");
  Chord(VK_CONTROL, 'V');
  EXPECT_STREQ(edit->GetText(), "1");
  platform::SetClipboardText("23");
  Chord(VK_CONTROL, 'V');
  EXPECT_STREQ(edit->GetText(), "123");
  Key(13);
  EXPECT_EQ(JoinEvents(), "w:520(1,1) w:char97 w:char45 w:520(123,123) w:514(123,123)");

  edit->SetText("99999999999");  // beyond 32 bits: the largest value
  EXPECT_EQ(edit->m_nValue, 2147483647);
}

TEST_F(EditTest, PasswordEditShowsAsterisksAndKeepsItsTextOffClipboardAndLog) {
  platform::ScopedManualClock clock;
  auto* parent = new FailingParent;
  m_pRoot->AddControl(parent, -1);
  parent->Create(m_pRoot, 100, 100, 400, 300, CS_NOBACK, 0xFFFFFFFF, nullptr);
  CCtrlEdit* edit = AddEdit(120, 512, parent);
  edit->SetPassword(1);
  edit->SetText("qz\xD6\xD0");
  platform::SetClipboardText("keep");
  Chord(VK_CONTROL, 'A');
  Chord(VK_CONTROL, 'C');
  Chord(VK_CONTROL, 'X');
  EXPECT_EQ(platform::GetClipboardText(), "keep");
  EXPECT_STREQ(edit->GetText(), "qz\xD6\xD0");
  EXPECT_NE(DrawFrame().find("text(****)@110,112"), std::string::npos) << test::JoinDrawLog();

  Key(35);
  Type(" ");  // refused before the parent hears of it
  EXPECT_STREQ(edit->GetText(), "qz\xD6\xD0");
  Type("t");  // the parent fails: the failure is logged by name only
  EXPECT_STREQ(edit->GetText(), "qz\xD6\xD0t");
  const std::string log = ExceptionLog();
  EXPECT_NE(log.find("CCtrlEdit::OnChar"), std::string::npos);
  EXPECT_EQ(log.find("qz"), std::string::npos) << log;
}

TEST_F(EditTest, OverlongInputIsRefusedWhole) {
  CCtrlEdit* edit = AddEdit(120, 5);
  edit->SetText("abc");
  edit->SetText("abcdef");
  EXPECT_STREQ(edit->GetText(), "abc");
  platform::SetClipboardText("xyz");
  Chord(VK_CONTROL, 'V');
  EXPECT_STREQ(edit->GetText(), "abc");

  Hold(VK_SHIFT, true);
  Key(37);
  Key(37);
  Hold(VK_SHIFT, false);
  platform::SetClipboardText("vwxyz");  // does not fit even in place of "bc"
  Chord(VK_CONTROL, 'V');
  EXPECT_STREQ(edit->GetText(), "abc");
  EXPECT_EQ(edit->m_nSelEnd - edit->m_nSelStart, -2);  // the selection stays too
  platform::SetClipboardText("xyz");
  Chord(VK_CONTROL, 'V');
  EXPECT_STREQ(edit->GetText(), "axyz");
  EXPECT_EQ(JoinEvents(), "w:520(0,axyz)");
}

TEST_F(EditTest, VisiblePartKeepsTheCaretAndNeverSplitsACharacter) {
  CCtrlEdit* edit = AddEdit(27);  // room for four bytes and a half
  edit->SetText("a\xD6\xD0\xD6\xD0" "b\xD6\xD0\xFF\x01" "cd");
  auto check = [edit](const char* when) {
    EXPECT_TRUE(edit->IsCharStart(edit->m_nViewStart)) << when;
    EXPECT_TRUE(edit->IsCharStart(edit->m_nViewEnd)) << when;
    EXPECT_LE(edit->m_nViewStart, edit->m_nCaret) << when;
    EXPECT_LE(edit->m_nCaret, edit->m_nViewEnd) << when;
  };
  check("set");
  EXPECT_EQ(edit->m_nViewEnd, 12);
  EXPECT_EQ(edit->m_nViewStart, 10);  // "cd"; with the icon's two bytes 28 pixels would not fit
  for (int i = 0; i < 10; i++) {
    Key(37);
    check("left");
  }
  EXPECT_EQ(edit->m_nViewStart, 0);
  EXPECT_EQ(edit->m_nViewEnd, 3);  // "a" and one character; the next one would be cut
  for (int i = 0; i < 10; i++) {
    Key(39);
    check("right");
  }
  Hold(VK_SHIFT, true);  // the view jumps a long way: the selection's pixels follow
  Key(36);
  Hold(VK_SHIFT, false);
  EXPECT_EQ(edit->m_nSelEnd, 0);
  EXPECT_EQ(edit->m_nSelEndX, 0);
  EXPECT_EQ(edit->m_nSelStartX, 18);  // the anchor lies past the view: its right edge
}

TEST_F(EditTest, MouseClickPlacesCaretAndDragSelects) {
  CCtrlEdit* edit = AddEdit();
  edit->SetText("a\xD6\xD0" "b");
  const struct {
    int x;
    int caret;
  } clicks[] = {{110 + 9, 1}, {110 + 14, 3}, {110 + 2, 0}, {110 + 119, 4}};
  for (const auto& c : clicks) {
    Click(c.x, 115);
    EXPECT_EQ(edit->m_nCaret, c.caret) << c.x;
  }
  Feed(262, 110 + 1, 115);
  Feed(260, 110 + 20, 115);
  Feed(263, 110 + 20, 115);
  EXPECT_EQ(edit->m_nSelStart, 0);
  EXPECT_EQ(edit->m_nSelEnd, 3);
  EXPECT_TRUE(edit->m_bSelecting);
  Feed(264, 110 + 5, 115);
  EXPECT_EQ(edit->m_nSelStart, 0);
  EXPECT_EQ(edit->m_nSelEnd, 4);
}

TEST_F(EditTest, FocusIsReportedAtOnceAndItsLossOneFrameLater) {
  auto* edit = new CCtrlEdit;
  window->AddControl(edit, -1);
  edit->m_bKillFocusMsg = 1;
  edit->Create(window, 1, -1, 0xFFFFFFFF, CS_NOBACK, 10, 10, 120, 14);
  EXPECT_NE(JoinEvents().find("w:516(0)"), std::string::npos) << JoinEvents();
  EXPECT_TRUE(CSelfHelper::FrameMsgs().empty());  // not on its own creation

  CCtrlEdit* other = AddEdit();
  EXPECT_TRUE(other->IsActive());
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  const SFrameMsg& msg = CSelfHelper::FrameMsgs()[0];
  EXPECT_EQ(msg.nCode, 517u);
  EXPECT_EQ(msg.nData, reinterpret_cast<intptr_t>(edit));
  EXPECT_EQ(msg.pTarget, window);
  EXPECT_EQ(msg.nFrames, 1);

  window->RemoveControl(&edit);  // a queued notice never outlives its edit
  EXPECT_TRUE(CSelfHelper::FrameMsgs().empty());
}

TEST_F(EditTest, DrawShowsSelectionTextAndBlinkingCaret) {
  platform::ScopedManualClock clock;
  CCtrlEdit* edit = AddEdit();
  edit->SetCaretColor(0xFF00FF00);
  edit->SetText("ab\xD6\xD0");
  Hold(VK_SHIFT, true);
  Key(37);
  Hold(VK_SHIFT, false);
  clock.now = 500;  // the caret's half-second
  EXPECT_EQ(DrawFrame(), "draw(w) fill(122,110,133,123)#EF08246B text(ab\xD6\xD0)@110,112#FFFFFFFF/f1 "
                         "text(|)@118,112#FF00FF00/f1");
  clock.now = 1000;
  EXPECT_EQ(DrawFrame().find("text(|)"), std::string::npos);

  const struct {
    int align;
    int x;
  } aligns[] = {{EDIT_ALIGN_CENTER, 158}, {EDIT_ALIGN_RIGHT, 206}, {EDIT_ALIGN_LEFT | EDIT_ALIGN_RIGHT, 110}};
  for (const auto& a : aligns) {
    edit->m_nAlign = a.align;
    EXPECT_NE(DrawFrame().find("text(ab\xD6\xD0)@" + std::to_string(a.x) + ","), std::string::npos) << a.align;
  }
  AddEdit();  // without the focus the selection goes
  DrawFrame();
  EXPECT_EQ(edit->m_nSelStart, edit->m_nSelEnd);
}

}  // namespace
