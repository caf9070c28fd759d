// The client's guild requests: message 883 with a sub-type, parameters A and
// B and a body of no text, one text, or two texts joined by one zero byte
// (no terminator).
#pragma once

#include "platform/win32/Types.h"

enum : WORD {
  GUILD_REQ_ASK = 100,            // the guild's data
  GUILD_REQ_ADMIT = 102,          // a proposer's name
  GUILD_REQ_LEAVE = 103,          // no body: leave; a member's name: expel
  GUILD_REQ_CREATE_GROUP = 104,
  GUILD_REQ_DELETE_GROUP = 105,
  GUILD_REQ_RENAME_GROUP = 106,   // old name, new name
  GUILD_REQ_MOVE_MEMBER = 107,    // member name, group name
  GUILD_REQ_APPLY = 109,          // head's name and reason, or a name alone
  GUILD_REQ_REJECT = 110,
  GUILD_REQ_PASS_HEAD = 114,
  GUILD_REQ_LIST = 115,           // B: the page
  GUILD_REQ_ANNOUNCE = 117,
  GUILD_REQ_BUILDING_UP = 120,    // A: building id, B: its level + 1
  GUILD_REQ_CONTRIBUTE = 121,     // A: magic cores
  GUILD_REQ_LEARN_SKILL = 122,    // A: skill id, B: own level + 1
  GUILD_REQ_RELATION = 123,       // A: 0 friendly, 1 hostile; B: 0 list, 1 end, 4 picker
  GUILD_REQ_SKILL_UP = 125,       // A: skill id, B: the guild's level + 1
};

// Sends the request when its row allows the body given: a sub-type the client
// never sends, a body the row does not take, or a missing text sends nothing
// (0); otherwise the hub's result.
int SendGuildRequest(WORD subType, WORD a = 0, WORD b = 0, const char* text = nullptr, const char* second = nullptr);
