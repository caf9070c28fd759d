// Window figures drawn by the real renderer from the demo world's pictures:
// a player figure (looks kind 0: Ann's body and golden hair) walking, and an
// NPC figure (kind 2) running its six frames there and back over a cycle of
// twelve, one figure a column, each column one frame on from the one before.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R social.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game/GlobalData.h"
#include "gui/GuiFrameFixture.h"
#include "controls/DrawCharacter.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/packwriter/PackWriter.h"

namespace {

constexpr char kFigureGoldens[] = "tests/social/golden/";
constexpr int kColumns = 12, kColumnWidth = 40, kRowHeight = 64;
constexpr int kWalk = 1, kNpcStand = 0;
constexpr int kNpcRecord = CDrawCharacter::kSecondTable + kNpcStand;
constexpr int kNpcFrames = 6, kNpcCycle = 12;

class DrawCharacterGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    const std::string data = dir.Path() + "/data";
    ASSERT_TRUE(packwriter::WriteDemoWorld(data));
    ASSERT_TRUE(packwriter::WriteFileBytes(data + "/charinfo.sbl", packwriter::CharInfoFile(packwriter::DemoCharInfo())));
    StartGui(packwriter::PackWriter(), 800, 600);
    m_pSavedGlobal = g_pGlobalData;
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
    ASSERT_EQ(global->LoadCharInfo((data + "/charinfo.sbl").c_str()), CHARINFO_OK);
  }
  void TearDown() override {
    g_pGlobalData = m_pSavedGlobal;
    global.reset();
    gui_test::GuiFrameTest::TearDown();
  }
  // One row of figures with these looks, each drawn once after a frame step;
  // whether every figure found its pictures.
  static bool DrawRow(const BYTE (&looks)[CDrawCharacter::kLooksBytes], int action, int direction, int top) {
    CDrawCharacter figure;
    figure.SetLooks(looks);
    figure.SetAction(action);
    figure.SetDirection(direction);
    bool loaded = true;
    for (int column = 0; column < kColumns; column++) {
      figure.m_nTicks = 1 << 20;  // past any step threshold: the draw steps one frame
      figure.m_Record.nLoaded = 0;
      // Figures stand with their feet at (128, 148) of their canvas.
      figure.Draw(column * kColumnWidth + kColumnWidth / 2 - 128, top + kRowHeight - 8 - 148);
      loaded = loaded && figure.IsLoaded();
    }
    return loaded;
  }
  bool DrawSheet() {
    Begin(0xFF406048);
    const BYTE npc[CDrawCharacter::kLooksBytes] = {2, 0, 1};
    const bool playerLoaded = DrawRow(packwriter::DEMO_PARTNER_LOOKS, kWalk, 4, 0);
    const bool npcLoaded = DrawRow(npc, kNpcStand, 0, kRowHeight);
    End();
    return playerLoaded && npcLoaded;
  }

  std::unique_ptr<CGlobalData> global;
  CGlobalData* m_pSavedGlobal = nullptr;
};

TEST_F(DrawCharacterGoldenTest, APlayerWalkingAndAnNpcThereAndBack) {
  int32_t* npc = global->m_CharInfo1[kNpcRecord / CHARINFO_ANIM_ENTRIES][kNpcRecord % CHARINFO_ANIM_ENTRIES];
  npc[2] = kNpcFrames;
  npc[3] = kNpcCycle;
  DrawSheet();  // asks for the pictures
  while (g_pTexManage->RunLoaderOnce()) {
  }
  EXPECT_TRUE(DrawSheet()) << "every figure found its pictures";
  ExpectRegionGolden("figures_kinds_0_and_2", 0, 0, kColumns * kColumnWidth, 2 * kRowHeight, kFigureGoldens);
}

}  // namespace
