// The guide fairy: her entry flight and its way points, the corrected
// vertical speeds, the turn animation, the sparks, and the bubble with its
// texts that change every five seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game/GameData.h"
#include "model/login/Fairy.h"
#include "platform/win32/Clock.h"
#include "support/app/GuiHarness.h"

namespace fairy_test {

class FairyTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    g_pGameData->m_Config.m_nFrameFactor = 2;
    m_pGraphic->SetSize(1024, 768);
    CFairy::s_nTextIndex = 0;
    CFairy::s_dwTextChange = 0;
    clock.now = 100000;
  }
  void TearDown() override {
    CFairy::s_nTextIndex = 0;
    CFairy::s_dwTextChange = 0;
    GuiTest::TearDown();
  }
  // Flies her until she hovers with nothing left to fly; the frames taken.
  int FlyUntilTalking(CFairy& fairy, int limit = 2000) {
    int frames = 0;
    while (!fairy.m_bTalking && frames < limit) {
      fairy.UpdateSelf();
      frames++;
    }
    return frames;
  }
  std::string BubbleFrame(CFairy& fairy) {
    test::DrawLog().clear();
    fairy.FairyTalk(755, 205);
    return test::JoinDrawLog();
  }

  platform::ScopedManualClock clock;
};

TEST_F(FairyTest, WayPointsArriveWithTheirVerticalSpeedCorrected) {
  CFairy fairy;
  ASSERT_EQ(fairy.m_Path.size(), 5u);
  const float vy[5] = {0, 12, 0, -12, 0};  // as the 1024 path gives them: already consistent
  for (int i = 0; i < 5; i++) EXPECT_FLOAT_EQ(fairy.m_Path[static_cast<size_t>(i)].fVY, vy[i]) << i;
  fairy.m_Path.clear();
  fairy.m_bTalking = 1;
  fairy.AddPath(100, 50, 1, 99, CFairy::MODE_FLY);
  EXPECT_FLOAT_EQ(fairy.m_Path.back().fVY, 99);  // the first keeps its own
  EXPECT_EQ(fairy.m_bTalking, 0);
  fairy.AddPath(200, 150, 3, 99, CFairy::MODE_FLY);
  EXPECT_FLOAT_EQ(fairy.m_Path.back().fVY, 100.0f * (1 + 3) / 100 - 99);
  fairy.AddPath(200, 300, 5, 7, CFairy::MODE_FLY);  // straight up: kept
  EXPECT_FLOAT_EQ(fairy.m_Path.back().fVY, 7);
}

TEST_F(FairyTest, TheEntryFlightPassesItsWayPointsAndEndsHoveringWithTheBubble) {
  CFairy fairy;
  EXPECT_EQ(fairy.m_fX, 80);
  EXPECT_EQ(fairy.m_fY, 260);
  bool passedLowest = false;
  int frames = 0;
  while (!fairy.m_bTalking && frames < 2000) {
    const size_t before = fairy.m_Path.size();
    fairy.UpdateSelf();
    if (fairy.m_Path.size() == 2 && before == 3) {
      passedLowest = true;
      EXPECT_NEAR(fairy.m_fX, 380 + fairy.m_fVX, 0.5f);  // placed on the point, then one step on
    }
    frames++;
  }
  EXPECT_TRUE(passedLowest);
  ASSERT_LT(frames, 2000);
  EXPECT_EQ(fairy.m_nMode, CFairy::MODE_HOVER);
  EXPECT_EQ(fairy.m_nBase, CFairy::BASE_HOVER);
  EXPECT_TRUE(fairy.m_Path.empty());
  EXPECT_NEAR(fairy.m_fX, 680, 1.0f);
  EXPECT_NEAR(fairy.m_fY, 260, 1.0f);
  LoadPicture(test::ImageKey(kInterfacePack, 3125));
  test::DrawLog().clear();
  fairy.DrawSelf();
  const std::string frame = test::JoinDrawLog();
  EXPECT_NE(frame.find("zoom(3:3125)@755,205x1.00,1.25#A0FFFFFF"), std::string::npos) << frame;
  // A new way point silences her.
  fairy.AddPath(700, 260, 0, 0, CFairy::MODE_FLY);
  EXPECT_EQ(fairy.m_bTalking, 0);
}

TEST_F(FairyTest, TurnsGoThroughTheTurningPicturesBothWays) {
  CFairy fairy;
  const struct {
    int base, frame, mode;
    bool forward;
    int toBase, toFrame, toMode;
  } cases[] = {
      {6340, 19, 1, true, 6360, 0, 2},  {6360, 19, 2, true, 6380, 0, 4}, {6360, 5, 2, true, 6360, 6, 2},
      {6380, 0, 4, false, 6360, 19, 2}, {6360, 0, 2, false, 6340, 19, 1}, {6360, 7, 2, false, 6360, 6, 2},
      {6380, 19, 4, false, 6380, 0, 4}, {6340, 19, 1, false, 6340, 0, 1},
  };
  for (const auto& c : cases) {
    fairy.m_nBase = c.base, fairy.m_nFrame = c.frame, fairy.m_nMode = c.mode;
    fairy.TurnStep(c.forward);
    EXPECT_EQ(fairy.m_nBase, c.toBase) << c.base + c.frame;
    EXPECT_EQ(fairy.m_nFrame, c.toFrame) << c.base + c.frame;
    EXPECT_EQ(fairy.m_nMode, c.toMode) << c.base + c.frame;
  }
}

TEST_F(FairyTest, SparksFollowEveryThirdStepAndTrailBehindOnTheExitFlight) {
  CFairy fairy;
  platform::SeedRandom(5);
  fairy.UpdateSelf();  // call 0 writes spark 1
  const CFairy::SSpark& s = fairy.m_Sparks[1];
  EXPECT_EQ(fairy.m_nSparkIndex, 1);
  EXPECT_EQ(s.dwColor, CFairy::kSparkColor);
  EXPECT_GE(s.nOffY1, 10);
  EXPECT_LT(s.nOffY1, 50);
  EXPECT_LT(s.nOffX1, 20);
  fairy.UpdateSelf();
  fairy.UpdateSelf();
  EXPECT_EQ(fairy.m_nSparkIndex, 1);
  fairy.m_nSpread = -50;
  fairy.UpdateSelf();  // call 3
  const CFairy::SSpark& exit = fairy.m_Sparks[2];
  EXPECT_GT(exit.nOffX1, 20 - 50);
  EXPECT_LE(exit.nOffX1, 20);
  EXPECT_EQ(exit.nOffX2, exit.nOffX1);
  EXPECT_EQ(exit.nPic2, exit.nPic1);
  // Drawn glowing, fading by 6 of alpha a frame, then gone.
  fairy.m_Sparks[0].dwColor = 0x07FFFFFF;
  test::DrawLog().clear();
  fairy.DrawSpark();
  EXPECT_EQ(fairy.m_Sparks[0].dwColor, 0x01FFFFFFu);
  EXPECT_EQ(test::DrawLog().front(), "blend(3)");
  EXPECT_EQ(test::DrawLog().back(), "blend(0)");
  fairy.DrawSpark();
  EXPECT_EQ(fairy.m_Sparks[0].dwColor, 0x00FFFFFFu);
}

TEST_F(FairyTest, TheBubbleCyclesItsTextsEveryFiveSecondsAndSkipsEmptyOnes) {
  CFairy fairy;
  test::FakeImages()[test::ImageKey(kInterfacePack, 3125)] = {200, 80};
  LoadPicture(test::ImageKey(kInterfacePack, 3125));
  fairy.m_nStep = 3;
  CFairy::s_dwTextChange = clock.now;
  std::string frame = BubbleFrame(fairy);
  // The first text is the title itself.
  EXPECT_NE(frame.find("text(服务器登陆)@771,213#FFDC009C/f1"), std::string::npos) << frame;
  EXPECT_NE(frame.find("text(服)@767,233#FF000000"), std::string::npos) << frame;
  clock.now += 5001;
  frame = BubbleFrame(fairy);
  EXPECT_EQ(CFairy::s_nTextIndex, 1);
  EXPECT_NE(frame.find("text(考)@767,233"), std::string::npos) << frame;
  clock.now += 5000;  // not more than five seconds: kept
  BubbleFrame(fairy);
  EXPECT_EQ(CFairy::s_nTextIndex, 1);
  clock.now += 1;
  BubbleFrame(fairy);
  clock.now += 5001;
  frame = BubbleFrame(fairy);
  EXPECT_EQ(CFairy::s_nTextIndex, 3);
  // Text 3 has line feeds: each starts a line 12 pixels down.
  EXPECT_NE(frame.find("text(绿)@767,233"), std::string::npos) << frame;
  EXPECT_NE(frame.find("text(黄)@767,245"), std::string::npos) << frame;
  EXPECT_NE(frame.find("text(蓝)@767,269"), std::string::npos) << frame;
  // A step whose next text is empty keeps the index; the change time moves:
  // without a hotline number, step 2 has no third text.
  m_dir.Write("data/game.ini", "[Config]\r\nServiceHotline=\r\n");
  fairy.m_nStep = 2;
  CFairy::s_nTextIndex = 2;
  clock.now += 6000;
  BubbleFrame(fairy);
  EXPECT_EQ(CFairy::s_nTextIndex, 2);
  EXPECT_EQ(CFairy::s_dwTextChange, clock.now);
  clock.now += 6000;
  m_dir.Write("data/game.ini", "[Config]\r\nServiceHotline=123\r\n");
  frame = BubbleFrame(fairy);
  EXPECT_EQ(CFairy::s_nTextIndex, 3);
  EXPECT_NE(frame.find("text(1)@"), std::string::npos) << frame;
  // Step 10 and above: no bubble at all.
  fairy.m_nStep = 10;
  EXPECT_EQ(BubbleFrame(fairy), "");
}

// Near an edge of the screen the bubble and its text move inside it, clear
// of the border the scenery's frame draws over the screen's outer pixels.
TEST_F(FairyTest, TheBubbleStaysInsideTheScreen) {
  CFairy fairy;
  test::FakeImages()[test::ImageKey(kInterfacePack, 3125)] = {200, 80};
  LoadPicture(test::ImageKey(kInterfacePack, 3125));
  fairy.m_nStep = 3;
  CFairy::s_dwTextChange = clock.now;
  const int right = g_pGraphic->GetWidth() - 8 - 200, bottom = g_pGraphic->GetHeight() - 8 - 100;
  struct Case {
    int x, y, drawnX, drawnY;
  };
  for (const Case& c : {Case{right + 60, -30, right, 8}, Case{-5, bottom + 9, 8, bottom}, Case{40, 50, 40, 50}}) {
    test::DrawLog().clear();
    fairy.FairyTalk(c.x, c.y);
    const std::string frame = test::JoinDrawLog();
    const std::string at = "zoom(3:3125)@" + std::to_string(c.drawnX) + "," + std::to_string(c.drawnY) + "x";
    EXPECT_NE(frame.find(at), std::string::npos) << frame;
    const std::string title = "text(服务器登陆)@" + std::to_string(c.drawnX + 16) + "," + std::to_string(c.drawnY + 8);
    EXPECT_NE(frame.find(title), std::string::npos) << frame;
  }
}

TEST_F(FairyTest, LongTextsWrapByBytesAndLoggingInShowsDotsAndColours) {
  CFairy fairy;
  test::FakeImages()[test::ImageKey(kInterfacePack, 3125)] = {100, 80};
  LoadPicture(test::ImageKey(kInterfacePack, 3125));
  fairy.m_nStep = 8;
  CFairy::s_nTextIndex = 0;
  CFairy::s_dwTextChange = clock.now;
  clock.now += 5001;
  std::string frame = BubbleFrame(fairy);  // text 1: "#r..."
  EXPECT_EQ(CFairy::s_nTextIndex, 1);
  EXPECT_NE(frame.find("text(登录中)@771,213"), std::string::npos) << frame;
  EXPECT_NE(frame.find("text(在)@767,233#FF000000"), std::string::npos) << frame;
  // A width of 100 takes two-byte characters at columns 0-10 (x + 12 + 6c <= x + 83): six a line.
  EXPECT_NE(frame.find("text(拥)@827,233"), std::string::npos) << frame;
  EXPECT_NE(frame.find("text(挤)@767,245"), std::string::npos) << frame;
  clock.now += 1700;
  frame = BubbleFrame(fairy);
  EXPECT_NE(frame.find("text(登录中...)@771,213"), std::string::npos) << frame;
  clock.now += 3301;
  frame = BubbleFrame(fairy);  // text 2: "#g..."
  EXPECT_NE(frame.find("text(登录中)@771,213"), std::string::npos) << frame;
  EXPECT_NE(frame.find("text(在)@767,233#FF000080"), std::string::npos) << frame;
  clock.now += 5000;
  frame = BubbleFrame(fairy);
  EXPECT_NE(frame.find("text(登录中..........)@771,213"), std::string::npos) << frame;
}

}  // namespace fairy_test
