/*
 * Runs the audio wrapper against a recording engine that a scoped Module puts in place of the
 * loaded one. A test loads it, calls the helpers, then compares the recorded operation positions,
 * integer arguments and text with an expected list. The tests share the global g_pAudio, so one
 * that leaves an engine loaded would affect the next. The cases cover an absent module, one whose
 * initialise fails, one that works, and last a load with no substitute installed.
 */
#include "engine/core/Audio.h"

#include "platform/audio/RecordingAudio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::AudioCall;
using platform::RecordingAudio;

const HWND kWindow = reinterpret_cast<HWND>(0x1234);

// The recording engine outlives TearDown, which releases whatever a test left loaded.
class ProgramAudioTest : public ::testing::Test {
 protected:
  // If the pointer stayed set, the next test's LoadAudioEngine would return true without
  // initialising that test's own engine.
  void TearDown() override { ReleaseAudioEngine(); }
  RecordingAudio engine;
};

// Every helper once, as a call site would make it.
void CallEveryHelper() {
  AudioPauseAll();
  AudioResumeAll();
  AudioStopPlayback();
  AudioPlayUiSound(16);
  AudioPlayWorldSound(12, 5, 6, 7);
  AudioStopNumberedMusic();
  AudioPlayNumberedMusic(3);
  AudioPlayMusicFile("town.ogg");
  AudioMusicForMap("town");
}

TEST_F(ProgramAudioTest, WithoutTheModuleEverythingIsSkipped) {
  platform::ScopedAudioModule missing(nullptr);
  EXPECT_FALSE(LoadAudioEngine("./", kWindow));
  EXPECT_EQ(g_pAudio, nullptr);
  CallEveryHelper();
  EXPECT_EQ(ApplyAudioSettings(1, 80, 1, 60), 0);
  // Static, so the lambda can set it without a capture.
  static bool ran = false;
  // The follow-up runs even though no engine was loaded, and its false is what the caller gets
  // back.
  EXPECT_FALSE(ReleaseAudioEngine([] { ran = true; return false; }));
  EXPECT_TRUE(ran);
}

TEST_F(ProgramAudioTest, LoadsOnceAndOnlyWithAMainWindow) {
  RecordingAudio::Module module(engine);
  EXPECT_FALSE(LoadAudioEngine("./", nullptr));
  EXPECT_TRUE(engine.calls.empty());

  EXPECT_TRUE(LoadAudioEngine("../game/", kWindow));
  // A second load succeeds without touching the engine: the one recorded initialise still carries
  // "../game/".
  EXPECT_TRUE(LoadAudioEngine("elsewhere/", kWindow));
  EXPECT_EQ(g_pAudio, &engine);
  const std::vector<AudioCall> expected = {
      {AUDIO_OP_INITIALISE, {reinterpret_cast<intptr_t>(kWindow)}, "../game/"}};
  EXPECT_EQ(engine.calls, expected);
}

TEST_F(ProgramAudioTest, FailedInitialiseReleasesTheEngineAndRunsSilent) {
  engine.initialiseResult = false;
  RecordingAudio::Module module(engine);
  EXPECT_FALSE(LoadAudioEngine("./", kWindow));
  EXPECT_EQ(g_pAudio, nullptr);
  EXPECT_TRUE(engine.released);
  CallEveryHelper();
  // The failed initialise and the release are the two calls; the nine helpers added none.
  ASSERT_EQ(engine.calls.size(), 2u);
  EXPECT_EQ(engine.calls[1].position, AUDIO_OP_RELEASE);
}

TEST_F(ProgramAudioTest, SettingsAndHelpersReachTheirOperations) {
  RecordingAudio::Module module(engine);
  ASSERT_TRUE(LoadAudioEngine("./", kWindow));
  // Drops the initialise record, so the expected list starts with the settings.
  engine.calls.clear();

  // Each argument becomes one call holding its position and value: the fourth, 35, is recorded as
  // {3, 35}.
  EXPECT_EQ(ApplyAudioSettings(1, 80, 0, 35), 1);
  CallEveryHelper();
  const std::vector<AudioCall> expected = {
      {AUDIO_OP_SET_PARAMETER, {0, 1}, ""},
      {AUDIO_OP_SET_PARAMETER, {1, 80}, ""},
      {AUDIO_OP_SET_PARAMETER, {2, 0}, ""},
      {AUDIO_OP_SET_PARAMETER, {3, 35}, ""},
      {AUDIO_OP_PAUSE_ALL, {}, ""},
      {AUDIO_OP_RESUME_ALL, {}, ""},
      {AUDIO_OP_STOP_PLAYBACK, {}, ""},
      {AUDIO_OP_PLAY_UI_SOUND, {1, 16, 1, 0, 1, 6, 0}, ""},
      {AUDIO_OP_PLAY_WORLD_SOUND, {3, 12, 5, 6, 7, 0, 0, 1, 0}, ""},
      {AUDIO_OP_STOP_NUMBERED_MUSIC, {0}, ""},
      {AUDIO_OP_PLAY_NUMBERED_MUSIC, {3, 0, 0, 0, 0, 0}, ""},
      {AUDIO_OP_PLAY_MUSIC_FILE, {}, "town.ogg"},
      {AUDIO_OP_MUSIC_FOR_MAP, {0}, "town"},
  };
  EXPECT_EQ(engine.calls, expected);
}

TEST_F(ProgramAudioTest, ReleaseNullsThePointerBeforeTheFollowUp) {
  RecordingAudio::Module module(engine);
  ASSERT_TRUE(LoadAudioEngine("./", kWindow));
  // Starts as true, so the later check for false also proves that the follow-up ran.
  static bool sawEngine = true;
  EXPECT_TRUE(ReleaseAudioEngine([] { sawEngine = g_pAudio != nullptr; return true; }));
  EXPECT_FALSE(sawEngine);
  EXPECT_TRUE(engine.released);
  EXPECT_EQ(engine.calls.back().position, AUDIO_OP_RELEASE);
  AudioPauseAll();
  EXPECT_EQ(engine.calls.back().position, AUDIO_OP_RELEASE);
}

TEST_F(ProgramAudioTest, RealEngineLoadsOnTheDummyDevice) {
  ASSERT_TRUE(LoadAudioEngine("./", kWindow));
  EXPECT_EQ(ApplyAudioSettings(1, 50, 1, 50), 1);
  CallEveryHelper();  // no data folder here: every sound and music is skipped
  EXPECT_TRUE(ReleaseAudioEngine());
  EXPECT_EQ(g_pAudio, nullptr);
}

}  // namespace
