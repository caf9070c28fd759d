// CMenuManager: the pop-up menu table, the items of the menu being offered.
#pragma once

#include <string>
#include <vector>

class CMenuManager {
 public:
  int GetCount() const { return static_cast<int>(m_Items.size()); }
  void Clear() { m_Items.clear(); }
  void AddItem(const char* text) { m_Items.emplace_back(text ? text : ""); }

  std::vector<std::string> m_Items;
};
