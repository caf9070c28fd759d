/*
 * Holds the values the pet windows and messages share; the buffer and the sale mode are handed out
 * by reference, so callers change them in place.
 */
#include "model/character/PetRequest.h"

#include <cstring>

namespace {

// A longer text is cut to this many bytes.
constexpr int kPetPositionMax = 63;
std::string g_strPetPosition;

}  // namespace

std::vector<BYTE>& PetRequestBuffer() {
  static std::vector<BYTE> buffer;
  return buffer;
}

// ---- texts the pet messages keep ----------------------------------------------------------

void StorePetPositionText(const char* text) { g_strPetPosition.assign(text ? text : "", text ? strnlen(text, kPetPositionMax) : 0); }

const std::string& PetPositionText() { return g_strPetPosition; }

int& OtherPetSaleMode() {
  static int mode = 0;
  return mode;
}
