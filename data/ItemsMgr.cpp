/*
 * Keeps one set of ids shared by all callers; FindItem erases what it finds, so asking twice for
 * one id gives true, then false.
 */
#include "data/ItemsMgr.h"

#include <set>

namespace {

std::set<DWORD>& Items() {
  static std::set<DWORD> items;
  return items;
}

}  // namespace

void CItemsMgr::AddItem(DWORD id) { Items().insert(id); }

bool CItemsMgr::FindItem(DWORD id) { return Items().erase(id) != 0; }

int CItemsMgr::Count() { return static_cast<int>(Items().size()); }

void CItemsMgr::Clear() { Items().clear(); }
