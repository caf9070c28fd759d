#include "garden/GardenProductEstimate.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "garden/GardenMgr.h"

namespace {

constexpr intptr_t kEstimateChooses = 10, kEstimateToggle = 22;

}  // namespace

void CGardenProductEstimate::OnCreate() {
  GUARD("CGardenProductEstimate::OnCreate");
  CGardenMgr::InitWeatherTime();
}

void CGardenProductEstimate::SetSeedID(WORD plant) {
  GUARD("CGardenProductEstimate::SetSeedID");
  m_wSeed = plant;
  g_bSeedChristmasTreeHint = g_bSeedMoneyTreeHint = false;
}

void CGardenProductEstimate::Confirm() {
  if (m_wSeed) CGardenMgr::Post(AUTO_GARDEN, kEstimateChooses, m_wSeed);
}

bool CGardenProductEstimate::OnClick(int) {
  Confirm();
  return true;
}

void CGardenProductEstimate::OnClickCloseButton() { CGardenMgr::Post(AUTO_GARDEN, kEstimateToggle, 0); }
