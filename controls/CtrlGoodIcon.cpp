/*
 * Empties the hover panel and takes the pointer for a slot.
 */
#include "controls/CtrlGoodIcon.h"

#include "gui/HoverTipBox.h"

bool CCtrlGoodIcon::OnMouseMove(int, int) {
  g_HoverTipBox.Reset();
  return true;
}
