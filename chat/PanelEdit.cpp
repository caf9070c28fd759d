/*
 * Edits a line of text in which an inserted item's bracketed name behaves as one unit, and keeps a
 * history of entered lines. m_RunMap runs parallel to m_strText, one byte per text byte: 0 for
 * plain text, otherwise the 1-based place of the item in m_Links. Insertion and deletion change
 * both together, and caret moves and clicks consult the map to stay out of the middle of a run.
 * TranslateToTaggedText turns the runs into tagged links. m_bActive and m_dwLastInput govern how
 * the line keeps its caret while the focus moves within the panel.
 */
#include "chat/PanelEdit.h"

#include <algorithm>
#include <cstring>

#include "model/chat/ExtraMsgMgr.h"
#include "model/chat/TalkMgr.h"
#include "engine/core/Clipboard.h"
#include "gui/TextContext.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/RootPost.h"
#include "world/Character.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/Compress.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/win32/Clock.h"
#include "engine/game/GlobalData.h"
#include "net/WireCodec.h"
#include "gui/CtrlWindow.h"

REGISTER_TAG_CLASS(CPanelEdit, CCtrlEdit, "CPanelEdit", 1);

namespace {

const char kOneItemOnly[] = "每次只能插入一条道具";
constexpr int kPrivateTab = 3;
// First byte of a two-byte face code in the text; the second is the number from FaceCodeOfKey.
constexpr BYTE kFaceCodeLead = 0xFF;

// The opening of an item link: "#I", the length byte and the encoded image
// of the item found by its id in its pack, then "#i"; nothing when the item
// left the pack, only "#i" when it does not compress.
std::string LinkHeadOf(DWORD serial, int pack) {
  const tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
  const int slots = head ? CCtrlGoodIcon::FindPackMax(pack) : 0;
  for (int i = 0; i < slots; i++) {
    // The item is looked up again by its serial when the text is translated, so the link carries
    // its state at that moment, not at insertion.
    if (head[i].GetSerial() != serial) continue;
    int packedLength = 0;
    const unsigned char* packed = CompMsg(packedLength, head[i].GetWire(), GOOD_IMAGE_SIZE);
    const std::string encoded = packed && packedLength > 0 ? EncodeMsg(packed, packedLength) : std::string();
    if (encoded.empty()) return "#i";
    // The length byte holds the low 8 bits; an image compresses well below.
    return "#I" + std::string(1, static_cast<char>(encoded.size() & 0xFF)) + encoded + "#i";
  }
  return std::string();
}

}  // namespace

CPanelEdit::CPanelEdit() = default;

CPanelEdit::~CPanelEdit() { ClearHistory(); }

// The map must empty with the text: InsertStr and DelStr refuse to work while the two sizes
// differ.
void CPanelEdit::ClearText() {
  CCtrlEdit::ClearText();
  m_RunMap.clear();
  m_Links.clear();
  m_byMark = 0;
  m_nSelStart = m_nSelEnd = m_nCaret = 0;
}

// A new text holds no item: its bytes are plain.
void CPanelEdit::SetText(const char* text) {
  m_RunMap.clear();
  m_Links.clear();
  m_byMark = 0;
  const std::string old = m_strText;
  m_strText.clear();  // the base inserts the new text through InsertStr
  CCtrlEdit::SetText(text);
  if (m_RunMap.size() != m_strText.size()) {
    m_strText = old;  // refused: the text stays, plain
    m_RunMap.assign(m_strText.size(), 0);
  }
}

bool CPanelEdit::HasItem() const { return m_RunMap.find_first_not_of('\0') != std::string::npos; }

// ---- item runs -------------------------------------------------------------

bool CPanelEdit::InsertChar(BYTE byte) {
  const char text[2] = {static_cast<char>(byte), 0};
  return InsertStr(text);
}

// Text takes the mark in m_byMark, which is 0 except while PushItem inserts a name. Null text, or
// a map out of step with the text, is refused.
bool CPanelEdit::InsertStr(const char* text) {
  if (!text || m_RunMap.size() != m_strText.size()) return false;
  const int length = static_cast<int>(strlen(text));
  if (m_nSelStart != m_nSelEnd) DelStr(true);
  if (GetLength() + length > m_nMaxLength) return false;
  // Taken after the selection is gone and before the base inserts, because the map needs the place
  // where the new bytes begin.
  const int at = std::clamp(m_nCaret, 0, GetLength());
  if (!CCtrlEdit::InsertStr(text)) return false;
  m_RunMap.insert(static_cast<size_t>(at), static_cast<size_t>(length), m_byMark);
  return true;
}

// Gives the run holding byte at as the half-open range [from, to); from == to means there is none.
// With the map 0 0 1 1 1 0, at = 3 gives 2 and 5. An index outside the map counts as plain text.
void CPanelEdit::RunAround(int at, int& from, int& to) const {
  from = to = at;
  if (at < 0 || at >= static_cast<int>(m_RunMap.size()) || m_RunMap[at] == 0) return;
  const char mark = m_RunMap[at];
  while (from > 0 && m_RunMap[from - 1] == mark) from--;
  to = at + 1;
  while (to < static_cast<int>(m_RunMap.size()) && m_RunMap[to] == mark) to++;
}

int CPanelEdit::DelStr(bool backward) {
  if (m_RunMap.size() != m_strText.size()) return 0;
  if (m_nSelStart == m_nSelEnd) {
    // A byte of an item run takes the whole run with it.
    int from = 0, to = 0;
    // Backspace looks at the byte before the caret, delete at the byte after it. With a run at 2
    // to 5 and the caret at 5, backspace finds byte 4, selects 2 to 5, and the base then removes
    // that selection.
    RunAround(backward ? m_nCaret - 1 : m_nCaret, from, to);
    if (to > from) {
      m_nSelStart = from;
      m_nSelEnd = to;
    }
  }
  const int removed = CCtrlEdit::DelStr(backward);
  // Relies on the base leaving the caret at the start of the removed bytes.
  if (removed > 0) m_RunMap.erase(static_cast<size_t>(m_nCaret), static_cast<size_t>(removed));
  return removed;
}

bool CPanelEdit::OnLeft() {
  const bool taken = CCtrlEdit::OnLeft();
  int from = 0, to = 0;
  RunAround(m_nCaret, from, to);
  // A step left from 5 into a run at 2 to 5 lands on 4 and snaps to 2. The selection ends follow
  // the caret, so nothing stays selected.
  if (to > from && m_nCaret > from) m_nCaret = m_nSelStart = m_nSelEnd = from;
  UpdateView();
  return taken;
}

bool CPanelEdit::OnRight() {
  const bool taken = CCtrlEdit::OnRight();
  int from = 0, to = 0;
  // The byte before the caret is tested, since the step has just passed it: from 2 the caret
  // reaches 3, byte 2 belongs to the run 2 to 5, and the caret goes on to 5.
  RunAround(m_nCaret - 1, from, to);
  if (to > from && m_nCaret < to) m_nCaret = m_nSelStart = m_nSelEnd = to;
  UpdateView();
  return taken;
}

int CPanelEdit::GetPosCursor(int x, int y, int& caretX) {
  int position = CCtrlEdit::GetPosCursor(x, y, caretX);
  int from = 0, to = 0;
  RunAround(position, from, to);
  // Inside a run: back to its start, the pixels of each byte passed.
  while (to > from && position > from) {
    position--;
    const BYTE kind = position < static_cast<int>(m_Classes.size()) ? m_Classes[position] : 0;
    caretX -= (kind & EDIT_ICON_FIRST) ? 8 : 6;
  }
  return position;
}

// Puts the item's name in brackets at the caret as one marked run. HasItem reads the map, not
// m_Links, so once a run is deleted another item may follow; the old link stays in the list and
// the new run gets mark 2.
bool CPanelEdit::PushItem(const tagGood* item, int pack) {
  if (!item || item->GetSerial() == 0) return false;
  if (HasItem()) {
    CMsgBoxMgr::PopSimpleAlert(kOneItemOnly, 0, 0, 0, 0);
    return false;
  }
  char name[GOOD_NAME_SIZE];
  item->GetName(name, sizeof name);
  // The shown name carries its prefixes: pets and ornaments (classes 28 and
  // 29) have no quality, class 209 its level as the magic kind.
  const int stdMode = item->GetStdMode();
  const BYTE quality = item->IsItem() && stdMode != 28 && stdMode != 29 ? item->GetQuality() : 0;
  DWORD nameFlags = 0;
  const char* display = MakeGoodName(name, quality, &nameFlags, stdMode == 209 ? item->GetLevel() : 0, stdMode);
  m_Links.push_back({item->GetSerial(), item->GetNameColor(), pack});
  // The link is pushed first because its mark is the new size of the list. The mark returns to 0
  // right after the insertion so that later typing stays plain, and a refused insertion takes the
  // link back out.
  m_byMark = static_cast<char>(m_Links.size());
  const bool inserted = InsertStr((std::string("[") + (display ? display : name) + "]").c_str());
  m_byMark = 0;
  if (!inserted) m_Links.pop_back();
  return inserted;
}

// Wraps each run in its link head and "#t": "a[Sword]" with the name marked becomes "a", the head,
// "[Sword]", "#t". The result may hold arbitrary bytes, so callers should use the length rather
// than look for a terminator.
std::string CPanelEdit::TranslateToTaggedText(int* length) const {
  std::string out;
  if (m_strText.rfind("#I", 0) == 0) {
    out = "#I";  // typed markers cannot forge a link
  } else {
    char open = 0;
    const size_t mapped = std::min(m_RunMap.size(), m_strText.size());
    for (size_t i = 0; i < mapped; i++) {
      const char mark = m_RunMap[i];
      // The open run closes before a new one opens, so two adjacent runs with different marks give
      // two separate links.
      if (open && mark != open) {
        out += "#t";
        open = 0;
      }
      if (mark && mark != open) {
        open = mark;
        // The cast to BYTE matters where char is signed: a mark above 127 would otherwise give a
        // negative index.
        out += LinkHeadOf(m_Links[static_cast<BYTE>(mark) - 1].dwSerial, m_Links[static_cast<BYTE>(mark) - 1].nPack);
      }
      out += m_strText[i];
    }
    if (open) out += "#t";
    out.append(m_strText, mapped, std::string::npos);
  }
  if (length) *length = static_cast<int>(out.size());
  return out;
}

// ---- focus and idling -------------------------------------------------------

bool CPanelEdit::SetFocus() {
  m_dwLastInput = GetTickCount();
  return CCtrlEdit::SetFocus();
}

bool CPanelEdit::OnKeyDown(int high, intptr_t param) {
  const bool taken = CCtrlEdit::OnKeyDown(high, param);
  if (taken) m_dwLastInput = GetTickCount();
  return taken;
}

void CPanelEdit::OnSetFocus() {
  m_bActive = true;
  CCtrlEdit::OnSetFocus();
}

bool CPanelEdit::KillFocus(CControl* newHolder) {
  if (!CCtrlEdit::KillFocus(newHolder)) return false;
  // Focus passing to the panel or one of its direct children leaves the line active, which Draw
  // depends on. A null holder or one elsewhere ends the activity.
  const bool inPanel = newHolder && m_pParent && (newHolder == m_pParent || newHolder->GetParent() == m_pParent);
  if (!inPanel) m_bActive = false;
  return true;
}

void CPanelEdit::Deactivate() {
  // Cleared here because KillFocus counts the parent as inside the panel and would leave the line
  // active.
  m_bActive = false;
  if (m_pParent) m_pParent->SetFocus();
}

void CPanelEdit::Draw() {
  // The unsigned difference stays right when the tick counter wraps to 0.
  if (m_bFocused && GetTickCount() - m_dwLastInput >= kIdleMs) Deactivate();
  // The panel or another of its controls that took the focus (a clicked
  // button passes it to the panel) lends it back while the line draws, so
  // that the active line keeps its caret; edits keep theirs.
  CControl* holder = m_pRoot ? m_pRoot->m_pFocus : nullptr;
  const bool ofPanel = holder && m_pParent && (holder == m_pParent || holder->GetParent() == m_pParent);
  if (!m_bActive || !ofPanel || holder == this || holder->m_nKind == CTRL_EDIT || holder->m_nKind == CTRL_MULTIEDIT) {
    CCtrlEdit::Draw();
    return;
  }
  const bool holderFlags = holder->m_bFocused || holder->m_bFocusToParent;
  const DWORD lastInput = m_dwLastInput;
  SetFocus();
  // SetFocus stamps the time of last input; without putting the old value back, each such frame
  // would restart the idle countdown.
  m_dwLastInput = lastInput;  // drawing is no input
  CCtrlEdit::Draw();
  if (holderFlags && m_pRoot->m_pFocus == this) holder->SetFocus();
}

// Maps '0' to 1, '1' to '9' to 2 to 10, and letters of either case to 11 to 36, so '9' gives 10
// and 'z' gives 36. 0 means the key has no face; a real code is never 0 and so cannot end the
// inserted string early.
int CPanelEdit::FaceCodeOfKey(BYTE key) {
  if (key == '0') return 1;
  if (key >= '1' && key <= '9') return key - '1' + 2;
  if (key >= 'a' && key <= 'z') return key - 'a' + 11;
  if (key >= 'A' && key <= 'Z') return key - 'A' + 11;
  return 0;
}

bool CPanelEdit::OnChar(intptr_t param) {
  const BYTE byte = static_cast<BYTE>(param & 0xFF);
  m_dwLastInput = GetTickCount();
  if (!m_strText.empty()) {
    PostWnd(WND_TALK_NAME, 0, 0);
  } else if (byte == '/') {
    PostWnd(WND_TALK_NAME, 1, 0);
    // 8, 13 and 27 are backspace, enter and escape, which edit or end the line and must not start
    // a private one.
    SetFocus();  // the list pops up beside the line, which keeps the keys
  } else if (byte != 8 && byte != 13 && byte != 27 && byte != '.' && g_pGlobalData &&
             g_pGlobalData->m_TalkMgr.GetCurTab() == kPrivateTab && g_pCharacter) {
    // On the private tab a new line starts as a line to the last partner.
    const std::string& partner = g_pCharacter->m_NameHistory.GetLastTarget();
    InsertStr(("/" + partner + (partner.empty() ? "" : " ")).c_str());
  }
  // The second byte of a double-byte character can equal an ASCII letter, so it must not be taken
  // for a face key.
  if (m_bFaceInput && !m_bHalfChar) {
    if (const int face = FaceCodeOfKey(byte)) {
      const char code[3] = {static_cast<char>(kFaceCodeLead), static_cast<char>(face), 0};
      return InsertStr(code);
    }
  }
  const bool taken = CCtrlEdit::OnChar(param);
  // A byte above 128 starts a double-byte character and the next byte taken ends it, whatever its
  // value: C4 E3 sets the flag, then clears it.
  if (taken) m_bHalfChar = !m_bHalfChar && byte > 128;
  return taken;
}

bool CPanelEdit::OnEntry() {
  m_bHalfChar = false;
  m_bActive = false;
  if (m_strText.empty()) return true;
  m_nHistoryCount = std::min(m_nHistoryCount + 1, kHistorySlots);
  // m_nHistoryWrite is the next slot to fill, so the newest line lies just before it; adding
  // kHistorySlots keeps the index from going negative at slot 0. Entering the same line twice
  // running stores it once.
  const std::string& newest = m_History[(m_nHistoryWrite + kHistorySlots - 1) % kHistorySlots];
  if (newest != m_strText) {
    m_History[m_nHistoryWrite] = m_strText;
    m_nHistoryWrite = (m_nHistoryWrite + 1) % kHistorySlots;
  }
  m_nHistoryBrowse = 0;
  return CCtrlEdit::OnEntry();
}

void CPanelEdit::ShowHistory(int slot) {
  // The double modulo brings negative slots into range: -1 becomes the last slot.
  const std::string& line = m_History[((slot % kHistorySlots) + kHistorySlots) % kHistorySlots];
  if (line.empty()) return;
  // History keeps text alone, so a recalled item name comes back as plain characters without its
  // link.
  SetText(line.c_str());
  m_nCaret = static_cast<int>(m_strText.size());
  m_nSelStart = m_nSelEnd = 0;
}

// With Shift, steps towards older lines. With three lines stored and the write slot at 3,
// successive presses show slots 2, 1 and 0, then stay on 0. Without Shift the key is reported as
// not taken.
bool CPanelEdit::OnUp() {
  if (!g_pInput || !g_pInput->IsShiftDown()) return false;
  if (m_nHistoryBrowse >= m_nHistoryCount) return true;
  ShowHistory(m_nHistoryWrite - 1 - m_nHistoryBrowse);
  m_nHistoryBrowse = std::min(m_nHistoryBrowse + 1, std::max(0, m_nHistoryCount - 1));
  return true;
}

bool CPanelEdit::OnDown() {
  if (!g_pInput || !g_pInput->IsShiftDown()) return false;
  ShowHistory(m_nHistoryWrite - m_nHistoryBrowse);
  m_nHistoryBrowse = std::max(0, m_nHistoryBrowse - 1);
  return true;
}

bool CPanelEdit::OnCopy() {
  if (g_pGlobalData) {
    // A selection in one of the extra message boxes takes precedence over the line's own, and the
    // first box that has one wins.
    for (int box = 0; box < CExtraMsgMgr::kBoxes; box++) {
      CTextContext* doc = g_pGlobalData->m_ExtraMsg.GetDoc(box);
      if (!doc || !doc->HasSelection()) continue;
      const char* text = doc->CopySelection();
      if (text) CopyTextToClipboard(text, static_cast<int>(strlen(text)));
      return true;
    }
  }
  return CCtrlEdit::OnCopy();
}

bool CPanelEdit::OnEscape() {
  m_bHalfChar = false;
  PostWnd(WND_TALK_NAME, 0, 0);
  return CCtrlEdit::OnEscape();
}

bool CPanelEdit::OnKeyUp(int high, intptr_t param) {
  const bool taken = CCtrlEdit::OnKeyUp(high, param);
  // Passes a pointer into m_strText itself, valid only until the text next changes.
  PostWnd(BC_CHAT_TEXT, 0, reinterpret_cast<intptr_t>(m_strText.c_str()));
  return taken;
}

void CPanelEdit::ClearHistory() {
  for (std::string& line : m_History) line.clear();
  m_nHistoryCount = m_nHistoryWrite = m_nHistoryBrowse = 0;
}
