#include "world/PlayerSeams.h"

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "world/Character.h"

namespace {

IPlayerSeams g_DefaultSeams;
IPlayerSeams* g_pSeams = &g_DefaultSeams;

}  // namespace

IPlayerSeams& PlayerSeams() { return *g_pSeams; }

void SetPlayerSeams(IPlayerSeams* seams) { g_pSeams = seams ? seams : &g_DefaultSeams; }

tagGood* IPlayerSeams::FindPackHead(int pack) { return CCtrlGoodIcon::FindPackHead(pack); }

int IPlayerSeams::FindPackMax(int pack) { return CCtrlGoodIcon::FindPackMax(pack); }

bool IPlayerSeams::IsUsableGood(const tagGood& good) { return good.GetSerial() != 0 && good.IsItem(); }

// The submitted copy goes back to its source slot when that is empty; the
// request that held it ends either way. The item on the mouse stays there.
void IPlayerSeams::ReturnItems(int pack, DWORD serial) {
  CCharacter* me = g_pCharacter;
  if (!me || pack != -1) return;
  tagGood& held = me->m_SubmitItem;
  if (!held.GetSerial() || (serial && held.GetSerial() != serial)) return;
  tagGood* head = FindPackHead(me->m_nSubmitCode);
  const int slot = me->m_nSubmitValue[0];
  if (head && slot >= 0 && slot < FindPackMax(me->m_nSubmitCode) && !head[slot].GetSerial()) head[slot].CopyFrom(held);
  me->m_SubmitItem.SetSerial(0);
}

void IPlayerSeams::SendGoodOperate(tagGood*, int, int, int, int, int, DWORD, DWORD) {}
void IPlayerSeams::SendDropGold(int, int) {}
void IPlayerSeams::SendEggPactExtDate() {}
void IPlayerSeams::SendGroupAdd(const char*) {}
void IPlayerSeams::SendTradeGoin(DWORD) {}
void IPlayerSeams::SendAddFriend(const char*) {}
void IPlayerSeams::SendBlockList(int) {}
void IPlayerSeams::SendPlayerFaceAction(int, int, DWORD) {}
bool IPlayerSeams::FireMagic(const tagKnownSkill*) { return false; }
bool IPlayerSeams::GetMouseTile(int&, int&) { return false; }
void IPlayerSeams::ReloadAutoPick(const char*) {}
bool IPlayerSeams::IsAutoPickFlagOn(int) { return false; }
void IPlayerSeams::SetAutoPickFlagOn(int, bool) {}
bool IPlayerSeams::IsUseSemiOn(const char*, int) { return false; }
void IPlayerSeams::ResetClothesLooks() {}
void IPlayerSeams::UpdateHousePrivacy() {}
void IPlayerSeams::ZerbMoveTo(const char*, const char*, int, int) {}
bool IPlayerSeams::IsMessengerInstalled() { return false; }
bool IPlayerSeams::IsMessengerFriend(const char*) { return false; }
bool IPlayerSeams::IsTrading() { return false; }
bool IPlayerSeams::IsNpcWndOpen() { return false; }
DWORD IPlayerSeams::GetMarketNpc() { return 0; }
bool IPlayerSeams::GetPigValue(int, int&, int&) { return false; }
