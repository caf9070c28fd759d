// A control tree under a main root for tests: a recording renderer, texture
// manager and font cache, fake pictures whose size and presence a test
// chooses, a probe control that logs what reaches it, and input fed through a
// real CInput the way the frame loop drains it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/gfx/FontCache.h"
#include "engine/game/GameData.h"
#include "engine/core/Input.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"
#include "mainwnd/MainWnd.h"
#include "platform/audio/RecordingAudio.h"
#include "support/app/Recording.h"

class CNewBieGuide;

namespace test {

// What the fakes draw: one line per call, in order.
std::vector<std::string>& DrawLog();
std::string JoinDrawLog();

// The sizes, offsets and misses that fake pictures take by pack and id.
struct FakeImage {
  int width = 40, height = 20;
  int offsetX = 0, offsetY = 0;
  int frames = 1;
  int alignedWidth = 0;  // GetWidth; 0: the width
  int split = 0;         // the header word of a two-part picture
  int interval = 0;      // frames of the renderer's clock per frame of its own animation
};
std::map<int, FakeImage>& FakeImages();  // key: pack << 16 | id
std::set<int>& MissingImages();          // key: pack << 16 | id
inline int ImageKey(int pack, int id) { return pack << 16 | id; }

class FakeTexture : public CTexture {
 public:
  int GetImageWidth() override { return m_image.width; }
  int GetImageHeight() override { return m_image.height; }
  int GetOffsetX() override { return m_image.offsetX; }
  int GetOffsetY() override { return m_image.offsetY; }
  int GetWidth() override { return m_image.alignedWidth ? m_image.alignedWidth : m_image.width; }
  int GetHeight() override { return m_image.height; }
  int GetSplit() override { return m_image.split; }
  void SetOffset(int x, int y) override { m_image.offsetX = x, m_image.offsetY = y; }
  int IsPointInTex(int x, int y) override;
  using CTexture::LoadTex;
  int LoadTex(int package, int index, TexAllocator allocator) override;
  int LoadTex(DWORD id, TexAllocator allocator) override;  // the texture manager's way
  int GetMemSize() override { return 0; }
  // Frames as the sprite textures select them: at least two, modulo their count.
  int GetFrameCount() override { return m_image.frames; }
  int GetCurFrame() override { return m_nFrame; }
  int SetFrame(int automatic, int frame) override;
  int SetFrameInterval(int interval) override;
  // The clock-driven frame of a picture of several frames with an interval:
  // (the renderer's frame count / interval) modulo the frames.
  int UpdateFrame() override;
  // Kept as asked: ms a frame and rounds.
  void StartAnimation(int msPerFrame, int repeats) override { m_nAnimMs = msPerFrame, m_nAnimRounds = repeats; }
  int LoadTexEx(int package, int index, int variant) override;
  int ToGray() override;
  using CTexture::CreateTex;
  // A picture made from pixels: named "made(WxH)".
  int CreateTex(int width, int height, const WORD* pixels) override;
  // The same from a BMP file in memory (its size from the header).
  int CreateTexFromBMP(const BYTE* image, int length) override;
  // A DXT1 DDS file image of at most 256 x 256 whose blocks fit its length.
  int CreateTexFromDxt(int ignored, const void* source, int kind, int length) override;
  void Release() override { m_bMade = false, m_image = FakeImage{0, 0, 0, 0}; }

  std::string Name() const;  // "3:505", "3:505~" once grey, "3:505/2" on frame 2 of several, "-" unloaded
  int m_nPack = 0, m_nId = -1, m_nVariant = 0;
  bool m_bGray = false;
  bool m_bMade = false;
  FakeImage m_image{0, 0, 0, 0};
  int m_nFrame = 0;
  int m_nInterval = 0;
  int m_nAnimMs = 0, m_nAnimRounds = 0;
  // Opaque in the left half of the picture (for alpha hit tests).
};

int LiveTextures();

class GuiGraphic : public RecordingGraphic {
 public:
  GuiGraphic();
  CTexture* NewTexture() override;
  void DeleteTexture(CTexture** holder) override;
  // Logged and kept, so that a painter that puts the mode back finds it.
  void SetBlendMode(int mode) override;
  int GetBlendMode() override { return m_nMode; }
  int m_nMode = 0;
  void DrawTextureNL(int x, int y, CTexture* tex, DWORD colour) override;
  void DrawTex(int x, int y, CTexture* tex, DWORD colour) override { DrawTextureNL(x, y, tex, colour); }
  void DrawTextureZoom(int x, int y, CTexture* tex, float sx, float sy, DWORD colour, const RECT* src) override;
  void DrawTexturePart(int x, int y, CTexture* tex, int width, int height, DWORD colour) override;
  void FillRect(DWORD colour, int l, int t, int r, int b) override;
  void DrawRect(DWORD colour, int l, int t, int r, int b, int width) override;
  void DrawFrameRect(DWORD border, DWORD fill, int l, int t, int r, int b, int width) override;
  void SetSize(int width, int height) { m_nWidth = width, m_nHeight = height; }
  void SetFrameCount(int frames) { m_nFrameCount = frames; }
};

// The real font cache over tiny fonts written into the test's data folder,
// logging the texts instead of drawing them.
class FakeFontCache : public CFontCacheD3D {
 public:
  void DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD background,
                 BYTE outline) override;
  void DrawTextPart(int x, int y, const char* text, DWORD colour, int clip, int font, BYTE underline,
                    DWORD background, BYTE outline) override;
  int DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height, int offset, int gap,
                     int spacing, BYTE outline) override;
};

// A container that logs the control notifications (513-528) that reach its
// Msg as "name:code(type,sender)" and the handlers it overrides.
class Probe : public CControlContainer {
 public:
  explicit Probe(std::string name) : m_strName(std::move(name)) {}
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnClick(int index) override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool OnChar(intptr_t param) override;
  bool OnWheel(int16_t value) override;
  bool OnMouseMove(int x, int y) override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  void Draw() override;

  std::string m_strName;
  bool m_bTakeMoves = true;
  bool m_bTakeKeys = false;
  bool m_bThrowOnDraw = false;
};

// The main root of the tests: logs the window codes (513 and up) it receives
// as "root:code(type,data)".
class LoggingRoot : public CMainWnd {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
};

std::vector<std::string>& EventLog();
std::string JoinEvents();

// The fixture: a game folder with tiny fonts, the renderer, the texture
// manager (its loader run by hand), font cache, game data, the main input
// object and a main root of 800 x 600, all torn down after the test.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sends an input code through the main CInput and drains it into the root,
  // as the frame loop does. Mouse codes carry (x, y); keys carry the key.
  void Feed(int code, int x = 0, int y = 0);
  void Key(int vk) { Feed(257, vk); }
  // Typed text, one character code a byte.
  void Type(const std::string& bytes) {
    for (unsigned char c : bytes) Feed(259, c);
  }
  // A modifier as the program reads it from the queue: pressed or released.
  static void Hold(UINT vk, bool down);
  void Chord(UINT modifier, int key) {
    Hold(modifier, true);
    Key(key);
    Hold(modifier, false);
  }
  void Click(int x, int y) {
    Feed(262, x, y);
    Feed(263, x, y);
  }
  // A frame's drawing of the root; returns the draw log of that frame.
  std::string DrawFrame();
  // Loads the pictures asked for by id so far (the texture manager loads a
  // picture after the frame that first asks for it).
  void LoadQueuedTextures();
  // A picture of the fixture's own (deleted after the test).
  CTexture* MakePicture(int pack, int id);
  // The texture manager's two answers for a picture (key pack << 16 | id):
  // loaded now, so GetTex and GetTex2 give it from here on; or asked for and
  // waiting for the loader.
  CTexture* LoadPicture(DWORD key) { return g_pTexManage->GetTexImm2(0, key, 2); }
  bool PictureRequested(DWORD key) const { return g_pTexManage->FindTex(0, key) == 1; }

  // A probe (a container) created under parent at (x, y, w, h).
  Probe* AddProbe(CControlContainer* parent, const char* name, int x, int y, int w, int h, int position = -1);

  // The exception log and "focusErr.log" of the test.
  std::string FocusErrLog() const;

  TempDir m_dir;
  char m_szSavedBase[260] = {};
  std::vector<CTexture*> m_Pictures;
  GuiGraphic* m_pGraphic = nullptr;
  CMainWnd* m_pRoot = nullptr;
};

// A GuiTest whose clicks sound through a recording audio engine, with a probe
// window "w" at (100, 100), 400 x 300, to put controls in.
class WindowedGuiTest : public GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::RecordingAudio audio;
  Probe* window = nullptr;
};

// Adds step NUMBER to GUIDE with its text and flags.
void AddGuideStep(CNewBieGuide& guide, int number, const char* text = "", DWORD flags = 0);

}  // namespace test
