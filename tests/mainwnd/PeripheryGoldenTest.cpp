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
    for (int piece = 0; piece < 9; piece++) {                              // the stretched input background
      interface.Add(4501 + piece, gui_test::Block(8, 8, piece == 4 ? 0xF112 : 0xF66A));
    }
    StartGui(interface, kWidth, kHeight);
    gui_test::WritePatternFonts(dir.Path() + "/data");
    delete g_pFontCache;
    g_pFontCache = new CFontCacheD3D;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  }
  void TearDown() override {
    CSelfHelper::ClearFrameMsgs();
    CBlessBulletinWnd::Offer() = SBlessBulletinOffer();
    gui_test::GuiFrameTest::TearDown();
    CArrangePlayerMgr::Instance().Clear();
  }
  // The pictures arrive through the texture manager after the frame that asks.
  void DrawFrames() {
    DrawRoot();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    DrawRoot();
  }

  static constexpr int kWidth = 380, kHeight = 400;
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
    SRankRecord r;
    std::snprintf(r.szName, sizeof r.szName, "player%d", i);
    r.nRank = 100 + i;
    r.nClass = i;
    r.nJob = i % 3;
    CArrangePlayerMgr::Instance().Append(r);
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

}  // namespace
