// The audio engine: music and sounds behind one table of operations.
//
// The game calls the engine through IAudio only. Its virtual functions are
// declared in table order: the operation at position N of the table is the N-th
// virtual function, and positions the game never calls hold operations that do
// nothing (ReservedN), so every operation keeps its fixed place.
//
// Start-up asks the module loader for the entry point (LoadAudioModule), asks
// it for the interface ("IAUDIO_INTERFACE1") and calls Initialise. Creation
// always succeeds; Initialise opens the sound device and answers false when no
// device opens. The program then releases the interface and runs without
// sound, the same path as a missing module.
#pragma once

#include "platform/win32/Types.h"

// Positions in the table of operations.
enum AudioOp {
  AUDIO_OP_INITIALISE = 0,
  AUDIO_OP_RELEASE = 1,
  AUDIO_OP_FRAME_UPDATE = 2,
  AUDIO_OP_SET_PARAMETER = 3,
  AUDIO_OP_PLAY_UI_SOUND = 11,
  AUDIO_OP_PLAY_WORLD_SOUND = 12,
  AUDIO_OP_PAUSE_ALL = 16,
  AUDIO_OP_RESUME_ALL = 17,
  AUDIO_OP_STOP_PLAYBACK = 18,
  AUDIO_OP_STOP_NUMBERED_MUSIC = 21,
  AUDIO_OP_PLAY_NUMBERED_MUSIC = 23,
  AUDIO_OP_PLAY_MUSIC_FILE = 32,
  AUDIO_OP_PLAY_MUSIC_TRACK = 33,
  AUDIO_OP_MUSIC_FOR_MAP = 34,
  AUDIO_OP_COUNT = 35
};

// Kinds of SetParameter. Volumes are 0-100; the on/off kinds take a byte.
enum AudioParam {
  AUDIO_PARAM_SOUND_ON = 0,
  AUDIO_PARAM_SOUND_VOLUME = 1,
  AUDIO_PARAM_MUSIC_ON = 2,
  AUDIO_PARAM_MUSIC_VOLUME = 3
};

// Results are 1 when the operation did something, 0 otherwise; the game
// ignores them. Release frees the object: the pointer is dead afterwards.
class IAudio {
 public:
  virtual bool Initialise(const char* basePath, HWND mainWindow) = 0;  // 0
  virtual void Release() = 0;                                           // 1
  // Once a frame, from the main window's drawing; the engine has nothing to do
  // then (the mixer runs on its own thread).
  virtual int FrameUpdate() { return 0; }                               // 2
  virtual int SetParameter(int kind, int value) = 0;  // 3
  virtual int Reserved4() { return 0; }
  virtual int Reserved5() { return 0; }
  virtual int Reserved6() { return 0; }
  virtual int Reserved7() { return 0; }
  virtual int Reserved8() { return 0; }
  virtual int Reserved9() { return 0; }
  virtual int Reserved10() { return 0; }
  // The game passes (1, id, 1, 0, 1, 6, 0); only the id selects the sound.
  virtual int PlayUiSound(int group, int id, int a2, int a3, int a4, int a5, int a6) = 0;  // 11
  // The game passes (3, number, three position values, 0, 0, 1, 0); only the
  // number selects the sound, which plays at the sound volume.
  virtual int PlayWorldSound(int group, int number, int pos0, int pos1, int pos2, int a5, int a6,
                             int a7, int a8) = 0;  // 12
  virtual int Reserved13() { return 0; }
  virtual int Reserved14() { return 0; }
  virtual int Reserved15() { return 0; }
  virtual int PauseAll() = 0;      // 16
  virtual int ResumeAll() = 0;     // 17
  virtual int StopPlayback() = 0;  // 18
  virtual int Reserved19() { return 0; }
  virtual int Reserved20() { return 0; }
  virtual int StopNumberedMusic(int channel) = 0;  // 21
  virtual int Reserved22() { return 0; }
  virtual int PlayNumberedMusic(int number, int a1, int a2, int a3, int a4, int a5) = 0;  // 23
  virtual int Reserved24() { return 0; }
  virtual int Reserved25() { return 0; }
  virtual int Reserved26() { return 0; }
  virtual int Reserved27() { return 0; }
  virtual int Reserved28() { return 0; }
  virtual int Reserved29() { return 0; }
  virtual int Reserved30() { return 0; }
  virtual int Reserved31() { return 0; }
  virtual int PlayMusicFile(const char* fileName) = 0;  // 32
  // Plays a music file of the music folder (the login screens' music).
  virtual int PlayMusicTrack(int channel, const char* fileName, int fadeMs) = 0;  // 33
  virtual int MusicForMap(int flags, const char* mapName) = 0;  // 34

 protected:
  // Not virtual, so the table starts with Initialise; Release deletes.
  ~IAudio() = default;
};

namespace platform {
// A name from the game that becomes a file inside a data folder (music, maps)
// must be a plain name: not empty, at most 255 bytes, no "/", "\\", "..",
// control bytes or DEL, so it can never lead out of that folder.
bool IsPlainFileName(const char* name);
}  // namespace platform

// The module's entry point: a new engine for "IAUDIO_INTERFACE1", null for any
// other interface name.
IAudio* CreateInterf(const char* name, int reserved);

namespace platform {

using CreateInterfProc = IAudio* (*)(const char* name, int reserved);

// The audio module's entry point, or null when the module counts as missing:
// ORVEK_NO_AUDIO=1 in the environment, or a ScopedAudioModule in force.
CreateInterfProc LoadAudioModule();

// For tests: makes LoadAudioModule answer `proc` (null = module missing) for
// the lifetime of the object.
class ScopedAudioModule {
 public:
  explicit ScopedAudioModule(CreateInterfProc proc);
  ~ScopedAudioModule();
  ScopedAudioModule(const ScopedAudioModule&) = delete;
  ScopedAudioModule& operator=(const ScopedAudioModule&) = delete;

 private:
  bool m_bHadOverride;
  CreateInterfProc m_pPrevious;
};

// The mixer's state as the engine left it, for tests and diagnostics:
// volumes on the mixer's 0-128 scale, and whether music is playing.
int AudioMixerSoundVolume();
int AudioMixerMusicVolume();
bool AudioMusicPlaying();

}  // namespace platform
