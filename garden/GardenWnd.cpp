/*
 * Runs the garden window: it builds the buttons, plots and child windows, draws the garden and
 * routes clicks and AUTO_GARDEN messages. OnCreate makes the controls, loads the garden data and
 * calls UpdateGarden, which message type 6 runs again later. The garden's state is read from
 * CGardenMgr, while the window keeps such things as the tool mode, the open slots and the visit
 * flag. Clicks enter through Msg and OnClickButton, which switch a slot, select a tool or send a
 * request. Drawing has side effects too: DrawInfo refreshes the level-up button and OnDraw polls
 * the server.
 */
#include "garden/GardenWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "controls/AutoTip.h"
#include "controls/CtrlTip.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPanels.h"
#include "garden/GardenProductEstimate.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/HoverTipBox.h"
#include "gui/MsgTimer.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "platform/win32/Clock.h"
#include "world/SelfHelper.h"
#include "world/WorldViewState.h"

// True from the window's constructor to the end of its destructor.
bool g_bGardenWndExists = false;

namespace {

// Each code is given to a button's Create and read back as m_nSkinType, by which Button() and
// OnClickButton recognise it.
enum : int {
  BTN_WEATHER = 845, BTN_RANK = 814, BTN_FRUIT = 815, BTN_SHOP = 816, BTN_TOOL = 817, BTN_FRIEND = 818, BTN_SET = 819,
  BTN_BACK = 820, BTN_RECORD = 805, BTN_VIEW = 806, BTN_PLOW = 807, BTN_SOW = 808, BTN_FARM = 809, BTN_HARVEST = 810,
  BTN_PICK = 811, BTN_TASK = 812, BTN_RESEARCH = 813, BTN_LVLUP = 862, BTN_NOTIFY = 870, BTN_CELL = 878,
  BTN_CASTLE = 971,
};
struct SButtonDef {
  int nCode;
  const char* szTip;
};
// The order here has no effect on the screen: UpdateFunc places these buttons by the column lists
// below.
constexpr SButtonDef kFuncButtons[] = {{BTN_WEATHER, "天气预报"}, {BTN_RANK, "排名榜"},   {BTN_FRUIT, "仓库"},
                                       {BTN_SHOP, "花园苗圃"},    {BTN_TOOL, "道具"},     {BTN_FRIEND, "查看好友花园"},
                                       {BTN_SET, "设置"},         {BTN_BACK, "返回花园"}};
// Here the order is the screen order, as InitOper places the buttons from left to right.
constexpr SButtonDef kOperButtons[] = {{BTN_RECORD, "花园动态"}, {BTN_VIEW, "查看花园属性"}, {BTN_PLOW, "犁地"},
                                       {BTN_SOW, "播种"},         {BTN_FARM, "务农"},         {BTN_HARVEST, "收获"},
                                       {BTN_PICK, "采摘"},         {BTN_TASK, "任务"},         {BTN_RESEARCH, "植物研究"}};
// The function column from the right, own and visited garden.
constexpr int kOwnColumn[] = {BTN_SET, BTN_FRIEND, BTN_TOOL, BTN_SHOP, BTN_FRUIT, BTN_RANK, BTN_WEATHER};
// Differs from the own column in its first entry: the way back takes the place of the settings.
constexpr int kVisitColumn[] = {BTN_BACK, BTN_FRIEND, BTN_TOOL, BTN_SHOP, BTN_FRUIT, BTN_RANK, BTN_WEATHER};
constexpr int kColumnY = 5, kColumnRight = 78, kColumnStep = 43;
constexpr int kOperX = 105, kOperBottom = 68, kOperStep = 65;
constexpr int kCloseRight = 32, kCloseY = 4, kCloseStyle = 1;
constexpr POINT kLevelUpAt{428, 7}, kNotifyAt{16, 100}, kCellAt{722, 50}, kCastleAt{734, 543};
constexpr POINT kGardenTreeHintAt{330, 540};  // the tree hints' arrow, from the window's corner
constexpr int kGuideFarm = 2, kGuideShop = 5, kGuideResearch = 11, kGuideFriend = 18;
// From this level on the level-up button is hidden and the header says the top is reached.
constexpr int kTopLevel = 6;
constexpr DWORD kShade = 0xD0000000, kWhite = 0xFFFFFFFF, kYellow = 0xFFFFFF00, kRed = 0xFFFF0000;
constexpr DWORD kTipBack = 0x80150800;
constexpr int kFramePic = 300, kFlagPic = 7870;
constexpr UINT kCastleCode = 3099;
constexpr int kCastleFrames = 3;
constexpr WORD kAskGarden = 4, kReqOpenLand = 34, kReqLevelUpLand = 35, kReqManure = 23, kReqSuperManure = 47, kGardenLvlup = 36;
// kGardenLvlupOk is the answer code of the box that OnGardenLevelUp opens in GardenTools.cpp, and
// the two values must stay equal.
constexpr UINT kGardenLvlupOk = 3131, kSettingsClose = 514;
constexpr int kWndOwnerBytes = 16;
constexpr int kTitleLine = 6, kBodyLine = 4;  // hover tip box line styles

// Indexed by the SLOT_ values, so both orders must change together. DoOpenSlot finds the window
// class by this name.
const char* const kSlotClasses[CGardenWnd::SLOT_COUNT] = {
    "CGardenFruitWnd",      "CGardenShopWnd",   "CGardenSetWnd",     "CGardenFriendWnd",    "CGardenToolCardWnd",
    "CGardenRecordWnd",     "CGardenRank",      "CGardenTaskWnd",    "CGardenResearchWnd",  "CGardenWeatherReport",
    "CGardenProductEstimate", "CGardenCellWnd", "CGardenSeedWnd",    "CGardenResearchRuleWnd", "CGardenSeedInfoWnd"};

// The owner's name, within its field.
std::string OwnerName() {
  const std::string& owner = CGardenMgr::GetOwner();
  return owner.substr(0, strnlen(owner.c_str(), kWndOwnerBytes));
}

}  // namespace

const char* CGardenWnd::SlotClass(int slot) {
  return slot >= 0 && slot < SLOT_COUNT ? kSlotClasses[slot] : nullptr;
}

CGardenWnd::CGardenWnd() { g_bGardenWndExists = true; }

// Gives the world its drawing back, in case the window goes away while still shown;
// SwitchWorldView does nothing if that has already happened.
CGardenWnd::~CGardenWnd() {
  SwitchWorldView(false);
  if (g_GardenGuide.m_nActive) g_GardenGuide.Clear();
  CGardenMgr::ClearLandTex();
  g_bGardenWndExists = false;
}

// Null for a code not yet created. UpdateFunc and UpdateOper use the result without a test, so
// InitFunc and InitOper have to run before them.
CCtrlButtonS* CGardenWnd::Button(int code) const {
  for (CCtrlButtonS* b : m_Buttons) {
    if (b->m_nSkinType == code) return b;
  }
  return nullptr;
}

void CGardenWnd::OnCreate() {
  GUARD("CGardenWnd::OnCreate");
  ReSize(kWidth, kHeight);
  // Centred on a larger screen the garden would cover the mini map's left
  // part with its close button beside the rest: there it lies over the
  // whole HUD.
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - kWidth) / 2, (parent->m_nHeight - kHeight) / 2);
  MoveClearOfHud(*this, EHudMove::kClearOrOver);
  SetCloseButton(m_nWidth - kCloseRight, kCloseY, kCloseStyle);
  m_pTip = new CCtrlTip;
  AddControl(m_pTip, -1);
  m_pTip->Create(this);
  m_pTip->m_dwBackColor = kTipBack;
  m_pTip->SetFrame(1, kWhite);
  m_pTip->SetShow(0);
  // Created hidden; OnMouseEnterChild shows it with the matching buttons when the pointer enters
  // the farm or pick button.
  m_pSubOper = new CGardenSubOperWnd;
  AddControl(m_pSubOper, -1);
  m_pSubOper->Create(this, 0, 0, 1, 1, CS_NOBACK, 0, nullptr);
  m_pSubOper->SetShow(0);
  m_pPanel = new CGardenSeedRankWnd;
  AddControl(m_pPanel, -1);
  m_pPanel->Create(this, 0);
  auto make = [this](int code, POINT at) {
    auto* button = new CCtrlButtonS;
    AddControl(button, -1);
    button->Create(this, at.x, at.y, code, 0);
    return button;
  };
  m_pLevelUp = make(BTN_LVLUP, kLevelUpAt);
  m_pNotify = make(BTN_NOTIFY, kNotifyAt);
  m_pNotify->m_bBlink = 1;
  m_pNotify->SetShow(0);
  m_pCell = make(BTN_CELL, kCellAt);
  m_pCell->SetTips("花园蜂巢");
  m_pCastle = make(BTN_CASTLE, kCastleAt);
  m_pCastle->SetTips("进入城堡");
  InitFunc();
  UpdateFunc();
  InitOper();
  UpdateOper();
  for (int land = CGardenMgr::kLands; land >= 1; --land) {
    auto* plot = new CGardenLandItem(land);
    AddControl(plot, -1);
    plot->Create(this, 0, 0, CGardenLandItem::kSize, CGardenLandItem::kSize, CS_NOBACK, 0, nullptr);
    plot->OnCreate();
    // Land numbers start at 1 and the array at 0, so land 1 is stored at index 0.
    m_Plots[static_cast<size_t>(land - 1)] = plot;
  }
  // Loaded once and kept across openings. It has to precede UpdateGarden, which looks up the
  // background, and SetToolMode, which looks up the tool's animation.
  if (!g_XmlGardenMgr.IsLoaded()) g_XmlGardenMgr.LoadFile();
  CGardenMgr::InitLandTex();
  // Comes after the plots and the level-up and notify buttons exist, because it updates them.
  UpdateGarden();
  // Starts the interval of UpdateRequest, so the first refresh is not sent right at the opening.
  m_dwLastRequest = GetTickCount();
  SetToolMode(TOOL_VIEW);
  SwitchWorldView(true);
  // The two picking-card switches live in the settings object from here on:
  // the settings window changes them while the garden is open.
  char value[64];
  // A missing entry counts as "yes". The comparison is exact, so any other spelling, such as the
  // "No" written by OnStealCardAnswer, switches the option off.
  GetConfigExString("OpenStealCardTip", value, sizeof value, "yes");
  const bool ask = std::string(value) == "yes";
  GetConfigExString("AutoUseStealCard", value, sizeof value, "yes");
  const bool use = std::string(value) == "yes";
  if (g_pGameData) {
    g_pGameData->m_bOpenStealCardTip = ask ? 1 : 0;
    g_pGameData->m_bAutoUseStealCard = use ? 1 : 0;
  }
}

void CGardenWnd::InitFunc() {
  for (const SButtonDef& def : kFuncButtons) {
    auto* button = new CCtrlButtonS;
    AddControl(button, -1);
    // x is left at 0 here; UpdateFunc gives the button its place.
    button->Create(this, 0, kColumnY, def.nCode, 0);
    button->SetTips(def.szTip);
    if (def.nCode == BTN_SHOP) button->m_nGardenGuideAimStep = kGuideShop;
    if (def.nCode == BTN_FRIEND) button->m_nGardenGuideAimStep = kGuideFriend;
    m_Buttons.push_back(button);
  }
}

void CGardenWnd::InitOper() {
  int x = kOperX;
  for (const SButtonDef& def : kOperButtons) {
    auto* button = new CCtrlButtonS;
    AddControl(button, -1);
    // The nine buttons start at x 105 and stand 65 apart, which puts the last at 105 + 8 * 65 =
    // 625.
    button->Create(this, x, m_nHeight - kOperBottom, def.nCode, 0);
    button->SetTips(def.szTip);
    if (def.nCode == BTN_FARM) button->m_nGardenGuideAimStep = kGuideFarm;
    if (def.nCode == BTN_RESEARCH) button->m_nGardenGuideAimStep = kGuideResearch;
    m_Buttons.push_back(button);
    x += kOperStep;
  }
}

// Lays out the seven buttons that fit the shown garden and hides the eighth. It is safe to repeat
// after a change of garden, as places, visibility and enabling are all set anew.
void CGardenWnd::UpdateFunc() {
  const bool own = CGardenMgr::IsOwnGarden();
  int x = m_nWidth - kColumnRight;
  for (int code : own ? kOwnColumn : kVisitColumn) {
    CCtrlButtonS* button = Button(code);
    button->Move(x, kColumnY);
    button->SetShow(1);
    // In a visited garden the store button stays visible but cannot be pressed.
    button->SetEnable(own || code != BTN_FRUIT);
    x -= kColumnStep;
  }
  // The button missing from the current column is also disabled, as it may have been enabled for
  // the other garden.
  CCtrlButtonS* hidden = Button(own ? BTN_BACK : BTN_SET);
  hidden->SetShow(0);
  hidden->SetEnable(0);
}

// Harvest and research are for the own garden; the remaining operation buttons keep their state.
void CGardenWnd::UpdateOper() {
  const bool own = CGardenMgr::IsOwnGarden();
  Button(BTN_HARVEST)->SetEnable(own);
  Button(BTN_RESEARCH)->SetEnable(own);
}

// Brings the window in line with the model after garden data has changed. It handles both
// directions of a visit, so own and visited gardens need no separate path.
void CGardenWnd::UpdateGarden() {
  GUARD("CGardenWnd::UpdateGarden");
  UpdateFunc();
  UpdateOper();
  UpdateLand();
  const GardenInfoBlock& info = CGardenMgr::ShownInfo();
  if (info.Level() >= kTopLevel) {
    m_pLevelUp->SetShow(0);
    m_pLevelUp->SetEnable(0);
  }
  if (m_pPanel) m_pPanel->UpdateSeedRank();
  // Stays 0 if the look-up fails; both a failure and a 0 result lead to the default background.
  WORD background = 0;
  // The picture of the background key at the garden's level (the look-up adds the level).
  m_nBackground = g_XmlGardenMgr.GetBackgroundTex(info.Background(), background) && background
                      ? background
                      : kDefaultBackground;
  if (CGardenMgr::IsOwnGarden()) {
    // The guide starts in the own garden if it was not finished and is not running yet. Entering
    // another garden ends it through the branch below.
    if (!g_GardenGuide.m_nActive && CGardenMgr::OwnInfo().GuideDone() == 0) g_GardenGuide.GotoStep(1);
  } else if (g_GardenGuide.m_nActive) {
    g_GardenGuide.Clear();
  }
}

void CGardenWnd::UpdateLand() {
  bool notify = false;
  for (CGardenLandItem* plot : m_Plots) {
    if (!plot) continue;
    // The plot has to take over the new data before it is asked whether it is ripe or empty. The
    // short circuit below skips those questions, not this update.
    plot->UpdateData();
    notify = notify || plot->IsRipeForOwner() || plot->IsWaitingForSowing();
  }
  const bool accepts = (CGardenMgr::ShownInfo().Flags() & 0x8) != 0;
  // Three conditions together: a visited garden, an owner whose flag 0x8 is set, and at least one
  // plot worth a message.
  m_pNotify->SetShow(!CGardenMgr::IsOwnGarden() && accepts && notify);
}

void CGardenWnd::ClearLandFunc() {
  for (CGardenLandItem* plot : m_Plots) {
    if (plot) plot->ClearFunc();
  }
}

void CGardenWnd::DoCloseSlot(int slot) {
  // A reference to the slot itself, so that setting it to null below empties the slot and leaves
  // no pointer to the deleted window.
  CCtrlWindowSAuto*& held = m_Slots[static_cast<size_t>(slot)];
  // Closing an empty slot is allowed, and callers rely on it to close without asking first.
  if (!held) return;
  DeleteControl(held);
  held = nullptr;
  // Windows opened outside the function slot leave m_nCurSlot as it is.
  if (m_nCurSlot == slot) m_nCurSlot = -1;
}

// Creates the window by its class name. A failure leaves the slot as it was, which DoSwitchFuncWnd
// checks afterwards. The slot is overwritten without closing what it held, so callers make sure it
// is empty. m_nCurSlot is not touched here.
void CGardenWnd::DoOpenSlot(int slot, intptr_t parameter) {
  CTagClass* record = CTagClass::FindType(SlotClass(slot));
  if (!record || !record->m_pfnCreateObject) return;
  auto* wnd = dynamic_cast<CCtrlWindowSAuto*>(record->m_pfnCreateObject());
  if (!wnd) return;
  AddControl(wnd, 0);
  // Given before Create so that the window already knows its parameter while it is being built.
  wnd->ProcessParameter(parameter);
  wnd->Create(this, 0);
  m_Slots[static_cast<size_t>(slot)] = wnd;
}

// One function window at a time: the same slot again closes it. A window
// that the slot held outside the function slot (the seed store opened by
// hovering "播种", the toggles of their own) leaves the function window,
// which the next one still closes.
void CGardenWnd::DoSwitchFuncWnd(int slot, intptr_t parameter) {
  if (m_Slots[static_cast<size_t>(slot)]) {
    DoCloseSlot(slot);
    return;
  }
  DoOpenSlot(slot, parameter);
  // The new window is opened before the old one is closed: if it cannot be created, the current
  // function window stays.
  if (!m_Slots[static_cast<size_t>(slot)]) return;
  if (m_nCurSlot >= 0 && m_nCurSlot != slot) DoCloseSlot(m_nCurSlot);
  m_nCurSlot = slot;
}

void CGardenWnd::DoVisitBack() {
  // Works once per visit: type 13 sets the flag and type 14 leads here. Without the flag, a
  // repeated type 14 changes nothing.
  if (!m_bVisitPending) return;
  char text[320];
  std::snprintf(text, sizeof text,
                "您已经进入%s的花园，成功帮好友除虫、除草、浇水可获得一定的爱心，也可以采摘好友菜地中成熟的果实哦!",
                OwnerName().c_str());
  g_AutoTip.AddTitle(text);
  SetToolMode(TOOL_VIEW);
  if (m_nCurSlot >= 0) DoCloseSlot(m_nCurSlot);
  // These two are opened by message types 38 and 39 without becoming the function window, so
  // closing m_nCurSlot does not reach them.
  DoCloseSlot(SLOT_RULE);
  DoCloseSlot(SLOT_SEEDINFO);
  if (m_pPanel) m_pPanel->UpdateHint();
  for (CGardenLandItem* plot : m_Plots) {
    if (plot) plot->CleanPonInfo();
  }
  // Also lets UpdateRequest poll again, which it does not do while a visit is pending.
  m_bVisitPending = false;
}

void CGardenWnd::DoOpenShop() {
  // Emptied first, since DoSwitchFuncWnd would otherwise take an open shop as a request to close
  // it.
  DoCloseSlot(SLOT_SHOP);
  DoSwitchFuncWnd(SLOT_SHOP, 0);
}

void CGardenWnd::UpdateRequest() {
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
  // it is 512 ms. A pending visit holds the polling back.
  if (m_bVisitPending || GetTickCount() - m_dwLastRequest <= kRequestInterval) return;
  if (CGardenMgr::IsOwnGarden()) {
    CGardenMgr::SendRequest(kAskGarden, 0, 1);
  } else {
    const std::string owner = OwnerName();
    // A visited garden is asked for by its owner's name; without a name the request means the own
    // garden.
    CGardenMgr::SendRequest(kAskGarden, 0, 1, 0, owner.c_str(), static_cast<int>(owner.size()));
  }
  m_dwLastRequest = GetTickCount();
}

// An event's tree hint moves from the "播种" button to the seed strip.
void CGardenWnd::NextGardenActiveHint() {
  // While the guide runs, the event hints keep their place and OnDrawTop does not draw them.
  if (g_GardenGuide.m_nActive) return;
  if (g_bChristmasTreeHint) {
    g_bChristmasTreeHint = false;
    g_bSeedChristmasTreeHint = true;
  }
  if (g_bMoneyTreeHint) {
    g_bMoneyTreeHint = false;
    g_bSeedMoneyTreeHint = true;
  }
}

// Turns the world's drawing off while the garden is shown and back on afterwards. OnCreate,
// OnSetShow and the destructor may call it in any order, because a call that changes nothing
// returns early.
void CGardenWnd::SwitchWorldView(bool gardenShown) {
  SWorldViewState* view = RootWindow() ? RootWindow()->WorldView() : nullptr;
  // Without this test a second call for a shown garden would save the 0 set by the first one and
  // lose the player's own setting.
  if (!view || gardenShown == m_bWorldViewOff) return;
  if (gardenShown) {
    m_nSavedOnlyNpc = view->m_bOnlyNpc;
    view->m_bOnlyNpc = 0;
  } else {
    view->m_bOnlyNpc = m_nSavedOnlyNpc;
  }
  view->m_bDrawScene = view->m_bDrawCharacters = gardenShown ? 0 : 1;
  m_bWorldViewOff = gardenShown;
}

void CGardenWnd::OnSetShow(BYTE show) { SwitchWorldView(show != 0); }

void CGardenWnd::OnEnterRestaurant() {
  // Static because the timer gets a pointer to the text and fires after this method has returned
  // and the garden has been asked to close.
  static std::string s_strCastleOwner;
  s_strCastleOwner = OwnerName();
  CMsgTimer::AddTimer(kCastleFrames, kCastleCode, 0, reinterpret_cast<intptr_t>(s_strCastleOwner.c_str()), 1);
  // The close is posted rather than done here, as this runs inside the window's own click
  // handling.
  CGardenMgr::Post(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
}

bool CGardenWnd::OnMouseEnterChild(CControl* child) {
  GUARD("CGardenWnd::OnMouseEnterChild");
  if (child == Button(BTN_SOW)) {
    // Opened directly and not through DoSwitchFuncWnd: entering the button again must not close
    // the window, and the current function window stays open.
    if (!m_Slots[SLOT_SEED]) DoOpenSlot(SLOT_SEED, 0);
    m_pSubOper->ShowSubFunc(CGardenSubOperWnd::KIND_NONE, nullptr);
    NextGardenActiveHint();
  } else if (child == m_pNotify) {
    g_HoverTipBox.Reset();
    g_HoverTipBox.AddLine(kTitleLine, "通知按钮", 1, 1, 0);
    g_HoverTipBox.AddLine(kBodyLine, "告诉花园主人果实可以收获", 1, 1, 0);
    g_HoverTipBox.AddLine(kBodyLine, "或者土地该播种啦", 1, 1, 0);
  } else if (child == Button(BTN_FARM) || child == Button(BTN_PICK)) {
    const bool farm = child == Button(BTN_FARM);
    if (!farm) {
      char level[32];
      // The stored skill level counts from 0, so 0 is shown as level 1.
      std::snprintf(level, sizeof level, "%d级采摘术", CGardenMgr::OwnInfo().PickSkillLevel() + 1);
      g_HoverTipBox.Reset();
      g_HoverTipBox.AddLine(kTitleLine, level, 1, 1, 0);
      for (const char* line : {"采摘级别越高，采摘高级土地", "果实的成功率越高，体力最大", "值越大，体力恢复速度越快"}) {
        g_HoverTipBox.AddLine(kBodyLine, line, 1, 1, 0);
      }
    }
    m_pSubOper->ShowSubFunc(farm ? CGardenSubOperWnd::KIND_FARM : CGardenSubOperWnd::KIND_PICK, child);
    DoCloseSlot(SLOT_SEED);
    // Moves the guide on only if this button is the step it currently points to.
    if (farm && child->AnalyseGardenGuideNewbieAim()) g_GardenGuide.NextStep();
  } else {
    for (const SButtonDef& def : kOperButtons) {
      if (child != Button(def.nCode)) continue;
      // Passing to another operation button first closes an open seed window; the sub buttons are
      // hidden when no seed window is open.
      if (m_Slots[SLOT_SEED]) {
        DoCloseSlot(SLOT_SEED);
      } else {
        m_pSubOper->ShowSubFunc(CGardenSubOperWnd::KIND_NONE, nullptr);
      }
    }
  }
  return CCtrlWindowSAuto::OnMouseEnterChild(child);
}

bool CGardenWnd::OnRightButtonUp(int x, int y) {
  // A right click puts the tool away.
  SetToolMode(TOOL_VIEW);
  return CCtrlWindowSAuto::OnRightButtonUp(x, y);
}

void CGardenWnd::OnClickButton(CControl* button) {
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    // A click message can carry a child window instead of a button, which closes its slot. The
    // three excepted windows fall through; not being buttons, they would then end with code 0 and
    // no action.
    if (button == m_Slots[static_cast<size_t>(slot)] && slot != SLOT_WEATHER && slot != SLOT_ESTIMATE &&
        slot != SLOT_SEEDINFO) {
      DoCloseSlot(slot);
      return;
    }
  }
  if (button == m_pLevelUp) {
    OnGardenLevelUp();
    return;
  }
  if (button == m_pNotify) {
    NotifyOwner();
    return;
  }
  if (button == m_pCastle) {
    OnEnterRestaurant();
    return;
  }
  if (button == m_pCell) {
    // Closing needs no server. For opening, the requests go out first and the window follows on
    // message type 42.
    if (m_Slots[SLOT_CELL]) DoCloseSlot(SLOT_CELL); else RequestOpenCell();
    return;
  }
  const auto* pressed = dynamic_cast<const CCtrlButtonS*>(button);
  const int code = pressed ? pressed->m_nSkinType : 0;
  // The farm and pick buttons have no case: their tools are offered by the sub buttons that appear
  // when the pointer enters them.
  switch (code) {
    case BTN_WEATHER: DoSwitchFuncWnd(SLOT_WEATHER, 0); break;
    case BTN_RANK: DoSwitchFuncWnd(SLOT_RANK, 0); break;
    case BTN_FRUIT: DoSwitchFuncWnd(SLOT_FRUIT, 0); break;
    case BTN_SHOP: DoSwitchFuncWnd(SLOT_SHOP, 0); break;
    case BTN_TOOL: DoSwitchFuncWnd(SLOT_TOOLCARD, 0); break;
    case BTN_FRIEND: DoSwitchFuncWnd(SLOT_FRIEND, 0); break;
    case BTN_SET: DoSwitchFuncWnd(SLOT_SET, 0); break;
    // Sent without a name, which asks for the player's own garden.
    case BTN_BACK: CGardenMgr::SendRequest(kAskGarden); break;
    case BTN_RECORD: DoSwitchFuncWnd(SLOT_RECORD, 0); break;
    case BTN_VIEW: SelectOper(TOOL_VIEW); break;
    case BTN_PLOW: SelectOper(TOOL_PLOW); break;
    case BTN_SOW:
      // If entering the button has already opened the seed window, this click closes it.
      DoSwitchFuncWnd(SLOT_SEED, 0);
      NextGardenActiveHint();
      break;
    case BTN_HARVEST: SelectOper(TOOL_REAP); break;
    case BTN_TASK: DoSwitchFuncWnd(SLOT_TASK, 0); break;
    case BTN_RESEARCH: DoSwitchFuncWnd(SLOT_RESEARCH, 0); break;
    default: break;
  }
}

bool CGardenWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenWnd::Msg");
  // The window's own close button is left to the base class at the end of the chain.
  if (code == CN_CLICK && data && data != reinterpret_cast<intptr_t>(m_pCloseButton)) {
    OnClickButton(reinterpret_cast<CControl*>(data));
    return true;
  }
  // Passed on to an open settings window without ending the handling here.
  if (code == kSettingsClose && m_Slots[SLOT_SET]) m_Slots[SLOT_SET]->Msg(code, type, data);
  if (code == kGardenLvlupOk) {
    CGardenMgr::SendRequest(kGardenLvlup);
    return true;
  }
  // The types up to AUTO_TYPE_HELP are common to windows and handled by the base class; the
  // garden's own types lie above.
  if (code != AUTO_GARDEN || type <= AUTO_TYPE_HELP) return CCtrlWindowSAuto::Msg(code, type, data);
  switch (type) {
    case 6: UpdateGarden(); return true;
    case 9:
      // Closed and reopened so that the seed window is built again from the current stock.
      DoCloseSlot(SLOT_SEED);
      DoOpenSlot(SLOT_SEED, 0);
      return true;
    case 8: DoLandClick(static_cast<int>(data)); return true;
    case 10: DoSelectSeed(static_cast<WORD>(data)); return true;
    case 11: DoCloseSlot(SLOT_SEED); return true;
    case 12: DoPlowConfirm(static_cast<int>(data)); return true;
    case 13: m_bVisitPending = true; return true;
    case 14: DoVisitBack(); return true;
    case 15: SetToolMode(TOOL_VIEW); return true;
    case 16:
    case 21:
      if (const auto* notice = reinterpret_cast<const GardenNotice*>(data)) {
        // The pointer is passed through as it came, so the notice must stay valid until the
        // children have handled it.
        NotifyChildren(notice->wCode, notice->wType, data);
      }
      return true;
    case 17:
      // Closed first, so that the message opens the window with the new parameter instead of
      // toggling it shut.
      DoCloseSlot(SLOT_TOOLCARD);
      DoSwitchFuncWnd(SLOT_TOOLCARD, data);
      return true;
    case 18: DoCloseSlot(SLOT_TOOLCARD); return true;
    case 19: DoCloseSlot(SLOT_SET); return true;
    case 20: DoCloseSlot(SLOT_FRIEND); return true;
    // The estimate and the hive are function windows: opening one closes the
    // function window that was open.
    case 22:
      DoSwitchFuncWnd(SLOT_ESTIMATE, data);
      // If the switch has just closed the estimate, the slot is null, the cast gives null and no
      // seed is set.
      if (auto* estimate = dynamic_cast<CGardenProductEstimate*>(m_Slots[SLOT_ESTIMATE])) {
        estimate->SetSeedID(static_cast<WORD>(data));
      }
      return true;
    case 23:
      // Toggled outside the function slot, so the report can stay open beside a function window.
      if (m_Slots[SLOT_WEATHER]) DoCloseSlot(SLOT_WEATHER); else DoOpenSlot(SLOT_WEATHER, 0);
      return true;
    // The land goes in the first parameter.
    case 24: CGardenMgr::SendRequest(kReqOpenLand, 0, static_cast<WORD>(data)); return true;
    case 25: CGardenMgr::SendRequest(kReqLevelUpLand, 0, static_cast<WORD>(data)); return true;
    case 26: CGardenMgr::SendRequest(kReqManure, 0, static_cast<WORD>(data)); return true;
    case 44: CGardenMgr::SendRequest(kReqSuperManure, 0, static_cast<WORD>(data)); return true;
    case 27: {
      GardenNotice notice;
      notice.wCode = 4463;
      notice.wType = 10;
      // A local notice is enough here, because the children are called before this returns.
      NotifyChildren(notice.wCode, notice.wType, reinterpret_cast<intptr_t>(&notice));
      return true;
    }
    case 28: g_GardenGuide.Clear(); return true;
    case 29:
      DoCloseSlot(SLOT_SET);
      DoSwitchFuncWnd(SLOT_SET, data);
      return true;
    case 30:
    // Type 30 is the yes button and 31 the no button; data holds the land in both cases.
    case 31: OnStealCardAnswer(static_cast<int>(data), type == 30); return true;
    case 38:
      if (m_Slots[SLOT_RULE]) DoCloseSlot(SLOT_RULE); else DoOpenSlot(SLOT_RULE, 0);
      return true;
    case 39:
      if (m_Slots[SLOT_SEEDINFO]) DoCloseSlot(SLOT_SEEDINFO); else DoOpenSlot(SLOT_SEEDINFO, data);
      return true;
    case 42: DoSwitchFuncWnd(SLOT_CELL, 0); return true;
    default: return CCtrlWindowSAuto::Msg(code, type, data);
  }
}

// A notice reaches every child, not only the first that takes it.
void CGardenWnd::NotifyChildren(UINT code, intptr_t type, intptr_t data) {
  for (CControl* child = FirstChild(); child;) {
    // Taken before the call, because a child may remove itself while handling the notice. It must
    // not remove the sibling after it, whose pointer is already held here.
    CControl* next = child->m_pNext;
    child->Msg(code, type, data);
    child = next;
  }
}

// The plain container's drawing (the window has no frame): OnDraw, the
// children, then the top layer (the tool's pointer picture and the tree hints).
void CGardenWnd::Draw() {
  if (!m_bVisible) return;
  CControlContainer::Draw();
}

void CGardenWnd::OnDraw() {
  GUARD("CGardenWnd::OnDraw");
  DrawBg();
  DrawInfo();
  // Tied to drawing, so a hidden garden sends no periodic requests: Draw returns before it gets
  // here.
  UpdateRequest();
}

void CGardenWnd::DrawBg() {
  // The shade covers the whole screen, not just the window. The layers above it follow in order:
  // background, event picture, frame.
  if (g_pGraphic) g_pGraphic->FillRect(kShade, 0, 0, g_pGraphic->GetWidth(), g_pGraphic->GetHeight());
  DrawTexById(0, 0, m_nBackground, CGardenMgr::kLandPack, kWhite);
  DrawTexById(0, 0, CGardenMgr::GetEventOverlayPicture(), kInterfacePack, kWhite);
  DrawTexById(0, 0, kFramePic, CGardenMgr::kLandPack, kWhite);
  const GardenInfoBlock& info = CGardenMgr::ShownInfo();
  if (info.Flags() & 1) DrawTexById(130, 80, kFlagPic, kInterfacePack, kWhite);
  // Read from the player's own data even in a visited garden, since the stamina is the player's.
  const int32_t stamina = CGardenMgr::OwnInfo().DoubleStaminaSeconds();
  if (stamina > 0) {
    char text[128];
    std::snprintf(text, sizeof text, "2倍体力恢复速度剩余时间:%s", FormatTimeSpan(stamina, false).c_str());
    TextOut(14, 75, text, kYellow, 0, 0, 0, 1);
  }
}

// Draws the header and also sets the level-up button's state on each draw. OnGardenLevelUp relies
// on the blink flag set here, so the check cannot be moved away without giving it another source.
void CGardenWnd::DrawInfo() {
  const GardenInfoBlock& info = CGardenMgr::ShownInfo();
  const bool own = CGardenMgr::IsOwnGarden();
  char text[160];
  std::snprintf(text, sizeof text, "%s的花园", OwnerName().c_str());
  TextOut(80, 9, text, kWhite, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "等级：%d级", info.Level());
  TextOut(270, 9, text, kWhite, 0, 0, 0, 1);
  if (own && info.UpgradeSeconds() > 0) {
    std::snprintf(text, sizeof text, "距离花园升级还有：%s", FormatTimeSpan(info.UpgradeSeconds(), false).c_str());
    TextOut(76, 69, text, kWhite, 0, 0, 0, 1);
  }
  std::snprintf(text, sizeof text, "财富：%s", FormatThousands(info.Wealth(), 3, 10));
  TextOut(80, 31, text, kWhite, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "爱心：%u", static_cast<unsigned>(info.Love()));
  TextOut(270, 31, text, kWhite, 0, 0, 0, 1);
  // Bit 1 of the flags is passed as 0 or 1: flags 6 give (6 >> 1) & 1 = 1.
  CSelfHelper::DrawPortait(this, 0, 0, 70, 72, info.Figure1(), info.Figure2(), (info.Flags() >> 1) & 1, 0.8f);
  const bool canRaise = own && info.Level() < kTopLevel;
  m_pLevelUp->SetShow(canRaise);
  m_pLevelUp->SetEnable(canRaise);
  m_pLevelUp->m_bBlink = canRaise && CanGardenLvlup();
  // Header tips at the pointer.
  if (!g_pInput || !m_pTip) return;
  // Turned into window coordinates, which both HeaderTipLines and the tip's Move expect.
  const int x = g_pInput->GetCursorX() - m_nScreenX, y = g_pInput->GetCursorY() - m_nScreenY;
  const auto lines = HeaderTipLines(x, y);
  if (lines.empty()) {
    m_pTip->SetShow(0);
    return;
  }
  // The lines are rebuilt on each draw, so running times in the tip keep counting.
  m_pTip->ClearLines();
  for (const auto& [line, color] : lines) m_pTip->AddText(line.c_str(), color, 0, 0);
  m_pTip->Move(x, y);
  m_pTip->SetShow(1);
}

// Four separate rectangles of the header have a tip, their borders included. Elsewhere the list
// stays empty, which DrawInfo takes as the sign to hide the tip.
std::vector<std::pair<std::string, DWORD>> CGardenWnd::HeaderTipLines(int x, int y) const {
  std::vector<std::pair<std::string, DWORD>> lines;
  const GardenInfoBlock& info = CGardenMgr::ShownInfo();
  char text[200];
  // Copies whatever text holds at that moment, so it has to follow its snprintf directly and
  // before the next one.
  auto add = [&lines, &text](DWORD color) { lines.emplace_back(text, color); };
  if (x >= 76 && x <= 257 && y >= 7 && y <= 22) {
    std::snprintf(text, sizeof text, "累计访问量：%d", info.TotalVisits()), add(kWhite);
    std::snprintf(text, sizeof text, "昨日访问量：%d", info.VisitsYesterday()), add(kWhite);
    std::snprintf(text, sizeof text, "采摘果实数：%d", info.FruitsPicked()), add(kWhite);
    std::snprintf(text, sizeof text, "帮助务农次数：%d", info.HelpCount()), add(kWhite);
  } else if (x >= 267 && x <= 450 && y >= 7 && y <= 22) {
    if (info.UpgradeSeconds() > 0) {
      std::snprintf(text, sizeof text, "升级中"), add(kRed);
      std::snprintf(text, sizeof text, "离升级完成还需：%s", FormatTimeSpan(info.UpgradeSeconds(), false).c_str());
      add(kWhite);
    } else if (info.Level() >= kTopLevel) {
      std::snprintf(text, sizeof text, "花园已达最高等级"), add(kRed);
    } else {
      std::snprintf(text, sizeof text, "当前花园等级：%d级", info.Level()), add(kWhite);
      // What the next level needs, from record min(level, records) - 1.
      const auto& records = g_XmlGardenMgr.GetLevelDetails();
      if (!records.empty()) {
        // With 5 records, level 3 gives index 2 and level 9 index 4; level 0 would give -1 and is
        // raised to 0.
        const int index = std::max(std::min(static_cast<int>(info.Level()), static_cast<int>(records.size())) - 1, 0);
        const CLevelDetail& need = records[static_cast<size_t>(index)];
        std::snprintf(text, sizeof text, "提升到下一等级需要%d点爱心值", need.m_nLoveNeed);
        // Red marks a need that is not met yet, here and in the land line below.
        add(IsLoveEnough() ? kWhite : kRed);
        std::snprintf(text, sizeof text, "提升到下一等级需要%d块土地，并且需要%d块%d级土地", need.m_nYieldNeed1,
                      need.m_nYieldNeed2, need.m_nYieldLvl);
        add(IsLandNeed() ? kWhite : kRed);
      }
      // The comma keeps both calls under the condition; as a separate statement, add would put in
      // a line at level 5 as well.
      if (info.Level() < 5) std::snprintf(text, sizeof text, "升级后可获得土地数上限3块"), add(kWhite);
      std::snprintf(text, sizeof text, "花园等级提升后，土地才可能提升到对应等级"), add(kWhite);
    }
  } else if (x >= 82 && x <= 252 && y >= 28 && y <= 44) {
    std::snprintf(text, sizeof text, "当前财富：%s", FormatThousands(info.Wealth(), 3, 10)), add(kWhite);
    std::snprintf(text, sizeof text, "累计财富：%s", FormatThousands(info.TotalWealth(), 3, 10)), add(kWhite);
  } else if (x >= 282 && x <= 452 && y >= 28 && y <= 44) {
    // The love tip of the garden data, a line per text line.
    const std::string tip = g_XmlGardenMgr.GetLoveTip().GetText();
    // Splits at line breaks and leaves out empty lines. For "a\n\nb" the pieces are "a", an empty
    // one that is skipped, and "b"; then start is 5, past the size 4, and the loop ends. Without a
    // further break, min turns npos into the size.
    for (size_t start = 0; start <= tip.size();) {
      const size_t end = std::min(tip.find('\n', start), tip.size());
      if (end > start) lines.emplace_back(tip.substr(start, end - start), kWhite);
      start = end + 1;
    }
  }
  return lines;
}

// The tool picture is drawn even while the guide runs; only the tree hints give way to it. If both
// hints are set, the Christmas tree is shown first.
void CGardenWnd::OnDrawTop() {
  DrawOper();
  if (g_GardenGuide.m_nActive) return;
  // The arrow drawer takes a screen point.
  const int x = m_nScreenX + kGardenTreeHintAt.x, y = m_nScreenY + kGardenTreeHintAt.y;
  if (g_bChristmasTreeHint) {
    DrawArrowTips("赶快来种圣诞树吧！", 4, x, y);
  } else if (g_bMoneyTreeHint) {
    DrawArrowTips("赶快来种摇钱树吧！", 4, x, y);
  }
}

// The plots under none of the big windows, the hovered one last; then the
// other children from the back to the front, so that a window just opened
// (added in front) lies over the buttons; then the plots' tips windows.
void CGardenWnd::DrawControls() {
  // The plots are not drawn at all under one of these windows, though their tips below still get
  // their turn.
  const bool covered = m_Slots[SLOT_FRUIT] || m_Slots[SLOT_SHOP] || m_Slots[SLOT_RESEARCH] || m_Slots[SLOT_RULE] ||
                       m_Slots[SLOT_SEEDINFO] || m_Slots[SLOT_CELL];
  CGardenLandItem* hovered = nullptr;
  if (!covered) {
    for (int i = 0; i < CGardenMgr::kLands; ++i) {  // the far plots first
      CGardenLandItem* plot = m_Plots[static_cast<size_t>(i)];
      if (!plot) continue;
      if (plot->IsHoverWnd()) hovered = plot; else plot->Draw();
    }
    if (hovered) hovered->Draw();
  }
  // FirstChild is the front, so the walk goes to the last sibling and then back along m_pPrev.
  CControl* back = FirstChild();
  while (back && back->m_pNext) back = back->m_pNext;
  for (CControl* child = back; child; child = child->m_pPrev) {
    // Plots are skipped here because they were dealt with above; drawing them now would put them
    // over the hovered plot and ignore the covered case.
    if (dynamic_cast<CGardenLandItem*>(child)) continue;
    if (child->m_bVisible) child->Draw();
  }
  // Last, so that a tip is not hidden by a button or window drawn before it.
  for (CGardenLandItem* plot : m_Plots) {
    if (plot) plot->DrawTips();
  }
}
