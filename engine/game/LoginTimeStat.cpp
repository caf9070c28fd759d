#include "engine/game/LoginTimeStat.h"

#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"

CLoginTimeStat g_LoginTimeStat;

namespace {

// The steps of the reporter's table, each a row read by one loop: the step,
// what it needs (a state and a once flag that must be clear), and what it does.
enum TimingNeed : uint8_t { NEED_ANY, NEED_STATE, NEED_STATE_6_OR_8 };
enum TimingOnce : uint8_t { ONCE_NONE, ONCE_SUBMITTED, ONCE_DONE, ONCE_FIRST_ANSWER, ONCE_LAST_COUNTER };
enum TimingAct : uint8_t {
  TIMING_START,         // start = now, state = step
  TIMING_DURATION,      // report now - start as code, state 0
  TIMING_SECOND,        // second = now, report second - start as code, state = step
  TIMING_END,           // end taken (code), report end - start as code2, state 0
  TIMING_SECOND_SPLIT,  // state 6: code, state 11; state 8: code2, state 12
  TIMING_COUNTER,       // only the counter
};

struct STimingStep {
  int nStep;
  TimingNeed need;
  uint16_t wNeedState;
  TimingOnce guard;       // must be clear; set by the step
  TimingAct act;
  int nCounter;     // 0: none
  int nCode, nCode2;
};

const STimingStep kTimingSteps[] = {
    {1, NEED_ANY, 0, ONCE_NONE, TIMING_START, 5500, 0, 0},
    {2, NEED_STATE, 1, ONCE_FIRST_ANSWER, TIMING_DURATION, 0, 5001, 0},
    {3, NEED_ANY, 0, ONCE_SUBMITTED, TIMING_START, 5501, 0, 0},
    {5, NEED_STATE, 3, ONCE_DONE, TIMING_SECOND, 0, 5002, 0},
    {4, NEED_STATE, 5, ONCE_DONE, TIMING_END, 0, 5003, 5004},
    {6, NEED_ANY, 0, ONCE_NONE, TIMING_START, 0, 0, 0},
    {8, NEED_ANY, 0, ONCE_NONE, TIMING_START, 0, 0, 0},
    {10, NEED_STATE_6_OR_8, 0, ONCE_NONE, TIMING_SECOND_SPLIT, 0, 5101, 5105},
    {7, NEED_STATE, 11, ONCE_NONE, TIMING_END, 0, 5102, 5103},
    {9, NEED_STATE, 12, ONCE_NONE, TIMING_END, 0, 5106, 5107},
    {13, NEED_ANY, 0, ONCE_LAST_COUNTER, TIMING_COUNTER, 5502, 0, 0},
    {101, NEED_ANY, 0, ONCE_NONE, TIMING_START, 4500, 0, 0},
    {102, NEED_STATE, 101, ONCE_FIRST_ANSWER, TIMING_DURATION, 0, 4001, 0},
    {103, NEED_ANY, 0, ONCE_SUBMITTED, TIMING_START, 4501, 0, 0},
    {104, NEED_STATE, 103, ONCE_DONE, TIMING_DURATION, 0, 4004, 0},
    {105, NEED_ANY, 0, ONCE_NONE, TIMING_START, 0, 0, 0},
    {106, NEED_STATE, 105, ONCE_NONE, TIMING_DURATION, 0, 4103, 0},
    {107, NEED_ANY, 0, ONCE_NONE, TIMING_START, 0, 0, 0},
    {108, NEED_STATE, 107, ONCE_NONE, TIMING_DURATION, 0, 4107, 0},
    {109, NEED_ANY, 0, ONCE_LAST_COUNTER, TIMING_COUNTER, 4502, 0, 0},
};

// Step 4 closes the measurement 5 opened but guards with the done flag set
// by itself; step 5 only reads it.
bool SetsOnceFlag(const STimingStep& s) { return s.nStep != 5; }

}  // namespace

void CLoginTimeStat::SetCounter(int code) { KvIdent_Set_Counter(code, 1); }

void CLoginTimeStat::SetInt(int code, DWORD ms) {
  if (ms < kLongestDuration) KvIdent_Set_Int(code, static_cast<int>(ms), 0);
}

void CLoginTimeStat::TakeEnd(int code) {
  m_dwEnd = GetTickCount();
  SetInt(code, m_dwEnd - m_dwSecond);
}

void CLoginTimeStat::OnStep(int step) {
  if (step < 1 || step > 109) return;
  for (const STimingStep& s : kTimingSteps) {
    if (s.nStep != step) continue;
    bool* flag = s.guard == ONCE_SUBMITTED      ? &m_bSubmitted
                 : s.guard == ONCE_DONE         ? &m_bDone
                 : s.guard == ONCE_FIRST_ANSWER ? &m_bFirstAnswer
                 : s.guard == ONCE_LAST_COUNTER ? &m_bLastCounter
                                           : nullptr;
    if (flag && *flag) return;
    if (s.need == NEED_STATE && m_wState != s.wNeedState) return;
    if (s.need == NEED_STATE_6_OR_8 && m_wState != 6 && m_wState != 8) return;
    if (flag && SetsOnceFlag(s)) *flag = true;
    const DWORD now = GetTickCount();
    switch (s.act) {
      case TIMING_START:
        m_dwStart = now;
        m_wState = static_cast<uint16_t>(step);
        break;
      case TIMING_DURATION:
        SetInt(s.nCode, now - m_dwStart);
        m_wState = 0;
        break;
      case TIMING_SECOND:
        m_dwSecond = now;
        SetInt(s.nCode, m_dwSecond - m_dwStart);
        m_wState = static_cast<uint16_t>(step);
        break;
      case TIMING_END:
        TakeEnd(s.nCode);
        SetInt(s.nCode2, m_dwEnd - m_dwStart);
        m_wState = 0;
        break;
      case TIMING_SECOND_SPLIT:
        m_dwSecond = now;
        SetInt(m_wState == 6 ? s.nCode : s.nCode2, m_dwSecond - m_dwStart);
        m_wState = m_wState == 6 ? 11 : 12;
        break;
      case TIMING_COUNTER:
        break;
    }
    if (s.nCounter) SetCounter(s.nCounter);
    return;
  }
}
