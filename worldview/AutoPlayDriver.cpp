// The game's automatic play behind the stepping's questions: each operation
// goes to the auto-fight's statics, the router handed in, the patrol or the
// auto-mail. Routes walk on the current map's grid; the auto-mail's carried
// mail and postage are mail items of sub-kind 3.
#include "worldview/AutoPlayDriver.h"

#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/AutoPatrol.h"
#include "world/AutoSendMail.h"
#include "world/Character.h"
#include "world/GameMap.h"

namespace {

// Passed to the self helper for both the mail and its postage, so the two questions look at the
// same sub-kind.
constexpr int kMailSubKind = 3;
constexpr int kMailNpcMask = 3;  // the carrier and the addressees

CAutoPlayDriver g_GameAutoPlay;

// Map number 0 stands for "no map loaded"; otherwise the number is looked up from the map's name
// at each call.
int CurrentMapNo() { return g_pGameMap ? MapNumberOfName(g_pGameMap->GetMapName()) : 0; }

}  // namespace

CAutoPlayDriver& GameAutoPlay() { return g_GameAutoPlay; }

// Hands out the address of a file-level object, so the driver stays valid for the rest of the run
// and nobody has to free it.
void InstallAutoPlay() { SetAutoPlayDriver(&g_GameAutoPlay); }

// ---- auto-fight

void CAutoPlayDriver::Tick() { CAutoFight::Tick(); }

bool CAutoPlayDriver::IsFightRunning() { return CAutoFight::IsRunning(); }

void CAutoPlayDriver::PickNearGoods(tagFindPathParam& request) { CAutoFight::PickNearGoods(&request); }

DWORD CAutoPlayDriver::FindPickTarget(tagFindPathParam& request, int mode, int range, int& x, int& y) {
  DWORD id = 0;
  // The search reports the item through its id argument, while callers of the driver expect the id
  // as the result, with 0 for none. x and y mean something only when the result is not 0.
  if (!CAutoFight::FindPickTarget(&request, id, x, y, mode, range, nullptr)) return 0;
  return id;
}

int CAutoPlayDriver::FightStep(tagFindPathParam& request) { return CAutoFight::FightStep(&request); }

bool CAutoPlayDriver::UpdateTargetPos(int& x, int& y) { return CAutoFight::UpdateTargetPos(x, y); }

// The mark goes on whatever target the auto-fight holds at this moment, so call it before that
// target changes.
void CAutoPlayDriver::SetFailedTarget() { CAutoFight::SetFailedTarget(CAutoFight::GetTarget()); }

bool CAutoPlayDriver::IsPatrolRouting() { return CAutoFight::IsPatrolRouting(); }

CAutoMapRouting* CAutoPlayDriver::GetPatrol() { return CAutoFight::GetPatrol(); }

void CAutoPlayDriver::Wander() {
  if (!g_pCharacter) return;
  CAutoFight::Wander(CurrentMapNo(), g_pCharacter->m_nX, g_pCharacter->m_nY, g_pGameMap);
}

void CAutoPlayDriver::CheckEquipDura(int force) { CAutoFight::CheckEquipDura(force); }

void CAutoPlayDriver::CombineGoods(int force) { CAutoFight::CombineGoods(force); }

// ---- routers

int CAutoPlayDriver::AdvanceLegs(CAutoMapRouting* route, int mapNo, int x, int y) {
  // No route counts as an arrived one, so the stepping has nothing to walk and needs no null check
  // of its own.
  if (!route) return CAutoMapRouting::ADVANCE_ARRIVED;
  const int r = route->AdvanceLegs(mapNo, x, y, g_pGameMap);
  if (r == CAutoMapRouting::ADVANCE_SKIPPED) {
    // The leg planned after the skip starts with the walker's own tile; left
    // as the next step, the stepping would take it for the route's end.
    int nx = -1, ny = -1;
    // Only looks at the step; PopNextStep is what takes it off. The -1 start values match no real
    // tile, so a path without a step leaves the route alone. With the walker at (50, 60), a first
    // step of (50, 60) is dropped and the next call yields the tile after it.
    route->GetNextStep(nx, ny);
    if (nx == x && ny == y) route->PopNextStep();
  }
  return r;
}

bool CAutoPlayDriver::GetNextStep(CAutoMapRouting* route, int& x, int& y) {
  // Both are set to -1 first, so a missing route and a route without a step end the same way:
  // false, with -1 in the outputs. A step with either coordinate at -1 counts as none.
  x = y = -1;
  if (route) route->GetNextStep(x, y);
  return x != -1 && y != -1;
}

bool CAutoPlayDriver::PopNextStep(CAutoMapRouting* route) { return route && route->PopNextStep(); }

bool CAutoPlayDriver::HasPath(CAutoMapRouting* route) { return route && route->HasPath(); }

bool CAutoPlayDriver::GetNextJumpPoint(CAutoMapRouting* route, int& x, int& y) {
  // Same convention as GetNextStep: -1 in either coordinate means there is no jump point.
  x = y = -1;
  if (route) route->GetNextJumpPoint(x, y);
  return x != -1 && y != -1;
}

void CAutoPlayDriver::OnArrived(CAutoMapRouting* route) {
  if (route) route->OnArrived();
}

void CAutoPlayDriver::ClearRoute(CAutoMapRouting* route) {
  if (route) route->ClearRoute(true);
}

bool CAutoPlayDriver::IsDelaying(CAutoMapRouting* route) { return route && route->IsDelaying(); }

// ---- auto-mail

bool CAutoPlayDriver::IsMailRunning() { return g_AutoSendMail.IsActive(); }

// The auto-mail is itself a router, so the pointer can be handed back to the route methods above
// like any other route. The caller must not delete it.
CAutoMapRouting* CAutoPlayDriver::GetMailRouting() { return &g_AutoSendMail; }

bool CAutoPlayDriver::MailHasTargetEntry() { return g_AutoSendMail.GetTargetEntry() != nullptr; }

bool CAutoPlayDriver::IsMailNpcName(const char* text) { return text && g_AutoSendMail.IsMailNpcName(text); }

bool CAutoPlayDriver::IsMailSending() { return g_AutoSendMail.IsSending(); }

const char* CAutoPlayDriver::FindMailNpc(const char* mail) {
  // Null text is not searched for and gives no receiver, the same result as a text that matches no
  // entry. The name returned is the entry's own, not a copy.
  const tagRouteTableEntry* entry = mail ? g_AutoSendMail.FindMailNpc(mail, kMailNpcMask) : nullptr;
  return entry ? entry->szName : nullptr;
}

bool CAutoPlayDriver::MailRouteToTarget(const char* name, int mapNo, int x, int y) {
  return g_AutoSendMail.RouteToTarget(name, mapNo, x, y, g_pGameMap, 0);
}

const char* CAutoPlayDriver::CarriedMail() {
  // In spite of its name, IsSendingMail yields the mail's text, which FindMailNpc can take as it
  // is.
  return g_pCharacter ? g_pCharacter->m_SelfHelper.IsSendingMail(kMailSubKind) : nullptr;
}

bool CAutoPlayDriver::HasPostage() {
  return g_pCharacter && g_pCharacter->m_SelfHelper.GetPostCredit(kMailSubKind) != 0;
}
