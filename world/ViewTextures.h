// The pictures the world view's painters ask for: through the texture
// manager, which answers null until the loader has the picture (the painter
// then skips it for the frame).
#pragma once

#include "engine/gfx/TexManage.h"
#include "platform/win32/Types.h"

class CTexture;

// The packs the world view draws from.
enum : int {
  VIEW_PACK_INTERFACE = 3,
  VIEW_PACK_CURSOR = 4,
  VIEW_PACK_ITEMS = 5,
  VIEW_PACK_OTHERS = 6,
  VIEW_PACK_TILES = 52,
  VIEW_PACK_SMALL_TILES = 53,
  VIEW_PACK_EFFECT = 54,
};

// Flags of a picture wanted for this frame, and the load kind of the world's pictures.
constexpr DWORD kViewDrawNow = 0x40000000;
constexpr int kViewLoadKind = 2;
// Flags of a looping effect's picture (a magic effect drawn every frame).
constexpr DWORD kLoopEffectFlags = 0x80000000;

inline CTexture* ViewTex(int pool, int pack, int image) {
  return g_pTexManage ? g_pTexManage->GetTex(pool, pack, image, kViewDrawNow, kViewLoadKind) : nullptr;
}
// By the whole key pack << 16 | image.
inline CTexture* ViewTexKey(int pool, DWORD key) {
  return g_pTexManage ? g_pTexManage->GetTex2(pool, key, kViewDrawNow, kViewLoadKind) : nullptr;
}
// Loaded at once (null when the picture does not exist).
inline CTexture* ViewTexNow(int pack, int image) {
  return g_pTexManage ? g_pTexManage->GetTexImm(0, pack, image, kViewLoadKind) : nullptr;
}
