#include "support/app/GameState.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "model/character/ClothesMgr.h"
#include "model/character/PetRequest.h"
#include "chat/SelfDBlockData.h"
#include "model/chat/ZerbOrvek.h"
#include "platform/modules/Messenger.h"
#include "engine/game/GlobalData.h"
#include "data/PackContents.h"
#include "engine/game/GameData.h"
#include "mainwnd/GameSteps.h"
#include "model/events/EventData.h"
#include "model/events/TreasureBox.h"
#include "garden/GardenMgr.h"
#include "model/house/HouseData.h"
#include "house/MouseGame.h"
#include "mainwnd/ArrangePlayer.h"
#include "mainwnd/BlessBulletinWnd.h"
#include "controls/AutoTip.h"
#include "controls/CtrlMsgBoxQ.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/NewbiePrompt.h"
#include "character/RebirthMgr.h"
#include "model/pk/PKMgr.h"
#include "model/requests/ItemRequests.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "controls/EmbedIE.h"
#include "model/shop/ExchangeState.h"
#include "shop/HotItems.h"
#include "shop/TicketChange.h"
#include "model/shop/ShopData.h"
#include "model/shop/TradeHelperNew.h"
#include "model/social/NameLists.h"
#include "social/ServerLists.h"
#include "social/SocialData.h"
#include "social/TeamRooms.h"
#include "world/AutoFight.h"
#include "world/AutoFightState.h"
#include "world/SelfHelper.h"

namespace test {

namespace {

void ResetEventRecords() {
  g_TreasureBox = CTreasureBoxMgr();
  g_CapsuleBox = CTreasureBoxMgr();
  g_PigData = PigData();
  g_CountDownReliveMgr = CCountDownReliveMgr();
  g_VolcanoTeamAdcMgr.Clear();
  g_VolcanoIslandMgr = CVolcanoIslandMgr();
  g_XmlVolcanoMgr.Clear();
  g_XmlVolcanoMgr.m_strCustom.clear();
  // A hook set by one test would otherwise still be called during the next, when the objects it
  // used may be gone.
  SetTeamMemberPosHook(nullptr);
  g_TreasureGridMgr = CTreasureGridMgr();
  g_HundredGridMgr = CHundredGridMgr();
  CTreasureBoxRecMgr::Clear();
}

void ResetHouseRecords() {
  CHouseScene::SetInHouse(0);
  CHouseScene::EndEdit();
  CHouseScene::Reset();
  CDoodadAppearMgr::Clear();
  CHouseMiscMgr::ClearWndFx();
  CHouseMiscMgr::Clear();
  CHomeDetailMgr::Property().Clear();
  CHomeDetailMgr::PopRand().Clear();
  CHouseSearchMgr::Clear();
  CFireplaceTransportMgr::Reset();
  CPointingTransportMgr::Reset();
  g_nTransportMarkerFollow = 0;
  MouseGameData::Clear();
  CFurUpgradeMgr::Reset();
  TakeHouseText();
}

void ResetServiceRecords() {
  CEmbedIE::GetInstance()->DestroyGUIDPage();  // the host owns its hidden page
  *CEmbedIE::GetInstance() = CEmbedIE();
  CGardenMgr::Construct();
  RenewRestaurants();
  g_RestaurantEquipMgr.Clear();
  CHotItemMgr::ClearAll();
  CTicketChangeMgr::Clear();
  {
    // The new mall's model lives for the program: all it holds goes.
    CTradeHelper::UseNewMall = false;
    // The mall is reached through a pointer and emptied in place, so code that holds that pointer
    // goes on seeing the same object.
    CTradeHelperNew& mall = *CTradeHelperNew::Self();
    mall.Clear();
    for (auto& list : mall.m_TypeLists) list.clear();
    mall.m_CutPrice.clear();
    mall.SetCommend(nullptr, 0);
    mall.m_nColumns = mall.m_nRows = mall.m_nPageGoods = 1;
    mall.m_nShelfStyle = CTradeHelperNew::STYLE_ICON;
    mall.m_dwRequestTick = 0;
    mall.m_nMenuFlagA = mall.m_nMenuFlagB = 0;  // kept by Clear, as the rankings
    std::memset(mall.m_szRankNames, 0, sizeof mall.m_szRankNames);
  }
  CXmasBlessMgr::Clear();
  g_NewbiePromptMsgMgr = CNewbiePromptMsgMgr();
  CBlessBulletinWnd::Offer() = SBlessBulletinOffer();
  CArrangePlayerMgr::s_Players.clear();
  CPKMgr::SavedAccelPage = -2;
  CPKMgr::Clear();
  // The messenger: unbound, logged out, switched off.
  CZerbOrvek::s = CZerbOrvek::SState{};
  CZerbOrvek::s_nGameFriendRequests = 0;
  g_bIMEnable = 0;
  platform::ResetMessengerProcs();
  platform::ResetMessengerStandIn();
}

void ResetPetAndPackRecords() {
  CPetRunMgr::Clear();
  PetRequestBuffer().clear();
  StorePetPositionText("");
  OtherPetSaleMode() = 0;
  g_ClothesMgr.Clear();
  g_dwClothesRequest = 0;  // no wardrobe request waits for its answer
  g_PackTrailer = SPackTrailer();
}

// The NPC, trade and social families' game-wide records (the NPC menu
// states beyond the one a login empties, the server lists, the team rooms,
// the searches and the messenger's friends).
void ResetNpcAndSocialRecords() {
  // The reset may run before the game data is made; there are no exchange states to empty then.
  if (g_pGameData) {
    for (SExchangeState& state : g_pGameData->m_ExchangeState) state = SExchangeState();
  }
  CGiftMgr::Instance().Clear();
  CVoteMgr::Instance().Clear();
  CWeddingListMgr::Instance().Clear();
  CCommonListMgr::Instance().Clear();
  CCommonListMgr::Instance().m_strNote.clear();
  CTeamRoomMgr::Instance().Clear();
  CTeamMemberMgr::Instance().Clear();
  CSelfDBlockData::Instance().Clear();
  CPLayerSearchMgr::Instance().ClearSearchData();
  std::fill(std::begin(CPLayerSearchMgr::Instance().m_Ranking), std::end(CPLayerSearchMgr::Instance().m_Ranking), BYTE{0});
  if (g_pGlobalData) {
    for (CNameGroup& groups : g_pGlobalData->m_NameGroup) groups.Clear();
    g_pGlobalData->m_NameCard.ClearInfo();
  }
}

// Has the shape the check hook wants, a plain function without state, so the list it writes to has
// to be reachable through AutoFightChecks.
void NoteAutoFightCheck(const std::string& check) { AutoFightChecks().push_back(check); }

}  // namespace

// Hands out the live list, not a copy: the hook appends to it and each reset empties it, so a
// reference kept over a reset sees the new checks. The list is made on the first call, whatever
// order the globals are built in.
std::vector<std::string>& AutoFightChecks() {
  static std::vector<std::string> checks;
  return checks;
}

// Each manager is destroyed and built again in its own storage. The address stays the same, so
// references to the globals remain good, but pointers to anything the managers held do not. The
// destructor has to come first, or what the old object owned would be lost.
void RenewRestaurants() {
  g_RestaurantMgr.~CRestaurantMgr();
  new (&g_RestaurantMgr) CRestaurantMgr();
  g_XmlRestaurantMgr.~CXmlRestaurantMgr();
  new (&g_XmlRestaurantMgr) CXmlRestaurantMgr();
}

void ResetGameWideState() {
  ResetGameData();
  ResetEventRecords();
  ResetHouseRecords();
  ResetServiceRecords();
  ResetPetAndPackRecords();
  ResetNpcAndSocialRecords();
  CSelfHelper::FrameMsgs().clear();
  AutoFightChecks().clear();
  // Set on every reset, so that a test which put in its own hook does not take the recording away
  // from later ones.
  CAutoFight::SetCheckHook(&NoteAutoFightCheck);
  // The hunt's state (its stop reason is read by the login road), keeping the
  // router and patrol the world view made.
  {
    // The assignment below overwrites the whole state, these two pointers included, so they are
    // held aside and put back; without that the world view's router and patrol would be out of the
    // hunt's reach.
    SAutoFightState& fight = AutoFightState();
    CAutoMapRouting* routing = fight.pRouting;
    CAutoPatrolKillMonster* patrol = fight.pPatrol;
    fight = SAutoFightState();
    fight.pRouting = routing;
    fight.pPatrol = patrol;
  }
  g_RebirthMgr = CRebirthMgr();
  g_ServerMsgBoxRecord = SServerMsgBoxRecord();
  // The tips on screen: the tests' clocks stand, so none would run out, and a
  // list left full would take no more.
  g_AutoTip.RemoveAllTips();
}

}  // namespace test

namespace test {

void LogInMessenger(const char* name) {
  g_bIMEnable = 1;
  platform::ResetMessengerStandIn();
  CZerbOrvek::Init("test");
  CZerbOrvek::StartService("account", "server", 0, "127.0.0.1", 7000, "area", 0, name, 0);
  platform::MessengerStandIn().calls.clear();
}

std::string MessengerCall(const char* op) { return platform::MessengerStandIn().Last(op); }

}  // namespace test
