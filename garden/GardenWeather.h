// CGardenWeather: one period of the garden's weather forecast (the current
// period and the next three are kept by the garden model). A period runs
// from its start to the next of 06:00, 14:00 and 22:00 (UTC+8).
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CControl;

class CGardenWeather {
 public:
  static constexpr int kKinds = 7;
  static constexpr int kPeriodSeconds = 28800;

  // Start time t (Unix seconds) and the end that follows from it, with their
  // local dates.
  void SetTime(int32_t t);
  // The first moment after the start whose remainder modulo 28,800 s is
  // 21,600 s.
  int32_t GetEndTime() const;
  // "[y.m.d 星期w hh:mm - hh:mm]", with "次日" before the end when it falls on
  // the next weekday.
  std::string GetDateText() const;
  // The kind 0-6; a kind above 6 is set to 0 when it is read.
  int GetKind();
  const char* GetKindName();
  int GetKindIcon();
  int GetKindSmallIcon();
  int GetKindButtonIcon();
  // One period panel with its top left corner at (x, y) of the control.
  void Draw(CControl& on, int x, int y);
  void Clear() { *this = CGardenWeather(); }

  SYSTEMTIME m_StartLocal{};
  int32_t m_nStart = 0;
  SYSTEMTIME m_EndLocal{};
  int32_t m_nEnd = 0;
  WORD m_wKind = 0;
  WORD m_wLight = 0;
  WORD m_wHumidity = 0;
  int16_t m_nTemperature = 0;
  int32_t m_nIndex = 0;
};
