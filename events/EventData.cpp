#include "events/EventData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/TagClass.h"
#include "gui/Control.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"

CVolcanoIslandMgr g_VolcanoIslandMgr;
BYTE g_bRebirthServiceFlag = 0;
BYTE g_bHundredGridRequested = 0;
BYTE PigData::s_Data[PigData::kSize] = {};

namespace {
int g_nPigChecks = 0;
}

void CVolcanoIslandMgr::ParseProperty(const BYTE* body, int length) {
  std::vector<SPropRecord> records;
  ReadPropList(body, length, records);
  for (const SPropRecord& record : records) {
    m_Properties[record.wType].assign(reinterpret_cast<const char*>(record.pData), record.wLength);
  }
}

void CVolcanoTeamAdcMgr::UpdateTeam(const char* text, BYTE kind, WORD value) {
  LastTeam() = std::string(text ? text : "") + "|" + std::to_string(kind) + "|" + std::to_string(value);
}

std::string& CVolcanoTeamAdcMgr::LastTeam() {
  static std::string team;
  return team;
}

std::vector<std::string>& CVolcanoTeamAdcMgr::Members() {
  static std::vector<std::string> members;
  return members;
}

void CVolcanoTeamAdcMgr::Clear() {
  LastTeam().clear();
  Members().clear();
}

void CVolcanoTeamAdcMgr::SyncGroupMembers() {
  std::vector<std::string>& members = Members();
  members.clear();
  if (!g_pGameData) return;
  for (const STeamMember& member : g_pGameData->m_TeamMembers) members.emplace_back(member.szName);
}

void PigData::Update(const BYTE* bytes, int length) {
  if (!bytes || length <= 0) return;
  memcpy(s_Data, bytes, std::min(length, kSize));
}

void PigData::CheckPigItem() { g_nPigChecks++; }

int PigData::Checks() { return g_nPigChecks; }

void CCountDownReliveMgr::ParseData(const BYTE* list, int length) {
  Data().assign(reinterpret_cast<const char*>(list), list && length > 0 ? static_cast<size_t>(length) : 0);
}

std::string& CCountDownReliveMgr::Data() {
  static std::string data;
  return data;
}

