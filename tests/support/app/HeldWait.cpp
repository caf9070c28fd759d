#include "support/app/HeldWait.h"

#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/win32/WindowSystem.h"
#include "support/platform/Poll.h"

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

}  // namespace test
