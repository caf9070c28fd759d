/*
 * Plays a character server from one handler that checks each request, changes an in-memory copy of
 * the configuration and pushes replies. Creating, deleting and restoring move characters between
 * the live and deleted lists, so later list requests show the result. A request the script cannot
 * accept throws, while refusals a client may meet go back as messages. The handler returns false
 * to go on serving and true once the game server has been named.
 */
#include "tools/server/CharScript.h"

#include <algorithm>
#include <stdexcept>

#include "tools/server/GameScript.h"

namespace charscript {

namespace {

using gamescript::BodyOf;
using gamescript::Message;
using gamescript::TypeOf;

// The requests of the character server, by type.
enum : uint16_t {
  REQ_WAITING = 98,
  REQ_NAME_CHECK = 99,
  REQ_LIST = 100,
  REQ_CREATE = 101,
  REQ_DELETE = 102,
  REQ_ENTER = 103,
  REQ_DELETED = 104,
  REQ_RESTORE = 105,
};
// The replies.
enum : uint16_t {
  MSG_WRONG_CODE = 107,
  MSG_CREATE_MODE = 131,
  MSG_PICTURE = 519,
  MSG_CREATED = 521,
  MSG_CREATE_REFUSED = 522,
  MSG_GAME_SERVER = 525,
  MSG_RESTORE_REFUSED = 532,
  MSG_RESTORED = 533,
  MSG_DELETED = 534,
  MSG_LIST = 544,
};
const int kRefusedNameTaken = 2;
const size_t kSlots = 3, kDeletedKept = 4;
// Where the hair style and colour go among the twelve looks bytes (the
// style's high byte travels as the looks byte).
const size_t kHairStyleAt = 8, kHairColorAt = 9;

// Always gives at least one field and keeps empty ones: "a//b" gives three, and a closing slash
// adds an empty last field. There is no escape, so a name holding a slash would shift the fields
// after it.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == '/') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// What the handler remembers between requests. The configuration is a copy that requests change,
// so the caller's SCharServer keeps its characters as they were.
struct SState {
  SCharServer config;
  std::shared_ptr<SCharLog> log;
  bool modeSent = false;
  bool picturePassed = false;
};

std::string AccountAndSession(const SState& s) { return s.config.account + "/" + std::to_string(s.config.session); }

void Expect(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error(what);
}

// "account/name/hair style/hair colour/look/sex/profession".
void OnCreate(SState& s, const std::string& body, std::vector<std::string>& replies) {
  const std::vector<std::string> f = Split(body);
  Expect(f.size() == 7 && f[0] == s.config.account, "a creation request of another form: " + body);
  auto& chars = s.config.characters;
  const bool taken = std::find(s.config.takenNames.begin(), s.config.takenNames.end(), f[1]) != s.config.takenNames.end();
  // Full slots are refused with the same code as a taken name. Only takenNames is searched, so a
  // name already among the characters is not refused here.
  if (taken || chars.size() >= kSlots) {
    replies.push_back(Message(MSG_CREATE_REFUSED, kRefusedNameTaken));
    return;
  }
  SCharacter c;
  c.name = f[1];
  // A style of 291 (0x0123) is split into 0x23 in the looks and 0x01 in looksByte. std::stoi
  // throws when a field does not start with a number, which happens before the character is added.
  const int hair = std::stoi(f[2]);
  c.looks[kHairStyleAt] = static_cast<char>(hair & 0xFF);
  c.looksByte = hair >> 8 & 0xFF;
  c.looks[kHairColorAt] = static_cast<char>(std::stoi(f[3]));
  c.look = std::stoi(f[4]);
  c.sex = std::stoi(f[5]);
  c.profession = std::stoi(f[6]);
  chars.push_back(c);
  replies.push_back(Message(MSG_CREATED));
}

// The body is the bare name, without the account. No reply is pushed; the change shows in the next
// list or deleted-list request.
void OnDelete(SState& s, const std::string& name) {
  auto& chars = s.config.characters;
  const auto it = std::find_if(chars.begin(), chars.end(), [&](const SCharacter& c) { return c.name == name; });
  Expect(it != chars.end(), "a deletion of a character that is not there: " + name);
  // Copied before the erase below, which invalidates the iterator.
  SDeleted gone{it->name, it->look, it->level, it->sex, s.config.deletionText};
  s.config.deleted.insert(s.config.deleted.begin(), gone);
  // New entries go in at the front, so the resize drops the oldest.
  if (s.config.deleted.size() > kDeletedKept) s.config.deleted.resize(kDeletedKept);
  chars.erase(it);
}

void OnRestore(SState& s, const std::string& name, std::vector<std::string>& replies) {
  auto& gone = s.config.deleted;
  const auto it = std::find_if(gone.begin(), gone.end(), [&](const SDeleted& d) { return d.name == name; });
  // Unlike a deletion, an unknown name is answered with a refusal and does not throw. Neither list
  // changes in that case.
  if (it == gone.end() || s.config.characters.size() >= kSlots) {
    replies.push_back(Message(MSG_RESTORE_REFUSED));
    return;
  }
  // SDeleted keeps no looks bytes or profession, so a restored character comes back with the
  // defaults for them.
  SCharacter c;
  c.name = it->name;
  c.look = it->look;
  c.level = it->level;
  c.sex = it->sex;
  s.config.characters.push_back(c);
  gone.erase(it);
  replies.push_back(Message(MSG_RESTORED));
}

// "account/name" with "/code" once a picture was asked; true when the game
// server is named.
bool OnEnter(SState& s, const std::string& body, std::vector<std::string>& replies) {
  const std::vector<std::string> f = Split(body);
  Expect(f.size() >= 2 && f[0] == s.config.account, "an entry request of another form: " + body);
  const auto& chars = s.config.characters;
  Expect(std::any_of(chars.begin(), chars.end(), [&](const SCharacter& c) { return c.name == f[1]; }),
         "an entry with a character that is not there: " + f[1]);
  const std::string& picture = s.config.picture;
  // With a picture set, a request of two fields gets the picture, a wrong third field gets it
  // again under another message type, and the right one falls through to the game server. The
  // picture's size travels in 16 bits, so it must stay below 65,536 bytes.
  if (!picture.empty() && !s.picturePassed) {
    const uint16_t size = static_cast<uint16_t>(picture.size());
    if (f.size() < 3) {
      replies.push_back(Message(MSG_PICTURE, 0, size, 0, 0, picture));
      return false;
    }
    // An exact comparison, so letter case counts.
    if (f[2] != s.config.answer) {
      replies.push_back(Message(MSG_WRONG_CODE, 0, size, 0, 0, picture));
      return false;
    }
    s.picturePassed = true;
  }
  replies.push_back(Message(MSG_GAME_SERVER, 0, 0, 0, 0, s.config.gameAddress + "/" + std::to_string(s.config.gamePort)));
  return true;
}

}  // namespace

// Characters past the third are left out. Their professions travel in the header and not in the
// body, so the two must keep the same order.
std::string ListMessage(const std::vector<SCharacter>& characters) {
  uint8_t professions[kSlots] = {};
  std::string body;
  for (size_t i = 0; i < characters.size() && i < kSlots; i++) {
    const SCharacter& c = characters[i];
    professions[i] = static_cast<uint8_t>(c.profession);
    body += (c.lastPlayed ? "*" : "") + c.name + "/" + std::to_string(c.look) + "/" + std::to_string(c.level) + "/";
    // No slash follows the looks, so they must be exactly 12 bytes for the sex after them to be
    // found; shorter looks are filled with zeros.
    body += c.looks.substr(0, 12) + std::string(12 - std::min<size_t>(12, c.looks.size()), '\0');
    body += std::to_string(c.sex) + "/" + std::to_string(c.looksByte) + "/";
  }
  // The first two professions share one word, low byte first: 1 and 2 give 0x0201. The third has
  // the next word, and an empty slot stays 0.
  return Message(MSG_LIST, 0, static_cast<uint16_t>(professions[0] | professions[1] << 8), professions[2], 0, body);
}

std::string DeletedMessage(const std::vector<SDeleted>& deleted) {
  std::string body;
  for (const SDeleted& d : deleted) {
    // A fixed 0 stands between level and sex. The last entry also ends with a slash, and an empty
    // list gives an empty body.
    body += d.name + "/" + std::to_string(d.look) + "/" + std::to_string(d.level) + "/0/" + std::to_string(d.sex) + "/" +
            d.text + "/";
  }
  return Message(MSG_DELETED, 0, 0, 0, 0, body);
}

std::string Request(uint16_t type, const std::string& body) { return Message(type, 0, 0, 0, 0, body); }

std::vector<SServerStep> Script(const SCharServer& server, std::shared_ptr<SCharLog> log) {
  // Held by a shared pointer because the handler outlives this call; copies of the handler then
  // work on the same state.
  auto state = std::make_shared<SState>();
  state->config = server;
  state->log = log;
  ServerHandler handler = [state](const std::string& request, std::vector<std::string>& replies) {
    SState& s = *state;
    // Logged before the checks, so a request that ends the script with an error is still in the
    // log.
    if (s.log) s.log->requests.push_back(request);
    const std::string body = BodyOf(request);
    Expect(request.substr(0, 4) == std::string(4, '\0'), "a request with a first header field");
    switch (TypeOf(request)) {
      case REQ_LIST:
        Expect(body == AccountAndSession(s), "a list request of another account or session: " + body);
        // The mode goes ahead of the first list only; later list requests get the list alone.
        if (!s.modeSent) replies.push_back(Message(MSG_CREATE_MODE, 0, s.config.createMode));
        s.modeSent = true;
        replies.push_back(ListMessage(s.config.characters));
        return false;
      // These two are accepted without a reply or a check of their body.
      case REQ_WAITING:
      case REQ_NAME_CHECK:
        return false;
      case REQ_CREATE:
        OnCreate(s, body, replies);
        return false;
      case REQ_DELETE:
        OnDelete(s, body);
        return false;
      case REQ_DELETED:
        Expect(body == AccountAndSession(s), "a deleted-list request of another account or session: " + body);
        replies.push_back(DeletedMessage(s.config.deleted));
        return false;
      case REQ_RESTORE:
        OnRestore(s, body, replies);
        return false;
      case REQ_ENTER:
        return OnEnter(s, body, replies);
      default:
        throw std::runtime_error("an unexpected request of type " + std::to_string(TypeOf(request)));
    }
  };
  return {SServerStep::Serve(handler), SServerStep::AwaitClose()};
}

}  // namespace charscript
