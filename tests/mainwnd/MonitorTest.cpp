// The HUD monitor on a driven clock: its buttons, the status lines and their
// colour groups, the marble blink, the clock and the large countdown, the
// easy-play, auto-fight and time-count machines, the online award, the
// menus and the assistant.
#include <algorithm>
#include <string>
#include <vector>

#include "events/VolcanoWnds.h"
#include "engine/core/Audio.h"
#include "engine/core/Config.h"
#include "engine/core/SharedTables.h"
#include "model/events/EventData.h"
#include "gui/CtrlButton.h"
#include "gui/MenuManager.h"
#include "model/help/HelpState.h"
#include "mainwnd/HudFixture.h"
#include "mainwnd/LoudSpeakerWnd.h"
#include "model/pk/PKMgr.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/win32/Clock.h"
#include "shop/HotItems.h"
#include "world/AutoFight.h"
#include "world/AutoSendMail.h"

namespace {

using hud_test::SRequest;

constexpr DWORD kAutoPlayAllowed = 1 << 10;
constexpr DWORD kContracts = 1 << 11;
constexpr int kRed = 31, kNormal = 251;

// The interface sounds played, by id.
std::vector<intptr_t> Sounds(const platform::RecordingAudio& audio) {
  std::vector<intptr_t> ids;
  for (const auto& c : audio.calls) {
    if (c.args.size() == 7 && c.args[0] == 1) ids.push_back(c.args[1]);
  }
  return ids;
}

class MonitorTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BuildShareText();
    clock.now = 100000;
    g_pGameData->m_dwColorTable[kNormal] = 0xFF00FF00;
    g_pGameData->m_dwColorTable[kRed] = 0xFFFF0000;
  }
  void TearDown() override {
    g_AutoSendMail.SetActive(false);
    g_VolcanoIslandMgr = CVolcanoIslandMgr();
    CMonitorWndQ::LastShownSecond() = -1;
    HudTest::TearDown();
    FreeShareText();
  }
  std::vector<SHudText> Lines() {
    std::vector<SHudText> lines;
    bool warn = false;
    monitor->BuildStatusLines(lines, warn);
    return lines;
  }
  const SHudText* Line(const std::string& start) {
    static std::vector<SHudText> lines;
    lines = Lines();
    for (const SHudText& l : lines) {
      if (l.strText.rfind(start, 0) == 0) return &l;
    }
    return nullptr;
  }
  void Timed(int kind, DWORD seconds) { m_Player.m_Values.SetTimedState(kind, seconds, clock.now); }
  std::vector<std::string> MenuTexts() {
    std::vector<std::string> out;
    const CMenuManager& menu = g_pGameData->m_MenuManager;
    for (int i = 0; i < menu.GetCount(); i++) {
      tagMenuItem item{};
      menu.GetItem(i, item);
      out.push_back(std::to_string(item.dwCode) + "/" + std::to_string(item.nIndex) + "/" +
                    std::to_string(item.nSubIndex) + " " + item.szText);
    }
    return out;
  }
  bool ToMonitor(UINT code, intptr_t type = 0, intptr_t data = 0) { return monitor->Msg(code, type, data); }
  std::string Drawn() {
    test::DrawLog().clear();
    DrawFrame();
    LoadQueuedTextures();
    test::DrawLog().clear();
    DrawFrame();
    return test::JoinDrawLog();
  }

  platform::ScopedManualClock clock;
  CMonitorWndQ* monitor = nullptr;
};

TEST_F(MonitorTest, ButtonsRunRightToLeftInTwoRows) {
  m_Player.m_SelfHelper.SetStatusWord(1 << 9);
  g_AutoSendMail.SetActive(true);
  monitor = OpenMonitor();
  EXPECT_EQ(monitor->m_nWidth, 800);
  const int rows[2][6] = {{1, 6, 7, 8, 9, 10}, {11, 12, 14, 15, 16, -1}};
  for (int r = 0; r < 2; r++) {
    int right = 800 - 120;
    for (int slot : rows[r]) {
      if (slot < 0) break;
      CCtrlButtonS* b = monitor->m_pButtons[slot];
      ASSERT_NE(b, nullptr) << slot;
      EXPECT_EQ(b->m_nX + b->m_nWidth, right) << slot;
      EXPECT_EQ(b->m_nY, r ? 60 : 25) << slot;
      EXPECT_EQ(b->m_fScale, 0.8f);
      EXPECT_EQ(b->m_bBlink, 1);
      EXPECT_EQ(b->m_nNewbieMaskStep, slot == 6 ? 34 : 47) << slot;
      right = b->m_nX;
    }
  }
  for (int slot : {0, 2, 3, 4, 5, 13}) EXPECT_EQ(monitor->m_pButtons[slot], nullptr) << slot;
  EXPECT_EQ(monitor->m_pButtons[1]->GetState(), 1);
  EXPECT_EQ(monitor->m_pButtons[8]->m_nGardenGuideAimStep, 26);
  EXPECT_EQ(monitor->m_pButtons[11]->m_nHomeGuideAimStep, 10);
  // A click clears the button's flash flag.
  Send(CN_CLICK, 0, reinterpret_cast<intptr_t>(monitor->m_pButtons[16]));
  EXPECT_EQ(monitor->m_pButtons[16]->m_bBlink, 0);
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{908}));
  // On the volcano island only the mall button stays.
  g_VolcanoIslandMgr.m_byIsland = 1;
  DrawFrame();
  for (int slot : {1, 7, 8, 9, 10, 11, 12, 14, 16}) EXPECT_FALSE(monitor->m_pButtons[slot]->IsShow()) << slot;
  EXPECT_TRUE(monitor->m_pButtons[6]->IsShow());
  // Without status bit 9 there is no easy-play button.
  m_pRoot->CloseMember(m_pRoot->m_pMonitorWnd);
  m_Player.m_SelfHelper.SetStatusWord(0);
  monitor = OpenMonitor();
  EXPECT_EQ(monitor->m_pButtons[1], nullptr);
  EXPECT_EQ(monitor->m_pButtons[6]->m_nX + monitor->m_pButtons[6]->m_nWidth, 680);
}

TEST_F(MonitorTest, TheAssistantStartsInItsPlaceAndItsPlaceIsWrittenNotRead) {
  SetConfigInt("ElfX", 3);
  SetConfigInt("ElfY", 4);
  monitor = OpenMonitor();
  EXPECT_EQ(monitor->m_nAssistantX, 665);
  EXPECT_EQ(monitor->m_nAssistantY, 455);
  monitor->m_nAssistantX = 300;
  m_pRoot->CloseMember(m_pRoot->m_pMonitorWnd);
  EXPECT_EQ(GetConfigInt("ElfX", 0), 300);
  EXPECT_EQ(GetConfigInt("ElfY", 0), 455);
  m_pGraphic->SetSize(1024, 768);
  monitor = OpenMonitor();
  EXPECT_EQ(monitor->m_nAssistantX, 927);
  EXPECT_EQ(monitor->m_nAssistantY, 615);
}

TEST_F(MonitorTest, ColourGroupsTurnOnTheRoundedUpMinutes) {
  monitor = OpenMonitor();
  m_Player.m_Items[PACKS_PET_EGGS + 0].Clear(77);
  m_Player.m_Items[PACKS_PET_EGGS + 0].m_byWire[0] = 1;  // a pet
  m_Player.m_Items[PACKS_PET_EGGS + 0].m_byWire[GOOD_OFS_PET_MOOD] = 1;  // the current one
  m_Player.m_SelfHelper.SetStatusWord(kAutoPlayAllowed);
  global.m_AutoPick.SetAutoFlagOn(AUTOPICK_AUTO_FIGHT, true);
  m_Player.m_Values.byExpRate = 15;
  m_Player.m_Values.byPetRate = 3;
  m_Player.m_Values.wKillBonus = 50;
  m_Player.m_SelfHelper.SetAutoHoodle(1);
  m_Player.m_Values.nMarbles = 12;
  Timed(TIMED_BATTLE_EXP, 2 * 3600);
  Timed(TIMED_BLESSING, 59 * 60);  // 59 rounded-up minutes: below the hour
  Timed(TIMED_PET_INTIMACY, 3 * 3600);
  Timed(TIMED_AUTO_FIGHT, 5 * 3600);
  Timed(TIMED_FOURFOLD_EXP, 3 * 3600);
  Timed(TIMED_KILL_BONUS, 3 * 3600);
  struct SExpect {
    const char* text;
    int x, y;
    DWORD colour;
  } expected[] = {
      {"150% 战斗经验时间 2:00", 10, 75, 0xFF00FF00},
      {"可用弹珠12颗", 154, 75, 0xFF00FF00},
      {"祝福时间  0:59", 10, 91, 0xFFFF0000},
      {"3倍宠物亲密度时间 3:00", 154, 91, 0xFFFF0000},
      {"自动战斗时间  5:00", 10, 107, 0xFFFF0000},
      {"自动战斗状态", 154, 107, 0xFFFF0000},
      {"400% 战斗经验时间 3:00", 10, 123, 0xFFFF0000},
      {"150%杀怪经验加成时间 3:00", 154, 123, 0xFFFF0000},
  };
  std::vector<SHudText> lines = Lines();
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); i++) {
    EXPECT_EQ(lines[i].strText, expected[i].text) << i;
    EXPECT_EQ(lines[i].nX, expected[i].x) << i;
    EXPECT_EQ(lines[i].nY, expected[i].y) << i;
    EXPECT_EQ(lines[i].dwColor, expected[i].colour) << i;
  }
  // One second more of blessing is an hour rounded up: the group stays green.
  Timed(TIMED_BLESSING, 59 * 60 + 1);
  EXPECT_EQ(Line("祝福")->dwColor, 0xFF00FF00u);
  EXPECT_EQ(Line("400%")->dwColor, 0xFF00FF00u);
  // Battle experience under ten minutes turns the pregnancy lines, not the marbles.
  m_Player.SetSex(1);
  global.m_nPregnancy = 604800 - 30;
  global.m_nPregnancyEffect = 4;
  global.m_nPregnancyEffectTime = 600;
  Timed(TIMED_BATTLE_EXP, 9 * 60);
  EXPECT_EQ(Line("150% 战斗")->dwColor, 0xFFFF0000u);
  EXPECT_EQ(Line("可用弹珠")->dwColor, 0xFF00FF00u);
  EXPECT_EQ(Line("怀孕 宝贝计划 1")->dwColor, 0xFFFF0000u);
  EXPECT_EQ(Line("孕期 防御下降 20% 10分")->nY, 107);
  EXPECT_EQ(Line("祝福")->nY, 123);
  // Times run out on the clock.
  clock.Advance(9 * 60 * 1000);
  EXPECT_EQ(Line("150% 战斗"), nullptr);
  EXPECT_EQ(Line("可用弹珠")->nX, 10);
}

TEST_F(MonitorTest, TheMarbleLineBlinksWithOneMarbleLeft) {
  monitor = OpenMonitor();
  m_Player.m_SelfHelper.SetAutoHoodle(1);
  m_Player.m_Values.nMarbles = 1;
  const std::pair<DWORD, DWORD> alphas[] = {{0, 255}, {96, 167}, {192, 79}, {288, 167}, {384, 255}, {500, 255}, {768 + 192, 79}};
  for (const auto& [t, alpha] : alphas) {
    clock.now = 768 * 200 + t;
    EXPECT_EQ(Line("可用弹珠")->dwColor >> 24, alpha) << t;
  }
  m_Player.m_Values.nMarbles = 2;
  EXPECT_EQ(Line("可用弹珠")->dwColor, 0xFF00FF00u);
  m_Player.m_SelfHelper.SetAutoHoodle(0);
  m_Player.m_Values.dwMarbleWord2 = 1;
  EXPECT_EQ(Line("可用弹珠")->dwColor, 0xFF808080u);
}

TEST_F(MonitorTest, ClockAndCountdownMachines) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  monitor = OpenMonitor();
  m_Player.m_Values.dwPlayerClock = 50000;
  EXPECT_EQ(monitor->ClockValue(), -1);
  // 3104 data 2: a count-up clock from now.
  Send(BC_TIME_COUNT, 0, 2);
  m_Player.m_Values.dwPlayerClock = 50000 + 75 * 1000;
  EXPECT_EQ(monitor->ClockValue(), 75000);
  const std::string frame = Drawn();
  // "1:15": four pictures from x 460 - 32, 17 apart, at y 24.
  for (const char* want : {"3:4331)@428,24", "3:4329)@445,24", "3:4331)@462,24", "3:4335)@479,24"}) {
    EXPECT_NE(frame.find(want), std::string::npos) << want;
  }
  // Data 3: a count-down clock of the type's length.
  Send(BC_TIME_COUNT, 10000, 3);
  m_Player.m_Values.dwPlayerClock += 4000;
  EXPECT_EQ(monitor->ClockValue(), 6000);
  m_Player.m_Values.dwPlayerClock += 6000;
  EXPECT_EQ(monitor->ClockValue(), -1);
  // The arena's time comes first.
  m_Player.SetMapPKType(21);
  // The challengers arrived a second ago with a countdown of 60 s.
  CPKMgr::m_ChallengeList.m_dwTick = clock.now - 1000;
  CPKMgr::m_ChallengeList.m_wParam = 60;
  Send(BC_TIME_COUNT, 0, 2);
  EXPECT_EQ(monitor->ClockValue(), 59000);
  m_Player.SetMapPKType(0);
  // Data 1: the countdown in mode 1, which turns into a count-up clock at its end.
  Send(BC_TIME_COUNT, 2500, 1);
  EXPECT_EQ(monitor->ClockValue(), -1);  // the clock stops while the countdown runs
  monitor->DrawTimeCount();
  clock.Advance(600);
  monitor->DrawTimeCount();
  clock.Advance(1000);
  monitor->DrawTimeCount();
  clock.Advance(1000);
  monitor->DrawTimeCount();
  EXPECT_EQ(Sounds(audio), (std::vector<intptr_t>{17, 17, 18}));
  EXPECT_EQ(monitor->m_dwCountStart, 0u);
  EXPECT_TRUE(monitor->m_bCountUp);
  // Mode 2 simply disappears.
  Send(BC_TIME_COUNT, 1000, 4);
  clock.Advance(1000);
  monitor->DrawTimeCount();
  EXPECT_EQ(monitor->m_dwCountStart, 0u);
  EXPECT_FALSE(monitor->m_bCountUp);
  // Data 0 clears everything.
  Send(BC_TIME_COUNT, 0, 2);
  Send(BC_TIME_COUNT, 0, 0);
  EXPECT_EQ(monitor->ClockValue(), -1);
  g_pAudio = nullptr;
}

TEST_F(MonitorTest, TheLargeCountdownShrinksAndFades) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  monitor = OpenMonitor();
  Send(BC_COUNTDOWN, 12000, 2);
  test::FakeImages()[test::ImageKey(3, 3197)] = {40, 50};
  test::FakeImages()[test::ImageKey(3, 3198)] = {40, 50};
  monitor->DrawTimeCount();
  LoadQueuedTextures();
  clock.Advance(250);  // 11,750 ms left: 11 s and three quarters
  test::DrawLog().clear();
  monitor->DrawTimeCount();
  const std::string log = test::JoinDrawLog();
  // Scale 0.6 + 0.4 x 0.75 = 0.9; the first digit centred on (400, 300), the next 57 pixels on.
  EXPECT_NE(log.find("zoom(3:3197)@382,278x0.90,0.90#BFFFFFFF"), std::string::npos) << log;
  EXPECT_NE(log.find("zoom(3:3197)@439,278x0.90,0.90#BFFFFFFF"), std::string::npos) << log;
  EXPECT_EQ(Sounds(audio), (std::vector<intptr_t>{17, 17}));  // once per second shown
  g_pAudio = nullptr;
}

TEST_F(MonitorTest, EasyPlayAndAutoFightChoices) {
  monitor = OpenMonitor();
  m_Player.SetLevel(12);
  m_Player.m_SelfHelper.SetStatusWord(kAutoPlayAllowed);
  monitor->m_pButtons[1] = nullptr;
  // The easy-play menu by the player's state.
  Send(CN_CLICK, 0, 0);
  monitor->Msg(CN_CLICK, 0, 0);
  m_Player.m_SelfHelper.SetStatusWord(kAutoPlayAllowed | (1 << 9));
  m_pRoot->CloseMember(m_pRoot->m_pMonitorWnd);
  monitor = OpenMonitor();
  Send(CN_CLICK, 0, reinterpret_cast<intptr_t>(monitor->m_pButtons[1]));
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{
                             "3100/0/0 设置自动战斗", "3100/2/0 购买双倍经验卡", "3100/3/1 开启智能使用弹珠",
                             "3100/4/1 开启智能送信", "3100/5/1 高级设置", "3096/1/0 领取一小时祝福",
                             "3096/2/0 领取两小时祝福", "3096/5/0 领取五小时祝福", "526/0/0 关闭"}));
  // 3100 type 0 without contracts toggles automatic play; smart mail goes off.
  g_AutoSendMail.SetActive(false);
  Send(BC_EASY_PLAY, 0);
  EXPECT_EQ(global.m_AutoPick.IsAutoFlagOn(0), 1);
  // Smart mail while fighting asks first; its answer switches mail on and fighting off.
  Send(BC_EASY_PLAY, 4);
  EXPECT_FALSE(g_AutoSendMail.IsActive());
  Send(BC_AUTO_FIGHT_CHOICE, 4);
  EXPECT_TRUE(g_AutoSendMail.IsActive());
  EXPECT_EQ(global.m_AutoPick.IsAutoFlagOn(0), 0);
  // With mail on, type 0 asks before fighting; the answer switches mail off.
  Send(BC_EASY_PLAY, 0);
  EXPECT_EQ(global.m_AutoPick.IsAutoFlagOn(0), 0);
  Send(BC_AUTO_FIGHT_CHOICE, 0);
  EXPECT_EQ(global.m_AutoPick.IsAutoFlagOn(0), 1);
  EXPECT_FALSE(g_AutoSendMail.IsActive());
  // With contracts: a contract holder starts or stops it at the server.
  m_Player.m_SelfHelper.SetStatusWord(m_Player.m_SelfHelper.GetStatusWord() | kContracts);
  m_Player.m_Values.nContractState = 1;
  ForgetSent();
  Send(BC_AUTO_FIGHT_CHOICE, 0, 0);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 1104);
  EXPECT_EQ(Sent()[0].p1, 3);  // stop: automatic play is on
  // The server's word: data 1 sets automatic play by the contract state.
  Send(BC_AUTO_FIGHT_CHOICE, 0, 1);
  EXPECT_EQ(global.m_AutoPick.IsAutoFlagOn(0), 1);
  m_Player.m_Values.nContractState = 2;
  Send(BC_AUTO_FIGHT_CHOICE, 0, 1);
  EXPECT_EQ(global.m_AutoPick.IsAutoFlagOn(0), 0);
  // Smart mail on with a held contract: the contract is stopped.
  m_Player.m_Values.nContractState = 1;
  g_AutoSendMail.SetActive(false);
  ForgetSent();
  Send(BC_AUTO_FIGHT_CHOICE, 4);
  EXPECT_EQ(m_Player.m_Values.nContractState, 2);
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{1104}));
  // Without a contract the contract window opens.
  m_Player.m_Values.nContractState = 0;
  Send(BC_AUTO_FIGHT_CHOICE, 0, 0);
  EXPECT_NE(m_pRoot->m_pDarkContract, nullptr);
  // Marbles: none usable alerts, some usable asks with their count.
  const int boxes = CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount();
  Send(BC_EASY_PLAY, 3);
  m_Player.m_Values.nUsableMarbles = 4;
  Send(BC_EASY_PLAY, 3);
  EXPECT_EQ(CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount(), boxes + 2);
  // The double-experience card and the settings.
  Send(BC_EASY_PLAY, 2);
  auto* confirm = dynamic_cast<CHotSaleConfirmWnd*>(Auto(AUTO_HOT_SALE_CONFIRM));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->m_wItem, 3233);
}

TEST_F(MonitorTest, TheOnlineAwardCountsDownAndEnds) {
  monitor = OpenMonitor();
  BYTE message[12] = {0x10, 0x27, 0, 0, 0x55, 0x55, 2, 0};  // 10,000 ms, award word 2
  Send(BC_MONITOR, 4, reinterpret_cast<intptr_t>(message));
  EXPECT_EQ(monitor->m_bAwardPending, 1);
  EXPECT_EQ(monitor->m_nAwardNumber, 3);
  // The end passes while nothing is drawn: the next frame forgets it.
  clock.Advance(10000);
  DrawFrame();
  EXPECT_EQ(monitor->m_bAwardPending, 0);
  // A delay of 0 cancels.
  Send(BC_MONITOR, 4, reinterpret_cast<intptr_t>(message));
  BYTE none[12] = {};
  Send(BC_MONITOR, 4, reinterpret_cast<intptr_t>(none));
  EXPECT_EQ(monitor->m_bAwardPending, 0);
}

TEST_F(MonitorTest, HintsGuildsAndVisits) {
  monitor = OpenMonitor();
  // A hint line (kind 16) reaches the monitor's hints through 3076 type 0.
  global.m_TalkMgr.PushLineMsg(16, "a hint", 0);
  ASSERT_EQ(monitor->m_SysHint.m_Lines.size(), 1u);
  EXPECT_EQ(monitor->m_SysHint.m_Lines[0].strText, "a hint");
  Send(BC_MONITOR, 1);
  EXPECT_TRUE(monitor->m_pLoudSpeaker->m_bShowing);
  EXPECT_EQ(monitor->m_pLoudSpeaker->m_Effects.size(), 1u);
  ForgetSent();
  Send(BC_MONITOR, 3);
  EXPECT_EQ(g_bHundredGridRequested, 1);
  g_bHundredGridRequested = 0;
  Send(BC_BLESSING, 0);
  Send(BC_BLESSING, 5);
  Send(BC_GUILD_RANK);
  Send(BC_VISIT_GARDEN, 0, reinterpret_cast<intptr_t>("Ann"));
  Send(BC_VISIT_RESTAURANT, 0, reinterpret_cast<intptr_t>("Bob"));
  const std::vector<SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].type, 256);
  EXPECT_EQ(sent[1].type, 289);
  EXPECT_EQ(sent[1].p3, 5);
  EXPECT_EQ(sent[2].type, 1305);
  EXPECT_EQ(sent[3].type, 884);
  EXPECT_EQ(sent[3].p1, 4);
  EXPECT_EQ(sent[3].body, "Ann");
  EXPECT_EQ(sent[4].type, 886);
  EXPECT_EQ(sent[4].p1, 5);
  EXPECT_EQ(sent[4].body, "Bob");
  // Guild functions: the list is asked for; without a guild an alert.
  ForgetSent();
  const int boxes = CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount();
  Send(BC_GUILD_FUNCTIONS);
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{883}));
  EXPECT_EQ(Sent()[0].p1, 100);
  EXPECT_EQ(CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount(), boxes + 1);
  m_Player.m_GuildMgr.groups.push_back(GuildGroup{"g", {}});
  g_pGameData->m_GuildData.SetGuildName("g");
  ForgetSent();
  Send(BC_GUILD_FUNCTIONS);
  EXPECT_TRUE(Sent().empty());
  EXPECT_NE(m_pRoot->FindAutoWnd(AUTO_GUILD_FUN), nullptr);
  // The guild menu offers joining only without a guild.
  monitor->CallGuildMenu();
  EXPECT_EQ(MenuTexts().size(), 3u);
  // The treasure bag: with one in the bag a question, else the automatic sale.
  Send(BC_MONITOR, 2);
  EXPECT_NE(Auto(AUTO_AUTO_SALE), nullptr);
  ASSERT_NE(dynamic_cast<CAutoSaleWnd*>(Auto(AUTO_AUTO_SALE)), nullptr);
  EXPECT_EQ(dynamic_cast<CAutoSaleWnd*>(Auto(AUTO_AUTO_SALE))->m_wItem, 3656);
  // The garden and restaurant hint states.
  monitor->SetGardenState(3);
  EXPECT_EQ(monitor->m_nGardenState, 3);
  monitor->SetGardenState(5);
  EXPECT_EQ(monitor->m_nGardenState, 0);
  // Entering the game refreshes the restaurant and community hints.
  m_Player.m_Values.dwFeatureFlags = 2;
  hub.SEND_Game_EnterGame();
  EXPECT_EQ(monitor->m_nRestaurantState, 1);
  EXPECT_EQ(monitor->m_nVeltrimState, 2);
  m_Player.m_Values.dwFeatureFlags = 1;
  hub.SEND_Game_EnterGame();
  EXPECT_EQ(monitor->m_nRestaurantState, 2);
  EXPECT_EQ(monitor->m_nVeltrimState, 1);
  // The last-minute warning's answer keeps the player in the game.
  m_Player.m_Values.bContractLeave = 1;
  Send(BC_CONTRACT_WARNING_OK);
  EXPECT_EQ(m_Player.m_Values.bContractLeave, 0);
}

TEST_F(MonitorTest, TheAssistantMenuHidesAndMovesIt) {
  g_nHelpAssistantAvailable = 1;
  test::FakeImages()[test::ImageKey(kInterfacePack, CAssistant::kPicture)] = {88, 96};
  monitor = OpenMonitor();
  ASSERT_NE(monitor->m_pAssistantButton, nullptr);
  DrawFrame();
  LoadQueuedTextures();  // the picture arrives after the frame that asks for it
  DrawFrame();
  EXPECT_EQ(monitor->m_rcAssistant.left, 665);
  EXPECT_EQ(monitor->m_rcAssistant.right, 88);
  // A right click on the picture opens its menu.
  Feed(265, 700, 500);
  Feed(266, 700, 500);
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"1312/5/0 隐藏", "1312/7/0 换个地方站"}));
  // Moving: the picture follows the pointer until the next button.
  Send(MW_ASSISTANT, 7);
  Feed(260, 300, 200);
  EXPECT_EQ(monitor->m_nAssistantX, 256);
  EXPECT_EQ(monitor->m_nAssistantY, 156);
  Feed(262, 300, 200);
  EXPECT_EQ(monitor->m_bMoveAssistant, 0);
  // Hiding: the farewell and the setting off; the picture is gone next frame.
  Send(MW_ASSISTANT, 5, 0);
  EXPECT_NE(monitor->m_dwAssistantHidden, 0u);
  EXPECT_EQ(g_pGameData->m_Config.m_bElfOn, 0);
  DrawFrame();
  EXPECT_EQ(monitor->m_rcAssistant.right, 0);
  Send(MW_ASSISTANT, 5, 1);
  EXPECT_EQ(monitor->m_dwAssistantHidden, 0u);
  EXPECT_EQ(g_pGameData->m_Config.m_bElfOn, 1);
  // Automatic words every five seconds.
  // Automatic words every five seconds: a random short tip when none is queued.
  global.m_AssTip.ClearTips();
  const DWORD before = monitor->m_dwWordsTick;
  clock.Advance(5001);
  DrawFrame();
  EXPECT_EQ(monitor->m_dwWordsTick, before + 5001);
  g_nHelpAssistantAvailable = 0;
}

// The effects are named by the item property texts: a property shown only
// through a stat (50) and a number without text (32) leave their rows empty,
// an empty prefix still names one (5), a prefix-only text shows no level (63).
TEST_F(MonitorTest, EffectsAreNamedByThePropertyTexts) {
  monitor = OpenMonitor();
  const BYTE buffs[] = {3, 2, 90, 0, 50, 1, 60, 0, 32, 1, 60, 0, 5, 4, 60, 0, 63, 0, 30, 0};
  m_Player.SetBuffList(buffs, sizeof buffs);
  test::DrawLog().clear();
  DrawFrame();
  const std::string log = test::JoinDrawLog();
  EXPECT_NE(log.find("提升物理防御力2%  2:00"), std::string::npos) << log;
  EXPECT_EQ(log.find("增加最大物理攻击力"), std::string::npos);
  EXPECT_NE(log.find("4%增加体力上限  1:00"), std::string::npos) << log;
  EXPECT_NE(log.find("永不磨损  1:00"), std::string::npos) << log;
}

}  // namespace

