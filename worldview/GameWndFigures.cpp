// The world view's passes for monsters, objects and NPCs: the window's draw
// record filled from the character, the figure painter, the head anchor and
// the mouse pick; the alpha redraw from a figure's last frame; and the
// after-image trails behind a figure.
#include <cstdlib>

#include "engine/core/Profiler.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"
#include "engine/game/RootWindow.h"
#include "world/Character.h"
#include "world/Looks.h"
#include "world/MagicCase.h"
#include "world/SimpleCharacter.h"
#include "world/TexShow.h"
#include "world/CostumeRules.h"
#include "worldview/GameWnd.h"
#include "world/Mounts.h"
#include "world/Trails.h"
#include "world/ViewShared.h"
#include "world/ViewTextures.h"

namespace {

constexpr int kFigureShiftX = 96, kFigureShiftY = 132;  // tile point to canvas corner
constexpr int kMonsterCursor = 5, kObjectCursor = 7, kNpcCursor = 8, kTreasureCursor = 9;
constexpr DWORD kStateIdleWork = 0x8000, kStateStall = 0x80000;
constexpr int kMonsterTrailKey = 254;

// The frame of an action: its elapsed share of the frame count.
int ActionFrame(const SCurAction& a) {
  // An elapsed time of 300 out of 600 with 8 frames gives frame 4. Time past the duration holds
  // the last frame, and a duration of 0 counts as 1 so the division stands. The product is taken
  // in 64 bits so a long elapsed time can't overflow it.
  if (a.nFrameCount <= 0) return 0;
  const int duration = a.nDuration > 0 ? a.nDuration : 1;
  const long long frame = static_cast<long long>(a.nElapsed) * a.nFrameCount / duration;
  return frame >= a.nFrameCount ? a.nFrameCount - 1 : static_cast<int>(frame);
}

bool IsTreasureBox(int body) { return body == 259 || body == 277 || body == 278; }

// A struck figure shakes: (frame count - frame) x 2 pixels, right on odd
// frames and left on even ones.
int StruckShake(int frameCount, int frame) {
  // With 6 frames the offsets run -12, 10, -8, 6, -4, 2, so the shake dies down as the action
  // ends.
  const int amount = (frameCount - frame) * 2;
  return frame % 2 ? amount : -amount;
}

// How an NPC body poses: a fixed action, frame or direction.
struct SNpcPose {
  WORD body;
  int8_t action, frame, dir;  // -1: the character's own
  bool dirMod2;
};
const SNpcPose kNpcPoses[] = {
    {20, -1, -1, 4, false},  {28, -1, -1, 4, false},  {47, 0, -1, 0, false},  {75, -1, -1, 0, false},
    {50, 0, 0, 0, false},    {55, 0, 0, 0, false},    {63, 0, 0, 0, false},   {64, 0, 0, 0, false},
    {81, 0, 0, 0, false},    {83, 0, 0, 0, false},    {72, 0, 0, -1, true},   {73, 0, 0, -1, true},
    {101, -1, 0, 0, false},  {102, -1, 0, 0, false},
};

}  // namespace

// Fills the one record the window shares between figures, so a figure must be drawn and picked
// before the next fill. The appearance is a copy, but pLastFrame points into the character itself:
// that frame is what the alpha redraws paint from later.
void CGameWnd::FillLooksRecord(CSimpleCharacter* c) {
  m_Appearance = tagAppearance::FromBytes(&c->m_byInfo[CHAR_KIND]);
  m_LooksInfo = tagDrawLooksInfo{};
  m_LooksInfo.dwOnMap = LOOKS_ON_MAP;
  m_LooksInfo.pAppearance = &m_Appearance;
  m_LooksInfo.pLastFrame = &c->m_LooksFrame;
  m_LooksInfo.dwColour = m_dwLight;
  int dir = c->GetDir();
  if (dir > 7) dir = 4;
  m_LooksInfo.nDir = dir;
  m_LooksInfo.nSex = c->GetSex();
  m_LooksInfo.nProfession = c->GetProfession();
  m_LooksInfo.fScale = c->GetShowScale();
  m_LooksInfo.nAction = c->m_CurAction.nKind;
  // Callers change nAction after this for idling figures and fixed poses; the ground action keeps
  // the character's real one.
  m_LooksInfo.nGroundAction = c->m_CurAction.nKind;
  m_LooksInfo.nFrame = ActionFrame(c->m_CurAction);
}

// The pick of the figure under the mouse: a higher priority wins, an equal
// one only from a figure less than 32 pixels taller than the picked one.
bool CGameWnd::TakePick(DWORD id, BYTE priority, int height, bool allowed, int cursor) {
  if (!allowed || priority < m_byHoverPriority) return false;
  // With a picked figure 100 pixels tall, one of equal priority and 131 pixels takes over and one
  // of 132 does not.
  if (priority == m_byHoverPriority && height >= m_wHoverKey + 32) return false;
  m_byHoverPriority = priority;
  m_wHoverKey = static_cast<WORD>(height);
  if (RootWindow()) RootFrame()->SetCursorType(static_cast<int>(id), nullptr);
  if (cursor) g_nCursorKind = cursor;
  return true;
}

// An opaque hit gives 12 or more and a transparent one 6 at most, so a solid pixel wins over a
// see-through one. DrawNpc fits its values in between: its 14 loses to a live monster's 16 and
// beats an ordinary pet's 13, and its 4 lies between 3 and 6.
BYTE CGameWnd::MonsterPickPriority(int hit, int action, int kind, DWORD state) {
  const bool death = action == ACTION_DEATH;
  if (hit == 2) {
    const bool strong = kind == KIND_MONSTER || (kind == KIND_PET && (state & kStateStall));
    return death ? 12 : strong ? 16 : 13;
  }
  return death ? 2 : kind == KIND_MONSTER ? 6 : 3;
}

void CGameWnd::DrawMonster(int x, int y, CSimpleCharacter* c) {
  if (!g_pGameData || !c) return;
  // Hidden by a magic case's stage: not drawn, no pick; the head anchor stays.
  if (c->m_bHidden == 1) return;
  FillLooksRecord(c);
  tagDrawLooksInfo& info = m_LooksInfo;
  if (info.nAction == 0 && (c->GetStateBits() & kStateIdleWork)) info.nAction = ACTION_IDLE;
  // Moves x itself and not just the picture, so the ground mark, the magic case and the head
  // anchor shake along with the figure.
  if (info.nAction == ACTION_STRUCK) x += StruckShake(c->m_CurAction.nFrameCount, info.nFrame);
  if (IMagicCase* mc = c->GetMagicCase()) {
    mc->PreDraw(x - kFigureShiftX, y - kFigureShiftY, &info, c);
    mc->AdjustDraw(x - kFigureShiftX, y - kFigureShiftY, &info, c);
  }
  const int body = m_Appearance.wBody;
  if (body == 180 && c->m_CurAction.nKind == ACTION_ATTACK) {
    DrawFadeShadow(x - kFigureShiftX, y - kFigureShiftY, &info, kMonsterTrailKey);
  }
  // These fixed poses come after the magic case has had the record, so they override whatever it
  // set. Bodies 206 to 213 are one direction each: 209 always faces 3.
  if (body == 183 || body == 221 || body == 224) info.nDir = 0;
  if (body >= 206 && body <= 213) info.nDir = body - 206;
  if (body == 214) info.nFrame = info.nDir = 0;
  if (body == 271) info.nAction = info.nDir = 0;
  // The ground mark and the back pictures are painted before the figure so that it covers them;
  // the front pictures follow it.
  DrawGroundMark(x, y, c, info);
  DrawTexShow(c->GetTexBack());
  // A figure whose pictures are still loading keeps its old head anchor; its
  // marks, pick and sounds go on.
  if (DrawLooks(x - kFigureShiftX, y - kFigureShiftY, &info, 0)) {
    if (IMagicCase* mc = c->GetMagicCase()) mc->PostDraw(x - kFigureShiftX, y - kFigureShiftY, &info, c);
    DrawTexShow(c->GetTexFront());
    // The anchor is taken from the height DrawLooks leaves in the record, so it can only be set
    // after a successful draw. With y 400 and a height of 100 the head lies at 316.
    c->m_nHeadX = x + 32;
    c->m_nHeadY = y - info.nAnchorHeight + 16;
    c->m_nHeight = info.nAnchorHeight;
  }
  c->m_nDrawCount++;
  DrawTreasureProgress(x, y, c, body);
  PickMonster(c, info, body);
  DrawMonsterExtras(x, y, c, info);
  PlayMonsterSounds(c);
}

// Must run after DrawLooks, as it reads the hit result and anchor height from the record.
void CGameWnd::PickMonster(CSimpleCharacter* c, const tagDrawLooksInfo& info, int body) {
  if (!m_bMouseOver || info.nHitResult <= 0 || !RootWindow()) return;
  const bool opaque = info.nHitResult == 2;
  const int kind = c->GetKind();
  const bool death = info.nAction == ACTION_DEATH;
  const BYTE priority = MonsterPickPriority(info.nHitResult, info.nAction, kind, c->GetStateBits());
  // A cursor of 0 leaves the present cursor kind alone, so a dead monster can still be picked
  // without changing it. The treasure test comes first and holds for dead boxes too.
  int cursor = 0;
  if (IsTreasureBox(body)) cursor = kTreasureCursor;
  else if (!c->IsDead() && body >= 103) cursor = kMonsterCursor;
  else if (kind == KIND_PET && (c->GetStateBits() & kStateStall)) cursor = kObjectCursor;
  // A transparent pixel picks only a short figure that is not dying.
  TakePick(c->GetId(), priority, info.nAnchorHeight, opaque || (!death && info.nAnchorHeight < 120), cursor);
}

void CGameWnd::DrawNpc(int x, int y, CSimpleCharacter* c) {
  if (!g_pGameData || !c) return;
  // Counts down once per call, so a delay of 3 skips three draws. It stands before the hidden test
  // and therefore runs on while the NPC is hidden.
  if (c->GetStartDelay() > 0) {
    c->SetStartDelay(c->GetStartDelay() - 1);
    return;
  }
  if (c->m_bHidden == 1) return;
  FillLooksRecord(c);
  tagDrawLooksInfo& info = m_LooksInfo;
  if (info.nAction != 0 && info.nAction != 1) return;
  // Plays six pictures forward and then back: frames 6 to 11 become 5 to 0. The pose table is
  // applied afterwards, so a fixed frame wins.
  if (info.nAction == 0 && info.nFrame > 5) info.nFrame = 11 - info.nFrame;
  const int body = m_Appearance.wBody;
  int lift = 0, shift = 0;
  for (const SNpcPose& pose : kNpcPoses) {
    if (pose.body != body) continue;
    if (pose.action >= 0) info.nAction = pose.action;
    if (pose.frame >= 0) info.nFrame = pose.frame;
    if (pose.dir >= 0) info.nDir = pose.dir;
    if (pose.dirMod2) info.nDir %= 2;
  }
  // Moves only the picture; the head anchor and extras keep the plain x and y. DrawNpcAlpha
  // repeats the same offset as x - 64 and y - 388, and the two must be changed together.
  if (body == 55) {
    shift = 32;
    lift = -256;
  }
  // Unlike a monster, an NPC whose pictures are not ready also loses its extras, pick and title
  // for this call.
  if (!DrawLooks(x - kFigureShiftX + shift, y - kFigureShiftY + lift, &info, 0)) return;
  c->m_nHeadX = x + 32;
  c->m_nHeadY = y - info.nAnchorHeight + 16;
  c->m_nHeight = info.nAnchorHeight;
  DrawNpcExtras(x, y, c, info);
  if (m_bMouseOver && info.nHitResult > 0 && RootWindow()) {
    const bool opaque = info.nHitResult == 2;
    // A tall NPC gets the low priority even on a solid pixel, so it doesn't take the mouse from
    // smaller figures in front of it or behind.
    const BYTE priority = opaque && info.nAnchorHeight < 120 ? 14 : 4;
    TakePick(c->GetId(), priority, info.nAnchorHeight, opaque || info.nAnchorHeight < 200, c->IsDead() ? 0 : kNpcCursor);
  }
  if (body == 50) {
    if (CTexture* glow = ViewTex(0, 75, 15002)) {
      const CBlendModeGuard guard(4);
      g_pGraphic->DrawTex(x - kFigureShiftX, y - kFigureShiftY, glow, 0xFFFFFFFF);
    }
    // Leaves before the title test, so this body shows no title even when the high byte of its
    // weapon field is 2.
    return;
  }
  if (body == 101 || body == 102 || (c->RecordU16(CHAR_WEAPON) >> 8) == 2) m_pFigureTips->DrawNpcTitle(x, y, c);
}

// Reads the appearance anew but takes the pictures from the last drawn frame, and leaves the
// shared record untouched.
void CGameWnd::DrawMonsterAlpha(int x, int y, CSimpleCharacter* c, DWORD colour) {
  if (!c) return;
  const tagAppearance looks = tagAppearance::FromBytes(&c->m_byInfo[CHAR_KIND]);
  DrawLooksAlpha(x - kFigureShiftX, y - kFigureShiftY, looks, c->m_LooksFrame, colour, 0, 1);
}

void CGameWnd::DrawNpcAlpha(int x, int y, CSimpleCharacter* c, DWORD colour) {
  if (!c) return;
  const tagAppearance looks = tagAppearance::FromBytes(&c->m_byInfo[CHAR_KIND]);
  const bool high = looks.wBody == 55;
  DrawLooksAlpha(high ? x - 64 : x - kFigureShiftX, high ? y - 388 : y - kFigureShiftY, looks, c->m_LooksFrame, colour,
                 0, 1);
}

// A second painting of a figure from its last frame (the figures behind
// walls show through it).
int CGameWnd::DrawLooksAlpha(int x, int y, const tagAppearance& looks, const tagLooksFrame& frame, DWORD colour,
                             int partnerMount, int pass) {
  if (!g_pGraphic || g_pGraphic->IsSkipDraw()) return 0;
  // A scale below 0.1 counts as not set and becomes 1; otherwise a frame never filled in would
  // shrink the figure to nothing.
  const float s = frame.fScale < 0.1f ? 1.0f : frame.fScale;
  // Shifts the corner so that a scaled figure grows about a fixed point. At scale 1.5 it moves 64
  // pixels left and 74 up. Kind 2 is drawn unscaled and so uses the unshifted x and y.
  const int sx = x - static_cast<int>((s - 1) * 128), sy = y - static_cast<int>((s - 1) * 148);
  const int dir = frame.nDir;
  auto tex = [](DWORD key) { return key ? ViewTexKey(0, key) : nullptr; };
  switch (looks.byKind) {
    case 0:
      return DrawPlayerAlpha(sx, sy, looks, frame, colour, partnerMount, pass);
    case 1:
      DrawTex5(7, dir, sx, sy, tex(frame.dwBody), s, s, colour);
      return 1;
    case 2:
      if (CTexture* t = tex(frame.dwBody)) g_pGraphic->DrawTex(x, y, t, colour);
      return 1;
    case 3:
    case 4: {
      const int lift = BodyLift(looks.wBody);
      const int second = looks.wClothes & 0xFF;
      // With 175 or 176 in the low clothes byte the body layer is left out and the clothes picture
      // stands alone.
      if (second != 175 && second != 176) DrawTex5(8, dir, sx, sy + lift, tex(frame.dwBody), s, s, colour);
      DrawTex5(9, dir, sx, sy + lift, tex(frame.dwClothes), s, s, colour);
      return 1;
    }
    default:
      return 0;
  }
}

// Paints from back to front: lower mount, body, clothes, head, weapon, the split-off part of the
// clothes, upper mount. The corner comes in already shifted for the scale, so the scale is used
// here for size alone.
int CGameWnd::DrawPlayerAlpha(int sx, int sy, const tagAppearance& looks, const tagLooksFrame& frame, DWORD colour,
                              int partnerMount, int pass) {
  const float s = frame.fScale < 0.1f ? 1.0f : frame.fScale;
  const int dir = frame.nDir;
  auto tex = [](DWORD key) { return key ? ViewTexKey(0, key) : nullptr; };
  const COtherSimpleData* tables = g_pGameData ? &g_pGameData->m_OtherSimpleData : nullptr;
  if (frame.dwFlags & LOOKS_MOUNTED) DrawFlyBottom(sx, sy, dir, frame.nGroundAction, looks.byMount, frame.dwFlags, colour);
  // A form is a single picture kept under the clothes key, and it replaces body, clothes, head and
  // weapon.
  if (frame.dwFlags & LOOKS_FORM) {
    if (CTexture* t = tex(frame.dwClothes)) g_pGraphic->DrawTextureZoom(sx, sy, t, s, s, colour, nullptr);
  } else {
    if (!(frame.dwFlags & LOOKS_BODY_HIDDEN)) {
      CTexture* body = tex(frame.dwBody);
      // Without the body picture the rest is given up, so no head or clothes appear on their own.
      if (!body) return 0;
      DrawTex5(1, dir, sx, sy, body, s, s, colour);
    }
    // The OR lifts the alpha to at least 192: 0x80 becomes 0xC0 and 0x20 becomes 0xE0. The head
    // below gets at least 224 the same way.
    DWORD clothesColour = colour | 0xC0000000;
    int index = looks.byClothesColour >> 4;
    // The colour index is the high half of the byte, so 0x30 is colour 3; a 0 there falls back on
    // the high half of the glow byte.
    if (!index) index = looks.byGlow >> 4;
    if (!(frame.dwFlags & LOOKS_NO_CLOTHES_COLOUR) && tables)
      clothesColour = ModulateColor(tables->GetLooksColor2(index), clothesColour);
    CTexture* clothes = tex(frame.dwClothes);
    // The second byte of the split value is the last column of the first part, and 0 means the
    // picture is whole. A value of 0x2860 cuts after column 40: the first part is columns 0 to 40,
    // the second starts at 41 and is placed with 0x60, which is 96.
    const int split = clothes ? (clothes->GetSplit() >> 8) & 0xFF : 0;
    const bool wideClothes = IsWideClothes(frame.nClothesId);
    // Wide pictures need a corner 128 pixels further out, on the right for directions 5 and up and
    // on the left for the rest, and 128 higher.
    const int wideX = dir >= 5 ? sx + 128 : sx - 128;
    if (clothes) {
      const RECT first = {0, 0, split + 1, clothes->GetHeight()};
      DrawTex5(5, dir, wideClothes ? wideX : sx, wideClothes ? sy - 128 : sy, clothes, s, s, clothesColour,
               split ? &first : nullptr);
    }
    if (CTexture* head = tex(frame.dwHead)) {
      DWORD headColour = colour | 0xE0000000;
      if (!(frame.dwFlags & LOOKS_HAT) && tables)
        headColour = ModulateColor(tables->GetLooksColor1(looks.byHeadColour & 15), headColour);
      const int h = frame.nHeadId;
      const bool wide = IsWideHead(h);
      if (wide && (h == 532 || h == 533 || (h >= 535 && h <= 542) || h >= 545)) {
        const bool faint = pass == 1 && (h == 532 || (h >= 537 && h <= 542) || h >= 545);
        // Replaces the colour worked out above, the caller's included. On pass 1 heads 533, 535
        // and 536 stay at 0xF0 while the others in this group drop to 0x33, a fifth of full
        // opacity.
        headColour = faint ? 0x33FFFFFF : 0xF0FFFFFF;
      }
      DrawTex5(0, dir, wide ? wideX : sx, wide ? sy - 128 : sy, head, s, s, headColour);
    }
    if (!(frame.dwFlags & LOOKS_WEAPON_BEHIND)) DrawTex5(2, dir, sx, sy, tex(frame.dwWeapon), s, s, colour);
    // Painted after the head and weapon so that this part of the clothes covers them. An unsplit
    // picture was drawn whole above and is not repeated.
    if (clothes && split) {
      const RECT second = {split + 1, 0, clothes->GetWidth(), clothes->GetHeight()};
      const int placed = clothes->GetSplit() & 0xFF;
      DrawLayer(6, dir, sx, sy, clothes, s, s, clothesColour, &second, &placed);
    }
  }
  if ((frame.dwFlags & LOOKS_MOUNTED) && looks.byMount != 166) {
    DrawFlyTop(sx, sy, dir, frame.nGroundAction, looks.byMount, frame.dwFlags, colour, partnerMount);
  }
  return 1;
}
