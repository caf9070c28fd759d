// The pet portraits' pictures by appearance (the pet monitor, the treasure
// box's and the hundred grid's prizes show them) and whether the current pet
// is casting a skill (the pet monitor's hot keys and the world view's skill
// keys ask).
#pragma once

// The appearance number of a pet's looks word.
int PetAppearance(int looks);
// The first portrait picture of a pet's looks word; 0 for an appearance
// without one.
int PetIconBase(int looks);
// Whether the current pet is casting the skill: bit 6 of the first of its
// skill words whose low five bits are the skill; false without a pet.
bool PetIsCastingSkill(int skill);
