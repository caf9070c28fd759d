// An audio engine for tests of the engine's callers: it plays nothing and
// records every call with its table position and arguments.
#pragma once

#include "platform/audio/AudioEngine.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

struct AudioCall {
  int position = 0;
  std::vector<intptr_t> args;  // the numeric arguments, in order (a window as its address)
  std::string text;            // the text argument, when the operation has one

  bool operator==(const AudioCall&) const = default;
};

// Owned by the test: Release records the call and marks the engine released
// but frees nothing.
class RecordingAudio final : public IAudio {
 public:
  std::vector<AudioCall> calls;
  bool initialiseResult = true;  // what Initialise answers
  bool released = false;

  bool Initialise(const char* basePath, HWND mainWindow) override {
    Record(AUDIO_OP_INITIALISE, {reinterpret_cast<intptr_t>(mainWindow)}, basePath);
    return initialiseResult;
  }
  void Release() override {
    Record(AUDIO_OP_RELEASE, {});
    released = true;
  }
  int FrameUpdate() override { return Record(AUDIO_OP_FRAME_UPDATE, {}); }
  int SetParameter(int kind, int value) override { return Record(AUDIO_OP_SET_PARAMETER, {kind, value}); }
  int PlayUiSound(int group, int id, int a2, int a3, int a4, int a5, int a6) override {
    return Record(AUDIO_OP_PLAY_UI_SOUND, {group, id, a2, a3, a4, a5, a6});
  }
  int PlayWorldSound(int group, int number, int pos0, int pos1, int pos2, int a5, int a6, int a7,
                     int a8) override {
    return Record(AUDIO_OP_PLAY_WORLD_SOUND, {group, number, pos0, pos1, pos2, a5, a6, a7, a8});
  }
  int PauseAll() override { return Record(AUDIO_OP_PAUSE_ALL, {}); }
  int ResumeAll() override { return Record(AUDIO_OP_RESUME_ALL, {}); }
  int StopPlayback() override { return Record(AUDIO_OP_STOP_PLAYBACK, {}); }
  int StopNumberedMusic(int channel) override { return Record(AUDIO_OP_STOP_NUMBERED_MUSIC, {channel}); }
  int PlayNumberedMusic(int number, int a1, int a2, int a3, int a4, int a5) override {
    return Record(AUDIO_OP_PLAY_NUMBERED_MUSIC, {number, a1, a2, a3, a4, a5});
  }
  int PlayMusicFile(const char* fileName) override { return Record(AUDIO_OP_PLAY_MUSIC_FILE, {}, fileName); }
  int PlayMusicTrack(int channel, const char* fileName, int fadeMs) override {
    return Record(AUDIO_OP_PLAY_MUSIC_TRACK, {channel, fadeMs}, fileName);
  }
  int MusicForMap(int flags, const char* mapName) override {
    return Record(AUDIO_OP_MUSIC_FOR_MAP, {flags}, mapName);
  }

  // Makes LoadAudioModule hand out `engine` for the lifetime of the object.
  class Module {
   public:
    explicit Module(RecordingAudio& engine) : m_scope(&Create) { s_engine = &engine; }
    ~Module() { s_engine = nullptr; }

   private:
    static IAudio* Create(const char* name, int) {
      if (!name || std::strcmp(name, "IAUDIO_INTERFACE1") != 0) return nullptr;
      return s_engine;
    }
    static inline RecordingAudio* s_engine = nullptr;
    ScopedAudioModule m_scope;
  };

 private:
  int Record(int position, std::vector<intptr_t> args, const char* text = nullptr) {
    calls.push_back({position, std::move(args), text ? text : ""});
    return 1;
  }
};

}  // namespace platform
