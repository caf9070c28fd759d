// The player's skill window (CSkillWndS), toggled by 773: on its first page
// the skill tree of the player's profession, where skills are learnt and
// bound to F1-F7; on its second the list of the player's usable skills. Its
// skill buttons are dragged onto the shortcut bar (1304).
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlSkillButton;
class CTexture;

class CSkillWndS : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 66)

 public:
  static constexpr int kSlots = 20;
  static constexpr int kFirstSlot = 4;  // slots 0-3 never hold a button
  static constexpr int kListedSkills = 16;
  enum { MODE_TREE = 0, MODE_LIST = 1 };

  CSkillWndS();
  ~CSkillWndS() override;

  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void Draw() override;
  bool OnKeyDown(int high, intptr_t param) override;
  void OnClickCloseButton() override;

  // Refreshes every skill button from the player's known skills.
  void UpdateSkillButtonState();
  // The number of skill buttons made.
  int ButtonCount() const;
  // The tree of a profession byte: the slots from 4 it fills, null-terminated
  // by count; the skill id and point of slot i.
  static int TreeSize(int profession);
  static void TreeSlot(int profession, int index, int& skill, int& x, int& y);

  struct SSlot {
    int nSkill = 0;
    int16_t nX = 0, nY = 0;
    CCtrlSkillButton* pButton = nullptr;
  };
  SSlot m_Slots[kSlots];
  int m_nSlotCount = 13;
  CCtrlButtonS* m_pToggle = nullptr;
  CCtrlRadioGroup* m_pRadio = nullptr;
  BYTE m_byProfession = 0;
  WORD m_wPendingSkill = 0;
  CTexture* m_pBackground = nullptr;

 private:
  int ToggleState() const;
  // A click of one of its own controls; false for another's.
  bool OnClicked(intptr_t type, intptr_t data);
  void UpdateTip();
  CCtrlSkillButton* SlotButton(const void* control) const;

  int m_nTipKind = -1;
  bool m_bReopening = false;
};
