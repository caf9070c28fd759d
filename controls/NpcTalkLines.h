// The talk text of the NPC windows and of the windows that answer an NPC the
// same way (the furniture upgrade, the market, the shops): the palette colours
// of its text kinds, its segments laid out 16 pixels a line, the links among
// them, and the command a chosen link sends back to the NPC.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/shop/ExchangeState.h"
#include "platform/win32/Types.h"

class CControl;

// The height of a talk line, and the length from which a command is never sent.
constexpr int kNpcLineHeight = 16;
constexpr int kNpcMaxCommand = 1024;

// The text kinds of the palette: plain, link, pressed link, hovered option.
enum { TEXT_PLAIN = 0, TEXT_LINK = 1, TEXT_PRESSED = 2, TEXT_HOVER = 3 };

// A link or option as it was drawn under the pressed mouse: its rectangle
// in window pixels, where its segment lies in the talk state, its command.
struct SNpcLinkRect {
  int nTop = 0, nBottom = 0, nLeft = 0, nRight = 0;
  int nLine = 0, nSegment = 0;
  std::string strCommand;
  // Strictly inside: a point on the left or top edge is outside.
  bool Contains(int x, int y) const { return nLeft < x && x < nRight && nTop < y && y < nBottom; }
};


// The pixels a segment of talk text takes: half a full-width character a byte.
int NpcTextWidth(const std::string& text);
// The palette colour of a text kind (0 plain, 1 link, 2 pressed, 3 hovered,
// 5 warning, 6 title) that the NPC and market windows draw with.
DWORD NpcTextColour(int kind);
// Whether a notification is a click of that control.
bool IsClickFrom(UINT code, intptr_t data, const CControl* control);
// Writes up to `rows` talk lines from `first` on, 16 pixels apart from
// (x, y): plain segments in `plainColour`, links in the link colour; a
// link under a held press at (pressX, pressY) is underlined in the pressed
// colour and its rectangle recorded in `rects`.
void DrawNpcMenuLines(CControl& wnd, const std::vector<SDialogueLine>& lines, int first, int rows, int x, int y,
                      bool held, int pressX, int pressY, DWORD plainColour, std::vector<SNpcLinkRect>& rects);
// The link laid out under the point (px, py) as those lines are written from
// (x, y), `gap` pixels after each segment: its rectangle, line, segment and
// command in `out`; false when the point lies on no link.
bool NpcLinkAt(const std::vector<SDialogueLine>& lines, int first, int rows, int x, int y, int gap, int px, int py,
               SNpcLinkRect& out);
// The link a release at (x, y) chooses: the recorded rectangle that holds it,
// else (a click quicker than a frame, whose press was never drawn) the link
// laid out under both the press and the release.
const SNpcLinkRect* ChosenNpcLink(const std::vector<SNpcLinkRect>& recorded, const std::vector<SDialogueLine>& lines,
                                  int first, int rows, int x0, int y0, int gap, POINT press, int x, int y,
                                  SNpcLinkRect& laidOut);
// Sends a chosen command to the NPC talked to; false when it is too long to
// send (1,024 bytes or more), and then nothing is sent.
bool SendNpcCommand(DWORD npc, const std::string& command);

// "1,234,567": a comma every three digits.
std::string WithThousands(int64_t value);
