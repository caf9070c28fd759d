/*
 * Fills and empties the entries of the guild list page. Names are copied whole or not at all, so
 * the fixed fields stay terminated.
 */
#include "model/guild/GuildListMgr.h"

#include <cstring>

REGISTER_TAG_CLASS(CGuildList, CCtrlBaseTag, "CGuildList", 1);
REGISTER_TAG_CLASS(CGuildListMgr, CCtrlBaseTag, "CGuildListMgr", 1);

namespace {

void CopyName(char* field, int size, const char* text) {
  if (!text) return;
  const size_t length = strlen(text);
  // Equal length is refused too, as the terminator needs a byte: an 18-byte field takes at most
  // 17.
  if (length >= static_cast<size_t>(size)) return;
  memcpy(field, text, length + 1);
}

}  // namespace

void CGuildList::ReadGuildName(const char* text) { CopyName(guildName, kGuildNameSize, text); }

void CGuildList::ReadHeaderName(const char* text) { CopyName(headName, kHeadNameSize, text); }

void CGuildListMgr::ClearData() {
  for (CGuildList& entry : entries) {
    entry.guildName[0] = 0;
    entry.headName[0] = 0;
    entry.memberCount = 0;
  }
  count = page = valueB = 0;
  total = 0;
}
