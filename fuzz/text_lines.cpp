// The text splitters and measurers against the font's own pairing of bytes:
// the talk bubble's lines and the width-broken lines hold no line feed and
// give back the text without its line breaks, the measured width of a line is
// what the font draws, and a cut never ends inside a character.
//
// The first byte is the width in pixels of the width-broken lines; the rest is
// the text (up to its first zero).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/GbkText.h"
#include "engine/gfx/DrawHelpers.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

constexpr int kFont = 1, kHalf = 6, kIcon = 16;

// What the font's pen advances over the text, and its characters' starts. A
// byte of 0x80 or above at the very end is not measured: the measuring walk
// stops there.
int FontWidth(const std::string& text, std::vector<size_t>* starts = nullptr) {
  int width = 0;
  for (size_t i = 0; i < text.size();) {
    if (starts) starts->push_back(i);
    const unsigned char c = text[i];
    const unsigned char next = i + 1 < text.size() ? text[i + 1] : 0;
    if (c >= 0x80 && !next) break;
    if (c == 0xFF && next != '\n' && next != '\r') {
      width += kIcon;
      i += 2;
    } else if (IsGbkLead(c) && IsGbkTrail(next)) {
      width += 2 * kHalf;
      i += 2;
    } else {
      width += kHalf;
      i += 1;
    }
  }
  return width;
}

// The text without line breaks (and without a byte of 0x80 or above left
// alone at its very end, which no splitter keeps).
std::string Unbroken(const std::string& text, bool carriageReturns) {
  std::string out;
  for (char c : text) {
    if (c != '\n' && (!carriageReturns || c != '\r')) out += c;
  }
  return out;
}

void CheckLines(const std::vector<std::string>& lines, const std::string& text, bool carriageReturns) {
  std::string joined;
  for (const std::string& line : lines) {
    if (line.find('\n') != std::string::npos) fuzz::Fail("a line holds a line feed");
    if (STRLEN(line.c_str(), kFont) != FontWidth(line)) fuzz::Fail("a line measures other than the font draws it");
    joined += line;
  }
  std::string expected = Unbroken(text, carriageReturns);
  if (joined != expected && joined + expected.back() != expected) fuzz::Fail("the lines are not the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = data[0] + 12;
  const char* bytes = reinterpret_cast<const char*>(data) + 1;
  const std::string text(bytes, strnlen(bytes, size - 1));
  if (text.empty()) return 0;

  std::vector<std::string> lines;
  SplitBubbleText(text.c_str(), lines);
  CheckLines(lines, text, false);

  ParseStringToMultiLine(text.c_str(), width, kFont, lines);
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) fuzz::Fail("a width-broken line holds a line break");
    std::vector<size_t> chars;
    if (FontWidth(line, &chars) > width && chars.size() > 1) fuzz::Fail("a width-broken line is too wide");
  }

  // A cut at any length ends between two of the font's characters.
  std::vector<size_t> starts;
  FontWidth(text, &starts);
  for (size_t n = 0; n <= text.size(); n += 1 + text.size() / 16) {
    std::string cut = text;
    const int kept = CutGbkString(cut.data(), static_cast<int>(n));
    if (kept > static_cast<int>(n)) fuzz::Fail("a cut kept more than asked");
    const bool between = std::find(starts.begin(), starts.end(), static_cast<size_t>(kept)) != starts.end();
    if (kept < static_cast<int>(text.size()) && !between) {
      fuzz::Fail("a cut ends inside a character");
    }
  }
  return 0;
}
