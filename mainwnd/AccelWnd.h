// The shortcut bar (CAccelWndQ): seven slots at the right edge of the screen
// on three pages, the quick-use items on page 0 and the skills of the fourteen
// skill keys on pages 1 and 2; skills are bound by dragging them onto a slot
// and unbound by dragging them off the bar. An arena map forces page 2 and
// the page before it comes back when the map is left. The extension bar
// (CAccelExtWnd) shows the first three quick-use items beside it meanwhile.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlGoodIcon;
class CCtrlSkillButton;
class CCtrlPetSkillBt;

class CAccelWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 195, 40)

 public:
  static constexpr int kSlots = 7;
  static constexpr int kPages = 3;
  static constexpr int kQuickPack = 6;
  static constexpr int kArenaPage = 2;

  CAccelWndQ();
  ~CAccelWndQ() override;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnClickCloseButton() override;

  // The next page; past the last the bar closes. The extension bar follows.
  void PageOver();
  // The skill and pet-skill buttons of the page's keys (nothing on page 0).
  void UpdateSkillSlots();

  CCtrlGoodIcon* m_pItems[kSlots] = {};
  CCtrlSkillButton* m_pSkills[kSlots] = {};
  CCtrlPetSkillBt* m_pPetSkills[kSlots] = {};
  int m_nStep = 46;

 private:
  void DropSkill(intptr_t type, intptr_t data);
  void FollowMap();
};

// The bar of the program, null when none exists.
CAccelWndQ* GetAccelWnd();

class CAccelExtWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-104, 0, 173)

 public:
  static constexpr int kSlots = 3;
  CAccelExtWnd();
  void OnCreate() override;
  CCtrlGoodIcon* m_pItems[kSlots] = {};
};
