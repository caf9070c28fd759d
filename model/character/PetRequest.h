// What the pet skill windows (character/PetMiscWnd.h) and the pet messages
// share: the skill request's body, the skill the newest open window serves,
// the text of a pet's position and the mode of another player's pet sale.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

// The shared body of a pet skill request: SendSkill clears it, a window's
// OnOk writes its form into it, the request copies its first bytes.
std::vector<BYTE>& PetRequestBuffer();

// The skill kind of the newest open pet skill window: the window points this
// at its own kind while it is the newest (none while no window is open).
inline const int* g_pOpenPetSkillKind = nullptr;


// Stores the text of a pet's position (fewer than 64 bytes).
void StorePetPositionText(const char* text);
const std::string& PetPositionText();

// The mode (0, 1 or 2) of the window of another player's pet sale.
int& OtherPetSaleMode();
