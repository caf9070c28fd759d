/*
 * Tests the message queue: order and filters, quitting, dispatch, sends and posts from other
 * threads, timers and pump hooks. The windows come from the WindowTest fixture; g_received holds
 * what their procedure was given, and g_react lets a test supply the procedure's answer. Timers,
 * hooks and sends from a worker are served while the main thread peeks or gets, so a test has to
 * pump for them to happen. The timer tests set the clock by hand.
 */
#include <atomic>
#include <thread>

#include "platform/win32/Clock.h"
#include "tests/platform/WindowRecorder.h"

using MessageQueue = WindowTest;

TEST_F(MessageQueue, PeekAndGetReturnPostedMessagesInOrderAndFilter) {
  HWND a = Make();
  HWND b = Make();
  ASSERT_TRUE(PostMessage(a, WM_USER + 1, 11, 0));
  ASSERT_TRUE(PostMessage(b, WM_USER + 2, 22, 0));
  ASSERT_TRUE(PostMessage(a, WM_USER + 3, 33, 0));

  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));  // looks, leaves it
  EXPECT_EQ(m.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_REMOVE));  // window filter skips a's
  EXPECT_EQ(m.message, WM_USER + 2u);
  // The first message is still queued, but the range lets only WM_USER + 3 through. The GetMessage
  // below then finds WM_USER + 1 as the last one left.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));  // range filter
  EXPECT_EQ(m.wParam, 33u);
  EXPECT_FALSE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.hwnd, a);
  EXPECT_EQ(m.message, WM_USER + 1u);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, QuitComesAfterQueuedMessagesWithItsCodeWhateverTheFilter) {
  HWND w = Make();
  // Posted before the WM_USER message but delivered after it: quitting waits until the posted
  // messages are gone.
  PostQuitMessage(7);
  PostMessage(w, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER);
  // The filter asks for timer messages of one window and still gets WM_QUIT. PM_NOREMOVE leaves it
  // there, so the GetMessage below takes it and returns FALSE.
  ASSERT_TRUE(PeekMessage(&m, w, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));  // delivered once
}

TEST_F(MessageQueue, DispatchCallsTheProcedureAndDropsMessagesForNoWindow) {
  HWND w = Make();
  // Emptied so that the count of one below comes from the dispatch alone.
  g_received.clear();
  MSG m;
  m.hwnd = w;
  m.message = WM_USER + 5;
  m.wParam = 9;
  DispatchMessage(&m);
  ASSERT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_received[0].wParam, 9u);

  m.hwnd = nullptr;
  EXPECT_EQ(DispatchMessage(&m), 0);
  DestroyWindow(w);
  g_received.clear();
  // The handle is now that of a destroyed window; dispatching to it gives 0 and must not reach the
  // procedure.
  m.hwnd = w;
  EXPECT_EQ(DispatchMessage(&m), 0);
  EXPECT_TRUE(g_received.empty());
  EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));  // dead window
}

TEST_F(MessageQueue, DestroyingAWindowDropsItsQueuedMessages) {
  HWND a = Make();
  HWND b = Make();
  PostMessage(a, WM_USER, 1, 0);
  PostMessage(b, WM_USER, 2, 0);
  DestroyWindow(a);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, SendMessageOnTheMainThreadCallsTheProcedureDirectly) {
  HWND w = Make();
  // Setting *handled makes the returned value the procedure's answer, here for WM_USER only; 21 *
  // 2 = 42 then comes back from SendMessage.
  g_react = [](HWND, UINT msg, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
    *handled = msg == WM_USER;
    return static_cast<LRESULT>(wParam * 2);
  };
  g_received.clear();
  EXPECT_EQ(SendMessage(w, WM_USER, 21, 0), 42);
  EXPECT_EQ(g_received.size(), 1u);
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(SendMessage(nullptr, WM_USER, 1, 0), 0);
}

TEST_F(MessageQueue, SendMessageFromAWorkerWaitsForTheMainThreadToHandleIt) {
  HWND w = Make();
  // Static because a lambda without captures can still use it; it is reset on the next line in
  // case the test runs more than once in a process.
  static DWORD handledOn;
  handledOn = 0;
  g_react = [](HWND, UINT msg, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
    if (msg != WM_USER + 50) return 0;
    *handled = true;
    handledOn = GetCurrentThreadId();
    return static_cast<LRESULT>(wParam + 1);
  };
  // -1 stands for "no answer yet" and cannot be mistaken for the expected 1073 + 1 = 1074. It is
  // atomic because the worker writes it while the main thread polls it.
  std::atomic<LRESULT> result{-1};
  std::thread worker([&] { result = SendMessage(w, WM_USER + 50, 1073, 0); });
  MSG m;
  while (result == -1) PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);  // the pump answers
  // Join comes after the loop: the worker is blocked until the main thread pumps, so joining first
  // would leave each waiting for the other.
  worker.join();
  EXPECT_EQ(result, 1074);
  EXPECT_EQ(handledOn, GetCurrentThreadId());
}

TEST_F(MessageQueue, WorkerPostsWakeGetMessage) {
  HWND w = Make();
  std::thread worker([w] {
    for (int i = 0; i < 100; ++i) PostMessage(w, WM_USER, static_cast<WPARAM>(i), 0);
  });
  MSG m;
  for (int i = 0; i < 100; ++i) {
    // May run before the worker has posted anything, so it has to wait and then be woken. One
    // thread's posts keep their order, which is why wParam must equal i.
    ASSERT_EQ(GetMessage(&m, nullptr, 0, 0), TRUE);
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(i));
  }
  worker.join();
}

TEST_F(MessageQueue, TimersFireOncePerPassWithTheirIdAndStopWhenKilled) {
  platform::ScopedManualClock clock;
  clock.now = 1000;
  HWND w = Make();
  ASSERT_EQ(SetTimer(w, 1, 500, nullptr), 1u);
  // Each call empties the queue and returns the ids of the timer messages it found, so one call
  // stands for one pass of a message loop.
  auto timerIds = [] {
    std::vector<WPARAM> ids;
    for (const Received& r : Only(Drain(), WM_TIMER)) ids.push_back(r.wParam);
    return ids;
  };
  // Set at 1000 with a period of 500, the timer is due at exactly 1500 and not a millisecond
  // before.
  clock.now = 1499;
  EXPECT_TRUE(timerIds().empty());
  clock.now = 1500;
  EXPECT_EQ(timerIds(), std::vector<WPARAM>{1});
  clock.now = 4000;  // five periods late: still one message
  EXPECT_EQ(timerIds(), std::vector<WPARAM>{1});
  clock.now = 4499;
  EXPECT_TRUE(timerIds().empty());  // the next period counts from the late firing
  clock.now = 4500;
  EXPECT_EQ(timerIds(), std::vector<WPARAM>{1});
  EXPECT_TRUE(KillTimer(w, 1));
  EXPECT_FALSE(KillTimer(w, 1));
  clock.now = 9000;
  EXPECT_TRUE(timerIds().empty());
}

TEST_F(MessageQueue, TimerTickWaitingInTheQueueIsNotDoubled) {
  platform::ScopedManualClock clock;
  HWND w = Make();
  SetTimer(w, 3, 100, nullptr);
  MSG m;
  // The timer falls due on each of the five passes, at 100 to 500, but its first message is never
  // taken out, so no further one may be added.
  for (int i = 1; i <= 5; ++i) {
    clock.now = i * 100;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
  }
  EXPECT_EQ(Only(Drain(), WM_TIMER).size(), 1u);
}

TEST_F(MessageQueue, PumpHooksRunOnEveryPassUntilRemoved) {
  static int calls;
  calls = 0;
  // The context pointer carries the window, since a lambda passed as a plain function cannot
  // capture it.
  auto hook = [](void* context) {
    ++calls;
    return PostMessage(static_cast<HWND>(context), WM_USER + 9, 0, 0) != FALSE;
  };
  HWND w = Make();
  platform::AddPumpHook(hook, w);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));  // the hook's post is seen in the same pass
  EXPECT_EQ(m.message, WM_USER + 9u);
  // Removal names the same function and context that were added.
  platform::RemovePumpHook(hook, w);
  Drain();
  int before = calls;
  PeekMessage(&m, nullptr, 0, 0, PM_REMOVE);
  EXPECT_EQ(calls, before);
}
