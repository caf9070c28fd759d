/*
 * Builds a dialog from the property records of a server message and sends the player's answer back
 * in the same record form. CMainWnd::OnCommonDlgCode makes the window, SetWndStyle reads the
 * records into m_Style, and OnCreate builds the controls that the flags ask for. A button click
 * and the end of the countdown both run through Msg to Answer, which sends the reply and calls
 * Close. Close only queues a message that carries the dialog's pointer; the root removes the
 * window later, if its set still holds that pointer. m_bClosing marks the time between the two.
 */
#include "mainwnd/CommonDlgWnd.h"

#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

const char kDlgUntitled[] = "无标题";
constexpr int kDlgOkStyle = 4, kDlgSecondStyle = 5;
constexpr int kDlgTextX = 28, kDlgTextY = 20, kDlgTextWidth = 260, kDlgTextHeight = 80;
constexpr int kDlgEditRoom = 28;  // the text's height an edit takes
constexpr int kDlgEditX = 28, kDlgEditY = 105, kDlgEditWidth = 262, kDlgEditHeight = 18;
constexpr int kDlgEditFont = 1, kDlgEditLine = 12;
constexpr int kDlgButtonY = 103, kDlgButtonEditY = 68;
constexpr int kDlgButtonSpread = 100;  // between the two buttons, centred
constexpr DWORD kDlgScrollWait = 5000;  // ms the text waits, then it scrolls
constexpr DWORD kDlgScrollStep = 128;   // ms a pixel
constexpr int kDlgScrollGap = 16, kDlgLineSpacing = 4;
constexpr RECT kDlgBarRect = {24, 136, 274, 2};
constexpr RECT kDlgEditBarRect = {24, 131, 268, 2};
constexpr int kDlgMaxEditText = 512;
constexpr WORD kDlgOkButton = 1, kDlgSecondButton = 2;

// How many value bytes a tag needs at least; a record with fewer ends the data.
int DlgMinValueLength(WORD tag) {
  switch (tag) {
    case CDLG_TAG_FLAGS:
      return 4;
    case CDLG_TAG_TIMEOUT_BUTTON:
    case CDLG_TAG_COUNTDOWN:
      return 2;
    default:
      return 0;
  }
}

// The local player's frame time, which the text's scrolling follows.
DWORD DlgFrameTime() { return g_pCharacter ? g_pCharacter->m_dwFrameTick : 0; }

// A record is a 16-bit tag, a 16-bit length and the bytes, so the bytes must number at most 65535.
// The callers keep to that: the edit text is cut at 512, and the reply data came in under a 16-bit
// length itself.
void DlgAppendRecord(std::string& out, WORD tag, const std::string& bytes) {
  BYTE head[4];
  ByteWriter w(head, sizeof head);
  w.U16(tag);
  w.U16(static_cast<WORD>(bytes.size()));
  out.append(reinterpret_cast<const char*>(head), sizeof head);
  out += bytes;
}

}  // namespace

// ---- the style ----------------------------------------------------------

CCommonDlgWnd::tagWndStyle::tagWndStyle() : strText(kDlgUntitled) {}

// Properties that are not sent keep their defaults, and of a repeated tag the last one counts. A
// flags record (4 + 4 bytes) and a countdown record (4 + 2 bytes) make 14 bytes and return 2.
int CCommonDlgWnd::tagWndStyle::InitialData(const SCommonDlgDesc& desc) {
  // Set before the data is tested, so that a dialog without properties still answers under its own
  // number.
  nDialogId = desc.nDialogId;
  if (!desc.pData || desc.nLength <= 0) return 0;
  ByteReader r(desc.pData, desc.nLength);
  int taken = 0;
  while (r.Remaining() > 0) {
    if (r.Remaining() < 4) {
      LogDroppedFrame("CCommonDlgWnd: a property head is cut short, %d bytes left", r.Remaining());
      break;
    }
    const WORD tag = r.U16();
    const WORD length = r.U16();
    if (tag > CDLG_TAG_REPLY_DATA) break;
    if (length > r.Remaining() || length < DlgMinValueLength(tag)) {
      LogDroppedFrame("CCommonDlgWnd: property %u does not fit (%u bytes, %d left)", tag, length, r.Remaining());
      break;
    }
    // The outer reader moves on by the whole record and the value is read from its own span. Spare
    // bytes are thus skipped: a flags record of length 6 gives up 4 bytes and the next head is
    // still found.
    ByteReader value(r.Span(length), length);
    switch (tag) {
      case CDLG_TAG_FLAGS:
        dwFlags = value.U32();
        break;
      case CDLG_TAG_TEXT:
        strText.assign(reinterpret_cast<const char*>(value.Span(length)), length);
        break;
      case CDLG_TAG_CHOICES:
        strChoices.assign(reinterpret_cast<const char*>(value.Span(length)), length);
        break;
      case CDLG_TAG_TIMEOUT_BUTTON:
        wTimeOutButton = value.U16();
        break;
      case CDLG_TAG_COUNTDOWN:
        wCountdown = value.U16();
        break;
      case CDLG_TAG_REPLY_DATA:
        strReply.assign(reinterpret_cast<const char*>(value.Span(length)), length);
        break;
      default:
        break;
    }
    taken++;
  }
  return taken;
}

// ---- layout ----------------------------------------------------------

void LayoutCommonDlgButtons(int dialogWidth, int okWidth, int secondWidth, int& okX, int& secondX) {
  if (okWidth >= 0 && secondWidth >= 0) {
    // In a dialog 300 wide, two buttons of 60 land at 70 and 170, which puts their centres 100
    // apart at 100 and 200. A single button of 60 lands at 120.
    okX = (dialogWidth - okWidth - kDlgButtonSpread) / 2;
    secondX = (dialogWidth - secondWidth + kDlgButtonSpread) / 2;
  } else if (okWidth >= 0) {
    okX = (dialogWidth - okWidth) / 2;
  } else if (secondWidth >= 0) {
    secondX = (dialogWidth - secondWidth) / 2;
  }
}

// ---- the dialog ----------------------------------------------------------

CCommonDlgWnd::CCommonDlgWnd() {
  // The class flag starts set: the first dialog is placed by the class position.
  FlagClassOnce<CCommonDlgWnd>();
  m_Scroll.dwStart = DlgFrameTime();
}

// However it goes (a reply, the root clearing its windows, the root's end),
// the dialog leaves the root's set.
CCommonDlgWnd::~CCommonDlgWnd() { ExtraControlSet().erase(this); }

// Must run before Create: OnCreate reads the flags, and the frame differs for a dialog with an
// edit.
void CCommonDlgWnd::SetWndStyle(const SCommonDlgDesc& desc) {
  m_Style.InitialData(desc);
  SetClassFrame(m_Style.HasEdit() ? kEditFrame : kFrame);
}

void CCommonDlgWnd::OnCreate() {
  GUARD("CCommonDlgWnd::OnCreate");
  const uint32_t flags = m_Style.dwFlags;
  // The text area stays hidden and disabled. It supplies the rectangle in which OnDraw draws the
  // scrolling text and in which a click toggles the scrolling.
  m_pTextArea = new CCtrlMultiEdit(kDlgMaxEditText, 43, 5, 0);
  AddControl(m_pTextArea, -1);
  m_pTextArea->Create(this, 0, kDlgTextX, kDlgTextY, kDlgTextWidth, kDlgTextHeight);
  m_pTextArea->SetText(m_Style.strText.c_str());
  m_pTextArea->SetEnable(0);
  m_pTextArea->SetShow(0);
  if (flags & CDLG_OK) CreateButton(0, 0, &m_pOkButton, kDlgOkStyle, 1, 1, nullptr);
  if (flags & CDLG_SECOND) CreateButton(0, 0, &m_pSecondButton, kDlgSecondStyle, 1, 1, nullptr);

  if (flags & CDLG_CHOICE) {
    // Only a choice edit takes height from the text, 80 down to 52; a plain edit leaves it alone.
    m_pTextArea->ReSize(m_pTextArea->m_nWidth, m_pTextArea->m_nHeight - kDlgEditRoom);
    auto* choice = new CChoiceEdit;
    choice->m_bTyping = (flags & CDLG_EDIT) ? 1 : 0;
    m_pEdit = choice;
  } else if (flags & CDLG_EDIT) {
    m_pEdit = new CCtrlEdit;
  }
  if (m_pEdit) {
    AddControl(m_pEdit, -1);
    m_pEdit->Create(this, kDlgEditFont, kDlgEditLine, 0xFFFFFFFF, CS_NOBACK, kDlgEditX, kDlgEditY, kDlgEditWidth, kDlgEditHeight);
    m_pEdit->SetMaxLength(kDlgMaxEditText);
    if ((flags & CDLG_CHOICE) && !(flags & CDLG_EDIT)) m_pEdit->SetText(m_Style.strChoices.c_str());
    if (flags & CDLG_NO_SPACE) m_pEdit->m_bNoSpace = 1;
  }

  int okX = 0, secondX = 0;
  // The buttons were created at 0, 0 because their widths are known only now. A missing one is
  // passed as -1, so that the other is centred alone.
  LayoutCommonDlgButtons(m_nWidth, m_pOkButton ? m_pOkButton->m_nWidth : -1,
                         m_pSecondButton ? m_pSecondButton->m_nWidth : -1, okX, secondX);
  const int rowY = m_pEdit ? kDlgButtonEditY : kDlgButtonY;
  if (m_pOkButton) m_pOkButton->Move(okX, rowY);
  if (m_pSecondButton) m_pSecondButton->Move(secondX, rowY);

  if (flags & CDLG_FOCUS) SetFocus();
  if (flags & CDLG_CAPTURE) {
    m_bModal = 1;
    SetFocus();
  }
  if (m_pEdit) {
    if (flags & CDLG_CHOICE) {
      // c_str() ends at the first NUL, so of the entries "A", NUL, "B" the edit shows A. The full
      // list is handed out on WND_CHOICE_FILL.
      if (!m_Style.strChoices.empty()) m_pEdit->SetText(m_Style.strChoices.c_str());
    } else {
      // Comes after the dialog's own SetFocus, so that a plain edit ends up with the focus. A
      // choice edit does not ask for it.
      m_pEdit->SetFocus();
    }
  }
  if (m_Style.wCountdown) m_dwCountdownStart = GetTickCount();
}

void CCommonDlgWnd::ToggleScroll() { m_Scroll.Toggle(DlgFrameTime()); }

bool CCommonDlgWnd::OnLeftButtonUp(int x, int y) {
  GUARD("CCommonDlgWnd::OnLeftButtonUp");
  if (m_pTextArea) {
    const CCtrlMultiEdit& t = *m_pTextArea;
    // The edges do not count: with the text at x 28 and 260 wide, 29 to 287 toggle the scrolling.
    // The click goes on to the base class either way.
    if (x > t.m_nX && x < t.m_nX + t.m_nWidth && y > t.m_nY && y < t.m_nY + t.m_nHeight) ToggleScroll();
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CCommonDlgWnd::OnDraw() {
  GUARD("CCommonDlgWnd::OnDraw");
  const int offset = m_Scroll.Advance(DlgFrameTime(), kDlgScrollWait + 1, kDlgScrollStep);
  if (g_pFontCache && m_pTextArea) {
    // The offset returned by the drawing replaces the one Advance gave, and the next frame
    // continues from it.
    m_Scroll.nOffset = g_pFontCache->DrawScrollText(
        m_nScreenX + m_pTextArea->m_nX, m_nScreenY + m_pTextArea->m_nY, m_Style.strText.c_str(), 0xFFFFFFFF,
        m_pTextArea->m_nWidth, m_pTextArea->m_nHeight, offset, kDlgScrollGap, kDlgLineSpacing, 0);
  }
  if (!m_Style.wCountdown || m_bClosing) return;
  // The share of the time used up: 2500 ms of a 10 second countdown give 0.25. The unsigned
  // subtraction stays right when the tick count wraps. Above 1 the button is pressed; that sets
  // m_bClosing, so the next frame returns before this point.
  const float fraction = static_cast<float>(GetTickCount() - m_dwCountdownStart) /
                         static_cast<float>(m_Style.wCountdown) / 1000.0f;
  DrawPerLine(m_pEdit ? kDlgEditBarRect : kDlgBarRect, fraction, 1);
  if (fraction > 1.0f) PressForPlayer();
}

// The countdown ran out: the button the style names first, else the other;
// without buttons the dialog closes unanswered.
void CCommonDlgWnd::PressForPlayer() {
  CCtrlButtonS* button = nullptr;
  if (m_Style.wTimeOutButton == kDlgOkButton && m_pOkButton) button = m_pOkButton;
  else if (m_pSecondButton) button = m_pSecondButton;
  else button = m_pOkButton;
  // Sent as an ordinary click, so the timeout takes the same way through Answer as the player's
  // own press.
  if (button) Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button));
  else Close();
}

std::string CCommonDlgWnd::BuildReply(WORD button) const {
  BYTE value[2];
  ByteWriter w(value, sizeof value);
  w.U16(button);
  std::string reply;
  // The button record comes first. The edit record is left out without an edit, while the reply
  // data is sent even when empty. OK without edit or reply data makes 6 + 4 = 10 bytes; an edit
  // holding "abc" adds 7.
  DlgAppendRecord(reply, CDLG_TAG_BUTTON, std::string(reinterpret_cast<const char*>(value), sizeof value));
  if (m_pEdit) DlgAppendRecord(reply, CDLG_TAG_EDIT_TEXT, std::string(m_pEdit->m_strText, 0, kDlgMaxEditText));
  DlgAppendRecord(reply, CDLG_TAG_REPLY_DATA, m_Style.strReply);
  return reply;
}

void CCommonDlgWnd::Answer(WORD button) {
  // The dialog lives on for a while after its answer, and a second click or the countdown in that
  // time must not send another reply.
  if (m_bClosing) return;
  const std::string reply = BuildReply(button);
  if (g_pGameControl) {
    g_pGameControl->SEND_Common_Dlg_Result(m_Style.nDialogId, reinterpret_cast<const BYTE*>(reply.data()),
                                           static_cast<int>(reply.size()));
  }
  Close();
}

// The root removes the dialog a frame later, out of its own calls.
void CCommonDlgWnd::Close() {
  if (m_bClosing) return;
  // Set before the message is queued, so that the same pointer is not queued twice.
  m_bClosing = true;
  CSelfHelper::PushFrameMsg(WND_COMMON_DLG, 0, reinterpret_cast<intptr_t>(this));
}

bool CCommonDlgWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCommonDlgWnd::Msg");
  const auto* from = reinterpret_cast<const CControl*>(data);
  // The sender must not be null, because the pointer of a missing button is null too and would
  // match it.
  if (code == CN_CLICK && from && (from == m_pOkButton || from == m_pSecondButton)) {
    Answer(from == m_pOkButton ? kDlgOkButton : kDlgSecondButton);
    return true;
  }
  if (code == WND_CHOICE_FILL) {
    if (m_pEdit && from == m_pEdit) {
      const std::string& all = m_Style.strChoices;
      // Cuts the list at the NUL bytes. For "A", NUL, "B" the first pass pushes A and continues at
      // 2, the second finds no NUL and pushes B up to the end. Two NULs in a row give an empty
      // entry; one at the very end adds none.
      for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        CEditPoper::PushChoice(all.substr(start, end - start).c_str(), 0xFFFFFFFF);
        start = end + 1;
      }
    }
    // Posted after the entries have been pushed, so that the list is filled when the message is
    // handled.
    PostWnd(WND_CHOICE_LIST, 1, data);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- the root's side ----------------------------------------------------------

bool CMainWnd::OnCommonDlgCode(intptr_t type, intptr_t data) {
  GUARD("CMainWnd::OnCommonDlgCode");
  if (data) {
    // Only a dialog still in the set: one the root cleared meanwhile is gone.
    auto* dialog = reinterpret_cast<CControl*>(data);
    // The pointer may be stale, so it is only compared with the set and not followed until it has
    // been found there.
    if (ExtraControlSet().count(dialog)) RemoveControl(&dialog);
  }
  if (!type) return true;
  auto* dialog = new CCommonDlgWnd;
  AddControl(dialog, -1);
  // The style copies the texts out of the description, so the dialog does not need the message's
  // bytes after this call.
  dialog->SetWndStyle(*reinterpret_cast<const SCommonDlgDesc*>(type));
  dialog->Create(this, 0);
  // Without this entry the dialog's own close message would find nothing to remove.
  ExtraControlSet().insert(dialog);
  return true;
}
