// CGardenRecordWnd: the garden's event records ("花园动态"), newest first in
// a scrolling text view. It shows the list the garden model holds when it
// opens, asks for a fresh one, and redraws when the model's notice (4456/6)
// says a non-empty list arrived.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CRichTextViewer;
class CTextContext;

class CGardenRecordWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 299)

 public:
  static constexpr int kPanelWidth = 448, kPanelHeight = 375;

  ~CGardenRecordWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  void InitContent();
  void RequestRecord();
  void UpdateRecord();
  void CloseContent();

  CTextContext* Document() const { return m_pDoc; }
  CRichTextViewer* Viewer() const { return m_pViewer; }

 private:
  CRichTextViewer* m_pViewer = nullptr;
  CTextContext* m_pDoc = nullptr;
};
