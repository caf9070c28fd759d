// The hive and the garden's function windows on the whole road: clicks go
// through the platform queue to the garden window, whose requests a scripted
// server reads byte for byte and answers: "花园蜂巢" (17, 43) with the honey
// cells that open the hive, a sealed cell's open button (44) with the cell's
// update, whose effect plays; the task (40), record (24), settings (41, 20,
// then 19 from page 1's OK), friend (11, then 4 for a typed name) and rank
// (25, then 4 for a double-clicked row) windows with their lists.
#include <mutex>
#include <string>
#include <vector>

#include "garden/GardenCellMgr.h"
#include "garden/GardenFuncState.h"
#include "garden/GardenCellWnd.h"
#include "garden/GardenFriendWnd.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRank.h"
#include "garden/GardenSetWnd.h"
#include "garden/GardenTaskWnd.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "mainwnd/MainWndRoad.h"
#include "platform/win32/Window.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/GardenWriter.h"
#include "tools/server/ScriptServer.h"
#include "world/SelfHelper.h"

namespace garden_func_road_test {

using namespace packwriter;

uint16_t GardenSubOf(const std::string& request) {
  return request.size() >= 8 ? static_cast<uint16_t>(static_cast<uint8_t>(request[6]) | static_cast<uint8_t>(request[7]) << 8)
                             : 0;
}

class GardenFuncRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGameData->SetCharName("hero");
    g_pCharacter->SetLevel(20);
    CGardenMgr::Construct();
    garden_test::ResetGardenFuncState();
    g_XmlGardenMgr.Clear();
    ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(DemoGardenPlants())));
    CSelfHelper::FrameMsgs().clear();
    // The windows' frames, of the sizes their controls are laid out for:
    // hive, tasks, records, settings, friends, rankings.
    const struct {
      int frame, width, height;
    } frames[] = {{286, 760, 560}, {303, 590, 410}, {299, 448, 375}, {292, 380, 360}, {293, 220, 290}, {300, 620, 400}};
    for (const auto& f : frames) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(f.frame, state))] = {f.width, f.height};
      }
    }
    for (int style : {1, 4, 5, 812, 805, 819, 818, 814, 878, 872, 873, 876, 877, 844, 852, 853, 854, 825}) {
      for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, face))] = {30, 30};
    }
  }
  void TearDown() override {
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    CGardenMgr::Construct();
    garden_test::ResetGardenFuncState();
    g_XmlGardenMgr.Clear();
    MainWndRoadTest::TearDown();
  }
  // The server: the own garden first, then answers by sub-type; the hive's
  // two-second polls (45) and the garden's refreshes are read and dropped;
  // the rank window's visit ends the script.
  std::vector<SServerStep> Script() {
    GardenInfo info;
    info.level = 3;
    info.honey = 50;
    std::vector<SServerStep> script = {SServerStep::Send(GardenDataMsg(0, "hero", info, {}, {}, {{101, 1}}))};
    script.push_back(SServerStep::Serve([this](const std::string& request, std::vector<std::string>& replies) {
      const uint16_t sub = GardenSubOf(request);
      // The hive's and the garden window's own refreshes.
      if (sub == 45 || request == GardenMsg(4, 0, 1)) return false;
      {
        std::lock_guard<std::mutex> lock(seenLock);
        seen.push_back(request);
      }
      switch (sub) {
        case 43: replies.push_back(GardenCellMsg(534, {GardenHoneyBytes(1, 0, 20, 10), GardenHoneyBytes(2, 2)})); break;
        case 44: replies.push_back(GardenCellMsg(533, {GardenHoneyBytes(1, 1)})); break;
        case 40: replies.push_back(GardenMsg(528, 0, 0, 0, GardenTaskItem(1, 5, 0, "Water") + GardenTaskItem(2, 9, 1, "Pick"))); break;
        case 24: replies.push_back(GardenMsg(515, 0, 0, 0, std::string("Ann watered\0", 12))); break;
        case 20: replies.push_back(GardenMsg(511, 0, 0, 0, GardenItem(14, GardenLe32(1)) + GardenItem(15, "Thanks"))); break;
        case 11: replies.push_back(GardenCountedMsg(512, 17, {GardenFriendBytes("Annabel", 1)})); break;
        case 25: replies.push_back(GardenRankMsg(GardenItem(16, GardenWealthRankBytes(1, "Richard", 5000, 4, "gift")))); break;
        default: break;
      }
      return sub == 4 && request.find("Richard") != std::string::npos;
    }));
    return script;
  }
  std::vector<std::string> Seen() {
    std::lock_guard<std::mutex> lock(seenLock);
    return seen;
  }
  bool SawNext(const std::string& request) {
    if (!FramesUntil([&] { return Seen().size() > taken; })) return false;
    const std::string got = Seen()[taken++];
    EXPECT_EQ(testing::PrintToString(got), testing::PrintToString(request));
    return got == request;
  }
  CGardenWnd* Garden() { return dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN)); }

  std::mutex seenLock;
  std::vector<std::string> seen;
  size_t taken = 0;
};

TEST_F(GardenFuncRoadTest, HiveAndFunctionWindowsAgainstTheServer) {
  CScriptServer server(Script());
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return Garden() != nullptr; })) << server.Error();
  CGardenWnd* garden = Garden();

  // The hive: "花园蜂巢" asks for the fruit store and the cells; the cells
  // open the hive, which asks for the fruit store itself.
  ClickOn(garden->CellButton());
  ASSERT_TRUE(SawNext(GardenMsg(17))) << server.Error();
  ASSERT_TRUE(SawNext(GardenMsg(43)));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_CELL) != nullptr; })) << server.Error();
  auto* hive = dynamic_cast<CGardenCellWnd*>(garden->SlotWnd(CGardenWnd::SLOT_CELL));
  ASSERT_NE(hive, nullptr);
  ASSERT_TRUE(SawNext(GardenMsg(17)));
  // The sealed cell at grid 0, its button hit where its picture has pixels
  // (a stand-in picture's left half), then its open button.
  const CControl* cell = hive->CellButton(0);
  ASSERT_TRUE(FramesUntil([&] { return cell->m_nWidth > 0; }));
  ClickAt(cell->m_nScreenX + cell->m_nWidth / 4, cell->m_nScreenY + cell->m_nHeight / 2);
  ASSERT_TRUE(FramesUntil([&] { return hive->OpenButton()->IsShow() && hive->OpenButton()->IsEnable(); }));
  ClickOn(hive->OpenButton());
  ASSERT_TRUE(SawNext(GardenMsg(44, 0, 2, 1)));
  // The update opens the cell: re-clicked, and its effect plays.
  ASSERT_TRUE(FramesUntil([&] { return hive->ActiveButton()->IsShow(); })) << server.Error();
  ASSERT_FALSE(hive->Effects().empty());
  EXPECT_EQ(hive->Effects().back().nGrid, 0);
  ClickOn(hive->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_CELL) == nullptr; }));

  // Tasks and records.
  ClickOn(garden->Button(812));
  ASSERT_TRUE(SawNext(GardenMsg(40))) << server.Error();
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::GetTaskCount() == 2; }));
  ClickOn(garden->Button(805));
  ASSERT_TRUE(SawNext(GardenMsg(24)));
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::GardenRecords().size() == 1; }));

  // Settings: page 1 through its tab, the server's leave words, OK.
  ClickOn(garden->Button(819));
  ASSERT_TRUE(SawNext(GardenMsg(41)));
  auto* set = dynamic_cast<CGardenSetWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SET));
  ASSERT_NE(set, nullptr);
  ASSERT_GE(set->Tabs()->GetRadioCount(), 2);
  ClickOn(set->Tabs()->m_Buttons[1]);
  ASSERT_TRUE(SawNext(GardenMsg(41)));
  ASSERT_TRUE(SawNext(GardenMsg(20)));
  ASSERT_TRUE(FramesUntil([&] {
    auto* words = dynamic_cast<CGardenSetWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SET));
    return words && words->Page() == 1 && std::string(words->WordEdit(0)->GetText()) == "Thanks";
  }));
  set = dynamic_cast<CGardenSetWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SET));
  ClickOn(set->OkButton());
  std::string body;
  for (int k = 1; k <= 4; ++k) body += GardenItem(14, GardenLe16(static_cast<uint16_t>(k))) + GardenItem(15, k == 1 ? "Thanks" : "");
  ASSERT_TRUE(SawNext(GardenMsg(19, 0, 0, 0, body)));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_SET) == nullptr; }));

  // Friends: the list, then a name typed through the queue and the visit button.
  ClickOn(garden->Button(818));
  ASSERT_TRUE(SawNext(GardenMsg(11)));
  auto* friends = dynamic_cast<CGardenFriendWnd*>(garden->SlotWnd(CGardenWnd::SLOT_FRIEND));
  ASSERT_NE(friends, nullptr);
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::FriendGardens(0).size() == 1; }));
  ClickOn(friends->NameEdit());
  for (char c : std::string("rose")) test::FrameRoad::Post(WM_CHAR, static_cast<WPARAM>(c), 0, 0);
  ASSERT_TRUE(FramesUntil([&] { return std::string(friends->NameEdit()->GetText()) == "rose"; }));
  ClickOn(friends->VisitButton());
  ASSERT_TRUE(SawNext(GardenMsg(4, 0, 0, 0, "rose")));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_FRIEND) == nullptr; }));

  // Rankings: the request, then a double click on the first row.
  ClickOn(garden->Button(814));
  ASSERT_TRUE(SawNext(GardenMsg(25)));
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::WealthRanking().size() == 1; }));
  auto* rank = dynamic_cast<CGardenRank*>(garden->SlotWnd(CGardenWnd::SLOT_RANK));
  ASSERT_NE(rank, nullptr);
  DoubleClickAt(rank->m_nScreenX + 100, rank->m_nScreenY + 100);
  ASSERT_TRUE(SawNext(GardenMsg(4, 0, 0, 0, "Richard")));
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_RANK), nullptr);
}

}  // namespace garden_func_road_test
