// CRichTextViewer: the control that shows a rich-text document. It keeps a
// vertical scroll bar at its right edge, follows the end of the document as
// lines arrive (unless the user scrolled back), turns the mouse into the
// blocks' four operations (selection start and extent, left and right click)
// and copies the selection on Ctrl+C. The document lives elsewhere: the viewer
// never deletes it.
#pragma once

#include <vector>

#include "gui/ControlContainer.h"

class CBlock;
class CCtrlScroll;
class CTextContext;

class CRichTextViewer : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static const int kScrollWidth = 16;
  static const int kDragThreshold = 5;  // horizontal pixels a press may move and still be a click

  // Option 1 gives the scroll bar skin 115, any other 338.
  explicit CRichTextViewer(int scrollOption = 0);
  ~CRichTextViewer() override;

  void OnReSize() override;
  void OnCreate() override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  void OnDraw() override;

  // Shows a document (null: none), laid out to the viewer and scrolled to its end.
  void SetDoc(CTextContext* doc);
  CTextContext* GetDoc() const { return m_pDoc; }
  // The document's height changed; removed: the height of the paragraphs it
  // dropped at the top.
  void UpdateSize(int docHeight, int removed);
  void ScrollToTop();
  void SetScrollShow(bool show);
  void SetScrollStep(int step);
  int GetDocHeight() const;
  // Copies the selection to the clipboard; true when something was copied.
  bool CopyToClipboard();
  // The wheel on a view too short for its bar: a row a notch; false where
  // the bar takes it.
  bool WheelByView(int16_t value);

  CTextContext* m_pDoc = nullptr;
  int m_nPressX = -1, m_nPressY = -1;
  int m_nScrollOption = 0;
  CCtrlScroll* m_pScroll = nullptr;

 private:
  // The document tops of the blocks under block, its rows among them.
  static void CollectRowTops(const CBlock* block, std::vector<int>& tops);
};
