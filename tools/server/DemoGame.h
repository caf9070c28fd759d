// The demo's servers. The login server takes the demo account and hands over
// its first group; the character server lists the account's one character.
// The game server: the player enters the demo map in its town, walks
// freely (every step accepted), a few NPCs and monsters wander around their
// home tiles, and each chat line comes back as the player's near talk; the
// character heads the guild "晨星旅团", whose data answer the guild request. Used
// by the standalone demo servers and by the tests of the road.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tools/server/CharScript.h"
#include "tools/server/EventScript.h"
#include "tools/server/DemoBoards.h"
#include "tools/server/DemoGarden.h"
#include "tools/server/DemoMall.h"
#include "tools/server/DemoMouse.h"
#include "tools/server/LoginScript.h"
#include "tools/server/ScriptServer.h"

namespace demogame {

constexpr int32_t kPlayerId = 1000;
constexpr uint16_t kEntryX = 25, kEntryY = 20;
// The demo character's profession byte (1 "幻灵师"), in the character list and
// in the player's record.
constexpr uint8_t kDemoProfession = 1;
// The demo character's level, likewise.
constexpr uint8_t kDemoLevel = 1;
constexpr int kFigureCount = 9;
// The town's NPC that founds guilds.
constexpr int32_t kGuildEnvoy = 2001;
// The arena master: talking to it lists two challengers (arena list 1); a
// challenge starts the fight's entry countdown (arena list 8) and the
// entry's answer ends the fight (arena list 10). The board keeper opens the
// arena board (NPC box 34), whose request gets two levels of four groups
// with Ann watched against Bo; a cell watches its group and a bet comes
// back as a commentary line.
constexpr int32_t kArenaMaster = 2003, kBoardKeeper = 2004;
// The shop keeper: talking to it lists three player shops (open, closed and
// offered for sale); visiting the open one shows its goods, the one for sale
// its purchase view.
constexpr int32_t kShopKeeper = 2005;
// The NPC that stands south-west of the entry, and what the town's NPCs
// (but the guild envoy) say: a greeting with two choices, and the page the
// first opens, whose first link tells the guide's story.
constexpr int32_t kDemoNpcId = 2002;
constexpr char kDemoNpcGreeting[] =
    "村长/欢迎来到奥维克境，旅人。\\城东的田野里有野兽出没，小心行事。\\<打听消息/@news>  <逛逛市场/@market>  <组队房间/@teamroom>  <告辞/@exit>";
constexpr char kDemoNpcMoreCommand[] = "@news";
constexpr char kDemoNpcMore[] =
    "村长/听说田野尽头藏着宝物。\\<听村长介绍奥维世界/@story>  <去火山岛看看/@volcano>  <交友与名册/@dating>\\"
    "<看图识物/@picturequiz>  <万人答题/@massquiz>  <告辞/@exit>";  // the quizzes' links: DemoQuizzes.h
// The second page's volcano link puts the player on the volcano island (its
// state, then an altar reward stage).
constexpr char kDemoNpcVolcanoCommand[] = "@volcano";
// The second page's story link plays the guide's story (NPC box kind 39: story page 3).
constexpr char kDemoNpcStoryCommand[] = "@story";
constexpr uint8_t kDemoStoryBox = 39;
// The field's monsters: each attack takes a third of their health, the third
// kills, and the monster leaves a herb on its tile that a pick-up puts in the
// bag's first free slot.
constexpr int kDemoHitsToKill = 3;
// A killed monster lies on its herb for this many wander ticks (every figure
// takes a step meanwhile), then the server takes it away; the herb stays.
constexpr unsigned kDemoFallenTicks = kFigureCount;
constexpr uint16_t kDemoDamage = 35;
constexpr char kDemoDropName[] = "止血草";
constexpr uint16_t kDemoDropPicture = 2;
constexpr uint32_t kDemoFirstDrop = 5001;
constexpr int32_t kDemoMonsterId = 3002;  // south-east of the entry, clear of the mini map

// The character's skills (packwriter::DEMO_SKILLS) come after the entry,
// bound to F1-F7; a cast is answered with the player's magic action at the
// tile it aimed at.
constexpr uint16_t kDemoSkillList = 211, kDemoSkillKeys = 210;
// The chat after the entry: a guild line, a system notice and the private
// line of the partner Ann, who answers each private line to her ("/Ann ...");
// an emote command ("\\wave") comes back as a system line, other lines as the
// player's near talk.
constexpr char kDemoPartner[] = "Ann";
// Ann stands in the town west of the entry as a player: the player menu's
// trade asked of her is answered by the demo's trade partner (DemoTrade).
constexpr int32_t kDemoAnnId = 1001;
constexpr uint16_t kDemoAnnX = kEntryX - 3, kDemoAnnY = kEntryY;
constexpr char kDemoGuildLine[] = "Bob: 今晚八点旅团集合，别迟到！";
constexpr char kDemoNotice[] = "欢迎来到奥维克境，祝你旅途愉快。";
constexpr char kDemoPrivateLine[] = "你好！要一起去城东的田野吗？";
constexpr char kDemoPrivateAnswer[] = "好的，";
constexpr uint16_t kDemoGuildColor = 250, kDemoNoticeColor = 251, kDemoPrivateColor = 239;
constexpr uint16_t kDemoNoticeKind = 1;

// The server's state, kept on its thread.
struct SDemoGame {
  std::string character;  // the name chat lines are echoed under
  std::string map;        // the map the player enters
  bool entered = false;
  bool guildSent = false;  // the guild's board and event, once after the entry
  bool bulletins = false;  // three activity bulletins with them (the demo's)
  bool chatEntry = false;  // the demo run's chat lines follow them (ChatEntry)
  bool guide = false;      // the basic guide leads the demo run's player to the pack and the equipment
  std::set<uint16_t> abandonedMissions;  // the demo tasks abandoned, left out of the task list
  unsigned tick = 0;
  int gridClicks = 0;  // the treasure grid's cells opened this turn
  gamescript::HundredGridBoard hundredGrid;  // the hundred-grid dig's board
  SDemoMouseGame mouse;  // the neighbour mouse's game
  SDemoLoveBoard loveBoard;  // the town's love board
  SDemoGarden ownGarden;     // the player's garden
  // The skills cast (their ids, in order), for the tests.
  std::vector<uint16_t> Casts() const {
    std::lock_guard<std::mutex> hold(lock);
    return casts;
  }
  std::vector<uint16_t> casts;
  // The guild requests (883) read, whole, for the tests.
  std::vector<std::string> GuildRequests() const {
    std::lock_guard<std::mutex> hold(lock);
    return guildRequests;
  }
  mutable std::mutex lock;
  std::vector<std::string> guildRequests;
  // The friends deleted (67), by name, for the tests.
  std::vector<std::string> DeletedFriends() const {
    std::lock_guard<std::mutex> hold(lock);
    return deletedFriends;
  }
  std::vector<std::string> deletedFriends;
  // The restaurant requests (886) read, whole, for the tests.
  std::vector<std::string> RestaurantRequests() const {
    std::lock_guard<std::mutex> hold(lock);
    return restaurantRequests;
  }
  std::vector<std::string> restaurantRequests;
  // The look requests (82) read, for the tests: a right click with Ctrl held
  // asks twice (on the press and on the release), and each answer opens the
  // look window afresh.
  unsigned LookRequests() const {
    std::lock_guard<std::mutex> hold(lock);
    return lookRequests;
  }
  unsigned lookRequests = 0;
  uint32_t washRuns = 0;  // dish-washing runs stopped; each washed 3 more plates
  // The restaurants it shows (restaurant requests 1 and 5): the player's own
  // and a neighbour's, each the messages that answer entering it.
  std::vector<std::string> ownRestaurant;
  std::string neighbour;
  std::vector<std::string> neighbourRestaurant;
  // The own restaurant's purchases and storage: its food coupons, its store
  // and the garden's fruits by goods id, and the kitchenware offers' bought
  // flags (filled from the sample restaurant at the first request on them).
  bool shopReady = false;
  uint32_t coupons = 0;
  std::map<uint16_t, uint32_t> store, garden;
  std::vector<bool> offersBought;
  uint32_t candidateSeed = 0;  // the recruit list shown; a refresh shows the next
  std::string datingProfile;   // the dating profile's properties last uploaded (1095 part 0)
  // The smithy: the cookware's levels by pack slot (from the demo's at the
  // first request), and the attempts made (every third one fails).
  std::map<uint16_t, uint8_t> cookware;
  uint32_t strengthenTries = 0;
  bool inHouse = false;         // behind the town's house door
  uint32_t nextPiece = 7100;    // the object id of the next piece placed
  // The fight: hits each monster took, and the drops on the ground by tile.
  std::map<int32_t, int> monsterHits;
  // Where the wandering figures stand, by id, once they have stepped off their
  // home tile: a monster is struck, and falls, where it stands.
  std::map<int32_t, std::pair<uint16_t, uint16_t>> figureTiles;
  struct SDrop {
    uint32_t id;
    uint16_t x, y;
  };
  std::vector<SDrop> drops;
  uint32_t nextDrop = kDemoFirstDrop;
  uint32_t nextBought = kDemoFirstBought;  // the serial of the next piece bought in the mall
  // The monsters lying where they fell, by id: the tick they fell on.
  std::map<int32_t, unsigned> fallen;
};

// The demo account: its name, the upper-case hexadecimal MD5 of its password,
// its character, and the nicks of the two server groups.
struct SDemoAccount {
  std::string account, digest, character;
  std::string groups[2];
};
// The first group quiet (green), the second busy (yellow); the first is
// handed over to the character server at `charPort`.
loginscript::SLoginServer LoginServer(const SDemoAccount& demo, int charPort);
charscript::SCharServer CharServer(const SDemoAccount& demo, int gamePort);

// One request's replies (false: the client may stay).
bool Serve(SDemoGame& game, const std::string& request, std::vector<std::string>& replies);
// Answers the client's requests for as long as it stays.
std::vector<SServerStep> Script(std::shared_ptr<SDemoGame> game);
// Moves one figure a step on every tick once the player has entered.
void AddWandering(CScriptServer& server, std::shared_ptr<SDemoGame> game, int everyMs);

// The payloads, for the tests: the figures' appearances, and a chat line's echo.
std::vector<std::string> Appearances();
std::string Echo(const std::string& character, const std::string& line);
// The pack-contents message sent once after the entry: magic cores for the
// guild, the starting packs and the restaurant's invitation cards.
std::string PackContents();
// The chat lines sent once after the entry, and the answer to a chat line.
std::vector<std::string> ChatEntry();
// Three activity bulletins after the entry, one of each window.
void AddBulletins(std::vector<std::string>& replies);
// The guild's board (naming the character's guild) and its event, after each entry.
void AddGuildEntry(const SDemoGame& game, std::vector<std::string>& replies);
void ServeChat(const SDemoGame& game, const std::string& line, std::vector<std::string>& replies);
// Entering the player's house: the house map, the player's record (its
// name), the house's properties with the owner, and its pieces.
std::vector<std::string> HouseEntry(const std::string& character);
// The wish of the demo house (kDemoWishId in slot 0) and its window opened
// with the key.
constexpr uint16_t kDemoWishId = 7;
std::vector<std::string> DemoWishOffer(uint32_t key);

}  // namespace demogame
