// Readers of '/'-separated fields, lines and separator-split pieces of text,
// most of it server data. A field that does not fit its destination is refused
// (false, position unchanged), never cut or overrun.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The next field from pos up to the next '/' or the end of the text, copied
// with a terminator; pos moves past the '/'. False when nothing is left.
bool GetSlashField(const char* text, int& pos, char* out, int outSize);
// The same within the first end bytes of a text that may have no terminator.
bool GetSlashFieldN(const char* text, int& pos, char* out, int outSize, int end);
// The next field (at most 127 bytes). With digits set it must be all decimal
// digits and is stored as a number (an empty field gives 0); without it its
// first four bytes, zero-padded, are stored as they are.
bool GetSlashFieldInt(const char* text, int& pos, int& value, bool digits);
// The next field within the first end bytes, all decimal digits.
bool GetSlashFieldUInt(const char* text, int& pos, unsigned& value, int end);
// The next field read as an unsigned decimal number.
bool GetSlashFieldU(const char* text, int& pos, unsigned& value);

template <size_t N>
bool GetSlashField(const char* text, int& pos, char (&out)[N]) {
  return GetSlashField(text, pos, out, static_cast<int>(N));
}
template <size_t N>
bool GetSlashFieldN(const char* text, int& pos, char (&out)[N], int end) {
  return GetSlashFieldN(text, pos, out, static_cast<int>(N), end);
}

// The line from pos up to the next line feed or the end; pos moves past the
// line feed. Null for a null text or a position outside it. The line stays
// valid until the next call.
const char* GetTextLine(const char* text, int& pos);

// Moves the part of source before the first separator into out and keeps the
// rest after it; without a separator all of source moves to out.
std::string& ParseString(std::string& out, std::string& source, char separator);
// Splits length bytes at every separator: n separators give n + 1 pieces,
// empty ones included. Returns the number of pieces.
int ParsePara(std::vector<std::string>& out, const char* data, int length, char separator);

// A text field of a fixed-size record: its offset and size in bytes. A full
// field has no terminator of its own.
struct SFixedTextField {
  int nOffset;
  int nSize;
};

// Copies each field of the record into its row of out, terminated; fields
// that do not fit a row, or lie past the record, come out empty.
template <size_t Rows, size_t RowSize>
void CopyFixedTextFields(const unsigned char* record, int recordSize, const SFixedTextField (&fields)[Rows],
                         char (&out)[Rows][RowSize]) {
  for (size_t i = 0; i < Rows; ++i) {
    const SFixedTextField& f = fields[i];
    out[i][0] = '\0';
    if (f.nOffset < 0 || f.nSize < 0 || f.nOffset + f.nSize > recordSize || static_cast<size_t>(f.nSize) >= RowSize)
      continue;
    for (int b = 0; b < f.nSize; ++b) out[i][b] = static_cast<char>(record[f.nOffset + b]);
    out[i][f.nSize] = '\0';
  }
}

