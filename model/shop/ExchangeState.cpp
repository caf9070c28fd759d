/*
 * Resets the shared NPC menu record to different depths, from the per-game state down to just the
 * placed item and its quote.
 */
#include "model/shop/ExchangeState.h"

#include "engine/game/GameData.h"

SExchangeState::SExchangeState() = default;

void SExchangeState::Clear() {
  busy = 0;
  serviceItem.SetSerial(0);
  serviceList.clear();
  stateValue = 0;
  readyFlag = 1;
  flagA = 0;
  talkTargetId = 0;
  targetValueA = 0;
  targetValueB = 0;
  listA.clear();
  listB.clear();
  menuText.clear();
  listD.clear();
  indexA = -1;
  valueC = 0;
  flagD = 0;
  selectedIndex = -1;
  forgeFigure = -1;
}

void SExchangeState::ClearExchangeMenu() {
  menuText.clear();
  listB.clear();
  listC.clear();
  listD.clear();
  indexA = selectedIndex = indexB = indexC = -1;
  dwPictureId = 0;
}

void SExchangeState::ClearServiceItem() {
  serviceItem.SetSerial(0);
  stateValue = 0;
  // The byte becomes 0 here but 1 in Clear, so the two resets can't stand in for each other.
  readyFlag = 0;
}

SExchangeState* GetExchangeState() { return g_pGameData ? &g_pGameData->m_ExchangeState[0] : nullptr; }
