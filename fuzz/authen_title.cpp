// The title of the web authentication's page, from which the waiting window
// reads the page's verdict: the code between the last "[" and the last "]".
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "login/AuthenWnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string title(reinterpret_cast<const char*>(data), size);
  CAuthenRequestWnd wait;
  wait.OnCallbackDocComplete(title.c_str());
  const std::string& verdict = wait.m_strResult;
  if (verdict.size() >= title.size() && !verdict.empty()) fuzz::Fail("the verdict is longer than the title");
  if (!verdict.empty() && title.find(verdict) == std::string::npos) fuzz::Fail("the verdict is no part of the title");
  if (verdict.empty() != (wait.m_dwResultTime == 0) && !verdict.empty()) fuzz::Fail("a verdict without its time");
  wait.OnCallbackResult();
  return 0;
}
