// Image records read into direct textures: a device texture of its own for
// every tile, the runs expanded by the bounded decoder, A1R5G5B5 pictures
// converted on a device that takes A4R4G4B4. A record the check accepts must
// load here too.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/ImageRecord.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TextureD3D.h"
#include "platform/d3d/D3d8.h"
#include "platform/win32/Display.h"

namespace {

constexpr DWORD kRecordId = CStream::MAPPED_ID + 1;

// A small headless renderer and the pack reader, for the life of the process.
struct SDevice {
  SDevice() {
    platform::ResetD3dAdapter();
    platform::SimulateDisplay();
    g_pGraphic = &renderer;
    renderer.CreateWindowDX(nullptr, 0, 0, 16, 16, 3, 0, -1);
    g_pStream = &stream;
  }
  CGraphicD3Dn renderer;
  CStream stream;
};

SDevice* g_pTextureDevice = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  g_pTextureDevice = new SDevice;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CStream& stream = g_pTextureDevice->stream;
  stream.InsertMappedFile(kRecordId);
  stream.FillMappedFile(kRecordId, data, static_cast<int>(size));
  const bool accepted = CheckTexFile(data, static_cast<int>(size));
  CTextureD3D picture;
  const bool loaded = picture.LoadTex(kRecordId) != 0;
  if (accepted && !loaded) fuzz::Fail("a record the check accepts does not load as a direct texture");
  if (!loaded) return 0;
  for (int frame = 0; frame < picture.GetFrameCount(); ++frame) {
    picture.SetFrame(1, frame);
    picture.IsPointInTex(picture.GetWidth() - 1, picture.GetHeight() - 1);
    picture.IsPointInTex(picture.GetOffsetX() + 3, picture.GetOffsetY() + 300);
    picture.UpdateFrame();
  }
  picture.ReleaseTexture(0);
  return 0;
}
