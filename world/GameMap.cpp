#include "world/GameMap.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Audio.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "engine/game/RootPost.h"
#include "platform/bytes/ByteReader.h"
#include "world/PathFinder.h"

CGameMap* g_pGameMap = nullptr;
BYTE g_bMapEntered = 0;
BYTE g_bMapEnteredView = 0;

namespace {

const int kHeaderSize = 16;        // data offset, version, width, height
const int kPictureHeaderSize = 6;  // unused word, width, height
const int kCellSizeV1 = 12;
const int kMaxCellSizeV3 = 13;     // flag, 2 + 2 + 4 + 1 + 1, two skipped bytes
const char kBadSize[] = "错误的地图尺寸！";

// Opens what CStream opens and closes it on every path.
class CStreamFile {
 public:
  explicit CStreamFile(SStreamHandle* handle) : m_pHandle(handle) {}
  ~CStreamFile() {
    if (m_pHandle && g_pStream) g_pStream->Close(m_pHandle);
  }
  CStreamFile(const CStreamFile&) = delete;
  CStreamFile& operator=(const CStreamFile&) = delete;
  SStreamHandle* Get() const { return m_pHandle; }
  explicit operator bool() const { return m_pHandle != nullptr; }

 private:
  SStreamHandle* m_pHandle;
};

// The map file of a number, under the base path.
std::string MapFileName(uint64_t number) {
  char file[40];
  std::snprintf(file, sizeof(file), "Data/Map/%" PRIu64 ".nmp", number);
  return file;
}

SStreamHandle* OpenMapFile(uint64_t number) {
  if (!g_pStream) return nullptr;
  char path[sizeof(g_szBasePath) + 40];
  std::snprintf(path, sizeof(path), "%s%s", g_szBasePath, MapFileName(number).c_str());
  return g_pStream->Open(path);
}

SStreamHandle* OpenPictureEntry(WORD number) {
  return g_pStream ? g_pStream->Open(static_cast<WORD>(CGameMap::MAP_PICTURE_PACK), number) : nullptr;
}

// Textures come from the renderer and go back to it.
void DropTexture(CTexture*& texture) {
  if (g_pGraphic) g_pGraphic->DeleteTexture(&texture);
}

CTexture* MakeTexture(const SMapPicture& picture) {
  CTexture* texture = g_pGraphic ? g_pGraphic->NewTexture() : nullptr;
  if (texture) texture->CreateTex(picture.wWidth, picture.wHeight, picture.pPixels);
  return texture;
}

bool IsBig(int cells) { return cells >= CGameMap::SMALL_CELLS; }

// The picture header: an unused word, then width and height, each 10..3000.
bool ReadPictureSides(ByteReader& r, WORD& width, WORD& height) {
  r.U16();
  width = r.U16();
  height = r.U16();
  auto fits = [](WORD side) { return side >= CGameMap::PICTURE_MIN_SIDE && side <= CGameMap::PICTURE_MAX_SIDE; };
  return !r.Failed() && fits(width) && fits(height);
}

}  // namespace

bool ParseMapName(const char* name, uint64_t& number) {
  if (!name || !*name) return false;
  uint64_t value = 0;
  int digits = 0;
  for (const char* p = name; *p; ++p) {
    if (*p < '0' || *p > '9' || ++digits > CGameMap::MAX_NAME) return false;
    value = value * 10 + static_cast<uint64_t>(*p - '0');
  }
  number = value;
  return true;
}

int MapNumberOfName(const char* name) {
  uint64_t number = 0;
  return ParseMapName(name, number) ? static_cast<int>(number) : 0;
}

int TileDistance(int x1, int y1, int x2, int y2) { return std::max(abs(x1 - x2), abs(y1 - y2)); }

int ReadMapCells(tagMapCell* cells, int count, int version, const BYTE* data, int size, int* whole) {
  if (whole) *whole = 0;
  if (version != 1 && version != 3) return -1;
  if (!cells || count <= 0) return 0;
  std::memset(cells, 0, static_cast<size_t>(count) * sizeof(tagMapCell));
  ByteReader r(data, data ? size : 0);
  for (int i = 0; i < count && r.Remaining() > 0; ++i) {
    tagMapCell& c = cells[i];
    if (version == 1) {
      c.wSmallTile = r.U16();
      c.wTile = r.U16();
      c.dwObject = r.U32();
      c.byFlags = r.U8();
      c.byAttribute = r.U8();
      c.byDrawing = r.U8();
      c.byReserved = r.U8();
      if (whole && !r.Failed()) *whole = i + 1;
      continue;
    }
    const BYTE f = r.U8();
    if (f & 0x01) c.byFlags = 2;
    if (f & 0x02) c.wSmallTile = r.U16();
    if (f & 0x04) c.wTile = r.U16();
    if (f & 0x08) c.dwObject = r.U32();
    if (f & 0x10) c.byAttribute = r.U8();
    if (f & 0x20) c.byDrawing = r.U8();
    // A skipped byte announced by bit 6 takes the flag byte's place for the
    // test of bit 7, which announces one more skipped byte.
    BYTE test = f;
    if (f & 0x40) test = r.U8();
    if (test & 0x80) r.Skip(1);
    if (whole && !r.Failed()) *whole = i + 1;
  }
  return r.Failed() ? r.Size() : r.Pos();
}

bool ReadMapPicture(const BYTE* data, int size, SMapPicture& out) {
  out = SMapPicture{};
  ByteReader r(data, data ? size : 0);
  WORD width = 0, height = 0;
  if (!ReadPictureSides(r, width, height)) return false;
  const size_t count = static_cast<size_t>(width) * height;
  WORD* pixels = new (std::nothrow) WORD[count]();
  if (!pixels) return false;
  for (size_t i = 0; i < count && r.Remaining() >= 2; ++i) pixels[i] = r.U16();
  out.wWidth = width;
  out.wHeight = height;
  out.pPixels = pixels;
  return true;
}

void FreeMapPixels(SMapPicture& picture) {
  delete[] picture.pPixels;
  picture.pPixels = nullptr;
}

void ClampPictureView(RECT& shown, int& centreX, int& centreY, int w, int h, int pw, int ph) {
  shown.left = centreX - w / 2;
  if (shown.left < 0) shown.left = 0, centreX = w / 2;
  shown.top = centreY - h / 2;
  if (shown.top < 0) shown.top = 0, centreY = h / 2;
  shown.right = shown.left + w;
  if (shown.right >= pw) shown.right = pw, shown.left = pw - w, centreX = pw + w / 2 - w;
  shown.bottom = shown.top + h;
  if (shown.bottom >= ph) shown.bottom = ph, shown.top = ph - h, centreY = ph + h / 2 - h;
}

// The cells are plain data, made and freed with calloc and free.
static_assert(std::is_trivial_v<tagMapCell>);

CGameMap::CGameMap() {
  // Zeroed by calloc: a block this large comes as fresh zero pages, so only
  // the pages of the cells a map fills are ever touched (zeroing the whole
  // grid by hand would write all 6 MB for every map object).
  m_pLarge = static_cast<tagMapCell*>(std::calloc(LARGE_CELLS, sizeof(tagMapCell)));
  m_pSmall = static_cast<tagMapCell*>(std::calloc(SMALL_CELLS, sizeof(tagMapCell)));
  if (!m_pLarge || !m_pSmall) {
    std::free(m_pLarge);
    std::free(m_pSmall);
    m_pLarge = m_pSmall = nullptr;
    ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  }
}

CGameMap::~CGameMap() {
  // The path-finder worker reads the current map under the search lock.
  std::lock_guard<std::recursive_mutex> hold(SearchLock());
  if (g_pGameMap == this) g_pGameMap = nullptr;
  std::free(m_pLarge);
  std::free(m_pSmall);
  FreeSmallMaps();
  DropTexture(m_pSmallMapTex);
  // The transport windows free the picture; one still held at exit goes here.
  FreeMapPicture();
}

BYTE* CGameMap::ReadBuffer(int size) {
  if (size > m_nReadBufSize) {
    m_pReadBuf.reset(new (std::nothrow) BYTE[size]);
    m_nReadBufSize = m_pReadBuf ? size : 0;
  }
  return size <= m_nReadBufSize ? m_pReadBuf.get() : nullptr;
}

int CGameMap::ReadRest(SStreamHandle* file, int limit) {
  BYTE* buffer = ReadBuffer(limit);
  if (!buffer) return 0;
  return static_cast<int>(g_pStream->Read(buffer, 1, static_cast<size_t>(limit), file));
}

bool CGameMap::LoadMap(const char* name) {
  GUARD("CGameMap::LoadMap");
  // No search reads the grid while it is replaced.
  std::lock_guard<std::recursive_mutex> hold(SearchLock());
  uint64_t number = 0;
  if (!ParseMapName(name, number)) {
    if (name && *name) DebugPrint("map name refused: not a map number\n");
    return false;
  }
  // The current map again, unless leaving the game cleared its loaded flag:
  // then it is read anew, or the world view would draw nothing on the return.
  if (std::strcmp(name, m_szName) == 0 && m_bLoaded) {
    PlayMapMusic(nullptr);
    return true;
  }

  if (g_pGraphic) g_pGraphic->Clear(nullptr, 0);
  m_bViewPrepared = 0;
  if (g_pGameData) g_pGameData->SetCurMapNo(static_cast<int>(number));
  {
    CStreamFile entry(OpenPictureEntry(static_cast<WORD>(number)));
    m_bHasPicture = entry ? 1 : 0;
  }

  if (std::strcmp(name, m_szPrevName) == 0) {
    std::swap(m_pCells, m_pPrevCells);
    std::swap(m_nWidth, m_nPrevWidth);
    std::swap(m_nHeight, m_nPrevHeight);
    std::swap(m_szName, m_szPrevName);
    // Only a big grid needs its pictures read ahead again.
    m_bViewPrepared = IsBig(m_nWidth * m_nHeight) != IsBig(m_nPrevWidth * m_nPrevHeight) ? 1 : 0;
    PlayMapMusic(nullptr);
    m_bLoaded = 1;
    return true;
  }

  if (m_pCells) {
    m_pPrevCells = m_pCells;
    m_nPrevWidth = m_nWidth;
    m_nPrevHeight = m_nHeight;
    std::memcpy(m_szPrevName, m_szName, sizeof(m_szName));
    m_pCells = nullptr;
    m_nWidth = m_nHeight = 0;
    m_szName[0] = '\0';
  }
  m_bLoaded = 0;
  std::snprintf(m_szName, sizeof(m_szName), "%s", name);
  PlayMapMusic(nullptr);

  CStreamFile file(OpenMapFile(number));
  if (!file) {
    MakeDefaultGrid();
    return false;
  }
  BYTE header[kHeaderSize] = {};
  g_pStream->Read(header, 1, sizeof(header), file.Get());
  ByteReader h(header, sizeof(header));
  const int32_t dataOffset = h.I32();
  const int32_t version = h.I32();
  const int32_t width = h.I32();
  const int32_t height = h.I32();
  const bool sideOk = width >= MIN_SIDE && width <= MAX_SIDE && height >= MIN_SIDE && height <= MAX_SIDE;
  // Sides of 1,200 would pass their own test but not fit the large buffer.
  if (!sideOk || width * height > LARGE_CELLS) ShowFatalError(kBadSize, 0);
  const bool placed = dataOffset >= 0 && g_pStream->Seek(file.Get(), dataOffset, 0) == 0;

  ShowLoadingPicture();

  const int cells = width * height;
  m_pCells = ChooseBuffer(cells);
  m_nWidth = width;
  m_nHeight = height;
  std::memset(m_pCells, 0, static_cast<size_t>(cells) * sizeof(tagMapCell));
  if (version != 1 && version != 3) return false;
  const int limit = cells * (version == 1 ? kCellSizeV1 : kMaxCellSizeV3);
  const int read = placed ? ReadRest(file.Get(), limit) : 0;
  int whole = 0;
  ReadMapCells(m_pCells, cells, version, m_pReadBuf.get(), read, &whole);
  if (whole < cells) {
    // A file cut short would leave a void the player walks into without a
    // word: a damaged map ends the program with its message box, as a map of
    // a wrong size and a damaged interface pack do.
    char text[96];
    std::snprintf(text, sizeof(text), "CGameMap::LoadMap map %s shorter than its grid: %d of %d cells", name, whole,
                  cells);
    LogException(text, __LINE__);
    const std::string file = MapFileName(number);
    ShowFatalError(file.c_str(), FATAL_DAMAGED_FILE, (g_szBasePath + file).c_str());
  }
  m_bLoaded = 1;
  return true;
}

tagMapCell* CGameMap::ChooseBuffer(int cells) {
  const int prevCells = m_nPrevWidth * m_nPrevHeight;
  if (!IsBig(cells)) return m_pPrevCells == m_pSmall ? m_pLarge : m_pSmall;
  if (m_pPrevCells && IsBig(prevCells)) {
    m_pPrevCells = nullptr;
    m_nPrevWidth = m_nPrevHeight = 0;
    m_szPrevName[0] = '\0';
  }
  if (m_pPrevCells == m_pLarge) {
    // A small grid that had to use the large buffer moves to the small one.
    std::memcpy(m_pSmall, m_pLarge, static_cast<size_t>(prevCells) * sizeof(tagMapCell));
    m_pPrevCells = m_pSmall;
  }
  return m_pLarge;
}

void CGameMap::MakeDefaultGrid() {
  m_szPrevName[0] = '\0';
  m_pPrevCells = nullptr;
  m_nPrevWidth = m_nPrevHeight = 0;
  m_pCells = m_pLarge;
  m_nWidth = m_nHeight = DEFAULT_SIDE;
  std::memset(m_pCells, 0, sizeof(tagMapCell) * DEFAULT_SIDE * DEFAULT_SIDE);
  for (int y = 0; y < DEFAULT_SIDE; ++y) {
    for (int x = 0; x < DEFAULT_SIDE; ++x) {
      const bool border = x < DEFAULT_BORDER || y < DEFAULT_BORDER || x >= DEFAULT_SIDE - DEFAULT_BORDER ||
                          y >= DEFAULT_SIDE - DEFAULT_BORDER;
      if (border) m_pCells[y * DEFAULT_SIDE + x].byFlags = 2;
    }
  }
  m_bLoaded = 1;
}

// The loading picture is presented at once: the frame that runs the loading
// handler draws nothing else.
void CGameMap::ShowLoadingPicture() {
  if (!g_pGraphic) return;
  try {
    if (g_pGraphic->IsSkipDraw()) {
      g_pGraphic->EndScene(nullptr, nullptr);
      g_pGraphic->SetSkipDraw(0);
      g_pGraphic->BeginScene(0, 0);
    }
    CTexture* picture = g_pTexManage ? g_pTexManage->GetTexImm(0, 3, LOADING_PICTURE, 2) : nullptr;
    if (picture) {
      g_pGraphic->SetBlendMode(2);
      const int x = (g_pGraphic->GetWidth() - picture->GetImageWidth()) / 2;
      const int y = (g_pGraphic->GetHeight() - picture->GetImageHeight()) / 2;
      g_pGraphic->DrawTex(x, y, picture, 0xFFFFFFFF);
      g_pGraphic->SetBlendMode(0);
    }
    g_pGraphic->EndScene(nullptr, nullptr);
    g_pGraphic->SetSkipDraw(1);
    g_pGraphic->BeginScene(0, 0);
  } catch (...) {
    // The picture is a courtesy: loading goes on without it.
  }
}

bool CGameMap::ReadMapHeader(WORD number, int& width, int& height) {
  GUARD("CGameMap::ReadMapHeader");
  CStreamFile file(OpenMapFile(number));
  if (!file) return false;
  BYTE header[kHeaderSize] = {};
  g_pStream->Read(header, 1, sizeof(header), file.Get());
  ByteReader r(header, sizeof(header));
  r.Skip(8);  // data offset and version
  width = r.I32();
  height = r.I32();
  return true;
}

// The picture of the "mmap" entry of that number into `out`; false when the
// entry is missing or bad (then `out` is empty).
bool CGameMap::ReadPictureEntry(WORD number, SMapPicture& out) {
  out = SMapPicture{};
  CStreamFile entry(OpenPictureEntry(number));
  if (!entry) return false;
  BYTE header[kPictureHeaderSize] = {};
  g_pStream->Read(header, 1, sizeof(header), entry.Get());
  ByteReader r(header, sizeof(header));
  WORD width = 0, height = 0;
  if (!ReadPictureSides(r, width, height)) return false;
  const int bytes = kPictureHeaderSize + width * height * 2;
  BYTE* data = ReadBuffer(bytes);
  if (!data) return false;
  std::memcpy(data, header, sizeof(header));
  const size_t read = g_pStream->Read(data + kPictureHeaderSize, 1, bytes - kPictureHeaderSize, entry.Get());
  if (!ReadMapPicture(data, kPictureHeaderSize + static_cast<int>(read), out)) return false;
  out.wNumber = number;
  return true;
}

bool CGameMap::LoadSmallMap(WORD number) {
  GUARD("CGameMap::LoadSmallMap");
  if (number == m_SmallMap.wNumber) return true;
  DropTexture(m_pSmallMapTex);
  PostWnd(WND_ZOOM_MAP, 0, 0);
  if (number == 0) {
    FreeMapPixels(m_SmallMap);
    m_SmallMap = SMapPicture{};
    return true;
  }
  if (number == m_PrevSmallMap.wNumber) {
    std::swap(m_SmallMap, m_PrevSmallMap);
    m_pSmallMapTex = MakeTexture(m_SmallMap);
    return true;
  }
  FreeMapPixels(m_PrevSmallMap);
  m_PrevSmallMap = m_SmallMap;
  m_SmallMap = SMapPicture{};
  if (!ReadPictureEntry(number, m_SmallMap)) return false;
  m_pSmallMapTex = MakeTexture(m_SmallMap);
  return true;
}

bool CGameMap::LoadMapPicture(WORD number) {
  GUARD("CGameMap::LoadMapPicture");
  if (number == m_Picture.wNumber) return true;
  DropTexture(m_pPictureTex);
  FreeMapPixels(m_Picture);
  if (!ReadPictureEntry(number, m_Picture)) return false;
  m_pPictureTex = MakeTexture(m_Picture);
  return true;
}

void CGameMap::FreeMapPicture() {
  DropTexture(m_pPictureTex);
  FreeMapPixels(m_Picture);
  m_Picture.wNumber = 0;
}

void CGameMap::FreeSmallMaps() {
  FreeMapPixels(m_SmallMap);
  FreeMapPixels(m_PrevSmallMap);
  m_SmallMap.wNumber = 0;
  m_PrevSmallMap.wNumber = 0;
}

tagMapCell* CGameMap::GetCell(int x, int y) {
  if (!m_pCells || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return nullptr;
  return &m_pCells[y * m_nWidth + x];
}

bool CGameMap::IsBlocked(int x, int y) const {
  if (!m_pCells || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return true;
  return (m_pCells[y * m_nWidth + x].byFlags & 2) != 0;
}

BYTE* CGameMap::SetBlocked(int x, int y) {
  tagMapCell* cell = GetCell(x, y);
  if (!cell) return nullptr;
  cell->byFlags |= 2;
  return &cell->byFlags;
}

int CGameMap::PlayMapMusic(const char* special) {
  if (!g_pAudio) return 0;
  try {
    AudioPlayMusicFile(special);
    return AudioMusicForMap(m_szName);
  } catch (...) {
    return 0;
  }
}
