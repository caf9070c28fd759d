// CCtrlMultiEdit: the multi-line GBK text box. Its text is broken into lines
// at hard breaks (stored as the bytes 13, 10) and wherever a line reaches its
// width, never inside a two-byte character; a page of lines shows at a time.
// It keeps a caret and a selection, copies, cuts and pastes through the
// clipboard, selects with the mouse and Shift, scrolls with the wheel, and can
// be a read-only text view. It reports Enter (514) and a left double click
// (264, type = the local y) to its parent.
#pragma once

#include <string>
#include <vector>

#include "gui/Control.h"

enum : UINT { CN_MULTIEDIT_DBLCLK = 264 };

// One line: the byte range [start, end) (the break bytes are not part of it)
// and how it ends.
struct MultiEditLine {
  enum : BYTE { LAST = 0, BREAK = 1, WRAPPED = 2 };
  int nStart = 0;
  int nEnd = 0;
  BYTE byKind = LAST;
};

class CCtrlMultiEdit : public CControl {
  DECLARE_TAG_CLASS()

 public:
  // The width is in characters of 6 pixels.
  CCtrlMultiEdit(int maxLength, int lineWidth, int visibleLines, BYTE editable);
  ~CCtrlMultiEdit() override;

  void SetText(const char* text) override;
  const char* GetText() override { return m_strText.c_str(); }
  void OnSetFocus() override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool OnChar(intptr_t param) override;
  bool OnMouseMove(int x, int y) override;
  bool OnWheel(int16_t delta) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  void Draw() override;

  virtual bool Create(CControl* parent, int ignored, int x, int y, int width, int height);
  using CControl::Create;

  // Recomputes every line record from the text; run after every change.
  void UpdateLineData();
  void ClearLineData();
  // One byte at the caret; the lines are not recomputed.
  bool InsertChar(BYTE byte);
  // The whole text at the position, or nothing; the caret stays.
  void InsertStr(int position, const char* text);
  void DelStr(int position, int count);
  // Shift held extends the selection to the caret; otherwise it ends.
  void UpdateSelect();
  // The column and the row (on the page) under the local point.
  void GetMousePos(int& column, int& row, int x, int y);
  void DrawHighArea(int line, int x, int y);
  bool OnUp();
  bool OnDown();
  bool OnLeft();
  bool OnRight();
  bool OnHome();
  bool OnEnd();
  bool OnSelectAll();
  bool OnBack();
  bool OnDel();
  bool OnCopy();
  bool OnCut();
  bool OnPaste();
  bool OnEntry();
  // A hint that goes away when the box gets the focus.
  void SetInitText(const char* text);
  int GetCaretLine() const;
  bool IsCaretInLine(int line) const;
  // At most 1,023 bytes; a longer range is refused.
  bool CopyToClipboard(int from, int to);
  int GetLineCount() const { return m_nLineCount; }
  int GetPageLines() const { return m_nVisibleLines; }
  void SetCurLine(int line) {
    if (line >= 0 && line < m_nLineCount) m_nTopLine = line;
  }
  bool IsModified() const { return m_bModified != 0; }
  void SetEditable(BYTE editable) { m_bEditable = editable; }
  void SetSmallLine(BYTE small) { m_bSmallLines = small; }
  void SetPassFocus(BYTE pass) { m_bFocusToParent = pass; }
  int GetLength() const { return static_cast<int>(m_strText.size()); }
  int LineHeight() const { return m_bSmallLines ? 12 : 16; }

  std::string m_strText;
  std::vector<BYTE> m_StartFlags;  // 1 where a character starts; 0 on second bytes and on byte 10
  std::vector<MultiEditLine> m_Lines;
  int m_nMaxLength = 0;
  int m_nLineWidth = 0;
  BYTE m_bEditable = 1;
  int m_nVisibleLines = 0;
  int m_nCaret = 0;
  int m_nLineCount = 0;
  int m_nTopLine = 0;
  DWORD m_dwSelectColor = 0xFF0000FF;
  DWORD m_dwCaretColor = 0xFFFFFFFF;
  BYTE m_bSelecting = 0;
  int m_nSelStart = 0, m_nSelEnd = 0;
  MultiEditLine m_EmptyLine;
  BYTE m_bLeadPending = 0;
  BYTE m_bModified = 0;
  BYTE m_bSmallLines = 0;
  int m_nInitText = 0;
  BYTE m_byTextUnderline = 0;
  DWORD m_dwTextBackground = 0;
  BYTE m_byTextOutline = 0;

 private:
  bool HasSelection() const { return m_nSelStart != m_nSelEnd; }
  // The start flag of a byte that follows the running lead state.
  static BYTE StartFlag(BYTE& leadPending, BYTE byte);
  bool IsStart(int position) const { return position < GetLength() && m_StartFlags[position] != 0; }
  // Pixel width of the bytes [from, to) of the text.
  int Width(int from, int to) const;
  // The caret position under a local point.
  int CaretAt(int x, int y);
  void MoveCaret(int position);
  void ScrollUpTo(int line);
  void ScrollDownTo(int line);
  // Removes count bytes and puts the caret where they were.
  void DeleteRange(int from, int count);
  // Removes the selection; false when there is none.
  bool DeleteSelection();
};

// The factory of the class record: 12,288 bytes, 80 characters a line, 20
// lines, editable.
CCtrlBaseTag* NewMultiEdit();
