#include "world/SelfHelper.h"

#include <cstdlib>
#include <cstring>

#include "chat/ZerbOrvek.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "gui/CtrlWindow.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

constexpr int kPlayerMenuBase = 3090;  // the command base of the messenger's player menu

constexpr int kFrameBufferSize = 1024;

struct SHoverTarget {
  BYTE byArea[16] = {};
  int nIndex = -1;
  void* pObject = nullptr;
};

struct SSelfState {
  bool bSubmitting = false;
  DWORD dwServerTime = 0;
  DWORD dwServerTick = 0;
  bool bFightActive = false;
  int nStatResets = 0;
  DWORD dwLastAttacker = 0;
  int nKills = 0;
  int nFightMap = -1;
  int nRouteMap = -1;
  std::string strMailTarget;
  CAutoMapRouting* pRouting = nullptr;
  void* pNameStatusWnd = nullptr;
  int nLastNameStatusCall = -1;
  int nHoodleRecounts = 0;
  std::string strUidName;
  DWORD dwUid[2] = {};
  SHoverTarget hoverTarget;
  BYTE byFrameBuffer[kFrameBufferSize] = {};
};

SSelfState& State() {
  static SSelfState state;
  return state;
}

}  // namespace

bool CSelfHelper::CheckStatus(int bit) {
  if (!g_pCharacter || bit < 0 || bit > 31) return false;
  return (g_pCharacter->m_dwStatus >> bit) & 1;
}

std::vector<SFrameMsg>& CSelfHelper::FrameMsgs() { return FrameMsgQueue(); }

tagGood* CSelfHelper::FindCurPet() {
  if (!g_pCharacter || !g_pCharacter->m_dwCurPetId) return nullptr;
  for (tagGood& pet : g_pCharacter->m_Pets) {
    if (pet.GetKind() == 1 && pet.GetSerial() == g_pCharacter->m_dwCurPetId) return &pet;
  }
  return nullptr;
}

void CSelfHelper::PushFrameMsg(UINT code, intptr_t type, intptr_t data, void* target, int frames) {
  QueueFrameMsg(code, type, data, target, frames);
}

void CSelfHelper::ExecuteFrameMsg() {
  GUARD("CSelfHelper::ExecuteFrameMsg");
  // Ends the pass also when a delivery throws.
  struct SPass {
    const size_t count = BeginFrameMsgPass();
    ~SPass() { EndFrameMsgPass(); }
  } pass;
  std::vector<SFrameMsg>& queue = FrameMsgQueue();
  for (size_t i = 0; i < pass.count && i < queue.size(); i++) {
    // A delivery may append to the queue: the entry is read by index each time.
    if (queue[i].bGone) continue;
    if (queue[i].nFrames > 1) {
      queue[i].nFrames--;
      continue;
    }
    const SFrameMsg due = queue[i];
    queue[i].bGone = true;
    CControl* target = due.pTarget ? static_cast<CControl*>(due.pTarget) : g_pMainRoot;
    if (target) target->Msg(due.nCode, due.nType, due.nData);
  }
}

void CSelfHelper::SetUid(const char* name, DWORD id1, DWORD id2) {
  State().strUidName = name ? name : "";
  State().dwUid[0] = id1;
  State().dwUid[1] = id2;
}

void CSelfHelper::ClearUid() { SetUid(nullptr, 0, 0); }

const char* CSelfHelper::UidName() { return State().strUidName.c_str(); }

void CSelfHelper::ResetHoverTarget() { State().hoverTarget = SHoverTarget{}; }

BYTE* CSelfHelper::FrameBuffer() { return State().byFrameBuffer; }

void CSelfHelper::ClearFrameBuffer() { memset(State().byFrameBuffer, 0, kFrameBufferSize); }

void*& CSelfHelper::NameStatusWnd() { return State().pNameStatusWnd; }

// The menu itself belongs to the messenger adapter; the helper only keeps the
// last request until that adapter takes it over.
void CSelfHelper::CallNameStatusMenu(int flag) { State().nLastNameStatusCall = flag; }

DWORD CSelfHelper::TranslateStatus(int, DWORD, const char*, DWORD) { return 0; }

int CSelfHelper::GetStatusTex(int, DWORD flags) {
  if (!CheckStatus(4) || !(flags & 1)) return 2662;
  if (!(flags & 2)) return 2663;
  return (flags & 4) ? 2668 : 2664;
}

bool CSelfHelper::NameStatusMenu(int mode, const char* name, int key0, int key1, DWORD, void* viewer) {
  if (mode == 0) {
    CZerbOrvek::QueryPeerIM(name, key0, key1);
    return true;
  }
  if (mode == 1 && CheckStatus(4)) {
    CZerbOrvek::ContextMenu(kPlayerMenuBase, name, key0, key1, 0, viewer);
    return true;
  }
  return false;
}

int CSelfHelper::LastNameStatusCall() { return State().nLastNameStatusCall; }

void CSelfHelper::EndSubmit() { State().bSubmitting = false; }

void CSelfHelper::UpdateHoodleNum() { State().nHoodleRecounts++; }

int CSelfHelper::HoodleRecounts() { return State().nHoodleRecounts; }

bool CSelfHelper::CheckSubmit() { return State().bSubmitting; }

void CSelfHelper::Clear() {
  State().bSubmitting = false;
  State().pNameStatusWnd = nullptr;
  State().nLastNameStatusCall = -1;
  ClearFrameMsgs();
}

void CSelfHelper::CloseNpcWnd(const void*) {}

void CSelfHelper::SetServerTime(DWORD serverTime) {
  State().dwServerTime = serverTime;
  State().dwServerTick = GetTickCount();
}

DWORD CSelfHelper::GetServerTime() { return State().dwServerTime; }

void CAutoFight::SetActive(int on) { State().bFightActive = on != 0; }

bool CAutoFight::IsActive() { return State().bFightActive; }

void CAutoFight::OnMapChange(int mapNo, int, int, CGameMap*) { State().nFightMap = mapNo; }

void CAutoFight::ResetStat() {
  State().nStatResets++;
  State().nKills = 0;
}

void CAutoFight::AddAttacker(DWORD id) { State().dwLastAttacker = id; }

void CAutoFight::AddStat(int kills) {
  if (IsActive()) State().nKills += kills;
}

DWORD CAutoFight::LastAttacker() { return State().dwLastAttacker; }

int CAutoFight::Kills() { return State().nKills; }

int CAutoFight::StatResets() { return State().nStatResets; }

void CAutoFight::InitMembers() {
  if (!State().pRouting) State().pRouting = new CAutoMapRouting;
  SetActive(0);
}

CAutoMapRouting* CAutoFight::GetRouting() { return State().pRouting; }

void CAutoFight::ReleaseMembers() {
  delete State().pRouting;
  State().pRouting = nullptr;
}

int CAutoFight::LastMapChange() { return State().nFightMap; }

void CAutoMapRouting::SetTargetTable(const tagRouteTableEntry* entries, int count) {
  m_pTable = entries;
  m_nTableCount = entries ? count : 0;
}

const tagRouteTableEntry* CAutoMapRouting::FindTarget(const char* name) const {
  if (!name || !*name) return nullptr;
  const size_t length = strlen(name);
  for (int i = 0; i < m_nTableCount; ++i) {
    const char* entryName = m_pTable[i].szName;
    if (strnlen(entryName, sizeof(m_pTable[i].szName)) == length && memcmp(entryName, name, length) == 0) {
      return &m_pTable[i];
    }
  }
  return nullptr;
}

void CAutoMapRouting::SetActive(int on) {
  m_bActive = on ? 1 : 0;
  if (!m_bActive) m_Target = {};
}

bool CAutoMapRouting::RouteTo(const char* name) {
  m_Target = {};
  const tagRouteTableEntry* entry = m_bActive ? FindTarget(name) : nullptr;
  if (!entry) return false;
  BoundedGbkCopy(m_Target.szName, sizeof(m_Target.szName), entry->szName);
  m_Target.nFlags = entry->nFlags;
  m_Target.nMapNo = entry->nMapNo;
  m_Target.nX = entry->nX;
  m_Target.nY = entry->nY;
  m_Target.nLink = entry->nLink;
  BoundedGbkCopy(m_Target.szPlace, sizeof(m_Target.szPlace), entry->szPlace);
  BoundedGbkCopy(m_Target.szNpcName, sizeof(m_Target.szNpcName), entry->szNpcName);
  return true;
}

bool CAutoMapRouting::IsNearTarget(int mapNo, int x, int y) const {
  return mapNo == m_Target.nMapNo && abs(x - m_Target.nX) + abs(y - m_Target.nY) < m_nNearDist;
}

void CAutoMapRouting::OnMapChange(int mapNo, int, int, CGameMap*) { State().nRouteMap = mapNo; }

int CAutoMapRouting::LastMapChange() { return State().nRouteMap; }

void CAutoSendMail::SetTargetName(const char* name) { State().strMailTarget = name ? name : ""; }

const std::string& CAutoSendMail::GetTargetName() { return State().strMailTarget; }
