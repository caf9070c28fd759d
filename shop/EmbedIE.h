// CEmbedIE: the host of the game's web pages, and CWebCtrl, the web control it
// makes. No browser is embedded in this client: a page opens in the player's
// own browser (http and https addresses only, through the safe opener), so a
// control reports no page back; showing, hiding and placing it only note
// where the page would be. A page request asks the server for a page token;
// when the token arrives the page's window code is posted and the page
// opens. The host also carries the parameters of the board on display.
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CControl;

// A board's parameters: its id (the owner's player id for a house board),
// its topic, whether the player owns it, and the cakes under it.
struct SBBSInfo {
  DWORD dwBoardId = 0;
  DWORD dwTopic = 0;
  BYTE bOwner = 0;
  BYTE bCakes = 0;
};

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
  // The pages a request is for.
  enum { TAG_MALL = 0, TAG_FORUM = 1, TAG_CHARGE = 2, TAG_QUESTION = 3 };
  static constexpr DWORD kRequestGap = 2000;  // ms between two page requests

  // The host, made on first use.
  static CEmbedIE* GetInstance();
  // A new web control; none when the host cannot make one.
  CWebCtrl* CreateWeb();
  // Destroys the control and empties the pointer.
  void DestroyWeb(CWebCtrl*& web);
  int WebCount() const { return m_nWebCount; }

  // Starts a page request for a page tag; a request within 2,000 ms of the
  // previous one is dropped. The page id is asked of the page-id service of
  // an embedded browser, which this client does not have, so a request goes
  // no further than being noted.
  void SendGUIDRequest(int tag);
  // The result byte of the token message (0: success).
  void SetGuidState(BYTE result) { m_nTokenResult = result; }
  // The page token: stored, and while a request is pending and the result is
  // 0, the page's window code is posted (type 1) and the page opens.
  void SetToken(const char* token, DWORD number, WORD value, WORD tag);
  void SetBBSInfo(const SBBSInfo& info) { m_BBS = info; }
  void ClearBBSInfo() { m_BBS = SBBSInfo(); }
  // Whether the board on display is the board of the house the player is in.
  bool IsCurrentHouseBoard() const;
  // The address of a page of a tag with the stored token; empty for a tag
  // without a page of its own.
  std::string PageAddress(int tag) const;

  SBBSInfo m_BBS;
  std::string m_strToken;
  DWORD m_dwPageNumber = 0;
  WORD m_wPageValue = 0;
  int m_nPageTag = 0;
  int m_nRequestFlag = 0;
  int m_nTokenResult = 0;
  DWORD m_dwLastRequest = 0;  // tick of the last page request
  bool m_bRequested = false;  // a request was made since start

 private:
  int m_nWebCount = 0;
};


// Places the control over the rectangle (left, top, right, bottom) given
// relative to the window. The game window has no frame of its own here, so
// nothing is added for one.
void MoveWebToWindow(CWebCtrl* web, const CControl* wnd, const RECT& rect);
