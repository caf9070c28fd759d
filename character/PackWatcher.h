// The package watcher: remembers which pack slots changed since the pack
// windows last looked; reset with every login.
#pragma once

class CPackWatcher {
 public:
  static void Reset();
  static unsigned& ChangedMask();
  // After a pack change: recounts the rebirth drugs held. Until they are kept
  // it only counts the updates asked for.
  static void Update();
  static int Updates();
  // Items the server added to a pack since the login, by pack number.
  static void CountAddition(int pack);
  static int Additions(int pack);
};
