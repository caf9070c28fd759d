// The choice edit and its drop-down list. CChoiceEdit is an edit whose value
// is usually picked from a list: when it gets the focus it empties the one
// program-wide choice list and asks its parent to fill it (826); the parent
// pushes the choices and asks the main window to open the list under the edit
// (825). CEditPoper is that one list window: at most 20 rows of 14 pixels,
// arrows and a scroll bar when there are more, the row under the pointer
// highlighted; a click writes the chosen text into the edit (523) and closes.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlEdit.h"
#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlScroll;
class CChoiceEdit;

// The list to the owner edit's parent, through the edit: the row under the
// pointer (type = the choice index) and the pointer leaving the list.
enum : UINT {
  CN_CHOICE_HOVER = 524,
  CN_CHOICE_LEAVE = 525,
};

struct EditPoperChoice {
  std::string strText;
  DWORD dwColor = 0xFFFFFFFF;
};

class CEditPoper : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { MAX_ROWS = 20, ROW_HEIGHT = 14 };
  enum { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

  CEditPoper();
  ~CEditPoper() override;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  void OnDraw() override;

  // A null text is ignored; the result is the number of choices.
  static int PushChoice(const char* text, DWORD color);
  static void ClearChoice();
  static std::vector<EditPoperChoice>& Choices();
  // How the texts are drawn (0 left, 1 centred, 2 right); back to 0 whenever
  // the list closes.
  static int ChoiceAlign;

  // Opens the list under a new owner; the same owner again, or none, closes it.
  void ReloadChoice(CChoiceEdit* owner);
  // The choice index under a local point, -1 for none.
  int GetChoice(int x, int y);
  CChoiceEdit* GetOwner() const { return m_pOwner; }
  // The open list forgets an owner that is going away.
  static void ForgetOwner(CChoiceEdit* owner);

  CCtrlButtonS* m_pUpButton = nullptr;
  CCtrlButtonS* m_pDownButton = nullptr;
  int m_nShownRows = MAX_ROWS;
  int m_nTotal = 0;
  int m_nHoverRow = -1;
  int m_nTop = 0;
  CChoiceEdit* m_pOwner = nullptr;
  CCtrlScroll* m_pScroll = nullptr;

 private:
  void Close();
  // Asks the main window to close the list.
  static void RequestClose();
  bool HoldsFocus() const;
  int ScrollWidth() const;
};

class CChoiceEdit : public CCtrlEdit {
  DECLARE_TAG_CLASS()

 public:
  CChoiceEdit() = default;
  ~CChoiceEdit() override;

  void OnSetFocus() override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool OnChar(intptr_t param) override;
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  // As the edit's, without taking the focus.
  bool Create(CControl* parent, int font, int fontHeight, DWORD textColor, DWORD style, int x, int y, int width,
              int height) override;
  using CCtrlEdit::Create;

  // Without it the value can only be chosen: keys and typing are refused.
  BYTE m_bTyping = 1;
};
