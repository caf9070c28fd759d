/*
 * Lists the guide NPCs of a chosen map, filters them by name and starts an automatic walk to the
 * selected one. OnCreate builds the controls, then loads the maps and the rows; later clicks,
 * scrolls and map choices arrive through Msg. Rows are counted from the top of the visible page,
 * so m_nTopRow must be added to reach an entry of m_Npcs. The selection and scroll position are
 * kept in the window and copied to the grid, which draws the text and does the hit tests.
 */
#include "help/NpcListWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"
#include "world/WorldViewState.h"

namespace {

constexpr int kFinderCloseX = 344, kFinderCloseY = 3, kFinderCloseStyle = 1;
// The last two values are width and height, not edges: a bottom of 20 would lie above the top of
// 35. The name edit and the scroll bar follow the same pattern.
constexpr RECT kFinderMapChoice = {109, 35, 145, 20};
constexpr int kFinderDropX = 282, kFinderDropY = 41, kFinderDropStyle = 405;
constexpr RECT kFinderNameEdit = {158, 358, 125, 20};
constexpr int kFinderNameMax = 17;
constexpr int kFinderSearchX = 293, kFinderSearchY = 359, kFinderSearchStyle = 776;
constexpr int kFinderWalkX = 130, kFinderWalkY = 387, kFinderWalkStyle = 777;
constexpr RECT kFinderScrollBar = {342, 61, 20, 288};
// Here the values are real edges: 332 - 22 = 310, the sum of the three column widths, and 348 - 88
// = 260, ten rows of 26.
constexpr RECT kFinderGridRect = {22, 88, 332, 348};
constexpr int kFinderRowHeight = 26;
// The list's texts in the window's own font: the font cache has no font 0,
// and the rows would show nothing.
constexpr int kFinderGridFont = 1;
constexpr int kFinderColumns[] = {110, 110, 90};
constexpr DWORD kFinderGridText = 0xF0BBE9C1, kFinderGridSelected = 0xFF00FF00;
constexpr DWORD kFinderWhite = 0xFFFFFFFF, kFinderYellow = 0xFFFFFF00;
constexpr int kFinderRowPicture = 7746, kFinderHoverRowPicture = 7747, kFinderSelectedRowPicture = 7748;
constexpr int kFinderRowPictureX = 20, kFinderRowPictureY = 87;
constexpr int kFinderTextLimit = 63;
constexpr int kFinderEmptyCentreX = 178, kFinderEmptyY = 92, kFinderEmptyWidth = 200;
constexpr int kFinderPointTarget = 2, kFinderGuideRouteMode = 2;
const char kFinderMapTip[] = "选择查找任务引导员的地图";

// The router keeps a pointer to its table: the one entry lives as long as the program.
tagRouteTableEntry g_GuideRouteEntry;

}  // namespace

bool CNpcListWnd::Create(CControl* parent, int page) {
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  MakePlainPanel(*this, kWidth, kHeight);
  return created;
}

void CNpcListWnd::OnCreate() {
  GUARD("CNpcListWnd::OnCreate");
  SetCloseButton(kFinderCloseX, kFinderCloseY, kFinderCloseStyle);
  m_pMapChoice = new CChoiceEdit;
  AddControl(m_pMapChoice, -1);
  m_pMapChoice->Create(this, 1, -1, kFinderWhite, CS_NOBACK, kFinderMapChoice.left, kFinderMapChoice.top, kFinderMapChoice.right,
                       kFinderMapChoice.bottom);
  m_pMapChoice->SetTips(kFinderMapTip);
  CreateButton(kFinderDropX, kFinderDropY, &m_pDrop, kFinderDropStyle, 1, 1, kFinderMapTip);
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 1, -1, kFinderWhite, CS_NOBACK, kFinderNameEdit.left, kFinderNameEdit.top, kFinderNameEdit.right, kFinderNameEdit.bottom);
  m_pName->SetMaxLength(kFinderNameMax);
  m_pName->SetTips("输入需要查找的任务引导员名称");
  CreateButton(kFinderSearchX, kFinderSearchY, &m_pSearch, kFinderSearchStyle, 1, 1, "搜索需要您查找的任务引导员");
  CreateButton(kFinderWalkX, kFinderWalkY, &m_pWalk, kFinderWalkStyle, 1, 1, "自动寻找指定的任务引导员");
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, kFinderScrollBar.left, kFinderScrollBar.top, kFinderScrollBar.right, kFinderScrollBar.bottom, 0);
  m_pScroll->SetPos(0);
  // The grid gets its geometry and the scroll bar exists before the data loads, because ResetRows
  // sets the totals and the range on them.
  InitList();
  InitNpcMap();
}

void CNpcListWnd::InitList() {
  m_Grid.Init(kFinderGridRect.left, kFinderGridRect.top, kFinderGridRect.right, kFinderGridRect.bottom, kFinderRowHeight,
              kVisibleRows, kFinderGridFont);
  for (int width : kFinderColumns) m_Grid.AddColumn(width);
  m_Grid.m_dwTextColour = kFinderGridText;
  m_Grid.m_dwSelTextColour = kFinderGridSelected;
}

void CNpcListWnd::InitNpcMap() {
  InitMap();
  GetNpc();
}

// Fills the map choices and preselects the map the player stands on. If that map has no entry, a
// frame message is pushed instead and both map numbers stay as they were.
void CNpcListWnd::InitMap() {
  m_Maps.clear();
  for (const auto& [id, node] : g_NpcListMgr.GetMaps()) m_Maps.push_back({id, node.m_strName});
  const int here = g_pGameMap ? MapNumberOfName(g_pGameMap->GetMapName()) : -1;
  const auto own = std::find_if(m_Maps.begin(), m_Maps.end(), [here](const SMapEntry& m) { return m.wId == here; });
  if (own == m_Maps.end() || !m_pMapChoice) {
    CSelfHelper::PushFrameMsg(AUTO_NPC_LIST, 0, 0);
    return;
  }
  m_wOwnMap = m_wShownMap = own->wId;
  m_pMapChoice->SetText(own->strName.c_str());
}

// The last page can be short: 23 guides with the top row at 20 leave at most 3 rows. Hit tests and
// drawing use this count to stay inside m_Npcs.
int CNpcListWnd::ShownRows() const {
  return std::min(static_cast<int>(m_Npcs.size()) - m_nTopRow, kVisibleRows);
}

// Must follow every replacement of m_Npcs, since the old top row, selection and hover would point
// into the previous list. The scroll range is the number of rows beyond one page, and 0 when all
// fit.
void CNpcListWnd::ResetRows() {
  m_nTopRow = 0;
  m_nSelectedRow = m_nSelectedColumn = m_nHoverRow = m_nHoverColumn = -1;
  m_Grid.m_nTotalRows = static_cast<int>(m_Npcs.size());
  m_Grid.m_nFirstRow = 0;
  m_Grid.m_nSelRow = m_Grid.m_nHoverRow = -1;
  if (m_pScroll) {
    m_pScroll->SetRange(std::max(static_cast<int>(m_Npcs.size()) - kVisibleRows, 0));
    m_pScroll->SetPos(0);
  }
}

void CNpcListWnd::GetNpc() {
  m_Npcs.clear();
  if (!g_NpcListMgr.GetNpc(m_wShownMap, m_Npcs) || m_Npcs.empty()) {
    // A failed load may leave entries behind, so the list is emptied again before the empty text
    // is chosen.
    m_Npcs.clear();
    m_nEmptyState = EMPTY_NO_GUIDES;
  }
  ResetRows();
}

// The index is a position in m_Maps, which matches the popup because OnPopMap pushes the names in
// that same order.
void CNpcListWnd::OnSetMap(int index) {
  if (index < 0 || index >= static_cast<int>(m_Maps.size())) return;
  m_wShownMap = m_Maps[static_cast<size_t>(index)].wId;
  GetNpc();
}

void CNpcListWnd::OnPopMap() {
  for (const SMapEntry& map : m_Maps) CEditPoper::PushChoice(map.strName.c_str(), static_cast<DWORD>(-1));
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pMapChoice));
}

// Filters the rows now held rather than the whole map, so a second search narrows the first.
// Choosing a map loads its full list again.
void CNpcListWnd::OnSearch() {
  GUARD("CNpcListWnd::OnSearch");
  const char* typed = m_pName ? m_pName->GetText() : nullptr;
  std::string text(typed ? typed : "", typed ? strnlen(typed, kFinderTextLimit) : 0);
  // Spaces can be removed byte by byte: the trail bytes of a GBK character start at 0x40, so 0x20
  // is never half of one.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  if (text.empty()) {
    CMsgBoxMgr::PopSimpleAlert("请输入要搜索的内容", 0, 0, 0, 0);
    return;
  }
  std::vector<CNpcNode> kept;
  for (const CNpcNode& npc : m_Npcs) {
    if (npc.m_strName.find(text) != std::string::npos) kept.push_back(npc);
  }
  m_Npcs.swap(kept);
  if (m_Npcs.empty()) m_nEmptyState = EMPTY_NOT_FOUND;
  m_wShownMap = m_wOwnMap;
  ResetRows();
}

void CNpcListWnd::OnFindSoon() {
  GUARD("CNpcListWnd::OnFindSoon");
  // The checks run from what the player can correct, each with an alert, to missing data, which
  // ends the call silently.
  if (m_nSelectedRow < 0 || m_nSelectedRow >= ShownRows()) {
    CMsgBoxMgr::PopSimpleAlert("请选择要寻找的任务引导员", 0, 0, 0, 0);
    return;
  }
  if (m_wShownMap != m_wOwnMap) {
    CMsgBoxMgr::PopSimpleAlert("自动寻找任务引导员功能仅限于当前地图使用", 0, 0, 0, 0);
    return;
  }
  // The selection is a visible row: with the top row at 5, row 2 is entry 7.
  const size_t index = static_cast<size_t>(m_nTopRow + m_nSelectedRow);
  if (index >= m_Npcs.size()) return;
  const CNpcNode& npc = m_Npcs[index];
  const char* player = g_pCharacter ? g_pCharacter->GetShowName() : "";
  const char* map = g_NpcListMgr.GetMapName(m_wOwnMap);
  if (!player || !*player || !map || !*map || npc.m_strName.empty()) return;
  // Built in a local first, so an early return without a router leaves the entry of the previous
  // route untouched.
  tagRouteTableEntry entry = {};
  BoundedGbkCopy(entry.szName, sizeof entry.szName, player);
  entry.nFlags = kFinderPointTarget;
  entry.nMapNo = m_wOwnMap;
  entry.nX = npc.m_nX;
  entry.nY = npc.m_nY;
  BoundedGbkCopy(entry.szPlace, sizeof entry.szPlace, map);
  BoundedGbkCopy(entry.szNpcName, sizeof entry.szNpcName, npc.m_strName.c_str());
  CAutoMapRouting* router = CAutoFight::GetRouting();
  if (!router) return;
  g_GuideRouteEntry = entry;
  router->SetTargetTable(&g_GuideRouteEntry, 1);
  router->m_nMode = kFinderGuideRouteMode;
  router->SetActive(1);
  // The table entry is filed under the player's own name, and the same name is passed here to pick
  // it; the NPC's name travels in szNpcName.
  router->RouteTo(g_GuideRouteEntry.szName);
  if (RootWindow() && RootWindow()->WorldView()) RootWindow()->WorldView()->m_pNpcRoute = router;
}

// Keeps the same guide selected while the page moves. With the top row at 5 and row 2 selected,
// scrolling to 6 gives 2 + 5 - 6 = 1; scrolling to 8 gives -1, which drops the selection. The old
// m_nTopRow is needed for this, so it is overwritten only afterwards.
void CNpcListWnd::ScrollMove(int position) {
  if (m_nSelectedRow >= 0) {
    m_nSelectedRow += m_nTopRow - position;
    const int shown = std::min(static_cast<int>(m_Npcs.size()) - position, kVisibleRows);
    if (m_nSelectedRow < 0 || m_nSelectedRow >= shown) m_nSelectedRow = -1;
  }
  m_nTopRow = position;
  m_Grid.m_nFirstRow = position;
  m_Grid.m_nSelRow = m_nSelectedRow;
}

bool CNpcListWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNpcListWnd::Msg");
  // For the codes handled here data is the sending control. The null test matters because a member
  // control not yet created is null too and would compare equal.
  const auto* from = reinterpret_cast<const CControl*>(data);
  if (code == CN_CLICK && from) {
    if (from == m_pDrop) return OnPopMap(), true;
    if (from == m_pSearch) return OnSearch(), true;
    if (from == m_pWalk) return OnFindSoon(), true;
  }
  // The type argument carries the new position for a scroll and the chosen index for a map choice.
  if (code == CN_SCROLL && from && from == m_pScroll) return ScrollMove(static_cast<int>(type)), true;
  if (code == CN_CHOICE && from && from == m_pMapChoice) return OnSetMap(static_cast<int>(type)), true;
  if (code == WND_CHOICE_FILL && from && from == m_pMapChoice) return OnPopMap(), true;
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CNpcListWnd::OnMouseMove(int x, int y) {
  int row = -1, column = -1;
  m_Grid.HitTest(x, y, &row, &column);  // x and y are the window's own
  // The grid can report a row below the last filled one on a short page, so the row is checked
  // against ShownRows as well.
  const bool inside = row >= 0 && row < ShownRows() && column >= 0 && column <= 2;
  m_nHoverRow = inside ? row : -1;
  m_nHoverColumn = inside ? column : -1;
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

// A click outside the filled rows leaves the earlier selection in place.
bool CNpcListWnd::OnLeftButtonUp(int x, int y) {
  int row = -1, column = -1;
  if (m_Grid.HitTestRow(x, y, &row, &column) && row >= 0 && row < ShownRows()) {
    m_nSelectedRow = row;
    m_nSelectedColumn = column;
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

bool CNpcListWnd::OnLeftButtonDClick(int x, int y) {
  // Selects the row under the pointer first, so that the walk goes to the guide just clicked.
  OnLeftButtonUp(x, y);
  if (m_nSelectedRow >= 0) OnFindSoon();
  return true;
}

void CNpcListWnd::OnDraw() {
  TextOut(160, 14, "查找任务引导员", kFinderWhite, 0, 0, 0, 1);
  TextOut(59, 70, "引导员名称", kFinderWhite, 0, 0, 0, 1);
  TextOut(168, 70, "职业介绍", kFinderWhite, 0, 0, 0, 1);
  TextOut(278, 70, "坐标", kFinderWhite, 0, 0, 0, 1);
  // Backgrounds are drawn for the whole page, even where no guide fills the row. Selection wins
  // over hover, and row 2 starts at 87 + 26 * 2 = 139.
  for (int row = 0; row < kVisibleRows; row++) {
    const int picture = row == m_nSelectedRow ? kFinderSelectedRowPicture : row == m_nHoverRow ? kFinderHoverRowPicture : kFinderRowPicture;
    DrawTexById(kFinderRowPictureX, kFinderRowPictureY + kFinderRowHeight * row, picture, kInterfacePack, kFinderWhite);
  }
  if (m_Npcs.empty()) {
    const char* text = m_nEmptyState == EMPTY_NO_GUIDES ? "本地图没有任务引导员" : "没有找到该任务引导员";
    // The left edge is derived from the centre: 178 - 200 / 2 = 78.
    TextOutAlign(kFinderEmptyCentreX - kFinderEmptyWidth / 2, kFinderEmptyY, kFinderEmptyWidth, text, 1, kFinderYellow, 0, 0, 0, 1);
    return;
  }
  // Clicks and mouse moves change only the window's own fields, so the grid is brought up to date
  // before its cells are drawn.
  m_Grid.m_nSelRow = m_nSelectedRow;
  m_Grid.m_nHoverRow = m_nHoverRow;
  for (int row = 0; row < ShownRows(); row++) {
    const CNpcNode& npc = m_Npcs[static_cast<size_t>(m_nTopRow + row)];
    char tile[32];
    // Two ints of at most 11 characters, the colon and the terminator need 24 bytes, so 32 hold
    // any coordinates.
    std::snprintf(tile, sizeof tile, "%d:%d", npc.m_nX, npc.m_nY);
    // The grid works in window coordinates, so the window's screen position is passed along to
    // place the text.
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, row, 0, npc.m_strName.c_str(), false, kFinderTextLimit);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, row, 1, npc.m_strJob.c_str(), false, kFinderTextLimit);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, row, 2, tile, false, kFinderTextLimit);
  }
}
