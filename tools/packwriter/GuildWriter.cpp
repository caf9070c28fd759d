/*
 * Builds the bytes of guild messages and the XML of the guild card file from plain structs. Small
 * pieces are nested in larger ones: little-endian numbers and zero-padded fields make fixed
 * records, GuildProp puts a type and length before them, and the body functions string such
 * properties together for a caller to pass to GuildMessage. The functions share no state and
 * return new values, so a body has to be complete before the message is made. The Demo functions
 * fill the same structs with sample data.
 */
#include "tools/packwriter/GuildWriter.h"

#include <algorithm>

namespace packwriter {

namespace {

constexpr uint16_t kGuildMsgType = 883;

// A text in a zero-padded field of `width` bytes (at most width - 1 of text).
std::string GuildField(const std::string& text, size_t width) {
  // Keeping at most width - 1 bytes leaves at least one zero at the end: a field of 16 holds 15
  // bytes of text. The width counts bytes, not characters, and must be at least 1.
  std::string field = text.substr(0, width - 1);
  field.resize(width, '\0');
  return field;
}

std::string GuildWords(const std::vector<uint16_t>& words) {
  std::string out;
  for (uint16_t w : words) out += GuildU16(w);
  return out;
}

}  // namespace

// Low byte first, so 0x0201 becomes 01 02. The braces list two chars, so a zero byte is kept
// rather than ending the string.
std::string GuildU16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// The first cast drops the upper half, which the shift then supplies: 0x00010002 becomes 02 00 01
// 00.
std::string GuildU32(uint32_t v) { return GuildU16(static_cast<uint16_t>(v)) + GuildU16(static_cast<uint16_t>(v >> 16)); }

std::string GuildMessage(uint16_t subType, uint16_t a, uint16_t b, const std::string& body) {
  // The header is 4 + 2 + 2 + 2 + 2 = 12 bytes and holds no body length.
  return GuildU32(0) + GuildU16(kGuildMsgType) + GuildU16(subType) + GuildU16(a) + GuildU16(b) + body;
}

std::string GuildProp(uint16_t type, const std::string& bytes) {
  // The length field has 16 bits, so it matches the data only up to 65535 bytes.
  return GuildU16(type) + GuildU16(static_cast<uint16_t>(bytes.size())) + bytes;
}

std::string GuildJoin(const std::vector<std::string>& texts) {
  std::string out;
  // The separator is built by count because the literal "\0" would convert to an empty string.
  // Empty texts keep their place: one name and three empty texts give the name and three zero
  // bytes.
  for (size_t i = 0; i < texts.size(); i++) out += (i ? std::string(1, '\0') : std::string()) + texts[i];
  return out;
}

std::string GuildMemberRecord(const GuildMemberData& m) {
  // Bit 0 is the flag, bit 1 online and bits 2 to 5 the stars, masked so they can't spill further.
  // Online with 2 stars gives 2 | 8 = 10.
  const uint8_t bits = static_cast<uint8_t>((m.flag ? 1 : 0) | (m.online ? 2 : 0) | ((m.stars & 0x0F) << 2));
  return std::string{static_cast<char>(bits), static_cast<char>(m.level)} + GuildU32(m.info1) + GuildU32(m.contribution) +
         GuildU32(m.info2) + GuildU16(m.week) + GuildU16(m.total);
}

std::string GuildProposerRecord(uint8_t flag, uint8_t level, const std::string& reason) {
  return std::string{static_cast<char>(flag), static_cast<char>(level)} + GuildField(reason, 41);
}

std::string GuildLeaveWordRecord(const std::string& writer, const std::string& text, uint32_t time, uint8_t flag) {
  // 16 + 101 + 4 + 1 = 122 bytes, with room for 15 bytes of writer and 100 of text. The fixed size
  // lets records follow one another without separators.
  return GuildField(writer, 16) + GuildField(text, 101) + GuildU32(time) + std::string(1, static_cast<char>(flag));
}

std::string GuildEventRecord(const std::string& text, uint32_t time, uint8_t flag) {
  return GuildField(text, 101) + GuildU32(time) + std::string(1, static_cast<char>(flag));
}

std::string GuildInfoBody(const GuildInfoFields& s) {
  // The state block: core stock at 15, member limit at 19.
  std::string state(21, '\0');
  // Each replace swaps in exactly as many bytes as it removes, so the block stays 21 bytes long;
  // bytes 0 to 14 remain zero.
  state.replace(15, 4, GuildU32(s.coreStock));
  state.replace(19, 2, GuildU16(s.memberLimit));
  // These eight properties are written even when their text is empty. The cast keeps the bits of a
  // negative daily use, so -1 is sent as four FF bytes.
  std::string body = GuildProp(12, s.guildName) + GuildProp(1, s.headName) + GuildProp(2, s.agentName) +
                     GuildProp(3, GuildJoin(s.subHeads)) + GuildProp(4, s.tenet) + GuildProp(5, s.announcement) +
                     GuildProp(9, state) + GuildProp(16, GuildU32(static_cast<uint32_t>(s.dailyCoreUse)));
  // Unlike the properties above, skills and buildings are left out altogether when there are none.
  if (!s.skills.empty()) body += GuildProp(20, GuildWords(s.skills));
  if (!s.buildings.empty()) body += GuildProp(29, GuildWords(s.buildings));
  return body;
}

std::string GuildGroupsBody(const std::vector<GuildGroupFields>& groups) {
  std::string body;
  for (const GuildGroupFields& g : groups) {
    // Nothing in a member's records names its group, so order alone ties them: members belong to
    // the last type 6 before them, and each type 7 name comes directly before its type 8 data.
    body += GuildProp(6, g.name);
    for (const GuildMemberFields& m : g.members) body += GuildProp(7, m.name) + GuildProp(8, GuildMemberRecord(m.data));
  }
  return body;
}

std::string GuildOtherBody(const GuildOtherFields& s) {
  return GuildProp(25, GuildJoin(s.friendly)) + GuildProp(26, GuildJoin(s.hostile)) + GuildProp(27, s.leaveWords) +
         GuildProp(28, s.events);
}

std::string GuildListPageBody(const std::vector<GuildListEntry>& entries) {
  std::string body;
  for (const GuildListEntry& e : entries) {
    // The '\0' must be a char to be appended as a byte. Empty texts still get their zero, so an
    // entry always has five.
    for (const std::string* t : {&e.name, &e.head, &e.count, &e.limit, &e.level}) body += *t + '\0';
  }
  return body;
}

std::string GuildListText(const std::vector<GuildListEntry>& entries) {
  std::string text;
  for (const GuildListEntry& e : entries) text += e.name + "/" + e.head + "/" + e.count + "/";
  return text;
}

std::string GuildBoardText(const std::vector<std::string>& fields) {
  std::string text;
  // The separator stands between fields only, and an empty field still holds its position.
  for (size_t i = 0; i < fields.size(); i++) text += (i ? "\r" : "") + fields[i];
  return text;
}

XmlElement GuildCardDocument(const std::vector<GuildCard>& cards) {
  XmlElement root("GuildCard");
  for (const GuildCard& c : cards) {
    XmlElement card(c.element);
    card.Attr("Name", c.name).Attr("ID", c.id).Attr("MCrystalSpend", c.coreCost).Attr("MaxUse", c.maxUse).Text(c.text);
    for (const GuildCardLevel& l : c.levels) {
      // Add returns the new Level element, so the chained attributes and text go to it and not to
      // the card.
      card.Add(XmlElement("Level"))
          .Attr("MCrystalSpend", l.coreCost)
          .Attr("CastlelvlNeed", l.castleLevelNeed)
          .Attr("SchoolLvlNeed", l.schoolLevelNeed)
          .Attr("MCrystalSpend1", l.coreCostSelf)
          .Attr("HonorNeed", l.honorNeed)
          .Attr("LevelNeed", l.levelNeed)
          .Text(l.text);
    }
    root.Add(card);
  }
  return root;
}

GuildInfoFields DemoGuildInfo(const std::string& head) {
  GuildInfoFields s;
  s.guildName = "晨星旅团";
  s.headName = head;
  s.agentName = "林晓";
  s.subHeads = {"苏青", "", "", ""};
  s.tenet = "互助友爱，共同成长";
  s.announcement = "今晚八点在城门集合，一起去打怪！";
  s.coreStock = 1200;
  s.memberLimit = 50;
  s.dailyCoreUse = 20;
  // With the id in the low byte and the level in the high byte, 0x0201 is skill 1 at level 2 and
  // 0x0102 is skill 2 at level 1. These ids exist in DemoGuildCards.
  s.skills = {0x0201, 0x0102};
  s.buildings = {0x0301, 0x0102};
  return s;
}

std::vector<GuildGroupFields> DemoGuildGroups(const std::string& head) {
  GuildMemberData lead;
  lead.online = true;
  lead.level = 30;
  lead.contribution = 500;
  lead.week = 40;
  lead.total = 300;
  // The others start as copies of the lead, so whatever isn't changed below carries over, such as
  // the contribution of 500. Changes to the lead must come before this line to reach them.
  GuildMemberData agent = lead, sub = lead, member = lead, fresh = lead;
  agent.level = 28;
  agent.week = 25;
  sub.online = false;
  sub.level = 26;
  member.level = 18;
  member.stars = 2;
  member.week = 10;
  fresh.level = 9;
  fresh.online = false;
  fresh.week = 0;
  fresh.total = 5;
  // The agent and sub-head names repeat those in DemoGuildInfo; change them together.
  return {{"<XXX>", {{head, lead}, {"林晓", agent}, {"苏青", sub}}},
          {"新星组", {{"阿木", member}, {"小雨", fresh}}}};
}

GuildOtherFields DemoGuildOther() {
  GuildOtherFields s;
  s.friendly = {"青龙会"};
  s.hostile = {"黑风寨"};
  constexpr uint32_t kDemoDay = 1700000000;
  s.leaveWords = GuildLeaveWordRecord("林晓", "欢迎新成员！", kDemoDay, 0);
  s.events = GuildEventRecord("小雨加入了旅团", kDemoDay, 0) + GuildEventRecord("旅团升到了3级", kDemoDay + 3600, 1);
  return s;
}

std::vector<GuildCard> DemoGuildCards() {
  GuildCard castle{"Building", "旅团主城", 1, 0, 0, "旅团的主建筑，决定旅团等级。", {}};
  for (int level = 0; level < 3; level++) {
    // Gives costs 100, 200 and 300, castle needs 0, 1 and 2, and level needs 20, 30 and 40.
    castle.levels.push_back({100 * (level + 1), level, 0, 0, 0, 20 + 10 * level, "升级到下一级"});
  }
  // The numbers follow the field order of GuildCardLevel: here cost 80, castle level 1 and level
  // need 20.
  GuildCard school{"Building", "旅团学院", 2, 0, 0, "学习旅团技能的地方。", {{80, 1, 0, 0, 0, 20, "开放一级技能"}}};
  GuildCard skill{"Skill", "坚韧", 1, 0, 0, "提高防御。", {{50, 1, 1, 5, 10, 20, "防御+5"}, {80, 2, 1, 8, 20, 30, "防御+10"}}};
  GuildCard power{"Power", "集结令", 9, 10, 3, "召集全体成员。", {}};
  // The function window's further cards: buildings 3 to 5, skills 2 and 3
  // and the power it shows (kind 2).
  GuildCard hall{"Building", "旅团学堂", 3, 0, 0, "旅团技能的等级不能超过学堂。", {{120, 2, 0, 0, 0, 0, ""}}};
  GuildCard store{"Building", "旅团仓库", 4, 0, 0, "存放旅团的物资。", {{60, 1, 0, 0, 0, 0, ""}}};
  GuildCard altar{"Building", "旅团祭坛", 5, 0, 0, "供奉魔核的祭坛。", {{200, 3, 0, 0, 0, 0, ""}}};
  GuildCard swift{"Skill", "迅捷", 2, 0, 0, "提高速度。", {{40, 1, 1, 4, 0, 20, "速度+2"}, {60, 2, 2, 6, 10, 30, "速度+4"}}};
  GuildCard wisdom{"Skill", "睿智", 3, 0, 0, "提高魔法。", {{40, 1, 1, 4, 0, 25, "魔法+20"}}};
  GuildCard oracle{"Power", "神谕", 2, 0, 1, "向全体成员宣告旅团长的旨意。", {}};
  // Ids are unique only within one element kind: building 1 and skill 1 are different cards.
  return {castle, school, skill, power, hall, store, altar, swift, wisdom, oracle};
}

}  // namespace packwriter
