/*
 * Shows one piece of furniture, the target held by CFurUpgradeMgr, and lets the player pay for
 * growth, change an element, browse the talk menu or watch a result. The base window owns the icon
 * and refills the element and growth strings on each draw, and the derived windows add their
 * controls and drawing on top. Requests leave through CFurUpgradeMgr::SendOper. The predicted
 * growth and the cost arrive later in Msg under the window's own AUTO code, are stored in a member
 * and appear on the next draw. Windows close by pushing AUTO_TYPE_CLOSE as a frame message.
 */
#include "house/FurUpgradeWnds.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/FontCache.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/PlainPanel.h"
#include "model/house/FurUpgrade.h"
#include "model/house/HomeDetail.h"
#include "controls/HouseDrawing.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/win32/Clock.h"
#include "model/shop/ExchangeState.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CFurUpgradeIcon, CCtrlGoodIcon, "CFurUpgradeIcon", 1);
REGISTER_TAG_CLASS(CFurnitureUpgradeWnd, CCtrlWindowSAuto, "CFurnitureUpgradeWnd", 1);
REGISTER_TAG_CLASS(CPowerUpgradeWnd, CFurnitureUpgradeWnd, "CPowerUpgradeWnd", 1);
REGISTER_TAG_CLASS(CFurEleChangeWnd, CFurnitureUpgradeWnd, "CFurEleChangeWnd", 1);
REGISTER_TAG_CLASS(CFurUpgradeMainWnd, CFurnitureUpgradeWnd, "CFurUpgradeMainWnd", 1);
REGISTER_TAG_CLASS(CFurUpgradeResultWnd, CFurnitureUpgradeWnd, "CFurUpgradeResultWnd", 1);

namespace {

constexpr int kFurFont = 1;
constexpr int kTitleX = 132, kTitleY = 13;
constexpr int kElementLineX = 22, kElementLineY = 133, kGrowthLineX = 22, kGrowthLineY = 181;
constexpr int kHintX = 24, kHintY = 207;
constexpr char kHint[] = "提示：宠物可以直接制造出带风水属性的家具";
constexpr char kNoElements[] = "无";
constexpr DWORD kFurRed = 0xFFFF0000;
constexpr int kFurClickSound = 12;
// The energy window.
constexpr int kPredictedX = 150, kPredictedY = 132, kEnergyBalloonRise = 20;
// The element change window.
constexpr int kCostX = 150, kCostY = 141, kChoiceBalloonRise = 16;
// The main window's item panel.
constexpr int kPanelPicture = 7393, kPanelX = 250, kPanelY = 84;
constexpr int kSlotBack = 7395, kSlotFrame = 7398;
constexpr int kPanelTextDX = -52, kPanelElementDY = 50, kPanelGrowthDY = 64, kPanelValueDX = 70;
// The result window.
constexpr int kResultPicture = 4496, kResultPictureX = 120, kDoublePicture = 7396;
constexpr int kResultTextX = 180, kResultTextY = 28, kResultTextW = 118, kResultTextH = 64;
constexpr int kResultLineGap = 4, kResultScrollGap = 16, kResultScrollMs = 128;
constexpr int kResultGrowthX = 195, kResultGrowthY = 276, kGrowthWordOffset = 138;
constexpr char kDoubleText[] = "谢谢你陪我玩得这么开心，作为感谢，这次我就给你双倍的成长度吧！";
constexpr char kPlainText[] = "哼哼哈嘻……\n我使用小铁锯！\n哼哼哈嘻……\n我使用小钢锯！";

// Without its frame picture a window is a light panel of its size, opaque,
// on which the black texts read.
constexpr DWORD kFurPanelColor = 0xFFF0E6D2;
// A window that already has a size is left alone. The menu and result windows therefore call this
// with their own size before the base OnCreate, whose later call with 290 by 230 then does
// nothing.
void MakeUpgradePanel(CCtrlWindowS& wnd, int width, int height) {
  if (wnd.m_nWidth > 0 && wnd.m_nHeight > 0) return;
  MakePlainPanel(wnd, width, height);
  wnd.SetBack(kFurPanelColor, nullptr);
  wnd.m_dwTextColor = 0xFF000000;
}

// The null test matters: without it a message whose data is 0 would match a control that was not
// created.
bool FurFrom(intptr_t data, const void* control) { return control && data == reinterpret_cast<intptr_t>(control); }

void ShowAndEnable(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

// The balloon centred over a control, `rise` pixels above it.
void BalloonOver(const CControl* control, int rise, const char* text) {
  if (control) DrawTipBalloon(control->m_nScreenX + control->m_nWidth / 2, control->m_nScreenY - rise, text, false);
}

}  // namespace

// ---- the shared base

CFurUpgradeIcon::CFurUpgradeIcon() { m_nSlot = 0; }

// The target is asked for on each call, so the icon follows a change of target by itself. Callers
// must expect null when there is none.
tagGood* CFurUpgradeIcon::GetGood() { return CFurUpgradeMgr::GetTarget(); }

int CFurUpgradeIcon::GetPackMaxNum(int) { return INT_MAX; }

// Creates m_pIcon, so a derived window can move the icon or the close button only after this call
// returns. The k constants here are the base's own, even when a derived class declares the same
// names.
void CFurnitureUpgradeWnd::OnCreate() {
  GUARD("CFurnitureUpgradeWnd::OnCreate");
  MakeUpgradePanel(*this, kWidth, kHeight);
  SetCloseButton(kCloseX, kCloseY, kCloseLook);
  m_pIcon = new CFurUpgradeIcon;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, kSlotX, kSlotY, 0, 0);
  m_pIcon->SetEnable(0);
}

// Names come out in index order, one per level: level 2 in element 0 and level 1 in element 3 give
// three names. Without levels the text is empty, and the drawing code puts kNoElements in its
// place.
std::string CFurnitureUpgradeWnd::ElementText(const tagGood& item) {
  std::string text;
  for (int i = 0; i < CFurUpgradeMgr::kElements; i++) {
    for (int n = item.GetElementLevel(i); n > 0; n--) text += GetElementName(i);
  }
  return text;
}

// The argument is already a percentage, so a caller holding hundredths divides by 100 first: 1234
// becomes 12.34 and prints as 12.34%.
std::string CFurnitureUpgradeWnd::GrowthText(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%3.2f%%", percent);
  return text;
}

DWORD CFurnitureUpgradeWnd::HouseEnergy() { return CHomeDetailMgr::Property().m_dwEnergy; }

// Both strings are refilled even when their lines are switched off, because the menu window's
// panel prints them itself. Without a target they keep their last text, so a reader must check the
// item again before using them.
void CFurnitureUpgradeWnd::OnDraw() {
  GUARD("CFurnitureUpgradeWnd::OnDraw");
  const tagGood* item = m_pIcon ? m_pIcon->GetGood() : nullptr;
  if (item && item->GetSerial()) {
    std::snprintf(m_szElements, sizeof m_szElements, "%s", ElementText(*item).c_str());
    if (m_bElementLine) {
      TextOut(kElementLineX, kElementLineY, *m_szElements ? m_szElements : kNoElements, kElementColor, 0, 0, 0, kFurFont);
    }
    std::snprintf(m_szGrowth, sizeof m_szGrowth, "%s", GrowthText(item->GetElementRate()).c_str());
    if (m_bGrowthLine) TextOut(kGrowthLineX, kGrowthLineY, m_szGrowth, kWhite, 0, 0, 0, kFurFont);
  }
  if (m_pszHint) TextOut(kHintX, kHintY, m_pszHint, kBlack, 0, 0, 0, kFurFont);
}

// ---- 4402 the energy upgrade

void CPowerUpgradeWnd::OnCreate() {
  GUARD("CPowerUpgradeWnd::OnCreate");
  SetAutoTitle("能源快速升级");
  SetTitlePos(kTitleX, kTitleY);
  m_pszHint = kHint;
  m_bGrowthLine = 1;
  CFurnitureUpgradeWnd::OnCreate();
  m_pEnergy = new CCtrlEdit;
  AddControl(m_pEnergy, -1);
  m_pEnergy->Create(this, kFurFont, -1, kWhite, 0, kEditX, kEditY, kEditW, kEditH);
  m_pEnergy->SetNumberOnly(1);
  // Seven digits cap the entry at 9999999, well inside a DWORD.
  m_pEnergy->SetMaxLength(kEditChars);
  // Leaving the edit asks the growth again, as Enter does.
  m_pEnergy->m_bKillFocusMsg = 1;
  CreateButton(kOkX, kOkY, &m_pOk, kOkLook, 1, 1, nullptr);
}

bool CPowerUpgradeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPowerUpgradeWnd::Msg");
  // The edit is read and the request sent before the close is pushed.
  if (code == CN_CLICK && FurFrom(data, m_pOk)) {
    OnOk();
    CSelfHelper::PushFrameMsg(AUTO_POWER_UPGRADE, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  if ((code == CN_EDIT_ENTER || code == CN_EDIT_ESCAPE || code == CN_EDIT_BLUR || code == CN_EDIT_CHANGE) &&
      FurFrom(data, m_pEnergy)) {
    // Only a real change counts as editing, so entering and leaving the field keeps the input
    // balloon up.
    if (code == CN_EDIT_CHANGE) m_bEdited = 1;
    OnNumChange();
    return true;
  }
  // The answer to the growth query, in hundredths of a percent.
  if (code == static_cast<UINT>(AUTO_POWER_UPGRADE) && type == TYPE_GROWTH) {
    m_nPredicted = static_cast<int>(data);
    return true;
  }
  return CFurnitureUpgradeWnd::Msg(code, type, data);
}

// An empty field, or one that does not start with a number, reads as 0.
DWORD CPowerUpgradeWnd::EnteredEnergy() const {
  return m_pEnergy ? static_cast<DWORD>(std::strtoul(m_pEnergy->m_strText.c_str(), nullptr, 10)) : 0;
}

// Runs on change, Enter, Escape and blur, and sends a fresh query each time. The amount turns red
// only above the house's energy: with 500 in the house, 500 stays white and 501 is red.
void CPowerUpgradeWnd::OnNumChange() {
  GUARD("CPowerUpgradeWnd::OnNumChange");
  const DWORD energy = EnteredEnergy();
  CFurUpgradeMgr::SendOper(CFurUpgradeMgr::OP_ENERGY_QUERY, {CFurUpgradeMgr::TargetSerial(), energy});
  if (m_pEnergy) m_pEnergy->m_dwTextColor = HouseEnergy() < energy ? kFurRed : kWhite;
}

void CPowerUpgradeWnd::OnOk() {
  GUARD("CPowerUpgradeWnd::OnOk");
  CFurUpgradeMgr::SendOper(CFurUpgradeMgr::OP_ENERGY_UPGRADE, {CFurUpgradeMgr::TargetSerial(), EnteredEnergy()});
  // Drops the old prediction, so OnDraw shows none until another answer arrives.
  m_nPredicted = -1;
}

void CPowerUpgradeWnd::OnDraw() {
  GUARD("CPowerUpgradeWnd::OnDraw");
  CFurnitureUpgradeWnd::OnDraw();
  // Zero is a valid prediction and is drawn as 0.00%; only -1 hides the line.
  if (m_nPredicted != -1) {
    TextOut(kPredictedX, kPredictedY, GrowthText(m_nPredicted / 100.0).c_str(), kWhite, 0, 0, 0, kFurFont);
  }
  if (!m_bEdited) BalloonOver(m_pEnergy, kEnergyBalloonRise, "请输入你要支付的能源");
}

// ---- 4403 the element change

void CFurEleChangeWnd::OnCreate() {
  GUARD("CFurEleChangeWnd::OnCreate");
  SetAutoTitle("改变家具属性");
  SetTitlePos(kTitleX, kTitleY);
  m_pszHint = kHint;
  CFurnitureUpgradeWnd::OnCreate();
  const int xs[2] = {kFromX, kToX};
  for (int side = 0; side < 2; side++) {
    m_pChoice[side] = new CChoiceEdit;
    AddControl(m_pChoice[side], -1);
    m_pChoice[side]->Create(this, kFurFont, -1, kElementColor, 0, xs[side], kChoiceY, kChoiceW, kChoiceH);
    // Choose matches the edit's text against the element names, so the text has to come from the
    // list and not from the keyboard.
    m_pChoice[side]->m_bTyping = 0;
    // The drop button touches the edit's right edge: 150 + 16 = 166 for the first side, 220 + 16 =
    // 236 for the second.
    CreateButton(xs[side] + kChoiceW, kChoiceY, &m_pDrop[side], kDropLook, 1, 1, nullptr);
  }
  CreateButton(kOkX, kOkY, &m_pOk, kOkLook, 1, 1, nullptr);
}

bool CFurEleChangeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CFurEleChangeWnd::Msg");
  if (code == CN_CLICK) {
    if (FurFrom(data, m_pOk)) {
      // The window stays open when OnOk refuses, so the player can make the choice still lacking.
      if (OnOk()) CSelfHelper::PushFrameMsg(AUTO_FUR_ELE_CHANGE, AUTO_TYPE_CLOSE, 0);
      return true;
    }
    if (FurFrom(data, m_pDrop[0])) return PopFromChoices(), true;
    if (FurFrom(data, m_pDrop[1])) return PopToChoices(), true;
  }
  // The sender decides the side: 0 is the element given up, 1 the element gained. A fill request
  // opens the same list as that side's drop button.
  for (int side = 0; side < 2; side++) {
    if (!FurFrom(data, m_pChoice[side])) continue;
    if (code == CN_CHOICE) return Choose(side), true;
    if (code == WND_CHOICE_FILL) return side == 0 ? PopFromChoices() : PopToChoices(), true;
  }
  if (code == static_cast<UINT>(AUTO_FUR_ELE_CHANGE) && type == TYPE_COST) {
    // The cast to DWORD comes before widening to 64 bits, so a cost with its top bit set stays
    // positive: 0xFFFFFFFF is kept as 4294967295 and cannot be mistaken for the -1 that means no
    // cost yet.
    m_nCost = static_cast<DWORD>(data);
    return true;
  }
  return CFurnitureUpgradeWnd::Msg(code, type, data);
}

// Offers the elements the target has, one entry per level, so a level of 2 lists the name twice.
// Both sides share CEditPoper's list, which is why it is cleared first. With no target or no
// levels nothing is pushed and the list is not opened.
void CFurEleChangeWnd::PopFromChoices() {
  GUARD("CFurEleChangeWnd::PopFromChoices");
  CEditPoper::ClearChoice();
  int pushed = 0;
  if (const tagGood* item = CFurUpgradeMgr::GetTarget()) {
    for (int i = 0; i < CFurUpgradeMgr::kElements; i++) {
      for (int n = item->GetElementLevel(i); n > 0; n--) pushed = CEditPoper::PushChoice(GetElementName(i), kElementColor);
    }
  }
  if (pushed) PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pChoice[0]));
}

// Offers all the elements whatever the target holds, so this list opens even without a target.
void CFurEleChangeWnd::PopToChoices() {
  GUARD("CFurEleChangeWnd::PopToChoices");
  CEditPoper::ClearChoice();
  for (int i = 0; i < CFurUpgradeMgr::kElements; i++) CEditPoper::PushChoice(GetElementName(i), kElementColor);
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pChoice[1]));
}

void CFurEleChangeWnd::Choose(int side) {
  GUARD("CFurEleChangeWnd::Choose");
  if (side < 0 || side > 1 || !m_pChoice[side]) return;
  m_bChosen[side] = 1;
  for (int i = 0; i < CFurUpgradeMgr::kElements; i++) {
    // Stored one higher than the index so that 0 can mean not chosen: a match at index 2 stores 3.
    // Text that matches no name leaves the earlier value.
    if (std::strcmp(m_pChoice[side]->GetText(), GetElementName(i)) == 0) m_nElement[side] = i + 1;
  }
  QueryCost();
}

// Called after each choice, but asks only once both sides are set. The request carries the
// target's serial alone, not the two elements.
void CFurEleChangeWnd::QueryCost() {
  if (m_nElement[0] && m_nElement[1]) {
    CFurUpgradeMgr::SendOper(CFurUpgradeMgr::OP_ELEMENT_COST, {CFurUpgradeMgr::TargetSerial()});
  }
}

// The sides are checked in order, so at most one alert appears per click. The elements are sent in
// their 1-based form, and the result tells Msg whether to close the window.
bool CFurEleChangeWnd::OnOk() {
  GUARD("CFurEleChangeWnd::OnOk");
  if (!m_nElement[0]) {
    CMsgBoxMgr::PopSimpleAlert("请选择好你想改变的属性", 0, 0, 0, 0);
    return false;
  }
  if (!m_nElement[1]) {
    CMsgBoxMgr::PopSimpleAlert("请选择好改变成的属性", 0, 0, 0, 0);
    return false;
  }
  CFurUpgradeMgr::SendOper(CFurUpgradeMgr::OP_ELEMENT_CHANGE,
                           {CFurUpgradeMgr::TargetSerial(), static_cast<DWORD>(m_nElement[0]),
                            static_cast<DWORD>(m_nElement[1])});
  return true;
}

void CFurEleChangeWnd::OnDraw() {
  GUARD("CFurEleChangeWnd::OnDraw");
  CFurnitureUpgradeWnd::OnDraw();
  if (m_nCost != -1) {
    // The server's cost is a u32: written as such, never as a negative number.
    char cost[24];
    std::snprintf(cost, sizeof cost, "%lld", static_cast<long long>(m_nCost));
    // Both sides are compared as signed 64-bit values, so a large energy or cost keeps its size.
    // Energy equal to the cost stays white.
    TextOut(kCostX, kCostY, cost, static_cast<int64_t>(HouseEnergy()) < m_nCost ? kFurRed : kWhite, 0, 0, 0, kFurFont);
  }
  // One balloon at a time: the second side's prompt waits until the first side has been chosen.
  if (!m_bChosen[0]) {
    BalloonOver(m_pChoice[0], kChoiceBalloonRise, "请选择家具的一个属性");
  } else if (!m_bChosen[1]) {
    BalloonOver(m_pChoice[1], kChoiceBalloonRise, "请选择你要改变的属性");
  }
}

// ---- 4404 the mouse's menu

void CFurUpgradeMainWnd::OnCreate() {
  GUARD("CFurUpgradeMainWnd::OnCreate");
  MakeUpgradePanel(*this, kWidth, kHeight);
  // DrawItemPanel writes the elements beside the slot, so the base's own line is switched off.
  m_bElementLine = 0;
  CFurnitureUpgradeWnd::OnCreate();
  // The base placed the button at its own coordinates; here the names mean this class's values,
  // 410 and 20. The icon is moved below for the same reason.
  if (m_pCloseButton) m_pCloseButton->Move(kCloseX, kCloseY);
  CreateButton(kNextX, kPageY, &m_pNext, kNextLook, 1, 1, nullptr);
  CreateButton(kPrevX, kPageY, &m_pPrev, kPrevLook, 1, 1, nullptr);
  if (m_pIcon) m_pIcon->Move(kSlotX, kSlotY);
}

bool CFurUpgradeMainWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CFurUpgradeMainWnd::Msg");
  if (code == CN_CLICK && FurFrom(data, m_pNext)) {
    // There is no upper check here, because DrawMenu hides the button on the last page. With 13
    // groups the pages start at 0, 6 and 12, and the button is gone at 12.
    m_nFirstGroup += kGroupsPerPage;
    return true;
  }
  if (code == CN_CLICK && FurFrom(data, m_pPrev)) {
    m_nFirstGroup = std::max(0, m_nFirstGroup - kGroupsPerPage);
    return true;
  }
  if (code == static_cast<UINT>(AUTO_FUR_UPGRADE_MAIN) && type == TYPE_FIRST_PAGE) {
    m_nFirstGroup = 0;
    return true;
  }
  return CFurnitureUpgradeWnd::Msg(code, type, data);
}

// The other upgrade windows work on the same target, so closing the menu clears it and asks them,
// and the mouse game, to close too.
void CFurUpgradeMainWnd::DoBeforeClose() {
  GUARD("CFurUpgradeMainWnd::DoBeforeClose");
  CFurUpgradeMgr::SetTarget(nullptr);
  for (UINT code : {AUTO_FUR_ELE_CHANGE, AUTO_POWER_UPGRADE, AUTO_MOUSE_GAME, AUTO_FUR_UPGRADE_RESULT}) {
    CSelfHelper::PushFrameMsg(code, AUTO_TYPE_CLOSE, 0);
  }
  CFurnitureUpgradeWnd::DoBeforeClose();
}

// The press point is kept for DrawMenu, which hands it to the line drawing together with the held
// state of the button.
bool CFurUpgradeMainWnd::OnLeftButtonDown(int x, int y) {
  m_nPressX = x;
  m_nPressY = y;
  return CFurnitureUpgradeWnd::OnLeftButtonDown(x, y);
}

bool CFurUpgradeMainWnd::OnLeftButtonUp(int x, int y) {
  GUARD("CFurUpgradeMainWnd::OnLeftButtonUp");
  SExchangeState* state = GetExchangeState();
  if (!state || state->nTalkMode == 1) return CFurnitureUpgradeWnd::OnLeftButtonUp(x, y);
  // The rectangles come from the last DrawMenu, so a click hits what was on screen. The loop stops
  // at the first hit, so one click sends at most one command.
  for (const SNpcLinkRect& link : m_LinkRects) {
    if (!link.Contains(x, y)) continue;
    AudioPlayUiSound(kFurClickSound);
    state->bKeepServiceWnd = 0;
    SendNpcCommand(state->talkTargetId, link.strCommand);
    break;
  }
  // The base still gets the release after a link was hit, but its result is dropped and the click
  // counts as handled.
  CFurnitureUpgradeWnd::OnLeftButtonUp(x, y);
  return true;
}

// The order matters: the base fills the strings the panel prints, and the panel picture must be
// down before the menu lines that lie on it.
void CFurUpgradeMainWnd::OnDraw() {
  GUARD("CFurUpgradeMainWnd::OnDraw");
  CFurnitureUpgradeWnd::OnDraw();
  DrawItemPanel();
  DrawMenu();
}

// All but the panel picture is placed relative to the icon, so moving the slot moves its frame and
// texts along. Values are centred on sx + 70: with the icon at 124, a text 40 wide starts at 174.
void CFurUpgradeMainWnd::DrawItemPanel() {
  DrawTexById(kPanelX, kPanelY, kPanelPicture, kInterfacePack, kWhite);
  if (!m_pIcon) return;
  const int sx = m_pIcon->m_nX, sy = m_pIcon->m_nY;
  DrawTexById(sx - 60, sy - 10, kSlotBack, kInterfacePack, kWhite);
  DrawTexById(sx - 3, sy - 3, kSlotFrame, kInterfacePack, kWhite);
  const tagGood* item = m_pIcon->GetGood();
  // Guards against strings left over from an earlier target.
  const bool shown = item && item->GetSerial();
  const char* elements = shown && *m_szElements ? m_szElements : kNoElements;
  const char* growth = shown ? m_szGrowth : "";
  TextOut(sx + kPanelTextDX, sy + kPanelElementDY, "当前风水属性：", kBlack, 0, 0, 0, kFurFont);
  TextOut(sx + kPanelValueDX - STRLEN(elements, kFurFont) / 2, sy + kPanelElementDY, elements, kBlack, 0, 0, 0, kFurFont);
  TextOut(sx + kPanelTextDX, sy + kPanelGrowthDY, "当前成长度：", kBlack, 0, 0, 0, kFurFont);
  TextOut(sx + kPanelValueDX - STRLEN(growth, kFurFont) / 2, sy + kPanelGrowthDY, growth, kBlack, 0, 0, 0, kFurFont);
}

void CFurUpgradeMainWnd::DrawMenu() {
  const SExchangeState* state = GetExchangeState();
  const int groups = state ? static_cast<int>(state->listB.size()) : 0;
  // Without a talk state groups is 0, so the next button is hidden.
  ShowAndEnable(m_pNext, m_nFirstGroup + kGroupsPerPage < groups);
  ShowAndEnable(m_pPrev, m_nFirstGroup != 0);
  // Rectangles kept from an earlier draw do no harm here, since OnLeftButtonUp ignores them under
  // the same condition.
  if (!state || state->nTalkMode == 1) return;
  // Emptied before the lines are drawn, so links of the previous page can no longer be hit.
  m_LinkRects.clear();
  DrawNpcMenuLines(*this, state->listB, m_nFirstGroup, kGroupsPerPage, kTextX, kTextY, m_bLeftHeld != 0, m_nPressX,
                   m_nPressY, m_dwTextColor, m_LinkRects);
}

// ---- 4405 the result

CFurUpgradeResultWnd::CFurUpgradeResultWnd() : m_dwOpened(GetTickCount()) {}

// Resets the shared result kind however the window came to close.
CFurUpgradeResultWnd::~CFurUpgradeResultWnd() { CFurUpgradeMgr::s_nResultKind = CFurUpgradeMgr::RESULT_NONE; }

void CFurUpgradeResultWnd::OnCreate() {
  GUARD("CFurUpgradeResultWnd::OnCreate");
  MakeUpgradePanel(*this, kWidth, kHeight);
  CFurnitureUpgradeWnd::OnCreate();
  // With no close button, the window goes by a right click or when its time runs out.
  ShowAndEnable(m_pCloseButton, false);
  if (m_pIcon) m_pIcon->Move(kSlotX, kSlotY);
}

bool CFurUpgradeResultWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  // Handled here so that this type does not reach the base.
  if (code == static_cast<UINT>(AUTO_FUR_UPGRADE_RESULT) && type == 6) return true;
  return CFurnitureUpgradeWnd::Msg(code, type, data);
}

bool CFurUpgradeResultWnd::OnRightButtonUp(int x, int y) {
  CFurnitureUpgradeWnd::OnRightButtonUp(x, y);
  CSelfHelper::PushFrameMsg(AUTO_FUR_UPGRADE_RESULT, AUTO_TYPE_CLOSE, 0);
  return true;
}

// Opaque up to 4000 ms, then linear to 0 at 5000: at 4500 it is 500 * 255 / 1000 = 127. The second
// test also keeps the unsigned subtraction from wrapping. The divisor 1000 is kLifeMs minus
// kFadeFromMs and must change with them.
int CFurUpgradeResultWnd::AlphaAt(DWORD elapsed) {
  if (elapsed <= kFadeFromMs) return 255;
  if (elapsed >= kLifeMs) return 0;
  return static_cast<int>((kLifeMs - elapsed) * 255 / 1000);
}

// The growth passed in already includes the gain; rolled is the part still held back. With growth
// 1500 and gain 400, 500 ms gives 1500 * 400 / 2000 = 300 held back and 1200 shown, and from 2000
// ms on the full 1500.
int CFurUpgradeResultWnd::ShownGrowth(int growth, int gain, DWORD elapsed) {
  const int rolled = elapsed < kRollMs ? static_cast<int>(static_cast<int64_t>(kRollMs - elapsed) * gain / kRollMs) : 0;
  const int shown = growth - rolled;
  // Growth starts again after 100 percent, so a negative value belongs to the round before: growth
  // 100 with gain 400 starts at -300, shown as 9700, and rolls up through 10000 to 100.
  return shown < 0 ? shown + 10000 : shown;
}

void CFurUpgradeResultWnd::Draw() {
  GUARD("CFurUpgradeResultWnd::Draw");
  // Unsigned subtraction stays right when the tick count wraps round to 0.
  const DWORD elapsed = GetTickCount() - m_dwOpened;
  if (elapsed > kLifeMs) {
    CSelfHelper::PushFrameMsg(AUTO_FUR_UPGRADE_RESULT, AUTO_TYPE_CLOSE, 0);
    return;
  }
  const DWORD alpha = static_cast<DWORD>(AlphaAt(elapsed)) << 24;
  // Set before the base draws, so the window's background takes this frame's alpha.
  m_dwBackColor = alpha | 0x00FFFFFF;
  // The icon is taken away as soon as the fade begins.
  if (m_pIcon) m_pIcon->SetShow(elapsed <= kFadeFromMs ? 1 : 0);
  CFurnitureUpgradeWnd::Draw();
  DrawTexById(kResultPictureX, 0, kResultPicture, kInterfacePack, alpha | 0x00FFFFFF);
  const char* text = nullptr;
  if (m_nKind == CFurUpgradeMgr::RESULT_DOUBLE) {
    if (CTexture* picture = GetInterfaceTex(kDoublePicture)) {
      DrawTexById((m_nWidth - picture->GetWidth()) / 2, (m_nHeight - picture->GetHeight()) / 2, kDoublePicture,
                  kInterfacePack, alpha | 0x00FFFFFF);
    }
    text = kDoubleText;
  } else if (m_nKind == CFurUpgradeMgr::RESULT_PLAIN) {
    text = kPlainText;
  }
  // This call takes screen coordinates, hence the window's position is added, unlike in the
  // TextOut calls. Passing alpha alone gives black text that fades with the window. The scroll
  // advances one step per 128 ms, so it stands at 10 after 1280 ms.
  if (text && g_pFontCache) {
    g_pFontCache->DrawScrollText(m_nScreenX + kResultTextX, m_nScreenY + kResultTextY, text, alpha, kResultTextW,
                                 kResultTextH, static_cast<int>(elapsed / kResultScrollMs), kResultScrollGap,
                                 kResultLineGap, 0);
  }
  const tagGood* target = CFurUpgradeMgr::GetTarget();
  if (target && target->GetSerial()) {
    // The growth word is not read from a pet's record; a pet counts as 0.
    const int growth = target->IsPet() ? 0 : target->GetWord(kGrowthWordOffset);
    const int shown = ShownGrowth(growth, CFurUpgradeMgr::s_wGrowthGain, elapsed);
    char line[48];
    std::snprintf(line, sizeof line, "成长度 %3.2f%%", shown / 100.0);
    TextOut(kResultGrowthX, kResultGrowthY, line, alpha, 0, 0, 0, kFurFont);
  }
}
