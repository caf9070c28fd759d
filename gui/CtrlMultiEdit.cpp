/*
 * Edits a block of GBK text held as raw bytes and shows it as wrapped lines. m_StartFlags runs
 * parallel to m_strText, one flag per byte, and tells the caret, deletion and mouse code where a
 * two-byte character or a break pair must not be split. After the bytes change, UpdateLineData
 * must rebuild the line records that caret movement, hit testing and drawing read; InsertChar
 * leaves that to its caller. Positions, selection ends and line bounds are byte offsets into the
 * text.
 */
#include "gui/CtrlMultiEdit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Clipboard.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlEdit.h"
#include "platform/win32/Clock.h"

namespace {

constexpr int kCharPixels = 6;
constexpr int kMaxCopy = 1023;  // the clipboard block holds 1,024 bytes with the terminator
constexpr int kMargin = 4;

// A key of the box: the key code, whether Ctrl must be held, the action.
struct SMultiEditKey {
  int nKey;
  bool bCtrl;
  bool (CCtrlMultiEdit::*pfnAction)();
};

// OnKeyDown stops at the first row with a matching code, so a second row for the same code would
// not be reached. The Ctrl letters have two rows each, for the upper-case and lower-case codes: 65
// and 97 both select all.
const SMultiEditKey kMultiEditKeys[] = {
    {8, false, &CCtrlMultiEdit::OnBack},       {13, false, &CCtrlMultiEdit::OnEntry},
    {35, false, &CCtrlMultiEdit::OnEnd},       {36, false, &CCtrlMultiEdit::OnHome},
    {37, false, &CCtrlMultiEdit::OnLeft},      {38, false, &CCtrlMultiEdit::OnUp},
    {39, false, &CCtrlMultiEdit::OnRight},     {40, false, &CCtrlMultiEdit::OnDown},
    {46, false, &CCtrlMultiEdit::OnDel},       {65, true, &CCtrlMultiEdit::OnSelectAll},
    {97, true, &CCtrlMultiEdit::OnSelectAll},  {67, true, &CCtrlMultiEdit::OnCopy},
    {99, true, &CCtrlMultiEdit::OnCopy},       {86, true, &CCtrlMultiEdit::OnPaste},
    {118, true, &CCtrlMultiEdit::OnPaste},     {88, true, &CCtrlMultiEdit::OnCut},
    {120, true, &CCtrlMultiEdit::OnCut},
};

}  // namespace

CCtrlBaseTag* NewMultiEdit() { return new CCtrlMultiEdit(12288, 80, 20, 1); }

CCtrlMultiEdit::CCtrlMultiEdit(int maxLength, int lineWidth, int visibleLines, BYTE editable)
    : m_nMaxLength(maxLength), m_nLineWidth(lineWidth), m_bEditable(editable), m_nVisibleLines(visibleLines) {
  m_nKind = CTRL_MULTIEDIT;
  m_dwTextColor = 0xFFFFFFFF;
  UpdateLineData();
}

CCtrlMultiEdit::~CCtrlMultiEdit() {
  m_strText.clear();
  m_StartFlags.clear();
  m_Lines.clear();
}

bool CCtrlMultiEdit::Create(CControl* parent, int, int x, int y, int width, int height) {
  GUARD("CCtrlMultiEdit::Create");
  if (!parent) return false;
  m_nFontHeight = 12;
  return CControl::Create(parent, x, y, width, height, CS_NOBACK, 0xFFFFFFFF, nullptr);
}

// A byte starts a character unless it completes a two-byte character or is
// the 10 of a line break.
BYTE CCtrlMultiEdit::StartFlag(BYTE& leadPending, BYTE byte) {
  // For the bytes 0xC4, 0xE3, 65 the flags are 1, 0, 1: the first sets leadPending, the second
  // uses it up, and 65 starts afresh.
  const BYTE flag = (leadPending || byte == 10) ? 0 : 1;
  leadPending = flag && byte >= 0x80;
  return flag;
}

int CCtrlMultiEdit::Width(int from, int to) const {
  if (to <= from) return 0;
  return STRLENRANGE(m_strText.c_str() + from, m_strText.c_str() + to, 1);
}

// ---- text -------------------------------------------------------------

void CCtrlMultiEdit::SetText(const char* text) {
  GUARD("CCtrlMultiEdit::SetText");
  if (!text) return;
  // Looking one byte past the limit is enough to tell a text that fits from one that is too long.
  // A longer text is refused whole and the old one stays.
  const size_t length = strnlen(text, static_cast<size_t>(m_nMaxLength) + 1);
  if (static_cast<int>(length) > m_nMaxLength) return;
  m_strText.assign(text, length);
  m_StartFlags.resize(length);
  BYTE lead = 0;
  for (size_t i = 0; i < length; i++) m_StartFlags[i] = StartFlag(lead, static_cast<BYTE>(text[i]));
  m_bLeadPending = 0;
  m_nCaret = m_nTopLine = 0;
  m_bSelecting = 0;
  m_nSelStart = m_nSelEnd = 0;
  UpdateLineData();
}

void CCtrlMultiEdit::SetInitText(const char* text) {
  m_nInitText = 1;
  SetText(text);
}

void CCtrlMultiEdit::OnSetFocus() {
  GUARD("CCtrlMultiEdit::OnSetFocus");
  if (!m_nInitText) return;
  m_nInitText = 0;
  SetText("");
}

bool CCtrlMultiEdit::InsertChar(BYTE byte) {
  GUARD("CCtrlMultiEdit::InsertChar");
  if (!m_bEditable || GetLength() >= m_nMaxLength || m_nCaret < 0 || m_nCaret > GetLength()) return false;
  m_strText.insert(m_strText.begin() + m_nCaret, static_cast<char>(byte));
  // A two-byte character comes in as two calls, so the lead state is kept in a member between
  // them.
  m_StartFlags.insert(m_StartFlags.begin() + m_nCaret, StartFlag(m_bLeadPending, byte));
  m_bModified = 1;
  m_nCaret++;
  return true;
}

void CCtrlMultiEdit::InsertStr(int position, const char* text) {
  GUARD("CCtrlMultiEdit::InsertStr");
  if (!m_bEditable || !text || position < 0 || position > GetLength()) return;
  const size_t length = strnlen(text, static_cast<size_t>(m_nMaxLength) + 1);
  if (GetLength() + static_cast<int>(length) > m_nMaxLength) return;
  std::vector<BYTE> flags(length);
  BYTE lead = 0;
  // The flags are worked out with a lead state of their own, so an insertion does not disturb the
  // one InsertChar keeps for typed bytes.
  for (size_t i = 0; i < length; i++) flags[i] = StartFlag(lead, static_cast<BYTE>(text[i]));
  m_strText.insert(position, text, length);
  m_StartFlags.insert(m_StartFlags.begin() + position, flags.begin(), flags.end());
  m_bModified = 1;
  UpdateLineData();
}

void CCtrlMultiEdit::DelStr(int position, int count) {
  GUARD("CCtrlMultiEdit::DelStr");
  const int length = GetLength();
  // Text and flags are cut at the same place, so they must have equal length and the range must
  // lie inside them. A position equal to the length is refused even with count 0.
  if (!m_bEditable || position < 0 || count < 0 || position >= length || position + count > length ||
      static_cast<int>(m_StartFlags.size()) != length)
    return;
  m_strText.erase(position, count);
  m_StartFlags.erase(m_StartFlags.begin() + position, m_StartFlags.begin() + position + count);
  UpdateLineData();
}

// ---- lines -------------------------------------------------------------

void CCtrlMultiEdit::ClearLineData() {
  // The records are reset but not removed, so the vector may be longer than the text needs. Only
  // the first m_nLineCount entries describe lines.
  std::fill(m_Lines.begin(), m_Lines.end(), m_EmptyLine);
  m_nLineCount = 0;
}

// A line ends at the end of the text, at byte 13 (the 13, 10 pair is skipped)
// or 27, or where the width of its characters reaches the line width; a wrap
// never falls inside a two-byte character, and a wrapped line holds at least
// one character, however narrow the box.
void CCtrlMultiEdit::UpdateLineData() {
  GUARD("CCtrlMultiEdit::UpdateLineData");
  ClearLineData();
  const char* text = m_strText.c_str();
  const int length = GetLength();
  const int limit = m_nLineWidth * kCharPixels;
  int q = 0;
  for (;;) {
    if (m_nLineCount >= static_cast<int>(m_Lines.size())) m_Lines.push_back(m_EmptyLine);
    MultiEditLine& line = m_Lines[m_nLineCount++];
    line.nStart = line.nEnd = q;
    // Reached for an empty text and after a break at the very end: both give a last line with no
    // bytes, where the caret can stand.
    if (q >= length || text[q] == 0) {
      line.byKind = MultiEditLine::LAST;
      break;
    }
    int next = 0;
    if (text[q] == 13) {
      line.byKind = MultiEditLine::BREAK;
      next = q + 2;
    } else {
      // The width of the characters that start before p, kept as p walks on.
      int width = 0;
      const char* counted = text + q;
      int p = q;
      for (;; p++) {
        const BYTE b = static_cast<BYTE>(text[p]);
        if (p >= length || b == 0) {
          line.byKind = MultiEditLine::LAST;
          break;
        }
        if (b == 13 || b == 27) {
          line.byKind = MultiEditLine::BREAK;
          break;
        }
        // A character is counted whole once p has passed its first byte. With 6-pixel one-byte
        // characters and a limit of 80 * 6 = 480, the limit is met at p = q + 80 and the line
        // keeps 80 of them.
        while (counted < text + p) {
          const char* after = NextGbkChar(counted);
          if (after == counted) break;
          width += STRLENRANGE(counted, after, 1);
          counted = after;
        }
        if (width >= limit) {
          line.byKind = MultiEditLine::WRAPPED;
          break;
        }
      }
      line.nEnd = p;
      if (line.byKind == MultiEditLine::WRAPPED) {
        // A two-byte character that meets the limit does so with p on its second byte, and it
        // moves to the next line. With 12-pixel characters and a limit of 480, the 40th starts at
        // q + 78 and p stops at q + 79, so the line ends at q + 78 with 39 characters.
        if (!IsStart(p)) line.nEnd = p - 1;
        // The line must take in something, or q would not advance and the loop would not end. With
        // a limit of 6 and a 12-pixel character first, the step above leaves nEnd at q, and this
        // moves it to q + 2.
        if (line.nEnd <= q) line.nEnd = std::max(static_cast<int>(NextGbkChar(text + q) - text), q + 1);
      }
      if (line.byKind == MultiEditLine::LAST) break;
      next = line.byKind == MultiEditLine::BREAK && text[p] == 13 ? p + 2 : line.nEnd;
    }
    // Without this step a line ended by 27 would start the next one on the same byte, and the loop
    // would add empty lines forever. A 27 directly after a wrap or a 13, 10 pair is passed over as
    // well and makes no line of its own.
    if (next < length && text[next] == 27) next++;
    q = std::min(next, length);
  }
  const int caretLine = GetCaretLine();
  if (caretLine >= m_nTopLine + m_nVisibleLines) m_nTopLine = caretLine + 1 - m_nVisibleLines;
}

int CCtrlMultiEdit::GetCaretLine() const {
  if (m_nCaret == GetLength()) return m_nLineCount - 1;
  for (int i = 0; i < m_nLineCount; i++) {
    const MultiEditLine& line = m_Lines[i];
    if (line.nStart == line.nEnd && m_nCaret == line.nStart) return i;
    if (m_nCaret >= line.nStart && m_nCaret < line.nEnd) return i;
    if (m_nCaret == line.nEnd && line.byKind != MultiEditLine::WRAPPED) return i;
  }
  return m_nLineCount - 1;
}

bool CCtrlMultiEdit::IsCaretInLine(int i) const {
  if (i < 0 || i >= m_nLineCount) return false;
  const MultiEditLine& line = m_Lines[i];
  return (m_nCaret >= line.nStart && m_nCaret < line.nEnd) ||
         (m_nCaret == line.nEnd && line.byKind != MultiEditLine::WRAPPED);
}

// ---- caret and selection -------------------------------------------------------------

void CCtrlMultiEdit::UpdateSelect() {
  if (!m_pRootInput || !m_pRootInput->IsShiftDown()) {
    m_bSelecting = 0;
    m_nSelStart = m_nSelEnd = 0;
    return;
  }
  if (!m_bSelecting) {
    m_bSelecting = 1;
    m_nSelStart = m_nCaret;
  }
  m_nSelEnd = m_nCaret;
}

void CCtrlMultiEdit::MoveCaret(int position) {
  // The first call sees the old caret and, if no selection is running, fixes the anchor there; the
  // second takes the new caret as the moving end. With Shift held, a move from 5 to 6 selects 5 to
  // 6; without it both calls leave the selection empty.
  UpdateSelect();
  m_nCaret = position;
  UpdateSelect();
}

void CCtrlMultiEdit::ScrollUpTo(int line) {
  if (line < m_nTopLine) m_nTopLine = std::max(line, 0);
}

void CCtrlMultiEdit::ScrollDownTo(int line) {
  if (line >= m_nTopLine + m_nVisibleLines) m_nTopLine = line - m_nVisibleLines + 1;
}

// A two-byte character and the 13, 10 pair are crossed in one step.
bool CCtrlMultiEdit::OnLeft() {
  GUARD("CCtrlMultiEdit::OnLeft");
  if (m_nCaret <= 0) return true;
  int caret = m_nCaret - 1;
  if (caret > 0 && !m_StartFlags[caret]) caret--;
  MoveCaret(caret);
  ScrollUpTo(GetCaretLine());
  return true;
}

bool CCtrlMultiEdit::OnRight() {
  GUARD("CCtrlMultiEdit::OnRight");
  if (m_nCaret >= GetLength()) {
    m_nCaret = GetLength();
    return true;
  }
  int caret = m_nCaret + 1;
  if (caret < GetLength() && !m_StartFlags[caret]) caret++;
  MoveCaret(caret);
  ScrollDownTo(GetCaretLine());
  return true;
}

// The caret keeps its offset from the line start on the neighbouring line.
bool CCtrlMultiEdit::OnUp() {
  GUARD("CCtrlMultiEdit::OnUp");
  const int line = GetCaretLine();
  if (line <= 0) return true;
  const MultiEditLine& above = m_Lines[line - 1];
  // The offset is counted in bytes, not pixels, and is cut to the end of a shorter line. If it
  // lands on a second byte, the next line steps back to the character's start.
  int caret = std::min(above.nStart + m_nCaret - m_Lines[line].nStart, above.nEnd);
  if (caret < GetLength() && !m_StartFlags[caret]) caret--;
  MoveCaret(caret);
  ScrollUpTo(line - 1);
  return true;
}

bool CCtrlMultiEdit::OnDown() {
  GUARD("CCtrlMultiEdit::OnDown");
  const int line = GetCaretLine();
  if (line >= m_nLineCount - 1) return true;
  const MultiEditLine& below = m_Lines[line + 1];
  int caret = std::min(below.nStart + m_nCaret - m_Lines[line].nStart, below.nEnd);
  if (caret < GetLength() && !m_StartFlags[caret]) caret--;
  MoveCaret(caret);
  ScrollDownTo(line + 1);
  return true;
}

// To the start of the paragraph: just after the last line break.
bool CCtrlMultiEdit::OnHome() {
  GUARD("CCtrlMultiEdit::OnHome");
  // Wraps are ignored on the way back: from the third row of a wrapped paragraph the caret goes to
  // its first row.
  int caret = m_nCaret;
  while (caret > 0 && m_strText[caret - 1] != 10) caret--;
  MoveCaret(caret);
  ScrollUpTo(GetCaretLine());
  return true;
}

bool CCtrlMultiEdit::OnEnd() {
  GUARD("CCtrlMultiEdit::OnEnd");
  MoveCaret(m_Lines[GetCaretLine()].nEnd);
  return true;
}

bool CCtrlMultiEdit::OnSelectAll() {
  GUARD("CCtrlMultiEdit::OnSelectAll");
  m_bSelecting = 1;
  m_nSelStart = 0;
  m_nSelEnd = m_nCaret = GetLength();
  ScrollDownTo(GetCaretLine());
  return true;
}

// ---- editing -------------------------------------------------------------

void CCtrlMultiEdit::DeleteRange(int from, int count) {
  // The caret is placed before the deletion because DelStr rebuilds the lines and scrolls by the
  // caret; the old position could lie past the shortened text.
  m_nCaret = from;
  DelStr(from, count);
  m_bSelecting = 0;
  m_nSelStart = m_nSelEnd = 0;
  ScrollUpTo(GetCaretLine());
}

bool CCtrlMultiEdit::DeleteSelection() {
  if (!HasSelection()) return false;
  const int from = std::min(m_nSelStart, m_nSelEnd);
  DeleteRange(from, std::max(m_nSelStart, m_nSelEnd) - from);
  return true;
}

bool CCtrlMultiEdit::OnBack() {
  GUARD("CCtrlMultiEdit::OnBack");
  if (!m_bEditable) return true;
  m_bModified = 1;
  if (DeleteSelection() || m_nCaret <= 0) return true;
  // A cleared flag before the caret means a second byte or the 10 of a break, so both bytes go: in
  // 65, 13, 10 with the caret at 3, bytes 1 and 2 are removed.
  const int count = std::min(m_StartFlags[m_nCaret - 1] ? 1 : 2, m_nCaret);
  DeleteRange(m_nCaret - count, count);
  return true;
}

bool CCtrlMultiEdit::OnDel() {
  GUARD("CCtrlMultiEdit::OnDel");
  if (!m_bEditable) return true;
  m_bModified = 1;
  if (DeleteSelection() || m_nCaret >= GetLength()) return true;
  const bool pair = m_nCaret + 1 < GetLength() && !m_StartFlags[m_nCaret + 1];
  DeleteRange(m_nCaret, pair ? 2 : 1);
  return true;
}

// Only tells the parent; the line break itself is inserted by OnChar when the key arrives as a
// character.
bool CCtrlMultiEdit::OnEntry() {
  GUARD("CCtrlMultiEdit::OnEntry");
  if (m_pParent) m_pParent->Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(this));
  return true;
}

bool CCtrlMultiEdit::OnKeyDown(int, intptr_t param) {
  GUARD("CCtrlMultiEdit::OnKeyDown");
  const int key = static_cast<int>(param & 0xFF);
  const bool ctrl = m_pRootInput && m_pRootInput->IsCtrlDown();
  for (const SMultiEditKey& k : kMultiEditKeys) {
    if (k.nKey != key) continue;
    if (!k.bCtrl || ctrl) (this->*k.pfnAction)();
    break;
  }
  return true;
}

// Enter arrives as the character 13 and goes in as the pair 13, 10.
bool CCtrlMultiEdit::OnChar(intptr_t param) {
  GUARD("CCtrlMultiEdit::OnChar");
  const BYTE byte = static_cast<BYTE>(param & 0xFF);
  // Control characters such as 8 for Backspace are left to OnKeyDown. The second byte of a GBK
  // character is 0x40 or higher and never 127, so this filter does not split one.
  if (!m_bEditable || (byte < 32 && byte != 13) || byte == 127) return false;
  if (HasSelection()) OnDel();
  if (!InsertChar(byte)) return true;
  if (byte == 13) InsertChar(10);
  UpdateLineData();
  return true;
}

// ---- clipboard -------------------------------------------------------------

bool CCtrlMultiEdit::CopyToClipboard(int from, int to) {
  GUARD("CCtrlMultiEdit::CopyToClipboard");
  if (from == to) return false;
  const int low = std::clamp(std::min(from, to), 0, GetLength());
  const int high = std::clamp(std::max(from, to), 0, GetLength());
  if (high - low > kMaxCopy) return false;
  return CopyTextToClipboard(m_strText.data() + low, high - low);
}

bool CCtrlMultiEdit::OnCopy() {
  GUARD("CCtrlMultiEdit::OnCopy");
  if (HasSelection()) CopyToClipboard(m_nSelStart, m_nSelEnd);
  return true;
}

bool CCtrlMultiEdit::OnCut() {
  GUARD("CCtrlMultiEdit::OnCut");
  if (!m_bEditable) return true;
  OnCopy();
  return OnDel();
}

// A paste that does not fit is refused before anything changes, the
// selection included.
bool CCtrlMultiEdit::OnPaste() {
  GUARD("CCtrlMultiEdit::OnPaste");
  if (!m_bEditable) return true;
  std::string block;
  if (!ReadClipboardForPaste(block)) return true;
  const int selected = std::abs(m_nSelEnd - m_nSelStart);
  // The selected bytes count as free room since they go first: with a limit of 100, a length of
  // 95, 10 selected and 12 to paste, the result is 97 and fits.
  if (GetLength() - selected + static_cast<int>(block.size()) > m_nMaxLength) return true;
  if (selected) OnDel();
  const int before = GetLength();
  InsertStr(m_nCaret, block.c_str());
  if (GetLength() == before) return true;
  m_nCaret += static_cast<int>(block.size());
  // InsertStr scrolled for the caret as it was before the paste; it has since moved past the new
  // text, so the page is checked again.
  if (m_nLineCount > m_nVisibleLines) ScrollDownTo(GetCaretLine());
  return true;
}

// ---- mouse -------------------------------------------------------------

void CCtrlMultiEdit::GetMousePos(int& column, int& row, int x, int y) {
  GUARD("CCtrlMultiEdit::GetMousePos");
  if (x < kMargin) x = 0;
  if (x > m_nWidth - kMargin) x = m_nWidth - kMargin;
  if (y < kMargin) y = 0;
  if (y > m_nHeight - kMargin) y = m_nHeight - kMargin;
  row = y / LineHeight();
  if (m_nTopLine + row > m_nLineCount - 1) row = m_nLineCount - 1 - m_nTopLine;
  const MultiEditLine& line = m_Lines[std::clamp(m_nTopLine + row, 0, m_nLineCount - 1)];
  column = line.nEnd - line.nStart;
  for (int i = line.nStart; i < line.nEnd; i++) {
    // The first byte whose right edge lies beyond x is the one under the point: with 6-pixel
    // characters and x = 15 the widths run 6, 12, 18 and the column is 2. If there is none, the
    // column stays at the line's end.
    if (Width(line.nStart, i + 1) > x) {
      column = i - line.nStart;
      break;
    }
  }
}

int CCtrlMultiEdit::CaretAt(int x, int y) {
  int column = 0, row = 0;
  GetMousePos(column, row, x, y);
  const MultiEditLine& line = m_Lines[std::clamp(m_nTopLine + row, 0, m_nLineCount - 1)];
  int caret = std::min(line.nStart + column, line.nEnd);
  // The column counts bytes and may fall on a second byte, where the caret must not stand.
  if (caret > 0 && caret < GetLength() && !m_StartFlags[caret]) caret--;
  return caret;
}

bool CCtrlMultiEdit::OnLeftButtonDown(int x, int y) {
  GUARD("CCtrlMultiEdit::OnLeftButtonDown");
  m_bSelecting = 1;
  // Both ends start at the same point, so nothing counts as selected until a drag reaches another
  // position.
  m_nCaret = m_nSelStart = m_nSelEnd = CaretAt(x, y);
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlMultiEdit::OnMouseMove(int x, int y) {
  GUARD("CCtrlMultiEdit::OnMouseMove");
  if (m_bSelecting) m_nCaret = m_nSelEnd = CaretAt(x, y);
  return true;
}

bool CCtrlMultiEdit::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlMultiEdit::OnLeftButtonUp");
  m_bSelecting = 0;
  return CControl::OnLeftButtonUp(x, y);
}

bool CCtrlMultiEdit::OnLeftButtonDClick(int, int y) {
  GUARD("CCtrlMultiEdit::OnLeftButtonDClick");
  if (m_pParent) m_pParent->Msg(CN_MULTIEDIT_DBLCLK, y, reinterpret_cast<intptr_t>(this));
  return true;
}

bool CCtrlMultiEdit::OnWheel(int16_t delta) {
  GUARD("CCtrlMultiEdit::OnWheel");
  // A wheel notch is 120 on Windows, and a positive delta moves up: 240 takes two off the top
  // line. The caret stays where it is.
  m_nTopLine -= delta / 120;
  // The last page stays full: with 30 lines and 20 visible, the top line is at most 10.
  if (m_nTopLine < 0 || m_nLineCount <= m_nVisibleLines) m_nTopLine = 0;
  else if (m_nTopLine > m_nLineCount - m_nVisibleLines) m_nTopLine = m_nLineCount - m_nVisibleLines;
  return true;
}

// ---- drawing -------------------------------------------------------------

void CCtrlMultiEdit::DrawHighArea(int i, int x, int y) {
  if (!HasSelection() || !g_pGraphic || i < 0 || i >= m_nLineCount) return;
  const MultiEditLine& line = m_Lines[i];
  const int low = std::min(m_nSelStart, m_nSelEnd), high = std::max(m_nSelStart, m_nSelEnd);
  if (high <= line.nStart || low > line.nEnd) return;
  // The selection is cut to this line: for a line [10, 20) and a selection from 15 to 30, the bar
  // runs from the width of 5 bytes to the width of 10.
  const int left = x + Width(line.nStart, std::max(low, line.nStart));
  const int right = x + Width(line.nStart, std::min(high, line.nEnd));
  if (right > left) g_pGraphic->FillRect(m_dwSelectColor, left, y, right - 1, y + LineHeight() - 1);
}

void CCtrlMultiEdit::Draw() {
  GUARD("CCtrlMultiEdit::Draw");
  const int x = m_nScreenX + kMargin;
  int y = m_nScreenY + kMargin;
  // Half a second on, half a second off: at 1,200 ms the quotient is 2 and the caret is hidden, at
  // 1,700 ms it is 3 and the caret shows.
  const bool caretShown = m_bEditable && m_bFocused && ((GetTickCount() / 500) & 1);
  for (int i = m_nTopLine; i < m_nTopLine + m_nVisibleLines && i < m_nLineCount; i++, y += LineHeight()) {
    // The bar goes first so that the text is drawn over it.
    DrawHighArea(i, x, y);
    const MultiEditLine& line = m_Lines[i];
    if (!g_pFontCache) continue;
    if (line.nEnd > line.nStart) {
      const std::string bytes = m_strText.substr(line.nStart, line.nEnd - line.nStart);
      g_pFontCache->DrawTextA(x, y, bytes.c_str(), m_dwTextColor, 1, m_byTextUnderline, m_dwTextBackground,
                              m_byTextOutline);
    }
    if (caretShown && IsCaretInLine(i)) {
      g_pFontCache->DrawTextA(x + Width(line.nStart, m_nCaret) - kMargin, y, "|", m_dwCaretColor, 1, 0, 0, 0);
    }
  }
  OnDraw();
}
