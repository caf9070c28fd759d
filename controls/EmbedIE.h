// CEmbedIE: the host of the game's web pages, and CWebCtrl, the web control it
// makes. No browser is embedded in this client: a shown page opens in the
// player's own browser (http and https addresses only, through the safe
// opener); a hidden page (the page-id page of a page request) is fetched in
// the background and the values of the elements it watches come back through
// the main window's message queue to its callback. A page request fetches a
// one-time page id and asks the server for a page token with it; when the
// token arrives the page's window code is posted and the page opens. The host
// also carries the parameters and the results of the board on display.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
  // A hidden control that watches elements fetches the page and reports
  // them; otherwise the address opens in the player's browser. False when
  // it is refused.
  bool Navigate(const char* address, int flags);
  // Reports the value of the element (by id or name) under the key.
  void Watch(const char* element, const char* key);
  void Show(bool show) { m_bShown = show; }
  void MoveTo(const RECT& rect) { m_Rect = rect; }

  IWebCallBack* m_pCallBack = nullptr;
  int m_nOptions[2] = {};
  std::vector<std::pair<std::string, std::string>> m_Watches;  // element, key
  int m_nId = 0;  // names the control to the values its pages report
  std::string m_strAddress;  // the page opened last
  bool m_bShown = false;
  RECT m_Rect{0, 0, 0, 0};  // left, top, right, bottom on the screen
};

// The callback of the page-id pages: the page id, the balance and a forum
// page's results.
class CMallPageCallBack : public IWebCallBack {
 public:
  void OnDocComplete(const char* title) override;
  void OnKeyValue(const char* key, const char* value) override;
};

class CEmbedIE {
 public:
  // The pages a request is for.
  enum { TAG_MALL = 0, TAG_FORUM = 1, TAG_CHARGE = 2, TAG_QUESTION = 3 };
  static constexpr DWORD kRequestGap = 2000;  // ms between two page requests
  static constexpr int kTitleMax = 40, kSummaryMax = 44;  // bytes the board messages carry

  virtual ~CEmbedIE();
  // The host, made on first use.
  static CEmbedIE* GetInstance();
  // A new web control (the game's own cursor is off while any exists).
  CWebCtrl* CreateWeb();
  // Destroys the control and empties the pointer.
  void DestroyWeb(CWebCtrl*& web);
  int WebCount() const { return m_nWebCount; }
  // The renderer's own cursor: off while a web control exists, else as set.
  void AdjustMouse();

  // Starts a page request for a page tag; a request within 2,000 ms of the
  // previous one is dropped. The charge page opens in the player's browser;
  // the other tags fetch their page-id page hidden, which reports the page id.
  void SendGUIDRequest(int tag);
  // The page id the page-id page reported: sent to the server for a token.
  void SetGUID(const char* text);
  // The result byte of the token message (0: success).
  void SetGuidState(BYTE result) { m_nTokenResult = result; }
  // The page token: stored, and while a request is pending and the result is
  // 0, the page's window code is posted (type 1).
  void SetToken(const char* token, DWORD number, WORD value, WORD tag);
  void DestroyGUIDPage();
  // The values the hidden pages reported, taken from the queue and handed to
  // the callback of the control that asked (from the main window's message).
  void DeliverPageValues();
  void SetBBSInfo(const SBBSInfo& info) { m_BBS = info; }
  void ClearBBSInfo();
  // Whether the board on display is the board of the house the player is in.
  bool IsCurrentHouseBoard() const;
  // A forum page's results, stored for the board's owner or a house board.
  void SetReturnID(DWORD id);
  void SetReturnTitle(const char* text);
  void SetSummary(const char* text);
  void SetTopicID(DWORD id);
  void SetServerID(const char* text) { m_strServerId = text ? text : ""; }
  void SetAreaID(const char* text) { m_strAreaId = text ? text : ""; }
  // Sends a loaded forum page's result as a board reply or post.
  void SubmitBBSResult();
  // The address of a page of a tag with the stored token; empty for a tag
  // without a page of its own.
  std::string PageAddress(int tag) const;
  // The page-id page of a tag: its setting of 6 characters or more, else the default.
  static std::string GuidPageAddress(int tag);

  SBBSInfo m_BBS;
  DWORD m_dwReturnId = 0;
  std::string m_strReturnTitle, m_strSummary, m_strServerId, m_strAreaId;
  DWORD m_dwTopicId = 0;
  std::string m_strToken;
  DWORD m_dwPageNumber = 0;
  WORD m_wPageValue = 0;
  int m_nPageTag = 0;
  std::string m_strGuid;
  CWebCtrl* m_pGuidPage = nullptr;
  int m_nRequestFlag = 0;
  int m_nTokenResult = 0;
  DWORD m_dwLastRequest = 0;  // tick of the last page request
  bool m_bRequested = false;  // a request was made since start
  static CMallPageCallBack s_MallPageCallBack;

 private:
  bool MayStoreResult() const { return m_BBS.bOwner || IsCurrentHouseBoard(); }
  int m_nWebCount = 0;
  int m_nNextWebId = 0;
  std::vector<CWebCtrl*> m_Webs;
};

// Places the control over the rectangle (left, top, right, bottom) given
// relative to the window. The game window has no frame of its own here, so
// nothing is added for one.
void MoveWebToWindow(CWebCtrl* web, const CControl* wnd, const RECT& rect);
