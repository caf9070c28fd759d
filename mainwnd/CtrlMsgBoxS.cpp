#include "mainwnd/CtrlMsgBoxS.h"

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"

namespace {

constexpr int kCascade = 20;  // a box opens this far right of and below the one before it

// Keeps the box on the screen: the position wraps within the room left.
int Wrap(int position, int room) { return room > 0 ? position % room : 0; }

}  // namespace

CCtrlMsgBoxS::CCtrlMsgBoxS() {
  CMsgBoxMgr::AddMsgBoxTrack(this);
  CMsgBoxMgr::PopMsg(m_Info);
  SetClassFrame((m_Info.dwFlags & MSGBOX_INPUT) ? kInputFrame : kFrame);
}

CCtrlMsgBoxS::~CCtrlMsgBoxS() {
  GuardedCall("CCtrlMsgBoxS::~CCtrlMsgBoxS", __LINE__, [this] {
    if (CMsgBoxMgr::GetLastAnswered() == this) CMsgBoxMgr::SetLastAnswered(nullptr);
    CMsgBoxMgr::RemoveMsgBoxTrack(this);
  });
}

bool CCtrlMsgBoxS::Create(CControl* parent, int page) {
  GUARD("CCtrlMsgBoxS::Create");
  const bool created = CCtrlWindowS::Create(parent, page);
  // Only boxes enter the list, so the one before this is a box.
  const auto* previous = static_cast<const CCtrlMsgBoxS*>(CMsgBoxMgr::GetTrackedBox());
  if (!previous || !g_pGraphic) return created;
  const int x = Wrap(previous->m_nScreenX + kCascade, g_pGraphic->GetWidth() - m_nWidth);
  const int y = Wrap(previous->m_nScreenY + kCascade, g_pGraphic->GetHeight() - m_nHeight);
  MoveScreen(x, y);
  return created;
}
