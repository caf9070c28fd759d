// CGameWnd: the keys in the world. F1-F7 cast the skill bound to the key of
// the map's key page (a pet skill through the pet), the release of F1-F8 ends
// a held skill 37, Shift and A start or pause the chase or the follow,
// Delete switches the auto-fight's statistics and Ctrl+W shows only the NPCs.
// Also the pick-up of the ground items around the player (code 2314).
#include <cstdint>

#include "model/character/PetRequest.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/game/GlobalData.h"
#include "model/house/HouseData.h"
#include "engine/game/RootPost.h"
#include "model/character/PetPortraits.h"
#include "net/GameControl.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicDataMgr.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "worldview/GameWnd.h"

namespace {

// Virtual keys of the world view.
enum : int {
  kWorldKeyShift = 16,
  kWorldKeyDelete = 46,
  kWorldKeyA = 'A',
  kWorldKeyW = 'W',
  kWorldKeyF1 = 112,
  kWorldKeyF7 = 118,
  kWorldKeyF8 = 119,
};
constexpr int kSkillKeyBase = kWorldKeyF1 - 1;  // F<n> is key number n
constexpr DWORD kKeysNoInputState = 0x8;
constexpr BYTE kKeysNoSkillLooks = 4;  // the appearance kind that casts nothing
constexpr DWORD kPetKeyGapMs = 1000;
constexpr int kHeldSkill = 37;
constexpr int kPetCastSkill = 1;
constexpr UINT kClosePetWindowCode = 796;

bool KeyCtrl() { return g_pInput && g_pInput->IsCtrlDown(); }
bool KeyAlt() { return g_pInput && g_pInput->IsAltDown(); }
bool KeyShift() { return g_pInput && g_pInput->IsShiftDown(); }

// The pending input action and the copy of the last one taken, both cleared:
// a chase or follow that starts again decides the next step afresh.
void ForgetInputActions(CCharacter& me) {
  me.ClearPendingAction();
  InitNextAction(&me.m_LastOwnAction);
}

// The skill the current pet skill window serves (0: none open).
int OpenPetWindowCode() { return g_pOpenPetSkillKind ? *g_pOpenPetSkillKind : 0; }

}  // namespace

bool CGameWnd::OnKeyDown(int, intptr_t param) {
  GUARD("CGameWnd::OnKeyDown");
  const int key = static_cast<int>(param & 0xFF);
  if (CHouseScene::OnKeyDown(key)) return true;
  switch (key) {
    case kWorldKeyShift:
      if (!m_Chase.bOn || KeyAlt() || KeyCtrl()) return false;
      ToggleChase();
      return true;
    case kWorldKeyDelete:
      CAutoFight::ToggleShowStat();
      return true;
    case kWorldKeyA:
      if (KeyAlt() || KeyCtrl() || KeyShift()) return false;
      return ToggleChaseOrFollow();
    case kWorldKeyW:
      return SwitchOnlyShowNPC();
    default:
      if (key >= kWorldKeyF1 && key <= kWorldKeyF7) return SkillKey(key - kSkillKeyBase);
      return false;
  }
}

void CGameWnd::ToggleChase() {
  if (m_Chase.pTarget && g_pCharacter) g_pCharacter->m_dwSelTarget = m_Chase.dwTarget;
  m_Chase.bStarted = !m_Chase.bStarted;
  if (m_Chase.bStarted && g_pCharacter) ForgetInputActions(*g_pCharacter);
}

// A: the chase on a PK map, else the follow; false when neither is set.
bool CGameWnd::ToggleChaseOrFollow() {
  if (!g_pCharacter) return false;
  if (CPKMgr::IsPKMapType(g_pCharacter->GetMapPKType()) && m_Chase.bOn) {
    ToggleChase();
    return true;
  }
  if (!m_Follow.bOn) return false;
  m_Follow.bStarted = !m_Follow.bStarted;
  if (m_Follow.bStarted) ForgetInputActions(*g_pCharacter);
  return true;
}

// F<n>: the skill bound to key n on the map's key page (PK maps use keys
// 8-14). A player's skill is cast; a pet's goes to the pet at most once a
// second, or closes the pet window that belongs to it.
bool CGameWnd::SkillKey(int n) {
  if (!g_pCharacter) return false;
  CCharacter& me = *g_pCharacter;
  if ((me.GetStateBits() & kKeysNoInputState) || me.m_bDead) return false;
  if (m_Follow.bOn) m_Follow.bStarted = 0;
  if (me.InfoByte(PLAYER_LOOKS) == kKeysNoSkillLooks) return false;
  const int key = CMagicDataMgr::ShiftKeyPage(n, -1);
  int owner = 0, skill = 0;
  if (!me.m_MagicData.GetKeyMagic(key, owner, skill)) return true;
  if (owner == OWNER_PLAYER) {
    if (const tagKnownSkill* entry = me.m_MagicData.GetKeyMagicEntry(key)) FireMagic(entry);
    return true;
  }
  const DWORD now = GetTickCount();
  if (!me.m_SelfHelper.FindCurPetSkill(skill) || now - m_dwKeyMagicTime < kPetKeyGapMs) return true;
  m_dwKeyMagicTime = now;
  if (OpenPetWindowCode() == skill || (skill == kPetCastSkill && PetIsCastingSkill(kPetCastSkill))) {
    PostWnd(kClosePetWindowCode, 0, reinterpret_cast<intptr_t>(this));
  } else {
    me.m_SelfHelper.UsePetSkill(skill);
  }
  return true;
}

// The release of F1-F8 ends a held skill 37 when key n itself (no page shift)
// is bound to it; any of these keys clears the marker.
bool CGameWnd::OnKeyUp(int, intptr_t param) {
  GUARD("CGameWnd::OnKeyUp");
  const int key = static_cast<int>(param & 0xFF);
  if (key < kWorldKeyF1 || key > kWorldKeyF8) return false;
  if (m_bSkill37 && g_pCharacter) {
    CCharacter& me = *g_pCharacter;
    const tagKnownSkill* entry = me.m_MagicData.GetKeyMagicEntry(key - kSkillKeyBase);
    if (entry && entry->GetSkillId() == kHeldSkill) {
      m_dwKeyMagicTime = GetTickCount();
      if (me.m_MagicData.CanCast(entry, false)) {
        me.m_MagicShow.SelectMagic(kHeldSkill);
        if (g_pGameControl) g_pGameControl->SEND_Player_Quest_Magic(kHeldSkill, 1, 0);
      }
    }
  }
  m_bSkill37 = 0;
  return false;
}

bool CGameWnd::SwitchOnlyShowNPC() {
  GUARD("CGameWnd::SwitchOnlyShowNPC");
  if (!KeyCtrl() || KeyAlt() || KeyShift()) return false;
  m_bOnlyNpc = !m_bOnlyNpc;
  return true;
}

bool CGameWnd::GetDropedObject() {
  GUARD("CGameWnd::GetDropedObject");
  if (!g_pGameMap || !g_pGlobalData || !g_pGameControl) return true;
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      const int x = m_nCentreX + dx, y = m_nCentreY + dy;
      if (x <= 0 || y <= 0 || x >= g_pGameMap->m_nWidth || y >= g_pGameMap->m_nHeight) continue;
      if (g_pGlobalData->m_MapArray.GetTileGoods(x, y)) g_pGameControl->SEND_Object_Pickup(x, y);
    }
  }
  return true;
}
