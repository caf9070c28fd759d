// The guild message (883) from the server: one row per sub-type with the
// operation and the window code that follows it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "model/guild/GuildMgr.h"
#include "model/guild/GuildRequests.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"

// One guild message as the handlers see it. The body points into the buffer given to ParseData and
// is not owned, so a handler must copy whatever it wants to keep after it returns.
struct CGuildMgr::SGuildMsg {
  WORD subType, a, b;
  const BYTE* body;
  int bodyLength;
  int length;  // the whole message
  // Keeps embedded zero bytes, which the handlers that cut the body up with ParseSubString depend
  // on.
  std::string Bytes() const { return std::string(reinterpret_cast<const char*>(body), static_cast<size_t>(bodyLength)); }
  // The body up to its first zero byte.
  std::string Text() const {
    // The scan is bounded by bodyLength, so a body without a zero byte is taken whole instead of
    // being read past its end.
    return std::string(reinterpret_cast<const char*>(body), strnlen(reinterpret_cast<const char*>(body), bodyLength));
  }
  // Each call parses the body again into a new vector, so a caller that holds pointers to records
  // must keep the vector in a local.
  std::vector<SPropRecord> Records() const {
    std::vector<SPropRecord> records;
    ReadPropList(body, bodyLength, records);
    return records;
  }
  // The body split at its first zero byte; the second part also ends at a zero.
  void Split(std::string& first, std::string& second) const {
    // Works on a copy, since ParseSubString takes the first part off the string it is given. A
    // body of "Ann", zero, "Team", zero gives "Ann" and "Team".
    std::string rest = Bytes();
    CGuildMgr::ParseSubString(first, rest, '\0');
    second.assign(rest.c_str());
  }
};

// One row of the dispatch table. The handler's return value decides whether the code is posted:
// false means nothing changed that the windows must hear of, or that the handler posts for itself.
struct CGuildMgr::SGuildOp {
  WORD subType;
  bool (CGuildMgr::*pfn)(const SGuildMsg& m);
  UINT code;  // posted with type and data 0 when the operation says so; 0: none
  int type;
};

namespace {

// Six skipped bytes plus the three 16-bit words subType, a and b: 6 + 3 * 2 = 12.
constexpr int kGuildHeaderSize = 12;
// How many sub-head names one property can fill; info.subHeadNames must have at least this many
// places.
constexpr size_t kGuildSeats = 4;
constexpr int kGuildChatChannel = 1;
constexpr DWORD kGuildChatColour = 223;
// The reason starts at byte 2 of the proposer data, so kProposerDataSize must be at least 42 for
// this scan to stay inside the block.
constexpr int kGuildReasonMax = 40;
// Whole-message sizes, header included, which the single-record messages 319 and 322 must match
// exactly.
constexpr int kGuildLeaveWordMessage = kGuildHeaderSize + CGuildMgr::kLeaveWordSize;
constexpr int kGuildEventMessage = kGuildHeaderSize + CGuildMgr::kEventSize;

// Property and record types of the guild bodies.
enum : WORD {
  // These values are matched against the record types in the message, so they must not be
  // renumbered. Members and proposers arrive as a name record followed by a data record; the list
  // readers attach the data to the latest name.
  GUILD_PROP_HEAD = 1,
  GUILD_PROP_AGENT = 2,
  GUILD_PROP_SUB_HEADS = 3,
  GUILD_PROP_TENET = 4,
  GUILD_PROP_ANNOUNCEMENT = 5,
  GUILD_REC_GROUP = 6,
  GUILD_REC_MEMBER_NAME = 7,
  GUILD_REC_MEMBER_DATA = 8,
  GUILD_PROP_STATE = 9,
  GUILD_REC_PROPOSER_NAME = 10,
  GUILD_REC_PROPOSER_DATA = 11,
  GUILD_PROP_NAME = 12,
  GUILD_PROP_VALUE13 = 13,
  GUILD_PROP_TEXT14 = 14,
  GUILD_PROP_MEMBER_LIMIT = 15,
  GUILD_PROP_DAILY_CORES = 16,
  GUILD_PROP_VALUE17 = 17,
  GUILD_PROP_CORE_STOCK = 18,
  GUILD_PROP_VALUE19 = 19,
  GUILD_PROP_SKILLS = 20,
  GUILD_PROP_VALUE22 = 22,
  GUILD_REC_FRIENDLY = 25,
  GUILD_REC_HOSTILE = 26,
  GUILD_REC_LEAVE_WORDS = 27,
  GUILD_REC_EVENTS = 28,
  GUILD_PROP_BUILDINGS = 29,
  GUILD_PROP_LAST_BYTE = 30,
};

// Stops at the first zero byte or at the record's end, so a text needs no terminator to be read
// correctly.
std::string GuildRecText(const SPropRecord& rec) {
  const char* text = reinterpret_cast<const char*>(rec.pData);
  return std::string(text, strnlen(text, rec.wLength));
}

// A fixed-width record: zero-filled when short, cut when long.
template <int Width>
struct GuildFixed {
  BYTE bytes[Width] = {};
  // Copies the smaller of the two sizes. The rest of the array keeps its zero initialiser: a
  // one-byte record read through GuildRecU32 has three zero bytes after it.
  explicit GuildFixed(const SPropRecord& rec) { ByteReader(rec.pData, rec.wLength).Bytes(bytes, std::min<int>(rec.wLength, Width)); }
  ByteReader Reader() const { return ByteReader(bytes, Width); }
};

DWORD GuildRecU32(const SPropRecord& rec) { return GuildFixed<4>(rec).Reader().U32(); }
WORD GuildRecU16(const SPropRecord& rec) { return GuildFixed<2>(rec).Reader().U16(); }

// Skill-level words (low byte id, high byte level); id 0 is skipped.
void GuildStoreLevels(std::map<BYTE, SkillLevel>& levels, const BYTE* words, int length, int maxWords) {
  // Entries are set by id and nothing is cleared here, so ids that are not named keep their
  // levels; a caller with a complete list clears the map first if old ids must go. maxWords is 1
  // for a change, which ignores any later words. A single odd byte at the end is ignored too.
  ByteReader r(words, length);
  for (int i = 0; i < maxWords && r.Remaining() >= 2; i++) {
    const WORD word = r.U16();
    // For example, the word 0x0305 is id 5 at level 3.
    const SkillLevel level{static_cast<BYTE>(word & 0xFF), static_cast<BYTE>(word >> 8)};
    if (level.id != 0) levels[level.id] = level;
  }
}

// A guild name of a list, cut to the guild-name size on a character boundary.
std::string GuildCutName(const std::string& name) {
  // One byte more than the name size, for the terminator.
  char cut[CGuildMgr::kGuildNameSize + 1];
  BoundedGbkCopy(cut, sizeof cut, name.c_str());
  return cut;
}

// Names separated by single zero bytes; empty ones skipped.
void GuildReadNames(std::vector<std::string>& list, const SPropRecord& rec) {
  // The record replaces the whole list, so an empty record leaves it empty.
  list.clear();
  std::string rest(reinterpret_cast<const char*>(rec.pData), rec.wLength), name;
  while (!rest.empty()) {
    // The loop ends because each call takes the returned text off the front of rest.
    CGuildMgr::ParseSubString(name, rest, '\0');
    if (!name.empty()) list.push_back(GuildCutName(name));
  }
}

void GuildPost(UINT code, int type) { PostWnd(code, type, 0); }

// A run of fixed-size records, each formatted and appended; false (nothing
// appended) when the length is not a multiple of the size.
bool GuildAppendRecords(std::deque<std::string>& list, const SPropRecord& rec, int size,
                        bool (*format)(const BYTE* record, std::string& out)) {
  // With a size of 100, a record of 250 bytes is refused before anything is appended. A length of
  // 0 passes and returns true with nothing appended.
  if (rec.wLength % size != 0) return false;
  for (int at = 0; at < rec.wLength; at += size) {
    std::string text;
    // A record that the formatter refuses is left out and the run goes on; the result is still
    // true.
    if (format(rec.pData + at, text)) CGuildMgr::PushLimited(list, std::move(text));
  }
  return true;
}

using GuildPropFn = void (*)(CGuildMgr& g, const SPropRecord& rec);

// The guild properties: what the full information (200) and a change (316)
// do with each record type; null: ignored.
struct SGuildProp {
  // Keeps both meanings of a record type in one row. A type that only one of the two messages
  // handles has null for the other.
  WORD type;
  GuildPropFn full;
  GuildPropFn change;
};

// In the full column stateBlock is written through GUILD_PROP_STATE alone; the change column sets
// its fields one by one. The lambdas capture nothing, which lets them convert to the plain
// function pointers of GuildPropFn.
const SGuildProp kGuildProps[] = {
    {GUILD_PROP_HEAD, [](CGuildMgr& g, const SPropRecord& r) { g.info.headName = GuildRecText(r); }, nullptr},
    {GUILD_PROP_AGENT, [](CGuildMgr& g, const SPropRecord& r) { g.info.agentName = GuildRecText(r); }, nullptr},
    {GUILD_PROP_SUB_HEADS,
     [](CGuildMgr& g, const SPropRecord& r) {
       // n zero bytes give n + 1 texts; seats past the texts keep their names.
       std::string rest(reinterpret_cast<const char*>(r.pData), r.wLength);
       for (size_t seat = 0; seat < kGuildSeats; seat++) {
         const size_t at = rest.find('\0');
         // When no zero is left, at is npos and substr takes the whole remainder, so the last text
         // needs no closing zero. "A", zero, "B" sets seats 0 and 1 and leaves seats 2 and 3
         // alone; "A", zero sets seat 0 to "A" and seat 1 to an empty name.
         g.info.subHeadNames[seat] = rest.substr(0, at);
         if (at == std::string::npos) break;
         rest.erase(0, at + 1);
       }
     },
     nullptr},
    {GUILD_PROP_TENET, [](CGuildMgr& g, const SPropRecord& r) { g.info.tenet = GuildRecText(r); }, nullptr},
    {GUILD_PROP_ANNOUNCEMENT, [](CGuildMgr& g, const SPropRecord& r) { g.info.announcement = GuildRecText(r); },
     [](CGuildMgr& g, const SPropRecord& r) {
       g.info.announcement = GuildRecText(r);
       // Posted here because the table row of 316 has no code. The other property changes are
       // stored without a post.
       GuildPost(GUILD_INFO_CHANGED, 0);
     }},
    {GUILD_PROP_STATE, [](CGuildMgr& g, const SPropRecord& r) { g.stateBlock.Read(r.pData, r.wLength); }, nullptr},
    {GUILD_PROP_NAME, [](CGuildMgr& g, const SPropRecord& r) { g.info.guildName = GuildRecText(r); }, nullptr},
    {GUILD_PROP_VALUE13, [](CGuildMgr& g, const SPropRecord& r) { g.info.value13 = static_cast<int>(GuildRecU32(r)); },
     nullptr},
    {GUILD_PROP_TEXT14, [](CGuildMgr& g, const SPropRecord& r) { g.info.text14 = GuildRecText(r); }, nullptr},
    {GUILD_PROP_MEMBER_LIMIT, nullptr,
     [](CGuildMgr& g, const SPropRecord& r) { g.stateBlock.memberLimit = GuildRecU16(r); }},
    {GUILD_PROP_DAILY_CORES,
     [](CGuildMgr& g, const SPropRecord& r) { g.info.dailyCoreUse = static_cast<int>(GuildRecU32(r)); },
     [](CGuildMgr& g, const SPropRecord& r) { g.info.dailyCoreUse = static_cast<int>(GuildRecU32(r)); }},
    {GUILD_PROP_VALUE17, [](CGuildMgr& g, const SPropRecord& r) { g.info.value17 = static_cast<int>(GuildRecU32(r)); },
     [](CGuildMgr& g, const SPropRecord& r) { g.info.value17 = static_cast<int>(GuildRecU32(r)); }},
    {GUILD_PROP_CORE_STOCK, nullptr, [](CGuildMgr& g, const SPropRecord& r) { g.stateBlock.coreStock = GuildRecU32(r); }},
    {GUILD_PROP_VALUE19, nullptr, [](CGuildMgr& g, const SPropRecord& r) { g.stateBlock.value19 = GuildRecU32(r); }},
    {GUILD_PROP_SKILLS, [](CGuildMgr& g, const SPropRecord& r) { GuildStoreLevels(g.guildSkills, r.pData, r.wLength, 0xFFFF); },
     [](CGuildMgr& g, const SPropRecord& r) { GuildStoreLevels(g.guildSkills, r.pData, r.wLength, 1); }},
    {GUILD_PROP_VALUE22, nullptr, [](CGuildMgr& g, const SPropRecord& r) { g.stateBlock.value22 = GuildRecU16(r); }},
    {GUILD_PROP_BUILDINGS, [](CGuildMgr& g, const SPropRecord& r) { GuildStoreLevels(g.buildings, r.pData, r.wLength, 0xFFFF); },
     [](CGuildMgr& g, const SPropRecord& r) { GuildStoreLevels(g.buildings, r.pData, r.wLength, 1); }},
    {GUILD_PROP_LAST_BYTE, [](CGuildMgr& g, const SPropRecord& r) { g.lastByte = GuildFixed<1>(r).bytes[0]; },
     [](CGuildMgr& g, const SPropRecord& r) { g.lastByte = GuildFixed<1>(r).bytes[0]; }},
};

// Applies the records in message order, so the later of two records of one type is applied last. A
// type without a row matches nothing and is passed over.
void GuildApplyProps(CGuildMgr& g, const std::vector<SPropRecord>& records, bool full) {
  for (const SPropRecord& rec : records) {
    for (const SGuildProp& prop : kGuildProps) {
      if (prop.type != rec.wType) continue;
      // A null function skips the record; the break after it is right either way, since a type has
      // one row.
      if (GuildPropFn fn = full ? prop.full : prop.change) fn(g, rec);
      break;
    }
  }
}

}  // namespace

// The dispatch table, searched from the top for the sub-type. Some handlers serve two sub-types:
// 202 and 308 both add proposers, and 306 and 312 both move a member. A code in a row is posted
// only when its handler returns true.
const CGuildMgr::SGuildOp CGuildMgr::kGuildOps[] = {
    {200, &CGuildMgr::ParseGuildInfo, GUILD_INFO_CHANGED, 0},
    {201, &CGuildMgr::ParseGroup, CLUB_GUILD, 1},
    {202, &CGuildMgr::ParseProposer, 0, 0},
    {203, &CGuildMgr::ParseDelMemberSelf, GUILD_MEMBER_GONE, 1},
    {205, &CGuildMgr::ParseGuildList, GUILD_LIST_PAGE, 0},
    {207, &CGuildMgr::ParseCreateGuildSuccess, 0, 0},
    {210, &CGuildMgr::ParseSkillSelfUpdate, 0, 0},
    {211, &CGuildMgr::ParseGuildOtherInfo, 0, 0},
    {212, &CGuildMgr::ParseSelfGuildSkill, 0, 0},
    {213, &CGuildMgr::ParseFlags, 0, 0},
    {301, &CGuildMgr::ParseAddMember, CLUB_GUILD, 1},
    {302, &CGuildMgr::ParseDelMember, GUILD_MEMBER_GONE, 1},
    {303, &CGuildMgr::ParseCreateGroup, CLUB_GUILD, 1},
    {304, &CGuildMgr::ParseRemoveGroup, CLUB_GUILD, 1},
    {305, &CGuildMgr::ParseRenameGroup, CLUB_GUILD, 1},
    {306, &CGuildMgr::ParseMemChangeGroup, CLUB_GUILD, 1},
    {307, &CGuildMgr::ParseEditTenet, GUILD_INFO_CHANGED, 1},
    {308, &CGuildMgr::ParseProposer, 0, 0},
    {309, &CGuildMgr::ParseDelProposer, 0, 0},
    {310, &CGuildMgr::ParseAppoint, 0, 0},
    {311, &CGuildMgr::ParsePositionDown, 0, 0},
    {312, &CGuildMgr::ParseMemChangeGroup, CLUB_GUILD, 1},
    {313, &CGuildMgr::ParseIsMemOnline, 0, 0},
    {314, &CGuildMgr::ParseMemLevelUp, 0, 0},
    {315, &CGuildMgr::ParseMemContribute, 0, 0},
    {316, &CGuildMgr::ParseGuildInfoChange, 0, 0},
    {317, &CGuildMgr::ParseMemChangeName, 0, 0},
    {319, &CGuildMgr::ParseLeaveWordChange, 0, 0},
    {321, &CGuildMgr::ParseGuildFHChange, CLUB_GUILD, 1},
    {322, &CGuildMgr::ParseGuildEventChange, GUILD_EVENTS, 0},
    {324, &CGuildMgr::ParseMemberMoHeChange, 0, 0},
};

// Built from the table itself, so a new row shows up here without a second list to keep in step.
std::vector<WORD> CGuildMgr::SubTypes() {
  std::vector<WORD> subTypes;
  for (const SGuildOp& op : kGuildOps) subTypes.push_back(op.subType);
  return subTypes;
}

// Reads the header, finds the row for the sub-type and runs its handler. A sub-type without a row
// is ignored without a log entry.
void CGuildMgr::ParseData(const BYTE* message, int length) {
  ByteReader r(message, length);
  r.Skip(6);
  SGuildMsg m{};
  m.subType = r.U16();
  m.a = r.U16();
  m.b = r.U16();
  // Past this check the message holds at least 12 bytes, so bodyLength below cannot be negative. A
  // message of 10 bytes, for example, fails while b is read and is logged and dropped.
  if (r.Failed()) {
    LogDroppedFrame("guild message of %d bytes", length);
    return;
  }
  m.body = message + kGuildHeaderSize;
  m.bodyLength = length - kGuildHeaderSize;
  m.length = length;
  for (const SGuildOp& op : kGuildOps) {
    if (op.subType != m.subType) continue;
    // The handler runs before the post, so the records are already up to date when a window hears
    // the code.
    if ((this->*op.pfn)(m) && op.code) GuildPost(op.code, op.type);
    return;
  }
}

bool CGuildMgr::ParseGuildInfo(const SGuildMsg& m) {
  GuildApplyProps(*this, m.Records(), true);
  return true;
}

// Uses the change column of the property table and returns false, leaving any post to the property
// concerned.
bool CGuildMgr::ParseGuildInfoChange(const SGuildMsg& m) {
  GuildApplyProps(*this, m.Records(), false);
  return false;
}

// A fresh list: what an earlier list filed goes first, so a second list does
// not list every group twice.
bool CGuildMgr::ParseGroup(const SGuildMsg& m) {
  groups.clear();
  coreContributions.clear();
  chatList.clear();
  // Starts from zero because the loop counts the members by their name records.
  memberCount = 0;
  std::string name;
  for (const SPropRecord& rec : m.Records()) {
    if (rec.wType == GUILD_REC_GROUP) {
      groups.push_back(GuildGroup{GuildRecText(rec), {}});
    } else if (rec.wType == GUILD_REC_MEMBER_NAME) {
      // Remembered for the data record that follows. The member is counted here, even if no data
      // record comes.
      name = GuildRecText(rec);
      memberCount++;
    } else if (rec.wType == GUILD_REC_MEMBER_DATA && !groups.empty() && !name.empty()) {
      // Reached only when a group and a name came earlier; data before them is dropped. The fixed
      // block lets the reads below run over a short record, whose lacking fields become zero.
      const GuildFixed<kMemberDataSize> data(rec);
      ByteReader d = data.Reader();
      GuildMember member;
      const BYTE bits = d.U8();
      // Bit 0 is the flag, bit 1 the online state and bits 2 to 5 the stars. For example 0x0E
      // gives flag 0, online 1 and stars 3.
      member.flag = bits & 1;
      member.online = (bits >> 1) & 1;
      const int stars = (bits >> 2) & 0x0F;
      member.level = d.U8();
      member.info1 = d.U32();
      member.contribution = d.U32();
      member.info2 = d.U32();
      // Braced initialisers are evaluated from left to right, so the two words are read in message
      // order; a call with parentheses would not promise that.
      CoreContribution core{name, d.U16(), d.U16()};
      member.name = name;
      DWORD key;
      if (stars >= 1 && stars <= 5) {
        // Stars from 1 to 5 win over the names tested below, and 3 stars pick the third title
        // after the plain member's. Any other value falls through to the names.
        member.title = kGuildTitles[GUILD_TITLE_MEMBER + stars];
        key = GuildMemberKey(member.online, member.level);
      } else if (name == info.headName) {
        // The head, agent and sub-heads are recognised by the names in info, so these must be set
        // before the list arrives for the titles and keys to come out right.
        member.title = kGuildTitles[GUILD_TITLE_HEAD];
        key = kGuildHeadKey;
      } else if (name == info.agentName) {
        member.title = kGuildTitles[GUILD_TITLE_AGENT];
        key = kGuildAgentKey;
      } else if (IsSubHeader(name.c_str())) {
        member.title = kGuildTitles[GUILD_TITLE_SUB_HEAD];
        key = GuildSubHeadKey(member.online, member.level);
      } else {
        member.title = kGuildTitles[GUILD_TITLE_MEMBER];
        key = GuildMemberKey(member.online, member.level);
      }
      coreContributions.push_back(core);
      // Copied before the next statement moves member away; in the other order ownMember would get
      // a moved-from record.
      if (IsPlayer(name)) ownMember = member;
      groups.back().members.emplace(key, std::move(member));
    }
  }
  // Run once after the loop, when all members and contributions are filed, and before the table's
  // code is posted.
  SortGroup();
  SortMemberMoHe();
  SetGuildChatList();
  return true;
}

// Adds to the proposer list without clearing it. withReason is false when ParseDelProposer sends a
// fresh list, and the reasons then stay empty.
void CGuildMgr::ReadProposers(const SGuildMsg& m, bool withReason) {
  for (const SPropRecord& rec : m.Records()) {
    if (rec.wType == GUILD_REC_PROPOSER_NAME) {
      const std::string name = GuildRecText(rec);
      for (const GuildProposer& p : proposers) {
        if (p.name == name) return;  // a repeated name ends the message
      }
      // Filed with empty values first; the data record that follows fills in this last entry.
      proposers.push_back(GuildProposer{name, 0, 0, std::string()});
    } else if (rec.wType == GUILD_REC_PROPOSER_DATA && !proposers.empty()) {
      GuildFixed<kProposerDataSize> data(rec);
      GuildProposer& last = proposers.back();
      last.flag = data.bytes[0] & 1;
      last.level = data.bytes[1];
      if (withReason) {
        // The reason follows the flag and level bytes. A short record is zero-filled, which ends
        // the text early.
        const char* reason = reinterpret_cast<const char*>(data.bytes + 2);
        last.reason.assign(reason, strnlen(reason, kGuildReasonMax));
      }
    }
  }
}

bool CGuildMgr::ParseProposer(const SGuildMsg& m) {
  ReadProposers(m, true);
  return false;
}

// The word a chooses the operation: 0 removes the one named proposer, 1 replaces the list with the
// records in the body, 2 empties it, and other values do nothing.
bool CGuildMgr::ParseDelProposer(const SGuildMsg& m) {
  switch (m.a) {
    case 0: {
      const std::string name = m.Text();
      for (auto it = proposers.begin(); it != proposers.end(); ++it) {
        if (it->name == name) {
          proposers.erase(it);
          // Leaves the loop at once, because erase has invalidated the iterator.
          break;
        }
      }
      break;
    }
    case 1:
      // Must come before the read: ReadProposers stops at a name already in the list, so an old
      // entry would cut the new list short.
      proposers.clear();
      ReadProposers(m, false);
      break;
    case 2:
      proposers.clear();
      break;
    default:
      break;
  }
  return false;
}

bool CGuildMgr::ParseDelMemberSelf(const SGuildMsg&) {
  // The records are cleared before GUILD_MEMBER_GONE is posted.
  Clear();
  return true;
}

// Texts separated by zero bytes: name, head, member count, limit and level
// per entry; an empty name ends the page.
bool CGuildMgr::ParseGuildList(const SGuildMsg& m) {
  // Without the global data there is nowhere to put the page, and false keeps GUILD_LIST_PAGE from
  // being posted.
  if (!g_pGlobalData) return false;
  CGuildListMgr& list = g_pGlobalData->m_GuildList;
  // The list holds one page at a time; the entries of the page before go first.
  list.ClearData();
  std::string rest = m.Bytes(), name, head, count, limit, level;
  // Keeps the index below inside entries; texts beyond a full page are ignored.
  while (list.count < CGuildListMgr::kEntries) {
    ParseSubString(name, rest, '\0');
    if (name.empty()) break;
    ParseSubString(head, rest, '\0');
    ParseSubString(count, rest, '\0');
    ParseSubString(limit, rest, '\0');
    ParseSubString(level, rest, '\0');
    CGuildList& entry = list.entries[list.count++];
    entry.ReadGuildName(name.c_str());
    entry.ReadHeaderName(head.c_str());
    // The numbers arrive as decimal text; atoi gives 0 for an empty one.
    entry.memberCount = static_cast<WORD>(atoi(count.c_str()));
    entry.memberLimit = static_cast<WORD>(atoi(limit.c_str()));
    entry.level = static_cast<BYTE>(atoi(level.c_str()));
  }
  // The page number and the total come from the header, so they are stored even when the page has
  // no entries. In that case false is returned and no window is told.
  list.page = m.a;
  list.total = m.b;
  return list.count >= 1;
}

// Changes nothing, but its row keeps 207 in the list that SubTypes returns.
bool CGuildMgr::ParseCreateGuildSuccess(const SGuildMsg&) { return false; }

bool CGuildMgr::ParseSkillSelfUpdate(const SGuildMsg& m) {
  // One skill, carried in the header words instead of the body: the low byte of a is the id, the
  // low byte of b the level.
  const SkillLevel level{static_cast<BYTE>(m.a & 0xFF), static_cast<BYTE>(m.b & 0xFF)};
  selfSkills[level.id] = level;
  return false;
}

bool CGuildMgr::ParseGuildOtherInfo(const SGuildMsg& m) {
  for (const SPropRecord& rec : m.Records()) {
    switch (rec.wType) {
      case GUILD_REC_FRIENDLY: GuildReadNames(friendlyGuilds, rec); break;
      case GUILD_REC_HOSTILE: GuildReadNames(hostileGuilds, rec); break;
      case GUILD_REC_LEAVE_WORDS: GuildAppendRecords(leaveWords, rec, kLeaveWordSize, FormatLeaveWord); break;
      case GUILD_REC_EVENTS:
        // Posted here, as the row of 211 has no code, and only when the record length fits whole
        // events.
        if (GuildAppendRecords(events, rec, kEventSize, FormatEvent)) GuildPost(GUILD_EVENTS, 0);
        break;
      default: break;
    }
  }
  return false;
}

bool CGuildMgr::ParseSelfGuildSkill(const SGuildMsg& m) {
  // The body is the complete list, so skills it does not name have to go.
  selfSkills.clear();
  GuildStoreLevels(selfSkills, m.body, m.bodyLength, 0xFFFF);
  return false;
}

bool CGuildMgr::ParseFlags(const SGuildMsg& m) {
  // Replaces bits 1 and 2 with the low two bits of a and keeps the rest. With flags 0x01 and a = 2
  // the result is 0x01 | 0x04 = 0x05.
  stateBlock.flags = static_cast<BYTE>((stateBlock.flags & ~0x06) | ((m.a & 0x03) << 1));
  return false;
}

bool CGuildMgr::ParseAddMember(const SGuildMsg& m) {
  const SPropRecord* nameRec = nullptr;
  const SPropRecord* dataRec = nullptr;
  // Kept in a local because nameRec and dataRec point into it until the end of the method. If a
  // type occurs twice, the last record counts.
  const std::vector<SPropRecord> records = m.Records();
  for (const SPropRecord& rec : records) {
    if (rec.wType == GUILD_REC_MEMBER_NAME) nameRec = &rec;
    if (rec.wType == GUILD_REC_MEMBER_DATA) dataRec = &rec;
  }
  // Counted before the name is checked, so a message without a name record still raises the count.
  memberCount++;
  if (!nameRec) return true;
  // A missing data record is replaced by an empty one, which reads as zeros: offline, level 0.
  GuildFixed<kMemberDataSize> data(dataRec ? *dataRec : SPropRecord{0, 0, nullptr});
  ByteReader d = data.Reader();
  GuildMember member;
  const BYTE bits = d.U8();
  member.flag = bits & 1;
  member.online = (bits >> 1) & 1;
  member.level = d.U8();
  member.info1 = d.U32();
  member.contribution = d.U32();
  member.info2 = d.U32();
  member.name = GuildRecText(*nameRec);
  member.title = kGuildTitles[GUILD_TITLE_MEMBER];
  CoreContribution core{member.name, d.U16(), d.U16()};
  coreContributions.push_back(core);
  for (size_t g = 0; g < groups.size(); g++) {
    // A new member goes to the first group that bears the new-group title. If there is none, the
    // member is counted and has a contribution entry but is in no group.
    if (groups[g].name == kGuildTitles[GUILD_TITLE_NEW_GROUP]) {
      File(static_cast<int>(g), GuildMemberKey(member.online, member.level), member);
      break;
    }
  }
  return true;
}

// The count drops even for a name filed nowhere (a member who joined while no
// group took new members was counted all the same), never below zero.
bool CGuildMgr::ParseDelMember(const SGuildMsg& m) {
  const std::string name = m.Text();
  for (GuildGroup& group : groups) {
    for (auto it = group.members.begin(); it != group.members.end(); ++it) {
      if (it->second.name == name) {
        group.members.erase(it);
        // Ends only the inner loop, whose iterator erase has invalidated; the remaining groups are
        // still searched.
        break;
      }
    }
  }
  for (auto it = coreContributions.begin(); it != coreContributions.end(); ++it) {
    if (it->name == name) {
      coreContributions.erase(it);
      break;
    }
  }
  if (memberCount > 0) memberCount--;
  return true;
}

bool CGuildMgr::ParseCreateGroup(const SGuildMsg& m) {
  // The new group goes to the end without members, so the indexes of the others stay as they are.
  groups.push_back(GuildGroup{m.Text(), {}});
  return true;
}

// The group's members go to group 0 under their keys; naming group 0 itself
// leaves everything as it is.
bool CGuildMgr::ParseRemoveGroup(const SGuildMsg& m) {
  const std::string name = m.Text();
  for (size_t g = 0; g < groups.size(); g++) {
    if (groups[g].name != name) continue;
    if (g == 0) break;
    // The members must be copied before the group is erased on the next line.
    groups[0].members.insert(groups[g].members.begin(), groups[g].members.end());
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(g));
    break;
  }
  return true;
}

bool CGuildMgr::ParseRenameGroup(const SGuildMsg& m) {
  std::string oldName, newName;
  m.Split(oldName, newName);
  // An unknown old name changes nothing, though the code is still posted.
  if (GuildGroup* group = FindGroup(oldName)) group->name = newName;
  return true;
}

// Moves a member to the named group. An empty group name means instead that the named member
// becomes the guild's head.
bool CGuildMgr::ParseMemChangeGroup(const SGuildMsg& m) {
  std::string name, groupName;
  m.Split(name, groupName);
  const bool passHead = groupName.empty();
  if (passHead) {
    // Set first; the test of info.headName at the end therefore means the new head.
    info.headName = name;
    groupName = kGuildTitles[GUILD_TITLE_HEAD_GROUP];
  }
  GuildMember member;
  DWORD key = 0;
  const bool found = TakeMember(name, member, nullptr, &key);
  int to = -1;
  for (size_t g = 0; g < groups.size(); g++) {
    if (groups[g].name == groupName) {
      to = static_cast<int>(g);
      break;
    }
  }
  if (!passHead) {
    // The member keeps its old key, so moving between groups does not change its rank.
    if (found && to >= 0) File(to, key, member);
    return true;
  }
  if (groups.empty()) return false;
  auto& heads = groups[0].members;
  auto [first, last] = heads.equal_range(kGuildHeadKey);
  // Without an entry under the head key in group 0 there is nobody to step down, and false stops
  // the post.
  if (first == last) return false;
  // Copied before the erase, which makes first invalid.
  GuildMember oldHead = first->second;
  heads.erase(first, last);
  oldHead.title = kGuildTitles[GUILD_TITLE_MEMBER];
  // The old head stays in group 0, now under the key of a plain member with the same online state
  // and level.
  File(0, GuildMemberKey(oldHead.online, oldHead.level), oldHead);
  if (found) {
    member.title = kGuildTitles[GUILD_TITLE_HEAD];
    File(0, kGuildHeadKey, member);
  }
  if (IsPlayer(oldHead.name)) {
    // ownMember is a separate copy and must follow the change in the groups. A player who is no
    // longer head also loses the proposer list.
    proposers.clear();
    ownMember.title = kGuildTitles[GUILD_TITLE_MEMBER];
  } else if (IsPlayer(info.headName)) {
    ownMember.title = kGuildTitles[GUILD_TITLE_HEAD];
  }
  return true;
}

bool CGuildMgr::ParseEditTenet(const SGuildMsg& m) {
  info.tenet = m.Text();
  return true;
}

// With a other than 0 only the title changes. With 0 the member is taken out, given the agent's
// place or a sub-head seat, and filed in group 0 under the matching key.
bool CGuildMgr::ParseAppoint(const SGuildMsg& m) {
  std::string name, title;
  m.Split(name, title);
  if (m.a != 0) {
    if (GuildMember* member = FindMember(name)) member->title = title;
    return false;
  }
  GuildMember member;
  DWORD key = 0;
  const bool found = TakeMember(name, member, nullptr, &key);
  if (title == kGuildTitles[GUILD_TITLE_AGENT]) {
    info.agentName = name;
    key = kGuildAgentKey;
  } else {
    // Any title but the agent's takes the first empty seat. If all are taken, no seat is written
    // and the key stays the one the member had.
    for (std::string& seat : info.subHeadNames) {
      if (!seat.empty()) continue;
      seat = name;
      key = GuildSubHeadKey(member.online, member.level);
      break;
    }
  }
  if (found) {
    member.title = title;
    File(0, key, member);
  }
  if (IsPlayer(name)) {
    ownMember.title = title;
    SendGuildRequest(GUILD_REQ_APPLY, 0, 0, name.c_str());
  }
  return false;
}

// The reverse of ParseAppoint, with the same meaning of a: other than 0, only the title goes back
// to plain member.
bool CGuildMgr::ParsePositionDown(const SGuildMsg& m) {
  const std::string name = m.Text();
  const char* member = kGuildTitles[GUILD_TITLE_MEMBER];
  if (m.a != 0) {
    if (GuildMember* found = FindMember(name)) found->title = member;
    return false;
  }
  if (!groups.empty()) {
    // Only group 0 is searched, because ParseAppoint files the appointed members there.
    auto& heads = groups[0].members;
    for (auto it = heads.begin(); it != heads.end(); ++it) {
      if (it->second.name != name) continue;
      // The record is moved out before its entry is erased, and the break below ends the loop
      // because the iterator is no longer valid.
      GuildMember down = std::move(it->second);
      heads.erase(it);
      down.title = member;
      File(0, GuildMemberKey(down.online, down.level), down);
      break;
    }
  }
  if (name == info.agentName) {
    // Clearing the name frees the place; ParseAppoint looks for an empty seat when it names the
    // next sub-head.
    info.agentName.clear();
  } else {
    for (std::string& seat : info.subHeadNames) {
      if (seat == name) {
        seat.clear();
        break;
      }
    }
  }
  if (IsPlayer(name)) {
    ownMember.title = member;
    proposers.clear();
  }
  return false;
}

// The key moves by the offline offset, except for the head and the agent.
bool CGuildMgr::ParseIsMemOnline(const SGuildMsg& m) {
  std::string name, rest;
  m.Split(name, rest);
  for (size_t g = 0; g < groups.size(); g++) {
    auto& members = groups[g].members;
    for (auto it = members.begin(); it != members.end(); ++it) {
      if (it->second.name != name) continue;
      DWORD key = it->first;
      GuildMember member = std::move(it->second);
      members.erase(it);
      member.online = static_cast<BYTE>(m.a & 0xFF);
      // An empty second text leaves info2 as it was.
      if (!rest.empty()) member.info2 = static_cast<DWORD>(atoi(rest.c_str()));
      if (member.title != kGuildTitles[GUILD_TITLE_HEAD] && member.title != kGuildTitles[GUILD_TITLE_AGENT]) {
        // The shift is relative to the present key: 150 becomes 350 when the member goes offline
        // and 150 again on return.
        key = member.online == 1 ? key - 200 : key + 200;
      }
      File(static_cast<int>(g), key, member);
      // Stops at the first match; the erase and the new filing have made the loop's iterator
      // unusable.
      return false;
    }
  }
  return false;
}

// Filed again where a fresh group list would put it at the new level.
bool CGuildMgr::ParseMemLevelUp(const SGuildMsg& m) {
  const std::string name = m.Text();
  GuildMember member;
  int group = -1;
  if (TakeMember(name, member, &group, nullptr)) {
    // The level must be set before KeyOf is called, or the member would be filed under the old
    // level's key.
    member.level = static_cast<BYTE>(m.b & 0xFF);
    File(group, KeyOf(member), member);
  }
  // Done outside the search, so the player's own copy is updated even if no group holds the name.
  if (IsPlayer(name)) ownMember.level = static_cast<BYTE>(m.b & 0xFF);
  return false;
}

bool CGuildMgr::ParseMemContribute(const SGuildMsg& m) {
  const std::string name = m.Text();
  // a is the high half and b the low half: a = 1 and b = 5 give 65541. The cast comes first
  // because a large a times 65536 would overflow an int.
  const DWORD value = static_cast<DWORD>(m.a) * 65536 + m.b;
  if (GuildMember* member = FindMember(name)) member->contribution = value;
  if (IsPlayer(name)) ownMember.contribution = value;
  return false;
}

bool CGuildMgr::ParseMemChangeName(const SGuildMsg& m) {
  FindMember(m.Text());
  return false;
}

bool CGuildMgr::ParseLeaveWordChange(const SGuildMsg& m) {
  // FormatLeaveWord gets no length, so the exact size is checked before it reads the record.
  if (m.a != 0 || m.length != kGuildLeaveWordMessage) return false;
  std::string text;
  if (FormatLeaveWord(m.body, text)) PushLimited(leaveWords, std::move(text));
  return false;
}

bool CGuildMgr::ParseGuildFHChange(const SGuildMsg& m) {
  // An empty body or an unknown list changes nothing but still returns true, so the code is
  // posted.
  if (m.bodyLength < 1 || m.a > 1) return true;
  std::vector<std::string>& list = m.a == 0 ? friendlyGuilds : hostileGuilds;
  // Cut the same way as the names GuildReadNames stored; otherwise a long name would never match
  // the entry to be removed.
  const std::string name = GuildCutName(m.Text());
  if (m.b == 0) {
    // One limit serves both lists; a name beyond it is dropped.
    if (list.size() < static_cast<size_t>(kMaxFriendly)) list.push_back(name);
  } else if (m.b == 1) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == name) {
        list.erase(it);
        break;
      }
    }
  }
  return true;
}

bool CGuildMgr::ParseGuildEventChange(const SGuildMsg& m) {
  // The formatter is given no length here either, so any other size is refused.
  if (m.length != kGuildEventMessage) return false;
  std::string text;
  if (!FormatEvent(m.body, text)) return false;
  PushLimited(events, std::move(text));
  const char* raw = reinterpret_cast<const char*>(m.body);
  // The chat line takes the record's own text, up to its first zero or 101 bytes, and not the
  // formatted text kept in events.
  const std::string line(raw, strnlen(raw, 101));
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(kGuildChatChannel, line.c_str(), kGuildChatColour);
  return true;
}

bool CGuildMgr::ParseMemberMoHeChange(const SGuildMsg& m) {
  const std::string name = m.Text();
  for (CoreContribution& core : coreContributions) {
    if (core.name == name) {
      core.week = m.a;
      core.total = m.b;
      break;
    }
  }
  // The changed numbers can alter the order, so the list is sorted again; this runs even when the
  // name was not found.
  SortMemberMoHe();
  return false;
}
