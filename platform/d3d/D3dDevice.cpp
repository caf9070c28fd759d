/*
 * Implements the Direct3D 8 interfaces in software: an adapter whose abilities and failures are
 * set through a shared configuration, and a device that keeps state, resources and a back buffer
 * in ordinary memory. Setters store values and mark the raster state dirty; a draw checks its
 * input, turns the stored state into the rasteriser's form and hands points, lines and triangles
 * to the bands, or straight to the rasteriser when the device has no bands. Because the bands
 * record draws and carry them out later, pixels and texels must be settled with a finish before
 * they are read, overwritten or freed. Loss of the device is a number: 0 working, 1 lost, 2 ready
 * for Reset.
 */
#include "platform/d3d/D3d8.h"

#include "platform/d3d/D3dBands.h"
#include "platform/d3d/D3dPixel.h"
#include "platform/d3d/D3dPresent.h"
#include "platform/d3d/D3dRaster.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

using platform::d3d::RasterState;
using platform::d3d::RasterTarget;
using platform::d3d::RasterVertex;

// ---------------------------------------------------------------------------
// The simulated adapter

namespace platform {

// CreateTexture takes its size limit from the adapter's copy of these values, so a changed maximum
// there changes what can be created, not just what is reported.
static D3DCAPS8 FullCaps() {
  D3DCAPS8 caps;
  caps.DeviceType = D3DDEVTYPE_HAL;
  caps.SrcBlendCaps = caps.DestBlendCaps = 0x3FF;  // ZERO .. INVDESTCOLOR
  caps.AlphaCmpCaps = 0xFF;
  caps.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFPOINT |
                           D3DPTFILTERCAPS_MAGFLINEAR;
  caps.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_CLAMP;
  caps.MaxTextureWidth = caps.MaxTextureHeight = 2048;
  caps.TextureOpCaps = D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_SELECTARG2 |
                       D3DTEXOPCAPS_MODULATE | D3DTEXOPCAPS_MODULATE2X | D3DTEXOPCAPS_ADD |
                       D3DTEXOPCAPS_BLENDDIFFUSEALPHA | D3DTEXOPCAPS_BLENDTEXTUREALPHA;
  // Two stages run; more are reported so the renderer takes its two-stage mask
  // path (a third stage is never set by it).
  caps.MaxTextureBlendStages = 4;
  caps.MaxSimultaneousTextures = 2;
  caps.MaxPrimitiveCount = 0xFFFFF;
  caps.MaxStreams = 1;
  caps.MaxStreamStride = 256;
  return caps;
}

static D3dAdapterConfig MakeDefaultAdapter() {
  D3dAdapterConfig config;
  config.caps = FullCaps();
  return config;
}

// Shared by every device and read at the moment of each check, without a lock. A change through
// D3dAdapter therefore reaches devices that already exist, except for what CreateDevice reads
// once: the thread count, bandMinPixels and keepUnchangedRows.
static D3dAdapterConfig g_adapter = MakeDefaultAdapter();

D3dAdapterConfig& D3dAdapter() { return g_adapter; }

// Assigns into the same object, so references handed out by D3dAdapter stay valid and see the
// default values again.
void ResetD3dAdapter() { g_adapter = MakeDefaultAdapter(); }

// Sets state 1 from whatever state the device was in. From then on draws and clears report success
// without touching pixels, Present returns D3DERR_DEVICELOST and Reset refuses, until
// EndD3dDeviceLoss moves the state on.
void LoseD3dDevice(IDirect3DDevice8* device) {
  if (device) device->m_nLostState = 1;
}

// Moves 1 to 2 and leaves 0 and 2 alone, so calling it on a working device doesn't force a Reset.
// State 2 still draws nothing; a successful Reset is what brings back 0.
void EndD3dDeviceLoss(IDirect3DDevice8* device) {
  if (device && device->m_nLostState == 1) device->m_nLostState = 2;
}

}  // namespace platform

// The one list of formats that can be drawn into. Back buffers, render-target textures,
// SetRenderTarget and CheckDeviceFormat all ask it, so what is reported as possible and what is
// accepted stay in step.
static bool IsRenderTargetFormat(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// IDirect3D8

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
  (void)sdkVersion;
  if (platform::g_adapter.failCreate) return nullptr;
  return new (std::nothrow) IDirect3D8();
}

HRESULT IDirect3D8::GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* id) {
  (void)flags;
  if (adapter != 0 || !id) return D3DERR_INVALIDCALL;
  *id = D3DADAPTER_IDENTIFIER8{};
  snprintf(id->Driver, sizeof(id->Driver), "%s", "orvek-soft");
  snprintf(id->Description, sizeof(id->Description), "%s", platform::g_adapter.description);
  return D3D_OK;
}

HRESULT IDirect3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
  if (adapter != 0 || !mode) return D3DERR_INVALIDCALL;
  *mode = platform::g_adapter.displayMode;
  return D3D_OK;
}

// The requested type is written over the configured one without a check, so a query for the
// reference device gets the same abilities under its own type.
HRESULT IDirect3D8::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) {
  if (adapter != 0 || !caps) return D3DERR_INVALIDCALL;
  *caps = platform::g_adapter.caps;
  caps->DeviceType = type;
  return D3D_OK;
}

// The answer depends on the format and on the render-target usage; device type, adapter format and
// resource type play no part. The format must be known before the usage is looked at.
HRESULT IDirect3D8::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                      D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) {
  (void)type;
  (void)adapterFormat;
  (void)resourceType;
  if (adapter != 0) return D3DERR_INVALIDCALL;
  if (!platform::d3d::IsKnownFormat(checkFormat)) return D3DERR_NOTAVAILABLE;
  if (usage & D3DUSAGE_RENDERTARGET) {
    if (!IsRenderTargetFormat(checkFormat) || platform::g_adapter.refuseRenderTargets) return D3DERR_NOTAVAILABLE;
  }
  return D3D_OK;
}

// Picks the configuration switch that decides whether this kind of device can be created. Mixed
// vertex processing has its own flag, not the hardware one, so it follows the software switch; a
// type other than HAL or REF fails.
static bool AttemptFails(D3DDEVTYPE type, DWORD behavior) {
  const platform::D3dAdapterConfig& a = platform::g_adapter;
  if (type == D3DDEVTYPE_REF) return a.failReferenceDevice;
  if (type != D3DDEVTYPE_HAL) return true;
  if (behavior & D3DCREATE_HARDWARE_VERTEXPROCESSING) return a.failHardwareVertexProcessing;
  return a.failSoftwareVertexProcessing;
}

HRESULT IDirect3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) {
  if (!device) return D3DERR_INVALIDCALL;
  *device = nullptr;
  if (adapter != 0 || !params) return D3DERR_INVALIDCALL;
  // The masked bits are compared with whole values, so two kinds at once match none of them:
  // software (0x20) with hardware (0x40) gives 0x60 and is refused, as is 0.
  DWORD vp = behaviorFlags & (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                              D3DCREATE_MIXED_VERTEXPROCESSING);
  if (vp != D3DCREATE_HARDWARE_VERTEXPROCESSING && vp != D3DCREATE_SOFTWARE_VERTEXPROCESSING &&
      vp != D3DCREATE_MIXED_VERTEXPROCESSING) {
    return D3DERR_INVALIDCALL;  // exactly one kind of vertex processing
  }
  if (AttemptFails(type, behaviorFlags)) return D3DERR_NOTAVAILABLE;
  IDirect3DDevice8* dev = new (std::nothrow) IDirect3DDevice8();
  if (!dev) return E_OUTOFMEMORY;
  // The device holds a reference to its creator, given back at the end of its destructor. It is
  // taken before the back buffer is made, so the Release on failure below finds the pair balanced.
  dev->m_pD3D = this;
  AddRef();
  dev->m_DevType = type;
  dev->m_dwBehavior = behaviorFlags;
  dev->m_Params = *params;
  if (!dev->m_Params.hDeviceWindow) dev->m_Params.hDeviceWindow = focusWindow;
  HRESULT hr = dev->CreateBackBuffer();
  if (FAILED(hr)) {
    dev->Release();
    return hr;
  }
  *params = dev->m_Params;  // Direct3D fills in what was left to it
  // Needs m_Params in place, since the default of the depth state is taken from
  // EnableAutoDepthStencil.
  dev->SetDefaultStates();
  // A configured count of 0 or less leaves the choice to DefaultBandThreads. With one thread and
  // keepUnchangedRows off, m_pBands stays null and draws go straight to the rasteriser.
  int threads = platform::g_adapter.bandThreads > 0 ? platform::g_adapter.bandThreads
                                                    : platform::d3d::DefaultBandThreads();
  // On one thread the draws are recorded too while unchanged rows are kept:
  // an idle frame then redraws only what changed, as with more threads.
  if (threads > 1 || platform::g_adapter.keepUnchangedRows) {
    dev->m_pBands = std::make_unique<platform::d3d::D3dBands>(threads, platform::g_adapter.bandMinPixels,
                                                              platform::g_adapter.keepUnchangedRows);
  }
  *device = dev;
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Device lifetime

IDirect3DDevice8::~IDirect3DDevice8() {
  // Has to come before the releases below: recorded draws point into the pixels of the target and
  // the texels of the textures, which may be freed once the device lets go of them.
  m_pBands.reset();  // draws what is recorded, then joins the workers
  for (IDirect3DBaseTexture8*& texture : m_pTextures) {
    if (texture) texture->Release();
    texture = nullptr;
  }
  if (m_pStream) m_pStream->Release();
  if (m_pRenderTarget) m_pRenderTarget->Release();
  // The back buffer isn't in the resource list, so the loop below would not reach it. Its pointer
  // to the device is cleared here, before the release, for the case that the program still holds
  // it.
  if (m_pBackBuffer) {
    m_pBackBuffer->m_pDevice = nullptr;  // it may outlive the device too
    m_pBackBuffer->Release();
  }
  // Resources the program still holds outlive the device: detach them.
  for (D3dResource* r = m_pResources; r;) {
    // Read before the links are cleared a few lines on; otherwise the walk would stop after the
    // first resource.
    D3dResource* next = r->m_pNextResource;
    r->m_pDevice = nullptr;
    // The levels of a texture carry a device pointer of their own but aren't linked in the list,
    // so they are reached through their texture.
    if (auto* texture = dynamic_cast<IDirect3DBaseTexture8*>(r)) {
      for (IDirect3DSurface8* level : texture->m_Levels) level->m_pDevice = nullptr;
    }
    r->m_bLinked = false;
    r->m_pPrevResource = r->m_pNextResource = nullptr;
    r = next;
  }
  if (m_pD3D) m_pD3D->Release();
}

// Puts the resource at the head of the list and counts its video memory. m_nVideoBytes must be
// final by now, because UnlinkResource subtracts whatever it holds then; a change in between would
// leave the total wrong.
void IDirect3DDevice8::LinkResource(D3dResource* r) {
  r->m_pDevice = this;
  r->m_bLinked = true;
  r->m_pPrevResource = nullptr;
  r->m_pNextResource = m_pResources;
  if (m_pResources) m_pResources->m_pPrevResource = r;
  m_pResources = r;
  m_nVideoBytesUsed += r->m_nVideoBytes;
}

// The flag makes a second call harmless: without it the bytes would be subtracted twice from an
// unsigned total. A resource without a predecessor is the head, so m_pResources moves on to its
// successor.
void IDirect3DDevice8::UnlinkResource(D3dResource* r) {
  if (!r->m_bLinked) return;
  if (r->m_pPrevResource) {
    r->m_pPrevResource->m_pNextResource = r->m_pNextResource;
  } else {
    m_pResources = r->m_pNextResource;
  }
  if (r->m_pNextResource) r->m_pNextResource->m_pPrevResource = r->m_pPrevResource;
  r->m_bLinked = false;
  m_nVideoBytesUsed -= r->m_nVideoBytes;
}

// Counts textures and vertex buffers of the default pool, which must be gone before Reset can
// succeed. The back buffer has that pool too but isn't linked, so it doesn't count.
UINT IDirect3DDevice8::DefaultPoolResourceCount() const {
  UINT count = 0;
  for (const D3dResource* r = m_pResources; r; r = r->m_pNextResource) {
    if (r->m_Pool == D3DPOOL_DEFAULT) ++count;
  }
  return count;
}

// Makes a surface that belongs to no device yet; the caller sets device, pool and usage. Returns
// null both when the object and when its pixels can't be allocated.
static IDirect3DSurface8* NewSurface(UINT width, UINT height, D3DFORMAT format) {
  IDirect3DSurface8* s = new (std::nothrow) IDirect3DSurface8();
  if (!s) return nullptr;
  s->m_Format = format;
  s->m_nWidth = width;
  s->m_nHeight = height;
  s->m_nPitch = static_cast<int>(platform::d3d::FormatPitch(format, width));
  try {
    s->m_nSize = static_cast<size_t>(s->m_nPitch) * platform::d3d::FormatRows(format, height);
    // Storage is in 32-bit words, rounded up: 10 bytes need (10 + 3) / 4 = 3 words. m_nSize keeps
    // the exact byte count, which CreateTexture adds up for the video memory.
    s->m_Words.Reset((s->m_nSize + 3) / 4);
  } catch (const std::bad_alloc&) {
    // The qualified call runs the base class's Release itself, whatever Release the surface class
    // may define.
    s->D3dUnknown::Release();
    return nullptr;
  }
  return s;
}

// Fills the zero and unknown fields of m_Params from the adapter's display mode, which is how
// callers get the values they copy back to the program. It overwrites m_pBackBuffer and
// m_pRenderTarget without releasing them, so both must be free of references before the call.
HRESULT IDirect3DDevice8::CreateBackBuffer() {
  D3DPRESENT_PARAMETERS& p = m_Params;
  const D3DDISPLAYMODE& mode = platform::g_adapter.displayMode;
  if (p.BackBufferWidth == 0) p.BackBufferWidth = mode.Width;
  if (p.BackBufferHeight == 0) p.BackBufferHeight = mode.Height;
  if (p.BackBufferFormat == D3DFMT_UNKNOWN) p.BackBufferFormat = mode.Format;
  if (p.BackBufferCount == 0) p.BackBufferCount = 1;
  if (!IsRenderTargetFormat(p.BackBufferFormat) || p.BackBufferWidth > 8192 || p.BackBufferHeight > 8192) {
    return D3DERR_INVALIDCALL;
  }
  IDirect3DSurface8* bb = NewSurface(p.BackBufferWidth, p.BackBufferHeight, p.BackBufferFormat);
  if (!bb) return E_OUTOFMEMORY;
  bb->m_pDevice = this;  // owned by the device, not in the resource list
  bb->m_Pool = D3DPOOL_DEFAULT;
  bb->m_dwUsage = D3DUSAGE_RENDERTARGET;
  bb->m_bLockable = (p.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
  m_pBackBuffer = bb;
  // The surface now has two references, its first for m_pBackBuffer and this one for
  // m_pRenderTarget. Reset relies on that count to notice a reference held by the program.
  bb->AddRef();
  m_pRenderTarget = bb;
  SetFullViewport();
  return D3D_OK;
}

// Needs a bound target. The clip rectangle in the raster state is made from the viewport, hence
// the dirty mark.
void IDirect3DDevice8::SetFullViewport() {
  m_Viewport = D3DVIEWPORT8{0, 0, m_pRenderTarget->m_nWidth, m_pRenderTarget->m_nHeight, 0.0f, 1.0f};
  m_bRasterStateDirty = true;
}

// Brings back the state of a new device, for CreateDevice and Reset. States that aren't in the
// table below stay 0, so alpha blending and alpha test start out off. Bound textures and the
// stream are not touched; Reset unbinds them itself.
void IDirect3DDevice8::SetDefaultStates() {
  memset(m_RenderStates, 0, sizeof(m_RenderStates));
  struct Default {
    D3DRENDERSTATETYPE state;
    DWORD value;
  };
  static const Default kRenderDefaults[] = {
      {D3DRS_ZENABLE, D3DZB_FALSE},     {D3DRS_FILLMODE, 3},           {D3DRS_SHADEMODE, 2},
      {D3DRS_ZWRITEENABLE, TRUE},       {D3DRS_LASTPIXEL, TRUE},       {D3DRS_SRCBLEND, D3DBLEND_ONE},
      {D3DRS_DESTBLEND, D3DBLEND_ZERO}, {D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
      {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS}, {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF}, {D3DRS_LIGHTING, TRUE},
      {D3DRS_COLORVERTEX, TRUE},        {D3DRS_CLIPPING, TRUE},
  };
  for (const Default& d : kRenderDefaults) m_RenderStates[d.state] = d.value;
  if (m_Params.EnableAutoDepthStencil) m_RenderStates[D3DRS_ZENABLE] = D3DZB_TRUE;
  memset(m_StageStates, 0, sizeof(m_StageStates));
  for (DWORD s = 0; s < D3D_MAX_STAGES; ++s) {
    DWORD* st = m_StageStates[s];
    // Stage 0 multiplies the texture with the current colour and takes alpha from the texture
    // alone; the later stages are off until the program turns them on.
    st[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    st[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    st[D3DTSS_COLORARG1] = st[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    st[D3DTSS_COLORARG2] = st[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    st[D3DTSS_TEXCOORDINDEX] = s;
    st[D3DTSS_ADDRESSU] = st[D3DTSS_ADDRESSV] = st[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
    st[D3DTSS_MAGFILTER] = st[D3DTSS_MINFILTER] = D3DTEXF_POINT;
    st[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
  }
  // A format of 0 has no position bits that LayoutOf accepts, so DrawPrimitive fails until
  // SetVertexShader has been called.
  m_dwFVF = 0;
  m_bRasterStateDirty = true;
  for (D3DMATRIX& m : m_Transforms) {
    m = D3DMATRIX{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
  }
}

// Tells the program how to go on: wait while the device is lost, call Reset once it is
// D3DERR_DEVICENOTRESET.
HRESULT IDirect3DDevice8::TestCooperativeLevel() {
  if (m_nLostState == 1) return D3DERR_DEVICELOST;
  if (m_nLostState == 2) return D3DERR_DEVICENOTRESET;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* params) {
  if (!params) return D3DERR_INVALIDCALL;
  if (m_nLostState == 1) return D3DERR_DEVICELOST;
  // Recorded draws still point at the textures and the back buffer that are released below, so
  // they are drawn first.
  FinishBands();
  // The device's own bindings go first; then no default-pool resource and no
  // extra reference to the back buffer may remain.
  for (IDirect3DBaseTexture8*& texture : m_pTextures) {
    if (texture) texture->Release();
    texture = nullptr;
  }
  if (m_pStream) m_pStream->Release();
  m_pStream = nullptr;
  // m_pBackBuffer has a reference of its own, so the back buffer survives this release even when
  // it was the render target itself.
  m_pRenderTarget->Release();
  m_pRenderTarget = m_pBackBuffer;
  m_pBackBuffer->AddRef();
  m_bInScene = false;
  // Two references are the device's own. A program that kept the surface from GetBackBuffer makes
  // it three, and Reset fails with the old back buffer still in place. By then the textures, the
  // stream and an open scene are already gone.
  if (DefaultPoolResourceCount() > 0 || m_pBackBuffer->m_nRef > 2) {
    m_nLostState = 2;
    return D3DERR_INVALIDCALL;
  }
  D3DPRESENT_PARAMETERS old = m_Params;
  // Both references go before the new buffer is made, so the old and the new pixels don't take up
  // memory at the same time. Nulling the pointers matters because CreateBackBuffer overwrites
  // them.
  m_pRenderTarget->Release();
  m_pBackBuffer->Release();
  m_pRenderTarget = m_pBackBuffer = nullptr;
  m_Params = *params;
  if (!m_Params.hDeviceWindow) m_Params.hDeviceWindow = old.hDeviceWindow;
  HRESULT hr = CreateBackBuffer();
  if (FAILED(hr)) {
    // With the new parameters refused, a buffer is made again from the old ones. Those passed the
    // checks before, so a second failure means lack of memory. The device then stays in state 2
    // and waits for another Reset.
    m_Params = old;
    if (FAILED(CreateBackBuffer())) return E_OUTOFMEMORY;
    m_nLostState = 2;
    return hr;
  }
  *params = m_Params;
  SetDefaultStates();
  m_nLostState = 0;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void*) {
  // Comes before the checks, so the recorded draws reach the back buffer even when the present
  // itself is refused.
  FinishBands();
  if (m_nLostState != 0) return D3DERR_DEVICELOST;
  if (m_bInScene) return D3DERR_INVALIDCALL;
  HWND window = destWindow ? destWindow : m_Params.hDeviceWindow;
  if (!platform::d3d::CanPresentTo(window)) return D3D_OK;  // headless: the frame stays in memory
  // A 32-bit back buffer is shown as it is; other formats through their ARGB copy.
  IDirect3DSurface8* bb = m_pBackBuffer;
  platform::d3d::PresentImage image{bb->Bits(), bb->m_nPitch, static_cast<int>(bb->m_nWidth),
                                    static_cast<int>(bb->m_nHeight), bb->m_Format != D3DFMT_X8R8G8B8};
  if (bb->m_Format != D3DFMT_A8R8G8B8 && bb->m_Format != D3DFMT_X8R8G8B8) {
    // The ARGB copy has no padding between rows, so its pitch is four bytes a pixel: 640 pixels
    // give 2560, whatever the pitch of the back buffer.
    image.pixels = bb->Texels();
    image.pitch = image.width * 4;
  }
  // A whole present to the window that was last shown the whole back buffer
  // sends only the areas the bands drew since, when nothing else wrote into it.
  const std::vector<RECT>* changed = nullptr;  // null: every pixel
  std::vector<RECT> none;
  platform::d3d::D3dBands::Drawn drawn;
  // Taken at each present that gets this far, also when it can't be used, so that the next record
  // starts at this present. If it were left, areas already dealt with would be sent again.
  bool tookDrawn = m_pBands && m_pBands->TakeDrawn(bb->Bits(), drawn);
  bool whole = !sourceRect && !destRect;
  // Say the window shows stamp 7. If the stamp is still 7, the empty list sends nothing. If the
  // bands drew from 7 to 9 and the stamp is 9, their areas are enough. If a write from elsewhere
  // made it 8 before the bands drew, the record starts at 8, and the pointer stays null: the whole
  // frame is sent.
  if (whole && window == m_hShownWindow && m_nShownStamp != 0) {
    if (bb->m_nStamp == m_nShownStamp) {
      changed = &none;
    } else if (tookDrawn && !drawn.all && drawn.before == m_nShownStamp && drawn.after == bb->m_nStamp) {
      changed = &drawn.areas;
    }
  }
  bool shown = platform::d3d::PresentToWindow(window, image, sourceRect, destRect, changed);
  // After a partial or failed present the window's content doesn't match a known stamp, so both
  // values are forgotten and the next whole present sends every pixel.
  m_hShownWindow = shown && whole ? window : nullptr;
  m_nShownStamp = shown && whole ? bb->m_nStamp : 0;
  return D3D_OK;
}

// Clamped because the configured total can be lowered below what is in use: 100 less 120 would
// wrap round to a huge unsigned number instead of 0.
UINT IDirect3DDevice8::GetAvailableTextureMem() {
  UINT total = platform::g_adapter.textureMemory;
  return total > m_nVideoBytesUsed ? total - m_nVideoBytesUsed : 0;
}

HRESULT IDirect3DDevice8::GetDeviceCaps(D3DCAPS8* caps) { return m_pD3D->GetDeviceCaps(0, m_DevType, caps); }

HRESULT IDirect3DDevice8::GetDisplayMode(D3DDISPLAYMODE* mode) { return m_pD3D->GetAdapterDisplayMode(0, mode); }

HRESULT IDirect3DDevice8::GetDirect3D(IDirect3D8** d3d) {
  if (!d3d) return D3DERR_INVALIDCALL;
  // The caller gets a reference of its own and has to release it; the same holds for the other
  // getters here that return an object.
  m_pD3D->AddRef();
  *d3d = m_pD3D;
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Resources

HRESULT IDirect3DDevice8::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface8** surface) {
  // There is one back buffer to ask for, whatever BackBufferCount says. The reference handed out
  // must be released before Reset, which otherwise refuses.
  if (!surface || index != 0) return D3DERR_INVALIDCALL;
  m_pBackBuffer->AddRef();
  *surface = m_pBackBuffer;
  return D3D_OK;
}

// The texels a draw samples: the pixels themselves for A8R8G8B8, else their ARGB copy.
static const uint32_t* SampledTexels(IDirect3DSurface8* surface) {
  // Unlike Texels(), this takes the pointer as it stands and doesn't bring the copy up to date.
  // That is enough to compare it with the texels recorded draws use; callers check for null before
  // asking the bands.
  return surface->m_Format == D3DFMT_A8R8G8B8 ? surface->m_Words.data() : surface->m_Texels.data();
}

// The depth surface is ignored. Draws recorded into the previous target stay recorded, since the
// bands keep a list for each target.
HRESULT IDirect3DDevice8::SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8*) {
  if (!target) return D3D_OK;  // null keeps the current target
  if (!(target->m_dwUsage & D3DUSAGE_RENDERTARGET) || !IsRenderTargetFormat(target->m_Format)) {
    return D3DERR_INVALIDCALL;
  }
  // Draws into it may follow: recorded draws that sample it must read it as it is now.
  if (m_pBands && m_pBands->Pending()) {
    const uint32_t* texels = SampledTexels(target);
    if (texels && m_pBands->Samples(texels)) m_pBands->Finish();
  }
  // Referenced before the old one is released, so that setting the current target again can't free
  // it in between.
  target->AddRef();
  m_pRenderTarget->Release();
  m_pRenderTarget = target;
  // A new target always starts with a viewport of its own size; a viewport the program wants has
  // to be set after the target.
  SetFullViewport();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderTarget(IDirect3DSurface8** target) {
  if (!target) return D3DERR_INVALIDCALL;
  m_pRenderTarget->AddRef();
  *target = m_pRenderTarget;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                        D3DPOOL pool, IDirect3DTexture8** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  const D3DCAPS8& caps = platform::g_adapter.caps;
  if (width == 0 || height == 0 || width > caps.MaxTextureWidth || height > caps.MaxTextureHeight ||
      !platform::d3d::IsKnownFormat(format) || pool > D3DPOOL_SYSTEMMEM) {
    return D3DERR_INVALIDCALL;
  }
  if (usage & D3DUSAGE_RENDERTARGET) {
    if (pool != D3DPOOL_DEFAULT || !IsRenderTargetFormat(format)) return D3DERR_INVALIDCALL;
    if (platform::g_adapter.refuseRenderTargets) return D3DERR_NOTAVAILABLE;
  }
  if ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED) return D3DERR_INVALIDCALL;
  UINT maxLevels = 1;
  // Halves both sides, with 1 as the floor, until both are 1. A 64 by 16 texture goes 32x8, 16x4,
  // 8x2, 4x1, 2x1, 1x1, so it has 7 levels. Asked for 0 or 10 levels the texture gets 7, asked for
  // 3 it gets 3.
  for (UINT w = width, h = height; w > 1 || h > 1; w = std::max(1u, w / 2), h = std::max(1u, h / 2)) ++maxLevels;
  levels = levels == 0 ? maxLevels : std::min(levels, maxLevels);
  IDirect3DTexture8* tex = new (std::nothrow) IDirect3DTexture8();
  if (!tex) return E_OUTOFMEMORY;
  tex->m_Pool = pool;
  tex->m_dwUsage = usage;
  UINT bytes = 0;
  for (UINT i = 0, w = width, h = height; i < levels; ++i, w = std::max(1u, w / 2), h = std::max(1u, h / 2)) {
    IDirect3DSurface8* level = NewSurface(w, h, format);
    if (!level) {
      tex->Release();
      return E_OUTOFMEMORY;
    }
    // Levels get the device pointer directly instead of being linked. The texture stands for them
    // in the device's list and carries their bytes, so nothing is counted twice.
    level->m_pDevice = this;
    level->m_pContainer = tex;
    level->m_Pool = pool;
    level->m_dwUsage = usage;
    // Default-pool textures live in video memory: only dynamic ones can be locked.
    level->m_bLockable = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC);
    bytes += static_cast<UINT>(level->m_nSize);
    tex->m_Levels.push_back(level);
  }
  if (pool == D3DPOOL_DEFAULT) {
    // Compares the sum of all levels with what is left. Textures of the other pools skip both the
    // check and the count, so they don't use up the simulated video memory.
    if (bytes > GetAvailableTextureMem()) {
      tex->Release();
      return D3DERR_OUTOFVIDEOMEMORY;
    }
    tex->m_nVideoBytes = bytes;
  }
  // Linked last, when nothing can fail any more: a texture given up on the way was never in the
  // list or in the byte total.
  LinkResource(tex);
  *texture = tex;
  return D3D_OK;
}

// The surface is in system memory, so it may stay alive across a Reset. The texture size limits of
// the adapter don't apply to it.
HRESULT IDirect3DDevice8::CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (width == 0 || height == 0 || !platform::d3d::IsKnownFormat(format)) return D3DERR_INVALIDCALL;
  IDirect3DSurface8* s = NewSurface(width, height, format);
  if (!s) return E_OUTOFMEMORY;
  s->m_Pool = D3DPOOL_SYSTEMMEM;
  LinkResource(s);
  *surface = s;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer8** buffer) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (length == 0 || pool > D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
  IDirect3DVertexBuffer8* vb = new (std::nothrow) IDirect3DVertexBuffer8();
  if (!vb) return E_OUTOFMEMORY;
  try {
    // The buffer starts out as zeros. Its length is what DrawPrimitive checks a draw against.
    vb->m_Data.assign(length, 0);
  } catch (const std::bad_alloc&) {
    vb->Release();
    return E_OUTOFMEMORY;
  }
  vb->m_Pool = pool;
  vb->m_dwUsage = usage;
  vb->m_dwFVF = fvf;
  LinkResource(vb);
  *buffer = vb;
  return D3D_OK;
}

// Refuses empty and inverted rectangles as well as those that stick out. Right and bottom are
// exclusive, so right may equal the width.
static bool RectInside(const RECT& r, UINT width, UINT height) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= static_cast<LONG>(width) &&
         r.bottom <= static_cast<LONG>(height);
}

HRESULT IDirect3DDevice8::CopyRects(IDirect3DSurface8* src, const RECT* rects, UINT count, IDirect3DSurface8* dst,
                                    const POINT* points) {
  if (!src || !dst || src == dst || src->m_Format != dst->m_Format || src->m_bLocked || dst->m_bLocked) {
    return D3DERR_INVALIDCALL;
  }
  // The source is just read, so it is enough that draws into it are done. The destination is about
  // to change, so draws that sample it must be finished too, or they would read the new texels.
  FinishBandsDrawingInto(src);
  FinishBandsUsing(dst);
  RECT whole{0, 0, static_cast<LONG>(src->m_nWidth), static_cast<LONG>(src->m_nHeight)};
  if (!rects) count = 1;
  bool dxt = platform::d3d::IsDxtFormat(src->m_Format);
  // Sizes and positions below are counted in units of one pixel or one 4 by 4 block. Ten pixels of
  // a format with 8 bytes a block are (10 + 3) / 4 = 3 blocks, so 24 bytes a row.
  int unit = dxt ? 4 : 1;  // block formats copy whole blocks
  int bytes = dxt ? platform::d3d::DxtBlockBytes(src->m_Format) : platform::d3d::BytesPerPixel(src->m_Format);
  for (UINT i = 0; i < count; ++i) {
    RECT r = rects ? rects[i] : whole;
    POINT at = points ? points[i] : POINT{r.left, r.top};
    RECT d{at.x, at.y, at.x + (r.right - r.left), at.y + (r.bottom - r.top)};
    // Checked rectangle by rectangle: when a later one is refused, those before it have already
    // been copied.
    if (!RectInside(r, src->m_nWidth, src->m_nHeight) || !RectInside(d, dst->m_nWidth, dst->m_nHeight)) {
      return D3DERR_INVALIDCALL;
    }
    // The or keeps a low bit set if one of the four values has it, so a single test finds a
    // coordinate that isn't a multiple of 4: 8 and 4 pass, 6 doesn't.
    if (dxt && ((r.left | r.top | d.left | d.top) & 3)) return D3DERR_INVALIDCALL;
    int rowBytes = (r.right - r.left + unit - 1) / unit * bytes;
    int rows = (r.bottom - r.top + unit - 1) / unit;
    for (int y = 0; y < rows; ++y) {
      const uint8_t* from = src->Bits() + static_cast<size_t>(r.top / unit + y) * src->m_nPitch +
                            static_cast<size_t>(r.left / unit) * bytes;
      uint8_t* to = dst->Bits() + static_cast<size_t>(d.top / unit + y) * dst->m_nPitch +
                    static_cast<size_t>(d.left / unit) * bytes;
      memcpy(to, from, rowBytes);
    }
    dst->MarkRowsChanged(static_cast<UINT>(d.top), static_cast<UINT>(d.bottom));
  }
  return D3D_OK;
}

HRESULT IDirect3DDevice8::UpdateTexture(IDirect3DBaseTexture8* source, IDirect3DBaseTexture8* dest) {
  if (!source || !dest || source->m_Pool != D3DPOOL_SYSTEMMEM || dest->m_Pool != D3DPOOL_DEFAULT ||
      source->m_Levels.empty() || dest->m_Levels.empty()) {
    return D3DERR_INVALIDCALL;
  }
  IDirect3DSurface8* s0 = source->m_Levels[0];
  IDirect3DSurface8* d0 = dest->m_Levels[0];
  if (s0->m_Format != d0->m_Format || s0->m_nWidth != d0->m_nWidth || s0->m_nHeight != d0->m_nHeight) {
    return D3DERR_INVALIDCALL;
  }
  size_t levels = std::min(source->m_Levels.size(), dest->m_Levels.size());
  // Recorded draws that use the destination are drawn before the first level is written, as they
  // need its old texels.
  for (size_t i = 0; i < levels; ++i) FinishBandsUsing(dest->m_Levels[i]);
  for (size_t i = 0; i < levels; ++i) {
    IDirect3DSurface8* s = source->m_Levels[i];
    IDirect3DSurface8* d = dest->m_Levels[i];
    if (s->m_bLocked || d->m_bLocked) return D3DERR_INVALIDCALL;
    // The dirty rows of the source limit the copy. The empty range is top ~0 and bottom 0, so top
    // < bottom fails below and the level is skipped. The bottom is cut to the height before it is
    // used.
    UINT top = s->m_nDirtyTop, bottom = std::min(s->m_nDirtyBottom, s->m_nHeight);
    if (d->m_Words.size() != s->m_Words.size() || platform::d3d::IsDxtFormat(s->m_Format)) {
      top = 0;  // block formats are copied whole
      bottom = s->m_nHeight;
      d->m_Words.Reset(s->m_Words.size());
    }
    if (top < bottom) {
      const size_t from = static_cast<size_t>(top) * s->m_nPitch;
      // For block formats the pitch covers a row of blocks, so height times pitch is too much: 64
      // rows at 128 bytes make 8192, while 16 block rows hold 2048. The size of the storage brings
      // the end back.
      const size_t to = std::min(static_cast<size_t>(bottom) * s->m_nPitch, s->m_Words.size() * sizeof(uint32_t));
      memcpy(d->Bits() + from, s->Bits() + from, to - from);
      d->MarkRowsChanged(top, bottom);
    }
    // The dirty range belongs to the source, not to a pair of textures. Emptied here, it makes the
    // next update skip a level that hasn't changed, unless the sizes differ or the format is in
    // blocks.
    s->m_nDirtyTop = ~0u;
    s->m_nDirtyBottom = 0;
  }
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// States

HRESULT IDirect3DDevice8::BeginScene() {
  // Scenes don't nest. DrawPrimitive and DrawPrimitiveUP need an open scene and Present a closed
  // one; Clear and DrawSpriteQuad don't look at the flag.
  if (m_bInScene) return D3DERR_INVALIDCALL;
  m_bInScene = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::EndScene() {
  if (!m_bInScene) return D3DERR_INVALIDCALL;
  m_bInScene = false;
  FinishBands();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float, DWORD) {
  // The count and the pointer must agree: rectangles without a count are refused just like a count
  // without rectangles.
  if ((count > 0) != (rects != nullptr)) return D3DERR_INVALIDCALL;
  // There is no depth or stencil buffer to clear, so a call without the target flag has nothing to
  // do and succeeds.
  if (m_nLostState != 0 || !(flags & D3DCLEAR_TARGET)) return D3D_OK;
  IDirect3DSurface8* rt = m_pRenderTarget;
  RasterTarget target{rt->Bits(), rt->m_nPitch, static_cast<int>(rt->m_nWidth), static_cast<int>(rt->m_nHeight),
                      rt->m_Format, &rt->m_nStamp};
  RECT view{static_cast<LONG>(m_Viewport.X), static_cast<LONG>(m_Viewport.Y),
            static_cast<LONG>(m_Viewport.X + m_Viewport.Width), static_cast<LONG>(m_Viewport.Y + m_Viewport.Height)};
  auto fill = [&](const RECT& r) {
    if (m_pBands) {
      m_pBands->Fill(target, r, color);
    } else {
      platform::d3d::FillTarget(target, r, color);
    }
  };
  // Without rectangles the whole viewport is filled. When that covers the target, it is the clear
  // from which the bands can compare a frame with the last one.
  if (count == 0) {
    fill(view);
  } else {
    for (DWORD i = 0; i < count; ++i) {
      // Each rectangle is cut to the viewport: x from 600 to 700 in a viewport that ends at 640
      // fills 600 to 639.
      fill(RECT{std::max(rects[i].x1, view.left), std::max(rects[i].y1, view.top), std::min(rects[i].x2, view.right),
                std::min(rects[i].y2, view.bottom)});
    }
  }
  MarkTargetDrawn(rt);
  return D3D_OK;
}

// Maps the three supported matrices to their place in m_Transforms, -1 for others. The matrices
// are kept for the program to read back; drawing doesn't use them, as vertices arrive already
// transformed.
static int TransformSlot(D3DTRANSFORMSTATETYPE state) {
  if (state == D3DTS_WORLD) return 0;
  if (state == D3DTS_VIEW) return 1;
  if (state == D3DTS_PROJECTION) return 2;
  return -1;
}

HRESULT IDirect3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  int slot = TransformSlot(state);
  if (!matrix || slot < 0) return D3DERR_INVALIDCALL;
  m_Transforms[slot] = *matrix;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  int slot = TransformSlot(state);
  if (!matrix || slot < 0) return D3DERR_INVALIDCALL;
  *matrix = m_Transforms[slot];
  return D3D_OK;
}

// The viewport must lie inside the current target, so it is checked against the size of that
// target and not of the back buffer.
HRESULT IDirect3DDevice8::SetViewport(const D3DVIEWPORT8* viewport) {
  if (!viewport || viewport->Width == 0 || viewport->Height == 0 ||
      viewport->X + viewport->Width > m_pRenderTarget->m_nWidth ||
      viewport->Y + viewport->Height > m_pRenderTarget->m_nHeight) {
    return D3DERR_INVALIDCALL;
  }
  m_Viewport = *viewport;
  m_bRasterStateDirty = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetViewport(D3DVIEWPORT8* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  *viewport = m_Viewport;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (state >= D3DRS_COUNT) return D3DERR_INVALIDCALL;
  // Returning early also keeps the raster state and m_RasterChoice, which the next draw would
  // otherwise have to work out again.
  if (m_RenderStates[state] == value) return D3D_OK;  // the renderer sets most states again and again
  m_RenderStates[state] = value;
  m_bRasterStateDirty = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (state >= D3DRS_COUNT || !value) return D3DERR_INVALIDCALL;
  *value = m_RenderStates[state];
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) {
  if (stage >= D3D_MAX_STAGES) return D3DERR_INVALIDCALL;
  // With the same texture there is nothing to count. A change doesn't set the dirty flag either,
  // because RasterStateForDraw looks at the bound textures on each draw.
  if (texture == m_pTextures[stage]) return D3D_OK;
  if (texture) texture->AddRef();
  if (m_pTextures[stage]) m_pTextures[stage]->Release();
  m_pTextures[stage] = texture;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTexture(DWORD stage, IDirect3DBaseTexture8** texture) {
  if (stage >= D3D_MAX_STAGES || !texture) return D3DERR_INVALIDCALL;
  *texture = m_pTextures[stage];
  if (*texture) (*texture)->AddRef();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (stage >= D3D_MAX_STAGES || type >= D3DTSS_COUNT) return D3DERR_INVALIDCALL;
  if (m_StageStates[stage][type] == value) return D3D_OK;
  m_StageStates[stage][type] = value;
  m_bRasterStateDirty = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  if (stage >= D3D_MAX_STAGES || type >= D3DTSS_COUNT || !value) return D3DERR_INVALIDCALL;
  *value = m_StageStates[stage][type];
  return D3D_OK;
}

// Takes a vertex format and stores it unchecked; a format that can't be drawn is refused by the
// draw, through LayoutOf.
HRESULT IDirect3DDevice8::SetVertexShader(DWORD fvf) {
  m_dwFVF = fvf;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetVertexShader(DWORD* fvf) {
  if (!fvf) return D3DERR_INVALIDCALL;
  *fvf = m_dwFVF;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
  if (stream != 0) return D3DERR_INVALIDCALL;
  // The new buffer is referenced first, so binding the same buffer again, perhaps with another
  // stride, can't free it.
  if (buffer) buffer->AddRef();
  if (m_pStream) m_pStream->Release();
  m_pStream = buffer;
  m_nStreamStride = stride;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetStreamSource(UINT stream, IDirect3DVertexBuffer8** buffer, UINT* stride) {
  if (stream != 0 || !buffer || !stride) return D3DERR_INVALIDCALL;
  *buffer = m_pStream;
  if (m_pStream) m_pStream->AddRef();
  *stride = m_nStreamStride;
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Drawing

// Where the parts of a vertex lie for a vertex format; false for formats the
// device cannot draw (only transformed vertices are drawn).
struct VertexLayout {
  // Starts with the position, four floats x, y, z and rhw. The other two are byte offsets from the
  // start of the vertex, -1 when the format lacks that part.
  UINT size = 16;
  int diffuse = -1;
  int texture = -1;
};

// Adds up the parts in their fixed order: position, diffuse, specular, texture coordinates.
// Position, diffuse and one texture set put the colour at 16, the coordinates at 20 and make 28
// bytes; with specular in between, the coordinates move to 24 and the size is 32.
static bool LayoutOf(DWORD fvf, VertexLayout& out) {
  if ((fvf & 0x00E) != D3DFVF_XYZRHW) return false;
  out = VertexLayout{};
  if (fvf & D3DFVF_DIFFUSE) {
    out.diffuse = static_cast<int>(out.size);
    out.size += 4;
  }
  if (fvf & D3DFVF_SPECULAR) out.size += 4;
  // The number of texture sets is in bits 8 to 11. Each set counts as two floats, and the offset
  // kept is that of the first set, which serves both stages.
  UINT texCount = (fvf >> 8) & 0xF;
  if (texCount > 0) out.texture = static_cast<int>(out.size);
  out.size += 8 * texCount;
  return true;
}

// Copies with memcpy because a vertex may start at an address that isn't aligned for a float.
// Depth, rhw and specular are passed over; parts the format lacks keep the defaults of
// RasterVertex.
static RasterVertex ReadVertex(const uint8_t* p, const VertexLayout& layout) {
  RasterVertex v;
  memcpy(&v.x, p, 4);
  memcpy(&v.y, p + 4, 4);
  if (layout.diffuse >= 0) memcpy(&v.diffuse, p + layout.diffuse, 4);
  if (layout.texture >= 0) {
    memcpy(&v.u, p + layout.texture, 4);
    memcpy(&v.v, p + layout.texture + 4, 4);
  }
  return v;
}

// The rasteriser's view of the device state; null when a bound texture cannot
// be drawn from (system memory). Textures are looked at on every draw: their
// ARGB copies are brought up to date when their pixels changed.
const RasterState* IDirect3DDevice8::RasterStateForDraw() {
  RasterState& st = m_RasterState;
  // This half is rebuilt after a change of state, viewport or target. Code that changes something
  // read here must set the flag, or draws go on with the old values.
  if (m_bRasterStateDirty) {
    const DWORD* rs = m_RenderStates;
    st.blendEnable = rs[D3DRS_ALPHABLENDENABLE] != 0;
    st.srcBlend = rs[D3DRS_SRCBLEND];
    st.destBlend = rs[D3DRS_DESTBLEND];
    st.alphaTest = rs[D3DRS_ALPHATESTENABLE] != 0;
    st.alphaFunc = rs[D3DRS_ALPHAFUNC];
    st.alphaRef = rs[D3DRS_ALPHAREF];
    st.textureFactor = rs[D3DRS_TEXTUREFACTOR];
    st.dither = rs[D3DRS_DITHERENABLE] != 0;
    st.cull = rs[D3DRS_CULLMODE];
    st.lastPixel = rs[D3DRS_LASTPIXEL] != 0;
    for (int s = 0; s < platform::d3d::kRasterStages; ++s) {
      const DWORD* ts = m_StageStates[s];
      platform::d3d::RasterStage& out = st.stages[s];
      out.colorOp = ts[D3DTSS_COLOROP];
      out.colorArg1 = ts[D3DTSS_COLORARG1];
      out.colorArg2 = ts[D3DTSS_COLORARG2];
      out.alphaOp = ts[D3DTSS_ALPHAOP];
      out.alphaArg1 = ts[D3DTSS_ALPHAARG1];
      out.alphaArg2 = ts[D3DTSS_ALPHAARG2];
      out.addressU = ts[D3DTSS_ADDRESSU];
      out.addressV = ts[D3DTSS_ADDRESSV];
      out.magFilter = ts[D3DTSS_MAGFILTER];
      out.minFilter = ts[D3DTSS_MINFILTER];
    }
    const D3DVIEWPORT8& vp = m_Viewport;
    st.clipLeft = static_cast<int>(vp.X);
    st.clipTop = static_cast<int>(vp.Y);
    st.clipRight = static_cast<int>(std::min(vp.X + vp.Width, m_pRenderTarget->m_nWidth));
    st.clipBottom = static_cast<int>(std::min(vp.Y + vp.Height, m_pRenderTarget->m_nHeight));
    m_bRasterStateDirty = false;
    // The choice kept from earlier draws was made for the old state, so it is dropped together
    // with it.
    m_RasterChoice.Forget();
  }
  for (int s = 0; s < platform::d3d::kRasterStages; ++s) {
    IDirect3DBaseTexture8* tex = m_pTextures[s];
    platform::d3d::RasterTexture& out = st.stages[s].texture;
    // Cleared on each draw, so that a stage whose texture was unbound doesn't go on with the
    // texels of the last one.
    out = platform::d3d::RasterTexture{};
    if (tex && !tex->m_Levels.empty()) {
      if (tex->m_Pool == D3DPOOL_SYSTEMMEM) return nullptr;
      // Sampling uses the top level; smaller levels can be filled and updated but don't reach the
      // rasteriser.
      IDirect3DSurface8* level = tex->m_Levels[0];
      out.texels = level->Texels();
      out.width = static_cast<int>(level->m_nWidth);
      out.height = static_cast<int>(level->m_nHeight);
      out.single = level->SingleTexel(out.texels, out.singleTexel);
      // Lets the bands see whether a texture changed since the last frame: the texel pointer may
      // stay the same while the pixels differ.
      out.stamp = level->m_nStamp;
      // The alpha blend draws a picture's rows only where its texels show.
      if (s == 0 && st.blendEnable && st.srcBlend == D3DBLEND_SRCALPHA && st.destBlend == D3DBLEND_INVSRCALPHA) {
        out.alphaSpans = level->AlphaSpans(out.texels);
      }
    }
  }
  return &st;
}

// Hands out pointers to the pixels and to the stamp of the surface, not copies, so the surface has
// to live until the draws recorded with it are done.
static RasterTarget TargetOf(IDirect3DSurface8* rt) {
  return RasterTarget{rt->Bits(), rt->m_nPitch, static_cast<int>(rt->m_nWidth), static_cast<int>(rt->m_nHeight),
                      rt->m_Format, &rt->m_nStamp};
}

// How many vertices a draw reads: 4 triangles take 12 as a list and 6 as a strip or fan. The 0 for
// an unknown type is what makes both draw calls refuse it.
static UINT VertexCount(D3DPRIMITIVETYPE type, UINT primitives) {
  switch (type) {
    case D3DPT_POINTLIST: return primitives;
    case D3DPT_LINELIST: return primitives * 2;
    case D3DPT_LINESTRIP: return primitives + 1;
    case D3DPT_TRIANGLELIST: return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitives + 2;
    default: return 0;
  }
}

// Reads as many vertices as VertexCount gives for the type and count, without a bound of its own;
// the caller answers for the data. The stride may be larger than the layout, which skips data the
// device doesn't know.
HRESULT IDirect3DDevice8::DrawVertices(D3DPRIMITIVETYPE type, UINT count, const uint8_t* data, UINT stride) {
  VertexLayout layout;
  if (!LayoutOf(m_dwFVF, layout) || stride < layout.size) return D3DERR_INVALIDCALL;
  const RasterState* state = RasterStateForDraw();
  if (!state) return D3DERR_INVALIDCALL;
  const RasterState& st = *state;
  RasterTarget target = TargetOf(m_pRenderTarget);
  auto vertex = [&](UINT i) { return ReadVertex(data + static_cast<size_t>(i) * stride, layout); };
  // Null when the device draws directly. The three helpers below hide that choice, so the loop
  // over the primitives is the same for both ways.
  platform::d3d::D3dBands* bands = m_pBands.get();
  auto point = [&](const RasterVertex& a) {
    if (bands) {
      bands->Point(st, target, a);
    } else {
      platform::d3d::DrawPoint(st, target, a, m_RasterChoice);
    }
  };
  auto line = [&](const RasterVertex& a, const RasterVertex& b) {
    if (bands) {
      bands->Line(st, target, a, b);
    } else {
      platform::d3d::DrawLine(st, target, a, b, m_RasterChoice);
    }
  };
  auto triangle = [&](const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
    if (bands) {
      bands->Triangle(st, target, a, b, c);
    } else {
      platform::d3d::DrawTriangle(st, target, a, b, c, m_RasterChoice);
    }
  };
  for (UINT i = 0; i < count; ++i) {
    switch (type) {
      case D3DPT_POINTLIST:
        point(vertex(i));
        break;
      case D3DPT_LINELIST:
        line(vertex(2 * i), vertex(2 * i + 1));
        break;
      case D3DPT_LINESTRIP:
        line(vertex(i), vertex(i + 1));
        break;
      case D3DPT_TRIANGLELIST:
        triangle(vertex(3 * i), vertex(3 * i + 1), vertex(3 * i + 2));
        break;
      case D3DPT_TRIANGLESTRIP:  // odd triangles swap two vertices to keep the winding
        // The triangles of a strip are 0 1 2, then 2 1 3, then 2 3 4. In plain order the second
        // would turn the other way and culling would drop it or its neighbours.
        if (i & 1) {
          triangle(vertex(i + 1), vertex(i), vertex(i + 2));
        } else {
          triangle(vertex(i), vertex(i + 1), vertex(i + 2));
        }
        break;
      case D3DPT_TRIANGLEFAN:
        // The triangles share vertex 0: first 0 1 2, then 0 2 3.
        triangle(vertex(0), vertex(i + 1), vertex(i + 2));
        break;
    }
  }
  MarkTargetDrawn(m_pRenderTarget);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  UINT vertices = VertexCount(type, primitiveCount);
  if (!m_bInScene || vertices == 0 || !m_pStream || m_pStream->m_bLocked || m_nStreamStride == 0) {
    return D3DERR_INVALIDCALL;
  }
  // The sum is made in 64 bits so that a large start doesn't wrap round and pass. Starting at 10
  // with 4 vertices of 28 bytes needs 14 * 28 = 392 bytes in the buffer.
  if ((static_cast<uint64_t>(startVertex) + vertices) * m_nStreamStride > m_pStream->m_Data.size()) {
    return D3DERR_INVALIDCALL;
  }
  // Tested after the arguments, so a wrong call fails on a lost device too, while a correct one
  // succeeds without drawing.
  if (m_nLostState != 0) return D3D_OK;
  return DrawVertices(type, primitiveCount, m_pStream->m_Data.data() + static_cast<size_t>(startVertex) * m_nStreamStride,
                      m_nStreamStride);
}

// The length of the user's memory isn't known here, so the caller must provide all the vertices
// the type and count call for.
HRESULT IDirect3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) {
  if (!m_bInScene || VertexCount(type, primitiveCount) == 0 || !vertices || stride == 0) return D3DERR_INVALIDCALL;
  // As in Direct3D, drawing from user memory unbinds stream 0.
  SetStreamSource(0, nullptr, 0);
  if (m_nLostState != 0) return D3D_OK;
  return DrawVertices(type, primitiveCount, static_cast<const uint8_t*>(vertices), stride);
}

// Builds its own vertices, so neither the vertex format nor the stream matters. The texture stays
// bound to stage 0 afterwards, and the blend and stage states are those set on the device.
void IDirect3DDevice8::DrawSpriteQuad(IDirect3DTexture8* texture, const float corners[4][2], const float uv[4][2],
                                      D3DCOLOR color) {
  if (m_nLostState != 0) return;
  SetTexture(0, texture);
  const RasterState* st = RasterStateForDraw();
  if (!st) return;
  RasterTarget target = TargetOf(m_pRenderTarget);
  RasterVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = RasterVertex{corners[i][0], corners[i][1], color, uv[i][0], uv[i][1]};
  // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right of the source.
  bool aligned = v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x && v[0].v == v[1].v &&
                 v[2].v == v[3].v && v[0].u == v[2].u && v[1].u == v[3].u;
  // When the corners form an upright rectangle on the screen and in the texture, the top-left and
  // bottom-right ones describe it fully. A turned or slanted sprite becomes two triangles that
  // share the edge from corner 1 to corner 2.
  if (aligned) {
    if (m_pBands) {
      m_pBands->Quad(*st, target, v[0], v[3]);
    } else {
      platform::d3d::DrawAlignedQuad(*st, target, v[0], v[3], m_RasterChoice);
    }
  } else {
    // Changed in a copy because st points at the device's cached state; the next ordinary draw
    // still needs the cull mode set by the program.
    RasterState uncull = *st;  // the sprite never culls
    uncull.cull = D3DCULL_NONE;
    if (m_pBands) {
      m_pBands->Triangle(uncull, target, v[0], v[1], v[2]);
      m_pBands->Triangle(uncull, target, v[1], v[3], v[2]);
    } else {
      platform::d3d::DrawTriangle(uncull, target, v[0], v[1], v[2], m_RasterChoice);
      platform::d3d::DrawTriangle(uncull, target, v[1], v[3], v[2], m_RasterChoice);
    }
  }
  MarkTargetDrawn(m_pRenderTarget);
}

// With bands the pixels haven't changed yet, so the rows are noted and the stamp is left alone.
// Renewing it here would look like a write from outside, and the bands could not reuse the rows of
// the last frame.
void IDirect3DDevice8::MarkTargetDrawn(IDirect3DSurface8* target) {
  // Recorded draws renew the stamp when the bands draw them.
  if (m_pBands) {
    target->MarkRowsDrawn(0, target->m_nHeight);
  } else {
    target->MarkChanged();
  }
}

void IDirect3DDevice8::FinishBands() {
  if (m_pBands) m_pBands->Finish();
}

// For a surface that is about to be read. Draws that merely sample it can stay recorded, since
// reading doesn't disturb them.
void IDirect3DDevice8::FinishBandsDrawingInto(IDirect3DSurface8* surface) {
  if (!m_pBands || !m_pBands->Pending() || !m_pBands->Targets(surface->Bits())) return;
  m_pBands->FinishTarget(surface->Bits(), SampledTexels(surface));
}

// For a surface that is about to be written. Draws that sample it may be in the lists of other
// targets, so everything is finished, not just the draws into this surface.
void IDirect3DDevice8::FinishBandsUsing(IDirect3DSurface8* surface) {
  if (!m_pBands || !m_pBands->Pending()) return;
  const uint32_t* texels = SampledTexels(surface);
  if (m_pBands->Targets(surface->Bits()) || (texels && m_pBands->Samples(texels))) m_pBands->Finish();
}

// A result of 1 doesn't tell whether draws are recorded: a device with one thread still has bands
// when unchanged rows are kept.
int IDirect3DDevice8::BandThreads() const { return m_pBands ? m_pBands->Threads() : 1; }
