// The control tree under load: 10 windows of 19 controls each (200 controls
// with the windows) under the main root. Routing 10,000 input codes through
// it, and drawing it once a frame through the renderer at 800 x 600.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchRenderer.h"
#include "engine/core/Input.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWnd.h"

namespace {

constexpr int kWindows = 10, kChildren = 19, kCodes = 10000;

// A root with the windows laid out in two rows; every third child is a
// skinned button without pictures, the rest are filled, framed panels.
std::unique_ptr<CMainWnd> BuildTree() {
  auto root = std::make_unique<CMainWnd>();
  root->Create();
  for (int w = 0; w < kWindows; w++) {
    auto* window = new CCtrlWindow;
    root->AddControl(window, -1);
    window->Create(root.get(), (w % 5) * 160, (w / 5) * 300, 150, 280, CS_FILLBACK, 0xFF203040, nullptr);
    for (int c = 0; c < kChildren; c++) {
      const int x = 5 + (c % 4) * 36, y = 5 + (c / 4) * 50;
      if (c % 3 == 0) {
        auto* button = new CCtrlButtonS;
        button->m_nDefaultWidth = 32;
        button->m_nDefaultHeight = 20;
        window->AddControl(button, -1);
        button->Create(window, x, y, 0, 2);
        continue;
      }
      auto* panel = new CControl;
      window->AddControl(panel, -1);
      panel->Create(window, x, y, 32, 40, CS_FILLBACK, 0xFF406080, nullptr);
      panel->SetFrame(1, 0xFFFFFFFF);
    }
  }
  return root;
}

void BM_RouteTenThousandInputCodes(benchmark::State& state) {
  CInput input;
  g_pInput = &input;
  std::unique_ptr<CMainWnd> root = BuildTree();
  g_pMainWnd = root.get();
  // Moves, clicks and keys over the whole screen, in a fixed pattern.
  static const int kCycle[] = {260, 260, 262, 260, 263, 257, 258, 259, 261, 265, 266};
  for (auto _ : state) {
    for (int i = 0; i < kCodes; i++) {
      const int code = kCycle[i % (sizeof kCycle / sizeof kCycle[0])];
      const int x = (i * 37) % 800, y = (i * 53) % 600;
      const intptr_t param = code <= 259 ? 65 + i % 26 : code == 261 ? 120 : PackXY(x, y);
      root->Msg(code, param, 0);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCodes);
  g_pMainWnd = nullptr;
  root.reset();
  g_pInput = nullptr;
}
BENCHMARK(BM_RouteTenThousandInputCodes)->Unit(benchmark::kMillisecond);

void BM_DrawTreeFrame(benchmark::State& state) {
  BenchRenderer renderer;
  CInput input;
  g_pInput = &input;
  std::unique_ptr<CMainWnd> root = BuildTree();
  g_pMainWnd = root.get();
  for (auto _ : state) renderer.Frame([&] { root->Draw(); });
  g_pMainWnd = nullptr;
  root.reset();
  g_pInput = nullptr;
}
BENCHMARK(BM_DrawTreeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
