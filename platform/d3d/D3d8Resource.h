// Resources of the software Direct3D 8 device: surfaces, textures and vertex
// buffers, reference counted with AddRef/Release.
//
// Pool rules kept as Direct3D keeps them: default-pool resources live in "video
// memory" (they count against the adapter's texture memory, cannot be locked
// unless dynamic, and must all be released before Reset); managed and
// system-memory resources survive a reset; system-memory textures are the source
// of UpdateTexture.
#pragma once

#include "platform/d3d/D3d8Types.h"
#include "platform/d3d/D3dRowKernels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace platform::d3d {
// A number never handed out before: the version of a surface's pixels.
uint64_t NewPixelStamp();
}  // namespace platform::d3d

namespace platform::d3d {

// A surface's pixels in 32-bit words: a block from calloc, so that a new
// surface's zero pixels cost no fill (a large block comes zeroed from the
// system untouched; a fill of one word at a time is a loop of checked stores
// under the sanitizers).
class SurfaceWords {
 public:
  // `count` zero words in place of the old ones; std::bad_alloc when there is
  // no memory for them (the old ones are gone then too).
  void Reset(size_t count) {
    m_pBlock.reset();
    m_nCount = 0;
    if (count == 0) return;
    m_pBlock.reset(static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t))));
    if (!m_pBlock) throw std::bad_alloc();
    m_nCount = count;
  }
  uint32_t* data() { return m_pBlock.get(); }
  const uint32_t* data() const { return m_pBlock.get(); }
  size_t size() const { return m_nCount; }

 private:
  struct FreeBlock {
    void operator()(uint32_t* block) const { std::free(block); }
  };
  std::unique_ptr<uint32_t, FreeBlock> m_pBlock;
  size_t m_nCount = 0;
};

}  // namespace platform::d3d

class IDirect3DDevice8;
class IDirect3DTexture8;

class D3dUnknown {
 public:
  virtual ULONG AddRef();
  virtual ULONG Release();

 protected:
  D3dUnknown() = default;
  D3dUnknown(const D3dUnknown&) = delete;
  D3dUnknown& operator=(const D3dUnknown&) = delete;
  virtual ~D3dUnknown() = default;
  ULONG m_nRef = 1;
};

// A resource created by a device. The device keeps a list of its live resources
// (for the reset rule and to detach them when it goes first).
class D3dResource : public D3dUnknown {
 public:
  HRESULT GetDevice(IDirect3DDevice8** device);

  IDirect3DDevice8* m_pDevice = nullptr;
  D3DPOOL m_Pool = D3DPOOL_MANAGED;
  DWORD m_dwUsage = 0;
  UINT m_nVideoBytes = 0;  // counted against texture memory (default pool)
  bool m_bLinked = false;
  D3dResource* m_pPrevResource = nullptr;
  D3dResource* m_pNextResource = nullptr;

 protected:
  ~D3dResource() override;
};

class IDirect3DSurface8 : public D3dResource {
 public:
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDesc(D3DSURFACE_DESC* desc);
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect();

  // The pixels as 32-bit ARGB, converted from the stored format when they
  // changed since the last call (for sampling and reading back). Only the
  // rows changed since are converted again: a tile written into a large
  // texture costs its own rows, not the whole texture's.
  const uint32_t* Texels();
  // Whether every texel is the same one, that texel in `texel`: kept until
  // the pixels next change, so that a one-colour texture drawn every frame
  // (the light map of an unlit scene) is scanned once, not sampled per span.
  // Larger textures than kSingleTexelCheck texels are not scanned (false).
  // `texels` is what Texels() gave just before (which brought the pixels and
  // their stamp up to date).
  static constexpr size_t kSingleTexelCheck = 256 * 256;
  bool SingleTexel(const uint32_t* texels, uint32_t& texel);
  // Each row's span of texels of alpha above 0 (D3dRowKernels.h), kept until
  // the pixels next change; null for textures of more than kAlphaSpansCheck
  // texels (a large texture changed in part, such as an atlas, would be
  // scanned whole at each change). `texels` as for SingleTexel.
  static constexpr size_t kAlphaSpansCheck = 256 * 256;
  const platform::d3d::AlphaSpan* AlphaSpans(const uint32_t* texels);
  void MarkChanged() { MarkRowsChanged(0, m_nHeight); }
  void MarkRowsChanged(UINT top, UINT bottom) {
    MarkRowsDrawn(top, bottom);
    m_nStamp = platform::d3d::NewPixelStamp();
  }
  // The same without a new stamp: for draws the device's bands record (they
  // renew the stamp themselves when they draw, and only when the pixels
  // change) and for a new ARGB copy.
  void MarkRowsDrawn(UINT top, UINT bottom) {
    m_nStaleTop = std::min(m_nStaleTop, top);
    m_nStaleBottom = std::max(m_nStaleBottom, bottom);
    m_nDirtyTop = std::min(m_nDirtyTop, top);
    m_nDirtyBottom = std::max(m_nDirtyBottom, bottom);
  }

  IDirect3DTexture8* m_pContainer = nullptr;  // the texture this is a level of; counts for it
  D3DFORMAT m_Format = D3DFMT_UNKNOWN;
  UINT m_nWidth = 0;
  UINT m_nHeight = 0;
  int m_nPitch = 0;
  bool m_bLockable = true;
  bool m_bLocked = false;
  bool m_bLockReadOnly = false;
  // The pixels, m_nSize bytes, kept in 32-bit words so that 32-bit formats are
  // read and written as words and other formats as bytes.
  uint8_t* Bits() { return reinterpret_cast<uint8_t*>(m_Words.data()); }
  platform::d3d::SurfaceWords m_Words;
  size_t m_nSize = 0;
  std::vector<uint32_t> m_Texels;
  // The rows of m_Texels older than the pixels: [top, bottom), none when top >= bottom.
  UINT m_nStaleTop = 0;
  UINT m_nStaleBottom = ~0u;
  // The rows written since the device last updated a texture from this one
  // (its dirty region): UpdateTexture copies only those, as the device does.
  UINT m_nDirtyTop = 0;
  UINT m_nDirtyBottom = ~0u;
  RECT m_LockedRect{};
  // The pixels' version: renewed whenever they change (the bands keep a frame
  // of draws by it, and draws that sample the surface name it).
  uint64_t m_nStamp = platform::d3d::NewPixelStamp();
  uint64_t m_nTexelsStamp = 0;  // m_nStamp when the ARGB copy was last brought up to date

 private:
  enum class SingleState : uint8_t { kUnknown, kSingle, kMixed };
  SingleState m_Single = SingleState::kUnknown;
  uint32_t m_SingleTexel = 0;
  uint64_t m_nSingleStamp = 0;  // m_nStamp when m_Single was found
  std::vector<platform::d3d::AlphaSpan> m_AlphaSpans;
  uint64_t m_nAlphaSpansStamp = 0;  // m_nStamp when m_AlphaSpans were found
  friend class IDirect3DDevice8;
  friend class IDirect3DTexture8;
  ~IDirect3DSurface8() override = default;
};

class IDirect3DBaseTexture8 : public D3dResource {
 public:
  DWORD GetLevelCount() { return static_cast<DWORD>(m_Levels.size()); }

  std::vector<IDirect3DSurface8*> m_Levels;

 protected:
  ~IDirect3DBaseTexture8() override;
};

class IDirect3DTexture8 : public IDirect3DBaseTexture8 {
 public:
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc);
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface);
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect(UINT level);

 private:
  friend class IDirect3DDevice8;
  ~IDirect3DTexture8() override = default;
};

class IDirect3DVertexBuffer8 : public D3dResource {
 public:
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
  HRESULT Unlock();
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc);

  DWORD m_dwFVF = 0;
  bool m_bLocked = false;
  std::vector<uint8_t> m_Data;

 private:
  friend class IDirect3DDevice8;
  ~IDirect3DVertexBuffer8() override = default;
};
