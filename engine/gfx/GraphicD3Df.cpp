// Texture memory: pooled A4R4G4B4 video textures in eight tile size classes,
// created once per device to fill a budget from the card's memory. A frame
// that is drawn takes one texture per tile; each class evicts its least
// recently used frames when it runs out.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/FrameStats.h"
#include "engine/core/ConfigData.h"
#include "engine/core/EngineSettings.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/core/Profiler.h"
#include "engine/core/RecolorTables.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TileDecode.h"
#include "platform/d3d/D3d8.h"
#include "platform/win32/MessageBox.h"

// Turns picture tiles into video textures and decides which frames stay resident.
// InitTexMemoryCache empties the old cache, works out a budget and creates the textures. After
// that LoadTexToViedoMemory passes a picture's current frame to UploadFrame, which gets textures
// from TakeFreeTexture and fills them through UploadTile. Both halves share one TexClassPool per
// class: a stack of free textures and a linked list of resident frames, newest first. A frame's
// nListIndex names the list it hangs in; -1 means it holds no video texture.
int g_nTexBudgetCeiling = 24 * 1024 * 1024;

namespace {

constexpr int MB = 1024 * 1024;
constexpr int KB = 1024;

struct ClassSize {
  int width, height;
};
// The index is the class number kept in a tile. Class 7 repeats the size of class 0 but gets
// neither a staging texture nor video textures, and UploadFrame loads only classes 0 to 6.
const ClassSize kClassSizes[TEXCLASS_COUNT] = {
    {256, 256}, {128, 128}, {64, 256}, {64, 64}, {32, 32}, {256, 16}, {128, 16}, {256, 256},
};

// Growth of classes 0-4 while the cache is filled: targets start at the step.
const float kGrowthStep[5] = {1.9f, 5.0f, 5.0f, 7.0f, 5.5f};
// A class counts as full only above its limit. Class 0 grows by 1.9 a visit, so it goes from 49
// textures (26 visits, 49.4) to 51 (27 visits, 51.3) and then stops.
const int kClassLimit[5] = {50, 250, 300, 600, 500};

// Adapters that share main memory keep a reserve free for the system.
const char* const kSharedMemoryAdapters[] = {"intel", "810", "815", "830", "845"};

const char kAdviceTitle[] = "建议设置";
const char kAdviceText[] = "游戏程序检测到你的机器分辨率设置为800*600会运行的更加流畅\n你准备这样设置吗?";
// The text promises 800x600 at the next start, so AdviseScreenMode stores that mode before showing
// it.
const char kBelow4Mb[] =
    "您的空闲显存小于4兆，无法启动1024×768屏幕模式！\n下一次启动程序将使用800×600分辨率进入游戏。";
const char kBelow1Mb[] = "您的空闲显存小于1兆，无法启动本游戏。\n请确认正确安装了显卡驱动程序以及至少DX8.1及其以上的版本";
const char kNoStaging[] = "不能创建纹理，请确定您安装了正确的驱动程序。";
const char kNoTempMem[] = "不能创建TempMemTex纹理，请确定您安装了正确的驱动程序。";
const char kNoTempVid[] = "不能创建TempVidTex纹理，请确定您安装了正确的驱动程序。";

// The count of starts with little video memory in 1024x768 mode; every
// twentieth start asks again whether to switch to 800x600.
const char kAdviceCounterKey[] = "VMemAdviceCount";

constexpr int kProfileUpload = 19;

// A4R4G4B4 takes two bytes per texel: 128 KB for class 0, 8 KB for class 5, 4 KB for class 6.
int ClassBytes(int cls) { return kClassSizes[cls].width * kClassSizes[cls].height * 2; }

// The head is the most recently used end; eviction takes from the tail. The frame must not hang in
// a list already, because its links are overwritten.
void LinkHead(TexClassPool& pool, TexFrame* frame) {
  frame->pPrev = nullptr;
  frame->pNext = pool.pHead;
  if (pool.pHead) pool.pHead->pPrev = frame;
  pool.pHead = frame;
  if (!pool.pTail) pool.pTail = frame;
}

void Unlink(TexClassPool& pool, TexFrame* frame) {
  if (frame->pPrev)
    frame->pPrev->pNext = frame->pNext;
  else if (pool.pHead == frame)
    pool.pHead = frame->pNext;
  if (frame->pNext)
    frame->pNext->pPrev = frame->pPrev;
  else if (pool.pTail == frame)
    pool.pTail = frame->pPrev;
  frame->pPrev = frame->pNext = nullptr;
}

}  // namespace

CGraphicD3Df::CGraphicD3Df() {
  for (int c = 0; c < TEXCLASS_COUNT; ++c) {
    m_Classes[c].nWidth = kClassSizes[c].width;
    m_Classes[c].nHeight = kClassSizes[c].height;
  }
}

CGraphicD3Df::~CGraphicD3Df() {
  ReleaseTexCache();
  ReleaseNoiseTargets();
}

int CGraphicD3Df::CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode, BYTE fullScreen,
                                 int last) {
  int result = CGraphicD3D::CreateWindowDX(wnd, left, top, width, height, depthCode, fullScreen, last);
  if (result != 1 || !m_pDevice) return result;
  D3DCAPS8 caps;
  m_pDevice->GetDeviceCaps(&caps);
  m_bModulate2x = (caps.TextureOpCaps & D3DTEXOPCAPS_MODULATE2X) ? 1 : 0;
  m_bManyStages = caps.MaxTextureBlendStages > 2 ? 1 : 0;
  return result;
}

void CGraphicD3Df::DestoryWindowDX() {
  GUARD("CGraphicD3Df::DestoryWindowDX");
  // Textures and noise targets go before the base class does its own teardown.
  ReleaseTexCache();
  ReleaseNoiseTargets();
  CGraphicD3D::DestoryWindowDX();
}

void CGraphicD3Df::ReleaseTexCache() {
  // Resident frames give their textures back first. The loop below releases only slots up to
  // nLastFree, so a texture still held by a frame would be missed. Slots above nLastFree hold
  // stale pointers to textures that were handed out.
  for (TexClassPool& pool : m_Classes)
    while (pool.pHead) ReleaseVideoTiles(pool.pHead);
  for (TexClassPool& pool : m_Classes) {
    for (int i = 0; i <= pool.nLastFree && i < static_cast<int>(pool.textures.size()); ++i)
      if (pool.textures[i]) pool.textures[i]->Release();
    pool.textures.clear();
    pool.nLastFree = -1;
    pool.nCount = 0;
    if (pool.pStaging) pool.pStaging->Release();
    pool.pStaging = nullptr;
  }
  if (m_pTempMemTex) m_pTempMemTex->Release();
  if (m_pTempVidTex) m_pTempVidTex->Release();
  m_pTempMemTex = m_pTempVidTex = nullptr;
  m_nBytesAllocated = 0;
}

void CGraphicD3Df::SetPoolLimits() {
  std::copy(kClassLimit, kClassLimit + 5, m_nClassLimit);
  // The small-card limits replace the class limits for classes 0 and 1 when less than 20 MB is
  // available.
  bool wide = m_nWidth >= 1024;
  m_nSmallCardLimit[0] = wide ? 30 : 22;
  m_nSmallCardLimit[1] = wide ? 100 : 70;
}

// Creates one default-pool texture of the class and makes it free.
HRESULT CGraphicD3Df::CreateClassTexture(int cls) {
  IDirect3DTexture8* texture = nullptr;
  HRESULT hr = m_pDevice->CreateTexture(kClassSizes[cls].width, kClassSizes[cls].height, 1, 0, D3DFMT_A4R4G4B4,
                                        D3DPOOL_DEFAULT, &texture);
  if (FAILED(hr) || !texture) return FAILED(hr) ? hr : E_FAIL;
  TexClassPool& pool = m_Classes[cls];
  pool.textures.push_back(texture);
  pool.nCount = static_cast<int>(pool.textures.size());
  // Marks every slot of the class as free, which is true only while none has been handed out. Call
  // this only while the cache is being filled.
  pool.nLastFree = pool.nCount - 1;
  m_nBytesAllocated += ClassBytes(cls);
  return D3D_OK;
}

// The screen-mode advice for cards with little memory, and the refusals.
void CGraphicD3Df::AdviseScreenMode(bool described, int available) {
  bool wide = m_nWidth == 1024;
  if (described && available < 36 * MB) {
    if (g_EngineSettings.pWorkConfig) g_EngineSettings.pWorkConfig->m_nFrameFactor = 0;
    SetConfigString("Smooth", "2");
    if (wide) {
      int starts = GetConfigInt(kAdviceCounterKey, 0) + 1;
      SetConfigInt(kAdviceCounterKey, starts);
      CConfigData* config = g_EngineSettings.pConfig;
      int shadow = config ? config->m_nShadow2D : 1;
      // Asks on every twentieth start, or at once if the 2D shadow is off. The shadow is switched
      // on before asking, so declining does not bring the question back through that condition
      // while the setting stays on. Without a config object the shadow counts as on.
      if (starts % 20 == 0 || shadow == 0) {
        SetConfigString("Shadow2D", "Yes");
        if (config) config->m_nShadow2D = 1;
        if (g_EngineSettings.pWorkConfig) g_EngineSettings.pWorkConfig->m_nShadow2D = 1;
        if (MessageBox(m_hWnd, kAdviceText, kAdviceTitle, MB_OKCANCEL) == IDOK) {
          SetConfigString("ScreenMode", "800");
          ExitProgram(1);
        }
      }
    }
  }
  if (wide && m_nTexMemBudget < 4 * MB) {
    SetConfigString("Smooth", "2");
    SetConfigString("ScreenMode", "800");
    ShowFatalError(kBelow4Mb, 0);
  }
  if (m_nTexMemBudget < 1 * MB) ShowFatalError(kBelow1Mb, 0);
}

// Fills classes 0-4 in turns, each growing towards a target that rises by its
// step per visit, until the ceiling is passed, every class is full, or class 4
// can grow no more.
void CGraphicD3Df::GrowClasses(int available, int reserve) {
  // The targets are fractional and cut to whole textures. Class 1 may hold 5 after its first visit
  // and 10 after its second. Class 0 starts with up to 12, so its first six visits (up to 11.4)
  // add nothing to a full dozen.
  float target[5];
  std::copy(kGrowthStep, kGrowthStep + 5, target);
  int tally = 0;
  for (int k = 0;; k = (k + 1) % 5) {
    // The tally counts full classes within one round of five; reaching 5 means that none can grow.
    if (k == 0) tally = 0;
    if (m_nBytesAllocated > g_nTexBudgetCeiling) return;
    int count = m_Classes[k].nCount;
    if (available < 20 * MB && k <= 1 && count > m_nSmallCardLimit[k]) {
      ++tally;
      continue;
    }
    if (count > m_nClassLimit[k]) {
      if (++tally > 4) return;
      continue;
    }
    bool failed = false;
    while (m_Classes[k].nCount < static_cast<int>(target[k])) {
      if (m_nBytesAllocated > g_nTexBudgetCeiling) break;
      // When the reserve would be touched, growth ends if class 4 already has 10 textures.
      // Otherwise the reserve is given up for good, so that small tiles get some room, and only
      // the ceiling, the class limits or a failed creation hold growth back.
      if (reserve && m_nBytesAllocated + reserve > m_nTexMemBudget) {
        if (m_Classes[4].nCount >= 10) return;
        reserve = 0;
        continue;
      }
      if (FAILED(CreateClassTexture(k))) {
        if (k == 4) return;
        failed = true;
        break;
      }
    }
    // After a failed creation the target stays, so the class tries for the same count in the next
    // round.
    if (!failed) target[k] += kGrowthStep[k];
  }
}

int CGraphicD3Df::InitTexMemoryCache(int) {
  GUARD("CGraphicD3Df::InitTexMemoryCache");
  if (!m_pDevice) return 0;
  ReleaseTexCache();
  SetPoolLimits();
  m_nBytesAllocated = 0;

  // Clamped so that the unsigned size fits an int.
  int available = static_cast<int>(std::min<UINT>(m_pDevice->GetAvailableTextureMem(), 0x7FFFFFFF));
  // The ceiling rises from 24 to 32 MB on larger cards. With 64 MB available the budget is 32 MB;
  // with 16 MB it is 16 MB.
  if (available > 48 * MB) g_nTexBudgetCeiling = 32 * MB;
  m_nTexMemAvailable = available;
  m_nTexMemBudget = std::min(available, g_nTexBudgetCeiling);

  int reserve = 128 * KB;
  D3DADAPTER_IDENTIFIER8 id;
  bool described = m_pD3D && SUCCEEDED(m_pD3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &id));
  if (described) {
    id.Description[sizeof(id.Description) - 1] = '\0';
    for (char* p = id.Description; *p; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    bool shared = false;
    for (const char* name : kSharedMemoryAdapters) shared = shared || std::strstr(id.Description, name);
    // The shared-memory names are tested first, so an adapter that also matches "via" keeps the
    // larger reserve.
    if (shared)
      reserve = 13 * MB;
    else if (std::strstr(id.Description, "via") && m_nTexMemBudget > 12 * MB)
      reserve = 6 * MB;
  }
  AdviseScreenMode(described, available);

  // Overwrites the pools without releasing anything, so it has to come after ReleaseTexCache.
  for (int c = 0; c < TEXCLASS_COUNT; ++c) {
    m_Classes[c] = TexClassPool{};
    m_Classes[c].nWidth = kClassSizes[c].width;
    m_Classes[c].nHeight = kClassSizes[c].height;
  }
  // UpdateTexture copies from system memory to the default pool, so each class that is uploaded
  // needs a staging texture of its own size.
  for (int c = 0; c < 7; ++c)
    if (FAILED(m_pDevice->CreateTexture(kClassSizes[c].width, kClassSizes[c].height, 1, 0, D3DFMT_A4R4G4B4,
                                        D3DPOOL_SYSTEMMEM, &m_Classes[c].pStaging)))
      ShowFatalError(kNoStaging, 0);
  if (FAILED(m_pDevice->CreateTexture(128, 128, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_SYSTEMMEM, &m_pTempMemTex)))
    ShowFatalError(kNoTempMem, 0);
  if (FAILED(m_pDevice->CreateTexture(128, 128, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &m_pTempVidTex)))
    ShowFatalError(kNoTempVid, 0);
  // Counts the temporary video texture, 128 x 128 x 2 bytes; the system-memory textures are left
  // out of the total.
  m_nBytesAllocated += 32 * KB;

  // A budget of 24 MB gives 384 KB for each strip class: 48 textures of class 5 and 96 of class 6.
  int quota = m_nTexMemBudget > 20 * MB ? 384 * KB : m_nTexMemBudget > 10 * MB ? 192 * KB : 128 * KB;
  for (int i = quota / ClassBytes(5); i > 0; --i) {
    HRESULT hr = CreateClassTexture(5);
    if (hr == D3DERR_OUTOFVIDEOMEMORY || hr == E_OUTOFMEMORY) ShowFatalError(nullptr, FATAL_NO_VIDEO_MEMORY);
  }
  for (int i = quota / ClassBytes(6); i > 0; --i) FillStartClass(6);
  for (int i = 0; i < 12; ++i) FillStartClass(0);

  GrowClasses(available, reserve);
  g_FrameStats.m_nAvail = available;
  g_FrameStats.m_nAlloc = m_nBytesAllocated;
  return 1;
}

// A start-up texture of classes 6 and 0: lack of video memory and any other
// failure end the program.
void CGraphicD3Df::FillStartClass(int cls) {
  HRESULT hr = CreateClassTexture(cls);
  if (hr == D3DERR_OUTOFVIDEOMEMORY) ShowFatalError(nullptr, FATAL_NO_VIDEO_MEMORY);
  if (FAILED(hr)) ShowDisplayErrorAndExit();
}

void CGraphicD3Df::GetTempTexUsage(char* text, int size) {
  if (!text || size <= 0) return;
  int n = 0;
  text[0] = '\0';
  for (int c = 0; c < 7 && n < size; ++c)
    n += std::snprintf(text + n, size - n, "%03d/%03d ", static_cast<int>(g_FrameStats.m_nFrame[c]), m_Classes[c].nCount);
  // snprintf returns the length it wanted to write, so n can pass the buffer's end when the text
  // is cut short.
  n = std::min(n, size - 1);
  if (n > 0 && text[n - 1] == ' ') text[n - 1] = '\0';
}

CTexture* CGraphicD3Df::NewTexture() {
  CTexture* texture = NewSpriteTexture();
  if (!texture) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  return texture;
}

int CGraphicD3Df::SetColorScheme(int scheme) {
  // -1 steps through 1 to 7 and back to 1. Nothing is reloaded here: UploadFrame compares the
  // scheme with each picture's stamp when it is next loaded.
  if (scheme == -1)
    m_nColorScheme = m_nColorScheme >= 7 ? 1 : m_nColorScheme + 1;
  else
    m_nColorScheme = scheme;
  return m_nColorScheme;
}

void CGraphicD3Df::ReleaseVideoTiles(TexFrame* frame) {
  GUARD("CGraphicD3Df::ReleaseVideoTiles");
  if (!frame || frame->nListIndex < 0 || frame->nListIndex >= TEXCLASS_COUNT) return;
  int tiles = frame->pTiles ? frame->nTilesAcross * frame->nTilesDown : 0;
  for (int i = 0; i < tiles; ++i) {
    TexTile& tile = frame->pTiles[i];
    if (!tile.pVideoTex || tile.nClass < 0 || tile.nClass >= TEXCLASS_COUNT) continue;
    TexClassPool& pool = m_Classes[tile.nClass];
    // A texture returns to the pool of its own tile's class, which may differ from the class whose
    // list the frame hangs in.
    if (pool.nLastFree + 1 < static_cast<int>(pool.textures.size())) pool.textures[++pool.nLastFree] = tile.pVideoTex;
    tile.pVideoTex = nullptr;
  }
  Unlink(m_Classes[frame->nListIndex], frame);
  frame->nListIndex = -1;
}

// A free texture of the class, evicting the least recently used frames of the
// class (at most twice) when none is free. The frame being loaded never
// evicts itself.
IDirect3DTexture8* CGraphicD3Df::TakeFreeTexture(int cls, TexFrame* loading) {
  TexClassPool& pool = m_Classes[cls];
  // Only frames listed under this class are evicted. A frame whose first tile is class 0 and
  // second is class 2 hangs in list 0, so a shortage in class 2 never evicts it.
  for (int attempt = 0; attempt < 2 && pool.nLastFree < 0; ++attempt) {
    if (!pool.pTail || pool.pTail == loading) return nullptr;
    ReleaseVideoTiles(pool.pTail);
  }
  if (pool.nLastFree < 0) return nullptr;
  return pool.textures[pool.nLastFree--];
}

// Decodes a tile into the class's staging texture, zero-padded by one column
// and row where the class leaves room, and copies it to the video texture.
bool CGraphicD3Df::UploadTile(const TexTile& tile, int flags, int imageW, int imageH, int paddedW, int paddedH,
                              const uint16_t* recolor) {
  TexClassPool& pool = m_Classes[tile.nClass];
  if (imageW > pool.nWidth || imageH > pool.nHeight || !pool.pStaging) return false;
  if (!DecodeTile(tile, flags, imageW, imageH, recolor, m_DecodeBuffer)) return false;
  // The staging texture still holds the previous tile, and the zero border separates this tile
  // from those leftovers. With an image 58 wide, padded to 60, in a class 64 wide, w becomes 61
  // and columns 58 to 60 are zeroed.
  int w = std::min(paddedW, 256), h = std::min(paddedH, 256);
  if (w < 256 && w < pool.nWidth) ++w;
  if (h < 256 && h < pool.nHeight) ++h;
  w = std::clamp(w, imageW, pool.nWidth);
  h = std::clamp(h, imageH, pool.nHeight);
  RECT rect{0, 0, w, h};
  D3DLOCKED_RECT locked;
  if (FAILED(pool.pStaging->LockRect(0, &locked, &rect, 0))) return false;
  for (int y = 0; y < h; ++y) {
    // Pitch is in bytes and may exceed the row's width, so the row address is worked out in bytes.
    uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
    int copied = y < imageH ? imageW : 0;
    if (copied) std::memcpy(row, m_DecodeBuffer + y * imageW, copied * sizeof(uint16_t));
    std::memset(row + copied, 0, (w - copied) * sizeof(uint16_t));
  }
  pool.pStaging->UnlockRect(0);
  return SUCCEEDED(m_pDevice->UpdateTexture(pool.pStaging, tile.pVideoTex));
}

bool CGraphicD3Df::LoadTexToViedoMemory(CTexture* picture) {
  GUARD("CGraphicD3Df::LoadTexToViedoMemory");
  if (!picture || !m_pDevice || (picture->GetFlags() & TEXFLAG_A1R5G5B5)) return false;
  TexFrame* frame = picture->GetCurFrameData();
  if (!frame || !frame->pTiles || frame->nTilesAcross == 0 || frame->nTilesDown == 0) return false;
  if (g_pProfiler) g_pProfiler->Begin(kProfileUpload);
  bool ok = UploadFrame(picture, frame);
  if (g_pProfiler) g_pProfiler->End(kProfileUpload);
  return ok;
}

bool CGraphicD3Df::UploadFrame(CTexture* picture, TexFrame* frame) {
  int variant = picture->GetColorVariant();
  // Must come before the resident test below, or a recoloured picture would go on showing the old
  // scheme.
  if (variant && picture->GetSchemeStamp() != m_nColorScheme) {
    picture->ReleaseVideoFrames();
    picture->SetSchemeStamp(m_nColorScheme);
  }
  if (frame->nListIndex >= 0) {
    TexClassPool& pool = m_Classes[frame->nListIndex];
    Unlink(pool, frame);
    LinkHead(pool, frame);
    return true;
  }
  int cls = frame->pTiles[0].nClass;
  if (cls < 0 || cls > 6) return false;
  // Filed before any tile is loaded: the frame then sits at the head, away from eviction, and
  // ReleaseVideoTiles can undo a partial load, as it ignores frames with index -1.
  frame->nListIndex = cls;
  LinkHead(m_Classes[cls], frame);

  int scheme = picture->GetSchemeStamp();
  // Scheme 1 uses table 0; scheme 0 and below leave the colours alone.
  const uint16_t* recolor = variant && scheme >= 1 ? GetRecolorTable(scheme - 1) : nullptr;
  int flags = picture->GetFlags();
  for (int row = 0; row < frame->nTilesDown; ++row) {
    for (int col = 0; col < frame->nTilesAcross; ++col) {
      TexTile& tile = frame->pTiles[row * frame->nTilesAcross + col];
      if (tile.nClass < 0 || tile.nClass > 6) continue;
      tile.pVideoTex = TakeFreeTexture(tile.nClass, frame);
      // Tiles lie 256 pixels apart, so an image 300 wide gives 256 for column 0 and 44 for column
      // 1.
      int imageW = std::min(frame->nImageWidth - col * 256, 256), imageH = std::min(frame->nImageHeight - row * 256, 256);
      int paddedW = frame->nWidth - col * 256, paddedH = frame->nHeight - row * 256;
      // One failed tile gives back all the frame's textures, so a frame is never left partly
      // loaded.
      if (!tile.pVideoTex || !UploadTile(tile, flags, imageW, imageH, paddedW, paddedH, recolor)) {
        ReleaseVideoTiles(frame);
        return false;
      }
    }
  }
  return true;
}

// Copies a window of a 16-bit image, starting at (sx, sy), into the system-memory pixels of a
// one-tile 256 x 256 picture. Compressed tiles are refused because the texels are written in
// place.
void CGraphicD3Df::UpdateTextureSimple(CTexture* texture, int width, int height, const WORD* pixels, int sx, int sy,
                                       int rowLength, int rows) {
  GUARD("CGraphicD3Df::UpdateTextureSimple");
  if (!texture || !pixels) return;
  TexFrame* frame = texture->GetCurFrameData();
  if (!frame || frame->nWidth != 256 || frame->nHeight != 256 || !frame->pTiles) return;
  TexTile& tile = frame->pTiles[0];
  if ((texture->GetFlags() & (TEXFLAG_RLE | TEXFLAG_BLOCK)) || !tile.pColor || tile.nColorLen < 256 * 256 * 2) return;
  std::memset(tile.pColor, 0, 256 * 256 * 2);
  // The window is clipped to the source, and what falls outside stays zero. With sx = -10, source
  // column 0 lands in column 10; with sx = 500, width 256 and rowLength 600, only columns 0 to 99
  // are filled.
  int right = std::min(sx + width, rowLength), bottom = std::min(sy + height, rows);
  for (int y = std::max(sy, 0); y < bottom; ++y) {
    for (int x = std::max(sx, 0); x < right; ++x) {
      int dx = x - sx, dy = y - sy;
      if (dx >= 256 || dy >= 256) continue;
      WORD p = pixels[static_cast<size_t>(y) * rowLength + x];
      tile.pColor[(dy * 256 + dx) * 2] = static_cast<uint8_t>(p & 0xFF);
      tile.pColor[(dy * 256 + dx) * 2 + 1] = static_cast<uint8_t>(p >> 8);
    }
  }
  // The video copy is now out of date; dropping it makes the next LoadTexToViedoMemory upload the
  // new pixels.
  ReleaseVideoTiles(frame);
}
