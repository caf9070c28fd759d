/*
 * Keeps two raw records of fixed size and hands out parts of them. Whatever COPInfo method changes
 * its record ends with CopyTexts, so the strings from GetInfoText match the bytes; code writing
 * m_byInfo directly gets no such refresh. CBabyInfo takes a record from SetData and patches from
 * SetOption, both kept within the record's size.
 */
#include "world/OPInfo.h"

#include <algorithm>
#include <cstring>

#include "engine/core/TextFields.h"
#include "platform/bytes/ByteReader.h"
#include "world/OptionList.h"

namespace {

// Offset and size of the text fields by type, after the 13-byte looks record,
// one byte, sex, profession and nine bytes.
const SFixedTextField kInfoTextFields[COPInfo::TEXT_TYPES] = {{25, 16},  {41, 14},  {55, 14},  {69, 16},  {85, 10},
                                                     {95, 18},  {113, 18}, {131, 22}, {153, 12}, {165, 2}};

}  // namespace

void COPInfo::Clear() {
  // The two fills cover bytes 0-15 and 25-166, so bytes 16-24 survive here, while SetInfo replaces
  // them too.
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

void CBabyInfo::Clear() { *this = CBabyInfo(); }

// Nothing is zeroed first: bytes past a shorter record keep their former values.
void CBabyInfo::SetData(const BYTE* data, int length) {
  if (!data || length < 0) length = 0;
  if (length > kSize) length = kSize;
  ByteReader r(data, length);
  r.Bytes(m_byData, length);
}

// Entries applied before a bad one stay applied.
void CBabyInfo::SetOption(const BYTE* list, int length) {
  WalkOptionList(list, length, kSize, ".\\Character", 1413, [](int, int) { return true; },
                 [this](int position, int size, ByteReader& r) { r.Bytes(m_byData + position, size); });
}

void CBabyInfo::SetMotherBuff(int32_t value1, WORD value2, WORD value3, int32_t value4) {
  m_nMotherBuff1 = value1;
  m_wMotherBuff2 = value2;
  m_wMotherBuff3 = value3;
  m_nMotherBuff4 = value4;
}

void CBabyInfo::SetName(int32_t id, const char* name, int length) {
  m_nBabyId = id;
  // The array has 17 bytes, so a 16-byte name still leaves index 16 for the terminator.
  const int n = name ? std::clamp(length, 0, static_cast<int>(kNameSize)) : 0;
  if (n > 0) std::memcpy(m_szName, name, n);
  m_szName[n] = 0;
}

DWORD CBabyInfo::GetColor(int grade) {
  static const DWORD kColors[] = {0xb469691e, 0xb400ff00, 0xb40096ff, 0xb4ff00ff, 0xb4ff4600};
  return grade >= 0 && grade < 5 ? kColors[grade] : 0xffffff00;
}
