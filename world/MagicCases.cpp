// The magic cases and their stages, and the named cases by skill.
#include "world/MagicCases.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Audio.h"
#include "engine/core/Direction.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/TexManage.h"
#include "engine/game/RootPost.h"
#include "world/Character.h"
#include "world/Looks.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "world/FigurePainter.h"

namespace {

// Plays skills that take over their caster's action: a case owns an ordered chain of stages and
// runs them against its own action and cast record. CreateNamedMagicCase builds the case, and
// Attach takes the targets and start tile from the caster's action; Start then supplies the
// destination, fills the stages again and marks them active. From there Deal advances one frame
// per call, while AdjustDraw and PostDraw reach the figure through whichever stage is current.
// Finish puts a relocating caster on its final tile and applies hits still pending. Pending hits
// move from the caster's action to the cast record and, for some strikes, on to a magic show.
constexpr DWORD kFaintCopy[3] = {0x44FFFFFF, 0x66FFFFFF, 0x88FFFFFF};
constexpr int kFlashDx[8] = {0, -8, -6, -8, 0, 8, 6, 8};
constexpr int kFlashDy[8] = {6, 8, 0, -8, -6, -8, 0, 8};
constexpr WORD kLeapShow = 584, kLandShow = 583;
constexpr intptr_t kLandShake = 656160, kEndShake = 525288;  // the quake codes: time and amplitude
constexpr int kShakeCode = 2320;
constexpr BYTE kHiddenFlag = 0x20;
constexpr float kJumpCurve = 0.556f;
constexpr int kJumpHeight = 180;

// The factor that stretches stage lengths: 2 when the configured frame factor is 2, otherwise 1,
// also when there is no game data yet.
int SpeedNow() { return g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2 ? 2 : 1; }

// D(k): the frames of an action code in the action table, and its image count.
int ActionFrames(int code) {
  // Both outputs start at 0, so a code for which GetActionRow fills nothing in counts as zero
  // frames.
  int images = 0, frames = 0;
  GetActionRow(code, images, frames);
  return frames;
}
int ActionImages(int code) {
  int images = 0, frames = 0;
  GetActionRow(code, images, frames);
  return images;
}

// The shows belong to the local player, also when the case's caster is another character; null
// while there is no player.
CMagicShowControl* Shows() { return g_pCharacter ? &g_pCharacter->m_MagicShow : nullptr; }

}  // namespace

// ---- the caster ----------------------------------------------------------------------------

int CCaster::X() const { return m_pChar ? m_pChar->m_nX : g_pCharacter ? g_pCharacter->m_nX : 0; }
int CCaster::Y() const { return m_pChar ? m_pChar->m_nY : g_pCharacter ? g_pCharacter->m_nY : 0; }
BYTE CCaster::Dir() const { return m_pChar ? m_pChar->GetDir() : g_pCharacter ? g_pCharacter->GetDir() : 0; }

void CCaster::SetDir(BYTE dir) {
  if (m_pChar) {
    m_pChar->SetDir(dir);
  } else if (g_pCharacter) {
    g_pCharacter->SetDir(dir);
  }
}

void CCaster::SetHidden(bool hidden) {
  if (m_pChar) {
    m_pChar->m_bHidden = hidden ? 1 : 0;
  } else if (g_pCharacter) {
    g_pCharacter->m_bHidden = hidden ? 1 : 0;
  }
}

int CCaster::Kind() const { return m_pChar ? m_pChar->GetKind() : KIND_PLAYER; }
// Another character counts as mode 0, so code that chooses by mode treats it like a player in that
// mode.
BYTE CCaster::Mode() const { return m_pChar ? 0 : g_pCharacter ? g_pCharacter->m_byMode : 0; }

void CCaster::Place(int x, int y, int offsetX, int offsetY) {
  if (m_pChar) {
    // The tile must be compared before MoveTo changes it, or the map index would not learn of the
    // move. The local player's branch makes no index entry.
    if ((x != m_pChar->m_nX || y != m_pChar->m_nY) && g_pGlobalData) {
      g_pGlobalData->m_MapArray.AddCharacter(x, y, m_pChar->GetId(), true);
    }
    m_pChar->MoveTo(x, y);
    m_pChar->m_nPixelX = offsetX;
    m_pChar->m_nPixelY = offsetY;
  } else if (g_pCharacter) {
    g_pCharacter->MoveTo(x, y);
    g_pCharacter->SetPixelOffset(offsetX, offsetY);
  }
}

SCurAction* CCaster::Action() const {
  return m_pChar ? &m_pChar->m_CurAction : g_pCharacter ? &g_pCharacter->m_CurAction : nullptr;
}

// ---- stages --------------------------------------------------------------------------------

void CStageNull::Init(CCaster& caster, SCurAction& a) {
  // This is the case's own action, not the caster's m_CurAction. Restarting nElapsed here lets a
  // stage count its frames from 0 whatever ran before it.
  a.nKind = wAction;
  a.nSubKind = wSubAction;
  a.nAux = 0;
  a.nElapsed = 0;
  a.nDuration = nFrames;
  a.nStartX = nStartX;
  a.nStartY = nStartY;
  // The whole path in pixels, at 64 by 32 per tile: from (10, 10) to (13, 8) gives (192, -64).
  // CStageRunning interpolates along it.
  a.nPixelX = (nEndX - nStartX) * 64;
  a.nPixelY = (nEndY - nStartY) * 32;
  a.nFrameCount = ActionImages(wAction);
  if (nFrames == 0) DebugPrint("InitAction error : act.iFrameCounts ==0 \n");
  if (nStartX != nEndX || nStartY != nEndY) {
    // GetDir8 takes the end tile first. A stage with equal start and end tiles skips this and
    // keeps the caster's direction.
    const int d = GetDir8(nEndX, nEndY, nStartX, nStartY) & 7;
    if (d != caster.Dir()) caster.SetDir(static_cast<BYTE>(d));
  }
  // A stage begins with the caster visible; hide and flash stages hide it again in their own Deal,
  // which the case calls in the same step when it changes stage.
  caster.SetHidden(false);
}

void CStageNull::PlayEffectSound(CCaster& caster, const SCurAction& a) {
  // The case raises nElapsed after a stage's first Deal, so the drawing that follows sees 1. A
  // coordinate of 0 counts as no position and keeps the sound silent.
  if (a.nElapsed != 1 || !g_pCharacter) return;
  CMagicShowControl* shows = Shows();
  const effect_des_t* e = shows ? shows->GetEffectDes(wEffect) : nullptr;
  const int px = g_pCharacter->m_nX, py = g_pCharacter->m_nY;
  const int sx = caster.X(), sy = caster.Y();
  if (!e || !px || !py || !sx || !sy) return;
  AudioPlayEffectSound(e->wId, px, sx, py, sy, caster.IsPlayer() ? 1 : 0);
}

void CStageNull::DrawEffect(CCaster& caster, const SCurAction& a, int x, int y, int dir, int image) {
  PlayEffectSound(caster, a);
  CMagicShowControl* shows = Shows();
  const effect_des_t* e = shows ? shows->GetEffectDes(wEffect) : nullptr;
  if (!e || !g_pTexManage || !g_pGraphic) return;
  const int count = e->wImageCount;
  const int index = count > 0 ? image % count : 0;  // a still picture when the effect counts none
  const int pack = e->byPack + 33;
  // Picture numbers start one past wBase, with byPerDirection pictures set aside per direction:
  // base 100, direction 2, 10 per direction and image 3 give 100 + 1 + 20 + 3 = 124.
  const int first = e->wBase + 1 + dir * e->byPerDirection;
  CTexture* t = g_pTexManage->GetTex(0, pack, first + index, 0x40000000, 2);
  if (!t) {
    // Without the picture nothing is drawn this time, but all the images of this direction are
    // asked for, not just the current one.
    for (int i = 0; i < count; i++) g_pTexManage->GetTex(0, pack, first + i, 0, 2);
    return;
  }
  g_pGraphic->SetBlendMode(e->byBlend);
  g_pGraphic->DrawTextureFrame(x + e->nOffsetX, y + e->nOffsetY, t, 0xFFFFFFFF);
  // The blend mode is put back to 0 so that the effect's mode does not carry over to whatever is
  // drawn next.
  g_pGraphic->SetBlendMode(0);
}

bool CStageHide::Deal(CCaster& caster, SCurAction& a, magic_ref_count_t&, int) {
  if (a.nElapsed >= a.nDuration) return false;
  caster.SetHidden(true);
  return true;
}

void CStageHide::AdjustDraw(CCaster&, SCurAction&, tagDrawLooksInfo& info) {
  info.nAction = 2;
  info.nFrame = 1;
}

bool CStageFlash::Deal(CCaster& caster, SCurAction& a, magic_ref_count_t&, int speed) {
  if (a.nElapsed >= a.nDuration) return false;
  // The length of one hidden or shown spell, kept at 1 or more because it is a divisor. With speed
  // 2 and nPeriod 2 it is 4: frames 0 to 3 are hidden, 4 to 7 shown, and so on. A length that is
  // an even number of spells therefore ends with the caster shown.
  const int period = speed * nPeriod > 0 ? speed * nPeriod : 1;
  caster.SetHidden((a.nElapsed / period) % 2 == 0);
  return true;
}

void CStageFlash::AdjustDraw(CCaster&, SCurAction&, tagDrawLooksInfo& info) {
  info.nAction = wPose;
  info.nFrame = wSubPose;
}

bool CStageFlash::PostDraw(CCaster&, SCurAction&, int x, int y, tagDrawLooksInfo& info) {
  const int d = info.nDir & 7;
  const DWORD colour = info.dwColour;
  // Draws three copies from the farthest and faintest to the nearest and strongest, so nearer ones
  // lie on top. For direction 2 they stand 18, 12 and 6 pixels to the left. The record's own
  // colour is the base for each copy and is restored afterwards, as the record belongs to the
  // caller.
  for (int k = 3; k >= 1; k--) {
    info.dwColour = ModulateColor(colour, kFaintCopy[3 - k]);
    CFigurePainter::DrawLooks(x + k * kFlashDx[d], y + k * kFlashDy[d], &info, 0);
  }
  info.dwColour = colour;
  return true;
}

bool CStageRunning::Deal(CCaster& caster, SCurAction& a, magic_ref_count_t& cast, int) {
  const int n = a.nElapsed, total = a.nDuration;
  if (n < total) {
    // Splits the path at frame n into a tile and a pixel offset within it, so the caster's map
    // position follows the run instead of jumping at the end.
    const SStepPoint p = InterpolateStep(a.nStartX, a.nStartY, a.nPixelX, a.nPixelY, n, total);
    caster.Place(p.nTileX, p.nTileY, p.nOffsetX, p.nOffsetY);
  } else {
    // The last step uses the cast's destination rather than the interpolated point, which leaves
    // the caster exactly on that tile with no pixel offset.
    caster.Place(static_cast<int>(cast.dwDestX), static_cast<int>(cast.dwDestY), 0, 0);
  }
  caster.SetHidden(false);
  return n < total;
}

void CStageRunning::AdjustDraw(CCaster&, SCurAction& a, tagDrawLooksInfo& info) {
  // The runner itself is drawn faint, by scaling the alpha of the caller's colour; the effect from
  // PostDraw goes over it.
  info.dwColour = ModulateColor(info.dwColour, 0x44FFFFFF);
  info.nAction = wPose;
  info.nGroundAction = a.nSubKind;
  info.nFrame = wSubPose;
}

bool CStageRunning::PostDraw(CCaster& caster, SCurAction& a, int x, int y, tagDrawLooksInfo& info) {
  CMagicShowControl* shows = Shows();
  const effect_des_t* e = shows ? shows->GetEffectDes(wEffect) : nullptr;
  if (!e || a.nDuration <= 0) return true;
  const int count = e->wImageCount;
  const WORD m = static_cast<WORD>(count * a.nElapsed / a.nDuration);
  // Spreads the effect's images over the whole stage. The last drawing can see nElapsed equal to
  // nDuration, which would give one image too many: 8 images at frame 20 of 20 give 8, pulled back
  // to 7.
  const int image = count > 0 ? (m >= count ? m - 1 : m) % count : 0;
  DrawEffect(caster, a, x, y, info.nDir & 7, image);
  return true;
}

// Adds take-off and landing to the running stage's movement. Frame 1 sets the flag bit and starts
// the leap show, frame total - 1 undoes the bit, posts the quake and starts the landing show. The
// local player has no CSimpleCharacter here, so for it only the quake and the movement happen.
bool CStageFlyCurve::Deal(CCaster& caster, SCurAction& a, magic_ref_count_t& cast, int speed) {
  const int n = a.nElapsed, total = a.nDuration;
  CSimpleCharacter* c = caster.Character();
  CMagicShowControl* shows = Shows();
  if (c && n == 1) {
    // Saved once only: a second save would store the bit set just below and lose the original
    // state.
    if (nSavedFlags < 0) nSavedFlags = c->m_byInfo[CHAR_SHOW_FLAGS];
    c->m_byInfo[CHAR_SHOW_FLAGS] |= kHiddenFlag;
    if (shows) shows->CreateMagic(kLeapShow, 0, c->GetId(), c->GetId());
  }
  if (n == total - 1) {
    PostWnd(kShakeCode, kLandShake, 0);
    if (c) {
      if (nSavedFlags >= 0) {
        // Only the kHiddenFlag bit returns to its saved value; other bits may have changed during
        // the leap and are kept. With 0x2A now and 0x03 saved, the result is 0x0A.
        c->m_byInfo[CHAR_SHOW_FLAGS] = static_cast<BYTE>((c->m_byInfo[CHAR_SHOW_FLAGS] & ~kHiddenFlag) |
                                                         (nSavedFlags & kHiddenFlag));
      }
      if (shows) shows->CreateMagic(kLandShow, 0, c->GetId(), c->GetId());
    }
  }
  return CStageRunning::Deal(caster, a, cast, speed);
}

void CStageFlyCurve::AdjustDraw(CCaster&, SCurAction& a, tagDrawLooksInfo& info) {
  info.nAction = wPose;
  info.nGroundAction = a.nSubKind;
  // Marks the record to be skipped in its ordinary drawing, because PostDraw draws the figure
  // itself at its height in the air. PostDraw has to clear the flag before it passes the same
  // record to DrawLooks.
  info.dwFlags |= LOOKS_SKIP;
}

bool CStageFlyCurve::PostDraw(CCaster&, SCurAction& a, int x, int y, tagDrawLooksInfo& info) {
  info.dwFlags &= ~static_cast<DWORD>(LOOKS_SKIP);
  // A parabola around the middle frame, where the figure is 180 pixels up. At 18 frames from the
  // middle, 18 * 18 * 0.556 is about 180 and the height is 0, so a stage of 36 frames leaves and
  // meets the ground level.
  const float h = static_cast<float>(a.nElapsed - a.nDuration / 2);
  CFigurePainter::DrawLooks(x, y + static_cast<int>(h * (h * kJumpCurve) - kJumpHeight), &info, 0);
  return true;
}

// Steps the pose evenly over the stage (6 images in 30 frames: frame 12 shows image 2) and
// delivers the hits in one of two ways. With a show key they are handed to the show; otherwise
// they are applied here late in the strike.
bool CStageAttack::Deal(CCaster&, SCurAction& a, magic_ref_count_t& cast, int) {
  const int n = a.nElapsed, total = a.nDuration;
  if (total <= 0) return false;
  a.nAux = n * a.nFrameCount / total;
  if (n >= total) return false;
  CMagicShowControl* shows = Shows();
  // bActive is set by Run, so no show starts before the case itself has been started. bShowStarted
  // is set even when CreateMagic returns null, so the show is tried once per stage.
  if (bActive && !bShowStarted && wShowKey && shows) {
    if (magic_show_t* show = shows->CreateMagic(wShowKey, 0, cast.dwOwner, cast.dwTarget)) {
      if (show->pRecord) {
        show->pRecord->wTargetX = static_cast<WORD>(nEndX);
        show->pRecord->wTargetY = static_cast<WORD>(nEndY);
        shows->AttachHits(show, cast.pHits);
        // The show holds the hits from here on. Clearing the pointer keeps them from being applied
        // again below or in Finish, or freed by the case's destructor.
        cast.pHits = nullptr;
      }
    }
    bShowStarted = 1;
  }
  // Reached with hits left when there was no show to take them. In a stage of 30 frames this
  // happens from frame 21 on.
  if (n > 2 * total / 3 && cast.pHits) ApplyTargetHits(&cast.pHits);
  return true;
}

void CStageAttack::AdjustDraw(CCaster&, SCurAction& a, tagDrawLooksInfo& info) {
  info.nAction = wAction;
  info.nGroundAction = wSubAction;
  info.nFrame = a.nAux;
}

bool CStageAttack::PostDraw(CCaster& caster, SCurAction& a, int x, int y, tagDrawLooksInfo& info) {
  const int last = a.nFrameCount > 0 ? a.nFrameCount - 1 : 0;
  DrawEffect(caster, a, x, y, info.nDir & 7, a.nAux < last ? a.nAux : last);
  return true;
}

// ---- the base case -------------------------------------------------------------------------

CMagicBaseCase::CMagicBaseCase() { m_nSpeed = 2; }

CMagicBaseCase::~CMagicBaseCase() {
  // Hits that were neither applied nor handed to a show are still owned by the case and are
  // released with it.
  FreeTargetDataList(&m_Cast.pHits);
  FreeTargetDataList(&m_Action.pTargets);
}

// Ties the case to its caster and makes a first Init from what the caster's action knows. The
// false return comes before SetMagicCase, so a caller may delete a refused case without leaving a
// pointer to it in the caster.
bool CMagicBaseCase::Attach(CSimpleCharacter* caster) {
  m_pCaster = caster;
  CCaster who(caster);
  SCurAction* a = who.Action();
  if (!a) return false;
  if (caster) {
    caster->SetMagicCase(this);
  } else {
    g_pCharacter->SetMagicCase(this);
  }
  m_bAttached = true;
  m_Cast.dwOwner = caster ? caster->GetId() : g_pCharacter->GetId();
  m_Cast.dwTarget = static_cast<DWORD>(a->nInfo[0]);
  MoveTargetList(&m_Cast.pHits, &a->pTargets);
  m_Cast.wStartX = static_cast<WORD>(who.X());
  m_Cast.wStartY = static_cast<WORD>(who.Y());
  // For attack and work actions nPixelX and nPixelY are read as the target tile; for other kinds
  // the caster's own tile serves as the target.
  const bool pair = a->nKind == ACTION_ATTACK || a->nKind == ACTION_WORK;
  m_Cast.wTargetX = static_cast<WORD>(pair ? a->nPixelX : who.X());
  m_Cast.wTargetY = static_cast<WORD>(pair ? a->nPixelY : who.Y());
  Init(who);
  // The caster's own action is made to last as long as all stages together, as summed by the Init
  // just above.
  a->nDuration = m_nTotal;
  return true;
}

bool CMagicBaseCase::Start(CSimpleCharacter*, int, int, int, DWORD) { return false; }

bool CMagicBaseCase::Finish(CSimpleCharacter*) { return true; }

// ---- the staged case -----------------------------------------------------------------------

CMagicStageAttack::~CMagicStageAttack() {
  for (CStageNull*& s : m_pStages) {
    delete s;
    s = nullptr;
  }
}

void CMagicStageAttack::Fill(CStageNull* s, int action, int sub, int frames, int sx, int sy, int ex, int ey) {
  if (!s) return;
  s->wAction = static_cast<WORD>(action);
  s->wSubAction = static_cast<WORD>(sub);
  s->nFrames = frames;
  s->nStartX = sx;
  s->nStartY = sy;
  s->nEndX = ex;
  s->nEndY = ey;
}

bool CMagicStageAttack::FinishInit(CCaster& caster) {
  m_nTotal = 0;
  for (int i = 0; i < m_nStages; i++) m_nTotal += m_pStages[i] ? m_pStages[i]->nFrames : 0;
  // Init runs both from Attach and from Start, so the first stage is set up again with the newer
  // values, but not once the chain has advanced.
  if (m_Action.nElapsed == 0 && m_nCurrent == 0 && m_nStages > 0 && m_pStages[0]) m_pStages[0]->Init(caster, m_Action);
  return true;
}

void CMagicStageAttack::Run() {
  CMagicBaseCase::Run();
  for (int i = 0; i < m_nStages; i++) {
    if (m_pStages[i]) m_pStages[i]->bActive = 1;
  }
}

bool CMagicStageAttack::Start(CSimpleCharacter* caster, int, int x, int y, DWORD destination) {
  CCaster who(caster ? caster : m_pCaster);
  // Done before the running check, so a repeated Start still collects the action's targets
  // although it changes nothing else.
  if (SCurAction* a = who.Action()) MoveTargetList(&m_Cast.pHits, &a->pTargets);
  if (m_bRunning) return true;
  const WORD dx = static_cast<WORD>(destination & 0xFFFF), dy = static_cast<WORD>(destination >> 16);
  // Both halves must be nonzero to count: 0x00640032 means x 50, y 100, while a zero in either
  // half leaves the stored destination as it was. The target tile below follows the same rule.
  if (dx && dy) {
    m_Cast.dwDestX = dx;
    m_Cast.dwDestY = dy;
    if (who.Character()) who.Character()->SetServerPos(dx, dy);
  }
  if (x && y) {
    m_Cast.wTargetX = static_cast<WORD>(x);
    m_Cast.wTargetY = static_cast<WORD>(y);
  }
  // The stages were filled in Attach before the destination was known, so they are filled again
  // here; Run then sets their bActive.
  Init(who);
  Run();
  return true;
}

// Runs one frame of the current stage. When that stage ends, the next one is set up and dealt
// within the same call, so no frame passes between them. The result of that first Deal is not
// used, and a stage of zero frames ends the whole case at the next call through the nDuration
// check.
bool CMagicStageAttack::Deal() {
  CCaster caster(m_pCaster);
  if (m_Action.nDuration == 0 || m_nCurrent >= m_nStages) return false;
  CStageNull* s = m_pStages[m_nCurrent];
  if (!s || !s->Deal(caster, m_Action, m_Cast, m_nSpeed)) {
    m_nCurrent++;
    if (m_nCurrent < m_nStages && m_pStages[m_nCurrent]) {
      m_pStages[m_nCurrent]->Init(caster, m_Action);
      m_pStages[m_nCurrent]->Deal(caster, m_Action, m_Cast, m_nSpeed);
    }
  }
  if (m_nCurrent >= m_nStages) return false;
  // The stage has already worked with the old count, so its first Deal sees 0 while the drawing
  // after it sees 1. The sound in PlayEffectSound depends on this order.
  const int n = m_Action.nElapsed++;
  m_Action.nAux = m_Action.nDuration > 0 ? n * m_Action.nFrameCount / m_Action.nDuration : 0;
  return true;
}

void CMagicStageAttack::AdjustDraw(int, int, tagDrawLooksInfo* info, CSimpleCharacter*) {
  CCaster caster(m_pCaster);
  if (info && m_nCurrent < m_nStages && m_pStages[m_nCurrent]) {
    m_pStages[m_nCurrent]->AdjustDraw(caster, m_Action, *info);
  }
}

void CMagicStageAttack::PostDraw(int x, int y, tagDrawLooksInfo* info, CSimpleCharacter*) {
  CCaster caster(m_pCaster);
  if (info && m_nCurrent < m_nStages && m_pStages[m_nCurrent]) {
    m_pStages[m_nCurrent]->PostDraw(caster, m_Action, x, y, *info);
  }
}

// Works out the final tile for a relocating case, whether it played to its end or was cut short,
// and uses the caster bound in Attach rather than the argument.
bool CMagicStageAttack::Finish(CSimpleCharacter*) {
  CCaster caster(m_pCaster);
  if (m_bRelocates) {
    // A case that never started puts the caster back on its start tile; one that ran without a
    // destination ends on the target tile.
    if (!m_bRunning) {
      m_Cast.dwDestX = m_Cast.wStartX;
      m_Cast.dwDestY = m_Cast.wStartY;
    } else if (!m_Cast.dwDestX && !m_Cast.dwDestY) {
      m_Cast.dwDestX = m_Cast.wTargetX;
      m_Cast.dwDestY = m_Cast.wTargetY;
    }
    const int dx = static_cast<int>(m_Cast.dwDestX), dy = static_cast<int>(m_Cast.dwDestY);
    caster.Place(dx, dy, 0, 0);
    if (m_Cast.wTargetX != dx || m_Cast.wTargetY != dy) {
      caster.SetDir(static_cast<BYTE>(GetDir8(m_Cast.wTargetX, m_Cast.wTargetY, dx, dy) & 7));
    }
    // The case may end in a hidden spell of a flash or hide stage, so the caster is made visible
    // here.
    caster.SetHidden(false);
  }
  ApplyTargetHits(&m_Cast.pHits);
  return true;
}

// ---- the named cases -----------------------------------------------------------------------

CMagicSingleStageAttack::CMagicSingleStageAttack() { AddStage<CStageAttack>(); }

CMagicSingleStageAttack::CMagicSingleStageAttack(WORD action, WORD sub, WORD effect, WORD showKey)
    : m_wAction(action), m_wSubAction(sub), m_wEffect(effect), m_wShowKey(showKey) {
  AddStage<CStageAttack>();
}

bool CMagicSingleStageAttack::Init(CCaster& caster) { return InitAttack(caster, m_wAction, m_wSubAction); }

bool CMagicSingleStageAttack::InitAttack(CCaster& caster, int action, int sub) {
  m_nSpeed = SpeedNow();
  CStageNull* s = m_pStages[0];
  // The length comes from m_wAction even when another action is passed in: the big snowball in
  // mode 1 plays action 4 for the frames of action 3. Stage 0 exists because both constructors add
  // it.
  Fill(s, action, sub, ActionFrames(m_wAction) * m_nSpeed, m_Cast.wStartX, m_Cast.wStartY, m_Cast.wTargetX,
       m_Cast.wTargetY);
  s->wEffect = m_wEffect;
  s->wShowKey = m_wShowKey;
  return FinishInit(caster);
}

bool CMagicDaxueqiu::Init(CCaster& caster) {
  const BYTE mode = caster.Mode();
  // Mode 0 gives action 3 with sub-code 2, mode 1 gives action 4 with sub-code 0, and other modes
  // give action 3 with sub-code 0.
  return InitAttack(caster, mode == 1 ? 4 : 3, mode == 0 ? m_wSubAction : 0);
}

CMagicBackThrust::CMagicBackThrust() {
  // Makes Finish place the caster. Init addresses the stages by index, so their order here and the
  // Fill calls there must be changed together.
  m_bRelocates = 1;
  AddStage<CStageHide>();
  AddStage<CStageFlash>();
  AddStage<CStageRunning>();
  AddStage<CStageFlash>();
  AddStage<CStageAttack>();
}

bool CMagicBackThrust::Init(CCaster& caster) {
  m_nSpeed = SpeedNow();
  const int s = m_nSpeed;
  const int sx = m_Cast.wStartX, sy = m_Cast.wStartY;
  const int dx = static_cast<int>(m_Cast.dwDestX), dy = static_cast<int>(m_Cast.dwDestY);
  const int tx = m_Cast.wTargetX, ty = m_Cast.wTargetY;
  Fill(m_pStages[0], 2, 1, 2 * s, sx, sy, dx, dy);
  Fill(m_pStages[1], 2, 1, 8 * s, sx, sy, dx, dy);
  const int run = caster.Kind() == KIND_MONSTER ? 1 : 2;
  const int ax = std::abs(dx - sx), ay = std::abs(dy - sy);
  float g = 1.0f;
  // Runs of more than 2 tiles on an axis lengthen with the square root of the distance, so farther
  // runs are quicker per tile: 8 tiles straight give sqrt(8 * 0.5) = 2, twice the frames. At 2
  // tiles straight the formula gives 1, which matches the shorter runs.
  if (ax > 2 || ay > 2) g = std::sqrt(std::sqrt(static_cast<float>(ax * ax + ay * ay)) * 0.5f);
  Fill(m_pStages[2], run, 1, static_cast<int>(static_cast<float>(ActionFrames(run)) * g * static_cast<float>(s)), sx,
       sy, dx, dy);
  m_pStages[2]->wEffect = 1181;
  // The last two stages start at the destination and end at the target tile, which turns the
  // caster towards its target before the strike.
  Fill(m_pStages[3], 2, 1, 8 * s, dx, dy, tx, ty);
  Fill(m_pStages[4], 3, 1, ActionFrames(3) * s, dx, dy, tx, ty);
  return FinishInit(caster);
}

CMagicChongZhuang::CMagicChongZhuang() {
  m_bRelocates = 1;
  AddStage<CStageFlash>();
  AddStage<CStageRunning>();
  AddStage<CStageFlash>();
}

bool CMagicChongZhuang::Init(CCaster& caster) {
  m_nSpeed = SpeedNow();
  const int s = m_nSpeed;
  const int sx = m_Cast.wStartX, sy = m_Cast.wStartY;
  const int dx = static_cast<int>(m_Cast.dwDestX), dy = static_cast<int>(m_Cast.dwDestY);
  for (int i : {0, 2}) {
    // The cast relies on the constructor having put CStageFlash at positions 0 and 2.
    static_cast<CStageFlash*>(m_pStages[i])->nSecond = 2;
    m_pStages[i]->wPose = 3;
    m_pStages[i]->wSubPose = 6;
  }
  Fill(m_pStages[0], 2, 1, 4 * s, sx, sy, dx, dy);
  // The run takes four fifths of the step time for this path, with the fraction dropped: 50
  // becomes 40. Unlike the flashes, it is not multiplied by m_nSpeed here.
  Fill(m_pStages[1], 3, 2, static_cast<int>(static_cast<float>(CalcStepTime(sx, sy, dx, dy)) * 0.8f), sx, sy, dx, dy);
  m_pStages[1]->wPose = 3;
  m_pStages[1]->wSubPose = 5;
  m_pStages[1]->wEffect = 110;
  Fill(m_pStages[2], 2, 1, 4 * s, dx, dy, m_Cast.wTargetX, m_Cast.wTargetY);
  return FinishInit(caster);
}

CMagicFlyCurve::CMagicFlyCurve() {
  m_bRelocates = 1;
  AddStage<CStageFlyCurve>();
}

bool CMagicFlyCurve::Init(CCaster& caster) {
  m_nSpeed = SpeedNow();
  Fill(m_pStages[0], 3, 2, ActionFrames(3) * m_nSpeed, m_Cast.wStartX, m_Cast.wStartY, static_cast<int>(m_Cast.dwDestX),
       static_cast<int>(m_Cast.dwDestY));
  m_pStages[0]->wPose = 3;
  m_pStages[0]->wSubPose = 5;
  m_pStages[0]->wEffect = 110;
  return FinishInit(caster);
}

bool CMagicFlyCurve::Deal() {
  if (CMagicStageAttack::Deal()) return true;
  // The base also returns false for an action without duration; the stage index tells a leap that
  // played through, and only that posts the closing quake.
  if (m_nCurrent >= m_nStages) PostWnd(kShakeCode, kEndShake, 0);
  return false;
}

IMagicCase* NewMagicCase(int skill) {
  switch (skill) {
    case 52: return new CMagicBackThrust;
    case 63: return new CMagicChongZhuang;
    case 64: return new CMagicZhansha;
    case 65: return new CMagicZhenji;
    case 66: return new CMagicZhimingsheji;
    case 67: return new CMagicChuancisheji;
    case 68: return new CMagicKuileizhadan;
    case 101: return new CMagicDaxueqiu;
    case 580: return new CMagicFlyCurve;
    default: return nullptr;
  }
}

IMagicCase* CreateNamedMagicCase(DWORD, CSimpleCharacter* caster, int skill) {
  if (!caster && !g_pCharacter) return nullptr;
  // The cast holds because the classes NewMagicCase returns all derive from CMagicBaseCase; a new
  // skill's class must do so too.
  auto* c = static_cast<CMagicBaseCase*>(NewMagicCase(skill));
  if (!c) return nullptr;
  if (!c->Attach(caster)) {
    delete c;
    return nullptr;
  }
  return c;
}
