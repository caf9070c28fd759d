// Writer of the guild's formats, shared by the tests, the fuzz seeds, the
// benchmarks, the demo data and the scripted server: the guild message (883)
// and its property lists and fixed records, the guild board text (753), the
// guild list texts (714 and sub-type 205), and the guild card file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/packwriter/DataFileWriter.h"

namespace packwriter {

// A message of type 883: the 12-byte header and the body.
std::string GuildMessage(uint16_t subType, uint16_t a = 0, uint16_t b = 0, const std::string& body = std::string());
// One property record: u16 type, u16 length, the bytes.
std::string GuildProp(uint16_t type, const std::string& bytes);
std::string GuildU16(uint16_t v);
std::string GuildU32(uint32_t v);
// Texts joined by single zero bytes (no terminator).
std::string GuildJoin(const std::vector<std::string>& texts);

// The member data of sub-types 201 and 301 (18 bytes).
struct GuildMemberData {
  bool flag = false;
  bool online = false;
  uint8_t stars = 0;  // 1-5 give the star titles
  uint8_t level = 0;
  uint32_t info1 = 0, contribution = 0, info2 = 0;
  uint16_t week = 0, total = 0;
};
std::string GuildMemberRecord(const GuildMemberData& m);
// The proposer data (43 bytes): flag, level, reason (at most 40 bytes).
std::string GuildProposerRecord(uint8_t flag, uint8_t level, const std::string& reason);
// A leave word (122 bytes) and an event (106 bytes); names and texts are cut
// to their fields.
std::string GuildLeaveWordRecord(const std::string& writer, const std::string& text, uint32_t time, uint8_t flag);
std::string GuildEventRecord(const std::string& text, uint32_t time, uint8_t flag);

// The full information of sub-type 200.
struct GuildInfoFields {
  std::string guildName, headName, agentName, tenet, announcement;
  std::vector<std::string> subHeads;  // joined by zero bytes into property 3
  uint32_t coreStock = 0;
  uint16_t memberLimit = 0;
  int32_t dailyCoreUse = 0;
  std::vector<uint16_t> skills, buildings;  // words: low byte id, high byte level
};
std::string GuildInfoBody(const GuildInfoFields& s);

// The group list of sub-type 201: per group its name record, then per member
// the name and the data records.
struct GuildMemberFields {
  std::string name;
  GuildMemberData data;
};
struct GuildGroupFields {
  std::string name;
  std::vector<GuildMemberFields> members;
};
std::string GuildGroupsBody(const std::vector<GuildGroupFields>& groups);

// The other lists of sub-type 211.
struct GuildOtherFields {
  std::vector<std::string> friendly, hostile;
  std::string leaveWords;  // GuildLeaveWordRecord runs
  std::string events;      // GuildEventRecord runs
};
std::string GuildOtherBody(const GuildOtherFields& s);

// One guild of a list page.
struct GuildListEntry {
  std::string name, head;
  std::string count, limit, level;  // as texts, so a test can spoil them
};
// Sub-type 205's body: each entry's five texts ended by a zero byte.
std::string GuildListPageBody(const std::vector<GuildListEntry>& entries);
// Message 714's text: name, head and count of each entry, each ended by "/".
std::string GuildListText(const std::vector<GuildListEntry>& entries);
// Message 753's text: the fields separated by 13 (lists inside by 12).
std::string GuildBoardText(const std::vector<std::string>& fields);

// The guild card file.
struct GuildCardLevel {
  int coreCost = 0, castleLevelNeed = 0, schoolLevelNeed = 0, coreCostSelf = 0, honorNeed = 0, levelNeed = 0;
  std::string text;
};
struct GuildCard {
  std::string element;  // "Building", "Skill" or "Power"
  std::string name;
  int id = 0, coreCost = 0, maxUse = 0;
  std::string text;
  std::vector<GuildCardLevel> levels;
};
XmlElement GuildCardDocument(const std::vector<GuildCard>& cards);

// The demo's guild: "晨星旅团", headed by `head`, with two groups.
GuildInfoFields DemoGuildInfo(const std::string& head);
std::vector<GuildGroupFields> DemoGuildGroups(const std::string& head);
GuildOtherFields DemoGuildOther();
std::vector<GuildCard> DemoGuildCards();

}  // namespace packwriter
