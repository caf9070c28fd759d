// CHoverTipBox: the shared tip panel whose lines the main window draws beside
// the pointer every frame. A window resets it when the pointer moves on it
// and adds its lines while the pointer rests on something.
//
// A line's text may change colour inside it: "$" and one to three digits
// start a run in that fixed colour (0-12; above 12, or negative, reads as 1),
// a mark of value 0 (or "$" without a digit) ends the run, "$$" is one "$".
// A byte is 6 pixels wide in normal size (15 high) and 8 in large (19 high).
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

struct tagHoverTipSegment {
  std::string text;
  int x = 0, y = 0;
  int color = 1;  // fixed colour index
  int size = 1;   // 1 normal, 2 large
  BYTE font = 0;  // handed to the font cache
  int width = 0, height = 0;
};

struct tagHoverTipLine {
  std::vector<tagHoverTipSegment> segments;
  int x = 0, y = 0;
  int width = 0, height = 0;
  int align = 0;  // 0 left, 1 centred, 2 right
};

class CHoverTipBox {
 public:
  CHoverTipBox() { Reset(); }
  // No lines: the panel is not drawn.
  void Reset();
  // One line of a marked-up text in a default colour; an empty text adds
  // nothing. Every line is placed again, as the box may have widened.
  void AddLine(int color, const char* text, int align = 0, int size = 1, BYTE font = 0);
  // The prefix, then the text (or number) in a colour.
  void AddFormatLine(int color, const char* prefix, int textColor, const char* text, int align = 0, int size = 1,
                     BYTE font = 0);
  void AddFormatLineEx(int color, const char* prefix, int textColor, int number, int align = 0, int size = 1,
                       BYTE font = 0);
  // "$" + the colour in three digits + the text + "$000".
  static std::string FormatText(int color, const char* text);
  static std::string FormatPrefixText(const char* prefix, int color, const char* text);
  static std::string FormatPrefixNumber(const char* prefix, int color, int number);
  static DWORD GetColor(int index);
  int GetLineCount() const { return static_cast<int>(m_Lines.size()); }
  const std::vector<tagHoverTipLine>& Lines() const { return m_Lines; }
  // The texts of a line's segments, joined.
  std::string LineText(int line) const;
  // The panel (dx, dy) right and down of the main root's pointer, moved
  // left and up so that it stays on the screen.
  void Draw(int dx, int dy) const;
  // Posts a mouse move at the pointer's place to the game window, so that
  // the tips are built again without the mouse moving.
  static void RefreshMouse();

  int m_nWidth = 8, m_nHeight = 8;
  int m_nMarginX = 4, m_nMarginTop = 4;

 private:
  void PlaceLines();

  std::vector<tagHoverTipLine> m_Lines;
};

extern CHoverTipBox g_HoverTipBox;
