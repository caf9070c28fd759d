// Stand-ins of the login screen's windows whose own parts are built later
// (the soft keyboard): each draws its name in a small framed panel and keeps
// what the login container hands it, so that the container's codes open,
// feed and close real windows.
#pragma once

#include "gui/CtrlWindowS.h"

class CLoginStandIn : public CCtrlWindowS {
  DECLARE_TAG_CLASS()

 public:
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void Draw() override;
};

// The soft keyboard: its keys post 2566 to the account window.
class CSoftKBQ : public CLoginStandIn {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)
};
