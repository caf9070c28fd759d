// Magic shows drawn by the real renderer on the headless device over a small
// map and a catalogue written for the test: a stage on its owner, one on its
// target, a missile half way, one on a fixed tile, one layered by screen row,
// a popping damage number and a "miss" board. Regenerate on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R worldview.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game/GlobalData.h"
#include "engine/gfx/GraphicD3D.h"
#include "gui/GuiFrameFixture.h"
#include "support/app/WorldFiles.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicShow.h"
#include "world/MagicCases.h"
#include "world/MapArray.h"
#include "worldview/GameWnd.h"

namespace {

using gui_test::Block;
using gui_test::Framed;

constexpr char kShowGoldenFolder[] = "tests/worldview/golden/";
constexpr int kShowMapSide = 40;
constexpr int kShowHomeX = 20, kShowHomeY = 20;
constexpr DWORD kShowPlayer = 77, kShowMonster = 301;

// The player is a blue block. The monster is a red block whose magic case
// adjusts it (hidden, faint) and draws after it, or, with real figures, the
// world view's own monster pass over the figure pack.
class BlockShowView : public CGameWnd {
 public:
  void DrawHuman(int x, int y, CSimpleCharacter*) override { g_pGraphic->FillRect(0xFF2060E0, x + 20, y - 40, x + 44, y + 16); }
  void DrawMonster(int x, int y, CSimpleCharacter* c) override {
    if (bRealMonsters) {
      CGameWnd::DrawMonster(x, y, c);
      return;
    }
    tagDrawLooksInfo info;
    info.nDir = c->GetDir();
    IMagicCase* mc = c->GetMagicCase();
    if (mc) mc->AdjustDraw(x, y, &info, c);
    if (c->m_bHidden) return;
    g_pGraphic->FillRect(ModulateColor(0xFFC03030, info.dwColour), x + 16, y - 24, x + 48, y + 16);
    if (mc) mc->PostDraw(x, y, &info, c);
  }
  void DrawOverlayPass(int, int, int, int, int, int) override {}
  bool bRealMonsters = false;
};

class MagicShowGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    WriteFiles();
    StartGui(packwriter::PackWriter{}, 800, 600);
    g_pCharacter = new CCharacter;
    g_pGlobalData = new CGlobalData;
    g_pGameMap = new CGameMap;
    ASSERT_TRUE(g_pGameMap->LoadMap("8"));
    g_pGameMap->m_bViewPrepared = 1;
    g_pGraphic->SetSkipDraw(0);
    g_pCharacter->SetId(kShowPlayer);
    g_pCharacter->m_nX = kShowHomeX;
    g_pCharacter->m_nY = kShowHomeY;
    g_pCharacter->SetDir(2);
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = KIND_MONSTER;
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(kShowHomeX + 4, kShowHomeY + 2, kShowMonster, false);
    c->SetInfo(record, sizeof(record));
    c->SetId(kShowMonster);
    c->MoveTo(kShowHomeX + 4, kShowHomeY + 2);
    const packwriter::Bytes bytes = packwriter::MagicFileBytes(Catalogue());
    ASSERT_GT(g_pCharacter->m_MagicShow.ReadMagicFile(bytes.data(), static_cast<int>(bytes.size())), 0);
    view = new BlockShowView;
    g_pMainWnd->AddControl(view, 0);
    view->Create(g_pMainWnd);
  }
  void TearDown() override {
    g_pCharacter->m_MagicShow.FreeAllShows();
    g_pMainWnd->RemoveControl(&view);
    test::Free(g_pGameMap);
    test::Free(g_pGlobalData);
    test::Free(g_pCharacter);
    gui_test::GuiFrameTest::TearDown();
  }
  // Keys 1-5: on the owner, on the target, flying, on a fixed tile, by row;
  // key 6: a popping number whose digits are images 61-70 of effect 6; key
  // 7: a "miss" board of three letters (71-73) and its board (74).
  static packwriter::MagicFile Catalogue() {
    packwriter::MagicFile file;
    const uint32_t masks[] = {0x20, 0x40, 0x80, 0x10, 0x10 | 0x1, 0x20 | 9u << 16, 0x20 | 7u << 16};
    for (uint16_t k = 1; k <= 7; k++) {
      packwriter::MagicDes d;
      d.key = k;
      d.stage = {{k, masks[k - 1], {}}};
      file.magics.push_back(d);
      packwriter::EffectDes e;
      e.id = k;
      e.base = static_cast<uint16_t>(k * 10);
      e.imageCount = k == 6 ? 10 : k == 7 ? 4 : 2;
      e.duration = k == 7 ? 40 : 200;
      e.perDirection = static_cast<uint8_t>(e.imageCount);
      file.effects.push_back(e);
    }
    packwriter::EffectDes dash;  // the back stab's dash
    dash.id = 1181;
    dash.base = 80;
    dash.imageCount = 2;
    dash.duration = 8;
    dash.perDirection = 2;
    file.effects.push_back(dash);
    return file;
  }
  void WriteFiles() {
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    packwriter::PackWriter tiles, effects;
    tiles.Add(1, Framed(64, 32, 0xF6A6, 0xF585));
    const uint16_t colours[] = {0xFFF0, 0xFF0F, 0xF0FF, 0xFF80, 0xF8F8};
    for (int k = 1; k <= 5; k++) {
      for (int i = 1; i <= 2; i++) effects.Add(k * 10 + i, Framed(40, 40, 0xF000, colours[k - 1]));
    }
    for (int digit = 0; digit < 10; digit++) effects.Add(61 + digit, Framed(16, 20, 0xF000, 0xFFFF - digit * 0x111));
    for (int letter = 0; letter < 3; letter++) effects.Add(71 + letter, Framed(24, 24, 0xF000, 0xF00F + letter * 0x300));
    effects.Add(74, Framed(120, 40, 0xF000, 0xF999));
    for (int i = 81; i <= 96; i++) {  // the dash, all directions, at the feet
      effects.Add(i, test::StandingPicture(64, 24, 0xF000, 0xFF66));
    }
    ASSERT_TRUE(tiles.Write(data + "/tiles.sgl"));
    ASSERT_TRUE(effects.Write(data + "/effect.sgl"));
    packwriter::PackWriter monsters;  // figure 160, one picture a direction
    for (int d = 0; d < 5; d++) {
      monsters.Add(5000 + d, test::StandingPicture(48, 64, 0xF000, static_cast<uint16_t>(0xF000 | (0xC33 + d * 0x100))));
    }
    ASSERT_TRUE(monsters.Write(data + "/monster2.sgl"));
    packwriter::MapGrid grid(kShowMapSide, kShowMapSide);
    for (int y = 0; y < kShowMapSide; y++) {
      for (int x = 0; x < kShowMapSide; x++) grid.At(x, y).tile = 1;
    }
    test::WriteMapFile(dir, "8", packwriter::MapFileV3(grid));
  }
  void DrawFrames(int frames) {
    for (int frame = 0; frame < frames; frame++) {
      DrawRoot();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
  }


  BlockShowView* view = nullptr;
};

TEST_F(MagicShowGoldenTest, StagesOnOwnerTargetFlyingFixedAndByRowWithANumberAndAMissBoard) {
  CMagicShowControl& shows = g_pCharacter->m_MagicShow;
  DrawFrames(1);  // the view is centred before the shows start
  ASSERT_NE(view->CreateMagic(1, 0, kShowPlayer, 0), nullptr);
  ASSERT_NE(view->CreateMagic(2, 0, kShowPlayer, kShowMonster), nullptr);
  ASSERT_NE(view->CreateMagic(3, 0, kShowPlayer, kShowMonster), nullptr);
  magic_show_t* fixed = view->CreateMagic(4, 0, kShowPlayer, 0);
  ASSERT_NE(fixed, nullptr);
  fixed->pRecord->wTargetX = kShowHomeX - 3;
  fixed->pRecord->wTargetY = kShowHomeY - 2;
  magic_show_t* row = view->CreateMagic(5, 0, kShowPlayer, 0);
  ASSERT_NE(row, nullptr);
  row->pRecord->wTargetX = kShowHomeX - 4;
  row->pRecord->wTargetY = kShowHomeY + 3;
  magic_show_t* number = view->CreateMagic(6, 0, kShowMonster, 0);
  ASSERT_NE(number, nullptr);
  SetNumberShow(number, 125, 0);
  number->nSpawn = 1 | 1 << 16;  // drawn in place, unanimated
  ASSERT_NE(view->CreateMagic(7, 0, kShowMonster, 0), nullptr);  // a miss over the monster
  DrawFrames(10);  // the board has bounced in, the letters bounce
  int live = 0;
  for (magic_show_t* s = shows.GetShowList(); s; s = s->pNext) live++;
  EXPECT_EQ(live, 7);
  ExpectGuiGolden("magic_shows", kShowGoldenFolder);
}

}  // namespace

namespace {

// A monster's back stab on the player, drawn by the world view's own monster
// pass over its figure pack: it vanishes, blinks, dashes faintly behind the
// player with the dash at its feet, blinks and strikes. Frames at the dash
// and at the strike.
TEST_F(MagicShowGoldenTest, ABackStabInItsStages) {
  for (auto& table : g_pGlobalData->m_CharInfo1) {
    for (auto& row : table) {  // every action: one picture a direction
      row[0] = 0;
      row[1] = 1;
    }
  }
  for (int row : {1, 2, 3}) {  // D(1) 8 frames, D(2) 8, D(3) 12; two pictures each
    int32_t* values = g_pGlobalData->m_CharInfo1[row / CHARINFO_ANIM_ENTRIES][row % CHARINFO_ANIM_ENTRIES];
    values[3] = 2;
    values[4] = row == 3 ? 12 : 8;
  }
  view->bRealMonsters = true;
  CSimpleCharacter* m = g_pGlobalData->m_MapArray.FindCharacter(kShowMonster);
  ASSERT_NE(m, nullptr);
  m->m_byInfo[CHAR_FIGURE] = 160;
  m->m_byInfo[CHAR_FIGURE + 1] = 0;
  DrawFrames(1);
  m->m_CurAction.nKind = ACTION_WORK;
  m->m_CurAction.nPixelX = kShowHomeX;
  m->m_CurAction.nPixelY = kShowHomeY;
  m->m_CurAction.nInfo[0] = static_cast<int>(kShowPlayer);
  IMagicCase* stab = CreateNamedMagicCase(kShowMonster, m, 52);
  ASSERT_NE(stab, nullptr);
  stab->Start(m, 52, kShowHomeX, kShowHomeY, static_cast<DWORD>(kShowHomeY) << 16 | (kShowHomeX - 1));
  DrawFrames(2 + 8 + 3);  // hide, blink, three frames into the dash
  ExpectGuiGolden("back_stab_dash", kShowGoldenFolder);
  DrawFrames(8 + 8 + 4);  // the rest of the dash, the blink, two frames of the strike
  EXPECT_EQ(m->m_nX, kShowHomeX - 1);
  ExpectGuiGolden("back_stab_strike", kShowGoldenFolder);
}

}  // namespace
