/*
 * Lays out a list in a fixed rectangle, finds the cell under a point and draws cells one at a
 * time. Init comes first, since it empties the columns; AddColumn then places them from left to
 * right. HitTest and HitTestRow share RowAt and ColumnAt but store their results apart, as hover
 * and selection. DrawCell reads both to choose a row's fill and text colour. These rows count from
 * the top of the page, not from the start of the data.
 */
#include "controls/ListGrid.h"

#include <cstring>
#include <string>

#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/Control.h"

namespace {

constexpr int kCellTextInset = 3;
constexpr int kDigitInset = 4, kDigitStep = 8;
constexpr DWORD kDigitColour = 0xFFFFFFFF;

}  // namespace

CListGrid::~CListGrid() {
  if (m_bDigitPictures) ReleaseDigits();
}

void CListGrid::ReleaseDigits() {
  // An emptied slot makes DrawDigits load that picture again.
  for (CTexture*& digit : m_pDigits) {
    if (digit && g_pGraphic) g_pGraphic->DeleteTexture(&digit);
    digit = nullptr;
  }
}

// Colours, the digit-picture flag and columns return to their defaults here, so the owner's own
// settings must follow this call.
void CListGrid::Init(int left, int top, int right, int bottom, float rowHeight, int pageRows, int font) {
  m_nLeft = left;
  m_nTop = top;
  m_nWidth = right - left;
  m_nHeight = bottom - top;
  m_fRowHeight = rowHeight;
  m_nPageRows = pageRows;
  m_nFont = font;
  m_nTotalRows = m_nFirstRow = 0;
  m_nHoverRow = m_nSelRow = -1;
  m_nHoverColumn = m_nSelColumn = 0;
  m_dwTextColour = 0xFFFFFFFF;
  m_dwHoverTextColour = 0xFFFF0000;
  m_dwSelTextColour = 0xFFFFFF00;
  m_dwRowBackColour = 0;
  m_dwHoverBackColour = 0xFFC0C0C0;
  m_dwSelBackColour = 0xFF808080;
  m_bDigitPictures = 0;
  m_Columns.clear();
}

void CListGrid::AddColumn(int width) {
  int x = m_nLeft;
  // With the left edge at 10 and columns of 50 and 30, the next one starts at 90.
  for (const SColumn& column : m_Columns) x += column.nWidth;
  m_Columns.push_back({x, width});
}

int CListGrid::GetVisibleRowCount() const {
  // A last page may be short: 25 rows in all, 10 a page and first row 20 give 5.
  return m_nFirstRow + m_nPageRows < m_nTotalRows ? m_nPageRows : m_nTotalRows - m_nFirstRow;
}

bool CListGrid::RowAt(int x, int y, int* row) const {
  *row = -1;
  if (x < m_nLeft || x > m_nLeft + m_nWidth || y < m_nTop || y > m_nTop + m_nHeight) return false;
  // Avoids a division by zero; the point still counts as inside, on no row.
  if (m_fRowHeight <= 0) return true;
  const int hit = static_cast<int>(static_cast<float>(y - m_nTop) / m_fRowHeight);
  // The space below the last shown row, and the bottom edge itself, can give an index past the
  // rows; *row then stays -1.
  if (hit >= 0 && hit < GetVisibleRowCount()) *row = hit;
  return true;
}

// The first column holding x, both edges included: a point on a boundary
// belongs to the left-hand column.
int CListGrid::ColumnAt(int x) const {
  for (size_t i = 0; i < m_Columns.size(); i++) {
    if (m_Columns[i].nX <= x && x <= m_Columns[i].nX + m_Columns[i].nWidth) return static_cast<int>(i);
  }
  return -1;
}

bool CListGrid::HitTest(int x, int y, int* row, int* column) {
  int hit = -1;
  const bool inside = RowAt(x, y, &hit);
  m_nHoverRow = hit;
  // Inside the rectangle but below the rows, the hovered column keeps its last value.
  if (!inside) m_nHoverColumn = -1;
  if (hit < 0) return false;
  // Written before the column is looked up, so the caller's row can change even when the result is
  // false.
  if (row) *row = hit;
  const int col = ColumnAt(x);
  if (col < 0) {
    m_nHoverRow = m_nHoverColumn = -1;
    return false;
  }
  m_nHoverColumn = col;
  if (column) *column = col;
  return true;
}

bool CListGrid::HitTestRow(int x, int y, int* row, int* column) {
  int hit = -1;
  RowAt(x, y, &hit);
  // A press off the rows, even outside the rectangle, clears the selection.
  m_nSelRow = hit;
  if (hit < 0) return false;
  if (row) *row = hit;
  m_nSelColumn = 0;
  const int col = ColumnAt(x);
  if (col < 0) return false;  // the row stays selected
  m_nSelColumn = col;
  if (column) *column = col;
  return true;
}

void CListGrid::DrawCellText(int dx, int dy, int row, int column, const char* text, bool centred, int maxBytes) {
  DrawCell(dx, dy, row, column, text, m_dwTextColour, m_dwSelTextColour, centred, maxBytes);
}

void CListGrid::DrawCellTextEx(int dx, int dy, int row, int column, const char* text, DWORD colour, bool centred,
                               int maxBytes) {
  // The same colour goes in twice, so selection doesn't change it; a hovered row still takes the
  // hover text colour.
  DrawCell(dx, dy, row, column, text, colour, colour, centred, maxBytes);
}

void CListGrid::DrawCell(int dx, int dy, int row, int column, const char* text, DWORD normal, DWORD selected,
                         bool centred, int maxBytes) {
  if (row < 0 || row >= m_nPageRows || column < 0 || column >= GetColumnCount() || !g_pGraphic) return;
  if (!text) text = "";
  std::string cut;
  if (maxBytes > 0 && static_cast<int>(std::strlen(text)) > maxBytes) {
    // One byte more than the limit leaves room for the terminator; the second resize trims to the
    // copied length. Text then points into cut, which must live until the drawing is done.
    cut.resize(static_cast<size_t>(maxBytes) + 1);
    cut.resize(static_cast<size_t>(BoundedGbkCopy(cut.data(), maxBytes + 1, text)));
    text = cut.c_str();
  }
  const SColumn& cell = m_Columns[static_cast<size_t>(column)];
  int x = cell.nX + dx;
  const int y = m_nTop + dy + static_cast<int>(m_fRowHeight * static_cast<float>(row));
  if (centred) x += (cell.nWidth - STRLEN(text, m_nFont)) / 2;
  // Digit cells return before the fills below, so they get no highlight.
  if (m_bDigitPictures && column == 0) {
    DrawDigits(x, y, text);
    return;
  }
  // Row highlights are filled once a row, with its first column, across the
  // whole width.
  const int rowBottom = y + static_cast<int>(m_fRowHeight) - 2;
  // Column 0 must be drawn before the rest of its row, or its fill would cover their text. Colour
  // 0 means no fill.
  auto fillRow = [&](DWORD colour) {
    if (column == 0 && colour) g_pGraphic->FillRect(colour, m_nLeft + dx + 1, y, m_nLeft + dx + m_nWidth + 1, rowBottom);
  };
  fillRow(m_dwRowBackColour);
  DWORD colour = normal;
  // Selection wins over hover when both fall on one row.
  if (row == m_nSelRow) {
    fillRow(m_dwSelBackColour);
    colour = selected;
  } else if (row == m_nHoverRow) {
    fillRow(m_dwHoverBackColour);
    colour = m_dwHoverTextColour;
  }
  if (g_pFontCache) g_pFontCache->DrawTextA(x + kCellTextInset, y + kCellTextInset, text, colour, m_nFont, 0, 0, 0);
}

void CListGrid::DrawDigits(int x, int y, const char* text) {
  // Pictures load at the first digit cell drawn; a slot still null is tried again at the next.
  for (int i = 0; i < kDigitPictures; i++) {
    if (m_pDigits[i]) continue;
    m_pDigits[i] = g_pGraphic->NewTexture();
    if (m_pDigits[i]) m_pDigits[i]->LoadTexEx(kInterfacePack, kFirstDigitPicture + i, 1);
  }
  for (int i = 0; text[i]; i++) {
    const int digit = text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0;
    if (CTexture* picture = m_pDigits[digit])
      g_pGraphic->DrawTex(x + kDigitInset + kDigitStep * i, y + kDigitInset, picture, kDigitColour);
  }
}
