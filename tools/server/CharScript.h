// The character server's part of the scripted loopback server: it answers
// the client as a character server does after the login server's hand-over.
// It lists the account's characters, creates them (refusing names it is told
// are taken), deletes them into the list of deleted characters, restores
// them, asks for the answer to a verification picture before entering when it
// has one, and names the game server when a character is chosen. Requests it
// does not expect end the script with an error that names them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/server/ScriptServer.h"

namespace charscript {

// A character of the list (544): its name, look, level, twelve looks bytes,
// sex and the looks byte; the header carries its profession.
struct SCharacter {
  std::string name;
  int look = 0;
  int level = 0;
  std::string looks = std::string(12, '\0');
  int sex = 0;
  int looksByte = 0;
  int profession = 0;
  bool lastPlayed = false;  // the name goes with a leading "*"
};

// A deleted character (534).
struct SDeleted {
  std::string name;
  int look = 0;
  int level = 0;
  int sex = 0;
  std::string text;  // how it was deleted
};

struct SCharServer {
  std::string account;
  uint32_t session = 0;
  uint16_t createMode = 9;           // sent (131) before the first list
  std::vector<SCharacter> characters;  // at most three
  std::vector<SDeleted> deleted;       // at most four, newest first
  std::vector<std::string> takenNames;  // creation refused with "name exists" (522 reason 2)
  std::string deletionText = "今日删除";
  std::string picture;               // a picture (BMP) to answer before entering; empty: none
  std::string answer;                // its answer, as the client sends it (lower case)
  std::string gameAddress = "127.0.0.1";
  int gamePort = 0;
};

// What the character server received, request by request (written on its
// thread; read after the server's Wait).
struct SCharLog {
  std::vector<std::string> requests;
};

// Serves until it names the game server, then keeps the connection until the
// client closes it.
std::vector<SServerStep> Script(const SCharServer& server, std::shared_ptr<SCharLog> log = nullptr);

// The payloads the server sends, for the tests and the fuzz seeds.
std::string ListMessage(const std::vector<SCharacter>& characters);
std::string DeletedMessage(const std::vector<SDeleted>& deleted);
// The character server's requests as the client sends them.
std::string Request(uint16_t type, const std::string& body = std::string());

}  // namespace charscript
