// Game paths to host paths. The game builds paths with "/" or "\\" and GBK
// names, and its data was made on a case-insensitive file system.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// "\\" becomes "/", GBK becomes UTF-8; when the path does not exist as written,
// each component is matched without regard to ASCII case (components that match
// nothing are kept as written, so a new file can be created under them).
std::string HostPath(const char* gamePath);

FILE* OpenFile(const char* gamePath, const char* mode);

// False when the folder could not be made (or exists already).
bool CreateDirectory(const char* gamePath);

// Makes the folder the process's current directory; false when it can't.
bool SetCurrentDirectory(const char* gamePath);

}  // namespace platform
