/*
 * Draws NPC talk as rows of plain and link segments and works out which link a click means.
 * DrawNpcMenuLines records the links under a held press, and ChosenNpcLink later matches the
 * release against those records, or against the layout recomputed by NpcLinkAt. Both walks measure
 * with NpcTextWidth, so their line and segment steps must stay in agreement. SendNpcCommand passes
 * a command on to the server.
 */
#include "controls/NpcTalkLines.h"

#include <algorithm>
#include <cstdint>

#include "engine/game/GameData.h"
#include "gui/Control.h"
#include "gui/TextContext.h"
#include "net/GameControl.h"

DWORD NpcTextColour(int kind) {
  return g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kind)) : 0xFFFFFFFF;
}

bool IsClickFrom(UINT code, intptr_t data, const CControl* control) {
  // The code is tested first because data is compared as a control's address only for a click.
  return code == CN_CLICK && control && reinterpret_cast<const CControl*>(data) == control;
}

int NpcTextWidth(const std::string& text) {
  constexpr int kFullWidth = 12;  // the 12-pixel font's full-width character
  // Multiplying before halving keeps odd lengths exact: 3 bytes give 36 / 2 = 18 pixels.
  return kFullWidth * static_cast<int>(text.size()) / 2;
}

bool SendNpcCommand(DWORD npc, const std::string& command) {
  if (command.size() >= static_cast<size_t>(kNpcMaxCommand)) return false;
  // With an empty command nothing is sent, yet the result is true: false means only that the
  // command is too long.
  if (g_pGameControl && g_pGameData && !command.empty()) {
    g_pGameControl->SEND_Exchange_Menu_Click(static_cast<int32_t>(npc), command.c_str());
  }
  return true;
}

void DrawNpcMenuLines(CControl& wnd, const std::vector<SDialogueLine>& lines, int first, int rows, int x0, int y0,
                      bool held, int pressX, int pressY, DWORD plainColour, std::vector<SNpcLinkRect>& rects) {
  constexpr int kLineHeight = kNpcLineHeight;
  const int count = static_cast<int>(lines.size());
  for (int line = std::max(first, 0); line < count && line - first < rows; ++line) {
    const int y = y0 + kLineHeight * (line - first);
    int x = x0;
    const SDialogueLine& segments = lines[static_cast<size_t>(line)];
    for (size_t s = 0; s < segments.size(); ++s) {
      const SDialogueSegment& segment = segments[s];
      const int width = NpcTextWidth(segment.strText);
      if (segment.strCommand.empty()) {
        wnd.TextOut(x, y, segment.strText.c_str(), plainColour, 0, 0, 0, 1);
      } else {
        // The same strict edges as SNpcLinkRect::Contains, so a release at the press point finds
        // the recorded link.
        const bool pressed = held && x < pressX && pressX < x + width && y < pressY && pressY < y + kLineHeight;
        wnd.TextOut(x, y, segment.strText.c_str(), NpcTextColour(pressed ? TEXT_PRESSED : TEXT_LINK), pressed ? 1 : 0,
                    0, 0, 1);
        // Rectangles are only appended here; clearing old ones is up to the caller.
        if (pressed) rects.push_back({y, y + kLineHeight, x, x + width, line, static_cast<int>(s), segment.strCommand});
      }
      // Segments touch here, which corresponds to a gap of 0 in NpcLinkAt.
      x += width;
    }
  }
}

bool NpcLinkAt(const std::vector<SDialogueLine>& lines, int first, int rows, int x0, int y0, int gap, int px, int py,
               SNpcLinkRect& out) {
  const int count = static_cast<int>(lines.size());
  for (int line = std::max(first, 0); line < count && line - first < rows; ++line) {
    const int y = y0 + kNpcLineHeight * (line - first);
    int x = x0;
    const SDialogueLine& segments = lines[static_cast<size_t>(line)];
    for (size_t s = 0; s < segments.size(); ++s) {
      const int width = NpcTextWidth(segments[s].strText);
      const SNpcLinkRect rect{y, y + kNpcLineHeight, x, x + width, line, static_cast<int>(s), segments[s].strCommand};
      if (!rect.strCommand.empty() && rect.Contains(px, py)) {
        out = rect;
        return true;
      }
      x += width + gap;
    }
  }
  return false;
}

const SNpcLinkRect* ChosenNpcLink(const std::vector<SNpcLinkRect>& recorded, const std::vector<SDialogueLine>& lines,
                                  int first, int rows, int x0, int y0, int gap, POINT press, int x, int y,
                                  SNpcLinkRect& laidOut) {
  // The result points into recorded or to laidOut, so it lasts only as long as they do.
  for (const SNpcLinkRect& link : recorded) {
    if (link.Contains(x, y)) return &link;
  }
  SNpcLinkRect pressed;
  if (!NpcLinkAt(lines, first, rows, x0, y0, gap, press.x, press.y, pressed) ||
      !NpcLinkAt(lines, first, rows, x0, y0, gap, x, y, laidOut)) {
    return nullptr;
  }
  // Compared by position, not command, since two links may carry the same command.
  return pressed.nLine == laidOut.nLine && pressed.nSegment == laidOut.nSegment ? &laidOut : nullptr;
}

std::string WithThousands(int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(negative ? -value : value);
  // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567, then
  // 1,234,567. Stopping above 0 avoids a leading comma.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return negative ? "-" + digits : digits;
}
