#include "world/SelfHelper.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "chat/ZerbOrvek.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "gui/CtrlWindow.h"
#include "platform/win32/Clock.h"
#include "data/Good.h"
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
  DWORD dwSubmitTick = 0;
  bool bSubmitTicked = false;  // a submit has been made
  tagGood submitted;
  int nSubmitTo[2] = {};
  int nPetMark = 0;
  DWORD dwCurDrug[3] = {};
  std::vector<std::string> fightChecks;
  int nReports = 0;
  int nLastReport[3] = {-1, -1, -1};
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

bool CSelfHelper::Submit(const tagGood& item, int fromPack, int fromSlot, int toPack, int toSlot) {
  constexpr DWORD kSubmitGap = 500;
  SSelfState& state = State();
  const DWORD now = GetTickCount();
  if (state.bSubmitTicked && now - state.dwSubmitTick < kSubmitGap) return false;
  state.bSubmitTicked = true;
  state.dwSubmitTick = now;
  state.submitted.CopyFrom(item);
  state.submitted.SetFromPack(fromPack);
  state.submitted.SetFromPos(fromSlot);
  state.nSubmitTo[0] = toPack;
  state.nSubmitTo[1] = toSlot;
  state.bSubmitting = true;
  return true;
}

const tagGood& CSelfHelper::SubmittedItem() { return State().submitted; }

void CSelfHelper::SubmittedTarget(int& pack, int& slot) {
  pack = State().nSubmitTo[0];
  slot = State().nSubmitTo[1];
}

void CSelfHelper::SetPetMark(int mark) { State().nPetMark = mark; }

int CSelfHelper::GetPetMark() { return State().nPetMark; }

void CSelfHelper::EndSubmit() {
  State().bSubmitting = false;
  State().submitted.Clear();
}

int CSelfHelper::IsDrug(const tagGood& item, int kind) {
  constexpr int kBodyPotion = 255, kManaPotion = 256, kThirdPotion = 268, kThirdLooks = 11401;
  if (!item.GetSerial() || !item.IsItem()) return 0;
  const int stdMode = item.GetStdMode();
  if (kind == 0) return stdMode == kBodyPotion ? 1 : 0;
  if (kind == 1) return stdMode == kManaPotion ? 1 : 0;
  if (kind == 2) return stdMode == kThirdPotion && item.GetLooks() == kThirdLooks ? 1 : 0;
  return 0;
}

void CSelfHelper::SetCurDrug(int kind, DWORD value) {
  if (kind == 0 || kind == 1) {
    State().dwCurDrug[0] = State().dwCurDrug[1] = value;
  } else if (kind == 2) {
    State().dwCurDrug[2] = value;
  }
}

DWORD CSelfHelper::GetCurDrug(int kind) { return kind >= 0 && kind < 3 ? State().dwCurDrug[kind] : 0; }

void CSelfHelper::UpdateHoodleNum() { State().nHoodleRecounts++; }

int CSelfHelper::HoodleRecounts() { return State().nHoodleRecounts; }

bool CSelfHelper::CheckSubmit() { return State().bSubmitting; }

void CSelfHelper::Clear() {
  State().bSubmitting = false;
  State().dwSubmitTick = 0;
  State().bSubmitTicked = false;
  State().submitted.Clear();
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

void CAutoFight::CombineGoods() { State().fightChecks.push_back("CombineGoods"); }

void CAutoFight::CheckPetPack() { State().fightChecks.push_back("CheckPetPack"); }

void CAutoFight::CheckEquipDura() { State().fightChecks.push_back("CheckEquipDura"); }

void CAutoFight::StopFight(int reason1, int reason2) {
  SetActive(0);
  State().fightChecks.push_back("StopFight(" + std::to_string(reason1) + "," + std::to_string(reason2) + ")");
}

std::vector<std::string>& CAutoFight::Checks() { return State().fightChecks; }

bool CRoutingRegistry::ReportPos(int mapNo, int x, int y) {
  SSelfState& state = State();
  state.nReports++;
  state.nLastReport[0] = mapNo;
  state.nLastReport[1] = x;
  state.nLastReport[2] = y;
  return false;
}

int CRoutingRegistry::Reports() { return State().nReports; }

const int* CRoutingRegistry::LastReport() { return State().nLastReport; }

void CRoutingRegistry::Reset() {
  State().nReports = 0;
  std::fill(State().nLastReport, State().nLastReport + 3, -1);
}

int TileDistance(int x1, int y1, int x2, int y2) { return std::max(abs(x1 - x2), abs(y1 - y2)); }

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
