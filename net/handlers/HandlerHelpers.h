// Small helpers of the handler families.
#pragma once

#include <string>

// Walks a text field by field: when the source holds the separator, the
// result is the part before its first occurrence and the source keeps the
// part after it; otherwise the result is the whole source and the source
// becomes empty.
void ParseSubString(std::string& result, std::string& source, char separator);

// Whether the automatically managed window of the code is open.
bool IsAutoWndOpen(int code);
