#include "mainwnd/CtrlMsgBoxS.h"

#include <algorithm>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/MainWnd.h"
#include "controls/MsgBoxLayout.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kCascade = 20;        // a box opens this far right of and below the one before it
constexpr int kSButtonGap = 120;   // between the two buttons' inner edges, centred
constexpr int kInputRoom = 28;     // the text's height an input field takes
constexpr int kCheckX = 35;
constexpr DWORD kScrollWait = 5000;  // ms before a long text starts to scroll
constexpr DWORD kScrollStep = 128;   // ms a pixel
constexpr int kScrollGap = 16, kLineSpacing = 4;
constexpr int kMaxReplyText = 1024;
constexpr char kReplySeparator = '\x0C';
constexpr int kServerAnswerCode = 4020;  // its answer also tells the pig window
// The box to itself, a frame after a server's box ran out: it answers Cancel
// then, out of the frame's drawing.
constexpr UINT kServerTimedOut = 0xFFFF0002;

// Keeps the box on the screen: the position wraps within the room left.
int Wrap(int position, int room) { return room > 0 ? position % room : 0; }

}  // namespace

CCtrlMsgBoxS::CCtrlMsgBoxS() {
  CMsgBoxMgr::AddMsgBoxTrack(this);
  CMsgBoxMgr::PopMsg(m_Info);
  SetClassFrame((m_Info.dwFlags & MSGBOX_INPUT) ? kInputFrame : kFrame);
  m_bModal = 1;
  m_Scroll.dwStart = GetTickCount();
}

CCtrlMsgBoxS::~CCtrlMsgBoxS() {
  GuardedCall("CCtrlMsgBoxS::~CCtrlMsgBoxS", __LINE__, [this] {
    if (CMsgBoxMgr::GetLastAnswered() == this) CMsgBoxMgr::SetLastAnswered(nullptr);
    CMsgBoxMgr::RemoveMsgBoxTrack(this);
  });
}

bool CCtrlMsgBoxS::Create(CControl* parent, int page) {
  GUARD("CCtrlMsgBoxS::Create");
  // The class position (0, 0) is read as a placement code: a box stands in
  // the middle of the screen, not at its top left corner.
  SetClassFlag(true);
  const bool created = CCtrlWindowS::Create(parent, page);
  // Only boxes enter the list, so the one before this is a box.
  const auto* previous = static_cast<const CCtrlMsgBoxS*>(CMsgBoxMgr::GetTrackedBox());
  if (!previous || !g_pGraphic) return created;
  const int x = Wrap(previous->m_nScreenX + kCascade, g_pGraphic->GetWidth() - m_nWidth);
  const int y = Wrap(previous->m_nScreenY + kCascade, g_pGraphic->GetHeight() - m_nHeight);
  MoveScreen(x, y);
  return created;
}

void CCtrlMsgBoxS::OnCreate() {
  GUARD("CCtrlMsgBoxS::OnCreate");
  const uint32_t flags = m_Info.dwFlags;
  const int rowY = (flags & MSGBOX_INPUT) ? msgbox::kButtonRowInputY : msgbox::kButtonRowY;
  CreateButton(0, rowY, &m_pOkButton, m_Info.nOkStyle, 1, 1, nullptr);
  if (flags & MSGBOX_CANCEL) CreateButton(0, rowY, &m_pCancelButton, m_Info.nCancelStyle, 1, 1, nullptr);
  if (m_pCancelButton) {
    m_pOkButton->Move((m_nWidth - m_pOkButton->m_nWidth - kSButtonGap) / 2, rowY);
    m_pCancelButton->Move((m_nWidth + kSButtonGap - m_pCancelButton->m_nWidth) / 2, rowY);
  } else {
    m_pOkButton->Move((m_nWidth - m_pOkButton->m_nWidth) / 2, rowY);
  }
  if (flags & MSGBOX_INPUT) {
    m_pEdit = new CCtrlEdit;
    AddControl(m_pEdit, -1);
    m_pEdit->Create(this, msgbox::kFont, 0, 0xFFFFFFFF, CS_NOBACK, msgbox::kInputX, msgbox::kInputY, msgbox::kInputWidth, msgbox::kInputHeight);
    if (flags & MSGBOX_MAX_INPUT) m_pEdit->SetMaxLength(static_cast<int>(m_Info.nMaxInput));
    if (flags & MSGBOX_DIGITS) m_pEdit->SetNumberOnly(1);
    m_rcText.bottom -= kInputRoom;
  }
  if (flags & MSGBOX_CHECK) {
    m_pCheckBox = new CCtrlButtonS;
    AddControl(m_pCheckBox, -1);
    m_pCheckBox->Create(this, kCheckX, 0, msgbox::kCheckSkin, 2);
    m_pCheckBox->m_bCheckBox = 1;
    m_pCheckBox->Move(kCheckX, rowY - m_pCheckBox->m_nHeight - msgbox::kCaptionGap);
    m_pCheckBox->SetState(m_Info.bChecked ? 1 : 0);
    m_rcText.bottom += 2 - m_pCheckBox->m_nHeight;
  }
  if (m_pEdit) m_pEdit->SetFocus();
}

void CCtrlMsgBoxS::OnDraw() {
  GUARD("CCtrlMsgBoxS::OnDraw");
  const DWORD now = GetTickCount();
  if (m_Info.dwFlags & MSGBOX_TIMED) {
    const DWORD elapsed = now - m_Info.dwStartTick;
    if (elapsed < m_Info.dwTimeOut) {
      const RECT& bar = GetClassFrame() == kInputFrame ? msgbox::kInputBarRect : msgbox::kBarRect;
      DrawPerLine(bar, static_cast<float>(elapsed) / static_cast<float>(m_Info.dwTimeOut), 0);
    } else {
      // Once: the box answers Cancel (a server's box through the server) and closes.
      m_Info.dwFlags &= ~MSGBOX_TIMED;
      if (m_Info.dwFlags & MSGBOX_SERVER) {
        CSelfHelper::PushFrameMsg(kServerTimedOut, 0, 0, this);
      } else {
        if (m_Info.nCancelCode) {
          CSelfHelper::PushFrameMsg(static_cast<UINT>(m_Info.nCancelCode), m_Info.nCancelType, m_Info.nCancelData);
        }
        m_bAnswered = true;
        CSelfHelper::PushFrameMsg(WND_MSGBOX, 0, reinterpret_cast<intptr_t>(this));
      }
    }
  }
  const int offset = m_Scroll.Advance(now, kScrollWait, kScrollStep);
  if (m_bTextShown && g_pFontCache) {
    g_pFontCache->DrawScrollText(m_nScreenX + m_rcText.left, m_nScreenY + m_rcText.top, m_Info.strText.c_str(),
                                 0xFFFFFFFF, m_rcText.right, m_rcText.bottom, offset, kScrollGap,
                                 kLineSpacing, 0);
  }
  if (m_pCheckBox) {
    TextOut(m_pCheckBox->m_nX + m_pCheckBox->m_nWidth + msgbox::kCaptionGap, m_pCheckBox->m_nY,
            m_Info.strCheckText.c_str(), 0xFFFFFFFF, 0, 0, 0, msgbox::kFont);
  }
}

void CCtrlMsgBoxS::ToggleScroll() { m_Scroll.Toggle(GetTickCount()); }

bool CCtrlMsgBoxS::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlMsgBoxS::OnLeftButtonUp");
  const RECT& r = m_rcText;
  if (x > r.left && x < r.left + r.right && y > r.top && y < r.top + r.bottom) {
    ToggleScroll();
    return CControl::OnLeftButtonUp(x, y);
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CCtrlMsgBoxS::OnKeyDown(int, intptr_t param) {
  // A key read before the box could be seen answers nothing.
  if (!InputRoundReached(m_dwKeysFrom)) return (param & 0xFF) == msgbox::kEnter || (param & 0xFF) == msgbox::kEsc;
  switch (param & 0xFF) {
    case msgbox::kEnter:
      OnClickOkButton();
      return true;
    case msgbox::kEsc:
      if (m_pCancelButton) {
        OnClickCancelBt();
      } else {
        OnClickOkButton();
      }
      return true;
    default:
      return false;
  }
}

bool CCtrlMsgBoxS::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlMsgBoxS::Msg");
  if (bool taken = false; msgbox::RouteKey(*this, code, param, &taken)) return taken;
  const auto* from = reinterpret_cast<const CControl*>(data);
  switch (code) {
    case CN_CLICK:
      if (from && from == m_pOkButton) {
        OnClickOkButton();
        return true;
      }
      if (from && from == m_pCancelButton) {
        OnClickCancelBt();
        return true;
      }
      break;
    case kServerTimedOut:
      OnClickCancelBt();
      return true;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, param, data);
}

bool CCtrlMsgBoxS::SetFocus() {
  GUARD("CCtrlMsgBoxS::SetFocus");
  const bool focused = CCtrlWindowS::SetFocus();
  if (m_pEdit) return m_pEdit->SetFocus();
  return focused;
}

// The box closes without an answer; like the answers, on the next frame.
void CCtrlMsgBoxS::OnClickCloseButton() {
  m_bAnswered = true;
  CSelfHelper::PushFrameMsg(WND_MSGBOX, 0, reinterpret_cast<intptr_t>(this));
}

void CCtrlMsgBoxS::OnClickOkButton() { Answer(true); }

void CCtrlMsgBoxS::OnClickCancelBt() { Answer(false); }

// Once: the box closes on the next frame and remembers it answered last;
// code 0 sends nothing.
void CCtrlMsgBoxS::Answer(bool ok) {
  GUARD("CCtrlMsgBoxS::Answer");
  if (m_bAnswered) return;
  m_bAnswered = true;
  CSelfHelper::PushFrameMsg(WND_MSGBOX, 0, reinterpret_cast<intptr_t>(this));
  CMsgBoxMgr::SetLastAnswered(this, IsChecked());
  const intptr_t code = ok ? m_Info.nOkCode : m_Info.nCancelCode;
  const intptr_t type = ok ? m_Info.nOkType : m_Info.nCancelType;
  const intptr_t data = ok ? m_Info.nOkData : m_Info.nCancelData;
  if (code == 0) return;
  if (!(m_Info.dwFlags & MSGBOX_SERVER)) {
    if (ok && (m_Info.dwFlags & MSGBOX_GUIDE)) {
      if (g_RestaurantGuide.m_nCurStep != 0) {
        g_RestaurantGuide.NextStep();
      } else if (g_GardenGuide.m_nCurStep != 0) {
        g_GardenGuide.NextStep();
      }
    } else if (code != WND_MSGBOX) {
      PostWnd(static_cast<UINT>(code), type, data);
    }
    return;
  }
  std::string reply = m_pEdit ? m_pEdit->GetText() : "";
  if (!m_Info.strExtra.empty()) {
    if (!reply.empty()) reply += kReplySeparator;
    reply += m_Info.strExtra;
  }
  if (static_cast<int>(reply.size()) > kMaxReplyText) reply.resize(kMaxReplyText);
  if (g_pGameControl) g_pGameControl->SEND_Messagebox_Reply(static_cast<int32_t>(code), reply.c_str());
  if (code == kServerAnswerCode) PostWnd(AUTO_PIG_PLAY, AUTO_TYPE_OPEN, 0);
}

bool CCtrlMsgBoxS::IsChecked() const { return m_pCheckBox && m_pCheckBox->GetState() == 1; }

const char* CCtrlMsgBoxS::GetInputString() const { return m_pEdit ? m_pEdit->GetText() : nullptr; }

int CCtrlMsgBoxS::GetInputNumber() const { return m_pEdit ? m_pEdit->m_nValue : 0; }
