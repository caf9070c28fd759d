/*
 * Ranks guild members, moves them between groups and turns server records into display lines.
 * KeyOf works out a numeric rank, smaller first, and the groups store members under numeric keys.
 * TakeMember hands out a member with its key so that File can put it into another group, and
 * SetGuildChatList merges all groups by key. The formatters write their output only when the
 * record's fields and its date could be read.
 */
#include "model/guild/GuildMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

// Indexed by the GUILD_TITLE values. KeyOf and SortGroup compare these texts with member titles
// and group names, so a changed wording or order changes the ranking.
const char* const kGuildTitles[GUILD_TITLE_COUNT] = {
    "<XXX>",    "新星组",   "团长",     "常务副团长", "副团长",   "普通团员",
    "一星团员", "二星团员", "三星团员", "四星团员",   "五星团员",
};

namespace {

// An offline member sorts this much lower than an online one of its rank.
constexpr DWORD kGuildAwayOffset = 200;
constexpr DWORD kGuildSubHeadBase = 150;
constexpr DWORD kGuildMemberBase = 620;

DWORD GuildAway(BYTE online) { return online ? 0 : kGuildAwayOffset; }

bool GuildDefaultLocalTime(int64_t seconds, SYSTEMTIME& out) { return platform::LocalTimeOf(seconds, out); }

// A zero-terminated text of at most `width` bytes of a record.
std::string GuildFieldText(const BYTE* bytes, int width) {
  const char* text = reinterpret_cast<const char*>(bytes);
  // The length is bounded by the field, since a text that fills it has no terminator.
  return std::string(text, strnlen(text, static_cast<size_t>(width)));
}

// "[m月d日]" of a record's time; false when the time has no local date.
bool GuildDateOf(DWORD seconds, std::string& out) {
  SYSTEMTIME local;
  // The conversion goes through a replaceable function pointer; with none set no date is made and
  // out keeps its value.
  if (!CGuildMgr::s_pfnLocalTime || !CGuildMgr::s_pfnLocalTime(seconds, local)) return false;
  char date[32];
  snprintf(date, sizeof date, "[%d月%d日]", local.wMonth, local.wDay);
  out = date;
  return true;
}

}  // namespace

CGuildMgr::LocalTimeFn CGuildMgr::s_pfnLocalTime = GuildDefaultLocalTime;

void GuildStateBlock::Read(const BYTE* bytes, int length) {
  BYTE block[kSize] = {};
  // Copying into a zeroed block first means a short message leaves its missing fields 0 and a long
  // one is cut at kSize.
  ByteReader(bytes, length).Bytes(block, std::clamp(length, 0, kSize));
  ByteReader r(block, kSize);
  reserved0 = r.U32();
  value19 = r.U32();
  value22 = r.U16();
  flags = r.U8();
  reserved11 = r.U32();
  coreStock = r.U32();
  memberLimit = r.U16();
}

// A higher level gives a smaller key: level 100 gets 150 - 100 = 50 online and 250 offline. The
// unsigned subtraction may wrap in between, but adding the base brings it back.
DWORD GuildSubHeadKey(BYTE online, BYTE level) { return GuildAway(online) - level + kGuildSubHeadBase; }
// With the larger base, level 100 gets 520 online and 720 offline, behind a deputy of the same
// level.
DWORD GuildMemberKey(BYTE online, BYTE level) { return GuildAway(online) - level + kGuildMemberBase; }

void CGuildMgr::Clear() {
  stateBlock = GuildStateBlock();
  info = GuildInfo();
  memberCount = 0;
  lastByte = 0;
  proposers.clear();
  groups.clear();
  guildSkills.clear();
  coreContributions.clear();
  chatList.clear();
  events.clear();
  friendlyGuilds.clear();
  hostileGuilds.clear();
}

bool CGuildMgr::IsPlayer(const std::string& name) {
  const char* self = g_pCharacter ? g_pCharacter->GetName() : nullptr;
  // Without a character nobody matches, so the role checks answer false.
  return self && name == self;
}

bool CGuildMgr::IsHeader() const { return IsPlayer(info.headName); }
bool CGuildMgr::IsAgentHeader() const { return IsPlayer(info.agentName); }

bool CGuildMgr::IsSubHeader(const char* name) const {
  // A null name asks about the player.
  if (!name) name = g_pCharacter ? g_pCharacter->GetName() : nullptr;
  if (!name || !*name) return false;
  for (const std::string& seat : info.subHeadNames) {
    if (!seat.empty() && seat == name) return true;
  }
  return false;
}

// The head and agent keys are fixed, whatever their level or presence. A title that matches none
// of the three ranks as an ordinary member.
DWORD CGuildMgr::KeyOf(const GuildMember& member) const {
  if (member.title == kGuildTitles[GUILD_TITLE_HEAD]) return kGuildHeadKey;
  if (member.title == kGuildTitles[GUILD_TITLE_AGENT]) return kGuildAgentKey;
  if (member.title == kGuildTitles[GUILD_TITLE_SUB_HEAD]) return GuildSubHeadKey(member.online, member.level);
  return GuildMemberKey(member.online, member.level);
}

void CGuildMgr::SortGroup() {
  const std::string head = kGuildTitles[GUILD_TITLE_HEAD_GROUP];
  // Only the head group is moved, by trading places with the first; the others keep their order.
  if (groups.empty() || groups[0].name == head) return;
  for (size_t i = 1; i < groups.size(); i++) {
    if (groups[i].name == head) {
      std::swap(groups[0], groups[i]);
      return;
    }
  }
}

void CGuildMgr::SortMemberMoHe() {
  std::sort(coreContributions.begin(), coreContributions.end(),
            [](const CoreContribution& a, const CoreContribution& b) {
              // Highest week first, and the total decides between equal weeks.
              return a.week != b.week ? a.week > b.week : a.total > b.total;
            });
}

void CGuildMgr::SetGuildChatList() {
  chatList.clear();
  // memberCount only sizes the reservation; the list's real length comes from the groups.
  chatList.reserve(static_cast<size_t>(std::max(memberCount, 0)));
  // A multimap keeps members whose keys are equal, which a map would drop.
  std::multimap<DWORD, const GuildMember*> all;
  for (const GuildGroup& group : groups) {
    for (const auto& [key, member] : group.members) all.emplace(key, &member);
  }
  for (const auto& [key, member] : all) chatList.push_back(*member);
}

void CGuildMgr::ParseSubString(std::string& out, std::string& source, char separator) {
  const size_t at = source.find(separator);
  // Without a separator the whole rest is handed out and source ends empty. With one, "a,b" split
  // at a comma gives "a" and leaves "b".
  if (at == std::string::npos) {
    out.swap(source);
    source.clear();
    return;
  }
  out.assign(source.c_str(), strnlen(source.c_str(), at));
  source.erase(0, at + 1);
}

// Returns the stored member itself, so changes take effect in its group. The index is written only
// on success.
GuildMember* CGuildMgr::FindMember(const std::string& name, int* group) {
  for (size_t g = 0; g < groups.size(); g++) {
    for (auto& [key, member] : groups[g].members) {
      if (member.name != name) continue;
      if (group) *group = static_cast<int>(g);
      return &member;
    }
  }
  return nullptr;
}

GuildGroup* CGuildMgr::FindGroup(const std::string& name) {
  for (GuildGroup& group : groups) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

bool CGuildMgr::TakeMember(const std::string& name, GuildMember& out, int* group, DWORD* key) {
  for (size_t g = 0; g < groups.size(); g++) {
    auto& members = groups[g].members;
    for (auto it = members.begin(); it != members.end(); ++it) {
      if (it->second.name != name) continue;
      out = std::move(it->second);
      // The key is read before the erase, which invalidates the iterator.
      if (key) *key = it->first;
      members.erase(it);
      if (group) *group = static_cast<int>(g);
      return true;
    }
  }
  return false;
}

void CGuildMgr::File(int group, DWORD key, const GuildMember& member) {
  // An index outside the groups files nothing, so a member already taken out is not stored again.
  if (group < 0 || static_cast<size_t>(group) >= groups.size()) return;
  groups[static_cast<size_t>(group)].members.emplace(key, member);
}

void CGuildMgr::PushLimited(std::deque<std::string>& list, std::string text) {
  while (list.size() >= static_cast<size_t>(kMaxTexts)) list.pop_front();
  list.push_back(std::move(text));
}

// Writer's name (16), text (101), time, colour bit.
bool CGuildMgr::FormatLeaveWord(const BYTE* record, std::string& out) {
  ByteReader r(record, kLeaveWordSize);
  const BYTE* name = r.Span(16);
  const BYTE* text = r.Span(101);
  const DWORD time = r.U32();
  const BYTE flag = r.U8();
  std::string date;
  // Checked before out is touched, so a failed record leaves the caller's text as it was.
  if (r.Failed() || !GuildDateOf(time, date)) return false;
  out = date;
  out += '\xFF';
  out += (flag & 1) ? '\x9C' : '\x9B';
  out += GuildFieldText(name, 16) + ":" + GuildFieldText(text, 101);
  return true;
}

// Text (101), time, colour bit.
bool CGuildMgr::FormatEvent(const BYTE* record, std::string& out) {
  ByteReader r(record, kEventSize);
  const BYTE* text = r.Span(101);
  const DWORD time = r.U32();
  const BYTE flag = r.U8();
  std::string date;
  if (r.Failed() || !GuildDateOf(time, date)) return false;
  out = "\xFF";
  // Here the mark after the 0xFF byte is a digit, 0 when the colour bit is set and 1 when it
  // isn't.
  out += (flag & 1) ? "0" : "1";
  out += " " + date + GuildFieldText(text, 101);
  return true;
}
