// Frames of the neighbour mouse's windows on the software device: the game
// mid-approach (six figures, both bars, the background effect, the step of
// its state machine) and the mouse's menu of 13 groups beside the furniture,
// its links hit-tested against a held press. Fonts are loaded before the
// timing starts.
#include <benchmark/benchmark.h>

#include "BenchGameRoot.h"
#include "model/house/FurUpgrade.h"
#include "house/FurUpgradeWnds.h"
#include "house/MouseGame.h"
#include "model/shop/ExchangeState.h"

namespace {

void WriteFurUpgradeFolder(const TempDir& dir) { WriteBenchFonts(dir); }

void BM_MouseGameFrame(benchmark::State& state) {
  BenchGameRoot game(WriteFurUpgradeFolder);
  MouseGameData::maxA = MouseGameData::maxB = MouseGameData::valueA = MouseGameData::valueB = 40;
  game.Root().Msg(AUTO_MOUSE_GAME, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CMouseGameWnd*>(game.Root().FindAutoWnd(AUTO_MOUSE_GAME));
  if (wnd) {
    // Two figures that never arrive: every frame walks them.
    wnd->m_nState = CMouseGameWnd::STATE_APPROACH;
    wnd->m_nA = 1, wnd->m_nB = 4;
    wnd->m_fStepX[1] = wnd->m_fStepX[4] = 0.0f;
    wnd->m_fStepY[1] = wnd->m_fStepY[4] = 0.0f;
    wnd->m_fMeetX[1] = wnd->m_fMeetX[4] = -1000.0f;
  }
  game.MeasureFrames(state, wnd != nullptr, "the mouse game did not open");
  state.SetItemsProcessed(state.iterations());
  game.Root().Msg(AUTO_MOUSE_GAME, AUTO_TYPE_CLOSE, 0);
  MouseGameData::Clear();
}
BENCHMARK(BM_MouseGameFrame)->Unit(benchmark::kMicrosecond);

void BM_MouseMenuFrameWith13Groups(benchmark::State& state) {
  BenchGameRoot game(WriteFurUpgradeFolder);
  SExchangeState* menu = GetExchangeState();
  if (menu) {
    for (int g = 0; g < 13; g++) menu->listB.push_back({{"line of the mouse ", ""}, {"a link", "@link"}});
  }
  tagGood target;
  target.SetSerial(7);
  target.SetElementLevels(2 | 1 << 6);
  CFurUpgradeMgr::SetTarget(&target);
  game.Root().Msg(AUTO_FUR_UPGRADE_MAIN, AUTO_TYPE_OPEN, 0);
  CCtrlWindowSAuto* wnd = game.Root().FindAutoWnd(AUTO_FUR_UPGRADE_MAIN);
  game.MeasureFrames(state, wnd != nullptr && menu, "the mouse's menu did not open");
  state.SetItemsProcessed(state.iterations());
  game.Root().Msg(AUTO_FUR_UPGRADE_MAIN, AUTO_TYPE_CLOSE, 0);
  if (menu) *menu = SExchangeState();
  CFurUpgradeMgr::Reset();
}
BENCHMARK(BM_MouseMenuFrameWith13Groups)->Unit(benchmark::kMicrosecond);

}  // namespace
