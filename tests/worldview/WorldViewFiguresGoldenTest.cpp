// The world view with its own figure passes, drawn by the real renderer on
// the headless device over a map and figure packs written by the pack
// writer: the player, another player with its name, a monster with its
// health bar, talk bubble and ground mark, an NPC with its quest mark, a pet
// keeping a stall with its sign, and badges and a title picture over the
// players' heads. Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R worldview.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/core/ConfigData.h"
#include "engine/core/EngineSettings.h"
#include "engine/game/GlobalData.h"
#include "gui/GuiFrameFixture.h"
#include "support/app/MapCharacters.h"
#include "support/app/WorldFiles.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "worldview/GameWnd.h"

namespace {

using gui_test::Block;
using gui_test::Framed;

constexpr char kFiguresGoldenFolder[] = "tests/worldview/golden/";
constexpr int kFiguresMapSide = 40;
constexpr int kFiguresHomeX = 20, kFiguresHomeY = 20;

class WorldViewFiguresGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    WritePacks();
    WriteMap();
    StartGui(InterfacePack(), 800, 600);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pCharacter = new CCharacter;
    g_pGlobalData = new CGlobalData;
    for (auto& table : g_pGlobalData->m_CharInfo1) {
      for (auto& row : table) {
        row[0] = 0;
        row[1] = 1;
      }
    }
    g_pGameMap = new CGameMap;
    ASSERT_TRUE(g_pGameMap->LoadMap("8"));
    g_pGameMap->m_bViewPrepared = 1;
    g_pGraphic->SetSkipDraw(0);
    g_pCharacter->m_nX = kFiguresHomeX;
    g_pCharacter->m_nY = kFiguresHomeY;
    BYTE* own = const_cast<BYTE*>(g_pCharacter->GetInfo()) + PLAYER_LOOKS;
    own[2] = 1;   // body
    own[4] = 1;   // clothes
    own[8] = 20;  // hair
    g_pCharacter->SetMapPKType(21);  // an arena: health bars show
    g_pCharacter->m_SelfHelper.SetStatus(8);
    g_EngineSettings.pConfig->m_bShowEnemyHP = 1;
    CSimpleCharacter* ann = Add(501, KIND_PLAYER, 1, kFiguresHomeX - 3, kFiguresHomeY + 1, "Ann");
    ann->m_byInfo[CHAR_KIND + 4] = 1;
    ann->m_byInfo[CHAR_KIND + 8] = 40;  // a hat
    ann->m_HeadShow.byTitle = 3;
    ann->m_HeadShow.byBadge = 0x12;  // badge kind 2, rank 1
    g_pCharacter->m_HeadShow.byBadge = 0x01;
    CSimpleCharacter* rat = Add(502, KIND_MONSTER, 160, kFiguresHomeX + 3, kFiguresHomeY - 1, "Rat");
    rat->m_byInfo[CHAR_HP] = 40;
    rat->SetTalk(0, "squeak");
    rat->m_HeadShow.byGroundMark = 1;
    CSimpleCharacter* smith = Add(503, KIND_NPC, 1, kFiguresHomeX + 2, kFiguresHomeY + 4, "Smith");
    smith->m_HeadShow.byHeadMark = 2;
    CSimpleCharacter* pet = Add(504, KIND_PET, 3, kFiguresHomeX - 2, kFiguresHomeY - 4, "Pet");
    pet->m_byInfo[CHAR_STATE + 2] = 0x04;  // 0x40000: keeping a stall
    view = new CGameWnd;
    g_pMainWnd->AddControl(view, 0);
    view->Create(g_pMainWnd);
  }
  void TearDown() override {
    g_EngineSettings.pConfig->m_bShowEnemyHP = 0;
    g_pMainWnd->RemoveControl(&view);
    test::Free(g_pGameMap);
    test::Free(g_pGlobalData);
    test::Free(g_pCharacter);
    gui_test::GuiFrameTest::TearDown();
  }
  static CSimpleCharacter* Add(DWORD id, int kind, WORD body, int x, int y, const char* name) {
    CSimpleCharacter* c = test::PlaceCharacter(id, kind, x, y, name);
    c->m_byInfo[CHAR_FIGURE] = static_cast<BYTE>(body);
    return c;
  }
  static packwriter::PackWriter InterfacePack() {
    packwriter::PackWriter pack;
    pack.Add(4326, Framed(40, 6, 0xFFFF, 0xF000));  // the health bar's frame
    pack.Add(4327, Block(38, 4, 0xF0F0));
    pack.Add(4328, Block(38, 4, 0xFF00));
    for (int part = 0; part < 9; part++) pack.Add(2641 + part, Framed(32, 16, 0xF888, 0xFFFE));
    pack.Add(2650, Block(8, 8, 0xFFFE));
    return pack;
  }
  void WritePacks() {
    std::map<std::string, packwriter::PackWriter> packs;
    packs["tiles"].Add(1, Framed(64, 32, 0xF6A6, 0xF585));
    for (int d = 0; d < 5; d++) {
      packs["cloth1"].Add(1200 + d, test::StandingPicture(36, 90, 0xFFFF, 0xFDB9));
      packs["pattern1"].Add(1200 + d, test::StandingPicture(44, 56, 0xFFFF, 0xF36C));
      packs["hair1"].Add(24000 + d, Layer(28, 20, 114, 58, 0xFFF0));
      packs["hair1"].Add(48000 + d, Layer(36, 18, 110, 56, 0xFC40));
      packs["monster2"].Add(5000 + d, test::StandingPicture(70, 50, 0xFFFF, 0xF4A4));
      packs["npc1"].Add(300 + d, test::StandingPicture(40, 96, 0xFFFF, 0xFA4A));
      packs["pet1"].Add(2100 + d, test::StandingPicture(40, 32, 0xFFFF, 0xF4AA));
    }
    packs["others"].Add(2004, Framed(120, 40, 0xF000, 0xFEDA));  // the stall sign of figure 3
    packs["others"].Add(120, Framed(40, 12, 0xF000, 0xFFD0));     // title 3
    packs["others"].Add(114, Framed(12, 18, 0xF000, 0xFFF0));     // quest mark 2
    packs["magic2"].Add(5141, Framed(14, 14, 0xF000, 0xF0AF));    // badges (pack 34)
    packs["magic2"].Add(5158, Framed(14, 14, 0xF000, 0xFF80));
    packs["magic2"].Add(8711, Layer(80, 24, 88, 136, 0xF0F4));    // a ground mark
    packs["monster2"].Add(5013, test::StandingPicture(70, 50, 0xFFFF, 0xF4A4));  // the monster's reference picture
    packs["cursor"].Add(1001, Layer(40, 10, 112, 142, 0x8000));     // shadows under the feet
    packs["cursor"].Add(1051, Layer(60, 14, 98, 140, 0x8000));
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    for (auto& [name, pack] : packs) ASSERT_TRUE(pack.Write(data + "/" + name + ".sgl"));
  }
  static packwriter::Bytes Layer(int w, int h, int ox, int oy, uint16_t colour) {
    packwriter::ImageFrame frame;
    frame.width = w;
    frame.height = h;
    frame.offsetX = ox;
    frame.offsetY = oy;
    frame.pixels.assign(static_cast<size_t>(w) * h, colour);
    return packwriter::ImageRecord({frame}, packwriter::ImageOptions{});
  }
  void WriteMap() {
    packwriter::MapGrid grid(kFiguresMapSide, kFiguresMapSide);
    for (int y = 0; y < kFiguresMapSide; y++) {
      for (int x = 0; x < kFiguresMapSide; x++) grid.At(x, y).tile = 1;
    }
    grid.BlockBorder(1);
    test::WriteMapFile(dir, "8", packwriter::MapFileV3(grid));
  }
  void DrawFrames() {
    for (int frame = 0; frame < 4; frame++) {
      DrawRoot();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
    DrawRoot();
  }

  CGameWnd* view = nullptr;
};

TEST_F(WorldViewFiguresGoldenTest, FiguresNamesHealthBarBubbleAndStallSign) {
  DrawFrames();
  ExpectGuiGolden("world_view_figures", kFiguresGoldenFolder);
}

}  // namespace

// Lines that reach the chat as head talk put a bubble over the speaker: a
// player's line loses its "name: " lead, an NPC's keeps the whole line and
// wraps in the NPC's wider bubble.
TEST_F(WorldViewFiguresGoldenTest, HeadTalkBubblesOverAPlayerAndAnNpc) {
  CTalkMgr& talk = g_pGlobalData->m_TalkMgr;
  EXPECT_EQ(talk.AddHeadTalk(501, "Ann: hello there", 0, 0, 0), 1);
  EXPECT_EQ(talk.AddHeadTalk(503, "Smith: fine blades and sturdy shields for sale today", 0, 0, 0), 0);
  DrawFrames();
  ExpectRegionGolden("head_talk_player", 150, 120, 150, 260, kFiguresGoldenFolder);  // Ann under her bubble
  ExpectRegionGolden("head_talk_npc", 420, 195, 250, 280, kFiguresGoldenFolder);    // Smith under his
}
