// The field with the special-character button: its edit on the field's
// bottom, and the edit's Enter and Esc reaching the field's parent once, also
// when the parent hands them back down to its children.
#include <gtest/gtest.h>

#include "chat/SymbolWnd.h"
#include "controls/SymboledEdit.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWnd.h"
#include "gui/CtrlEdit.h"
#include "support/app/GuiHarness.h"

namespace {

using test::EventLog;
using test::GuiTest;
using test::JoinEvents;

class SymboledEditTest : public GuiTest {};

TEST_F(SymboledEditTest, EnterAndEscapeReachTheParentOnce) {
  // The probe logs the notices, then hands them down to its children as any
  // container does: the field among them must not send them up again.
  test::Probe* window = AddProbe(m_pRoot, "w", 100, 100, 400, 300);
  auto* field = new CSymboledEdit;
  window->AddControl(field, -1);
  ASSERT_TRUE(field->Create(window, 10, 20, 120));
  CCtrlEdit* edit = field->GetEdit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->m_nHeight, CSymboledEdit::kEditHeight);
  EXPECT_EQ(edit->m_nY + edit->m_nHeight, field->m_nHeight);  // on the field's bottom
  ASSERT_EQ(m_pRoot->GetFocusControl(), edit);
  Type("ab");
  EventLog().clear();
  Key(13);
  Key(27);
  EXPECT_EQ(JoinEvents(), "w:514(0,ab) w:515(0)");
  EXPECT_STREQ(edit->GetText(), "");
}

}  // namespace

namespace {

TEST_F(SymboledEditTest, ThePickerInsertsSymbolsStaysOpenAndClosesOnAMissOrLostFocus) {
  test::Probe* window = AddProbe(m_pRoot, "w", 100, 100, 400, 300);
  auto* field = new CSymboledEdit;
  window->AddControl(field, -1);
  ASSERT_TRUE(field->Create(window, 10, 20, 120));
  DrawFrame();
  ASSERT_NE(field->m_pSymbolButton, nullptr);
  EXPECT_TRUE(field->m_pSymbolButton->IsShow());  // the edit is active
  const CControl* button = field->m_pSymbolButton;
  const int bx = button->m_nScreenX + button->m_nWidth / 2, by = button->m_nScreenY + button->m_nHeight / 2;
  Feed(260, bx, by);
  Click(bx, by);
  auto* picker = dynamic_cast<CSymbolWndQ*>(m_pRoot->m_pSymbolWnd);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetTarget(), field);
  EXPECT_EQ(picker->m_nWidth, 12 * 18);
  EXPECT_EQ(picker->m_nHeight, 11 * 18);
  const CCtrlEdit* edit = field->GetEdit();
  EXPECT_EQ(picker->m_nScreenX + picker->m_nWidth, edit->m_nScreenX + edit->m_nWidth);
  EXPECT_EQ(picker->m_nScreenY, edit->m_nScreenY + edit->m_nHeight);
  const struct {
    int x, y, cell;
  } cells[] = {{0, 0, 0}, {17, 17, 0}, {18, 0, 1}, {8 * 18 + 1, 10 * 18 + 1, 128}, {9 * 18 + 1, 10 * 18 + 1, -1},
               {-1, 0, -1}};
  for (const auto& c : cells) EXPECT_EQ(picker->CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
  const int sx = picker->m_nScreenX, sy = picker->m_nScreenY;
  Click(sx + 1, sy + 1);
  Click(sx + 8 * 18 + 1, sy + 10 * 18 + 1);
  EXPECT_STREQ(field->GetText(), "\xA1\xE9\xA3\xAA");  // the first and the last symbol
  EXPECT_TRUE(picker->IsShow());
  Click(sx + 11 * 18 + 1, sy + 10 * 18 + 1);  // the empty end of the last row
  EXPECT_FALSE(picker->IsShow());
  EXPECT_STREQ(field->GetText(), "\xA1\xE9\xA3\xAA");
  // Shown again, it goes as soon as another control takes the focus.
  const int ex = edit->m_nScreenX + 4, ey = edit->m_nScreenY + edit->m_nHeight / 2;
  Click(ex, ey);
  DrawFrame();
  Feed(260, bx, by);
  Click(bx, by);
  ASSERT_TRUE(picker->IsShow());
  Click(ex, ey);  // the edit takes the focus back
  DrawFrame();
  EXPECT_FALSE(picker->IsShow());
  m_pRoot->CloseMember(m_pRoot->m_pSymbolWnd);
}

}  // namespace
