// Player shops on the whole road: the scripted game server's messages come
// through the socket, the platform queue and the hub, open the shop windows,
// and the name typed, the shop chosen and the goods bought go back to it as
// the requests it expects, byte for byte.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "chat/SymbolWnd.h"
#include "controls/SymboledEdit.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "model/shop/ExchangeState.h"
#include "shop/ItemSearchWnd.h"
#include "shop/ShopListWnds.h"
#include "shop/ShopViewWnds.h"
#include "tools/packwriter/ShopWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "support/app/GuiHarness.h"
#include "gui/CtrlWindowS.h"
#include "mainwnd/CtrlMsgBoxS.h"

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
    // The windows' frames take sizes that hold their
    // rows and buttons.
    for (int frame : kFrames) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(frame, state))] = {330, 460};
      }
    }
    // The buttons clicked on the road get pictures, hence sizes.
    for (int look : kClickedLooks) {
      for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, face))] = {50, 20};
    }
  }
  void TearDown() override {
    for (int frame : kFrames) {
      for (int state = 0; state < 2; ++state) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetWindowFrameTexId(frame, state)));
    }
    for (int look : kClickedLooks) {
      for (int face = 0; face < 3; ++face) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetSkinTexId(look, face)));
    }
    MainWndRoadTest::TearDown();
    FreeShareText();
    g_pGlobalData = nullptr;
  }
  static void Type(const std::string& text) {
    for (char c : text) test::FrameRoad::Post(WM_CHAR, static_cast<unsigned char>(c), 0, 0);
  }
  // The frames of the registration form, the list, the desk, the goods window,
  // the message box with an edit and the item search.
  static constexpr int kFrames[] = {115, 116, 117, 122, CCtrlMsgBoxS::kInputFrame, 308};
  // OK and cancel (forms, goods window, message boxes), the desk's rename and
  // bill, the name field's special-character button.
  static constexpr int kClickedLooks[] = {4, 5, 394, 398, CSymboledEdit::kButtonSkin};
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
      });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // Operation 18 opens the form with its name edit focused: the name typed.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pShopCreate != nullptr; })) << server.Error();
  auto* form = dynamic_cast<CShopCreateWndQ*>(m_pRoot->m_pShopCreate);
  ASSERT_NE(form, nullptr);
  Type("Wares");
  ASSERT_TRUE(FramesUntil([&] { return std::string(form->m_pName->GetText()) == "Wares"; }));
  // The name field's button opens the special-character picker for it.
  ASSERT_TRUE(FramesUntil([&] { return form->m_pName->m_pSymbolButton->IsShow() != 0; }));
  ClickOn(form->m_pName->m_pSymbolButton);
  ASSERT_TRUE(FramesUntil([&] {
    const auto* picker = dynamic_cast<CSymbolWndQ*>(m_pRoot->m_pSymbolWnd);
    return picker && picker->GetTarget() == form->m_pName;
  }));
  // A click back in the name's edit takes the focus from the picker, which
  // hides.
  ClickOn(form->m_pName->GetEdit());
  ASSERT_TRUE(FramesUntil([&] { return !m_pRoot->m_pSymbolWnd->IsShow(); }));
  named = true;
  ASSERT_TRUE(FramesUntil([&] { return form->m_pOk->m_nWidth > 0; }));
  ClickOn(form->m_pOk);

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
  ASSERT_TRUE(FramesUntil([&] { return wnd->m_pSlots[0]->m_nWidth > 0 && wnd->m_pQuantity->m_nWidth > 0; }));
  ClickOn(wnd->m_pSlots[0]);
  ASSERT_TRUE(FramesUntil([&] { return wnd->selected != 0; }));
  ClickOn(wnd->m_pQuantity);
  ASSERT_TRUE(FramesUntil([&] { return wnd->m_pQuantity->IsFocused(); }));
  for (size_t i = std::string(wnd->m_pQuantity->GetText()).size(); i > 0; --i) {
    test::FrameRoad::Post(WM_KEYDOWN, VK_BACK, 0, 0);
  }
  Type("12");
  ASSERT_TRUE(FramesUntil([&] { return std::string(wnd->m_pQuantity->GetText()) == "7"; }));
  bought = true;
  ASSERT_TRUE(FramesUntil([&] { return wnd->m_pAction->m_nWidth > 0; }));
  // The click goes through the queue: frames run until the window has
  // sent the purchase and let go of the chosen item.
  ClickOn(wnd->m_pAction);
  ASSERT_TRUE(FramesUntil([&] { return wnd->selected == 0; })) << server.Error();
  ASSERT_TRUE(server.Wait()) << server.Error();
}

}  // namespace

namespace {

TEST_F(ShopRoadTest, TheOwnerRenamesAsksForTheBillAndSearches) {
  std::atomic<bool> renamed{false}, billed{false}, searched{false}, clicked{false};
  packwriter::ShopRecord own;
  own.shopId = 7;
  own.name = "Old";
  own.status = 1;
  std::string results;
  for (int i = 0; i < 2; i++) results += packwriter::SearchResultBytes(80 + i, "Ore", "ore", 250, 3);
  CScriptServer server(
      {
          SServerStep::Send(Message(437, 0, 0, 0, 0, packwriter::ShopTermsBytes({0, 0, 0, 0, 1.0f, 1204329600}))),
          SServerStep::Send(Message(693, 0, 2, 0, 0, packwriter::ShopRecordBytes(own))),
          SServerStep::WaitUntil([&renamed] { return renamed.load(); }),
          SServerStep::Expect(Message(692, 0, 7, 0, 6 | 0 << 8, "New")),
          SServerStep::Send(Message(949, 0, 0, 0, 6 | 1 << 8, std::string("New\0", 4))),
          SServerStep::WaitUntil([&billed] { return billed.load(); }),
          SServerStep::Expect(Message(692, 0, 7, 0, 5, "2008-03-01")),
          SServerStep::Send(Message(1205, 0, 0, 0, 0, packwriter::SaleLogBytes("2008-03-01", {{"ore", 2, 500}}))),
          SServerStep::Send(gamescript::NpcBoxMsg(110, 0)),
          SServerStep::WaitUntil([&searched] { return searched.load(); }),
          SServerStep::Expect(Message(1716, 0, 0, 0, 0, "ore")),
          SServerStep::Send(Message(1716, 0, 1, 0, 0, results)),
          SServerStep::WaitUntil([&clicked] { return clicked.load(); }),
          SServerStep::Expect(Message(1460, 0, 81, 0, 1 | 1 << 8)),
          SServerStep::Send(Message(693, 0, 1, 0, 0,
                                    packwriter::ShopHeadBytes({81, "Bo", "Ore", "2008-03-01", 0, 1.0f}) +
                                        packwriter::ShopGoodsEntry(71, 250, 3, 0, "ore"))),
      });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CShopOperateWndQ*>(m_pRoot->m_pShopItem) != nullptr; }))
      << server.Error();
  auto* desk = dynamic_cast<CShopOperateWndQ*>(m_pRoot->m_pShopItem);
  // The rename button asks for the new name in a box (the fee is in the purse).
  m_Player.SetCurrencyAmount(100000, 0);
  ASSERT_TRUE(FramesUntil([&] { return desk->m_pRename->m_nWidth > 0; }));
  ClickOn(desk->m_pRename);
  CCtrlMsgBoxS* box = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    box = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
    return box && box->m_pEdit && box->m_pOkButton->m_nWidth > 0;
  }));
  ClickOn(box->m_pEdit);
  Type("New");
  ASSERT_TRUE(FramesUntil([&] { return std::string(box->m_pEdit->GetText()) == "New"; }));
  renamed = true;
  ClickOn(box->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return std::string(global.m_ShopMgr.shopData.GetShopName()) == "New"; }))
      << server.Error();
  billed = true;
  ClickOn(desk->m_pBill);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pShopBill != nullptr && global.m_ShopMgr.saleLog.GetCount() == 1; }))
      << server.Error();

  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(4470) != nullptr; })) << server.Error();
  auto* search = dynamic_cast<CItemSearchWnd*>(m_pRoot->FindAutoWnd(4470));
  ASSERT_NE(search, nullptr);
  searched = true;
  ASSERT_TRUE(FramesUntil([&] { return search->m_pEdit->m_nWidth > 0; }));
  ClickOn(search->m_pEdit);
  Type("ore");
  ASSERT_TRUE(FramesUntil([&] { return std::string(search->m_pEdit->GetText()) == "ore"; }));
  test::FrameRoad::Post(WM_KEYDOWN, VK_RETURN, 0, 0);
  test::FrameRoad::Post(WM_KEYUP, VK_RETURN, 0, 0);
  ASSERT_TRUE(FramesUntil([&] { return search->m_Results.size() == 2; })) << server.Error();
  clicked = true;
  // The second result's row, clicked on the screen.
  const int rx = search->m_nScreenX + 100, ry = search->m_nScreenY + 93 + 26 + 5;
  platform::NoteCursorPos(POINT{rx, ry});
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, rx, ry);
  test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, rx, ry);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, rx, ry);
  // The visit is answered with the shop's goods.
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CShopItemWndQ*>(m_pRoot->m_pShopItem) != nullptr; }))
      << server.Error();
  ASSERT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
