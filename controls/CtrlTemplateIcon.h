// CCtrlTemplateIcon: an item slot that shows the ready record of an item
// template (the item-template data) instead of a pack slot: the offers of the
// event and sale windows. It is disabled: it shows, names its item to the
// tooltip, and is never taken or used.
#pragma once

#include "controls/CtrlGoodIcon.h"

class CCtrlTemplateIcon : public CCtrlGoodIcon {
  DECLARE_TAG_CLASS()

 public:
  // At (x, y) like a bag slot, showing template `item` (0: empty).
  bool CreateTemplate(CControl* parent, int x, int y, int item, float scale = 1.0f);
  void SetTemplate(int item) { m_nTemplate = item; }
  int GetTemplate() const { return m_nTemplate; }
  // The template's record; null for a template without one.
  tagGood* GetGood() override;
  bool OnLeftButtonDown(int, int) override { return false; }
  bool OnLeftButtonUp(int, int) override { return false; }

  int m_nTemplate = 0;
  float m_fScale = 1.0f;
};
