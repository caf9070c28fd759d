/*
 * Holds a zoomable view of a map picture and converts between window points, picture pixels and
 * map cells. The centre and the scale are the state, and UpdateViewRect derives m_Shown from them.
 * Drawing, hit tests and the marker read m_Shown, so a change of centre or scale has to be
 * followed by UpdateViewRect. The picture comes through the virtual GetMapPicture, whose default
 * is empty, so the arithmetic has to cope with sizes of zero. Whether the marker follows the
 * pointer is a global flag that the confirm box clears and the constructor or a press on the start
 * picture sets.
 */
#include "house/TransportMapWnd.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "controls/HouseDrawing.h"
#include "model/house/TransportData.h"
#include "engine/game/RootPost.h"
#include "world/GameMap.h"
#include "engine/game/MsgBoxMgr.h"


namespace {

constexpr int kTransportLinearFilter = 20, kTransportPointFilter = 21;
constexpr DWORD kTransportPictureColour = 0xFFFFFFFF;

// A cell's picture coordinate: cells / map cells × picture pixels. A cell far
// outside the map (the fireplace's hits are the server's cells) stays outside
// the picture on its own side: the product is bounded before it becomes an int.
int PictureCoordinate(int cell, int mapCells, int pixels) {
  // A map size of zero would divide by zero. Otherwise cell 250 of 1000 on a picture 2000 pixels
  // wide gives pixel 500.
  if (mapCells <= 0) return 0;
  constexpr double kFarOut = 1e9;
  return static_cast<int>(std::clamp(static_cast<double>(cell) / mapCells * pixels, -kFarOut, kFarOut));
}

// One step of the marker's glide towards the target.
int GlideStep(int from, int to) {
  const int difference = to - from;
  // The division drops the remainder, so a distance under 16 gives 0 and the marker would stop
  // short without the next line. From 100 towards 180 it steps 5, from 100 towards 110 it steps 1.
  int step = difference / CTransportMapWnd::kGlideDivisor;
  if (step == 0 && difference != 0) step = difference > 0 ? 1 : -1;
  return from + step;
}

}  // namespace

void PopTransportConfirm(const char* text, intptr_t okCode, intptr_t cancelCode, uint32_t timeoutMs) {
  g_nTransportMarkerFollow = 0;
  tagMsgBoxInfo info;
  info.strText = text ? text : "";
  info.nOkCode = okCode;
  // A code of 0 means no Cancel button, so 0 cannot serve as a cancel code. The flags are or-ed
  // in, which lets Cancel and the time-out stand together.
  if (cancelCode) {
    info.nCancelCode = cancelCode;
    info.dwFlags |= MSGBOX_CANCEL;
  }
  if (timeoutMs) {
    info.dwTimeOut = timeoutMs;
    info.dwFlags |= MSGBOX_TIMED;
  }
  CMsgBoxMgr::PushMsg(info);
}

CTransportMapWnd::CTransportMapWnd(int viewX, int viewY) : m_nViewX(viewX), m_nViewY(viewY) {
  // The flag outlives the window, so a new one undoes the stop that an earlier confirm box left
  // behind.
  g_nTransportMarkerFollow = 1;
}

CTransportMapWnd::~CTransportMapWnd() = default;

float CTransportMapWnd::FitScale() const {
  const SMapPicture pic = GetMapPicture();
  // The scale counts picture pixels per view pixel, so a larger one shows more. A picture of 986
  // by 1125 in the view of 493 by 375 gives the ratios 2 and 3; the smaller, 2, shows the full
  // width and 750 of the 1125 rows.
  return std::min(static_cast<float>(pic.nHeight) / m_nViewH, static_cast<float>(pic.nWidth) / m_nViewW);
}

void CTransportMapWnd::UpdateViewRect() {
  const SMapPicture pic = GetMapPicture();
  ClampPictureView(m_Shown, m_nCentreX, m_nCentreY, static_cast<int>(m_nViewW * m_fScale),
                   static_cast<int>(m_nViewH * m_fScale), pic.nWidth, pic.nHeight);
}

void CTransportMapWnd::CellToPicture(int cellX, int cellY, int& px, int& py) const {
  const SMapPicture pic = GetMapPicture();
  // Without a map size there is no cell to place: the picture's corner.
  px = PictureCoordinate(cellX, pic.nMapWidth, pic.nWidth);
  py = PictureCoordinate(cellY, pic.nMapHeight, pic.nHeight);
}

void CTransportMapWnd::TargetXY(int cellX, int cellY) {
  CellToPicture(cellX, cellY, m_nCentreX, m_nCentreY);
  const float fit = FitScale();
  // An empty picture gives 0. The old scale then stays, because the draw methods divide by it.
  if (fit > 0) m_fScale = fit;
  // ViewDrag counts from this centre, so a drag under way would otherwise pull the view back to
  // where it started.
  m_nDragCentreX = m_nCentreX;
  m_nDragCentreY = m_nCentreY;
  UpdateViewRect();
}

bool CTransportMapWnd::InView(int x, int y) const {
  x -= m_nViewX + m_nOffsetX;
  y -= m_nViewY + m_nOffsetY;
  return x >= 0 && x < m_nViewW && y >= 0 && y < m_nViewH;
}

bool CTransportMapWnd::ScreenToMap(int x, int y, int& cellX, int& cellY) const {
  x -= m_nViewX + m_nOffsetX;
  y -= m_nViewY + m_nOffsetY;
  if (x < 0 || x >= m_nViewW || y < 0 || y >= m_nViewH) return false;
  const SMapPicture pic = GetMapPicture();
  if (pic.nWidth <= 0 || pic.nHeight <= 0) return false;
  // The point is placed in m_Shown by proportion, then turned into cells. With 0 to 986 shown of a
  // picture 1968 pixels wide and a map of 1000 cells, x = 246 in the view is pixel 492 and so cell
  // 250.
  const float px = static_cast<float>(m_Shown.right - m_Shown.left) * x / m_nViewW + m_Shown.left;
  const float py = static_cast<float>(m_Shown.bottom - m_Shown.top) * y / m_nViewH + m_Shown.top;
  cellX = static_cast<int>(px * pic.nMapWidth / pic.nWidth);
  cellY = static_cast<int>(py * pic.nMapHeight / pic.nHeight);
  return true;
}

void CTransportMapWnd::ZoomBy(float factor) {
  // A factor above 1 zooms out. The lower limit is applied last, so a picture that fits at less
  // than 0.3 ends at 0.3.
  m_fScale *= factor;
  const float fit = FitScale();
  if (m_fScale > fit) m_fScale = fit;
  if (m_fScale < kMinScale) m_fScale = kMinScale;
  int cellX = 0, cellY = 0;
  // m_Shown still describes the view before the zoom here, so the anchor gives the cell the player
  // saw there, and that cell becomes the centre. Updating the rectangle first would pick another
  // cell.
  if (ScreenToMap(kZoomAnchorX, kZoomAnchorY, cellX, cellY)) CellToPicture(cellX, cellY, m_nCentreX, m_nCentreY);
  UpdateViewRect();
}

void CTransportMapWnd::DrawMarker() {
  if (!m_bMarkerActive || m_fScale <= 0) return;
  const SMapPicture pic = GetMapPicture();
  int px = 0, py = 0;
  CellToPicture(m_nMarkerX, m_nMarkerY, px, py);
  if (px < 0 || py < 0 || px >= pic.nWidth || py >= pic.nHeight) return;
  // Going back to view pixels divides by the scale: picture point 500 with the left edge at 100
  // and scale 2 lies 200 pixels into the view.
  const int vx = static_cast<int>((px - m_Shown.left) / m_fScale), vy = static_cast<int>((py - m_Shown.top) / m_fScale);
  if (vx < 0 || vy < 0 || vx >= m_nViewW || vy >= m_nViewH) return;
  m_MarkerEffect.Draw(m_nScreenX + m_nViewX + m_nOffsetX + vx - MARKER_SHIFT,
                      m_nScreenY + m_nViewY + m_nOffsetY + vy - MARKER_SHIFT);
}

void CTransportMapWnd::PointerInWindow(int& x, int& y) const {
  // Without a root both are -1, which lies outside a view whose corner is not negative.
  x = m_pRoot ? m_pRoot->m_nPointerX - m_nScreenX : -1;
  y = m_pRoot ? m_pRoot->m_nPointerY - m_nScreenY : -1;
}

bool CTransportMapWnd::ModalChildUp() const {
  for (CControl* c = FirstChild(); c; c = c->m_pNext) {
    if (c->m_bModal && c->IsShow()) return true;
  }
  return false;
}

void CTransportMapWnd::CreateZoomButtons(int x, int y) {
  CreateButton(x, y, &m_pZoomIn, ZOOM_IN_LOOK, 1, 1, nullptr);
  CreateButton(x + 22, y, &m_pZoomOut, ZOOM_OUT_LOOK, 1, 1, nullptr);
  m_pZoomIn->SetClickSound(ZOOM_SOUND);
  m_pZoomOut->SetClickSound(ZOOM_SOUND);
}

void CTransportMapWnd::ViewPress(int x, int y) {
  if (!InView(x, y)) {
    // While this is set ViewDrag moves nothing and EdgeScroll stays off. Nothing in this class
    // clears it.
    m_bOutsidePress = 1;
    return;
  }
  m_nDragX = x, m_nDragY = y;
  m_nDragCentreX = m_nCentreX, m_nDragCentreY = m_nCentreY;
  if (m_bHintShown && x > m_HintRect.left && x < m_HintRect.right && y > m_HintRect.top && y < m_HintRect.bottom) {
    m_bMarkerActive = 1;
    g_nTransportMarkerFollow = 1;
    m_bHintShown = 0;
  }
}

bool CTransportMapWnd::ViewDrag(int x, int y) {
  if (!InView(x, y)) {
    // -1 means no drag, so returning to the view does not resume it; that takes a new ViewPress.
    m_nDragX = m_nDragY = -1;
    return false;
  }
  if (!m_bOutsidePress && m_nDragX != -1) {
    // The picture follows the hand, so the centre moves the other way: 30 pixels to the right at
    // scale 2 move it 60 to the left. Counting from the press keeps rounding from adding up over
    // many moves.
    m_nCentreX = m_nDragCentreX - static_cast<int>((x - m_nDragX) * m_fScale);
    m_nCentreY = m_nDragCentreY - static_cast<int>((y - m_nDragY) * m_fScale);
    UpdateViewRect();
  }
  return true;
}

void CTransportMapWnd::DrawMapPicture() {
  const SMapPicture pic = GetMapPicture();
  if (!pic.pTex || !g_pGraphic || m_fScale <= 0) return;
  const RECT source = m_Shown;
  g_pGraphic->SetBlendMode(kTransportLinearFilter);
  // The zoom is the inverse of the scale: 0.5 picture pixels per view pixel are drawn at double
  // size.
  g_pGraphic->DrawTextureZoom(m_nScreenX + m_nViewX + m_nOffsetX, m_nScreenY + m_nViewY + m_nOffsetY, pic.pTex,
                              1.0f / m_fScale, 1.0f / m_fScale, kTransportPictureColour, &source);
  g_pGraphic->SetBlendMode(kTransportPointFilter);
}

void CTransportMapWnd::DrawPointerCell(int x, int y) {
  int px = 0, py = 0, cellX = 0, cellY = 0;
  PointerInWindow(px, py);
  if (!ScreenToMap(px, py, cellX, cellY)) return;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%d", cellX, cellY);
  TextOut(x, y, text, HouseHighlightColour(), 0, 0, 0, 1);
}

void CTransportMapWnd::FollowPointer() {
  if (g_nTransportMarkerFollow != 1) return;
  int px = 0, py = 0, cellX = 0, cellY = 0;
  PointerInWindow(px, py);
  if (!ScreenToMap(px, py, cellX, cellY)) {
    const int cx = m_nViewX + m_nOffsetX + m_nViewW / 2, cy = m_nViewY + m_nOffsetY + m_nViewH / 2;
    // This fails without a picture size, and the marker then stays where it is.
    if (!ScreenToMap(cx, cy, cellX, cellY)) return;
  }
  m_nMarkerX = GlideStep(m_nMarkerX, cellX);
  m_nMarkerY = GlideStep(m_nMarkerY, cellY);
}

void CTransportMapWnd::EdgeScroll() {
  if (m_bOutsidePress || m_bLeftHeld || m_bRightHeld || !m_bMarkerActive || !m_bEdgeScroll) return;
  int x = 0, y = 0;
  PointerInWindow(x, y);
  if (!InView(x, y)) return;
  x -= m_nViewX + m_nOffsetX;
  y -= m_nViewY + m_nOffsetY;
  // The step is in picture pixels, about 4 view pixels at any scale. At the smallest scale, 0.3,
  // it is 1.2, cut to 1, so it does not vanish.
  const int step = static_cast<int>(EDGE_STEP * m_fScale);
  int dx = 0, dy = 0;
  // In a view 493 wide the bands are x 0 to 63 and 430 to 492. The axes are tested apart, so a
  // corner scrolls diagonally.
  if (x < EDGE_SCROLL) dx = -step;
  else if (m_nViewW - x < EDGE_SCROLL) dx = step;
  if (y < EDGE_SCROLL) dy = -step;
  else if (m_nViewH - y < EDGE_SCROLL) dy = step;
  if (!dx && !dy) return;
  m_nCentreX += dx;
  m_nCentreY += dy;
  UpdateViewRect();
  g_nCursorKind = SCROLL_CURSOR;
}

void CTransportMapWnd::PopMapNames(const std::vector<STransportMap>& maps, CChoiceEdit* edit) {
  // The choices are filled through static calls, not into the edit, so names pushed for another
  // list have to go first.
  CEditPoper::ClearChoice();
  for (const STransportMap& map : maps) CEditPoper::PushChoice(map.strName.c_str(), -1);
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(edit));
}
