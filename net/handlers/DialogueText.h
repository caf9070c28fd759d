// The text of an NPC dialogue as the server writes it: "\t" escapes of two
// hexadecimal bytes, the NPC's name before the first "/", main lines and an
// extra part after "$$", lines cut at backslashes, plain text wrapped at 40
// bytes and links written "<label/command>".
#pragma once

#include <string>

struct SExchangeState;

// Fills the record's name and both line lists from the text (which may hold
// zero bytes: the text ends at the first). False when a line holds a "<" that
// no ">" closes (or only a ">" before it): the record then keeps what was
// stored before that line, and the caller ends the message there.
bool ParseDialogueText(const std::string& text, SExchangeState& state);

// The text with its escapes replaced: while a TAB has at least four bytes
// after it, the first TAB and those four become two bytes, each read from two
// hexadecimal characters (a replaced zero byte ends the text).
std::string UnescapeDialogueText(const std::string& text);
