/*
 * Keeps a picture as frames of tiles in main memory, either read from an image record or built as
 * a single frame from raw, DXT1, BMP or JPEG pixels. Records pass through ReadRecord, ReadFrame
 * and ReadTile, while the builders end in BuildFrame. Both routes empty the object with
 * ReleaseTexture first, and a record that fails midway is undone by the same call. SelectFrame
 * keeps m_wCurFrame and m_pCurFrame in step for the getters, the hit test and both kinds of
 * animation. m_bExternal says for the whole texture whether its buffers belong to a caller's
 * allocator.
 */
#include "engine/gfx/TextureD3Df.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/bytes/ByteReader.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/ImageRecord.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexRecordSource.h"
#include "engine/gfx/TileDecode.h"
#include "platform/d3d/Bmp.h"
#include "platform/d3d/Dxt.h"
#include "platform/jpeg/Jpeg.h"
#include "platform/win32/Clock.h"

// May be null, in which case loads run without locking. It is recursive, so a thread that already
// holds it can start another load by id.
std::recursive_mutex* g_pTextureLoadLock = nullptr;

namespace {

// Holds the texture-load lock when it exists and names the picture that a
// fatal image error reports; both end with the scope.
class CLoadScope {
 public:
  explicit CLoadScope(DWORD id) {
    // The lock comes before the name, so that a second loading thread cannot replace the name
    // while this load still needs it. The destructor clears the name before it unlocks for the
    // same reason.
    if (g_pTextureLoadLock) g_pTextureLoadLock->lock();
    SetFailingImage(static_cast<int>(id >> 16), static_cast<int>(id & 0xFFFF));
  }
  ~CLoadScope() {
    SetFailingImage(0, 0);
    if (g_pTextureLoadLock) g_pTextureLoadLock->unlock();
  }
  CLoadScope(const CLoadScope&) = delete;
  CLoadScope& operator=(const CLoadScope&) = delete;
};

// Ids from this value up are exempt from the rule in LoadTex that a low word of 0 names no
// picture.
constexpr DWORD kMappedId = 0x10000000;

// Takes channels of 0 to 255 and keeps the top four bits of each under a full alpha. Red 255,
// green 128, blue 16 gives 0xFF81.
WORD OpaqueA4R4G4B4(int red, int green, int blue) {
  return static_cast<WORD>(0xF000 | (red >> 4) << 8 | (green >> 4) << 4 | blue >> 4);
}

int Nibble(WORD pixel, int shift) { return pixel >> shift & 15; }

// Weighs blue, green and red by brightness, cuts the sum to a whole nibble and leaves alpha alone.
// 0xF840 has red 8, green 4, blue 0: 2.392 + 2.348 = 4.74, so the result is 0xF444.
WORD GreyPixel(WORD p) {
  int grey = static_cast<int>(0.114 * Nibble(p, 0) + 0.587 * Nibble(p, 4) + 0.299 * Nibble(p, 8));
  return static_cast<WORD>((p & 0xF000) | grey << 8 | grey << 4 | grey);
}

// The converter of DXT1 pictures: a DDS file image of length bytes whose first
// level is DXT1, at most 256 x 256, to A4R4G4B4 pixels. A file shorter than
// its header says is refused.
int Orvek_Dxt1_A4R4G4B4(WORD* out, const void* source, int length, int* width, int* height) {
  const BYTE* bytes = static_cast<const BYTE*>(source);
  platform::d3d::DdsImage dds;
  // The length is tested before the cast, because a negative int would turn into a huge size_t.
  if (length <= 0 || !platform::d3d::ParseDds(bytes, static_cast<size_t>(length), &dds)) return 0;
  int w = dds.width, h = dds.height;
  if (dds.format != D3DFMT_DXT1 || w < 1 || w > 256 || h < 1 || h > 256) return 0;
  std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
  if (!platform::d3d::DecodeDxt(dds.format, dds.bits, dds.size, w, h, argb.data(), w)) return 0;
  for (size_t i = 0; i < argb.size(); ++i) {
    uint32_t p = argb[i];
    // Takes the top nibble of each 8-bit channel, alpha included, so transparent DXT1 texels stay
    // transparent. 0xFF8040C0 becomes 0xF84C.
    out[i] = static_cast<WORD>((p >> 28) << 12 | (p >> 20 & 15) << 8 | (p >> 12 & 15) << 4 | (p >> 4 & 15));
  }
  *width = w;
  *height = h;
  return 1;
}

}  // namespace

CTextureD3Df::~CTextureD3Df() {
  GuardedCall("CTextureD3Df::~CTextureD3Df", __LINE__, [this] { ReleaseTexture(-1); });
}

// Gives the padded size, not the size of the image itself. Either pointer may be null, and a
// texture with no current frame reports 0.
void CTextureD3Df::GetSize(int* width, int* height) {
  if (width) *width = m_pCurFrame ? m_pCurFrame->nWidth : 0;
  if (height) *height = m_pCurFrame ? m_pCurFrame->nHeight : 0;
}

int CTextureD3Df::GetWidth() { return m_pCurFrame ? m_pCurFrame->nWidth : 0; }
int CTextureD3Df::GetHeight() { return m_pCurFrame ? m_pCurFrame->nHeight : 0; }
int CTextureD3Df::GetImageWidth() { return m_pCurFrame ? m_pCurFrame->nImageWidth : 0; }
int CTextureD3Df::GetImageHeight() { return m_pCurFrame ? m_pCurFrame->nImageHeight : 0; }
int CTextureD3Df::GetOffsetX() { return m_pCurFrame ? m_pCurFrame->nOffsetX : 0; }
int CTextureD3Df::GetOffsetY() { return m_pCurFrame ? m_pCurFrame->nOffsetY : 0; }

// Moves the current frame alone; the other frames keep their offsets. Values are cut to 16 bits.
void CTextureD3Df::SetOffset(int x, int y) {
  if (!m_pCurFrame) return;
  m_pCurFrame->nOffsetX = static_cast<int16_t>(x);
  m_pCurFrame->nOffsetY = static_cast<int16_t>(y);
}

void CTextureD3Df::GetAnimState(TexAnimState* out) {
  if (!out) return;
  out->nCurFrame = m_wCurFrame;
  out->nTick = m_sTick;
  out->nFrameInterval = m_wInterval;
  out->nAutoAnimate = m_nAutoAnimate;
}

void CTextureD3Df::SetAnimState(const TexAnimState* state) {
  if (!state) return;
  // Goes through SelectFrame because the state may come from a texture with more frames; a frame
  // number that does not exist here becomes frame 0.
  SelectFrame(state->nCurFrame);
  m_sTick = static_cast<short>(state->nTick);
  m_wInterval = static_cast<WORD>(state->nFrameInterval);
  m_nAutoAnimate = state->nAutoAnimate;
}

// The one place that sets a current frame, so number and pointer agree. Anything out of range
// falls back to frame 0, and without frames the pointer is null, which the getters test for.
void CTextureD3Df::SelectFrame(int frame) {
  if (frame < 0 || frame >= m_wFrameCount) frame = 0;
  m_wCurFrame = static_cast<WORD>(frame);
  m_pCurFrame = m_pFrames ? &m_pFrames[frame] : nullptr;
}

TexFrame* CTextureD3Df::GetFrameData(int frame) {
  return m_pFrames && frame >= 0 && frame < m_wFrameCount ? &m_pFrames[frame] : nullptr;
}

// The low word of m_dwVariant holds the scheme and the high word the variant from LoadTexEx. With
// 0x00030000 stored, scheme 0x12 gives 0x00030012.
void CTextureD3Df::SetSchemeStamp(int scheme) { m_dwVariant = (m_dwVariant & 0xFFFF0000) | (scheme & 0xFFFF); }

void CTextureD3Df::ReleaseVideoFrames() {
  if (!g_pGraphic) return;
  for (int i = 0; i < m_wFrameCount; ++i) g_pGraphic->ReleaseVideoTiles(&m_pFrames[i]);
}

int CTextureD3Df::SetFrameInterval(int interval) {
  if (m_wFrameCount < 2 || interval <= 0) return 0;
  m_wInterval = static_cast<WORD>(interval);
  m_sTick = 0;
  return 1;
}

int CTextureD3Df::SetFrame(int automatic, int frame) {
  if (m_wFrameCount < 2) return 0;
  m_nAutoAnimate = automatic & 0xFF;
  // Numbers past the end wrap round: frame 6 of 4 selects frame 2. A negative number changes the
  // automatic flag and keeps the current frame.
  if (frame >= 0) SelectFrame(frame % m_wFrameCount);
  return 1;
}

// Every texture with the same interval shows the same frame at the same time.
// An interval of 0 means the picture does not animate by itself.
int CTextureD3Df::UpdateFrame() {
  try {
    // The interval test also keeps the division below from dividing by zero.
    if (m_wFrameCount < 2 || !m_nAutoAnimate || m_wInterval == 0 || !g_pGraphic) return 1;
    int tick = g_pGraphic->GetFrameCount();
    int factor = g_pGraphic->GetFrameFactor();
    if (factor <= 0 || tick < 0 || tick % factor != 0) return 1;
    // The frame follows from the renderer's counter alone, with no state of the texture's own.
    // With factor 2, interval 3 and 4 frames, tick 14 gives 14 / 6 = 2, frame 2, and tick 24 gives
    // 4 % 4, frame 0 again.
    SelectFrame(tick / (factor * m_wInterval) % m_wFrameCount);
    return 1;
  } catch (...) {
    return 0;
  }
}

// Starts the timed animation, which runs by milliseconds and is separate from UpdateFrame. A
// repeats value of 0 or less still plays one pass, because AnimationUpdate counts the pass before
// it compares.
void CTextureD3Df::StartAnimation(int msPerFrame, int repeats) {
  m_bAnimRunning = 1;
  SelectFrame(0);
  m_dwLastStep = GetTickCount();
  m_dwMsPerFrame = static_cast<DWORD>(msPerFrame);
  m_nPasses = 0;
  m_nRepeats = repeats > 0 ? repeats : 0;
}

void CTextureD3Df::StopAnimation() {
  m_bAnimRunning = 0;
  SelectFrame(0);
  m_dwLastStep = 0;
  m_dwMsPerFrame = 0;
  m_nRepeats = 0;
  m_nPasses = 0;
}

void CTextureD3Df::AnimationUpdate() {
  GUARD("CTextureD3Df::AnimationUpdate");
  if (!m_bAnimRunning) return;
  DWORD now = GetTickCount();
  // The unsigned difference stays right when GetTickCount wraps to 0.
  if (now - m_dwLastStep < m_dwMsPerFrame) return;
  // Storing the present time, not the time the step was due, means a late call moves on by one
  // frame and does not catch up on missed ones.
  m_dwLastStep = now;
  int next = m_wCurFrame + 1;
  if (next < m_wFrameCount) {
    SelectFrame(next);
    return;
  }
  SelectFrame(0);
  // The picture is already back on frame 0 here. With 3 repeats the third wrap makes m_nPasses 3
  // and stops the animation.
  if (++m_nPasses >= m_nRepeats) StopAnimation();
}

// Returns 0 outside the image, 2 on a pixel with some alpha, and 1 on a transparent pixel or one
// the tile data does not reach. Block-compressed pictures give 0 everywhere, as their pixels are
// not decoded here.
int CTextureD3Df::IsPointInTex(int x, int y) {
  const TexFrame* f = m_pCurFrame;
  if (!f) return 0;
  x -= f->nOffsetX;
  y -= f->nOffsetY;
  if (x < 0 || y < 0 || x >= f->nImageWidth || y >= f->nImageHeight || !f->pTiles) return 0;
  if (m_bFlags & TEXFLAG_BLOCK) return 0;
  int column = x / IMAGE_TILE_SIZE, row = y / IMAGE_TILE_SIZE;
  if (column >= f->nTilesAcross || row >= f->nTilesDown) return 0;
  const TexTile& tile = f->pTiles[row * f->nTilesAcross + column];
  int tileWidth = IMAGE_TILE_SIZE;
  // Tile rows are packed to the tile's own width, so the last column needs its narrower width to
  // find a pixel. If tiles are 256 wide and the image 300, the last column is 44 wide, and the
  // point (260, 2) is index 4 + 2 * 44 = 92.
  if (column == f->nTilesAcross - 1 && f->nImageWidth % IMAGE_TILE_SIZE) tileWidth = f->nImageWidth % IMAGE_TILE_SIZE;
  int index = x % IMAGE_TILE_SIZE + y % IMAGE_TILE_SIZE * tileWidth;
  WORD pixel = 0;
  if (m_bFlags & TEXFLAG_RLE) {
    // A run-length tile has no fixed place for a pixel, so its runs are searched for the index.
    if (!FindRunPixel(tile.pColor, tile.nColorLen, index, &pixel)) return 1;
  } else {
    if (index * 2 + 1 >= tile.nColorLen) return 1;
    pixel = static_cast<WORD>(tile.pColor[index * 2] | tile.pColor[index * 2 + 1] << 8);
  }
  return pixel & 0xF000 ? 2 : 1;
}

int CTextureD3Df::LoadTex(int package, int index, TexAllocator alloc) {
  // The package goes in the high word and the index in the low one: package 3, index 5 is
  // 0x00030005. The mask keeps a negative index from spilling into the package.
  return LoadTex(static_cast<DWORD>(package) << 16 | (index & 0xFFFF), alloc);
}

int CTextureD3Df::LoadTex(DWORD id, TexAllocator alloc) {
  GUARD("CTextureD3Df::LoadTex");
  CLoadScope scope(id);
  ReleaseTexture(-1);
  // Index 0 of a pack names no picture.
  if (id < kMappedId && (id & 0xFFFF) == 0) return 0;
  SStreamHandle* handle = g_pStream ? g_pStream->Open(id) : nullptr;
  if (!handle) return 0;
  // Can be set before the handle is loaded because ReleaseTexture, which that load calls again,
  // leaves the id alone.
  m_dwTexId = id;
  return LoadTex(handle, alloc);
}

int CTextureD3Df::LoadTex(const char* path, TexAllocator alloc) {
  GUARD("CTextureD3Df::LoadTex");
  ReleaseTexture(-1);
  SStreamHandle* handle = g_pStream && path ? g_pStream->Open(path) : nullptr;
  if (!handle) return 0;
  m_dwTexId = 0;
  return LoadTex(handle, alloc);
}

int CTextureD3Df::LoadTexEx(int package, int index, int variant) {
  // Stored before the load, since ReleaseTexture does not clear it. This also sets the scheme
  // stamp in the low word to 0.
  m_dwVariant = static_cast<DWORD>(variant) << 16;
  return LoadTex(package, index, nullptr);
}

// Takes over the handle, which must not be null, and closes it whether the record is good or bad.
// A bad record from memory is logged or just returns 0; one from any other kind of handle ends in
// the fatal image error.
int CTextureD3Df::LoadTex(SStreamHandle* handle, TexAllocator alloc) {
  GUARD("CTextureD3Df::LoadTex");
  ReleaseTexture(-1);
  // Must follow ReleaseTexture, which needs the old flag to free the old buffers and then clears
  // it.
  if (alloc) m_bExternal = 1;
  bool fromServer = handle->nKind == SStreamHandle::KIND_MEMORY;
  // A picture held in memory is checked as a whole before any tile is allocated for it.
  if (fromServer && !CheckTexFile(handle->pMapped->pData.get(), static_cast<int>(handle->pMapped->dwSize))) {
    g_pStream->Close(handle);
    LogException("CTextureD3Df::LoadTex bad picture from the server", __LINE__);
    ReleaseTexture(-1);
    return 0;
  }
  CHandleSource source(handle);
  bool ok = ReadRecord(source, alloc);
  g_pStream->Close(handle);
  if (!ok) {
    // Frees the frames and tiles read before the failure.
    ReleaseTexture(-1);
    if (!fromServer) ShowFatalError(nullptr, FATAL_BAD_IMAGE);
    return 0;
  }
  // Done after the whole record is in, so m_pCurFrame does not point into a half-read picture.
  SelectFrame(0);
  m_sTick = 0;
  m_nAutoAnimate = 1;
  return 1;
}

// Reads a six-byte header (version, flags, frame count, interval) and then the frames. On false
// the object is left partly filled and the caller must call ReleaseTexture.
bool CTextureD3Df::ReadRecord(CTexRecordSource& source, TexAllocator alloc) {
  int version, flags, frames, interval;
  if (!source.U8(version) || !source.U8(flags) || !source.U16(frames) || !source.U16(interval)) return false;
  if (frames > IMAGE_MAX_FRAMES) return false;
  // Set before the frames are read, because ReadTile decides from the flags how a tile is stored.
  m_bFlags = static_cast<BYTE>(flags);
  m_wInterval = static_cast<WORD>(interval);
  // A record without frames is a valid, empty picture, and the load succeeds.
  if (frames == 0) return true;
  m_pFrames = new (std::nothrow) TexFrame[frames];
  if (!m_pFrames) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  // Set before the frames are read, so that ReleaseTexture can free a partial load. It then walks
  // unread frames too, so a new TexFrame has to start without tiles.
  m_wFrameCount = static_cast<WORD>(frames);
  for (int i = 0; i < frames; ++i) {
    if (!ReadFrame(source, m_pFrames[i], alloc)) return false;
  }
  return true;
}

bool CTextureD3Df::ReadFrame(CTexRecordSource& source, TexFrame& frame, TexAllocator alloc) {
  int width, height, x, y, across, down;
  if (!source.U16(width) || !source.U16(height) || !source.I16(x) || !source.I16(y) || !source.U8(across) ||
      !source.U8(down)) {
    return false;
  }
  if (across > IMAGE_MAX_TILES || down > IMAGE_MAX_TILES) return false;
  frame.nImageWidth = static_cast<uint16_t>(width);
  frame.nImageHeight = static_cast<uint16_t>(height);
  frame.nWidth = static_cast<uint16_t>(PadImageSize(width));
  frame.nHeight = static_cast<uint16_t>(PadImageSize(height));
  frame.nOffsetX = static_cast<int16_t>(x);
  frame.nOffsetY = static_cast<int16_t>(y);
  frame.nListIndex = -1;
  // A frame may have a size but no tiles; its pTiles stays unset and the hit test returns 0 for
  // it.
  if (across * down == 0) return true;
  frame.pTiles = new (std::nothrow) TexTile[across * down];
  if (!frame.pTiles) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  frame.nTilesAcross = static_cast<uint8_t>(across);
  frame.nTilesDown = static_cast<uint8_t>(down);
  for (int i = 0; i < across * down; ++i) {
    if (!ReadTile(source, frame.pTiles[i], alloc)) return false;
  }
  return true;
}

bool CTextureD3Df::ReadTile(CTexRecordSource& source, TexTile& tile, TexAllocator alloc) {
  int width, height;
  if (!source.U8(width) || !source.U8(height)) return false;
  // Sides are stored less one, so that a byte covers 1 to 256.
  ++width;
  ++height;
  tile.nClass = TileSizeClass(width, height);
  int length = width * height * 2;
  // A plain tile's length follows from its size, two bytes a pixel: 64 x 32 takes 4096. Run-length
  // and block tiles carry a length of their own, which replaces it and is held to a maximum.
  if ((m_bFlags & (TEXFLAG_RLE | TEXFLAG_BLOCK)) && !source.Length(length, IMAGE_MAX_COLOUR)) return false;
  tile.pColor = NewBuffer(length, alloc);
  // Buffer, length and memory count are recorded before the read, so a read that fails leaves
  // nothing that ReleaseTexture would miss.
  tile.nColorLen = length;
  m_nMemSize += length;
  if (!source.Read(tile.pColor, length)) return false;
  if (!(m_bFlags & TEXFLAG_ALPHA)) return true;
  // The alpha part is a second block with its own stored length, whatever the form of the colours.
  if (!source.Length(length, IMAGE_MAX_ALPHA)) return false;
  tile.pAlpha = NewBuffer(length, alloc);
  tile.nAlphaLen = length;
  m_nMemSize += length;
  return source.Read(tile.pAlpha, length);
}

// A null result means an empty part of a tile, not a failed allocation, which goes to the fatal
// error. Memory from an allocator stays the allocator's, so m_bExternal has to be set when one is
// passed.
BYTE* CTextureD3Df::NewBuffer(int length, TexAllocator alloc) {
  if (length <= 0) return nullptr;
  BYTE* buffer = alloc ? static_cast<BYTE*>(alloc(length)) : new (std::nothrow) BYTE[length];
  if (!buffer) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  return buffer;
}

void CTextureD3Df::FreeBuffer(BYTE* buffer) const {
  // The flag covers the whole texture, so it may change only when all buffers have the same owner.
  if (!m_bExternal) delete[] buffer;
}

// Bytes held in memory usually came from outside the packs: a damaged record
// leaves the texture empty instead of ending the program.
int CTextureD3Df::CreateTex(const BYTE* record, int length) {
  GUARD("CTextureD3Df::CreateTex");
  if (!record || length < 16) return 0;
  // Null or too short input is turned away above and keeps the old picture; from here on a failure
  // leaves the texture empty.
  ReleaseTexture(-1);
  if (record[0] < IMAGE_VERSION) return 0;
  CMemorySource source(record, length);
  if (!ReadRecord(source, nullptr)) {
    ReleaseTexture(-1);
    LogException("CTextureD3Df::CreateTex damaged record", __LINE__);
    return 0;
  }
  m_dwTexId = 0;
  // Pictures made from bytes start with automatic animation off, unlike those loaded through a
  // handle, until SetFrame turns it on.
  m_nAutoAnimate = 0;
  SelectFrame(0);
  return 1;
}

// Cuts one A4R4G4B4 image into tiles and copies it. Null pixels give a fully transparent picture.
// The padded size is only noted in the frame; no pixels are stored for the padding. A size out of
// range returns 0 with the old picture already gone.
int CTextureD3Df::BuildFrame(int width, int height, int padWidth, int padHeight, const WORD* pixels) {
  ReleaseTexture(-1);
  // Rounds up so that a part tile counts. If tiles are 256 wide, a width of 300 gives 555 / 256 =
  // 2 tiles, and the second is 300 - 256 = 44 wide.
  int across = (width + IMAGE_TILE_SIZE - 1) / IMAGE_TILE_SIZE;
  int down = (height + IMAGE_TILE_SIZE - 1) / IMAGE_TILE_SIZE;
  if (width < 1 || height < 1 || across > IMAGE_MAX_TILES || down > IMAGE_MAX_TILES) return 0;
  m_bFlags = TEXFLAG_A4R4G4B4;
  m_wInterval = 0;
  m_dwTexId = 0;
  m_nAutoAnimate = 0;
  m_pFrames = new (std::nothrow) TexFrame[1];
  if (!m_pFrames) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  m_wFrameCount = 1;
  TexFrame& f = m_pFrames[0];
  f.nImageWidth = static_cast<uint16_t>(width);
  f.nImageHeight = static_cast<uint16_t>(height);
  f.nWidth = static_cast<uint16_t>(padWidth);
  f.nHeight = static_cast<uint16_t>(padHeight);
  f.nTilesAcross = static_cast<uint8_t>(across);
  f.nTilesDown = static_cast<uint8_t>(down);
  f.pTiles = new (std::nothrow) TexTile[across * down];
  if (!f.pTiles) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  for (int ty = 0; ty < down; ++ty) {
    for (int tx = 0; tx < across; ++tx) {
      int left = tx * IMAGE_TILE_SIZE, top = ty * IMAGE_TILE_SIZE;
      int w = width - left < IMAGE_TILE_SIZE ? width - left : IMAGE_TILE_SIZE;
      int h = height - top < IMAGE_TILE_SIZE ? height - top : IMAGE_TILE_SIZE;
      TexTile& tile = f.pTiles[ty * across + tx];
      tile.nClass = TileSizeClass(w, h);
      tile.nColorLen = w * h * 2;
      tile.pColor = NewBuffer(tile.nColorLen, nullptr);
      std::memset(tile.pColor, 0, tile.nColorLen);
      m_nMemSize += tile.nColorLen;
      if (!pixels) continue;
      for (int row = 0; row < h; ++row) {
        // Source rows are as long as the image and tile rows as long as the tile, so the copy goes
        // row by row. In that 300-wide image, row 10 of the second tile starts at source pixel 10
        // * 300 + 256.
        std::memcpy(tile.pColor + row * w * 2, pixels + static_cast<size_t>(top + row) * width + left, w * 2);
      }
    }
  }
  SelectFrame(0);
  return 1;
}

int CTextureD3Df::CreateTex(int width, int height, const WORD* pixels) {
  GUARD("CTextureD3Df::CreateTex");
  if (!pixels) return 0;
  return BuildFrame(width, height, PadBuiltWidth(width), PadBuiltHeight(width, height), pixels);
}

int CTextureD3Df::CreateTex2(int width, int height, const void* pixels, int type) {
  GUARD("CTextureD3Df::CreateTex2");
  // Types 3 and 4 need pixels. Any other type leaves source null, and BuildFrame then makes a
  // blank picture of the size.
  if (width < 1 || height < 1 || ((type == 3 || type == 4) && !pixels)) return 0;
  std::vector<WORD> converted;
  const WORD* source = nullptr;
  if (type == 3) {
    const BYTE* bgrx = static_cast<const BYTE*>(pixels);
    converted.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < converted.size(); ++i) {
      // Type 3 has four bytes a pixel, blue first; the fourth byte is ignored and the result is
      // opaque.
      converted[i] = OpaqueA4R4G4B4(bgrx[i * 4 + 2], bgrx[i * 4 + 1], bgrx[i * 4]);
    }
    source = converted.data();
  } else if (type == 4) {
    source = static_cast<const WORD*>(pixels);
  }
  return BuildFrame(width, height, PadBuiltWidth(width), PadBuiltHeight(width, height), source);
}

// Ignores its first argument and accepts kind 1 alone. The picture must fit one tile, and its
// padded size is its own size.
int CTextureD3Df::CreateTexFromDxt(int, const void* source, int kind, int length) {
  if (kind != 1 || !source) return 0;
  std::vector<WORD> pixels(IMAGE_TILE_SIZE * IMAGE_TILE_SIZE);
  int width = 0, height = 0;
  if (!Orvek_Dxt1_A4R4G4B4(pixels.data(), source, length, &width, &height)) return 0;
  if (width < 1 || width > IMAGE_TILE_SIZE || height < 1 || height > IMAGE_TILE_SIZE) return 0;
  return BuildFrame(width, height, width, height, pixels.data());
}

// 24-bit pixels from the offset the file header names, blue first, bottom row
// first, rows padded to 4 bytes; one tile at most.
int CTextureD3Df::CreateTexFromBMP(const BYTE* image, int length) {
  GUARD("CTextureD3Df::CreateTexFromBMP");
  ByteReader r(image, image ? length : 0);
  // The fields sit at fixed places in the BMP headers: data offset at 10, width and height from
  // 18, and the bit count after the two skipped bytes. The reads are checked together below. A
  // negative height, which marks a top-down file, is refused.
  r.Seek(10);
  DWORD dataOffset = r.U32();
  r.Seek(18);
  int width = r.I32();
  int height = r.I32();
  r.Skip(2);
  int bits = r.U16();
  if (r.Failed() || bits != 24 || width < 1 || width > IMAGE_TILE_SIZE || height < 1 || height > IMAGE_TILE_SIZE) {
    return 0;
  }
  // Rounds a row up to a multiple of four bytes: width 5 needs 15 bytes and takes 16.
  int stride = (width * 3 + 3) / 4 * 4;
  // The offset is compared first, so that the unsigned subtraction after it does not wrap.
  if (dataOffset > static_cast<DWORD>(length) || static_cast<int>(length - dataOffset) < stride * height) return 0;
  std::vector<WORD> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Turns the picture the right way up: with height 4, row 0 of the result comes from row 3 of
    // the file.
    const BYTE* row = image + dataOffset + static_cast<size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) pixels[y * width + x] = OpaqueA4R4G4B4(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
  }
  return BuildFrame(width, height, width, height, pixels.data());
}

int CTextureD3Df::CreateTexFromJpg(const char* fileName) {
  platform::jpeg::BgrImage image;
  if (!platform::jpeg::DecodeFile(fileName, &image)) return 0;
  std::vector<WORD> pixels(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const BYTE* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
      // Dithers each channel by its column before the cut to four bits, which softens the bands in
      // smooth areas. The decoded bytes are blue first, hence p[2] for red.
      pixels[y * image.width + x] = OpaqueA4R4G4B4(DitherChannel(p[2], x), DitherChannel(p[1], x), DitherChannel(p[0], x));
    }
  }
  return BuildFrame(image.width, image.height, PadImageSize(image.width), PadImageSize(image.height), pixels.data());
}

// Ignores the frame number and empties the whole texture; calling it on an empty one does no harm.
// The texture id and the variant word survive, which the loads rely on.
int CTextureD3Df::ReleaseTexture(int) {
  GUARD("CTextureD3Df::ReleaseTexture");
  for (int i = 0; i < m_wFrameCount && m_pFrames; ++i) {
    TexFrame& f = m_pFrames[i];
    // Comes before the tiles are deleted, as the renderer is handed the frame that still owns
    // them.
    if (g_pGraphic) g_pGraphic->ReleaseVideoTiles(&f);
    for (int t = 0; t < f.nTilesAcross * f.nTilesDown && f.pTiles; ++t) {
      TexTile& tile = f.pTiles[t];
      m_nMemSize -= tile.nColorLen + tile.nAlphaLen;
      FreeBuffer(tile.pColor);
      FreeBuffer(tile.pAlpha);
    }
    delete[] f.pTiles;
  }
  delete[] m_pFrames;
  m_pFrames = nullptr;
  m_pCurFrame = nullptr;
  m_nMemSize = 0;
  m_bFlags = 0;
  m_wFrameCount = 0;
  m_wCurFrame = 0;
  m_wInterval = 0;
  m_sTick = 0;
  m_nAutoAnimate = 0;
  // Cleared after the loop, because FreeBuffer reads it for every tile.
  m_bExternal = 0;
  return 1;
}

// Moves every buffer to a fresh place from the allocator; the cache compacts
// its arena this way, so the areas may overlap.
int CTextureD3Df::ReflashTexMem(TexAllocator alloc) {
  GUARD("CTextureD3Df::ReflashTexMem");
  // Buffers the texture allocated itself are refused, since replacing their pointers would leak
  // them.
  if (!alloc || !m_bExternal) return 0;
  for (int i = 0; i < m_wFrameCount; ++i) {
    TexFrame& f = m_pFrames[i];
    for (int t = 0; t < f.nTilesAcross * f.nTilesDown; ++t) {
      TexTile& tile = f.pTiles[t];
      for (BYTE** buffer : {&tile.pColor, &tile.pAlpha}) {
        int length = buffer == &tile.pColor ? tile.nColorLen : tile.nAlphaLen;
        if (!*buffer || length <= 0) continue;
        BYTE* moved = static_cast<BYTE*>(alloc(length));
        if (!moved) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
        // Buffers are visited in the order the load allocated them: frame, tile, colour, then
        // alpha. The allocator must give places that do not reach into a buffer still waiting to
        // be moved, or its data would be overwritten.
        std::memmove(moved, *buffer, length);
        *buffer = moved;
      }
    }
  }
  return 1;
}

// The plain pixels of a run-length tile in a buffer of its own; the tile's size
// follows from its place in the frame.
bool CTextureD3Df::ExpandRunTile(const TexFrame& frame, int column, int row, TexTile& tile) {
  // What is left of the image from this tile on. For a width of 300 and tiles of 256, column 1
  // gives 44 and column 2 gives -212, which is refused below.
  int w = frame.nImageWidth - column * IMAGE_TILE_SIZE;
  int h = frame.nImageHeight - row * IMAGE_TILE_SIZE;
  if (w > IMAGE_TILE_SIZE) w = IMAGE_TILE_SIZE;
  if (h > IMAGE_TILE_SIZE) h = IMAGE_TILE_SIZE;
  if (w < 1 || h < 1) return false;
  std::vector<WORD> pixels(static_cast<size_t>(w) * h, 0);
  DecodeRunLengthPixels(tile.pColor, tile.nColorLen, pixels.data(), w * h);  // a short tile keeps zeros
  BYTE* plain = NewBuffer(w * h * 2, nullptr);
  for (size_t i = 0; i < pixels.size(); ++i) {
    plain[i * 2] = static_cast<BYTE>(pixels[i]);
    plain[i * 2 + 1] = static_cast<BYTE>(pixels[i] >> 8);
  }
  // The runs are decoded by now, so the old buffer can go; an external one stays with its
  // allocator. The memory count is corrected next, while nColorLen still holds the old length.
  FreeBuffer(tile.pColor);
  m_nMemSize += w * h * 2 - tile.nColorLen;
  tile.pColor = plain;
  tile.nColorLen = w * h * 2;
  return true;
}

// Buffers of the caller's allocator are copied into buffers of the texture's
// own before it stops treating them as external, so that releasing the
// texture never frees memory it does not own.
int CTextureD3Df::ToGray() {
  // Other pixel formats and block-compressed pictures are left as they are. The return value is
  // the flags, changed or not.
  if (!(m_bFlags & TEXFLAG_A4R4G4B4) || (m_bFlags & TEXFLAG_BLOCK)) return m_bFlags;
  for (int i = 0; i < m_wFrameCount; ++i) {
    TexFrame& f = m_pFrames[i];
    for (int t = 0; t < f.nTilesAcross * f.nTilesDown; ++t) {
      TexTile& tile = f.pTiles[t];
      // Runs are expanded first, because the grey step works on plain pixels. Tiles lie row by
      // row: with 3 across, tile 7 is column 1, row 2.
      bool expanded = (m_bFlags & TEXFLAG_RLE) && ExpandRunTile(f, t % f.nTilesAcross, t / f.nTilesAcross, tile);
      if ((m_bFlags & TEXFLAG_RLE) && !expanded) {  // a tile outside its frame's image: nothing to show
        FreeBuffer(tile.pColor);
        m_nMemSize -= tile.nColorLen;
        tile.pColor = nullptr;
        tile.nColorLen = 0;
      }
      if (m_bExternal) {
        for (BYTE** buffer : {&tile.pColor, &tile.pAlpha}) {
          int length = buffer == &tile.pColor ? tile.nColorLen : tile.nAlphaLen;
          // An expanded colour buffer is already the texture's own, so a copy of it would leak the
          // first one.
          if (!*buffer || (expanded && buffer == &tile.pColor)) continue;
          BYTE* own = NewBuffer(length, nullptr);
          std::memcpy(own, *buffer, length);
          *buffer = own;
        }
      }
      // Pixels are stored low byte first. The bound skips a stray last byte and an empty tile.
      for (int p = 0; p + 1 < tile.nColorLen; p += 2) {
        WORD grey = GreyPixel(static_cast<WORD>(tile.pColor[p] | tile.pColor[p + 1] << 8));
        tile.pColor[p] = static_cast<BYTE>(grey);
        tile.pColor[p + 1] = static_cast<BYTE>(grey >> 8);
      }
    }
  }
  // Changed after the loop, since each tile tests the run-length flag. The external flag likewise
  // waits until every buffer has been copied.
  m_bFlags &= static_cast<BYTE>(~TEXFLAG_RLE);
  m_bExternal = 0;
  // Drops the renderer's tiles, which were made from the coloured pixels.
  ReleaseVideoFrames();
  return m_bFlags;
}
