// What the HUD and the root window ask of the local player's helper: the
// current pet's skills, the automatic marbles, item use by serial, the
// player menu on another character and money moves; and the auto-play values
// the automatic pick-up settings read.
#include <string>

#include "chat/TalkMgr.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/game/GlobalData.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

struct SHelperHudState {
  int nAutoHoodle = 0;
  int nHoodleUses = 0;
  DWORD dwLastUsedItem = 0;
  std::string strLastAccelMenu;
  std::string strLastGoldMove;
  WORD wMinDura = 0;
  bool bSmartMail = false;
};

SHelperHudState& HudState() {
  static SHelperHudState state;
  return state;
}

constexpr int kGoldAlertChannel = 12;
constexpr DWORD kGoldAlertColour = 0;
constexpr int kItemPacks = 53;  // packs 0 to 52

// The chat line of a place that holds less money than asked.
const char* const kShortOfGold[] = {"你身边没有这么多钱!", "你仓库没有这么多钱!", "你保保箱没有这么多钱!"};

}  // namespace

void CSelfHelper::UsePetSkill(int skill) {
  const tagGood* pet = FindCurPet();
  if (!pet || !g_pGameControl) return;
  g_pGameControl->SEND_PetSkill(static_cast<int32_t>(pet->GetSerial()), 1, static_cast<WORD>(skill), 0, 0);
}

void CSelfHelper::SetAutoHoodle(int kind) {
  HudState().nAutoHoodle = kind;
  if (g_pCharacter) g_pCharacter->m_Values.bSmartMarbles = kind != 0;
}

int CSelfHelper::GetAutoHoodle() { return HudState().nAutoHoodle; }

bool CSelfHelper::CallUseHoodle() {
  HudState().nHoodleUses++;
  return true;
}

int CSelfHelper::HoodleUses() { return HudState().nHoodleUses; }

bool CSelfHelper::UseItem(DWORD serial) {
  if (!serial || CheckSubmit()) return false;
  for (int pack = 0; pack < kItemPacks; pack++) {
    tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
    const int slots = head ? CCtrlGoodIcon::FindPackMax(pack) : 0;
    for (int i = 0; i < slots; i++) {
      if (head[i].GetSerial() != serial) continue;
      HudState().dwLastUsedItem = serial;
      return true;
    }
  }
  return false;
}

DWORD CSelfHelper::LastUsedItem() { return HudState().dwLastUsedItem; }

void CSelfHelper::ExecuteAccelMenu(DWORD id, int entry) {
  if (g_pCharacter && id == static_cast<DWORD>(g_pCharacter->m_nId)) return;
  HudState().strLastAccelMenu = std::to_string(id) + ":" + std::to_string(entry);
}

const std::string& CSelfHelper::LastAccelMenu() { return HudState().strLastAccelMenu; }

void CSelfHelper::SendGoldMove(int kind, intptr_t, int amount) {
  if (kind < 1 || kind > 3 || !g_pCharacter) return;
  // Only the carried money is kept yet; the store and the safe box hold none.
  const int held = kind == 1 ? g_pCharacter->GetCurrencyAmount(0) : 0;
  if (held < amount) {
    if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(kGoldAlertChannel, kShortOfGold[kind - 1], kGoldAlertColour);
    return;
  }
  HudState().strLastGoldMove = std::to_string(kind) + ":" + std::to_string(amount);
}

const std::string& CSelfHelper::LastGoldMove() { return HudState().strLastGoldMove; }

WORD CAutoFight::GetMinDura() { return HudState().wMinDura; }

void CAutoFight::SetMinDura(WORD dura) { HudState().wMinDura = dura; }

bool CAutoSendMail::IsActive() { return HudState().bSmartMail; }

void CAutoSendMail::SetActive(bool on) { HudState().bSmartMail = on; }
