/*
 * Draws the chat pane and turns mouse and keys on it into scrolling, text selection, private
 * replies and channel hiding. The lines and the selection live in the talk manager's ring for the
 * current tab; the window keeps the view on them, its height, row count and top line. OnDraw
 * notices new lines by the ring's count and calls UpdateScroll, which moves to the newest line
 * whenever the scroll range changes. Code that changes the tab or the height sets the stored range
 * to -1 first to force that move. TakeHandArgument must choose the layout before Create, which
 * sizes the rings by it.
 */
#include "chat/MessageWnd.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/chat/TalkMgr.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/Clipboard.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/CtrlWindow.h"
#include "gui/MenuManager.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CMessageWndS, CCtrlWindowS, "CMessageWndS", 1);

namespace {

// The two layouts: ring width in bytes, left edge, gap above the screen's
// bottom and the tab group's place.
struct SPaneLayout {
  int nColumns, nX, nBottomMargin, nTabsX, nTabsY;
};
// At 6 pixels a byte the text area is 360 pixels wide here and 480 in the wide layout.
const SPaneLayout kNarrowLayout = {60, 184, 25, 5, 6};
const SPaneLayout kWideLayout = {80, 236, 26, 7, 8};

struct STab {
  DWORD dwHideBit;  // of the hidden-channel mask
  const char* pszTip;
};
// One row for each tab, in tab order. The first mask, 15, is the other four bits together (8 + 4 +
// 2 + 1), so the general tab stands for all channels at once.
const STab kTabRows[CMessageWndS::kTabs] = {
    {15, "发送公共消息，或在文字前添加  !"},
    {8, "和旅团成员聊天，或在文字前添加 !~"},
    {4, "和队员聊天，或在文字前添加 !!"},
    {2, "和私人聊天"},
    {1, "系统发布公告"},
};
const char kGeneralTipWithAdverts[] = "发送公共消息，或在文字前添加  !\n发送商业公告，在文字前添加 &";
constexpr int kAdvertStatusBit = 0;

constexpr int kTrackTop = 1517, kTrackMiddle = 1518, kTrackBottom = 1519;
constexpr int kScrollSkin = 338, kOptionsLook = 344, kFirstTabState = 2620, kTabLook = 2620;
constexpr int kTabWidth = 44, kTabHeight = 20, kTabSpacing = 2;
constexpr int kFirstLabel = 2630, kFirstLateLabel = 2656;
constexpr int kLabelGap = 8;
constexpr int kStateAnimated = 5, kStateUnread = 4;
// Six frames of 100 ms make the animation last about 0.6 seconds.
constexpr int kAnimFrames = 6;
constexpr DWORD kAnimStepMs = 100;
constexpr DWORD kBackColor = 0x80000000;
constexpr DWORD kRuleColor = 0xFF412A0E, kRuleLight = 0xC0FFFFFF;
constexpr DWORD kSelectionColor = 0x803060C0;
constexpr int kClickSlack = 3;   // pixels a press may move and stay a click
constexpr int kGripGap = 5;      // the top-edge grip lies this far from the tabs and the options button
constexpr int kResizeCursor = 7;
constexpr int kCloseSkin = 4;
constexpr int kFontWidth = 6;    // half the font's height: the pixels of a byte
constexpr int kFacePixels = 16;
constexpr int kMessengerLine = 1;  // flag bit of a private line that went through the messenger

const SPaneLayout& LayoutOf(bool narrow) { return narrow ? kNarrowLayout : kWideLayout; }

// The pictures lie in two separate runs: kind 9 is 2639, kind 10 starts the second run at 2656 and
// kind 12 is 2658. Another kind gives 0.
int LabelOf(int kind) {
  if (kind >= 0 && kind <= 9) return kFirstLabel + kind;
  if (kind >= 10 && kind <= 13) return kFirstLateLabel + kind - 10;
  return 0;
}

// The width and byte count of the character at p: a face 16 pixels, any
// other byte 6.
int CharBytes(const char* p) { return static_cast<unsigned char>(*p) >= 0x80 && p[1] ? 2 : 1; }
// A face is a 0xFF byte with a code after it. A two-byte character takes 12 pixels and a single
// byte 6. A lead byte just before the end of the text counts as one byte, so a scan never steps
// over the terminating zero.
int CharPixels(const char* p) {
  return static_cast<unsigned char>(*p) == 0xFF && p[1] ? kFacePixels : CharBytes(p) * kFontWidth;
}

// Adds up the characters that start within the first bytes: a letter, a Chinese character and a
// face, 5 bytes in all, give 6 + 12 + 16 = 34. A character that starts before the limit counts
// whole.
int TextPixels(const char* text, int bytes) {
  int pixels = 0;
  for (int i = 0; i < bytes && text[i];) {
    pixels += CharPixels(text + i);
    i += CharBytes(text + i);
  }
  return pixels;
}

}  // namespace

CMessageWndS::CMessageWndS(bool narrowScreen) { TakeHandArgument(narrowScreen); }

CMessageWndS::~CMessageWndS() = default;

// Any value but zero chooses the narrow layout. Create and OnCreate read the columns and the
// margin set here, so this has to run before them.
void CMessageWndS::TakeHandArgument(intptr_t arg) {
  m_bNarrow = arg != 0;
  const SPaneLayout& layout = LayoutOf(m_bNarrow);
  m_nColumns = layout.nColumns;
  m_nBottomMargin = layout.nBottomMargin;
}

bool CMessageWndS::Create(CControl* parent, int page) {
  GUARD("CMessageWndS::Create");
  // Sizing the rings empties them: a pane opened again at the same width
  // keeps the lines.
  CTalkMgr* talk = GlobalTalkMgr();
  if (talk && talk->TalkCols() != m_nColumns) talk->InitTalkCols(m_nColumns);
  const bool created = CCtrlWindowS::Create(parent, page);
  m_bFixed = 1;
  return created;
}

void CMessageWndS::OnCreate() {
  GUARD("CMessageWndS::OnCreate");
  const SPaneLayout& layout = LayoutOf(m_bNarrow);
  // The pane fills its back with a half-transparent black, so the two other back styles are taken
  // off first.
  m_dwStyle = (m_dwStyle & ~(CS_NOBACK | CS_TEXBACK)) | CS_FILLBACK;
  SetBack(kBackColor, nullptr);
  ReSize(kTextLeft + m_nColumns * kFontWidth + kScrollWidth + kTextLeft / 2, kHeaderHeight + m_nViewHeight);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, layout.nTabsX, layout.nTabsY, kTabLook, kTabs, 0, kTabWidth + kTabSpacing, 1);
  // The tabs are drawn by their state pictures; buttons without a look of
  // their own still take the clicks over them.
  for (CCtrlButtonS* tab : m_pTabs->m_Buttons) {
    if (tab && tab->m_nWidth <= 0) tab->ReSize(kTabWidth, kTabHeight);
  }
  // The tabs may just have been given a size, so they are arranged again and the group is made as
  // wide as all five: 5 * 46 = 230 pixels.
  m_pTabs->ArrangeTabs();
  m_pTabs->ReSize(kTabs * (kTabWidth + kTabSpacing), kTabHeight);
  // The status is read once here, while the pane is being built, to choose the general tab's tip.
  const bool adverts = g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(kAdvertStatusBit);
  for (int i = 0; i < kTabs; i++) m_pTabs->SetRadioTips(i == 0 && adverts ? kGeneralTipWithAdverts : kTabRows[i].pszTip, i);
  m_pScroll = new CCtrlScroll(kScrollSkin);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 0, 0, kScrollWidth, m_nViewHeight, kScrollSkin);
  m_pScroll->m_nPageStep = 1;
  m_pOptions = new CCtrlButtonS;
  AddControl(m_pOptions, -1);
  m_pOptions->Create(this, 0, 0, kOptionsLook, 1);
  if (m_pOptions->m_nWidth <= 0) m_pOptions->ReSize(kTabHeight, kTabHeight);
  SetCloseButton(m_nWidth - 14, 2, kCloseSkin);
  // The scroll bar and the options button were created at 0, 0; this gives them their real places.
  LayOut();
  const CTalkMgr* talk = GlobalTalkMgr();
  // Comes last because it works on the tab group and the scroll bar. It returns to the tab the
  // talk manager remembers.
  SwitchTab(talk ? talk->GetCurTab() : 0);
}

// Fits the window to the view height and moves it so that the bottom edge stays put and the top
// edge gives way: on a screen 600 high, the narrow pane always ends at 575. The new size has to be
// set before the move, which uses it.
void CMessageWndS::LayOut() {
  const int screenHeight = g_pGraphic ? g_pGraphic->GetHeight() : 600;
  ReSize(m_nWidth, kHeaderHeight + m_nViewHeight);
  Move(LayoutOf(m_bNarrow).nX, screenHeight - m_nBottomMargin - m_nHeight);
  if (m_pScroll) {
    m_pScroll->Move(m_nWidth - kScrollWidth - 4, kHeaderHeight);
    m_pScroll->ReSize(kScrollWidth, m_nViewHeight);
  }
  if (m_pOptions) m_pOptions->Move(m_nWidth - kScrollWidth - 4 - m_pOptions->m_nWidth - 16, (kHeaderHeight - m_pOptions->m_nHeight) / 2);
}

// Null without a talk manager, so callers must test the result.
const CTalkMsg* CMessageWndS::Ring() const {
  const CTalkMgr* talk = GlobalTalkMgr();
  return talk ? talk->GetTalk(m_nCurTab) : nullptr;
}

// ---- rows ----------------------------------------------------------------

// Either way row r shows line scroll top + r: from the top, row 0 sits under
// the header; from the bottom, the last row sits on the view's bottom.
int CMessageWndS::RowLine(int row) const { return m_nScrollTop + row; }

int CMessageWndS::RowY(int row) const {
  const CTalkMsg* ring = Ring();
  const int count = ring ? ring->GetCount() : 0;
  // A ring that does not fill the view is listed from the top; a fuller one is lined up with the
  // bottom.
  if (count < m_nRows) return kHeaderHeight + row * kLineHeight;
  // The row count is rounded up, so the first row may stick out at the top. In a view two and a
  // half lines high there are 3 rows, and row 0 starts half a line above the view.
  return kHeaderHeight + m_nViewHeight - (m_nRows - row) * kLineHeight;
}

int CMessageWndS::LineAt(int y) const {
  const CTalkMsg* ring = Ring();
  if (!ring || y < kHeaderHeight || y >= kHeaderHeight + m_nViewHeight) return -1;
  for (int row = 0; row < m_nRows; row++) {
    const int top = RowY(row);
    // OnDraw leaves out the same row, so a click can only find a line that is really drawn.
    if (top < kHeaderHeight) continue;  // clipped by the view's top
    if (y >= top && y < top + kLineHeight) {
      const int line = RowLine(row);
      return ring->GetLine(line) ? line : -1;
    }
  }
  return -1;
}

// Finds the character under a point. A start point takes its left edge and an end point its right
// edge, so a forward drag includes the character under the mouse. With 8 pixels into "ab", the
// second letter is hit: as a start that is offset 1 at pixel 6, as an end offset 2 at pixel 12.
CMessageWndS::SPick CMessageWndS::PickLine(int x, int y, bool atStart) const {
  SPick pick;
  const int line = LineAt(y);
  const CTalkMsg* ring = Ring();
  const tagTalkLine* piece = ring && line >= 0 ? ring->GetLine(line) : nullptr;
  if (!piece) return pick;
  pick.nLine = line;
  const int target = x - kTextLeft;
  // Continued pieces are drawn indented, so the search has to start at the same indent.
  int pixels = piece->nContinued ? piece->nIndent : 0;
  for (const char* p = piece->pszText; *p; p += CharBytes(p)) {
    const int width = CharPixels(p);
    if (target < pixels + width) {
      const int offset = static_cast<int>(p - piece->pszText);
      pick.nOffset = atStart ? offset : offset + CharBytes(p);
      pick.nX = atStart ? pixels : pixels + width;
      return pick;
    }
    pixels += width;
  }
  return pick;  // beyond the text: offset -1, pixel 0
}

void CMessageWndS::UpdateScroll() {
  const CTalkMsg* ring = Ring();
  const int count = ring ? ring->GetCount() : 0;
  const int range = std::max(0, count - m_nRows);
  if (!m_pScroll) return;
  // While the range stays the same the player's scroll position is kept. When it changes, the view
  // jumps to the newest line, even if the player had scrolled up.
  if (range != m_pScroll->m_nRange) {
    m_pScroll->SetRange(range);
    m_pScroll->SetPos(range);
    m_nScrollTop = range;
  }
}

void CMessageWndS::SetTop(int top) {
  if (m_nRows <= 1 && m_nViewHeight <= kLineHeight) return;  // a one-row pane keeps its newest line
  m_nScrollTop = std::max(0, top);
}

// ---- tabs ----------------------------------------------------------------

int CMessageWndS::TabState(int tab) const {
  // The order sets the priority: the animation covers the unread mark, and that covers the rest.
  // After those, 0 is the current tab, 1 another tab, 2 the current one hidden and 3 another one
  // hidden.
  if (tab == m_nAnimTab) return kStateAnimated;
  const CTalkMgr* talk = GlobalTalkMgr();
  if (talk && talk->IsUnRead(tab)) return kStateUnread;
  const DWORD mask = g_pCharacter ? g_pCharacter->m_dwChannelHidden : 0;
  // The general tab counts as hidden only when the mask is exactly 15, the others by their own
  // bit. A mask of 8 marks only the second tab.
  const bool hidden = tab == 0 ? mask == kTabRows[0].dwHideBit : (mask & kTabRows[tab].dwHideBit) != 0;
  return (tab == m_nCurTab ? 0 : 1) + (hidden ? 2 : 0);
}

void CMessageWndS::SwitchTab(int tab) {
  if (tab < 0 || tab >= kTabs) return;
  // Set before UpdateScroll, which finds its ring through this number.
  m_nCurTab = tab;
  if (CTalkMgr* talk = GlobalTalkMgr()) {
    talk->SetCurTab(tab);
    talk->SetUnRead(tab, false);
  }
  if (m_pTabs) m_pTabs->SetState(tab);
  // No ring has this count, so the next OnDraw checks the scroll range again.
  m_nLastCount = -1;
  if (m_pScroll) m_pScroll->m_nRange = -1;  // the new ring's range is set afresh
  UpdateScroll();
  PostWnd(GP_SET_CHANNEL, tab, 0);
}

void CMessageWndS::ToggleHidden() {
  if (!g_pCharacter) return;
  // A reference: the change goes straight into the character's mask and does not end with this
  // window.
  DWORD& mask = g_pCharacter->m_dwChannelHidden;
  const DWORD bit = kTabRows[m_nCurTab].dwHideBit;
  // On the general tab anything short of all hidden leads to all hidden: a mask of 2 becomes 15,
  // and the next press makes it 0. On the private tab, bit 2, a mask of 15 becomes 13, which also
  // ends the hidden state of the general tab.
  const bool hide = m_nCurTab == 0 ? mask != bit : (mask & bit) == 0;
  mask = hide ? (mask | bit) : (mask & ~bit);
  // Only hiding is animated; showing a channel again also stops an animation that is still
  // running.
  m_nAnimTab = hide ? m_nCurTab : kNoTab;
  m_nAnimFrame = 0;
  m_dwAnimTick = GetTickCount();
}

// Opens the menu at the pointer. The entries come back to Msg as WND_MESSAGE with type 1 to 3, and
// the texts of the last two name what the choice will do, not the present setting.
void CMessageWndS::OpenOptions() {
  CTalkMgr* talk = GlobalTalkMgr();
  if (!m_pRoot || !g_pGameData || !talk) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item{};
  menu.AddItem(item.Set(WND_MESSAGE, 1, 0, "清屏"));
  menu.AddItem(item.Set(WND_MESSAGE, 2, 0, talk->m_bChannelAutoSwitch ? "手动频道更新" : "追踪频道更新"));
  menu.AddItem(item.Set(WND_MESSAGE, 3, 0, talk->m_bAddSysTime ? "不显示私聊时间" : "显示私聊时间"));
  menu.EndMenu();
  menu.m_nX = m_pRoot->m_nPointerX;
  menu.m_nY = m_pRoot->m_nPointerY;
  menu.m_dwMenuWord = 0;
  m_pRoot->Msg(CN_POPUPMENU, 1, reinterpret_cast<intptr_t>(this));
}

bool CMessageWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMessageWndS::Msg");
  CTalkMgr* talk = GlobalTalkMgr();
  switch (code) {
    case INPUT_LBUTTONDOWN:
      // The group keeps its selected tab pressed and disabled: a press on it
      // toggles that channel's hide bit.
      if (OnCurrentTab(ParamX(type) - m_nScreenX, ParamY(type) - m_nScreenY)) {
        ToggleHidden();
        return true;
      }
      break;
    case INPUT_WHEEL:
      // The wheel works over the whole pane, because each turn is passed on to the scroll bar.
      if (m_pScroll) m_pScroll->Msg(code, type, data);
      return true;
    case CN_CLICK:
      if (m_pTabs && data == reinterpret_cast<intptr_t>(m_pTabs)) {
        // The same toggle as on a direct press, for the case that the group itself reports the
        // current tab.
        if (type == m_nCurTab) ToggleHidden();
        else SwitchTab(static_cast<int>(type));
        return true;
      }
      if (m_pOptions && data == reinterpret_cast<intptr_t>(m_pOptions)) {
        OpenOptions();
        return true;
      }
      break;
    case CN_SCROLL:
      if (m_pScroll && data == reinterpret_cast<intptr_t>(m_pScroll)) {
        // The position of the scroll bar is the number of the top line, so it is taken over
        // unchanged.
        SetTop(static_cast<int>(type));
        return true;
      }
      break;
    case WND_MESSAGE:
      if (!talk) return true;
      if (type == 1) {
        talk->Clear(m_nCurTab);
        if (m_nCurTab == 0) talk->GetTalk(0)->Clear();  // the store's Clear leaves the general ring to the reset
      }
      if (type == 2) talk->m_bChannelAutoSwitch = !talk->m_bChannelAutoSwitch;
      if (type == 3) talk->m_bAddSysTime = !talk->m_bAddSysTime;
      return true;
    case MW_MESSAGE_WND:
      SwitchTab(static_cast<int>(type));
      return true;
    case BC_EXTRA_MESSENGER:
      CZerbOrvek::HandleContextMenuLocal(static_cast<int>(type));
      return true;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- mouse and keys --------------------------------------------------------

bool CMessageWndS::OnCurrentTab(int x, int y) const {
  if (!m_pTabs || m_nCurTab >= static_cast<int>(m_pTabs->m_Buttons.size())) return false;
  const CCtrlButtonS* tab = m_pTabs->m_Buttons[m_nCurTab];
  // The group gives the tab's offset from its own left edge; a negative answer counts as 0.
  const int left = m_pTabs->m_nX + std::max(0, m_pTabs->GetRadioValue(m_nCurTab));
  return tab && x >= left && x < left + tab->m_nWidth && y >= m_pTabs->m_nY && y < m_pTabs->m_nY + tab->m_nHeight;
}

// The free strip of the header between the tabs and the options button; dragging there changes the
// height of the pane.
bool CMessageWndS::InHeaderGrip(int x, int y) const {
  if (y < 0 || y >= kHeaderHeight || !m_pTabs || !m_pOptions) return false;
  const int left = m_pTabs->m_nX + m_pTabs->m_nWidth + kGripGap;
  const int right = m_pOptions->m_nX - kGripGap;
  return x > left && x < right;
}

bool CMessageWndS::OnLeftButtonDown(int x, int y) {
  GUARD("CMessageWndS::OnLeftButtonDown");
  m_bLeftHeld = 1;
  // The grip is tested first, so a drag of the top edge leaves the selection alone.
  if (InHeaderGrip(x, y)) {
    m_bDragTop = true;
    return true;
  }
  // A press counts as a click until OnMouseMove sees it travel too far.
  m_bClick = true;
  m_nPressX = x;
  m_nPressY = y;
  CTalkMgr* talk = GlobalTalkMgr();
  if (!talk) return true;
  // The old selection goes before the new point is looked up, so a press beside the text simply
  // removes it. The end stays at -1 until the mouse moves over text, and CopyToClipboard refuses
  // such a selection.
  talk->SetSelBegin(m_nCurTab, -1, -1, -1);
  talk->SetSelEnd(m_nCurTab, -1, -1, -1);
  const SPick pick = PickLine(x, y, true);
  if (pick.nLine >= 0 && pick.nOffset >= 0) {
    talk->SetSelBegin(m_nCurTab, pick.nLine, pick.nOffset, pick.nX);
    m_bSelecting = true;
  }
  return true;
}

bool CMessageWndS::OnMouseMove(int x, int y) {
  GUARD("CMessageWndS::OnMouseMove");
  // Reset on every move, so the resize cursor disappears as soon as the pointer leaves the grip.
  g_nCursorKind = 1;
  if (InHeaderGrip(x, y) || m_bDragTop) g_nCursorKind = kResizeCursor;
  if (m_bDragTop && g_pGraphic) {
    const int screenHeight = g_pGraphic->GetHeight();
    const int bottom = m_nScreenY + m_nHeight;
    // The top edge may go up to kTopLimit and down until the header and one line are left above
    // the bottom margin.
    const int top = std::clamp(m_nScreenY + y, kTopLimit, screenHeight - m_nBottomMargin - kHeaderHeight - kLineHeight);
    m_nViewHeight = std::max(kLineHeight, bottom - top - kHeaderHeight);
    // Rounded up, so a partly visible line counts as a row: two and a half lines give 3.
    m_nRows = (m_nViewHeight + kLineHeight - 1) / kLineHeight;
    LayOut();
    // The changed row count needs a new range, and -1 makes UpdateScroll set it and show the
    // newest line.
    if (m_pScroll) m_pScroll->m_nRange = -1;
    UpdateScroll();
    return true;
  }
  if (m_bSelecting) {
    const SPick pick = PickLine(x, y, false);
    CTalkMgr* talk = GlobalTalkMgr();
    // Off the text the last valid end stays, so the selection does not vanish when the pointer
    // leaves a line.
    if (pick.nLine >= 0 && pick.nOffset >= 0 && talk) talk->SetSelEnd(m_nCurTab, pick.nLine, pick.nOffset, pick.nX);
  }
  // The two distances are added: 1 across and 2 down is still a click, 2 and 2 is not. Moving back
  // does not restore it.
  if (std::abs(x - m_nPressX) + std::abs(y - m_nPressY) > kClickSlack) m_bClick = false;
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CMessageWndS::OnLeftButtonUp(int x, int y) {
  GUARD("CMessageWndS::OnLeftButtonUp");
  m_bLeftHeld = 0;
  // Remembered before the flag is cleared, because releasing the top edge over a name must not
  // start a reply.
  const bool dragged = m_bDragTop;
  m_bDragTop = false;
  // A press that started no selection counts as a click; one on text does so only while it stayed
  // within the slack.
  const bool click = !m_bSelecting || m_bClick;
  m_bSelecting = false;
  CTalkMgr* talk = GlobalTalkMgr();
  const CTalkMsg* ring = Ring();
  const int line = LineAt(y);
  const tagTalkLine* piece = ring && line >= 0 ? ring->GetLine(line) : nullptr;
  // Only the first piece of a message carries the sender's name, so continued pieces are left out.
  // The parsing has to come before GetTalkTarget is asked below.
  if (!dragged && click && talk && piece && !piece->nContinued && talk->ParseTalkName(piece->pszText, piece->nKind)) {
    const bool messenger = (piece->nKind == 3 || piece->nKind == 7) && (piece->nFlags & kMessengerLine);
    // A line that came through the messenger is answered through it, to the
    // friend of that role name.
    if (messenger) CZerbOrvek::SetWritingToName(talk->GetTalkTarget());
    PostWnd(GP_PRIVATE_TO_TARGET, messenger ? 1 : 0, 0);
  }
  (void)x;
  return true;
}

bool CMessageWndS::OnRightButtonUp(int, int y) {
  GUARD("CMessageWndS::OnRightButtonUp");
  m_bRightHeld = 0;
  CTalkMgr* talk = GlobalTalkMgr();
  const CTalkMsg* ring = Ring();
  const int line = LineAt(y);
  const tagTalkLine* piece = ring && line >= 0 ? ring->GetLine(line) : nullptr;
  if (!talk || !piece || piece->nContinued) return true;
  const char* name = talk->ParseTalkName(piece->pszText, piece->nKind);
  if (!name) return true;
  DWORD key[2] = {};
  // The first two values of the extra data are copied as bytes, which needs no particular
  // alignment. They go on to the context menu together with the name.
  memcpy(key, piece->extra, sizeof key);
  // The choice comes back to Msg under BC_EXTRA_MESSENGER and is handled there.
  CZerbOrvek::ContextMenu(BC_EXTRA_MESSENGER, name, static_cast<int>(key[0]), static_cast<int>(key[1]),
                          piece->nKind == 3 || piece->nKind == 7, this);
  return true;
}

bool CMessageWndS::OnKeyDown(int, intptr_t param) {
  GUARD("CMessageWndS::OnKeyDown");
  const int key = static_cast<int>(param & 0xFF);
  const bool ctrl = g_pInput && g_pInput->IsCtrlDown();
  if (ctrl && key == 'C') return CopyToClipboard();
  // Other keys with Ctrl, Shift or Alt are reported as not handled. This has to follow the test
  // for Ctrl+C.
  if (ctrl || (g_pInput && (g_pInput->IsShiftDown() || g_pInput->IsAltDown()))) return false;
  if (!m_pScroll) return false;
  if (key == 38 || key == 33) {  // Up, Page Up: older lines
    // A key moves the view like one notch of the wheel, 120, so both follow the scroll bar's own
    // step.
    m_pScroll->Msg(INPUT_WHEEL, 120, 0);
    return true;
  }
  if (key == 40 || key == 34) {  // Down, Page Down
    // The wheel step is passed as an unsigned 16-bit word, in which -120 is 65416.
    m_pScroll->Msg(INPUT_WHEEL, static_cast<uint16_t>(-120), 0);
    return true;
  }
  return false;
}

bool CMessageWndS::CopyToClipboard() {
  GUARD("CMessageWndS::CopyToClipboard");
  const CTalkMsg* ring = Ring();
  if (!ring) return false;
  CTalkMsg::SSelPoint begin = ring->GetSelBegin(), end = ring->GetSelEnd();
  // Unset points are -1. Without two set and different points there is nothing to copy, and the
  // clipboard keeps its content.
  if (begin.nLine < 0 || end.nLine < 0 || begin.nOffset < 0 || end.nOffset < 0) return false;
  if (begin.nLine == end.nLine && begin.nOffset == end.nOffset) return false;
  // A drag toward older text leaves the points in reverse order; the loop needs the earlier one
  // first.
  if (end.nLine < begin.nLine || (end.nLine == begin.nLine && end.nOffset < begin.nOffset)) std::swap(begin, end);
  std::string text;
  for (int i = begin.nLine; i <= end.nLine; i++) {
    const tagTalkLine* piece = ring->GetLine(i);
    if (!piece) break;
    const int length = static_cast<int>(strlen(piece->pszText));
    // The offsets are limited to the present length of the line, since the points are stored apart
    // from the text.
    const int from = i == begin.nLine ? std::min(begin.nOffset, length) : 0;
    const int to = i == end.nLine ? std::min(end.nOffset, length) : length;
    // Pieces of one wrapped message are joined without a break; only the start of another message
    // gets one. A message in two pieces followed by a second message gives two lines.
    if (i != begin.nLine && !piece->nContinued) text += "\r\n";
    if (to > from) text.append(piece->pszText + from, static_cast<size_t>(to - from));
  }
  return CopyTextToClipboard(text.c_str(), static_cast<int>(text.size()));
}

void CMessageWndS::OnClickCloseButton() {
  // The button does not close the pane but shrinks it to its newest line; dragging the header
  // makes it larger again.
  m_nViewHeight = kLineHeight;
  m_nRows = 1;
  LayOut();
  if (m_pScroll) m_pScroll->m_nRange = -1;
  UpdateScroll();
}

// ---- drawing ----------------------------------------------------------------

void CMessageWndS::DrawRow(const tagTalkLine& line, int index, int y) {
  const int x = kTextLeft + (line.nContinued ? line.nIndent : 0);
  if (!line.nContinued) {
    if (CTexture* label = GetInterfaceTex(LabelOf(line.nKind))) {
      // The label is centred on a point kLabelGap to the left of the text, whatever its width, and
      // only beside the first piece of a message.
      DrawTex(kTextLeft - kLabelGap - label->GetWidth() / 2, y + (kLineHeight - label->GetHeight()) / 2, label, 0xFFFFFFFF);
    }
  }
  // Used without a test, because OnDraw calls this only after it has found a ring.
  const CTalkMsg* ring = Ring();
  CTalkMsg::SSelPoint begin = ring->GetSelBegin(), end = ring->GetSelEnd();
  if (end.nLine < begin.nLine || (end.nLine == begin.nLine && end.nOffset < begin.nOffset)) std::swap(begin, end);
  if (begin.nLine >= 0 && end.nLine >= 0 && index >= begin.nLine && index <= end.nLine && g_pGraphic) {
    const int length = static_cast<int>(strlen(line.pszText));
    const int from = index == begin.nLine ? TextPixels(line.pszText, std::min(begin.nOffset, length)) : 0;
    const int to = index == end.nLine ? TextPixels(line.pszText, std::min(end.nOffset, length)) : TextPixels(line.pszText, length);
    if (to > from) {
      g_pGraphic->FillRect(kSelectionColor, m_nScreenX + x + from, m_nScreenY + y, m_nScreenX + x + to,
                           m_nScreenY + y + kLineHeight);
    }
  }
  // Drawn after the marking so that the text stays on top. A second colour of 0 turns the last
  // effect off.
  TextOut(x, y + (kLineHeight - 12) / 2, line.pszText, line.dwColor, 0, static_cast<int>(line.dwColor2),
          line.dwColor2 ? 1 : 0, 1);
}

void CMessageWndS::OnDraw() {
  GUARD("CMessageWndS::OnDraw");
  const int trackX = m_pScroll ? m_pScroll->m_nX : m_nWidth - kScrollWidth;
  CTexture* top = GetInterfaceTex(kTrackTop);
  CTexture* middle = GetInterfaceTex(kTrackMiddle);
  CTexture* bottom = GetInterfaceTex(kTrackBottom);
  if (top) DrawTex(trackX, kHeaderHeight, top, 0xFFFFFFFF);
  if (middle && g_pGraphic) {
    const int from = kHeaderHeight + (top ? top->GetHeight() : 0);
    const int to = kHeaderHeight + m_nViewHeight - (bottom ? bottom->GetHeight() : 0);
    // The middle picture is repeated between the two end pieces. The step is at least 1, or a
    // picture without height would keep the loop running for ever.
    for (int y = from; y < to; y += std::max(1, middle->GetHeight())) DrawTex(trackX, y, middle, 0xFFFFFFFF);
  }
  if (bottom) DrawTex(trackX, kHeaderHeight + m_nViewHeight - bottom->GetHeight(), bottom, 0xFFFFFFFF);
  const CTalkMsg* ring = Ring();
  if (!ring) return;
  // The scroll range is checked only when the count has changed, and before the rows are drawn, so
  // new lines appear in the same frame.
  if (ring->GetCount() != m_nLastCount) {
    m_nLastCount = ring->GetCount();
    UpdateScroll();
  }
  for (int row = 0; row < m_nRows; row++) {
    const int y = RowY(row);
    const int index = RowLine(row);
    const tagTalkLine* line = ring->GetLine(index);
    // A row cut off by the header is not drawn at all, since its text would run into the tabs.
    if (!line || y < kHeaderHeight) continue;
    DrawRow(*line, index, y);
  }
}

void CMessageWndS::Draw() {
  GUARD("CMessageWndS::Draw");
  CCtrlWindowS::Draw();
  if (!m_pTabs || !g_pGraphic) return;
  // The rule along the tab row, left and right of the current tab.
  const int ruleY = m_nScreenY + m_pTabs->m_nY + kTabHeight;
  // The rule stops at the left edge of the current tab and goes on at its right edge, which makes
  // the tab look joined to the text below.
  const int current = m_pTabs->m_nX + std::max(0, m_pTabs->GetRadioValue(m_nCurTab));
  const int currentEnd = current + std::max(0, m_pTabs->GetRadioSize(m_nCurTab));
  g_pGraphic->FillRect(kRuleColor, m_nScreenX + 2, ruleY, m_nScreenX + current, ruleY + 1);
  g_pGraphic->FillRect(kRuleLight, m_nScreenX + 2, ruleY + 1, m_nScreenX + current, ruleY + 2);
  g_pGraphic->FillRect(kRuleColor, m_nScreenX + currentEnd, ruleY, m_nScreenX + m_nWidth - 2, ruleY + 1);
  g_pGraphic->FillRect(kRuleLight, m_nScreenX + currentEnd, ruleY + 1, m_nScreenX + m_nWidth - 2, ruleY + 2);
  // The hiding animation: one frame every 100 ms, then it stops.
  if (m_nAnimTab != kNoTab && GetTickCount() - m_dwAnimTick >= kAnimStepMs) {
    m_dwAnimTick = GetTickCount();
    // After the last frame the tab falls back to its normal state, which TabState then works out
    // from the mask.
    if (++m_nAnimFrame >= kAnimFrames) {
      m_nAnimTab = kNoTab;
      m_nAnimFrame = 0;
    }
  }
  for (int tab = 0; tab < kTabs; tab++) {
    // The state is the offset into the pictures: an unread tab, state 4, shows 2624.
    CTexture* state = GetInterfaceTex(kFirstTabState + TabState(tab));
    if (!state) continue;
    const int x = m_pTabs->m_nX + std::max(0, m_pTabs->GetRadioValue(tab));
    // Odd frames are drawn at half opacity, so the tab blinks while the animation runs.
    DrawTex(x, m_pTabs->m_nY, state, tab == m_nAnimTab && (m_nAnimFrame & 1) ? 0x80FFFFFF : 0xFFFFFFFF);
  }
}
