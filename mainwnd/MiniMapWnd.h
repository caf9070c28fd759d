// The mini map (CMiniMapWndQ) in the top right corner of the game screen.
// Expanded, it shows the part of the current map's small picture around the
// player inside the window shape of a 1-bit mask, with markers for the other
// characters, the team and the player, and writes the map's name and the
// player's tile below; collapsed, only that strip remains. A click on the
// picture of a large map opens the enlarged map. It also carries the PK
// status button and the weather button.
#pragma once

#include <memory>
#include <vector>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CGameMap;
class CTexture;
struct STeamMember;

// A tile coordinate on the map's picture: (int)(tile / map side x picture side).
int MapTileToPicture(int tile, int mapSide, int pictureSide);

// The tile of a team member that the maps mark: not the self (the names
// differ), its first word 0, and a player of that name in the world model
// (the member records carry no place of their own).
bool MapMemberTile(const STeamMember& member, int& x, int& y);

// On closing a map window: its place and page unless attached, its state;
// the class flag cleared.
void StoreMapWindowValues(CCtrlWindowS& wnd);

// A window shape of width x height bits, row after row, the most significant
// bit of each byte first; a set bit belongs to the picture.
struct SMiniMapMask {
  std::unique_ptr<BYTE[]> pBits;
  int nWidth = 0, nHeight = 0;

  bool Has() const { return pBits != nullptr; }
  // Outside the mask's rectangle: false.
  bool Bit(int x, int y) const;
  // The bounding box of the set bits (right and bottom inclusive in the
  // width and height); false when no bit is set.
  bool Bounds(RECT& out) const;
};

struct SMapPicture;

// The picture's window of width x height at (left, top) as the mini map's
// texture takes it: 0 outside the picture and where the shape's bit (at the
// point plus (maskX, maskY)) is clear, pixels above 0FFF made opaque.
void BuildMiniMapView(const SMapPicture& picture, int left, int top, int width, int height, const SMiniMapMask& mask,
                      int maskX, int maskY, std::vector<WORD>& out);

class CMiniMapWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 1, 39)

 public:
  enum { MASK_ENTRY = 10000, HIT_MASK_BASE = 20000 };
  enum { PIC_MEMBER = 2605, PIC_MARK = 2606, PIC_NPC = 2607, PIC_RING = 7336 };
  enum { RING_POINTS = 60, RING_STEPS = 240, RING_RADIUS = 53, RING_STATE = 2103 };
  enum { TEXTURE_SIDE = 256, LARGE_MAP_WIDTH = 200, LARGE_MAP_HEIGHT = 150, BUTTON_STRIP = 50 };
  enum { TIP_NONE = -1, TIP_TEXT = 0, TIP_PICTURE = 1, TIP_SWITCH = 2 };

  CMiniMapWndQ();
  ~CMiniMapWndQ() override;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  // The window shape of a mask entry of the pack "mask"; false (and no
  // shape: every point belongs to the picture) when the window has no size
  // or the entry is missing or short.
  bool SetMiniBitMask(int entry);
  // The picture area from the shape; false leaves it as it is.
  bool GetBitMaskOffset();
  // Whether a window point belongs to the picture.
  bool IsInPicture(int x, int y) const;
  // Toggles expanded and collapsed; refused while collapsed on a map without
  // a picture.
  bool SwitchState();
  // The next frame copies the picture again.
  void ResetDrawCache();
  void UpdatePKStatus();
  void DrawMiniMap(int x, int y);

  // The class-wide choice of the switch: the map is wanted expanded.
  static BYTE& WantedShown();

  SMiniMapMask m_Mask;
  RECT m_PictureArea = {27, 7, 110, 109};  // left, top, width, height
  CTexture* m_pMapTex = nullptr;
  POINT m_LastTile = {-1000, -1000};
  POINT m_LastPicturePoint = {-1000, -1000};
  POINT m_TextPos = {6, 122};
  RECT m_SwitchArea = {6, 120, 111, 17};  // left, top, width, height
  CCtrlButtonS* m_pPKButton = nullptr;
  CControl* m_pWeatherButton = nullptr;
  POINT m_Ring[RING_POINTS] = {};
  int m_nRingCounter = 0;
  int m_nTipIndex = TIP_NONE;
  int m_nTextWidth = 0;  // of the name and the tile drawn last
  int m_nTextureCopies = 0;  // pictures copied into the texture so far

 private:
  bool FollowState(int state);
  void LoadHitMask();
  void PlaceForState();
  void DrawMarkers(int x, int y, const CGameMap& map);
  void UpdateTip();
  // Window point of a map tile relative to the self's tile; false outside the shape.
  bool MarkerPoint(int tx, int ty, int selfX, int selfY, const CGameMap& map, int& px, int& py) const;
};
