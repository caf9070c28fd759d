// Drawing of the skinned window: its frame, children and link texts, and the
// bars, panels and texts that many windows share.
#include <algorithm>
#include <string>

#include "engine/core/ConfigData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/EngineSettings.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"
#include "gui/CtrlWindowS.h"

bool CCtrlWindowS::IsTopWindow() const { return m_pRoot && m_pParent == m_pRoot; }

void CCtrlWindowS::Draw() {
  GUARD("CCtrlWindowS::Draw");
  // The flag follows the real button state, so a release that reached no message handler still
  // ends the hold, and the next line then ends a border drag in the same frame.
  if (m_bLeftHeld && g_pInput && !g_pInput->IsLButtonDown()) m_bLeftHeld = 0;
  if (!m_bLeftHeld && m_dwDragZones) EndBorderDrag();
  m_pBackTex = (m_dwStyle & CS_TEXBACK) ? CurrentStatePicture() : nullptr;
  if (!m_pBackTex && m_bLighting) DrawLightingRect(g_EngineSettings.InterfaceColor(1), 0, 0, m_nWidth, m_nHeight);
  if (m_dwStyleEx & (1u << STYLEEX_FRAME)) DrawFramePieces();
  if (m_pRoot && !m_bFocusToParent && IsTopWindow()) {
    const int x = m_pRoot->m_nPointerX - m_nScreenX, y = m_pRoot->m_nPointerY - m_nScreenY;
    if (x >= 0 && x <= m_nWidth && y >= 0 && y <= m_nHeight && IsInMask(x, y)) m_pRoot->SetCursorType(-1, this);
  }
  if (PointerInActiveZone()) g_nCursorKind = 7;
  if (m_nState == STATE_S_NORMAL) {
    CControlContainer::Draw();
  } else {
    // Outside the normal state the container's own drawing is skipped and DrawAlwaysDrawn adds to
    // the plain control; the links are drawn in both cases.
    CControl::Draw();
    DrawAlwaysDrawn();
  }
  DrawLinks();
}

void CCtrlWindowS::DrawLinks() {
  // Cleared before the early return, so the tip of a link that was removed or is no longer hovered
  // does not linger.
  m_strHoverLinkTip.clear();
  if (m_Links.empty()) return;
  const int px = m_pRoot ? m_pRoot->m_nPointerX - m_nScreenX : -1;
  const int py = m_pRoot ? m_pRoot->m_nPointerY - m_nScreenY : -1;
  // IsTopWindow is false without a root, which keeps the call through m_pRoot from running on
  // null.
  const bool holdsFocus = IsTopWindow() && m_pRoot->GetFocusControl() == this;
  for (const CLinkText& link : m_Links) {
    const bool hovered = link.Contains(px, py);
    // m_bLeftHeld belongs to the whole window, so while it is set the pressed colour shows on
    // whichever link is under the pointer.
    const DWORD color = !hovered ? link.m_dwNormal : m_bLeftHeld ? link.m_dwPressed : link.m_dwHover;
    if (hovered && !link.m_strTip.empty() && holdsFocus) {
      m_strHoverLinkTip = link.m_strTip;
      m_pRoot->SetCursorType(-11, this);
    }
    if (link.m_nKind == 0) {
      TextOut(link.m_nX, link.m_nY, link.m_strText.c_str(), color, hovered ? 1 : 0, 0,
              static_cast<int>(link.m_dwFlags & 1), 1);
    } else if (g_pTexManage) {
      // A picture link keeps its normal colour under the pointer; only its tip and cursor react.
      DrawTex(link.m_nX, link.m_nY, g_pTexManage->GetTex(0, link.m_wPack, link.m_wImage, 0, 0), link.m_dwNormal);
    }
  }
}

void CCtrlWindowS::AddLinkedText(const char* text, int x, int y, const char* target, const SLinkCommand& command,
                                 const char* tip) {
  GUARD("CCtrlWindowS::AddLinkedText");
  CLinkText link;
  link.Assign(text, x, y, 1, target, &command, tip);
  link.SetColors(m_dwColors[COLOR_KIND1], m_dwColors[COLOR_KIND2], m_dwColors[COLOR_KIND3]);
  // The list stores a copy, so the link has to be complete by now.
  m_Links.push_back(link);
}

// A one-pixel line or filled rectangle, window-relative and inclusive.
void CCtrlWindowS::Line(DWORD color, int left, int top, int right, int bottom) {
  if (g_pGraphic) g_pGraphic->FillRect(color, m_nScreenX + left, m_nScreenY + top, m_nScreenX + right, m_nScreenY + bottom);
}

// Sides are inclusive: x 10 and width 5 fill columns 10 to 14, and the dark border lies one pixel
// outside, at 9 and 15. Callers need that extra pixel free around the panel.
void CCtrlWindowS::DrawLightingRect(DWORD color, int x, int y, int width, int height) {
  if (!g_pGraphic || width <= 0 || height <= 0) return;
  const int right = x + width - 1, bottom = y + height - 1;
  // The mask keeps at most 0xA0 of the alpha byte, so an opaque colour becomes translucent.
  Line(color & 0xA0FFFFFF, x, y, right, bottom);
  g_pGraphic->DrawRect(0xC0000000, m_nScreenX + x - 1, m_nScreenY + y - 1, m_nScreenX + right + 1,
                       m_nScreenY + bottom + 1, 1);
  Line(0xC0FFFFFF, x, y, right, y);
  Line(0xC0808080, x, y, x, bottom);
  Line(0xC0404040, right, y, right, bottom);
  Line(0xFF000000, x, bottom, right, bottom);
}

void CCtrlWindowS::DrawPerLine(const RECT& rect, float ratio, BYTE framed) {
  // The rectangle is {x, y, width, height}.
  const int x = rect.left, y = rect.top, width = rect.right, height = rect.bottom;
  if (!g_pGraphic || width <= 0 || height <= 0) return;
  const int right = x + width - 1, bottom = y + height - 1;
  if (framed) {
    g_pGraphic->DrawRect(0xFF000000, m_nScreenX + x - 1, m_nScreenY + y - 1, m_nScreenX + right + 1,
                         m_nScreenY + bottom + 1, 1);
  }
  Line(g_EngineSettings.InterfaceColor(1), x, y, right, bottom);
  // Width 200 at ratio 0.25 fills 50 pixels, x to x + 49; a ratio below 0 or above 1 is held to an
  // empty or a full bar.
  const int filled = std::clamp(static_cast<int>(width * ratio), 0, width);
  if (filled <= 0) return;
  Line(g_EngineSettings.InterfaceColor(3), x, y, x + filled - 1, bottom);
  Line(0xA0FFFFFF, x, y, x + filled - 1, y);
  Line(0xA0000000, x, bottom, x + filled - 1, bottom);
}

void CCtrlWindowS::DrawBar(int x, int y, int cells, float ratio, int variant) {
  GUARD("CCtrlWindowS::DrawBar");
  // Variant 0 uses picture 2626; variant 3, for example, uses 2673.
  CTexture* cell = GetInterfaceTex(variant ? 2670 + variant : 2626);
  CTexture* left = GetInterfaceTex(2627);
  CTexture* middle = GetInterfaceTex(2628);
  CTexture* right = GetInterfaceTex(2629);
  if (!cell || !left || !middle || !right || !g_pGraphic || cells <= 0) return;
  // Cells stand 2 pixels apart: a cell 8 wide gives a step of 10, so 12 cells stretch the middle
  // to 120 pixels.
  const int step = cell->GetImageWidth() + 2;
  const int start = x + left->GetImageWidth();
  DrawTex(x, y, left, 0xFFFFFFFF);
  // The middle picture is one pixel wide: it is stretched over the cells.
  g_pGraphic->DrawTextureZoom(m_nScreenX + start, m_nScreenY + y, middle, static_cast<float>(cells * step), 1.0f,
                              0xFFFFFFFF, nullptr);
  DrawTex(start + cells * step, y, right, 0xFFFFFFFF);
  // With 10 cells and ratio 0.37, full is 3.7: three cells are drawn solid and the fourth with
  // alpha 178.
  const float full = cells * ratio;
  const int whole = std::clamp(static_cast<int>(full), 0, cells);
  for (int i = 0; i < whole; i++) DrawTex(start + i * step, y + 3, cell, 0xFFFFFFFF);
  // A part-filled last cell fades in; a ratio above 1 fills no extra cell.
  const int alpha = whole < cells ? static_cast<int>((full - whole) * 255) : 0;
  if (alpha > 0) DrawTex(start + whole * step, y + 3, cell, static_cast<DWORD>(std::min(alpha, 255)) << 24 | 0xFFFFFF);
}

// An empty line still takes its height: at y 100 and lineHeight 14, two newlines in a row put the
// next text at 128. A closing newline yields one last empty line.
void CCtrlWindowS::LineTextOut(int x, int y, const char* text, DWORD color, int option, int lineHeight) {
  if (!text) return;
  for (const char* line = text;; y += lineHeight) {
    const char* end = line;
    while (*end && *end != '\n') end++;
    TextOut(x, y, std::string(line, end).c_str(), color, 0, 0, option, 1);
    if (!*end) return;
    line = end + 1;
  }
}
