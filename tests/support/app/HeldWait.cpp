/*
 * Waits on a server by pumping platform messages and the hub's queue between checks, and tells
 * when the player's action has nothing left but the reply.
 */
#include "support/app/HeldWait.h"

#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/win32/WindowSystem.h"
#include "support/platform/Poll.h"
#include "world/Character.h"

namespace test {

bool TakeMessagesUntil(const std::function<bool()>& done, int realMs) {
  return PollUntil(
      [&] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&msg);
          DispatchMessage(&msg);
        }
        if (g_pGameNet) g_pGameNet->StartFrame();
        g_pGameControl->ProcessMsgQueue();
        return done();
      },
      realMs, 1);
}

bool ActionAwaitsServer(bool strikes) {
  CCharacter* me = g_pCharacter;
  if (!me) return false;
  const SCurAction& a = me->m_CurAction;
  const bool step = a.nKind == ACTION_WALK || a.nKind == ACTION_RUN;
  const bool strike = strikes && (a.nKind == ACTION_ATTACK || a.nKind == ACTION_WORK);
  // The last frame counts as played: with nDuration 8, nElapsed 7 is enough. Other action kinds
  // give false even while an answer is due.
  return (step || strike) && a.nElapsed >= a.nDuration - 1 && me->IsWaitingServer();
}

}  // namespace test
