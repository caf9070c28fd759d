/*
 * Reads and writes single values of three INI files through the Win32 profile calls. Each public
 * accessor ties one of the three file records to a shared helper. The helper builds the path from
 * g_szBasePath anew on each call, so a new base path counts from the next access.
 */
#include "engine/core/Config.h"

#include <cstdio>

#include "platform/win32/Profile.h"

char g_szBasePath[260] = "../";

namespace {

struct SettingsFile {
  const char* szPath;  // under the base path
  const char* szSection;
};

const SettingsFile kConfigIni = {"data/config.ini", "Config"};
const SettingsFile kGameIni = {"data/game.ini", "Config"};
const SettingsFile kConfigEx = {"data/QZConfig.dat", "ConfigEx"};

void FilePath(const SettingsFile& file, char* out, int size) { snprintf(out, size, "%s%s", g_szBasePath, file.szPath); }

// A true result doesn't prove that the key exists: a missing key yields def, and a non-empty def
// also answers true. The default is lowered along with stored text.
bool ReadString(const SettingsFile& file, const char* key, char* out, int size, const char* def, bool lower = true) {
  if (!out || size <= 0) return false;
  char path[512];
  FilePath(file, path, sizeof path);
  GetPrivateProfileString(file.szSection, key, def ? def : "", out, static_cast<DWORD>(size), path);
  if (lower) LowerAscii(out);
  return out[0] != '\0';
}

int ReadInt(const SettingsFile& file, const char* key, int def) {
  char path[512];
  FilePath(file, path, sizeof path);
  return static_cast<int>(GetPrivateProfileInt(file.szSection, key, def, path));
}

BOOL WriteString(const SettingsFile& file, const char* key, const char* value) {
  char path[512];
  FilePath(file, path, sizeof path);
  return WritePrivateProfileString(file.szSection, key, value, path);
}

}  // namespace

void LowerAscii(char* text) {
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); p && *p; ++p) {
    if (*p >= 0x81) {
      // A lead byte at the very end has no partner; stepping over the terminator would let the
      // loop run on beyond the text.
      if (p[1] == '\0') break;
      // The second byte of a GBK character can fall in the A-Z range, and lowering it would make
      // another character: of the bytes C4 41, the 41 must stay.
      ++p;
    } else if (*p >= 'A' && *p <= 'Z') {
      *p = static_cast<unsigned char>(*p - 'A' + 'a');
    }
  }
}

bool GetConfigString(const char* key, char* out, int size, const char* def) {
  return ReadString(kConfigIni, key, out, size, def);
}

int GetConfigInt(const char* key, int def) { return ReadInt(kConfigIni, key, def); }

BOOL SetConfigString(const char* key, const char* value) { return WriteString(kConfigIni, key, value); }

BOOL SetConfigInt(const char* key, int value) {
  char text[16];
  snprintf(text, sizeof text, "%d", value);
  return WriteString(kConfigIni, key, text);
}

bool GetGameIniString(const char* key, char* out, int size, const char* def) {
  return ReadString(kGameIni, key, out, size, def);
}

bool GetGameIniText(const char* key, char* out, int size, const char* def) {
  return ReadString(kGameIni, key, out, size, def, false);
}

int GetGameIniInt(const char* key, int def) { return ReadInt(kGameIni, key, def); }

bool GetConfigExString(const char* key, char* out, int size, const char* def) {
  return ReadString(kConfigEx, key, out, size, def);
}

BOOL SetConfigExString(const char* key, const char* value) { return WriteString(kConfigEx, key, value); }
