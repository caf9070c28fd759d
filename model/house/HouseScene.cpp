/*
 * Runs the inside of a house: it owns the placed doodads, the cell grid they occupy, the held
 * piece, the view and the light. Entry sets the flags through SetInHouse, SetOwner then sizes the
 * grid from the map, and the server's messages add, change or remove doodads, with the grid
 * rebuilt from the list whenever occupancy may have changed. Each frame Update steps the light
 * fade and ticks the pieces, which animate, open windows and compete to be the one the player
 * stands at. Requests to the server go out through SendHouseOper. The shared state lives in
 * HouseSceneData, apart from the fade and the frame's proximity candidate.
 */
#include "model/house/HouseScene.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "model/chat/TalkMgr.h"
#include "engine/core/Audio.h"
#include "engine/core/Config.h"
#include "engine/core/ConfigData.h"
#include "engine/core/Profiler.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlWindow.h"
#include "model/help/NewBieGuide.h"
#include "model/house/DoodadAppear.h"
#include "model/house/HouseData.h"
#include "model/house/HouseSceneData.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"
#include "world/Light.h"

namespace {

constexpr int kSystemChannel = 11;
constexpr DWORD kSystemColour = 251;
constexpr DWORD kRateMs = 3000;
constexpr int kSoundOwnHouse = 33;
constexpr int kStateSoundKind = 11;
constexpr int kDarkLevel = 25;
constexpr DWORD kDarkAmbient = 0x66323232;
constexpr int kProfileUpdate = 33;
constexpr int kCursorMove = 7, kCursorNormal = 1, kCursorUse = 8;

// The proximity candidate of a frame's ticks.
struct SProximity {
  CDoodad* pDoodad = nullptr;
  int nDx = 0, nDy = 0, nTurn = 0;
};
// Reset at the start of the ticks in Update and read right after them, so the raw pointer is not
// carried over into a later frame.
SProximity g_Proximity;

int GuideStep() { return g_HouseGuide.m_nCurStep; }

CCharacter* Me() { return g_pCharacter; }

// The eight directions from one cell to another, 0 up and clockwise; a slope
// between 0.413 and 2.414 is a diagonal.
int DirectionTo(int dx, int dy) {
  if (dx == 0 && dy == 0) return 0;
  const double ax = std::abs(dx), ay = std::abs(dy);
  const double slope = ax == 0 ? 1e9 : ay / ax;
  // The limits are close to the tangents of 22.5 and 67.5 degrees, which gives eight equal
  // sectors. With dx 2 and dy -1 the slope is 0.5, and the result is 1, up and to the right.
  if (slope > 0.413 && slope < 2.414) {
    if (dx > 0) return dy < 0 ? 1 : 3;
    return dy < 0 ? 7 : 5;
  }
  if (slope >= 2.414) return dy < 0 ? 0 : 4;
  return dx > 0 ? 2 : 6;
}

}  // namespace

bool SRateRule::Allow(DWORD id, DWORD now, DWORD interval) {
  // A changed id passes at once and leaves dwLastTime as it was; the interval is applied to
  // repeats of the same id.
  if (id != dwLastId) {
    dwLastId = id;
    return true;
  }
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps: from 0xFFFFFFF0
  // to 0x10 it gives 32.
  if (now - dwLastTime < interval) return false;
  dwLastTime = now;
  return true;
}

void PushHouseLine(const char* text) {
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(kSystemChannel, text, kSystemColour);
}

void PushHouseLine(SRateRule& rule, DWORD id, const char* text) {
  if (rule.Allow(id, GetTickCount(), kRateMs)) PushHouseLine(text);
}

void SendHouseOper(WORD op, const void* body, int length) {
  if (g_pGameControl) g_pGameControl->SEND_HouseOper(op, body, length);
}

void CHouseScene::SendDoodadOp(CDoodad& doodad, WORD op, bool clearHeld) {
  // Room for the largest body, the 4-byte id followed by 9 bytes of position. Place and move send
  // all 13, ending the edit sends none, and other operations send the id alone.
  BYTE body[13];
  const DWORD id = doodad.GetId();
  for (int i = 0; i < 4; i++) body[i] = static_cast<BYTE>(id >> (8 * i));
  int length = 4;
  if (op == HOUSE_OP_PLACE || op == HOUSE_OP_MOVE) {
    doodad.GetPosRecord(body + 4);
    length = 13;
  } else if (op == HOUSE_OP_END_EDIT) {
    length = 0;
  }
  SendHouseOper(op, length ? body : nullptr, length);
  CDoodad& held = HouseSceneData().held;
  // The held piece is emptied only if it is the one the operation was about. The id was copied
  // earlier because the doodad passed in may be the held piece itself.
  if (clearHeld && !held.IsEmpty() && held.GetId() == id) held.Clear();
}

// ---- queries ----------------------------------------------------------------------------

int CHouseScene::IsInHouse() { return (HouseSceneData().dwFlags & FLAG_IN_HOUSE) ? 1 : 0; }
bool CHouseScene::IsEditing() { return (HouseSceneData().dwFlags & FLAG_EDITING) != 0; }
int CHouseScene::GetEditState() { return HouseSceneData().nEditState; }
CDoodad& CHouseScene::HeldDoodad() { return HouseSceneData().held; }
CDoodad& CHouseScene::BackupDoodad() { return HouseSceneData().backup; }
// Null stands for an empty hand here, while HeldDoodad returns the object whether it is empty or
// not.
CDoodad* CHouseScene::GetHeldDoodad() { return HouseSceneData().held.IsEmpty() ? nullptr : &HouseSceneData().held; }
const std::string& CHouseScene::GetOwner() { return HouseSceneData().strOwner; }
DWORD CHouseScene::GetPickedId() { return HouseSceneData().dwPickedId; }
DWORD CHouseScene::GetProximityId() { return HouseSceneData().dwProximityId; }
CDoodad& CHouseScene::DefaultFloor() { return HouseSceneData().defaultFloor; }
CDoodad& CHouseScene::DefaultWall() { return HouseSceneData().defaultWall; }
int CHouseScene::AutoOpenedBBS() { return HouseSceneData().nBBSOpened; }
const SHouseView& CHouseScene::GetView() { return HouseSceneData().view; }

namespace {

// Two GBK names equal with the case of their ASCII letters ignored; the two
// bytes of a double-byte character compare as they are.
bool SameNameIgnoringCase(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; i++) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // The second byte of a GBK character can have the value of an ASCII letter. Folding its case
    // would make two different characters equal, so the pair is compared exactly and skipped
    // together.
    if (x >= 0x81 && i + 1 < n) {
      if (x != y || a[i + 1] != b[i + 1]) return false;
      i++;
      continue;
    }
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

}  // namespace

// The case of the names does not count here (it does for the operation mode).
bool CHouseScene::IsOwnHouse() {
  const SHouseSceneData& s = HouseSceneData();
  return !s.strOwner.empty() && Me() && SameNameIgnoringCase(s.strOwner, Me()->GetName());
}

int CHouseScene::GetDoodadCount() { return static_cast<int>(HouseSceneData().doodads.size()); }

CDoodad* CHouseScene::GetDoodadAt(int i) {
  SHouseSceneData& s = HouseSceneData();
  return i >= 0 && i < static_cast<int>(s.doodads.size()) ? s.doodads[i].get() : nullptr;
}

// With remove set, the piece leaves the list and the caller becomes its owner and must delete it.
// Otherwise the list keeps it and the pointer is just borrowed. The grid is not touched in either
// case.
CDoodad* CHouseScene::FindDoodadById(DWORD id, bool remove) {
  auto& list = HouseSceneData().doodads;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->GetId() != id) continue;
    if (!remove) return it->get();
    // Released before the erase, which would otherwise destroy the piece that is about to be
    // returned.
    CDoodad* doodad = it->release();
    list.erase(it);
    return doodad;
  }
  return nullptr;
}

CDoodad* CHouseScene::GetHoveredDoodad() {
  const DWORD id = HouseSceneData().dwHoveredId;
  // Looked up by id on each call, so a hovered piece that has since been removed gives null and
  // not a dangling pointer.
  return id ? FindDoodadById(id) : nullptr;
}

const SHouseCell* CHouseScene::GetCell(int x, int y) {
  const SHouseSceneData& s = HouseSceneData();
  if (x < 0 || y < 0 || x >= s.nWidth || y >= s.nHeight || s.cells.empty()) return nullptr;
  // Cells are stored row by row: in a house 40 wide, cell (3, 2) is entry 83.
  return &s.cells[static_cast<size_t>(y) * s.nWidth + x];
}

bool CHouseScene::IsCellBlocked(int x, int y) {
  const SHouseSceneData& s = HouseSceneData();
  // A cell outside the grid counts as not blocked, as does every cell while no grid exists.
  // Callers that care about the border must test it themselves.
  if (x < 0 || y < 0 || x >= s.nWidth || y >= s.nHeight || s.obstacles.empty()) return false;
  return (s.obstacles[static_cast<size_t>(y) * s.nWidth + x] & 1) != 0;
}

namespace {

CDoodad* PlacedOfKind(int kind) {
  for (int i = 0; i < CHouseScene::GetDoodadCount(); i++) {
    CDoodad* d = CHouseScene::GetDoodadAt(i);
    if (d->GetKind() == kind) return d;
  }
  return nullptr;
}

}  // namespace

bool CHouseScene::IsOnFloor(int cx, int cy) {
  CDoodad* floor = PlacedOfKind(KIND_FLOOR);
  // Without a placed floor the default one decides which cells can be stood on.
  if (!floor) floor = &HouseSceneData().defaultFloor;
  CCellMask mask;
  SCellRect rect;
  // A floor that yields no box sets no limit, so every cell passes.
  if (!floor->GetDoodadBBox(EP_BASEPOINT, rect, &mask)) return true;
  // A map cell covers 4 by 2 mask cells, and one near its middle is sampled: map cell (3, 5) reads
  // mask cell (14, 11).
  return (mask.Get(cx * 4 + 2, cy * 2 + 1) & CCellMask::SOLID) != 0;
}

CDoodad* CHouseScene::PickMenuDoodad(void* object) {
  // The untyped pointer must really be a CDoodad or null; nothing here can check that.
  auto* doodad = static_cast<CDoodad*>(object);
  if (!doodad || !IsInHouse()) return nullptr;
  return doodad->GetKind() == KIND_CARPET || doodad->GetKind() == KIND_DOORMAT ? doodad : nullptr;
}

// ---- the server's doodads -----------------------------------------------------------------

CDoodad* CHouseScene::AddDoodad(DWORD id, const BYTE* record, int length) {
  SHouseSceneData& s = HouseSceneData();
  // The grid has to exist before a piece can be entered, since OccupyDoodad returns early without
  // cells.
  if (s.cells.empty()) ResizeGrids();
  // The message's object id is the piece's key, whatever its record says.
  DoodadRecord keyed;
  keyed.Read(record, length);
  keyed.SetU32(DoodadRecord::ID, id);
  if (CDoodad* placed = FindDoodadById(id)) {
    // A known id is updated in place, so pointers to the piece stay valid. The full rebuild frees
    // the cells of its former position.
    placed->Assign(keyed.Bytes(), DoodadRecord::SIZE);
    RebuildGrid();
    return placed;
  }
  // Each piece has its own allocation, so growth of the list does not move the doodads others
  // point to.
  s.doodads.push_back(std::make_unique<CDoodad>());
  CDoodad& doodad = *s.doodads.back();
  doodad.Assign(keyed.Bytes(), DoodadRecord::SIZE);
  // Entered on its own: a broken piece tells the owner once, here.
  OccupyDoodad(doodad, true);
  return &doodad;
}

void CHouseScene::RemoveDoodad(DWORD id) {
  SHouseSceneData& s = HouseSceneData();
  if (std::unique_ptr<CDoodad> doodad{FindDoodadById(id, true)}) {
    // The piece is already out of the list here, so the rebuild leaves its cells free. It is
    // deleted when the pointer goes out of scope.
    RebuildGrid();
    return;
  }
  // A piece that is not in the list may be in the player's hand; its backup is dropped with it,
  // leaving nothing to restore.
  if (!s.held.IsEmpty() && s.held.GetId() == id) {
    s.held.Clear();
    s.backup.Clear();
  }
}

void CHouseScene::UpdateDoodadFields(DWORD id, const BYTE* body, int length) {
  CDoodad* doodad = FindDoodadById(id);
  if (!doodad) return;
  // UpdateFields reports whether the change affects the grid; only then is the rebuild paid for.
  if (doodad->UpdateFields(body, length)) RebuildGrid();
  ByteReader r(body, length);
  while (r.Remaining() >= 4) {
    // Walks the same body again: each entry is a 16-bit size, a 16-bit field number and then that
    // many bytes. An entry cut short ends the walk.
    const int size = r.U16(), field = r.U16();
    if (!r.Span(size)) break;
    if (field == DoodadRecord::DURABILITY) {
      // A changed durability can move the piece between the house and recycle bin lists. One
      // rebuild covers the whole message, so the loop stops here.
      CHouseMiscMgr::UpdateMappedItems();
      break;
    }
  }
}

// ---- the grid ---------------------------------------------------------------------------

void CHouseScene::ResizeGrids() {
  SHouseSceneData& s = HouseSceneData();
  // Without a map both sizes are 0 and the grid stays empty, so a later AddDoodad tries again.
  const int width = g_pGameMap ? g_pGameMap->m_nWidth : 0, height = g_pGameMap ? g_pGameMap->m_nHeight : 0;
  if (width != s.nWidth || height != s.nHeight || s.cells.empty()) {
    s.nWidth = width;
    s.nHeight = height;
    s.cells.assign(static_cast<size_t>(width) * height, SHouseCell());
    s.obstacles.assign(static_cast<size_t>(width) * height, 0);
  }
  // Runs even when the size is unchanged, so the grid always matches the current list on return.
  RebuildGrid();
}

void CHouseScene::RebuildGrid() {
  SHouseSceneData& s = HouseSceneData();
  std::fill(s.cells.begin(), s.cells.end(), SHouseCell());
  std::fill(s.obstacles.begin(), s.obstacles.end(), 0);
  s.dwHoveredId = 0;
  // List order settles conflicts: the earlier piece gets a contested slot and the later one is
  // refused.
  for (size_t i = 0; i < s.doodads.size(); i++) OccupyDoodad(*s.doodads[i]);
}

void CHouseScene::OccupyDoodad(CDoodad& doodad, bool alone) {
  SHouseSceneData& s = HouseSceneData();
  char line[128];
  if (alone && doodad.GetDurability() == 0 && IsOwnHouse()) {
    std::snprintf(line, sizeof line, "家具%s已损坏", doodad.GetName());
    PushHouseLine(line);
  }
  const HElement* element = doodad.GetElement();
  if (!element || s.cells.empty()) return;
  // Floors and walls take no slot, so furniture can stand on the same cells.
  if (element->m_byKind == KIND_FLOOR || element->m_byKind == KIND_WALL) return;
  int sx, sy;
  doodad.GetSubCell(sx, sy);
  // Converts 16-pixel sub cells to map cells of 64 by 32 pixels: sub cell (14, 11) lies in map
  // cell (3, 5).
  const int cx = sx * 16 / 64, cy = sy * 16 / 32;
  if (cx < 0 || cy < 0 || cx >= s.nWidth || cy >= s.nHeight) return;
  // Each cell has a slot per layer, so pieces of different layers can share it. The mask keeps the
  // index within 0 to 3.
  DWORD& slot = s.cells[static_cast<size_t>(cy) * s.nWidth + cx].dwSlot[element->m_byLayer & 3];
  // Finding its own id in the slot is no conflict.
  if (slot && slot != doodad.GetId()) {
    if (IsOwnHouse()) {
      std::snprintf(line, sizeof line, "家具%s无法放下，自动放回包裹.", doodad.GetName());
      PushHouseLine(s.noFitRule, doodad.GetId(), line);
      // The owner's client asks the server to take the piece back. It stays in the list here until
      // a removal arrives, and the line shown to the player is rate limited.
      SendDoodadOp(doodad, HOUSE_OP_TAKE_BACK, false);
    }
    return;
  }
  slot = doodad.GetId();
  // A piece that is no obstacle still holds its slot but blocks nobody from walking.
  if (!(element->m_dwFlags & HE_OBSTACLE)) return;
  CCellMask mask;
  SCellRect rect;
  if (!doodad.GetDoodadBBox(EP_BASEPOINT, rect, &mask)) return;
  ForEachSolidMapCell(mask, [&s](int mx, int my) {
    // The mask may reach past the edge of the map, so each cell is checked before the write.
    if (mx >= 0 && my >= 0 && mx < s.nWidth && my < s.nHeight) s.obstacles[static_cast<size_t>(my) * s.nWidth + mx] |= 1;
    return false;
  });
}

void CHouseScene::ClearDoodads() {
  SHouseSceneData& s = HouseSceneData();
  // Set to 1 when there was something to clear; an empty list leaves the former value.
  s.nCleared = s.doodads.empty() ? s.nCleared : 1;
  s.doodads.clear();
  // The removed pieces must not keep blocking the cells they stood on.
  RebuildGrid();
}

void CHouseScene::InitDefaultFloorAndWall() {
  SHouseSceneData& s = HouseSceneData();
  s.defaultFloor.Clear();
  s.defaultWall.Clear();
  if (const HElement* floor = g_HElementMgr.FindHEType(DEFAULT_FLOOR_ID)) {
    // The two defaults get fixed ids of their own, the highest DWORD values, which tell them apart
    // from each other. If the element table lacks an entry, that default stays empty.
    s.defaultFloor.SetId(static_cast<DWORD>(-1));
    s.defaultFloor.SetElement(floor, DEFAULT_SX, DEFAULT_SY);
  }
  if (const HElement* wall = g_HElementMgr.FindHEType(DEFAULT_WALL_ID)) {
    s.defaultWall.SetId(static_cast<DWORD>(-2));
    s.defaultWall.SetElement(wall, DEFAULT_SX, DEFAULT_SY);
  }
}

// ---- every frame ------------------------------------------------------------------------

void CHouseScene::SetHouseView(int cellX, int cellY, int offsetX, int offsetY, int width, int height) {
  SHouseSceneData& s = HouseSceneData();
  s.view = {cellX, cellY, offsetX, offsetY};
  s.nViewWidth = width;
  s.nViewHeight = height;
}

void CHouseScene::SetHouseTint(DWORD colour) { HouseSceneData().dwTint = colour; }

void CHouseScene::SetHouseMouse(int x, int y, bool over) {
  SHouseSceneData& s = HouseSceneData();
  s.nMouseX = x;
  s.nMouseY = y;
  s.bMouseOver = over;
}

void CHouseScene::ScreenToSubCell(int x, int y, int& sx, int& sy) {
  const SHouseView& v = HouseSceneData().view;
  // Dividing by 16.0 and rounding down keeps points left of the origin apart: with view cell 0 and
  // no offset, x -1 gives sub cell -1, where integer division would give 0. With view cell 10, x
  // 40 gives 42.
  sx = static_cast<int>(std::floor((v.nCellX * 64 + x - v.nOffsetX) / 16.0));
  sy = static_cast<int>(std::floor((v.nCellY * 32 + y - v.nOffsetY) / 16.0));
}

void CHouseScene::SubCellToScreen(int sx, int sy, int& x, int& y) {
  const SHouseView& v = HouseSceneData().view;
  // The inverse of ScreenToSubCell, giving the sub cell's top left corner: 42 with view cell 10
  // and no offset returns 32, not the 40 it came from.
  x = v.nOffsetX + sx * 16 - v.nCellX * 64;
  y = v.nOffsetY + sy * 16 - v.nCellY * 32;
}

void CHouseScene::Update(DWORD stopId) {
  if (!IsInHouse()) return;
  ProfileSlot slot(kProfileUpdate);
  SHouseSceneData& s = HouseSceneData();
  SHouseLightFade::Get().Step();
  // The cursor is chosen from the hovered id as it stood before this frame, so this must come
  // ahead of the reset below.
  if (s.nEditState == EDIT_MOVE) {
    g_nCursorKind = s.dwHoveredId ? kCursorMove : kCursorNormal;
  } else if (CDoodad* hovered = GetHoveredDoodad(); hovered && hovered->GetGrade() >= 2) {
    g_nCursorKind = kCursorUse;
  }
  s.dwHoveredId = 0;
  g_Proximity = {};
  for (size_t i = 0; i < s.doodads.size(); i++) {
    CDoodad& doodad = *s.doodads[i];
    if (!IsFloorOrWallGroup(doodad.GetKind())) TickDoodad(doodad);
    // Ends the frame's ticks after the named piece; those behind it in the list are neither drawn
    // nor advanced.
    if (stopId && doodad.GetId() == stopId) break;
  }
  CDoodad* candidate = g_Proximity.pDoodad;
  // Without a candidate nothing changes: the last piece approached keeps its role until the player
  // comes up to another one.
  if (candidate && candidate->GetId() != s.dwProximityId) {
    if (CDoodad* old = FindDoodadById(s.dwProximityId)) old->SetStateAndAction(2);
    const SDoodadKind* kind = candidate->GetKindEntry();
    if (kind && (kind->dwFlags & KIND_PROXIMITY)) OnDoodadEvent(*candidate, DOODAD_EVENT_APPROACH);
  }
}

void CHouseScene::TickDoodad(CDoodad& doodad) {
  // A broken piece is skipped entirely: no drawing, no proximity and no animation.
  if (doodad.GetDurability() == 0) return;
  const SDoodadKind* kind = doodad.GetKindEntry();
  CCharacter* me = Me();
  if (doodad.GetGrade() >= 2) {
    doodad.ClearDrawLists();
    doodad.DrawShows(HouseSceneData().view);
    if (kind && (kind->dwFlags & KIND_PROXIMITY) && me) {
      int cx, cy;
      doodad.GetCell(cx, cy);
      const int dx = std::abs(cx - me->m_nX), dy = std::abs(cy - me->m_nY);
      const int turn = std::abs(DirectionTo(cx - me->m_nX, cy - me->m_nY) - me->GetDir());
      // Near means at most one column and two rows away, with the player's direction number within
      // one of the direction to the piece.
      if (dx <= 1 && dy <= 2 && turn <= 1) {
        const SProximity& best = g_Proximity;
        // The earlier candidate stays only if it is at least as good in all three measures.
        // Against a best of (1, 0, 0), a piece at (0, 2, 1) takes over because its dx is smaller.
        const bool beaten = best.pDoodad && best.nDx <= dx && best.nDy <= dy && best.nTurn <= turn;
        if (!beaten) g_Proximity = {&doodad, dx, dy, turn};
      }
    }
  }
  SDoodadAction& action = doodad.Action();
  if (action.nState == 0 || action.nTicks <= 0) return;
  const DWORD flags = kind ? kind->dwFlags : 0;
  // The action has run out. What follows decides whether the piece rests on its last frame or
  // returns to state 0, and whether it opens a window or sends its message.
  if (action.nTick >= action.nTicks) {
    // State 1 can stay on its last frame, such as a thing left switched on. A switchable kind does
    // so only while its state byte is set.
    const bool holdLast = action.nState == 1 && (flags & KIND_STOP_ON_LAST) &&
                          (!(flags & KIND_SWITCHABLE) || doodad.GetStateByte());
    if (holdLast) {
      action.nFrame = action.nFrames - 1;
    }
    // A visitor's client plays the animation but triggers nothing unless the kind allows visitors.
    if ((flags & KIND_VISITORS_USE) || IsOwnHouse()) {
      if ((flags & KIND_OPEN_WINDOW) && kind->dwParam) {
        PostWnd(kind->dwParam, AUTO_TYPE_OPEN, doodad.GetId());
        doodad.SetState(0);
      } else if ((flags & KIND_CLICK_MESSAGE) && kind->dwParam) {
        // A piece held on its last frame comes through here on every tick; the flag keeps the
        // message from being sent again each time.
        if (!doodad.m_bClickSent) {
          doodad.m_bClickSent = true;
          CHouseMiscMgr::DoodadClickMsg(static_cast<int>(kind->dwParam), doodad.GetId());
        }
        if (!holdLast) doodad.SetState(0);
      } else if (!holdLast) {
        doodad.SetState(0);
      }
    } else if (!holdLast) {
      doodad.SetState(0);
    }
    return;
  }
  // Tick 0 occurs once per run of the action, so the sound starts with it and is not repeated.
  if (action.nTick == 0 && me) {
    int cx, cy;
    doodad.GetCell(cx, cy);
    // The state's sound, of the house pieces' kind, placed by the piece's cell.
    if (g_pAudio) g_pAudio->PlayWorldSound(kStateSoundKind, doodad.GetElementId() * 3 + action.nState, cx - me->m_nX,
                                           cy - me->m_nY, 0, 0, 0, 1, 0);
  }
  // Spreads the frames evenly over the ticks: with 4 frames in 12 ticks, tick 5 shows frame 1 and
  // tick 11 frame 3. The tick is below nTicks here, so the frame stays below nFrames.
  action.nFrame = action.nTick * action.nFrames / action.nTicks;
  action.nTick++;
}

void CHouseScene::OnDoodadEvent(CDoodad& doodad, int event) {
  SHouseSceneData& s = HouseSceneData();
  char line[128];
  if (doodad.GetDurability() == 0) {
    std::snprintf(line, sizeof line, "家具[%s]已损坏\n", doodad.GetName());
    // The rule holds back repeated clicks on the same broken piece, so they do not flood the chat.
    PushHouseLine(s.brokenClickRule, doodad.GetId(), line);
    return;
  }
  const SDoodadKind* kind = doodad.GetKindEntry();
  const DWORD flags = kind ? kind->dwFlags : 0;
  switch (event) {
    case DOODAD_EVENT_APPROACH:
      if (s.dwProximityId != doodad.GetId()) {
        // The piece approached before is put in state 2 while its id is still known; the next
        // statement overwrites it.
        if (CDoodad* old = FindDoodadById(s.dwProximityId)) old->SetStateAndAction(2);
      }
      s.dwProximityId = doodad.GetId();
      doodad.SetStateAndAction(1);
      return;
    case DOODAD_EVENT_512:
    case DOODAD_EVENT_4096:
      doodad.SetStateAndAction(1);
      return;
    case DOODAD_EVENT_CLICK:
      // Set before the ownership checks, so a visitor's click makes the piece the talk target even
      // if nothing else follows.
      SetTalkTargetId(doodad.GetId());
      if (flags & KIND_SWITCHABLE) {
        if (!IsOwnHouse()) return;
        BYTE body[5];
        const DWORD id = doodad.GetId();
        for (int i = 0; i < 4; i++) body[i] = static_cast<BYTE>(id >> (8 * i));
        // Sends the wanted state, the opposite of the current one. The local state byte is not
        // changed in this branch.
        body[4] = doodad.GetStateByte() == 0 ? 1 : 0;
        SendHouseOper(HOUSE_OP_SWITCH, body, sizeof body);
      } else if (flags & KIND_ENTRY_WINDOW) {
        if (!IsOwnHouse() && !(flags & KIND_VISITORS_USE)) return;
        PostWnd(AUTO_DOODAD_ENTRY, AUTO_TYPE_OPEN, doodad.GetId());
      } else {
        doodad.ToggleState();
      }
      return;
    default:
      return;
  }
}

// ---- entering and leaving -----------------------------------------------------------------

namespace {

CConfigData* HouseConfig() { return g_pGameData ? &g_pGameData->m_Config : nullptr; }

}  // namespace

// Returns the former flags. The teardown runs only when the player was inside and the new flags
// are 0; other calls just replace the flags.
int CHouseScene::SetInHouse(int flags) {
  SHouseSceneData& s = HouseSceneData();
  const int old = static_cast<int>(s.dwFlags);
  if (!(s.dwFlags & FLAG_IN_HOUSE) || flags) {
    if (old == 0 && (flags & FLAG_IN_HOUSE) && HouseConfig()) {
      // The light level the house changes is put back on leaving.
      HouseConfig()->OverrideLight(HouseConfig()->m_nLight, true);
      s.bLightPushed = true;
    }
    s.dwFlags = static_cast<DWORD>(flags);
    return old;
  }
  s.nEditState = EDIT_IDLE;
  // Cleared early so that SetOwner below finds the player outside and returns before it would size
  // a new grid.
  s.dwFlags = 0;
  s.strOwner.clear();
  s.dwPickedId = s.dwHoveredId = s.dwProximityId = 0;
  s.doodads.clear();
  s.held.Clear();
  s.backup.Clear();
  // A fade left active would continue in the next house, because Step runs only from Update while
  // inside.
  SHouseLightFade::Get() = {};
  if (HouseConfig()) {
    HouseConfig()->RestoreLight(true);
    HouseConfig()->RestoreShowHP(true);
  }
  s.bLightPushed = false;
  // Undoes the locks that the house lighting placed on the global light.
  if (g_pLight) {
    g_pLight->UnlockEnable(1);
    g_pLight->UnlockAmbient(1);
  }
  SetOwner(nullptr);
  s.nWidth = s.nHeight = 0;
  s.cells.clear();
  s.obstacles.clear();
  PostWnd(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_CLOSE, 0);
  PostWnd(AUTO_FIREPLACE_JUMP, AUTO_TYPE_CLOSE, 0);
  return old;
}

void CHouseScene::SetOwner(const char* name) {
  SHouseSceneData& s = HouseSceneData();
  // The name is cut to OWNER_SIZE - 1 bytes, and strnlen does not read past that limit. A null
  // name means no owner.
  s.strOwner.assign(name ? name : "", name ? strnlen(name, OWNER_SIZE - 1) : 0);
  // Must come before CreateEditWnd: a change of mode posts a close to the edit window, which would
  // shut it again if it were opened first.
  CHouseMiscMgr::UpdateWndOperPrivacy();
  if (!IsInHouse()) return;
  // By now the map's size is used for the grid, and pieces already in the list are entered again.
  ResizeGrids();
  if (IsOwnHouse()) {
    AudioPlayUiSound(kSoundOwnHouse);
    CHouseMiscMgr::CreateEditWnd();
  }
}

void CHouseScene::Reset() {
  SHouseSceneData& s = HouseSceneData();
  // Empties the hand and the room but keeps the flags, the owner and the edit state, so the player
  // still counts as inside.
  s.held.Clear();
  s.backup.Clear();
  ClearDoodads();
}

// ---- light --------------------------------------------------------------------------------

SHouseLightFade& SHouseLightFade::Get() {
  static SHouseLightFade fade;
  return fade;
}

namespace {

void SetLightLevel(int level) {
  if (CConfigData* config = g_pGameData ? &g_pGameData->m_Config : nullptr) config->OverrideLight(level, true);
}

void OverrideShowHP(int value) {
  if (CConfigData* config = g_pGameData ? &g_pGameData->m_Config : nullptr) config->OverrideShowHP(value, true);
}

// The normal lit state: ambient white and the HP display override at 0. Both the end of a fade and
// the direct path in SetHouseLight finish here.
void FullLight() {
  if (g_pLight) {
    g_pLight->LockEnable(0, 1);
    g_pLight->LockAmbient(0xFFFFFFFF, 1);
  }
  OverrideShowHP(0);
}

}  // namespace

void SHouseLightFade::Start(int level, int grey) {
  nFromLevel = level;
  nToLevel = 100;
  nFromGrey = grey;
  nToGrey = 0xFF;
  bActive = true;
  // A frame factor of 0 would end the fade before it began.
  const int factor = g_pGraphic ? g_pGraphic->GetFrameFactor() : 1;
  // The length follows the frame factor: a factor of 2 gives 200 steps. The minimum of 1 also
  // protects Step from dividing by zero.
  nFrames = std::max(1, factor) * 100;
  nCounter = 0;
}

void SHouseLightFade::Step() {
  if (!bActive) return;
  nCounter++;
  // Linear in the step count: from level 40, step 50 of 100 gives 70.
  const int level = std::min(100, nFromLevel + (100 - nFromLevel) * nCounter / nFrames);
  const int grey = nFromGrey + (nToGrey - nFromGrey) * nCounter / nFrames;
  SetLightLevel(level);
  if (g_pLight) {
    // The alpha byte is kept, and the same grey goes into red, green and blue. From 50, halfway
    // gives 50 + 205 * 50 / 100 = 152.
    const DWORD alpha = g_pLight->m_dwAmbient & 0xFF000000;
    g_pLight->LockAmbient(alpha | static_cast<DWORD>(grey) << 16 | static_cast<DWORD>(grey) << 8 | grey, 1);
  }
  if (nCounter >= nFrames) {
    // Sets the exact final light, then the reset below clears bActive so later calls return at
    // once.
    FullLight();
    *this = {};
  }
}

void CHouseScene::SetHouseLight(bool on) {
  if (!IsInHouse()) return;
  SHouseLightFade& fade = SHouseLightFade::Get();
  if (!on) {
    // While a guide step is active the light cannot be turned off.
    if (GuideStep()) return;
    // A running fade has to be dropped first, or its next step would overwrite the dark settings
    // made here.
    fade = {};
    if (g_pLight) {
      g_pLight->LockEnable(1, 1);
      g_pLight->LockAmbient(kDarkAmbient, 1);
    }
    SetLightLevel(kDarkLevel);
    OverrideShowHP(1);
    return;
  }
  const int level = HouseConfig() ? HouseConfig()->m_nLight : 100;
  // At full level there is nothing to fade, so the lit state is applied directly.
  if (level == 100) {
    SetLightLevel(100);
    FullLight();
    return;
  }
  // The fade starts from the ambient colour's lowest byte, taken as its grey; from 0x66323232 that
  // is 50.
  fade.Start(level, g_pLight ? static_cast<int>(g_pLight->m_dwAmbient & 0xFF) : 0);
}

// ---- the board ----------------------------------------------------------------------------

void CHouseScene::OpenHouseBBS(bool explicitly) {
  const CHomeDetailMgr::CHomeProperty& property = CHomeDetailMgr::Property();
  const int mode = CHouseMiscMgr::HouseMode();
  // Modes 0 and 3 are another player's house, seen from inside or outside. Without a topic the
  // board stays shut there, while the owner can still open an empty one.
  if (property.m_dwTopic == 0 && (mode == 0 || mode == 3)) {
    // The notice answers a deliberate request; the automatic opening stays silent.
    if (explicitly) CMsgBoxMgr::PopSimpleAlert("小屋主人尚未发表主题", 0, 0, 0, 0);
    return;
  }
  HouseSceneData().nBBSOpened++;
  if (g_pGameControl) g_pGameControl->SEND_Query_BBS(static_cast<int32_t>(property.m_dwHouseId), 0);
}

void CHouseScene::AutoOpenBBS() {
  if (IsOwnHouse()) return;
  // The default of 1 makes the board open by itself for visitors unless the setting turns it off.
  if (GetConfigInt("AutoOpenBBS", 1) != 0) OpenHouseBBS(false);
}

int CHouseScene::ShowFeatureNotOpen() {
  CMsgBoxMgr::PopSimpleAlert("功能暂未开放。", 0, 0, 0, 0);
  return 1;
}

void CHouseScene::SetAppearAnchor(int x, int y) {
  HouseSceneData().nAnchorX = x;
  HouseSceneData().nAnchorY = y;
}

void CHouseScene::ShowDoodadAppear(DWORD id, int mode) {
  CDoodad* doodad = FindDoodadById(id);
  if (!doodad) return;
  // During the guide, floors and walls appear without the effect.
  if (GuideStep() && IsFloorOrWallGroup(doodad->GetKind())) return;
  SHouseSceneData& s = HouseSceneData();
  int cx, cy, ox, oy;
  doodad->GetPos(cx, cy, ox, oy);
  // World pixels from 64 by 32 cells, moved 16 left and 48 up: cell (10, 5) without offsets gives
  // (624, 112).
  const float wx = static_cast<float>(cx * 64 + ox - 16), wy = static_cast<float>(cy * 32 + oy - 48);
  // Moves the anchor from screen to world pixels: anchor 100 with view cell 4 and offset 20
  // becomes 336.
  const float ax = static_cast<float>(s.nAnchorX + s.view.nCellX * 64 - s.view.nOffsetX);
  const float ay = static_cast<float>(s.nAnchorY + s.view.nCellY * 32 - s.view.nOffsetY);
  if (mode == 0) {
    CDoodadAppearMgr::Add(wx, wy, ax, ay, 0, doodad->GetAppearPicture());
  } else {
    // In this direction the anchor goes first and stays in screen pixels, while the piece's
    // position is still in world pixels.
    CDoodadAppearMgr::Add(static_cast<float>(s.nAnchorX), static_cast<float>(s.nAnchorY), wx, wy, 1,
                          doodad->GetAppearPicture());
  }
}

SHouseSceneData& HouseSceneData() {
  // Created on the first call and kept until the program ends, so references to it stay valid
  // between calls.
  static SHouseSceneData scene;
  return scene;
}
