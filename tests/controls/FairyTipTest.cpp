// The garden's guide fairy: which path points she takes, how long a flight
// lasts, her flying, landing and resting pictures, the sparks she leaves and
// when her balloon shows, above her or below when there is no room.
#include <gtest/gtest.h>

#include <string>

#include "BalloonFixture.h"
#include "controls/FairyTip.h"

namespace {

using balloon_test::BalloonTest;

class FairyTipTest : public BalloonTest {
 protected:
  void SetUp() override {
    BalloonTest::SetUp();
    platform::SeedRandom(7);
    fairy.InitFairyPos(100, 100, 5000);
  }
  // Updates until the state changes (or 100 updates); returns how many ran.
  int UpdatesUntilStateLeaves(int state) {
    int n = 0;
    while (fairy.m_nState == state && n < 100) {
      fairy.UpdateFlight();
      n++;
    }
    return n;
  }

  CFairyTip fairy;
};

TEST_F(FairyTipTest, PointsNearHerOrTheLastPointAreNotAdded) {
  fairy.AddPath(102, 98);  // within two pixels of where she rests
  EXPECT_TRUE(fairy.m_Path.empty());
  EXPECT_EQ(fairy.m_nState, CFairyTip::STATE_RESTING);
  fairy.AddPath(400, 100);
  fairy.AddPath(400, 100);
  fairy.AddPath(402, 102);
  ASSERT_EQ(fairy.m_Path.size(), 1u);
  EXPECT_EQ(fairy.m_nState, CFairyTip::STATE_FLYING);
  EXPECT_EQ(fairy.m_nBase, CFairyTip::BASE_FLY);
  fairy.AddPath(400, 140);  // from the last point: 40 pixels, 60 ms, started when it becomes first
  ASSERT_EQ(fairy.m_Path.size(), 2u);
  EXPECT_EQ(fairy.m_Path.back().dwDuration, 60u);
  EXPECT_EQ(fairy.m_Path.back().dwStartTime, 0u);
  EXPECT_EQ(fairy.m_Path.back().nFromX, 400);
}

TEST_F(FairyTipTest, AFlightOf300PixelsTakes450MsThenSheLandsAndRests) {
  fairy.AddPath(400, 100);
  EXPECT_EQ(fairy.m_Path.front().dwDuration, 450u);
  clock.Advance(225);
  fairy.UpdateFlight();
  EXPECT_FLOAT_EQ(fairy.m_fX, 250.0f);
  EXPECT_EQ(fairy.m_nState, CFairyTip::STATE_FLYING);
  clock.Advance(225);
  fairy.UpdateFlight();
  EXPECT_FLOAT_EQ(fairy.m_fX, 400.0f);
  EXPECT_EQ(fairy.m_nState, CFairyTip::STATE_LANDING);
  EXPECT_EQ(fairy.m_nBase + fairy.m_nFrame, CFairyTip::BASE_LAND + 1);
  // The twentieth landing picture ends the landing; the point goes at the
  // next update and she rests, looping the resting pictures.
  EXPECT_EQ(UpdatesUntilStateLeaves(CFairyTip::STATE_LANDING), 19);
  EXPECT_EQ(fairy.m_nBase, CFairyTip::BASE_REST);
  EXPECT_EQ(fairy.m_Path.size(), 1u);
  fairy.UpdateFlight();
  EXPECT_TRUE(fairy.m_Path.empty());
  for (int i = 0; i < 25; i++) fairy.UpdateFlight();
  EXPECT_EQ(fairy.m_nBase, CFairyTip::BASE_REST);
  EXPECT_FLOAT_EQ(fairy.m_fX, 400.0f);
}

TEST_F(FairyTipTest, APointAddedWhileLandingSendsHerFlyingOnFromTheLandedPoint) {
  fairy.AddPath(400, 100);
  clock.Advance(450);
  fairy.UpdateFlight();
  ASSERT_EQ(fairy.m_nState, CFairyTip::STATE_LANDING);
  fairy.AddPath(400, 400);
  EXPECT_EQ(fairy.m_nState, CFairyTip::STATE_FLYING);
  EXPECT_EQ(fairy.m_nBase, CFairyTip::BASE_FLY);
  fairy.UpdateFlight();  // the landed point goes; the new one starts now
  ASSERT_EQ(fairy.m_Path.size(), 1u);
  EXPECT_EQ(fairy.m_Path.front().dwStartTime, clock.now);
  clock.Advance(225);
  fairy.UpdateFlight();
  EXPECT_FLOAT_EQ(fairy.m_fY, 250.0f);
}

TEST_F(FairyTipTest, SparksAreRebornEveryThirdUpdateAndFadeIn40Frames) {
  fairy.UpdateFlight();
  fairy.UpdateFlight();
  fairy.UpdateFlight();  // resting with no path: no sparks
  EXPECT_EQ(fairy.m_wSparkIndex, 0);
  fairy.AddPath(400, 100);
  clock.Advance(150);
  fairy.UpdateFlight();
  fairy.UpdateFlight();
  EXPECT_EQ(fairy.m_wSparkIndex, 0);
  fairy.UpdateFlight();
  ASSERT_EQ(fairy.m_wSparkIndex, 1);
  const tagFairySpark& s = fairy.m_Sparks[1];
  EXPECT_EQ(s.nX, 200);
  EXPECT_EQ(s.nY, 100);
  EXPECT_EQ(s.dwColor, 0xEEFFFFFFu);
  for (int offX : {s.nOffX1, s.nOffX2}) EXPECT_TRUE(offX >= 0 && offX < 20) << offX;
  for (int offY : {s.nOffY1, s.nOffY2}) EXPECT_TRUE(offY >= 10 && offY < 50) << offY;
  for (int i = 0; i < 3; i++) fairy.UpdateFlight();
  EXPECT_EQ(fairy.m_wSparkIndex, 2);

  // Drawn at the owner's origin, glowing, a fade step each frame.
  const std::string drawn = Drawn([&] { fairy.DrawSpark(10, 20); });
  EXPECT_EQ(drawn.substr(0, drawn.find('\n')), "blend(3)");
  EXPECT_NE(drawn.find("zoom(3:" + std::to_string(6336 + s.nPic1) + ")@" + std::to_string(210 + s.nOffX1) + "," +
                       std::to_string(120 + s.nOffY1) + "x0.60,0.60#E8FFFFFF"),
            std::string::npos);
  EXPECT_NE(drawn.find("blend(0)"), std::string::npos);
  for (int frame = 2; frame < 40; frame++) fairy.DrawSpark(0, 0);
  EXPECT_EQ(s.dwColor, 0x04FFFFFFu);
  fairy.DrawSpark(0, 0);
  EXPECT_EQ(s.dwColor, 0x00FFFFFFu);
  fairy.DrawSpark(0, 0);
  EXPECT_EQ(s.dwColor, 0x00FFFFFFu);
}

TEST_F(FairyTipTest, HerTextShowsWhileNotFlyingForTheInfoDuration) {
  fairy.SetInfo(std::string("hello"));
  auto textShown = [&] { return Drawn([&] { fairy.DrawSelf(0, 0); }).find("text(hello)") != std::string::npos; };
  EXPECT_TRUE(textShown());
  fairy.AddPath(400, 100);
  EXPECT_FALSE(textShown());  // flying
  clock.Advance(450);
  fairy.UpdateFlight();
  EXPECT_TRUE(textShown());  // landing
  clock.Advance(4549);
  EXPECT_TRUE(textShown());
  clock.Advance(1);
  EXPECT_FALSE(textShown());
  fairy.SetInfo("again");
  fairy.InitFairyPos(400, 100, 0);  // no duration: never shown
  EXPECT_EQ(Drawn([&] { fairy.DrawSelf(0, 0); }).find("text("), std::string::npos);
}

TEST_F(FairyTipTest, TheBalloonIsAboveItsAnchorOrBelowWhenNoRoomIsLeft) {
  struct SCase {
    const char* what;
    int y;
    const char* text;
    const char* drawn;
  };
  const SCase cases[] = {
      {"above: two rows end 16 above the anchor; 66 pixels of text take three columns", 200, "hello there",
       "tex(3:2641)@121,152#C0FFFFFF\ntex(3:2642)@153,152#C0FFFFFF\ntex(3:2643)@185,152#C0FFFFFF\n"
       "tex(3:2647)@121,168#C0FFFFFF\ntex(3:2648)@153,168#C0FFFFFF\ntex(3:2649)@185,168#C0FFFFFF\n"
       "tex(3:2650)@145,184#C0FFFFFF\ntext(hello there)@136,162#FF000000/f1\n"},
      {"near the top: below, the arrow pointing up", 25, "hi",
       "tex(3:2641)@129,41#C0FFFFFF\ntex(3:2643)@161,41#C0FFFFFF\n"
       "tex(3:2647)@129,57#C0FFFFFF\ntex(3:2649)@161,57#C0FFFFFF\n"
       "tex(3:2651)@145,29#C0FFFFFF\ntext(hi)@155,51#FF000000/f1\n"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Drawn([&] { CFairyTip::DrawPopTips(145, c.y, c.text, false, 2641); }), c.drawn) << c.what;
  }
  // A line that holds 31 bytes breaks: 40 bytes make two lines.
  const std::string drawn = Drawn([] { CFairyTip::DrawPopTips(300, 300, std::string(40, 'x').c_str(), false, 2641); });
  EXPECT_NE(drawn.find("text(" + std::string(31, 'x') + ")"), std::string::npos);
  EXPECT_NE(drawn.find("text(" + std::string(9, 'x') + ")"), std::string::npos);
  EXPECT_EQ(Drawn([] { CFairyTip::DrawPopTips(300, 300, nullptr, false, 2641); }), "");
}

}  // namespace
