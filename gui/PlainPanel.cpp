/*
 * Gives windows without a frame picture one shared look, either set on the window by
 * MakePlainPanel or painted straight to the screen by the two Draw functions.
 */
#include "gui/PlainPanel.h"

#include "engine/gfx/Graphic.h"
#include "gui/CtrlWindowS.h"

namespace {

constexpr DWORD kPlainPanelBack = 0xFF202838;
constexpr DWORD kPlainPanelFrame = 0xFF8090B0;
constexpr DWORD kStagePanelBack = 0xFFC8C0D8;

// A panel of that back in the plain panel's frame.
void DrawFramedPanel(DWORD back, int left, int top, int right, int bottom) {
  if (g_pGraphic) g_pGraphic->DrawFrameRect(kPlainPanelFrame, back, left, top, right, bottom, 1);
}

}  // namespace

void MakePlainPanel(CCtrlWindowS& wnd, int width, int height) {
  wnd.ReSize(width, height);
  // The other two back styles are cleared, so the filled back is the only one of the three left
  // set.
  wnd.m_dwStyle = (wnd.m_dwStyle & ~(CS_NOBACK | CS_TEXBACK)) | CS_FILLBACK;
  wnd.SetBack(kPlainPanelBack, nullptr);
  wnd.SetFrame(1, kPlainPanelFrame);
}

void DrawPlainPanel(int left, int top, int right, int bottom) {
  DrawFramedPanel(kPlainPanelBack, left, top, right, bottom);
}

void DrawStagePanel(int left, int top, int right, int bottom) {
  DrawFramedPanel(kStagePanelBack, left, top, right, bottom);
}
