#include "character/PetRequest.h"

std::vector<BYTE>& PetRequestBuffer() {
  static std::vector<BYTE> buffer;
  return buffer;
}
