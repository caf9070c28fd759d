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

// The restaurant manager and the restaurant data as the program starts with
// them: the manager's reset, which leaving the game runs, keeps the event
// texts, the menus and the recruits (their own messages replace them), and the
// data's Clear keeps it marked as read, so the next LoadFile read nothing.
void RenewRestaurants();

// The auto-fight supply checks run since the last reset, in order (recorded
// through the auto-fight's check hook, which the reset sets).
std::vector<std::string>& AutoFightChecks();

// Switches the messaging service on, binds the stand-in library and logs the
// client in under that character name (the stand-in's log starts empty).
void LogInMessenger(const char* name);
// The stand-in messenger's last call of an operation ("op args"), or "".
std::string MessengerCall(const char* op);

}  // namespace test
