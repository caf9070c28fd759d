// The world view on the road: the client against the scripted game server
// through the real socket layer, the platform queue and the frame loop, on a
// small map written by the map writer (40 x 40, a cross of lighter tiles
// through the entry tile, a blocked border), with the data of the demo world.
#pragma once

#include <gtest/gtest.h>

#include <time.h>

#include <filesystem>
#include <functional>

#include "engine/app/GameObjects.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "events/HealthNotice.h"
#include "gui/DrivenFrameFixture.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "net/GameNet.h"
#include "platform/win32/Adapter.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/HeldWait.h"
#include "support/app/WorldFiles.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/server/DemoGame.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "worldview/GameWnd.h"
#include "data/ResourceVersion.h"

namespace test {

constexpr char kRoadGoldenFolder[] = "tests/worldview/golden/";
constexpr int kRoadMapSide = 40;
constexpr uint16_t kEntryX = 15, kEntryY = 18;

// The demo catalogue and one more show of a single stage with the mask,
// drawn as a run of four pictures of the pack "effect".
inline packwriter::MagicFile DemoCatalogueWith(uint16_t key, uint32_t mask) {
  packwriter::MagicFile file = packwriter::DemoMagicFile();
  packwriter::MagicDes show;
  show.key = key;
  show.stage = {{key, mask, {}}};
  file.magics.push_back(show);
  packwriter::EffectDes e;
  e.id = key;
  e.base = 900;
  e.imageCount = 4;
  e.duration = 200;
  file.effects.push_back(e);
  return file;
}

class WorldViewRoadTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(test::WriteDemoWorldData(dir));
    packwriter::PackWriter tiles;
    tiles.Add(1, gui_test::Framed(64, 32, 0xF6A6, 0xF585));
    tiles.Add(2, gui_test::Framed(64, 32, 0xF48C, 0xF37B));
    // The demo map's town paving.
    tiles.Add(3, gui_test::Framed(64, 32, 0xFBBB, 0xF999));
    tiles.Add(4, gui_test::Framed(64, 32, 0xFCCB, 0xFAA9));
    ASSERT_TRUE(tiles.Write(data + "/tiles.sgl"));
    packwriter::MapGrid grid(kRoadMapSide, kRoadMapSide);
    for (int y = 0; y < kRoadMapSide; y++) {
      for (int x = 0; x < kRoadMapSide; x++) grid.At(x, y).tile = x == kEntryX || y == kEntryY ? 2 : 1;
    }
    grid.BlockBorder(2);
    test::WriteMapFile(dir, "12", packwriter::MapFileV3(grid));
    // The interface pack holds what a message box draws with, so that boxes
    // have their size and are answered by clicks; the pack reader finds the
    // packs written before it.
    packwriter::PackWriter interface;
    gui_test::AddMsgBoxPictures(interface);
    AddInterfacePictures(interface);
    StartDriven(interface, 800, 600);
    ASSERT_TRUE(LoadGameData());
    g_pGameMap = new CGameMap;
    g_pGameData->SetAccount("acct");
    g_pGameData->SetCharName("hero");
    g_pGameData->SetLoginSession(77);
    dir.Write("net/eth0/address", "52:54:00:12:34:56\n");
    dir.Write("net/eth0/flags", "0x1003\n");
    platform::SetAdapterRoot(dir.File("net"));
    SetDetectedResourceVersion(0);
  }
  void TearDown() override {
    platform::SetAdapterRoot("");
    test::Free(g_pGameNet);
    FreeGameData();
    test::Free(g_pGameMap);
    gui_test::DrivenFrameTest::TearDown();
  }

  // Pictures a road adds to the interface pack before the pack reader opens it.
  virtual void AddInterfacePictures(packwriter::PackWriter&) {}

  // The pointer moves as the platform reports it: its position, then the message.
  void PointerTo(POINT p) {
    platform::NoteCursorPos(p);
    MouseTo(p.x, p.y);
  }

  // A left click on the ground at the tile (x, y), placed from the view's
  // centre, where the player stands; the pointer is over the ground a frame
  // before the click.
  void ClickTile(int x, int y) {
    const CGameWnd* view = g_pMainWnd->m_pGameWnd;
    const POINT at = {view->m_nCentreScreenX + (x - g_pCharacter->m_nX) * 64,
                      view->m_nCentreScreenY + (y - g_pCharacter->m_nY) * 32};
    PointerTo(at);
    RunUntilFrame();
    Click(at.x, at.y);
  }

  // Frames until done; the pictures the frames asked for load between them.
  // The player's own step or attack that has played its frames and waits for
  // the server's answer is waited for without frames: the frames run far
  // faster than an answer travels, and on the driven clock they would pass
  // the client's own time limit for the answer while it is on its way.
  // An answer that does not come within the hold ends the wait (false).
  bool RunUntil(const std::function<bool()>& done) {
    bool unanswered = false;
    const bool held = FramesUntil([&] { return unanswered || done(); }, [&] {
      while (g_pTexManage->RunLoaderOnce()) {
      }
      SetTime(clock.now + 40);
      if (ActionAwaitsServer()) unanswered = !Hold([&done] { return !ActionAwaitsServer() || done(); });
    });
    return held && !unanswered;
  }
  static bool ActionAwaitsServer() { return test::ActionAwaitsServer(true); }

  // Waits for the server without drawing a frame (see HeldWait.h).
  static bool Hold(const std::function<bool()>& done) { return TakeMessagesUntil(done, 60000); }

  // Waits without drawing until the server has answered `requests` requests
  // and the client has read and handled every byte the server wrote (the
  // server is the client's only connection): an answer still on its way
  // cannot reach the hub in the frame that takes the keys the test posts next.
  bool TakeAnswers(const CScriptServer& server, unsigned requests) {
    return Hold([&] {
      if (server.Answered() < requests) return false;
      SNetTraffic traffic;
      g_pGameNet->GetTraffic(traffic);
      return traffic.nRecvTotal == static_cast<unsigned>(server.BytesWritten());
    });
  }

  // Connects to the server and enters the world through its entry script;
  // `entered` tells when the last message of the server's entry was taken.
  void Enter(CScriptServer& server, int entryX = kEntryX, const std::function<bool()>& entered = nullptr) {
    g_pMainWnd->Msg(GAMESTATE_GAME, 0, 0);  // the character selection's entry switches the screen
    ASSERT_NE(g_pMainWnd->m_pGameWnd, nullptr);
    g_pGameNet = new CGameNet(1, g_App.hWnd, 1124, 51);
    g_pGameNet->SetServer(0, "127.0.0.1", server.Port());
    g_pGameNet->Connect(0, false);
    // Set-up: this fixture has no login screen; what the selection's entry sends.
    g_pGameControl->SEND_Game_Connect();
    // The greeting is awaited without frames too: frames that ran while it
    // was on its way would move the clock past the client's own wait for it,
    // and the client would enter without the player's OK.
    ASSERT_TRUE(Hold([] { return g_pCharacter->m_bInGreeting != 0; })) << server.Error();
    ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pHealthNotice != nullptr; }));
    // The player confirms the greeting with a click on the notice's OK.
    auto* notice = static_cast<CHealthNoticeWnd*>(g_pMainWnd->m_pHealthNotice);
    ASSERT_TRUE(notice->IsKindOf(&CHealthNoticeWnd::s_TagClass));
    ASSERT_TRUE(RunUntil([notice] { return notice->m_pOkButton && notice->m_pOkButton->m_nWidth > 0; }));
    ClickOn(notice->m_pOkButton);
    // The entry (the map, the player's place, the figures around) is taken
    // whole before the next frame: the figures' animations all start with the
    // frames the road runs afterwards, however long the server took.
    ASSERT_TRUE(RunUntil([] { return g_pGameControl->m_bEnterSent; }));
    ASSERT_TRUE(Hold([&] {
      return g_pGameMap->m_bLoaded && g_pCharacter->m_nX == entryX && (!entered || entered());
    })) << server.Error();
    ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pHealthNotice == nullptr; }));
  }
  // A click on a control once it is shown and a frame has laid it out with
  // its size: at `at` from its top left, a negative coordinate standing for
  // the middle.
  void ClickWhenShown(CControl* control, POINT at = POINT{-1, -1}) {
    ASSERT_NE(control, nullptr);
    // Shown, sized and standing still for a few frames (a window that lays
    // itself out again as answers arrive moves its controls).
    int still = 0, lastX = control->m_nScreenX, lastY = control->m_nScreenY;
    ASSERT_TRUE(RunUntil([&] {
      still = control->m_nScreenX == lastX && control->m_nScreenY == lastY ? still + 1 : 0;
      lastX = control->m_nScreenX, lastY = control->m_nScreenY;
      return control->m_nWidth > 0 && control->IsShow() && still >= 3;
    })) << "width " << control->m_nWidth << ", shown " << int(control->IsShow());
    if (at.x < 0) at.x = control->m_nWidth / 2;
    if (at.y < 0) at.y = control->m_nHeight / 2;
    PointerTo(POINT{control->m_nScreenX + at.x, control->m_nScreenY + at.y});
    Click(control->m_nScreenX + at.x, control->m_nScreenY + at.y);
  }
  // The newest message box once it is open and its OK has its size; null
  // when none opens.
  CCtrlMsgBoxS* WaitForBox() {
    CCtrlMsgBoxS* box = nullptr;
    RunUntil([&box] {
      box = static_cast<CCtrlMsgBoxS*>(g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
      return box != nullptr && box->m_pOkButton != nullptr && box->m_pOkButton->m_nWidth > 0;
    });
    return box;
  }
  // Clicks the OK of the box that opens and waits for the box to close; what
  // the box asked (empty when no box opened).
  tagMsgBoxInfo AnswerBox() {
    CCtrlMsgBoxS* box = WaitForBox();
    EXPECT_NE(box, nullptr) << "no message box opened";
    if (!box) return tagMsgBoxInfo{};
    const tagMsgBoxInfo asked = box->Request();
    ClickOn(box->m_pOkButton);
    EXPECT_TRUE(RunUntil([box] { return !g_pMainWnd->HasChild(box); })) << asked.strText;
    return asked;
  }
  static gamescript::EntryScript EntryOf() {
    gamescript::EntryScript entry;
    entry.greeting = "**acct/hero/77/20200824/0/52-54-00-12-34-56";
    entry.welcome = "Welcome, hero";
    entry.sessionId = 5;
    entry.serverId = 9;
    entry.playerId = 1234;
    entry.x = kEntryX;
    entry.y = kEntryY;
    entry.map = "12";
    return entry;
  }
};

// The road on the demo world's map for the character "hero", against the demo
// game server's script made from `game`. A road whose pop-up menus are built
// in the shared text buffer makes the fixture with menus set: the buffer is
// made for the test.
class DemoMapRoadTest : public WorldViewRoadTest {
 protected:
  explicit DemoMapRoadTest(bool menus = false) : m_bMenus(menus) {}
  void SetUp() override {
    WorldViewRoadTest::SetUp();
    game->character = "hero";
    game->map = std::to_string(packwriter::DEMO_MAP_NUMBER);
    if (m_bMenus) BuildShareText();
  }
  void TearDown() override {
    WorldViewRoadTest::TearDown();
    if (m_bMenus) FreeShareText();
  }

  // The pointer over a figure until a drawn frame makes it the figure under
  // it; where it points.
  POINT PointAt(int32_t id) {
    const CSimpleCharacter* figure = g_pGlobalData->m_MapArray.FindCharacter(id);
    EXPECT_NE(figure, nullptr);
    if (!figure) return {};
    const CGameWnd* view = g_pMainWnd->m_pGameWnd;
    POINT feet{};
    // The figure or the player may still be on their way: each round places
    // the pointer again from where both stand now.
    for (int round = 0; round < 8; ++round) {
      feet = {view->m_nCentreScreenX + (figure->m_nX - g_pCharacter->m_nX) * 64,
              view->m_nCentreScreenY + (figure->m_nY - g_pCharacter->m_nY) * 32};
      for (int up = 20; up <= 100; up += 16) {
        const POINT over = {feet.x, feet.y - up};
        PointerTo(over);
        int frames = 0;
        if (RunUntil([&] { return g_pMainWnd->m_dwHoverId == static_cast<DWORD>(id) || ++frames > 4; }) &&
            g_pMainWnd->m_dwHoverId == static_cast<DWORD>(id)) {
          return over;
        }
      }
    }
    ADD_FAILURE() << "no place over figure " << id;
    return feet;
  }

  std::shared_ptr<demogame::SDemoGame> game = std::make_shared<demogame::SDemoGame>();

 private:
  bool m_bMenus;
};

}  // namespace test
