// CFairyTip: the guide fairy of the garden cell window. She flies along a
// queue of points at about two pixels in three milliseconds, lands on the
// last one and rests, leaves fading sparks behind her, and for a while after
// she is given a text shows it in a balloon over her head. Her owner draws
// her every frame at an origin of its own; she owns no window.
#pragma once

#include <deque>
#include <string>

#include "model/login/Fairy.h"
#include "platform/win32/Types.h"

// One spark: where it was born, its fading colour and two sub-sparks.
using tagFairySpark = CFairy::SSpark;

// A point of the flight: from where to where and in how long; the start time
// is set when the point becomes the first of the path.
struct tagFairyPathPoint {
  DWORD dwStartTime = 0;
  DWORD dwDuration = 0;
  int nFromX = 0, nFromY = 0;
  int nToX = 0, nToY = 0;
  float fDX = 0, fDY = 0;
};

class CFairyTip {
 public:
  enum : int { STATE_RESTING = 0, STATE_FLYING = 1, STATE_LANDING = 2 };
  // First pictures of the three animations of the interface pack, 20 each.
  enum : int { BASE_FLY = 6340, BASE_LAND = 6360, BASE_REST = 6380, FRAMES = 20 };
  static constexpr int kSparkCount = 12;
  static constexpr int kTipPicture = 2641;
  // A text line of the balloon breaks once it holds this many bytes.
  static constexpr int kTipBytesPerLine = 31;

  CFairyTip();
  virtual ~CFairyTip() = default;

  void Reset();
  void InitFairyPos(int x, int y, DWORD infoDuration);
  void SetInfo(const char* text);
  void SetInfo(const std::string& text) { SetInfo(text.c_str()); }
  void AddPath(int x, int y);
  void DrawSelf(int ox, int oy);
  void DrawSpark(int ox, int oy);
  // The balloon of a text with its arrow at (x, y), above it unless below
  // is asked or there is no room above.
  static void DrawPopTips(int x, int y, const char* text, bool below, int picture);
  void UpdateFlight();

  DWORD m_dwInfoStart = 0, m_dwInfoDuration = 0;
  int m_nSpread = 20;
  int m_nSparkCounter = 0;
  WORD m_wSparkIndex = 0;
  tagFairySpark m_Sparks[kSparkCount];
  std::deque<tagFairyPathPoint> m_Path;
  int m_nState = STATE_RESTING;
  int m_nBase = BASE_FLY;
  int m_nFrame = 0;
  float m_fX = 0, m_fY = 0;
  float m_fTolX = 2.0f, m_fTolY = 2.0f;
  std::string m_strText;

 private:
  bool Near(float x, float y) const;
  tagFairyPathPoint PointTo(int fromX, int fromY, float dx, float dy, int x, int y) const;
  void RebornSpark();
};
