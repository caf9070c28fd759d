// The scripted login, character and game servers of the demo, standalone, for
// a person to play the road on: each listens on a loopback port chosen free at
// start; the login server's port goes into DIR/data/game.ini, where the client
// looks for it. The account, its password and the character are settings of
// DIR/server.ini (written by make_demo_data). The game server lets the player
// walk the demo map among a few monsters and NPCs that wander, and echoes
// chat lines back as near talk.
//   demo_server DIR
// prints "ready" once the ports are written and runs until the client has
// left the game server or the process is stopped.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "login/MD5.h"
#include "platform/win32/Profile.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/server/CharScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/LoginScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Le16;
using gamescript::Le32;
using gamescript::Message;

// A human takes their time: a day before any wait runs out.
constexpr int kDemoTimeoutMs = 24 * 60 * 60 * 1000;
constexpr int kDemoTickMs = 1500;
constexpr int32_t kDemoPlayerId = 1000;
constexpr uint16_t kDemoEntryX = 20, kDemoEntryY = 20;

enum : uint16_t {
  DEMO_REQ_MAP_VIEW = 1033,
  DEMO_REQ_WALK = 3011,
  DEMO_REQ_RUN = 3012,
  DEMO_REQ_CHAT = 3030,
  DEMO_MSG_APPEAR = 10,
  DEMO_MSG_MOVE = 11,
  DEMO_MSG_TALK = 40,
  DEMO_MSG_ACCEPT_STEP = 416,
  DEMO_MSG_WELCOME = 658,
  DEMO_MSG_SERVER_TIME = 2826,
  DEMO_MSG_ENTER_MAP = 51,
};

// A figure of the demo world that wanders around its home tile.
struct SDemoFigure {
  int32_t id;
  uint8_t kind;  // 1 a monster, 2 an NPC
  uint16_t look;
  uint16_t homeX, homeY;
};

// The town's NPCs stand near the entry; the field's monsters further east.
const SDemoFigure kDemoFigures[] = {
    {2001, 2, 1, 17, 17}, {2002, 2, 1, 24, 18}, {3001, 1, 160, 32, 22}, {3002, 1, 160, 35, 26}, {3003, 1, 160, 38, 20},
};

// Each tick moves the figures one step around their home, in turn.
const int8_t kDemoWanderX[] = {1, 1, 0, -1, -1, -1, 0, 1};
const int8_t kDemoWanderY[] = {0, 1, 1, 1, 0, -1, -1, -1};

std::string Setting(const std::filesystem::path& file, const char* key, const char* fallback) {
  char value[128];
  GetPrivateProfileString("Demo", key, fallback, value, sizeof value, file.c_str());
  return value;
}

// The game server's state, kept on its thread.
struct SDemoGame {
  std::string character;
  bool entered = false;
  unsigned tick = 0;
};

std::string FigureAt(const SDemoFigure& f, uint16_t x, uint16_t y) {
  std::string entry = Le32(static_cast<uint32_t>(f.id)) + Le16(x) + Le16(y) + Le32(0);
  constexpr uint16_t kWalkMode = 1;
  return Message(DEMO_MSG_MOVE, f.id, kWalkMode << 8, x, y, entry);
}

bool ServeGame(SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  if (request.rfind("**", 0) == 0) {  // the connection greeting
    replies.push_back(Message(DEMO_MSG_WELCOME, 0, 1, 1, 0, "欢迎来到奥维克境"));
  } else if (type == DEMO_REQ_MAP_VIEW && !game.entered) {
    game.entered = true;
    replies.push_back(Message(DEMO_MSG_SERVER_TIME, 0, 0, 0, 1));
    replies.push_back(Message(DEMO_MSG_ENTER_MAP, kDemoPlayerId, kDemoEntryX, kDemoEntryY, 0,
                              std::to_string(packwriter::DEMO_MAP_NUMBER)));
    for (const SDemoFigure& f : kDemoFigures) {
      replies.push_back(Message(DEMO_MSG_APPEAR, f.id, f.homeX, f.homeY, 0, gamescript::CharacterRecord(f.id, f.kind, f.look)));
    }
  } else if (type == DEMO_REQ_WALK || type == DEMO_REQ_RUN) {
    replies.push_back(Message(DEMO_MSG_ACCEPT_STEP));
  } else if (type == DEMO_REQ_CHAT) {
    // The line as near talk of the player: "name: words".
    replies.push_back(Message(DEMO_MSG_TALK, kDemoPlayerId, 255, 0, 0,
                              Le16(0) + game.character + ": " + gamescript::BodyOf(request)));
  }
  return false;  // serves until the client goes
}

void WanderFigures(SDemoGame& game, std::vector<std::string>& sends) {
  if (!game.entered) return;
  const unsigned n = game.tick++;
  const SDemoFigure& f = kDemoFigures[n % std::size(kDemoFigures)];
  const unsigned step = (n / std::size(kDemoFigures)) % std::size(kDemoWanderX);
  sends.push_back(FigureAt(f, static_cast<uint16_t>(f.homeX + kDemoWanderX[step]),
                           static_cast<uint16_t>(f.homeY + kDemoWanderY[step])));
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
  const std::string account = Setting(settings, "Account", "");
  std::string password = Setting(settings, "Password", "");
  if (account.empty() || password.empty()) {
    std::fprintf(stderr, "demo_server: %s names no Account and Password\n", settings.c_str());
    return 1;
  }
  auto game = std::make_shared<SDemoGame>();
  game->character = Setting(settings, "Character", "demo");

  CScriptServer gameServer({SServerStep::Serve([game](const std::string& request, std::vector<std::string>& replies) {
                             return ServeGame(*game, request, replies);
                           })},
                           kDemoTimeoutMs);
  gameServer.SetTick(kDemoTickMs, [game](std::vector<std::string>& sends) { WanderFigures(*game, sends); });
  if (!gameServer.Start()) {
    std::fprintf(stderr, "demo_server: can't listen for the game server\n");
    return 1;
  }

  charscript::SCharServer characters;
  characters.account = account;
  charscript::SCharacter hero;
  hero.name = game->character;
  hero.level = 1;
  hero.profession = 1;
  hero.lastPlayed = true;
  characters.characters = {hero};
  characters.gamePort = gameServer.Port();
  CScriptServer charServer(charscript::Script(characters), kDemoTimeoutMs);
  if (!charServer.Start()) {
    std::fprintf(stderr, "demo_server: can't listen for the character server\n");
    return 1;
  }

  loginscript::SLoginServer login;
  login.account = account;
  char digest[CMD5::kHexSize];
  CMD5::UpperHex(password.data(), password.size(), digest);
  password.assign(password.size(), '\0');
  login.digest = digest;
  char group[64];
  GetPrivateProfileString("Config", "GroupNick0", "", group, sizeof group, gameIni.c_str());
  char second[64];
  GetPrivateProfileString("Config", "GroupNick1", "", second, sizeof second, gameIni.c_str());
  login.loads = {{group, 20}, {second, 85}};  // one quiet group, one busy
  login.groupNick = group;
  login.charPort = charServer.Port();
  CScriptServer loginServer(loginscript::Script(login), kDemoTimeoutMs);
  if (!loginServer.Start()) {
    std::fprintf(stderr, "demo_server: can't listen for the login server\n");
    return 1;
  }
  WritePrivateProfileString("Config", "ServerIP", "127.0.0.1", gameIni.c_str());
  WritePrivateProfileString("Config", "ServerPort", std::to_string(loginServer.Port()).c_str(), gameIni.c_str());
  std::printf("ready: login %d, character %d, game %d\n", loginServer.Port(), charServer.Port(), gameServer.Port());
  std::fflush(stdout);

  // The game server ends when the client leaves it; the others report what
  // went wrong on the way.
  if (!loginServer.Wait()) std::fprintf(stderr, "demo_server: login: %s\n", loginServer.Error().c_str());
  if (!charServer.Wait()) std::fprintf(stderr, "demo_server: character: %s\n", charServer.Error().c_str());
  gameServer.Wait();
  return 0;
}
