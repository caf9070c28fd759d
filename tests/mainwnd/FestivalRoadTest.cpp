// The festival windows on the whole road, against a scripted game server and
// with the player's clicks and keys through the platform queue: the bottle
// typed for the NPC goes back as the NPC box's reply; the blessing list asks
// for its next page with the last id when the player pages past what it holds,
// and a click picks a row of the page that came; the pet race's list pages
// to its last page, a click picks an entry there, and the server's update of
// that entry's votes shows without a change of page.
#include <atomic>
#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "social/BlessingWnds.h"
#include "social/SocialData.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/packwriter/SocialListWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

class FestivalRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    m_Player.SetName("Me");
    // The bottle's OK and cancel, the blessings' page and close buttons.
    SizeLooks({425, 426, 312, 313, 404});
  }
  void TearDown() override {
    m_pRoot->Msg(WND_DRIFTER_SEND, 0, 0);
    m_pRoot->Msg(WND_XMAS_BLESS, 0, 0);
    m_pRoot->Msg(WND_PET_RUN, 0, 0);
    CXmasBlessMgr::Clear();
    CPetRunMgr::Clear();
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  // Blessings first to last, from the sender "Ann" to everyone.
  static std::string Blessings(uint32_t first, uint32_t last) {
    std::vector<packwriter::BlessingFields> list;
    for (uint32_t id = first; id <= last; id++) list.push_back({id, "Ann", "", "wish " + std::to_string(id)});
    return packwriter::BlessingsBody(list);
  }
  CGlobalData global;
};

TEST_F(FestivalRoadTest, TheTypedBottleIsTheNpcsAnswer) {
  CScriptServer server({
      SServerStep::Send(Message(4627, 0, 20)),  // the NPC box's operation 20: the love bottle
      SServerStep::Expect(Message(26769, 0, 0, 0, 0, "hi")),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CDrifterSendWnd*>(m_pRoot->m_pDrifterSend) != nullptr; }))
      << server.Error();
  auto* bottle = static_cast<CDrifterSendWnd*>(m_pRoot->m_pDrifterSend);
  EXPECT_EQ(bottle->m_nMode, CDrifterSendWnd::MODE_BOTTLE);
  road.RunUntilFrame();
  ClickOn(bottle->m_pEdit);
  test::FrameRoad::Type("hi");
  ASSERT_TRUE(FramesUntil([&] { return std::string(bottle->m_pEdit->GetText()) == "hi"; }));
  ClickOn(bottle->m_pOk);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pDrifterSend == nullptr; })) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(FestivalRoadTest, TheNextPageIsAskedForWithTheLastIdAndItsRowsArePicked) {
  std::atomic<bool> picked{false};
  CScriptServer server({
      SServerStep::Send(Message(1109, 0, 0, 1, 2, Blessings(1, 10))),  // page 1 of 2
      SServerStep::Expect(Message(1108, 10, 10)),
      SServerStep::Send(Message(1109, 0, 0, 2, 2, Blessings(11, 17))),
      // The connection stays while the player picks (its loss would open a box).
      SServerStep::WaitUntil([&picked] { return picked.load(); }),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CXmasBlessWnd*>(m_pRoot->m_pXmasBless) != nullptr; }))
      << server.Error();
  auto* list = static_cast<CXmasBlessWnd*>(m_pRoot->m_pXmasBless);
  road.RunUntilFrame();
  ClickOn(list->m_pNext);
  // The request leaves the buttons off until the page comes.
  ASSERT_TRUE(FramesUntil([] { return CXmasBlessMgr::s_nPage == 2; })) << server.Error();
  EXPECT_TRUE(list->m_pNext->m_bEnabled);
  EXPECT_EQ(CXmasBlessMgr::s_nFirst, 10);
  EXPECT_EQ(CXmasBlessMgr::s_nRows, 7);
  // The third row of the page (rows 21 pixels apart from y 72, 15 high).
  road.RunUntilFrame();
  PressAt(list, CXmasBlessWnd::kListX + 20, CXmasBlessWnd::kListY + 2 * CXmasBlessWnd::kRowHeight + 5);
  EXPECT_TRUE(FramesUntil([] { return CXmasBlessMgr::s_nSelected == 2; }));
  EXPECT_EQ(CXmasBlessMgr::GetRecord(CXmasBlessMgr::s_nFirst + 2)->dwId, 13u);
  picked = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(FestivalRoadTest, ThePetRacePagesToItsLastPageWhereAnUpdateShows) {
  std::vector<packwriter::PetRunFields> pets;
  for (uint32_t id = 1; id <= 25; id++) pets.push_back({id, "Ann", "Pet" + std::to_string(id), 1, 0, 0});
  std::atomic<bool> picked{false};
  CScriptServer server({
      // Records of 44 bytes, deflated: 25 entries, three pages of 10.
      SServerStep::Send(Message(1111, 0, 44, 0, 0, packwriter::RestaurantCompressed(packwriter::PetRunRecords(pets, 44)))),
      SServerStep::WaitUntil([&picked] { return picked.load(); }),
      SServerStep::Send(Message(1113, 0, 0, 0, 0, packwriter::PetRunRecords({{23, "Ann", "Pet23", 9, 0, 0}}, 44))),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CPetRunWnd*>(m_pRoot->m_pPetRun) != nullptr; })) << server.Error();
  auto* race = static_cast<CPetRunWnd*>(m_pRoot->m_pPetRun);
  EXPECT_EQ(race->m_nPages, 3);
  road.RunUntilFrame();
  ClickOn(race->m_pNext);
  ClickOn(race->m_pNext);
  ClickOn(race->m_pNext);  // already on the last page: stays
  ASSERT_TRUE(FramesUntil([&] { return race->m_nPage == 2; }));
  road.RunUntilFrame();
  EXPECT_EQ(race->m_nPage, 2);
  // The third row of the last page: entry 22 (id 23).
  PressAt(race, CPetRunWnd::kListX + 20, CPetRunWnd::kListY + 2 * CPetRunWnd::kRowHeight + 5);
  ASSERT_TRUE(FramesUntil([&] { return race->m_nSelected == 22; }));
  picked = true;
  EXPECT_TRUE(FramesUntil([] { return CPetRunMgr::GetRecord(CPetRunMgr::kAll, 22)->GetVotes() == 9; })) << server.Error();
  EXPECT_EQ(race->m_nPage, 2);
  EXPECT_EQ(race->m_nSelected, 22);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
