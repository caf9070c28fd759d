/*
 * Holds the one shared login state, stamps the start of the login connection in it, and decides
 * whether the kept character server replaces an address a server names.
 */
#include "login/LoginState.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Config.h"
#include "engine/game/GameData.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"

SLoginState g_LoginState;

void StartLoginConnection() {
  g_LoginState.bConnectStarted = true;
  g_LoginState.dwConnectTick = GetTickCount();
  if (g_pGameControl) g_pGameControl->SEND_Login_LoginInServer();
}

bool KeepDevelopmentServer(char* address, int size, int& port) {
  if (!g_pGameData || !address || size <= 0) return false;
  char development[64];
  // A missing or empty setting ends here; address and port are written only after an exact text
  // match.
  if (!GetGameIniString("DevServerIP", development, sizeof development, "") || !development[0]) return false;
  const char* kept = g_pGameData->GetCharServerIp();
  if (!kept || std::strcmp(kept, development) != 0) return false;
  std::snprintf(address, static_cast<size_t>(size), "%s", kept);
  port = g_pGameData->GetCharServerPort();
  return true;
}
