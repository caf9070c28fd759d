/*
 * Turns the start-up settings into fields of the applied config record, then derives from them the
 * options that window and renderer set-up use. ReadStartupOptions walks a key table in order, and
 * ApplyKey reads each value and stores it, through SetField or in a case of its own. Colour
 * schemes and the memory cost text go straight into the output during that pass; the other outputs
 * are computed from the record once it ends. Table order matters, because the "Smooth" step looks
 * at the half-speed field that an earlier row has set.
 */
#include "engine/app/StartupOptions.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Config.h"
#include "engine/core/ConfigData.h"

namespace {

enum EOptionType { OPT_TEXT, OPT_INT };

enum EOptionApply {
  APPLY_IS_YES,       // field := value is "yes"
  APPLY_NOT_NO,       // field := value is not "no"
  APPLY_IS_NO,        // field := value is "no"
  APPLY_NUMBER,       // field := the number
  APPLY_SCREEN_MODE,  // 1024 x 768 on a wide enough desktop, else 800 x 600
  APPLY_COLOR_DEPTH,  // 32-bit unless 16
  APPLY_SMOOTH,       // frame factor 2, or 0 at half speed (the value read has no effect)
  APPLY_CTRL_COLORS,  // "CtrlColor0" .. "CtrlColor4"
  APPLY_SCR_SAVER,
  APPLY_LIGHT,
  APPLY_GRAPHIC_MODE,  // always Direct3D
  APPLY_SELF_CURSOR,
  APPLY_MEMORY_COST,
};

// One row per setting: szDefault serves OPT_TEXT rows and nDefault serves OPT_INT rows. At most
// one of the two field pointers is set; both are null where the apply step stores the result
// itself.
struct SOptionKey {
  const char* szKey;
  EOptionType type;
  const char* szDefault;
  int nDefault;
  EOptionApply apply;
  BYTE CConfigData::*pbyField;
  int CConfigData::*pnField;
};

// In the order start-up reads them.
const SOptionKey kStartupKeys[] = {
    {"FullScreen", OPT_TEXT, "no", 0, APPLY_IS_NO, &CConfigData::m_bWindowed, nullptr},
    {"ScreenMode", OPT_INT, nullptr, 800, APPLY_SCREEN_MODE, nullptr, nullptr},
    {"ColorDepth", OPT_INT, nullptr, 16, APPLY_COLOR_DEPTH, nullptr, nullptr},
    {"VSync", OPT_TEXT, "yes", 0, APPLY_IS_YES, &CConfigData::m_bVSync, nullptr},
    {"HalfSpeed", OPT_TEXT, "no", 0, APPLY_IS_YES, &CConfigData::m_bHalfSpeed, nullptr},
    {"Smooth", OPT_INT, nullptr, 2, APPLY_SMOOTH, nullptr, nullptr},
    {"Shadow2D", OPT_TEXT, "no", 0, APPLY_IS_YES, nullptr, &CConfigData::m_nShadow2D},
    {"Trans", OPT_INT, nullptr, 0, APPLY_NUMBER, nullptr, &CConfigData::m_nTrans},
    {"Sound", OPT_TEXT, "yes", 0, APPLY_IS_YES, &CConfigData::m_bSoundOn, nullptr},
    {"SoundVol", OPT_INT, nullptr, 80, APPLY_NUMBER, nullptr, &CConfigData::m_nSoundVol},
    {"MusicOn", OPT_TEXT, "yes", 0, APPLY_IS_YES, &CConfigData::m_bMusicOn, nullptr},
    {"MusicVol", OPT_INT, nullptr, 80, APPLY_NUMBER, nullptr, &CConfigData::m_nMusicVol},
    {"ElfOn", OPT_TEXT, "yes", 0, APPLY_IS_YES, &CConfigData::m_bElfOn, nullptr},
    {"CtrlColor%d", OPT_INT, nullptr, 0, APPLY_CTRL_COLORS, nullptr, nullptr},
    {"ScrSaver", OPT_INT, nullptr, 100, APPLY_SCR_SAVER, nullptr, nullptr},
    {"Weather", OPT_TEXT, "yes", 0, APPLY_IS_YES, nullptr, &CConfigData::m_nWeather},
    {"NameShow", OPT_TEXT, "yes", 0, APPLY_IS_YES, nullptr, &CConfigData::m_nNameShow},
    {"ShowHP", OPT_TEXT, "no", 0, APPLY_NOT_NO, &CConfigData::m_bShowHP, nullptr},
    {"Light", OPT_TEXT, "yes", 0, APPLY_LIGHT, nullptr, nullptr},
    {"SelfAlpha", OPT_TEXT, "no", 0, APPLY_IS_YES, &CConfigData::m_bSelfAlpha, nullptr},
    {"AutoPath", OPT_TEXT, "no", 0, APPLY_IS_YES, &CConfigData::m_bAutoPath, nullptr},
    {"ShowEnemyHP", OPT_TEXT, "yes", 0, APPLY_IS_YES, &CConfigData::m_bShowEnemyHP, nullptr},
    {"ColorHP", OPT_TEXT, "no", 0, APPLY_IS_YES, &CConfigData::m_bColorHP, nullptr},
    {"Chase", OPT_TEXT, "yes", 0, APPLY_IS_YES, &CConfigData::m_bChase, nullptr},
    {"GM", OPT_TEXT, "no", 0, APPLY_IS_YES, &CConfigData::m_bGM, nullptr},
    {"DropGoodAlert", OPT_TEXT, "yes", 0, APPLY_IS_YES, &CConfigData::m_bDropGoodAlert, nullptr},
    {"GraphicMode", OPT_TEXT, "D3DF", 0, APPLY_GRAPHIC_MODE, nullptr, nullptr},
    {"SelfCursor", OPT_TEXT, "no", 0, APPLY_SELF_CURSOR, nullptr, nullptr},
    {"MemoryCost", OPT_TEXT, "Auto", 0, APPLY_MEMORY_COST, nullptr, nullptr},
};

// A row with neither pointer stores nothing. The byte fields only receive 0 or 1 from the text
// comparisons, so the narrowing cast loses nothing; numbers go to int fields.
void SetField(CConfigData& config, const SOptionKey& key, int value) {
  if (key.pbyField) config.*key.pbyField = static_cast<BYTE>(value);
  if (key.pnField) config.*key.pnField = value;
}

// The array's six places match the largest possible use: five from the loop in ReadControlColors
// and one for the final colour 4. Anything beyond that would be dropped silently.
void AddColorScheme(SStartupOptions& out, int scheme) {
  if (out.nColorSchemeCount < 6) out.nColorSchemes[out.nColorSchemeCount++] = scheme;
}

// A non-zero CtrlColor v is stored and selects renderer scheme v - 1; zero
// stores -1. Colour 4 is then set once more to the value read (so 0 stays 0
// and derives the interface colours), and the renderer follows it.
void ReadControlColors(CConfigData& config, SStartupOptions& out) {
  // Declared outside the loop because the last value read, that of CtrlColor4, is needed after it.
  // With the settings 3, 0, 0, 0, 5 the loop adds schemes 2 and 4, and the closing call adds a
  // third entry.
  int value = 0;
  for (int i = 0; i < 5; ++i) {
    char key[16];
    snprintf(key, sizeof key, "CtrlColor%d", i);
    value = GetConfigInt(key, 0);
    if (value != 0) {
      config.SetControlColor(i, value);
      AddColorScheme(out, value - 1);
    } else {
      config.m_nCtrlColor[i] = -1;
    }
  }
  config.SetControlColor(4, value);
  AddColorScheme(out, config.GetControlColor(4));
}

void ApplyKey(const SOptionKey& key, CConfigData& applied, CConfigData& working, int desktopWidth,
              SStartupOptions& out) {
  char text[64] = "";
  int number = 0;
  // This row's key is a format pattern rather than a real key, so it must be handled before the
  // general read below.
  if (key.apply == APPLY_CTRL_COLORS) {
    ReadControlColors(applied, out);
    return;
  }
  // At half speed the frame factor is fixed and "Smooth" is not read.
  if (key.apply == APPLY_SMOOTH && applied.m_bHalfSpeed) {
    applied.m_nFrameFactor = 0;
    return;
  }
  if (key.type == OPT_TEXT) {
    GetConfigString(key.szKey, text, sizeof text, key.szDefault);
  } else {
    number = GetConfigInt(key.szKey, key.nDefault);
  }
  switch (key.apply) {
    case APPLY_IS_YES:
      SetField(applied, key, strcmp(text, "yes") == 0);
      break;
    // Differs from APPLY_IS_YES for unexpected text: a value such as "1" switches the option on
    // here and off there.
    case APPLY_NOT_NO:
      SetField(applied, key, strcmp(text, "no") != 0);
      break;
    // The full-screen setting is stored inverted: "no" sets m_bWindowed to 1, and other text sets
    // it to 0. ReadStartupOptions inverts it again for bFullScreen.
    case APPLY_IS_NO:
      SetField(applied, key, strcmp(text, "no") == 0);
      break;
    case APPLY_NUMBER:
      SetField(applied, key, number);
      break;
    case APPLY_SCREEN_MODE:
      // 1024 on an 800-wide desktop gives 0 and rewrites the setting, so the next start asks for
      // 800 directly. Another number, such as 1280, also selects 800 x 600 but leaves the setting
      // as it was.
      applied.m_b1024Mode = number == 1024 && desktopWidth >= 1024;
      if (number == 1024 && !applied.m_b1024Mode) SetConfigString("ScreenMode", "800");
      // The one field of the working record that start-up sets, so both records agree on the
      // screen mode.
      working.m_b1024Mode = applied.m_b1024Mode;
      break;
    case APPLY_COLOR_DEPTH:
      applied.m_n32BitColor = number == 16 ? 0 : 1;
      break;
    case APPLY_SMOOTH:
      applied.m_nFrameFactor = 2;
      break;
    case APPLY_SCR_SAVER:
      applied.SetScrSaver(number);
      break;
    case APPLY_LIGHT:
      applied.SetLight(strcmp(text, "yes") == 0);
      break;
    case APPLY_GRAPHIC_MODE:
      applied.m_bGraphicMode = 1;
      break;
    case APPLY_SELF_CURSOR:
      applied.m_nSelfCursor = strcmp(text, "yes") == 0;
      break;
    case APPLY_MEMORY_COST:
      // Text longer than 31 characters is cut to fit, and the result is still terminated.
      snprintf(out.szMemoryCost, sizeof out.szMemoryCost, "%s", text);
      break;
    case APPLY_CTRL_COLORS:
      break;
  }
}

}  // namespace

void ReadStartupOptions(CConfigData& applied, CConfigData& working, int desktopWidth, SStartupOptions& out) {
  // Must come before the table pass, since AddColorScheme appends from nColorSchemeCount and the
  // memory cost is written during that pass.
  memset(&out, 0, sizeof out);
  for (const SOptionKey& key : kStartupKeys) ApplyKey(key, applied, working, desktopWidth, out);

  out.nWidth = applied.m_b1024Mode ? 1024 : 800;
  out.nHeight = applied.m_b1024Mode ? 768 : 600;
  out.bFullScreen = !applied.m_bWindowed;
  // Strictly smaller: 800 on a 1024 desktop is narrow, 1024 on a 1024 desktop is not.
  out.bNarrowScreen = out.nWidth < desktopWidth;
  out.bVSync = applied.m_bVSync;
  out.bHalfSpeed = applied.m_bHalfSpeed;
  // The stored factor is 0 at half speed and 2 otherwise, so this yields 1 or 2, and the rate
  // below becomes 25 or 50.
  out.nFrameFactor = applied.m_nFrameFactor > 1 ? applied.m_nFrameFactor : 1;
  out.nFramesPerSecond = 25 * out.nFrameFactor;
  out.nColorMode = applied.m_n32BitColor ? 3 : 1;
  out.bLight = applied.m_nLight != 0;
  out.bSelfCursor = applied.m_nSelfCursor != 0;
}

// Changes only the saved settings; the options already read for this run stay as they are. On the
// next start 800 is not 1024, so the small mode is chosen.
void WriteCompatibleScreenMode() {
  SetConfigString("ScreenMode", "800");
  SetConfigString("Smooth", "2");
}
