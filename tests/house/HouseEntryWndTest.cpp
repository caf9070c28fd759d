// The ring menus under the real main window: the kinds offered by owner and
// element, the arc (24 degrees apart, the first kind leftmost, the middle
// straight above), the fly-out, the requests of the buttons and the close on
// any press or on a click after the furniture went.
#include <gtest/gtest.h>

#include "gui/CtrlButton.h"
#include "model/house/HElement.h"
#include "model/house/HomeDetail.h"
#include "house/HouseEntryWnds.h"
#include "model/house/HouseScene.h"
#include "model/house/HouseSceneData.h"
#include "platform/win32/Clock.h"
#include "support/app/ConnectedMainWndFixture.h"
#include "tools/packwriter/HouseWriter.h"

namespace house_entry_test {

using EntryOpList = std::vector<std::pair<int, std::string>>;

// The two balls share one kind and differ only in id; the menu for 265 is expected to offer help
// alone, so the id matters beside the kind.
constexpr uint16_t kHearth = 204, kBall = 300, kWishBall = 265;

class HouseEntryWndTest : public mainwnd_test::ConnectedMainWndTest {
 protected:
  // The element table has to be loaded before Place puts a piece down by element id. An ASSERT
  // that fails here skips the test body, while TearDown still runs.
  void SetUp() override {
    ConnectedMainWndTest::SetUp();
    m_Player.SetName("Owner");
    clock.now = 100000;
    std::vector<packwriter::HouseElementFields> elements;
    for (const auto& [id, kind] : {std::pair<uint16_t, uint8_t>{kHearth, 44}, {kBall, KIND_CRYSTAL_BALL},
                                   {kWishBall, KIND_CRYSTAL_BALL}}) {
      packwriter::HouseElementFields e{"piece", id, 0, kind, 2};
      e.maskRows = packwriter::SolidMask(1, 1);
      elements.push_back(e);
    }
    const std::vector<uint8_t> file = packwriter::HouseElementFile({elements});
    ASSERT_GT(g_HElementMgr.LoadBytes(file.data(), static_cast<int>(file.size())), 0);
    CHouseScene::SetInHouse(1);
    // Four different bytes, so a request carrying the house id shows its byte order: 0x01020304
    // goes out as 04 03 02 01.
    CHomeDetailMgr::Property().m_dwHouseId = 0x01020304;
  }
  // Both menus are closed first, while the house, the entrance id and the element table still
  // stand. The default floor and wall are set up again after the table is emptied.
  void TearDown() override {
    Send(AUTO_HOME_ENTRY, AUTO_TYPE_CLOSE);
    Send(AUTO_DOODAD_ENTRY, AUTO_TYPE_CLOSE);
    CHouseScene::SetInHouse(0);
    CHomeDetailMgr::EntranceId() = 0;
    CHomeDetailMgr::Property().Clear();
    g_HElementMgr.Clear();
    CHouseScene::InitDefaultFloorAndWall();
    ConnectedMainWndTest::TearDown();
  }
  // Adds the piece straight to the scene, without a server message. All pieces share sub-cell (8,
  // 8), as the menus are opened by id and not by position. A failed ASSERT leaves only this
  // helper, not the calling test.
  void Place(uint32_t id, uint16_t element) {
    packwriter::DoodadRecordFields rec;
    rec.id = id, rec.elementId = element, rec.sx = 8, rec.sy = 8;
    const std::string record = packwriter::DoodadRecordBytes(rec);
    ASSERT_NE(CHouseScene::AddDoodad(id, reinterpret_cast<const BYTE*>(record.data()), static_cast<int>(record.size())),
              nullptr);
  }
  // Gives null when no menu opened or the window is of another class, so callers assert on the
  // result before using it.
  CDoodadEntryWnd* OpenFurniture(uint32_t id) {
    Send(AUTO_DOODAD_ENTRY, AUTO_TYPE_OPEN, id);
    return dynamic_cast<CDoodadEntryWnd*>(Auto(AUTO_DOODAD_ENTRY));
  }
  // Takes everything sent so far and keeps the house requests as pairs of operation and body.
  // Other messages are lost to later calls.
  EntryOpList HouseOps() {
    EntryOpList ops;
    for (const std::string& sent : TakeSent()) {
      // The size test comes first because bytes 10 and 11 are read below; exactly 12 bytes is a
      // request with an empty body. The casts keep high bytes positive where char is signed: 0x94
      // + (0x05 << 8) = 148 + 1280 = 1428.
      if (sent.size() < 12 || static_cast<uint8_t>(sent[4]) + (static_cast<uint8_t>(sent[5]) << 8) != 1428) continue;
      ops.push_back({static_cast<uint8_t>(sent[10]) + (static_cast<uint8_t>(sent[11]) << 8), sent.substr(12)});
    }
    return ops;
  }
  platform::ScopedManualClock clock;
};

// The player's own house id is not set to 77 here, so the entrance counts as somebody else's.
TEST_F(HouseEntryWndTest, AnotherPlayersHouseOffersOnlyEnterStraightAbove) {
  CHomeDetailMgr::SetEntranceId(77);
  Send(AUTO_HOME_ENTRY, AUTO_TYPE_OPEN);
  auto* menu = dynamic_cast<CHomeEntryWnd*>(Auto(AUTO_HOME_ENTRY));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->m_Kinds, std::vector<int>{CHomeEntryWnd::KIND_ENTER});
  // The centre is set by hand so that the expected points do not depend on where the menu opened.
  // The outer ring lies 140 above it, at y = 160, and the inner one 46 above, at y = 254.
  menu->m_Centre = {300, 300};
  menu->Layout(1000);
  EXPECT_EQ(menu->m_Outer[0].x, 300);
  EXPECT_EQ(menu->m_Outer[0].y, 300 - 140);
  EXPECT_EQ(menu->m_Inner[0].y, 300 - 46);
  // Drops what was sent up to here, so that the check below sees only the click's request.
  TakeSent();
  menu->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(menu->ButtonOfKind(CHomeEntryWnd::KIND_ENTER)));
  // The body is the entrance id, 77 = 0x4d, low byte first. The explicit length 4 is needed
  // because the literal would otherwise end at its first zero byte.
  EXPECT_EQ(HouseOps(), (EntryOpList{{0, std::string("\x4d\0\0\0", 4)}}));
  EXPECT_EQ(Auto(AUTO_HOME_ENTRY), nullptr);
}

TEST_F(HouseEntryWndTest, TheOwnHouseOffersThreeButtonsFlyingOutTogether) {
  // The same id for the player's house and the entrance is what makes this the own house and
  // brings the two further kinds.
  m_Player.SetOwnHouseId(88);
  CHomeDetailMgr::SetEntranceId(88);
  Send(AUTO_HOME_ENTRY, AUTO_TYPE_OPEN);
  auto* menu = dynamic_cast<CHomeEntryWnd*>(Auto(AUTO_HOME_ENTRY));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->m_Kinds.size(), 3u);
  menu->m_Centre = {300, 300};
  menu->Layout(100);  // of 240 ms: the first two on their way, the third not started
  EXPECT_EQ(menu->m_Outer[1].x, 300);  // the middle one straight above
  EXPECT_LT(menu->m_Outer[0].x, menu->m_Outer[1].x);  // the first kind leftmost
  CCtrlButtonS* first = menu->ButtonOfKind(CHomeEntryWnd::KIND_ENTER);
  // The first button starts at once and moves in a straight line from its inner to its outer
  // point, 100/240 of the way by now. The cast cuts towards zero: a distance of -38 gives -15.8
  // and so -15.
  const int t = static_cast<int>((menu->m_Outer[0].x - menu->m_Inner[0].x) * (100.0f / 240.0f));
  EXPECT_EQ(first->m_nX + first->m_nWidth / 2, menu->m_Inner[0].x + t);
  EXPECT_TRUE(first->IsShow());
  EXPECT_FALSE(menu->ButtonOfKind(CHomeEntryWnd::KIND_TAKE_BACK)->IsShow());
  menu->Layout(240);  // all arrive together
  // A zero open tick marks the flight as finished.
  EXPECT_EQ(menu->m_dwOpenTick, 0u);
  CCtrlButtonS* last = menu->ButtonOfKind(CHomeEntryWnd::KIND_TAKE_BACK);
  EXPECT_EQ(last->m_nX + last->m_nWidth / 2, menu->m_Outer[2].x);
  TakeSent();
  menu->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(menu->ButtonOfKind(CHomeEntryWnd::KIND_DETAIL)));
  // Operation 3 carries the entrance id too: 88 = 0x58.
  EXPECT_EQ(HouseOps(), (EntryOpList{{3, std::string("\x58\0\0\0", 4)}}));
}

TEST_F(HouseEntryWndTest, AnyPressClosesWithoutARequest) {
  CHomeDetailMgr::SetEntranceId(77);
  Send(AUTO_HOME_ENTRY, AUTO_TYPE_OPEN);
  ASSERT_NE(Auto(AUTO_HOME_ENTRY), nullptr);
  TakeSent();
  Feed(262, 5, 5);
  // The menu is looked at only after both messages, so the test does not settle which of them
  // closes it.
  Feed(263, 5, 5);
  EXPECT_EQ(Auto(AUTO_HOME_ENTRY), nullptr);
  EXPECT_TRUE(HouseOps().empty());
}

TEST_F(HouseEntryWndTest, FurnitureKindsFollowTheOwnerAndTheElement) {
  Place(1, kHearth);
  Place(2, kBall);
  Place(3, kWishBall);
  // Each case names a piece, the house's owner and the kinds in their order on the arc. The player
  // is "Owner", so "Bo" makes it a stranger's house. Ownership adds the skill search to the hearth
  // and identifying to the ordinary ball, but nothing to the wish ball.
  struct SCase {
    uint32_t id;
    const char* owner;
    std::vector<int> kinds;
  } cases[] = {
      {1, "Bo", {CDoodadEntryWnd::KIND_SEARCH}},
      {1, "Owner", {CDoodadEntryWnd::KIND_SEARCH, CDoodadEntryWnd::KIND_SKILL_SEARCH}},
      {2, "Bo", {CDoodadEntryWnd::KIND_WISH, CDoodadEntryWnd::KIND_HELP}},
      {2, "Owner", {CDoodadEntryWnd::KIND_IDENTIFY, CDoodadEntryWnd::KIND_WISH, CDoodadEntryWnd::KIND_HELP}},
      {3, "Owner", {CDoodadEntryWnd::KIND_HELP}},
  };
  for (const SCase& c : cases) {
    CHouseScene::SetOwner(c.owner);
    auto* menu = OpenFurniture(c.id);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_Kinds, c.kinds) << c.id << " " << c.owner;
    // Closed after each case, so the next one opens a new menu with its own owner and piece.
    Send(AUTO_DOODAD_ENTRY, AUTO_TYPE_CLOSE);
  }
}

TEST_F(HouseEntryWndTest, FurnitureButtonsActOnlyWhileTheFurnitureStands) {
  Place(1, kHearth);
  CHouseScene::SetOwner("Owner");
  auto* menu = OpenFurniture(1);
  ASSERT_NE(menu, nullptr);
  TakeSent();
  menu->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(menu->ButtonOfKind(CDoodadEntryWnd::KIND_SEARCH)));
  // The body holds the house id from SetUp, not the id of the furniture clicked.
  EXPECT_EQ(HouseOps(), (EntryOpList{{36, std::string("\x04\x03\x02\x01", 4)}}));
  menu = OpenFurniture(1);
  ASSERT_NE(menu, nullptr);
  // The piece goes while its menu is still open, so the click below has to find out by itself: it
  // sends nothing and still closes the menu.
  CHouseScene::RemoveDoodad(1);  // the server removed it
  menu->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(menu->ButtonOfKind(CDoodadEntryWnd::KIND_SEARCH)));
  EXPECT_TRUE(HouseOps().empty());
  EXPECT_EQ(Auto(AUTO_DOODAD_ENTRY), nullptr);
}

}  // namespace house_entry_test
