// INI files with the behaviour of the Windows profile functions the game was
// written against: section and key names match without regard to ASCII case,
// values are trimmed of blanks and of one pair of enclosing double quotes, and
// a write keeps every other line of the file as it was. Names and values are
// byte strings (GBK in the game) and are stored as given.
#pragma once

#include "platform/win32/Types.h"

// Copies the value (or the default; null means "") into out, cut to size - 1
// bytes and zero-terminated. Returns the number of bytes copied. A null
// section or key gives the default.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* def, char* out, DWORD size,
                              const char* file);

// An optional sign and the leading decimal digits of the value ("12abc" is 12,
// "abc" is 0); a missing or empty value gives def.
UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);

// Replaces the key's line in place, or adds it at the end of its section, or
// adds the section at the end of the file; creates the file on first write.
// A null value deletes the key, a null key the whole section. New lines end
// the way the file's lines end ("\r\n" for a new file). FALSE when the file
// cannot be written.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

namespace platform {

// The registry file needs keys that exist without values: these see and add
// a bare "[section]" line.
bool ProfileHasSection(const char* section, const char* file);
bool ProfileAddSection(const char* section, const char* file);

}  // namespace platform
