// One frame of the chat side window at 240 x 600 on the software device: the
// tiled background with its corner picture and the box's two full viewers
// (256 lines of the public channel over 128 private ones); fonts and pictures
// are loaded before the timing starts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "BenchGameRoot.h"
#include "BenchRenderer.h"
#include "TempDir.h"
#include "engine/core/AppState.h"
#include "engine/core/Input.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "mainwnd/ExtraMsgWnd.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace {

// Used for both the chat rectangle and the back buffer, so the two sizes stay equal.
constexpr int kSideWidth = 240, kSideHeight = 600;

void WriteChatFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int look = CChannelViewer::kFirstTabLook; look <= CExtraMsgWnd::kHangUpLook; look++) {
    for (int piece = 0; piece < 3; piece++) pack.Add(GetSkinTexId(look, piece), packwriter::SolidImageRecord(30, 22, 0xF8AC));
  }
  for (int piece = 0; piece < CCtrlWindowS::FRAME_PIECES; piece++) {
    pack.Add(2760 + piece, packwriter::SolidImageRecord(6, 6, 0xF9AB));
  }
  // The + 1 goes with the background number 1 that ChatSideBench stores in m_wBackground.
  pack.Add(CChatMainWnd::kFirstTilePicture + 1, packwriter::SolidImageRecord(40, 40, 0xF445));
  pack.Add(CChatMainWnd::kFirstCornerPicture + 1, packwriter::SolidImageRecord(60, 80, 0xF8A4));
  pack.Write(dir.File("data/interface.sgl"));
}

// The base class and the renderer are ready before the constructor body runs and outlive the
// destructor body, so the window is made and freed while the texture manager, the font cache and
// the device exist.
class ChatSideBench : public BenchGameFolder {
 public:
  ChatSideBench() : BenchGameFolder(WriteChatFolder) {
    g_pChatInput = &m_ChatInput;
    m_pGlobal = std::make_unique<CGlobalData>();  // after the player: the box documents exist
    g_pGlobalData = m_pGlobal.get();
    m_pGlobal->m_ExtraMsg.m_wBackground[0] = 1;
    m_pGlobal->m_ExtraMsg.m_wBackground[1] = 1;
    m_SavedChat = g_App.rcChat;
    g_App.rcChat = {0, 0, kSideWidth, kSideHeight};
    m_pSide = std::make_unique<CChatMainWnd>();
    g_pChatMainWnd = m_pSide.get();
    m_pSide->Create();
    char line[64];
    for (int i = 0; i < 256; i++) {
      std::snprintf(line, sizeof line, "Ann%d: the public channel's line number %d", i % 7, i);
      // Even i go to kind 1 and odd ones to kind 0, 128 lines each; the first 128 rounds also push
      // a line of kind 3, so public and private lines arrive mixed.
      m_pGlobal->m_TalkMgr.PushLineMsg(i % 2 ? 0 : 1, line, 255);
      if (i < 128) {
        std::snprintf(line, sizeof line, "Bo: a private word %d", i);
        m_pGlobal->m_TalkMgr.PushLineMsg(3, line, 255);
      }
    }
    // Moves the hand-set clock from 500000 to 500600 ahead of the first frame.
    m_Clock.now += 600;  // the box has settled
    // The first frame asks for the pictures, the loop runs the loader until it reports nothing
    // more to do, and the second frame draws with them loaded.
    Frame();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    Frame();
  }
  // The window goes first, while the global data is still there; g_pGlobalData is cleared before
  // its object is freed, and the chat rectangle gets its old value back.
  ~ChatSideBench() {
    m_pSide.reset();
    g_pChatMainWnd = nullptr;
    g_App.rcChat = m_SavedChat;
    g_pGlobalData = nullptr;
    m_pGlobal.reset();
    g_pChatInput = nullptr;
  }

  void Frame() {
    m_Renderer.Frame([this] { m_pSide->Draw(); });
  }

 private:
  BenchRenderer m_Renderer{kSideWidth, kSideHeight};
  CInput m_ChatInput;
  std::unique_ptr<CGlobalData> m_pGlobal;
  RECT m_SavedChat{};
  std::unique_ptr<CChatMainWnd> m_pSide;
};

void BM_ChatSideWindowFrame(benchmark::State& state) {
  ChatSideBench side;
  for (auto _ : state) side.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChatSideWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
