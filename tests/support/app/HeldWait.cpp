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

bool StepAwaitsServer() {
  CCharacter* me = g_pCharacter;
  return me && (me->m_CurAction.nKind == ACTION_WALK || me->m_CurAction.nKind == ACTION_RUN) &&
         me->m_CurAction.nElapsed >= me->m_CurAction.nDuration - 1 && me->IsWaitingServer();
}

bool TakeStepAnswer(int realMs) {
  return !StepAwaitsServer() || TakeMessagesUntil([] { return !StepAwaitsServer(); }, realMs);
}

}  // namespace test
