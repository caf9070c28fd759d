/*
 * Draws the assistant's figure and its scrolling text, and ties the window to an open furniture
 * handbook window. The text is not kept here: OnDraw reads the string collected in the house data
 * each frame, so pieces that arrive later simply lengthen it, and the destructor empties it.
 */
#include "house/HomeHelpAssisWnd.h"

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "gui/PlainPanel.h"
#include "model/house/HouseData.h"
#include "engine/game/RootWindow.h"
#include "platform/win32/Clock.h"

namespace {

constexpr int kAssisCloseX = 284, kAssisCloseY = 20, kAssisCloseLook = 455;
constexpr DWORD kAssisTextColour = 0x00000000;  // black, with the window's alpha

}  // namespace

CHomeHelpAssisWnd::~CHomeHelpAssisWnd() { TakeHouseText(); }

void CHomeHelpAssisWnd::OnCreate() {
  GUARD("CHomeHelpAssisWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(kAssisCloseX, kAssisCloseY, kAssisCloseLook);
  m_dwOpenTick = GetTickCount();
}

int CHomeHelpAssisWnd::ScrollOffset() const { return static_cast<int>((GetTickCount() - m_dwOpenTick) / kScrollMs); }

void CHomeHelpAssisWnd::OnDraw() {
  DrawTexById(kFigureX, kFigureY, kFigure, kInterfacePack, 0xFFFFFFFF);
  const std::string& text = HouseText();
  if (text.empty() || !g_pFontCache) return;
  const DWORD colour = kAssisTextColour | (m_dwBackColor & 0xFF000000);
  g_pFontCache->DrawScrollText(m_nScreenX + kTextX, m_nScreenY + kTextY, text.c_str(), colour, kTextW, kTextH,
                               ScrollOffset(), kScrollGap, kLineSpacing, 0);
}

void CHomeHelpAssisWnd::DoBeforeClose() {
  // The holder must forget this window before the pointer to it is dropped, or it would keep a
  // target that is closing.
  if (!m_pTabHolder) return;
  m_pTabHolder->RemoveTabTarget(this);
  SetTabHolder(nullptr);
}

void CHomeHelpAssisWnd::ShowForHandbook() {
  GUARD("CHomeHelpAssisWnd::ShowForHandbook");
  if (!RootWindow()) return;
  // With both handbook windows open, the contents window is the holder.
  CCtrlWindowSAuto* handbook = RootWindow()->FindAutoWnd(AUTO_FURNITURE_CONTENT);
  if (!handbook) handbook = RootWindow()->FindAutoWnd(AUTO_FURNITURE_HELP);
  if (!handbook) return;
  if (!RootWindow()->FindAutoWnd(AUTO_HOME_HELP_ASSIS)) PostWnd(AUTO_HOME_HELP_ASSIS, AUTO_TYPE_OPEN, 0);
  // Looked up again because the window may just have been opened by the post; if it is not there
  // yet, this call attaches nothing. The holder test avoids attaching it twice to the same
  // handbook.
  CCtrlWindowSAuto* assistant = RootWindow()->FindAutoWnd(AUTO_HOME_HELP_ASSIS);
  if (assistant && assistant->m_pTabHolder != handbook) handbook->AddTabTarget(assistant);
}
