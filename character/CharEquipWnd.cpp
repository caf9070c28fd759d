/*
 * Shows the player's worn equipment, turning figure, attribute rows, portrait and related buttons.
 * The constructor fixes the slot places that CreateInEquip later uses to build the controls, and
 * Draw decides which of two slots sharing a place is visible before the base class draws. OnDraw
 * reads the values from the character anew, so the window keeps little state beyond the figure's
 * direction and frame, the last expression label and the last hover area. Msg turns the figure
 * locally, but portrait, expression and wardrobe clicks are sent as requests through
 * g_pGameControl, and the picture follows the character's own data.
 */
#include "character/CharEquipWnd.h"

#include <cstdio>
#include <cstring>

#include "controls/CtrlGoodIcon.h"
#include "controls/GuildSkillButton.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// The places of the slots with a place of their own; the second slots take
// their main slot's place.
constexpr POINT kEqpOwnPlaces[] = {{147, 66}, {37, 66},  {37, 114}, {202, 114}, {92, 66},  {37, 162},
                                {202, 162}, {37, 210}, {202, 210}, {202, 66}};
constexpr POINT kEqpAmuletPlaces[] = {{92, 255}, {146, 255}};  // slots 16 and 17
constexpr int kEqpTurnLook[2] = {88, 89};
constexpr int kTurnY = 230, kTurnLeftX = 90, kTurnRightX = 175, kEqpTurnSound = 8;
constexpr int kPanelButtonLook = 360, kPanelButtonLookRanked = 424, kEqpPanelButtonX = 87;
constexpr int kSettingsY = 323, kRelationsY = 302;
// The RECT fields right and bottom hold a width and a height here, unlike kWardrobeHover, where
// they are edges. Code that places things against the box's right side must add left and right: 23
// + 62 = 85.
constexpr RECT kExpressionBox = {23, 255, 62, 62};  // x, y, width, height
constexpr int kEqpArrowY = 325, kExpressionNameY = 323, kExpressionNameLook = 440;
constexpr int kEqpWardrobeX = 193, kEqpWardrobeY = 260, kWardrobeLook = 564, kWardrobeGuideStep = 47;
constexpr RECT kWardrobeHover = {145, 259, 183, 299};  // left, top, right, bottom
constexpr int kEqpCloseX = 334, kEqpCloseY = 10;
constexpr int kEqpNameX = 80, kEqpTitleX = 292, kEqpNameY = 44, kEqpLineHeight = 12;
constexpr int kEqpRowX = 324, kEqpRowLeft = 294, kEqpRowRight = 354, kEqpRowTop = 64, kEqpRowStep = 20;
constexpr int kFigureDx = 10, kFigureDy = 76;
constexpr int kEqpTitleTextY = 18, kEqpTitleTextX = 182;
constexpr float kEqpPortraitZoom = 0.7f;
constexpr int kEqpDesignationX = 184, kEqpDesignationY = 130;
// The text kinds (of the game's text colours) of the title and of the rows.
constexpr int kEqpTitleTextKind = 6, kEqpRowTextKind = 0;
constexpr int kEqpRankedStatus = 5;
constexpr int kEqpLooksKind = 5;
constexpr WORD kWardrobeOpen = 0;

// An attribute row is reported as its own index from 0, so the named areas start at 100 to stay
// clear of the row numbers.
enum EqpEHoverArea { AREA_NONE = -1, AREA_NAME = 100, AREA_TITLE, AREA_EXPRESSION, AREA_WARDROBE };

// In the same order as the cases of RowText and the rows in OnDraw; a row moved in one must be
// moved in the others. The line breaks are placed by hand inside the texts.
const char* const kEqpRowTips[CCharEquipWndS::kRows] = {
    "级别是成长的象征，也\n标志着下列能力的高低",
    "目前获得的经验，在屏\n幕左上，也有直接的经\n验槽显示，不断修练至\n100%才会等级升高",
    "这是你在社会的人气表\n现，往往和集体活动，\n任务，和竞技游戏相关",
    "人的恶念在任务，集体\n活动后发生变化，这会\n影响到你将来过什么样\n生活",
    "这是你的生命活力，在\n屏幕左上，也有直接的\n体力槽显示，如果活力\n为0，就要挂了！",
    "魔法能量，在屏幕左上\n，也有直接的法力槽显\n示，如果法力为0，就无\n法发挥威力强大的技能！",
    "背包能力，直接影响你\n能携带多少东西，当然\n也包括戴在身上的物件\n，在屏幕左下，也有\n直接的负重槽显示，如\n果100%满槽，就无法背\n更多的东东！",
    "魔法躲避能力，越高就\n越可能避开对方的魔法\n攻击！",
    "不使用魔法时，基本的\n攻击力，越高会对技能\n攻击威力有加成！",
    "面对不使用魔法的对手\n攻击，基本的防御能力\n，越高会对防御强度有\n加成！",
    "基本的魔法攻击力，越\n高会对施放技能的威力\n有加成！",
    "面对使用魔法的对手攻\n击，基本的防御能力，\n减少所受魔法攻击的伤\n害！",
    "不使用魔法的攻击时，\n和对方的闪避一较高下\n，越高，效果击中对方\n的情况越多!",
    "面对非魔法攻击的时候\n，和对方的命中一较高\n下，越高，避开对方的\n情况越多!",
};

CCtrlButtonS* EqpNewButton(CControlContainer* parent, int x, int y, int look) {
  auto* b = new CCtrlButtonS;
  parent->AddControl(b, -1);
  b->Create(parent, x, y, look, 1);
  return b;
}

// Visibility and input are switched together, so a control hidden this way is disabled as well.
// Null is accepted.
void EqpShowAndEnable(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

// The formats used here are two numbers and one sign between them, at most 23 characters for two
// 32-bit values, so 40 bytes are enough.
std::string EqpPair(const char* format, int a, int b) {
  char text[40];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

// Slots 0-9, 16 and 17 get their places from the tables first; the loop then copies a main slot's
// place to the slot that shares it. The order matters, as the copy would otherwise take a place
// not yet set. A shared-slot result of kEquipSlots or more means the slot has no main slot.
CCharEquipWndS::CCharEquipWndS() {
  for (int i = 0; i < 10; i++) m_Places[i] = kEqpOwnPlaces[i];
  m_Places[16] = kEqpAmuletPlaces[0];
  m_Places[17] = kEqpAmuletPlaces[1];
  for (int s = 0; s < kEquipSlots; s++) {
    const int main = CCtrlGoodIcon::GetSharedEquipSlot(s);
    if (main < kEquipSlots) m_Places[s] = m_Places[main];
  }
}

// Gives the text of attribute row k, or an empty text without a character or for an unknown row.
// Returning the local buffer is fine because it is copied into the std::string result.
std::string CCharEquipWndS::RowText(int k) {
  const CCharacter* me = g_pCharacter;
  if (!me) return "";
  char text[40];
  switch (k) {
    case 0: std::snprintf(text, sizeof text, "%d", me->GetLevel()); return text;
    // Printed as unsigned, so experience above 2147483647 doesn't appear as a negative number.
    case 1: std::snprintf(text, sizeof text, "%u", static_cast<uint32_t>(me->GetExp())); return text;
    case 2: std::snprintf(text, sizeof text, "%d", me->GetPopularity()); return text;
    case 3: std::snprintf(text, sizeof text, "%d", me->GetEvil()); return text;
    case 4: return EqpPair("%d/%d", me->GetHp(), me->GetHpMax());
    case 5: return EqpPair("%d/%d", me->GetMp(), me->GetMpMax());
    case 6: return EqpPair("%d/%d", me->GetWord(PLAYER_LOAD), me->GetWord(PLAYER_LOAD_MAX));
    case 7: std::snprintf(text, sizeof text, "%d", me->InfoByte(PLAYER_MAGIC_DODGE)); return text;
    // In the rows from here to 11, the second number is read at the field's offset plus 2,
    // directly after the first 16-bit word, and the two are shown as a range.
    case 8: return EqpPair("%d-%d", me->GetWord(PLAYER_ATTACK), me->GetWord(PLAYER_ATTACK + 2));
    case 9: return EqpPair("%d-%d", me->GetWord(PLAYER_DEFENCE), me->GetWord(PLAYER_DEFENCE + 2));
    case 10: return EqpPair("%d-%d", me->GetWord(PLAYER_MAGIC_ATTACK), me->GetWord(PLAYER_MAGIC_ATTACK + 2));
    case 11: return EqpPair("%d-%d", me->GetWord(PLAYER_MAGIC_DEFENCE), me->GetWord(PLAYER_MAGIC_DEFENCE + 2));
    case 12: std::snprintf(text, sizeof text, "%d", me->InfoByte(PLAYER_HIT)); return text;
    case 13: std::snprintf(text, sizeof text, "%d", me->InfoByte(PLAYER_DODGE)); return text;
    default: return "";
  }
}

void CCharEquipWndS::OnCreate() {
  GUARD("CCharEquipWndS::OnCreate");
  // The plain panel stands in only when the window has no size yet.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  SetCloseButton(kEqpCloseX, kEqpCloseY, 1);
  // One of the eight directions 0-7 that the turn buttons step through.
  m_nDir = 4;
  CreateInEquip();
  // Comes after CreateInEquip, so the controls exist when the guide checks this window.
  g_NewBieGuide.CheckWndStep(AUTO_CHAR_EQUIP, 1);
}

// Builds the controls in the places set by the constructor. ApplySlotSharing, OnDraw and Msg rely
// on the pointers stored here.
void CCharEquipWndS::CreateInEquip() {
  GUARD("CCharEquipWndS::CreateInEquip");
  for (int s = 0; s < kEquipSlots; s++) {
    m_pSlots[s] = new CCtrlGoodIcon;
    AddControl(m_pSlots[s], -1);
    m_pSlots[s]->Create(this, m_Places[s].x, m_Places[s].y, kEquipPack, s);
  }
  m_pTurnLeft = EqpNewButton(this, kTurnLeftX, kTurnY, kEqpTurnLook[0]);
  m_pTurnRight = EqpNewButton(this, kTurnRightX, kTurnY, kEqpTurnLook[1]);
  for (CCtrlButtonS* turn : {m_pTurnLeft, m_pTurnRight}) {
    turn->SetClickSound(kEqpTurnSound);
    turn->SetTips("点击可以360度\n看自己的形象");
  }
  m_pSettings = EqpNewButton(this, kEqpPanelButtonX, kSettingsY, kPanelButtonLook);
  m_pSettings->SetText("人物设置");
  if (g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(kEqpRankedStatus)) m_pSettings->ChangeType(kPanelButtonLookRanked);
  m_pRelations = EqpNewButton(this, kEqpPanelButtonX, kRelationsY, kPanelButtonLook);
  m_pRelations->SetText("社会关系");
  m_pPortraitLeft = EqpNewButton(this, kExpressionBox.left, kEqpArrowY, kEqpTurnLook[0]);
  m_pPortraitRight = EqpNewButton(this, kExpressionBox.left, kEqpArrowY, kEqpTurnLook[1]);
  // The button's width is known only after Create, so it is made at the left edge and then moved
  // until its right side meets the box's. A 20-pixel button would go to 23 + 62 - 20 = 65.
  m_pPortraitRight->Move(kExpressionBox.left + kExpressionBox.right - m_pPortraitRight->m_nWidth, kEqpArrowY);
  m_pExpression = EqpNewButton(this, kExpressionBox.left, kExpressionNameY, kExpressionNameLook);
  // Centred under the portrait in the same way: a 40-pixel button would go to 23 + (62 - 40) / 2 =
  // 34.
  m_pExpression->Move(kExpressionBox.left + (kExpressionBox.right - m_pExpression->m_nWidth) / 2, kExpressionNameY);
  // Remembers which expression the label shows, so OnDraw changes the text only when the
  // character's expression differs.
  m_nShownExpression = g_pCharacter ? g_pCharacter->GetExpression() : 0;
  m_pExpression->SetText(CSelfHelper::GetExpressionName(m_nShownExpression));
  for (CCtrlButtonS* b : {m_pPortraitLeft, m_pPortraitRight, m_pExpression}) EqpShowAndEnable(b, m_bExpressionBox != 0);
  m_pWardrobe = EqpNewButton(this, kEqpWardrobeX, kEqpWardrobeY, kWardrobeLook);
  m_pWardrobe->SetTips("我的奥维衣橱");
  // While the beginner's guide is active and hasn't reached this step, the wardrobe button stays
  // hidden. The test is made when the controls are built.
  if (g_NewBieGuide.IsActive() && g_NewBieGuide.m_nCurStep < kWardrobeGuideStep) m_pWardrobe->SetShow(0);
  for (int i = 0; i < kGuildSkills; i++) {
    m_pGuildSkills[i] = new CCtrlGuildSkillButton;
    AddControl(m_pGuildSkills[i], -1);
    m_pGuildSkills[i]->Create(this, 0, 0, CCtrlGuildSkillButton::kFirstSkill + i);
    EqpShowAndEnable(m_pGuildSkills[i], true);
  }
}

// A main slot and its second slot lie on the same place, so one of them has to give way. The main
// slot is shown while it holds an item; when it is empty, the second slot is shown and enabled
// instead. Slots without a main slot, or whose controls are missing, are left as they are.
void CCharEquipWndS::ApplySlotSharing() {
  for (int s = 0; s < kEquipSlots; s++) {
    const int main = CCtrlGoodIcon::GetSharedEquipSlot(s);
    if (main >= kEquipSlots || !m_pSlots[s] || !m_pSlots[main]) continue;
    const bool mainEmpty = m_pSlots[main]->NoRefGood();
    EqpShowAndEnable(m_pSlots[main], !mainEmpty);
    EqpShowAndEnable(m_pSlots[s], mainEmpty);
  }
}

// Sharing is settled before the base class draws, so a change of equipment shows in the same
// frame.
void CCharEquipWndS::Draw() {
  GUARD("CCharEquipWndS::Draw");
  ApplySlotSharing();
  CCtrlWindowSAuto::Draw();
}

// Advances and draws the turning figure. The looks are filled from the character at each call, so
// a change of clothes or sex appears at once; the frame number is what lasts between calls.
void CCharEquipWndS::DrawFigure() {
  const CCharacter* me = g_pCharacter;
  if (!me || !g_pGlobalData) return;
  const int32_t* entry = g_pGlobalData->m_CharInfo1[0][0];
  // A divisor of zero or less becomes 1, which keeps the division below valid.
  const int pictures = entry[2], divisor = entry[3] > 0 ? entry[3] : 1;
  // A nonzero frame factor doubles the duration, so each picture stays for twice as many draws.
  const int duration = (g_pGameData && g_pGameData->m_Config.m_nFrameFactor != 0 ? 2 : 1) * entry[4];
  // Counts draws, not milliseconds. With entry[4] = 12 and a divisor of 4, the picture changes on
  // each third draw, or each sixth when the duration is doubled. The frame then wraps at the
  // number of pictures, and stays 0 if there are none.
  if (++m_nFrameCounter >= duration / divisor) {
    m_nFrameCounter = 0;
    m_Looks.nFrame = pictures > 0 ? (m_Looks.nFrame + 1) % pictures : 0;
  }
  m_Looks.nKind = kEqpLooksKind;
  m_Looks.nLook = me->GetLooks2();
  m_Looks.nSex = me->GetSex();
  for (int i = 0; i < 13; i++) m_Looks.byAppearance[i] = me->InfoByte(PLAYER_LOOKS + i);
  m_Looks.nAction = 0;
  m_Looks.nDir = m_nDir;
  CFigurePainter::DrawLooks(m_nScreenX + kFigureDx, m_nScreenY + kFigureDy, m_Looks, 0);
}

// Takes window coordinates and returns a row index, one of the AREA_ values, or AREA_NONE. OnDraw
// uses the result to choose the tip.
int CCharEquipWndS::HoverArea(int x, int y) {
  // Both ends count, so a line covers 13 pixels.
  auto inLine = [y](int top) { return y >= top && y <= top + kEqpLineHeight; };
  const CCharacter* me = g_pCharacter;
  if (me && inLine(kEqpNameY)) {
    // The name is centred on kEqpNameX, so half its drawn width reaches to either side: a 60-pixel
    // name covers x 50 to 110. The title is handled the same way around its own centre.
    const int half = STRLEN(me->GetShowName(), 1) / 2;
    if (x >= kEqpNameX - half && x <= kEqpNameX + half) return AREA_NAME;
    BYTE colour = 0;
    const char* title = g_pCharacter->m_SelfHelper.CompTitle(0, 0, &colour);
    const int titleHalf = STRLEN(title ? title : "", 1) / 2;
    if (x >= kEqpTitleX - titleHalf && x <= kEqpTitleX + titleHalf) return AREA_TITLE;
  }
  if (x >= kEqpRowLeft && x <= kEqpRowRight) {
    for (int k = 0; k < kRows; k++) {
      // Rows are 20 pixels apart but 13 high, leaving gaps: y 64-76 is row 0, 84-96 is row 1, and
      // y = 80 belongs to no row.
      if (inLine(kEqpRowTop + kEqpRowStep * k)) return k;
    }
  }
  if (PointInRect(x, y, kExpressionBox.left, kExpressionBox.top, kExpressionBox.right, kExpressionBox.bottom)) {
    return AREA_EXPRESSION;
  }
  if (x >= kWardrobeHover.left && x <= kWardrobeHover.right && y >= kWardrobeHover.top &&
      y <= kWardrobeHover.bottom) {
    return AREA_WARDROBE;
  }
  return AREA_NONE;
}

void CCharEquipWndS::OnDraw() {
  GUARD("CCharEquipWndS::OnDraw");
  // The text is centred in a 100-pixel strip that starts 50 to the left of the wanted middle. The
  // name, title and rows below use the same pattern, with half the strip's width subtracted.
  TextOutAlign(kEqpTitleTextX - 50, kEqpTitleTextY, 100, "装备", 1, GetColor(), 0, 0, 0, 1);
  // The caption above is drawn in any state; the rest needs the normal state and a character.
  if (m_nState != STATE_S_NORMAL || !g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  DrawFigure();
  const DWORD nameColour = g_pGameData ? g_pGameData->GetColor(me.GetNameColour()) : 0xFFFFFFFF;
  TextOutAlign(kEqpNameX - 100, kEqpNameY, 200, me.GetShowName(), 1, nameColour, 0, 0, 6, 1);
  BYTE colour = 0;
  const char* title = me.m_SelfHelper.CompTitle(0, 0, &colour);
  const DWORD titleColour = g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kEqpTitleTextKind)) : 0xFFFFFFFF;
  TextOutAlign(kEqpTitleX - 100, kEqpNameY, 200, title ? title : "", 1, titleColour, 0, 0, 0, 1);
  const DWORD rowColour = g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kEqpRowTextKind)) : 0xFFFFFFFF;
  for (int k = 0; k < kRows; k++) {
    TextOutAlign(kEqpRowX - 50, kEqpRowTop + kEqpRowStep * k, 100, RowText(k).c_str(), 1, rowColour, 0, 0, 0, 1);
  }
  CSelfHelper::DrawPortait(this, kExpressionBox.left, kExpressionBox.top, kExpressionBox.right,
                           kExpressionBox.bottom, me.GetPortrait(), me.GetExpression(), me.GetSex(), kEqpPortraitZoom);
  // Msg sends just a request when the expression is clicked; the label changes here, once the
  // character itself carries the new expression.
  if (me.GetExpression() != m_nShownExpression) {
    m_nShownExpression = me.GetExpression();
    if (m_pExpression) m_pExpression->SetText(CSelfHelper::GetExpressionName(m_nShownExpression));
  }
  if (m_pRoot) {
    // The root's pointer is in screen coordinates, so the window's position is subtracted first.
    const int area = HoverArea(m_pRoot->m_nPointerX - m_nScreenX, m_pRoot->m_nPointerY - m_nScreenY);
    // Tips are set only when the pointer enters another area. Leaving them all gives an empty tip,
    // which replaces the last one.
    if (area != m_nHoverArea) {
      m_nHoverArea = area;
      const char* tip = area >= 0 && area < kRows  ? kEqpRowTips[area]
                        : area == AREA_NAME        ? "你的名字"
                        : area == AREA_TITLE       ? "职业和称号"
                        : area == AREA_EXPRESSION  ? "选择属于你自己的个性表情。"
                        : area == AREA_WARDROBE    ? "？？？"
                                                   : "";
      SetTips(tip);
    }
  }
  me.m_SelfHelper.DrawDesignation(this, kEqpDesignationX, kEqpDesignationY, me.GetProfession(), me.GetSex(),
                                  me.GetDesignation());
}

bool CCharEquipWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCharEquipWndS::Msg");
  auto* from = reinterpret_cast<CControl*>(data);
  // Messages other than clicks, and clicks without a sender, go to the base class, so from is not
  // null below.
  if (code != CN_CLICK || !from) return CCtrlWindowSAuto::Msg(code, type, data);
  const CCharacter* me = g_pCharacter;
  const int portrait = me ? me->GetPortrait() : 0, expression = me ? me->GetExpression() : 0;
  const int portraits = CSelfHelper::GetPortraitCount();
  if (from == m_pTurnLeft || from == m_pTurnRight) {
    // Directions form a ring of eight: left from 7 goes to 0, and right from 0 goes to 7. Nothing
    // is sent, as the direction belongs to this window alone.
    m_nDir += from == m_pTurnLeft ? 1 : -1;
    if (m_nDir > 7) m_nDir = 0;
    if (m_nDir < 0) m_nDir = 7;
  } else if (from == m_pSettings) {
    PostWnd(AUTO_CHAR_SETTING, AUTO_TYPE_TOGGLE, 0);
  } else if (from == m_pRelations) {
    PostWnd(AUTO_RELATION_CHAR, AUTO_TYPE_TOGGLE, 0);
  } else if (from == m_pExpression) {
    if (g_pGameControl) {
      // Steps to the next expression and wraps after the last: with 5 expressions, 4 is followed
      // by 0. The portrait goes along unchanged.
      g_pGameControl->SEND_Player_Portrait(portrait, (expression + 1) % CSelfHelper::GetExpressionCount());
    }
  } else if (from == m_pPortraitLeft || from == m_pPortraitRight) {
    // Two steps keep the portrait's parity.
    const int step = from == m_pPortraitLeft ? -2 : 2;
    // In C++ the remainder of a negative number is negative, so the count is added and the
    // remainder taken again. With 10 portraits, 0 - 2 gives 8 and 9 + 2 gives 1. The parity
    // survives the wrap when the count is even.
    if (g_pGameControl) g_pGameControl->SEND_Player_Portrait(((portrait + step) % portraits + portraits) % portraits, expression);
  } else if (from == m_pWardrobe) {
    // The request carries the character's id, so it is sent only when there is a character.
    if (g_pGameControl && me) g_pGameControl->SEND_ClothesWndOper(static_cast<int32_t>(me->GetId()), kWardrobeOpen, 0);
  } else {
    return CCtrlWindowSAuto::Msg(code, type, data);
  }
  return true;
}

void CCharEquipWndS::OnAfterCreate() { PostWnd(AUTO_HOT_SALE_ITEM_EQP, AUTO_TYPE_OPEN, 0); }

// Closes the companion window opened in OnAfterCreate, and the settings and relations windows that
// the buttons in Msg may have opened, so none of them outlives this one.
void CCharEquipWndS::DoBeforeClose() {
  PostWnd(AUTO_CHAR_SETTING, AUTO_TYPE_CLOSE, 0);
  PostWnd(AUTO_HOT_SALE_ITEM_EQP, AUTO_TYPE_CLOSE, 0);
  PostWnd(AUTO_RELATION_CHAR, AUTO_TYPE_CLOSE, 0);
}
