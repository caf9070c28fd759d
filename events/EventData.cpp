#include "events/EventData.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "net/GameControl.h"

CVolcanoIslandMgr g_VolcanoIslandMgr;
BYTE PigData::s_Data[PigData::kSize] = {};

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




void PigData::Update(const BYTE* bytes, int length) {
  if (!bytes || length <= 0) return;
  memcpy(s_Data, bytes, std::min(length, kSize));
}
