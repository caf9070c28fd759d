/*
 * Supplies the shared behaviour of nested panels: a page picture, a close button, dragging, focus
 * and linked movement. Draw paints the picture, then the derived class's OnDraw, then the child
 * controls. Tab links are kept on both sides, a holder pointer in the target and a target list in
 * the holder, and both must change together. Closing is passed on as a frame message, while focus
 * is negotiated with the top child recorded in g_pRestaurantWnd.
 */
#include "restaurant/RestaurantContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "restaurant/RestaurantWnd.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantContainer, CControlContainer, "CRestaurantContainer", 1);

namespace {


constexpr intptr_t kCloseChild = 101;
constexpr int kCloseSound = 4;
constexpr int kBarLeft = 8984, kBarMiddle = 8985, kBarRight = 8986;
constexpr int kProgressBack = 8086, kProgressFill = 8087;
// The size that DrawProgressBar divides by to get its zoom factors.
constexpr float kProgressWidth = 201.0f, kProgressHeight = 10.0f;

}  // namespace

CRestaurantContainer::~CRestaurantContainer() {
  GuardedCall("CRestaurantContainer::~CRestaurantContainer", __LINE__, [this] {
    if (g_pGraphic && m_pBackTex) g_pGraphic->DeleteTexture(&m_pBackTex);
    m_pBackTex = nullptr;
    // Takes this container out of its holder's list, so the holder's MoveDelta cannot reach it
    // after it is gone.
    SetTabHolder(nullptr);
    // The pointers are cleared directly because SetTabHolder would remove entries from
    // m_TabTargets while this loop walks it.
    for (CRestaurantContainer* target : m_TabTargets) target->m_pTabHolder = nullptr;
    m_TabTargets.clear();
    // Otherwise the restaurant window would keep a pointer to a destroyed container and call
    // KillFocus on it at the next focus change.
    if (g_pRestaurantWnd && g_pRestaurantWnd->GetTopChild() == this) g_pRestaurantWnd->SetTopChild(nullptr);
  });
}

void CRestaurantContainer::SetBotton(CCtrlButtonS*& button, BYTE show, BYTE enable) {
  if (!button) return;
  button->SetShow(show);
  button->SetEnable(enable);
}

void CRestaurantContainer::SetCloseButton(int x, int y, int style) {
  GUARD("CRestaurantContainer::SetCloseButton");
  // SwitchToPage runs OnCreate again while the close button is kept, so a repeated call leaves the
  // existing button and its position alone.
  if (m_pCloseButton) return;
  m_pCloseButton = new CCtrlButtonS;
  m_pCloseButton->SetClickSound(kCloseSound);
  AddControl(m_pCloseButton, -1);
  m_pCloseButton->Create(this, x, y, style, 1);
}

void CRestaurantContainer::OnCloseButton() {
  CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, kCloseChild, reinterpret_cast<intptr_t>(this), RootFrame());
}

void CRestaurantContainer::OnCloseSelfControl() {
  // A container parent is asked first, so that its OnCloseChildControl can also clear its own
  // pointers. Another kind of control container removes the child directly; with neither, nothing
  // happens.
  if (auto* parent = dynamic_cast<CRestaurantContainer*>(m_pParent)) parent->OnCloseChildControl(this);
  else if (auto* holder = dynamic_cast<CControlContainer*>(m_pParent)) {
    CControl* self = this;
    holder->RemoveControl(&self);
  }
}

void CRestaurantContainer::OnCloseChildControl(CControl* child) {
  if (!child) return;
  // Cleared before the removal, so that Msg does not compare clicks with a button that is gone.
  if (child == m_pCloseButton) m_pCloseButton = nullptr;
  RemoveControl(&child);
}

bool CRestaurantContainer::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantContainer::Msg");
  if (code == CN_CLICK && m_pCloseButton && data == reinterpret_cast<intptr_t>(m_pCloseButton)) {
    OnCloseButton();
    return true;
  }
  return CControl::Msg(code, type, data);
}

void CRestaurantContainer::Draw() {
  GUARD("CRestaurantContainer::Draw");
  // A hidden container skips OnDraw too, including any state a derived class updates there.
  if (!m_bVisible) return;
  if (g_pGraphic && m_pBackTex) g_pGraphic->DrawTex(m_nScreenX, m_nScreenY, m_pBackTex, 0xFFFFFFFF);
  OnDraw();
  DrawControls();
}

bool CRestaurantContainer::OnLeftButtonDown(int x, int y) {
  m_nPressX = x;
  m_nPressY = y;
  return CControlContainer::OnLeftButtonDown(x, y);
}

bool CRestaurantContainer::OnMouseMove(int x, int y) {
  GUARD("CRestaurantContainer::OnMouseMove");
  if (!m_bLeftHeld || m_bFixed || !m_pParent) return true;
  // The window follows the distance from the press point: at x 200, pressed at 50 with the cursor
  // now at 58, it goes to 208.
  int nx = std::max(0, m_nX - m_nPressX + x);
  int ny = std::max(0, m_nY - m_nPressY + y);
  // The right and bottom limits are applied after the zero limit and win: in a parent 800 wide, a
  // window 600 wide stops at 200, and one wider than the parent gets a negative position.
  if (nx + m_nWidth > m_pParent->m_nWidth) nx = m_pParent->m_nWidth - m_nWidth;
  if (ny + m_nHeight > m_pParent->m_nHeight) ny = m_pParent->m_nHeight - m_nHeight;
  if (nx == m_nX && ny == m_nY) {
    Move(nx, ny);
    return true;
  }
  // A held container moves its holder instead, whose MoveDelta carries all its targets, this one
  // included, by the same distance.
  CRestaurantContainer* mover = m_pTabHolder ? m_pTabHolder : this;
  mover->MoveDelta(nx - m_nX, ny - m_nY);
  return true;
}

bool CRestaurantContainer::SetFocus() {
  GUARD("CRestaurantContainer::SetFocus");
  if (!m_pRoot || !g_pRestaurantWnd) return false;
  if (m_bFocusToParent) {
    if (!m_pParent) return false;
    CControl::SetFocus();
    return m_pParent->SetFocus();
  }
  CControl* top = g_pRestaurantWnd->GetTopChild();
  // The present top child may refuse to give up the focus, and an exception from it counts as a
  // refusal. In both cases the recorded top child stays as it was.
  if (top && top != this) {
    bool agreed = false;
    try {
      agreed = top->KillFocus(this);
    } catch (...) {
      DebugPrint("%s(%d):0x%p,0x%p\n", "RestaurantContainer", __LINE__, static_cast<void*>(top),
                 static_cast<void*>(this));
      return false;
    }
    if (!agreed) return false;
  }
  CControl::SetFocus();
  g_pRestaurantWnd->SetTopChild(this);
  m_bFocused = 1;
  OnSetFocus();
  return true;
}

void CRestaurantContainer::MoveScreen(int x, int y) {
  m_nScreenX = x;
  m_nScreenY = y;
  // Move takes a position relative to the parent: screen x 250 under a parent at 100 becomes 150.
  Move(x - (m_pParent ? m_pParent->m_nScreenX : 0), y - (m_pParent ? m_pParent->m_nScreenY : 0));
}

void CRestaurantContainer::MoveToParentCenter() {
  if (!m_pParent) return;
  Move((m_pParent->m_nWidth - m_nWidth) / 2, (m_pParent->m_nHeight - m_nHeight) / 2);
}

int CRestaurantContainer::GetPageTexOf(int page) const {
  auto it = m_PageTex.find(page);
  // 0 stands for a page with no recorded picture.
  return it == m_PageTex.end() ? 0 : it->second;
}

void CRestaurantContainer::SetPageTex(int picture, int page) {
  GUARD("CRestaurantContainer::SetPageTex");
  if (g_pGraphic && m_pBackTex) g_pGraphic->DeleteTexture(&m_pBackTex);
  m_pBackTex = nullptr;
  // emplace leaves an existing entry alone, so the load below uses the recorded picture and not
  // necessarily the argument: after 8510 for page 0, a call with 8518 for page 0 loads 8510 again.
  m_PageTex.emplace(page, static_cast<WORD>(picture));
  m_nPage = page;
  m_pBackTex = LoadInterfacePicture(GetPageTexOf(page));
  // If loading fails the size stays unchanged, and the caller must set one itself.
  if (m_pBackTex) ReSize(m_pBackTex->GetWidth(), m_pBackTex->GetHeight());
}

bool CRestaurantContainer::SwitchToPage(int page) {
  GUARD("CRestaurantContainer::SwitchToPage");
  // m_nPageCount starts at 0, so a derived class has to set it before it can switch to a page
  // above 0.
  if (page == m_nPage || page >= m_nPageCount) return false;
  RemoveBodyChildControl();
  // The page is set before OnCreate, so that the rebuild can read the new number.
  m_nPage = page;
  OnCreate();
  return true;
}

void CRestaurantContainer::RemoveBodyChildControl() {
  CControl* child = m_pFirstChild;
  while (child) {
    // The next sibling is read first, since removal takes the child out of the list.
    CControl* next = child->m_pNext;
    if (child != m_pCloseButton) RemoveControl(&child);
    child = next;
  }
}

void CRestaurantContainer::SetTabHolder(CRestaurantContainer* holder) {
  // Only the old holder's list is updated here; AddTabTarget enters the target in the new one.
  if (m_pTabHolder) m_pTabHolder->m_TabTargets.remove(this);
  m_pTabHolder = holder;
}

bool CRestaurantContainer::AddTabTarget(CRestaurantContainer* target) {
  if (!target || target == this) return false;
  if (std::find(m_TabTargets.begin(), m_TabTargets.end(), target) != m_TabTargets.end()) return false;
  target->SetTabHolder(this);
  // The offset is the target's own width, so two containers of equal width stand side by side.
  target->MoveScreen(m_nScreenX + target->m_nWidth, m_nScreenY);
  m_TabTargets.push_back(target);
  return true;
}

void CRestaurantContainer::MoveDelta(int dx, int dy) {
  for (CRestaurantContainer* target : m_TabTargets) target->Move(target->m_nX + dx, target->m_nY + dy);
  Move(m_nX + dx, m_nY + dy);
}

void CRestaurantContainer::DrawHBar(int x, int y, int width, DWORD colour) {
  if (!g_pGraphic) return;
  if (CTexture* left = GetInterfaceTex(kBarLeft)) g_pGraphic->DrawTex(m_nScreenX + x, m_nScreenY + y, left, colour);
  if (CTexture* middle = GetInterfaceTex(kBarMiddle)) {
    // The end pieces take 4 pixels each and the middle is stretched between them: a width of 108
    // leaves 100, a zoom of 50, which fits a picture 2 pixels wide.
    g_pGraphic->DrawTextureZoom(m_nScreenX + x + 4, m_nScreenY + y, middle, (width - 8) * 0.5f, 1.0f, colour, nullptr);
  }
  if (CTexture* right = GetInterfaceTex(kBarRight)) {
    g_pGraphic->DrawTex(m_nScreenX + x + width - 4, m_nScreenY + y, right, colour);
  }
}

void CRestaurantContainer::DrawProgressBar(int x, int y, int width, int height, float ratio) {
  if (!g_pGraphic) return;
  if (CTexture* back = GetInterfaceTex(kProgressBack)) {
    g_pGraphic->DrawTextureZoom(m_nScreenX + x, m_nScreenY + y, back, width / kProgressWidth, height / kProgressHeight,
                                0xFFFFFFFF, nullptr);
  }
  // A ratio this small draws the background alone. Nothing limits the ratio from above, so callers
  // keep it within 1 or the fill runs past the background.
  if (ratio <= 0.001f) return;
  if (CTexture* fill = GetInterfaceTex(kProgressFill)) {
    g_pGraphic->DrawTextureZoom(m_nScreenX + x, m_nScreenY + y, fill, width * ratio / kProgressWidth,
                                height / kProgressHeight, 0xFFFFFFFF, nullptr);
  }
}

void CRestaurantContainer::DrawPlainPanel() {
  // The leading :: picks the free function; without it the name would resolve to this member,
  // which takes no arguments.
  if (!m_pBackTex) ::DrawPlainPanel(m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight);
}

std::string CRestaurantContainer::PayoffTip(int index, DWORD value, bool daily) {
  char text[96];
  if (!daily) {
    std::snprintf(text, sizeof text, "收入：%u资金", value);
  } else if (index == 0) {
    std::snprintf(text, sizeof text, "前天 20:00--24:00\n收入：%u资金", value);
  } else {
    // Index 1 gives 0:00--4:00, index 3 gives 8:00--12:00 and index 6 gives 20:00--24:00.
    std::snprintf(text, sizeof text, "昨日 %d:00--%d:00\n收入：%u资金", 4 * index - 4, 4 * index, value);
  }
  return text;
}

int CRestaurantContainer::HitCurvePoint(const std::vector<CurvePoint>& points, size_t values) {
  if (!g_pInput) return -1;
  const float x = static_cast<float>(g_pInput->GetCursorX()), y = static_cast<float>(g_pInput->GetCursorY());
  // Stopping at the shorter of the two counts makes a returned index valid for the values as well,
  // which DrawPointTips relies on. Where points overlap, the earlier one wins.
  for (size_t i = 0; i < points.size() && i < values; i++) {
    if (std::fabs(points[i].x - x) < 5 && std::fabs(points[i].y - y) < 5) return static_cast<int>(i);
  }
  return -1;
}

void CRestaurantContainer::DrawPointTips(const std::vector<CurvePoint>& points, const std::vector<DWORD>& values,
                                          bool daily) {
  const int hit = HitCurvePoint(points, values.size());
  if (hit < 0) return;
  SetTips(PayoffTip(hit, values[static_cast<size_t>(hit)], daily).c_str());
  if (RootWindow()) RootFrame()->SetCursorType(-1, this);
}
