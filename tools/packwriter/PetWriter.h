// Writer of the pet records the server sends: the 156-byte pet image with its
// 65-byte extension (skills, attribute caps and added points, passive skills,
// the per-pet item serials, a reborn pet's talents), and the couple's baby
// record (177 bytes). Tests, fuzz seeds and the demo use them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/packwriter/PackWriter.h"

namespace packwriter {

struct PetRecord {
  uint32_t serial = 0;
  std::string name;  // at most 15 bytes
  bool out = true;
  uint16_t shape = 0;  // high byte first
  uint8_t vigour = 0, vigourCap = 0;
  std::array<uint8_t, 4> caps{};         // vigour, stamina, charm, intellect
  std::array<uint8_t, 8> addedPoints{};  // (second, first) per attribute
  uint16_t intimacy = 0, intimacyNext = 0, level = 0;
  uint16_t figure = 0;  // the looks block at 76: a creature (kind 3) of this body; 0 none
  uint32_t backSerial = 0, decoSerial = 0;  // the pack 31 and pack 5 items
  std::array<uint16_t, 12> skills{};
  std::array<uint8_t, 12> passives{};
  uint8_t trial = 0;
  std::array<uint8_t, 4> talents{};  // berserk, magic burst, iron body, holy armour
  uint8_t talentTenths = 0;
  uint16_t talentWord = 0;  // coefficients: bits 13-15, 8-12, 5-7, 2-4
};

// The 156-byte image followed by the 65-byte extension.
Bytes PetRecordBytes(const PetRecord& pet);

struct BabyRecord {
  std::string name;  // at most 16 bytes, at 111
  uint8_t zodiac = 0, grade = 0, sex = 0;
  uint16_t words[4] = {};   // at 12, 14, 16 and 22
  int32_t values[2] = {};   // at 28 and 32
  uint16_t vigourBuff = 0, manaBuff = 0;
  int32_t attackBuff = 0, defenceBuff = 0;
  uint8_t looksKind = 0;     // at 79
  uint16_t looks[4] = {};    // the figure's looks words at 44, 46, 48 and 50
  uint8_t looksBytes[3] = {};  // at 80, 81 and 82
};

// The 177-byte baby record.
Bytes BabyRecordBytes(const BabyRecord& baby);

}  // namespace packwriter
