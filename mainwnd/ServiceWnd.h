// CServiceWndQ (code 864): the customer-service centre, six buttons of which
// five open a service page in the player's browser (after minimising the
// game) and the last shows the service hotline.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;

class CServiceWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kRowCount = 6;
  static constexpr int kPanelWidth = 190, kPanelHeight = 240;

  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // A row's label and the address it opens (empty: none).
  static std::string RowLabel(int row);
  static std::string RowLink(int row);

  CCtrlButtonS* m_pButtons[kRowCount] = {};
};
