// The guild's texts from a hostile server: the first byte chooses the guild
// board (753), the guild list (714) or the guild list page of the guild
// message (883/205); the rest is the body. Every entry's names stay
// terminated within their fields and the page holds at most ten entries.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "fuzz/support/FuzzSupport.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LoadDemoGameData();
  g_pMainWnd = new CMainWnd;
  g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
  g_pGameNet = new CGameNet(1, nullptr, 1124, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || !g_pGlobalData || !g_pGameData) return 0;
  static const uint16_t kTypes[] = {753, 714, 883};
  const uint16_t type = kTypes[data[0] % 3];
  std::string payload(12, '\0');
  payload[4] = static_cast<char>(type & 0xFF);
  payload[5] = static_cast<char>(type >> 8);
  if (type == 883) payload[6] = static_cast<char>(205);
  payload[8] = 3;
  payload.append(reinterpret_cast<const char*>(data + 1), size - 1);
  g_pGameControl->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  const CGuildListMgr& list = g_pGlobalData->m_GuildList;
  if (list.count < 0 || list.count > CGuildListMgr::kEntries) fuzz::Fail("a guild list page beyond ten entries");
  for (const CGuildList& entry : list.entries) {
    if (strnlen(entry.guildName, sizeof entry.guildName) == sizeof entry.guildName ||
        strnlen(entry.headName, sizeof entry.headName) == sizeof entry.headName) {
      fuzz::Fail("a guild list name without its terminator");
    }
  }
  const CGuildData& board = g_pGameData->m_GuildData;
  if (board.bulletin.size() < 3 && type == 753) fuzz::Fail("the bulletin lost its fixed lines");
  return 0;
}
