/*
 * Cuts a help text into tag objects. GetTag reads the name between the angle brackets, creates the
 * object through the class registry, hands the attributes to Create and, for a class with a body,
 * the enclosed text to AssignData. A successful call moves the caller's view past the tag, so
 * repeated calls walk through the text until one returns null. The Create overrides take their
 * values in order from one shrinking view of the attributes.
 */
#include "model/help/HelpScriptor.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/ExceptionLog.h"
#include "platform/win32/FileName.h"

namespace {

constexpr char kHelpTagCrLf[] = "\r\n";
constexpr size_t kHelpChunk = 1024;
constexpr size_t kMaxHelpFile = 4u << 20;

}  // namespace

void CHelpScriptor::GetSubString(std::string& out, std::string_view& text, char separator) {
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) {
    out.assign(text);
    text = {};
    return;
  }
  out.assign(text.substr(0, at));
  text.remove_prefix(at + 1);
}

int CHelpScriptor::NextNumber(std::string_view& attributes) {
  std::string token;
  GetSubString(token, attributes, ' ');
  return atoi(token.c_str());
}

std::unique_ptr<CHelpScriptor> CHelpScriptor::GetTag(std::string_view& script) {
  GUARD("CHelpScriptor::GetTag");
  const size_t open = script.find('<');
  const size_t close = script.find('>');
  // Both searches start at the front of the script, so a '>' in the text before the next tag also
  // ends the reading.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return nullptr;
  std::string_view tag = script.substr(open + 1, close - open - 1);
  std::string name;
  GetSubString(name, tag, ' ');
  if (name.empty()) return nullptr;
  const CTagClass* record = CTagClass::FindType(name.c_str());
  if (!record || !record->m_pfnCreateObject) return nullptr;
  std::unique_ptr<CCtrlBaseTag> object(record->m_pfnCreateObject());
  // The downcast below relies on this test. An object of any other registered class is freed here.
  if (!object || !object->IsKindOf(&CHelpScriptor::s_TagClass)) return nullptr;
  // Every record whose parents reach CHelpScriptor is a class derived from it.
  std::unique_ptr<CHelpScriptor> scriptor(static_cast<CHelpScriptor*>(object.release()));
  scriptor->Create(tag);
  if (!record->m_nHasBody) {
    script.remove_prefix(close + 1);
    return scriptor;
  }
  size_t bodyStart = close + 1;
  // One CR LF right after the opening tag is not part of the body: "<localtips 3 2>", a line
  // break, then "Hi</localtips>" gives the text "Hi".
  if (script.substr(bodyStart, 2) == kHelpTagCrLf) bodyStart += 2;
  const std::string closing = "</" + name + ">";
  const size_t end = script.find(closing, bodyStart);
  if (end == std::string_view::npos) return nullptr;  // never closed: nothing past it can be read
  scriptor->AssignData(script.substr(bodyStart, end - bodyStart));
  script.remove_prefix(end + closing.size());
  return scriptor;
}

void CImportHelp::Create(std::string_view attributes) {
  m_wId = static_cast<WORD>(NextNumber(attributes));
  m_wSubId = static_cast<WORD>(NextNumber(attributes));
  std::string title;
  // The title is a single token and ends at the first blank: "7 1 Pet care" gives id 7, sub-id 1
  // and title "Pet".
  GetSubString(title, attributes, ' ');
  m_strTitle = std::move(title);
}

// Each call adds one page. A tag has one body, so an article gets further pages only when
// CImportHelpMgr merges entries of the same key.
void CImportHelp::AssignData(std::string_view body) {
  auto page = std::make_unique<CScriptData>();
  page->SetParam64(kPageWidth, page->m_nLineHeight);
  page->SetScript(std::string(body).c_str());
  m_Pages.push_back(std::move(page));
}

void CScripterTester::Create(std::string_view attributes) {
  m_wId = static_cast<WORD>(NextNumber(attributes));
  m_wSubId = static_cast<WORD>(NextNumber(attributes));
  m_nValue = NextNumber(attributes);
}

void CLocalTips::Create(std::string_view attributes) {
  const WORD id = static_cast<WORD>(NextNumber(attributes));
  const WORD subId = static_cast<WORD>(NextNumber(attributes));
  // The id is widened to DWORD before the shift, so a high id cannot overflow a signed int.
  m_dwKey = static_cast<DWORD>(id) << 16 | subId;
}

void CLocalFreq::Create(std::string_view attributes) {
  // Attributes "0 5" give 1 in 5, "1" leaves the denominator at 2, and none at all keep 1 in 2.
  if (!attributes.empty()) {
    m_nNumerator = NextNumber(attributes);
    if (m_nNumerator == 0) m_nNumerator = 1;
  }
  if (!attributes.empty()) {
    m_nDenominator = NextNumber(attributes);
    if (m_nDenominator == 0) m_nDenominator = 1;
  }
}

bool ReadHelpFile(const char* path, std::string& text) {
  text.clear();
  FILE* file = path ? platform::OpenFile(path, "rb") : nullptr;
  if (!file) return false;
  char chunk[kHelpChunk];
  for (;;) {
    const size_t got = fread(chunk, 1, sizeof chunk, file);
    // Tested before the append, so the text never grows past the limit. The call still returns
    // true, with an empty text.
    if (text.size() + got > kMaxHelpFile) {
      LogException("ReadHelpFile: a help file over the size limit", __LINE__);
      text.clear();
      break;
    }
    text.append(chunk, got);
    // A short read is the end of the file or an error. A file of exactly 1,024 bytes takes a
    // second read, which gets 0.
    if (got < sizeof chunk) break;
  }
  fclose(file);
  return true;
}
