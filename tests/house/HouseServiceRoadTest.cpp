// The house services on the road: the client against the demo game server
// through the real socket layer, the platform queue and the frame loop. In
// the own house the repair tab repairs the picked piece and the server's
// answer picks it again through the effect queue; the server's wish opening
// shows the wish window, whose settings (visitors allowed, a typed fee) and
// twelvefold use, chosen from the duration list, go out byte for byte, and
// whose answer closes it.
#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "data/WishMgr.h"
#include "data/XmlDocument.h"
#include "house/FurnitureWnd.h"
#include "house/HomeEditWnd.h"
#include "model/house/HomeHelp.h"
#include "house/HomeHelpAssisWnd.h"
#include "house/HouseRepairWnd.h"
#include "house/HouseRoadFixture.h"
#include "house/MagicWishWnd.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/MonitorWnd.h"
#include "tools/server/GameScript.h"

namespace test {
namespace {

// The wish and repair buttons have no pictures in the road's interface pack:
// such a button gets the size its picture would give it.
void HsrSized(CControl* button) { button->ReSize(40, 24); }

std::string HsrSubOp(const std::string& request) { return request.size() >= 12 ? request.substr(10, 2) : ""; }

TEST_F(HouseRoadTest, TheRepairTabRepairsThePickedPieceAndTheAnswerPicksItAgain) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  WalkIntoTheHouse(server);
  CHomeEditWnd* edit = WaitForWnd<CHomeEditWnd>(AUTO_HOME_EDIT);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->m_pTabs, nullptr);
  ClickOn(edit->m_pTabs->m_Buttons[CHouseWndBase::TAB_REPAIR]);
  CHouseRepairWnd* repair = WaitForWnd<CHouseRepairWnd>(AUTO_HOUSE_REPAIR);
  ASSERT_NE(repair, nullptr);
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

TEST_F(HouseRoadTest, TheServersWishOpeningShowsTheWindowItsSettingsAndATwelvefoldUseGoOut) {
  // The wish of the demo house, lasting 30 minutes at its first level.
  const char wishes[] = "<magicwish><wish Name=\"Sun\" WishId=\"7\" WishTex=\"3\" Open=\"1\">"
                        "<lvl Effect=\"Strength\" EffectNum=\"5\" PowerCost=\"10\" Dura=\"30\"/></wish></magicwish>";
  CXmlDocument doc;
  ASSERT_TRUE(doc.Parse(wishes, sizeof wishes - 1));
  g_WishMgr.Init(doc.RootElement());
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  auto offered = std::make_shared<bool>(false);
  server.SetTick(20, [game = game, offered](std::vector<std::string>& sends) {
    if (!game->inHouse || *offered) return;
    *offered = true;
    for (const std::string& message : demogame::DemoWishOffer(0x51525354)) sends.push_back(message);
  });
  WalkIntoTheHouse(server);
  CMagicWishWnd* wish = WaitForWnd<CMagicWishWnd>(AUTO_MAGIC_WISH);
  ASSERT_NE(wish, nullptr);
  EXPECT_EQ(wish->m_dwKey, 0x51525354u);
  ASSERT_TRUE(RunUntil([wish] { return wish->m_pUse->IsShow(); }));
  // The owner's settings: visitors allowed by the check box, a fee of 500
  // typed over the 0 the house had, sent by OK with the wish's key.
  ASSERT_NE(wish->m_pSettings, nullptr);
  HsrSized(wish->m_pSettings);
  ClickOn(wish->m_pSettings);
  CMagicWishCfgWnd* cfg = WaitForWnd<CMagicWishCfgWnd>(AUTO_MAGIC_WISH_CFG);
  ASSERT_NE(cfg, nullptr);
  EXPECT_STREQ(cfg->m_pFee->GetText(), "0");
  EXPECT_FALSE(cfg->m_pAllow->IsOn());
  HsrSized(cfg->m_pAllow);
  ClickOn(cfg->m_pAllow);
  ASSERT_TRUE(RunUntil([cfg] { return cfg->m_pAllow->IsOn(); }));
  ClickOn(cfg->m_pFee);
  Key(VK_BACK);
  Type("500");
  ASSERT_TRUE(RunUntil([cfg] { return std::string(cfg->m_pFee->GetText()) == "500"; })) << cfg->m_pFee->GetText();
  HsrSized(cfg->m_pOk);
  ClickOn(cfg->m_pOk);
  ASSERT_TRUE(RunUntil([this] { return !HouseRequests().empty() && HsrSubOp(HouseRequests().back()) == std::string("\x13\0", 2); }));
  EXPECT_EQ(HouseRequests().back().substr(12), U32(0x51525354) + std::string("\x19\0\x01\0\x01", 5) +
                                                   std::string("\x1B\0\x04\0", 4) + U32(500));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_MAGIC_WISH_CFG) == nullptr; }));
  // The twelvefold duration, the last line of the list the drop button opens.
  HsrSized(wish->m_pDurationDrop);
  ClickOn(wish->m_pDurationDrop);
  CControl* list = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (list = g_pMainWnd->GetSonCtrl(&CEditPoper::s_TagClass)) != nullptr; }));
  ASSERT_EQ(CEditPoper::Choices().size(), 7u);
  const int lx = list->m_nScreenX + 20, ly = list->m_nScreenY + 6 * CEditPoper::ROW_HEIGHT + CEditPoper::ROW_HEIGHT / 2;
  Click(lx, ly);
  ASSERT_TRUE(RunUntil([wish] { return wish->m_nMulti == 6; }));
  EXPECT_STREQ(wish->m_pDuration->GetText(), "6小时");
  EXPECT_EQ(wish->EnergyCost(), 84u);
  // The owner's use through a click.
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
  // Once the book is open the server counts five more chair cards (26, no
  // notice): eight cards in the series let its picture be zoomed.
  auto moreCards = std::make_shared<std::atomic<bool>>(false);
  server.SetTick(20, [moreCards, sent = std::make_shared<bool>(false)](std::vector<std::string>& sends) {
    if (!*moreCards || *sent) return;
    *sent = true;
    sends.push_back(gamescript::Message(1428, 0, 26, 0, 0,
                                        gamescript::Le16(packwriter::DEMO_CARD_CHAIR) + gamescript::Le16(7)));
  });
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  ASSERT_NO_FATAL_FAILURE(ClickHandbookButton());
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
  *moreCards = true;
  ASSERT_TRUE(RunUntil([] { return g_HomeHelpMgr.m_nTotalCardNum == 8; }));
  // The series link: the garden series, picked through a click on its text.
  const CCtrlWindowS::CLinkText* link = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& l : contents->m_Links) {
      if (l.m_Command.nType == CFurnitureContentWnd::TYPE_PICK_SERIES) link = &l;
    }
    return link != nullptr;
  }));
  const POINT at{contents->m_nScreenX + link->m_nX + link->m_nWidth / 2,
                 contents->m_nScreenY + link->m_nY + link->m_nHeight / 2};
  PointerTo(at);
  Click(at.x, at.y);
  // The book opens on the bookmark page; the click shows the series' page.
  ASSERT_TRUE(RunUntil([contents] {
    return contents->m_nView == CFurnitureContentWnd::VIEW_SERIES &&
           contents->m_nPickSeriesId == packwriter::DEMO_SERIES_GARDEN;
  }));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_HOME_HELP_ASSIS) != nullptr; }));
  // The zoomed picture dragged with the book away from the screen's corner:
  // a press inside the picture's box (282..515 x 40..233 of the window)
  // takes it, and the picture follows the pointer.
  contents->Move(40, 30);
  ASSERT_TRUE(RunUntil([contents] { return contents->m_nScreenX == 40 && contents->m_nScreenY == 30; }));
  // Eight cards show the zoom button; the player's click zooms.
  ClickOn(contents->m_pZoom);
  ASSERT_TRUE(RunUntil([contents] { return contents->m_bZoom; }));
  contents->m_nPicWidth = 300, contents->m_nPicHeight = 200;
  const int bx = contents->m_nScreenX + 300, by = contents->m_nScreenY + 60;
  MouseTo(bx, by);
  Press(bx, by);
  ASSERT_TRUE(RunUntil([contents] { return contents->m_bDragging; }));
  MouseTo(bx - 50, by - 5);
  ASSERT_TRUE(RunUntil([contents] { return contents->m_rcSource.left == 50 && contents->m_rcSource.top == 5; }))
      << contents->m_rcSource.left << "," << contents->m_rcSource.top;
  Release(bx - 50, by - 5);
  ASSERT_TRUE(RunUntil([contents] { return !contents->m_bDragging; }));
  ClickOn(contents->m_pZoom);
  ASSERT_TRUE(RunUntil([contents] { return !contents->m_bZoom; }));
  ClickOn(contents->m_pEnterCompose);
  CFurnitureHelpWnd* page = WaitForWnd<CFurnitureHelpWnd>(AUTO_FURNITURE_HELP);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_nSeriesId, packwriter::DEMO_SERIES_GARDEN);
  // A bookmark in the frame, then the copy: {u32 serial, u16 the grade's card}.
  tagGood& bookmark = CCtrlGoodIcon::FindPackHead(CFurnitureBaseWnd::COMPOSE_PACK)[0];
  bookmark.SetSerial(8801);
  bookmark.SetStdMode(274);
  bookmark.SetShape(2);
  const size_t before = HouseRequests().size();
  ClickOn(page->m_pCopy);
  ASSERT_TRUE(RunUntil([this, before] { return HouseRequests().size() > before; }));
  const std::string copy = HouseRequests().back();
  EXPECT_EQ(HsrSubOp(copy), std::string("\x19\0", 2));
  EXPECT_EQ(copy.substr(12), U32(8801) + std::string("\xF4\x01", 2));
  // The help's × (the contents go with it when they hang beside it).
  ASSERT_NO_FATAL_FAILURE(CloseByItsX(AUTO_FURNITURE_HELP));
  if (g_pMainWnd->FindAutoWnd(AUTO_FURNITURE_CONTENT)) ASSERT_NO_FATAL_FAILURE(CloseByItsX(AUTO_FURNITURE_CONTENT));
  g_HomeHelpMgr.Clear();
  g_SeriesContentMgr.Clear();
}

// The house guide at its step 11 with the guide's bookmark (item 2805) in
// the bag: the book the player opens takes the bookmark into its card slot and
// the guide goes on to step 13.
TEST_F(HouseRoadTest, AtGuideStep11TheBookTakesTheGuidesBookmarkIntoItsCardSlot) {
  g_HomeHelpMgr.AutoLoadFile((dir.Path() + "/data/help/furniture").c_str());
  g_SeriesContentMgr.AutoLoadFile((dir.Path() + "/data/help/furniturecontent").c_str());
  // The guide, the handbook and the contents are the program's: emptied however the test ends.
  struct SReset {
    ~SReset() {
      g_HouseGuide.Clear();
      g_HomeHelpMgr.Clear();
      g_SeriesContentMgr.Clear();
    }
  } reset;
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  // Once in the game the server moves the house guide to its step 11 (839).
  auto guided = std::make_shared<bool>(false);
  server.SetTick(20, [game = game, guided](std::vector<std::string>& sends) {
    if (!game->entered || *guided) return;
    *guided = true;
    sends.push_back(gamescript::Message(839, 0, 11));
  });
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  ASSERT_TRUE(RunUntil([] { return g_HouseGuide.IsActive() && g_HouseGuide.m_nCurStep == 11; }));
  tagGood& bookmark = g_pCharacter->m_Items[PACKS_BAG + 5];
  bookmark.SetSerial(7705);
  bookmark.SetIndex(2805);
  bookmark.SetName("精灵书签(赠)");
  ASSERT_NO_FATAL_FAILURE(ClickHandbookButton());
  CFurnitureContentWnd* contents = WaitForWnd<CFurnitureContentWnd>(AUTO_FURNITURE_CONTENT);
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(g_HouseGuide.m_nCurStep, 13);
  ASSERT_NE(contents->m_pCardSlot->GetGood(), nullptr);
  EXPECT_EQ(contents->m_pCardSlot->GetGood()->GetSerial(), 7705u);
  ASSERT_NO_FATAL_FAILURE(CloseByItsX(AUTO_FURNITURE_CONTENT));
}

}  // namespace
}  // namespace test
