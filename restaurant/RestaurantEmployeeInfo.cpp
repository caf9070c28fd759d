/*
 * Draws one employee's sheet and turns its clicks and keys into requests for that employee. The
 * record is looked up by id whenever it is needed, while InitDish copies the dishes into m_Dishes
 * and InitCookPoint copies the points into m_Base, m_Added, m_wRemaining and m_wAssigned.
 * StepPoint moves points between those counters locally, SendCookPoint sends the additions, and a
 * NOTICE_POINTS message makes Msg reload counters and buttons. The selected dish is m_nDishTop
 * plus m_nSelRow. Closing and opening the wardrobe are passed as frame messages to the manage
 * sheet.
 */
#include "restaurant/RestaurantEmployeeInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/HoverTipBox.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "restaurant/RestaurantBag.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantEmployeeInfo, CRestaurantContainer, "CRestaurantEmployeeInfo", 1);

namespace {

enum : WORD { kInfoReqEmployee = 10, kInfoReqEquipData = 57 };
// Operations carried inside a kInfoReqEmployee request, in the argument after the employee id.
enum : WORD { kInfoOpDistribute = 7, kInfoOpReset = 8, kInfoOpFollow = 9, kInfoOpUnfollow = 10 };
constexpr int kInfoWidth = 720, kInfoHeight = 400;  // without its picture
// The height is exactly the visible rows: 383 - 299 = 84 = 4 rows of 21 pixels. Change kDishRows,
// the row height and these edges together.
constexpr int kDishLeft = 22, kDishTop = 299, kDishRight = 153, kDishBottom = 383, kDishRowHeight = 21;
// Virtual key codes of the Up and Down arrows.
constexpr int kKeyUp = 0x26, kKeyDown = 0x28;
constexpr DWORD kInfoWhite = 0xFFFFFFFF, kInfoCyan = 0xFF05F8FF, kInfoYellow = 0xFFFFFF00, kInfoRed = 0xFFFF0000;
constexpr DWORD kInfoGreen = 0xFF00FF00;
const char* const kTrainingLines[] = {"员工每升一级可以获得一次进修机会,", "进修可以获得属性值，并有一定概率提高同时做菜的数量,",
                                      "员工在第4次进修开始每10次可以学习一个新菜谱"};

// Control messages carry their sender's address in data. The null test keeps a button that was not
// created from matching a data of 0.
bool InfoFrom(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }
// Point tests leave out the left and top edges and take the right and bottom ones.
bool InfoIn(int x, int y, int left, int top, int width, int height) {
  return x > left && x <= left + width && y > top && y <= top + height;
}
// The word at offset 16 marks an occupied cookware slot, 0 meaning empty. DrawCookPoint uses the
// same word as the picture id.
bool CookwarePresent(const BYTE* desc) { return ImageWord(desc, CRestaurantEmloyeeEquipMgr::kCookwareDescSize, 16) != 0; }

}  // namespace

// Text without a leading number makes atoi give 0, which the lower bound lifts to 1, so "" and "0"
// both step by 1 and "12" steps by 12. A step of 0 or less would break the comparisons in
// StepPoint.
int CRestaurantEmployeeInfo::StepOf(const char* text) { return std::max(1, text ? std::atoi(text) : 0); }

// The base value is the word at offset 18 and the strengthening level the byte at offset 24, which
// DrawCookPoint also prints as "+n". InitCookPoint and DrawCookPoint both use this sum, so the
// base and the bonus on the sheet agree.
int CRestaurantEmployeeInfo::CookwareBonus(const BYTE* desc) {
  const int n = CRestaurantEmloyeeEquipMgr::kCookwareDescSize;
  const WORD value = ImageWord(desc, n, 18);
  return value + g_XmlRestaurantMgr.CalcStrengthenBonus(value, ImageByte(desc, n, 24));
}

// Searched afresh on each call and not kept, since the shown restaurant and its staff can change
// while the sheet is open. The result may be null and has to be tested.
const CRestaurantEmployee* CRestaurantEmployeeInfo::Employee() const {
  return g_RestaurantMgr.GetCurRestaurant().FindEmployee(m_dwEmployee);
}

void CRestaurantEmployeeInfo::OnCreate() {
  GUARD("CRestaurantEmployeeInfo::OnCreate");
  SetPageTex(8514, 0);
  // The size has to be settled before the next two calls: centring needs it, and the close button
  // is placed 30 pixels from the right edge.
  if (!m_pBackTex) ReSize(kInfoWidth, kInfoHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 30, 4, 1);
  if (m_pCloseButton) m_pCloseButton->m_nRestaurantGuideAimStep = 10;
  if (!g_RestaurantEquipMgr.IsHaveEquipData()) SendRestaurantRequest(kInfoReqEquipData, 0, 0, 0, nullptr, 0);
  g_RestaurantEquipMgr.SubmitCurEmployeeId(m_dwEmployee);
  // Handed to every button created below, so the controls know whether the shown restaurant is the
  // player's own.
  const bool own = g_RestaurantMgr.IsShowingOwn();
  for (int i = 0; i < kAttributes; i++) {
    // Five rows 21 pixels apart: 44, 65, 86, 107 and 128. The index is the attribute number used
    // by m_Base, m_Added and StepPoint.
    const int y = 44 + 21 * i;
    CreateButton(448, y, &m_pMinus[i], 937, 1, own, nullptr);
    CreateButton(574, y, &m_pPlus[i], 938, 1, own, nullptr);
    auto* edit = new CCtrlEdit;
    AddControl(edit, -1);
    edit->Create(this, 1, -1, kInfoWhite, 2049, 599, y, 94, 16);
    edit->SetTips("修改步进值");
    // Two characters cap the step at 99.
    edit->m_nMaxLength = 2;
    edit->SetText("1");
    m_pStep[i] = edit;
  }
  // Matches the guide step 8 that StepPoint looks for before it moves the guide on.
  if (m_pPlus[0]) m_pPlus[0]->m_nRestaurantGuideAimStep = 8;
  CreateButton(20, 202, &m_pEquip, 939, 1, own, nullptr);
  CreateButton(87, 202, &m_pFollow, 969, 1, own, "点击后,可将该员工设置为跟随状态");
  // Stands on the same spot as the follow button; UpdateButtonState decides which of the two is
  // visible.
  CreateButton(87, 202, &m_pUnfollow, 970, 0, own, nullptr);
  CreateButton(266, 50, &m_pRename, 940, 1, own, "点击可以修改员工姓名");
  CreateButton(553, 158, &m_pDistribute, 967, 1, own, "分配员工剩余的属性值");
  if (m_pDistribute) m_pDistribute->m_nRestaurantGuideAimStep = 9;
  // Shares its place with the distribute button: one is shown while the employee has unassigned
  // points, the other when there are none.
  CreateButton(553, 158, &m_pReset, 941, 0, own, "重置员工的属性值");
  m_pDishScroll = new CCtrlScroll(338);
  AddControl(m_pDishScroll, -1);
  m_pDishScroll->Create(this, 162, 302, 20, 86, 0);
  m_Grid.Init(kDishLeft, kDishTop, kDishRight, kDishBottom, static_cast<float>(kDishRowHeight), kDishRows, 1);
  m_Grid.m_dwTextColour = kInfoWhite;
  m_Grid.m_dwSelTextColour = 0xF0BBE9C1;
  m_Grid.m_dwHoverTextColour = 0xFFFFFF00;
  m_Grid.m_dwRowBackColour = 0;
  m_Grid.m_dwSelBackColour = 0x90432C02;
  m_Grid.m_dwHoverBackColour = 0;
  m_Grid.ClearColumns();
  m_Grid.AddColumn(130);
  m_Figure.SetDirection(4);
  // These three come last because they set the scroll range, the grid rows and the visibility of
  // controls created above; their null tests would silently skip a control that did not exist yet.
  InitDish();
  InitCookPoint();
  UpdateButtonState();
  SetFocus();
}

// Builds the dish list and puts scroll position and selection back to the start. The notices
// handled in Msg do not call it.
void CRestaurantEmployeeInfo::InitDish() {
  m_Dishes.clear();
  m_nDishTop = 0;
  m_nSelRow = -1;
  if (const CRestaurantEmployee* e = Employee()) {
    for (WORD id : e->GetDishList()) {
      CDish dish;
      // Empty ids and ids the dish table does not know are dropped here, so each entry of m_Dishes
      // can be drawn without another lookup.
      if (id && g_XmlRestaurantMgr.GetDishByID(id, dish)) m_Dishes.push_back(dish);
    }
  }
  if (!m_Dishes.empty()) m_nSelRow = 0;
  m_Grid.m_nTotalRows = static_cast<int>(m_Dishes.size());
  m_Grid.m_nFirstRow = 0;
  m_Grid.m_nSelRow = m_nSelRow;
  // The range is the highest first row: 6 dishes with 4 visible rows give 2, and 4 or fewer give
  // 0.
  if (m_pDishScroll) m_pDishScroll->SetRange(std::max(static_cast<int>(m_Dishes.size()) - kDishRows, 0));
}

// Takes the employee's figures as the new starting point and forgets steps not yet sent. m_Base
// gets the attribute without its cookware bonus, so that base and bonus can be shown apart.
void CRestaurantEmployeeInfo::InitCookPoint() {
  std::fill(std::begin(m_Added), std::end(m_Added), WORD{0});
  m_wAssigned = 0;
  const CRestaurantEmployee* e = Employee();
  if (!e) return;
  // Attribute 5 is the count of unassigned points; 0 to 4 are the attributes themselves.
  m_wRemaining = e->GetAttribute(5);
  for (int i = 0; i < kAttributes; i++) m_Base[i] = e->GetAttribute(i);
  for (int i = 0; i < kCookware; i++) {
    const BYTE* desc = e->GetCookware(i);
    if (!CookwarePresent(desc)) continue;
    const int bonus = CookwareBonus(desc);
    // Cookware i raises attribute i, and the fifth attribute has no cookware. An attribute of 30
    // with a bonus of 12 gives a base of 18. A bonus as large as the attribute gives 0, as the
    // unsigned word would otherwise wrap to a huge number.
    m_Base[i] = m_Base[i] > bonus ? static_cast<WORD>(m_Base[i] - bonus) : WORD{0};
  }
}

void CRestaurantEmployeeInfo::UpdateButtonState() {
  const CRestaurantEmployee* e = Employee();
  // Judged by the employee's record, not by m_wRemaining. The distribute button therefore stays
  // visible after the last point has been placed locally, when it is needed to send the points.
  const bool points = e && e->GetAttribute(5) != 0;
  for (int i = 0; i < kAttributes; i++) {
    if (m_pMinus[i]) m_pMinus[i]->SetShow(points);
    if (m_pPlus[i]) m_pPlus[i]->SetShow(points);
  }
  if (m_pDistribute) m_pDistribute->SetShow(points);
  if (m_pReset) m_pReset->SetShow(!points);
  const bool following = g_RestaurantMgr.GetCurRestaurant().GetFollowingEmployee() == m_dwEmployee;
  const bool own = g_RestaurantMgr.IsShowingOwn();
  if (m_pFollow) m_pFollow->SetShow(!following);
  if (m_pUnfollow) m_pUnfollow->SetShow(following && own);
}

// Moves a whole step or nothing. With 10 points left and a step of 4, two clicks on plus give 8
// added and 2 left, and a third changes nothing; one minus then gives 4 added and 6 left.
// Remaining plus assigned stays constant throughout.
void CRestaurantEmployeeInfo::StepPoint(int row, bool plus) {
  if (row < 0 || row >= kAttributes) return;
  const int step = StepOf(m_pStep[row] ? m_pStep[row]->GetText() : nullptr);
  if (plus && m_wRemaining >= step) {
    m_Base[row] = static_cast<WORD>(m_Base[row] + step);
    m_Added[row] = static_cast<WORD>(m_Added[row] + step);
    m_wAssigned = static_cast<WORD>(m_wAssigned + step);
    m_wRemaining = static_cast<WORD>(m_wRemaining - step);
  } else if (!plus && m_Added[row] >= step) {
    m_Base[row] = static_cast<WORD>(m_Base[row] - step);
    m_Added[row] = static_cast<WORD>(m_Added[row] - step);
    m_wAssigned = static_cast<WORD>(m_wAssigned - step);
    m_wRemaining = static_cast<WORD>(m_wRemaining + step);
  }
  // A click on any plus or minus completes guide step 8, whether or not the step could be taken.
  if (g_RestaurantGuide.GetCurStep() && g_RestaurantGuide.m_nCurStep == 8) g_RestaurantGuide.NextStep();
}

// Sends the additions, not the new totals, as five words with the low byte first: 300 goes out as
// 0x2C, 0x01. The counters are left alone here and reloaded when NOTICE_POINTS arrives.
void CRestaurantEmployeeInfo::SendCookPoint() {
  if (m_wAssigned == 0) return;
  BYTE body[2 * kAttributes];
  for (int i = 0; i < kAttributes; i++) {
    body[2 * i] = static_cast<BYTE>(m_Added[i] & 0xFF);
    body[2 * i + 1] = static_cast<BYTE>(m_Added[i] >> 8);
  }
  SendRestaurantRequest(kInfoReqEmployee, static_cast<int32_t>(m_dwEmployee), kInfoOpDistribute, 0, body, sizeof body);
}

// Reached through NOTICE_WASH_POINTS, after the player has confirmed. The bag is searched at this
// moment, so the request goes out only if the item is there now.
void CRestaurantEmployeeInfo::OnConfirmWashPoint() {
  if (!FindRestaurantCard(CARD_WASH_POINTS)) {
    CMsgBoxMgr::PopSimpleAlert("您的包裹中没有失忆丸子", 0, 0, 0, 0);
    return;
  }
  SendRestaurantRequest(kInfoReqEmployee, static_cast<int32_t>(m_dwEmployee), kInfoOpReset, 0, nullptr, 0);
}

// The sheet does not remove itself. The manage sheet holds the pointer to it and answers this
// message with CloseSubWnd, which clears that pointer along with the window.
void CRestaurantEmployeeInfo::OnCloseButton() {
  CSelfHelper::PushFrameMsg(CRestaurantEmployeeManage::CODE_SUB, CRestaurantEmployeeManage::SUB_INFO, 0, RootFrame());
}

bool CRestaurantEmployeeInfo::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantEmployeeInfo::Msg");
  // The close button's click is left to the container at the end. Every other click is consumed
  // here, even one that matches no button.
  if (code == CN_CLICK && !InfoFrom(m_pCloseButton, data)) {
    if (InfoFrom(m_pEquip, data)) {
      CSelfHelper::PushFrameMsg(CRestaurantEmployeeManage::CODE_SUB, CRestaurantEmployeeManage::SUB_EQUIP, 0,
                                RootFrame());
    } else if (InfoFrom(m_pFollow, data)) {
      SendRestaurantRequest(kInfoReqEmployee, static_cast<int32_t>(m_dwEmployee), kInfoOpFollow, 0, nullptr, 0);
    } else if (InfoFrom(m_pUnfollow, data)) {
      // Unfollowing names no employee: the id is 0.
      SendRestaurantRequest(kInfoReqEmployee, 0, kInfoOpUnfollow, 0, nullptr, 0);
    } else if (InfoFrom(m_pRename, data)) {
      // The card is looked for before the player is asked to type a name. The employee id goes
      // into the box along with kRenameReply.
      if (FindRestaurantCard(CARD_RENAME)) {
        CMsgBoxMgr::PopEditBox("改名需要消耗一个金玉良言，请输入您要更换的名字", kRenameReply,
                               static_cast<intptr_t>(m_dwEmployee), 0, false, 0, 0, 0, 0);
      } else {
        CMsgBoxMgr::PopSimpleAlert("改名需要消耗一个金玉良言，您的包裹中没有该物品", 0, 0, 0, 0);
      }
    } else if (InfoFrom(m_pDistribute, data)) {
      SendCookPoint();
    } else if (InfoFrom(m_pReset, data)) {
      // Nothing is sent yet. Confirming brings NOTICE_WASH_POINTS back to this method, which calls
      // OnConfirmWashPoint.
      CMsgBoxMgr::PopSimpleComfirm("洗点需要花费一个失忆丸子,而且该员工的属性值会重置,确认要洗点吗?",
                                   CRestaurantEmployeeManage::CODE_NOTICE, NOTICE_WASH_POINTS, 0, 0, 4, 5);
    } else {
      for (int i = 0; i < kAttributes; i++) {
        if (InfoFrom(m_pMinus[i], data)) StepPoint(i, false);
        if (InfoFrom(m_pPlus[i], data)) StepPoint(i, true);
      }
    }
    return true;
  }
  if (code == CN_SCROLL && InfoFrom(m_pDishScroll, data)) {
    OnDishScrollMove(static_cast<int>(type));
    return true;
  }
  // The reset confirmation ends here, while the points and follow notices go on to the container
  // after the sheet has refreshed itself.
  if (code == CRestaurantEmployeeManage::CODE_NOTICE) {
    if (type == NOTICE_WASH_POINTS) return OnConfirmWashPoint(), true;
    if (type == NOTICE_POINTS) {
      InitCookPoint();
      UpdateButtonState();
    } else if (type == NOTICE_FOLLOW) {
      UpdateButtonState();
    }
  }
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantEmployeeInfo::OnDishScrollMove(int top) {
  // The inner maximum keeps the upper bound from going negative with fewer than 4 dishes;
  // std::clamp is undefined when its bounds are reversed.
  m_nDishTop = std::clamp(top, 0, std::max(static_cast<int>(m_Dishes.size()) - kDishRows, 0));
  m_Grid.m_nFirstRow = m_nDishTop;
  // Keyboard moves carry the bar along, while a bar that already stands at this position is left
  // alone.
  if (m_pDishScroll && m_pDishScroll->GetPos() != m_nDishTop) m_pDishScroll->SetPos(m_nDishTop);
}

// Selects the visible row under the mouse. m_nSelRow counts from the top of the view, so the dish
// index is that row plus m_nDishTop.
bool CRestaurantEmployeeInfo::OnLeftButtonDown(int x, int y) {
  int row = -1, column = 0;
  const int shown = std::min(kDishRows, static_cast<int>(m_Dishes.size()) - m_nDishTop);
  if (m_Grid.HitTestRow(x, y, &row, &column) || row >= 0) {
    // Blank rows under the last dish do not take the selection.
    if (row >= 0 && row < shown) m_nSelRow = row;
  }
  m_Grid.m_nSelRow = m_nSelRow;
  return CRestaurantContainer::OnLeftButtonDown(x, y);
}

// Moves the selection by one dish, scrolling only at the edge of the view. With 6 dishes and row 3
// of top 0 selected, Down gives top 1 with row 3 kept, so dish 3 becomes dish 4. The key is
// reported as handled in every case.
bool CRestaurantEmployeeInfo::OnKeyDown(int, intptr_t param) {
  if (m_Dishes.empty()) return true;
  const int key = static_cast<int>(param & 0xFF);
  const int count = static_cast<int>(m_Dishes.size());
  if (key == kKeyUp) {
    if (m_nSelRow == 0 && m_nDishTop > 0) OnDishScrollMove(m_nDishTop - 1);
    if (m_nSelRow > 0) m_nSelRow--;
  } else if (key == kKeyDown) {
    if (m_nSelRow == kDishRows - 1 && m_nDishTop < count - kDishRows) OnDishScrollMove(m_nDishTop + 1);
    if (m_nSelRow < kDishRows - 1 && m_nSelRow + 1 < count) m_nSelRow++;
  }
  m_Grid.m_nSelRow = m_nSelRow;
  return true;
}

bool CRestaurantEmployeeInfo::OnMouseMove(int x, int y) {
  int row = -1, column = -1;
  // Called for its effect on the grid's hover row, which BuildHoverTip reads next; row and column
  // are not used here.
  m_Grid.HitTest(x, y, &row, &column);
  BuildHoverTip(x, y);
  return CRestaurantContainer::OnMouseMove(x, y);
}

// Rebuilds the tip from nothing on each mouse move, so leaving an area clears it. The areas are
// tested in order and the first match wins.
void CRestaurantEmployeeInfo::BuildHoverTip(int x, int y) {
  g_HoverTipBox.Reset();
  const CRestaurantEmployee* e = Employee();
  if (InfoIn(x, y, 116, 50, 30, 25) && e) {
    g_HoverTipBox.AddLine(1, e->GetClass() >= 1 ? "可以穿戴幻灵师的装饰" : "可以穿戴猎奇士的装饰", 1);
  } else if (InfoIn(x, y, 160, 160, 170, 15)) {
    g_HoverTipBox.AddLine(4, "员工知名度", 1);
    g_HoverTipBox.AddLine(1, "天赋越高的员工，知名度越高，将员");
    g_HoverTipBox.AddLine(1, "工设置为厨师后，知名度会受到员工");
    g_HoverTipBox.AddLine(1, "属性的加成。", 1);
    g_HoverTipBox.AddLine(3, "空闲的员工知名度为0", 1);
  } else if (InfoIn(x, y, 30, 283, 130, 15)) {
    for (const char* line : kTrainingLines) g_HoverTipBox.AddLine(1, line);
  } else if (InfoIn(x, y, 24, 300, 140, 92) && m_Grid.m_nHoverRow >= 0) {
    for (const char* line : kTrainingLines) g_HoverTipBox.AddLine(9, line);
  } else if (e) {
    // Left edges of the four cookware squares, tested as 52 by 52 pixels. They are listed one by
    // one because their spacing is uneven.
    const int squares[kCookware] = {402, 458, 515, 569};
    for (int i = 0; i < kCookware; i++) {
      if (InfoIn(x, y, squares[i], 186, 52, 52) && CookwarePresent(e->GetCookware(i))) {
        g_RestaurantEquipMgr.PopChuJuTips2(e->GetCookware(i), -1);
      }
    }
  }
}

// ---- drawing ------------------------------------------------------------------------

void CRestaurantEmployeeInfo::OnDraw() {
  GUARD("CRestaurantEmployeeInfo::OnDraw");
  if (!g_pGraphic) return;
  DrawPlainPanel();
  DrawEmployeeInfo();
  const CRestaurantEmployee* e = Employee();
  if (e) DrawBasicInfo(*e);
  DrawDishList();
  // Follows the selected row: row 2 puts the bar at 298 + 42 = 340.
  if (m_nSelRow >= 0) DrawHBar(25, 298 + kDishRowHeight * m_nSelRow, 128, kInfoWhite);
  DrawDishDetail();
  if (e) DrawCookPoint(*e);
}

void CRestaurantEmployeeInfo::DrawEmployeeInfo() {
  // The first five captions belong to the attributes, the last four to the needs of the selected
  // dish. DrawCookPoint and DrawDishDetail print the numbers beside them, so positions must be
  // changed in both places.
  const struct {
    int x, y;
    const char* text;
  } labels[] = {{414, 47, "选料："},  {414, 69, "刀工："},  {414, 88, "调味："},  {414, 109, "火候："}, {414, 131, "体力："},
                {308, 345, "选料："}, {308, 367, "刀工："}, {474, 345, "调味："}, {474, 367, "火候："}};
  for (const auto& l : labels) TextOut(l.x, l.y, l.text, kInfoWhite, 0, 0, 1, 1);
}

void CRestaurantEmployeeInfo::DrawBasicInfo(const CRestaurantEmployee& e) {
  DrawTexById(25, 50, e.GetClass() ? 8083 : 8082, 3, kInfoWhite);
  m_Figure.SetLooks(e.GetLooks());
  m_Figure.SetSex(e.GetSex());
  m_Figure.SetLook(e.GetClass());
  // The figure takes screen coordinates, whereas TextOut and DrawTexById are given positions
  // within the sheet.
  m_Figure.Draw(m_nScreenX - 40, m_nScreenY + 15);
  TextOut(160, 54, e.GetName().c_str(), e.GetTalentArgb(), 0, 0, 1, 1);
  char text[96];
  std::snprintf(text, sizeof text, "性别：%s", e.GetSex() == 0 ? "男" : "女");
  TextOut(160, 77, text, kInfoWhite, 0, 0, 1, 1);
  std::snprintf(text, sizeof text, "天赋：%d", e.GetTalent());
  TextOut(160, 98, text, kInfoWhite, 0, 0, 1, 1);
  std::snprintf(text, sizeof text, "等级：%d", e.GetLevel());
  TextOut(160, 120, text, kInfoWhite, 0, 0, 1, 1);
  std::snprintf(text, sizeof text, "经验：%u/%u", static_cast<unsigned>(e.GetExp()),
                static_cast<unsigned>(e.GetExpForLevel()));
  TextOut(160, 144, text, kInfoWhite, 0, 0, 1, 1);
  std::snprintf(text, sizeof text, "知名度：%d", e.GetFame());
  TextOut(160, 166, text, kInfoWhite, 0, 0, 1, 1);
  // Full stamina is 200 per point of attribute 4, so 12 points show a maximum of 2400.
  std::snprintf(text, sizeof text, "体力值：%u/%d", static_cast<unsigned>(e.GetStamina()), e.GetAttribute(4) * 200);
  TextOut(160, 188, text, kInfoWhite, 0, 0, 1, 1);
  if (e.CanEat()) {
    TextOutAlign(160, 210, 168, "可前往其他餐厅就餐以恢复体力", 1, kInfoCyan, 0, 0, 1, 1);
  } else {
    std::snprintf(text, sizeof text, "距离下次吃饭时间还剩%u分钟", static_cast<unsigned>(e.GetMealMinutesLeft()));
    TextOutAlign(160, 210, 168, text, 1, kInfoCyan, 0, 0, 1, 1);
  }
  std::snprintf(text, sizeof text, "同时可烧制的菜数：%d", e.GetDishesAtOnce());
  TextOut(30, 283, text, kInfoCyan, 0, 0, 1, 1);
}

void CRestaurantEmployeeInfo::DrawDishList() {
  for (int i = 0; i < kDishRows; i++) {
    const int index = m_nDishTop + i;
    // The last page may be short; its remaining rows stay empty.
    if (index >= static_cast<int>(m_Dishes.size())) break;
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 0, m_Dishes[static_cast<size_t>(index)].m_strName.c_str(), true);
  }
}

void CRestaurantEmployeeInfo::DrawDishDetail() {
  // Turns the visible row into a dish index. The test below covers both no selection and an index
  // past the list.
  const int index = m_nDishTop + m_nSelRow;
  if (m_nSelRow < 0 || index >= static_cast<int>(m_Dishes.size())) return;
  const CDish& dish = m_Dishes[static_cast<size_t>(index)];
  DrawTexById(194, 284, dish.Picture(), 91, kInfoWhite);
  TextOut(310, 287, dish.m_strName.c_str(), kInfoYellow, 0, 0, 1, 1);
  if (g_pFontCache) {
    // Four lines of 16 pixels: the font's 12 and 4 between lines.
    g_pFontCache->DrawScrollText(m_nScreenX + 308, m_nScreenY + 306, dish.GetText(), kInfoWhite, 304, 64, 0, 16, 4, 0);
  }
  const struct {
    int x, y, value;
  } needs[] = {{388, 348, dish.m_nChoose}, {388, 366, dish.m_nKnife}, {557, 348, dish.m_nSeason}, {557, 366, dish.m_nCook}};
  for (const auto& n : needs) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n.value);
    TextOut(n.x, n.y, text, kInfoWhite, 0, 0, 1, 1);
  }
}

void CRestaurantEmployeeInfo::DrawCookPoint(const CRestaurantEmployee& e) {
  char text[48];
  // Filled by the first loop and printed by the second. An empty slot keeps its 0, so its
  // attribute reads as base plus 0.
  int bonus[kCookware] = {};
  for (int i = 0; i < kCookware; i++) {
    const BYTE* desc = e.GetCookware(i);
    if (!CookwarePresent(desc)) continue;
    bonus[i] = CookwareBonus(desc);
    const int x = 406 + 56 * i;
    g_pGraphic->FillRect(CRestaurantEmloyeeEquipMgr::GetDescChujuBackColor(desc), m_nScreenX + x, m_nScreenY + 187,
                         m_nScreenX + x + 41, m_nScreenY + 228);
    DrawTexById(x + 1, 186, ImageWord(desc, CRestaurantEmloyeeEquipMgr::kCookwareDescSize, 16), 5, kInfoWhite);
    if (const BYTE level = ImageByte(desc, CRestaurantEmloyeeEquipMgr::kCookwareDescSize, 24)) {
      std::snprintf(text, sizeof text, "+%d", level);
      TextOut(x + 26, 218, text, kInfoGreen, 0, 0, 1, 1);
    }
  }
  for (int i = 0; i < kCookware; i++) {
    // Total, then base and bonus. An attribute of 30 with a bonus of 12 reads 30(18+12); after 5
    // added points it reads 35(23+12), since StepPoint raises m_Base and m_Added together.
    std::snprintf(text, sizeof text, "%d(%d+%d)", m_Added[i] + e.GetAttribute(i), m_Base[i], bonus[i]);
    TextOutAlign(470, 50 + 21 * i, 94, text, 1, kInfoWhite, 0, 0, 1, 1);
  }
  // The fifth attribute has no cookware, so its base, including steps just taken, is the whole
  // value.
  std::snprintf(text, sizeof text, "%d", m_Base[4]);
  TextOut(509, 133, text, kInfoWhite, 0, 0, 1, 1);
  TextOut(427, 160, "剩余属性值：", kInfoWhite, 0, 0, 1, 1);
  // The local count, which falls and rises with each step before anything is sent.
  std::snprintf(text, sizeof text, "%d", m_wRemaining);
  TextOut(507, 160, text, kInfoRed, 0, 0, 1, 1);
}
