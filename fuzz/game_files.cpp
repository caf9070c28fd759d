// The small files start-up reads, each written whole into a scratch game and
// read by the program's own reader: the first byte chooses the file, the rest
// is its content.
//   0 data/help/importhelp.txt  the important help
//   1 data/help/localtips.txt   the assistant's tips
//   2 data/config.ini           the options start-up applies
//   3 data/game.ini             the wire's masks
//   4 data/tempid.bak           the saved account
//   5 web/vers.ver              the build number of the title
//   6 the shared instance block (another client's bytes)
//   7 /proc/cpuinfo             the processor, also as the registry answers it
// (the NPCs' idle talk has its own target, npc_talk)
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/app/App.h"
#include "engine/app/Overlay.h"
#include "engine/app/StartupOptions.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/ConfigData.h"
#include "engine/core/ShareMem.h"
#include "engine/core/RecolorTables.h"
#include "fuzz/support/FuzzSupport.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/help/HelpText.h"
#include "login/UserLoginWnd.h"
#include "net/WireSettings.h"
#include "platform/win32/Registry.h"
#include "platform/win32/SharedMemory.h"
#include "platform/win32/SystemInfo.h"

namespace {

std::string g_Block;  // this process's own instance block

void Write(const char* relative, const std::string& content) { fuzz::WriteGameFile(relative, content.data(), content.size()); }

void ImportHelp(const std::string& content) {
  Write("data/help/importhelp.txt", content);
  CImportHelpMgr help;
  help.Init("../data/help/importhelp.txt");
  for (const auto& entry : help.Entries()) {
    if (entry->m_Pages.empty()) fuzz::Fail("an article without a page");
    if (!help.GetHelpScript(entry->m_wId, entry->m_wSubId)) fuzz::Fail("an article that gives no page");
  }
  if (help.GetNewBieCount() > static_cast<int>(help.NewBieEntries().size())) fuzz::Fail("more newcomer ids than entries");
  for (int id = 0; id <= help.GetNewBieCount(); id++) help.GetNewBieHelp(id);
}

void LocalTips(const std::string& content) {
  Write("data/help/localtips.txt", content);
  CGameData game;
  CGlobalData global;
  CGameData* const oldGame = g_pGameData;
  CGlobalData* const oldGlobal = g_pGlobalData;
  g_pGameData = &game;
  g_pGlobalData = &global;
  game.m_Config.m_bElfOn = 1;
  CAssTipMgr& tips = global.m_AssTip;
  tips.Init("../data/help/localtips.txt");
  if (const CLocalFreq* freq = tips.Frequency(); freq && (freq->m_nNumerator == 0 || freq->m_nDenominator == 0)) {
    fuzz::Fail("a frequency of 0");
  }
  for (int kind : {0, 1, 2, 3, 5}) tips.PushAssTip(kind, "x", 0);
  for (const CAssistTips& tip : tips.Queue()) {
    if (tip.m_dwKey) fuzz::Fail("a link without an important-help page");
  }
  g_pGlobalData = oldGlobal;
  g_pGameData = oldGame;
}

void StartupConfig(const std::string& content) {
  if (content.empty()) return;
  Write("data/config.ini", content.substr(1));
  CConfigData applied, working;
  SStartupOptions options;
  // The desktop's width: narrower and wider than the large screen mode.
  ReadStartupOptions(applied, working, content[0] & 1 ? 1280 : 800, options);
  if (!(options.nWidth == 800 && options.nHeight == 600) && !(options.nWidth == 1024 && options.nHeight == 768)) {
    fuzz::Fail("a screen mode the device has not");
  }
  if (options.nFrameFactor < 1 || options.nFramesPerSecond != 25 * options.nFrameFactor) fuzz::Fail("the frame pace");
  if (options.nColorSchemeCount < 0 || options.nColorSchemeCount > 6) fuzz::Fail("colour schemes past the list");
  if (strnlen(options.szMemoryCost, sizeof options.szMemoryCost) == sizeof options.szMemoryCost) {
    fuzz::Fail("a memory cost without its terminator");
  }
  FreeRecolorTables();
}

void WireMasks(const std::string& content) {
  Write("data/game.ini", content);
  LoadWireSettings(GetGameIniInt);
  g_WireSettings = kDefaultWireSettings;
  Write("data/game.ini", "");
}

void SavedAccount(const std::string& content) {
  Write("data/tempid.bak", content);
  static CUserLoginWnd window;
  char account[64];
  window.LoadID(account, sizeof account);
  const size_t length = strnlen(account, sizeof account);
  if (length >= CUserLoginWnd::kSavedSize) fuzz::Fail("a saved account longer than the file holds");
  // An account holding a zero byte reads up to it.
  if (length == 0 || length != static_cast<unsigned char>(~content[0])) return;
  // What was read saves back to the bytes it came from.
  unsigned char again[CUserLoginWnd::kSavedSize];
  if (!ScrambleAccount(account, again) || memcmp(again, content.data(), length + 1) != 0) {
    fuzz::Fail("a saved account that does not save back to its bytes");
  }
}

void Version(const std::string& content) {
  Write("web/vers.ver", content);
  char version[32];
  ReadVersionText(version, sizeof version);
  if (strnlen(version, sizeof version) == sizeof version || strncmp(version, "3.0.0.", 6) != 0) fuzz::Fail("a version of another form");
  const DWORD packed = MakeWindowTitle(version);
  if (packed >> 8 != 0x030000) fuzz::Fail("a packed version of another form");
}

// Another client's bytes in the block, then this client's whole run on it:
// it joins the table, counts itself in, is minimised and restored, counts
// itself out and leaves.
void InstanceBlock(const std::string& content) {
  platform::SharedMemory::Remove(g_Block.c_str());
  {
    platform::SharedMemory other;
    if (other.Open(g_Block.c_str(), SHARE_MEM_SIZE) != platform::SharedMemory::kCreated) fuzz::Fail("the block did not open");
    memcpy(other.Data(), content.data(), std::min<size_t>(content.size(), SHARE_MEM_SIZE));
  }
  g_pShareMem = new CShareMem(g_Block.c_str());
  SInstanceRecord record = ReadInstanceRecord();
  if (record.nMinimised > record.nRunning && record.nRunning >= 0) fuzz::Fail("more minimised clients than running ones");
  CountInstanceIn();
  NoteInstanceMinimised(true);
  NoteInstanceMinimised(false);
  CountInstanceOut();
  delete g_pShareMem;
  g_pShareMem = nullptr;
  platform::SharedMemory::Remove(g_Block.c_str());
}

void CpuInfo(const std::string& content) {
  const std::string text(content.c_str());
  platform::CpuInfo info;
  platform::ParseCpuInfo(text.c_str(), info);
  if (strnlen(info.vendor, sizeof info.vendor) == sizeof info.vendor || strnlen(info.name, sizeof info.name) == sizeof info.name) {
    fuzz::Fail("a processor field without its terminator");
  }
  Write("cpuinfo", content);
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    fuzz::Fail("the processor key did not open");
  }
  for (const char* name : {"~MHz", "VendorIdentifier", "ProcessorNameString"}) {
    BYTE value[600];
    DWORD type = 0, size = sizeof value;
    if (RegQueryValueEx(key, name, nullptr, &type, value, &size) != ERROR_SUCCESS) continue;
    if (size > sizeof value || (type == REG_SZ && (size == 0 || value[size - 1] != 0))) fuzz::Fail("a processor value past its size");
  }
  RegCloseKey(key);
}

using Reader = void (*)(const std::string&);
const Reader kReaders[] = {ImportHelp, LocalTips, StartupConfig, WireMasks, SavedAccount, Version, InstanceBlock, CpuInfo};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string& game = fuzz::ScratchGame();
  platform::SetCpuInfoPath((game + "/cpuinfo").c_str());
  g_Block = "orvek-fuzz-files-" + std::to_string(getpid());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 16) return 0;
  kReaders[data[0] % std::size(kReaders)](std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
