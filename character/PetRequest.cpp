/*
 * Keeps the state that pet windows and pet messages share and hands it out by reference, so that
 * both work on the same objects.
 */
#include "character/PetRequest.h"

#include <cstring>

namespace {

constexpr int kPetPositionMax = 63;
std::string g_strPetPosition;

}  // namespace

std::vector<BYTE>& PetRequestBuffer() {
  static std::vector<BYTE> buffer;
  return buffer;
}

void CPetMiscWndQ::InitPetData(int subOperation, const BYTE* body, int length) {
  s_nSubOperation = subOperation;
  s_Pets.clear();
  for (int at = 0; body && at + GOOD_IMAGE_SIZE <= length; at += GOOD_IMAGE_SIZE) {
    s_Pets.emplace_back();
    s_Pets.back().SetData(body + at);
  }
}

// Null empties the text; otherwise at most 63 bytes are read, even without a terminator.
void StorePetPositionText(const char* text) { g_strPetPosition.assign(text ? text : "", text ? strnlen(text, kPetPositionMax) : 0); }

const std::string& PetPositionText() { return g_strPetPosition; }

int& OtherPetSaleMode() {
  static int mode = 0;
  return mode;
}
