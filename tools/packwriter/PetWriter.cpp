/*
 * Lays pet and baby values into zero-filled buffers at fixed offsets, so a byte that nothing
 * writes stays 0. Numbers wider than a byte mostly go through PutLe, low byte first, and names
 * through PutText. Both helpers trust the caller's offsets, so a new field has to end inside the
 * size allocated at the top of its builder.
 */
#include "tools/packwriter/PetWriter.h"

#include <algorithm>
#include <cstring>

namespace packwriter {

namespace {

void PutLe(Bytes& out, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Copies at most field - 1 bytes, so the last byte keeps the buffer's 0 as terminator: a 20-byte
// name in a 16-byte field keeps 15.
void PutText(Bytes& out, size_t at, const std::string& text, size_t field) {
  std::memcpy(out.data() + at, text.data(), std::min(text.size(), field - 1));
}

}  // namespace

Bytes PetRecordBytes(const PetRecord& pet) {
  Bytes out(156 + 65, 0);
  PutLe(out, 0, 1, 4);  // a pet
  PutLe(out, 4, pet.serial, 4);
  out[30] = pet.addedPoints[0];
  out[31] = pet.addedPoints[1];
  out[32] = static_cast<uint8_t>(pet.shape >> 8);
  out[33] = static_cast<uint8_t>(pet.shape & 0xFF);
  out[38] = pet.vigour;
  out[39] = pet.out ? 1 : 0;
  PutText(out, 40, pet.name, 16);
  for (int i = 0; i < 4; ++i) out[56 + i] = pet.caps[i];
  // Has to follow the loop: a nonzero vigourCap replaces caps[0] in the same byte.
  if (pet.vigourCap) out[56] = pet.vigourCap;
  PutLe(out, 60, pet.backSerial, 4);
  out[66] = pet.addedPoints[2];
  out[67] = pet.addedPoints[3];
  PutLe(out, 68, pet.intimacy, 2);
  PutLe(out, 70, pet.intimacyNext, 2);
  PutLe(out, 72, pet.level, 2);
  // Figure 5 gives 0x00050003, stored as 03 00 05 00.
  if (pet.figure) PutLe(out, 76, 3u | static_cast<uint32_t>(pet.figure) << 16, 4);
  PutLe(out, 100, pet.decoSerial, 4);
  for (int i = 0; i < 12; ++i) PutLe(out, 104 + 2 * i, pet.skills[i], 2);
  // The passives are split around bytes 134-139, which hold later added points and the trial
  // value.
  for (int i = 0; i < 6; ++i) {
    out[128 + i] = pet.passives[i];
    out[140 + i] = pet.passives[6 + i];
  }
  out[134] = pet.addedPoints[4];
  out[135] = pet.addedPoints[5];
  out[136] = pet.addedPoints[6];
  out[137] = pet.addedPoints[7];
  out[139] = pet.trial;
  for (int i = 0; i < 4; ++i) out[164 + i] = pet.talents[i];
  out[168] = pet.talentTenths;
  PutLe(out, 169, pet.talentWord, 2);
  return out;
}

Bytes BabyRecordBytes(const BabyRecord& baby) {
  Bytes out(177, 0);
  out[8] = baby.zodiac;
  out[9] = baby.grade;
  out[10] = baby.sex;
  const size_t wordAt[] = {12, 14, 16, 22};
  for (int i = 0; i < 4; ++i) PutLe(out, wordAt[i], baby.words[i], 2);
  PutLe(out, 28, static_cast<uint32_t>(baby.values[0]), 4);
  PutLe(out, 32, static_cast<uint32_t>(baby.values[1]), 4);
  PutLe(out, 83, baby.vigourBuff, 2);
  PutLe(out, 85, baby.manaBuff, 2);
  PutLe(out, 87, static_cast<uint32_t>(baby.attackBuff), 4);
  PutLe(out, 91, static_cast<uint32_t>(baby.defenceBuff), 4);
  for (int i = 0; i < 4; ++i) PutLe(out, 44 + 2 * i, baby.looks[i], 2);
  out[79] = baby.looksKind;
  for (int i = 0; i < 3; ++i) out[80 + i] = baby.looksBytes[i];
  PutText(out, 111, baby.name, 17);
  return out;
}

}  // namespace packwriter
