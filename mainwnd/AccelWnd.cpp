/*
 * Runs the quick-use bar, whose page 0 holds item slots and whose other pages hold a skill button
 * and a pet-skill button in each slot. The bindings live in the player's magic data under key
 * numbers made from slot and page, and the buttons are refilled from there. Pressing a button
 * records its skill as the shared cast selection, and the release binds that selection to the slot
 * under the pointer. Map and skill-list messages choose the page and refresh the buttons. A
 * separate extension bar shows item slots only.
 */
#include "mainwnd/AccelWnd.h"

#include <algorithm>
#include <iterator>

#include "controls/CtrlGoodIcon.h"
#include "controls/SkillButton.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "mainwnd/MainWnd.h"
#include "model/pk/PKMgr.h"
#include "world/Character.h"
#include "world/MagicDataMgr.h"

namespace {

CAccelWndQ* g_pAccelWnd = nullptr;

constexpr int kAccelSlotX = 5, kAccelSlotY = 7;
// The narrow step goes with the 0.8 scale of the icons: 46 * 0.8 = 36.8, so 37.
constexpr int kAccelWideStep = 46, kAccelNarrowStep = 37;
constexpr int kAccelWideFrame = 40, kAccelNarrowFrame = 175;
constexpr float kAccelNarrowScale = 0.8f;
constexpr int kAccelPetButtonSize = 40;
constexpr int kAccelPetSkillSlots = 12;
constexpr BYTE kAccelStateBound = 5, kAccelStateSwitchedOn = 6, kAccelStateArmed = 7;
// The skills that are switched on and off rather than cast; the aura (50)
// also counts as on while the player's state word carries its bit.
constexpr int kAccelSwitchSkills[] = {50, 51, 60, 61, 62};
constexpr int kAccelAuraSkill = 50;
constexpr DWORD kAccelAuraStateBit = 1u << 27;
// Where the drag came from: this bar.
constexpr int kAccelFromBar = 1;
constexpr int kAccelExtX = 8, kAccelExtY = 8, kAccelExtWideStep = 45, kAccelExtNarrowStep = 36;

bool AccelNarrowScreen() { return g_pGraphic && g_pGraphic->GetWidth() == 800; }
bool AccelArenaMap() { return g_pCharacter && CPKMgr::IsArenaMapType(g_pCharacter->GetMapPKType()); }
CMagicDataMgr* AccelMagic() { return g_pCharacter ? &g_pCharacter->m_MagicData : nullptr; }
// The pointer as the root last saw it.
int AccelPointerX() { return g_pMainWnd ? g_pMainWnd->m_nPointerX : 0; }
int AccelPointerY() { return g_pMainWnd ? g_pMainWnd->m_nPointerY : 0; }

// Whether a switchable skill is switched on; false for any other skill and
// for one the magic descriptions do not know.
bool AccelSwitchedOn(const CCharacter& me, int skill) {
  // The description is looked up by the skill id, but the switch is asked for by the number that
  // the description holds; a number of zero or less counts as off.
  if (std::find(std::begin(kAccelSwitchSkills), std::end(kAccelSwitchSkills), skill) == std::end(kAccelSwitchSkills)) {
    return false;
  }
  const DWORD key = static_cast<DWORD>(skill);
  if (!me.m_MagicShow.GetMagicDes(key)) return false;
  const int number = static_cast<int>(me.m_MagicShow.GetDesSkillId(key));
  if (number <= 0) return false;
  if (skill == kAccelAuraSkill) return me.IsSkillSwitchOnEx(number) || (me.GetStateBits() & kAccelAuraStateBit);
  return me.IsSkillSwitchOn(number);
}

// An item slot of the quick-use pack.
CCtrlGoodIcon* AccelAddItemSlot(CControl* parent, int x, int y, int slot) {
  // The parent must be a container, because the cast below is not checked.
  auto* icon = new CCtrlGoodIcon;
  static_cast<CControlContainer*>(parent)->AddControl(icon, -1);
  icon->Create(parent, x, y, CAccelWndQ::kQuickPack, slot);
  if (AccelNarrowScreen()) icon->SetScale(kAccelNarrowScale);
  return icon;
}

// The first of the buttons that holds the point, none when none does.
template <class Button>
int AccelSlotAt(Button* const (&buttons)[CAccelWndQ::kSlots], int x, int y) {
  // Slots without a button are skipped, so this also works on a page that made none of this kind.
  for (int i = 0; i < CAccelWndQ::kSlots; i++) {
    if (buttons[i] && buttons[i]->HitTest(x, y)) return i;
  }
  return -1;
}

}  // namespace

CAccelWndQ* GetAccelWnd() { return g_pAccelWnd; }

CAccelWndQ::CAccelWndQ() {
  // The class flag starts set: the first bar is placed by the class position.
  FlagClassOnce<CAccelWndQ>();
  m_nPageCount = kPages;
  m_bUseClassPage = 0;
  m_bSharedFrame = 1;
  SetClassFrame(AccelNarrowScreen() ? kAccelNarrowFrame : kAccelWideFrame);
  // Zero makes the first map message outside an arena select page 0; FollowMap then sets it to -1,
  // which means there is no page to return to.
  CPKMgr::SavedAccelPage = 0;
  g_pAccelWnd = this;
  // Other code sees the current page through this pointer into the object, so the destructor has
  // to withdraw it.
  CPKMgr::s_pAccelBarPage = &m_nCurPage;
}

CAccelWndQ::~CAccelWndQ() {
  if (g_pAccelWnd == this) g_pAccelWnd = nullptr;
  if (CPKMgr::s_pAccelBarPage == &m_nCurPage) CPKMgr::s_pAccelBarPage = nullptr;
}

void CAccelWndQ::OnCreate() {
  GUARD("CAccelWndQ::OnCreate");
  m_nStep = AccelNarrowScreen() ? kAccelNarrowStep : kAccelWideStep;
  for (int page = 0; page < kPages; page++) SetPageRect(page, 0, 0, 0, 0);
  // Only the current page's kind of control is made below; the null pointers tell the other
  // methods which kinds are absent.
  for (int i = 0; i < kSlots; i++) m_pItems[i] = nullptr, m_pSkills[i] = nullptr, m_pPetSkills[i] = nullptr;
  if (m_nCurPage != 0) {
    for (int i = 0; i < kSlots; i++) {
      m_pSkills[i] = new CCtrlSkillButton;
      AddControl(m_pSkills[i], -1);
      // The position and skill here are placeholders; UpdateSkillSlots fills in both, which is why
      // it is called after the loop.
      m_pSkills[i]->Create(this, 0, 0, 0);
      m_pSkills[i]->SetEnable(1);
      m_pPetSkills[i] = new CCtrlPetSkillBt;
      AddControl(m_pPetSkills[i], -1);
      m_pPetSkills[i]->Create(this, 0, 0, kAccelPetButtonSize, kAccelPetButtonSize, CS_NOBACK, 0xFFFFFFFF, nullptr);
      m_pPetSkills[i]->SetEnable(1);
      if (AccelNarrowScreen()) {
        m_pSkills[i]->SetScale(kAccelNarrowScale);
        m_pPetSkills[i]->SetScale(kAccelNarrowScale);
      }
    }
    UpdateSkillSlots();
    return;
  }
  for (int i = 0; i < kSlots; i++) {
    // Slot 2 lands at y = 7 + 2 * 46 = 99, or on an 800 pixel wide screen at 7 + 2 * 37 = 81, plus
    // the nudge of 1 below.
    m_pItems[i] = AccelAddItemSlot(this, kAccelSlotX, kAccelSlotY + i * m_nStep, i);
    if (AccelNarrowScreen()) m_pItems[i]->Move(m_pItems[i]->m_nX + 2, m_pItems[i]->m_nY + 1);
  }
}

void CAccelWndQ::UpdateSkillSlots() {
  GUARD("CAccelWndQ::UpdateSkillSlots");
  CMagicDataMgr* magic = AccelMagic();
  if (m_nCurPage == 0 || !magic) return;
  for (int i = 0; i < kSlots; i++) {
    // Keys count from 1 while slots count from 0. In an arena -1 replaces the page number, so the
    // arena bindings are read whatever page is showing.
    const int key = CMagicDataMgr::ShiftKeyPage(i + 1, AccelArenaMap() ? -1 : m_nCurPage);
    if (CCtrlSkillButton* button = m_pSkills[i]) {
      const tagKnownSkill* entry = magic->GetKeyMagicEntry(key);
      // Creating the button again with skill 0 empties a slot whose key has no binding. It also
      // puts the button back at (0, 0), so the Move below must follow.
      button->Create(this, 0, 0, entry ? entry->GetSkillId() : 0);
      if (entry) {
        button->m_byState = kAccelStateBound;
        button->m_byKey = static_cast<BYTE>(key);
        button->m_byCount = entry->GetLevel();
        button->SetEnable(1);
        if (AccelSwitchedOn(*g_pCharacter, entry->GetSkillId())) button->m_byState = kAccelStateSwitchedOn;
      }
      button->Move(kAccelSlotX, m_nStep * i + kAccelSlotY - 1);
      // Tested last so that armed wins over bound and switched on. The test for a nonzero skill
      // keeps an empty button from matching when no skill is armed.
      if (button->m_wSkillId && button->m_wSkillId == magic->m_dwArmedSkill) button->m_byState = kAccelStateArmed;
    }
    if (CCtrlPetSkillBt* pet = m_pPetSkills[i]) {
      WORD value = 0;
      int ownerId = 0, ownerKind = 0, skill = 0;
      // Value and owner stay 0 unless the key is bound to a pet skill that the current pet has, so
      // changing pets clears the button at the next refresh.
      if (magic->GetKeyMagic(key, ownerKind, skill) && ownerKind == OWNER_PET) {
        if (const tagGood* current = g_pCharacter->m_SelfHelper.FindCurPet()) {
          for (int s = 0; s < kAccelPetSkillSlots; s++) {
            const WORD word = current->GetPetSkill(s);
            // The low five bits of the word are the skill: 0x45 & 0x1F = 5. The button gets the
            // whole word, not just these bits.
            if ((word & 0x1F) != skill) continue;
            value = word;
            ownerId = static_cast<int>(current->GetSerial());
            break;
          }
        }
      }
      pet->m_nOwnerId = ownerId;
      pet->SetSkillValue(value);
      pet->Move(kAccelSlotX, m_nStep * i + kAccelSlotY);
    }
  }
}

void CAccelWndQ::PageOver() {
  GUARD("CAccelWndQ::PageOver");
  // Stepping past the last page closes the bar instead of wrapping round to page 0.
  if (m_nCurPage >= m_nPageCount - 1) {
    PostWnd(WND_ACCEL, 0, 0);
  } else {
    int next = m_nCurPage + 1;
    // In an arena the step from the item page goes straight to the arena page.
    if (next == 1 && AccelArenaMap()) next = kArenaPage;
    SwitchToPage(next);
    SetShow(1);
    SetEnable(1);
  }
  PostWnd(WND_ACCEL_EXT, 1, 0);
}

void CAccelWndQ::DropSkill(intptr_t type, intptr_t data) {
  CMagicDataMgr* magic = AccelMagic();
  // Skills can be dropped only on pages 1 and 2; elsewhere the selection is left as it is.
  if (!magic || !CMagicDataMgr::GetCastSkill() || (m_nCurPage != 1 && m_nCurPage != 2)) return;
  SCastInfo cast;
  CMagicDataMgr::GetCastInfo(cast);
  const int x = AccelPointerX(), y = AccelPointerY();
  const auto* sender = reinterpret_cast<const CControl*>(data);
  (void)type;
  int slot = -1;
  const CControl* target = nullptr;
  // Both kinds of button share a slot, so the kind of the picked skill decides which array is
  // searched.
  if (cast.nKind == CAST_OWN_SKILL && (slot = AccelSlotAt(m_pSkills, x, y)) >= 0) target = m_pSkills[slot];
  if (cast.nKind == CAST_PET_SKILL && (slot = AccelSlotAt(m_pPetSkills, x, y)) >= 0) target = m_pPetSkills[slot];
  // Releasing on the button that sent the message counts as no target, so a plain click rebinds
  // nothing. A drop on slot 2 gives key 3.
  const int key = target && target != sender ? slot + 1 : 0;
  if (key > 0) {
    magic->BindPickedSkill(key);
  } else if (cast.nFrom == kAccelFromBar && !HitTest(x, y)) {
    magic->BindPickedSkill(0);
  }
  // The selection ends whether or not anything was bound; its details were read into cast
  // beforehand.
  CMagicDataMgr::SelectCastSkill(0, 0, 0, 0, -9999, -9999);
}

void CAccelWndQ::FollowMap() {
  if (AccelArenaMap()) {
    PostWnd(WND_ACCEL, 2, kArenaPage);
    UpdateSkillSlots();
    return;
  }
  // The saved page is used once and then cleared, so later skill-list updates leave the player's
  // chosen page alone.
  if (CPKMgr::SavedAccelPage >= 0) {
    SwitchToPage(CPKMgr::SavedAccelPage);
    CPKMgr::SavedAccelPage = -1;
  }
  UpdateSkillSlots();
}

bool CAccelWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CAccelWndQ::Msg");
  switch (code) {
    case CN_CLICK:
      return true;
    case CN_SKILL_PRESS: {
      const auto* from = reinterpret_cast<const CControl*>(data);
      // The high part of type is the kind: 0x10000 gives 1, an own skill, and 0x20000 gives 2, a
      // pet skill. The sender's class is checked before each cast, and an empty button picks
      // nothing up.
      int kind = static_cast<int>(type >> 16), skill = 0;
      if (kind == 1 && from && from->IsKindOf(&CCtrlSkillButton::s_TagClass)) {
        skill = static_cast<const CCtrlSkillButton*>(from)->m_wSkillId;
      } else if (kind == 2 && from && from->IsKindOf(&CCtrlPetSkillBt::s_TagClass)) {
        skill = static_cast<const CCtrlPetSkillBt*>(from)->GetSkillValue() & 0x1F;
      }
      if (skill) {
        CMagicDataMgr::SelectCastSkill(kind, skill, kAccelFromBar, 1, AccelPointerX(), AccelPointerY());
      }
      return true;
    }
    case CN_SKILL_RELEASE:
    case MW_ACCEL_WND:
      DropSkill(type, data);
      return true;
    case MW_UPDATE_SKILL_LIST:
    case MW_BROADCAST_ARENA:
      FollowMap();
      return true;
    default:
      return CCtrlWindowS::Msg(code, type, data);
  }
}

void CAccelWndQ::Draw() {
  GUARD("CAccelWndQ::Draw");
  CCtrlWindowS::Draw();
  // Drawn after the base class so that the texture lies on top.
  if (m_pStateTex[1] && g_pGraphic) g_pGraphic->DrawTex(m_nScreenX, m_nScreenY, m_pStateTex[1], 0xFFFFFFFF);
}

// The same message as stepping past the last page, so both ways of closing go through one handler.
void CAccelWndQ::OnClickCloseButton() { PostWnd(WND_ACCEL, 0, 0); }

// ---- the extension bar ----------------------------------------------------------

CAccelExtWnd::CAccelExtWnd() {
  FlagClassOnce<CAccelExtWnd>();
  SetClassPos(AccelNarrowScreen() ? -88 : -104, 0);
  SetClassFrame(AccelNarrowScreen() ? 172 : 173);
}

void CAccelExtWnd::OnCreate() {
  GUARD("CAccelExtWnd::OnCreate");
  const int step = AccelNarrowScreen() ? kAccelExtNarrowStep : kAccelExtWideStep;
  // These icons use the same pack and slot numbers, from 0 up, as page 0 of the main bar, so both
  // show the same items. Slot 2 is at y = 8 + 2 * 45 = 98, or 80 with the narrow step.
  for (int i = 0; i < kSlots; i++) m_pItems[i] = AccelAddItemSlot(this, kAccelExtX, kAccelExtY + i * step, i);
}
