// The look, enhancement, dye, degrade and crystal windows drawn by the
// real renderer on the headless device, each cropped to its own rectangle.
// Buttons are flat test blocks; the test fonts draw the texts as marks.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include <memory>

#include "character/EnhanceWnds.h"
#include "character/OtherPlayerWnds.h"
#include "character/ItemOperWnds.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/ItemTip.h"
#include "data/ClientGoodBuf.h"
#include "engine/game/GlobalData.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/packwriter/PetWriter.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;

// Compares windows with stored pictures: a test fills the client's packs or global data, opens the
// window by its message code, and passes it to Expect, which draws the root and checks the
// window's picture. SetUp fixes what the drawing depends on, such as pack pictures, pattern fonts,
// the player and a clock that moves when told, so that runs can be compared. It also points
// globals at members of the fixture; TearDown therefore closes the windows first and clears those
// globals afterwards.
constexpr char kItemWndsGoldenFolder[] = "tests/mainwnd/golden/";

// The image's fields are 16 bits wide, so the last three arguments must lie between 0 and 65535.
tagGood GoldenItem(uint32_t serial, const char* name, int stdMode, int shape, int amount) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = name;
  image.stdMode = static_cast<uint16_t>(stdMode);
  image.shape = static_cast<uint16_t>(shape);
  image.amount = static_cast<uint16_t>(amount);
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(image);
  tagGood good;
  good.SetWire(bytes.data(), 1);
  return good;
}

class ItemWndsGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    const struct {
      int look, width, height;
      uint16_t shade;
    } looks[] = {{1, 14, 14, 0xF444}, {4, 24, 16, 0xF666}, {5, 24, 16, 0xF866}, {88, 14, 16, 0xFA82},
                 {89, 14, 16, 0xFA82}, {422, 40, 16, 0xF4A6}, {455, 14, 14, 0xF444}, {564, 36, 36, 0xF4A6},
                 {725, 40, 30, 0xF6A4}, {744, 50, 22, 0xF6A4}, {749, 50, 22, 0xF6A4}, {767, 60, 22, 0xF6A4},
                 {771, 70, 22, 0xF6A4}, {842, 30, 30, 0xF2F2}, {972, 30, 30, 0xF2F2}, {1015, 30, 30, 0xF2F2}};
    for (const auto& l : looks) {
      for (int face = 0; face < 3; face++) {
        // Face 2 gets another colour value than faces 0 and 1, so a golden picture shows when a
        // control is drawn with it. The table gives 16 looks times 3 faces, 48 pictures.
        pack.Add(GetSkinTexId(l.look, face), Framed(l.width, l.height, face == 2 ? 0xFFF0 : 0xFFFF, l.shade));
      }
    }
    pack.Add(7394, Framed(40, 40, 0xFFFF, 0xF8A4));
    pack.Add(7734, Framed(160, 72, 0xFFFF, 0xF48C));
    pack.Add(7732, Framed(12, 12, 0xFFFF, 0xF0F0));
    pack.Add(7733, Framed(12, 12, 0xFFFF, 0xFF00));
    // The demo world's figures: Ann's looks.
    ASSERT_TRUE(packwriter::WriteDemoWorld(dir.Path() + "/data"));
    StartGui(pack, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    player.ClearPacks();
    player.SetName("hero");
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
    clock.now = 100000;
  }
  void TearDown() override {
    for (UINT code : {AUTO_OTHER_PLAYER, AUTO_HOT_SALE_ITEM_OTHER, AUTO_DECO, AUTO_NONSUCH_BALL, AUTO_BLESS_OIL,
                      AUTO_CLOTH_COLOR, AUTO_DEGRADE_TICKET, AUTO_MAGIC_CRYSTAL_INFO, AUTO_MAGIC_CRYSTAL_CHANGE}) {
      g_pMainWnd->Msg(code, AUTO_TYPE_CLOSE, 0);
    }
    g_pMainWnd->Msg(WND_OTHER_PET, 1, 0);
    gui_test::GuiFrameTest::TearDown();
    g_pGlobalData = nullptr;
    global.reset();
    g_pCharacter = nullptr;
  }
  CCtrlWindowSAuto* Open(UINT code, intptr_t data) {
    g_pMainWnd->Msg(code, AUTO_TYPE_OPEN, data);
    // Closed whichever code was opened, so that this window cannot be drawn over the one under
    // test.
    g_pMainWnd->Msg(AUTO_HOT_SALE_ITEM_OTHER, AUTO_TYPE_CLOSE, 0);
    CCtrlWindowSAuto* wnd = g_pMainWnd->FindAutoWnd(static_cast<int>(code));
    if (wnd) wnd->Move(20, 20);
    return wnd;
  }
  void Expect(const char* name, CControl* wnd) {
    // A failed ASSERT leaves just this function, not the calling test, so later Expect calls still
    // run.
    ASSERT_NE(wnd, nullptr) << name;
    DrawRootLoaded();
    ExpectWindowGolden(name, wnd, kItemWndsGoldenFolder);
  }

  static constexpr int kWidth = 800, kHeight = 600;
  platform::ScopedManualClock clock;
  CCharacter player;
  std::unique_ptr<CGlobalData> global;
};

TEST_F(ItemWndsGoldenTest, LookAtAnn) {
  // Zeroed first because the texts below are copied without a terminator: the zero byte after the
  // 3 bytes of "Ann" ends the name.
  BYTE record[COPInfo::SIZE] = {};
  std::memcpy(record, packwriter::DEMO_PARTNER_LOOKS, sizeof packwriter::DEMO_PARTNER_LOOKS);
  record[14] = 1;
  record[15] = 1;
  std::memcpy(record + 25, "Ann", 3);
  std::memcpy(record + 69, "Bo", 2);
  std::memcpy(record + 85, "wife", 4);
  std::memcpy(record + 95, "guild", 5);
  std::memcpy(record + 131, "title", 5);
  global->m_OPInfo.SetInfo(record, sizeof record);
  global->m_OPEquip[0] = GoldenItem(11, "coat", 10, 1, 1);
  // Slot 12 shares its place with slot 7; slot 7 is left empty here, so the treasure can be seen.
  global->m_OPEquip[12] = GoldenItem(12, "treasure", 20, 1, 1);
  Expect("other_player_window", Open(AUTO_OTHER_PLAYER, 0));
}

TEST_F(ItemWndsGoldenTest, OtherPet) {
  packwriter::PetRecord pet;
  pet.serial = 70;
  pet.name = "wind";
  pet.level = 12;
  pet.caps = {100, 0, 45, 30};
  pet.intimacy = 40;
  pet.intimacyNext = 100;
  pet.skills[0] = 1;
  pet.skills[2] = 4 | 0x200;
  packwriter::Bytes image = packwriter::PetRecordBytes(pet);
  // SetWire gets a pointer without a length, so the record is first brought to the full image
  // size, with zeros in any bytes added.
  image.resize(GOOD_IMAGE_SIZE);
  global->m_OPPet.SetWire(image.data(), 1);
  std::strcpy(global->m_OtherPetInfo.szOwnerText1, "Ann");
  g_pMainWnd->Msg(WND_OTHER_PET, 0, 0);
  Expect("other_pet_window", g_pMainWnd->m_pOtherPetWnd);
}

TEST_F(ItemWndsGoldenTest, DecoBoringHalfway) {
  tagGood* deco = CCtrlGoodIcon::FindPackHead(CDecoWnd::kPack);
  deco[0] = GoldenItem(21, "cape", 28, 0, 1);
  deco[1] = GoldenItem(22, "awl", 202, 7, 1);
  auto* wnd = dynamic_cast<CDecoWnd*>(Open(AUTO_DECO, CDecoWnd::MODE_BORE));
  ASSERT_NE(wnd, nullptr);
  wnd->StartBore();
  // Boring takes 3000 ms, so the time line stands at one half.
  clock.Advance(1500);
  Expect("deco_window", wnd);
  g_pMainWnd->Msg(AUTO_DECO, AUTO_TYPE_CLOSE, 0);
}

TEST_F(ItemWndsGoldenTest, TopBallAndOil) {
  tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
  bag[0] = GoldenItem(31, "ball", 283, 5, 1);
  bag[0].SetIndex(6106);
  Expect("ball_window", Open(AUTO_NONSUCH_BALL, 31));
  g_pMainWnd->Msg(AUTO_NONSUCH_BALL, AUTO_TYPE_CLOSE, 0);
  bag[1] = GoldenItem(32, "oil", 276, 1, 3);
  bag[2] = GoldenItem(33, "sword", 5, 1, 1);
  bag[2].m_byWire[GOOD_OFS_ENHANCEMENT] = 3;
  bag[2].m_byWire[GOOD_OFS_BLESSING] = 40;
  auto* oil = dynamic_cast<CBlessOilWnd*>(Open(AUTO_BLESS_OIL, 32));
  ASSERT_NE(oil, nullptr);
  g_ClientGoodBufMgr.PutGood(33, true);
  // The value packs the oil's result: 3 | 55 << 8 is 14083, with the new level 3 in the low byte
  // and the new degree 55 above it. Against the sword's 3 and 40, the preview keeps the level and
  // raises the degree from 40% to 55%.
  g_pMainWnd->Msg(AUTO_BLESS_OIL, 7, 3 | 55 << 8);
  Expect("oil_window", oil);
}

TEST_F(ItemWndsGoldenTest, DyeWithAChosenCell) {
  auto* wnd = dynamic_cast<CClothColorWnd*>(Open(AUTO_CLOTH_COLOR, 0));
  ASSERT_NE(wnd, nullptr);
  // The click is in screen coordinates: Open moved the window to (20, 20), so this is (59, 273),
  // which falls in column 1 and row 1 of the grid, colour 7.
  wnd->OnLeftButtonUp(wnd->m_nScreenX + 39, wnd->m_nScreenY + 253);
  Expect("dye_window", wnd);
}

TEST_F(ItemWndsGoldenTest, DegradeTicket) {
  CCtrlGoodIcon::FindPackHead(1)[3] = GoldenItem(41, "ticket", 286, 3, 1);
  Expect("degrade_window", Open(AUTO_DEGRADE_TICKET, 41));
}

TEST_F(ItemWndsGoldenTest, CrystalDrawAndRecombination) {
  BYTE draw[16] = {5, 1, 6, 0, 7, 0, 8, 1, 1};
  Expect("crystal_info_window", Open(AUTO_MAGIC_CRYSTAL_INFO, reinterpret_cast<intptr_t>(draw)));
  // The first eight bytes are pairs of before and after: 10 to 12, 6 to 4, 7 to 7 and 8 to 9, so a
  // rise, a fall and no change appear in one picture. The ninth byte is the mode.
  BYTE change[16] = {10, 12, 6, 4, 7, 7, 8, 9, 3};
  Expect("crystal_change_window", Open(AUTO_MAGIC_CRYSTAL_CHANGE, reinterpret_cast<intptr_t>(change)));
}

}  // namespace
