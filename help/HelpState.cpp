/*
 * Keeps the mission lists in one static array; an index out of range gives list 0.
 */
#include "help/HelpState.h"

int g_nHelpAssistantAvailable = 0;

std::vector<std::string>& CMissionMgr::List(int index) {
  static std::vector<std::string> lists[kListCount];
  return lists[index < 0 || index >= kListCount ? 0 : index];
}

void CMissionMgr::ClearAll() {
  for (int i = 0; i < kListCount; i++) List(i).clear();
}
