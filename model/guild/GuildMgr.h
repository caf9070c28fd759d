// CGuildMgr: the client's copy of the player's own guild, as the server's guild
// message (883) last described it: figures, names, groups and members,
// proposers, skill and building levels, magic-core contributions, the last
// leave words and events, friendly and hostile guilds. A member of the local
// player; the guild windows read its members directly.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

// The guild's figures, 21 bytes as the server sends them in property 9.
struct GuildStateBlock {
  static constexpr int kSize = 21;
  DWORD reserved0 = 0;
  DWORD value19 = 0;
  WORD value22 = 0;
  BYTE flags = 0;        // bits 1 and 2 set by sub-type 213
  DWORD reserved11 = 0;
  DWORD coreStock = 0;   // the guild's stock of magic cores
  WORD memberLimit = 0;
  // Zeroes the block, then fills it from up to kSize bytes.
  void Read(const BYTE* bytes, int length);
};

struct GuildInfo {
  int value13 = 0;
  std::string guildName;
  std::string text14;
  std::string headName;
  std::string agentName;        // empty: no agent head
  std::string subHeadNames[4];  // an empty name is a free seat
  std::string tenet;
  std::string announcement;
  int dailyCoreUse = 0;
  int value17 = 0;
};

struct GuildMember {
  BYTE flag = 0;
  BYTE online = 0;
  BYTE level = 0;
  DWORD info1 = 0;
  DWORD contribution = 0;
  std::string name;
  std::string title;
  DWORD info2 = 0;
};

// A group's members by sort key, lowest first; equal keys in filing order.
struct GuildGroup {
  std::string name;
  std::multimap<DWORD, GuildMember> members;
};

struct GuildProposer {
  std::string name;
  BYTE flag = 0;
  BYTE level = 0;
  std::string reason;
};

struct SkillLevel {
  BYTE id = 0;
  BYTE level = 0;
};

struct CoreContribution {
  std::string name;
  WORD week = 0;
  WORD total = 0;
};

// The rank titles; 0 also names the head's group and 1 the new members' group.
enum : int {
  GUILD_TITLE_HEAD_GROUP = 0,
  GUILD_TITLE_NEW_GROUP = 1,
  GUILD_TITLE_HEAD = 2,
  GUILD_TITLE_AGENT = 3,
  GUILD_TITLE_SUB_HEAD = 4,
  GUILD_TITLE_MEMBER = 5,  // 6-10: one to five stars
  GUILD_TITLE_COUNT = 11,
};
extern const char* const kGuildTitles[GUILD_TITLE_COUNT];

// Sort keys, in 32 bits compared unsigned: a sub-head of a high level wraps
// below zero and sorts after everyone.
constexpr DWORD kGuildHeadKey = 10;
constexpr DWORD kGuildAgentKey = 20;
DWORD GuildSubHeadKey(BYTE online, BYTE level);
DWORD GuildMemberKey(BYTE online, BYTE level);

class CGuildMgr {
 public:
  static constexpr int kMaxTexts = 10;         // leave words and events kept
  static constexpr int kGuildNameSize = 49;    // friendly and hostile names, bytes
  static constexpr int kMaxFriendly = 5;
  static constexpr int kMemberDataSize = 18;
  static constexpr int kProposerDataSize = 43;
  static constexpr int kLeaveWordSize = 122;
  static constexpr int kEventSize = 106;

  // Converts a time in seconds since 1970 UTC into local time; false when it
  // cannot. Tests replace it; by default the program's clock source.
  using LocalTimeFn = bool (*)(int64_t seconds, SYSTEMTIME& out);
  static LocalTimeFn s_pfnLocalTime;

  virtual ~CGuildMgr() = default;

  // The guild message (883), header included; under 12 bytes or an unknown
  // sub-type is ignored.
  void ParseData(const BYTE* message, int length);
  // The sub-types (the word at 6) of its operations.
  static std::vector<WORD> SubTypes();
  // Forgets the guild; keeps selfSkills, buildings, leaveWords and ownMember.
  void Clear();

  bool IsHeader() const;
  bool IsAgentHeader() const;
  // The player's name when none is given; an empty name is never a sub-head.
  bool IsSubHeader(const char* name = nullptr) const;

  // Brings the group "<XXX>" to the front (swapping with group 0).
  void SortGroup();
  // Contributions by week, then total, highest first.
  void SortMemberMoHe();
  // All members of all groups in one list by key.
  void SetGuildChatList();
  void ClearEvent() { events.clear(); }
  // The part of source before the first separator (cut at a zero byte), the
  // source keeping the rest; without a separator all of it.
  static void ParseSubString(std::string& out, std::string& source, char separator);

  // The first member of that name (groups in order, members by key).
  GuildMember* FindMember(const std::string& name, int* group = nullptr);
  GuildGroup* FindGroup(const std::string& name);
  // Appends a formatted text, dropping the oldest at ten.
  static void PushLimited(std::deque<std::string>& list, std::string text);
  // The leave-word and event records in display form; false when the time has
  // no local date.
  static bool FormatLeaveWord(const BYTE* record, std::string& out);
  static bool FormatEvent(const BYTE* record, std::string& out);

  GuildStateBlock stateBlock;
  GuildInfo info;
  std::vector<GuildProposer> proposers;
  std::vector<GuildGroup> groups;
  std::map<BYTE, SkillLevel> guildSkills;
  std::map<BYTE, SkillLevel> selfSkills;
  std::map<BYTE, SkillLevel> buildings;   // building 1's level is the guild level
  std::vector<CoreContribution> coreContributions;
  std::deque<std::string> leaveWords;
  std::deque<std::string> events;
  GuildMember ownMember;
  std::vector<GuildMember> chatList;
  int memberCount = 0;
  // The player's honour points, which learning a guild skill takes; no guild
  // message carries them yet, so they stay 0 until one does.
  int honour = 0;
  std::vector<std::string> friendlyGuilds;
  std::vector<std::string> hostileGuilds;
  BYTE lastByte = 0;

 private:
  struct SGuildMsg;
  struct SGuildOp;
  static const SGuildOp kGuildOps[];

  // Each returns whether its row's window code follows.
  bool ParseGuildInfo(const SGuildMsg& m);
  bool ParseGroup(const SGuildMsg& m);
  bool ParseProposer(const SGuildMsg& m);
  bool ParseDelMemberSelf(const SGuildMsg& m);
  bool ParseGuildList(const SGuildMsg& m);
  bool ParseCreateGuildSuccess(const SGuildMsg& m);
  bool ParseSkillSelfUpdate(const SGuildMsg& m);
  bool ParseGuildOtherInfo(const SGuildMsg& m);
  bool ParseSelfGuildSkill(const SGuildMsg& m);
  bool ParseFlags(const SGuildMsg& m);
  bool ParseAddMember(const SGuildMsg& m);
  bool ParseDelMember(const SGuildMsg& m);
  bool ParseCreateGroup(const SGuildMsg& m);
  bool ParseRemoveGroup(const SGuildMsg& m);
  bool ParseRenameGroup(const SGuildMsg& m);
  bool ParseMemChangeGroup(const SGuildMsg& m);
  bool ParseEditTenet(const SGuildMsg& m);
  bool ParseDelProposer(const SGuildMsg& m);
  bool ParseAppoint(const SGuildMsg& m);
  bool ParsePositionDown(const SGuildMsg& m);
  bool ParseIsMemOnline(const SGuildMsg& m);
  bool ParseMemLevelUp(const SGuildMsg& m);
  bool ParseMemContribute(const SGuildMsg& m);
  bool ParseGuildInfoChange(const SGuildMsg& m);
  bool ParseMemChangeName(const SGuildMsg& m);
  bool ParseLeaveWordChange(const SGuildMsg& m);
  bool ParseGuildFHChange(const SGuildMsg& m);
  bool ParseGuildEventChange(const SGuildMsg& m);
  bool ParseMemberMoHeChange(const SGuildMsg& m);

  // The proposer records of 202, 308 and 309 mode 1.
  void ReadProposers(const SGuildMsg& m, bool withReason);
  // Takes the first member of that name out of its group (telling the group
  // and the key it had); false when none.
  bool TakeMember(const std::string& name, GuildMember& out, int* group, DWORD* key);
  void File(int group, DWORD key, const GuildMember& member);
  // The key a member of that title gets, where a fresh group load files it.
  DWORD KeyOf(const GuildMember& member) const;
  static bool IsPlayer(const std::string& name);
};
