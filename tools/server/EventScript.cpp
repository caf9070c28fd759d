/*
 * Turns plain values into the byte layouts of the event windows' messages, and answers some of
 * their requests. The functions ending in Msg wrap a body under a fixed message number; the record
 * and list builders make such bodies, and the answer functions read a request's operation at fixed
 * offsets and combine the two. Requests under 12 bytes mostly get an empty result, so no header
 * field is read past the end. Only the two grid games carry progress between requests, in a
 * counter or board that the caller owns and must pass in again each time.
 */
#include "tools/server/EventScript.h"

#include <algorithm>
#include <vector>

#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoPacks.h"
#include "tools/packwriter/ElementStreamWriter.h"
#include "tools/server/GameScript.h"

namespace gamescript {

// Reframes a message by replacing the type at bytes 4 and 5 with its index in `types`. The result
// is the index in one byte, the remaining length in two (low byte first) and the message without
// its type. With types {276, 849}, a 12-byte message of type 849 becomes 1, 10, 0 and ten bytes. A
// short message or an unlisted type gives an empty string. The index must fit one byte and the
// length two.
std::string SessionStep(const std::vector<uint16_t>& types, const std::string& message) {
  constexpr size_t kTypeAt = 4;
  if (message.size() < kTypeAt + 2) return std::string();
  const uint16_t type = static_cast<uint16_t>(static_cast<uint8_t>(message[kTypeAt]) | static_cast<uint8_t>(message[kTypeAt + 1]) << 8);
  for (size_t selector = 0; selector < types.size(); selector++) {
    if (types[selector] != type) continue;
    const std::string rest = message.substr(0, kTypeAt) + message.substr(kTypeAt + 2);
    return std::string(1, static_cast<char>(selector)) + static_cast<char>(rest.size() & 0xFF) +
           static_cast<char>(rest.size() >> 8 & 0xFF) + rest;
  }
  return std::string();
}

// The closing zero byte is part of the body and counts in its length.
std::string BulletinMsg(const std::string& text, uint16_t colour, uint16_t picture, uint16_t cartoon) {
  return Message(276, 0, colour, picture, cartoon, text + '\0');
}

std::string NpcBoxMsg(uint8_t kind, uint8_t value, const std::string& body) {
  // Both bytes share one 16-bit field, the kind in the low half: kind 3 with value 2 is sent as
  // 0x0203.
  return Message(4627, 0, static_cast<uint16_t>(kind | value << 8), 0, 0, body);
}

// Each record is exactly 20 bytes, a 4-byte number and a 16-byte name field. Shorter names are
// padded with zeros; one of 16 bytes or more is cut and has no zero after it.
std::string DestinationsMsg(int32_t item, const std::vector<std::pair<int32_t, std::string>>& destinations) {
  std::string body;
  for (const auto& [number, name] : destinations) {
    std::string record = Le32(static_cast<uint32_t>(number)) + name.substr(0, 16);
    body += record + std::string(20 - record.size(), '\0');
  }
  return Message(1154, item, 0, 0, 0, body);
}

std::string BossExitMsg(uint16_t stage, int32_t boss, uint16_t count) { return Message(809, boss, stage, count); }

std::string HealthNoticeMsg(const std::string& text) { return Message(891, 0, 0, 0, 0, text); }

// The array reference makes the compiler insist on exactly seven values, so the body is always 28
// bytes.
std::string PuppetScores(const uint32_t (&values)[7]) {
  std::string body;
  for (uint32_t v : values) body += Le32(v);
  return body;
}

std::string VolcanoIslandMsg(uint16_t subType, const std::string& props) { return Message(1744, 0, subType, 0, 0, props); }

std::string VolcanoU32(uint16_t type, uint32_t value) { return PropRecord(type, Le32(value)); }

std::string VolcanoU8(uint16_t type, uint8_t value) { return PropRecord(type, std::string(1, static_cast<char>(value))); }

std::string RebirthDrugMsg(uint16_t subType, const std::string& props) { return Message(841, 0, subType, 0, 0, props); }

std::string ProtectionMsg(uint8_t subType, uint16_t value, const std::string& name) {
  return Message(857, 0, subType, value, 0, name);
}

std::string PopNoticeMsg(uint16_t item, const std::string& text) { return Message(849, 0, item, 0, 0, text); }

std::string VolcanoTextMsg(uint16_t seconds, const std::string& text) { return Message(865, 0, 0, seconds, 0, text); }

std::string TreasureBoxMsg(uint16_t sub, const std::string& body, uint16_t kind) {
  return Message(837, 0, sub, 0, kind, body);
}

// Writes one element 25 per prize and closes with a single element 30 holding both experience
// values. Serials and looks count up together: 19 prizes from looks 500 end at serial 70018 with
// looks 518. A count of 0 leaves just the experience element, which the data request relies on.
std::string TreasurePrizeList(int count, uint16_t firstLooks, int32_t exp, int32_t expFull) {
  std::string body;
  for (int i = 0; i < count; ++i) {
    packwriter::ItemImage item;
    item.serial = static_cast<uint32_t>(70000 + i);
    item.name = "prize";
    item.stdMode = 5;
    item.looks = static_cast<uint16_t>(firstLooks + i);
    const packwriter::Bytes image = packwriter::ItemImageBytes(item);
    body += packwriter::Element(25, std::string(image.begin(), image.end()));
  }
  return body + packwriter::Element(30, Le32(static_cast<uint32_t>(exp)) + Le32(static_cast<uint32_t>(expFull)));
}

std::string WheelAnswer(int32_t status, int32_t multiplier) {
  return packwriter::Element(50, Le32(static_cast<uint32_t>(status)) + Le32(static_cast<uint32_t>(multiplier)));
}

// Picks the reply by the operation at bytes 6 and 7. An operation not handled here gives an empty
// list.
std::vector<std::string> TreasureReplies(const std::string& request, int32_t multiplier) {
  constexpr uint16_t kStart = 20, kData = 23, kWheel = 50;
  constexpr int kPrizes = 19, kFirstLooks = 500, kExp = 300, kExpFull = 500;
  if (request.size() < 12) return {};
  const uint16_t op = static_cast<uint16_t>(static_cast<uint8_t>(request[6]) | static_cast<uint8_t>(request[7]) << 8);
  if (op == kStart) return {TreasureBoxMsg(kStart, TreasurePrizeList(kPrizes, kFirstLooks, kExp, kExpFull))};
  if (op == kData) return {TreasureBoxMsg(kData, TreasurePrizeList(0, 0, kExp, kExpFull))};
  if (op == kWheel) return {TreasureBoxMsg(kWheel, WheelAnswer(1, multiplier))};
  constexpr uint16_t kPigPlay = 6, kPigBet = 4, kSidesTurn = 10;
  constexpr uint16_t kOpenNumbers = 7, kNumberWon = 3, kNumberLost = 4, kSidesWon = 12;
  if (op == kPigPlay) return {TreasureBoxMsg(kOpenNumbers)};
  if (op == kPigBet) {
    // The number bet on is at bytes 8 and 9; only kPigNumber wins.
    const uint16_t number = static_cast<uint16_t>(static_cast<uint8_t>(request[8]) | static_cast<uint8_t>(request[9]) << 8);
    return {TreasureBoxMsg(number == kPigNumber ? kNumberWon : kNumberLost)};
  }
  if (op == kSidesTurn) return {TreasureBoxMsg(kSidesWon)};
  return {};
}

std::string RankingReply(uint32_t recognition, uint16_t own, uint16_t total,
                         const std::vector<std::vector<std::string>>& rows) {
  std::string body;
  for (const auto& row : rows) {
    // 0x0C separates the columns and 0x0D ends the row, so the cells themselves must not contain
    // either byte. An empty row writes nothing.
    for (size_t c = 0; c < row.size(); ++c) body += row[c] + (c + 1 < row.size() ? "\x0c" : "\x0d");
  }
  return Le32(recognition) + Le16(1303) + Le16(own) + Le16(0) + Le16(total) + body;
}

// Serves the rows from the first index (bytes 6 and 7) up to but not including the end (bytes 8
// and 9), cut off at `runners`. Asking for 10 to 20 of 13 runners gives runner11 to runner13, the
// first with 50, 4000 and 11. A range past the end gives no rows but still reports the total. The
// first four bytes are echoed as the recognition.
std::string RankingAnswer(const std::string& request, int runners) {
  if (request.size() < 12) return std::string();
  const auto u16 = [&](size_t at) {
    return static_cast<int>(static_cast<uint8_t>(request[at]) | static_cast<uint8_t>(request[at + 1]) << 8);
  };
  const uint32_t recognition = static_cast<uint32_t>(u16(0) | u16(2) << 16);
  const int first = u16(6), end = std::min(u16(8), runners);
  std::vector<std::vector<std::string>> rows;
  for (int i = first; i < end; ++i) {
    rows.push_back({"runner" + std::to_string(i + 1), std::to_string(60 - i), std::to_string(5000 - 100 * i), std::to_string(i + 1)});
  }
  return RankingReply(recognition, 0, static_cast<uint16_t>(runners), rows);
}

// Lays the record out in a fixed 75 bytes, so fields must keep their order and widths. Level and
// state share the first byte: level 5 in state 2 gives 0x25, and a level above 15 loses its upper
// bits.
std::string PigRecordBytes(const PigRecord& pig) {
  std::string r;
  r += static_cast<char>((pig.level & 0x0F) | (pig.state << 4));
  r += static_cast<char>(pig.flags);
  r += std::string(2, '\0');
  r += Le32(static_cast<uint32_t>(pig.growth)) + Le32(static_cast<uint32_t>(pig.expValue));
  r += static_cast<char>(pig.skillFill);
  r += static_cast<char>(pig.mysteryFill);
  r += static_cast<char>(pig.expFill);
  r += '\0';
  r += Le16(pig.satiety) + Le16(pig.rate) + Le32(static_cast<uint32_t>(pig.expFull));
  r += std::string(3, '\0');
  // Twelve rates are always written, from offset 27; missing ones become 0 and further ones are
  // dropped.
  for (size_t i = 0; i < 12; i++) r += Le32(static_cast<uint32_t>(i < pig.rates.size() ? pig.rates[i] : 0));
  return r;
}

std::string PigDataMsg(const std::string& body) { return Message(1714, 0, 0, 0, 0, body); }

// The record is taken by value, so a rate set by operation 1 shows in this answer only. A caller
// that wants it to last must store it itself.
std::string PigAnswer(const std::string& request, PigRecord pig) {
  if (request.size() >= 12 && request[6] == 1) {
    pig.rate = static_cast<uint16_t>(static_cast<uint8_t>(request[10]) | static_cast<uint8_t>(request[11]) << 8);
  }
  return PigDataMsg(PigRecordBytes(pig));
}

std::string PigAmuletBlock(uint32_t serial) {
  constexpr uint8_t kEquipPack = 4, kAmuletPosition = 16;
  packwriter::ItemImage amulet;
  amulet.serial = serial;
  amulet.name = "富贵猪护身符";
  amulet.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(amulet.name.c_str()));
  amulet.stdMode = 30;
  amulet.dura = amulet.duraMax = 1000;
  const packwriter::Bytes block = packwriter::PackBlock(kEquipPack, {{kAmuletPosition, packwriter::ItemImageBytes(amulet)}});
  return std::string(block.begin(), block.end());
}

// One byte carries the image's length, before two zero bytes, so the image has to stay below 256
// bytes.
std::string GridElement(uint32_t serial, uint16_t index, const std::string& name) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.name = name;
  item.stdMode = 31;
  item.index = index;
  item.amount = 1;
  const packwriter::Bytes image = packwriter::ItemImageBytes(item);
  return std::string(1, static_cast<char>(image.size())) + std::string(2, '\0') + std::string(image.begin(), image.end());
}

// A request whose first byte is 0 resets `clicks` and gets no reply; any other counts as a click.
// Clicks 1 and 2 each win a prize, and the third ends the turn.
std::vector<std::string> GridAnswer(const std::string& request, int& clicks) {
  constexpr uint16_t kGridMsg = 1799, kTurnEnd = 0, kPrize = 1, kBomb = 50001, kPrizeIndex = 7;
  constexpr int kPrizesPerTurn = 2, kCells = 9;
  constexpr uint32_t kFirstSerial = 7100;
  if (request.size() < 12) return {};
  if (request[0] == 0) {
    clicks = 0;
    return {};
  }
  clicks++;
  if (clicks <= kPrizesPerTurn) {
    return {Message(kGridMsg, 0, kPrize, 0, 0, GridElement(kFirstSerial + static_cast<uint32_t>(clicks), kPrizeIndex, "宝石碎片"))};
  }
  std::string body = GridElement(kFirstSerial + 50, kBomb, "炸弹");
  // The final body fills the rest of the nine cells: at click 3 it holds the bomb and six more
  // items, which with the two prizes won makes nine.
  for (int i = clicks; i < kCells; i++) body += GridElement(kFirstSerial + 60 + static_cast<uint32_t>(i), kPrizeIndex, "小猪蛋糕");
  return {Message(kGridMsg, 0, kTurnEnd, 0, 0, body)};
}

std::string HundredGridMsg(uint16_t sub, const std::string& body) { return Message(256, 0, sub, 0, 0, body); }

// Everything about the prize follows from its serial, so the same serial always gives the same
// prize: 8031 is named with 31 and has looks 501.
std::string HundredGridPrize(uint32_t serial) {
  constexpr uint16_t kPrizeLooks = 500;
  packwriter::ItemImage item;
  item.serial = serial;
  item.name = "宝藏" + std::to_string(serial % 100);
  item.stdMode = 31;
  item.looks = static_cast<uint16_t>(kPrizeLooks + serial % 2);
  item.amount = 1;
  const packwriter::Bytes image = packwriter::ItemImageBytes(item);
  return std::string(image.begin(), image.end());
}

namespace {

std::string HundredGridRecord(const std::string& data) { return Le16(1) + Le16(static_cast<uint16_t>(data.size())) + data; }

std::string HundredGridResult(uint16_t cell, uint32_t firstSerial) {
  constexpr int kPrizes = 17;  // the offer and the wheel's 16
  std::string body = Le16(cell);
  for (uint32_t i = 0; i < kPrizes; i++) body += HundredGridRecord(HundredGridPrize(firstSerial + i));
  return HundredGridMsg(1, body);
}

}  // namespace

std::string HundredGridCell(uint16_t cell, const std::string& digger, uint32_t serial) {
  std::string name = digger.substr(0, 16);
  name.resize(16, '\0');
  return HundredGridRecord(Le16(cell) + name + HundredGridPrize(serial));
}

// Plays the board by the operation at byte 6. `offerCell` is negative while no offer is open;
// digging needs that, while keeping, exchanging and giving up need an open offer. Requests that
// don't fit the state get no reply and leave the board unchanged.
std::vector<std::string> HundredGridAnswer(const std::string& request, const std::string& player, HundredGridBoard& board) {
  constexpr uint16_t kCells = 100;
  constexpr uint32_t kBoardSerial = 8000, kOfferSerial = 8200;
  if (request.size() < 12) return {};
  const uint8_t oper = static_cast<uint8_t>(request[6]);
  uint16_t cell = static_cast<uint16_t>(static_cast<uint8_t>(request[8]) | static_cast<uint8_t>(request[9]) << 8);
  switch (oper) {
    case 0: {
      const std::pair<uint16_t, const char*> others[] = {{7, "晨风"}, {31, "月影"}, {88, "晨风"}};
      for (const auto& [at, who] : others) {
        // Only empty cells are filled, so opening the board again never overwrites a cell the
        // player has dug.
        if (board.diggers[at].empty()) board.diggers[at] = who;
      }
      std::string body;
      for (uint16_t c = 0; c < kCells; c++) {
        if (!board.diggers[c].empty()) body += HundredGridCell(c, board.diggers[c], kBoardSerial + c);
      }
      return {HundredGridMsg(2, body)};
    }
    case 1:
    case 2: {
      if (oper == 2) {
        // Operation 2 takes the lowest free cell. On a full board the search stops at 100, which
        // the next check turns away.
        cell = 0;
        while (cell < kCells && !board.diggers[cell].empty()) cell++;
      }
      // The range is tested before the cell is looked up, since the number comes straight from the
      // request.
      if (cell >= kCells || !board.diggers[cell].empty() || board.offerCell >= 0) return {};
      board.diggers[cell] = player;
      board.offerCell = cell;
      return {HundredGridMsg(2, HundredGridCell(cell, player, kBoardSerial + cell)), HundredGridResult(cell, kOfferSerial)};
    }
    case 3:
    case 5:
      if (board.offerCell < 0) return {};
      // Closing the offer frees the player to dig again, but the cell stays dug. The exchange
      // count restarts with it, so that the next offer's first exchange begins at serial 8220
      // again.
      board.offerCell = -1;
      board.exchanges = 0;
      // Kept: the server closes the offer; given up: the window is gone.
      if (oper == 3) return {HundredGridMsg(3)};
      return {};
    case 4:
      if (board.offerCell < 0) return {};
      board.exchanges++;
      // Steps of 20 keep the 17 serials of successive offers apart: 8200 to 8216 at first, then
      // 8220 to 8236.
      return {HundredGridResult(static_cast<uint16_t>(board.offerCell),
                                kOfferSerial + 20 * static_cast<uint32_t>(board.exchanges))};
    default:
      return {};
  }
}

}  // namespace gamescript
