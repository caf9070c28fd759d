// The game-wide state tests start from: what a new login empties, and the
// game-wide records and managers the server's messages fill, which no login
// empties (a test that fed messages leaves them filled for the next one).
#pragma once

#include <string>
#include <vector>

namespace test {

// Runs the game's own reset of its per-login state (nothing before the game
// data exists) and empties the game-wide records the message handlers fill.
void ResetGameWideState();

// The auto-fight supply checks run since the last reset, in order (recorded
// through the auto-fight's check hook, which the reset sets).
std::vector<std::string>& AutoFightChecks();

}  // namespace test
