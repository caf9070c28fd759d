// The program's audio engine: one interface behind a program-wide pointer,
// null when the engine is missing or could not open a sound device. Every
// caller goes through the helpers below, which test the pointer, so the
// program runs silently without an engine.
#pragma once

#include "platform/audio/AudioEngine.h"
#include "platform/win32/Types.h"

extern IAudio* g_pAudio;

// Creates and initialises the engine, only when none exists and the main window
// does. A missing module, a refused interface or a failed initialise leaves
// g_pAudio null. True when an engine is in place afterwards.
bool LoadAudioEngine(const char* basePath, HWND mainWindow);

// Hands the applied "Sound", "SoundVol", "MusicOn" and "MusicVol" options to
// the engine (parameter kinds 0 to 3). 1 with an engine, 0 without.
int ApplyAudioSettings(BYTE soundOn, int soundVol, BYTE musicOn, int musicVol);

// Releases the engine and nulls the pointer, then runs `afterRelease` (start-up
// passes the writing of the last-run values) and returns its result; true
// when none is given.
bool ReleaseAudioEngine(bool (*afterRelease)() = nullptr);

inline void AudioFrameUpdate() {
  if (g_pAudio) g_pAudio->FrameUpdate();
}
inline void AudioPauseAll() {
  if (g_pAudio) g_pAudio->PauseAll();
}
inline void AudioResumeAll() {
  if (g_pAudio) g_pAudio->ResumeAll();
}
inline void AudioStopPlayback() {
  if (g_pAudio) g_pAudio->StopPlayback();
}
inline void AudioPlayUiSound(int id) {
  if (g_pAudio) g_pAudio->PlayUiSound(1, id, 1, 0, 1, 6, 0);
}
// The sound of an item taken up or put back: group 7, twice its picture number.
inline void AudioPlayItemSound(int picture) {
  if (g_pAudio) g_pAudio->PlayUiSound(7, 2 * picture, 1, 0, 1, 6, 0);
}
// The three position values come from the local player's and the source's tiles.
inline void AudioPlayWorldSound(int number, int pos0, int pos1, int pos2) {
  if (g_pAudio) g_pAudio->PlayWorldSound(3, number, pos0, pos1, pos2, 0, 0, 1, 0);
}
inline void AudioStopNumberedMusic() {
  if (g_pAudio) g_pAudio->StopNumberedMusic(0);
}
inline void AudioPlayNumberedMusic(int number) {
  if (g_pAudio) g_pAudio->PlayNumberedMusic(number, 0, 0, 0, 0, 0);
}
// The engine's answers: 0 without an engine.
inline int AudioPlayMusicFile(const char* fileName) { return g_pAudio ? g_pAudio->PlayMusicFile(fileName) : 0; }
inline int AudioMusicForMap(const char* mapName) { return g_pAudio ? g_pAudio->MusicForMap(0, mapName) : 0; }
// The sound of a magic effect (sound group 6) heard at the player's tile from
// the tile of its source; the engine's answer is the sound's handle (0 without
// an engine). The position values only place the sound.
inline int AudioPlayEffectSound(int effectId, int playerX, int sourceX, int playerY, int sourceY, int ownSound) {
  return g_pAudio ? g_pAudio->PlayWorldSound(6, effectId, playerX, sourceX, playerY, sourceY, ownSound, 1, 1) : 0;
}
inline void AudioPlayMusic(const char* fileName) {
  if (g_pAudio) g_pAudio->PlayMusicTrack(0, fileName, 1000);
}
