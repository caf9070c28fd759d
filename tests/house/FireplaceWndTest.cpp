// The magic fireplace under the real main window: hits drawn on the own map
// at once and on another map once paid, the later of two overlapping icons
// hovered, the tabs' requests and alerts, a centre and a hit confirmed; the
// device introduction with and without its record; the house list's search,
// paging, rows and jump, read back byte for byte as sent.
#include <gtest/gtest.h>

#include "data/WishMgr.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "model/house/Doodad.h"
#include "house/FireplaceJumpWnd.h"
#include "house/FireplaceTransportWnd.h"
#include "model/house/HouseScene.h"
#include "model/house/HouseSearch.h"
#include "model/house/TransportData.h"
#include "support/app/ConnectedMainWndFixture.h"
#include "support/app/MsgBoxes.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/HouseWriter.h"
#include "tools/packwriter/NulFields.h"
#include "tools/server/GameScript.h"

namespace fireplace_wnd_test {

using test::TakeMsgBox;
using test::TakeMsgBoxTexts;
using HouseOpList = std::vector<std::pair<int, std::string>>;

class FireplaceWndTest : public mainwnd_test::ConnectedMainWndTest {
 protected:
  void SetUp() override {
    ConnectedMainWndTest::SetUp();
    m_Player.SetName("Owner");
    m_Player.m_nX = 10, m_Player.m_nY = 10;
    const std::string own = packwriter::NulFields({"5", "12", "Meadow"});
    CFireplaceTransportMgr::ParseFireplaceMap(reinterpret_cast<const BYTE*>(own.data()), static_cast<int>(own.size()));
    for (int icon : {CFireplaceTransportWnd::HOUSE_ICON, CFireplaceTransportWnd::PLAYER_ICON}) {
      test::FakeImages()[test::ImageKey(kInterfacePack, icon)] = {16, 16};
    }
  }
  void TearDown() override {
    Send(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_CLOSE);
    Send(AUTO_FIREPLACE_INTRO, AUTO_TYPE_CLOSE);
    Send(AUTO_FIREPLACE_JUMP, AUTO_TYPE_CLOSE);
    g_WishMgr.Clear();
    ConnectedMainWndTest::TearDown();
  }
  // The window at the screen's corner over a 1000 x 1000 picture of a 100 x 100 cell map at scale 1.
  CFireplaceTransportWnd* OpenFireplace() {
    Send(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_OPEN);
    auto* wnd = dynamic_cast<CFireplaceTransportWnd*>(Auto(AUTO_FIREPLACE_TRANSPORT));
    if (!wnd) return nullptr;
    wnd->Move(0, 0);
    CFireplaceTransportMgr::s_wPicWidth = CFireplaceTransportMgr::s_wPicHeight = 1000;
    CFireplaceTransportMgr::s_nMapWidth = CFireplaceTransportMgr::s_nMapHeight = 100;
    wnd->m_fScale = 1.0f;
    wnd->m_nCentreX = wnd->m_nCentreY = 0;
    wnd->UpdateViewRect();
    return wnd;
  }
  static void Hits(const std::vector<packwriter::TransportTargetEntry>& hits, WORD operation = 34) {
    const std::string body = packwriter::TransportTargetFields(hits);
    const auto* bytes = reinterpret_cast<const BYTE*>(body.data());
    if (operation == 34) CFireplaceTransportMgr::ParseTargets(bytes, static_cast<int>(body.size()));
    else CFireplaceTransportMgr::ParseSearchResult(bytes, static_cast<int>(body.size()));
  }
  void Frames() {
    DrawFrame();
    LoadQueuedTextures();
    DrawFrame();
  }
  HouseOpList HouseOps() {
    HouseOpList ops;
    for (const std::string& sent : TakeSent()) {
      if (sent.size() < 12 || static_cast<uint8_t>(sent[4]) + (static_cast<uint8_t>(sent[5]) << 8) != 1428) continue;
      ops.push_back({static_cast<uint8_t>(sent[10]) + (static_cast<uint8_t>(sent[11]) << 8), sent.substr(12)});
    }
    return ops;
  }
};

// A hit at cell (c, c) stands at view pixel 10c: its 16 x 16 icon is centred there.
TEST_F(FireplaceWndTest, HitsShowOnTheOwnMapAtOnceAndOnAnotherOnlyOncePaid) {
  auto* wnd = OpenFireplace();
  ASSERT_NE(wnd, nullptr);
  Hits({{"Ann", "", 20, 20}});
  Feed(260, 27 + 200 - 4, 95 + 200);  // the icon's left (opaque) half
  Frames();
  EXPECT_EQ(wnd->m_bTargetHovered, 1);
  CFireplaceTransportMgr::s_byCrossMap = 1;
  Hits({{"Ann", "", 20, 20}}, 39);
  TakeMsgBoxTexts();
  Frames();
  EXPECT_EQ(wnd->m_bTargetHovered, 0);  // held but not drawn before 45
  CFireplaceTransportMgr::s_byTargetsPaid = 1;
  Frames();
  EXPECT_EQ(wnd->m_bTargetHovered, 1);
}

TEST_F(FireplaceWndTest, TheLaterOfTwoOverlappingHitsIsHoveredAndAHitOffThePictureStopsTheRest) {
  auto* wnd = OpenFireplace();
  ASSERT_NE(wnd, nullptr);
  Hits({{"Ann", "", 20, 20}, {"Cottage", "Bo", 20, 20}});
  Feed(260, 27 + 200 - 4, 95 + 200);
  Frames();
  ASSERT_EQ(wnd->m_bTargetHovered, 1);
  EXPECT_EQ(wnd->m_Hovered.strOwner, "Bo");
  // A click on it asks to enter Bo's house; OK sends the name, a NUL and the owner.
  Feed(262, 27 + 200 - 4, 95 + 200);
  Feed(263, 27 + 200 - 4, 95 + 200);
  tagMsgBoxInfo box;
  ASSERT_TRUE(TakeMsgBox(box));
  EXPECT_EQ(box.strText, "你当前选择的是Bo的小屋，是否确定进入？");
  EXPECT_EQ(box.nOkCode, MB_FIREPLACE_GO);
  EXPECT_EQ(FireplaceGoBody(), std::string("Cottage\0Bo", 10));
  // A hit beyond the picture ends the drawing: the one after it is not hovered.
  Hits({{"Far", "", 200, 200}, {"Ann", "", 20, 20}});
  Frames();
  EXPECT_EQ(wnd->m_bTargetHovered, 0);
}

TEST_F(FireplaceWndTest, TabsAskForTheMapListAndTheOwnMapTabAlerts) {
  auto* wnd = OpenFireplace();
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->m_pTabs->GetRadioCount(), 2);
  EXPECT_EQ(wnd->m_pTabs->GetRadioValue(1), wnd->m_pTabs->GetRadioSize(0));  // side by side
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pMapDrop));
  EXPECT_EQ(TakeMsgBoxTexts(), std::vector<std::string>{"只有跨地图传送才能拥有该功能"});
  wnd->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(wnd->m_pMapEdit));
  EXPECT_EQ(TakeMsgBoxTexts(), std::vector<std::string>{"只有跨地图搜索才能拥有该功能"});
  TakeSent();
  wnd->Msg(CN_CLICK, 1, reinterpret_cast<intptr_t>(wnd->m_pTabs));
  EXPECT_EQ(HouseOps(), (HouseOpList{{38, std::string(1, '\0')}}));
  EXPECT_EQ(CFireplaceTransportMgr::s_byCrossMap, 1);
  EXPECT_EQ(CFireplaceTransportMgr::s_strSearchMapId, "5");
  const std::string maps = packwriter::TransportMapFields({{205, 3, "Dock"}});
  CFireplaceTransportMgr::ParseMapList(reinterpret_cast<const BYTE*>(maps.data()), static_cast<int>(maps.size()));
  wnd->m_pMapEdit->SetText("Dock");
  wnd->Msg(CN_CHOICE, 0, reinterpret_cast<intptr_t>(wnd->m_pMapEdit));
  EXPECT_EQ(CFireplaceTransportMgr::s_strSearchMapId, "205");
  // Back on the own map the list is gone: the drop button alerts again.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pTabs));
  EXPECT_TRUE(CFireplaceTransportMgr::s_Maps.empty());
  EXPECT_EQ(CFireplaceTransportMgr::s_byCrossMap, 0);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pMapDrop));
  EXPECT_EQ(TakeMsgBoxTexts().size(), 1u);
}

TEST_F(FireplaceWndTest, APickedCentreAsksToSearchAroundIt) {
  auto* wnd = OpenFireplace();
  ASSERT_NE(wnd, nullptr);
  Feed(262, 265, 232);  // the start picture
  Feed(263, 265, 232);
  ASSERT_EQ(wnd->m_bMarkerActive, 1);
  wnd->OnRightButtonDown(27 + 300, 95 + 150);
  EXPECT_EQ(CFireplaceTransportMgr::s_nCentreX, 30);
  EXPECT_EQ(CFireplaceTransportMgr::s_nCentreY, 15);
  EXPECT_EQ(g_nTransportMarkerFollow, 0);
  tagMsgBoxInfo box;
  ASSERT_TRUE(TakeMsgBox(box));
  EXPECT_EQ(box.strText, "是否以该点为中心进行搜索？");
  EXPECT_EQ(box.nOkCode, MB_FIREPLACE_SEARCH);
  EXPECT_EQ(box.nCancelCode, MB_TRANSPORT_CANCEL);
  EXPECT_EQ(FireplaceSearchOperation(), 34);
  EXPECT_EQ(FireplaceSearchBody(), std::string("\x1e\0\x0f\0" "5", 5));
}

TEST_F(FireplaceWndTest, TheTownFireplaceOpensOnTheTownCentreWithoutEdgeScroll) {
  const std::string town = packwriter::NulFields({"9", "1", "Town"});
  CFireplaceTransportMgr::ParseFireplaceMap(reinterpret_cast<const BYTE*>(town.data()), static_cast<int>(town.size()));
  Send(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_OPEN);
  auto* wnd = dynamic_cast<CFireplaceTransportWnd*>(Auto(AUTO_FIREPLACE_TRANSPORT));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_bEdgeScroll, 0);
  Send(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_CLOSE);
  EXPECT_EQ(CFireplaceTransportMgr::s_wFireplaceMapId, 0);  // the window's end resets the fireplace data
}

TEST_F(FireplaceWndTest, TheIntroductionBuildsItsDoodadOnlyFromARecord) {
  Send(AUTO_FIREPLACE_INTRO, AUTO_TYPE_OPEN, 1);
  auto* wnd = dynamic_cast<CFireplaceIntroWnd*>(Auto(AUTO_FIREPLACE_INTRO));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nKind, 1);
  Send(AUTO_FIREPLACE_INTRO, CFireplaceIntroWnd::TYPE_RECORD, 0);
  EXPECT_EQ(wnd->m_pDoodad, nullptr);
  packwriter::DoodadRecordFields rec;
  rec.id = 44, rec.elementId = 266, rec.sx = 9, rec.sy = 6;
  const std::string record = packwriter::DoodadRecordBytes(rec);
  Send(AUTO_FIREPLACE_INTRO, CFireplaceIntroWnd::TYPE_RECORD, reinterpret_cast<intptr_t>(record.data()));
  ASSERT_NE(wnd->m_pDoodad, nullptr);
  EXPECT_EQ(wnd->m_pDoodad->GetElementId(), 266);
  DrawFrame();
}

// The server's side: sub-op 46 names the device in its u32 and carries the
// 68-byte record from body offset 6; sub-op 37 and leaving the house (a map
// name arrives) close the fireplace window and the house list.
TEST_F(FireplaceWndTest, TheServerOpensTheIntroductionWithItsRecordAndClosesTheFireplace) {
  packwriter::DoodadRecordFields rec;
  rec.id = 44, rec.elementId = 266, rec.sx = 9, rec.sy = 6;
  const std::string record = packwriter::DoodadRecordBytes(rec);
  ASSERT_EQ(record.size(), 68u);
  Feed(gamescript::Message(1428, 0, 46, 0, 0, std::string("\x01\0\0\0\xEE\xEE", 6) + record));
  auto* intro = dynamic_cast<CFireplaceIntroWnd*>(Auto(AUTO_FIREPLACE_INTRO));
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->m_nKind, 1);
  ASSERT_NE(intro->m_pDoodad, nullptr);
  EXPECT_EQ(intro->m_pDoodad->GetElementId(), 266);
  Send(AUTO_FIREPLACE_INTRO, AUTO_TYPE_CLOSE);
  Feed(gamescript::Message(1428, 0, 46, 0, 0, std::string("\x02\0\0\0\0\0", 6) + record.substr(0, 67)));
  intro = dynamic_cast<CFireplaceIntroWnd*>(Auto(AUTO_FIREPLACE_INTRO));
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->m_pDoodad, nullptr);  // a record cut short is no record
  ASSERT_NE(OpenFireplace(), nullptr);
  Feed(gamescript::Message(1428, 0, 37, 0, 0, ""));
  EXPECT_EQ(Auto(AUTO_FIREPLACE_TRANSPORT), nullptr);
  CHouseScene::SetInHouse(CHouseScene::FLAG_IN_HOUSE);
  ASSERT_NE(OpenFireplace(), nullptr);
  Send(AUTO_FIREPLACE_JUMP, AUTO_TYPE_OPEN);
  ASSERT_NE(Auto(AUTO_FIREPLACE_JUMP), nullptr);
  Feed(gamescript::Message(54, 0, 0, 0, 0, "Town"));
  EXPECT_EQ(CHouseScene::SetInHouse(0), 0);  // already out
  EXPECT_EQ(Auto(AUTO_FIREPLACE_TRANSPORT), nullptr);
  EXPECT_EQ(Auto(AUTO_FIREPLACE_JUMP), nullptr);
}

// ---- the house list

class FireplaceJumpWndTest : public FireplaceWndTest {
 protected:
  CFireplaceJumpWnd* OpenJump() {
    Send(AUTO_FIREPLACE_JUMP, AUTO_TYPE_OPEN);
    auto* wnd = dynamic_cast<CFireplaceJumpWnd*>(Auto(AUTO_FIREPLACE_JUMP));
    if (wnd) wnd->Move(0, 0);
    return wnd;
  }
  static void Houses(int count) {
    std::vector<std::string> tokens;
    for (int i = 0; i < count; i++) tokens.insert(tokens.end(), {"k" + std::to_string(i), "h" + std::to_string(i), "0", ""});
    const std::string body = packwriter::NulFields(tokens);
    CHouseSearchMgr::ParseList(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  }
};

TEST_F(FireplaceJumpWndTest, SearchSendsTheWishAndLevelFilters) {
  packwriter::XmlElement wishes("wishes");
  wishes.Add(packwriter::XmlElement("wish")).Attr("Name", "Luck").Attr("WishId", 300).Attr("Open", 1);
  ASSERT_TRUE(test::InitFromXml(g_WishMgr, wishes));
  auto* wnd = OpenJump();
  ASSERT_NE(wnd, nullptr);
  TakeSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pSearch));
  EXPECT_EQ(HouseOps(), (HouseOpList{{28, std::string(3, '\0')}}));
  wnd->m_pWish->SetText("Luck");
  wnd->m_pLevel->SetText("17");
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pSearch));
  EXPECT_EQ(HouseOps(), (HouseOpList{{28, std::string("\x2c\x01\x11", 3)}}));
}

TEST_F(FireplaceJumpWndTest, ElevenHousesPageInThreesAndWrapBothWays) {
  Houses(11);
  auto* wnd = OpenJump();
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(CHouseSearchMgr::s_nPageCount, 3);
  const auto next = [&] { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pNext)); };
  const auto prev = [&] { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pPrev)); };
  const int pages[] = {1, 2, 0};
  for (int expected : pages) {
    next();
    EXPECT_EQ(CHouseSearchMgr::s_nCurPage, expected);
  }
  prev();
  EXPECT_EQ(CHouseSearchMgr::s_nCurPage, 2);
  // Page 3 holds one house: the second row selects nothing.
  Feed(262, 40, 103 + 31 + 5);
  Feed(263, 40, 103 + 31 + 5);
  EXPECT_EQ(wnd->m_bSelected, 0);
  Feed(262, 40, 108);
  Feed(263, 40, 108);
  EXPECT_EQ(wnd->m_nSelected, 10);
  TakeSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pJump));
  EXPECT_EQ(HouseOps(), (HouseOpList{{29, "k10"}}));
  // Paging clears the selection.
  next();
  EXPECT_EQ(wnd->m_bSelected, 0);
}

TEST_F(FireplaceJumpWndTest, RowBordersSelectNothingAndAShorterListDropsTheSelection) {
  Houses(3);
  auto* wnd = OpenJump();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->RowAt(32, 108), -1);   // the left border
  EXPECT_EQ(wnd->RowAt(33, 103), -1);   // the top border
  EXPECT_EQ(wnd->RowAt(384, 115), 0);
  EXPECT_EQ(wnd->RowAt(385, 115), -1);  // the right border
  wnd->OnLeftButtonUp(40, 103 + 62 + 5);
  ASSERT_EQ(wnd->m_nSelected, 2);
  Houses(1);  // a new search: the selection now lies past the list
  TakeSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pJump));
  EXPECT_TRUE(HouseOps().empty());
  EXPECT_EQ(TakeMsgBoxTexts(), std::vector<std::string>{"请选择你想传送的小屋"});
  Send(AUTO_FIREPLACE_JUMP, AUTO_TYPE_CLOSE);
  EXPECT_TRUE(CHouseSearchMgr::s_Entries.empty());
}

// The title is written in the window's colour; the row under the pointer is
// filled with the scheme's list highlight at a quarter of its alpha, the
// chosen row with the same colour at alpha 0x70.
TEST_F(FireplaceJumpWndTest, TheTitleTakesTheWindowColourAndTheRowsTheListHighlight) {
  g_pGameData->m_Config.m_dwCurColor[2] = 0xFF123456;
  Houses(3);
  auto* wnd = OpenJump();
  ASSERT_NE(wnd, nullptr);
  wnd->m_dwBackColor = 0xFF00FF00;
  Feed(262, 40, 103 + 31 + 5);
  Feed(263, 40, 103 + 31 + 5);
  ASSERT_EQ(wnd->m_nSelectedRow, 1);
  Feed(260, 40, 108);
  test::DrawLog().clear();
  wnd->OnDraw();
  const std::string log = test::JoinDrawLog();
  EXPECT_NE(log.find("text(魔法壁炉)"), std::string::npos) << log;
  EXPECT_NE(log.find("#FF00FF00/f1"), std::string::npos) << log;
  EXPECT_NE(log.find("fill(32,103,385,116)#3F123456"), std::string::npos) << log;
  EXPECT_NE(log.find("fill(32,134,385,147)#70123456"), std::string::npos) << log;
}

}  // namespace fireplace_wnd_test
