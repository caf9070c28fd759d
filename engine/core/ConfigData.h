// The option record. CGameData holds two: the settings window's working copy
// and the applied options that the rest of the program reads.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

class CStream;
// The pack reader; the kitchenware hint is only read and written while it
// exists.

constexpr int CONTROL_COLOR_COUNT = 9;
constexpr int NO_SAVED_VALUE = -9999;

class CConfigData {
 public:
  CConfigData();

  int GetControlColor(int index) const;
  void SetControlColor(int index, int value);
  void SetCurColor(int scheme);

  // The screen-saver delays the full-screen shows set while they play (inside)
  // and once they end (outside).
  static constexpr int kScrSaverInside = 100, kScrSaverOutside = -100;
  void SetScrSaver(int delay);
  bool PushScrSaver(int delay, bool lock);
  bool PopScrSaver(bool force);

  void SetLight(int value);
  bool OverrideLight(int value, bool lock);
  bool RestoreLight(bool force);
  // The same override for "ShowHP" (the house's dark rooms switch it).
  bool OverrideShowHP(int value, bool lock);
  bool RestoreShowHP(bool force);

  void SetWindowed(BYTE windowed) { m_bWindowed = windowed; }

  bool GetBuyKitchenwareHint();
  void SetBuyKitchenwareHint(bool show);

  BYTE m_bIMTeamVoice;          // "IMTeamVoice"
  BYTE m_bIMVoiceInvitable;     // "IMVoiceInvitable"
  BYTE m_bIMVoiceTalk;          // "IMVoiceTalk"
  int m_nIMMicVol;              // "IMMicVol"
  BYTE m_bIMPrompInstall;       // "IMPrompInstall"
  BYTE m_bIMPrompDownLoad;      // "IMPrompDownLoad"
  BYTE m_bIMFriendAddToLocal;   // "IMFriendAddToLocal"
  int m_nReserved;
  int m_nSoundVol;              // "SoundVol"
  BYTE m_bSoundOn;              // "Sound"
  int m_nMusicVol;              // "MusicVol"
  BYTE m_bMusicOn;              // "MusicOn"
  BYTE m_bShowHP;               // "ShowHP"
  int m_nLight;                 // "Light"
  int m_nSavedShowHP = NO_SAVED_VALUE;  // before an override of m_bShowHP
  BYTE m_bShowHPLock = 0;
  int m_nSavedLight;            // before an override; NO_SAVED_VALUE when none
  BYTE m_bLightLock;            // an override only a forced restore ends
  int m_nWeather;               // "Weather"
  int m_nNameShow;              // "NameShow"
  int m_nMemoryMode;            // texture budget mode 0, 1 or 2
  int m_nMsgSpeed;              // "MsgSpeed", written by the settings window
  BYTE m_bElfOn;                // "ElfOn"
  BYTE m_bDropGoodAlert;        // "DropGoodAlert"
  int m_nScrSaverCount;         // nested screen-saver overrides
  int m_nScrSaver;              // "ScrSaver"
  int m_nSavedScrSaver;         // before the first override; NO_SAVED_VALUE when none
  BYTE m_bScrSaverLock;
  BYTE m_bShowEnemyHP;          // "ShowEnemyHP"
  int m_nTrans;                 // "Trans"
  BYTE m_bTransAdjustable;      // working copy: a changed transparency is applied only while set
  int m_nCtrlColor[CONTROL_COLOR_COUNT];  // "CtrlColor%d", 0-4 used; -1 = none
  int m_nReservedColor;
  DWORD m_dwCurColor[4];        // interface colours (ARGB) derived by SetCurColor
  uint16_t m_wBaseColor;        // A4R4G4B4 source of the interface colours
  BYTE m_bGraphicMode;          // 1 Direct3D ("D3DF"), 0 "DD"
  BYTE m_b1024Mode;             // "ScreenMode" 1024
  int m_n32BitColor;            // "ColorDepth" other than 16
  BYTE m_bWindowed;             // "FullScreen" is "no"
  int m_nShadow2D;              // "Shadow2D"
  int m_nSelfCursor;            // "SelfCursor"
  BYTE m_bReserved;
  BYTE m_bSelfAlpha;            // "SelfAlpha"
  BYTE m_bAutoPath;             // "AutoPath"
  BYTE m_bVSync;                // "VSync"
  int m_nFrameFactor;           // "Smooth": 2, or 0 with half speed
  BYTE m_bColorHP;              // "ColorHP"
  BYTE m_bHalfSpeed;            // "HalfSpeed"
  BYTE m_bChase;                // "Chase"
  BYTE m_bGM;                   // "GM"
  BYTE m_bReserved2;
};
