// The friend and relation lists: named groups of member records, kept in
// display order by the members' state bits, and the messenger's lookups over
// the friend groups of the game-wide object.
#pragma once

#include "gui/TagClass.h"
#include <deque>
#include <list>
#include <string>

#include "platform/win32/Types.h"

// One person of a group. The name is the messenger's (empty for a friend known
// only to the game server), the role name the character's; the 64-bit
// messenger number is 0 when not known.
struct tagNameMember {
  std::string strName;
  std::string strRoleName;
  DWORD dwUserLow = 0;
  DWORD dwUserHigh = 0;
  DWORD dwFlags = 0;
};

// Member state bits.
enum : DWORD {
  NM_ONLINE = 1u << 0,       // shown on line
  NM_IM_LINKED = 1u << 1,    // linked in the messenger
  NM_GAME_FRIEND = 1u << 30, // a friend on this game server
  NM_GAME_ONLINE = 1u << 31, // on line in the game
};

// The display orders: A puts the most present first (the friend lists), B the
// off-line first (the relation lists).
enum ENameOrder { NAME_ORDER_B = 0, NAME_ORDER_A = 1 };

// A named group: its members in display order.
class CNameBase : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  void SetName(const char* name) { m_strName = name ? name : ""; }
  const std::string& GetName() const { return m_strName; }
  // The member with that key, or -1: a non-zero number (either half) matches
  // both halves; else the role name, else the name, exactly.
  int FindMember(const char* name, const char* roleName = nullptr, DWORD userLow = 0, DWORD userHigh = 0) const;
  bool IsValidIndex(int index) const { return index >= 0 && index < MemberCount(); }
  int MemberCount() const { return static_cast<int>(m_Members.size()); }
  const tagNameMember* GetMember(int index) const { return IsValidIndex(index) ? &m_Members[index] : nullptr; }
  tagNameMember* GetMember(int index) { return IsValidIndex(index) ? &m_Members[index] : nullptr; }
  DWORD GetMemberFlags(int index) const { return IsValidIndex(index) ? m_Members[index].dwFlags : 0; }
  bool HasMemberFlag(int index, int bit) const;
  const char* GetMemberIMName(int index) const;
  // The role name when role names are shown, else the messenger name; the
  // sub name is the other one.
  const char* GetMemberShowName(int index) const;
  const char* GetMemberSubName(int index) const;
  // Adds a member and places it by the order; a member of the same key is
  // replaced (its role name kept). -1 when no key is given.
  int AddMemberName(const char* name, const char* roleName, DWORD userLow, DWORD userHigh, DWORD flags, int order);
  // Erases the member of that key; its flags, or 0 when there was none.
  DWORD DelMemberName(const char* name, const char* roleName = nullptr, DWORD userLow = 0, DWORD userHigh = 0);
  void EraseMember(int index);
  // Re-places the member of that key after its flags changed; 1 when it moved.
  int InsertMember(const char* name, const char* roleName, DWORD userLow, DWORD userHigh);
  int InsertMemberB(const char* name, const char* roleName, DWORD userLow, DWORD userHigh);
  const std::deque<tagNameMember>& Members() const { return m_Members; }

  bool m_bShowRoleName = false;

 private:
  int Place(int index, int order);

  std::string m_strName;
  std::deque<tagNameMember> m_Members;
};

// Whether X goes before Y under the order (A or B).
bool NameMemberBefore(const tagNameMember& x, const tagNameMember& y, int order);

// An ordered list of groups. The groups stay where they are while others come
// and go, so a group handed out stays valid until it is erased.
class CNameGroup : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  void Clear() { m_Teams.clear(); }
  int GetMemberCount() const { return static_cast<int>(m_Teams.size()); }
  CNameBase* GetMember(int index);
  // A new empty, unnamed group at the end.
  CNameBase* AddTeam();
  // The first group of that name, or none.
  CNameBase* FindTeam(const char* name);
  // Inserts a group of that name before the first group whose name is
  // bytewise smaller; returns the first group of that name.
  CNameBase* InsetTeam(const char* name);
  void DelTeam(const char* name);
  std::list<CNameBase> m_Teams;
};

// The groups of the messenger's own friends and of the game server's friends.
extern const char* const kIMFriendGroup;   // "好友圈"
extern const char* const kGameFriendGroup; // "游戏圈"

// Lookups over the friend group list of the game-wide object: the first group
// (in list order, or only the group of that name when one is given) holding
// the key, with the member's index.
CNameBase* IM_FindName(const char* name, const char* roleName, DWORD userLow, DWORD userHigh, int* index,
                       const char* groupName = nullptr);
CNameBase* IM_FindName2(const char* roleName, int* index, const char* groupName = nullptr);
tagNameMember* IM_GetMember(const char* name, const char* roleName, DWORD userLow, DWORD userHigh,
                            const char* groupName = nullptr);
// Erases the member found (any group); its flags, or 0.
DWORD IM_RemoveName(const char* name, const char* roleName, DWORD userLow, DWORD userHigh);
// The name or role name of a messenger number, the name of a role name; null
// when not found or for number 0.
const char* IM_FindNameByUIN(DWORD userLow, DWORD userHigh);
const char* IM_FindName2ByUIN(DWORD userLow, DWORD userHigh);
const char* IM_FindNameByName2(const char* roleName);
// Adds (or, in the game server's group, drops) a member in a group found or
// made by name; null when nothing was added or the group was left empty.
CNameBase* NB_AddMember(const char* name, const char* roleName, DWORD userLow, DWORD userHigh, DWORD flags,
                        const char* groupName);
// The shown name of a group: the two friend groups have their own captions.
const char* GetIMGroupDisplayName(const char* groupName);
