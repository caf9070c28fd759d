// The transport windows drawn by the real renderer with the demo interface
// and the demo map's picture on an 800 x 600 headless device, each cropped to
// itself: the pointing transport with its start picture, balloons and recent
// points, then with the marker standing on a picked point; the teleport-mode
// window. Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R house.
#include <gtest/gtest.h>

#include "engine/gfx/FontCache.h"
#include "gui/GuiFrameFixture.h"
#include "gui/CtrlRadioGroup.h"
#include "house/FireplaceJumpWnd.h"
#include "house/FireplaceTransportWnd.h"
#include "model/house/HomeDetail.h"
#include "house/HouseEntryWnds.h"
#include "model/house/HouseSearch.h"
#include "house/PointingTransportWnd.h"
#include "model/house/TransportData.h"
#include "platform/win32/Clock.h"
#include "support/app/DemoFolder.h"
#include "support/platform/Golden.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/packwriter/HouseWriter.h"
#include "tools/packwriter/NulFields.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"

namespace transport_golden_test {

constexpr char kTransportGoldenFolder[] = "tests/house/golden/";

// Gives each picture the same surroundings: the demo pack and pattern fonts, a fixed list colour,
// a named player and a clock that moves only when a test moves it. Anything that varied between
// runs would break the comparison with the stored pictures.
class TransportGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    ASSERT_TRUE(packwriter::WriteDemoWorld(dir.Path() + "/data"));
    StartGui(test::DemoInterfacePackOnce(), 800, 600);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pGameData->m_Config.m_dwCurColor[2] = 0xFF80C0FF;  // the scheme's list highlight: light blue
    g_pCharacter = &player;
    player.SetName("hero");
    // A map is created only if there is none yet; ownMap remembers this, so that TearDown deletes
    // just the map made here.
    if (!g_pGameMap) {
      g_pGameMap = new CGameMap;
      ownMap = true;
    }
    clock.now = 50000;
    CSelfHelper::FrameMsgs().clear();
  }
  void TearDown() override {
    // The windows are closed while the player and the map still exist, before the base class takes
    // the interface down.
    g_pMainWnd->Msg(AUTO_PT_LEADER, AUTO_TYPE_CLOSE, 0);
    g_pMainWnd->Msg(AUTO_POINTING_TRANSPORT, AUTO_TYPE_CLOSE, 0);
    CSelfHelper::FrameMsgs().clear();
    if (ownMap) delete g_pGameMap, g_pGameMap = nullptr;
    g_pCharacter = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }
  // Draws the frame first, then compares only the window's own area, so the rest of the screen
  // does not matter.
  void Expect(const std::string& name, const CControl* wnd) {
    DrawRootLoaded();
    ExpectWindowGolden(name, wnd, kTransportGoldenFolder);
  }
  // Plays the device's two answers without a server: the map list first, then value 7, current map
  // 205 (the "Dock" entry) and the recent points.
  static void Feed40(const std::vector<std::string>& recent) {
    const std::string maps = packwriter::TransportMapFields({{9, 1, "Town"}, {205, 1, "Dock"}});
    CPointingTransportMgr::ParseMapList(reinterpret_cast<const BYTE*>(maps.data()), static_cast<int>(maps.size()));
    const std::string info = packwriter::PointingDeviceFields(7, 205, recent);
    CPointingTransportMgr::ParseDeviceInfo(reinterpret_cast<const BYTE*>(info.data()), static_cast<int>(info.size()));
  }

  platform::ScopedManualClock clock;
  // g_pCharacter points at this member during a test, so TearDown clears the pointer before the
  // fixture goes away.
  CCharacter player;
  bool ownMap = false;
};

TEST_F(TransportGoldenTest, ThePointingWindowWithItsHintAndThenItsMarker) {
  // The data is fed before the window opens, and the map's picture must be there right after
  // opening.
  Feed40({"Gate 10:12", "Dock 40:41", "Well 3:3"});
  g_pMainWnd->Msg(AUTO_POINTING_TRANSPORT, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CPointingTransportWnd*>(g_pMainWnd->FindAutoWnd(AUTO_POINTING_TRANSPORT));
  ASSERT_NE(wnd, nullptr);
  wnd->Move(0, 0);
  ASSERT_NE(CPointingTransportMgr::s_pPicture, nullptr);  // the demo map's picture
  // The choice is set directly instead of clicked; row 1 is "Dock 40:41".
  wnd->m_bRecentChosen = 1;
  wnd->m_nChosenRow = 1;
  Expect("pointing_hint", wnd);
  // The hint and the balloon go and the marker comes. Following is switched off so that the marker
  // stands on the point set below, the middle of the map at half its width and height.
  wnd->m_bHintShown = 0;
  wnd->m_bMapBalloon = 0;
  wnd->m_bMarkerActive = 1;
  g_nTransportMarkerFollow = 0;
  wnd->m_nMarkerX = CPointingTransportMgr::s_nMapWidth / 2;
  wnd->m_nMarkerY = CPointingTransportMgr::s_nMapHeight / 2;
  Expect("pointing_marker", wnd);
}

TEST_F(TransportGoldenTest, TheTeleportModeWindowWithTeamSelected) {
  g_pMainWnd->Msg(AUTO_PT_LEADER, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CPTLearderWnd*>(g_pMainWnd->FindAutoWnd(AUTO_PT_LEADER));
  ASSERT_NE(wnd, nullptr);
  // A click notice carries the control's address as its last argument, so passing m_pModes[1] acts
  // as a click on the second mode.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pModes[1]));
  Expect("pointing_mode", wnd);
}

TEST_F(TransportGoldenTest, TheFireplaceOnBothTabs) {
  const std::string own = packwriter::NulFields({"205", "1", "Meadow"});
  CFireplaceTransportMgr::ParseFireplaceMap(reinterpret_cast<const BYTE*>(own.data()), static_cast<int>(own.size()));
  player.m_nX = 20, player.m_nY = 20;
  g_pMainWnd->Msg(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CFireplaceTransportWnd*>(g_pMainWnd->FindAutoWnd(AUTO_FIREPLACE_TRANSPORT));
  ASSERT_NE(wnd, nullptr);
  wnd->Move(0, 0);
  // The hits are placed at fractions of the map's size, which is read after opening, so they fall
  // inside the map whatever its size. Ann has no owner and Rose has one, so both kinds of target
  // are drawn.
  const int w = CFireplaceTransportMgr::s_nMapWidth, h = CFireplaceTransportMgr::s_nMapHeight;
  const std::string hits = packwriter::TransportTargetFields({{"Ann", "", w / 4, h / 4}, {"Rose", "Bo", w / 3, h / 2}});
  CFireplaceTransportMgr::ParseTargets(reinterpret_cast<const BYTE*>(hits.data()), static_cast<int>(hits.size()));
  Expect("fireplace_own_map", wnd);
  wnd->Msg(CN_CLICK, 1, reinterpret_cast<intptr_t>(wnd->m_pTabs));
  // The hits are fed again after the tab change, so the list holds them whatever the change did to
  // it. ParseTargets is used because ParseSearchResult would also raise the payment box.
  CFireplaceTransportMgr::ParseTargets(reinterpret_cast<const BYTE*>(hits.data()), static_cast<int>(hits.size()));
  wnd->m_bHintShown = 0;
  Expect("fireplace_cross_map_unpaid", wnd);  // the hits wait for the payment
  // TearDown closes only the teleport-mode and pointing windows, so this one is closed here.
  g_pMainWnd->Msg(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_CLOSE, 0);
}

TEST_F(TransportGoldenTest, TheIntroductionWithAndWithoutItsRecord) {
  // Opened without a record first, so the first picture shows the window before any data has come.
  g_pMainWnd->Msg(AUTO_FIREPLACE_INTRO, AUTO_TYPE_OPEN, 2);
  auto* wnd = dynamic_cast<CFireplaceIntroWnd*>(g_pMainWnd->FindAutoWnd(AUTO_FIREPLACE_INTRO));
  ASSERT_NE(wnd, nullptr);
  wnd->Move(0, 0);
  Expect("device_intro_none", wnd);
  // The mystic gate's placeholder is picture 232 of the house element pictures.
  EXPECT_NE(g_pTexManage->FindTex(1, 0x70000 + 232), 0);
  packwriter::DoodadRecordFields rec;
  rec.id = 44, rec.elementId = 266, rec.sx = 9, rec.sy = 6;
  const std::string record = packwriter::DoodadRecordBytes(rec);
  // The record travels as a bare pointer to its bytes, so the string has to live through the call.
  g_pMainWnd->Msg(AUTO_FIREPLACE_INTRO, CFireplaceIntroWnd::TYPE_RECORD, reinterpret_cast<intptr_t>(record.data()));
  Expect("device_intro_record", wnd);
  g_pMainWnd->Msg(AUTO_FIREPLACE_INTRO, AUTO_TYPE_CLOSE, 0);
}

TEST_F(TransportGoldenTest, TheHouseListOnItsSecondPageWithARowChosen) {
  std::vector<std::string> tokens;
  // Four fields make one house, so seven houses take 28 fields; that is enough for the next button
  // to lead to a second page.
  for (int i = 0; i < 7; i++) tokens.insert(tokens.end(), {"k" + std::to_string(i), "house " + std::to_string(i), "0", "nice"});
  const std::string body = packwriter::NulFields(tokens);
  CHouseSearchMgr::ParseList(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  g_pMainWnd->Msg(AUTO_FIREPLACE_JUMP, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CFireplaceJumpWnd*>(g_pMainWnd->FindAutoWnd(AUTO_FIREPLACE_JUMP));
  ASSERT_NE(wnd, nullptr);
  wnd->Move(0, 0);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pNext));
  // The window stands at 0, 0, so 40, 139 means the same point on the screen and in the window.
  wnd->OnLeftButtonUp(40, 108 + 31);
  Expect("house_list", wnd);
  g_pMainWnd->Msg(AUTO_FIREPLACE_JUMP, AUTO_TYPE_CLOSE, 0);
}

TEST_F(TransportGoldenTest, TheOwnHouseRingMenuMidFlight) {
  // The player's own house and the entrance get the same id, 88, which makes this the player's own
  // house.
  player.SetOwnHouseId(88);
  CHomeDetailMgr::SetEntranceId(88);
  g_pMainWnd->Msg(AUTO_HOME_ENTRY, AUTO_TYPE_OPEN, 0);
  auto* menu = dynamic_cast<CHomeEntryWnd*>(g_pMainWnd->FindAutoWnd(AUTO_HOME_ENTRY));
  ASSERT_NE(menu, nullptr);
  menu->m_Centre = {400, 300};  // no house on the map: the centre stays where it was put
  clock.now += 150;             // of 240 ms: two buttons on their way, the third just started
  DrawRootLoaded();
  clock.now -= 2;  // the two draws of a loaded frame see the same moment
  DrawRootLoaded();
  // The crop runs from 240 to 560 across and from 140 to 340 down, so the centre at 400, 300 lies
  // at mid-width and 160 below the top edge.
  ExpectRegionGolden("ring_menu_flight", 240, 140, 320, 200, kTransportGoldenFolder);
  g_pMainWnd->Msg(AUTO_HOME_ENTRY, AUTO_TYPE_CLOSE, 0);
  // The entrance id is static and TearDown leaves it alone, so it is put back to 0 here.
  CHomeDetailMgr::EntranceId() = 0;
}

}  // namespace transport_golden_test
