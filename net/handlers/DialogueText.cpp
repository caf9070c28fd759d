#include "net/handlers/DialogueText.h"

#include <cstring>
#include <string_view>

#include "engine/core/GbkText.h"
#include "model/shop/ExchangeState.h"

namespace {

constexpr char kDialogueEscape = '\t';
constexpr size_t kDialogueEscapeChars = 4;
constexpr size_t kDialogueCut = 40;  // bytes of a plain piece or a label

// The value of the leading hexadecimal digits of two characters (0 for none).
char HexPair(char first, char second) {
  int value = 0;
  for (char c : {first, second}) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    value = value * 16 + digit;
  }
  return static_cast<char>(value);
}

// At most kDialogueCut bytes of the text, never ending inside a character.
std::string_view CutPiece(std::string_view text) {
  if (text.size() <= kDialogueCut) return text;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* p = begin;
  for (const char* next = NextGbkCharIn(p, end); next - begin <= static_cast<long>(kDialogueCut);
       next = NextGbkCharIn(p, end)) {
    p = next;
  }
  return text.substr(0, p - begin);
}

void AddSegment(SDialogueLine& line, std::string_view text, std::string_view command = {}) {
  line.push_back({std::string(text), std::string(command)});
}

// A line without links: wrapped at the last space of its first 40 bytes while
// it is longer than 40 bytes; without such a space the rest stays whole.
void AddPlainLine(std::string_view text, std::vector<SDialogueLine>& lines) {
  while (text.size() > kDialogueCut) {
    const size_t space = text.substr(0, kDialogueCut).rfind(' ');
    if (space == std::string_view::npos) break;
    lines.emplace_back();
    AddSegment(lines.back(), text.substr(0, space));
    text.remove_prefix(space + 1);
  }
  lines.emplace_back();
  AddSegment(lines.back(), text);
}

// Whether a line with "<" can be read: it must hold a ">", and when its first
// ">" comes before its first "<", another ">" must follow that "<".
bool LinksReadable(std::string_view text) {
  const size_t open = text.find('<');
  const size_t close = text.find('>');
  if (close == std::string_view::npos) return false;
  return close > open || text.find('>', open) != std::string_view::npos;
}

// A line with links: plain pieces and "<label/command>" links in turn. A "<"
// not closed after it, or a ">" before the next "<", drops the rest.
void AddLinkLine(std::string_view text, std::vector<SDialogueLine>& lines) {
  lines.emplace_back();
  SDialogueLine& line = lines.back();
  for (;;) {
    const size_t open = text.find('<');
    if (open == std::string_view::npos) {
      AddSegment(line, CutPiece(text));
      return;
    }
    const size_t close = text.find('>');
    if (close == std::string_view::npos || close < open) return;
    AddSegment(line, CutPiece(text.substr(0, open)));
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    const size_t slash = inside.find('/');
    if (slash != std::string_view::npos) AddSegment(line, CutPiece(inside.substr(0, slash)), inside.substr(slash + 1));
    text.remove_prefix(close + 1);
  }
}

// The part cut at backslashes (a line feed right after one is skipped) into
// lines; false at the first line that cannot be read.
bool AddLines(std::string_view part, std::vector<SDialogueLine>& lines) {
  for (;;) {
    const size_t cut = part.find('\\');
    const std::string_view line = part.substr(0, cut);
    if (line.find('<') == std::string_view::npos) {
      AddPlainLine(line, lines);
    } else {
      if (!LinksReadable(line)) return false;
      AddLinkLine(line, lines);
    }
    if (cut == std::string_view::npos) return true;
    part.remove_prefix(cut + 1);
    if (!part.empty() && part.front() == '\n') part.remove_prefix(1);
  }
}

}  // namespace

std::string UnescapeDialogueText(const std::string& text) {
  // Escapes are replaced in place: the two bytes of one go back in front of
  // the unread rest, since either of them may be a TAB that starts the next.
  std::string t = text.substr(0, text.find('\0'));
  size_t write = 0, read = 0;
  bool escaping = true;
  while (read < t.size()) {
    if (!escaping || t[read] != kDialogueEscape) {
      t[write++] = t[read++];
      continue;
    }
    if (t.size() - read - 1 < kDialogueEscapeChars) {  // too short: the rest stays as it is
      escaping = false;
      continue;
    }
    const char first = HexPair(t[read + 1], t[read + 2]);
    const char second = HexPair(t[read + 3], t[read + 4]);
    read += 3;
    t[read] = first;
    t[read + 1] = second;
    if (first == '\0') t.resize(read);  // a zero byte ends the text
    else if (second == '\0') t.resize(read + 1);
  }
  t.resize(write);
  return t;
}

bool ParseDialogueText(const std::string& text, SExchangeState& state) {
  const std::string t = UnescapeDialogueText(text);
  const std::string_view all(t);
  const size_t slash = all.find('/');
  state.menuText.assign(all.substr(0, slash));
  const size_t dollar = all.find('$');
  const size_t mainStart = slash == std::string_view::npos ? 0 : slash + 1;
  const size_t mainEnd = dollar == std::string_view::npos ? all.size() : dollar;
  const std::string_view mainPart = mainStart < mainEnd ? all.substr(mainStart, mainEnd - mainStart) : std::string_view();
  if (!AddLines(mainPart, state.listB)) return false;
  state.listC.clear();
  if (dollar == std::string_view::npos) return true;
  const std::string_view extra = dollar + 2 < all.size() ? all.substr(dollar + 2) : std::string_view();
  return AddLines(extra, state.listC);
}
