#include "garden/GardenMgr.h"

namespace {

struct SWeatherKind {
  const char* szName;
  int nPicture;
};
const SWeatherKind kWeatherKindTable[CGardenMgr::kWeatherKinds] = {
    {"晴", 7964}, {"多云", 7967}, {"阴", 7970}, {"小雨", 7973}, {"大雨", 7976}, {"小雪", 7979}, {"大雪", 7982},
};

int ValidWeather(int kind) { return kind >= 0 && kind < CGardenMgr::kWeatherKinds ? kind : 0; }

}  // namespace

int& CGardenMgr::WeatherKind() {
  static int kind = 0;
  return kind;
}

int CGardenMgr::GetWeather() {
  int& kind = WeatherKind();
  if (kind >= kWeatherKinds || kind < 0) kind = 0;
  return kind;
}

const char* CGardenMgr::WeatherName(int kind) { return kWeatherKindTable[ValidWeather(kind)].szName; }

int CGardenMgr::WeatherPicture(int kind) { return kWeatherKindTable[ValidWeather(kind)].nPicture; }
