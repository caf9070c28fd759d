/*
 * Loads one compressed picture into a texture while the window is constructed and draws it over
 * the window's own drawing each time. The file passes through the shared text buffer, then
 * DeCompMsg, then the D3DX loader, and a failure at any step leaves the window without a picture.
 */
#include "login/LoginIgaWnd.h"

#include <cstdio>

#include "engine/core/Compress.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/SharedTables.h"
#include "engine/gfx/Graphic.h"
#include "gui/PlainPanel.h"
#include "platform/d3d/D3dx8.h"
#include "platform/win32/Clock.h"
#include "platform/win32/FileName.h"

// The size check in LoadTgaFile is the only bound on the read into g_pShareText, so the limit and
// the buffer size must change together.
static_assert(CLoginIgaWnd::kMaxFileBytes == SHARE_TEXT_SIZE, "the picture file is read into the shared buffer");

CLoginIgaWnd::CLoginIgaWnd() : m_dwStartTick(GetTickCount()) { LoadTgaFile(kPicturePath); }

CLoginIgaWnd::~CLoginIgaWnd() { ReleasePicture(); }

// The fallback panel measures 348 x 290: 14 + 320 + 14 wide, 36 + 240 + 14 high.
bool CLoginIgaWnd::Create(CControl* parent, int page) {
  GUARD("CLoginIgaWnd::Create");
  const bool created = CCtrlWindowS::Create(parent, page);
  // Without a frame picture the window is a plain panel around the picture.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  return created;
}

void CLoginIgaWnd::ReleasePicture() {
  if (m_pPicture) m_pPicture->Release();
  m_pPicture = nullptr;
  m_bLoaded = false;
}

bool CLoginIgaWnd::LoadTgaFile(const char* path) {
  GUARD("CLoginIgaWnd::LoadTgaFile");
  // The old texture goes first, so a failed load shows nothing rather than the previous picture.
  ReleasePicture();
  if (!path || !g_pShareText || !g_pGraphic || !g_pGraphic->GetDevice()) return false;
  FILE* file = platform::OpenFile(path, "rb");
  if (!file) return false;
  // Stays -1 when the seek fails, which the size > 0 test then refuses along with an empty file.
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  const bool fits = size > 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0 &&
                    std::fread(g_pShareText, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
  std::fclose(file);
  if (!fits) {
    // Only an oversized file is logged; a missing or short one fails quietly.
    if (size > kMaxFileBytes) {
      char line[160];
      std::snprintf(line, sizeof line, "CLoginIgaWnd: a picture file of %ld bytes refused, larger than %ld", size,
                    kMaxFileBytes);
      LogException(line, 0);
    }
    return false;
  }
  int length = 0;
  const unsigned char* picture = DeCompMsg(length, g_pShareText, static_cast<int>(size));
  if (!picture || length <= 0) return false;
  m_bLoaded = D3DXCreateTextureFromFileInMemory(g_pGraphic->GetDevice(), picture, static_cast<UINT>(length),
                                                &m_pPicture) == D3D_OK &&
              m_pPicture;
  return m_bLoaded;
}

void CLoginIgaWnd::Draw() {
  GUARD("CLoginIgaWnd::Draw");
  CCtrlWindowS::Draw();
  if (m_bLoaded && g_pGraphic) {
    g_pGraphic->DrawRawTexture(m_nScreenX + kPictureX, m_nScreenY + kPictureY, kPictureWidth, kPictureHeight, m_pPicture);
  }
}
