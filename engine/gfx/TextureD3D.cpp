/*
 * Holds a picture as frames of tiles, each tile in its own managed Direct3D texture, and plays
 * such pictures as timed animations. Loading goes from a stream handle through ReadRecord to
 * ReadTile, while CreateTex builds a single frame from raw pixels; both get their textures from
 * NewTileTexture, which hands them over locked for the caller to fill and unlock.
 * ReleaseTexture(-1) comes before each load or build and again when one fails on the way, so a
 * half-made picture does not stay behind. The player owns one texture and counts its own ticks,
 * one for each Play call, apart from the texture's UpdateFrame counter.
 */
#include "engine/gfx/TextureD3D.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/ImageRecord.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexRecordSource.h"
#include "engine/gfx/TileDecode.h"
#include "platform/d3d/D3d8.h"

namespace {

// The side of a tile's texture: the first of 16, 32, 64, 128 and 256 that is
// not smaller (without 32 for built pictures).
int TextureSide(int size, bool with32) {
  for (int side : {16, 32, 64, 128, 256}) {
    // A size of 20 gives 32 for a loaded tile but 64 for a built one.
    if (side == 32 && !with32) continue;
    if (size <= side) return side;
  }
  return 256;
}

// The padded limit of a tile along one axis: 256 inside the frame, the
// frame's padded size (within its last 256) for the last tile.
int PaddedLimit(int index, int count, int padded) {
  if (index + 1 < count) return IMAGE_TILE_SIZE;
  // A padded width of 320 gives 256 for the first of two tiles and 64 for the second.
  return padded > IMAGE_TILE_SIZE ? padded % IMAGE_TILE_SIZE : padded;
}

// An A1R5G5B5 pixel as A4R4G4B4: transparent without its top bit, else opaque
// with each channel halved.
uint16_t A1ToA4(uint16_t p) {
  if (!(p & 0x8000)) return 0;
  // Each shift drops the lowest bit of a five-bit channel and keeps the upper four: opaque red
  // 0xFC00 becomes 0xFF00.
  return static_cast<uint16_t>(0xF000 | ((p >> 11) & 15) << 8 | ((p >> 6) & 15) << 4 | ((p >> 1) & 15));
}

}  // namespace

CTextureD3D::~CTextureD3D() {
  // A virtual call made during destruction resolves to this class's version, so a derived class
  // has to free its own additions in its own destructor.
  GuardedCall("CTextureD3D::~CTextureD3D", __LINE__, [this] { ReleaseTexture(-1); });
}

// ---- fields ----------------------------------------------------------

void CTextureD3D::GetSize(int* width, int* height) {
  SFrame* f = CurFrame();
  // This is the padded size; GetImageWidth and GetImageHeight give the unpadded one. Either
  // pointer may be null.
  if (width) *width = f ? f->nWidth : 0;
  if (height) *height = f ? f->nHeight : 0;
}

int CTextureD3D::GetWidth() { return CurFrame() ? CurFrame()->nWidth : 0; }
int CTextureD3D::GetHeight() { return CurFrame() ? CurFrame()->nHeight : 0; }
int CTextureD3D::GetImageWidth() { return CurFrame() ? CurFrame()->nImageWidth : 0; }
int CTextureD3D::GetImageHeight() { return CurFrame() ? CurFrame()->nImageHeight : 0; }
int CTextureD3D::GetOffsetX() { return CurFrame() ? CurFrame()->nOffsetX : 0; }
int CTextureD3D::GetOffsetY() { return CurFrame() ? CurFrame()->nOffsetY : 0; }

void CTextureD3D::SetOffset(int x, int y) {
  // Only the current frame moves; the other frames keep their own offsets.
  if (SFrame* f = CurFrame()) {
    f->nOffsetX = static_cast<int16_t>(x);
    f->nOffsetY = static_cast<int16_t>(y);
  }
}

void CTextureD3D::GetAnimState(TexAnimState* out) {
  if (!out) return;
  out->nCurFrame = m_wCurFrame;
  out->nTick = m_wTick;
  out->nFrameInterval = m_wInterval;
  out->nAutoAnimate = m_nAutoAnimate;
}

void CTextureD3D::SetAnimState(const TexAnimState* state) {
  if (!state) return;
  // A state saved from another picture can name a frame this one does not have, so an index out of
  // range falls back to frame 0.
  m_wCurFrame = static_cast<WORD>(state->nCurFrame >= 0 && state->nCurFrame < m_wFrameCount ? state->nCurFrame : 0);
  m_wTick = static_cast<WORD>(state->nTick);
  m_wInterval = static_cast<WORD>(state->nFrameInterval);
  m_nAutoAnimate = state->nAutoAnimate;
}

int CTextureD3D::SetFrameInterval(int interval) {
  if (m_wFrameCount < 2 || interval <= 0) return 0;
  m_wInterval = static_cast<WORD>(interval);
  // Restarting the count gives the current frame the whole of the new interval.
  m_wTick = 0;
  return 1;
}

int CTextureD3D::SetFrame(int automatic, int frame) {
  // A frame number that is too high is refused before the automatic flag changes. A negative one
  // is let through: it sets the flag and keeps the current frame.
  if (m_wFrameCount < 2 || frame >= m_wFrameCount) return 0;
  m_nAutoAnimate = automatic & 0xFF;
  if (frame >= 0) m_wCurFrame = static_cast<WORD>(frame);
  return 1;
}

int CTextureD3D::UpdateFrame() {
  if (m_wFrameCount < 2 || !m_nAutoAnimate) return 1;
  // With an interval of 3 the frame changes on every third call; an interval of 0 changes it on
  // each call. The remainder takes the last frame back to the first.
  if (++m_wTick >= m_wInterval) {
    m_wCurFrame = static_cast<WORD>((m_wCurFrame + 1) % m_wFrameCount);
    m_wTick = 0;
  }
  return 1;
}

// ---- tiles ----------------------------------------------------------

int CTextureD3D::BytesPerPixel(int format) const { return format == D3DFMT_A8R8G8B8 ? 4 : 2; }

// Returns the texture with its only level still locked, so the caller must fill it and call
// UnlockRect. The pitch is handed out in 16-bit pixels, not bytes: 512 bytes become 256. Null
// means there is no device or creation failed, and then nothing is added to the memory count.
IDirect3DTexture8* CTextureD3D::NewTileTexture(int width, int height, int format, uint16_t** bits, int* pitch) {
  IDirect3DDevice8* device = g_pGraphic ? g_pGraphic->GetDevice() : nullptr;
  IDirect3DTexture8* texture = nullptr;
  if (!device || FAILED(device->CreateTexture(width, height, 1, 0, static_cast<D3DFORMAT>(format), D3DPOOL_MANAGED,
                                              &texture)))
    return nullptr;
  m_nMemSize += width * height * BytesPerPixel(format);
  D3DLOCKED_RECT locked;
  // The locked rectangle is used right below, so this path relies on the error call not returning.
  if (FAILED(texture->LockRect(0, &locked, nullptr, 0))) ShowDisplayErrorAndExit();
  *bits = static_cast<uint16_t*>(locked.pBits);
  *pitch = locked.Pitch / 2;
  return texture;
}

void CTextureD3D::ReleaseFrame(SFrame& frame) {
  const int bytes = g_pGraphic ? BytesPerPixel(g_pGraphic->GetTexFormatA1()) : 2;
  for (STile& tile : frame.tiles) {
    // Tiles that never got a texture, or were released before, are skipped. Together with clearing
    // the pointer below, this lets a frame be released twice without taking its memory off the
    // count again.
    if (!tile.pTexture) continue;
    m_nMemSize -= tile.nTexHeight * tile.nTexWidth * bytes;
    tile.pTexture->Release();
    tile.pTexture = nullptr;
  }
}

int CTextureD3D::ReleaseTexture(int frame) {
  GUARD("CTextureD3D::ReleaseTexture");
  if (m_Frames.empty()) return 1;
  // Releasing one frame drops only its textures. The frame keeps its sizes and its place in the
  // list, and IsPointInTex then answers 1 inside it.
  if (frame >= 0) {
    if (frame >= static_cast<int>(m_Frames.size())) return 0;
    ReleaseFrame(m_Frames[frame]);
    return 1;
  }
  for (SFrame& f : m_Frames) ReleaseFrame(f);
  m_Frames.clear();
  m_bFlags = m_bSecond = 0;
  m_wFrameCount = m_wInterval = m_wCurFrame = m_wTick = 0;
  m_nAutoAnimate = m_nMemSize = 0;
  return 1;
}

void CTextureD3D::ShapeFrame(SFrame& frame, int width, int height, int paddedW, int paddedH, int across, int down) {
  frame.nImageWidth = static_cast<uint16_t>(width);
  frame.nImageHeight = static_cast<uint16_t>(height);
  frame.nWidth = static_cast<uint16_t>(paddedW);
  frame.nHeight = static_cast<uint16_t>(paddedH);
  frame.nTilesAcross = static_cast<uint8_t>(across);
  frame.nTilesDown = static_cast<uint8_t>(down);
  // Every tile starts without a texture, so a frame that fails halfway can still go through
  // ReleaseFrame. Textures of an earlier picture must be released before this, because the old
  // tile entries are overwritten.
  frame.tiles.assign(across * down, STile{});
}

// ---- loading ----------------------------------------------------------

int CTextureD3D::LoadTex(int package, int index) {
  SStreamHandle* handle = g_pStream ? g_pStream->Open(static_cast<WORD>(package), static_cast<WORD>(index)) : nullptr;
  // Without a handle the call ends before anything is released, so the picture held so far stays
  // as it was.
  return handle ? LoadTex(handle) : 0;
}

int CTextureD3D::LoadTex(DWORD id) {
  SStreamHandle* handle = g_pStream ? g_pStream->Open(id) : nullptr;
  return handle ? LoadTex(handle) : 0;
}

int CTextureD3D::LoadTex(const char* path) {
  SStreamHandle* handle = g_pStream && path ? g_pStream->Open(path) : nullptr;
  return handle ? LoadTex(handle) : 0;
}

// Takes over the handle and closes it whether or not the record was good, so the caller must not
// close it again.
int CTextureD3D::LoadTex(SStreamHandle* handle) {
  GUARD("CTextureD3D::LoadTex");
  if (!handle) return 0;
  ReleaseTexture(-1);
  CHandleSource source(handle);
  const bool ok = ReadRecord(source);
  g_pStream->Close(handle);
  if (!ok) {
    // Frames and tiles read before the damage are dropped, so a failed load leaves an empty
    // picture.
    ReleaseTexture(-1);
    LogException("CTextureD3D::LoadTex damaged record", __LINE__);
    return 0;
  }
  m_wCurFrame = 0;
  m_wTick = 0;
  m_nAutoAnimate = 1;
  return 1;
}

// Reads the header, then for each frame its sizes, offset and tile counts, followed by its tiles
// row by row. The version byte is read only to step past it. On false the frames read so far
// remain, and LoadTex must release them.
bool CTextureD3D::ReadRecord(CTexRecordSource& source) {
  int version, flags, frames, interval;
  if (!source.U8(version) || !source.U8(flags) || !source.U16(frames) || !source.U16(interval)) return false;
  // The count is checked before the frame list is sized from it. Zero frames pass and give an
  // empty picture.
  if (frames > IMAGE_MAX_FRAMES || !g_pGraphic) return false;
  m_bFlags = static_cast<BYTE>(flags);
  m_wInterval = static_cast<WORD>(interval);
  const int format = (flags & TEXFLAG_A1R5G5B5) ? g_pGraphic->GetTexFormatA1() : g_pGraphic->GetTexFormatA4();
  // ReadTile writes 16-bit pixels, so any other device format is refused here.
  if (format != D3DFMT_A1R5G5B5 && format != D3DFMT_A4R4G4B4) return false;
  m_Frames.resize(frames);
  m_wFrameCount = static_cast<WORD>(frames);
  for (SFrame& frame : m_Frames) {
    int width, height, x, y, across, down;
    if (!source.U16(width) || !source.U16(height) || !source.I16(x) || !source.I16(y) || !source.U8(across) ||
        !source.U8(down))
      return false;
    if (across > IMAGE_MAX_TILES || down > IMAGE_MAX_TILES) return false;
    ShapeFrame(frame, width, height, PadImageSize(width), PadImageSize(height), across, down);
    frame.nOffsetX = static_cast<int16_t>(x);
    frame.nOffsetY = static_cast<int16_t>(y);
    for (int row = 0; row < down; row++) {
      for (int column = 0; column < across; column++) {
        if (!ReadTile(source, frame, column, row, format)) return false;
      }
    }
  }
  return true;
}

// The tile's bytes go through the bounded decoder (runs stay within the tile),
// then row by row into its texture, zero up to the padded limit.
bool CTextureD3D::ReadTile(CTexRecordSource& source, SFrame& frame, int column, int row, int format) {
  int width, height;
  if (!source.U8(width) || !source.U8(height)) return false;
  // The record stores each side less one, so a byte of 0 means 1 and 255 means 256; a tile is
  // never empty.
  width++;
  height++;
  int length = width * height * 2;
  // Plain tiles carry no length field: 64 x 32 pixels are simply 4096 bytes. Encoded ones do, and
  // it is checked against the limit before the buffer is allocated.
  if ((m_bFlags & (TEXFLAG_RLE | TEXFLAG_BLOCK)) && !source.Length(length, IMAGE_MAX_COLOUR)) return false;
  std::vector<uint8_t> colour(length), alpha;
  if (!source.Read(colour.data(), length)) return false;
  if (m_bFlags & TEXFLAG_ALPHA) {
    int alphaLength = 0;
    if (!source.Length(alphaLength, IMAGE_MAX_ALPHA)) return false;
    alpha.resize(alphaLength);
    if (!source.Read(alpha.data(), alphaLength)) return false;
  }
  // This is only a view of the local buffers for the decoder; the decoded pixels are what gets
  // copied into the texture.
  TexTile tile;
  tile.pColor = colour.data();
  tile.nColorLen = length;
  tile.pAlpha = alpha.empty() ? nullptr : alpha.data();
  tile.nAlphaLen = static_cast<int>(alpha.size());
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
  // Decoding comes before the texture is created, so a damaged tile never leaves a locked texture
  // behind.
  if (!DecodeTile(tile, m_bFlags & (TEXFLAG_RLE | TEXFLAG_BLOCK | TEXFLAG_ALPHA), width, height, nullptr,
                  pixels.data()))
    return false;

  STile& out = frame.tiles[row * frame.nTilesAcross + column];
  out.nTexWidth = static_cast<uint16_t>(TextureSide(width, true));
  out.nTexHeight = static_cast<uint16_t>(TextureSide(height, true));
  uint16_t* bits = nullptr;
  int pitch = 0;
  out.pTexture = NewTileTexture(out.nTexWidth, out.nTexHeight, format, &bits, &pitch);
  if (!out.pTexture) return false;
  // The device may use A4R4G4B4 for pictures recorded as A1R5G5B5; their pixels are then converted
  // one by one during the copy.
  const bool convert = (m_bFlags & TEXFLAG_A1R5G5B5) && format == D3DFMT_A4R4G4B4;
  // The padded limit is cut to the texture's side so that the zero fill stays inside it.
  const int limitX = std::min<int>(PaddedLimit(column, frame.nTilesAcross, frame.nWidth), out.nTexWidth);
  const int limitY = std::min<int>(PaddedLimit(row, frame.nTilesDown, frame.nHeight), out.nTexHeight);
  // Rows beyond the tile's height copy nothing and are cleared from the left edge. For a 40 x 40
  // tile with limits of 64, columns 40 to 63 are cleared in the first 40 rows, and the remaining
  // 24 rows are cleared whole.
  for (int y = 0; y < std::max(height, limitY); y++) {
    uint16_t* line = bits + static_cast<size_t>(y) * pitch;
    const int copied = y < height ? width : 0;
    for (int x = 0; x < copied; x++) {
      const uint16_t p = pixels[static_cast<size_t>(y) * width + x];
      line[x] = convert ? A1ToA4(p) : p;
    }
    // The test also keeps the byte count from going negative when the tile is wider than the
    // limit.
    if (limitX > copied) std::memset(line + copied, 0, (limitX - copied) * sizeof(uint16_t));
  }
  if (FAILED(out.pTexture->UnlockRect(0))) ShowDisplayErrorAndExit();
  return true;
}

// Built pictures take their padded height from the width, as the other
// texture class does; tiles are 256 x 256 over the padded size.
int CTextureD3D::CreateTex(int width, int height, const WORD* pixels) {
  GUARD("CTextureD3D::CreateTex");
  // This runs ahead of the argument checks, so a refused call leaves the picture empty too.
  ReleaseTexture(-1);
  if (!pixels || width < 1 || height < 1 || !g_pGraphic) return 0;
  const int paddedW = PadBuiltWidth(width), paddedH = PadBuiltHeight(width, height);
  // Rounds up, so a padded width of 300 needs two tiles.
  const int across = (paddedW + IMAGE_TILE_SIZE - 1) / IMAGE_TILE_SIZE;
  const int down = (paddedH + IMAGE_TILE_SIZE - 1) / IMAGE_TILE_SIZE;
  if (across > IMAGE_MAX_TILES || down > IMAGE_MAX_TILES) return 0;
  m_bFlags = TEXFLAG_A4R4G4B4;
  m_wFrameCount = 1;
  m_wInterval = 0;
  m_nMemSize = 0;
  m_Frames.resize(1);
  SFrame& frame = m_Frames[0];
  ShapeFrame(frame, width, height, paddedW, paddedH, across, down);
  for (int row = 0; row < down; row++) {
    for (int column = 0; column < across; column++) {
      const int left = column * IMAGE_TILE_SIZE, top = row * IMAGE_TILE_SIZE;
      // The last tile covers only what is left: at a padded width of 320 the second one is 64
      // wide.
      const int areaW = std::min<int>(IMAGE_TILE_SIZE, paddedW - left), areaH = std::min<int>(IMAGE_TILE_SIZE, paddedH - top);
      STile& tile = frame.tiles[row * across + column];
      tile.nTexWidth = static_cast<uint16_t>(TextureSide(areaW, false));
      tile.nTexHeight = static_cast<uint16_t>(TextureSide(areaH, false));
      uint16_t* bits = nullptr;
      int pitch = 0;
      tile.pTexture = NewTileTexture(tile.nTexWidth, tile.nTexHeight, D3DFMT_A4R4G4B4, &bits, &pitch);
      if (!tile.pTexture) {
        ReleaseTexture(-1);
        return 0;
      }
      for (int y = 0; y < areaH; y++) {
        uint16_t* line = bits + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < areaW; x++) {
          // The source rows are packed at the unpadded width. For a width of 300, the second tile
          // takes columns 256 to 299 from the source at x 0 to 43, and from x 44 on it gets
          // transparent zeros.
          const bool inside = left + x < width && top + y < height;
          line[x] = inside ? pixels[static_cast<size_t>(top + y) * width + left + x] : 0;
        }
      }
      if (FAILED(tile.pTexture->UnlockRect(0))) ShowDisplayErrorAndExit();
    }
  }
  m_nAutoAnimate = 0;
  m_wCurFrame = 0;
  return 1;
}

// ---- hit test ----------------------------------------------------------

int CTextureD3D::IsPointInTex(int x, int y) {
  GUARD("CTextureD3D::IsPointInTex");
  SFrame* f = CurFrame();
  if (!f) return 0;
  // The point is given relative to the picture's position, so the frame's offset is taken off
  // before the test against the padded size.
  x -= f->nOffsetX;
  y -= f->nOffsetY;
  if (x < 0 || y < 0 || x >= f->nWidth || y >= f->nHeight) return 0;
  const int column = x / IMAGE_TILE_SIZE, row = y / IMAGE_TILE_SIZE;
  // The record's tile counts are not compared with its sizes when loading, so a point inside the
  // frame may still have no tile.
  if (column >= f->nTilesAcross || row >= f->nTilesDown) return 0;
  const STile& tile = f->tiles[row * f->nTilesAcross + column];
  const int tx = x % IMAGE_TILE_SIZE, ty = y % IMAGE_TILE_SIZE;
  if (!tile.pTexture || tx >= tile.nTexWidth || ty >= tile.nTexHeight) return 1;
  // Only the one pixel is locked, so pBits points straight at it. At x 300 that is column 44 of
  // the second tile.
  RECT one{tx, ty, tx + 1, ty + 1};
  D3DLOCKED_RECT locked;
  if (FAILED(tile.pTexture->LockRect(0, &locked, &one, D3DLOCK_READONLY))) ShowDisplayErrorAndExit();
  const uint16_t pixel = *static_cast<const uint16_t*>(locked.pBits);
  tile.pTexture->UnlockRect(0);
  // The flag describes the record, not the texture. The top-bit test still holds for converted
  // tiles, since A1ToA4 yields either 0 or a value with all alpha bits set. In the other format
  // any alpha above zero counts as opaque.
  const bool opaque = (m_bFlags & TEXFLAG_A1R5G5B5) ? (pixel & 0x8000) != 0 : pixel >= 0x1000;
  return opaque ? 2 : 1;
}

// ---- the frame player ----------------------------------------------------------

CTexAnimation::~CTexAnimation() { ReleaseTex(); }

// The index comes first here, the reverse of CTexture::LoadTex. The player keeps ownership of the
// returned texture and deletes it on the next load or release.
CTexture* CTexAnimation::LoadTex(int index, int package) {
  ReleaseTex();
  if (!g_pGraphic) return nullptr;
  m_pTexture = g_pGraphic->NewTexture();
  if (m_pTexture) m_pTexture->LoadTex(package, index, nullptr);
  return m_pTexture;
}

int CTexAnimation::ReleaseTex() {
  if (!m_pTexture) return 0;
  delete m_pTexture;
  m_pTexture = nullptr;
  return 1;
}

void CTexAnimation::Start(int repeats, int ticksPerFrame) {
  // One repeat of 5 frames at 3 ticks gives 15 ticks. The total is kept in 16 bits, so it must not
  // exceed 65535. It needs the frame count, so the texture has to be loaded before Start.
  if (m_pTexture) m_wTotalTicks = static_cast<WORD>(repeats * m_pTexture->GetFrameCount() * ticksPerFrame);
  m_wTicksPerFrame = static_cast<WORD>(ticksPerFrame);
  m_wTick = 0;
  m_dwState = PLAYING;
}

int CTexAnimation::Play(int x, int y) {
  if (!m_pTexture) return PLAY_NO_TEXTURE;
  if (m_dwState == IDLE) return PLAY_IDLE;
  if (m_dwState == FINISHED) {
    // Counting goes on after the end so that GetOverTicks can tell how long ago it was.
    m_wTick++;
    return PLAY_OVER;
  }
  // With a total of 15, ticks 0 to 14 draw, and tick 7 at 3 ticks per frame shows frame 2. The
  // sixteenth call draws nothing and reports PLAY_ENDED once; later calls give PLAY_OVER.
  if (m_wTick < m_wTotalTicks) {
    // A player started without ticks per frame stays on the first frame.
    m_pTexture->SetFrame(0, m_wTicksPerFrame ? m_wTick / m_wTicksPerFrame : 0);
    if (g_pGraphic) g_pGraphic->DrawTextureNL(x, y, m_pTexture, 0xFFFFFFFF);
    m_wTick++;
    return PLAY_DRAWN;
  }
  m_wTick++;
  m_dwState = FINISHED;
  return PLAY_ENDED;
}

// The call that returns PLAY_ENDED has already counted its tick, so this is 1 right after it.
int CTexAnimation::GetOverTicks() const { return m_dwState == FINISHED ? m_wTick - m_wTotalTicks : 0; }

int CTexAnimation::DrawFrame(int x, int y, int n) {
  if (!m_pTexture) return 0;
  if (n < 0 || n >= m_pTexture->GetFrameCount() || !g_pGraphic) return n;
  // The 0 turns automatic animation off, so the texture's UpdateFrame does not move it on from the
  // chosen frame.
  m_pTexture->SetFrame(0, n);
  g_pGraphic->DrawTextureNL(x, y, m_pTexture, 0xFFFFFFFF);
  return 1;
}

int CTexAnimation::DrawLastFrame(int x, int y) {
  // A picture without frames asks for frame -1, which DrawFrame turns away before drawing.
  return m_pTexture ? DrawFrame(x, y, m_pTexture->GetFrameCount() - 1) : 0;
}

// The texture and the ticks per frame are kept, but Play only returns PLAY_IDLE until Start sets a
// new total.
void CTexAnimation::Reset() {
  m_wTick = 0;
  m_wTotalTicks = 0;
  m_dwState = IDLE;
}
