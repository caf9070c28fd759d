/*
 * Shows the player's skills on two pages, a list of active skills and a tree laid out by
 * profession, and lets the player learn them, cast them or bind them to keys. OnCreate fills
 * m_Slots with buttons for the current page, and UpdateSkillButtonState then copies level, state
 * and key from the character's magic data into them. Msg and OnKeyDown find the button concerned
 * through the same slots. Learning takes two steps: a click stores the skill and opens a question,
 * and a later message sends the request. Draw also watches for a change of profession and has the
 * window reopened.
 */
#include "mainwnd/SkillWnd.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "controls/SkillButton.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/FrameMsg.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/MagicDataMgr.h"

namespace {

// One point of a skill tree, before the layout origin is added.
struct SSkillTreePoint {
  WORD wSkill;
  int16_t nX, nY;
};

const SSkillTreePoint kTreeProfession1[] = {
    {1, 127, 284}, {2, 36, 357},  {3, 16, 198},  {4, 73, 134},   {5, 0, 0},      {6, 224, 217},
    {7, 191, 276}, {8, 56, 31},   {9, 200, 50},  {10, 48, 277},  {11, 127, 87},  {12, 121, 209},
    {13, 138, 146}, {14, 102, 29}, {100, 217, 338}, {102, 133, 353},
};
const SSkillTreePoint kTreeProfession0[] = {
    {32, 58, 357},  {33, 224, 217}, {50, 128, 285}, {34, 191, 276}, {61, 48, 277},  {62, 63, 189},
    {35, 16, 198},  {36, 121, 210}, {60, 76, 124},  {51, 226, 132}, {37, 183, 116}, {52, 142, 136},
    {38, 55, 31},   {100, 217, 338}, {102, 133, 353},
};
// A profession without its own tree gets these two skills, which stand at the same points in both
// other trees.
const SSkillTreePoint kTreeOther[] = {{100, 217, 338}, {102, 133, 353}};

struct SSkillTree {
  const SSkillTreePoint* pPoints;
  int nCount;
};
SSkillTree SkillTreeOf(int profession) {
  if (profession == 1) return {kTreeProfession1, static_cast<int>(std::size(kTreeProfession1))};
  if (profession == 0) return {kTreeProfession0, static_cast<int>(std::size(kTreeProfession0))};
  return {kTreeOther, static_cast<int>(std::size(kTreeOther))};
}

constexpr int kSkillOriginX = 48, kSkillOriginY = 70;
constexpr int kSkillCloseX = 292, kSkillCloseY = 25, kSkillCloseStyle = 1;
// The two tabs share the edge at x 103, with the second starting where the first ends.
constexpr RECT kSkillPageRects[2] = {{23, 24, 103, 57}, {103, 24, 183, 57}};
constexpr int kSkillRadioX = 27, kSkillRadioY = 25, kSkillRadioLook = 102, kSkillRadioStep = 81;
constexpr int kSkillToggleX = 254, kSkillToggleY = 487, kSkillToggleLook = 203, kSkillToggleStates = 2;
constexpr int kSkillTreeBackground = 3220;  // + the profession byte
constexpr int kSkillListBackground = 4341;
constexpr int kSkillPointsPicture = 3256;
constexpr int kSkillActiveMax = 128;
constexpr int kSkillNoviceProfession = 9;
constexpr int kSkillStatusNovice = 18, kSkillStatusTree = 8, kSkillStatusToggle = 9;
constexpr int kSkillHighlightSpan = 25;  // levels above the player's that still highlight
constexpr int kSkillKeyFirst = 112, kSkillKeyLast = 118;  // F1-F7
constexpr int kSkillFromWindow = 2;  // the cursor cast's owner: the skill window
// Known and learnable are states read from the magic data. Own is set by UpdateSkillButtonState
// for a known skill of the player's own set, and casting from this window asks for it.
constexpr BYTE kSkillStateKnown = 1, kSkillStateLearnable = 2, kSkillStateOwn = 5;
constexpr int kSkillMarkSize = 20;
constexpr int kSkillLevelMarkX = 30, kSkillLevelMarkY = 45, kSkillKeyMarkX = 13, kSkillKeyMarkY = 47;

const char* const kSkillToggleTips[] = {"学习技能", "察看和设置技能", nullptr};
const char* const kSkillToggleTexts[] = {"掌握的技能罗列", "待学习技能罗列", nullptr};
const char kSkillAskLearn[] = "你真的要学习%s这个技能吗？";
const char kSkillTipLearnLevel[] = "将学习的技能级别";
const char kSkillTipLevel[] = "当前技能掌握的级别";
const char kSkillTipKey[] = "按大键盘F1-F7设置技能使用快捷键";

// States past the table give null, as does the third place, so callers must accept a null text.
const char* SkillStateText(const char* const (&texts)[3], int state) {
  return state >= 0 && state < 3 ? texts[state] : nullptr;
}

// Null while there is no player character, so each caller has to test it.
CMagicDataMgr* SkillMagic() { return g_pCharacter ? &g_pCharacter->m_MagicData : nullptr; }
int SkillPointerX() { return g_pMainWnd ? g_pMainWnd->m_nPointerX : 0; }
int SkillPointerY() { return g_pMainWnd ? g_pMainWnd->m_nPointerY : 0; }

// The right and bottom edges are outside: with x 10 and width 20 the pointer hits from 10 to 29.
bool SkillPointIn(int px, int py, int x, int y, int width, int height) {
  return px >= x && px < x + width && py >= y && py < y + height;
}

}  // namespace

int CSkillWndS::TreeSize(int profession) { return SkillTreeOf(profession).nCount; }

// An index outside the tree gives 0 for the skill and both coordinates, so the outputs are set in
// every case. The point is returned without the layout origin.
void CSkillWndS::TreeSlot(int profession, int index, int& skill, int& x, int& y) {
  const SSkillTree tree = SkillTreeOf(profession);
  skill = x = y = 0;
  if (index < 0 || index >= tree.nCount) return;
  skill = tree.pPoints[index].wSkill;
  x = tree.pPoints[index].nX;
  y = tree.pPoints[index].nY;
}

CSkillWndS::CSkillWndS() {
  SetClassFrame(ClassValues().nFrame);
  m_nPageCount = 2;
}

CSkillWndS::~CSkillWndS() {
  GuardedCall("CSkillWndS::~CSkillWndS", __LINE__, [this] {
    SetClassPos(m_nScreenX, m_nScreenY);
    SetClassPage(m_nCurPage);
    SetClassState(m_nState);
    SetClassFlag(false);
    // The background belongs to this window. It is released here and also before OnCreate loads
    // another.
    if (g_pGraphic) g_pGraphic->DeleteTexture(&m_pBackground);
  });
}

int CSkillWndS::ToggleState() const { return m_pToggle ? m_pToggle->GetState() : 0; }

int CSkillWndS::ButtonCount() const {
  int count = 0;
  for (const SSlot& slot : m_Slots) count += slot.pButton != nullptr;
  return count;
}

// Runs again when the page changes, so everything kept from the previous body has to be reset
// before new controls are added.
void CSkillWndS::OnCreate() {
  GUARD("CSkillWndS::OnCreate");
  SetCloseButton(kSkillCloseX, kSkillCloseY, kSkillCloseStyle);
  for (int page = 0; page < 2; page++) {
    const RECT& r = kSkillPageRects[page];
    SetPageRect(page, r.left, r.top, r.right, r.bottom);
  }
  // A page switch rebuilt the body: the old controls are gone.
  for (SSlot& slot : m_Slots) slot = SSlot();
  // The list page makes no toggle, and ToggleState reads this pointer, so an old value would lead
  // to a control that is gone.
  m_pToggle = nullptr;
  m_nSlotCount = kFirstSlot;
  // Kept so that Draw can compare it with the character's profession later and notice a change.
  m_byProfession = g_pCharacter ? g_pCharacter->GetProfession() : 0;
  // Any page other than the tree falls back to the list, so the tests below need to know just two
  // values.
  if (m_nCurPage != MODE_TREE) m_nCurPage = MODE_LIST;

  m_pRadio = new CCtrlRadioGroup;
  AddControl(m_pRadio, -1);
  m_pRadio->Create(this, kSkillRadioX, kSkillRadioY, kSkillRadioLook, 2, m_nCurPage, kSkillRadioStep, 1);

  // The slot index must be below kSlots. The slot keeps the position given here, and the tree
  // page's later centring moves the button alone.
  auto addButton = [this](int slot, int skill, int x, int y) {
    auto* button = new CCtrlSkillButton;
    AddControl(button, -1);
    button->Create(this, x, y, skill);
    m_Slots[slot].nSkill = skill;
    m_Slots[slot].nX = static_cast<int16_t>(x);
    m_Slots[slot].nY = static_cast<int16_t>(y);
    m_Slots[slot].pButton = button;
    return button;
  };
  if (m_nCurPage == MODE_LIST) {
    int ids[kSkillActiveMax] = {};
    const int count = SkillMagic() ? SkillMagic()->GetActiveMagicIds(ids, kSkillActiveMax, OWNER_PLAYER) : 0;
    // The smallest of three limits wins: the skills found, the length of the list, and the slots
    // left after kFirstSlot. The last keeps addButton inside m_Slots.
    const int listed = std::min({count, kListedSkills, kSlots - kFirstSlot});
    for (int i = 0; i < listed; i++) addButton(kFirstSlot + i, ids[i], 0, 0);
    m_nSlotCount = kFirstSlot + listed;
  } else {
    m_pToggle = new CCtrlButtonS;
    AddControl(m_pToggle, -1);
    m_pToggle->Create(this, kSkillToggleX, kSkillToggleY, kSkillToggleLook, kSkillToggleStates);
    m_pToggle->SetTips(SkillStateText(kSkillToggleTips, 0));
    const SSkillTree tree = SkillTreeOf(m_byProfession);
    // There is no cap here, so kSlots must leave room after kFirstSlot for the largest tree, which
    // has 16 points.
    m_nSlotCount = kFirstSlot + tree.nCount;
    for (int i = 0; i < tree.nCount; i++) {
      const SSkillTreePoint& p = tree.pPoints[i];
      if (!p.wSkill) continue;
      // Skill 1 at (127, 284) becomes (175, 354) once the origin is added. The button is created
      // there first because centring needs its size.
      CCtrlSkillButton* button = addButton(kFirstSlot + i, p.wSkill, p.nX + kSkillOriginX, p.nY + kSkillOriginY);
      // Centred on its point.
      button->Move(button->m_nX - button->m_nWidth / 2, button->m_nY - button->m_nHeight / 2);
    }
  }
  // Has to follow the creation of the buttons and the toggle, since it reads both.
  UpdateSkillButtonState();
  if (g_pGraphic) g_pGraphic->DeleteTexture(&m_pBackground);
  // The tree picture depends on the profession: 1 loads 3221.
  m_pBackground = LoadInterfacePicture(m_nCurPage == MODE_TREE ? kSkillTreeBackground + m_byProfession
                                                                : kSkillListBackground);
  if (g_pGameControl) {
    g_pGameControl->SEND_Player_StatusEx(m_byProfession == kSkillNoviceProfession ? kSkillStatusNovice
                                                                                   : kSkillStatusTree);
  }
}

// Refreshes each button from the magic data in two passes: the first copies the skill's entry, the
// second adds highlights while the toggle is on. It can be called at any time, as it changes no
// layout.
void CSkillWndS::UpdateSkillButtonState() {
  GUARD("CSkillWndS::UpdateSkillButtonState");
  CMagicDataMgr* magic = SkillMagic();
  // Toggle state 0, or no toggle at all, looks up owner kind 1, and state 1 looks up kind 2. Kind
  // 2 falls back to 3 when it has no entry for the skill.
  const int ownerKind = ToggleState() + 1;
  for (int i = 0; i < kSlots; i++) {
    CCtrlSkillButton* button = m_Slots[i].pButton;
    if (!button) continue;
    button->ResetState();
    // These fields are cleared before the lookups that may skip the rest, so a skill without an
    // entry does not keep the level, highlight or key of the last refresh.
    button->m_byNeedLevel = 0;
    button->m_bHighlight = 0;
    button->m_byKey = 0;
    button->m_bNumber = 1;
    button->m_bActiveList = m_nCurPage == MODE_LIST;
    if (!button->m_wSkillId || !magic) continue;
    const tagKnownSkill* entry = magic->FindMagic(button->m_wSkillId, ownerKind);
    if (!entry && ownerKind == 2) entry = magic->FindMagic(button->m_wSkillId, 3);
    if (!entry) continue;
    const BYTE state = entry->GetState();
    button->m_byCount = entry->GetLevel();
    button->m_byNeedLevel = entry->GetNeedLevel();
    // State 1 becomes 5 for owner kind 1 and stays 1 for the others, which keeps a skill seen
    // under the other toggle state from being cast.
    button->m_byState = ownerKind == 1 && state == kSkillStateKnown ? kSkillStateOwn : state;
    button->m_bHighlight = state == kSkillStateLearnable;
    button->m_byKey = static_cast<BYTE>(ownerKind == 1 ? magic->FindKeyOfSkill(OWNER_PLAYER, button->m_wSkillId) : 0);
    button->SetEnable(1);
  }
  if (ToggleState() == 0) return;
  const int level = g_pCharacter ? g_pCharacter->GetLevel() : 0;
  for (int i = kFirstSlot; i < kSlots; i++) {
    CCtrlSkillButton* button = m_Slots[i].pButton;
    // Highlights skills not yet started whose needed level is near enough: at level 10 a skill
    // needing 34 is marked and one needing 35 is not.
    if (button && button->m_byState == 0 && button->m_byCount == 0 && button->m_byNeedLevel < level + kSkillHighlightSpan) {
      button->m_bHighlight = 1;
    }
  }
}

// Compares addresses and never reads through the pointer, so any sender can be passed in. Null is
// refused first.
CCtrlSkillButton* CSkillWndS::SlotButton(const void* control) const {
  if (!control) return nullptr;
  for (const SSlot& slot : m_Slots) {
    if (slot.pButton && slot.pButton == control) return slot.pButton;
  }
  return nullptr;
}

bool CSkillWndS::OnClicked(intptr_t type, intptr_t data) {
  const void* from = reinterpret_cast<const void*>(data);
  if (m_pToggle && from == m_pToggle) {
    m_pToggle->SetTips(SkillStateText(kSkillToggleTips, ToggleState()));
    if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(kSkillStatusToggle);
    // The toggle decides which owner kind is looked up, so the buttons must be refreshed after it
    // changes.
    UpdateSkillButtonState();
    return true;
  }
  if (CCtrlSkillButton* button = SlotButton(from)) {
    // Asking needs a learnable skill and at least one skill point. Otherwise the click is still
    // consumed and nothing happens.
    if (button->m_byState != kSkillStateLearnable || !g_pCharacter || g_pCharacter->m_nSkillPoints <= 0) return true;
    // The question is opened with the code MW_SKILL_WND, and Msg handles that code by sending the
    // skill stored here.
    m_wPendingSkill = button->m_wSkillId;
    const SkillDescEntry* desc = CCtrlSkillButton::FindSkillDesc(button->m_wSkillId);
    // The name is the button's tip, else the name in the description, else empty. A text too long
    // for the buffer is cut at 127 bytes.
    const char* name = button->m_pszTip ? button->m_pszTip : desc ? desc->pszName : "";
    char text[128];
    std::snprintf(text, sizeof text, kSkillAskLearn, name);
    CMsgBoxMgr::PopSimpleComfirm(text, MW_SKILL_WND, 0, 0, 0, 4, 5);
    return true;
  }
  // A sender that is not one of this window's controls is left to the base class.
  if (!m_pRadio || from != m_pRadio) return false;
  // The radio group goes with the body when the page changes; it touches
  // nothing of its own after telling the window.
  SwitchToPage(static_cast<int>(type));
  return true;
}

bool CSkillWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSkillWndS::Msg");
  switch (code) {
    case CN_CLICK:
      if (OnClicked(type, data)) return true;
      break;
    case MW_UPDATE_SKILL_BUTTONS:
      UpdateSkillButtonState();
      return true;
    case CN_SKILL_PRESS: {
      CCtrlSkillButton* button = SlotButton(reinterpret_cast<const void*>(data));
      if (!button) break;
      // Casting starts only for the player's own known skill whose key mark is drawn. A press on
      // another skill button is consumed without effect.
      if (ToggleState() == 0 && button->m_byState == kSkillStateOwn && button->m_bKeyDrawn) {
        CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, button->m_wSkillId, kSkillFromWindow, 1, SkillPointerX(),
                                       SkillPointerY());
      }
      return true;
    }
    case CN_SKILL_RELEASE:
      // A release that does not come from a skill button goes to the base class instead of the
      // accelerator window.
      if (!SlotButton(reinterpret_cast<const void*>(data))) break;
      PostWnd(MW_ACCEL_WND, type, data);
      return true;
    case MW_SKILL_WND:
      if (m_wPendingSkill && g_pGameControl) g_pGameControl->SEND_Adorn_SkillStar(m_wPendingSkill);
      return true;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// Binds the pressed function key to the skill button under the pointer. There is no selection:
// where the pointer stands at that moment decides.
bool CSkillWndS::OnKeyDown(int, intptr_t param) {
  GUARD("CSkillWndS::OnKeyDown");
  if (m_nState == STATE_S_SWITCHED) return false;
  const int key = static_cast<int>(param & 0xFF);
  // Other keys, and all keys while the toggle is on, count as handled but bind nothing.
  if (key < kSkillKeyFirst || key > kSkillKeyLast || ToggleState() != 0) return true;
  const int px = SkillPointerX(), py = SkillPointerY();
  for (const SSlot& slot : m_Slots) {
    CCtrlSkillButton* button = slot.pButton;
    if (!button || !SkillPointIn(px, py, button->m_nScreenX, button->m_nScreenY, button->m_nWidth, button->m_nHeight)) {
      continue;
    }
    // The first button under the pointer settles the result, even when it has no skill to bind.
    if (!button->m_wSkillId || !SkillMagic()) return false;
    // Subtracting 111 turns F1 (112) into 1 and F7 (118) into 7, and ShiftKeyPage then adjusts
    // that number for the key page.
    const int shifted = CMagicDataMgr::ShiftKeyPage(key - (kSkillKeyFirst - 1), -1);
    SkillMagic()->BindSkillKey(OWNER_PLAYER, button->m_wSkillId, shifted, 0, 0);
    return true;
  }
  return false;
}

void CSkillWndS::OnDraw() {
  if (m_pBackground) DrawTex(0, 0, m_pBackground, 0xFFFFFFFF);
}

// Picks the window's tip from the small marks under the pointer: 0 for none, 1 or 2 for the level
// mark, 3 for the key mark. The search ends at the first button that matches.
void CSkillWndS::UpdateTip() {
  const int px = SkillPointerX(), py = SkillPointerY();
  int kind = 0;
  for (int i = kFirstSlot; i < kSlots && kind == 0; i++) {
    const CCtrlSkillButton* b = m_Slots[i].pButton;
    if (!b) continue;
    const int bx = b->m_nScreenX, by = b->m_nScreenY;
    // The two marks overlap by a few pixels, and the level mark is tested first: at (31, 50)
    // within a button it wins if its count is drawn.
    if (b->m_bCountDrawn &&
        SkillPointIn(px, py, bx + kSkillLevelMarkX, by + kSkillLevelMarkY, kSkillMarkSize, kSkillMarkSize)) {
      kind = b->m_byState == kSkillStateLearnable ? 1 : 2;
    } else if (b->m_bKeyDrawn &&
               SkillPointIn(px, py, bx + kSkillKeyMarkX, by + kSkillKeyMarkY, kSkillMarkSize, kSkillMarkSize)) {
      kind = 3;
    }
  }
  // This runs with each Draw, so the tip is set only when the kind changes.
  if (kind == m_nTipKind) return;
  m_nTipKind = kind;
  static const char* const kTips[] = {nullptr, kSkillTipLearnLevel, kSkillTipLevel, kSkillTipKey};
  SetTips(kTips[kind]);
}

void CSkillWndS::Draw() {
  GUARD("CSkillWndS::Draw");
  CCtrlWindowS::Draw();
  // A switched window shows no points, and it does not check the profession either.
  if (m_nState == STATE_S_SWITCHED || !g_pCharacter) return;
  if (m_nCurPage == MODE_TREE) {
    DrawTex(212, 465, GetInterfaceTex(kSkillPointsPicture), 0xFFFFFFFF);
    // DrawValue is given screen coordinates, hence the added window position, while DrawTex above
    // takes window ones.
    CGamePanelWndQ::DrawValue(m_nScreenX + 287, m_nScreenY + 470, g_pCharacter->m_nSkillPoints, false);
  } else {
    CGamePanelWndQ::DrawValue(m_nScreenX + 274, m_nScreenY + 503, g_pCharacter->m_nSkillPoints2, false);
  }
  // The flag lets the pair of messages be queued once, since the professions still differ on each
  // Draw until the window is replaced.
  if (g_pCharacter->GetProfession() != m_byProfession && !m_bReopening) {
    // Reopened with the new tree at the start of the next frame, not from
    // inside this window's own drawing.
    m_bReopening = true;
    // The order matters: type 0 closes the window, as the close button does, and type 1 then opens
    // it again.
    QueueFrameMsg(WND_SKILL, 0, 0, nullptr, 1);
    QueueFrameMsg(WND_SKILL, 1, 0, nullptr, 1);
  }
  // The list page has no toggle and therefore no caption.
  if (const char* text = m_pToggle ? SkillStateText(kSkillToggleTexts, ToggleState()) : nullptr) {
    TextOut(40, 505, text, 0xFFFFFFFF, 0, 0, 0, 1);
  }
  UpdateTip();
}

void CSkillWndS::OnClickCloseButton() { PostWnd(WND_SKILL, 0, 0); }
