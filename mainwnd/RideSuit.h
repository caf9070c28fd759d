// Riding: the pet kinds that can be ridden, the suits they need, and the
// riding suits whose riding code picks the pet to get off.
#pragma once

#include <string>

#include "platform/win32/Types.h"

struct tagGood;

// The pet kinds that can be ridden.
bool IsRidingPetKind(int kind);
// Whether a suit look is a riding suit.
bool IsRidingSuit(int looks);
// The riding code of a suit: the word after the suit look for a riding suit, else -1.
int RidingCode(int suitLooks, int rideCode);
// The alert when the pet does not fit the suit (or the rider's sex), empty
// when it fits or the kind needs no suit.
std::string RideSuitMismatch(int petKind, int suitLooks, int sex);
// A pet record's kind and level.
WORD PetKindOf(const tagGood& pet);
WORD PetLevelOf(const tagGood& pet);
