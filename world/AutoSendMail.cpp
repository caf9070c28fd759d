/*
 * Walks the player to the addressee of a mail and asks for an exchange on arrival. RouteToTarget
 * looks the name up in kMailNpcs, lays legs along the addressee's fixed waypoints or, failing
 * that, over the general planner, and lets EndRouteStart plan the first leg. Near the goal it
 * calls OnArrived, whose answer decides between stopping and planning again. The waypoint tables
 * share stretches through links, which CollectWaypoints flattens into one list. CAutoSendMailEx
 * differs in how a leg is planned: by request, with a poll in front of the walking.
 */
#include "world/AutoSendMail.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/game/GlobalData.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "world/TileRings.h"

// Its constructor hands out kMailNpcs, defined further down; that works because the table is
// constant data, in place before constructors of globals run.
CAutoSendMailEx g_AutoSendMail;

namespace {

// Must equal a name in kMailNpcs byte for byte: RouteToTarget turns down all targets when this
// entry is not found.
const char kMailCarrier[] = "路飞飞";
const int kMailNpcKind = 2;
const int kMailSubKind = 3;  // the carried item that is a mail
const int kMailNpcMask = 3;
// Links nest a few levels at most; a deeper chain would be a loop.
const int kMaxWaypointNesting = 8;

// The number after the tile is the waypoint table leading there: the second row, on map 201 at
// (115, 135), uses table 2. The first row has 0 and no such table. FindMailNpc takes the first row
// that matches, so order matters if one name contains another.
const tagRouteTableEntry kMailNpcs[CAutoSendMail::MAIL_NPC_COUNT] = {
    {"路飞飞", 2, 1, 506, 523, 0, "长乐城", "路飞飞"},
    {"常穆", 1, 201, 115, 135, 2, "集宝区", "常穆大叔"},
    {"阿恺", 1, 1, 126, 374, 3, "太极平原", "阿恺"},
    {"小书", 1, 206, 132, 315, 4, "铜之门", "小书"},
    {"羚扬", 1, 1, 153, 218, 5, "太极平原", "羚扬"},
    {"林老板", 1, 2, 78, 290, 6, "缥缈山", "林老板"},
    {"小春子", 1, 1, 398, 331, 7, "长乐城", "小春子"},
    {"小威", 1, 2, 20, 284, 8, "缥缈山", "小威"},
    {"菁菁", 1, 2, 274, 300, 9, "缥缈山", "菁菁"},
    {"段阿姨", 1, 1, 541, 333, 10, "长乐城", "段阿姨"},
    {"蒋婶婶", 1, 1, 372, 360, 11, "长乐城", "蒋婶婶"},
    {"小景", 1, 2, 148, 424, 12, "缥缈山", "小景"},
};

// A waypoint (flags 1, or 5 where it must be reached exactly) or a link to
// another table, expanded in its place.
#define MAIL_LINK(n) {"", 0, 0, 0, 0, n, "", ""}
#define MAIL_AT(map, x, y) {"", 1, map, x, y, 0, "", ""}
#define MAIL_EXACT(map, x, y) {"", 5, map, x, y, 0, "", ""}

// The link comes first because the shared stretch is walked first. Table 2 opens 101, which opens
// 105, which opens 102: three points from 102, one from 105, two from 101 and three of its own
// make nine.
const tagRouteTableEntry kWaypoints2[] = {MAIL_LINK(101), MAIL_AT(1, 632, 176), MAIL_AT(1, 638, 187), MAIL_AT(201, 119, 118)};
const tagRouteTableEntry kWaypoints3[] = {
    MAIL_LINK(103),      MAIL_AT(1, 318, 444), MAIL_AT(1, 297, 446), MAIL_AT(1, 277, 446), MAIL_AT(1, 248, 447),
    MAIL_AT(1, 226, 447), MAIL_AT(1, 209, 451), MAIL_AT(1, 192, 424), MAIL_AT(1, 171, 396), MAIL_AT(1, 154, 368),
    MAIL_AT(1, 133, 367), MAIL_AT(1, 128, 371)};
const tagRouteTableEntry kWaypoints4[] = {
    MAIL_LINK(104),         MAIL_AT(205, 240, 194), MAIL_AT(205, 212, 163), MAIL_AT(205, 65, 250),
    MAIL_AT(206, 176, 278), MAIL_AT(206, 177, 250), MAIL_AT(206, 225, 172), MAIL_AT(206, 273, 125),
    MAIL_AT(206, 209, 61),  MAIL_AT(206, 169, 102), MAIL_AT(206, 140, 155), MAIL_AT(206, 51, 230)};
const tagRouteTableEntry kWaypoints5[] = {MAIL_LINK(103), MAIL_AT(1, 313, 391), MAIL_AT(1, 277, 332), MAIL_AT(1, 240, 296),
                                          MAIL_AT(1, 172, 283)};
const tagRouteTableEntry kWaypoints6[] = {MAIL_LINK(100), MAIL_AT(2, 79, 346)};
const tagRouteTableEntry kWaypoints7[] = {MAIL_LINK(102), MAIL_AT(1, 434, 468), MAIL_AT(1, 427, 424), MAIL_AT(1, 403, 356)};
const tagRouteTableEntry kWaypoints8[] = {MAIL_LINK(100), MAIL_AT(2, 49, 382), MAIL_AT(2, 35, 368), MAIL_AT(2, 22, 355),
                                          MAIL_AT(2, 22, 285)};
const tagRouteTableEntry kWaypoints9[] = {MAIL_LINK(100),       MAIL_AT(2, 119, 402), MAIL_AT(2, 193, 330), MAIL_AT(2, 200, 323),
                                          MAIL_AT(2, 207, 303), MAIL_AT(2, 227, 285), MAIL_AT(2, 234, 281), MAIL_AT(2, 242, 270)};
const tagRouteTableEntry kWaypoints10[] = {MAIL_LINK(105), MAIL_AT(1, 541, 333)};
const tagRouteTableEntry kWaypoints11[] = {MAIL_LINK(102)};
const tagRouteTableEntry kWaypoints12[] = {MAIL_LINK(100), MAIL_AT(2, 107, 407), MAIL_AT(2, 131, 413)};
const tagRouteTableEntry kWaypoints100[] = {MAIL_LINK(105), MAIL_AT(1, 588, 257), MAIL_AT(1, 610, 154), MAIL_AT(1, 624, 81),
                                            MAIL_AT(2, 59, 382)};
const tagRouteTableEntry kWaypoints101[] = {MAIL_LINK(105), MAIL_AT(1, 588, 257), MAIL_AT(1, 605, 236)};
const tagRouteTableEntry kWaypoints102[] = {MAIL_AT(1, 487, 527), MAIL_AT(1, 471, 528), MAIL_AT(1, 444, 498)};
const tagRouteTableEntry kWaypoints103[] = {MAIL_LINK(102), MAIL_AT(1, 432, 500), MAIL_AT(1, 368, 430),
                                            MAIL_EXACT(1, 355, 430), MAIL_AT(1, 346, 444)};
const tagRouteTableEntry kWaypoints104[] = {MAIL_LINK(103),       MAIL_AT(1, 306, 443), MAIL_AT(1, 265, 467), MAIL_AT(1, 219, 459),
                                            MAIL_AT(1, 179, 494), MAIL_AT(1, 144, 452)};
const tagRouteTableEntry kWaypoints105[] = {MAIL_LINK(102), MAIL_AT(1, 486, 390)};

#undef MAIL_LINK
#undef MAIL_AT
#undef MAIL_EXACT

struct SWaypointTable {
  int nTable;
  const tagRouteTableEntry* pEntries;
  int nCount;
};

#define MAIL_TABLE(n) {n, kWaypoints##n, static_cast<int>(sizeof kWaypoints##n / sizeof kWaypoints##n[0])}
// A new waypoint table must be entered here too; otherwise GetWaypointTable answers null with a
// count of 0, and links to it add no points.
const SWaypointTable kWaypointTables[] = {
    MAIL_TABLE(2),  MAIL_TABLE(3),   MAIL_TABLE(4),   MAIL_TABLE(5),   MAIL_TABLE(6),   MAIL_TABLE(7),
    MAIL_TABLE(8),  MAIL_TABLE(9),   MAIL_TABLE(10),  MAIL_TABLE(11),  MAIL_TABLE(12),  MAIL_TABLE(100),
    MAIL_TABLE(101), MAIL_TABLE(102), MAIL_TABLE(103), MAIL_TABLE(104), MAIL_TABLE(105),
};
#undef MAIL_TABLE

// Goes depth first, so linked points land exactly where the link stood. The list holds pointers
// into the constant tables, and nothing has to be freed.
void CollectInto(int table, std::vector<const tagRouteTableEntry*>& out, int depth) {
  int count = 0;
  const tagRouteTableEntry* entries = CAutoSendMail::GetWaypointTable(table, count);
  if (!entries || depth > kMaxWaypointNesting) return;
  for (int i = 0; i < count; i++) {
    if (entries[i].nLink) {
      CollectInto(entries[i].nLink, out, depth + 1);
    } else {
      out.push_back(&entries[i]);
    }
  }
}

// Maps are not compared, so callers must first make sure that both tiles lie on the same one.
int EntryDistance(int x, int y, const tagRouteTableEntry& e) { return TileDistance(x, y, e.nX, e.nY); }

bool SameTile(const tagRouteTarget& target, const tagRouteTableEntry& entry) {
  return target.nMapNo == entry.nMapNo && target.nX == entry.nX && target.nY == entry.nY;
}

}  // namespace

const tagRouteTableEntry* CAutoSendMail::MailNpcTable() { return kMailNpcs; }

const tagRouteTableEntry* CAutoSendMail::GetWaypointTable(int table, int& count) {
  for (const SWaypointTable& t : kWaypointTables) {
    if (t.nTable == table) {
      count = t.nCount;
      return t.pEntries;
    }
  }
  count = 0;
  return nullptr;
}

void CAutoSendMail::CollectWaypoints(int table, std::vector<const tagRouteTableEntry*>& out) {
  out.clear();
  CollectInto(table, out, 0);
}

CAutoSendMail::CAutoSendMail() {
  g_RoutingRegistry.AddClient(this);
  SetTargetTable(kMailNpcs, MAIL_NPC_COUNT);
}

CAutoSendMail::~CAutoSendMail() { g_RoutingRegistry.RemoveClient(this); }

// The three flags are reset even when the name is the same and the base answers 0.
int CAutoSendMail::SetTargetName(const char* name) {
  m_bDayUsedUp = m_bHasCertificate = m_bPackFull = 0;
  return CAutoMapRouting::SetTargetName(name);
}

const tagRouteTableEntry* CAutoSendMail::FindMailNpc(const char* text, int mask) const {
  if (!text || !*text) return nullptr;
  for (const tagRouteTableEntry& entry : kMailNpcs) {
    if ((entry.nFlags & mask) && strstr(text, entry.szName)) return &entry;
  }
  return nullptr;
}

bool CAutoSendMail::IsMailNpcName(const char* text) const {
  // An empty target name must be ruled out first, as strstr finds an empty text in everything.
  return text && m_Target.szName[0] && strstr(text, m_Target.szName);
}

bool CAutoSendMail::IsMailNpc(const char* npcName) const {
  if (!npcName) return false;
  // The current target counts first; without a match, the text from IsSendingMail is searched for
  // a name of the table, and a null or empty text gives no entry.
  if (IsMailNpcName(npcName)) return true;
  if (!g_pCharacter) return false;
  const tagRouteTableEntry* entry = FindMailNpc(g_pCharacter->m_SelfHelper.IsSendingMail(kMailSubKind), kMailNpcMask);
  return entry && strstr(npcName, entry->szName);
}

const tagRouteTableEntry* CAutoSendMail::GetTargetEntry() const {
  // One byte longer than the field, so the copy ends in a zero even if the name fills all 16
  // bytes.
  char name[sizeof(m_Target.szName) + 1] = {};
  memcpy(name, m_Target.szName, sizeof(m_Target.szName));
  return FindTarget(name);
}

bool CAutoSendMail::RouteToTarget(const char* name, int map, int x, int y, CGameMap* grid, int force) {
  if (!m_bActive || !name || !*name) return false;
  const tagRouteTableEntry* target = FindTarget(name);
  const tagRouteTableEntry* carrier = FindTarget(kMailCarrier);
  if (!target || !carrier) return false;
  const DWORD now = GetTickCount();
  bool replan = false;
  // Both pointers come from the same table, so comparing them tells whether the carrier is meant.
  // A positive OnArrived means the exchange was asked for and no route is needed; 0 plans again,
  // skipping the time gap and the check for a running route.
  if ((SameTile(m_Target, *target) || target == carrier) && IsNearTarget(map, x, y)) {
    if (OnArrived() > 0) return false;
    replan = true;
  }
  if (!replan) {
    if (!force && IsRoutingTo(*target)) return true;
    // A stamp of 0 means no start yet, so the first one is not held back.
    if (m_dwRouteStart && now - m_dwRouteStart < START_GAP_MS) return false;
  }
  BeginRoute(map, x, y, *target);
  // RouteAlongWaypoints answers false before it adds a leg, so PlanRoute still finds the empty
  // list left by BeginRoute.
  const bool planned = ((target->nFlags & FLAG_WAYPOINTS) && RouteAlongWaypoints(map, x, y, *target)) ||
                       PlanRoute(map, x, y, m_Target);
  return EndRouteStart(planned, map, x, y, grid, now);
}

bool CAutoSendMail::RouteAlongWaypoints(int map, int x, int y, const tagRouteTableEntry& target) {
  std::vector<const tagRouteTableEntry*> points;
  CollectWaypoints(target.nLink, points);
  const size_t count = points.size();
  size_t first = 0;
  while (first < count && points[first]->nMapNo != map) first++;
  if (first == count) return false;
  size_t entry = count, nearest = first;
  // Only the first unbroken run of points on the walker's map is looked at; if the route returns
  // to this map later, those points are not considered as entries.
  for (size_t i = first; i < count && points[i]->nMapNo == map; i++) {
    const tagRouteTableEntry& p = *points[i];
    if (EntryDistance(x, y, p) <= ENTRY_TILES) {
      entry = i;
      break;
    }
    if (EntryDistance(x, y, p) < EntryDistance(x, y, *points[nearest])) nearest = i;
  }
  if (entry == count) {
    const int toNearest = EntryDistance(x, y, *points[nearest]);
    // An addressee on this map nearer than the route is walked to directly.
    if (target.nMapNo == map && EntryDistance(x, y, target) < toNearest) return false;
    entry = nearest;
    // nearest is already the minimum of the run, so this holds only for a tie: distances 30, 20,
    // 20 give nearest 1 and entry 2, which saves walking back to the earlier point.
    if (nearest + 1 < count && points[nearest + 1]->nMapNo == map &&
        EntryDistance(x, y, *points[nearest + 1]) <= toNearest) {
      entry = nearest + 1;
    }
  }
  const tagRouteTableEntry& start = *points[entry];
  AddRouteLeg(map, x, y, start.nMapNo, start.nX, start.nY, m_Legs, start.nFlags & tagRouteLeg::FLAG_EXACT);
  for (size_t i = entry; i + 1 < count; i++) {
    const tagRouteTableEntry& from = *points[i];
    const tagRouteTableEntry& to = *points[i + 1];
    // The exact flag is taken from the point a leg leads to, not from the one it leaves.
    AddRouteLeg(from.nMapNo, from.nX, from.nY, to.nMapNo, to.nX, to.nY, m_Legs, to.nFlags & tagRouteLeg::FLAG_EXACT);
  }
  const tagRouteTableEntry& last = *points[count - 1];
  AddRouteLeg(last.nMapNo, last.nX, last.nY, target.nMapNo, target.nX, target.nY, m_Legs, 0);
  return true;
}

int CAutoSendMail::OnArrived() {
  ClearRoute(false);
  if (!m_Target.nMapNo || !m_Target.nX || !m_Target.nY || !g_pGlobalData) return 0;
  char npcName[sizeof(m_Target.szNpcName) + 1] = {};
  memcpy(npcName, m_Target.szNpcName, sizeof(m_Target.szNpcName));
  // Searches by szNpcName, which may be longer than the table name, as in the second row. If no
  // such character is found, the answer 0 makes RouteToTarget plan again.
  CSimpleCharacter* npc = g_pGlobalData->m_MapArray.FindCharacterByName(npcName, kMailNpcKind);
  if (!npc) return 0;
  SetDelay(HAND_OVER_DELAY_MS);
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Goin(static_cast<int32_t>(npc->GetId()));
  return 1;
}

bool CAutoSendMail::OnStuck(int, int, int) {
  // The target stays, so a later RouteToTarget can plan a new route to it from where the player
  // stands.
  if (m_bActive) ClearRoute(false);
  return true;
}

// Replaces the base's immediate search with a request, which is why AdvanceLegs below has to poll
// before walking; a non-zero poll is that frame's answer.
bool CAutoSendMailEx::PlanLeg(int map, int x, int y, CGameMap* grid) { return RequestLeg(map, x, y, grid); }

int CAutoSendMailEx::AdvanceLegs(int map, int x, int y, CGameMap* grid) {
  const int polled = Poll();
  if (polled) return polled;
  return CAutoMapRouting::AdvanceLegs(map, x, y, grid);
}
