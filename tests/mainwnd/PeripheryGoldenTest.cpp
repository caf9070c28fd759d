// Frames of the HUD's periphery windows drawn by the real renderer on the
// headless device. Regenerate the images on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/GuiFrameFixture.h"
#include "mainwnd/ArrangePlayerWnd.h"
#include "mainwnd/BlessBulletinWnd.h"
#include "mainwnd/LoudSpeakerWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/NewbiePrompt.h"
#include "mainwnd/EventsBoardWnd.h"
#include "mainwnd/ServiceWnd.h"
#include "engine/game/GlobalData.h"
#include "platform/win32/Shell.h"
#include <memory>
#include "model/help/NewBieGuide.h"
#include "mainwnd/WeatherButton.h"
#include "garden/GardenMgr.h"
#include "gui/HoverTipBox.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "platform/win32/Clock.h"
#include "tools/server/GameScript.h"
#include "world/SelfHelper.h"

namespace {

using gui_test::Framed;

constexpr char kPeripheryGoldenFolder[] = "tests/mainwnd/golden/";

class PeripheryGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter interface;
    interface.Add(GetSkinTexId(1, 0), Framed(12, 12, 0xFFFF, 0xFC00));    // close button
    interface.Add(GetSkinTexId(584, 0), Framed(60, 22, 0xFFFF, 0xF0A0));  // confirm
    interface.Add(GetSkinTexId(585, 0), Framed(60, 22, 0xFFFF, 0xFA00));  // cancel
    interface.Add(8982, Framed(304, 22, 0xF888, 0xF224));                 // the name's input background
    for (int id = 7800; id <= 7817; id++) interface.Add(id, gui_test::Block(40, 12, 0xF0F0));  // arrival
    for (int id = 7964; id < 7967; id++) interface.Add(id, Framed(31, 32, 0xFFFF, 0xFF80));      // sunny
    interface.Add(7502, Framed(48, 64, 0xFFFF, 0xF8C4));                     // a guide portrait
    interface.Add(GetSkinTexId(692, 0), Framed(50, 20, 0xFFFF, 0xF4A4));      // the guide box's OK
    interface.Add(GetSkinTexId(252, 0), Framed(140, 22, 0xFFFF, 0xF46A));     // the service rows
    for (int piece = 0; piece < 9; piece++) {                              // the stretched input background
      interface.Add(4501 + piece, gui_test::Block(8, 8, piece == 4 ? 0xF112 : 0xF66A));
    }
    StartGui(interface, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  }
  void TearDown() override {
    CSelfHelper::ClearFrameMsgs();
    CBlessBulletinWnd::Offer() = SBlessBulletinOffer();
    g_HoverTipBox.Reset();
    gui_test::GuiFrameTest::TearDown();
    CArrangePlayerMgr::s_Players.clear();
  }
  // The pictures arrive through the texture manager after the frame that asks.
  void DrawFrames() {
    DrawRoot();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    DrawRoot();
  }

  static constexpr int kWidth = 640, kHeight = 480;
};

// An offer of 200 bytes of text (shown as 73 characters), with a name and a
// text typed.
TEST_F(PeripheryGoldenTest, BlessBulletinWithANameAndAText) {
  const std::string offer = gamescript::Message(2068, 1, 16, 200, 0, "offer");
  ASSERT_TRUE(CBlessBulletinWnd::SetBlessBulletin(reinterpret_cast<const BYTE*>(offer.data()),
                                                  static_cast<int>(offer.size())));
  g_pMainWnd->Msg(AUTO_BLESS_BULLETIN, AUTO_TYPE_OPEN, 0);
  g_pMainWnd->Msg(AUTO_BLESS_BULLETIN, AUTO_TYPE_MOVE, PackXY(10, 10));
  auto* wnd = static_cast<CBlessBulletinWnd*>(g_pMainWnd->FindAutoWnd(AUTO_BLESS_BULLETIN));
  ASSERT_NE(wnd, nullptr);
  wnd->m_pName->SetText("arthur");
  wnd->m_pText->SetText("happy birthday, from all of us");
  DrawFrames();
  ExpectGuiGolden("bless_bulletin", kPeripheryGoldenFolder);
}

// Eleven records: the text rows step 25 pixels, the highlight rows 24, so the
// tenth text row lies in the hovered tenth highlight row and the eleventh
// below every row. Jobs and classes in the third column (digits of the
// pattern font show the ranking numbers; the Chinese names are blank).
TEST_F(PeripheryGoldenTest, RankingListWithTheTenthRowHovered) {
  for (int i = 0; i < 11; i++) {
    SArrangePlayer r = {};
    std::snprintf(r.szName, sizeof r.szName, "player%d", i);
    r.nValue = 100 + i;
    r.nSex = i;
    r.nProfession = i % 3;
    CArrangePlayerMgr::s_Players.push_back(r);
  }
  g_pMainWnd->Msg(AUTO_ARRANGE_PLAYER, AUTO_TYPE_OPEN, 0);
  g_pMainWnd->Msg(AUTO_ARRANGE_PLAYER, AUTO_TYPE_MOVE, PackXY(10, 10));
  CCtrlWindowSAuto* wnd = g_pMainWnd->FindAutoWnd(AUTO_ARRANGE_PLAYER);
  ASSERT_NE(wnd, nullptr);
  g_pMainWnd->m_nPointerX = 10 + 100;
  g_pMainWnd->m_nPointerY = 10 + 330;
  DrawFrames();
  ExpectGuiGolden("ranking_list", kPeripheryGoldenFolder);
}

// The loudspeaker panel with two lines standing 5 pixels above a game panel
// and a chat bar, its arrival animation at its first picture; and the weather
// button hovered, its tip panel under the pointer.
TEST_F(PeripheryGoldenTest, LoudSpeakerOverTheChatAreaAndTheWeatherButtonsTip) {
  platform::ScopedManualClock clock;
  clock.now = 1000;
  CMainWnd& root = *g_pMainWnd;
  auto part = [&](int y, int height, DWORD colour) {
    auto* c = new CControlContainer;
    root.AddControl(c, -1);
    c->Create(&root, 0, y, kWidth, height, CS_FILLBACK, colour, nullptr);
    return c;
  };
  root.m_pGamePanel = part(kHeight - 60, 60, 0xFF304050);
  root.m_pExtraMsg = part(kHeight - 60 - 80, 80, 0xFF203020);
  CTextContext doc;
  doc.PushMsg(12, "LOUD: first line", 255, 0, nullptr, -1, 1, 0);
  doc.PushMsg(12, "LOUD: second line", 255, 0, nullptr, -1, 1, 0);
  auto* speaker = new CLoudSpeakerWnd;
  root.AddControl(speaker, -1);
  speaker->Create(&root, 0, 0, 0, 0, CS_NOBACK, 0, nullptr);
  speaker->m_pViewer->SetDoc(&doc);
  speaker->Refresh();
  speaker->UpdatePos();

  CGardenMgr::Forecast(0).m_wKind = 9;  // read as sunny
  auto* weather = new CWeatherButton;
  root.AddControl(weather, -1);
  weather->Create(&root, 300, 20, 0, 0, CS_NOBACK, 0, nullptr);
  weather->OnMouseEnter(5, 5);
  root.m_nPointerX = 200;
  root.m_nPointerY = 60;

  DrawRoot();
  while (g_pTexManage->RunLoaderOnce()) {
  }
  Begin(0xFF000000);
  root.Draw();
  speaker->DrawLoudSpeaker();
  End();
  ExpectGuiGolden("loudspeaker_weather", kPeripheryGoldenFolder);
  speaker->m_pViewer->SetDoc(nullptr);
  root.m_pGamePanel = root.m_pExtraMsg = nullptr;
  CGardenMgr::Forecast(0).m_wKind = 0;
}

// The guide's prompt beside the lower left corner with its portrait hanging
// left of it, and a guide's message box with the portrait and the OK look of
// a running house guide.
TEST_F(PeripheryGoldenTest, NewbiePromptAndGuideBox) {
  auto* seq = new CNewBieGuideSeq;
  seq->m_wStep = 5;
  g_HouseGuide.AddStep(seq);
  g_HouseGuide.GotoStep(5);
  const std::string text = "Walk to the well and talk to Ann.";
  g_NewbiePromptMsgMgr.SetMsg(CNewbiePromptMsgMgr::GUIDE_HOUSE, 2, 5, text.c_str(), static_cast<int>(text.size()));
  ASSERT_NE(g_pMainWnd->FindAutoWnd(AUTO_NEWBIE_PROMPT_MSG), nullptr);
  tagMsgBoxInfo info;
  info.strText = "OK moves the guide on.";
  info.dwFlags = MSGBOX_GUIDE | MSGBOX_PORTRAIT;
  info.wValue1 = 2;
  CMsgBoxMgr::PushMsg(info);
  auto* box = static_cast<CNewbieMsgBox*>(g_pMainWnd->GetSonCtrl(&CNewbieMsgBox::s_TagClass));
  ASSERT_NE(box, nullptr);
  box->MoveScreen(300, 20);
  DrawFrames();
  ExpectGuiGolden("newbie_prompt_guide_box", kPeripheryGoldenFolder);
  CMsgBoxMgr::Clear();
  g_NewbiePromptMsgMgr = CNewbiePromptMsgMgr();
  g_HouseGuide.Clear();
}

// The events board with a day's text in its viewer and the site's link
// below, and the customer-service window with its six rows.
TEST_F(PeripheryGoldenTest, EventsBoardAndServiceWindow) {
  dir.Write("data/game.ini", "[Config]\r\nWebSite=https://www.example/\r\nServiceHotline=400-123\r\n");
  auto global = std::make_unique<CGlobalData>();
  g_pGlobalData = global.get();
  g_pMainWnd->Msg(WND_EVENTS_BOARD, 1, 0);
  g_pGlobalData->m_Board.PushMsg(12, "09:00 fishing contest at the lake", 255, 0, nullptr, -1, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pEventsBoard, nullptr);
  static_cast<CEventsBoardWnd*>(g_pMainWnd->m_pEventsBoard)->MoveScreen(4, 4);
  g_pMainWnd->Msg(WND_SERVICE, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pServiceWnd, nullptr);
  static_cast<CServiceWndQ*>(g_pMainWnd->m_pServiceWnd)->MoveScreen(440, 230);
  DrawFrames();
  ExpectGuiGolden("events_board_service", kPeripheryGoldenFolder);
  g_pMainWnd->Msg(WND_EVENTS_BOARD, 0, 0);
  g_pMainWnd->Msg(WND_SERVICE, 0, 0);
  g_pGlobalData = nullptr;
}

}  // namespace
