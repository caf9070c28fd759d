/*
 * Opens, skins, moves and clicks a window whose position, frame, page and state are kept for its
 * whole class. Create reads those class values, loads one picture for each of the two states and
 * takes the window's size from the current one. Page and state changes later reload or swap the
 * pictures and resize to match. Attached windows are placed from the holder's screen place and
 * created size, so a holder must be created before AddTabTarget is called on it. From then on the
 * holder moves them, and focus asked of an attached window goes through the holder.
 */
#include "gui/CtrlWindowS.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/GuiHooks.h"

namespace {

// Each class's values, first, and the values it starts with. A deque keeps
// the references handed out valid as classes join.
std::deque<std::pair<SWindowClassValues, SWindowClassValues>>& ClassValueSets() {
  static std::deque<std::pair<SWindowClassValues, SWindowClassValues>> sets;
  return sets;
}

// Frame styles 456 to 464 have pictures of their own.
const int kSpecialFrames[] = {456, 21, 20131, 20133, 20134, 20132, 232, 34010, 34009};

}  // namespace

SWindowClassValues& RegisterWindowClassValues(const SWindowClassValues& start) {
  // The returned reference is to the live half of the pair. The macro stores it in a
  // function-local static, so a class registers once, on its first use.
  return ClassValueSets().emplace_back(start, start).first;
}

void ResetWindowClassValues() {
  // Assigns in place, so the references the classes hold see the start values at once. The
  // one-time flag goes back too, and FlagClassOnce will set the class flag again.
  for (auto& [values, start] : ClassValueSets()) values = start;
}

// Up to style 455 a style owns two neighbouring pictures: style 10 gives 20 and 21, style 250
// gives 20000 and 20001. Styles 456 to 464 look up their normal picture in the table, so 457
// switched is 21 + 1 = 22. From 465 on the style is itself the picture number of the normal state.
int GetWindowFrameTexId(int style, int state) {
  if (style < 250) return 2 * style + state;
  if (style <= 455) return 2 * style + 19500 + state;
  if (style <= 464) return kSpecialFrames[style - 456] + state;
  return style + state;
}

// ---- link texts ----------------------------------------------------------

void CCtrlWindowS::CLinkText::Assign(const char* text, int x, int y, int font, const char* target,
                                     const SLinkCommand* command, const char* tip) {
  // Null arguments leave the old values alone. With a null text the size stays as well, so a
  // picture link keeps the size SetPic gave it, whichever of the two is called first.
  m_nX = x;
  m_nY = y;
  m_nFont = font;
  if (text) {
    m_strText = text;
    m_nWidth = STRLEN(text, font);
    m_nHeight = CFontCacheD3D::GetFontSize(font);
  }
  if (target) m_strTarget = target;
  if (tip) m_strTip = tip;
  if (command) m_Command = *command;
}

void CCtrlWindowS::CLinkText::SetPic(int pack, int image) {
  m_wPack = static_cast<WORD>(pack);
  m_wImage = static_cast<WORD>(image);
  CTexture* tex = g_pTexManage ? g_pTexManage->GetTexImm(1, pack, image, 0) : nullptr;
  if (!tex) return;
  // The offsets are added because the clickable rectangle starts at the link's position, while the
  // picture starts that much further in. Without a texture the old size stays.
  m_nWidth = tex->GetImageWidth() + tex->GetOffsetX();
  m_nHeight = tex->GetImageHeight() + tex->GetOffsetY();
}

void CCtrlWindowS::CLinkText::SetColors(DWORD normal, DWORD hover, DWORD pressed) {
  m_dwNormal = normal;
  m_dwHover = hover;
  m_dwPressed = pressed;
}

bool CCtrlWindowS::CLinkText::Contains(int x, int y) const {
  // The border pixels do not count: a link at x 10 with width 5 is hit from 11 to 14. A link
  // without a size is never hit.
  return m_nX < x && x < m_nX + m_nWidth && m_nY < y && y < m_nY + m_nHeight;
}

// ---- creation ----------------------------------------------------------

CCtrlWindowS::CCtrlWindowS() {
  m_nKind = CTRL_WINDOWS;
  // The base class numbers its states from 1; here they are 0 and 1, because the state also
  // indexes m_pStateTex.
  m_nState = STATE_S_NORMAL;
}

CCtrlWindowS::~CCtrlWindowS() {
  GuardedCall("CCtrlWindowS::~CCtrlWindowS", __LINE__, [this] {
    ReleaseStatePictures();
    ReleaseFramePieces();
    // Neither the holder nor the attached windows may keep a pointer here.
    if (m_pTabHolder) m_pTabHolder->RemoveTabTarget(this);
    // The flag tells an attached window that its class position is still a distance from this
    // holder, so KeepsOwnPlace stays false for it. RemoveTabTarget would clear the pointer but not
    // set the flag.
    for (CCtrlWindowS* target : m_TabTargets) {
      target->m_pTabHolder = nullptr;
      target->m_bHolderClosed = 1;
    }
    m_TabTargets.clear();
    m_Links.clear();
  });
}

// Both inherited forms drop the geometry they are given: place and size come from the class values
// and the frame picture.
bool CCtrlWindowS::Create(CControl* parent, int, int, int, int, DWORD, DWORD, CTexture*) { return Create(parent, 0); }

bool CCtrlWindowS::Create(CControl* parent, int, int, int, int, int) { return Create(parent, 0); }

// Pages use consecutive styles: base 300 on page 2 is style 302, pictures 20104 and 20105. A page
// of -1, none chosen yet, counts as page 0.
int CCtrlWindowS::FrameStyle(int base) const { return base + (m_bSharedFrame ? 0 : std::max(m_nCurPage, 0)); }

void CCtrlWindowS::ReleaseStatePictures() {
  if (!g_pGraphic) return;
  for (int s = 0; s < 2; s++) {
    g_pGraphic->DeleteTexture(&m_pStateTex[s]);
    g_pGraphic->DeleteTexture(&m_pCopyTex[s]);
  }
}

void CCtrlWindowS::LoadStatePictures(int style) {
  if (!g_pGraphic) return;
  for (int s = 0; s < 2; s++) {
    const int picture = GetWindowFrameTexId(style, s);
    // An existing texture object is reused and loaded again. One that fails to load is given back,
    // and the size code treats a missing picture as 0 by 0.
    if (!m_pStateTex[s]) m_pStateTex[s] = g_pGraphic->NewTexture();
    CTexture* tex = m_pStateTex[s];
    const int loaded = m_bFollowScheme ? tex->LoadTexEx(kInterfacePack, picture, 1)
                                       : tex->LoadTex(kInterfacePack, picture, nullptr);
    if (!loaded) g_pGraphic->DeleteTexture(&m_pStateTex[s]);
    if (!m_bSecondCopies) continue;
    if (!m_pCopyTex[s]) m_pCopyTex[s] = g_pGraphic->NewTexture();
    // The second copy is loaded with LoadTexEx whatever m_bFollowScheme says, unlike the state
    // picture.
    if (!m_pCopyTex[s]->LoadTexEx(kInterfacePack, picture, 1)) g_pGraphic->DeleteTexture(&m_pCopyTex[s]);
  }
  // The back texture follows the state pictures; it is never owned here.
  if (m_dwStyle & CS_TEXBACK) m_pBackTex = CurrentStatePicture();
}

CTexture* CCtrlWindowS::CurrentStatePicture() const {
  return m_nState == STATE_S_SWITCHED ? m_pStateTex[1] : m_pStateTex[0];
}

void CCtrlWindowS::StatePictureSize(int& width, int& height, bool withOffsets) const {
  CTexture* tex = CurrentStatePicture();
  width = height = 0;
  if (!tex) return;
  width = tex->GetImageWidth() + (withOffsets ? tex->GetOffsetX() : 0);
  height = tex->GetImageHeight() + (withOffsets ? tex->GetOffsetY() : 0);
}

// Negative counts from the far edge, 0 centres, a positive code c means c - 1.
int CCtrlWindowS::PlaceOnAxis(int code, int screen, int size) {
  // With a screen of 800 and a size of 200, code -1 gives 600, flush with the far edge, 0 gives
  // 300 and 1 gives 0.
  if (code < 0) return code + screen - size + 1;
  if (code == 0) return (screen - size) / 2;
  return code - 1;
}

bool CCtrlWindowS::Create(CControl* parent, int page) {
  GUARD("CCtrlWindowS::Create");
  // Kept because the class page may replace it two lines on, and a set class flag brings the
  // caller's page back.
  const int pageArgument = page;
  if (m_bUseClassPage) page = GetClassPage();
  // Must come before the pictures are measured, since StatePictureSize takes the picture of the
  // current state.
  if (m_bUseClassState) ChangeState(GetClassState());
  const bool flag = GetClassFlag();
  if (flag) page = pageArgument;
  // A remembered page may lie outside this window's page count; it falls back to the first page.
  if (page < 0 || page >= m_nPageCount) page = 0;
  m_nCurPage = page;
  DWORD style = CS_BUTTON | CS_NOBACK;
  int width = 0, height = 0;
  if (GetClassFrame() >= 1) {
    LoadStatePictures(FrameStyle(GetClassFrame()));
    StatePictureSize(width, height, true);
    style = CS_BUTTON | CS_TEXBACK;
  }
  SplitPageRects(width, height);
  int x = GetClassX(), y = GetClassY();
  // Only here is the class position read as a placement code; otherwise it is a plain screen
  // coordinate.
  if (flag || !m_bAbsolutePos) {
    x = PlaceOnAxis(x, g_pGraphic ? g_pGraphic->GetWidth() : 0, width);
    y = PlaceOnAxis(y, g_pGraphic ? g_pGraphic->GetHeight() : 0, height);
  }
  const bool created = CControl::Create(parent, x, y, width, height, style, 0xFFFFFFFF, m_pStateTex[0]);
  // Attached windows with a negative class position are measured from this size, not from the
  // current one, which changes with state and page.
  m_nCreatedWidth = m_nWidth;
  m_nCreatedHeight = m_nHeight;
  return created;
}

void CCtrlWindowS::CentreWhenUnplaced() {
  CControl* parent = GetParent();
  // A parent 1024 wide and a window 300 wide give x 362. The window's own size is used, so call
  // this after Create.
  if (!parent || !IsUnplaced()) return;
  Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
}

void CCtrlWindowS::ChangeType(int type) {
  GUARD("CCtrlWindowS::ChangeType");
  if (type == m_nWindowType) return;
  m_nWindowType = type;
  // A type below 1 hides and disables the window but keeps the loaded pictures.
  if (type < 1) {
    SetEnable(0);
    SetShow(0);
    return;
  }
  LoadStatePictures(FrameStyle(type));
  int width = 0, height = 0;
  StatePictureSize(width, height, true);
  ReSize(width, height);
}

void CCtrlWindowS::ChangeState(int state) {
  GUARD("CCtrlWindowS::ChangeState");
  if (state != STATE_S_NORMAL && state != STATE_S_SWITCHED) return;
  // Done before the test for an unchanged state, so asking for the current state still fits the
  // window to its picture.
  if (CTexture* tex = m_pStateTex[state]) ReSize(tex->GetImageWidth() + tex->GetOffsetX(), tex->GetImageHeight() + tex->GetOffsetY());
  if (state == m_nState) return;
  if (m_pSwitchButton) static_cast<CCtrlButtonS*>(m_pSwitchButton)->SetState(m_nState);
  m_nState = state;
  if (m_dwStyle & CS_TEXBACK) m_pBackTex = CurrentStatePicture();
  int dw = 0, dh = 0;
  if (m_pStateTex[0] && m_pStateTex[1]) {
    // How much smaller the switched picture is. An attached window with class x 300 on a holder at
    // 50 stands at 350; if the picture shrinks from 300 to 200, it moves to 250. A class position
    // of 0 on an axis is not shifted.
    dw = m_pStateTex[0]->GetImageWidth() - m_pStateTex[1]->GetImageWidth();
    dh = m_pStateTex[0]->GetImageHeight() - m_pStateTex[1]->GetImageHeight();
  }
  const bool switched = state == STATE_S_SWITCHED;
  for (CCtrlWindowS* target : m_TabTargets) {
    const int cx = target->GetClassX(), cy = target->GetClassY();
    target->MoveScreen(m_nScreenX + cx - (switched && cx ? dw : 0), m_nScreenY + cy - (switched && cy ? dh : 0));
  }
}

// ---- buttons and messages ----------------------------------------------------------

// Replaces the button held in `slot` by a new skinned button that is always
// drawn and shows the window's state.
void CCtrlWindowS::NewFrameButton(CControl*& slot, int x, int y, int skinType, int clickSound, int states) {
  // Goes through this class's RemoveControl, which also takes the old button off the always-drawn
  // list.
  if (slot) RemoveControl(&slot);
  CCtrlButtonS* button = new CCtrlButtonS;
  button->SetClickSound(clickSound);
  slot = button;
  AddControl(button, -1);
  AddAlwaysDraw(button);
  button->m_bFollowScheme = m_bFollowScheme;
  button->Create(this, x, y, skinType, states);
  button->SetState(m_nState);
}

void CCtrlWindowS::SetSwitchButton(int x, int y, int skinType) {
  GUARD("CCtrlWindowS::SetSwitchButton");
  NewFrameButton(m_pSwitchButton, x, y, skinType, 9, 2);
}

void CCtrlWindowS::SetCloseButton(int x, int y, int skinType) {
  GUARD("CCtrlWindowS::SetCloseButton");
  NewFrameButton(m_pCloseButton, x, y, skinType, 4, 1);
}

void CCtrlWindowS::OnClickSwitchButton() {
  GUARD("CCtrlWindowS::OnClickSwitchButton");
  // Toggling is off by default; then a click changes nothing here, and a derived window has to
  // override this to react.
  if (m_bSwitchToggles) ChangeState(m_nState == STATE_S_NORMAL ? STATE_S_SWITCHED : STATE_S_NORMAL);
}

bool CCtrlWindowS::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlWindowS::Msg");
  // The low byte of param is the key, 27 being Esc. A window without a close button does not take
  // the key but passes it to the base class.
  if (code == INPUT_KEYDOWN && (param & 0xFF) == 27 && m_bCloseOnEsc && m_pCloseButton) {
    CCtrlMenuWndQ::CancelMenu();
    // The hook may destroy the window, so no member is touched after it.
    OnClickCloseButton();
    return true;
  }
  if (code == MW_BROADCAST && m_bCloseOn1311) {
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowR::Msg(code, param, data);
}

bool CCtrlWindowS::RemoveControl(CControl** variable) {
  GUARD("CCtrlWindowS::RemoveControl");
  // The null test matters: RemoveAlwaysDraw empties the whole list when given none. The pointer is
  // read before the base call, which receives the variable itself.
  if (variable && *variable) RemoveAlwaysDraw(*variable);
  return CCtrlWindowR::RemoveControl(variable);
}

// The switch and close buttons survive the rebuild and stay always drawn.
void CCtrlWindowS::RemoveBodyChildControl() {
  GUARD("CCtrlWindowS::RemoveBodyChildControl");
  // The body children are about to be deleted, and the list must not keep pointers to them.
  m_AlwaysDraw.clear();
  CCtrlWindowR::RemoveBodyChildControl();
  if (m_pSwitchButton) AddAlwaysDraw(m_pSwitchButton);
  if (m_pCloseButton) AddAlwaysDraw(m_pCloseButton);
}

void CCtrlWindowS::SwitchToPage(int page) {
  GUARD("CCtrlWindowS::SwitchToPage");
  if (page == m_nCurPage || page >= m_nPageCount) return;
  m_nCurPage = page;
  // Without a frame only the page number changes: no sound, no resize and no rebuild.
  if (GetClassFrame() < 1) return;
  AudioPlayUiSound(m_nPageSound);
  LoadStatePictures(FrameStyle(GetClassFrame()));
  int width = 0, height = 0;
  StatePictureSize(width, height, false);
  ReSize(width, height);
  if (!m_bRebuildOnPage) return;
  // OnCreate runs again for each page change, with m_nCurPage already set. It has to renew any
  // pointers to body children, as the old ones are deleted here.
  RemoveBodyChildControl();
  OnCreate();
}

// ---- movement and attached windows ----------------------------------------------------------

namespace {

// Where an attached window's class x puts it beside its holder.
int TargetX(CCtrlWindowS& holder, CCtrlWindowS& window) {
  const int cx = window.GetClassX();
  // A negative class x counts from the holder's right edge: for a holder at 100, created 200 wide,
  // -1 gives 300, just beside it. A positive one counts from the left edge: 20 gives 120.
  int x = cx + holder.m_nScreenX + (cx < 0 ? holder.m_nCreatedWidth + 1 : 0);
  CTexture* const* pictures = holder.m_pStateTex;
  if (pictures[0] && pictures[1] && holder.m_nState == CCtrlWindowS::STATE_S_SWITCHED && holder.m_nScreenX) {
    x += pictures[1]->GetImageWidth() - pictures[0]->GetImageWidth();
  }
  return x;
}

// A window hanging at its holder's right edge (at rightX) that would pass the
// screen's right edge hangs at the holder's left edge instead, where there is
// room: opened or dragged near the edge, it stays on the screen and off its
// holder.
int SideX(const CCtrlWindowS& holder, const CCtrlWindowS& window, int rightX) {
  // On a screen 800 wide, a window of 250 at 600 would end at 850. With the holder at 400 it goes
  // to 150; with the holder at 100 the left side has no room and it stays at 600.
  if (!g_pGraphic || rightX + window.m_nWidth <= g_pGraphic->GetWidth()) return rightX;
  const int left = holder.m_nScreenX - window.m_nWidth;
  return left >= 0 ? left : rightX;
}

}  // namespace

void CCtrlWindowS::KeepInsideScreen() {
  if (!g_pGraphic || m_nWidth <= 0 || m_nHeight <= 0) return;
  // The outer max decides for a window wider than the screen: the limit is negative then, and 0
  // wins.
  const int x = std::max(0, std::min(m_nScreenX, g_pGraphic->GetWidth() - m_nWidth));
  const int y = std::max(0, std::min(m_nScreenY, g_pGraphic->GetHeight() - m_nHeight));
  if (x != m_nScreenX || y != m_nScreenY) MoveScreen(x, y);
}

void CCtrlWindowS::MoveScreen(int screenX, int screenY) {
  m_nScreenX = screenX;
  m_nScreenY = screenY;
  const int px = m_pParent ? m_pParent->m_nScreenX : 0, py = m_pParent ? m_pParent->m_nScreenY : 0;
  // Move takes a place relative to the parent: screen x 120 under a parent at 50 becomes 70.
  Move(screenX - px, screenY - py);
}

void CCtrlWindowS::MoveDelta(int dx, int dy) {
  for (CCtrlWindowS* target : m_TabTargets) target->Move(target->m_nX + dx, target->m_nY + dy);
  Move(m_nX + dx, m_nY + dy);
  // One hanging at the right edge that the move took past the screen's edge,
  // or that hangs at the left edge for want of room, takes its side again.
  const int screenWidth = g_pGraphic ? g_pGraphic->GetWidth() : 0;
  for (CCtrlWindowS* target : m_TabTargets) {
    if (!screenWidth || target->GetClassX() >= 0) continue;
    // The second test finds a window now wholly left of the holder, which returns to the right
    // side once there is room. Only x is worked out anew; the height it hangs at stays.
    if (target->m_nScreenX + target->m_nWidth > screenWidth || target->m_nScreenX + target->m_nWidth <= m_nScreenX) {
      target->MoveScreen(SideX(*this, *target, TargetX(*this, *target)), target->m_nScreenY);
    }
  }
}

void CCtrlWindowS::SetTabHolder(CCtrlWindowS* holder) {
  // Leaves the old holder's list first, so that a window is not carried by two holders. The new
  // holder's list is not touched here; AddTabTarget does that, and is the call to use for
  // attaching.
  if (m_pTabHolder) m_pTabHolder->RemoveTabTarget(this);
  m_pTabHolder = holder;
  m_bHolderClosed = 0;
}

bool CCtrlWindowS::AddTabTarget(CCtrlWindowS* window) {
  GUARD("CCtrlWindowS::AddTabTarget");
  if (!window || window == this) return false;
  if (std::find(m_TabTargets.begin(), m_TabTargets.end(), window) != m_TabTargets.end()) return false;
  window->SetTabHolder(this);
  const int cx = window->GetClassX(), cy = window->GetClassY();
  const int x = TargetX(*this, *window);
  // Same rule as TargetX, on the vertical axis: a negative class y counts from the holder's bottom
  // edge.
  int y = cy + m_nScreenY + (cy < 0 ? m_nCreatedHeight + 1 : 0);
  if (m_pStateTex[0] && m_pStateTex[1] && m_nState == STATE_S_SWITCHED && m_nScreenY) {
    y += m_pStateTex[1]->GetImageHeight() - m_pStateTex[0]->GetImageHeight();
  }
  window->MoveScreen(cx < 0 ? SideX(*this, *window, x) : x, y);
  m_TabTargets.push_back(window);
  return true;
}

// A detached window no longer names this one as its holder.
void CCtrlWindowS::RemoveTabTarget(CCtrlWindowS* window) {
  for (CCtrlWindowS* target : m_TabTargets) {
    // A window that already names another holder keeps it.
    if ((!window || target == window) && target->m_pTabHolder == this) target->m_pTabHolder = nullptr;
  }
  if (!window) {
    m_TabTargets.clear();
    return;
  }
  m_TabTargets.erase(std::remove(m_TabTargets.begin(), m_TabTargets.end(), window), m_TabTargets.end());
}

bool CCtrlWindowS::SetFocus() {
  GUARD("CCtrlWindowS::SetFocus");
  // Climbs until a window has no holder, so holders must never form a ring.
  if (m_pTabHolder) return m_pTabHolder->SetFocus();
  bool all = CControl::SetFocus();
  // Calls the CControl version by name: the window's own SetFocus would go straight back to this
  // holder and never end. The first refusal stops the round.
  for (size_t i = 0; all && i < m_TabTargets.size(); i++) all = m_TabTargets[i]->CControl::SetFocus();
  return all;
}

// ---- mouse ----------------------------------------------------------

bool CCtrlWindowS::OnMouseMove(int x, int y) {
  GUARD("CCtrlWindowS::OnMouseMove");
  g_nCursorKind = 1;
  ReleaseReleasedButtons();
  if (m_dwDragZones) {
    // A button let go where the window never saw it ends the border drag too.
    if (m_bLeftHeld) DragBorder(m_nScreenX + x, m_nScreenY + y);
    else EndBorderDrag();
  }
  int dx = 0, dy = 0;
  // Asked on every move, dragging or not, because it measures from its last call. Skipping it
  // would make the next drag start with a jump.
  const bool moved = PointerMoved(dx, dy);
  // Dragging an attached window moves its holder, which carries the whole group. A border drag in
  // progress rules out a body drag.
  if (moved && m_bLeftHeld && !m_dwDragZones && !m_bFixed && m_bDragging) {
    (m_pTabHolder ? m_pTabHolder : this)->MoveDelta(dx, dy);
  }
  return true;
}

bool CCtrlWindowS::OnLeftButtonDown(int x, int y) {
  GUARD("CCtrlWindowS::OnLeftButtonDown");
  StartBorderDrag(x, y);
  return CCtrlWindowR::OnLeftButtonDown(x, y);
}

bool CCtrlWindowS::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlWindowS::OnLeftButtonUp");
  CCtrlWindowR::OnLeftButtonUp(x, y);
  EndBorderDrag();
  if (g_GuiHooks.pfnNameStatusWnd() == this) g_GuiHooks.pfnCallNameStatusMenu(0);
  if (m_pRoot && m_pRoot == g_pMainRoot) {
    // A click on another window hands the focus back to a message box still held by the main root.
    if (CControl* box = g_pMainRoot->GetHeldMsgBox()) box->SetFocus();
  }
  // After a click that hits no clickable link the name stays empty.
  m_strClickedLink.clear();
  for (const CLinkText& link : m_Links) {
    // A link without a command is passed over, so one lying beneath it can still take the click.
    // The first match in the order of adding wins.
    if (!link.Contains(x, y) || !link.m_Command.nCode) continue;
    // Set before the message goes out, so its handler can read which link was clicked.
    m_strClickedLink = link.m_strTarget;
    // The command may close this window: it is sent last, from a copy.
    const SLinkCommand command = link.m_Command;
    Msg(command.nCode, command.nType, command.nData);
    break;
  }
  return true;
}

bool CCtrlWindowS::OnRightButtonUp(int x, int y) {
  GUARD("CCtrlWindowS::OnRightButtonUp");
  m_bRightHeld = 0;
  if (g_GuiHooks.pfnNameStatusWnd() == this) g_GuiHooks.pfnCallNameStatusMenu(1);
  return CCtrlWindowR::OnRightButtonUp(x, y);
}
