// The fade-shadow table, one entry per line of "lastshadow.txt".
#pragma once

#include <string>
#include <vector>

struct SLastShadowTable {
  std::vector<std::string> lines;
};

// A missing file leaves the table empty.
bool LoadLastShadowTable(const char* path, SLastShadowTable& table);
