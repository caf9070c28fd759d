// The figure drawn in a window: the draw record after Reset, the frames of a
// cycling and of a there-and-back figure from the action records, the half
// speed of half-speed mode, a record without frames a cycle, and the kinds
// that draw nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ConfigData.h"
#include "engine/core/EngineSettings.h"
#include "engine/game/GlobalData.h"
#include "controls/DrawCharacter.h"

namespace {

class DrawCharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pSaved = g_pGlobalData;
    g_pGlobalData = &global;
    m_pSavedConfig = g_EngineSettings.pConfig;
    g_EngineSettings.pConfig = &config;
    config.m_nFrameFactor = 2;
  }
  void TearDown() override {
    g_pGlobalData = m_pSaved;
    g_EngineSettings.pConfig = m_pSavedConfig;
  }
  // Record `index` of the action table: frames, frames a cycle, cycle time.
  void SetRecord(int index, int frames, int perCycle, int cycleTime) {
    int32_t* r = global.m_CharInfo1[index / CHARINFO_ANIM_ENTRIES][index % CHARINFO_ANIM_ENTRIES];
    r[2] = frames, r[3] = perCycle, r[4] = cycleTime;
  }
  static CDrawCharacter Figure(BYTE kind, int action) {
    CDrawCharacter figure;
    BYTE looks[CDrawCharacter::kLooksBytes] = {kind};
    figure.SetLooks(looks);
    figure.SetAction(action);
    return figure;
  }
  // The current frame after each of `calls` draws.
  static std::vector<int> Frames(CDrawCharacter& figure, int calls) {
    std::vector<int> out;
    for (int i = 0; i < calls; i++) {
      figure.Draw(0, 0);
      out.push_back(figure.m_Record.nFrame);
    }
    return out;
  }

  CGlobalData global;
  CConfigData config{};
  CGlobalData* m_pSaved = nullptr;
  CConfigData* m_pSavedConfig = nullptr;
};

TEST_F(DrawCharacterTest, ResetFacesDirectionFourUntintedAtScaleOne) {
  CDrawCharacter figure = Figure(0, 3);
  figure.SetDirection(7);
  figure.m_nFrame = 5;
  figure.Reset();
  EXPECT_EQ(figure.m_nMode, 1);
  EXPECT_EQ(figure.m_Record.dwColor, 0xFFFFFFFFu);
  EXPECT_EQ(figure.GetDirection(), 4);
  EXPECT_EQ(figure.m_Record.nSex, 1);
  EXPECT_EQ(figure.m_Record.nLook, 1);
  EXPECT_EQ(figure.m_Record.nAction, 0);
  EXPECT_EQ(figure.m_Record.fScale, 1.0f);
  EXPECT_EQ(figure.m_nFrame, 0);
  EXPECT_EQ(figure.m_Record.byAppearance[0], 0);
  EXPECT_FALSE(figure.IsLoaded());
}

TEST_F(DrawCharacterTest, AThereAndBackFigureRunsItsFramesBothWays) {
  // Six frames in a cycle of twelve, one frame each second draw (12 x 2 / 12).
  SetRecord(110 + 2, 6, 12, 12);
  CDrawCharacter figure = Figure(2, 2);
  std::vector<int> frames = Frames(figure, 26);
  std::vector<int> shown;
  for (size_t i = 1; i < frames.size(); i += 2) shown.push_back(frames[i]);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0, 0, 1}));
  // A cycle of eight frames over six: the way back stays within the frames.
  SetRecord(110 + 2, 6, 8, 8);
  CDrawCharacter eight = Figure(2, 2);
  for (int frame : Frames(eight, 40)) EXPECT_LT(frame, 6);
}

TEST_F(DrawCharacterTest, CyclingFiguresHalveTheirStepInHalfSpeedMode) {
  SetRecord(4, 3, 3, 6);  // kind 0 reads record `action`
  SetRecord(110 + 4, 2, 2, 2);
  const struct {
    BYTE kind;
    int factor;
    std::vector<int> frames;
  } cases[] = {
      {0, 2, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0}},  // threshold 4: the first advance after 4 draws
      {0, 0, {0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0}},  // threshold 2
      {1, 2, {0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    config.m_nFrameFactor = c.factor;
    CDrawCharacter figure = Figure(c.kind, 4);
    EXPECT_EQ(Frames(figure, 12), c.frames) << int(c.kind) << "/" << c.factor;
  }
}

TEST_F(DrawCharacterTest, ARecordWithoutFramesPerCycleAndKindsAboveTwo) {
  SetRecord(0, 3, 0, 50);
  CDrawCharacter figure = Figure(0, 0);
  EXPECT_EQ(Frames(figure, 4), (std::vector<int>{1, 2, 0, 1}));  // advances on every draw
  CDrawCharacter object = Figure(3, 0);
  object.m_nFrame = 2;
  object.m_Record.nFrame = 2;
  Frames(object, 5);
  EXPECT_EQ(object.m_nTicks, 5);
  EXPECT_EQ(object.m_nFrame, 2);
  EXPECT_EQ(object.m_Record.nFrame, 2);
  EXPECT_FALSE(object.IsLoaded());
}

}  // namespace
