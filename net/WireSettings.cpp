/*
 * Keeps the live wire settings, which start as the defaults until loading replaces each field.
 */
#include "net/WireSettings.h"

const SWireSettings kDefaultWireSettings = {0x6B, 0x3C5A, 0x7FFF};
SWireSettings g_WireSettings = kDefaultWireSettings;

namespace {

int ReadSetting(int (*getGameIniInt)(const char*, int), const char* key, int def, int maxValue) {
  int value = getGameIniInt(key, def);
  // An out-of-range value yields def instead of being clamped, so the callers' casts cannot
  // truncate: WireMask 0x100 gives 0x6B, not 0.
  return value >= 0 && value <= maxValue ? value : def;
}

}  // namespace

void LoadWireSettings(int (*getGameIniInt)(const char* key, int def)) {
  const SWireSettings& d = kDefaultWireSettings;
  g_WireSettings.byMask = BYTE(ReadSetting(getGameIniInt, "WireMask", d.byMask, 0xFF));
  g_WireSettings.wProxyMask1 = WORD(ReadSetting(getGameIniInt, "ProxyMask1", d.wProxyMask1, 0xFFFF));
  g_WireSettings.wProxyMask2 = WORD(ReadSetting(getGameIniInt, "ProxyMask2", d.wProxyMask2, 0xFFFF));
}
