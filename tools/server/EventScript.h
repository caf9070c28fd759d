// The game server's event messages: activity bulletins, NPC boxes that open
// the sign-up forms and the puppet board, teleport destinations, the boss
// event's stages and notices with links.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gamescript {

// 276: a bulletin of a palette colour, a picture (0 none) and an animation (0 none).
std::string BulletinMsg(const std::string& text, uint16_t colour, uint16_t picture, uint16_t cartoon);
// 4627: an NPC message box of a kind (the low byte of word 6), its byte at 7 and its body.
std::string NpcBoxMsg(uint8_t kind, uint8_t value, const std::string& body = std::string());
// 1154: the destinations of a teleport item (its recognition number), 20-byte records.
std::string DestinationsMsg(int32_t item, const std::vector<std::pair<int32_t, std::string>>& destinations);
// 809: a stage of the boss event (word 6), with the boss and its count (word 8).
std::string BossExitMsg(uint16_t stage, int32_t boss = 0, uint16_t count = 0);
// 891: a notice whose pieces are parted by "*".
std::string HealthNoticeMsg(const std::string& text);
// The seven values of the puppet event's board, as the kind-36 box carries them.
std::string PuppetScores(const uint32_t (&values)[7]);

}  // namespace gamescript
