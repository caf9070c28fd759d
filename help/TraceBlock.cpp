/*
 * Lays out, draws and hit-tests the entries of the trace as a tree of blocks on text lines.
 * Setting a text builds the blocks, Layout then gives them columns, lines and widths, and Draw and
 * HitTest rely on those numbers, so a changed text or a flipped expand button needs a new Layout
 * first. Positions are kept in unscrolled lines; drawing subtracts the first shown line through
 * ScreenY, while HitTest expects a point already converted to tree pixels. Parents own their child
 * blocks, and one process-wide pointer marks the hovered block.
 */
#include "help/TraceBlock.h"

#include <algorithm>

#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/Control.h"
#include "help/TraceMarkup.h"
#include "world/AutoFindNpc.h"

namespace {

constexpr DWORD kTraceHoverColor = 0xFFFFFF00;
enum : int {
  kPicClose = 8101,      // 8102 hovered
  kPicCollapsed = 8104,  // 8105 hovered
  kPicExpanded = 8107,   // 8108 hovered
};

// Points at a block without owning it; the destructor of the block clears it, so rebuilding lines
// or dropping entries leaves no dangling pointer.
CTraceBlock* g_pTraceHovered = nullptr;

// Splits at line feeds; a last line needs none, and a feed at the very end
// adds no empty line.
std::vector<std::string> SplitTraceBody(const std::string& body) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < body.size()) {
    const size_t feed = body.find('\n', start);
    if (feed == std::string::npos) {
      lines.push_back(body.substr(start));
      break;
    }
    lines.push_back(body.substr(start, feed - start));
    // A feed in last place puts start at the size and ends the loop, while two feeds in a row give
    // an empty line between them: "a", feed, feed, "b" becomes "a", "", "b".
    start = feed + 1;
  }
  return lines;
}

}  // namespace

CTraceBlock::~CTraceBlock() {
  if (g_pTraceHovered == this) g_pTraceHovered = nullptr;
}

CTraceBlock* CTraceBlock::GetHovered() { return g_pTraceHovered; }

void CTraceBlock::SetHovered(CTraceBlock* block) {
  if (block == g_pTraceHovered) return;
  CTraceBlock* previous = g_pTraceHovered;
  // The pointer moves before the two calls, so IsHovered already gives the new state inside
  // OnMouseLeave and OnMouseEnter.
  g_pTraceHovered = block;
  if (previous) previous->OnMouseLeave(block);
  if (block) block->OnMouseEnter(previous);
}

void CTraceBlock::Draw(int, int, int, int) {}

CTraceBlock* CTraceBlock::HitTest(int px, int py) {
  const int top = m_nLine * kLineHeight;
  return m_nX < px && px <= m_nX + m_nWidth && top < py && py <= top + m_nHeight ? this : nullptr;
}

void CTraceBlock::DrawHover(int originX, int originY, int firstLine) {
  if (!IsHovered() || !g_pGraphic) return;
  const int left = originX + m_nX, top = ScreenY(originY, m_nLine, firstLine);
  g_pGraphic->DrawRect(kTraceHoverColor, left, top, left + m_nWidth, top + m_nHeight, 1);
}

void CTraceBlock::Layout(int x, int line) {
  m_nX = x;
  m_nLine = line;
}

// ---- text pieces -----------------------------------------------------------------------

void CTraceText::SetText(const std::string& piece) {
  STracePiece shown;
  if (!ReadTracePiece(piece, m_dwColor, shown)) {
    m_strText.clear();
    m_nKind = TRACE_TEXT_PLAIN;
    m_bLinkStyle = 0;
    return;
  }
  m_strText = shown.strText;
  m_dwColor = shown.dwColor;
  m_nKind = shown.nKind;
  m_bLinkStyle = shown.bLink ? 1 : 0;
}

void CTraceText::SetPlain(const std::string& text, DWORD color, int kind) {
  m_strText = text;
  m_dwColor = color;
  m_nKind = kind;
}

// The width is measured from the text here and nowhere else, and both the next piece's column and
// the hit test depend on it.
void CTraceText::Layout(int x, int line) {
  CTraceBlock::Layout(x, line);
  m_nLines = 1;
  m_nWidth = STRLEN(m_strText.c_str(), m_nFontSize);
  m_nHeight = kLineHeight;
}

// Makes no check that the line is on screen; the owner does that before calling. This lets the
// title row, which does not scroll, draw its text with a first line of its own.
void CTraceText::Draw(int originX, int originY, int firstLine, int) {
  DrawHover(originX, originY, firstLine);
  if (!g_pFontCache || m_strText.empty()) return;
  const int y = ScreenY(originY, m_nLine, firstLine) + (m_nFontSize == 1 ? 3 : 2);
  g_pFontCache->DrawTextA(originX + m_nX, y, m_strText.c_str(), m_dwColor, m_nFontSize, m_bLinkStyle, 0, 0);
}

// The shown name itself is what the search gets, so the name in the tag must be the one the search
// knows. Titles, places and plain text do nothing.
uint16_t CTraceText::OnClick() {
  if (m_nKind == TRACE_TEXT_NPC || m_nKind == TRACE_TEXT_MONSTER) AutoFindNpcMOnster(m_strText.c_str());
  return 0;
}

// ---- buttons ---------------------------------------------------------------------------

void DrawTraceButton(const CTraceBlock& block, int picture, int originX, int originY, int firstLine) {
  if (!g_pTexManage || !g_pGraphic) return;
  CTexture* tex = g_pTexManage->GetTex(0, kInterfacePack, picture, 0, 0);
  if (!tex) return;
  const int x = originX + block.m_nX + (block.m_nWidth - tex->GetImageWidth()) / 2;
  // Halving the difference centres the picture: one 12 high in an 18 high block starts 3 pixels
  // down. A picture larger than the block gives a negative offset and sticks out on both sides.
  const int y = CTraceBlock::ScreenY(originY, block.m_nLine, firstLine) + (block.m_nHeight - tex->GetImageHeight()) / 2;
  g_pGraphic->DrawTextureNL(x, y, tex, 0xFFFFFFFF);
}

void CTraceExpand::Layout(int x, int line) {
  CTraceBlock::Layout(x, line);
  m_nLines = 1;
  m_nWidth = kWidth;
  m_nHeight = kLineHeight;
}

void CTraceExpand::Draw(int originX, int originY, int firstLine, int) {
  const int picture = (m_bExpanded ? kPicExpanded : kPicCollapsed) + (IsHovered() ? 1 : 0);
  DrawTraceButton(*this, picture, originX, originY, firstLine);
}

// Flips the state but moves nothing; the returned value asks the caller for the Layout that makes
// room for the lines or closes the gap.
uint16_t CTraceExpand::OnClick() {
  m_bExpanded = m_bExpanded ? 0 : 1;
  return CLICK_RELAYOUT;
}

void CTraceClose::Layout(int x, int line) {
  CTraceBlock::Layout(x, line);
  m_nLines = 1;
  m_nWidth = kWidth;
  m_nHeight = kLineHeight;
}

void CTraceClose::Draw(int originX, int originY, int firstLine, int) {
  DrawTraceButton(*this, kPicClose + (IsHovered() ? 1 : 0), originX, originY, firstLine);
}

// ---- lines -----------------------------------------------------------------------------

void CTraceLine::SetText(const std::string& line) {
  // An unchanged line keeps its pieces, so a hovered name stays hovered when the same trace comes
  // again.
  if (line == m_strText) return;
  m_strText = line;
  m_Pieces.clear();
  for (const std::string& piece : CutTracePieces(line)) {
    auto text = std::make_unique<CTraceText>();
    text->SetText(piece);
    m_Pieces.push_back(std::move(text));
  }
}

// Pieces are set side by side, each starting where the widths so far end: at x 20, pieces of 30
// and 50 start at 20 and 50 and the line is 80 wide. An empty line has no pieces but still takes a
// full row.
void CTraceLine::Layout(int x, int line) {
  CTraceBlock::Layout(x, line);
  m_nLines = 1;
  m_nWidth = 0;
  m_nHeight = kLineHeight;
  for (const auto& piece : m_Pieces) {
    piece->Layout(x + m_nWidth, line);
    m_nWidth += piece->m_nWidth;
  }
}

void CTraceLine::Draw(int originX, int originY, int firstLine, int lineCount) {
  if (!IsOnScreen(firstLine, lineCount)) return;
  DrawHover(originX, originY, firstLine);
  for (const auto& piece : m_Pieces) piece->Draw(originX, originY, firstLine, lineCount);
}

CTraceBlock* CTraceLine::HitTest(int px, int py) {
  if (!CTraceBlock::HitTest(px, py)) return nullptr;
  for (const auto& piece : m_Pieces) {
    if (!piece->HitTest(px, py)) continue;
    // Names and places answer for themselves and get their own frame and click; over plain text
    // the whole line is the target.
    if (piece->m_nKind != TRACE_TEXT_PLAIN) return piece.get();
    return this;
  }
  return this;
}

// ---- entries ---------------------------------------------------------------------------

void CTraceSingle::SetText(const std::string& body) {
  if (body == m_strText) return;
  m_strText = body;
  int hoveredLine = -1;
  for (size_t i = 0; i < m_Lines.size(); i++) {
    if (m_Lines[i]->IsHovered()) hoveredLine = static_cast<int>(i);
  }
  m_Lines.clear();
  for (const std::string& part : SplitTraceBody(body)) {
    auto line = std::make_unique<CTraceLine>();
    line->SetText(part);
    m_Lines.push_back(std::move(line));
  }
  if (hoveredLine >= 0 && hoveredLine < static_cast<int>(m_Lines.size())) SetHovered(m_Lines[hoveredLine].get());
}

void CTraceSingle::SetTitleAndBody(const std::string& title, const std::string& body) {
  m_Title.SetPlain(title, kTitleColor, TRACE_TEXT_TITLE);
  SetText(body);
}

void CTraceSingle::Layout(int x, int line) {
  CTraceBlock::Layout(x, line);
  m_Expand.Layout(x, line);
  m_Title.Layout(x + m_Expand.m_nWidth, line);
  m_nWidth = m_Expand.m_nWidth + m_Title.m_nWidth;
  m_nHeight = kLineHeight;
  m_nLines = 1;
  if (!Expanded()) return;
  for (const auto& l : m_Lines) {
    l->Layout(x + m_Expand.m_nWidth, m_nLine + m_nLines);
    m_nWidth = std::max(m_nWidth, m_Expand.m_nWidth + l->m_nWidth);
    m_nHeight += l->m_nHeight;
    m_nLines += l->m_nLines;
  }
}

void CTraceSingle::DrawRow(int originX, int originY, int firstLine, int lineCount) {
  if (!IsOnScreen(firstLine, lineCount)) return;
  m_Expand.Draw(originX, originY, firstLine, lineCount);
  m_Title.Draw(originX, originY, firstLine, lineCount);
}

void CTraceSingle::Draw(int originX, int originY, int firstLine, int lineCount) {
  DrawRow(originX, originY, firstLine, lineCount);
  if (!Expanded()) return;
  // Lines check the shown range themselves, so the body stays visible after the title row has
  // scrolled out.
  for (const auto& l : m_Lines) l->Draw(originX, originY, firstLine, lineCount);
}

CTraceBlock* CTraceSingle::HitTest(int px, int py) {
  if (CTraceBlock* hit = m_Expand.HitTest(px, py)) return hit;
  if (CTraceBlock* hit = m_Title.HitTest(px, py)) return hit;
  if (!Expanded()) return nullptr;
  for (const auto& l : m_Lines) {
    if (CTraceBlock* hit = l->HitTest(px, py)) return hit;
  }
  return nullptr;
}

void CTraceTask::SetText(const std::string& title, const std::string& body) { SetTitleAndBody(title, body); }

void CTraceActivity::SetText(const std::string& title, const std::string& second, const std::string& body) {
  m_Second.SetPlain(second, kTitleColor, TRACE_TEXT_TITLE);
  SetTitleAndBody(title, body);
}

// The base Layout must run first, since it sets the button and title widths used here: at x 10
// with a button of 20 and a title of 60, the second text starts at 110.
void CTraceActivity::Layout(int x, int line) {
  CTraceSingle::Layout(x, line);
  // The second text follows the title and leaves the width as it is.
  m_Second.Layout(x + m_Expand.m_nWidth + m_Title.m_nWidth + kSecondGap, line);
}

void CTraceActivity::Draw(int originX, int originY, int firstLine, int lineCount) {
  if (IsOnScreen(firstLine, lineCount)) m_Second.Draw(originX, originY, firstLine, lineCount);
  CTraceSingle::Draw(originX, originY, firstLine, lineCount);
}

CTraceBlock* CTraceActivity::HitTest(int px, int py) {
  // The second text lies beyond the title and is not part of the base class's test, so it is asked
  // separately.
  if (CTraceBlock* hit = m_Second.HitTest(px, py)) return hit;
  return CTraceSingle::HitTest(px, py);
}
