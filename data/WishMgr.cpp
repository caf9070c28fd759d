#include "data/XmlObj.h"

#include "platform/win32/Clock.h"

void CWishMgr::GenerateRandomId() { RandomId() = platform::Random(); }

int& CWishMgr::RandomId() {
  static int id = 0;
  return id;
}

std::string& CWishMgr::Text() {
  static std::string text;
  return text;
}
