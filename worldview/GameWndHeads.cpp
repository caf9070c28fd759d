// What the figure passes add around a figure: the love shows of a pair; the
// number, badge, title and mark over a player's head; a monster's ground mark,
// its pet stall sign or state picture and its action sounds; an NPC's
// pet-evolve balloon, quest mark and title.
#include <cstdio>
#include <cstring>

#include "engine/core/Audio.h"
#include "engine/core/GbkText.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/TexManage.h"
#include "engine/game/RootWindow.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "worldview/GameWnd.h"
#include "world/Mounts.h"
#include "world/ViewShared.h"
#include "world/ViewTextures.h"

namespace {

// The love shows: one at the side of the partner, then the pair's second one.
constexpr DWORD kLoveBitA = 0x80000000;  // of the state word
// Read from the extended state, unlike kLoveBitA, which sits in the state word. DealLoveEffect
// pairs bits A and B with the side shows, and bits C and D with the second shows.
constexpr DWORD kLoveBitB = 1u << 22, kLoveBitC = 1u << 23, kLoveBitD = 1u << 24;  // extended state
constexpr WORD kLoveSideShows[] = {790, 791, 794, 795};
constexpr WORD kLoveSecondShows[] = {796, 797, 798, 799};

// Over the head.
constexpr int kHeadShowPack = 34;
constexpr int kDigitEffect = 3031;
constexpr int kHeadDigitStep = 20;
constexpr int kBadgePicture = 5141;
constexpr DWORD kStateBadgeFlash = 0x100000;
constexpr DWORD kBadgeFlashFrom = 601;  // ms of every second: the last 399 flash
constexpr int kPairEffect = 4011, kPairEffectFemale = 4012;
constexpr WORD kPairEffectBit = 0x2;
// Mark and title numbers are added to these bases in the same pack, and 0 means none. Titles
// therefore start at 118 and marks at 129, and a title of 12 would land on the picture of mark 1.
constexpr int kHeadMarkPicture = 128, kHeadTitlePicture = 117;
constexpr DWORD kOwnRidesPet = 0x1000;

// An accessory pair that shows a title effect.
struct SPairTitle {
  WORD first, last;
  int effect;  // of the first; the others follow
};
// Each row is a range of accessory numbers, both ends included, and the effect number rises with
// the accessory.
const SPairTitle kPairTitles[] = {{114, 119, 3983}, {166, 166, 4019}, {167, 167, 4020}};
constexpr int kTitleEffectA = 4019, kTitleEffectB = 4020;

// A show flag that shows a title effect when no title is set: other players'
// 16-bit flags, the own player's 32-bit ones.
struct SShowTitle {
  WORD other;
  DWORD own;
  int effect;
};
const SShowTitle kShowTitles[] = {{0x200, 0x2000, 3995}, {0x400, 0x4000, 3996}, {0x800, 0x8000, 3997}};

// The monster pass.
constexpr int kGroundMarkPicture = 8710;
constexpr DWORD kStatePetStall = 0x80000;
constexpr DWORD kStateFlagRed = 0x200000, kStateFlagBlue = 0x100000;
constexpr int kPetStallSignPicture = 4001;
constexpr DWORD kStallNameColour = 0xFF000000;
constexpr BYTE kStallPickPriority = 16;
constexpr int kStallCursor = 7;
constexpr int kStruckSoundGroup = 10, kStruckSound = 64;

// A monster's action sound: body x 7 plus the action's share.
struct SMonsterSound {
  int action, share;
};
const SMonsterSound kMonsterSounds[] = {{ACTION_WALK, 5}, {ACTION_RUN, 4}, {ACTION_ATTACK, 1},
                                        {ACTION_STRUCK, 2}, {ACTION_DEATH, 3}, {18, 6}};

// The glow around a pet of body 9 with state 0x400000, by its state.
constexpr int kGlowPetBody = 9;
constexpr DWORD kStateGlowPet = 0x400000;
constexpr int kPetGlowStill = 3531, kPetGlowMoving = 3533, kPetGlowA = 3530, kPetGlowB = 3532;

// The progress of a treasure box being opened.
constexpr int kBoxBarFrame = 111, kBoxBar = 112;
constexpr char kBoxOpening[] = "开启宝箱中";
constexpr DWORD kBoxOpeningColour = 0xFFFFFF00;

// The NPC pass.
constexpr char kEvolveNpc[] = "可可尔多";
constexpr char kEvolveHint[] = "点此进化宠物。";
constexpr DWORD kOwnCabinOpen = 0x400;
constexpr int kQuestMarkPicture = 112;

// Finishes every show of the keys on the character; true when one ended.
bool FinishShows(CMagicShowControl& shows, const WORD* keys, int count, DWORD id) {
  bool ended = false;
  for (int i = 0; i < count; i++) {
    while (magic_show_t* show = shows.FindShow(keys[i], id, id, nullptr)) {
      shows.FinishMagic(show);
      ended = true;
    }
  }
  return ended;
}

// The figure is drawn again and again, so the lookup keeps a running show from being created a
// second time. A key of 0 means there is nothing to start.
void StartShowOnce(CMagicShowControl& shows, WORD key, DWORD id) {
  if (key && !shows.FindShow(key, id, id, nullptr)) shows.CreateMagic(key, 0, id, id);
}

// The show of a pair bit: the first of two when the partner stands left.
WORD SideShow(bool first, bool second, const WORD* keys, bool partnerLeft) {
  // The first bit wins when both are set. It uses keys 0 and 1, and the second bit uses keys 2 and
  // 3.
  if (first) return partnerLeft ? keys[0] : keys[1];
  if (second) return partnerLeft ? keys[2] : keys[3];
  return 0;
}

// Gives a title effect only when both accessories are the same number, and 0 otherwise. With 116
// in both places the first row matches and the result is 3983 + 116 - 114 = 3985.
int PairTitleEffect(const tagDrawLooksInfo& info) {
  if (info.wAcc1 != info.wAcc2) return 0;
  for (const SPairTitle& t : kPairTitles) {
    if (info.wAcc1 >= t.first && info.wAcc1 <= t.last) return t.effect + info.wAcc1 - t.first;
  }
  return 0;
}

}  // namespace

// Brings the love shows of one figure in line with its state bits; a null c stands for the own
// player. The shows of other players are also kept in the own player's show control, told apart by
// the figure's id as both source and target. DrawHuman calls this on each draw that gets as far as
// the pose, so it must be harmless to repeat.
void CGameWnd::DealLoveEffect(CSimpleCharacter* c) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  CMagicShowControl& shows = me.m_MagicShow;
  const DWORD id = c ? c->GetId() : me.GetId();
  const DWORD state = c ? c->GetStateBits() : me.GetStateBits();
  const DWORD ext = c ? c->GetExtStateBits() : me.m_dwExtStatus[0];
  SHeadShow& heads = c ? c->m_HeadShow : me.m_HeadShow;
  const bool a = state & kLoveBitA, b = ext & kLoveBitB, cBit = ext & kLoveBitC, d = ext & kLoveBitD;
  // With no love bit left, both sets of shows end. The figure's mark is cleared only if a second
  // show really ended here.
  if (!a && !b && !cBit && !d) {
    FinishShows(shows, kLoveSideShows, 4, id);
    if (FinishShows(shows, kLoveSecondShows, 4, id)) heads.bLoveEffect = 0;
    return;
  }
  const DWORD partnerId = c ? c->m_HeadShow.dwPartner : me.GetRidePartner();
  const bool partnerIsMe = partnerId != 0 && partnerId == me.GetId();
  CSimpleCharacter* partner =
      !partnerIsMe && partnerId && g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(partnerId) : nullptr;
  // A partner that is neither the own player nor on the map gives no side to choose, so nothing
  // starts, and shows already running are left alone.
  if (!partnerIsMe && !partner) return;
  const int e = c ? c->m_nX : me.m_nX;
  const int g = partnerIsMe ? me.m_nX : partner->m_nX;
  const bool hidden = (c ? c->m_bHidden : me.m_bHidden) == 1;
  if (!hidden || (partnerIsMe && me.m_bHidden != 1)) StartShowOnce(shows, SideShow(a, b, kLoveSideShows, g < e), id);
  // The second show belongs to the pair, so one figure starts it. The figure handled first sets
  // its own mark below, and its partner then finds that mark and leaves. The mark is set even when
  // neither bit C nor bit D is on.
  const BYTE partnerMark = partnerIsMe ? me.m_HeadShow.bLoveEffect : partner->m_HeadShow.bLoveEffect;
  if (partnerMark) return;
  StartShowOnce(shows, SideShow(cBit, d, kLoveSecondShows, g < e), id);
  heads.bLoveEffect = 1;
}

// Draws one picture of a looping effect, chosen from the counter: images x counter / (duration x
// speed), rounded, then wrapped by the image count. With 8 images, duration 4 and counter 3, speed
// 1 gives picture 6; speed 2 halves the pace and gives 3.
void CGameWnd::DrawLoopEffect(int effect, int x, int y, DWORD counter, bool plusOne, bool requestAll) {
  if (!g_pCharacter || !g_pGraphic || !g_pTexManage) return;
  const effect_des_t* des = g_pCharacter->m_MagicShow.GetEffectDes(static_cast<DWORD>(effect));
  if (!des || !des->wImageCount) return;
  const int speed = SpeedFactor() == 2 ? 2 : 1;
  // A duration of 0 becomes 1, since it is a divisor in the next step.
  const int duration = des->wDuration ? des->wDuration : 1;
  const WORD n = static_cast<WORD>(static_cast<int>(static_cast<double>(des->wImageCount) * counter /
                                                        (static_cast<double>(duration) * speed) +
                                                    0.5));
  // The texture key holds the pack plus 33 in its high word and the first picture in its low word.
  // Pack 1 with base 100 and plusOne gives pack 34, picture 101.
  const DWORD first = static_cast<DWORD>(des->byPack + 33) << 16 | static_cast<DWORD>(des->wBase + (plusOne ? 1 : 0));
  CTexture* t = g_pTexManage->GetTex2(0, first + n % des->wImageCount, kLoopEffectFlags, kViewLoadKind);
  if (!t) {
    // Nothing is drawn while the current picture is missing. With requestAll the whole loop is
    // asked for at once, rather than each picture when its turn comes.
    if (requestAll) {
      for (int i = 0; i < des->wImageCount; i++) g_pTexManage->GetTex2(0, first + i, kLoopEffectFlags, kViewLoadKind);
    }
    return;
  }
  const CBlendModeGuard guard(des->byBlend);
  // Only the vertical offset of the effect is applied here. A caller that wants the horizontal one
  // adds it to x itself, as DrawHeadShow does for the title effect.
  g_pGraphic->DrawTextureFrame(x, y + des->nOffsetY, t, 0xFFFFFFFF);
}

// The number and badge hang from (x, y) less the anchor height, while the mark, title and effects
// hang from the canvas corner (ax, ay), which DrawHuman has already raised for a flying figure.
// Keep the two apart when moving anything.
void CGameWnd::DrawHeadShow(int x, int y, int ax, int ay, CSimpleCharacter* c, const tagDrawLooksInfo& info) {
  if (!g_pCharacter || !g_pGraphic) return;
  const CCharacter& me = *g_pCharacter;
  const SHeadShow& heads = c ? c->m_HeadShow : me.m_HeadShow;
  const int top = y - info.nAnchorHeight;
  const int o = 0;
  int badgeLift = 0;
  if (heads.nNumber != 0 && heads.nNumber != -1) {
    char digits[16];
    const int count = std::snprintf(digits, sizeof digits, "%d", heads.nNumber);
    const effect_des_t* des = me.m_MagicShow.GetEffectDes(kDigitEffect);
    for (int i = 0; des && i < count; i++) {
      // A minus sign is not drawn but still takes up a place, because count includes it.
      if (digits[i] < '0' || digits[i] > '9') continue;
      // Character '0' is 48, so digit 0 is the picture at base + 1 and digit 9 the one at base +
      // 10.
      if (CTexture* t = ViewTex(0, kHeadShowPack, des->wBase + digits[i] - 47)) {
        // Each further digit moves the start 10 pixels left, half a digit step, which keeps the
        // number centred. Two digits stand at x + 8 and x + 28.
        g_pGraphic->DrawTex(x - 10 * count + 28 + kHeadDigitStep * i, top - 28, t, 0xFFFFFFFF);
      }
    }
    badgeLift = 32;
  }
  // One byte holds two values: the badge kind in the low four bits and the rank in the high four.
  // For 0x32 the kind is 2 and the rank 3, which gives picture 16 + 3 + 5141 = 5160.
  const int low = heads.byBadge & 15, rank = heads.byBadge >> 4;
  if (low == 1 || low == 2) {
    int by = top - 32 + 3 * (2 - low) - badgeLift;
    if (info.dwFlags & LOOKS_MOUNTED) by -= 100 + GetFlyHeightOf(info.pAppearance ? info.pAppearance->byMount : 0);
    if (CTexture* t = ViewTex(0, kHeadShowPack, (low - 1) * 16 + rank + kBadgePicture)) {
      g_pGraphic->DrawTex(x + 16, by, t, 0xFFFFFFFF);
      const DWORD state = c ? c->GetStateBits() : me.GetStateBits();
      const DWORD id = c ? c->GetId() : me.GetId();
      // Adding the id shifts the flash for each figure, so that a crowd does not blink in step.
      // The flash is the same badge drawn once more over itself in another blend mode.
      if ((state & kStateBadgeFlash) && (GetTickCount() + id) % 1000 >= kBadgeFlashFrom) {
        const CBlendModeGuard guard(2);
        g_pGraphic->DrawTex(x + 16, by, t, 0xFFFFFFFF);
      }
    }
  }
  // The title effect of the accessory pair, drawn last with the effect that
  // may take its place.
  int effect = PairTitleEffect(info);
  if (heads.wEffectFlags & kPairEffectBit) {
    DrawLoopEffect(info.nSex == 1 ? kPairEffectFemale : kPairEffect, ax, ay, g_dwViewFrame, false);
  }
  int markO = o;
  if (heads.byMark) {
    if (!c && (me.GetStateBits() & kOwnRidesPet)) markO -= 25;
    const int m = heads.byMark;
    if (CTexture* t = ViewTex(0, VIEW_PACK_OTHERS, m + kHeadMarkPicture)) {
      g_pGraphic->DrawTex(ax + (m == 42 || m == 43 ? 60 : 75), ay + markO - 15, t, 0xFFFFFFFF);
    }
  } else {
    // Effects 4019 and 4020, from accessory pairs 166 and 167, are kept only beside a mark. Other
    // pair effects stay with a title picture; without one, a show flag replaces them, and the
    // first matching row of the table wins.
    if (effect == kTitleEffectA || effect == kTitleEffectB) effect = 0;
    if (heads.byTitle) {
      if (CTexture* t = ViewTex(0, VIEW_PACK_OTHERS, heads.byTitle + kHeadTitlePicture)) {
        g_pGraphic->DrawTex(ax + 75, ay + o - 15, t, 0xFFFFFFFF);
      }
    } else {
      for (const SShowTitle& s : kShowTitles) {
        if (c ? (c->GetShowFlags() & s.other) != 0 : (me.GetShowFlags() & s.own) != 0) {
          effect = s.effect;
          break;
        }
      }
    }
  }
  const effect_des_t* des = effect ? me.m_MagicShow.GetEffectDes(static_cast<DWORD>(effect)) : nullptr;
  if (des) DrawLoopEffect(effect, ax + des->nOffsetX, ay + o, g_dwViewFrame, true);
}

void CGameWnd::DrawGroundMark(int x, int y, CSimpleCharacter* c, tagDrawLooksInfo& info) {
  const int mark = c->m_HeadShow.byGroundMark;
  if (!mark || c->IsDead() || (info.dwFlags & LOOKS_SKIP) || !g_pGraphic) return;
  if (CTexture* t = ViewTex(0, kHeadShowPack, kGroundMarkPicture + mark)) {
    const CBlendModeGuard guard(2);
    g_pGraphic->DrawTextureFrame(x - 96, y - 132, t, 0xFFFFFFFF);
  }
  // Set even when the picture could not be had, so the figure's shadow setting does not change
  // while the mark loads.
  info.dwOnMap |= LOOKS_NO_SHADOW;
}

// Applies to pets alone. The glow comes first and can go with either of the others, but a stall
// pet returns after its sign and name and never gets the state picture.
void CGameWnd::DrawMonsterExtras(int x, int y, CSimpleCharacter* c, const tagDrawLooksInfo& info) {
  if (c->GetKind() != KIND_PET || !g_pGraphic) return;
  const DWORD state = c->GetStateBits();
  if (c->GetFigure() == kGlowPetBody && (state & kStateGlowPet)) DrawPetGlow(x, y, c, info);
  if (state & kStatePetStall) {
    const int lift = BodyLift(c->GetFigure());
    const int hx = c->m_nHeadX, hy = c->m_nHeadY;
    if (CTexture* sign = ViewTex(0, VIEW_PACK_OTHERS, kPetStallSignPicture + c->m_HeadShow.byStallStyle)) {
      g_pGraphic->DrawTextureFrame(hx - 128, hy + lift - 128, sign, 0xFFFFFFFF);
      // The sign claims the pointer where the hit test gives 2, the value DrawHuman treats as an
      // opaque pixel, and only over a claim below 16. DrawHuman claims at 13 at most.
      if (m_bMouseOver && RootWindow() && m_byHoverPriority < kStallPickPriority &&
          HitTestFigure(sign, 0, 1.0f, m_nMouseX - hx + 128, m_nMouseY - hy + 128) == 2) {
        TakePick(c->GetId(), kStallPickPriority, info.nAnchorHeight, true, kStallCursor);
      }
    }
    const char* name = c->m_HeadShow.szStallName;
    if (name[0] && g_pFontCache) {
      g_pFontCache->DrawTextA(hx - STRLEN(name, 1) / 2 - 8, hy + lift - 28, name, kStallNameColour, 1, 0, 0, 0);
    }
    return;
  }
  // Red wins when both flags are set.
  const int picture = state & kStateFlagRed ? 2 : state & kStateFlagBlue ? 1 : 0;
  if (!picture) return;
  if (CTexture* t = ViewTex(0, VIEW_PACK_OTHERS, picture)) {
    g_pGraphic->DrawTex(x + 16, y - info.nAnchorHeight, t, 0xFFFFFFFF);
  }
}

// The pet's glow by its state: moving, the two stall states, or still.
void CGameWnd::DrawPetGlow(int x, int y, CSimpleCharacter* c, const tagDrawLooksInfo& info) {
  const DWORD state = c->GetStateBits();
  const int action = c->m_CurAction.nKind;
  // Movement is tested first, so a walking or running pet shows the moving glow even with a stall
  // bit set.
  const int effect = action == ACTION_WALK || action == ACTION_RUN ? kPetGlowMoving
                     : state & 0x10000                              ? kPetGlowA
                     : state & 0x20000                              ? kPetGlowB
                                                                    : kPetGlowStill;
  // (x, y) is the tile point, 96 and 132 pixels into the figure's canvas.
  DrawPetGlowPicture(x - 96, y - 132, effect, info.nDir, info.nFrame, info.fScale);
}

// The box the player opens (its id held by the pending click request) shows
// how far the opening has come over its duration in seconds.
void CGameWnd::DrawTreasureProgress(int x, int y, CSimpleCharacter* c, int body) {
  const SClickRequest& box = m_ClickRequest;
  // The duration check also protects the division below.
  if (!box.bOn || box.nValue <= 0 || !g_pGraphic) return;
  // The request carries the box's id in its pointer field, so it is compared as a number and must
  // not be dereferenced.
  if (static_cast<DWORD>(reinterpret_cast<intptr_t>(box.pControl)) != c->GetId()) return;
  if (body != 259 && body != 277 && body != 278) return;
  if (CTexture* frame = ViewTex(0, VIEW_PACK_OTHERS, kBoxBarFrame)) g_pGraphic->DrawTex(x - 31, y + 58, frame, 0xFFFFFFFF);
  if (CTexture* bar = ViewTex(0, VIEW_PACK_OTHERS, kBoxBar)) {
    // The unsigned tick difference stays right when the tick counter wraps. For a box of 5
    // seconds, 2000 ms gives 0.4 of the bar; the share is held at 1 once the time is over.
    const float share = static_cast<float>(GetTickCount() - box.dwTime) / (box.nValue * 1000.0f);
    g_pGraphic->DrawTextureZoom(x - 31, y + 58, bar, share < 1.0f ? share : 1.0f, 1.0f, 0xFFFFFFFF, nullptr);
  }
  if (g_pFontCache) g_pFontCache->DrawTextA(x - 1, y + 43, kBoxOpening, kBoxOpeningColour, 1, 0, 0, 0);
}

// The sounds of a monster's action, once: the flag that asks for them is
// cleared when they play.
void CGameWnd::PlayMonsterSounds(CSimpleCharacter* c) {
  if (c->m_HeadShow.bSoundPending != 1 || !g_pAudio || !g_pCharacter) return;
  // Cleared before the action is looked at, so an action without a sound uses up the request too.
  // Without audio or an own player the request stays pending.
  c->m_HeadShow.bSoundPending = 0;
  const CCharacter& me = *g_pCharacter;
  const int action = c->m_CurAction.nKind;
  // A struck monster plays two sounds: this common one and its body's own from the table.
  if (action == ACTION_STRUCK) {
    g_pAudio->PlayWorldSound(kStruckSoundGroup, kStruckSound, me.m_nX, c->m_nX, me.m_nY, c->m_nY, 0, 1, 0);
  }
  for (const SMonsterSound& s : kMonsterSounds) {
    if (s.action != action) continue;
    const int group = c->GetKind() == KIND_PET ? 4 : 3;
    // Seven numbers are set aside for each body, so shares 1 to 6 of different bodies do not
    // collide. Body 20 attacking plays 20 x 7 + 1 = 141.
    g_pAudio->PlayWorldSound(group, c->GetFigure() * 7 + s.share, me.m_nX, c->m_nX, me.m_nY, c->m_nY, 0, 1, 0);
  }
}

void CGameWnd::DrawNpcExtras(int x, int y, CSimpleCharacter* c, const tagDrawLooksInfo& info) {
  if (!g_pCharacter || !g_pGraphic) return;
  CCharacter& me = *g_pCharacter;
  const int height = info.nAnchorHeight;
  // The name is compared byte by byte, so the literal must be compiled in the same encoding as the
  // character's text. A null text counts as empty and does not match.
  if (!(me.GetShowFlags() & kOwnCabinOpen) && std::strcmp(c->GetInfoText(0) ? c->GetInfoText(0) : "", kEvolveNpc) == 0) {
    uint64_t map = 0;
    if (IsGuidePetOut() && g_pGameMap && ParseMapName(g_pGameMap->GetMapName(), map) && map == 1) {
      m_pFigureTips->DrawTipBalloon(x + 32, y - height, kEvolveHint);
    }
  }
  // Mark 0 means none, so the pictures start at 113. Number 112 in this pack is the treasure box
  // bar.
  if (const int mark = c->m_HeadShow.byHeadMark) {
    if (CTexture* t = ViewTex(0, VIEW_PACK_OTHERS, kQuestMarkPicture + mark)) {
      g_pGraphic->DrawTex(x + 16, y - height - 55, t, 0xFFFFFFFF);
    }
  }
}
