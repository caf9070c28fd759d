// Requests of the world families that entering and leaving the game send:
// opening the map view and the positions of the player's objects; and the
// rebirth drug that the end of its show asks for.
#include <string>

#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/GoodPacks.h"
#include "world/SelfHelper.h"

int CGameControl::SEND_Open_MapView() {
  GUARD("CGameControl::SEND_Open_MapView");
  return SendRequest(BeginRequest(1033));
}

// u16 at 10: the record count; body: {u32 item id, u16 slot index within its
// range} for every item of the bag (slots 19-61), the pack of 18 (62-79), the
// pets (80-81) and the store (84-158), in that order. An item held for a
// pending request goes back to its slot first.
int CGameControl::SEND_Objects_Position() {
  GUARD("CGameControl::SEND_Objects_Position");
  if (!g_pCharacter) return 0;
  CSelfHelper* helper = GetSelfHelper();
  if (helper && helper->CheckSubmit()) CGoodPacks::ReturnItems(-1, 0);
  static const struct {
    int nFirst, nCount;
  } kRanges[] = {{PACKS_BAG, BAG_SLOTS}, {PACKS_PETS, 18}, {PACKS_PET_EGGS, 2}, {PACKS_SECOND, 75}};
  ByteWriter w = BeginRequest(69);
  WORD count = 0;
  for (const auto& range : kRanges) {
    for (int i = 0; i < range.nCount; i++) {
      const DWORD id = g_pCharacter->m_Items[range.nFirst + i].GetSerial();
      if (id == 0) continue;
      w.U32(id);
      w.U16(static_cast<WORD>(i));
      count++;
    }
  }
  const int end = w.Pos();
  w.Seek(10);
  w.U16(count);
  w.Seek(end);
  return SendRequest(w);
}

int CGameControl::SEND_Rebirth_Drug(BYTE first, BYTE second, BYTE third) {
  GUARD("CGameControl::SEND_Rebirth_Drug");
  return SendRequest(BeginRequest(840, 0, static_cast<WORD>(first | second << 8), third));
}
