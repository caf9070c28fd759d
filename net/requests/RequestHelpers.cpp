/*
 * Builds requests for a CGameControl: each sender begins one on the given hub, appends its body
 * bytes and returns the result of the hub's SendRequest. A refused name returns 0 before a request
 * is begun.
 */
#include "net/requests/RequestHelpers.h"

#include <cstring>

#include "engine/core/GbkText.h"

int SendWithHeader(CGameControl& hub, WORD type, const MsgHeader& head, const void* body, int length) {
  ByteWriter w = hub.BeginRequest(type, head.recog, head.param1, head.param2, head.param3);
  if (body && length > 0) w.Bytes(body, length);
  return hub.SendRequest(w);
}

bool RequestNameGiven(const char* name) { return name && *name && !IsAllSpace(name, static_cast<int>(strlen(name))); }

int SendNameRequest(CGameControl& hub, WORD type, const char* name, WORD param1, WORD param3) {
  if (!RequestNameGiven(name)) return 0;
  ByteWriter w = hub.BeginRequest(type, 0, param1, 0, param3);
  w.Bytes(name, static_cast<int>(strlen(name)));
  return hub.SendRequest(w);
}

void WriteBytesOrText(ByteWriter& w, const void* body, int length) {
  if (!body) return;
  // Without a positive length the body must be zero-terminated, since strlen measures it.
  if (length <= 0) length = static_cast<int>(std::strlen(static_cast<const char*>(body)));
  if (length > 0) w.Bytes(body, length);
}
