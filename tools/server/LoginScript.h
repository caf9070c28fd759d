// The login server's part of the scripted loopback server: it answers the
// client's login requests as a login server does. It refuses the first logins
// with the refusals it is given, asks for a verification picture and checks
// the answer, asks token, security-card and card-number questions and checks
// their answers, accepts
// the account, reports the loads of the server groups and hands the client
// over to a character server when a group is chosen. Requests it does not
// expect end the script with an error that names them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/server/ScriptServer.h"

namespace loginscript {

struct SLoginServer {
  std::string account;         // the account the client must send
  std::string digest;          // the upper-case hexadecimal MD5 of its password
  std::string numeric = "10086";  // the numeric account of the acceptance
  std::vector<std::pair<int, int>> refusals;  // 721 (reason, sub-reason), one for each of the first logins
  std::string picture;         // a verification picture (an image file); empty: none
  std::string answer;          // the picture's answer
  std::string tokenPositions;  // a password-token question (508 kind 0); empty: none
  std::string tokenAnswer;
  std::string cardQuestion;    // when set, the card-number box (2808); answered with 2012
  std::string cardNumber;
  std::string cardCells;       // a security-card question (508 kind 2): the card kind byte and the cells; empty: none
  std::string cardAnswer;      // its answer (2045), "cell:digits" joined with "|"
  std::string cardResult = std::string("\x05\0\x1e\0\x07\0", 6);  // uses, days, factor of the card's report
  std::vector<std::pair<std::string, int>> loads;  // the loads of the groups (470), by name or nick
  std::string groupNick;       // the group the client must choose (210)
  bool stallOnGroup = false;   // the group choice is read and never answered, as by a server that hangs
  std::string charAddress = "127.0.0.1";
  int charPort = 0;
  uint32_t session = 0;
  int32_t accountTime = 0;     // the hand-over's first header field: account days (low half) and hours (high half)
  uint16_t ipTime[3] = {};     // its parameters: IP days, IP hours, IP authorised
};

// What the login server received, request by request (written on its thread;
// read after the server's Wait).
struct SLoginLog {
  std::vector<std::string> requests;
};

// The login server's script: it serves until it hands the client over, then
// keeps the connection until the client closes it.
std::vector<SServerStep> Script(const SLoginServer& server, std::shared_ptr<SLoginLog> log = nullptr);

// The payloads both sides speak, for the tests.
std::string LoginRequest(const std::string& account, const std::string& digest, const std::string& answer = "");
// The picture as the server sends it: zlib-compressed.
std::string PackedPicture(const std::string& picture);

}  // namespace loginscript
