/*
 * Holds the options' defaults and the rules for changing them. Light, ShowHP and the screen-saver
 * delay can be overridden for a while: the value in force before the first override is saved for
 * the restore, and a lock turns away callers that don't lock or force. Control colour 4 also
 * drives the four interface colours. The kitchenware hint lives in a settings file instead of the
 * record.
 */
#include "engine/core/ConfigData.h"

#include <cstring>

#include "engine/core/Config.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/HsvColor.h"
#include "engine/core/RecolorTables.h"

namespace {

bool PackReaderExists() {
  return g_EngineSettings.pfnPackReaderExists && g_EngineSettings.pfnPackReaderExists();
}

}  // namespace

CConfigData::CConfigData()
    : m_bIMTeamVoice(0),
      m_bIMVoiceInvitable(1),
      m_bIMVoiceTalk(1),
      m_nIMMicVol(80),
      m_bIMPrompInstall(1),
      m_bIMPrompDownLoad(1),
      m_bIMFriendAddToLocal(0),
      m_nReserved(-1),
      m_nSoundVol(80),
      m_bSoundOn(1),
      m_nMusicVol(80),
      m_bMusicOn(1),
      m_bShowHP(1),
      m_nLight(1),
      m_nSavedLight(NO_SAVED_VALUE),
      m_bLightLock(0),
      m_nWeather(1),
      m_nNameShow(1),
      m_nMemoryMode(0),
      m_nMsgSpeed(0),
      m_bElfOn(1),
      m_bDropGoodAlert(1),
      m_nScrSaverCount(0),
      m_nScrSaver(100),
      m_nSavedScrSaver(NO_SAVED_VALUE),
      m_bScrSaverLock(0),
      m_bShowEnemyHP(1),
      m_nTrans(25),
      m_bTransAdjustable(1),
      m_nReservedColor(0),
      m_dwCurColor{0, 0, 0, 0},
      m_wBaseColor(0x0FA4),
      m_bGraphicMode(1),
      m_b1024Mode(1),
      m_n32BitColor(1),
      m_bWindowed(1),
      m_nShadow2D(1),
      m_nSelfCursor(1),
      m_bReserved(1),
      m_bSelfAlpha(1),
      m_bAutoPath(0),
      m_bVSync(0),
      m_nFrameFactor(0),
      m_bColorHP(0),
      m_bHalfSpeed(0),
      m_bChase(1),
      m_bGM(0),
      m_bReserved2(0) {
  for (int& color : m_nCtrlColor) color = -1;
}

int CConfigData::GetControlColor(int index) const {
  if (index < 0 || index >= CONTROL_COLOR_COUNT) return -1;
  return m_nCtrlColor[index];
}

void CConfigData::SetControlColor(int index, int value) {
  if (index < 0 || index >= CONTROL_COLOR_COUNT) return;
  m_nCtrlColor[index] = value;
  // A value of -1 is stored but fails SetCurColor's range check, so the interface colours keep
  // their last scheme.
  if (index == 4) SetCurColor(value);
}

// Interface colour 0 is the scheme's colour itself, 1 a dark shade of it,
// 2 a lighter and paler one, 3 its opposite hue.
void CConfigData::SetCurColor(int scheme) {
  // Schemes are 0 (the base colour) and 1-8 (the recolour tables); a
  // negative one would index before the first table.
  if (scheme < 0 || scheme > RECOLOR_TABLE_COUNT) return;
  uint16_t color = m_wBaseColor;
  // The mask drops the alpha nibble and keeps the index within 0-4095: the base 0x0FA4 gives entry
  // 4004.
  if (scheme != 0) color = GetRecolorTable(scheme - 1)[color & 0x0FFF];
  for (int i = 0; i < 4; ++i) {
    CHsvColor hsv;
    // Each pass starts again from the scheme's colour, so adjustments don't add up; 0xF000 sets
    // the alpha nibble to full.
    hsv.SetA4R4G4B4(static_cast<uint16_t>(color | 0xF000));
    hsv.RGBToHSV();
    if (i == 1) hsv.AdjustValue(-0.9f);
    if (i == 2) {
      hsv.AdjustValue(0.5f);
      hsv.AddSaturation(-0.3f);
    }
    if (i == 3) hsv.AddHue(180);
    hsv.HSVToRGB();
    m_dwCurColor[i] = hsv.GetARGB();
  }
}

void CConfigData::SetScrSaver(int delay) {
  if (!m_bScrSaverLock) m_nScrSaver = delay;
}

// With a delay of 100, pushes of -100 and then 50 save 100 once and raise the count to 2; the
// first pop leaves 50 in force and the second brings 100 back. A refused push doesn't count, so
// pop only after a true result.
bool CConfigData::PushScrSaver(int delay, bool lock) {
  if (m_bScrSaverLock && !lock) return false;
  m_bScrSaverLock = lock;
  if (m_nScrSaverCount == 0) m_nSavedScrSaver = m_nScrSaver;
  ++m_nScrSaverCount;
  m_nScrSaver = delay;
  return true;
}

bool CConfigData::PopScrSaver(bool force) {
  if (m_bScrSaverLock && !force) return false;
  if (m_nScrSaverCount <= 0) return false;
  // The lock outlives inner pops and falls with the last one, so under a lock each pop needs
  // force.
  if (--m_nScrSaverCount == 0) {
    m_bScrSaverLock = 0;
    m_nScrSaver = m_nSavedScrSaver;
    m_nSavedScrSaver = NO_SAVED_VALUE;
  }
  return true;
}

void CConfigData::SetLight(int value) {
  if (!m_bLightLock) m_nLight = value;
}

// Light overrides don't nest: with light 1, overrides to 0 and then 2 keep 1 as the saved value,
// and a single restore returns to it. The lock flag follows the latest accepted call.
bool CConfigData::OverrideLight(int value, bool lock) {
  if (m_bLightLock && !lock) return false;
  m_bLightLock = lock;
  if (m_nSavedLight == NO_SAVED_VALUE) m_nSavedLight = m_nLight;
  m_nLight = value;
  return true;
}

bool CConfigData::RestoreLight(bool force) {
  if (m_bLightLock && !force) return false;
  // Without this check an unmatched restore would set the light to the marker -9999.
  if (m_nSavedLight == NO_SAVED_VALUE) return false;
  m_nLight = m_nSavedLight;
  m_bLightLock = 0;
  m_nSavedLight = NO_SAVED_VALUE;
  return true;
}

bool CConfigData::OverrideShowHP(int value, bool lock) {
  if (m_bShowHPLock && !lock) return false;
  m_bShowHPLock = lock;
  if (m_nSavedShowHP == NO_SAVED_VALUE) m_nSavedShowHP = m_bShowHP;
  m_bShowHP = static_cast<BYTE>(value);
  return true;
}

bool CConfigData::RestoreShowHP(bool force) {
  if (m_bShowHPLock && !force) return false;
  if (m_nSavedShowHP == NO_SAVED_VALUE) return false;
  m_bShowHP = static_cast<BYTE>(m_nSavedShowHP);
  m_bShowHPLock = 0;
  m_nSavedShowHP = NO_SAVED_VALUE;
  return true;
}

// Reading lowers the stored text, so "YES" also matches; a missing key counts as yes, while a
// missing pack reader gives false.
bool CConfigData::GetBuyKitchenwareHint() {
  if (!PackReaderExists()) return false;
  char value[16];
  GetConfigExString("BuyKitchenwareHint", value, sizeof value, "yes");
  return strcmp(value, "yes") == 0;
}

void CConfigData::SetBuyKitchenwareHint(bool show) {
  if (PackReaderExists()) SetConfigExString("BuyKitchenwareHint", show ? "yes" : "no");
}
