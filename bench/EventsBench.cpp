// One frame at 800 x 600 with three activity bulletins (text, picture and
// animation windows) gliding in the stack, fading in; and one frame of the
// story window turning a page (picture, portrait and both overlay pictures,
// the second blended), in µs per frame.
#include <benchmark/benchmark.h>

#include "BenchGameRoot.h"
#include "events/ActivityBulletinWnd.h"
#include "events/AltarReward.h"
#include "events/StoryWnd.h"
#include "model/events/TreasureBox.h"
#include "events/TreasureBoxWnd.h"
#include "events/VolcanoHud.h"
#include "model/events/VolcanoIsland.h"
#include "gui/CtrlButton.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/server/EventScript.h"

namespace {

// The pack has to be on disk before the bulletin windows draw, so this is handed to BenchGameRoot
// instead of being called from the benchmark. Flat one-colour pictures will do, since the frame's
// cost is what counts here, not its look.
void WriteBulletinFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter ui;
  for (int state = 0; state < 2; ++state) {
    ui.Add(GetWindowFrameTexId(156, state), packwriter::SolidImageRecord(170, 70, 0x8C63));
    ui.Add(GetWindowFrameTexId(189, state), packwriter::SolidImageRecord(290, 120, 0x8A52));
  }
  for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(455, face), packwriter::SolidImageRecord(16, 16, 0xFC00));
  // Number 2 past the first picture is the one the second bulletin asks for through m_wPicture, so
  // the two numbers must change together.
  ui.Add(CActivityBulletinPicWndQ::kFirstPicture + 2, packwriter::SolidImageRecord(200, 90, 0x83E0));
  ui.Write(dir.File("data/interface.sgl"));
}

void BM_ThreeGlidingBulletins(benchmark::State& state) {
  BenchGameRoot game(WriteBulletinFolder);
  CActivityBulletinMgr& mgr = game.Global().m_ActivityBulletin;
  const char* words[] = {"城门广场今晚八点举行篝火晚会，欢迎各位旅人参加！这段文字较长，会在框中滚动。", "寻宝活动", "布偶军团来袭"};
  // Kinds count from 1 and the texts from 0, so kind 1 takes words[0] and kind 3 takes words[2]. A
  // fourth kind would need a fourth text.
  for (int kind = 1; kind <= 3; ++kind) {
    // The casts below are static and check nothing, so each kind used here must yield a window
    // that is both a CActivityBulletinWndQ and a CCtrlWindowS. The content is set before the
    // window joins the root and is created.
    CControl* wnd = mgr.CreateWnd(kind);
    CActivityBulletin bulletin;
    bulletin.SetWords(words[kind - 1]);
    bulletin.m_dwColor = 0xFFFFFF00;
    bulletin.m_wPicture = kind == 2 ? 2 : 0;
    static_cast<CActivityBulletinWndQ*>(wnd)->SetAB(bulletin);
    game.Root().AddControl(wnd, -1);
    static_cast<CCtrlWindowS*>(wnd)->Create(&game.Root(), 0);
  }
  game.Settle();
  // No timing is paused in this loop, so the upkeep of the windows counts towards the figure along
  // with the frame itself.
  for (auto _ : state) {
    // Time moves on a millisecond a frame; the windows glide back and forth.
    platform::Clock().Sleep(1);
    for (CControl* wnd : mgr.m_Windows) {
      auto* bulletin = static_cast<CActivityBulletinWndQ*>(wnd);
      // A new glide is asked for only when none is running; asking in each frame would keep
      // restarting it from wherever the window stands.
      if (!bulletin->m_bGliding) bulletin->GlideTo(bulletin->m_nX - 40, bulletin->m_nY, 500);
      // Keeps the windows from drifting off to the left for good. From 600 in steps of 40, ten
      // glides end at 200, which is not yet below the limit, so the jump back comes during or
      // after the eleventh.
      if (bulletin->m_nX < 200) bulletin->Move(600, bulletin->m_nY);
      bulletin->m_dwCreatedTick = game.Now() - 500;  // always fading in
    }
    game.Frame();
  }
  // The count is taken before the manager is cleared.
  state.counters["windows"] = static_cast<double>(mgr.m_Windows.size());
  mgr.Clear();
}
BENCHMARK(BM_ThreeGlidingBulletins)->Unit(benchmark::kMicrosecond);

void WriteStoryFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter ui;
  for (int state = 0; state < 2; ++state) ui.Add(GetWindowFrameTexId(187, state), packwriter::SolidImageRecord(560, 300, 0x8C63));
  ui.Add(4960, packwriter::SolidImageRecord(560, 300, 0x8A52));
  ui.Add(4971, packwriter::SolidImageRecord(192, 240, 0x83E0));
  // Two runs of eight pictures, 4820 to 4827 and 4800 to 4807, added in pairs.
  for (int r = 0; r < 8; ++r) {
    ui.Add(4820 + r, packwriter::SolidImageRecord(560, 300, 0x9CE7));
    ui.Add(4800 + r, packwriter::SolidImageRecord(560, 300, 0xFC00));
  }
  ui.Write(dir.File("data/interface.sgl"));
}

void BM_StoryPageTurnFrame(benchmark::State& state) {
  BenchGameRoot game(WriteStoryFolder);
  game.Root().Msg(WND_STORY, 0, 35);
  // The cast gives null both when no window was opened and when the pointer holds another class;
  // either way the benchmark ends with an error instead of timing an empty screen.
  auto* story = dynamic_cast<CBUOUIntroduceWnd*>(game.Root().m_pBuOuIntroduce);
  if (!story) {
    state.SkipWithError("the story window did not open");
    return;
  }
  // The phase is set by hand, so that the timed frames start at the pictures whatever phase the
  // window opened in.
  story->m_wPhase = CBUOUIntroduceWnd::PHASE_PICTURES;
  story->m_bSkipHint = false;
  game.Settle();
  for (auto _ : state) {
    // Picture 0, a second into its fade-out: the page-turn overlay shows.
    story->m_dwPictureStart = game.Now() - (story->GetImageFadeStart(0) + 1000);
    // The start was just worked out anew from the current time, so the picture has the same age in
    // each frame however long the run lasts. With a fade start of 4000, for example, it would lie
    // 5000 back.
    game.Frame();
  }
  game.Root().Msg(WND_STORY, 0, 0);
}
BENCHMARK(BM_StoryPageTurnFrame)->Unit(benchmark::kMicrosecond);


// One frame of the volcano island's HUD: the monitor with both gauges, the
// altar clock, two wave lines and the coin digits, the wizard with its
// mana, and the altar's reward window with ten rows counting up, in µs per
// frame.
void WriteVolcanoFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter ui;
  for (int state = 0; state < 2; ++state) {
    ui.Add(GetWindowFrameTexId(255, state), packwriter::SolidImageRecord(300, 110, 0x8C63));
    ui.Add(GetWindowFrameTexId(39, state), packwriter::SolidImageRecord(160, 170, 0x8A52));
    ui.Add(GetWindowFrameTexId(259, state), packwriter::SolidImageRecord(470, 350, 0x8E73));
  }
  ui.Add(7705, packwriter::SolidImageRecord(292, 100, 0x8010));
  ui.Add(7706, packwriter::SolidImageRecord(46, 56, 0x83E0));
  ui.Add(7707, packwriter::SolidImageRecord(38, 45, 0x801F));
  ui.Add(7709, packwriter::SolidImageRecord(38, 45, 0xFC00));
  for (int id = 7713; id <= 7726; ++id) ui.Add(id, packwriter::SolidImageRecord(140, 110, 0x8210));
  // The loop runs over character codes, not digits: '0' is 48, so the pictures get the ids 4330 to
  // 4339.
  for (int c = '0'; c <= '9'; ++c) ui.Add(4282 + c, packwriter::SolidImageRecord(15, 20, 0xFFE0));
  ui.Write(dir.File("data/interface.sgl"));
}

void BM_VolcanoIslandHudFrame(benchmark::State& state) {
  BenchGameRoot game(WriteVolcanoFolder);
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  // The manager is a global that outlives this benchmark. The reference names that same object, so
  // the assignment resets the global itself, and values from an earlier run can't leak in.
  island = CVolcanoIslandMgr();
  island.m_byIsland = 1;
  island.m_byAltar = 1;
  island.m_byWizardMana = 8;
  island.m_byWave = 5;
  island.m_byMonitorMode = 1;
  // Both pairs are part full, 750 of 1000 and 300 of 900, so neither stands at an empty or full
  // limit.
  island.m_dwGemExp = 750;
  island.m_dwGemCap = 1000;
  island.m_dwBallExp = 300;
  island.m_dwBallCap = 900;
  island.m_dwAltarSec = 600;
  island.m_dwAltarTotal = 900;
  island.m_dwWaveSec = 3600;
  island.m_dwStamps[0] = island.m_dwStamps[2] = game.Now();
  island.m_dwCoinTotal = 1234;
  game.Root().Msg(AUTO_VOLCANO_ISLAND_MON, AUTO_TYPE_OPEN, 0);
  game.Root().Msg(AUTO_VOLCANO_WIZARD, AUTO_TYPE_OPEN, 0);
  island.m_strChooser = "chooser";
  // The row count comes from the window's own constant, so the table stays full if that changes.
  // The rows are in place before the window is opened.
  for (int k = 0; k < CAltarGetRewardWnd::kRows; k++) island.m_Rows.push_back({"player" + std::to_string(k), 9999999, 0});
  island.m_Slots[0] = {3121, 2};
  island.m_OpenedBags = {2, 5, 9};
  game.Root().Msg(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_OPEN, 0);
  auto* reward = dynamic_cast<CAltarGetRewardWnd*>(game.Root().FindAutoWnd(AUTO_ALTAR_GET_REWARD));
  game.Settle();
  for (auto _ : state) {
    platform::Clock().Sleep(1);
    // Set after the clock has moved, so the window's age starts from this frame's tick each time.
    // If the window was not found, the run goes on without this step.
    if (reward) reward->m_dwCreated = platform::Clock().TickCount();  // the rows keep counting
    game.Frame();
  }
  // The window is closed while the manager still holds its rows; the reset comes after.
  game.Root().Msg(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_CLOSE, 0);
  island = CVolcanoIslandMgr();
}
BENCHMARK(BM_VolcanoIslandHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void WriteTreasureFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter ui, items;
  for (int skin : {455, 706, 762, 763, 764}) {
    for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(skin, face), packwriter::SolidImageRecord(40, 20, 0xFC00));
  }
  ui.Add(CTreasureBoxWnd::kHighlight, packwriter::SolidImageRecord(240, 268, 0x8A52));
  ui.Add(CTreasureBoxWnd::kTrailPicture, packwriter::SolidImageRecord(232, 272, 0x8C63));
  ui.Add(CTreasureBoxWnd::kExpBar, packwriter::SolidImageRecord(206, 10, 0x83E0));
  ui.Add(7751, packwriter::SolidImageRecord(100, 130, 0x9CE7));
  ui.Write(dir.File("data/interface.sgl"));
  // Ids 500 to 518. Each step adds one to three separate five-bit fields, and 18 steps at most
  // never carry from one into the next, so the top bit stays set and no two pictures share a
  // colour.
  for (int i = 0; i < 19; ++i) items.Add(500 + i, packwriter::SolidImageRecord(30, 30, static_cast<uint16_t>(0x8000 + i * 0x0421)));
  items.Write(dir.File("data/items.sgl"));
}

// One frame of the card window showing a result: nineteen prizes on the
// board, the highlight and the prize flying to its place with its trail of
// ten points.
void BM_TreasureCardResultFrame(benchmark::State& state) {
  BenchGameRoot game(WriteTreasureFolder);
  g_TreasureBox = CTreasureBoxMgr();
  const std::string prizes = gamescript::TreasurePrizeList(19, 500, 300, 500);
  g_TreasureBox.ReadData(reinterpret_cast<const BYTE*>(prizes.data()), static_cast<int>(prizes.size()));
  packwriter::ItemImage key;
  key.serial = 9003;
  key.stdMode = 175;
  key.shape = 1;
  const packwriter::Bytes keyImage = packwriter::ItemImageBytes(key);
  // The key goes into the first cell of this pack before the card window is opened.
  CCtrlGoodIcon::FindPackHead(1)[0].SetData(keyImage.data());
  g_TreasureBox.SetOpenMode(1, 9002);
  game.Root().Msg(AUTO_TREASURE_BOX, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CTreasureBoxWnd*>(game.Root().FindAutoWnd(AUTO_TREASURE_BOX));
  if (!wnd) {
    state.SkipWithError("the card window did not open");
    return;
  }
  // The window is held in the sent state while the game settles; the result state is set only
  // afterwards, right before the timed loop.
  wnd->boxState = CTreasureBoxWnd::STATE_SENT;
  wnd->requestSent = 1;
  game.Settle();
  wnd->openCount = 0;
  wnd->spinTarget = 0;
  wnd->boxState = CTreasureBoxWnd::STATE_RESULT;
  for (auto _ : state) {
    // Always mid-flight: the result phase restarted every 2.5 s of driven time.
    platform::Clock().Sleep(11);
    // Past 2900 the start is moved so that 2001 have gone by. At 11 a frame the age then climbs
    // 2001, 2012 and so on to 2892; the next step, 2903, brings the restart, so a cycle has 82
    // frames.
    if (game.Now() - wnd->spinStart > 2900) {
      wnd->spinStart = game.Now() - 2001;
      g_TreasureBox.SetRecordPresent(wnd->slotOrder[16], 1);
    }
    game.Frame();
  }
  // The trail's length as the last frame left it, which shows whether the flight was really being
  // drawn.
  state.counters["trail"] = static_cast<double>(CTreasureBoxWnd::Flight().trail.size());
  g_TreasureBox = CTreasureBoxMgr();
}
BENCHMARK(BM_TreasureCardResultFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
