// The wardrobe on the whole road: the catalogue and the window come from a
// scripted game server through the socket and the hub, and the player's
// clicks on the shelf buttons go through the platform queue.
#include <atomic>
#include <string>

#include "model/character/ClothesMgr.h"
#include "character/ClothesWnd.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "tools/packwriter/ClothesWriter.h"
#include "tools/server/ScriptServer.h"

namespace {

packwriter::ClothesEntry Coat(uint16_t order, uint32_t serial, bool placeholder) {
  packwriter::ClothesEntry e;
  e.mainId = 1;
  e.order = order;
  e.item.serial = serial;
  e.item.name = "coat" + std::to_string(serial);
  e.item.stdMode = 28;
  e.placeholder = placeholder;
  return e;
}

// The request's type and its 32-bit value and first parameter.
struct SSeen {
  int type = 0;
  uint32_t recog = 0;
  int p1 = 0;
};
SSeen Read(const std::string& request) {
  SSeen s;
  if (request.size() < 12) return s;
  const auto b = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(request[i])); };
  s.recog = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
  s.type = static_cast<int>(b(4) | b(5) << 8);
  s.p1 = static_cast<int>(b(6) | b(7) << 8);
  return s;
}

class WardrobeRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_ClothesMgr.Clear();
    // The close button and the shelf buttons take clicks at a size of their own.
    SizeLooks({404, 559, 560, 561, 565});
  }
  void TearDown() override {
    m_pRoot->CloseMember(m_pRoot->m_pClothes);
    g_ClothesMgr.Clear();
    MainWndRoadTest::TearDown();
  }
  CClothesWnd* Wardrobe() { return dynamic_cast<CClothesWnd*>(m_pRoot->m_pClothes); }
};

// The own dream wardrobe opens with an owned coat and a placeholder: a click
// on the owned coat's take-out button sends the item operation from the
// wardrobe's pack to the bag; the close button closes the window.
TEST_F(WardrobeRoadTest, TakeOutClickedOnAShelfSendsTheItemOperation) {
  std::atomic<bool> sent{false};
  std::atomic<uint32_t> serial{0};
  std::atomic<int> packs{0};
  CScriptServer server({
      SServerStep::Send(packwriter::ClothesMsg(64, 0, packwriter::ClothesMenuBody({{1, "coats", {}}}))),
      SServerStep::Send(packwriter::ClothesMsg(65, 0, packwriter::ClothesEntryBody({Coat(0, 90, false), Coat(1, 91, true)}))),
      SServerStep::Send(packwriter::ClothesMsg(66, 0)),
      SServerStep::Serve([&](const std::string& request, std::vector<std::string>&) {
        const SSeen seen = Read(request);
        if (seen.type != 1000) return false;
        serial = seen.recog;
        packs = seen.p1;
        sent = true;
        return true;
      }),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return Wardrobe() && Wardrobe()->m_pShelves[1]; })) << server.Error();
  CClothesWnd* wnd = Wardrobe();
  road.RunUntilFrame();
  CClothesWnd::CCtrlClothesShelf* owned = wnd->m_pShelves[0];
  ASSERT_TRUE(owned->m_pTakeOut && owned->m_pTakeOut->IsShow());
  EXPECT_FALSE(wnd->m_pShelves[1]->m_pTakeOut->IsShow()) << "a placeholder is not owned";
  EXPECT_TRUE(wnd->m_pShelves[1]->m_pMall->IsShow());

  ClickOn(owned->m_pTakeOut);
  ASSERT_TRUE(FramesUntil([&] { return sent.load(); })) << server.Error();
  EXPECT_EQ(serial.load(), 90u);
  EXPECT_EQ(packs.load(), 32 | 1 << 8) << "from the dream wardrobe's pack 32 to the bag";
  EXPECT_TRUE(server.Wait()) << server.Error();

  ClickOn(wnd->m_pCloseButton);
  EXPECT_TRUE(FramesUntil([&] { return Wardrobe() == nullptr; }));
}

}  // namespace
