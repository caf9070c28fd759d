// The auto-fight's pick-up: wanted items next to the player, the nearest
// reachable one further off, items lifted only because they lay in the way,
// and the records of items that could not be picked up.
#include <algorithm>
#include <cstring>

#include "world/GoodPacks.h"
#include "data/AutoPickMgr.h"
#include "data/Good.h"
#include "engine/core/GbkText.h"
#include "engine/game/GlobalData.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/AutoFight.h"
#include "world/AutoFightState.h"
#include "world/AutoPatrol.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"

namespace {

// Chests on the ground that the hunt never tries to lift.
const char* const kUnpickableNames[] = {"英雄宝藏", "公主の宝箱", "奇兵宝箱"};
const int kPickKeepTiles = 15;
// PickNearGoods already covers rings 0 and 1.
const int kPickFirstRing = 2;
const DWORD kPendingWaitMs = 2000;
const int kPetPackFull = 14;
const int kThrowAway = 254;

struct SPackToSearch {
  int nPack;       // as the request names it
  int nHeadPack;   // as the pack table keeps it
  int nSlots;
};
// Where an item lifted in passing arrives: the bag, then the store pack.
const SPackToSearch kPendingPacks[] = {{kBagPack, kBagHeadPack, kBagSlots}, {7, 7, 75}};

// The pick-all switch overrides the list of selected names; without settings nothing is wanted.
bool IsWantedName(const char* name) {
  const CXmlAutoPickMgr* settings = AutoPickSettings();
  if (!settings) return false;
  return settings->IsAutoFlagOn(CAutoFight::FLAG_PICK_ALL) ||
         (settings->IsAutoFlagOn(CAutoFight::FLAG_PICK_SELECTED) && settings->IsItemPickOn(name));
}

bool PickingOn() { return AutoFlagOn(CAutoFight::FLAG_PICK_ALL) || AutoFlagOn(CAutoFight::FLAG_PICK_SELECTED); }

bool SameName(const SPickRecord& r, const char* name) { return strncmp(r.szName, name, sizeof(r.szName) - 1) == 0; }

void AddRecord(std::deque<SPickRecord>& list, size_t limit, DWORD id, int x, int y, const char* name) {
  // Trimming before adding lets the list hold one more than the limit: with 128, a list of 129
  // drops its oldest record and is back at 129 after the add.
  if (list.size() > limit) list.pop_front();
  if (!name || !*name) return;
  SPickRecord r{id, x, y, {}, GetTickCount()};
  BoundedGbkCopy(r.szName, sizeof(r.szName), name);
  list.push_back(r);
}

// The items of the tile from the head of its bucket list (newest first);
// false when an item of another tile follows them there.
bool ItemsOfTile(int x, int y, std::vector<const tagMapGood*>& out) {
  out.clear();
  if (!g_pGlobalData) return false;
  const tagMapGood* g = g_pGlobalData->m_MapArray.Bucket(x, y).pGoods;
  // Stops at the first item of another tile, so only the items that stand together at the head of
  // the list are collected.
  for (; g && g->nX == x && g->nY == y; g = g->pNext) out.push_back(g);
  return g == nullptr;
}

void PickUpTile(int x, int y) {
  std::vector<const tagMapGood*> items;
  ItemsOfTile(x, y, items);
  for (const tagMapGood* g : items) {
    // Pickability is asked again for each item because TryPickUpAt records what it has requested,
    // which keeps a second request for the same item from going out.
    if (CAutoFight::IsPickable(*g)) CAutoFight::TryPickUpAt(*g);
  }
}

CPathFinder& PickFinder() { return MadeFinder(AutoFightState().pPickFinder); }

tagGood* FindPackItemMatch(const SPickRecord& r, int& pack, int& slot) {
  for (const SPackToSearch& p : kPendingPacks) {
    tagGood* head = CGoodPacks::FindPackHead(p.nHeadPack);
    if (!head) continue;
    for (int i = 0; i < p.nSlots; i++) {
      char name[GOOD_NAME_SIZE];
      head[i].GetName(name, sizeof(name));
      // A serial of 0 marks an empty slot. Serial and name must both match, and pack and slot are
      // written only on a match.
      if (head[i].GetSerial() && head[i].GetSerial() == r.dwId && SameName(r, name)) {
        pack = p.nPack;
        slot = i;
        return &head[i];
      }
    }
  }
  return nullptr;
}

}  // namespace

bool CAutoFight::IsPickable(const tagMapGood& item) {
  if (!IsWantedName(item.szName)) return false;
  for (const SPickRecord& r : AutoFightState().pickFail) {
    // A record counts for the same item on the same tile. Position 0,0 stands for any tile, as
    // CheckPetPack writes it for goods it throws out.
    if (r.dwId == item.dwId && SameName(r, item.szName) &&
        ((r.nX == item.nX && r.nY == item.nY) || (r.nX == 0 && r.nY == 0))) {
      return false;
    }
  }
  for (const char* name : kUnpickableNames) {
    if (strcmp(item.szName, name) == 0) return false;
  }
  return true;
}

bool CAutoFight::TryPickUpAt(const tagMapGood& item) {
  if (!g_pCharacter || PlayerTileDistance(item.nX, item.nY) > 1) return false;
  std::vector<const tagMapGood*> items;
  // A list that runs on into another tile's items ends the attempt here.
  if (!ItemsOfTile(item.nX, item.nY, items)) return false;
  size_t firstAccepted = items.size();
  bool sought = false;
  for (size_t i = 0; i < items.size(); i++) {
    if (!IsPickable(*items[i])) continue;
    if (firstAccepted == items.size()) firstAccepted = i;
    // Compares addresses, so the caller must pass the item from the map's own list and not a copy.
    if (items[i] == &item) sought = true;
  }
  if (!sought) return false;
  // The server lifts the top item of a tile: the older ones above the wanted
  // one come first, and are thrown away again once they arrive.
  for (size_t i = items.size(); i-- > firstAccepted;) {
    // Runs from the oldest item to the newest wanted one. With A newest, then B and C, and only B
    // wanted, C and B are requested while A stays. C also goes on the pending list.
    const tagMapGood& g = *items[i];
    // Must be read before AddPickFail, which makes the item unpickable.
    const bool accepted = IsPickable(g);
    if (g_pGameControl) g_pGameControl->SEND_Object_Pickup(item.nX, item.nY);
    if (!accepted) AddPickPending(g.dwId, g.nX, g.nY, g.szName);
    // Recorded at once, before the outcome is known, so later steps do not ask for the same item
    // again.
    AddPickFail(g.dwId, g.nX, g.nY, g.szName);
  }
  return true;
}

void CAutoFight::PickNearGoods(tagFindPathParam*) {
  if (!g_pCharacter || !PickingOn()) return;
  for (int r = 0; r <= 1; r++) {
    VisitRing(g_pCharacter->m_nX, g_pCharacter->m_nY, r, [](int x, int y) {
      PickUpTile(x, y);
      return false;
    });
  }
}

bool CAutoFight::FindPickTarget(tagFindPathParam* request, DWORD& id, int& x, int& y, int, int, void*) {
  if (!g_pCharacter || !g_pGlobalData || !PickingOn()) return false;
  SAutoFightState& s = AutoFightState();
  if (s.pPatrol && s.pPatrol->IsCrossingMaps()) return false;
  if (const tagMapGood* kept = g_pGlobalData->m_MapArray.FindGood(s.dwPickTarget)) {
    // A successful attempt clears the kept target through AddPickFail, and the search below looks
    // for the next item. Otherwise the same item is kept while it lies within 14 tiles, which
    // avoids wavering between goods.
    if (!TryPickUpAt(*kept) && PlayerTileDistance(kept->nX, kept->nY) < kPickKeepTiles) {
      id = kept->dwId;
      x = kept->nX;
      y = kept->nY;
      return true;
    }
  }
  const tagMapGood* found = RingSearchGoods(request);
  if (!found) return false;
  s.dwPickTarget = found->dwId;
  id = found->dwId;
  x = found->nX;
  y = found->nY;
  return true;
}

const tagMapGood* CAutoFight::RingSearchGoods(tagFindPathParam* request) {
  if (!g_pCharacter) return nullptr;
  const tagMapGood* found = nullptr;
  for (int r = kPickFirstRing; r <= RING_LAST && !found; r++) {
    VisitRing(g_pCharacter->m_nX, g_pCharacter->m_nY, r, [&](int tx, int ty) {
      std::vector<const tagMapGood*> items;
      ItemsOfTile(tx, ty, items);
      for (const tagMapGood* g : items) {
        if (!IsPickable(*g)) continue;
        if (IsTargetReachable(request, PickFinder(), g->dwId, tx, ty)) found = g;
        // Only the first pickable item of a tile is tested, since the others share its path. True
        // ends the ring.
        return found != nullptr;
      }
      return false;
    });
  }
  return found;
}

void CAutoFight::AddPickFail(DWORD id, int x, int y, const char* name) {
  SAutoFightState& s = AutoFightState();
  if (name && *name && s.dwPickTarget == id) s.dwPickTarget = 0;
  AddRecord(s.pickFail, PICK_FAIL_MAX, id, x, y, name);
}

void CAutoFight::AddPickPending(DWORD id, int x, int y, const char* name) {
  AddRecord(AutoFightState().pickPending, PICK_PENDING_MAX, id, x, y, name);
}

int CAutoFight::PickFailCount() { return static_cast<int>(AutoFightState().pickFail.size()); }

int CAutoFight::PickPendingCount() { return static_cast<int>(AutoFightState().pickPending.size()); }

void CAutoFight::PickUpPending() {
  SAutoFightState& s = AutoFightState();
  if (!IsRunning() || s.pickPending.empty() || !g_pCharacter || g_pCharacter->m_SelfHelper.CheckSubmit()) return;
  const DWORD now = GetTickCount();
  for (auto it = s.pickPending.begin(); it != s.pickPending.end(); ++it) {
    int pack = 0, slot = 0;
    if (tagGood* good = FindPackItemMatch(*it, pack, slot)) {
      UseItem(good, pack, slot, kThrowAway, 0);
      // Copied into the new record before the erase, since the name lives in the record being
      // removed.
      AddPickFail(it->dwId, it->nX, it->nY, it->szName);
      s.pickPending.erase(it);
      return;
    }
    // An item that has not arrived after 2 s is forgotten. The call ends after one erase, because
    // the iterator is no longer valid.
    if (now - it->dwTick > kPendingWaitMs) {
      s.pickPending.erase(it);
      return;
    }
  }
}

void CAutoFight::CheckPetPack(int force) {
  NoteCheck("CheckPetPack");
  // force stands in only for a running hunt; the pet and the option are still required.
  if ((!IsRunning() && !force) || !g_pCharacter || !g_pCharacter->m_SelfHelper.FindCurPet() ||
      !AutoFlagOn(FLAG_PET_PACK)) {
    return;
  }
  tagGood* pets = CGoodPacks::FindPackHead(kPetPack);
  if (!pets) return;
  int count = 0;
  for (int i = 0; i < kPetSlots; i++) {
    if (!pets[i].GetSerial()) continue;
    char name[GOOD_NAME_SIZE];
    pets[i].GetName(name, sizeof(name));
    // With pick-all also on, each name counts as wanted, so nothing is thrown out.
    if (AutoFlagOn(FLAG_PICK_SELECTED) && !IsWantedName(name)) {
      // One unwanted item goes per call; the return leaves the full-pack check to a call that
      // finds none.
      UseItem(&pets[i], kPetPack, i, kThrowAway, 0);
      AddPickFail(pets[i].GetSerial(), 0, 0, name);
      return;
    }
    count++;
  }
  // Clears the pack from the 15th item on.
  if (count > kPetPackFull && g_pGameControl) g_pGameControl->SEND_PetPack_Clear();
}
