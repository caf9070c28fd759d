#include "login/LoginTimeStat.h"

#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"

CLoginTimeStat g_LoginTimeStat;

namespace {

// The steps of the reporter's table, each a row read by one loop: the step,
// what it needs (a state and a once flag that must be clear), and what it does.
enum Need : uint8_t { ANY, STATE_IS, STATE_6_OR_8 };
enum Flag : uint8_t { NO_FLAG, SUBMITTED, DONE, FIRST_ANSWER, LAST_COUNTER };
enum Act : uint8_t {
  START,         // start = now, state = step
  DURATION,      // report now - start as code, state 0
  SECOND,        // second = now, report second - start as code, state = step
  END,           // end taken (code), report end - start as code2, state 0
  SECOND_SPLIT,  // state 6: code, state 11; state 8: code2, state 12
  COUNTER,       // only the counter
};

struct SStep {
  int nStep;
  Need need;
  uint16_t wNeedState;
  Flag guard;       // must be clear; set by the step
  Act act;
  int nCounter;     // 0: none
  int nCode, nCode2;
};

const SStep kSteps[] = {
    {1, ANY, 0, NO_FLAG, START, 5500, 0, 0},
    {2, STATE_IS, 1, FIRST_ANSWER, DURATION, 0, 5001, 0},
    {3, ANY, 0, SUBMITTED, START, 5501, 0, 0},
    {5, STATE_IS, 3, DONE, SECOND, 0, 5002, 0},
    {4, STATE_IS, 5, DONE, END, 0, 5003, 5004},
    {6, ANY, 0, NO_FLAG, START, 0, 0, 0},
    {8, ANY, 0, NO_FLAG, START, 0, 0, 0},
    {10, STATE_6_OR_8, 0, NO_FLAG, SECOND_SPLIT, 0, 5101, 5105},
    {7, STATE_IS, 11, NO_FLAG, END, 0, 5102, 5103},
    {9, STATE_IS, 12, NO_FLAG, END, 0, 5106, 5107},
    {13, ANY, 0, LAST_COUNTER, COUNTER, 5502, 0, 0},
    {101, ANY, 0, NO_FLAG, START, 4500, 0, 0},
    {102, STATE_IS, 101, FIRST_ANSWER, DURATION, 0, 4001, 0},
    {103, ANY, 0, SUBMITTED, START, 4501, 0, 0},
    {104, STATE_IS, 103, DONE, DURATION, 0, 4004, 0},
    {105, ANY, 0, NO_FLAG, START, 0, 0, 0},
    {106, STATE_IS, 105, NO_FLAG, DURATION, 0, 4103, 0},
    {107, ANY, 0, NO_FLAG, START, 0, 0, 0},
    {108, STATE_IS, 107, NO_FLAG, DURATION, 0, 4107, 0},
    {109, ANY, 0, LAST_COUNTER, COUNTER, 4502, 0, 0},
};

// Step 4 closes the measurement 5 opened but guards with the done flag set
// by itself; step 5 only reads it.
bool SetsGuard(const SStep& s) { return s.nStep != 5; }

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
  for (const SStep& s : kSteps) {
    if (s.nStep != step) continue;
    bool* flag = s.guard == SUBMITTED      ? &m_bSubmitted
                 : s.guard == DONE         ? &m_bDone
                 : s.guard == FIRST_ANSWER ? &m_bFirstAnswer
                 : s.guard == LAST_COUNTER ? &m_bLastCounter
                                           : nullptr;
    if (flag && *flag) return;
    if (s.need == STATE_IS && m_wState != s.wNeedState) return;
    if (s.need == STATE_6_OR_8 && m_wState != 6 && m_wState != 8) return;
    if (flag && SetsGuard(s)) *flag = true;
    const DWORD now = GetTickCount();
    switch (s.act) {
      case START:
        m_dwStart = now;
        m_wState = static_cast<uint16_t>(step);
        break;
      case DURATION:
        SetInt(s.nCode, now - m_dwStart);
        m_wState = 0;
        break;
      case SECOND:
        m_dwSecond = now;
        SetInt(s.nCode, m_dwSecond - m_dwStart);
        m_wState = static_cast<uint16_t>(step);
        break;
      case END:
        TakeEnd(s.nCode);
        SetInt(s.nCode2, m_dwEnd - m_dwStart);
        m_wState = 0;
        break;
      case SECOND_SPLIT:
        m_dwSecond = now;
        SetInt(m_wState == 6 ? s.nCode : s.nCode2, m_dwSecond - m_dwStart);
        m_wState = m_wState == 6 ? 11 : 12;
        break;
      case COUNTER:
        break;
    }
    if (s.nCounter) SetCounter(s.nCounter);
    return;
  }
}
