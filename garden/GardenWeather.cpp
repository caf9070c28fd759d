/*
 * Works out when a forecast period ends, turns it into date and weather texts and draws it as a
 * panel. SetTime has to come first, because it fills the end and the two local dates that
 * GetDateText prints. The name and icon getters share one table and go through GetKind, which
 * keeps the index in range. Draw combines them with the temperature and with rows of full and half
 * icons for light and humidity.
 */
#include "garden/GardenWeather.h"

#include <cstdio>

#include "engine/gfx/Texture.h"
#include "gui/Control.h"
#include "platform/win32/Clock.h"

namespace {

struct SWeatherKind {
  const char* szName;
  int nIcon, nSmallIcon, nButtonIcon;
};
// Indexed by the weather kind, so the order of the rows is part of the data.
const SWeatherKind kWeatherKinds[CGardenWeather::kKinds] = {
    {"晴", 7902, 7913, 7964},   {"多云", 7903, 7914, 7967}, {"阴", 7904, 7915, 7970}, {"小雨", 7905, 7916, 7973},
    {"大雨", 7906, 7917, 7976}, {"小雪", 7907, 7918, 7979}, {"大雪", 7908, 7919, 7982},
};
// Starts with Sunday, matching wDayOfWeek 0 in SYSTEMTIME.
const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};

constexpr int kPeriodOffset = 7200, kPeriodChange = 21600;
constexpr DWORD kWeatherTextColor = 0xFFFFFFFF;
constexpr int kLightFull = 7928, kLightHalf = 7927, kHumidityFull = 7930, kHumidityHalf = 7929;
constexpr int kIconStep = 16;

const char* Weekday(const SYSTEMTIME& t) { return kWeekdays[t.wDayOfWeek % 7]; }

// value / 2 full icons side by side from (x, y) and a half icon after them
// when it is odd. The value is the server's (up to 65,535): icons stop at the
// window's right edge.
void DrawHalves(CControl& on, int x, int y, int value, int full, int half) {
  // Without a usable picture the icons are spaced 16 pixels apart.
  CTexture* tex = GetInterfaceTex(full);
  const int step = tex && tex->GetImageWidth() > 0 ? tex->GetImageWidth() : kIconStep;
  // x is captured by reference so that the test follows the loop; the step stays fixed.
  const auto fits = [&on, &x, step] { return x + step <= on.m_nWidth; };
  // A value of 5 gives two full icons and then one half.
  for (int i = 0; i < value / 2; ++i, x += step) {
    if (!fits()) return;
    on.DrawTexById(x, y, full, kInterfacePack, 0xFFFFFFFF);
  }
  if (value % 2 && fits()) on.DrawTexById(x, y, half, kInterfacePack, 0xFFFFFFFF);
}

}  // namespace

// m_nStart is set before GetEndTime, which reads it. The dates are cleared first so that no
// earlier date remains if a conversion fails.
void CGardenWeather::SetTime(int32_t t) {
  m_nStart = t;
  m_nEnd = GetEndTime();
  m_StartLocal = SYSTEMTIME{};
  m_EndLocal = SYSTEMTIME{};
  platform::LocalTimeOf(m_nStart, m_StartLocal);
  platform::LocalTimeOf(m_nEnd, m_EndLocal);
}

int32_t CGardenWeather::GetEndTime() const {
  const int64_t start = m_nStart;
  // Start 0 gives 7200 / 28800 = 0, so the end is 21600. A start exactly on a change, 21600, gives
  // 1 and the end 50400, a full period later. The sum is made in 64 bits so that adding the offset
  // cannot overflow.
  return static_cast<int32_t>((start + kPeriodOffset) / kPeriodSeconds * kPeriodSeconds + kPeriodChange);
}

std::string CGardenWeather::GetDateText() const {
  char text[96];
  const SYSTEMTIME& s = m_StartLocal;
  const SYSTEMTIME& e = m_EndLocal;
  // Comparing weekdays is enough, as a period lasts at most eight hours.
  const char* format = s.wDayOfWeek == e.wDayOfWeek ? "[%d.%d.%d 星期%s %02d:%02d - %02d:%02d]"
                                                    : "[%d.%d.%d 星期%s %02d:%02d - 次日 %02d:%02d]";
  std::snprintf(text, sizeof text, format, s.wYear, s.wMonth, s.wDay, Weekday(s), s.wHour, s.wMinute, e.wHour,
                e.wMinute);
  return text;
}

int CGardenWeather::GetKind() {
  // The corrected kind is stored, which is why this getter and those built on it are not const.
  if (m_wKind >= kKinds) m_wKind = 0;
  return m_wKind;
}

const char* CGardenWeather::GetKindName() { return kWeatherKinds[GetKind()].szName; }
int CGardenWeather::GetKindIcon() { return kWeatherKinds[GetKind()].nIcon; }
int CGardenWeather::GetKindSmallIcon() { return kWeatherKinds[GetKind()].nSmallIcon; }
int CGardenWeather::GetKindButtonIcon() { return kWeatherKinds[GetKind()].nButtonIcon; }

void CGardenWeather::Draw(CControl& on, int x, int y) {
  // Index 0 is labelled as the current period, other indexes as forecast.
  const char* period = m_nIndex == 0 ? "当前" : "预报";
  char line[96];
  on.DrawTexById(x, y, GetKindIcon(), kInterfacePack, 0xFFFFFFFF);
  on.TextOut(x + 76, y + 7, GetDateText().c_str(), kWeatherTextColor, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%s天气：%s", period, GetKindName());
  on.TextOut(x + 72, y + 29, line, kWeatherTextColor, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%s温度：%d℃", period, m_nTemperature);
  on.TextOut(x + 253, y + 29, line, kWeatherTextColor, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "%s光照：", period);
  on.TextOut(x + 72, y + 49, line, kWeatherTextColor, 0, 0, 0, 1);
  DrawHalves(on, x + 131, y + 45, m_wLight, kLightFull, kLightHalf);
  std::snprintf(line, sizeof line, "%s湿度：", period);
  on.TextOut(x + 253, y + 49, line, kWeatherTextColor, 0, 0, 0, 1);
  DrawHalves(on, x + 306, y + 45, m_wHumidity, kHumidityFull, kHumidityHalf);
}
