// The items of the server's task and activity trace lists, which the two
// trace titles (mainwnd/TraceTitle.h) bring their entries in line with.
#pragma once

#include <string>
#include <vector>

struct STraceTask {
  std::string strName;
  std::string strDetail;
};

struct STraceActivity {
  std::string strName;
  std::string strText[2];
};
