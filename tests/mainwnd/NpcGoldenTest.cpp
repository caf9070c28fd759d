// The NPC talk and market windows drawn by the real renderer on the headless
// device, each against a golden image of its own region: the dialogue with a
// link held down, the options beside it, and a market page with a selection.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include "character/MarketWnd.h"
#include "character/NpcTradeWnd.h"
#include "character/NpcWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "gui/GuiFrameFixture.h"
#include "net/handlers/DialogueText.h"
#include "model/shop/ExchangeState.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"

namespace {

using gui_test::Block;
using gui_test::Framed;

constexpr char kNpcGoldenFolder[] = "tests/mainwnd/golden/";

// The fixture paints its own frames, buttons and portrait into a pack, so the golden images depend
// on the sizes and colours given here and on no game art. Changing one of them changes the images.
class NpcGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    // Both states of a window frame get the same picture, so a golden does not show which state
    // was drawn.
    for (int state = 0; state < 2; state++) {
      pack.Add(GetWindowFrameTexId(19, state), Framed(480, 190, 0xFCCC, 0xF335));
      pack.Add(GetWindowFrameTexId(20, state), Framed(260, 90, 0xFCCC, 0xF353));
      pack.Add(GetWindowFrameTexId(46, state), Framed(320, 450, 0xFCCC, 0xF533));
      pack.Add(GetWindowFrameTexId(10, state), Framed(320, 450, 0xFCCC, 0xF355));
      pack.Add(GetWindowFrameTexId(11, state), Framed(320, 260, 0xFCCC, 0xF553));
    }
    for (int skin : {1, 374, 375, 5, 4, 367, 368, 369, 88, 89, 0}) {
      // Each skin gets three equal faces. Skins 1 and 5 are 16 wide and the others 40.
      for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(skin, face), Framed(skin == 5 || skin == 1 ? 16 : 40, 16, 0xFFFF, 0xF6A4));
    }
    // Base + 1 is the portrait that the dialogue test asks for with menuWordB = 1.
    pack.Add(CNpcWndQ::kPortraitBase + 1, Framed(160, 160, 0xFFF0, 0xFA88));
    pack.Add(3258, Framed(52, 48, 0xFF00, 0x0000));
    for (int picture : {3263, 3262, 2660}) pack.Add(picture, Framed(150, 24, 0xFFFF, 0xF888));
    StartGui(pack, kWidth, kHeight);
    // Pattern fonts from the test's own directory keep the images from depending on the fonts of
    // the machine.
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
  }
  void TearDown() override {
    // The windows are closed while g_pCharacter still points at the player, in case closing reads
    // it.
    g_pMainWnd->Msg(WND_NPC2, 0, 0);
    g_pMainWnd->Msg(WND_NPC, -1, 0);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pMarketWnd);
    g_pMainWnd->Msg(WND_NPC_TRADE_S, 0, 0);
    gui_test::GuiFrameTest::TearDown();
    // The player is a member of the fixture and dies with it, so the global pointer must not
    // outlive the test.
    g_pCharacter = nullptr;
  }
  // The first draw makes the windows ask for their textures, the loader then runs until it has
  // nothing left, and the second draw shows them. With a single draw a golden could miss pictures.
  void DrawFrames() {
    DrawRoot();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    DrawRoot();
  }
  // A mouse message through the input object into the root, as the frame loop does.
  static void Mouse(UINT message, int x, int y) {
    // The position is packed as a window message carries it, y in the high word and x in the low
    // one: (300, 200) becomes 200 × 65,536 + 300 = 13,107,500. The mask keeps x out of the high
    // word.
    g_pInput->WndMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, static_cast<LPARAM>((y << 16) | (x & 0xFFFF)));
    int code;
    intptr_t param;
    while (g_pInput->PopMsg(code, param)) g_pMainWnd->Msg(code, param, 0);
  }
  static constexpr int kWidth = 800, kHeight = 600;
  CCharacter player;
};

TEST_F(NpcGoldenTest, DialogueWithAPressedLinkAndItsOptions) {
  SExchangeState& state = *GetExchangeState();
  // The exchange state is shared by the tests, so an earlier menu is dropped before this one is
  // parsed.
  state.ClearExchangeMenu();
  // The name stands before the first slash, a backslash ends a line, each link is a label and its
  // command, and what follows the double dollar goes to the options window.
  ASSERT_TRUE(ParseDialogueText("Elder/Welcome to the village.\\Beasts roam the east field.\\"
                                "<Buy goods/@buy>  <Sell goods/@sell>$$<Yes/@yes> <No thanks/@exit>",
                                state));
  // Set before the window is opened, so that its first drawing already has the portrait.
  state.menuWordB = 1;  // the portrait
  g_pMainWnd->Msg(WND_NPC, 1, 0);
  auto* npc = dynamic_cast<CNpcWndQ*>(g_pMainWnd->m_pNpcWnd);
  ASSERT_NE(npc, nullptr);
  DrawFrames();
  ASSERT_NE(g_pMainWnd->m_pNpcWnd2, nullptr) << "three lines: the options open at once";
  // The link "Sell goods" held down: 11 bytes in from the text's left.
  const int x = npc->m_nScreenX + CNpcWndQ::kTextX + 6 * 13 + 10;
  // Two line heights down is the third line, and 8 more is inside it. At 6 pixels a byte "Sell
  // goods" runs from 66 to 126, and the x offset of 88 falls within it.
  const int y = npc->m_nScreenY + CNpcWndQ::kTextY + 2 * CNpcWndQ::kLineHeight + 8;
  Mouse(WM_LBUTTONDOWN, x, y);
  DrawFrames();
  // The line has two links, but one rectangle is expected while the button is down.
  EXPECT_EQ(npc->m_LinkRects.size(), 1u);
  ExpectWindowGolden("npc_dialogue_pressed_link", npc, kNpcGoldenFolder);
  ExpectWindowGolden("npc_options", g_pMainWnd->m_pNpcWnd2, kNpcGoldenFolder);
  // Released after both images are taken, since the golden has to show the link pressed; the input
  // object is then not left with a held button.
  Mouse(WM_LBUTTONUP, x, y);
}

TEST_F(NpcGoldenTest, MarketPageWithASelectedRow) {
  CMarketMgr& market = player.m_Market;
  market.Reset(3);
  market.m_dwValueA = 4;
  for (uint32_t i = 0; i < 7; ++i) {
    packwriter::ItemImage item;
    item.serial = 300 + i;
    item.name = "blade";
    item.amount = 1;
    packwriter::Bytes image = packwriter::ItemImageBytes(item);
    // The prices grow with the square of the row, from 1,500 to 73,500, so the page shows numbers
    // of four and five digits.
    const uint32_t price = 1500 * (i + 1) * (i + 1);
    // The price is written into the finished image, low byte first: the second row's 6,000 is
    // 0x1770 and gives 70 17 00 00.
    for (int b = 0; b < 4; ++b) image[GOOD_OFS_PRICE + b] = static_cast<uint8_t>(price >> (8 * b));
    std::string text = "seller" + std::to_string(i);
    image.insert(image.end(), text.begin(), text.end());
    // SetData gets no length, so the buffer is filled with zeros up to the whole size of an entry,
    // however short the seller's name is.
    image.resize(GOOD_IMAGE_SIZE + CMarketMgr::kEntrySize, 0);
    market.SetData(image.data());
  }
  g_pMainWnd->Msg(WND_MARKET, 1, 0);
  auto* wnd = dynamic_cast<CMarketWnd*>(g_pMainWnd->m_pMarketWnd);
  ASSERT_NE(wnd, nullptr);
  // The message carries the row's own pointer, which picks the second row without a click.
  wnd->Msg(519, 0, reinterpret_cast<intptr_t>(wnd->m_pRows[1]));
  DrawFrames();
  ExpectWindowGolden("market_page", wnd, kNpcGoldenFolder);
}

// The buy window with a basket, and the service window in its sale, storage
// and point-shop modes, each with the price line of its mode.
TEST_F(NpcGoldenTest, BuyWindowAndServiceModes) {
  SExchangeState& state = *GetExchangeState();
  state.talkTargetId = 2001;
  state.menuText = "Elder";
  state.serviceList.resize(2);
  for (int i = 0; i < 2; ++i) {
    state.serviceList[i].SetSerial(500 + i);
    state.serviceList[i].SetTagValue(100 * (i + 1));
  }
  player.SetCurrencyAmount(1234, 0);
  g_pMainWnd->Msg(WND_NPC_TRADE_S, 1, 0);
  ASSERT_NE(dynamic_cast<CNpcTradeWndS*>(g_pMainWnd->m_pNpcTrade), nullptr);
  tagGood* tray = CCtrlGoodIcon::FindPackHead(CNpcBaseWnd::kTrayPack);
  tray[0].CopyFrom(state.serviceList[1]);
  // Three of the item priced 200 make a basket of 600, within the purse of 1,234.
  tray[0].SetAmount(3);
  g_pMainWnd->Msg(AUTO_NEW_PACK, AUTO_TYPE_CLOSE, 0);  // the pack opened beside it is another window's golden
  DrawFrames();
  ExpectWindowGolden("npc_buy_window", g_pMainWnd->m_pNpcTrade, kNpcGoldenFolder);
  g_pMainWnd->Msg(WND_NPC_TRADE_S, 0, 0);

  // For WND_NPC_TRADE_Q the type is the mode. The point shop is opened through WND_NPC_TRADE_S
  // with data 2 and still has to be a CNpcTradeWndQ.
  const struct {
    const char* name;
    UINT code;
    intptr_t type, data;
  } modes[] = {{"npc_service_sale", WND_NPC_TRADE_Q, 1, 1},
               {"npc_service_storage", WND_NPC_TRADE_Q, 7, 1},
               {"npc_service_point_shop", WND_NPC_TRADE_S, 1, 2}};
  for (const auto& m : modes) {
    g_pMainWnd->Msg(m.code, m.type, m.data);
    auto* wnd = dynamic_cast<CNpcTradeWndQ*>(g_pMainWnd->m_pNpcTrade);
    ASSERT_NE(wnd, nullptr) << m.name;
    // The tray is looked up again for each window, so no pointer from before the reopening is
    // used.
    tray = CCtrlGoodIcon::FindPackHead(CNpcBaseWnd::kTrayPack);
    tray[0].SetSerial(600);
    tray[0].SetTagValue(25);
    tray[0].SetAmount(4);
    // 501 is the serial of the second item put in the service list above.
    if (wnd->m_nMode == CNpcTradeWndQ::kPointShop) wnd->m_dwSelected = 501;
    g_pMainWnd->Msg(AUTO_NEW_PACK, AUTO_TYPE_CLOSE, 0);
    DrawFrames();
    ExpectWindowGolden(m.name, wnd, kNpcGoldenFolder);
    // The tray is emptied by hand so that the next mode starts without this item.
    CCtrlGoodIcon::ClearItems(CNpcBaseWnd::kTrayPack, 0);
    g_pMainWnd->Msg(WND_NPC_TRADE_S, 0, 0);
  }
}

}  // namespace
