// CGameMap: the cell grid of the current map and of the map left last (kept
// for a swap back), the small-map picture of the current map, one picture of
// another map for the transport windows, and the map music.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/win32/Types.h"

class CTexture;
struct SStreamHandle;

// One tile, 12 bytes, the same in memory and in version-1 map files.
struct tagMapCell {
  WORD wSmallTile;  // picture of the pack "smtiles", 0 none
  WORD wTile;       // picture of the pack "tiles" (kind 0), base picture of "effect" (kind 1)
  DWORD dwObject;   // object word: kind in bits 24-31
  BYTE byFlags;     // bit 1 (2): blocked; the other bits kept as stored
  BYTE byAttribute;
  BYTE byDrawing;   // bit 4 (0x10): the object is drawn with the ground
  BYTE byReserved;  // 0 in grids read from version-3 files
};
static_assert(sizeof(tagMapCell) == 12, "a map cell is 12 bytes");

// A 16-bit picture of a map: the small map of the mini-map windows, or the
// picture of another map.
struct SMapPicture {
  WORD wWidth = 0;
  WORD wHeight = 0;
  WORD* pPixels = nullptr;  // wWidth * wHeight, row by row
  WORD wNumber = 0;         // the map number, 0 none
};

class CGameMap {
 public:
  enum {
    LARGE_CELLS = 491401,  // 701 x 701
    SMALL_CELLS = 10000,   // a grid below this many cells may live in the small buffer
    MIN_SIDE = 3,
    MAX_SIDE = 1200,
    MAX_NAME = 15,         // decimal digits of a map name
    DEFAULT_SIDE = 700,
    DEFAULT_BORDER = 3,
    PICTURE_MIN_SIDE = 10,
    PICTURE_MAX_SIDE = 3000,
    LOADING_PICTURE = 2603,  // of the pack "interface"
    MAP_PICTURE_PACK = 1,    // "mmap": entry = map number
  };

  // Allocates and zeroes both cell buffers; out of memory is fatal (4097).
  CGameMap();
  virtual ~CGameMap();
  CGameMap(const CGameMap&) = delete;
  CGameMap& operator=(const CGameMap&) = delete;

  // Makes the map of that name current. A map name is its number in decimal
  // (at most 15 digits); the file "%sData/Map/<number>.nmp" is formatted from
  // the number, so no other name can reach a file. True when the map was read,
  // when it is the current one already (only its music starts again) or when
  // it was the previous one (swapped back without reading). A missing file
  // leaves a 700 x 700 grid with a blocked border and answers false; a size
  // outside 3..1200 a side or above 491,401 cells is fatal. Holds the path
  // search lock, so no search reads a grid being replaced.
  bool LoadMap(const char* name);
  // Width and height of the map file of that number; false when it does not open.
  bool ReadMapHeader(WORD number, int& width, int& height);
  // Makes the small map of that map number current (0 removes it); the mini
  // maps are told with window code 814.
  bool LoadSmallMap(WORD number);
  // Loads the picture of another map into the one picture slot.
  bool LoadMapPicture(WORD number);
  void FreeMapPicture();
  // Frees the pixels of both small maps; the small-map texture stays.
  void FreeSmallMaps();
  bool HasPicture() const { return m_bHasPicture != 0; }

  // The cell, or null outside the grid.
  tagMapCell* GetCell(int x, int y);
  // Outside the grid counts as blocked.
  bool IsBlocked(int x, int y) const;
  // Marks the cell blocked and returns its flag byte; null outside the grid.
  BYTE* SetBlocked(int x, int y);

  // Hands the audio engine the special music (null: the map's own), then has
  // it play the music of the current map; the engine's answer, 0 without one.
  int PlayMapMusic(const char* special);

  const char* GetMapName() const { return m_szName; }
  // The character whose own music plays instead of the map's (0: none); when
  // it leaves the view the map's music starts again.
  DWORD m_dwMusicOwner = 0;

  // Read by the world view, the path finders and the mini maps.
  tagMapCell* m_pCells = nullptr;      // current grid, null before the first load
  tagMapCell* m_pPrevCells = nullptr;  // the map left last, null when none is kept
  int m_nWidth = 0, m_nHeight = 0;
  int m_nPrevWidth = 0, m_nPrevHeight = 0;
  char m_szName[MAX_NAME + 1] = {};
  char m_szPrevName[MAX_NAME + 1] = {};
  BYTE m_bLoaded = 0;        // the world view draws nothing while clear
  BYTE m_bViewPrepared = 0;  // cleared on every load of another map
  BYTE m_bHasPicture = 0;    // "mmap" has an entry for the current map
  BYTE m_byRule = 0;         // the map's rule byte: the easy-play hot key works where it is set
  SMapPicture m_SmallMap;
  SMapPicture m_PrevSmallMap;
  CTexture* m_pSmallMapTex = nullptr;
  SMapPicture m_Picture;
  CTexture* m_pPictureTex = nullptr;

 private:
  void MakeDefaultGrid();
  void ShowLoadingPicture();
  tagMapCell* ChooseBuffer(int cells);
  // The file's bytes from the data offset on, at most `limit`, into the read buffer.
  int ReadRest(SStreamHandle* file, int limit);
  BYTE* ReadBuffer(int size);
  bool ReadPictureEntry(WORD number, SMapPicture& out);

  tagMapCell* m_pLarge = nullptr;
  tagMapCell* m_pSmall = nullptr;
  // The bytes of one map file or picture pass through here; it grows to the
  // largest file read and is kept, so reloading a map allocates nothing.
  std::unique_ptr<BYTE[]> m_pReadBuf;
  int m_nReadBufSize = 0;
};

// The one reader of cells: `count` cells of a map file of that version (1 or
// 3) from the bytes, each zeroed first; stops where the bytes end (the cells
// not reached stay zero). Returns the number of bytes used, -1 for another version;
// `whole`, when given, gets the number of cells read to their end.
int ReadMapCells(tagMapCell* cells, int count, int version, const BYTE* data, int size, int* whole = nullptr);

// An "mmap" picture record: u16 (unused), u16 width, u16 height, then the
// pixels. False for a record shorter than its header or a side outside 10..3000;
// pixels the record lacks are 0. The pixels are allocated with new[].
bool ReadMapPicture(const BYTE* data, int size, SMapPicture& out);
void FreeMapPixels(SMapPicture& picture);
// The part of a map picture a view of w x h picture pixels shows around the
// centre, kept inside a picture of pw x ph: the centre moves back with it
// (the zoom map and the house's transport maps).
void ClampPictureView(RECT& shown, int& centreX, int& centreY, int w, int h, int pw, int ph);

// The number of a map name of 1 to 15 decimal digits; false for anything else.
bool ParseMapName(const char* name, uint64_t& number);
// The decimal number of a map name as the other subsystems use it; 0 when
// the text is not a map name.
int MapNumberOfName(const char* name);
// The larger of the horizontal and vertical tile distances.
int TileDistance(int x1, int y1, int x2, int y2);

extern CGameMap* g_pGameMap;

// Set when a map jump has succeeded: the map was entered (the HUD and the
// world view clear them when they have caught up).
extern BYTE g_bMapEntered;
extern BYTE g_bMapEnteredView;
