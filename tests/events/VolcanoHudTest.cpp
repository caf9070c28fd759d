// The island monitor and the dark wizard: gauges, the altar clock, the wave
// lines, the coin digits, the buttons' windows, the wizard's pictures and
// mana, and where the main window shows them.
#include <gtest/gtest.h>

#include <algorithm>

#include "events/EventsFixture.h"
#include "events/VolcanoHud.h"
#include "model/events/VolcanoIsland.h"
#include "events/VolcanoWnds.h"
#include "engine/core/Audio.h"
#include "gui/CtrlButton.h"
#include "platform/audio/RecordingAudio.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

// Drives the island monitor and the dark wizard the way the game does: open codes go to the root,
// the shared island state is filled by hand or from property records, and the frames' draw log
// shows what the player would see. The windows read that same global state, so changing a field
// between two frames changes the next drawing. Picture sizes are faked before a window opens,
// because placement and gauge heights come from them, and timers need both the frame tick and a
// stamp.
class VolcanoHudTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // The monitor's frame is as high as its buttons need.
    for (int state = 0; state < 2; state++) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(255, state))] = {300, 110};
    }
    test::FakeImages()[test::ImageKey(kInterfacePack, 7706)] = {46, 56};
    // Ten is the frame count that the clock test passes to ClockFrame, so half the time left draws
    // frame 5 of this picture.
    test::FakeImages()[test::ImageKey(kInterfacePack, CVolcanoIslandMonWnd::kClockPicture)] = {38, 45, 0, 0, 10};
    // On the island the main window shows the monitor.
    g_VolcanoIslandMgr.m_byIsland = 1;
  }
  // The frames' draw log after the pictures asked for have loaded.
  std::string DrawLoaded() {
    // The first frame only asks for the pictures, the queue then loads them, and the second frame
    // draws them. Only the second log is returned, so a test never matches text from the frame
    // before loading.
    Frame();
    LoadQueuedTextures();
    return Frame();
  }
  static bool Has(const std::string& log, const std::string& piece) { return log.find(piece) != std::string::npos; }
  // Null when the window is closed or of another class, so the tests assert on it before they use
  // it.
  CVolcanoIslandMonWnd* Monitor() { return dynamic_cast<CVolcanoIslandMonWnd*>(Auto(AUTO_VOLCANO_ISLAND_MON)); }
  CVolcanoWizardWnd* Wizard() { return dynamic_cast<CVolcanoWizardWnd*>(Auto(AUTO_VOLCANO_WIZARD)); }
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
};

// Both windows' classes start flagged: the first of each is placed by its
// class position (0: centred), not at the screen's corner.
TEST_F(VolcanoHudTest, TheMonitorAndTheWizardOpenWhereTheirClassPlacesThem) {
  // The wizard's frame size has to be known before it opens, or there would be no 160 by 180 to
  // centre.
  test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(39, 0))] = {160, 180};
  Send(AUTO_VOLCANO_ISLAND_MON, AUTO_TYPE_OPEN);
  Send(AUTO_VOLCANO_WIZARD, AUTO_TYPE_OPEN);
  ASSERT_NE(Monitor(), nullptr);
  ASSERT_NE(Wizard(), nullptr);
  const int width = g_pGraphic->GetWidth(), height = g_pGraphic->GetHeight();
  EXPECT_EQ(Monitor()->m_nY, (height - 110) / 2);
  // Centring uses the frame picture's full 300 pixels, although the window's own width is 292, as
  // the gauge test checks.
  EXPECT_EQ(Monitor()->m_nX, (width - 300) / 2);
  EXPECT_EQ(Wizard()->m_nX, (width - 160) / 2);
  EXPECT_EQ(Wizard()->m_nY, (height - 180) / 2);
}

TEST_F(VolcanoHudTest, GaugesAndTheAltarClock) {
  // 750 of 1000 on 56 rows gives 750 * 56 / 1000 = 42. More than the cap stops at the full height,
  // and a cap of 0 gives no rows instead of a division by zero. In the last row the product does
  // not fit 32 bits; wrapped, it would give 0 rows instead of 56.
  const struct {
    DWORD exp, cap;
    int h, rows;
  } gauges[] = {{750, 1000, 56, 42}, {5000, 1000, 56, 56}, {5, 0, 56, 0}, {0, 9, 56, 0}, {0xFFFFFFFFu, 0xFFFFFFFFu, 56, 56}};
  for (const auto& g : gauges) EXPECT_EQ(CVolcanoIslandMonWnd::GaugeRows(g.exp, g.cap, g.h), g.rows) << g.exp;
  // Half the time left is frame 5 of 10, the full time is frame 0, and a total of 0 falls back to
  // frame 0.
  EXPECT_EQ(CVolcanoIslandMonWnd::ClockFrame(10, 300, 600), 5);
  EXPECT_EQ(CVolcanoIslandMonWnd::ClockFrame(10, 600, 600), 0);
  EXPECT_EQ(CVolcanoIslandMonWnd::ClockFrame(10, 9, 0), 0);

  Send(AUTO_VOLCANO_ISLAND_MON, AUTO_TYPE_OPEN);
  CVolcanoIslandMonWnd* monitor = Monitor();
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(monitor->m_nWidth, 292);
  monitor->Move(100, 100);
  island.m_dwGemExp = 750;
  island.m_dwGemCap = 1000;
  // Stamp and frame tick are equal, so no time has passed and the full 300 seconds are left. A
  // stamp of 0 would count as no timer at all.
  m_Player.m_dwFrameTick = clock.now;
  island.m_dwAltarSec = 300;
  island.m_dwAltarTotal = 600;
  island.m_dwStamps[0] = clock.now;
  const std::string log = DrawLoaded();
  // The bottom 42 rows at button y + 14.
  EXPECT_TRUE(Has(log, "zoom(3:7706)@108,122x1.00,1.00[0-46]")) << log;
  EXPECT_TRUE(Has(log, "3:7709/5")) << log;
  EXPECT_TRUE(Has(log, "text(未开放)")) << log;
  // Open: no clock, the other title.
  island.m_dwStamps[0] = clock.now - 300000;
  const std::string open = DrawLoaded();
  EXPECT_FALSE(Has(open, "3:7709")) << open;
  EXPECT_TRUE(Has(open, "text(已开放)")) << open;
}

TEST_F(VolcanoHudTest, WaveLinesByModeAndTheCoinDigits) {
  Send(AUTO_VOLCANO_ISLAND_MON, AUTO_TYPE_OPEN);
  ASSERT_NE(Monitor(), nullptr);
  // 75 seconds are written as 1 minute 15. Mode 1 names the wave before this one, 3 - 1 = 2, as
  // the one destroyed, and mode 2 shows the same wave timer as the wizard's time to gather mana.
  island.m_byWave = 3;
  island.m_dwWaveSec = 75;
  m_Player.m_dwFrameTick = clock.now;
  island.m_dwStamps[2] = clock.now;
  island.m_dwCoinTotal = 5;
  const struct {
    BYTE mode;
    std::vector<std::string> lines;
  } modes[] = {
      {0, {"离第3波怪物进攻还有：1分15秒"}},
      {1, {"第2波怪物被消灭后黑暗巫师加快了召唤速度", "离第3波怪物进攻还有：1分15秒"}},
      {2, {"黑暗巫师正聚集魔力关闭祭坛", "离黑暗巫师聚集足够魔力还有：1分15秒"}},
      {3, {}},
  };
  for (const auto& m : modes) {
    island.m_byMonitorMode = m.mode;
    const std::string log = DrawLoaded();
    for (const std::string& line : m.lines) EXPECT_TRUE(Has(log, "text(" + line + ")")) << int(m.mode) << log;
    // Each of the countdown lines contains this piece, so its absence in mode 3 shows that no
    // countdown is drawn there.
    EXPECT_EQ(Has(log, "还有"), !m.lines.empty()) << int(m.mode);
    // "5" is picture 4282 + '5'.
    EXPECT_TRUE(Has(log, "3:4335")) << int(m.mode);
  }
}

TEST_F(VolcanoHudTest, ButtonsOpenTheirWindows) {
  Send(AUTO_VOLCANO_ISLAND_MON, AUTO_TYPE_OPEN);
  CVolcanoIslandMonWnd* monitor = Monitor();
  ASSERT_NE(monitor, nullptr);
  monitor->Move(0, 0);
  const struct {
    // The altar button looks at the stage first: stage 1 opens the experience window even with 100
    // seconds left. Otherwise no time left counts as open only with a total, so 0 of 600 is open
    // while 0 of 0 is closed.
    const char* name;
    BYTE altar;
    DWORD total;
    int button;
    UINT opens;
    DWORD left;
  } cases[] = {{"gem", 0, 0, CVolcanoIslandMonWnd::BUTTON_GEM, AUTO_SOLE_BALL, 100},
               {"closed altar", 0, 600, CVolcanoIslandMonWnd::BUTTON_ALTAR, AUTO_PUB_SOUL_BALL_CLOSE, 100},
               {"no altar timer", 0, 0, CVolcanoIslandMonWnd::BUTTON_ALTAR, AUTO_PUB_SOUL_BALL_CLOSE, 0},
               {"open altar", 0, 600, CVolcanoIslandMonWnd::BUTTON_ALTAR, AUTO_PUB_SOUL_BALL_OPEN, 0},
               {"altar stage while the timer runs", 1, 600, CVolcanoIslandMonWnd::BUTTON_ALTAR, AUTO_PUB_SOUL_BALL_EXP, 100}};
  m_Player.m_dwFrameTick = clock.now;
  island.m_dwStamps[0] = clock.now;
  for (const auto& c : cases) {
    island.m_byAltar = c.altar;
    island.m_dwAltarTotal = c.total;
    island.m_dwAltarSec = c.left;
    CCtrlButtonS* button = monitor->m_pButtons[c.button];
    ASSERT_NE(button, nullptr);
    Click(button->m_nScreenX + 3, button->m_nScreenY + 3);
    auto* opened = dynamic_cast<CVolcanoScriptBassWnd*>(Auto(c.opens));
    ASSERT_NE(opened, nullptr) << c.name;
    // The opened window keeps the centre of the button that raised it as its anchor point.
    EXPECT_EQ(opened->m_nPosX, button->m_nScreenX + button->m_nWidth / 2) << c.name;
    EXPECT_EQ(opened->m_nPosY, button->m_nScreenY + button->m_nHeight / 2) << c.name;
    // Two cases in a row expect the closed-altar window. Left open, the first one would satisfy
    // the lookup of the second.
    Send(c.opens, AUTO_TYPE_CLOSE);
  }
  // The coin button offers the revive coin; buying sends 848 (3121, 0, 1).
  CCtrlButtonS* coin = monitor->m_pButtons[CVolcanoIslandMonWnd::BUTTON_COIN];
  Click(coin->m_nScreenX + 3, coin->m_nScreenY + 3);
  auto* sale = dynamic_cast<CAutoSaleWnd*>(Auto(AUTO_AUTO_SALE));
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->m_wItem, 3121);
  EXPECT_EQ(sale->m_nScript, 11);
  EXPECT_EQ(sale->m_nX, 445 - 30);
  // Drops what the earlier clicks may have sent, since the check below compares the whole list and
  // allows exactly one message.
  ForgetSent();
  Click(sale->m_pBuy->m_nScreenX + 2, sale->m_pBuy->m_nScreenY + 2);
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(848, 0, 3121, 0, 1)});
  // The gauges' tips follow properties 1 to 4.
  const std::string props = gamescript::PropRecord(1, gamescript::Le32(4321));
  // The monitor is still open and no frame runs before the check, so the new value has to reach
  // the tip without a redraw.
  island.ParseProperty(reinterpret_cast<const BYTE*>(props.data()), static_cast<int>(props.size()));
  EXPECT_NE(std::string(monitor->m_pButtons[CVolcanoIslandMonWnd::BUTTON_GEM]->GetTips()).find("4321"), std::string::npos);
}

TEST_F(VolcanoHudTest, TheWizardFlashesOnAWaveAndShowsItsMana) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  // The altar stage with mana shows the wizard.
  island.m_byAltar = 1;
  island.m_byWizardMana = 5;
  Send(AUTO_VOLCANO_WIZARD, AUTO_TYPE_OPEN);
  ASSERT_NE(Wizard(), nullptr);
  const struct {
    // Waves 4 to 7 share a picture in pairs, 8 to 10 have one each, and a number past the last
    // wave falls back to the picture of wave 0.
    int wave, picture;
  } pictures[] = {{0, 7713}, {3, 7713}, {4, 7714}, {5, 7714}, {6, 7715}, {7, 7715}, {8, 7716}, {9, 7717}, {10, 7718}, {11, 7713}};
  for (const auto& p : pictures) EXPECT_EQ(CVolcanoWizardWnd::WavePicture(p.wave), p.picture) << p.wave;

  // A wave flashes for 2 s with sound 40 only in monitor mode 0.
  Frame();
  // Mode 0 comes last: its flash stays set, and with it first the checks for modes 1 and 2 would
  // find a flash that is not theirs.
  for (BYTE mode : {1, 2, 0}) {
    island.m_byMonitorMode = mode;
    const std::string wave = gamescript::PropRecord(12, "\x04");
    island.ParseProperty(reinterpret_cast<const BYTE*>(wave.data()), static_cast<int>(wave.size()));
    EXPECT_EQ(Wizard()->m_dwFlash != 0, mode == 0) << int(mode);
  }
  // The sound number is the second argument of a recorded call; the size is tested first because
  // other calls may have fewer.
  const auto sound40 = [](const platform::AudioCall& c) { return c.args.size() > 1 && c.args[1] == 40; };
  EXPECT_EQ(std::count_if(audio.calls.begin(), audio.calls.end(), sound40), 1);
  // The recorder is a local object, so the global pointer is taken off it before it goes out of
  // scope.
  g_pAudio = nullptr;
  EXPECT_TRUE(Has(DrawLoaded(), "3:7712"));
  // Steps past the 2000 ms of the flash, after which the picture of wave 4, set by the record
  // above, takes over from 7712.
  Frames(2, 2001);
  EXPECT_EQ(Wizard()->m_dwFlash, 0u);
  EXPECT_TRUE(Has(DrawLoaded(), "3:7714"));

  const struct {
    BYTE mana, wave;
    bool level;
    int levelPicture;
  } manas[] = {{10, 4, true, 7726}, {8, 10, false, 0}, {3, 3, true, 7720}};
  // The rows fit 7720 + mana - wave: 10 - 4 = 6 gives 7726 and 3 - 3 = 0 gives 7720. With mana 8
  // below wave 10 no level picture is expected, but 7719 is drawn in all three rows.
  for (const auto& m : manas) {
    island.m_byWizardMana = m.mana;
    island.m_byWave = m.wave;
    const std::string log = DrawLoaded();
    EXPECT_TRUE(Has(log, "3:7719")) << int(m.mana);
    if (m.level) EXPECT_TRUE(Has(log, "3:" + std::to_string(m.levelPicture))) << int(m.mana);
    // Only has weight in the row without a level, where it rules out 7720.
    EXPECT_FALSE(Has(log, "3:7720") && !m.level) << int(m.mana);
    EXPECT_EQ(Wizard()->m_pHover->m_nX, -20);
  }
}

}  // namespace
}  // namespace events_test
