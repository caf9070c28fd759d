// The census of the demo's windows: on the demo folder the run command
// writes, at 1024 x 768 and at 800 x 600, the game entered and every window
// of the automatically managed table opened in turn, drawn with its pictures
// loaded, and listed are the pack entries it asked for that the demo packs
// lack, its buttons left 0 x 0, buttons standing partly over each other,
// windows lying partly outside the screen, close buttons lying partly
// outside their windows and close buttons over the HUD's mini map or buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/chat/TeamMember.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/SkillButton.h"
#include "engine/app/GameObjects.h"
#include "engine/core/AppState.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/MsgBoxMgr.h"
#include "engine/game/RootWindow.h"
#include "engine/gfx/Stream.h"
#include "events/NewEggWnd.h"
#include "events/WanrenDati.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlWindowQ.h"
#include "gui/CtrlWindowS.h"
#include "gui/CtrlWindowSAuto.h"
#include "gui/CtrlMenuWndQ.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWnd.h"
#include "gui/GuiFrameFixture.h"
#include "gui/MenuManager.h"
#include "house/HouseWndBase.h"
#include "login/LoginFixture.h"
#include "login/LoginWnd.h"
#include "mainwnd/AccelWnd.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantWnd.h"
#include "model/house/HouseMiscMgr.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Shell.h"
#include "support/app/DemoDataChecks.h"
#include "support/app/DemoFolder.h"
#include "support/app/GameState.h"
#include "support/gfx/FontFiles.h"
#include "tools/packwriter/CaptionFont.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoArt.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/server/DemoGame.h"
#include "tools/server/GameScript.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicDataMgr.h"

namespace window_census {

// What the packs were asked for and lacked, by the window that asked.
class MissingEntries {
 public:
  static MissingEntries& Get() {
    static MissingEntries entries;
    return entries;
  }
  static void Note(WORD package, WORD index) {
    MissingEntries& e = Get();
    std::lock_guard<std::mutex> hold(e.m_Lock);
    e.m_Found.insert({e.m_Subject, package, index});
  }
  void Start(const std::string& subject) {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Subject = subject;
  }
  std::set<std::tuple<std::string, int, int>> Take() {
    std::lock_guard<std::mutex> hold(m_Lock);
    return std::exchange(m_Found, {});
  }

 private:
  std::mutex m_Lock;
  std::string m_Subject;
  std::set<std::tuple<std::string, int, int>> m_Found;
};

// The pack's file name, as the stream's pack table names it.
std::string PackName(int package) {
  if (g_pStream && package >= 0 && package < CStream::PACK_COUNT && g_pStream->GetPack(package).szName[0]) {
    return g_pStream->GetPack(package).szName;
  }
  return "pack " + std::to_string(package);
}

// Hand-managed codes that open no window of their own from a bare type 1:
// those that stand for another window or for a box, and those whose data is
// the text or record the window shows (the caller's, never empty). The
// settings window is opened apart, beside the system menu, as a player
// opens it.
const std::set<UINT> kNotOpenedAlone = {WND_CLUB_RELAY,   WND_MSGBOX,           WND_SELKO,
                                        WND_CAPSULE_CHECK, WND_WINDOW_HELP,     WND_REGISTER_SUCCESS,
                                        WND_COMMON_DLG,   WND_HEALTH_NOTICE,    WND_NEW_HEALTH_NOTICE, WND_SYSTEM_SUB};

// Windows whose close button still lies partly outside them in the demo,
// each placed by its window's code where no picture of the pack can make it
// fit. The list only shrinks: a window mended leaves it.
const std::set<std::string> kCloseOutsideLeft = {
    // The wide OK look (4, 64 x 24), which other windows place as their OK,
    // put as the close 16 to 22 pixels from the window's right edge.
    "CHundredGridWnd", "CHundredGridSubWnd", "CShoppingMallWnd", "CWeddingListWnd", "CCommonListWnd",
    "CShoppingGiftWnd", "CTeamRoomWnd",
    // The same look at (238, 212) of the card's own 270 x 240 panel (no frame).
    "CNameCardWnd",
    // The cancel look (5) at (195, 420): frame style 10 is the NPC window's,
    // 480 x 190.
    "CNpcTradeWndS",
    // Closes placed for a wider frame than the style they share: style 174 is
    // the NPC window's second (260 x 90), 35 the login's server groups'
    // (220 x 380), 36 the character restore's (340 x 230).
    "CMiniZoomMapQ", "CAutoCompositeWnd", "CAutoCompositeConfigWnd",
    // A 16-wide close at 14 pixels from the right edge, whatever the frame.
    "CPointShopItemWndQ"};

// Windows that let what lies behind them show through on purpose: lists and
// marks the HUD writes over the world, rings of buttons round what they
// belong to, tips, and the pictures of the events that play over the world.
// The list only shrinks: a window mended leaves it.
const std::set<std::string> kSeeThroughLeft = {
    // Over the world: the party's rows, the task and activity traces, a
    // count-down's digits, the puppet event's effect, the story's pictures
    // fading in.
    "CTeamWndQ", "CTaskTraceWnd", "CActivityTraceWnd", "CCountDownWnd", "CPuppetEffectWnd", "CBUOUIntroduceWnd",
    // Rings of buttons round the love board and the house's door or a
    // piece of furniture; an item's tip.
    "CLoveAdWnd", "CHomeEntryWnd", "CDoodadEntryWnd", "CItemPropWnd",
    // The lucky wheel's picture, drawn by number.
    "CEXPBallBoxWnd"};

// Windows that still open over part of the HUD at the screen's top right
// (at 800 x 600 most windows placed at the top left reach the feature
// buttons from x 480; at 1024 x 768 the 800 x 600 scenes centred on the
// screen reach the mini map). The list only shrinks: a window mended leaves
// it.
const std::set<std::string> kHudCoverLeft = {
    // Placed beside another window by their own rule: the degrade ticket and
    // the pack window share the screen's middle, the pet's appendix hangs at
    // the pet window's right edge.
    "CDegradeTicketWnd", "CPetApendWndQ",
    // 530 pixels high: at 800 x 600 no place on the screen is clear of the
    // HUD's buttons, nor one that lies over all of them.
    "CPKScoreRankWnd"};

struct SScreen {
  int width, height;
};

// The restaurant's scene is 800 x 600 whatever the screen's size; on a larger
// screen its shade dims the world beyond the scene. Only the scene is asked to
// hide what lies behind it.
const std::map<std::string, SScreen> kSheetPart = {{"CRestaurantWnd", {800, 600}}};

// The staff sheet of the restaurant is as wide as the restaurant and 60
// pixels lower; its sheet is its picture's place, the rest of it is clear
// (the employees' figures of the scene stand beside the sheet).
struct SSheet {
  int left, top, right, bottom;
};
const std::map<std::string, SSheet> kSubWndSheet = {{"CRestaurantEmployeeManage", {164, 10, 624, 506}}};

// The restaurant's sub-windows' back pictures, by page: the demo pack leaves
// them out, and each sub-window draws the plain panel in their place.
const std::set<int> kSubWndBackPictures = {8501, 8502, 8504, 8505, 8506, 8507, 8508, 8510,
                                           8511, 8518, 8519, 8520, 8522, 8523, 20086};

class WindowCensusTest : public gui_test::GuiFrameTest, public ::testing::WithParamInterface<SScreen> {
 protected:
  void SetUp() override {
    GuiFrameTest::SetUp();
    // Windows that show a hint by chance (the bag's treasure-grid bubble)
    // draw the same whatever ran before in the process.
    platform::SeedRandom(1);
    const char* demoTool = std::getenv("ORVEK_MAKE_DEMO_DATA");
    const char* fontTool = test::FontToolPath();
    if (!demoTool || !fontTool) GTEST_SKIP() << "run through ctest: it names the demo-data and font tools";
    fonts = dir.Path() + "/fonts";
    ASSERT_TRUE(test::WriteDemoFonts(fontTool, fonts)) << "the font tool needs xfonts-base and xfonts-wqy";
    ASSERT_TRUE(test::WriteDemoFolder(demoTool, dir.Path(), fonts));
    ASSERT_TRUE(captions.Load(fonts));
  }
  void TearDown() override {
    CStream::SetMissingEntryHook(nullptr);
    platform::SetWebPageHook(nullptr, nullptr);
    g_LoginState = SLoginState{};
    login_test::ResetLoginDecoration();
    platform::SetClockSource(nullptr);
    if (madeShareText) FreeShareText();
    if (started) {
      FreeGameData();
      test::Free(g_pGameMap);
    }
    g_App = SAppState{};
    g_EngineSettings = savedSettings;
    if (!oldDir.empty()) std::filesystem::current_path(oldDir);
    GuiFrameTest::TearDown();
  }

  // The renderer over the interface pack at the screen's size, the demo's
  // fonts and data files, and the game entered.
  void Start(const packwriter::PackWriter& pack, SScreen screen) {
    savedSettings = g_EngineSettings;  // the settings window applies its pages on closing
    clock.now = kStartTick;  // a fixed tick: blinking and fading draw alike on every run
    platform::SetClockSource(&clock);
    g_App.nScreenWidth = screen.width;
    g_App.nScreenHeight = screen.height;
    StartGui(pack, screen.width, screen.height);
    test::UseDemoFonts(fonts, dir.Path() + "/data");
    oldDir = std::filesystem::current_path();
    std::filesystem::current_path(dir.File("bin"));
    // The census sees the windows as a new player does: without what earlier
    // tests of the process left in the game-wide records.
    test::ResetGameWideState();
    test::ClearStartupManagers();
    ASSERT_TRUE(LoadGameData());
    started = true;
    // The pop-up menus keep their entries in the shared text, which the game
    // makes at its start.
    madeShareText = g_pShareText == nullptr;
    BuildShareText();
    g_pGameMap = new CGameMap;
    // Web pages (the mall's, the question service's) are not opened in a browser.
    platform::SetWebPageHook([](const char*, void*) {}, nullptr);
    CStream::SetMissingEntryHook(&MissingEntries::Note);
    MissingEntries::Get().Take();
  }

  CMainWnd& Root() { return *static_cast<CMainWnd*>(g_pMainWnd); }

  // Draws the screen with its pictures loaded, then lists under `subject`
  // what the frame asked the packs for in vain, and of `wnd` (the root's
  // children when none) the buttons without a size and the windows that
  // leave the screen.
  void Survey(const std::string& subject, CControl* wnd) {
    MissingEntries::Get().Start(subject);
    DrawRootLoaded();
    // Windows that glide into their place (the bulletins from the screen's
    // edge) are surveyed where they come to rest.
    clock.Advance(kSettleMs);
    DrawRoot();
    ListMissing();
    if (wnd) {
      // A window may close itself while it draws (one opened without its data).
      if (Root().HasChild(wnd)) SurveyControls(subject, wnd, true);
      if (Root().HasChild(wnd)) SurveyHudCover(subject, wnd);
    } else {
      for (CControl* c = Root().FirstChild(); c; c = c->m_pNext) SurveyControls(subject, c, true);
    }
  }
  // Pictures load while later windows draw as well: a missing entry is
  // listed once, under its pack, whichever window asked first; pictures of
  // the interface pack in `leftOut` are not listed.
  void ListMissing(const std::set<int>& leftOut = {}) {
    for (const auto& [who, package, index] : MissingEntries::Get().Take()) {
      if (package == kInterfacePack && leftOut.count(index)) continue;
      findings.insert(PackName(package) + " " + std::to_string(index) + " missing");
    }
  }
  // How far right and down a window's controls reach from its corner.
  static std::string ControlsReach(CControl* wnd) {
    int right = 0, bottom = 0;
    if (wnd->IsKindOf(&CControlContainer::s_TagClass)) {
      for (CControl* c = static_cast<CControlContainer*>(wnd)->FirstChild(); c; c = c->m_pNext) {
        right = std::max(right, c->m_nScreenX - wnd->m_nScreenX + c->m_nWidth);
        bottom = std::max(bottom, c->m_nScreenY - wnd->m_nScreenY + c->m_nHeight);
      }
    }
    return std::to_string(right) + "x" + std::to_string(bottom);
  }
  void SurveyControls(const std::string& subject, CControl* c, bool top) {
    if (!c->IsShow()) return;
    const std::string name = subject + ": " + c->GetDTIName();
    if (top && (c->m_nScreenX < 0 || c->m_nScreenY < 0 || c->m_nScreenX + c->m_nWidth > m_nWidth ||
                c->m_nScreenY + c->m_nHeight > m_nHeight)) {
      findings.insert(name + " at (" + std::to_string(c->m_nScreenX) + ", " + std::to_string(c->m_nScreenY) + ") " +
                      std::to_string(c->m_nWidth) + "x" + std::to_string(c->m_nHeight) + " leaves the screen");
    }
    // A window without a size whose controls show nothing either (a holder
    // of buttons that appear later) draws nothing to lack.
    if (top && c->IsKindOf(&CCtrlWindowS::s_TagClass) && (c->m_nWidth == 0 || c->m_nHeight == 0) &&
        ControlsReach(c) != "0x0") {
      findings.insert(name + " is 0x0 (its controls reach " + ControlsReach(c) + ")");
    }
    // A window's own close cross stands on the window: one that lies partly
    // off it draws over what is beside the window, or off the screen.
    if (top && c->IsKindOf(&CCtrlWindowR::s_TagClass) && !kCloseOutsideLeft.count(c->GetDTIName())) {
      CControl* cross = static_cast<CCtrlWindowR*>(c)->m_pCloseButton;
      if (cross && cross->IsShow() && cross->m_nWidth > 0 &&
          (cross->m_nX < 0 || cross->m_nY < 0 || cross->m_nX + cross->m_nWidth > c->m_nWidth ||
           cross->m_nY + cross->m_nHeight > c->m_nHeight)) {
        findings.insert(name + " " + std::to_string(c->m_nWidth) + "x" + std::to_string(c->m_nHeight) +
                        ": its close button " + Placed(cross) + " lies outside it");
      }
    }
    // A window's close cross stands clear of the HUD at the screen's top
    // right: over the mini map or a feature button that shows beside the
    // window it reads as theirs, and hides them (a scene that covers the
    // HUD whole has its cross where it likes).
    if (top && c->IsKindOf(&CCtrlWindowR::s_TagClass) && c != Root().m_pMiniMap && c != Root().m_pMonitorWnd &&
        !kCloseOutsideLeft.count(c->GetDTIName())) {
      CControl* cross = static_cast<CCtrlWindowR*>(c)->m_pCloseButton;
      if (cross && cross->IsShow() && cross->m_nWidth > 0 && RootWindow()) {
        const SArea crossArea{cross, cross->m_nScreenX, cross->m_nScreenY, cross->m_nScreenX + cross->m_nWidth,
                              cross->m_nScreenY + cross->m_nHeight};
        const SArea wndArea{c, c->m_nScreenX, c->m_nScreenY, c->m_nScreenX + c->m_nWidth, c->m_nScreenY + c->m_nHeight};
        for (const RECT& r : RootWindow()->HudRects()) {
          const SArea hud{nullptr, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                          static_cast<int>(r.bottom)};
          if (!crossArea.Meets(hud) || wndArea.Holds(hud)) continue;
          findings.insert(name + " at (" + std::to_string(c->m_nScreenX) + ", " + std::to_string(c->m_nScreenY) +
                          "): its close button " + Placed(cross) + " lies over the HUD");
          break;
        }
      }
    }
    // An item shows the picture of its looks; looks 0 is no picture at all
    // (the packs are never asked for it), so the slot shows nothing.
    if (c->IsKindOf(&CCtrlGoodIcon::s_TagClass)) {
      const tagGood* good = static_cast<CCtrlGoodIcon*>(c)->GetGood();
      if (good && good->GetSerial() && !good->IsPet() && good->GetLooks() == 0) {
        char item[32];
        good->GetName(item, sizeof item);
        findings.insert(subject + ": " + Placed(c) + " shows " + item + " without a picture (looks 0)");
      }
    }
    // A button of look 0 has no picture: its window gives it its size.
    if (c->IsKindOf(&CCtrlButtonS::s_TagClass) && static_cast<CCtrlButtonS*>(c)->m_nSkinType > 0 &&
        (c->m_nWidth == 0 || c->m_nHeight == 0)) {
      findings.insert(name + " look " + std::to_string(static_cast<CCtrlButtonS*>(c)->m_nSkinType) + " is 0x0");
    }
    if (!c->IsKindOf(&CControlContainer::s_TagClass)) return;
    SurveyOverlaps(name, static_cast<CControlContainer*>(c));
    for (CControl* child = static_cast<CControlContainer*>(c)->FirstChild(); child; child = child->m_pNext) {
      SurveyControls(subject, child, false);
    }
  }
  // Two shown controls of one window that a click can reach (buttons, item
  // slots) and that stand partly over each other: the one drawn later hides
  // part of the other's picture and takes its clicks there. A control wholly
  // over another is meant so (a cover over a slot, two slots sharing one
  // place of which one shows at a time). A slot counts by its well, the 40
  // pixels from four past its corner: its control reaches past the well.
  struct SArea {
    const CControl* control;
    int left, top, right, bottom;
    bool Holds(const SArea& o) const { return left <= o.left && top <= o.top && right >= o.right && bottom >= o.bottom; }
    bool Meets(const SArea& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  };
  static constexpr int kSlotInset = 4, kSlotWell = 40;
  void SurveyOverlaps(const std::string& name, CControlContainer* wnd) {
    const bool stacked = wnd->IsKindOf(&CCtrlRadioGroup::s_TagClass);
    std::vector<SArea> areas;
    for (CControl* c = wnd->FirstChild(); c; c = c->m_pNext) {
      if (!c->IsShow() || c->m_nWidth <= 0 || c->m_nHeight <= 0) continue;
      SArea a{c, c->m_nScreenX, c->m_nScreenY, c->m_nScreenX + c->m_nWidth, c->m_nScreenY + c->m_nHeight};
      if (c->IsKindOf(&CCtrlGoodIcon::s_TagClass)) {
        a.left += kSlotInset;
        a.top += kSlotInset;
        a.right = std::min(a.right, a.left + kSlotWell);
        a.bottom = std::min(a.bottom, a.top + kSlotWell);
      } else if ((c->m_dwStyle & CS_BUTTON) == 0 || c->IsKindOf(&CControlContainer::s_TagClass)) {
        continue;
      }
      areas.push_back(a);
    }
    for (size_t i = 0; i < areas.size(); i++) {
      for (size_t j = i + 1; j < areas.size(); j++) {
        const SArea& a = areas[i];
        const SArea& b = areas[j];
        // A tab column stacks its tabs on their shared border row.
        const bool sharedBorder = stacked && (std::min(a.right, b.right) - std::max(a.left, b.left) == 1 ||
                                              std::min(a.bottom, b.bottom) - std::max(a.top, b.top) == 1);
        if (a.Meets(b) && !a.Holds(b) && !b.Holds(a) && !sharedBorder) {
          findings.insert(name + ": " + Placed(a.control) + " and " + Placed(b.control) + " overlap");
        }
        // The tabs of a row all show at once: one wholly over another hides it.
        if (stacked && a.Meets(b) && (a.Holds(b) || b.Holds(a))) {
          findings.insert(name + ": " + Placed(a.control) + " and " + Placed(b.control) + " stand on each other");
        }
      }
    }
  }
  static std::string Placed(const CControl* c) {
    std::string look;
    if (c->IsKindOf(&CCtrlButtonS::s_TagClass)) look = " look " + std::to_string(static_cast<const CCtrlButtonS*>(c)->m_nSkinType);
    return std::string(c->GetDTIName()) + look + " at (" + std::to_string(c->m_nX) + ", " +
           std::to_string(c->m_nY) + ") " + std::to_string(c->m_nWidth) + "x" + std::to_string(c->m_nHeight);
  }

  // A house window docks at the screen's top right as the game panel and
  // the house's entry open it. Docked, it stands on the screen and clear of
  // the HUD there: the window takes the focus in front of the HUD, so a
  // window over the mini map or a feature button hides it from the player.
  void SurveyDock(const std::string& subject, UINT code, CControl* wnd) {
    Root().Msg(code, CHouseWndBase::TYPE_DOCK, 0);
    DrawRoot();
    const std::string place = subject + " docked at (" + std::to_string(wnd->m_nScreenX) + ", " +
                              std::to_string(wnd->m_nScreenY) + ") " + std::to_string(wnd->m_nWidth) + "x" +
                              std::to_string(wnd->m_nHeight);
    if (wnd->m_nScreenX < 0 || wnd->m_nScreenY < 0 || wnd->m_nScreenX + wnd->m_nWidth > m_nWidth ||
        wnd->m_nScreenY + wnd->m_nHeight > m_nHeight) {
      findings.insert(place + " leaves the screen");
    }
    if (CoversHud(wnd->m_nScreenX, wnd->m_nScreenY, wnd->m_nWidth, wnd->m_nHeight)) {
      findings.insert(place + " lies over the mini map or the HUD's buttons");
    }
    SurveyTabbedFrom(place, wnd->m_nScreenX, wnd->m_nScreenY);
  }

  // Inside the own house a tab of the docked window opens the next house
  // window where the docked one stood: it too stands on the screen and
  // clear of the HUD.
  void SurveyTabbedFrom(const std::string& from, int x, int y) {
    for (int i = 0; i < CHouseWndBase::TAB_BUTTONS; i++) {
      const UINT code = CHouseWndBase::GetHouseWndCode(i);
      CHouseWndBase::SharedX() = std::max(1, x + 1);
      CHouseWndBase::SharedY() = std::max(1, y + 1);
      Root().Msg(code, AUTO_TYPE_OPEN, i);
      CControl* next = Root().FindAutoWnd(static_cast<int>(code));
      if (!next) continue;
      DrawRoot();
      const std::string place = from + ", its tab opens " + next->GetDTIName() + " at (" +
                                std::to_string(next->m_nScreenX) + ", " + std::to_string(next->m_nScreenY) + ") " +
                                std::to_string(next->m_nWidth) + "x" + std::to_string(next->m_nHeight);
      if (next->m_nScreenX < 0 || next->m_nScreenY < 0 || next->m_nScreenX + next->m_nWidth > m_nWidth ||
          next->m_nScreenY + next->m_nHeight > m_nHeight) {
        findings.insert(place + " leaving the screen");
      }
      if (CoversHud(next->m_nScreenX, next->m_nScreenY, next->m_nWidth, next->m_nHeight)) {
        findings.insert(place + " over the mini map or the HUD's buttons");
      }
      Root().Msg(code, AUTO_TYPE_CLOSE, 0);
    }
    CHouseWndBase::SharedX() = 0;
    CHouseWndBase::SharedY() = 0;
  }

  // A window that opens over part of the HUD at the screen's top right
  // hides the buttons under it and takes their clicks while the rest of the
  // HUD shows beside it: it stands clear of the mini map and of every
  // feature button, or lies over all of them (a scene that fills the
  // screen).
  void SurveyHudCover(const std::string& subject, CControl* wnd) {
    if (!wnd->IsShow() || !RootWindow() || wnd->m_nWidth <= 0 || wnd->m_nHeight <= 0) return;
    // Every way into the house windows docks them as it opens them, before
    // they are drawn (the tab column opens the next at the docked one's
    // place): they are surveyed docked (SurveyDock).
    if (wnd->IsKindOf(&CHouseWndBase::s_TagClass)) return;
    if (kHudCoverLeft.count(wnd->GetDTIName())) return;
    const SArea area{wnd, wnd->m_nScreenX, wnd->m_nScreenY, wnd->m_nScreenX + wnd->m_nWidth,
                     wnd->m_nScreenY + wnd->m_nHeight};
    bool meets = false, holdsAll = true;
    for (const RECT& r : RootWindow()->HudRects()) {
      const SArea hud{nullptr, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                      static_cast<int>(r.bottom)};
      meets = meets || area.Meets(hud);
      holdsAll = holdsAll && area.Holds(hud);
    }
    if (meets && !holdsAll) {
      findings.insert(subject + ": " + wnd->GetDTIName() + " at (" + std::to_string(wnd->m_nScreenX) + ", " +
                      std::to_string(wnd->m_nScreenY) + ") " + std::to_string(wnd->m_nWidth) + "x" +
                      std::to_string(wnd->m_nHeight) + " lies over part of the HUD");
    }
  }

  std::vector<CControl*> Children() {
    std::vector<CControl*> out;
    for (CControl* c = Root().FirstChild(); c; c = c->m_pNext) out.push_back(c);
    return out;
  }

  // The census: the game's screen, then each hand-managed window and each
  // window of the automatically managed table alone over it. The windows a newcomer opens on the demo's road keep
  // their pictures as golden images.
  void RunCensus() {
    // The login screen, its logo played out, and the character selection.
    login_test::ResetLoginDecoration();
    g_LoginState = SLoginState{};
    CLoginWnd::Scenery() = SLoginScenery{};
    g_nLoadRequestFrame = 1;  // no requests: there is no connection
    Root().Msg(GAMESTATE_LOGIN, 0, 0);
    for (int frame = 0; frame < kLogoFrames && Root().m_pLoginWnd &&
                        static_cast<CLoginWnd*>(Root().m_pLoginWnd)->GetLogoIndex() == 0;
         frame++) {
      clock.Advance(kFrameMs);
      DrawRootLoaded();
    }
    Survey("login screen", nullptr);
    if (goldens) ExpectGuiGolden("census_login", kGoldenFolder);
    Root().Msg(GAMESTATE_SELECT, 0, 0);
    Survey("character selection", nullptr);
    Root().Msg(GAMESTATE_GAME, 0, 0);
    Survey("game screen", nullptr);
    // The HUD's corner as a newcomer first sees it: the feature buttons
    // beside the mini map.
    if (goldens) ExpectRegionGolden("census_hud", m_nWidth - 420, 0, 420, 180, kGoldenFolder);
    if (goldens) ExpectGuiGolden("census_game", kGoldenFolder);
    // Items in the bag's first slots, the demo's first item templates.
    for (int i = 0; i < kBagItems; i++) {
      tagGood& item = g_pCharacter->m_Items[kFirstBagItem + i];
      item.SetSerial(static_cast<DWORD>(100 + i));
      item.SetLooks(i == 0 && firstItemWithoutLooks ? 0 : packwriter::DemoItemLooks(i + 1));
      item.SetName(packwriter::DemoItemName(i + 1).c_str());
      item.SetAmount(1 + i % 3);
    }
    // A party: the leader and two members, so that the party window opens.
    for (const char* name : {"旅人", "Ann", "晨风"}) {
      STeamMember member;
      member.wLeader = g_pGameData->m_TeamMembers.empty() ? 1 : 0;
      std::snprintf(member.szName, sizeof member.szName, "%s", name);
      g_pGameData->m_TeamMembers.push_back(member);
    }
    GiveDemoSkills();
    // A check of the census's own findings opens only the windows it looks
    // at (the whole census again for each check was most of its time).
    if (only) {
      RunWindowsOfCensus();
      return;
    }
    // The pop-up menus as a player opens them: the player menu (Shift and a
    // right click on another player) at a pointer near the screen's lower
    // right corner, and the party row's menu (a right click on a row) near
    // the upper left.
    SurveyMenu("player menu", {"加入队伍", "交易", "加入好友", "加入黑名单"}, m_nWidth - 10, m_nHeight - 10);
    if (goldens) ExpectGuiGolden("census_popup_menu", kGoldenFolder);
    CloseMenu();
    SurveyMenu("party row menu", {"悄悄话", "寻找", "跟随", "交易"}, 20, 170);
    CloseMenu();
    // The guild menu of the HUD's guild button, opened at the pointer over
    // the button: the menu stands over the HUD's buttons.
    SurveyMenu("guild menu", {"旅团功能", "旅团排行榜", "加入旅团", "关闭"}, m_nWidth - 240, 40);
    if (goldens) ExpectRegionGolden("census_hud_guild_menu", m_nWidth - 420, 0, 420, 180, kGoldenFolder);
    CloseMenu();
    RunWindowsOfCensus();
  }
  // Whether the census opens the window of the code.
  bool Opens(UINT code) const { return !only || only->count(code); }
  // The census's windows: each hand-managed window alone over the game
  // screen, the settings window, and each window of the automatically
  // managed table.
  void RunWindowsOfCensus() {
    for (UINT code = WND_SKILL; code <= RANGE_HAND_MANAGED.nLast; code++) {
      if (kNotOpenedAlone.count(code) || !Opens(code)) continue;
      const std::vector<CControl*> screen = Children();
      // The wardrobe lists the clothes of the bag, each slot with its put-in
      // button: the bag's first two items are coats while it is open.
      const bool wardrobe = code == WND_CLOTHES;
      std::vector<WORD> classes;
      for (int i = 0; wardrobe && i < kWardrobeCoats; i++) {
        tagGood& item = g_pCharacter->m_Items[kFirstBagItem + i];
        classes.push_back(item.GetStdMode());
        item.SetStdMode(kCoatClass);
      }
      // The item window shows the item a player clicked: the bag's first.
      const intptr_t data =
          code == WND_ITEM_PROPERTIES ? reinterpret_cast<intptr_t>(&g_pCharacter->m_Items[kFirstBagItem]) : 0;
      Root().Msg(code, 1, data);
      for (CControl* c : Children()) {
        if (std::find(screen.begin(), screen.end(), c) == screen.end()) {
          const std::string subject = std::to_string(code) + " " + c->GetDTIName();
          Survey(subject, c);
          KeepGolden(code, c);
          SurveySheet(subject, c);
          if (c == Root().m_pNewEgg) SurveyCapsuleTurn(subject, static_cast<CNewEggWnd*>(c));
        }
      }
      Root().Msg(code, 0, 0);
      for (size_t i = 0; i < classes.size(); i++) g_pCharacter->m_Items[kFirstBagItem + static_cast<int>(i)].SetStdMode(classes[i]);
      // A box a code pops instead of its window (the arena score's "no
      // score yet") is answered as a player would: while it stands it keeps
      // the focus, and every window opened after it would stay at the back,
      // behind the HUD.
      if (CMsgBoxMgr::TrackedCount()) {
        CMsgBoxMgr::ClearAllExistMsgBox();
        DrawRoot();
      }
    }
    // The settings window beside the system menu, closed as its OK closes it
    // and opened again: it stands where it stood, inside the screen.
    if (Opens(WND_SYSTEM_SUB)) SurveySettingsReopened();
    // The weather report's periods forecast weather of several kinds, so
    // that the report asks for the icons of each, with light and humidity
    // of odd and even values, so that it draws the full and the half marks.
    const std::vector<WORD> forecastKinds = {0, 1, 3, 5};
    const std::vector<WORD> forecastMarks = {7, 2, 4, 5};
    std::vector<CGardenWeather> savedForecast;
    for (int i = 0; i < CGardenMgr::kForecastPeriods; i++) {
      CGardenWeather& period = CGardenMgr::Forecast(i);
      savedForecast.push_back(period);
      period.m_wKind = forecastKinds[static_cast<size_t>(i)];
      period.m_wLight = forecastMarks[static_cast<size_t>(i)];
      period.m_wHumidity = forecastMarks[static_cast<size_t>(CGardenMgr::kForecastPeriods - 1 - i)];
    }
    // The house windows as their owner sees them inside the house: with the
    // tab column that leads from one to the next.
    const int houseMode = CHouseMiscMgr::HouseMode();
    CHouseMiscMgr::HouseMode() = CHouseMiscMgr::MODE_OWN_INSIDE;
    for (UINT code = RANGE_AUTO.nFirst; code <= RANGE_AUTO.nLast; code++) {
      if (!Opens(code)) continue;
      Root().Msg(code, AUTO_TYPE_OPEN, 0);
      CCtrlWindowSAuto* wnd = Root().FindAutoWnd(static_cast<int>(code));
      if (!wnd) continue;
      const std::string subject = std::to_string(code) + " " + wnd->GetDTIName();
      // The mass quiz is kept holding a question with its four answers, its
      // number written on the question's board.
      if (code == AUTO_WANREN_DATI) AskMassQuestion(static_cast<CWanrenDatiWnd*>(wnd));
      Survey(subject, wnd);
      KeepGolden(code, wnd);
      SurveySheet(subject, wnd);
      if (code == AUTO_RESTAURANT && Root().HasChild(wnd)) SurveyRestaurantSubWnds(subject, static_cast<CRestaurantWnd*>(wnd));
      if (code == AUTO_GARDEN && Root().HasChild(wnd)) SurveyGardenEstimate(subject, static_cast<CGardenWnd*>(wnd));
      if (Root().HasChild(wnd) && wnd->IsKindOf(&CHouseWndBase::s_TagClass)) SurveyDock(subject, code, wnd);
      Root().Msg(code, AUTO_TYPE_CLOSE, 0);
    }
    CHouseMiscMgr::HouseMode() = houseMode;
    for (int i = 0; i < CGardenMgr::kForecastPeriods; i++) CGardenMgr::Forecast(i) = savedForecast[static_cast<size_t>(i)];
  }

  // The settings window beside the system menu, closed as its OK closes it
  // and opened again: it stands where it stood, inside the screen.
  void SurveySettingsReopened() {
    Root().Msg(WND_SYSTEM, 1, 0);
    Root().Msg(WND_SYSTEM_SUB, kSettingsPage, 0);
    Root().Msg(WND_SYSTEM_SUB, kSettingsClosed, 0);
    Root().Msg(WND_SYSTEM_SUB, kSettingsPage, 0);
    if (CControl* settings = Root().m_pSystemConfig) {
      Survey("816 settings reopened", settings);
      KeepGolden(WND_SYSTEM_SUB, settings);
    } else {
      ADD_FAILURE() << "the settings window did not open again";
    }
    Root().Msg(WND_SYSTEM, 0, 0);
  }

  // The garden's yield estimate of the demo's first seed, as a click on the
  // seed strip opens it: it draws the day's timeline, the forecast's marks,
  // the growing time's cells and the estimate's stars on its sheet. Kept as
  // a golden image with the garden behind it.
  void SurveyGardenEstimate(const std::string& subject, CGardenWnd* garden) {
    constexpr intptr_t kEstimateToggle = 22, kFirstDemoSeed = 101;
    Root().Msg(AUTO_GARDEN, kEstimateToggle, kFirstDemoSeed);
    CCtrlWindowSAuto* estimate = garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE);
    if (!estimate) {
      ADD_FAILURE() << subject << ": the yield estimate did not open";
      return;
    }
    Survey(subject + " estimate", estimate);
    if (goldens && garden->HasChild(estimate)) ExpectWindowGolden("census_garden_estimate", estimate, kGoldenFolder);
    Root().Msg(AUTO_GARDEN, kEstimateToggle, 0);
  }

  // The restaurant opened alone, and its sub-windows surveyed.
  void SurveyRestaurant() {
    Root().Msg(AUTO_RESTAURANT, AUTO_TYPE_OPEN, 0);
    CCtrlWindowSAuto* wnd = Root().FindAutoWnd(AUTO_RESTAURANT);
    if (!wnd || !Root().HasChild(wnd)) {
      ADD_FAILURE() << "the restaurant did not open";
      return;
    }
    SurveyRestaurantSubWnds(std::to_string(AUTO_RESTAURANT) + " " + wnd->GetDTIName(), static_cast<CRestaurantWnd*>(wnd));
    Root().Msg(AUTO_RESTAURANT, AUTO_TYPE_CLOSE, 0);
  }

  // The capsule machine once the server lets a turn go: the handle turns,
  // then the capsule drops at the outlet.
  void SurveyCapsuleTurn(const std::string& subject, CNewEggWnd* machine) {
    Root().Msg(WND_NEW_EGG, 2, 0);
    if (!machine->turning) ADD_FAILURE() << subject << " did not start turning";
    Survey(subject + " turning", machine);
    // The handle turns a step each time the machine draws: the machine alone
    // is drawn for the turn's frames, not the whole screen.
    for (int frame = 0; machine->turning && frame <= CNewEggWnd::kTurnFrames; frame++) {
      Begin(0xFF000000);
      machine->Draw();
      End();
    }
    if (!machine->dropping) ADD_FAILURE() << subject << " dropped no capsule after its turn";
    Survey(subject + " dropping", machine);
  }

  // A pop-up menu of these entries opened at the pointer (x, y), surveyed,
  // and closed.
  void SurveyMenu(const std::string& subject, std::initializer_list<const char*> entries, int x, int y) {
    CMenuManager& menu = g_pGameData->m_MenuManager;
    menu.BeginMenu();
    int index = 0;
    for (const char* text : entries) {
      tagMenuItem item{};
      menu.AddItem(item.Set(kMenuReply, 0, index++, text));
    }
    menu.EndMenu();
    menu.m_nX = x;
    menu.m_nY = y;
    Root().Msg(CN_POPUPMENU, 1, 0);
    Survey(subject, nullptr);
    if (!Root().m_pPopupMenu) ADD_FAILURE() << subject << " did not open";
  }
  void CloseMenu() { Root().Msg(CN_POPUPMENU, 0, 0); }

  // The demo character's profession and skills as the demo servers give
  // them (the seven demo skills, each at level 1 on its key F1-F7, and the
  // house), so that the skill window shows the character's tree.
  void GiveDemoSkills() {
    g_pCharacter->SetInfoByte(PLAYER_PROFESSION, demogame::kDemoProfession);
    CMagicDataMgr& magic = g_pCharacter->m_MagicData;
    for (int i = 0; i < packwriter::DEMO_SKILL_COUNT; i++) {
      tagKnownSkill skill;
      skill.m_byBody[0] = static_cast<BYTE>(packwriter::DEMO_SKILLS[i].id);
      skill.m_byBody[2] = 1;
      skill.m_byBody[30] = OWNER_PLAYER;
      magic.Add(skill);
      magic.BindSkillKey(OWNER_PLAYER, skill.GetSkillId(), i + 1, 0, 0);
    }
    magic.AddHouseSkill();
  }

  // A window's sheet hides what lies behind it: drawn alone over a black and
  // over a white screen, the window's area reads the same, but for the holes
  // a window leaves on purpose for what it draws under its frame.
  void SurveySheet(const std::string& subject, CControl* wnd) {
    if (!Root().HasChild(wnd) || !wnd->IsShow() || wnd->m_nWidth <= 0 || wnd->m_nHeight <= 0) return;
    // The window's name and place, read before it draws: one may close
    // itself then.
    const std::string className = wnd->GetDTIName();
    const std::string size = std::to_string(wnd->m_nWidth) + "x" + std::to_string(wnd->m_nHeight);
    const int left = std::max(wnd->m_nScreenX, 0), top = std::max(wnd->m_nScreenY, 0);
    const auto part = kSheetPart.find(className);
    const int sheetWidth = part == kSheetPart.end() ? wnd->m_nWidth : std::min(wnd->m_nWidth, part->second.width);
    const int sheetHeight = part == kSheetPart.end() ? wnd->m_nHeight : std::min(wnd->m_nHeight, part->second.height);
    const int right = std::min(wnd->m_nScreenX + sheetWidth, m_nWidth);
    const int bottom = std::min(wnd->m_nScreenY + sheetHeight, m_nHeight);
    const SSeen seen = SeenAlone(wnd, left, top, right, bottom);
    if (!kSeeThroughLeft.count(className)) NoteSeeThrough(subject + " " + size, seen);
  }
  // Of the area's pixels on the screen, how many read differently drawn over
  // a black and over a white screen.
  struct SSeen {
    int seen, area;
  };
  SSeen SeenThrough(const std::function<void()>& draw, int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_nWidth);
    bottom = std::min(bottom, m_nHeight);
    if (left >= right || top >= bottom) return SSeen{0, 0};
    auto drawOver = [&](DWORD backdrop) {
      Begin(backdrop);
      draw();
      End();
      return BackTexels();
    };
    // Only the area's rows of the frame over black are copied (with memcpy,
    // into a block left unfilled: at this code's -O0 a vector's zero fill is
    // a loop, and ASan's memmove moves a byte at a time), and the frame over
    // white is read in place: copies of the whole screen were a third of the
    // census's time under the sanitizers.
    const size_t width = static_cast<size_t>(right - left), height = static_cast<size_t>(bottom - top);
    const std::unique_ptr<uint32_t[]> overBlack(new uint32_t[width * height]);
    const uint32_t* black = drawOver(0xFF000000);
    for (size_t y = 0; y < height; y++) {
      std::memcpy(&overBlack[y * width], black + (top + y) * m_nWidth + left, width * sizeof(uint32_t));
    }
    const uint32_t* white = drawOver(0xFFFFFFFF);
    SSeen out{0, static_cast<int>(width * height)};
    for (size_t y = 0; y < height; y++) {
      const uint32_t* overWhite = white + (top + y) * m_nWidth + left;
      const uint32_t* overDark = &overBlack[y * width];
      for (size_t x = 0; x < width; x++) {
        if ((overDark[x] & 0xFFFFFF) != (overWhite[x] & 0xFFFFFF)) out.seen++;
      }
    }
    return out;
  }
  // The area as SeenThrough reads it with the window alone on the screen.
  SSeen SeenAlone(CControl* wnd, int left, int top, int right, int bottom) {
    std::vector<CControl*> hidden;
    for (CControl* c : Children()) {
      if (c != wnd && c->IsShow()) {
        c->SetShow(0);
        hidden.push_back(c);
      }
    }
    CControl* const petMonitor = Root().m_pPetMonitor;
    Root().m_pPetMonitor = nullptr;
    const SSeen seen = SeenThrough([] { g_pMainWnd->Draw(); }, left, top, right, bottom);
    Root().m_pPetMonitor = petMonitor;
    // A window may close another while it draws.
    for (CControl* c : hidden) {
      if (Root().HasChild(c)) c->SetShow(1);
    }
    return seen;
  }
  void NoteSeeThrough(const std::string& name, SSeen s) {
    if (s.area > 0 && s.seen * kSeeThroughShare > s.area) {
      findings.insert(name + " shows what lies behind it through " + std::to_string(100 * s.seen / s.area) +
                      "% of its area");
    }
  }

  // The restaurant's sub-windows, each opened alone in the own restaurant
  // (its bar and level-up arrow laid out): each stands on the scene, its
  // sheet hides the scene behind it, and it lies wholly over or wholly clear
  // of each button of the scene (one partly under it shows cut). The scene
  // is opaque, so a sub-window is drawn by itself over black and white. Of
  // each sub-window, on each of its tabs and pages, are listed the pictures
  // it asks for in vain (but its back pictures: the plain panel stands in
  // for them) and its buttons that are 0 x 0, over each other or partly off
  // its sheet.
  void SurveyRestaurantSubWnds(const std::string& subject, CRestaurantWnd* restaurant) {
    const SScreen scene = kSheetPart.at(restaurant->GetDTIName());
    restaurant->ShowOwnRestaurant();
    // The scene laid out: its bar, level-up arrow and washing indicators.
    MissingEntries::Get().Start(subject + " laid out");
    DrawRootLoaded();
    ListMissing();
    SurveyControls(subject + " laid out", restaurant, false);
    for (int index = 0; index <= CRestaurantWnd::SUB_LAST; index++) {
      restaurant->SwitchSubWnd(index);
      CRestaurantContainer* sub = restaurant->GetSubWnd();
      if (!sub) continue;
      // Sub-windows without a class record of their own name the container's.
      const std::string name = subject + " sub-window " + std::to_string(index) + " " + sub->GetDTIName();
      if (!SurveySubWndPage(name, restaurant, sub)) continue;  // it closed itself while it drew
      const SArea sheet = SubWndSheet(sub);
      const std::string place = name + " at (" + std::to_string(sheet.left) + ", " + std::to_string(sheet.top) + ") " +
                                std::to_string(sheet.right - sheet.left) + "x" + std::to_string(sheet.bottom - sheet.top);
      const int sceneLeft = restaurant->m_nScreenX, sceneTop = restaurant->m_nScreenY;
      if (!SArea{restaurant, sceneLeft, sceneTop, sceneLeft + scene.width, sceneTop + scene.height}.Holds(sheet)) {
        findings.insert(place + " leaves the restaurant's scene");
      }
      for (CControl* c = restaurant->FirstChild(); c; c = c->m_pNext) {
        if (!c->IsShow() || c->m_nWidth <= 0 || c->m_nHeight <= 0 || !c->IsKindOf(&CCtrlButtonS::s_TagClass)) continue;
        const SArea button{c, c->m_nScreenX, c->m_nScreenY, c->m_nScreenX + c->m_nWidth, c->m_nScreenY + c->m_nHeight};
        if (sheet.Meets(button) && !sheet.Holds(button)) findings.insert(place + " lies partly over " + Placed(c));
      }
      NoteSeeThrough(place, SeenThrough([sub] { sub->Draw(); }, sheet.left, sheet.top, sheet.right, sheet.bottom));
      // Each further tab of each of its tab rows, chosen as a click on it
      // chooses it (a tab row may turn the sub-window's page, which makes
      // its controls anew).
      for (size_t row = 0; CCtrlRadioGroup* tabs = TabRow(sub, row); row++) {
        for (int tab = 1; (tabs = TabRow(sub, row)) && tab < tabs->GetRadioCount(); tab++) {
          tabs->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(tabs->m_Buttons[static_cast<size_t>(tab)]));
          if (restaurant->GetSubWnd() != sub ||
              !SurveySubWndPage(name + " tab " + std::to_string(row) + "." + std::to_string(tab), restaurant, sub)) {
            break;
          }
        }
        if (restaurant->GetSubWnd() != sub) break;
      }
    }
    restaurant->CloseSubWnd();
  }
  // The sub-window's sheet on the screen: its picture's place, or the whole
  // sub-window.
  static SArea SubWndSheet(const CControl* sub) {
    const auto part = kSubWndSheet.find(sub->GetDTIName());
    if (part == kSubWndSheet.end()) {
      return {sub, sub->m_nScreenX, sub->m_nScreenY, sub->m_nScreenX + sub->m_nWidth, sub->m_nScreenY + sub->m_nHeight};
    }
    return {sub, sub->m_nScreenX + part->second.left, sub->m_nScreenY + part->second.top,
            sub->m_nScreenX + part->second.right, sub->m_nScreenY + part->second.bottom};
  }
  // The sub-window as it now stands drawn with its pictures loaded and
  // surveyed under `name`; false when it closed itself while it drew.
  bool SurveySubWndPage(const std::string& name, CRestaurantWnd* restaurant, CRestaurantContainer* sub) {
    MissingEntries::Get().Start(name);
    DrawRootLoaded();
    ListMissing(kSubWndBackPictures);
    if (restaurant->GetSubWnd() != sub) return false;
    SurveyControls(name, sub, false);
    const SArea sheet = SubWndSheet(sub);
    ForEachShown(sub, [&](CControl* c) {
      if (c->m_nWidth <= 0 || c->m_nHeight <= 0 || !c->IsKindOf(&CCtrlButtonS::s_TagClass)) return;
      const SArea button{c, c->m_nScreenX, c->m_nScreenY, c->m_nScreenX + c->m_nWidth, c->m_nScreenY + c->m_nHeight};
      if (!sheet.Holds(button)) findings.insert(name + ": " + Placed(c) + " lies partly off its sheet");
    });
    return true;
  }
  // The row-th tab row (a radio group of several tabs) among the
  // sub-window's own controls, or none.
  static CCtrlRadioGroup* TabRow(CRestaurantContainer* sub, size_t row) {
    size_t seen = 0;
    for (CControl* c = sub->FirstChild(); c; c = c->m_pNext) {
      if (!c->IsShow() || !c->IsKindOf(&CCtrlRadioGroup::s_TagClass)) continue;
      CCtrlRadioGroup* tabs = static_cast<CCtrlRadioGroup*>(c);
      if (tabs->GetRadioCount() > 1 && seen++ == row) return tabs;
    }
    return nullptr;
  }
  // Each shown control within `wnd`, at every depth.
  static void ForEachShown(CControl* wnd, const std::function<void(CControl*)>& visit) {
    if (!wnd->IsKindOf(&CControlContainer::s_TagClass)) return;
    for (CControl* c = static_cast<CControlContainer*>(wnd)->FirstChild(); c; c = c->m_pNext) {
      if (!c->IsShow()) continue;
      visit(c);
      ForEachShown(c, visit);
    }
  }

  // The window of a code on the demo's road, drawn alone (the windows
  // opened before it hidden), against its golden image.
  static void AskMassQuestion(CWanrenDatiWnd* quiz) {
    std::string body;
    for (const char* part : {"奥维世界的主城叫什么？", "晨曦城", "星辰城", "暮光城", "月影城"}) body += part + std::string(1, '\0');
    const std::string question = gamescript::Message(kMassQuiz, 0, kMassQuestion, 1, kMassSeconds, body);
    quiz->ParseQuizMessage(reinterpret_cast<const BYTE*>(question.data()), static_cast<int>(question.size()));
    // The countdown steps from the tick of its last step, which every quiz
    // of the process shares: from now, so that it shows the question's
    // seconds whatever ran before in this process.
    CWanrenDatiWnd::AnswerTimer() = GetTickCount();
  }

  void KeepGolden(UINT code, CControl* wnd) {
    if (!goldens || !Root().HasChild(wnd)) return;
    for (const auto& [goldenCode, name] : kRoadWindows) {
      if (goldenCode != code) continue;
      // A bulletin is kept with the game panel beside it, whose function
      // buttons line its top edge near the screen's lower right corner.
      const bool bulletin = code == WND_ACTIVITY_BULLETIN;
      // A window that opens with the focus stands in front of the HUD's
      // monitors (the party list and the bulletin open at the back, without
      // it).
      int wndIndex = 0, monitorIndex = 0;
      if (code != WND_TEAM && !bulletin && Root().GetControlIndex(wnd, wndIndex) &&
          Root().GetControlIndex(Root().m_pPetMonitor, monitorIndex))
        EXPECT_LT(wndIndex, monitorIndex) << name << " lies behind the pet monitor";
      std::vector<CControl*> hidden;
      for (CControl* c : Children()) {
        if (c != wnd && c->IsShow() && !(bulletin && c == Root().m_pGamePanel)) {
          c->SetShow(0);
          hidden.push_back(c);
        }
      }
      // The frame's HUD update shows the pet monitor again; out of its
      // reach while the window is drawn alone, it stays hidden.
      CControl* const petMonitor = Root().m_pPetMonitor;
      Root().m_pPetMonitor = nullptr;
      DrawRoot();
      Root().m_pPetMonitor = petMonitor;
      if (code == WND_TEAM) {
        // The party's health bars are wider than the window's names: the
        // region right of the window shows where they end.
        ExpectRegionGolden(name, wnd->m_nScreenX, wnd->m_nScreenY, kPartyRegionWidth, wnd->m_nHeight, kGoldenFolder);
      } else if (bulletin) {
        ExpectRegionGolden(name, m_nWidth - kCornerRegion, m_nHeight - kCornerRegion, kCornerRegion, kCornerRegion,
                           kGoldenFolder);
      } else {
        ExpectWindowGolden(name, wnd, kGoldenFolder);
      }
      for (CControl* c : hidden) c->SetShow(1);
    }
  }

  static constexpr const char* kGoldenFolder = "tests/engine/app/golden/";
  static constexpr std::pair<UINT, const char*> kRoadWindows[] = {
      {WND_SKILL, "census_skill"},
      {WND_CLUB, "census_club"},
      {WND_TEAM, "census_party"},
      {WND_ACTIVITY_BULLETIN, "census_bulletin"},
      {WND_SYSTEM_SUB, "census_settings_reopened"},
      {WND_CLOTHES, "census_wardrobe"},
      {AUTO_TICKET_CHANGE, "census_notary_prize_exchange"},
      {WND_YUANBAO_BUY, "census_notary_coupon_buy"},
      {WND_YUANBAO_SALE, "census_notary_coupon_sale"},
      {WND_PK_BOARD, "census_arena_board"},
      {AUTO_HOME_SETTING, "census_house_tabs"},
      {AUTO_HOME_DETAIL, "census_house_details"},
      {AUTO_HOUSE_REPAIR, "census_house_repair"},
      {AUTO_HOUSE_POWER, "census_house_power"},
      {AUTO_HOME_EDIT, "census_house_furnishing"},
      {AUTO_NEW_PACK, "census_bag"},
      {AUTO_CHAR_EQUIP, "census_equipment"},
      {AUTO_OTHER_PLAYER, "census_look"},
      {AUTO_GUILD_FUN, "census_guild"},
      {AUTO_GARDEN, "census_garden"},
      {AUTO_GARDEN_WEATHER_REPORT, "census_weather_report"},
      {AUTO_RESTAURANT, "census_restaurant"},
      {AUTO_WANREN_DATI, "census_mass_quiz"},
      {WND_NEW_EGG_SELECT, "census_capsule_machines"},
  };

  std::string List() const {
    std::string out;
    for (const std::string& f : findings) out += f + "\n";
    return out;
  }

  static constexpr DWORD kMenuReply = 3090;  // the messenger's player menu
  static constexpr uint16_t kMassQuiz = 401, kMassQuestion = 1, kMassSeconds = 15;  // the mass quiz's question message
  static constexpr int kFirstBagItem = 20, kBagItems = 8, kPartyRegionWidth = 300, kCornerRegion = 420;
  static constexpr int kWardrobeCoats = 2, kCoatClass = 24;
  static constexpr int kSeeThroughShare = 20;  // a window may leave a twentieth of its area clear
  static constexpr intptr_t kSettingsPage = 1, kSettingsClosed = 3;
  static constexpr DWORD kSettleMs = 1000, kStartTick = 1000000, kFrameMs = 40;
  static constexpr int kLogoFrames = 500;
  platform::ManualClock clock;
  std::string fonts;
  packwriter::CaptionFont captions;
  std::filesystem::path oldDir;
  bool started = false;
  bool madeShareText = false;
  bool goldens = false;  // the census of the whole demo pack keeps its screens as golden images
  bool firstItemWithoutLooks = false;  // the bag's first item handed over without looks
  // The codes of the only windows the census opens (none: the screens and
  // the HUD alone); every window when unset.
  std::optional<std::set<UINT>> only;
  SEngineSettings savedSettings;
  std::set<std::string> findings;
};

// The demo's interface pack captioned in the demo fonts, the same for every
// run of the census (and the demo road's): drawn once, a copy for each run.
packwriter::PackWriter DemoPack(const packwriter::CaptionFont& captions) {
  return test::CaptionedDemoInterfacePackOnce(captions);
}

TEST_P(WindowCensusTest, EveryWindowFindsWhatItDrawsOnTheScreen) {
  Start(DemoPack(captions), GetParam());
  if (HasFatalFailure()) return;
  goldens = GetParam().width == 1024;
  RunCensus();
  EXPECT_EQ(List(), "") << "windows that lack what they draw";
}

// The census's own check: a picture the HUD needs left out of the demo pack
// shows in the list, and so does the button it leaves without a size.
TEST_P(WindowCensusTest, APictureLeftOutOfTheDemoPackIsListed) {
  if (GetParam().width != 1024) GTEST_SKIP() << "one screen size shows it";
  constexpr int kGuildButtonLook = 793;
  packwriter::PackWriter pack = DemoPack(captions);
  for (int piece = 0; piece < 3; piece++) pack.Remove(GetSkinTexId(kGuildButtonLook, piece));
  Start(pack, GetParam());
  if (HasFatalFailure()) return;
  only = std::set<UINT>{};
  RunCensus();
  const std::string list = List();
  const std::string picture = "interface " + std::to_string(GetSkinTexId(kGuildButtonLook, 0)) + " missing";
  EXPECT_NE(list.find(picture), std::string::npos) << list;
  EXPECT_NE(list.find("look 793 is 0x0"), std::string::npos) << list;
}

// The census's check of the restaurant's sub-windows, on their first page
// and on their further tabs: with the information window's rename button and
// the purchase's fill-all button (on its garden page) left out of the demo
// pack, their pictures are listed, and so are the buttons they leave
// without a size.
TEST_P(WindowCensusTest, APictureARestaurantSubWindowLacksIsListed) {
  if (GetParam().width != 1024) GTEST_SKIP() << "one screen size shows it";
  constexpr int kRenameLook = 957, kFillAllLook = 1018;
  packwriter::PackWriter pack = DemoPack(captions);
  for (int look : {kRenameLook, kFillAllLook}) {
    for (int piece = 0; piece < 3; piece++) pack.Remove(GetSkinTexId(look, piece));
  }
  Start(pack, GetParam());
  if (HasFatalFailure()) return;
  Root().Msg(GAMESTATE_GAME, 0, 0);
  SurveyRestaurant();
  const std::string list = List();
  for (int look : {kRenameLook, kFillAllLook}) {
    EXPECT_NE(list.find("interface " + std::to_string(GetSkinTexId(look, 0)) + " missing"), std::string::npos) << list;
  }
  EXPECT_NE(list.find("sub-window 0 CRestaurantInfoWnd: CCtrlButtonS look 957 is 0x0"),
            std::string::npos)
      << list;
  EXPECT_NE(list.find("sub-window 3 CRestaurantResBuyWnd tab 0.1: CCtrlButtonS look 1018 is 0x0"),
            std::string::npos)
      << list;
}

// The census's check of buttons over each other: with the look window's
// garden and castle buttons drawn 60 wide (they stand 40 apart), the pair is
// listed.
TEST_P(WindowCensusTest, ButtonsOverEachOtherAreListed) {
  if (GetParam().width != 1024) GTEST_SKIP() << "one screen size shows it";
  constexpr int kGardenLook = 842, kCastleLook = 1015;
  packwriter::PackWriter pack = DemoPack(captions);
  for (int look : {kGardenLook, kCastleLook}) packwriter::AddLookButton(pack, look, 60, 30, 0xF484, "", nullptr);
  Start(pack, GetParam());
  if (HasFatalFailure()) return;
  only = std::set<UINT>{AUTO_OTHER_PLAYER};
  RunCensus();
  const std::string list = List();
  EXPECT_NE(list.find("COtherPlayerWndQ: CCtrlButtonS look 842 at (145, 227) 60x30 and CCtrlButtonS look 1015 at "
                      "(185, 227) 60x30 overlap"),
            std::string::npos)
      << list;
}

// The census's check of close buttons: with the shop bill's frame (style
// 120) as narrow as the shop list's old one, its close button at x 299 lies
// past the window's right edge and the window is listed.
TEST_P(WindowCensusTest, ACloseButtonOutsideItsWindowIsListed) {
  if (GetParam().width != 1024) GTEST_SKIP() << "one screen size shows it";
  constexpr int kShopListStyle = 120;
  packwriter::PackWriter pack = DemoPack(captions);
  packwriter::AddWindowFrame(pack, kShopListStyle, packwriter::WindowArt(300, 460, nullptr, nullptr));
  Start(pack, GetParam());
  if (HasFatalFailure()) return;
  only = std::set<UINT>{WND_SHOP_BILL};
  RunCensus();
  const std::string list = List();
  EXPECT_NE(list.find("845 CShopBillWnd: CShopBillWnd 300x460: its close button CCtrlButtonS look 1 at (299, 15) 16x16 "
                      "lies outside it"),
            std::string::npos)
      << list;
}

// The weather report asks for the icon of each period's weather kind: one
// left out of the demo pack (light rain's) is listed.
TEST_P(WindowCensusTest, AWeatherIconLeftOutIsListed) {
  if (GetParam().width != 1024) GTEST_SKIP() << "one screen size shows it";
  constexpr int kLightRainIcon = 7905;
  packwriter::PackWriter pack = DemoPack(captions);
  pack.Remove(kLightRainIcon);
  Start(pack, GetParam());
  if (HasFatalFailure()) return;
  only = std::set<UINT>{AUTO_GARDEN_WEATHER_REPORT};
  RunCensus();
  const std::string list = List();
  EXPECT_NE(list.find("interface " + std::to_string(kLightRainIcon) + " missing"), std::string::npos) << list;
}

// The garden's yield estimate draws its timeline, its stars and its growing
// time's cells over its sheet: those left out of the demo pack are listed.
TEST_P(WindowCensusTest, AGardenEstimatePictureLeftOutIsListed) {
  if (GetParam().width != 1024) GTEST_SKIP() << "one screen size shows it";
  constexpr int kTimeline = 7926, kStar = 7933, kGrowthCell = 7963;
  packwriter::PackWriter pack = DemoPack(captions);
  for (int picture : {kTimeline, kStar, kGrowthCell}) pack.Remove(picture);
  Start(pack, GetParam());
  if (HasFatalFailure()) return;
  only = std::set<UINT>{AUTO_GARDEN};
  RunCensus();
  const std::string list = List();
  for (int picture : {kTimeline, kStar, kGrowthCell}) {
    EXPECT_NE(list.find("interface " + std::to_string(picture) + " missing"), std::string::npos) << list;
  }
}

// The census's check of item pictures: an item handed over without looks
// (as the demo server's furniture was) shows an empty slot, and is listed.
TEST_P(WindowCensusTest, AnItemWithoutAPictureIsListed) {
  if (GetParam().width != 1024) GTEST_SKIP() << "one screen size shows it";
  Start(DemoPack(captions), GetParam());
  if (HasFatalFailure()) return;
  firstItemWithoutLooks = true;
  only = std::set<UINT>{AUTO_NEW_PACK};
  RunCensus();
  const std::string list = List();
  EXPECT_NE(list.find("4360 CNewPackWnd: CCtrlGoodIcon at"), std::string::npos) << list;
  EXPECT_NE(list.find(" shows " + packwriter::DemoItemName(1) + " without a picture (looks 0)"), std::string::npos)
      << list;
}

// The shortcut bar draws its frame's second picture once more over its
// slots: a quick-use item put in any of the seven shows through it, its
// picture where the slot stands.
TEST_P(WindowCensusTest, TheShortcutBarsItemsShowThroughItsFrame) {
  Start(DemoPack(captions), GetParam());
  if (HasFatalFailure()) return;
  Root().Msg(GAMESTATE_GAME, 0, 0);
  CAccelWndQ* bar = GetAccelWnd();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->m_nCurPage, 0);
  constexpr int kIconInset = 20, kBlock = 9, kStrong = 48;
  for (int i = 0; i < CAccelWndQ::kSlots; i++) {
    CCtrlGoodIcon* slot = bar->m_pItems[i];
    ASSERT_NE(slot, nullptr);
    tagGood* good = slot->GetGood();
    ASSERT_NE(good, nullptr);
    const int cx = slot->m_nScreenX + static_cast<int>(kIconInset * slot->m_fScale);
    const int cy = slot->m_nScreenY + static_cast<int>(kIconInset * slot->m_fScale);
    auto block = [&] {
      DrawRootLoaded();
      std::vector<uint32_t> out;
      for (int y = cy - kBlock / 2; y <= cy + kBlock / 2; y++) {
        for (int x = cx - kBlock / 2; x <= cx + kBlock / 2; x++) out.push_back(Pixel(x, y));
      }
      return out;
    };
    const std::vector<uint32_t> empty = block();
    const tagGood before = *good;
    good->SetSerial(200);
    good->SetLooks(packwriter::DemoItemLooks(1));
    good->SetName(packwriter::DemoItemName(1).c_str());
    good->SetAmount(1);
    const std::vector<uint32_t> held = block();
    *good = before;
    int shown = 0;
    for (size_t k = 0; k < held.size(); k++) {
      for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>(held[k] >> shift & 0xFF) - static_cast<int>(empty[k] >> shift & 0xFF)) > kStrong) {
          shown++;
          break;
        }
      }
    }
    EXPECT_GT(shown, kBlock * kBlock / 2) << "slot " << i << " at (" << cx << ", " << cy << ")";
  }
}

// The HUD's feature buttons carry their captions in their pictures: drawn
// at the picture's own size (the HUD shows it at four fifths), each
// caption's ink stands clear of the button's sides by its two-pixel bevel
// and three pixels of its face.
TEST_P(WindowCensusTest, TheHudsCaptionsStandClearOfTheirButtonsSides) {
  if (GetParam().width != 1024) GTEST_SKIP() << "the pictures are the same at both sizes";
  Start(DemoPack(captions), GetParam());
  if (HasFatalFailure()) return;
  Root().Msg(GAMESTATE_GAME, 0, 0);
  auto* monitor = dynamic_cast<CMonitorWndQ*>(Root().m_pMonitorWnd);
  ASSERT_NE(monitor, nullptr);
  DrawRootLoaded();
  constexpr int kMargin = 5;
  // The captions' colour (the faces, their bevels and the captions' shadow
  // are darker).
  const auto ink = [](uint32_t p) { return (p >> 16 & 0xFF) >= 0xF0 && (p >> 8 & 0xFF) >= 0xF0 && (p & 0xFF) >= 0xC0; };
  int buttons = 0;
  for (CCtrlButtonS* button : monitor->m_pButtons) {
    if (!button) continue;
    CTexture* face = button->m_pTex[0];
    ASSERT_NE(face, nullptr) << "look " << button->m_nSkinType;
    const int width = face->GetImageWidth(), height = face->GetImageHeight();
    Begin(0xFF000000);
    g_pGraphic->DrawTex(0, 0, face, 0xFFFFFFFF);
    End();
    int left = width, right = -1;
    for (int y = 0; y < height; y++) {
      for (int x = 0; x < width; x++) {
        if (ink(Pixel(x, y))) left = std::min(left, x), right = std::max(right, x);
      }
    }
    ASSERT_GE(right, 0) << "look " << button->m_nSkinType << " has no caption";
    EXPECT_GE(left, kMargin) << "look " << button->m_nSkinType << ", " << width << " wide: its caption from x " << left;
    EXPECT_LT(right, width - kMargin) << "look " << button->m_nSkinType << ", " << width << " wide: its caption to x "
                                       << right;
    buttons++;
  }
  EXPECT_GT(buttons, 0);
}

// On the shortcut bar's skill pages the frame drawn again over the slots
// leaves each bound skill's icon whole: drawn with and without the skill's
// button, the ring one pixel inside the button's place differs (where the
// frame covers the icon both draws read the same).
TEST_P(WindowCensusTest, TheShortcutBarsSkillIconsShowWholeThroughItsFrame) {
  Start(DemoPack(captions), GetParam());
  if (HasFatalFailure()) return;
  Root().Msg(GAMESTATE_GAME, 0, 0);
  GiveDemoSkills();
  CAccelWndQ* bar = GetAccelWnd();
  ASSERT_NE(bar, nullptr);
  Root().Msg(WND_ACCEL, 2, 1);
  ASSERT_EQ(bar->m_nCurPage, 1);
  DrawRootLoaded();
  int bound = 0;
  for (CCtrlSkillButton* button : bar->m_pSkills) {
    if (!button || !button->m_wSkillId) continue;
    bound++;
    const int x0 = button->m_nScreenX, y0 = button->m_nScreenY, w = button->m_nWidth, h = button->m_nHeight;
    ASSERT_GT(w, 2);
    ASSERT_GT(h, 2);
    DrawRoot();
    const std::vector<uint32_t> with = BackBuffer();
    button->SetShow(0);
    DrawRoot();
    const std::vector<uint32_t> without = BackBuffer();
    button->SetShow(1);
    int ring = 0, shown = 0;
    const auto look = [&](int x, int y) {
      const size_t i = static_cast<size_t>(y) * m_nWidth + x;
      ring++;
      if ((with[i] ^ without[i]) & 0xFFFFFF) shown++;
    };
    for (int x = x0 + 1; x < x0 + w - 1; x++) look(x, y0 + 1), look(x, y0 + h - 2);
    for (int y = y0 + 2; y < y0 + h - 2; y++) look(x0 + 1, y), look(x0 + w - 2, y);
    EXPECT_GE(shown * 10, ring * 9) << "skill " << button->m_wSkillId << " at (" << x0 << ", " << y0 << ") " << w << "x"
                                    << h << ": " << shown << " of " << ring << " pixels of its rim show";
  }
  EXPECT_GT(bound, 0);
}

// The skill window's tree shows each of the demo character's skills on a
// key with that key's tag (F1 to F7) under its icon.
TEST_P(WindowCensusTest, TheSkillTreeTagsEverySkillOnAKey) {
  Start(DemoPack(captions), GetParam());
  if (HasFatalFailure()) return;
  Root().Msg(GAMESTATE_GAME, 0, 0);
  GiveDemoSkills();
  Root().Msg(WND_SKILL, 1, 0);
  CControl* wnd = Root().m_pSkillWnd;
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  std::set<int> tagged;
  ForEachShown(wnd, [&](CControl* c) {
    const auto* button = dynamic_cast<const CCtrlSkillButton*>(c);
    if (!button || button->m_byKey < 1 || button->m_byKey > packwriter::DEMO_SKILL_COUNT) return;
    EXPECT_TRUE(button->m_bKeyDrawn) << "skill " << button->m_wSkillId << " on F" << int(button->m_byKey) << " shows no tag";
    if (button->m_bKeyDrawn) tagged.insert(button->m_byKey);
  });
  EXPECT_EQ(tagged, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

// The game panel writes each function button's caption below the button
// row, on the panel: with the panel alone on the screen, each caption's
// place hides what lies behind it (drawn over a black and over a white
// screen it reads the same), so that no caption stands on the bare world.
TEST_P(WindowCensusTest, TheGamePanelsCaptionsStandOnThePanel) {
  Start(DemoPack(captions), GetParam());
  if (HasFatalFailure()) return;
  Root().Msg(GAMESTATE_GAME, 0, 0);
  auto* panel = dynamic_cast<CGamePanelWndQ*>(Root().m_pGamePanel);
  ASSERT_NE(panel, nullptr);
  DrawRootLoaded();
  for (int b = 0; b < CGamePanelWndQ::kButtons; b++) {
    CCtrlButtonS* button = panel->m_pButtons[b];
    ASSERT_NE(button, nullptr);
    const int left = button->m_nScreenX, right = button->m_nScreenX + button->m_nWidth;
    const int top = button->m_nScreenY + button->m_nCaptionOffsetY;
    const SSeen seen = SeenAlone(panel, left, top, right, top + packwriter::CaptionFont::kHeight);
    EXPECT_GT(seen.area, 0) << "button " << b;
    EXPECT_EQ(seen.seen, 0) << "button " << b << ": " << seen.seen << " of the " << seen.area
                            << " pixels of its caption's place at (" << left << ", " << top << ") show what lies behind";
  }
}

// The HUD's monitors and the party window draw within their own places:
// drawn with and without each, the screen differs only inside it (a bar
// that runs past its window's frame draws over the world beside it).
TEST_P(WindowCensusTest, TheHudsMonitorsDrawWithinThemselves) {
  Start(DemoPack(captions), GetParam());
  if (HasFatalFailure()) return;
  Root().Msg(GAMESTATE_GAME, 0, 0);
  // A current pet, so that the pet monitor draws its bars, and a party of
  // two at full health.
  tagGood& pet = g_pCharacter->m_Items[PACKS_PET_EGGS];
  pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
  pet.SetSerial(300);
  pet.m_byWire[GOOD_OFS_PET_MOOD] = 1;
  for (const char* name : {"旅人", "Ann"}) {
    STeamMember member;
    member.wLeader = g_pGameData->m_TeamMembers.empty() ? 1 : 0;
    member.byKept[0] = 100;
    std::snprintf(member.szName, sizeof member.szName, "%s", name);
    g_pGameData->m_TeamMembers.push_back(member);
  }
  DrawRootLoaded();
  if (!Root().m_pTeamWnd) Root().Msg(WND_TEAM, 2, 0);
  DrawRootLoaded();
  ASSERT_NE(Root().m_pTeamWnd, nullptr);
  const auto drawn = [&] {
    DrawRoot();
    return BackBuffer();
  };
  const struct {
    const char* name;
    CControl* wnd;
    bool petMonitor;
  } windows[] = {{"player monitor", Root().m_pPlayerMon, false},
                 {"pet monitor", Root().m_pPetMonitor, true},
                 {"party window", Root().m_pTeamWnd, false}};
  for (const auto& w : windows) {
    ASSERT_NE(w.wnd, nullptr) << w.name;
    const std::vector<uint32_t> with = drawn();
    // The root shows the pet monitor again each frame while it holds it.
    if (w.petMonitor) Root().m_pPetMonitor = nullptr;
    w.wnd->SetShow(0);
    const std::vector<uint32_t> without = drawn();
    if (w.petMonitor) Root().m_pPetMonitor = w.wnd;
    w.wnd->SetShow(1);
    const int left = w.wnd->m_nScreenX, top = w.wnd->m_nScreenY;
    const int right = left + w.wnd->m_nWidth, bottom = top + w.wnd->m_nHeight;
    int inside = 0, outside = 0, farthest = right;
    for (int y = 0; y < m_nHeight; y++) {
      for (int x = 0; x < m_nWidth; x++) {
        const size_t i = static_cast<size_t>(y) * m_nWidth + x;
        if (!((with[i] ^ without[i]) & 0xFFFFFF)) continue;
        if (x >= left && x < right && y >= top && y < bottom) {
          inside++;
        } else {
          outside++;
          farthest = std::max(farthest, x + 1);
        }
      }
    }
    EXPECT_GT(inside, 0) << w.name << " draws nothing";
    EXPECT_EQ(outside, 0) << w.name << " at (" << left << ", " << top << ") " << w.wnd->m_nWidth << "x"
                          << w.wnd->m_nHeight << " draws " << outside << " pixels outside itself (to x " << farthest << ")";
  }
}

// The player monitor's level stands on its badge (the portrait button over
// the portrait's box draws nothing where the level's box lies), its bars lie
// in grooves of the frame (no border of the frame under them), and the
// pet monitor finds its pet's portrait without a pet and with a pet in each
// state.
TEST_P(WindowCensusTest, TheMonitorsLevelBarsAndPetPortraitStandOnTheirPictures) {
  Start(DemoPack(captions), GetParam());
  if (HasFatalFailure()) return;
  Root().Msg(GAMESTATE_GAME, 0, 0);
  DrawRootLoaded();
  CControlContainer* monitor = dynamic_cast<CControlContainer*>(Root().m_pPlayerMon);
  ASSERT_NE(monitor, nullptr);
  CControl* portrait = monitor->FirstChild();
  ASSERT_NE(portrait, nullptr);
  const auto drawn = [&] {
    DrawRoot();
    return BackBuffer();
  };
  const auto at = [&](const std::vector<uint32_t>& screen, int x, int y) {
    return screen[static_cast<size_t>(monitor->m_nScreenY + y) * m_nWidth + monitor->m_nScreenX + x] & 0xFFFFFF;
  };
  constexpr int kLevelX = 65, kLevelY = 47, kLevelWidth = 21, kLevelHeight = 22;
  const std::vector<uint32_t> with = drawn();
  portrait->SetShow(0);
  const std::vector<uint32_t> without = drawn();
  portrait->SetShow(1);
  int covered = 0;
  for (int y = kLevelY; y < kLevelY + kLevelHeight; y++) {
    for (int x = kLevelX; x < kLevelX + kLevelWidth; x++) covered += at(with, x, y) != at(without, x, y);
  }
  EXPECT_EQ(covered, 0) << "the portrait button draws " << covered << " pixels over the level's box";
  // The frame alone where the bars lie (outlines included, to the monitor's
  // edge): one flat groove each, no border or sheet under a bar.
  constexpr int kPlayerMonitorStyle = 146, kBarX = 92, kBarWidth = 73, kBarHeight = 8;
  GetInterfaceTex(packwriter::FramePicture(kPlayerMonitorStyle));
  DrawRootLoaded();  // the picture arrives through the loader
  CTexture* frame = GetInterfaceTex(packwriter::FramePicture(kPlayerMonitorStyle));
  ASSERT_NE(frame, nullptr);
  Begin(0xFF000000);
  monitor->DrawTex(0, 0, frame, 0xFFFFFFFF);
  End();
  const uint32_t* alone = BackTexels();
  for (int barY : {4, 19, 34}) {
    const uint32_t groove = alone[static_cast<size_t>(monitor->m_nScreenY + barY) * m_nWidth + monitor->m_nScreenX + kBarX];
    int other = 0;
    for (int y = barY - 1; y <= barY + kBarHeight; y++) {
      for (int x = kBarX - 1; x <= std::min(kBarX + kBarWidth, monitor->m_nWidth - 1); x++) {
        other += ((alone[static_cast<size_t>(monitor->m_nScreenY + y) * m_nWidth + monitor->m_nScreenX + x] ^ groove) &
                  0xFFFFFF) != 0;
      }
    }
    EXPECT_EQ(other, 0) << "the frame under the bar at y " << barY << " is not one flat groove";
  }

  MissingEntries::Get().Start("pet monitor");
  DrawRootLoaded();
  tagGood& pet = g_pCharacter->m_Items[PACKS_PET_EGGS];
  pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
  pet.SetSerial(300);
  for (BYTE state : {0, 1, 2, 4}) {
    pet.m_byWire[GOOD_OFS_PET_MOOD] = state;
    DrawRootLoaded();
  }
  ListMissing();
  EXPECT_EQ(List(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowCensusTest, ::testing::Values(SScreen{1024, 768}, SScreen{800, 600}),
                         [](const ::testing::TestParamInfo<SScreen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace window_census
