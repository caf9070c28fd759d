// The volcano team's protection: the four explanation windows of a member
// (protect, its detail, unprotect and its confirmation, each about the member
// its type-7 message names) and the rule of a member's button in the team
// window.
#pragma once

#include "events/VolcanoWnds.h"
#include "model/events/VolcanoIsland.h"


// A protection window with up to two buttons of its own.
class CVolcanoProtectBaseWnd : public CVolcanoScriptBassWnd {
 public:
  struct SButton {
    int look, x, y;
  };
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The button of index 0 or 1 was clicked.
  virtual void OnButton(int index) = 0;
  // Opens a window for this window's member at this window's position.
  void OpenForTarget(UINT code);

  SButton m_Looks[2] = {{0, 0, 0}, {0, 0, 0}};
  CCtrlButtonS* m_pButtons[2] = {};
};

class CProtectionWnd : public CVolcanoProtectBaseWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CProtectionWnd();
  void OnButton(int index) override;
};

class CProtectionDetailWnd : public CVolcanoProtectBaseWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CProtectionDetailWnd();
  void OnButton(int index) override;
};

class CUnprotectionWnd : public CVolcanoProtectBaseWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CUnprotectionWnd();
  void OnButton(int index) override;
};

class CConfirmUnprotectionWnd : public CVolcanoProtectBaseWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  CConfirmUnprotectionWnd();
  void OnCreate() override;
  void OnDraw() override;
  void OnButton(int index) override;

  CCtrlTemplateIcon* m_pIcon = nullptr;
};
