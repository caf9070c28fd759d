// CCtrlRadioGroup: a row or a column of skinned buttons of which exactly one
// is selected, the tab bars and option rows of the windows. It builds its
// buttons itself, shows the selected one pressed and disabled, and tells its
// parent the selected index (513, type = the index).
#pragma once

#include <vector>

#include "gui/CtrlWindow.h"

class CCtrlButtonS;

class CCtrlRadioGroup : public CCtrlWindow {
  DECLARE_TAG_CLASS()

 public:
  CCtrlRadioGroup() = default;
  ~CCtrlRadioGroup() override;

  void OnCreate() override;
  bool OnMouseMove(int, int) override { return false; }
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int, int) override { return false; }
  bool Msg(UINT code, intptr_t param, intptr_t data) override;

  // A spacing of 0 or more lays the buttons out from left to right, a negative
  // one from top to bottom; the selected index is limited to the buttons.
  virtual bool Create(CControl* parent, int x, int y, int baseType, int count, int selected, int spacing,
                      BYTE sameType);
  using CCtrlWindow::Create;

  // Selects a button without notifying; an index at or past the count
  // deselects every button and keeps the stored index.
  void SetState(int index);
  // Rebuilds the child list in index order with the selected button in front,
  // so it is drawn over its neighbours and offered input first.
  void ArrangeTabs();
  void SetRadioTips(const char* text, int index);
  void SetRadioText(const char* text, int index);
  void SetRadioByttonType(int type, int index);
  int GetRadioCount() const { return static_cast<int>(m_Buttons.size()); }
  // Width (left to right) or height (top to bottom) of a button; -1 outside.
  int GetRadioSize(int index) const;
  // Offset of a button along the layout direction; -1 outside.
  int GetRadioValue(int index) const;
  // The blink flag of one button.
  void SetRadioType(int index, BYTE blink);

  int m_nBaseType = 0;
  BYTE m_bSameType = 1;
  BYTE m_bFitToButton = 0;
  int m_nCount = 0;
  int m_nSelected = 0;
  int m_nSpacing = 0;
  std::vector<CCtrlButtonS*> m_Buttons;
  BYTE m_bFollowScheme = 1;

 private:
  CCtrlButtonS* Button(int index) const;
  bool Vertical() const { return m_nSpacing < 0; }
  // The button at index pressed and disabled, every other one released and enabled.
  void Select(int index);
};
