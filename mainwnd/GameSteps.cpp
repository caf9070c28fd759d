/*
 * Walks a fixed table of named steps to bring the data of one login back to empty, and offers the
 * loop and a few shared pieces to other sequences. ResetGameData checks that the player and the
 * global object exist, then passes the table to RunSteps, which announces a step through
 * ReportGameStep and then calls its function. The steps capture nothing and reach their objects
 * through the global pointers when they run, so building the table touches no game object. Two
 * steps hand a text file's path to Init instead of clearing something.
 */
#include "mainwnd/GameSteps.h"

#include "model/chat/TalkMgr.h"
#include "character/PackMonitor.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/events/EventData.h"
#include "model/help/HelpState.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HouseData.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/pk/PKMgr.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

// The extern declarations in the header give these const arrays external linkage; without them
// each would be private to this file and the other sequences could not link to it.
const char kImportHelpPath[] = "../data/help/importhelp.txt";
const char kLocalTipsPath[] = "../data/help/localtips.txt";

namespace {

// A single slot: setting another observer replaces the former one, and null turns reporting off.
GameObjectsObserver g_pfnObserver = nullptr;

// Neither accessor tests its pointer, so whoever runs a step must have made sure that the object
// exists.
CCharacter& Player() { return *g_pCharacter; }
CGlobalData& Global() { return *g_pGlobalData; }

// ResetGameData, in this order.
const SGameStep kResetSteps[] = {
    {"CCharacter::Clear", [](const char*) {
       Player().Clear();
       Global().ClearShortTexts();
     }},
    {"CCharacter::ClearPacks", [](const char*) {
       Player().ClearPacks();
       ClearGoods(Global().m_StallGoods, 32);
     }},
    {"tagOtherPetInfo::Clear", [](const char*) {
       Global().m_OtherPetInfo.Clear();
       Global().m_OPInfo.Clear();
       ClearGoods(Global().m_OPEquip, 19);
       ClearGoods(Global().m_OPRidePets, 2);
       ClearGoods(Global().m_FurtherGoods, 39);
       Global().m_OPPet.Clear();
     }},
    {"CGameData::TeamMembers", [](const char*) {
       // ResetGameData does not test this pointer, so the step does it itself; without game data
       // it is still reported but changes nothing.
       if (g_pGameData) g_pGameData->m_TeamMembers.clear();
     }},
    {"CSelfHelper::EndSubmit", [](const char*) { Player().m_SelfHelper.EndSubmit(); }},
    {"ClearHouseScene", [](const char*) { ClearHouseScene(); }},
    {"CMarketMgr::Reset", [](const char*) { Player().m_Market.Reset(0); }},
    {"CMagicShowControl::FreeAllShows", [](const char*) { Player().m_MagicShow.FreeAllShows(); }},
    {"CMagicDataMgr::ShutDown", [](const char*) { Player().m_MagicData.ShutDown(); }},
    {"CNameGroup::Clear", ClearNameGroups},
    {"CNameCard::ClearInfo", ClearNameCards},
    {"CGuildListMgr::ClearData", [](const char*) { Global().m_GuildList.ClearData(); }},
    {"CMissionMgr::ClearAll", [](const char*) { CMissionMgr::ClearAll(); }},
    {"CLoverDataMgr::Clear", [](const char*) { Player().m_LoverData.Clear(0); }},
    {"CTalkMgr::Clear", [](const char*) { Global().m_TalkMgr.Clear(kChatChannels); }},
    {"CTargetMgr::Clear", [](const char*) { Player().m_TargetMgr.Clear(); }},
    {"CPKMgr::Clear", [](const char*) { CPKMgr::Clear(); }},
    {"CTradeHelper::Clear", [](const char*) { Global().m_TradeHelper.Clear(); }},
    {kImportHelpPath, [](const char* p) { Global().m_ImportHelp.Init(p); }},
    {kLocalTipsPath, [](const char* p) { Global().m_AssTip.Init(p); }},
    {"CZerbOrvek::StopService", [](const char*) { CZerbOrvek::StopService(); }},
    {"CYuanBaoMgr::Clear", [](const char*) { Player().m_YuanBao.Clear(); }},
    {"CSelfHelper::Clear", [](const char*) { Player().m_SelfHelper.Clear(); }},
    {"CShopMgr::Clear", [](const char*) { Global().m_ShopMgr.Clear(); }},
    {"CExtraMsgMgr::Clear", [](const char*) { Global().m_ExtraMsg.Clear(); }},
    {"CActivityBulletinMgr::Clear", [](const char*) { Global().m_ActivityBulletin.Clear(); }},
    {"CACMethodMgr::ResetUse", [](const char*) { Player().m_ACMethodMgr.ResetUse(); }},
    {"CXmlAutoPickMgr::SetStateFlag", [](const char*) { Global().m_AutoPick.SetStateFlag(0, true); }},
    {"CMsgBoxMgr::Clear", [](const char*) { CMsgBoxMgr::Clear(); }},
    {"CGlobalData::LinkResources", [](const char*) { Global().m_LinkResources.clear(); }},
    {"CTextContext::Clear", [](const char*) { Global().m_Board.Clear(); }},
    {"CNewBieGuide::Clear", [](const char*) {
       g_HouseGuide.Clear();
       g_NewBieGuide.Clear();
     }},
    {"CConfigData::PopScrSaver", [](const char*) {
       if (!g_pGameData) return;
       // The work is in the condition: entries are popped until the call returns false, so the
       // body stays empty. The light is restored once after that, even when nothing was popped.
       while (g_pGameData->m_Config.PopScrSaver(true)) {
       }
       g_pGameData->m_Config.RestoreLight(true);
     }},
    {"CHomeHelpMgr::ClearCardInfo", [](const char*) { CHomeHelpMgr::ClearCardInfo(); }},
    {"CHouseMiscMgr::Clear", [](const char*) { CHouseMiscMgr::Clear(); }},
    {"CVolcanoIslandMgr::Reset", [](const char*) { g_VolcanoIslandMgr.Reset(); }},
    {"CPackMonitor::Reset", [](const char*) { CPackMonitor::Reset(); }},
};

}  // namespace

// A count of 0 runs nothing. Each entry needs a function, as it is called without a null test.
void RunSteps(const SGameStep* steps, int count) {
  for (int i = 0; i < count; i++) {
    // The report comes before the call, so the observer hears the name while the step's effect is
    // still to come, and a step that fails is the last one reported.
    ReportGameStep(steps[i].szName);
    // The step gets its own name, which keeps the reported path and the path used the same: for
    // kImportHelpPath the observer and Init receive the same string.
    steps[i].pfn(steps[i].szName);
  }
}

void ReportGameStep(const char* name) {
  if (g_pfnObserver) g_pfnObserver(name);
}

void SetGameObjectsObserver(GameObjectsObserver observer) { g_pfnObserver = observer; }

// The unused parameter gives the function the signature of a step, so that a table can name it
// directly. It needs only the global object.
void ClearNameGroups(const char*) {
  Global().m_NameGroup[0].Clear();
  Global().m_NameGroup[1].Clear();
}

// The player's name card and the one of the game-wide object.
void ClearNameCards(const char*) {
  // Unlike ClearNameGroups, this needs the player to exist as well as the global object.
  Player().m_NameCard.ClearInfo();
  Global().m_NameCard.ClearInfo();
}

void ResetGameData() {
  GUARD("ResetGameData");
  // Before the game data exists there is nothing per login to empty.
  if (!g_pCharacter || !g_pGlobalData) return;
  // The array overload takes the count from the table's type, so an added step runs without a
  // number to update.
  RunSteps(kResetSteps);
}
