// The extended frame of the skinned window: edges that resize it, a
// horizontal and a vertical divider that the user drags, size limits, and the
// fourteen-piece frame that stretches with the window.
//
// Pieces: 0 top edge, 1 top-right corner, 2 right edge, 3 bottom-right
// corner, 4 bottom edge, 5 bottom-left corner, 6 left edge, 7 top-left corner,
// 8-10 the horizontal divider's left end, middle and right end, 11-13 the
// vertical divider's (drawn by the windows that have one).
#include <algorithm>
#include <cstdlib>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"
#include "gui/CtrlWindowS.h"

// Both reaches are shared by all windows and stay 0 until a framed window sets them from its
// divider pictures; at 0 only the divider's exact line is hit.
BYTE g_byHDividerGrab = 0;
BYTE g_byVDividerGrab = 0;
int g_nFramedWindowCount = 0;

namespace {

// Insets and gaps run clockwise from the top, but the size limits have an order of their own, so
// an index for one array does not fit the other.
enum { INSET_TOP, INSET_RIGHT, INSET_BOTTOM, INSET_LEFT };
enum { LIMIT_MIN_HEIGHT, LIMIT_MAX_WIDTH, LIMIT_MAX_HEIGHT, LIMIT_MIN_WIDTH };
enum { GAP_TOP, GAP_RIGHT, GAP_BOTTOM, GAP_LEFT };
// Bits 0 to 3. DragBorder takes a drag with none of them for a divider drag, so the edge zones
// must keep values in that range.
constexpr DWORD kEdgeZones = 0xF;

DWORD Zone(int zone) { return 1u << zone; }

// A missing picture counts as size 0, so the position sums need no null checks.
int Width(CTexture* tex) { return tex ? tex->GetImageWidth() : 0; }
int Height(CTexture* tex) { return tex ? tex->GetImageHeight() : 0; }

// A divider position kept between its two bounds; the lower bound wins when
// they cross.
WORD ClampDivider(int value, int low, int high) { return static_cast<WORD>(std::max(low, std::min(value, high))); }

}  // namespace

// A divider bit puts its divider at the middle of the current size, so the window should have its
// size first; setting the bit again centres the divider anew.
void CCtrlWindowS::SetStyleEx(int bit) {
  GUARD("CCtrlWindowS::SetStyleEx");
  if (bit < 0 || bit > 31) return;
  if (bit == ZONE_HDIVIDER) m_wDividerY = static_cast<WORD>(m_nHeight / 2);
  if (bit == ZONE_VDIVIDER) m_wDividerX = static_cast<WORD>(m_nWidth / 2);
  // The test for the bit counts each window once, to match the single decrement in
  // ReleaseFramePieces. m_nFirstPiecePic must be set before this, as the fourteen pictures are
  // numbered on from it.
  if (bit == STYLEEX_FRAME && !(m_dwStyleEx & Zone(bit))) {
    g_nFramedWindowCount++;
    for (int i = 0; i < FRAME_PIECES; i++) {
      if (!m_pFramePieces[i]) m_pFramePieces[i] = LoadInterfacePicture(m_nFirstPiecePic + i);
    }
    // Half the divider's thickness plus 4: a middle piece 10 high gives 9, so a divider at 100 is
    // caught from 91 to 109.
    g_byHDividerGrab = static_cast<BYTE>(Height(m_pFramePieces[9]) / 2 + 4);
    g_byVDividerGrab = static_cast<BYTE>(Width(m_pFramePieces[12]) / 2 + 4);
  }
  m_dwStyleEx |= Zone(bit);
}

// Call it once per framed window: the style bit stays set, and each call takes one off the count.
void CCtrlWindowS::ReleaseFramePieces() {
  if (m_dwStyleEx & Zone(STYLEEX_FRAME)) g_nFramedWindowCount--;
  for (CTexture*& piece : m_pFramePieces) {
    if (g_pGraphic) g_pGraphic->DeleteTexture(&piece);
  }
}

void CCtrlWindowS::SetInset(int index, BYTE inset) {
  if (index >= 0 && index < 4) m_byInsets[index] = inset;
}

BYTE CCtrlWindowS::GetInset(int index) const { return index >= 0 && index < 4 ? m_byInsets[index] : 0; }

void CCtrlWindowS::SetSizeLimit(int index, WORD value) {
  if (index >= 0 && index < 4) m_wSizeLimits[index] = value;
}

// A limit of 0 means no limit on that side, and a size equal to a limit is allowed.
bool CCtrlWindowS::IsSizeAllowed(int width, int height) const {
  const WORD* limit = m_wSizeLimits;
  if (limit[LIMIT_MIN_HEIGHT] && height < limit[LIMIT_MIN_HEIGHT]) return false;
  if (limit[LIMIT_MAX_WIDTH] && width > limit[LIMIT_MAX_WIDTH]) return false;
  if (limit[LIMIT_MAX_HEIGHT] && height > limit[LIMIT_MAX_HEIGHT]) return false;
  if (limit[LIMIT_MIN_WIDTH] && width < limit[LIMIT_MIN_WIDTH]) return false;
  return true;
}

// The corner pieces give the bands; without them the bands lie on the insets,
// so that the edge zones of a window without the drawn frame stay at its edges.
void CCtrlWindowS::UpdateFrameBands() {
  CTexture* topLeft = m_pFramePieces[7];
  CTexture* bottomRight = m_pFramePieces[3];
  m_wLeftColumn = static_cast<WORD>(Width(topLeft) + m_byInsets[INSET_LEFT]);
  m_wTopBand = static_cast<WORD>(Height(topLeft) + m_byInsets[INSET_TOP]);
  // Where the right-hand corner pieces begin: width 300, a corner 16 wide and an inset of 2 give
  // 282. The floor of 0 matters in a very small window, where a negative value would wrap to a
  // huge WORD.
  m_wRightColumn = static_cast<WORD>(std::max(0, m_nWidth - Width(bottomRight) - m_byInsets[INSET_RIGHT]));
  m_wBottomRow = static_cast<WORD>(std::max(0, m_nHeight - Height(bottomRight) - m_byInsets[INSET_BOTTOM]));
}

// Takes window-relative coordinates and relies on the bands from the last UpdateFrameBands. Points
// on the insets belong to no zone. Edge zones overlap at the corners, so a point there is in two
// of them and a drag from it moves both edges. With a top band of 18 and a grab of 4, the top zone
// reaches down to y 22.
bool CCtrlWindowS::IsInZone(int x, int y, int zone) const {
  if (x < m_byInsets[INSET_LEFT] || x > m_nWidth - m_byInsets[INSET_RIGHT] || y < m_byInsets[INSET_TOP] ||
      y > m_nHeight - m_byInsets[INSET_BOTTOM])
    return false;
  switch (zone) {
    case ZONE_TOP: return y <= m_wEdgeGrabV + m_wTopBand;
    case ZONE_RIGHT: return x >= m_wRightColumn - m_wEdgeGrabH;
    case ZONE_BOTTOM: return y >= m_wBottomRow - m_wEdgeGrabV;
    case ZONE_LEFT: return x <= m_wLeftColumn + m_wEdgeGrabH;
    case ZONE_HDIVIDER: return std::abs(y - m_wDividerY) <= g_byHDividerGrab;
    case ZONE_VDIVIDER: return std::abs(x - m_wDividerX) <= g_byVDividerGrab;
    default: return false;
  }
}

bool CCtrlWindowS::PointerInActiveZone() const {
  if (!m_dwStyleEx || !m_pRoot) return false;
  const int x = m_pRoot->m_nPointerX - m_nScreenX, y = m_pRoot->m_nPointerY - m_nScreenY;
  for (int zone = 0; zone < ZONE_COUNT; zone++) {
    if ((m_dwStyleEx & Zone(zone)) && IsInZone(x, y, zone)) return true;
  }
  return false;
}

// ---- dragging ----------------------------------------------------------

void CCtrlWindowS::StartBorderDrag(int x, int y) {
  if (!m_dwStyleEx) return;
  // The zone tests below read the bands, which may be older than the window's present size.
  UpdateFrameBands();
  DWORD zones = 0;
  for (int zone = 0; zone < ZONE_COUNT; zone++) {
    if ((m_dwStyleEx & Zone(zone)) && IsInZone(x, y, zone)) zones |= Zone(zone);
  }
  if (!zones) return;
  m_dwDragZones |= zones;
  m_sDragY = static_cast<int16_t>(m_nY);
  m_sDragWidth = static_cast<int16_t>(m_nWidth);
  m_sDragHeight = static_cast<int16_t>(m_nHeight);
  m_sDragX = static_cast<int16_t>(m_nX);
  // Kept in screen coordinates, because window-relative ones would shift as a top or left drag
  // moves the window; DragBorder expects its pointer in the same coordinates.
  m_nDragPointerX = m_nScreenX + x;
  m_nDragPointerY = m_nScreenY + y;
  const int innerHeight = m_wBottomRow - m_wTopBand, innerWidth = m_wRightColumn - m_wLeftColumn;
  // With no room between the bands the ratio is 0, which avoids a division by zero.
  m_fDividerRatios[0] = innerHeight ? static_cast<float>(m_wDividerY) / innerHeight : 0.0f;
  m_fDividerRatios[1] = innerWidth ? static_cast<float>(m_wDividerX) / innerWidth : 0.0f;
  OnDragBorder(7, 1);
}

// Keeps each chosen divider its gap away from the bands: a top band of 18, a bottom row at 282 and
// gaps of 40 allow y 58 to 242. The bands must be current.
void CCtrlWindowS::ClampDividers(bool horizontal, bool vertical) {
  if (horizontal)
    m_wDividerY = ClampDivider(m_wDividerY, m_wTopBand + m_wDividerGaps[GAP_TOP], m_wBottomRow - m_wDividerGaps[GAP_BOTTOM]);
  if (vertical)
    m_wDividerX = ClampDivider(m_wDividerX, m_wLeftColumn + m_wDividerGaps[GAP_LEFT], m_wRightColumn - m_wDividerGaps[GAP_RIGHT]);
}

// Edges move from the geometry and pointer of the drag's start, so the window
// follows the pointer without drifting; dividers move by the pointer's steps.
bool CCtrlWindowS::DragBorder(int px, int py) {
  const int sx = m_nDragPointerX, sy = m_nDragPointerY;
  int x = m_nX, y = m_nY, width = m_nWidth, height = m_nHeight;
  const DWORD zones = m_dwDragZones;
  if (zones & Zone(ZONE_TOP)) {
    // Position and height change by opposite amounts, so the bottom edge stays put: from y 100 and
    // height 200, a pointer 10 higher gives y 90 and height 210, still ending at 300. The left
    // edge works the same way.
    y = m_sDragY + py - sy;
    height = m_sDragHeight + sy - py;
  }
  if (zones & Zone(ZONE_BOTTOM)) height = m_sDragHeight + py - sy;
  if (zones & Zone(ZONE_RIGHT)) width = m_sDragWidth + px - sx;
  if (zones & Zone(ZONE_LEFT)) {
    width = m_sDragWidth + sx - px;
    x = px + m_sDragX - sx;
  }
  if (zones & Zone(ZONE_HDIVIDER)) {
    // Held at 0 before the cast, since a negative position would wrap to a large WORD and be
    // clamped to the wrong end.
    m_wDividerY = static_cast<WORD>(std::max(0, m_wDividerY + py - sy));
    ClampDividers(true, false);
    // The next call then adds only the new step; otherwise the whole distance would be added again
    // each time.
    m_nDragPointerY = py;
  }
  if (zones & Zone(ZONE_VDIVIDER)) {
    m_wDividerX = static_cast<WORD>(std::max(0, m_wDividerX + px - sx));
    ClampDividers(false, true);
    m_nDragPointerX = px;
  }
  // The window itself is still untouched here, so a refused size leaves both its place and its
  // size alone. Moving first would let a left or top drag push the window along at its minimum
  // size.
  if (!zones || !IsSizeAllowed(width, height)) return false;
  if (!(zones & kEdgeZones)) {
    OnDragBorder(4, 0);
    return true;
  }
  // Compared before ReSize, which changes the members they are compared with.
  const bool widthChanged = width != m_nWidth, heightChanged = height != m_nHeight;
  Move(x, y);
  ReSize(width, height);
  // The bands must follow the new size before the dividers are clamped to them.
  UpdateFrameBands();
  ClampDividers(heightChanged, widthChanged);
  return true;
}

// Draw calls this once the button is up. The zones are cleared before the notice, so OnDragBorder
// already sees no drag, and without a drag no notice is sent.
void CCtrlWindowS::EndBorderDrag() {
  if (m_dwDragZones) {
    m_dwDragZones = 0;
    OnDragBorder(7, 0);
  }
  m_sDragY = m_sDragWidth = m_sDragHeight = m_sDragX = 0;
  m_nDragPointerX = m_nDragPointerY = 0;
  m_fDividerRatios[0] = m_fDividerRatios[1] = 0.0f;
}

// ---- drawing ----------------------------------------------------------

void CCtrlWindowS::DrawFramePieces() {
  GUARD("CCtrlWindowS::DrawFramePieces");
  if (!g_pGraphic) return;
  // Has to come first: the hover test and the piece positions below read the bands, and Draw's
  // later cursor test uses them too.
  UpdateFrameBands();
  const int f = m_byInsets[INSET_LEFT], g = m_byInsets[INSET_TOP];
  const int r = m_nWidth - m_byInsets[INSET_RIGHT], b = m_nHeight - m_byInsets[INSET_BOTTOM];
  DWORD hovered = 0;
  if (m_pRoot) {
    const int px = m_pRoot->m_nPointerX - m_nScreenX, py = m_pRoot->m_nPointerY - m_nScreenY;
    for (int zone = 0; zone < ZONE_COUNT; zone++) {
      if ((m_dwStyleEx & Zone(zone)) && IsInZone(px, py, zone)) hovered |= Zone(zone);
    }
  }
  const DWORD highlight = g_EngineSettings.InterfaceColor(2);
  // A corner passes two zones and lights up when either of its edges is hovered.
  auto colour = [&](DWORD zones) { return (hovered & zones) ? highlight : 0xFFFFFFFF; };
  const DWORD top = Zone(ZONE_TOP), right = Zone(ZONE_RIGHT), bottom = Zone(ZONE_BOTTOM), left = Zone(ZONE_LEFT);
  auto piece = [&](int i, int x, int y, DWORD zones) { DrawTex(x, y, m_pFramePieces[i], colour(zones)); };
  // A piece stretched from (x, y) to the end position along one axis.
  auto stretched = [&](int i, int x, int y, int end, bool across, DWORD zones) {
    CTexture* tex = m_pFramePieces[i];
    const int size = across ? Width(tex) : Height(tex), length = end - (across ? x : y);
    // A missing picture or an empty span draws nothing, and the scale never divides by 0. A span
    // of 264 with a picture 8 long gives a scale of 33.
    if (!tex || size <= 0 || length <= 0) return;
    const float scale = static_cast<float>(length) / size;
    g_pGraphic->DrawTextureZoom(m_nScreenX + x, m_nScreenY + y, tex, across ? scale : 1.0f, across ? 1.0f : scale,
                                colour(zones), nullptr);
  };
  // Drawn before the pieces, so that they lie over the edge of the background.
  g_pGraphic->FillRect(m_dwBackColor, m_nScreenX + f + 2, m_nScreenY + g + 2, m_nScreenX + r - 2, m_nScreenY + b - 2);
  piece(7, f, g, top | left);
  piece(3, m_wRightColumn, m_wBottomRow, right | bottom);
  piece(1, m_wRightColumn, g, top | right);
  piece(5, f, m_wBottomRow, bottom | left);
  stretched(6, f, m_wTopBand, m_wBottomRow, false, left);
  stretched(0, m_wLeftColumn, g, m_wRightColumn, true, top);
  stretched(2, r - Width(m_pFramePieces[2]), m_wTopBand, m_wBottomRow, false, right);
  stretched(4, m_wLeftColumn, b - Height(m_pFramePieces[4]), m_wRightColumn, true, bottom);
  if (!(m_dwStyleEx & Zone(ZONE_HDIVIDER))) return;
  const DWORD divider = Zone(ZONE_HDIVIDER);
  CTexture* leftEnd = m_pFramePieces[8];
  CTexture* rightEnd = m_pFramePieces[10];
  // The right end is placed back from the right column by its own width, and the middle piece is
  // stretched to meet it. Each piece is centred on m_wDividerY by half its own height.
  const int rightStart = m_wRightColumn - Width(rightEnd);
  piece(8, m_wLeftColumn, m_wDividerY - Height(leftEnd) / 2, divider);
  stretched(9, m_wLeftColumn + Width(leftEnd), m_wDividerY - Height(m_pFramePieces[9]) / 2, rightStart, true, divider);
  piece(10, rightStart, m_wDividerY - Height(rightEnd) / 2, divider);
}
