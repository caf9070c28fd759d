// Sequences of named steps (creating, loading, clearing and freeing the game's
// objects) run by one loop: every step is reported by name, in order, to an
// observer (tests check the orders with it); and the reset of the per-login
// data, which leaving the game runs too.
#pragma once

struct SGameStep {
  const char* szName;              // a file step's path, handed to it
  void (*pfn)(const char* name);
};

void RunSteps(const SGameStep* steps, int count);
template <int N>
void RunSteps(const SGameStep (&steps)[N]) {
  RunSteps(steps, N);
}
// Reports a step done outside RunSteps (a file read on its own).
void ReportGameStep(const char* name);

// None by default.
using GameObjectsObserver = void (*)(const char* step);
void SetGameObjectsObserver(GameObjectsObserver observer);

// Pieces the load and reset sequences share.
extern const char kImportHelpPath[];
extern const char kLocalTipsPath[];
constexpr int kChatChannels = 12;
void ClearNameGroups(const char*);
void ClearNameCards(const char*);

// Empties the per-login data before a new login or character selection; every
// object stays in place. Nothing before the player and its companion exist.
void ResetGameData();
