#include "world/SelfHelper.h"

#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

struct SSelfState {
  bool bSubmitting = false;
  DWORD dwServerTime = 0;
  DWORD dwServerTick = 0;
  bool bFightActive = false;
  int nStatResets = 0;
  int nFightMap = -1;
  int nRouteMap = -1;
  std::string strMailTarget;
  void* pNameStatusWnd = nullptr;
  int nLastNameStatusCall = -1;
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

std::vector<SFrameMsg>& CSelfHelper::FrameMsgs() {
  static std::vector<SFrameMsg> msgs;
  return msgs;
}

void CSelfHelper::PushFrameMsg(UINT code, intptr_t type, intptr_t data, void* target, int frames) {
  FrameMsgs().push_back({code, type, data, target, frames});
}

void*& CSelfHelper::NameStatusWnd() { return State().pNameStatusWnd; }

// The menu itself belongs to the messenger adapter; the helper only keeps the
// last request until that adapter takes it over.
void CSelfHelper::CallNameStatusMenu(int flag) { State().nLastNameStatusCall = flag; }

int CSelfHelper::LastNameStatusCall() { return State().nLastNameStatusCall; }

void CSelfHelper::EndSubmit() { State().bSubmitting = false; }

bool CSelfHelper::CheckSubmit() { return State().bSubmitting; }

void CSelfHelper::Clear() {
  State().bSubmitting = false;
  State().pNameStatusWnd = nullptr;
  State().nLastNameStatusCall = -1;
  FrameMsgs().clear();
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

void CAutoFight::ResetStat() { State().nStatResets++; }

int CAutoFight::StatResets() { return State().nStatResets; }

void CAutoFight::ReleaseMembers() {}

int CAutoFight::LastMapChange() { return State().nFightMap; }

void CAutoMapRouting::OnMapChange(int mapNo, int, int, CGameMap*) { State().nRouteMap = mapNo; }

int CAutoMapRouting::LastMapChange() { return State().nRouteMap; }

void CAutoSendMail::SetTargetName(const char* name) { State().strMailTarget = name ? name : ""; }

const std::string& CAutoSendMail::GetTargetName() { return State().strMailTarget; }
