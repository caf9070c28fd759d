#include "gui/HoverTipBox.h"

#include <algorithm>

#include "engine/core/EngineSettings.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlWindow.h"

CHoverTipBox g_HoverTipBox;

namespace {

constexpr int kMargin = 4;
constexpr int kCharWidth = 6;    // a byte of a normal-size line
constexpr int kLineHeight = 15;
constexpr DWORD kFill = 0x80150800;

}  // namespace

void CHoverTipBox::Draw(int dx, int dy) const {
  if (m_Lines.empty() || !g_pGraphic || !g_pMainRoot) return;
  size_t widest = 0;
  for (const std::string& line : m_Lines) widest = std::max(widest, line.size());
  const int width = static_cast<int>(widest) * kCharWidth + 2 * kMargin;
  const int height = static_cast<int>(m_Lines.size()) * kLineHeight + 2 * kMargin;
  int x = g_pMainRoot->m_nPointerX + dx, y = g_pMainRoot->m_nPointerY + dy;
  if (x + width > g_pGraphic->GetWidth()) x = g_pGraphic->GetWidth() - width;
  if (y + height > g_pGraphic->GetHeight()) y = g_pGraphic->GetHeight() - height;
  g_pGraphic->DrawFrameRect(g_EngineSettings.InterfaceColor(0), kFill, x, y, x + width, y + height, 1);
  if (!g_pFontCache) return;
  for (size_t i = 0; i < m_Lines.size(); i++) {
    g_pFontCache->DrawTextA(x + kMargin, y + kMargin + static_cast<int>(i) * kLineHeight, m_Lines[i].c_str(),
                            0xFFFFFFFF, 1, 0, 0, 0);
  }
}
