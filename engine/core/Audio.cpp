/*
 * Loads, configures and releases the single audio engine behind g_pAudio.
 */
#include "engine/core/Audio.h"

IAudio* g_pAudio = nullptr;

bool LoadAudioEngine(const char* basePath, HWND mainWindow) {
  // An existing engine is kept and reported as true, even without a window.
  if (g_pAudio || !mainWindow) return g_pAudio != nullptr;
  platform::CreateInterfProc create = platform::LoadAudioModule();
  if (!create) return false;
  IAudio* audio = create("IAUDIO_INTERFACE1", 0);
  if (!audio) return false;
  // No sound device: run without sound, as when the module is missing.
  if (!audio->Initialise(basePath, mainWindow)) {
    audio->Release();
    return false;
  }
  // Published only after Initialise succeeded, so other code never meets a half-started engine.
  g_pAudio = audio;
  return true;
}

int ApplyAudioSettings(BYTE soundOn, int soundVol, BYTE musicOn, int musicVol) {
  if (!g_pAudio) return 0;
  g_pAudio->SetParameter(AUDIO_PARAM_SOUND_ON, soundOn);
  g_pAudio->SetParameter(AUDIO_PARAM_SOUND_VOLUME, soundVol);
  g_pAudio->SetParameter(AUDIO_PARAM_MUSIC_ON, musicOn);
  g_pAudio->SetParameter(AUDIO_PARAM_MUSIC_VOLUME, musicVol);
  return 1;
}

bool ReleaseAudioEngine(bool (*afterRelease)()) {
  if (g_pAudio) {
    g_pAudio->Release();
    // Nulled before afterRelease runs, so audio helpers called from there do nothing.
    g_pAudio = nullptr;
  }
  return afterRelease ? afterRelease() : true;
}
