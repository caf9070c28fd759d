// One frame of the login screen's decoration at 1024 x 768 on the software
// device: the 60 particles stepped and drawn added onto the frame, and the
// fairy hovering at the end of her entry flight, with her sparks and her
// speech bubble (its text wrapped and drawn). The demo's pictures; the clock
// is the driven one, moved 20 ms a frame. The same frame of a client whose
// window is on no screen, which steps everything and draws nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "BenchRenderer.h"
#include "TempDir.h"
#include "engine/core/Config.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "model/login/Fairy.h"
#include "login/Particle.h"
#include "platform/win32/Clock.h"
#include "support/gfx/FontFiles.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/PackWriter.h"

namespace {

void LoginDecorationFrames(benchmark::State& state, bool onScreen) {
  TempDir dir;
  char savedBase[sizeof g_szBasePath];
  std::memcpy(savedBase, g_szBasePath, sizeof savedBase);
  std::snprintf(g_szBasePath, sizeof g_szBasePath, "%s/", dir.Path().c_str());
  std::filesystem::create_directories(dir.File("data"));
  packwriter::DemoInterfacePack().Write(dir.File("data/interface.sgl"));
  test::WriteBlankFonts(dir.File("data"));
  platform::ScopedManualClock clock;
  clock.now = 100000;
  {
    BenchRenderer renderer(1024, 768);
    CStream stream;
    g_pStream = &stream;
    g_pTexManage = new CTexManage(false);
    g_pFontCache = new CFontCacheD3D;

    platform::SeedRandom(7);
    CParticle::s_nCount = 60;
    CParticle::InitParticles();
    CFairy fairy;
    fairy.InitFairy();
    fairy.m_nStep = 1;
    auto frame = [&] {
      clock.now += 20;
      CParticle::UpdataGlobal();
      fairy.UpdateSelf();
      CGraphicD3Dn& device = renderer.Renderer();
      device.BeginScene(0, 0xFF000000);
      if (device.IsDrawEnabled()) device.Clear(nullptr, 0xFF000000);
      CParticle::DrawGlobal();
      fairy.DrawSelf();
      device.EndScene(nullptr, nullptr);
    };
    // Until she hovers and talks, her pictures loaded.
    for (int i = 0; i < 2000 && !fairy.m_bTalking; i++) {
      frame();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
    if (!fairy.m_bTalking) state.SkipWithError("the fairy never came to rest");
    renderer.Renderer().SetDrawEnabled(onScreen ? 1 : 0);
    for (auto _ : state) frame();
    state.counters["particles"] = CParticle::s_nPoolSize;

    CParticle::ReleaseParticles();
    delete g_pFontCache;
    g_pFontCache = nullptr;
    delete g_pTexManage;
    g_pTexManage = nullptr;
    g_pStream = nullptr;
  }
  std::memcpy(g_szBasePath, savedBase, sizeof savedBase);
}
void BM_LoginDecorationFrame(benchmark::State& state) { LoginDecorationFrames(state, true); }
BENCHMARK(BM_LoginDecorationFrame)->Unit(benchmark::kMicrosecond);

void BM_LoginDecorationFrameWindowless(benchmark::State& state) { LoginDecorationFrames(state, false); }
BENCHMARK(BM_LoginDecorationFrameWindowless)->Unit(benchmark::kMicrosecond);

}  // namespace
