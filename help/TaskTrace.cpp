/*
 * Holds the latest task and activity entries in two function-local lists, built on first use. An
 * update copies the whole new list over the old one, and readers get a reference that shows later
 * updates.
 */
#include "help/TaskTrace.h"

namespace {

std::vector<STraceTask>& TaskList() {
  static std::vector<STraceTask> tasks;
  return tasks;
}

std::vector<STraceActivity>& ActivityList() {
  static std::vector<STraceActivity> activities;
  return activities;
}

}  // namespace

void CTraceTaskTitle::UpdateTrace(const std::vector<STraceTask>& tasks) { TaskList() = tasks; }
const std::vector<STraceTask>& CTraceTaskTitle::Tasks() { return TaskList(); }

void CTraceActivityTitle::UpdateTrace(const std::vector<STraceActivity>& activities) { ActivityList() = activities; }
const std::vector<STraceActivity>& CTraceActivityTitle::Activities() { return ActivityList(); }
