/*
 * Keeps a list of timed text balloons and draws them as tiled boxes stacked from the first one's
 * anchor. PushBack stamps the start time, and DealNewPop then picks the tile sizes, cuts the text
 * into lines and stores the balloon. DrawPop works out positions afresh from the list at each call
 * and ends by removing expired balloons. CutBalloonLines and DrawBalloonLines hold no balloon
 * state and work on whatever lines they are given.
 */
#include "controls/PopInfo.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "platform/win32/Clock.h"

namespace {

// The tile sizes and arrow of each image set, by its first picture.
struct SPopLayout {
  // wPicture is the key of the lookup; nArrowOffset is how many pixels the arrow and the box
  // overlap.
  WORD wPicture, wPack;
  int nTileWidth, nTileHeight, nArrowHeight, nArrowOffset;
};
const SPopLayout kPopLayouts[] = {
    {2641, 3, 32, 16, 14, 0},
    {4460, 3, 36, 20, 20, 6},
    {10001, 6, 32, 16, 14, 0},
    {10011, 6, 32, 16, 16, 0},
};
// Any other picture keeps its pack.
const SPopLayout kPopDefaultLayout = {0, 0, 32, 16, 14, 0};

constexpr DWORD kPopTileColor = 0xFFFFFFFF;
constexpr int kPopTextFont = 1;
constexpr int kPopArrowUp = 10, kPopArrowDown = 9;  // after the nine tiles


}  // namespace

int CutBalloonLines(const char* text, const char* end, int bytesPerLine, int font, std::vector<std::string>& lines) {
  int widest = 0;
  std::string line;
  auto close = [&] {
    widest = std::max(widest, STRLEN(line.c_str(), font));
    lines.push_back(line);
    line.clear();
  };
  // Steps by whole characters, so a two-byte character is never split between lines.
  for (const char* p = text; p < end;) {
    const char* next = NextGbkCharIn(p, end);
    if (*p == '\n') {
      close();
    } else {
      // Tested before the character is added, so a two-byte one can pass an odd limit by a byte:
      // with 5, a line can reach 6.
      if (static_cast<int>(line.size()) >= bytesPerLine) close();
      line.append(p, next);
    }
    p = next;
  }
  // Closes the last line; empty text therefore still gives one empty line.
  close();
  return widest;
}

void DrawBalloonLines(const std::vector<std::string>& lines, int x, int y, int step, DWORD colour, int font) {
  if (!g_pFontCache) return;
  for (const std::string& line : lines) {
    g_pFontCache->DrawTextA(x, y, line.c_str(), colour, font, 0, 0, 0);
    y += step;
  }
}

void CCtrlPopInfo::PushBack(const char* text, int x, int y, int fontSize, WORD picture, DWORD textColor, DWORD life,
                            int arrowKind, WORD bytesPerLine) {
  GUARD("CCtrlPopInfo::PushBack");
  tagPopInfo pop;
  pop.strText = text ? text : "";
  pop.nAnchorX = x;
  pop.nAnchorY = y;
  pop.nFontSize = fontSize;
  pop.wPicture = picture;
  pop.dwTextColor = textColor;
  pop.dwLife = life;
  pop.nArrowKind = arrowKind;
  pop.wBytesPerLine = bytesPerLine;
  pop.dwStartTime = GetTickCount();
  DealNewPop(pop);
}

void CCtrlPopInfo::DealNewPop(tagPopInfo& pop) {
  GUARD("CCtrlPopInfo::DealNewPop");
  // The layout must come first: DealPopString divides by the tile width it sets.
  InitPopInfoLayout(pop);
  DealPopString(pop);
  // At the limit the newest stored balloon makes way and the older ones stay. The empty test
  // protects pop_back when the limit is 0.
  if (!m_Pops.empty() && m_Pops.size() >= m_byMaxPops) m_Pops.pop_back();
  m_Pops.push_back(std::move(pop));
}

void CCtrlPopInfo::InitPopInfoLayout(tagPopInfo& pop) {
  SPopLayout layout = kPopDefaultLayout;
  // Carried over first, so a picture without an entry in the table keeps the balloon's own pack.
  layout.wPack = pop.wPack;
  for (const SPopLayout& l : kPopLayouts) {
    if (l.wPicture == pop.wPicture) layout = l;
  }
  pop.wPack = layout.wPack;
  pop.nTileWidth = layout.nTileWidth;
  pop.nTileHeight = layout.nTileHeight;
  pop.nArrowHeight = layout.nArrowHeight;
  pop.nArrowOffset = layout.nArrowOffset;
}

// Only the whole characters of the first kTextLimit bytes are cut, and a
// line breaks after at most kMaxBytesPerLine bytes.
void CCtrlPopInfo::DealPopString(tagPopInfo& pop) {
  pop.lines.clear();
  pop.wTextWidth = 0;
  const char* text = pop.strText.c_str();
  // Ends at the first null byte, should the string hold one inside.
  const char* end = text + strnlen(text, pop.strText.size());
  if (text == end) return;
  const char* limit = text;
  while (limit < end) {
    const char* next = NextGbkCharIn(limit, end);
    if (next - text > kTextLimit) break;
    limit = next;
  }
  const int perLine = std::min<int>(pop.wBytesPerLine, kMaxBytesPerLine);
  const int widest = CutBalloonLines(text, limit, perLine, pop.nFontSize, pop.lines);
  pop.wTextWidth = static_cast<WORD>(std::min(widest, 0xFFFF));
  // The extra row gives half a tile of margin above and below the text, matching the half-tile
  // offset in DrawPop.
  pop.nRows = static_cast<int>(pop.lines.size()) + 1;
  // Rounds to the nearest tile count, then adds one column for the sides: 100 pixels on 32-pixel
  // tiles give 3, so 4 columns or 128 pixels. Narrow text gets at least 2.
  const int q = pop.nTileWidth > 0 ? (pop.wTextWidth + pop.nTileWidth / 2) / pop.nTileWidth : 0;
  pop.nCols = q == 0 ? 2 : q + 1;
}

void CCtrlPopInfo::DrawPop() {
  GUARD("CCtrlPopInfo::DrawPop");
  int x = 0, y = 0;
  bool first = true;
  for (const tagPopInfo& pop : m_Pops) {
    const int height = pop.nRows * pop.nTileHeight;
    if (first) {
      x = pop.nAnchorX;
      // y is the top of the box. With an anchor at 100, arrow height 20 and offset 6, kind 1
      // starts the box at 114, 6 pixels over the arrow's end; kind 2 ends it at 86, over an arrow
      // that starts at 80.
      y = pop.nArrowKind == 1   ? pop.nAnchorY + pop.nArrowHeight - pop.nArrowOffset
          : pop.nArrowKind == 2 ? pop.nAnchorY + pop.nArrowOffset - height - pop.nArrowHeight
                                : pop.nAnchorY - height;
    } else {
      // Later balloons ignore their own anchors. Stacking upwards takes off the new balloon's
      // height, so its bottom meets the top of the one before.
      y += pop.nArrowKind == 1 ? height : -height;
    }
    const int boxWidth = pop.nCols * pop.nTileWidth;
    // The box starts a quarter of its width left of the anchor: 128 pixels wide, it begins 32 to
    // the left.
    const int left = x - (boxWidth >> 2);
    DrawPopBack(left, y, pop);
    // Drawn after the tiles so that the arrow lies over the box where they overlap.
    if (first) DrawPopArrow(pop);
    first = false;
    DrawBalloonLines(pop.lines, left + ((boxWidth - pop.wTextWidth) >> 1), y + pop.nTileHeight / 2 + 1,
                     pop.nTileHeight, pop.dwTextColor, kPopTextFont);
  }
  // Removal waits until the loop is over, since erasing would upset its iterators; even a balloon
  // with no life left is drawn once.
  UpdatePop();
}

void CCtrlPopInfo::DrawPopBack(int x, int y, const tagPopInfo& pop) {
  if (!g_pGraphic) return;
  DrawBalloonTiles(pop.wPack, pop.wPicture, x, y, pop.nRows, pop.nCols, pop.nTileWidth, pop.nTileHeight,
                   kPopTileColor);
}

// Kinds other than 1 and 2 have no arrow picture: nothing is drawn.
void CCtrlPopInfo::DrawPopArrow(const tagPopInfo& pop) {
  if (!g_pGraphic || (pop.nArrowKind != 1 && pop.nArrowKind != 2)) return;
  const bool up = pop.nArrowKind == 1;
  CTexture* tex = GetBalloonTex(pop.wPack, pop.wPicture + (up ? kPopArrowUp : kPopArrowDown));
  if (tex) g_pGraphic->DrawTex(pop.nAnchorX, up ? pop.nAnchorY : pop.nAnchorY - pop.nArrowHeight, tex, kPopTileColor);
}

// A balloon goes once its life has run out (by the wrapping tick count).
void CCtrlPopInfo::UpdatePop() {
  const DWORD now = GetTickCount();
  for (auto it = m_Pops.begin(); it != m_Pops.end();) {
    // Unsigned subtraction survives the wrap: a start of 0xFFFFFFF0 and a count of 0x10 give 32
    // milliseconds. erase returns the next balloon, so none is skipped.
    it = now - it->dwStartTime > it->dwLife ? m_Pops.erase(it) : it + 1;
  }
}
