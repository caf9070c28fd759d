// Access to the three settings files under the base path:
//   "%sdata/config.ini"   [Config]   user options
//   "%sdata/game.ini"     [Config]   installation values
//   "%sdata/QZConfig.dat" [ConfigEx] further options
// Text values come back with ASCII A-Z lowered (GBK characters untouched), so
// "YES" reads as "yes". The string readers answer true for a non-empty value;
// a null default means the empty text.
#pragma once

#include "platform/win32/Types.h"

// "../" unless start-up or a test sets another folder (with its '/').
extern char g_szBasePath[260];

bool GetConfigString(const char* key, char* out, int size, const char* def = nullptr);
int GetConfigInt(const char* key, int def);
BOOL SetConfigString(const char* key, const char* value);
BOOL SetConfigInt(const char* key, int value);

bool GetGameIniString(const char* key, char* out, int size, const char* def = nullptr);
// The value as it stands, its case kept (web addresses, program names).
bool GetGameIniText(const char* key, char* out, int size, const char* def = nullptr);
int GetGameIniInt(const char* key, int def);

bool GetConfigExString(const char* key, char* out, int size, const char* def = nullptr);
BOOL SetConfigExString(const char* key, const char* value);

// Lowers ASCII A-Z in place, stepping over the second byte of GBK characters.
void LowerAscii(char* text);
