// CCtrlPopInfo: timed speech balloons anchored at a screen point, built from a
// nine-tile image set with an arrow (the garden plots' short messages). The
// owner draws it every frame; a new balloon replaces the shown one. Also the
// line cutter the guide fairy's balloon shares (and, from
// world/SpeechBalloons.h, the tile painter).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/win32/Types.h"
#include "world/SpeechBalloons.h"

class CTexture;

// One balloon.
struct tagPopInfo {
  int nAnchorX = 0, nAnchorY = 0;
  int nRows = 0, nCols = 0;
  int nTileWidth = 0, nTileHeight = 0;
  int nArrowHeight = 0;  // pixels between the anchor and the box
  int nArrowOffset = 0;  // pixels by which the box overlaps the arrow
  WORD wPicture = 0;     // first picture of the image set
  WORD wPack = 0;
  DWORD dwStartTime = 0;
  DWORD dwLife = 0;
  int nFontSize = 1;
  WORD wTextWidth = 0;
  WORD wBytesPerLine = 34;
  DWORD dwTextColor = 0xFF000000;
  int nArrowKind = 0;  // 1: box below the anchor; 2: box above it; others: no arrow
  std::string strText;
  std::vector<std::string> lines;
};

// Cuts the GBK characters of [text, end) into lines: a line feed ends a line
// and is dropped; a line that already holds bytesPerLine bytes or more ends
// before the next character (so a two-byte character begun one byte before
// the limit stays whole). The rest, also when empty, is the last line.
// Returns the widest line's width in the font.
int CutBalloonLines(const char* text, const char* end, int bytesPerLine, int font, std::vector<std::string>& lines);

// The lines of a balloon, the first at (x, y), each the next `step` lower.
void DrawBalloonLines(const std::vector<std::string>& lines, int x, int y, int step, DWORD colour, int font);

class CCtrlPopInfo {
 public:
  // Only the first this many bytes of a text are cut into lines.
  static constexpr int kTextLimit = 1024;
  // The most bytes a line may be asked to hold before it breaks.
  static constexpr int kMaxBytesPerLine = 1023;

  CCtrlPopInfo() = default;
  virtual ~CCtrlPopInfo() = default;

  void PushBack(const char* text, int x, int y, int fontSize, WORD picture, DWORD textColor, DWORD life,
                int arrowKind, WORD bytesPerLine);
  void DealNewPop(tagPopInfo& pop);
  static void DealPopString(tagPopInfo& pop);
  // The tile sizes, arrow and pack of the balloon's picture.
  static void InitPopInfoLayout(tagPopInfo& pop);
  void DrawPop();
  static void DrawPopBack(int x, int y, const tagPopInfo& pop);
  static void DrawPopArrow(const tagPopInfo& pop);
  void UpdatePop();
  void Clear() { m_Pops.clear(); }

  const std::deque<tagPopInfo>& Pops() const { return m_Pops; }

 private:
  std::deque<tagPopInfo> m_Pops;
  BYTE m_byMaxPops = 1;
};
