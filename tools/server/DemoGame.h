// The demo's game server: the player enters the demo map in its town, walks
// freely (every step accepted), a few NPCs and monsters wander around their
// home tiles, and each chat line comes back as the player's near talk. Used
// by the standalone demo servers and by the tests of the road.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/server/ScriptServer.h"

namespace demogame {

constexpr int32_t kPlayerId = 1000;
constexpr uint16_t kEntryX = 25, kEntryY = 20;
constexpr int kFigureCount = 5;

// The server's state, kept on its thread.
struct SDemoGame {
  std::string character;  // the name chat lines are echoed under
  std::string map;        // the map the player enters
  bool entered = false;
  unsigned tick = 0;
};

// Answers the client's requests for as long as it stays.
std::vector<SServerStep> Script(std::shared_ptr<SDemoGame> game);
// Moves one figure a step on every tick once the player has entered.
void AddWandering(CScriptServer& server, std::shared_ptr<SDemoGame> game, int everyMs);

// The payloads, for the tests: the figures' appearances, and a chat line's echo.
std::vector<std::string> Appearances();
std::string Echo(const std::string& character, const std::string& line);

}  // namespace demogame
