/*
 * Zooms and centres a texture in a rectangle; the furniture picture finds its texture through the
 * element tables first, then goes the same way.
 */
#include "world/PictureFit.h"

#include <algorithm>

#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "model/house/HElement.h"

namespace {

constexpr DWORD kElementPictures = 0x70000;

}  // namespace

float DrawTextureFitted(CTexture* texture, const RECT& rect, bool fit) {
  if (!texture || !g_pGraphic) return 1.0f;
  // At least 1, so the divisions below can't fail on an empty image.
  const int tw = std::max(1, texture->GetImageWidth()), th = std::max(1, texture->GetImageHeight());
  const int rw = rect.right - rect.left, rh = rect.bottom - rect.top;
  // The smaller ratio wins, so both sides fit: 40 x 20 in 100 x 100 gives 2.5, and y starts 25
  // below the top.
  const float scale = fit ? std::min(static_cast<float>(rw) / tw, static_cast<float>(rh) / th) : 1.0f;
  const float x = rect.left + (rw - tw * scale) / 2 - texture->GetOffsetX() * scale;
  const float y = rect.top + (rh - th * scale) / 2 - texture->GetOffsetY() * scale;
  g_pGraphic->DrawTextureZoom(static_cast<int>(x), static_cast<int>(y), texture, scale, scale, 0xFFFFFFFF, nullptr);
  return scale;
}

float DrawDoodadImage(WORD elementId, const RECT& rect, bool fit) {
  const HElement* element = g_HElementMgr.FindHEType(elementId);
  if (!element) return 0;
  element = element->ResolveVariant(-1);
  // An element without a picture of its own shows that of its first part.
  if (!element->m_wPicture && !element->m_Parts.empty()) {
    if (const HElement* part = element->m_Parts.front().GetElement()) element = part;
  }
  if (!element->m_wPicture || !g_pTexManage) return 0;
  CTexture* texture = g_pTexManage->GetTex2(1, kElementPictures + element->m_wPicture, 0x40000000, 2);
  if (!texture) return 0;
  return DrawTextureFitted(texture, rect, fit);
}
