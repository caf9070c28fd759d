/*
 * Runs the step-by-step guides. Build turns a static table into owned step objects, GotoStep makes
 * one of them current, and Begin does what starting it calls for: window posts, requests to the
 * server, a walk. The Check methods and the router's arrival compare an event with the current
 * step and pass a match to OnDone, which in the basic and house guides asks the server for the
 * next step. Walks go through the basic guide's router, to which the world view holds a plain
 * pointer. Clear frees the steps, so no step pointer may be kept across a rebuild or the end of a
 * guide.
 */
#include "model/help/NewBieGuide.h"

#include <cstdlib>
#include <strings.h>

#include "model/character/PackStyle.h"
#include "data/NpcListMgr.h"
#include "engine/core/GbkText.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/NewbieAim.h"
#include "model/help/GuideSteps.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseScene.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/help/NewbiePrompt.h"
#include "net/GameControl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"
#include "world/WorldViewState.h"

WORD g_wGuideItemKind = 533;

CNewBieGuide g_NewBieGuide(CNewBieGuide::TABLE_BASIC);
CNewBieGuide_House g_HouseGuide;
CNewBieGuide_Volcano g_VolcanoGuide;
CNewBieGuide_Garden g_GardenGuide;
CNewBieGuide_Restaurant g_RestaurantGuide;

namespace {

constexpr WORD kJobOneGuideItem = 558;
constexpr int kGuideRouteMode = 2;
constexpr int kPointTarget = 2;  // a route entry that is a tile, not a jump
const char kFirstGuideNpc[] = "龙九威";
constexpr int kGuidePromptDelay = 6;  // frames before the guide's prompt window looks again

// A window code posted when a step begins: (code, type, data).
struct SGuidePost {
  int nTable;
  int nStep;
  UINT nCode;
  intptr_t nType;
  intptr_t nData;
};

constexpr intptr_t kAllPacks = -1;
// The cast through int32_t keeps the value negative where intptr_t has 64 bits; a direct cast
// would give a large positive number there.
constexpr intptr_t kBagAndResources = static_cast<intptr_t>(static_cast<int32_t>(0xFF9CFFFF));

// In order; the house step 21's house-window post is conditional (below).
const SGuidePost kGuidePosts[] = {
    {CNewBieGuide::TABLE_BASIC, 10, AUTO_CHAR_PACK, 3, kAllPacks},
    {CNewBieGuide::TABLE_BASIC, 14, AUTO_CHAR_EQUIP, 0, 0},
    {CNewBieGuide::TABLE_BASIC, 14, AUTO_CHAR_PACK, 0, 0},
    {CNewBieGuide::TABLE_BASIC, 41, AUTO_CHAR_PACK, 0, 0},
    {CNewBieGuide::TABLE_BASIC, 23, WND_PET, 0, 0},
    {CNewBieGuide::TABLE_BASIC, 23, AUTO_CHAR_PACK, 3, kBagAndResources},
    {CNewBieGuide::TABLE_BASIC, 31, WND_PET, 0, 0},
    {CNewBieGuide::TABLE_BASIC, 31, AUTO_CHAR_PACK, 0, 0},
    {CNewBieGuide::TABLE_BASIC, 31, AUTO_CHAR_PACK, 3, kAllPacks},
    {CNewBieGuide::TABLE_BASIC, 31, WND_PET_SUB, 0, 0},
    {CNewBieGuide::TABLE_HOUSE, 1, AUTO_HOME_EDIT, 0, 0},
    {CNewBieGuide::TABLE_HOUSE, 12, AUTO_CHAR_PACK, 1, 0},
    {CNewBieGuide::TABLE_HOUSE, 12, AUTO_CHAR_PACK, 3, kAllPacks},
    {CNewBieGuide::TABLE_HOUSE, 12, AUTO_FURNITURE_CONTENT, 3, 65537},
    {CNewBieGuide::TABLE_HOUSE, 15, AUTO_CHAR_PACK, 1, 0},
    {CNewBieGuide::TABLE_HOUSE, 15, AUTO_CHAR_PACK, 3, kBagAndResources},
    {CNewBieGuide::TABLE_HOUSE, 21, AUTO_CHAR_PACK, 0, 0},
    {CNewBieGuide::TABLE_HOUSE, 21, AUTO_FURNITURE_HELP, 0, 0},
    {CNewBieGuide::TABLE_GARDEN, 10, AUTO_GARDEN, 27, 0},
    {CNewBieGuide::TABLE_RESTAURANT, 17, AUTO_RESTAURANT, 132, 0},
};

// Steps whose state becomes 2 when they begin.
struct SGuideStateTwo {
  int nTable;
  int nStep;
};
// Begin sets the state to 0 before it looks here, so a step missing from this list starts at 0.
const SGuideStateTwo kStateTwoSteps[] = {
    {CNewBieGuide::TABLE_GARDEN, 9},      {CNewBieGuide::TABLE_GARDEN, 17}, {CNewBieGuide::TABLE_GARDEN, 19},
    {CNewBieGuide::TABLE_RESTAURANT, 4},  {CNewBieGuide::TABLE_RESTAURANT, 9},
};

void SendGuideRequest(bool restaurant, WORD param1, WORD param2) {
  // Without a game control the request is dropped, and the step that wanted it begins all the
  // same.
  if (!g_pGameControl) return;
  MsgHeader head;
  head.param1 = param1;
  head.param2 = param2;
  if (restaurant) {
    g_pGameControl->SEND_Restaurant(head);
  } else {
    g_pGameControl->SEND_Garden(head);
  }
}

// The welcome of the restaurant guide's first step: a box whose OK answers
// the message boxes' own code.
const char kRestaurantWelcome[] = "欢迎进入奥维餐厅，您的餐厅已经开业，请您根据提示进行设定，使餐厅能够正常开始营业";
const char kRestaurantFundsGap[] = "      ";  // the funds stand apart from the welcome
const char kRestaurantFunds[] = "目前餐厅资金：100";
constexpr uint32_t kWelcomeBoxFlags = 0x380;

void PushWelcome(const std::string& text) {
  tagMsgBoxInfo box;
  box.nOkCode = WND_MSGBOX;
  box.nOkStyle = 4;
  box.dwFlags = kWelcomeBoxFlags;
  box.strText = text;
  CMsgBoxMgr::PushMsg(box);
}

// A positive whole number, else 0.
int StepNumberOf(const std::string& target) {
  if (target.empty()) return 0;
  for (char c : target) {
    if (c < '0' || c > '9') return 0;
  }
  // "12" gives 12, while an NPC's name gives 0 at its first byte that is no digit. Seven digits or
  // more give 0 before atoi is reached, so the conversion can't overflow.
  return target.size() > 6 ? 0 : atoi(target.c_str());
}

}  // namespace

// The guides are globals: at exit the prompt manager and the world view they
// talk to may already be gone, so the destructor frees only the steps.
CNewBieGuide::~CNewBieGuide() { DeleteSteps(); }

void CNewBieGuide::DeleteSteps() {
  // Walks all slots rather than the first m_nStepCount, and nulls each one, so the destructor can
  // run after Clear without freeing a step twice.
  for (CNewBieGuideSeq*& step : m_pSteps) {
    delete step;
    step = nullptr;
  }
}

void CNewBieGuide::Clear() {
  DeleteSteps();
  m_nActive = 0;
  m_nCurStep = 0;
  m_nStepCount = 0;
  m_strRouteTarget.clear();
  DropRoute();
  // There is one prompt for all guides, so clearing a guide ends the prompt whichever guide it
  // belongs to.
  if (g_NewbiePromptMsgMgr.m_byKind != CNewbiePromptMsgMgr::GUIDE_NONE) g_NewbiePromptMsgMgr.ClearMsg();
}

void CNewBieGuide::Build() {
  GUARD("CNewBieGuide::Build");
  Clear();
  const SGuideStepTable table = GuideStepTable(static_cast<int>(m_eTable));
  // Must come before the loop, which copies the item kind into the rows marked kGuideItem.
  // CheckPickGoodStep reads the same global later, so the steps and that test agree on the item.
  if (m_eTable == TABLE_BASIC && g_pCharacter && g_pCharacter->GetProfession() == 1) g_wGuideItemKind = kJobOneGuideItem;
  for (int i = 0; i < table.nCount; i++) {
    const SGuideStepRow& row = table.pRows[i];
    auto* step = new CNewBieGuideSeq;
    step->m_wStep = row.wStep;
    step->m_wKind = row.wKind;
    step->m_strTarget = row.pszTarget;
    step->m_nValue1 = row.nValue1;
    step->m_nValue2 = row.nValue2 == kGuideItem ? g_wGuideItemKind : row.nValue2;
    step->m_strText = row.pszText;
    step->m_wArrowX = row.wArrowX;
    step->m_wArrowY = row.wArrowY;
    // AddStep takes ownership only when it succeeds; a row beyond the 48 slots is freed here.
    if (!AddStep(step)) delete step;
  }
  // AddStep sets this too, but a table without rows would otherwise leave the guide idle.
  m_nActive = 1;
  if (m_eTable == TABLE_BASIC) {
    // Clear dropped the former router, so this makes a fresh one and m_pRoute can be used below.
    MakeRoute();
    m_pRoute->SetTargetName(kFirstGuideNpc);
    m_strRouteTarget = kFirstGuideNpc;
    PostWnd(AUTO_NEW_PACK, 0, 0);
    // The guide's pack steps use the new pack window.
    CPackStyleHelper::SetStyle(0);
  }
}

// Looks a step up by its number, not by its place in the list; with equal numbers the first one
// added wins.
CNewBieGuideSeq* CNewBieGuide::FindStep(int number) {
  for (int i = 0; i < m_nStepCount; i++) {
    if (m_pSteps[i] && m_pSteps[i]->m_wStep == number) return m_pSteps[i];
  }
  return nullptr;
}

CNewBieGuideSeq* CNewBieGuide::GetCurStep() { return m_nCurStep == 0 ? nullptr : FindStep(m_nCurStep); }

int CNewBieGuide::GotoStep(int step) {
  GUARD("CNewBieGuide::GotoStep");
  constexpr int kRebuildStep = 2;
  // Step 2 rebuilds even a running guide, which frees its steps, its route and the prompt. For
  // other numbers an active guide keeps its step objects. TABLE_NONE is never built, so such a
  // guide has only the steps given to AddStep.
  if ((step == kRebuildStep || !m_nActive) && m_eTable != TABLE_NONE) Build();
  return EnterStep(step);
}

int CNewBieGuide::EnterStep(int step) {
  // Set before Begin, because a walk whose target is a number can enter another step from inside
  // it, and that newer number must remain.
  m_nCurStep = step;
  CNewBieGuideSeq* seq = FindStep(step);
  if (!seq) {
    Clear();
    return 0;
  }
  const int result = Begin(*seq);
  // Runs after the current step has changed: CheckMsg compares the prompt's step with the guide's
  // and drops a prompt that was left behind.
  if (g_NewbiePromptMsgMgr.m_byKind != CNewbiePromptMsgMgr::GUIDE_NONE) g_NewbiePromptMsgMgr.CheckMsg();
  return result;
}

bool CNewBieGuide::AddStep(CNewBieGuideSeq* step) {
  if (!step || m_nStepCount >= kMaxSteps) return false;
  m_pSteps[m_nStepCount++] = step;
  m_nActive = 1;
  return true;
}

int CNewBieGuide::Begin(CNewBieGuideSeq& step) {
  // A step object can begin more than once, so the state of its last run is wiped before the list
  // below may put 2.
  step.m_nState = 0;
  PostWnd(BC_GUIDE_STEP, step.m_wStep, 0);
  for (const SGuidePost& post : kGuidePosts) {
    // A step may own several rows, so the search doesn't stop at the first match: basic step 31
    // makes four posts, in table order.
    if (post.nTable == m_eTable && post.nStep == step.m_wStep) PostWnd(post.nCode, post.nType, post.nData);
  }
  for (const SGuideStateTwo& s : kStateTwoSteps) {
    if (s.nTable == m_eTable && s.nStep == step.m_wStep) step.m_nState = 2;
  }
  constexpr int kElfStep = 44, kHouseFirstStep = 1, kHouseDoneStep = 21;
  // The house guide starts in a lit house: its steps show the furniture.
  if (m_eTable == TABLE_HOUSE && step.m_wStep == kHouseFirstStep) CHouseScene::SetHouseLight(true);
  // A player who already has it on is left alone; otherwise the live flag and the named setting
  // change together.
  if (m_eTable == TABLE_BASIC && step.m_wStep == kElfStep && g_pGameData && !g_pGameData->m_Config.m_bElfOn) {
    g_pGameData->m_Config.m_bElfOn = 1;
    SetConfigString("ElfOn", "Yes");
  }
  if (m_eTable == TABLE_HOUSE && step.m_wStep == kHouseDoneStep) {
    if (!CHouseMiscMgr::IsHomeWndOpen()) PostWnd(AUTO_HOME_EDIT, 1, 0);
    PostWnd(AUTO_HOME_EDIT, 8, 0);
  }
  if (m_eTable == TABLE_GARDEN && step.m_wStep == 18) SendGuideRequest(false, 33, 0);
  if (m_eTable == TABLE_GARDEN && step.m_wStep == 20) CSelfHelper::PushFrameMsg(AUTO_GARDEN, 28, 0);
  if (m_eTable == TABLE_RESTAURANT && step.m_wStep == 1) {
    PushWelcome(std::string(kRestaurantWelcome) + kRestaurantFundsGap + kRestaurantFunds);
    SendGuideRequest(true, 15, 2);
    g_RestaurantMgr.GetCurRestaurant().ClearEmployees();
  }
  if (m_eTable == TABLE_RESTAURANT && step.m_wStep == 17) {
    SendGuideRequest(true, 15, 0);
    PostWnd(AUTO_RESTAURANT, 132, 0);
  }
  if (m_eTable == TABLE_BASIC || m_eTable == TABLE_HOUSE || m_eTable == TABLE_VOLCANO) {
    CSelfHelper::PushFrameMsg(AUTO_NEWBIE_PROMPT_MSG, kGuidePromptDelay, 0);
  }
  // The walk comes last because it may leave this step at once: a numeric target goes through
  // GotoStep, which can replace or free steps. Nothing after it may read the step.
  if (step.m_wKind == CNewBieGuideSeq::KIND_WALK) {
    if (!step.m_strTarget.empty()) {
      g_NewBieGuide.GoTo(step.m_strTarget.c_str());
    } else {
      // A walk step without a target has nowhere to go and counts as finished as soon as it
      // begins.
      OnDone(step);
    }
  }
  return 1;
}

// Finishing step 5 of the basic guide sends 6 and changes nothing locally; the current step stays
// until GotoStep is called. The volcano guide sends nothing. The result is 1 in every case, which
// the Check methods pass on as success.
int CNewBieGuide::OnDone(CNewBieGuideSeq& step) {
  constexpr int kHouseSelfStep = 12;
  if (m_eTable == TABLE_BASIC) {
    if (g_pGameControl) g_pGameControl->SEND_Guide_Oper(static_cast<WORD>(step.m_wStep + 1));
  } else if (m_eTable == TABLE_HOUSE) {
    if (step.m_wStep == kHouseSelfStep) {
      // Only this step moves on without the server. Entering 13 frees the steps if the guide lacks
      // it, so the step reference must not be used afterwards.
      GotoStep(kHouseSelfStep + 1);
    } else if (g_pGameControl) {
      g_pGameControl->SEND_HouseGuide_Oper(static_cast<WORD>(step.m_wStep + 1));
    }
  }
  return 1;
}

void CNewBieGuide::MakeRoute() {
  // An existing router is kept together with its callback, so Build and GoTo can both call this
  // freely.
  if (m_pRoute) return;
  m_pRoute = std::make_unique<CAutoMapRouting>();
  m_pRoute->SetArrivalCallback(&CNewBieGuide::OnRouteArrived);
}

void CNewBieGuide::DropRoute() {
  if (!m_pRoute) return;
  // The world view's plain pointer must go before the router is destroyed, or it would dangle. It
  // is cleared only if it points to this router; another route stays in place.
  if (RootWindow() && RootWindow()->WorldView() && RootWindow()->WorldView()->m_pNpcRoute == m_pRoute.get()) {
    RootWindow()->WorldView()->m_pNpcRoute = nullptr;
  }
  m_pRoute.reset();
  // An arrival still awaited belonged to the old router and must not count for the next one.
  m_bArrivalDue = false;
}

void CNewBieGuide::OnRouteArrived(const tagRouteTarget&) {
  CNewBieGuide& guide = g_NewBieGuide;
  if (!guide.m_bArrivalDue) return;
  // Taken before the step is told, so a second report of the same arrival stops at the test above,
  // and a walk begun during the call would keep its own mark.
  guide.m_bArrivalDue = false;
  // The entry keeps the whole name; the router's own copy of it is cut.
  guide.OnRouteArrive(guide.m_RouteEntry.szName);
}

void CNewBieGuide::GoTo(const char* target) {
  GUARD("CNewBieGuide::GoTo");
  if (!target) return;
  MakeRoute();
  const int number = StepNumberOf(target);
  if (number > 0) {
    // With 20 steps, target "20" enters step 20, while "21" becomes 0, the number that GetCurStep
    // treats as no step.
    GotoStep(number > m_nStepCount ? 0 : number);
    return;
  }
  m_strRouteTarget = target;
  // The NPC's tile from the NPC list: the current map's first, else the
  // first listed map that has it.
  const int here = g_pGameMap ? MapNumberOfName(g_pGameMap->GetMapName()) : 0;
  const CNpcNode* npc = nullptr;
  int mapNo = 0;
  // A match is handed out through npc and mapNo. The pointer leads into the NPC list's own storage
  // and is used only within this call.
  auto findOn = [&](int map, const CMapNode& node) {
    for (const CNpcNode& n : node.m_Npcs) {
      if (n.m_strName != target) continue;
      npc = &n;
      mapNo = map;
      return true;
    }
    return false;
  };
  const auto& maps = g_NpcListMgr.GetMaps();
  // The full search runs both when the current map isn't listed and when it lacks the NPC. It may
  // visit the current map again, which changes nothing.
  if (auto it = maps.find(static_cast<uint16_t>(here)); it == maps.end() || !findOn(here, it->second)) {
    for (const auto& [map, node] : maps) {
      if (findOn(map, node)) break;
    }
  }
  if (!npc) return;  // no listed NPC of that name: the step waits for an arrival by other ways
  tagRouteTableEntry& entry = m_RouteEntry;
  // Emptied first so that fields not set below keep nothing from the previous walk.
  entry = {};
  BoundedGbkCopy(entry.szName, sizeof entry.szName, target);
  entry.nFlags = kPointTarget;
  entry.nMapNo = mapNo;
  entry.nX = npc->m_nX;
  entry.nY = npc->m_nY;
  BoundedGbkCopy(entry.szPlace, sizeof entry.szPlace, std::to_string(mapNo).c_str());
  BoundedGbkCopy(entry.szNpcName, sizeof entry.szNpcName, target);
  CAutoMapRouting& route = *m_pRoute;
  route.SetTargetTable(&entry, 1);
  route.m_nMode = kGuideRouteMode;
  route.SetActive(1);
  // Set before RouteTo, since OnRouteArrived would discard an arrival reported from inside that
  // call if the mark were still false.
  m_bArrivalDue = true;
  route.RouteTo(entry.szName);
  if (RootWindow() && RootWindow()->WorldView()) RootWindow()->WorldView()->m_pNpcRoute = &route;
}

void CNewBieGuide::OnRouteArrive(const char* name) {
  CNewBieGuideSeq* step = m_nActive ? GetCurStep() : nullptr;
  if (!step || !name || step->m_wKind != CNewBieGuideSeq::KIND_WALK) return;
  // The name must be the one the current step asks for, ignoring ASCII case; reaching another NPC
  // leaves the step waiting.
  if (strcasecmp(step->m_strTarget.c_str(), name) == 0) OnDone(*step);
}

bool CNewBieGuide::CheckWndStep(int code, int opened) {
  CNewBieGuideSeq* step = m_nActive ? GetCurStep() : nullptr;
  if (!step || step->m_wKind != CNewBieGuideSeq::KIND_WINDOW) return false;
  // The direction counts as well as the window: a step with value 0 waits for the closing and
  // ignores the opening.
  if (step->m_nValue1 != code || step->m_nValue2 != opened) return false;
  return OnDone(*step) != 0;
}

void CNewBieGuide::CheckGoodStep(int place, int kind) {
  CNewBieGuideSeq* step = m_nActive ? GetCurStep() : nullptr;
  if (!step || step->m_wKind != CNewBieGuideSeq::KIND_PUT) return;
  // Both sides are cut to 16 bits, so a place of -1 equals 65535.
  if (static_cast<WORD>(step->m_nValue1) != static_cast<WORD>(place)) return;
  if (static_cast<WORD>(step->m_nValue2) != static_cast<WORD>(kind)) return;
  OnDone(*step);
}

int CNewBieGuide::CheckPickGoodStep(int place, int kind) {
  constexpr int kPickPlace = 4;
  CNewBieGuideSeq* step = m_nActive ? GetCurStep() : nullptr;
  // The kind is compared with the global item kind, not with the step's own second value, and only
  // place 4 counts.
  if (!step || place != kPickPlace || step->m_wKind != CNewBieGuideSeq::KIND_PICK || kind != g_wGuideItemKind) return 0;
  return OnDone(*step);
}

bool CNewBieGuide::CheckMsgStep(int a, int b, int c, int d) {
  CNewBieGuideSeq* step = m_nActive ? GetCurStep() : nullptr;
  // The step's kind isn't looked at; all four numbers must match. The first two are cut to 16
  // bits, so -1 matches kAnySlot, while the last two are compared as whole ints.
  if (!step || step->m_wArrowX != static_cast<WORD>(a) || step->m_wArrowY != static_cast<WORD>(b)) return false;
  if (step->m_nValue1 != c || step->m_nValue2 != d) return false;
  return OnDone(*step) != 0;
}

bool CNewBieGuide::IsAimGood(int itemKind, int pack, int slot) {
  constexpr int kFurniturePack = 47;
  const CNewBieGuideSeq* step = GetCurStep();
  if (!step) return false;
  const bool anySlot = step->m_wArrowY == CNewBieGuideSeq::kAnySlot;
  switch (step->m_wKind) {
    case CNewBieGuideSeq::KIND_PUT:
    case CNewBieGuideSeq::KIND_PICK:
      // With arrow (3, kAnySlot) and second value 533, every slot of pack 3 that holds kind 533 is
      // a target. With arrow (3, 5) only slot 5 is, whatever it holds.
      return pack == step->m_wArrowX && (anySlot ? itemKind == step->m_nValue2 : slot == step->m_wArrowY);
    case CNewBieGuideSeq::KIND_FURNITURE:
      // Furniture steps mark their pack with arrow x 1, which stands for pack 47 here. Without a
      // fixed slot the first value must also be 1 before the item kind decides.
      return pack == kFurniturePack && step->m_wArrowX == 1 &&
             (!anySlot ? slot == step->m_wArrowY : step->m_nValue1 == 1 && itemKind == step->m_nValue2);
    default:
      return false;
  }
}

int CNewBieGuide_Garden::GotoStep(int step) {
  // Unlike the base method, step 2 doesn't rebuild an active guide here.
  if (!m_nActive) Build();
  return EnterStep(step);
}

void CNewBieGuide_Garden::NextStep() {
  if (CNewBieGuideSeq* step = GetCurStep()) OnDone(*step);
  // After the last step the next number isn't found and the guide ends. When idle, the current
  // step is 0 and the list is empty, so 1 isn't found either and Clear just runs again.
  const int next = m_nCurStep + 1;
  if (FindStep(next)) {
    GotoStep(next);
  } else {
    Clear();
  }
}

void ReportGuideWindow(int code, int opened) {
  switch (code) {
    case AUTO_NEW_PACK:
    case AUTO_CHAR_PACK:
      // Either pack window satisfies the same step: AUTO_NEW_PACK opened finishes a step that
      // waits for AUTO_CHAR_PACK with value 1.
      g_NewBieGuide.CheckWndStep(AUTO_CHAR_PACK, opened);
      break;
    case AUTO_CHAR_EQUIP:
    case AUTO_SHOPPING_MALL_NEW:
    case WND_PET:
    case WND_AUTO_COMPOSITE:
    case WND_SHOPPING_MALL:
      g_NewBieGuide.CheckWndStep(code, opened);
      break;
    case AUTO_HOME_DETAIL:
    case AUTO_HOME_EDIT:
      g_HouseGuide.CheckWndStep(AUTO_HOME_EDIT, opened);
      break;
    case AUTO_FURNITURE_CONTENT:
      g_HouseGuide.CheckWndStep(code, opened);
      break;
    default:
      break;
  }
}

CNewBieGuide& GuideOf(int guide) {
  switch (guide) {
    case GUIDE_BASIC: return g_NewBieGuide;
    case GUIDE_HOUSE: return g_HouseGuide;
    case GUIDE_GARDEN: return g_GardenGuide;
    default: return g_RestaurantGuide;
  }
}
