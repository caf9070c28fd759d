// CEmbedIE: the host of the game's web pages, and CWebCtrl, the web control it
// makes. No browser is embedded in this client: a control opens its page in
// the player's own browser (http and https addresses only, through the safe
// opener), so it reports no page back; showing, hiding and placing it only
// note where the page would be.
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CControl;

// The callbacks of a web control, in their order.
class IWebCallBack {
 public:
  virtual ~IWebCallBack() = default;
  virtual void OnBeforeNavigate2(const char* /*address*/) {}
  virtual void OnNavigateComplete2(const char* /*address*/) {}
  virtual void OnDocComplete(const char* /*title*/) {}
  virtual void OnReserved1() {}
  virtual void OnReserved2() {}
  virtual void OnKeyValue(const char* /*key*/, const char* /*value*/) {}
};

// A web control (the browser host's IWEBCTRL_INTERFACE2).
class CWebCtrl {
 public:
  void SetCallBack(IWebCallBack* callBack) { m_pCallBack = callBack; }
  void SetOption(int first, int second) {
    m_nOptions[0] = first;
    m_nOptions[1] = second;
  }
  // Opens the address in the player's browser; false when it is refused.
  bool Navigate(const char* address, int flags);
  void Show(bool show) { m_bShown = show; }
  void MoveTo(const RECT& rect) { m_Rect = rect; }

  IWebCallBack* m_pCallBack = nullptr;
  int m_nOptions[2] = {};
  std::string m_strAddress;  // the page opened last
  bool m_bShown = false;
  RECT m_Rect{0, 0, 0, 0};  // left, top, right, bottom on the screen
};

class CEmbedIE {
 public:
  // The host, made on first use.
  static CEmbedIE* GetInstance();
  // A new web control; none when the host cannot make one.
  CWebCtrl* CreateWeb();
  // Destroys the control and empties the pointer.
  void DestroyWeb(CWebCtrl*& web);
  int WebCount() const { return m_nWebCount; }

 private:
  int m_nWebCount = 0;
};

// Places the control over the rectangle (left, top, right, bottom) given
// relative to the window. The game window has no frame of its own here, so
// nothing is added for one.
void MoveWebToWindow(CWebCtrl* web, const CControl* wnd, const RECT& rect);
