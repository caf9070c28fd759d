/*
 * Builds property lists as strings, numbers low byte first. PropRecord frames each value with its
 * type and length, and the group and board builders join such records in a fixed order. Members
 * pass through BoardMemberRecord, one type 3 record each.
 */
#include "tools/packwriter/PkBoardWriter.h"

namespace packwriter {

namespace {

std::string Le(uint32_t value, int width) {
  std::string out;
  for (int i = 0; i < width; i++) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace

std::string PropRecord(int type, const std::string& bytes) {
  // The length field has 16 bits, so a payload has to stay within 65535 bytes.
  return Le(static_cast<uint32_t>(type), 2) + Le(static_cast<uint32_t>(bytes.size()), 2) + bytes;
}

std::string BoardMemberRecord(const BoardMember& m) {
  std::string data = m.name;
  data += '\0';
  data += static_cast<char>(m.flags);
  data += static_cast<char>(m.health);
  data += static_cast<char>(m.job);
  data += '\0';
  data += static_cast<char>(m.rank);
  // The cast keeps the bit pattern of negative looks: -2 goes out as FE FF.
  data += Le(static_cast<uint16_t>(m.looks), 2);
  data += static_cast<char>(m.wins);
  data += static_cast<char>(m.losses);
  return PropRecord(3, data);
}

std::string BoardGroup(const std::string& name, int32_t id, int32_t level, const std::vector<BoardMember>& members,
                       const std::string& opponent) {
  std::string out = PropRecord(0, name) + PropRecord(1, Le(static_cast<uint32_t>(id), 4)) +
                    PropRecord(2, Le(static_cast<uint32_t>(level), 4));
  for (const BoardMember& m : members) out += BoardMemberRecord(m);
  if (!opponent.empty()) out += PropRecord(6, opponent);
  return out;
}

std::string BoardInfo(const std::string& subTitle, const std::string& boardTitle,
                      const std::vector<std::pair<int32_t, std::string>>& levels) {
  std::string list;
  // The one-character string supplies the terminating 0, which an empty literal would not add;
  // level {7, "A"} takes six bytes.
  for (const auto& [id, desc] : levels) list += Le(static_cast<uint32_t>(id), 4) + desc + std::string(1, '\0');
  return PropRecord(0, subTitle) + PropRecord(1, boardTitle) + PropRecord(2, list);
}

}  // namespace packwriter
