/*
 * Draws the restaurant scene with its staff, tables and button bar, and routes the messages that
 * change it. The data shown is read from g_RestaurantMgr on each draw, while this window keeps
 * controls, layout mode and animation state. Messages reach Msg, which takes clicks and mouse
 * input itself and passes AUTO_RESTAURANT types from 100 upward to OnNote; what OnNote does not
 * consume is offered to the children, the open sub-window first. One sub-window at a time lives in
 * the CTRL_SUB slot, next to a washing panel and a washing event window with places of their own.
 * OnCreate builds the controls, but most bar buttons get their place and visibility when type 100
 * selects the own or the visited layout.
 */
#include "restaurant/RestaurantWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Clipboard.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/DrawHelpers.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/HoverTipBox.h"
#include "gui/MsgTimer.h"
#include "gui/NearestPlace.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/help/ImportHelpMgr.h"
#include "platform/win32/Clock.h"
#include "restaurant/RestaurantContainer.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "restaurant/RestaurantFigures.h"
#include "model/restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "restaurant/RestaurantWashWnd.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CRestaurantWnd, CCtrlWindowSAuto, "CRestaurantWnd", 1);

// Set by the constructor and cleared by the destructor if it still names that object, so a newer
// window's pointer survives the end of an older one. It is null while no window exists.
CRestaurantWnd* g_pRestaurantWnd = nullptr;

namespace {

constexpr UINT kSystemWnd = 800, kEnterCastle = 3099;
constexpr int kWndCloseStyle = 4, kArrowStyle = 929, kWashStyleA = 994, kWashStyleB = 968;
constexpr int kArrowX = 240, kArrowY = 546, kHiddenX = 690, kBarY = 558;
constexpr int kBossX = 645, kBossY = 415, kBossEffect = 3860;
constexpr int kTopLevel = 8, kCastleFrames = 3, kCustomerWait = 5000;
// Byte offsets into the block returned by GetRecord: the first is read as single bits, the second
// as a 16-bit count with its low byte first.
constexpr int kGuideFlagsOffset = 226, kDirtyPlatesOffset = 196;
constexpr int kFull = -1, kOff = -2;  // place marks: beside the close button, and not shown
// The scene stands at the window's corner at this size, whatever the screen's.
constexpr int kSceneWidth = CRestaurantWnd::SCENE_WIDTH, kSceneHeight = CRestaurantWnd::SCENE_HEIGHT;

// The sparkle of the boss and of a table, and where the boss's stands.
constexpr int kSparkleEffect = 3860;
// Relative to the window's corner, which Draw adds; the negative x starts the effect left of the
// window's edge.
constexpr POINT kBossEffectAt{-90, 450};

enum : WORD { REQ_LEAVE = 6, REQ_LEVEL_UP = 8, REQ_ENTER_DATA = 9, REQ_EQUIP_DATA = 57 };

// A bar button: its look and tip, where it stands for the own and for a
// visited restaurant (kOff: moved aside and hidden), whether it is enabled
// there, and its guide target.
struct SBarButton {
  // Passed to CreateButton as the button's style.
  int style;
  const char* tip;
  int ownX, ownY;
  bool ownEnabled;
  int visitX, visitY;
  bool visitEnabled;
  // Copied to the button's m_nRestaurantGuideAimStep in OnCreate; 0 stands in the rows given no
  // step.
  int guide;
};

// The row number is the button's slot in m_pCtrl and its position in kBarSub. OnBarClick, the
// enable list of type 121 and kClosedButton also use these numbers directly, so inserting or
// reordering rows means changing them together.
const SBarButton kBar[CRestaurantWnd::BAR_BUTTONS] = {
    {906, "信息", 300, kBarY, true, 300, kBarY, true, 0},
    {900, "厨房", 346, kBarY, true, kOff, 0, false, 12},
    {901, "厨师", 392, kBarY, true, 392, kBarY, true, 2},
    {898, "采购", 438, kBarY, true, 438, kBarY, false, 0},
    {908, "衣橱", 484, kBarY, true, 484, kBarY, false, 0},
    {907, "", 530, kBarY, true, 530, kBarY, false, 0},
    {905, "设置", 576, kBarY, true, 576, kBarY, false, 0},
    {904, "排行", 690, kBarY, true, kOff, 0, false, 0},
    {903, "好友", 644, kBarY, true, 644, kBarY, true, 20},
    {899, "菜单", kOff, 0, false, 346, kBarY, true, 0},
    {971, "进入城堡", 742, 533, true, 742, 533, true, 28},
    {902, "返回", kOff, 0, false, 690, kBarY, true, 27},
    {982, "铁匠铺", 753, 104, true, kOff, 0, true, 0},
    {998, "顾客时间", 753, 144, true, kOff, 0, true, 0},
    {996, nullptr, kFull, 2, true, kFull, 2, true, 0},
};

// The sub-window each bar button switches (−1: its own action).
constexpr int kBarSub[CRestaurantWnd::BAR_BUTTONS] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1, 14, 15, -1};

// Type → sub-window switched, and whether the base handling follows.
struct STypeSwitch {
  intptr_t type;
  int sub;
  // When true, OnNote returns false after the switch and Msg goes on to offer the same message to
  // the children, beginning with the sub-window just opened.
  bool base;
};
// Types listed here are handled before the switch statement in OnNote. For example, 105 toggles
// sub-window 10 and ends there, while 114 toggles sub-window 1 and then lets it receive 114 too.
constexpr STypeSwitch kSwitches[] = {{104, 11, false}, {105, 10, false}, {106, 6, false}, {108, 9, false},
                                     {109, 3, false},  {114, 1, true},   {117, 12, true}, {119, 14, true},
                                     {140, 16, true}};

// The table controls in the order they are made, with their places.
struct STablePlace {
  // The index is the table's identity: its slot in m_pTables and the number given to its Create.
  // It is independent of the row's position here.
  int index, x, y;
};
constexpr STablePlace kTablePlaces[CRestaurantWnd::TABLES] = {{5, 200, 292}, {6, 400, 292}, {7, 600, 292},
                                                              {3, 200, 169}, {4, 600, 169}, {8, 378, 169},
                                                              {0, 200, 46},  {1, 400, 46},  {2, 600, 46}};

// The texts the castle asks carry outlive the window: they stay until the
// timer has fired (the last few are kept).
const char* KeepCastleName(const std::string& name) {
  // A ring of eight strings. The returned pointer stays good until the eighth call after it, which
  // reuses the same slot and overwrites the text.
  static std::string names[8];
  static int next = 0;
  std::string& slot = names[next++ % 8];
  slot = name;
  return slot.c_str();
}

// For requests that consist of their subtype alone; the remaining arguments are zero or null.
void SendRequest(WORD subType) { SendRestaurantRequest(subType, 0, 0, 0, nullptr, 0); }

}  // namespace

// A function-level static, shared by successive windows, so the automatic opening in OnDataParsed
// happens at most once per program run unless the flag is reset from outside.
bool& CRestaurantWnd::ChampionShown() {
  static bool shown = false;
  return shown;
}

CRestaurantWnd::CRestaurantWnd() { g_pRestaurantWnd = this; CRestaurantMgr::s_pOpenWindow = this; }

CRestaurantWnd::~CRestaurantWnd() {
  // Open parts are closed before the manager is told to leave the restaurant. The lists are merely
  // emptied here, since they hold plain pointers to figures that were added as child controls.
  // SetHelpAside(false) hands back the help window's flags.
  GuardedCall("CRestaurantWnd::~CRestaurantWnd", __LINE__, [this] {
    CloseSubWnd();
    g_RestaurantGuide.Clear();
    g_RestaurantMgr.LeaveRestaurant();
    m_Chefs.clear();
    m_Waiters.clear();
    SetHelpAside(false);
  });
  if (g_pRestaurantWnd == this) g_pRestaurantWnd = nullptr;
  if (CRestaurantMgr::s_pOpenWindow == this) CRestaurantMgr::s_pOpenWindow = nullptr;
}

CRestaurantContainer* CRestaurantWnd::GetSubWnd() const {
  // The cast needs no check because OpenSubWnd is where the slot gets its object, and it stores a
  // CRestaurantContainer. With nothing open the result is null.
  return static_cast<CRestaurantContainer*>(m_pCtrl[CTRL_SUB]);
}

CCtrlButtonS* CRestaurantWnd::GetButton(int index) const {
  // Slots up to CTRL_WASH_B hold buttons, which is what makes the cast valid. An index outside
  // that range gives null, and so does an empty slot.
  return index >= 0 && index <= CTRL_WASH_B ? static_cast<CCtrlButtonS*>(m_pCtrl[index]) : nullptr;
}

// Sizes the window to the screen, then builds the boss, tables, bar buttons and a hidden washing
// panel. The chefs, waiters, arrow and washing indicators are missing until a restaurant is laid
// out, so code using those slots has to accept null.
void CRestaurantWnd::OnCreate() {
  GUARD("CRestaurantWnd::OnCreate");
  if (g_pGraphic) ReSize(g_pGraphic->GetWidth(), g_pGraphic->GetHeight());
  SetCloseButton(m_nWidth - 30, 3, kWndCloseStyle);
  // The close button's look is wider than the 30 pixels left for it at the
  // screen's right edge: it moves left until it ends at the edge.
  if (m_pCloseButton && m_pCloseButton->m_nX + m_pCloseButton->m_nWidth > m_nWidth) {
    m_pCloseButton->Move(std::max(0, m_nWidth - m_pCloseButton->m_nWidth), m_pCloseButton->m_nY);
  }
  g_XmlRestaurantMgr.LoadFile();
  auto* boss = new CRestaurantBossCtrl;
  AddControl(boss, -1);
  boss->Create(this, kBossX, kBossY);
  m_pBoss = boss;
  for (const STablePlace& place : kTablePlaces) {
    // Table 8 is of a different class from the other eight. The cast on one branch gives the
    // conditional expression a common pointer type.
    CRestaurantTableCtrl* table = place.index == 8 ? static_cast<CRestaurantTableCtrl*>(new CRestaurantDTableCtrl)
                                                   : new CRestaurantSTableCtrl;
    AddControl(table, -1);
    table->Create(this, place.x, place.y, place.index);
    m_pTables[place.index] = table;
  }
  for (int i = 0; i < BAR_BUTTONS; i++) {
    auto** button = reinterpret_cast<CCtrlButtonS**>(&m_pCtrl[i]);
    // Created at (0, 0) because the proper place depends on whose restaurant is shown; LayOutBar
    // moves the button later.
    CreateButton(0, 0, button, kBar[i].style, 0, 1, kBar[i].tip);
    if (*button) (*button)->m_nRestaurantGuideAimStep = kBar[i].guide;
  }
  // These two and button 14 are placed and shown at once instead of waiting for the first
  // LayOutBar.
  for (int i : {12, 13}) {
    if (m_pCtrl[i]) m_pCtrl[i]->Move(kBar[i].ownX, kBar[i].ownY), m_pCtrl[i]->SetShow(1);
  }
  if (m_pCtrl[14]) m_pCtrl[14]->Move(BesideCloseX(), 2), m_pCtrl[14]->SetShow(1);
  // With an empty slot ToggleWashWnd creates the panel and shows it, so it has to be hidden again
  // straight away. The first click on a washing indicator then finds a hidden panel and reveals
  // it.
  ToggleWashWnd();
  if (m_pCtrl[CTRL_WASH]) m_pCtrl[CTRL_WASH]->SetShow(0);
  // Step 23 is the one OnDataParsed starts in a visited restaurant, and table 1 is its target.
  if (m_pTables[1]) m_pTables[1]->m_nRestaurantGuideAimStep = 23;
  SetHelpAside(true);
}

// Clears the import help window's three flags while this window is shown and gives them back
// afterwards. OnCreate, OnSetShow and the destructor all call it, so m_bHelpAside makes repeated
// calls in the same direction do nothing.
void CRestaurantWnd::SetHelpAside(bool aside) {
  // Null when there is no root window or its help window does not offer this interface; the call
  // then changes nothing.
  auto* help = RootWindow() ? dynamic_cast<SImportHelpAside*>(RootWindow()->ImportHelpWnd()) : nullptr;
  // Set aside once: a second showing keeps the flag first saved.
  if (!help || (aside ? m_bHelpAside : !m_bHelpAside)) return;
  m_bHelpAside = aside ? 1 : 0;
  if (aside) {
    // The first flag's value is saved before it is cleared. The other two are not saved and return
    // as 1.
    m_bSavedHelp = help->m_Flags[0];
    help->m_Flags[0] = help->m_Flags[1] = help->m_Flags[2] = 0;
  } else {
    help->m_Flags[0] = m_bSavedHelp;
    help->m_Flags[1] = help->m_Flags[2] = 1;
  }
}

void CRestaurantWnd::OnSetShow(BYTE shown) {
  CCtrlWindowSAuto::OnSetShow(shown);
  SetHelpAside(shown != 0);
}

bool CRestaurantWnd::OnMouseOut(int x, int y, CControl* newHover) {
  m_bClockHovered = 0;  // leaving the window ends the clock's hover
  return CCtrlWindowSAuto::OnMouseOut(x, y, newHover);
}

// A release over the scene's clock (no child took it) opens the experience window.
bool CRestaurantWnd::OnLeftButtonUp(int x, int y) {
  CCtrlWindowSAuto::OnLeftButtonUp(x, y);
  // The test relies on m_bClockHovered as left by the last mouse move through BuildHoverTip, not
  // on the coordinates of this release. Since SwitchSubWnd toggles, a second release on the clock
  // closes sub-window 13 again.
  if (m_bClockHovered) SwitchSubWnd(13);
  return true;
}

// Brings the direct child that contains the control to the front of the child list. Draw paints
// that list from back to front, so the first child ends up on top. m_pTopChild keeps the control
// as passed in, which may lie deeper than the child that moves.
void CRestaurantWnd::SetTopChild(CControl* control) {
  m_pTopChild = control;
  CControl* child = control;
  while (child && child->m_pParent != this) child = child->m_pParent;
  // Nothing moves when the control is not below this window, when its child is fixed, or when that
  // child is already first.
  if (!child || child->m_bFixed || m_pFirstChild == child) return;
  // The child leaves the list before it is added again, so it is never linked twice.
  Unlink(child);
  AddControl(child, 0);
}

// ---- sub-windows ----------------------------------------------------------------------

void CRestaurantWnd::SwitchSubWnd(int index) {
  GUARD("CRestaurantWnd::SwitchSubWnd");
  // The index must be read before CloseSubWnd resets it to SUB_NONE. That gives the toggle: with 3
  // open, asking for 3 just closes it, while asking for 5 closes 3 and opens 5.
  const int closed = m_nSubIndex;
  CloseSubWnd();
  if (index != closed) OpenSubWnd(index);
}

// Refuses while a sub-window is open, so a caller wanting a replacement closes the old one first
// or uses SwitchSubWnd. It also returns false for an index out of range and for one that yields no
// window; m_nSubIndex is then unchanged.
bool CRestaurantWnd::OpenSubWnd(int index) {
  GUARD("CRestaurantWnd::OpenSubWnd");
  if (m_pCtrl[CTRL_SUB] || index == SUB_NOTHING || index < 0 || index > SUB_LAST) return false;
  CRestaurantContainer* sub = NewRestaurantSubWnd(index);
  if (!sub) return false;
  m_pCtrl[CTRL_SUB] = sub;
  AddControl(sub, 0);
  sub->Create(this, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
  // Has to follow Create, because the placing works from the position and size the sub-window has
  // by then.
  PlaceSubWnd(sub);
  sub->SetFocus();
  m_nSubIndex = index;
  return true;
}

// A sub-window centres itself in the window, which is the whole screen. Two
// places of that centre move: on a screen larger than the scene, a sub-window
// that fits the scene is kept on it rather than hanging over the shaded world
// beyond; and one that would lie partly over a button of the scene (the
// kitchen over the smithy, customer-time and castle entries of the side
// column, or the bar's top) moves the shortest way to where it covers each
// button wholly or not at all, so that no entry shows cut. Where no such place
// exists it keeps the centre. A sub-window as large as the scene (the staff
// sheet, whose sheet is only part of it) keeps its place.
void CRestaurantWnd::PlaceSubWnd(CControl* sub) {
  const int w = sub->m_nWidth, h = sub->m_nHeight;
  // A window smaller than the scene limits the usable area to the window.
  const int sceneW = std::min(m_nWidth, kSceneWidth), sceneH = std::min(m_nHeight, kSceneHeight);
  if (w <= 0 || h <= 0 || w >= sceneW || h >= sceneH) return;
  // Pulls the place onto the scene: in a scene 1000 wide, a sub-window 400 wide standing at x =
  // 700 goes back to 600. The early return above ensures that the upper limits are positive.
  const int cx = std::clamp(sub->m_nX, 0, sceneW - w), cy = std::clamp(sub->m_nY, 0, sceneH - h);
  std::vector<RECT> buttons;
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext) {
    if (c == sub || !c->IsShow() || c->m_nWidth <= 0 || c->m_nHeight <= 0) continue;
    // Hidden buttons were skipped above, so those parked by LayOutBar do not restrict the placing.
    // The rectangles share the sub-window's coordinates, as both are direct children of this
    // window.
    if (c->IsKindOf(&CCtrlButtonS::s_TagClass)) buttons.push_back({c->m_nX, c->m_nY, c->m_nX + c->m_nWidth, c->m_nY + c->m_nHeight});
  }
  const auto cuts = [&](int x, int y) {
    const RECT place{x, y, x + w, y + h};
    return std::any_of(buttons.begin(), buttons.end(), [&](const RECT& b) {
      // Full cover is allowed, partial overlap is not. With a button from x = 100 to 140 and
      // matching heights, a sub-window from 100 to 500 holds it, while one from 120 to 500 cuts
      // it.
      const bool holds = x <= b.left && y <= b.top && x + w >= b.right && y + h >= b.bottom;
      return RectsMeet(place, b) && !holds;
    });
  };
  // The places worth trying on each axis: the centre, and each one where an
  // edge of the sub-window meets an edge of a button.
  std::vector<int> xs{cx}, ys{cy};
  for (const RECT& b : buttons) {
    // In order: ending where the button starts, starting where it ends, and sharing its left or
    // right edge. For a button from 300 to 340 and a width of 200 these are 100, 340, 300 and 140.
    // Values that would leave the scene are dropped.
    for (int x : {b.left - w, b.right, b.left, b.right - w}) {
      if (x >= 0 && x <= sceneW - w) xs.push_back(x);
    }
    for (int y : {b.top - h, b.bottom, b.top, b.bottom - h}) {
      if (y >= 0 && y <= sceneH - h) ys.push_back(y);
    }
  }
  const POINT place = NearestPlace(POINT{cx, cy}, xs, ys, [&](int x, int y) { return !cuts(x, y); });
  sub->Move(place.x, place.y);
}

// May be called with nothing open.
void CRestaurantWnd::CloseSubWnd() {
  if (m_pCtrl[CTRL_SUB]) {
    // Done before the removal, so that m_pTopChild is not left pointing at a removed control.
    if (m_pTopChild == m_pCtrl[CTRL_SUB]) m_pTopChild = nullptr;
    RemoveControl(&m_pCtrl[CTRL_SUB]);
  }
  m_pCtrl[CTRL_SUB] = nullptr;
  // Without this reset SwitchSubWnd would take the closed index for an open one and refuse to
  // reopen it.
  m_nSubIndex = SUB_NONE;
}

// Closes a child through the slot that holds it. The sub-window goes through CloseSubWnd so that
// its index and m_pTopChild are reset as well; a control in none of the three places is left
// alone.
void CRestaurantWnd::CloseChildWnd(CControl* control) {
  if (!control) return;
  if (control == m_pCtrl[CTRL_SUB]) {
    CloseSubWnd();
  } else if (control == m_pCtrl[CTRL_WASH]) {
    RemoveControl(&m_pCtrl[CTRL_WASH]);
  } else if (control == m_pWashEvent) {
    RemoveControl(&m_pWashEvent);
  }
}

void CRestaurantWnd::ToggleWashWnd() {
  GUARD("CRestaurantWnd::ToggleWashWnd");
  // Once the panel exists it is kept and merely shown or hidden. ClickUpdateWash is called in both
  // directions.
  if (CControl* wash = m_pCtrl[CTRL_WASH]) {
    wash->SetShow(!wash->IsShow());
    if (auto* panel = dynamic_cast<CRestaurantWashWnd*>(wash)) panel->ClickUpdateWash();
    return;
  }
  CRestaurantContainer* wash = NewRestaurantWashWnd();
  m_pCtrl[CTRL_WASH] = wash;
  AddControl(wash, -1);
  wash->Create(this, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
  wash->SetFocus();
  wash->SetShow(1);
}

void CRestaurantWnd::OpenWashEventWnd() {
  GUARD("CRestaurantWnd::OpenWashEventWnd");
  // An earlier event window is removed first, so at most one hangs in m_pWashEvent.
  if (m_pWashEvent) RemoveControl(&m_pWashEvent);
  CRestaurantContainer* event = NewRestaurantWashEventWnd();
  m_pWashEvent = event;
  AddControl(event, -1);
  event->Create(this, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
  event->SetFocus();
  if (auto* wash = dynamic_cast<CRestaurantContainer*>(m_pCtrl[CTRL_WASH])) wash->AddTabTarget(event);
}

// ---- the bar ------------------------------------------------------------------------

// The system menu's button stands 30 pixels left of the close button (60
// from the window's right edge while the close button keeps its place).
int CRestaurantWnd::BesideCloseX() const {
  // Reads the close button's real position because OnCreate may have shifted it. In a window 1024
  // wide it normally stands at 994, giving 964; if a width of 40 moved it to 984, the result is
  // 954.
  return (m_pCloseButton ? m_pCloseButton->m_nX : m_nWidth - 30) - 30;
}

// Applies one half of the kBar table to the existing buttons. Enabling is set for hidden buttons
// too, and empty slots are skipped.
void CRestaurantWnd::LayOutBar(bool own) {
  for (int i = 0; i < BAR_BUTTONS; i++) {
    CControl* button = m_pCtrl[i];
    if (!button) continue;
    const SBarButton& b = kBar[i];
    int x = own ? b.ownX : b.visitX;
    const int y = own ? b.ownY : b.visitY;
    const bool shown = x != kOff;
    button->SetShow(shown);
    button->SetEnable(own ? b.ownEnabled : b.visitEnabled);
    // kFull is a mark, not a coordinate, so it is replaced before Move. The shown test above looks
    // at the raw table value.
    if (x == kFull) x = BesideCloseX();
    button->Move(shown ? x : kHiddenX, shown ? y : kBarY);
  }
}

// Finds the clicked slot by pointer and returns false for controls that are not in the button
// slots, which lets Msg pass the click on. The control must not be null, or it would match an
// empty slot; Msg checks that first.
bool CRestaurantWnd::OnBarClick(CControl* control) {
  int index = 0;
  while (index <= CTRL_WASH_B && m_pCtrl[index] != control) index++;
  if (index > CTRL_WASH_B) return false;
  // The range test comes first because kBarSub has entries for the bar buttons but none for the
  // arrow or the washing indicators.
  if (index < BAR_BUTTONS && kBarSub[index] >= 0) {
    SwitchSubWnd(kBarSub[index]);
    // Posted after the switch in either direction, so also when the click closed the sub-window.
    if (index == 3) PostWnd(AUTO_RESTAURANT, 139, 2);
    return true;
  }
  switch (index) {
    case 10: EnterCastle(); break;
    case 11:
      // The way home is a visit to the restaurant under the player's own name.
      CloseSubWnd();
      if (g_pCharacter) VisitRestaurant(g_pCharacter->GetName());
      break;
    case 14: PostWnd(kSystemWnd, 2, 1); break;
    case CTRL_ARROW: AskLevelUp(); break;
    // The washing indicators arrive here; both toggle the same panel.
    default: ToggleWashWnd(); break;
  }
  return true;
}

// ---- laying out ---------------------------------------------------------------------

void CRestaurantWnd::ShowOwnRestaurant() {
  GUARD("CRestaurantWnd::ShowOwnRestaurant");
  // A repeated type 100 for the same kind of restaurant stops here, without rebuilding figures or
  // sending requests. Staff changes in between come through types 102 and 103.
  if (m_nMode == MODE_OWN) return;
  RemoveControl(&m_pCtrl[CTRL_ARROW]);
  CreateButton(kArrowX, kArrowY, reinterpret_cast<CCtrlButtonS**>(&m_pCtrl[CTRL_ARROW]), kArrowStyle, 1, 1, nullptr);
  RebuildEmployees();
  m_nMode = MODE_OWN;
  LayOutBar(true);
  SendRequest(REQ_ENTER_DATA);
  // Equipment data is requested only while the manager has none.
  if (!g_RestaurantEquipMgr.IsHaveEquipData()) SendRequest(REQ_EQUIP_DATA);
}

void CRestaurantWnd::ShowVisitedRestaurant() {
  GUARD("CRestaurantWnd::ShowVisitedRestaurant");
  if (m_nMode == MODE_VISITED) return;
  // A visited restaurant has no level-up arrow, so its slot goes unused until ShowOwnRestaurant
  // creates the button again.
  RemoveControl(&m_pCtrl[CTRL_ARROW]);
  RebuildEmployees();
  m_nMode = MODE_VISITED;
  LayOutBar(false);
}

void CRestaurantWnd::RebuildEmployees() {
  RebuildChefs();
  RebuildWaiters();
  // Both indicators occupy the same spot; UpdateIndicators keeps at most one of them visible.
  CreateButton(12, 440, reinterpret_cast<CCtrlButtonS**>(&m_pCtrl[CTRL_WASH_A]), kWashStyleA, 1, 1, nullptr);
  CreateButton(12, 440, reinterpret_cast<CCtrlButtonS**>(&m_pCtrl[CTRL_WASH_B]), kWashStyleB, 1, 1, nullptr);
}

void CRestaurantWnd::RebuildChefs() { RebuildFigures(m_Chefs, true); }
void CRestaurantWnd::RebuildWaiters() { RebuildFigures(m_Waiters, false); }

// Replaces the figures in the list with one for each employee id of the shown restaurant, evenly
// spaced by id. Chefs are spread along y at a fixed x, waiters along x at a fixed y.
void CRestaurantWnd::RebuildFigures(std::list<CControl*>& list, bool chefs) {
  GUARD("CRestaurantWnd::RebuildFigures");
  // The loop variable is a copy, so RemoveControl does not alter the list's own pointers. They are
  // stale until the clear that follows.
  for (CControl* figure : list) RemoveControl(&figure);
  list.clear();
  std::list<DWORD> ids;
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  if (chefs) shown.ListChefIds(ids);
  else shown.ListWaiterIds(ids);
  ids.sort();
  const int n = static_cast<int>(ids.size());
  if (n < 1) return;
  // Dividing by n + 1 leaves a gap at both ends: a span of 400 with three employees gives 100, so
  // they stand at 100, 200 and 300.
  const int spacing = (chefs ? kChefSpan : kWaiterSpan) / (n + 1);
  int place = n - 1;
  // Runs from the highest id down while place falls with it, so the lowest id gets the first
  // place. Draw walks the finished list in reverse and thus paints the lowest id first.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it, --place) {
    CRestaurantStaffCtrl* figure = chefs ? static_cast<CRestaurantStaffCtrl*>(new CRestaurantChefCtrl)
                                         : new CRestaurantWaiterCtrl;
    AddControl(figure, -1);
    if (chefs) figure->Create(this, kChefX, spacing * (place + 1));
    else figure->Create(this, kWaiterX + spacing * (place + 1), kWaiterY);
    figure->m_dwEmployee = *it;
    list.push_back(figure);
  }
}

// ---- asks ---------------------------------------------------------------------------

bool CRestaurantWnd::CanLevelUp() const {
  // Tests ownership and the level limit alone. Money, fame and garden level are compared in
  // BuildLevelUpTip, so a highlighted arrow does not mean that those conditions are met.
  return g_RestaurantMgr.IsShowingOwn() && g_RestaurantMgr.GetRestaurant(true).GetLevel() < kTopLevel;
}

void CRestaurantWnd::AskLevelUp() {
  if (!CanLevelUp()) return;
  const int level = g_RestaurantMgr.GetRestaurant(true).GetLevel();
  const CRestaurantLvlInfo* info = g_XmlRestaurantMgr.GetLvlInfo(level);
  char text[160];
  // Without level data the text names a price of 0. The row for the current level holds the cost
  // of reaching the next one.
  std::snprintf(text, sizeof text, "餐厅等级从%d到%d需要资金%d,确认升级吗", level, level + 1,
                info ? info->m_nRestaurantMoney : 0);
  tagMsgBoxInfo box;
  box.strText = text;
  // Confirming sends type 113 back to this window, where OnNote issues REQ_LEVEL_UP.
  box.nOkCode = AUTO_RESTAURANT;
  box.nOkType = 113;
  box.dwFlags = 0x220;
  CMsgBoxMgr::PushMsg(box);
}

void CRestaurantWnd::EnterCastle() {
  // The name travels through the timer as a bare pointer and the window is closed right after, so
  // it needs storage that does not belong to the window.
  const char* owner = KeepCastleName(g_RestaurantMgr.GetCurRestaurant().GetOwnerName());
  CMsgTimer::AddTimer(kCastleFrames, kEnterCastle, 0, reinterpret_cast<intptr_t>(owner), 1);
  OnClickCloseButton();
}

// ---- drawing ------------------------------------------------------------------------

namespace {

constexpr DWORD kShade = 0xD0000000, kClockHover = 0x90505050, kYellow = 0xFFFFFF00, kWhite = 0xFFFFFFFF;
constexpr DWORD kGreen = 0xFF00FF00;
constexpr int kTotalMoneyOffset = 214, kClosedButton = 5;
constexpr int kUpgradingOffset = 37, kCardInUseOffset = 245, kYesterdayExpOffset = 233;
constexpr int kLevelDigits = 8990, kMarqueeX = 300, kMarqueeY = 534, kMarqueeWidth = 420;
// Rows from top to bottom, so lower tables are painted over higher ones. Table 8 stands in the
// middle of the second row at x = 378, hence its place between 3 and 4.
constexpr int kTableDrawOrder[CRestaurantWnd::TABLES] = {0, 1, 2, 3, 8, 4, 5, 6, 7};
struct SScenePicture {
  int picture, x, y;
};
// Painted in this order, back to front. The last entry is the clock, which Draw takes again as
// kScene[4] for its hover and pulse overlays, so it must keep that index.
constexpr SScenePicture kScene[] = {{9001, 0, 0}, {9002, 0, 70}, {9004, 169, 103}, {9005, 169, 0}, {9006, 169, 0}};
constexpr SScenePicture kSceneFront = {9007, 169, 103};

}  // namespace

// Paints the children itself in a chosen order: scenery, tables, staff, boss, texts, then the
// remaining controls and the effects.
void CRestaurantWnd::Draw() {
  GUARD("CRestaurantWnd::Draw");
  if (!m_bVisible || !g_pGraphic) return;
  const int x0 = m_nScreenX, y0 = m_nScreenY;
  // Covers the whole screen from (0, 0), regardless of the window's own position.
  g_pGraphic->FillRect(kShade, 0, 0, g_pGraphic->GetWidth(), g_pGraphic->GetHeight());
  for (const SScenePicture& p : kScene) {
    if (CTexture* tex = GetInterfaceTex(p.picture)) g_pGraphic->DrawTex(x0 + p.x, y0 + p.y, tex, kWhite);
  }
  if (CTexture* clock = GetInterfaceTex(kScene[4].picture)) {
    g_pGraphic->SetBlendMode(3);
    if (m_bClockHovered) g_pGraphic->DrawTex(x0 + kScene[4].x, y0 + kScene[4].y, clock, kClockHover);
    // Yesterday's experience waits in the own clock: a red pulse rising every half second.
    if (g_RestaurantMgr.IsShowingOwn() && RecordDword(g_RestaurantMgr.GetCurRestaurant(), kYesterdayExpOffset) != 0) {
      g_pGraphic->DrawTex(x0 + kScene[4].x, y0 + kScene[4].y, clock, ClockPulse(GetTickCount()));
    }
    // Back to mode 0, or the front picture and what follows would be drawn with the clock's
    // blending.
    g_pGraphic->SetBlendMode(0);
  }
  if (CTexture* front = GetInterfaceTex(kSceneFront.picture)) {
    g_pGraphic->DrawTex(x0 + kSceneFront.x, y0 + kSceneFront.y, front, kWhite);
  }
  // The scene's controls in their own order, then the bar and the sub-windows.
  for (int index : kTableDrawOrder) {
    if (m_pTables[index]) DrawControl(m_pTables[index]);
  }
  for (auto* list : {&m_Chefs, &m_Waiters}) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) DrawControl(*it);
  }
  if (m_pBoss) DrawControl(m_pBoss);
  DrawInfoPanel();
  // The list is walked from its tail, so the first child is painted last and lies on top;
  // SetTopChild depends on this. Tables, staff and boss are skipped because they were drawn above.
  CControl* last = m_pFirstChild;
  while (last && last->m_pNext) last = last->m_pNext;
  for (CControl* c = last; c; c = c->m_pPrev) {
    if (!IsSceneControl(c)) DrawControl(c);
  }
  if (g_RestaurantMgr.IsShowingOwn()) {
    m_BossEffect.Draw(x0 + m_BossEffectAt.x, y0 + m_BossEffectAt.y);
    m_TableEffect.Draw(x0 + m_TableEffectAt.x, y0 + m_TableEffectAt.y);
  }
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  // Runs after the controls are painted, so a change of the washing indicators becomes visible on
  // the next draw.
  UpdateIndicators();
  // IsLoaded keeps the closed notice from appearing before the restaurant's data has arrived.
  if (shown.IsLoaded() && !shown.IsOpenForBusiness()) {
    const char* text = "餐厅歇业中!";
    const int x = x0 + (kSceneWidth - STRLEN(text, 1)) / 2;
    // TextOut is given window coordinates here, hence x0 is taken off again. The grey copy, one
    // pixel right and down, is drawn first as a shadow.
    TextOut(x - x0 + 1, 301, text, 0xFF606060, 0, 0, 0, 1);
    TextOut(x - x0, 300, text, kYellow, 0, 0, 0, 1);
  }
}

// Tells Draw which children it has already painted; staff are recognised by class, the rest by
// pointer.
bool CRestaurantWnd::IsSceneControl(const CControl* control) const {
  if (control == m_pBoss) return true;
  for (const CRestaurantTableCtrl* table : m_pTables) {
    if (control == table) return true;
  }
  return dynamic_cast<const CRestaurantStaffCtrl*>(control) != nullptr;
}

void CRestaurantWnd::DrawInfoPanel() {
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  // Names are bounded by their record fields.
  char line[96];
  std::snprintf(line, sizeof line, "老  板:  %.16s", shown.GetOwnerName().c_str());
  TextOut(78, 545, line, kYellow, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "资  金:  %s", FormatThousands(shown.GetMoney()));
  TextOut(78, 560, line, kWhite, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "知名度:  %d", static_cast<int>(shown.GetFame()));
  TextOut(78, 575, line, kWhite, 0, 0, 0, 1);
  const int plates = GetDirtyPlates();
  // Dirty plates show from level 2 on, the same limit UpdateIndicators uses.
  if (plates > 0 && shown.GetLevel() > 1) {
    std::snprintf(line, sizeof line, "× %d", plates);
    // Aligned to end at x = 106: a text 20 pixels wide starts at 86.
    TextOut(106 - STRLEN(line, 1), 479, line, kYellow, 0, 0, 0, 1);
    std::snprintf(line, sizeof line, "（报酬：%u/个）", static_cast<unsigned>(shown.GetWashReward()));
    TextOut(78, 495, line, kYellow, 0, 0, 0, 1);
  }
  if (shown.GetRecord()[kUpgradingOffset]) {
    const std::string left = "  " + FormatTimeSpan(static_cast<int>(shown.GetUpgradeSecondsLeft()), false);
    TextOutPair(75, 511, 188, "剩余升级时间:", 0, kGreen, left.c_str(), kYellow, 0, 0, 0, 1);
  }
  // A visited restaurant shows this line regardless of the flag; the own one hides it while the
  // lowest guide bit is set.
  if (!g_RestaurantMgr.IsShowingOwn() || !(shown.GetRecord()[kGuideFlagsOffset] & 1)) {
    // Whole minutes plus one, so the display does not reach 0: 59 seconds give 1, 60 give 2 and
    // 125 give 3.
    std::snprintf(line, sizeof line, "%u分钟", static_cast<unsigned>(shown.GetNextGuestSecondsLeft() / 60 + 1));
    TextOutPair(0, 20, m_nWidth, "距离下一位顾客到来大约还有: ", 1, kGreen, line, kYellow, 0, 0, 0, 1);
  }
  DrawNumTex(m_nScreenX + 34, m_nScreenY + 535, shown.GetLevel(), kInterfacePack, kLevelDigits, 1);
  // Zero means no countdown. Type 132 sets the end five seconds ahead, and the first draw at or
  // after it clears the value.
  if (m_dwCustomerEnd) {
    if (GetTickCount() >= m_dwCustomerEnd) m_dwCustomerEnd = 0;
    else if (g_RestaurantMgr.IsShowingOwn()) DrawArrowTips("顾客光临时间倒计时", 0, m_nScreenX + 480, m_nScreenY + 30);
  }
  CNpcTime card;
  if (g_XmlRestaurantMgr.GetNpcTimeByID(shown.GetRecord()[kCardInUseOffset], card)) {
    std::snprintf(line, sizeof line, "%.32s，剩余次数：%u", card.m_strName.c_str(), static_cast<unsigned>(card.m_dwNum));
    TextOut(338, 40, line, kGreen, 0, 0, 0, 1);
  } else {
    TextOut(378, 40, "普通时间", kGreen, 0, 0, 0, 1);
  }
  DrawMarquee(shown);
  // Refreshed on each draw, so the arrow follows level and ownership without a message of its own.
  if (CControl* arrow = m_pCtrl[CTRL_ARROW]) static_cast<CCtrlButtonS*>(arrow)->m_bHighlight = CanLevelUp();
}

DWORD CRestaurantWnd::ClockPulse(DWORD tick) {
  // Alpha climbs from 0 to 159 within 500 ms and then drops back: 250 ms into the period it is 80,
  // at 499 it is 159. It goes into the top byte above pure red.
  const DWORD alpha = (tick % 500) * 160 / 500;
  return alpha << 24 | 0xFF0000;
}

int CRestaurantWnd::StepMarquee(int offset, BYTE& direction, int lineWidth) {
  if (direction == 1) {
    if (offset + lineWidth < kMarqueeWidth) return offset + 1;
    direction = 0;
  }
  if (offset > 0) return offset - 1;
  direction = 1;
  return 0;
}

void CRestaurantWnd::DrawMarquee(const CRestaurant& shown) {
  const std::string name = shown.GetName(), words = shown.GetLeaveWords();
  const int nameWidth = STRLEN(name.c_str(), 1), colonWidth = STRLEN(":", 1);
  const int x = kMarqueeX + m_nMarqueeOffset;
  TextOut(x, kMarqueeY, name.c_str(), kGreen, 0, 0, 0, 1);
  TextOut(x + nameWidth, kMarqueeY, ":", kWhite, 0, 0, 0, 1);
  TextOut(x + nameWidth + colonWidth, kMarqueeY, words.c_str(), kYellow, 0, 0, 0, 1);
  // The step follows the drawing, so the speed depends on how often the window is drawn. The width
  // includes name, colon and words.
  m_nMarqueeOffset = StepMarquee(m_nMarqueeOffset, m_byMarqueeDir, nameWidth + colonWidth + STRLEN(words.c_str(), 1));
}

// ---- hover tips -----------------------------------------------------------------------

int CRestaurantWnd::GetDirtyPlates() {
  const BYTE* record = g_RestaurantMgr.GetCurRestaurant().GetRecord();
  // Low byte first: bytes 0x2C and 0x01 give 300.
  return record[kDirtyPlatesOffset] | record[kDirtyPlatesOffset + 1] << 8;
}

const char* CRestaurantWnd::IndicatorText(int plates, int level) {
  if (plates <= 0) return "当前没有脏盘子，客人们\n非常满意，您的餐厅客流\n量有了大幅增长哦";
  // A share of 120 plates per level. At level 2 the base is 240, so 60 plates are 25% (few), 120
  // are 50% (some) and 200 are about 83% (very many). Level 0 divides by 1 to avoid a division by
  // zero.
  const float ratio = static_cast<float>(plates) / static_cast<float>(level ? level * 120 : 1) * 100.0f;
  if (ratio < 30.0f) return "当前脏盘子数量挺少的，\n客人比较满意，您的餐厅\n客流量有了少许增长";
  if (ratio < 70.0f) return "当前脏盘子数量有点多，\n客人有点不满了，已经\n降低您餐厅的客流量了";
  return "当前脏盘子数量非常多啦，\n客人已经很不满喽，已经\n严重降低您餐厅客流量啦";
}

// Rebuilds the tip on each mouse move over a shown, enabled window. Coordinates are relative to
// the window, and the first matching area wins. With no match the box stays empty after the reset.
void CRestaurantWnd::BuildHoverTip(int x, int y) {
  g_HoverTipBox.Reset();
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  // Stored for Draw and OnLeftButtonUp too, so it is computed before the chain and does not depend
  // on which branch is taken.
  m_bClockHovered = PointInRect(x, y, 173, 13, 50, 111);
  // Both highlights are cleared here and lit again in the last branch, so they go out once the
  // mouse moves elsewhere.
  for (int i : {CTRL_WASH_A, CTRL_WASH_B}) {
    if (m_pCtrl[i]) static_cast<CCtrlButtonS*>(m_pCtrl[i])->m_bHighlight = 0;
  }
  const auto over = [x, y](CControl* c) {
    return c && c->IsShow() && PointInRect(x, y, c->m_nX, c->m_nY, c->m_nWidth, c->m_nHeight);
  };
  if (PointInRect(x, y, 74, 560, 192, 12)) {
    g_HoverTipBox.AddFormatLine(1, "当前资金:", 11, FormatThousands(shown.GetMoney()));
    g_HoverTipBox.AddFormatLine(1, "累计资金:", 11,
                                FormatThousands(RecordDword(shown, kTotalMoneyOffset)));
  } else if (over(m_pCtrl[CTRL_ARROW])) {
    BuildLevelUpTip();
  } else if (over(m_pCtrl[kClosedButton])) {
    g_HoverTipBox.AddFormatLine(1, "", 11, "(暂未开通)");
  } else if (PointInRect(x, y, 74, 575, 192, 12)) {
    g_HoverTipBox.AddLine(4, "餐厅的总知名度");
    g_HoverTipBox.AddLine(1, "餐厅的总知名度是餐厅所有设备、");
    g_HoverTipBox.AddLine(1, "员工、上架菜谱知名度的总和。");
    g_HoverTipBox.AddLine(9, "餐厅的总知名度越高，客流量越高！");
  } else if (m_bClockHovered) {
    g_HoverTipBox.AddLine(4, "神奇的座钟");
    for (const char* line : {"具有累积人物经验值的神奇功能", "厨师做菜获得经验值时，就会在钟", "摆里积累一些人物经验值。",
                             "当日只能提取昨日累积的经验值。"}) {
      g_HoverTipBox.AddLine(1, line);
    }
    char today[48];
    std::snprintf(today, sizeof today, "(%u/%u)", RecordDword(shown, 222), RecordDword(shown, 218));
    g_HoverTipBox.AddFormatLine(1, "今日经验:", 11, today);
    g_HoverTipBox.AddFormatLineEx(1, "昨日经验:", 11, static_cast<int>(RecordDword(shown, 233)));
    g_HoverTipBox.AddLine(12, g_RestaurantMgr.IsShowingOwn() ? "(点击领取)" : "(点击查看)");
  } else if (PointInRect(x, y, 16, 531, 43, 43)) {
    g_HoverTipBox.AddFormatLineEx(1, "餐厅等级:", 11, shown.GetLevel());
  } else {
    for (int i : {CTRL_WASH_A, CTRL_WASH_B}) {
      CControl* indicator = m_pCtrl[i];
      if (!indicator || !indicator->IsShow() ||
          !PointInRect(x, y, indicator->m_nX, indicator->m_nY, indicator->m_nWidth, indicator->m_nHeight)) {
        continue;
      }
      for (int j : {CTRL_WASH_A, CTRL_WASH_B}) {
        // Both are lit although one is visible, so the highlight carries over if UpdateIndicators
        // swaps them under a resting mouse.
        if (m_pCtrl[j]) static_cast<CCtrlButtonS*>(m_pCtrl[j])->m_bHighlight = 1;
      }
      g_HoverTipBox.AddLine(1, IndicatorText(GetDirtyPlates(), shown.GetLevel()));
      break;
    }
  }
}

void CRestaurantWnd::BuildLevelUpTip() {
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  // During an upgrade the remaining time replaces the list of conditions.
  if (shown.GetRecord()[kUpgradingOffset]) {
    g_HoverTipBox.AddFormatLine(1, "当前状态", 11, "升级中");
    g_HoverTipBox.AddFormatLine(1, "距离升级还差:", 11,
                                FormatTimeSpan(static_cast<int>(shown.GetUpgradeSecondsLeft()), false).c_str());
    g_HoverTipBox.AddLine(1, "每来访一位玩家,减少升级时间30分钟");
    return;
  }
  // The row of the current level holds the conditions for leaving it, as in AskLevelUp. Without
  // such a row the tip ends after its heading.
  const CRestaurantLvlInfo* r = g_XmlRestaurantMgr.GetLvlInfo(own.GetLevel());
  if (!r) {
    g_HoverTipBox.AddLine(1, "当前状态");
    return;
  }
  const bool money = own.GetMoney() >= static_cast<DWORD>(r->m_nRestaurantMoney);
  const bool fame = own.GetFame() >= static_cast<DWORD>(r->m_nRestaurantRepute);
  const bool garden = own.GetGardenLevel() >= r->m_nGardenLvl;
  const bool all = money && fame && garden;
  g_HoverTipBox.AddFormatLine(1, "当前状态", 11, all ? "可升级" : "不可升级");
  // The second argument marks the condition: 4 when it is met, 3 when it is not.
  g_HoverTipBox.AddFormatLineEx(1, "升级所需资金:", money ? 4 : 3, r->m_nRestaurantMoney);
  g_HoverTipBox.AddFormatLineEx(1, "升级所需知名度:", fame ? 4 : 3, r->m_nRestaurantRepute);
  g_HoverTipBox.AddFormatLineEx(1, "升级所需花园等级:", garden ? 4 : 3, r->m_nGardenLvl);
  if (all) g_HoverTipBox.AddLine(12, "点击箭头提升等级");
  g_HoverTipBox.AddLine(12, "  ");
  g_HoverTipBox.AddLine(1, "升级可以获得：");
  for (const char* gain : {"增加知名度", "增加员工数量", "可开启更多桌子", "在线获得粮票数量增多", "增加精力值回复速度"}) {
    g_HoverTipBox.AddLine(3, gain);
  }
  char line[48];
  std::snprintf(line, sizeof line, "%d级后每级会增加特色菜数量", 3);
  g_HoverTipBox.AddLine(3, line);
}

// Assembles the value byte by byte, lowest first, so odd offsets such as 233 need no alignment.
// Bytes 0x10, 0x27, 0, 0 give 10000. The offset must leave four bytes inside the record.
DWORD CRestaurantWnd::RecordDword(const CRestaurant& restaurant, int offset) {
  const BYTE* r = restaurant.GetRecord();
  return static_cast<DWORD>(r[offset]) | static_cast<DWORD>(r[offset + 1]) << 8 | static_cast<DWORD>(r[offset + 2]) << 16 |
         static_cast<DWORD>(r[offset + 3]) << 24;
}

// Below level 2 both indicators are hidden; from there on, the plate count decides which one
// shows.
void CRestaurantWnd::UpdateIndicators() {
  CControl *a = m_pCtrl[CTRL_WASH_A], *b = m_pCtrl[CTRL_WASH_B];
  const bool shown = g_RestaurantMgr.GetCurRestaurant().GetLevel() >= 2;
  const bool dirty = GetDirtyPlates() > 0;
  if (a) a->SetShow(shown && dirty);
  if (b) b->SetShow(shown && !dirty);
}

// ---- messages -----------------------------------------------------------------------

bool CRestaurantWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantWnd::Msg");
  if (code == CN_CLICK && data && OnBarClick(reinterpret_cast<CControl*>(data))) return true;
  // Does not return: after the tip is rebuilt, the move still goes to the base class.
  if (code == INPUT_MOUSEMOVE && IsEnable() && IsShow()) BuildHoverTip(ParamX(type) - m_nScreenX, ParamY(type) - m_nScreenY);
  if (code == INPUT_RBUTTONUP && IsEnable() && IsShow() &&
      PointInRect(ParamX(type) - m_nScreenX, ParamY(type) - m_nScreenY, 74, 545, 192, 12)) {
    const std::string owner = g_RestaurantMgr.GetCurRestaurant().GetOwnerName();
    CopyTextToClipboard(owner.c_str(), static_cast<int>(owner.size()));
    return true;
  }
  // Stands before the enabled and shown test below, so notes change the layout and staff even
  // while the window is hidden or disabled. Types under 100 skip OnNote.
  if (code == AUTO_RESTAURANT && type >= 100 && OnNote(type, data)) return true;
  if (code != AUTO_RESTAURANT) return CCtrlWindowSAuto::Msg(code, type, data);
  if (!IsEnable() || !IsShow()) return false;
  // The rest is offered to the children, the open sub-window first.
  CControl* sub = m_pCtrl[CTRL_SUB];
  // Asked first and skipped in the loop below, so it does not get the same message twice.
  if (sub && sub->IsEnable() && sub->Msg(code, type, data)) return true;
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext) {
    if (c != sub && c->IsEnable() && c->Msg(code, type, data)) return true;
  }
  return false;
}

// True when the type is handled here without the base handling.
bool CRestaurantWnd::OnNote(intptr_t type, intptr_t data) {
  for (const STypeSwitch& s : kSwitches) {
    if (s.type != type) continue;
    SwitchSubWnd(s.sub);
    return !s.base;
  }
  switch (type) {
    case 100:
      if (g_RestaurantMgr.IsShowingOwn()) ShowOwnRestaurant();
      else ShowVisitedRestaurant();
      // The marquee starts again from the left, since the text now belongs to another restaurant.
      m_byMarqueeDir = 1;
      m_nMarqueeOffset = 0;
      if (auto* wash = dynamic_cast<CRestaurantWashWnd*>(m_pCtrl[CTRL_WASH])) wash->SwitchRestaurant();
      return true;
    case 101: {
      // The pointer from the message is only compared with the current children before use. One
      // that names a control already gone matches nothing and is not dereferenced.
      CControl* child = reinterpret_cast<CControl*>(data);
      for (CControl* c = m_pFirstChild; c; c = c->m_pNext) {
        if (c == child) {
          CloseChildWnd(child);
          return true;
        }
      }
      return false;
    }
    case 102: RebuildChefs(); return true;
    case 103: RebuildWaiters(); return true;
    case 112:  // the boss's sparkle, with one over table 7
      if (g_RestaurantMgr.IsShowingOwn()) {
        m_BossEffectAt = kBossEffectAt;
        m_BossEffect.Push(kSparkleEffect);
        PlayTableEffect(7);
      }
      return false;
    case 113: SendRequest(REQ_LEVEL_UP); return false;
    // Meant for the open sub-window alone; with none open the message is dropped, yet counts as
    // handled.
    case 115:
    case 118:
    case 127:
      if (m_pCtrl[CTRL_SUB]) m_pCtrl[CTRL_SUB]->Msg(AUTO_RESTAURANT, type, data);
      return true;
    case 121:
      // Enables or disables these eight buttons together, whatever LayOutBar had set for them.
      // Buttons 3, 4, 6 and 12 to 14 are left as they are.
      for (int i : {0, 9, 2, 5, 7, 8, 11, 10}) {
        if (m_pCtrl[i]) m_pCtrl[i]->SetEnable(data != 0);
      }
      return false;
    case 122:
      // The table number is in the low 16 bits of data.
      if (g_RestaurantMgr.IsShowingOwn()) PlayTableEffect(static_cast<int>(data & 0xFFFF));
      return false;
    case 123: CloseSubWnd(); return true;
    case 124:
      if (m_pCtrl[CTRL_WASH]) m_pCtrl[CTRL_WASH]->Msg(AUTO_RESTAURANT, type, data);
      return true;
    case 125:
      // The event window is created on demand, before the message that called for it is delivered.
      if (!m_pWashEvent) OpenWashEventWnd();
      if (m_pWashEvent) m_pWashEvent->Msg(AUTO_RESTAURANT, type, data);
      return true;
    case 126:
      if (m_pCtrl[CTRL_SUB]) m_pCtrl[CTRL_SUB]->Msg(AUTO_RESTAURANT, type, data);
      else SwitchSubWnd(0);
      return true;
    case 131: OnDataParsed(); return true;
    case 132: m_dwCustomerEnd = GetTickCount() + kCustomerWait; return true;
    default: return false;
  }
}

void CRestaurantWnd::PlayTableEffect(int index) {
  // Numbers above 7 share table 8, whose effect starts 15 pixels further right. From their places
  // in kTablePlaces, table 7 gets (540, 272) and table 8 gets (333, 149).
  const int record = index > 7 ? 8 : index;
  for (const CRestaurantTableCtrl* table : m_pTables) {
    if (!table || table->m_byIndex != record) continue;
    m_TableEffectAt = {table->m_nX - 60 + (index > 7 ? 15 : 0), table->m_nY - 20};
    m_TableEffect.Push(kSparkleEffect);
    return;
  }
}

// Runs when type 131 arrives: starts a guide step or the one-time sub-window 12 if due, hides the
// arrow at the top level and refreshes the washing panel.
void CRestaurantWnd::OnDataParsed() {
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  // Taken from the own record even while visiting, because the guide bits belong to the player.
  const BYTE flags = own.GetRecord()[kGuideFlagsOffset];
  const bool idle = g_RestaurantGuide.GetCurStep() == nullptr;
  if (g_RestaurantMgr.IsShowingOwn()) {
    if (idle && (flags & 1)) g_RestaurantGuide.GotoStep(1);
  } else {
    // Needs a visited restaurant above level 1, no step in progress and both low guide bits clear.
    if (g_RestaurantMgr.GetRestaurant(false).GetLevel() > 1 && idle && !(flags & 3)) {
      g_RestaurantGuide.GotoStep(23);
    }
  }
  // The current step is queried again instead of using idle, because a step may have been started
  // just above. The flag is set before OpenSubWnd, so the attempt counts even if an open
  // sub-window makes it refuse.
  if (!ChampionShown() && g_RestaurantGuide.GetCurStep() == nullptr && !(flags & 1)) {
    ChampionShown() = true;
    OpenSubWnd(12);
  }
  if (own.GetLevel() >= kTopLevel && m_pCtrl[CTRL_ARROW]) {
    m_pCtrl[CTRL_ARROW]->SetEnable(0);
    m_pCtrl[CTRL_ARROW]->SetShow(0);
  }
  if (auto* wash = dynamic_cast<CRestaurantWashWnd*>(m_pCtrl[CTRL_WASH])) wash->UpdateWash();
}
