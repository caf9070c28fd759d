// CEmbedIE: the host of the game's web pages. A page request asks the
// server for a page token; when the token arrives the page's window code is
// posted and the page opens in the player's browser (only http and https
// addresses open). It also carries the parameters of the board on display.
#pragma once

#include <string>

#include "platform/win32/Types.h"

// A board's parameters: its id (the owner's player id for a house board),
// its topic, whether the player owns it, and the cakes under it.
struct SBBSInfo {
  DWORD dwBoardId = 0;
  DWORD dwTopic = 0;
  BYTE bOwner = 0;
  BYTE bCakes = 0;
};

class CEmbedIE {
 public:
  // The pages a request is for.
  enum { TAG_MALL = 0, TAG_FORUM = 1, TAG_CHARGE = 2, TAG_QUESTION = 3 };
  static constexpr DWORD kRequestGap = 2000;  // ms between two page requests

  // The host, made on first use.
  static CEmbedIE* GetInstance();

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
};
