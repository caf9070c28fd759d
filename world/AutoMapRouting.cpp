#include "world/AutoMapRouting.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/GbkText.h"

namespace {

struct SRouteState {
  int nRouteMap = -1;
  std::string strMailTarget;
  int nReports = 0;
  int nLastReport[3] = {-1, -1, -1};
};

SRouteState& RouteState() {
  static SRouteState state;
  return state;
}

}  // namespace

SCurrentRoute& CurrentRoute() {
  static SCurrentRoute route;
  return route;
}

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

void CAutoMapRouting::OnMapChange(int mapNo, int, int, CGameMap*) { RouteState().nRouteMap = mapNo; }

int CAutoMapRouting::LastMapChange() { return RouteState().nRouteMap; }

void CAutoSendMail::SetTargetName(const char* name) { RouteState().strMailTarget = name ? name : ""; }

const std::string& CAutoSendMail::GetTargetName() { return RouteState().strMailTarget; }

SAutoMailStatus& CAutoSendMail::Status() {
  static SAutoMailStatus status;
  return status;
}

bool CAutoSendMail::IsActive() { return Status().bRunning; }

void CAutoSendMail::SetActive(bool on) { Status().bRunning = on; }

bool CRoutingRegistry::ReportPos(int mapNo, int x, int y) {
  SRouteState& state = RouteState();
  state.nReports++;
  state.nLastReport[0] = mapNo;
  state.nLastReport[1] = x;
  state.nLastReport[2] = y;
  return false;
}

int CRoutingRegistry::Reports() { return RouteState().nReports; }

const int* CRoutingRegistry::LastReport() { return RouteState().nLastReport; }

void CRoutingRegistry::Reset() {
  RouteState().nReports = 0;
  std::fill(RouteState().nLastReport, RouteState().nLastReport + 3, -1);
}
