// CharSlot: one character record of the selection screens, 112 bytes as the
// look drawing knows it. CGlobalData holds eight of them: the three slots of
// the character list, the four characters deleted last and the new character
// of the creation window. The character list (544) and the deleted list (534)
// fill them; the selection, creation and restore windows and the map entry
// read them.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

struct CharSlot {
  static constexpr int kNameSize = 16;          // GBK with the terminator: at most 15 bytes
  static constexpr int kAppearanceSize = 13;
  static constexpr int kDeletionTextSize = 64;  // at most 63 bytes and the terminator
  // The appearance bytes: a 16-bit value (0 in a new character), three 16-bit
  // colour indices of the body parts, the 16-bit hair style value, the hair
  // colour and two further bytes.
  enum : int { APPEAR_COLOR = 2, APPEAR_HAIR_STYLE = 8, APPEAR_HAIR_COLOR = 10 };

  char szName[kNameSize];    // empty: a free slot
  int32_t nLook;             // character type: 0 and 1 the two styles, 9 the novice
  int32_t nLevel;            // 0: never played (its colours are the default looks)
  BYTE byAppearance[kAppearanceSize];
  int32_t nSex;              // 0 male, otherwise female
  char szDeletionText[kDeletionTextSize];  // a deleted character's: how it was deleted
  int32_t nProfession;       // 1 warrior, 2 mage, 3 hunter, 4 priest, 0 none

  void Clear();
  bool IsFree() const { return szName[0] == '\0'; }
  // Bounded copies that never split a two-byte character.
  void SetName(const char* text);
  void SetDeletionText(const char* text);
  // Colour index i (0-2) of the appearance.
  int GetColorIndex(int i) const;
  void SetColorIndex(int i, int value);
  int GetHairStyle() const;
  void SetHairStyle(int value);
  int GetHairColor() const { return byAppearance[APPEAR_HAIR_COLOR]; }
  void SetHairColor(int value) { byAppearance[APPEAR_HAIR_COLOR] = static_cast<BYTE>(value); }
};

// The records of CGlobalData::m_CharSlots, in order.
constexpr int CHAR_LIVE_SLOTS = 3;
constexpr int CHAR_DELETED_SLOTS = 4;
constexpr int CHAR_FIRST_DELETED = CHAR_LIVE_SLOTS;
constexpr int CHAR_NEW_SLOT = CHAR_LIVE_SLOTS + CHAR_DELETED_SLOTS;
constexpr int CHAR_SLOT_RECORDS = CHAR_NEW_SLOT + 1;

// The selected live slot (0-2), set by the character list and a click on a portrait.
extern int g_nSelectedCharSlot;
// The selected deleted character of the restore window (0-3).
extern int g_nSelectedDeletedSlot;
// What the creation window offers: 9 the four professions, 1 the novice only,
// any other value the professions shown but a novice created (message 131).
extern WORD g_wCreateCharMode;
