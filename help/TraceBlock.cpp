#include "help/TraceBlock.h"

#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"

namespace {

constexpr DWORD kTraceHoverColor = 0xFFFFFF00;
constexpr int kTraceFont = 1;

}  // namespace

bool CTraceBlock::LineShown(int line, int firstLine, int limit) {
  return line >= firstLine && (limit <= 0 || line < firstLine + limit);
}

void CTraceBlock::Draw(int, int, int, int) {}

CTraceBlock* CTraceBlock::HitTest(int x, int y) {
  const int top = (m_nLine - 1) * kLineHeight;
  return x >= m_nX && x < m_nX + m_nWidth && y >= top && y < top + m_nHeight ? this : nullptr;
}

void CTraceBlock::DrawHover(int x, int y, int firstLine) {
  if (!m_bHover || !g_pGraphic) return;
  const int top = y + (m_nLine - firstLine) * kLineHeight;
  g_pGraphic->DrawRect(kTraceHoverColor, x + m_nX, top, x + m_nX + m_nWidth, top + m_nHeight, 1);
}

void CTraceBlock::Layout(int x, int line) {
  m_nX = x;
  m_nLine = line;
}

CTraceText::CTraceText(const char* text, DWORD color, int textKind, int setting)
    : m_strText(text ? text : ""), m_dwColor(color), m_nTextKind(textKind), m_nSetting(setting) {}

void CTraceText::Layout(int x, int line) {
  CTraceBlock::Layout(x, line);
  m_nWidth = STRLEN(m_strText.c_str(), kTraceFont);
  m_nLineCount = 1;
  m_nHeight = kLineHeight;
}

void CTraceText::Draw(int x, int y, int firstLine, int limit) {
  if (!g_pFontCache || !LineShown(m_nLine, firstLine, limit)) return;
  g_pFontCache->DrawTextA(x + m_nX, y + (m_nLine - firstLine) * kLineHeight, m_strText.c_str(), m_dwColor, kTraceFont,
                          0, 0, 0);
}

void CTraceExpand::Layout(int x, int line) {
  CTraceBlock::Layout(x, line);
  m_nWidth = kSize;
}

void CTraceClose::Layout(int x, int line) {
  CTraceBlock::Layout(x, line);
  m_nWidth = kSize;
}

void CTraceTask::SetText(const char* name, const char* text) {
  m_strName = name ? name : "";
  CTraceSingle::SetText(text);
}

void CTraceActivity::SetText(const char* name, const char* first, const char* second) {
  m_strName = name ? name : "";
  m_strFirst = first ? first : "";
  CTraceSingle::SetText(second);
}
