#include "tools/server/DemoGame.h"

#include <iterator>

#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/GuildWriter.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

using gamescript::Le16;
using gamescript::Le32;
using gamescript::Message;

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

// The town's NPCs stand near the entry; the field's monsters east of it.
const SDemoFigure kDemoFigures[kFigureCount] = {
    {2001, 2, 1, 21, 17}, {2002, 2, 1, 23, 23}, {3001, 1, 160, 31, 18}, {3002, 1, 160, 32, 22}, {3003, 1, 160, 34, 20},
};

// Each figure steps around its home, one step of the ring a turn.
const int8_t kDemoWanderX[] = {1, 1, 0, -1, -1, -1, 0, 1};
const int8_t kDemoWanderY[] = {0, 1, 1, 1, 0, -1, -1, -1};

std::string WalkTo(const SDemoFigure& f, uint16_t x, uint16_t y) {
  constexpr uint16_t kWalkMode = 1;
  const std::string entry = Le32(static_cast<uint32_t>(f.id)) + Le16(x) + Le16(y) + Le32(0);
  return Message(DEMO_MSG_MOVE, f.id, kWalkMode << 8, x, y, entry);
}

// The demo character heads "晨星旅团": its board and an event come on the
// first tick after the entry; the guild's data answer the guild request 883/100.
constexpr uint16_t kDemoGuildMsg = 883, kDemoGuildAsk = 100, kDemoGuildBoard = 753;
constexpr uint32_t kDemoGuildEventTime = 1714608000;
constexpr uint16_t kDemoItemsMsg = 201;  // the pack-contents message
constexpr uint8_t kDemoBagPack = 1;
constexpr uint32_t kDemoCoreSerial = 9001;

void AddGuildEntry(const SDemoGame& game, std::vector<std::string>& replies) {
  const std::string board =
      packwriter::GuildBoardText({"晨星旅团", game.character, "0", "0", "今晚八点城门集合", "先锋队", "", ""});
  replies.push_back(Message(kDemoGuildBoard, 0, 0, 0, 0, board + std::string(1, '\0')));
  replies.push_back(packwriter::GuildMessage(322, 0, 0,
                                             packwriter::GuildEventRecord("欢迎回来，旅团今日活动已开启", kDemoGuildEventTime, 0)));
  // A stack of 25 magic cores in the bag's fifth slot, to give to the guild.
  packwriter::ItemImage cores;
  cores.serial = kDemoCoreSerial;
  cores.name = "魔核";
  cores.stdMode = 268;
  cores.shape = 4 << 8 | 93;
  cores.amount = 25;
  const packwriter::Bytes bag = packwriter::PackBlock(kDemoBagPack, {{4, packwriter::ItemImageBytes(cores)}});
  replies.push_back(Message(kDemoItemsMsg, 0, 0, 0, 0, std::string(bag.begin(), bag.end())));
}

void AddGuildData(const SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  if (request.size() < 8 || static_cast<uint8_t>(request[6]) + (static_cast<uint8_t>(request[7]) << 8) != kDemoGuildAsk) return;
  replies.push_back(packwriter::GuildMessage(200, 0, 0, packwriter::GuildInfoBody(packwriter::DemoGuildInfo(game.character))));
  replies.push_back(
      packwriter::GuildMessage(201, 0, 0, packwriter::GuildGroupsBody(packwriter::DemoGuildGroups(game.character))));
  replies.push_back(packwriter::GuildMessage(211, 0, 0, packwriter::GuildOtherBody(packwriter::DemoGuildOther())));
}

bool Serve(SDemoGame& game, const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  if (request.rfind("**", 0) == 0) {  // the connection greeting
    replies.push_back(Message(DEMO_MSG_WELCOME, 0, 1, 1, 0, "欢迎来到奥维克境"));
  } else if (type == DEMO_REQ_MAP_VIEW && !game.entered) {
    game.entered = true;
    replies.push_back(Message(DEMO_MSG_SERVER_TIME, 0, 0, 0, 1));
    replies.push_back(
        Message(DEMO_MSG_ENTER_MAP, kPlayerId, kEntryX, kEntryY, 0, game.map));
    const std::vector<std::string> figures = Appearances();
    replies.insert(replies.end(), figures.begin(), figures.end());
  } else if (type == DEMO_REQ_WALK || type == DEMO_REQ_RUN) {
    replies.push_back(Message(DEMO_MSG_ACCEPT_STEP));
  } else if (type == kDemoGuildMsg) {
    {
      std::lock_guard<std::mutex> hold(game.lock);
      game.guildRequests.push_back(request);
    }
    AddGuildData(game, request, replies);
  } else if (type == DEMO_REQ_CHAT) {
    replies.push_back(Echo(game.character, gamescript::BodyOf(request)));
  }
  return false;  // serves until the client goes
}

}  // namespace

loginscript::SLoginServer LoginServer(const SDemoAccount& demo, int charPort) {
  constexpr int kQuietLoad = 20, kBusyLoad = 85;
  loginscript::SLoginServer login;
  login.account = demo.account;
  login.digest = demo.digest;
  login.loads = {{demo.groups[0], kQuietLoad}, {demo.groups[1], kBusyLoad}};
  login.groupNick = demo.groups[0];
  login.charPort = charPort;
  return login;
}

charscript::SCharServer CharServer(const SDemoAccount& demo, int gamePort) {
  charscript::SCharServer characters;
  characters.account = demo.account;
  charscript::SCharacter hero;
  hero.name = demo.character;
  hero.level = 1;
  hero.profession = 1;
  hero.lastPlayed = true;
  characters.characters = {hero};
  characters.gamePort = gamePort;
  return characters;
}

std::vector<std::string> Appearances() {
  std::vector<std::string> out;
  for (const SDemoFigure& f : kDemoFigures) {
    out.push_back(Message(DEMO_MSG_APPEAR, f.id, f.homeX, f.homeY, 0, gamescript::CharacterRecord(f.id, f.kind, f.look)));
  }
  return out;
}

std::string Echo(const std::string& character, const std::string& line) {
  // Near talk of the player: "name: words".
  return Message(DEMO_MSG_TALK, kPlayerId, 255, 0, 0, Le16(0) + character + ": " + line);
}

std::vector<SServerStep> Script(std::shared_ptr<SDemoGame> game) {
  return {SServerStep::Serve([game](const std::string& request, std::vector<std::string>& replies) {
    return Serve(*game, request, replies);
  })};
}

void AddWandering(CScriptServer& server, std::shared_ptr<SDemoGame> game, int everyMs) {
  server.SetTick(everyMs, [game](std::vector<std::string>& sends) {
    if (!game->entered) return;
    if (!game->guildSent) {
      game->guildSent = true;
      AddGuildEntry(*game, sends);
    }
    const unsigned n = game->tick++;
    const SDemoFigure& f = kDemoFigures[n % kFigureCount];
    const unsigned step = (n / kFigureCount) % std::size(kDemoWanderX);
    sends.push_back(WalkTo(f, static_cast<uint16_t>(f.homeX + kDemoWanderX[step]),
                           static_cast<uint16_t>(f.homeY + kDemoWanderY[step])));
  });
}

}  // namespace demogame
