// The garden research window left open after a research: one frame of the
// garden with the window over it (µs per frame), run for 100,000 frames, far
// past the 65,536 ticks of an effect's counter. The counters tell what those
// frames changed: the fragments the window added to its target after the
// research's own gain, the requests it sent, the frames it shaded the garden
// and the heap allocations a frame made.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocCount.h"
#include "BenchGameRoot.h"
#include "GardenBenchPictures.h"
#include "garden/GardenMgr.h"
#include "garden/GardenResearchWnd.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowS.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/GardenWriter.h"
#include "tools/packwriter/ImageWriter.h"
#include "world/SelfHelper.h"

namespace {

using namespace packwriter;

void WriteResearchFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  PackWriter ui;
  AddGardenButtonPictures(ui, 40, 30, {1, 506, 864, 865, 866, 867, 881});
  for (int state = 0; state < 2; ++state) {
    ui.Add(GetWindowFrameTexId(305, state), ImageRecord({Paint(770, 540, [](int, int) { return uint16_t{0xF234}; })}, {}));
  }
  for (int id = 7935; id <= 7961; ++id) ui.Add(id, SolidImageRecord(60, 90, static_cast<uint16_t>(0xF000 + id)));
  ui.Write(dir.File("data/interface.sgl"));
  PackWriter garden;
  garden.Add(301, ImageRecord({Paint(800, 600, [](int, int) { return uint16_t{0x8A52}; })}, {}));
  garden.Write(dir.File("data/garden.sgl"));
}

void ParseGardenMessage(const std::string& message) {
  CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(message.data()), static_cast<int>(message.size()));
}

void BM_GardenResearchLeftOpen(benchmark::State& state) {
  BenchGameRoot game(WriteResearchFolder);
  CGameNet net(1, nullptr, 1124, 0);
  CGameControl control(kMsgFamilies, kMsgFamilyCount);
  g_pGameNet = &net;
  g_pGameControl = &control;
  g_pGameData->SetCharName("Ann");
  g_pGameData->m_bAutoUseGenePoint = 1;
  g_XmlGardenMgr.Clear();
  const bool loaded = test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(DemoGardenPlants()));
  GardenInfo info;
  info.level = 3;
  info.fragments = 20;
  info.genePoints = 100;
  info.researchCost = 10;
  ParseGardenMessage(GardenDataMsg(0, "Ann", info, {}, {}, {{101, 1}}));
  CSelfHelper::ExecuteFrameMsg();
  auto* garden = dynamic_cast<CGardenWnd*>(game.Root().FindAutoWnd(AUTO_GARDEN));
  CGardenResearchWnd* wnd = nullptr;
  if (loaded && garden) {
    garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(813)));
    wnd = dynamic_cast<CGardenResearchWnd*>(garden->SlotWnd(CGardenWnd::SLOT_RESEARCH));
  }
  if (wnd) {
    // A research of 20 sunflowers and 6 fragments, its slots started by the
    // auto box, played to the end of its success effect and the gain.
    wnd->m_pAuto->SetState(1);
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pStart));
    ParseGardenMessage(GardenResearchMsg(1, 101, 20, {}, 6));
    game.Settle();
    for (int i = 0; i < 1000 && (wnd->GainCountdown() > 0 || wnd->ShownFragments() != wnd->TargetFragments() ||
                                 wnd->TargetFragments() == 20);
         ++i) {
      game.Frame();
    }
    // The integration's request waits for its answer with the buttons off.
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pIntegrate[0]));
  }
  const bool ready = wnd && wnd->TargetFragments() == 26 && !wnd->m_pStart->IsEnable();
  if (!ready) {
    state.SkipWithError("the research did not reach its gain");
  } else {
    const int target = wnd->TargetFragments();
    const size_t sent = PendingPayloads(net).size();
    const uint64_t allocations = HeapAllocations();
    int shaded = 0;
    CTexAnimation& success = wnd->Animation(CGardenResearchWnd::ANIM_SUCCESS);
    for (auto _ : state) {
      game.Frame();
      shaded += success.GetState() == CTexAnimation::FINISHED && success.GetOverTicks() < CGardenResearchWnd::kTail;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["target_growth"] = wnd->TargetFragments() - target;
    state.counters["requests"] = static_cast<double>(PendingPayloads(net).size() - sent);
    state.counters["shaded_frames"] = shaded;
    state.counters["buttons_on"] = wnd->m_pStart->IsEnable();
    state.counters["allocs_per_frame"] = static_cast<double>(HeapAllocations() - allocations) / frames;
  }
  game.Root().Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  g_pGameControl = nullptr;
  g_pGameNet = nullptr;
  CGardenMgr::Construct();
  g_XmlGardenMgr.Clear();
}
BENCHMARK(BM_GardenResearchLeftOpen)->Iterations(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
