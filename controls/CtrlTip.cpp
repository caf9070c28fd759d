/*
 * Collects tooltip text, sizes a box to it and paints it at a fixed place or beside the pointer.
 * SetText switches to one caption, cut into pieces anew whenever it is measured or drawn; AddText
 * switches to stored lines that each carry their own colour. Builders such as DumpUidName first
 * hide and clear the tip, then fill it, set the look and show it, so an early return leaves it
 * hidden. Draw moves the box before painting, so that box and text share the new position.
 */
#include "controls/CtrlTip.h"

#include <algorithm>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlWindow.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kPieceBytes = 63;     // a caption piece never holds more
constexpr int kMaxCaptionChars = 42;  // half-size characters of the widest piece
constexpr int kLineGap = 3;
constexpr DWORD kDefaultBack = 0x80150800;
constexpr DWORD kTipStyle = CS_FILLBACK | CS_AUTOSIZE;

// Palette entries of the eight colour slots; slot 1 is the normal text colour.
constexpr int kColorSlots[8] = {26, 255, 249, 70, 26, 255, 250, 249};
constexpr int kNormalSlot = 1;
constexpr BYTE kCaptionColorIndex = 251;  // yellow

}  // namespace

CCtrlTip::CCtrlTip(bool followMouse) : m_bFollowMouse(followMouse ? 1 : 0) {
  m_nKind = CTRL_TIP;
  m_nFont = 1;
  m_nFontHeight = CFontCacheD3D::GetFontSize(1);
  m_nFrameWidth = 1;
  m_dwFrameColor = 0xFFFFFFFF;
  // Lines added with colour 0 before OnCreate has read the palette come out white.
  std::fill(std::begin(m_dwColors), std::end(m_dwColors), 0xFFFFFFFF);
}

bool CCtrlTip::Create(CControl* parent) {
  GUARD("CCtrlTip::Create");
  SetShow(0);
  return CControl::Create(parent, 0, 0, 1, 1, kTipStyle, 0xFFFFFFFF, nullptr);
}

void CCtrlTip::OnCreate() {
  for (int i = 0; i < 8; i++) m_dwColors[i] = g_EngineSettings.Color(kColorSlots[i]);
  // Keeps the palette's red, green and blue and replaces the top byte: 0xFF102030 becomes
  // 0x88102030. DefaultLook later sets other values.
  CControl::SetBack((g_EngineSettings.Color(230) & 0x00FFFFFF) | 0x88000000, nullptr);
  CControl::SetFrame(1, (g_EngineSettings.Color(234) & 0x00FFFFFF) | 0x88000000);
  m_byColorIndex = 255;
  m_dwTextColor = m_dwColors[2];
}

int CCtrlTip::LineHeight() const { return m_nFontHeight > 0 ? m_nFontHeight : CFontCacheD3D::GetFontSize(1); }

// Pieces of the caption: cut at every line feed and after 63 bytes.
std::vector<std::string> CCtrlTip::CaptionPieces() const {
  std::vector<std::string> pieces;
  const char* text = m_szText ? m_szText : "";
  std::string piece;
  for (const char* p = text; *p; p++) {
    if (*p == '\n') {
      // An empty piece is kept here, so "a\n\nb" gives three pieces with a blank one between. A
      // line feed at the very end adds no further piece.
      pieces.push_back(piece);
      piece.clear();
      continue;
    }
    piece += *p;
    if (static_cast<int>(piece.size()) == kPieceBytes) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

void CCtrlTip::OnAutoSize() {
  // In line mode AddText does the sizing, so measuring the caption here would undo it.
  if (m_bLineMode || !m_szText || !*m_szText) return;
  const std::vector<std::string> pieces = CaptionPieces();
  int textWidth = 0;
  for (const std::string& piece : pieces) textWidth = std::max(textWidth, STRLEN(piece.c_str(), 1));
  // With a line height of 12 the text width stops at 42 * 6 = 252 pixels.
  textWidth = std::min(textWidth, kMaxCaptionChars * (LineHeight() / 2));
  const int count = static_cast<int>(pieces.size());
  // Gaps lie only between lines, so one is taken off. Three pieces of height 12 with gap 3 and
  // border 4 give 45 + 8 - 3 = 50.
  ReSize(textWidth + 2 * Border(), count * (LineHeight() + kLineGap) + 2 * Border() - kLineGap);
}

// Stored lines are not removed: a later AddText shows them again with the new one unless
// ClearLines runs in between.
void CCtrlTip::SetText(const char* text, BYTE outlined, BYTE centred) {
  m_bCaptionOutlined = outlined;
  m_bCaptionCentred = centred;
  // Caption mode before the text: the resize it makes measures the caption,
  // not the lines shown before.
  m_bLineMode = 0;
  CControl::SetText(text);
}

int CCtrlTip::AddText(const char* text, DWORD color, BYTE centred, BYTE outlined) {
  GUARD("CCtrlTip::AddText");
  if (!text || !*text) return 0;
  SetShow(1);
  m_bLineMode = 1;
  m_Lines.push_back({text, color ? color : m_dwColors[kNormalSlot], centred, outlined});
  size_t widest = 0;
  // Measures all lines again, because the widest may be an earlier one. The width is estimated as
  // half a line height for each byte: 20 bytes at height 12 give 120 pixels.
  for (const SLine& line : m_Lines) widest = std::max(widest, line.strText.size());
  const int lines = static_cast<int>(m_Lines.size());
  return ReSize(2 * Border() + LineHeight() * static_cast<int>(widest) / 2,
                lines * (LineHeight() + kLineGap) + 2 * Border() - kLineGap);
}

void CCtrlTip::ClearLines() {
  m_Lines.clear();
  ClearShownProps();
}

CCtrlTip::SLine CCtrlTip::GetLine(int i) const {
  // No lines: an empty line rather than a remainder by zero.
  if (m_Lines.empty()) return {std::string(), m_dwColors[kNormalSlot], 0, 0};
  const int count = static_cast<int>(m_Lines.size());
  // Adding the count before the second remainder handles negative indexes: with three lines, -1
  // becomes 2, the last line.
  return m_Lines[((i % count) + count) % count];
}

void CCtrlTip::MarkShownProp(int group, int code) {
  if (group < 0 || group > 1 || code < 0 || code >= static_cast<int>(m_ShownProps[0].size())) return;
  m_ShownProps[group].set(code);
}

bool CCtrlTip::IsPropShown(int group, int code) const {
  if (group < 0 || group > 1 || code < 0 || code >= static_cast<int>(m_ShownProps[0].size())) return false;
  return m_ShownProps[group].test(code);
}

void CCtrlTip::ClearShownProps() {
  m_ShownProps[0].reset();
  m_ShownProps[1].reset();
}

void CCtrlTip::DefaultLook() {
  CControl::SetBack(kDefaultBack, nullptr);
  // The mask can only lower the alpha: 0xFF becomes 0x8C, and the colour bytes pass unchanged.
  CControl::SetFrame(1, g_EngineSettings.InterfaceColor(0) & 0x8CFFFFFF);
}

// Leaves m_nContentKind alone, so a builder that uses it must set it itself.
void CCtrlTip::Rebuild() {
  SetShow(0);
  ClearLines();
}

void CCtrlTip::DumpControl(const char* text) {
  GUARD("CCtrlTip::DumpControl");
  SetShow(0);
  // Null hides the tip and resets the kind but keeps the stored text and lines.
  if (!text) {
    m_nContentKind = 0;
    return;
  }
  ClearLines();
  m_bFollowMouse = 1;
  m_nContentKind = 3;
  SetText(text, 0, 0);
  m_dwTextColor = m_dwColors[kNormalSlot];
  m_byColorIndex = kCaptionColorIndex;
  DefaultLook();
  SetShow(1);
}

// A caption in yellow that follows the pointer.
void CCtrlTip::ShowCaptionTip(const char* text) {
  SetText(text, 0, 0);
  m_bFollowMouse = 1;
  m_byColorIndex = kCaptionColorIndex;
  DefaultLook();
  SetShow(1);
}

void CCtrlTip::DumpValueTips() {
  GUARD("CCtrlTip::DumpValueTips");
  Rebuild();
  if (g_pCharacter) ShowCaptionTip(g_pCharacter->m_Values.strValueTip.c_str());
}

void CCtrlTip::DumpUidName() {
  GUARD("CCtrlTip::DumpUidName");
  Rebuild();
  const char* name = (GetSelfHelper() ? GetSelfHelper()->UidName() : "");
  if (!name || !*name) return;
  AddText(name, m_dwColors[kNormalSlot], 1, 0);
  m_bFollowMouse = 1;
  DefaultLook();
  SetShow(1);
}

void CCtrlTip::DumpCtrlAction(intptr_t index) {
  GUARD("CCtrlTip::DumpCtrlAction");
  Rebuild();
  // The index is checked before the table is read; an action without a text leaves the tip hidden.
  if (index < 0 || index >= CGameData::kCtrlActionCount || !g_pGameData) return;
  const char* text = g_pGameData->m_pCtrlActionText[index];
  if (text) ShowCaptionTip(text);
}

// The player's name-status entry has no text to show: the tip stays cleared.
void CCtrlTip::DumpGameNameStatus(void*) {
  ClearLines();
  m_bFollowMouse = 1;
}

// The ground item and the ones after it on its tile, each in its own colour.
// Asked again for the same item, the tip only forgets what it shows.
void CCtrlTip::DumpDropGood(int id) {
  GUARD("CCtrlTip::DumpDropGood");
  // Returning before Rebuild keeps the lines as they are. As the kind is now 0, a third request
  // for the same id builds the tip again.
  if (m_nContentKind == 5 && m_dwContentKey == static_cast<DWORD>(id)) {
    m_nContentKind = 0;
    return;
  }
  const tagMapGood* good = g_pGlobalData ? g_pGlobalData->m_MapArray.FindGood(static_cast<DWORD>(id)) : nullptr;
  if (!good) {
    m_nContentKind = 0;
    return;
  }
  Rebuild();
  m_bFollowMouse = 1;
  m_nContentKind = 5;
  m_dwContentKey = static_cast<DWORD>(id);
  // An item with colour 0 gets the normal text colour from AddText.
  for (; good; good = good->pNext) AddText(good->szName, good->dwColour, 1, 0);
  DefaultLook();
  SetShow(1);
}

void CCtrlTip::Draw() {
  GUARD("CCtrlTip::Draw");
  if (m_bFollowMouse && m_pRoot) {
    const bool ownCursor = g_pGraphic && g_pGraphic->IsSelfCursor();
    int x = m_pRoot->m_nPointerX + (ownCursor ? 20 : 10);
    int y = m_pRoot->m_nPointerY + 20;
    // Pushes the tip back inside the root: at width 800, a 200 pixel tip due at 710 moves to 600.
    // The lower bound of 0 keeps the left edge visible when the tip is wider than the root.
    if (x + m_nWidth > m_pRoot->m_nWidth) x = std::max(m_pRoot->m_nWidth - m_nWidth, 0);
    if (y + m_nHeight > m_pRoot->m_nHeight) y = std::max(m_pRoot->m_nHeight - m_nHeight, 0);
    // The position so far is relative to the screen, while Move takes one relative to the parent,
    // so the parent's origin is subtracted.
    const int px = m_pParent ? m_pParent->m_nScreenX : 0, py = m_pParent ? m_pParent->m_nScreenY : 0;
    Move(x - px, y - py);
  }
  CControl::Draw();
  if (!g_pFontCache) return;
  // Read after Move and after the box is painted, so the text lands on top of the box at its new
  // place.
  const int x = m_nScreenX + Border(), y = m_nScreenY + Border();
  const int step = LineHeight() + kLineGap;
  const int inner = m_nWidth - 2 * Border();
  if (m_bLineMode) {
    for (size_t i = 0; i < m_Lines.size(); i++) {
      const SLine& line = m_Lines[i];
      // An uncentred line starts a border further in than the text origin.
      const int lx = line.bCentred ? x + (inner - STRLEN(line.strText.c_str(), 1)) / 2 : x + Border();
      g_pFontCache->DrawTextA(lx, y + static_cast<int>(i) * step, line.strText.c_str(), line.dwColor, 1, 0, 0,
                              line.bOutlined);
    }
    return;
  }
  const std::vector<std::string> pieces = CaptionPieces();
  for (size_t i = 0; i < pieces.size(); i++) {
    // An uncentred piece starts a frame width further in than the origin.
    const int px = m_bCaptionCentred ? x + ((inner - STRLEN(pieces[i].c_str(), 1)) >> 1) : x + m_nFrameWidth;
    g_pFontCache->DrawTextA(px, y + static_cast<int>(i) * step, pieces[i].c_str(), GetColor(), 1, 0, 0,
                            m_bCaptionOutlined);
  }
}
