// A hostile server through a long session of events: sequences of the event
// messages (the volcano island's 1744 and its sisters, the treasure games,
// the quizzes, the capsule machine, bulletins, rankings, notices, the help's
// two notices) through the program's handler table, with the frame between
// them and the player answering message boxes. The state lives on across
// inputs; after every step the event lists are measured, and one that passes
// kEventListBound ends the run: a server must not be able to grow them
// without bound. The largest sizes reached are printed every kReportEvery
// inputs and when the run ends.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/game/GlobalData.h"
#include "model/events/EventData.h"
#include "model/events/TreasureBox.h"
#include "model/events/TreasureGrid.h"
#include "model/events/VolcanoIsland.h"
#include "model/help/AssTipMgr.h"
#include "model/help/ImportHelpMgr.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/MsgSession.h"
#include "tools/server/EventScript.h"

namespace {

constexpr size_t kEventListBound = 4096;
constexpr unsigned long kReportEvery = 100000;

struct SEventList {
  const char* name;
  size_t (*size)();
  size_t largest;
};

SEventList g_EventLists[] = {
    {"volcano reward rows", [] { return g_VolcanoIslandMgr.m_Rows.size(); }, 0},
    {"volcano opened bags", [] { return g_VolcanoIslandMgr.m_OpenedBags.size(); }, 0},
    {"volcano team states", [] { return g_VolcanoTeamAdcMgr.m_Teams.size(); }, 0},
    {"treasure prizes", [] { return g_TreasureBox.prizeRecords.size(); }, 0},
    {"treasure capsule counts", [] { return g_TreasureBox.capsuleCounts.size(); }, 0},
    {"capsule prizes", [] { return g_CapsuleBox.prizeRecords.size(); }, 0},
    {"treasure ranking", [] { return CTreasureBoxRecMgr::Records().size(); }, 0},
    {"capsule counts", [] { return g_CapsuleBox.capsuleCounts.size(); }, 0},
    {"grid opened", [] { return g_TreasureGridMgr.m_Opened.size(); }, 0},
    {"grid pending", [] { return g_TreasureGridMgr.m_Pending.size(); }, 0},
    {"grid records", [] { return g_TreasureGridMgr.m_Records.size(); }, 0},
    {"grid won", [] { return g_TreasureGridMgr.m_Won.size(); }, 0},
    {"bulletin queue", [] { return g_pGlobalData ? g_pGlobalData->m_ActivityBulletin.m_Queue.size() : size_t{0}; }, 0},
    {"bulletin windows", [] { return g_pGlobalData ? g_pGlobalData->m_ActivityBulletin.m_Windows.size() : size_t{0}; }, 0},
    {"assistant tips", [] { return g_pGlobalData ? g_pGlobalData->m_AssTip.Queue().size() : size_t{0}; }, 0},
    {"important-help notices", [] { return g_pGlobalData ? g_pGlobalData->m_ImportHelp.Notices().size() : size_t{0}; }, 0},
};

void MeasureEventLists() {
  for (SEventList& list : g_EventLists) {
    const size_t size = list.size();
    if (size > list.largest) list.largest = size;
    if (size > kEventListBound) {
      std::fprintf(stderr, "event_session: %s holds %zu entries\n", list.name, size);
      fuzz::Fail("an event list grows without bound");
    }
  }
}

void PrintLargestEventLists() {
  std::fprintf(stderr, "event_session: largest sizes reached:");
  for (const SEventList& list : g_EventLists) std::fprintf(stderr, " %s %zu;", list.name, list.largest);
  std::fprintf(stderr, "\n");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::CMsgSession::Open();
  std::atexit(PrintLargestEventLists);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::CMsgSession session(gamescript::kEventMessageTypes);
  static unsigned long runs = 0;
  session.Run(data, size, MeasureEventLists);
  if (++runs % kReportEvery == 0) PrintLargestEventLists();
  return 0;
}
