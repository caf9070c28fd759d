/*
 * Moves an animated figure along queued points and draws it with its sparks and a text balloon.
 * Each DrawSelf draws the current picture first and then calls UpdateFlight, so the position
 * follows the tick count while the animation steps with the calls. The state runs from flying to
 * landing to resting; the last point stays in the queue through the landing and is removed on the
 * first update after it. A text is shown only while she is not flying.
 */
#include "controls/FairyTip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "controls/PopInfo.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "platform/win32/Clock.h"

namespace {

constexpr int kFairyPack = 3;
constexpr DWORD kFairySparkColor = 0xEEFFFFFF;
constexpr DWORD kFairyColor = 0xFFFFFFFF;
constexpr double kFairyMsPerPixel = 1.5;
constexpr int kFairySparkEvery = 3;
constexpr int kFairyTipX = 45, kFairyTipY = 15;  // the balloon's anchor from her position

// The fairy's balloon: tiles of 32 x 16 pixels, a little translucent.
constexpr int kTipTileW = 32, kTipTileH = 16;
constexpr DWORD kTipColor = 0xC0FFFFFF;
constexpr DWORD kTipTextColor = 0xFF000000;
constexpr int kTipFont = 1;
constexpr int kTipMinWidth = 32, kTipWidthPad = 48, kTipRowsPad = 24;
constexpr int kTipArrowBelowY = 4, kTipArrowAboveY = -16;
constexpr int kTipArrowUp = 10, kTipArrowDown = 9;

CTexture* FairyTex(int image) { return GetBalloonTex(kFairyPack, image); }

}  // namespace

CFairyTip::CFairyTip() { Reset(); }

void CFairyTip::Reset() {
  m_Path.clear();
  m_nSpread = 20;
  m_fX = m_fY = 0;
  m_nBase = BASE_FLY;
  m_nFrame = 0;
  m_wSparkIndex = 0;
  for (tagFairySpark& s : m_Sparks) {
    s.nX = static_cast<int16_t>(m_fX);
    s.nY = static_cast<int16_t>(m_fY);
    s.dwColor = kFairySparkColor;
  }
  m_nState = STATE_RESTING;
}

void CFairyTip::InitFairyPos(int x, int y, DWORD infoDuration) {
  m_fX = static_cast<float>(x);
  m_fY = static_cast<float>(y);
  m_dwInfoDuration = infoDuration;
}

void CFairyTip::SetInfo(const char* text) {
  m_strText = text ? text : "";
  m_dwInfoStart = GetTickCount();
}

bool CFairyTip::Near(float x, float y) const {
  // With the default tolerance of 2, a difference of 2.9 pixels counts as near and 3 does not.
  return std::fabs(x - m_fX) < m_fTolX + 1 && std::fabs(y - m_fY) < m_fTolY + 1;
}

// About two pixels in three milliseconds: trunc(1.5 x distance).
tagFairyPathPoint CFairyTip::PointTo(int fromX, int fromY, float dx, float dy, int x, int y) const {
  tagFairyPathPoint p;
  p.nFromX = fromX;
  p.nFromY = fromY;
  p.nToX = x;
  p.nToY = y;
  p.fDX = dx;
  p.fDY = dy;
  const double x2 = static_cast<double>(dx) * dx, y2 = static_cast<double>(dy) * dy;
  // A step of 30 by 40 pixels is 50 long and takes 75 ms.
  p.dwDuration = static_cast<DWORD>(kFairyMsPerPixel * std::sqrt(x2 + y2));
  return p;
}

void CFairyTip::AddPath(int x, int y) {
  GUARD("CFairyTip::AddPath");
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (m_Path.empty()) {
    if (Near(fx, fy)) return;
    tagFairyPathPoint p = PointTo(static_cast<int>(m_fX), static_cast<int>(m_fY), fx - m_fX, fy - m_fY, x, y);
    // The clock starts here only because this point is at the front. A later one is timed when it
    // gets there, or its wait in the queue would count as flight.
    p.dwStartTime = GetTickCount();
    m_Path.push_back(p);
    m_nState = STATE_FLYING;
    m_nBase = BASE_FLY;
    return;
  }
  const tagFairyPathPoint& last = m_Path.back();
  // Compared with the end of the queue, not with her position, because that is where the new leg
  // starts.
  if (std::fabs(fx - last.nToX) < m_fTolX + 1 && std::fabs(fy - last.nToY) < m_fTolY + 1) return;
  m_Path.push_back(PointTo(last.nToX, last.nToY, static_cast<float>(x - last.nToX), static_cast<float>(y - last.nToY),
                           x, y));
  if (m_nState != STATE_FLYING) {
    m_nState = STATE_FLYING;
    m_nBase = BASE_FLY;
  }
}

void CFairyTip::DrawSelf(int ox, int oy) {
  GUARD("CFairyTip::DrawSelf");
  if (g_pGraphic) {
    const int x = static_cast<int>(m_fX), y = static_cast<int>(m_fY);
    if (CTexture* tex = FairyTex(m_nBase + m_nFrame)) g_pGraphic->DrawTex(x + ox, y + oy, tex, kFairyColor);
    DrawSpark(ox, oy);
    // The unsigned difference holds across the wrap of the tick count; a duration of 0 shows no
    // balloon.
    const DWORD shown = GetTickCount() - m_dwInfoStart;
    if (!m_strText.empty() && m_nState != STATE_FLYING && m_dwInfoDuration != 0 && shown < m_dwInfoDuration) {
      DrawPopTips(x + kFairyTipX + ox, y + kFairyTipY + oy, m_strText.c_str(), false, kTipPicture);
    }
  }
  UpdateFlight();
}

void CFairyTip::DrawSpark(int ox, int oy) {
  if (g_pGraphic) DrawFairySparks(m_Sparks, kSparkCount, ox, oy, FairyTex);
}

void CFairyTip::DrawPopTips(int x, int y, const char* text, bool below, int picture) {
  GUARD("CFairyTip::DrawPopTips");
  if (!text || !g_pGraphic) return;
  std::vector<std::string> lines;
  const int widest = CutBalloonLines(text, text + std::strlen(text), kTipBytesPerLine, kTipFont, lines);
  const int n = static_cast<int>(lines.size());
  const int cols = std::max(2, (std::max(widest, kTipMinWidth) + kTipWidthPad) / kTipTileW);
  const int rows = std::max(2, (kTipTileH * n + kTipRowsPad) / kTipTileH);
  int top = y - kTipTileH * (rows + 1);
  if (top < 0) below = true;
  if (below) top = y + kTipTileH;
  const int boxWidth = kTipTileW * cols;
  DrawBalloonTiles(kFairyPack, picture, x - (boxWidth >> 2), top, rows, cols, kTipTileW, kTipTileH, kTipColor);
  if (CTexture* arrow = FairyTex(picture + (below ? kTipArrowUp : kTipArrowDown))) {
    g_pGraphic->DrawTex(x, y + (below ? kTipArrowBelowY : kTipArrowAboveY), arrow, kTipColor);
  }
  const int h = CFontCacheD3D::GetFontSize(kTipFont);
  // In that example the text starts at x - 18: 14 pixels of margin inside a box whose left edge is
  // x - 32.
  const int textX = x + ((boxWidth - widest) >> 1) - (boxWidth >> 2);
  const int textY = top + ((kTipTileH * rows - kTipTileH * n + kTipTileH - h) >> 1);
  DrawBalloonLines(lines, textX, textY, kTipTileH, kTipTextColor, kTipFont);
}

void CFairyTip::UpdateFlight() {
  GUARD("CFairyTip::UpdateFlight");
  const DWORD now = GetTickCount();
  if (m_Path.empty()) {
    // No sparks are born at rest, as this branch returns before the counter.
    m_nBase = BASE_REST;
    m_nFrame = (m_nFrame + 1) % FRAMES;
    return;
  }
  if (m_nState == STATE_RESTING && Near(static_cast<float>(m_Path.front().nToX), static_cast<float>(m_Path.front().nToY))) {
    // The landing is over: she may be just under 3 pixels off, so her position is set to the point
    // exactly before it is dropped.
    m_fX = static_cast<float>(m_Path.front().nToX);
    m_fY = static_cast<float>(m_Path.front().nToY);
    m_Path.pop_front();
    if (m_Path.empty()) return;
    m_Path.front().dwStartTime = now;
    m_nState = STATE_FLYING;
    m_nBase = BASE_FLY;
  }
  const tagFairyPathPoint& f = m_Path.front();
  const DWORD elapsed = std::min(now - f.dwStartTime, f.dwDuration);
  // A zero duration is replaced by 1 over 1, which takes the whole step at once and avoids
  // dividing by zero.
  const float e = static_cast<float>(elapsed), d = f.dwDuration ? static_cast<float>(f.dwDuration) : 1.0f;
  m_fX = static_cast<float>(f.nFromX) + f.fDX * (f.dwDuration ? e : 1.0f) / d;
  m_fY = static_cast<float>(f.nFromY) + f.fDY * (f.dwDuration ? e : 1.0f) / d;
  if (Near(static_cast<float>(f.nToX), static_cast<float>(f.nToY))) {
    if (m_Path.size() >= 2) {
      m_Path.pop_front();
      m_Path.front().dwStartTime = now;
      if (m_nState != STATE_FLYING) {
        m_nState = STATE_FLYING;
        m_nBase = BASE_FLY;
        m_nFrame = 0;
      }
    } else if (m_nState == STATE_FLYING) {
      m_nState = STATE_LANDING;
      m_nBase = BASE_LAND;
      m_nFrame = 0;
    }
  }
  // This is 6379, the last landing picture (6360 + 19). Flying pictures end at 6359, so only a
  // finished landing gets here.
  if (m_nBase + m_nFrame == BASE_REST - 1) {
    m_nBase = BASE_REST;
    m_nState = STATE_RESTING;
    m_nFrame = 0;
  }
  m_nFrame = (m_nFrame + 1) % FRAMES;
  if (++m_nSparkCounter >= kFairySparkEvery) {
    m_nSparkCounter = 0;
    RebornSpark();
  }
}

void CFairyTip::RebornSpark() {
  // The 12 sparks are reused in turn, the oldest first; index 11 is followed by 0.
  m_wSparkIndex = static_cast<WORD>((m_wSparkIndex + 1) % kSparkCount);
  BornFairySpark(m_Sparks[m_wSparkIndex], static_cast<int16_t>(m_fX), static_cast<int16_t>(m_fY), m_nSpread);
}
