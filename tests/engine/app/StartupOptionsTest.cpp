/*
 * Checks how a config file and the desktop's width turn into the settings a start uses. A test
 * writes the file's text, calls Read, then compares the two config records and the options struct,
 * and in two cases the file as rewritten on disk. The records belong to the fixture, so a second
 * Read within one test starts from what the first left in them.
 */
#include "engine/app/StartupOptions.h"

#include "engine/core/SettingsFixture.h"
#include "engine/core/ConfigData.h"
#include "engine/core/RecolorTables.h"

namespace {

class StartupOptions : public SettingsFixture {
 protected:
  CConfigData applied, working;
  SStartupOptions opts;

  void Read(int desktopWidth = 1280) { ReadStartupOptions(applied, working, desktopWidth, opts); }
  void TearDown() override {
    // The recolour tables outlive the fixture object, so they are freed here; gtest runs TearDown
    // even after a failed ASSERT, which keeps them from the next test.
    FreeRecolorTables();
    SettingsFixture::TearDown();
  }
};

TEST_F(StartupOptions, DefaultsOnAMissingFile) {
  Read();
  EXPECT_EQ(opts.nWidth, 800);
  EXPECT_EQ(opts.nHeight, 600);
  EXPECT_FALSE(opts.bFullScreen);
  EXPECT_TRUE(opts.bNarrowScreen);
  EXPECT_EQ(applied.m_bWindowed, 1);
  EXPECT_EQ(applied.m_b1024Mode, 0);
  EXPECT_EQ(applied.m_n32BitColor, 0);
  EXPECT_EQ(opts.nColorMode, 1);
  EXPECT_TRUE(opts.bVSync);
  EXPECT_FALSE(opts.bHalfSpeed);
  EXPECT_EQ(applied.m_nFrameFactor, 2);
  EXPECT_EQ(opts.nFramesPerSecond, 50);
  EXPECT_EQ(applied.m_nShadow2D, 0);
  EXPECT_EQ(applied.m_nTrans, 0);
  EXPECT_EQ(applied.m_bSoundOn, 1);
  EXPECT_EQ(applied.m_nSoundVol, 80);
  EXPECT_EQ(applied.m_bMusicOn, 1);
  EXPECT_EQ(applied.m_nMusicVol, 80);
  EXPECT_EQ(applied.m_bElfOn, 1);
  EXPECT_EQ(applied.m_nScrSaver, 100);
  EXPECT_EQ(applied.m_nWeather, 1);
  EXPECT_EQ(applied.m_nNameShow, 1);
  EXPECT_EQ(applied.m_bShowHP, 0);
  EXPECT_EQ(applied.m_nLight, 1);
  EXPECT_TRUE(opts.bLight);
  EXPECT_EQ(applied.m_bSelfAlpha, 0);
  EXPECT_EQ(applied.m_bAutoPath, 0);
  EXPECT_EQ(applied.m_bShowEnemyHP, 1);
  EXPECT_EQ(applied.m_bColorHP, 0);
  EXPECT_EQ(applied.m_bChase, 1);
  EXPECT_EQ(applied.m_bGM, 0);
  EXPECT_EQ(applied.m_bDropGoodAlert, 1);
  EXPECT_EQ(applied.m_bGraphicMode, 1);
  EXPECT_EQ(applied.m_nSelfCursor, 0);
  EXPECT_FALSE(opts.bSelfCursor);
  EXPECT_STREQ(opts.szMemoryCost, "auto");
  // Control colour 4 missing: 0, not -1, and the colours come from 0xFA4.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(applied.GetControlColor(i), -1);
  EXPECT_EQ(applied.GetControlColor(4), 0);
  // The mask keeps the top byte and the high half of the next, enough to see the leading F of
  // 0xFA4 as 0xF0.
  EXPECT_EQ(applied.m_dwCurColor[0] & 0xFFF00000u, 0xF0F00000u);
  ASSERT_EQ(opts.nColorSchemeCount, 1);
  EXPECT_EQ(opts.nColorSchemes[0], 0);
}

TEST_F(StartupOptions, YesAndNoIgnoreCase) {
  WriteConfig("FullScreen=NO\r\nVSync=Yes\r\nShowHP=maybe\r\nChase=YES\r\nSound=off\r\nGM=Yes\r\nSelfCursor=YES\r\n");
  Read();
  EXPECT_EQ(applied.m_bWindowed, 1);
  EXPECT_TRUE(opts.bVSync);
  // An unknown word does not fall back to the default: "maybe" turns ShowHP on though a missing
  // key gives 0, while "off" turns Sound off though a missing key gives 1.
  EXPECT_EQ(applied.m_bShowHP, 1);
  EXPECT_EQ(applied.m_bChase, 1);
  EXPECT_EQ(applied.m_bSoundOn, 0);
  EXPECT_EQ(applied.m_bGM, 1);
  EXPECT_TRUE(opts.bSelfCursor);

  WriteConfig("FullScreen=Yes\r\nShowHP=No\r\nLight=no\r\nColorDepth=32\r\nMemoryCost=LARGE\r\n");
  Read();
  EXPECT_TRUE(opts.bFullScreen);
  EXPECT_EQ(applied.m_bShowHP, 0);
  EXPECT_FALSE(opts.bLight);
  EXPECT_EQ(opts.nColorMode, 3);
  EXPECT_STREQ(opts.szMemoryCost, "large");
}

TEST_F(StartupOptions, ScreenMode1024NeedsAWideDesktop) {
  WriteConfig("ScreenMode=1024\r\n");
  Read(1280);
  EXPECT_EQ(opts.nWidth, 1024);
  EXPECT_EQ(opts.nHeight, 768);
  EXPECT_EQ(working.m_b1024Mode, 1);
  EXPECT_EQ(GetConfigInt("ScreenMode", 0), 1024);

  // The file still asks for 1024, which a 1,000-pixel desktop cannot hold, so the mode drops to
  // 800 x 600 and the file is rewritten to match.
  Read(1000);
  EXPECT_EQ(opts.nWidth, 800);
  EXPECT_EQ(opts.nHeight, 600);
  EXPECT_TRUE(opts.bNarrowScreen);  // 800 on a 1,000-pixel desktop
  EXPECT_EQ(working.m_b1024Mode, 0);
  EXPECT_EQ(dir.Read("data/config.ini"), "[Config]\r\nScreenMode=800\r\n");
}

TEST_F(StartupOptions, FrameRateIgnoresSmoothAndHalvesAtHalfSpeed) {
  WriteConfig("Smooth=3\r\n");
  Read();
  EXPECT_EQ(applied.m_nFrameFactor, 2);
  EXPECT_EQ(opts.nFrameFactor, 2);
  EXPECT_EQ(opts.nFramesPerSecond, 50);

  WriteConfig("Smooth=3\r\nHalfSpeed=yes\r\n");
  Read();
  EXPECT_TRUE(opts.bHalfSpeed);
  // At half speed the two factors differ: the record holds 0 and the options 1, and the rate falls
  // from 50 to 25.
  EXPECT_EQ(applied.m_nFrameFactor, 0);
  EXPECT_EQ(opts.nFrameFactor, 1);
  EXPECT_EQ(opts.nFramesPerSecond, 25);
}

TEST_F(StartupOptions, ControlColoursSelectRendererSchemes) {
  WriteConfig("CtrlColor1=3\r\nCtrlColor4=0\r\n");
  Read();
  EXPECT_EQ(applied.GetControlColor(0), -1);
  EXPECT_EQ(applied.GetControlColor(1), 3);
  EXPECT_EQ(applied.GetControlColor(4), 0);
  ASSERT_EQ(opts.nColorSchemeCount, 2);
  EXPECT_EQ(opts.nColorSchemes[0], 2);
  EXPECT_EQ(opts.nColorSchemes[1], 0);

  WriteConfig("CtrlColor4=3\r\n");
  CConfigData fresh;
  // Clears the 3 that the first read left in colour 1, so the schemes below come from CtrlColor4
  // alone.
  applied = fresh;
  Read();
  EXPECT_EQ(applied.GetControlColor(4), 3);
  ASSERT_EQ(opts.nColorSchemeCount, 2);
  EXPECT_EQ(opts.nColorSchemes[0], 2);
  // Colour 4's own value stands last in the list: 0 in the first read, 3 here.
  EXPECT_EQ(opts.nColorSchemes[1], 3);
  EXPECT_EQ(applied.m_dwCurColor[0] & 0xFFF0F0F0u, 0xF070E0E0u & 0xFFF0F0F0u);
}

TEST_F(StartupOptions, FailedLargeDeviceFallsBackToCompatibleMode) {
  WriteConfig("; kept\r\nScreenMode=1024\r\nSmooth=1\r\n");
  // Works on the file without a Read before it: the width and Smooth change in place, and the
  // comment line and key order stay.
  WriteCompatibleScreenMode();
  EXPECT_EQ(dir.Read("data/config.ini"), "[Config]\r\n; kept\r\nScreenMode=800\r\nSmooth=2\r\n");
}

}  // namespace
