/*
 * Builds and deletes the objects behind the program's global pointers. CreateCoreObjects has to
 * run before CreateGameObjects, which checks g_pStream and takes the audio settings from
 * g_pGameData. CreateGameObjects calls LoadGameData for the player data, and FreeGameObjects
 * releases that data through FreeGameData.
 */
#include "engine/GameObjects.h"

#include <mutex>

#include "engine/App.h"
#include "engine/Config.h"
#include "engine/Audio.h"
#include "engine/ExceptionLog.h"
#include "engine/FontCache.h"
#include "engine/GameData.h"
#include "engine/GlobalData.h"
#include "engine/GraphicD3D.h"
#include "engine/Input.h"
#include "engine/Overlay.h"
#include "engine/Profiler.h"
#include "engine/RecolorTables.h"
#include "engine/Stream.h"
#include "engine/TexManage.h"
#include "engine/TextureD3Df.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "worldview/Light.h"

CGlobalData* g_pGlobalData = nullptr;

namespace {

constexpr int kProfilerSlots = 34;
// The Winsock event bits added up: 1 + 2 + 16 + 32.
constexpr int kSocketEvents = 51;  // read, write, connect and close

// Takes the pointer by reference so that the global itself becomes null; freeing it again then
// does nothing.
template <class T>
void Free(T*& object) {
  delete object;
  object = nullptr;
}

}  // namespace

bool CreateCoreObjects() {
  g_pTextureLoadLock = new std::recursive_mutex;
  g_pStream = new CStream;
  g_pGameData = new CGameData;
  LoadAudioEngine(g_szBasePath, g_App.hWnd);
  g_pProfiler = new CProfiler(kProfilerSlots);
  return g_pStream != nullptr;
}

bool CreateGameObjects(HINSTANCE instance, HWND wnd, int) {
  g_pGameNet = new CGameNet(1, wnd, WM_GAME_SOCKET, kSocketEvents);
  g_pGameMap = new CGameMap;
  g_pGameControl = new CGameControl;
  g_pTexManage = new CTexManage;
  g_pInput = new CInput;
  g_pChatInput = new CInput;
  CInput::SetGameWindow(wnd);
  g_pLight = new CLight;
  g_pWeather = new CWeather;
  g_pGraphic = new CGraphicD3Dn;
  g_pFontCache = new CFontCacheD3D;
  // A false return leaves the objects made so far in their globals, to be released by
  // FreeGameObjects.
  if (!instance || !wnd || !g_pGraphic || !g_pStream || !g_pLight || !g_pFontCache || !g_pWeather || !g_pInput ||
      !g_pGameNet || !g_pGameMap || !g_pTexManage || !g_pGameControl)
    return false;
  // The drawer works through the font cache, so it is installed only once g_pFontCache exists.
  SetOverlayTextDrawer(DrawOverlayTextWithFontCache);
  if (!LoadGameData()) return false;
  BuildRecolorTables();
  if (g_pGameData) {
    const CConfigData& c = g_pGameData->m_Config;
    ApplyAudioSettings(c.m_bSoundOn, c.m_nSoundVol, c.m_bMusicOn, c.m_nMusicVol);
  }
  return true;
}

// Overwrites both pointers without deleting, so a repeated call needs FreeGameData first.
bool LoadGameData() {
  g_pCharacter = new CCharacter;
  g_pGlobalData = new CGlobalData;
  return g_pCharacter && g_pGlobalData;
}

void FreeGameData() {
  Free(g_pCharacter);
  Free(g_pGlobalData);
}

// Also deletes the two main windows, which CreateGameObjects does not make; a null one is skipped
// by delete.
void FreeGameObjects() {
  GuardedCall("FreeGameObjects", __LINE__, [] {
    Free(g_pLight);
    Free(g_pWeather);
    Free(g_pInput);
    Free(g_pChatInput);
    Free(g_pMainWnd);
    Free(g_pChatMainWnd);
    Free(g_pGameNet);
    Free(g_pGameMap);
    Free(g_pGameControl);
    Free(g_pTexManage);
    Free(g_pFontCache);
    Free(g_pGraphic);
    FreeRecolorTables();
    FreeGameData();
  });
}

// No thread may still hold g_pTextureLoadLock here, since destroying an owned mutex is undefined
// behaviour. WriteLastRunRegistry runs when g_pGameData is already null.
void FreeCoreObjects() {
  GuardedCall("FreeCoreObjects", __LINE__, [] {
    Free(g_pStream);
    Free(g_pGameData);
    Free(g_pTextureLoadLock);
    ReleaseAudioEngine();
    WriteLastRunRegistry();
    Free(g_pProfiler);
  });
}
