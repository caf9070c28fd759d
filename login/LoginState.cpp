#include "login/LoginState.h"

#include "net/GameControl.h"
#include "platform/win32/Clock.h"

SLoginState g_LoginState;

void StartLoginConnection() {
  g_LoginState.bConnectStarted = true;
  g_LoginState.dwConnectTick = GetTickCount();
  if (g_pGameControl) g_pGameControl->SEND_Login_LoginInServer();
}
