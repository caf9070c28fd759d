// Controls driven through the whole road of the program's input: window
// messages posted to the main window, the platform queue, the window
// procedure, CInput and the frame loop's pass, which drains the input into the
// root and draws the frame with the real renderer on the headless device. The
// frames are compared with golden images in tests/gui/golden/.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "engine/app/App.h"
#include "gui/GuiFrameFixture.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/WindowSystem.h"
#include "platform/win32/Window.h"
#include "support/app/Globals.h"
#include "support/platform/Poll.h"

namespace gui_test {

class DrivenFrameTest : public GuiFrameTest {
 protected:
  // The interface pack, the renderer of width x height, the root, the main
  // window of the platform and the message hub the frame loop wants.
  void StartDriven(const packwriter::PackWriter& pack, int width, int height) {
    platform::ResetWindowSystem();
    platform::ResetKeyboard();
    g_App = SAppState{};
    m_bCaretGlyph = true;
    StartGui(pack, width, height);
    ASSERT_NE(test::CreateMainWindow(), nullptr);
    renderer->SetFrameControl(50);
    g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
    g_pInput->EnableChar(1);
    g_pInput->EnableMouseMove(1);
    g_pInput->EnableDoubleClick(1);
    g_pInput->Acquire();
  }
  void TearDown() override {
    test::Free(g_pGameControl);
    // Entering the game may have opened the chat side window.
    test::Free(g_pChatMainWnd);
    GuiFrameTest::TearDown();
    platform::ResetWindowSystem();
    platform::ResetKeyboard();
  }

  void Post(UINT message, WPARAM wParam, LPARAM lParam) { PostMessage(g_App.hWnd, message, wParam, lParam); }
  void MouseTo(int x, int y) { Post(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
  void Press(int x, int y) { Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  void Release(int x, int y) { Post(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
  void Click(int x, int y) {
    MouseTo(x, y);
    Press(x, y);
    Release(x, y);
  }
  void DoubleClick(int x, int y) {
    Click(x, y);
    Post(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    Release(x, y);
  }
  void Wheel(int notches, int x, int y) {
    Post(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(notches * 120)) << 16, MAKELPARAM(x, y));
  }
  // A key as the keyboard sends it (with a scan code, so that Enter and
  // Backspace also become characters); held keys stay down until released.
  void KeyDown(UINT vk) { Post(WM_KEYDOWN, vk, static_cast<LPARAM>(1 | 0x2Au << 16)); }
  void KeyUp(UINT vk) { Post(WM_KEYUP, vk, static_cast<LPARAM>(1 | 0x2Au << 16 | 3u << 30)); }
  void Key(UINT vk) {
    KeyDown(vk);
    KeyUp(vk);
  }
  // A key with a modifier held: the controls read the modifier while the
  // frame drains the input, so the modifier is let go after that frame.
  void Chord(UINT modifier, UINT vk) {
    KeyDown(modifier);
    Key(vk);
    RunUntilFrame();
    KeyUp(modifier);
    RunUntilFrame();
  }
  // Typed text: one character message per GBK byte.
  void Type(const std::string& bytes) {
    for (unsigned char c : bytes) Post(WM_CHAR, c, 1);
  }

  // Moves the clock; the next frame is due at once and draws.
  void SetTime(DWORD ms) {
    clock.now = ms;
    renderer->ResetFrameClock();
  }

  // Moves the clock on to the next whole second and draws a frame there. A
  // wait on a server's thread ends after a varying number of frames, so a
  // shot taken after one catches what pulses with the clock (a blinking
  // button) at a varying phase; from here it is always the same.
  void FrameAtWholeSecond() {
    SetTime((clock.now / 1000 + 1) * 1000);
    RunUntilFrame();
  }

  // Frames until the condition holds, within a minute of frames and of real
  // time (a scripted server answers from its own thread); `afterFrame` runs
  // after each frame.
  bool FramesUntil(const std::function<bool()>& done, const std::function<void()>& afterFrame = nullptr) {
    test::FrameWaitLimit limit(60000);
    while (!done() && !limit.Spent()) {
      RunUntilFrame();
      if (afterFrame) afterFrame();
    }
    return done();
  }

  // Frames while the texture manager loads what they ask for: afterwards
  // every picture and glyph drawn is in the cache.
  void Settle() {
    for (int i = 0; i < 3; i++) {
      RunUntilFrame();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
    RunUntilFrame();
  }
  // A click in the middle of a control.
  void ClickOn(const CControl* c) { Click(c->m_nScreenX + c->m_nWidth / 2, c->m_nScreenY + c->m_nHeight / 2); }

  // Dispatches what is queued, then runs passes until a frame has been drawn.
  void RunUntilFrame() {
    int exitCode = 0;
    const int frames = renderer->GetFrameCount();
    for (int i = 0; i < 200 && renderer->GetFrameCount() == frames; i++) ASSERT_TRUE(RunFramePass(&exitCode));
    ASSERT_NE(renderer->GetFrameCount(), frames);
  }
};

}  // namespace gui_test
