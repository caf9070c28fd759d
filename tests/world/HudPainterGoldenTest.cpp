// The helper's HUD painters drawn by the real renderer on the headless device:
// value bars with their percentages, picture digits, the level bar with a
// gain, a designation badge, the double-experience block and a portrait; and
// the hover text a bar and a badge leave under the pointer. Regenerate the
// image on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/game/GlobalData.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Window.h"
#include "world/Character.h"

namespace {

using gui_test::Block;
using gui_test::Framed;

constexpr char kGoldenFolder[] = "tests/world/golden/";
constexpr int kWidth = 256, kHeight = 128;

// A window that paints the HUD's pieces of the player.
class HudPanel : public CControl {
 public:
  void Draw() override {
    CControl::Draw();
    CSelfHelper& helper = g_pCharacter->m_SelfHelper;
    helper.DrawValue(this, 8, 8, 100, 10, 0xFFE02020, 0, 0);
    helper.DrawValue(this, 8, 24, 100, 10, 0xFF2040E0, 1, 0);
    helper.DrawValue(this, 8, 40, 100, 10, 0xFF20C040, 2, 0);
    CSelfHelper::DrawValueByNum(this, 8, 56, 100, 6, 0xFFE0E020, 10, 25);  // capped at the maximum
    digits = CSelfHelper::DrawNewNum(this, 180, 20, 1234);
    helper.DrawLevelBar(this, 60, 72, 150);
    helper.DrawDesignation(this, 200, 100, 0, 1, 3);
    CSelfHelper::DrawDoubleBlock(m_nScreenX + 150, m_nScreenY + 100, 5);
    CSelfHelper::DrawPortait(this, 8, 96, 32, 28, 3, 1, 9, 0.5f);
    // The experience bar full, in the bar's white, with its percent or bare.
    if (fullWhiteBar == 1) g_pCharacter->m_SelfHelper.DrawValue(this, 8, 110, 100, 12, 0xFFFFFFFF, 4, 0);
    if (fullWhiteBar == 2) CSelfHelper::DrawValueByNum(this, 8, 110, 100, 12, 0xFFFFFFFF, 1, 1);
    if (!names) return;
    // A name with its status mark (menu flag 0) and one whose flag shows none.
    helper.DrawName(0, this, 120, 40, "Ann", 0, &statusBits);
    DWORD none = 0;
    helper.DrawName(1, this, 120, 56, "Bo", 0, &none);
  }
  RECT digits{};
  bool names = false;
  int fullWhiteBar = 0;
  DWORD statusBits = 0;
};

class HudPainterGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter interface, cursors;
    const uint16_t digitColours[] = {0xFC00, 0x83E0, 0x801F, 0xFFE0, 0xFC1F, 0x83FF, 0xFE10, 0xC210, 0xA94A, 0xFFFF};
    for (int d = 0; d < 10; d++) interface.Add(3900 + d, Framed(6, 9, 0xFFFF, digitColours[d]));
    interface.Add(4342, Framed(120, 16, 0xFFFF, 0x8842));  // the level bar's frame
    interface.Add(4347, Block(112, 8, 0x8421));            // the bar
    interface.Add(4346, Block(112, 8, 0x83E0));            // its fill
    interface.Add(4344, Block(112, 8, 0xFFE0));            // a gain
    interface.Add(4345, Block(112, 8, 0xFC00));            // a loss
    interface.Add(3949, Framed(14, 14, 0xFE00, 0xFFE0));   // badge (kind 0, grade 1) in colour 3
    interface.Add(3700 + 10 * 3 + 1, Framed(40, 40, 0xFFFF, 0xC631));  // portrait of looks 3, expression 1
    interface.Add(2662, Framed(10, 12, 0xFFFF, 0x83E0));   // the status mark of a name the messenger does not know
    cursors.Add(305, Framed(12, 8, 0xFFFF, 0xFC1F));        // the double block of level 5
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(cursors.Write(data + "/cursor.sgl"));
    StartGui(interface, kWidth, kHeight);
    gui_test::UsePatternFonts(data);  // the texts show as marks
    g_pCharacter = &player;
    player.SetInfoU16(PLAYER_HP, 60);
    player.SetInfoU16(PLAYER_HP_MAX, 100);
    player.SetInfoU16(PLAYER_MP, 150);  // above its maximum: capped
    player.SetInfoU16(PLAYER_MP_MAX, 120);
    player.SetInfoByte(PLAYER_VIGOUR, 70);
    player.SetLevel(12);
    player.SetExp(400);
    player.SetInfoU32(PLAYER_EXP_NEXT, 1000);
    player.SetInfoByte(PLAYER_PROFESSION, 1);
    panel = new HudPanel;
    g_pMainWnd->AddControl(panel, 0);
    panel->Create(g_pMainWnd, 0, 0, kWidth, kHeight, CS_FILLBACK, 0xFF203040, nullptr);
  }
  void TearDown() override {
    g_pCharacter = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }
  void PointAt(int x, int y) {
    g_pInput->WndMessage(WM_MOUSEMOVE, 0, static_cast<LPARAM>(PackXY(x, y)));
    g_pMainWnd->Msg(INPUT_MOUSEMOVE, PackXY(x, y), 0);
  }
  // The pictures arrive through the texture manager after the frame that
  // asks (the level bar's fills are asked once its bar is there).
  void DrawFrames() {
    for (int frame = 0; frame < 3; frame++) {
      DrawRoot();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
    DrawRoot();
  }

  CCharacter player;
  HudPanel* panel = nullptr;
};

TEST_F(HudPainterGoldenTest, BarsDigitsLevelBarAndBadges) {
  PointAt(250, 2);  // on nothing
  DrawFrames();
  ExpectGuiGolden("hud_painters", kGoldenFolder);
  EXPECT_EQ(panel->digits.left, 180 - 16);
  EXPECT_EQ(panel->digits.right, 180 + 16);
  EXPECT_EQ(panel->digits.top, 14);
  EXPECT_EQ(panel->digits.bottom, 14 + 9);
  EXPECT_STREQ(player.m_SelfHelper.HoverText(), "");
}

TEST_F(HudPainterGoldenTest, TheBarOrBadgeUnderThePointerNamesItsValue) {
  struct Case {
    int x, y;
    const char* text;
  };
  const Case cases[] = {{20, 12, "体力:60/100"}, {20, 28, "魔力:120/120"}, {20, 44, "精力:70/100"},
                        {200, 100, "黄带幻灵师"}};
  for (const Case& c : cases) {
    PointAt(c.x, c.y);
    player.m_SelfHelper.ClearHoverText();
    DrawFrames();
    EXPECT_STREQ(player.m_SelfHelper.HoverText(), c.text) << c.x << "," << c.y;
  }
}

// A bar's percent reads on any fill, the white of a full experience bar as
// well: where the text lies it stands out from the bare bar by more than a
// third of the scale of brightness.
TEST_F(HudPainterGoldenTest, APercentReadsOnAFullWhiteBar) {
  player.SetExp(1000);
  PointAt(250, 2);
  const auto drawn = [&](int mode) {
    panel->fullWhiteBar = mode;
    DrawFrames();
    return BackBuffer();
  };
  const std::vector<uint32_t> withText = drawn(1), bare = drawn(2);
  const auto brightness = [](uint32_t p) { return ((p >> 16 & 0xFF) * 3 + (p >> 8 & 0xFF) * 6 + (p & 0xFF)) / 10; };
  int changed = 0, contrast = 0;
  for (int y = 110; y < 122; y++) {
    for (int x = 8; x < 108; x++) {
      const size_t i = static_cast<size_t>(y) * kWidth + x;
      if (((withText[i] ^ bare[i]) & 0xFFFFFF) == 0) continue;
      changed++;
      contrast = std::max(contrast, std::abs(static_cast<int>(brightness(withText[i])) - static_cast<int>(brightness(bare[i]))));
    }
  }
  EXPECT_GT(changed, 0) << "no percent written in the bar";
  EXPECT_GT(contrast, 255 / 3) << "the percent differs from the white fill by " << contrast << " of 255 at most";
}

// With status bit 4 the names carry their marks: the mark follows a name
// drawn with menu flag 0, none follows one with flag 1, and the name's status
// bits come back. Without the bit, or with the marks hidden, none is drawn.
TEST_F(HudPainterGoldenTest, ANameCarriesItsStatusMarkWhileMarksAreShown) {
  g_pGlobalData = new CGlobalData;
  panel->names = true;
  player.m_SelfHelper.SetStatus(4);
  PointAt(250, 2);
  DrawFrames();
  ExpectGuiGolden("name_status_marks", kGoldenFolder);
  EXPECT_EQ(panel->statusBits & 8u, 8u);  // asked with menu flag 0
  EXPECT_TRUE(player.m_SelfHelper.ShowsStatusMarks());
  g_pGlobalData->m_nNoStatusMark = 1;
  EXPECT_FALSE(player.m_SelfHelper.ShowsStatusMarks());
  g_pGlobalData->m_nNoStatusMark = 0;
  player.m_SelfHelper.ClearStatus(4);
  EXPECT_FALSE(player.m_SelfHelper.ShowsStatusMarks());
  test::Free(g_pGlobalData);
}

}  // namespace
