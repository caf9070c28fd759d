/*
 * Writes a menu into the shared work buffer entry by entry and reads it back. BeginMenu publishes
 * -1, so GetItem refuses everything until EndMenu publishes the real count. Position and m_bUpward
 * survive from one menu to the next, so whoever builds a menu has to set them each time.
 */
#include "gui/MenuManager.h"

#include <cstring>

#include "engine/core/GbkText.h"
#include "engine/core/SharedTables.h"

namespace {

// The published count, then the entries, copied in and out as whole records.
constexpr int kCountSize = 4;

BYTE* Buffer() { return reinterpret_cast<BYTE*>(g_pShareText); }

// Entries start 4 bytes in, where a tagMenuItem may be misaligned; they are therefore copied with
// memcpy and not used in place.
BYTE* EntryAt(int i) { return Buffer() + kCountSize + static_cast<size_t>(i) * sizeof(tagMenuItem); }

}  // namespace

tagMenuItem& tagMenuItem::Set(DWORD code, int index, intptr_t subIndex, const char* text, const char* tip) {
  dwCode = code;
  nIndex = index;
  nSubIndex = subIndex;
  BoundedGbkCopy(szText, sizeof szText, text);
  // Only the pointer is kept, so the tip text must outlive the menu, unlike the caption, which is
  // copied.
  pszTip = tip;
  return *this;
}

int CMenuManager::GetCapacity() {
  if (!Buffer() || g_nShareTextSize < kCountSize) return 0;
  return static_cast<int>((g_nShareTextSize - kCountSize) / sizeof(tagMenuItem));
}

void CMenuManager::Publish(int count) {
  if (Buffer()) memcpy(Buffer(), &count, kCountSize);
}

void CMenuManager::BeginMenu() {
  m_nBuildCount = 0;
  m_dwMenuWord = 0;
  Publish(-1);
}

int CMenuManager::AddItem(const tagMenuItem& item) {
  if (m_nBuildCount < 0 || m_nBuildCount >= GetCapacity()) return 0;
  memcpy(EntryAt(m_nBuildCount), &item, sizeof item);
  m_nBuildCount++;
  return 0;
}

void CMenuManager::EndMenu() {
  Publish(m_nBuildCount);
  m_nBuildCount = -1;
}

int CMenuManager::GetCount() const {
  if (!Buffer()) return 0;
  int count = 0;
  memcpy(&count, Buffer(), kCountSize);
  return count;
}

bool CMenuManager::GetItem(int i, tagMenuItem& out) const {
  // The capacity test holds even if other users of the shared buffer have overwritten the count
  // word with a large number.
  if (i < 0 || i >= GetCount() || i >= GetCapacity()) return false;
  memcpy(&out, EntryAt(i), sizeof out);
  return true;
}

void CMenuManager::Clear() {
  // After EndMenu the build counter is -1, so a finished menu stays published.
  if (m_nBuildCount > 0) Publish(0);
  m_dwMenuWord = 0;
  m_bTakeFocus = 1;
}
