/*
 * A one-line text input that keeps two parallel arrays, the text bytes and a class for each byte,
 * so caret, selection and view can treat a two-byte character as one. Key codes go through a table
 * to action methods, while typed bytes go through OnChar. Edits end in InsertAt, DelStr or
 * ClearText, which change both arrays together and then call UpdateView to recompute the visible
 * range, the caret pixel and the numeric value. The parent is told after that, so the value in a
 * notice matches the text. Positions are byte offsets, and pixel offsets count from the start of
 * the view.
 */
#include "gui/CtrlEdit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Clipboard.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "platform/win32/Clock.h"
#include "platform/win32/KeyboardLayout.h"
#include "gui/FrameMsg.h"

namespace {

constexpr DWORD kSelectionColor = 0xEF08246B;
constexpr int kMaxValue = 2147483647;

// A key of the edit: the key code, whether Ctrl must be held, the action.
struct SEditKey {
  int nKey;
  bool bCtrl;
  // These point to virtual methods, so a derived edit that overrides an action is reached through
  // the same table.
  bool (CCtrlEdit::*pfnAction)();
};

// Key codes must stay unique here, because the search in OnKeyDown ends at the first match. The
// Ctrl commands are listed under two codes each, both leading to the same action.
const SEditKey kEditKeys[] = {
    {8, false, &CCtrlEdit::OnBack},       {13, false, &CCtrlEdit::OnEntry},     {27, false, &CCtrlEdit::OnEscape},
    {35, false, &CCtrlEdit::OnEnd},       {36, false, &CCtrlEdit::OnHome},      {37, false, &CCtrlEdit::OnLeft},
    {38, false, &CCtrlEdit::OnUp},        {39, false, &CCtrlEdit::OnRight},     {40, false, &CCtrlEdit::OnDown},
    {46, false, &CCtrlEdit::OnDelete},    {65, true, &CCtrlEdit::OnSelectAll}, {97, true, &CCtrlEdit::OnSelectAll},
    {67, true, &CCtrlEdit::OnCopy},       {99, true, &CCtrlEdit::OnCopy},       {86, true, &CCtrlEdit::OnPaste},
    {118, true, &CCtrlEdit::OnPaste},     {88, true, &CCtrlEdit::OnCut},        {120, true, &CCtrlEdit::OnCut},
};

// The class of a byte inserted after a byte of class `state`.
BYTE ClassAfter(BYTE state, BYTE byte) {
  // The state is tested before the byte, since a second byte may itself be below 0x80. For example
  // 0xB0 0x41 gives classes 16 and 17, not 16 and 0.
  if (state == EDIT_GBK_FIRST) return EDIT_GBK_SECOND;
  if (state == EDIT_ICON_FIRST) return EDIT_ICON_SECOND;
  if (byte < 0x80) return EDIT_SINGLE;
  return byte == 0xFF ? EDIT_ICON_FIRST : EDIT_GBK_FIRST;
}

bool IsSecondByte(BYTE cls) { return (cls & 1) != 0; }

bool IsDigit(BYTE byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

CCtrlEdit::CCtrlEdit() {
  m_nKind = CTRL_EDIT;
  m_nFontHeight = CFontCacheD3D::GetFontSize(1);
}

// A queued 517 names this edit: it must not be delivered once the edit is gone.
CCtrlEdit::~CCtrlEdit() {
  GuardedCall("CCtrlEdit::~CCtrlEdit", __LINE__, [this] {
    m_strText.clear();
    m_Classes.clear();
  });
}

bool CCtrlEdit::CreateEdit(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y,
                           int width, int height) {
  // A missing parent is refused before any field changes.
  if (!parent) return false;
  m_nWidth = width;
  m_nHeight = height;
  SetFont(font, fontHeight);
  m_dwTextColor = textColor;
  return CControl::Create(parent, x, y, width, height, style, 0xFF000000, nullptr);
}

bool CCtrlEdit::Create(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y,
                       int width, int height) {
  GUARD("CCtrlEdit::Create");
  if (!CreateEdit(parent, font, fontHeight, textColor, style, x, y, width, height)) return false;
  // The blur notice is off while the focus is taken, so a focus change that runs OnKillFocus
  // during creation queues no 517. The setting made by the caller is put back afterwards.
  const BYTE notify = m_bKillFocusMsg;
  m_bKillFocusMsg = 0;
  SetFocus();
  m_bKillFocusMsg = notify;
  return true;
}

// ---- text -------------------------------------------------------------

bool CCtrlEdit::InText(int position) const { return position >= 0 && position <= GetLength(); }

bool CCtrlEdit::Consistent() const {
  // Methods that insert or erase check this first, because they use one offset in both the text
  // and the class array.
  return static_cast<int>(m_Classes.size()) == GetLength() && InText(m_nCaret);
}

void CCtrlEdit::SetText(const char* text) {
  GUARD("CCtrlEdit::SetText");
  // The length is tested before the old text is dropped. InsertStr would refuse a text that is too
  // long, but by then the edit would be empty. A null or overlong text therefore leaves everything
  // as it was, and no change notice is sent in either case.
  if (!text || static_cast<int>(std::strlen(text)) > m_nMaxLength) return;
  m_strText.clear();
  m_Classes.clear();
  ClearSelection();
  m_nCaret = m_nViewStart = m_nCaretX = 0;
  // Without this reset, a first byte left pending by earlier typing would turn the first byte of
  // the new text into a second byte.
  m_byClassState = EDIT_SINGLE;
  InsertStr(text);
}

void CCtrlEdit::ClearText() {
  GUARD("CCtrlEdit::ClearText");
  m_strText.clear();
  m_Classes.clear();
  ClearSelection();  // a selection left over would delete what is typed next
  m_nCaret = m_nViewStart = 0;
  m_byClassState = EDIT_SINGLE;
  UpdateView();
}

void CCtrlEdit::WipeText() {
  // Writes through a volatile pointer may not be optimised away, as plain writes just before a
  // clear could be. The loop must come before ClearText, which sets the size to zero.
  volatile char* p = m_strText.data();
  for (size_t i = 0; i < m_strText.size(); i++) p[i] = 0;
  ClearText();
}

bool CCtrlEdit::IsCharStart(int position) {
  // The end of the text counts as a boundary, and so does a negative position, so the class array
  // is read only inside its range.
  if (position >= GetLength()) return true;
  return position < 0 || !IsSecondByte(m_Classes[position]);
}

// An end of a range that lies inside a character moves outward, so the range
// takes the character whole.
void CCtrlEdit::WidenToCharacters(int& low, int& high) {
  // With a single byte at 0 and a two-byte character at 1 and 2, a low end of 2 becomes 1 and a
  // high end of 2 becomes 3.
  if (low > 0 && !IsCharStart(low)) low--;
  if (high < GetLength() && !IsCharStart(high)) high++;
}

// Bytes go in at the caret, each classed by the one typed before it, so a
// character whose two bytes arrive as two codes is classed as one.
void CCtrlEdit::InsertAt(const char* bytes, int n) {
  std::vector<BYTE> classes(n);
  for (int i = 0; i < n; i++) {
    // The state outlives the call, so a character typed as two codes is joined across two calls:
    // the first leaves 16 behind and the next byte gets 17, whatever its value. Any caret move not
    // made by typing must reset the state.
    m_byClassState = ClassAfter(m_byClassState, static_cast<BYTE>(bytes[i]));
    classes[i] = m_byClassState;
  }
  m_strText.insert(m_nCaret, bytes, n);
  m_Classes.insert(m_Classes.begin() + m_nCaret, classes.begin(), classes.end());
  m_nCaret += n;
  UpdateView();
}

bool CCtrlEdit::InsertChar(BYTE byte) {
  bool inserted = false;
  GuardedCall("CCtrlEdit::InsertChar", __LINE__, [&] {
    if (GetLength() >= m_nMaxLength || !Consistent()) return;
    const char c = static_cast<char>(byte);
    InsertAt(&c, 1);
    // Set only after the insertion has returned, so a full or inconsistent edit reports false.
    inserted = true;
  });
  return inserted;
}

bool CCtrlEdit::InsertStr(const char* text) {
  GUARD("CCtrlEdit::InsertStr");
  if (!text || !Consistent()) return false;
  const int n = static_cast<int>(std::strlen(text));
  // The text goes in whole or not at all; it is not cut to the room left.
  if (GetLength() + n > m_nMaxLength) return false;
  InsertAt(text, n);
  return true;
}

int CCtrlEdit::DelStr(bool backward) {
  GUARD("CCtrlEdit::DelStr");
  // Both selection ends are checked as well as the caret, as they become erase offsets below.
  if (!Consistent() || !InText(m_nSelStart) || !InText(m_nSelEnd)) return 0;
  const int length = GetLength();
  int from = 0, count = 0;
  if (HasSelection()) {
    from = std::min(m_nSelStart, m_nSelEnd);
    int to = std::max(m_nSelStart, m_nSelEnd);
    WidenToCharacters(from, to);
    count = to - from;
  } else if (backward && m_nCaret > 0) {
    // The byte before the caret decides: if it is a second byte, both go. With the caret at 3
    // behind a two-byte character at 1 and 2, count is 2 and from is 1.
    count = (m_nCaret > 1 && IsSecondByte(m_Classes[m_nCaret - 1])) ? 2 : 1;
    from = m_nCaret - count;
  } else if (!backward && m_nCaret < length) {
    // Forward, the byte after the one at the caret decides, since a second byte there means the
    // caret stands before a two-byte character.
    count = (m_nCaret + 1 < length && IsSecondByte(m_Classes[m_nCaret + 1])) ? 2 : 1;
    from = m_nCaret;
  } else {
    // Nothing lies in that direction, so count stays 0 and the erase calls below remove nothing.
    from = m_nCaret;
  }
  m_strText.erase(from, count);
  m_Classes.erase(m_Classes.begin() + from, m_Classes.begin() + from + count);
  // Equal ends mean no selection, so the range is gone once its text is.
  m_nCaret = m_nSelStart = m_nSelEnd = from;
  m_byClassState = EDIT_SINGLE;
  UpdateView();
  // This has to follow UpdateView, which computes the caret pixel copied here.
  m_nSelStartX = m_nSelEndX = m_nCaretX;
  return count;
}

// Digits taken together as a decimal number; a value beyond the 32-bit range
// stays at the largest one.
int CCtrlEdit::ComputeValue() const {
  // Notices from an edit that is not number-only therefore carry 0.
  if (!m_bNumberOnly) return 0;
  long long value = 0;
  for (char c : m_strText) {
    if (!IsDigit(static_cast<BYTE>(c))) break;
    // The value is capped at every digit, so the 64-bit product cannot overflow however long the
    // text is. "12a3" gives 12, and 99999999999 gives 2147483647.
    value = std::min<long long>(value * 10 + (c - '0'), kMaxValue);
  }
  return static_cast<int>(value);
}

// ---- view and caret -------------------------------------------------------------

int CCtrlEdit::ByteWidth(int position) const { return (m_Classes[position] & EDIT_ICON_FIRST) ? 8 : 6; }

// The visible part: the caret is kept inside it, and it never starts or ends
// inside a two-byte character.
void CCtrlEdit::UpdateView() {
  GUARD("CCtrlEdit::UpdateView");
  const int length = GetLength();
  // There are two cases. A caret beyond the old view end becomes the new right end, and the start
  // is found by walking left. Otherwise the start stays, or moves left to the caret, and the end
  // is found by walking right.
  if (m_nCaret > m_nViewEnd) {
    // The caret went off the right side: the view ends at it.
    m_nViewStart = m_nViewEnd = m_nCaret;
    int sum = 0;
    while (m_nViewStart > 0 && sum + ByteWidth(m_nViewStart - 1) <= m_nWidth) sum += ByteWidth(--m_nViewStart);
    // The walk goes byte by byte and may stop on a second byte; that half is dropped. With width
    // 20 and two GBK characters of 6 pixels a byte, three bytes fit (18), the start lands on 1,
    // moves to 2, and the sum becomes 12.
    if (m_nViewStart < length && IsSecondByte(m_Classes[m_nViewStart])) sum -= ByteWidth(m_nViewStart++);
    m_nCaretX = sum;
  } else {
    if (m_nCaret < m_nViewStart) m_nViewStart = m_nCaret;
    m_nViewEnd = m_nViewStart;
    int sum = 0;
    while (m_nViewEnd < length && sum + ByteWidth(m_nViewEnd) <= m_nWidth) sum += ByteWidth(m_nViewEnd++);
    // If the first byte outside the view is a second byte, its first byte is the last one inside,
    // so the end steps back to leave the character out whole.
    if (m_nViewEnd < length && m_nViewEnd > m_nViewStart && IsSecondByte(m_Classes[m_nViewEnd])) m_nViewEnd--;
    m_nCaretX = ViewX(m_nCaret);
  }
  // Text changes pass through here, which keeps the value current for the notices sent afterwards.
  m_nValue = ComputeValue();
}

// The pixel position of a byte position inside the visible part.
int CCtrlEdit::ViewX(int position) const {
  // The upper bound is raised to the view start if needed, because std::clamp requires its bounds
  // in order. Positions outside the view give its left or right edge.
  const int end = std::clamp(position, m_nViewStart, std::max(m_nViewStart, m_nViewEnd));
  int x = 0;
  for (int i = m_nViewStart; i < end; i++) x += ByteWidth(i);
  return x;
}

int CCtrlEdit::GetPosCursor(int x, int, int& caretX) {
  GUARD("CCtrlEdit::GetPosCursor");
  x = std::clamp(x, 0, m_nWidth);
  int sum = 0;
  for (int i = m_nViewStart; i < m_nViewEnd && i < GetLength(); i++) {
    const int w = ByteWidth(i);
    if (sum + w > m_nWidth) break;
    if (sum + w > x) {
      // A hit on a first or single byte puts the caret before the character, a hit on a second
      // byte puts it after. For a GBK character at the view start, x = 5 gives position 0 and
      // pixel 0, while x = 7 gives position 2 and pixel 12.
      const bool after = IsSecondByte(m_Classes[i]);
      caretX = after ? sum + w : sum;
      return after ? i + 1 : i;
    }
    sum += w;
  }
  // Right of the last visible character, the caret goes to the end of the view.
  caretX = sum;
  return m_nViewEnd;
}

// The selection's pixel ends follow from its byte ends, so they stay right
// however far the view scrolls while a selection is extended.
void CCtrlEdit::SyncSelectX() {
  if (!m_bSelecting) return;
  m_nSelStartX = ViewX(m_nSelStart);
  m_nSelEndX = ViewX(m_nSelEnd);
}

void CCtrlEdit::ClearSelection() {
  m_bSelecting = 0;
  m_nSelStart = m_nSelEnd = m_nSelStartX = m_nSelEndX = 0;
}

void CCtrlEdit::RefreshSelect() {
  GUARD("CCtrlEdit::RefreshSelect");
  // Without a root input, Shift counts as released and the selection is dropped.
  if (!m_pRootInput || !m_pRootInput->IsShiftDown()) {
    ClearSelection();
    return;
  }
  // The anchor is set once, at the caret, when a selection begins. Later calls move only the other
  // end.
  if (!m_bSelecting) {
    m_bSelecting = 1;
    m_nSelStart = m_nCaret;
  }
  m_nSelEnd = m_nCaret;
  SyncSelectX();
}

void CCtrlEdit::MoveCaret(int position) {
  // Called before and after the move: the first call anchors a Shift selection at the old caret,
  // the second extends it to the new one. With Shift up, both clear it.
  RefreshSelect();
  m_nCaret = std::clamp(position, 0, GetLength());
  m_byClassState = EDIT_SINGLE;
  UpdateView();
  RefreshSelect();
}

bool CCtrlEdit::OnLeft() {
  GUARD("CCtrlEdit::OnLeft");
  int caret = m_nCaret > 1 ? m_nCaret - 1 : 0;
  // Landing on a second byte means the step went into a two-byte character, so one more byte is
  // needed: from 2 to 1, then to 0.
  if (caret > 0 && IsSecondByte(m_Classes[caret])) caret--;
  MoveCaret(caret);
  return true;
}

bool CCtrlEdit::OnRight() {
  GUARD("CCtrlEdit::OnRight");
  const int length = GetLength();
  int caret = m_nCaret < length - 1 ? m_nCaret + 1 : length;
  if (caret < length && IsSecondByte(m_Classes[caret])) caret++;
  MoveCaret(caret);
  return true;
}

bool CCtrlEdit::OnHome() {
  GUARD("CCtrlEdit::OnHome");
  MoveCaret(0);
  return true;
}

bool CCtrlEdit::OnEnd() {
  GUARD("CCtrlEdit::OnEnd");
  MoveCaret(GetLength());
  return true;
}

bool CCtrlEdit::OnSelectAll() {
  GUARD("CCtrlEdit::OnSelectAll");
  m_bSelecting = 1;
  m_nSelStart = 0;
  m_nSelEnd = m_nCaret = GetLength();
  m_byClassState = EDIT_SINGLE;  // a caret move not made by typing
  UpdateView();
  // The pixel ends depend on the view, so they are computed after UpdateView has settled it.
  SyncSelectX();
  return true;
}

// ---- keys and typing -------------------------------------------------------------

bool CCtrlEdit::OnKeyDown(int, intptr_t param) {
  GUARD("CCtrlEdit::OnKeyDown");
  const int key = static_cast<int>(param & 0xFF);
  const bool ctrl = m_pRootInput && m_pRootInput->IsCtrlDown();
  for (const SEditKey& k : kEditKeys) {
    if (k.nKey != key) continue;
    // A Ctrl command without Ctrl is left unhandled at once. Rows that do not ask for Ctrl act
    // whether it is held or not.
    if (k.bCtrl && !ctrl) return false;
    return (this->*k.pfnAction)();
  }
  return false;
}

// A first byte of a two-byte character is taken only when both bytes fit.
bool CCtrlEdit::AcceptsByte(BYTE byte) const {
  const int length = GetLength();
  if (length >= m_nMaxLength) return false;
  // A byte that completes a character may take the last place. With a limit of 5 and 4 bytes
  // present, a single byte or a second byte fits, but a new first byte is refused.
  const bool completes = m_byClassState == EDIT_GBK_FIRST || m_byClassState == EDIT_ICON_FIRST;
  return completes || byte < 0x80 || length < m_nMaxLength - 1;
}

bool CCtrlEdit::Typable(const std::string& text) const {
  const bool doubleByte = platform::InputMethodLayoutActive();
  for (unsigned char byte : text) {
    if (byte < 32 || byte == 127) return false;
    if ((m_bPassword || m_bNoSpace) && byte == ' ') return false;
    if (byte >= 0x80 && !doubleByte) return false;
  }
  return true;
}

bool CCtrlEdit::OnChar(intptr_t param) {
  GUARD("CCtrlEdit::OnChar");
  const BYTE byte = static_cast<BYTE>(param & 0xFF);
  if (byte < 32 || byte == 127) return false;
  if (m_bNumberOnly && !IsDigit(byte)) return false;
  // The selection goes before the room is checked, so typing over it works in a full edit.
  // OnDelete sends its own change notice, so the parent hears of the removal and then of the
  // insertion.
  if (HasSelection()) OnDelete();
  if ((m_bPassword || m_bNoSpace) && byte == ' ') return false;
  if (!AcceptsByte(byte) || !InsertChar(byte)) return false;
  MsgToParent(CN_EDIT_CHANGE, m_nValue);
  return true;
}

bool CCtrlEdit::OnBack() {
  GUARD("CCtrlEdit::OnBack");
  DelStr(true);
  MsgToParent(CN_EDIT_CHANGE, m_nValue);
  return true;
}

bool CCtrlEdit::OnDelete() {
  GUARD("CCtrlEdit::OnDelete");
  DelStr(false);
  m_bSelecting = 0;
  MsgToParent(CN_EDIT_CHANGE, m_nValue);
  return true;
}

bool CCtrlEdit::OnEntry() {
  GUARD("CCtrlEdit::OnEntry");
  // Enter drops the selected range but keeps the text.
  m_nSelStart = m_nSelEnd = 0;
  MsgToParent(CN_EDIT_ENTER, m_nValue);
  return true;
}

bool CCtrlEdit::OnEscape() {
  GUARD("CCtrlEdit::OnEscape");
  // The text is emptied before the parent is told, so the value sent is 0. No change notice goes
  // out here.
  ClearText();
  MsgToParent(CN_EDIT_ESCAPE, m_nValue);
  return true;
}

// ---- clipboard -------------------------------------------------------------

bool CCtrlEdit::CopyToClipboard(int from, int to) {
  GUARD("CCtrlEdit::CopyToClipboard");
  // The ends may come in either order, and the high one is cut to the text length.
  int low = std::min(from, to), high = std::min(std::max(from, to), GetLength());
  if (from == to || low < 0 || low >= GetLength()) return false;
  WidenToCharacters(low, high);
  return CopyTextToClipboard(m_strText.data() + low, high - low);
}

// A password never reaches the clipboard.
bool CCtrlEdit::OnCopy() {
  GUARD("CCtrlEdit::OnCopy");
  if (!m_bPassword) CopyToClipboard(m_nSelStart, m_nSelEnd);
  return true;
}

bool CCtrlEdit::OnCut() {
  GUARD("CCtrlEdit::OnCut");
  // Leaving here keeps the text too: a password is neither copied nor removed.
  if (m_bPassword) return true;
  CopyToClipboard(m_nSelStart, m_nSelEnd);
  return OnDelete();
}

// The clipboard text up to its first zero byte and its first line end (a
// copied line usually carries its line break, which a one-line edit has no
// place for) goes in at the caret in place of the selection. A paste that is
// refused (not all digits in a number edit, a byte typing could not give, too
// long for the edit or for the shared text buffer) changes nothing, the
// selection included.
bool CCtrlEdit::OnPaste() {
  GUARD("CCtrlEdit::OnPaste");
  std::string block;
  if (!ReadClipboardForPaste(block)) return true;
  // With no line end found, find_first_of gives the largest size value and the minimum keeps the
  // whole block. "12\r\n34" becomes "12".
  block.resize(std::min(block.size(), block.find_first_of("\r\n")));
  if (block.empty()) return true;
  const int n = static_cast<int>(block.size());
  if (m_bNumberOnly && !std::all_of(block.begin(), block.end(), [](char c) { return IsDigit(c); })) return true;
  if (!Typable(block)) return true;
  const int selected = HasSelection() ? std::abs(m_nSelEnd - m_nSelStart) : 0;
  // Selected bytes give their room back. With a limit of 10, a full edit and 4 bytes selected, 4
  // pasted bytes fit and 5 do not.
  if (GetLength() - selected + n > m_nMaxLength) return true;
  // DelStr is used rather than OnDelete so that the parent gets one change notice for the whole
  // paste.
  if (selected) DelStr(false);
  if (!InsertStr(block.c_str())) return true;
  RefreshSelect();
  MsgToParent(CN_EDIT_CHANGE, m_nValue);
  return true;
}

// ---- focus, mouse, notifications -------------------------------------------------------------

void CCtrlEdit::MsgToParent(UINT code, intptr_t type) {
  GUARD("CCtrlEdit::MsgToParent");
  // The edit passes its own address as the last word, which tells the parent which edit sent the
  // notice.
  if (m_pParent) m_pParent->Msg(code, type, reinterpret_cast<intptr_t>(this));
}

void CCtrlEdit::OnSetFocus() {
  GUARD("CCtrlEdit::OnSetFocus");
  MsgToParent(CN_EDIT_FOCUS, 0);
}

void CCtrlEdit::OnKillFocus() {
  GUARD("CCtrlEdit::OnKillFocus");
  if (m_bKillFocusMsg)
    QueueFrameMsg(CN_EDIT_BLUR, m_nValue, reinterpret_cast<intptr_t>(this), m_pParent, 1);
}

bool CCtrlEdit::OnLeftButtonDown(int x, int y) {
  GUARD("CCtrlEdit::OnLeftButtonDown");
  m_bSelecting = 1;
  m_nCaret = GetPosCursor(x, y, m_nCaretX);
  m_byClassState = EDIT_SINGLE;
  // Both ends start at the caret, so a click alone selects nothing; dragging then moves only the
  // end.
  m_nSelStart = m_nSelEnd = m_nCaret;
  m_nSelStartX = m_nSelEndX = m_nCaretX;
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlEdit::OnMouseMove(int x, int y) {
  GUARD("CCtrlEdit::OnMouseMove");
  if (!m_bSelecting || !m_bLeftHeld) return true;
  // The x is held within the width and the view is not recomputed, so dragging past an edge
  // selects up to the visible end without scrolling.
  m_nCaret = m_nSelEnd = GetPosCursor(std::clamp(x, 0, m_nWidth), y, m_nCaretX);
  m_byClassState = EDIT_SINGLE;
  m_nSelEndX = m_nCaretX;
  return true;
}

bool CCtrlEdit::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlEdit::OnLeftButtonUp");
  // After a plain click the mode goes off, so a later Shift move anchors at the caret. After a
  // drag it stays on, and Shift moves extend the dragged range from its anchor.
  m_bSelecting = HasSelection();
  return CControl::OnLeftButtonUp(x, y);
}

bool CCtrlEdit::OnLeftButtonDClick(int, int) { return OnSelectAll(); }

// ---- drawing -------------------------------------------------------------

void CCtrlEdit::Draw() {
  GUARD("CCtrlEdit::Draw");
  CControl::Draw();
  if (m_nAlign & EDIT_INPUT_BAR) DrawRowBar(-3, -3, m_nWidth + 6, 1);
  const int lineTop = m_nHeight - m_nFontHeight;
  const bool left = (m_nAlign & EDIT_ALIGN_LEFT) != 0;
  const bool center = !left && (m_nAlign & EDIT_ALIGN_CENTER);
  const bool right = !left && !center && (m_nAlign & EDIT_ALIGN_RIGHT);
  // Left wins over center and center over right; with no flag set the text starts at 0, as for
  // left. With width 100 and text 40 wide, center gives 50 - 20 = 30 and right gives 100 - 40 =
  // 60.
  int baseX = center ? m_nWidth / 2 : right ? m_nWidth : 0;
  std::string visible;
  if (!m_strText.empty() && m_nViewEnd > m_nViewStart) {
    const int count = m_nViewEnd - m_nViewStart;
    // One asterisk stands for each byte, so a two-byte character shows two.
    visible = m_bPassword ? std::string(count, '*') : m_strText.substr(m_nViewStart, count);
    const int width = STRLEN(visible.c_str(), m_nFont);
    baseX -= right ? width : center ? width / 2 : 0;
  }
  if (HasSelection() && g_pGraphic) {
    // The selection pixels count from the view start, so the aligned text origin is added. The bar
    // is filled before the text is drawn, which leaves the text on top.
    const int x0 = m_nScreenX + baseX + std::min(m_nSelStartX, m_nSelEndX);
    const int x1 = m_nScreenX + baseX + std::max(m_nSelStartX, m_nSelEndX);
    g_pGraphic->FillRect(kSelectionColor, x0, m_nScreenY, x1 - 1, m_nScreenY + m_nHeight - 1);
  }
  if (!visible.empty()) TextOut(baseX, lineTop, visible.c_str(), m_dwTextColor, 0, 0, 0, m_nFont);
  // Without the focus no caret is drawn, and a selection left over is dropped here.
  if (!m_bFocused) {
    if (HasSelection()) ClearSelection();
    return;
  }
  // The caret shows in odd half seconds: ticks 500 to 999 draw it, 1000 to 1499 do not.
  if ((GetTickCount() / 500) & 1) TextOut(baseX + m_nCaretX - 4, lineTop, "|", m_dwCaretColor, 0, 0, 0, m_nFont);
}
