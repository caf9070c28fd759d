// The love tree on the whole road: the NPC's box from a scripted game server
// opens the tree window; the player's press and release on the water area,
// the care button, the care window's prune link and its felling link with
// the box's OK all go through the platform queue, and each operation reaches
// the server byte for byte.
#include <string>

#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "social/LoveTreeWnds.h"
#include "model/social/LoverData.h"
#include "tools/packwriter/LoverWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;
using namespace packwriter;

constexpr uint32_t kLoveTree = 23;

class LoveTreeRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    m_Player.SetName("Me");
    SizeMsgBoxFrames();
    // The tree window's buttons and the box's OK and cancel.
    SizeLooks({436, 437, 438, 439, 4, 5});
    // The own record, one bond (Cy, whose record names the tree) and the
    // tree, a love tree (stage 6).
    CLoverDataMgr& lover = m_Player.m_LoverData;
    lover.Clear(0);
    const std::string block =
        LoverSection("Me") + LoverSection("Cy", {{306, U32Bytes(kLoveTree)}}) + BondList({"Cy"});
    lover.InitialData(reinterpret_cast<const BYTE*>(block.data()), static_cast<int>(block.size()));
    const std::string trees = TreeSectionOf({kLoveTree, "Cy", "Me", 6});
    lover.InitialTreeData(reinterpret_cast<const BYTE*>(trees.data()), static_cast<int>(trees.size()));
  }
  void TearDown() override {
    for (UINT code : {WND_LOVE_TREE_CONSIGN, WND_LOVE_TREE}) {
      CControl*& member = code == WND_LOVE_TREE ? m_pRoot->m_pLoveTree : m_pRoot->m_pLoveTreeConsign;
      m_pRoot->CloseMember(member);
    }
    m_Player.m_LoverData.Clear(0);
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  CGlobalData global;
};

TEST_F(LoveTreeRoadTest, TheCareOperationsAreSentFromThePlayersClicks) {
  CScriptServer server({
      SServerStep::Send(Message(4627, 0, 23)),  // the NPC box's operation 23: the tree window
      SServerStep::Expect(Message(1098, kLoveTree, TREE_WATER)),
      SServerStep::Expect(Message(1098, kLoveTree, TREE_PRUNE)),
      SServerStep::Expect(Message(1098, kLoveTree, TREE_FELL)),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CLoveTreeWnd*>(m_pRoot->m_pLoveTree) != nullptr; })) << server.Error();
  auto* tree = static_cast<CLoveTreeWnd*>(m_pRoot->m_pLoveTree);
  road.RunUntilFrame();
  EXPECT_EQ(tree->m_nCurPage, 1);  // the love tree's page
  // The water area of the love page: x 212-252, y 161-201.
  PressAt(tree, 230, 180);
  ASSERT_TRUE(FramesUntil([&] { return tree->m_bWaiting; })) << server.Error();

  ClickOn(tree->m_pCare);
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CLoveTreeConsignWnd*>(m_pRoot->m_pLoveTreeConsign) != nullptr; }))
      << server.Error();
  auto* care = static_cast<CLoveTreeConsignWnd*>(m_pRoot->m_pLoveTreeConsign);
  road.RunUntilFrame();
  // The links "进 行 修 剪" at (236, 120) and "砍       伐" at (236, 323).
  PressAt(care, 236 + 10, 120 + 5);
  PressAt(care, 236 + 10, 323 + 5);
  EXPECT_EQ(ClickBoxOk(), "真的要砍伐这颗树嘛？") << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
