// The package watcher: remembers which pack slots changed since the pack
// windows last looked; reset with every login.
#pragma once

class CPackWatcher {
 public:
  static void Reset();
  static unsigned& ChangedMask();
};
