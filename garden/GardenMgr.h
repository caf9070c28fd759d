// CGardenMgr: the garden state of the player; the garden subsystem fills it.
#pragma once

#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"

class CGardenMgr {
 public:
  static constexpr int kWeatherKinds = 7;

  // Leaving the game forgets the garden that was shown.
  static void OutGame() {}
  // The garden messages (sub-operation in param1, 501-542), whole; until the
  // garden reads them the last one is kept.
  static void ParseMsg(const BYTE* payload, int length) { s_LastMsg.Keep(payload, length); }
  static inline SKeptBytes s_LastMsg;

  // The weather record: the current kind 0-6; a kind above 6 is reset to 0
  // when read.
  static int GetWeather();
  static void SetWeather(int kind) { WeatherKind() = kind; }
  // The name and the first of the three pictures (normal, hovered, pressed)
  // of a kind 0-6.
  static const char* WeatherName(int kind);
  static int WeatherPicture(int kind);

 private:
  static int& WeatherKind();
};
