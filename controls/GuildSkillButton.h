// CCtrlGuildSkillButton: one of the eleven guild skills with the guild's level
// of it, placed and pictured by the guild skill data. The tooltip reads its id
// and level; hovering it asks the root window for the guild skill tip.
#pragma once

#include <string>

#include "gui/Control.h"

class CTexture;

class CCtrlGuildSkillButton : public CControl {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kFirstSkill = 1, kLastSkill = 11;
  static constexpr int kSize = 40;       // the button without a known skill
  static constexpr int kBareSize = 30;   // after the pictures are let go
  static constexpr int kTipKind = -13;   // the root's hover kind of the guild skill tip

  ~CCtrlGuildSkillButton() override;
  using CControl::Create;

  // For a skill id the guild skill data knows, its pictures, its name and its
  // place (x and y are then not used); always a 40 x 40 control.
  virtual bool Create(CControl* parent, int x, int y, int skillId);
  virtual void ReleaseTex();
  // The three pictures base, base + 1 and base + 2 of the interface pack; an
  // id outside 1-11 lets them go and makes the button 30 x 30.
  void LoadTexXML(int skillId, int base);
  void Draw() override;

  BYTE m_byId = 0;
  BYTE m_byLevel = 0;
  std::string m_strName;
  CTexture* m_pTex[3] = {};
};
