/*
 * Runs windows that have several pages and a normal and a switched look. CCtrlWindowQ loads the
 * pictures of all its pages in Create and picks among them, while CCtrlWindowR holds one back
 * picture and loads another when the page, the state or the colour variant changes. A press in a
 * page zone leads to SwitchToPage, which deletes the body controls, takes the new page's size and
 * calls OnCreate to build the new body. Clicks on the close and switch buttons arrive through Msg;
 * those two buttons outlive a page change.
 */
#include "gui/CtrlWindowQ.h"

#include <algorithm>

#include "engine/core/ConfigData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/EngineSettings.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "gui/TextContext.h"
#include "gui/GuiHooks.h"

namespace {

int ImageWidth(CTexture* tex) { return tex ? tex->GetImageWidth() : 0; }
int ImageHeight(CTexture* tex) { return tex ? tex->GetImageHeight() : 0; }

bool IsFrom(intptr_t data, const CControl* button) {
  // The null check matters: a click message with data 0 would otherwise match a button that was
  // never set.
  return button && data == reinterpret_cast<intptr_t>(button);
}

}  // namespace

// ---- CCtrlWindowQ ----------------------------------------------------------

CCtrlWindowQ::CCtrlWindowQ() {
  m_nKind = CTRL_WINDOWQ;
  if (g_pInput) {
    m_nLastPointerX = g_pInput->GetCursorX();
    m_nLastPointerY = g_pInput->GetCursorY();
  }
}

CCtrlWindowQ::~CCtrlWindowQ() {
  GuardedCall("CCtrlWindowQ::~CCtrlWindowQ", __LINE__, [this] {
    for (CTexture*& tex : m_Pictures) {
      if (g_pGraphic) g_pGraphic->DeleteTexture(&tex);
    }
    m_Pictures.clear();
    m_PageRects.clear();
  });
}

bool CCtrlWindowQ::Create(CControl* parent, int x, int y, int firstPic, int pageCount, int page) {
  GUARD("CCtrlWindowQ::Create");
  // The pictures lie page after page, and PagePicture finds one at page * PICS_PER_PAGE + kind.
  // One that did not load must keep its slot, or the later ones would shift. They are appended, so
  // Create is meant to run once.
  for (int i = 0; i < PICS_PER_PAGE * pageCount; i++) m_Pictures.push_back(LoadInterfacePicture(firstPic + i));
  m_nPageCount = pageCount;
  m_nCurPage = page < pageCount ? page : 0;
  CTexture* normal = PagePicture(PIC_NORMAL);
  const int width = ImageWidth(normal), height = ImageHeight(normal);
  SplitPageRects(width, height);
  return CControl::Create(parent, x, y, width, height, m_dwStyle | CS_BUTTON, 0xFFFFFFFF, nullptr);
}

CTexture* CCtrlWindowQ::PagePicture(int kind) const {
  const size_t index = static_cast<size_t>(m_nCurPage) * PICS_PER_PAGE + kind;
  return m_nCurPage >= 0 && index < m_Pictures.size() ? m_Pictures[index] : nullptr;
}

void CCtrlWindowQ::SplitPageRects(int width, int height) {
  m_PageRects.clear();
  for (int i = 0; i < m_nPageCount; i++) {
    // Multiplying before dividing leaves no gaps: a width of 100 and 3 pages give 0-33, 33-66 and
    // 66-100. Each zone has the full height until SetPageRect narrows it.
    m_PageRects.push_back(RECT{width * i / m_nPageCount, 0, width * (i + 1) / m_nPageCount, height});
  }
}

void CCtrlWindowQ::SetPageRect(int page, int left, int top, int right, int bottom) {
  if (page < 0 || page >= m_nPageCount || page >= static_cast<int>(m_PageRects.size())) return;
  m_PageRects[page] = RECT{left, top, right, bottom};
}

void CCtrlWindowQ::SetSwitchButton(int x, int y, int picBase) {
  GUARD("CCtrlWindowQ::SetSwitchButton");
  CCtrlButton* button = new CCtrlButton;
  // The kept pointer is how Msg knows the button's clicks, how RemoveBodyChildControl spares it
  // and how Draw still shows it in the switched state.
  m_pQSwitchButton = button;
  AddControl(button, -1);
  button->Create(this, x, y, picBase, 1);
}

void CCtrlWindowQ::SetCloseButton(int x, int y, int picBase) {
  GUARD("CCtrlWindowQ::SetCloseButton");
  CCtrlButton* button = new CCtrlButton;
  m_pQCloseButton = button;
  AddControl(button, -1);
  button->Create(this, x, y, picBase, 0);
}

bool CCtrlWindowQ::ClickedFrameButton(UINT code, intptr_t data, const CControl* closeButton,
                                      const CControl* switchButton) {
  if (code != CN_CLICK) return false;
  if (IsFrom(data, closeButton)) {
    OnClickCloseButton();
    return true;
  }
  if (IsFrom(data, switchButton)) {
    OnClickSwitchButton();
    return true;
  }
  return false;
}

bool CCtrlWindowQ::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlWindowQ::Msg");
  if (ClickedFrameButton(code, data, m_pQCloseButton, m_pQSwitchButton)) return true;
  return CControl::Msg(code, param, data);
}

void CCtrlWindowQ::DeleteChildrenBut(const CControl* keep1, const CControl* keep2) {
  for (CControl* c = m_pFirstChild; c;) {
    // Taken before the deletion, after which c can no longer be read.
    CControl* next = c->m_pNext;
    if (c != keep1 && c != keep2) DeleteControl(c);
    c = next;
  }
}

void CCtrlWindowQ::RemoveBodyChildControl() {
  GUARD("CCtrlWindowQ::RemoveBodyChildControl");
  DeleteChildrenBut(m_pQSwitchButton, m_pQCloseButton);
}

int CCtrlWindowQ::PageZoneAt(int x, int y) const {
  for (int i = 0; i < static_cast<int>(m_PageRects.size()); i++) {
    const RECT& r = m_PageRects[i];
    // The left and top edges are outside, the right and bottom ones inside, so x = 33 on the
    // border of 0-33 and 33-66 belongs to the first. Where zones overlap, the lower page wins.
    if (r.left < x && x <= r.right && r.top < y && y <= r.bottom) return i;
  }
  return -1;
}

int CCtrlWindowQ::PointInPage(int x, int y) {
  if (int page = PageZoneAt(x, y); page >= 0) return page;
  CTexture* first = m_Pictures.empty() ? nullptr : m_Pictures[0];
  return first && y < first->GetImageHeight() ? -1 : -2;
}

void CCtrlWindowQ::SwitchToPage(int page) {
  GUARD("CCtrlWindowQ::SwitchToPage");
  if (page == m_nCurPage || page >= m_nPageCount) return;
  // The order matters: the old body goes first, then the page number changes, since PagePicture
  // reads it, and OnCreate comes last to build for the new page and size. Pointers a derived class
  // keeps to body controls are dead after this call.
  RemoveBodyChildControl();
  m_nCurPage = page;
  CTexture* pic = PagePicture(m_nState == STATE_NORMAL ? PIC_NORMAL : PIC_SWITCHED);
  ReSize(ImageWidth(pic), ImageHeight(pic));
  OnCreate();
}

void CCtrlWindowQ::OnClickSwitchButton() {
  GUARD("CCtrlWindowQ::OnClickSwitchButton");
  m_nState = m_nState == STATE_NORMAL ? STATE_SWITCHED : STATE_NORMAL;
  CTexture* pic = PagePicture(m_nState == STATE_NORMAL ? PIC_NORMAL : PIC_SWITCHED);
  ReSize(ImageWidth(pic), ImageHeight(pic));
}

bool CCtrlWindowQ::OnLeftButtonDown(int x, int y) {
  GUARD("CCtrlWindowQ::OnLeftButtonDown");
  const int page = PointInPage(x, y);
  m_bDragging = 1;
  if (page >= 0) SwitchToPage(page);
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlWindowQ::OnLeftButtonUp(int x, int y) {
  m_bDragging = 0;
  return CControl::OnLeftButtonUp(x, y);
}

void CCtrlWindowQ::ReleaseReleasedButtons() {
  if (!g_pInput) return;
  // The button may have been let go where this window got no button-up, so the held flags are
  // checked against the real button state.
  if (m_bLeftHeld && !g_pInput->IsLButtonDown()) m_bLeftHeld = 0;
  if (m_bRightHeld && !g_pInput->IsRButtonDown()) m_bRightHeld = 0;
}

bool CCtrlWindowQ::PointerMoved(int& dx, int& dy) {
  if (!g_pInput) return false;
  const int px = g_pInput->GetCursorX(), py = g_pInput->GetCursorY();
  dx = px - m_nLastPointerX;
  dy = py - m_nLastPointerY;
  m_nLastPointerX = px;
  m_nLastPointerY = py;
  return dx || dy;
}

bool CCtrlWindowQ::OnMouseMove(int, int) {
  GUARD("CCtrlWindowQ::OnMouseMove");
  g_nCursorKind = 1;
  if (m_bFixed) return true;
  ReleaseReleasedButtons();
  int dx = 0, dy = 0;
  // PointerMoved stands first so that it records the pointer even when nothing is dragged. If the
  // pointer goes from 100 to 140 freely and then drags to 145, the window moves by 5, not 45.
  if (PointerMoved(dx, dy) && m_bDragging && m_bLeftHeld) Move(m_nX + dx, m_nY + dy);
  return true;
}

int CCtrlWindowQ::KindControlColor() const {
  return g_EngineSettings.ControlColor(m_nKind);
}

void CCtrlWindowQ::Draw() {
  GUARD("CCtrlWindowQ::Draw");
  if (!m_bVisible) return;
  m_dwBackColor = 0xE6FFFFFF;
  // The colour setting serves as a tint for the page picture only; the overlay is drawn untinted.
  // The default of -1 becomes 0xFFFFFFFF, which is opaque white.
  const DWORD tint = static_cast<DWORD>(KindControlColor());
  if (m_nState == STATE_NORMAL) {
    DrawTex(0, 0, PagePicture(PIC_NORMAL), tint);
    DrawTex(0, 0, PagePicture(PIC_NORMAL_OVERLAY), 0xFFFFFFFF);
    CControlContainer::Draw();
    return;
  }
  DrawTex(0, 0, PagePicture(PIC_SWITCHED), tint);
  DrawTex(0, 0, PagePicture(PIC_SWITCHED_OVERLAY), 0xFFFFFFFF);
  // Other children still exist in the switched state but are not drawn.
  DrawControl(m_pQSwitchButton);
  DrawControl(m_pQCloseButton);
}

// ---- CCtrlWindowR ----------------------------------------------------------

CCtrlWindowR::CCtrlWindowR() {
  m_nKind = CTRL_WINDOWR;
  static const int kKinds[COLOR_COUNT] = {6, 4, 0, 1, 2, 3};
  for (int i = 0; i < COLOR_COUNT; i++) {
    m_dwColors[i] = g_EngineSettings.Color(CTextColor::GetColorIndex(kKinds[i]));
  }
}

CCtrlWindowR::~CCtrlWindowR() { m_AlwaysDraw.clear(); }

void CCtrlWindowR::UpdateVariant() {
  const int color = KindControlColor();
  // Colours 1 to 3 choose variants 0 to 2 if the window has that many. With two variants, colour 2
  // gives 1, while 3 and -1 give 0.
  m_nVariant = color >= 1 && color <= 3 && color - 1 < m_nVariantCount ? color - 1 : 0;
}

int CCtrlWindowR::PagePictureId() const {
  // Each page has its normal variants followed by its switched ones. With base 1000 and 3
  // variants, page 1 switched in variant 2 is 1000 + 6 + 3 + 2 = 1011.
  return m_nFrameBase + m_nVariantCount * m_nCurPage * 2 + (m_nState == STATE_NORMAL ? 0 : m_nVariantCount) +
         m_nVariant;
}

// The first picture argument is ignored: m_nFrameBase and m_nVariantCount supply the picture
// number, so they must be set before this call.
bool CCtrlWindowR::Create(CControl* parent, int x, int y, int, int pageCount, int page) {
  GUARD("CCtrlWindowR::Create");
  m_nPageCount = pageCount;
  m_nCurPage = page < pageCount ? page : 0;
  UpdateVariant();
  CTexture* back = LoadInterfacePicture(PagePictureId());
  const int width = ImageWidth(back), height = ImageHeight(back);
  SplitPageRects(width, height);
  const DWORD style = back ? CS_BUTTON | CS_OWNBACK | CS_TEXBACK : CS_BUTTON | CS_NOBACK;
  return CControl::Create(parent, x, y, width, height, style, 0xFFFFFFFF, back);
}

void CCtrlWindowR::LoadPage() {
  GUARD("CCtrlWindowR::LoadPage");
  UpdateVariant();
  CTexture* back = LoadInterfacePicture(PagePictureId());
  // The old picture goes under the old style, which owns it when it was one.
  SetBack(0xFFFFFFFF, back);
  m_dwStyle = back ? CS_BUTTON | CS_OWNBACK | CS_TEXBACK : CS_BUTTON | CS_NOBACK;
  ReSize(ImageWidth(back), ImageHeight(back));
  OnPageLoaded(m_nVariant);
}

bool CCtrlWindowR::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlWindowR::Msg");
  if (ClickedFrameButton(code, data, m_pCloseButton, m_pSwitchButton)) return true;
  return CControl::Msg(code, param, data);
}

void CCtrlWindowR::RemoveBodyChildControl() {
  GUARD("CCtrlWindowR::RemoveBodyChildControl");
  DeleteChildrenBut(m_pSwitchButton, m_pCloseButton);
}

int CCtrlWindowR::PointInPage(int x, int y) {
  if (int page = PageZoneAt(x, y); page >= 0) return page;
  return m_pBackTex && y < m_pBackTex->GetImageHeight() ? -1 : -2;
}

void CCtrlWindowR::SwitchToPage(int page) {
  GUARD("CCtrlWindowR::SwitchToPage");
  if (page == m_nCurPage || page >= m_nPageCount) return;
  RemoveBodyChildControl();
  m_nCurPage = page;
  LoadPage();
  OnCreate();
}

void CCtrlWindowR::OnClickSwitchButton() {
  GUARD("CCtrlWindowR::OnClickSwitchButton");
  // The state follows the button's own on flag rather than being toggled, so the two agree. A
  // switch button of another class leaves the state as it was, and the page is just reloaded.
  if (m_pSwitchButton && m_pSwitchButton->IsKindOf(&CCtrlButtonR::s_TagClass)) {
    m_nState = static_cast<CCtrlButtonR*>(m_pSwitchButton)->IsOn() ? STATE_SWITCHED : STATE_NORMAL;
  }
  LoadPage();
}

void CCtrlWindowR::AddAlwaysDraw(CControl* control) {
  // A control is listed once, so it is drawn once a frame. The list holds bare pointers: take a
  // control off it before deleting it.
  if (std::find(m_AlwaysDraw.begin(), m_AlwaysDraw.end(), control) == m_AlwaysDraw.end())
    m_AlwaysDraw.push_back(control);
}

void CCtrlWindowR::RemoveAlwaysDraw(CControl* control) {
  if (!control) {
    m_AlwaysDraw.clear();
    return;
  }
  m_AlwaysDraw.erase(std::remove(m_AlwaysDraw.begin(), m_AlwaysDraw.end(), control), m_AlwaysDraw.end());
}

void CCtrlWindowR::SetFocusGood(tagGood* good, BYTE clearWhenEmpty) {
  m_pFocusGoodEx = nullptr;
  // Without clearWhenEmpty, an item with serial 0 is kept and still passed to the hook. The null
  // test comes first because the hook reads the item's serial.
  if (clearWhenEmpty && (!good || g_GuiHooks.pfnItemSerial(good) == 0)) {
    m_pFocusGood = nullptr;
    return;
  }
  m_pFocusGood = good;
  if (good) g_GuiHooks.pfnSetFocusItem(good);
}

void CCtrlWindowR::SetFocusGoodEx(void* record, BYTE clearWhenEmpty) {
  m_pFocusGood = nullptr;
  const BYTE* bytes = static_cast<const BYTE*>(record);
  // A record counts as empty when its first two bytes are both 0; 0 and 1 is not empty. Unlike
  // SetFocusGood, no hook is told.
  const bool empty = !bytes || (bytes[0] == 0 && bytes[1] == 0);
  m_pFocusGoodEx = empty && clearWhenEmpty ? nullptr : record;
}

void CCtrlWindowR::ClearFocusGood() {
  m_pFocusGood = nullptr;
  m_pFocusGoodEx = nullptr;
}

void CCtrlWindowR::DrawAlwaysDrawn() {
  for (CControl* c : m_AlwaysDraw) DrawControl(c);
}

void CCtrlWindowR::Draw() {
  GUARD("CCtrlWindowR::Draw");
  // The window follows a change of the colour scheme. Only a change of the
  // variant reloads: the default colour (-1) must not reload every frame.
  const int variant = m_nVariant;
  UpdateVariant();
  if (m_nVariant != variant) LoadPage();
  if (m_nState == STATE_NORMAL) {
    CControlContainer::Draw();
    return;
  }
  // In the switched state only the window itself and the listed controls are drawn, in the order
  // they were added.
  CControl::Draw();
  DrawAlwaysDrawn();
}
