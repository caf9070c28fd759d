#include "login/LoginStandIns.h"

#include "engine/core/ExceptionLog.h"
#include "mainwnd/StubWnd.h"

int g_nSelkoDigitCount = 0;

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

void CSelkoWnd::SetDigitalPos(const BYTE* bytes, int count) {
  m_strPositions = bytes && count > 0 ? std::string(reinterpret_cast<const char*>(bytes), count) : std::string();
}

void CSafeCardWnd::ParseCoordinate(const BYTE* bytes, int count) {
  m_strCoordinates = bytes && count > 0 ? std::string(reinterpret_cast<const char*>(bytes), count) : std::string();
}

std::string CSafeCardWnd::ParseSecurity(const BYTE* bytes, int count) {
  return bytes && count > 0 ? std::string(reinterpret_cast<const char*>(bytes), count) : std::string();
}
