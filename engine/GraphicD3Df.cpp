/*
 * Passes window creation and teardown on to CGraphicD3D and answers the texture calls with fixed
 * results. NewTexture returns null and LoadTexToViedoMemory returns false, so a caller must be
 * ready to get no texture.
 */
#include "engine/GraphicD3D.h"
#include "engine/Texture.h"
CGraphicD3Df::CGraphicD3Df() = default;
CGraphicD3Df::~CGraphicD3Df() = default;
int CGraphicD3Df::CreateWindowDX(HWND wnd, int left, int top, int width, int height, int depthCode, BYTE fullScreen, int last) {
  return CGraphicD3D::CreateWindowDX(wnd, left, top, width, height, depthCode, fullScreen, last);
}
void CGraphicD3Df::DestoryWindowDX() { CGraphicD3D::DestoryWindowDX(); }
int CGraphicD3Df::InitTexMemoryCache(int) { return 1; }
// Leaves an empty string, so the caller can print the buffer right away; a null buffer or a size
// below 1 is not touched.
void CGraphicD3Df::GetTempTexUsage(char* text, int size) { if (text && size > 0) text[0] = 0; }
CTexture* CGraphicD3Df::NewTexture() { return nullptr; }
void CGraphicD3Df::UpdateTextureSimple(CTexture*, int, int, const WORD*, int, int, int, int) {}
int CGraphicD3Df::SetColorScheme(int scheme) { m_nColorScheme = scheme; return 1; }
void CGraphicD3Df::ReleaseVideoTiles(TexFrame*) {}
bool CGraphicD3Df::LoadTexToViedoMemory(CTexture*) { return false; }
