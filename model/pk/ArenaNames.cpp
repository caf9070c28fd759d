// The arena's words for professions, difficulties and melee map states.
#include <type_traits>

#include "engine/game/GameData.h"
#include "model/pk/PKMgr.h"

namespace {

const char* const kJobNames[] = {"不限", "战士", "法师", "猎人", "牧师"};
const char* const kDifficultyNames[] = {"比较轻松", "略占优势", "势均力敌", "比较困难", "非常困难"};
// Runs parallel to kDifficultyNames, so both tables need the same five difficulties in the same
// order.
const int kDifficultyColors[] = {161, 146, 218, 116, 21};
const char* const kMeleeStateNames[] = {"等待", "开始", "已满"};

// T is deduced from the table alone: type_identity_t keeps the last parameter out of deduction,
// which lets callers pass nullptr for a table of strings.
template <class T, int N>
T Lookup(const T (&table)[N], int index, std::type_identity_t<T> none) {
  return index >= 0 && index < N ? table[index] : none;
}

}  // namespace

const char* CPKMgr::GetJobName(int profession) { return Lookup(kJobNames, profession, nullptr); }

const char* CPKMgr::GetDifficultyName(int difficulty) { return Lookup(kDifficultyNames, difficulty, nullptr); }

DWORD CPKMgr::GetDifficultyColor(int difficulty) {
  const int entry = Lookup(kDifficultyColors, difficulty, -1);
  // Lookup's -1 marks a difficulty outside 0-4; before the game data exists the colour is 0 too.
  return entry >= 0 && g_pGameData ? g_pGameData->GetColor(entry) : 0;
}

const char* CPKMgr::GetMeleeStateName(int state) { return Lookup(kMeleeStateNames, state, nullptr); }
