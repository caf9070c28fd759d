/*
 * Moves items from the player's packs into a buffer of up to 32 records and finds records by
 * serial or template index. InitBuf has to come first: it returns what the buffer held, sets how
 * many slots are open and zeroes the notify code, so SetNotify must follow it. PutGood then copies
 * a record into a free slot, notes its origin and empties the original.
 */
#include "data/ClientGoodBuf.h"

#include <algorithm>

#include "world/GoodPacks.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/RootPost.h"
#include "world/Character.h"

CClientGoodBufMgr g_ClientGoodBufMgr;
CLinkeItemSaleMgr g_LinkeItemSaleMgr;
CItemsMgr g_ItemsMgr;

namespace {

constexpr int kGoodsBufferPack = 40;
constexpr int kBufferFirstPack = 1, kBufferLastPack = 39;

// Where a record to be moved was found: the record, and the pack and slot its
// copy records.
struct SBufferSource {
  tagGood* pGood = nullptr;
  int nPack = 0, nSlot = 0;
};

// Serial 0 would match an empty record, so the caller rules it out first. The search stops short
// of pack 40, so an item already in the buffer is not found there.
SBufferSource FindBufferSource(DWORD serial) {
  if (g_pCharacter) {
    // The two held records keep the pack and slot they were taken from.
    for (tagGood* held : {&g_pCharacter->m_SubmitItem, &g_pCharacter->m_HandItem}) {
      if (held->GetSerial() == serial) return {held, held->m_nFromPack, held->m_nFromPos};
    }
  }
  for (int pack = kBufferFirstPack; pack <= kBufferLastPack; pack++) {
    int slots = 0;
    tagGood* head = CGoodPacks::FindPack(pack, slots);
    for (int slot = 0; slot < slots; slot++) {
      if (head[slot].GetSerial() == serial) return {&head[slot], pack, slot};
    }
  }
  return {};
}

}  // namespace

CClientGoodBufMgr::CClientGoodBufMgr() = default;

void CClientGoodBufMgr::InitBuf(int slots, BYTE userKind) {
  GUARD("CClientGoodBufMgr::InitBuf");
  FreeBuf();
  m_nSlots = std::clamp(slots, 0, kMaxSlots);
  SetNotify(0, 0, 0);
  m_byUserKind = userKind;
}

void CClientGoodBufMgr::FreeBuf() { CGoodPacks::ReturnItems(kGoodsBufferPack, 0); }

int CClientGoodBufMgr::GetGoodCount() const { return CGoodPacks::GetReserve(kGoodsBufferPack); }

void CClientGoodBufMgr::SetNotify(UINT code, intptr_t type, intptr_t data) {
  m_nNotifyCode = code;
  m_nNotifyType = type;
  m_nNotifyData = data;
}

void CClientGoodBufMgr::PutGood(DWORD serial, bool notify) {
  GUARD("CClientGoodBufMgr::PutGood");
  if (!serial || CGoodPacks::ExceedReserveMax(kGoodsBufferPack)) return;
  const SBufferSource found = FindBufferSource(serial);
  if (!found.pGood) return;
  // With a limit of 0 the search ends at once and nothing moves.
  tagGood* free = std::find_if(m_Goods, m_Goods + m_nSlots, [](const tagGood& g) { return g.GetSerial() == 0; });
  if (free == m_Goods + m_nSlots) return;
  free->CopyFrom(*found.pGood);
  // Set after CopyFrom, which overwrites both origin fields. An item found in pack 3, slot 7 is
  // stamped 3 and 7.
  free->SetFromPack(found.nPack);
  free->SetFromPos(found.nSlot);
  // Comes after the copy, as it zeroes the whole source record.
  found.pGood->SetSerial(0);
  CGoodPacks::SetReserve(kGoodsBufferPack, GetGoodCount() + 1);
  if (notify) Notify();
}

void CClientGoodBufMgr::Notify() const {
  if (m_nNotifyCode) PostWnd(m_nNotifyCode, m_nNotifyType, m_nNotifyData);
}

DWORD CClientGoodBufMgr::FindItemByIndex(int pack, int index) {
  int slots = 0;
  const tagGood* head = CGoodPacks::FindPack(pack, slots);
  for (int i = 0; i < slots; i++) {
    // An empty record has index 0, so without the serial test it would match a search for 0.
    if (head[i].GetSerial() && head[i].GetIndex() == index) return head[i].GetSerial();
  }
  return 0;
}

void CLinkeItemSaleMgr::Clear() {
  for (SLinkeItemSale& entry : m_Entries) {
    entry.dwSaleId = entry.dwWord2 = entry.dwWord3 = entry.dwPrice = 0;
    entry.item.Clear();
    entry.strDesc.clear();
    entry.strText2.clear();
  }
}

// The pointer leads into the pack itself, so a write through it changes the stored item.
tagGood* CItemsMgr::FindItem(int pack, DWORD serial) const {
  if (!serial) return nullptr;  // an empty record is no item
  int slots = 0;
  tagGood* head = CGoodPacks::FindPack(pack, slots);
  for (int i = 0; i < slots; i++) {
    if (head[i].GetSerial() == serial) return &head[i];
  }
  return nullptr;
}
