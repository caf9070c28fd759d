/*
 * Takes text apart in two ways: cursor readers that return one field or line per call and advance
 * pos, and splitters that work on a whole string. The '/' readers all go through ReadField, which
 * moves pos only on success; the number readers then check the copied field and put pos back if it
 * is not a number.
 */
#include "engine/core/TextFields.h"

#include <cstdlib>
#include <cstring>

namespace {

// Numeric fields are read through a buffer of this size.
const int NUMBER_FIELD = 128;
// Lines of GetTextLine: as large as the shared text buffer.
const int LINE_BUFFER = 159776;

// Copies the field that starts at pos and ends at '/', a zero or limit.
bool ReadField(const char* text, int& pos, char* out, int outSize, int limit) {
  // Being at the end counts as nothing left, so "a/" yields one field, while "a//b" yields "a", an
  // empty field and "b".
  if (!text || !out || outSize <= 0 || pos < 0 || pos >= limit || text[pos] == '\0') return false;
  int end = pos;
  while (end < limit && text[end] != '\0' && text[end] != '/') ++end;
  const int length = end - pos;
  // Equal length is refused too, because the terminator needs a byte.
  if (length >= outSize) return false;
  memcpy(out, text + pos, length);
  out[length] = '\0';
  pos = end < limit && text[end] == '/' ? end + 1 : end;
  return true;
}

int TextLimit(const char* text) { return text ? static_cast<int>(strlen(text)) : 0; }

// An empty field passes, as there is no character to reject.
bool AllDigits(const char* field) {
  for (const char* p = field; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  return true;
}

// Decimal digits to a number, wrapping like a 32-bit register.
unsigned DigitsValue(const char* field) {
  // Unsigned arithmetic makes the wrap well defined: "4294967297" gives 1.
  unsigned value = 0;
  for (const char* p = field; *p; ++p) value = value * 10 + static_cast<unsigned>(*p - '0');
  return value;
}

}  // namespace

bool GetSlashField(const char* text, int& pos, char* out, int outSize) {
  return ReadField(text, pos, out, outSize, TextLimit(text));
}

bool GetSlashFieldN(const char* text, int& pos, char* out, int outSize, int end) {
  return ReadField(text, pos, out, outSize, end);
}

bool GetSlashFieldInt(const char* text, int& pos, int& value, bool digits) {
  char field[NUMBER_FIELD];
  const int start = pos;
  if (!GetSlashField(text, pos, field)) return false;
  if (!digits) {
    char raw[4] = {};
    // strnlen keeps the copy inside the text, so "ab" is stored as 'a', 'b', 0, 0.
    memcpy(raw, field, strnlen(field, 4));
    memcpy(&value, raw, 4);
    return true;
  }
  if (!AllDigits(field)) {
    // The read has already moved pos past the field, so it must be restored before refusing.
    pos = start;
    return false;
  }
  value = static_cast<int>(DigitsValue(field));
  return true;
}

bool GetSlashFieldUInt(const char* text, int& pos, unsigned& value, int end) {
  char field[NUMBER_FIELD];
  const int start = pos;
  if (!GetSlashFieldN(text, pos, field, end)) return false;
  if (!AllDigits(field)) {
    pos = start;
    return false;
  }
  value = DigitsValue(field);
  return true;
}

bool GetSlashFieldU(const char* text, int& pos, unsigned& value) {
  char field[NUMBER_FIELD];
  const int start = pos;
  if (!GetSlashField(text, pos, field)) return false;
  // what "%u" accepts: blanks, a sign and digits
  const char* p = field;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  if (*p == '+' || *p == '-') ++p;
  if (*p < '0' || *p > '9') {
    pos = start;
    return false;
  }
  // Conversion stops at the first non-digit after the number: "12x" gives 12, and "-1" wraps to
  // 4294967295.
  value = static_cast<unsigned>(strtoul(field, nullptr, 10));
  return true;
}

const char* GetTextLine(const char* text, int& pos) {
  static char line[LINE_BUFFER];
  if (!text || pos < 0) return nullptr;
  const int length = static_cast<int>(strlen(text));
  if (pos >= length) return nullptr;
  const char* start = text + pos;
  const char* feed = static_cast<const char*>(memchr(start, '\n', length - pos));
  const int lineLength = feed ? static_cast<int>(feed - start) : length - pos;
  // A longer line is cut to leave room for the terminator, but pos still skips all of it, so the
  // next call starts on a new line.
  const int kept = lineLength < LINE_BUFFER - 1 ? lineLength : LINE_BUFFER - 1;
  memcpy(line, start, kept);
  line[kept] = '\0';
  pos += feed ? lineLength + 1 : lineLength;
  return line;
}

std::string& ParseString(std::string& out, std::string& source, char separator) {
  const size_t at = source.find(separator);
  if (at == std::string::npos) {
    out = source;
    source.clear();
  } else {
    out = source.substr(0, at);
    source.erase(0, at + 1);
  }
  return out;
}

int ParsePara(std::vector<std::string>& out, const char* data, int length, char separator) {
  out.clear();
  if (!data || length < 0) return 0;
  const char* start = data;
  const char* end = data + length;
  for (const char* p = data; p < end; ++p) {
    if (*p != separator) continue;
    out.emplace_back(start, p);
    start = p + 1;
  }
  // The piece after the last separator is added even when empty: "a/b/" split at '/' gives three
  // pieces, and a length of 0 gives one.
  out.emplace_back(start, end);
  return static_cast<int>(out.size());
}
