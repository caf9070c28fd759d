/*
 * Turns a mission message into one record and empties the seven record lists. AnalyseAndInit
 * checks the header, cuts the body to its text and draws the fields one after another from
 * GetSubString, whose position argument carries the progress between calls.
 */
#include "model/help/MissionMgr.h"

#include <cstdlib>
#include <cstring>

#include "net/GameControl.h"
#include "world/Character.h"

namespace {

constexpr char kFieldSeparator = '\x0C';
const char* const kListNames[CMissionMgr::kListCount] = {"taskinfo",  "jobinfo",  "petinfo",  "marryinfo",
                                                          "guildinfo", "comminfo", "otherinfo"};

// Text without leading digits gives 0, and only the low 16 bits are kept: "65537" becomes 1.
WORD DecimalWord(const std::string& text) { return static_cast<WORD>(strtol(text.c_str(), nullptr, 10)); }

}  // namespace

void CMissionData::Clear() {
  m_wId = m_wLevel = m_wKind = m_wParam = m_wAbandonable = 0;
  m_strStatus.clear();
  m_strName.clear();
  m_strGuide.clear();
}

bool CMissionData::GetSubString(const std::string& text, size_t& pos, std::string& out) {
  out.clear();
  if (pos >= text.size()) return false;
  const size_t end = text.find(kFieldSeparator, pos);
  out = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  pos = end == std::string::npos ? text.size() : end + 1;
  return !out.empty();
}

bool CMissionData::AnalyseAndInit(const BYTE* message, int length) {
  Clear();
  MsgHeader head;
  if (!message || !ReadMsgHeader(message, length, head)) return false;
  m_wId = head.param1;
  // The body is a text: it ends at the payload's end or its first zero.
  const char* body = reinterpret_cast<const char*>(message) + MsgHeader::kSize;
  // The header check above must come first: a length below kSize would make this subtraction
  // negative and the bound huge.
  const std::string text(body, strnlen(body, static_cast<size_t>(length - MsgHeader::kSize)));
  size_t pos = 0;
  std::string field;
  WORD* const numbers[] = {&m_wLevel, &m_wKind, &m_wParam, &m_wAbandonable};
  for (WORD* number : numbers) {
    // An empty field answers false but still moves pos, so its number stays 0 and the later fields
    // keep their places.
    if (GetSubString(text, pos, field)) *number = DecimalWord(field);
  }
  for (std::string* out : {&m_strStatus, &m_strName, &m_strGuide}) GetSubString(text, pos, *out);
  return true;
}

void CMissionMgr::ClearMission(int index) {
  if (index < 0 || index > kAllLists) return;
  for (int i = 0; i < kListCount; i++) {
    // kAllLists is 7, one past the last index, so it passes the range check and skips no list.
    if (index != kAllLists && i != index) continue;
    m_Lists[i].records.clear();
    m_Lists[i].complete = 0;
    m_Lists[i].page = 0;
  }
}

const char* CMissionMgr::ListName(int index) { return kListNames[index >= 0 && index < kListCount ? index : 0]; }

void CMissionMgr::ClearAll() {
  if (g_pCharacter) g_pCharacter->m_MissionMgr.ClearMission(kAllLists);
}
