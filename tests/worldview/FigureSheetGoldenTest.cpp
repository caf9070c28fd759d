// A sheet of figures drawn by the real renderer on the headless device from
// packs written by the pack writer: a player in the eight directions (the
// last three flipped), hair and hat, two-part and wide clothes, a weapon
// behind and one in front with its glow, a form, a driver and passenger on
// mount 170, a monster, an NPC, an object, a trail and an alpha redraw.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R worldview.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "data/LastShadow.h"
#include "engine/game/GlobalData.h"
#include "gui/GuiFrameFixture.h"
#include "world/Looks.h"
#include "worldview/GameWnd.h"
#include "world/Mounts.h"

namespace {

using gui_test::Block;
using gui_test::Framed;

constexpr char kSheetGoldenFolder[] = "tests/worldview/golden/";

// A picture of w x h at the canvas offset (ox, oy): a frame of `border`
// around `inside`, with a darker stripe on its left so that a flip shows.
packwriter::Bytes Layer(int w, int h, int ox, int oy, uint16_t border, uint16_t inside, uint16_t split = 0) {
  packwriter::ImageFrame frame;
  frame.width = w;
  frame.height = h;
  frame.offsetX = ox;
  frame.offsetY = oy;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      frame.pixels.push_back(edge ? border : x < 6 ? 0xF000 : inside);
    }
  }
  packwriter::ImageOptions options;
  options.interval = split;  // the header word: a two-part picture's split
  return packwriter::ImageRecord({frame}, options);
}

class FigureSheetGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    WritePacks();
    StartGui(MountPack(), 1024, 768);
    g_pGlobalData = new CGlobalData;
    // Every action row: first 0, one picture a direction; frame 0 is drawn.
    for (int t = 0; t < CHARINFO_ANIM_RECORDS; t++) {
      for (int a = 0; a < CHARINFO_ANIM_ENTRIES; a++) {
        g_pGlobalData->m_CharInfo1[t][a][0] = 0;
        g_pGlobalData->m_CharInfo1[t][a][1] = 1;
        g_pGlobalData->m_CharInfo1[t][a][3] = 1;
      }
    }
    g_pGlobalData->m_CharInfo2[1] = 1;  // the weapon is behind facing 1 (offset 1)
    tagLastShadow trail{};
    trail.nKey = 254;
    trail.nCount = 3;
    trail.nCycle = 3;
    trail.dwValue[0] = 0xFF4040;
    trail.dwValue[1] = 0x40FF40;
    trail.dwValue[2] = 0x4040FF;
    g_pGlobalData->m_LastShadow.records = {trail};
    g_pGraphic->SetSkipDraw(0);
  }
  void TearDown() override {
    test::Free(g_pGlobalData);
    gui_test::GuiFrameTest::TearDown();
  }

  static packwriter::PackWriter MountPack() {
    packwriter::PackWriter pack;
    for (int d = 0; d < 8; d++) {
      pack.Add(6719 + d, Layer(120, 40, 70, 140, 0xFFFF, 0xF85A));  // kind 170 under the riders
      pack.Add(6727 + d, Layer(120, 16, 70, 150, 0xFFFF, 0xFA85));  // and its front rail
    }
    return pack;
  }
  // Packs by number, written under their names.
  void WritePacks() {
    std::map<std::string, packwriter::PackWriter> packs;
    for (int d = 0; d < 5; d++) {
      packs["cloth1"].Add(1200 + d, Layer(40, 100, 108, 50, 0xFFFF, 0xFDB9));    // body 1
      packs["pattern1"].Add(1200 + d, Layer(48, 60, 104, 80, 0xFFFF, 0xF36C));   // clothes 1
      packs["pattern1"].Add(2400 + d, Layer(80, 60, 88, 80, 0xFFFF, 0xF6C3, 40 << 8 | 128));  // clothes 2, two parts
      packs["pattern32"].Add(6000 + d, Layer(64, 40, 224, 200, 0xFFFF, 0xF9C6));  // wide clothes 1245
      packs["hair1"].Add(24000 + d, Layer(32, 24, 112, 30, 0xFFFF, 0xFFFF));     // hair 20, tinted
      packs["hair1"].Add(48000 + d, Layer(40, 20, 108, 28, 0xFFFF, 0xFC40));     // hat 40
      packs["weapon1"].Add(2100 + d, Layer(12, 90, 150, 40, 0xFFFF, 0xF888));     // weapon 3
      packs["magic1"].Add(11200 + d, Layer(20, 96, 146, 36, 0xF000, 0xF048));     // glow level 2
      packs["monster1"].Add(500 + d, Layer(72, 56, 92, 96, 0xFFFF, 0xF4A4));      // monster 1
      packs["npc1"].Add(300 + d, Layer(44, 96, 106, 52, 0xFFFF, 0xFA4A));         // NPC 1
      packs["pet1"].Add(700 + d, Layer(64, 48, 96, 100, 0xFFFF, 0xF4AA));         // object 1
    }
    packs["pattern1"].Add(1, Layer(64, 64, 96, 84, 0xFFFF, 0xFF0F));  // a form (action 8, frame 0)
    packs["cursor"].Add(1001, Block(48, 12, 0x8000));                  // the player's shadow
    packs["cursor"].Add(1051, Block(64, 16, 0x8000));                  // the monsters'
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    for (auto& [name, pack] : packs) ASSERT_TRUE(pack.Write(data + "/" + name + ".sgl"));
  }

  struct SFigure {
    tagAppearance looks;
    tagLooksFrame last;
    tagDrawLooksInfo info;
  };
  static SFigure Player(int dir) {
    SFigure f;
    f.looks.wBody = 1;
    f.looks.wClothes = 1;
    f.looks.wHead = 20;
    f.looks.byHeadColour = 8;  // yellow hair
    f.info.nDir = dir;
    f.info.dwOnMap = LOOKS_ON_MAP;
    return f;
  }
  static int Draw(SFigure& f, int x, int y, int partner = 0) {
    f.info.pAppearance = &f.looks;
    f.info.pLastFrame = &f.last;
    return CGameWnd::DrawLooks(x, y, &f.info, partner);
  }

  void DrawSheet() {
    // Row 1: the eight directions at half size.
    for (int d = 0; d < 8; d++) {
      SFigure f = Player(d);
      f.info.fScale = 0.5f;
      f.info.nFrame = 0;
      Draw(f, d * 128 - 64, -60);
    }
    // Row 2: hat, two-part clothes, wide clothes, weapon behind, weapon in front with glow, a form.
    SFigure hat = Player(2);
    hat.looks.wHead = 40;
    Draw(hat, -60, 140);
    SFigure twoPart = Player(6);
    twoPart.looks.wClothes = 2;
    twoPart.looks.wWeapon = 3;
    Draw(twoPart, 110, 140);
    SFigure wide = Player(3);
    wide.looks.wClothes = 1245;
    Draw(wide, 280, 140);
    SFigure behind = Player(1);
    behind.looks.wWeapon = 3;
    Draw(behind, 450, 140);
    SFigure glowing = Player(3);
    glowing.looks.wWeapon = 3;
    glowing.info.nGlow = 2;
    Draw(glowing, 620, 140);
    SFigure form = Player(2);
    form.info.dwFlags = LOOKS_FORM;
    form.info.nAction = 8;
    Draw(form, 790, 140);
    // Row 3: driver and passenger on 170, monster, NPC, object, trail, alpha redraw.
    SFigure driver = Player(1);
    driver.looks.byMount = 170;
    driver.info.dwFlags = LOOKS_MOUNTED | LOOKS_DRIVER;
    SFigure passenger = Player(1);
    passenger.looks.byMount = 170;
    passenger.looks.wHead = 40;
    passenger.info.dwFlags = LOOKS_MOUNTED | LOOKS_PASSENGER;
    const POINT seat = GetSeatOffset(1);
    Draw(driver, -60, 420);
    Draw(passenger, -60 + seat.x, 420 + seat.y - 35, 170);
    SFigure monster;
    monster.looks.byKind = 1;
    monster.looks.wBody = 101;
    monster.info.nDir = 6;
    monster.info.dwOnMap = LOOKS_ON_MAP;
    Draw(monster, 150, 440);
    SFigure npc;
    npc.looks.byKind = 2;
    npc.looks.wBody = 1;
    npc.info.nDir = 3;
    Draw(npc, 300, 420);
    SFigure object;
    object.looks.byKind = 3;
    object.looks.wBody = 1;
    object.info.nDir = 2;
    Draw(object, 430, 440);
    SFigure trailed = monster;
    trailed.info.nDir = 2;
    trailed.info.pAppearance = &trailed.looks;
    trailed.info.pLastFrame = &trailed.last;
    CGameWnd::DrawFadeShadow(660, 440, &trailed.info, 254);
    Draw(trailed, 660, 440);
    SFigure ghost = Player(5);
    Draw(ghost, 800, 420);
    CGameWnd::DrawLooksAlpha(860, 420, ghost.looks, ghost.last, 0x80FFFFFF, 0, 1);
  }
  void DrawFrames() {
    for (int frame = 0; frame < 3; frame++) {
      Begin(0xFF203040);
      DrawSheet();
      End();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
    Begin(0xFF203040);
    DrawSheet();
    End();
  }
};

TEST_F(FigureSheetGoldenTest, DirectionsLayersMountsMonstersNpcsObjectsTrailsAndAlpha) {
  DrawFrames();
  ExpectGuiGolden("figure_sheet", kSheetGoldenFolder);
}

}  // namespace
