/*
 * Assembles the messenger's fixed-layout records from two helpers, one for padded texts and one
 * for little-endian numbers. The relay bodies grow by appending, while the status records start
 * zeroed and have their fields replaced at set offsets.
 */
#include "tools/packwriter/MessengerRecords.h"


namespace packwriter {

namespace {

std::string MessengerField(const std::string& text, size_t size) {
  std::string out = text.substr(0, size);
  out.resize(size, '\0');
  return out;
}

// The byte count must not exceed 8, the width of the value being shifted.
std::string MessengerLe(uint64_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; i++) out += static_cast<char>(v >> (8 * i));
  return out;
}

}  // namespace

std::string RelayRecord(uint16_t type, uint16_t result, const std::string& sender, bool withUin, uint64_t uin,
                        const std::string& validation) {
  std::string r = MessengerLe(type, 2) + MessengerLe(result, 2) + MessengerField(sender, 16);
  if (withUin) r += MessengerLe(uin, 8);
  // The validation follows directly on what precedes it: at byte 28 with the user number, at 20
  // without.
  if (!validation.empty()) r += MessengerField(validation, 8);
  return r;
}

std::string RelayMessageBody(const std::string& record, const std::string& peer) {
  return MessengerField(peer, 16) + MessengerLe(1, 2) + record;
}

std::string RelayRequestBody(const std::string& target, uint16_t type, uint16_t result, const std::string& own,
                             const std::string& tail) {
  // The name is cut to 15 bytes so that the added NUL always ends its 16-byte field.
  return MessengerField(target, 15) + '\0' + MessengerLe(1, 2) + MessengerLe(type, 2) + MessengerLe(result, 2) + MessengerField(own, 16) + tail;
}

std::string FriendStatusRecord(uint64_t uin, const std::string& roleName, const std::string& name,
                               const std::string& group, uint16_t kind) {
  // Each replacement is as long as the range it replaces, which keeps the record at 136 bytes and
  // the later offsets valid.
  std::string r(136, '\0');
  r.replace(24, 8, MessengerLe(uin, 8));
  r.replace(32, 40, MessengerField(roleName, 40));
  r.replace(72, 40, MessengerField(name, 40));
  r.replace(112, 16, MessengerField(group, 16));
  r.replace(128, 2, MessengerLe(kind, 2));
  return r;
}

std::string OwnStatusRecord(uint64_t uin, uint8_t fullStatus) {
  std::string r(304, '\0');
  r[0] = uin ? 1 : 0;
  r.replace(8, 8, MessengerLe(uin, 8));
  r[302] = static_cast<char>(fullStatus);
  return r;
}

}  // namespace packwriter
