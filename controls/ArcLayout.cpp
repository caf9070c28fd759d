/*
 * Spreads points over an arc and moves a ring of buttons from an inner arc to an outer one.
 * CreateRing comes first, with the kinds and centre already set: it makes the buttons and stamps
 * the opening tick. Repeated FlyOut calls then turn the clock into an elapsed time, from which
 * Layout places and shows the buttons. The tick is the state they share, and 0 in it means the
 * ring has settled.
 */
#include "controls/ArcLayout.h"

#include <cmath>

#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowS.h"
#include "platform/win32/Clock.h"
#include "world/SimpleCharacter.h"
#include "world/ViewShared.h"

void ArrangeButtonsOnArc(int cx, int cy, int radius, int n, int step, POINT* out, bool reversed) {
  if (!out || n < 1) return;
  // Three points 24 degrees apart start at 90 - 48 / 2 = 66 and go on to 90 and 114; reversed,
  // slot 0 gets 114.
  int first = 90 - ((n - 1) * step) / 2;
  if (first < 0) first += 360;
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  for (int i = 0; i < n; i++) {
    const double angle = (first + i * step) * kRadiansPerDegree;
    POINT& p = out[reversed ? n - 1 - i : i];
    p.x = static_cast<int>(cx + std::cos(angle) * radius);
    // Screen y grows downward, so subtracting the sine puts the arc above the centre.
    p.y = static_cast<int>(cy - std::sin(angle) * radius);
  }
}

void ScaleByRatio(int& out, int value, int part, int whole) {
  out = whole ? static_cast<int>(static_cast<float>(value) / static_cast<float>(whole) * static_cast<float>(part)) : 0;
}

bool GetPlayerScreenPos(DWORD id, int& x, int& y) {
  const CSimpleCharacter* c = g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(id) : nullptr;
  if (!c) return false;
  MapTileToScreen(c->m_nX, c->m_nY, c->m_nPixelX, c->m_nPixelY, x, y);
  return true;
}

// ---- the fly-out ring

CCtrlButtonS* CFlyOutRing::ButtonOfKind(int kind) const {
  return kind >= 0 && kind < MAX_BUTTONS ? m_pButtons[kind] : nullptr;
}

int CFlyOutRing::KindOf(intptr_t control) const {
  for (int kind : m_Kinds) {
    // The null test keeps a control of 0 from matching a kind without a button.
    if (ButtonOfKind(kind) && reinterpret_cast<intptr_t>(ButtonOfKind(kind)) == control) return kind;
  }
  return -1;
}

void CFlyOutRing::CreateRing(CCtrlWindowS& wnd, const SKindButton* table, int tableSize) {
  if (g_pGraphic) wnd.ReSize(g_pGraphic->GetWidth(), g_pGraphic->GetHeight());
  wnd.Move(0, 0);
  wnd.SetFocus();
  // Must precede the loop, which creates the buttons at their inner points.
  ArrangeRing();
  for (size_t i = 0; i < m_Kinds.size() && i < MAX_BUTTONS; i++) {
    const int kind = m_Kinds[i];
    // A kind skipped here keeps its place on the arc, and Layout passes over the gap.
    if (kind < 0 || kind >= tableSize || kind >= MAX_BUTTONS) continue;
    wnd.CreateButton(m_Inner[i].x, m_Inner[i].y, &m_pButtons[kind], table[kind].nLook, 0, 1, table[kind].pszTip);
    if (*table[kind].pszCaption) m_pButtons[kind]->SetAppText(table[kind].pszCaption);
  }
  m_dwOpenTick = GetTickCount();
}

void CFlyOutRing::ArrangeRing() {
  const int n = static_cast<int>(m_Kinds.size());
  if (n < 1 || n > MAX_BUTTONS) return;
  // The first kind takes the largest angle, the leftmost point.
  ArrangeButtonsOnArc(m_Centre.x, m_Centre.y, m_nInnerRadius, n, ARC_STEP, m_Inner, true);
  ArrangeButtonsOnArc(m_Centre.x, m_Centre.y, m_nOuterRadius, n, ARC_STEP, m_Outer, true);
}

void CFlyOutRing::Layout(DWORD elapsed, bool centred) {
  const int n = static_cast<int>(m_Kinds.size());
  if (n < 1 || n > MAX_BUTTONS) return;
  ArrangeRing();
  const DWORD total = static_cast<DWORD>(n * FLY_MS);
  if (m_dwOpenTick && elapsed >= total) m_dwOpenTick = 0;
  for (int i = 0; i < n; i++) {
    CCtrlButtonS* button = ButtonOfKind(m_Kinds[i]);
    if (!button) continue;
    POINT at = m_Outer[i];
    if (m_dwOpenTick) {
      // Both sides unsigned: a button whose start lies ahead stays hidden.
      const DWORD start = static_cast<DWORD>(START_GAP_MS * i);
      if (elapsed < start) continue;
      // Three kinds take 240 ms: button 1 starts at 60, so at 180 it has done 120 of its 180 ms,
      // two thirds of the way. As 60 * i stays below 80 * n, whole is above 0.
      const int value = static_cast<int>(elapsed - start), whole = static_cast<int>(total - start);
      int dx = 0, dy = 0;
      ScaleByRatio(dx, value, m_Outer[i].x - m_Inner[i].x, whole);
      ScaleByRatio(dy, value, m_Outer[i].y - m_Inner[i].y, whole);
      at = {m_Inner[i].x + dx, m_Inner[i].y + dy};
    }
    if (centred) at = {at.x - button->m_nWidth / 2, at.y - button->m_nHeight / 2};
    button->Move(at.x, at.y);
    button->SetShow(1);
  }
}

// The unsigned difference stays right when the tick count wraps.
void CFlyOutRing::FlyOut(bool centred) { Layout(m_dwOpenTick ? GetTickCount() - m_dwOpenTick : 0, centred); }
