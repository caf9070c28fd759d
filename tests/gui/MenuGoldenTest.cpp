// A pop-up menu drawn by the real renderer on the headless device, from a
// small interface pack and the real font cache. Regenerate the image on
// purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R gui.
#include <gtest/gtest.h>

#include "engine/core/SharedTables.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/GuiFrameFixture.h"
#include "gui/MenuManager.h"
#include "platform/win32/Window.h"

namespace {

using gui_test::Framed;

constexpr int kMenuFrameWidth = 96, kMenuFrameHeight = 64;

class MenuGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    BuildShareText();
    packwriter::PackWriter pack;
    // The entry button's three faces, 56 x 14.
    pack.Add(GetSkinTexId(CCtrlMenuWndQ::kButtonLook, 0), Framed(56, 14, 0xF556, 0xF223));
    pack.Add(GetSkinTexId(CCtrlMenuWndQ::kButtonLook, 1), Framed(56, 14, 0xFAAB, 0xF447));
    pack.Add(GetSkinTexId(CCtrlMenuWndQ::kButtonLook, 2), Framed(56, 14, 0xFFF8, 0xF112));
    StartGui(pack, kMenuFrameWidth, kMenuFrameHeight);
    g_pGameData->m_dwColorTable[255] = 0xFFFFFFFF;
    g_pGameData->m_Config.m_dwCurColor[0] = 0xFFFFC000;
    g_pGameData->m_Config.m_dwCurColor[2] = 0xFF80FFFF;
  }
  void TearDown() override {
    gui_test::GuiFrameTest::TearDown();
    FreeShareText();
  }
};

TEST_F(MenuGoldenTest, ThreeEntriesAtTheRightEdgeOneOfThemHovered) {
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  menu.AddItem(tagMenuItem{}.Set(700, 0, 0, "AB"));
  menu.AddItem(tagMenuItem{}.Set(700, 1, 0, "\xD6\xD0" "A"));
  menu.AddItem(tagMenuItem{}.Set(526, 0, 0, "X"));
  menu.EndMenu();
  menu.m_nX = 90;  // shifted left to fit: x 40
  menu.m_nY = 60;  // opening upward: y 18
  menu.m_bUpward = 1;
  g_pMainWnd->Msg(526, 1, 0);
  CCtrlMenuWndQ* popup = g_pMainWnd->m_pPopupMenu;
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->m_nScreenX, 40);
  ASSERT_EQ(popup->m_nScreenY, 18);
  const int hx = popup->m_Buttons[1]->m_nScreenX + 5, hy = popup->m_Buttons[1]->m_nScreenY + 5;
  g_pInput->WndMessage(WM_MOUSEMOVE, 0, MAKELPARAM(hx, hy));
  g_pMainWnd->Msg(260, PackXY(hx, hy), 0);
  ASSERT_EQ(g_pMainWnd->GetHoverWnd(), popup->m_Buttons[1]);

  DrawRoot();
  ExpectGuiGolden("popup_menu");
}

}  // namespace
