// Helpers of the fuzz targets: a scratch game folder that lives as long as the
// process, and the check that stops a run on an inconsistency the sanitizers
// cannot see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// What the program's exit throws inside a target: a fatal end the program
// chose (a damaged pack or font file), which a target catches.
struct FatalEnd {
  int code;
};

// A game folder under the temporary folder (bin/ and data/ beside it, as an
// install lays them out), made on first use, removed when the process ends;
// the working directory moves into bin/ and the exception log goes there.
// The registry file (XDG_CONFIG_HOME) lives in its config/, and the process
// has an instance block of its own (ORVEK_INSTANCE_BLOCK), removed at its end
// too. Both drivers make it before a target's set-up, so that no target ever
// reaches a player's files.
// Fatal ends and message boxes of the program are swallowed, web pages are
// not opened; the clock is a manual one, so the program's waits pass at once.
const std::string& ScratchGame();

// Writes bytes to a file of the scratch game (a path relative to it), making
// the folders it lies in.
void WriteGameFile(const std::string& relative, const void* bytes, size_t size);

// The demo character table and blank fonts in the scratch game's data folder,
// then the pack reader, the game data loaded from there and the shared texts;
// a load that fails ends the run.
void LoadDemoGameData();

// The small game world a target feeds server messages to: the demo game
// data, the map, the program's root window, the hub with the program's table
// and the connection (never connected); the player is "hero" with status bit
// 8 (the arena lists count), and pages the messages ask for are not opened.
void OpenGameWorld();

// The headless renderer (800x600) with the real font cache.
void OpenRenderer();

// A session of the program from the game's start to its exit: the demo game
// files and the core objects (the pack reader, the settings) once per
// process, then the game's objects as OpenGameWorld makes them and the
// renderer; the root enters the game as the game's entry makes it (the world
// view, the HUD, the panel and its shortcut bar open).
void OpenGameSession();
// The program's own exit of a session (DeleteGame): the root window and its
// children, the hub, the connection, the renderer and the game data freed.
void ExitGameSession();

// Closes the general dialogs the messages opened, so that each input starts
// without them.
void CloseCommonDialogs();

// Ends the run with a message: the target found a fault of consistency.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
