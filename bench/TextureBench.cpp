// The texture cache's hit path, the way drawing code asks for every picture of
// every frame, and drawing a line of text that is cached or must be drawn anew.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Config.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace {

namespace fs = std::filesystem;

const int kPictures = 200;

// A game folder with an interface pack and fonts; the base path points at it.
struct BenchFolder {
  fs::path root = fs::temp_directory_path() / "orvek-texture-bench";
  BenchFolder() {
    packwriter::PackWriter pack;
    for (int i = 1; i <= kPictures; ++i) pack.Add(i, packwriter::SolidImageRecord(32, 32, static_cast<uint16_t>(i)));
    pack.Write((root / "data" / "interface.sgl").string());
    for (int height : {12, 14}) {
      packwriter::BitmapFontWriter font(height);
      for (int c = 33; c <= 126; ++c) font.SetAsciiInk(c, c % 5, c % height);
      std::string n = std::to_string(height);
      packwriter::WriteFileBytes((root / "data" / ("ASC" + n + ".fnt")).string(), font.AsciiFile());
      packwriter::WriteFileBytes((root / "data" / ("gbk" + n + ".fnt")).string(), font.GbkFile());
    }
    packwriter::WriteFileBytes((root / "data" / "face.fnt").string(), packwriter::Bytes(2, 0));
    std::snprintf(g_szBasePath, sizeof(g_szBasePath), "%s/", root.c_str());
    g_pStream = new CStream;
    g_pGraphic = new CGraphicD3Dn;  // no device: drawing returns at once
  }
  ~BenchFolder() {
    delete g_pGraphic;
    g_pGraphic = nullptr;
    delete g_pStream;
    g_pStream = nullptr;
    std::snprintf(g_szBasePath, sizeof(g_szBasePath), "../");
    fs::remove_all(root);
  }
};

void BM_GetTexHit(benchmark::State& state) {
  BenchFolder folder;
  CTexManage manage(false);
  for (int i = 1; i <= kPictures; ++i) manage.GetTexImm(0, 3, i, 2);
  int index = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(manage.GetTex(0, 3, index, 0x80000000, 2));
    if (++index > kPictures) index = 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetTexHit);

const char kLine[] = "Level 42 warrior: 1234/5678 HP, 910/1112 MP";

void BM_DrawTextCached(benchmark::State& state) {
  BenchFolder folder;
  CFontCacheD3D fonts;
  for (auto _ : state) fonts.DrawTextA(10, 10, kLine, 0xFFFFFFFF, 1, 0, 0, 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTextCached);

// A cache of one entry and two lines taking turns: every draw rasterises.
void BM_DrawTextUncached(benchmark::State& state) {
  BenchFolder folder;
  CFontCacheD3D fonts;
  fonts.SetCacheSize(1);
  const char* lines[2] = {kLine, "Level 43 warrior: 1234/5678 HP, 910/1112 MP"};
  int turn = 0;
  for (auto _ : state) {
    fonts.DrawTextA(10, 10, lines[turn], 0xFFFFFFFF, 1, 0, 0, 1);
    turn ^= 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTextUncached);

}  // namespace
