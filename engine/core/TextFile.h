// Reading a whole data file (help texts, small tables, element files) into memory.
#pragma once

#include <string>
#include <vector>

// Reads at most `limit` bytes of the file; false when it does not open or is
// longer than the limit (such a file is not a data file of ours).
bool ReadDataFile(const char* path, std::string& out, size_t limit = 4u << 20);
// The file's lines without their "\r\n" or "\n"; empty lines are kept.
bool ReadTextLines(const char* path, std::vector<std::string>& out);
