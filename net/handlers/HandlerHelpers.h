// Small helpers of the handler families.
#pragma once

#include <string>

#include "net/GameControl.h"

// Walks a text field by field: when the source holds the separator, the
// result is the part before its first occurrence and the source keeps the
// part after it; otherwise the result is the whole source and the source
// becomes empty.
void ParseSubString(std::string& result, std::string& source, char separator);

// Whether the automatically managed window of the code is open.
bool IsAutoWndOpen(int code);

// A request of a family that copies recog and param1-3 from a given header,
// with an optional body (none for a null body or a length of 0 or less).
int SendWithHeader(CGameControl& hub, WORD type, const MsgHeader& head, const void* body, int length);

// A name worth sending: not null, not empty, not blanks only.
bool RequestNameGiven(const char* name);

// A request whose body is a name (bytes 6-7 and 10-11 the given values), sent
// only when the name is given.
int SendNameRequest(CGameControl& hub, WORD type, const char* name, WORD param1 = 0, WORD param3 = 0);
