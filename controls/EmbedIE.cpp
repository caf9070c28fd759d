/*
 * Carries a page request through its round trip: SendGUIDRequest fetches a hidden page,
 * DeliverPageValues hands the reported values to CMallPageCallBack, SetGUID passes the page id to
 * the server, and SetToken stores the answer and posts the window whose address PageAddress
 * builds. The host keeps the tag in between, because the replies arrive later. The same callback
 * gathers a forum page's results in the host; SubmitBBSResult sends them after the values have
 * been handed over and then empties them. Controls are looked up by number, so a late value finds
 * no deleted one.
 */
#include "controls/EmbedIE.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <strings.h>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Config.h"
#include "engine/core/WindowCodes.h"
#include "gui/Control.h"
#include "model/house/HouseData.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Shell.h"
#include "platform/win32/Window.h"
#include "platform/web/WebPage.h"
#include "engine/core/ConfigData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "model/house/HomeDetail.h"
#include "model/house/HouseScene.h"
#include "model/requests/WebHostHooks.h"
#include "net/GameControl.h"
#include "world/Character.h"

namespace {

constexpr int kSettingMin = 6;  // shorter settings mean the default
constexpr int kForumNumId = 1234;

// A page of a tag: its window code, its address setting and default, and
// the form of its address.
struct SWebPage {
  int nTag;
  UINT nWindow;
  // Null for the question bar, which has a window code but no address here; PageAddress then
  // returns an empty string.
  const char* pszSetting;
  const char* pszDefault;
};
const SWebPage kWebPages[] = {
    {CEmbedIE::TAG_MALL, WND_IE_SHOPPING_MALL, "OrvekMall", "https://mall.example.org:8081/default.aspx"},
    {CEmbedIE::TAG_FORUM, WND_IE_BBS, "OrvekBBS", "https://bbs.example.org/authtoken.ashx"},
    {CEmbedIE::TAG_CHARGE, WND_EMBEDDED_IE, "OrvekCharge", "https://pay.example.org/GameDeposit/GameLogin.aspx"},
    {CEmbedIE::TAG_QUESTION, AUTO_QUESTION_BAR, nullptr, nullptr},
};

// The page-id pages: the mall's for the mall, the forum's for the forum and
// the question bar. The charge page opens in the player's browser instead.
constexpr char kMallGuidKey[] = "OrvekGuid", kMallGuidDefault[] = "https://mall.example.org:8081/guid.aspx";
constexpr char kForumGuidKey[] = "OrvekBBSGuid", kForumGuidDefault[] = "https://bbs.example.org/authid.ashx";
constexpr char kQuestionGuidKey[] = "OrvekQBarGuid";
constexpr char kChargeBrowserPage[] = "https://pay.example.org/billing/pay/paygame.jsp";
constexpr char kTopicMark[] = "TopicID=";
constexpr BYTE kFetchPageId = 0, kFetchBalance = 1, kFetchChargeId = 2;
constexpr WORD kHouseBoardRefresh = 11;
// The names must match those OnKeyValue tests for, and each must fit in 19 characters plus the
// terminator.
constexpr char kPageKeys[][20] = {"OrvekReturnID", "OrvekReturnTitle", "OrvekSummary", "OrvekServerID", "OrvekAreaID",
                                  "OrvekTopicID"};

// A setting of at least 6 characters, else the default.
std::string SettingOrDefault(const char* key, const char* fallback) {
  char value[512] = {};
  if (!key || !GetGameIniString(key, value, sizeof value) || strlen(value) < static_cast<size_t>(kSettingMin)) {
    return fallback ? fallback : "";
  }
  return value;
}

// The host of an address ("scheme://host[:port]/..."), lower-cased.
std::string AddressHost(const std::string& address) {
  const size_t scheme = address.find("://");
  const size_t begin = scheme == std::string::npos ? 0 : scheme + 3;
  // With "://" at index 5 the host starts at 8 and stops before a port, path, query or fragment,
  // so two addresses that differ only there compare equal.
  const size_t end = address.find_first_of(":/?#", begin);
  std::string host = address.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  for (char& c : host) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return host;
}

// A decimal number at the start of a text; 0 without one.
DWORD DecimalValue(const char* text) { return text ? static_cast<DWORD>(strtoul(text, nullptr, 10)) : 0; }

// A text cut to `limit` bytes on a character boundary.
std::string CutText(const char* text, int limit) {
  // One byte past the limit is enough to show that the text is too long, so a huge value is not
  // copied whole.
  std::string s = text ? std::string(text, strnlen(text, limit + 1)) : std::string();
  s.resize(CutGbkString(s.data(), limit));
  return s;
}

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
  if (!address) return false;
  // A hidden control that watches elements loads its page in the background;
  // any other page is for the player and opens in the player's browser.
  if (!m_bShown && !m_Watches.empty()) {
    std::vector<platform::WebWatch> watches;
    for (const auto& [element, key] : m_Watches) watches.push_back({element, key});
    // The number goes along as the cookie by which DeliverPageValues finds this control again.
    // True means that the fetch was started, not that values will come.
    platform::FetchHiddenPage(CInput::GetGameWindow(), WM_GAME_WEB_VALUES, address, watches, m_nId);
    m_strAddress = address;
    return true;
  }
  if (!platform::OpenWebPage(address)) return false;
  m_strAddress = address;
  return true;
}

void CWebCtrl::Watch(const char* element, const char* key) {
  if (element && key) m_Watches.emplace_back(element, key);
}

CMallPageCallBack CEmbedIE::s_MallPageCallBack;

CEmbedIE::~CEmbedIE() {
  DestroyGUIDPage();
}

namespace {

// The board and mall requests reset the host's board parameters and its
// page-id result through these (the model that sends them sits below the host).
[[maybe_unused]] const bool kWebHostHooksSet =
    (g_WebHostHooks = {[] { CEmbedIE::GetInstance()->ClearBBSInfo(); }, [] { CEmbedIE::GetInstance()->SetGuidState(0); }},
     true);

}  // namespace

CEmbedIE* CEmbedIE::GetInstance() {
  static std::unique_ptr<CEmbedIE> host;
  if (!host) host = std::make_unique<CEmbedIE>();
  return host.get();
}

CWebCtrl* CEmbedIE::CreateWeb() {
  auto* web = new CWebCtrl;
  // The first number is 1. Numbers are not handed out again when a control is destroyed, so an old
  // cookie does not match a newer control.
  web->m_nId = ++m_nNextWebId;
  m_Webs.push_back(web);
  m_nWebCount++;
  AdjustMouse();
  return web;
}

void CEmbedIE::DestroyWeb(CWebCtrl*& web) {
  if (!web) return;
  m_nWebCount--;
  AdjustMouse();
  m_Webs.erase(std::remove(m_Webs.begin(), m_Webs.end(), web), m_Webs.end());
  // When web is another pointer to the page-id control, the member would be left dangling unless
  // it is cleared here. When web is the member itself, clearing it now would turn the delete below
  // into a delete of null and leak the control.
  if (web == m_pGuidPage && &web != &m_pGuidPage) m_pGuidPage = nullptr;
  delete web;
  web = nullptr;
}

void CEmbedIE::AdjustMouse() {
  if (!g_pGraphic) return;
  const bool setting = g_pGameData && g_pGameData->m_Config.m_nSelfCursor != 0;
  // The count is changed before each call, so destroying the last control brings the player's
  // setting back; without game data the cursor is set to 0.
  g_pGraphic->SetSelfCursor(m_nWebCount > 0 ? 0 : setting ? 1 : 0);
}

void MoveWebToWindow(CWebCtrl* web, const CControl* wnd, const RECT& rect) {
  if (!web || !wnd) return;
  web->MoveTo(RECT{wnd->m_nScreenX + rect.left, wnd->m_nScreenY + rect.top, wnd->m_nScreenX + rect.right,
                   wnd->m_nScreenY + rect.bottom});
}

std::string CEmbedIE::GuidPageAddress(int tag) {
  switch (tag) {
    case TAG_MALL: return SettingOrDefault(kMallGuidKey, kMallGuidDefault);
    case TAG_FORUM: return SettingOrDefault(kForumGuidKey, kForumGuidDefault);
    case TAG_QUESTION: return SettingOrDefault(kQuestionGuidKey, kForumGuidDefault);
    default: return std::string();
  }
}

void CEmbedIE::SendGUIDRequest(int tag) {
  GUARD("CEmbedIE::SendGUIDRequest");
  // The gap is measured in unsigned ticks, so it holds across the wrap.
  const DWORD now = platform::Clock().TickCount();
  // The flag lets the first request through even when the tick count is itself below 2,000. A gap
  // of exactly 2,000 is still dropped, 2,001 passes.
  if (m_bRequested && now - m_dwLastRequest <= kRequestGap) return;
  m_bRequested = true;
  m_dwLastRequest = now;
  m_nPageTag = tag;
  // SetToken posts a window only while this is nonzero.
  m_nRequestFlag = 1;
  if (!m_pGuidPage) m_pGuidPage = CreateWeb();
  if (!m_pGuidPage) return;
  // Navigate fetches in the background only for a hidden control, so this has to come before it.
  m_pGuidPage->Show(false);
  if (tag == TAG_CHARGE) {
    platform::OpenWebPage(kChargeBrowserPage);
    return;
  }
  const std::string address = GuidPageAddress(tag);
  if (address.empty()) return;
  // The control is reused from request to request; without this the watches would pile up.
  m_pGuidPage->m_Watches.clear();
  m_pGuidPage->Watch("GUID", "guid");
  m_pGuidPage->Watch("MMALLOUTPUT", "balance");
  for (const char* key : kPageKeys) m_pGuidPage->Watch("系统提示信息", key);
  m_pGuidPage->SetCallBack(&s_MallPageCallBack);
  m_pGuidPage->Navigate(address.c_str(), 0);
  m_pGuidPage->Show(false);
}

void CEmbedIE::SetGUID(const char* text) {
  m_strGuid = text ? text : "";
  if (g_pGameControl) {
    g_pGameControl->SEND_ShoppingGUID(m_strGuid.c_str(), static_cast<WORD>(m_nPageTag),
                                      m_nPageTag == TAG_CHARGE ? kFetchChargeId : kFetchPageId);
  }
}

void CEmbedIE::DestroyGUIDPage() {
  if (!m_pGuidPage) return;
  m_pGuidPage->SetCallBack(nullptr);
  DestroyWeb(m_pGuidPage);
}

void CEmbedIE::DeliverPageValues() {
  GUARD("CEmbedIE::DeliverPageValues");
  std::vector<platform::WebValue> values = platform::TakeWebValues();
  std::vector<CWebCtrl*> completed;
  for (const platform::WebValue& v : values) {
    auto it = std::find_if(m_Webs.begin(), m_Webs.end(), [&](const CWebCtrl* w) { return w->m_nId == v.cookie; });
    if (it == m_Webs.end() || !(*it)->m_pCallBack) continue;  // the control went away
    // Values count only from a page of the page service the request asked.
    if (AddressHost(v.address) != AddressHost((*it)->m_strAddress)) continue;
    (*it)->m_pCallBack->OnKeyValue(v.key.c_str(), v.value.c_str());
    // A control that reported several values is listed once, so its results are submitted once.
    if (std::find(completed.begin(), completed.end(), *it) == completed.end()) completed.push_back(*it);
  }
  for (CWebCtrl* web : completed) {
    // A callback may have destroyed a control since it was listed; the pointer is only compared
    // until it is found among the live ones.
    if (std::find(m_Webs.begin(), m_Webs.end(), web) != m_Webs.end() && web->m_pCallBack) web->m_pCallBack->OnDocComplete("");
  }
}

void CEmbedIE::SetToken(const char* token, DWORD number, WORD value, WORD tag) {
  GUARD("CEmbedIE::SetToken");
  m_nPageTag = tag;
  if (!token || !*token) {
    m_strToken.clear();
    return;
  }
  m_strToken = token;
  m_dwPageNumber = number;
  m_wPageValue = value;
  // Nothing is posted without a request, or after SetGuidState recorded a nonzero result; the
  // token is stored either way.
  if (!m_nRequestFlag || m_nTokenResult != 0) return;
  const SWebPage* page = FindWebPage(tag);
  if (page) PostWnd(page->nWindow, 1, 0);  // the window opens its page
}

void CEmbedIE::ClearBBSInfo() {
  // The results go together with the parameters, so a result of the former board is not sent under
  // the next board's id.
  m_BBS = SBBSInfo();
  m_dwReturnId = 0;
  m_strReturnTitle.clear();
  m_strSummary.clear();
  m_strServerId.clear();
  m_strAreaId.clear();
  m_dwTopicId = 0;
}

void CEmbedIE::SetReturnID(DWORD id) {
  // On a board that is neither the player's nor the current house's the id keeps its value; if
  // that is 0, SubmitBBSResult sends nothing.
  if (MayStoreResult()) m_dwReturnId = id;
}
void CEmbedIE::SetReturnTitle(const char* text) {
  if (MayStoreResult()) m_strReturnTitle = CutText(text, kTitleMax);
}
void CEmbedIE::SetSummary(const char* text) {
  if (MayStoreResult()) m_strSummary = CutText(text, kSummaryMax);
}
void CEmbedIE::SetTopicID(DWORD id) {
  if (MayStoreResult()) m_dwTopicId = id;
}

void CEmbedIE::SubmitBBSResult() {
  GUARD("CEmbedIE::SubmitBBSResult");
  if (m_dwReturnId == 0 || m_strSummary.empty()) return;
  const int32_t board = static_cast<int32_t>(m_BBS.dwBoardId);
  bool replied = false;
  if (IsCurrentHouseBoard()) {
    const CHomeDetailMgr::CHomeProperty& house = CHomeDetailMgr::Property();
    BYTE kind = 0;
    // By default a reply is of kind 0 and carries the house's owner text; the owner's "Extract"
    // and "Del" become kinds 1 and 2 and carry the title.
    std::string text = house.m_strOwner;
    bool send = true;
    if (m_BBS.bOwner && (m_strSummary == "Extract" || m_strSummary == "Del")) {
      kind = m_strSummary == "Extract" ? 1 : 2;
      text = m_strReturnTitle;
    } else if (m_BBS.bOwner && house.m_dwTopic == 0) {
      send = false;  // the house's board takes no messages: a post as on another board
    }
    if (send && g_pGameControl) g_pGameControl->SEND_BBS_Reply(board, kind, m_dwReturnId, text.c_str());
    replied = send;
  }
  if (!replied) {
    // A result without a topic is posted under its return id: return id 57 with topic 0 goes to
    // topic 57.
    if (m_dwTopicId == 0) m_dwTopicId = m_dwReturnId;
    if (!m_strReturnTitle.empty() && m_dwTopicId != 0 && g_pGameControl) {
      // A form feed parts title and summary; with their limits of 40 and 44 bytes the text is at
      // most 85 bytes.
      const std::string text = m_strReturnTitle + '\x0C' + m_strSummary;
      g_pGameControl->SEND_BBS_Post(board, m_dwTopicId, text.c_str());
    }
  }
  // The player's own house board is asked again.
  if (g_pCharacter && m_BBS.dwBoardId == g_pCharacter->GetId() && IsCurrentHouseBoard() && g_pGameControl) {
    g_pGameControl->SEND_HouseOper(kHouseBoardRefresh);
  }
  // Emptied so that another completed page does not send the same result twice.
  m_dwReturnId = 0;
  m_strReturnTitle.clear();
  m_strSummary.clear();
  m_dwTopicId = 0;
}

void CMallPageCallBack::OnDocComplete(const char*) { CEmbedIE::GetInstance()->SubmitBBSResult(); }

void CMallPageCallBack::OnKeyValue(const char* key, const char* value) {
  GUARD("CMallPageCallBack::OnKeyValue");
  if (!key) return;
  CEmbedIE* host = CEmbedIE::GetInstance();
  const auto is = [key](const char* name) { return strcasecmp(key, name) == 0; };
  if (is("guid")) {
    host->SetGUID(value);
    if (HWND game = CInput::GetGameWindow()) SetFocus(game);
  } else if (is("balance")) {
    const int amount = static_cast<int>(DecimalValue(value));
    if (g_pCharacter && amount != g_pCharacter->GetCurrencyAmount(2)) {
      g_pCharacter->SetCurrencyAmount(amount, 2);
      if (g_pGameControl) g_pGameControl->SEND_ShoppingGUID(nullptr, 0, kFetchBalance);
    }
  } else if (is("OrvekReturnID")) {
    host->SetReturnID(DecimalValue(value));
  } else if (is("OrvekReturnTitle")) {
    host->SetReturnTitle(value);
  } else if (is("OrvekSummary")) {
    host->SetSummary(value);
  } else if (is("OrvekServerID")) {
    host->SetServerID(value);
  } else if (is("OrvekAreaID")) {
    host->SetAreaID(value);
  } else if (is("OrvekTopicID")) {
    const char* mark = value ? strstr(value, kTopicMark) : nullptr;
    // "TopicID=57&x" gives 57, as the number ends at the first non-digit; without the mark the
    // topic stays as it was.
    if (mark) host->SetTopicID(DecimalValue(mark + strlen(kTopicMark)));
  }
}

bool CEmbedIE::IsCurrentHouseBoard() const {
  // The test for 0 keeps an unset board from matching a house id of 0.
  return CHouseScene::IsInHouse() && m_BBS.dwBoardId != 0 && m_BBS.dwBoardId == CHomeDetailMgr::Property().m_dwHouseId;
}

std::string CEmbedIE::PageAddress(int tag) const {
  const SWebPage* page = FindWebPage(tag);
  if (!page || !page->pszSetting) return std::string();
  const std::string base = SettingOrDefault(page->pszSetting, page->pszDefault);
  const std::string token = QueryValue(m_strToken);
  // Formatted whole into a string sized to it: a long token is never cut.
  const auto format = [](const char* form, auto... args) {
    // The first call only measures. The second writes the text and its terminator, which lands on
    // the string's own terminator just past its size.
    const int n = std::snprintf(nullptr, 0, form, args...);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::snprintf(out.data(), out.size() + 1, form, args...);
    return out;
  };
  if (tag == TAG_FORUM) {
    return format("%s?TopicID=%d&token=%s&numid=%d&topictype=%d", base.c_str(), static_cast<int>(m_BBS.dwTopic),
                  token.c_str(), kForumNumId, IsCurrentHouseBoard() ? 2 : 1);
  }
  const int number = static_cast<int>(m_dwPageNumber), value = m_wPageValue;
  // Number 5 and value 3 give id=5_3. The base must not bring a query of its own, since the
  // question mark is added here.
  if (tag == TAG_CHARGE) return format("%s?id=%d_%d&token=%s&gamenumid=2", base.c_str(), number, value, token.c_str());
  return format("%s?id=%d_%d&token=%s", base.c_str(), number, value, token.c_str());
}
