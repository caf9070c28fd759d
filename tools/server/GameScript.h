// The game server's part of the scripted loopback server: message payloads and
// the scripts of entering the world, changing servers and leaving.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/server/ScriptServer.h"

namespace gamescript {

// A payload: the 12-byte header and the body.
std::string Message(uint16_t type, int32_t recog = 0, uint16_t param1 = 0, uint16_t param2 = 0, uint16_t param3 = 0,
                    const std::string& body = std::string());

struct EntryScript {
  std::string greeting;   // the connection greeting the client must send, byte for byte
  std::string welcome;    // the greeting text of 658
  uint16_t sessionId = 0, serverId = 0;
  uint32_t serverTime = 0;
  uint16_t area = 0;
  int32_t playerId = 0;
  uint16_t x = 0, y = 0;
  std::string map;        // the map the player enters
  uint16_t screenKind = 1;  // param3 of 2826: 2 at 1,024 pixels wide
  uint32_t resourceVersion = 0;  // param1 and param2 of 2826: the edition the client's probe finds
  bool announceSwitch = false;  // end with 543 (the client moves to another server)
};

// Little-endian words, and one record of the server's property lists: a
// 16-bit tag, a 16-bit length and the bytes.
std::string Le16(uint16_t v);
std::string Le32(uint32_t v);
std::string PropRecord(uint16_t tag, const std::string& bytes);

// A general dialog's property data (the body of 2812); a field below 0 or
// empty is left out, so the dialog keeps its default.
struct CommonDlgScript {
  int64_t flags = -1;
  std::string text, choices, reply;
  int timeoutButton = -1;
  int countdown = -1;
};
std::string CommonDlgBody(const CommonDlgScript& s);

// The type of a payload (0 for one shorter than a type), and its body.
uint16_t TypeOf(const std::string& payload);
std::string BodyOf(const std::string& payload);

// Greeting → 658; then 1018, 2826 and the map-view request 1033 → 2826 and 51
// (and 543 when asked).
std::vector<SServerStep> Entry(const EntryScript& s);

// The second server of a switch: the server-change greeting, then `after`.
std::vector<SServerStep> SwitchTarget(const std::string& switchGreeting, const std::vector<SServerStep>& after);

struct ChatScript {
  int32_t speakerId = 0;
  std::string talk;        // near talk of the speaker ("name: words")
  std::string notice;      // a system notice (kind 1)
  std::string guildName;   // a guild line showing an item link: "name: " and the link
  std::vector<uint8_t> item;  // the linked item's image
  std::string itemText;       // the link's visible text
  std::string reply;       // the chat line the client must send back
};

// Near talk, a notice and a guild line with an item link; then the client's
// chat line is expected.
std::vector<SServerStep> Chat(const ChatScript& s);

// A guild's board, an arena list and a house entry, each answered by a
// request of the client that the server expects byte for byte.
struct FamilyScript {
  std::string guildBoard;      // the board text of 753 (fields ended by 13)
  std::string guildRequest;    // the client's guild request after the board
  uint16_t arenaSubType = 1;   // byte 6 of 278
  uint8_t arenaStatus = 0;     // byte 7
  uint16_t arenaFace = 0;      // u16 at 8
  uint16_t arenaParam = 0;     // u16 at 10
  std::string arenaList;       // the list as an element stream
  std::string arenaRequest;    // the client's arena request after the list
  std::string houseEntry;      // the property list of house operation 7
  std::string houseRequest;    // the client's house request after entering
};

// 753 → guild request; 278 → arena request; 1428 (operation 7) → house request.
std::vector<SServerStep> Families(const FamilyScript& s);

// A pet stall's stock: the client's stock request (1299: the owner, 4, 251)
// is answered by the pet-skill reply 251 for the owner (3603), then each
// 156-byte item image into the stall goods pack 19 (200, quietly).
struct StallStockScript {
  int32_t ownerId = 0;
  std::vector<std::string> items;
};
std::vector<SServerStep> StallStock(const StallStockScript& s);
// A character record of 221 bytes as the server sends it: the id, the kind
// byte at 198 and the look number at 200.
std::string CharacterRecord(int32_t id, uint8_t kind, uint16_t look);

// A 16-byte target entry of an action: the target, its new state, the hit
// kind and flags, the damage.
std::string TargetEntry(int32_t target, uint32_t state, uint8_t kind, uint8_t flags, uint16_t damage);

struct WorldScript {
  int32_t playerId = 0;
  int32_t monsterId = 0;
  uint16_t monsterLook = 0;
  uint16_t x = 0, y = 0;          // where the monster appears, near the player
  uint16_t walkX = 0, walkY = 0;  // where it walks
  uint16_t damage = 0;            // what its attack does to the player
  uint8_t weatherKind = 1;        // the message's weather kind (1 rain)
  uint16_t timeOfDay = 0;
  std::string map;                // the map the player is teleported to
  uint16_t mapX = 0, mapY = 0;
};

// A monster 501 of look 12 appears at (13, 10) near player 7 at (10, 10),
// walks to (11, 10) and hits for 30; rain at time of day 40; the player goes
// to map "2" at (20, 21).
WorldScript DemoWorldScript();

// A monster appears near the player, walks and attacks it; the client's attack
// on it is expected (3014), answered (416) and kills it; it vanishes (30); the
// weather turns; the player is teleported to another map and the client's
// map-view request is expected (1033).
std::vector<SServerStep> World(const WorldScript& s);

// A compose request answered: the server expects the client's request byte
// for byte, starts the count-down (pet reply 248 with the seconds) and, once
// `resultDue` says so (asked from the server's thread; at once when unset),
// sends the result (243-247).
struct ComposeScript {
  int32_t playerId = 0;
  std::string request;  // the client's compose request (a payload)
  uint16_t seconds = 0;
  uint16_t result = 0;
  std::function<bool()> resultDue;
};
std::vector<SServerStep> Compose(const ComposeScript& s);

// The client's item requests answered as the game server does: a move to
// another pack (1000) by its result (601, 0: done) and the listing of where
// the item went (201, mode 1: added to the packs); a split into an empty slot
// (4112) by the whole listing of the packs (201, mode 0: the packs cleared
// first), which holds both stacks. The listings are the caller's
// pack-contents blocks.
struct ItemScript {
  std::string moveListing;
  std::string splitListing;
};

// The replies to the request: none for a request that is not an item move or split.
std::vector<std::string> AnswerItemRequest(const std::string& request, const ItemScript& s);

}  // namespace gamescript
