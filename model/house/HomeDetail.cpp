/*
 * Decodes numbered property records into one kept house description and a list of popularity
 * entries. ParseData and ParseRecord both split their bytes with ReadPropList and handle the
 * records in the order they arrive, so an earlier record can affect a later one. Apply stores a
 * value first and then posts to the window that shows it. The state lives in function-local
 * statics reached through Property, PopRand and EntranceId, so all callers share the same objects.
 */
#include "model/house/HomeDetail.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseScene.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

namespace {

// Copies min(length, sizeof field) bytes, little-endian, over the low bytes
// of the field; the bytes a short record does not carry keep their value.
template <class T>
void CopyLe(T& field, const BYTE* bytes, int length) {
  // Works on a byte image so that a short record replaces just the low bytes, whatever the byte
  // order of the machine. Example: a DWORD 0x11223344 and the two bytes AA BB give 0x1122BBAA.
  BYTE image[sizeof(T)];
  for (size_t i = 0; i < sizeof(T); i++) image[i] = static_cast<BYTE>(static_cast<uint64_t>(field) >> (8 * i));
  memcpy(image, bytes, std::min<size_t>(static_cast<size_t>(length), sizeof(T)));
  uint64_t value = 0;
  for (size_t i = 0; i < sizeof(T); i++) value |= static_cast<uint64_t>(image[i]) << (8 * i);
  field = static_cast<T>(value);
}

// An array property: all entries zeroed, then as many whole or partial
// entries as the record carries (at most the array's size).
template <class T, size_t N>
void CopyArray(T (&field)[N], const BYTE* bytes, int length) {
  std::fill(field, field + N, T{});
  // The last entry may be partial. Five bytes for a WORD[3] fill entries 0 and 1, and entry 2
  // starts at offset 4 with one byte left, which becomes its low byte. Entries beyond the record
  // stay 0, unlike a scalar field, which keeps its old value.
  for (size_t i = 0; i < N && static_cast<int>(i * sizeof(T)) < length; i++) {
    CopyLe(field[i], bytes + i * sizeof(T), length - static_cast<int>(i * sizeof(T)));
  }
}

// The message carries no value, so the field must be stored before this is called.
void Notify(UINT code, int type) { PostWnd(code, type, 0); }

}  // namespace

// Assigns a default-built record, so a field is reset by its initialiser in the class and needs no
// line here. The house id goes to 0 as well.
void CHomeDetailMgr::CHomeProperty::Clear() { *this = CHomeProperty(); }

// Fields without a record in the list keep their value, so a list may update just part of the
// description. A record with a new house id has to precede the fields of that house, because it
// wipes what was applied before it.
void CHomeDetailMgr::CHomeProperty::ParseData(const BYTE* bytes, int length) {
  GUARD("CHomeDetailMgr::CHomeProperty::ParseData");
  std::vector<SPropRecord> records;
  ReadPropList(bytes, length, records);
  for (const SPropRecord& record : records) Apply(record.wType, record.pData, record.wLength);
}

void CHomeDetailMgr::CHomeProperty::Apply(WORD id, const BYTE* p, int n) {
  // Takes all n bytes, zero bytes included, and replaces the old text; a record of length 0
  // empties it.
  const auto text = [&](std::string& field) { field.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(n)); };
  switch (id) {
    case PROP_HOUSE_ID: {
      // Starts from the kept id so that a short record alters its low bytes alone. The id is
      // stored after Clear, which would otherwise reset it to 0; an unchanged id leaves the other
      // fields as they are.
      DWORD value = m_dwHouseId;
      CopyLe(value, p, n);
      if (value != m_dwHouseId) Clear();
      m_dwHouseId = value;
      break;
    }
    case PROP_NAME: text(m_strName); break;
    case PROP_OWNER:
      text(m_strOwner);
      CHouseMiscMgr::UpdateWndOperPrivacy();
      break;
    case PROP_MOOD: text(m_strMood); break;
    case 4: CopyLe(m_dwValue4, p, n); break;
    case PROP_PRIVACY: CopyLe(m_byPrivacy, p, n); break;
    // Ids 6 to 9 select slots 0 to 3, so id 8 fills m_Goods[2]. The case labels keep the index in
    // range.
    case 6: case 7: case 8: case 9: {
      // The item image: min(length, 156) bytes into a cleared slot.
      BYTE image[GOOD_IMAGE_SIZE] = {};
      memcpy(image, p, std::min(n, GOOD_IMAGE_SIZE));
      m_Goods[id - PROP_GOOD_FIRST].SetWire(image, 1);
      break;
    }
    case 10: CopyLe(m_dwValue10, p, n); break;
    case 11: CopyLe(m_dwValue11, p, n); break;
    case 12: CopyLe(m_byValue12, p, n); break;
    case 13:
      CopyLe(m_dwEnergy, p, n);
      Notify(AUTO_HOUSE_POWER, 12);
      break;
    case 14:
      CopyLe(m_byLight, p, n);
      // Passes the light on to the scene at once; a byte other than 0 means on.
      CHouseScene::SetHouseLight(m_byLight != 0);
      break;
    case 15:
      CopyLe(m_dwSolarA, p, n);
      Notify(AUTO_HOUSE_POWER, 10);
      break;
    case 16:
      CopyLe(m_byPowerOn, p, n);
      Notify(AUTO_HOUSE_POWER, 11);
      break;
    case 17: CopyLe(m_wValue17, p, n); break;
    case 18: CopyLe(m_wValue18, p, n); break;
    case 19: CopyLe(m_dwEnergyMax, p, n); break;
    case 20: CopyLe(m_dwValue20, p, n); break;
    case 21: CopyLe(m_wSolarB, p, n); break;
    case 25: CopyLe(m_byWishForVisitors, p, n); break;
    case 26: CopyLe(m_byWishLevel, p, n); break;
    case 27: CopyLe(m_dwWishFee, p, n); break;
    case 28: CopyLe(m_dwFeesReceived, p, n); break;
    case PROP_WISH_IDS:
      CopyArray(m_wWishIds, p, n);
      // Counts whole ids by the record's length: 4 bytes give 2. The cap keeps the count within
      // the array for a longer record.
      m_byWishCount = static_cast<BYTE>(std::min(n / 2, static_cast<int>(WISH_SLOTS)));
      Notify(AUTO_MAGIC_WISH_CFG, 6);
      break;
    case 30: CopyLe(m_dwFengShui, p, n); break;
    case 31:
      CopyLe(m_byKeepOffline, p, n);
      Notify(AUTO_HOME_SETTING, 10);
      break;
    case 32: CopyLe(m_dwValue32, p, n); break;
    case 33: CopyLe(m_byKeeperLook, p, n); break;
    case PROP_WISH_COSTS:
      CopyArray(m_dwWishCosts, p, n);
      Notify(AUTO_MAGIC_WISH_CFG, 6);
      break;
    case PROP_WISH_USABLE:
      CopyArray(m_byWishUsable, p, n);
      Notify(AUTO_MAGIC_WISH_CFG, 6);
      break;
    case PROP_PASSWORD:
      CopyLe(m_byPassword, p, n);
      Notify(AUTO_HOME_SETTING, 11);
      break;
    case 37: CopyLe(m_dwValue37, p, n); break;
    case PROP_TOPIC:
      CopyLe(m_dwTopic, p, n);
      Notify(AUTO_HOME_DETAIL, 10);
      break;
    case 39: CopyLe(m_dwValue39, p, n); break;
    case 40: CopyLe(m_dwPopToday, p, n); Notify(AUTO_HOUSE_POPULARITY, 7); break;
    case 41: CopyLe(m_dwPopTotal, p, n); Notify(AUTO_HOUSE_POPULARITY, 7); break;
    case 42: CopyLe(m_dwPopRank, p, n); Notify(AUTO_HOUSE_POPULARITY, 7); break;
    case 43: CopyLe(m_dwCandies, p, n); Notify(AUTO_HOUSE_POPULARITY, 7); break;
    case 44: CopyLe(m_byCandyPerVisitor, p, n); Notify(AUTO_HOUSE_POPULARITY, 6); break;
    case 45: CopyLe(m_dwValue45, p, n); Notify(AUTO_HOUSE_POPULARITY, 7); break;
    case 46: CopyLe(m_dwCandiesToday, p, n); Notify(AUTO_HOUSE_POPULARITY, 7); break;
    case 47: CopyLe(m_dwPopPlace, p, n); Notify(AUTO_HOUSE_POPULARITY, 7); break;
    case PROP_GRADE: CopyLe(m_wGrade, p, n); break;
    case 49: CopyLe(m_bySpouse, p, n); break;
    case 50: text(m_strSpouse); break;
    case 51: CopyLe(m_byFemale, p, n); break;
    case 52:
      CopyLe(m_dwWishEnergy, p, n);
      Notify(AUTO_MAGIC_WISH, 8);
      break;
    case 53: CopyLe(m_dwFeeLimit, p, n); break;
    case PROP_WISH_EXTRA: CopyArray(m_dwWishExtra, p, n); break;
    case 55: CopyLe(m_dwOil, p, n); break;
    case PROP_LAST: CopyLe(m_dwOilMax, p, n); break;
    default: break;  // 22-24 and ids above 56 have no field
  }
}

// Appends to the list without emptying it, so a caller that wants a fresh list calls Clear first.
// Example: text A, u16 5, text B leaves A with 5 and B with 0.
void CHomeDetailMgr::CPopRandProperty::ParseRecord(const BYTE* bytes, int length) {
  GUARD("CHomeDetailMgr::CPopRandProperty::ParseRecord");
  std::vector<SPropRecord> records;
  ReadPropList(bytes, length, records);
  for (const SPropRecord& record : records) {
    ByteReader r(record.pData, record.wLength);
    if (record.wType == 0) {
      m_Records.push_back({std::string(reinterpret_cast<const char*>(record.pData), record.wLength)});
    } else if (m_Records.empty()) {
      // A number that comes before the first text has no entry to belong to, and back() on an
      // empty vector is undefined.
      continue;
    } else if (record.wType == 1) {
      const WORD value = r.U16();
      // A record too short for its number leaves the entry's value alone instead of merging the
      // bytes present, as CopyLe would.
      if (!r.Failed()) m_Records.back().wValue = value;
    } else if (record.wType == 2) {
      const DWORD value = r.U32();
      if (!r.Failed()) SetNinthWord(m_Records.back(), value);
    }
  }
}

const CHomeDetailMgr::CPopRandProperty::SRecord* CHomeDetailMgr::CPopRandProperty::GetAt(int i) const {
  // The pointer leads into the vector, so it is good until ParseRecord adds entries or the list is
  // cleared.
  return i >= 0 && static_cast<size_t>(i) < m_Records.size() ? &m_Records[static_cast<size_t>(i)] : nullptr;
}

CHomeDetailMgr::CHomeProperty& CHomeDetailMgr::Property() {
  // Built on the first call. Clear assigns over this same object, so references to it stay valid
  // when the house changes.
  static CHomeProperty property;
  return property;
}

CHomeDetailMgr::CPopRandProperty& CHomeDetailMgr::PopRand() {
  static CPopRandProperty records;
  return records;
}

DWORD& CHomeDetailMgr::EntranceId() {
  static DWORD id = 0;
  return id;
}

void SetNinthWord(CHomeDetailMgr::CPopRandProperty::SRecord& record, DWORD value) { record.dwValue = value; }

tagGood* GetPackHeadItem(CHomeDetailMgr::CHomeProperty& property, int index) {
  // Also null for a negative index. The item belongs to the property record and changes in place
  // with the next record for its slot.
  return index >= 0 && index < CHomeDetailMgr::CHomeProperty::GOOD_SLOTS ? &property.m_Goods[index] : nullptr;
}

const char* GetPrivacyName(int value) {
  static const char* const kNames[] = {"允许任何人进入", "需要验证", "不允许任何人进入"};
  return value >= 0 && value < 3 ? kNames[value] : nullptr;
}
