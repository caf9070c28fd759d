#include "data/XmlPKMagicMgr.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "platform/win32/FileName.h"
#include "world/Character.h"

namespace {

const tagXmlAttr kPKLevelAttrs[] = {
    XmlAttr<&CxmlPKMagicLevel::m_nLvl>("Lvl", "0"),
    XmlAttr<&CxmlPKMagicLevel::m_nMoney>("Money", "0"),
    XmlAttr<&CxmlPKMagicLevel::m_nReputation>("Reputation", "0"),
    kXmlAttrEnd,
};

const tagXmlAttr kPKMagicAttrs[] = {
    XmlAttr<&CXmlPKMagic::m_nId>("Id", "0"),
    XmlAttr<&CXmlPKMagic::m_nJob>("Job", "0"),
    XmlAttr<&CXmlPKMagic::m_nPassive>("Passive", "0"),
    XmlAttr<&CXmlPKMagic::m_nNatrue>("Natrue", "0"),
    XmlAttr<&CXmlPKMagic::m_nPosX>("PosX", "0"),
    XmlAttr<&CXmlPKMagic::m_nPosY>("PosY", "0"),
    XmlAttr<&CXmlPKMagic::m_nIcon>("Icon", "0"),
    XmlAttr<&CXmlPKMagic::m_strName>("Name"),
    kXmlAttrEnd,
};

const char kConsumePath[] = "..\\data\\help\\PKSkillConsume.txt";
// A line is read 1,023 bytes at a time.
constexpr size_t kCostPieceSize = 1023;
// What the 70 rows can take: a piece of 1,023 bytes and the carriage return a
// text-mode read drops before its line feed.
constexpr size_t kConsumeReadLimit = CXmlPKMagicMgr::kCostRows * (kCostPieceSize + 1);

// Up to `count` decimal numbers as "%d %d %d" scans them: blanks skipped, an
// optional sign and digits each; stops at the first that is missing. Values
// beyond the int range saturate. Returns how many were read.
int ScanCostNumbers(const char* text, int* out, int count) {
  int read = 0;
  for (; read < count; read++) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text) break;
    out[read] = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    text = end;
  }
  return read;
}

}  // namespace

const tagXmlAttrTable CxmlPKMagicLevel::s_AttrTable = {&CXmlObj::s_AttrTable, kPKLevelAttrs};
const tagXmlAttrTable CXmlPKMagic::s_AttrTable = {&CXmlObj::s_AttrTable, kPKMagicAttrs};

void CXmlPKMagicMgr::ClearCosts() {
  std::memset(m_nReputation, 0, sizeof m_nReputation);
  std::memset(m_nMoney, 0, sizeof m_nMoney);
}

void CXmlPKMagicMgr::Clear() {
  m_Magics.clear();
  ClearCosts();
}

bool CXmlPKMagicMgr::InitChildElement(TiXmlElement* element) {
  return XmlReadKeepFirst<CXmlPKMagic>(element, "magic", false, m_Magics, [](const CXmlPKMagic& m) { return m.m_nId; });
}

bool CXmlPKMagicMgr::LoadFile(const char* path) {
  GUARD("CXmlPKMagicMgr::LoadFile");
  const bool loaded = LoadPlainFile(path);
  LoadConsume();
  return loaded;
}

void CXmlPKMagicMgr::LoadConsume() {
  GUARD("CXmlPKMagicMgr::LoadConsume");
  ClearCosts();
  FILE* file = platform::OpenFile(kConsumePath, "rb");
  if (!file) return;
  std::string bytes(kConsumeReadLimit, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  ReadConsume(bytes.data(), bytes.size());
}

void CXmlPKMagicMgr::ReadConsume(const char* text, size_t size) {
  ClearCosts();
  // A text-mode read turns each CR LF into LF.
  std::string lines;
  lines.reserve(size);
  for (size_t i = 0; i < size; i++) {
    if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  size_t at = 0;
  for (int row = 0; row < kCostRows && at < lines.size(); row++) {
    // One piece: up to and with the line feed, at most 1,023 bytes.
    size_t end = at;
    while (end < lines.size() && end - at < kCostPieceSize && lines[end] != '\n') end++;
    if (end < lines.size() && lines[end] == '\n' && end - at < kCostPieceSize) end++;
    const std::string piece = lines.substr(at, end - at);
    at = end;
    int values[3];
    const int read = ScanCostNumbers(piece.c_str(), values, 3);
    if (read > 1) m_nReputation[row] = values[1];
    if (read > 2) m_nMoney[row] = values[2];
  }
}

int CXmlPKMagicMgr::CostAt(const int* column) const {
  if (!g_pCharacter) return 0;
  const int row = g_pCharacter->GetLevel() - g_pCharacter->m_byPassivePoints - 29;
  return row >= 0 && row < kCostRows ? column[row] : 0;
}
