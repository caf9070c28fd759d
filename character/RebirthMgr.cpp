/*
 * Recounts the bag from zero on each update, so the shared totals, serial and picture stay zero
 * when the pack isn't found.
 */
#include "character/RebirthMgr.h"

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"

CRebirthMgr g_RebirthMgr;

void CRebirthMgr::Reset() {
  m_nDrugCount = m_nSum = 0;
  m_dwSerial = 0;
  m_wDrugLooks = 0;
}

void CRebirthMgr::Update() {
  Reset();
  int slots = 0;
  const tagGood* bag = CCtrlGoodIcon::FindPack(kBagPack, slots);
  if (!bag) return;
  int smallest = 0;
  for (int i = 0; i < slots; i++) {
    const tagGood& good = bag[i];
    if (!good.GetSerial() || !good.IsItem() || good.GetIndex() != kDrugIndex) continue;
    // An amount below 1 counts as one: amounts 0, 5 and 3 sum to 9.
    const int stack = good.GetAmount() >= 1 ? good.GetAmount() : 1;
    m_nSum += stack;
    // Serial 0 means none chosen yet; records without a serial were skipped above.
    if (!m_dwSerial || stack < smallest) {
      smallest = stack;
      m_dwSerial = good.GetSerial();
      m_wDrugLooks = good.GetLooks();
    }
  }
  m_nDrugCount = m_nSum;
}
