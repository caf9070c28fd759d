/*
 * Draws the assistant's picture, swapping in the hover picture while the cursor is strictly inside
 * it, and returns the place and size to the caller.
 */
#include "mainwnd/Assistant.h"

#include "engine/core/Input.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/Control.h"

REGISTER_TAG_CLASS(CAssistant, CCtrlBaseTag, "CAssistant", 1);

RECT CAssistant::Draw(int x, int y, DWORD colour) {
  CTexture* picture = GetInterfaceTex(kPicture);
  if (!picture || !g_pGraphic) return RECT{0, 0, 0, 0};
  m_nWidth = picture->GetImageWidth();
  m_nHeight = picture->GetImageHeight();
  // Without an input object the cursor counts as (-1, -1), outside a picture drawn at non-negative
  // coordinates.
  const int mx = g_pInput ? g_pInput->GetCursorX() : -1, my = g_pInput ? g_pInput->GetCursorY() : -1;
  if (mx > x && mx < x + m_nWidth && my > y && my < y + m_nHeight) {
    // The tested and returned size stays that of the normal picture; a missing hover picture
    // leaves the normal one in use.
    if (CTexture* hover = GetInterfaceTex(kHoverPicture)) picture = hover;
  }
  g_pGraphic->DrawTex(x, y, picture, colour);
  return RECT{x + picture->GetOffsetX(), y + picture->GetOffsetY(), m_nWidth, m_nHeight};
}
