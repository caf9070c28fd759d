#include "engine/core/CommandLine.h"

#include "engine/core/Config.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

SCommandLine g_CommandLine;

namespace {

struct KeyRule {
  const char* key;
  int limit;  // the value is kept only when shorter than this
  enum Kind { Text, Number } kind;
  size_t offset;
  size_t size;
};

#define TEXT_FIELD(f) offsetof(SCommandLine, f), sizeof(SCommandLine::f)
#define INT_FIELD(f) offsetof(SCommandLine, f), sizeof(int)

const KeyRule kKeys[] = {
    {"ip", 16, KeyRule::Text, TEXT_FIELD(szIp)},
    {"port", 8, KeyRule::Number, INT_FIELD(nPort)},
    {"servername", 32, KeyRule::Text, TEXT_FIELD(szServerName)},
    {"user", 32, KeyRule::Text, TEXT_FIELD(szUser)},
    {"password", 32, KeyRule::Text, TEXT_FIELD(szPassword)},
    {"areaname", 32, KeyRule::Text, TEXT_FIELD(szAreaName)},
    {"imenable", 8, KeyRule::Number, INT_FIELD(nImEnable)},
    {"follow", 8, KeyRule::Number, INT_FIELD(nFollow)},
};

#undef TEXT_FIELD
#undef INT_FIELD

// Stores a value by its key; unknown keys are skipped.
void StoreValue(const char* key, const char* value) {
  for (const KeyRule& rule : kKeys) {
    if (std::strcmp(rule.key, key) != 0) continue;
    if (static_cast<int>(std::strlen(value)) >= rule.limit) return;
    char* field = reinterpret_cast<char*>(&g_CommandLine) + rule.offset;
    if (rule.kind == KeyRule::Text) {
      std::memset(field, 0, rule.size);
      std::memcpy(field, value, std::strlen(value));
    } else {
      int n = std::atoi(value);
      std::memcpy(field, &n, sizeof(n));
    }
    return;
  }
}

}  // namespace

int ExtractToken(const char* text, char open, char close, char* out, int outSize) {
  if (!text || !*text || *text != open || open == close) return 0;
  int i = 1;
  int n = 0;
  while (text[i] && text[i] != close) {
    // A GBK lead byte always takes its second byte, even when that byte is the
    // closing character.
    int len = (static_cast<unsigned char>(text[i]) > 0x80 && text[i + 1]) ? 2 : 1;
    for (int k = 0; k < len; ++k, ++i)
      if (n < outSize - 1) out[n++] = text[i];
  }
  if (i == 1) return 0;
  if (outSize > 0) out[n] = '\0';
  return i;
}

namespace {

// Overwrites the word after the blanks at text (up to the next blank) with '*'.
void BlankWord(char* text) {
  while (*text == ' ') ++text;
  while (*text && *text != ' ') *text++ = '*';
}

}  // namespace

void ParseCommandLine(char* text) {
  if (!text || !*text) {
    g_CommandLine.bGiven = false;
    return;
  }
  char key[64];
  char value[256];
  char* p = std::strchr(text, '-');
  while (p) {
    int keyEnd = ExtractToken(p, '-', ':', key, sizeof(key));
    if (keyEnd == 0) break;
    LowerAscii(key);
    char* valueStart = p + keyEnd;
    int valueEnd = ExtractToken(valueStart, ':', ' ', value, sizeof(value));
    if (valueEnd == 0) {
      // "-password: SECRET": no value, and the parse ends here; but the word
      // after the blank was meant as the password and must not stay in the text.
      if (std::strcmp(key, "password") == 0 && *valueStart == ':') BlankWord(valueStart + 1);
      break;
    }
    StoreValue(key, value);
    if (std::strcmp(key, "password") == 0) {
      std::memset(valueStart + 1, '*', valueEnd - 1);
      std::memset(value, 0, sizeof(value));
    }
    g_CommandLine.bGiven = true;
    p = std::strchr(valueStart + valueEnd, '-');
  }
}

namespace {

bool StartsWithNoCase(const char* s, const char* prefix) {
  for (; *prefix; ++s, ++prefix) {
    char c = *s;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *prefix) return false;
  }
  return true;
}

}  // namespace

void WipePasswordArguments(int argc, char** argv) {
  static const char kKey[] = "-password:";
  for (int i = 1; i < argc; ++i) {
    char* found = nullptr;
    for (char* s = argv[i]; *s; ++s) {
      if (StartsWithNoCase(s, kKey)) {
        found = s;
        break;
      }
    }
    if (!found) continue;
    char* v = found + sizeof(kKey) - 1;
    if (*v) {
      while (*v && *v != ' ') *v++ = '*';
    } else if (i + 1 < argc) {
      BlankWord(argv[i + 1]);  // "-password: SECRET" arrives as two arguments
    }
  }
}
