// The safe pack and the wardrobe on the whole road: the scripted game server
// answers with the demo's safe pack and catalogue through the socket, the
// platform queue and the hub, and reads every request byte for byte; the
// clicks go through the main window's queue.
#include <memory>

#include "character/CharEquipWnd.h"
#include "character/ClothesWnd.h"
#include "character/SafePackWnd.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/MainWndRoad.h"
#include "mainwnd/MonitorWnd.h"
#include "tools/server/DemoGame.h"
#include "tools/server/DemoItems.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace item_windows_road_test {

using gamescript::Le16;
using gamescript::Le32;
using gamescript::Message;

// Plays the client against a scripted server: a test lists the requests it expects and the replies
// to send, connects, then opens windows by clicks and keys. Input takes effect some frames later,
// so a click is followed by FramesUntil, and the next step relies on the state it waited for.
// Window pointers are fetched from the root after such a wait, since the root holds null while a
// window is closed. The connection is closed last, which ends the script's AwaitClose step, and
// Wait then gives the script's result.
class ItemWindowsRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    // The wardrobe request carries this id and DemoWardrobe builds its catalogue for the same one,
    // so the two must agree.
    m_Player.SetId(demogame::kPlayerId);
    // The safe pack's frames as large as the game's pictures.
    const struct {
      int frame, width, height;
    } frames[] = {{181, 500, 360}, {182, 400, 320}, {183, 280, 170}, {11, 360, 360}};
    for (const auto& f : frames) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(f.frame, state))] = {f.width, f.height};
      }
    }
  }
  void TearDown() override {
    // Runs for the wardrobe test too, which never adds these sizes; erasing an absent key does
    // nothing.
    for (int face = 0; face < 3; face++) {
      test::FakeImages().erase(test::ImageKey(kInterfacePack, GetSkinTexId(CMonitorWndQ::kSafePackLook, face)));
    }
    g_ClothesMgr.Clear();
    MainWndRoadTest::TearDown();
  }
  // The HUD's safe-pack button at the size of its pictures, once it shows;
  // null when it never does.
  CCtrlButtonS* ShownSafePackButton() {
    // The sizes go in before the monitor opens, because the button gets its width from its
    // pictures.
    for (int face = 0; face < 3; face++) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(CMonitorWndQ::kSafePackLook, face))] = {44, 44};
    }
    CCtrlButtonS* button = OpenMonitor()->m_pButtons[CMonitorWndQ::SLOT_SAFE_PACK];
    // Both conditions matter: a shown button whose width is still 0 has no area for a click to
    // land on.
    if (!button || !FramesUntil([&] { return button->IsShow() && button->m_nWidth > 0; })) return nullptr;
    return button;
  }
};

TEST_F(ItemWindowsRoadTest, TheSafePackOpensOnItsOptionShowsTheExpiredRowAndReportsItsLayoutOnClosing) {
  // The last number of message 290 is the operation: 0 asks for the pack, 1 reports the layout on
  // closing. The report's body holds id and slot for each item, 4 and 2 bytes, so 9001 in slot 0
  // and 9002 in slot 6 make 12 bytes.
  CScriptServer server({SServerStep::Expect(Message(290, 0, 0, 0, 0)),
                        SServerStep::Send(demogame::DemoSafePackSize()),
                        SServerStep::Send(demogame::DemoSafePack()),
                        SServerStep::Expect(Message(290, 0, 0, 0, 1, Le32(9001) + Le16(0) + Le32(9002) + Le16(6))),
                        SServerStep::AwaitClose()});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // The HUD's safe-pack button, clicked without bound data: the options first.
  CCtrlButtonS* safePack = ShownSafePackButton();
  ASSERT_NE(safePack, nullptr);
  ClickOn(safePack);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pSafePackSubmit != nullptr; }));
  auto* options = dynamic_cast<CSafePackSubmitWnd*>(m_pRoot->m_pSafePackSubmit);
  ASSERT_NE(options, nullptr);
  road.RunUntilFrame();
  const CCtrlWindowS::CLinkText& open = options->m_Links.at(1);  // "不绑定个人资料，直接打开保保箱"
  // The link's position is relative to the window, so the window's screen position is added; 4
  // more pixels put the click inside the text rather than on its corner.
  ClickAt(options->m_nScreenX + open.m_nX + 4, options->m_nScreenY + open.m_nY + 4);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pSafePack != nullptr; })) << server.Error();
  auto* box = dynamic_cast<CSafePackWnd*>(m_pRoot->m_pSafePack);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(m_pRoot->m_pSafePackSubmit, nullptr);
  EXPECT_EQ(CSafePackWnd::RenewLine(10), "第2行请续费才能使用");
  EXPECT_TRUE(box->m_pSlots[0]->IsEnable());
  EXPECT_FALSE(box->m_pSlots[6]->IsEnable());  // its gem waits for the rent

  road.RunUntilFrame();
  ClickOn(box->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pSafePack == nullptr; }));
  // Closed only once the window is gone, so that the layout report is sent before the connection
  // ends.
  net->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The options closed by Esc, opened again, the data form picked, filled in by
// keys and confirmed: operation 2 carries the three texts.
TEST_F(ItemWindowsRoadTest, ThePersonalDataIsTypedIntoTheFormConfirmedAndSent) {
  // The length is given because a plain C string would end at the first zero byte. With two bytes
  // for each Chinese character it is 4 + 1 + 11 + 1 + 5 = 22, so the last text goes without a
  // terminator. The literal is split after the first \0 since the digits behind it would otherwise
  // extend the escape to \013. Opening and dismissing the options must send nothing, as this is
  // the first request the script accepts.
  CScriptServer server({SServerStep::Expect(Message(290, 0, 0, 0, 2, std::string("张三\0" "13912345678\0" "a@b.c", 22))),
                        SServerStep::AwaitClose()});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  SizeMsgBoxFrames();
  CCtrlButtonS* safePack = ShownSafePackButton();
  ASSERT_NE(safePack, nullptr);
  ClickOn(safePack);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pSafePackSubmit != nullptr; }));
  road.RunUntilFrame();
  test::FrameRoad::Post(WM_KEYDOWN, 27, 0, 0);
  test::FrameRoad::Post(WM_KEYUP, 27, 0, 0);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pSafePackSubmit == nullptr; }));

  ClickOn(safePack);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pSafePackSubmit != nullptr; }));
  auto* options = dynamic_cast<CSafePackSubmitWnd*>(m_pRoot->m_pSafePackSubmit);
  ASSERT_NE(options, nullptr);
  road.RunUntilFrame();
  const CCtrlWindowS::CLinkText& bind = options->m_Links.at(0);  // "绑定个人资料"
  ClickAt(options->m_nScreenX + bind.m_nX + 4, options->m_nScreenY + bind.m_nY + 4);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pSafePackInfo != nullptr; }));
  auto* form = dynamic_cast<CSafePackInfoWnd*>(m_pRoot->m_pSafePackInfo);
  ASSERT_NE(form, nullptr);
  road.RunUntilFrame();
  const char* texts[] = {"张三", "13912345678", "a@b.c"};
  for (int field = 0; field < CSafePackInfoWnd::FIELD_COUNT; field++) {
    ClickOn(form->m_pEdits[field]);
    // A frame runs after the click so that the field has the focus before the keys arrive.
    road.RunUntilFrame();
    test::FrameRoad::Type(texts[field]);
    ASSERT_TRUE(FramesUntil([&] { return std::string(form->m_pEdits[field]->GetText()) == texts[field]; }))
        << field << ": " << form->m_pEdits[field]->GetText();
  }
  ASSERT_TRUE(FramesUntil([&] { return form->m_pOk->m_nWidth > 0; }));
  ClickOn(form->m_pOk);
  CCtrlMsgBoxS* box = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    box = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
    return box && box->m_pOkButton && box->m_pOkButton->m_nWidth > 0;
  }));
  ClickOn(box->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pSafePackInfo == nullptr; })) << server.Error();
  net->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(ItemWindowsRoadTest, TheWardrobeButtonOpensTheCatalogueAndATakeOutAsksForTheItem) {
  const std::vector<std::string> wardrobe = demogame::DemoWardrobe(demogame::kPlayerId);
  // In the take-out request 32 | 1 << 8 is 32 + 256 = 288, as the shift binds first: 32 in the low
  // byte, 1 in the next.
  CScriptServer server({SServerStep::Expect(Message(291, demogame::kPlayerId, 0, 0, 0)),
                        SServerStep::Send(wardrobe[0]), SServerStep::Send(wardrobe[1]), SServerStep::Send(wardrobe[2]),
                        // The first entry of the first sub-menu (order 1) goes to the bag.
                        SServerStep::Expect(Message(1000, 8102, 32 | 1 << 8, 0, 0)),
                        SServerStep::AwaitClose()});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // F9 opens the equipment window.
  PressKey(120);  // F9
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_CHAR_EQUIP) != nullptr; }));
  auto* equip = dynamic_cast<CCharEquipWndS*>(m_pRoot->FindAutoWnd(AUTO_CHAR_EQUIP));
  ASSERT_NE(equip, nullptr);
  road.RunUntilFrame();
  ClickOn(equip->m_pWardrobe);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pClothes != nullptr; })) << server.Error();
  auto* wnd = dynamic_cast<CClothesWnd*>(m_pRoot->m_pClothes);
  ASSERT_NE(wnd, nullptr);
  // The player's own wardrobe is kept under owner 0, although the request named kPlayerId.
  EXPECT_EQ(g_ClothesMgr.m_nOwnerId, 0);
  ASSERT_EQ(g_ClothesMgr.m_Menus.size(), 2u);
  // The shelves follow the entries' order, not their serials: 8102 comes before 8101.
  EXPECT_EQ(wnd->m_pShelves[0]->m_pClothes->m_nSerial, 8102);
  EXPECT_EQ(wnd->m_pShelves[1]->m_pClothes->m_nSerial, 8101);
  EXPECT_FALSE(wnd->m_pShelves[2]->m_pTakeOut->IsShow());  // a placeholder: the mall instead
  EXPECT_TRUE(wnd->m_pShelves[2]->m_pMall->IsShow());

  road.RunUntilFrame();
  ClickOn(wnd->m_pShelves[0]->m_pTakeOut);
  // The serial in m_SubmitItem shows that the take-out was handled, so the connection is closed
  // after the request, not before it.
  ASSERT_TRUE(FramesUntil([&] { return m_Player.m_SubmitItem.GetSerial() == 8102; })) << server.Error();
  net->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace item_windows_road_test
