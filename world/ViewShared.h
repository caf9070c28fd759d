// What the world view shares with the rest of the program: the view tile and
// the screen corner of the current frame with the conversions between tiles,
// world pixels and the screen; the health bar, the talk frame and the route
// arrow that other windows draw too; and a small reference to a character.
#pragma once

#include "platform/win32/Types.h"

class CSimpleCharacter;

// The view state of the frame (set by the world view's object passes): the
// first drawn tile (VX, VY) and the screen position of its corner (OX, OY).
struct SViewOrigin {
  int nTileX = 0, nTileY = 0;
  int nScreenX = 0, nScreenY = 0;
};
extern SViewOrigin g_ViewOrigin;

// A tile is 64 x 32 pixels.
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 32;

void MapTileToScreen(int tileX, int tileY, int pixelX, int pixelY, int& outX, int& outY);
void ScreenToWorldF(int screenX, int screenY, float& outX, float& outY);
void WorldToScreen(int worldX, int worldY, int& outX, int& outY);

// The health bar centred at (x, y - 16): its frame, and the fill (the own
// one or another's) cut to the fraction of its width.
void DrawHpBar(int x, int y, float fraction, bool own);
// The frame of a talk bubble of `columns` x `rows` whose tail points at
// (x, y), in a style of the pack "others"; false without both its pictures.
bool DrawTalkFrame(int x, int y, int columns, int rows, int style);

// The next point of the route the player is walked along, while a route is
// active and its target is not near; false when there is none. Set by the
// routing between maps; none means no arrow.
using RouteNextPointHook = bool (*)(int& x, int& y);
extern RouteNextPointHook g_pfnRouteNextPoint;
// Whether the current pet is the guide pet (the one the route arrow and the
// pet-evolve hint wait for).
bool IsGuidePetOut();
// The arrow over the own figure towards the route's next point, while the
// current pet is the guide pet on the map "1". Always 1.
int DrawRouteArrow(int x, int y);

// The renderer's blend mode for a draw, put back when the scope ends: to the
// mode it had before, or to the given one.
class CBlendModeGuard {
 public:
  explicit CBlendModeGuard(int mode);
  CBlendModeGuard(int mode, int restore);
  ~CBlendModeGuard();
  CBlendModeGuard(const CBlendModeGuard&) = delete;
  CBlendModeGuard& operator=(const CBlendModeGuard&) = delete;

 private:
  int m_nSaved;
};

// A character held by reference: the id, the pointer and a copy of the name.
struct tagCharRef {
  enum { NAME_SIZE = 24 };
  BYTE bValid = 0;
  BYTE bHasCharacter = 0;
  BYTE bStale = 0;
  DWORD dwId = 0;
  CSimpleCharacter* pCharacter = nullptr;
  char szName[NAME_SIZE] = {};

  // Fills the record from the character, or clears it for none; returns the
  // address just behind the name field inside the character's record (none
  // for none).
  const BYTE* Set(CSimpleCharacter* character);
};
