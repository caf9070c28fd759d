// CControlContainer: a control with an ordered list of children. The first
// child is the front: it is offered input first and drawn last. Bottom-pinned
// children stay at the back. The container owns its children.
#pragma once

#include "gui/Control.h"

class CCtrlButtonS;

class CControlContainer : public CControl {
  DECLARE_TAG_CLASS()

 public:
  CControlContainer();
  ~CControlContainer() override;

  CControl* DispatchToChildren(UINT code, intptr_t param, intptr_t data) override;
  void OnMove() override;
  void Draw() override;

  // Position 0 inserts in front; -1 (or past the end) in front of the first
  // bottom-pinned child, or at the back. Always true.
  virtual bool AddControl(CControl* control, int position);
  virtual bool RemoveControlAt(CControl** variable) { return RemoveControl(variable); }
  virtual bool DeleteControlAt(int index);
  // Unlinks and deletes the child held in the variable and clears it.
  virtual bool RemoveControl(CControl** variable);
  virtual bool GetControlIndex(CControl* control, int& index);
  virtual bool InsertControlAfter(CControl* existing, CControl* control);
  virtual CControl* DeleteControl(CControl* control);
  virtual void RemoveAll();
  virtual void DrawControls();
  virtual void DrawControl(CControl* control);
  virtual void CreateButton(int x, int y, CCtrlButtonS** variable, int skinType, BYTE show, BYTE enable,
                            const char* tips);

  template <class T>
  bool RemoveControl(T** variable) {
    CControl* held = *variable;
    bool removed = RemoveControl(&held);
    if (removed) *variable = nullptr;
    return removed;
  }

  bool HasChild(CControl* control) const;
  CControl* GetSonCtrl(const CTagClass* record) const;
  CControl* FirstChild() const { return m_pFirstChild; }

  CControl* m_pFirstChild = nullptr;
  int m_nOverlayX = 0, m_nOverlayY = 0;

 protected:
  void Unlink(CControl* control);
  void DrawGuideTips();
};
