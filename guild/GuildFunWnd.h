// CGuildFunWnd: the guild function window (4447). A member sees the guild's
// figures, its announcement, its event history and three pages of cards
// (buildings, skills, powers); the head edits the announcement and upgrades
// buildings and skills from the cards. Everything shown is read live from the
// player's guild manager; the window keeps only the last announcement text,
// against which an edit is compared before it is sent.
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"

class CConstructionCard;
class CCtrlButtonS;
class CCtrlMultiEdit;
class CCtrlRadioGroup;
class CGuildSkillCard;
class CTheoPowerCard;

class CGuildFunWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum : BYTE { PAGE_BUILDINGS = 0, PAGE_SKILLS = 1, PAGE_POWERS = 2 };
  static constexpr int kCards = 3;
  static constexpr int kLastBuilding = 5, kLastSkill = 11;
  static constexpr int kReplyAnnounce = 3120;
  static constexpr int kEventLines = 15;
  // The panel of a window without a frame picture.
  static constexpr int kPanelWidth = 664, kPanelHeight = 380;

  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  // The head's rights: the announcement button and edit, and the six upgrade
  // buttons of the building and skill cards.
  void ChangePopedom();
  // Shows the cards of the current page only.
  void UpdateCard();
  // The paging buttons by the cards shown, and the learn button's blink.
  void UpdateCardStatus();
  void SetEditText();
  void UpdateEvents();
  void DrawGuildInfo();
  void DrawTips();

  CCtrlButtonS* m_pCoreButton = nullptr;
  CCtrlButtonS* m_pMembersButton = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pLearnButton = nullptr;
  CCtrlButtonS* m_pPrevButton = nullptr;
  CCtrlButtonS* m_pNextButton = nullptr;
  CCtrlButtonS* m_pAnnounceButton = nullptr;
  CCtrlMultiEdit* m_pAnnounce = nullptr;
  CConstructionCard* m_pBuildings[kCards] = {};
  CGuildSkillCard* m_pSkills[kCards] = {};
  CTheoPowerCard* m_pPower = nullptr;
  CCtrlMultiEdit* m_pEvents = nullptr;
  BYTE m_byPage = PAGE_BUILDINGS;
  std::string m_strLastAnnouncement;

 private:
  void OnAnnounce();
  void OnTab(int index);
  void OnLearn();
  void Page(int step);
};
