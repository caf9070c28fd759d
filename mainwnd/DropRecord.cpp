// The root's record of the item being moved, and putting it back.
#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/Audio.h"
#include "mainwnd/MainWnd.h"

namespace {

enum { DROP_PACKAGE = 1, DROP_PACKAGE_PAGE2 = 2, DROP_EQUIPMENT = 3 };
constexpr int kPackagePack = 47, kEquipmentPack = 4;  // 47: the bag with all its 43 records
constexpr int kPackageSlots = 43;  // the package's records 0-42
constexpr int kSecondPageOffset = 40;

// The package slot an item goes back to: its own when free and inside the
// package, else the first free one; -1 when the package is full.
int PackageSlotFor(tagGood* package, int slots, int slot) {
  slots = std::min(slots, kPackageSlots);
  if (slot >= 0 && slot < slots && package[slot].GetSerial() == 0) return slot;
  for (int i = 0; i < slots; i++) {
    if (package[i].GetSerial() == 0) return i;
  }
  return -1;
}

}  // namespace

void CMainWnd::SetDropGoodFrom(const SDropSource& from) {
  m_Drop.good.CopyFrom(from.good);
  m_Drop.nKind = from.nKind;
  m_Drop.nSlot = from.nSlot;
  if (from.good.GetSerial()) AudioPlayItemSound(from.good.GetLooks());
}

bool CMainWnd::ReleaseDrop() {
  if (m_Drop.good.GetSerial() == 0) return false;
  AudioPlayItemSound(m_Drop.good.GetLooks());
  tagGood* target = nullptr;
  switch (m_Drop.nKind) {
    case DROP_PACKAGE:
    case DROP_PACKAGE_PAGE2: {
      int slots = 0;
      tagGood* package = CCtrlGoodIcon::FindPack(kPackagePack, slots);
      if (!package) return false;
      const int from = m_Drop.nSlot + (m_Drop.nKind == DROP_PACKAGE_PAGE2 ? kSecondPageOffset : 0);
      const int slot = PackageSlotFor(package, slots, from);
      if (slot < 0) return false;
      target = &package[slot];
      break;
    }
    case DROP_EQUIPMENT: {
      int slots = 0;
      tagGood* equipment = CCtrlGoodIcon::FindPack(kEquipmentPack, slots);
      if (!equipment || m_Drop.nSlot < 0 || m_Drop.nSlot >= slots) return false;
      target = &equipment[m_Drop.nSlot];
      break;
    }
    default: return false;
  }
  target->CopyFrom(m_Drop.good);
  m_Drop.good.SetSerial(0);
  return true;
}
