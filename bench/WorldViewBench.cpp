// The world view under load: one 1,024 x 768 frame on the software device
// over a full view of a town map (tiles, small tiles, flat and standing
// objects) with 300 ground items and 100 monsters around the player; the
// same with 100 drawn figures (players, half of them on mounts, and
// monsters with after-image trails); the figure painter and the costume
// rules alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchRenderer.h"
#include "TempDir.h"
#include "engine/core/Config.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "gui/GuiHooks.h"
#include "mainwnd/GameHooks.h"
#include "mainwnd/MainWnd.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "data/LastShadow.h"
#include "world/Looks.h"
#include "world/CostumeRules.h"
#include "worldview/GameWnd.h"
#include "world/Light.h"
#include "platform/win32/Window.h"

namespace {

constexpr int kBenchMapSide = 120;
constexpr int kBenchHomeX = 60, kBenchHomeY = 60;
constexpr int kBenchGoods = 300, kBenchMonsters = 100;
constexpr int kBenchTrailKey = 254;

packwriter::Bytes Picture(int width, int height, uint16_t colour) {
  packwriter::ImageFrame frame;
  frame.width = width;
  frame.height = height;
  for (int i = 0; i < width * height; i++) frame.pixels.push_back(static_cast<uint16_t>(colour ^ (i & 0x0F)));
  return packwriter::ImageRecord({frame}, {});
}

// A town map and its packs in a scratch folder, the renderer, the root, the
// player, the index and a world view, as the game has them.
class WorldViewBench {
 public:
  // With `figures` the characters are players and monsters whose pictures exist.
  // Idle: no items or monsters, the light map on, and each frame presented to `window`;
  // with `ownLight` the light map holds the player's own light.
  explicit WorldViewBench(bool figures = false, bool idle = false, HWND window = nullptr, bool ownLight = false)
      : m_bFigures(figures), m_bIdle(idle), m_bOwnLight(ownLight), m_Renderer(1024, 768, window) {
    std::memcpy(m_szSavedBase, g_szBasePath, sizeof m_szSavedBase);
    std::snprintf(g_szBasePath, sizeof g_szBasePath, "%s/", m_dir.Path().c_str());
    WriteFiles();
    m_pStream = std::make_unique<CStream>();  // after the files: the reader finds the packs there are
    g_pStream = m_pStream.get();
    g_pTexManage = new CTexManage(false);
    g_pGameData = new CGameData;
    g_pInput = &m_Input;
    InstallGameHooks();
    m_pRoot = std::make_unique<CMainWnd>();
    g_pMainWnd = m_pRoot.get();
    m_pRoot->Create();
    g_pCharacter = new CCharacter;
    g_pGlobalData = new CGlobalData;
    g_pGameMap = new CGameMap;
    g_pGameMap->LoadMap("3");
    g_pGameMap->m_bViewPrepared = 1;
    m_Renderer.Renderer().SetSkipDraw(0);
    g_pCharacter->m_nX = kBenchHomeX;
    g_pCharacter->m_nY = kBenchHomeY;
    if (m_bFigures) SetFigureTables();
    if (m_bIdle) {
      m_pLight = std::make_unique<CLight>();
      g_pLight = m_pLight.get();
      g_pLight->Init(1024, 768, 0);
      g_pLight->SetAmbient(0xFFB0B0C0);
      g_pLight->SetEnable(1);
    } else {
      Populate();
    }
    m_pView = new CGameWnd;
    m_pRoot->AddControl(m_pView, 0);
    m_pView->Create(m_pRoot.get());
    // The pictures arrive after the frames that ask for them.
    for (int i = 0; i < 4; i++) {
      Frame();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
  }
  ~WorldViewBench() {
    g_pLight = nullptr;
    m_pRoot->RemoveControl(&m_pView);
    m_pRoot.reset();
    g_pMainWnd = nullptr;
    ResetGuiHooks();
    delete g_pGameMap;
    g_pGameMap = nullptr;
    delete g_pGlobalData;
    g_pGlobalData = nullptr;
    delete g_pCharacter;
    g_pCharacter = nullptr;
    g_pInput = nullptr;
    delete g_pGameData;
    g_pGameData = nullptr;
    delete g_pTexManage;
    g_pTexManage = nullptr;
    g_pStream = nullptr;
    std::memcpy(g_szBasePath, m_szSavedBase, sizeof m_szSavedBase);
  }
  // Whether the frame's pictures are in (a frame without them draws nothing).
  bool Ready() const {
    return g_pTexManage->GetTexImm(1, 52, 1, 2) && g_pTexManage->GetTexImm(0, 5, 1, 2) && !g_pGraphic->IsSkipDraw();
  }
  void Frame() {
    m_Renderer.Frame([this] {
      if (g_pLight) g_pLight->Render();
      m_pView->Draw();
    });
  }
  template <class Body>
  void InFrame(Body body) {
    m_Renderer.Frame(body);
  }
  CGameWnd& View() { return *m_pView; }

 private:
  void WriteFiles() {
    std::filesystem::create_directories(m_dir.File("data"));
    packwriter::PackWriter tiles, smallTiles, objects, items;
    for (int i = 1; i <= 8; i++) tiles.Add(i, Picture(64, 32, static_cast<uint16_t>(0xF360 + i * 0x111)));
    for (int i = 1; i <= 4; i++) smallTiles.Add(i, Picture(24, 12, static_cast<uint16_t>(0xF0A0 + i)));
    objects.Add(600, Picture(96, 160, 0xF864));
    objects.Add(601, Picture(128, 64, 0xFAA8));
    for (int i = 1; i <= 10; i++) items.Add(i, Picture(40, 40, static_cast<uint16_t>(0xFF00 + i * 0x10)));
    if (m_bFigures) WriteFigurePacks();
    if (m_bOwnLight) {  // the player's own light (interface picture 2676): brightest at its middle
      packwriter::PackWriter interface;
      interface.Add(2676, packwriter::ImageRecord({packwriter::Paint(256, 256, [](int x, int y) {
                                                    const int d = std::abs(x - 128) + std::abs(y - 128);
                                                    return static_cast<uint16_t>(0xF000 | std::max(0, 15 - d / 12) * 0x111);
                                                  })},
                                                  {}));
      interface.Write(m_dir.File("data/interface.sgl"));
    }
    packwriter::PackWriter effects;  // the pictures of the demo catalogue's shows
    for (int i = 1; i <= 80; i++) effects.Add(i, Picture(48, 48, static_cast<uint16_t>(0xF0F0 + i)));
    effects.Write(m_dir.File("data/effect.sgl"));
    tiles.Write(m_dir.File("data/tiles.sgl"));
    smallTiles.Write(m_dir.File("data/smtiles.sgl"));
    objects.Write(m_dir.File("data/objects3.sgl"));
    items.Write(m_dir.File("data/items.sgl"));
    packwriter::MapGrid grid(kBenchMapSide, kBenchMapSide);
    for (int y = 0; y < grid.height; y++) {
      for (int x = 0; x < grid.width; x++) {
        packwriter::MapCell& c = grid.At(x, y);
        c.tile = static_cast<uint16_t>(1 + (x * 7 + y) % 8);
        if ((x + y) % 5 == 0) c.smallTile = static_cast<uint16_t>(1 + x % 4);
        if ((x * y) % 11 == 0) c.object = (57u << 16) | (x % 3 ? 600u : 601u);
        if ((x * y) % 11 == 0 && x % 3 == 0) c.drawing = 0x10;
      }
    }
    grid.BlockBorder(3);
    packwriter::WriteFileBytes(m_dir.File("data/map/3.nmp"), packwriter::MapFileV3(grid));
    packwriter::WriteFileBytes(m_dir.File("data/magicfile.mag"),
                               packwriter::MagicFileBytes(packwriter::DemoMagicFile()));
  }
  void Populate() {
    CMapArray& index = g_pGlobalData->m_MapArray;
    for (int i = 0; i < kBenchGoods; i++) {
      const int x = kBenchHomeX - 7 + i % 15, y = kBenchHomeY - 10 + (i / 15) % 20;
      tagMapGood* good = index.AddGood(x, y, static_cast<DWORD>(1000 + i), false);
      good->SetPos(x, y);
      good->SetPicture(1 + i % 10);
    }
    for (int i = 0; i < kBenchMonsters; i++) {
      const int x = kBenchHomeX - 7 + (i * 3) % 15, y = kBenchHomeY - 10 + (i * 7) % 20;
      BYTE record[CHAR_RECORD_SIZE] = {};
      record[CHAR_KIND] = KIND_MONSTER;
      if (m_bFigures) FigureRecord(record, i);
      CSimpleCharacter* c = index.AddCharacter(x, y, static_cast<DWORD>(5000 + i), false);
      c->SetInfo(record, sizeof(record));
      c->SetId(static_cast<DWORD>(5000 + i));
      c->MoveTo(x, y);
      if (m_bFigures && i % 2) c->m_CurAction.nKind = ACTION_ATTACK;  // the monsters' trails
    }
  }
  // Even figures are players (every other one riding mount 170), odd ones
  // monsters of body 180, whose attack draws a trail.
  static void FigureRecord(BYTE* record, int i) {
    BYTE* looks = record + CHAR_KIND;
    if (i % 2) {
      looks[0] = KIND_MONSTER;
      looks[2] = 180;
      return;
    }
    looks[0] = KIND_PLAYER;
    looks[2] = 1;   // body
    looks[4] = 1;   // clothes
    looks[6] = 3;   // weapon
    looks[8] = 20;  // hair
    looks[12] = i % 4 ? 0 : 170;
  }
  void WriteFigurePacks() {
    packwriter::PackWriter body, clothes, hair, weapon, monster, mounts;
    for (int d = 0; d < 5; d++) {
      body.Add(1200 + d, Picture(40, 100, 0xFDB9));
      clothes.Add(1200 + d, Picture(48, 60, 0xF36C));
      hair.Add(24000 + d, Picture(32, 24, 0xFFF0));
      weapon.Add(2100 + d, Picture(12, 90, 0xF888));
      monster.Add(15000 + d, Picture(72, 56, 0xF4A4));
    }
    for (int d = 0; d < 8; d++) {
      mounts.Add(6719 + d, Picture(120, 40, 0xF85A));
      mounts.Add(6727 + d, Picture(120, 16, 0xFA85));
    }
    body.Write(m_dir.File("data/cloth1.sgl"));
    clothes.Write(m_dir.File("data/pattern1.sgl"));
    hair.Write(m_dir.File("data/hair1.sgl"));
    weapon.Write(m_dir.File("data/weapon1.sgl"));
    monster.Write(m_dir.File("data/monster2.sgl"));
    mounts.Write(m_dir.File("data/interface.sgl"));
  }
  // One picture a direction for every action, and the monsters' trail.
  static void SetFigureTables() {
    for (auto& table : g_pGlobalData->m_CharInfo1) {
      for (auto& row : table) {
        row[0] = 0;
        row[1] = 1;
        row[2] = row[3] = 1;
      }
    }
    tagLastShadow trail{};
    trail.nKey = kBenchTrailKey;
    trail.nCount = 3;
    trail.nCycle = 3;
    trail.dwValue[0] = 0xFF4040;
    trail.dwValue[1] = 0x40FF40;
    trail.dwValue[2] = 0x4040FF;
    g_pGlobalData->m_LastShadow.records = {trail};
  }

  TempDir m_dir;
  bool m_bFigures;
  bool m_bIdle;
  bool m_bOwnLight;
  std::unique_ptr<CLight> m_pLight;
  char m_szSavedBase[sizeof g_szBasePath];
  BenchRenderer m_Renderer;
  std::unique_ptr<CStream> m_pStream;
  CInput m_Input;
  std::unique_ptr<CMainWnd> m_pRoot;
  CGameWnd* m_pView = nullptr;
};

void BM_WorldViewFrame1024With300ItemsAnd100Monsters(benchmark::State& state) {
  WorldViewBench bench;
  if (!bench.Ready()) {
    state.SkipWithError("the pictures did not load");
    return;
  }
  for (auto _ : state) bench.Frame();
}
BENCHMARK(BM_WorldViewFrame1024With300ItemsAnd100Monsters)->Unit(benchmark::kMillisecond);

void BM_WorldViewFrame1024With100FiguresMountsAndTrails(benchmark::State& state) {
  WorldViewBench bench(true);
  if (!bench.Ready()) {
    state.SkipWithError("the pictures did not load");
    return;
  }
  for (auto _ : state) bench.Frame();
}
BENCHMARK(BM_WorldViewFrame1024With100FiguresMountsAndTrails)->Unit(benchmark::kMillisecond);

// The idle world on a window of SDL's dummy driver (frames presented: the
// copy into the window's surface, without a screen); `run` plays the frames.
template <class Run>
void IdleWorld(benchmark::State& state, bool ownLight, Run run) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (!platform::InitVideo()) {
    state.SkipWithError("no video");
    return;
  }
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "IdleWorldBench";
  RegisterClassEx(&wc);
  HWND window = CreateWindowEx(0, "IdleWorldBench", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                               nullptr, nullptr);
  {
    WorldViewBench bench(false, true, window, ownLight);
    if (!bench.Ready()) {
      state.SkipWithError("the pictures did not load");
    } else {
      run(bench);
    }
  }
  DestroyWindow(window);
  platform::ShutdownVideo();
}

// The idle world as a player's client shows it: the view over the town with
// the light map on, nothing moving, the frame presented to a window.
void BM_IdleWorldFrame1024WithLightAndPresent(benchmark::State& state) {
  IdleWorld(state, false, [&](WorldViewBench& bench) {
    for (auto _ : state) bench.Frame();
  });
}
BENCHMARK(BM_IdleWorldFrame1024WithLightAndPresent)->Unit(benchmark::kMicrosecond);

// The same with the player's own light in the light map and a picture pulsing
// over it, as a button does while a guide points at it: each frame draws the
// picture's area again, the stretched light map in it too.
void BM_IdleWorldFrame1024WithOwnLightAndAPulse(benchmark::State& state) {
  IdleWorld(state, true, [&](WorldViewBench& bench) {
    CTexture* pulse = g_pTexManage->GetTexImm(0, 5, 1, 2);
    if (!pulse) {
      state.SkipWithError("the pulsing picture did not load");
      return;
    }
    DWORD frame = 0;
    for (auto _ : state) {
      const DWORD colour = (++frame % 8 * 20 + 40) << 24 | 0xFFFFFF;
      bench.InFrame([&] {
        g_pLight->Render();
        bench.View().Draw();
        for (int i = 0; i < 6; i++) g_pGraphic->DrawTex(80 + 44 * i, 120, pulse, colour);
      });
    }
  });
}
BENCHMARK(BM_IdleWorldFrame1024WithOwnLightAndAPulse)->Unit(benchmark::kMicrosecond);

// One player figure of five layers through the figure painter (a frame's
// renderer around it, pictures loaded).
void BM_DrawLooksPlayer(benchmark::State& state) {
  WorldViewBench bench(true);
  tagAppearance looks;
  looks.wBody = 1;
  looks.wClothes = 1;
  looks.wWeapon = 3;
  looks.wHead = 20;
  tagLooksFrame last;
  tagDrawLooksInfo info;
  info.pAppearance = &looks;
  info.pLastFrame = &last;
  info.dwOnMap = 1;
  info.nDir = 3;
  for (int warm = 0; warm < 3; warm++) {  // the figure's own pictures arrive
    bench.InFrame([&] { CGameWnd::DrawLooks(300, 300, &info, 0); });
    while (g_pTexManage->RunLoaderOnce()) {
    }
  }
  int drawn = 0;
  bench.InFrame([&] {
    for (auto _ : state) drawn += CGameWnd::DrawLooks(300, 300, &info, 0);
  });
  if (!drawn) state.SkipWithError("nothing drawn");
}
BENCHMARK(BM_DrawLooksPlayer)->Unit(benchmark::kMicrosecond);

// Both phases of the costume rules for a set that runs through to the last
// rows and steps.
void BM_CostumeRules(benchmark::State& state) {
  for (auto _ : state) {
    SCostumeLooks looks;
    looks.nClothes = 1838;
    looks.nHead = 646;
    looks.nWeapon = 3;
    looks.wAcc1 = 537;
    looks.nAction = 2;
    ApplyCostumeRules(looks);
    benchmark::DoNotOptimize(looks.nClothes);
  }
}
BENCHMARK(BM_CostumeRules)->Unit(benchmark::kMicrosecond);

// One step of the player towards a goal 12 tiles away across the town's
// objects: the window search and the step's set-up (no connection: nothing
// is sent). Arg 1 walks, 2 runs.
void BM_PlayerMoveStep(benchmark::State& state) {
  WorldViewBench bench;
  CGameWnd& view = bench.View();
  const int mode = static_cast<int>(state.range(0));
  SNextAction first = NextActionAt(ACTION_WALK, kBenchHomeX + 12, kBenchHomeY + 11);
  if (!view.PlayerMove(&first, kBenchHomeX, kBenchHomeY, mode, false)) {
    state.SkipWithError("no step");
    return;
  }
  for (auto _ : state) {
    SNextAction record = NextActionAt(ACTION_WALK, kBenchHomeX + 12, kBenchHomeY + 11);
    const bool moved = view.PlayerMove(&record, kBenchHomeX, kBenchHomeY, mode, false);
    benchmark::DoNotOptimize(moved);
  }
}
BENCHMARK(BM_PlayerMoveStep)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The other characters' frame: 300 monsters (the 100 of the town and 200
// more) walking to and fro, a walk queued behind the current one of every
// third, through DealCharacter.
void BM_DealCharacter300(benchmark::State& state) {
  WorldViewBench bench;
  CMapArray& index = g_pGlobalData->m_MapArray;
  for (int i = 0; i < 200; i++) {
    const int x = kBenchHomeX - 20 + i % 40, y = kBenchHomeY - 20 + i / 40 * 2;
    CSimpleCharacter* c = index.AddCharacter(x, y, static_cast<DWORD>(7000 + i), false);
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = KIND_MONSTER;
    c->SetInfo(record, sizeof(record));
    c->SetId(static_cast<DWORD>(7000 + i));
    c->MoveTo(x, y);
  }
  std::vector<CSimpleCharacter*> all;
  for (const auto& entry : index.Characters()) all.push_back(entry.second);
  int n = 0;
  for (auto _ : state) {
    for (CSimpleCharacter* c : all) {
      if (!c->m_Queue.Empty() || c->m_CurAction.nKind != 0) continue;
      const int back = (c->m_nX + n) % 2 ? 1 : -1;
      c->m_Queue.Append(NextActionAt(ACTION_WALK, c->m_nX + back, c->m_nY));
      if (++n % 3 == 0) c->m_Queue.Append(NextActionAt(ACTION_WALK, c->m_nX, c->m_nY));
    }
    bench.View().DealCharacter(0, 0);
  }
  if (index.CharacterCount() != 300) state.SkipWithError("characters lost");
}
BENCHMARK(BM_DealCharacter300)->Unit(benchmark::kMicrosecond);

// Running loop shows of the demo catalogue (key 610, a loop that follows its
// owner) on the monsters of the town, `count` of them.
void StartLoopShows(int count) {
  for (int i = 0; i < count; i++) {
    g_pCharacter->m_MagicShow.CreateMagic(610, 0, static_cast<DWORD>(5000 + i % kBenchMonsters), 0);
  }
}

// One pass of the show frame over 200 running shows: advance, place and queue
// each stage's picture (the lists emptied after each pass, as the frame does).
void BM_DealMagic200(benchmark::State& state) {
  WorldViewBench bench;
  g_pMainWnd->m_pGameWnd = &bench.View();
  StartLoopShows(200);
  int nodes = 0;
  for (magic_show_t* s = g_pCharacter->m_MagicShow.GetShowList(); s; s = s->pNext) nodes++;
  if (nodes != 200) {
    state.SkipWithError("the shows did not start");
    return;
  }
  for (auto _ : state) bench.View().DealMagic(kBenchHomeX - 8, kBenchHomeY - 12, 0, 0);
  g_pCharacter->m_MagicShow.FreeAllShows();
  g_pMainWnd->m_pGameWnd = nullptr;
}
BENCHMARK(BM_DealMagic200)->Unit(benchmark::kMicrosecond);

// The busy world frame: 100 figures on mounts and with trails and 50 running shows.
void BM_WorldViewFrame1024With100FiguresAnd50Shows(benchmark::State& state) {
  WorldViewBench bench(true);
  if (!bench.Ready()) {
    state.SkipWithError("the pictures did not load");
    return;
  }
  g_pMainWnd->m_pGameWnd = &bench.View();
  StartLoopShows(50);
  for (int i = 0; i < 3; i++) {  // the shows' pictures arrive
    bench.Frame();
    while (g_pTexManage->RunLoaderOnce()) {
    }
  }
  for (auto _ : state) bench.Frame();
  g_pCharacter->m_MagicShow.FreeAllShows();
  g_pMainWnd->m_pGameWnd = nullptr;
}
BENCHMARK(BM_WorldViewFrame1024With100FiguresAnd50Shows)->Unit(benchmark::kMillisecond);

}  // namespace
