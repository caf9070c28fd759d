// CLoginTimeStat: times the steps of the login road and reports counters and
// durations to the client-identity reporter. Steps come in pairs: a step
// opens a measurement and a later one closes it; each report guarded by a
// once flag is made once per run.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

class CLoginTimeStat {
 public:
  // The steps the login road records.
  enum : int {
    STEP_CONTAINER = 102,  // the login screen was created
    STEP_SUBMITTED = 103,  // the account was sent
    STEP_ACCEPTED = 104,   // the login server accepted it
    STEP_ACCEPTED_SECOND = 4,  // the second account system accepted it
  };

  // Steps below 1, above 109 or not in the table do nothing.
  void OnStep(int step);
  // Resets the recorder as at start-up (tests).
  void Reset() { *this = CLoginTimeStat(); }

  static constexpr DWORD kLongestDuration = 120000;  // ms; longer durations are not reported

 private:
  void SetCounter(int code);
  void SetInt(int code, DWORD ms);
  // end = now; the time from the intermediate step to it is reported as `code`.
  void TakeEnd(int code);

  DWORD m_dwStart = 0;
  DWORD m_dwSecond = 0;
  DWORD m_dwEnd = 0;
  uint16_t m_wState = 0;
  bool m_bSubmitted = false;
  bool m_bDone = false;
  bool m_bFirstAnswer = false;
  bool m_bLastCounter = false;
};

extern CLoginTimeStat g_LoginTimeStat;
