// CHoverTipBox: the shared tip panel whose lines the main window draws under
// the pointer every frame. A control empties it when the pointer leaves and
// adds its lines while the pointer rests on it.
#pragma once

#include <string>
#include <vector>

class CHoverTipBox {
 public:
  // No lines: the panel is not drawn.
  void Reset() {
    m_Lines.clear();
    m_Styles.clear();
  }
  void Clear() { Reset(); }
  // A line of the plain style 0, or of a line style of the tip texts.
  void AddLine(const char* text) { AddLine(0, text); }
  void AddLine(int style, const char* text) {
    m_Lines.emplace_back(text ? text : "");
    m_Styles.push_back(style);
  }
  // The panel (dx, dy) right and down of the main root's pointer, moved
  // left and up so that it stays on the screen.
  void Draw(int dx, int dy) const;

  std::vector<std::string> m_Lines;
  std::vector<int> m_Styles;  // the line style of each line
};

extern CHoverTipBox g_HoverTipBox;
