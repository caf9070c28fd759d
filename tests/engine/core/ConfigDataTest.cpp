/*
 * Drives CConfigData through its setters and checks its public members: colours derived from a
 * scheme, colours per control, and temporary overrides of the screen saver and the light. The
 * first override saves the present value and later ones leave that save alone. A locked override
 * ignores plain setters and refuses unforced changes until a forced restore gives the value back
 * and clears the lock. The last test goes through the configuration file instead of members.
 */
#include "engine/core/ConfigData.h"
#include "engine/core/EngineSettings.h"

#include <cstdlib>

#include "SettingsFixture.h"
#include "engine/core/RecolorTables.h"

namespace {

// Each channel within one step of the hand-worked colour: the rule truncates
// channel x 255, and the float value of a whole channel / 255 sits either
// side of it.
void ExpectNear(DWORD expected, DWORD actual) {
  // The top byte must match exactly; the tolerance is only for the three channels below it.
  EXPECT_EQ(expected >> 24, actual >> 24);
  for (int shift = 0; shift < 24; shift += 8) {
    int e = (expected >> shift) & 0xFF, a = (actual >> shift) & 0xFF;
    EXPECT_LE(abs(e - a), 1) << std::hex << expected << " vs " << actual;
  }
}

TEST(ConfigData, InterfaceColoursOfABaseAndARecolouredScheme) {
  CConfigData config;
  // Scheme 0: 0xFA4 itself, darkened (v^10), lightened and paler, opposite hue.
  config.SetCurColor(0);
  // The digits F, A and 4 become the high halves of the three channels: F0, A0, 40.
  ExpectNear(0xF0F0A040, config.m_dwCurColor[0]);
  // The largest channel is 240 / 255, whose tenth power is about 0.545; times 255 that gives 139,
  // which is 0x8B.
  ExpectNear(0xF08B5C25, config.m_dwCurColor[1]);
  ExpectNear(0xF0F4C48A, config.m_dwCurColor[2]);
  // The largest and smallest channels change places, and the middle one becomes F0 + 40 - A0 = 90.
  ExpectNear(0xF04090F0, config.m_dwCurColor[3]);
  // Scheme 3: 0xFA4 through table 2 is 0x7EE.
  config.SetCurColor(3);
  ExpectNear(0xF070E0E0, config.m_dwCurColor[0]);
  ExpectNear(0xF0224545, config.m_dwCurColor[1]);
  ExpectNear(0xF0BBE9E9, config.m_dwCurColor[2]);
  ExpectNear(0xF0E07070, config.m_dwCurColor[3]);
  DWORD before[4];
  memcpy(before, config.m_dwCurColor, sizeof before);
  // Numbers outside the schemes are ignored and leave the four colours as they were.
  config.SetCurColor(9);
  config.SetCurColor(-1);
  EXPECT_EQ(memcmp(before, config.m_dwCurColor, sizeof before), 0);
  FreeRecolorTables();
}

TEST(ConfigData, ControlColoursStopAtNineAndFourDerivesColours) {
  CConfigData config;
  EXPECT_EQ(config.GetControlColor(0), -1);
  config.SetControlColor(8, 5);
  config.SetControlColor(9, 5);
  EXPECT_EQ(config.GetControlColor(8), 5);
  EXPECT_EQ(config.GetControlColor(9), -1);
  EXPECT_EQ(config.GetControlColor(-1), -1);
  // Colouring control 8 derived nothing; control 4 below does, with the same first colour as
  // scheme 3 above.
  EXPECT_EQ(config.m_dwCurColor[0], 0u);
  config.SetControlColor(4, 3);
  ExpectNear(0xF070E0E0, config.m_dwCurColor[0]);
  FreeRecolorTables();
}

TEST(ConfigData, NestedScreenSaverOverridesRestoreAfterTheLastPop) {
  CConfigData config;
  config.SetScrSaver(60);
  EXPECT_TRUE(config.PushScrSaver(-100, false));
  EXPECT_TRUE(config.PushScrSaver(-50, false));
  EXPECT_EQ(config.m_nScrSaver, -50);
  EXPECT_TRUE(config.PopScrSaver(false));
  // The first pop only undoes one level: the value stays at -50 and does not go back to -100.
  EXPECT_EQ(config.m_nScrSaver, -50);
  EXPECT_TRUE(config.PopScrSaver(false));
  EXPECT_EQ(config.m_nScrSaver, 60);
  EXPECT_EQ(config.m_nSavedScrSaver, NO_SAVED_VALUE);
  EXPECT_FALSE(config.PopScrSaver(false));
}

TEST(ConfigData, LockedScreenSaverOverrideNeedsForce) {
  CConfigData config;
  config.SetScrSaver(60);
  EXPECT_TRUE(config.PushScrSaver(25, true));
  config.SetScrSaver(70);                           // ignored while locked
  EXPECT_FALSE(config.PushScrSaver(-100, false));   // unlocked push refused
  EXPECT_FALSE(config.PopScrSaver(false));          // unforced pop refused
  EXPECT_EQ(config.m_nScrSaver, 25);
  EXPECT_TRUE(config.PopScrSaver(true));
  EXPECT_EQ(config.m_nScrSaver, 60);
  EXPECT_EQ(config.m_bScrSaverLock, 0);
  config.SetScrSaver(70);
  EXPECT_EQ(config.m_nScrSaver, 70);
}

TEST(ConfigData, LightOverrideSavesOnceAndLockNeedsForce) {
  CConfigData config;
  EXPECT_FALSE(config.RestoreLight(false));  // nothing saved
  EXPECT_TRUE(config.OverrideLight(0, false));
  EXPECT_TRUE(config.OverrideLight(5, true));
  EXPECT_EQ(config.m_nSavedLight, 1);  // the first override's save stays
  config.SetLight(7);
  EXPECT_EQ(config.m_nLight, 5);
  EXPECT_FALSE(config.OverrideLight(3, false));
  EXPECT_FALSE(config.RestoreLight(false));
  // One forced restore undoes both overrides, back to the value saved by the first.
  EXPECT_TRUE(config.RestoreLight(true));
  EXPECT_EQ(config.m_nLight, 1);
  EXPECT_EQ(config.m_bLightLock, 0);
  EXPECT_EQ(config.m_nSavedLight, NO_SAVED_VALUE);
}

using KitchenwareHint = SettingsFixture;

TEST_F(KitchenwareHint, ReadAndWrittenOnlyWhileThePackReaderExists) {
  CConfigData config;
  static bool packReader = false;
  g_EngineSettings.pfnPackReaderExists = [] { return packReader; };
  EXPECT_FALSE(config.GetBuyKitchenwareHint());
  config.SetBuyKitchenwareHint(false);
  EXPECT_EQ(dir.Read("data/QZConfig.dat"), "");

  packReader = true;
  EXPECT_TRUE(config.GetBuyKitchenwareHint());       // default "yes"
  config.SetBuyKitchenwareHint(false);
  EXPECT_FALSE(config.GetBuyKitchenwareHint());
  // An upper-case YES in the file counts as yes.
  dir.Write("data/QZConfig.dat", "[ConfigEx]\r\nBuyKitchenwareHint=YES\r\n");
  EXPECT_TRUE(config.GetBuyKitchenwareHint());
  // The settings are global and outlast this test, so the hook is taken out again.
  g_EngineSettings.pfnPackReaderExists = nullptr;
  packReader = false;
}

}  // namespace
