// The Direct3D 8 object and device of the software renderer: one adapter, a
// back buffer kept in memory (presented into the SDL window when there is one),
// transformed and lit vertices drawn by the rasteriser of D3dRaster.h with the
// render and texture-stage states below.
//
// The adapter is simulated and set up by platform::D3dAdapter(): its display
// mode, description, capabilities, texture memory and which creation attempts
// fail. Tests also make a device lost with platform::LoseD3dDevice.
#pragma once

#include "platform/d3d/D3d8Resource.h"
#include "platform/d3d/D3dRaster.h"

#include <memory>

namespace platform::d3d {
class D3dBands;
}

class IDirect3D8 : public D3dUnknown {
 public:
  UINT GetAdapterCount() { return 1; }
  HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier);
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps);
  HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                            D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat);
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device);

 private:
  friend IDirect3D8* Direct3DCreate8(UINT sdkVersion);
  IDirect3D8() = default;
  ~IDirect3D8() override = default;
};

IDirect3D8* Direct3DCreate8(UINT sdkVersion);

class IDirect3DDevice8 : public D3dUnknown {
 public:
  HRESULT TestCooperativeLevel();
  HRESULT Reset(D3DPRESENT_PARAMETERS* params);
  HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow, const void* dirtyRegion);
  UINT GetAvailableTextureMem();
  HRESULT GetDeviceCaps(D3DCAPS8* caps);
  HRESULT GetDisplayMode(D3DDISPLAYMODE* mode);
  HRESULT GetDirect3D(IDirect3D8** d3d);

  HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface);
  HRESULT SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depthStencil);
  HRESULT GetRenderTarget(IDirect3DSurface8** target);
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture8** texture);
  HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface);
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer8** buffer);
  HRESULT CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count, IDirect3DSurface8* dest,
                    const POINT* destPoints);
  HRESULT UpdateTexture(IDirect3DBaseTexture8* source, IDirect3DBaseTexture8* dest);

  HRESULT BeginScene();
  HRESULT EndScene();
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix);
  HRESULT SetViewport(const D3DVIEWPORT8* viewport);
  HRESULT GetViewport(D3DVIEWPORT8* viewport);
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture);
  HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8** texture);
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);
  HRESULT SetVertexShader(DWORD fvf);
  HRESULT GetVertexShader(DWORD* fvf);
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride);
  HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer8** buffer, UINT* stride);
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride);

  // Device internals shared with the resources, D3DX and the test controls.
  void LinkResource(D3dResource* resource);
  void UnlinkResource(D3dResource* resource);
  UINT DefaultPoolResourceCount() const;
  bool IsLost() const { return m_nLostState != 0; }
  // Draws two triangles or, when rotation-free, the axis-aligned fast path; used by the sprite.
  void DrawSpriteQuad(IDirect3DTexture8* texture, const float corners[4][2], const float uv[4][2], D3DCOLOR color);
  // Draws what the bands have recorded (nothing to do when they are off or
  // the list is empty). Whoever reads or changes pixels a draw may use calls it.
  void FinishBands();
  // Before the surface's pixels are read: the recorded draws into it (all
  // of them when another recorded draw samples it).
  void FinishBandsDrawingInto(IDirect3DSurface8* surface);
  // FinishBands when a recorded draw reads or writes the surface (before its
  // pixels change or go away).
  void FinishBandsUsing(IDirect3DSurface8* surface);
  // Threads the device draws with (1: bands off, every draw at once).
  int BandThreads() const;
  // After a draw or a clear into the target: its rows are changed.
  void MarkTargetDrawn(IDirect3DSurface8* target);

  IDirect3D8* m_pD3D = nullptr;
  D3DDEVTYPE m_DevType = D3DDEVTYPE_HAL;
  DWORD m_dwBehavior = 0;
  D3DPRESENT_PARAMETERS m_Params;
  int m_nLostState = 0;  // 0 operational, 1 lost, 2 loss over but not reset yet
  bool m_bInScene = false;
  UINT m_nVideoBytesUsed = 0;
  IDirect3DSurface8* m_pBackBuffer = nullptr;
  IDirect3DSurface8* m_pRenderTarget = nullptr;
  D3DVIEWPORT8 m_Viewport;
  DWORD m_RenderStates[D3DRS_COUNT] = {};
  DWORD m_StageStates[D3D_MAX_STAGES][D3DTSS_COUNT] = {};
  IDirect3DBaseTexture8* m_pTextures[D3D_MAX_STAGES] = {};
  DWORD m_dwFVF = 0;
  IDirect3DVertexBuffer8* m_pStream = nullptr;
  UINT m_nStreamStride = 0;
  D3DMATRIX m_Transforms[3] = {};  // world, view, projection: kept, not applied to transformed vertices
  D3dResource* m_pResources = nullptr;
  // The rasteriser's view of the render and stage states and the viewport,
  // rebuilt at the first draw after one of them changes.
  platform::d3d::RasterState m_RasterState;
  bool m_bRasterStateDirty = true;
  // The program and row kernels of the last draw drawn on this thread.
  platform::d3d::RasterChoice m_RasterChoice;
  // The band pool; null when the device draws on one thread.
  std::unique_ptr<platform::d3d::D3dBands> m_pBands;
  // The window the whole back buffer was last presented to, and the back
  // buffer's stamp then (0: none): the next present to it shows only what
  // changed since.
  HWND m_hShownWindow = nullptr;
  uint64_t m_nShownStamp = 0;

 private:
  friend class IDirect3D8;
  IDirect3DDevice8() = default;
  ~IDirect3DDevice8() override;
  HRESULT CreateBackBuffer();
  void SetDefaultStates();
  void SetFullViewport();
  HRESULT DrawVertices(D3DPRIMITIVETYPE type, UINT primitiveCount, const uint8_t* vertices, UINT stride);
  const platform::d3d::RasterState* RasterStateForDraw();
};

namespace platform {

// The simulated adapter behind Direct3DCreate8. Changes apply to objects and
// devices created afterwards (the texture memory and display mode at once).
struct D3dAdapterConfig {
  bool failCreate = false;                  // Direct3DCreate8 answers null
  bool failHardwareVertexProcessing = false;  // HAL device with hardware vertex processing
  bool failSoftwareVertexProcessing = false;  // HAL device with software vertex processing
  bool failReferenceDevice = false;          // REF device
  UINT textureMemory = 64u * 1024 * 1024;   // bytes of default-pool memory
  D3DDISPLAYMODE displayMode{1024, 768, 60, D3DFMT_X8R8G8B8};
  char description[512] = "Orvek Software Rasterizer";
  D3DCAPS8 caps;
  bool refuseRenderTargets = false;  // render-target textures cannot be created
  int bandThreads = 0;  // threads a new device draws with; 0: platform::d3d::DefaultBandThreads()
  unsigned bandMinPixels = 64 * 1024;  // a list touching fewer pixels is drawn on the calling thread
  // The bands keep the rows of a frame whose draws are those of the last frame
  // drawn into the same target (off: every frame is drawn whole).
  bool keepUnchangedRows = true;
};

D3dAdapterConfig& D3dAdapter();
// Back to the defaults (full capabilities, nothing failing).
void ResetD3dAdapter();

// The device is lost: TestCooperativeLevel and Present answer D3DERR_DEVICELOST.
void LoseD3dDevice(IDirect3DDevice8* device);
// The cause of the loss is gone: the device answers D3DERR_DEVICENOTRESET until Reset.
void EndD3dDeviceLoss(IDirect3DDevice8* device);

}  // namespace platform
