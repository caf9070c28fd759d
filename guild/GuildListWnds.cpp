/*
 * Shows the server's guild list page by page and lets a player without a guild apply to one, or a
 * head ask for a relation. OnCreate requests the first page; each page lands in the global list
 * object, and GUILD_LIST_PAGE makes the window copy it into its own cache, m_Rows. Turning draws
 * from that cache and requests a page only while its rows are missing. Join toggles the
 * application window and passes it the head's name, which goes out with the typed reason.
 */
#include "guild/GuildListWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "model/guild/GuildListMgr.h"
#include "model/guild/GuildRequests.h"
#include "engine/game/RootWindow.h"
#include "net/NetLog.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CGuildEditWndS, CCtrlWindowS, "CGuildEditWndS", 1);
REGISTER_TAG_CLASS(CGuildInputWnd, CCtrlWindowSAuto, "CGuildInputWnd", 1);

namespace {

constexpr DWORD kListHeadingColor = 0xFFFFFF00;
constexpr int kListFont = 1;
// Offsets from kListX for guild name, head, members and level.
constexpr int kColumnOffsets[] = {0, 130, 240, 330};
constexpr int kSelectedKind = 7, kRowKind = 0;
constexpr int kGuildNameText = 5, kRankTitleText = 6;
// The head is recognised by this exact rank title, brackets included.
constexpr char kHeadTitle[] = "<团长>";
// The application window takes the head's name of the guild applied to.
constexpr UINT kApplyHeadName = 3129;

DWORD KindColor(int kind) { return g_EngineSettings.Color(CTextColor::GetColorIndex(kind)); }

}  // namespace

// ---- the guild list ----

bool CGuildEditWndS::Create(CControl* parent, int page) {
  GUARD("CGuildEditWndS::Create");
  const bool created = CCtrlWindowS::Create(parent, page);
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  return created;
}

void CGuildEditWndS::OnCreate() {
  GUARD("CGuildEditWndS::OnCreate");
  SendGuildRequest(GUILD_REQ_LIST, 0, 0);
  SetCloseButton(414, 7, 1);
  CreateButton(80, 317, &m_pPrev, 297, 1, 1, nullptr);
  CreateButton(310, 317, &m_pNext, 298, 1, 1, nullptr);
  // These three start disabled; the checks below enable those the player may use.
  CreateButton(35, 340, &m_pJoin, 299, 1, 0, nullptr);
  CreateButton(175, 340, &m_pFriendly, 300, 1, 0, nullptr);
  CreateButton(315, 340, &m_pHostile, 301, 1, 0, nullptr);
  if (!g_pCharacter) return;
  const char* guild = g_pCharacter->GetInfoText(kGuildNameText);
  const char* title = g_pCharacter->GetInfoText(kRankTitleText);
  // Without a guild only join is enabled, for a head only the two relation buttons, and for
  // another member none.
  if (!guild || !*guild) {
    m_pJoin->SetEnable(1);
  } else if (title && std::string(title) == kHeadTitle) {
    m_pFriendly->SetEnable(1);
    m_pHostile->SetEnable(1);
  }
}

void CGuildEditWndS::OnClickCloseButton() {
  PostWnd(WND_GUILD_EDIT, 0, 0);
}

void CGuildEditWndS::InitGuildVector() {
  const int total = g_pGlobalData ? g_pGlobalData->m_GuildList.total : 0;
  // Rounds up, so a part page counts as a page: if a page had 10 rows, 25 guilds would give (25 +
  // 9) / 10 = 3.
  m_wPages = static_cast<WORD>((total + kPageRows - 1) / kPageRows);
  // The cache holds whole pages, also for a last page that is only partly filled, and any rows
  // from before are lost.
  m_Rows.assign(static_cast<size_t>(m_wPages) * kPageRows, SRow());
  m_nShownRows = std::min(total, kPageRows);
}

void CGuildEditWndS::AddGuildVecData() {
  if (!g_pGlobalData) return;
  const CGuildListMgr& list = g_pGlobalData->m_GuildList;
  // A page the cache has no room for (the total grew, or the page number is
  // garbled) is dropped rather than written past the cache.
  if (list.page < 0 || list.page >= m_wPages) {
    LogDroppedFrame("guild list: page %d dropped, the list has %d pages", list.page, m_wPages);
    return;
  }
  // The count comes with the list, so it is held within the entries the list object really has.
  const int count = std::clamp(list.count, 0, CGuildListMgr::kEntries);
  for (int i = 0; i < count; i++) {
    const CGuildList& entry = list.entries[i];
    // Each page has its own block of kPageRows rows, so pages may arrive in any order.
    SRow& row = m_Rows[static_cast<size_t>(list.page) * kPageRows + i];
    // The names are fixed fields that may be full to the last byte without a terminator; strnlen
    // stops at the field's end.
    row.guildName.assign(entry.guildName, strnlen(entry.guildName, sizeof entry.guildName));
    row.headName.assign(entry.headName, strnlen(entry.headName, sizeof entry.headName));
    row.memberCount = entry.memberCount;
    row.memberLimit = entry.memberLimit;
    row.level = entry.level;
  }
}

void CGuildEditWndS::Turn(int step) {
  // Without pages the clamp below would get an upper bound of -1, under its lower bound, which
  // std::clamp does not allow.
  if (m_wPages == 0) return;
  m_nPage = std::clamp(m_nPage + step, 0, m_wPages - 1);
  const int total = g_pGlobalData ? g_pGlobalData->m_GuildList.total : 0;
  // The last page shows what is left: with 25 guilds and 10 rows to a page, 25 - 10 * 2 = 5.
  m_nShownRows = m_nPage < m_wPages - 1 ? kPageRows : std::min(kPageRows, total - kPageRows * (m_wPages - 1));
  // The page on screen is asked for while its rows are missing (page 0
  // arrives on opening).
  if (m_nPage > 0 && m_nPage < m_wPages && m_Rows[static_cast<size_t>(m_nPage) * kPageRows].level == -1) {
    SendGuildRequest(GUILD_REQ_LIST, 0, static_cast<WORD>(m_nPage));
  }
}

void CGuildEditWndS::OnAction(CCtrlButtonS* button) {
  // The selection is a row on the screen, so it is checked against the rows shown now; a shorter
  // page may have fewer than the one it was made on.
  if (m_nSelected < 0 || m_nSelected >= m_nShownRows) return;
  const size_t index = static_cast<size_t>(m_nPage) * kPageRows + m_nSelected;
  if (index >= m_Rows.size()) return;
  const SRow& row = m_Rows[index];
  if (button == m_pJoin) {
    if (!RootWindow()) return;
    PostWnd(AUTO_GUILD_INPUT, AUTO_TYPE_TOGGLE, 0);
    // Sent after the message that opens the window, which is to receive it. It carries a pointer
    // into the cached row, so the row must stay unchanged until the window has copied the name.
    PostWnd(kApplyHeadName, 0, reinterpret_cast<intptr_t>(row.headName.c_str()));
  } else {
    // The relation is 0 for friendly and 1 for hostile.
    SendGuildRequest(GUILD_REQ_RELATION, button == m_pFriendly ? 0 : 1, 0, row.guildName.c_str());
  }
}

bool CGuildEditWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGuildEditWndS::Msg");
  if (code == GUILD_LIST_PAGE) {
    // Only the first arrival sizes the cache, by the total known then. Doing it again would wipe
    // the pages already received.
    if (m_wArrivals++ == 0) InitGuildVector();
    AddGuildVecData();
    return true;
  }
  if (code == CN_CLICK) {
    const auto is = [data](const CControl* ctrl) { return ctrl && data == reinterpret_cast<intptr_t>(ctrl); };
    if (is(m_pPrev) || is(m_pNext)) {
      Turn(is(m_pNext) ? 1 : -1);
      return true;
    }
    for (CCtrlButtonS* button : {m_pJoin, m_pFriendly, m_pHostile}) {
      if (is(button)) {
        OnAction(button);
        return true;
      }
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}

bool CGuildEditWndS::OnLeftButtonUp(int x, int y) {
  // As the division rounds toward zero, a click less than one row height above the list also gives
  // row 0, not -1.
  const int row = (y - kListY) / kRowHeight;  // toward zero
  const bool inside = x - kListX > 0 && x - kListX < kClickWidth && row >= 0 && row < m_nShownRows;
  // A click beside the rows or below the last one shown clears the selection; the base class gets
  // the click in either case.
  m_nSelected = inside ? row : -1;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CGuildEditWndS::OnDraw() {
  GUARD("CGuildEditWndS::OnDraw");
  char text[32];
  for (int i = 0; i < m_nShownRows; i++) {
    const size_t index = static_cast<size_t>(m_nPage) * kPageRows + i;
    // Ends the drawing if the cache holds fewer rows than m_nShownRows asks for.
    if (index >= m_Rows.size()) break;
    const SRow& row = m_Rows[index];
    const DWORD colour = KindColor(i == m_nSelected ? kSelectedKind : kRowKind);
    const int y = kListY + kRowHeight * i;
    TextOut(kListX + kColumnOffsets[0], y, row.guildName.c_str(), colour, 0, 0, 0, kListFont);
    TextOut(kListX + kColumnOffsets[1], y, row.headName.c_str(), colour, 0, 0, 0, kListFont);
    std::snprintf(text, sizeof text, "%u/%u", static_cast<unsigned>(row.memberCount), static_cast<unsigned>(row.memberLimit));
    TextOut(kListX + kColumnOffsets[2], y, text, colour, 0, 0, 0, kListFont);
    std::snprintf(text, sizeof text, "%d", row.level);
    TextOut(kListX + kColumnOffsets[3], y, text, colour, 0, 0, 0, kListFont);
  }
  TextOut(178, 14, "加入旅团", kListHeadingColor, 0, 0, 0, kListFont);
  TextOut(50, 42, "旅团名称", kListHeadingColor, 0, 0, 0, kListFont);
  TextOut(180, 42, "旅团长", kListHeadingColor, 0, 0, 0, kListFont);
  TextOut(274, 42, "旅团人数", kListHeadingColor, 0, 0, 0, kListFont);
  TextOut(350, 42, "旅团等级", kListHeadingColor, 0, 0, 0, kListFont);
}

// ---- the application ----

bool CGuildInputWnd::Create(CControl* parent, int page) {
  GUARD("CGuildInputWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  return created;
}

void CGuildInputWnd::OnCreate() {
  GUARD("CGuildInputWnd::OnCreate");
  SetCloseButton(167, 7, 1);
  m_pReason = new CCtrlMultiEdit(40, 24, 2, 1);
  AddControl(m_pReason, -1);
  m_pReason->Create(this, 0, 21, 64, 150, 20);
  m_pReason->SetInitText("最多输入20字。");
  CreateButton(73, 192, &m_pOk, 4, 1, 1, nullptr);
}

bool CGuildInputWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGuildInputWnd::Msg");
  if (code == kApplyHeadName) {
    const char* name = reinterpret_cast<const char*>(data);
    // Copies the name, so the application no longer depends on the list's row. A null name becomes
    // empty.
    m_strHeadName = name ? name : "";
    return true;
  }
  if (code == CN_CLICK && m_pOk && data == reinterpret_cast<intptr_t>(m_pOk)) {
    // The application is addressed by the head's name, not the guild's. It is sent before the
    // window closes, as the reason is still in the edit.
    SendGuildRequest(GUILD_REQ_APPLY, 0, 0, m_strHeadName.c_str(), m_pReason ? m_pReason->GetText() : "");
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGuildInputWnd::OnDraw() {
  GUARD("CGuildInputWnd::OnDraw");
  TextOut(15, 38, "请输入您的入团申请理由：", kListHeadingColor, 0, 0, 0, kListFont);
}
