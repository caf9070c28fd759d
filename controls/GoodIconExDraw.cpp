// The drawing of the executor-driven item icon: a debugging frame with the
// pack and slot, the item over its slot frame, and the pet eggs' background.
#include <cstdio>

#include "controls/CtrlGoodIcon.h"
#include "controls/GoodIconEx.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"

namespace {

constexpr int kExInterfacePack = 3, kExItemPack = 5;
constexpr DWORD kExPriority = 0x40000000;
constexpr int kExLoadKind = 2;
constexpr int kExOverCapacity = 3257, kExSlotFrame = 3205, kExEggSlot = 3251, kExHatching = 3252;
constexpr int kExItemSize = 40, kExTextHeight = 12;
constexpr int kExEggByte = 39;

CTexture* ExPicture(int pack, int image) {
  // Null when there is no texture manager, and callers test the result before drawing.
  return g_pTexManage ? g_pTexManage->GetTex(0, pack, image, kExPriority, kExLoadKind) : nullptr;
}

// Draws a picture centred on the icon.
void DrawCentredOn(const CGoodIconEx& icon, CTexture* picture, DWORD colour) {
  if (!picture || !g_pGraphic) return;
  // A 40-pixel picture on a 52-pixel icon starts (52 - 40) / 2 = 6 pixels in; a larger picture
  // gets a negative offset and overhangs both sides equally.
  g_pGraphic->DrawTex(icon.m_nScreenX + (icon.m_nWidth - picture->GetWidth()) / 2,
                      icon.m_nScreenY + (icon.m_nHeight - picture->GetHeight()) / 2, picture, colour);
}

}  // namespace

void CGoodIconEx::Draw() {
  CControl::Draw();
  const CCtrlMainWin* root = GetRoot();
  const int px = root ? root->m_nPointerX : -1, py = root ? root->m_nPointerY : -1;
  // Set before the executor runs, because DrawGood reads the flag in the same frame. The edge
  // pixels themselves do not count as inside.
  m_bHovered = px > m_nScreenX && px < m_nScreenX + m_nWidth && py > m_nScreenY && py < m_nScreenY + m_nHeight;
  GetExecutor().DrawGood(*this);
}

void IIconExecutor::DrawGood(CGoodIconEx& icon) {
  DebugPrint("DrawGood\n");
  if (!g_pGraphic) return;
  const int x0 = icon.m_nScreenX, y0 = icon.m_nScreenY;
  g_pGraphic->DrawRect(0xFFFF0000, x0, y0, x0 + icon.m_nWidth - 1, y0 + icon.m_nHeight - 1, 1);
  char text[32];
  std::snprintf(text, sizeof(text), "%d: %d", icon.m_nPack, icon.m_nSlot);
  icon.TextOut(0, icon.m_nHeight - kExTextHeight, text, 0xFFFFFFFF, 0, 0, 0, 1);
  tagGood* good = GetGood(icon);
  if (!good) {
    DrawCentredOn(icon, ExPicture(kExInterfacePack, kExOverCapacity), 0x80FFFFFF);
    return;
  }
  // A record with serial 0 is an empty slot and ends with just the frame and numbers, unlike the
  // null record above, which gets the over-capacity picture.
  if (!good->GetSerial()) return;
  const int ix = x0 + (icon.m_nWidth - kExItemSize) / 2, iy = y0 + (icon.m_nHeight - kExItemSize) / 2;
  if (CTexture* frame = ExPicture(kExInterfacePack, kExSlotFrame)) g_pGraphic->DrawTex(ix, iy, frame, 0xAFFFFFFF);
  const DWORD colour = IsLocked(icon) ? 0x80FFFFFF : 0xFFFFFFFF;
  if (CTexture* picture = ExPicture(kExItemPack, good->GetLooks())) g_pGraphic->DrawTex(ix, iy, picture, colour);
  if (IsStackable(good, false)) {
    // The amount test is off, so a single unit is labelled too: a pet, or an amount of 0, reads as
    // 1.
    const WORD amount = good->IsPet() ? 0 : good->GetAmount();
    std::snprintf(text, sizeof(text), "%d", amount ? amount : 1);
    // TextOut takes positions relative to the control, hence the subtraction of the screen origin.
    // The mask leaves the item's colour unchanged, so the number dims with a locked item.
    icon.TextOut(ix - x0, iy - y0, text, 0xFFFFFFFF & colour, 0, 0, 0, 1);
  }
  if (icon.m_bHovered) {
    if (CCtrlMainWin* root = icon.GetRoot()) root->SetCursorType(-3, good);
  }
}

void IPetEggExecutor::DrawGood(CGoodIconEx& icon) {
  const tagGood* good = GetGood(icon);
  const bool hatching = good && good->GetSerial() && good->IsPet() && good->GetByte(kExEggByte) != 0;
  // The background has to go first, since the base drawing paints the item over it. A null record
  // or a serial of 0 gets the ordinary egg picture.
  DrawCentredOn(icon, ExPicture(kExInterfacePack, hatching ? kExHatching : kExEggSlot), 0xFFFFFFFF);
  IIconExecutor::DrawGood(icon);
}
