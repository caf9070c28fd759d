/*
 * Answers questions about riding from fixed tables: which pet kinds can be ridden, which suit
 * looks are riding suits, and whether a pet, a suit and a sex go together. The functions keep no
 * state, so they can be called in any order. The tables are independent of each other, so a new
 * pet or suit may need an entry in more than one.
 */
#include "mainwnd/RideSuit.h"

#include <algorithm>

#include "data/Good.h"

namespace {

// Offsets passed to GetWord to read the two values from a pet's record.
constexpr int kPetLevelOffset = 72, kPetKindOffset = 78;

const int kRidingPetKinds[] = {25,   26,   36,   37,   75,   80,   6001, 6004, 6005, 6013,
                               6014, 6019, 6020, 6023, 6024, 6026, 6028, 6033, 6038};

// The riding suits: two ranges and two lists of looks.
const int kRidingSuitList[] = {
    529,  543,  570,  572,  573,  575,  610,  612,  645,  647,  705,  707,  709,  711,  734,  736,  806,
    808,  810,  812,  841,  843,  845,  847,  849,  851,  853,  855,  950,  952,  953,  954,  955,  956,
    958,  960,  962,  964,  965,  967,  1058, 1060, 1070, 1072, 993,  995,  997,  999,  1098, 1100, 1102,
    1104, 1165, 1167, 1169, 1171, 1229, 1231, 1241, 1243, 1290, 1292, 1294, 1296, 1313, 1315, 1354, 1356,
    1362, 1364, 1393, 1395, 1417, 1419, 1461, 1463, 1482, 1484, 1497, 1499, 1529, 1531, 1574, 1576, 1622,
    1624, 1686, 1688, 1730, 1732, 1810, 1812,
};

// The suits a riding pet kind needs; a sex of -1 needs none, and the alert's number.
struct SRideSuit {
  int nKind;
  int nSex;
  // Unused places are zero, and the lookup skips them, so a suit look of 0 matches no row.
  int nSuits[8];
  int nNumber;
};
// Keep one row per kind, since the lookup answers from the first row it finds.
const SRideSuit kRideSuits[] = {
    {25, -1, {205, 206, 207, 208}, 2},
    {26, -1, {205, 206, 207, 208}, 2},
    {36, 0, {269, 270, 271, 272}, 3},
    {37, 1, {269, 270, 271, 272}, 3},
    {75, -1, {521, 523, 562, 564}, 4},
    {80, -1, {565, 567, 569, 571, 602, 604, 606, 608}, 5},
    {6001, -1, {637, 639, 726, 728}, 6},
    {6004, -1, {701, 703}, 7},
    {6005, -1, {802, 804}, 8},
    {6013, -1, {833, 835, 942, 944}, 9},
    {6014, -1, {837, 839, 946, 948}, 10},
    {6019, -1, {945, 947, 1050, 1052}, 11},
    {6020, -1, {957, 959, 1062, 1064}, 12},
    {6023, -1, {557, 559, 561, 563, 594, 596, 598, 600}, 14},
};
constexpr int kWrongSex = 1;
const char kMismatch[] = "您的宠物跟骑乘套装不匹配";

}  // namespace

bool IsRidingPetKind(int kind) { return std::find(std::begin(kRidingPetKinds), std::end(kRidingPetKinds), kind) != std::end(kRidingPetKinds); }

bool IsRidingSuit(int looks) {
  if ((looks >= 209 && looks <= 212) || (looks >= 273 && looks <= 276)) return true;
  // The list is not sorted (993 follows 1072), so a binary search would miss entries.
  return std::find(std::begin(kRidingSuitList), std::end(kRidingSuitList), looks) != std::end(kRidingSuitList);
}

int RidingCode(int suitLooks, int rideCode) { return IsRidingSuit(suitLooks) ? rideCode : -1; }

// Pet 36 with sex 0 and suit 270 gives an empty string. With sex 1 the alert ends in 1, whatever
// the suit, because sex is tested first; with sex 0 and suit 205 it ends in 3. A kind without a
// row, such as 6024, passes with any suit.
std::string RideSuitMismatch(int petKind, int suitLooks, int sex) {
  for (const SRideSuit& r : kRideSuits) {
    if (r.nKind != petKind) continue;
    if (r.nSex >= 0 && sex != r.nSex) return kMismatch + std::to_string(kWrongSex);
    for (int suit : r.nSuits) {
      if (suit && suit == suitLooks) return std::string();
    }
    return kMismatch + std::to_string(r.nNumber);
  }
  return std::string();
}

WORD PetKindOf(const tagGood& pet) { return pet.GetWord(kPetKindOffset); }

WORD PetLevelOf(const tagGood& pet) { return pet.GetWord(kPetLevelOffset); }
