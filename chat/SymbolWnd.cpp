/*
 * Draws a fixed table of two-byte characters as a grid and hands the clicked one to the bound
 * edit. CellAt turns a point into a cell number, which serves both the hover frame and the lookup
 * through Symbol, so drawing and clicking share one numbering, row by row. Closing goes through a
 * message to the root that names the target edit, or the grid itself when no edit is bound. A
 * static pointer to the newest grid lets a field ask whether the focused picker is working for it.
 */
#include "chat/SymbolWnd.h"

#include <string>

#include "controls/SymboledEdit.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlEdit.h"
#include "engine/game/RootPost.h"

REGISTER_TAG_CLASS(CSymbolWndQ, CCtrlWindowS, "CSymbolWndQ", 1);

namespace {

// The characters players cannot easily type, in grid order.
const char kSymbolTable[] =
    "￠￡¤￥§±÷ΓΔΘΛΞΠΣΥΦΨΩαβДЖИЙФШЫЮд※℃℉№←↑→↓↖↗↘↙∈√∝∞∟∠∥∧∨∩∪∫∮∴∵∷∽≈≌≮≯⊕⊙⊥⊿⌒①②③④⑤⑥⑦⑧⑨⑩"
    "┅┇╝╚╔╗╠╣╤╧╩╦╫╬▄█▋▓□▲△▼▽◆◇○◎●◢◣◤◥★☆☉♀♂『』【】〓〖〗︻︼︽︾﹋﹌﹏＊";
// 129 symbols of two bytes and the terminator make 259 bytes; a table saved in another encoding
// would break the index * 2 lookup, and this stops the build.
static_assert(sizeof kSymbolTable == CSymbolWndQ::kSymbols * 2 + 1, "two bytes a symbol");

constexpr DWORD kSymbolBackColor = 0xB0000000;
constexpr DWORD kSymbolHoverFrame = 0xFFFFFFFF;
constexpr int kSymbolGridFont = 1;

// The grid's rows, one text line a row, each cell its character and a space.
// Built once a run.
const std::vector<std::string>& GridLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> rows;
    for (int row = 0; row < CSymbolWndQ::kRows; row++) {
      std::string line;
      for (int column = 0; column < CSymbolWndQ::kColumns; column++) {
        const char* symbol = CSymbolWndQ::Symbol(row * CSymbolWndQ::kColumns + column);
        // The 11 rows of 12 have 132 cells for 129 symbols, so the last row ends after nine.
        if (!symbol) break;
        line.append(symbol, 2).push_back(' ');
      }
      rows.push_back(line);
    }
    return rows;
  }();
  return lines;
}

}  // namespace

const char* CSymbolWndQ::Symbol(int index) {
  return index >= 0 && index < kSymbols ? kSymbolTable + index * 2 : nullptr;
}

CSymbolWndQ::CSymbolWndQ() {
  s_pCurrent = this;
  CSymboledEdit::s_pfnPickerEditing = [](const CSymboledEdit* field) {
    const CSymbolWndQ* picker = Current();
    return picker && picker->IsFocused() && picker->GetTarget() == field;
  };
}

CSymbolWndQ::~CSymbolWndQ() {
  // A newer picker may already have taken over the pointer and the callback; then both must stay
  // as they are.
  if (s_pCurrent == this) {
    s_pCurrent = nullptr;
    CSymboledEdit::s_pfnPickerEditing = nullptr;
  }
}

void CSymbolWndQ::OnCreate() {
  GUARD("CSymbolWndQ::OnCreate");
  const int fontHeight = CFontCacheD3D::GetFontSize(kSymbolGridFont);
  // Rows are drawn as whole strings, so a cell must be as wide as a character and its space: a
  // font height of 12 gives 18.
  m_nCellWidth = m_nCellHeight = fontHeight * 3 / 2;
  m_dwStyle = (m_dwStyle & ~(CS_TEXBACK | CS_FILLBACK)) | CS_NOBACK;
  ReSize(kColumns * m_nCellWidth, kRows * m_nCellHeight);
  GridLines();
}

void CSymbolWndQ::SetTarget(CSymboledEdit* edit) {
  m_pTarget = edit;
  if (!edit) return;
  const CControl* control = edit->GetEdit() ? static_cast<const CControl*>(edit->GetEdit()) : edit;
  const int right = control->m_nScreenX + control->m_nWidth;
  const int bottom = control->m_nScreenY + control->m_nHeight;
  const int parentX = m_pParent ? m_pParent->m_nScreenX : 0, parentY = m_pParent ? m_pParent->m_nScreenY : 0;
  // Move takes coordinates relative to the parent, hence the subtraction: a right end at 500, a
  // grid 216 wide and a parent at 100 give x = 184.
  Move(right - m_nWidth - parentX, bottom - parentY);
}

int CSymbolWndQ::CellAt(int x, int y) const {
  if (x < 0 || y < 0 || m_nCellWidth <= 0 || m_nCellHeight <= 0) return -1;
  // The column needs its own limit, or a point right of the grid would count as a cell of the next
  // row; too low a point fails the kSymbols test instead. With cells of 18, (40, 20) is column 2
  // of row 1, cell 14.
  const int column = x / m_nCellWidth;
  if (column >= kColumns) return -1;
  const int cell = column + (y / m_nCellHeight) * kColumns;
  return cell < kSymbols ? cell : -1;
}

void CSymbolWndQ::Draw() {
  GUARD("CSymbolWndQ::Draw");
  if (!IsShow()) return;
  if (!m_bFocused) {
    // Gone from the focus: the root closes it.
    PostWnd(MW_SYMBOL_WND, 0, reinterpret_cast<intptr_t>(m_pTarget ? m_pTarget : static_cast<CControl*>(this)));
  }
  if (!g_pGraphic) return;
  g_pGraphic->FillRect(kSymbolBackColor, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight);
  const std::vector<std::string>& lines = GridLines();
  const int fontHeight = CFontCacheD3D::GetFontSize(kSymbolGridFont);
  for (int row = 0; row < static_cast<int>(lines.size()); row++) {
    // A cell is one and a half font heights tall, so a quarter above the text centres it.
    TextOut(0, row * m_nCellHeight + fontHeight / 4, lines[row].c_str(), m_dwTextColor, 0, 0, 0, 1);
  }
  if (m_nHover >= 0) {
    const int x = m_nScreenX + (m_nHover % kColumns) * m_nCellWidth;
    const int y = m_nScreenY + (m_nHover / kColumns) * m_nCellHeight;
    g_pGraphic->FillRect(kSymbolHoverFrame, x, y, x + m_nCellWidth, y + 1);
    g_pGraphic->FillRect(kSymbolHoverFrame, x, y + m_nCellHeight - 1, x + m_nCellWidth, y + m_nCellHeight);
    g_pGraphic->FillRect(kSymbolHoverFrame, x, y, x + 1, y + m_nCellHeight);
    g_pGraphic->FillRect(kSymbolHoverFrame, x + m_nCellWidth - 1, y, x + m_nCellWidth, y + m_nCellHeight);
  }
}

bool CSymbolWndQ::OnMouseMove(int x, int y) {
  m_nHover = CellAt(x, y);
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CSymbolWndQ::OnLeftButtonUp(int x, int y) {
  GUARD("CSymbolWndQ::OnLeftButtonUp");
  m_bLeftHeld = 0;
  const char* symbol = Symbol(CellAt(x, y));
  if (symbol && m_pTarget) {
    // The table has no terminators between symbols, so the two bytes are copied into a string that
    // ends after them.
    m_pTarget->InsSymbol(std::string(symbol, 2).c_str());
    return true;
  }
  PostWnd(MW_SYMBOL_WND, 0, reinterpret_cast<intptr_t>(m_pTarget ? m_pTarget : static_cast<CControl*>(this)));
  return true;
}
