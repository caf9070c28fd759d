// The HTTP GET worker against a tiny HTTP listener on the loopback interface,
// with the text arriving at a window through the message pump.
#include "engine/core/Internet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AppState.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "tools/server/HttpListener.h"

namespace {

struct SArrival {
  UINT msg;
  std::string text;
  int kind;
};
std::vector<SArrival> g_Arrivals;
std::function<void()> g_OnArrival;  // runs inside the owner's message, after the arrival is noted

LRESULT OwnerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GAME_HTTP_TEXT) {
    g_Arrivals.push_back({msg, reinterpret_cast<const char*>(wParam), static_cast<int>(lParam)});
    if (g_OnArrival) g_OnArrival();
    return 0;
  }
  if (msg == WM_GAME_HTTP_ERROR) {
    g_Arrivals.push_back({msg, "", static_cast<int>(wParam)});
    return 0;
  }
  return DefWindowProc(wnd, msg, wParam, lParam);
}

class InternetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    g_Arrivals.clear();
    WNDCLASSEX wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "InternetOwner";
    RegisterClassEx(&wc);
    owner = CreateWindowEx(0, "InternetOwner", "t", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    g_OnArrival = nullptr;
    platform::ResetWindowSystem();
  }

  // Pumps until the worker is done and its message handled (false after 5 s).
  bool PumpUntilIdle(size_t arrivals) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < 5000;) {
      MSG m;
      while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&m);
      }
      if (g_Arrivals.size() >= arrivals && !CInternet::Busy()) {
        return true;
      }
      Sleep(1);
    }
    return false;
  }

  HWND owner = nullptr;
};

TEST_F(InternetTest, FetchedTextReachesTheOwnerWithItsKind) {
  CHttpListener http({{"/notice", 200, "公告 text"}});
  CInternet internet(owner);
  EXPECT_STREQ(internet.InternetGet(http.Url("/notice").c_str(), 4), "数据读取中...");
  ASSERT_TRUE(PumpUntilIdle(1));
  ASSERT_EQ(g_Arrivals.size(), 1u);
  EXPECT_EQ(g_Arrivals[0].msg, WM_GAME_HTTP_TEXT);
  EXPECT_EQ(g_Arrivals[0].text, "公告 text");
  EXPECT_EQ(g_Arrivals[0].kind, 4);
}

// Fetches asked for while one runs wait their turn and arrive in the order
// asked, whichever object asked.
TEST_F(InternetTest, FetchesAskedForWhileOneRunsWaitTheirTurn) {
  CHttpListener http({{"/a", 200, "first"}, {"/b", 200, "second"}, {"/c", 200, "third"}});
  http.gateOpen = false;
  CInternet internet(owner);
  CInternet other(owner);
  EXPECT_STREQ(internet.InternetGet(http.Url("/a").c_str(), 0), "数据读取中...");
  EXPECT_STREQ(internet.InternetGet(http.Url("/b").c_str(), 1), "数据读取中...");
  EXPECT_STREQ(other.InternetGet(http.Url("/c").c_str(), 2), "数据读取中...");
  EXPECT_TRUE(CInternet::Busy());
  http.gateOpen = true;
  ASSERT_TRUE(PumpUntilIdle(3));
  ASSERT_EQ(g_Arrivals.size(), 3u);
  EXPECT_EQ(g_Arrivals[0].text, "first");
  EXPECT_EQ(g_Arrivals[1].text, "second");
  EXPECT_EQ(g_Arrivals[1].kind, 1);
  EXPECT_EQ(g_Arrivals[2].text, "third");
  EXPECT_EQ(http.Requested(), (std::vector<std::string>{"/a", "/b", "/c"}));
}

// A fetch asked for while the worker hands the last text over (from the very
// message that carries it) is served, not lost: the window opened twice.
TEST_F(InternetTest, AFetchAskedForAsTheLastEndsIsServed) {
  CHttpListener http({{"/a", 200, "first"}, {"/b", 200, "second"}});
  CInternet internet(owner);
  g_OnArrival = [&] {
    if (g_Arrivals.size() == 1) internet.InternetGet(http.Url("/b").c_str(), 4);
  };
  internet.InternetGet(http.Url("/a").c_str(), 4);
  ASSERT_TRUE(PumpUntilIdle(2));
  ASSERT_EQ(g_Arrivals.size(), 2u);
  EXPECT_EQ(g_Arrivals[0].text, "first");
  EXPECT_EQ(g_Arrivals[1].text, "second");
}

TEST_F(InternetTest, FailedFetchIsReportedAndLongTextIsCut) {
  std::string longText(40000, 'x');
  CHttpListener http({{"/long", 200, longText}});
  CInternet internet(owner);
  internet.InternetGet(http.Url("/missing").c_str(), 2);
  ASSERT_TRUE(PumpUntilIdle(1));
  internet.InternetGet(http.Url("/long").c_str(), 3);
  ASSERT_TRUE(PumpUntilIdle(2));
  ASSERT_EQ(g_Arrivals.size(), 2u);
  EXPECT_EQ(g_Arrivals[0].msg, WM_GAME_HTTP_ERROR);
  EXPECT_EQ(g_Arrivals[0].kind, 2);
  EXPECT_EQ(g_Arrivals[1].msg, WM_GAME_HTTP_TEXT);
  EXPECT_EQ(g_Arrivals[1].text, longText.substr(0, CInternet::kMaxText - 1));
}

}  // namespace
