// CPetSkillWndQ (835): the pet trainer's window. The skills the current pet
// may learn are tabs (five at a time, with arrows); the chosen skill's levels
// are rows with their texts, the next level's fee shows on the learn button,
// which learns a new skill or raises a learned one. Fees still unknown are
// asked from the server; three skills are learned with a coupon instead.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlScroll;
class CXmlPetSkill;

class CPetSkillWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 33)

 public:
  static constexpr int kTabs = 5, kRows = 5;
  static constexpr int kListX = 23, kListY = 86, kListWidth = 250, kRowHeight = 57;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickSwitchButton() override;
  void OnClickCloseButton() override;

  // Lays the tabs, arrows, level list and learn button out for the choice.
  void UpdatePage(bool keepScroll);
  // Learns the chosen skill (operation 7) or raises it (operation 2).
  void SendLearn();
  // The chosen skill; null when the pet may learn none.
  CXmlPetSkill* Selected() const;
  bool Collapsed() const { return m_nState == STATE_S_SWITCHED; }

  int m_nSelected = 0;
  int m_nFirstTab = 0;
  CCtrlButtonS* m_pRight = nullptr;
  CCtrlButtonS* m_pLeft = nullptr;
  CCtrlButtonS* m_pTabs[kTabs] = {};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pLearn = nullptr;
};
