// CUserRegisterWnd: the account-registration page of the login screen. The
// page itself comes with the embedded browser host; until then the window
// keeps its life time and the calls the login container makes.
#pragma once

#include "gui/CtrlWindowS.h"

class CUserRegisterWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()

 public:
  // Re-places the registration page after the main window moved; nothing when absent.
  static void UpdateWnd();
  // The window closes `ms` from now.
  void SetLifeTime(DWORD ms) { m_dwLifeTime = ms; }
  // Destroys the page.
  void CloseWeb() { m_bWebClosed = true; }

  DWORD m_dwLifeTime = 480000;
  bool m_bWebClosed = false;
};
