// The settings window: three pages of options over the working copy of the
// settings, written and applied key by key when the window goes.
#include <algorithm>
#include <string>

#include "engine/core/Audio.h"
#include "engine/core/Config.h"
#include "engine/core/ConfigData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/RecolorTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "mainwnd/SystemWnd.h"
#include "shop/EmbeddedWnd.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/Light.h"

namespace {

constexpr int kCheckLook = 146;
constexpr int kSliderWidth = 170, kSliderHeight = 20, kSliderRange = 100;
constexpr int kEnemyHealthStatusBit = 8;
constexpr int kSmoothOn = 2;
constexpr int kSmoothFps = 50, kPlainFps = 25;
constexpr WORD kSampleBase = 0xFFA4;
constexpr int kDefaultVolume = 80, kDefaultScrSaver = 100;
const char kRestartQuestion[] =
    "您已经修改了图形显示模式，程序必须重新启动以应用新的的设置，现在就退出奥维克境吗？";

// How WriteConfigKey words a value in the file. FORM_FULL_SCREEN is the inverted yes/no: its
// setting holds "windowed", so a value of 1 is written as "No".
enum EConfigForm { FORM_YES_NO, FORM_FULL_SCREEN, FORM_NUMBER, FORM_SMOOTH };

// One key of the config file: how its value is read and set in a settings
// record, how it is written, whether a working value of 2 counts as
// unchanged, and what applies a change (old and new value).
struct SConfigKey {
  const char* pszKey;
  int (*pfnGet)(const CConfigData&);
  void (*pfnSet)(CConfigData&, int);
  EConfigForm form;
  // When set, a working value of 2 is neither stored, written nor applied, whatever the live value
  // is.
  bool bTwoUnchanged;
  // Called after the live record has taken the new value, so it may read its settings from there.
  // Null when the change needs no action of its own.
  void (*pfnApply)(CConfigData& live, int before, int now);
};

// Passes all four audio values from the live record, whichever of them changed, so it serves
// several keys. Keys further down the table may not be stored yet at that moment; their own rows
// call this again once they are.
void ApplyAudio(CConfigData& live, int, int) {
  ApplyAudioSettings(live.m_bSoundOn, live.m_nSoundVol, live.m_bMusicOn, live.m_nMusicVol);
}

// WriteChanges walks the rows from top to bottom, and the constructor fills the working copy
// through the same getters and setters.
const SConfigKey kConfigKeys[] = {
    {"FullScreen", [](const CConfigData& c) { return static_cast<int>(c.m_bWindowed); },
     [](CConfigData& c, int v) { c.m_bWindowed = static_cast<BYTE>(v); }, FORM_FULL_SCREEN, false,
     [](CConfigData&, int, int windowed) {
       // The value is the windowed flag, the reverse of what SetFullScreen takes: windowed 0
       // switches full screen on.
       if (g_pGraphic) g_pGraphic->SetFullScreen(windowed ? 0 : 1);
       if (!windowed) PostWnd(WND_EXTRA_MSG, 1, 0);
       CEmbeddedIEWnd::UpdateWnd();
       CIEShoppingMallWnd::UpdateWnd();
       if (g_pGraphic) g_pGraphic->SetSkipDraw(1);
     }},
    {"SelfCursor", [](const CConfigData& c) { return c.m_nSelfCursor; }, [](CConfigData& c, int v) { c.m_nSelfCursor = v; },
     FORM_YES_NO, true,
     [](CConfigData&, int, int on) {
       if (g_pGraphic) g_pGraphic->SetSelfCursor(on ? 1 : 0);
     }},
    {"DropGoodAlert", [](const CConfigData& c) { return static_cast<int>(c.m_bDropGoodAlert); },
     [](CConfigData& c, int v) { c.m_bDropGoodAlert = static_cast<BYTE>(v); }, FORM_YES_NO, false, nullptr},
    {"ShowEnemyHP", [](const CConfigData& c) { return static_cast<int>(c.m_bShowEnemyHP); },
     [](CConfigData& c, int v) { c.m_bShowEnemyHP = static_cast<BYTE>(v); }, FORM_YES_NO, false, nullptr},
    {"Light", [](const CConfigData& c) { return c.m_nLight; }, [](CConfigData& c, int v) { c.SetLight(v); }, FORM_YES_NO,
     true,
     [](CConfigData&, int, int on) {
       if (g_pLight) g_pLight->SetEnable(on);
     }},
    {"Weather", [](const CConfigData& c) { return c.m_nWeather; }, [](CConfigData& c, int v) { c.m_nWeather = v; },
     FORM_YES_NO, true, nullptr},
    {"Smooth", [](const CConfigData& c) { return c.m_nFrameFactor; }, [](CConfigData& c, int v) { c.m_nFrameFactor = v; },
     FORM_SMOOTH, false,
     [](CConfigData&, int before, int now) {
       // GW_SMOOTH is posted when the value enters or leaves 2; a change between 0 and 1 posts
       // nothing.
       if (before != kSmoothOn && now == kSmoothOn) PostWnd(GW_SMOOTH, 1, 0);
       if (before == kSmoothOn && now != kSmoothOn) PostWnd(GW_SMOOTH, 0, 0);
       if (g_pMainWnd) g_pMainWnd->SetViewSmooth(now == kSmoothOn ? 2 : 1);
       if (g_pGraphic) {
         // Off is stored as 0, but the factor handed on is at least 1.
         g_pGraphic->SetFrameFactor(std::max(now, 1));
         g_pGraphic->SetFrameControl(now == kSmoothOn ? kSmoothFps : kPlainFps);
       }
     }},
    {"CtrlColor4", [](const CConfigData& c) { return c.GetControlColor(CSystemConfigWndQ::kSchemeColor); },
     [](CConfigData& c, int v) { c.SetControlColor(CSystemConfigWndQ::kSchemeColor, v); }, FORM_NUMBER, false, nullptr},
    {"Sound", [](const CConfigData& c) { return static_cast<int>(c.m_bSoundOn); },
     [](CConfigData& c, int v) { c.m_bSoundOn = static_cast<BYTE>(v); }, FORM_YES_NO, false,
     [](CConfigData& live, int before, int now) {
       // The settings are applied first, then playback is stopped if the sound was turned off.
       ApplyAudio(live, before, now);
       if (!now) AudioStopPlayback();
     }},
    {"SoundVol", [](const CConfigData& c) { return c.m_nSoundVol; }, [](CConfigData& c, int v) { c.m_nSoundVol = v; },
     FORM_NUMBER, false, ApplyAudio},
    {"MusicOn", [](const CConfigData& c) { return static_cast<int>(c.m_bMusicOn); },
     [](CConfigData& c, int v) { c.m_bMusicOn = static_cast<BYTE>(v); }, FORM_YES_NO, false,
     [](CConfigData& live, int before, int now) {
       ApplyAudio(live, before, now);
       // Turning music on starts the music of the current map; without a map, or with an empty map
       // name, nothing is started here.
       if (now && g_pGameMap && g_pGameMap->GetMapName()[0]) AudioMusicForMap(g_pGameMap->GetMapName());
       if (!now) AudioStopNumberedMusic();
     }},
    {"NameShow", [](const CConfigData& c) { return c.m_nNameShow; }, [](CConfigData& c, int v) { c.m_nNameShow = v; },
     FORM_YES_NO, false, nullptr},
    {"MusicVol", [](const CConfigData& c) { return c.m_nMusicVol; }, [](CConfigData& c, int v) { c.m_nMusicVol = v; },
     FORM_NUMBER, false, ApplyAudio},
};

// The text follows the key's form, not the raw number: FORM_SMOOTH writes "2" for 2 and "0" for
// anything else, while FORM_NUMBER writes the value as it is.
void WriteConfigKey(const SConfigKey& key, int value) {
  switch (key.form) {
    case FORM_YES_NO: SetConfigString(key.pszKey, value ? "Yes" : "No"); break;
    case FORM_FULL_SCREEN: SetConfigString(key.pszKey, value ? "No" : "Yes"); break;
    case FORM_SMOOTH: SetConfigString(key.pszKey, value == kSmoothOn ? "2" : "0"); break;
    case FORM_NUMBER: SetConfigInt(key.pszKey, value); break;
  }
}

// Live is the record the game runs on, Work the copy the pages edit. Both are null without game
// data, so callers check them before use.
CConfigData* Live() { return g_pGameData ? &g_pGameData->m_Config : nullptr; }
CConfigData* Work() { return g_pGameData ? &g_pGameData->m_WorkConfig : nullptr; }

bool CheckOn(const CCtrlButtonS* check) { return check && check->GetState() != 0; }
void SetCheck(CCtrlButtonS* check, bool on) {
  if (check) check->SetState(on ? 1 : 0);
}

CCtrlScroll* AddSlider(CControlContainer* parent, int x, int y, int position) {
  auto* slider = new CCtrlScroll(0);
  parent->AddControl(slider, -1);
  slider->m_bVertical = 0;
  slider->Create(parent, x, y, kSliderWidth, kSliderHeight, 0);
  slider->SetRange(kSliderRange);
  slider->SetPos(position);
  return slider;
}

// A null control never matches. Msg relies on this, as it tests the scheme arrows on pages where
// they do not exist.
bool ClickedOn(UINT code, intptr_t data, const CControl* control) {
  return code == CN_CLICK && control && data == reinterpret_cast<intptr_t>(control);
}

// The screen saver the settings had when the window opened: a value the
// window changed is written even though the live setting already follows it.
int g_nScrSaverAtOpen = 0;

}  // namespace

// Loads the working copy before any page is built, since the Init methods read their values from
// it. Settings without a row in kConfigKeys are copied by hand below the loop; a new one must be
// added there as well, or the window starts from a stale value.
CSystemConfigWndQ::CSystemConfigWndQ() {
  FlagClassOnce<CSystemConfigWndQ>();
  m_nPageCount = kPages;
  m_bSharedFrame = 0;
  CConfigData* live = Live();
  CConfigData* work = Work();
  if (!live || !work) return;
  for (const SConfigKey& key : kConfigKeys) key.pfnSet(*work, key.pfnGet(*live));
  work->m_b1024Mode = live->m_b1024Mode;
  work->m_bGraphicMode = live->m_bGraphicMode;
  work->m_n32BitColor = live->m_n32BitColor;
  work->m_bVSync = live->m_bVSync;
  for (int i = 0; i < 5; i++) work->SetControlColor(i, live->GetControlColor(i));
  work->m_nScrSaver = live->m_nScrSaver;
  g_nScrSaverAtOpen = live->m_nScrSaver;
}

// The commit happens here: the OK button and the tabs merely put values in the working copy, and
// the destructor compares it with the live record and writes the differences. Without both records
// nothing is written.
CSystemConfigWndQ::~CSystemConfigWndQ() {
  GuardedCall("CSystemConfigWndQ::~CSystemConfigWndQ", __LINE__, [this] {
    KeepClassValues(*this);
    CConfigData* live = Live();
    CConfigData* work = Work();
    if (!live || !work) return;
    // Decided before WriteChanges starts to alter the live record, which is one side of the
    // comparison.
    const bool restart = NeedsRestart(*work, *live);
    WriteChanges(*work, *live);
    // The screen saver has no row in kConfigKeys because its slider changes the live record
    // directly. It is therefore compared with its value at opening, not with the working copy.
    if (live->m_nScrSaver != g_nScrSaverAtOpen) SetConfigInt("ScrSaver", live->m_nScrSaver);
    // The usual OK and Cancel buttons (styles 4 and 5).
    if (restart) CMsgBoxMgr::PopSimpleComfirm(kRestartQuestion, MB_DISPLAY_SETTINGS, 4, 0, 0, 4, 5);
  });
}

// A change of m_bGraphicMode or m_b1024Mode is enough by itself. Colour depth and vertical sync
// count only while the working m_bGraphicMode is set; otherwise a difference in them is ignored.
bool CSystemConfigWndQ::NeedsRestart(const CConfigData& work, const CConfigData& live) {
  if (work.m_bGraphicMode != live.m_bGraphicMode || work.m_b1024Mode != live.m_b1024Mode) return true;
  return work.m_bGraphicMode && (work.m_n32BitColor != live.m_n32BitColor || work.m_bVSync != live.m_bVSync);
}

// For each changed key the live record is set first, then the file, then the apply function runs,
// which may read the live record. If "Sound" goes from 0 to 1, live takes 1, the file gets "Yes"
// and the function is called with before 0 and now 1.
void CSystemConfigWndQ::WriteChanges(CConfigData& work, CConfigData& live) {
  for (const SConfigKey& key : kConfigKeys) {
    const int now = key.pfnGet(work), before = key.pfnGet(live);
    if (now == before || (key.bTwoUnchanged && now == 2)) continue;
    key.pfnSet(live, now);
    WriteConfigKey(key, now);
    if (key.pfnApply) key.pfnApply(live, before, now);
  }
}

// Null means "not on this page": OnOK leaves a setting alone when its control is null. The
// pointers must be cleared before a page is built, or those of another page would still be taken
// for present.
void CSystemConfigWndQ::ClearControls() {
  m_pScreenMode = m_pWindowMode = m_pLight = m_pWeather = m_pSmooth = m_pLeft = m_pRight = nullptr;
  m_pSound = m_pMusic = m_pDropAlert = m_pSelfCursor = m_pEnemyHP = m_pNames = nullptr;
  m_pSoundVol = m_pMusicVol = m_pScrSaver = nullptr;
}

void CSystemConfigWndQ::OnCreate() {
  GUARD("CSystemConfigWndQ::OnCreate");
  for (int page = 0; page < kPages; page++) SetPageRect(page, 0, 0, 0, 0);
  ClearControls();
  for (int tab = 0; tab < kPages; tab++) {
    m_pTabs[tab] = AddLookButton(this, 18, 22 + 51 * tab, 163 + tab, nullptr);
    m_pTabs[tab]->SetClickSound(0);
    // The current tab gets state 2 and is disabled; the others stay clickable.
    const bool shown = tab == m_nCurPage;
    m_pTabs[tab]->SetState(shown ? 2 : 0);
    m_pTabs[tab]->SetEnable(shown ? 0 : 1);
  }
  m_pDefault = AddLookButton(this, 30, 177, 162, nullptr);
  m_pOK = AddLookButton(this, 95, 177, 4, nullptr);
  m_pCancel = AddLookButton(this, 160, 177, 5, nullptr);
  // Builds the controls of the current page and no others, so at most one group of page pointers
  // is set afterwards.
  switch (m_nCurPage) {
    case PAGE_GRAPHICS: InitGraphic(); break;
    case PAGE_SOUND: InitSound(); break;
    case PAGE_GAME: InitGame(); break;
    default: break;
  }
}

void CSystemConfigWndQ::InitGraphic() {
  const CConfigData* work = Work();
  if (!work) return;
  m_pScreenMode = AddLookButton(this, 133, 28, 166, nullptr, true);
  m_pWindowMode = AddLookButton(this, 133, 52, 180, nullptr, true);
  m_pLight = AddLookButton(this, 162, 75, kCheckLook, nullptr, true);
  m_pWeather = AddLookButton(this, 162, 99, kCheckLook, nullptr, true);
  m_pSmooth = AddLookButton(this, 162, 123, kCheckLook, nullptr, true);
  m_pLeft = AddLookButton(this, 135, 153, 88, nullptr);
  m_pRight = AddLookButton(this, 205, 153, 89, nullptr);
  SetCheck(m_pScreenMode, work->m_b1024Mode);
  SetCheck(m_pWindowMode, work->m_bWindowed);
  SetCheck(m_pLight, work->m_nLight);
  SetCheck(m_pWeather, work->m_nWeather);
  // Only a factor of 2 shows as checked; 0 and 1 both show as unchecked.
  SetCheck(m_pSmooth, work->m_nFrameFactor == kSmoothOn);
  ShowScheme(work->GetControlColor(kSchemeColor));
}

// The clamp lets callers pass a step beyond either end. Scheme 0 shows the base colour itself, and
// scheme n looks it up in table n-1: the low 12 bits of 0xFFA4 give the index 0xFA4, and the top
// four bits are set again in the result to make the sample opaque.
void CSystemConfigWndQ::ShowScheme(int scheme) {
  m_nScheme = std::clamp(scheme, 0, kMaxScheme);
  m_wSample = m_nScheme == 0 ? kSampleBase
                             : static_cast<WORD>(GetRecolorTable(m_nScheme - 1)[kSampleBase & 0x0FFF] | 0xF000);
}

void CSystemConfigWndQ::InitSound() {
  const CConfigData* work = Work();
  if (!work) return;
  m_pSound = AddLookButton(this, 180, 45, kCheckLook, nullptr, true);
  m_pSoundVol = AddSlider(this, 50, 76, work->m_nSoundVol);
  m_pMusic = AddLookButton(this, 180, 108, kCheckLook, nullptr, true);
  m_pMusicVol = AddSlider(this, 50, 140, work->m_nMusicVol);
  SetCheck(m_pSound, work->m_bSoundOn);
  SetCheck(m_pMusic, work->m_bMusicOn);
}

void CSystemConfigWndQ::InitGame() {
  const CConfigData* work = Work();
  if (!work) return;
  m_pDropAlert = AddLookButton(this, 188, 28, kCheckLook, nullptr, true);
  m_pSelfCursor = AddLookButton(this, 188, 52, kCheckLook, nullptr, true);
  m_pEnemyHP = AddLookButton(this, 188, 77, kCheckLook, nullptr, true);
  m_pNames = AddLookButton(this, 188, 100, kCheckLook, nullptr, true);
  m_pScrSaver = AddSlider(this, 50, 145, work->m_nScrSaver);
  SetCheck(m_pDropAlert, work->m_bDropGoodAlert);
  SetCheck(m_pSelfCursor, work->m_nSelfCursor);
  SetCheck(m_pNames, work->m_nNameShow);
  // The box depends on a status of the character as well as on the setting: without that status it
  // is shown unchecked and disabled.
  const bool enemyHealth = g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(kEnemyHealthStatusBit);
  SetCheck(m_pEnemyHP, enemyHealth && work->m_bShowEnemyHP);
  if (!enemyHealth) m_pEnemyHP->SetEnable(0);
  // From here on the live screen saver follows the slider, while the working copy keeps its value
  // until OnOK.
  if (CConfigData* live = Live()) live->SetScrSaver(m_pScrSaver->GetPos());
}

// Takes the page on screen into the working copy; the live record and the file are not touched.
// The controls of the other pages are null, so their settings keep what was stored earlier.
void CSystemConfigWndQ::OnOK() {
  CConfigData* work = Work();
  if (!work) return;
  if (m_pScreenMode) work->m_b1024Mode = CheckOn(m_pScreenMode);
  if (m_pWindowMode) work->m_bWindowed = CheckOn(m_pWindowMode);
  if (m_pLight) work->m_nLight = CheckOn(m_pLight);
  if (m_pWeather) work->m_nWeather = CheckOn(m_pWeather);
  if (m_pSmooth) work->m_nFrameFactor = CheckOn(m_pSmooth) ? kSmoothOn : 0;
  if (m_pSound) work->m_bSoundOn = CheckOn(m_pSound);
  if (m_pSoundVol) work->m_nSoundVol = m_pSoundVol->GetPos();
  if (m_pMusic) work->m_bMusicOn = CheckOn(m_pMusic);
  if (m_pMusicVol) work->m_nMusicVol = m_pMusicVol->GetPos();
  if (m_pDropAlert) work->m_bDropGoodAlert = CheckOn(m_pDropAlert);
  if (m_pSelfCursor) work->m_nSelfCursor = CheckOn(m_pSelfCursor);
  if (m_pEnemyHP) work->m_bShowEnemyHP = CheckOn(m_pEnemyHP);
  if (m_pNames) work->m_nNameShow = CheckOn(m_pNames);
  if (m_pScrSaver) work->m_nScrSaver = m_pScrSaver->GetPos();
}

// Resets the controls of the current page, not the working copy, which follows at the next OnOK.
// The colour scheme is left as it is.
void CSystemConfigWndQ::OnDefault() {
  switch (m_nCurPage) {
    case PAGE_GRAPHICS:
      SetCheck(m_pScreenMode, true);
      SetCheck(m_pWindowMode, false);
      SetCheck(m_pLight, true);
      SetCheck(m_pWeather, false);
      SetCheck(m_pSmooth, false);
      break;
    case PAGE_SOUND:
      SetCheck(m_pSound, true);
      SetCheck(m_pMusic, true);
      if (m_pSoundVol) m_pSoundVol->SetPos(kDefaultVolume);
      if (m_pMusicVol) m_pMusicVol->SetPos(kDefaultVolume);
      break;
    case PAGE_GAME:
      SetCheck(m_pSelfCursor, true);
      SetCheck(m_pDropAlert, true);
      SetCheck(m_pEnemyHP, true);
      SetCheck(m_pNames, true);
      if (m_pScrSaver) m_pScrSaver->SetPos(kDefaultScrSaver);
      // The live value is set along with the slider, as it is when the slider is dragged.
      if (CConfigData* live = Live()) live->SetScrSaver(kDefaultScrSaver);
      break;
    default: break;
  }
}

bool CSystemConfigWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSystemConfigWndQ::Msg");
  CConfigData* live = Live();
  CConfigData* work = Work();
  for (int tab = 0; tab < kPages; tab++) {
    if (!ClickedOn(code, data, m_pTabs[tab])) continue;
    // The page being left must be stored first, because its control pointers are cleared when the
    // next page is built.
    OnOK();
    SwitchToPage(tab);
    return true;
  }
  if (ClickedOn(code, data, m_pDefault)) {
    OnDefault();
    return true;
  }
  if (ClickedOn(code, data, m_pOK)) {
    // Stores the page and asks for the window to close; the destructor then does the writing.
    OnOK();
    PostWnd(WND_SYSTEM_SUB, 3, 0);
    return true;
  }
  if (ClickedOn(code, data, m_pCancel)) {
    // The scheme and the screen saver are previewed while the window is open, so both have to be
    // set back here. The scheme comes from the live record's kSchemeColor entry, the screen saver
    // from the working copy.
    if (live && work) {
      work->SetControlColor(kSchemeColor, live->GetControlColor(kSchemeColor));
      ShowScheme(live->GetControlColor(kSchemeColor));
      if (g_pGraphic) g_pGraphic->SetColorScheme(m_nScheme);
      live->SetCurColor(m_nScheme);
      live->SetScrSaver(work->m_nScrSaver);
    }
    PostWnd(WND_SYSTEM_SUB, 3, 0);
    return true;
  }
  if (ClickedOn(code, data, m_pLeft) || ClickedOn(code, data, m_pRight)) {
    // ShowScheme clamps the sum, so the lines below use m_nScheme and not the sum: at scheme 0 the
    // left arrow leaves it at 0.
    ShowScheme(m_nScheme + (ClickedOn(code, data, m_pLeft) ? -1 : 1));
    // Stored at once, since OnOK does not read the scheme.
    if (work) work->SetControlColor(kSchemeColor, m_nScheme);
    if (g_pGraphic) g_pGraphic->SetColorScheme(m_nScheme);
    if (live) live->SetCurColor(m_nScheme);
    return true;
  }
  if (code == CN_SCROLL && m_pScrSaver && data == reinterpret_cast<intptr_t>(m_pScrSaver)) {
    // The scroll message carries the new position in type, and the live record takes it as the
    // slider moves.
    if (live) live->SetScrSaver(static_cast<int>(type));
    return true;
  }
  // Updates the box, not the working copy. On a page without the box nothing changes, but the code
  // still counts as handled.
  if (code == MW_SYSTEM_CONFIG_WND && type == 0) {
    SetCheck(m_pDropAlert, data != 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CSystemConfigWndQ::Draw() {
  CCtrlWindowS::Draw();
  if (m_nCurPage != PAGE_GRAPHICS || !g_pGraphic) return;
  // The sample holds four bits per channel. Multiplying by 17 spreads 0-15 over 0-255: 0xFFA4
  // becomes 0xFFFFAA44.
  const DWORD a = (m_wSample >> 12) & 0xF, r = (m_wSample >> 8) & 0xF, g = (m_wSample >> 4) & 0xF, b = m_wSample & 0xF;
  const DWORD argb = (a * 17) << 24 | (r * 17) << 16 | (g * 17) << 8 | (b * 17);
  g_pGraphic->FillRect(argb, m_nScreenX + m_rcSample.left, m_nScreenY + m_rcSample.top, m_nScreenX + m_rcSample.right,
                       m_nScreenY + m_rcSample.bottom);
}
