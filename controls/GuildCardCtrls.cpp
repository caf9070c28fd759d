/*
 * Draws the three kinds of guild card and turns button clicks into guild requests. Each draw looks
 * up the card's entry in the character's card data and compares its requirements with the levels
 * and stocks held by the guild manager, so texts, colours and buttons follow the current state. A
 * click only opens a confirmation box carrying a reply code and the card's index or skill; the
 * request goes out when that code comes back through Msg, for the level after the current one.
 * Skill cards share one static mode flag that switches them all between guild levels and the
 * player's own. Text wrapping is shared by the cards and offered to other controls.
 */
#include "controls/GuildCardCtrls.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "model/guild/GuildCards.h"
#include "model/guild/GuildMgr.h"
#include "model/guild/GuildRequests.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CConstructionCard, CControlContainer, "CConstructionCard", 1);
REGISTER_TAG_CLASS(CGuildSkillCard, CControlContainer, "CGuildSkillCard", 1);
REGISTER_TAG_CLASS(CTheoPowerCard, CControlContainer, "CTheoPowerCard", 1);

namespace {

constexpr DWORD kTitleColor = 0xFFFFFF00;
constexpr DWORD kUnmetColor = 0xFFFF0000;
constexpr DWORD kMetColor = 0xFF00FF00;
constexpr DWORD kTextColor = 0xFFFFFFFF;
constexpr int kFont = 1;
constexpr int kWrapMargin = 32;      // a wrapped line ends this far before the width
constexpr int kWrapIndent = 8;
constexpr int kWrapLineBytes = 127;  // the line buffer holds 128 bytes with its terminator

constexpr int kBuildingBack = 4140, kSkillBack = 4141, kPowerBack = 4142;
constexpr int kBuildingPicture = 4143;  // + index
// Skill pictures are three apart: skill 2 uses 4098 + 6 = 4104.
constexpr int kSkillPicture = 4098;     // + 3 × skill
constexpr int kPowerPicture = 4132;     // + kind
constexpr int kUpgradeSkin = 789, kLearnSkin = 790;
constexpr int kCardButtonX = 51, kCardButtonY = 173;
constexpr int kCentreX = 70;
constexpr int kPictureSide = 40;  // a skill picture not loaded yet
constexpr int kSchoolId = 3;
constexpr int kMainBuildingId = 1;

// Dereferences the character without a test, so each caller must have checked g_pCharacter first.
CGuildMgr& Mgr() { return g_pCharacter->m_GuildMgr; }

// The card of a family under the key; an empty card when the file has none.
const CCommenCard& CardOf(const std::map<int, CCommenCard>& family, int key) {
  // Static, so the returned reference stays valid for a missing key as well.
  static const CCommenCard kEmpty;
  const auto it = family.find(key);
  return it == family.end() ? kEmpty : it->second;
}

int LevelOf(const std::map<BYTE, SkillLevel>& levels, int id) {
  // The map is keyed by a byte; without this test an id of 256 would wrap to 0 and report another
  // entry's level. An id that is absent counts as level 0.
  if (id < 0 || id > 255) return 0;
  const auto it = levels.find(static_cast<BYTE>(id));
  return it == levels.end() ? 0 : it->second.level;
}

// Tests the character itself, so OnCreate can call it before anything else has done so.
bool IsHead() { return g_pCharacter && Mgr().IsHeader(); }

void ShowButton(CCtrlButtonS* button, bool on) {
  if (!button) return;
  // Enabled and shown are switched together, so a hidden button is disabled as well.
  button->SetEnable(on ? 1 : 0);
  button->SetShow(on ? 1 : 0);
}

// The width a card's texts wrap in: its background picture's, or the card's
// own while the picture is missing.
int BackWidth(const CControl& card, int back) {
  CTexture* tex = g_pTexManage ? g_pTexManage->GetTex(0, kInterfacePack, back, 0, 0) : nullptr;
  const int width = tex ? tex->GetWidth() : 0;
  return width > 0 ? width : card.m_nWidth;
}

void DrawCentred(CControl& card, int centreX, int y, const char* text, DWORD color) {
  // Half the text's pixel width is taken off the centre: a text 60 pixels wide centred on 70
  // starts at 40.
  card.TextOut(centreX - STRLEN(text, kFont) / 2, y, text, color, 0, 0, 0, kFont);
}

void DrawPictureNow(CControl& card, int x, int y, int image) {
  CTexture* tex = g_pTexManage ? g_pTexManage->GetTexImm(0, kInterfacePack, image, 0) : nullptr;
  card.DrawTex(x, y, tex, 0xFFFFFFFF);
}

int BagCores() {
  CACMethodMgr& counts = g_pCharacter->m_ACMethodMgr;
  // The count is taken anew on each call, before the lookup; no entry for the item means 0.
  counts.EnumPackage();
  const SACCount* cores = counts.FindCount("魔核");
  return cores ? cores->nTotal : 0;
}

}  // namespace

// With width 140 a line closes once it measures 108 pixels, so if each character took 12 pixels
// the ninth would end it. A width of 32 or less puts every character on a line of its own. Null or
// empty text gives no lines.
std::vector<std::string> WrapTextLines(const char* text, int width) {
  std::vector<std::string> lines;
  if (!text) return lines;
  std::string line;
  const char* p = text;
  while (*p) {
    if (*p == '\n') {
      p++;
      continue;
    }
    const char* next = NextGbkChar(p);
    // Guards against an endless loop should the step make no progress.
    if (next == p) break;
    // A character that would not fit the line buffer starts the next line.
    if (!line.empty() && line.size() + (next - p) > kWrapLineBytes) {
      // Reached when, say, 126 bytes are held and a two-byte character would make 128: the 126 go
      // out whole and the character opens the next line.
      lines.push_back(line);
      line.clear();
    }
    line.append(p, next);
    p = next;
    // Measured after appending, so the character that reaches the limit stays on this line. That
    // is why the limit lies 32 pixels short of the width.
    if (STRLEN(line.c_str(), kFont) >= width - kWrapMargin || line.size() >= kWrapLineBytes) {
      lines.push_back(line);
      line.clear();
    }
  }
  // The remainder that never reached a limit is still a line; the emptiness test avoids a blank
  // one when the text ended exactly at a break.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void DrawWrapText(CControl& ctrl, int x, int y, const char* text, int width, int lineHeight, DWORD color) {
  for (const std::string& line : WrapTextLines(text, width)) {
    ctrl.TextOut(x + kWrapIndent, y, line.c_str(), color, 0, 0, 0, kFont);
    y += lineHeight;
  }
}

// Card data and pictures go by index, while guild levels and requests go by the id returned here;
// index 4 gives id 5. Mixing the two would show or upgrade the wrong building.
int GuildBuildingId(int index) { return index > 3 ? index + 1 : index; }

// ---- building ----

void CConstructionCard::OnCreate() {
  GUARD("CConstructionCard::OnCreate");
  CreateButton(kCardButtonX, kCardButtonY, &m_pUpgrade, kUpgradeSkin, 1, 1, nullptr);
  if (!IsHead()) ShowButton(m_pUpgrade, false);
}

void CConstructionCard::OnDraw() {
  GUARD("CConstructionCard::OnDraw");
  if (!g_pCharacter) return;
  // The index finds the card and its picture, the id finds the level.
  const int id = GuildBuildingId(m_wIndex);
  const CCommenCard& card = CardOf(g_pCharacter->m_GuildCardData.buildings, m_wIndex);
  const int level = LevelOf(Mgr().buildings, id);
  DrawTexById(0, 0, kBuildingBack, kInterfacePack, 0xFFFFFFFF);
  DrawTexById(29, 26, kBuildingPicture + m_wIndex, kInterfacePack, 0xFFFFFFFF);
  TextOut(15, 10, card.name.c_str(), kTitleColor, 0, 0, 0, kFont);
  char text[96];
  std::snprintf(text, sizeof text, "%d级", level);
  TextOut(100, 10, text, kTitleColor, 0, 0, 0, kFont);
  DrawWrapText(*this, 8, 100, card.GetDesc(), BackWidth(*this, kBuildingBack), 12, kTextColor);

  // Level details are indexed from 0, so the entry at the current level describes the step to the
  // next: at level 3, GetLevel(3) holds what level 4 needs. Null means there is no further step,
  // and the requirements and the button are left out.
  const CLvlDetail* next = card.GetLevel(level);
  if (!next) {
    ShowButton(m_pUpgrade, false);
    return;
  }
  TextOut(42, 136, "升级条件：", kTextColor, 0, 0, 0, kFont);
  if (next->coreCost != 0) {
    std::snprintf(text, sizeof text, "消耗魔核：%d颗", next->coreCost);
    // Compared in signed 64 bits, so neither a large stock nor the cost changes sign in the
    // conversion. The result only picks the colour.
    const bool met = static_cast<int64_t>(Mgr().stateBlock.coreStock) >= next->coreCost;
    DrawCentred(*this, kCentreX, 148, text, met ? kMetColor : kUnmetColor);
  }
  if (next->castleLevelNeed != 0) {
    std::snprintf(text, sizeof text, "主楼等级：%d级", next->castleLevelNeed);
    const bool met = LevelOf(Mgr().buildings, kMainBuildingId) >= next->castleLevelNeed;
    DrawCentred(*this, kCentreX, 160, text, met ? kMetColor : kUnmetColor);
  }
  // Repeated on each draw, because an earlier frame without a next level may have hidden the
  // button.
  if (IsHead()) ShowButton(m_pUpgrade, true);
}

bool CConstructionCard::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CConstructionCard::Msg");
  if (!g_pCharacter) return CControl::Msg(code, type, data);
  // A click carries the button's address in data, which tells the card's own button from other
  // senders.
  if (code == CN_CLICK && m_pUpgrade && data == reinterpret_cast<intptr_t>(m_pUpgrade)) {
    const CCommenCard& card = CardOf(g_pCharacter->m_GuildCardData.buildings, m_wIndex);
    char name[64];
    // Limiting the name to 64 bytes keeps the whole question within the 160-byte buffer.
    BoundedGbkCopy(name, sizeof name, card.name.c_str());
    char text[160];
    std::snprintf(text, sizeof text, "您确定要升级至%d级%s吗？",
                  LevelOf(Mgr().buildings, GuildBuildingId(m_wIndex)) + 1, name);
    // The card index travels with the question and is read back from type when the reply arrives.
    CMsgBoxMgr::PopSimpleComfirm(text, kReplyUpgrade, m_wIndex, 0, 0, 4, 5);
    return true;
  }
  if (code == kReplyUpgrade) {
    const int id = GuildBuildingId(static_cast<int>(type));
    // The level is read again at this point, not taken from the question: a building now at 3 is
    // requested at 4.
    SendGuildRequest(GUILD_REQ_BUILDING_UP, static_cast<WORD>(id),
                     static_cast<WORD>(LevelOf(Mgr().buildings, id) + 1));
    return true;
  }
  return CControl::Msg(code, type, data);
}

// ---- skill ----

void CGuildSkillCard::OnCreate() {
  GUARD("CGuildSkillCard::OnCreate");
  CreateButton(kCardButtonX, kCardButtonY, &m_pUpgrade, kUpgradeSkin, 1, 1, nullptr);
  // Both buttons occupy the same spot, so at most one may be visible; UpdateBtnState sees to that
  // on each draw.
  CreateButton(kCardButtonX, kCardButtonY, &m_pLearn, kLearnSkin, 1, 1, nullptr);
  if (!IsHead()) ShowButton(m_pUpgrade, false);
}

void CGuildSkillCard::UpdateBtnState() {
  // The learn button is offered to every player, the upgrade button only to the head.
  if (s_bLearnMode) {
    ShowButton(m_pLearn, true);
    ShowButton(m_pUpgrade, false);
  } else {
    ShowButton(m_pLearn, false);
    ShowButton(m_pUpgrade, IsHead());
  }
}

bool CGuildSkillCard::CanUpGradeSelfSkill() const {
  return g_pCharacter && LevelOf(Mgr().selfSkills, m_wSkill) < LevelOf(Mgr().guildSkills, m_wSkill);
}

void CGuildSkillCard::OnDraw() {
  GUARD("CGuildSkillCard::OnDraw");
  // Must come before the check for a next level below: run after it, this would bring back the
  // buttons hidden at the top level.
  UpdateBtnState();
  if (!g_pCharacter) return;
  CCharacter& player = *g_pCharacter;
  const CCommenCard& card = CardOf(player.m_GuildCardData.skills, m_wSkill);
  const int guildLevel = LevelOf(Mgr().guildSkills, m_wSkill);
  // The level the card is about: the player's own in learn mode, the guild's otherwise. Title,
  // effect and next step all follow from it.
  const int shown = s_bLearnMode ? LevelOf(Mgr().selfSkills, m_wSkill) : guildLevel;
  DrawTexById(0, 0, kSkillBack, kInterfacePack, 0xFFFFFFFF);
  DrawPictureNow(*this, 49, 6, kSkillPicture + 3 * m_wSkill);
  char text[192];
  std::snprintf(text, sizeof text, "%s%d级", card.name.c_str(), shown);
  // 69 is the middle of a 40-pixel picture drawn at 49.
  DrawCentred(*this, 69, 54, text, kTitleColor);
  const int width = BackWidth(*this, kSkillBack);
  // At shown level 3 the current effect is entry 2 and the next step entry 3. At level 0 this asks
  // for entry -1, so the lookup has to answer null there.
  if (const CLvlDetail* current = card.GetLevel(shown - 1)) {
    std::snprintf(text, sizeof text, "效果：%s", current->GetText());
    DrawWrapText(*this, 8, 72, text, width, 12, kTextColor);
  }
  const CLvlDetail* next = card.GetLevel(shown);
  if (!next) {
    ShowButton(m_pLearn, false);
    ShowButton(m_pUpgrade, false);
    // Clears the tip an earlier frame may have set, since there is no next level to describe.
    SetTips(nullptr);
    return;
  }
  // The tip of the next level while the pointer is over the picture.
  CTexture* picture = g_pTexManage ? g_pTexManage->GetTexImm(0, kInterfacePack, kSkillPicture + 3 * m_wSkill, 0) : nullptr;
  // The fallback side keeps the hover area usable while the picture has no size.
  const int side = picture && picture->GetWidth() > 0 ? picture->GetWidth() : kPictureSide;
  const int high = picture && picture->GetHeight() > 0 ? picture->GetHeight() : kPictureSide;
  // The cursor is in screen coordinates and is made relative to the card; 49 and 6 must match
  // where the picture is drawn above.
  const bool overPicture = m_pRootInput && PointInRect(m_pRootInput->GetCursorX() - m_nScreenX,
                                                       m_pRootInput->GetCursorY() - m_nScreenY, 49, 6, side, high);
  // The buffer serves twice: as the tip here and, in guild mode, as the wrapped text further down.
  // Nothing may overwrite it between the two on that path.
  std::snprintf(text, sizeof text, "下一级：%s", next->GetText());
  SetTips(overPicture ? text : nullptr);

  if (s_bLearnMode) {
    // Learning is measured against the cores in the player's bag, whereas a guild upgrade looks at
    // the guild's stock.
    const int bagCores = BagCores();
    TextOut(42, 100, "学习要求：", kTextColor, 0, 0, 0, kFont);
    if (next->coreCostSelf != 0) {
      std::snprintf(text, sizeof text, "消耗魔核：%d颗", next->coreCostSelf);
      DrawCentred(*this, kCentreX, 114, text, bagCores < next->coreCostSelf ? kUnmetColor : kMetColor);
    }
    if (next->honorNeed != 0) {
      std::snprintf(text, sizeof text, "消耗荣誉点：%d", next->honorNeed);
      DrawCentred(*this, kCentreX, 128, text, Mgr().honour < next->honorNeed ? kUnmetColor : kMetColor);
    }
    std::snprintf(text, sizeof text, "人物等级：%d", next->levelNeed);
    DrawCentred(*this, kCentreX, 142, text, player.GetLevel() < next->levelNeed ? kUnmetColor : kMetColor);
    // The guild must already be at the level to be learned: with an own level of 2 the guild needs
    // 3, the same condition CanUpGradeSelfSkill tests.
    std::snprintf(text, sizeof text, "旅团技能：%d级", shown + 1);
    DrawCentred(*this, kCentreX, 156, text, guildLevel < shown + 1 ? kUnmetColor : kMetColor);
    return;
  }
  // Still the next level's text formatted for the tip, because the learn branch that reuses the
  // buffer has returned.
  DrawWrapText(*this, 8, 100, text, width, 12, kTextColor);
  TextOut(42, 128, "升级要求：", kTextColor, 0, 0, 0, kFont);
  // A requirement of 0 means none, and its line is left out; the other keeps its fixed place.
  if (next->schoolLevelNeed != 0) {
    std::snprintf(text, sizeof text, "学堂等级：%d级", next->schoolLevelNeed);
    const bool met = LevelOf(Mgr().buildings, kSchoolId) >= next->schoolLevelNeed;
    DrawCentred(*this, kCentreX, 142, text, met ? kMetColor : kUnmetColor);
  }
  if (next->coreCost != 0) {
    std::snprintf(text, sizeof text, "消耗魔核：%d颗", next->coreCost);
    const bool met = static_cast<int64_t>(Mgr().stateBlock.coreStock) >= next->coreCost;
    DrawCentred(*this, kCentreX, 156, text, met ? kMetColor : kUnmetColor);
  }
}

bool CGuildSkillCard::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGuildSkillCard::Msg");
  if (!g_pCharacter) return CControl::Msg(code, type, data);
  // At most one of the two flags can be true, as data is compared with two different buttons.
  const bool upgrade = code == CN_CLICK && m_pUpgrade && data == reinterpret_cast<intptr_t>(m_pUpgrade);
  const bool learn = code == CN_CLICK && m_pLearn && data == reinterpret_cast<intptr_t>(m_pLearn);
  if (upgrade || learn) {
    const CCommenCard& card = CardOf(g_pCharacter->m_GuildCardData.skills, m_wSkill);
    char name[64];
    BoundedGbkCopy(name, sizeof name, card.name.c_str());
    char text[160];
    if (upgrade) {
      std::snprintf(text, sizeof text, "您确定要升级至%d级%s吗？", LevelOf(Mgr().guildSkills, m_wSkill) + 1, name);
    } else {
      std::snprintf(text, sizeof text, "您确定要学习%d级%s吗？", LevelOf(Mgr().selfSkills, m_wSkill) + 1, name);
    }
    // The reply code records which button was pressed, so the answer does not depend on the shared
    // mode flag, which may have changed meanwhile.
    CMsgBoxMgr::PopSimpleComfirm(text, upgrade ? kReplyUpgrade : kReplyLearn, m_wSkill, 0, 0, 4, 5);
    return true;
  }
  if (code == kReplyUpgrade || code == kReplyLearn) {
    const int skill = static_cast<int>(type);
    // An upgrade counts on from the guild's level, learning from the player's own: with guild
    // level 5 and own level 2, the requests ask for 6 and 3. The skill comes from the reply, not
    // from this card.
    const auto& levels = code == kReplyUpgrade ? Mgr().guildSkills : Mgr().selfSkills;
    SendGuildRequest(code == kReplyUpgrade ? GUILD_REQ_SKILL_UP : GUILD_REQ_LEARN_SKILL, static_cast<WORD>(skill),
                     static_cast<WORD>(LevelOf(levels, skill) + 1));
    return true;
  }
  return CControl::Msg(code, type, data);
}

// ---- power ----

const char* CTheoPowerCard::ArgumentWord(int kind) {
  switch (kind) {
    case 1: case 4: case 5: case 6: return "玩家名";
    case 3: return "道具名";
    // Kind 2 ends here too: its command takes no argument, and the card shows only the name after
    // the @.
    default: return "";
  }
}

void CTheoPowerCard::OnDraw() {
  GUARD("CTheoPowerCard::OnDraw");
  if (!g_pCharacter) return;
  const CCommenCard& card = CardOf(g_pCharacter->m_GuildCardData.powers, m_wKind);
  DrawTexById(0, 0, kPowerBack, kInterfacePack, 0xFFFFFFFF);
  DrawPictureNow(*this, 121, 7, kPowerPicture + m_wKind);
  constexpr int kPowerCentreX = 141;
  DrawCentred(*this, kPowerCentreX, 54, card.name.c_str(), kTitleColor);
  DrawWrapText(*this, 8, 72, card.GetDesc(), BackWidth(*this, kPowerBack), 16, kTextColor);
  char text[192];
  // A cost of 0 has two readings: kinds 1 and 2 are announced as free, while any other kind says
  // the cost depends on the item created.
  if (card.coreCost != 0) {
    std::snprintf(text, sizeof text, "消耗魔核：%d颗", card.coreCost);
  } else if (m_wKind == 1 || m_wKind == 2) {
    std::snprintf(text, sizeof text, "不消耗魔核");
  } else {
    std::snprintf(text, sizeof text, "创造不同的道具，消耗的魔核数量不同。");
  }
  DrawCentred(*this, kPowerCentreX, 122, text, kTextColor);
  // A limit of 0 is not printed as a number; the line is omitted and the command below keeps its
  // position.
  if (card.maxUse != 0) {
    std::snprintf(text, sizeof text, "每天可使用次数：%d", card.maxUse);
    DrawCentred(*this, kPowerCentreX, 138, text, kTextColor);
  }
  std::snprintf(text, sizeof text, "神权指令：@%s %s", card.name.c_str(), ArgumentWord(m_wKind));
  DrawCentred(*this, kPowerCentreX, 154, text, kTextColor);
}
