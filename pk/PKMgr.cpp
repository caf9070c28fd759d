#include "pk/PKMgr.h"

std::string& CPKMgr::Block(int index) {
  static std::string blocks[kBlockCount];
  return blocks[index < 0 || index >= kBlockCount ? 0 : index];
}

void CPKMgr::Clear() {
  for (int i = 0; i < kBlockCount; i++) Block(i).clear();
}
