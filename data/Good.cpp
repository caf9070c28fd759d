/*
 * Reads and writes the fields of an item or pet record at fixed byte offsets, and keeps totals
 * that depend on the packs in step with it. Server data enters through SetWire, SetData, SetExt
 * and the two patch methods; SetData and ApplyPatch then call MiscUpdateGood, which picks recounts
 * by class and shape. Emptying a live record runs a broader refresh instead. The single-field
 * setters start no recount, so a caller that changes a counted field has to ask for it.
 */
#include "data/Good.h"

#include <algorithm>
#include <cstring>

#include "world/GoodPacks.h"
#include "engine/core/GbkText.h"
#include "model/events/EventData.h"
#include "model/house/HouseData.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kGoodBagSlots = 43;

// The currency codes of the player's amounts.
enum { CURRENCY_TICKETS = 8, CURRENCY_SCORE = 16 };

// The bag's 43 records, or null while the player does not exist.
tagGood* Bag() { return CGoodPacks::FindPackHead(1); }

void StoreCurrency(int amount, int code) {
  if (g_pCharacter) g_pCharacter->SetCurrencyAmount(amount, code);
}

void UpdateHouseItem(const tagGood* good) {
  CHouseMiscMgr::UpdatePackMap();
  CHouseMiscMgr::UpdateMappedItems();
  CHouseMiscMgr::UpdateFurUpgradeTarget(good);
}

void RecountVolcanoPack(const tagGood*) { g_VolcanoIslandMgr.RecountPackTotal(); }

void RecountHoodles() {
  if (CSelfHelper* helper = GetSelfHelper()) helper->UpdateHoodleNum();
}

struct SGoodUpdate {
  int nStdMode;
  int nShape;  // -1: any
  void (*pfn)(const tagGood* good);
};

// MiscUpdateGood tries every row, so several rows may serve one record. Class 268 with shape 3
// recounts the tickets, while shape 29 recounts the volcano pack.
const SGoodUpdate kGoodUpdates[] = {
    {109, 1, [](const tagGood*) { MiscUpdateScoreNum(); }},
    {209, -1, UpdateHouseItem},
    {267, -1, [](const tagGood*) { RecountHoodles(); }},
    {268, 3, [](const tagGood*) { MiscUpdateJiangquanNum(); }},
    {268, 29, RecountVolcanoPack},
};

// What depends on the packs, refreshed when a live record empties.
void RefreshAfterClear() {
  // The record is already zeroed here and its class is lost, so these recounts run whatever it
  // held.
  if (g_pCharacter) g_pCharacter->m_MagicData.UpdateRelatives();
  RecountHoodles();
  MiscUpdateJiangquanNum();
  MiscUpdateScoreNum();
  g_VolcanoIslandMgr.RecountPackTotal();
}

}  // namespace

// Patches are applied as they are read, so those before a bad one stay in the target even when the
// result is false. For a 221-byte target, 2 bytes at offset 219 just fit, and 2 bytes at 220 end
// the list.
bool ApplyPatchList(BYTE* target, int size, const BYTE* patches, int length, const char* who) {
  if (!patches || length <= 0) return true;
  ByteReader list(patches, length);
  while (list.Remaining() > 0) {
    const int count = list.U16();
    const int offset = list.U16();
    const BYTE* bytes = list.Span(count);
    if (list.Failed()) {
      LogDroppedFrame("%s: a patch passes the end of its list", who);
      return false;
    }
    // A patch of no bytes only moves on.
    if (count > 0 && offset + count > size) {
      LogDroppedFrame("%s: a patch of %d bytes at %d passes the record", who, count, offset);
      return false;
    }
    ByteWriter w(target, size);
    w.Seek(offset);
    w.Bytes(bytes, count);
  }
  return true;
}

tagGood::tagGood() {
  // Clear reads the live flag before the kind, so 0 keeps it from testing bytes not yet set and
  // from refreshing counts while program-wide objects are still being built.
  m_dwLive = 0;
  Clear(0);
  m_dwLive = 1;
}

void tagGood::Clear(DWORD serial) {
  // Decided before the bytes are zeroed, because afterwards any record would read as kind 0, an
  // item. An empty live record also counts as an item, so clearing it again still refreshes.
  const bool refresh = serial == 0 && m_dwLive && (IsItem() || IsPet());
  memset(m_byWire, 0, sizeof m_byWire);
  PutDword(GOOD_OFS_SERIAL, serial);
  PutDword(GOOD_IMAGE_SIZE + 4, serial);
  m_nFromPack = 0;
  m_nFromPos = 0;
  // The counts are taken once the record is empty, so they leave it out.
  if (refresh) RefreshAfterClear();
}

void tagGood::SetSerial(DWORD serial) {
  if (serial == 0) {
    Clear(0);
  } else {
    PutDword(GOOD_OFS_SERIAL, serial);
  }
}

void tagGood::CopyFrom(const tagGood& other) {
  // memcpy must not be given overlapping ranges, so a copy onto itself is skipped.
  if (&other == this) return;
  memcpy(m_byWire, other.m_byWire, sizeof m_byWire);
  m_nFromPack = other.m_nFromPack;
  m_nFromPos = other.m_nFromPos;
}

void tagGood::SetWire(const BYTE* image, BYTE reset) {
  if (!image) {
    Clear(0);
    return;
  }
  // The extension keeps its old bytes. memmove allows the image to lie inside this same record.
  memmove(m_byWire, image, GOOD_IMAGE_SIZE);
  if (reset) {
    m_nFromPack = 0;
    m_nFromPos = 0;
  }
}

void tagGood::SetData(const BYTE* image) {
  // Null leaves the record as it is, unlike SetWire, which clears it.
  if (!image) return;
  memmove(m_byWire, image, GOOD_IMAGE_SIZE);
  MiscUpdateGood(this);
}

void tagGood::SetExt(const BYTE* block) {
  if (block) memmove(m_byWire + GOOD_IMAGE_SIZE, block, GOOD_EXT_SIZE);
}

void tagGood::ApplyPatch(const BYTE* patches, int length) {
  ApplyPatchList(m_byWire, GOOD_WIRE_SIZE, patches, length, "tagGood::ApplyPatch");
  // Runs even when the list was cut short, since earlier patches may already have changed the
  // record.
  MiscUpdateGood(this);
}

void tagGood::ApplyExtPatch(const BYTE* patches, int length) {
  // Offsets count from the start of the extension, so offset 0 is byte 156 of the record.
  ApplyPatchList(m_byWire + GOOD_IMAGE_SIZE, GOOD_EXT_SIZE, patches, length, "tagGood::ApplyExtPatch");
}

BYTE tagGood::GetByte(int offset) const {
  ByteReader r(m_byWire, GOOD_WIRE_SIZE);
  r.Seek(offset);
  return r.U8();
}

WORD tagGood::GetWord(int offset) const {
  ByteReader r(m_byWire, GOOD_WIRE_SIZE);
  r.Seek(offset);
  return r.U16();
}

DWORD tagGood::GetDword(int offset) const {
  ByteReader r(m_byWire, GOOD_WIRE_SIZE);
  r.Seek(offset);
  return r.U32();
}

void tagGood::GetText(int offset, int field, char* out, int size) const {
  if (!out || size <= 0) return;
  // Terminated before the offset is checked, so a bad offset gives an empty text.
  out[0] = '\0';
  if (offset < 0 || offset >= GOOD_IMAGE_SIZE) return;
  ByteReader r(m_byWire, GOOD_IMAGE_SIZE);
  r.Seek(offset);
  // A 16-byte field at offset 150 is cut to the 6 bytes left in the image.
  r.Text(out, size, std::min(field, GOOD_IMAGE_SIZE - offset));
}

WORD tagGood::GetShape() const {
  ByteReader r(m_byWire, GOOD_WIRE_SIZE);
  r.Seek(GOOD_OFS_SHAPE);
  return r.U16BE();
}

// For a pet the same two bytes hold the mood gauge, so the kind is checked before they are read as
// a stack.
WORD tagGood::GetAmount() const { return IsItem() ? GetWord(GOOD_OFS_AMOUNT) : 0; }
WORD tagGood::GetIndex() const { return IsItem() ? GetWord(GOOD_OFS_INDEX) : 0; }
BYTE tagGood::GetNeed() const { return IsItem() ? GetByte(GOOD_OFS_NEED) : 0; }
WORD tagGood::GetElementLevels() const { return IsItem() ? GetWord(GOOD_OFS_ELEMENT_LEVELS) : 0; }
BYTE tagGood::GetMallTag() const { return IsItem() ? GetByte(GOOD_OFS_MALL_TAG) : 0; }

int tagGood::GetElementLevel(int element) const {
  if (element < 0 || element >= GOOD_ELEMENTS) return 0;
  // Each element takes three bits, the lowest for element 0. A word of 26 gives level 2 for
  // element 0 and 3 for element 1.
  return (GetElementLevels() >> (3 * element)) & 7;
}

double tagGood::GetElementRate() const { return IsItem() ? GetWord(GOOD_OFS_ELEMENT_RATE) / 100.0 : 0.0; }

WORD tagGood::GetPetSkill(int slot) const {
  if (!IsPet() || slot < 0 || slot >= GOOD_PET_SKILLS) return 0;
  // The last slot, 11, reads bytes 126 and 127.
  return GetWord(GOOD_OFS_PET_SKILLS + 2 * slot);
}

BYTE tagGood::GetNameColor() const {
  // A pet keeps its wit in the quality byte, so it is coloured as quality 0.
  const BYTE quality = IsPet() ? 0 : GetQuality();
  return GetQualityColor(&quality);
}

void tagGood::SetName(const char* name) {
  char text[GOOD_NAME_SIZE];
  BoundedGbkCopy(text, sizeof text, name ? name : "");
  ByteWriter w(m_byWire, GOOD_WIRE_SIZE);
  w.Seek(GOOD_OFS_NAME);
  w.Text(text, GOOD_NAME_SIZE);
}

void tagGood::SetStdMode(int value) { PutWord(GOOD_OFS_STDMODE, value); }

void tagGood::SetShape(int value) {
  ByteWriter w(m_byWire, GOOD_WIRE_SIZE);
  w.Seek(GOOD_OFS_SHAPE);
  w.U16BE(static_cast<WORD>(value));
}

void tagGood::SetLooks(int value) { PutWord(GOOD_OFS_LOOKS, value); }
void tagGood::SetLevel(int value) { PutByte(GOOD_OFS_LEVEL, value); }
void tagGood::SetMoneyType(int value) { PutByte(GOOD_OFS_MONEY_TYPE, value); }
// The index is not checked: 4 reaches AC1 at offset 48, but 8 would reach the need byte at 56. The
// public setters pass 0 to 7.
void tagGood::SetCombat(int i, int value) { PutWord(GOOD_OFS_DC1 + 2 * i, value); }
void tagGood::SetNeed(int value) { PutByte(GOOD_OFS_NEED, value); }
void tagGood::SetPkNeed(int value) { PutByte(GOOD_OFS_PK_NEED, value); }
void tagGood::SetDura(int value) { PutWord(GOOD_OFS_DURA, value); }
void tagGood::SetDuraMax(int value) { PutWord(GOOD_OFS_DURA_MAX, value); }
// The kind is not checked here, so on a pet this overwrites the mood gauge.
void tagGood::SetAmount(int value) { PutWord(GOOD_OFS_AMOUNT, value); }
void tagGood::SetSex(int value) { PutByte(GOOD_OFS_SEX, value); }
void tagGood::SetPetMood(int value) { PutByte(GOOD_OFS_PET_MOOD, value); }
void tagGood::SetTagValue(int price) { PutDword(GOOD_OFS_PRICE, static_cast<DWORD>(price)); }

void tagGood::SetIndex(int value) {
  if (IsItem()) PutWord(GOOD_OFS_INDEX, value);
}
void tagGood::SetElementLevels(int value) {
  if (IsItem()) PutWord(GOOD_OFS_ELEMENT_LEVELS, value);
}
// Takes hundredths, while the getter returns the divided rate: 250 is read back as 2.5.
void tagGood::SetElementRate(int value) {
  if (IsItem()) PutWord(GOOD_OFS_ELEMENT_RATE, value);
}
void tagGood::SetExtraValue(int value) {
  if (IsItem()) PutWord(GOOD_OFS_EXTRA_VALUE, value);
}
void tagGood::SetMallTag(int value) {
  if (IsItem()) PutByte(GOOD_OFS_MALL_TAG, value);
}

void tagGood::PutByte(int offset, int value) {
  ByteWriter w(m_byWire, GOOD_WIRE_SIZE);
  w.Seek(offset);
  // Only the low 8 bits are kept, so 300 is stored as 44.
  w.U8(static_cast<BYTE>(value));
}

void tagGood::PutWord(int offset, int value) {
  ByteWriter w(m_byWire, GOOD_WIRE_SIZE);
  w.Seek(offset);
  // Only the low 16 bits are kept, so 65537 is stored as 1.
  w.U16(static_cast<WORD>(value));
}

void tagGood::PutDword(int offset, DWORD value) {
  ByteWriter w(m_byWire, GOOD_WIRE_SIZE);
  w.Seek(offset);
  w.U32(value);
}

void MiscUpdateGood(const tagGood* good) {
  if (!good) return;
  const int stdMode = good->GetStdMode(), shape = good->GetShape();
  for (const SGoodUpdate& u : kGoodUpdates) {
    if (u.nStdMode == stdMode && (u.nShape < 0 || u.nShape == shape)) u.pfn(good);
  }
}

void MiscUpdateJiangquanNum() {
  const tagGood* bag = Bag();
  // Without a bag the stored currency keeps its last value; a bag with no tickets sets it to 0.
  if (!bag) return;
  int total = 0;
  for (int i = 0; i < kGoodBagSlots; i++) {
    const tagGood& g = bag[i];
    if (!g.GetSerial() || g.GetStdMode() != 268 || g.GetShape() != 3) continue;
    // A record with no stack count is one ticket, so stacks of 5 and 0 add up to 6.
    total += g.IsItem() && g.GetAmount() >= 1 ? g.GetAmount() : 1;
  }
  StoreCurrency(total, CURRENCY_TICKETS);
}

void MiscUpdateScoreNum() {
  const tagGood* bag = Bag();
  if (!bag) return;
  int total = 0;
  for (int i = 0; i < kGoodBagSlots; i++) {
    const tagGood& g = bag[i];
    // The stack count plays no part: a record with AC1 30 and an amount of 5 adds 30.
    if (g.GetSerial() && g.GetStdMode() == 109 && g.GetShape() == 1) total += g.GetCombat(4);  // AC1
  }
  StoreCurrency(total, CURRENCY_SCORE);
}
