// The arena board's property lists as the server sends them (1122): records
// of a u16 type, a u16 length and the bytes, for the group operations
// (128/129) and the board operation (130).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace packwriter {

std::string PropRecord(int type, const std::string& bytes);

// A member record: the name, a 0 byte and the nine data bytes (flags,
// health, profession, unused, rank, looks, wins, losses).
struct BoardMember {
  std::string name;
  uint8_t flags = 0;
  uint8_t health = 100;
  uint8_t job = 1;
  uint8_t rank = 1;
  int16_t looks = 0;
  uint8_t wins = 0;
  uint8_t losses = 0;
};
std::string BoardMemberRecord(const BoardMember& member);

// A group: its name (type 0), id (1), level (2) and members (3); an opponent
// (6) when not empty.
std::string BoardGroup(const std::string& name, int32_t id, int32_t level, const std::vector<BoardMember>& members,
                       const std::string& opponent = std::string());
// The board records: sub title (0), board title (1) and the level list (2)
// of ids and descriptions.
std::string BoardInfo(const std::string& subTitle, const std::string& boardTitle,
                      const std::vector<std::pair<int32_t, std::string>>& levels);

}  // namespace packwriter
