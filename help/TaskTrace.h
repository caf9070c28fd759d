// The task and activity trace: the lists the server last sent, which the two
// trace titles of the screen show.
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

class CTraceTaskTitle {
 public:
  // Rebuilds the task-trace lines from the list.
  static void UpdateTrace(const std::vector<STraceTask>& tasks);
  static const std::vector<STraceTask>& Tasks();
};

class CTraceActivityTitle {
 public:
  static void UpdateTrace(const std::vector<STraceActivity>& activities);
  static const std::vector<STraceActivity>& Activities();
};
