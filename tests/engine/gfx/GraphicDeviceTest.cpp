// The device level of the renderer: frame gate, creation and its fallbacks,
// desktop modes, lost device, adapter report, screenshots, cursor image.
#include <cstring>
#include <string>

#include "GraphicFixture.h"
#include "engine/gfx/Stream.h"
#include "tools/packwriter/PackWriter.h"

using gfx::GraphicTest;
using gfx::TestPicture;
using gfx::ProbeGraphic;

namespace {

// Runs one main-loop pass as the frame loop does; true when it drew.
bool Pass(CGraphic& g) {
  // False means either that the gate was closed or that the frame ran without drawing; callers
  // that count skipped frames must keep the clock where the gate stays open.
  if (!g.FrameGate()) return false;
  // Read between the gate, which can change the flag, and the scene calls. These run for a skipped
  // frame too, because BeginScene is what moves the due time on by one interval.
  bool drew = !g.IsSkipDraw();
  g.BeginScene(0, 0);
  g.EndScene(nullptr, nullptr);
  return drew;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string AllBoxes() {
  std::string all;
  for (const RecordedBox& box : RecordedBoxes()) all += box.text + "|";
  return all;
}

}  // namespace

TEST(GraphicFrameGate, FrameDueSoonAfterSkippedFrameRunsAtOnce) {
  struct Case {
    BYTE skippedBefore;
    int early;
    bool runs;
  };
  // After a skipped frame the gate tolerates being 5 ms early but not 15; without a skipped frame
  // even 5 ms early has to wait.
  const Case cases[] = {{1, 5, true}, {1, 15, false}, {0, 5, false}};
  for (const Case& c : cases) {
    // Declared before the renderer, so that the renderer reads the manual clock from construction
    // to destruction.
    platform::ScopedManualClock clock;
    clock.now = 1000;
    ProbeGraphic g;
    g.SetFrameControl(50);
    g.SetSkipDraw(c.skippedBefore);
    // The clock is set back instead of forward, which puts the call ahead of the time at which
    // pacing was started.
    clock.now = 1000 - c.early;
    EXPECT_EQ(g.FrameGate(), c.runs) << c.early;
    EXPECT_EQ(g.IsSkipDraw(), 0) << "a frame let through early draws";
  }
}

TEST(GraphicFrameGate, HalfSpeedDrawsEveryOtherFrame) {
  platform::ScopedManualClock clock;
  ProbeGraphic g;
  g.SetHalfSpeed(1);
  // The return value is the frame interval in milliseconds: 1000 / 25 = 40. The loop advances by
  // exactly that much, so the gate opens on all 8 passes and only the drawing is halved.
  EXPECT_EQ(g.SetFrameControl(25), 40);
  int ran = 0, drew = 0;
  for (int i = 0; i < 8; ++i) {
    clock.Advance(40);
    ran += g.FrameGate() ? 1 : 0;
    // Must be sampled after the gate has opened and before the scene calls, as in Pass.
    drew += g.IsSkipDraw() ? 0 : 1;
    g.BeginScene(0, 0);
    g.EndScene(nullptr, nullptr);
  }
  EXPECT_EQ(ran, 8);
  EXPECT_EQ(drew, 4);
}

TEST(GraphicFrameGate, LongStallRestartsClockShortStallCatchesUpWithoutDrawing) {
  struct Case {
    DWORD stall;
    int skippedFrames;
  };
  // At 50 frames a second the interval is 20 ms, so a stall of 1500 ms is 75 intervals: 74 frames
  // run undrawn and the 75th draws. After 3000 ms the backlog is dropped, which costs a single
  // undrawn frame.
  const Case cases[] = {{3000, 1}, {1500, 74}};
  for (const Case& c : cases) {
    platform::ScopedManualClock clock;
    clock.now = 1000;
    ProbeGraphic g;
    g.SetFrameControl(50);
    clock.Advance(c.stall);
    // The clock stands still during the loop, so the passes alone work off the backlog; the limit
    // of 1000 ends the loop if no pass ever draws.
    int skipped = 0;
    while (!Pass(g) && skipped < 1000) ++skipped;
    EXPECT_EQ(skipped, c.skippedFrames) << c.stall;
  }
}

TEST_F(GraphicTest, FrameControlZeroSwitchesPacingOff) {
  Create();
  renderer->SetFrameControl(0);
  DWORD next = renderer->NextFrameTime();
  // Paints a known colour first, so that a clear by the later BeginScene with white would show in
  // the pixel.
  Begin(0xFF112233);
  End();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(renderer->FrameGate());
  renderer->BeginScene(0, 0xFFFFFFFF);
  EXPECT_EQ(renderer->NextFrameTime(), next);
  EXPECT_EQ(Pixel(1, 1), 0xFF112233u) << "no clear without pacing";
  End();

  renderer->SetFrameControl(50);
  // Read again after pacing is switched back on, since the step of 20 ms is measured from the new
  // due time.
  next = renderer->NextFrameTime();
  renderer->BeginScene(0, 0xFFFFFFFF);
  EXPECT_EQ(renderer->NextFrameTime(), next + 20);
  EXPECT_EQ(Pixel(1, 1), 0xFFFFFFFFu);
  End();
}

TEST_F(GraphicTest, DeviceCreationFallsBackThroughVertexProcessingAndReference) {
  struct Case {
    bool failHw, failSw;
    D3DDEVTYPE type;
    DWORD behavior;
  };
  // Attempts run from hardware to software vertex processing on the HAL device, then to the
  // reference device. Each case sets both failure flags, so none inherits them from the case
  // before.
  const Case cases[] = {
      {false, false, D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
      {true, false, D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
      {true, true, D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
  };
  for (const Case& c : cases) {
    platform::D3dAdapter().failHardwareVertexProcessing = c.failHw;
    platform::D3dAdapter().failSoftwareVertexProcessing = c.failSw;
    CreateDevice(48, 40);
    IDirect3DDevice8* device = renderer->GetDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->m_DevType, c.type);
    // Masks out the other creation flags, so only the choice of vertex processing is compared.
    EXPECT_EQ(device->m_dwBehavior & (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING),
              c.behavior);
    EXPECT_EQ(renderer->GetTexFormatA1(), 25);
    EXPECT_EQ(renderer->GetTexFormatA4(), 26);
    EXPECT_EQ(renderer->GetAlignMode(), 1);
    Destroy();
  }
}

TEST_F(GraphicTest, CreationFailuresEndTheProgramWithTheirTexts) {
  struct Case {
    void (*arrange)();
    const char* text;
  };
  const Case cases[] = {
      {[] { platform::SimulateDisplay().failRead = true; }, "无法获得当前屏幕信息！"},
      {[] { platform::D3dAdapter().failCreate = true; }, "请安装正确的显卡驱动程序以及至少DX8.1及其以上的版本！"},
      {[] {
         // All three attempts have to fail, because creation succeeds as soon as one of the
         // fallbacks works.
         platform::D3dAdapter().failHardwareVertexProcessing = true;
         platform::D3dAdapter().failSoftwareVertexProcessing = true;
         platform::D3dAdapter().failReferenceDevice = true;
       },
       "请尝试运行“游戏设置”程序(即程序安装目录下的OrvekConfig.exe文件)"},
  };
  for (const Case& c : cases) {
    // The arrange functions only switch failures on, so the previous case's failures and boxes are
    // removed here.
    platform::ResetD3dAdapter();
    platform::SimulateDisplay().failRead = false;
    RecordedBoxes().clear();
    c.arrange();
    // A local renderer is used because creation ends by throwing; the global pointer to it is
    // cleared again before it goes out of scope.
    ProbeGraphic g;
    g_pGraphic = &g;
    try {
      g.CreateWindowDX(nullptr, 0, 0, 48, 40, 3, 0, -1);
      ADD_FAILURE() << "creation went on: " << c.text;
    } catch (const ProgramExited& exited) {
      EXPECT_EQ(exited.code, 1);
    }
    EXPECT_TRUE(Contains(AllBoxes(), c.text)) << AllBoxes();
    g_pGraphic = nullptr;
  }
}

TEST_F(GraphicTest, SwapEffectFollowsDesktopRefreshRate) {
  struct Case {
    DWORD refresh;
    D3DSWAPEFFECT effect;
  };
  const Case cases[] = {{60, D3DSWAPEFFECT_COPY_VSYNC}, {75, D3DSWAPEFFECT_COPY}};
  for (const Case& c : cases) {
    // Set before creation, which picks the swap effect from the desktop's rate: at 60 Hz the copy
    // waits for the vertical sync, at 75 Hz it does not.
    platform::SimulateDisplay().current.dmDisplayFrequency = c.refresh;
    CreateDevice(48, 40);
    EXPECT_EQ(renderer->GetPresentParams()->SwapEffect, c.effect) << c.refresh;
    EXPECT_EQ(renderer->GetPresentParams()->Windowed, TRUE);
    Destroy();
  }
}

TEST(GraphicDesktopMode, RefreshRateStepsDown) {
  // The result is the next step strictly below the given rate, so 120 gives 100 while 121 gives
  // 120. From 50 down there is no further step and 0 ends the search.
  const int table[][2] = {{150, 120}, {121, 120}, {120, 100}, {101, 100}, {100, 85}, {86, 85}, {85, 75},
                          {76, 75},   {75, 70},   {72, 70},   {71, 70},   {70, 60},  {61, 60}, {60, 50},
                          {51, 50},   {50, 0},    {30, 0}};
  for (const auto& row : table) EXPECT_EQ(StepDownRefreshRate(row[0]), row[1]) << row[0];
}

TEST(GraphicDesktopMode, MissingRateFallsBackToLowerModes) {
  struct Case {
    DWORD listed;  // the only refresh rate listed at 800x600, 32 bits
    bool switched;
  };
  // The request is for 72 Hz and steps down through 70, 60 and 50. A mode listed only at 40 is
  // never tried, so the switch fails.
  const Case cases[] = {{72, true}, {70, true}, {60, true}, {50, true}, {40, false}};
  for (const Case& c : cases) {
    platform::ResetSimulatedDisplay();
    platform::SimulatedDisplay& display = platform::SimulateDisplay();
    // The second mode has another size, so it must not be picked even though its rate is higher.
    display.modes = {DEVMODE{32, 800, 600, c.listed}, DEVMODE{32, 1024, 768, 85}};
    ProbeGraphic g;
    EXPECT_EQ(g.SetDesktopRes(32, 800, 600, 72), c.switched) << c.listed;
    if (c.switched) {
      EXPECT_EQ(display.current.dmDisplayFrequency, c.listed);
    }
  }
  // This test has no fixture to restore the simulated display, so it does so itself for the tests
  // that follow.
  platform::ResetSimulatedDisplay();
}

TEST_F(GraphicTest, FullScreenSwitchesDesktopToGameSizeAndBack) {
  platform::SimulatedDisplay& display = platform::SimulateDisplay();
  display.current = DEVMODE{32, 1024, 768, 75};
  // The game-sized mode has to be listed, or the switch to full screen would find nothing to
  // select.
  display.modes.push_back(DEVMODE{32, 48, 40, 75});
  CreateDevice(48, 40);
  EXPECT_TRUE(renderer->SetFullScreen(1));
  EXPECT_EQ(renderer->IsFullScreen(), 1);
  EXPECT_EQ(display.current.dmPelsWidth, 48u);
  EXPECT_TRUE(renderer->SetFullScreen(0));
  EXPECT_EQ(display.current.dmPelsWidth, 1024u);

  // A mode refused in 32 bits is tried again in 16 bits.
  display.modes.push_back(DEVMODE{16, 48, 40, 75});
  // Removes the 32-bit mode added earlier, which is now last but one, and leaves the 16-bit mode
  // as the only one of the game's size.
  display.modes.erase(display.modes.end() - 2);
  EXPECT_TRUE(renderer->SetFullScreen(1));
  EXPECT_EQ(display.current.dmBitsPerPel, 16u);
  EXPECT_EQ(display.current.dmPelsWidth, 48u);

  // The desktop found at start is restored when the renderer goes.
  Destroy();
  EXPECT_EQ(display.current.dmPelsWidth, 1024u);
  EXPECT_EQ(display.current.dmBitsPerPel, 32u);
}

TEST_F(GraphicTest, LostDeviceSkipsDrawingUntilResetRefillsTheCache) {
  Create();
  TestPicture* picture = Keep(gfx::SolidPicture(8, 8, 0xF0F0));
  Begin();
  renderer->DrawTextureNL(4, 4, picture, 0xFFFFFFFF);
  End();
  // An index of 0 or more marks a frame held in video memory; drawing the picture put it there.
  ASSERT_GE(picture->frames[0].nListIndex, 0);
  int budget = renderer->GetTexMemBudget();

  platform::LoseD3dDevice(renderer->GetDevice());
  EXPECT_FALSE(renderer->TestDevice());
  EXPECT_EQ(renderer->IsSkipDraw(), 1);

  platform::EndD3dDeviceLoss(renderer->GetDevice());
  // This call performs the reset. Cached frames are dropped for it and their index returns to -1,
  // so the next draw has to upload the picture again.
  EXPECT_TRUE(renderer->TestDevice());
  EXPECT_EQ(picture->frames[0].nListIndex, -1) << "pictures leave video memory over a reset";
  EXPECT_EQ(renderer->GetTexMemBudget(), budget);
  // The loss switched drawing off, so the flag is cleared by hand before the next frame.
  renderer->SetSkipDraw(0);
  Begin();
  renderer->DrawTextureNL(4, 4, picture, 0xFFFFFFFF);
  End();
  EXPECT_EQ(Pixel(5, 5), 0xFF00FF00u);
}

TEST_F(GraphicTest, AdapterReportNamesCardMemoryAndMissingFormats) {
  char text[512];
  ProbeGraphic none;
  none.GetAdapterInfo(text, sizeof(text));
  EXPECT_STREQ(text, "D3D设备未创建！");

  // Set before the device is created, so the refusal holds for creation and for the report.
  platform::D3dAdapter().refuseRenderTargets = true;
  Create();
  renderer->GetAdapterInfo(text, sizeof(text));
  char expected[512];
  std::snprintf(expected, sizeof(expected),
                "Orvek Software RasterizerVMem(F/T):%dKB/%dKB\r\n"
                "D3DFMT_A8R8G8B8:D3DFMT_R5G6B5 RenderTarget not support!\r\n",
                renderer->GetTexMemBudget() / 1024, renderer->GetTexMemAvailable() / 1024);
  EXPECT_STREQ(text, expected);

  char small[20];
  renderer->GetAdapterInfo(small, sizeof(small));
  EXPECT_EQ(std::strlen(small), sizeof(small) - 1) << "a short buffer is filled and terminated";
}

TEST_F(GraphicTest, ScreenshotAndStripSaveTheBackBuffer) {
  Create(800, 600);
  Begin(0xFF336699);
  renderer->FillRect(0xFFFF0000, 310, 10, 320, 20);
  End();
  std::string shot = dir.File("shot.bmp"), strip = dir.File("strip.dds");
  ASSERT_EQ(renderer->SaveScreenShot(shot.c_str()), D3D_OK);
  ASSERT_EQ(renderer->SaveScreenStrip(strip.c_str()), D3D_OK);

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(platform::d3d::ReadFileBytes(shot, &bytes));
  platform::d3d::ArgbImage image;
  ASSERT_TRUE(platform::d3d::DecodeBmp(bytes.data(), bytes.size(), &image));
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 600);
  // The pixel index is y * width + x, here the middle of the red rectangle at (315, 15). Alpha is
  // forced to opaque on the file's side, so only the colour is compared.
  EXPECT_EQ(image.pixels[15 * 800 + 315] | 0xFF000000u, 0xFFFF0000u);
  EXPECT_EQ(image.pixels[300 * 800 + 100] | 0xFF000000u, 0xFF336699u);

  ASSERT_TRUE(platform::d3d::ReadFileBytes(strip, &bytes));
  platform::d3d::DdsImage dds;
  ASSERT_TRUE(platform::d3d::ParseDds(bytes.data(), bytes.size(), &dds));
  EXPECT_EQ(dds.width, 128);
  EXPECT_EQ(dds.height, 450);
}

TEST_F(GraphicTest, CursorImageComesFromPackFourAndShortFileLeavesNone) {
  struct Case {
    int pixelsGiven;
    bool loaded;
  };
  // The header below announces 2 x 2 pixels, so four complete the image and three leave it short.
  const Case cases[] = {{4, true}, {3, false}};
  for (const Case& c : cases) {
    packwriter::Bytes cursor = {0, 0, 2, 0, 2, 0};
    for (int i = 0; i < c.pixelsGiven; ++i) {
      // The low byte comes first, so the two bytes form the 4-bit-per-channel pixel 0xF00F, an
      // opaque blue.
      cursor.push_back(0x0F);
      cursor.push_back(0xF0);
    }
    ASSERT_TRUE(packwriter::WriteLooseFile(dir.Path(), "cursor", 1, "tex", cursor));
    // The stream has to be in place before Create, because the cursor image is read through it.
    g_pStream = new CStream;
    Create();
    EXPECT_EQ(renderer->CursorTexture() != nullptr, c.loaded);
    if (c.loaded) {
      Begin(0xFF000000);
      renderer->DrawSprite(3, 3, renderer->CursorTexture(), 0, 0, 32, 32, 0, 0, 0xFFFFFFFF);
      End();
      EXPECT_EQ(Pixel(4, 4), 0xFF0000FFu);
      // Drawn at (3, 3), the image covers only (3, 3) to (4, 4); the rest of the 32 x 32 area is
      // transparent and leaves the black background.
      EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
    }
    // The renderer goes first, while the stream still exists; then the stream is freed and the
    // global cleared for the next case.
    Destroy();
    delete g_pStream;
    g_pStream = nullptr;
  }
}
