// The multi-line edit: line records, the caret's line, pointer positions,
// typing, keys, selection, the clipboard and its limits, and frames driven
// through the program's input road.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SharedTables.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/DrivenFrameFixture.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/Clock.h"
#include "support/app/GuiHarness.h"

// Named, not anonymous: the test folder builds in unity batches.
namespace multi_edit_test {

using test::EventLog;

const char kZhong[] = "\xD6\xD0";  // GBK of a Chinese character

std::string Lines(const CCtrlMultiEdit& edit) {
  std::string out;
  for (int i = 0; i < edit.GetLineCount(); i++) {
    const MultiEditLine& l = edit.m_Lines[i];
    out += (out.empty() ? "" : " ") + std::to_string(l.nStart) + "-" + std::to_string(l.nEnd) + ":" +
           std::to_string(l.byKind);
  }
  return out;
}

// The box's notices to its parent, without the sender.
std::string Notices() {
  std::string out;
  for (const std::string& e : EventLog()) {
    if (e.find(":514(") == std::string::npos && e.find(":264(") == std::string::npos) continue;
    out += (out.empty() ? "" : " ") + e.substr(0, e.find_first_of(",)")) + ")";
  }
  return out;
}

// A parent that also logs the double-click notice.
class BoxParent : public test::Probe {
 public:
  using test::Probe::Probe;
  bool Msg(UINT code, intptr_t param, intptr_t data) override {
    if (code == CN_MULTIEDIT_DBLCLK && data) EventLog().push_back(m_strName + ":264(" + std::to_string(param) + ")");
    return test::Probe::Msg(code, param, data);
  }
};

class MultiEditTest : public test::WindowedGuiTest {
 protected:
  void SetUp() override {
    test::WindowedGuiTest::SetUp();
    platform::SetClipboardText("");
  }
  // A box at screen (110, 110), 100 x 50, with the focus.
  CCtrlMultiEdit* AddBox(int lineWidth = 80, int maxLength = 12288, int lines = 20) {
    auto* edit = new CCtrlMultiEdit(maxLength, lineWidth, lines, 1);
    window->AddControl(edit, -1);
    EXPECT_TRUE(edit->Create(window, 0, 10, 10, 100, 50));
    edit->SetFocus();
    EventLog().clear();
    return edit;
  }
};

TEST_F(MultiEditTest, LineRecordsBreakWrapAndNeverSplitACharacter) {
  const struct {
    int lineWidth;
    std::string text;
    const char* lines;
  } cases[] = {
      {10, "", "0-0:0"},
      {10, "ab\r\n", "0-2:1 4-4:0"},
      {10, "abcdefghijkl", "0-10:2 10-12:0"},
      {10, "abcdefghij", "0-10:0"},
      {10, std::string("123456789") + kZhong, "0-9:2 9-11:0"},  // the character moves whole
      {10, std::string("12345678") + kZhong + "x", "0-8:2 8-11:0"},  // a character reaching the width wraps too
      {10, "\r\n\r\nx", "0-0:1 2-2:1 4-5:0"},
      {10, "ab\x1b" "cd", "0-2:1 3-5:0"},      // 27 ends a line and is skipped
      {10, "ab\r\n\x1b" "cd", "0-2:1 5-7:0"},
      {6, "\xFF\x01\xFF\x02" "ab", "0-5:2 5-6:0"},  // icons are 16 pixels wide
      {1, std::string(kZhong) + "a", "0-2:2 2-3:0"},  // a line holds at least one character
      {0, "ab", "0-1:2 1-2:2 2-2:0"},
  };
  for (const auto& c : cases) {
    CCtrlMultiEdit edit(12288, c.lineWidth, 20, 1);
    edit.SetText(c.text.c_str());
    EXPECT_EQ(Lines(edit), c.lines) << c.text;
  }
}

TEST_F(MultiEditTest, CaretLineFollowsTheLineKinds) {
  CCtrlMultiEdit edit(12288, 10, 20, 1);
  edit.SetText("abcdefghijkl\r\nxy");
  ASSERT_EQ(Lines(edit), "0-10:2 10-12:1 14-16:0");
  const struct {
    int caret, line;
    bool inLine0, inLine1;
  } cases[] = {
      {0, 0, true, false},  {9, 0, true, false},  {10, 1, false, true},  // the end of a wrapped line is the next line
      {12, 1, false, true}, {13, 2, false, false}, {14, 2, false, false}, {16, 2, false, false},
  };
  for (const auto& c : cases) {
    edit.m_nCaret = c.caret;
    EXPECT_EQ(edit.GetCaretLine(), c.line) << c.caret;
    EXPECT_EQ(edit.IsCaretInLine(0), c.inLine0) << c.caret;
    EXPECT_EQ(edit.IsCaretInLine(1), c.inLine1) << c.caret;
  }
  EXPECT_FALSE(edit.IsCaretInLine(3));
}

TEST_F(MultiEditTest, MousePositionGivesColumnAndRowOnTheScrolledPage) {
  CCtrlMultiEdit* edit = AddBox();
  edit->SetText((std::string("abcdef\r\n") + kZhong + "\xCE\xC4x\r\nz").c_str());
  ASSERT_EQ(Lines(*edit), "0-6:1 8-13:1 15-16:0");
  const struct {
    int top, x, y, column, row;
  } cases[] = {
      {0, 0, 0, 0, 0},   {0, 10, 5, 1, 0},  {0, 100, 5, 6, 0},  // past the right margin: the line's length
      {0, 13, 20, 2, 1},  // the second character of the line
      {0, 5, 49, 0, 2},   {1, 5, 40, 0, 1},  // scrolled: the row is lowered to the last line
  };
  for (const auto& c : cases) {
    edit->m_nTopLine = c.top;
    int column = -1, row = -1;
    edit->GetMousePos(column, row, c.x, c.y);
    EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
  edit->m_nTopLine = 1;
  Click(110 + 4, 110 + 20);  // the clicked line and column of the scrolled page
  EXPECT_EQ(edit->m_nCaret, 15);
  Click(110 + 15, 110 + 3);  // in the left part of the second character: the caret goes before it
  EXPECT_EQ(edit->m_nCaret, 10);
}

TEST_F(MultiEditTest, TypingEnterBackspaceAndTheCaretKeys) {
  CCtrlMultiEdit* edit = AddBox(10);
  Type(std::string("ab") + kZhong);
  Key(13);
  Type("\r");  // Enter reports 514 and arrives as the character 13: the pair 13, 10
  EXPECT_EQ(edit->m_strText, std::string("ab") + kZhong + "\r\n");
  EXPECT_EQ(edit->m_StartFlags, (std::vector<BYTE>{1, 1, 1, 0, 1, 0}));
  EXPECT_EQ(Notices(), "w:514(0)");
  Type(std::string(kZhong) + kZhong);  // each half as its own code
  EXPECT_EQ(edit->m_StartFlags, (std::vector<BYTE>{1, 1, 1, 0, 1, 0, 1, 0, 1, 0}));
  const struct {
    int key, caret;
  } steps[] = {{37, 8}, {37, 6}, {37, 4}, {37, 2}, {39, 4}, {39, 6}, {38, 0}, {40, 6},
               {35, 10}, {36, 6}, {37, 4}, {36, 0}, {35, 4}};
  for (const auto& s : steps) {
    Key(s.key);
    EXPECT_EQ(edit->m_nCaret, s.caret) << s.key;
  }
  Key(39);
  Key(8);  // Backspace right after the break removes both of its bytes
  EXPECT_EQ(edit->m_strText, std::string("ab") + kZhong + kZhong + kZhong);
  EXPECT_EQ(edit->m_nCaret, 4);
  Key(8);
  EXPECT_EQ(edit->m_strText, std::string("ab") + kZhong + kZhong);
  Key(46);
  EXPECT_EQ(edit->m_strText, std::string("ab") + kZhong);
  EXPECT_TRUE(edit->IsModified());
  Type("\x07\x7F");  // control bytes are refused and go on to the parent
  EXPECT_EQ(edit->m_strText, std::string("ab") + kZhong);
}

TEST_F(MultiEditTest, UpAndDownKeepTheColumnAndScrollThePage) {
  CCtrlMultiEdit* edit = AddBox(4, 12288, 2);
  edit->SetText("abcdefgh" "\xD6\xD0" "jk" "mnop");  // lines of 4 bytes
  ASSERT_EQ(Lines(*edit), "0-4:2 4-8:2 8-12:2 12-16:0");
  edit->m_nCaret = 1;
  Key(40);
  Key(40);
  EXPECT_EQ(edit->m_nCaret, 9 - 1);  // on the second byte of a character: one byte back
  EXPECT_EQ(edit->m_nTopLine, 1);
  Key(40);
  EXPECT_EQ(edit->m_nCaret, 12);
  EXPECT_EQ(edit->m_nTopLine, 2);
  Key(40);  // the last line
  EXPECT_EQ(edit->m_nCaret, 12);
  Key(38);
  Key(38);
  Key(38);
  EXPECT_EQ(edit->m_nCaret, 0);
  EXPECT_EQ(edit->m_nTopLine, 0);
  Feed(260, 120, 120);  // the wheel turns the box under the pointer
  Feed(261, -120);
  EXPECT_EQ(edit->m_nTopLine, 1);
  Feed(261, -1200);
  EXPECT_EQ(edit->m_nTopLine, 2);  // never past the last page
  Feed(261, 360);
  EXPECT_EQ(edit->m_nTopLine, 0);
}

TEST_F(MultiEditTest, ShiftSelectsAndTypingReplacesTheSelection) {
  CCtrlMultiEdit* edit = AddBox();
  edit->SetText((std::string("ab") + kZhong + "cd").c_str());
  edit->m_nCaret = 2;
  Chord(VK_SHIFT, 39);
  Chord(VK_SHIFT, 39);
  EXPECT_EQ(edit->m_nSelStart, 2);
  EXPECT_EQ(edit->m_nSelEnd, 5);
  Type("x");
  EXPECT_EQ(edit->m_strText, "abxd");
  Key(37);  // without Shift the selection ends
  EXPECT_EQ(edit->m_nSelStart, edit->m_nSelEnd);
}

TEST_F(MultiEditTest, ClipboardCopiesAtMost1023BytesAndRefusesALongPasteWhole) {
  CCtrlMultiEdit* edit = AddBox(80, 1100);
  edit->SetText(std::string(1024, 'a').c_str());
  Chord(VK_CONTROL, 'A');
  Chord(VK_CONTROL, 'C');
  EXPECT_EQ(platform::GetClipboardText(), "");  // 1,024 bytes do not fit the block
  EXPECT_FALSE(edit->CopyToClipboard(0, 1024));
  EXPECT_TRUE(edit->CopyToClipboard(1023, 0));
  EXPECT_EQ(platform::GetClipboardText(), std::string(1023, 'a'));

  edit->m_nCaret = 5;
  edit->m_nSelStart = 5;
  edit->m_nSelEnd = 10;
  platform::SetClipboardText(std::string(82, 'b'));  // 1,024 - 5 + 82 > 1,100
  Chord(VK_CONTROL, 'V');
  EXPECT_EQ(edit->m_strText, std::string(1024, 'a'));
  EXPECT_EQ(edit->m_nCaret, 5);
  EXPECT_EQ(edit->m_nSelEnd, 10);
  platform::SetClipboardText(std::string(81, 'b'));
  Chord(VK_CONTROL, 'V');
  EXPECT_EQ(edit->m_strText, std::string(5, 'a') + std::string(81, 'b') + std::string(1014, 'a'));
  EXPECT_EQ(edit->m_nCaret, 86);

  platform::SetClipboardText(std::string(SHARE_TEXT_SIZE, 'c'));  // more than the shared text buffer holds
  CCtrlMultiEdit* big = AddBox(80, 2 * SHARE_TEXT_SIZE);
  Chord(VK_CONTROL, 'V');
  EXPECT_EQ(big->GetLength(), 0);
  platform::SetClipboardText(std::string(SHARE_TEXT_SIZE - 1, 'c'));
  Chord(VK_CONTROL, 'V');
  EXPECT_EQ(big->GetLength(), SHARE_TEXT_SIZE - 1);
}

TEST_F(MultiEditTest, CutAndReadOnlyBoxesAndTheInitialHint) {
  CCtrlMultiEdit* edit = AddBox();
  edit->SetText("hello");
  edit->m_nSelStart = 1;
  edit->m_nSelEnd = 3;
  Chord(VK_CONTROL, 'X');
  EXPECT_EQ(platform::GetClipboardText(), "el");
  EXPECT_EQ(edit->m_strText, "hlo");

  edit->SetEditable(0);
  Type("z");
  Key(8);
  Chord(VK_CONTROL, 'V');
  EXPECT_EQ(edit->m_strText, "hlo");

  CCtrlMultiEdit* hint = AddBox();
  window->SetFocus();
  hint->SetInitText("type here");
  EXPECT_STREQ(hint->GetText(), "type here");
  hint->SetFocus();
  EXPECT_STREQ(hint->GetText(), "");
  EXPECT_FALSE(hint->IsModified());
}

TEST_F(MultiEditTest, DoubleClickReportsTheLocalY) {
  auto* parent = new BoxParent("p");
  window->AddControl(parent, 0);
  parent->Create(window, 0, 0, 200, 100, CS_NOBACK, 0, nullptr);
  auto* edit = new CCtrlMultiEdit(100, 10, 4, 1);
  parent->AddControl(edit, -1);
  edit->Create(parent, 0, 10, 10, 100, 50);
  Feed(262, 120, 127);
  Feed(263, 120, 127);
  Feed(264, 120, 127);
  EXPECT_EQ(Notices(), "p:264(17)");
}

TEST_F(MultiEditTest, LongTextKeepsItsLineRecordsAndTheRegistryBuildsTheDefaultBox) {
  CCtrlBaseTag* made = CTagClass::FindType("CCtrlMultiEdit")->m_pfnCreateObject();
  auto* box = dynamic_cast<CCtrlMultiEdit*>(made);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_nMaxLength, 12288);
  EXPECT_EQ(box->GetPageLines(), 20);
  std::string text;
  while (text.size() < 12288) text += std::string("ab") + kZhong + "cd";
  text.resize(12288);
  box->SetText(text.c_str());
  EXPECT_GT(box->GetLineCount(), 12288 / 80);
  for (int i = 0; i < box->GetLineCount(); i++) {
    const MultiEditLine& line = box->m_Lines[i];
    EXPECT_LE(line.nEnd - line.nStart, 80);
    EXPECT_TRUE(line.nEnd == box->GetLength() || box->m_StartFlags[line.nEnd]) << i;
  }
  EXPECT_EQ(box->m_Lines[box->GetLineCount() - 1].nEnd, 12288);
  box->SetText((text + "x").c_str());  // too long: refused whole
  EXPECT_EQ(box->GetLength(), 12288);
  delete made;
}

// ---- driven frames ----------------------------------------------------------

class MultiEditFrameTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    platform::SetClipboardText("");
    StartDriven(packwriter::PackWriter{}, 96, 80);
    test::EventLog().clear();
    window = new test::Probe("w");
    g_pMainWnd->AddControl(window, 0);
    window->Create(g_pMainWnd, 0, 0, 96, 80, CS_FILLBACK, 0xFF303850, nullptr);
    edit = new CCtrlMultiEdit(64, 6, 4, 1);
    window->AddControl(edit, -1);
    edit->Create(window, 0, 4, 4, 88, 72);
    edit->m_dwCaretColor = 0xFFFF8000;
  }
  test::Probe* window = nullptr;
  CCtrlMultiEdit* edit = nullptr;
};

TEST_F(MultiEditFrameTest, WrappedGbkTextWithBreakSelectionAndCaret) {
  Click(20, 20);
  Type("AB\xD6\xD0" "BA\xD6\xD0" "A");  // wraps after six characters' width, the character whole
  Key(VK_RETURN);
  Type("BB");
  Key(VK_RETURN);
  Key(VK_BACK);  // the break just typed goes as one
  Type("A");
  RunUntilFrame();
  EXPECT_EQ(edit->m_strText, "AB\xD6\xD0" "BA\xD6\xD0" "A\r\nBBA");
  EXPECT_EQ(Lines(*edit), "0-6:2 6-9:1 11-14:0");
  EXPECT_EQ(Notices(), "w:514(0) w:514(0)");
  Key(VK_HOME);
  RunUntilFrame();
  KeyDown(VK_SHIFT);
  Key(VK_UP);  // from the start of the last line to the start of the line above, selecting
  RunUntilFrame();
  KeyUp(VK_SHIFT);
  SetTime(1500);  // the caret shows in the odd half-seconds
  RunUntilFrame();
  EXPECT_EQ(edit->m_nSelStart, 11);
  EXPECT_EQ(edit->m_nSelEnd, 6);
  EXPECT_EQ(edit->m_nCaret, 6);
  ExpectGuiGolden("multi_edit");
}

TEST_F(MultiEditFrameTest, CopyRefusedAt1024BytesAndAPasteThatDoesNotFit) {
  auto* big = new CCtrlMultiEdit(1100, 80, 4, 1);
  window->AddControl(big, 0);
  big->Create(window, 0, 4, 4, 88, 72);
  big->SetFocus();
  big->SetText(std::string(1024, 'A').c_str());
  platform::SetClipboardText("kept");
  Chord(VK_CONTROL, 'A');
  Chord(VK_CONTROL, 'C');
  EXPECT_EQ(platform::GetClipboardText(), "kept");  // 1,024 bytes do not fit the block
  big->SetText(std::string(1023, 'B').c_str());
  Chord(VK_CONTROL, 'A');
  Chord(VK_CONTROL, 'C');
  EXPECT_EQ(platform::GetClipboardText(), std::string(1023, 'B'));

  edit->SetFocus();
  edit->SetText(std::string(64, 'A').c_str());
  Key(VK_HOME);
  RunUntilFrame();
  Chord(VK_CONTROL, 'V');  // 1,023 more bytes in a full box: nothing changes
  EXPECT_EQ(edit->m_strText, std::string(64, 'A'));
  EXPECT_EQ(edit->m_nCaret, 0);
}

}  // namespace multi_edit_test
