// CCreateCharWndQ: the creation of a new character, a child of the character
// selection. Arrow buttons choose the profession, sex, hair style and hair
// colour, a portrait previews the new character, the name is tested here
// before the server checks it, and the creation request goes to the character
// server.
#pragma once

#include "gui/CtrlWindowS.h"

class CCharWndQ;
class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;
class CSymboledEdit;

class CCreateCharWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 39;
  static constexpr int kRows = 4;  // profession, sex, hair style, hair colour
  enum : int { ROW_PROFESSION, ROW_SEX, ROW_HAIR_STYLE, ROW_HAIR_COLOR, ROW_START = -1 };
  static constexpr int kHairStyles = 10, kHairColors = 15;
  static constexpr int kMinName = 4, kMaxName = 14;  // bytes

  CCreateCharWndQ();
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnDraw() override;

  // Applies the choices to the new-character record, after wrapping the row
  // that changed; ROW_START draws a random sex, hair style and colour first.
  void SetCreateCharTypes(int row);
  // True when the name is refused; the reason is shown.
  bool InvalidName(const char* text);
  // The creation request; true when it was sent.
  bool OnSubmit();

  // The look and the profession number sent for the choices of the mode.
  int ChosenLook() const;
  int ChosenProfession() const;
  // The hair style value of a sex and style (0 for style 0).
  static int HairStyleValue(int sex, int style);
  // The description box's text for a hover index.
  const char* DescriptionFor(int hover) const;

  int m_nProfession = 0;
  signed char m_cSex = 0;
  int m_nHairStyle = 0;
  int m_nHairColor = 0;
  int m_nLastRow = 0;
  int m_nHover = 0;
  CCtrlButtonS* m_pArrows[kRows][2] = {};  // left and right
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlButtonS* m_pCheck = nullptr;
  CSymboledEdit* m_pNameField = nullptr;  // the name with its special-character button
  CCtrlEdit* m_pName = nullptr;           // the field's edit
  CCtrlMultiEdit* m_pDescription = nullptr;
  CCharWndQ* m_pPreview = nullptr;

 private:
  // The row of an arrow, or ROW_START.
  int ArrowRow(const CControl* control, int& side) const;
  void OnArrow(int row, int side);
  // Selects the name and gives it the focus.
  void FocusName();
  int HoverIndex(int x, int y) const;
};
