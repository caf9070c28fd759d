// CCtrlTemplateIcon: an item slot that shows an item template (the record of
// the item-template table) rather than an item the player owns: a prize to
// choose, an item on sale, a reward. Owners create it as a slot of pack 53,
// set the template index, and optionally the options and the selected byte;
// a left-button release reports code 519 with the icon as data to the parent.
// CreateTemplate makes an inert, disabled slot that only shows its template.
#pragma once

#include "controls/CtrlGoodIcon.h"

class CCtrlTemplateIcon : public CCtrlGoodIcon {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kTemplatePack = 53;
  static constexpr int kOptionFrame = 1;  // draw the selection frame while selected

  CCtrlTemplateIcon();
  using CCtrlGoodIcon::Create;
  // At (x, y) like a bag slot, showing template `item` (0: empty); inert and
  // disabled (never clicked, taken or used).
  bool CreateTemplate(CControl* parent, int x, int y, int item, float scale = 1.0f);
  void SetTemplate(int item) { m_nTemplate = item; }
  int GetTemplate() const { return m_nTemplate; }
  void SetOptions(int options) { m_nOptions = options; }
  void SetSelected(BYTE selected) { m_bSelected = selected; }
  // The template's record; null for index 0 or an index missing from the table.
  tagGood* GetGood() override;
  // A template slot is never beyond its pack's capacity.
  int GetPackMaxNum(int pack) override;
  // The selection frame around the icon, when selected with option bit 0.
  void OnDraw() override;

  int m_nTemplate = 0;
  BYTE m_bSelected = 0;
  int m_nOptions = 0;
};
