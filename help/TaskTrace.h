// The entries of the server's trace message (870), which the two trace
// titles (help/TraceTitle.h) bring their entries in line with.
#pragma once

#include <string>
#include <vector>

struct STraceTask {
  std::string strTitle;
  std::string strBody;
};

struct STraceActivity {
  std::string strTitle;
  std::string strSecond;
  std::string strBody;
};
