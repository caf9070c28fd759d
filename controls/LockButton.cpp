#include "controls/LockButton.h"

#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"
#include "world/Character.h"

bool CCtrlLockButtonS::IsBitSet() const {
  return g_pCharacter && m_nBit >= 0 && m_nBit < 32 && (g_pCharacter->m_dwLockWord >> m_nBit & 1);
}

bool CCtrlLockButtonS::Create(CControl* parent, int x, int y, int skinType, int bit) {
  GUARD("CCtrlLockButtonS::Create");
  m_nBit = bit;
  const bool created = CCtrlButtonS::Create(parent, x, y, skinType, kStates);
  SetState(IsBitSet() ? 1 : 0);
  return created;
}

// The skinned button's own click would turn the state over; the state stays
// what the lock word says until the server answers.
bool CCtrlLockButtonS::OnClick(int index) {
  GUARD("CCtrlLockButtonS::OnClick");
  const int state = GetState();
  const bool taken = CCtrlButtonS::OnClick(index);
  SetState(state);
  if (g_pGameControl) g_pGameControl->SEND_Lock(IsBitSet() ? 0 : 1, static_cast<DWORD>(m_nBit));
  return taken;
}

void CCtrlLockButtonS::OnDraw() {
  GUARD("CCtrlLockButtonS::OnDraw");
  SetState(IsBitSet() ? 1 : 0);
}
