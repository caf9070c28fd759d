/*
 * Points the player at the control that the current step of a guide is about. RecordGuideAims
 * stores a matching control's position in g_guideTips, and DrawGuideTips later draws a panel with
 * an arrow there and marks the guide as shown. The mark stops both recording and drawing until one
 * of the ArrowHidden setters clears it with 0, which also forgets the target. Step numbers, flags
 * and texts come through g_GuiHooks.pfnGuideStep, and CompleteAimedGuideStep writes the done bit
 * back through the pointer it returns.
 */
#include "gui/NewbieAim.h"

#include <cstddef>
#include <cstring>

#include "engine/gfx/DrawHelpers.h"
#include "engine/gfx/FontCache.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "gui/Control.h"
#include "gui/ControlContainer.h"
#include "gui/GuiHooks.h"

namespace {

// One record per guide, indexed by the GUIDE_ constants and shared by all controls, so a guide has
// one target at a time.
SGuideTipState g_guideTips[GUIDE_COUNT];

constexpr DWORD kBlack = 0xFF000000;
constexpr DWORD kBelowBit = 0x2;
constexpr DWORD kDoneBit = 0x1;

int CurrentStepNumber(int guide) {
  SGuideStepRef step = g_GuiHooks.pfnGuideStep(guide);
  return step.pStep ? *step.pStep : 0;
}

// Step 0 means no step, so a control whose aim step is 0 does not match an idle guide.
bool AimsAt(int guide, int aimStep) {
  int step = CurrentStepNumber(guide);
  return step != 0 && step == aimStep;
}

// Compares with nCurStep and not with the number in the step record. A mask step of 5 masks during
// steps 1 to 4, and neither from 5 on nor while the guide is idle.
bool Masks(int guide, int maskStep) {
  int step = g_GuiHooks.pfnGuideStep(guide).nCurStep;
  return maskStep != 0 && step != 0 && step < maskStep;
}

void SetTarget(int guide, int x, int y, DWORD flags) {
  g_guideTips[guide].nTargetX = x;
  g_guideTips[guide].nTargetY = y;
  g_guideTips[guide].dwFlags = flags;
}

// The outputs are written even when the result is false; -1 in either coordinate means there is no
// target.
bool GetTarget(int guide, int& x, int& y, DWORD& flags) {
  const SGuideTipState& s = g_guideTips[guide];
  x = s.nTargetX;
  y = s.nTargetY;
  flags = s.dwFlags;
  return s.nTargetX != -1 && s.nTargetY != -1;
}

// Nonzero closes the guide to recording and drawing but keeps its target; 0 opens it again and
// drops target and flags, so a control has to record itself anew.
void SetHidden(int guide, BYTE hidden) {
  g_guideTips[guide].bTipShown = hidden;
  if (!hidden) SetTarget(guide, -1, -1, 0);
}

void DrawScreenTex(int x, int y, int image) {
  CTexture* tex = GetInterfaceTex(image);
  if (tex && g_pGraphic) g_pGraphic->DrawTex(x, y, tex, 0xFFFFFFFF);
}

void DrawGuidePanel(int guide, const char* text) {
  int tx, ty;
  DWORD flags;
  if (!GetTarget(guide, tx, ty, flags) || !text) return;
  const int width = STRLEN(text, 1);
  // Both branches meet at 96 + 42 = 138, so the panel is the text plus 42 pixels but at least 138,
  // rounded down to whole tiles.
  int columns = (width < 96 ? 138 : width + 42) / GUIDE_TILE_W;
  if (columns < 2) columns = 2;
  const int rows = (guide == GUIDE_BASIC && CurrentStepNumber(GUIDE_BASIC) == 34) ? 4 : 2;
  // For a panel above the target, ty becomes its bottom edge, 20 pixels up to leave room for the
  // arrow.
  if (!(flags & kBelowBit)) ty -= 20;
  const int left = tx - columns * GUIDE_TILE_W / 2;
  bool below = false;
  // No room above: the 20 pixels are given back and the panel goes below. With a target at y 50
  // and two rows of, say, 32 pixels, the top would be 30 - 64 = -34, so the panel starts at 70
  // instead.
  if (ty - rows * GUIDE_TILE_H < 0) {
    ty += 20;
    below = true;
  }
  if (flags & kBelowBit) below = true;
  DrawPanelTiles(left, below ? ty + 20 : ty - rows * GUIDE_TILE_H, columns, rows);
  DrawScreenTex(tx, below ? ty + 6 : ty - 6, below ? GUIDE_ARROW_DOWN : GUIDE_ARROW_UP);
  // Puts the middle of the text 10 pixels per row into the panel. This figure does not follow
  // GUIDE_TILE_H, so a new tile height needs a change here too.
  const int textY = ty - CFontCacheD3D::GetFontSize(1) / 2 + (below ? rows * 10 + 20 : -rows * 10);
  if (g_pFontCache) g_pFontCache->DrawTextA(tx - width / 2, textY, text, kBlack, 1, 0, 0, 0);
}

}  // namespace

// The index is not checked, so it must be from 0 to GUIDE_COUNT - 1; the reference lets callers
// change the shared record.
SGuideTipState& GuideTipState(int guide) { return g_guideTips[guide]; }

void SetNewbieTipTarget(int x, int y, DWORD flags) { SetTarget(GUIDE_BASIC, x, y, flags); }
bool GetNewbieTipTarget(int& x, int& y, DWORD& flags) { return GetTarget(GUIDE_BASIC, x, y, flags); }
void SetHomeGuideTipTarget(int x, int y, DWORD flags) { SetTarget(GUIDE_HOUSE, x, y, flags); }
bool GetHomeGuideTipTarget(int& x, int& y, DWORD& flags) { return GetTarget(GUIDE_HOUSE, x, y, flags); }
void SetGardenGuideTipTarget(int x, int y, DWORD flags) { SetTarget(GUIDE_GARDEN, x, y, flags); }
bool GetGardenGuideTipTarget(int& x, int& y, DWORD& flags) { return GetTarget(GUIDE_GARDEN, x, y, flags); }
void SetRestaurantGuideTipTarget(int x, int y, DWORD flags) { SetTarget(GUIDE_RESTAURANT, x, y, flags); }
bool GetRestaurantGuideTipTarget(int& x, int& y, DWORD& flags) { return GetTarget(GUIDE_RESTAURANT, x, y, flags); }

void SetNewbieArrowHidden(BYTE hidden) { SetHidden(GUIDE_BASIC, hidden); }
void SetHomeGuideArrowHidden(BYTE hidden) { SetHidden(GUIDE_HOUSE, hidden); }
void SetGardenGuideArrowHidden(BYTE hidden) { SetHidden(GUIDE_GARDEN, hidden); }
void SetRestaurantGuideArrowHidden(BYTE hidden) { SetHidden(GUIDE_RESTAURANT, hidden); }

void DrawNewbieTips(const char* text) { DrawGuidePanel(GUIDE_BASIC, text); }
void DrawHomeGuideTips(const char* text) { DrawGuidePanel(GUIDE_HOUSE, text); }

// ---- the control's side ---------------------------------------------------

bool CControl::AnalyseNewbieAim() { return AimsAt(GUIDE_BASIC, m_nNewbieAimStep); }
bool CControl::AnalyseHomeGuideNewbieAim() { return AimsAt(GUIDE_HOUSE, m_nHomeGuideAimStep); }
bool CControl::AnalyseGardenGuideNewbieAim() { return AimsAt(GUIDE_GARDEN, m_nGardenGuideAimStep); }
bool CControl::AnalyseRestaurantGuideNewbieAim() { return AimsAt(GUIDE_RESTAURANT, m_nRestaurantGuideAimStep); }

bool CControl::IsNewbieMasking() const { return Masks(GUIDE_BASIC, m_nNewbieMaskStep); }
bool CControl::IsHomeGuideMasking() const { return Masks(GUIDE_HOUSE, m_nHomeGuideMaskStep); }

void CControl::GetNewbieTipPos(int& x, int& y) {
  x = m_nScreenX + m_nWidth / 2;
  y = m_nScreenY + m_nHeight / 2;
}

void CControl::GetGardenNewbieTipPos(int& x, int& y) {
  GetNewbieTipPos(x, y);
  int step = CurrentStepNumber(GUIDE_GARDEN);
  // These steps point at a spot inside the control and not at its centre: step 9 at a fixed offset
  // from the top left corner, step 16 at 10 pixels below the top edge with x still centred.
  if (step == 9) {
    x = m_nScreenX + 500;
    y = m_nScreenY + 312;
  } else if (step == 16) {
    y = m_nScreenY + 10;
  }
}

// The first guide whose step aims here records this control as its target.
void CControl::RecordGuideAims() {
  int x, y;
  // A control records itself for one guide per call, in the order tested here; a guide already
  // shown is passed over. While a guide is open, a later matching control replaces the target of
  // an earlier one.
  if (!g_guideTips[GUIDE_BASIC].bTipShown && AnalyseNewbieAim()) {
    GetNewbieTipPos(x, y);
    SetTarget(GUIDE_BASIC, x, y, m_dwNewbieTipFlags);
    return;
  }
  if (!g_guideTips[GUIDE_HOUSE].bTipShown && AnalyseHomeGuideNewbieAim()) {
    GetNewbieTipPos(x, y);
    // The house, garden and restaurant guides hand back the flags already stored, whereas the
    // basic guide takes the control's own.
    SetTarget(GUIDE_HOUSE, x, y, g_guideTips[GUIDE_HOUSE].dwFlags);
    return;
  }
  if (!g_guideTips[GUIDE_GARDEN].bTipShown && AnalyseGardenGuideNewbieAim()) {
    GetGardenNewbieTipPos(x, y);
    SetTarget(GUIDE_GARDEN, x, y, g_guideTips[GUIDE_GARDEN].dwFlags);
    return;
  }
  if (!g_guideTips[GUIDE_RESTAURANT].bTipShown && AnalyseRestaurantGuideNewbieAim()) {
    GetNewbieTipPos(x, y);
    SetTarget(GUIDE_RESTAURANT, x, y, g_guideTips[GUIDE_RESTAURANT].dwFlags);
  }
}

void CControl::DrawArrowTips(const char* text, DWORD flags, int tx, int ty) {
  if (!text) return;
  const int width = STRLEN(text, 1);
  const bool shortText = width <= 150;
  // Up to 150 pixels the text stays on one line and the panel follows its width, with at least 72
  // + 42 = 114 pixels; longer text is wrapped in a panel of 192.
  int columns = (shortText ? (width < 72 ? 114 : width + 42) : 192) / GUIDE_TILE_W;
  if (columns < 2) columns = 2;
  // A text of 400 pixels gives 550 / 150 = 3, plus 1, so 4 rows, in which the loop at the end
  // draws 3 lines.
  int rows = shortText ? 2 : (width + 150) / 150 + 1;
  if (rows < 2) rows = 2;
  const int band = rows * GUIDE_TILE_H + 20;
  // Unlike in DrawGuidePanel, ty is now the top edge of a panel placed above the target; the band
  // includes the 20 pixels for the arrow.
  if (!(flags & kBelowBit)) ty -= band;
  bool below = false;
  // The panel would leave the screen at the top, so ty returns to the target and the panel hangs
  // below it.
  if (ty < 0) {
    below = true;
    ty += band;
  }
  if (flags & kBelowBit) below = true;
  DrawPanelTiles(tx - columns * GUIDE_TILE_W / 2, below ? ty + 20 : ty, columns, rows);
  DrawScreenTex(tx, below ? ty + 6 : ty + rows * GUIDE_TILE_H - 6, below ? GUIDE_ARROW_DOWN : GUIDE_ARROW_UP);
  // The first line is centred 20 pixels under the panel's top edge, and each further line follows
  // 20 pixels lower.
  const int textY = ty + (below ? 20 : 0) - CFontCacheD3D::GetFontSize(1) / 2 + 20;
  for (int line = 0; line <= rows - 2; line++) DrawNewBieLine(tx, textY, text, line, 20);
}

// Lines of at most 144 pixels at 6 pixels a byte, cut against the running
// total so that a character never straddles two lines.
void CControl::DrawNewBieLine(int x, int y, const char* text, int line, int lineHeight) {
  if (!text || !*text || line < 0 || !g_pFontCache) return;
  constexpr int kLineWidth = 144, kByteWidth = 6, kMaxLine = 1023;
  int total = 0, current = 0;
  const char* start = text;
  const char* end = nullptr;
  for (const char* p = text; *p;) {
    const char* next = NextGbkChar(p);
    if (next == p) break;  // a lead byte at the end of the text
    const int width = kByteWidth * static_cast<int>(next - p);
    if (total + width > (current + 1) * kLineWidth) {
      if (current == line) {
        end = p;
        break;
      }
      current++;
      start = p;
    }
    total += width;
    p = next;
  }
  // The text has fewer lines than the one asked for, so nothing is drawn.
  if (current != line) return;
  // The last line meets no cut and runs to the end of the text.
  if (!end) end = start + std::strlen(start);
  char buffer[kMaxLine + 1];
  size_t length = static_cast<size_t>(end - start);
  if (length > kMaxLine) length = kMaxLine;
  std::memcpy(buffer, start, length);
  buffer[length] = 0;
  if (!buffer[0]) return;
  // x is the middle of the line, so each line is centred by its own width.
  g_pFontCache->DrawTextA(x - STRLEN(buffer, 1) / 2, y + line * lineHeight, buffer, kBlack, 1, 0, 0, 0);
}

// ---- the container's tip passes -------------------------------------------

// After the children: each guide whose target was recorded this frame and
// whose panel is not drawn yet gets it here.
void CControlContainer::DrawGuideTips() {
  static char s_szTipText[256];
  for (int guide = 0; guide < GUIDE_COUNT; guide++) {
    const SGuideTipState& s = g_guideTips[guide];
    // Skips guides already drawn, so another container that runs this pass does not draw the same
    // panel again.
    if (s.bTipShown || s.nTargetX == -1 || s.nTargetY == -1) continue;
    SGuideStepRef step = g_GuiHooks.pfnGuideStep(guide);
    // A step without text leaves the guide open, as SetHidden is not reached.
    if (!step.pszText || !*step.pszText) continue;
    // The shared buffer holds 255 bytes; a longer text is cut before the
    // first character that would not fit whole.
    const char* text = step.pszText;
    const char* end = text;
    // Moves on by whole characters: with 254 bytes taken, a two-byte character would make 256, so
    // the copy stops at 254 and the terminator still fits.
    for (const char* next; *end && (next = NextGbkChar(end)) != end; end = next) {
      if (next - text > static_cast<ptrdiff_t>(sizeof s_szTipText - 1)) break;
    }
    std::memcpy(s_szTipText, text, static_cast<size_t>(end - text));
    s_szTipText[end - text] = 0;
    // The first two guides read the stored target again in DrawGuidePanel, while the others get it
    // passed in. Reading *step.pFlags relies on the hook setting pFlags whenever it sets pszText.
    if (guide == GUIDE_BASIC) DrawNewbieTips(s_szTipText);
    else if (guide == GUIDE_HOUSE) DrawHomeGuideTips(s_szTipText);
    else DrawArrowTips(s_szTipText, *step.pFlags, s.nTargetX, s.nTargetY);
    SetHidden(guide, 1);
  }
}

bool GuideStepDone(int guide) {
  SGuideStepRef step = g_GuiHooks.pfnGuideStep(guide);
  // A guide without a current step has null flags and counts as not done.
  return step.pFlags && (*step.pFlags & kDoneBit);
}

namespace {

// The plain control's aim test of one guide.
bool PlainAim(CControl& c, int guide) {
  switch (guide) {
    // The qualified calls run CControl's own test even when a derived class overrides it.
    case GUIDE_BASIC: return c.CControl::AnalyseNewbieAim();
    case GUIDE_HOUSE: return c.CControl::AnalyseHomeGuideNewbieAim();
    case GUIDE_GARDEN: return c.CControl::AnalyseGardenGuideNewbieAim();
    case GUIDE_RESTAURANT: return c.CControl::AnalyseRestaurantGuideNewbieAim();
    default: return false;
  }
}

}  // namespace

bool AimedAtOpenStep(CControl& c, int guide) { return PlainAim(c, guide) && !GuideStepDone(guide); }

void CompleteAimedGuideStep(CControl& c) {
  int guide = 0;
  while (guide < GUIDE_COUNT && !PlainAim(c, guide)) guide++;
  // Only the first guide that aims at the control is considered; if its step is already done,
  // later guides are not tried.
  if (guide == GUIDE_COUNT) return;
  SGuideStepRef step = g_GuiHooks.pfnGuideStep(guide);
  // Testing the bit before setting it keeps a second call on the same step from moving the guide
  // on twice.
  if (!step.pFlags || (*step.pFlags & kDoneBit)) return;
  *step.pFlags |= kDoneBit;
  // The other two guides only get the done bit here; their step is not advanced by this function.
  if (guide == GUIDE_GARDEN || guide == GUIDE_RESTAURANT) g_GuiHooks.pfnGuideNextStep(guide);
}
