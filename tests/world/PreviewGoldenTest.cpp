// Two goods previews drawn by the real renderer on the headless device over
// figure packs written by the pack writer: the local player wearing clothes
// that suit it under its shown name, and a dress for the other sex worn by
// the default figure of that sex, the mismatch caption above it in green and
// the item's text below that. Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "data/ItemTemplates.h"
#include "data/XmlDocument.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/GuiFrameFixture.h"
#include "tools/packwriter/FontWriter.h"
#include "world/Character.h"
#include "world/Previewer.h"

namespace {

constexpr char kPreviewGoldenFolder[] = "tests/world/golden/";
constexpr char kCaptionText[] = "与当前性别不符";

// One picture of w x h at the canvas offset (ox, oy) in a white frame.
packwriter::Bytes FigureLayer(int w, int h, int ox, int oy, uint16_t inside) {
  return gui_test::FramedAt(w, h, ox, oy, 0xFFFF, inside);
}

tagGood PreviewItem(int stdMode, int shape, int index) {
  tagGood item;
  item.SetWire(nullptr, 1);
  item.SetSerial(900);
  item.SetStdMode(stdMode);
  item.SetShape(shape);
  item.SetIndex(index);
  return item;
}

class PreviewGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    std::map<std::string, packwriter::PackWriter> packs;
    // The speech frame of style 1 and its tail.
    packs["others"].Add(3002, gui_test::FramedAt(128, 64, 32, 40, 0xF000, 0xFEDA));
    packs["others"].Add(3003, gui_test::FramedAt(12, 10, 0, 0, 0xF000, 0xFEDA));
    for (int d = 0; d < 5; d++) {
      packs["cloth1"].Add(1200 + d, FigureLayer(40, 100, 108, 50, 0xFDB9));   // body 1
      packs["pattern1"].Add(1200 + d, FigureLayer(48, 60, 104, 80, 0xF36C));  // clothes 1
      packs["pattern1"].Add(2400 + d, FigureLayer(48, 70, 104, 80, 0xFC6C));  // clothes 2
    }
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    for (auto& [name, pack] : packs) ASSERT_TRUE(pack.Write(data + "/" + name + ".sgl"));
    StartGui(packwriter::PackWriter{}, 512, 220);
    gui_test::UsePatternFonts(data, kCaptionText);  // the caption's characters draw marks too
    g_pGlobalData = new CGlobalData;
    for (int t = 0; t < CHARINFO_ANIM_RECORDS; t++) {
      for (int a = 0; a < CHARINFO_ANIM_ENTRIES; a++) {
        g_pGlobalData->m_CharInfo1[t][a][1] = 1;  // one picture a direction
        g_pGlobalData->m_CharInfo1[t][a][3] = 1;
        g_pGlobalData->m_CharInfo1[t][a][4] = 1;
      }
    }
    g_pCharacter = &player;
    player.SetInfoByte(PLAYER_SEX, 1);
    player.SetInfoU16(PLAYER_LOOKS + 2, 1);  // body 1
    player.SetInfoU16(PLAYER_LOOKS + 4, 1);  // clothes 1
    player.SetName("Ann");
    const std::string xml = "<m><item Index=\"7\" Name=\"Dress\" Obtain=\"Shop B\"/></m>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(xml.c_str(), static_cast<int>(xml.size())));
    g_XmlSimItemMgr.Init(doc.RootElement());
    g_pGraphic->SetSkipDraw(0);
  }
  void TearDown() override {
    g_XmlSimItemMgr.Clear();
    g_pCharacter = nullptr;
    test::Free(g_pGlobalData);
    gui_test::GuiFrameTest::TearDown();
  }
  void DrawPreviews() {
    Begin(0xFF203040);
    suits.DrawMe(0, 30);
    kept.DrawMe(256, 30);
    End();
  }

  CCharacter player;
  CLooksPreviewer suits, kept;
};

TEST_F(PreviewGoldenTest, AFittingPreviewAndADressForTheOtherSexOnTheDefaultFigure) {
  suits.InitLooks(0);
  suits.SetShowName("Try");
  suits.PreviewItem(PreviewItem(29, 2, 0));  // a dress for sex 1: on
  kept.InitLooks(0);
  kept.PreviewItem(PreviewItem(28, 2, 7));   // a dress for sex 0: on the default figure of sex 0
  ASSERT_EQ(kept.m_Dismatch.MakeCaption(), kCaptionText);
  for (int frame = 0; frame < 3; frame++) {
    DrawPreviews();
    while (g_pTexManage->RunLoaderOnce()) {
    }
  }
  DrawPreviews();
  ExpectGuiGolden("goods_preview", kPreviewGoldenFolder);
}

// A speech frame tried on draws its frame above the figure with the item's
// name in it; a name card the owner's name, title and guild on a card at the
// figure's feet, in place of the plain lines.
TEST_F(PreviewGoldenTest, ASpeechFrameAndANameCardTriedOn) {
  for (CLooksPreviewer* preview : {&suits, &kept}) {
    preview->InitLooks(0);
    preview->m_strTitle = "Sage";
    preview->m_strGuild = "Owls";
    preview->m_strRank = "Chief";
  }
  tagGood frame = PreviewItem(34, 1, 0);
  frame.SetName("Bubble");
  suits.PreviewItem(frame);
  kept.PreviewItem(PreviewItem(35, 2, 0));
  for (int frameNo = 0; frameNo < 3; frameNo++) {
    DrawPreviews();
    while (g_pTexManage->RunLoaderOnce()) {
    }
  }
  DrawPreviews();
  ExpectGuiGolden("goods_preview_extras", kPreviewGoldenFolder);
}

}  // namespace
