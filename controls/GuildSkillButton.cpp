/*
 * Builds a button for one guild skill from the guild skill data and draws it with the guild's
 * current level. Create takes the pictures, the name and the place from the skill's record; each
 * Draw then reads the level and the player's guild name afresh, so the picture follows a change at
 * the next draw. The textures belong to the button: LoadTexXML gets them from g_pGraphic and
 * ReleaseTex, which the destructor also runs, gives them back.
 */
#include "controls/GuildSkillButton.h"

#include <cstdio>

#include "data/XmlGuildSkillMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"
#include "world/Character.h"

namespace {

constexpr int kGuildSkillLevelX = 44, kGuildSkillLevelY = 32;
constexpr DWORD kGuildSkillLevelColour = 0xFF000000;
constexpr int kGuildSkillLevelFont = 1;
constexpr int kGuildTextType = 5;  // the player's guild name among its info texts
constexpr int kGuildSkillTopLevel = 10;

bool IsGuildSkill(int id) {
  return id >= CCtrlGuildSkillButton::kFirstSkill && id <= CCtrlGuildSkillButton::kLastSkill;
}

bool PlayerInGuild() {
  const char* guild = g_pCharacter ? g_pCharacter->GetInfoText(kGuildTextType) : nullptr;
  return guild && guild[0];
}

}  // namespace

CCtrlGuildSkillButton::~CCtrlGuildSkillButton() { ReleaseTex(); }

bool CCtrlGuildSkillButton::Create(CControl* parent, int x, int y, int skillId) {
  GUARD("CCtrlGuildSkillButton::Create");
  m_byLevel = 0;
  m_byId = static_cast<BYTE>(skillId);
  m_strName.clear();
  if (IsGuildSkill(skillId) && g_pCharacter) {
    // A record found here overrides the x and y arguments; without one the caller's place stands
    // and no picture is loaded.
    if (const CXmlGuildSkillData* skill = g_pCharacter->m_XmlGuildSkillMgr.FindSkill(skillId)) {
      LoadTexXML(skillId, skill->m_nTex);
      m_strName = skill->m_strName;
      x = skill->m_nPosX;
      y = skill->m_nPosY;
    }
  }
  return CControl::Create(parent, x, y, kSize, kSize, CS_BUTTON | CS_TEXBACK, 0xFFFFFFFF, nullptr);
}

void CCtrlGuildSkillButton::LoadTexXML(int skillId, int base) {
  GUARD("CCtrlGuildSkillButton::LoadTexXML");
  if (!IsGuildSkill(skillId)) {
    ReleaseTex();
    ReSize(kBareSize, kBareSize);
    return;
  }
  for (int i = 0; i < 3; i++) {
    // An existing texture is reused, so a second load does not allocate again; a base of 0 or less
    // loads nothing into the textures.
    if (!m_pTex[i] && g_pGraphic) m_pTex[i] = g_pGraphic->NewTexture();
    if (m_pTex[i] && base > 0) m_pTex[i]->LoadTexEx(kInterfacePack, base + i, 1);
  }
}

void CCtrlGuildSkillButton::ReleaseTex() {
  // Cleared first, because it points at one of the textures deleted below.
  m_pBackTex = nullptr;
  for (CTexture*& tex : m_pTex) {
    if (tex && g_pGraphic) g_pGraphic->DeleteTexture(&tex);
  }
}

void CCtrlGuildSkillButton::Draw() {
  GUARD("CCtrlGuildSkillButton::Draw");
  if (!m_pRootInput || !g_pGraphic || !g_pMainRoot) return;
  const int px = m_pRootInput->GetCursorX(), py = m_pRootInput->GetCursorY();
  // The right and bottom edges are exclusive: at screen x 100 and width 40, cursor x 100 to 139
  // counts as inside.
  m_bPointerInside = px >= m_nScreenX && px < m_nScreenX + m_nWidth && py >= m_nScreenY && py < m_nScreenY + m_nHeight;
  if (m_bPointerInside && m_pRoot) m_pRoot->SetCursorType(kTipKind, this);
  m_byLevel = g_pCharacter ? g_pCharacter->GuildSkillLevel(m_byId) : 0;
  // The first picture without a level or a guild, the second for levels 1
  // to 10; the third is loaded but never drawn.
  const bool inGuild = PlayerInGuild();
  if (m_byLevel == 0 || !inGuild) {
    m_pBackTex = m_pTex[0];
  } else {
    m_pBackTex = m_byLevel <= kGuildSkillTopLevel ? m_pTex[1] : nullptr;
  }
  char level[8];
  std::snprintf(level, sizeof level, "%d", m_byLevel);
  TextOut(kGuildSkillLevelX, kGuildSkillLevelY, level, kGuildSkillLevelColour, 0, 0, 0, kGuildSkillLevelFont);
  CControl::Draw();
}
