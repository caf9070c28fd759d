// Stand-ins of the login screen's windows whose own parts are built later
// (password token, security card, web authentication): each
// draws its name in a small framed panel and keeps what the login container
// hands it, so that the container's codes open, feed and close real windows.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"

class CLoginStandIn : public CCtrlWindowS {
  DECLARE_TAG_CLASS()

 public:
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void Draw() override;
};

// The password-token window; the digit count lives in a global the window reads.
class CSelkoWnd : public CLoginStandIn {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  explicit CSelkoWnd(int mode = 0) : m_nMode(mode) {}
  // The digit positions the login server asks for (count bytes).
  void SetDigitalPos(const BYTE* bytes, int count);

  int m_nMode;
  std::string m_strPositions;
};
extern int g_nSelkoDigitCount;

// The security card window.
class CSafeCardWnd : public CLoginStandIn {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  void ParseCoordinate(const BYTE* bytes, int count);
  // The report of the card result the server sent.
  static std::string ParseSecurity(const BYTE* bytes, int count);

  std::string m_strCoordinates;
};

// The web authentication: the request window and the page of the full information.
class CAuthenRequestWnd : public CLoginStandIn {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)
};
class CAuthenNeedFullInfoWnd : public CLoginStandIn {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  void SetUrl(const char* text) { m_strUrl = text ? text : ""; }

  std::string m_strUrl;
};
