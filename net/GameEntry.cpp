// Entering the world and the texts fetched over HTTP.
#include "net/GameControl.h"
#include "world/Character.h"

void CGameControl::MSG_ADD_Internet_Msg(const char*, intptr_t) {}

void CGameControl::MSG_Internet_Error(int) {}

void Self_EnterGame() {
  if (!g_pCharacter) return;
  g_pCharacter->m_bWaitingGreeting = 0;
  g_pCharacter->m_bInGreeting = 0;
}
