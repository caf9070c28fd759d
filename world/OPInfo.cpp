#include "world/OPInfo.h"

#include <algorithm>
#include <cstring>

#include "data/Good.h"
#include "engine/core/TextFields.h"
#include "platform/bytes/ByteReader.h"

namespace {

// Offset and size of the text fields by type, after the 13-byte looks record,
// one byte, sex, profession and nine bytes.
const SFixedTextField kInfoTextFields[COPInfo::TEXT_TYPES] = {{25, 16},  {41, 14},  {55, 14},  {69, 16},  {85, 10},
                                                     {95, 18},  {113, 18}, {131, 22}, {153, 12}, {165, 2}};

}  // namespace

void COPInfo::Clear() {
  std::memset(m_byInfo, 0, KEPT_FROM);
  std::memset(m_byInfo + KEPT_FROM + KEPT_SIZE, 0, SIZE - KEPT_FROM - KEPT_SIZE);
  CopyTexts();
}

void COPInfo::SetInfo(const BYTE* record, int length) {
  if (!record || length < 0) length = 0;
  if (length > SIZE) length = SIZE;
  std::memset(m_byInfo, 0, sizeof(m_byInfo));
  ByteReader r(record, length);
  r.Bytes(m_byInfo, length);
  CopyTexts();
}

void COPInfo::CopyTexts() {
  CopyFixedTextFields(m_byInfo, SIZE, kInfoTextFields, m_szTexts);
}

const char* COPInfo::GetInfoText(int type) const {
  return type >= 0 && type < TEXT_TYPES ? m_szTexts[type] : nullptr;
}

void CBabyInfo::Clear() { std::memset(m_byData, 0, sizeof(m_byData)); }

void CBabyInfo::SetData(const BYTE* bytes, int length) {
  if (bytes && length > 0) std::memcpy(m_byData, bytes, std::min(length, kSize));
}

void CBabyInfo::SetOption(const BYTE* list, int length) { ApplyPatchList(m_byData, kSize, list, length, "CBabyInfo::SetOption"); }

void CBabyInfo::SetMotherBuff(int32_t first, BYTE second, WORD third, WORD fourth) {
  m_nMotherBuff0 = first;
  m_byMotherBuff1 = second;
  m_wMotherBuff[0] = third;
  m_wMotherBuff[1] = fourth;
}

void CBabyInfo::SetName(int32_t id, const char* name, int length) {
  m_nBabyId = id;
  const int n = name ? std::clamp(length, 0, kNameSize) : 0;
  if (n > 0) std::memcpy(m_szName, name, n);
  m_szName[n] = 0;
}
