// The game server's event messages: activity bulletins, NPC boxes that open
// the sign-up forms and the puppet board, teleport destinations, the boss
// event's stages and notices with links.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gamescript {

// The event families' server messages, in the order a session of them picks
// its types by (see fuzz/support/MsgSession.h), and last the two notices of
// the help (the assistant's 24660 and the important help's 1537); in the
// header, as the fuzz targets use it without the servers. New types go at the
// end, so that the seeds keep their meaning.
inline const std::vector<uint16_t> kEventMessageTypes = {1744, 841,  857,  865, 849,  837,  899, 401,  1302, 1303, 276, 809,
                                                         873,  1714, 1799, 256, 4627, 1154, 891, 658, 911,  2813, 24660, 1537};
// A session step carrying a whole message (header and body) of one of
// `types`: the selector (the type's place), a u16 length, the recognition
// number and the message from byte 6 on. Empty for a type not in the table.
std::string SessionStep(const std::vector<uint16_t>& types, const std::string& message);

// 276: a bulletin of a palette colour, a picture (0 none) and an animation (0 none).
std::string BulletinMsg(const std::string& text, uint16_t colour, uint16_t picture, uint16_t cartoon);
// 4627: an NPC message box of a kind (the low byte of word 6), its byte at 7 and its body.
std::string NpcBoxMsg(uint8_t kind, uint8_t value, const std::string& body = std::string());
// 1154: the destinations of a teleport item (its recognition number), 20-byte records.
std::string DestinationsMsg(int32_t item, const std::vector<std::pair<int32_t, std::string>>& destinations);
// 809: a stage of the boss event (word 6), with the boss and its count (word 8).
std::string BossExitMsg(uint16_t stage, int32_t boss = 0, uint16_t count = 0);
// 891: a notice whose pieces are parted by "*".
std::string HealthNoticeMsg(const std::string& text);
// The volcano island: 1744 with a sub-type (word 6; 1 opens a reward stage)
// and a property list of PropRecord; one record of a 32-bit value or a byte.
std::string VolcanoIslandMsg(uint16_t subType, const std::string& props);
std::string VolcanoU32(uint16_t type, uint32_t value);
std::string VolcanoU8(uint16_t type, uint8_t value);
// 841: the rebirth message's sub-type (word 6) and its property list.
std::string RebirthDrugMsg(uint16_t subType, const std::string& props = std::string());
// 857: a protection state (byte 6), its value (word 8) and the member's name.
std::string ProtectionMsg(uint8_t subType, uint16_t value, const std::string& name);
// 849: a quick purchase offer of an item template (word 6), with a text.
std::string PopNoticeMsg(uint16_t item, const std::string& text = std::string());
// 865: an event text (the body) living `seconds` (word 8; 0 for no limit).
std::string VolcanoTextMsg(uint16_t seconds, const std::string& text);
// The seven values of the puppet event's board, as the kind-36 box carries them.
std::string PuppetScores(const uint32_t (&values)[7]);

// 837: a treasure-box sub-operation (word 6) with its body; the capsule
// machine's kind in word 10.
std::string TreasureBoxMsg(uint16_t sub, const std::string& body = std::string(), uint16_t kind = 0);
// An element stream of `count` item prizes (pictures from `firstLooks`) and
// the card EXP against its full mark.
std::string TreasurePrizeList(int count, uint16_t firstLooks, int32_t exp, int32_t expFull);
// The wheel's answer element: a status (1 a result) and the multiplier won.
std::string WheelAnswer(int32_t status, int32_t multiplier);
// The game server's answers to a treasure-box request (836): the prize list
// for a started card (20), the card EXP (23), the wheel's multiplier for a
// stake (50); the pig's play (6) opens the number game, a bet (4) wins on
// kPigNumber and loses on any other, a left/right turn (10) wins; nothing
// for the others.
std::vector<std::string> TreasureReplies(const std::string& request, int32_t multiplier);
// 1303: the rows of a competition board (recognition number 1 << board);
// word 6 0xFFFF marks the player's own row, word 10 the board's total.
std::string RankingReply(uint32_t recognition, uint16_t own, uint16_t total,
                         const std::vector<std::vector<std::string>>& rows);
// The answer to a competition board request (1304: recognition number, first
// and end rows): the rows asked for of `runners` runners, "runner<n>" with a
// level, a score and the rank n.
std::string RankingAnswer(const std::string& request, int runners);

// The fortune pig's 75-byte record.
struct PigRecord {
  uint8_t level = 0, state = 0, flags = 0;
  int32_t growth = 0, expValue = 0, expFull = 0;
  uint8_t skillFill = 0, mysteryFill = 0, expFill = 0;
  uint16_t satiety = 0, rate = 0;
  std::vector<int32_t> rates;  // at most twelve
};
std::string PigRecordBytes(const PigRecord& pig);
// 1714: the pig's record (or any body).
std::string PigDataMsg(const std::string& body);
// The number the scripted pig picks.
constexpr uint16_t kPigNumber = 5;
// The answer to a pig data request (1713): the record, with the rate asked
// for when the request changes it.
std::string PigAnswer(const std::string& request, PigRecord pig);
// The treasure grid's answers to 1799 (byte 0: 0 a new turn, 1 a cell): the
// first two cells of a turn hold prizes, the third the bomb, with the other
// six revealed. `clicks` counts the turn's cells.
std::vector<std::string> GridAnswer(const std::string& request, int& clicks);
// One result element: the length byte, two bytes and the item.
std::string GridElement(uint32_t serial, uint16_t index, const std::string& name);
// The equipment block (pack 4) holding the pig amulet in position 16.
std::string PigAmuletBlock(uint32_t serial);

// The hundred-grid dig's board as the scripted server keeps it: who dug each
// cell ("" not dug) and the player's cell with an offer standing.
struct HundredGridBoard {
  std::vector<std::string> diggers = std::vector<std::string>(100);
  int offerCell = -1;
  int exchanges = 0;
};
// 256 with a sub-operation (0 refresh, 1 dig result, 2 board update, 3 the
// offer taken) and its body.
std::string HundredGridMsg(uint16_t sub, const std::string& body = std::string());
// A prize's item image: a numbered "宝藏" with a picture.
std::string HundredGridPrize(uint32_t serial);
// One board record: the cell, the digger's 16-byte name and the prize.
std::string HundredGridCell(uint16_t cell, const std::string& digger, uint32_t serial);
// The answers to 256 (byte 6 the operation, word 8 the cell) of `player`:
// joining (0) sends the board with three cells dug by others; a dig (1 the
// cell, 2 the first free one) marks the cell the player's and sends the
// result, the offer and its 16 prizes; keeping (3) ends the offer and
// closes its window; an exchange (4) sends a new result of prizes; giving
// up (5) ends the offer without a word.
std::vector<std::string> HundredGridAnswer(const std::string& request, const std::string& player, HundredGridBoard& board);

}  // namespace gamescript
