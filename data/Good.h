// tagGood: the one record of everything that sits in a pack slot, items of
// every class and pets. The record holds, in this order, the 156-byte image
// the server sends (copied unchanged), the 65-byte extension the server fills
// for the current pet, and three words only the client uses: the pack and slot
// an item was taken from while an operation holds it, and the live flag (0
// only while the constructor clears the record).
//
// The image and the extension are wire formats: the server's record patches
// address their bytes by offset, so they are kept as bytes and every field is
// read and written through the bounds-checked reader and writer at its offset.
// The kind word decides how later fields are read: 0 an item, 1 a pet; the
// getters and setters marked "items" answer 0 or do nothing for any other kind.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

constexpr int GOOD_IMAGE_SIZE = 156;
constexpr int GOOD_EXT_SIZE = 65;
// The bytes a record patch may reach: the image, then the extension.
constexpr int GOOD_WIRE_SIZE = GOOD_IMAGE_SIZE + GOOD_EXT_SIZE;

enum : DWORD { GOOD_KIND_ITEM = 0, GOOD_KIND_PET = 1 };

// Image offsets read by name elsewhere (tooltips, handlers, tip templates).
enum : int {
  GOOD_OFS_KIND = 0,
  GOOD_OFS_SERIAL = 4,
  GOOD_OFS_PRICE = 8,
  GOOD_OFS_NAME = 12,
  GOOD_OFS_STDMODE = 28,
  GOOD_OFS_SHAPE = 32,  // high byte first
  GOOD_OFS_LEVEL = 35,
  GOOD_OFS_LOOKS = 36,
  GOOD_OFS_PET_VITALITY = 38,  // pets: 8 bits
  GOOD_OFS_PET_MOOD = 39,
  GOOD_OFS_DC1 = 40,  // then DC2, MC1, MC2, AC1, AC2, MAC1, MAC2, 16 bits each
  GOOD_OFS_NEED = 56,
  GOOD_OFS_PET_VITALITY_MAX = 56,  // pets: 8 bits
  GOOD_OFS_NEED_LEVEL = 57,
  GOOD_OFS_QUALITY = 59,
  GOOD_OFS_DURA = 60,
  GOOD_OFS_DURA_MAX = 62,
  GOOD_OFS_VALUE1 = 64,
  GOOD_OFS_VALUE2 = 66,
  GOOD_OFS_AMOUNT = 68,
  GOOD_OFS_PET_GAUGE = 68,      // pets: the mood gauge, 16 bits
  GOOD_OFS_PET_GAUGE_MAX = 70,  // pets: its maximum
  GOOD_OFS_EX_TEXT = 72,
  GOOD_OFS_LINKED_ITEM = 100,
  GOOD_OFS_PET_SKILLS = 104,
  GOOD_OFS_EXTRA_VALUE = 132,
  GOOD_OFS_ELEMENT_LEVELS = 136,
  GOOD_OFS_ELEMENT_RATE = 138,
  GOOD_OFS_MONEY_TYPE = 144,
  GOOD_OFS_PK_NEED = 147,
  GOOD_OFS_SEX = 151,
  GOOD_OFS_INDEX = 152,
  GOOD_OFS_MALL_TAG = 154,
};

// Image offsets the tooltip and the item rules read besides the named ones
// of the record.
enum : int {
  GOOD_OFS_SET = 30,
  GOOD_OFS_STARS = 34,
  GOOD_OFS_HP_VALUE = 64,
  GOOD_OFS_MP_VALUE = 66,
  GOOD_OFS_CONSIGNMENT = 92,
  GOOD_OFS_SUBTITLE = 96,
  GOOD_OFS_INSCRIPTION = 112,
  GOOD_OFS_FURNITURE_FLAGS = 132,
  GOOD_OFS_ENHANCEMENT = 134,
  GOOD_OFS_BLESSING = 135,
  GOOD_OFS_GEM_INDEX = 136,
  GOOD_OFS_ITEM_FLAGS = 146,
  GOOD_OFS_EXPIRY_FLAGS = 148,
  GOOD_OFS_EXPIRY_DAYS = 150,
  // Pets.
  GOOD_OFS_PET_VIGOUR = 38,
  GOOD_OFS_PET_TEXT = 40,
  GOOD_OFS_PET_VIGOUR_MAX = 56,
  GOOD_OFS_PET_STAMINA = 57,
  GOOD_OFS_PET_CHARM = 58,
  GOOD_OFS_PET_WIT = 59,
  GOOD_OFS_PET_LEVEL = 72,
  GOOD_OFS_PET_TYPE = 84,
  GOOD_OFS_PET_GROWTH_LOW = 138,
  GOOD_OFS_PET_GROWTH_HIGH = 147,
  GOOD_OFS_PET_END_TIME = 148,
  // The ten permanent (code, value) property pairs follow the stack count;
  // the timed pair's code byte is also the level of crystals and of class-13
  // names (controls/PropText.h reads them).
  GOOD_OFS_PROP_PAIRS = 72,
  GOOD_OFS_TIMED_PROP = 128,
  GOOD_OFS_TIMED_SECONDS = 130,
};

constexpr int GOOD_NAME_SIZE = 16;  // at most 15 bytes and a terminator
constexpr int GOOD_PET_SKILLS = 12;
constexpr int GOOD_ELEMENTS = 5;

struct tagGood {
  tagGood();

  // Serial 0 clears a live item or pet record with a refresh of the counts
  // that depend on the packs; every clear zeroes the image, the source pack
  // and slot and the extension, then stores the serial in the image and in
  // bytes 4-7 of the extension.
  void Clear(DWORD serial = 0);
  // 0 clears the record; any other value only replaces the serial.
  void SetSerial(DWORD serial);
  // Image, source pack and slot, extension; not the live flag.
  void CopyFrom(const tagGood& other);
  // 156 bytes into the image (null clears the record); with reset the source
  // pack and slot are zeroed. No update runs.
  void SetWire(const BYTE* image, BYTE reset);
  // 156 bytes into the image, then the update of its class (MiscUpdateGood).
  void SetData(const BYTE* image);
  void SetExt(const BYTE* block);  // 65 bytes
  // A patch list: u16 length, u16 offset, the bytes, one patch after another.
  // Each patch writes within the image and extension (ApplyPatch, then the
  // update of the class) or within the extension (ApplyExtPatch). A patch that
  // reaches past its target or past the list ends the list unapplied, with a
  // line in the exception log.
  void ApplyPatch(const BYTE* patches, int length);
  void ApplyExtPatch(const BYTE* patches, int length);
  static int GetWireSize() { return GOOD_IMAGE_SIZE; }
  static int GetExtSize() { return GOOD_EXT_SIZE; }
  const BYTE* GetWire() const { return m_byWire; }
  const BYTE* GetExt() const { return m_byWire + GOOD_IMAGE_SIZE; }

  // Fields read at their offsets.
  BYTE GetByte(int offset) const;
  WORD GetWord(int offset) const;
  DWORD GetDword(int offset) const;
  // The NUL-terminated text at an offset of the image, at most field bytes
  // long and never past the image, copied into out.
  void GetText(int offset, int field, char* out, int size) const;

  DWORD GetKind() const { return GetDword(GOOD_OFS_KIND); }
  bool IsItem() const { return GetKind() == GOOD_KIND_ITEM; }
  bool IsPet() const { return GetKind() == GOOD_KIND_PET; }
  DWORD GetSerial() const { return GetDword(GOOD_OFS_SERIAL); }
  int GetTagValue() const { return static_cast<int>(GetDword(GOOD_OFS_PRICE)); }
  // What the record is worth at its per-unit value: the stack (1 when zero;
  // a pet has no stack) times the value, in 64 bits.
  int64_t GetGoodStackTotal() const {
    const int64_t stack = GetAmount();
    return (stack ? stack : 1) * GetTagValue();
  }
  void GetName(char* out, int size) const { GetText(GOOD_OFS_NAME, GOOD_NAME_SIZE, out, size); }
  WORD GetStdMode() const { return GetWord(GOOD_OFS_STDMODE); }
  WORD GetShape() const;
  BYTE GetLevel() const { return GetByte(GOOD_OFS_LEVEL); }
  WORD GetLooks() const { return GetWord(GOOD_OFS_LOOKS); }
  WORD GetCombat(int i) const { return GetWord(GOOD_OFS_DC1 + 2 * i); }  // 0 DC1 ... 7 MAC2
  BYTE GetQuality() const { return GetByte(GOOD_OFS_QUALITY); }
  WORD GetDura() const { return GetWord(GOOD_OFS_DURA); }
  WORD GetDuraMax() const { return GetWord(GOOD_OFS_DURA_MAX); }
  BYTE GetMoneyType() const { return GetByte(GOOD_OFS_MONEY_TYPE); }
  BYTE GetSex() const { return GetByte(GOOD_OFS_SEX); }

  // Items only.
  WORD GetAmount() const;
  WORD GetIndex() const;
  BYTE GetNeed() const;
  WORD GetElementLevels() const;
  int GetElementLevel(int element) const;  // 0-4; 0 for another index
  double GetElementRate() const;          // the rate in hundredths, divided by 100
  BYTE GetMallTag() const;
  // Pets only: the skill word of slot 0-11.
  WORD GetPetSkill(int slot) const;
  // Palette index of the name colour.
  BYTE GetNameColor() const;

  void SetName(const char* name);  // null empties; cut to 15 bytes, never inside a character
  void SetStdMode(int value);
  void SetShape(int value);  // high byte first
  void SetLooks(int value);
  void SetLevel(int value);
  void SetMoneyType(int value);
  void SetDC1(int value) { SetCombat(0, value); }
  void SetDC2(int value) { SetCombat(1, value); }
  void SetMC1(int value) { SetCombat(2, value); }
  void SetMC2(int value) { SetCombat(3, value); }
  void SetAC1(int value) { SetCombat(4, value); }
  void SetAC2(int value) { SetCombat(5, value); }
  void SetMAC1(int value) { SetCombat(6, value); }
  void SetMAC2(int value) { SetCombat(7, value); }
  void SetNeed(int value);
  void SetPkNeed(int value);
  void SetDura(int value);
  void SetDuraMax(int value);
  void SetAmount(int value);
  void SetSex(int value);
  void SetPetMood(int value);
  void SetTagValue(int price);
  void SetFromPack(int pack) { m_nFromPack = pack; }
  void SetFromPos(int pos) { m_nFromPos = pos; }
  // Items only.
  void SetIndex(int value);
  void SetElementLevels(int value);
  void SetElementRate(int value);
  void SetExtraValue(int value);
  void SetMallTag(int value);
  // The same byte as the mall tag: hot items keep their voucher kind there.
  void SetExtraByte(int value) { SetMallTag(value); }

  BYTE m_byWire[GOOD_WIRE_SIZE];
  int32_t m_nFromPack;
  int32_t m_nFromPos;
  DWORD m_dwLive;

 private:
  void SetCombat(int i, int value);
  void PutByte(int offset, int value);
  void PutWord(int offset, int value);
  void PutDword(int offset, DWORD value);
};

// The update after a record changed, by its class (score items, house items,
// marbles, lottery tickets, volcano items); null is ignored.
void MiscUpdateGood(const tagGood* good);
// Recounts over the 43 slots of the bag into the player's currencies: the
// lottery tickets (code 8) and the score (code 16).
void MiscUpdateJiangquanNum();
void MiscUpdateScoreNum();

// The display name: the identification, rarity, grade and magic prefixes and
// the name. A quality byte whose top three bits are exactly 1 sets bit 0 of
// *flags. Null for a null name. The text lies in one buffer of the program,
// valid until the next call.
const char* MakeGoodName(const char* name, BYTE quality, DWORD* flags, int magicKind, int stdMode);
const char* GetMagicPrefix(int kind);
// Palette index of a quality byte's name colour; 0 for null.
BYTE GetQualityColor(const BYTE* quality);
// The name of a money type, or null.
const char* GetMoneyName(int moneyType);
// The same name as the shops and the mall ask for it: by currency kind, the
// configured point name for kind 2.
inline const char* GetCurrencyName(int kind) { return GetMoneyName(kind); }
// "金", "木", "水", "火", "土"; null outside 0-4.
const char* GetElementName(int element);

inline int GetGoodDataSize() { return GOOD_IMAGE_SIZE; }

// Applies a list of patches {u16 length, u16 offset, bytes} to target[0,
// size); false (with a log line naming `who`) when a patch reaches past the
// target or the list: that patch and the rest are not applied.
bool ApplyPatchList(BYTE* target, int size, const BYTE* patches, int length, const char* who);

// Clears count records.
inline void ClearGoods(tagGood* goods, int count) {
  for (int i = 0; i < count; i++) goods[i].Clear();
}
