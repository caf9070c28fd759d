/*
 * Plays a login server with one request handler over one shared state, followed by a wait for the
 * client's close. The handler logs a request, branches on its type and appends the replies. A
 * login must get past the listed refusals, the credential check and the picture, in that order.
 * Then the token, the security-card cells and the card number are asked one at a time, each right
 * answer leading to the next open question or to the acceptance. A group choice counts only after
 * the acceptance, and answering it ends the serving.
 */
#include "tools/server/LoginScript.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Compress.h"
#include "tools/server/GameScript.h"

namespace loginscript {

namespace {

using gamescript::BodyOf;
using gamescript::Message;
using gamescript::TypeOf;

// The requests of the login road, by type.
enum : uint16_t {
  REQ_LOGIN = 209,
  REQ_GROUP = 210,
  REQ_LOADS = 214,
  REQ_NEW_PICTURE = 215,
  REQ_CARD_NUMBER = 2012,
  REQ_SAFE_CARD = 2045,
  REQ_TOKEN_ANSWER = 2046,
};
// The replies.
enum : uint16_t {
  MSG_ACCEPTED = 465,
  MSG_HAND_OVER = 466,
  MSG_LOADS = 470,
  MSG_QUESTION = 508,
  MSG_REFUSED = 721,
  MSG_PICTURE = 725,
  MSG_CARD_QUESTION = 2808,
};
enum : int { PICTURE_WRONG_NEW = 1, PICTURE_WRONG = 2, PICTURE_NEW = 3 };
// Question kinds travel in bits 8 to 15 of the first header field, so QUESTION_CARD is sent as 2
// << 8 = 512.
enum : int { QUESTION_TOKEN = 0, QUESTION_CARD = 2, QUESTION_CARD_RESULT = 3 };
const int kRefusedLocked = 3;
const int kRefusedPassword = 2;
const int kRefusedToken = 255;

// An empty text passes too, since the loop finds nothing against it.
bool AllDigits(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The server's state between requests.
struct SState {
  SLoginServer config;
  std::string packedPicture;
  std::shared_ptr<SLoginLog> log;
  // Index of the next entry of config.refusals to send. Like the passed flags below it is never
  // reset, so a repeated login skips what was already answered.
  size_t refused = 0;
  bool pictureAsked = false, picturePassed = false;
  bool tokenAsked = false, tokenPassed = false;
  bool cardAsked = false, cardPassed = false;
  bool cellsPassed = false;
  bool accepted = false;
};

// A zero byte parts the two accounts. It is built with std::string(1, '\0') because a "\0" literal
// would append nothing.
std::string Accepted(const SState& s) {
  return Message(MSG_ACCEPTED, 0, 0, 0, 0, s.config.numeric + std::string(1, '\0') + s.config.account);
}

// What a good login still lacks: the picture, the token, the card; else accepted.
void NextQuestionOrAccept(SState& s, std::vector<std::string>& replies) {
  // Sends at most one question per call, and an empty config text skips its question. The answer
  // handlers set their passed flag before calling this, or the same question would go out again.
  if (!s.config.tokenPositions.empty() && !s.tokenPassed) {
    s.tokenAsked = true;
    replies.push_back(Message(MSG_QUESTION, QUESTION_TOKEN << 8, 0, 0, 0, s.config.tokenPositions));
    return;
  }
  if (!s.config.cardCells.empty() && !s.cellsPassed) {
    replies.push_back(Message(MSG_QUESTION, QUESTION_CARD << 8, 0, 0, 0, s.config.cardCells));
    return;
  }
  if (!s.config.cardQuestion.empty() && !s.cardPassed) {
    s.cardAsked = true;
    replies.push_back(Message(MSG_CARD_QUESTION));
    return;
  }
  s.accepted = true;
  replies.push_back(Accepted(s));
}

// A login request: "account/DIGEST" with "/answer" when a picture was asked.
bool OnLogin(SState& s, const std::string& request, std::vector<std::string>& replies) {
  const std::string body = BodyOf(request);
  const bool digits = AllDigits(s.config.account);
  const std::string expected = LoginRequest(s.config.account, s.config.digest);
  const bool headerRight = request.substr(0, 12) == Message(REQ_LOGIN, digits ? 1 << 16 : 0);
  const std::string base = BodyOf(expected);
  // The prefix must end the body or be followed by a slash: with the base "ann/AB", the body
  // "ann/AB/7" passes and "ann/ABC" does not.
  const bool credentialsRight = body.compare(0, base.size(), base) == 0 &&
                                (body.size() == base.size() || body[base.size()] == '/');
  if (!headerRight) return false;
  // Listed refusals come before the credentials are judged, so even a right login uses one up;
  // with two entries the third login is the first one checked. The pair (3, 1) is sent as 3 + 256
  // = 259.
  if (s.refused < s.config.refusals.size()) {
    const auto [reason, sub] = s.config.refusals[s.refused++];
    replies.push_back(Message(MSG_REFUSED, reason | sub << 8));
    return true;
  }
  if (!credentialsRight) {
    replies.push_back(Message(MSG_REFUSED, kRefusedPassword));
    return true;
  }
  if (!s.config.picture.empty() && !s.picturePassed) {
    const std::string answer = body.size() > base.size() ? body.substr(base.size() + 1) : std::string();
    // The first right login only brings the picture, whatever answer it carries. Later logins must
    // repeat the account and digest with the answer added; a wrong one is told so without the
    // picture being sent again.
    if (!s.pictureAsked) {
      s.pictureAsked = true;
      replies.push_back(Message(MSG_PICTURE, PICTURE_WRONG_NEW, 0, 0, 0, s.packedPicture));
      return true;
    }
    if (answer != s.config.answer) {
      replies.push_back(Message(MSG_PICTURE, PICTURE_WRONG));
      return true;
    }
    s.picturePassed = true;
  }
  NextQuestionOrAccept(s, replies);
  return true;
}

}  // namespace

std::string LoginRequest(const std::string& account, const std::string& digest, const std::string& answer) {
  return Message(REQ_LOGIN, AllDigits(account) ? 1 << 16 : 0, 0, 0, 0,
                 account + "/" + digest + (answer.empty() ? std::string() : "/" + answer));
}

std::string PackedPicture(const std::string& picture) {
  // Leaves room for data that does not shrink: 1000 bytes get 1000 + 100 + 64 = 1164. The length
  // goes in as this capacity and is then read as the packed size.
  std::vector<unsigned char> out(picture.size() + picture.size() / 10 + 64);
  unsigned long length = out.size();
  CompressBuffer(out.data(), length, reinterpret_cast<const unsigned char*>(picture.data()), picture.size(), 3);
  return std::string(reinterpret_cast<const char*>(out.data()), length);
}

std::vector<SServerStep> Script(const SLoginServer& server, std::shared_ptr<SLoginLog> log) {
  auto state = std::make_shared<SState>();
  state->config = server;
  state->log = log;
  if (!server.picture.empty()) state->packedPicture = PackedPicture(server.picture);
  // The handler holds the state by shared pointer, so it outlives this function and copies of the
  // handler work on the same progress.
  ServerHandler handler = [state](const std::string& request, std::vector<std::string>& replies) {
    SState& s = *state;
    if (s.log) s.log->requests.push_back(request);
    switch (TypeOf(request)) {
      case REQ_LOGIN:
        // A throw here ends the serve step and becomes the script's error; returning false keeps
        // the server reading.
        if (!OnLogin(s, request, replies)) throw std::runtime_error("a login request with a wrong header");
        return false;
      case REQ_NEW_PICTURE:
        replies.push_back(Message(MSG_PICTURE, PICTURE_NEW, 0, 0, 0, s.packedPicture));
        return false;
      case REQ_TOKEN_ANSWER:
        if (BodyOf(request) == s.config.tokenAnswer) {
          s.tokenPassed = true;
          NextQuestionOrAccept(s, replies);
        } else {
          replies.push_back(Message(MSG_REFUSED, kRefusedToken));
        }
        return false;
      case REQ_SAFE_CARD:
        if (BodyOf(request) == s.config.cardAnswer) {
          s.cellsPassed = true;
          // The card's report goes out before the next question or the acceptance, so one right
          // answer brings two replies.
          replies.push_back(Message(MSG_QUESTION, QUESTION_CARD_RESULT << 8, 0, 0, 0, s.config.cardResult));
          NextQuestionOrAccept(s, replies);
        } else {
          replies.push_back(Message(MSG_REFUSED, kRefusedLocked));
        }
        return false;
      case REQ_CARD_NUMBER:
        if (BodyOf(request) == s.config.cardNumber) {
          s.cardPassed = true;
          NextQuestionOrAccept(s, replies);
        } else {
          replies.push_back(Message(MSG_REFUSED, kRefusedToken | 1 << 8));
        }
        return false;
      case REQ_LOADS: {
        std::string body;
        // Names and loads alternate with slashes between them: (a, 1) and (b, 2) give "a/1/b/2".
        for (const auto& [name, load] : s.config.loads) body += (body.empty() ? "" : "/") + name + "/" + std::to_string(load);
        replies.push_back(Message(MSG_LOADS, 0, 0, 0, 0, body));
        return false;
      }
      case REQ_GROUP:
        if (!s.accepted || BodyOf(request) != s.config.groupNick) throw std::runtime_error("an unexpected group choice");
        // Without a reply the serving goes on, until another request arrives or the step fails on
        // a close or the time limit.
        if (s.config.stallOnGroup) return false;
        replies.push_back(Message(MSG_HAND_OVER, s.config.accountTime, s.config.ipTime[0], s.config.ipTime[1],
                                  s.config.ipTime[2],
                                  s.config.charAddress + "/" + std::to_string(s.config.charPort) + "/" +
                                      std::to_string(s.config.session)));
        return true;
      default:
        throw std::runtime_error("an unexpected request of type " + std::to_string(TypeOf(request)));
    }
  };
  return {SServerStep::Serve(handler), SServerStep::AwaitClose()};
}

}  // namespace loginscript
