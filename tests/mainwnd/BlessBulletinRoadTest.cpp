// The blessing bulletin on the whole road: the scripted game server offers
// it through the socket, the platform queue and the hub; ten frames later the
// window is open, the name and the text are typed and the confirm button
// clicked through the main window's platform queue, and the server reads the
// answer byte for byte.
#include <memory>

#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/BlessBulletinWnd.h"
#include "mainwnd/MainWndRoad.h"
#include "platform/win32/Window.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

std::string BulletinRecord(int type, const std::string& bytes) {
  const int n = static_cast<int>(bytes.size());
  return std::string{char(type), char(type >> 8), char(n), char(n >> 8)} + bytes;
}

class BlessBulletinRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    CBlessBulletinWnd::Offer() = SBlessBulletinOffer();
    // The buttons' pictures, so that they have a size to click.
    for (int style : {584, 585}) {
      for (int piece = 0; piece < 3; piece++) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, piece))] = {40, 20};
      }
    }
  }
  void TearDown() override {
    CBlessBulletinWnd::Offer() = SBlessBulletinOffer();
    MainWndRoadTest::TearDown();
  }
  static void Type(const std::string& text) {
    for (char c : text) test::FrameRoad::Post(WM_CHAR, static_cast<unsigned char>(c), 0, 0);
  }
  CBlessBulletinWnd* Window() {
    return static_cast<CBlessBulletinWnd*>(m_pRoot->FindAutoWnd(AUTO_BLESS_BULLETIN));
  }
};

TEST_F(BlessBulletinRoadTest, TheServersOfferIsAnsweredWithWhatThePlayerTyped) {
  const std::string answer =
      Message(2068, 31, 16, 100, 2,
              BulletinRecord(0, "offer-7") + BulletinRecord(1, "arthur") + BulletinRecord(2, "happy 祝"));
  CScriptServer server({SServerStep::Send(Message(2068, 31, 16, 100, 2, "offer-7")), SServerStep::Expect(answer)});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  // The offer arrives; its window opens on the tenth frame after it.
  ASSERT_TRUE(FramesUntil([] { return CBlessBulletinWnd::Offer().head.recog == 31; }));
  int frames = 0;
  ASSERT_TRUE(FramesUntil([&] { return Window() != nullptr || ++frames > 20; }));
  EXPECT_EQ(frames, CBlessBulletinWnd::kOpenDelayFrames);
  CBlessBulletinWnd* wnd = Window();
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->GetFocusControl() == wnd->m_pName; }));

  Type("arthur");
  ClickOn(wnd->m_pText);
  Type("happy 祝");
  ASSERT_TRUE(FramesUntil([&] { return std::string(wnd->m_pText->GetText()) == "happy 祝"; }))
      << wnd->m_pText->GetText();
  EXPECT_STREQ(wnd->m_pName->GetText(), "arthur");
  ClickOn(wnd->m_pConfirm);
  ASSERT_TRUE(FramesUntil([&] { return Window() == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
