// A window with a caption and skinned buttons in each state, drawn by the real
// renderer on the headless device, the real texture loading from a small
// interface pack and the real font cache. Regenerate the image on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R gui.
#include <gtest/gtest.h>

#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "gui/GuiFrameFixture.h"

namespace {

using gui_test::Framed;

constexpr int kWidth = 96, kHeight = 48;

// A 20 x 12 button face: a border of one colour around another.
packwriter::Bytes Face(uint16_t border, uint16_t inside) { return Framed(20, 12, border, inside); }

using gui_test::Block;

// The window draws its caption over its filled, framed background.
class CaptionWindow : public CCtrlWindow {
 public:
  void OnDraw() override { TextOut(3, 2, "AB\xD6\xD0", 0xFFFFFF00, 0, 0, 0, 1); }
};

class GuiGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    pack.Add(GetSkinTexId(4, 0), Face(0xF888, 0xF246));  // normal
    pack.Add(GetSkinTexId(4, 1), Face(0xFFFF, 0xF38A));  // hover
    pack.Add(GetSkinTexId(4, 2), Face(0xFFF0, 0xF124));  // pressed
    for (int i = 0; i < 3; i++) pack.Add(GetSkinTexId(5, i), Block(8, 10, i ? 0xF4C4 : 0xF484));  // scroll thumb
    pack.Add(GetSkinTexId(6, 0), Block(10, 40, 0xF334));                                  // scroll track
    pack.Add(2174, Block(3, 20, 0xF666));  // the input bar: left, middle, right
    pack.Add(2175, Block(1, 20, 0xF444));
    pack.Add(2176, Block(3, 20, 0xF666));
    StartGui(pack, kWidth, kHeight);
    g_pGameData->m_dwColorTable[255] = 0xFFFFFFFF;
    g_pGameData->m_Config.m_dwCurColor[0] = 0xFF00FF00;
    g_pGameData->m_Config.m_dwCurColor[2] = 0xFF00FFFF;
  }
};

TEST_F(GuiGoldenTest, WindowWithCaptionAndButtonsInEveryState) {
  auto* window = new CaptionWindow;
  g_pMainWnd->AddControl(window, 0);
  window->Create(g_pMainWnd, 2, 2, 92, 44, CS_FILLBACK, 0xFF303850, nullptr);
  window->SetFrame(1, 0xFFA0A0A0);
  CCtrlButtonS* buttons[5] = {};
  for (int i = 0; i < 5; i++) window->CreateButton(3 + 17 * i, 16 + (i % 2) * 12, &buttons[i], 4, 1, 1, nullptr);
  buttons[0]->SetText("A");
  buttons[2]->m_bLeftHeld = 1;   // pressed
  buttons[3]->SetEnable(0);      // grey
  buttons[4]->m_bCheckBox = 1;   // a set check box shows the pressed face
  buttons[4]->m_nMaxState = 1;
  buttons[4]->SetState(1);
  // The pointer rests on the second button: it is hovered.
  const int hx = buttons[1]->m_nScreenX + 5, hy = buttons[1]->m_nScreenY + 5;
  g_pInput->WndMessage(WM_MOUSEMOVE, 0, MAKELPARAM(hx, hy));
  g_pMainWnd->Msg(260, PackXY(hx, hy), 0);
  ASSERT_EQ(g_pMainWnd->GetHoverWnd(), buttons[1]);

  DrawRoot();
  ExpectGuiGolden("window_buttons");
}

TEST_F(GuiGoldenTest, EditsAndScrollBars) {
  platform::ScopedManualClock clock;
  clock.now = 500;  // the caret's half-second
  auto* window = new CCtrlWindow;
  g_pMainWnd->AddControl(window, 0);
  window->Create(g_pMainWnd, 0, 0, kWidth, kHeight, CS_FILLBACK, 0xFF303850, nullptr);

  auto* right = new CCtrlEdit;  // right-aligned, without the focus
  window->AddControl(right, -1);
  right->m_nAlign = EDIT_ALIGN_RIGHT;
  right->Create(window, 1, -1, 0xFFFFFF00, CS_NOBACK, 6, 28, 56, 14);
  right->SetText("AB");
  auto* edit = new CCtrlEdit;  // on an input bar, a selection over the character, the focus
  window->AddControl(edit, -1);
  edit->m_nAlign = EDIT_INPUT_BAR;
  edit->Create(window, 1, -1, 0xFFFFFFFF, CS_NOBACK, 6, 6, 56, 14);
  edit->SetText("AB\xD6\xD0" "A");
  edit->m_bSelecting = 1;
  edit->m_nSelStart = 2;
  edit->m_nSelEnd = 4;
  edit->m_nSelStartX = 12;
  edit->m_nSelEndX = 24;

  auto* flat = new CCtrlScroll(0);
  window->AddControl(flat, -1);
  flat->Create(window, 68, 4, 10, 40, 0);
  flat->SetRange(10);
  flat->SetPos(3);
  auto* skinned = new CCtrlScroll(5);
  window->AddControl(skinned, -1);
  skinned->Create(window, 82, 4, 10, 40, 6);
  skinned->SetRange(10);
  skinned->SetPos(10);

  Begin(0xFF000000);
  g_pMainWnd->Draw();
  while (g_pTexManage->RunLoaderOnce()) {  // the input bar's pictures come through the texture manager
  }
  Begin(0xFF000000);
  g_pMainWnd->Draw();
  End();
  ExpectGuiGolden("edits_scrolls");
}

}  // namespace
