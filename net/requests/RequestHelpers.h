// Shapes of request several families share: a request copying a given
// header, one whose body is a name, and a body given as bytes or as a text.
#pragma once

#include "net/GameControl.h"

// A request of a family that copies recog and param1-3 from a given header,
// with an optional body (none for a null body or a length of 0 or less).
int SendWithHeader(CGameControl& hub, WORD type, const MsgHeader& head, const void* body, int length);

// A name worth sending: not null, not empty, not blanks only.
bool RequestNameGiven(const char* name);

// A request whose body is a name (bytes 6-7 and 10-11 the given values), sent
// only when the name is given.
int SendNameRequest(CGameControl& hub, WORD type, const char* name, WORD param1 = 0, WORD param3 = 0);

// `length` bytes of body; with a length of 0 or less the body is a text
// (written without its terminator); nothing for a null body.
void WriteBytesOrText(ByteWriter& w, const void* body, int length);
