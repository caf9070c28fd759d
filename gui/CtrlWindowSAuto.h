// CCtrlWindowSAuto: the skinned window of the windows the main window opens
// and closes by window code. It carries its code, a centred title, a help
// button when the window-help data has an entry for its class, and the hooks
// the main window calls around creating and closing it.
#pragma once

#include <string>

#include "engine/core/WindowCodes.h"
#include "gui/CtrlWindowS.h"

// A class's own remembered help flag (GetAutoFlag), kept for the run: whether
// the class's help opens by itself, from shownAtStart until a window of the
// class closes, then as that window left its help.
#define DECLARE_HELP_FLAG(shownAtStart)                                \
 public:                                                               \
  bool GetAutoFlag() override { return HelpShown(); }                  \
  void SetAutoFlag(DWORD shown) override { HelpShown() = shown != 0; } \
  static bool& HelpShown() {                                           \
    static bool shown = (shownAtStart);                                \
    return shown;                                                      \
  }

class CCtrlWindowSAuto : public CCtrlWindowS {
  DECLARE_TAG_CLASS()

 public:
  CCtrlWindowSAuto();
  using CCtrlWindowS::Create;

  bool IsInMask(int x, int y) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  void Draw() override;
  void OnClickCloseButton() override;
  bool Create(CControl* parent, int page) override;

  virtual void ProcessParameter(intptr_t) {}
  virtual void DoBeforeClose() {}
  virtual void OnAfterCreate() {}
  // The class's remembered help flag: whether its help was showing when a
  // window of the class last closed. Each class keeps its own; a class that
  // keeps none always opens its help.
  virtual bool GetAutoFlag() { return true; }
  virtual void SetAutoFlag(DWORD) {}

  void SetWndCode(int code) { m_nWndCode = code; }
  int GetWndCode() const { return m_nWndCode; }
  void SetAutoTitle(const char* text);
  void SetTitlePos(int x, int y) {
    m_nTitleX = x;
    m_nTitleY = y;
  }
  void SetHelpPoper(int x, int y, int skinType);
  // 0 shows the help button; any other value hides and disables it.
  void UpdateHelpStatus(BYTE status);
  void CallWndHelp();

  // Bit 1 of the auto flags: an opening request of type 1 closes an open
  // window and creates it anew (the main window reads it).
  static constexpr DWORD AUTO_REOPEN = 0x2;

  std::string m_strTitle;
  int m_nTitleX = 0, m_nTitleY = 0;
  int m_nWndCode = 0;
  DWORD m_dwAutoFlags = AUTO_REOPEN;
  CCtrlButtonS* m_pHelpButton = nullptr;
  BYTE m_bHasHelp = 0;
  BYTE m_byHelpStatus = 0;
};
