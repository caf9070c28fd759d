// CWndHelpWnd: the help pop-up of an automatically managed window. The main
// window opens one beside its target window (code 920) and keeps it in its
// help-window list; the help text comes with the window-help pop-up.
#pragma once

#include "mainwnd/StubWnd.h"

class CWndHelpWnd : public CStubAutoWnd {
  DECLARE_STUB_AUTO_WND_CLASS()

 public:
  CCtrlWindowSAuto* m_pTarget = nullptr;  // the window whose help is shown
};
