// Sample windows for the tests of the automatic window management: three
// window classes of the tests' own, each a small framed panel with its name
// and a close button, that note the data and codes the root hands them.
// PlugSampleAutoWnds makes the codes 4432, 4433 and 4434 open them in place of
// the mall's windows, so that the routing is tested apart from any window.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CMainWnd;

namespace mainwnd_test {

class CSampleAutoWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 40;

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void Draw() override;
  void ProcessParameter(intptr_t data) override { m_nParameter = data; }
  void DoBeforeClose() override { BeforeCloseCount()++; }
  // Inside another window, the close button tells that window (a click with
  // the sample as data); on the root it closes itself.
  void OnClickCloseButton() override;
  // Notes the window codes handed to it.
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  intptr_t m_nParameter = 0;
  int m_nCodesTaken = 0;
  intptr_t m_nLastType = 0, m_nLastData = 0;
  static int& BeforeCloseCount();
};

// The per-class values of a sample: its position, frame, page and state, and
// whether its help was showing when a window of the class last closed.
#define DECLARE_SAMPLE_AUTO_WND_CLASS() \
  DECLARE_TAG_CLASS()                   \
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)  \
  DECLARE_HELP_FLAG(false)

// Opened by 4432, 4433 and 4434 once plugged in.
class CSampleWndA final : public CSampleAutoWnd {
  DECLARE_SAMPLE_AUTO_WND_CLASS()
};
class CSampleWndB final : public CSampleAutoWnd {
  DECLARE_SAMPLE_AUTO_WND_CLASS()
};
class CSampleWndC final : public CSampleAutoWnd {
  DECLARE_SAMPLE_AUTO_WND_CLASS()
};

// The codes 4432 (A), 4433 (B) and 4434 (C) of the root open the samples;
// the count of closed samples starts again from 0.
void PlugSampleAutoWnds(CMainWnd& root);
// The open window of the code when it is a sample, else null.
CSampleAutoWnd* FindSample(CMainWnd& root, UINT code);

}  // namespace mainwnd_test
