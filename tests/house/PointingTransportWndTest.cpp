// The pointing transport under the real main window: the map view's scale,
// clamp and cells, the start picture and the marker's glide, a point picked
// alone or in a team, the recent points and the teleport-mode window's
// requests, read back byte for byte as sent.
#include <gtest/gtest.h>

#include "engine/core/GbkText.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "house/PointingTransportWnd.h"
#include "model/house/TransportData.h"
#include "support/app/ConnectedMainWndFixture.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/NulFields.h"

namespace pointing_wnd_test {

using test::TakeMsgBox;
using test::TakeMsgBoxTexts;

class PointingTransportWndTest : public mainwnd_test::ConnectedMainWndTest {
 protected:
  void SetUp() override {
    ConnectedMainWndTest::SetUp();
    m_Player.SetName("Owner");
    const std::string maps = packwriter::TransportMapFields({{9, 1, "Town"}, {205, 3, "Dock"}});
    CPointingTransportMgr::ParseMapList(reinterpret_cast<const BYTE*>(maps.data()), static_cast<int>(maps.size()));
    CPointingTransportMgr::s_nCurrentMap = 205;
  }
  void TearDown() override {
    Send(AUTO_PT_LEADER, AUTO_TYPE_CLOSE);
    Send(AUTO_PT_INTRODUCE, AUTO_TYPE_CLOSE);
    Send(AUTO_POINTING_TRANSPORT, AUTO_TYPE_CLOSE);
    if (g_pGameData) g_pGameData->m_TeamMembers.clear();
    ConnectedMainWndTest::TearDown();
  }
  // The window open at the screen's corner on a 1024 x 768 picture of a 512 x 384 cell map.
  CPointingTransportWnd* OpenPointing() {
    Send(AUTO_POINTING_TRANSPORT, AUTO_TYPE_OPEN);
    auto* wnd = dynamic_cast<CPointingTransportWnd*>(Auto(AUTO_POINTING_TRANSPORT));
    if (!wnd) return nullptr;
    wnd->Move(0, 0);
    CPointingTransportMgr::s_wPicWidth = 1024, CPointingTransportMgr::s_wPicHeight = 768;
    CPointingTransportMgr::s_nMapWidth = 512, CPointingTransportMgr::s_nMapHeight = 384;
    wnd->TargetXY(0, 0);
    return wnd;
  }
  std::vector<std::pair<int, std::string>> HouseOps() {
    std::vector<std::pair<int, std::string>> ops;
    for (const std::string& sent : TakeSent()) {
      if (sent.size() < 12 || static_cast<uint8_t>(sent[4]) + (static_cast<uint8_t>(sent[5]) << 8) != 1428) continue;
      ops.push_back({static_cast<uint8_t>(sent[10]) + (static_cast<uint8_t>(sent[11]) << 8), sent.substr(12)});
    }
    return ops;
  }
  void JoinTeam(int members) {
    g_pGameData->m_TeamMembers.assign(members, STeamMember{});
  }
};

TEST_F(PointingTransportWndTest, ZoomStaysBetweenTheLowerBoundAndTheFitScale) {
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FLOAT_EQ(wnd->FitScale(), 2.048f);  // height-bound: 768 / 375 < 1024 / 493
  EXPECT_FLOAT_EQ(wnd->m_fScale, 2.048f);
  const float expected[] = {2.048f, 1.024f, 0.512f, 0.3f, 0.3f};
  wnd->ZoomBy(2.0f);
  EXPECT_FLOAT_EQ(wnd->m_fScale, expected[0]);
  for (int i = 1; i < 5; i++) {
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pZoomIn));
    EXPECT_FLOAT_EQ(wnd->m_fScale, expected[i]) << i;
  }
}

TEST_F(PointingTransportWndTest, TheShownPartIsClampedToThePicture) {
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  wnd->TargetXY(510, 100);  // near the right edge
  const int w = static_cast<int>(493 * 2.048f);
  EXPECT_EQ(wnd->m_Shown.right, 1024);
  EXPECT_EQ(wnd->m_Shown.left, 1024 - w);
  EXPECT_EQ(wnd->m_nCentreX, 1024 + w / 2 - w);
  wnd->TargetXY(0, 0);
  EXPECT_EQ(wnd->m_Shown.left, 0);
  EXPECT_EQ(wnd->m_Shown.top, 0);
  // The view's corner is the shown part's corner; the last view pixel is inside, the next is not.
  int x = -1, y = -1;
  EXPECT_TRUE(wnd->ScreenToMap(20, 64, x, y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_TRUE(wnd->ScreenToMap(20 + 492, 64 + 374, x, y));
  EXPECT_FALSE(wnd->ScreenToMap(20 + 493, 64, x, y));
  EXPECT_FALSE(wnd->ScreenToMap(19, 64, x, y));
}

// The fireplace's hits carry the server's cells: one far past the map stays
// past the picture's edge on its own side instead of wrapping to the other.
TEST_F(PointingTransportWndTest, CellsFarPastTheMapStayPastThePictureOnTheirSide) {
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  int px = 0, py = 0;
  wnd->CellToPicture(INT32_MAX, INT32_MAX, px, py);
  EXPECT_GT(px, 1024);
  EXPECT_GT(py, 768);
  wnd->CellToPicture(INT32_MIN, INT32_MIN, px, py);
  EXPECT_LT(px, 0);
  EXPECT_LT(py, 0);
}

TEST_F(PointingTransportWndTest, OnlyAPressStrictlyInsideTheStartPictureStartsTheMarker) {
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  Feed(262, 264, 231);
  Feed(263, 264, 231);
  EXPECT_EQ(wnd->m_bMarkerActive, 0);
  EXPECT_EQ(wnd->m_bHintShown, 1);
  Feed(262, 265, 232);
  Feed(263, 265, 232);
  EXPECT_EQ(wnd->m_bMarkerActive, 1);
  EXPECT_EQ(wnd->m_bHintShown, 0);
  EXPECT_EQ(g_nTransportMarkerFollow, 1);
  // The marker glides a sixteenth of the way, at least a cell a frame, to the pointer's cell.
  Feed(260, 20 + 100, 64 + 10);
  int targetX = 0, targetY = 0;
  ASSERT_TRUE(wnd->ScreenToMap(20 + 100, 64 + 10, targetX, targetY));
  wnd->m_nMarkerX = targetX - 40, wnd->m_nMarkerY = targetY - 3;
  DrawFrame();
  EXPECT_EQ(wnd->m_nMarkerX, targetX - 40 + 40 / 16);
  EXPECT_EQ(wnd->m_nMarkerY, targetY - 2);
  for (int frame = 0; frame < 60; frame++) DrawFrame();
  EXPECT_EQ(wnd->m_nMarkerX, targetX);
  EXPECT_EQ(wnd->m_nMarkerY, targetY);
}

TEST_F(PointingTransportWndTest, APointPickedAloneAsksAndOkSendsTheMapPoint) {
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  wnd->m_bMarkerActive = 1;
  Feed(262, 5, 5);  // outside the view: nothing picked, the press is still taken
  Feed(263, 5, 5);
  EXPECT_EQ(CMsgBoxMgr::QueuedCount(), 0);
  int cellX = 0, cellY = 0;
  ASSERT_TRUE(wnd->ScreenToMap(120, 100, cellX, cellY));
  Feed(262, 120, 100);
  Feed(263, 120, 100);
  EXPECT_EQ(g_nTransportMarkerFollow, 0);
  EXPECT_EQ(CPointingTransportMgr::s_nPointX, cellX);
  tagMsgBoxInfo box;
  ASSERT_TRUE(TakeMsgBox(box));
  EXPECT_EQ(box.strText, "是否传送到这个点，传送将消耗1个竹蜻蜓？");
  EXPECT_EQ(box.nOkCode, MB_POINTING_GO);
  EXPECT_EQ(box.nCancelCode, MB_TRANSPORT_CANCEL);
  EXPECT_EQ(box.dwTimeOut, 30000u);
  EXPECT_EQ(box.dwFlags & (MSGBOX_CANCEL | MSGBOX_TIMED), MSGBOX_CANCEL | MSGBOX_TIMED);
  // The window's own send type writes the same request from the marker.
  TakeSent();
  Send(AUTO_POINTING_TRANSPORT, CPointingTransportWnd::TYPE_SEND_POINT);
  const std::string body = "205" + std::string(1, '\0') + std::to_string(cellX) + '\0' + std::to_string(cellY) + '\0' + "0";
  EXPECT_EQ(HouseOps(), (std::vector<std::pair<int, std::string>>{{41, body}}));
  // A cancelled confirmation lets the marker follow again.
  wnd->Msg(MB_TRANSPORT_CANCEL, 0, 0);
  EXPECT_EQ(g_nTransportMarkerFollow, 1);
}

TEST_F(PointingTransportWndTest, RecentPointsShowTenAndTheChosenOneIsSentAsARecentTeleport) {
  std::vector<std::string> points;
  for (int i = 0; i < 12; i++) points.push_back("p" + std::to_string(i));
  const std::string info = packwriter::PointingDeviceFields(0x01020304, 205, points);
  CPointingTransportMgr::ParseDeviceInfo(reinterpret_cast<const BYTE*>(info.data()), static_cast<int>(info.size()));
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->RecentRowAt(523, 68 + 34 * 9), 9);
  EXPECT_EQ(wnd->RecentRowAt(523, 68 + 34 * 10), -1);  // the eleventh is not shown
  EXPECT_EQ(wnd->RecentRowAt(522, 68), -1);            // borders excluded
  // The button does nothing until a row is chosen.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pRecent));
  EXPECT_EQ(CMsgBoxMgr::QueuedCount(), 0);
  Feed(262, 530, 68 + 34 * 2 + 5);
  Feed(263, 530, 68 + 34 * 2 + 5);
  EXPECT_EQ(wnd->m_nChosenRow, 2);
  // The chosen row in the scheme's list highlight at alpha 0x70, the row
  // under the pointer in the highlight itself.
  g_pGameData->m_Config.m_dwCurColor[2] = 0xFF123456;
  Feed(260, 530, 68 + 34 * 4 + 5);
  test::DrawLog().clear();
  wnd->DrawRecentPoints();
  const std::string log = test::JoinDrawLog();
  EXPECT_NE(log.find("#70123456"), std::string::npos) << log;
  EXPECT_NE(log.find("#FF123456"), std::string::npos) << log;
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pRecent));
  tagMsgBoxInfo box;
  ASSERT_TRUE(TakeMsgBox(box));
  EXPECT_EQ(box.nOkCode, AUTO_POINTING_TRANSPORT);
  EXPECT_EQ(box.nOkType, CPointingTransportWnd::TYPE_SEND_RECENT);
  TakeSent();
  Send(AUTO_POINTING_TRANSPORT, CPointingTransportWnd::TYPE_SEND_RECENT);
  EXPECT_EQ(HouseOps(), (std::vector<std::pair<int, std::string>>{{42, std::string("\x02\0\x04\x03\x02\x01\0", 7)}}));
}

TEST_F(PointingTransportWndTest, InATeamTheModeWindowChoosesSingleOrTeam) {
  JoinTeam(3);
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  wnd->m_bMarkerActive = 1;
  int cellX = 0, cellY = 0;
  ASSERT_TRUE(wnd->ScreenToMap(120, 100, cellX, cellY));
  Send(AUTO_POINTING_TRANSPORT, CPointingTransportWnd::TYPE_PICK, 120 | 100 << 16);
  auto* mode = dynamic_cast<CPTLearderWnd*>(Auto(AUTO_PT_LEADER));
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(CPointingTransportMgr::s_nMode, CPointingTransportMgr::MODE_POINT);
  // OK without a mode alerts and stays open.
  mode->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(mode->m_pOk));
  EXPECT_EQ(TakeMsgBoxTexts(), std::vector<std::string>{"您还没有选择传送方式！"});
  mode->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(mode->m_pModes[0]));
  mode->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(mode->m_pModes[1]));
  EXPECT_EQ(mode->Selected(), 1);
  mode->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(mode->m_pOk));
  tagMsgBoxInfo box;
  ASSERT_TRUE(TakeMsgBox(box));
  EXPECT_EQ(box.strText, "如果要进行团队传送,将向你收取3个竹蜻蜓。");
  EXPECT_EQ(box.nOkType, CPTLearderWnd::TYPE_TEAM);
  TakeSent();
  Send(AUTO_PT_LEADER, CPTLearderWnd::TYPE_TEAM);
  const std::string body = "205" + std::string(1, '\0') + std::to_string(cellX) + '\0' + std::to_string(cellY) + '\0' + "1";
  EXPECT_EQ(HouseOps(), (std::vector<std::pair<int, std::string>>{{41, body}}));
  EXPECT_EQ(CSelfHelper::CountFrameMsg(AUTO_PT_LEADER, AUTO_TYPE_CLOSE, 0), 1);
  // Mode 1 sends the recent point instead.
  CPointingTransportMgr::s_nMode = CPointingTransportMgr::MODE_RECENT;
  CPointingTransportMgr::s_nChosenRecent = 4;
  CPointingTransportMgr::s_nDeviceValue = 7;
  Send(AUTO_PT_LEADER, CPTLearderWnd::TYPE_SINGLE);
  EXPECT_EQ(HouseOps(), (std::vector<std::pair<int, std::string>>{{42, std::string("\x04\0\x07\0\0\0\0", 7)}}));
  Send(AUTO_PT_LEADER, AUTO_TYPE_CLOSE);
  EXPECT_EQ(g_nTransportMarkerFollow, 1);  // the mode window's end lets the marker follow
}

// A press in the view drags the picture by the pointer's way times the scale;
// with the marker placed, the pointer near an edge scrolls the view towards it.
TEST_F(PointingTransportWndTest, TheViewDragsWithThePointerAndScrollsNearItsEdges) {
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  wnd->TargetXY(256, 192);  // the picture's middle: centre (512, 384)
  ASSERT_EQ(wnd->m_nCentreX, 512);
  wnd->m_fScale = 1.5f;  // a view smaller than the picture both ways
  wnd->UpdateViewRect();
  Feed(262, 200, 200);
  Feed(260, 190, 204);
  EXPECT_EQ(wnd->m_nCentreX, 512 + 15);
  EXPECT_EQ(wnd->m_nCentreY, 384 - 6);
  Feed(263, 190, 204);
  Feed(260, 180, 200);  // released: the pointer no longer drags
  EXPECT_EQ(wnd->m_nCentreX, 527);
  // Edge scroll waits for the marker, then moves 4 view pixels × scale a frame.
  wnd->TargetXY(256, 192);
  Feed(260, 20 + 10, 64 + 187);
  DrawFrame();
  EXPECT_EQ(wnd->m_nCentreX, 512);
  wnd->m_bMarkerActive = 1;
  g_nCursorKind = 0;
  DrawFrame();
  EXPECT_EQ(wnd->m_nCentreX, 512 - static_cast<int>(4 * 2.048f));
  EXPECT_EQ(g_nCursorKind, CTransportMapWnd::SCROLL_CURSOR);
  Feed(260, 20 + 492 - 10, 64 + 187);
  DrawFrame();
  EXPECT_EQ(wnd->m_nCentreX, 512);
  wnd->m_bEdgeScroll = 0;  // the town's picture does not scroll
  DrawFrame();
  EXPECT_EQ(wnd->m_nCentreX, 512);
}

// The map drop button and the edit's own drop both list the shown names under
// the edit and take the map balloon away.
TEST_F(PointingTransportWndTest, TheDropListsTheMapNamesAndEndsTheMapBalloon) {
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  EXPECT_NE(DrawFrame().find("请选择要到达的地图"), std::string::npos);
  for (bool fromEdit : {false, true}) {
    wnd->m_bMapBalloon = 1;
    CEditPoper::ClearChoice();
    if (fromEdit) wnd->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(wnd->m_pMapEdit));
    else wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pMapDrop));
    std::vector<std::string> names;
    for (const EditPoperChoice& c : CEditPoper::Choices()) names.push_back(c.strText);
    EXPECT_EQ(names, (std::vector<std::string>{"Town", "Dock，适合20级"})) << fromEdit;
    EXPECT_EQ(wnd->m_bMapBalloon, 0) << fromEdit;
    EXPECT_EQ(DrawFrame().find("请选择要到达的地图"), std::string::npos) << fromEdit;
    Send(WND_CHOICE_LIST, 0, 0);
  }
  CEditPoper::ClearChoice();
}

// The teleport-mode window's own layout, its single teleport's question, and a
// team teleport with nobody left in the team asks nothing.
TEST_F(PointingTransportWndTest, TheModeWindowAsksForASingleTeleportAndNothingForAnEmptyTeam) {
  JoinTeam(2);
  CPointingTransportMgr::s_nMode = CPointingTransportMgr::MODE_POINT;
  Send(AUTO_PT_LEADER, AUTO_TYPE_OPEN);
  auto* mode = dynamic_cast<CPTLearderWnd*>(Auto(AUTO_PT_LEADER));
  ASSERT_NE(mode, nullptr);
  ASSERT_NE(mode->m_pCloseButton, nullptr);
  ASSERT_NE(mode->m_pOk, nullptr);
  EXPECT_EQ(mode->m_pCloseButton->m_nX, (mode->m_nWidth - mode->m_pCloseButton->m_nWidth + 100) / 2);
  EXPECT_EQ(mode->m_pCloseButton->m_nY, 103);
  EXPECT_EQ(mode->m_pOk->m_nX, (mode->m_nWidth - mode->m_pOk->m_nWidth - 100) / 2);
  EXPECT_EQ(mode->m_pOk->m_nY, 103);
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(mode->m_pModes[i]->m_nX, 40 + 85 * i);
    EXPECT_EQ(mode->m_pModes[i]->m_nY, 64);
  }
  EXPECT_NE(DrawFrame().find("你想进行哪种传送方式？"), std::string::npos);
  mode->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(mode->m_pModes[0]));
  mode->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(mode->m_pOk));
  tagMsgBoxInfo box;
  ASSERT_TRUE(TakeMsgBox(box));
  EXPECT_EQ(box.strText, "你是否要传送到这个目标点？传送将消耗1个竹蜻蜓。");
  EXPECT_EQ(box.nOkCode, AUTO_PT_LEADER);
  EXPECT_EQ(box.nOkType, CPTLearderWnd::TYPE_SINGLE);
  g_pGameData->m_TeamMembers.clear();
  mode->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(mode->m_pModes[1]));
  mode->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(mode->m_pOk));
  EXPECT_EQ(CMsgBoxMgr::QueuedCount(), 0);
  EXPECT_NE(Auto(AUTO_PT_LEADER), nullptr);
}

// The introduction (opened by the zoom map without the device): its title
// centred on 122, both pictures at (117, 110), and a close button at (239, 1)
// that closes it.
TEST_F(PointingTransportWndTest, TheIntroductionDrawsItsTitleAndPicturesAndClosesByItsButton) {
  test::FakeImages()[test::ImageKey(kInterfacePack, 3205)] = {40, 40};
  test::FakeImages()[test::ImageKey(5, 2103)] = {40, 40};
  Send(AUTO_PT_INTRODUCE, AUTO_TYPE_OPEN);
  auto* intro = dynamic_cast<CPTIntroduceWnd*>(Auto(AUTO_PT_INTRODUCE));
  ASSERT_NE(intro, nullptr);
  intro->Move(0, 0);
  DrawFrame();
  LoadQueuedTextures();
  const std::string log = DrawFrame();
  const int titleX = 122 - STRLEN("定点传送仪", 1) / 2;
  for (const std::string& drawn : {std::string("tex(3:3205)@117,110"), std::string("tex(5:2103)@117,110"),
                                   "text(定点传送仪)@" + std::to_string(titleX) + ",11"}) {
    EXPECT_NE(log.find(drawn), std::string::npos) << drawn << " in " << log;
  }
  const CControl* close = intro->m_pCloseButton;
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->m_nX, 239);
  EXPECT_EQ(close->m_nY, 1);
  Click(close->m_nScreenX + close->m_nWidth / 2, close->m_nScreenY + close->m_nHeight / 2);
  EXPECT_EQ(Auto(AUTO_PT_INTRODUCE), nullptr);
}

// The title and the heading take the window's colour with its low byte
// cleared, centred on 280 and 585.
TEST_F(PointingTransportWndTest, TheTitleAndHeadingTakeTheWindowColourWithoutItsLowByte) {
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  wnd->m_dwBackColor = 0xFF12345F;
  const std::string log = DrawFrame();
  const struct {
    const char* text;
    int centre, y;
  } cases[] = {{"定点传送仪", 280, 13}, {"最近传送过的点", 585, 42}};
  for (const auto& c : cases) {
    const std::string drawn = std::string("text(") + c.text + ")@" + std::to_string(c.centre - STRLEN(c.text, 1) / 2) +
                              "," + std::to_string(c.y) + "#FF123400";
    EXPECT_NE(log.find(drawn), std::string::npos) << drawn << " in " << log;
  }
}

TEST_F(PointingTransportWndTest, MapsAreChosenByTheirShownNameAndTheTownHasNoEdgeScroll) {
  auto* wnd = OpenPointing();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(CPointingTransportMgr::s_ChosenMap.nMapId, 205);
  EXPECT_EQ(wnd->m_bEdgeScroll, 1);
  wnd->m_pMapEdit->SetText("Town");
  wnd->Msg(CN_CHOICE, 0, reinterpret_cast<intptr_t>(wnd->m_pMapEdit));
  EXPECT_EQ(CPointingTransportMgr::s_ChosenMap.nMapId, 9);
  EXPECT_EQ(wnd->m_bEdgeScroll, 0);
  wnd->m_pMapEdit->SetText("Nowhere");
  wnd->Msg(CN_CHOICE, 0, reinterpret_cast<intptr_t>(wnd->m_pMapEdit));
  EXPECT_EQ(CPointingTransportMgr::s_ChosenMap.nMapId, 9);
  Send(AUTO_POINTING_TRANSPORT, AUTO_TYPE_CLOSE);
  EXPECT_TRUE(CPointingTransportMgr::s_Maps.empty());  // the window's end resets the device data
  EXPECT_EQ(g_nTransportMarkerFollow, 0);
}

}  // namespace pointing_wnd_test
