// The field with the special-character button: its edit on the field's
// bottom, and the edit's Enter and Esc reaching the field's parent once, also
// when the parent hands them back down to its children.
#include <gtest/gtest.h>

#include "chat/SymboledEdit.h"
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
