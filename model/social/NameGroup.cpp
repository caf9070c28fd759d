/*
 * Keeps groups of people sorted by presence and then role name, and answers lookups by messenger
 * number, role name or name. Members are found through CNameBase::FindMember, and adding or
 * re-placing one ends in Place, which moves one record at a time and so relies on the rest being
 * in order already. The IM_ and NB_ functions work on the friend groups in the game-wide object
 * and find nothing until that object exists. Member pointers and indexes they hand out hold only
 * until that group's members are next added, erased or moved.
 */
#include "model/social/NameGroup.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/core/ExceptionLog.h"
#include "engine/game/GlobalData.h"

REGISTER_TAG_CLASS(CNameBase, CCtrlBaseTag, "CNameBase", 1);
REGISTER_TAG_CLASS(CNameGroup, CCtrlBaseTag, "CNameGroup", 1);

// These are lookup keys compared byte for byte with group names, not the captions shown;
// GetIMGroupDisplayName maps them to captions.
const char* const kIMFriendGroup = "好友圈";
const char* const kGameFriendGroup = "游戏圈";

namespace {

int MemberRankA(DWORD f) {
  if (f & NM_GAME_ONLINE) return (f & NM_IM_LINKED) ? 32 : 33;
  if (f & NM_ONLINE) return 31;
  // A game friend ranks only when nothing else of these bits is set (not linked).
  return (f & (NM_GAME_FRIEND | NM_IM_LINKED)) == NM_GAME_FRIEND ? 30 : 0;
}

// Order B puts the lowest rank first, so off-line members (0) lead, then those on line (31), then
// those on line only in the game (32).
int MemberRankB(DWORD f) {
  if ((f & NM_GAME_ONLINE) && !(f & NM_ONLINE)) return 32;
  return (f & NM_ONLINE) ? 31 : 0;
}

// Only null means no key; an empty string counts as one and matches members whose field is empty.
bool KeyGiven(const char* text) { return text != nullptr; }

}  // namespace

// std::string compares its bytes as unsigned, the shorter prefix first.
bool NameMemberBefore(const tagNameMember& x, const tagNameMember& y, int order) {
  const int rx = order == NAME_ORDER_A ? MemberRankA(x.dwFlags) : MemberRankB(x.dwFlags);
  const int ry = order == NAME_ORDER_A ? MemberRankA(y.dwFlags) : MemberRankB(y.dwFlags);
  if (rx != ry) return order == NAME_ORDER_A ? rx > ry : rx < ry;
  return x.strRoleName < y.strRoleName;
}

// The strongest key given decides alone: with a number that matches nobody, the role name and name
// are not tried.
int CNameBase::FindMember(const char* name, const char* roleName, DWORD userLow, DWORD userHigh) const {
  for (int i = 0; i < MemberCount(); i++) {
    const tagNameMember& m = m_Members[i];
    if (userLow || userHigh) {
      if (m.dwUserLow == userLow && m.dwUserHigh == userHigh) return i;
    } else if (roleName) {
      if (m.strRoleName == roleName) return i;
    } else if (name) {
      if (m.strName == name) return i;
    } else {
      return -1;
    }
  }
  return -1;
}

bool CNameBase::HasMemberFlag(int index, int bit) const {
  // The bit is a position, not a mask (30 tests NM_GAME_FRIEND); the range check keeps the shift
  // defined.
  return IsValidIndex(index) && bit >= 0 && bit < 32 && ((m_Members[index].dwFlags >> bit) & 1);
}

const char* CNameBase::GetMemberIMName(int index) const {
  return IsValidIndex(index) ? m_Members[index].strName.c_str() : nullptr;
}

const char* CNameBase::GetMemberShowName(int index) const {
  if (!IsValidIndex(index)) return nullptr;
  return (m_bShowRoleName ? m_Members[index].strRoleName : m_Members[index].strName).c_str();
}

const char* CNameBase::GetMemberSubName(int index) const {
  if (!IsValidIndex(index)) return nullptr;
  return (m_bShowRoleName ? m_Members[index].strName : m_Members[index].strRoleName).c_str();
}

int CNameBase::AddMemberName(const char* name, const char* roleName, DWORD userLow, DWORD userHigh, DWORD flags,
                             int order) {
  if (!userLow && !userHigh && !KeyGiven(name) && !KeyGiven(roleName)) return -1;
  // Copies the texts before anything is erased, so the arguments may point into the very member
  // being replaced.
  tagNameMember member{name ? name : "", roleName ? roleName : "", userLow, userHigh, flags};
  const int known = FindMember(name, roleName, userLow, userHigh);
  if (known >= 0) {
    // The stored role name wins over the one passed in, while the name, number and flags are taken
    // from the call.
    member.strRoleName = m_Members[known].strRoleName;
    m_Members.erase(m_Members.begin() + known);
  }
  m_Members.push_back(std::move(member));
  // The new record is last, so Place can only move it towards the front.
  Place(MemberCount() - 1, order);
  return 0;
}

DWORD CNameBase::DelMemberName(const char* name, const char* roleName, DWORD userLow, DWORD userHigh) {
  const int index = FindMember(name, roleName, userLow, userHigh);
  // A missing member has index -1, which gives flags 0 and erases nothing; 0 can therefore also
  // mean a member without flags.
  const DWORD flags = GetMemberFlags(index);
  EraseMember(index);
  return flags;
}

void CNameBase::EraseMember(int index) {
  if (IsValidIndex(index)) m_Members.erase(m_Members.begin() + index);
}

// The new flags must already be in the member, as only its position is updated here. 0 means
// either not found or already in place.
int CNameBase::InsertMember(const char* name, const char* roleName, DWORD userLow, DWORD userHigh) {
  const int index = FindMember(name, roleName, userLow, userHigh);
  return index < 0 ? 0 : Place(index, NAME_ORDER_A);
}

int CNameBase::InsertMemberB(const char* name, const char* roleName, DWORD userLow, DWORD userHigh) {
  const int index = FindMember(name, roleName, userLow, userHigh);
  return index < 0 ? 0 : Place(index, NAME_ORDER_B);
}

// A member out of place moves back behind the nearest earlier member that
// comes before it, or on in front of the first later member it comes before.
int CNameBase::Place(int index, int order) {
  const int count = MemberCount();
  if (!IsValidIndex(index)) return 0;
  const tagNameMember& m = m_Members[index];
  // The comparison is strict, so a member equal to its neighbour counts as out of place and goes
  // in front of its equals. With ranks 33, 31, 30 and a new 32 at index 3 under order A, the scan
  // stops at 33, to is 1, and the result is 33, 32, 31, 30.
  if (index > 0 && !NameMemberBefore(m_Members[index - 1], m, order)) {
    int to = 0;
    for (int j = index - 1; j >= 0; j--) {
      if (NameMemberBefore(m_Members[j], m, order)) {
        to = j + 1;
        break;
      }
    }
    tagNameMember moved = std::move(m_Members[index]);
    // The target lies before index, so erasing first leaves it correct. The reference m must not
    // be used from here on.
    m_Members.erase(m_Members.begin() + index);
    m_Members.insert(m_Members.begin() + to, std::move(moved));
    return 1;
  }
  if (index + 1 < count && !NameMemberBefore(m, m_Members[index + 1], order)) {
    int to = count;
    for (int k = index + 1; k < count; k++) {
      if (NameMemberBefore(m, m_Members[k], order)) {
        to = k;
        break;
      }
    }
    tagNameMember moved = std::move(m_Members[index]);
    // The target lies behind index, so inserting first leaves index pointing at the emptied
    // record, which is then erased. With ranks 0, 32, 31 under order A, to stays 3 and the result
    // is 32, 31, 0.
    m_Members.insert(m_Members.begin() + to, std::move(moved));
    m_Members.erase(m_Members.begin() + index);
    return 1;
  }
  return 0;
}

CNameBase* CNameGroup::GetMember(int index) {
  if (index < 0 || index >= GetMemberCount()) return nullptr;
  return &*std::next(m_Teams.begin(), index);
}

CNameBase* CNameGroup::AddTeam() {
  m_Teams.emplace_back();
  return &m_Teams.back();
}

CNameBase* CNameGroup::FindTeam(const char* name) {
  if (!name) return nullptr;
  for (CNameBase& team : m_Teams) {
    if (team.GetName() == name) return &team;
  }
  return nullptr;
}

CNameBase* CNameGroup::InsetTeam(const char* name) {
  if (!name) return nullptr;
  const std::string key = name;
  auto at = m_Teams.begin();
  while (at != m_Teams.end() && !(at->GetName() < key)) ++at;
  // Groups run in descending name order: "B" goes between "C" and "A". A duplicate name lands
  // behind its equals, so the return below then yields the older group.
  m_Teams.emplace(at)->SetName(name);
  return FindTeam(name);
}

void CNameGroup::DelTeam(const char* name) {
  if (!name) return;
  for (auto it = m_Teams.begin(); it != m_Teams.end(); ++it) {
    if (it->GetName() == name) {
      m_Teams.erase(it);
      return;
    }
  }
}

namespace {

CNameGroup* ImFriendGroups() { return g_pGlobalData ? &g_pGlobalData->m_NameGroup[0] : nullptr; }

}  // namespace

CNameBase* IM_FindName(const char* name, const char* roleName, DWORD userLow, DWORD userHigh, int* index,
                       const char* groupName) {
  // Set first, so every failing path leaves the caller with -1.
  if (index) *index = -1;
  CNameGroup* groups = ImFriendGroups();
  if (!groups) return nullptr;
  for (CNameBase& group : groups->m_Teams) {
    if (groupName && *groupName && group.GetName() != groupName) continue;
    const int found = group.FindMember(name, roleName, userLow, userHigh);
    if (found < 0) continue;
    if (index) *index = found;
    return &group;
  }
  return nullptr;
}

CNameBase* IM_FindName2(const char* roleName, int* index, const char* groupName) {
  if (!roleName) {
    if (index) *index = -1;
    return nullptr;
  }
  return IM_FindName(nullptr, roleName, 0, 0, index, groupName);
}

tagNameMember* IM_GetMember(const char* name, const char* roleName, DWORD userLow, DWORD userHigh,
                            const char* groupName) {
  int index = -1;
  CNameBase* group = IM_FindName(name, roleName, userLow, userHigh, &index, groupName);
  return group ? group->GetMember(index) : nullptr;
}

DWORD IM_RemoveName(const char* name, const char* roleName, DWORD userLow, DWORD userHigh) {
  int index = -1;
  CNameBase* group = IM_FindName(name, roleName, userLow, userHigh, &index);
  if (!group) return 0;
  const DWORD flags = group->GetMemberFlags(index);
  // The group stays in the list even when this was its last member.
  group->EraseMember(index);
  return flags;
}

const char* IM_FindNameByUIN(DWORD userLow, DWORD userHigh) {
  if (!userLow && !userHigh) return nullptr;
  const tagNameMember* m = IM_GetMember(nullptr, nullptr, userLow, userHigh);
  return m ? m->strName.c_str() : nullptr;
}

const char* IM_FindName2ByUIN(DWORD userLow, DWORD userHigh) {
  if (!userLow && !userHigh) return nullptr;
  const tagNameMember* m = IM_GetMember(nullptr, nullptr, userLow, userHigh);
  return m ? m->strRoleName.c_str() : nullptr;
}

const char* IM_FindNameByName2(const char* roleName) {
  if (!roleName) return nullptr;
  const tagNameMember* m = IM_GetMember(nullptr, roleName, 0, 0);
  return m ? m->strName.c_str() : nullptr;
}

CNameBase* NB_AddMember(const char* name, const char* roleName, DWORD userLow, DWORD userHigh, DWORD flags,
                        const char* groupName) {
  const bool numbered = userLow || userHigh;
  if (!numbered && !KeyGiven(name) && !KeyGiven(roleName)) return nullptr;
  CNameGroup* groups = ImFriendGroups();
  if (!groups) return nullptr;
  if (!groupName || !*groupName) {
    DebugPrint("NB_AddMember : groupName无效\n");
    groupName = kIMFriendGroup;
  }
  char numberName[16];
  if (!KeyGiven(name) && !KeyGiven(roleName)) {
    // The lower half of the number, as signed decimal, stands in for the name; at most 11
    // characters, so the buffer suffices. AddMemberName copies it before it goes out of scope.
    std::snprintf(numberName, sizeof numberName, "%d", static_cast<int>(userLow));
    DebugPrint("NB_AddMember :%s角色名无效\n", numberName);
    name = numberName;
  }
  const bool gameGroup = std::strcmp(groupName, kGameFriendGroup) == 0;
  // Both bits are needed: flags 3 is linked, 1 or 2 alone is not.
  const bool linked = (flags & (NM_ONLINE | NM_IM_LINKED)) == (NM_ONLINE | NM_IM_LINKED);
  CNameBase* group = groups->FindTeam(groupName);
  if (!group) {
    // Such a call could only remove a member, so no group is made for it.
    if (gameGroup && numbered && !linked) return nullptr;
    group = groups->InsetTeam(groupName);
    if (gameGroup) group->m_bShowRoleName = true;
  }
  // A numbered friend stays in the game group only while linked; flags 1 with a number drops him
  // from it. Without a number, the role name is required there.
  if (!gameGroup || linked) {
    group->AddMemberName(name, roleName, userLow, userHigh, flags, NAME_ORDER_A);
  } else if (numbered) {
    group->DelMemberName(name, roleName, userLow, userHigh);
  } else if (KeyGiven(roleName)) {
    group->AddMemberName(name, roleName, userLow, userHigh, flags, NAME_ORDER_A);
  }
  // A group emptied by the removal, or made above and never filled, is dropped, so the caller gets
  // null instead of an empty group.
  if (group->MemberCount() == 0) {
    const std::string emptied = group->GetName();
    groups->DelTeam(emptied.c_str());
    return nullptr;
  }
  return group;
}

const char* GetIMGroupDisplayName(const char* groupName) {
  if (!groupName) return groupName;
  if (std::strcmp(groupName, kIMFriendGroup) == 0) return "缇索好友";
  if (std::strcmp(groupName, kGameFriendGroup) == 0) return "本服好友";
  // Any other name comes back as the caller's own pointer and lives only as long as that text.
  return groupName;
}
