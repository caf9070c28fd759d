// The values both ends of the wire must agree on. They are installation
// settings ("data/game.ini" [Config]); the defaults are what our servers use.
#pragma once

#include "platform/win32/Types.h"

struct SWireSettings {
  BYTE byMask;        // XORed with every payload byte before packing
  WORD wProxyMask1;   // proxy check word = (length XOR mask 1) AND mask 2
  WORD wProxyMask2;
};

extern const SWireSettings kDefaultWireSettings;
extern SWireSettings g_WireSettings;

// Reads the settings through a game.ini integer reader (key, default -> value);
// values out of range keep their defaults.
void LoadWireSettings(int (*getGameIniInt)(const char* key, int def));
