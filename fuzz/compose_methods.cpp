// The crafting methods of a resource query's answer: runs of text fields
// ended by the bytes naming their lists, each method ended by 15. Every
// field read lies within the body, and a method's lists keep their limits.
#include <cstdint>
#include <string>

#include "character/ItemServiceWnds.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<tagComposeMethod> methods = AnalyseComposeMethod(data, static_cast<int>(size));
  size_t text = 0;
  for (const tagComposeMethod& m : methods) {
    for (const std::string& field : m.strField) text += field.size();
  }
  if (text > size) fuzz::Fail("the methods hold more text than the body");
  const std::string markup = CQueryResourceRecvWnd::MethodsText(methods);
  if (methods.empty() != markup.empty()) fuzz::Fail("the viewer's text does not follow the methods");
  return 0;
}
