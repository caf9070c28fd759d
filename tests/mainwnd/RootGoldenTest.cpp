// One frame of the root window drawn by the real renderer on the headless
// device: the tests' sample windows with their names and close buttons, a hover tip,
// the software cursor, and under the pointer the held item (one image) or the
// skill being cast (the other). Regenerate the images on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "gui/GuiHooks.h"
#include "data/WindowHelpMgr.h"
#include "mainwnd/SampleAutoWnds.h"
#include "mainwnd/WndHelpWnd.h"
#include "support/app/XmlFixture.h"
#include "platform/win32/Window.h"
#include "world/Character.h"
#include "world/MagicDataMgr.h"

namespace {

using gui_test::Framed;

constexpr char kGoldenFolder[] = "tests/mainwnd/golden/";
constexpr int kWidth = 320, kHeight = 200;
constexpr int kPointerX = 150, kPointerY = 120;
constexpr int kItemLooks = 30, kSkill = 7, kSkillIcons = 3321;  // skill 7's pictures

class RootGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter interface;
    interface.Add(GetSkinTexId(4, 0), Framed(8, 8, 0xFFFF, 0xFC00));                // close buttons
    interface.Add(kSkillIcons + 2, Framed(16, 16, 0xFFFF, 0xF0AF));                  // the skill's icon
    // The help pop-up: its frame pieces (corners, edges, dividers), its close
    // button and the help buttons of the windows that have help.
    for (int piece = 0; piece < CCtrlWindowS::FRAME_PIECES; piece++) {
      interface.Add(CWndHelpWnd::kFirstFramePicture + piece, Framed(6, 6, 0xF00F, 0xF8AC));
    }
    interface.Add(GetSkinTexId(CWndHelpWnd::kCloseButtonLook, 0), Framed(10, 10, 0xFFFF, 0xFF00));
    interface.Add(GetSkinTexId(451, 0), Framed(10, 10, 0xFFFF, 0xF0F0));
    // The packs open when the pack reader is made.
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    packwriter::PackWriter items, cursors;
    items.Add(kItemLooks, Framed(24, 24, 0xF840, 0xFCA4));
    cursors.Add(1, Framed(10, 14, 0xF000, 0xFFFF));
    ASSERT_TRUE(items.Write(data + "/items.sgl"));
    ASSERT_TRUE(cursors.Write(data + "/cursor.sgl"));
    StartGui(interface, kWidth, kHeight);
    gui_test::UsePatternFonts(data);
    g_pCharacter = &m_Player;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    mainwnd_test::PlugSampleAutoWnds(*g_pMainWnd);
    g_nCursorKind = 1;
    g_pGraphic->SetSelfCursor(1);
  }
  void TearDown() override {
    CMagicDataMgr::ClearCastSkill();
    g_pCharacter = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }

  // Two sample windows, the pointer resting on the second one's tip.
  void OpenWindows() {
    g_pMainWnd->Msg(AUTO_SHOPPING_MALL_TRADE, AUTO_TYPE_OPEN, 0);
    g_pMainWnd->Msg(AUTO_SHOPPING_MALL_TRADE, AUTO_TYPE_MOVE, PackXY(8, 8));
    g_pMainWnd->Msg(AUTO_BLESS_TIME, AUTO_TYPE_OPEN, 0);
    g_pMainWnd->Msg(AUTO_BLESS_TIME, AUTO_TYPE_MOVE, PackXY(100, 100));
    CControl* stub = g_pMainWnd->FindAutoWnd(AUTO_BLESS_TIME);
    stub->SetTips("ABC tip");
    g_pInput->WndMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(PackXY(kPointerX, kPointerY)));
    g_pMainWnd->Msg(INPUT_MOUSEMOVE, PackXY(kPointerX, kPointerY), 0);
    stub->m_nHoverStart = -100;  // resting there long enough for the tip
  }
  // The pictures arrive through the texture manager after the frame that asks.
  void DrawFrames() {
    DrawRoot();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    DrawRoot();
  }

  CCharacter m_Player;
};

TEST_F(RootGoldenTest, HeldItemUnderThePointer) {
  OpenWindows();
  m_Player.m_nHoldMode = 1;
  m_Player.m_HandItem.SetLooks(kItemLooks);
  DrawFrames();
  ExpectGuiGolden("root_frame_held_item", kGoldenFolder);
}

TEST_F(RootGoldenTest, CastSkillUnderThePointer) {
  OpenWindows();
  CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, kSkill, 1, 0, kPointerX - 10, kPointerY);
  DrawFrames();
  ExpectGuiGolden("root_frame_cast_skill", kGoldenFolder);
}

// Three help pop-ups beside their windows: one of an entry with a size, one
// of an entry without (200 wide, as high as its window) and one for a window
// without an entry (its base size, only the close button).
TEST_F(RootGoldenTest, HelpPopUpsSizedBareAndWithoutAnEntry) {
  test::InitFromXml(g_WindowHelpMgr,
                    "<help><wnd Name='CSampleWndA' Width='140' Height='100'>Sized help: a text that wraps at the "
                    "viewer's width&rtn;and a second paragraph line</wnd><wnd Name='CSampleWndC'>Bare help</wnd></help>");
  // The second window is made taller, so that its pop-up, as high as the
  // window, has room for a line.
  const struct {
    UINT code;
    int x, y, height, helpX, helpY;
  } windows[] = {{AUTO_CUT_PRICE_TRADE, 4, 150, 40, 300, 186}, {AUTO_SHOPPING_MALL_TRADE, 4, 4, 40, 172, 4}, {AUTO_BLESS_TIME, 4, 50, 60, 110, 118}};
  for (const auto& w : windows) {
    g_pMainWnd->Msg(w.code, AUTO_TYPE_OPEN, 0);
    g_pMainWnd->Msg(w.code, AUTO_TYPE_MOVE, PackXY(w.x, w.y));
    CCtrlWindowSAuto* target = g_pMainWnd->FindAutoWnd(static_cast<int>(w.code));
    target->ReSize(target->m_nWidth, w.height);
    g_pMainWnd->Msg(WND_WINDOW_HELP, 1, reinterpret_cast<intptr_t>(target));
    g_pMainWnd->HelpWnds().back()->Move(w.helpX, w.helpY);
  }
  DrawFrames();
  ExpectGuiGolden("help_popups", kGoldenFolder);
  while (!g_pMainWnd->HelpWnds().empty()) {
    g_pMainWnd->Msg(WND_WINDOW_HELP, 0, reinterpret_cast<intptr_t>(g_pMainWnd->HelpWnds().back()));
  }
  g_WindowHelpMgr.Clear();
}

}  // namespace
