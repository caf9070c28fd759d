// The item slot control's life and drawing: the three class pictures, the
// empty-slot tips, the record looked up through the pack table, the quality
// frame and the layers of a slot.
#include <cstdio>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"
#include "model/help/NewBieGuide.h"

namespace {

constexpr int kIconPack = 3, kItemPicturePack = 5;
constexpr DWORD kIconPriority = 0x40000000;
constexpr int kIconLoadKind = 2;
constexpr int kOverCapacityPicture = 3257, kQualityFramePicture = 3258, kGlowPicture = 3259;
constexpr int kEggSlotPicture = 3251, kEggPicture = 3252, kSingleBadge = 3254, kDoubleBadge = 3255;
constexpr int kShowFramePicture = 3205, kSpecialPicture = 20063;
constexpr BYTE kGreyFlag = 0x40;
// Byte offsets into a record; the shop flags are read as a DWORD, the others as single bytes.
constexpr int kOffsetFlags = 146, kOffsetBadge = 34, kOffsetShopFlags = 92, kOffsetShelfBadges = 145;
constexpr int kOffsetEgg = 39, kOffsetCookware = 141;

// The quality colours by tier; entry 0 is black.
const DWORD kQualityColours[7] = {0x000000, 0xFFD288, 0xFFE3B6, 0xFFB63D, 0xFFC258, 0xFF8B0E, 0xFFA30F};
// Fixed frame colours of some item classes.
struct SClassFrame {
  WORD wStdMode;
  DWORD dwColour;
};
// These colours bring their own alpha of 0x80 and are returned as they stand, while the tier
// colours go through Opaque.
const SClassFrame kClassFrames[] = {{402, 0x8089D6BF}, {427, 0x8089D6BF}, {452, 0x8089D6BF}, {403, 0x8097EFD6},
                                    {453, 0x8097EFD6}, {407, 0x8000FDB6}, {417, 0x8000FDB6}, {455, 0x8000FDB6}};

// The tip of an empty slot: a pack, a slot (-1 any) and the text.
struct SSlotTip {
  int nPack, nSlot;
  const char* pszText;
};
const SSlotTip kSlotTips[] = {
    {3, -1, "你想抚养或孵化\n宠物的话，请把\n宠物蛋放在这里\n，最多放2个哟"},
    {4, 0, "装备衣服栏"},   {4, 1, "装备武器栏"},   {4, 15, "装备武器栏"},  {4, 2, "装备腰饰栏"},
    {4, 3, "装备胸佩栏"},   {4, 13, "装备胸佩栏"},  {4, 4, "装备帽子栏"},   {4, 11, "装备帽子栏"},
    {4, 5, "装备手佩栏"},   {4, 6, "装备手佩栏"},   {4, 18, "装备手佩栏"},  {4, 7, "装备宝贝栏"},
    {4, 8, "装备宝贝栏"},   {4, 12, "装备宝贝栏"},  {4, 14, "装备宝贝栏"},  {4, 9, "装备外套栏"},
    {4, 10, "装备外套栏"},  {4, 16, "精灵护身符栏"}, {4, 17, "护身符栏"},
    {5, -1, "要装饰宠物的饰\n品，装备在这里！"},
    {6, -1, "物品快捷栏"},
    {31, -1, "要装饰宠物的背\n景，装备在这里！"},
    {49, 0, "装饰帽子栏"},  {49, 1, "装备武器栏"},  {49, 2, "装备外套栏"},
    {50, 0, "砧板"},        {50, 1, "菜刀"},        {50, 2, "铲"},          {50, 3, "锅"},
};

// The items a newbie-guide step expects, by step kind: every other item is hidden meanwhile.
struct SGuideItem {
  WORD wKind, wLooks;
};
// During step kind 12 only items with looks 2089 stay visible; a step kind that is not listed
// hides nothing.
const SGuideItem kGuideItems[] = {{12, 2089}, {15, 1379}, {17, 1373}};

// The class pictures, shared by every slot.
int g_nGoodIconCount = 0;
// In order: the over-capacity picture, the quality frame and the glow. The constructor and
// destructor rely on these pointers being null while no slot exists.
CTexture* g_pGoodIconTex[3] = {};

CTexture* IconPicture(int image) {
  return g_pTexManage ? g_pTexManage->GetTex(0, kIconPack, image, kIconPriority, kIconLoadKind) : nullptr;
}

DWORD Opaque(DWORD rgb) { return 0xFF000000 | rgb; }

}  // namespace


CCtrlGoodIcon::CCtrlGoodIcon() {
  SetShow(1);
  SetEnable(1);
  // The count rises even without graphics, and only the slot that finds it at 0 loads the
  // pictures, so the graphics must exist before the first slot is made.
  if (g_nGoodIconCount++ == 0 && g_pGraphic) {
    const int pictures[3] = {kOverCapacityPicture, kQualityFramePicture, kGlowPicture};
    for (int i = 0; i < 3; i++) {
      g_pGoodIconTex[i] = g_pGraphic->NewTexture();
      if (g_pGoodIconTex[i]) g_pGoodIconTex[i]->LoadTex(kIconPack, pictures[i], nullptr);
    }
  }
}

CCtrlGoodIcon::~CCtrlGoodIcon() {
  // Only the last slot frees the shared pictures; nulling the pointers lets a later first slot
  // start afresh.
  if (--g_nGoodIconCount > 0) return;
  for (CTexture*& t : g_pGoodIconTex) {
    if (t && g_pGraphic) g_pGraphic->DeleteTexture(&t);
    t = nullptr;
  }
}

bool CCtrlGoodIcon::Create(CControl* parent, int x, int y, int pack, int slot) {
  m_nPack = pack;
  m_nSlot = slot;
  SetColorIndex(143);
  // The loop does not stop at a match, so a later row wins: if a pack ever has both, its -1 row
  // must stand before its rows for single slots.
  for (const SSlotTip& tip : kSlotTips) {
    if (tip.nPack == pack && (tip.nSlot == -1 || tip.nSlot == slot)) SetTips(tip.pszText);
  }
  const bool narrow = pack == 3 || pack == 4 || pack == 5 || pack == 6 || pack == 31;
  return CControl::Create(parent, x - 4, y - 4, narrow ? 48 : 53, 49, 1, 0xFFFFFFFF, nullptr);
}

tagGood* CCtrlGoodIcon::GetPackHead(int pack) { return FindPackHead(pack ? pack : m_nPack); }

int CCtrlGoodIcon::GetPackMaxNum(int pack) { return FindPackMax(pack ? pack : m_nPack); }

tagGood* CCtrlGoodIcon::GetGood() {
  // The range is tested before the pointer arithmetic below; a slot not yet placed has number -1
  // and gives null too.
  if (m_nSlot < 0 || m_nSlot >= GetPackMaxNum(0)) return nullptr;
  tagGood* head = GetPackHead(0);
  if (!head) return nullptr;
  tagGood* good = head + m_nSlot;
  const CNewBieGuideSeq* step = g_NewBieGuide.m_nActive ? g_NewBieGuide.GetCurStep() : nullptr;
  // An empty record is still returned during a guide step. In step kind 15 an item with looks 2089
  // gives null, as if there were no record.
  if (step && good->GetSerial()) {
    for (const SGuideItem& g : kGuideItems) {
      if (g.wKind == step->m_wKind && good->GetLooks() != g.wLooks) return nullptr;
    }
  }
  return good;
}

bool CCtrlGoodIcon::NoRefGood() {
  // An item hidden by a guide step counts as missing here, so Draw shows its slot as empty.
  const tagGood* good = GetGood();
  return !good || !good->GetSerial();
}

int CCtrlGoodIcon::GetCurNum() {
  if (!IsStoragePack(m_nPack)) return GetReserve(m_nPack);
  const int max = GetPackMaxNum(0);
  if (m_nPack == 19) {
    const tagGood* head = GetPackHead(0);
    // With slots 0 and 1 filled and slot 2 empty the answer is 2. A full pack, or one without
    // records, falls through to the capacity.
    for (int i = 0; head && i < max; i++) {
      if (!head[i].GetSerial()) return i;
    }
  }
  return max;
}

DWORD CCtrlGoodIcon::QualityFrameColour(const tagGood& good, bool& special) {
  special = false;
  const BYTE q = good.IsItem() ? good.GetQuality() : 0;
  DWORD colour = 0;
  // The low two bits win over the tier in bits 2-4. Quality 0x0C has tier 3 and gives 0xFFFFB63D;
  // the modulo keeps tier 7 inside the seven entries.
  if (q & 0x03) {
    colour = 0xFF8E8F8C;
  } else if (q & 0x1C) {
    colour = Opaque(kQualityColours[((q >> 2) & 7) % 7]);
  }
  // The class rules from here on override the quality colour, which they return only where they
  // have none of their own.
  const WORD mode = good.GetStdMode();
  const WORD shape = good.GetShape();
  if (mode == 13 && (shape == 5 || shape == 7)) {
    special = true;
    return 0xFFF49E14;
  }
  if (mode == 28 || mode == 29) {
    if ((q & 3) == 1) return 0;
    if ((q & 3) == 2) return 0xFFB0B040;
    return colour;
  }
  if (mode >= 60 && mode <= 63) return 0;  // the restaurant's cookware colours come with the restaurant
  if (mode == 209 || mode == 274) {
    const BYTE grade = good.GetLevel();
    // Grades 2-6 take entries 1-5, so grade 4 gives entry 3; any other grade keeps the quality
    // colour.
    return grade > 1 && grade < 7 ? Opaque(kQualityColours[grade - 1]) : colour;
  }
  if (mode == 350) return good.GetByte(GOOD_OFS_NEED_LEVEL) >= 70 ? 0x80F0F040 : colour;
  for (const SClassFrame& f : kClassFrames) {
    if (f.wStdMode == mode) return f.dwColour;
  }
  return colour;
}

// The layers are drawn back to front, so the order of the blocks decides what covers what: the
// quality frame lies under the icon, the count and shelf badges over it, the glow above them all.
// The record is fetched anew in each draw and serves the tooltip at the end as well.
void CCtrlGoodIcon::Draw() {
  CControl::Draw();
  if (!g_pGraphic) return;
  const int x0 = m_nScreenX, y0 = m_nScreenY;
  if (m_nPack == 3) {
    if (CTexture* t = IconPicture(kEggSlotPicture)) g_pGraphic->DrawTex(x0, y0, t, 0xFFFFFFFF);
  }
  // GetGood gives null for such a slot, so no item layer follows and this half-transparent picture
  // is its mark.
  if (m_nSlot >= GetPackMaxNum(0) && g_pGoodIconTex[0]) g_pGraphic->DrawTex(x0 + 5, y0 + 5, g_pGoodIconTex[0], 0x80FFFFFF);
  tagGood* good = NoRefGood() ? nullptr : GetGood();
  const bool zoomed = m_fScale != 1.0f;
  // Draws one layer at an offset from the slot's corner and skips a missing picture. The zoom
  // scales the picture but not the offset.
  auto picture = [&](int x, int y, CTexture* t, DWORD colour) {
    if (!t) return;
    if (zoomed) {
      g_pGraphic->DrawTextureZoom(x0 + x, y0 + y, t, m_fScale, m_fScale, colour, nullptr);
    } else {
      g_pGraphic->DrawTex(x0 + x, y0 + y, t, colour);
    }
  };
  if (good) {
    // Mode 21 at the end of this block answers mode 20; a return in between would leave it set.
    if (zoomed) g_pGraphic->SetBlendMode(20);
    if (m_nPack == 3 && good->GetByte(kOffsetEgg)) picture(0, 0, IconPicture(kEggPicture), 0xFFFFFFFF);
    bool special = false;
    const DWORD frame = QualityFrameColour(*good, special);
    if (frame) picture(-4, -4, g_pGoodIconTex[1], frame);
    const WORD mode = good->GetStdMode();
    if (mode == 350) {
      const BYTE badge = good->GetByte(kOffsetBadge);
      if (badge == 1 || badge == 2) picture(-39, -42, IconPicture(badge == 1 ? kSingleBadge : kDoubleBadge), 0xFFFFFFFF);
    }
    if (m_bShowFrame) picture(4, 4, IconPicture(kShowFramePicture), 0xAFFFFFFF);
    // The lock is tested first, so a locked item is half transparent even when flagged grey. An
    // item is grey by bit 0x40 of the flags byte, any other record by the value 1.
    DWORD colour = 0xFFFFFFFF;
    if (IsPackLocked(m_nPack, *good)) {
      colour = 0x80FFFFFF;
    } else if (good->IsItem() ? (good->GetByte(kOffsetFlags) & kGreyFlag) : good->GetByte(kOffsetFlags) == 1) {
      colour = 0xB0202020;
    }
    if (CTexture* icon = g_pTexManage ? g_pTexManage->GetTex(0, kItemPicturePack, good->GetLooks(), kIconPriority,
                                                             kIconLoadKind)
                                      : nullptr) {
      picture(4, 4, icon, colour);
    }
    char text[24];
    // Being of a listed class is not enough: the slot's frame must be on and the goods must be
    // splittable.
    const bool counts = mode > 250 || mode == 152 || mode == 156 || mode == 174 || mode == 175 ||
                        (mode == 161 && good->GetLooks() == 2077);
    if (m_bShowFrame && counts && IsSplitableGood(good, false)) {
      const WORD amount = good->IsItem() ? good->GetAmount() : 1;
      // An amount of 0 is shown as 1.
      std::snprintf(text, sizeof(text), "%d", amount ? amount : 1);
      // The mask gives the number the same tint as the icon: on a locked item white becomes
      // 0x80FFFFFF.
      TextOut(4, 4, text, 0xFFFFFFFF & colour, 0, 0, 0, 1);
    }
    if (mode >= 60 && mode <= 63 && good->GetByte(kOffsetCookware)) {
      std::snprintf(text, sizeof(text), "+%d", good->GetByte(kOffsetCookware));
      TextOut(32, 34, text, 0xFF00FF00, 0, 0, 0, 1);
    }
    // A record that is not an item gets no flags and so shows no price. Flag 2 decides whether the
    // price appears, flag 4 only its colour.
    const DWORD shopFlags = good->IsItem() ? good->GetDword(kOffsetShopFlags) : 0;
    if (m_nPack == 8 && (shopFlags & 2)) {
      std::snprintf(text, sizeof(text), "%d", good->GetTagValue());
      TextOutAlign(0, m_nHeight - 16, m_nWidth - 8, text, 2, (shopFlags & 4) ? 0xFF00FFFF : 0xFFFFFF00, 0, 0, 0, 1);
    }
    if (m_nPack == 18 || m_nPack == 27) {
      static const int kShelfBadges[4] = {4315, 4316, 4318, 4317};
      int bx = 0;
      for (int bit = 0; bit < 4; bit++) {
        // Flags 0x05 draw 4315 at the left edge and 4318 after its width and 4 pixels. A badge
        // that is not loaded takes no room.
        if (!(good->GetByte(kOffsetShelfBadges) & (1 << bit))) continue;
        CTexture* badge = IconPicture(kShelfBadges[bit]);
        if (!badge) continue;
        picture(bx, 0, badge, 0xFFFFFFFF);
        bx += badge->GetWidth() + 4;
      }
    } else if (special && g_pTexManage) {
      // Not reached in packs 18 and 27, whose badges start in this same corner.
      picture(0, 0, g_pTexManage->GetTexImm(0, kIconPack, kSpecialPicture, kIconLoadKind), 0xFFFFFFFF);
    }
    if (zoomed) g_pGraphic->SetBlendMode(21);
  }
  // This stands outside the item block, so an empty slot glows as well; the count-down of
  // CComposeFrame colours slots without asking for an item. Mode 0 ends the block.
  if (m_dwGlowColour) {
    g_pGraphic->SetBlendMode(3);
    if (g_pGoodIconTex[1]) g_pGraphic->DrawTex(x0 - 4, y0 - 4, g_pGoodIconTex[1], m_dwGlowColour);
    g_pGraphic->SetBlendMode(4);
    if (g_pGoodIconTex[2]) g_pGraphic->DrawTex(x0 - 40, y0 - 40, g_pGoodIconTex[2], m_dwGlowColour);
    g_pGraphic->SetBlendMode(0);
  }
  // Hovered with an item: the root shows its tooltip.
  CCtrlMainWin* root = GetRoot();
  if (!good || !root) return;
  const int px = root->m_nPointerX, py = root->m_nPointerY;
  // The borders do not count: a slot 53 wide at x 100 takes the pointer from 101 to 152.
  const bool inside = px > x0 && px < x0 + m_nWidth && py > y0 && py < y0 + m_nHeight;
  const WORD mode = good->GetStdMode();
  // Being the hover control is not enough, the pointer must lie inside too; classes 60-63 are left
  // out.
  if (inside && IsHoverWnd() && !(mode >= 60 && mode <= 63)) root->SetCursorType(-3, good);
}
