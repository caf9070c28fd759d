/*
 * Steps through GBK text one character at a time, so that measuring, cutting, copying and wrapping
 * work on whole characters. NextGbkChar decides where a character ends, and a result equal to its
 * argument tells the loops to stop. CharWidth turns the step into a width for both STRLENRANGE and
 * ParseStringToMultiLine, so measured and wrapped text agree.
 */
#include "engine/core/GbkText.h"

#include <cstring>


namespace {

const int ICON_WIDTH = 16;

bool IsIcon(const char* p) { return static_cast<unsigned char>(*p) == 0xFF; }

// Width of the character at p, which runs up to next.
int CharWidth(const char* p, const char* next, int size) {
  if (next - p == 1) return size / 2;
  // Rounded down to an even number, so a two-byte character is exactly as wide as two single ones:
  // size 13 gives 12.
  return IsIcon(p) ? ICON_WIDTH : size / 2 * 2;
}

}  // namespace

const char* NextGbkChar(const char* p) {
  if (!p || *p == '\0') return p;
  const unsigned char c = static_cast<unsigned char>(p[0]), next = static_cast<unsigned char>(p[1]);
  if (c < 0x80) return p + 1;
  // A high byte right before the terminator yields p itself; a step of two would carry the
  // caller's loop past the end of the text.
  if (next == '\0') return p;
  if (next == '\n' || next == '\r') return p + 1;  // line breaks always break
  return IsIcon(p) || (IsGbkLead(c) && IsGbkTrail(next)) ? p + 2 : p + 1;
}

const char* NextGbkCharIn(const char* p, const char* end) {
  const char* next = NextGbkChar(p);
  if (next <= p) next = p + 1;
  return next < end ? next : end;
}

int STRLENRANGE(const char* text, const char* end, int font) {
  if (!text) return 0;
  const int size = GbkFontSize(font);
  int width = 0;
  const char* p = text;
  while (*p && (!end || p < end)) {
    const char* next = NextGbkChar(p);
    if (next == p) break;
    width += CharWidth(p, next, size);
    p = next;
  }
  return width;
}

int STRLEN(const char* text, int font) { return STRLENRANGE(text, nullptr, font); }

int CutGbkString(char* text, int n) {
  if (!text) return 0;
  const int length = static_cast<int>(strlen(text));
  if (n >= length) return length;
  if (n < 0) n = 0;
  int i = 0;
  while (i < n) {
    const int step = static_cast<int>(NextGbkChar(text + i) - (text + i));
    // For "a" and a two-byte character with n = 2, the step at i = 1 would reach 3, so n falls
    // back to 1.
    if (step <= 0 || i + step > n) {
      n = i;  // the last kept byte would start a character: drop it too
      break;
    }
    i += step;
  }
  text[n] = '\0';
  return n;
}

int BoundedGbkCopy(char* out, int size, const char* text) {
  if (!out || size <= 0) return 0;
  int n = 0;
  if (text) {
    const char* p = text;
    while (*p) {
      const char* next = NextGbkChar(p);
      // One byte stays reserved for the terminator: with size 4, two two-byte characters need 4 >
      // 3, so only the first is copied.
      if (next == p || next - text > size - 1) break;
      p = next;
    }
    n = static_cast<int>(p - text);
    memcpy(out, text, n);
  }
  out[n] = '\0';
  return n;
}

bool IsAllSpace(const char* text, int n) {
  if (!text) return true;
  for (int i = 0; i < n; ++i) {
    if (text[i] != ' ') return false;
  }
  return true;
}

int LimitLineBreaks(const char* text, std::string& out) {
  out.clear();
  if (!text) return 0;
  const int KEPT_BREAKS = 5;
  int count = 0;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '#' && p[1] == 'r') {
      // Breaks past the fifth are dropped but still counted: seven leave five in out and return 7.
      if (++count <= KEPT_BREAKS) out.append(p, 2);
      ++p;
      continue;
    }
    out += *p;
  }
  return count;
}

void ParseStringToMultiLine(const char* text, int width, int font, std::vector<std::string>& lines) {
  lines.clear();
  if (!text || width <= 0) return;
  const int size = GbkFontSize(font);
  const char* start = text;
  const char* p = text;
  int sum = 0;
  auto endLine = [&](const char* end) {
    // Empty lines are not stored, so two breaks in a row leave no blank line.
    if (end > start) lines.emplace_back(start, end);
    sum = 0;
  };
  while (*p) {
    if (*p == '\n' || *p == '\r') {
      endLine(p);
      if (*p++ == '\r' && *p == '\n') ++p;
      start = p;
      continue;
    }
    const char* next = NextGbkChar(p);
    if (next == p) break;
    const int w = CharWidth(p, next, size);
    // With width 30 and characters 12 wide, the third would make 36, so it starts the next line.
    if (sum + w > width && p > start) {
      endLine(p);
      start = p;
    }
    sum += w;
    p = next;
  }
  endLine(p);
}

bool IsPlainGbkFileName(const char* name) {
  // Two dots are refused anywhere in the name, so "a..b" fails too.
  if (!name || !*name || std::strstr(name, "..")) return false;
  for (const char* p = name; *p;) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    const char* next = NextGbkChar(p);
    if (next == p) return false;  // a lead byte without its second byte
    // A second byte is part of its character (0x5C among them); one outside
    // the range of second bytes ("/" after a lead byte) is no character.
    if (next - p == 2) {
      const unsigned char second = static_cast<unsigned char>(p[1]);
      if (second < 0x40 || second == 0x7F || second == 0xFF) return false;
    }
    p = next;
  }
  return true;
}
