/*
 * Keeps a thumb's pixel place along a bar and converts it to a position in 0..m_nRange and back.
 * No position is stored: GetPos works it out from the thumb's place, the range and the track
 * length, and SetPos does the reverse. Dragging, track clicks and the wheel move the thumb and
 * report a change to the parent through Notify. Create loads the thumb pictures and sizes the bar;
 * OnCreate or ReSize must then set the track length before positions mean anything.
 */
#include "gui/CtrlScroll.h"

#include <algorithm>
#include <new>

#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/NewbieAim.h"

namespace {

constexpr int kClickSound = 8;
constexpr int kStretchedSkin = 338;  // draws a stretched track of skin 339 first
constexpr int kStretchedTrackSkin = 339;
constexpr DWORD kTrackPriority = 0x80000000;
constexpr DWORD kFlatBar = 0xD0808080;

// Opaque grey: 0xB0 gives 0xFFB0B0B0. The level must lie in 0 to 0xFF, or it carries into the
// neighbouring colour byte.
DWORD Grey(int level) { return 0xFF000000 | static_cast<DWORD>(level * 0x010101); }

int Round(double value) { return static_cast<int>(value + 0.5); }

CTexture* TrackPiece(int piece) {
  if (!g_pTexManage) return nullptr;
  return g_pTexManage->GetTex(0, kInterfacePack, GetSkinTexId(kStretchedTrackSkin, 0) + piece, kTrackPriority, 2);
}

}  // namespace

CCtrlBaseTag* NewScrollBar() { return new (std::nothrow) CCtrlScroll(SCROLL_DEFAULT_SKIN); }

CCtrlScroll::CCtrlScroll(int skinType) : m_nSkinType(skinType) { m_nKind = CTRL_WINDOWR; }

CCtrlScroll::~CCtrlScroll() {
  GuardedCall("CCtrlScroll::~CCtrlScroll", __LINE__, [this] {
    // Only the thumb pictures go here; the track was handed to CControl::Create with CS_OWNBACK.
    for (CTexture*& tex : m_pThumbTex) {
      if (g_pGraphic) g_pGraphic->DeleteTexture(&tex);
    }
  });
}

// Without pictures the thumb spans the bar and is an eighth of its length,
// from 4 to 16 pixels.
void CCtrlScroll::FlatThumbSize(int width, int height) {
  const int across = m_bVertical ? width : height;
  // A vertical bar 200 high gets a thumb of 16 (200 / 8 = 25, limited), one 24 high gets 4 instead
  // of 3.
  const int along = std::clamp((m_bVertical ? height : width) / 8, 4, 16);
  m_nThumbWidth = m_bVertical ? across : along;
  m_nThumbHeight = m_bVertical ? along : across;
}

bool CCtrlScroll::Create(CControl* parent, int x, int y, int width, int height, int trackSkin) {
  GUARD("CCtrlScroll::Create");
  if (m_nSkinType) {
    for (int i = 0; i < 3; i++) {
      m_pThumbTex[i] = g_pGraphic ? g_pGraphic->NewTexture() : nullptr;
      if (!m_pThumbTex[i]) return false;
      // A picture that fails to load keeps its slot but leaves the size alone, so the thumb takes
      // the size of the last one that loaded.
      if (!m_pThumbTex[i]->LoadTexEx(kInterfacePack, GetSkinTexId(m_nSkinType, i), 1)) continue;
      m_nThumbWidth = m_pThumbTex[i]->GetImageWidth();
      m_nThumbHeight = m_pThumbTex[i]->GetImageHeight();
    }
    if (m_bVertical) width = m_pThumbTex[0]->GetImageWidth();
    else height = m_pThumbTex[0]->GetImageHeight();
  } else {
    FlatThumbSize(width, height);
  }
  CTexture* track = nullptr;
  if (trackSkin && g_pGraphic && (track = g_pGraphic->NewTexture())) {
    track->LoadTexEx(kInterfacePack, GetSkinTexId(trackSkin, 0), 1);
    CTexture* thumb = m_pThumbTex[0];
    if (thumb && thumb->GetImageWidth() > 0) {
      // The thumb is centred across the track.
      if (m_bVertical) m_nThumbX += (track->GetImageWidth() - thumb->GetImageWidth()) / 2;
      else m_nThumbY += (track->GetImageHeight() - thumb->GetImageHeight()) / 2;
    }
  }
  return CControl::Create(parent, x, y, width, height, CS_TEXBACK | CS_OWNOVERLAY | CS_OWNBACK, 0xFFFFFFFF, track);
}

void CCtrlScroll::OnCreate() {
  GUARD("CCtrlScroll::OnCreate");
  ReSize(m_nWidth, m_nHeight);
  m_nPageStep = 4;
}

bool CCtrlScroll::ReSize(int width, int height) {
  GUARD("CCtrlScroll::ReSize");
  // Read first, because the thumb and track lengths that GetPos relies on change below; SetPos
  // then puts the thumb at the same position on the new track.
  const int pos = GetPos();
  if (!m_nSkinType) FlatThumbSize(width, height);
  const int along = m_bVertical ? height : width;
  // The distance the thumb can travel: a bar of 200 with buttons of 16 and a thumb of 20 leaves
  // 148. At least 1, since GetPos divides by it.
  m_nTrackLength = std::max(1, along - 2 * m_nButtonHeight - ThumbLength());
  SetPos(pos);
  return CControl::ReSize(width, height);
}

// Sends the thumb to position 0: with its place equal to the new button height, the GetPos inside
// ReSize reads 0. OnCreate also puts the page step back to 4, so set another step afterwards.
void CCtrlScroll::SetButtonHeight(int height) {
  m_nButtonHeight = height;
  ThumbPos() = height;
  OnCreate();
}

// ---- position -------------------------------------------------------------

int CCtrlScroll::GetPos() {
  GUARD("CCtrlScroll::GetPos");
  if (m_nTrackLength == 0) return 0;
  // Reading the position also enables the bar, or disables it when the thumb fills its whole
  // length.
  SetEnable(BarLength() > ThumbLength());
  // With a track of 148, buttons of 16 and a range of 50, a thumb at 90 gives 74 * 50 / 148 = 25.
  return Round(static_cast<double>(ThumbPos() - m_nButtonHeight) * m_nRange / m_nTrackLength);
}

void CCtrlScroll::SetPos(int position) {
  GUARD("CCtrlScroll::SetPos");
  ThumbPos() = m_nButtonHeight;
  if (m_nRange == 0) return;
  position = std::clamp(position, 0, m_nRange);
  ThumbPos() += Round(static_cast<double>(m_nTrackLength) * position / m_nRange);
}

void CCtrlScroll::SetRange(int range) {
  GUARD("CCtrlScroll::SetRange");
  if (range == m_nRange) return;
  m_nRange = std::max(range, 0);
  // GetPos already uses the new range, so the thumb keeps its place and the position scales:
  // halfway along, 25 of 50 becomes 50 of 100. The parent is not told.
  SetPos(m_nRange == 0 ? 0 : GetPos());
  SetEnable(BarLength() > ThumbLength());
}

void CCtrlScroll::Notify() {
  if (m_pParent) m_pParent->Msg(CN_SCROLL, GetPos(), reinterpret_cast<intptr_t>(this));
}

// The thumb goes to pos, kept on the track; a changed position is reported.
void CCtrlScroll::MoveThumbTo(int pos) {
  const int old = GetPos();
  ThumbPos() = std::clamp(pos, m_nButtonHeight, m_nButtonHeight + m_nTrackLength);
  if (GetPos() != old) Notify();
}

void CCtrlScroll::GoUp() {
  GUARD("CCtrlScroll::GoUp");
  if (m_nRange == 0) {
    ThumbPos() = m_nButtonHeight + m_nTrackLength;
    return;
  }
  // A track of 148, a step of 4 and a range of 50 give 11 pixels. For a long range the division
  // gives 0, and the minimum keeps the thumb moving.
  MoveThumbTo(ThumbPos() + std::max(1, m_nTrackLength * m_nPageStep / m_nRange));
}

void CCtrlScroll::GoDown() {
  GUARD("CCtrlScroll::GoDown");
  if (m_nRange == 0) {
    ThumbPos() = m_nButtonHeight;
    return;
  }
  MoveThumbTo(ThumbPos() - std::max(1, m_nTrackLength * m_nPageStep / m_nRange));
}

// ---- input -------------------------------------------------------------

bool CCtrlScroll::OnLeftButtonDown(int x, int y) {
  GUARD("CCtrlScroll::OnLeftButtonDown");
  const bool onThumb = x > m_nThumbX && x < m_nThumbX + m_nThumbWidth && y > m_nThumbY &&
                       y < m_nThumbY + m_nThumbHeight;
  if (onThumb) {
    m_bDragging = 1;
  } else {
    const int along = m_bVertical ? y : x, across = m_bVertical ? x : y;
    const int crossLength = m_bVertical ? m_nWidth : m_nHeight;
    if (across > 0 && across < crossLength) {
      AudioPlayUiSound(kClickSound);
      if (along > 0 && along < ThumbPos()) GoDown();
      else if (along > ThumbPos() + ThumbLength() && along < BarLength()) GoUp();
    }
  }
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlScroll::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlScroll::OnLeftButtonUp");
  m_bDragging = 0;
  return CControl::OnLeftButtonUp(x, y);
}

// The thumb's leading edge follows the pointer (less the button height), not
// the point where it was grabbed, and stays inside the bar.
bool CCtrlScroll::OnMouseMove(int x, int y) {
  GUARD("CCtrlScroll::OnMouseMove");
  if (!m_bDragging) return true;
  const int old = GetPos();
  // Normally the button height plus the track length (200 - 20 - 16 = 164 = 16 + 148). In a very
  // short bar it can fall below the lower bound, where std::clamp is undefined; the min outside
  // the max lets this bound win.
  const int upper = std::max(0, BarLength() - ThumbLength() - m_nButtonHeight);
  ThumbPos() = std::min(std::max((m_bVertical ? y : x) - m_nButtonHeight, m_nButtonHeight), upper);
  if (GetPos() != old) Notify();
  return true;
}

// A notch moves the thumb by its share of the track, at least a pixel; a
// moved thumb is reported even when the rounded position stays.
bool CCtrlScroll::OnWheel(int16_t value) {
  GUARD("CCtrlScroll::OnWheel");
  if (m_nRange == 0) return true;
  // A positive value moves toward the start. One notch on a track of 148 with a range of 50 is 2
  // pixels; less than a notch gives 0 and becomes one pixel.
  int d = (value / 120) * m_nTrackLength / m_nRange;
  if (d == 0) d = value > 0 ? 1 : -1;
  const int old = ThumbPos();
  ThumbPos() = std::clamp(old - d, m_nButtonHeight, m_nButtonHeight + m_nTrackLength);
  if (ThumbPos() != old) Notify();
  return true;
}

bool CCtrlScroll::OnClick(int) {
  GUARD("CCtrlScroll::OnClick");
  CompleteAimedGuideStep(*this);
  return true;
}

bool CCtrlScroll::AnalyseNewbieAim() { return AimedAtOpenStep(*this, GUIDE_BASIC); }
bool CCtrlScroll::AnalyseHomeGuideNewbieAim() { return AimedAtOpenStep(*this, GUIDE_HOUSE); }
bool CCtrlScroll::AnalyseGardenGuideNewbieAim() { return AimedAtOpenStep(*this, GUIDE_GARDEN); }
bool CCtrlScroll::AnalyseRestaurantGuideNewbieAim() { return AimedAtOpenStep(*this, GUIDE_RESTAURANT); }

// ---- drawing -------------------------------------------------------------

void CCtrlScroll::Draw() {
  GUARD("CCtrlScroll::Draw");
  CControl::Draw();
  if (!m_bVisible || !g_pGraphic) return;
  if (m_pRootInput) {
    // The cursor is in screen coordinates, so the bar's screen origin is taken off. Without a root
    // input the last flag stays.
    const int mx = m_pRootInput->GetCursorX() - m_nScreenX, my = m_pRootInput->GetCursorY() - m_nScreenY;
    m_bPointerInside = mx > 0 && mx < m_nWidth && my > 0 && my < m_nHeight;
  }
  const bool hovered = m_bPointerInside != 0;
  if (!m_nSkinType) {
    DrawFlat(hovered);
    return;
  }
  if (m_nSkinType == kStretchedSkin) DrawStretchedTrack();
  CTexture* thumb = m_pThumbTex[hovered ? 1 : 0];
  if (thumb) g_pGraphic->DrawTextureNL(m_nScreenX + m_nThumbX, m_nScreenY + m_nThumbY, thumb, 0xFFFFFFFF);
}

// Top and bottom pieces, and the middle one stretched between them, each
// centred on the thumb's width.
void CCtrlScroll::DrawStretchedTrack() {
  CTexture* top = TrackPiece(0);
  CTexture* middle = TrackPiece(1);
  CTexture* bottom = TrackPiece(2);
  const int thumbWidth = m_pThumbTex[0] ? m_pThumbTex[0]->GetImageWidth() : m_nThumbWidth;
  auto left = [&](CTexture* tex) { return m_nScreenX + (thumbWidth - tex->GetImageWidth()) / 2; };
  const int topHeight = top ? top->GetImageHeight() : 0;
  const int bottomHeight = bottom ? bottom->GetImageHeight() : 0;
  if (top) g_pGraphic->DrawTextureNL(left(top), m_nScreenY, top, 0xFFFFFFFF);
  if (bottom) g_pGraphic->DrawTextureNL(left(bottom), m_nScreenY + m_nHeight - bottomHeight, bottom, 0xFFFFFFFF);
  // A height of 200 with end pieces of 12 leaves 176, so a middle piece 16 high is stretched 11
  // times. With nothing left over it is not drawn.
  const int fill = m_nHeight - topHeight - bottomHeight;
  if (middle && middle->GetImageHeight() > 0 && fill > 0) {
    const float scale = static_cast<float>(fill) / static_cast<float>(middle->GetImageHeight());
    g_pGraphic->DrawTextureZoom(left(middle), m_nScreenY + topHeight, middle, 1.0f, scale, 0xFFFFFFFF, nullptr);
  }
}

void CCtrlScroll::DrawFlat(bool hovered) {
  const bool pressed = m_bLeftHeld != 0;
  g_pGraphic->FillRect(kFlatBar, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth - 1, m_nScreenY + m_nHeight - 1);
  const int level = hovered ? (pressed ? 0x90 : 0xD0) : 0xB0;
  const int left = m_nScreenX + m_nThumbX, top = m_nScreenY + m_nThumbY;
  const int right = left + m_nThumbWidth - 1, bottom = top + m_nThumbHeight - 1;
  g_pGraphic->FillRect(Grey(level), left, top, right, bottom);
  // Light edges at rest, dark ones while pressed. The limits protect Grey: a hovered 0xD0 + 0x30
  // would be 0x100 and is held at 0xFF.
  const DWORD edge = Grey(pressed ? std::max(level - 0x50, 0) : std::min(level + 0x30, 0xFF));
  g_pGraphic->DrawHLine(edge, 0, left, right, top);
  g_pGraphic->DrawHLine(edge, 0, left, right, bottom);
}
