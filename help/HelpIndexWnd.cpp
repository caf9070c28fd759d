/*
 * Builds a small window of text entries and turns a click on one into a window message. OnCreate
 * fills the entry table for the mode set beforehand, EntryAt maps a point to an entry, and drawing
 * and the mouse handlers share its answer through the hover index. The notice text and its kept
 * flag are static, so they outlive the window: the close button of a notice sets the flag, and the
 * next notice then shows the same text again.
 */
#include "help/HelpIndexWnd.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"

CHelpIndexWndQ* g_pHelpIndexWnd = nullptr;

namespace {

constexpr int kMaxNoticeText = 4096;

}  // namespace

CHelpIndexWndQ::~CHelpIndexWndQ() {
  if (g_pHelpIndexWnd == this) g_pHelpIndexWnd = nullptr;
}

std::string& CHelpIndexWndQ::KeptText() {
  static std::string text;
  return text;
}

bool& CHelpIndexWndQ::TextKept() {
  static bool kept = false;
  return kept;
}

// Returns the window already open, whatever its mode, or null without a root. The mode must be set
// before Create, because OnCreate picks the entries by it.
CHelpIndexWndQ* CHelpIndexWndQ::Open(int mode) {
  GUARD("CHelpIndexWndQ::Open");
  if (g_pHelpIndexWnd || !RootWindow()) return g_pHelpIndexWnd;
  auto* wnd = new CHelpIndexWndQ;
  wnd->SetMode(mode);
  RootFrame()->AddControl(wnd, -1);
  wnd->Create(RootFrame(), 0);
  return wnd;
}

bool CHelpIndexWndQ::Create(CControl* parent, int flag) {
  GUARD("CHelpIndexWndQ::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  return created;
}

// The box is worked out here once, at half the font size per byte: a text of 8 bytes at x 22 gets
// right = 22 + 12 * 8 / 2 = 70. The text must not be null.
void CHelpIndexWndQ::AddEntry(const char* text, int x, int y, UINT code, intptr_t type, intptr_t data) {
  SEntry entry;
  entry.strText = text;
  entry.nCode = code;
  entry.nType = type;
  entry.nData = data;
  entry.x = x;
  entry.y = y;
  entry.right = x + kFontSize * static_cast<int>(strlen(text)) / 2;
  entry.bottom = y + kFontSize;
  m_Entries.push_back(entry);
}

void CHelpIndexWndQ::OnCreate() {
  GUARD("CHelpIndexWndQ::OnCreate");
  g_pHelpIndexWnd = this;
  SetColorIndex(kColorIndex);
  SetCloseButton(kCloseX, kCloseY, kCloseStyle);
  m_pScroll = new CCtrlScroll(kScrollStyle);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, kScrollX, kScrollY, kScrollWidth, kScrollHeight, 0);
  if (m_nMode == MODE_LIST) {
    AddEntry("FAQ", 22, 28, 0, 0, 0);
    AddEntry("一对一客服", 22, 44, 0, 0, 0);
    AddEntry("地图说明", 22, 60, 0, 0, 0);
    AddEntry("关于成长", 22, 76, 0, 0, 0);
    AddEntry("基本说明", 22, 92, WND_HELP, 1, 0);
  } else if (m_nMode == MODE_NOTICE) {
    // The shared buffer is read only while no text is kept; strnlen bounds the copy, so the buffer
    // needs no terminating zero.
    if (!TextKept()) {
      KeptText() = g_pShareText ? std::string(g_pShareText, strnlen(g_pShareText, g_nShareTextSize)) : "";
    }
    m_pText = new CCtrlMultiEdit(kMaxNoticeText, kTextColumns, kTextLines, 0);
    AddControl(m_pText, -1);
    m_pText->Create(this, 0, kTextX, kTextY, kTextColumns * 6, kTextLines * 16);
    m_pText->m_dwTextColor = GetColor();
    m_pText->SetText(KeptText().c_str());
    AddEntry("不再提示", 22, 156, WND_TUTORIAL, kNoMoreType, 0);
  }
}

int CHelpIndexWndQ::EntryAt(int x, int y) const {
  for (size_t i = 0; i < m_Entries.size(); i++) {
    const SEntry& e = m_Entries[i];
    // Right and bottom edges are exclusive, and entries with code 0 are passed over, so they
    // neither light up nor react.
    if (e.nCode != 0 && x >= e.x && x < e.right && y >= e.y && y < e.bottom) return static_cast<int>(i);
  }
  return -1;
}

void CHelpIndexWndQ::OnDraw() {
  GUARD("CHelpIndexWndQ::OnDraw");
  const DWORD color = GetColor();
  for (size_t i = 0; i < m_Entries.size(); i++) {
    const SEntry& e = m_Entries[i];
    const bool hovered = static_cast<int>(i) == m_nHover;
    TextOut(e.x, e.y, e.strText.c_str(), !hovered ? color : m_bDown ? kPressedColor : kHoverColor, 0, 0, 0, 1);
  }
}

bool CHelpIndexWndQ::OnMouseMove(int x, int y) {
  m_nHover = EntryAt(x, y);
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CHelpIndexWndQ::OnLeftButtonDown(int x, int y) {
  m_bDown = 1;
  m_nHover = EntryAt(x, y);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CHelpIndexWndQ::OnLeftButtonUp(int x, int y) {
  GUARD("CHelpIndexWndQ::OnLeftButtonUp");
  m_bDown = 0;
  const int hit = EntryAt(x, y);
  const bool result = CCtrlWindowS::OnLeftButtonUp(x, y);
  if (hit < 0) return result;
  // The post may close this window: nothing of it is touched afterwards.
  const SEntry entry = m_Entries[hit];
  PostWnd(entry.nCode, entry.nType, entry.nData);
  return true;
}

bool CHelpIndexWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHelpIndexWndQ::Msg");
  if (code == CN_SCROLL) {
    // List mode has no text box, yet the scroll message still counts as handled.
    if (m_pText) m_pText->SetCurLine(static_cast<int>(type));
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CHelpIndexWndQ::OnNoMoreHints() {
  // Only the flag is dropped; the old string stays until the next notice opening overwrites it
  // from the shared buffer.
  TextKept() = false;
  PostWnd(WND_TUTORIAL, 0, 0);
}

void CHelpIndexWndQ::OnClickCloseButton() {
  if (m_nMode == MODE_NOTICE) TextKept() = true;
  PostWnd(WND_TUTORIAL, 0, 0);
}
