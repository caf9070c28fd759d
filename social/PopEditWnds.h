// Two small social dialogs: the pop-up edit (860), in which an NPC dialogue
// asks the player for a text (the partners' names offered as choices) and
// gets the answer, and the black-list window (942), which puts a typed name
// on the black list.
#pragma once

#include "gui/CtrlWindowS.h"

class CChoiceEdit;
class CCtrlButtonS;
class CCtrlMultiEdit;
class CSymboledEdit;

class CEditPopWnd final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 45)

 public:
  static constexpr int kWidth = 320, kHeight = 140;
  CEditPopWnd();
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Shows the first `length` bytes of the text as the prompt.
  void SetTipText(int length, const char* text);

  CCtrlMultiEdit* m_pPrompt = nullptr;
  CChoiceEdit* m_pAnswer = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  int32_t m_nNpcId = 0;
};

class CBlackNameWnd final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 45)

 public:
  static constexpr int kWidth = 320, kHeight = 140, kNameLimit = 16;
  CBlackNameWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // The name out of the recent names and to the front of the black list; the
  // list sent when the name went on it; the window closed.
  void BlockName(const char* name);

  CSymboledEdit* m_pName = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};
