/*
 * Builds and tears down the program's global objects, mostly through tables of named steps that
 * RunSteps works through. CreateCoreObjects must come first, because CreateGameObjects fails
 * without the stream it makes. CreateGameObjects then runs its table, checks the pointers and
 * calls LoadGameData, whose steps reach the loaded data through Player and Global. FreeGameObjects
 * releases the game objects and then that data, and FreeCoreObjects releases the stream and its
 * companions. Allocation is nothrow, so a failure shows as a null pointer and not as an exception
 * from new.
 */
#include "engine/app/GameObjects.h"

#include <cstdio>
#include <mutex>
#include <new>

#include "character/PackMonitor.h"
#include "model/chat/ZerbOrvek.h"
#include "data/ItemTemplates.h"
#include "data/NpcListMgr.h"
#include "data/TipsMgr.h"
#include "data/WindowHelpMgr.h"
#include "data/WishMgr.h"
#include "engine/app/App.h"
#include "engine/core/Audio.h"
#include "engine/core/Config.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/game/GameData.h"
#include "mainwnd/GameSteps.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/core/Input.h"
#include "engine/app/Overlay.h"
#include "engine/core/Profiler.h"
#include "engine/core/RecolorTables.h"
#include "engine/core/SharedTables.h"
#include "engine/gfx/Stream.h"
#include "gui/Control.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/TextureD3Df.h"
#include "model/events/EventData.h"
#include "model/help/HelpState.h"
#include "model/house/HouseData.h"
#include "mainwnd/GameHooks.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/WireSettings.h"
#include "net/handlers/MsgTable.h"
#include "model/pk/PKMgr.h"
#include "shop/HotItems.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapJumpInfo.h"
#include "world/SelfHelper.h"
#include "world/Light.h"

namespace {

// The profiler overlay reads slots 0 to 31, so this count must not fall below 32.
constexpr int kProfilerSlots = 34;
// The sum of the Winsock bits FD_READ 1, FD_WRITE 2, FD_CONNECT 16 and FD_CLOSE 32.
constexpr int kSocketEvents = 51;  // read, write, connect and close

// Recorded before the creation table runs, because the steps get no instance or window as an
// argument: the network and chat input steps read g_hGameWnd.
HINSTANCE g_hGameInstance = nullptr;
HWND g_hGameWnd = nullptr;
int g_nGameValue = 0;

// Nulling the pointer makes a second call harmless, as deleting null does nothing, and lets later
// null checks see that the object is gone. While the destructor runs, the pointer still holds the
// old address.
template <class T>
void Free(T*& object) {
  delete object;
  object = nullptr;
}

// Player and Global dereference without a check, so they may be used only after LoadGameData has
// created both objects and before kFreeDataSteps deletes them.
CCharacter& Player() { return *g_pCharacter; }
CGlobalData& Global() { return *g_pGlobalData; }

// CreateGameObjects, in this order.
const SGameStep kCreateSteps[] = {
    {"CGameNet", [](const char*) {
       // Loaded before the constructor call, so the masks are in place by the time the network
       // object exists.
       LoadWireSettings(GetGameIniInt);  // the masks both ends of the wire agree on
       g_pGameNet = new (std::nothrow) CGameNet(1, g_hGameWnd, WM_GAME_SOCKET, kSocketEvents);
     }},
    {"CGameMap", [](const char*) { g_pGameMap = new (std::nothrow) CGameMap; }},
    {"CGameControl", [](const char*) { g_pGameControl = new (std::nothrow) CGameControl(kMsgFamilies, kMsgFamilyCount); }},
    {"CTexManage", [](const char*) { g_pTexManage = new (std::nothrow) CTexManage; }},
    {"CInput", [](const char*) { g_pInput = new (std::nothrow) CInput; }},
    {"CInput(chat)", [](const char*) {
       g_pChatInput = new (std::nothrow) CInput;
       // Called on the class and not on the new object, so it also works when the allocation above
       // gave null.
       CInput::SetGameWindow(g_hGameWnd);
     }},
    {"CLight", [](const char*) { g_pLight = new (std::nothrow) CLight; }},
    {"CWeather", [](const char*) { g_pWeather = new (std::nothrow) CWeather; }},
    {"CGraphicD3Dn", [](const char*) { g_pGraphic = new (std::nothrow) CGraphicD3Dn; }},
    {"CFontCacheD3D", [](const char*) { g_pFontCache = new (std::nothrow) CFontCacheD3D; }},
};

// LoadGameData step 3: the per-login lists emptied before the files load.
const SGameStep kLoadClearSteps[] = {
    {"CCharacter::ClearPacks", [](const char*) { Player().ClearPacks(); }},
    {"CGlobalData::ClearItemRecords", [](const char*) { Global().ClearItemRecords(); }},
    {"tagOtherPetInfo::Clear", [](const char*) { Global().m_OtherPetInfo.Clear(); }},
    {"COPInfo::Clear", [](const char*) { Global().m_OPInfo.Clear(); }},
    {"CNameGroup::Clear", ClearNameGroups},
    {"CNameCard::ClearInfo", ClearNameCards},
    {"CGuildListMgr::ClearData", [](const char*) { Global().m_GuildList.ClearData(); }},
    {"CNameHistory::Clear", [](const char*) {
       Player().m_NameHistory.Clear();
       // The black list has no step of its own; it is emptied here and reported under the name
       // history's step.
       Player().m_BlackList.Clear();
     }},
    {"CTargetMgr::Clear", [](const char*) { Player().m_TargetMgr.Clear(); }},
};

// LoadGameData steps 4 and 5: files 2 to 25 and the clears between them.
const SGameStep kLoadFileSteps[] = {
    {"../data/help/NpcTalk.txt", [](const char* p) { LoadNpcTalkTable(p, Global().m_NpcTalk); }},
    {kImportHelpPath, [](const char* p) { Global().m_ImportHelp.Init(p); }},
    {kLocalTipsPath, [](const char* p) { Global().m_AssTip.Init(p); }},
    {"../data/lastshadow.txt", [](const char* p) { LoadLastShadowTable(Global().m_LastShadow, p); }},
    {"../data/help/magic.xml", [](const char* p) { Player().m_XmlMagicMgr.LoadFile(p); }},
    {"../data/help/petskill.xml", [](const char* p) { Player().m_XmlPetSkillMgr.LoadFile(p); }},
    {"../data/help/autocomposite.xml", [](const char* p) { Player().m_ACMethodMgr.LoadFile(p); }},
    {"../data/help/ItemTips.xml", [](const char* p) { Player().m_ACTipsMgr.LoadFile(p); }},
    {"../data/help/pkmagic.xml", [](const char* p) { Player().m_PKMgr.m_XmlPKMagicMgr.LoadFile(p); }},
    {"../data/help/autopick.xml", [](const char* p) {
       Global().m_AutoPick.LoadFile(p);
       // Set after the load, so flag 0 ends up true whatever the file step did to it.
       Global().m_AutoPick.SetStateFlag(0, true);
     }},
    {"../data/help/item.xml", [](const char* p) { g_XmlItemMgr.LoadFile(p); }},
    {"../data/help/item.pkt", [](const char* p) { g_TipsMgr.LoadFile(p); }},
    {"../data/help/guildskill.xml", [](const char* p) { Player().m_XmlGuildSkillMgr.LoadFile(p); }},
    {"../data/help/guildcard", [](const char* p) { Player().m_GuildCardData.AutoLoadFile(p); }},
    {"CMissionMgr::ClearAll", [](const char*) { CMissionMgr::ClearAll(); }},
    {"CLoverDataMgr::Clear", [](const char*) { Player().m_LoverData.Clear(0); }},
    {"CTalkMgr::Clear", [](const char*) { Global().m_TalkMgr.Clear(kChatChannels); }},
    {"CYuanBaoMgr::Init", [](const char*) {
       // Clear comes before Init, so that Init starts from an emptied manager and its result is
       // not wiped.
       Player().m_YuanBao.Clear();
       Player().m_YuanBao.Init();
     }},
    {"../data/help/emotion.xml", [](const char* p) { Global().m_EmoteMgr.LoadFile(p); }},
    {"../data/help/nonsuchball.xml", [](const char* p) { Global().m_NonsuchBall.LoadFile(p); }},
    {"../data/help/npclist.xml", [](const char* p) { g_NpcListMgr.LoadFile(p); }},
    {"CActivityBulletinMgr::Clear", [](const char*) { Global().m_ActivityBulletin.Clear(); }},
    {"CPKMgr::Clear", [](const char*) { CPKMgr::Clear(); }},
    {"CTradeHelper::Clear", [](const char*) { Global().m_TradeHelper.Clear(); }},
    {"../data/help/itemtemplate.pkt", [](const char* p) { g_XmlSimItemMgr.LoadFile(p); }},
    {"../data/help/furniture", [](const char* p) { g_HomeHelpMgr.AutoLoadFile(p); }},
    {"../data/help/furniturecontent", [](const char* p) { g_SeriesContentMgr.AutoLoadFile(p); }},
    {"../data/help/magicwish", [](const char* p) { g_WishMgr.AutoLoadFile(p); }},
    {"../data/help/wndhelp", [](const char* p) { g_WindowHelpMgr.AutoLoadFile(p); }},
    {"../data/help/volcano", [](const char* p) { g_XmlVolcanoMgr.AutoLoadFile(p); }},
    {"CHotItemMgr::ClearAll", [](const char*) { CHotItemMgr::ClearAll(); }},
    {"../data/HERes.sbl", [](const char* p) { LoadHouseElements(p); }},
};

// FreeGameObjects, in this order; FreeGameData follows.
const SGameStep kFreeSteps[] = {
    {"CLight", [](const char*) { Free(g_pLight); }},
    {"CWeather", [](const char*) { Free(g_pWeather); }},
    {"CInput", [](const char*) { Free(g_pInput); }},
    {"CInput(chat)", [](const char*) { Free(g_pChatInput); }},
    {"CMainWnd", [](const char*) { Free(g_pMainWnd); }},
    {"CChatMainWnd", [](const char*) { Free(g_pChatMainWnd); }},
    {"CGameNet", [](const char*) { Free(g_pGameNet); }},
    {"CGameMap", [](const char*) { Free(g_pGameMap); }},
    {"CGameControl", [](const char*) { Free(g_pGameControl); }},
    {"CTexManage", [](const char*) { Free(g_pTexManage); }},
    {"CFontCacheD3D", [](const char*) { Free(g_pFontCache); }},
    {"CGraphicD3Dn", [](const char*) { Free(g_pGraphic); }},
    {"sine table", [](const char*) { FreeSinTable(); }},
    {"cosine table", [](const char*) { FreeCosTable(); }},
    {"light table", [](const char*) { CLight::FreeSharedTable(); }},
    {"shared text", [](const char*) { FreeShareText(); }},
    {"recolour tables", [](const char*) { FreeRecolorTables(); }},
};

// Anything that still reads the player or the global data belongs above the two deletes, since
// Player and Global would dereference null after them.
const SGameStep kFreeDataSteps[] = {
    {"ClearHouseScene", [](const char*) { ClearHouseScene(); }},
    {"CAutoFight::ReleaseMembers", [](const char*) { CAutoFight::ReleaseMembers(); }},
    {"CCharacter", [](const char*) { Free(g_pCharacter); }},
    {"CGlobalData", [](const char*) { Free(g_pGlobalData); }},
};

// Run once after the whole creation table, in place of a check in each step. g_pStream is the one
// object here that the table does not make; it comes from CreateCoreObjects. g_pChatInput is not
// in the list, so the start goes on without it, and FeedChatWindow checks it before use.
bool GameObjectsMissing(HINSTANCE instance, HWND wnd) {
  return !instance || !wnd || !g_pGraphic || !g_pStream || !g_pLight || !g_pFontCache || !g_pWeather ||
         !g_pInput || !g_pGameNet || !g_pGameMap || !g_pTexManage || !g_pGameControl;
}

// Stands outside the step tables because its path is built at run time from the base path, so it
// reports the step itself. The old records are cleared before the load. Only the CHARINFO_MISSING
// result brings up the fatal error.
void LoadCharInfo() {
  char path[300 + sizeof(g_szBasePath)];
  snprintf(path, sizeof(path), "%sdata/charinfo.sbl", g_szBasePath);
  ReportGameStep(path);
  Global().ClearCharInfo();
  if (Global().LoadCharInfo(path) == CHARINFO_MISSING) ShowFatalError(path, FATAL_MISSING_FILE);
}

}  // namespace

HINSTANCE GetGameInstance() { return g_hGameInstance; }

int GetGameValue() { return g_nGameValue; }

bool CreateCoreObjects() {
  InstallGameHooks();
  // The lambda reads g_pStream at each call, so it can be installed before the stream exists: it
  // answers false now, true once the stream is made, and false again after FreeCoreObjects.
  g_EngineSettings.pfnPackReaderExists = [] { return g_pStream != nullptr; };
  // Recursive, so a thread that already holds the lock can take it again without blocking itself.
  // It is made before the stream and freed after it, so it exists for the stream's whole life.
  g_pTextureLoadLock = new (std::nothrow) std::recursive_mutex;
  g_pStream = new (std::nothrow) CStream;
  // Without its interface pack the game draws nothing but a black window.
  if (g_pStream && g_pStream->IsPackDamaged(kInterfacePack)) {
    char path[300];
    std::snprintf(path, sizeof(path), "%sdata/interface.sgl", g_szBasePath);
    ShowFatalError("interface.sgl", FATAL_DAMAGED_FILE, path);
  }
  g_pGameData = new (std::nothrow) CGameData;
  LoadAudioEngine(g_szBasePath, g_App.hWnd);
  g_pProfiler = new (std::nothrow) CProfiler(kProfilerSlots);
  // The jump graph of the map routing, read once for the whole run.
  g_MapJumpInfo.Load(kMapJumpFilePath);
  // Only the stream decides the result. The game data and the profiler may be null here:
  // RunFramePass runs no frame without the first, and DrawProfilerOverlay returns early without
  // the second.
  return g_pStream != nullptr;
}

// On failure the objects made so far stay allocated and are left to FreeGameObjects. Free accepts
// null, so its deletes also fit a partly created set.
bool CreateGameObjects(HINSTANCE instance, HWND wnd, int value) {
  g_hGameInstance = instance;
  g_hGameWnd = wnd;
  g_nGameValue = value;
  RunSteps(kCreateSteps);
  if (GameObjectsMissing(instance, wnd)) return false;
  // Set after the check, so g_pFontCache is known to exist. Until this call DrawOverlayTextZoom
  // has no drawer and overlay text is dropped.
  SetOverlayTextDrawer(DrawOverlayTextWithFontCache);
  if (!LoadGameData()) return false;
  BuildTrigTables();
  BuildShareText();
  BuildRecolorTables();
  // The game data comes from CreateCoreObjects, which does not treat its absence as a failure;
  // without it the audio settings are not applied here.
  if (g_pGameData) {
    const CConfigData& c = g_pGameData->m_Config;
    ApplyAudioSettings(c.m_bSoundOn, c.m_nSoundVol, c.m_bMusicOn, c.m_nMusicVol);
  }
  return true;
}

// Overwrites both pointers without deleting what they held, so FreeGameData must run before a
// second load. When it returns false, one of the two objects may still exist, and FreeGameData
// releases that one too.
bool LoadGameData() {
  GUARD("LoadGameData");
  g_pCharacter = new (std::nothrow) CCharacter;
  g_pGlobalData = new (std::nothrow) CGlobalData;
  if (!g_pCharacter || !g_pGlobalData) return false;
  // The order matters: the character records and the step tables all go through Global or Player,
  // so both objects must exist, and the clears run before the files so that they cannot empty what
  // a file has just filled.
  LoadCharInfo();
  RunSteps(kLoadClearSteps);
  RunSteps(kLoadFileSteps);
  // True means that both objects exist and the steps were run. The steps return nothing, so a file
  // that failed to load does not show in this result.
  return true;
}

// Used as the tail of FreeGameObjects and also callable alone, for example before another
// LoadGameData.
void FreeGameData() { RunSteps(kFreeDataSteps); }

void FreeGameObjects() {
  GuardedCall("FreeGameObjects", __LINE__, [] {
    RunSteps(kFreeSteps);
    FreeGameData();
  });
}

void FreeCoreObjects() {
  GuardedCall("FreeCoreObjects", __LINE__, [] {
    Free(g_pStream);
    Free(g_pGameData);
    Free(g_pTextureLoadLock);
    // The function itself is handed over, not its result: the registry values are written when the
    // release calls it, not while this argument is passed.
    ReleaseAudioEngine(WriteLastRunRegistry);
    Free(g_pProfiler);
  });
}
