// Walking, measuring and cutting GBK text. A byte of 0x80 or above starts a
// two-byte character; a pair starting with 0xFF is an inline icon 16 pixels
// wide. Nothing here splits a two-byte character.
#pragma once

#include <string>
#include <vector>

// The font's pairing of bytes, which every walk over text follows so that
// what is measured and cut is what the font draws: a lead byte 0x81-0xFE and
// a trail byte 0x40-0xFE are one character; 0xFF and the byte after it are an
// inline icon; any other byte stands alone.
// The first byte of an inline icon.
inline constexpr unsigned char kIconLead = 0xFF;
inline bool IsGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool IsGbkTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE; }

// The next character by the font's pairing, except that a line feed or a
// carriage return is never the second byte of a character (a line break
// always breaks a line); stays at the terminating zero and at a byte of 0x80
// or above followed by it.
const char* NextGbkChar(const char* p);
inline char* NextGbkChar(char* p) { return const_cast<char*>(NextGbkChar(static_cast<const char*>(p))); }
// The next character of a run that ends at end: always at least one byte on,
// never past end (a lead byte without its second byte is one character).
const char* NextGbkCharIn(const char* p, const char* end);

// The pixel height of a font: 12 for font 1, 14 for font 2, 0 for others.
inline int GbkFontSize(int font) { return font == 1 ? 12 : font == 2 ? 14 : 0; }

// Pixel width of a text in a font: half the font size per byte, 16 per icon.
int STRLEN(const char* text, int font);
// The same for the characters that start before end.
int STRLENRANGE(const char* text, const char* end, int font);

// Ends the text at no more than n bytes without splitting a character and
// returns the new length.
int CutGbkString(char* text, int n);

// Copies text into out (size bytes with the terminator), cut before the first
// character that would not fit; returns the length written.
int BoundedGbkCopy(char* out, int size, const char* text);

// True when the first n bytes are all blanks.
bool IsAllSpace(const char* text, int n);

// Copies a chat text keeping only its first five "#r" line breaks; returns how
// many the text held.
int LimitLineBreaks(const char* text, std::string& out);

// Breaks a text into lines no wider than width pixels at line feeds, carriage
// returns and where the next character would not fit; empty lines are dropped.
void ParseStringToMultiLine(const char* text, int width, int font, std::vector<std::string>& lines);

// Whether a name from outside (a character's name) may name a file inside a
// folder: not empty, no ".." and no control byte, and no "/" or "\\" outside
// a two-byte character (the second byte of a GBK character may be 0x5C),
// and no two-byte character with a second byte outside 0x40-0xFE.
bool IsPlainGbkFileName(const char* name);
