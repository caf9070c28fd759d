#include "login/LoginStandIns.h"

#include "engine/core/ExceptionLog.h"
#include "mainwnd/StubWnd.h"

bool CLoginStandIn::Create(CControl* parent, int flag) {
  GUARD("CLoginStandIn::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  if (m_nWidth <= 0 || m_nHeight <= 0) MakeStubPanel(*this, 0, false);
  return created;
}

void CLoginStandIn::Draw() {
  CCtrlWindowS::Draw();
  DrawStubName(*this);
}
