// The login screen's advertisement file: the bytes of data/help/iga_bmp.pkt
// read by the advertisement window, inflated and handed to the device's
// picture loader. A loaded picture has its texture; a refused one leaves none.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/SharedTables.h"
#include "engine/gfx/GraphicD3D.h"
#include "fuzz/support/FuzzSupport.h"
#include "login/LoginIgaWnd.h"
#include "platform/d3d/D3d8.h"
#include "platform/win32/Display.h"

namespace {

CGraphicD3Dn* g_pIgaRenderer = nullptr;
CLoginIgaWnd* g_pIgaWnd = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(fuzz::ScratchGame() + "/data/help");
  BuildShareText();
  platform::ResetD3dAdapter();
  platform::SimulateDisplay();
  g_pIgaRenderer = new CGraphicD3Dn;
  g_pGraphic = g_pIgaRenderer;
  g_pIgaRenderer->CreateWindowDX(nullptr, 0, 0, 64, 64, 3, 0, -1);
  if (!g_pIgaRenderer->GetDevice()) fuzz::Fail("no device");
  g_pIgaWnd = new CLoginIgaWnd;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteGameFile("data/help/iga_bmp.pkt", data, size);
  const bool loaded = g_pIgaWnd->LoadTgaFile(CLoginIgaWnd::kPicturePath);
  if (loaded != (g_pIgaWnd->m_pPicture != nullptr) || loaded != g_pIgaWnd->m_bLoaded)
    fuzz::Fail("the loaded flag and the texture disagree");
  if (loaded && size > static_cast<size_t>(CLoginIgaWnd::kMaxFileBytes)) fuzz::Fail("a file larger than the buffer was read");
  g_pIgaWnd->ReleasePicture();
  return 0;
}
