// Writer of the messenger's records, shared by the tests, the fuzz seeds and
// the scripted server: the relay record two clients exchange through the game
// server (message 2570), the friend status record (136 bytes) and the own
// status record (304 bytes) the messaging library hands the program.
#pragma once

#include <cstdint>
#include <string>

namespace packwriter {

// The relay as the receiving adapter reads it (without the leading mark 1):
// type, result, the sender's 16-byte name, then the user number (withUin) and
// the 8-byte validation text (non-empty validation).
std::string RelayRecord(uint16_t type, uint16_t result, const std::string& sender, bool withUin = false,
                        uint64_t uin = 0, const std::string& validation = std::string());
// The body of server message 2570: the 16-byte peer name, the mark 1 and the record.
std::string RelayMessageBody(const std::string& record, const std::string& peer = std::string());
// The bytes the program sends in client message 2570 (after the 12-byte
// header): the target's name and the relay with the mark 1 and the own name.
std::string RelayRequestBody(const std::string& target, uint16_t type, uint16_t result, const std::string& own,
                             const std::string& tail = std::string());
// A friend status record: number, role name, name, group, status kind.
std::string FriendStatusRecord(uint64_t uin, const std::string& roleName, const std::string& name,
                               const std::string& group, uint16_t kind);
// The own status record: logged in when the number is not 0, the full-status byte.
std::string OwnStatusRecord(uint64_t uin, uint8_t fullStatus = 0);

}  // namespace packwriter
