/*
 * Gathers player names in several windows and sends them to the server: an invitation list filled
 * one character at a time, a sheet of typed guest names, and lists of nearby players to pick one
 * from. A nearby list is a snapshot taken in Create before the controls are made; drawing tracks
 * the pointer and sets m_dwSelected, which OK then reads. The invitation list is fed by
 * WND_NAME_LIST_Q messages and joins its names into one text, with separator and request chosen by
 * the kind. Rows hold copies of id, name and state bits, not character pointers, so a player who
 * leaves the map stays listed. Closing is posted as a message instead of being done inside the
 * window's own handlers.
 */
#include "social/NameListWnds.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "model/chat/ZerbOrvek.h"
#include "controls/LockButton.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "controls/PanelDigits.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "controls/ShopWndParts.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "gui/CtrlWindow.h"

REGISTER_TAG_CLASS(CNameListWndQ, CCtrlWindowS, "CNameListWndQ", 1);
REGISTER_TAG_CLASS(CTypeinNameWnd, CCtrlWindowS, "CTypeinNameWnd", 1);
REGISTER_TAG_CLASS(CNameListWndS, CCtrlWindowS, "CNameListWndS", 1);
REGISTER_TAG_CLASS(CLeaderListWnd, CCtrlWindowS, "CLeaderListWnd", 1);
// The second argument must match the C++ base: these two derive from the nearby-player list, not
// directly from CCtrlWindowS.
REGISTER_TAG_CLASS(CMiscSelPlyWnd, CNameListWndS, "CMiscSelPlyWnd", 1);
REGISTER_TAG_CLASS(CSelServerNameWnd, CNameListWndS, "CSelServerNameWnd", 1);

namespace {

constexpr DWORD kPickFrameColor = 0xFF8090B0, kPickTextColor = 0xFFFFFFFF;
// The close cross and fold switch at the windows' corners (as small as the
// 20 pixels the picker leaves them at its right edge).
constexpr int kPickCloseSkin = 1, kPickSwitchSkin = 2, kPickOkLook = 4, kPickDeleteLook = 5, kPickVexLook = 740;
constexpr int kPickLockSkin = 1;
// Used as a mask on a colour: the RGB part stays and the alpha is capped at half, so 0xFFFFFFFF
// becomes 0x80FFFFFF.
constexpr DWORD kHalfAlpha = 0x80FFFFFF;
constexpr WORD kMaskedShowFlag = 0x40;
constexpr DWORD kBarredMark = 8;
// Text kinds, not colours: CTextColor::GetColorIndex turns them into an index before a colour is
// looked up.
constexpr int kSelectedTextKind = 7, kNameTextKind = 6, kGoneTextKind = 8;
// Bit positions, not masks: the group test shifts the status right by 2 and keeps the lowest bit.
constexpr int kIMStatusBit = 4, kNameGroupBit = 2;
constexpr int kPickerStatusEx = 19;
constexpr int kLeaderInfoKind = 6;
constexpr WORD kGuildInvite = 102, kGuildRelation = 123, kGuildJoin = 109, kGuildRelationParam = 4;
constexpr WORD kEngageNames = 1;
constexpr int kGuestEditWidth = 145, kGuestEditHeight = 12;
// The longest body one request carries.
constexpr size_t kJoinedLimit = CGameControl::kSendSize - MsgHeader::kSize;

const char kVexTip[] = "将选中对象添加为缇索好友";

CMapArray* PickerMap() { return g_pGlobalData ? &g_pGlobalData->m_MapArray : nullptr; }

// Looks the id up afresh on each call, so the result is null once the character is no longer on
// the map. Id 0 means nobody and is never looked up.
CSimpleCharacter* PickerCharacter(DWORD id) {
  CMapArray* map = PickerMap();
  return map && id ? map->FindCharacter(id) : nullptr;
}

// Gives an empty string for a missing name, so callers can use strcmp and strlen without a null
// test.
const char* CharacterName(const CSimpleCharacter& c) {
  const char* name = c.GetInfoText(0);
  return name ? name : "";
}

// Falls back to white while there is no game data to hold the colour table.
DWORD PickerTextColour(int kind) {
  return g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kind)) : kPickTextColor;
}

// Whether the messenger's name groups hold the name already.
bool InNameGroups(const char* name, DWORD value) {
  // Shift binds tighter than &, and & tighter than &&, so this tests one bit: a status of 4
  // (binary 100) gives 1, a status of 3 gives 0. Without a player character the answer is false.
  return g_pCharacter && (g_pCharacter->m_SelfHelper.TranslateStatus(0, value, name, 0) >> kNameGroupBit & 1);
}

bool IMButtonWanted() {
  return g_bIMEnable && g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(kIMStatusBit);
}

// Accepts null because the messenger button exists only when IMButtonWanted held at creation. Show
// and enable change together, so a hidden button is also disabled.
void ShowPickButton(CCtrlButtonS* button, bool on) {
  if (!button) return;
  button->SetShow(on ? 1 : 0);
  button->SetEnable(on ? 1 : 0);
}

// Acts only on a window without a size. A window that already has its frame keeps its own width
// and height, which is why later placement reads m_nWidth and m_nHeight instead of the constants.
void PlainPickPanel(CCtrlWindowS& wnd, int width, int height) {
  if (wnd.m_nWidth <= 0 || wnd.m_nHeight <= 0) MakePlainPanel(wnd, width, height);
}

// The scroll is added to the window before it is created. A negative range, from a list shorter
// than its view, becomes 0.
CCtrlScroll* NewPickScroll(CCtrlWindowS& wnd, int x, int y, int width, int height, int range) {
  auto* scroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  wnd.AddControl(scroll, -1);
  scroll->Create(&wnd, x, y, width, height, SCROLL_DEFAULT_SKIN);
  scroll->SetRange(std::max(range, 0));
  return scroll;
}

CCtrlEdit* NewPickEdit(CCtrlWindowS& wnd, int x, int y, int width, int height, const char* tip, DWORD style) {
  auto* edit = new CCtrlEdit;
  wnd.AddControl(edit, -1);
  edit->Create(&wnd, 1, -1, kPickTextColor, style, x, y, width, height);
  if (tip) edit->SetTips(tip);
  return edit;
}

// A name with the filled bar of a selection behind it.
void DrawPickedName(CCtrlWindowS& wnd, int x, int y, const NameListItem& item, bool selected, DWORD barColour,
                    int colourIndex) {
  if (selected && g_pGraphic) {
    // FillRect takes screen coordinates, while the name drawing below takes window coordinates, so
    // only the bar adds the window's origin.
    const int left = wnd.m_nScreenX + x, top = wnd.m_nScreenY + y;
    g_pGraphic->FillRect(barColour & kHalfAlpha, left, top, left + STRLEN(item.szName, 1), top + 12);
  }
  if (g_pCharacter) {
    // DrawName gets the address of a local copy, so the const item cannot be altered through it.
    DWORD bits = item.dwValue;
    g_pCharacter->m_SelfHelper.DrawName(0, &wnd, x, y, item.szName, colourIndex, &bits);
  } else {
    wnd.TextOut(x, y, item.szName, kPickTextColor, 0, 0, 0, 1);
  }
}

// Adds the name's translated messenger status to the query, or 0 when there is no player character
// to translate it.
void AskPeerIM(const NameListItem& item) {
  const DWORD bits = g_pCharacter ? g_pCharacter->m_SelfHelper.TranslateStatus(0, item.dwValue, item.szName, 0) : 0;
  CZerbOrvek::QueryPeerIM(item.szName, 0, 0, bits);
}

// A text broken into lines of the box's width, as many lines as the box holds.
void DrawWrapped(CControl& wnd, int x, int y, int width, int height, const char* text) {
  if (!text) return;
  const char* end = text + std::strlen(text);
  const int font = 1, lineHeight = GbkFontSize(font);
  for (int top = y; *text && top + lineHeight <= y + height; top += lineHeight) {
    const char* stop = text;
    // Advances by whole GBK characters, so a two-byte character is never split between lines. The
    // first character of a line is taken even if it is wider than the box; otherwise a very narrow
    // box would yield empty lines and never move on in the text. With a 12 pixel line height, a
    // box at y 40 and 64 high takes five lines, at 40, 52, 64, 76 and 88; a sixth would end at
    // 112, past 104.
    while (stop < end) {
      const char* next = NextGbkCharIn(stop, end);
      if (stop != text && STRLENRANGE(text, next, font) > width) break;
      stop = next;
    }
    const std::string line(text, stop);
    wnd.TextOut(x, top, line.c_str(), kPickTextColor, 0, 0, 0, font);
    text = stop;
  }
}

// Control messages carry the sender's address in data. A button that was not created is null and
// matches nothing, not even data 0.
bool IsButton(intptr_t data, const CControl* button) {
  return button && data == reinterpret_cast<intptr_t>(button);
}

}  // namespace

// The name buffer is zeroed first, so the stored name is always terminated. A name that fills
// kNameSize or more has no room for its terminator and is dropped whole, not cut, which leaves an
// empty name; cutting could split a GBK character.
void SetNameListItem(NameListItem& item, DWORD id, const char* name, DWORD value) {
  item.dwId = id;
  std::memset(item.szName, 0, sizeof item.szName);
  const size_t length = name ? strnlen(name, NameListItem::kNameSize) : 0;
  if (length < static_cast<size_t>(NameListItem::kNameSize)) std::memcpy(item.szName, name, length);
  item.dwValue = value;
}

void CopyNameListItem(NameListItem& to, const NameListItem& from) { SetNameListItem(to, from.dwId, from.szName, from.dwValue); }

// ---- the invitation list ----

int CNameListWndQ::MaxNames(int kind) {
  switch (kind) {
    case KIND_GUILD:
    case KIND_FRIEND: return 10;
    case KIND_TEAM: return 9;
    case KIND_ENGAGE: return -1;
    default: return 1;
  }
}

// The separator belongs to the request format: slashes between friends, a form feed (0x0C) for the
// other kinds.
char CNameListWndQ::Separator(int kind) { return kind == KIND_FRIEND ? '/' : '\x0C'; }

int CNameListWndQ::FrameOf(int kind) {
  switch (kind) {
    case KIND_FRIEND: return 56;
    case KIND_TEAM: return 94;
    case KIND_ENGAGE: return 199;
    default: return 55;
  }
}

// The function-local static registers the values on the first call; later calls return the same
// reference.
SWindowClassValues& CNameListWndQ::ClassValues() {
  static SWindowClassValues& values = RegisterWindowClassValues({});
  return values;
}

CNameListWndQ::CNameListWndQ(int kind) { SetKind(kind); }

// The limit is derived from the kind, so a change of kind has to go through here to keep the two
// in step. Names already in the list are not trimmed.
void CNameListWndQ::SetKind(int kind) {
  m_nKind = kind;
  m_nMaxNames = MaxNames(kind);
}

void CNameListWndQ::OnCreate() {
  GUARD("CNameListWndQ::OnCreate");
  const bool engage = m_nKind == KIND_ENGAGE;
  PlainPickPanel(*this, kWidth, engage ? kEngageHeight : kHeight);
  if (!m_pCloseButton) SetCloseButton(m_nWidth - 20, 6, kPickCloseSkin);
  if (!engage && !m_pSwitchButton) SetSwitchButton(m_nWidth - 40, 6, kPickSwitchSkin);
  const char* okTip = m_nKind == KIND_FRIEND ? "确定发出交友信息" : m_nKind == KIND_TEAM ? "确定发出组队信息" : nullptr;
  // OK sits with its right edge 20 pixels inside the window's and its top 44
  // pixels above the bottom edge; the delete button left of it.
  int okX = engage ? 80 : 0, okY = engage ? 350 : m_nHeight - 44;
  CreateButton(okX, okY, &m_pOK, kPickOkLook, 1, 1, okTip);
  // OK can be right-aligned only after creation, when its width is known. In a window 200 wide
  // with a 60 wide button, OK moves to 120, delete goes to 70 and the messenger button to 20.
  if (!engage && m_pOK) {
    okX = m_nWidth - 20 - m_pOK->m_nWidth;
    m_pOK->Move(okX, okY);
  }
  CreateButton(okX - 50, okY, &m_pDelete, kPickDeleteLook, 1, 1, "删除当前选中的名字");
  if (m_nKind == KIND_FRIEND || m_nKind == KIND_TEAM) {
    // The edit keeps its default limit: a typed name gets no check of its own.
    const char* tip = m_nKind == KIND_FRIEND ? "直接输入远方好友的名字" : "输入远方一个朋友的名字可直接组队";
    m_pEdit = NewPickEdit(*this, 33, 292, 155, 14, tip, CS_NOBACK);
  }
  if (engage) m_pScroll = NewPickScroll(*this, 180, 113, 18, 200, 0);
  if (m_nKind != KIND_FRIEND && !engage && IMButtonWanted()) {
    CreateButton(okX - 100, okY, &m_pVex, kPickVexLook, 0, 0, kVexTip);
  }
}

// The null test inside IsPlayerName must come first, as the name is read from the character next.
// Duplicates are found by name, not id, because the name is what gets sent.
bool CNameListWndQ::IsValidName(const CSimpleCharacter* character) const {
  if (!CNameListWndS::IsPlayerName(character)) return false;
  const char* name = CharacterName(*character);
  if (!*name) return false;
  return std::none_of(m_Items.begin(), m_Items.end(),
                      [name](const NameListItem& item) { return std::strcmp(item.szName, name) == 0; });
}

// Refuses an id not on the map, a character IsValidName rejects and a full list, and then leaves
// the list unchanged. The state bits are copied at this moment, and the messenger test later uses
// that copy.
bool CNameListWndQ::AddCharacter(DWORD id) {
  const CSimpleCharacter* character = PickerCharacter(id);
  if (!IsValidName(character)) return false;
  if (m_nMaxNames >= 0 && static_cast<int>(m_Items.size()) >= m_nMaxNames) return false;
  NameListItem item;
  SetNameListItem(item, id, CharacterName(*character), character->GetStateBits());
  m_Items.push_back(item);
  if (m_pScroll) m_pScroll->SetRange(static_cast<int>(m_Items.size()));
  return true;
}

int CNameListWndQ::RowAt(int x, int y) const {
  const int dx = x - kListX, dy = y - kListY;
  // Negative offsets are refused before the division, which rounds towards zero: a point one pixel
  // above the list would otherwise count as row 0.
  if (dx < 0 || dy < 0) return -1;
  // The remainders reject points in the gaps between columns and rows. The limit itself still
  // counts as inside, since the test is a strict greater-than.
  if (dx % (kColumnWidth + kGap) > kColumnWidth || dy % kRowPitch > kRowHeight) return -1;
  const int row = dy / kRowPitch + m_nScrollPos;
  return row < static_cast<int>(m_Items.size()) ? row : -1;
}

// Turns a row outside the list into -1, so UpdateVexButton can index m_Items after a mere sign
// test. Change the selection through here, or the messenger button will reflect the previous row.
void CNameListWndQ::SelectRow(int row) {
  m_nSelected = row >= 0 && row < static_cast<int>(m_Items.size()) ? row : -1;
  UpdateVexButton();
}

// Offers the button only for a selected name that the messenger's groups do not hold yet.
void CNameListWndQ::UpdateVexButton() {
  const bool offer = m_nSelected >= 0 && !InNameGroups(m_Items[static_cast<size_t>(m_nSelected)].szName,
                                                       m_Items[static_cast<size_t>(m_nSelected)].dwValue);
  ShowPickButton(m_pVex, offer);
}

// A press that hits no row gives -1 and so clears the selection.
bool CNameListWndQ::OnLeftButtonDown(int x, int y) {
  SelectRow(RowAt(x, y));
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

// The rows after the erased one move up, so keeping the index would silently select the next name.
// The selection is therefore dropped, and the button with it.
void CNameListWndQ::DeleteSelected() {
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_Items.size())) return;
  m_Items.erase(m_Items.begin() + m_nSelected);
  if (m_pScroll) m_pScroll->SetRange(static_cast<int>(m_Items.size()));
  SelectRow(-1);
}

std::string CNameListWndQ::JoinedText() const {
  const char separator = Separator(m_nKind);
  std::string text;
  auto append = [&](const char* name) {
    // Counts the separator only when something precedes the name. For friends, "Al" takes 2 bytes
    // and "Bob" then adds 1 + 3, giving the 6 bytes of "Al/Bob". A name that would pass the limit
    // is left out whole.
    const size_t more = (text.empty() ? 0 : 1) + std::strlen(name);
    if (text.size() + more > kJoinedLimit) return false;
    if (!text.empty()) text += separator;
    text += name;
    return true;
  };
  for (const NameListItem& item : m_Items) {
    // The first name that does not fit ends the text; later names and the typed one are not tried.
    if (!append(item.szName)) return text;
  }
  // The typed name is not among m_Items, so it escapes both the name limit and the duplicate test,
  // and it goes last.
  if (m_pEdit && *m_pEdit->GetText()) append(m_pEdit->GetText());
  return text;
}

// The guild and engagement requests take the text with its length, the friend and team ones as a
// terminated string.
void CNameListWndQ::SendString(const std::string& text) {
  if (!g_pGameControl) return;
  switch (m_nKind) {
    case KIND_GUILD: {
      MsgHeader head;
      head.param1 = kGuildInvite;
      g_pGameControl->SEND_Guild(head, text.data(), static_cast<int>(text.size()));
      break;
    }
    case KIND_FRIEND:
      // Through the messenger when it runs, which counts the friends it adds.
      if (g_bIMEnable) {
        CZerbOrvek::SEND_Add_Friend(text.c_str(), 0);
      } else {
        g_pGameControl->SEND_Add_Friend(text.c_str());
      }
      break;
    case KIND_TEAM: g_pGameControl->SEND_Group_Add(text.c_str()); break;
    case KIND_ENGAGE:
      g_pGameControl->SEND_Engage_Oper(shopwnd::NpcId(), kEngageNames, reinterpret_cast<const BYTE*>(text.data()),
                                       static_cast<int>(text.size()));
      break;
    default: break;
  }
}

// With no names nothing is sent, but the window closes all the same.
void CNameListWndQ::OnOk() {
  const std::string text = JoinedText();
  if (!text.empty()) SendString(text);
  OnClickCloseButton();
}

void CNameListWndQ::Query_Vex() {
  if (m_nSelected >= 0 && m_nSelected < static_cast<int>(m_Items.size())) {
    AskPeerIM(m_Items[static_cast<size_t>(m_nSelected)]);
  }
}

bool CNameListWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNameListWndQ::Msg");
  if (code == WND_NAME_LIST_Q) {
    // The character id travels in type. The message counts as handled even when the character is
    // refused.
    AddCharacter(static_cast<DWORD>(type));
    return true;
  }
  if (code == CN_SCROLL && IsButton(data, m_pScroll)) {
    m_nScrollPos = static_cast<int>(type);
    return true;
  }
  if (code == CN_CLICK) {
    if (IsButton(data, m_pOK)) {
      OnOk();
      return true;
    }
    if (IsButton(data, m_pDelete)) {
      DeleteSelected();
      return true;
    }
    if (IsButton(data, m_pVex)) {
      Query_Vex();
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CNameListWndQ::OnDraw() {
  GUARD("CNameListWndQ::OnDraw");
  if (!m_bVisible) return;
  if (m_nKind == KIND_ENGAGE) {
    DrawWrapped(*this, 32, 40, 156, 64, GetText());
  } else {
    // Shows how many names the kind allows, not how many are listed. The engagement window has no
    // such limit and shows its wrapped text instead.
    DrawPanelDigits(m_nScreenX + (m_nKind == KIND_FRIEND ? 53 : 68), m_nScreenY + 95, m_nMaxNames, false);
  }
  const DWORD bar = PickerTextColour(kSelectedTextKind);
  const int nameColour = CTextColor::GetColorIndex(kNameTextKind);
  for (int i = 0; i < kShownRows; i++) {
    // The scroll position is the index of the first row drawn; the bounds test ends the loop when
    // fewer rows remain than fit.
    const int index = m_nScrollPos + i;
    if (index < 0 || index >= static_cast<int>(m_Items.size())) break;
    DrawPickedName(*this, kListX + 3, kListY + i * kRowPitch + 2, m_Items[static_cast<size_t>(index)],
                   index == m_nSelected, bar, nameColour);
  }
}

void CNameListWndQ::OnClickCloseButton() { PostWnd(WND_NAME_LIST_Q, 0, 5); }

// ---- the guest names ----

void CTypeinNameWnd::OnCreate() {
  GUARD("CTypeinNameWnd::OnCreate");
  PlainPickPanel(*this, kWidth, kHeight);
  if (!m_pCloseButton) SetCloseButton(190, 21, kPickCloseSkin);
  CreateButton(80, 320, &m_pOK, kPickOkLook, 1, 1, nullptr);
  // The edits are a view onto kRows stored names. The range is the number of rows that do not fit,
  // so at the last scroll position the last edit shows the last row.
  m_pScroll = NewPickScroll(*this, 182, 60, 18, 280, std::max(kRows - m_nEditCount, 0));
  if (m_nEditCount >= kRows) {
    m_pScroll->SetShow(0);
    m_pScroll->SetEnable(0);
  }
  for (int i = 0; i < m_nEditCount; i++) {
    m_pEdits[i] = NewPickEdit(*this, 30, 70 + 25 * i, kGuestEditWidth, kGuestEditHeight, "请输入您想邀请的宾客名字",
                              CS_NOBACK);
    m_pEdits[i]->SetFrame(1, kPickFrameColor);
  }
  Init();
}

// Creates all rows as empty strings. EditChanged ignores an index beyond m_Rows, so no typed name
// is kept before this has run.
void CTypeinNameWnd::Init() { m_Rows.assign(kRows, std::string()); }

void CTypeinNameWnd::EditChanged(int index) {
  // An edit stands for a different row after scrolling: edit 2 at scroll position 3 writes row 5.
  const size_t row = static_cast<size_t>(m_nScrollPos + index);
  if (row >= m_Rows.size()) return;
  const char* text = m_pEdits[index]->GetText();
  for (int j = 0; j < m_nEditCount; j++) {
    // Empty text never counts as a duplicate, so several edits may stay blank. A name equal to
    // that of another edit on show is removed from both the edit and its row, and the earlier
    // entry stays.
    if (j == index || !m_pEdits[j] || !*text || std::strcmp(m_pEdits[j]->GetText(), text) != 0) continue;
    m_pEdits[index]->ClearText();
    m_Rows[row].clear();
    return;
  }
  m_Rows[row] = text;
}

std::string CTypeinNameWnd::JoinedNames() const {
  std::string text;
  for (const std::string& row : m_Rows) {
    if (row.empty()) continue;
    // Reserves a byte for the separator even before the first name, so the result never exceeds
    // the limit.
    if (text.size() + row.size() + 1 > kJoinedLimit) break;
    // Names are parted by NUL bytes, so the text must be passed on with its size; read as a C
    // string it would end after the first name.
    if (!text.empty()) text += '\0';
    text += row;
  }
  return text;
}

void CTypeinNameWnd::OnOk() {
  const std::string text = JoinedNames();
  if (!text.empty() && g_pGameControl) {
    g_pGameControl->SEND_Npc_Msgbox(shopwnd::NpcId(), text.data(), static_cast<int>(text.size()));
  }
  OnClickCloseButton();
}

bool CTypeinNameWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTypeinNameWnd::Msg");
  if (code == CN_EDIT_CHANGE) {
    for (int i = 0; i < m_nEditCount; i++) {
      if (IsButton(data, m_pEdits[i])) EditChanged(i);
    }
    return true;
  }
  if (code == CN_SCROLL && IsButton(data, m_pScroll)) {
    // The position has to change before the edits are refilled, because EditChanged uses it to
    // find the row an edit belongs to.
    m_nScrollPos = static_cast<int>(type);
    for (int i = 0; i < m_nEditCount; i++) {
      const size_t row = static_cast<size_t>(m_nScrollPos + i);
      if (m_pEdits[i]) m_pEdits[i]->SetText(row < m_Rows.size() ? m_Rows[row].c_str() : "");
    }
    return true;
  }
  if (code == CN_CLICK && IsButton(data, m_pOK)) {
    OnOk();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CTypeinNameWnd::OnDraw() {
  const char* caption = "请柬接收人";
  TextOut(100 - STRLEN(caption, 1) / 2, 27, caption, kPickTextColor, 0, 0, 0, 1);
}

void CTypeinNameWnd::OnClickCloseButton() { PostWnd(WND_TYPEIN_NAME, 0, 0); }

// ---- the nearby-player lists ----

bool CNameListWndS::IsPlayerName(const CSimpleCharacter* character) {
  return character && character->GetKind() == KIND_PLAYER && !(character->GetShowFlags() & kMaskedShowFlag) &&
         !character->HasMark(kBarredMark);
}

bool CNameListWndS::IsValidName(const CSimpleCharacter* character) { return IsPlayerName(character); }

// Picking needs the trade lock button to exist with its bit clear, and the trade invitation to be
// idle. If any of this fails, OnDraw discards the selection.
bool CNameListWndS::IsSelectable() {
  const bool lockOff = m_pLock && !m_pLock->IsBitSet();
  return lockOff && g_pGameData && g_pGameData->m_TradeData.m_bInviteIdle;
}

void CNameListWndS::FillNearby() {
  m_Items.clear();
  const CMapArray* map = PickerMap();
  if (!map || !g_pCharacter) return;
  const int x = g_pCharacter->m_nX, y = g_pCharacter->m_nY;
  for (const auto& [id, character] : map->Characters()) {
    if (!character || !IsValidName(character)) continue;
    // The area is a rectangle centred on the player, with the limits included: a character exactly
    // kNearColumns away is still listed.
    if (std::abs(character->m_nX - x) > kNearColumns || std::abs(character->m_nY - y) > kNearRows) continue;
    NameListItem item;
    SetNameListItem(item, id, CharacterName(*character), character->GetStateBits());
    m_Items.push_back(item);
  }
}

bool CNameListWndS::Create(CControl* parent, int page) {
  GUARD("CNameListWndS::Create");
  // The list must be filled before the controls are made, since MakeScroll takes its range from
  // the number of items.
  FillNearby();
  return CCtrlWindowS::Create(parent, page);
}

void CNameListWndS::MakePanel(int width, int height) { PlainPickPanel(*this, width, height); }

// Set the list height before calling this, because the visible rows are computed from it. With 20
// names and 15 visible rows the range is 5, and position 5 shows names 5 to 19; a list that fits
// gets range 0.
void CNameListWndS::MakeScroll(int x, int y, int width, int height) {
  m_nVisibleRows = m_nListHeight / kRowPitch;
  m_pScroll = NewPickScroll(*this, x, y, width, height, static_cast<int>(m_Items.size()) - m_nVisibleRows);
}

void CNameListWndS::OnCreate() {
  GUARD("CNameListWndS::OnCreate");
  MakePanel(kWidth, kHeight);
  if (!m_pSwitchButton) SetSwitchButton(123, 9, kPickSwitchSkin);
  if (!m_pCloseButton) SetCloseButton(151, 20, kPickCloseSkin);
  m_pLock = new CCtrlLockButtonS;
  AddControl(m_pLock, -1);
  m_pLock->Create(this, 137, 322, kPickLockSkin, kTradeLockBit);
  CreateButton(60, 296, &m_pOK, kPickOkLook, 1, 1, nullptr);
  MakeScroll(150, 55, 18, 215);
  if (IMButtonWanted()) CreateButton(37, 272, &m_pVex, kPickVexLook, 0, 0, kVexTip);
  if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(kPickerStatusEx);
}

// Searches the snapshot, so it still finds a player who has left the map, unlike SelectedOnMap,
// which returns null then.
const NameListItem* CNameListWndS::SelectedItem() const {
  if (!m_dwSelected) return nullptr;
  for (const NameListItem& item : m_Items) {
    if (item.dwId == m_dwSelected) return &item;
  }
  return nullptr;
}

CSimpleCharacter* CNameListWndS::SelectedOnMap() const { return PickerCharacter(m_dwSelected); }

void CNameListWndS::OnDraw() {
  GUARD("CNameListWndS::OnDraw");
  if (!m_bVisible) return;
  const bool selectable = IsSelectable();
  // Runs on every visible draw, so a selection does not outlive the state that allowed it, and
  // OnOk then finds 0 and sends nothing.
  if (!selectable) m_dwSelected = 0;
  // The root's pointer is in screen coordinates; subtracting the window's origin makes it
  // comparable with the row positions.
  const int pointerX = m_pRoot ? m_pRoot->m_nPointerX - m_nScreenX : -1;
  const int pointerY = m_pRoot ? m_pRoot->m_nPointerY - m_nScreenY : -1;
  for (int i = 0; i < m_nVisibleRows; i++) {
    const int index = m_nScrollPos + i;
    if (index < 0 || index >= static_cast<int>(m_Items.size())) break;
    const NameListItem& item = m_Items[static_cast<size_t>(index)];
    // A player no longer on the map keeps the row but is drawn in the other colour.
    const int kind = PickerCharacter(item.dwId) ? kNameTextKind : kGoneTextKind;
    const int colourIndex = CTextColor::GetColorIndex(kind);
    const DWORD colour = PickerTextColour(kind);
    const int x = m_nListX, y = m_nListY + i * kRowPitch;
    const int width = STRLEN(item.szName, 1);
    if (selectable && PointInRect(pointerX, pointerY, x, y, width, kNameHeight)) {
      if (g_pGraphic) {
        g_pGraphic->DrawRect(colour, m_nScreenX + x - 1, m_nScreenY + y - 1, m_nScreenX + x + width,
                             m_nScreenY + y + kNameHeight, 1);
      }
      // Selection happens while drawing, not in a mouse handler: holding the left button over a
      // name picks it. This comes before DrawPickedName, so the bar appears in the same frame.
      if (m_bLeftHeld) m_dwSelected = item.dwId;
    }
    DrawPickedName(*this, x, y, item, item.dwId == m_dwSelected, colour, colourIndex);
  }
  const NameListItem* selected = SelectedItem();
  ShowPickButton(m_pVex, selected && !InNameGroups(selected->szName, selected->dwValue));
}

// Sends the character id, where the derived windows send the name, and leaves the window open.
void CNameListWndS::OnOk() {
  if (m_dwSelected && g_pGameControl) g_pGameControl->SEND_Trade_Goin(static_cast<int32_t>(m_dwSelected));
}

void CNameListWndS::Query_Vex() {
  if (const NameListItem* item = SelectedItem()) AskPeerIM(*item);
}

bool CNameListWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNameListWndS::Msg");
  if (code == CN_CLICK && IsButton(data, m_pOK)) {
    OnOk();
    return true;
  }
  if (code == CN_CLICK && IsButton(data, m_pVex)) {
    Query_Vex();
    return true;
  }
  if (code == CN_SCROLL && IsButton(data, m_pScroll)) {
    m_nScrollPos = static_cast<int>(type);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CNameListWndS::OnClickCloseButton() { PostWnd(WND_NAME_LIST_S, 0, reinterpret_cast<intptr_t>(this)); }

// ---- the band requests ----

CLeaderListWnd::CLeaderListWnd(int kind) : CNameListWndS(kind) {
  m_nListX = 30;
  m_nListY = 67;
  m_nListWidth = 150;
  m_nListHeight = 269;
  m_nVisibleRows = m_nListHeight / kRowPitch;
}

// Narrows the player test to those whose info text of this kind starts with '<'. A null text is
// refused, and so is an empty one, whose first byte is the terminator.
bool CLeaderListWnd::IsValidName(const CSimpleCharacter* character) {
  if (!IsPlayerName(character)) return false;
  const char* info = character->GetInfoText(kLeaderInfoKind);
  return info && info[0] == '<';
}

void CLeaderListWnd::OnCreate() {
  GUARD("CLeaderListWnd::OnCreate");
  MakePanel(kWidth, kHeight);
  if (!m_pCloseButton) SetCloseButton(190, 24, kPickCloseSkin);
  if (!m_pSwitchButton) SetSwitchButton(157, 10, kPickSwitchSkin);
  MakeScroll(180, 59, 17, 282);
  CreateButton(88, 350, &m_pOK, kPickOkLook, 1, 1, "确定后发出加旅团请求");
}

void CLeaderListWnd::OnOk() {
  // Looks the player up on the map again, so choosing someone who has left does nothing and keeps
  // the window open.
  const CSimpleCharacter* character = SelectedOnMap();
  if (!character) return;
  MsgHeader head;
  if (m_nKind == KIND_FRIENDLY || m_nKind == KIND_HOSTILE) {
    head.param1 = kGuildRelation;
    // Friendly and hostile requests share one code and differ in this value alone: 1 for hostile,
    // 0 for friendly.
    head.param2 = m_nKind == KIND_HOSTILE ? 1 : 0;
    head.param3 = kGuildRelationParam;
  } else if (m_nKind == KIND_JOIN) {
    head.param1 = kGuildJoin;
  } else {
    // An unknown kind sends nothing and leaves the window open.
    return;
  }
  const char* name = CharacterName(*character);
  if (g_pGameControl) g_pGameControl->SEND_Guild(head, name, static_cast<int>(std::strlen(name)));
  OnClickCloseButton();
}

void CLeaderListWnd::OnClickCloseButton() { PostWnd(WND_LEADER_LIST, 0, 0); }

// ---- the challenge target ----

void CMiscSelPlyWnd::OnCreate() {
  GUARD("CMiscSelPlyWnd::OnCreate");
  MakePanel(CNameListWndS::kWidth, CNameListWndS::kHeight);
  if (!m_pCloseButton) SetCloseButton(142, 15, kPickCloseSkin);
  CreateButton(60, 296, &m_pOK, kPickOkLook, 1, 1, nullptr);
  MakeScroll(150, 55, 18, 215);
}

void CMiscSelPlyWnd::OnDraw() {
  CNameListWndS::OnDraw();
  // The base's early return for a hidden window ends only its own drawing, so the test is repeated
  // before the captions.
  if (!m_bVisible) return;
  TextOut(64, 20, "挑战", kPickTextColor, 0, 0, 0, 1);
  const char* hint = "选择挑战对象";
  // Centres the hint by starting half its width left of the middle: in a window 180 wide, a 72
  // pixel text starts at 54.
  TextOut(m_nWidth / 2 - STRLEN(hint, 1) / 2, m_nHeight - 30, hint, kPickTextColor, 0, 0, 0, 1);
}

void CMiscSelPlyWnd::OnOk() {
  const CSimpleCharacter* character = SelectedOnMap();
  if (!character) return;
  const char* name = CharacterName(*character);
  if (g_pGameControl) {
    // The window's kind goes out with the name, so the server receives both the purpose of the
    // choice and the player chosen.
    g_pGameControl->SEND_Select_Player(static_cast<WORD>(m_nKind), name, static_cast<int>(std::strlen(name)));
  }
  OnClickCloseButton();
}

void CMiscSelPlyWnd::OnClickCloseButton() { PostWnd(WND_MISC_SEL_PLY, 0, 0); }
