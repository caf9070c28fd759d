/*
 * Draws what the PK windows have in common and turns clicks into a selected row. Draw paints the
 * countdown line, the portrait and the words in that order; once the time is up it queues a click
 * on the close button, so a window goes the same way as by hand. OnLeftButtonUp takes the row from
 * RowAt, stores it and has the derived class rebuild its words. The arena_rows helpers supply
 * colours, centred text and the player's name to the window code.
 */
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlScroll.h"
#include "gui/TextContext.h"
#include "pk/ArenaWnds.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kRowFont = 1;
constexpr int kWordsOffset = 0, kWordsGap = 16, kWordsSpacing = 4;
constexpr int kPortraitRightGap = 5, kPortraitDrop = 69;

}  // namespace

namespace arena_rows {

DWORD KindColour(int kind) { return g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kind)) : 0xFFFFFFFF; }

DWORD StyleColour() {
  BYTE style[6];
  CTextColor::GetTextStyle(style, 6);
  return g_pGameData ? g_pGameData->GetColor(style[2]) : 0xFFFFFFFF;
}

BYTE StyleOutline() {
  BYTE style[6];
  CTextColor::GetTextStyle(style, 6);
  return style[0];
}

DWORD SelectedColour() { return KindColour(1); }

void Centred(CControl& wnd, int x, int y, const char* text, DWORD colour, BYTE outline) {
  if (!text || !*text) return;
  // Half the text's width is taken off x, so a text 60 wide centred on 88 starts at 58. The width
  // must be measured in the font that draws it.
  wnd.TextOut(x - STRLEN(text, kRowFont) / 2, y, text, colour, 0, 0, outline, kRowFont);
}

const char* OwnName() { return g_pCharacter ? g_pCharacter->GetName() : ""; }

const char* YouWord() { return g_pGameData && !g_pGameData->m_TeamMembers.empty() ? "你们" : "你"; }

}  // namespace arena_rows

int CPKBaseWndS::ScrollPos() const { return m_pScroll ? m_pScroll->GetPos() : 0; }

void CPKBaseWndS::StartCountdown() { m_dwCountdownStart = GetTickCount(); }

// With the default list, y = 180 gives (180 - 97) / 38 = row 2, and a scroll position of 3 makes
// it index 5. Points on the left or top edge miss, as does a row past m_nRowCount. The height is
// tested before it divides.
int CPKBaseWndS::RowAt(int x, int y) const {
  const int dx = x - m_nListX;
  if (dx <= 0 || dx >= m_nListWidth || y <= m_nListY || m_nRowHeight <= 0) return -1;
  const int row = (y - m_nListY) / m_nRowHeight;
  if (row < 0 || row >= m_nVisibleRows) return -1;
  const int index = row + ScrollPos();
  return index < m_nRowCount ? index : -1;
}

bool CPKBaseWndS::OnLeftButtonUp(int x, int y) {
  GUARD("CPKBaseWndS::OnLeftButtonUp");
  const int row = RowAt(x, y);
  if (row >= 0) {
    m_nSelected = row;
    SetNpcWords();
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CPKBaseWndS::Draw() {
  GUARD("CPKBaseWndS::Draw");
  CCtrlWindowS::Draw();
  // A hidden window does not look at its countdown, so it can time out only once it is shown
  // again.
  if (!IsShow()) return;
  // A start of 0 means no countdown: no line is drawn and the window does not close by itself.
  if (m_dwCountdownStart) {
    const DWORD elapsed = GetTickCount() - m_dwCountdownStart;
    if (elapsed < m_dwCountdownLength) {
      DrawPerLine(m_rcCountdown, static_cast<float>(elapsed) / static_cast<float>(m_dwCountdownLength), 1);
    } else {
      // As if the close button were clicked on the next frame; again every
      // frame until the window is gone (a window's queued messages go with
      // it, so a second click never reaches a closed window).
      CSelfHelper::PushFrameMsg(CN_CLICK, 0, reinterpret_cast<intptr_t>(m_pCloseButton), this);
    }
  }
  if (CTexture* face = GetInterfaceTex(kPortraitBase + GetNpcFaceId()); face && g_pGraphic) {
    // Places the portrait to the left of the words. A picture 100 wide without an offset takes 80
    // at this zoom, so x is 103 - 80 - 5 = 18 in the window.
    const int x = m_nScreenX + m_rcWords.left -
                  static_cast<int>((face->GetImageWidth() + face->GetOffsetX()) * kPortraitZoom) - kPortraitRightGap;
    const int y = m_nScreenY + m_rcWords.top -
                  static_cast<int>((face->GetImageHeight() + face->GetOffsetY()) * kPortraitZoom) + kPortraitDrop;
    g_pGraphic->DrawTextureZoom(x, y, face, kPortraitZoom, kPortraitZoom, 0xFFFFFFFF, nullptr);
  }
  if (m_szNpcWords[0] && g_pFontCache) {
    g_pFontCache->DrawScrollText(m_nScreenX + m_rcWords.left, m_nScreenY + m_rcWords.top, m_szNpcWords,
                                 arena_rows::KindColour(0), m_rcWords.right, m_rcWords.bottom, kWordsOffset,
                                 kWordsGap, kWordsSpacing, 0);
  }
}

void CPKBaseWndS::CreateScroll(int x, int y, int width, int height) {
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, x, y, width, height, SCROLL_DEFAULT_SKIN);
}

void CPKBaseWndS::SetScrollRange(int range) {
  if (m_pScroll) m_pScroll->SetRange(range);
}

void CPKBaseWndS::SetWords(const std::string& words) {
  BoundedGbkCopy(m_szNpcWords, sizeof m_szNpcWords, words.c_str());
}
