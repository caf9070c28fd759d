#pragma once

class CUserRegisterWnd {
 public:
  // Re-places the registration page after the main window moved; nothing when absent.
  static void UpdateWnd();
};
