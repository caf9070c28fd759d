// The scripted login, character and game servers of the demo, standalone, for
// a person to play the road on: each listens on a loopback port chosen free at
// start; the login server's port goes into DIR/data/game.ini, where the client
// looks for it. The account, its password and the character are settings of
// DIR/server.ini (written by make_demo_data). The game server lets the player
// walk the demo map among a few monsters and NPCs that wander, and echoes
// chat lines back as near talk.
//   demo_server DIR
// prints "ready" once the ports are written and runs until the process is
// stopped (the run stops it when the client exits): each server answers every
// client that comes, so the client may go back to the character selection or
// the login and come again.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MD5.h"
#include "platform/win32/Profile.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/server/DemoGame.h"
#include "tools/server/DemoServers.h"

namespace {

// A human takes their time: a day before any wait runs out.
constexpr int kDemoTimeoutMs = 24 * 60 * 60 * 1000;
constexpr int kDemoTickMs = 1500;

std::string Setting(const std::filesystem::path& file, const char* section, const std::string& key,
                    const char* fallback = "") {
  char value[128];
  GetPrivateProfileString(section, key.c_str(), fallback, value, sizeof value, file.c_str());
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_server DIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::filesystem::path settings = root / "server.ini";
  const std::filesystem::path gameIni = root / "data" / "game.ini";
  const std::string account = Setting(settings, "Demo", "Account");
  std::string password = Setting(settings, "Demo", "Password");
  if (account.empty() || password.empty()) {
    std::fprintf(stderr, "demo_server: %s names no Account and Password\n", settings.c_str());
    return 1;
  }
  demogame::SDemoAccount demo;
  demo.account = account;
  demo.character = Setting(settings, "Demo", "Character", "demo");
  char digest[CMD5::kHexSize];
  CMD5::UpperHex(password.data(), password.size(), digest);
  password.assign(password.size(), '\0');
  demo.digest = digest;
  for (int i = 0; i < 2; i++) demo.groups[i] = Setting(gameIni, "Config", "GroupNick" + std::to_string(i));
  auto game = std::make_shared<demogame::SDemoGame>();
  game->chatEntry = true;  // the player finds a guild line, a notice and Ann's private line
  game->character = demo.character;
  game->map = std::to_string(packwriter::DEMO_MAP_NUMBER);
  game->bulletins = true;
  game->guide = true;  // the newcomer's guide points at the pack, then the equipment
  // The player's level-3 restaurant, and a neighbour's to visit.
  game->ownRestaurant = packwriter::DemoRestaurant(demo.character, true);
  game->neighbour = "邻居阿明";
  game->neighbourRestaurant = packwriter::DemoRestaurant(game->neighbour, false);

  demogame::CDemoServers servers(demo, game, kDemoTimeoutMs, [](const char* server, const std::string& error) {
    std::fprintf(stderr, "demo_server: a %s connection ended%s%s\n", server, error.empty() ? "" : ": ", error.c_str());
  });
  demogame::AddWandering(servers.Game(), game, kDemoTickMs);
  std::string failed;
  if (!servers.Start(failed)) {
    std::fprintf(stderr, "demo_server: can't listen for the %s server\n", failed.c_str());
    return 1;
  }
  WritePrivateProfileString("Config", "ServerIP", "127.0.0.1", gameIni.c_str());
  WritePrivateProfileString("Config", "ServerPort", std::to_string(servers.LoginPort()).c_str(), gameIni.c_str());
  std::printf("ready: login %d, character %d, game %d\n", servers.LoginPort(), servers.Characters()->Port(),
              servers.Game().Port());
  std::fflush(stdout);

  // Every server answers each client that comes (the client may go back to
  // the character selection or the login and come again) until the run
  // stops this process.
  servers.Game().Wait();
  return 0;
}
