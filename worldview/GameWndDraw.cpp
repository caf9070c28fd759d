// The world view's frame: recentre on the player, the ground pass, the
// corpse pass, the rows of objects, items and characters, the tall objects
// below the screen, the overlays, the stepping and the status texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/Profiler.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "data/TieRenMgr.h"
#include "model/house/HouseData.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "platform/win32/Clock.h"
#include "world/AutoFight.h"
#include "world/AutoSendMail.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "world/TexShow.h"
#include "worldview/GameWnd.h"
#include "world/Light.h"
#include "world/SeaTide.h"
#include "world/ViewShared.h"
#include "world/ViewTextures.h"

namespace {

// Profiler slots of the frame's steps.
enum : int {
  kSlotFrame = 10,
  kSlotPlayerStep = 11,
  kSlotPreRead = 16,
  kSlotGround = 17,
  kSlotCorpses = 23,
  kSlotRows = 26,
  kSlotTallObjects = 27,
  kSlotTopList = 28,
  kSlotCharacterStep = 29,
  kSlotMagic = 30,
};

// An object word below this value is a picture key, pack << 16 | image. From this value on, the
// word goes to DrawEffect instead, so code that looks up an object picture tests this bound first.
constexpr DWORD kObjectKindFirst = 0x01000000;  // object words from here on are map effects
constexpr BYTE kFlatObject = 0x10;
constexpr BYTE kBlockedCell = 0x02;
constexpr DWORD kDeathTint = 0xFFFFFF80;
constexpr DWORD kPassengerBit = 0x20000, kDriverBit = 0x10000;
// Image 500 and above in this pack is drawn plainly like the objects of other packs.
constexpr int kObjectPack = 57;  // its images below 500 glow
constexpr int kMarkPicture = 1100;
constexpr int kTieRenPicture = 8098;
// Notice boards (NPC types 101 and 102) and the text their hover label shows.
constexpr int kBoardFirstType = 101, kBoardLastType = 102;
constexpr int kBoardPictureBase = 1600;
// How many rows below the last ground row are searched for flat objects, whose pictures are
// aligned to the bottom of their tile and so can stick up into the view.
constexpr int kBelowRows = 41;      // flat objects of the rows below the view
constexpr int kTallRows = 42;       // tall objects of the rows below the view
constexpr int kTideSeconds = 12;    // tides are tried every 12 frames (x the factor)
constexpr int kSandFirstMap = 238, kSandLastMap = 249;
constexpr int kNearTiles = 10;      // characters farther from their bucket's tile are stale
constexpr DWORD kPreReadWalkMs = 10000, kPreReadRunMs = 5000;
constexpr int kHoverBlend = 3;

// The follow and chase texts: started and found, started and lost, not started.
const char* const kFollowTexts[3] = {"正在跟随(A):%s", "丢失跟随(A):%s", "准备跟随(A):%s"};
const char* const kChaseTexts[3] = {"正在追击(A):%s", "丢失追击(A):%s", "准备追击(A):%s"};
// The index is shared with both text tables: 0 is started and found (green), 1 is started but lost
// (red), 2 is not yet started (yellow). A new state needs an entry in all three arrays.
const DWORD kFollowColours[3] = {0xFF00FF00, 0xFFFF0000, 0xFFFFFF00};

// The picture of an object word (pack << 16 | image), or null while it loads.
CTexture* ObjectTex(DWORD word) { return ViewTexKey(1, word); }

// The blend mode of a standing object: pack 57 below image 500 glows.
int ObjectBlend(DWORD word) {
  // For pack 57, image 150 gives mode 2 while images 50 and 300 give mode 3. Other packs and
  // images from 500 on give 0, which callers take as no blending.
  const int pack = static_cast<int>(word >> 16);
  const int image = static_cast<int>(word & 0xFFFF);
  if (pack != kObjectPack || image >= 500) return 0;
  return image >= 100 && image < 200 ? 2 : 3;
}

// The action's frame reached by its elapsed share.
bool OnLastFrame(const SCurAction& a) {
  // An action without frames counts as finished, and a duration of zero or less becomes 1 so that
  // the division holds. With 8 frames over 800 ms, an elapsed 699 gives frame 6 and false, while
  // 700 gives frame 7 and true. The product is 64 bits wide so that long times do not overflow.
  if (a.nFrameCount <= 0) return true;
  const int duration = a.nDuration > 0 ? a.nDuration : 1;
  const long long frame = static_cast<long long>(a.nElapsed) * a.nFrameCount / duration;
  return frame >= a.nFrameCount - 1;
}

// The driver bit wins: a character with both bits set is treated as a driver and draws its own
// figure.
bool RidesAsPassenger(DWORD state) { return (state & kPassengerBit) && !(state & kDriverBit); }

void DrawFont(int x, int y, const char* text, DWORD colour) {
  if (g_pFontCache) g_pFontCache->DrawTextA(x, y, text, colour, 1, 0, 0, 0);
}

int g_nQuakeFrame = 0;

}  // namespace

// Splits the dead between two passes: DrawCorpsesAndTargets draws those for which this holds,
// beneath all rows, and DrawRowCharacters skips them. A character still playing its death action
// stays in the rows. Both passes must use the same test, or a corpse would be drawn twice or not
// at all.
bool CGameWnd::IsFinishedCorpse(const CSimpleCharacter* c) const {
  return c->m_CurAction.nKind == ACTION_DEATH && OnLastFrame(c->m_CurAction);
}

// Paints from back to front: ground, corpses, rows from top to bottom, tall objects from below,
// then highlights, weather, light map and overlays. BeginFrame fixes the centre, the light and the
// hover state that the later steps read from members, so it has to run first. The player and the
// others are stepped only after the scene is painted, which keeps one centre valid for the whole
// picture.
void CGameWnd::Draw() {
  GUARD("CGameWnd::Draw");
  ProfileSlot frameSlot(kSlotFrame);
  if (!BeginFrame()) return;
  if (CHouseScene::IsInHouse()) {
    // The house gets the pointer position that BeginFrame has just copied, so it must not be moved
    // above that call.
    CHouseScene::SetHouseMouse(m_nMouseX, m_nMouseY, m_bMouseOver != 0);
    CHouseScene::Update(0);
  }

  const SViewRect view = ComputeViewRect(m_nCentreX, m_nCentreY, m_nCentreOffX, m_nCentreOffY, m_nHalfWidth,
                                         m_nHalfHeight, m_nViewWidth, m_nViewHeight);
  SViewRect shaken = view;
  const DWORD now = GetTickCount();
  g_nQuakeFrame++;
  // The sign flips with each drawn frame, so an amplitude of 6 is handed on as -6 on odd frames
  // and 6 on even ones. Only the vertical pixel shift is changed; the tile range still comes from
  // the steady view, so a quake never alters which cells are visited.
  const int amplitude = (g_nQuakeFrame & 1) ? -m_nQuakeAmplitude : m_nQuakeAmplitude;
  shaken.nShiftY += QuakeShift(m_dwQuakeEnd, now, m_nQuakeDuration, amplitude);
  // The draw switches: a full-screen window over the world (the garden, the
  // community view) turns the scene and the characters off; the view still
  // builds its occupancy grid and steps the player and the others.
  const bool scene = m_bDrawScene != 0, figures = m_bDrawCharacters != 0;
  {
    ProfileSlot slot(kSlotGround);
    DrawGround(shaken);
  }

  CGameMap& map = *g_pGameMap;
  // One spare column on each side and three spare rows below are drawn, clamped to the map. The
  // pixel origin belongs to the clamped tile: with nLeft at -3, col0 becomes 0 and x0 lies three
  // tile widths right of the shift, which leaves the area outside the map empty.
  const int col0 = std::max(view.nLeft - 1, 0);
  const int row0 = std::max(view.nTop, 0);
  const int colN = std::min(view.nRight + 1, map.m_nWidth - 1);
  const int rowN = std::min(view.nBottom + 3, map.m_nHeight - 1);
  const int x0 = (col0 - view.nLeft) * kTileWidth + shaken.nShiftX;
  const int y0 = (row0 - view.nTop) * kTileHeight + shaken.nShiftY;
  {
    ProfileSlot slot(kSlotMagic);
    // Layer 1 is the background half, painted over the ground but under every figure; layer 0
    // follows after the rows. DealMagic runs even when the scene is switched off.
    if (scene) DrawTidesAndWeather(shaken, 1, col0, row0, x0, y0);
    g_ViewOrigin = {col0, row0, x0, y0};
    DealMagic(col0, row0, x0, y0);
    DrawTexShow(m_pBottomShows);
  }
  if (figures) {
    ProfileSlot slot(kSlotCorpses);
    DrawCorpsesAndTargets(col0, row0, x0, y0);
  }
  const int rows = rowN - row0 + 1;
  // Row lists are indexed by the row's distance from row0. Lists at or past the number of visible
  // rows get no DrawRow call, so they are drawn here, beneath the rows, and freed. With 20 rows
  // the loop starts at list 20, since DrawRow uses 0 to 19.
  for (int list = rows; list < ROW_SHOW_LISTS && rows < ROW_SHOW_LISTS - 1; list++) {
    DrawTexShow(m_pRowShows[list]);
    FreeTexShowList(&m_pRowShows[list]);
  }
  {
    ProfileSlot slot(kSlotRows);
    for (int row = row0, y = y0; row <= rowN; row++, y += kTileHeight) DrawRow(row, row - row0, col0, colN, x0, y);
  }
  DeleteStaleEntries();
  if (scene) {
    ProfileSlot slot(kSlotTallObjects);
    DrawTallObjectsBelow(col0, colN, rowN, view, x0, y0, row0);
  }
  if (figures) {
    // Both come after the rows and the tall objects, because they must lie on top of whatever
    // covers the figure.
    DrawHoverHighlight(col0, row0, x0, y0);
    DrawSelfSilhouette();
  }
  {
    ProfileSlot slot(kSlotTopList);
    DrawTexShow(m_pTopShows);
    if (scene) DrawTidesAndWeather(shaken, 0, col0, row0, x0, y0);
  }
  if (scene) DrawSandOverlay(view);
  const bool inHouse = CHouseScene::IsInHouse();
  if (inHouse) {
    if (RootWindow()) RootFrame()->SetCursorType(-12, CHouseScene::GetHoverDoodad());
    CHouseScene::DrawGuideTips();
  }
  // The light map falls on everything painted so far, weather and sand included. The overlay pass
  // comes after it and so keeps its own brightness. Indoors the map is applied twice.
  if (scene && g_pLight && g_pLight->m_bEnable && g_pGraphic) {
    g_pGraphic->DrawLightMap();
    if (inHouse) g_pGraphic->DrawLightMap();
  }
  if (figures) DrawOverlayPass(col0, colN, row0, rowN, x0, y0);
  {
    ProfileSlot slot(kSlotPlayerStep);
    // Moving this above the drawing would let the player leave the tile held in m_nCentreX and
    // m_nRoundX, and the figure would no longer agree with the ground drawn around it.
    DealPlayer();
  }
  {
    ProfileSlot slot(kSlotCharacterStep);
    DealCharacter(m_nRoundX, m_nRoundY);
    DealCache(m_nRoundX, m_nRoundY);
  }
  UpdateCursor();
  DrawStatusTexts();
  // The HUD monitor's dynamic hints and large countdown, with the world.
  RootWindow()->DrawMonitorHints();
  CCtrlWindow::Draw();
}

// Steps 1-8: the frame counter, the centre, the cursor, the scene colour, the
// rounded centre and the pre-read. False when nothing is drawn.
bool CGameWnd::BeginFrame() {
  g_dwViewFrame++;
  CGameMap* map = g_pGameMap;
  // Draw and its helpers use the map, its cells, the root window and the own character without
  // testing them again, relying on this check. When it fails, Draw returns at once, so neither the
  // stepping nor the child windows run in that frame.
  if (!map || !map->m_bLoaded || !map->m_pCells || !RootWindow() || !g_pCharacter) return false;
  m_dwFrameTime = GetTickCount();
  CCharacter& me = *g_pCharacter;
  m_nCentreX = me.m_nX;
  m_nCentreY = me.m_nY;
  m_nCentreOffX = me.m_nPixelX;
  m_nCentreOffY = me.m_nPixelY;
  // A passenger has no figure of its own in the rows, as it is drawn together with its driver, so
  // the view is centred on the driver. If the partner is not on the map, the passenger's own
  // position stays in use.
  if (RidesAsPassenger(me.GetStateBits()) && g_pGlobalData) {
    const CSimpleCharacter* driver = g_pGlobalData->m_MapArray.FindCharacter(me.InfoU32(PLAYER_RIDE_PARTNER));
    if (driver) {
      m_nCentreX = driver->m_nX;
      m_nCentreY = driver->m_nY;
      m_nCentreOffX = driver->m_nPixelX;
      m_nCentreOffY = driver->m_nPixelY;
    }
  }
  if (m_nCentreX < 0 || m_nCentreY < 0) return false;
  // The hover state starts empty in each frame and is then filled again while drawing, so that a
  // target which has gone does not linger. DrawHoverHighlight and UpdateCursor read the result
  // later in the same frame.
  g_nCursorKind = 1;
  m_byHoverPriority = 0;
  m_wHoverKey = 0;
  RootFrame()->m_dwHoverId = 0;
  RootFrame()->m_pHoverObject = nullptr;
  m_nMouseX = RootFrame()->m_nPointerX;
  m_nMouseY = RootFrame()->m_nPointerY;
  m_bMouseOver = RootFrame()->GetHoverWnd() == this;
  if (m_nCentreX >= map->m_nWidth || m_nCentreY >= map->m_nHeight) return false;
  // Only two heights are used for the world: a window 700 high gives 768, one of 600 or less gives
  // 600. DrawStatusTexts switches to the root window's height at the end of the frame.
  if (g_pGraphic) g_pGraphic->AlignTexHeight(m_nHeight > 600 ? 768 : 600);

  // The tint lasts only while the death action runs and the dead state is not yet set. After that
  // the default light returns, even if the action is still the death action.
  m_dwLight = me.m_CurAction.nKind == ACTION_DEATH && !me.HasState(STATE_DEAD) ? kDeathTint : m_dwDefaultLight;
  m_dwLastLight = m_dwLight;
  // The rounded tile takes the pixel offset into account and can differ from the centre tile while
  // the player is between two tiles. The grid, the tall object cache and the own figure's place in
  // the rows all go by the rounded one.
  m_nRoundX = RoundCentreTile(m_nCentreX, m_nCentreOffX, kTileWidth);
  m_nRoundY = RoundCentreTile(m_nCentreY, m_nCentreOffY, kTileHeight);
  // Puts the rounded tile in the middle of the grid. A map tile becomes a grid cell by subtracting
  // this origin.
  m_nGridX = m_nRoundX - GRID_SIDE / 2;
  m_nGridY = m_nRoundY - GRID_SIDE / 2;

  ProfileSlot slot(kSlotPreRead);
  // The flag belongs to the map, so the first frame on it reads ahead at once, whatever the player
  // is doing, and starts the interval for the later reads.
  if (!map->m_bViewPrepared) {
    PreReadMapTex(m_nRoundX, m_nRoundY);
    map->m_bViewPrepared = 1;
    m_dwLastPreRead = m_dwFrameTime;
    if (g_pGraphic) g_pGraphic->ResetFrameClock();
  } else if (std::strcmp(map->GetMapName(), "1") == 0) {
    // Walking on the big city map keeps reading ahead, but only once per
    // interval: every frame would ask for the whole neighbourhood again.
    const int kind = me.m_CurAction.nKind;
    const DWORD gap = kind == ACTION_WALK ? kPreReadWalkMs : kPreReadRunMs;
    // A player running since the last read at 20000 triggers the next one at the first frame from
    // 25000 on; a walking one waits until 30000. The unsigned difference stays right when the tick
    // count wraps around.
    if ((kind == ACTION_WALK || kind == ACTION_RUN) && m_dwFrameTime - m_dwLastPreRead >= gap) {
      PreReadMapTex(m_nRoundX, m_nRoundY);
      m_dwLastPreRead = m_dwFrameTime;
    }
  }
  return true;
}

int CGameWnd::IsGridBlocked(int x, int y) const {
  // Coordinates are relative to the grid, not the map. Outside it the answer is 2, which is
  // nonzero, so a plain truth test takes unknown tiles as blocked.
  if (x < 0 || x >= GRID_SIDE || y < 0 || y >= GRID_SIDE) return 2;
  return static_cast<int>(m_dwGrid[y * GRID_SIDE + x] & GRID_BLOCKED);
}

void CGameWnd::SetGridBlocked(int x, int y, bool on) {
  // Tiles outside the grid are ignored, so callers may pass any map tile minus the grid origin
  // without testing it. Other bits of the cell are kept.
  if (x < 0 || x >= GRID_SIDE || y < 0 || y >= GRID_SIDE) return;
  DWORD& cell = m_dwGrid[y * GRID_SIDE + x];
  cell = on ? (cell | GRID_BLOCKED) : (cell & ~static_cast<DWORD>(GRID_BLOCKED));
}

// Step 10: the ground, the small tiles, the flat objects and the grid.
void CGameWnd::DrawGround(const SViewRect& view) {
  CGameMap& map = *g_pGameMap;
  m_ZoomList.clear();
  // The grid is rebuilt from nothing each frame in layers: the map's own blocks, then the flags of
  // the visited cells and house cells, then the tiles of living monsters and NPCs. Each layer only
  // adds blocks, so the clearing has to come first.
  std::fill(std::begin(m_dwGrid), std::end(m_dwGrid), 0);
  const bool inHouse = CHouseScene::IsInHouse();
  const int r0 = std::max(view.nTop - 3, 0), r1 = std::min(view.nBottom, map.m_nHeight - 1);
  const int c0 = std::max(view.nLeft - 1, 0), c1 = std::min(view.nRight, map.m_nWidth - 1);
  const int x0 = (c0 - view.nLeft) * kTileWidth + view.nShiftX;
  const int y0 = (r0 - view.nTop) * kTileHeight + view.nShiftY;
  if (inHouse) {
    CHouseScene::SetHouseView(c0, r0, x0, y0, m_nWidth, m_nHeight);
    CHouseScene::SetHouseTint(m_dwLight);
  }
  for (int j = 0; j < GRID_SIDE; j++) {
    // Covers the whole grid, including tiles that the cell loop below does not reach.
    for (int i = 0; i < GRID_SIDE; i++) SetGridBlocked(i, j, map.IsBlocked(m_nGridX + i, m_nGridY + j));
  }
  for (int row = r0, y = y0; row <= r1; row++, y += kTileHeight) {
    for (int col = c0, x = x0; col <= c1; col++, x += kTileWidth) {
      DrawGroundCell(col, row, x, y, map.m_pCells[row * map.m_nWidth + col]);
    }
  }
  if (!m_bDrawScene) return;
  // Flat objects of the rows below the view reach up into it.
  for (int row = r1 + 1, y = y0 + (r1 + 1 - r0) * kTileHeight; row <= r1 + kBelowRows && row < map.m_nHeight;
       row++, y += kTileHeight) {
    for (int col = c0, x = x0; col <= c1; col++, x += kTileWidth) {
      const tagMapCell& cell = map.m_pCells[row * map.m_nWidth + col];
      // Takes only flat objects; the standing ones of these rows are left to DrawTallObjectsBelow,
      // which tests the opposite.
      if (!cell.dwObject || cell.dwObject >= kObjectKindFirst || !(cell.byDrawing & kFlatObject)) continue;
      if (CTexture* t = ObjectTex(cell.dwObject)) {
        // The picture's bottom edge sits on the bottom edge of its tile. One three tiles high
        // therefore starts two tiles above its cell.
        g_pGraphic->DrawTextureFrame(x, y - t->GetHeight() + kTileHeight, t, m_dwLight);
      }
    }
  }
  if (inHouse) {
    // The house is laid over the flat objects: base elements first, then the layer 0 doodads of
    // each cell. The layer 1 doodads wait for DrawRowObjects, so that they sort with the rows.
    CHouseScene::DrawBaseElements();
    for (int row = r0, y = y0; row <= r1; row++, y += kTileHeight) {
      for (int col = c0, x = x0; col <= c1; col++, x += kTileWidth) CHouseScene::DrawCellDoodad(col, row, x, y, 0);
    }
  }
}

void CGameWnd::DrawGroundCell(int col, int row, int x, int y, tagMapCell& cell) {
  const bool inHouse = CHouseScene::IsInHouse();
  if ((cell.byFlags & kBlockedCell) || (inHouse && CHouseScene::IsCellBlocked(col, row))) {
    SetGridBlocked(col - m_nGridX, row - m_nGridY, true);
  }
  if (!m_bDrawScene) return;  // the grid is kept up while the scene is off
  // A cell whose object word is a map effect does not draw its tile picture; DrawEffect draws
  // there instead.
  if (cell.wTile && cell.dwObject < kObjectKindFirst) {
    if (CTexture* t = ViewTex(1, VIEW_PACK_TILES, cell.wTile)) g_pGraphic->DrawTextureFrame(x, y, t, m_dwLight);
  }
  if (cell.dwObject >= kObjectKindFirst) DrawEffect(x, y, &cell);
  // With a factor of 5 the cells are tried on each 60th frame. The factor is part of a divisor and
  // must not be zero.
  if (cell.wTile && g_pGraphic && g_pGraphic->GetFrameCount() % (kTideSeconds * m_nTideFactor) == 0) {
    // The third byte of the object word describes the tide: 0x80 enables it, 0x20 marks it as
    // started, bits 3 and 4 set the chance, and bit 6 and the low three bits are handed to
    // NewTide. For 0x9A the chance bits are 3, giving 400, so about 40 percent of the tries
    // succeed, and the low bits are 2.
    const DWORD tide = (cell.dwObject >> 16) & 0xFF;
    if ((cell.dwObject >> 24) != 2 && (tide & 0x80) && !(tide & 0x20)) {
      const int chance = static_cast<int>((tide >> 3) & 3) * 100 + 100;
      if (platform::Random() % 1000 <= chance) {
        const int rx = platform::Random() % 128, ry = platform::Random() % 64;
        const int phase = platform::Random() % 150 + 50;
        if (g_pWeather) {
          // Subtracting the half leaves the larger half of the random number, so the start is
          // moved 0 to 64 pixels right and 0 to 32 down from the tile's corner; an rx of 101 gives
          // 51.
          g_pWeather->m_SeaTide.NewTide(static_cast<int>((tide >> 6) & 1), phase, col * kTileWidth + rx - rx / 2,
                                        row * kTileHeight + ry - ry / 2, static_cast<int>(tide & 7), col, row);
          // Writes the started mark, 0x20 of the tide byte, into the map itself. This is why the
          // cell is taken by reference and not const: without the mark the same cell would launch
          // tide after tide.
          cell.dwObject |= 0x200000;
        }
      }
    }
  }
  if (cell.wSmallTile) {
    if (CTexture* t = ViewTex(1, VIEW_PACK_SMALL_TILES, cell.wSmallTile)) {
      const bool glow = cell.wSmallTile >= 10000 && cell.wSmallTile <= 10999;
      // The blend mode outlasts the call that sets it, so it is put back to 0 at once; otherwise
      // the following pictures would glow too.
      if (glow) g_pGraphic->SetBlendMode(2);
      g_pGraphic->DrawTextureFrame(x, y, t, m_dwLight);
      if (glow) g_pGraphic->SetBlendMode(0);
    }
  }
  if (cell.dwObject && cell.dwObject < kObjectKindFirst) {
    CTexture* t = ObjectTex(cell.dwObject);
    // Objects no taller than a tile, and flat ones of any height, belong to the ground and can
    // never hide a figure. DrawRowObjects takes exactly the remaining ones, so a change to either
    // condition must be matched in the other.
    if (t && (t->GetHeight() <= kTileHeight || (cell.byDrawing & kFlatObject))) {
      g_pGraphic->DrawTextureFrame(x, y - t->GetHeight() + kTileHeight, t, m_dwLight);
    }
  }
  if (g_pGlobalData && (g_pGlobalData->m_MapArray.Bucket(col, row).dwMark & 1)) {
    if (CTexture* t = ViewTex(0, VIEW_PACK_CURSOR, kMarkPicture)) g_pGraphic->DrawTex(x - 96, y - 120, t, m_dwLight);
  }
  // The low 16 bits are the picture number, with 0 for no mark. It is drawn in full white, so the
  // scene's light does not dim it.
  const int mark = g_TieRenMgr.GetCellMark(col, row) & 0xFFFF;
  if (mark) {
    if (CTexture* t = ViewTex(0, VIEW_PACK_INTERFACE, mark)) {
      g_pGraphic->SetBlendMode(4);
      g_pGraphic->DrawTex(x, y, t, 0xFFFFFFFF);
      g_pGraphic->SetBlendMode(0);
    }
  }
}

// Steps 11 and 19: the tides with the weather's background (layer 1), or
// the weather's foreground (layer 0).
void CGameWnd::DrawTidesAndWeather(const SViewRect& view, int layer, int col0, int row0, int x0, int y0) {
  const int worldX = m_nCentreX * kTileWidth + m_nCentreOffX;
  const int worldY = m_nCentreY * kTileHeight + m_nCentreOffY;
  if (layer == 1 && g_pWeather) {
    const int left = std::max(view.nLeft, 0) * kTileWidth;
    const int top = std::max(view.nTop - 1, 0) * kTileHeight;
    g_pWeather->m_SeaTide.UpdateDraw(m_nCentreX, m_nCentreY, left, top, left + g_pGameMap->m_nWidth * kTileWidth,
                                     top + g_pGameMap->m_nHeight * kTileHeight, m_dwLight);
  }
  const bool weatherOn = g_pGameData && g_pGameData->m_Config.m_nWeather;
  // Weather that is active is drawn even when the player's setting is off. The tides above depend
  // on neither.
  if (g_pWeather && (g_pWeather->m_nActive || weatherOn)) {
    if (layer == 1) {
      g_pWeather->Draw(worldX, worldY, 0, 0, 0, 0, 1);
    } else {
      g_pWeather->Draw(worldX, worldY, col0, row0, x0, y0, 0);
    }
  }
}

// Step 13: follow and chase targets, finished corpses under everything, and
// the tiles of the monsters and NPCs in the occupancy grid.
void CGameWnd::DrawCorpsesAndTargets(int col0, int row0, int x0, int y0) {
  if (!g_pGlobalData) return;
  m_RowCharacters.clear();
  // The pointers are copied first and the drawing walks the copy, not the map's own container. The
  // vector is a member so that its storage is reused from frame to frame.
  for (const auto& entry : g_pGlobalData->m_MapArray.Characters()) m_RowCharacters.push_back(entry.second);
  for (CSimpleCharacter* c : m_RowCharacters) {
    for (SFollowRecord* record : {&m_Follow, &m_Chase}) {
      // Found means seen in this frame: DrawStatusTexts clears the mark after use, and it is set
      // again here. The pointer is not cleared with it, so pTarget is current only while bFound is
      // set.
      if (record->bOn && !record->bFound && c->GetId() == record->dwTarget) {
        record->bFound = 1;
        record->pTarget = c;
      }
    }
    const int kind = c->GetKind();
    if (!m_bOnlyNpc && IsFinishedCorpse(c)) {
      const int x = (c->m_nX - col0) * kTileWidth + c->m_nPixelX + x0;
      const int y = (c->m_nY - row0) * kTileHeight + c->m_nPixelY + y0;
      if (kind == KIND_PLAYER) {
        DrawHuman(x, y, c);
      } else if (kind == KIND_NPC) {
        DrawNpc(x, y, c);
      } else {
        DrawMonster(x, y, c);
      }
    }
    // Dead characters and those with show flag 0x8 leave their tile free. The tile comes from the
    // server position in the record, two 16-bit values, and not from m_nX and m_nY, where the
    // figure is drawn.
    if ((kind == KIND_MONSTER || kind == KIND_NPC) && !c->IsDead() && !(c->GetShowFlags() & 0x8)) {
      SetGridBlocked(c->RecordU16(CHAR_SERVER_X) - m_nGridX, c->RecordU16(CHAR_SERVER_X + 2) - m_nGridY, true);
    }
  }
  const SCurAction& mine = g_pCharacter->m_CurAction;
  // The own figure, passed as null, is drawn last and so lies over the other corpses.
  // DrawRowCharacters leaves it out under the same condition.
  if (mine.nKind == ACTION_DEATH && OnLastFrame(mine)) DrawHuman(m_nCentreScreenX, m_nCentreScreenY, nullptr);
}

// Step 15: one row in three sweeps.
void CGameWnd::DrawRow(int row, int rowIndex, int col0, int colN, int x0, int y) {
  // Each sweep finishes the whole row before the next begins. Figures thus stand in front of all
  // objects of their own row and behind those of the rows below, which are painted later.
  if (m_bDrawScene) {
    for (int col = col0, x = x0; col <= colN; col++, x += kTileWidth) DrawRowObjects(col, row, x, y);
  }
  if (m_bDrawCharacters) {
    for (int col = col0, x = x0; col <= colN; col++, x += kTileWidth) DrawRowCharacters(col, row, x, y);
  }
  if (rowIndex < ROW_SHOW_LISTS) {
    DrawTexShow(m_pRowShows[rowIndex]);
    FreeTexShowList(&m_pRowShows[rowIndex]);
  }
  // Emptied after each row, so that zoomed pictures queued during it keep the row's depth.
  DrawZoomList();
}

void CGameWnd::DrawRowObjects(int col, int row, int x, int y) {
  CGameMap& map = *g_pGameMap;
  const tagMapCell& cell = map.m_pCells[row * map.m_nWidth + col];
  if (cell.dwObject && cell.dwObject < kObjectKindFirst && !(cell.byDrawing & kFlatObject)) {
    CTexture* t = ObjectTex(cell.dwObject);
    if (t && t->GetHeight() > kTileHeight) {
      const int blend = ObjectBlend(cell.dwObject);
      const int top = y - t->GetHeight() + kTileHeight;
      if (blend) {
        g_pGraphic->SetBlendMode(blend);
        g_pGraphic->DrawTextureFrame(x, top, t, m_dwLight);
        g_pGraphic->SetBlendMode(0);
      } else if ((cell.dwObject >> 16) == kObjectPack && (cell.dwObject & 0xFFFF) < 500) {
        g_pGraphic->DrawTextureFrame(x, top, t, m_dwLight);
      } else {
        g_pGraphic->DrawTex(x, top, t, m_dwLight);
      }
    }
  }
  if (!g_pGlobalData) return;
  CMapArray::SBucket& bucket = g_pGlobalData->m_MapArray.Bucket(col, row);
  if (bucket.pBoard) {
    // The field carries a number in the pointer's place and is not followed here. Its low 16 bits
    // plus 1600 give the picture, so 5 selects picture 1605.
    const int board = static_cast<int>(reinterpret_cast<intptr_t>(bucket.pBoard) & 0xFFFF);
    if (CTexture* t = ViewTex(0, VIEW_PACK_OTHERS, board + kBoardPictureBase)) {
      g_pGraphic->DrawTex(x - 128, y - 192, t, m_dwLight);
    }
  }
  m_bFirstItem = 1;
  for (tagMapGood* good = bucket.pGoods, *next = nullptr; good; good = next) {
    next = good->pNext;  // a sliding item may move to another bucket
    // An item is drawn and moved only if its own tile matches the bucket it was met in.
    if (good->nX == col && good->nY == row) {
      DrawGood(x, y, good);
      DealGoodMove(good);
    } else {
      m_StaleGoods.push_back(good->dwId);  // deleted after the pass
    }
  }
  if (CHouseScene::IsInHouse()) CHouseScene::DrawCellDoodad(col, row, x, y, 1);
}

namespace {

// The local player's own pet stays on screen while only NPCs are shown.
bool IsOwnPet(const CSimpleCharacter* c) {
  if (!g_pCharacter || c->GetKind() != KIND_PET) return false;
  // Id 0 means that no pet is out, so it must not match any character.
  const DWORD pet = g_pCharacter->m_SelfHelper.CurPetId();
  return pet != 0 && c->GetId() == pet;
}

}  // namespace

void CGameWnd::DrawRowCharacters(int col, int row, int x, int y) {
  if (g_pGlobalData) {
    CMapArray& index = g_pGlobalData->m_MapArray;
    for (CSimpleCharacter* c = index.Bucket(col, row).pCharacters; c; c = c->m_pNext) {
      const int kind = c->GetKind();
      if (m_bOnlyNpc && kind != KIND_MONSTER && kind != KIND_NPC && !IsOwnPet(c)) continue;
      if (IsFinishedCorpse(c)) continue;
      // A character may be up to nine tiles from its bucket and is still drawn at its true place.
      // In column 50, an m_nX of 59 is drawn nine tiles to the right, while 60 is queued for
      // removal.
      if (std::abs(c->m_nX - col) >= kNearTiles || std::abs(c->m_nY - row) >= kNearTiles) {
        m_StaleCharacters.push_back(c->GetId());  // deleted after the pass
        continue;
      }
      const int cx = x + (c->m_nX - col) * kTileWidth + c->m_nPixelX;
      const int cy = y + (c->m_nY - row) * kTileHeight + c->m_nPixelY;
      const DWORD state = c->GetStateBits();
      if (kind == KIND_PLAYER) {
        // A passenger is skipped at its own tile because its driver draws it, at the driver's
        // position. Both tests are needed, since a driver draws itself and then the passenger.
        if (!RidesAsPassenger(state)) DrawOtherHuman(cx, cy, c);
        if (state & kDriverBit) DrawDriversPassenger(cx, cy, *c);
      } else if (kind == KIND_NPC) {
        DrawNpc(cx, cy, c);
      } else {
        DrawMonster(cx, cy, c);
      }
    }
  }
  // The own figure is drawn once per frame, when the sweep reaches its rounded tile, so it is
  // sorted in depth like any other.
  if (col != m_nRoundX || row != m_nRoundY) return;
  CCharacter& me = *g_pCharacter;
  if (me.m_CurAction.nKind == ACTION_DEATH && OnLastFrame(me.m_CurAction)) return;
  // Here x belongs to the rounded tile, but the pixel offset counts from the centre tile. With
  // centre column 100 rounded to 101, one tile width is taken off again before the offset applies,
  // so the figure does not jump when the rounding changes.
  const int mx = x + m_nCentreOffX - (m_nRoundX - m_nCentreX) * kTileWidth;
  const int my = y + m_nCentreOffY - (m_nRoundY - m_nCentreY) * kTileHeight;
  const DWORD state = me.GetStateBits();
  if (!RidesAsPassenger(state)) DrawHuman(mx, my, nullptr);
  if (g_TieRenMgr.GetMode()) {
    if (CTexture* t = ViewTex(0, VIEW_PACK_INTERFACE, kTieRenPicture)) {
      g_pGraphic->SetBlendMode(4);
      g_pGraphic->DrawTex(mx, my - 16, t, 0xFFFFFFFF);
      g_pGraphic->SetBlendMode(0);
    }
  }
  if (state & kDriverBit) {
    CSimpleCharacter* passenger =
        g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(me.InfoU32(PLAYER_RIDE_PARTNER)) : nullptr;
    DrawDoubleFlyHuman(mx, my, nullptr, passenger);
  }
}

// Another driver's passenger, its partner: the own figure (passed as null)
// or a character of the map; a partner that is neither is not drawn.
void CGameWnd::DrawDriversPassenger(int x, int y, CSimpleCharacter& driver) {
  const DWORD partner = driver.m_HeadShow.dwPartner;
  if (!partner) return;
  // The own player is compared by id first, because it is passed as null and not looked up on the
  // map.
  if (g_pCharacter && partner == g_pCharacter->GetId()) {
    DrawDoubleFlyHuman(x, y, &driver, nullptr);
  } else if (CSimpleCharacter* passenger = g_pGlobalData->m_MapArray.FindCharacter(partner)) {
    DrawDoubleFlyHuman(x, y, &driver, passenger);
  }
}

void CGameWnd::DrawZoomList() {
  for (const SZoomEntry& e : m_ZoomList) {
    if (!e.pTex) continue;
    int x = e.nX;
    // A negative scale mirrors the picture sideways, so it is moved to stay in place about the
    // line at 128: a texture offset of 100 shifts it by 56 pixels, one of 128 not at all. The
    // vertical scale uses the absolute value and is never flipped.
    if (e.fScale < 0) x += 2 * (128 - e.pTex->GetOffsetX());
    if (e.dwBlend >= 2) g_pGraphic->SetBlendMode(static_cast<int>(e.dwBlend));
    g_pGraphic->DrawTextureZoom(x, e.nY, e.pTex, e.fScale, std::fabs(e.fScale), 0xFFFFFFFF, nullptr);
    if (e.dwBlend >= 2) g_pGraphic->SetBlendMode(0);
  }
  m_ZoomList.clear();
}

// The entries met on a wrong tile are removed only now, so that no bucket
// list is changed while it is walked.
void CGameWnd::DeleteStaleEntries() {
  if (!g_pGlobalData) return;
  // The lists hold ids and not pointers, so removing one entry cannot leave a dangling pointer for
  // the next.
  for (DWORD id : m_StaleGoods) g_pGlobalData->m_MapArray.DeleteGood(id);
  for (DWORD id : m_StaleCharacters) g_pGlobalData->m_MapArray.DeleteCharacter(id);
  m_StaleGoods.clear();
  m_StaleCharacters.clear();
}

// Step 16: standing objects of the rows below the view whose tops reach it,
// kept in a cache that is rebuilt when the player changes tiles.
void CGameWnd::DrawTallObjectsBelow(int col0, int colN, int rowN, const SViewRect& view, int x0, int y0,
                                    int row0) {
  CGameMap& map = *g_pGameMap;
  // Scanning up to 42 rows each frame is avoided as long as the map's cells and the rounded tile
  // stay the same.
  if (m_pTallCacheCells != map.m_pCells || m_nTallCacheX != m_nRoundX || m_nTallCacheY != m_nRoundY ||
      m_bTallCacheRetry) {
    m_TallCache.clear();
    m_bTallCacheRetry = 0;
    m_pTallCacheCells = map.m_pCells;
    m_nTallCacheX = m_nRoundX;
    m_nTallCacheY = m_nRoundY;
    const int last = std::min(view.nBottom + kTallRows, map.m_nHeight - 1);
    for (int row = rowN + 1; row <= last; row++) {
      for (int col = col0; col <= colN; col++) {
        const tagMapCell& cell = map.m_pCells[row * map.m_nWidth + col];
        if (!cell.dwObject || cell.dwObject >= kObjectKindFirst || (cell.byDrawing & kFlatObject)) continue;
        CTexture* t = ObjectTex(cell.dwObject);
        if (!t) {
          // A picture that is still loading is left out of the cache, so the next frame builds the
          // cache again until all of them are there.
          m_bTallCacheRetry = 1;
          continue;
        }
        // The picture must be taller than the distance to the last drawn row. At rowN + 3 one
        // exactly three tiles high ends at the top of rowN + 1 and is skipped; one pixel more
        // reaches into the view.
        if (t->GetHeight() > (row - rowN) * kTileHeight) {
          m_TallCache.push_back({col, row, t, m_dwLight, static_cast<DWORD>(ObjectBlend(cell.dwObject)), 1.0f});
        }
      }
    }
  }
  for (const STallEntry& e : m_TallCache) {
    // The cache keeps tiles and not pixels, so scrolling within a tile and the quake shift still
    // move the objects without a rebuild.
    const int x = x0 + (e.nX - col0) * kTileWidth;
    const int y = y0 + (e.nY - row0) * kTileHeight - e.pTex->GetHeight() + kTileHeight;
    if (e.dwBlend) g_pGraphic->SetBlendMode(static_cast<int>(e.dwBlend));
    // A change of light does not rebuild the cache, so the death tint is checked anew in each
    // frame and overrides the stored colour.
    g_pGraphic->DrawTextureFrame(x, y, e.pTex, m_dwLight == kDeathTint ? kDeathTint : e.dwColour);
    if (e.dwBlend) g_pGraphic->SetBlendMode(0);
  }
}

// Step 17: the character under the mouse again, lighter.
void CGameWnd::DrawHoverHighlight(int col0, int row0, int x0, int y0) {
  const DWORD id = RootFrame()->m_dwHoverId;
  if (!g_pGlobalData || !id || id == g_pCharacter->GetId()) return;
  CSimpleCharacter* c = g_pGlobalData->m_MapArray.FindCharacter(id);
  if (!c) return;
  const int x = (c->m_nX - col0) * kTileWidth + c->m_nPixelX + x0;
  const int y = (c->m_nY - row0) * kTileHeight + c->m_nPixelY + y0;
  // The light is saved here and put back at the end, together with the blend mode, so the
  // highlight cannot change how later steps are lit.
  m_dwSavedLight = m_dwLight;
  g_pGraphic->SetBlendMode(kHoverBlend);
  switch (c->GetKind()) {
    case KIND_PLAYER:
      DrawHumanAlpha(x, y, c, 0x40606060);
      break;
    case KIND_NPC: {
      DrawNpcAlpha(x, y, c, 0xA0A0A0A0);
      // A notice board shows its notice (info text 6) in a framed label by
      // the hover tip; the label draws nothing for an empty notice.
      const int type = c->GetFigure();
      if (type >= kBoardFirstType && type <= kBoardLastType && m_pFigureTips) m_pFigureTips->DrawBoardLabel(c);
      break;
    }
    default:
      DrawMonsterAlpha(x, y, c, 0xA0FFFFFF);
      break;
  }
  g_pGraphic->SetBlendMode(0);
  m_dwLight = m_dwSavedLight;
}

// Step 18: the own figure shows through what stands in front of it.
void CGameWnd::DrawSelfSilhouette() {
  if (!g_pGameData || !g_pGameData->m_Config.m_bSelfAlpha) return;
  if (g_pCharacter->m_CurAction.nKind == 11) return;
  if (g_pGlobalData) {
    const CSimpleCharacter* below = g_pGlobalData->m_MapArray.Bucket(m_nCentreX, m_nCentreY + 1).pCharacters;
    // Looks at the first character in the bucket one tile below the player. If it is dead or
    // taller than 32, no silhouette is drawn.
    if (below && (below->IsDead() || below->m_nHeight > 32)) return;
  }
  // The figure's point is its tile's corner, half a tile up and left of the
  // centre point, so that the silhouette lies on the figure.
  DrawHumanAlpha(m_nCentreScreenX - kTileWidth / 2, m_nCentreScreenY - kTileHeight / 2, nullptr, 0x80FFFFFF);
}

// Step 20: the sand over the desert maps, eight tiles a copy.
void CGameWnd::DrawSandOverlay(const SViewRect& view) {
  const int number = MapNumberOfName(g_pGameMap->GetMapName());
  if (number < kSandFirstMap || number > kSandLastMap) return;
  CTexture* sand = ViewTex(0, VIEW_PACK_EFFECT, 3);
  if (!sand) return;
  const int left = m_nCentreX - m_nHalfWidth, top = m_nCentreY - m_nHalfHeight;
  // Rounds down to a multiple of eight, so the copies stay fixed to the map and do not slide with
  // the player. An nLeft of 21 starts at column 16, partly outside the view.
  const int firstCol = std::max((view.nLeft - 1) / 8 * 8, 0);
  const int firstRow = std::max((view.nTop - 1) / 8 * 8, 0);
  const int lastCol = std::min(left + m_nViewWidth - 1, g_pGameMap->m_nWidth - 1);
  const int lastRow = std::min(top + m_nViewHeight - 1, g_pGameMap->m_nHeight - 1);
  g_pGraphic->SetBlendMode(20);
  g_pGraphic->SetBlendMode(2);
  for (int row = firstRow; row <= lastRow; row += 8) {
    for (int col = firstCol; col <= lastCol; col += 8) {
      g_pGraphic->DrawTextureZoom((col - left) * kTileWidth - m_nCentreOffX, (row - top) * kTileHeight - m_nCentreOffY,
                                  sand, 4.0f, 2.0f, m_dwLight, nullptr);
    }
  }
  g_pGraphic->SetBlendMode(0);
  g_pGraphic->SetBlendMode(21);
}

// Step 25: a held button shows its cursor once it has been held a moment.
void CGameWnd::UpdateCursor() {
  // Only the default cursor is replaced, so a kind chosen while drawing stays. The left button
  // counts only with the mouse over this window and wins over the right one; automatic running
  // shows the right button's cursor.
  if (g_nCursorKind == 1 && m_dwFrameTime - m_dwButtonDownTime >= CURSOR_HOLD_MS && g_pInput) {
    if (g_pInput->IsLButtonDown() && m_bMouseOver) {
      g_nCursorKind = 3;
    } else if (g_pInput->IsRButtonDown() || m_bAutoRun) {
      g_nCursorKind = 2;
    }
  }
  // The release is valid for one frame only and is dropped whether or not it was used.
  m_bLeftReleased = 0;
}

// Steps 26-30: the area text, the team window, the follow, chase and
// auto-mail texts and the auto-fight statistics.
void CGameWnd::DrawStatusTexts() {
  if (g_pGraphic) g_pGraphic->AlignTexHeight(RootFrame()->m_nHeight);
  if (m_nAreaMode == 1) DrawFont(m_nWidth - 28, 4, "战斗", 0xFFFFFF00);
  if (m_nAreaMode == 4) DrawFont(4, 4, "攻城区", 0xFFFFFFFF);
  // No list lives past its frame, so whatever should stay visible has to be queued again each
  // time.
  FreeTexShowList(&m_pBottomShows);
  FreeTexShowList(&m_pTopShows);
  for (tex_show_t*& list : m_pRowShows) FreeTexShowList(&list);
  const int hasTeam = g_pGameData && !g_pGameData->m_TeamMembers.empty();
  // The message is posted only when having a team changes, not in every frame: 2 when a team
  // appears, 0 when it is gone.
  if (hasTeam != m_bHadTeam) {
    m_bHadTeam = hasTeam;
    PostWnd(775, hasTeam ? 2 : 0, 0);
  }
  const int wide = m_nWidth == 1024;
  // The three text lines are stacked 20 pixels apart from the bottom: 150, 170 and 190 in a window
  // 1024 wide, otherwise 120, 140 and 160. The last pair is in DrawAutoMailText.
  DrawFollowText(m_Follow, wide ? 150 : 120, kFollowTexts);
  if (m_bOnlyNpc) TextOut(320, 60, "按Ctrl+W恢复显示其他角色", 0xFFFFFF00, 1, 0, 0, 0);
  DrawFollowText(m_Chase, wide ? 170 : 140, kChaseTexts);
  DrawAutoMailText();
  if (CAutoFight::IsRunning()) CAutoFight::ShowStat();
  // Cleared only after both texts have read the marks; doing it earlier would show every started
  // target as lost.
  m_Follow.bFound = 0;
  m_Chase.bFound = 0;
}

void CGameWnd::DrawFollowText(SFollowRecord& record, int lift, const char* const texts[3]) {
  if (!record.bOn) return;
  // A record without a name is switched off by resetting it whole, target pointer included. The
  // own show flag 0x200000 ends following in the same way but does not touch a chase.
  if (!record.szName[0] || (&record == &m_Follow && (g_pCharacter->GetShowFlags() & 0x200000))) {
    record = SFollowRecord{};
    return;
  }
  const int which = !record.bStarted ? 2 : record.bFound ? 0 : 1;
  char line[192];
  // The chosen text is the format and must hold exactly one %s. A long name is cut to fit the
  // buffer.
  std::snprintf(line, sizeof(line), texts[which], record.szName);
  if (g_pFontCache) g_pFontCache->DrawTextZoom(0, m_nHeight - lift, line, kFollowColours[which], 1.2f, 0, 0, 0, 1);
}

void CGameWnd::DrawAutoMailText() {
  const CAutoSendMail& mail = g_AutoSendMail;
  if (!mail.IsActive() || !g_pFontCache) return;
  char line[192];
  // A known target goes first; otherwise only the first reason that applies is shown, in the order
  // certificate, time, pack. With none of them nothing is drawn.
  if (const tagRouteTableEntry* entry = mail.GetTargetEntry()) {
    // Each name is limited to 63 bytes, so that long ones cannot push the coordinates out of the
    // 192-byte line.
    std::snprintf(line, sizeof(line), "送信任务：%.63s %.63s %d:%d", entry->szName, entry->szPlace, entry->nX, entry->nY);
  } else if (!mail.m_bHasCertificate) {
    std::snprintf(line, sizeof(line), "%s", "自动送信：没有临时邮递员证书");
  } else if (mail.m_bDayUsedUp) {
    std::snprintf(line, sizeof(line), "%s", "自动送信：当天送信时间已用完");
  } else if (mail.m_bPackFull) {
    std::snprintf(line, sizeof(line), "%s", "自动送信：包裹没有空间");
  } else {
    return;
  }
  g_pFontCache->DrawTextZoom(0, m_nHeight - (m_nWidth == 1024 ? 190 : 160), line, 0xFFFFFF00, 1.1f, 0, 0, 0, 1);
}
