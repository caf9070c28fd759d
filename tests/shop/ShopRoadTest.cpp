// Player shops on the whole road: the scripted game server's messages come
// through the socket, the platform queue and the hub, open the shop windows,
// and the name typed, the shop chosen and the goods bought go back to it as
// the requests it expects, byte for byte.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "shop/ExchangeState.h"
#include "shop/ShopListWnds.h"
#include "shop/ShopViewWnds.h"
#include "tools/packwriter/ShopWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "support/app/GuiHarness.h"
#include "gui/CtrlWindowS.h"

namespace {

using gamescript::Message;

std::string RoadU32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

class ShopRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    m_Player.SetName("Ann");
    BuildShareText();
    // The list's and the goods window's frames take sizes that hold their
    // rows and buttons.
    for (int frame : {116, 122}) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(frame, state))] = {330, 460};
      }
    }
  }
  void TearDown() override {
    for (int frame : {116, 122}) {
      for (int state = 0; state < 2; ++state) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetWindowFrameTexId(frame, state)));
    }
    MainWndRoadTest::TearDown();
    FreeShareText();
    g_pGlobalData = nullptr;
  }
  static void Type(const std::string& text) {
    for (char c : text) test::FrameRoad::Post(WM_CHAR, static_cast<unsigned char>(c), 0, 0);
  }
  CGlobalData global;
};

TEST_F(ShopRoadTest, AShopIsRegisteredListedVisitedAndBoughtFrom) {
  std::atomic<bool> named{false}, chosen{false}, bought{false};
  const std::string listBody = packwriter::ShopListEntryBytes({61, "Bo", "Ore", "2008-03-01", "cheap ore", 1}) +
                           packwriter::ShopListEntryBytes({62, "Cy", "Cloth", "2008-03-02", "", 0});
  const std::string goods = packwriter::ShopHeadBytes({61, "Bo", "Ore", "2008-03-01", 0, 1.0f}) +
                            packwriter::ShopGoodsEntry(71, 250, 7, 0, "ore");
  CScriptServer server(
      {
          SServerStep::Send(gamescript::NpcBoxMsg(18, 0)),
          SServerStep::WaitUntil([&named] { return named.load(); }),
          SServerStep::Expect(Message(26769, 0, 0, 0, 0, std::string("\0Wares", 6))),
          SServerStep::Send(Message(1461, 0x3F800000, 1, 0 | 1 << 8, 1, listBody)),
          SServerStep::WaitUntil([&chosen] { return chosen.load(); }),
          SServerStep::Expect(Message(1460, 0, 61, 0, 0 | 1 << 8)),
          SServerStep::Send(Message(693, 0, 1, 0, 0, goods)),
          SServerStep::WaitUntil([&bought] { return bought.load(); }),
          SServerStep::Expect(Message(948, 0, 0 | 2 << 8, 250, 0, RoadU32(71) + RoadU32(61) + std::string("\x07\0", 2))),
      },
      15000);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // Operation 18 opens the form with its name edit focused: the name typed.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pShopCreate != nullptr; })) << server.Error();
  auto* form = dynamic_cast<CShopCreateWndQ*>(m_pRoot->m_pShopCreate);
  ASSERT_NE(form, nullptr);
  Type("Wares");
  ASSERT_TRUE(FramesUntil([&] { return std::string(form->m_pName->GetText()) == "Wares"; }));
  named = true;
  form->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(form->m_pOk));

  // The list arrives; a double click on the open shop asks to visit it.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pShopList != nullptr && global.m_ShopMgr.shopList.GetCount() == 2; }))
      << server.Error();
  CControl* list = m_pRoot->m_pShopList;
  ASSERT_GT(list->m_nHeight, CShopListWndQ::kListY + 10) << list->m_nWidth << "x" << list->m_nHeight;
  const int x = list->m_nScreenX + 100, y = list->m_nScreenY + CShopListWndQ::kListY + 5;
  chosen = true;
  test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  test::FrameRoad::Post(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, x, y);

  // The goods window: the stack of 7 chosen, "12" typed becomes 7, bought.
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CShopItemWndQ*>(m_pRoot->m_pShopItem) != nullptr; }))
      << server.Error();
  auto* wnd = dynamic_cast<CShopItemWndQ*>(m_pRoot->m_pShopItem);
  wnd->Msg(519, 0, reinterpret_cast<intptr_t>(wnd->m_pSlots[0]));
  wnd->m_pQuantity->SetFocus();
  wnd->m_pQuantity->SetText("");
  Type("12");
  ASSERT_TRUE(FramesUntil([&] { return std::string(wnd->m_pQuantity->GetText()) == "7"; }));
  bought = true;
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pAction));
  ASSERT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
