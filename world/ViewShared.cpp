// The view's conversions, the health bar, the talk frame and the route arrow.
#include "world/ViewShared.h"

#include <cstring>

#include "engine/core/Direction.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "data/Good.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SimpleCharacter.h"
#include "world/ViewTextures.h"

SViewOrigin g_ViewOrigin;
RouteNextPointHook g_pfnRouteNextPoint = nullptr;

namespace {

constexpr int kHpFramePicture = 4326, kOwnHpPicture = 4327, kOtherHpPicture = 4328;
constexpr int kTalkFramePicture = 3000;
constexpr int kRouteArrowPicture = 9001;
// The guide pet: this value in the 16-bit field at byte 72 of its record.
constexpr int kGuidePetField = 72, kGuidePetValue = 15;

// Where a talk frame's body stands relative to its tail point, by style.
struct STalkFrameShift {
  int nStyle, nDx, nDy;
};
// A style missing here keeps the body at the tail point; style 152 puts it 6 right and 12 down.
const STalkFrameShift kTalkFrameShifts[] = {
    {151, 7, 0},  {152, 6, 12}, {153, 6, 12}, {154, 6, 6}, {156, 10, -6}, {157, 8, -2},
    {158, 8, 2},  {160, 8, 4},  {162, 8, 0},  {163, 9, 0}, {164, 7, -5},
};

}  // namespace

// Counts whole tiles from the view's first one: with origin tile 10 at screen -20, tile 12 lands
// at 2 * 64 - 20 = 108, plus pixelX.
void MapTileToScreen(int tileX, int tileY, int pixelX, int pixelY, int& outX, int& outY) {
  outX = (tileX - g_ViewOrigin.nTileX) * kTileWidth + g_ViewOrigin.nScreenX + pixelX;
  outY = (tileY - g_ViewOrigin.nTileY) * kTileHeight + g_ViewOrigin.nScreenY + pixelY;
}

// The inverse of WorldToScreen: with origin tile 10 at screen -20, screen 108 gives 640 + 20 + 108
// = 768, the left edge of tile 12.
void ScreenToWorldF(int screenX, int screenY, float& outX, float& outY) {
  outX = static_cast<float>(g_ViewOrigin.nTileX * kTileWidth - g_ViewOrigin.nScreenX + screenX);
  outY = static_cast<float>(g_ViewOrigin.nTileY * kTileHeight - g_ViewOrigin.nScreenY + screenY);
}

void WorldToScreen(int worldX, int worldY, int& outX, int& outY) {
  outX = g_ViewOrigin.nScreenX - g_ViewOrigin.nTileX * kTileWidth + worldX;
  outY = g_ViewOrigin.nScreenY - g_ViewOrigin.nTileY * kTileHeight + worldY;
}

void DrawHpBar(int x, int y, float fraction, bool own) {
  if (!g_pGraphic) return;
  CTexture* frame = ViewTex(0, VIEW_PACK_INTERFACE, kHpFramePicture);
  if (frame) g_pGraphic->DrawTex(x - frame->GetWidth() / 2, y - 16 - frame->GetHeight() / 2, frame, 0xFFFFFFFF);
  CTexture* fill = ViewTex(0, VIEW_PACK_INTERFACE, own ? kOwnHpPicture : kOtherHpPicture);
  if (!fill) return;
  if (fraction < 0) fraction = 0;
  if (fraction > 1) fraction = 1;
  // A fill 60 wide at 0.25 shows 15 pixels. Its place comes from the full width, so the left edge
  // stays put as the bar shrinks.
  const int width = static_cast<int>(fill->GetWidth() * fraction);
  g_pGraphic->DrawTexturePart(x - fill->GetWidth() / 2, y - 16 - fill->GetHeight() / 2, fill, width, -1,
                              0xFFFFFFFF);
}

bool DrawTalkFrame(int x, int y, int columns, int rows, int style) {
  CTexture* frame = ViewTexNow(VIEW_PACK_OTHERS, kTalkFramePicture + 2 * style);
  CTexture* tail = ViewTexNow(VIEW_PACK_OTHERS, kTalkFramePicture + 1 + 2 * style);
  if (!frame || !tail || !g_pGraphic) return false;
  int rx = x, ry = y;
  for (const STalkFrameShift& s : kTalkFrameShifts) {
    if (s.nStyle == style) {
      rx += s.nDx;
      ry += s.nDy;
    }
  }
  const int ox = frame->GetOffsetX(), oy = frame->GetOffsetY();
  const int kx = 48 - ox, ky = 48 - oy;
  // The frame is cut in nine by edges in picture pixels. Subtracting the offsets puts the cuts at
  // 80 and 112 across and at 64 and 80 down once the offsets are added back; with ox 40 the column
  // edges are 0, 40, 72 and the width. The middle piece, 32 by 16, is the one repeated.
  const int colEdge[4] = {0, kx + 32, kx + 64, frame->GetWidth()};
  const int rowEdge[4] = {0, ky + 16, ky + 32, frame->GetHeight()};
  // ky and oy add up to 48. From two rows up, the last row's top cut ends at ry - 16, so more rows
  // grow the bubble upwards.
  int py = ry - rows * 16 - ky - oy;
  for (int r = 0; r < rows; r++) {
    const int part = r == 0 ? 0 : r == rows - 1 ? 2 : 1;
    // Centres the middle columns on rx: with 5 columns they start 48 to its left and span 96.
    int px = rx + (2 - columns) * 16 - (kx + 32) - ox;
    for (int c = 0; c < columns; c++) {
      const int piece = c == 0 ? 0 : c == columns - 1 ? 2 : 1;
      const RECT clip = {colEdge[piece], rowEdge[part], colEdge[piece + 1], rowEdge[part + 1]};
      // A clipped part lands with its own corner at the pen plus the offsets.
      g_pGraphic->DrawTextureZoom(px, py, frame, 1.0f, 1.0f, 0xFFFFFFFF, &clip);
      px += clip.right - clip.left;
    }
    py += rowEdge[part + 1] - rowEdge[part];
  }
  // The tail ignores the style's shift and is drawn last, over the body.
  g_pGraphic->DrawTextureFrame(x - tail->GetOffsetX(), y - 98, tail, 0xFFFFFFFF);
  return true;
}

bool IsGuidePetOut() {
  const tagGood* pet = g_pCharacter ? g_pCharacter->m_SelfHelper.FindCurPet() : nullptr;
  return pet && pet->GetWord(kGuidePetField) == kGuidePetValue;
}

int DrawRouteArrow(int x, int y) {
  if (!g_pGameMap || !g_pCharacter || !g_pGraphic || !g_pfnRouteNextPoint) return 1;
  if (std::strcmp(g_pGameMap->GetMapName(), "1") != 0) return 1;
  if (!IsGuidePetOut()) return 1;
  int nx = 0, ny = 0;
  if (!g_pfnRouteNextPoint(nx, ny)) return 1;
  const int dir = GetDir8(nx, ny, g_pCharacter->m_nX, g_pCharacter->m_nY);
  if (CTexture* arrow = ViewTex(0, VIEW_PACK_OTHERS, kRouteArrowPicture + dir)) {
    g_pGraphic->SetBlendMode(1);
    g_pGraphic->DrawTextureFrame(x, y - 160, arrow, 0xFFFFFFFF);
    g_pGraphic->SetBlendMode(0);
  }
  return 1;
}

const BYTE* tagCharRef::Set(CSimpleCharacter* character) {
  if (!character) {
    *this = tagCharRef{};
    return nullptr;
  }
  bValid = 1;
  bHasCharacter = 1;
  bStale = 0;
  dwId = character->GetId();
  pCharacter = character;
  const char* name = reinterpret_cast<const char*>(&character->m_byInfo[CHAR_TEXTS]);
  // strncpy writes no zero for a name of 23 or more characters, so the last byte is set by hand.
  std::strncpy(szName, name, NAME_SIZE - 1);
  szName[NAME_SIZE - 1] = 0;
  // Points into the character itself, not the copy, so it holds only as long as the character
  // does.
  return &character->m_byInfo[CHAR_TEXTS] + NAME_SIZE;
}

// The current mode is read as an argument, before the other constructor sets the new one;
// g_pGraphic must exist for the guard's whole life.
CBlendModeGuard::CBlendModeGuard(int mode) : CBlendModeGuard(mode, g_pGraphic->GetBlendMode()) {}

CBlendModeGuard::CBlendModeGuard(int mode, int restore) : m_nSaved(restore) { g_pGraphic->SetBlendMode(mode); }

CBlendModeGuard::~CBlendModeGuard() { g_pGraphic->SetBlendMode(m_nSaved); }
