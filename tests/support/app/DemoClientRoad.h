// The client played headless against the demo servers, as a player plays it:
// the demo folder written by the demo-data and font tools as the run command
// writes it, the demo's login, character and game servers on loopback ports
// with the settings the run command gives them, and the client's own root,
// renderer, packs and data loading driven through the platform message queue
// and the frame loop. Every input is a mouse or key event posted to the
// queue at a place read from the window; the frames are kept as golden
// images in tests/engine/app/golden/ (road_*).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "gui/DrivenFrameFixture.h"
#include "platform/win32/Clock.h"
#include "tools/server/DemoGame.h"
#include "tools/server/DemoServers.h"
#include "tools/server/ScriptServer.h"

class CControl;
class CLoginWnd;
class CRichTextViewer;
class CSelectCharWndQ;
class CSystemWndQ;
class CSimpleCharacter;

namespace test {

// The clock of the road: running, each frame pass's sleep moves it; held
// while the test waits for a server, it stands still and the client's own
// sleeps return at once, so what a screen shows depends on the frames the test
// runs and not on how long an answer took. The real clock bounds the waits.
class RoadClock : public platform::ManualClock {
 public:
  explicit RoadClock(platform::ClockSource& real) : m_Real(real) {}
  void Sleep(DWORD ms) override {
    if (!held) now += ms;
  }
  platform::ClockSource& Real() { return m_Real; }
  bool held = false;

 private:
  platform::ClockSource& m_Real;
};

class DemoClientRoad : public gui_test::DrivenFrameTest {
 protected:
  static constexpr int kRoadWidth = 800, kRoadHeight = 600;
  static constexpr int kRoadWaitMs = 15000;

  void SetUp() override;
  void TearDown() override;

  // The login screen once its logo has played.
  void ShowLogin();
  // The whole way in, as the player takes it: the login screen, the account
  // and password typed, the first group clicked, the character entered, the
  // greeting's OK clicked, until the town stands around the player at the
  // entry tile. The demo game's settings (`world`) are read by the servers
  // from the entry on, so a test sets them before.
  void LogInAndEnter();
  // The login screen, the account and password typed and Enter, until the
  // server groups show.
  void LogIn();
  // On the server groups: the first group's click, the character selection's
  // enter button once the list has come, and the world.
  void ChooseGroupAndEnter();
  // ChooseGroupAndEnter's first part: the group's click, until the selection's
  // enter button can be clicked.
  void ChooseGroup();

  // Back at the character selection after leaving the game: the selection
  // shows the account's character with its enter button usable.
  void AwaitSelectionAgain(CSelectCharWndQ*& selection);
  // 设置 on the game panel: its system menu once it stands and has been drawn,
  // or null.
  CSystemWndQ* OpenSystemMenu();
  // 设置 on the game panel, 离开游戏 in its menu, and the way out of that
  // choice (CSystemYesNoWndQ::BUTTON_SELECTION, BUTTON_LOGIN) beside it;
  // `shown` sees the menu and the ways out before the click.
  void LeaveFor(int choice, const std::function<void(const CControl* menu, const CControl* ways)>& shown = nullptr);
  // From the character selection into the town: its enter button, the
  // rainbow, the greeting's OK, until the town's NPCs stand around.
  void EnterFromSelection();
  // EnterFromSelection's first part: the enter button's click, until the
  // greeting's notice is answered by its OK.
  void ConfirmGreeting();
  // Clicks on the monster until it dies, each with the player standing, so
  // that the way up to it and the tile it strikes from are the same on every
  // run; `afterFirstHit` runs once the first hit took its health.
  void StrikeUntilDead(CSimpleCharacter* monster, const std::function<void()>& afterFirstHit = nullptr);
  // The player stands on a tile with nothing pending.
  static bool Standing();

  // One frame with the clock running, the pictures it asked for loaded after it.
  void Frame();
  void Frames(int count);
  // Frames until the next one draws in the hidden half of a focused edit's
  // caret blink, and that frame: the blink follows the clock, which the
  // waits for a server's answer move by a varying number of frames, so a
  // shot of an edit with the focus takes the blink's phase from here.
  void FrameWithCaretHidden();
  // Frames with the clock running until the condition holds. A player's step
  // that has run all its frames and still waits for the server's answer is
  // waited for at a held moment, as Await does.
  bool Until(const std::function<bool()>& done);
  // One frame takes the input the test posted; then the test waits for a
  // server without drawing, at a held moment, until the condition holds.
  bool Await(const std::function<bool()>& done);
  // The wait of Await, without its frame.
  bool Hold(const std::function<bool()>& done);

  void Enter() { Key(VK_RETURN); }
  // The pointer moved there, as the platform reports it to the controls.
  void PointerTo(POINT at);
  // A right click with a modifier key held (VK_SHIFT, VK_CONTROL; 0 for none).
  void RightClickWith(UINT modifier, POINT at);
  // A click on the middle of the NPC window's link of that command, as drawn.
  void ClickLink(const std::string& command);
  // Walks to the tile by left clicks on the ground, a few tiles at a time,
  // each leg awaited.
  void WalkByClicks(int x, int y);

  // The whole frame at half size, as golden road_<name>.
  void ExpectScreen(const std::string& name);
  // The window's rectangle of the frame, at full size.
  void ExpectWindow(const std::string& name, const CControl* wnd);
  void ExpectRegion(const std::string& name, int x, int y, int width, int height);
  // Controls a player clicks or types into stand whole inside their window
  // and on the screen, none over another.
  static void ExpectControlsWholeAndApart(const CControl* wnd, std::initializer_list<const CControl*> controls);
  // The HUD's monitors at the screen's top left draw over every window: a
  // window stands clear of them.
  static void ExpectClearOfHudMonitors(const CControl* wnd);
  // ... and of the HUD at the top right: the mini map and the feature
  // buttons beside it.
  static void ExpectClearOfTopRightHud(const CControl* wnd);

  // Moves the pointer over the figure standing (dx, dy) tiles from the player
  // until the view reports it under the pointer; the place, or (-1, -1).
  POINT HoverOver(DWORD id, int dx, int dy);
  // HoverOver for a figure of the map by its id.
  POINT HoverOverFigure(DWORD id);
  // Whether the last frame drew a hit digit's gold in the rectangle.
  bool HitDigitsDrawn(int x, int y, int width, int height);
  static CLoginWnd* Login();
  // The middle of the tile (dx, dy) from the player.
  static POINT TileAt(int dx, int dy);
  // The text view of the chat box over the game panel.
  static CRichTextViewer* BoxView();
  static bool BoxDocHas(int channel, const std::string& text);
  // Whether a line of the talk list holds the text.
  static bool TalkHas(const std::string& text);
  // The game panel's button of that caption, or null.
  static CControl* PanelButton(const char* caption);

  std::filesystem::path oldDir;
  std::unique_ptr<RoadClock> roadClock;
  // The demo run's chat lines after the entry (the guild line, the notice,
  // Ann's private line) come once the test sets this, so that the screens
  // before show the same lines on every run.
  std::shared_ptr<std::atomic<bool>> chatDue = std::make_shared<std::atomic<bool>>(false);
  // The demo run's three activity bulletins, likewise.
  std::shared_ptr<std::atomic<bool>> bulletinsDue = std::make_shared<std::atomic<bool>>(false);
  // The demo run's social entry (the player's record, the friends, the master
  // group and Ann's party) comes once the test sets this.
  std::shared_ptr<std::atomic<bool>> socialDue = std::make_shared<std::atomic<bool>>(false);
  // The guild's board (naming the character's guild) and event, after each
  // entry once the test sets this, as the demo run sends them.
  std::shared_ptr<std::atomic<bool>> guildDue = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<demogame::SDemoGame> world;
  std::unique_ptr<demogame::CDemoServers> servers;
  CScriptServer *game = nullptr, *chars = nullptr, *login = nullptr;
  std::string account, password, character;

 private:
  void StartDemoServers();
  static void ForgetNoticesOfTheRun();
  bool madeShareText = false;
};

}  // namespace test
