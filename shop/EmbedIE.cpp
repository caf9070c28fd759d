/*
 * Turns a page tag and a server token into a web address and opens it through the platform's
 * opener. SendGUIDRequest notes the tag and raises the request flag; SetToken later stores the
 * token, posts the tag's window code and opens what PageAddress builds. PageAddress reads the
 * stored token, number and board parameters, so these have to be set before it is called. Controls
 * made by CreateWeb go back through DestroyWeb, which keeps the host's count right.
 */
#include "shop/EmbedIE.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Config.h"
#include "engine/core/WindowCodes.h"
#include "gui/Control.h"
#include "house/HouseData.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Shell.h"

namespace {

constexpr int kSettingMin = 6;  // shorter settings mean the default
constexpr int kForumNumId = 1234;

// A page of a tag: its window code, its address setting and default, and
// the form of its address.
struct SWebPage {
  int nTag;
  UINT nWindow;
  const char* pszSetting;
  const char* pszDefault;
};
const SWebPage kWebPages[] = {
    {CEmbedIE::TAG_MALL, WND_IE_SHOPPING_MALL, "OrvekMall", "https://mall.example.org:8081/default.aspx"},
    {CEmbedIE::TAG_FORUM, WND_IE_BBS, "OrvekBBS", "https://bbs.example.org/authtoken.ashx"},
    {CEmbedIE::TAG_CHARGE, WND_EMBEDDED_IE, "OrvekCharge", "https://pay.example.org/GameDeposit/GameLogin.aspx"},
    {CEmbedIE::TAG_QUESTION, AUTO_QUESTION_BAR, nullptr, nullptr},
};

const SWebPage* FindWebPage(int tag) {
  for (const SWebPage& page : kWebPages) {
    if (page.nTag == tag) return &page;
  }
  return nullptr;
}

// The token goes into a query: every byte but letters, digits and "-._~" is
// percent-encoded, so that a token cannot add parameters or change the page.
std::string QueryValue(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    // c is unsigned because isalnum is undefined for most negative values. A token "a&b" comes out
    // as "a%26b".
    if (isalnum(c) || strchr("-._~", c)) {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

bool CWebCtrl::Navigate(const char* address, int) {
  if (!address || !platform::OpenWebPage(address)) return false;
  // Stored after the opener accepts, so a refused address leaves the previous one in place.
  m_strAddress = address;
  return true;
}

CEmbedIE* CEmbedIE::GetInstance() {
  static std::unique_ptr<CEmbedIE> host;
  if (!host) host = std::make_unique<CEmbedIE>();
  return host.get();
}

CWebCtrl* CEmbedIE::CreateWeb() {
  m_nWebCount++;
  return new CWebCtrl;
}

void CEmbedIE::DestroyWeb(CWebCtrl*& web) {
  if (!web) return;
  delete web;
  web = nullptr;
  m_nWebCount--;
}

void MoveWebToWindow(CWebCtrl* web, const CControl* wnd, const RECT& rect) {
  if (!web || !wnd) return;
  // The control keeps a copy of these screen edges, so a window that moves has to place it again.
  web->MoveTo(RECT{wnd->m_nScreenX + rect.left, wnd->m_nScreenY + rect.top, wnd->m_nScreenX + rect.right,
                   wnd->m_nScreenY + rect.bottom});
}

void CEmbedIE::SendGUIDRequest(int tag) {
  const DWORD now = platform::Clock().TickCount();
  // The unsigned difference stays right when the tick count wraps. After a request at 5000, one at
  // 7000 is dropped and one at 7001 passes; a dropped one changes neither tick nor tag.
  if (m_bRequested && now - m_dwLastRequest <= kRequestGap) return;
  m_bRequested = true;
  m_dwLastRequest = now;
  m_nPageTag = tag;
  m_nRequestFlag = 1;
}

void CEmbedIE::SetToken(const char* token, DWORD number, WORD value, WORD tag) {
  m_nPageTag = tag;
  if (!token || !*token) {
    m_strToken.clear();
    return;
  }
  m_strToken = token;
  m_dwPageNumber = number;
  m_wPageValue = value;
  // SetGuidState has to run before this: a nonzero result keeps the page closed although the token
  // is already stored.
  if (!m_nRequestFlag || m_nTokenResult != 0) return;
  const SWebPage* page = FindWebPage(tag);
  if (!page) return;
  // The question tag has a window code but no address, so its code is posted and no page opens.
  PostWnd(page->nWindow, 1, 0);
  const std::string address = PageAddress(tag);
  if (!address.empty()) platform::OpenWebPage(address.c_str());
}

bool CEmbedIE::IsCurrentHouseBoard() const {
  // Board id 0 means no board, so it must not match a house id of 0.
  return CHouseScene::IsInHouse() && m_BBS.dwBoardId != 0 && m_BBS.dwBoardId == CHomeDetailMgr::Property().m_dwHouseId;
}

std::string CEmbedIE::PageAddress(int tag) const {
  const SWebPage* page = FindWebPage(tag);
  if (!page || !page->pszSetting) return std::string();
  char base[512];
  // A setting of five characters or fewer gives way to the page's default; six are accepted.
  if (!GetGameIniString(page->pszSetting, base, sizeof base) || strlen(base) < kSettingMin)
    snprintf(base, sizeof base, "%s", page->pszDefault);
  const std::string token = QueryValue(m_strToken);
  char address[1024];
  if (tag == TAG_FORUM) {
    snprintf(address, sizeof address, "%s?TopicID=%u&token=%s&numid=%d&topictype=%d", base,
             static_cast<unsigned>(m_BBS.dwTopic), token.c_str(), kForumNumId, IsCurrentHouseBoard() ? 2 : 1);
  } else if (tag == TAG_CHARGE) {
    snprintf(address, sizeof address, "%s?id=%u_%u&token=%s&gamenumid=2", base, static_cast<unsigned>(m_dwPageNumber),
             static_cast<unsigned>(m_wPageValue), token.c_str());
  } else {
    snprintf(address, sizeof address, "%s?id=%u_%u&token=%s", base, static_cast<unsigned>(m_dwPageNumber),
             static_cast<unsigned>(m_wPageValue), token.c_str());
  }
  return address;
}
