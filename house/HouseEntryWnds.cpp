/*
 * Runs the two ring menus from opening to the click that ends them. OnCreate puts the kinds on
 * offer into m_Kinds and CreateRing makes the buttons from the matching table; each OnDraw then
 * asks GetCentre where the house or furniture is now, so the ring follows it. Msg turns a click
 * into a server request or a posted window message and closes the menu. No object pointer is kept:
 * both menus look their target up by id whenever they need it, so ProcessParameter has to set the
 * furniture id before OnCreate runs.
 */
#include "house/HouseEntryWnds.h"

#include <algorithm>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "model/house/Doodad.h"
#include "model/house/HElement.h"
#include "model/house/HomeDetail.h"
#include "model/house/HouseScene.h"
#include "model/house/TransportData.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "controls/ArcLayout.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CHomeEntryWnd, CCtrlWindowSAuto, "CHomeEntryWnd", 1);
REGISTER_TAG_CLASS(CDoodadEntryWnd, CCtrlWindowSAuto, "CDoodadEntryWnd", 1);

namespace {

constexpr int kEntryInner = 46, kEntryOuter = 140, kDoodadInner = 44, kDoodadOuter = 132;
constexpr int kEntryShiftX = 16, kDoodadShiftX = -16;

// The entry menu's kinds (the caption is also the tip); "设置小屋" is never offered.
const CRingMenuWnd::SKindButton kEntryButtons[CHomeEntryWnd::KIND_COUNT] = {
    {595, "进入小屋", "进入小屋"}, {597, "详细信息", "详细信息"}, {596, "设置小屋", "设置小屋"},
    {639, "收回小屋", "收回小屋"}};
// The furniture menu's kinds; kind 1, a random teleport, is never offered.
const CRingMenuWnd::SKindButton kDoodadButtons[CDoodadEntryWnd::KIND_COUNT] = {
    {640, "搜索传送", "方便简单的搜索功能，可搜\n索到玩家或小屋并快速前往"},
    {638, "", "随机进入他人小屋"},
    {567, "家具鉴定", "家具鉴定"},
    {649, "魔法愿望", "魔法愿望"},
    {570, "  说明  ", "说明按钮"},
    {705, "技能搜索", "能够迅速搜索到玩家拥有的水晶球技能"}};

// Packs the value low byte first, whatever the machine's own order: 300 (0x12C) becomes 2C 01 00
// 00. The brace list keeps zero bytes, so the body is always four bytes long.
std::string U32Body(DWORD v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

// Goes by name, not by id, and is false while there is no player character.
bool OwnsTheHouse() { return g_pCharacter && CHouseScene::GetOwner() == g_pCharacter->GetName(); }

}  // namespace

// ---- the ring

bool CRingMenuWnd::OnLeftButtonDown(int, int) {
  OnClickCloseButton();
  return true;
}

bool CRingMenuWnd::OnRightButtonDown(int, int) {
  OnClickCloseButton();
  return true;
}

void CRingMenuWnd::OnDraw() {
  GUARD("CRingMenuWnd::OnDraw");
  int x = 0, y = 0;
  // Once the object is gone GetCentre fails and m_Centre keeps its last value, so the ring stays
  // where it was instead of jumping to 0, 0.
  if (GetCentre(x, y)) m_Centre = {x, y};
  FlyOut(true);
  CCtrlWindowSAuto::OnDraw();
}

// ---- the house entry menu

CHomeEntryWnd::CHomeEntryWnd() : CRingMenuWnd(kEntryInner, kEntryOuter) {}

void CHomeEntryWnd::OnCreate() {
  GUARD("CHomeEntryWnd::OnCreate");
  const DWORD house = CHomeDetailMgr::EntranceId();
  // Without an entrance id m_Kinds stays as it was; a house that is not the player's can only be
  // entered.
  if (house) {
    if (g_pCharacter && house == g_pCharacter->GetOwnHouseId()) m_Kinds = {KIND_ENTER, KIND_DETAIL, KIND_TAKE_BACK};
    else m_Kinds = {KIND_ENTER};
  }
  // A kind is also its row number in kEntryButtons, so the enum and the table must keep the same
  // order.
  CreateRing(*this, kEntryButtons, KIND_COUNT);
}

bool CHomeEntryWnd::GetCentre(int& x, int& y) {
  if (!GetPlayerScreenPos(CHomeDetailMgr::EntranceId(), x, y)) return false;
  // Turns the screen position into one relative to the window: a house at screen x 400, with the
  // window at 0, gives 416 after the shift of 16.
  x += kEntryShiftX - m_nScreenX;
  y -= m_nScreenY;
  return true;
}

void CHomeEntryWnd::OnTool() {
  if (const DWORD house = CHomeDetailMgr::EntranceId()) SendTransportRequest(OP_DETAIL, U32Body(house));
}

void CHomeEntryWnd::OnTakeBack() {
  if (!CHomeDetailMgr::EntranceId() || !g_pGameControl || !g_pCharacter) return;
  // Taking the house back goes out as a magic with the player's own id, unlike the two transport
  // requests.
  g_pGameControl->SEND_Player_Attack_Magic(static_cast<int32_t>(g_pCharacter->GetId()), 0, 0, TAKE_BACK_MAGIC);
}

void CHomeEntryWnd::OnEnter() {
  if (const DWORD house = CHomeDetailMgr::EntranceId()) SendTransportRequest(OP_ENTER, U32Body(house));
}

bool CHomeEntryWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHomeEntryWnd::Msg");
  if (code != CN_CLICK) return CRingMenuWnd::Msg(code, type, data);
  // A click that matches none of these kinds still closes the menu and counts as handled.
  switch (KindOf(data)) {
    case KIND_ENTER: OnEnter(); break;
    case KIND_DETAIL: OnTool(); break;
    case KIND_TAKE_BACK: OnTakeBack(); break;
    default: break;
  }
  OnClickCloseButton();
  return true;
}

// ---- the furniture menu

CDoodadEntryWnd::CDoodadEntryWnd() : CRingMenuWnd(kDoodadInner, kDoodadOuter) {}

void CDoodadEntryWnd::ProcessParameter(intptr_t data) {
  // A zero parameter leaves the id as it is.
  if (data) m_dwDoodadId = static_cast<DWORD>(data);
}

void CDoodadEntryWnd::OnCreate() {
  GUARD("CDoodadEntryWnd::OnCreate");
  const CDoodad* doodad = CHouseScene::FindDoodadById(m_dwDoodadId);
  // Either lookup may find nothing; element is then null and m_Kinds is left as it was.
  const HElement* element = doodad ? g_HElementMgr.FindHEType(doodad->GetElementId()) : nullptr;
  const bool owner = OwnsTheHouse();
  if (element && element->m_byKind == KIND_CRYSTAL_BALL) {
    // The wish element is tested before ownership, so even its owner gets the help button alone.
    if (element->m_wId == WISH_ELEMENT) m_Kinds = {KIND_HELP};
    else if (owner) m_Kinds = {KIND_IDENTIFY, KIND_WISH, KIND_HELP};
    else m_Kinds = {KIND_WISH, KIND_HELP};
  } else if (element) {
    m_Kinds = owner ? std::vector<int>{KIND_SEARCH, KIND_SKILL_SEARCH} : std::vector<int>{KIND_SEARCH};
  }
  CreateRing(*this, kDoodadButtons, KIND_COUNT);
}

bool CDoodadEntryWnd::GetCentre(int& x, int& y) {
  const CDoodad* doodad = CHouseScene::FindDoodadById(m_dwDoodadId);
  if (!doodad) return false;
  int cellX = 0, cellY = 0, offsetX = 0, offsetY = 0;
  doodad->GetPos(cellX, cellY, offsetX, offsetY);
  CHouseScene::CellToScreen(cellX, cellY, x, y);
  // The offset inside the cell is added before the shift: a cell at screen x 300 with offset 8 and
  // the window at 0 gives 292.
  x += offsetX + kDoodadShiftX - m_nScreenX;
  y += offsetY - m_nScreenY;
  return true;
}

bool CDoodadEntryWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CDoodadEntryWnd::Msg");
  if (code != CN_CLICK) return CRingMenuWnd::Msg(code, type, data);
  // The furniture may have gone since the menu opened: the click only closes it then.
  if (CHouseScene::FindDoodadById(m_dwDoodadId)) {
    switch (KindOf(data)) {
      // A search names the current house, a wish the piece of furniture itself, so the two bodies
      // carry different ids.
      case KIND_SEARCH: SendTransportRequest(OP_SEARCH, U32Body(CHomeDetailMgr::Property().m_dwHouseId)); break;
      case KIND_IDENTIFY: PostWnd(ITEM_SERVICE, SERVICE_IDENTIFY, reinterpret_cast<intptr_t>(this)); break;
      case KIND_WISH: SendTransportRequest(OP_WISH, U32Body(m_dwDoodadId)); break;
      case KIND_HELP: PostWnd(AUTO_MAGIC_WISH_HELP, AUTO_TYPE_OPEN, 0); break;
      case KIND_SKILL_SEARCH: PostWnd(AUTO_FIREPLACE_JUMP, AUTO_TYPE_OPEN, 0); break;
      default: break;
    }
  }
  OnClickCloseButton();
  return true;
}
