// The loudspeaker panel over the chat area and the mini map's weather button,
// on the harness's root (800 x 600) with a driven clock.
#include <memory>
#include <string>

#include "garden/GardenMgr.h"
#include "gui/HoverTipBox.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "mainwnd/LoudSpeakerWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "mainwnd/WeatherButton.h"
#include "platform/win32/Clock.h"
#include "support/app/MainWndFixture.h"

namespace {

// Runs the panel under a hand-driven clock, so that its placement, its timeout and its picture
// effects follow from the numbers a test sets. SetUp hangs the panel on the root and gives its
// viewer the fixture's own document, whose height then stands for the content. Refresh() marks an
// arrival, UpdatePos() places or hides the panel, and DrawEffect() moves the pictures on by the
// clock. The weather button and the HUD monitor reuse the same root and clock; the monitor test
// looks at the monitor's own panel, not the fixture's.
class LoudSpeakerTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    clock.now = 50000;
    panel = new CLoudSpeakerWnd;
    m_pRoot->AddControl(panel, -1);
    panel->Create(m_pRoot, 0, 0, 0, 0, CS_NOBACK, 0, nullptr);
    ASSERT_NE(panel->m_pViewer, nullptr);
    // From here a test sets the content height by writing doc.m_nHeight, with no text laid out.
    panel->m_pViewer->SetDoc(&doc);
  }
  // The tests fill these pointers by hand, one of them with the address of a local window, so they
  // are cleared before the base fixture takes the root down.
  void TearDown() override {
    g_pChatMainWnd = nullptr;
    m_pRoot->m_pGamePanel = nullptr;
    m_pRoot->m_pExtraMsg = nullptr;
    MainWndTest::TearDown();
  }
  // A result of 0 means the entry is free. The index is not checked, so m_Effects must already
  // hold that entry.
  int Picture(size_t entry) const { return panel->m_Effects[entry].wPicture; }

  platform::ScopedManualClock clock;
  CTextContext doc;
  CLoudSpeakerWnd* panel = nullptr;
};

// The panel stands 5 pixels above the chat area: the game panel, and the chat
// bar unless the chat is in the side window; without the parts it hides.
TEST_F(LoudSpeakerTest, UpdatePosStandsOnTheChatAreaOrHides) {
  CChatMainWnd sideWindow;
  CControl* gamePanel = AddWindow("panel", false);
  gamePanel->ReSize(800, 100);
  CControl* chatBar = AddWindow("chat", false);
  chatBar->ReSize(400, 150);
  // With 32 of content, the first row gives 600 - 150 - 100 - 32 - 5 = 313. With the side window
  // the chat bar no longer counts, even when it exists (fourth row), but the game panel is still
  // required (fifth row).
  const struct {
    bool side, panel, bar;
    int content;
    int top;  // -1: hidden
  } cases[] = {
      {false, true, true, 32, 600 - 150 - 100 - 32 - 5},
      {false, true, true, 64, 600 - 150 - 100 - 64 - 5},  // it grows upward with its content
      {true, true, false, 32, 600 - 100 - 32 - 5},
      {true, true, true, 16, 600 - 100 - 16 - 5},
      {true, false, true, 32, -1},
      {false, true, false, 32, -1},
      {false, false, true, 32, -1},
  };
  for (const auto& c : cases) {
    g_pChatMainWnd = c.side ? &sideWindow : nullptr;
    m_pRoot->m_pGamePanel = c.panel ? gamePanel : nullptr;
    m_pRoot->m_pExtraMsg = c.bar ? chatBar : nullptr;
    doc.m_nHeight = c.content;
    // Refreshing in every round shows the panel again, so a hidden result comes from this row's
    // missing parts and not from the row before.
    panel->Refresh();
    panel->UpdatePos();
    if (c.top < 0) {
      EXPECT_FALSE(panel->m_bShowing) << c.side << c.panel << c.bar;
      EXPECT_FALSE(panel->IsShow());
      EXPECT_EQ(panel->m_nHeight, 0);
      continue;
    }
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(panel->m_nY, c.top) << c.side << c.panel << c.bar << " " << c.content;
    EXPECT_EQ(panel->m_nX, 10);
    EXPECT_EQ(panel->m_nWidth, 400);
    EXPECT_EQ(panel->m_nHeight, c.content);
    // The same rule seen from below: bottom edge plus gap meets the top of the chat area, 313 + 32
    // + 5 = 350 = 600 - 250 in the first row.
    EXPECT_EQ(panel->m_nY + panel->m_nHeight + 5, 600 - (c.side ? 100 : 250));
  }
}

// Both chat area windows are set because UpdatePos() would otherwise hide the panel for want of
// them. The limit is inclusive: at exactly kShowMs the panel still stands, one millisecond later
// it is gone and its height is 0.
TEST_F(LoudSpeakerTest, TheHourAfterTheLastRefreshHidesThePanel) {
  m_pRoot->m_pGamePanel = AddWindow("panel", false);
  m_pRoot->m_pExtraMsg = AddWindow("chat", false);
  doc.m_nHeight = 20;
  panel->Refresh();
  clock.now += CLoudSpeakerWnd::kShowMs;
  panel->UpdatePos();
  EXPECT_TRUE(panel->IsShow());
  EXPECT_EQ(panel->m_nHeight, 20);
  clock.now += 1;
  panel->UpdatePos();
  EXPECT_FALSE(panel->IsShow());
  EXPECT_EQ(panel->m_nHeight, 0);
  // A new line shows it again.
  panel->Refresh();
  EXPECT_TRUE(panel->IsShow());
}

// Each arrival plays 7800-7816, a picture every 80 ms, shows 7817 for one
// frame and frees its entry, which the next arrival takes.
TEST_F(LoudSpeakerTest, ArrivalsRunSideBySideAndReuseFreedEntries) {
  panel->Refresh();
  clock.now += 40;
  panel->Refresh();
  ASSERT_EQ(panel->m_Effects.size(), 2u);
  EXPECT_EQ(Picture(0), 7800);
  EXPECT_EQ(Picture(1), 7800);
  std::vector<int> first;
  // Steps of 10 ms sample each 80 ms picture several times, so only changes are recorded: 7800 to
  // 7817 makes 18. The limit of 200 frames (2000 ms) ends the loop if the entry is never freed;
  // the run needs about 17 x 80 = 1360 ms.
  for (int frame = 0; frame < 200 && Picture(0) != 0; frame++) {
    if (first.empty() || first.back() != Picture(0)) first.push_back(Picture(0));
    clock.now += 10;
    panel->DrawEffect();
  }
  ASSERT_EQ(first.size(), 18u);
  EXPECT_EQ(first.front(), 7800);
  EXPECT_EQ(first.back(), 7817);
  EXPECT_EQ(Picture(0), 0);
  EXPECT_GE(Picture(1), 7816);  // 40 ms behind, still playing
  // Entry 0 is free while entry 1 still plays, so the arrival restarts entry 0 and the list stays
  // at two.
  panel->Refresh();
  ASSERT_EQ(panel->m_Effects.size(), 2u);
  EXPECT_EQ(Picture(0), 7800);
  for (int frame = 0; frame < 20 && Picture(1) != 0; frame++) {
    clock.now += 10;
    panel->DrawEffect();
  }
  EXPECT_EQ(Picture(1), 0);
  EXPECT_NE(Picture(0), 0);
  panel->Refresh();
  EXPECT_EQ(Picture(1), 7800);
  // Both entries are playing now, so this arrival has to add a third.
  panel->Refresh();
  EXPECT_EQ(panel->m_Effects.size(), 3u);
}

// Pictures come in threes per kind, normal, hover and held: 7964 + 3 x kind, so kind 3 gives 7973.
// Kinds above 6 are shown as kind 0, and the forecast reads 0 afterwards.
TEST_F(LoudSpeakerTest, WeatherButtonShowsTheKindItsTipAndOpensTheReport) {
  auto* button = new CWeatherButton;
  m_pRoot->AddControl(button, -1);
  button->Create(m_pRoot, 20, 20, 0, 0, CS_NOBACK, 0, nullptr);
  EXPECT_EQ(button->m_nWidth, 31);
  EXPECT_EQ(button->m_nHeight, 32);
  const struct {
    int kind, picture;
    const char* name;
  } cases[] = {{0, 7964, "晴"}, {3, 7973, "小雨"}, {6, 7982, "大雪"}, {7, 7964, "晴"}, {200, 7964, "晴"}};
  for (const auto& c : cases) {
    CGardenMgr::Forecast(0).m_wKind = static_cast<WORD>(c.kind);
    button->m_bHover = 0;
    EXPECT_EQ(button->CurrentPicture(), c.picture) << c.kind;
    EXPECT_EQ(CGardenMgr::Forecast(0).m_wKind, c.kind > 6 ? 0 : c.kind);
    // A line left by another control must be replaced, not added to: the count below is 2, not 3.
    g_HoverTipBox.AddLine(1, "stale");
    button->OnMouseEnter(5, 5);
    EXPECT_EQ(button->CurrentPicture(), c.picture + 1);
    ASSERT_EQ(g_HoverTipBox.GetLineCount(), 2);
    EXPECT_EQ(g_HoverTipBox.LineText(0), std::string("当前天气：") + c.name);
    EXPECT_EQ(g_HoverTipBox.LineText(1), "点击查看详细天气预报");
    EXPECT_EQ(g_HoverTipBox.Lines()[0].segments[0].color, 6);
    EXPECT_EQ(g_HoverTipBox.Lines()[1].segments[0].color, 4);
    button->OnMouseOut(50, 50, nullptr);
    EXPECT_EQ(button->m_bHover, 0);
    EXPECT_EQ(g_HoverTipBox.GetLineCount(), 0);
  }
  // The last row left the kind at 0, so the held picture is 7964 + 2.
  button->m_bLeftHeld = 1;
  EXPECT_EQ(button->CurrentPicture(), 7966);
  button->OnLeftButtonUp(5, 5);
  EXPECT_NE(m_pRoot->FindAutoWnd(AUTO_GARDEN_WEATHER_REPORT), nullptr);
  // The forecast is reached through a static call and outlives the fixture, so it is put back for
  // later tests.
  CGardenMgr::Forecast(0).m_wKind = 0;
}

}  // namespace

namespace {

// The HUD monitor, opened with the game screen, refreshes its panel on 3076
// type 1, which the root offers to every open window, and draws it each frame
// at its place over the chat area.
TEST_F(LoudSpeakerTest, TheHudMonitorRefreshesAndDrawsItsPanel) {
  m_pRoot->m_nGameState = 0;
  m_pRoot->Msg(GAMESTATE_GAME, 0, 0);
  auto* monitor = static_cast<CMonitorWndQ*>(m_pRoot->m_pMonitorWnd);
  ASSERT_NE(monitor, nullptr);
  CLoudSpeakerWnd* own = monitor->m_pLoudSpeaker;
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->m_bShowing);
  m_pRoot->Msg(BC_MONITOR, 1, 0);
  EXPECT_TRUE(own->m_bShowing);
  ASSERT_EQ(own->m_Effects.size(), 1u);
  ASSERT_NE(m_pRoot->m_pGamePanel, nullptr);
  m_pRoot->m_pExtraMsg = AddWindow("chat", false);
  m_pRoot->m_pExtraMsg->ReSize(400, 150);
  // One millisecond past a single step moves the effect on by exactly one picture when the monitor
  // draws.
  clock.now += CLoudSpeakerWnd::kEffectStepMs + 1;
  monitor->Draw();
  EXPECT_EQ(own->m_Effects[0].wPicture, CLoudSpeakerWnd::kFirstEffectPicture + 1);
  EXPECT_EQ(own->m_nPanelTop, 600 - 150 - m_pRoot->m_pGamePanel->m_nHeight - own->m_nContentHeight - 5);
}

}  // namespace
