// The character windows drawn by the real renderer on the headless device,
// each cropped to its own rectangle: the trade with its time line, the split
// dialog in both looks, the equipment window, the classic pack's two pages
// with the pop, the new pack and the settings and relations panels. Buttons
// are flat test blocks; the test fonts draw the texts as marks.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include "character/CharEquipWnd.h"
#include "model/character/PackStyle.h"
#include "character/CharPackWnd.h"
#include "character/CharPanels.h"
#include "character/SplitWnd.h"
#include "character/TradeWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/Config.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"

namespace {

using gui_test::AddFramedLook;
using gui_test::Framed;

// Compares drawn character windows with stored images. The fixture builds a pack of framed blocks,
// starts the window system on it and hangs its own player on the global the windows read. A test
// then fills the player, the packs or the trade data, opens its window by a message to the main
// window, closes neighbours that could cover it, draws the root and compares a crop. Static window
// values outlive a test, so TearDown puts them back.
constexpr char kCharacterGoldenFolder[] = "tests/mainwnd/golden/";

// Goes through the item's byte image, so the good is filled by the same SetData that parses such
// bytes. The amount is narrowed to 16 bits: a value above 65535 would wrap.
tagGood Stone(uint32_t serial, int amount, int price) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = "stone";
  image.amount = static_cast<uint16_t>(amount);
  image.price = price;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(image);
  tagGood good;
  good.SetData(bytes.data());
  return good;
}

class CharacterGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    for (int look : {113, 196}) AddFramedLook(pack, look, 60, 22, 0xF46A);
    for (int look : {92, 379, 773, 608, 609}) AddFramedLook(pack, look, 24, 18, 0xF6A4);
    for (int look : {88, 89}) AddFramedLook(pack, look, 14, 16, 0xFA82);
    for (int look : {360, 424, 440, 564}) AddFramedLook(pack, look, 70, 18, 0xF4A6);
    for (int look : {4, 240, 241}) AddFramedLook(pack, look, 24, 16, 0xF666);
    for (int look : {144, 146}) AddFramedLook(pack, look, 30, 14, 0xF2F2);
    pack.Add(3160, Framed(30, 20, 0xFFFF, 0xF2A2));
    pack.Add(3161, Framed(30, 20, 0xFFFF, 0xF22A));
    pack.Add(3162, Framed(40, 20, 0xFFFF, 0xFA22));
    // The looks must be in the pack by now, since the window system starts on it. The lines below
    // rely on the main window and the game data being there after this call.
    StartGui(pack, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    player.ClearPacks();
    player.SetName("hero");
    player.SetCurrencyAmount(1234567, 0);
    g_pGameData->m_TradeData.Clear();
    CPackStyleHelper::SetStyle(0);
  }
  void TearDown() override {
    // The windows are closed while the player and the main window still exist. The list holds
    // windows that a single test opens, so a close here may also meet one that was never open.
    for (UINT code : {AUTO_CHAR_EQUIP, AUTO_NEW_PACK, AUTO_CHAR_SETTING, AUTO_RELATION_CHAR}) {
      g_pMainWnd->Msg(code, AUTO_TYPE_CLOSE, 0);
    }
    // The classic pack is closed under style 1, the style its test opened it with; then style 0
    // returns, as SetUp sets it.
    CPackStyleHelper::SetStyle(1);
    g_pMainWnd->Msg(AUTO_CHAR_PACK, AUTO_TYPE_CLOSE, 0);
    CPackStyleHelper::SetStyle(0);
    g_pMainWnd->Msg(WND_TRADE, 0, 0);
    g_pMainWnd->Msg(WND_SPLIT, 0, 0);
    // These statics are shared by all tests of the process. ClassicPagesWithThePop moves the
    // window to 200, 40, and a later test would inherit that place and the pop's once-a-run flag.
    CCharPackWndS::ClassValues() = SWindowClassValues{380, 0, 101};
    CCharPackWndS::PopShownThisRun() = false;
    CRalationCharWndS::ClassValues() = SWindowClassValues{90, 320, 0};
    gui_test::GuiFrameTest::TearDown();
    // The player is a member of the fixture and dies with it, so the global must not keep pointing
    // at it. It is cleared last because the base teardown may still run with windows that read it.
    g_pCharacter = nullptr;
  }
  CCtrlWindowSAuto* Auto(UINT code) { return g_pMainWnd->FindAutoWnd(static_cast<int>(code)); }

  static constexpr int kWidth = 800, kHeight = 600;
  // Time moves only when a test writes clock.now, so a countdown or a pop looks the same in each
  // run.
  platform::ScopedManualClock clock;
  CCharacter player;
};

TEST_F(CharacterGoldenTest, TradeWithItsTimeLine) {
  clock.now = 100000;
  CTradeData& trade = g_pGameData->m_TradeData;
  trade.m_strPeerName = "Ann";
  trade.m_nPeerMoney = 25000;
  trade.m_nOwnState = 1;
  trade.m_nPeerState = 1;
  // The line began at 85000 with the clock at 100000, so the drawn countdown has used up 15 of its
  // seconds.
  trade.m_dwTimeLine = clock.now - 15000;
  g_pMainWnd->Msg(WND_TRADE, 1, 0);
  auto* wnd = dynamic_cast<CTradeWndQ*>(g_pMainWnd->m_pTradeWnd);
  ASSERT_NE(wnd, nullptr);
  // Opening the trade brings the new pack with it, which could lie over the cropped rectangle.
  g_pMainWnd->Msg(AUTO_NEW_PACK, AUTO_TYPE_CLOSE, 0);
  wnd->m_pMoneyEdit->SetText("1,000");
  DrawRootLoaded();
  ExpectWindowGolden("trade_time_line", wnd, kCharacterGoldenFolder);
}

TEST_F(CharacterGoldenTest, SplitInBothLooks) {
  tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
  bag[0] = Stone(7, 20, 0);
  bag[1] = Stone(8, 10, 30);
  const char* const names[] = {"split_count", "split_priced"};
  for (int i = 0; i < 2; i++) {
    // The first argument packs the slot into the high word and the pack into the low one: slot 1
    // of pack 1 is 65537. The third is the address of the good itself. Stone 7 has no price and
    // gets the count look, stone 8 costs 30 and gets the priced one.
    g_pMainWnd->Msg(WND_SPLIT, i << 16 | 1, reinterpret_cast<intptr_t>(bag + i));
    auto* wnd = dynamic_cast<CCtrlSplitWndQ*>(g_pMainWnd->m_pSplitWnd);
    ASSERT_NE(wnd, nullptr);
    // The amount 3 is set below the 4 typed next, so the priced picture has a total of 4 * 30 =
    // 120 to show against it.
    g_pMainWnd->Msg(MW_SPLIT_AMOUNT, 3, 0);
    wnd->m_pEdit->SetText("4");
    DrawRootLoaded();
    ExpectWindowGolden(names[i], wnd, kCharacterGoldenFolder);
    g_pMainWnd->Msg(WND_SPLIT, 0, 0);
  }
}

TEST_F(CharacterGoldenTest, EquipmentWindow) {
  player.SetLevel(12);
  player.SetInfoU16(PLAYER_HP, 80);
  player.SetInfoU16(PLAYER_HP_MAX, 100);
  player.SetInfoU16(PLAYER_ATTACK, 5);
  // The offset counts bytes: the upper attack value is the 16-bit word right after the lower one,
  // and the row reads 5-9.
  player.SetInfoU16(PLAYER_ATTACK + 2, 9);
  player.SetInfoU16(PLAYER_EXPRESSION, 2);
  CCtrlGoodIcon::FindPackHead(4)[0] = Stone(30, 1, 0);
  g_pMainWnd->Msg(AUTO_CHAR_EQUIP, AUTO_TYPE_OPEN, 0);
  g_pMainWnd->Msg(AUTO_HOT_SALE_ITEM_EQP, AUTO_TYPE_CLOSE, 0);
  CCtrlWindowSAuto* wnd = Auto(AUTO_CHAR_EQUIP);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("equipment_window", wnd, kCharacterGoldenFolder);
}

TEST_F(CharacterGoldenTest, ClassicPagesWithThePop) {
  CPackStyleHelper::SetStyle(1);
  // Set before the opening, which takes its place from here. The crop below starts 40 rows above
  // the window, so a window at y 0 would push it off the screen.
  CCharPackWndS::ClassValues() = SWindowClassValues{200, 40, 101};
  SetConfigExString("PackagePopCount", "20");  // no chance pop: the server's shows
  tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
  bag[0] = Stone(7, 20, 0);
  g_pMainWnd->Msg(AUTO_CHAR_PACK, AUTO_TYPE_OPEN, 0);
  g_pMainWnd->Msg(AUTO_HOT_SALE_ITEM, AUTO_TYPE_CLOSE, 0);
  auto* wnd = dynamic_cast<CCharPackWndS*>(Auto(AUTO_CHAR_PACK));
  ASSERT_NE(wnd, nullptr);
  // The text begins at the sixteenth byte; the 15 bytes before it are filler. SMsg points into
  // this string, which therefore has to live through the message call.
  const std::string message = std::string(15, 'h') + "grid prize";
  SMsg msg;
  msg.pPayload = reinterpret_cast<const BYTE*>(message.data());
  msg.nLength = static_cast<int>(message.size());
  g_pMainWnd->Msg(AUTO_CHAR_PACK, CCharPackWndS::TYPE_POP, reinterpret_cast<intptr_t>(&msg));
  DrawRootLoaded();
  // The bubble stands above the window's top right: the crop takes it in.
  ExpectRegionGolden("classic_body_page_pop", wnd->m_nScreenX, wnd->m_nScreenY - 40, wnd->m_nWidth + 60,
                     wnd->m_nHeight + 40, kCharacterGoldenFolder);
  // The same window turns its page, so the pointer stays good. This crop is the bare window,
  // without the strip above it where the bubble stands.
  g_pMainWnd->Msg(AUTO_CHAR_PACK, CCharPackWndS::TYPE_PAGE, 1);
  DrawRootLoaded();
  ExpectWindowGolden("classic_material_page", wnd, kCharacterGoldenFolder);
}

TEST_F(CharacterGoldenTest, NewPack) {
  SetConfigExString("PackagePopCount", "20");
  CCtrlGoodIcon::FindPackHead(7)[3] = Stone(9, 5, 0);
  g_pMainWnd->Msg(AUTO_NEW_PACK, AUTO_TYPE_OPEN, 0);
  g_pMainWnd->Msg(AUTO_HOT_SALE_ITEM, AUTO_TYPE_CLOSE, 0);
  CCtrlWindowSAuto* wnd = Auto(AUTO_NEW_PACK);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("new_pack", wnd, kCharacterGoldenFolder);
}

TEST_F(CharacterGoldenTest, SettingsAndRelationsPanels) {
  player.m_SelfHelper.SetStatus(5);
  // Bits 11 and 27 belong to two of the panel's seven toggles, so the picture holds toggles in
  // both states.
  player.m_dwLockWord = 1u << 11 | 1u << 27;
  // Both panels are cropped from one frame, so the relations panel is moved from its usual 90 to
  // 300, away from the settings panel.
  CRalationCharWndS::ClassValues().nX = 300;
  g_pMainWnd->Msg(AUTO_CHAR_SETTING, AUTO_TYPE_OPEN, 0);
  g_pMainWnd->Msg(AUTO_RELATION_CHAR, AUTO_TYPE_OPEN, 0);
  CCtrlWindowSAuto* settings = Auto(AUTO_CHAR_SETTING);
  CCtrlWindowSAuto* relations = Auto(AUTO_RELATION_CHAR);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(relations, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("settings_panel", settings, kCharacterGoldenFolder);
  ExpectWindowGolden("relations_panel", relations, kCharacterGoldenFolder);
}

}  // namespace
