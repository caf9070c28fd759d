/*
 * Builds the mission and trace messages and answers the client's list query and abandon request
 * from a fixed set of demo tasks. The demo records are made anew on each call; what changes is the
 * caller's set of abandoned ids, which the abandon answer fills and the list answer reads. The
 * caller must therefore pass the same set to both.
 */
#include "tools/server/MissionScript.h"

#include <cstring>

#include "tools/server/GameScript.h"

namespace gamescript {

namespace {

constexpr uint16_t kMissionListMsg = 274;
constexpr size_t kHeaderSize = 12;
constexpr char kTaskList[] = "taskinfo";

// Reads the low byte first, so 65 00 gives 101. The caller must make sure that at + 1 lies inside
// the string.
uint16_t U16At(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

// The order is fixed and no separator follows the guide; task 101 starts with 5, 1, 7, 1.
std::string MissionFields(const SMissionRecord& r) {
  const std::string sep = "\x0C";
  return std::to_string(r.level) + sep + std::to_string(r.kind) + sep + std::to_string(r.param) + sep +
         std::to_string(r.abandonable) + sep + r.status + sep + r.name + sep + r.guide;
}

std::string MissionRecordMessage(const SMissionRecord& record) {
  return Message(kMissionListMsg, 0, record.id, 1, 0, MissionFields(record));
}

std::string MissionEndMessage() { return Message(kMissionListMsg, 0, 0, 0, 0); }

std::string MissionResultMessage(uint16_t questNo, const std::string& word) {
  constexpr uint16_t kMissionInfoMsg = 400;
  return Message(kMissionInfoMsg, 0, 0, 0, questNo, std::string(8, ' ') + word);
}

std::string TraceMessage(const std::vector<STraceTaskEntry>& tasks, const std::vector<STraceActivityEntry>& activities) {
  constexpr uint16_t kTraceMsg = 870;
  std::string body;
  for (const STraceTaskEntry& task : tasks) body += PropRecord(0, task.title) + PropRecord(1, task.body);
  for (const STraceActivityEntry& activity : activities) {
    // The second title text goes last, as record 4, although the struct holds it before the body;
    // the demo contest's "12:00" is such a text.
    body += PropRecord(2, activity.title) + PropRecord(3, activity.body) + PropRecord(4, activity.second);
  }
  return Message(kTraceMsg, 0, 0, 0, 0, body);
}

std::string DemoTraceMessage() {
  return TraceMessage(
      {{"拜见村长", "去和<Npc Name=\"村长\"/>说说话\n他住在<Location Name=\"城中\"/>"},
       {"田野的狼", "打败<Monster Name=\"狼\"/> 0/5\n<Location Name=\"城东的田野\"/>\n<Text Name=\"奖励 300 经验\"/>"}},
      {{"钓鱼大赛", "12:00", "在湖边钓上最大的鱼"}});
}

std::vector<SMissionRecord> DemoMissions() {
  return {
      {101, 5, 1, 7, 1, "进行中", "田野的狼", "城东的田野里狼群出没，去打败五只狼。"},
      {102, 3, 1, 0, 0, "进行中", "拜见村长", "去和村长说说话，他知道许多这里的事。"},
      {103, 1, 1, 0, 0, "已完成", "初到奥维克", "你已经熟悉了这里。"},
  };
}

std::vector<std::string> AnswerMissionQuery(const std::string& request, const std::set<uint16_t>& abandoned) {
  std::vector<std::string> replies;
  if (request.size() < kHeaderSize) return replies;
  const uint16_t lastId = U16At(request, 6), count = U16At(request, 8);
  const std::string list = request.substr(kHeaderSize);
  size_t sent = 0;
  if (list == kTaskList) {
    for (const SMissionRecord& record : DemoMissions()) {
      // Paging by last id relies on the records standing in rising id order. After id 101 with a
      // count of 1, only 102 is sent.
      if (record.id <= lastId || sent >= count || abandoned.count(record.id)) continue;
      replies.push_back(MissionRecordMessage(record));
      sent++;
    }
  }
  // A full page gets no end mark, even if it held the last record; the next query then brings the
  // mark alone. A count of 0 brings no reply at all.
  if (sent < count) replies.push_back(MissionEndMessage());
  return replies;
}

std::string AnswerMissionAbandon(const std::string& request, std::set<uint16_t>& abandoned) {
  const uint16_t id = request.size() >= kHeaderSize ? U16At(request, 8) : 0;
  for (const SMissionRecord& record : DemoMissions()) {
    if (record.id != id || !record.abandonable || abandoned.count(id)) continue;
    // A request shorter than the header has id 0, which no demo record bears, so this substr is
    // not reached with one.
    if (request.substr(kHeaderSize) != kTaskList + std::to_string(id)) break;
    abandoned.insert(id);
    return MissionResultMessage(id, "成功");
  }
  // The quest number is never 0: a 400 without one is the NPC dialogue's.
  return MissionResultMessage(id ? id : 1, "失败");
}

}  // namespace gamescript
