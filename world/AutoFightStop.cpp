/*
 * Holds one pending stop reason and hands out its text once: reading resets the reason to 0, so
 * the next read returns null.
 */
#include "world/AutoFight.h"

namespace {

int g_nAutoFightStopReason = 0;

const char* const kStopReasonTexts[] = {
    nullptr,
    "您没有恢复体力的药了",
    "您没有恢复魔力的药了",
    "您没有可更换的装备了",
    "您没有空间存放低持久的装备了",
    "契约时间结束自动下线",
};
const char kUnknownStopReason[] = "由于未知的原因";

}  // namespace

void CAutoFight::SetStopReason(int reason) { g_nAutoFightStopReason = reason; }

const char* CAutoFight::GetStopReasonText() {
  const int reason = g_nAutoFightStopReason;
  g_nAutoFightStopReason = 0;
  if (reason == 0) return nullptr;
  // Reasons 1 to 5 have their own text; 6 or -1 gets the fallback.
  if (reason > 0 && reason < static_cast<int>(sizeof kStopReasonTexts / sizeof kStopReasonTexts[0])) {
    return kStopReasonTexts[reason];
  }
  return kUnknownStopReason;
}
