/*
 * Adds the button to its parent before creating it, with two states for a check button and one
 * otherwise.
 */
#include "controls/LookButton.h"

#include "gui/ControlContainer.h"
#include "gui/CtrlButton.h"

CCtrlButtonS* AddLookButton(CControlContainer* parent, int x, int y, int look, const char* tip, bool check) {
  auto* button = new CCtrlButtonS;
  parent->AddControl(button, -1);
  button->Create(parent, x, y, look, check ? 2 : 1);
  if (check) button->m_bCheckBox = 1;
  if (tip) button->SetTips(tip);
  return button;
}
