// The main window on the whole road: the root of MainWndTest driven through
// the real platform message queue and frame loop, with a game connection to a
// scripted server when a test opens one.
#pragma once

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "data/Good.h"
#include "engine/core/AppState.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "net/GameNet.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/FrameRoad.h"
#include "support/app/MainWndFixture.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/GameScript.h"

namespace mainwnd_test {

// An item record as the server sends it, with its unit price.
inline std::string PricedImage(uint32_t serial, const char* name, uint16_t amount, uint32_t price) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.name = name;
  item.amount = amount;
  packwriter::Bytes image = packwriter::ItemImageBytes(item);
  std::string out(image.begin(), image.end());
  out.replace(GOOD_OFS_PRICE, 4, gamescript::Le32(price));
  return out;
}

class MainWndRoadTest : public MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    road.Open(m_pGraphic);
  }
  void TearDown() override {
    g_pGameNet = nullptr;
    net.reset();
    road.Close();
    MainWndTest::TearDown();
    platform::ResetWindowSystem();
  }

  // The game connection to the server on `port`; the connect completes later,
  // as a non-blocking connect does.
  void ConnectGame(int port) {
    net = std::make_unique<CGameNet>(1, g_App.hWnd, WM_GAME_SOCKET, 51);
    g_pGameNet = net.get();
    net->SetServer(0, "127.0.0.1", port);
    net->Connect(0, false);
  }
  bool FramesUntil(const std::function<bool()>& done) { return road.FramesUntil(done); }
  // A left click on the middle of a control, through the platform queue.
  static void ClickOn(const CControl* control) {
    ClickAt(control->m_nScreenX + control->m_nWidth / 2, control->m_nScreenY + control->m_nHeight / 2);
  }
  // The message box's frames (plain and with an edit) at a size that holds
  // its buttons and check box, so that they take clicks.
  static void SizeMsgBoxFrames() {
    for (int frame : {CCtrlMsgBoxS::kFrame, CCtrlMsgBoxS::kInputFrame}) {
      for (int state = 0; state < 2; state++) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(frame, state))] = {300, 150};
      }
    }
  }
  // Clicks the OK of the message box that opens, once a frame has drawn it,
  // and waits for the box to close; what it asked. The box's frames want
  // their size (SizeMsgBoxFrames) for the OK to lie inside it.
  tagMsgBoxInfo AnswerBox() {
    CCtrlMsgBoxS* box = nullptr;
    EXPECT_TRUE(FramesUntil([&] {
      box = static_cast<CCtrlMsgBoxS*>(g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
      return box != nullptr && box->m_pOkButton != nullptr;
    })) << "no message box opened";
    if (!box) return tagMsgBoxInfo{};
    const tagMsgBoxInfo asked = box->Request();
    road.RunUntilFrame();  // laid out and drawn once
    ClickOn(box->m_pOkButton);
    EXPECT_TRUE(FramesUntil([&] { return !m_pRoot->HasChild(box); })) << asked.strText;
    return asked;
  }
  // The text of the box whose OK was clicked (see AnswerBox).
  std::string ClickBoxOk() { return AnswerBox().strText; }
  // The three faces of each button look at one size, so that the buttons
  // take clicks.
  static void SizeLooks(std::initializer_list<int> looks, int width = 40, int height = 20) {
    for (int look : looks) {
      for (int face = 0; face < 3; face++) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, face))] = {width, height};
    }
  }
  // A left click at a point of the screen, through the platform queue.
  static void ClickAt(int x, int y) {
    platform::NoteCursorPos(POINT{x, y});
    test::FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
    test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    test::FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  }

  // A key pressed and released, through the platform queue.
  static void PressKey(int key) {
    test::FrameRoad::Post(WM_KEYDOWN, key, 0, 0);
    test::FrameRoad::Post(WM_KEYUP, key, 0, 0);
  }

  // A double click at a point of the screen, as the platform posts one: a
  // click, then the double click's press and its release.
  static void DoubleClickAt(int x, int y) {
    ClickAt(x, y);
    test::FrameRoad::Post(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
    test::FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  }

  // A press and a release at a point of a window, through the platform queue.
  static void PressAt(const CControl* wnd, int x, int y) {
    PointAt(wnd, x, y);
    const int sx = wnd->m_nScreenX + x, sy = wnd->m_nScreenY + y;
    test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, sx, sy);
    test::FrameRoad::Post(WM_LBUTTONUP, 0, sx, sy);
  }
  // The pointer moved to a point of a window, through the platform queue.
  static void PointAt(const CControl* wnd, int x, int y) {
    const int sx = wnd->m_nScreenX + x, sy = wnd->m_nScreenY + y;
    platform::NoteCursorPos(POINT{sx, sy});
    test::FrameRoad::Post(WM_MOUSEMOVE, 0, sx, sy);
  }
  // A double click at a point of a window, through the platform queue.
  static void DoubleClickIn(const CControl* wnd, int x, int y) {
    DoubleClickAt(wnd->m_nScreenX + x, wnd->m_nScreenY + y);
  }
  test::FrameRoad road;
  std::unique_ptr<CGameNet> net;
};

}  // namespace mainwnd_test
