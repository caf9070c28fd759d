// The scene effects at 1024 x 768, one frame each: the light map with twenty
// lights, the clouds (the pattern made on every seventh frame, as in the
// game, and on every frame for the cost of making it), both weather layers
// with 150 drops or 280 petals, and 32 shore waves.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "TempDir.h"
#include "engine/core/Config.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/SceneLight.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TestPicture.h"
#include "engine/gfx/TexManage.h"
#include "platform/d3d/D3d8.h"
#include "platform/win32/Display.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/Weather.h"

namespace {

// The renderer at 1024 x 768 with a light picture (interface pack, index 40)
// in the texture manager.
class SceneBench {
 public:
  // The order matters: the base path and the packs must exist before the stream and the texture
  // manager are used, and the light picture is fetched last because it needs the renderer, the
  // stream and the manager. The globals are pointed at members of this object, so only one
  // SceneBench may live at a time.
  SceneBench() {
    std::memcpy(m_szSavedBase, g_szBasePath, sizeof m_szSavedBase);
    std::snprintf(g_szBasePath, sizeof g_szBasePath, "%s/", m_dir.Path().c_str());
    std::filesystem::create_directories(m_dir.File("data"));
    packwriter::ImageFrame frame;
    frame.width = frame.height = 32;
    // The top four bits are set in every pixel and the low twelve vary: pixel 600 gives 4200,
    // which is cut to 104, so the value is 0xF068.
    for (int i = 0; i < 32 * 32; i++) frame.pixels.push_back(static_cast<uint16_t>(0xF000 | (i * 7 & 0xFFF)));
    packwriter::PackWriter pack;
    pack.Add(40, packwriter::ImageRecord({frame}, {}));
    pack.Write(m_dir.File("data/interface.sgl"));
    // The weather's splashes and petals, and the shore wave.
    packwriter::PackWriter weather, effects;
    // Three runs of four pictures: 805 to 808, 810 to 813 and 815 to 818.
    for (int i = 0; i < 4; i++) {
      weather.Add(805 + i, packwriter::ImageRecord({frame}, {}));
      weather.Add(810 + i, packwriter::ImageRecord({frame}, {}));
      weather.Add(815 + i, packwriter::ImageRecord({frame}, {}));
    }
    weather.Write(m_dir.File("data/magic2.sgl"));
    effects.Add(850, packwriter::ImageRecord({frame}, {}));
    effects.Write(m_dir.File("data/effect.sgl"));
    platform::ResetD3dAdapter();
    platform::SimulateDisplay();
    g_pGraphic = &m_Renderer;
    m_Renderer.CreateWindowDX(nullptr, 0, 0, 1024, 768, 3, 0, -1);
    m_Renderer.InitTexMemoryCache(-1);
    g_pStream = &m_Stream;
    g_pTexManage = new CTexManage(false);
    m_pLight = g_pTexManage->GetTexImm(0, 3, 40, 2);
    g_pSceneLight = &m_SceneLight;
    m_SceneLight.m_dwAmbient = 0xFF404060;
  }
  // The texture manager is deleted while the stream and graphic globals still point at live
  // members, which are destroyed only after this body ends. The saved base path goes back last, so
  // that the next benchmark doesn't inherit a folder that is gone.
  ~SceneBench() {
    g_pSceneLight = nullptr;
    delete g_pTexManage;
    g_pTexManage = nullptr;
    g_pStream = nullptr;
    g_pGraphic = nullptr;
    std::memcpy(g_szBasePath, m_szSavedBase, sizeof m_szSavedBase);
  }
  CGraphicD3Dn& Renderer() { return m_Renderer; }
  CTexture* Light() { return m_pLight; }

 private:
  // Declared first and so destroyed last: the folder outlives the stream that reads from it.
  TempDir m_dir;
  char m_szSavedBase[sizeof g_szBasePath];
  CGraphicD3Dn m_Renderer;
  CStream m_Stream;
  CTexture* m_pLight = nullptr;
  SSceneLight m_SceneLight;
};

void BM_LightMapPass(benchmark::State& state) {
  SceneBench bench;
  CGraphicD3Dn& r = bench.Renderer();
  for (auto _ : state) {
    r.Clear(nullptr, 0xFF808080);
    r.BeginScene(1, 0);
    // The remainders keep the positions below 1000 and 740, inside the screen, and scatter them:
    // light 13 is at 261, 53.
    for (int i = 0; i < 20; i++) r.DrawLight((i * 97) % 1000, (i * 61) % 740, bench.Light(), 0xFFFFE0C0, 1000, 1000);
    r.DrawLightMap();
    r.EndScene(nullptr, nullptr);
  }
}
BENCHMARK(BM_LightMapPass)->Unit(benchmark::kMillisecond);

void CloudFrames(benchmark::State& state, bool everyFrame) {
  SceneBench bench;
  CGraphicD3Dn& r = bench.Renderer();
  std::vector<std::unique_ptr<gfx::TestPicture>> noise;
  for (int k = 0; k < 4; k++) {
    auto p = std::make_unique<gfx::TestPicture>();
    // Picture k has four square frames with sides of 32 << k, so the four pictures measure 32, 64,
    // 128 and 256.
    for (int f = 0; f < 4; f++)
      p->AddPlainFrame(32 << k, 32 << k, [k, f](int x, int y) {
        // n is 0 to 15, and multiplying by 0x111 copies it into the three low hex digits, which
        // gives a grey: x 1, y 2, k 1, f 1 sums to 35, n is 3 and the pixel is 0xF333.
        const int n = (x * 13 + y * 7 + k * 5 + f * 3) & 15;
        return static_cast<uint16_t>(0xF000 | n * 0x111);
      });
    noise.push_back(std::move(p));
  }
  // The counter is global, so it is reset here to give each run the same starting point, whatever
  // ran before.
  g_nCloudCounter = 0;
  float time = 0;
  for (auto _ : state) {
    // With the counter back at 0, each frame has to make the pattern; otherwise the counter runs
    // on from the reset before the loop.
    if (everyFrame) g_nCloudCounter = 0;
    r.Clear(nullptr, 0xFF808080);
    r.BeginScene(1, 0);
    r.GenerateCloudTexture(noise[0].get(), noise[1].get(), noise[2].get(), noise[3].get(), 0xFFFFFFFF, time += 1,
                           3, 5, -64, -64, 128);
    r.EndScene(nullptr, nullptr);
  }
}

void BM_CloudPass(benchmark::State& state) { CloudFrames(state, false); }
BENCHMARK(BM_CloudPass)->Unit(benchmark::kMillisecond);

void BM_CloudRegeneration(benchmark::State& state) { CloudFrames(state, true); }
BENCHMARK(BM_CloudRegeneration)->Unit(benchmark::kMillisecond);

// Both layers of the weather of that kind, its particles spread out over
// a hundred frames first so that most of them fall or lie.
void WeatherFrames(benchmark::State& state, int kind) {
  SceneBench bench;
  CGraphicD3Dn& r = bench.Renderer();
  CWeather weather;
  weather.Init(1024, 768);
  weather.SetWeather(kind);
  // The two Draw calls differ only in the last argument, which picks the layer.
  auto frame = [&] {
    r.Clear(nullptr, 0xFF808080);
    r.BeginScene(1, 0);
    weather.Draw(0, 0, 0, 0, 0, 0, 1);
    weather.Draw(0, 0, 0, 0, 0, 0, 0);
    r.EndScene(nullptr, nullptr);
  };
  for (int i = 0; i < 100; i++) {
    frame();
    // The loader is run by hand until it has nothing left, so pictures asked for in one warm-up
    // frame are ready for the next and loading stays out of the timed loop.
    while (g_pTexManage->RunLoaderOnce()) {
    }
  }
  for (auto _ : state) frame();
  state.counters["particles"] = weather.m_nCount;
}

void BM_WeatherRain(benchmark::State& state) { WeatherFrames(state, 1); }
BENCHMARK(BM_WeatherRain)->Unit(benchmark::kMicrosecond);

void BM_WeatherPetals(benchmark::State& state) { WeatherFrames(state, 11); }
BENCHMARK(BM_WeatherPetals)->Unit(benchmark::kMicrosecond);

// 32 waves stepped and drawn per frame; an ended wave is started again.
void BM_SeaTides(benchmark::State& state) {
  SceneBench bench;
  CGraphicD3Dn& r = bench.Renderer();
  CSeaTideList tides;
  auto restart = [&] {
    // Only free slots are filled, so the first call starts every wave and later calls replace just
    // those that ended. The last of 32 starts at 932, 658, still on the screen.
    for (int i = 0; i < tides.Count(); i++) {
      if (tides.Tides()[i].IsFree()) tides.NewTide(i & 1, 100, 64 + i * 28, 100 + i * 18, i & 7, 1, 1);
    }
  };
  auto frame = [&] {
    restart();
    r.Clear(nullptr, 0xFF808080);
    r.BeginScene(1, 0);
    tides.UpdateDraw(8, 12, 0, 0, 4096, 4096, 0xFFFFFFFF);
    r.EndScene(nullptr, nullptr);
  };
  // One untimed frame makes the waves ask for their pictures, which the loop below then loads
  // before timing starts.
  frame();
  while (g_pTexManage->RunLoaderOnce()) {
  }
  for (auto _ : state) frame();
}
BENCHMARK(BM_SeaTides)->Unit(benchmark::kMicrosecond);

}  // namespace
