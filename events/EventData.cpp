#include "events/EventData.h"

CVolcanoIslandMgr g_VolcanoIslandMgr;
BYTE g_bRebirthServiceFlag = 0;


namespace {
int g_nPigChecks = 0;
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
