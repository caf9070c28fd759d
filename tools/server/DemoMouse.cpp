/*
 * Runs the mouse NPC that improves the demo's furniture. Using a piece from the bag remembers it
 * in the game state, returns it to the bag and opens the menu; the menu's choices open a box or
 * start the game, and the 1428 operations then raise growth, move element levels or play a bout.
 * Changes are made to the stored piece first and then sent as a patch of the changed word. A piece
 * has to be in `pieces` before it can be changed, which using it ensures.
 */
#include "tools/server/DemoMouse.h"

#include <algorithm>
#include <cstdint>

#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/packwriter/DemoPacks.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

using gamescript::Le16;
using gamescript::Le32;
using gamescript::Message;

constexpr uint16_t kMouseGoodOperate = 1000, kMouseUseResult = 601, kMouseBagAdd = 200, kMouseItemPatch = 945;
constexpr uint16_t kMouseMenu = 643, kMouseChoice = 1011, kMouseNpcBox = 4627, kMouseHouseOper = 1428;
constexpr uint8_t kMouseBag = 1, kMouseUsePack = 253, kDeviceSlot = 28;
constexpr uint16_t kEnergyBox = 107, kElementBox = 108;
constexpr uint16_t kOpGrowth = 50, kOpEnergy = 51, kOpElement = 52, kOpCost = 53, kOpStart = 54, kOpBout = 55,
                   kOpPlainResult = 56, kOpDoubleResult = 57;
// Where the item record keeps the element levels and the growth; growth
// stops at 100.00 %.
constexpr uint16_t kLevelsAt = 136, kGrowthAt = 138, kFullGrowth = 10000;
// Five levels of three bits take 15 bits, so they fit the item's 16-bit word. The top level 7
// doubles as the mask for one level.
constexpr int kElements = 5, kLevelBits = 3, kTopLevel = 7;
// Both sides start at 40 and lose 10 a bout, so the fourth loss brings one to 0, below the end
// mark of 10.
constexpr uint32_t kMouseStart = 40, kMouseLoss = 10, kMouseEnd = 10, kElementCost = 500;
constexpr uint16_t kPlainGain = 150, kDoubleGain = 300;
// Indexed by the player's figure, then the mouse's: 1 is a win for the player, -1 a loss and 0 a
// draw. Figure 0 beats 2, 1 beats 0 and 2 beats 1.
constexpr int kOutcomeOf[3][3] = {{0, -1, 1}, {1, 0, -1}, {-1, 1, 0}};
const char kMouseMenuText[] =
    "邻居小老鼠/吱吱！我是邻居小老鼠，鉴定后的家具我都能帮你改造。\\"
    "<能源快速升级/@fur_energy>\\<改变家具属性/@fur_element>\\<和小老鼠玩游戏/@fur_game>";

// Little-endian read that gives 0 when the string is too short, so callers must be able to take 0
// as a value.
uint32_t MouseU32(const std::string& s, size_t at) {
  if (s.size() < at + 4) return 0;
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 | static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

uint16_t MouseU16(const std::string& s, size_t at) {
  return s.size() < at + 2 ? 0 : static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

bool IsDemoFurniture(uint32_t serial) {
  return serial >= packwriter::DEMO_FURNITURE_SERIAL && serial < packwriter::DEMO_FURNITURE_SERIAL + 3;
}

// The furniture used goes back into the bag as the demo keeps it.
std::string FurnitureBack(uint32_t serial, const SDemoFurniture& piece) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.stdMode = 209;
  // This call gets the address of the name as well; no other line here sets it.
  item.ac1 = packwriter::DemoFurnitureElement(serial, &item.name);
  item.ac2 = 50;
  item.dura = item.duraMax = 3000;
  item.elementLevels = piece.levels;
  item.elementRate = piece.growth;
  const packwriter::Bytes image = packwriter::ItemImageBytes(item);
  return Message(kMouseBagAdd, 0, kMouseBag, 0, 0, std::string(image.begin(), image.end()));
}

// The patch of one little-endian word of the piece in the bag.
std::string PiecePatch(uint32_t serial, uint16_t offset, uint16_t value) {
  // The low byte goes first: a growth of 10000 (0x2710) is sent as 0x10, 0x27.
  const packwriter::Bytes list = packwriter::PatchList({{offset, {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)}}});
  return Message(kMouseItemPatch, static_cast<int32_t>(serial), kMouseBag, 0, 0, std::string(list.begin(), list.end()));
}

// An unknown piece is skipped without a reply. Growth stops at the cap, so 9900 plus 300 becomes
// 10000, and the patch is sent even if the value did not move.
void GrowPiece(SDemoMouseGame& game, uint32_t serial, uint32_t gain, std::vector<std::string>& replies) {
  auto found = game.pieces.find(serial);
  if (found == game.pieces.end()) return;
  SDemoFurniture& piece = found->second;
  piece.growth = static_cast<uint16_t>(std::min<uint32_t>(piece.growth + gain, kFullGrowth));
  replies.push_back(PiecePatch(serial, kGrowthAt, piece.growth));
}

// `element` counts from 0 here, while requests count from 1. A word of 17 holds level 1 for
// element 0 and level 2 for element 1.
int LevelOf(uint16_t levels, int element) { return levels >> (kLevelBits * element) & kTopLevel; }

// Elements 1-5: a level of the first becomes a level of the second.
void ChangeElement(SDemoMouseGame& game, uint32_t serial, uint32_t from, uint32_t to, std::vector<std::string>& replies) {
  auto found = game.pieces.find(serial);
  if (found == game.pieces.end() || from < 1 || from > kElements || to < 1 || to > kElements) return;
  SDemoFurniture& piece = found->second;
  const int a = static_cast<int>(from) - 1, b = static_cast<int>(to) - 1;
  // Taking from level 0 would borrow from the neighbouring bits, and adding to level 7 would carry
  // into them. Equal elements pass at the top level because the sum below then cancels out.
  if (LevelOf(piece.levels, a) == 0 || (a != b && LevelOf(piece.levels, b) == kTopLevel)) return;
  // With 17, moving a level from the second element to the first gives 17 - 8 + 1 = 10, so the
  // levels 1 and 2 become 2 and 1.
  piece.levels = static_cast<uint16_t>(piece.levels - (1 << (kLevelBits * a)) + (1 << (kLevelBits * b)));
  replies.push_back(PiecePatch(serial, kLevelsAt, piece.levels));
}

void ServeBout(SDemoMouseGame& game, uint32_t figure, std::vector<std::string>& replies) {
  // Leaves before the counter moves, so a bad figure does not advance the mouse's sequence.
  if (figure > 2) return;
  // The mouse plays 0, 1, 2 in turn, and starting a new game does not reset the count.
  const uint32_t mouse = game.bouts++ % 3;
  const int t = kOutcomeOf[figure][mouse];
  if (t == -1) game.player = game.player >= kMouseLoss ? game.player - kMouseLoss : 0;
  if (t == 1) game.mouse = game.mouse >= kMouseLoss ? game.mouse - kMouseLoss : 0;
  // One side at most loses points in a bout. The reward goes to the piece last used, 300 for a win
  // or 150 for a loss, and its messages precede the bout's own.
  if (game.player < kMouseEnd || game.mouse < kMouseEnd) {
    const bool won = game.mouse < kMouseEnd;
    const uint16_t gain = won ? kDoubleGain : kPlainGain;
    GrowPiece(game, game.piece, gain, replies);
    replies.push_back(Message(kMouseHouseOper, 0, won ? kOpDoubleResult : kOpPlainResult, 0, 0, Le16(gain)));
  }
  replies.push_back(Message(kMouseHouseOper, 0, kOpBout, 0, 0, Le32(game.player) + Le32(game.mouse) + Le32(figure) + Le32(mouse)));
}

}  // namespace

// Returns the bare bag block, not a whole message.
std::string DemoDeviceBag() {
  packwriter::ItemImage device;
  device.serial = kDemoDeviceSerial;
  device.name = "竹蜻蜓";
  device.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(device.name.c_str()));
  device.stdMode = 161;
  device.shape = 1;
  device.amount = 5;
  const packwriter::Bytes block = packwriter::PackBlock(kMouseBag, {{kDeviceSlot, packwriter::ItemImageBytes(device)}});
  return std::string(block.begin(), block.end());
}

bool ServeDemoMouse(SDemoMouseGame& game, const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  const std::string body = gamescript::BodyOf(request);
  // The high byte of the word at 6 must be 253, the pack that furniture is used from.
  if (type == kMouseGoodOperate && request.size() >= 12 && MouseU16(request, 6) >> 8 == kMouseUsePack &&
      IsDemoFurniture(MouseU32(request, 0))) {
    const uint32_t serial = MouseU32(request, 0);
    game.piece = serial;
    replies.push_back(Message(kMouseUseResult, static_cast<int32_t>(serial), kMouseBag | kMouseUsePack << 8));
    // Indexing creates the piece with its default values if it is not there yet, and later changes
    // rely on finding it.
    replies.push_back(FurnitureBack(serial, game.pieces[serial]));
    replies.push_back(Message(kMouseMenu, kDemoMouseNpc, 0, 0, kDemoMouseNpc, std::string(kMouseMenuText) + '\0'));
    return true;
  }
  if (type == kMouseChoice && MouseU32(request, 0) == static_cast<uint32_t>(kDemoMouseNpc)) {
    if (body == "@fur_energy") replies.push_back(Message(kMouseNpcBox, kDemoMouseNpc, kEnergyBox));
    if (body == "@fur_element") replies.push_back(Message(kMouseNpcBox, kDemoMouseNpc, kElementBox));
    if (body == "@fur_game") {
      game.player = game.mouse = kMouseStart;
      replies.push_back(Message(kMouseHouseOper, 0, kOpStart, 0, 0, Le32(kMouseStart) + Le32(kMouseStart)));
    }
    // Choices made at this NPC are claimed even when the text matches none of the three; the same
    // message for another NPC is passed on.
    return true;
  }
  if (type != kMouseHouseOper || request.size() < 12) return false;
  switch (MouseU16(request, 10)) {
    case kOpGrowth:
      // Answers with half the amount asked about, rounded down, and changes no piece. The energy
      // operation below halves in the same way, so 301 gives 150 in both.
      replies.push_back(Message(kMouseHouseOper, 0, kOpGrowth, 0, 0, Le16(static_cast<uint16_t>(MouseU32(body, 4) / 2))));
      return true;
    case kOpEnergy:
      GrowPiece(game, MouseU32(body, 0), MouseU32(body, 4) / 2, replies);
      return true;
    case kOpElement:
      ChangeElement(game, MouseU32(body, 0), MouseU32(body, 4), MouseU32(body, 8), replies);
      return true;
    case kOpCost:
      replies.push_back(Message(kMouseHouseOper, 0, kOpCost, 0, 0, Le32(kElementCost)));
      return true;
    case kOpBout:
      ServeBout(game, MouseU32(body, 0), replies);
      return true;
    default:
      return false;
  }
}

}  // namespace demogame
