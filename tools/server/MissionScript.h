// The scripted server's mission lists: the list message of one record (its
// id in the first header parameter, the fields separated by 0x0C), the end
// mark of a list, the demo game's three tasks answering a list query and an
// abandon; and the trace message of the task and activity traces.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace gamescript {

struct SMissionRecord {
  uint16_t id = 0;
  int level = 0;
  int kind = 1;  // 1 task ... 7 other
  int param = 0;
  int abandonable = 0;
  std::string status, name, guide;
};

// Message 274 carrying one record (the second parameter 1).
std::string MissionRecordMessage(const SMissionRecord& record);
// Message 274 with no record: the queried list has no more.
std::string MissionEndMessage();
// The fields of a record as the body carries them.
std::string MissionFields(const SMissionRecord& record);
// Message 400 answering an abandon: the quest number in the third header
// parameter, the result word ("成功", "失败") at body bytes 8 to 11 (the
// eight before it are spaces).
std::string MissionResultMessage(uint16_t questNo, const std::string& word);

// Message 870, the traces: each task as its title (record 0) and body (1),
// each activity as its title (2), body (3) and second title text (4).
struct STraceTaskEntry {
  std::string title, body;
};
struct STraceActivityEntry {
  std::string title, second, body;
};
std::string TraceMessage(const std::vector<STraceTaskEntry>& tasks, const std::vector<STraceActivityEntry>& activities);

// The demo's trace, sent on entry: the village head's visit naming him (a
// town NPC the finder data place on the demo map), the wolves with their
// monster and place, and the fishing contest with its time.
std::string DemoTraceMessage();

// The demo's task list: one abandonable task, one whose guide names a town
// NPC, and a finished one.
std::vector<SMissionRecord> DemoMissions();
// The answer to a list query (273) for the demo's lists: the records after
// the last id asked, at most the count asked, then the end mark when the
// list has no more; the abandoned tasks are left out. Other lists answer only
// the end mark.
std::vector<std::string> AnswerMissionQuery(const std::string& request, const std::set<uint16_t>& abandoned = {});
// The answer to an abandon (272, the mission id in the second header
// parameter, the body the list's name and the id): an abandonable demo task
// not yet abandoned joins `abandoned` and the result is "成功"; anything
// else answers "失败".
std::string AnswerMissionAbandon(const std::string& request, std::set<uint16_t>& abandoned);

}  // namespace gamescript
