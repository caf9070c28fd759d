// The pop-up menu description. A feature builds a menu here (BeginMenu, an
// AddItem per entry, EndMenu), sets its position and options, and sends code
// 526 with type 1 to the root window, which opens the one pop-up menu window
// from it. The entries are not kept in the object: they lie in the shared
// work buffer after its first 32-bit word, the published entry count, so a
// menu is opened right after it was built, before anything else writes there.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

// One menu entry. Choosing it sends the reply code to the root window with the
// index as type and the sub index as data (526 with index 0 only closes the
// menu).
struct tagMenuItem {
  DWORD dwCode;
  int nIndex;
  intptr_t nSubIndex;
  char szText[20];     // at most 19 bytes
  const char* pszTip;  // the entry's hover tip, or null

  // Fills the five fields; the caption is cut to 19 bytes, never inside a
  // character.
  tagMenuItem& Set(DWORD code, int index, intptr_t subIndex, const char* text, const char* tip = nullptr);
};

class CMenuManager {
 public:
  CMenuManager() = default;

  // Build counter 0, menu word 0, published count -1.
  void BeginMenu();
  // Copies the entry to the build counter's place and counts it; an entry
  // while no menu is being built, or beyond the buffer's room, is not written.
  // Always 0.
  int AddItem(const tagMenuItem& item);
  // Publishes the build counter as the entry count; the counter becomes -1.
  void EndMenu();
  // The published count: -1 while a menu is being built, 0 without the buffer.
  int GetCount() const;
  // Entry i for 0 <= i < the published count; otherwise false, out untouched.
  bool GetItem(int i, tagMenuItem& out) const;
  // Zeroes the published count only while a menu with entries is being
  // built; always resets the menu word and the focus option.
  void Clear();
  // How many entries the shared work buffer holds.
  static int GetCapacity();

  int m_nBuildCount = -1;  // entries added since BeginMenu; -1 when no menu is being built
  int m_nX = 0, m_nY = 0;  // screen position (the bottom when the menu opens upward)
  BYTE m_bUpward = 0;
  BYTE m_bTakeFocus = 1;
  DWORD m_dwMenuWord = 0;  // handed to the menu window

 private:
  void Publish(int count);
};
