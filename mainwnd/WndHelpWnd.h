// CWndHelpWnd: the help pop-up of an automatically managed window. The main
// window opens one for its target window (code 920 type 1) and keeps it in
// its help-window list; the pop-up shows the target class's help text from
// the window-help data at the size given there (200 wide and as high as the
// target by default) on a light frame, with a close button that sends 920
// type 0.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CRichTextViewer;
class CTextContext;

class CWndHelpWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kDefaultWidth = 200;
  static constexpr DWORD kBackColor = 0xFFFFF7C3;
  static constexpr int kFirstFramePicture = 2771;
  static constexpr int kCloseButtonLook = 721;

  CWndHelpWnd();
  ~CWndHelpWnd() override;
  using CCtrlWindowSAuto::Create;
  void OnCreate() override;
  // A click on the close button asks the main window to remove the pop-up.
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  CCtrlWindowSAuto* m_pTarget = nullptr;  // the window whose help is shown
  CTextContext* m_pDoc = nullptr;         // the help text
  CRichTextViewer* m_pViewer = nullptr;   // shows the text; none without a help entry
  RECT m_rcViewer = {};
  int m_nHelpWidth = 0, m_nHelpHeight = 0;
};
