// One frame of each window base drawn by the real renderer on the headless
// device from a small interface pack: a paged window with its overlay, a
// framed paged window, a skinned window with a close button, a lighting panel,
// a progress line and a cell bar, and an auto-managed window with its title and
// help button. Regenerate the image on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R gui.
#include <gtest/gtest.h>

#include "data/WindowHelpMgr.h"
#include "support/app/XmlFixture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowQ.h"
#include "gui/CtrlWindowSAuto.h"
#include "gui/GuiFrameFixture.h"

namespace {

using gui_test::Framed;

constexpr int kFrameWidth = 200, kFrameHeight = 120;

class PanelWnd : public CCtrlWindowS {
  DECLARE_WINDOW_CLASS_VALUES(4, 40, 200)

 public:
  void OnDraw() override {
    DrawLightingRect(0xFF4060A0, 6, 6, 40, 14);
    DrawPerLine(RECT{6, 26, 40, 3}, 0.5f, 1);
    DrawBar(6, 34, 4, 0.6f, 0);
  }
};

class HelpWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(100, 40, 201)
};
CTagClass HelpWnd::s_TagClass("HelpWnd", &CCtrlWindowSAuto::s_TagClass, sizeof(HelpWnd), &NewTagObject<HelpWnd>,
                              "HelpWnd", 1);

class WindowBaseGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    pack.Add(100, Framed(60, 30, 0xF888, 0xF335));     // paged: page 0 normal
    pack.Add(101, Framed(12, 8, 0xFFF0, 0xFF80));      // its overlay
    pack.Add(300, Framed(50, 30, 0xF8F8, 0xF353));     // framed paged: page 0, normal, variant 0
    pack.Add(400, Framed(90, 50, 0xFAAA, 0xF224));     // skinned frame 200, normal
    pack.Add(402, Framed(80, 40, 0xFAAA, 0xF242));     // skinned frame 201, normal
    pack.Add(GetSkinTexId(4, 0), Framed(8, 8, 0xFFFF, 0xFC00));      // close button
    pack.Add(GetSkinTexId(451, 0), Framed(10, 10, 0xFFFF, 0xF0C0));  // help button
    pack.Add(2626, Framed(4, 4, 0xF0F0, 0xF0F0));      // bar cell
    pack.Add(2627, Framed(2, 10, 0xFCCC, 0xFCCC));     // bar left end
    pack.Add(2628, Framed(1, 10, 0xF666, 0xF666));     // bar middle, stretched
    pack.Add(2629, Framed(2, 10, 0xFCCC, 0xFCCC));     // bar right end
    StartGui(pack, kFrameWidth, kFrameHeight);
    g_pGameData->m_Config.m_dwCurColor[1] = 0xFF202020;
    g_pGameData->m_Config.m_dwCurColor[3] = 0xFF20C020;
    test::InitFromXml(g_WindowHelpMgr, "<help><wnd Name='HelpWnd'/></help>");
  }
  void TearDown() override {
    g_WindowHelpMgr.Clear();
    gui_test::GuiFrameTest::TearDown();
  }
};

TEST_F(WindowBaseGoldenTest, EveryWindowBase) {
  auto* paged = new CCtrlWindowQ;
  g_pMainWnd->AddControl(paged, -1);
  ASSERT_TRUE(paged->Create(g_pMainWnd, 4, 4, 100, 1, 0));
  auto* framed = new CCtrlWindowR;
  framed->m_nFrameBase = 300;
  g_pMainWnd->AddControl(framed, -1);
  ASSERT_TRUE(framed->Create(g_pMainWnd, 70, 4, 0, 1, 0));
  auto* panel = new PanelWnd;
  g_pMainWnd->AddControl(panel, -1);
  ASSERT_TRUE(panel->Create(g_pMainWnd, 0));
  panel->SetCloseButton(78, 4, 4);
  auto* help = new HelpWnd;
  g_pMainWnd->AddControl(help, -1);
  ASSERT_TRUE(help->Create(g_pMainWnd, 0));
  help->SetAutoTitle("AB\xD6\xD0");
  help->SetTitlePos(40, 4);
  ASSERT_EQ(help->m_nWidth, 90);  // widened by the help button

  DrawRoot();  // the bar's pictures arrive through the texture manager
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawRoot();
  ExpectGuiGolden("window_bases");
}

}  // namespace
