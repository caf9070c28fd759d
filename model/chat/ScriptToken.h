// ReadScriptToken: the tokenizer of the help scripts' option texts. Reads one
// token from a moving cursor into a sized output.
#pragma once

// Copies the next token into out (at most size - 1 bytes, NUL-terminated;
// a longer token is cut, on a character boundary) and moves the cursor past
// the byte that ended it. The first byte always belongs to the token; the
// token then ends at the delimiter (true), or at CR, LF, "<", ">" or the end
// of the text (false). At the end of the text the token is empty, the result
// false and the cursor stays.
bool ReadScriptToken(char* out, int size, const char** cursor, char delimiter);
