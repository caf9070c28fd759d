#include "tools/server/GameScript.h"

#include "tools/server/ItemLink.h"

namespace gamescript {

namespace {

void Put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; i++) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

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

uint16_t TypeOf(const std::string& payload) {
  return payload.size() >= 6 ? static_cast<uint16_t>(static_cast<uint8_t>(payload[4]) | static_cast<uint8_t>(payload[5]) << 8)
                             : 0;
}

std::string BodyOf(const std::string& payload) { return payload.size() > 12 ? payload.substr(12) : std::string(); }

std::vector<SServerStep> Entry(const EntryScript& s) {
  std::vector<SServerStep> steps = {
      SServerStep::Expect(s.greeting),
      SServerStep::Send(Message(658, 0, s.sessionId, s.serverId, 0, s.welcome)),
      SServerStep::Expect(Message(1018)),
      SServerStep::Expect(Message(2826, 0, 0, 0, s.screenKind)),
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

}  // namespace gamescript
