// Small shapes that many request builders share: a name that must not be
// empty or blanks only, and a caller's header with an optional body.
#pragma once

#include <cstring>

#include "engine/core/GbkText.h"
#include "net/GameControl.h"

// A name worth sending: not null, not empty, not blanks only.
inline bool RequestNameGiven(const char* name) {
  return name && *name && !IsAllSpace(name, static_cast<int>(strlen(name)));
}

// The type, the caller's header fields (recog and parameters, as `withRecog`
// says) and the body, when there is one.
inline int SendHeaderAndBody(CGameControl& hub, WORD type, const MsgHeader& head, bool withRecog, const void* body,
                             int length) {
  ByteWriter w = hub.BeginRequest(type, withRecog ? head.recog : 0, head.param1, head.param2, head.param3);
  if (body && length > 0) w.Bytes(body, length);
  return hub.SendRequest(w);
}

// A request whose body is a name, sent only when the name is given.
inline int SendNameRequest(CGameControl& hub, WORD type, const char* name) {
  if (!RequestNameGiven(name)) return 0;
  ByteWriter w = hub.BeginRequest(type);
  w.Bytes(name, static_cast<int>(strlen(name)));
  return hub.SendRequest(w);
}
