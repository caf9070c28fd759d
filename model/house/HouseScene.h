// CHouseScene: the house the player stands in, laid over the map. The server
// sends the doodads one by one; the scene keeps them on a grid of map cells
// (one slot per element layer and an obstacle bit), draws them inside the
// world view's passes, ticks their animations, reacts to the mouse and to the
// player standing next to them, dims or lights the rooms, and in the owner's
// house lets him place, move and turn furniture (edit mode).
//
// Coordinates: a map cell is 64 x 32 pixels; doodads sit on sub-cells of 16 x
// 16 pixels, four across and two down a cell.
#pragma once

#include <string>

#include "model/house/Doodad.h"
#include "platform/win32/Types.h"

struct tagGood;

// The doodad ids of one map cell, one per element layer.
struct SHouseCell {
  DWORD dwSlot[4] = {};
};

// Doodad events.
enum {
  DOODAD_EVENT_APPROACH = 256,
  DOODAD_EVENT_512 = 512,
  DOODAD_EVENT_CLICK = 1024,
  DOODAD_EVENT_4096 = 4096,
};

// Edit states (the edit window chooses them).
enum {
  EDIT_IDLE = 0,
  EDIT_CHOOSING = 1,
  EDIT_HOLD_PACK = 2,
  EDIT_MOVE = 3,
  EDIT_END = 5,
  EDIT_TURN = 6,
};

// House operations the scene sends.
enum : WORD {
  HOUSE_OP_PLACE = 1,
  HOUSE_OP_MOVE = 2,
  HOUSE_OP_TAKE_BACK = 6,
  HOUSE_OP_END_EDIT = 8,
  HOUSE_OP_SWITCH = 9,
};

// Colour flags of a doodad drawing: the low two bits frame it red, green or blue.
enum : DWORD { DRAW_FRAME_RED = 1, DRAW_FRAME_GREEN = 2, DRAW_FRAME_BLUE = 3 };

// The rate rule of the house's chat lines: a line for the same object is
// shown once in `interval` ms; a line for another object records only its id.
struct SRateRule {
  DWORD dwLastId = 0;
  DWORD dwLastTime = 0;
  bool Allow(DWORD id, DWORD now, DWORD interval);
};

class CHouseScene {
 public:
  enum { OWNER_SIZE = 32, DEFAULT_FLOOR_ID = 101, DEFAULT_WALL_ID = 102, DEFAULT_SX = 80, DEFAULT_SY = 92 };
  enum : DWORD { FLAG_IN_HOUSE = 1, FLAG_EDITING = 2 };

  // ---- queries
  static int IsInHouse();
  static bool IsEditing();
  static int GetEditState();
  static CDoodad* GetHeldDoodad();
  static CDoodad& HeldDoodad();
  static CDoodad& BackupDoodad();
  static bool IsOwnHouse();
  static int GetDoodadCount();
  static CDoodad* GetDoodadAt(int i);
  // With `remove` the doodad is taken out of the scene and the caller owns it.
  static CDoodad* FindDoodadById(DWORD id, bool remove = false);
  static CDoodad* GetHoveredDoodad();
  static CDoodad* GetHoverDoodad() { return GetHoveredDoodad(); }
  static const SHouseCell* GetCell(int x, int y);
  static bool IsCellBlocked(int x, int y);
  static bool IsOnFloor(int cx, int cy);
  static CDoodad* PickMenuDoodad(void* object);
  static const std::string& GetOwner();
  static DWORD GetPickedId();
  static DWORD GetProximityId();
  static CDoodad& DefaultFloor();
  static CDoodad& DefaultWall();

  // ---- the server's
  static CDoodad* AddDoodad(DWORD id, const BYTE* record, int length);
  static void RemoveDoodad(DWORD id);
  // 1457: the fields of a placed doodad; a doodad that broke rebuilds the grid.
  static void UpdateDoodadFields(DWORD id, const BYTE* body, int length);
  static int SetInHouse(int flags);
  static void SetOwner(const char* name);
  static void SetHouseLight(bool on);
  static void ShowDoodadAppear(DWORD id, int mode);
  static void AutoOpenBBS();
  static void OpenHouseBBS(bool explicitly);
  static int ShowFeatureNotOpen();

  // ---- every frame (the world view's)
  static void Update(DWORD stopId);
  static void SetHouseView(int cellX, int cellY, int offsetX, int offsetY, int width, int height);
  static void SetHouseTint(DWORD colour);
  // The pointer over the world view (screen point) and whether it is over it.
  static void SetHouseMouse(int x, int y, bool over);
  static const SHouseView& GetView();
  static void DrawBaseElements();
  // Layer 0: the ground pass (slot 0); 1: the object pass (slot 2).
  static void DrawCellDoodad(int col, int row, int x, int y, int layer);
  static void DrawDoodad(CDoodad& doodad, int mode, DWORD colourFlags, bool hover);
  static void DrawGuideTips();
  // From the main window: the appear effects, then the held piece.
  static void DrawHeldDoodad();
  static bool IsHoldingDoodad();

  // ---- grid and picking
  static void ResizeGrids();
  static void RebuildGrid();
  // Enters a piece into the grid; `alone` when it comes on its own (a new
  // piece of message 1426), not with the others of a rebuild.
  static void OccupyDoodad(CDoodad& doodad, bool alone = false);
  static CDoodad* PickDoodadAt(int sx, int sy, int x, int y, bool store);
  static bool HitTestDoodad(const CDoodad& doodad, int x, int y);
  static void OnDoodadEvent(CDoodad& doodad, int event);
  static void TickDoodad(CDoodad& doodad);
  static void ClearDoodads();
  static void InitDefaultFloorAndWall();
  // Screen and sub-cell conversions with the last view.
  static void ScreenToSubCell(int x, int y, int& sx, int& sy);
  static void SubCellToScreen(int sx, int sy, int& x, int& y);
  // A map cell of 64 x 32 pixels is four sub-cells across and two down.
  static void CellToScreen(int cellX, int cellY, int& x, int& y) { SubCellToScreen(cellX * 4, cellY * 2, x, y); }

  // ---- edit mode
  static void SetEditing(bool on);
  static void SetEditState(int state);
  static void EndEdit();
  static void SetAppearAnchor(int x, int y);
  static void PickPackDoodad(const tagGood& item, bool sendNow);
  static bool UpdateHEDoodadPos(CDoodad& doodad, int sx, int sy, bool relative, bool force, bool keepOld);
  static bool PutHouseElement(int sx, int sy, CDoodad& doodad, bool keepOld);
  static bool CheckOnFloor(const CDoodad& doodad, const CCellMask& mask);
  static bool CheckPrerequisites(const CDoodad& doodad, const CCellMask& mask);
  static bool CheckHost(const CDoodad& doodad, const CCellMask& mask, const CDoodad& host);
  static void SendDoodadOp(CDoodad& doodad, WORD op, bool clearHeld);
  static void DropMoved(bool takeBack);
  static void TurnHeld();
  static bool OnLeftButtonDown(int x, int y);
  static bool OnLeftButtonUp(int x, int y);
  static bool OnRightButtonUp(int x, int y);
  static bool OnKeyDown(int key);
  // Whether the last held position was valid.
  static bool IsHeldValid();

  // The count of board openings asked for, kept for the windows to come.
  static int AutoOpenedBBS();
  // Called when game data is reset: the doodads, held and backup go.
  static void Reset();
};

// The light fade after the house light comes on.
struct SHouseLightFade {
  int nFromLevel = 0, nToLevel = 0;
  int nFromGrey = 0, nToGrey = 0;
  bool bActive = false;
  int nFrames = 0, nCounter = 0;
  static SHouseLightFade& Get();
  void Start(int level, int grey);
  void Step();
};

// Shows a house chat line (the system channel), with or without a rate rule.
void PushHouseLine(const char* text);
void PushHouseLine(SRateRule& rule, DWORD id, const char* text);
// Sends a house operation through the game connection.
void SendHouseOper(WORD op, const void* body, int length);
