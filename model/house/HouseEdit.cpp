// The house scene's edit mode: the owner takes furniture from his pack, puts
// it down, moves placed pieces, turns them and sends them back. Every position
// is checked against the floor, the walls, the obstacles and the players
// standing there; the server answers with the doodad messages.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/Good.h"
#include "engine/core/Audio.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "model/help/NewBieGuide.h"
#include "model/house/DoodadAppear.h"
#include "model/house/HouseSceneData.h"
#include "engine/game/RootPost.h"
#include "world/Character.h"
#include "world/MapArray.h"

namespace {

constexpr int kSoundRefused = 37;
constexpr int kKeyEscape = 27;
constexpr int kGuideHouse = 2, kGuidePack = 1;
constexpr int kGuidePlace = 3, kGuidePick = 1, kGuideClick = 7;

int EditGuideStep() { return g_HouseGuide.m_nCurStep; }

bool IsDefaultPlaceKind(int kind) { return kind == KIND_FLOOR || kind == KIND_WALL || kind == KIND_DOORMAT; }

// The guide's position word of a placement: '.' x 256 + 20 for floors and
// walls, else cell y x 256 + cell x, each a byte.
int GuidePositionWord(const CDoodad& doodad) {
  if (doodad.GetKind() == KIND_FLOOR || doodad.GetKind() == KIND_WALL) return '.' * 256 + 20;
  int cx, cy;
  doodad.GetCell(cx, cy);
  // Cell x 5, y 3 gives 3 * 256 + 5 = 773. The masks keep the low byte, so cell 256 reads as 0.
  return (cy & 0xFF) * 256 + (cx & 0xFF);
}

// A placed doodad's sub-cell mask cells with bit 0 (map cells, one per scan
// step), whether any holds a player or is the local player's cell.
bool PlayerOnMask(const CCellMask& mask) {
  const CCharacter* me = g_pCharacter;
  return ForEachSolidMapCell(mask, [me](int mx, int my) {
    // The local player is tested apart from the character table, so his cell counts even when
    // g_pGlobalData is null.
    if (me && me->m_nX == mx && me->m_nY == my) return true;
    if (!g_pGlobalData) return false;
    for (const auto& [id, c] : g_pGlobalData->m_MapArray.Characters()) {
      if (c && c->GetKind() == KIND_PLAYER && c->m_nX == mx && c->m_nY == my) return true;
    }
    return false;
  });
}

}  // namespace

// Changes the flag alone. The held piece, the backup and the edit state stay as they are, which is
// why EndEdit settles them through SetEditState first.
void CHouseScene::SetEditing(bool on) {
  SHouseSceneData& s = HouseSceneData();
  s.dwFlags = on ? (s.dwFlags | FLAG_EDITING) : (s.dwFlags & ~static_cast<DWORD>(FLAG_EDITING));
}

// Checks nothing itself: DrawHeldDoodad refreshes this verdict when the piece, its variant or the
// sub-cell under the mouse changes.
bool CHouseScene::IsHeldValid() { return HouseSceneData().bHeldValid; }

bool CHouseScene::IsHoldingDoodad() { return IsEditing() && GetEditState() != EDIT_IDLE && GetHeldDoodad(); }

// Moves the doodad on trial, lets PutHouseElement judge the new place and restores the old
// position on refusal. With relative, sx and sy are offsets from the present sub-cell. With force,
// the position is written unchecked, even a negative one.
bool CHouseScene::UpdateHEDoodadPos(CDoodad& doodad, int sx, int sy, bool relative, bool force, bool keepOld) {
  const HElement* element = doodad.GetElement();
  if (!element) return false;
  // An immovable piece reports success but keeps its position, so callers carry on with it where
  // it stands.
  if ((element->m_dwFlags & HE_NOT_MOVABLE) && !force) return true;
  int ox, oy;
  doodad.GetSubCell(ox, oy);
  if (relative) sx += ox, sy += oy;
  if ((sx < 0 || sy < 0) && !force) return false;
  // The position must be set before the check, because PutHouseElement ignores the coordinates it
  // is given and builds its masks from the doodad itself. It may also replace this position with
  // another.
  doodad.SetPos(sx, sy);
  if (force) return true;
  if (PutHouseElement(sx, sy, doodad, keepOld)) return true;
  doodad.SetPos(ox, oy);
  return false;
}

// Judges the place the doodad already has. One-per-house kinds may snap to a known spot and skip
// the rest; other pieces must pass the host or floor test, then the overlap tests against the
// placed doodads whose boxes they touch.
bool CHouseScene::PutHouseElement(int, int, CDoodad& doodad, bool keepOld) {
  SHouseSceneData& s = HouseSceneData();
  const HElement* element = doodad.GetElement();
  if (!element) return false;
  const int kind = element->m_byKind;
  // The new piece takes over the position of the placed one of its kind, and that one is sent back
  // to the pack unless keepOld is set. The preview sets keepOld, or hovering with a new floor
  // would already send back the old one.
  if (element->m_dwFlags & HE_ONE_PER_HOUSE) {
    for (auto& placed : s.doodads) {
      if (placed->GetKind() != kind || placed->GetId() == doodad.GetId()) continue;
      int px, py;
      placed->GetSubCell(px, py);
      doodad.SetPos(px, py);
      if (!keepOld) SendDoodadOp(*placed, HOUSE_OP_TAKE_BACK, false);
      return true;
    }
    // With none placed yet, these kinds go to the default spot unchecked. Other one-per-house
    // kinds fall through to the full checks.
    if (IsDefaultPlaceKind(kind)) {
      doodad.SetPos(DEFAULT_SX, DEFAULT_SY);
      return true;
    }
  }
  SCellRect box;
  CCellMask mask;
  if (!doodad.GetDoodadBBox(EP_BASEPOINT, box, &mask)) return false;
  // Gathers the solid cells of touching obstacles over the piece's own rectangle, so that one
  // overlap test at the end covers them together.
  CCellMask collision;
  collision.SetRect(mask.GetRect());
  std::vector<CDoodad*> touching;
  for (auto& placed : s.doodads) {
    // The id comparison matters besides the pointer: the held piece is a copy, and it must not
    // collide with a placed doodad of the same id.
    if (placed.get() == &doodad || placed->GetId() == doodad.GetId() || !placed->GetElement()) continue;
    const HElement& other = *placed->GetElement();
    std::vector<CCellMask> masks;
    SCellRect otherBox;
    // A composite is tested part by part, so a piece standing in the gap between two parts does
    // not count as touching.
    if (other.IsComposite()) {
      for (int i = 0; i < static_cast<int>(other.m_Parts.size()); i++) {
        CCellMask part;
        if (placed->GetPartBBox(i, EP_BASEPOINT, otherBox, &part) && RectsOverlap(box, otherBox)) masks.push_back(part);
      }
    } else {
      CCellMask whole;
      if (placed->GetDoodadBBox(EP_BASEPOINT, otherBox, &whole) && RectsOverlap(box, otherBox)) masks.push_back(whole);
    }
    if (masks.empty()) continue;
    touching.push_back(placed.get());
    if (other.m_dwFlags & HE_OBSTACLE) {
      for (const CCellMask& m : masks) collision.Merge(m, CCellMask::SOLID);
    }
  }
  // Prerequisites replace the floor test: a piece that has them needs a fitting host and is not
  // compared with the floor. Floor and wall kinds without prerequisites need neither.
  if (!element->m_Prerequisites.empty()) {
    if (!CheckPrerequisites(doodad, mask)) return false;
  } else if (!IsFloorOrWallGroup(kind) && !CheckOnFloor(doodad, mask)) {
    return false;
  }
  // Touching so far means overlapping boxes; here the cells decide. Obstacles clash on solid cells
  // and surface pieces on surface cells, so two pieces of a kind may share a box as long as those
  // cells stay apart.
  if (element->m_dwFlags & HE_NO_SAME_KIND_OVERLAP) {
    for (CDoodad* other : touching) {
      if (other->GetKind() != kind) continue;
      CCellMask otherMask;
      SCellRect otherBox;
      if (!other->GetDoodadBBox(EP_BASEPOINT, otherBox, &otherMask)) continue;
      if ((element->m_dwFlags & HE_OBSTACLE) && mask.Overlaps(otherMask, CCellMask::SOLID, CCellMask::SOLID)) return false;
      if ((element->m_dwFlags & HE_SURFACE_PIECE) && mask.Overlaps(otherMask, CCellMask::SURFACE, CCellMask::SURFACE))
        return false;
    }
  }
  if (!touching.empty() && (element->m_dwFlags & HE_OBSTACLE)) {
    if (collision.Overlaps(mask, CCellMask::SOLID, CCellMask::SOLID)) return false;
    if (PlayerOnMask(mask)) return false;
  }
  return true;
}

bool CHouseScene::CheckOnFloor(const CDoodad& doodad, const CCellMask& mask) {
  const CDoodad* floor = nullptr;
  for (auto& placed : HouseSceneData().doodads) {
    if (placed->GetKind() == KIND_FLOOR) {
      floor = placed.get();
      break;
    }
  }
  // The default floor is kept outside the doodad list and stands in when the loop finds no placed
  // one.
  if (!floor) floor = &HouseSceneData().defaultFloor;
  const HElement* floorElement = floor->GetElement();
  const HElement* element = doodad.GetElement();
  if (!floorElement || floorElement->IsComposite() || !element) return false;
  // A piece that is neither obstacle nor surface piece fails here, so it can be placed only
  // through prerequisites or as a floor or wall kind.
  if (!(element->m_dwFlags & (HE_OBSTACLE | HE_SURFACE_PIECE))) return false;
  CCellMask floorMask;
  SCellRect floorBox;
  floor->GetDoodadBBox(EP_BASEPOINT, floorBox, &floorMask);
  return mask.Covers(floorMask, CCellMask::SOLID, CCellMask::SOLID);
}

// Tells whether the host can carry the surface piece. Both must have the same variant, so turning
// a held piece can change which host accepts it. One fitting part of a composite host is enough.
bool CHouseScene::CheckHost(const CDoodad& doodad, const CCellMask& mask, const CDoodad& host) {
  const HElement* element = doodad.GetElement();
  const HElement* hostElement = host.GetElement();
  if (!element || !hostElement || !(element->m_dwFlags & HE_SURFACE_PIECE)) return false;
  if (hostElement->IsComposite()) {
    for (int i = 0; i < static_cast<int>(hostElement->m_Parts.size()); i++) {
      const HElement* part = hostElement->m_Parts[i].GetElement();
      // A part without an element skips the variant test and is judged by its mask alone.
      if (part && part->m_byVariant != doodad.GetVariant()) continue;
      CCellMask partMask;
      SCellRect partBox;
      if (!host.GetPartBBox(i, EP_BASEPOINT, partBox, &partMask)) continue;
      if (mask.Covers(partMask, CCellMask::HOST_BITS, CCellMask::HOST_BITS)) return true;
    }
    return false;
  }
  if (host.GetVariant() != doodad.GetVariant()) return false;
  CCellMask hostMask;
  SCellRect hostBox;
  host.GetDoodadBBox(EP_BASEPOINT, hostBox, &hostMask);
  return mask.Covers(hostMask, CCellMask::HOST_BITS, CCellMask::HOST_BITS);
}

// The prerequisite kinds are alternatives: the first placed doodad of a listed kind that accepts
// the piece settles it. An empty list gives false, so the caller tests for that beforehand.
bool CHouseScene::CheckPrerequisites(const CDoodad& doodad, const CCellMask& mask) {
  const HElement* element = doodad.GetElement();
  SHouseSceneData& s = HouseSceneData();
  for (int i = 0; i < static_cast<int>(element->m_Prerequisites.size()); i++) {
    const int kind = element->GetPrerequisiteKind(i);
    bool wallPlaced = false;
    for (auto& placed : s.doodads) {
      if (placed->GetKind() != kind) continue;
      wallPlaced = wallPlaced || kind == KIND_WALL;
      if (CheckHost(doodad, mask, *placed)) return true;
    }
    // The default wall is asked when no wall is placed. A placed wall that refuses the piece is
    // not backed up by the default one.
    if (kind == KIND_WALL && !wallPlaced && CheckHost(doodad, mask, s.defaultWall)) return true;
  }
  return false;
}

void CHouseScene::PickPackDoodad(const tagGood& item, bool sendNow) {
  if (!IsEditing()) return;
  SHouseSceneData& s = HouseSceneData();
  // While a placed piece is being moved, this call sends that piece back to the pack and ignores
  // the item passed in.
  if (s.nEditState == EDIT_MOVE && !s.held.IsEmpty()) {
    DropMoved(true);
    s.nEditState = EDIT_IDLE;
    return;
  }
  // Reset before the checks, so a refused item does not leave the previous serial on the held
  // piece.
  s.held.SetId(0);
  if (!IsFurnitureItem(item)) return;
  char name[GOOD_NAME_SIZE];
  item.GetName(name, sizeof name);
  const HElement* element = g_HElementMgr.FindHEType(GetFurnitureElementId(item));
  char line[160];
  if (!element) {
    std::snprintf(line, sizeof line, "找不到该道具[%s]对应的家具\n", name);
    PushHouseLine(s.packMissingRule, item.GetSerial(), line);
    return;
  }
  if (item.GetDura() == 0) {
    std::snprintf(line, sizeof line, "该道具[%s]无持久或已损坏，不能放置 \n", name);
    PushHouseLine(s.packBrokenRule, item.GetSerial(), line);
    return;
  }
  if (EditGuideStep() && std::strstr(name, "(赠)")) g_HouseGuide.CheckMsgStep(kGuidePack, -1, 1, element->m_byKind);
  s.held.Clear();
  s.held.SetId(item.GetSerial());
  s.held.SetElement(element, 0, 0);
  s.nEditState = EDIT_HOLD_PACK;
  // With sendNow the place operation goes out at once instead of waiting for OnLeftButtonDown.
  if (sendNow) {
    SendDoodadOp(s.held, HOUSE_OP_PLACE, true);
    s.nEditState = EDIT_IDLE;
  }
}

void CHouseScene::DrawHeldDoodad() {
  SHouseSceneData& s = HouseSceneData();
  // Runs ahead of the early returns, so appearances are updated outside edit mode and with an
  // empty hand as well.
  CDoodadAppearMgr::Update(s.view.nCellX, s.view.nCellY, s.view.nOffsetX, s.view.nOffsetY);
  if (!IsInHouse() || !IsEditing() || s.held.IsEmpty()) return;
  // A piece from the pack is hidden while the mouse is off the scene; one being moved is still
  // drawn.
  if (!s.bMouseOver && s.nEditState != EDIT_MOVE) return;
  int sx, sy;
  ScreenToSubCell(s.nMouseX, s.nMouseY, sx, sy);
  // The check walks the placed doodads, so it is repeated only when the piece, its variant or its
  // sub-cell changes. The click handlers check afresh before sending.
  if (s.held.GetId() != s.dwHeldLastId || s.held.GetVariant() != s.nHeldLastVariant || sx != s.nHeldLastSx ||
      sy != s.nHeldLastSy) {
    s.dwHeldLastId = s.held.GetId();
    s.nHeldLastVariant = s.held.GetVariant();
    s.nHeldLastSx = sx;
    s.nHeldLastSy = sy;
    s.bHeldValid = UpdateHEDoodadPos(s.held, sx, sy, false, false, true);
    // The refused trial has put the old position back. The forced move brings the piece under the
    // mouse anyway, so that the red frame follows it.
    if (!s.bHeldValid) UpdateHEDoodadPos(s.held, sx, sy, false, true, true);
  }
  DrawDoodad(s.held, EP_BASEPOINT, s.bHeldValid ? DRAW_FRAME_GREEN : DRAW_FRAME_RED, false);
}

bool CHouseScene::OnLeftButtonDown(int x, int y) {
  if (!IsInHouse()) return false;
  SHouseSceneData& s = HouseSceneData();
  if (IsEditing() && s.nEditState == EDIT_HOLD_PACK && !s.held.IsEmpty()) {
    int sx, sy;
    ScreenToSubCell(x, y, sx, sy);
    // Here keepOld is false, so for a one-per-house kind the take-back of the old piece is sent
    // before the place operation for the new one.
    if (!UpdateHEDoodadPos(s.held, sx, sy, false, false, false)) {
      AudioPlayUiSound(kSoundRefused);
      return true;
    }
    g_HouseGuide.CheckMsgStep(kGuideHouse, s.held.GetKind(), kGuidePlace, GuidePositionWord(s.held));
    SendDoodadOp(s.held, HOUSE_OP_PLACE, true);
    s.nEditState = EDIT_IDLE;
    return true;
  }
  // Picking up and putting down both happen on release, in OnLeftButtonUp, so the press is just
  // swallowed.
  if (IsEditing() && s.nEditState == EDIT_MOVE) return true;
  if (!s.held.IsEmpty()) return false;
  CDoodad* hovered = GetHoveredDoodad();
  if (!hovered || hovered->GetGrade() < 2) return false;
  g_HouseGuide.CheckMsgStep(kGuideHouse, hovered->GetKind(), kGuideClick, 0);
  OnDoodadEvent(*hovered, DOODAD_EVENT_CLICK);
  return true;
}

// Moving takes two clicks: the first release with an empty hand picks a doodad up, a later one
// puts it down. A refused place leaves the piece in hand for another try.
bool CHouseScene::OnLeftButtonUp(int x, int y) {
  SHouseSceneData& s = HouseSceneData();
  if (!IsInHouse() || !IsEditing() || s.nEditState != EDIT_MOVE) return false;
  int sx, sy;
  ScreenToSubCell(x, y, sx, sy);
  if (s.held.IsEmpty()) {
    CDoodad* picked = PickDoodadAt(sx, sy, x, y, true);
    if (!picked) return false;
    // Ownership passes to taken, which frees the doodad at the end of this block. From then on
    // picked is dangling and the held copy carries on.
    std::unique_ptr<CDoodad> taken{FindDoodadById(picked->GetId(), true)};
    s.held = *taken;  // the animation state stays behind
    RebuildGrid();
    g_HouseGuide.CheckMsgStep(kGuideHouse, s.held.GetKind(), kGuidePick, 0);
    // Copied before the first move, so the backup keeps the old position and variant that
    // DropMoved restores.
    s.backup = s.held;
    return true;
  }
  if (!UpdateHEDoodadPos(s.held, sx, sy, false, false, false)) {
    AudioPlayUiSound(kSoundRefused);
    return true;
  }
  if (EditGuideStep() && !g_HouseGuide.CheckMsgStep(kGuideHouse, s.held.GetKind(), kGuidePlace, GuidePositionWord(s.held))) {
    char line[128];
    std::snprintf(line, sizeof line, "请把[%s]放置到指示的位置\n", s.held.GetName());
    PushHouseLine(s.guideRule, s.held.GetId(), line);
    return true;
  }
  // The doodad returns to its old place before the move is sent, so the scene shows it there until
  // the server's answer arrives.
  if (!s.backup.IsEmpty()) AddDoodad(s.backup.GetId(), s.backup.Record().Bytes(), DoodadRecord::SIZE);
  s.backup.Clear();
  SendDoodadOp(s.held, HOUSE_OP_MOVE, true);
  s.nEditState = EDIT_IDLE;
  return true;
}

void CHouseScene::TurnHeld() {
  SHouseSceneData& s = HouseSceneData();
  if (s.held.IsEmpty() || !s.held.IsRotatable()) return;
  // Variant 1 becomes 2 and 2 becomes 1; 0 is treated like 1. The place is not checked here, but
  // DrawHeldDoodad notices the new variant and checks again.
  s.held.SetVariant(s.held.GetVariant() <= 1 ? 2 : 1);
}

bool CHouseScene::OnRightButtonUp(int, int) {
  SHouseSceneData& s = HouseSceneData();
  if (!IsInHouse() || !IsEditing() || (s.nEditState != EDIT_HOLD_PACK && s.nEditState != EDIT_MOVE)) return false;
  if (s.held.IsEmpty() || !s.held.IsRotatable()) return false;
  TurnHeld();
  return true;
}

bool CHouseScene::OnKeyDown(int key) {
  if (key == kKeyEscape && IsEditing()) SetEditState(EDIT_IDLE);
  // False even after Escape was handled, so the caller does not see the key as used.
  return false;
}

// Ends a move without a new place. The backup goes back into the scene even with takeBack, so the
// doodad stays visible until the server removes it. The operation reads the held piece and must
// precede the clearing.
void CHouseScene::DropMoved(bool takeBack) {
  SHouseSceneData& s = HouseSceneData();
  if (s.held.IsEmpty()) return;
  if (takeBack) SendDoodadOp(s.held, HOUSE_OP_TAKE_BACK, false);
  if (!s.backup.IsEmpty()) AddDoodad(s.backup.GetId(), s.backup.Record().Bytes(), DoodadRecord::SIZE);
  s.held.Clear();
  s.backup.Clear();
}

// Settles the state being left, then enters the new one. EDIT_TURN and EDIT_END act as commands
// and are never stored: turning keeps the current state and the piece in hand, ending finishes in
// EDIT_IDLE.
void CHouseScene::SetEditState(int state) {
  SHouseSceneData& s = HouseSceneData();
  // Repeating the current state does nothing, so asking twice for EDIT_CHOOSING posts its window
  // message once.
  if (state == s.nEditState) return;
  if (s.nEditState == EDIT_MOVE && state != EDIT_TURN) DropMoved(false);
  if (s.nEditState == EDIT_HOLD_PACK && state != EDIT_TURN) s.held.Clear();
  switch (state) {
    case EDIT_IDLE:
      s.held.Clear();
      s.nEditState = state;
      return;
    case EDIT_CHOOSING:
      s.held.Clear();
      s.nEditState = state;
      PostWnd(AUTO_HOME_EDIT, 10, 0);
      return;
    case EDIT_END:
      SendHouseOper(HOUSE_OP_END_EDIT, nullptr, 0);
      s.held.Clear();
      // A move under way was already undone by DropMoved above, so clearing the backup loses no
      // doodad.
      s.backup.Clear();
      s.nEditState = EDIT_IDLE;
      return;
    case EDIT_TURN:
      TurnHeld();
      return;
    default:
      s.nEditState = state;
      return;
  }
}

// Leaves edit mode locally, putting a moved piece back on the way. HOUSE_OP_END_EDIT is not sent
// from here but by SetEditState with EDIT_END.
void CHouseScene::EndEdit() {
  SetEditState(EDIT_IDLE);
  SetEditing(false);
}
