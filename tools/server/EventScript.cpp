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

}  // namespace gamescript
