// General dialogs in frames on the headless renderer, driven through the
// program's input road: the dialogs with two buttons, with a choice edit and
// with a countdown's progress line as a golden frame, and a dialog the
// scripted game server opens with 2812 and a click answers with 2015.
#include <gtest/gtest.h>

#include <time.h>

#include <functional>
#include <set>
#include <string>

#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/DrivenFrameFixture.h"
#include "mainwnd/CommonDlgWnd.h"
#include "mainwnd/MainWnd.h"
#include "net/GameNet.h"
#include "support/app/GuiHarness.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace common_dlg_frame_test {

using gamescript::CommonDlgBody;
using gamescript::CommonDlgScript;
using gamescript::Le16;
using gamescript::Message;
using gamescript::PropRecord;

class CommonDlgFrameTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    packwriter::PackWriter pack;
    gui_test::AddDialogPictures(pack, CCommonDlgWnd::kFrame, CCommonDlgWnd::kEditFrame,
                                {{4, 60, 20, 0xF4A4}, {5, 60, 20, 0xFA44}});
    StartDriven(pack, 600, 300);
    g_pCharacter = &player;
    CSelfHelper::FrameMsgs().clear();
  }
  void TearDown() override {
    gui_test::DrivenFrameTest::TearDown();
    test::Free(g_pGameNet);
    g_pCharacter = nullptr;
  }
  // A dialog as the server's message opens it.
  CCommonDlgWnd* Open(const std::string& body, int32_t id) {
    const std::set<CControl*> before = ExtraControlSet();
    SCommonDlgDesc desc{static_cast<int32_t>(body.size()), id, reinterpret_cast<const BYTE*>(body.data())};
    g_pMainWnd->Msg(WND_COMMON_DLG, reinterpret_cast<intptr_t>(&desc), 0);
    for (CControl* dialog : ExtraControlSet()) {
      if (!before.count(dialog)) return static_cast<CCommonDlgWnd*>(dialog);
    }
    return nullptr;
  }

  CCharacter player;
};

TEST_F(CommonDlgFrameTest, DialogsLayOutTheirControlsAndCountdown) {
  // The fixture's fonts draw "A", "B" and "中" only.
  CommonDlgScript twoButtons;
  twoButtons.flags = 0x3;
  twoButtons.text = "AB AAB 中 ABBA";
  CommonDlgScript choice;
  choice.flags = 0xB;
  choice.text = "BA BB";
  choice.choices = std::string("AB\0BA", 5);
  CommonDlgScript timed;
  timed.flags = 0x1;
  timed.text = "B中B";
  timed.countdown = 4;
  CommonDlgScript timedEdit;
  timedEdit.flags = 0x6;
  timedEdit.text = "AAA";
  timedEdit.countdown = 4;
  const CommonDlgScript* scripts[] = {&twoButtons, &choice, &timed, &timedEdit};
  const int places[4][2] = {{0, 0}, {300, 0}, {0, 150}, {300, 150}};
  const DWORD opened = clock.now;
  for (int i = 0; i < 4; i++) {
    CCommonDlgWnd* dlg = Open(CommonDlgBody(*scripts[i]), i);
    ASSERT_NE(dlg, nullptr);
    dlg->MoveScreen(places[i][0], places[i][1]);
    if (i == 3) dlg->m_pEdit->SetText("AB");
  }
  Settle();
  SetTime(opened + 2000);  // the countdowns halfway
  Settle();
  ExpectGuiGolden("common_dlg", "tests/mainwnd/golden/");
}

// The scripted game server opens a dialog; a click on its second button
// sends the reply data back; then a dialog with an edit line sends the typed text.
TEST_F(CommonDlgFrameTest, AServersDialogIsAnsweredByAClick) {
  const int32_t id = 0x00C0FFEE;
  CommonDlgScript ask;
  ask.flags = 0x3;
  ask.text = "AB";
  ask.reply = "quest-7";
  const std::string reply = PropRecord(7, Le16(2)) + PropRecord(5, "quest-7");
  CommonDlgScript pick;
  pick.flags = 0x5;  // OK and an edit line
  pick.text = "BA";
  const std::string pickReply = PropRecord(7, Le16(1)) + PropRecord(6, "AAB") + PropRecord(5, "");
  CScriptServer server({SServerStep::Send(Message(2812, id, 0, 0, 0, CommonDlgBody(ask))),
                        SServerStep::Expect(Message(2015, id, 0, 0, 0, reply)),
                        SServerStep::Send(Message(2812, id + 1, 0, 0, 0, CommonDlgBody(pick))),
                        SServerStep::Expect(Message(2015, id + 1, 0, 0, 0, pickReply))});
  ASSERT_TRUE(server.Start());
  g_pGameNet = new CGameNet(1, g_App.hWnd, 1124, 51);
  g_pGameNet->SetServer(0, "127.0.0.1", server.Port());
  g_pGameNet->Connect(0, false);
  auto dialog = [] {
    return ExtraControlSet().empty() ? nullptr : static_cast<CCommonDlgWnd*>(*ExtraControlSet().begin());
  };
  ASSERT_TRUE(FramesUntil([&] { return dialog() != nullptr; })) << server.Error();
  Settle();
  EXPECT_EQ(dialog()->Style().strText, "AB");
  ClickOn(dialog()->m_pSecondButton);
  ASSERT_TRUE(FramesUntil([&] { return dialog() == nullptr; }));

  // The second: the edit line has the focus and takes the typing.
  ASSERT_TRUE(FramesUntil([&] { return dialog() != nullptr; })) << server.Error();
  Settle();
  Type("AAB");
  Settle();
  EXPECT_STREQ(dialog()->m_pEdit->GetText(), "AAB");
  ClickOn(dialog()->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return dialog() == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace common_dlg_frame_test
