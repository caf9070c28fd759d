/*
 * Runs the staff sheet of the shown restaurant: the scrolling employee list, the selected
 * employee's figures, and the orders that can be given. ReloadEmployees copies the ids into m_Ids,
 * and the records are looked up again by id at each use. The selection is a visible row,
 * m_nSelRow, which together with m_nTop gives the index into m_Ids. Training, dismissal and the
 * experience card first open a confirm box; its answer returns to Msg as a notice holding the
 * employee id, and only then is the request sent. Sub-windows live in m_pSub, one slot per kind,
 * filled by SwitchSubWnd and emptied by CloseSubWnd.
 */
#include "restaurant/RestaurantEmployeeManage.h"

#include <algorithm>
#include <cstdio>
#include <list>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/HoverTipBox.h"
#include "gui/MenuManager.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "restaurant/RestaurantBag.h"
#include "model/restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantWnd.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantEmployeeManage, CRestaurantContainer, "CRestaurantEmployeeManage", 1);

namespace {

enum : WORD { kManageReqEmployee = 10, kManageReqExpCard = 64 };
// Operations of the kManageReqEmployee request. Show and hide are the same numbers the information
// sheet sends for follow and unfollow.
enum : WORD { kManageOpTrain = 2, kManageOpDismiss = 3, kManageOpPosition = 4, kManageOpShow = 9, kManageOpHide = 10 };
enum : intptr_t { kManageNoteCloseChild = 101 };
constexpr UINT kMenuOpen = 526;

// Indexed by restaurant level, as is the next table: level 3 allows 2 chefs and 2 waiters, level 7
// allows 5 chefs and 3 waiters.
constexpr int kChefLimits[] = {0, 1, 1, 2, 2, 3, 4, 5, 6};
constexpr int kWaiterLimits[] = {0, 1, 2, 2, 3, 3, 3, 3, 3};
// Indexed by training grade: grade 0 costs 100, grade 29 costs 1600 and grade 79 costs 53400. Keep
// the number of entries equal to kTrainingGrades, because entries left out would become 0, a price
// of nothing.
constexpr DWORD kTrainingPrices[CRestaurantEmployeeManage::kTrainingGrades] = {
    100,   150,   200,   250,   300,   350,   400,   450,   500,   550,   600,   650,   700,   750,   800,   850,
    900,   950,   1000,  1050,  1100,  1150,  1200,  1250,  1300,  1350,  1400,  1450,  1500,  1600,  1700,  1800,
    1900,  2000,  2300,  2600,  2900,  3200,  3500,  4000,  4500,  5000,  5500,  6000,  6700,  7400,  8100,  8800,
    9500,  10400, 11300, 12200, 13100, 14000, 15100, 16200, 17300, 18400, 19500, 20800, 22100, 23400, 24700, 26000,
    27500, 29000, 30500, 32000, 33500, 35200, 36900, 38600, 40300, 42000, 43900, 45800, 47700, 49600, 51500, 53400};

constexpr int kManageTopCut = 60, kBackX = 164, kBackY = 10, kManagePicture = 8512;
constexpr int kGridLeft = 189, kGridTop = 72, kGridRight = 584, kGridBottom = 281, kRowHeight = 21;
constexpr int kMarkTex = 8060, kBadgeTex0 = 8082, kBadgeTex1 = 8083;
constexpr DWORD kManageWhite = 0xFFFFFFFF, kManageGreen = 0xFF00FF00, kCaption = 0xFF00E6FF;
constexpr char kChooseFirst[] = "请先选择员工";
constexpr char kNoExpCard[] = "很抱歉，您包裹内没有\"厨师1万经验卡\"无法升级当前厨师！";
// The index is both the role returned by GetRole and the position number sent to the server, so
// the order must not change. OnDetail relies on entry 1 being the chef.
const char* const kPositions[] = {"休息", "厨师", "服务员"};

// The restaurant on display, which need not be the player's own; OnEnhance takes the money from
// GetRestaurant(true) instead.
CRestaurant& ManageShown() { return g_RestaurantMgr.GetCurRestaurant(); }
bool IsFrom(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }
// Takes in the left and top edges and leaves out the right and bottom ones: a left of 286 and a
// width of 30 cover 286 to 315.
bool In(int x, int y, int left, int top, int width, int height) {
  return x >= left && x < left + width && y >= top && y < top + height;
}
// Sends an employee operation without a body. The value carries the new role for kManageOpPosition
// and is 0 for the others.
void SendEmployeeOp(DWORD id, WORD op, WORD value) {
  SendRestaurantRequest(kManageReqEmployee, static_cast<int32_t>(id), op, value, nullptr, 0);
}
// False whenever GetCurStep gives 0, so the guide's special rules do not touch ordinary play.
bool GuideAtMost(int step) { return g_RestaurantGuide.GetCurStep() && g_RestaurantGuide.m_nCurStep <= step; }

}  // namespace

// Levels below 0 allow nobody, and levels past kLastLevel use the last entry, so the index stays
// inside the table. WaiterLimit works alike.
int CRestaurantEmployeeManage::ChefLimit(int level) { return level < 0 ? 0 : kChefLimits[std::min(level, kLastLevel)]; }

int CRestaurantEmployeeManage::WaiterLimit(int level) {
  return level < 0 ? 0 : kWaiterLimits[std::min(level, kLastLevel)];
}

// Grades outside the table are charged the price of its nearest end.
DWORD CRestaurantEmployeeManage::TrainingPrice(int grade) {
  return kTrainingPrices[std::clamp(grade, 0, kTrainingGrades - 1)];
}

CRestaurantEmployeeManage::~CRestaurantEmployeeManage() {
  for (CRestaurantContainer*& sub : m_pSub) sub = nullptr;  // children: the container destroys them
}

void CRestaurantEmployeeManage::OnCreate() {
  GUARD("CRestaurantEmployeeManage::OnCreate");
  SetPageTex(kManagePicture, 0);
  // The sheet covers the restaurant window but for 30 pixels above and below;
  // its picture is drawn inside it.
  if (m_pParent) ReSize(m_pParent->m_nWidth, m_pParent->m_nHeight - kManageTopCut);
  MoveToParentCenter();
  // The close button stands at the sheet's upper right corner, 201 pixels
  // from the right edge of a window as wide as the scene; on a screen wider
  // than the scene the window is wider, and the button keeps its place on
  // the sheet rather than standing off it over the shaded world.
  SetCloseButton(std::min(m_nWidth, static_cast<int>(CRestaurantWnd::SCENE_WIDTH)) - 201, 14, 1);
  if (m_pCloseButton) m_pCloseButton->m_nRestaurantGuideAimStep = 11;
  // Goes into the buttons that change something. The detail button gets a plain 1 instead, so
  // staff of another restaurant can still be looked at.
  const bool own = g_RestaurantMgr.IsShowingOwn();
  CreateButton(512, 290, &m_pRecruit, 930, 1, own, nullptr);
  if (m_pRecruit) m_pRecruit->m_nRestaurantGuideAimStep = 3;
  CreateButton(321, 475, &m_pDetail, 931, 1, 1, nullptr);
  if (m_pDetail) m_pDetail->m_nRestaurantGuideAimStep = 7;
  CreateButton(428, 475, &m_pTrain, 932, 1, own,
               "员工每升一级可以获得一次进修机会，进修可以\n获得属性值，并有一定概率提高同时做菜的数量，\n"
               "员工在第4次进修开始每10次可以学习一个新菜谱");
  CreateButton(524, 475, &m_pDismiss, 933, 1, own, nullptr);
  m_pScroll = new CCtrlScroll(115);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 588, 75, 20, 206, 0);
  m_pPosition = new CChoiceEdit;
  AddControl(m_pPosition, -1);
  m_pPosition->Create(this, 1, -1, kManageWhite, 2049, 419, 340, 130, 20);
  // No typing in this field: the role comes from the list that OnPopPosition opens, which keeps
  // the text to one of kPositions.
  m_pPosition->m_bTyping = 0;
  m_pPosition->SetEnable(own);
  CreateButton(550, 346, &m_pPositionDrop, 405, 1, own, nullptr);
  if (m_pPositionDrop) m_pPositionDrop->m_nRestaurantGuideAimStep = 6;
  m_Grid.Init(kGridLeft, kGridTop, kGridRight, kGridBottom, static_cast<float>(kRowHeight), kRows, 1);
  m_Grid.ClearColumns();
  for (int width : {127, 77, 55, 72, 69}) m_Grid.AddColumn(width);
  m_Grid.m_dwTextColour = kManageWhite;
  m_Grid.m_dwSelTextColour = 0xF0BBE9C1;
  m_Grid.m_dwHoverTextColour = 0xFFFFFF00;
  m_Grid.m_dwSelBackColour = 0x90432C02;
  m_Grid.m_dwRowBackColour = m_Grid.m_dwHoverBackColour = 0;
  m_Figure.SetDirection(4);
  // Comes after the scroll bar, position field and drop button exist, since it sets the range of
  // the first and may disable the other two.
  ReloadEmployees();
  if (!m_Ids.empty()) {
    m_nSelRow = 0;
    ShowPosition();
  }
}

// Fetches the ids again after someone was hired or has left. The selected row is not changed, so
// afterwards it may stand for another employee, or for none if the list became too short.
void CRestaurantEmployeeManage::ReloadEmployees() {
  std::list<DWORD> ids;
  ManageShown().ListEmployeeIds(ids);
  m_Ids.assign(ids.begin(), ids.end());
  m_Grid.m_nTotalRows = static_cast<int>(m_Ids.size());
  if (m_pScroll) m_pScroll->SetRange(std::max(static_cast<int>(m_Ids.size()) - kRows, 0));
  // When the list has shrunk below the current view, the first row is pulled back so the last page
  // is full. A negative result becomes 0 in OnEmployeeScrollMove.
  if (m_nTop > 0 && m_nTop > static_cast<int>(m_Ids.size()) - kRows) OnEmployeeScrollMove(static_cast<int>(m_Ids.size()) - kRows);
  // This method only switches the position controls off; OnEmploySuccess switches them on again.
  if (m_Ids.empty()) {
    if (m_pPositionDrop) m_pPositionDrop->SetEnable(0);
    if (m_pPosition) m_pPosition->SetEnable(0);
  }
}

// ---- the selection ------------------------------------------------------------------

DWORD CRestaurantEmployeeManage::SelectedId() const {
  // The row stays put while the list scrolls, so scrolling changes which employee is selected. A
  // result of 0 means no selection.
  const int index = m_nTop + m_nSelRow;
  if (m_nSelRow < 0 || index < 0 || index >= static_cast<int>(m_Ids.size())) return 0;
  return m_Ids[static_cast<size_t>(index)];
}

// Null both without a selection and when the id is no longer found in the restaurant, so callers
// have to test it.
const CRestaurantEmployee* CRestaurantEmployeeManage::Selected() const {
  const DWORD id = SelectedId();
  return id ? ManageShown().FindEmployee(id) : nullptr;
}

// Sets the row here and in the grid and refreshes the position field, three things that have to
// change together.
void CRestaurantEmployeeManage::SelectRow(int row) {
  m_nSelRow = row;
  m_Grid.m_nSelRow = row;
  ShowPosition();
}

void CRestaurantEmployeeManage::OnEmployeeScrollMove(int top) {
  // Guards the lower end only; the upper end is held by the scroll bar's range and by the
  // correction in ReloadEmployees.
  m_nTop = std::max(0, top);
  m_Grid.m_nFirstRow = m_nTop;
}

void CRestaurantEmployeeManage::ShowPosition() {
  const CRestaurantEmployee* e = Selected();
  // The role is used as an index without a check, so GetRole has to stay within 0 to 2.
  if (e && m_pPosition) m_pPosition->SetText(kPositions[e->GetRole()]);
}

// Gives the visible row under a point, or -1 outside the list and on blank rows after the last
// employee. A y of 117 gives (117 - 72) / 21 = row 2.
int CRestaurantEmployeeManage::RowAt(int x, int y) {
  if (m_Ids.empty()) return -1;
  if (x < kGridLeft || x > kGridRight || y < kGridTop || y > kGridBottom) return -1;
  const int row = (y - kGridTop) / kRowHeight;
  const int shown = std::min(kRows, static_cast<int>(m_Ids.size()) - m_nTop);
  return row >= 0 && row < shown ? row : -1;
}

// ---- sub-windows --------------------------------------------------------------------

void CRestaurantEmployeeManage::SwitchSubWnd(int kind, int mode) {
  GUARD("CRestaurantEmployeeManage::SwitchSubWnd");
  if (kind < 0 || kind >= SUB_KINDS) return;
  // A second call for an open kind closes it, which lets one button or menu item serve as a
  // switch.
  if (m_pSub[kind]) {
    CloseSubWnd(kind);
    return;
  }
  const DWORD id = SelectedId();
  // The information and retraining windows work on one employee and need an id. The other kinds
  // open without a selection.
  if ((kind == SUB_INFO || kind == SUB_RETRAIN) && !id) return;
  CRestaurantContainer* sub = NewEmployeeSubWnd(kind, id, mode);
  if (!sub) return;
  // The slot is filled before Create runs, so the window is already on record should anything
  // during its creation look it up.
  m_pSub[kind] = sub;
  AddControl(sub, 0);
  sub->Create(this, 0, 0, 0, 0, CS_NOBACK, kManageWhite, nullptr);
}

void CRestaurantEmployeeManage::CloseSubWnd(int kind) {
  if (kind < 0 || kind >= SUB_KINDS || !m_pSub[kind]) return;
  // Has to come before the removal, or the restaurant window would keep a pointer to a child that
  // is gone.
  if (g_pRestaurantWnd && g_pRestaurantWnd->GetTopChild() == m_pSub[kind]) g_pRestaurantWnd->SetTopChild(nullptr);
  RemoveControl(&m_pSub[kind]);
  m_pSub[kind] = nullptr;
}

// ---- operations ---------------------------------------------------------------------

const CRestaurantEmployee* CRestaurantEmployeeManage::OperationTarget(bool infoBlocks) {
  // An empty list or an open retraining window refuses silently, and so does an open information
  // sheet if infoBlocks is set. A missing selection is told to the player. Null means stop in all
  // these cases.
  if (m_Ids.empty() || m_pSub[SUB_RETRAIN] || (infoBlocks && m_pSub[SUB_INFO])) return nullptr;
  if (m_nSelRow < 0) {
    CMsgBoxMgr::PopSimpleAlert(kChooseFirst, 0, 0, 0, 0);
    return nullptr;
  }
  return Selected();
}

void CRestaurantEmployeeManage::OnDetail() {
  if (m_nSelRow < 0) {
    CMsgBoxMgr::PopSimpleAlert(kChooseFirst, 0, 0, 0, 0);
    return;
  }
  if (m_Ids.empty() || m_pSub[SUB_RETRAIN]) return;
  // Up to guide step 8 the sheet opens only for a chef, judged by the text in the position field.
  if (GuideAtMost(8)) {
    const char* text = m_pPosition ? m_pPosition->GetText() : "";
    if (std::string(text).substr(0, 16) != kPositions[1]) {
      CMsgBoxMgr::PopSimpleAlert("请将员工职位设置为厨师，再进行下一步", 0, 0, 0, 0);
      return;
    }
  }
  // Closes the sheet if it is already open.
  SwitchSubWnd(SUB_INFO);
}

// Works out the price and asks for confirmation; the request itself is sent by Msg on
// NOTICE_TRAIN. Free training is settled before the money is compared, so it is offered even with
// no money.
void CRestaurantEmployeeManage::OnEnhance() {
  const CRestaurantEmployee* e = OperationTarget(true);
  if (!e) return;
  if (e->GetTrainingsLeft() == 0) {
    CMsgBoxMgr::PopSimpleAlert("该员工的可进修次数为0,不能进修!", 0, 0, 0, 0);
    return;
  }
  DWORD cost = TrainingPrice(e->GetTrainingGrade());
  // Taken from GetRestaurant(true) rather than from the restaurant on display.
  const DWORD money = g_RestaurantMgr.GetRestaurant(true).GetMoney();
  const intptr_t id = static_cast<intptr_t>(e->GetId());
  if (e->GetDiscountedTrainings() > 0) {
    if (e->IsTrainingFree()) {
      CMsgBoxMgr::PopSimpleComfirm("此次进修是免费的，确定要进修吗？", CODE_NOTICE, NOTICE_TRAIN, id, 0, 4, 5);
      return;
    }
    // A discounted training costs a fifth: 1500 becomes 300. Integer division drops any remainder.
    cost /= 5;
  }
  char text[128];
  if (money < cost) {
    std::snprintf(text, sizeof text, "此次进修需要花费资金%d,您的资金不够!", static_cast<int>(cost));
    CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
    return;
  }
  std::snprintf(text, sizeof text, "此次进修需要花费资金%d,确定要进修吗？", static_cast<int>(cost));
  // The id travels with the box, so the answer applies to this employee even if another row has
  // been selected meanwhile.
  CMsgBoxMgr::PopSimpleComfirm(text, CODE_NOTICE, NOTICE_TRAIN, id, 0, 4, 5);
}

void CRestaurantEmployeeManage::OnDismiss() {
  const CRestaurantEmployee* e = OperationTarget(true);
  if (!e) return;
  char text[160];
  std::snprintf(text, sizeof text, "确定要解雇员工%s吗？解雇后该员工身上装备也会销毁。", e->GetName().c_str());
  CMsgBoxMgr::PopSimpleComfirm(text, CODE_NOTICE, NOTICE_DISMISS, static_cast<intptr_t>(e->GetId()), 0, 4, 5);
}

// Chooses between three answers: refusal at the top level with full experience, a warning that
// some experience will be lost, or a plain question. Both questions lead to NOTICE_EXP_CARD.
void CRestaurantEmployeeManage::OnExpUpgrade() {
  const CRestaurantEmployee* e = OperationTarget(true);
  if (!e) return;
  const tagGood* card = FindRestaurantCard(CARD_CHEF_EXP);
  if (!card) {
    CMsgBoxMgr::PopSimpleAlert(kNoExpCard, 0, 0, 0, 0);
    return;
  }
  const std::string name = e->GetName();
  const DWORD need = e->GetExpForLevel();
  char text[320];
  if (e->GetLevel() == CRestaurantEmployee::kMaxLevel && e->GetExp() == need) {
    std::snprintf(text, sizeof text, "你好，本次升级厨师：%s，已达到最高等级，且经验值已满，无法继续升级！", name.c_str());
    CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
    return;
  }
  char item[GOOD_NAME_SIZE] = {};
  card->GetName(item, sizeof item);
  // Experience can be lost only at the top level. If the level needs 50000 and the employee has
  // 41000, a gain of 10000 makes 51000 and brings the warning. The 64-bit sum cannot wrap, which
  // could otherwise hide the overflow.
  const bool overflow =
      e->GetLevel() == CRestaurantEmployee::kMaxLevel && static_cast<uint64_t>(e->GetExp()) + kExpCardGain > need;
  // Both texts take name, level, experience and item name in this order; a changed text must keep
  // its placeholders in step with the shared arguments.
  std::snprintf(text, sizeof text,
                overflow ? "你好，本次升级厨师：%s，当前等级%d级%u经验。将使用1张\"%s\"后，获得10000点经验，多余经验将"
                           "溢出，且无法补偿，请确认是否使用？"
                         : "你好，本次升级厨师：%s，当前等级%d级%u经验，将使用1张\"%s\"后，获得10000点经验，请确认是否"
                           "进行升级？",
                name.c_str(), e->GetLevel(), static_cast<unsigned>(e->GetExp()), item);
  CMsgBoxMgr::PopSimpleComfirm(text, CODE_NOTICE, NOTICE_EXP_CARD, static_cast<intptr_t>(e->GetId()), 0, 4, 5);
}

void CRestaurantEmployeeManage::RequestExpUpgrade(DWORD id) {
  // Looked for a second time, because the card may have left the bag while the confirm box was
  // open.
  if (!FindRestaurantCard(CARD_CHEF_EXP)) {
    CMsgBoxMgr::PopSimpleAlert(kNoExpCard, 0, 0, 0, 0);
    return;
  }
  SendRestaurantRequest(kManageReqExpCard, static_cast<int32_t>(id), 0, 0, nullptr, 0);
}

// One menu item for both directions: the employee already following is called back with id 0, any
// other is sent out under its own id.
void CRestaurantEmployeeManage::OnControlEmployee() {
  const DWORD id = SelectedId();
  if (!id) return;
  if (id == ManageShown().GetFollowingEmployee()) SendEmployeeOp(0, kManageOpHide, 0);
  else SendEmployeeOp(id, kManageOpShow, 0);
}

void CRestaurantEmployeeManage::OnPopPosition() {
  if (g_RestaurantGuide.GetCurStep() && g_RestaurantGuide.m_nCurStep == 6) g_RestaurantGuide.NextStep();
  // The choice list is static and shared by all fields that use it, so old entries must go before
  // the three roles are added.
  CEditPoper::ClearChoice();
  for (const char* name : kPositions) CEditPoper::PushChoice(name, kManageGreen);
  CEditPoper::ChoiceAlign = CEditPoper::ALIGN_CENTER;
  // Passes the position field as the owner of the list; the chosen index comes back to Msg as
  // CN_CHOICE from that field.
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pPosition));
}

void CRestaurantEmployeeManage::OnSetPosition(int position) {
  if (position < 0 || position > 2) return;
  if (m_nSelRow < 0) {
    CMsgBoxMgr::PopSimpleAlert("请先选择员工,再进行设置", 0, 0, 0, 0);
    return;
  }
  if (m_Ids.empty() || !Selected()) return;
  // The new role is shown at once, ahead of any answer from the server.
  if (m_pPosition) m_pPosition->SetText(kPositions[position]);
  SendEmployeeOp(SelectedId(), kManageOpPosition, static_cast<WORD>(position));
}

// Handles a completed hiring. It does nothing until the controls it changes have been created.
void CRestaurantEmployeeManage::OnEmploySuccess() {
  if (!m_pScroll || !m_pPositionDrop || !m_pPosition) return;
  ReloadEmployees();
  const bool own = g_RestaurantMgr.IsShowingOwn();
  // ReloadEmployees disables these for an empty list, so the first hiring has to enable them
  // again, though only in the player's own restaurant.
  m_pPositionDrop->SetEnable(own && !m_Ids.empty());
  m_pPosition->SetEnable(own && !m_Ids.empty());
  // Early in the guide the first employee is selected for the player, so the next steps have
  // someone to act on.
  if (GuideAtMost(6) && !m_Ids.empty()) {
    OnEmployeeScrollMove(0);
    SelectRow(0);
  }
}

// ---- messages -----------------------------------------------------------------------

bool CRestaurantEmployeeManage::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantEmployeeManage::Msg");
  if (code == CN_CLICK) {
    // Button clicks end here with true; clicks from other controls run on to the container at the
    // bottom.
    if (IsFrom(m_pRecruit, data)) return SwitchSubWnd(SUB_RECRUIT), true;
    if (IsFrom(m_pDetail, data)) return OnDetail(), true;
    if (IsFrom(m_pTrain, data)) return OnEnhance(), true;
    if (IsFrom(m_pDismiss, data)) return OnDismiss(), true;
    if (IsFrom(m_pPositionDrop, data)) return OnPopPosition(), true;
  }
  if (code == CN_SCROLL && IsFrom(m_pScroll, data)) {
    OnEmployeeScrollMove(static_cast<int>(type));
    return true;
  }
  if (code == CN_CHOICE && IsFrom(m_pPosition, data)) {
    OnSetPosition(static_cast<int>(type));
    return true;
  }
  // The field can ask for its choices itself; it gets the same list as from the drop button.
  if (code == WND_CHOICE_FILL && IsFrom(m_pPosition, data)) {
    OnPopPosition();
    return true;
  }
  // A sub-window closed by its own close button (the container's way).
  if (code == AUTO_RESTAURANT && type == kManageNoteCloseChild) {
    // data is the address of the closing child, so the slot holding that address tells which kind
    // to close.
    for (int kind = 0; kind < SUB_KINDS; kind++) {
      if (m_pSub[kind] && IsFrom(m_pSub[kind], data)) return CloseSubWnd(kind), true;
    }
  }
  // The equipment message works as a switch, opening or closing. The other three kinds can only be
  // closed this way, which is how the information sheet's close button ends up here.
  if (code == CODE_SUB) {
    if (type == SUB_EQUIP) return SwitchSubWnd(SUB_EQUIP), true;
    if (type == SUB_RECRUIT || type == SUB_INFO || type == SUB_RETRAIN) CloseSubWnd(static_cast<int>(type));
  }
  if (code == CODE_NOTICE) {
    // For the three confirmations data is the employee id stored when the box was opened, not the
    // present selection.
    const DWORD id = static_cast<DWORD>(data);
    switch (type) {
      case NOTICE_TRAIN: SendEmployeeOp(id, kManageOpTrain, 0); break;
      case NOTICE_DISMISS: SendEmployeeOp(id, kManageOpDismiss, 0); break;
      case NOTICE_LEFT: ReloadEmployees(); break;
      case NOTICE_HIRED: OnEmploySuccess(); break;
      case NOTICE_EXP_CARD: RequestExpUpgrade(id); break;
      default: break;
    }
  }
  if (code == CODE_MENU) {
    // The cases are the item numbers given in BuildMenu, in the order of its texts; reorder both
    // or neither.
    switch (type) {
      case 0: OnDetail(); break;
      case 1: CSelfHelper::PushFrameMsg(CODE_SUB, SUB_EQUIP, 0, RootFrame()); break;
      case 2: OnControlEmployee(); break;
      case 3: OnEnhance(); break;
      case 4: SwitchSubWnd(SUB_RETRAIN, 0); break;
      // The retraining window serves two menu items, told apart by its mode: 0 for the ordinary
      // kind, 1 for the advanced.
      case 5: SwitchSubWnd(SUB_RETRAIN, 1); break;
      case 6: OnDismiss(); break;
      case 7: OnExpUpgrade(); break;
      default: break;
    }
  }
  return CRestaurantContainer::Msg(code, type, data);
}

// ---- mouse --------------------------------------------------------------------------

bool CRestaurantEmployeeManage::OnLeftButtonDown(int x, int y) {
  const int row = RowAt(x, y);
  // A click outside the rows keeps the selection; otherwise pressing a button below the list would
  // lose the employee it is meant for.
  if (row >= 0) m_nSelRow = m_Grid.m_nSelRow = row;
  ShowPosition();
  return CRestaurantContainer::OnLeftButtonDown(x, y);
}

bool CRestaurantEmployeeManage::OnLeftButtonDClick(int x, int y) {
  const int row = RowAt(x, y);
  if (row >= 0) {
    SelectRow(row);
    // Goes straight to the sub-window, so OnDetail's check of the guide does not apply to a double
    // click.
    SwitchSubWnd(SUB_INFO);
  }
  return CRestaurantContainer::OnLeftButtonDClick(x, y);
}

bool CRestaurantEmployeeManage::OnRightButtonUp(int x, int y) {
  const int row = RowAt(x, y);
  // The row is selected first because BuildMenu words its items for the selected employee. In a
  // restaurant that is not the player's own, the click only selects.
  if (row >= 0) SelectRow(row);
  if (row >= 0 && g_RestaurantMgr.IsShowingOwn()) BuildMenu();
  return CRestaurantContainer::OnRightButtonUp(x, y);
}

void CRestaurantEmployeeManage::BuildMenu() {
  if (!g_pGameData) return;
  const CRestaurantEmployee* e = Selected();
  const bool following = e && e->GetId() == ManageShown().GetFollowingEmployee();
  const bool leaving = e && e->IsDismissPending();
  // Two entries depend on state: show or take back for the follower, dismiss or cancel for someone
  // already leaving. Each position in this list is the type Msg receives with CODE_MENU.
  const char* const texts[] = {"详细信息", "更换装备", following ? "收回展示" : "放出展示", "进修", "重修",
                               "高级重修", leaving ? "取消解雇" : "解雇", "提升厨师经验"};
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item;
  for (int i = 0; i < 8; i++) menu.AddItem(item.Set(CODE_MENU, i, m_nSelRow, texts[i]));
  menu.EndMenu();
  // Opens at the cursor when the root input is available; without it the menu keeps its earlier
  // position.
  if (RootFrame() && RootFrame()->m_pRootInput) {
    menu.m_nX = RootFrame()->m_pRootInput->GetCursorX();
    menu.m_nY = RootFrame()->m_pRootInput->GetCursorY();
  }
  PostWnd(kMenuOpen, 1, reinterpret_cast<intptr_t>(g_pRestaurantWnd));
}

bool CRestaurantEmployeeManage::OnMouseMove(int x, int y) {
  const int row = RowAt(x, y);
  // Stored before the tip is built, as two of the tips need a row under the mouse.
  m_nHoverRow = m_Grid.m_nHoverRow = row;
  BuildHoverTip(x, y);
  return CRestaurantContainer::OnMouseMove(x, y);
}

void CRestaurantEmployeeManage::BuildHoverTip(int x, int y) {
  g_HoverTipBox.Reset();
  const CRestaurantEmployee* e = Selected();
  if (e && In(x, y, 286, 344, 30, 26)) {
    g_HoverTipBox.AddLine(1, e->GetClass() ? "可以穿戴幻灵师的装饰" : "可以穿戴猎奇士的装饰", 1);
  } else if (m_nHoverRow >= 0 && In(x, y, 194, 73, 140, 210)) {
    g_HoverTipBox.AddLine(1, "右键单击对该员工进行操作", 1);
  } else if (m_nHoverRow >= 0 && In(x, y, 524, 55, 67, 300)) {
    g_HoverTipBox.AddLine(1, "厨师属性越高，厨师知名度越高", 1);
  }
  // Tested apart from the chain above, because this tip needs neither a selected employee nor a
  // row under the mouse.
  if (In(x, y, 349, 376, 234, 24)) {
    g_HoverTipBox.AddLine(4, "员工知名度", 1);
    g_HoverTipBox.AddLine(1, "天赋越高的员工，知名度越高，将员", 0);
    g_HoverTipBox.AddLine(1, "工设置为厨师后，知名度会受到员工", 0);
    g_HoverTipBox.AddLine(1, "属性的加成。", 1);
    g_HoverTipBox.AddLine(3, "空闲的员工知名度为0", 1);
  }
}

// ---- drawing ------------------------------------------------------------------------

void CRestaurantEmployeeManage::Draw() {
  GUARD("CRestaurantEmployeeManage::Draw");
  if (!m_bVisible) return;
  // The picture has its own offset inside the wider window, so it is drawn here first, with the
  // contents and then the controls over it.
  if (g_pGraphic && m_pBackTex) g_pGraphic->DrawTex(m_nScreenX + kBackX, m_nScreenY + kBackY, m_pBackTex, kManageWhite);
  OnDraw();
  DrawControls();
}

void CRestaurantEmployeeManage::OnDraw() {
  GUARD("CRestaurantEmployeeManage::OnDraw");
  // An empty list drops the selection in both places, which makes OnDetail and OnSetPosition ask
  // for an employee.
  if (m_Ids.empty()) m_nSelRow = m_Grid.m_nSelRow = -1;
  if (!g_pGraphic) return;
  // The sheet is the picture's place only: the rest of the window is clear.
  if (!m_pBackTex) {
    ::DrawPlainPanel(m_nScreenX + kBackX, m_nScreenY + kBackY, m_nScreenX + kGridRight + 40, m_nScreenY + 510);
  }
  DrawManageInfo();
  DrawManageText();
  DrawEmployeeValue();
  DrawEmployeeList();
  DrawSelBackTex();
}

void CRestaurantEmployeeManage::DrawManageInfo() {
  const CRestaurant& shown = ManageShown();
  char text[48];
  // Present count against the limit for the shown restaurant's level.
  std::snprintf(text, sizeof text, "厨师：%d/%d", shown.CountChefs(), ChefLimit(shown.GetLevel()));
  TextOut(224, 297, text, kManageGreen, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "服务员：%d/%d", shown.CountWaiters(), WaiterLimit(shown.GetLevel()));
  TextOut(356, 297, text, kManageGreen, 0, 0, 0, 1);
}

void CRestaurantEmployeeManage::DrawManageText() {
  TextOut(359, 25, "员工管理", kManageWhite, 0, 0, 0, 1);
  const struct {
    int x;
    const char* text;
  } titles[] = {{231, "员工姓名"}, {346, "天赋"}, {411, "等级"}, {474, "状态"}, {537, "知名度"}};
  for (const auto& t : titles) TextOut(t.x, 57, t.text, kCaption, 0, 0, 0, 1);
  TextOut(350, 346, "职位设置", kManageWhite, 0, 0, 0, 1);
  TextOut(350, 380, "知名度", kManageWhite, 0, 0, 0, 1);
  TextOut(350, 430, "可进修次数", kManageWhite, 0, 0, 0, 1);
  TextOut(330, 405, "（服务员可以额外增加知名度，休息可以恢复体力）", kCaption, 0, 0, 0, 1);
  TextOut(397, 455, "（进修可以获得属性值）", kCaption, 0, 0, 0, 1);
}

void CRestaurantEmployeeManage::DrawEmployeeValue() {
  const CRestaurantEmployee* e = Selected();
  if (!e) return;
  DrawTexById(192, 342, e->GetClass() ? kBadgeTex1 : kBadgeTex0, 3, kManageWhite);
  // One figure object serves all employees, so looks, sex and class are set again on each drawing.
  m_Figure.SetLooks(e->GetLooks());
  m_Figure.SetSex(e->GetSex());
  m_Figure.SetLook(e->GetClass());
  m_Figure.Draw(m_nScreenX + 124, m_nScreenY + 310);
  TextOutAlign(204, 488, 93, e->GetName().c_str(), 1, e->GetTalentArgb(), 0, 0, 0, 1);
  char text[16];
  std::snprintf(text, sizeof text, "%d", e->GetFame());
  TextOut(489, 380, text, kManageGreen, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d", e->GetTrainingsLeft());
  TextOut(489, 430, text, kManageGreen, 0, 0, 0, 1);
}

void CRestaurantEmployeeManage::DrawEmployeeList() {
  // Brings the grid in line with the list on each drawing, before any cell is placed.
  m_Grid.m_nTotalRows = static_cast<int>(m_Ids.size());
  m_Grid.m_nFirstRow = m_nTop;
  const CRestaurant& shown = ManageShown();
  const int rows = std::min(kRows, static_cast<int>(m_Ids.size()) - m_nTop);
  for (int row = 0; row < rows; row++) {
    const CRestaurantEmployee* e = shown.FindEmployee(m_Ids[static_cast<size_t>(m_nTop + row)]);
    // An id without a record leaves its row blank; the rows below keep their places, so RowAt
    // still points to the right id.
    if (!e) continue;
    if (e->GetId() == shown.GetFollowingEmployee()) DrawTexById(189, 78 + kRowHeight * row, kMarkTex, 3, kManageWhite);
    // A copy, so the dismissal note can be added without touching the employee's name.
    std::string name = e->GetName();
    if (e->IsDismissPending()) name += "(解雇中)";
    m_Grid.DrawCellTextEx(m_nScreenX, m_nScreenY, row, 0, name.c_str(), e->GetTalentArgb(), true);
    char text[16];
    std::snprintf(text, sizeof text, "%d", e->GetTalent());
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, row, 1, text, true);
    std::snprintf(text, sizeof text, "%d", e->GetLevel());
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, row, 2, text, true);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, row, 3, kPositions[e->GetRole()], true);
    std::snprintf(text, sizeof text, "%d", e->GetFame());
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, row, 4, text, true);
  }
}

void CRestaurantEmployeeManage::DrawSelBackTex() {
  // After the list has shrunk, the row may lie past its end; SelectedId then gives 0 and no bar is
  // drawn.
  if (m_nSelRow < 0 || !SelectedId()) return;
  // One pixel below the row's top edge: row 3 puts the bar at 73 + 63 = 136.
  DrawHBar(189, 73 + kRowHeight * m_nSelRow, 396, kManageWhite);
}
