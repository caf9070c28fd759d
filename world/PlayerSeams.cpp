// The program's own answers to what the local player and its helper ask
// (world/PlayerSeams.h), and the one object that answers: the program's, or
// the one a test puts in its place. The answers read the item packs, the
// settings, the feature states and the message builders; what only a window
// knows (the world view's cast and pointer tile, an open trade or NPC
// window) they ask of the main window, and answer "no" while there is none.
#include "world/PlayerSeams.h"

#include "data/Good.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootWindow.h"
#include "model/character/ClothesMgr.h"
#include "model/character/DecoRules.h"
#include "model/chat/ZerbOrvek.h"
#include "model/events/PigData.h"
#include "model/house/HouseMiscMgr.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/GoodPacks.h"

namespace {

IPlayerSeams g_DefaultSeams;
IPlayerSeams* g_pSeams = &g_DefaultSeams;

}  // namespace

IPlayerSeams& PlayerSeams() { return *g_pSeams; }

void SetPlayerSeams(IPlayerSeams* seams) { g_pSeams = seams ? seams : &g_DefaultSeams; }

tagGood* IPlayerSeams::FindPackHead(int pack) { return CGoodPacks::FindPackHead(pack); }

int IPlayerSeams::FindPackMax(int pack) { return CGoodPacks::FindPackMax(pack); }

bool IPlayerSeams::IsUsableGood(const tagGood& good) { return CGoodPacks::IsUsableGood(&good); }

void IPlayerSeams::ReturnItems(int pack, DWORD serial) { CGoodPacks::ReturnItems(pack, serial); }

void IPlayerSeams::SendGoodOperate(tagGood* good, int fromPack, int fromSlot, int toPack, int toSlot, int amount,
                                   DWORD extra, DWORD targetSerial) {
  if (g_pGameControl) {
    g_pGameControl->SEND_Good_Operate(good, fromPack, fromSlot, toPack, toSlot, static_cast<WORD>(amount), extra,
                                      targetSerial);
  }
}

void IPlayerSeams::SendTradeTackin(const tagGood& good) {
  if (g_pGameControl) g_pGameControl->SEND_Trade_Object_Tackin(good);
}

void IPlayerSeams::SendTradeTackout(tagGood* good, int slot) {
  if (g_pGameControl) g_pGameControl->SEND_Trade_Object_Tackout(good, slot);
}

void IPlayerSeams::SendCombineGood(DWORD target, DWORD source, WORD packs, WORD amount) {
  if (g_pGameControl) g_pGameControl->SEND_Combine_Good(static_cast<int32_t>(target), source, packs, amount);
}

void IPlayerSeams::SendDropGold(int amount, int operation) {
  if (g_pGameControl) g_pGameControl->SEND_Drop_Gold(amount, static_cast<WORD>(operation));
}

void IPlayerSeams::SendEggPactExtDate() {
  if (g_pGameControl) g_pGameControl->SEND_EGGPACT_EXTDATE();
}
void IPlayerSeams::SendGroupAdd(const char* name) {
  if (g_pGameControl && name) g_pGameControl->SEND_Group_Add(name);
}
void IPlayerSeams::SendTradeGoin(DWORD target) {
  if (g_pGameControl) g_pGameControl->SEND_Trade_Goin(static_cast<int32_t>(target));
}
void IPlayerSeams::SendAddFriend(const char* name) {
  if (g_pGameControl && name) g_pGameControl->SEND_Add_Friend(name);
}
void IPlayerSeams::SendBlockList(int flag) {
  if (g_pGameControl) g_pGameControl->SEND_Block_List(flag != 0);
}
void IPlayerSeams::SendPlayerFaceAction(int action, int dir, DWORD target) {
  if (g_pGameControl) {
    g_pGameControl->SEND_Player_Face_Action(static_cast<WORD>(action), dir, static_cast<int32_t>(target));
  }
}

// The world view casts and knows the tile under the pointer; nothing while it is closed.
bool IPlayerSeams::FireMagic(const tagKnownSkill* skill) {
  IRootWindow* root = RootWindow();
  return root && root->FireMagic(skill);
}
bool IPlayerSeams::GetMouseTile(int& x, int& y) {
  IRootWindow* root = RootWindow();
  return root && root->MouseTile(x, y);
}
// Another character's own automatic pick-up settings over the defaults.
void IPlayerSeams::ReloadAutoPick(const char* name) {
  if (!g_pGlobalData) return;
  CXmlAutoPickMgr& autoPick = g_pGlobalData->m_AutoPick;
  autoPick.ClearConfig();
  autoPick.ReadConfig();
  autoPick.m_strConfigName = name ? name : "";
}
bool IPlayerSeams::IsAutoPickFlagOn(int bit) { return g_pGlobalData && g_pGlobalData->m_AutoPick.IsAutoFlagOn(bit); }
void IPlayerSeams::SetAutoPickFlagOn(int bit, bool on) {
  if (g_pGlobalData) g_pGlobalData->m_AutoPick.SetAutoFlagOn(bit, on);
}
// The settings know a half-made potion by its name whichever gauge it fills.
bool IPlayerSeams::IsUseSemiOn(const char* name, int) {
  return g_pGlobalData && g_pGlobalData->m_AutoPick.IsUseSemiOn(name) != 0;
}
// The wardrobe's try-on figure follows the player's own looks, open or not.
void IPlayerSeams::ResetClothesLooks() {
  if (g_ClothesMgr.m_nOwnerId == 0) g_ClothesMgr.ResetLooks(0);
}
// The house windows' operation mode follows the player's options.
void IPlayerSeams::UpdateHousePrivacy() { CHouseMiscMgr::UpdateWndOperPrivacy(); }
// The messenger takes no place without a display name, nor one that is a bare number.
void IPlayerSeams::ZerbMoveTo(const char* mapDisplayName, const char*, int x, int y) {
  if (!mapDisplayName || !*mapDisplayName || (*mapDisplayName >= '0' && *mapDisplayName <= '9')) return;
  CZerbOrvek::ZERB_moveto(mapDisplayName, g_pGameMap ? g_pGameMap->GetMapName() : "", x, y);
}
bool IPlayerSeams::IsMessengerInstalled() { return CZerbOrvek::GetInstalled() != 0; }
bool IPlayerSeams::IsMessengerFriend(const char* name) { return CZerbOrvek::IsGameFriend(name); }
bool IPlayerSeams::IsMessengerOnline(const char* name) { return CZerbOrvek::IsGameFriendOnline(name); }
void IPlayerSeams::ZerbOtherMoveTo(const char* roleName, const char* mapDisplayName, const char* mapName, int x,
                                   int y) {
  CZerbOrvek::ZERB_otherMoveto(roleName, mapDisplayName, mapName, x, y);
}
void IPlayerSeams::ZerbDisappear(const char* roleName) { CZerbOrvek::ZERB_someOneDisappear(roleName); }
void IPlayerSeams::QueryMessengerPeer(const char* name, int key0, int key1, DWORD bits) {
  CZerbOrvek::QueryPeerIM(name, key0, key1, bits);
}
void IPlayerSeams::MessengerMenu(int command, const char* name, int key0, int key1, void* owner) {
  CZerbOrvek::ContextMenu(command, name, key0, key1, 0, owner);
}
// A trade runs while its window is open.
bool IPlayerSeams::IsTrading() {
  IRootWindow* root = RootWindow();
  return root && root->IsTradeWndOpen();
}
bool IPlayerSeams::IsNpcWndOpen() {
  IRootWindow* root = RootWindow();
  return root && root->IsNpcWndOpen();
}
DWORD IPlayerSeams::GetMarketNpc() { return g_pCharacter ? g_pCharacter->m_Market.m_dwMarketId : 0; }
int IPlayerSeams::GetDecoOperType(const tagGood& good) { return CDecoRules::GetDecoOperType(&good); }
bool IPlayerSeams::IsDecoUsable(const tagGood& good, int slot) { return CDecoRules::IsUsable(&good, slot); }
DWORD IPlayerSeams::GetShownEmployee() { return g_RestaurantEquipMgr.GetCurEmployeeId(); }
bool IPlayerSeams::GetPigValue(int kind, int& value, int& maximum) {
  if (!g_PigData.m_bDataReceived) return false;
  value = kind == 0 ? g_PigData.Growth() : g_PigData.Satiety();
  maximum = kind == 0 ? g_PigData.GrowthLimit() : g_PigData.SatietyLimit();
  return true;
}
