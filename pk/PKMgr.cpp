#include "pk/PKMgr.h"

std::string& CPKMgr::Block(int index) {
  static std::string blocks[kBlockCount];
  return blocks[index < 0 || index >= kBlockCount ? 0 : index];
}

void CPKMgr::Clear() {
  for (int i = 0; i < kBlockCount; i++) Block(i).clear();
}

namespace {

const char* const kJobNames[] = {"不限", "战士", "法师", "猎人", "牧师"};

}  // namespace

const char* CPKMgr::GetJobName(int profession) {
  if (profession < 0 || profession >= static_cast<int>(sizeof kJobNames / sizeof kJobNames[0])) return nullptr;
  return kJobNames[profession];
}
