#include "tools/server/EventScript.h"

#include "tools/server/GameScript.h"

namespace gamescript {

std::string BulletinMsg(const std::string& text, uint16_t colour, uint16_t picture, uint16_t cartoon) {
  return Message(276, 0, colour, picture, cartoon, text + '\0');
}

std::string NpcBoxMsg(uint8_t kind, uint8_t value, const std::string& body) {
  return Message(4627, 0, static_cast<uint16_t>(kind | value << 8), 0, 0, body);
}

std::string DestinationsMsg(int32_t item, const std::vector<std::pair<int32_t, std::string>>& destinations) {
  std::string body;
  for (const auto& [number, name] : destinations) {
    std::string record = Le32(static_cast<uint32_t>(number)) + name.substr(0, 16);
    body += record + std::string(20 - record.size(), '\0');
  }
  return Message(1154, item, 0, 0, 0, body);
}

std::string BossExitMsg(uint16_t stage, int32_t boss, uint16_t count) { return Message(809, boss, stage, count); }

std::string HealthNoticeMsg(const std::string& text) { return Message(891, 0, 0, 0, 0, text); }

std::string PuppetScores(const uint32_t (&values)[7]) {
  std::string body;
  for (uint32_t v : values) body += Le32(v);
  return body;
}

std::string VolcanoIslandMsg(uint16_t subType, const std::string& props) { return Message(1744, 0, subType, 0, 0, props); }

std::string VolcanoU32(uint16_t type, uint32_t value) { return PropRecord(type, Le32(value)); }

std::string VolcanoU8(uint16_t type, uint8_t value) { return PropRecord(type, std::string(1, static_cast<char>(value))); }

std::string RebirthDrugMsg(uint16_t subType, const std::string& props) { return Message(841, 0, subType, 0, 0, props); }

std::string ProtectionMsg(uint8_t subType, uint16_t value, const std::string& name) {
  return Message(857, 0, subType, value, 0, name);
}

std::string PopNoticeMsg(uint16_t item, const std::string& text) { return Message(849, 0, item, 0, 0, text); }

std::string VolcanoTextMsg(uint16_t seconds, const std::string& text) { return Message(865, 0, 0, seconds, 0, text); }

}  // namespace gamescript
