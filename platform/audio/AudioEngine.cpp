/*
 * Plays sound effects and looping music through SDL_mixer behind the IAudio table. LoadAudioModule
 * hands out CreateInterf, which makes an engine; Initialise must open the device before anything
 * can sound, and Release shuts it down and deletes the engine. Sound requests become file paths
 * that PlaySound loads and caches, while music requests meet in PlayMusic, which remembers the
 * last one so that switching music back on can start it.
 */
#include "platform/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace platform {
namespace {

constexpr int kMixChannels = 16;
constexpr size_t kMaxMusicName = 255;

// Engines with an open mixer; the mixer's queries are only safe while one is.
int g_openEngines = 0;

// The flag is separate from the pointer because a null override has a meaning of its own: the
// module counts as missing.
bool g_moduleOverridden = false;
CreateInterfProc g_moduleOverride = nullptr;

// 150 becomes 100 and so 128 on the mixer's scale, and 50 becomes 64. Negative values must not get
// through, because the mixer takes them as a query and leaves the volume as it was.
int ClampVolume(int value) {
  if (value < 0) return 0;
  if (value > 100) return 100;
  return value;
}

// 0-100 onto the mixer's 0-128.
int MixerVolume(int value) { return ClampVolume(value) * MIX_MAX_VOLUME / 100; }

class AudioEngine final : public IAudio {
 public:
  bool Initialise(const char* basePath, HWND mainWindow) override;
  void Release() override;
  int SetParameter(int kind, int value) override;
  int PlayUiSound(int group, int id, int a2, int a3, int a4, int a5, int a6) override;
  int PlayWorldSound(int group, int number, int pos0, int pos1, int pos2, int a5, int a6, int a7,
                     int a8) override;
  int PauseAll() override;
  int ResumeAll() override;
  int StopPlayback() override;
  int StopNumberedMusic(int channel) override;
  int PlayNumberedMusic(int number, int a1, int a2, int a3, int a4, int a5) override;
  int PlayMusicFile(const char* fileName) override;
  int PlayMusicTrack(int channel, const char* fileName, int fadeMs) override;
  int MusicForMap(int flags, const char* mapName) override;

 private:
  // Private, so that code outside cannot delete an engine or put one on the stack; Release is the
  // way to end it.
  ~AudioEngine() = default;
  void Close();
  std::string NumberedPath(const char* format, int number) const;
  int PlaySound(const std::string& path);
  int PlayMusic(const std::string& path);
  int SetPaused(bool paused);
  void StopMusic();

  bool m_bOpen = false;
  bool m_bPaused = false;
  bool m_bSoundOn = true;
  bool m_bMusicOn = true;
  std::string m_strBase;
  std::map<std::string, Mix_Chunk*> m_sounds;  // null: the file is missing or unreadable
  Mix_Music* m_pMusic = nullptr;
  std::string m_strMusicLoaded;  // the file m_pMusic came from
  std::string m_strMusicWanted;  // what the game asked for last; played again when music is switched on
  std::string m_strMapName;
};

bool AudioEngine::Initialise(const char* basePath, HWND) {
  // A repeated call succeeds without opening anything again and keeps the first base path.
  if (m_bOpen) return true;
  // File paths are appended to the base directly, so it has to be empty or end in a separator.
  m_strBase = basePath ? basePath : "";
  for (char& c : m_strBase) {
    if (c == '\\') c = '/';
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_OGG);  // without the decoder only the music fails to load
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Undoes the steps above in reverse, leaving the engine closed so that a later call can try
    // again.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixChannels);
  Mix_Volume(-1, MIX_MAX_VOLUME);
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  m_bOpen = true;
  ++g_openEngines;
  return true;
}

void AudioEngine::Close() {
  if (!m_bOpen) return;
  // Playback is halted before the chunks are freed, and chunks and music are freed before the
  // mixer closes. A second call does nothing, which keeps g_openEngines balanced.
  Mix_HaltChannel(-1);
  StopMusic();
  for (auto& entry : m_sounds) {
    if (entry.second) Mix_FreeChunk(entry.second);
  }
  m_sounds.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m_bOpen = false;
  --g_openEngines;
}

void AudioEngine::Release() {
  Close();
  delete this;
}

int AudioEngine::SetParameter(int kind, int value) {
  switch (kind) {
    case AUDIO_PARAM_SOUND_ON:
      // Only the low byte counts, so 0x100 means off.
      m_bSoundOn = (value & 0xFF) != 0;
      if (!m_bSoundOn && m_bOpen) Mix_HaltChannel(-1);
      return 1;
    case AUDIO_PARAM_SOUND_VOLUME:
      if (m_bOpen) Mix_Volume(-1, MixerVolume(value));
      return 1;
    case AUDIO_PARAM_MUSIC_ON: {
      bool on = (value & 0xFF) != 0;
      // Switching on what is already on must not disturb the music that is playing.
      if (on == m_bMusicOn) return 1;
      m_bMusicOn = on;
      if (!on) {
        // StopMusic leaves m_strMusicWanted as it is, which is what lets the next switch-on start
        // the same music again.
        StopMusic();
      } else if (!m_strMusicWanted.empty()) {
        PlayMusic(m_strMusicWanted);
      }
      return 1;
    }
    case AUDIO_PARAM_MUSIC_VOLUME:
      if (m_bOpen) Mix_VolumeMusic(MixerVolume(value));
      return 1;
    default:
      return 0;
  }
}

// Number 7 with "%03d.wav" gives "007.wav". The width is a minimum, so 1234 keeps all its digits.
std::string AudioEngine::NumberedPath(const char* format, int number) const {
  char name[64];
  std::snprintf(name, sizeof(name), format, number);
  return m_strBase + name;
}

// Sounds are loaded on first use and kept; a file that is missing is
// remembered as missing, so a repeated sound costs no further file look-ups.
int AudioEngine::PlaySound(const std::string& path) {
  // A sound asked for while paused or switched off is dropped, not played later.
  if (!m_bOpen || !m_bSoundOn || m_bPaused) return 0;
  auto found = m_sounds.find(path);
  if (found == m_sounds.end()) {
    found = m_sounds.emplace(path, Mix_LoadWAV(path.c_str())).first;
  }
  if (!found->second) return 0;
  // Takes the first free channel. When all 16 are busy the mixer answers -1, and the sound is
  // skipped without cutting off another.
  return Mix_PlayChannel(-1, found->second, 0) >= 0 ? 1 : 0;
}

int AudioEngine::PlayUiSound(int, int id, int, int, int, int, int) {
  if (id < 0) return 0;
  return PlaySound(NumberedPath("data/sound/ui/%03d.wav", id));
}

int AudioEngine::PlayWorldSound(int, int number, int, int, int, int, int, int, int) {
  if (number < 0) return 0;
  return PlaySound(NumberedPath("data/sound/world/%05d.wav", number));
}

void AudioEngine::StopMusic() {
  if (!m_pMusic) return;
  Mix_HaltMusic();
  Mix_FreeMusic(m_pMusic);
  m_pMusic = nullptr;
  m_strMusicLoaded.clear();
}

// Music loops until stopped. Asking again for the music that is playing keeps
// it going rather than starting it over (each map change asks again).
int AudioEngine::PlayMusic(const std::string& path) {
  // Noted before the checks, so music requested while music is off, or the device closed, is still
  // remembered.
  m_strMusicWanted = path;
  if (!m_bOpen || !m_bMusicOn) return 0;
  if (m_pMusic && path == m_strMusicLoaded && Mix_PlayingMusic()) return 1;
  StopMusic();
  // The format is told by the file's content, not its name.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return 0;
  // The 1 hands the file over to the mixer, which closes it; nothing here does.
  m_pMusic = Mix_LoadMUS_RW(file, 1);
  if (!m_pMusic) return 0;
  if (Mix_PlayMusic(m_pMusic, -1) != 0) {
    StopMusic();
    return 0;
  }
  m_strMusicLoaded = path;
  // Music started during a pause is loaded but held at once, and ResumeAll then lets it be heard.
  if (m_bPaused) Mix_PauseMusic();
  return 1;
}

// While paused no new sound starts either: a minimised game stays silent.
int AudioEngine::SetPaused(bool paused) {
  // Recorded even without an open device, because PlaySound and PlayMusic consult it later.
  m_bPaused = paused;
  if (!m_bOpen) return 0;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
  return 1;
}

int AudioEngine::PauseAll() { return SetPaused(true); }

int AudioEngine::ResumeAll() { return SetPaused(false); }

int AudioEngine::StopPlayback() {
  // Clearing the wanted name keeps a later switch-on from bringing the stopped music back.
  m_strMusicWanted.clear();
  if (!m_bOpen) return 0;
  Mix_HaltChannel(-1);
  StopMusic();
  return 1;
}

// Stops the music whatever the channel, but lets sound effects play on, unlike StopPlayback.
int AudioEngine::StopNumberedMusic(int) {
  m_strMusicWanted.clear();
  StopMusic();
  return 1;
}

int AudioEngine::PlayNumberedMusic(int number, int, int, int, int, int) {
  if (number < 0) return 0;
  return PlayMusic(NumberedPath("data/music/%03d.ogg", number));
}

int AudioEngine::PlayMusicFile(const char* fileName) {
  // A refused name changes nothing: the current music plays on and stays the wanted one.
  if (!IsPlainFileName(fileName)) return 0;
  return PlayMusic(m_strBase + "data/music/" + fileName);
}

// The channel and the fade are the engine's own to interpret; music plays on
// the one music channel at once.
int AudioEngine::PlayMusicTrack(int, const char* fileName, int) { return PlayMusicFile(fileName); }

int AudioEngine::MusicForMap(int, const char* mapName) {
  m_strMapName = mapName ? mapName : "";
  return 1;
}

}  // namespace

bool IsPlainFileName(const char* name) {
  if (!name || !*name || std::strlen(name) > kMaxMusicName) return false;
  if (std::strstr(name, "..")) return false;
  // Read as unsigned so that bytes from 0x80 up, as in Chinese names, pass; as negative chars they
  // would fall below 0x20 and be refused.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
    if (*p < 0x20 || *p == 0x7F || *p == '/' || *p == '\\') return false;
  }
  return true;
}

CreateInterfProc LoadAudioModule() {
  // An override comes before the environment variable, which counts only when it is exactly "1".
  if (g_moduleOverridden) return g_moduleOverride;
  const char* off = std::getenv("ORVEK_NO_AUDIO");
  if (off && std::strcmp(off, "1") == 0) return nullptr;
  return &CreateInterf;
}

// Keeps the previous override so that objects can nest; they must end in reverse order for each to
// restore the right one.
ScopedAudioModule::ScopedAudioModule(CreateInterfProc proc)
    : m_bHadOverride(g_moduleOverridden), m_pPrevious(g_moduleOverride) {
  g_moduleOverridden = true;
  g_moduleOverride = proc;
}

ScopedAudioModule::~ScopedAudioModule() {
  g_moduleOverridden = m_bHadOverride;
  g_moduleOverride = m_pPrevious;
}

// A volume of -1 asks without setting. With no open engine the mixer is left alone and the answer
// is 0.
int AudioMixerSoundVolume() { return g_openEngines > 0 ? Mix_Volume(-1, -1) : 0; }

int AudioMixerMusicVolume() { return g_openEngines > 0 ? Mix_VolumeMusic(-1) : 0; }

bool AudioMusicPlaying() { return g_openEngines > 0 && Mix_PlayingMusic() != 0; }

}  // namespace platform

// No device is touched yet. The caller owns the engine and ends it with Release, even when
// Initialise fails.
IAudio* CreateInterf(const char* name, int) {
  if (!name || std::strcmp(name, "IAUDIO_INTERFACE1") != 0) return nullptr;
  return new platform::AudioEngine;
}
