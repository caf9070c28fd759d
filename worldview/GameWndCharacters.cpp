// The other characters' frame: each character's current action advanced by
// one frame (moves drawn along, attacks, casts and deaths ended), its next
// action taken from the server's queue or its state and timed faster while a
// backlog waits; ground items sliding to their tile; and the map's pictures
// requested a little beyond the view as it moves, or all at once, waiting,
// after a map load.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/Direction.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/TexManage.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicCase.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "worldview/GameWnd.h"
#include "world/ViewTextures.h"

namespace {

constexpr int kCharServerFlag = 2, kCharThirdFlag = 8;
constexpr DWORD kCharLoopState = 0x1000, kCharSpinState = 0x80000, kCharPlayState = 0x1000000;
constexpr DWORD kCharHoldState = 0x20, kCharFreezeState = 0x8;
constexpr int kCharMoveTo = 20, kCharSpin = 12;
constexpr int kCharCharge = 63, kCharFlight = 580, kCharRising = 1;
constexpr WORD kCharRisingShow = 562;
// Every drawn stage is placed one of these ways: on a tile, on the owner, on
// the target or in flight.
constexpr DWORD kCharPlacedStages = 0x10 | 0x20 | 0x40 | 0x80;
constexpr int kWalkDurationByte = 199;  // monsters and NPCs: frames of one step
constexpr BYTE kStepOntoTarget = 0x1;   // option byte: the character stands on its attack's tile
constexpr int kCacheColumns = 6, kCacheRows = 8, kCacheObjectRows = 10, kCacheJump = 20;
constexpr int kPreReadMargin = 13, kPreReadObjectRows = 5;
constexpr DWORD kCacheFlagsEnter = 0x80000000, kCacheFlagsAll = 0xC0000000;
constexpr DWORD kPreReadLimitMs = 5000;  // the longest the pre-read waits for the loader

// The speed of an action by the actions still queued behind it: a backlog
// plays faster (the action lasts (101 - p) % of its time).
int BacklogSpeed(int queued) {
  if (queued <= 0) return 1;
  if (queued == 1) return 51;
  if (queued == 2) return 71;
  if (queued <= 5) return 81;
  return 91;
}

bool IsMonsterOrNpc(int kind) { return kind == KIND_MONSTER || kind == KIND_NPC; }

// One step a tile towards `from` on each axis where they differ.
int Towards(int to, int from) { return to + (from > to) - (from < to); }

bool ObjectWanted(DWORD word) { return word != 0 && word < 0x1000000; }

void Request(DWORD key, DWORD flags) {
  if (g_pTexManage) g_pTexManage->GetTex2(1, key, flags, 2);
}

// Walks the cells of columns x0..x1 and rows y0..y1, clipped to the map:
// tile(key) for each tile and small tile, and object(word) for the object
// word of the rows y0..y1 + objectRows (objects stand below their tile).
template <class Tile, class Object>
void ForCellPictures(CGameMap& map, int x0, int x1, int y0, int y1, int objectRows, Tile tile, Object object) {
  const int w = map.m_nWidth, h = map.m_nHeight;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, w - 1);
  const int ty1 = std::min(y1, h - 1), oy1 = std::min(y1 + objectRows, h - 1);
  for (int y = y0; y <= oy1; y++) {
    for (int x = x0; x <= x1; x++) {
      const tagMapCell* cell = map.GetCell(x, y);
      if (!cell) continue;
      if (y <= ty1) {
        if (cell->wTile) tile(static_cast<DWORD>(VIEW_PACK_TILES) << 16 | cell->wTile);
        if (cell->wSmallTile) tile(static_cast<DWORD>(VIEW_PACK_SMALL_TILES) << 16 | cell->wSmallTile);
      }
      object(cell->dwObject);
    }
  }
}

}  // namespace

// ---- the next action of a character ----------------------------------------------------------

void CGameWnd::CharDoNextStep(CSimpleCharacter* c) {
  // Kind-20 jumps take the next action at once: walked in a loop, at most
  // as many as were queued.
  for (int guard = 0; c && guard < 64; guard++) {
    if (!CharTakeNextStep(*c)) return;
  }
}

bool CGameWnd::CharTakeNextStep(CSimpleCharacter& c) {
  SCurAction& a = c.m_CurAction;
  const int kind = c.GetKind();
  c.ClrMagicCase();
  SNextAction r;
  InitNextAction(&r);
  if (!c.PopSNextAction(&r)) {
    SetupAction(&a, c.GetPattern(), c.GetLooks2(), nullptr, kind, 1, 0);
    return false;
  }
  struct SFreeTargets {
    SNextAction& r;
    ~SFreeTargets() { ClearNextActionTargets(&r); }
  } freeTargets{r};
  const int x0 = c.m_nX, y0 = c.m_nY;
  const bool move = r.nKind == ACTION_WALK || r.nKind == ACTION_RUN;
  int duration = 0;
  if (IsMonsterOrNpc(kind) && move) {
    const int d = c.m_byInfo[kWalkDurationByte];
    duration = d <= 15 ? d : d - (d - 15) / 5;
  } else if (kind == KIND_PLAYER) {
    int frames = 0, rowDuration = 0;
    GetActionRow(r.nKind, frames, rowDuration);
    duration = rowDuration - 1;
  }
  SetupAction(&a, c.GetPattern(), c.GetLooks2(), &r, kind, BacklogSpeed(c.m_nQueueLength), duration);
  const int dir = GetDir8(r.nX, r.nY, x0, y0) & 7;
  switch (r.nKind) {
    case ACTION_WALK:
    case ACTION_RUN:
      CharMove(c, r, x0, y0, dir);
      break;
    case ACTION_ATTACK:
    case ACTION_WORK:
      a.nFlags = r.nFlags;
      a.nInfo[0] = static_cast<int>(r.dwSourceId);
      a.nInfo2[0] = r.nValue ? r.nValue : r.nVariant;  // the server's magic code, or a state's magic
      a.nSubKind = r.nSubKind;
      SetActionTargets(&a, &r.pTargets);
      a.nStartX = x0;
      a.nStartY = y0;
      a.nPixelX = r.nX;
      a.nPixelY = r.nY;
      if (r.nKind == ACTION_ATTACK || r.nX != x0 || r.nY != y0) c.SetDir(static_cast<BYTE>(dir));
      c.m_nPixelX = c.m_nPixelY = 0;
      if (r.nKind == ACTION_ATTACK && (c.m_byInfo[CHAR_OPTION1] & kStepOntoTarget)) c.MoveInIndex(r.nX, r.nY);
      CharCast(c, r, r.nKind == ACTION_WORK);
      break;
    case ACTION_DEATH:
      if (r.nVariant == kCharRising || c.HasState(STATE_DEAD)) {
        a.nInfo2[0] = r.nVariant;
        if (kind == KIND_PLAYER) {
          c.FlushActions();
          SetupAction(&a, c.GetPattern(), c.GetLooks2(), &r, kind, 1, 0);
          a.nInfo2[0] = r.nVariant;
        }
      } else {
        if (kind == KIND_PLAYER && g_pCharacter) {
          g_pCharacter->m_MagicShow.CreateMagic(kCharRisingShow, 0, c.GetId(), c.GetId());
        }
        c.SetStateBits(c.GetStateBits() & ~0xFFFFu);
      }
      break;
    case ACTION_IDLE:
      c.SetDir(static_cast<BYTE>(r.nMagicId & 7));
      break;
    case 18:
    case 19:
      c.SetDir(4);
      break;
    case kCharMoveTo:
      if (r.nSubKind == 1) {
        if (c.GetNextStepSource() == 0) {
          m_RemovedChars.push_back(c.GetId());
          return false;
        }
      } else if (r.nSubKind == 2) {
        c.MoveInIndex(r.nX, r.nY);
      }
      return true;
    default:
      break;
  }
  return false;
}

void CGameWnd::CharMove(CSimpleCharacter& c, SNextAction& r, int x0, int y0, int dir) {
  SCurAction& a = c.m_CurAction;
  const int sub = TakeMoveRecord(a, r, x0, y0);
  if (r.nFlags & kCharServerFlag) {
    if (sub == 3 || sub == 4 || sub == 5 || sub == 7 || sub == 8) {
      c.SetDir(static_cast<BYTE>(sub == 5 ? (dir + 4) % 8 : dir));
      const int frames = CalcStepTime(x0, y0, r.nX, r.nY) * SpeedFactor();
      a.nDuration = frames > 0 ? frames : 1;
      if (sub == 7 || sub == 8) CharChargeOrFly(c, r, sub == 7 ? kCharCharge : kCharFlight);
    } else {
      c.SetDir(static_cast<BYTE>(r.nKind == ACTION_WALK ? (dir + 4) % 8 : dir));
      a.nDuration = a.nDuration / 2 > 0 ? a.nDuration / 2 : 1;
    }
  } else {
    c.SetDir(static_cast<BYTE>(dir));
  }
  c.m_nPixelX = c.m_nPixelY = 0;
}

void CGameWnd::CharChargeOrFly(CSimpleCharacter& c, SNextAction& r, int magic) {
  SCurAction& a = c.m_CurAction;
  if (magic == kCharCharge) {
    int tx = 0, ty = 0;
    bool known = false;
    if (g_pCharacter && r.dwSourceId == g_pCharacter->GetId()) {
      tx = g_pCharacter->m_nX;
      ty = g_pCharacter->m_nY;
      known = true;
    } else if (const CSimpleCharacter* t =
                   g_pGlobalData && r.dwSourceId ? g_pGlobalData->m_MapArray.FindCharacter(r.dwSourceId) : nullptr) {
      tx = t->m_nX;
      ty = t->m_nY;
      known = true;
    }
    if (!known) return;
    const int bx = Towards(tx, c.m_nX), by = Towards(ty, c.m_nY);
    c.MoveInIndex(bx, by);
    a.nStartX = bx;
    a.nStartY = by;
  }
  a.nKind = ACTION_WORK;
  a.nInfo2[0] = magic;
  a.nPixelX = r.nX;
  a.nPixelY = r.nY;
  if (!g_pCharacter) return;
  if (IMagicCase* mc = g_pCharacter->m_MagicShow.CreateMagicCase(c.GetId(), &c, magic)) {
    c.SetMagicCase(mc);
    mc->Start(&c, magic, r.nX, r.nY, static_cast<DWORD>(r.nY) << 16 | static_cast<WORD>(r.nX));
  }
}

void CGameWnd::CharCast(CSimpleCharacter& c, SNextAction& r, bool magicAction) {
  SCurAction& a = c.m_CurAction;
  const int magic = a.nInfo2[0];
  if (magicAction && (magic == 36 || magic == kCharCharge)) {
    SetupAction(&a, c.GetPattern(), c.GetLooks2(), nullptr, c.GetKind(), 1, 0);
    ApplyTargetHits(&c.m_CurAction.pTargets);
    return;
  }
  if (!magicAction) {
    // An attack times nothing more; its magic, if any, starts its show below.
  } else if (IsSlowAction(magic)) {
    a.nDuration = a.nDuration * 9 / 2;
    a.nSubKind = 1;
    if (g_pCharacter) {
      // The caster's running show of this magic, aimed at the action's
      // target, turns with it; a cast at its own tile keeps its facing.
      CMagicShowControl& shows = g_pCharacter->m_MagicShow;
      const DWORD target = static_cast<DWORD>(a.nInfo[0]);
      magic_show_t* show = shows.FindShowByDesMask(static_cast<WORD>(magic), target, kCharPlacedStages, nullptr);
      while (show && show->pRecord->dwOwner != c.GetId()) {
        // The search starts at the head when given none: the list's end ends it here.
        show = show->pNext ? shows.FindShowByDesMask(static_cast<WORD>(magic), target, kCharPlacedStages, show->pNext)
                           : nullptr;
      }
      if (show) show->nDirection = 2 * c.GetDir();
    }
    if (r.nFlags & kCharThirdFlag) a.nElapsed = a.nDuration / 3;
  } else if (magic == 34) {
    a.nDuration = 35 * SpeedFactor();
  }
  if (!magic || !g_pCharacter) return;
  CMagicShowControl& shows = g_pCharacter->m_MagicShow;
  if (IsMagicCaseSkill(magic)) {
    if (IMagicCase* mc = shows.CreateMagicCase(c.GetId(), &c, magic & 0xFF)) {
      c.SetMagicCase(mc);
      mc->Start(&c, magic & 0xFF, r.nX, r.nY, static_cast<DWORD>(r.nSubKind));
    }
    return;
  }
  const DWORD target = static_cast<DWORD>(a.nInfo[0]);
  magic_show_t* show = shows.CreateMagic(static_cast<WORD>(magic), 0, c.GetId(), target);
  if (!show || !show->pRecord) return;
  magic_ref_count_t& rec = *show->pRecord;
  rec.wTargetX = static_cast<WORD>(r.nX);
  rec.wTargetY = static_cast<WORD>(r.nY);
  if (magic == 202) {
    rec.dwDestX = (rec.wStartX + rec.wTargetX) / 2;
    rec.dwDestY = static_cast<DWORD>(rec.wTargetY - 16);
  }
  if (magic == 8) rec.wValues[0] = static_cast<WORD>(r.nSubKind);
  shows.AttachHits(show, a.pTargets);
  a.pTargets = nullptr;
}

// ---- the pass ------------------------------------------------------------------------------

void CGameWnd::DealCharacter(int, int) {
  if (!g_pGlobalData) return;
  CMapArray& index = g_pGlobalData->m_MapArray;
  if (index.CharacterCount() == 0) return;
  // The pass walks a copy of the ids: characters a step adds or moves never
  // disturb it, and removals wait for its end.
  m_PassIds.clear();
  for (const auto& entry : index.Characters()) m_PassIds.push_back(entry.first);
  for (DWORD id : m_PassIds) {
    CSimpleCharacter* c = index.FindCharacter(id);
    if (c) StepCharacter(*c);
  }
  for (DWORD id : m_RemovedChars) index.DeleteCharacter(id);
  m_RemovedChars.clear();
}

void CGameWnd::StepCharacter(CSimpleCharacter& c) {
  SCurAction& a = c.m_CurAction;
  c.ClrTexFront();
  c.ClrTexBack();
  c.UpdateShowFade(m_dwFrameTime);
  const char* name = c.GetInfoText(0);
  for (SFollowRecord* f : {&m_Follow, &m_Chase}) {
    if (f->bOn && f->bStarted && !f->bFound && name && f->szName[0] && std::strcmp(f->szName, name) == 0) {
      f->dwTarget = c.GetId();
      f->pTarget = &c;
    }
  }
  if (g_pCharacter) g_pCharacter->m_MagicShow.UpdateStateEffects(c.GetId(), c.GetStateBits());
  const DWORD state = c.GetStateBits();
  if (a.nElapsed >= a.nDuration) {
    if (a.nKind == ACTION_WORK && (state & kCharLoopState)) {
      a.nElapsed = a.nDuration / 3;
    } else if (a.nKind == kCharSpin && (state & kCharSpinState)) {
      a.nDuration = 16 * a.nFrameCount;
      a.nElapsed = a.nDuration / 2;
    } else {
      ApplyTargetHits(&a.pTargets);
      if (a.nKind == ACTION_DEATH) {
        if (a.nInfo2[0] == kCharRising && !(state & STATE_DEAD) && c.IsDead()) c.SetDead(0);
        if (c.IsDead()) {
          a.nElapsed = a.nDuration - 1;
          return;
        }
        if (g_pCharacter) g_pCharacter->m_MagicShow.MarkShow(kCharRisingShow, c.GetId(), 0, SHOW_ENDED);
      } else if (a.nKind == ACTION_STRUCK && c.RestoreAction()) {
        return;
      }
      EndCharAction(c);
      return;
    }
  }
  a.nAux = a.nDuration > 0 ? static_cast<int>(static_cast<long long>(a.nFrameCount) * a.nElapsed / a.nDuration) : 0;
  const int total = a.nDuration;
  IMagicCase* mc = c.GetMagicCase();
  switch (a.nKind) {
    case 0:
      if (c.GetNextStepSource() != 0) {
        EndCharAction(c);
        return;
      }
      break;
    case ACTION_WALK:
    case ACTION_RUN: {
      const SStepPoint p = InterpolateStep(a.nStartX, a.nStartY, a.nPixelX, a.nPixelY, a.nElapsed, total);
      if (p.nTileX != c.m_nX || p.nTileY != c.m_nY) g_pGlobalData->m_MapArray.AddCharacter(p.nTileX, p.nTileY, c.GetId(), true);
      c.MoveTo(p.nTileX, p.nTileY);
      c.m_nPixelX = p.nOffsetX;
      c.m_nPixelY = p.nOffsetY;
      if ((a.nFlags & kCharServerFlag) && a.nElapsed >= total - 1) ApplyTargetHits(&a.pTargets);
      break;
    }
    case ACTION_ATTACK:
      if (mc && !mc->Deal()) {
        EndCharAction(c);
        return;
      }
      if (a.nElapsed >= 2 * total / 3) ApplyTargetHits(&a.pTargets);
      if (a.nElapsed >= total - 1 && (c.m_byInfo[CHAR_OPTION1] & kStepOntoTarget)) c.MoveInIndex(a.nStartX, a.nStartY);
      break;
    case ACTION_WORK:
      if ((mc && !mc->Deal()) || (IsSlowAction(a.nInfo2[0]) && !(state & kCharLoopState) && a.nElapsed >= total / 3)) {
        EndCharAction(c);
        return;
      }
      break;
    case ACTION_DEATH:
      if (a.nInfo2[0] == kCharRising && !(state & STATE_DEAD) && c.IsDead()) c.SetDead(0);
      if (!c.IsDead()) {
        if (g_pCharacter) g_pCharacter->m_MagicShow.MarkShow(kCharRisingShow, c.GetId(), 0, SHOW_ENDED);
        EndCharAction(c);
        return;
      }
      break;
    case 8:
      if (!(c.GetKind() == KIND_PLAYER && (state & kCharPlayState))) {
        EndCharAction(c);
        return;
      }
      break;
    default:
      break;
  }
  a.nElapsed++;
  const bool moving = (a.nKind == ACTION_WALK || a.nKind == ACTION_RUN) && a.nDuration - a.nElapsed > 0;
  if ((state & kCharHoldState) || ((state & kCharFreezeState) && !moving)) a.nElapsed--;
  if ((a.nKind == 0 || a.nKind == ACTION_IDLE) && c.GetNextStepSource() != 0) CharDoNextStep(&c);
}

void CGameWnd::EndCharAction(CSimpleCharacter& c) {
  if (!c.RestoreAction()) CharDoNextStep(&c);
}

// ---- sliding ground items --------------------------------------------------------------------

void CGameWnd::DealGoodMove(tagMapGood* g) {
  if (!g || !g->Move.nState || !g_pGlobalData) return;
  tagMapGood::SMove& m = g->Move;
  if (m.dwFrame == g_dwViewFrame) return;  // stepped already: the item moved into a bucket drawn later
  m.dwFrame = g_dwViewFrame;
  if (m.nElapsed >= m.nTotal) {
    m.nState = 0;
    return;
  }
  const SStepPoint p = InterpolateStep(m.nStartX, m.nStartY, m.nDeltaX, m.nDeltaY, m.nElapsed, m.nTotal);
  if (p.nTileX != g->nX || p.nTileY != g->nY) g_pGlobalData->m_MapArray.AddGood(p.nTileX, p.nTileY, g->dwId, true);
  g->SetPos(p.nTileX, p.nTileY);
  m.nOffsetX = p.nOffsetX;
  m.nOffsetY = p.nOffsetY;
  m.nElapsed++;
}

// ---- the read-ahead --------------------------------------------------------------------------

void CGameWnd::RequestCells(int x0, int x1, int y0, int y1, DWORD tileFlags, int objectRows, DWORD objectFlags) {
  ForCellPictures(
      *g_pGameMap, x0, x1, y0, y1, objectRows, [&](DWORD key) { Request(key, tileFlags); },
      [&](DWORD word) {
        if (ObjectWanted(word)) Request(word, objectFlags);
      });
}

void CGameWnd::DealCache(int cx, int cy) {
  CGameMap* map = g_pGameMap;
  if ((cx == 0 && cy == 0) || !map || !map->m_pCells) return;
  const int ox = m_nCache[0], oy = m_nCache[1];
  const int mx = std::abs(cx - ox), my = std::abs(cy - oy);
  if (mx < 2 && my < 2) return;
  const int hw = m_nHalfWidth + kCacheColumns, hh = m_nHalfHeight + kCacheRows;
  if (mx + my > kCacheJump) {
    RequestCells(cx - hw, cx + hw, cy - hh, cy + hh, kCacheFlagsAll, kCacheObjectRows, kCacheFlagsAll);
  } else {
    if (cx != ox) {
      // The columns that enter on the side the view moved to, across the rows both views share.
      const int x0 = cx > ox ? ox + hw + 1 : cx - hw, x1 = cx > ox ? cx + hw : ox - hw - 1;
      const int y0 = std::max(cy, oy) - hh, y1 = std::min(cy, oy) + hh;
      RequestCells(x0, x1, y0, y1, kCacheFlagsEnter, kCacheObjectRows, kCacheFlagsAll);
    }
    if (cy != oy) {
      const int y0 = cy > oy ? oy + hh + 1 : cy - hh, y1 = cy > oy ? cy + hh : oy - hh - 1;
      RequestCells(cx - hw, cx + hw, y0, y1, kCacheFlagsEnter, kCacheObjectRows, kCacheFlagsAll);
    }
  }
  m_nCache[0] = cx;
  m_nCache[1] = cy;
}

void CGameWnd::PreReadMapTex(int cx, int cy) {
  CGameMap* map = g_pGameMap;
  if (!map || !map->m_pCells || !g_pTexManage) return;
  const int mx = m_nHalfWidth + kPreReadMargin, my = m_nHalfHeight + kPreReadMargin;
  DWORD last = 0, highest = 0;
  auto request = [&](DWORD key) {
    Request(key, 0);
    last = key;
    highest = std::max(highest, key);
  };
  ForCellPictures(*map, cx - mx, cx + mx, cy - my, cy + my, kPreReadObjectRows, request, [&](DWORD word) {
    if ((word & 0xFFFF) && word < 0x1000000) request(word);
  });
  if (!last) return;
  // Waits for the loader, but never longer than the limit: a picture that
  // never loads (state 1 for ever) does not hang the game; a failed one
  // (state 3) ends the wait at once.
  const DWORD start = GetTickCount();
  while ((g_pTexManage->FindTex(1, last) == 1 || g_pTexManage->FindTex(1, highest) == 1) &&
         GetTickCount() - start < kPreReadLimitMs) {
    Sleep(1);
  }
}
