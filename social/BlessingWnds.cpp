/*
 * Runs the festival windows: two paged lists, the blessings and the pet race, and three text
 * windows for the bottle and the wish. The lists keep no records of their own; they read them from
 * their managers on every draw, and a click only moves the selection. The blessing page and
 * selection are static in the manager, while the pet race window holds its own. The sending
 * windows note the NPC's id when created and later answer that NPC with the edit's text. The
 * reading window is filled by a kFill message, which needs the edit made in OnCreate. Closing is
 * done by posting the window's own code.
 */
#include "social/BlessingWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "controls/ShopWndParts.h"
#include "social/SocialData.h"

REGISTER_TAG_CLASS(CXmasBlessWnd, CCtrlWindowS, "CXmasBlessWnd", 1);
REGISTER_TAG_CLASS(CPetRunWnd, CCtrlWindowS, "CPetRunWnd", 1);
REGISTER_TAG_CLASS(CDrifterSendWnd, CCtrlWindowS, "CDrifterSendWnd", 1);
REGISTER_TAG_CLASS(CDrifterRecvWnd, CCtrlWindowS, "CDrifterRecvWnd", 1);
REGISTER_TAG_CLASS(CMakeAWishWnd, CCtrlWindowS, "CMakeAWishWnd", 1);

namespace {

constexpr int kBlessTextKind = 6, kBlinkPeriod = 768, kBlinkHalf = 384, kBlinkMid = 192, kBlinkDepth = 176;
constexpr DWORD kBlessCellBack = 0x60406080, kBlessTitle = 0xFFFFE080;

// Keeps the kind's red, green and blue and replaces its alpha, so a row can fade without changing
// hue.
DWORD BlessTextColour(int kind, int alpha) {
  return (shopwnd::Colour(kind) & 0x00FFFFFF) | static_cast<DWORD>(alpha) << 24;
}

}  // namespace

int BlinkAlpha(DWORD tick) {
  const int t = static_cast<int>(tick % kBlinkPeriod);
  if (t >= kBlinkHalf) return 255;
  // The bracket rises from 0 to 192 and falls back, giving a triangular dip. At t = 96 it is 96,
  // so the alpha is 255 - 96 * 176 / 192 = 167, and t = 288 gives the same value on the way up.
  return 255 - (kBlinkMid - std::abs(t - kBlinkMid)) * kBlinkDepth / kBlinkMid;
}

// ---- blessings ----

CXmasBlessWnd::~CXmasBlessWnd() { CXmasBlessMgr::Clear(); }

void CXmasBlessWnd::OnCreate() {
  GUARD("CXmasBlessWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  CreateButton(65, 280, &m_pPrev, 312, 1, 1, nullptr);
  CreateButton(225, 280, &m_pNext, 313, 1, 1, nullptr);
  CreateButton(140, 374, &m_pClose, 404, 1, 1, nullptr);
  // The selected text's scrolling counts from this tick, so it needs a value before the first
  // draw.
  m_dwUpdateTick = GetTickCount();
}

void CXmasBlessWnd::EnablePage(bool on) {
  // The buttons are null until OnCreate has run, so this may be called earlier without effect.
  for (CCtrlButtonS* button : {m_pPrev, m_pNext}) {
    if (button) button->SetEnable(on ? 1 : 0);
  }
}

void CXmasBlessWnd::Update() {
  EnablePage(true);
  m_dwUpdateTick = GetTickCount();
}

int CXmasBlessWnd::RowAt(int x, int y) {
  const int dx = x - kListX;
  // The left, right and top edges themselves do not count as hits.
  if (dx <= 0 || dx >= kListWidth || y <= kListY) return -1;
  const int row = (y - kListY) / kRowHeight;
  // Rows repeat every 21 pixels but only the first 15 react. y = 95 is 23 below the top, so row 1
  // with remainder 2 is hit; y = 90 leaves remainder 18 and falls in the gap.
  if (row >= CXmasBlessMgr::s_nRows || (y - kListY) % kRowHeight >= kRowClick) return -1;
  return row;
}

bool CXmasBlessWnd::OnLeftButtonUp(int x, int y) {
  const int row = RowAt(x, y);
  // The selection is a row within the page, not a record index, so it has to be compared with the
  // row number when drawing. A click outside the rows keeps the old selection.
  if (row >= 0) CXmasBlessMgr::s_nSelected = row;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CXmasBlessWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CXmasBlessWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pPrev)) {
    // On the first page the click is taken but nothing changes, not even the scroll start.
    if (CXmasBlessMgr::s_nPage > 1) {
      CXmasBlessMgr::PageUp();
      Update();
    }
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pNext)) {
    // When PageDown returns false both buttons go off, so no further page can be asked for until
    // Update switches them on again.
    EnablePage(CXmasBlessMgr::PageDown());
    m_dwUpdateTick = GetTickCount();
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pClose)) {
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CXmasBlessWnd::OnClickCloseButton() { PostWnd(WND_XMAS_BLESS, 0, 0); }

void CXmasBlessWnd::OnDraw() {
  GUARD("CXmasBlessWnd::OnDraw");
  const DWORD now = GetTickCount();
  for (int r = 0; r < CXmasBlessMgr::s_nRows; r++) {
    // The row is an offset from the page's first record. A missing record ends the drawing, so the
    // rows above it still show.
    const SXmasBlessRecord* record = CXmasBlessMgr::GetRecord(CXmasBlessMgr::s_nFirst + r);
    if (!record) break;
    const int top = kListY + r * kRowHeight;
    const bool selected = r == CXmasBlessMgr::s_nSelected;
    if (selected) {
      DrawLightingRect(kBlessCellBack, 30, top, 52, 15);
      DrawLightingRect(kBlessCellBack, 91, top, 109, 15);
      DrawLightingRect(kBlessCellBack, 209, top, 109, 15);
      if (g_pFontCache) {
        // The selected blessing's full text scrolls below the list, one step per 128 ms since the
        // last update. The unsigned difference stays right when the tick count wraps.
        g_pFontCache->DrawScrollText(m_nScreenX + 27, m_nScreenY + 312, record->strText.c_str(), shopwnd::Colour(kBlessTextKind),
                                     243, 55, static_cast<int>((now - m_dwUpdateTick) / 128), 16, 4, 0);
      }
    }
    // A blessing for the player blinks only while it is not selected; picking it makes it steady
    // and readable.
    const int alpha = !selected && (record->dwFlags & CXmasBlessMgr::kForMe) ? BlinkAlpha(now) : 255;
    const DWORD colour = BlessTextColour(kBlessTextKind, alpha);
    char id[16];
    std::snprintf(id, sizeof id, "%05u", static_cast<unsigned>(record->dwId));
    shopwnd::Centred(*this, 57, top + 3, id, colour);
    shopwnd::Centred(*this, 146, top + 3, record->strSender.c_str(), colour);
    shopwnd::Centred(*this, 264, top + 3, record->strReceiver.c_str(), colour);
  }
  char pages[32];
  std::snprintf(pages, sizeof pages, "%d / %d", CXmasBlessMgr::s_nPage, CXmasBlessMgr::s_nPages);
  const DWORD style = shopwnd::Colour(kBlessTextKind);
  shopwnd::Centred(*this, 172, 285, pages, style);
  shopwnd::Centred(*this, 178, 24, "祝福", style);
  TextOut(45, 58, "编号", style, 0, 0, 0, 1);
  TextOut(128, 58, "发送人", style, 0, 0, 0, 1);
  TextOut(247, 58, "接受人", style, 0, 0, 0, 1);
}

// ---- the pet race ----

void CPetRunWnd::OnCreate() {
  GUARD("CPetRunWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  SetCloseButton(362, 12, 1);
  CreateButton(150, 300, &m_pPrev, 312, 1, 1, nullptr);
  CreateButton(265, 300, &m_pNext, 313, 1, 1, nullptr);
  CreateButton(17, 267, &m_pExtra[0], 469, 1, 1, nullptr);
  CreateButton(17, 299, &m_pExtra[1], 531, 1, 1, nullptr);
  m_pGroups = new CCtrlRadioGroup;
  // The group is added to the window before it is created with the window as parent.
  AddControl(m_pGroups, -1);
  m_pGroups->Create(this, 19, 47, 532, 5, 4, -34, 1);
  // The counts start at zero and the first draw would show an empty list without this call.
  Update();
}

void CPetRunWnd::Update() {
  m_nCount = CPetRunMgr::GetCount(m_nList);
  // Rounds up: 23 entries make 3 pages, 20 make 2, and an empty list makes 0.
  m_nPages = (m_nCount + kRowsPerPage - 1) / kRowsPerPage;
}

int CPetRunWnd::EntryAt(int x, int y) const {
  if (x <= kListX || x >= kListX + kListWidth || y <= kListY) return -1;
  const int row = (y - kListY) / kRowHeight;
  // The remainder may equal 16 here, so 17 of the 23 pixels in each row react.
  if (row >= kRowsPerPage || (y - kListY) % kRowHeight > kRowClick) return -1;
  // Pages count from 0, so row 3 of page 2 is entry 23. The result is an index into the whole
  // list, and the last page's blank rows give -1.
  const int entry = m_nPage * kRowsPerPage + row;
  return entry < m_nCount && CPetRunMgr::GetRecord(m_nList, entry) ? entry : -1;
}

bool CPetRunWnd::OnLeftButtonUp(int x, int y) {
  const int entry = EntryAt(x, y);
  if (entry >= 0) m_nSelected = entry;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CPetRunWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPetRunWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pPrev)) {
    // The page is stepped before the multiplication, so going from page 2 to page 1 selects entry
    // 10, the first of the new page.
    if (m_nPage > 0) m_nSelected = --m_nPage * kRowsPerPage;
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pNext)) {
    // With no pages the limit is -1, so an empty list never leaves page 0.
    if (m_nPage < m_nPages - 1) m_nSelected = ++m_nPage * kRowsPerPage;
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CPetRunWnd::OnClickCloseButton() { PostWnd(WND_PET_RUN, 0, 0); }

void CPetRunWnd::OnDraw() {
  GUARD("CPetRunWnd::OnDraw");
  const DWORD style = shopwnd::Colour(kBlessTextKind);
  char pages[32];
  // The stored page is zero-based and shown from one; an empty list reads "0 / 0".
  std::snprintf(pages, sizeof pages, "%d / %d", m_nPages ? m_nPage + 1 : 0, m_nPages);
  shopwnd::Centred(*this, 235, 306, pages, style);
  const struct {
    const char* head;
    int x, width;
  } columns[] = {{"主人名", 88, 102}, {"宠物名", 194, 102}, {"得票", 300, 38}, {"投票", 342, 38}};
  for (const auto& c : columns) shopwnd::Centred(*this, c.x + c.width / 2, 54, c.head, style);
  const DWORD now = GetTickCount();
  for (int r = 0; r < kRowsPerPage; r++) {
    const int index = m_nPage * kRowsPerPage + r;
    if (index >= m_nCount) break;
    const CPetRunRecord* entry = CPetRunMgr::GetRecord(m_nList, index);
    if (!entry) break;
    const int y = kListY + r * kRowHeight;
    // The selection is compared as a list index, so it is highlighted only on the page that holds
    // it.
    const bool selected = index == m_nSelected;
    if (selected) {
      for (const auto& c : columns) DrawLightingRect(kBlessCellBack, c.x, y, c.width, 16);
    }
    // The player's own entry blinks until it is selected, when the highlight marks it instead.
    const DWORD colour = BlessTextColour(kBlessTextKind, !selected && entry->IsOwn() ? BlinkAlpha(now) : 255);
    TextOut(88, y, entry->GetOwner(), colour, 0, 0, 0, 1);
    TextOut(194, y, entry->GetPet(), colour, 0, 0, 0, 1);
    char count[16];
    std::snprintf(count, sizeof count, "%5d", entry->GetVotes());
    shopwnd::RightAligned(*this, 338, y, count, colour);
    std::snprintf(count, sizeof count, "%5d", entry->GetSecond());
    shopwnd::RightAligned(*this, 380, y, count, colour);
  }
}

// ---- the drifting bottle and the wish ----

namespace {

constexpr int kBottleOkLook = 425, kBottleCancelLook = 426;

// A three-line edit of `limit` bytes (0: it takes nothing), `width` pixels wide.
CCtrlMultiEdit* NewTextBox(CCtrlWindowS& wnd, int limit, int x, int y, int width, int height, BYTE editable) {
  // The edit's width is also given as a count of 6-pixel columns: 154 pixels make 25, the fraction
  // being dropped.
  auto* edit = new CCtrlMultiEdit(limit, width / 6, 3, editable);
  wnd.AddControl(edit, -1);
  edit->Create(&wnd, 0, x, y, width, height);
  return edit;
}

void AnswerNpc(int32_t npc, CCtrlMultiEdit* edit) {
  // Without a connection object or an edit nothing is sent; the callers get no sign of it.
  if (!g_pGameControl || !edit) return;
  const std::string text = edit->GetText();
  // The whole text, possibly none: an empty body is the server's to judge.
  g_pGameControl->SEND_Npc_Msgbox(npc, text.empty() ? "" : text.data(), static_cast<int>(text.size()));
}

}  // namespace

int CDrifterSendWnd::TextLimit(int mode) { return mode == MODE_BOTTLE ? 64 : mode == MODE_BLESSING ? 100 : 0; }

void CDrifterSendWnd::OnCreate() {
  GUARD("CDrifterSendWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  // The id is noted at creation, so the answer goes to the NPC the window was opened from even if
  // another is current by then.
  m_nNpcId = shopwnd::NpcId();
  // The limit is fixed here from the mode, so the mode must be set before the window is created. A
  // mode other than the two gives an edit that takes nothing.
  m_pEdit = NewTextBox(*this, TextLimit(m_nMode), 141, 46, 154, 56, 1);
  CreateButton(64, 113, &m_pOk, kBottleOkLook, 1, 1, nullptr);
  CreateButton(197, 113, &m_pCancel, kBottleCancelLook, 1, 1, nullptr);
}

void CDrifterSendWnd::OnDraw() {
  GUARD("CDrifterSendWnd::OnDraw");
  const char* title = m_nMode == MODE_BOTTLE ? "恋 爱 漂 流 瓶" : m_nMode == MODE_BLESSING ? "登记祝福信息" : nullptr;
  // An unknown mode shows neither title nor explanation.
  if (!title) return;
  TextOut(30, 18, title, kBlessTitle, 0, 0, 0, 1);
  const char* text = m_nMode == MODE_BOTTLE ? "把思念寄托在这小小\n的瓶子里，随着海浪，\n漂到最心爱的人那里。"
                                            : "请输入祝福文字\n注意：GM有随时删除有不文明或不良信息的权利";
  // Wrapped in a box 108 pixels wide with 16-pixel lines; the box reaches the
  // window's bottom, so the few lines never scroll.
  if (g_pFontCache) {
    // The box is 150 - 43 = 107 pixels high. The spacing passed is what remains of the 16-pixel
    // line after the font's own height.
    g_pFontCache->DrawScrollText(m_nScreenX + kExplainX, m_nScreenY + kExplainY, text, shopwnd::Colour(kBlessTextKind),
                                 kExplainWidth, m_nHeight - kExplainY, 0, 0,
                                 kExplainLineHeight - CFontCacheD3D::GetFontSize(1), 0);
  }
}

bool CDrifterSendWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CDrifterSendWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    if (m_pEdit) {
      // The text has to be sent before the close is posted, since the edit belongs to this window.
      AnswerNpc(m_nNpcId, m_pEdit);
      PostWnd(WND_DRIFTER_SEND, 0, 0);
    }
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pCancel)) {
    PostWnd(WND_DRIFTER_SEND, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CDrifterSendWnd::OnClickCloseButton() { PostWnd(WND_DRIFTER_SEND, 0, 0); }

void CDrifterRecvWnd::OnCreate() {
  GUARD("CDrifterRecvWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  // The last argument makes the box read-only: the message can be shown but not altered.
  m_pEdit = NewTextBox(*this, 128, 30, 53, 260, 40, 0);
  CreateButton(34, 115, &m_pButtons[0], 428, 1, 1, nullptr);
  CreateButton(124, 115, &m_pButtons[1], 429, 1, 1, nullptr);
  CreateButton(214, 115, &m_pButtons[2], kBottleCancelLook, 1, 1, nullptr);
}

void CDrifterRecvWnd::OnDraw() {
  GUARD("CDrifterRecvWnd::OnDraw");
  char line[64];
  // A long name is cut so that the line fits in 63 bytes and its ending zero.
  std::snprintf(line, sizeof line, "%s 书...", m_strSender.c_str());
  TextOut(175, 95, line, shopwnd::Colour(kBlessTextKind), 0, 0, 0, 1);
  TextOut(30, 18, "恋 爱 漂 流 瓶", kBlessTitle, 0, 0, 0, 1);
}

bool CDrifterRecvWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CDrifterRecvWnd::Msg");
  if (code == kFill) {
    // The sender's name, a zero and the message, `type` bytes in all: the
    // zero is looked for only within them; without one the whole data is the
    // name and there is no message. Nothing changes while there is no box.
    if (!m_pEdit) return true;
    const char* bytes = reinterpret_cast<const char*>(data);
    // Null data or a length of zero or less counts as no bytes, which empties both the name and
    // the message.
    const size_t total = bytes && type > 0 ? static_cast<size_t>(type) : 0;
    const size_t name = total ? strnlen(bytes, total) : 0;
    m_strSender.assign(total ? bytes : "", name);
    // For "Ann", a zero and "Hello", 9 bytes in all, the name is 3 and the rest 9 - 3 - 1 = 5,
    // starting at byte 4. If the zero is the last byte the rest is 0.
    const size_t rest = name + 1 < total ? total - name - 1 : 0;
    // The message need not end in a zero, so it is copied into a string first to give SetText a
    // terminated one. A second zero within the rest ends it early.
    m_pEdit->SetText(rest ? std::string(bytes + name + 1, strnlen(bytes + name + 1, rest)).c_str() : "");
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pButtons[0])) {
    if (g_pGameControl) {
      // The name goes with its length and without an ending zero. The window stays open, so the
      // other buttons can still be used.
      g_pGameControl->SEND_Lover_Function(2, nullptr, reinterpret_cast<const BYTE*>(m_strSender.data()),
                                          static_cast<int>(m_strSender.size()));
    }
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pButtons[1])) {
    if (g_pGameControl) g_pGameControl->SEND_Add_Friend(m_strSender.c_str());
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pButtons[2])) {
    PostWnd(WND_DRIFTER_RECV, 2, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CDrifterRecvWnd::OnClickCloseButton() { PostWnd(WND_DRIFTER_RECV, 2, 0); }

void CMakeAWishWnd::OnCreate() {
  GUARD("CMakeAWishWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  m_nNpcId = shopwnd::NpcId();
  SetCloseButton(396, 9, 1);
  m_pEdit = NewTextBox(*this, kLimit, 120, 36, 270, 55, 1);
  CreateButton(46, 72, &m_pOk, kBottleOkLook, 1, 1, nullptr);
}

bool CMakeAWishWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMakeAWishWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    // The window closes after this whether or not anything could be sent.
    AnswerNpc(m_nNpcId, m_pEdit);
    PostWnd(WND_MAKE_A_WISH, 2, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CMakeAWishWnd::OnClickCloseButton() { PostWnd(WND_MAKE_A_WISH, 2, 0); }
