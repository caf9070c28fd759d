// The names of the player's team members, kept for the chat and the hit digits.
#pragma once

#include <string>
#include <vector>

// The list the team messages fill.
std::vector<std::string>& TeamMemberNames();
// The member's place in the list; -1 when the name is not in it.
int FindTeamMember(const char* name);
