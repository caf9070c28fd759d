// The root window under load: 100 open stand-in windows of the automatically
// managed codes. Routing 10,000 window codes through it (to one window, or
// offered to every window), and one frame of the
// root at 800 x 600 on the software device that first delivers 1,000 queued
// frame messages to the windows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Input.h"
#include "BenchRenderer.h"
#include "gui/FrameMsg.h"
#include "gui/GuiHooks.h"
#include "gui/CtrlWindowSAuto.h"
#include "mainwnd/GameHooks.h"
#include "mainwnd/MainWnd.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kMainWndWindows = 100, kMainWndCodes = 10000, kFrameMsgs = 1000;
constexpr UINT kUnrouted = 4200;  // between the ranges: offered to the control tree

// A root in the game with the first 100 rows' windows open; their codes.
std::unique_ptr<CMainWnd> OpenRoot(std::vector<UINT>& codes) {
  InstallGameHooks();
  auto root = std::make_unique<CMainWnd>();
  g_pMainWnd = root.get();
  root->Create();
  root->m_nGameState = GAMESTATE_GAME;
  for (UINT code = RANGE_AUTO.nFirst; code <= RANGE_AUTO.nLast && static_cast<int>(codes.size()) < kMainWndWindows; code++) {
    if (code == AUTO_CHAR_PACK) continue;  // the new pack answers it
    root->Msg(code, AUTO_TYPE_OPEN, 0);
    if (root->FindAutoWnd(static_cast<int>(code))) codes.push_back(code);
  }
  return root;
}

void CloseRoot(std::unique_ptr<CMainWnd>& root) {
  FrameMsgQueue().clear();
  root.reset();
  g_pMainWnd = nullptr;
  ResetGuiHooks();
}

// Codes routed to one window: data and moves for the open windows, codes for
// a closed member window (arg 0); or codes every open window is offered, the
// broadcast range and codes between the ranges (arg 1).
void BM_RouteWindowCodesWith100OpenWindows(benchmark::State& state) {
  CInput input;
  g_pInput = &input;
  std::vector<UINT> codes;
  std::unique_ptr<CMainWnd> root = OpenRoot(codes);
  const bool offeredToAll = state.range(0) == 1;
  for (auto _ : state) {
    for (int i = 0; i < kMainWndCodes; i++) {
      const UINT code = codes[static_cast<size_t>(i) % codes.size()];
      if (offeredToAll) {
        root->Msg(i % 2 ? RANGE_BROADCAST.nFirst : kUnrouted, 0, 0);
        continue;
      }
      switch (i % 3) {
        case 0: root->Msg(code, 6, i); break;
        case 1: root->Msg(code, AUTO_TYPE_MOVE, PackXY(i % 700, i % 500)); break;
        default: root->Msg(RANGE_GAME_PANEL.nFirst, 0, 0); break;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kMainWndCodes);
  CloseRoot(root);
  g_pInput = nullptr;
}
BENCHMARK(BM_RouteWindowCodesWith100OpenWindows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RootFrameWith100WindowsAnd1000FrameMessages(benchmark::State& state) {
  BenchRenderer renderer;
  CInput input;
  g_pInput = &input;
  std::vector<UINT> codes;
  std::unique_ptr<CMainWnd> root = OpenRoot(codes);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kFrameMsgs; i++) {
      const UINT code = codes[static_cast<size_t>(i) % codes.size()];
      // Half due now, half waiting (they count down).
      CSelfHelper::PushFrameMsg(code, 6 + i % 3, i, nullptr, i % 2 ? 1 : 1000000);
    }
    state.ResumeTiming();
    renderer.Frame([&] { root->Draw(); });
    state.PauseTiming();
    FrameMsgQueue().clear();
    state.ResumeTiming();
  }
  CloseRoot(root);
  g_pInput = nullptr;
}
BENCHMARK(BM_RootFrameWith100WindowsAnd1000FrameMessages)->Unit(benchmark::kMillisecond);

}  // namespace
