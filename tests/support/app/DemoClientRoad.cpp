#include "support/app/DemoClientRoad.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/app/GameObjects.h"
#include "engine/app/StartupOptions.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootWindow.h"
#include "events/HealthNotice.h"
#include "garden/GardenMgr.h"
#include "gui/Control.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "guild/GuildCreateWnd.h"
#include "model/help/NewBieGuide.h"
#include "login/LoginFixture.h"
#include "login/LoginState.h"
#include "login/LoginWnd.h"
#include "engine/core/MD5.h"
#include "login/SelectCharWnd.h"
#include "login/SelectServerWnd.h"
#include "login/UserLoginWnd.h"
#include "mainwnd/ExtraMsgWnd.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/SystemWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "help/TraceTitle.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/d3d/D3d8.h"
#include "platform/win32/Adapter.h"
#include "platform/win32/Profile.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/DemoFolder.h"
#include "support/app/HeldWait.h"
#include "support/app/NpcLinks.h"
#include "support/platform/Poll.h"
#include "support/gfx/FontFiles.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/server/DemoSocial.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "worldview/GameWnd.h"
#include "data/ResourceVersion.h"

namespace test {

namespace {

constexpr char kRoadGolden[] = "tests/engine/app/golden/";
// The servers start in the set-up; the game server's client comes only after
// the login screens, minutes later on a loaded machine under the sanitizers.
// Their limit (on the wait for the client, then on its silence) only ends a
// run whose client stopped; the road's own waits end a failing run sooner.
constexpr int kRoadServerMs = 10 * 60 * 1000;

// A setting of the demo servers, as the demo server program reads it.
std::string DemoSetting(const std::string& root, const char* key) {
  char value[128];
  GetPrivateProfileString("Demo", key, "", value, sizeof value, (root + "/server.ini").c_str());
  return value;
}

}  // namespace

// The greeting's notices note when the first of their class showed in the
// run and hold the player's input for a second after it only; each road is a
// run of its own, whatever ran before it in the process.
void DemoClientRoad::ForgetNoticesOfTheRun() {
  CHealthNoticeWnd::s_dwFirstDrawn = 0;
  CNEWHealthNoticeWnd::s_dwFirstDrawn = 0;
}

void DemoClientRoad::SetUp() {
  gui_test::DrivenFrameTest::SetUp();
  const char* demoTool = std::getenv("ORVEK_MAKE_DEMO_DATA");
  const char* fontTool = FontToolPath();
  if (!demoTool || !fontTool) GTEST_SKIP() << "run through ctest: it names the demo-data and font tools";
  // The demo folder as `tools/dev run` makes it, in the test's game folder.
  const std::string fonts = dir.Path() + "/fonts";
  ASSERT_TRUE(WriteDemoFonts(fontTool, fonts)) << "the font tool needs xfonts-base and xfonts-wqy";
  ASSERT_TRUE(WriteDemoFolder(demoTool, dir.Path(), fonts));
  StartDemoServers();
  if (HasFatalFailure()) return;
  // The renderer and root over the demo's interface pack, its buttons
  // captioned in the demo fonts; the demo fonts replace the fixture's.
  packwriter::CaptionFont captions;
  ASSERT_TRUE(captions.Load(fonts));
  // The device has the texture memory the game's adapter reports, not the
  // renderer tests' small card: on that card's few pooled textures the login
  // scenery's pictures did not fit, and each frame put them into the device
  // again.
  platform::D3dAdapter().textureMemory = platform::D3dAdapterConfig{}.textureMemory;
  StartDriven(CaptionedDemoInterfacePackOnce(captions), kRoadWidth, kRoadHeight);
  SetFocusErrLogPath(dir.File("focusErr.log").c_str());
  UseDemoFonts(fonts, dir.Path() + "/data");
  // The game runs in the demo's bin folder, from where it finds the data
  // files ("../data/help/..."), as `tools/dev run` starts it.
  oldDir = std::filesystem::current_path();
  std::filesystem::current_path(dir.File("bin"));
  ASSERT_TRUE(LoadGameData());
  // The game reads its options from the demo's config at its start, and
  // with them derives the interface colours (a pressed or hovered button's
  // caption is drawn in them).
  SStartupOptions options{};
  ReadStartupOptions(g_pGameData->m_Config, g_pGameData->m_WorkConfig, kRoadWidth, options);
  // The pop-up menus keep their entries in the shared text, which the game
  // makes at its start.
  madeShareText = g_pShareText == nullptr;
  BuildShareText();
  g_pGameMap = new CGameMap;
  SetDetectedResourceVersion(0);
  dir.Write("net/eth0/address", "52:54:00:12:34:56\n");
  dir.Write("net/eth0/flags", "0x1003\n");
  platform::SetAdapterRoot(dir.File("net"));
  login_test::StartLoginRoad();
  platform::SetClockSource(nullptr);
  roadClock = std::make_unique<RoadClock>(platform::Clock());
  roadClock->now = clock.now;
  platform::SetClockSource(roadClock.get());
  CAutoFight::SetActive(0);
  ForgetNoticesOfTheRun();
  // The naming window is centred the first time it opens in a run (the
  // window classes' places are reset by the frame fixture).
  CGuildCreateWndQ::s_bCentreOnOpen = true;
  g_TraceTaskTitle.ClearChildren();
  g_TraceActivityTitle.ClearChildren();
  // The garden's data (the weather forecast the mini map's weather button
  // draws, the shops, the ranks) is the program's for its whole run: a road
  // starts with it as a fresh run has it.
  CGardenMgr::Construct();
}

void DemoClientRoad::TearDown() {
  if (g_pGameNet) g_pGameNet->Close(0);
  platform::SetAdapterRoot("");
  Free(g_pGameNet);
  FreeGameData();
  Free(g_pGameMap);
  if (madeShareText) FreeShareText();
  CMsgBoxMgr::Clear();
  g_NewBieGuide.Clear();
  g_LoginState = SLoginState{};
  login_test::ResetLoginDecoration();
  CLoginWnd::Scenery() = SLoginScenery{};
  ForgetNoticesOfTheRun();
  platform::SetClockSource(&clock);
  SetFocusErrLogPath(nullptr);
  if (!oldDir.empty()) std::filesystem::current_path(oldDir);
  gui_test::DrivenFrameTest::TearDown();
}

// The servers `demo_server` runs, on the account, password and character of
// the demo's server.ini and the groups of its game.ini, the login server's
// port written where the client reads it. The figures stay at home.
void DemoClientRoad::StartDemoServers() {
  const std::string root = dir.Path();
  demogame::SDemoAccount demo;
  demo.account = DemoSetting(root, "Account");
  account = demo.account;
  password = DemoSetting(root, "Password");
  demo.character = DemoSetting(root, "Character");
  char digest[CMD5::kHexSize];
  CMD5::UpperHex(password.data(), password.size(), digest);
  demo.digest = digest;
  const std::string gameIni = root + "/data/game.ini";
  for (int i = 0; i < 2; i++) {
    char nick[64];
    GetPrivateProfileString("Config", ("GroupNick" + std::to_string(i)).c_str(), "", nick, sizeof nick, gameIni.c_str());
    demo.groups[i] = nick;
  }
  world = std::make_shared<demogame::SDemoGame>();
  world->character = demo.character;
  world->map = std::to_string(packwriter::DEMO_MAP_NUMBER);
  servers = std::make_unique<demogame::CDemoServers>(demo, world, kRoadServerMs);
  game = &servers->Game();
  game->SetTick(20, [chat = chatDue, bulletins = bulletinsDue, social = socialDue, guild = guildDue, state = world,
                     name = demo.character, sent = std::make_shared<int>(0)](std::vector<std::string>& sends) {
    if (*guild && state->entered && !state->guildSent) {
      state->guildSent = true;
      demogame::AddGuildEntry(*state, sends);
    }
    if (*chat && !(*sent & 1)) {
      *sent |= 1;
      const std::vector<std::string> lines = demogame::ChatEntry();
      sends.insert(sends.end(), lines.begin(), lines.end());
    }
    if (*bulletins && !(*sent & 2)) {
      *sent |= 2;
      demogame::AddBulletins(sends);
    }
    if (*social && !(*sent & 4)) {
      *sent |= 4;
      const std::vector<std::string> entry = demogame::SocialEntry(name);
      sends.insert(sends.end(), entry.begin(), entry.end());
    }
  });
  std::string failed;
  ASSERT_TRUE(servers->Start(failed)) << failed;
  chars = servers->Characters();
  login = servers->Login();
  WritePrivateProfileString("Config", "ServerPort", std::to_string(servers->LoginPort()).c_str(), gameIni.c_str());
  character = demo.character;
}

void DemoClientRoad::ShowLogin() {
  g_pMainWnd->m_nGameState = 0;
  g_pMainWnd->Msg(GAMESTATE_LOGIN, 0, 0);
  ASSERT_TRUE(Until([&] { return Login()->GetLogoIndex() == 1 && Login()->IsEnable(); }));
}

void DemoClientRoad::LogInAndEnter() {
  LogIn();
  if (HasFatalFailure()) return;
  ChooseGroupAndEnter();
}

void DemoClientRoad::LogIn() {
  ShowLogin();
  if (HasFatalFailure()) return;
  Type(account);
  Enter();
  Type(password);
  Enter();
  ASSERT_TRUE(Await([] { return Login()->GetSelectServerWnd() != nullptr; })) << login->Error();
}

void DemoClientRoad::ChooseGroupAndEnter() {
  ChooseGroup();
  if (HasFatalFailure()) return;
  EnterFromSelection();
  if (HasFatalFailure()) return;
  ASSERT_EQ(g_pCharacter->m_nX, demogame::kEntryX);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pGameWnd->GetCentreX() == demogame::kEntryX; }));
}

void DemoClientRoad::ChooseGroup() {
  CControl* group = Login()->GetSelectServerWnd()->m_pGroupButtons[0];
  ASSERT_TRUE(Until([&] { return group->m_nWidth > 0 && group->IsShow(); }));
  Frame();
  ClickOn(group);
  ASSERT_TRUE(Await([] { return g_pMainWnd->m_nGameState == GAMESTATE_SELECT; })) << login->Error();
  auto* selection = static_cast<CSelectCharWndQ*>(g_pMainWnd->m_pSelectCharWnd);
  ASSERT_NE(selection, nullptr);
  ASSERT_TRUE(Await([&] { return std::string(g_pGlobalData->m_CharSlots[0].szName) == character; })) << chars->Error();
  ASSERT_TRUE(Until([&] {
    return CLoginWnd::Scenery().fPos >= 800 && selection->GetInfoPanel()->IsShow() &&
           selection->GetInfoPanel()->m_pEnter->IsEnable();
  })) << chars->Error();
}

void DemoClientRoad::AwaitSelectionAgain(CSelectCharWndQ*& selection) {
  ASSERT_TRUE(Await([] { return g_pMainWnd->m_nGameState == GAMESTATE_SELECT && g_pMainWnd->m_pSelectCharWnd; }));
  selection = static_cast<CSelectCharWndQ*>(g_pMainWnd->m_pSelectCharWnd);
  ASSERT_TRUE(Await([&] {
    return std::string(g_pGlobalData->m_CharSlots[0].szName) == character && selection->GetInfoPanel()->IsShow() &&
           selection->GetInfoPanel()->m_pEnter->IsEnable();
  })) << chars->Error();
}

CSystemWndQ* DemoClientRoad::OpenSystemMenu() {
  CControl* settings = PanelButton("设置");
  if (!settings) return nullptr;
  ClickOn(settings);
  if (!Until([] { return dynamic_cast<CSystemWndQ*>(g_pMainWnd->m_pSystemWnd) != nullptr; })) return nullptr;
  Frames(2);
  return dynamic_cast<CSystemWndQ*>(g_pMainWnd->m_pSystemWnd);
}

void DemoClientRoad::LeaveFor(int choice,
                              const std::function<void(const CControl* menu, const CControl* ways)>& shown) {
  CSystemWndQ* menu = OpenSystemMenu();
  ASSERT_NE(menu, nullptr);
  ClickOn(menu->m_pButtons[CSystemWndQ::BUTTON_EXIT]);
  CSystemYesNoWndQ* ways = nullptr;
  ASSERT_TRUE(Until([&] {
    ways = dynamic_cast<CSystemYesNoWndQ*>(g_pMainWnd->m_pSystemConfig);
    return ways && ways->m_pButtons[choice]->m_nWidth > 0;
  }));
  Frames(2);
  if (shown) shown(menu, ways);
  ClickOn(ways->m_pButtons[choice]);
}

void DemoClientRoad::EnterFromSelection() {
  ConfirmGreeting();
  if (HasFatalFailure()) return;
  // The town's answer is taken whole (its last message, the trace list,
  // among it): a part read a few frames later would show in the screens.
  ASSERT_TRUE(Await([] {
    return g_pMainWnd->m_pHealthNotice == nullptr && g_pGameMap->m_bLoaded &&
           g_pGlobalData->m_MapArray.FindCharacter(demogame::kDemoNpcId) != nullptr &&
           !g_TraceActivityTitle.m_Entries.empty();
  })) << game->Error();
}

void DemoClientRoad::ConfirmGreeting() {
  auto* selection = static_cast<CSelectCharWndQ*>(g_pMainWnd->m_pSelectCharWnd);
  ASSERT_NE(selection, nullptr);
  ClickOn(selection->GetInfoPanel()->m_pEnter);
  ASSERT_TRUE(Await([&] { return selection->IsRainbowOn(); })) << chars->Error();
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_nGameState == GAMESTATE_GAME; })) << chars->Error();
  ASSERT_TRUE(Await([] { return g_pCharacter->m_bInGreeting != 0 && g_pMainWnd->m_pHealthNotice; })) << game->Error();
  ASSERT_TRUE(Until([] { return g_pCharacter->m_bInGreeting == 0; }));
  ClickOn(static_cast<CHealthNoticeWnd*>(g_pMainWnd->m_pHealthNotice)->m_pOkButton);
}

bool DemoClientRoad::Standing() {
  const CCharacter& me = *g_pCharacter;
  return me.m_CurAction.nKind == 0 && me.m_nPixelX == 0 && me.m_nPixelY == 0 && me.GetPendingAction().nKind == 0;
}

void DemoClientRoad::StrikeUntilDead(CSimpleCharacter* monster, const std::function<void()>& afterFirstHit) {
  const DWORD id = monster->GetId();
  for (int click = 0; click < 2 * demogame::kDemoHitsToKill && !monster->IsDead(); click++) {
    ASSERT_TRUE(Until(Standing));
    const WORD health = monster->GetHpPercent();
    const POINT at = HoverOverFigure(id);
    ASSERT_GE(at.x, 0) << "the pointer found no place over the monster";
    Click(at.x, at.y);
    ASSERT_TRUE(Until([&] { return monster->IsDead() || monster->GetHpPercent() != health; })) << game->Error();
    if (click == 0 && afterFirstHit) afterFirstHit();
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(monster->IsDead());
}

void DemoClientRoad::Frame() {
  RunUntilFrame();
  while (g_pTexManage->RunLoaderOnce()) {
  }
}

void DemoClientRoad::Frames(int count) {
  for (int i = 0; i < count; i++) Frame();
}

void DemoClientRoad::FrameWithCaretHidden() {
  // The caret is hidden in the first half of each second; the next frame
  // draws within a frame's time of now, so now is kept clear of the edges.
  constexpr DWORD kBlink = 1000, kHiddenFrom = 50, kHiddenUntil = 300;
  ASSERT_TRUE(Until([&] {
    const DWORD phase = roadClock->now % kBlink;
    return phase >= kHiddenFrom && phase < kHiddenUntil;
  }));
  Frame();
}

bool DemoClientRoad::Until(const std::function<bool()>& done) {
  FrameWaitLimit limit(kRoadWaitMs);
  while (!done()) {
    if (limit.Spent()) return false;
    if (ActionAwaitsServer(false)) {
      if (!Hold([] { return !ActionAwaitsServer(false); })) return false;
      continue;
    }
    Frame();
  }
  return true;
}

bool DemoClientRoad::Await(const std::function<bool()>& done) {
  Frame();
  return Hold(done);
}

// The client's own sleeps return at once meanwhile (the clock is held).
bool DemoClientRoad::Hold(const std::function<bool()>& done) {
  roadClock->held = true;
  const bool ok = TakeMessagesUntil(done, kRoadWaitMs);
  roadClock->held = false;
  return ok;
}

void DemoClientRoad::PointerTo(POINT at) {
  platform::NoteCursorPos(at);
  MouseTo(at.x, at.y);
}

void DemoClientRoad::RightClickWith(UINT modifier, POINT at) {
  PointerTo(at);
  Frame();
  if (modifier) KeyDown(modifier);
  Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  Post(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  Frame();
  if (modifier) KeyUp(modifier);
}

void DemoClientRoad::ClickLink(const std::string& command) {
  POINT at{};
  ASSERT_TRUE(Await([&] { return NpcLinkCentre(command, at); })) << command << game->Error();
  PointerTo(at);
  Click(at.x, at.y);
}

void DemoClientRoad::WalkByClicks(int x, int y) {
  for (int leg = 0; leg < 8 && (g_pCharacter->m_nX != x || g_pCharacter->m_nY != y); leg++) {
    const int dx = std::clamp(x - g_pCharacter->m_nX, -4, 4), dy = std::clamp(y - g_pCharacter->m_nY, -4, 4);
    const int toX = g_pCharacter->m_nX + dx, toY = g_pCharacter->m_nY + dy;
    const POINT at = TileAt(dx, dy);
    PointerTo(at);
    Frame();  // the pointer is over the ground a frame before the click
    Click(at.x, at.y);
    ASSERT_TRUE(Until([&] {
      const CCharacter& me = *g_pCharacter;
      return me.m_CurAction.nKind == 0 && me.m_nX == toX && me.m_nY == toY && me.m_nPixelX == 0 && me.m_nPixelY == 0;
    })) << "walking to " << toX << "," << toY << " from " << g_pCharacter->m_nX << "," << g_pCharacter->m_nY
        << game->Error();
  }
  ASSERT_EQ(g_pCharacter->m_nX, x);
  ASSERT_EQ(g_pCharacter->m_nY, y);
}

void DemoClientRoad::ExpectScreen(const std::string& name) {
  ExpectGolden("road_" + name, gui_test::Halved(BackBuffer(), kRoadWidth, kRoadHeight), kRoadWidth / 2,
               kRoadHeight / 2, kRoadGolden);
}

void DemoClientRoad::ExpectWindow(const std::string& name, const CControl* wnd) {
  ExpectRegion(name, wnd->m_nScreenX, wnd->m_nScreenY, wnd->m_nWidth, wnd->m_nHeight);
}

void DemoClientRoad::ExpectControlsWholeAndApart(const CControl* wnd, std::initializer_list<const CControl*> controls) {
  const auto inside = [](const CControl* c, int left, int top, int right, int bottom) {
    return c->m_nScreenX >= left && c->m_nScreenY >= top && c->m_nScreenX + c->m_nWidth <= right &&
           c->m_nScreenY + c->m_nHeight <= bottom;
  };
  for (const CControl* c : controls) {
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->m_nWidth, 0);
    EXPECT_TRUE(inside(c, wnd->m_nScreenX, wnd->m_nScreenY, wnd->m_nScreenX + wnd->m_nWidth,
                       wnd->m_nScreenY + wnd->m_nHeight))
        << c->m_nX << "," << c->m_nY << " " << c->m_nWidth << "x" << c->m_nHeight << " in " << wnd->m_nWidth << "x"
        << wnd->m_nHeight;
    EXPECT_TRUE(inside(c, 0, 0, g_pMainWnd->m_nWidth, g_pMainWnd->m_nHeight)) << c->m_nScreenX << "," << c->m_nScreenY;
    for (const CControl* o : controls) {
      if (o == c || !o) continue;
      EXPECT_FALSE(c->m_nScreenX < o->m_nScreenX + o->m_nWidth && o->m_nScreenX < c->m_nScreenX + c->m_nWidth &&
                   c->m_nScreenY < o->m_nScreenY + o->m_nHeight && o->m_nScreenY < c->m_nScreenY + c->m_nHeight)
          << "controls at " << c->m_nX << " and " << o->m_nX << " overlap";
    }
  }
}

void DemoClientRoad::ExpectClearOfHudMonitors(const CControl* wnd) {
  for (const CControl* monitor : {g_pMainWnd->m_pPlayerMon, g_pMainWnd->m_pPetMonitor}) {
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(wnd->m_nScreenY >= monitor->m_nScreenY + monitor->m_nHeight ||
                wnd->m_nScreenX >= monitor->m_nScreenX + monitor->m_nWidth)
        << wnd->GetDTIName() << " at " << wnd->m_nScreenX << "," << wnd->m_nScreenY << " under "
        << monitor->GetDTIName();
  }
}

void DemoClientRoad::ExpectClearOfTopRightHud(const CControl* wnd) {
  EXPECT_FALSE(CoversHud(wnd->m_nScreenX, wnd->m_nScreenY, wnd->m_nWidth, wnd->m_nHeight))
      << wnd->GetDTIName() << " at " << wnd->m_nScreenX << "," << wnd->m_nScreenY << " " << wnd->m_nWidth << "x"
      << wnd->m_nHeight << " over the mini map or the HUD's buttons";
}

void DemoClientRoad::ExpectRegion(const std::string& name, int x, int y, int width, int height) {
  const int left = std::max(x, 0), top = std::max(y, 0);
  const int right = std::min(x + width, kRoadWidth), bottom = std::min(y + height, kRoadHeight);
  ASSERT_LT(left, right);
  ASSERT_LT(top, bottom);
  const std::vector<uint32_t> all = BackBuffer();
  std::vector<uint32_t> part;
  for (int row = top; row < bottom; row++) {
    for (int col = left; col < right; col++) part.push_back(all[static_cast<size_t>(row) * kRoadWidth + col] | 0xFF000000u);
  }
  ExpectGolden("road_" + name, part, right - left, bottom - top, kRoadGolden);
}

POINT DemoClientRoad::HoverOver(DWORD id, int dx, int dy) {
  const POINT tile = TileAt(dx, dy);
  for (int up = -16; up <= 112; up += 8) {
    for (int side : {0, -8, 8, -16, 16, -24, 24, -32, 32}) {
      const POINT at{tile.x + side, tile.y - up};
      PointerTo(at);
      Frames(2);
      if (g_pMainWnd->m_dwHoverId == id) return at;
    }
  }
  return {-1, -1};
}

POINT DemoClientRoad::HoverOverFigure(DWORD id) {
  const CSimpleCharacter* figure = g_pGlobalData->m_MapArray.FindCharacter(static_cast<int32_t>(id));
  if (!figure) return {-1, -1};
  return HoverOver(id, figure->m_nX - g_pCharacter->m_nX, figure->m_nY - g_pCharacter->m_nY);
}

bool DemoClientRoad::HitDigitsDrawn(int x, int y, int width, int height) {
  const std::vector<uint32_t> frame = BackBuffer();
  for (int row = std::max(y, 0); row < std::min(y + height, kRoadHeight); row++) {
    for (int col = std::max(x, 0); col < std::min(x + width, kRoadWidth); col++) {
      const uint32_t p = frame[static_cast<size_t>(row) * kRoadWidth + col];
      const uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
      if (r >= 0xF0 && g >= 0xC8 && g <= 0xE8 && b <= 0x40) return true;
    }
  }
  return false;
}

CLoginWnd* DemoClientRoad::Login() { return static_cast<CLoginWnd*>(g_pMainWnd->m_pLoginWnd); }

POINT DemoClientRoad::TileAt(int dx, int dy) {
  CGameWnd* view = g_pMainWnd->m_pGameWnd;
  return {view->m_nCentreScreenX + dx * 64, view->m_nCentreScreenY + dy * 32};
}

CRichTextViewer* DemoClientRoad::BoxView() {
  auto* box = static_cast<CExtraMsgWnd*>(g_pMainWnd->m_pExtraMsg);
  return box && box->m_pViewers[0] ? box->m_pViewers[0]->m_pView : nullptr;
}

bool DemoClientRoad::BoxDocHas(int channel, const std::string& text) {
  const CTextContext* doc = g_pGlobalData->m_ExtraMsg.GetDoc(channel);
  if (!doc) return false;
  for (const std::string& line : doc->Paragraphs()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

bool DemoClientRoad::TalkHas(const std::string& text) {
  const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const STalkLine& line) { return line.strText.find(text) != std::string::npos; });
}

CControl* DemoClientRoad::PanelButton(const char* caption) {
  auto* panel = static_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel);
  if (!panel) return nullptr;
  for (int i = 0; i < CGamePanelWndQ::kButtons; i++) {
    if (std::string(CGamePanelWndQ::GetButtonText(0, i)) == caption) return panel->m_pButtons[i];
  }
  return nullptr;
}

}  // namespace test
