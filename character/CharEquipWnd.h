// The equipment window (CCharEquipWndS, code 4394): the worn items, the
// figure, the properties, the portrait with its expression, and the entries to
// the settings, relations and wardrobe windows. It may name an item that the
// hover tip is compared with.
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"
#include "world/FigurePainter.h"

struct tagGood;
class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlGuildSkillButton;

class CCharEquipWndS : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(15, 1, 11)

 public:
  static constexpr int kEquipSlots = 19;
  static constexpr int kEquipPack = 4;
  static constexpr int kGuildSkills = 11;
  static constexpr int kRows = 14;
  static constexpr int kPanelWidth = 360, kPanelHeight = 360;

  CCharEquipWndS();
  DECLARE_HELP_FLAG(false)

  void OnCreate() override;
  void CreateInEquip();
  void Draw() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnAfterCreate() override;
  void DoBeforeClose() override;
  // Shows each shared place's main slot while it holds an item, else its
  // second slot.
  void ApplySlotSharing();
  // The property row k as drawn ("%d", "%d/%d", ...).
  static std::string RowText(int k);

  const tagGood* m_pCompareGood = nullptr;  // none, or an item of id 0: nothing to compare
  CCtrlGoodIcon* m_pSlots[kEquipSlots] = {};
  POINT m_Places[kEquipSlots] = {};
  CCtrlButtonS* m_pTurnLeft = nullptr;
  CCtrlButtonS* m_pTurnRight = nullptr;
  CCtrlButtonS* m_pSettings = nullptr;
  CCtrlButtonS* m_pRelations = nullptr;
  CCtrlButtonS* m_pWardrobe = nullptr;
  CCtrlButtonS* m_pPortraitLeft = nullptr;
  CCtrlButtonS* m_pPortraitRight = nullptr;
  CCtrlButtonS* m_pExpression = nullptr;
  CCtrlGuildSkillButton* m_pGuildSkills[kGuildSkills] = {};
  BYTE m_bExpressionBox = 1;
  int m_nShownExpression = -1;
  int m_nDir = 4;
  int m_nFrameCounter = 0;
  SLooksRecord m_Looks;
  int m_nHoverArea = -1;

 private:
  int HoverArea(int x, int y);
  void DrawFigure();
};
