// The player figures of the world view: the TieRen costumes, the human pass
// on the recording renderer (hidden, masked, the ghost attack, the fly
// effects, names, sounds), and the digit action keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/LastShadow.h"
#include "data/TieRenMgr.h"
#include "engine/core/Audio.h"
#include "engine/core/ConfigData.h"
#include "engine/core/EngineSettings.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "model/restaurant/RestaurantMgr.h"
#include "support/app/ShowRecorder.h"
#include "platform/win32/Clock.h"
#include "world/Looks.h"
#include "worldview/ActionKeys.h"
#include "world/ViewShared.h"
#include "worldview/WorldViewFixture.h"

namespace test {
namespace {

class HumanTest : public SendingWorldViewTest {
 protected:
  void SetUp() override {
    SendingWorldViewTest::SetUp();
    g_pGraphic->SetSkipDraw(0);
    for (int t = 0; t < CHARINFO_ANIM_RECORDS; t++) {
      for (int a = 0; a < CHARINFO_ANIM_ENTRIES; a++) {
        g_pGlobalData->m_CharInfo1[t][a][0] = 10 + a * 100;
        g_pGlobalData->m_CharInfo1[t][a][1] = 8;
      }
    }
    ResetActionKeys();
    g_pAudio = &audio;
    m_dwSavedViewFrame = g_dwViewFrame;
  }
  void TearDown() override {
    g_dwViewFrame = m_dwSavedViewFrame;
    g_pAudio = nullptr;
    g_TieRenMgr.SetMode(0);
    SendingWorldViewTest::TearDown();
  }
  // A player of body 25, clothes 45, head 20 at the east tile.
  CSimpleCharacter* Player(DWORD id) {
    CSimpleCharacter* c = Add(id, KIND_PLAYER, kPlayerX + 1, kPlayerY, "Ann");
    BYTE* looks = &c->m_byInfo[CHAR_KIND];
    looks[0] = 0;
    looks[2] = 25;
    looks[4] = 45;
    looks[8] = 20;
    c->SetDir(2);
    return c;
  }
  void Paint(CSimpleCharacter* c) {
    for (int warm = 0; warm < 2; warm++) {
      view->CGameWnd::DrawHuman(200, 300, c);
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
    DrawLog().clear();
    audio.calls.clear();
    view->CGameWnd::DrawHuman(200, 300, c);
  }
  // A magic of the catalogue whose first stage shows a picture in eight directions.
  int GlowingMagic() {
    constexpr int kGlowMagic = 200;
    packwriter::MagicFile file = packwriter::DemoMagicFile();
    packwriter::EffectDes effect;
    effect.id = 900;
    effect.base = 100;
    effect.imageCount = 8;
    effect.duration = 8;
    effect.directions = 7;
    effect.perDirection = 8;
    file.effects.push_back(effect);
    packwriter::MagicDes des;
    des.key = kGlowMagic;
    des.name = "glow";
    des.stage = {packwriter::MagicNode{900, 0, {}}};
    file.magics.push_back(des);
    WriteMagicFile(m_dir, file);
    g_pCharacter->m_MagicShow.LoadMagicFile();
    return kGlowMagic;
  }
  // Effects of the magic file, each four pictures of pack 34 from its base
  // played over four ticks; the view's frame counter starts at 0.
  void LoadLoopEffects(std::initializer_list<std::pair<uint16_t, uint16_t>> effects) {
    packwriter::MagicFile file = packwriter::DemoMagicFile();
    for (const auto& [id, base] : effects) {
      packwriter::EffectDes des;
      des.id = id;
      des.base = base;
      des.imageCount = 4;
      des.duration = 4;
      des.pack = 1;
      file.effects.push_back(des);
    }
    WriteMagicFile(m_dir, file);
    g_pCharacter->m_MagicShow.LoadMagicFile();
    g_dwViewFrame = 0;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : DrawLog()) n += line.compare(0, prefix.size(), prefix) == 0;
    return n;
  }
  int IndexOfLine(const std::string& prefix) const {
    for (size_t i = 0; i < DrawLog().size(); i++) {
      if (DrawLog()[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    }
    return -1;
  }

  platform::RecordingAudio audio;
  DWORD m_dwSavedViewFrame = 0;
};

TEST_F(HumanTest, TieRenFlagsOfOthersAndTheOwnPlayersMode) {
  CSimpleCharacter* ann = Player(51);
  struct Case {
    WORD show;
    DWORD flags;
  };
  for (const Case& c : {Case{0x2000, 0x100}, Case{0x4000 | 0x8000, 0x200}, Case{0x8000, 0x400}, Case{0x1000, 0x80}}) {
    ann->m_byInfo[CHAR_SHOW_FLAGS] = static_cast<BYTE>(c.show);
    ann->m_byInfo[CHAR_SHOW_FLAGS + 1] = static_cast<BYTE>(c.show >> 8);
    tagDrawLooksInfo info;
    view->DealTieRen(ann, info);
    EXPECT_EQ(info.dwFlags, c.flags) << c.show;
  }
  g_pCharacter->SetStateBits(0x40000 | 0x10000);
  tagDrawLooksInfo own;
  view->DealTieRen(nullptr, own);
  EXPECT_EQ(own.dwFlags, 0x200u | 0x80u);
  EXPECT_EQ(g_TieRenMgr.GetMode(), 2);
  g_pCharacter->SetStateBits(0);
  view->DealTieRen(nullptr, own);
  EXPECT_EQ(g_TieRenMgr.GetMode(), 0);
}

TEST_F(HumanTest, HiddenFigureIsNotDrawnAndKeepsItsHeadAnchor) {
  CSimpleCharacter* ann = Player(52);
  Paint(ann);
  ASSERT_GT(Count("zoom(9:"), 0) << JoinDrawLog();
  EXPECT_EQ(ann->m_nHeadX, 232);
  ann->m_nHeadX = 7;
  ann->m_bHidden = 1;
  Paint(ann);
  EXPECT_TRUE(DrawLog().empty()) << JoinDrawLog();
  EXPECT_EQ(ann->m_nHeadX, 7);
}

TEST_F(HumanTest, MaskedPlayerAttacksInItsWalkPose) {
  CSimpleCharacter* ann = Player(53);
  ann->m_byInfo[CHAR_MARKS] = 8;
  ann->m_CurAction.nKind = ACTION_ATTACK;
  Paint(ann);
  // Walk row (first 110) facing 2: 110 + 16; the body of figure 25 is pack 9.
  EXPECT_EQ(Count("zoom(9:" + std::to_string(6000 + 126) + ")"), 1) << JoinDrawLog();
}

TEST_F(HumanTest, SpiritAttackDrawsTheGhostThenTheFigure) {
  CSimpleCharacter* ann = Player(54);
  ann->m_CurAction.nKind = ACTION_ATTACK;
  ann->m_CurAction.nInfo2[0] = 61;
  Paint(ann);
  // Three bodies: the ghost a turn ahead (3), a turn behind (1), then the figure (2).
  const std::string ghostFace = "zoom(9:" + std::to_string(6000 + 310 + 24) + ")";
  const std::string behind = "zoom(9:" + std::to_string(6000 + 310 + 8) + ")";
  const std::string own = "zoom(9:" + std::to_string(6000 + 310 + 16) + ")";
  ASSERT_EQ(Count("zoom(9:"), 3) << JoinDrawLog();
  EXPECT_EQ(Count(ghostFace), 1);
  EXPECT_EQ(Count(behind), 1);
  EXPECT_EQ(Count(own), 1);
  EXPECT_EQ(ann->m_CurAction.nInfo2[0], 61);  // no glow to stop
}

TEST_F(HumanTest, CastingGlowEndsAtFrameSeven) {
  // A magic of the demo catalogue with a picture.
  const int magic = GlowingMagic();
  ASSERT_NE(g_pCharacter->m_MagicShow.GetDesEffect(magic), nullptr);
  g_pCharacter->SetId(kPlayerId);
  SCurAction cast{};
  cast.nKind = ACTION_ATTACK;
  cast.nInfo2[0] = magic;
  cast.nFrameCount = 10;
  cast.nDuration = 10;
  cast.nElapsed = 6;
  EXPECT_EQ(view->DrawSwearLight(0, 0, kPlayerId, &cast, 2), 1);
  cast.nElapsed = 7;
  EXPECT_EQ(view->DrawSwearLight(0, 0, kPlayerId, &cast, 2), 0);
  // Past 100 ticks, or for a magic beyond 255, there is no glow to stop.
  cast.nElapsed = 100;
  EXPECT_EQ(view->DrawSwearLight(0, 0, kPlayerId, &cast, 2), 1);
  cast.nElapsed = 7;
  cast.nInfo2[0] = 300;
  EXPECT_EQ(view->DrawSwearLight(0, 0, kPlayerId, &cast, 2), 1);
  EXPECT_EQ(view->DrawSwearLight(0, 0, kPlayerId, nullptr, 2), 0);
  EXPECT_EQ(view->DrawSwearLight(0, 0, 999, &cast, 2), 0);  // an owner not on the map
}

// The glow sounds its magic once, at tick 1, heard from the caster's tile.
TEST_F(HumanTest, CastingGlowSoundsItsMagicAtTickOne) {
  const int magic = GlowingMagic();
  g_pCharacter->SetId(kPlayerId);
  CSimpleCharacter* ann = Player(60);
  SCurAction cast{};
  cast.nKind = ACTION_ATTACK;
  cast.nInfo2[0] = magic;
  cast.nFrameCount = 10;
  cast.nDuration = 10;
  for (int tick : {0, 1, 2}) {
    cast.nElapsed = tick;
    for (DWORD owner : {kPlayerId, ann->GetId()}) {
      audio.calls.clear();
      view->DrawSwearLight(0, 0, owner, &cast, 2);
      if (tick != 1) {
        EXPECT_TRUE(audio.calls.empty()) << tick;
        continue;
      }
      ASSERT_EQ(audio.calls.size(), 1u);
      const std::vector<intptr_t>& args = audio.calls[0].args;
      EXPECT_EQ(args[0], 6);
      EXPECT_EQ(args[1], 900);  // the sound word of the magic's picture
      EXPECT_EQ(args[2], g_pCharacter->m_nX);
      EXPECT_EQ(args[3], owner == kPlayerId ? g_pCharacter->m_nX : ann->m_nX);
      EXPECT_EQ(args[6], owner == kPlayerId ? 1 : 0);
    }
  }
}

TEST_F(HumanTest, PlainAndSpiritCastsNeverGlow) {
  const int magic = GlowingMagic();
  ASSERT_NE(g_pCharacter->m_MagicShow.GetDesEffect(magic), nullptr);
  CSimpleCharacter* ann = Player(60);
  ann->m_CurAction.nKind = ACTION_ATTACK;
  ann->m_CurAction.nFrameCount = 10;
  ann->m_CurAction.nDuration = 10;
  ann->m_CurAction.nElapsed = 8;  // a glow would end here and clear the magic
  for (int plain : {50, 61}) {
    ann->m_CurAction.nInfo2[0] = plain;
    Paint(ann);
    EXPECT_EQ(ann->m_CurAction.nInfo2[0], plain);
  }
  ann->m_CurAction.nInfo2[0] = magic;
  Paint(ann);
  EXPECT_EQ(ann->m_CurAction.nInfo2[0], 0);
}

TEST_F(HumanTest, FlyEffectsOnlyOnTheirMountsAndFor30Seconds) {
  tagAppearance looks;
  looks.byMount = 140;
  tagDrawLooksInfo info;
  info.pAppearance = &looks;
  view->Msg(GW_FLY_EFFECT, 55, 2);
  CSimpleCharacter* ann = Player(55);
  view->DealFlyEffect(nullptr, info, ann);
  EXPECT_EQ(info.dwFlags, 0u);
  looks.byMount = 136;
  view->DealFlyEffect(nullptr, info, ann);
  EXPECT_EQ(info.dwFlags, 0x4000u);
  clock.Advance(30001);
  info.dwFlags = 0;
  view->DealFlyEffect(nullptr, info, ann);
  EXPECT_EQ(info.dwFlags, 0u);
  EXPECT_TRUE(view->m_FlyEffects.empty());
  // Riding sets the mount flags; the driver bit from the state word.
  const DWORD state = 0x10000;
  view->DealFly(&state, info, ann);
  EXPECT_EQ(info.dwFlags, LOOKS_MOUNTED | 0x1000u);
}

TEST_F(HumanTest, NamesFollowTheNameShowSetting) {
  CSimpleCharacter* ann = Player(56);
  g_EngineSettings.pConfig->m_nNameShow = 1;
  DrawLog().clear();
  view->CGameWnd::DrawOtherHuman(200, 300, ann);
  EXPECT_EQ(Count("text(Ann)"), 1) << JoinDrawLog();
  EXPECT_EQ(Count("text("), 1) << JoinDrawLog();  // no level
  // A level follows the name, 6 pixels after its end.
  ann->m_byLevel = 12;
  DrawLog().clear();
  view->CGameWnd::DrawOtherHuman(200, 300, ann);
  int nameX = 0;
  for (const std::string& line : DrawLog()) {
    if (line.rfind("text(Ann)@", 0) == 0) nameX = std::stoi(line.substr(10));
  }
  EXPECT_EQ(Count("text(12级)@" + std::to_string(nameX + STRLEN("Ann", 1) + 6) + ","), 1) << JoinDrawLog();
  g_EngineSettings.pConfig->m_nNameShow = 0;
  DrawLog().clear();
  view->CGameWnd::DrawOtherHuman(200, 300, ann);
  EXPECT_EQ(Count("text("), 0) << JoinDrawLog();
  g_EngineSettings.pConfig->m_nNameShow = 1;
  // A masked player has no name.
  ann->m_byInfo[CHAR_MARKS] = 8;
  DrawLog().clear();
  view->CGameWnd::DrawOtherHuman(200, 300, ann);
  EXPECT_EQ(Count("text("), 0) << JoinDrawLog();
}

// A passenger's name drops 60 pixels by its driver's mount: the own player
// carrying it, or its partner found by id; an unknown driver leaves it.
TEST_F(HumanTest, APassengersNameDropsByItsDriversMount) {
  g_EngineSettings.pConfig->m_nNameShow = 1;
  g_pCharacter->SetId(kPlayerId);
  CSimpleCharacter* ann = Player(58);
  ann->SetStateBits(0x20000);
  CSimpleCharacter* bob = Player(59);
  auto nameY = [&] {
    DrawLog().clear();
    view->CGameWnd::DrawOtherHuman(200, 300, ann);
    for (const std::string& line : DrawLog()) {
      if (line.rfind("text(Ann)@", 0) == 0) return std::stoi(line.substr(line.find(',') + 1));
    }
    return -1;
  };
  BYTE* own = const_cast<BYTE*>(g_pCharacter->GetInfo()) + PLAYER_LOOKS;
  own[12] = 173;
  EXPECT_EQ(nameY(), 310) << "no driver known";
  g_pCharacter->SetStateBits(0x10000);
  g_pCharacter->SetInfoU32(PLAYER_RIDE_PARTNER, 58);
  EXPECT_EQ(nameY(), 370) << "carried by the own player on 173";
  g_pCharacter->SetStateBits(0);
  g_pCharacter->SetInfoU32(PLAYER_RIDE_PARTNER, 0);
  own[12] = 0;
  ann->m_HeadShow.dwPartner = 59;
  bob->m_byInfo[CHAR_KIND + 12] = 167;
  EXPECT_EQ(nameY(), 370) << "its partner on 167";
  bob->m_byInfo[CHAR_KIND + 12] = 170;
  EXPECT_EQ(nameY(), 310) << "its partner on 170";
}

// Info text 8 stands in for the name at the figure's own lift, whatever its
// driver rides, and with no level. A restaurant owner (show flag 0x100) shows
// its level picture, its name and level in the level's colour, and by its
// clothes colour the owner's effect above the name.
TEST_F(HumanTest, StandInTextsAndRestaurantOwnersNames) {
  g_EngineSettings.pConfig->m_nNameShow = 1;
  LoadLoopEffects({{3986, 600}, {3987, 620}, {3988, 640}});
  g_pCharacter->SetId(kPlayerId);
  CSimpleCharacter* ann = Player(64);
  ann->m_byLevel = 30;
  BYTE record[CHAR_RECORD_SIZE];
  std::memcpy(record, ann->m_byInfo, sizeof record);
  std::memcpy(record + kCharTextFields[8].nOffset, "Cook", 5);
  ann->SetInfo(record, CHAR_RECORD_SIZE);
  // Carried by the own player on mount 173, which drops a passenger's name.
  ann->SetStateBits(0x20000);
  g_pCharacter->SetStateBits(0x10000);
  g_pCharacter->SetInfoU32(PLAYER_RIDE_PARTNER, 64);
  BYTE* own = const_cast<BYTE*>(g_pCharacter->GetInfo()) + PLAYER_LOOKS;
  own[12] = 173;
  DrawLog().clear();
  view->CGameWnd::DrawOtherHuman(200, 300, ann);
  own[12] = 0;
  g_pCharacter->SetStateBits(0);
  g_pCharacter->SetInfoU32(PLAYER_RIDE_PARTNER, 0);
  ann->SetStateBits(0);
  EXPECT_EQ(Count("text(Cook)@"), 1) << JoinDrawLog();
  EXPECT_EQ(Count("text(Cook)@" + std::to_string(232 - STRLEN("Cook", 1) / 2) + ",310"), 1) << JoinDrawLog();
  EXPECT_EQ(Count("text(Ann)") + Count("text(30"), 0) << JoinDrawLog();

  std::memcpy(record, ann->m_byInfo, sizeof record);
  std::memset(record + kCharTextFields[8].nOffset, 0, 5);
  record[CHAR_SHOW_FLAGS + 1] = 0x01;  // 0x100: owns a restaurant
  record[CHAR_KIND + 11] = 13;         // clothes colour 13-14: effect 3988
  ann->SetInfo(record, CHAR_RECORD_SIZE);
  view->CGameWnd::DrawOtherHuman(200, 300, ann);  // the pictures load
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawLog().clear();
  view->CGameWnd::DrawOtherHuman(200, 300, ann);
  const std::string colour = "#" + [] {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(CRestaurantMgr::GetLevelArgb(30)));
    return std::string(hex);
  }();
  EXPECT_EQ(Count("tex(3:" + std::to_string(CRestaurantMgr::GetLevelTex(30)) + ")@174,295"), 1) << JoinDrawLog();
  int nameX = -1, nameLine = -1;
  for (size_t i = 0; i < DrawLog().size(); i++) {
    if (DrawLog()[i].rfind("text(Ann)@", 0) == 0) {
      nameX = std::stoi(DrawLog()[i].substr(10));
      nameLine = static_cast<int>(i);
    }
  }
  ASSERT_GE(nameLine, 0) << JoinDrawLog();
  EXPECT_NE(DrawLog()[nameLine].find(colour), std::string::npos) << DrawLog()[nameLine];
  EXPECT_EQ(Count("text(30级)@" + std::to_string(nameX + STRLEN("Ann", 1) + 6) + ",310" + colour), 1)
      << JoinDrawLog();
  EXPECT_EQ(Count("tex(34:641)@105,145"), 1) << JoinDrawLog();  // (x - 95, name y - 165)
}

TEST_F(HumanTest, SoundsAtTheirTicks) {
  CSimpleCharacter* ann = Player(57);
  ann->m_CurAction.nKind = ACTION_WALK;
  ann->m_CurAction.nFrameCount = 8;
  ann->m_CurAction.nDuration = 8;
  struct Case {
    int kind, tick, category, low, high;
  };
  const Case cases[] = {
      {ACTION_WALK, 0, 2, 4, 7},   {ACTION_WALK, 4, 2, 4, 7},  {ACTION_WALK, 1, 0, 0, 0},
      {ACTION_RUN, 0, 2, 8, 11},   {ACTION_STRUCK, 1, 2, 16, 19}, {ACTION_ATTACK, 1, 2, 12, 15},
  };
  for (const Case& c : cases) {
    ann->m_CurAction.nKind = c.kind;
    ann->m_CurAction.nElapsed = c.tick;
    Paint(ann);
    if (!c.category) {
      EXPECT_TRUE(audio.calls.empty()) << c.kind << "@" << c.tick;
      continue;
    }
    ASSERT_EQ(audio.calls.size(), 1u) << c.kind << "@" << c.tick;
    const std::vector<intptr_t>& args = audio.calls[0].args;
    EXPECT_EQ(args[0], c.category);
    EXPECT_GE(args[1], c.low);
    EXPECT_LE(args[1], c.high);
  }
}

// A figure whose pictures are still loading is not drawn and keeps its old
// head anchor, but its step sounds play at their ticks all the same.
TEST_F(HumanTest, AFigureStillLoadingStillSoundsItsSteps) {
  CSimpleCharacter* ann = Player(66);
  ann->m_CurAction.nKind = ACTION_WALK;
  ann->m_CurAction.nFrameCount = 8;
  ann->m_CurAction.nDuration = 8;
  ann->m_nHeadX = 7;
  DrawLog().clear();
  view->CGameWnd::DrawHuman(200, 300, ann);  // its pictures asked for, none loaded yet
  EXPECT_EQ(Count("zoom(9:"), 0) << JoinDrawLog();
  EXPECT_EQ(ann->m_nHeadX, 7);
  ASSERT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(audio.calls[0].args[0], 2);
}

TEST_F(HumanTest, VoiceLevelShowsAtMostTenStepsFor2Seconds) {
  CSimpleCharacter* ann = Player(58);
  ann->SetVoiceSpeaking(14);
  Paint(ann);
  EXPECT_EQ(Count("tex(34:5181)"), 1) << JoinDrawLog();
  EXPECT_EQ(Count("tex(34:5182)") + Count("tex(34:5183)") + Count("tex(34:5184)"), 10) << JoinDrawLog();
  clock.Advance(2000);
  Paint(ann);
  EXPECT_EQ(Count("tex(34:"), 0);
  EXPECT_EQ(ann->IsVoiceSpeaking(), 0);
}

TEST_F(HumanTest, CostumePoseLeavesATrailWhileStandingOrRunning) {
  tagLastShadow trail{};
  trail.nKey = 253;
  trail.nCount = 2;
  trail.nCycle = 1;
  trail.dwValue[0] = 0xFFFFFF;
  g_pGlobalData->m_LastShadow.records = {trail};
  CSimpleCharacter* ann = Player(59);
  BYTE* looks = &ann->m_byInfo[CHAR_KIND];
  looks[4] = 113;  // clothes 113, head 93, weapon 85 with byte 11 bit 1
  looks[6] = 85;
  looks[8] = 93;
  looks[11] = 2;
  Paint(ann);
  // The costume hides the body: its clothes (pack 16) twice as copies, then the figure.
  EXPECT_EQ(Count("zoom(16:39626)"), 3) << JoinDrawLog();
  EXPECT_EQ(Count("zoom(16:39626)@56,168"), 1) << JoinDrawLog();  // the farther copy, 2 x 24 to the left
  ann->m_CurAction.nKind = ACTION_WALK;
  Paint(ann);
  EXPECT_EQ(Count("zoom(16:39726)"), 1) << JoinDrawLog();  // walking: no trail
}

// The attack pose's frame: a slow magic plays its frames above 5 backwards;
// display modes 3 and 4 spin the figure in frame 4 of its attack row, turned
// by the action's ticks, with effect 1171 animated by the same ticks.
TEST_F(HumanTest, SlowMagicsPlayBackAndSpinningFiguresTurnByTheirTicks) {
  LoadLoopEffects({{1171, 800}});
  CSimpleCharacter* ann = Player(62);
  struct Case {
    int kind, magic, mode, elapsed, body;
  };
  // Body keys: 6000 + the row's first picture (10 + 100 x action) + 8 x the
  // direction index + frame; attack variant 1 adds (8 + 8) x 8.
  const Case cases[] = {
      {ACTION_WORK, 12, 0, 7, 6000 + 410 + 16 + 3},  // slow: frame 7 plays as 3
      {ACTION_WORK, 13, 0, 8, 6000 + 410 + 16 + 2},
      {ACTION_WORK, 14, 0, 5, 6000 + 410 + 16 + 5},  // frame 5 still forwards
      {ACTION_WORK, 15, 0, 7, 6000 + 410 + 16 + 7},  // not slow
      {0, 0, 3, 5, 6000 + 310 + 3 * 8 + 4 + 128},    // spinning: direction 5 (index 3, flipped), frame 4
      {0, 0, 4, 10, 6000 + 310 + 2 * 8 + 4 + 128},   // direction 10 mod 8
  };
  for (const Case& c : cases) {
    ann->m_CurAction = SCurAction{};
    ann->m_CurAction.nKind = c.kind;
    ann->m_CurAction.nInfo2[0] = c.magic;
    ann->m_CurAction.nDisplayMode = c.mode;
    ann->m_CurAction.nFrameCount = 10;
    ann->m_CurAction.nDuration = 10;
    ann->m_CurAction.nElapsed = c.elapsed;
    Paint(ann);
    EXPECT_EQ(Count("zoom(9:" + std::to_string(c.body) + ")"), 1) << c.kind << "/" << c.magic << "/" << c.mode << "\n"
                                                                 << JoinDrawLog();
    // The spin's effect at tick t shows picture base + 1 + t mod 4.
    const int spinPicture = c.mode ? 800 + 1 + c.elapsed % 4 : -1;
    EXPECT_EQ(Count("tex(34:" + std::to_string(spinPicture) + ")@104,168"), c.mode ? 1 : 0) << JoinDrawLog();
  }
}

// Accessory 461 or 462 on a standing figure facing up leaves its picture
// trail over the figure: the trail's picture for the direction at its
// straight step, once (no copies).
TEST_F(HumanTest, IdleAccessoryTrailOverAnUpFacingFigure) {
  tagLastShadow trail{};
  trail.nKey = 461;
  trail.nCount = 3;
  trail.nCycle = 1;
  trail.dwValue[0] = 700;  // the picture
  trail.dwValue[1] = 10;   // the straight step
  trail.dwValue[2] = 5;    // the diagonal step
  g_pGlobalData->m_LastShadow.records = {trail};
  CSimpleCharacter* ann = Player(63);
  BYTE record[CHAR_RECORD_SIZE];
  std::memcpy(record, ann->m_byInfo, sizeof record);
  record[kCharTextFields[11].nOffset] = 461 & 0xFF;
  record[kCharTextFields[11].nOffset + 1] = 461 >> 8;
  ann->SetInfo(record, CHAR_RECORD_SIZE);
  struct Case {
    int dir, action;
    std::string picture;  // empty: no trail
  };
  const Case cases[] = {{0, 0, "tex(4:700)@104,178"}, {7, 0, "tex(4:707)@109,173"}, {1, 0, "tex(4:701)@99,173"},
                        {2, 0, ""}, {0, ACTION_WALK, ""}};
  for (const Case& c : cases) {
    ann->SetDir(static_cast<BYTE>(c.dir));
    ann->m_CurAction.nKind = c.action;
    Paint(ann);
    EXPECT_EQ(Count("tex(4:"), c.picture.empty() ? 0 : 1) << c.dir << "\n" << JoinDrawLog();
    if (!c.picture.empty()) EXPECT_EQ(Count(c.picture), 1) << JoinDrawLog();
  }
  // The own figure's redraw brings the same trail, standing and facing up,
  // while the figure drawn last wore a picture-trail accessory (355-650).
  std::vector<BYTE> own(g_pCharacter->GetInfo(), g_pCharacter->GetInfo() + PLAYER_RECORD_SIZE);
  own[kCharTextFields[11].nOffset] = 461 & 0xFF;
  own[kCharTextFields[11].nOffset + 1] = 461 >> 8;
  g_pCharacter->SetInfo(own.data(), PLAYER_RECORD_SIZE);
  g_pCharacter->m_LooksFrame.nDir = 0;
  for (WORD drawnLast : {WORD{461}, WORD{0}}) {
    view->m_LooksInfo.wAcc1 = drawnLast;
    DrawLog().clear();
    view->CGameWnd::DrawHumanAlpha(200, 300, nullptr, 0x80FFFFFF);
    EXPECT_EQ(Count("tex(4:700)@104,178"), drawnLast ? 1 : 0) << JoinDrawLog();
  }
}

// Clothes 105-108 worn with their whole set row (weapon and both
// accessories; body and head any) loop effect 3734 at the canvas corner.
TEST_F(HumanTest, AWholeSetOfClothes105To108LoopsItsEffect) {
  LoadLoopEffects({{3734, 720}});
  CSimpleCharacter* ann = Player(65);
  struct Case {
    int clothes, weapon, acc1, acc2;
    bool loops;
  };
  const Case cases[] = {
      {105, 35, 46, 46, true}, {108, 54, 47, 47, true}, {106, 35, 46, 46, false},  // 106 wants 47
      {107, 35, 46, 46, false},                                                    // 107 wants weapon 54
      {105, 35, 46, 0, false}, {137, 95, 17, 17, false},                           // other rows loop nothing
  };
  for (const Case& c : cases) {
    BYTE record[CHAR_RECORD_SIZE];
    std::memcpy(record, ann->m_byInfo, sizeof record);
    record[CHAR_KIND + 4] = static_cast<BYTE>(c.clothes);
    record[CHAR_KIND + 6] = static_cast<BYTE>(c.weapon);
    record[kCharTextFields[11].nOffset] = static_cast<BYTE>(c.acc1);
    record[kCharTextFields[11].nOffset + 1] = 0;
    record[kCharTextFields[10].nOffset] = static_cast<BYTE>(c.acc2);
    record[kCharTextFields[10].nOffset + 1] = 0;
    ann->SetInfo(record, CHAR_RECORD_SIZE);
    Paint(ann);
    EXPECT_EQ(Count("tex(34:721)@104,168"), c.loops ? 1 : 0) << c.clothes << "\n" << JoinDrawLog();
  }
}

// The own figure claims the hover at the low rank (3, 2 while dying) even on
// an opaque pixel: it takes an empty claim, never one of another figure's
// opaque pixels.
TEST_F(HumanTest, TheOwnFigureClaimsTheHoverAtTheLowRank) {
  BYTE* own = const_cast<BYTE*>(g_pCharacter->GetInfo()) + PLAYER_LOOKS;
  own[2] = 25;
  own[4] = 45;
  g_pCharacter->SetDir(2);
  g_pCharacter->SetId(kPlayerId);
  FakeImages()[ImageKey(9, 6026)] = FakeImage{100, 100, 0, 0};
  view->m_bMouseOver = 1;
  Feed(260, 104 + 10, 168 + 10);
  struct Case {
    BYTE before;
    DWORD beforeId;
    BYTE after;
    DWORD hover;
  };
  for (const Case& c : {Case{0, 0, 3, kPlayerId}, Case{13, 82, 13, 82}}) {
    view->m_byHoverPriority = c.before;
    view->m_wHoverKey = 0;
    g_pMainWnd->m_dwHoverId = c.beforeId;
    Paint(nullptr);
    EXPECT_EQ(view->m_byHoverPriority, c.after) << JoinDrawLog();
    EXPECT_EQ(g_pMainWnd->m_dwHoverId, c.hover);
  }
  view->m_bMouseOver = 0;
  g_pMainWnd->m_dwHoverId = 0;
}

TEST_F(HumanTest, AlphaRedrawFromTheLastFrame) {
  CSimpleCharacter* ann = Player(61);
  Paint(ann);
  DrawLog().clear();
  view->CGameWnd::DrawHumanAlpha(200, 300, ann, 0x40606060);
  // The body of the last frame in the given colour, the clothes and head more opaque.
  EXPECT_EQ(Count("zoom(9:6026)@104,168x1.00,1.00#40606060"), 1) << JoinDrawLog();
  EXPECT_EQ(Count("zoom(15:6026)@104,168x1.00,1.00#C0606060"), 1) << JoinDrawLog();
  // A passenger is drawn by its driver only.
  ann->m_LooksFrame.dwFlags |= LOOKS_MOUNTED | 0x800;
  DrawLog().clear();
  view->CGameWnd::DrawHumanAlpha(200, 300, ann, 0x40606060);
  EXPECT_TRUE(DrawLog().empty()) << JoinDrawLog();
}

// ---- the digit keys

TEST_F(HumanTest, LoveShowsOfAPairBySideAndOnlyOnce) {
  ShowRecorder recorder;
  CSimpleCharacter* ann = Player(71);  // at the player's x + 1
  CSimpleCharacter* bob = Player(72);
  bob->m_nX = kPlayerX - 5;  // left of Ann
  ann->m_HeadShow.dwPartner = 72;
  auto setBits = [](CSimpleCharacter* c, DWORD state, DWORD ext) {
    for (int i = 0; i < 4; i++) {
      c->m_byInfo[CHAR_STATE + i] = static_cast<BYTE>(state >> 8 * i);
      c->m_byInfo[CHAR_SHOW_FLAGS_EX + i] = static_cast<BYTE>(ext >> 8 * i);
    }
  };
  // A (state bit 31) with the partner on the left: 790; the pair's mark is set.
  setBits(ann, 0x80000000, 0);
  view->DealLoveEffect(ann);
  EXPECT_EQ(recorder.Joined(), "790/0 71>71");
  EXPECT_EQ(ann->m_HeadShow.bLoveEffect, 1);
  view->DealLoveEffect(ann);  // running already: not started again
  EXPECT_EQ(recorder.calls.size(), 1u);
  // B and D (extended bits 22 and 24) with the partner on the right: 795 and 799.
  recorder.calls.clear();
  bob->m_nX = kPlayerX + 5;
  setBits(ann, 0, (1u << 22) | (1u << 24));
  view->DealLoveEffect(ann);
  EXPECT_EQ(recorder.Joined(), "795/0 71>71,799/0 71>71");
  // A partner whose mark is set already keeps the second show to itself.
  recorder.calls.clear();
  setBits(ann, 0, 1u << 23);  // C alone: no side show
  bob->m_HeadShow.bLoveEffect = 1;
  view->DealLoveEffect(ann);
  EXPECT_TRUE(recorder.calls.empty()) << recorder.Joined();
  // Without the partner on the map nothing starts.
  bob->m_HeadShow.bLoveEffect = 0;
  ann->m_HeadShow.dwPartner = 999;
  view->DealLoveEffect(ann);
  EXPECT_TRUE(recorder.calls.empty()) << recorder.Joined();
  // No bit left: every love show of Ann ends and her mark is cleared.
  setBits(ann, 0, 0);
  view->DealLoveEffect(ann);
  CMagicShowControl& shows = g_pCharacter->m_MagicShow;
  for (WORD key : {790, 795, 799}) EXPECT_EQ(shows.FindShow(key, 71, 71, nullptr), nullptr) << key;
  EXPECT_EQ(ann->m_HeadShow.bLoveEffect, 0);
}

TEST_F(HumanTest, NumberBadgeTitleAndMarkOverTheHead) {
  packwriter::MagicFile file = packwriter::DemoMagicFile();
  packwriter::EffectDes digits;
  digits.id = 3031;
  digits.base = 500;
  digits.imageCount = 10;
  digits.duration = 10;
  file.effects.push_back(digits);
  WriteMagicFile(m_dir, file);
  g_pCharacter->m_MagicShow.LoadMagicFile();
  CSimpleCharacter* ann = Player(73);
  ann->m_HeadShow.nNumber = 305;
  ann->m_HeadShow.byBadge = 0x32;  // kind 2, rank 3
  ann->m_HeadShow.byTitle = 5;
  Paint(ann);
  const int top = 300 - ann->m_nHeight;
  const std::string y = "," + std::to_string(top - 28);
  // Three digits 20 pixels apart from x - 30 + 28: '3' is picture 500 + 4.
  EXPECT_EQ(Count("tex(34:504)@198" + y), 1) << JoinDrawLog();
  EXPECT_EQ(Count("tex(34:501)@218" + y), 1) << JoinDrawLog();
  EXPECT_EQ(Count("tex(34:506)@238" + y), 1) << JoinDrawLog();
  // The badge 32 pixels higher for the number; the title picture at the canvas.
  EXPECT_EQ(Count("tex(34:5160)@216," + std::to_string(top - 32 - 32)), 1) << JoinDrawLog();
  EXPECT_EQ(Count("tex(6:122)@179,153"), 1) << JoinDrawLog();
  // Only digits pick pictures: a minus sign keeps its place but draws nothing.
  ann->m_HeadShow.nNumber = -25;
  Paint(ann);
  EXPECT_EQ(Count("tex(34:50"), 2) << JoinDrawLog();
  EXPECT_EQ(Count("tex(34:503)@218" + y), 1) << JoinDrawLog();
  EXPECT_EQ(Count("tex(34:506)@238" + y), 1) << JoinDrawLog();
  // A mark takes the title's place, 15 pixels further left for marks 42 and 43.
  ann->m_HeadShow.nNumber = -1;
  ann->m_HeadShow.byMark = 42;
  Paint(ann);
  EXPECT_EQ(Count("tex(34:50"), 0) << JoinDrawLog();
  EXPECT_EQ(Count("tex(34:5160)@216," + std::to_string(top - 32)), 1) << JoinDrawLog();
  EXPECT_EQ(Count("tex(6:170)@164,153"), 1) << JoinDrawLog();
  EXPECT_EQ(Count("tex(6:122)"), 0) << JoinDrawLog();
  // Names off: the badge and the mark still show.
  const int nameShow = g_EngineSettings.pConfig->m_nNameShow;
  g_EngineSettings.pConfig->m_nNameShow = 0;
  Paint(ann);
  view->CGameWnd::DrawOtherHuman(200, 300, ann);
  g_EngineSettings.pConfig->m_nNameShow = nameShow;
  EXPECT_EQ(Count("text(Ann)"), 0) << JoinDrawLog();
  EXPECT_EQ(Count("tex(6:170)"), 1) << JoinDrawLog();
}

TEST_F(HumanTest, PairPosesFaceEachOtherInThePartnersFrame) {
  CSimpleCharacter* ann = Player(74);
  CSimpleCharacter* bob = Player(75);
  bob->m_CurAction.nFrameCount = 8;
  bob->m_CurAction.nDuration = 8;
  bob->m_CurAction.nElapsed = 5;
  ann->m_HeadShow.dwPartner = 75;
  struct Case {
    int kind, sex, dir, facing;
  };
  const Case cases[] = {{11, 0, 2, 1}, {11, 0, 5, 0}, {12, 0, 2, 0}, {12, 0, 5, 1},
                        {11, 1, 2, 0}, {12, 1, 6, 1}, {14, 0, 4, 0}, {14, 1, 3, 3}};
  for (const Case& c : cases) {
    tagDrawLooksInfo info;
    info.nSex = c.sex;
    info.nDir = c.dir;
    EXPECT_EQ(view->PairPose(ann, c.kind, info, 0), 5) << c.kind;  // Bob's frame
    EXPECT_EQ(info.nDir, c.facing) << c.kind << " " << c.sex << " " << c.dir;
  }
  // With the own player as partner: its frame, and the crossed bit it takes.
  ann->m_HeadShow.dwPartner = kPlayerId;
  ann->m_byInfo[CHAR_STATE + 2] = 0x04;  // 0x40000
  g_pCharacter->SetStateBits(0x80000);
  g_pCharacter->m_CurAction.nFrameCount = 8;
  g_pCharacter->m_CurAction.nDuration = 8;
  g_pCharacter->m_CurAction.nElapsed = 2;
  tagDrawLooksInfo info;
  EXPECT_EQ(view->PairPose(ann, 11, info, 0), 2);
  EXPECT_EQ(g_pCharacter->GetStateBits(), 0xC0000u);
  // A partner not on the map leaves the frame.
  ann->m_HeadShow.dwPartner = 999;
  EXPECT_EQ(view->PairPose(ann, 11, info, 6), 6);
  g_pCharacter->SetStateBits(0);
}

bool RouteEastOfThePlayer(int& x, int& y) {
  x = g_pCharacter->m_nX + 5;
  y = g_pCharacter->m_nY;
  return true;
}

TEST_F(HumanTest, RouteArrowOverTheOwnFigureWithTheGuidePetOnMapOne) {
  BYTE* own = const_cast<BYTE*>(g_pCharacter->GetInfo()) + PLAYER_LOOKS;
  own[2] = 25;
  own[4] = 45;
  PutOutGuidePet();
  RouteNextPointHook saved = g_pfnRouteNextPoint;
  g_pfnRouteNextPoint = RouteEastOfThePlayer;
  Paint(nullptr);
  EXPECT_EQ(Count("tex(6:9003)@200,140"), 1) << JoinDrawLog();  // pointing east, 160 over the point
  // The own show flag 0x400 hides it.
  g_pCharacter->SetInfoU32(PLAYER_SHOW_FLAGS, 0x400);
  Paint(nullptr);
  EXPECT_EQ(Count("tex(6:9003)"), 0) << JoinDrawLog();
  g_pCharacter->SetInfoU32(PLAYER_SHOW_FLAGS, 0);
  g_pfnRouteNextPoint = saved;
  TakeInGuidePet();
}

TEST_F(HumanTest, SoundPicksComeFromTheSeededGenerator) {
  CSimpleCharacter* ann = Player(76);
  SCurAction action{};
  action.nKind = ACTION_ATTACK;
  action.nElapsed = 1;
  tagAppearance looks;
  looks.wWeapon = 5;
  tagDrawLooksInfo info;
  info.pAppearance = &looks;
  info.nProfession = 9;  // a beginner's weapon sound is 4 x weapon + a random 0-2
  for (DWORD seed : {1u, 7u, 12345u}) {
    platform::SeedRandom(seed);
    const int expected = 4 * 5 + platform::Random() % 3;
    platform::SeedRandom(seed);
    audio.calls.clear();
    view->PlayActionSounds(ann, action, info, ACTION_ATTACK);
    ASSERT_EQ(audio.calls.size(), 1u);
    EXPECT_EQ(audio.calls[0].args[0], 8);
    EXPECT_EQ(audio.calls[0].args[1], expected) << seed;
  }
  // A walk's step sound: one of 4-7 by the generator, the same again from the same seed.
  action.nKind = ACTION_WALK;
  action.nElapsed = 0;
  action.nDuration = 8;
  platform::SeedRandom(99);
  const int expected = 4 + platform::Random() % 4;
  platform::SeedRandom(99);
  audio.calls.clear();
  view->PlayActionSounds(ann, action, info, ACTION_WALK);
  ASSERT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(audio.calls[0].args[1], expected);
}

TEST_F(HumanTest, MarkFourWithASexDrawsItsFadedPictureBehindTheFigure) {
  CSimpleCharacter* ann = Player(77);
  ann->m_byInfo[CHAR_MARKS] = 4;
  Paint(ann);
  EXPECT_EQ(Count("tex(4:1641)"), 0) << JoinDrawLog();  // sex 0
  ann->m_byInfo[CHAR_SEX] = 1;
  Paint(ann);
  const int fade = IndexOfLine("tex(4:1641)@104,168");
  ASSERT_GE(fade, 0) << JoinDrawLog();
  EXPECT_LT(fade, IndexOfLine("zoom(9:")) << JoinDrawLog();  // before the body
}

TEST_F(HumanTest, TitleAndPairEffectsOverTheHead) {
  packwriter::MagicFile file = packwriter::DemoMagicFile();
  struct Effect {
    uint16_t id, base;
  };
  for (const Effect& e : {Effect{3983, 600}, Effect{4011, 650}, Effect{4012, 670}, Effect{3996, 690}}) {
    packwriter::EffectDes des;
    des.id = e.id;
    des.base = e.base;
    des.imageCount = 4;
    des.duration = 4;
    des.offsetX = 10;
    des.offsetY = -20;
    des.pack = 1;  // pack 34
    file.effects.push_back(des);
  }
  WriteMagicFile(m_dir, file);
  g_pCharacter->m_MagicShow.LoadMagicFile();
  CSimpleCharacter* ann = Player(78);
  // The accessories are the first words of info texts 11 and 10.
  auto accessories = [ann](BYTE first, BYTE second) {
    BYTE record[CHAR_RECORD_SIZE];
    std::memcpy(record, ann->m_byInfo, sizeof record);
    record[kCharTextFields[11].nOffset] = first;
    record[kCharTextFields[10].nOffset] = second;
    ann->SetInfo(record, CHAR_RECORD_SIZE);
  };
  accessories(114, 114);
  ann->m_HeadShow.wEffectFlags = 0x2;
  const DWORD viewFrame = g_dwViewFrame;
  g_dwViewFrame = 0;
  Paint(ann);
  // The pair effect at the anchor from its base (no + 1); the pair's title
  // effect from base + 1 at its x offset; both lifted by their y offset.
  EXPECT_EQ(Count("tex(34:650)@104,148"), 1) << JoinDrawLog();
  EXPECT_EQ(Count("tex(34:601)@114,148"), 1) << JoinDrawLog();
  // Without a title effect or picture, show flag 0x400 picks 3996.
  accessories(0, 0);
  ann->m_byInfo[CHAR_SHOW_FLAGS + 1] = 0x04;  // 0x400
  ann->m_HeadShow.wEffectFlags = 0;
  Paint(ann);
  EXPECT_EQ(Count("tex(34:691)@114,148"), 1) << JoinDrawLog();
  EXPECT_EQ(Count("tex(34:601)") + Count("tex(34:650)"), 0) << JoinDrawLog();
  g_dwViewFrame = viewFrame;
}

TEST_F(HumanTest, KeyFiveNeedsTheWholeSet) {
  g_pCharacter->SetInfoU16(PLAYER_PATTERN, 121);
  g_pCharacter->SetInfoU16(PLAYER_LOOKS2, 97);
  g_pCharacter->SetInfoU16(PLAYER_WEAPON, 88);
  const size_t lines = g_pGlobalData->m_TalkMgr.Lines().size();
  DoActionKey('5');
  ASSERT_EQ(g_pGlobalData->m_TalkMgr.Lines().size(), lines + 1);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
  DoActionKey('5');  // within 2 s: no second line
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().size(), lines + 1);
  clock.Advance(2001);
  DoActionKey('5');
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().size(), lines + 2);
  g_pCharacter->SetInfoU16(PLAYER_WEAPON, 89);
  DoActionKey('5');
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 13);
}

TEST_F(HumanTest, DigitKeysSendFacesOrAskForPoses) {
  ForgetSent();
  g_pCharacter->SetDir(3);
  DoActionKey('2');
  std::vector<SSent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 3021);
  EXPECT_EQ(sent[0].p1, 14);
  EXPECT_EQ(sent[0].p3, 3);  // the direction (p2 carries it plus one)
  DoActionKey('0');  // no face text: the pose of action 8
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 8);
  g_pCharacter->SetInfoU16(PLAYER_FIGURE, 30);
  g_pCharacter->ClearPendingAction();
  DoActionKey('6');  // only bodies 46-49
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
  g_pCharacter->SetInfoU16(PLAYER_FIGURE, 47);
  DoActionKey('7');
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 10);
  DoActionKey('9');
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 17);
  g_pCharacter->ClearPendingAction();
  DoActionKey('a');  // not a digit
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, 0);
}

}  // namespace
}  // namespace test
