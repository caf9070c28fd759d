// The login server's requests: connecting to the login server (the address
// of the command line or "data/game.ini"), the account and the password's
// digest (never kept), the chosen server, the player counts, the
// verification picture, and the texts of the password and token services.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/CommandLine.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/MD5.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/LoginTimeStat.h"
#include "engine/game/RootPost.h"
#include "engine/gfx/Stream.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/net/Socket.h"

namespace {

const char kDefaultLoginServer[] = "127.0.0.1";  // a game.ini without "ServerIP"
const int kDefaultLoginPort = 7000;
const int kRequestTextLimit = 256;
const int kTokenCodeLimit = 116;

bool AccountAllDigits(const char* text) {
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  return true;
}

// The address to connect to: a host name becomes its first IPv4 address;
// text that does not resolve is used as it is.
std::string ResolvedAddress(const char* host) {
  winsock::hostent* found = winsock::gethostbyname(host);
  if (!found || !found->h_addr_list || !found->h_addr_list[0]) return host;
  const unsigned char* a = reinterpret_cast<const unsigned char*>(found->h_addr_list[0]);
  char dotted[16];
  snprintf(dotted, sizeof dotted, "%d.%d.%d.%d", a[0], a[1], a[2], a[3]);
  return dotted;
}

}  // namespace

void CGameControl::SEND_Login_LoginInServer() {
  GUARD("CGameControl::SEND_Login_LoginInServer");
  if (!g_pGameData) return;
  char area[64];
  GetGameIniString("Area", area, sizeof area, "area");
  g_pGameData->SetAreaName(area);
  g_pGameData->m_nAreaId = GetGameIniInt("AreaID", 0);
  char host[64];
  if (g_CommandLine.bGiven && g_CommandLine.szIp[0]) {
    snprintf(host, sizeof host, "%s", g_CommandLine.szIp);
  } else {
    GetGameIniString("ServerIP", host, sizeof host, kDefaultLoginServer);
  }
  const int port = g_CommandLine.bGiven && g_CommandLine.nPort > 0 ? g_CommandLine.nPort
                                                                   : GetGameIniInt("ServerPort", kDefaultLoginPort);
  if (!g_pGameNet) return;
  g_pGameNet->SetServer(0, ResolvedAddress(host).c_str(), port);
  g_pGameNet->Connect(0, false);
}

// The body is "account/DIGEST", and "/answer" when the verification picture's
// answer is given; the request never keeps the password or its digest.
int CGameControl::SEND_Login_UserPwd(const char* account, const char* password, const char* answer) {
  GUARD("CGameControl::SEND_Login_UserPwd");
  if (!account || !password) return 0;
  if (g_pGameData) g_pGameData->SetAccount(account);
  char digest[CMD5::kHexSize];
  CMD5::UpperHex(password, strlen(password), digest);
  char text[kRequestTextLimit];
  if (answer && *answer) {
    snprintf(text, sizeof text, "%s/%s/%s", account, digest, answer);
  } else {
    snprintf(text, sizeof text, "%s/%s", account, digest);
  }
  const int32_t digitFlag = AccountAllDigits(account) ? 1 << 16 : 0;
  ByteWriter w = BeginRequest(209, digitFlag);
  const int length = static_cast<int>(strlen(text));
  w.Bytes(text, length);
  const int sent = SendRequest(w);
  WipeSecret(m_SendBuf + MsgHeader::kSize, length);
  WipeSecret(text, sizeof text);
  WipeSecret(digest, sizeof digest);
  g_LoginTimeStat.OnStep(CLoginTimeStat::STEP_SUBMITTED);
  return sent;
}

int CGameControl::SEND_Login_ServerName(const char* nick, const char* name) {
  GUARD("CGameControl::SEND_Login_ServerName");
  if (!nick || !name) return 0;
  if (g_pGameData) g_pGameData->SetSelectedGroupName(name);
  if (g_pStream) {
    // The disk cache of server pictures is kept per group and server.
    char folder[GROUP_NAME_SIZE + GROUP_NICK_SIZE + 2];
    snprintf(folder, sizeof folder, "%s-%s", name, nick);
    g_pStream->SetCacheFolder(folder);
  }
  ByteWriter w = BeginRequest(210);
  w.Bytes(nick, static_cast<int>(strlen(nick)));
  return SendRequest(w);
}

int CGameControl::SEND_Query_ServerPlayerNum() { return SendRequest(BeginRequest(214)); }

int CGameControl::SEND_Query_CodeGen() { return SendRequest(BeginRequest(215, 1)); }

int CGameControl::SendTextRequest(WORD type, const char* text) {
  ByteWriter w = BeginRequest(type);
  if (text) w.Bytes(text, static_cast<int>(strlen(text)));
  return SendRequest(w);
}

int CGameControl::SEND_PasswordReserve(const char* text) {
  if (!text) return 0;
  return SendTextRequest(2012, text);
}

int CGameControl::SEND_SafeCard(const char* text) { return SendTextRequest(2045, text); }

int CGameControl::SEND_PasswordProtection(const char* text) { return SendTextRequest(2046, text); }

// The answer of the token window in the game goes to the game server; the
// window closes whatever it sent.
int CGameControl::SEND_Newegg_CheckCode(const char* text) {
  if (!text) return 0;
  char code[kTokenCodeLimit + 1];
  BoundedGbkCopy(code, sizeof code, text);
  const int sent = SendTextRequest(898, code);
  PostWnd(WND_SELKO);
  return sent;
}
