#include "data/LastShadow.h"

#include <algorithm>
#include <sstream>

#include "engine/core/TextFile.h"

namespace {

// The header is read up to this many bytes; a longer one leaves the table empty.
constexpr size_t kShadowHeaderLimit = 65535;
constexpr int kShadowSignedValues = 3;

// Reads one cell as a decimal number of the column's kind; false when it is none.
bool ReadShadowCell(const std::string& cell, int column, tagLastShadow& out) {
  std::istringstream in(cell);
  if (column < kShadowSignedValues) {
    int32_t v = 0;
    if (!(in >> v)) return false;
    (column == 0 ? out.nKey : column == 1 ? out.nCount : out.nCycle) = v;
  } else {
    uint32_t v = 0;
    if (!(in >> v)) return false;
    out.dwValue[column - kShadowSignedValues] = v;
  }
  return true;
}

// Ten numbers from the line's first ten whitespace-separated cells.
bool ReadShadowRecord(const std::string& line, tagLastShadow& out) {
  std::istringstream cells(line);
  std::string cell;
  for (int column = 0; column < LAST_SHADOW_COLUMNS; column++) {
    if (!(cells >> cell) || !ReadShadowCell(cell, column, out)) return false;
  }
  return true;
}

}  // namespace

bool LoadLastShadowTable(SLastShadowTable& table, const char* path) {
  FreeLastShadowTable(table);
  std::string text;
  if (!ReadDataFile(path, text)) return false;
  ReadLastShadowTable(table, text);
  return true;
}

void ReadLastShadowTable(SLastShadowTable& table, const std::string& text) {
  FreeLastShadowTable(table);
  const size_t headerEnd = text.find('\n');
  if (headerEnd == std::string::npos || headerEnd > kShadowHeaderLimit) return;
  const int columns = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(headerEnd), '\t')) + 1;
  if (columns != LAST_SHADOW_COLUMNS) return;
  size_t at = headerEnd + 1;
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    tagLastShadow record{};
    if (ReadShadowRecord(text.substr(at, end - at), record)) table.records.push_back(record);
    at = end + 1;
  }
}

const tagLastShadow* FindLastShadow(const SLastShadowTable& table, int key) {
  for (const tagLastShadow& r : table.records) {
    if (r.nKey == key) return &r;
  }
  return nullptr;
}

void FreeLastShadowTable(SLastShadowTable& table) { table.records.clear(); }
