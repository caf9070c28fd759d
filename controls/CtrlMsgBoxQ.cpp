/*
 * Runs a message box from layout to answer. The constructor keeps the reply data and starts the
 * clock, Create settles the kind and centres the window, and OnCreate builds the buttons and any
 * input from that kind. OK, Cancel, Esc and a timeout all end in OnClickOKButton or
 * OnClickCancelButton, which post m_nCode and, for REPLY_SERVER boxes, also send a reply to the
 * server. The global g_ServerMsgBoxRecord is read both at construction and at the answer, so it
 * must describe the same box throughout.
 */
#include "controls/CtrlMsgBoxQ.h"

#include <algorithm>
#include <cstring>

#include "controls/SymboledEdit.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/game/RootPost.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "controls/MsgBoxLayout.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/SelfHelper.h"

SServerMsgBoxRecord g_ServerMsgBoxRecord;
char g_szLastMsgBoxText[kLastMsgBoxTextSize] = {};
DWORD g_dwOpenWindows = 0;

namespace {

// Layout by kind: the frame value and window style, an input field, Cancel.
struct SQKind {
  int nKind;
  int nFrame;
  int nStyle;
  bool bInput;
  bool bCancel;
};
// Kinds are matched whole, not as combined bits: 2 and 8 have Cancel, 4 and 8 have an input, and a
// value such as 6 finds no row.
const SQKind kQKinds[] = {
    {1, 44, 17, false, false}, {2, 44, 17, false, true}, {4, 45, 18, true, false}, {8, 45, 18, true, true},
};

const SQKind* FindKind(int kind) {
  for (const SQKind& k : kQKinds) {
    if (k.nKind == kind) return &k;
  }
  return nullptr;
}

constexpr int kOkSkin = 4, kCancelSkin = 5;
constexpr int kQButtonGap = 100;  // between the two buttons' centres
constexpr int kSymbolWidth = 242;
constexpr int kTextX = 35, kTextY = 28, kLineHeight = 16, kByteWidth = 6;
constexpr int kHighlightColour = 254;  // palette index of "<...>"
constexpr int kDefaultClickKind = 14;   // a child Enter clicks when there is no OK button
// The box to itself, a frame after its time ran out: it answers Cancel then,
// out of the frame's drawing (the main window removes a box that answers).
constexpr UINT kTimedOutNotice = 0xFFFF0001;

// The end of the piece of text that starts at p: at "\n", after ">", before
// "<", or after at most `width` bytes, never inside a two-byte character.
const char* PieceEnd(const char* p, int width) {
  // "Go <here> now" comes out as three pieces: "Go ", "<here>" and " now". A "<" that opens the
  // piece does not end it, so the brackets stay with their text.
  const char* q = p;
  while (*q && q - p < width) {
    if (*q == '\n') break;
    if (*q == '<' && q != p) break;
    const char* next = NextGbkChar(q);
    // With a width of 5 and text of two-byte characters the piece stops after 4 bytes.
    if (next - p > width) break;
    q = next;
    // Looking at the last byte alone is enough: the second byte of a GBK character is never as low
    // as ">".
    if (q[-1] == '>') break;
  }
  // If not even the first character fits, it is returned anyway, so that a caller looping over
  // pieces moves forward. At "\n" the result is p itself, hence the caller must step over line
  // breaks.
  return q == p && *q && *q != '\n' ? NextGbkChar(q) : q;
}

}  // namespace

CCtrlMsgBoxQ::CCtrlMsgBoxQ() : CCtrlMsgBoxQ(1, 1537, 0, 0) {}

CCtrlMsgBoxQ::CCtrlMsgBoxQ(int kind, int code, int replyType, intptr_t replyData)
    : m_nReplyData(replyData), m_nCode(code), m_nReplyType(replyType), m_nKind(kind) {
  m_dwStartTick = GetTickCount();
  // Only server boxes take a time limit here, turned from seconds to milliseconds: 30 becomes
  // 30000. A limit of 0 means the box waits for an answer.
  if (replyType == REPLY_SERVER && g_ServerMsgBoxRecord.bySeconds) m_dwTimeOut = g_ServerMsgBoxRecord.bySeconds * 1000u;
  m_bSymbolMode = replyType == REPLY_SYMBOL ? 1 : 0;
  // A symbol box is the one sort that is not modal.
  m_bModal = m_bSymbolMode ? 0 : 1;
  g_szLastMsgBoxText[0] = '\0';
  g_dwOpenWindows |= kOpenBit;
}

CCtrlMsgBoxQ::~CCtrlMsgBoxQ() {
  GuardedCall("CCtrlMsgBoxQ::~CCtrlMsgBoxQ", __LINE__, [this] {
    // Position and page are handed to the class-level setters while the box still holds them.
    SetClassPos(m_nScreenX, m_nScreenY);
    SetClassPage(m_nCurPage);
    SetClassState(GetClassState());
    SetClassFlag(false);
    g_szLastMsgBoxText[0] = '\0';
    g_dwOpenWindows &= ~kOpenBit;
  });
}

// The position arguments are ignored, as the box is centred on the screen: one 300 wide on a
// screen of 1024 goes to x 362.
bool CCtrlMsgBoxQ::Create(CControl* parent, int, int) {
  GUARD("CCtrlMsgBoxQ::Create");
  const SQKind* kind = FindKind(m_nKind);
  if (kind) {
    SetClassFrame(kind->nFrame);
  } else {
    // An unknown kind becomes a plain OK box before the window is created, so later lookups by
    // kind find a row.
    m_nKind = 1;  // the frame value stays as it was
  }
  m_nWindowType = kind ? kind->nStyle : 17;
  const bool created = CCtrlWindowS::Create(parent, 0);
  const int screenW = g_pGraphic ? g_pGraphic->GetWidth() : 0, screenH = g_pGraphic ? g_pGraphic->GetHeight() : 0;
  MoveScreen((screenW - m_nWidth) / 2, (screenH - m_nHeight) / 2);
  return created;
}

void CCtrlMsgBoxQ::CreateInput() {
  // Just one of the two edits is ever made, and InputEdit chooses between them by this same flag.
  if (m_bSymbolMode) {
    m_pSymbolEdit = new CSymboledEdit;
    AddControl(m_pSymbolEdit, -1);
    m_pSymbolEdit->Create(this, msgbox::kInputX, msgbox::kInputY, kSymbolWidth);
    return;
  }
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, msgbox::kFont, 0, 0xFFFFFFFF, CS_NOBACK, msgbox::kInputX, msgbox::kInputY, msgbox::kInputWidth, msgbox::kInputHeight);
}

void CCtrlMsgBoxQ::OnCreate() {
  GUARD("CCtrlMsgBoxQ::OnCreate");
  // The check box is always there, hidden until a caption comes.
  CreateButton(0, 0, &m_pCheckBox, msgbox::kCheckSkin, 0, 0, nullptr);
  if (m_pCheckBox) {
    // Leaves states 0 and 1; IsChecked looks for 1.
    m_pCheckBox->m_nMaxState = 1;
    m_pCheckBox->m_bCheckBox = 1;
  }
  const SQKind* kind = FindKind(m_nKind);
  const bool input = kind && kind->bInput;
  const int rowY = input ? msgbox::kButtonRowInputY : msgbox::kButtonRowY;
  CreateButton(0, rowY, &m_pOkButton, kOkSkin, 1, 1, nullptr);
  if (kind && kind->bCancel) {
    CreateButton(0, rowY, &m_pCancelButton, kCancelSkin, 1, 1, nullptr);
    // The gap separates the centres, not the edges. In a box 300 wide with buttons 60 wide, OK
    // goes to x 70 and Cancel to x 170, which puts their centres at 100 and 200.
    m_pOkButton->Move((m_nWidth - m_pOkButton->m_nWidth - kQButtonGap) / 2, rowY);
    m_pCancelButton->Move((m_nWidth - m_pCancelButton->m_nWidth + kQButtonGap) / 2, rowY);
  } else {
    m_pOkButton->Move((m_nWidth - m_pOkButton->m_nWidth) / 2, rowY);
  }
  if (input) CreateInput();
  // Comes last because it reads the sizes of the button and input made above.
  ComputePosition();
}

void CCtrlMsgBoxQ::ShowText(const char* text) {
  GUARD("CCtrlMsgBoxQ::ShowText");
  m_strText = text ? text : "";
  // The global copy holds at most 63 bytes; the box keeps the full text for drawing.
  snprintf(g_szLastMsgBoxText, sizeof(g_szLastMsgBoxText), "%.63s", m_strText.c_str());
  ComputePosition();
}

// Only measures and stores sizes; no control is moved. It runs again whenever the text changes.
void CCtrlMsgBoxQ::ComputePosition() {
  const int size = GbkFontSize(msgbox::kFont);
  int widest = 0, lines = 0;
  for (const char* p = m_strText.c_str(); *p;) {
    // A line: pieces up to the next "\n" or the line width.
    const char* q = p;
    while (*q && *q != '\n' && q - p < m_nLineWidth) {
      const char* next = NextGbkChar(q);
      if (next - p > m_nLineWidth) break;
      q = next;
    }
    widest = std::max(widest, static_cast<int>(q - p));
    lines++;
    // The line break is consumed with its line, so "ab\n" counts as one line and an empty text as
    // none.
    p = *q == '\n' ? q + 1 : q;
  }
  // Each byte counts as half the font size, which makes a two-byte character one full size wide:
  // 20 bytes at size 12 give 120.
  m_nTextWidth = size * widest / 2;
  m_nTextHeight = size * lines;
  m_nOkWidth = m_pOkButton ? m_pOkButton->m_nWidth : 0;
  m_nOkHeight = m_pOkButton ? m_pOkButton->m_nHeight : 0;
  const bool input = m_pEdit || m_pSymbolEdit;
  m_nEditWidth = input ? (m_bSymbolMode ? kSymbolWidth : msgbox::kInputWidth) : 0;
  m_nEditHeight = input ? msgbox::kInputHeight : 0;
}

void CCtrlMsgBoxQ::SetCheck(const char* caption) {
  GUARD("CCtrlMsgBoxQ::SetCheck");
  // The old caption is cleared and the check box hidden first, so a null caption takes the row
  // away.
  m_strCaption.clear();
  m_bHasCaption = false;
  if (!m_pCheckBox) return;
  m_pCheckBox->SetShow(0);
  m_pCheckBox->SetEnable(0);
  if (!caption) return;
  m_strCaption = caption;
  m_bHasCaption = true;
  m_pCheckBox->SetShow(1);
  m_pCheckBox->SetEnable(1);
  const int box = m_pCheckBox->m_nWidth;
  // Check box, gap and caption are centred as one row. For widths of 16 and 120 and a gap of 4, a
  // box 300 wide starts the row at x 80.
  const int x = (m_nWidth - STRLEN(caption, msgbox::kFont) - box - msgbox::kCaptionGap) / 2;
  // The row sits one gap above the OK button, so that button must already be in its final place.
  const int y = m_pOkButton ? m_pOkButton->m_nY - m_pCheckBox->m_nHeight - msgbox::kCaptionGap : 0;
  m_pCheckBox->Move(x, y);
}

bool CCtrlMsgBoxQ::IsChecked() const { return m_pCheckBox && m_pCheckBox->GetState() == 1; }

// Null for a box without an input; the callers here check for that.
CCtrlEdit* CCtrlMsgBoxQ::InputEdit() const {
  if (m_bSymbolMode) return m_pSymbolEdit ? m_pSymbolEdit->GetEdit() : nullptr;
  return m_pEdit;
}

void CCtrlMsgBoxQ::GetEditText(char* out, int size) const {
  CCtrlEdit* edit = InputEdit();
  // Without an input, out is left untouched, so the caller should fill it beforehand. Longer text
  // is cut to size - 1 bytes.
  if (!edit || !out || size <= 0) return;
  snprintf(out, static_cast<size_t>(size), "%s", edit->GetText());
}

void CCtrlMsgBoxQ::SetEditText(const char* text) {
  CCtrlEdit* edit = InputEdit();
  if (edit && text) edit->SetText(text);
}

// A code of 0 means no action is set, and the click then posts the box's own reply.
void CCtrlMsgBoxQ::SetOkAction(UINT code, intptr_t type, intptr_t data) { m_OkAction = {code, type, data}; }

void CCtrlMsgBoxQ::SetCancelAction(UINT code, intptr_t type, intptr_t data) { m_CancelAction = {code, type, data}; }

bool CCtrlMsgBoxQ::SetFocus() {
  GUARD("CCtrlMsgBoxQ::SetFocus");
  if (CCtrlEdit* edit = InputEdit()) {
    // The window goes first so that the edit is the last to ask for focus.
    CCtrlWindowS::SetFocus();
    return edit->SetFocus();
  }
  return CCtrlWindowS::SetFocus();
}

void CCtrlMsgBoxQ::Draw() {
  GUARD("CCtrlMsgBoxQ::Draw");
  CCtrlWindowS::Draw();
  // A hidden box does not check its time either; a limit that passed meanwhile takes effect at the
  // first draw once it is shown again.
  if (!IsShow()) return;
  DrawTextA();
  if (m_bHasCaption && m_pCheckBox) {
    TextOut(m_pCheckBox->m_nX + m_pCheckBox->m_nWidth + msgbox::kCaptionGap, m_pCheckBox->m_nY + 3, m_strCaption.c_str(),
            0xFFFFFFFF, 0, 0, 0, msgbox::kFont);
  }
  if (!m_dwTimeOut) return;
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 512
  // ms.
  const DWORD elapsed = GetTickCount() - m_dwStartTick;
  if (elapsed < m_dwTimeOut) {
    // The bar gets the share of time used up: 5000 of 20000 ms gives 0.25.
    DrawPerLine(m_nKind == 4 || m_nKind == 8 ? msgbox::kInputBarRect : msgbox::kBarRect,
                static_cast<float>(elapsed) / static_cast<float>(m_dwTimeOut), 0);
    return;
  }
  // Cleared before the notice is pushed, so later frames do not send it again.
  m_dwTimeOut = 0;
  CSelfHelper::PushFrameMsg(kTimedOutNotice, 0, 0, this);
}

void CCtrlMsgBoxQ::DrawTextA() {
  GUARD("CCtrlMsgBoxQ::DrawTextA");
  const DWORD highlight = g_pGameData ? g_pGameData->GetColor(kHighlightColour) : 0xFFFFFFFF;
  int line = 0, x = kTextX;
  for (const char* p = m_strText.c_str(); *p;) {
    if (*p == '\n') {
      line++;
      x = kTextX;
      p++;
      continue;
    }
    const char* end = PieceEnd(p, m_nLineWidth);
    const std::string piece(p, end);
    const bool marked = *p == '<';
    TextOut(x, kTextY + kLineHeight * line, piece.c_str(), marked ? highlight : 0xFFFFFFFF, 0, 0, marked ? 1 : 0,
            msgbox::kFont);
    // Moves on by 6 per byte, so an 8-byte piece shifts the next one by 48, whether its characters
    // take one byte or two.
    x += kByteWidth * static_cast<int>(piece.size());
    p = end;
  }
}

bool CCtrlMsgBoxQ::OnKeyDown(int, intptr_t param) {
  // A key read before the box could be seen answers nothing.
  if (!InputRoundReached(m_dwKeysFrom)) return true;
  switch (param & 0xFF) {
    case msgbox::kEnter:
      // A default control takes Enter ahead of the OK button.
      if (m_pDefault) return m_pDefault->OnClick(0);
      if (m_pOkButton) {
        OnClickOKButton();
        return true;
      }
      for (CControl* c = FirstChild(); c; c = c->m_pNext) {
        if (c->m_nKind == kDefaultClickKind) return c->OnClick(0);
      }
      return false;
    case msgbox::kEsc:
      // In a box without Cancel, Esc answers OK.
      if (m_pCancelButton) {
        OnClickCancelButton();
      } else {
        OnClickOKButton();
      }
      return true;
    default:
      // Other keys are reported as handled, so they go no further from here.
      return true;
  }
}

bool CCtrlMsgBoxQ::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlMsgBoxQ::Msg");
  // Key messages are routed first; the switch below sees only what RouteKey did not take.
  if (bool taken = false; msgbox::RouteKey(*this, code, param, &taken)) return taken;
  const auto* from = reinterpret_cast<const CControl*>(data);
  switch (code) {
    case CN_CLICK:
      if (from && from == m_pOkButton) {
        OnClickOKButton();
        return true;
      }
      if (from && from == m_pCancelButton) {
        OnClickCancelButton();
        return true;
      }
      break;
    case kTimedOutNotice:
      OnClickCancelButton();
      return true;
    default:
      break;
  }
  constexpr UINT kFirstNotice = 513, kLastNotice = 528;
  if (code >= kFirstNotice && code <= kLastNotice) {
    // Notices in this range are offered to the input first and reach the base window only if it
    // declines them.
    if (CCtrlEdit* edit = InputEdit(); edit && edit->Msg(code, param, data)) return true;
  }
  return CCtrlWindowS::Msg(code, param, data);
}

void CCtrlMsgBoxQ::OnClickOKButton() {
  GUARD("CCtrlMsgBoxQ::OnClickOKButton");
  if (m_nReplyType == REPLY_SERVER) {
    const SServerMsgBoxRecord& record = g_ServerMsgBoxRecord;
    const char* text = nullptr;
    // Declared outside the branch because text may point into it until the reply is sent.
    char input[1024] = "";
    // Text kind 1 sends what the player typed, kind 2 sends the record's own text back, and
    // otherwise the reply carries null.
    if (record.byTextKind == 1 && m_pEdit) {
      GetEditText(input, sizeof(input));
      text = input;
    } else if (record.byTextKind == 2) {
      text = record.strText.c_str();
    }
    if (g_pGameControl) g_pGameControl->SEND_Messagebox_Reply(record.nOkReplyId, text);
    PostWnd(static_cast<UINT>(m_nCode), REPLY_SERVER, m_nReplyData);
    return;
  }
  if (m_OkAction.nCode) {
    // The action is posted before the box's own code, which then carries zeros in place of the
    // reply type and data.
    PostWnd(m_OkAction.nCode, m_OkAction.nType, m_OkAction.nData);
    PostWnd(static_cast<UINT>(m_nCode), 0, 0);
    return;
  }
  PostWnd(static_cast<UINT>(m_nCode), m_nReplyType, m_nReplyData);
}

void CCtrlMsgBoxQ::OnClickCancelButton() {
  GUARD("CCtrlMsgBoxQ::OnClickCancelButton");
  if (m_nReplyType == REPLY_SERVER) {
    const SServerMsgBoxRecord& record = g_ServerMsgBoxRecord;
    if (g_pGameControl) {
      // Typed input is not sent on Cancel; only the record's own text goes back, for text kind 2.
      g_pGameControl->SEND_Messagebox_Reply(record.nCancelReplyId,
                                            record.byTextKind == 2 ? record.strText.c_str() : nullptr);
    }
  } else if (m_CancelAction.nCode) {
    PostWnd(m_CancelAction.nCode, m_CancelAction.nType, m_CancelAction.nData);
  }
  // Posted on every path, with zeros for type and data, so the receiver gets the box's code
  // whether or not a cancel action was set.
  PostWnd(static_cast<UINT>(m_nCode), 0, 0);
}
