// CHoverTipBox: the shared tip panel whose lines the main window draws under
// the pointer. A control empties it when the pointer leaves.
#pragma once

#include <string>
#include <vector>

class CHoverTipBox {
 public:
  void Clear() { m_Lines.clear(); }
  void AddLine(const char* text) { m_Lines.emplace_back(text ? text : ""); }

  std::vector<std::string> m_Lines;
};

extern CHoverTipBox g_HoverTipBox;
