// CCtrlEdit: the single-line GBK text input. It keeps a caret, a selection
// and the visible part of its text on character boundaries, takes digits only
// or hides its text as asterisks on request, copies, cuts and pastes through
// the clipboard and reports Enter (514), Esc (515), focus (516, 517) and every
// text change (520) to its parent.
#pragma once

#include <string>
#include <vector>

#include "gui/Control.h"

// Notifications of the edit to its parent; the type word is the numeric value.
enum : UINT {
  CN_EDIT_ENTER = 514,
  CN_EDIT_ESCAPE = 515,
  CN_EDIT_FOCUS = 516,
  CN_EDIT_BLUR = 517,  // one frame later, only when asked for
  CN_EDIT_CHANGE = 520,
};

// The class of each text byte: bit 0 a second byte, bit 4 a GBK character,
// bit 5 an icon (0xFF and the byte after it).
enum : BYTE {
  EDIT_SINGLE = 0,
  EDIT_GBK_FIRST = 16,
  EDIT_GBK_SECOND = 17,
  EDIT_ICON_FIRST = 32,
  EDIT_ICON_SECOND = 33,
};

// Alignment flags of the visible part; bit 3 draws an input bar behind it.
enum : int {
  EDIT_ALIGN_LEFT = 0x1,
  EDIT_ALIGN_CENTER = 0x2,
  EDIT_ALIGN_RIGHT = 0x4,
  EDIT_INPUT_BAR = 0x8,
};

class CCtrlEdit : public CControl {
  DECLARE_TAG_CLASS()

 public:
  CCtrlEdit();
  ~CCtrlEdit() override;

  void SetText(const char* text) override;
  const char* GetText() override { return m_strText.c_str(); }
  void OnSetFocus() override;
  void OnKillFocus() override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool OnChar(intptr_t param) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  void Draw() override;

  virtual bool Create(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y,
                      int width, int height);
  using CControl::Create;
  virtual bool OnCopy();
  virtual bool OnEscape();
  virtual bool OnCut();
  virtual bool OnPaste();
  virtual bool OnEntry();
  virtual bool OnLeft();
  virtual bool OnRight();
  virtual bool OnDelete();
  virtual bool OnBack();
  virtual bool OnHome();
  virtual bool OnEnd();
  virtual bool OnSelectAll();
  virtual bool OnUp() { return false; }
  virtual bool OnDown() { return false; }
  virtual bool IsActive() { return m_bFocused != 0; }
  virtual void MsgToParent(UINT code, intptr_t type);
  virtual void ClearText();
  virtual bool IsCharStart(int position);
  virtual bool InsertChar(BYTE byte);
  virtual bool InsertStr(const char* text);
  // Removes the selection, or the character before (backward) or at the
  // caret; the number of bytes removed, 0 when it refused.
  virtual int DelStr(bool backward);
  // The caret position under local x, and its pixel position.
  virtual int GetPosCursor(int x, int y, int& caretX);

  void RefreshSelect();
  bool CopyToClipboard(int from, int to);
  void UpdateView();
  void SetMaxLength(int n) {
    if (n > 0) m_nMaxLength = n;
  }
  void SetCaretColor(DWORD color) { m_dwCaretColor = color; }
  void SetNumberOnly(BYTE on) { m_bNumberOnly = on; }
  void SetPassword(BYTE on) { m_bPassword = on; }
  int GetLength() const { return static_cast<int>(m_strText.size()); }
  // Overwrites the text where it lies in memory, then empties the edit (a
  // password that must not stay behind).
  void WipeText();

  int m_nMaxLength = 512;
  BYTE m_bPassword = 0;
  BYTE m_bNumberOnly = 0;
  BYTE m_bNoSpace = 0;  // typing refuses the space character
  DWORD m_dwCaretColor = 0xFFFFFFFF;
  BYTE m_bSelecting = 0;
  int m_nSelStart = 0, m_nSelEnd = 0;
  int m_nSelStartX = 0, m_nSelEndX = 0;
  int m_nCaret = 0;
  int m_nCaretX = 0;
  int m_nViewStart = 0, m_nViewEnd = 0;
  BYTE m_bKillFocusMsg = 0;
  int m_nValue = 0;
  BYTE m_byClassState = EDIT_SINGLE;
  std::vector<BYTE> m_Classes;
  std::string m_strText;
  int m_nAlign = 0;

 protected:
  // Create without taking the focus.
  bool CreateEdit(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y, int width,
                  int height);

 private:
  bool HasSelection() const { return m_nSelStart != m_nSelEnd; }
  void WidenToCharacters(int& low, int& high);
  bool InText(int position) const;
  // The byte classes match the text and the caret lies in it.
  bool Consistent() const;
  int ByteWidth(int position) const;
  int ViewX(int position) const;
  void SyncSelectX();
  void ClearSelection();
  void MoveCaret(int position);
  void InsertAt(const char* bytes, int n);
  int ComputeValue() const;
  bool AcceptsByte(BYTE byte) const;
  // True when typing could have given every byte of the text: no control
  // bytes, no space where typing refuses it, and double-byte text only while
  // an input method layout is active (the plain layout types none).
  bool Typable(const std::string& text) const;
};
