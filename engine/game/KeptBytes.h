// What a manager whose records are not read yet was last given by the
// server: the bytes, and how many times it was given something.
#pragma once

#include <string>

struct SKeptBytes {
  std::string strBytes;
  int nCount = 0;

  void Keep(const void* bytes, int length) {
    strBytes.assign(static_cast<const char*>(bytes), bytes && length > 0 ? static_cast<size_t>(length) : 0);
    nCount++;
  }
  void Clear() {
    strBytes.clear();
    nCount = 0;
  }
};
