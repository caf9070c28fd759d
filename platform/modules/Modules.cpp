/*
 * Keeps one missing flag per outside module and answers for those modules in-process. The flags
 * start from defaults, take in the environment list once, and can then be set directly. Callers
 * are affected at different moments: the community framework checks its flag on each message or
 * opening, while the identity reporter checks only in KvIdent_Init.
 */
#include "platform/modules/Modules.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace platform {
namespace {

// Indexed by Module, as is kNames, so both must follow the order of the enum.
bool g_missing[MODULE_COUNT] = {false, false, false, false, true, true};
bool g_envRead = false;
const char* const kNames[MODULE_COUNT] = {"igf", "messenger", "ident", "dxprobe", "vorn", "qz"};

void ReadEnvironment() {
  if (g_envRead) return;
  g_envRead = true;
  const char* list = std::getenv("ORVEK_MISSING_MODULES");
  if (!list) return;
  // Names are found as substrings, and |= can only add missing modules: "igf,ident" marks those
  // two and leaves the defaults of the rest.
  for (int m = 0; m < MODULE_COUNT; ++m)
    g_missing[m] |= std::strstr(list, "all") != nullptr || std::strstr(list, kNames[m]) != nullptr;
}

}  // namespace

bool ModuleAvailable(Module module) {
  ReadEnvironment();
  return module >= 0 && module < MODULE_COUNT && !g_missing[module];
}

void SetModuleMissing(Module module, bool missing) {
  // Read first, so that a later first read cannot override the value set here.
  ReadEnvironment();
  if (module >= 0 && module < MODULE_COUNT) g_missing[module] = missing;
}

int VornPassThrough(int, BYTE*, int, int) { return 0; }

VornFn GetVornEntry(const char* name) {
  if (!ModuleAvailable(MODULE_VORN) || !name) return nullptr;
  if (std::strcmp(name, "VornRecv") == 0 || std::strcmp(name, "VornSend") == 0) return VornPassThrough;
  return nullptr;
}

static std::shared_ptr<IQZClient> g_pQZClient;

std::shared_ptr<IQZClient> CreateQZClient() { return ModuleAvailable(MODULE_QZ) ? g_pQZClient : nullptr; }

void SetQZClient(std::shared_ptr<IQZClient> client) { g_pQZClient = std::move(client); }

}  // namespace platform

CIGFMgr* CIGFMgr::GetSingleton() {
  static CIGFMgr instance;
  return &instance;
}

// The stand-in framework shows nothing of its own, so it never consumes a message.
bool CIGFMgr::WndProc(HWND, UINT, WPARAM, LPARAM) { return false; }
// The state is set before the hook runs, so the hook already sees the view as open. A null name is
// stored as empty text but reaches the hook as null.
void CIGFMgr::OpenVeltrim(IIGFCallBack* callback, const char* name) {
  if (!platform::ModuleAvailable(platform::MODULE_IGF)) return;
  m_bOpen = true;
  m_strOpened = name ? name : "";
  if (m_pfnOpen) m_pfnOpen(callback, name);
}
void CIGFMgr::CloseVeltrim() { m_bOpen = false; }

void CIGFMgr::Recv(const BYTE* payload, int length) {
  if (!platform::ModuleAvailable(platform::MODULE_IGF) || !payload || length <= 0) return;
  // Copied and counted before the hook, which can therefore read this message through LastRecv.
  m_LastRecv.assign(payload, payload + length);
  m_nRecvCount++;
  if (m_pfnRecv) m_pfnRecv(m_pCallBack, payload, length);
}

namespace {
std::map<int, int>& IdentValues() {
  static std::map<int, int> values;
  return values;
}
bool g_identOpen = false;
}  // namespace

int KvIdent_Init() {
  g_identOpen = platform::ModuleAvailable(platform::MODULE_IDENT);
  // Old values are dropped even when the module is missing; KvIdent_Fin keeps them, so they can
  // still be read after closing.
  IdentValues().clear();
  return g_identOpen ? 1 : 0;
}
int KvIdent_Set_Int(int key, int value, int) {
  if (!g_identOpen) return 0;
  IdentValues()[key] = value;
  return 1;
}
int KvIdent_Set_Counter(int key, int value) { return KvIdent_Set_Int(key, value, 0); }
int KvIdent_Fin() {
  g_identOpen = false;
  return 1;
}
// A key that was not set reads as 0, just like one set to 0.
int KvIdent_Get(int key) {
  auto it = IdentValues().find(key);
  return it == IdentValues().end() ? 0 : it->second;
}

DWORD GetDirectXVersion() { return platform::ModuleAvailable(platform::MODULE_DXPROBE) ? 0x801 : 0x888888; }
