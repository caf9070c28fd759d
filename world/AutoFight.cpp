#include "world/AutoFight.h"

#include "world/AutoMapRouting.h"

namespace {

struct SFightState {
  bool bFightActive = false;
  int nStatResets = 0;
  DWORD dwLastAttacker = 0;
  int nKills = 0;
  int nFightMap = -1;
  CAutoMapRouting* pRouting = nullptr;
  std::vector<std::string> checks;
  WORD wMinDura = 0;
};

SFightState& FightState() {
  static SFightState state;
  return state;
}

}  // namespace

void CAutoFight::SetActive(int on) { FightState().bFightActive = on != 0; }

bool CAutoFight::IsActive() { return FightState().bFightActive; }

WORD CAutoFight::GetMinDura() { return FightState().wMinDura; }

void CAutoFight::SetMinDura(WORD dura) { FightState().wMinDura = dura; }

void CAutoFight::OnMapChange(int mapNo, int x, int y, CGameMap* map) {
  FightState().nFightMap = mapNo;
  if (FightState().pRouting) FightState().pRouting->OnMapChange(mapNo, x, y, map);
}

void CAutoFight::ResetStat() {
  FightState().nStatResets++;
  FightState().nKills = 0;
}

void CAutoFight::AddAttacker(DWORD id) { FightState().dwLastAttacker = id; }

void CAutoFight::AddStat(int kills) {
  if (IsActive()) FightState().nKills += kills;
}

DWORD CAutoFight::LastAttacker() { return FightState().dwLastAttacker; }

int CAutoFight::Kills() { return FightState().nKills; }

int CAutoFight::StatResets() { return FightState().nStatResets; }

void CAutoFight::InitMembers() {
  if (!FightState().pRouting) FightState().pRouting = new CAutoMapRouting;
  SetActive(0);
}

CAutoMapRouting* CAutoFight::GetRouting() { return FightState().pRouting; }

void CAutoFight::ReleaseMembers() {
  delete FightState().pRouting;
  FightState().pRouting = nullptr;
}

int CAutoFight::LastMapChange() { return FightState().nFightMap; }


void CAutoFight::CombineGoods() { FightState().checks.push_back("CombineGoods"); }

void CAutoFight::CheckPetPack() { FightState().checks.push_back("CheckPetPack"); }

void CAutoFight::CheckEquipDura() { FightState().checks.push_back("CheckEquipDura"); }

void CAutoFight::StopFight(int reason1, int reason2) {
  SetActive(0);
  FightState().checks.push_back("StopFight(" + std::to_string(reason1) + "," + std::to_string(reason2) + ")");
}

std::vector<std::string>& CAutoFight::Checks() { return FightState().checks; }
