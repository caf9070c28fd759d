// The drawing operations as golden images from the headless device, and the
// rules of the tile walk, the light list, lines and sweeps.
#include <cmath>
#include <functional>
#include <string>

#include "GraphicFixture.h"
#include "platform/d3d/D3dx8.h"

using gfx::GraphicTest;
using gfx::TestPicture;

namespace {

// A 24 x 16 picture: red rising to the right, green rising downwards, opaque
// except a transparent 4-pixel border column on the right.
uint16_t Gradient(int x, int y) {
  // The four right-hand columns are zero in every channel, so they should let the background show
  // through.
  if (x >= 20) return 0x0000;
  // Each channel is scaled to a nibble before it is shifted: x = 19, the last opaque column, gives
  // red 19 * 15 / 23 = 12, and y = 15 gives green 15. Blue stays at 4.
  return static_cast<uint16_t>(0xF000 | (x * 15 / 23) << 8 | (y * 15 / 15) << 4 | 0x4);
}

// Half-transparent orange.
constexpr uint16_t kOrangeHalf = 0x8F80;

}  // namespace

// Draws on a 48 x 40 device that SetUp creates. The helpers are public because the case lambdas
// reach them through a GraphicDrawTest reference, which protected access from a derived test class
// would not allow.
class GraphicDrawTest : public GraphicTest {
 public:
  void SetUp() override {
    GraphicTest::SetUp();
    // A derived fixture that has to change the adapter before the device exists sets the flag
    // first and calls Create itself.
    if (!deferCreate) Create();
  }
  // The fixture owns the picture, so the pointer is good only until pictures is cleared.
  TestPicture* GradientPicture(int offX = 0, int offY = 0) {
    auto p = std::make_unique<TestPicture>();
    p->AddPlainFrame(24, 16, Gradient, offX, offY);
    return Keep(std::move(p));
  }
  // Returns a 2 x 2 texture, red and green above blue and white. The caller owns the reference and
  // must release it.
  IDirect3DTexture8* Checker() {
    IDirect3DTexture8* texture = nullptr;
    renderer->GetDevice()->CreateTexture(2, 2, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, nullptr, 0);
    const uint16_t pixels[4] = {0xFF00, 0xF0F0, 0xF00F, 0xFFFF};
    // Copies row by row, 4 bytes for two 16-bit pixels, because the locked pitch may be wider than
    // a row of the picture.
    for (int y = 0; y < 2; ++y)
      std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, pixels + y * 2, 4);
    texture->UnlockRect(0);
    return texture;
  }
  // Has to be set before GraphicDrawTest::SetUp runs; later it has no effect.
  bool deferCreate = false;
};

// Runs each case in a scene of its own on one shared renderer and compares the whole back buffer
// with the image named "draw_" plus the case name. Renaming a case therefore means renaming its
// golden image.
TEST_F(GraphicDrawTest, EveryOperationMatchesItsGolden) {
  struct Case {
    const char* name;
    std::function<void(GraphicDrawTest&)> draw;
  };
  const Case cases[] = {
      {"primitives",
       [](GraphicDrawTest& t) {
         CGraphic& g = *t.renderer;
         g.DrawPixel(0xFFFFFFFF, POINT{1, 1});
         g.FillRect(0xFF00FF00, 3, 2, 10, 6);
         g.DrawRect(0xFFFF0000, 12, 2, 24, 12, 2);
         g.DrawFrameRect(0xFFFFFF00, 0xFF0000FF, 27, 2, 40, 12, 1);
         g.DrawHLine(0xFFFF00FF, 1, 2, 30, 16);
         g.DrawVLine(0xFF00FFFF, 0, 19, 36, 44);
       }},
      {"lines_and_curve",
       [](GraphicDrawTest& t) {
         const LineColors colours[2] = {{0xFFFF0000, 0xFF0000FF}, {0xFF00FF00, 0xFFFFFFFF}};
         // Entry i of colours, xs and ys together describes line i: the first runs from (2, 2) to
         // (20, 30), the second upwards from (30, 36) to (44, 4).
         const LineEnds xs[2] = {{2, 20}, {30, 44}}, ys[2] = {{2, 30}, {36, 4}};
         t.renderer->DrawLines(colours, xs, ys, 2);
         const CurvePoint points[4] = {{4, 36, 0.5f}, {14, 24, 0.5f}, {24, 34, 0.5f}, {40, 20, 0.5f}};
         t.renderer->DrawCurveLine(0xFFFFFF00, points, 4);
       }},
      {"sweeps",
       [](GraphicDrawTest& t) {
         // The four angles fall on both sides of pi, so the goldens hold shapes with more than
         // half and with less than half of the square left.
         t.renderer->DrawSweep(11, 11, 9, 1.0f, 0xFFFFFFFF);
         t.renderer->DrawSweep(35, 11, 9, 4.0f, 0xFF00FF00);
         t.renderer->DrawSweep(11, 30, 8, 0.3f, 0xFFFF8000);
         t.renderer->DrawSweep(35, 30, 8, 5.8f, 0xFF8080FF);
       }},
      {"texture_nl_offsets_and_edges",
       [](GraphicDrawTest& t) {
         TestPicture* p = t.GradientPicture(3, 2);
         t.renderer->DrawTextureNL(0, 0, p, 0xFFFFFFFF);
         // Starts left of the screen, so the left edge cuts the picture. The next call runs over
         // the right and bottom edges, as 36 + 24 > 48 and 30 + 16 > 40, and adds a
         // half-transparent colour.
         t.renderer->DrawTex(-10, 22, p, 0xFF8080FF);
         t.renderer->DrawTextureNL(36, 30, p, 0x80FFFFFF);
       }},
      {"texture_zoom",
       [](GraphicDrawTest& t) {
         TestPicture* p = t.GradientPicture(2, 2);
         t.renderer->DrawTextureZoom(0, 0, p, 1.5f, 2.0f, 0xFFFFFFFF, nullptr);
         // Limits the second zoom to a part 12 pixels wide and 8 high, so cutting and stretching
         // are tested together.
         RECT cut{4, 4, 16, 12};
         t.renderer->DrawTextureZoom(30, 10, p, 1.0f, 2.0f, 0xFFFFFFFF, &cut);
       }},
      {"texture_weather_part_rect",
       [](GraphicDrawTest& t) {
         TestPicture* p = t.GradientPicture(4, 4);
         t.renderer->DrawTextureWeather(0, 0, p, 50, 150, 0xFFFFFFFF);
         t.renderer->DrawTexturePart(20, 0, p, 12, 6, 0xFFFFFFFF);
         t.renderer->DrawTextureRect(20, 24, p, 8, 0, 20, 10, 0, 0, 0xFFFFFFFF);
       }},
      {"texture_transform",
       [](GraphicDrawTest& t) {
         TestPicture* p = t.GradientPicture(2, 2);
         D3DXVECTOR2 half(0.75f, 0.75f);
         t.renderer->DrawTextureTransform(20, 2, p, 0xFFFFFFFF, nullptr, &half, 0, 0, 30);
         RECT cut{0, 0, 12, 8};
         t.renderer->DrawTextureTransform(2, 24, p, 0xFFFFFFFF, &cut, nullptr, 0, 0, 0);
       }},
      {"texture_blend_mask",
       [](GraphicDrawTest& t) {
         TestPicture* p = t.GradientPicture();
         auto mask = std::make_unique<TestPicture>();
         // Only the alpha nibble is set, one step up every two pixels: columns 0 and 1 give 0,
         // columns 22 and 23 give 11.
         mask->AddPlainFrame(24, 16, [](int x, int) { return static_cast<uint16_t>((x / 2 % 16) << 12); });
         TestPicture* m = t.Keep(std::move(mask));
         t.renderer->DrawTextureBlend(4, 4, p, m, 0xFFFFFFFF);
         TestPicture* solid = t.Keep(gfx::SolidPicture(16, 8, 0xF00F));
         t.renderer->DrawTexture(8, 24, solid, p, m, 0xFFFFFFFF);
       }},
      {"texture_recolor_and_sprite",
       [](GraphicDrawTest& t) {
         TestPicture* p = t.GradientPicture(1, 1);
         t.renderer->DrawTextureRecolor(0, 0, p, 2, 0xFFFFFFFF);
         IDirect3DTexture8* checker = t.Checker();
         t.renderer->DrawSprite(30, 4, checker, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF);
         t.renderer->DrawRawTexture(26, 18, 20, 20, checker);
         // Gives back the reference that Checker handed over.
         checker->Release();
       }},
      {"blend_modes",
       [](GraphicDrawTest& t) {
         // Paints a backdrop strip for each mode, in mode 0 so that the strips don't depend on the
         // mode under test. The brightest, mode 6, is 0xC0C0C0 + 0x301008 = 0xF0D0C8, so no
         // channel carries into the next.
         for (int mode = 0; mode <= 6; ++mode) {
           t.renderer->SetBlendMode(0);
           t.renderer->FillRect(0xFF000000 | (mode * 0x202020 + 0x301008), mode * 6, 0, mode * 6 + 5, 39);
         }
         TestPicture* orange = t.Keep(gfx::SolidPicture(6, 16, kOrangeHalf));
         // Draws each mode twice over its own strip, first with the picture's alpha alone and then
         // with a half-transparent colour on top of it.
         for (int mode = 0; mode <= 6; ++mode) {
           t.renderer->SetBlendMode(mode);
           t.renderer->DrawTextureNL(mode * 6, 4, orange, 0xFFFFFFFF);
           t.renderer->DrawTextureNL(mode * 6, 22, orange, 0x80FFFFFF);
         }
         // The cases share the renderer, so the mode is put back for the next one.
         t.renderer->SetBlendMode(0);
       }},
      {"filters",
       [](GraphicDrawTest& t) {
         IDirect3DTexture8* checker = t.Checker();
         // Stretching 2 x 2 texels over 20 x 20 pixels makes the filtering between texels plain to
         // see, and the two modes can be compared side by side.
         t.renderer->SetBlendMode(20);
         t.renderer->DrawRawTexture(2, 2, 20, 20, checker);
         t.renderer->SetBlendMode(21);
         t.renderer->DrawRawTexture(26, 2, 20, 20, checker);
         checker->Release();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    c.draw(*this);
    End();
    gfx::ExpectGoldenFrame(std::string("draw_") + c.name, BackBuffer(), renderer->GetWidth(), renderer->GetHeight());
    // Frees the pictures only after the scene has ended and been compared; pointers from Keep are
    // dead from here on.
    pictures.clear();
  }
}

class GraphicTwoStageTest : public GraphicDrawTest {
 protected:
  void SetUp() override {
    deferCreate = true;
    GraphicDrawTest::SetUp();
    // Must come after the base SetUp, which resets the adapter and would undo it, and before
    // Create, so that the device is made with the lower limit. TearDown resets the adapter again.
    platform::D3dAdapter().caps.MaxTextureBlendStages = 2;
    Create();
  }
};

// Without a third blend stage the mask goes through the temporary textures:
// only 128-pixel pictures, each pixel the mask's alpha and the picture's colour.
TEST_F(GraphicTwoStageTest, MaskBlendOnTwoStagesMatchesItsGolden) {
  // Makes sure the renderer really took the two-stage path; otherwise the golden would be compared
  // with the output of another one.
  ASSERT_EQ(renderer->ManyStages(), 0);
  auto picture = std::make_unique<TestPicture>();
  // 128 / 8 = 16 steps, so red and green each run through a full nibble, 0 to 15, across the
  // picture.
  picture->AddPlainFrame(128, 128, [](int x, int y) { return static_cast<uint16_t>(0xF000 | (x / 8) << 8 | (y / 8) << 4); });
  auto mask = std::make_unique<TestPicture>();
  mask->AddPlainFrame(128, 128, [](int x, int) { return static_cast<uint16_t>((x / 3 % 16) << 12); });
  TestPicture* p = Keep(std::move(picture));
  TestPicture* m = Keep(std::move(mask));
  TestPicture* odd = Keep(gfx::SolidPicture(24, 16, 0xF0F0));
  Begin();
  // At -40 the screen shows picture columns 40 to 87 and rows 40 to 79. Those 48 columns hold one
  // whole period of the mask, 16 alpha steps of 3 pixels.
  renderer->DrawTextureBlend(-40, -40, p, m, 0xFFFFFFFF);
  renderer->DrawTextureBlend(30, 20, odd, m, 0xFFFFFFFF);  // not 128 pixels: nothing
  End();
  gfx::ExpectGoldenFrame("draw_texture_blend_two_stages", BackBuffer(), renderer->GetWidth(), renderer->GetHeight());
}

TEST_F(GraphicDrawTest, TilesPassingTheClipAreCutToGroupsOfEightRows) {
  struct Case {
    int top;
    int lastDrawnRow;
  };
  // Clip at 32: a 16-row tile at 22 keeps 16 rows ((32 - 22 + 7) div 8 x 8),
  // at 27 it keeps 8.
  const Case cases[] = {{22, 37}, {27, 34}};
  // Both sides of the cut are checked: the last row kept is white and the row below it is still
  // background. For a top of 27, (32 - 27 + 7) div 8 = 1 group, so rows 27 to 34 remain.
  for (const Case& c : cases) {
    renderer->AlignTexHeight(30);
    TestPicture* p = Keep(gfx::SolidPicture(16, 16, 0xFFFF));
    Begin(0xFF000000);
    renderer->DrawTextureNL(0, c.top, p, 0xFFFFFFFF);
    End();
    EXPECT_EQ(Pixel(2, c.lastDrawnRow), 0xFFFFFFFFu) << c.top;
    // Pixel does no range check, so a row below the back buffer must not be read.
    if (c.lastDrawnRow + 1 < renderer->GetHeight()) {
      EXPECT_EQ(Pixel(2, c.lastDrawnRow + 1), 0xFF000000u) << c.top;
    }
  }
}

TEST_F(GraphicDrawTest, PicturesOutsideTheScreenAreNeverUploaded) {
  TestPicture* right = Keep(gfx::SolidPicture(16, 16, 0xFFFF));
  TestPicture* below = Keep(gfx::SolidPicture(16, 16, 0xFFFF));
  TestPicture* inside = Keep(gfx::SolidPicture(16, 16, 0xFFFF));
  Begin();
  renderer->DrawTextureNL(renderer->GetWidth(), 0, right, 0xFFFFFFFF);
  renderer->DrawTextureNL(0, renderer->GetHeight(), below, 0xFFFFFFFF);
  // A 16-pixel picture at -15 leaves a single pixel on the screen, which is enough to have it
  // uploaded. The two calls above start exactly on the first column and row outside.
  renderer->DrawTextureNL(-15, -15, inside, 0xFFFFFFFF);
  End();
  EXPECT_EQ(right->frames[0].nListIndex, -1);
  EXPECT_EQ(below->frames[0].nListIndex, -1);
  EXPECT_GE(inside->frames[0].nListIndex, 0);
}

TEST_F(GraphicDrawTest, LightsQueueUpToTwoHundredFiftySixAFrame) {
  TestPicture* p = Keep(gfx::SolidPicture(8, 8, 0xFFFF));
  TestPicture* glow = Keep(gfx::SolidPicture(8, 8, 0xFFFF));
  p->id = 0x00030010;
  glow->id = 0x00030020;
  Begin();
  // Without a glow picture the light takes the picture's own id and the position it is drawn at: x
  // becomes 12, not the -1000 passed.
  renderer->DrawTextureMagic(12, 7, p, 0xFF112233, nullptr, -1000, 0, 500, 700);
  // With a glow picture the light carries the glow's id and the second position instead, here x =
  // 30.
  renderer->DrawTextureMagic(12, 7, p, 0xFFFFFFFF, glow, 30, 31, 1000, 1000);
  ASSERT_EQ(renderer->GetLightCount(), 2);
  const LightEntry& first = renderer->GetLights()[0];
  EXPECT_EQ(first.nTexId, 0x00030010u);
  EXPECT_EQ(first.x, 12);
  EXPECT_EQ(first.y, 7);
  EXPECT_EQ(first.nScaleX, 500);
  EXPECT_EQ(first.nScaleY, 700);
  EXPECT_EQ(first.colour, 0xFF112233u);
  EXPECT_EQ(renderer->GetLights()[1].nTexId, 0x00030020u);
  EXPECT_EQ(renderer->GetLights()[1].x, 30);
  for (int i = 0; i < 300; ++i) renderer->DrawLight(i, 0, p, 0xFFFFFFFF, 1000, 1000);
  EXPECT_EQ(renderer->GetLightCount(), 256);
  // Two entries were queued before the loop, so slot 255 holds the light with i = 253. Later
  // lights are dropped and overwrite nothing.
  EXPECT_EQ(renderer->GetLights()[255].x, 253);
  End();
  Begin();
  EXPECT_EQ(renderer->GetLightCount(), 0) << "every scene starts with an empty list";
  End();
}

TEST_F(GraphicDrawTest, LinesBeyondEightyAreDropped) {
  LineColors colours[100];
  LineEnds xs[100], ys[100];
  for (int i = 0; i < 100; ++i) {
    // The first 80 lines share one column and the last 20 another, so one pixel in each column
    // shows which lines were drawn.
    int x = i < 80 ? 4 : 30;
    colours[i] = {0xFFFFFFFF, 0xFFFFFFFF};
    xs[i] = {x, x};
    ys[i] = {2, 30};
  }
  Begin(0xFF000000);
  renderer->DrawLines(colours, xs, ys, 100);
  End();
  EXPECT_EQ(Pixel(5, 29), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(31, 29), 0xFF000000u);
}

TEST_F(GraphicDrawTest, SweepShrinksFromWholeSquareToNothing) {
  struct Case {
    float angle;
    uint32_t topLeft, bottomRight;
  };
  // Angles are in radians: 3.2 is just over half a turn, which has cleared the bottom right but
  // not yet the top left, and 6.3 is just over 2 pi, where nothing is left.
  const Case cases[] = {{0.0f, 0xFFFFFFFF, 0xFFFFFFFF}, {3.2f, 0xFFFFFFFF, 0xFF000000}, {6.3f, 0xFF000000, 0xFF000000}};
  for (const Case& c : cases) {
    Begin(0xFF000000);
    renderer->DrawSweep(20, 20, 10, c.angle, 0xFFFFFFFF);
    End();
    // The square spans 10 pixels either way from (20, 20), so the probes sit just inside two
    // opposite corners.
    EXPECT_EQ(Pixel(11, 11), c.topLeft) << c.angle;
    EXPECT_EQ(Pixel(28, 28), c.bottomRight) << c.angle;
  }
}

TEST_F(GraphicDrawTest, ScreenDimmingAppliesOnlyWhereTheOperationDims) {
  CConfigData config;
  g_EngineSettings.pConfig = &config;
  struct Case {
    int setting;
    // Worked for 0xC0: dimmed once it is 192 * 155 / 255 = 117 (0x75), as in the border's red;
    // dimmed twice it is about 71 (0x47), as in the fill's blue.
    uint32_t border, fill;
  };
  // At 100 the colours are exact; at 0 the grey 155 (0x9B) dims: once for the
  // border, twice for the fill (DrawFrameRect dims it and FillRect again).
  const Case cases[] = {{100, 0xFFC08040, 0xFF4080C0}, {0, 0xFF754E27, 0xFF172F47}};
  for (const Case& c : cases) {
    config.m_nScrSaver = c.setting;
    Begin(0xFF000000);
    renderer->DrawFrameRect(0xFFC08040, 0xFF4080C0, 2, 2, 20, 20, 2);
    End();
    EXPECT_EQ(Pixel(2, 10), c.border) << c.setting;
    EXPECT_EQ(Pixel(10, 10), c.fill) << c.setting;
  }
  // config lives on this test's stack, so the global pointer must be cleared before it goes. The
  // loop uses EXPECT and not ASSERT, as a failed ASSERT would return before this line.
  g_EngineSettings.pConfig = nullptr;
}

// A paced frame with drawing off (a minimised window, or one on no screen)
// counts and keeps its pace, but its scene is neither cleared nor presented.
TEST_F(GraphicDrawTest, AFrameWithDrawingOffKeepsItsPaceAndClearsNothing) {
  // The manual clock stands still for the whole test, so the waiting time checked below is exact.
  clock.now = 5000;
  renderer->SetFrameControl(50);
  Begin(0xFF203040);
  End();
  renderer->SetDrawEnabled(0);
  const int frames = renderer->GetFrameCount();
  ASSERT_TRUE(renderer->FrameGate());
  // The first argument is 0 here, while Begin passes 1 to turn the frame gate off. The red would
  // show in the pixel check if the scene were cleared.
  renderer->BeginScene(0, 0xFFFF0000);
  End();
  EXPECT_EQ(renderer->GetFrameCount(), frames + 1);
  EXPECT_EQ(Pixel(5, 5), 0xFF203040u);
  EXPECT_FALSE(renderer->FrameGate()) << "the frame moved the next one on";
  // 50 frames a second are 1000 / 50 = 20 ms apart, and no time has passed.
  EXPECT_EQ(renderer->MsUntilFrame(), 20u);
  renderer->SetDrawEnabled(1);
  renderer->SetFrameControl(0);
}

TEST_F(GraphicDrawTest, NothingIsDrawnWhileSkippingOrMinimised) {
  TestPicture* p = Keep(gfx::SolidPicture(8, 8, 0xFFFF));
  struct Case {
    BYTE skip;
    int enabled;
  };
  // Each case turns on just one of the two conditions, so each must stop the drawing by itself.
  const Case cases[] = {{0, 0}, {1, 1}};
  for (const Case& c : cases) {
    Begin(0xFF000000);
    // The switches are set after Begin, so the black clear still takes place, and are put back
    // before End, so the scene closes normally.
    renderer->SetSkipDraw(c.skip);
    renderer->SetDrawEnabled(c.enabled);
    renderer->FillRect(0xFFFFFFFF, 0, 0, 10, 10);
    renderer->DrawTextureNL(20, 0, p, 0xFFFFFFFF);
    renderer->SetSkipDraw(0);
    renderer->SetDrawEnabled(1);
    End();
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
    EXPECT_EQ(Pixel(22, 2), 0xFF000000u);
    // Drawing that is switched off must not load the picture either.
    EXPECT_EQ(p->frames[0].nListIndex, -1);
  }
}
