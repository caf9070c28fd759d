// CItemsMgr: the item manager, the ids of the items the server has told the
// client about apart from the packs; an item taken away leaves it.
#pragma once

#include "platform/win32/Types.h"

class CItemsMgr {
 public:
  static void AddItem(DWORD id);
  // Finds the item and removes it; false when the manager does not hold it.
  static bool FindItem(DWORD id);
  static int Count();
  static void Clear();
};
