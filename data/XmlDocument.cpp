#include "data/XmlDocument.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/TextFile.h"

namespace {

struct SReference {
  const char* szText;
  char cValue;
};

// The named references of the data files, tried in this order.
const SReference kReferences[] = {
    {"&amp;", '&'}, {"&lt;", '<'},   {"&gt;", '>'},    {"&quot;", '"'},
    {"&apos;", '\''}, {"&rtn;", '\r'}, {"&nbsp;", ' '},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u == ' ' || u == '\t' || u == '\v' || u == '\f' || u == '\r' || u == '\n';
}

// Reads the reference at p (a '&') inside [p, end): its byte into out, and
// the number of characters it takes; a lone '&' takes one and stands for itself.
int ReadReference(const char* p, const char* end, char& out) {
  const size_t left = static_cast<size_t>(end - p);
  for (const SReference& r : kReferences) {
    const size_t n = strlen(r.szText);
    if (left >= n && memcmp(p, r.szText, n) == 0) {
      out = r.cValue;
      return static_cast<int>(n);
    }
  }
  if (left >= 5 && memcmp(p, "&#x", 3) == 0) {
    const int high = HexDigit(p[3]), low = HexDigit(p[4]);
    if (high >= 0 && low >= 0) {
      out = static_cast<char>(high * 16 + low);
      return left >= 6 ? 6 : 5;
    }
  }
  out = '&';
  return 1;
}

// Appends one byte of the wanted text so that the library reads it back:
// the bytes it would take as markup or as the end of a value go as references.
void AppendForLibrary(std::string& out, char c) {
  switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '"': out += "&quot;"; break;
    case '\0': out += "&#x0;"; break;
    default: out += c;
  }
}

// Element text from [p, end).
void AppendText(std::string& out, const char* p, const char* end) {
  while (p < end && IsBlank(*p)) p++;
  bool blank = false;      // a run of blanks waits for a visible character
  bool afterBreak = false;  // a line break came since the last visible character
  while (p < end) {
    const char c = *p;
    if (c == '\r' || c == '\n') {
      out += c;
      blank = false;
      afterBreak = true;
      p++;
    } else if (IsBlank(c)) {
      if (!afterBreak) blank = true;
      p++;
    } else {
      if (blank) out += ' ';
      blank = false;
      afterBreak = false;
      char value = c;
      p += c == '&' ? ReadReference(p, end, value) : 1;
      AppendForLibrary(out, value);
    }
  }
}

// A quoted attribute value from [p, end): white space kept, references replaced.
void AppendValue(std::string& out, const char* p, const char* end) {
  out += '"';
  while (p < end) {
    char value = *p;
    p += *p == '&' ? ReadReference(p, end, value) : 1;
    AppendForLibrary(out, value);
  }
  out += '"';
}

// What the library takes as the first character of an element name: a letter,
// "_" or any byte from 127 up.
bool IsNameStart(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 127 || isalpha(u) || c == '_';
}

bool StartsWith(const char* p, const char* end, const char* prefix) {
  const size_t n = strlen(prefix);
  return static_cast<size_t>(end - p) >= n && memcmp(p, prefix, n) == 0;
}

// The end of [p, end) after the first occurrence of the marker, or end.
const char* After(const char* p, const char* end, const char* marker) {
  const size_t n = strlen(marker);
  for (; static_cast<size_t>(end - p) >= n; p++) {
    if (memcmp(p, marker, n) == 0) return p + n;
  }
  return end;
}

// A start tag from its '<' as the library would read it, up to the first '>'
// outside quotes: quoted values are rewritten, names and unquoted values pass
// unchanged.
const char* AppendRawTag(std::string& out, const char* p, const char* end) {
  while (p < end) {
    const char c = *p;
    if (c == '"' || c == '\'') {
      const char* close = static_cast<const char*>(memchr(p + 1, c, static_cast<size_t>(end - p - 1)));
      if (!close) close = end;
      AppendValue(out, p + 1, close);
      p = close < end ? close + 1 : end;
      continue;
    }
    out += c;
    p++;
    if (c == '>') break;
  }
  return p;
}

struct SAttribute {
  std::string strName;
  std::string strValue;  // as written for the library
};

bool EndsName(char c) { return IsBlank(c) || c == '=' || c == '/' || c == '>' || c == '"' || c == '\''; }

// A start tag whose attributes are read one by one. A name given again
// (exactly) is applied each time in the data files, so the last one wins:
// the library refuses such a tag, so only the last of the name is written,
// which sets the same member to the same value. A tag that does not read as
// name="value" pairs is left to the library as it stands.
const char* AppendStartTag(std::string& out, const char* p, const char* end) {
  const char* q = p + 1;
  while (q < end && !IsBlank(*q) && *q != '/' && *q != '>') q++;
  const std::string head(p, q);
  std::vector<SAttribute> attrs;
  for (;;) {
    while (q < end && IsBlank(*q)) q++;
    if (q >= end || *q == '/' || *q == '>') break;
    const char* name = q;
    while (q < end && !EndsName(*q)) q++;
    SAttribute a{std::string(name, q), {}};
    while (q < end && IsBlank(*q)) q++;
    if (a.strName.empty() || q >= end || *q != '=') return AppendRawTag(out, p, end);
    for (q++; q < end && IsBlank(*q);) q++;
    if (q < end && (*q == '"' || *q == '\'')) {
      const char* close = static_cast<const char*>(memchr(q + 1, *q, static_cast<size_t>(end - q - 1)));
      if (!close) close = end;
      AppendValue(a.strValue, q + 1, close);
      q = close < end ? close + 1 : end;
    } else {
      const char* value = q;
      while (q < end && !IsBlank(*q) && *q != '/' && *q != '>') q++;
      a.strValue.assign(value, q);
    }
    attrs.push_back(std::move(a));
  }
  std::unordered_map<std::string, size_t> last;
  for (size_t i = 0; i < attrs.size(); i++) last[attrs[i].strName] = i;
  out += head;
  for (size_t i = 0; i < attrs.size(); i++) {
    if (last[attrs[i].strName] != i) continue;
    out += ' ';
    out += attrs[i].strName;
    out += '=';
    out += attrs[i].strValue;
  }
  return AppendRawTag(out, q, end);
}

void AppendRaw(std::string& out, const char* from, const char* to) { out.append(from, static_cast<size_t>(to - from)); }

}  // namespace

std::string ApplyXmlTextRules(const char* text, size_t size) {
  std::string out;
  if (!text) return out;
  out.reserve(size + size / 8);
  const char* p = text;
  const char* const end = text + size;
  while (p < end) {
    if (*p != '<') {
      const char* stop = static_cast<const char*>(memchr(p, '<', static_cast<size_t>(end - p)));
      if (!stop) stop = end;
      AppendText(out, p, stop);
      p = stop;
      continue;
    }
    const char* next;
    if (StartsWith(p, end, "<!--")) {
      next = After(p + 4, end, "-->");
    } else if (StartsWith(p, end, "<![CDATA[")) {
      next = After(p + 9, end, "]]>");
    } else if (p + 1 < end && IsNameStart(p[1])) {
      p = AppendStartTag(out, p, end);
      continue;
    } else {
      next = After(p + 1, end, ">");  // an end tag, a declaration or anything else
    }
    AppendRaw(out, p, next);
    p = next;
  }
  return out;
}

CXmlDocument::CXmlDocument() = default;
CXmlDocument::~CXmlDocument() = default;

bool CXmlDocument::Parse(const char* text, size_t size) {
  const std::string rewritten = ApplyXmlTextRules(text, size);
  m_pDoc = std::make_unique<TiXmlDocument>();
  // The rules above did the white-space work: the library keeps every byte.
  TiXmlBase::SetCondenseWhiteSpace(false);
  m_pDoc->Parse(rewritten.c_str(), nullptr, TIXML_ENCODING_LEGACY);
  return !m_pDoc->Error();
}

bool CXmlDocument::LoadFile(const char* path) {
  std::string bytes;
  if (!ReadDataFile(path, bytes, SIZE_MAX) || bytes.empty()) {
    m_pDoc.reset();
    return false;
  }
  // A text-mode read: CR LF pairs become LF, a lone CR stays.
  size_t w = 0;
  for (size_t r = 0; r < bytes.size(); r++) {
    if (bytes[r] == '\r' && r + 1 < bytes.size() && bytes[r + 1] == '\n') continue;
    bytes[w++] = bytes[r];
  }
  bytes.resize(w);
  return Parse(bytes.data(), bytes.size());
}

TiXmlElement* CXmlDocument::RootElement() const { return m_pDoc ? m_pDoc->RootElement() : nullptr; }
