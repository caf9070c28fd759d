/*
 * Drives the audio engine through its IAudio interface and reads the result back from the
 * platform's mixer functions. The fixture writes a temporary data folder of generated WAV files
 * and creates an engine, but leaves it uninitialised; a test that needs the sound device calls
 * Open itself. Play calls answer 1 when they took the request and 0 when they did not. Switches,
 * volumes and pausing are state of the engine that later play calls depend on, so the order of
 * calls within a test matters.
 */
#include "platform/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/platform/ScopedEnv.h"
#include "tools/packwriter/PackWriter.h"
#include "tools/packwriter/WavWriter.h"

namespace {

namespace fs = std::filesystem;

// A short 8-bit mono WAV: a square wave, enough for the mixer to load and play.
void WriteWav(const fs::path& path, int samples = 2205) {
  // Parent folders are made on demand, so a test can add a file such as data/music/a/b without
  // further setup.
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(packwriter::WriteFileBytes(path.string(), packwriter::WavTone(samples, 25)));
}

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvek-audio-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    m_base = m_dir.string() + "/";
    // The tests ask for these by number: UI sound 4 is 004.wav, world sound 12 is 00012.wav and
    // music 7 is 007.ogg.
    WriteWav(m_dir / "data/sound/ui/004.wav");
    WriteWav(m_dir / "data/sound/world/00012.wav");
    // The mixer tells music formats by their content, so a WAV stands in for OGG.
    WriteWav(m_dir / "data/music/007.ogg");
    WriteWav(m_dir / "data/music/theme.ogg");
    m_audio = CreateInterf("IAUDIO_INTERFACE1", 0);
    ASSERT_NE(m_audio, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at a failed assertion, where the engine pointer may
    // still be null.
    if (m_audio) m_audio->Release();
    fs::remove_all(m_dir);
  }
  void Open() { ASSERT_TRUE(m_audio->Initialise(m_base.c_str(), nullptr)); }

  fs::path m_dir;
  std::string m_base;
  IAudio* m_audio = nullptr;
};

TEST(AudioInterface, CreateInterfAnswersOnlyTheAudioInterfaceName) {
  IAudio* audio = CreateInterf("IAUDIO_INTERFACE1", 0);
  ASSERT_NE(audio, nullptr);
  audio->Release();
  // Near misses in the digit, the letter case and the length: the name has to match exactly.
  for (const char* name : {"IAUDIO_INTERFACE2", "iaudio_interface1", "IAUDIO_INTERFACE", ""}) {
    EXPECT_EQ(CreateInterf(name, 0), nullptr) << name;
  }
  EXPECT_EQ(CreateInterf(nullptr, 0), nullptr);
}

// Callers reach the operations through fixed places of the table. With GCC's
// ABI a pointer to a virtual member holds 1 + its byte offset in the table.
template <typename F>
int TablePosition(F member) {
  // A member pointer is wider than ptrdiff_t and cannot be cast to it, so only its first word is
  // copied. With 8-byte pointers a raw value of 17 is position (17 - 1) / 8 = 2.
  ptrdiff_t raw = 0;
  std::memcpy(&raw, &member, sizeof(raw));
  return static_cast<int>((raw - 1) / static_cast<ptrdiff_t>(sizeof(void*)));
}

// Adding or reordering virtual members of IAudio moves the later entries, and callers using the
// fixed positions would reach the wrong operation.
TEST(AudioInterface, OperationsSitAtTheirTablePositions) {
  const struct {
    int position;
    int actual;
  } cases[] = {
      {AUDIO_OP_INITIALISE, TablePosition(&IAudio::Initialise)},
      {AUDIO_OP_RELEASE, TablePosition(&IAudio::Release)},
      {AUDIO_OP_FRAME_UPDATE, TablePosition(&IAudio::FrameUpdate)},
      {AUDIO_OP_SET_PARAMETER, TablePosition(&IAudio::SetParameter)},
      {AUDIO_OP_PLAY_UI_SOUND, TablePosition(&IAudio::PlayUiSound)},
      {AUDIO_OP_PLAY_WORLD_SOUND, TablePosition(&IAudio::PlayWorldSound)},
      {AUDIO_OP_PAUSE_ALL, TablePosition(&IAudio::PauseAll)},
      {AUDIO_OP_RESUME_ALL, TablePosition(&IAudio::ResumeAll)},
      {AUDIO_OP_STOP_PLAYBACK, TablePosition(&IAudio::StopPlayback)},
      {AUDIO_OP_STOP_NUMBERED_MUSIC, TablePosition(&IAudio::StopNumberedMusic)},
      {AUDIO_OP_PLAY_NUMBERED_MUSIC, TablePosition(&IAudio::PlayNumberedMusic)},
      {AUDIO_OP_PLAY_MUSIC_FILE, TablePosition(&IAudio::PlayMusicFile)},
      {AUDIO_OP_MUSIC_FOR_MAP, TablePosition(&IAudio::MusicForMap)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.position);
}

TEST(AudioInterface, ModuleCountsAsMissingWhenSwitchedOff) {
  EXPECT_EQ(platform::LoadAudioModule(), &CreateInterf);
  {
    // Replaces the loaded module only inside these braces; the check after them shows that the
    // real one is back.
    platform::ScopedAudioModule missing(nullptr);
    EXPECT_EQ(platform::LoadAudioModule(), nullptr);
  }
  EXPECT_EQ(platform::LoadAudioModule(), &CreateInterf);
  test::ScopedEnv noAudio("ORVEK_NO_AUDIO", "1");
  EXPECT_EQ(platform::LoadAudioModule(), nullptr);
}

TEST_F(AudioEngineTest, InitialiseFailsQuietlyWithoutASoundDevice) {
  {
    // SDL takes its audio driver from this variable, and the unknown name makes opening fail. It
    // is set only around Initialise.
    test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_FALSE(m_audio->Initialise(m_base.c_str(), nullptr));
  }
  // The engine still answers every call, doing nothing.
  EXPECT_EQ(m_audio->PlayUiSound(1, 4, 1, 0, 1, 6, 0), 0);
  EXPECT_EQ(m_audio->PlayMusicFile("theme.ogg"), 0);
  m_audio->PauseAll();
  m_audio->ResumeAll();
  m_audio->StopPlayback();
}

TEST_F(AudioEngineTest, VolumesMapOntoTheMixerScale) {
  Open();
  const struct {
    int value;
    // Percent to mixer units of 0 to 128: 50 gives 50 * 128 / 100 = 64, and values outside 0 to
    // 100 are held at the ends.
    int mixer;
  } cases[] = {{0, 0}, {50, 64}, {100, 128}, {150, 128}, {-5, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(m_audio->SetParameter(AUDIO_PARAM_SOUND_VOLUME, c.value), 1);
    EXPECT_EQ(platform::AudioMixerSoundVolume(), c.mixer) << c.value;
    EXPECT_EQ(m_audio->SetParameter(AUDIO_PARAM_MUSIC_VOLUME, c.value), 1);
    EXPECT_EQ(platform::AudioMixerMusicVolume(), c.mixer) << c.value;
  }
  EXPECT_EQ(m_audio->SetParameter(4, 1), 0);
}

TEST_F(AudioEngineTest, PlaysSoundsFromTheDataFolderAndKeepsThemLoaded) {
  Open();
  EXPECT_EQ(m_audio->PlayUiSound(1, 4, 1, 0, 1, 6, 0), 1);
  EXPECT_EQ(m_audio->PlayWorldSound(3, 12, 5, 6, 7, 0, 0, 1, 0), 1);
  // Missing files are skipped, every time they are asked for.
  EXPECT_EQ(m_audio->PlayUiSound(1, 9, 1, 0, 1, 6, 0), 0);
  EXPECT_EQ(m_audio->PlayUiSound(1, 9, 1, 0, 1, 6, 0), 0);
  EXPECT_EQ(m_audio->PlayWorldSound(3, 13, 0, 0, 0, 0, 0, 1, 0), 0);
  EXPECT_EQ(m_audio->PlayUiSound(1, -1, 1, 0, 1, 6, 0), 0);
  // Once loaded a sound no longer needs its file.
  fs::remove(m_dir / "data/sound/ui/004.wav");
  EXPECT_EQ(m_audio->PlayUiSound(1, 4, 1, 0, 1, 6, 0), 1);
}

TEST_F(AudioEngineTest, SoundsAreSilentWhileSwitchedOffOrPaused) {
  Open();
  m_audio->SetParameter(AUDIO_PARAM_SOUND_ON, 0);
  EXPECT_EQ(m_audio->PlayUiSound(1, 4, 1, 0, 1, 6, 0), 0);
  // The low byte of 0x100 is 0, so this still means off although the whole value is not zero.
  m_audio->SetParameter(AUDIO_PARAM_SOUND_ON, 0x100);  // only the low byte counts
  EXPECT_EQ(m_audio->PlayUiSound(1, 4, 1, 0, 1, 6, 0), 0);
  m_audio->SetParameter(AUDIO_PARAM_SOUND_ON, 1);
  m_audio->PauseAll();
  EXPECT_EQ(m_audio->PlayUiSound(1, 4, 1, 0, 1, 6, 0), 0);
  m_audio->ResumeAll();
  EXPECT_EQ(m_audio->PlayUiSound(1, 4, 1, 0, 1, 6, 0), 1);
}

TEST_F(AudioEngineTest, MusicNamesOutsideTheMusicFolderAreRefused) {
  Open();
  // Real files where "../x" and "a/b" would lead, so those names are refused for their form and
  // not because nothing is there.
  WriteWav(m_dir / "data/x");
  WriteWav(m_dir / "data/music/a/b");
  for (const char* name : {"../x", "a/b", "a\\b", "a\x01" "b", "theme.ogg\n", "..", ""}) {
    EXPECT_EQ(m_audio->PlayMusicFile(name), 0) << name;
    EXPECT_FALSE(platform::AudioMusicPlaying()) << name;
  }
  EXPECT_EQ(m_audio->PlayMusicFile(nullptr), 0);
  EXPECT_EQ(m_audio->PlayMusicFile("missing.ogg"), 0);
  EXPECT_EQ(m_audio->PlayMusicFile("theme.ogg"), 1);
  EXPECT_TRUE(platform::AudioMusicPlaying());
}

TEST_F(AudioEngineTest, MusicFollowsTheMusicSwitchAndStops) {
  Open();
  EXPECT_EQ(m_audio->PlayNumberedMusic(7, 0, 0, 0, 0, 0), 1);
  EXPECT_TRUE(platform::AudioMusicPlaying());
  EXPECT_EQ(m_audio->MusicForMap(0, "town"), 1);
  EXPECT_TRUE(platform::AudioMusicPlaying());

  m_audio->SetParameter(AUDIO_PARAM_MUSIC_ON, 0);
  EXPECT_FALSE(platform::AudioMusicPlaying());
  EXPECT_EQ(m_audio->PlayMusicFile("theme.ogg"), 0);
  m_audio->SetParameter(AUDIO_PARAM_MUSIC_ON, 1);  // the music asked for last comes back
  EXPECT_TRUE(platform::AudioMusicPlaying());

  m_audio->StopNumberedMusic(0);
  EXPECT_FALSE(platform::AudioMusicPlaying());
  EXPECT_EQ(m_audio->PlayNumberedMusic(8, 0, 0, 0, 0, 0), 0);

  EXPECT_EQ(m_audio->PlayMusicFile("theme.ogg"), 1);
  m_audio->StopPlayback();
  EXPECT_FALSE(platform::AudioMusicPlaying());
  m_audio->SetParameter(AUDIO_PARAM_MUSIC_ON, 0);
  m_audio->SetParameter(AUDIO_PARAM_MUSIC_ON, 1);  // stopped music stays stopped
  EXPECT_FALSE(platform::AudioMusicPlaying());
}

TEST_F(AudioEngineTest, PauseResumeAndStopAreSafeWithNothingLoaded) {
  // Before the device is open, then with it open and nothing loaded.
  for (int round = 0; round < 2; ++round) {
    m_audio->PauseAll();
    m_audio->ResumeAll();
    m_audio->StopPlayback();
    m_audio->StopNumberedMusic(0);
    if (round == 0) Open();
  }
  m_audio->PauseAll();
  // Unlike a sound, which answers 0 while paused, music is accepted and is playing once resumed.
  EXPECT_EQ(m_audio->PlayMusicFile("theme.ogg"), 1);  // starts paused
  m_audio->ResumeAll();
  EXPECT_TRUE(platform::AudioMusicPlaying());
}

}  // namespace
