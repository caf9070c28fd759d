/*
 * Checks the texts of a guild request against a table before anything goes out. SendGuildRequest
 * finds the row of the sub-type, GuildReqBodyOf builds the body which that row's kind allows, and
 * the hub gets the header and body together. Texts that do not fit stop the request before a
 * header is made.
 */
#include "model/guild/GuildRequests.h"

#include <cstring>
#include <string>

#include "net/GameControl.h"

namespace {

enum GuildReqBody {
  GUILD_BODY_NONE,      // no text
  GUILD_BODY_TEXT,      // one non-empty text
  GUILD_BODY_TEXT_OPT,  // none or one text
  GUILD_BODY_TWO,       // two non-empty texts
  GUILD_BODY_ONE_OR_TWO, // a text, and a second that may be empty
};

struct SGuildReqRow {
  WORD subType;
  GuildReqBody body;
};

const SGuildReqRow kGuildReqRows[] = {
    {GUILD_REQ_ASK, GUILD_BODY_NONE},          {GUILD_REQ_ADMIT, GUILD_BODY_TEXT},
    {GUILD_REQ_LEAVE, GUILD_BODY_TEXT_OPT},    {GUILD_REQ_CREATE_GROUP, GUILD_BODY_TEXT},
    {GUILD_REQ_DELETE_GROUP, GUILD_BODY_TEXT}, {GUILD_REQ_RENAME_GROUP, GUILD_BODY_TWO},
    {GUILD_REQ_MOVE_MEMBER, GUILD_BODY_TWO},   {GUILD_REQ_APPLY, GUILD_BODY_ONE_OR_TWO},
    {GUILD_REQ_REJECT, GUILD_BODY_TEXT},       {GUILD_REQ_PASS_HEAD, GUILD_BODY_TEXT},
    {GUILD_REQ_LIST, GUILD_BODY_NONE},         {GUILD_REQ_ANNOUNCE, GUILD_BODY_TEXT},
    {GUILD_REQ_BUILDING_UP, GUILD_BODY_NONE},  {GUILD_REQ_CONTRIBUTE, GUILD_BODY_NONE},
    {GUILD_REQ_LEARN_SKILL, GUILD_BODY_NONE},  {GUILD_REQ_RELATION, GUILD_BODY_TEXT},
    {GUILD_REQ_SKILL_UP, GUILD_BODY_NONE},
};

bool GuildReqGiven(const char* text) { return text && *text; }

// The body of a row from the texts given; false when they do not fit it.
bool GuildReqBodyOf(GuildReqBody kind, const char* text, const char* second, std::string& body) {
  switch (kind) {
    case GUILD_BODY_NONE:
      return !text && !second;
    case GUILD_BODY_TEXT_OPT:
      // Only a null text counts as none. An empty string falls through and is refused, so a blank
      // member name cannot turn an expulsion into the player's own leaving.
      if (!text) return !second;
      [[fallthrough]];
    case GUILD_BODY_TEXT:
      if (!GuildReqGiven(text) || second) return false;
      body = text;
      return true;
    case GUILD_BODY_ONE_OR_TWO:
      // A null second gives a plain one-text body, while an empty one falls through and keeps the
      // zero byte: "Bob" with "" makes 4 bytes.
      if (!second) return GuildReqBodyOf(GUILD_BODY_TEXT, text, nullptr, body);
      [[fallthrough]];
    case GUILD_BODY_TWO:
      if (!GuildReqGiven(text) || !second || (kind == GUILD_BODY_TWO && !*second)) return false;
      // The zero byte is added as a single char, so the string keeps and counts it: "ab" and "cd"
      // make 5 bytes.
      body = std::string(text) + '\0' + second;
      return true;
  }
  return false;
}

}  // namespace

int SendGuildRequest(WORD subType, WORD a, WORD b, const char* text, const char* second) {
  if (!g_pGameControl) return 0;
  for (const SGuildReqRow& row : kGuildReqRows) {
    if (row.subType != subType) continue;
    std::string body;
    if (!GuildReqBodyOf(row.body, text, second, body)) return 0;
    MsgHeader head;
    head.param1 = subType;
    head.param2 = a;
    head.param3 = b;
    // The size goes along because a two-text body holds a zero byte, where a C string would end.
    return g_pGameControl->SEND_Guild(head, body.data(), static_cast<int>(body.size()));
  }
  return 0;
}
