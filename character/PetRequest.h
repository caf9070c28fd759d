// What the pet windows share with the pet messages: the request buffer the
// windows fill before a pet skill request, the pet list of the pet windows,
// the text of a pet's position, and the mode of another player's pet sale.
#pragma once

#include <string>
#include <vector>

#include "data/Good.h"
#include "platform/win32/Types.h"

std::vector<BYTE>& PetRequestBuffer();

// The pet windows' pet list.
class CPetMiscWndQ {
 public:
  // Fills the pet list from the body's whole 156-byte pet records for a
  // sub-operation of the pet family; a trailing partial record is not read.
  static void InitPetData(int subOperation, const BYTE* body, int length);
  static inline std::vector<tagGood> s_Pets;
  static inline int s_nSubOperation = -1;
};

// Stores the text of a pet's position (fewer than 64 bytes).
void StorePetPositionText(const char* text);
const std::string& PetPositionText();

// The mode (0, 1 or 2) of the window of another player's pet sale.
int& OtherPetSaleMode();
