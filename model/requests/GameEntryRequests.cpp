// Entering the game server: the greeting line that opens the session (with
// the adapter's hardware address), the requests that enter the game (with
// the picture packs' edition and the screen size), and the connection to
// the game server the character server named.
#include "model/requests/GameEntryRequests.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/ResourceVersion.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/game/MsgBoxMgr.h"
#include "engine/game/RootWindow.h"
#include "model/chat/TalkMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/win32/Adapter.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

const int kDefaultProxyPort = 7000;

// The patch a resource version code names, by the highest code of each range.
struct SPatchRange {
  int nUpTo;
  const char* szVersion;
};

const SPatchRange kPatchRanges[] = {
    {1999, "2.0.0.0"}, {2002, "2.0.0.3"}, {2101, "2.1.0.2"}, {2108, "2.1.0.8"}, {2115, "2.1.1.6"},
};

// The patch version to name for code v (not 0), or none above the last range.
const char* PatchForVersion(int v) {
  for (const SPatchRange& r : kPatchRanges)
    if (v <= r.nUpTo) return r.szVersion;
  return nullptr;
}

// The hardware address of the last adapter that answers, or empty.
std::string AdapterAddressText() {
  std::vector<platform::AdapterAddress> adapters = platform::EnumAdapterAddresses();
  DebugPrint("ethernet count is:%d\n", static_cast<int>(adapters.size()));
  std::string text;
  for (const platform::AdapterAddress& a : adapters) {
    char buf[24];
    snprintf(buf, sizeof(buf), "%02x-%02x-%02x-%02x-%02x-%02x", a[0], a[1], a[2], a[3], a[4], a[5]);
    text = buf;
  }
  return text;
}

}  // namespace

// Connects slot 0 to the address set on it, through the proxy of "data/game.ini" when it says so.
void ConnectSlot0() {
  if (!g_pGameNet) return;
  char useProxy[16];
  GetGameIniString("UseProxy", useProxy, sizeof(useProxy), "no");
  bool viaProxy = strcmp(useProxy, "yes") == 0;
  if (viaProxy) {
    char proxyIp[64];
    GetGameIniString("ProxyIP", proxyIp, sizeof(proxyIp));
    g_pGameNet->SetProxy(proxyIp, GetGameIniInt("ProxyPort", kDefaultProxyPort));
  }
  g_pGameNet->Connect(0, viaProxy);
}

int CGameControl::SEND_Game_Connect() {
  GUARD("CGameControl::SEND_Game_Connect");
  if (!g_pGameData || !g_pCharacter) return 0;
  std::string mac = AdapterAddressText();
  m_bEnterSent = false;
  g_pCharacter->m_bWaitingGreeting = 1;
  g_pCharacter->m_dwGreetingStamp = GetTickCount();
  char text[512];
  snprintf(text, sizeof(text), "**%s/%s/%d/20200824/0/%s", g_pGameData->GetAccount(), g_pGameData->GetCharName(),
           g_pGameData->GetLoginSession(), mac.c_str());
  int sent = g_pGameNet ? g_pGameNet->SendBuf(0, text, static_cast<int>(strlen(text)), true) : 0;
  if (g_pGlobalData) {
    g_pGlobalData->m_dwLoginWaitTick = GetTickCount();
    g_pGlobalData->m_TalkMgr.PopWait();
  }
  return sent;
}

void CGameControl::SEND_Game_EnterGame() {
  GUARD("CGameControl::SEND_Game_EnterGame");
  SendRequest(BeginRequest(1018));
  int v = DetectResourceVersion();
  if (v != 0) {
    if (const char* patch = PatchForVersion(v)) {
      char text[256];
      snprintf(text, sizeof(text), "您的客户端不是最新版，请立即下载%s的客户端补丁包，以获得最理想的游戏体验。", patch);
      CMsgBoxMgr::PopSimpleAlert(text, MB_NEWCOMER_GUIDE_PAGE, 0, 0, 0);
    }
  }
  WORD screen = g_App.nScreenWidth == 1024 ? 2 : 1;
  SendRequest(BeginRequest(2826, static_cast<int32_t>(g_App.dwVersionNumber), static_cast<WORD>(v & 0xFFFF),
                           static_cast<WORD>(static_cast<DWORD>(v) >> 16), screen));
  // The HUD's restaurant and community hints follow the player's features.
  if (IRootWindow* root = RootWindow()) root->UpdateFeatureHints();
}

// The game server the character server named; the game panel of the game
// state greets it.
void CGameControl::ConnectGameServer() {
  GUARD("CGameControl::ConnectGameServer");
  if (g_pGameNet && g_pGameData) {
    g_pGameNet->Close(0);
    g_pGameNet->SetServer(0, g_pGameData->GetServerIp(), g_pGameData->GetServerPort());
    ConnectSlot0();
  }
  PostWnd(GAMESTATE_GAME);
}
