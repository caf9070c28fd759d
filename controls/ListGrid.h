// CListGrid: the layout of a list that a window embeds: a rectangle of rows of
// equal height and columns of given widths. It tells which row and column
// lie under a point, remembers the hovered and the selected row, and draws
// one cell's text with its row's highlight. The owner keeps the rows' data
// and sets the total and first-row fields itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/Types.h"

class CTexture;

class CListGrid {
 public:
  static constexpr int kDigitPictures = 10;
  static constexpr int kFirstDigitPicture = 3900;

  struct SColumn {
    int nX;  // absolute
    int nWidth;
  };

  CListGrid() = default;
  CListGrid(const CListGrid&) = delete;
  CListGrid& operator=(const CListGrid&) = delete;
  ~CListGrid();

  void Init(int left, int top, int right, int bottom, float rowHeight, int pageRows, int font);
  void AddColumn(int width);
  void ClearColumns() { m_Columns.clear(); }
  int GetColumnCount() const { return static_cast<int>(m_Columns.size()); }
  int GetVisibleRowCount() const;

  // On a mouse move: the hovered row and column.
  bool HitTest(int x, int y, int* row, int* column);
  // On a press: the selected row and column.
  bool HitTestRow(int x, int y, int* row, int* column);

  // `row` counts among the shown rows (0 = the first shown row). A byte limit
  // above 0 shows at most that many bytes of the text, cut before a
  // character that would not fit.
  void DrawCellText(int dx, int dy, int row, int column, const char* text, bool centred, int maxBytes = 0);
  // As DrawCellText, with `colour` in place of the normal and selected text colours.
  void DrawCellTextEx(int dx, int dy, int row, int column, const char* text, DWORD colour, bool centred,
                      int maxBytes = 0);

  int m_nLeft = 0, m_nTop = 0, m_nWidth = 0, m_nHeight = 0;
  int m_nPageRows = 0;
  float m_fRowHeight = 0;
  int m_nTotalRows = 0, m_nFirstRow = 0;
  int m_nHoverRow = -1, m_nHoverColumn = 0;
  int m_nSelRow = -1, m_nSelColumn = 0;
  DWORD m_dwTextColour = 0xFFFFFFFF;
  DWORD m_dwHoverTextColour = 0xFFFF0000;
  DWORD m_dwSelTextColour = 0xFFFFFF00;
  DWORD m_dwRowBackColour = 0;
  DWORD m_dwHoverBackColour = 0xFFC0C0C0;
  DWORD m_dwSelBackColour = 0xFF808080;
  int m_nFont = 0;
  int m_bDigitPictures = 0;
  CTexture* m_pDigits[kDigitPictures] = {};
  std::vector<SColumn> m_Columns;

 private:
  // The row under (x, y) when it lies on a shown row, else -1; false outside
  // the rectangle.
  bool RowAt(int x, int y, int* row) const;
  int ColumnAt(int x) const;
  void DrawCell(int dx, int dy, int row, int column, const char* text, DWORD normal, DWORD selected, bool centred,
                int maxBytes);
  void DrawDigits(int x, int y, const char* text);
  void ReleaseDigits();
};
