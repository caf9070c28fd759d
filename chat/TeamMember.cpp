/*
 * Holds one shared name list and searches it front to back, comparing case exactly; null finds
 * nothing.
 */
#include "chat/TeamMember.h"

std::vector<std::string>& TeamMemberNames() {
  static std::vector<std::string> names;
  return names;
}

int FindTeamMember(const char* name) {
  if (!name) return -1;
  const std::vector<std::string>& names = TeamMemberNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}
