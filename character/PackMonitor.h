// CPackMonitor: keeps the count of rebirth drugs in the pack current after
// every pack change, and counts the items the server added to each pack since
// the login; reset with every login.
#pragma once

class CPackMonitor {
 public:
  // Clears the rebirth-drug count and the additions.
  static void Reset();
  // After a pack change: recounts the rebirth drugs held.
  static void Update();
  // Items the server added to a pack since the login, by pack number.
  static void CountAddition(int pack);
  static int Additions(int pack);
};
