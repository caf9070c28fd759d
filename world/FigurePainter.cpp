// The figure painter: a player from up to eight layers picked by arithmetic
// on the appearance's ids, the action, the direction and the frame; monsters,
// NPCs and objects from one or two pictures. Directions 5-7 are the pictures
// of 3-1 flipped about the canvas centre column 128 (NPCs are never flipped).
#include <algorithm>
#include <cmath>

#include "data/OtherSimpleData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/Profiler.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"
#include "world/CostumeRules.h"
#include "world/FigurePainter.h"
#include "world/Looks.h"
#include "world/MagicShow.h"
#include "world/ViewShared.h"
#include "world/ViewTextures.h"

namespace {

constexpr int kSlotLooks = 7, kSlotLooksLayers = 24;
constexpr int kActionRows = CHARINFO_ANIM_ENTRIES;  // 22
constexpr int kSuitRow = 13;
constexpr int kWeaponBehindBytes = CHARINFO_FLAG_BYTES / 2;  // 700 per table
// A figure's draw point is the top left of a 256-wide canvas on which the feet stand at (128,
// 148); the scaling and mirroring below both count from these numbers.
constexpr int kCanvasWidth = 256, kFeetX = 128, kFeetY = 148;
constexpr int kWideShift = 128;
constexpr int kNoAnchorWidth = 48, kNoAnchorHeight = 104;
constexpr int kFormAnchorWidth = 64, kFormAnchorHeight = 48;
constexpr DWORD kOpaque = 0xFFFFFFFF;
constexpr int kBlendNormal = 0, kBlendAdd = 4, kBlendLinear = 20, kBlendPoint = 21;

// The six action tables of the character information.
enum ELooksTable { TABLE_BODY, TABLE_HEAD, TABLE_WEAPON, TABLE_MONSTER, TABLE_OBJECT, TABLE_NPC };
// The values are column indexes into a row of m_CharInfo1, so their order has to match the order
// of the stored fields.
enum ELooksField { FIELD_FIRST, FIELD_PER_DIR, FIELD_FRAMES, FIELD_TIMING };

// Part kinds of DrawTex5: only the clothes' second part flips by its header word.
enum : BYTE {
  PART_HEAD, PART_BODY, PART_WEAPON_FRONT, PART_WEAPON_BEHIND, PART_GLOW, PART_CLOTHES, PART_CLOTHES_2,
  PART_MONSTER, PART_OBJECT, PART_OBJECT_2,
};

// A field of an action row; 0 outside the rows or before the file is read.
int ActionField(int table, int action, int field) {
  // A 0 here is harmless to the sums built on it: with no pictures per direction the offset
  // shrinks to the bare frame, and PreloadFollowing asks for nothing.
  if (!g_pGlobalData || action < 0 || action >= kActionRows) return 0;
  return g_pGlobalData->m_CharInfo1[table][action][field];
}
int First(int table, int action) { return ActionField(table, action, FIELD_FIRST); }
int PerDir(int table, int action) { return ActionField(table, action, FIELD_PER_DIR); }

// The picture of the row's frame for a direction index.
int RowOffset(int table, int action, int dirIndex, int frame) {
  // Directions follow one another in the pack: with first 100 and 8 pictures per direction,
  // direction 3 at frame 2 is 100 + 24 + 2 = 126.
  return First(table, action) + PerDir(table, action) * dirIndex + frame;
}

// The pack goes in the high word and the picture in the low one, so pack 8, picture 1201 is
// 0x000804B1. The mask stops a large or negative picture number from changing the pack.
DWORD PictureKey(int pack, int picture) {
  return static_cast<DWORD>(pack) << 16 | (static_cast<DWORD>(picture) & 0xFFFF);
}

// Key 0 means that the layer has no picture, which lets callers pass keys from a remembered frame
// without testing them first.
CTexture* LayerTex(DWORD key) { return key ? ViewTexKey(0, key) : nullptr; }
CTexture* PlainTex(DWORD key) { return key ? ViewTex(0, static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF)) : nullptr; }

// Asks for the pictures after `key` up to `count` frames of the action, so
// that a loading animation arrives together; never more than the action's
// per-direction count.
void PreloadFollowing(DWORD key, int frame, int count, int perDir) {
  // Frames of one direction have consecutive keys, so adding to the key is enough. At frame 2 with
  // count 8 and 6 per direction, frames 3, 4 and 5 are requested; the returned pictures are
  // ignored because the request itself is the purpose.
  if (count > perDir) count = perDir;
  for (int f = frame + 1; f < count; f++) LayerTex(key + static_cast<DWORD>(f - frame));
}

// Folds 5, 6, 7 onto 3, 2, 1 to choose the picture. The unfolded direction is still needed later,
// because DrawLayer decides by it whether to mirror.
int DirIndex(int dir) { return dir >= 5 && dir <= 7 ? 8 - dir : dir; }

// The name anchor from a reference picture: its aligned width and its height
// above the feet.
void SetAnchor(tagDrawLooksInfo& info, CTexture* ref) {
  info.nAnchorWidth = ref ? ref->GetWidth() : kNoAnchorWidth;
  info.nAnchorHeight = ref ? kFeetY - ref->GetOffsetY() : kNoAnchorHeight;
}

DWORD ShadowKey(int anchorWidth) { return PictureKey(4, anchorWidth > 128 ? 1052 : 1051); }

void DrawShadow(const tagDrawLooksInfo& info, int x, int y, DWORD key, float scale) {
  // The flag suppresses the shadow alone; callers set the name anchor beforehand, so a figure
  // without a shadow still has one.
  if (info.dwOnMap & LOOKS_NO_SHADOW) return;
  if (CTexture* t = PlainTex(key)) g_pGraphic->DrawTextureZoom(x, y, t, scale, scale, kOpaque, nullptr);
}

// ---- the player
struct SPlayerLayers {
  // Keys are kept beside the pictures because the keys are what the remembered frame stores;
  // pictures are looked up again from them.
  DWORD body = 0, clothes = 0, head = 0, weapon = 0, form = 0, overlay = 0;
  CTexture *bodyTex = nullptr, *clothesTex = nullptr, *headTex = nullptr, *weaponTex = nullptr;
  CTexture *formTex = nullptr, *overlayTex = nullptr;
  int weaponOffset = 0;
};

// A block is one action's pictures for 8 directions. Variants of action 3 lie beyond the first
// blocks of actions 3 and 4: with 6 pictures per direction in both, variant 1 adds 96 and variant
// 2 adds 144. The suit pose changes the row, but the variant steps still follow the real action.
int BodyOffset(int action, bool suit, int di, int frame, int variant) {
  int offset = RowOffset(TABLE_BODY, suit ? kSuitRow : action, di, frame);
  if (action == 3 && variant) offset += (PerDir(TABLE_BODY, 3) * variant + PerDir(TABLE_BODY, 4)) * 8;
  if (action == 4) offset += PerDir(TABLE_BODY, 4) * variant * 8;
  return offset;
}

// Form pictures have no direction. They start at 1 with action 8, then action 5, then the
// remaining actions, and sex 1 has a second set after the first. With timings 4, 6 and 8 for
// actions 8, 5 and 6, action 5 at frame 2 is 1 + 4 + 2 = 7, or 25 for sex 1.
int FormOffset(int action, int frame, int sex) {
  const int t8 = ActionField(TABLE_BODY, 8, FIELD_TIMING), t5 = ActionField(TABLE_BODY, 5, FIELD_TIMING);
  int offset = action == 8 ? 1 : action == 5 ? 1 + t8 : 1 + t8 + t5;
  offset += frame;
  if (sex == 1) offset += t8 + ActionField(TABLE_BODY, 6, FIELD_TIMING) + t5;
  return offset;
}

// In action 3 block 0 is the plain head, block 1 is profession 1 without a variant, and variant v
// takes block v + 1. With 6 pictures per direction, profession 1 adds 48 and variant 1 adds 96. In
// action 4 the variant counts for nonzero professions and is ignored for profession 0.
int HeadOffset(int action, int di, int frame, int variant, int profession) {
  const int pd = PerDir(TABLE_HEAD, action);
  int offset = RowOffset(TABLE_HEAD, action, di, frame);
  if (profession == 1 && (action == 0 || action == 1 || action == 2 || action == 7)) {
    offset += pd * 8;
  } else if (action == 3) {
    if (variant) offset += (variant + 1) * PerDir(TABLE_HEAD, 3) * 8;
    else if (profession == 1) offset += PerDir(TABLE_HEAD, 3) * 8;
  } else if (action == 4 && profession) {
    offset += (variant + 1) * PerDir(TABLE_HEAD, 4) * 8;
  }
  return offset;
}

// Weapons 1 and 2 have a layout of their own without variants: for a nonzero sex, action 2 starts
// at the first picture of action 4's row but keeps action 2's count per direction.
int WeaponOffset(int weapon, int action, int di, int frame, int variant, int sex) {
  if (weapon <= 2) {
    if (sex && action == 2) return First(TABLE_WEAPON, 4) + PerDir(TABLE_WEAPON, 2) * di + frame;
    int offset = RowOffset(TABLE_WEAPON, action, di, frame);
    if (sex && action == 0) offset += PerDir(TABLE_WEAPON, 0) * 8;
    return offset;
  }
  // The tests form a chain, so one extra block rule applies at a time: sex for actions 0 and 7,
  // the variant for actions 3 and 4.
  int offset = RowOffset(TABLE_WEAPON, action, di, frame);
  if (sex && (action == 0 || action == 7)) offset += PerDir(TABLE_WEAPON, action) * 8;
  else if (action == 3 && variant) offset += (PerDir(TABLE_WEAPON, 3) * variant + PerDir(TABLE_WEAPON, 4)) * 8;
  else if (action == 4 && variant) offset += PerDir(TABLE_WEAPON, 4) * variant * 8;
  return offset;
}

// Each pack holds 20 bodies of 1200 pictures: body 23 at offset 5 is pack 9, picture 3 * 1200 + 5
// = 3605. An offset of 1200 or more would land in the next body's pictures.
DWORD BodyKey(int body, int offset) { return PictureKey(8 + body / 20, (body % 20) * 1200 + offset); }
// Forty clothes share a pack. The base changes at 760 because 14 + 760 / 40 would be 33, the pack
// GlowKey uses; id 759 is in pack 32 and id 760 in pack 101 + 19 = 120.
DWORD ClothesKey(int clothes, int offset) {
  return PictureKey((clothes < 760 ? 14 : 101) + clothes / 40, (clothes % 40) * 1200 + offset);
}
// Fifty heads share a pack: id 599 is in pack 90, and id 600 in pack 209 + 12 = 221.
DWORD HeadKey(int head, int offset) { return PictureKey((head < 600 ? 79 : 209) + head / 50, (head % 50) * 1200 + offset); }
// Weapon 649 is in pack 106. Weapon 650 would reach 107, where the object pictures begin, so from
// there the packs count from 247 and it lands in 260.
DWORD WeaponKey(int weapon, int offset) {
  return PictureKey((weapon < 650 ? 94 : 247) + weapon / 50, (weapon % 50) * 700 + offset);
}
// Glow pictures use the same 700-picture layout as weapons, so a weapon's offset finds the
// matching glow; level 1 starts at 15 * 700 = 10500.
DWORD GlowKey(int level, int offset) { return PictureKey(33, (level + 14) * 700 + offset); }

// Whether the weapon of that frame offset is drawn behind the body.
bool WeaponBehindByte(int profession, int offset) {
  // Profession 0 reads the first table and the others share the second. The upper bound keeps a
  // large offset from running out of the first table into the second; such an offset counts as in
  // front.
  if (!g_pGlobalData || offset < 0 || offset >= kWeaponBehindBytes) return false;
  return g_pGlobalData->m_CharInfo2[(profession == 0 ? 0 : kWeaponBehindBytes) + offset] != 0;
}

}  // namespace

// The order of the reads is the layout of the packed record: two single bytes, four 16-bit ids
// with the weapon before the head, then three single bytes. Reordering them would shift the fields
// that follow.
tagAppearance tagAppearance::FromBytes(const BYTE* bytes) {
  tagAppearance a;
  ByteReader r(bytes, SIZE);
  a.byKind = r.U8();
  a.byGlow = r.U8();
  a.wBody = r.U16();
  a.wClothes = r.U16();
  a.wWeapon = r.U16();
  a.wHead = r.U16();
  a.byHeadColour = r.U8();
  a.byClothesColour = r.U8();
  a.byMount = r.U8();
  return a;
}

void CFigurePainter::DrawTex5(BYTE part, int dir, int x, int y, CTexture* t, float scaleX, float scaleY, DWORD colour,
                        const RECT* clip) {
  DrawLayer(part, dir, x, y, t, scaleX, scaleY, colour, clip, nullptr);
}

// The second part of a two-part clothes picture stands at the header word's
// low byte instead of the picture's own x offset: the draw point moves by the
// difference, and the shared picture is left as it is.
void CFigurePainter::DrawLayer(BYTE part, int dir, int x, int y, CTexture* t, float scaleX, float scaleY, DWORD colour,
                         const RECT* clip, const int* offsetX) {
  // Callers may pass a layer that has not loaded; it is simply left out.
  if (!t || !g_pGraphic) return;
  const int ox = t->GetOffsetX();
  // At scale 1 a picture with offset 40 and a header value of 70 moves 30 to the right. The
  // absolute scale keeps the sign of the move independent of mirroring.
  const int shift = offsetX ? static_cast<int>((*offsetX - ox) * std::fabs(scaleX)) : 0;
  if (dir < 5 || dir > 7) {
    g_pGraphic->DrawTextureZoom(x + shift, y, t, scaleX, scaleY, colour, clip);
    return;
  }
  // Mirroring needs a negative x scale and a moved draw point: with offset 40 at scale 1 the point
  // goes 256 - 80 = 176 to the right, which puts the picture in its mirrored place on the canvas.
  const int flipOffset = part == PART_CLOTHES_2 ? (t->GetSplit() & 0xFF) : ox;
  const int flipX = x + static_cast<int>((kCanvasWidth - 2 * flipOffset) * scaleX);
  g_pGraphic->DrawTextureZoom(flipX + shift, y, t, -scaleX, scaleY, colour, clip);
}

// Mirrors the cursor instead of the picture, then divides by the scale to get picture coordinates,
// hence the early return on scale 0. With x 100, cursor 150 and scale 1, direction 6 tests column
// 256 + 100 - 150 = 206. A picture reaching past column 256 is mirrored on a 512-wide canvas.
int CFigurePainter::HitTestFigure(CTexture* t, int dir, float scale, int x, int y) {
  if (!t || !g_pInput || scale == 0) return 0;
  const int mx = g_pInput->GetCursorX(), my = g_pInput->GetCursorY();
  int u = mx - x;
  if (dir >= 5 && dir <= 7) {
    const int width = t->GetOffsetX() + t->GetWidth() <= kCanvasWidth ? kCanvasWidth : 2 * kCanvasWidth;
    u = static_cast<int>(width * scale + x - mx);
  }
  const int v = my - y;
  return t->IsPointInTex(static_cast<int>(u / scale), static_cast<int>(v / scale));
}

// Adapts a stored record to the general form below. The appearance is unpacked into a local that
// info points to, so info must not outlive this call, while the remembered frame lives in the
// record and carries over to the next draw.
void CFigurePainter::DrawLooks(int x, int y, SLooksRecord& record, int partnerMount) {
  const tagAppearance looks = tagAppearance::FromBytes(record.byAppearance);
  tagDrawLooksInfo info;
  info.pAppearance = &looks;
  info.pLastFrame = &record.LastFrame;
  info.dwColour = record.dwColor;
  info.nSex = record.nSex;
  info.nAction = record.nAction;
  info.nGroundAction = record.nAction;
  info.nFrame = record.nFrame;
  info.fScale = record.fScale;
  info.nGlow = looks.byGlow & 15;
  info.nDir = record.nDir;
  info.nProfession = record.nLook;
  info.bHitTest = true;
  // The flag is set on success and not cleared on failure, so it records that the figure has been
  // drawn at some time.
  if (DrawLooks(x, y, &info, partnerMount)) record.nLoaded = 1;
  // The frame goes back because drawing a player can change it from 0 to 1.
  record.nFrame = info.nFrame;
  record.nHitResult = info.nHitResult;
}

// Returns 1 when the figure was drawn or deliberately skipped, and 0 when nothing could be shown,
// such as when pictures are not loaded or the kind is unknown.
int CFigurePainter::DrawLooks(int x, int y, tagDrawLooksInfo* info, int partnerMount) {
  GUARD("CGameWnd::DrawLooks");
  ProfileSlot slot(kSlotLooks);
  if (!g_pGraphic || g_pGraphic->IsSkipDraw()) return 0;
  if (!info || !info->pAppearance) return 0;
  if (info->dwFlags & LOOKS_SKIP) return 1;
  // A scale that was left at 0, or is otherwise below 0.1, means normal size; the value is
  // corrected in info, so the caller sees it too.
  if (info->fScale < 0.1f) info->fScale = 1.0f;
  switch (info->pAppearance->byKind) {
    case 0:
      return DrawPlayerLooks(x, y, *info, partnerMount);
    case 1:
      return DrawMonsterLooks(x, y, *info);
    case 2:
      return DrawNpcLooks(x, y, *info);
    case 3:
    case 4:
      return DrawObjectLooks(x, y, *info);
    default:
      return 0;
  }
}

// Settles the ids first, then builds keys and requests pictures, falls back to the remembered
// frame if an essential layer is absent, draws from back to front, tests the cursor and finally
// remembers what was drawn. The id rules must come before the keys, since they can replace body,
// clothes, sex and profession.
int CFigurePainter::DrawPlayerLooks(int x, int y, tagDrawLooksInfo& info, int partnerMount) {
  const tagAppearance& ap = *info.pAppearance;
  if (info.nAction < 0 || info.nAction >= kActionRows) return 0;
  const float s = info.fScale;
  // Moves the draw point so that the feet stay put while the figure grows: scale 1.5 shifts it 64
  // left and 74 up.
  const int sx = x - static_cast<int>((s - 1) * kFeetX), sy = y - static_cast<int>((s - 1) * kFeetY);
  // Info may come back from an earlier call, so the bits worked out below are cleared before they
  // are set again.
  info.dwFlags &= ~LOOKS_COMPUTED;
  const int action = info.nAction;
  int profession = info.nProfession;

  // Colours.
  int clothesIndex = ap.byClothesColour >> 4;
  // The high four bits of the clothes colour byte choose the colour; if they are 0, the high bits
  // of the glow byte do. Bytes 0x05 and 0x52 therefore give index 5.
  if (!clothesIndex) clothesIndex = ap.byGlow >> 4;
  DWORD clothesColour = info.dwColour;
  const COtherSimpleData* tables = g_pGameData ? &g_pGameData->m_OtherSimpleData : nullptr;
  if (clothesIndex && tables) clothesColour = ModulateColor(tables->GetLooksColor2(clothesIndex), info.dwColour);
  if (!clothesIndex) info.dwFlags |= LOOKS_NO_CLOTHES_COLOUR;

  // The ids after the TieRen costumes, the costume rules and the body rules.
  SCostumeLooks l;
  l.nBody = ap.wBody;
  l.nClothes = ap.wClothes;
  l.nHead = ap.wHead;
  l.nWeapon = ap.wWeapon;
  // The costume replaces the clothes before ApplyCostumeRules runs, so the rules see the costume's
  // id. If several flags are set, the first one tested wins.
  if (info.dwFlags & LOOKS_TIEREN_1) l.nClothes = info.nSex ? 309 : 310;
  else if (info.dwFlags & LOOKS_TIEREN_2) l.nClothes = info.nSex ? 306 : 305;
  else if (info.dwFlags & LOOKS_TIEREN_3) l.nClothes = info.nSex ? 210 : 209;
  l.byHeadColour = ap.byHeadColour;
  l.byClothesColour = ap.byClothesColour;
  l.nAction = action;
  l.wAcc1 = info.wAcc1;
  l.wAcc2 = info.wAcc2;
  ApplyCostumeRules(l);
  const bool overlay = (info.dwFlags & LOOKS_OVERLAY) || l.bOverlay;
  bool bodyShown = !l.bHideBody;
  int b = l.nBody, c = l.nClothes, h = l.nHead, w = l.nWeapon;
  // Bodies 86-89 carry no head or weapon and 46-49 no head or clothes, while 4 and 5 force their
  // own clothes, profession and sex. The sex is written to info and so reaches the caller; the
  // profession is a local copy.
  if (b >= 86 && b <= 89) {
    w = h = 0;
  } else if (b == 4) {
    c = 1;
    profession = action == 3 ? 1 : 0;
    info.nSex = 0;
  } else if (b == 5) {
    profession = 1;
    c = 3;
    info.nSex = 1;
  } else if (b >= 46 && b <= 49) {
    c = h = 0;
  }
  // Profession 9 has no pictures of its own here and is mapped to 0 or 1 for bodies 0-3. Body 0
  // borrows body 2 during action 3.
  if (b <= 3 && profession == 9) {
    if (b) {
      profession = 1;
      info.nSex = 1;
    } else if (action == 3) {
      profession = 1;
      b = 2;
      info.nSex = 0;
    } else {
      profession = 0;
      info.nSex = 0;
    }
  }
  if (action > 8) w = 0;
  // Standing in direction 0 starts at frame 1; the change is made in info so that the caller's
  // frame count agrees with the picture.
  if (action == 0 && info.nDir == 0 && info.nFrame == 0) info.nFrame = 1;
  const int frame = info.nFrame, sex = info.nSex;
  const int variant = static_cast<int>(info.dwVariant);
  const bool form = info.dwFlags & LOOKS_FORM;
  if (form || !bodyShown) {
    bodyShown = false;
    info.dwFlags |= LOOKS_BODY_HIDDEN;
  }
  int dir = info.nDir, di = DirIndex(dir);

  // Picture keys, asked for without waiting.
  SPlayerLayers p;
  const int bodyOffset = BodyOffset(action, l.bSuitPose, di, frame, variant);
  // Head and weapon can be held at frame 2 while body and clothes keep their own frame.
  const int partFrame = l.bFrame2 ? 2 : frame;
  if (bodyShown) {
    p.body = BodyKey(b, bodyOffset);
    p.bodyTex = LayerTex(p.body);
    if (!p.bodyTex) PreloadFollowing(p.body, frame, ActionField(TABLE_BODY, action, FIELD_FRAMES), PerDir(TABLE_BODY, action));
  }
  if (form) {
    p.form = PictureKey(14, FormOffset(action, frame, sex));
    p.formTex = LayerTex(p.form);
  }
  const int pdClothes = PerDir(TABLE_BODY, l.bSuitPose ? kSuitRow : action);
  if (c > 0 && !form) {
    p.clothes = ClothesKey(c, bodyOffset);
    p.clothesTex = LayerTex(p.clothes);
    if (!p.clothesTex) {
      // Some clothes have their own count for action 14; PreloadFollowing still limits it to the
      // pictures per direction.
      const int count = action == 14 && ClothesPreloadCount(c) ? ClothesPreloadCount(c) : pdClothes;
      PreloadFollowing(p.clothes, frame, count, pdClothes);
    }
  }
  if (h && !form) {
    // These two heads use a single run of pictures in action 14, the same for all directions:
    // frame 3 is picture 1044 of the head's block.
    const bool fixedRow = action == 14 && (h == 157 || h == 158);
    p.head = HeadKey(h, fixedRow ? partFrame + 1041 : HeadOffset(action, di, partFrame, variant, profession));
    p.headTex = LayerTex(p.head);
    if (!p.headTex) PreloadFollowing(p.head, partFrame, PerDir(TABLE_HEAD, action), PerDir(TABLE_HEAD, action));
  }
  if (w && !form) {
    p.weaponOffset = WeaponOffset(w, action, di, partFrame, variant, sex);
    p.weapon = WeaponKey(w, p.weaponOffset);
    p.weaponTex = LayerTex(p.weapon);
    // A weapon picture not yet loaded is replaced by one of the two before it. The weapon is not
    // among the layers tested for completeness below, so its absence does not hold the figure
    // back.
    for (int back = 1; !p.weaponTex && back <= 2 && partFrame < PerDir(TABLE_WEAPON, action); back++) {
      p.weaponTex = LayerTex(p.weapon - static_cast<DWORD>(back));
    }
  }
  // The overlay has 8 pictures for each real direction, so the unfolded direction is used and it
  // is drawn without mirroring. If the wanted frame is absent, all 8 are requested together.
  if (overlay) {
    const DWORD key = PictureKey(35, frame + dir * 8);
    p.overlayTex = PlainTex(key);
    for (int f = 0; !p.overlayTex && f < 8; f++) PlainTex(PictureKey(35, f + dir * 8));
  }

  // The last complete frame stands in while pictures load.
  tagLooksFrame* last = info.pLastFrame;
  // Worked on as a local copy: DrawGlow updates it by reference, and it is written back at the
  // end.
  int rememberedOffset = last ? last->nWeaponOffset : 0;
  // Clothes count as essential just when the body is hidden, since otherwise the body alone can
  // still be shown. Form pictures do not take part.
  const bool missing = (bodyShown && !p.bodyTex) || (h && !form && !p.headTex) ||
                       (!bodyShown && !form && c > 0 && !p.clothesTex);
  // The keys, direction, flags and ids have to be restored together: the direction decides the
  // mirroring, the flags the layer order, and the ids the wide-picture and hat handling.
  if (missing && last) {
    p.body = last->dwBody;
    p.clothes = last->dwClothes;
    p.head = last->dwHead;
    p.weapon = last->dwWeapon;
    info.dwFlags = (info.dwFlags & ~LOOKS_COMPUTED) | (last->dwFlags & LOOKS_COMPUTED);
    bodyShown = !(info.dwFlags & LOOKS_BODY_HIDDEN) && !form;
    dir = last->nDir;
    di = DirIndex(dir);
    p.bodyTex = LayerTex(p.body);
    p.clothesTex = LayerTex(p.clothes);
    p.headTex = LayerTex(p.head);
    p.weaponTex = LayerTex(p.weapon);
    h = last->nHeadId;
    c = last->nClothesId;
  }
  // Leaves before the remembered frame is written, so an earlier complete frame survives.
  if (bodyShown && !p.bodyTex) return 0;

  // Weapon behind the body.
  if (w && !missing) {
    if (WeaponBehindByte(profession, p.weaponOffset)) info.dwFlags |= LOOKS_WEAPON_BEHIND;
    if (profession == 0 && sex == 1 && action == 7) {
      if (dir == 3 && (frame == 2 || frame == 3)) info.dwFlags &= ~LOOKS_WEAPON_BEHIND;
      if (dir == 7) info.dwFlags |= LOOKS_WEAPON_BEHIND;
    }
    if (w == 387 && dir == 4 && action == 2) info.dwFlags &= ~LOOKS_WEAPON_BEHIND;
  }

  {
    ProfileSlot layers(kSlotLooksLayers);
    // The mount is drawn in two halves around the player, the bottom here and the top after the
    // other layers, so that the rider sits between them.
    if (info.dwFlags & LOOKS_MOUNTED) DrawFlyBottom(sx, sy, info.nDir, info.nGroundAction, ap.byMount, info.dwFlags, kOpaque);
    if (info.dwOnMap && !(info.dwFlags & LOOKS_MOUNTED)) {
      if (form) {
        info.nAnchorWidth = kFormAnchorWidth;
        info.nAnchorHeight = kFormAnchorHeight;
      } else {
        // The anchor comes from the body's fixed picture 1 and not from the current frame, so it
        // stays the same while the figure moves; action 6 uses the picture being shown.
        SetAnchor(info, action == 6 ? p.bodyTex : PlainTex(BodyKey(b, 1)));
      }
      // Actions 1 and 2 have a shadow for each frame, so frame 3 uses picture 1005; the others
      // share 1001.
      DrawShadow(info, sx - 4, sy + l.nShadowShift, PictureKey(4, action == 1 || action == 2 ? 1002 + frame : 1001), s);
    }
    if (form) {
      if (p.formTex) g_pGraphic->DrawTextureZoom(sx, sy, p.formTex, s, s, kOpaque, nullptr);
    } else {
      const bool weaponDrawn = w && p.weaponTex && action != 6;
      const bool behind = info.dwFlags & LOOKS_WEAPON_BEHIND;
      if (weaponDrawn && behind) {
        DrawTex5(PART_WEAPON_BEHIND, dir, sx, sy, p.weaponTex, s, s, info.dwColour);
        DrawGlow(info, w, p.weaponOffset, rememberedOffset, dir, sx, sy, false);
      }
      if (bodyShown) DrawTex5(PART_BODY, dir, sx, sy, p.bodyTex, s, s, info.dwColour);
      if (p.overlayTex) g_pGraphic->DrawTextureZoom(sx, sy, p.overlayTex, s, s, info.dwColour, nullptr);
      // The header word holds two values: 0x3C46 gives a split column of 60 and an x offset of 70.
      // Zero in the high byte means one undivided picture.
      const int split = p.clothesTex ? (p.clothesTex->GetSplit() >> 8) & 0xFF : 0;
      if (c > 0 && p.clothesTex) {
        if (split) {
          // The right edge of a RECT is exclusive, so the first part ends with the split column
          // itself and the second starts one column later, without overlap or gap.
          const RECT first = {0, 0, split + 1, p.clothesTex->GetHeight()};
          DrawTex5(PART_CLOTHES, dir, sx, sy, p.clothesTex, s, s, clothesColour, &first);
        } else if (IsWideClothes(c)) {
          // Wide pictures have an extra margin of 128 at the left and top. The draw point moves
          // back by it, and to the right instead when mirrored.
          DrawTex5(PART_CLOTHES, dir, dir >= 5 ? sx + kWideShift : sx - kWideShift, sy - kWideShift, p.clothesTex, s, s,
                   clothesColour);
        } else {
          DrawTex5(PART_CLOTHES, dir, sx, sy, p.clothesTex, s, s, clothesColour);
        }
      }
      if (h && p.headTex) {
        DWORD headColour = info.dwColour;
        // Heads up to 34 take the head colour from the table; higher ids keep the figure's colour
        // and are reported as hats.
        if (h <= 34) {
          if (tables) headColour = ModulateColor(tables->GetLooksColor1(ap.byHeadColour & 15), info.dwColour);
        } else {
          info.dwFlags |= LOOKS_HAT;
        }
        const bool wide = IsWideHead(h);
        DrawTex5(PART_HEAD, dir, wide ? (dir >= 5 ? sx + kWideShift : sx - kWideShift) : sx, wide ? sy - kWideShift : sy,
                 p.headTex, s, s, headColour);
      }
      if (weaponDrawn && !behind) {
        DrawTex5(PART_WEAPON_FRONT, dir, sx, sy, p.weaponTex, s, s, info.dwColour);
        DrawGlow(info, w, p.weaponOffset, rememberedOffset, dir, sx, sy, true);
      }
      // Drawn after the head and the front weapon so that this part of the clothes lies over them.
      if (c > 0 && p.clothesTex && split) {
        const RECT second = {split + 1, 0, p.clothesTex->GetWidth(), p.clothesTex->GetHeight()};
        const int placed = p.clothesTex->GetSplit() & 0xFF;
        DrawLayer(PART_CLOTHES_2, dir, sx, sy, p.clothesTex, s, s, clothesColour, &second, &placed);
      }
    }
    if ((info.dwFlags & LOOKS_MOUNTED) && ap.byMount != 166) {
      DrawFlyTop(sx, sy, info.nDir, info.nGroundAction, ap.byMount, info.dwFlags, kOpaque, partnerMount);
    }
  }
  if (w == 391) info.nGlow = 0;

  // The mouse over the body or the clothes (unflipped, unscaled).
  if ((info.dwOnMap || info.bHitTest) && g_pInput) {
    const int mx = g_pInput->GetCursorX() - x, my = g_pInput->GetCursorY() - y;
    int hit = p.bodyTex ? p.bodyTex->IsPointInTex(mx, my) : 0;
    // A body result of 2 already settles the test, so the clothes are skipped; otherwise the
    // higher of the two results counts. For wide clothes the cursor is moved by the same 128 as
    // the picture.
    if (hit != 2 && p.clothesTex) {
      const bool wide = IsWideClothes(c);
      hit = std::max(hit, p.clothesTex->IsPointInTex(wide ? mx + kWideShift : mx, wide ? my + kWideShift : my));
    }
    info.nHitResult = hit;
  }

  if (last) {
    last->dwBody = p.body;
    last->dwClothes = p.clothes;
    last->dwHead = p.head;
    last->dwWeapon = p.weapon;
    last->nWeaponOffset = rememberedOffset;
    last->dwFlags = info.dwFlags;
    last->fScale = s;
    last->nDir = dir;
    last->nAction = action;
    last->nGroundAction = info.nGroundAction;
    last->nClothesId = c;
    last->nHeadId = h;
  }
  return 1;
}

// The glow after a drawn weapon, added onto the frame; a glow picture not
// found at the weapon's frame is taken at the remembered one, and a found one
// becomes the remembered one.
void CFigurePainter::DrawGlow(tagDrawLooksInfo& info, int weapon, int offset, int& remembered, int dir, int x, int y,
                        bool front) {
  if (weapon == 391) {
    info.nGlow = 0;
    return;
  }
  const int level = info.nGlow;
  if (!level) return;
  CTexture* t = offset ? PlainTex(GlowKey(level, offset)) : nullptr;
  if (t) remembered = offset;
  else t = PlainTex(GlowKey(level, remembered));
  if (!t) return;
  int shift = level >= 14 ? 6 : 0;
  if (front && level == 13 && (weapon == 128 || weapon == 129)) shift = 26;
  // The additive mode is limited to this scope so that layers drawn later are blended normally.
  CBlendModeGuard blend(kBlendAdd, kBlendNormal);
  DrawTex5(PART_GLOW, dir, x, y + shift, t, info.fScale, info.fScale, kOpaque);
}

int CFigurePainter::DrawMonsterLooks(int x, int y, tagDrawLooksInfo& info) {
  const tagAppearance& ap = *info.pAppearance;
  const bool byClothes = ap.byClothesColour == 1;
  // Monster ids start at 100, so id 223 is monster 123: pack 42 + 2 = 44, pictures from 23 * 500 =
  // 11500. Ids below 100 draw nothing.
  const int m = (byClothes ? ap.wClothes : ap.wBody) - 100;
  if (m < 0) return 0;
  float s = info.fScale;
  int sx = x - static_cast<int>((s - 1) * kFeetX), sy = y - static_cast<int>((s - 1) * kFeetY);
  // These three have a fixed scale of 1.3 whatever the caller asks; 38 and 44 are 0.3 * 128 and
  // 0.3 * 148 cut to whole numbers, so the feet stay in place.
  if (m >= 191 && m <= 193) {
    s = 1.3f;
    sx = x - 38;
    sy = y - 44;
  }
  int action = info.nAction;
  // Monsters identified by the clothes field show action 1 for 2 and action 3 for 4.
  if (byClothes && action == 2) action = 1;
  if (byClothes && action == 4) action = 3;
  if (action < 0 || action >= kActionRows) return 0;
  const int pack = 42 + m / 50, base = (m % 50) * 500;
  const DWORD key = PictureKey(pack, base + RowOffset(TABLE_MONSTER, action, DirIndex(info.nDir), info.nFrame));
  DWORD drawn = key;
  CTexture* t = LayerTex(key);
  if (!t) {
    PreloadFollowing(key, info.nFrame, PerDir(TABLE_MONSTER, action), PerDir(TABLE_MONSTER, action));
    // The variable drawn follows the picture really shown, so the key remembered at the end is one
    // that has loaded, not the one still awaited.
    drawn = info.pLastFrame ? info.pLastFrame->dwBody : 0;
    t = LayerTex(drawn);
  }
  if (!t) return 0;
  ProfileSlot layers(kSlotLooksLayers);
  if (info.dwOnMap) {
    SetAnchor(info, PlainTex(PictureKey(pack, base + 13)));
    DrawShadow(info, sx, sy, ShadowKey(info.nAnchorWidth), s);
  }
  DrawTex5(PART_MONSTER, info.nDir, sx, sy, t, s, s, info.dwColour);
  if (info.dwOnMap || info.bHitTest) {
    const int hit = HitTestFigure(t, info.nDir, s, sx, sy);
    // Weaker results are not stored, so nHitResult keeps the value it came with.
    if (hit > 1) info.nHitResult = hit;
  }
  if (info.pLastFrame) {
    info.pLastFrame->dwBody = drawn;
    info.pLastFrame->fScale = s;
    info.pLastFrame->nDir = info.nDir;
  }
  return 1;
}

int CFigurePainter::DrawNpcLooks(int x, int y, tagDrawLooksInfo& info) {
  const tagAppearance& ap = *info.pAppearance;
  if (info.nAction != 0 && info.nAction != 1) return 0;
  const int n = ap.wBody;
  // A pack holds 100 NPCs of 300 pictures each: id 205 is pack 77, pictures from 1500. The
  // direction goes in unfolded, as each one has its own pictures.
  const int pack = 75 + n / 100, base = (n % 100) * 300;
  const DWORD key = PictureKey(pack, base + RowOffset(TABLE_NPC, info.nAction, info.nDir, info.nFrame));
  DWORD drawn = key;
  CTexture* t = LayerTex(key);
  if (!t) {
    drawn = info.pLastFrame ? info.pLastFrame->dwBody : 0;
    t = LayerTex(drawn);
    PreloadFollowing(key, info.nFrame, PerDir(TABLE_NPC, info.nAction), PerDir(TABLE_NPC, info.nAction));
  }
  if (!t) return 0;
  ProfileSlot layers(kSlotLooksLayers);
  // A 2 in the high byte of the weapon id asks for the large shadow and places it 16 lower.
  const bool largeShadow = (ap.wWeapon >> 8) == 2;
  if (info.dwOnMap) {
    CTexture* ref = PlainTex(PictureKey(pack, base + 1));
    if (!ref) ref = PlainTex(PictureKey(pack, base + 25));
    SetAnchor(info, ref);
    if (!(info.dwOnMap & LOOKS_NO_SHADOW) && n != 55) {
      const bool big = info.nAnchorWidth > 128 || n == 36 || n == 39 || largeShadow;
      if (CTexture* shadow = PlainTex(PictureKey(4, big ? 1052 : 1051)))
        g_pGraphic->DrawTex(x, largeShadow ? y + 16 : y, shadow, kOpaque);
    }
  }
  g_pGraphic->DrawTex(x, y, t, info.dwColour);
  if ((info.dwOnMap || info.bHitTest) && g_pInput) info.nHitResult = t->IsPointInTex(g_pInput->GetCursorX() - x, g_pInput->GetCursorY() - y);
  if (info.pLastFrame) {
    info.pLastFrame->dwBody = drawn;
    info.pLastFrame->nDir = info.nDir;
  }
  return 1;
}

// Negative values raise the picture, since y grows downwards.
int CFigurePainter::BodyLift(int body) { return body == 52 ? -70 : body == 53 ? -50 : 0; }

int CFigurePainter::DrawObjectLooks(int x, int y, tagDrawLooksInfo& info) {
  const tagAppearance& ap = *info.pAppearance;
  const int o = ap.wBody, second = ap.wClothes & 0xFF;
  // For these second pictures the first one is not drawn, but it must still load, because the
  // cursor test and the return value depend on it.
  const bool skipFirst = (second >= 95 && second <= 114) || second == 175 || second == 176;
  // The replacements are made in info, so the caller sees the action and direction actually used;
  // actions above 17 have one direction.
  if (info.nAction == 2) info.nAction = 1;
  if (o == 9 && (info.nAction == 7 || info.nAction == 19)) info.nAction = 0;
  if (info.nAction > 17) info.nDir = 0;
  const int action = info.nAction;
  if (action < 0 || action >= kActionRows) return 0;
  const float s = info.fScale;
  const int sx = x - static_cast<int>((s - 1) * kFeetX), sy = y - static_cast<int>((s - 1) * kFeetY);
  const int offset = RowOffset(TABLE_OBJECT, action, DirIndex(info.nDir), info.nFrame);
  // Ids above 6000 are moved down by 5900 to follow on from the low ones: 6001 becomes 101, which
  // is pack 108, pictures from 11 * 700 = 7700.
  const int shifted = o <= 6000 ? o : o - 5900;
  const int pack = 107 + shifted / 90, base = (shifted % 90) * 700;
  DWORD mainKey = PictureKey(pack, base + offset);
  // Second pictures below 200 lie in packs 38-41, just before the monsters' 42, so id 200
  // continues in pack 245 + 4 = 249. The frame offset is shared with the first picture, which
  // keeps the two in step.
  DWORD secondKey = second ? PictureKey(second < 200 ? 38 + second / 50 : 245 + second / 50, (second % 50) * 700 + offset) : 0;
  CTexture* main = LayerTex(mainKey);
  CTexture* over = LayerTex(secondKey);
  if (!main || (secondKey && !over)) {
    const int pd = PerDir(TABLE_OBJECT, action);
    PreloadFollowing(mainKey, info.nFrame, pd, pd);
    if (secondKey) PreloadFollowing(secondKey, info.nFrame, pd, pd);
    if (info.pLastFrame) {
      // Each picture falls back on its own, and the assignment inside the call replaces the key
      // too, so that the key remembered later matches the picture shown.
      if (!main) main = LayerTex(mainKey = info.pLastFrame->dwBody);
      if (secondKey && !over) over = LayerTex(secondKey = info.pLastFrame->dwClothes);
    }
  }
  if (!main) return 0;
  ProfileSlot layers(kSlotLooksLayers);
  if (info.dwOnMap) {
    CTexture* ref = PlainTex(PictureKey(pack, base + 1));
    info.nAnchorWidth = ref ? ref->GetWidth() : kNoAnchorWidth;
    // Unlike the other figures, an object's anchor height follows the scale and gets 8 more.
    info.nAnchorHeight = static_cast<int>((ref ? kFeetY - ref->GetOffsetY() : kNoAnchorHeight) * s) + 8;
    DrawShadow(info, sx, sy, ShadowKey(info.nAnchorWidth), s);
  }
  {
    CBlendModeGuard filter(kBlendLinear, kBlendPoint);
    const int lift = BodyLift(o);
    // For these objects the second picture replaces the first, but not before it has loaded; until
    // then the first is shown.
    const bool coveredBySecond = over && (o == 55 || o == 59 || o == 61 || o == 85);
    if (!skipFirst && !coveredBySecond) DrawTex5(PART_OBJECT, info.nDir, sx, sy + lift, main, s, s, info.dwColour);
    if (over) DrawTex5(PART_OBJECT_2, info.nDir, sx, sy + lift, over, s, s, info.dwColour);
  }
  if (info.dwOnMap || info.bHitTest) {
    const int hit = HitTestFigure(main, info.nDir, s, sx, sy);
    if (hit > 1) info.nHitResult = hit;
  }
  if (info.pLastFrame) {
    info.pLastFrame->dwBody = mainKey;
    info.pLastFrame->dwClothes = secondKey;
    info.pLastFrame->fScale = s;
    info.pLastFrame->nDir = info.nDir;
  }
  return 1;
}

void CFigurePainter::DrawPetGlowPicture(int x, int y, int effect, int dir, int frame, float scale) {
  if (!g_pCharacter || !g_pTexManage || !g_pGraphic) return;
  const effect_des_t* des = g_pCharacter->m_MagicShow.GetEffectDes(static_cast<DWORD>(effect));
  if (!des) return;
  // With 8 pictures per direction and base 100, direction 2 at frame 3 is 16 + 100 + 3 + 1 = 120.
  // The mask keeps the sum out of the pack's half of the key.
  const DWORD picture = static_cast<DWORD>(des->byPerDirection * dir + des->wBase + frame + 1) & 0xFFFF;
  CTexture* t = g_pTexManage->GetTex2(0, static_cast<DWORD>(des->byPack + 33) << 16 | picture, kLoopEffectFlags,
                                      kViewLoadKind);
  if (!t) return;
  // The glow is a fifth larger than the pet, and the draw point moves to match: at scale 1 it goes
  // 27 left (25 + 2) and 25 up (29 - 4).
  const float s = (scale < 0.1f ? 1.0f : scale) * 1.2f;
  const int gx = x + static_cast<int>((s - 1) * -128) - static_cast<int>((s - 0.8f) * 5);
  const int gy = y + 4 - static_cast<int>((s - 1) * 148);
  const CBlendModeGuard guard(des->byBlend);
  g_pGraphic->DrawTextureZoom(gx, gy, t, s, s, 0xFFFFFFFF, nullptr);
}
