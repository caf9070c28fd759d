// The house services on the road: the client against the demo game server
// through the real socket layer, the platform queue and the frame loop. In
// the own house the repair tab repairs the picked piece and the server's
// answer picks it again through the effect queue; the server's wish opening
// shows the wish window, whose twelvefold use goes out byte for byte and
// whose answer closes it.
#include <gtest/gtest.h>

#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "house/FurnitureWnd.h"
#include "house/HomeEditWnd.h"
#include "house/HomeHelp.h"
#include "house/HomeHelpAssisWnd.h"
#include "house/HouseRepairWnd.h"
#include "house/HouseRoadFixture.h"
#include "house/MagicWishWnd.h"
#include "mainwnd/MonitorWnd.h"

namespace test {
namespace {

// The road's interface pack has no button pictures: a button gets the size
// its picture would give it.
void HsrSized(CControl* button) { button->ReSize(40, 24); }

std::string HsrSubOp(const std::string& request) { return request.size() >= 12 ? request.substr(10, 2) : ""; }

TEST_F(HouseRoadTest, TheRepairTabRepairsThePickedPieceAndTheAnswerPicksItAgain) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  WalkIntoTheHouse(server);
  CHomeEditWnd* edit = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    edit = dynamic_cast<CHomeEditWnd*>(g_pMainWnd->FindAutoWnd(AUTO_HOME_EDIT));
    return edit != nullptr;
  }));
  ASSERT_NE(edit->m_pTabs, nullptr);
  for (CCtrlButtonS* tab : edit->m_pTabs->m_Buttons) tab->ReSize(28, 60);
  int frames = 0;
  RunUntil([&] { return ++frames > 2; });
  ClickOn(edit->m_pTabs->m_Buttons[CHouseWndBase::TAB_REPAIR]);
  CHouseRepairWnd* repair = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    repair = dynamic_cast<CHouseRepairWnd*>(g_pMainWnd->FindAutoWnd(AUTO_HOUSE_REPAIR));
    return repair != nullptr;
  }));
  // The house's placed pieces, six to a page.
  ASSERT_TRUE(RunUntil([repair] { return repair->m_pIcons[0]->GetGood() != nullptr; }));
  const DWORD serial = repair->m_pIcons[0]->GetGood()->GetSerial();
  ClickOn(repair->m_pIcons[0]);
  ASSERT_TRUE(RunUntil([repair, serial] { return repair->GetPickSerial() == serial; }));
  HsrSized(repair->m_pRepair);
  ClickOn(repair->m_pRepair);
  ASSERT_TRUE(RunUntil([this] { return !HouseRequests().empty() && HsrSubOp(HouseRequests().back()) == std::string("\x0A\0", 2); }));
  EXPECT_EQ(HouseRequests().back().substr(4, 2), std::string("\x94\x05", 2));  // 1428
  EXPECT_EQ(HouseRequests().back().substr(12), U32(serial));
  // The answer names the piece: the effect queue picks it over the slots.
  ASSERT_TRUE(RunUntil([repair] { return repair->m_nFxX == CHouseRepairWnd::kFxX; }));
  EXPECT_EQ(repair->m_nFxY, CHouseRepairWnd::kFxY);
  EXPECT_EQ(repair->GetPickSerial(), serial);
}

TEST_F(HouseRoadTest, TheServersWishOpeningShowsTheWindowAndATwelvefoldUseGoesOut) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  auto offered = std::make_shared<bool>(false);
  server.SetTick(20, [game = game, offered](std::vector<std::string>& sends) {
    if (!game->inHouse || *offered) return;
    *offered = true;
    for (const std::string& message : demogame::DemoWishOffer(0x51525354)) sends.push_back(message);
  });
  WalkIntoTheHouse(server);
  CMagicWishWnd* wish = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    wish = dynamic_cast<CMagicWishWnd*>(g_pMainWnd->FindAutoWnd(AUTO_MAGIC_WISH));
    return wish != nullptr;
  }));
  EXPECT_EQ(wish->m_dwKey, 0x51525354u);
  ASSERT_TRUE(RunUntil([wish] { return wish->m_pUse->IsShow(); }));
  // The twelvefold duration, then the owner's use through a click.
  wish->m_pDuration->Msg(CN_CHOICE, 6, reinterpret_cast<intptr_t>("12"));
  EXPECT_EQ(wish->EnergyCost(), 84u);
  HsrSized(wish->m_pUse);
  ClickOn(wish->m_pUse);
  ASSERT_TRUE(RunUntil([this] { return !HouseRequests().empty() && HsrSubOp(HouseRequests().back()) == std::string("\x15\0", 2); }));
  EXPECT_EQ(HouseRequests().back().substr(12),
            std::string("\x07\x00", 2) + U32(0x51525354) + U32(12));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_MAGIC_WISH) == nullptr; }));
}

TEST_F(HouseRoadTest, TheHandbookButtonOpensTheBookAndTheFramedBookmarkIsCopied) {
  g_HomeHelpMgr.AutoLoadFile((dir.Path() + "/data/help/furniture").c_str());
  g_SeriesContentMgr.AutoLoadFile((dir.Path() + "/data/help/furniturecontent").c_str());
  ASSERT_EQ(g_SeriesContentMgr.m_Folders.size(), 1u);
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  g_pCharacter->SetInfoU32(PLAYER_SHOW_FLAGS, 0x400);  // the magic cabin is open
  auto* monitor = dynamic_cast<CMonitorWndQ*>(g_pMainWnd->m_pMonitorWnd);
  if (!monitor) {
    monitor = new CMonitorWndQ;
    g_pMainWnd->m_pMonitorWnd = monitor;
    g_pMainWnd->AddControl(monitor, -1);
    g_pMainWnd->RecordOpenSlot(&g_pMainWnd->m_pMonitorWnd);
    monitor->Create(g_pMainWnd, 0);
  }
  CCtrlButtonS* book = monitor->m_pButtons[CMonitorWndQ::SLOT_HANDBOOK];
  ASSERT_NE(book, nullptr);
  book->SetShow(1);
  book->SetEnable(1);
  HsrSized(book);
  ClickOn(book);
  // Operations 33 then 27, both without a body.
  ASSERT_TRUE(RunUntil([this] { return HouseRequests().size() >= 2; }));
  EXPECT_EQ(HsrSubOp(HouseRequests()[0]), std::string("\x21\0", 2));
  EXPECT_EQ(HsrSubOp(HouseRequests()[1]), std::string("\x1B\0", 2));
  EXPECT_EQ(HouseRequests()[1].size(), 12u);
  CFurnitureContentWnd* contents = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    contents = dynamic_cast<CFurnitureContentWnd*>(g_pMainWnd->FindAutoWnd(AUTO_FURNITURE_CONTENT));
    return contents != nullptr && g_HomeHelpMgr.m_nTotalCardNum == 3;
  }));
  // The series link: the garden series, picked through a click on its text.
  const CCtrlWindowS::CLinkText* link = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& l : contents->m_Links) {
      if (l.m_Command.nType == CFurnitureContentWnd::TYPE_PICK_SERIES) link = &l;
    }
    return link != nullptr;
  }));
  Click(contents->m_nScreenX + link->m_nX + link->m_nWidth / 2, contents->m_nScreenY + link->m_nY + link->m_nHeight / 2);
  ASSERT_TRUE(RunUntil([contents] { return contents->m_nPickSeriesId == packwriter::DEMO_SERIES_GARDEN; }));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_HOME_HELP_ASSIS) != nullptr; }));
  contents->m_pEnterCompose->SetShow(1);
  contents->m_pEnterCompose->SetEnable(1);
  HsrSized(contents->m_pEnterCompose);
  ClickOn(contents->m_pEnterCompose);
  CFurnitureHelpWnd* page = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    page = dynamic_cast<CFurnitureHelpWnd*>(g_pMainWnd->FindAutoWnd(AUTO_FURNITURE_HELP));
    return page != nullptr;
  }));
  EXPECT_EQ(page->m_nSeriesId, packwriter::DEMO_SERIES_GARDEN);
  // A bookmark in the frame, then the copy: {u32 serial, u16 the grade's card}.
  tagGood& bookmark = CCtrlGoodIcon::FindPackHead(CFurnitureBaseWnd::COMPOSE_PACK)[0];
  bookmark.SetSerial(8801);
  bookmark.SetStdMode(274);
  bookmark.SetShape(2);
  HsrSized(page->m_pCopy);
  const size_t before = HouseRequests().size();
  ClickOn(page->m_pCopy);
  ASSERT_TRUE(RunUntil([this, before] { return HouseRequests().size() > before; }));
  const std::string copy = HouseRequests().back();
  EXPECT_EQ(HsrSubOp(copy), std::string("\x19\0", 2));
  EXPECT_EQ(copy.substr(12), U32(8801) + std::string("\xF4\x01", 2));
  g_pMainWnd->Msg(AUTO_FURNITURE_HELP, AUTO_TYPE_CLOSE, 0);
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, AUTO_TYPE_CLOSE, 0);
  g_HomeHelpMgr.Clear();
  g_SeriesContentMgr.Clear();
}

}  // namespace
}  // namespace test
