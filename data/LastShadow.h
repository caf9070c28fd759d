// The after-image table ("lastshadow.txt"): how many fading copies of a
// character or effect the world view draws, at which cycle and with which
// colours or pictures, by key. The file is a header line of ten
// tab-separated column titles, then one line of ten numbers per record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct tagLastShadow {
  int32_t nKey;       // what the world view looks the record up by
  int32_t nCount;     // copies drawn
  int32_t nCycle;     // the modulus of the world view's animation counter
  uint32_t dwValue[7];  // colours (0xRRGGBB), or a picture number and offsets
};

struct SLastShadowTable {
  std::vector<tagLastShadow> records;  // file order
};

constexpr int LAST_SHADOW_COLUMNS = 10;

// Replaces the table with the file's records; a missing file leaves it empty.
bool LoadLastShadowTable(SLastShadowTable& table, const char* path);
// The same from a file's text. A record needs ten numbers on its line (values
// 0-2 read as signed, 3-9 as unsigned decimal numbers; more are ignored); a
// line with fewer adds none, and so does every line under a header without
// ten columns.
void ReadLastShadowTable(SLastShadowTable& table, const std::string& text);
// The first record of the key in file order, or null.
const tagLastShadow* FindLastShadow(const SLastShadowTable& table, int key);
void FreeLastShadowTable(SLastShadowTable& table);
