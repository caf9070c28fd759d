/*
 * Passes window creation, teardown and state set-up on to CGraphicD3Df, while the scene hooks and
 * drawing calls have empty bodies. Drawing through this class therefore changes nothing on the
 * screen.
 */
#include "engine/GraphicD3D.h"
#include "engine/Texture.h"
// Runs after the base constructors, so 1 replaces any count they may have set.
CGraphicD3Dn::CGraphicD3Dn() { m_nBufferCount = 1; }
CGraphicD3Dn::~CGraphicD3Dn() = default;
// The call goes from here through CGraphicD3Df to CGraphicD3D with the same eight arguments, and
// the result comes back unchanged. Teardown takes the same path.
int CGraphicD3Dn::CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode, BYTE fullScreen, int last) {
  return CGraphicD3Df::CreateWindowDX(wnd, left, top, width, height, depthCode, fullScreen, last);
}
void CGraphicD3Dn::DestoryWindowDX() { CGraphicD3Df::DestoryWindowDX(); }
int CGraphicD3Dn::InitDXStates() { return CGraphicD3Df::InitDXStates(); }
void CGraphicD3Dn::OnReset() {}
void CGraphicD3Dn::OnBeginScene() {}
void CGraphicD3Dn::OnEndScene() {}
// From here to DrawSweep no argument is read, so a null texture or a count of 0 makes no
// difference to the result.
void CGraphicD3Dn::DrawPixel(DWORD, POINT) {}
void CGraphicD3Dn::DrawLines(const LineColors*, const LineEnds*, const LineEnds*, int) {}
void CGraphicD3Dn::DrawCurveLine(DWORD, const CurvePoint*, int) {}
void CGraphicD3Dn::DrawRect(DWORD, int, int, int, int, int) {}
void CGraphicD3Dn::FillRect(DWORD, int, int, int, int) {}
void CGraphicD3Dn::DrawFrameRect(DWORD, DWORD, int, int, int, int, int) {}
void CGraphicD3Dn::DrawHLine(DWORD, int, int, int, int) {}
void CGraphicD3Dn::DrawVLine(DWORD, int, int, int, int) {}
void CGraphicD3Dn::DrawRawTexture(int, int, int, int, IDirect3DTexture8*) {}
void CGraphicD3Dn::DrawTexture(int, int, CTexture*, CTexture*, CTexture*, DWORD) {}
void CGraphicD3Dn::DrawTexBlend(int, int, CTexture*, CTexture*, DWORD) {}
void CGraphicD3Dn::DrawTex(int, int, CTexture*, DWORD) {}
void CGraphicD3Dn::DrawTextureBlend(int, int, CTexture*, CTexture*, DWORD) {}
void CGraphicD3Dn::DrawTextureNL(int, int, CTexture*, DWORD) {}
void CGraphicD3Dn::DrawTextureMagic(int, int, CTexture*, DWORD, CTexture*, int, int, int, int) {}
void CGraphicD3Dn::DrawLight(int, int, CTexture*, DWORD, int, int) {}
void CGraphicD3Dn::DrawTextureWeather(int, int, CTexture*, int, int, DWORD) {}
void CGraphicD3Dn::DrawTextureZoom(int, int, CTexture*, float, float, DWORD, const RECT*) {}
void CGraphicD3Dn::DrawTexturePart(int, int, CTexture*, int, int, DWORD) {}
void CGraphicD3Dn::DrawTextureRect(int, int, CTexture*, int, int, int, int, int, int, DWORD) {}
void CGraphicD3Dn::DrawSprite(int, int, IDirect3DTexture8*, int, int, int, int, int, int, DWORD) {}
void CGraphicD3Dn::DrawTextureTransform(int, int, CTexture*, DWORD, const RECT*, const D3DXVECTOR2*, float, float, float) {}
void CGraphicD3Dn::DrawTextureRecolor(int, int, CTexture*, int, DWORD) {}
void CGraphicD3Dn::DrawSweep(int, int, int, float, DWORD) {}
// Returns the colour as it came, alpha included: 0x80FF0000 in gives 0x80FF0000 out.
DWORD CGraphicD3Dn::ApplyScreenDim(DWORD colour) const { return colour; }
