// The login server's replies with lists and fields: the accepted login with
// its numeric account and account name, the loads of the server groups, the
// hand-over's address, port and session, the token and card questions and the
// refusal tables, dispatched by the hub into the program's root window with
// its login screen open.
//
// The first byte chooses the type; the next two the header's first field and
// first parameter; the rest is the body.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/game/GameData.h"
#include "fuzz/support/FuzzSupport.h"
#include "login/LoginState.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"

namespace {

const uint16_t kTypes[] = {465, 466, 470, 472, 508, 721, 723, 724, 725, 728, 729, 469, 467};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string ini = "[Config]\r\nGroupNum=3\r\nGroup0=east\r\nGroupNick0=e1\r\nGroup1=west\r\nGroupNick1=w1\r\n"
                          "Group2=north\r\nGroupNick2=n1\r\n";
  fuzz::WriteGameFile("data/game.ini", ini.data(), ini.size());
  fuzz::LoadDemoGameData();
  g_pMainWnd = new CMainWnd;
  g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
  g_pGameNet = new CGameNet(1, nullptr, 1124, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  // A fresh login screen each run: the replies open and close its windows.
  g_pMainWnd->m_nGameState = 0;
  g_pMainWnd->Msg(GAMESTATE_LOGIN, 0, 0);
  g_LoginState.bLoginSent = true;
  ByteReader in(data, static_cast<int>(size));
  const uint16_t type = kTypes[in.U8() % (sizeof kTypes / sizeof kTypes[0])];
  const uint16_t recog = in.U16();
  const uint16_t param1 = in.U16();
  std::string payload(12, '\0');
  ByteWriter head(payload.data(), 12);
  head.I32(recog | (recog & 0x8000 ? 0xFFFF0000 : 0));
  head.U16(type);
  head.U16(param1);
  payload.append(reinterpret_cast<const char*>(data) + 5, size - 5);
  g_pGameControl->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));

  if (g_pGameData->GetGroupCount() > MAX_SERVER_GROUP) fuzz::Fail("more groups than there is room for");
  if (std::strlen(g_pGameData->GetCharServerIp()) >= 32 || std::strlen(g_pGameData->GetAccount()) >= 64)
    fuzz::Fail("a field ran past its size");
  // Close everything the reply opened, and the connection it may have made.
  g_pMainWnd->ClearChildControl();
  CMsgBoxMgr::Clear();
  g_pMainWnd->m_nGameState = 0;
  g_pGameNet->Close(0);
  return 0;
}
