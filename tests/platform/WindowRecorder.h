// A window procedure that records what it receives, for the window-layer tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"

struct Received {
  HWND wnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Received> g_received;
// Optional per-test reaction, run after recording; its result is returned when set.
inline LRESULT (*g_react)(HWND, UINT, WPARAM, LPARAM, bool* handled) = nullptr;

inline LRESULT RecordingProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_received.push_back({wnd, msg, wParam, lParam});
  if (g_react) {
    bool handled = false;
    LRESULT r = g_react(wnd, msg, wParam, lParam, &handled);
    if (handled) return r;
  }
  return DefWindowProc(wnd, msg, wParam, lParam);
}

// Fresh window system per test; "Rec" (double clicks on) and "RecPlain" classes.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    g_received.clear();
    g_react = nullptr;
    RegisterRecordingClass("Rec", CS_DBLCLKS);
    RegisterRecordingClass("RecPlain", 0);
  }
  void TearDown() override {
    platform::ResetWindowSystem();
    g_react = nullptr;
  }

  static void RegisterRecordingClass(const char* name, UINT style) {
    WNDCLASSEX wc;
    wc.style = style;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClassEx(&wc), 0);
  }

  static HWND Make(DWORD style = WS_POPUP, int x = 0, int y = 0, int w = 800, int h = 600, HWND parent = nullptr,
                   const char* cls = "Rec") {
    return CreateWindowEx(0, cls, "t", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
  }

  // Dispatches everything waiting; returns what the procedures saw meanwhile.
  static std::vector<Received> Drain() {
    g_received.clear();
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    return g_received;
  }

  static std::vector<UINT> Messages(const std::vector<Received>& seen, HWND wnd = nullptr) {
    std::vector<UINT> out;
    for (const Received& r : seen) {
      if (!wnd || r.wnd == wnd) out.push_back(r.msg);
    }
    return out;
  }

  static std::vector<Received> Only(const std::vector<Received>& seen, UINT msg) {
    std::vector<Received> out;
    for (const Received& r : seen) {
      if (r.msg == msg) out.push_back(r);
    }
    return out;
  }
};
