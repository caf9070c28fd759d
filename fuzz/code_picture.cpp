// The verification picture: the body of the login server's 725 is
// decompressed into the game data's picture store and read by the device's
// picture loader, as the account window does. A picture the store accepts
// never exceeds it, and the loader either refuses it or makes a texture.
//
// The first byte chooses the kind of the message (1 to 3); the rest is the
// body, which reaches the handler as it stands.
#include <cstdint>
#include <string>

#include "engine/app/GameObjects.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Stream.h"
#include "fuzz/support/FuzzSupport.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/d3d/D3d8.h"
#include "platform/d3d/D3dx8.h"

namespace {

IDirect3D8* g_pD3d = nullptr;
IDirect3DDevice8* g_pDevice = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  g_pStream = new CStream;
  g_pGameData = new CGameData;
  g_pMainWnd = new CMainWnd;
  g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
  g_pD3d = Direct3DCreate8(D3D_SDK_VERSION);
  D3DPRESENT_PARAMETERS params{};
  params.BackBufferWidth = 16;
  params.BackBufferHeight = 16;
  params.BackBufferFormat = D3DFMT_A8R8G8B8;
  params.BackBufferCount = 1;
  params.SwapEffect = D3DSWAPEFFECT_COPY;
  params.Windowed = TRUE;
  if (!g_pD3d || g_pD3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params,
                                      &g_pDevice) != D3D_OK)
    fuzz::Fail("no device");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string payload(12, '\0');
  payload[0] = static_cast<char>(data[0] % 3 + 1);
  payload[4] = static_cast<char>(725 & 0xFF);
  payload[5] = static_cast<char>(725 >> 8);
  payload.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  g_pGameData->SetCodeImageSize(0);
  g_pGameControl->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  CMsgBoxMgr::Clear();
  const int stored = g_pGameData->GetCodeImageSize();
  if (stored < 0 || stored > CODE_IMAGE_SIZE) fuzz::Fail("the picture store was overrun");
  if (stored > 0) {
    IDirect3DTexture8* texture = nullptr;
    if (D3DXCreateTextureFromFileInMemory(g_pDevice, g_pGameData->GetCodeImage(), static_cast<UINT>(stored),
                                          &texture) == D3D_OK) {
      if (!texture) fuzz::Fail("a loaded picture without a texture");
      texture->Release();
    }
  }
  return 0;
}
