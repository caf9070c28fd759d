/*
 * Counts down timed states from a start tick and a length in seconds; unknown kinds are ignored.
 */
#include "world/PlayerValues.h"

#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

void SPlayerValues::SetTimedState(int kind, DWORD seconds, DWORD now) {
  if (kind < 0 || kind >= TIMED_STATE_COUNT) return;
  dwTimedSeconds[kind] = seconds;
  dwTimedStart[kind] = now;
}

DWORD SPlayerValues::RemainSeconds(int kind, DWORD now) const {
  if (kind < 0 || kind >= TIMED_STATE_COUNT || !dwTimedSeconds[kind]) return 0;
  // Unsigned subtraction stays right when the tick counter wraps. Part seconds are dropped: 2,999
  // ms into 30 s leaves 28.
  const DWORD elapsed = (now - dwTimedStart[kind]) / 1000;
  return elapsed >= dwTimedSeconds[kind] ? 0 : dwTimedSeconds[kind] - elapsed;
}

DWORD CSelfHelper::GetRemainSeconds(int kind) {
  return g_pCharacter ? g_pCharacter->m_Values.RemainSeconds(kind, GetTickCount()) : 0;
}
