// The drawing helpers of CControl: pictures and texts at positions relative to
// the control, bars and frames from the interface pack.
#include <cstring>

#include "engine/gfx/FontCache.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/Control.h"

namespace {



// Alignment 1 centres, 2 sets the text to the right and any other value to the left. With x 10,
// width 100 and a text of 40 this gives 40, 70 and 10. A text wider than the field starts left of
// x when centred or set right.
int AlignedX(int x, int width, int textWidth, int align) {
  if (align == 1) return x + (width - textWidth) / 2;
  if (align == 2) return x + width - textWidth;
  return x;
}

}  // namespace

CTexture* GetInterfaceTex(int image) {
  return g_pTexManage ? g_pTexManage->GetTex(0, kInterfacePack, image, 0, 0) : nullptr;
}

// The caller owns the result and gives it back through g_pGraphic->DeleteTexture, unlike a picture
// from GetInterfaceTex, which the texture manager hands out.
CTexture* LoadInterfacePicture(int image) {
  CTexture* tex = g_pGraphic ? g_pGraphic->NewTexture() : nullptr;
  if (tex && !tex->LoadTex(kInterfacePack, image, nullptr)) g_pGraphic->DeleteTexture(&tex);
  return tex;
}

void CControl::DrawTex(int x, int y, CTexture* tex, DWORD color) {
  if (!tex || !g_pGraphic) return;
  // While a fade step is set, the colour is cut bit by bit with the back colour, not multiplied:
  // alpha 0xFF with 0x60 gives 0x60, but 0xC0 with 0x60 gives 0x40.
  if (m_byFadeStep) color &= m_dwBackColor;
  g_pGraphic->DrawTextureNL(m_nScreenX + x, m_nScreenY + y, tex, color);
}

void CControl::DrawTexById(int x, int y, int image, int pack, DWORD color) {
  if (!g_pTexManage) return;
  DrawTex(x, y, g_pTexManage->GetTex(0, pack, image, 0, 0), color);
}

void CControl::DrawTexZoom(int x, int y, float factorX, float factorY, int image, int pack, DWORD color) {
  if (!g_pTexManage || !g_pGraphic) return;
  CTexture* tex = g_pTexManage->GetTex(0, pack, image, 0, 0);
  if (!tex) return;
  if (m_byFadeStep) color &= m_dwBackColor;
  g_pGraphic->DrawTextureZoom(m_nScreenX + x, m_nScreenY + y, tex, factorX, factorY, color, nullptr);
}

void CControl::TextOut(int x, int y, const char* text, DWORD color, int opt1, int opt2, int opt3, int opt4) {
  if (!text || !g_pFontCache) return;
  // opt2 is the background colour of the text. It alone takes the fade mask; the text colour goes
  // through unchanged.
  DWORD background = static_cast<DWORD>(opt2);
  if (m_byFadeStep) background &= m_dwBackColor;
  g_pFontCache->DrawTextA(m_nScreenX + x, m_nScreenY + y, text, color, opt4, opt1, background, opt3);
}

void CControl::TextOutAlign(int x, int y, int width, const char* text, int align, DWORD color, int opt1, int opt2,
                            int opt3, int opt4) {
  if (!text) return;
  TextOut(AlignedX(x, width, STRLEN(text, 1), align), y, text, color, opt1, opt2, opt3, opt4);
}

void CControl::TextOutPair(int x, int y, int width, const char* first, int align, DWORD firstColor,
                           const char* second, DWORD secondColor, int opt1, int opt2, int opt3, int opt4) {
  if (!first) return;
  // Both texts are aligned as one block. With x 0, width 200, widths 60 and 40 and alignment 1,
  // the first starts at 50 and the second at 110. A null second text counts as width 0.
  const int firstWidth = STRLEN(first, opt4);
  const int total = firstWidth + (second ? STRLEN(second, opt4) : 0);
  const int left = AlignedX(x, width, total, align);
  TextOut(left, y, first, firstColor, opt1, opt2, opt3, opt4);
  if (second) TextOut(left + firstWidth, y, second, secondColor, opt1, opt2, opt3, opt4);
}

void CControl::DrawRowBar(int x, int y, int width, int kind) {
  static const int kBarImages[3][3] = {{2144, 2145, 2146}, {2174, 2175, 2176}, {500, 501, 502}};
  // Any kind other than 0 and 1 takes the third row, so the index stays inside the table.
  const int* ids = kBarImages[kind == 0 ? 0 : kind == 1 ? 1 : 2];
  CTexture* left = GetInterfaceTex(ids[0]);
  CTexture* middle = GetInterfaceTex(ids[1]);
  CTexture* right = GetInterfaceTex(ids[2]);
  // The bar appears only when its three pictures are there; until then nothing is drawn, not even
  // the ends.
  if (!left || !middle || !right || !g_pGraphic) return;
  const int leftWidth = left->GetImageWidth();
  const int rightX = x + width - right->GetImageWidth();
  // With x 0, width 200 and ends of 10 pixels, the right end starts at 190 and the gap is 180. In
  // a narrow bar the gap is zero or negative, and only the two ends are drawn.
  const int gap = rightX - (x + leftWidth);
  DrawTex(x, y, left, 0xFFFFFFFF);
  // The middle picture is one pixel wide: it is stretched by the gap.
  if (gap > 0) {
    g_pGraphic->DrawTextureZoom(m_nScreenX + x + leftWidth, m_nScreenY + y, middle, static_cast<float>(gap), 1.0f,
                                0xFFFFFFFF, nullptr);
  }
  DrawTex(rightX, y, right, 0xFFFFFFFF);
}

void CControl::DrawInputBackground(int x, int y, int width, int height) {
  // The size is held within 20 to 400, so the stretch factors stay positive. A width of 116 gives
  // a factor of 12.5: 100 pixels between two corners of 8.
  if (width < 20) width = 20;
  if (width > 400) width = 400;
  if (height < 20) height = 20;
  if (height > 400) height = 400;
  const float sx = (width - 16) / 8.0f, sy = (height - 16) / 8.0f;
  const int right = x + width - 8, bottom = y + height - 8;
  // Nine 8-pixel pieces: corners as they stand, edges and centre stretched.
  const struct {
    int image, x, y;
    float zoomX, zoomY;
  } pieces[] = {
      {4501, x, y, 1, 1},          {4502, x + 8, y, sx, 1},          {4503, right, y, 1, 1},
      {4504, x, y + 8, 1, sy},     {4505, x + 8, y + 8, sx, sy},     {4506, right, y + 8, 1, sy},
      {4507, x, bottom, 1, 1},     {4508, x + 8, bottom, sx, 1},     {4509, right, bottom, 1, 1},
  };
  for (const auto& p : pieces) DrawTexZoom(p.x, p.y, p.zoomX, p.zoomY, p.image, kInterfacePack, 0xFFFFFFFF);
}

// The left and top edges are outside, the right and bottom ones inside: left 99 and width 20
// accept 100 to 119. Callers that test a control's own pixels therefore pass its screen position
// minus 1.
bool CControl::PointInRect(int x, int y, int left, int top, int width, int height) {
  return left < x && x <= left + width && top < y && y <= top + height;
}
