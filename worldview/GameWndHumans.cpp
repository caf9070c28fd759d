// The player figures of the world view: the draw record of the own player or
// another one, the TieRen costumes, mounts and riders, the figure painter,
// the head anchor, the hover claim, the casting glow and the step, hit and
// death sounds; the name under another player; a passenger on its driver.
#include <cstdio>
#include <cstring>

#include "engine/core/Audio.h"
#include "engine/core/ConfigData.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/GbkText.h"
#include "engine/core/Profiler.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/game/RootWindow.h"
#include "model/restaurant/RestaurantMgr.h"
#include "data/TieRenMgr.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/Looks.h"
#include "world/MagicCase.h"
#include "world/MagicShow.h"
#include "world/SimpleCharacter.h"
#include "world/TexShow.h"
#include "world/CostumeRules.h"
#include "worldview/GameWnd.h"
#include "world/ViewShared.h"
#include "world/ViewTextures.h"
#include "world/Mounts.h"

namespace {

constexpr int kSlotHuman = 12;
constexpr int kHumanShiftX = 96, kHumanShiftY = 132;
constexpr DWORD kStateForm = 0x1000000;
constexpr DWORD kMarkMasked = 8;
constexpr DWORD kMarkFadePicture = 4;  // with a sex byte: a faded picture behind the figure
constexpr int kMarkFadeEffect = 1641;
constexpr DWORD kGhostColour = 0x44FFFFFF;
constexpr int kGhostMagic = 61, kPlainCastMagic = 50, kAttackPoseMagic = 101;
constexpr int kNameBytes = 64;
constexpr char kLevelFormat[] = "%d级";
constexpr int kLevelGap = 6;  // pixels between the name and its level
// A restaurant owner's show flag, and its effects by the clothes colour
// (15 and above, 13-14, 11-12).
constexpr DWORD kShowRestaurantOwner = 0x100;
constexpr int kOwnerEffectTop = 3986, kOwnerEffectHigh = 3988, kOwnerEffectLow = 3987;
constexpr DWORD kFlyEffectLife = 30000;
constexpr DWORD kStateDead = 0x600000;
constexpr DWORD kOwnNoRouteArrow = 0x400;  // the own show flag that hides the route arrow
// The poses two partners hold together, and their state bits.
constexpr int kPairPoseA = 11, kPairPoseB = 12, kPairPoseC = 14;
constexpr DWORD kPairBitA = 0x80000, kPairBitB = 0x40000;

// TieRen costumes: the state bit, the record flag and the own player's mode.
struct STieRen {
  DWORD otherBit, ownBit, flag;
  int mode;
};
const STieRen kTieRen[] = {
    {0x2000, 0x20000, LOOKS_TIEREN_1, 1},
    {0x4000, 0x40000, LOOKS_TIEREN_2, 2},
    {0x8000, 0x80000, LOOKS_TIEREN_3, 3},
};

// The voice indicator: its frame, then one step a level (at most ten).
constexpr int kVoicePicture = 5181, kVoicePack = 34;
constexpr int kVoiceSteps = 10;
constexpr int kVoiceStepPicture[kVoiceSteps] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 3};
constexpr DWORD kVoiceShowMs = 2000;
constexpr int kPoseTrailKey = 253;
constexpr int kLoopSetFirst = 105, kLoopSetLast = 108, kSetLoopEffect = 3734;
// The idle picture trail of accessories 461 and 462 in the up-facing
// directions, drawn over the figure.
constexpr int kIdleTrailFirst = 461, kIdleTrailLast = 462;
constexpr int kAlphaTrailFirst = 355, kAlphaTrailLast = 650;
// A spinning figure: display modes 3 and 4 turn it in its attack pose, with
// its effect animated by the action's ticks.
constexpr int kSpinModeA = 3, kSpinModeB = 4;
constexpr int kSpinVariant = 1, kSpinFrame = 4;
constexpr int kSpinEffect = 1171;
// A slow magic plays its frames above 5 backwards.
constexpr int kSlowTurnFrame = 5, kSlowMirror = 10;
constexpr DWORD kSwearLightFlags = 0x80000000;

// The fly effects of window code 2322 by kind, for mounts 136 and 137.
const DWORD kFlyEffectFlags[5] = {0, 0x2000, 0x4000, 0x8000, 0x10000};

// The sounds of a player's action, played when the action's elapsed ticks
// reach the given tick: a random one of `count` from `first` of the category.
struct SHumanSound {
  int action;
  int category, first, count;
};
const SHumanSound kStepSounds[] = {{ACTION_WALK, 2, 4, 4}, {ACTION_RUN, 2, 8, 4}};

int ActionFrameOf(const SCurAction& a) {
  if (a.nFrameCount <= 0) return 0;
  const int duration = a.nDuration > 0 ? a.nDuration : 1;
  const long long frame = static_cast<long long>(a.nElapsed) * a.nFrameCount / duration;
  return frame >= a.nFrameCount ? a.nFrameCount - 1 : static_cast<int>(frame);
}

void PlayHumanSound(int category, int sound, int tileX, int tileY, bool own) {
  if (g_pAudio) g_pAudio->PlayWorldSound(category, sound, 0, tileX, 0, tileY, own ? 1 : 0, 1, 1);
}

int RandomOf(int first, int count) { return first + (count > 1 ? platform::Random() % count : 0); }

bool IsPassenger(DWORD state) { return (state & 0x20000) && !(state & 0x10000); }

// "%d级" after a name, when the level byte is set.
void DrawNameLevel(int x, int y, int level, DWORD colour) {
  if (!level) return;
  char text[16];
  std::snprintf(text, sizeof text, kLevelFormat, level);
  g_pFontCache->DrawTextA(x, y, text, colour, 1, 0, 0, 0);
}

// The sets of clothes 105-108 (their whole row of the set table: body,
// head, weapon and both accessories) loop an effect over the figure.
bool WearsLoopSet(const tagAppearance& looks, const tagDrawLooksInfo& info) {
  if (looks.wClothes < kLoopSetFirst || looks.wClothes > kLoopSetLast) return false;
  const SCostumeSet* row = FindCostumeSet(looks.wClothes);
  auto fits = [](int want, int have) { return want == 0 || want == have; };
  return row && fits(row->byBody, looks.wBody) && fits(row->byHead, looks.wHead) && fits(row->byWeapon, looks.wWeapon) &&
         fits(row->wAcc1, info.wAcc1) && fits(row->wAcc2, info.wAcc2);
}

bool FacesUp(int dir) { return dir == 0 || dir == 1 || dir == 7; }

}  // namespace

void CGameWnd::DealTieRen(CSimpleCharacter* c, tagDrawLooksInfo& info) {
  if (c) {
    const DWORD state = c->GetShowFlags();
    for (const STieRen& t : kTieRen) {
      if (state & t.otherBit) {
        info.dwFlags |= t.flag;
        break;
      }
    }
    if (state & 0x1000) info.dwFlags |= LOOKS_OVERLAY;
    return;
  }
  if (!g_pCharacter) return;
  const DWORD state = g_pCharacter->GetStateBits();
  int mode = 0;
  for (const STieRen& t : kTieRen) {
    if (state & t.ownBit) {
      info.dwFlags |= t.flag;
      mode = t.mode;
      break;
    }
  }
  g_TieRenMgr.SetMode(mode);
  if (state & 0x10000) info.dwFlags |= LOOKS_OVERLAY;
}

void CGameWnd::DealFly(const DWORD* state, tagDrawLooksInfo& info, CSimpleCharacter* c) {
  if (!state) return;
  if (*state & 0x10000) info.dwFlags |= LOOKS_DRIVER;
  else if (*state & 0x20000) info.dwFlags |= LOOKS_PASSENGER;
  if (info.pAppearance && info.pAppearance->byMount != 179) {
    info.nAction = 0;
    const int flyFrames = g_pGlobalData ? g_pGlobalData->m_CharInfo1[0][0][2] : 0;
    if (flyFrames > 0 && info.nFrame >= flyFrames) info.nFrame = 0;
  }
  info.dwFlags |= LOOKS_MOUNTED;
  DealFlyEffect(state, info, c);
}

void CGameWnd::DealFlyEffect(const DWORD*, tagDrawLooksInfo& info, CSimpleCharacter* c) {
  const int mount = info.pAppearance ? info.pAppearance->byMount : 0;
  if (mount != 136 && mount != 137) return;
  const DWORD id = c ? c->GetId() : g_pCharacter ? g_pCharacter->GetId() : 0;
  auto it = m_FlyEffects.find(id);
  if (it == m_FlyEffects.end()) return;
  if (GetTickCount() - it->second.dwTick > kFlyEffectLife) {
    m_FlyEffects.erase(it);
    return;
  }
  const intptr_t kind = it->second.nControl;
  if (kind == 1) info.dwFlags |= mount == 136 ? 0x2000 : 0x20000;
  else if (kind >= 2 && kind <= 4) info.dwFlags |= kFlyEffectFlags[kind];
}

void CGameWnd::DrawHuman(int x, int y, CSimpleCharacter* c) {
  ProfileSlot slot(kSlotHuman);
  if (!g_pGameData || !g_pGraphic || g_pGraphic->IsSkipDraw()) return;
  if (!c && !g_pCharacter) return;
  if (c ? c->m_bHidden == 1 : g_pCharacter->m_bHidden == 1) return;
  SCurAction& action = c ? c->m_CurAction : g_pCharacter->m_CurAction;
  tagLooksFrame& last = c ? c->m_LooksFrame : g_pCharacter->m_LooksFrame;
  const BYTE* looksBytes = c ? &c->m_byInfo[CHAR_KIND] : g_pCharacter->GetInfo() + PLAYER_LOOKS;
  const DWORD state = c ? c->GetStateBits() : g_pCharacter->GetStateBits();
  const char* text11 = c ? c->GetInfoText(11) : g_pCharacter->GetInfoText(11);
  const char* text10 = c ? c->GetInfoText(10) : g_pCharacter->GetInfoText(10);

  m_Appearance = tagAppearance::FromBytes(looksBytes);
  tagDrawLooksInfo& info = m_LooksInfo;
  info = tagDrawLooksInfo{};
  info.dwColour = m_dwLight;
  info.pAppearance = &m_Appearance;
  info.pLastFrame = &last;
  info.nDir = c ? c->GetDir() : g_pCharacter->GetDir();
  info.nSex = c ? c->GetSex() : g_pCharacter->GetSex();
  info.nProfession = c ? c->GetProfession() : g_pCharacter->GetProfession();
  info.nGlow = m_Appearance.byGlow & 15;
  auto firstWord = [](const char* t) -> WORD {
    return t ? static_cast<WORD>(static_cast<BYTE>(t[0]) | static_cast<BYTE>(t[0] ? t[1] : 0) << 8) : 0;
  };
  info.wAcc1 = firstWord(text11);
  info.wAcc2 = info.wAcc1 ? firstWord(text10) : 0;
  int& trailCount = c ? c->m_nTrailCount : g_pCharacter->m_nTrailCount;
  info.nColourPhase = trailCount;
  int kind = action.nKind;
  if (kind == 8 || ((state & kStateForm) && (kind == ACTION_STRUCK || kind == ACTION_DEATH))) info.dwFlags |= LOOKS_FORM;
  if (!c && m_Appearance.byKind == 4) info.fScale = m_Appearance.wWeapon / 10.0f;
  else if (c) info.fScale = c->GetShowScale();
  if (c && c->HasMark(kMarkMasked)) {
    info.nProfession = 0;
    if (kind > 1) kind = 1;
  }
  DealTieRen(c, info);
  if (info.nDir < 0 || info.nDir > 7) info.nDir = 4;

  int frame = ActionFrameOf(action);
  switch (kind) {
    case 0:
      if (action.nInfo[0] == ACTION_IDLE) kind = ACTION_IDLE;
      break;
    case ACTION_ATTACK:
    case ACTION_WORK:
      info.dwVariant = static_cast<DWORD>(action.nInfo[0]);
      if (IsSlowAction(action.nInfo2[0]) && frame > kSlowTurnFrame) frame = kSlowMirror - frame;
      break;
    case ACTION_STRUCK: {
      const int amount = 2 * (action.nFrameCount - frame);
      y += frame % 2 ? amount : -amount;
      break;
    }
    case kPairPoseA:
    case kPairPoseB:
    case kPairPoseC:
      frame = PairPose(c, kind, info, frame);
      break;
    default:
      if (kind >= 22) return;
      break;
  }
  const int ax = x - kHumanShiftX;
  int ay = y - kHumanShiftY;
  DealLoveEffect(c);
  info.dwOnMap = LOOKS_ON_MAP;
  info.nAction = kind;
  info.nFrame = frame;
  const int magic = action.nInfo2[0];
  const bool ghost = kind == ACTION_ATTACK && magic == kGhostMagic && info.nProfession == 0;
  if (kind == ACTION_WORK && magic == kAttackPoseMagic && info.nProfession == 0) info.nAction = ACTION_ATTACK;
  if (ghost) {
    info.dwOnMap = 0;
    info.nDir = (info.nDir + 1) % 8;
    info.dwColour = ModulateColor(info.dwColour, kGhostColour);
  }
  const bool spinning = action.nDisplayMode == kSpinModeA || action.nDisplayMode == kSpinModeB;
  if (spinning) {
    info.nAction = ACTION_ATTACK;
    info.dwVariant = kSpinVariant;
    info.nDir = action.nElapsed % 8;
    info.nFrame = kSpinFrame;
  }

  IMagicCase* magicCase = c ? c->GetMagicCase() : nullptr;
  if (magicCase) {
    magicCase->PreDraw(ax, ay, &info, c);
    magicCase->AdjustDraw(ax, ay, &info, c);
  }
  DrawTexShow(c ? c->GetTexBack() : nullptr);

  // The trail of the costume poses behind a standing or running figure.
  if ((kind == 0 || kind == ACTION_RUN) &&
      IsTrailPose(m_Appearance.wHead, m_Appearance.wClothes, m_Appearance.wWeapon, m_Appearance.byClothesColour)) {
    DrawFadeShadow(ax, ay, &info, kPoseTrailKey);
    info.nColourPhase++;
  }
  if (c && c->HasMark(kMarkFadePicture) && info.nSex) DrawFadeEffect(ax, ay, kMarkFadeEffect);
  if (WearsLoopSet(m_Appearance, info)) DrawLoopEffect(kSetLoopEffect, ax, ay, g_dwViewFrame, true);

  info.nGroundAction = info.nAction;
  int partnerMount = 0;
  if (CanFly(c, info.nAction, &m_Appearance, info.dwFlags) && (state & (0x10000 | 0x20000 | 0x1000) || m_Appearance.byMount)) {
    DealFly(&state, info, c);
    if ((info.dwFlags & LOOKS_PASSENGER) && !(info.dwFlags & LOOKS_DRIVER)) {
      bool known = false;
      partnerMount = DriverMountOf(c, known);
      ay -= GetRideLift(m_Appearance.byMount, partnerMount);
    } else {
      ay -= GetFlyLift(m_Appearance.byMount);
    }
  }
  // A figure whose pictures are still loading skips what lies on it; its
  // claim, trails, glow and sounds go on.
  if (DrawLooks(ax, ay, &info, partnerMount)) {
    if (magicCase) magicCase->PostDraw(ax, ay, &info, c);
    DrawTexShow(c ? c->GetTexFront() : nullptr);
    if (ghost) {
      // The ghost of the spirit attack: once more a turn behind, then the figure itself.
      info.nDir = (info.nDir + 7) % 8;
      DrawLooks(ax, ay, &info, partnerMount);
      info.nDir = (info.nDir + 7) % 8;
      info.dwColour = m_dwLight;
      info.dwOnMap = LOOKS_ON_MAP;
      DrawLooks(ax, ay, &info, partnerMount);
    }
    if (spinning && info.nProfession == 0) {
      DrawLoopEffect(kSpinEffect, ax, ay, static_cast<DWORD>(action.nElapsed), true, true);
    }

    int& headX = c ? c->m_nHeadX : g_pCharacter->m_nHeadX;
    int& headY = c ? c->m_nHeadY : g_pCharacter->m_nHeadY;
    int& headHeight = c ? c->m_nHeight : g_pCharacter->m_nHeight;
    headX = x + 32;
    headY = y - info.nAnchorHeight + 16;
    headHeight = info.nAnchorHeight;
    DrawHeadShow(x, y, ax, ay, c, info);
    DrawVoiceLevel(x, y - info.nAnchorHeight, c);
    if (!c && !(g_pCharacter->GetShowFlags() & kOwnNoRouteArrow)) DrawRouteArrow(x, y);
  }

  // The hover claim: another character's opaque pixel outranks most figures;
  // the own figure claims at the low rank, so that a click on it is its own.
  if (m_bMouseOver && info.nHitResult > 0 && RootWindow()) {
    const bool death = info.nAction == ACTION_DEATH;
    const bool opaque = info.nHitResult == 2;
    const BYTE priority = c && opaque ? (death ? 12 : 13) : (death ? 2 : 3);
    TakePick(c ? c->GetId() : g_pCharacter->GetId(), priority, info.nAnchorHeight,
             opaque || (!death && info.nAnchorHeight < 120), 0);
  }

  // The idle picture trail of the up-facing figure lies over it.
  if (kind == 0 && FacesUp(info.nDir) && (info.wAcc1 == kIdleTrailFirst || info.wAcc1 == kIdleTrailLast)) {
    DrawFadeNewShadow(ax, ay, &info, 0, info.wAcc1, false);
    info.nColourPhase++;
  }
  trailCount = info.nColourPhase;
  (c ? c->m_nDrawCount : g_pCharacter->m_nDrawCount)++;

  if (kind == ACTION_ATTACK && magic != 0 && magic != kPlainCastMagic && magic != kGhostMagic) {
    if (!DrawSwearLight(ax, ay, c ? c->GetId() : g_pCharacter->GetId(), &action, static_cast<BYTE>(info.nDir))) {
      action.nInfo2[0] = 0;
    }
  }
  PlayActionSounds(c, action, info, kind);
}

// The poses two partners hold together: facing each other, in the partner's
// frame. When another player's partner is the own player and one of the two
// holds the pose's state bit 0x80000 while the other holds 0x40000, the own
// player takes the other's bit as well.
int CGameWnd::PairPose(CSimpleCharacter* c, int kind, tagDrawLooksInfo& info, int frame) {
  if (kind == kPairPoseC) {
    if (info.nDir == 4) info.nDir = 0;
  } else if (info.nSex == 0) {
    const bool fromRight = info.nDir == 2;
    info.nDir = (kind == kPairPoseA) == fromRight ? 1 : 0;
  } else {
    info.nDir = info.nDir == 2 ? 0 : 1;
  }
  if (!g_pCharacter) return frame;
  CCharacter& me = *g_pCharacter;
  const DWORD partnerId = c ? c->m_HeadShow.dwPartner : me.GetRidePartner();
  if (c && partnerId == me.GetId()) {
    const DWORD mine = me.GetStateBits(), theirs = c->GetStateBits();
    const bool crossed = ((mine & kPairBitA) && (theirs & kPairBitB)) || ((mine & kPairBitB) && (theirs & kPairBitA));
    if (crossed) me.SetStateBits(mine | (theirs & (kPairBitA | kPairBitB)));
    return ActionFrameOf(me.m_CurAction);
  }
  CSimpleCharacter* partner = partnerId && g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(partnerId) : nullptr;
  return partner ? ActionFrameOf(partner->m_CurAction) : frame;
}

// While a character speaks on voice chat (2 s from its speaking tick), a
// frame and a step a level over its head; then the speaking flag ends.
void CGameWnd::DrawVoiceLevel(int x, int top, CSimpleCharacter* c) {
  const int level = c ? c->IsVoiceSpeaking() : g_pCharacter->IsVoiceSpeaking();
  if (level <= 0) return;
  const DWORD since = GetTickCount() - (c ? c->GetVoiceTime() : g_pCharacter->GetVoiceTime());
  if (since >= kVoiceShowMs) {
    if (c) c->SetVoiceSpeaking(0);
    else g_pCharacter->SetVoiceSpeaking(0);
    return;
  }
  if (CTexture* frame = ViewTex(0, kVoicePack, kVoicePicture)) g_pGraphic->DrawTex(x - 18, top + 84, frame, 0xFFFFFFFF);
  const int steps = level < kVoiceSteps ? level : kVoiceSteps;
  for (int i = 0; i < steps; i++) {
    if (CTexture* step = ViewTex(0, kVoicePack, kVoicePicture + kVoiceStepPicture[i])) {
      g_pGraphic->DrawTex(x - 3 + 7 * i, top + 89, step, 0xFFFFFFFF);
    }
  }
}

// The step, attack, struck and death sounds at their ticks of the action.
void CGameWnd::PlayActionSounds(CSimpleCharacter* c, const SCurAction& action, const tagDrawLooksInfo& info, int kind) {
  if (!g_pAudio) return;
  const int tx = c ? c->m_nX : g_pCharacter->m_nX, ty = c ? c->m_nY : g_pCharacter->m_nY;
  const bool own = c == nullptr;
  const int tick = action.nElapsed;
  for (const SHumanSound& s : kStepSounds) {
    if (s.action == kind && (tick == 0 || tick == action.nDuration / 2)) {
      PlayHumanSound(s.category, RandomOf(s.first, s.count), tx, ty, own);
    }
  }
  const int sex = info.nSex;
  if (kind == ACTION_ATTACK && tick == 1) {
    const int weapon = info.pAppearance ? info.pAppearance->wWeapon : 0;
    if (weapon > 0) {
      int sound = 4 * weapon;
      if (info.nProfession == 0) sound += static_cast<int>(info.dwVariant);
      else if (info.nProfession == 9) sound += platform::Random() % 3;
      PlayHumanSound(8, sound, tx, ty, own);
    } else {
      PlayHumanSound(2, RandomOf(12, 4), tx, ty, own);
    }
  } else if (kind == ACTION_STRUCK && tick == 1) {
    PlayHumanSound(2, RandomOf(sex ? 24 : 16, 4), tx, ty, own);
  } else if (kind == ACTION_DEATH && tick == 0 && (ActionFrameOf(action) == 0 || info.nFrame == 8)) {
    const DWORD state = c ? c->GetStateBits() : g_pCharacter->GetStateBits();
    if ((state & kStateDead) == kStateDead) PlayHumanSound(2, sex ? 80 : 76, tx, ty, own);
    else PlayHumanSound(2, RandomOf(sex ? 28 : 20, 4), tx, ty, own);
  }
}

// The glow of a cast: the magic's picture of the frame, queued on the row's
// zoom list for the first 100 ticks of the attack; 0 from frame 7 on (the
// caller then stops it) and when the magic has no picture.
int CGameWnd::DrawSwearLight(int x, int y, DWORD owner, SCurAction* action, BYTE dir) {
  if (!action || !g_pCharacter) return 0;
  CCharacter& me = *g_pCharacter;
  const bool own = owner == me.GetId();
  const CSimpleCharacter* other = !own && g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(owner) : nullptr;
  if (!own && !other) return 0;
  const int magic = action->nInfo2[0];
  if (action->nKind != ACTION_ATTACK || magic < 1 || magic > 255 || action->nElapsed >= 100) return 1;
  const effect_des_t* des = g_pCharacter->m_MagicShow.GetDesEffect(static_cast<DWORD>(magic));
  if (!des) return 0;
  int d = dir & 15;
  bool flipped = false;
  if (des->byDirections + 1 < 16) {
    if (d >= 5 && d <= 7) {
      d = 8 - d;
      flipped = true;
    }
  } else if (d >= 9) {
    d = 16 - d;
    flipped = true;
  }
  const int frame = ActionFrameOf(*action);
  const DWORD first = static_cast<DWORD>(des->byPack + 33) << 16 | static_cast<DWORD>(des->wBase + des->byPerDirection * d + 1);
  if (g_pTexManage) {
    if (CTexture* t = g_pTexManage->GetTex2(0, first + static_cast<DWORD>(frame), kSwearLightFlags, kViewLoadKind)) {
      m_ZoomList.push_back({x, y, t, 0xFFFFFFFF, des->byBlend, flipped ? -1.0f : 1.0f});
    } else {
      for (int i = 0; i < des->byPerDirection; i++) g_pTexManage->GetTex2(0, first + static_cast<DWORD>(i), kSwearLightFlags, kViewLoadKind);
    }
  }
  if (action->nElapsed == 1) {
    AudioPlayEffectSound(des->wId, me.m_nX, own ? me.m_nX : other->m_nX, me.m_nY, own ? me.m_nY : other->m_nY,
                         own ? 1 : 0);
  }
  return frame >= 7 ? 0 : 1;
}

void CGameWnd::DrawOtherHuman(int x, int y, CSimpleCharacter* c) {
  if (!c) return;
  DrawHuman(x, y, c);
  if (!g_pFontCache || !g_EngineSettings.pConfig || !g_EngineSettings.pConfig->m_nNameShow) return;
  if (c->HasMark(kMarkMasked)) return;
  const int mount = c->m_byInfo[CHAR_KIND + 12];
  const int lift = CanFly(c, c->m_CurAction.nKind, nullptr, 0) && mount ? GetFlyHeightOf(mount) : 0;
  int nameY = y + 10 - lift;
  const DWORD colour = c->GetSex() == 1 ? 0xFFFDB9DB : 0xFF69E0C8;
  // Info text 8, when set, stands in for the name, at the figure's own lift.
  const char* title = c->GetInfoText(8);
  if (title && title[0]) {
    char text[kNameBytes + 1] = {};
    std::snprintf(text, sizeof text, "%s", title);
    CutGbkString(text, kNameBytes);
    g_pFontCache->DrawTextA(x + 32 - STRLEN(text, 1) / 2, y + 10 - lift, text, colour, 1, 0, 0, 0);
    return;
  }
  // A passenger's name goes by its driver's mount.
  bool driverKnown = false;
  const int driverMount = IsPassenger(c->GetStateBits()) ? DriverMountOf(c, driverKnown) : 0;
  if (LowersName(driverKnown ? driverMount : mount, driverKnown)) nameY += 60;
  char name[kNameBytes + 1] = {};
  std::snprintf(name, sizeof name, "%s", c->GetShowName());
  CutGbkString(name, kNameBytes);
  if (c->GetShowFlags() & kShowRestaurantOwner) {
    DrawOwnerName(x, y, nameY, c, name);
    return;
  }
  const int width = STRLEN(name, 1);
  g_pFontCache->DrawTextA(x + 32 - width / 2, nameY, name, colour, 1, 0, 0, 0);
  DrawNameLevel(x + 32 - width / 2 + width + kLevelGap, nameY, c->m_byLevel, colour);
}

// A restaurant owner: the restaurant level's picture before the name, the name
// in the level's colour, and by the clothes colour the owner's effect over it.
void CGameWnd::DrawOwnerName(int x, int y, int nameY, CSimpleCharacter* c, const char* name) {
  const int level = c->m_byLevel;
  if (CTexture* badge = ViewTex(0, VIEW_PACK_INTERFACE, CRestaurantMgr::GetLevelTex(level))) {
    g_pGraphic->DrawTex(x - 26, y - 5, badge, 0xFFFFFFFF);
  }
  const DWORD colour = CRestaurantMgr::GetLevelArgb(level);
  const int width = STRLEN(name, 1);
  g_pFontCache->DrawTextA(x + 32 - width / 2, nameY, name, colour, 1, 0, 0, 0);
  DrawNameLevel(x + 32 - width / 2 + width + kLevelGap, nameY, level, colour);
  const BYTE clothesColour = tagAppearance::FromBytes(&c->m_byInfo[CHAR_KIND]).byClothesColour;
  const int effect = clothesColour >= 15 ? kOwnerEffectTop : clothesColour >= 13 ? kOwnerEffectHigh
                     : clothesColour >= 11 ? kOwnerEffectLow : 0;
  if (effect) DrawLoopEffect(effect, x - 95, nameY - 165, g_dwViewFrame, true);
}

// A player painted again from its last frame: shaken when struck, lifted
// when riding; a driver brings its passenger on its seat, a passenger alone
// is drawn by its driver.
void CGameWnd::DrawHumanAlpha(int x, int y, CSimpleCharacter* c, DWORD colour) {
  if (!c && !g_pCharacter) return;
  if ((c ? c->m_bHidden : g_pCharacter->m_bHidden) == 1) return;
  const SCurAction& action = c ? c->m_CurAction : g_pCharacter->m_CurAction;
  const tagLooksFrame& last = c ? c->m_LooksFrame : g_pCharacter->m_LooksFrame;
  const tagAppearance looks =
      tagAppearance::FromBytes(c ? &c->m_byInfo[CHAR_KIND] : g_pCharacter->GetInfo() + PLAYER_LOOKS);
  if (action.nKind == ACTION_STRUCK) {
    const int frame = ActionFrameOf(action);
    const int amount = 2 * (action.nFrameCount - frame);
    y += frame % 2 ? amount : -amount;
  }
  if ((last.dwFlags & LOOKS_MOUNTED) && !(looks.byClothesColour == 1 && looks.byKind != 0)) y -= GetFlyLift(looks.byMount);
  const bool passenger = (last.dwFlags & LOOKS_PASSENGER) && !(last.dwFlags & LOOKS_DRIVER);
  if (passenger) return;
  DrawLooksAlpha(x - kHumanShiftX, y - kHumanShiftY, looks, last, colour, 0, c ? 1 : 2);
  if (!c) DrawOwnIdleTrail(x - kHumanShiftX, y - kHumanShiftY, looks, last);
  // The own player's passenger, held as its ride partner (another driver's
  // partner is not in its record).
  if (c || !(last.dwFlags & LOOKS_DRIVER) || !g_pGlobalData) return;
  CSimpleCharacter* rider = g_pGlobalData->m_MapArray.FindCharacter(g_pCharacter->GetRidePartner());
  if (!rider) return;
  const POINT seat = GetSeatOffset(last.nDir & 7);
  DrawLooksAlpha(x + seat.x - kHumanShiftX, y + seat.y - kHumanShiftY, tagAppearance::FromBytes(&rider->m_byInfo[CHAR_KIND]),
                 rider->m_LooksFrame, colour, looks.byMount, 1);
}

// The own figure's idle picture trail over its redraw: standing, facing up,
// not mounted, wearing accessory 461 or 462 while the figure drawn last wore
// a picture-trail accessory.
void CGameWnd::DrawOwnIdleTrail(int ax, int ay, const tagAppearance& looks, const tagLooksFrame& last) {
  CCharacter& me = *g_pCharacter;
  const char* text11 = me.GetInfoText(11);
  const int acc1 = text11 && text11[0] ? static_cast<BYTE>(text11[0]) | static_cast<BYTE>(text11[1]) << 8 : 0;
  if (me.m_CurAction.nKind != 0 || !FacesUp(last.nDir) || IsMountedAppearance(&looks, last.dwFlags)) return;
  if (acc1 != kIdleTrailFirst && acc1 != kIdleTrailLast) return;
  if (m_LooksInfo.wAcc1 < kAlphaTrailFirst || m_LooksInfo.wAcc1 > kAlphaTrailLast) return;
  tagDrawLooksInfo info;
  info.nDir = last.nDir;
  info.nColourPhase = me.m_nTrailCount;
  DrawFadeNewShadow(ax, ay, &info, 0, acc1, false);
  me.m_nTrailCount = info.nColourPhase < 0 ? 0 : info.nColourPhase + 1;
}

void CGameWnd::DrawDoubleFlyHuman(int x, int y, CSimpleCharacter* driver, CSimpleCharacter* passenger) {
  if (!driver && !passenger) return;
  if (!g_pCharacter && (!driver || !passenger)) return;
  const int dir = (driver ? driver->GetDir() : g_pCharacter->GetDir()) & 7;
  const POINT seat = GetSeatOffset(dir);
  if (passenger) {
    passenger->SetDir(static_cast<BYTE>(dir));
    DrawOtherHuman(x + seat.x, y + seat.y, passenger);
  } else {
    g_pCharacter->SetDir(static_cast<BYTE>(dir));
    DrawHuman(x + seat.x, y + seat.y, nullptr);
  }
}
