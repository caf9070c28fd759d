// The windows that hold web pages re-place themselves after the main window moved.
#pragma once

class CEmbeddedIEWnd {
 public:
  static void UpdateWnd();
};
class CIEShoppingMallWnd {
 public:
  static void UpdateWnd();
};
class CIEBBSWnd {
 public:
  static void UpdateWnd();
};
