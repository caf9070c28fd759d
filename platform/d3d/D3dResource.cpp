/*
 * Implements reference counting, locking and texel access for the software device's surfaces,
 * textures and vertex buffers. A surface lock waits for recorded drawing, then hands out a pointer
 * into the surface's own storage; the unlock marks the locked rows changed. Texels() brings a
 * cached ARGB copy up to date from the stale rows, and SingleTexel() and AlphaSpans() cache facts
 * found in those texels. All three caches are checked against the surface's stamp, so changed
 * pixels need a new stamp or draws sample old data.
 */
#include "platform/d3d/D3d8.h"
#include "platform/d3d/D3dPixel.h"
#include "platform/d3d/D3dRowKernels.h"

#include <algorithm>
#include <atomic>
#include <cstring>

// The first stamp is 1, which leaves 0 free to mean "no version", as Texels() uses it. The atomic
// counter keeps stamps distinct across threads.
uint64_t platform::d3d::NewPixelStamp() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

ULONG D3dUnknown::AddRef() { return ++m_nRef; }

ULONG D3dUnknown::Release() {
  // The count is copied because the object, m_nRef included, is gone after the delete.
  ULONG left = --m_nRef;
  if (left == 0) delete this;
  return left;
}

D3dResource::~D3dResource() {
  if (m_pDevice && m_bLinked) m_pDevice->UnlinkResource(this);
}

HRESULT D3dResource::GetDevice(IDirect3DDevice8** device) {
  if (!device || !m_pDevice) return D3DERR_INVALIDCALL;
  // The caller receives its own reference and has to release it.
  m_pDevice->AddRef();
  *device = m_pDevice;
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Surfaces

// A level of a texture shares the texture's count, as in Direct3D.
ULONG IDirect3DSurface8::AddRef() { return m_pContainer ? m_pContainer->AddRef() : D3dUnknown::AddRef(); }

// Dropping the texture's last count destroys it, and its destructor releases this level as well,
// so no member may be touched after the call.
ULONG IDirect3DSurface8::Release() { return m_pContainer ? m_pContainer->Release() : D3dUnknown::Release(); }

HRESULT IDirect3DSurface8::GetDesc(D3DSURFACE_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  desc->Format = m_Format;
  desc->Type = D3DRTYPE_SURFACE;
  desc->Usage = m_dwUsage;
  desc->Pool = m_Pool;
  desc->Size = static_cast<UINT>(m_nSize);
  desc->MultiSampleType = D3DMULTISAMPLE_NONE;
  desc->Width = m_nWidth;
  desc->Height = m_nHeight;
  return D3D_OK;
}

HRESULT IDirect3DSurface8::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (!locked || m_bLocked || !m_bLockable) return D3DERR_INVALIDCALL;
  // Recorded draws may still read or write these pixels, so they finish before the caller gets a
  // pointer to them.
  if (m_pDevice) m_pDevice->FinishBandsUsing(this);
  RECT r{0, 0, static_cast<LONG>(m_nWidth), static_cast<LONG>(m_nHeight)};
  if (rect) {
    r = *rect;
    // The rectangle must be non-empty and lie wholly inside the surface; it is rejected, not
    // clipped.
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom || r.right > static_cast<LONG>(m_nWidth) ||
        r.bottom > static_cast<LONG>(m_nHeight)) {
      return D3DERR_INVALIDCALL;
    }
  }
  size_t offset;
  if (platform::d3d::IsDxtFormat(m_Format)) {
    if ((r.left & 3) || (r.top & 3)) return D3DERR_INVALIDCALL;  // block formats lock whole blocks
    // The pitch spans one row of 4x4 blocks here. With 8-byte blocks, left 8 and top 4 give 1 *
    // pitch + 2 * 8 bytes.
    offset = static_cast<size_t>(r.top / 4) * m_nPitch + static_cast<size_t>(r.left / 4) * platform::d3d::DxtBlockBytes(m_Format);
  } else {
    offset = static_cast<size_t>(r.top) * m_nPitch + static_cast<size_t>(r.left) * platform::d3d::BytesPerPixel(m_Format);
  }
  locked->pBits = Bits() + offset;
  locked->Pitch = m_nPitch;
  m_LockedRect = r;
  m_bLocked = true;
  m_bLockReadOnly = (flags & D3DLOCK_READONLY) != 0;
  return D3D_OK;
}

HRESULT IDirect3DSurface8::UnlockRect() {
  if (!m_bLocked) return D3DERR_INVALIDCALL;
  m_bLocked = false;
  // A read-only lock keeps the stamp and the stale range, so the cached texels stay in use;
  // anything written under such a lock would not reach them.
  if (!m_bLockReadOnly) MarkRowsChanged(static_cast<UINT>(m_LockedRect.top), static_cast<UINT>(m_LockedRect.bottom));
  return D3D_OK;
}

const uint32_t* IDirect3DSurface8::Texels() {
  if (m_pDevice) m_pDevice->FinishBandsDrawingInto(this);
  // This format already has the ARGB layout, so the storage itself is returned and no copy is
  // kept.
  if (m_Format == D3DFMT_A8R8G8B8) return m_Words.data();
  const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
  if (m_Texels.size() != count) {
    m_Texels.resize(count);
    MarkRowsDrawn(0, m_nHeight);  // the copy is new; the pixels are as they were
    // Zero matches no stamp from NewPixelStamp(), so the test below cannot empty the stale range
    // before the new copy is filled.
    m_nTexelsStamp = 0;
  }
  // Rows drawn into by draws that changed nothing (a kept frame) keep the
  // stamp: then the copy is still the pixels'.
  if (m_nTexelsStamp == m_nStamp) m_nStaleTop = ~0u;
  // Stale rows are one range, top inclusive and bottom exclusive. A top of ~0u makes it empty, and
  // the bottom is limited to the height.
  UINT top = m_nStaleTop, bottom = std::min(m_nStaleBottom, m_nHeight);
  if (top < bottom) {
    if (platform::d3d::IsDxtFormat(m_Format)) {
      top = 0;  // block formats are decoded whole
      bottom = m_nHeight;
    }
    if (platform::d3d::BytesPerPixel(m_Format) == 2) {
      // The texture formats: through the row kernels, SSE2 where there is one.
      const platform::d3d::RasterKernels kernels = platform::d3d::ActiveRasterKernels();
      for (UINT y = top; y < bottom; ++y) {
        platform::d3d::NarrowRowToArgb(m_Format, Bits() + static_cast<size_t>(y) * m_nPitch,
                                       m_Texels.data() + static_cast<size_t>(y) * m_nWidth,
                                       static_cast<int>(m_nWidth), kernels);
      }
    } else {
      platform::d3d::ImageToArgb(m_Format, Bits() + static_cast<size_t>(top) * m_nPitch, m_nPitch,
                                 static_cast<int>(m_nWidth), static_cast<int>(bottom - top),
                                 m_Texels.data() + static_cast<size_t>(top) * m_nWidth, static_cast<int>(m_nWidth));
    }
  }
  m_nStaleTop = ~0u;
  m_nStaleBottom = 0;
  m_nTexelsStamp = m_nStamp;
  return m_Texels.data();
}

bool IDirect3DSurface8::SingleTexel(const uint32_t* texels, uint32_t& texel) {
  if (m_Single == SingleState::kUnknown || m_nSingleStamp != m_nStamp) {
    m_nSingleStamp = m_nStamp;
    // An empty surface must fail before the compare, where count - 1 would wrap. For 4 texels, 3
    // pairs are compared: 0 with 1, 1 with 2, 2 with 3. Surfaces above kSingleTexelCheck count as
    // mixed without being scanned.
    const size_t count = static_cast<size_t>(m_nWidth) * m_nHeight;
    // Every texel equals the next one: one compare of the texels against
    // themselves one further on.
    const bool single = count > 0 && count <= kSingleTexelCheck &&
                        std::memcmp(texels, texels + 1, (count - 1) * sizeof(uint32_t)) == 0;
    m_Single = single ? SingleState::kSingle : SingleState::kMixed;
    m_SingleTexel = single ? texels[0] : 0;
  }
  texel = m_SingleTexel;
  return m_Single == SingleState::kSingle;
}

const platform::d3d::AlphaSpan* IDirect3DSurface8::AlphaSpans(const uint32_t* texels) {
  if (m_nWidth > UINT16_MAX || static_cast<size_t>(m_nWidth) * m_nHeight > kAlphaSpansCheck) return nullptr;
  // The size test forces the first search even if the stamps happen to agree.
  if (m_nAlphaSpansStamp != m_nStamp || m_AlphaSpans.size() != m_nHeight) {
    m_nAlphaSpansStamp = m_nStamp;
    m_AlphaSpans.resize(m_nHeight);
    platform::d3d::FindAlphaSpans(texels, static_cast<int>(m_nWidth), static_cast<int>(m_nHeight), m_nWidth,
                                  m_AlphaSpans.data());
  }
  return m_AlphaSpans.data();
}

// ---------------------------------------------------------------------------
// Textures

IDirect3DBaseTexture8::~IDirect3DBaseTexture8() {
  if (m_pDevice) {  // a recorded draw may still read or write a level
    for (IDirect3DSurface8* level : m_Levels) m_pDevice->FinishBandsUsing(level);
  }
  for (IDirect3DSurface8* level : m_Levels) {
    // The level is detached first, so a later Release() on it cannot reach the destroyed texture.
    // The qualified call then drops the level's own count instead of forwarding to the container.
    level->m_pContainer = nullptr;
    level->D3dUnknown::Release();
  }
}

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (level >= m_Levels.size()) return D3DERR_INVALIDCALL;
  return m_Levels[level]->GetDesc(desc);
}

HRESULT IDirect3DTexture8::GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) {
  if (!surface || level >= m_Levels.size()) return D3DERR_INVALIDCALL;
  // The level shares the texture's count, so this reference is given back by releasing the
  // surface.
  AddRef();
  *surface = m_Levels[level];
  return D3D_OK;
}

HRESULT IDirect3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (level >= m_Levels.size()) return D3DERR_INVALIDCALL;
  return m_Levels[level]->LockRect(locked, rect, flags);
}

HRESULT IDirect3DTexture8::UnlockRect(UINT level) {
  if (level >= m_Levels.size()) return D3DERR_INVALIDCALL;
  return m_Levels[level]->UnlockRect();
}

// ---------------------------------------------------------------------------
// Vertex buffers

HRESULT IDirect3DVertexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
  (void)flags;
  if (!data || m_bLocked || offset > m_Data.size()) return D3DERR_INVALIDCALL;
  if (size == 0) size = static_cast<UINT>(m_Data.size()) - offset;  // 0 locks the rest
  // Subtracting from the size avoids the overflow that offset + size could have. In a 100-byte
  // buffer, offset 40 with size 0 locks 60 bytes, and size 61 fails.
  if (size > m_Data.size() - offset) return D3DERR_INVALIDCALL;
  *data = m_Data.data() + offset;
  m_bLocked = true;
  return D3D_OK;
}

HRESULT IDirect3DVertexBuffer8::Unlock() {
  if (!m_bLocked) return D3DERR_INVALIDCALL;
  m_bLocked = false;
  return D3D_OK;
}

HRESULT IDirect3DVertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  desc->Format = D3DFMT_UNKNOWN;
  desc->Type = D3DRTYPE_VERTEXBUFFER;
  desc->Usage = m_dwUsage;
  desc->Pool = m_Pool;
  desc->Size = static_cast<UINT>(m_Data.size());
  desc->FVF = m_dwFVF;
  return D3D_OK;
}
