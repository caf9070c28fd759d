// The house scene's drawing: the doodads inside the world view's passes, the
// hover test, picking by the pointer and the guide balloons.
#include <algorithm>

#include "engine/core/EngineSettings.h"
#include "engine/core/Profiler.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "model/help/NewBieGuide.h"
#include "world/SpeechBalloons.h"
#include "model/house/HouseSceneData.h"
#include "world/TexShow.h"

namespace {

constexpr DWORD kSceneElementPictures = 0x70000;
// Subtracted from an element's shadow number to get its picture: shadow 15,600 draws picture 64,
// or 1,064 when the element has variant 2.
constexpr int kShadowBase = 15536, kShadowBaseTurned = 14536;
constexpr int kProfileDraw = 32;
constexpr DWORD kHeldAlpha = 0xA8, kTranslucentAlpha = 0x99;
constexpr DWORD kFrameColours[4] = {0, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
constexpr WORD kTierBelow = 1500;

CTexture* ElementTex(int picture) {
  return g_pTexManage ? g_pTexManage->GetTex2(1, kSceneElementPictures + static_cast<DWORD>(picture), 0x40000000, 2) : nullptr;
}

// The durability tier of bits 16-18: below 1,500 the piece shows its wear.
DWORD DurabilityTier(WORD durability) {
  // The bounds differ in kind: 1,000 is still tier 1, but exactly 500 is already tier 3 and
  // exactly 200 tier 4.
  if (durability >= kTierBelow) return 0;
  if (durability >= 1000) return 1;
  if (durability > 500) return 2;
  if (durability > 200) return 3;
  if (durability > 0) return 4;
  return 5;
}

// The order matters: a framed element that is also translucent ends with the translucent alpha,
// because the later assignment replaces the held one. The wear colour is multiplied in last.
DWORD Tinted(const HElement& element, DWORD colourFlags) {
  DWORD colour = HouseSceneData().dwTint;
  if (colourFlags & 3) colour = (colour & 0x00FFFFFF) | kHeldAlpha << 24;
  if (element.m_dwFlags & HE_TRANSLUCENT) colour = (colour & 0x00FFFFFF) | kTranslucentAlpha << 24;
  if (const DWORD tier = (colourFlags >> 16) & 7) {
    colour = ModulateColor(colour, g_EngineSettings.Color(static_cast<int>(tier)));
  }
  return colour;
}

// The anchor of a picture in a mode: 2 its whole extent, 1 half of it, 3 the
// element's first anchor cell.
void Anchor(const HElement& element, CTexture* t, int mode, int& x, int& y) {
  // The extent counts the picture's offset too: offset 10 and width 50 move x left by 60 in mode 2
  // and by 30 in mode 1.
  if (mode == 2 || mode == 1) {
    const int w = t->GetOffsetX() + t->GetWidth(), h = t->GetOffsetY() + t->GetHeight();
    x -= mode == 2 ? w : w / 2;
    y -= mode == 2 ? h : h / 2;
  } else if (mode == EP_BASEPOINT) {
    SCellPoint anchor;
    if (element.GetCellOffset(0, anchor)) {
      x -= 16 * anchor.nX;
      y -= 16 * anchor.nY;
    }
  }
}

// A pixel of the element's picture at the screen point is opaque.
bool HitElement(const HElement& element, int x, int y, int mode, int px, int py) {
  if (CTexture* t = ElementTex(element.m_wPicture)) {
    int ax = x, ay = y;
    Anchor(element, t, mode, ax, ay);
    if (t->IsPointInTex(px - ax, py - ay) == 2) return true;
  }
  for (const HEA_SubEntry_t& part : element.m_Parts) {
    const HElement* e = part.GetElement();
    if (e && e != &element && HitElement(*e, x + part.nDx, y + part.nDy, mode, px, py)) return true;
    // In a variant set only the first part entry is tested; the break follows the first pass
    // whatever that entry held.
    if (element.IsVariantSet()) break;
  }
  return false;
}

void DrawElement(int x, int y, const HElement& element, int mode, DWORD colourFlags, bool* hit, int depth = 0) {
  // The element itself is depth 0 and parts are drawn down to depth 4, so elements that contain
  // each other in a ring cannot recurse forever.
  if (!g_pGraphic || depth > 4) return;
  const DWORD colour = Tinted(element, colourFlags);
  if (element.m_wShadow) {
    const int base = element.m_byVariant == 2 ? kShadowBaseTurned : kShadowBase;
    if (CTexture* shadow = ElementTex(element.m_wShadow - base)) {
      int sx = x, sy = y;
      Anchor(element, shadow, mode, sx, sy);
      g_pGraphic->DrawTex(sx, sy, shadow, colour);
    }
  }
  if (CTexture* t = ElementTex(element.m_wPicture)) {
    int ax = x, ay = y;
    Anchor(element, t, mode, ax, ay);
    g_pGraphic->DrawTex(ax, ay, t, colour);
    // Only the main picture answers the hover test; the parts are drawn with a null hit pointer.
    if (hit) *hit = t->IsPointInTex(HouseSceneData().nMouseX - ax, HouseSceneData().nMouseY - ay) == 2;
    if (colourFlags & 3) {
      const int left = ax + t->GetOffsetX(), top = ay + t->GetOffsetY();
      g_pGraphic->DrawRect(kFrameColours[colourFlags & 3], left, top, left + t->GetWidth(), top + t->GetHeight(), 1);
    }
  }
  for (const HEA_SubEntry_t& part : element.m_Parts) {
    const HElement* e = part.GetElement();
    // Flags of 0 give the parts the scene tint and their own translucency, but no frame, held
    // alpha or wear colour.
    if (e && e != &element) DrawElement(x + part.nDx, y + part.nDy, *e, mode, 0, nullptr, depth + 1);
    if (element.IsVariantSet()) break;
  }
}

// DrawTexShow takes a linked chain, so the entries are copied and linked inside the copy. The
// links point into this local vector and die with it; the doodad's own list stays unchanged.
void DrawList(const std::vector<tex_show_t>& list) {
  if (list.empty()) return;
  std::vector<tex_show_t> linked(list);
  for (size_t i = 0; i + 1 < linked.size(); i++) linked[i].pNext = &linked[i + 1];
  linked.back().pNext = nullptr;
  DrawTexShow(linked.data());
}

}  // namespace

bool CHouseScene::HitTestDoodad(const CDoodad& doodad, int x, int y) {
  const HElement* element = doodad.GetElement();
  if (!element) return false;
  int sx, sy, px, py;
  doodad.GetSubCell(sx, sy);
  SubCellToScreen(sx, sy, px, py);
  return HitElement(*element, px, py, EP_BASEPOINT, x, y);
}

void CHouseScene::DrawDoodad(CDoodad& doodad, int mode, DWORD colourFlags, bool hover) {
  ProfileSlot slot(kProfileDraw);
  const HElement* element = doodad.GetElement();
  if (!element || !g_pGraphic) return;
  SHouseSceneData& s = HouseSceneData();
  // Durability 800 is tier 2, so 0x20000 is added; Tinted reads it back from bits 16-18.
  if (const DWORD tier = DurabilityTier(doodad.GetDurability())) colourFlags |= tier << 16;
  int sx, sy, x, y;
  doodad.GetSubCell(sx, sy);
  SubCellToScreen(sx, sy, x, y);
  DrawList(doodad.FrontList());
  const SDoodadAction& action = doodad.GetAction();
  // While an action runs, its frame stands in for the element's picture and parts, at fixed
  // offsets from the base point, so mode has no effect here.
  if (action.nState != 0) {
    CTexture* frame = g_pTexManage ? g_pTexManage->GetTex2(0, doodad.StateFrameKey(action.nState, action.nFrame),
                                                             0x40000000, 2)
                                   : nullptr;
    if (frame) {
      const DWORD colour = Tinted(*element, colourFlags);
      if (element->m_wShadow) {
        const int base = element->m_byVariant == 2 ? kShadowBaseTurned : kShadowBase;
        if (CTexture* shadow = ElementTex(element->m_wShadow - base)) g_pGraphic->DrawTex(x - 256, y - 256, shadow, colour);
      }
      g_pGraphic->DrawTex(x - 128, y - 128, frame, colour);
      if (hover && s.bMouseOver && frame->IsPointInTex(s.nMouseX - (x - 128), s.nMouseY - (y - 128)) == 2) {
        s.dwHoveredId = doodad.GetId();
      }
    } else if (g_pTexManage) {
      // Until the frame can be had, the body is left undrawn and the textures of this and the
      // later frames are requested.
      for (int f = action.nFrame; f < action.nFrames; f++) {
        g_pTexManage->GetTex2(0, doodad.StateFrameKey(action.nState, f), 0x80000000, 2);
      }
    }
  } else {
    bool hit = false;
    DrawElement(x, y, *element, mode, colourFlags, hover ? &hit : nullptr);
    // Each hit overwrites the last, so of overlapping doodads the one drawn latest is hovered.
    // Floors and walls never count as hovered here.
    if (hover && hit && s.bMouseOver && !IsFloorOrWallGroup(element->m_byKind)) s.dwHoveredId = doodad.GetId();
  }
  DrawList(doodad.BackList());
}

void CHouseScene::DrawBaseElements() {
  if (!IsInHouse()) return;
  SHouseSceneData& s = HouseSceneData();
  // Walls go first, so the floor is laid over them where they overlap; the break lets only the
  // first doodad of each kind be drawn.
  for (BYTE kind : {KIND_WALL, KIND_FLOOR}) {
    for (auto& doodad : s.doodads) {
      if (doodad->GetKind() == kind) {
        DrawDoodad(*doodad, EP_BASEPOINT, 0, false);
        break;
      }
    }
  }
}

void CHouseScene::DrawCellDoodad(int col, int row, int, int, int layer) {
  const SHouseCell* cell = GetCell(col, row);
  if (!cell) return;
  const DWORD id = cell->dwSlot[layer == 0 ? 0 : 2];
  if (!id) return;
  // The grid keeps ids, not pointers, so an id that no longer has a doodad draws nothing.
  if (CDoodad* doodad = FindDoodadById(id)) DrawDoodad(*doodad, EP_BASEPOINT, 0, true);
}

// (sx, sy) and (x, y) must name the same point, once in sub-cells and once on the screen: the box
// test uses the first, the pixel test the second.
CDoodad* CHouseScene::PickDoodadAt(int sx, int sy, int x, int y, bool store) {
  SHouseSceneData& s = HouseSceneData();
  CDoodad* best = nullptr;
  long long bestArea = 0;
  for (auto& doodad : s.doodads) {
    SCellRect box;
    if (!doodad->GetDoodadBBox(EP_BASEPOINT, box, nullptr) || !box.Contains(sx, sy)) continue;
    if (IsFloorOrWallGroup(doodad->GetKind()) || !HitTestDoodad(*doodad, x, y)) continue;
    // The sub-cells the box covers (its sides are inclusive).
    const long long area = static_cast<long long>(box.Width()) * box.Height();
    // The smallest box wins, so a 2 x 2 piece on a 4 x 4 one is picked, 4 against 16; on a tie the
    // earlier doodad stays.
    if (!best || area < bestArea) {
      best = doodad.get();
      bestArea = area;
    }
  }
  // A miss leaves the previous picked id in place.
  if (best && store) s.dwPickedId = best->GetId();
  return best;
}

void CHouseScene::DrawGuideTips() {
  if (!IsInHouse()) return;
  const int step = g_HouseGuide.m_nCurStep;
  int x, y;
  // While a guide step is active the wish balloons are held back; just steps 7 and 23 show a tip.
  if (step) {
    if (step == 7) {
      SubCellToScreen(17 * 4, 37 * 2, x, y);
      DrawTipBalloon(x + 48, y, "请将墙板拖曳至墙上并单击一下", false);
    } else if (step == 23) {
      SubCellToScreen(20 * 4, 46 * 2, x, y);
      DrawTipBalloon(x + 48, y, "请将地板拖曳至地面并单击一下", false);
    }
    return;
  }
  if (!IsOwnHouse()) return;
  for (auto& doodad : HouseSceneData().doodads) {
    if (doodad->GetKind() != KIND_CRYSTAL_BALL || (doodad->GetFlagByte() & 1)) continue;
    int sx, sy;
    doodad->GetSubCell(sx, sy);
    SubCellToScreen(sx, sy, x, y);
    DrawTipBalloon(x, y - 86, "点击这里选择愿望", false);
  }
}
