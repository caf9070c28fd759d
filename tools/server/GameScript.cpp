/*
 * Builds little-endian message payloads and arranges them into the ordered send, expect and wait
 * steps of a scripted server. The payloads made here go through Message, which puts the body
 * behind a 12-byte header; TypeOf and BodyOf read that layout back. The script functions turn a
 * struct of values into steps and keep no state of their own, so the order of the returned vector
 * is the whole exchange. AnswerItemRequest instead picks its replies from the request it is
 * handed.
 */
#include "tools/server/GameScript.h"

#include "platform/bytes/ByteReader.h"
#include "tools/server/ItemLink.h"

namespace gamescript {

namespace {

// Appends the low `bytes` bytes of v, lowest first, and drops the rest: 0x1234 in 2 bytes adds 34
// 12. `bytes` must not pass 4, as a shift by 32 or more is undefined here.
void Put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; i++) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

// Header layout: recog at byte 0, type at 4, the three params at 6, 8 and 10; the body starts at
// 12.
std::string Message(uint16_t type, int32_t recog, uint16_t param1, uint16_t param2, uint16_t param3,
                    const std::string& body) {
  std::string p;
  Put(p, static_cast<uint32_t>(recog), 4);
  Put(p, type, 2);
  Put(p, param1, 2);
  Put(p, param2, 2);
  Put(p, param3, 2);
  return p + body;
}

std::string Le16(uint16_t v) {
  std::string out;
  Put(out, v, 2);
  return out;
}

std::string Le32(uint32_t v) {
  std::string out;
  Put(out, v, 4);
  return out;
}

// The length counts the bytes alone, not the tag or itself: tag 3 with Le16(5) gives 03 00 02 00
// 05 00. It has 16 bits, so `bytes` must stay below 65,536.
std::string PropRecord(uint16_t tag, const std::string& bytes) {
  return Le16(tag) + Le16(static_cast<uint16_t>(bytes.size())) + bytes;
}

// Only negative numbers count as absent, so a timeout button or count-down of 0 is still written.
// The flags are 64 bits wide so that -1 can mean absent while all 32-bit values stay usable.
std::string CommonDlgBody(const CommonDlgScript& s) {
  std::string body;
  if (s.flags >= 0) body += PropRecord(0, Le32(static_cast<uint32_t>(s.flags)));
  if (!s.text.empty()) body += PropRecord(1, s.text);
  if (!s.choices.empty()) body += PropRecord(2, s.choices);
  if (s.timeoutButton >= 0) body += PropRecord(3, Le16(static_cast<uint16_t>(s.timeoutButton)));
  if (s.countdown >= 0) body += PropRecord(4, Le16(static_cast<uint16_t>(s.countdown)));
  if (!s.reply.empty()) body += PropRecord(5, s.reply);
  return body;
}

// The bytes go through uint8_t first: where char is signed, one of 0x80 or more would otherwise
// spread its sign over the high byte.
uint16_t TypeOf(const std::string& payload) {
  return payload.size() >= 6 ? static_cast<uint16_t>(static_cast<uint8_t>(payload[4]) | static_cast<uint8_t>(payload[5]) << 8)
                             : 0;
}

// The size check also keeps substr from throwing on a payload shorter than the header.
std::string BodyOf(const std::string& payload) { return payload.size() > 12 ? payload.substr(12) : std::string(); }

std::string CharacterRecord(int32_t id, uint8_t kind, uint16_t look) {
  std::string r;
  Put(r, static_cast<uint32_t>(id), 4);
  // Pads with zeros from byte 4, so that the kind lands at 198, a zero at 199 and the look at 200.
  r.resize(198, '\0');
  r += static_cast<char>(kind);
  r += '\0';
  Put(r, look, 2);
  r.resize(221, '\0');
  return r;
}

std::string TargetEntry(int32_t target, uint32_t state, uint8_t kind, uint8_t flags, uint16_t damage) {
  std::string e;
  Put(e, static_cast<uint32_t>(target), 4);
  Put(e, state, 4);
  e += static_cast<char>(kind);
  e += static_cast<char>(flags);
  Put(e, damage, 2);
  Put(e, 0, 4);
  return e;
}

WorldScript DemoWorldScript() {
  WorldScript s;
  s.playerId = 7;
  s.monsterId = 501;
  s.monsterLook = 12;
  s.x = 13;
  s.y = 10;
  s.walkX = 11;
  s.walkY = 10;
  s.damage = 30;
  s.weatherKind = 1;
  s.timeOfDay = 40;
  s.map = "2";
  s.mapX = 20;
  s.mapY = 21;
  return s;
}

// The walk entry and both attack bodies are built first, since the steps below only wrap them. The
// same monster id runs through them, which ties the client's expected attack to the monster that
// appeared.
std::vector<SServerStep> World(const WorldScript& s) {
  constexpr uint8_t kMonster = 1, kHitHealth = 2, kDigits = 2, kKills = 1 | 2;
  constexpr uint8_t kAttack = 2;   // the action code of a plain attack
  constexpr uint16_t kWalkMode = 1;
  std::string walkEntry;
  Put(walkEntry, static_cast<uint32_t>(s.monsterId), 4);
  Put(walkEntry, s.walkX, 2);
  Put(walkEntry, s.walkY, 2);
  Put(walkEntry, 0, 4);
  std::string attack;
  Put(attack, 0, 4);  // no object
  Put(attack, 0, 4);  // no magic
  attack += TargetEntry(s.playerId, 0, kHitHealth, kDigits, s.damage);
  std::string answer;
  Put(answer, static_cast<uint32_t>(s.monsterId), 4);
  Put(answer, 0, 4);
  answer += TargetEntry(s.monsterId, 0x200000, kHitHealth, kKills, 999);
  // Two bytes share param1, the low one at byte 6 and the high one at byte 7: 1 | kAttack << 8 is
  // 0x0201 for the monster's attack, 2 | kAttack << 8 is 0x0202 for the answer.
  return {
      SServerStep::Send(Message(10, s.monsterId, s.x, s.y, 0, CharacterRecord(s.monsterId, kMonster, s.monsterLook))),
      SServerStep::Send(Message(11, s.monsterId, kWalkMode << 8, s.walkX, s.walkY, walkEntry)),
      SServerStep::Send(Message(417, s.monsterId, 1 | kAttack << 8, s.walkX, s.walkY, attack)),
      SServerStep::Expect(Message(3014, s.monsterId, kAttack)),
      SServerStep::Send(Message(416, 0, 2 | kAttack << 8, 0, 0, answer)),
      SServerStep::Send(Message(30, s.monsterId)),
      SServerStep::Send(Message(46, -1, s.timeOfDay, s.weatherKind)),
      SServerStep::Send(Message(634, 0, s.mapX, s.mapY, 0, s.map)),
      SServerStep::Expect(Message(1033)),
  };
}

std::vector<SServerStep> Entry(const EntryScript& s) {
  // The greeting is compared as it stands, without a header from Message. 32-bit values travel as
  // two params, low half first: 0x00012345 becomes 0x2345 and 0x0001.
  std::vector<SServerStep> steps = {
      SServerStep::Expect(s.greeting),
      SServerStep::Send(Message(658, 0, s.sessionId, s.serverId, 0, s.welcome)),
      SServerStep::Expect(Message(1018)),
      SServerStep::Expect(Message(2826, 0, static_cast<uint16_t>(s.resourceVersion),
                                  static_cast<uint16_t>(s.resourceVersion >> 16), s.screenKind)),
      SServerStep::Expect(Message(1033)),
      SServerStep::Send(Message(2826, 0, static_cast<uint16_t>(s.serverTime), static_cast<uint16_t>(s.serverTime >> 16),
                                s.area)),
      SServerStep::Send(Message(51, s.playerId, s.x, s.y, 0, s.map)),
  };
  if (s.announceSwitch) steps.push_back(SServerStep::Send(Message(543)));
  return steps;
}

std::vector<SServerStep> SwitchTarget(const std::string& switchGreeting, const std::vector<SServerStep>& after) {
  std::vector<SServerStep> steps = {SServerStep::Expect(switchGreeting)};
  steps.insert(steps.end(), after.begin(), after.end());
  return steps;
}

std::vector<SServerStep> Chat(const ChatScript& s) {
  std::string talkBody;
  // Two zero bytes come before the talk, so its text starts at byte 2 of the body.
  Put(talkBody, 0, 2);
  talkBody += s.talk;
  const std::string link = itemlink::Link(s.item.data(), static_cast<int>(s.item.size()), s.itemText);
  return {
      SServerStep::Send(Message(40, s.speakerId, 255, 0, 0, talkBody)),
      SServerStep::Send(Message(100, 0, 251, 0, 1, s.notice)),
      SServerStep::Send(Message(104, 0, 128, 0, 0, s.guildName + ": " + link)),
      SServerStep::Expect(Message(3030, 0, 100) + s.reply),
  };
}

std::vector<SServerStep> Families(const FamilyScript& s) {
  // Sub-type 1 with status 2 gives 0x0201. The sub-type must stay below 256, or its upper bits
  // would mix into the status.
  const uint16_t arenaHead = static_cast<uint16_t>(s.arenaSubType | s.arenaStatus << 8);
  return {
      SServerStep::Send(Message(753, 0, 0, 0, 0, s.guildBoard + '\0')),
      SServerStep::Expect(s.guildRequest),
      SServerStep::Send(Message(278, 0, arenaHead, s.arenaFace, s.arenaParam, s.arenaList)),
      SServerStep::Expect(s.arenaRequest),
      SServerStep::Send(Message(1428, 0, 7, 0, 0, s.houseEntry)),
      SServerStep::Expect(s.houseRequest),
  };
}

std::vector<SServerStep> Compose(const ComposeScript& s) {
  constexpr uint16_t kPetReply = 3603, kCountDown = 248;
  // The count-down and the result share type 3603 and differ in param2: 248 here with the seconds
  // in param1, the result code later with 0 there.
  std::vector<SServerStep> steps{SServerStep::Expect(s.request),
                                 SServerStep::Send(Message(kPetReply, s.playerId, s.seconds, kCountDown))};
  // An empty function adds no wait step, so the result directly follows the count-down.
  if (s.resultDue) steps.push_back(SServerStep::WaitUntil(s.resultDue));
  steps.push_back(SServerStep::Send(Message(kPetReply, s.playerId, 0, s.result)));
  return steps;
}

std::vector<SServerStep> StallStock(const StallStockScript& s) {
  constexpr uint16_t kStallGoodsPack = 19, kStockQuery = 251;
  std::vector<SServerStep> steps = {
      SServerStep::Expect(Message(1299, s.ownerId, 4, kStockQuery, 0)),
      SServerStep::Send(Message(3603, s.ownerId, 0, kStockQuery, 0)),
  };
  // Param3 carries the item's index from 0. An empty stock ends after the reply above.
  for (size_t i = 0; i < s.items.size(); i++) {
    steps.push_back(SServerStep::Send(Message(200, 0, kStallGoodsPack, 1, static_cast<uint16_t>(i), s.items[i])));
  }
  return steps;
}

std::vector<std::string> AnswerItemRequest(const std::string& request, const ItemScript& s) {
  constexpr uint16_t kMoveItem = 1000, kSplitItem = 4112, kMoveResult = 601, kPackListing = 201;
  constexpr uint16_t kListingWhole = 0, kListingAdded = 1;
  const uint16_t type = TypeOf(request);
  if (type == kMoveItem) {
    ByteReader r(request.data(), static_cast<int>(request.size()));
    const int32_t serial = r.I32();
    r.Skip(2);  // the type
    const uint16_t packs = r.U16();
    // A request of 6 or 7 bytes has a type but no whole word at byte 6; such a move gets no reply.
    // Otherwise the result echoes the serial and the packs word, and the listing follows it.
    if (!r.Failed()) {
      return {Message(kMoveResult, serial, packs, 0, 0), Message(kPackListing, 0, kListingAdded, 0, 0, s.moveListing)};
    }
  }
  if (type == kSplitItem) return {Message(kPackListing, 0, kListingWhole, 0, 0, s.splitListing)};
  return {};
}

}  // namespace gamescript
