/*
 * Turns a job number into its display name, or null when out of range.
 */
#include "pk/PKMgr.h"

namespace {

const char* const kJobNames[] = {"不限", "战士", "法师", "猎人", "牧师"};

}  // namespace

const char* CPKMgr::GetJobName(int profession) {
  if (profession < 0 || profession >= static_cast<int>(sizeof kJobNames / sizeof kJobNames[0])) return nullptr;
  return kJobNames[profession];
}
