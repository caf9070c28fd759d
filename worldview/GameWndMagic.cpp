// Magic shows in the world view: a show key turned into running stages
// (CreateMagic, the one place every show starts), their frame (DealMagic,
// ShowMagic: advance, hide the owner, apply hits, place, sound, draw), the
// stages that follow (NextMagicStage), where a stage's picture goes
// (PushTexStore), and missiles (DealMagicFlying, RefleshFlyObject, WillBlast).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/Direction.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootWindow.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "worldview/GameWnd.h"

namespace {

// In the show's description the bit also restricts CreateMagic: a show flagged with it is refused
// unless the caller's kind carries the same bit.
constexpr DWORD kForcedKind = SHOW_FORCED;          // bit 27: the owner may be off the map
constexpr DWORD kKeepTargetKind = 0x100;            // bit 8: keeps the target id
constexpr DWORD kWaitAnswerKind = SHOW_OWN_CAST;    // bit 29: lives until the server answers
constexpr DWORD kMaskHitsAtCycle = 0x1000, kMaskHitsAtEnd = 0x2000, kMaskSoundEachCycle = 0x4000;
// These choose how ShowMagic places a stage. The bits are tested in the order owner, target,
// flying, fixed, and the first one set decides.
constexpr DWORD kMaskFollowOwner = 0x20, kMaskFollowTarget = 0x40, kMaskFlying = 0x80, kMaskFixed = 0x10;
// PushTexStore reads the first four: a row bit wins over the rest, and the top bit cancels front
// and back. The flip bit changes the draw kind of a mirrored picture from 2 to 3.
constexpr DWORD kMaskRow = 0x1, kMaskFront = 0x2, kMaskBack = 0x4, kMaskTop = 0x8, kMaskFlipKind = 0x8000;
constexpr DWORD kMaskOneChild = 0x1000000, kMaskMaleSound = 0x2000000, kMaskFemaleSound = 0x4000000;
// The first bit makes a missile's arrival end its stage. With the second also set, the arrival
// ends the stage only while the target can still be located.
constexpr DWORD kMaskArrive = 0x200, kMaskArriveLost = 0x400;
constexpr DWORD kHideOwnerFlag = 0x1000000;
constexpr int kFarPixels = 1280;
constexpr WORD kOneChildCounterKey = 365;
constexpr WORD kRingHitKey = 215, kRingKey = 216, kShakeKey1 = 523, kShakeKey2 = 783, kFlashKey = 581;

// The extra shows a few keys scatter around their owner.
struct SScatter {
  WORD wKey;
  int nCount;
  // One of the four is drawn at random for each extra show, so a key listed twice only fills up
  // the array.
  WORD wKeys[4];
  bool bWide;  // 7 - rand % 14, 8 - rand % 16; else one of four corners plus 0-2
};
const SScatter kScatters[] = {
    {183, 4, {518, 519, 520, 521}, false},
    {192, 32, {585, 586, 587, 588}, true},
    {193, 4, {592, 593, 592, 593}, false},
};
// Tile offsets from the owner. With the added 0-2 each axis lands in -7 to -5 or 4 to 6, so
// nothing falls next to the owner.
const int kCorners[4][2] = {{-7, -7}, {4, -7}, {4, 4}, {-7, 4}};

// Pixels a flying stage is drawn back by, by key and 8-way direction.
struct SFlyOffsets {
  WORD wKey;
  int xy[8][2];
};
const SFlyOffsets kFlyOffsets[] = {
    {180, {{0, -48}, {14, -14}, {32, 0}, {32, 16}, {0, 64}, {-32, 16}, {-32, 0}, {-14, 14}}},
    {154, {{0, -32}, {14, -14}, {32, 0}, {32, 16}, {0, 48}, {-32, 16}, {-32, 0}, {-14, 14}}},
    {229, {{0, -32}, {14, -14}, {32, 0}, {32, 16}, {0, 48}, {-32, 16}, {-32, 0}, {-14, 14}}},
    {232, {{0, 80}, {-48, 68}, {-68, 0}, {-48, -60}, {0, -80}, {40, -60}, {68, 0}, {48, 68}}},
};

// The weapon looks (the item in equipment slot 15) that change the keys of
// the strike shows. Only the rows known so far are listed; any other looks
// takes the stated fallback.
struct SWeaponKey {
  // Both ends belong to the range; equal ends match a single looks value.
  WORD wLooksFrom, wLooksTo;
  WORD wKey;
};
const SWeaponKey kStrikeKeys[] = {  // keys 2 and 72; the first four rows also serve key 72
    {34046, 34046, 248}, {34048, 34048, 248}, {34027, 34027, 250}, {2914, 2914, 15},
    {15120, 15120, 16},  {7028, 7037, 270},   {6743, 6743, 255},   {8256, 8256, 893},
};
// Key 72 searches just this many rows from the top of kStrikeKeys, so a row inserted or moved
// among them changes what key 72 can find.
constexpr int kStrikeKeysFor72 = 4;
constexpr WORD kStrike72Fallback = 15;
const SWeaponKey kSwingKeys[] = {  // keys 50 and 65
    {2913, 2913, 39}, {15119, 15119, 41}, {34026, 34026, 251}, {34045, 34045, 249},
    {34047, 34047, 249}, {7747, 7747, 800}, {8256, 8256, 892},
};
constexpr WORD kSwingFallback = 39;
// Key 65 reads the swing rows with these differences.
constexpr WORD kKey65Looks2913 = 40;
const WORD kKey65Absent[] = {15119, 7044, 7045, 7061, 7911};
constexpr WORD kKey65AbsentFrom = 7914;

// The first matching row wins. A null result leaves the fallback to the caller, because the keys
// differ in theirs.
const SWeaponKey* FindWeaponRow(const SWeaponKey* rows, int count, WORD looks) {
  for (int i = 0; i < count; i++) {
    if (looks >= rows[i].wLooksFrom && looks <= rows[i].wLooksTo) return &rows[i];
  }
  return nullptr;
}

// A factor of 2 doubles the ticks a stage lasts and halves the distance a missile moves per tick,
// so both keep their pace when frames come twice as often.
int ShowSpeed() { return g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2 ? 2 : 1; }

CSimpleCharacter* OnMap(DWORD id) {
  return id && g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(id) : nullptr;
}
bool IsSelf(DWORD id) { return g_pCharacter && id && g_pCharacter->GetId() == id; }

CMagicShowControl* ShowControl() { return g_pCharacter ? &g_pCharacter->m_MagicShow : nullptr; }

}  // namespace

// Swaps the key for the own player's weapon and leaves other owners' keys alone. With looks 7030,
// key 2 becomes 270, but key 72 sees only the first four rows and becomes 15. With unlisted looks,
// key 2 stays 2.
WORD CGameWnd::WeaponShowKey(WORD key, DWORD owner) {
  if (!IsSelf(owner) || (key != 2 && key != 72 && key != 50 && key != 65)) return key;
  const tagGood& weapon = g_pCharacter->m_Items[PACKS_EQUIP + 15];
  if (!weapon.GetSerial()) return key;
  const WORD looks = weapon.GetLooks();
  if (key == 2 || key == 72) {
    const int count = static_cast<int>(sizeof kStrikeKeys / sizeof kStrikeKeys[0]);
    const SWeaponKey* row = FindWeaponRow(kStrikeKeys, key == 72 ? kStrikeKeysFor72 : count, looks);
    if (row) return row->wKey;
    return key == 72 ? kStrike72Fallback : key;
  }
  // These exceptions must come before the table search. Looks 2913 give 40 instead of 39, 15119
  // gives 39 instead of 41, and everything from 7914 up gives 39. Of the table's rows, key 65 thus
  // still reaches only 7747, which gives 800.
  if (key == 65) {
    if (looks == 2913) return kKey65Looks2913;
    for (WORD absent : kKey65Absent) {
      if (looks == absent) return kSwingFallback;
    }
    if (looks >= kKey65AbsentFrom) return kSwingFallback;
  }
  const SWeaponKey* row = FindWeaponRow(kSwingKeys, static_cast<int>(sizeof kSwingKeys / sizeof kSwingKeys[0]), looks);
  return row ? row->wKey : kSwingFallback;
}

// Finds a character's tile and its pixel position measured from that tile's corner; 32 and 16 are
// the middle of a 64 by 32 tile. On failure the tile is -1, -1 and the pixels are the middle, so
// callers must test the result before using the tile.
bool getXYFromID(DWORD id, int& tileX, int& tileY, int& pixelX, int& pixelY) {
  tileX = tileY = -1;
  pixelX = 32;
  pixelY = 16;
  if (IsSelf(id)) {
    tileX = g_pCharacter->m_nX;
    tileY = g_pCharacter->m_nY;
    pixelX = g_pCharacter->m_nPixelX + 32;
    pixelY = g_pCharacter->m_nPixelY + 16;
    return true;
  }
  const CSimpleCharacter* c = OnMap(id);
  if (!c) return false;
  tileX = c->m_nX;
  tileY = c->m_nY;
  pixelX = c->m_nPixelX + 32;
  pixelY = c->m_nPixelY + 16;
  return true;
}

bool CGameWnd::GetDirBetween(DWORD id1, DWORD id2, int& dir) {
  int x1, y1, x2, y2, px, py;
  if (!getXYFromID(id1, x1, y1, px, py) || !getXYFromID(id2, x2, y2, px, py)) return false;
  // The destination goes first and the origin second, as in RefleshFlyObject, so the direction
  // runs from id1 towards id2. On failure dir keeps the caller's value.
  dir = GetDir16(x2, y2, x1, y1);
  return true;
}

// Keys without a row get no offset. The direction is in eighths, so callers halve the node's
// sixteenths first: key 180 with node direction 4 reads entry 2, and ShowMagic draws the missile
// 32 pixels further left.
void CGameWnd::GetFlyOffset(WORD key, int dir, int& x, int& y) {
  x = y = 0;
  for (const SFlyOffsets& row : kFlyOffsets) {
    if (row.wKey != key) continue;
    x = row.xy[dir & 7][0];
    y = row.xy[dir & 7][1];
  }
}

// ---- creating a show -----------------------------------------------------------------------

magic_show_t* CGameWnd::AddStageNode(CMagicShowControl& shows, magic_ref_count_t* record, des_node_t* stage,
                                     float x, float y, int dir) {
  // The effect is looked up before a node is taken, so a stage with an unknown effect leaves
  // neither a stray node nor an extra reference on the record.
  const effect_des_t* e = shows.GetEffectDes(stage->dwEffectId);
  if (!e) return nullptr;
  magic_show_t* node = shows.NewShowNode();
  if (!node) return nullptr;
  node->fOffsetX = x;
  node->fOffsetY = y;
  node->pRecord = record;
  // All stages of a show share one record, and each node counts as one reference. ShowMagic treats
  // a record with a count of zero as finished.
  record->wRefCount++;
  node->nDirection = dir;
  node->pNode = stage;
  node->wImageCount = e->wImageCount;
  node->wDuration = static_cast<WORD>(e->wDuration * ShowSpeed());
  return node;
}

magic_show_t* CGameWnd::CreateMagic(WORD key, DWORD kind, DWORD owner, DWORD target) {
  GUARD("CGameWnd::CreateMagic");
  CMagicShowControl* shows = ShowControl();
  if (!shows) return nullptr;
  // The swap comes before the description is looked up and the record filled, so all later tests
  // on wKey see the weapon's key and not the one asked for.
  key = WeaponShowKey(key, owner);
  if (!owner || !key) return nullptr;
  const magic_des_t* des = shows->GetMagicDes(key);
  if (!des || !des->pRoot || !des->pRoot->pChild) return nullptr;
  if ((des->dwFlags & kForcedKind) && !(kind & kForcedKind)) return nullptr;
  magic_ref_count_t* record = NewMagicShow();
  if (!record) return nullptr;
  record->dwKind = kind;
  record->wKey = key;
  record->dwOwner = owner;
  record->wKindLow = static_cast<WORD>(kind);
  record->dwTarget = target;
  // Node directions count in sixteenths of a circle and characters face in eighths, hence the
  // doubling. A forced show whose owner is off the map keeps direction 0.
  int dir = 0;
  if (IsSelf(owner)) {
    record->wStartX = static_cast<WORD>(g_pCharacter->m_nX);
    record->wStartY = static_cast<WORD>(g_pCharacter->m_nY);
    dir = 2 * g_pCharacter->GetDir();
  } else if (const CSimpleCharacter* c = OnMap(owner)) {
    record->wStartX = static_cast<WORD>(c->m_nX);
    record->wStartY = static_cast<WORD>(c->m_nY);
    dir = 2 * c->GetDir();
  } else if (!(kind & kForcedKind)) {
    DeleteMagicShow(record);
    return nullptr;
  }
  if (IsSelf(owner) && !record->dwTarget && RootWindow()) record->dwTarget = RootWindow()->CurrentTarget();
  // The target's tile is stored before its id may be dropped. A show aimed at a dead character or
  // an NPC therefore still lands on that tile, though it no longer follows the character.
  if (IsSelf(record->dwTarget)) {
    record->wTargetX = static_cast<WORD>(g_pCharacter->m_nX);
    record->wTargetY = static_cast<WORD>(g_pCharacter->m_nY);
    if (g_pCharacter->IsDead() && !(kind & kKeepTargetKind)) record->dwTarget = 0;
  } else if (const CSimpleCharacter* t = OnMap(record->dwTarget)) {
    record->wTargetX = static_cast<WORD>(t->m_nX);
    record->wTargetY = static_cast<WORD>(t->m_nY);
    const bool keeps = (kind & kKeepTargetKind) || (!t->IsDead() && t->GetKind() != KIND_NPC);
    if (!keeps) record->dwTarget = 0;
  } else {
    record->dwTarget = 0;
  }
  // With neither a target nor a target tile, the show goes to the tile under the mouse. A tile of
  // 0, 0 counts as not set.
  if (!record->wTargetX && !record->wTargetY && !record->dwTarget) {
    int mx = 0, my = 0;
    GetMouseTile(mx, my);
    record->wTargetX = static_cast<WORD>(mx);
    record->wTargetY = static_cast<WORD>(my);
  }
  // A kind that keeps its target skips the opening stages and starts from the looping one.
  des_node_t* first = (kind & kKeepTargetKind) ? FindMagicDesNode(NODE_LOOP, des->pRoot->pChild) : des->pRoot->pChild;
  magic_show_t* last = nullptr;
  // Siblings run side by side on the same record, each starting from the middle of the tile.
  for (des_node_t* stage = first; stage; stage = stage->pSibling) {
    if (magic_show_t* node = AddStageNode(*shows, record, stage, 32.0f, 16.0f, dir)) last = node;
  }
  // No node refers to the record yet, so it has to be deleted here.
  if (!last) {
    DeleteMagicShow(record);
    return nullptr;
  }
  for (const SScatter& s : kScatters) {
    if (s.wKey != key) continue;
    for (int i = 0; i < s.nCount; i++) {
      // The recursion stops after one level because none of the scattered keys has a row in
      // kScatters. A new row must not scatter a key that leads back to itself. Passing the owner
      // as target makes the owner's tile the starting point of the shift below.
      magic_show_t* extra = CreateMagic(s.wKeys[platform::Random() % 4], kind, owner, owner);
      if (!extra || !extra->pRecord) continue;
      int dx = 0, dy = 0;
      if (s.bWide) {
        dx = 7 - platform::Random() % 14;
        dy = 8 - platform::Random() % 16;
      } else {
        const int* corner = kCorners[platform::Random() % 4];
        dx = corner[0] + platform::Random() % 3;
        dy = corner[1] + platform::Random() % 3;
      }
      // Only the target tile moves. For an owner at 100, 100, the corner 4, -7 with random parts 2
      // and 1 gives 106, 94.
      extra->pRecord->wTargetX = static_cast<WORD>(extra->pRecord->wTargetX + dx);
      extra->pRecord->wTargetY = static_cast<WORD>(extra->pRecord->wTargetY + dy);
    }
  }
  // Callers get only the last node of the first stage, but can reach what its siblings share
  // through pRecord.
  return last;
}

// ---- the frame -----------------------------------------------------------------------------

void CGameWnd::FinishMagic(magic_show_t* node) {
  GUARD("CGameWnd::FinishMagic");
  // A node finished during the pass is skipped by the rest of it.
  std::replace(m_DealNodes.begin(), m_DealNodes.end(), node, static_cast<magic_show_t*>(nullptr));
  if (CMagicShowControl* shows = ShowControl()) shows->FinishMagic(node);
}

// Runs once per frame: it empties the draw lists, then lets each node advance and queue its
// picture again. Tile a, b is the origin of the view and c, d a pixel shift added to every
// position.
void CGameWnd::DealMagic(int a, int b, int c, int d) {
  GUARD("CGameWnd::DealMagic");
  m_bBlackScreenDrawn = 0;
  // The frame draw has emptied the lists; what a pass without a frame left is freed.
  FreeTexShowList(&m_pBottomShows);
  FreeTexShowList(&m_pTopShows);
  for (tex_show_t*& row : m_pRowShows) FreeTexShowList(&row);
  CMagicShowControl* shows = ShowControl();
  if (!shows) return;
  // The pass walks the nodes there were when it began: those a stage adds
  // wait for the next frame, those finished meanwhile are skipped.
  m_DealNodes.clear();
  for (magic_show_t* n = shows->GetShowList(); n; n = n->pNext) {
    if (n->pNode) m_DealNodes.push_back(n);
  }
  // The slot is read afresh at each step, since finishing one show can blank the slots of nodes
  // that are still to come.
  for (size_t i = 0; i < m_DealNodes.size(); i++) {
    if (magic_show_t* n = m_DealNodes[i]) ShowMagic(a, b, c, d, n);
  }
  m_DealNodes.clear();
}

// Advances one stage by a tick. After a false result the node may already be finished and must not
// be used again.
bool CGameWnd::ShowMagic(int a, int b, int c, int d, magic_show_t* node) {
  GUARD("CGameWnd::ShowMagic");
  CMagicShowControl* shows = ShowControl();
  magic_ref_count_t* rec = node->pRecord;
  if (!shows || !rec || (rec->dwKind & SHOW_ENDED) || rec->wRefCount == 0 || !node->pNode) {
    FinishMagic(node);
    return false;
  }
  const DWORD mask = node->pNode->dwMask;
  const effect_des_t* e = shows->GetEffectDes(node->pNode->dwEffectId);
  if (!e) {
    FinishMagic(node);
    return false;
  }
  // Counted before use, so a stage's first frame has tick 1; PlayStageSound relies on this.
  node->nTicks++;
  const int duration = node->wDuration;
  // A stage of no frames is drawn still on its first image.
  node->wImage = duration > 0 ? static_cast<WORD>(node->wImageCount * node->nTicks / duration) : 0;
  const bool loop = (mask & NODE_LOOP) != 0;
  // A request to end stops looping stages only. The others run out their duration, so their end
  // hits and following stages still come.
  bool ending = (rec->dwKind & SHOW_ENDING) && loop;
  // The effect's own picture count. The node's count can differ, since NextMagicStage overrides it
  // for timed stages.
  const int count = e->wImageCount;
  // The owner hides during part of the first stage.
  const magic_des_t* des = shows->GetMagicDes(rec->wKey);
  if (des && (des->dwFlags & kHideOwnerFlag)) {
    // These keys hide the owner from the first image, the other hiding shows from image 5. Image
    // 12 brings the owner back in both cases.
    const bool early = rec->wKey == 384 || rec->wKey == 782 || (rec->wKey >= 603 && rec->wKey <= 653);
    const int hideAt = early ? 0 : 5;
    BYTE* hidden = IsSelf(rec->dwOwner) ? &g_pCharacter->m_bHidden : nullptr;
    if (CSimpleCharacter* o = hidden ? nullptr : OnMap(rec->dwOwner)) hidden = &o->m_bHidden;
    if (hidden && node->wImage == hideAt) *hidden = 1;
    if (hidden && node->wImage == 12) *hidden = 0;
  }
  int soundX = 0, soundY = 0;
  // True at the start of each run through the pictures. The count test keeps an effect without
  // pictures from dividing by zero.
  if (node->wImage == 0 || (count > 0 && node->wImage % count == 0)) {
    if (mask & kMaskHitsAtCycle) ApplyTargetHits(&rec->pHits);
    soundX = rec->wStartX;
    soundY = rec->wStartY;
  }
  // Key 7 lands its hits halfway through: with 14 pictures, at image 7.
  if (rec->wKey == 7 && rec->pHits && count > 10 && node->wImage == count / 2) ApplyTargetHits(&rec->pHits);
  if (loop && !(mask & kMaskFlying) && (mask & kMaskHitsAtCycle)) ApplyTargetHits(&rec->pHits);
  // Ticks start at 1 and the stage ends one short of its duration, so 24 ticks finish on tick 23,
  // before the image number can reach the full count.
  if (node->nTicks >= duration - 1) {
    if (rec->dwKind & kWaitAnswerKind) {
      // An own cast outlives its duration until the server answers, with this cap in case no
      // answer comes: the picture count plus 250 ticks, or plus 500 at double speed. It then
      // finishes without end hits or following stages.
      const int limit = count + (ShowSpeed() == 2 ? 500 : 250);
      if (node->nTicks > limit || !g_pCharacter->IsWaitingServer()) {
        FinishMagic(node);
        return false;
      }
      // While waiting, a stage that does not loop holds its last picture.
      if (!loop && count > 0) node->wImage = static_cast<WORD>(count - 1);
    } else if (!loop) {
      ending = true;
    }
  }
  int n = 0, m = 0;
  if (mask & kMaskFollowOwner) {
    int tx, ty, px, py;
    if (!getXYFromID(rec->dwOwner, tx, ty, px, py)) {
      FinishMagic(node);
      return false;
    }
    // Tiles are 64 by 32 pixels. An owner two tiles right of a, standing in the middle of its tile
    // with no shift, is at 2 * 64 + 32 = 160.
    n = (tx - a) * 64 + px + c;
    m = (ty - b) * 32 + py + d;
    if (node->wImage == 0) {
      soundX = tx;
      soundY = ty;
    }
    // Bits 16-23 hold a stage kind. For a stage that follows its owner, a kind other than 0 hands
    // the rest of the frame to DrawKindStage, so the sound, picture and ending code below is not
    // reached.
    const int kind = static_cast<int>((mask >> 16) & 0xFF);
    if (kind) return DrawKindStage(kind, n - 64 + e->nOffsetX, m + 12 + e->nOffsetY, node, e, ending);
  } else if (mask & kMaskFollowTarget) {
    int tx, ty, px, py;
    if (getXYFromID(rec->dwTarget, tx, ty, px, py)) {
      n = (tx - a) * 64 + px + c;
      m = (ty - b) * 32 + py + d;
    } else {
      // Without its target a looping stage ends, while a single run plays out on the tile recorded
      // when the show began.
      if (loop) ending = true;
      tx = rec->wTargetX;
      ty = rec->wTargetY;
      n = (tx - a) * 64 + static_cast<int>(node->fOffsetX) + c;
      m = (ty - b) * 32 + static_cast<int>(node->fOffsetY) + d;
    }
    if (node->wImage == 0) {
      soundX = tx;
      soundY = ty;
    }
  } else if (mask & kMaskFlying) {
    if (!DealMagicFlying(node, ending)) {
      FinishMagic(node);
      return false;
    }
    int fx = 0, fy = 0;
    GetFlyOffset(rec->wKey, node->nDirection / 2, fx, fy);
    n = (rec->wStartX - a) * 64 + static_cast<int>(node->fOffsetX) - fx + c;
    m = (rec->wStartY - b) * 32 + static_cast<int>(node->fOffsetY) - fy + d;
    if (IsFar(n, m)) {
      FinishMagic(node);
      return false;
    }
  } else if (mask & kMaskFixed) {
    const int kind = static_cast<int>((mask >> 16) & 0xFF);
    // Kind 3 stays on the tile where the owner stood at the start; other kinds use the target
    // tile.
    const int tx = kind == 3 ? rec->wStartX : rec->wTargetX, ty = kind == 3 ? rec->wStartY : rec->wTargetY;
    if (node->wImage == 0) {
      soundX = rec->wTargetX;
      soundY = rec->wTargetY;
    }
    n = (tx - a) * 64 + static_cast<int>(node->fOffsetX) + c;
    m = (ty - b) * 32 + static_cast<int>(node->fOffsetY) + d;
    // A fixed show is dropped once the player is too far away: the player's tile minus the show's
    // must stay within -14 to 13 across and -14 to 14 down.
    const int ox = g_pCharacter->m_nX - tx, oy = g_pCharacter->m_nY - ty;
    if (ox < -14 || ox > 13 || oy < -14 || oy > 14 || IsFar(n, m)) {
      FinishMagic(node);
      return false;
    }
  }
  PlayStageSound(node, e, mask, soundX, soundY);
  if (!IsFar(n, m) || !ending) PushStageImage(node, e, mask, n, m);
  if (!ending) return true;
  // The order matters. End hits are applied first, then the next stages copy this node's record,
  // offset and direction, and only after that may the node be finished.
  if (mask & kMaskHitsAtEnd) ApplyTargetHits(&rec->pHits);
  NextMagicStage(node);
  FinishMagic(node);
  return false;
}

// The margin is 1280 pixels on each side: -1280 is still near and -1281 is far, while the width
// plus 1280 is already far.
bool CGameWnd::IsFar(int n, int m) const {
  return n <= -kFarPixels - 1 || m <= -kFarPixels - 1 || n >= m_nWidth + kFarPixels || m >= m_nHeight + kFarPixels;
}

void CGameWnd::PlayStageSound(magic_show_t* node, const effect_des_t* e, DWORD mask, int sx, int sy) {
  const bool first = node->nTicks == 1;
  const bool cycle = (mask & kMaskSoundEachCycle) && e->wImageCount && node->wImage % e->wImageCount == 0;
  if (!(first || cycle) || !g_pAudio || !g_pCharacter) return;
  const DWORD owner = node->pRecord->dwOwner;
  if ((mask & kMaskMaleSound) && !IsOwnerSex(owner, 0)) return;
  if ((mask & kMaskFemaleSound) && !IsOwnerSex(owner, 1)) return;
  const int px = g_pCharacter->m_nX, py = g_pCharacter->m_nY;
  // A zero coordinate means no known place, so nothing is played. ShowMagic leaves the place at 0,
  // 0 on frames where it sets none.
  if (!px || !py || !sx || !sy) return;
  node->nSound = AudioPlayEffectSound(e->wId, px, sx, py, sy, IsSelf(owner) ? 1 : 0);
}

// An owner who cannot be found has neither sex, so sounds bound to one stay silent.
bool CGameWnd::IsOwnerSex(DWORD id, int sex) {
  if (IsSelf(id)) return g_pCharacter->GetSex() == sex;
  const CSimpleCharacter* c = OnMap(id);
  return c && c->GetSex() == sex;
}

bool CGameWnd::IsPlayerCharacter(DWORD id) {
  if (IsSelf(id)) return true;
  const CSimpleCharacter* c = OnMap(id);
  return c && c->GetKind() == KIND_PLAYER;
}

void CGameWnd::PushStageImage(magic_show_t* node, const effect_des_t* e, DWORD mask, int n, int m) {
  int o = 0;
  bool flipped = false;
  const int dirs = e->byDirections;
  if (node->nDirection >= 1 && dirs >= 2) {
    // byDirections is one less than the number of directions. Only half the circle has pictures;
    // the rest is mirrored. With 7, node direction 12 becomes 6, drawn as 2 flipped. With 15,
    // direction 13 is drawn as 3 flipped.
    if (dirs < 15) {
      o = (node->nDirection / 2) % (dirs + 1);
      if (o >= 5 && o <= 7) {
        o = 8 - o;
        flipped = true;
      }
    } else {
      o = node->nDirection % (dirs + 1);
      if (o >= 9 && o <= 15) {
        o = 16 - o;
        flipped = true;
      }
    }
  }
  const int count = e->wImageCount, per = e->byPerDirection;
  // The high 16 bits of an image id carry the pack, the low bits the picture's number within it.
  const DWORD pack = static_cast<DWORD>(e->byPack + 33) << 16;
  const int index = count > 0 ? node->wImage % count : 0;
  tex_show_t* r = NewTexShow();
  if (!r) return;
  r->nKind = flipped && (mask & kMaskFlipKind) ? 3 : 2;
  r->nX = n - 128 + e->nOffsetX;
  r->nY = m - 152 + e->nOffsetY;
  // Each direction has its own block of per pictures. With base 100, 10 per direction, direction 2
  // and index 3, the number is 3 + 100 + 20 + 1 = 124.
  r->nImage = static_cast<int>(pack | static_cast<DWORD>((per > 0 ? index % per : index) + e->wBase + o * per + 1));
  r->nFirstId = r->nImage;
  r->nLastId = static_cast<int>(pack | static_cast<DWORD>(o * per + e->wBase + count));
  r->nBlend = e->byBlend;
  r->dwColour = 0xFFFFFFFF;
  r->fScale = flipped ? -1.0f : 1.0f;
  PushTexStore(node, r, e->nOffsetX - 128);
}

void CGameWnd::PushTexStore(magic_show_t* node, tex_show_t* r, int base) {
  GUARD("CGameWnd::PushTexStore");
  const DWORD mask = node->pNode ? node->pNode->dwMask : 0;
  if (mask & kMaskRow) {
    int layer = (r->nY - base + 16) / 32;
    // Pictures above or below the view go to the first or last row list, which keeps the index
    // inside m_pRowShows.
    if (layer < 0) layer = 0;
    if (layer > ROW_SHOW_LISTS - 1) layer = ROW_SHOW_LISTS - 1;
    PushTexShow(&m_pRowShows[layer], r);
    return;
  }
  if (!(mask & kMaskTop) && (mask & (kMaskFront | kMaskBack)) && node->pRecord) {
    // Front and back pictures are handed to the character itself, so they are drawn together with
    // it. If that character is not found, the picture falls through to the top list.
    const DWORD who = (mask & kMaskFollowTarget) ? node->pRecord->dwTarget : node->pRecord->dwOwner;
    if (IsSelf(who)) {
      (mask & kMaskFront) ? g_pCharacter->PushTexFront(r) : g_pCharacter->PushTexBack(r);
      return;
    }
    if (CSimpleCharacter* c = OnMap(who)) {
      (mask & kMaskFront) ? c->PushTexFront(r) : c->PushTexBack(r);
      return;
    }
  }
  PushTexShow(&m_pTopShows, r);
}

// ---- the stages that follow ----------------------------------------------------------------

magic_show_t* CGameWnd::NextMagicStage(magic_show_t* node) {
  CMagicShowControl* shows = ShowControl();
  magic_ref_count_t* rec = node ? node->pRecord : nullptr;
  if (!shows || !rec || (rec->dwKind & SHOW_ENDED) || rec->wRefCount == 0 || !node->pNode) return nullptr;
  const des_node_t* stage = node->pNode;
  const magic_des_t* des = shows->GetMagicDes(rec->wKey);
  // The children are counted first because a stage that starts just one of them needs the total
  // for the pick.
  int children = 0;
  for (des_node_t* ch = stage->pChild; ch; ch = ch->pSibling) children++;
  int only = -1;
  if (stage->dwMask & kMaskOneChild) {
    // Key 365 takes its children in turn through a counter shared by all such shows; other keys
    // pick at random.
    const int pick = rec->wKey == kOneChildCounterKey ? m_nOneChildCounter++ : platform::Random();
    only = pick % (children > 0 ? children : 1);
  }
  magic_show_t* last = nullptr;
  int i = 0;
  for (des_node_t* ch = stage->pChild; ch; ch = ch->pSibling, i++) {
    if (only >= 0 && i != only) continue;
    // A show whose description has a state does not start its looping child here.
    if ((ch->dwMask & NODE_LOOP) && des && des->dwState) continue;
    // The child carries on from where its parent stopped, which puts a blast at the missile's last
    // position.
    magic_show_t* created = AddStageNode(*shows, rec, ch, node->fOffsetX, node->fOffsetY, node->nDirection);
    if (!created) continue;
    last = created;
    if ((ch->dwMask >> 16) & 0xFF) {
      if (rec->wKey == 514) {
        rec->wTimed = 1;
        created->wImageCount = node->wImageCount;
        // The value times 0.025 gives ticks: 4000 makes 100 ticks, or 200 at double speed. The
        // parent's picture count is kept, so the pictures are spread over that time.
        created->wDuration = static_cast<WORD>(rec->wValues[1] * 0.025 * ShowSpeed());
      } else if (rec->wKey == 516) {
        rec->wTimed = 1;
        // With equal count and duration, the image number goes up by one on every tick.
        created->wImageCount = created->wDuration = static_cast<WORD>(50 * ShowSpeed());
      }
    }
  }
  if (!last) return nullptr;
  if (rec->wKey == kRingHitKey || rec->wKey == kRingKey) {
    StartRing(*rec, rec->wKey == kRingHitKey ? 577 : 578, rec->wKey == kRingHitKey);
  } else if (rec->wKey == kFlashKey) {
    PostWnd(3103, 3000, 0);
  } else if (rec->wKey == kShakeKey1 || rec->wKey == kShakeKey2) {
    PostWnd(2320, 660360, 0);
  }
  return last;
}

// Sends eight missiles outwards and, if asked, one more to each character on the hit list, which
// then carries that character's hits.
void CGameWnd::StartRing(magic_ref_count_t& rec, WORD key, bool hits) {
  const DWORD owner = rec.dwOwner;
  for (int i = 0; i < 8; i++) {
    magic_show_t* s = CreateMagic(key, 0, owner, owner);
    if (!s || !s->pRecord) continue;
    int dx = 0, dy = 0;
    GetDirStep(i, dx, dy);
    s->nDirection = 2 * i;
    // CreateMagic aimed the missile at its owner. Clearing the id makes it fly to the tile set
    // below, 16 steps out: from column 100 with step 1, to 116.
    s->pRecord->dwTarget = 0;
    s->pRecord->wTargetX = static_cast<WORD>(s->pRecord->wStartX + 16 * dx);
    s->pRecord->wTargetY = static_cast<WORD>(s->pRecord->wStartY + 16 * dy);
  }
  if (!hits) return;
  while (STargetData* entry = rec.pHits) {
    // The entry is unlinked before CreateMagic runs, so it belongs to one list at a time and the
    // loop always moves on.
    rec.pHits = entry->pNext;
    entry->pNext = nullptr;
    magic_show_t* s = CreateMagic(576, 0, owner, entry->dwTargetId);
    if (!s || !s->pRecord) {
      // Without a missile to carry them, the hits are applied at once and not lost.
      ApplyTargetHits(&entry);
      continue;
    }
    int dir = 0;
    if (GetDirBetween(owner, entry->dwTargetId, dir)) s->nDirection = dir;
    // Whatever list the new show has is freed first; from here on that show owns the entry.
    FreeTargetDataList(&s->pRecord->pHits);
    s->pRecord->pHits = entry;
  }
}

// ---- missiles ------------------------------------------------------------------------------

bool CGameWnd::DealMagicFlying(magic_show_t* node, bool& ending) {
  magic_ref_count_t& rec = *node->pRecord;
  const WORD key = rec.wKey;
  float slowness = static_cast<float>(ShowSpeed());
  bool homing = false;
  if (key == 202) {
    int tx, ty, px, py;
    if (!rec.dwTarget || !getXYFromID(rec.dwTarget, tx, ty, px, py)) return false;
    homing = true;
    // Slowness divides the speed, so 0.25 flies four times as fast and 2.3 less than half as fast.
    slowness *= 0.25f;
  } else if (key == 371) {
    slowness *= 1.4f;
  } else if (key == 232) {
    slowness *= 2.3f;
  }
  RefleshFlyObject(node, slowness, homing);
  // Set after the first aim, this locks the speed, so these missiles fly straight on even if the
  // target moves.
  if (key == 143 || key == 156 || key == 371 || key == 576) node->nSpawn = 1;
  node->fOffsetX += node->fSpeedX;
  node->fOffsetY += node->fSpeedY;
  if (node->fSpeedX == 0.0f && node->fSpeedY == 0.0f) {
    ending = true;
    return true;
  }
  // nArrived lets the arrival count once. A missile without the arrive bit flies on past its aim,
  // and if its course is locked it starts its next stages here, at the point of arrival.
  if (!node->nArrived && WillBlast(node)) {
    const DWORD mask = node->pNode->dwMask;
    if (!(mask & kMaskArrive)) {
      if (node->nSpawn == 1) NextMagicStage(node);
    } else {
      int tx, ty, px, py;
      if (getXYFromID(rec.dwTarget, tx, ty, px, py) || !(mask & kMaskArriveLost)) ending = true;
    }
    node->nArrived = 1;
  }
  return true;
}

void CGameWnd::RefleshFlyObject(magic_show_t* node, float slowness, bool homing) {
  if (slowness <= 0.0f) slowness = 1.0f;
  // A locked missile keeps its speed; homing ones are aimed again on every tick.
  if (node->nSpawn && !homing) return;
  magic_ref_count_t& rec = *node->pRecord;
  int dx = 0, dy = 0, tx, ty, px, py;
  // While the target can be found, the path left is measured from the missile's present position
  // and nSpawn stays 0, so the next tick aims again.
  if (getXYFromID(rec.dwTarget, tx, ty, px, py)) {
    dx = (tx - rec.wStartX) * 64 - static_cast<int>(node->fOffsetX) + px;
    dy = (ty - rec.wStartY) * 32 - static_cast<int>(node->fOffsetY) + py;
    node->nSpawn = 0;
  } else {
    // A lost target leaves the recorded tile as the aim. The course from tile to tile is worked
    // out once and then locked by nSpawn.
    dx = (rec.wTargetX - rec.wStartX) * 64;
    dy = (rec.wTargetY - rec.wStartY) * 32;
    node->nSpawn = 1;
    if (homing) {
      dx -= static_cast<int>(node->fOffsetX);
      dy -= static_cast<int>(node->fOffsetY);
    }
  }
  // Tiles are twice as wide as high, so halving x makes a step count the same in both directions.
  const int h = dx / 2;
  const float dist = std::sqrt(static_cast<float>(h) * static_cast<float>(h) + static_cast<float>(dy) * dy) * 1.5f;
  if (dist == 0.0f) {
    node->fSpeedX = 0.0f;
    return;
  }
  // The factor 1.5 in dist makes the pace two thirds of a tile per tick at slowness 1. For dx 640
  // and dy 0, h is 320 and dist 480, so the speed is 64 * 320 / 480, about 42.7 pixels.
  node->fSpeedX = (64.0f / slowness) * static_cast<float>(h) / dist;
  node->fSpeedY = (32.0f / slowness) * static_cast<float>(dy) / dist;
  // A player's missile turns towards its aim on its first tick only; other owners' missiles keep
  // the direction they were created with.
  if (node->nTicks <= 1 && IsPlayerCharacter(rec.dwOwner)) node->nDirection = GetDir16(h, dy, 0, 0);
}

// Tells whether the missile is close enough to its aim to count as arrived. A show whose start and
// target tiles are the same arrives at once; one whose target cannot be found does not arrive.
bool CGameWnd::WillBlast(magic_show_t* node) {
  const magic_ref_count_t& rec = *node->pRecord;
  if (rec.wStartX == rec.wTargetX && rec.wStartY == rec.wTargetY) return true;
  int dx = 0, dy = 0;
  if (rec.dwTarget) {
    int tx, ty, px, py;
    if (!getXYFromID(rec.dwTarget, tx, ty, px, py)) return false;
    dx = (tx - rec.wStartX) * 64 - static_cast<int>(node->fOffsetX) + px;
    dy = (ty - rec.wStartY) * 32 - static_cast<int>(node->fOffsetY) + py;
  } else {
    // Without a target id the aim is the middle of the target tile.
    dx = (rec.wTargetX - rec.wStartX) * 64 - static_cast<int>(node->fOffsetX) + 32;
    dy = (rec.wTargetY - rec.wStartY) * 32 - static_cast<int>(node->fOffsetY) + 16;
  }
  // An ellipse of 80 by 40 pixels around the aim, with x halved as for the speed. An offset of 60,
  // 20 gives 900 + 400 = 1300 and arrives; 60, 30 gives 1800 and does not. The wide type keeps the
  // squares of long distances from overflowing.
  return static_cast<long long>(dx) * dx / 4 + static_cast<long long>(dy) * dy <= 1600;
}
