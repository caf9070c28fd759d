/*
 * Shows the levels of one pet skill and sends the request to learn the next. The choice is two
 * indices into the skill id list of the player's character, and UpdatePage rebuilds tabs, arrows,
 * scroll range and button caption from them after each change. OnDraw paints the level rows and
 * decides per frame whether the learn button is enabled; OnLeftButtonUp reads that state back. A
 * request leaves directly from the button, or from a click on a row after a confirmation whose
 * reply arrives in Msg.
 */
#include "character/PetSkillWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "character/NpcWnd.h"
#include "character/PetJobWnds.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/SkillButton.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/Character.h"

namespace {

constexpr int kLearnTabLook = 206, kLearnLeftLook = 88, kLearnRightLook = 89, kLearnLearnLook = 207;
constexpr int kLearnRowFrame = 3147;
constexpr WORD kLearnLearnOp = 7, kLearnUpgradeOp = 2, kLearnFeeOp = 6;
constexpr WORD kLearnMayAdvance = 0x80;

struct SLearnCouponSkill {
  int nSkill;
  const char* szButton;
  const char* szConfirm;
};
const SLearnCouponSkill kLearnCouponSkills[] = {
    {21, "需要使用特效技能学习券", "你真的要使用特效技能学习券,学习奔腾技能吗？"},
    {22, "需要使用战斗技能学习券", "你真的要使用战斗技能学习券,学习战斗技能吗？"},
    {23, "需要使用加速技能学习券", "你真的要使用加速技能学习券,学习加速技能吗？"},
};

// Null means the skill is paid for with money; the callers choose caption and question by it.
const SLearnCouponSkill* LearnCouponOf(int skill) {
  for (const SLearnCouponSkill& c : kLearnCouponSkills) {
    if (c.nSkill == skill) return &c;
  }
  return nullptr;
}

void LearnShowControl(CControl* c, bool show, bool enable) {
  if (!c) return;
  c->SetShow(show ? 1 : 0);
  c->SetEnable(enable ? 1 : 0);
}

const std::vector<int>& LearnLearnable() {
  // A static empty list, so that a reference can be returned while there is no character.
  static const std::vector<int> none;
  return g_pCharacter ? g_pCharacter->m_XmlPetSkillMgr.GetSkillIds() : none;
}

int32_t LearnPlayerId() { return g_pCharacter ? static_cast<int32_t>(g_pCharacter->GetId()) : 0; }

// Whether the skill may take its next level: its advance bit once learned,
// else the flag of the fee message.
bool LearnMayAdvance(const CXmlPetSkill& skill) {
  return skill.GetLearnedLevel() ? (skill.m_wState & kLearnMayAdvance) != 0 : skill.m_byFlag != 0;
}

}  // namespace

CXmlPetSkill* CPetSkillWndQ::Selected() const {
  const std::vector<int>& ids = LearnLearnable();
  // Also covers the missing character: the list is empty then, so the use of g_pCharacter below is
  // not reached.
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(ids.size())) return nullptr;
  return g_pCharacter->m_XmlPetSkillMgr.FindSkill(ids[m_nSelected]);
}

void CPetSkillWndQ::OnCreate() {
  GUARD("CPetSkillWndQ::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 300, 400);
  SetCloseButton(267, 22, 1);
  SetSwitchButton(238, 10, 2);
  for (int i = 0; i < kTabs; ++i) {
    m_pTabs[i] = NewPetButton(this, 40 + 46 * i, 56, kLearnTabLook, 2);
    m_pTabs[i]->m_bCheckBox = 1;
  }
  m_pLeft = NewPetButton(this, 20, 58, kLearnLeftLook, 1);
  m_pRight = NewPetButton(this, 275, 58, kLearnRightLook, 1);
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 272, 81, 18, 282, 0);
  m_pLearn = NewPetButton(this, 163, 367, kLearnLearnLook, 1);
  // Comes last because the controls must exist: without the learn button the level part of
  // UpdatePage is skipped.
  UpdatePage(false);
}

void CPetSkillWndQ::UpdatePage(bool keepScroll) {
  GUARD("CPetSkillWndQ::UpdatePage");
  const int n = static_cast<int>(LearnLearnable().size());
  // The right arrow counts up without a check; the bound is applied here.
  m_nFirstTab = std::clamp(m_nFirstTab, 0, n);
  const bool open = !Collapsed();
  LearnShowControl(m_pLeft, open && m_nFirstTab > 0, open && m_nFirstTab > 0);
  // With seven skills the right arrow shows at first tab 0 and 1; at 2 the remaining five fit and
  // it goes away.
  LearnShowControl(m_pRight, open && n - m_nFirstTab > kTabs, open && n - m_nFirstTab > kTabs);
  for (int i = 0; i < kTabs; ++i) {
    const int index = m_nFirstTab + i;
    CCtrlButtonS* tab = m_pTabs[i];
    if (!tab) continue;
    if (index >= n) {
      LearnShowControl(tab, false, false);
      continue;
    }
    const CXmlPetSkill* skill = g_pCharacter->m_XmlPetSkillMgr.FindSkill(LearnLearnable()[index]);
    // The chosen tab stays visible but disabled, so it cannot be clicked again.
    LearnShowControl(tab, open, open && index != m_nSelected);
    tab->SetState(index == m_nSelected ? 1 : 0);
    tab->SetText(skill ? skill->m_strName.c_str() : "");
  }
  CXmlPetSkill* skill = Selected();
  if (!skill || !m_pLearn) return;
  const int levels = skill->GetLevelCount();
  const int learned = skill->GetLearnedLevel();
  if (m_pScroll) {
    m_pScroll->SetRange(std::max(0, levels - kRows));
    // With three levels learned the list starts at index 2: the level just reached is on top and
    // the next one follows below it.
    if (!keepScroll) m_pScroll->SetPos(std::max(0, learned - 1));
  }
  // Levels count from index 0, so the learned count is also the index of the next level: after
  // three learned, index 3 is level 4.
  const CXmlPetSkillDetail* next = skill->GetLevel(learned);
  const SLearnCouponSkill* coupon = LearnCouponOf(skill->m_nId);
  if (!next && learned == levels) {
    m_pLearn->SetText("已升至最高级");
  } else if (next && next->m_nFee < 0) {
    // A negative fee stands for one not known yet. It is asked for here, and the waiting caption
    // stays until a later UpdatePage finds a fee.
    if (g_pGameControl) g_pGameControl->SEND_PetSkill(LearnPlayerId(), kLearnFeeOp, static_cast<WORD>(skill->m_nId), 0, 0);
    m_pLearn->SetText("请稍候...");
  } else if (coupon) {
    m_pLearn->SetText(coupon->szButton);
  } else {
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s 支付%d金钱", learned == 0 ? "学习" : "升级", next ? next->m_nFee : 0);
    m_pLearn->SetText(caption);
  }
}

void CPetSkillWndQ::SendLearn() {
  const CXmlPetSkill* skill = Selected();
  if (!skill || !g_pGameControl) return;
  const WORD op = skill->GetLearnedLevel() == 0 ? kLearnLearnOp : kLearnUpgradeOp;
  g_pGameControl->SEND_PetSkill(LearnPlayerId(), op, static_cast<WORD>(skill->m_nId), 0, 0);
}

bool CPetSkillWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPetSkillWndQ::Msg");
  if (code == CN_CLICK) {
    const auto* from = reinterpret_cast<const CControl*>(data);
    // The null test keeps a message without a sender from matching a button that has not been
    // created.
    if (from && from == m_pRight) {
      ++m_nFirstTab;
      UpdatePage(false);
      return true;
    }
    if (from && from == m_pLeft) {
      m_nFirstTab = std::max(0, m_nFirstTab - 1);
      UpdatePage(false);
      return true;
    }
    for (int i = 0; i < kTabs; ++i) {
      if (from && from == m_pTabs[i]) {
        // The choice is an index into the whole list: with first tab 2, the third button selects
        // 4.
        m_nSelected = m_nFirstTab + i;
        UpdatePage(false);
        return true;
      }
    }
    if (from && from == m_pLearn) {
      SendLearn();
      return true;
    }
  }
  if (code == MW_PET_SKILLS_CHANGED) {
    // The scroll position is kept, so a refresh does not move the list under the player.
    UpdatePage(true);
    return true;
  }
  if (code == MW_PET_SKILL_STUDIED) {
    SendLearn();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CPetSkillWndQ::OnClickSwitchButton() {
  // The base switches the state first; UpdatePage then reads it through Collapsed() to show or
  // hide the controls.
  CCtrlWindowS::OnClickSwitchButton();
  UpdatePage(false);
}

void CPetSkillWndQ::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_PET_SKILL, 0, 0); }

bool CPetSkillWndQ::OnLeftButtonUp(int x, int y) {
  // The base gets the release first, and its answer is returned whenever the click starts no
  // question.
  const bool handled = CCtrlWindowS::OnLeftButtonUp(x, y);
  const CXmlPetSkill* skill = Selected();
  if (!skill || Collapsed() || x - kListX < 0 || x - kListX > kListWidth || y < kListY) return handled;
  // A click at y 205 with the list scrolled by 2 gives (205 - 86) / 57 + 2 = 4, the row of level
  // 5, which is accepted when four levels are learned.
  const int row = (y - kListY) / kRowHeight + (m_pScroll ? m_pScroll->GetPos() : 0);
  const int learned = skill->GetLearnedLevel();
  const CXmlPetSkillDetail* next = skill->GetLevel(learned);
  // The button's enable state, set in OnDraw, already holds the tests of fee, gold and advance, so
  // the row click follows the same rules as the button.
  if (row != learned || !next || !m_pLearn || !m_pLearn->IsEnable()) return handled;
  if (const SLearnCouponSkill* coupon = LearnCouponOf(skill->m_nId)) {
    CMsgBoxMgr::PopSimpleComfirm(coupon->szConfirm, MW_PET_SKILL_STUDIED, 0, 0, 0, 4, 5);
  } else {
    char text[160];
    std::snprintf(text, sizeof text, "你真的要付%d金钱学习%d级%s吗？", next->m_nFee, learned + 1, skill->m_strName.c_str());
    CMsgBoxMgr::PopSimpleComfirm(text, MW_PET_SKILL_STUDIED, 0, 0, 0, 4, 5);
  }
  return true;
}

void CPetSkillWndQ::OnDraw() {
  GUARD("CPetSkillWndQ::OnDraw");
  const CXmlPetSkill* skill = Selected();
  if (Collapsed() || !skill) return;
  const int levels = skill->GetLevelCount();
  const int learned = skill->GetLearnedLevel();
  const bool advance = LearnMayAdvance(*skill);
  const int first = m_pScroll ? m_pScroll->GetPos() : 0;
  const int icons = CCtrlPetSkillBt::GetTexIndexStart(skill->m_nId);
  for (int k = first; k < first + kRows && k < levels; ++k) {
    const CXmlPetSkillDetail* level = skill->GetLevel(k);
    const int y = kListY + kRowHeight * (k - first);
    DrawTexById(kListX, y, kLearnRowFrame, kInterfacePack, 0xFFFFFFFF);
    int icon = icons;
    DWORD colour = NpcTextColour(8);
    // Three looks per row: with three levels learned, index 3 gets icon +4 if the skill may
    // advance, index 2 gets +1, and the other rows keep the base icon.
    if (k == learned && advance) {
      icon += 4;
      colour = NpcTextColour(2);
    } else if (k + 1 == learned) {
      icon += 1;
      colour = NpcTextColour(0);
    }
    DrawTexById(kListX + 3, y + 3, icon, kInterfacePack, 0xFFFFFFFF);
    TextOutAlign(kListX + 50 - 20, y + 31, 40, std::to_string(k + 1).c_str(), 1, colour, 0, 0, 0, 1);
    if (level) {
      TextOut(kListX + 60, y, level->m_strText.c_str(), colour, 0, 0, 0, 1);
      TextOut(kListX + 60, y + 14, level->m_strNeed.c_str(), colour, 0, 0, 0, 1);
    }
  }
  const CXmlPetSkillDetail* next = skill->GetLevel(learned);
  // Worked out again at each paint, so a change of gold needs no message. The fee must be known (0
  // or more) and affordable, and a level must be left.
  const bool enable = next && next->m_nFee >= 0 && next->m_nFee <= CCtrlGoodIcon::GetUserPackGold() && learned < levels &&
                      advance;
  if (m_pLearn) m_pLearn->SetEnable(enable ? 1 : 0);
}
