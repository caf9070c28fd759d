/*
 * Runs the chat box, which is either built in above the game panel with one tabbed viewer or fills
 * a side window with two. The parent's class picks the mode in OnCreate, and the layout, buttons
 * and size limits follow from it. Viewers own no text: they attach documents from the store in
 * g_pGlobalData, one per channel. A resize hides the viewers and sets a time stamp, and OnDraw
 * lays them out and shows them again once the size has settled. Function menu choices are
 * BC_EXTRA_ codes, carried out in CChannelViewer::Msg.
 */
#include "mainwnd/ExtraMsgWnd.h"

#include <algorithm>

#include "model/chat/ExtraMsgMgr.h"
#include "model/chat/TalkMgr.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/MenuManager.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/SystemWnd.h"
#include "platform/win32/Clock.h"
#include "world/SelfHelper.h"

namespace {

// Indexed by channel number, so the order must follow the channels; a channel past the end gets no
// tip.
const char* const kChannelTips[] = {
    "发送公共消息在文字前添加 !\n商业公告在文字前添加 &",
    "系统发布公告",
    "战斗中的相关信息",
    "和私人/圈内朋友聊天",
    "和队员聊天在文字前添加 !!",
    "和旅团成员聊天在文字前添加 !~",
    "喇叭公告频道",
};
constexpr int kTippedChannels = sizeof kChannelTips / sizeof kChannelTips[0];

// Box channel -> the game panel's input channel.
struct SPanelChannel {
  int nBox, nPanel;
};
// Box and panel number their channels differently: box channel 4 is panel channel 2, and one
// without an entry, such as 0, becomes 12.
const SPanelChannel kPanelChannels[] = {{3, 3}, {4, 2}, {5, 1}};
constexpr int kOtherPanelChannel = 12;
constexpr int kPrivateBox = 3;
constexpr int kSingleViewerTabHeight = 30;
constexpr int kSwitchRightGap = 40;
constexpr int kHangUpGap = 5;
constexpr int kPanelTopGap = 70;  // the built-in box stays this far below the screen's top

// Null while there is no global data, so callers test the result before using it.
CExtraMsgMgr* BoxStore() { return g_pGlobalData ? &g_pGlobalData->m_ExtraMsg : nullptr; }

bool InVoiceCall() {
  int id = 0;
  // A call counts as running as long as a peer is named; the id is required by the call but not
  // used here.
  return CZerbOrvek::GetVoicePeer(&id) != nullptr;
}

void AddBoxMenuItem(CMenuManager& menu, UINT code, int index, intptr_t sub, const char* text) {
  tagMenuItem item{};
  menu.AddItem(item.Set(code, index, sub, text));
}

}  // namespace

// ---- CChannelViewer ----------------------------------------------------------

CChannelViewer::~CChannelViewer() {
  // A document shown by this view may meanwhile be shown by another box.
  if (m_pView && m_pView->m_pDoc && m_pView->m_pDoc->GetAttatchedViewer() != m_pView) m_pView->m_pDoc = nullptr;
  // If the document was dropped above, m_pDoc is already null and SetDoc has nothing to detach, so
  // the other box's view keeps its document.
  if (m_pView) m_pView->SetDoc(nullptr);
}

const char* CChannelViewer::ChannelTip(int channel) {
  return channel >= 0 && channel < kTippedChannels ? kChannelTips[channel] : nullptr;
}

int CChannelViewer::PanelChannel(int channel) {
  for (const SPanelChannel& p : kPanelChannels) {
    if (p.nBox == channel) return p.nPanel;
  }
  return kOtherPanelChannel;
}

// Tabs are built from m_Channels, so SetChannels must run before Create, as NewViewer does. An
// empty list gives a group without tabs and a view without a document.
void CChannelViewer::OnCreate() {
  GUARD("CChannelViewer::OnCreate");
  const int count = static_cast<int>(m_Channels.size());
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 0, 0, kFirstTabLook + (count ? m_Channels[0] : 0), count, 0, kTabSpacing, 0);
  for (int i = 0; i < count; i++) {
    // The look follows the channel, not the tab's position: a viewer holding channel 3 alone gives
    // its tab 0 the look kFirstTabLook + 3.
    m_pTabs->SetRadioByttonType(kFirstTabLook + m_Channels[i], i);
    if (const char* tip = ChannelTip(m_Channels[i])) m_pTabs->SetRadioTips(tip, i);
  }
  m_pView = new CRichTextViewer;
  AddControl(m_pView, -1);
  m_pView->Create(this, 0, 0, m_nWidth, m_nHeight, CS_NOBACK, 0, nullptr);
  m_pFuncButton = AddLookButton(this, 0, 0, kFunctionLook, "功能按钮");
  ShowTab(0);
  ArrrangePos();
}

void CChannelViewer::ArrrangePos() {
  if (m_pTabs) m_pTabs->Move(0, 0);
  if (m_pView) {
    m_pView->Move(kViewMargin, m_nTabHeight);
    // The tab row is taken off the top and the margin off the other three sides. The sizes stop at
    // 0 because a box being shrunk can be smaller than its tabs.
    m_pView->ReSize(std::max(0, m_nWidth - 2 * kViewMargin), std::max(0, m_nHeight - m_nTabHeight - kViewMargin));
  }
  if (m_pFuncButton) m_pFuncButton->Move(m_nWidth - m_pFuncButton->m_nWidth, 0);
}

int CChannelViewer::CurrentChannel() const {
  // Returns the channel behind the selected tab, or -1 if the selection lies outside the list.
  const int index = m_pTabs ? m_pTabs->m_nSelected : 0;
  return index >= 0 && index < static_cast<int>(m_Channels.size()) ? m_Channels[index] : -1;
}

void CChannelViewer::ShowTab(int index) {
  if (index < 0 || index >= static_cast<int>(m_Channels.size()) || !m_pView) return;
  CExtraMsgMgr* store = BoxStore();
  // Without a store the view is given no document, so it does not keep the previous tab's.
  m_pView->SetDoc(store ? store->GetDoc(m_Channels[index]) : nullptr);
}

bool CChannelViewer::OnKeyDown(int high, intptr_t param) { return m_pView && m_pView->OnKeyDown(high, param); }

bool CChannelViewer::OnWheel(int16_t value) {
  // The signed step travels as its 16-bit pattern: -120 is passed as 65416, and the receiver has
  // to read it back as a signed 16-bit value.
  if (m_pView) m_pView->Msg(INPUT_WHEEL, static_cast<uint16_t>(value), 0);
  return true;
}

bool CChannelViewer::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CChannelViewer::Msg");
  CExtraMsgMgr* store = BoxStore();
  switch (code) {
    case CN_CLICK:
      if (m_pTabs && data == reinterpret_cast<intptr_t>(m_pTabs)) {
        const int index = static_cast<int>(type);
        ShowTab(index);
        // CurrentChannel reads the group's own selection rather than index, so this counts on the
        // group having updated m_nSelected before it sends the click.
        if (m_dwOptions & OPTION_REPORT_TAB) PostWnd(GP_SET_CHANNEL, PanelChannel(CurrentChannel()), 0);
        // Takes away the mark that BC_EXTRA_NEW_LINE puts on a tab, now that its channel is on
        // view.
        m_pTabs->SetRadioType(index, 0);
        return true;
      }
      if (m_pFuncButton && data == reinterpret_cast<intptr_t>(m_pFuncButton)) {
        OpenFunctionMenu();
        return true;
      }
      break;
    case BC_EXTRA_CLEAR:
      if (store) store->ClearBox(static_cast<int>(type));
      return true;
    case BC_EXTRA_SHOW_TIME:
      if (store) store->SetTypeShow(0, type != 0);
      return true;
    case BC_EXTRA_PUBLIC:
      if (store) store->SetPublicExcluded(static_cast<int>(type), data != 0);
      return true;
    case BC_EXTRA_NEW_LINE:
      if (m_pTabs) {
        // Here type is a channel, not a tab index. Tabs showing that channel are marked unless
        // already selected, and the message then goes on to the base class instead of ending here.
        for (int i = 0; i < static_cast<int>(m_Channels.size()); i++) {
          if (m_Channels[i] == type && i != m_pTabs->m_nSelected) m_pTabs->SetRadioType(i, 1);
        }
      }
      break;
    case BC_EXTRA_BACKGROUND:
      if (store) store->StepBackground(static_cast<int>(type));
      return true;
    case BC_EXTRA_MESSENGER:
      CZerbOrvek::HandleContextMenuLocal(static_cast<int>(type));
      return true;
    default:
      break;
  }
  return CControl::Msg(code, type, data);
}

void CChannelViewer::OpenFunctionMenu() {
  GUARD("CChannelViewer::OpenFunctionMenu");
  if (!m_pRoot || !m_pRoot->m_pRootInput || !g_pGameData) return;
  CExtraMsgMgr* store = BoxStore();
  const int channel = CurrentChannel();
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  AddBoxMenuItem(menu, BC_EXTRA_CLEAR, channel, 0, "清除当前频道");
  // The entry offers the opposite of the present state. Its index and sub value match the type and
  // data Msg expects: the channel, then 1 to take it out of the public channel or 0 to put it
  // back.
  if (store && CExtraMsgMgr::IsExtraType(channel)) {
    if (store->IsPublicExcluded(channel)) AddBoxMenuItem(menu, BC_EXTRA_PUBLIC, channel, 0, "加入公共频道");
    else AddBoxMenuItem(menu, BC_EXTRA_PUBLIC, channel, 1, "移出公共频道");
  }
  if (store && channel == kPrivateBox) {
    // This switch carries the new state in the index, because Msg reads it from type: 0 hides the
    // times and 1 shows them.
    if (store->IsTypeShow(0)) AddBoxMenuItem(menu, BC_EXTRA_SHOW_TIME, 0, 0, "隐藏私聊时间");
    else AddBoxMenuItem(menu, BC_EXTRA_SHOW_TIME, 1, 0, "显示私聊时间");
  }
  // Background choices are offered only when the root is the side window.
  if (m_pRoot->IsKindOf(&CChatMainWnd::s_TagClass)) {
    AddBoxMenuItem(menu, BC_EXTRA_BACKGROUND, CExtraMsgMgr::BACKGROUND_TILE, 0, "更换底纹");
    AddBoxMenuItem(menu, BC_EXTRA_BACKGROUND, CExtraMsgMgr::BACKGROUND_SINGLE, 0, "更换主题形象");
  }
  menu.EndMenu();
  menu.m_nX = m_pRoot->m_nPointerX;
  menu.m_nY = m_pRoot->m_nPointerY;
  menu.m_dwMenuWord = 0;
  m_pRoot->Msg(CN_POPUPMENU, 1, reinterpret_cast<intptr_t>(m_pParent));
}

// ---- CExtraMsgWnd ----------------------------------------------------------

int& CExtraMsgWnd::LastHeight() {
  static int height = 0;
  return height;
}

CExtraMsgWnd::CExtraMsgWnd() {
  SetStyleEx(STYLEEX_FRAME);
  const int screenWidth = g_pGraphic ? g_pGraphic->GetWidth() : 0;
  SetValue(LIMIT_INDEX_MAX_WIDTH, screenWidth);
  SetValue(LIMIT_INDEX_MIN_WIDTH, kMinWidth);
  m_wDividerGaps[0] = m_wDividerGaps[2] = kDividerMargin;
  // An 800 pixel wide screen gets 60 talk columns and other widths 80, as does a missing
  // g_pGraphic, whose width counts as 0.
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.InitTalkCols(screenWidth == 800 ? 60 : 80);
}

CExtraMsgWnd::~CExtraMsgWnd() {
  // The side window's box is sized to the screen, so its height is not worth keeping for a
  // built-in one.
  if (m_nMode == MODE_BUILT_IN) LastHeight() = m_nHeight;
}

void CExtraMsgWnd::PanelSize(int& chatWidth, int& height) {
  // Both results are zeroed first, so callers get 0 by 0 when there is no panel instead of unset
  // values.
  chatWidth = height = 0;
  auto* panel = g_pMainWnd ? static_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel) : nullptr;
  if (!panel) return;
  chatWidth = panel->m_nTransparentWidth;
  height = panel->m_nHeight;
}

// The box is no skinned window of a class: it is sized by its place.
bool CExtraMsgWnd::Create(CControl* parent, int) {
  return CControl::Create(parent, 0, 0, 0, 0, CS_NOBACK | CS_BUTTON, 0xFFFFFFFF, nullptr);
}

void CExtraMsgWnd::OnCreate() {
  GUARD("CExtraMsgWnd::OnCreate");
  const int screenWidth = g_pGraphic ? g_pGraphic->GetWidth() : m_pParent ? m_pParent->m_nWidth : 0;
  const int screenHeight = g_pGraphic ? g_pGraphic->GetHeight() : m_pParent ? m_pParent->m_nHeight : 0;
  // The parent's class decides the mode, and m_nMode must be set before the buttons, viewers and
  // layout below, which depend on it.
  if (m_pParent && m_pParent->IsKindOf(&CChatMainWnd::s_TagClass)) {
    m_dwStyle = (m_dwStyle | CS_NOBACK) & ~CS_FILLBACK;
    m_dwBackColor = 0;  // no background: the side window's tiles show through
    SetValue(LIMIT_INDEX_MIN_HEIGHT, kSideMinHeight);
    SetValue(LIMIT_INDEX_MAX_HEIGHT, screenHeight);
    m_nMode = MODE_SIDE;
    Move(0, 0);
    CControl::ReSize(m_pParent->m_nWidth, screenHeight);
  } else {
    m_dwStyle = (m_dwStyle & ~CS_NOBACK) | CS_FILLBACK;
    m_dwBackColor = kBuiltInBackColor;
    int chatWidth = 0, panelHeight = 0;
    PanelSize(chatWidth, panelHeight);
    SetValue(LIMIT_INDEX_MIN_HEIGHT, kBuiltInMinHeight);
    // On a screen 600 high with a panel of 150 the box may grow to 380, which keeps its top 70
    // pixels below the screen's.
    SetValue(LIMIT_INDEX_MAX_HEIGHT, screenHeight - panelHeight - kPanelTopGap);
    const int height = LastHeight() ? LastHeight() : kBuiltInMinHeight;
    m_nMode = MODE_BUILT_IN;
    CControl::ReSize(chatWidth, height);
    const int rootHeight = m_pRoot ? m_pRoot->m_nHeight : screenHeight;
    // Rests the box on the panel's top edge: with a root 600 high, a panel of 150 and a box of
    // 200, it runs from y 250 to 450.
    Move(0, rootHeight - panelHeight - height);
  }
  (void)screenWidth;
  const bool side = m_nMode == MODE_SIDE;
  // Built in, the top edge resizes the box; in the side window the divider
  // between the viewers moves.
  SetStyleEx(side ? ZONE_HDIVIDER : ZONE_TOP);
  m_pSwitchButton = AddLookButton(this, 0, 0, side ? kSwitchLookSide : kSwitchLookBuiltIn, side ? "切换内置聊天框" : "切换外置聊天框");
  m_pHangUpButton = AddLookButton(this, 0, 0, kHangUpLook, "挂断电话或者停止当前语音");
  if (side) {
    // Side mode gives private chat its own viewer, and the other channels share the first. The
    // private viewer has no OPTION_REPORT_TAB, so a click on its tab leaves the game panel's input
    // channel alone.
    m_pViewers[0] = NewViewer({0, 1, 2, 4, 5, 6}, CChannelViewer::OPTION_REPORT_TAB, 25);
    m_pViewers[1] = NewViewer({kPrivateBox}, 0, 25);
  } else {
    m_pViewers[0] = NewViewer({0, 1, 2, 3, 4, 5, 6}, CChannelViewer::OPTION_REPORT_TAB, kSingleViewerTabHeight);
  }
  OnReSize();
}

// Channels, options and tab height are set before Create because the viewer's OnCreate builds its
// tabs and layout from them. The size passed to Create is provisional; OnDragBorder sets the real
// one.
CChannelViewer* CExtraMsgWnd::NewViewer(std::vector<int> channels, DWORD options, int tabHeight) {
  auto* viewer = new CChannelViewer;
  viewer->SetChannels(std::move(channels));
  viewer->m_dwOptions = options;
  viewer->m_nTabHeight = tabHeight;
  AddControl(viewer, -1);
  viewer->Create(this, 0, 0, m_nWidth, kSideMinHeight, CS_NOBACK, 0, nullptr);
  viewer->ArrrangePos();
  return viewer;
}

void CExtraMsgWnd::OnReSize() {
  m_dwResizeStamp = GetTickCount();
  // A stamp of 0 means no resize is pending, so a tick count of exactly 0 is stored as 1.
  if (!m_dwResizeStamp) m_dwResizeStamp = 1;
  // Places the viewers at once but hidden; OnDraw shows them when the size has settled.
  OnDragBorder(0, 1);
}

// Lays out viewers and buttons from the current size and divider, and shows or hides the viewers
// by the second argument. In side mode with width 300, height 600 and the divider at 400, the
// upper viewer covers y 5 to 395 and the lower one 405 to 590, both 290 wide.
void CExtraMsgWnd::OnDragBorder(int, int hide) {
  const int w = m_nWidth, h = m_nHeight, divider = m_wDividerY;
  if (m_nMode == MODE_SIDE) {
    struct {
      int x, y, width, height;
    } places[2] = {{5, 5, w - 10, divider - 10}, {5, divider + 5, w - 10, h - divider - 15}};
    for (int i = 0; i < 2; i++) {
      CChannelViewer* v = m_pViewers[i];
      // The built-in box fills just the first slot, and a slot may still be empty when a resize
      // comes before the viewers are made.
      if (!v) continue;
      v->SetShow(hide ? 0 : 1);
      v->Move(places[i].x, places[i].y);
      v->ReSize(std::max(0, places[i].width), std::max(0, places[i].height));
    }
  } else if (CChannelViewer* v = m_pViewers[0]) {
    v->SetShow(hide ? 0 : 1);
    v->Move(5, 0);
    v->ReSize(std::max(0, w - 10), std::max(0, h - 5));
  }
  // In side mode the buttons stand level with the lower viewer's tabs, otherwise at the box's top.
  const int buttonY = m_nMode == MODE_SIDE ? divider + 5 : 0;
  if (m_pSwitchButton) {
    // Placed from the right: in a box 300 wide with buttons 20 wide, the switch button is at x 240
    // and the hang-up button at 215. The 40 pixels left free are at the end where the viewer has
    // its function button.
    const int x = w - kSwitchRightGap - m_pSwitchButton->m_nWidth;
    m_pSwitchButton->Move(x, buttonY);
    if (m_pHangUpButton) m_pHangUpButton->Move(x - kHangUpGap - m_pHangUpButton->m_nWidth, buttonY);
  }
}

void CExtraMsgWnd::OnDraw() {
  // Waits until kSettleMs has passed since the last resize and no border is being dragged. The
  // unsigned subtraction stays right when the tick count wraps.
  if (m_dwResizeStamp && GetTickCount() - m_dwResizeStamp > kSettleMs && !m_dwDragZones) {
    UpdateFrameBands();
    // The bands are refreshed first because the divider's range is taken from them. With a range
    // of 60 to 540, a divider at 580 moves to 540; in a box too small for both margins the lower
    // bound wins. OnDragBorder must follow, as it places the viewers by the divider.
    const int low = m_wTopBand + kDividerMargin, high = m_wBottomRow - kDividerMargin;
    m_wDividerY = static_cast<WORD>(std::max(low, std::min<int>(m_wDividerY, high)));
    OnDragBorder(0, 0);
    m_dwResizeStamp = 0;
  }
  if (m_pHangUpButton) {
    // Checked at each draw, so the button comes and goes with the call without being told of it.
    const BYTE call = InVoiceCall() ? 1 : 0;
    m_pHangUpButton->SetShow(call);
    m_pHangUpButton->SetEnable(call);
  }
}

bool CExtraMsgWnd::OnKeyDown(int high, intptr_t param) {
  for (CChannelViewer* v : m_pViewers) {
    // The first viewer that takes the key ends the search, so the upper one has precedence in side
    // mode.
    if (v && v->OnKeyDown(high, param)) return true;
  }
  return false;
}

bool CExtraMsgWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CExtraMsgWnd::Msg");
  if (code == CN_CLICK && m_pSwitchButton && data == reinterpret_cast<intptr_t>(m_pSwitchButton)) {
    // Docking closes the side window and this box with it: the request waits
    // for the next frame, when no handler of the side window is running.
    if (m_nMode == MODE_BUILT_IN) PostWnd(WND_EXTRA_MSG, 2, 0);
    else CSelfHelper::PushFrameMsg(WND_EXTRA_MSG, 1, 0);
    return true;
  }
  if (code == CN_CLICK && m_pHangUpButton && data == reinterpret_cast<intptr_t>(m_pHangUpButton)) {
    int id = 0;
    // The peer is asked for again at the click, since the call may have ended after the button was
    // last drawn.
    if (const char* peer = CZerbOrvek::GetVoicePeer(&id)) CZerbOrvek::ZERB_stopInviteTalk(peer, 1);
    return true;
  }
  if (code == MW_BROADCAST) {
    int chatWidth = 0, panelHeight = 0;
    PanelSize(chatWidth, panelHeight);
    // Measures the panel again and seats the box on it. The height goes back to the lower limit,
    // so a height the user dragged is not kept; the same value is used for the position so that
    // the bottom edge meets the panel.
    const int height = m_wSizeLimits[LIMIT_INDEX_MIN_HEIGHT];
    ReSize(chatWidth, height);
    const int rootHeight = m_pRoot ? m_pRoot->m_nHeight : 0;
    Move(0, rootHeight - panelHeight - height);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}
