// Stand-ins for the automatically managed windows whose subsystems are not
// built yet: each is a class of the window's own name, registered under that
// name, that draws its name in a small framed panel with a close button, so
// that the codes of its row open, close, move and feed a real window. A
// subsystem replaces the stand-in by its window class.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CStubAutoWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 40;

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void Draw() override;
  void ProcessParameter(intptr_t data) override { m_nParameter = data; }
  void DoBeforeClose() override { BeforeCloseCount()++; }
  // Notes the window codes handed to it.
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  // What reached the window, for the tests of the routing.
  intptr_t m_nParameter = 0;
  int m_nCodesTaken = 0;
  intptr_t m_nLastType = 0, m_nLastData = 0;
  static int& BeforeCloseCount();
};

// The per-class values of a stand-in: its position, frame, page and state,
// and whether its help was showing when a window of the class last closed.
#define DECLARE_STUB_AUTO_WND_CLASS()                                  \
  DECLARE_TAG_CLASS()                                                  \
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)                                 \
                                                                       \
 public:                                                               \
  bool GetAutoFlag() override { return HelpShown(); }                  \
  void SetAutoFlag(DWORD shown) override { HelpShown() = shown != 0; } \
  static bool& HelpShown() {                                           \
    static bool shown = false;                                         \
    return shown;                                                      \
  }
