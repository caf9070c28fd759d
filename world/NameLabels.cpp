#include "world/NameLabels.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "world/ViewTextures.h"

namespace {

constexpr DWORD kLabelFrame = 0x40000000;
constexpr DWORD kLabelSecondLineText = 0xC0FFFFFF;
constexpr int kLabelIconPack = 4;

// The second line's box by the grade byte.
struct SGradeBox {
  int below;
  DWORD color;
};
constexpr SGradeBox kGradeBoxes[] = {{5, 0xB469691E}, {10, 0xB400FF00}, {15, 0xB40096FF}, {20, 0xB4FF00FF}};
constexpr DWORD kTopGradeBox = 0xB4FF4600;

DWORD GradeBoxColor(int grade) {
  for (const SGradeBox& box : kGradeBoxes) {
    if (grade < box.below) return box.color;
  }
  return kTopGradeBox;
}

// Title frames: picture 2t + 5000 of pack 6 for a label with a second line,
// 2t + 4999 without; pictures from 6000 on are no title frames.
constexpr int kTitleFramePack = 6;
constexpr int kTitleFrameFirst = 4999, kTitleFrameEnd = 6000;
constexpr int kTitleStrip = 16;
// How far above the name line a frame's top lies, for the titles whose
// pictures sit otherwise.
struct STitleLift {
  int title;
  int withSecond, withoutSecond;
};
constexpr STitleLift kTitleLifts[] = {{163, 19, 18}, {165, 20, 21}};
constexpr int kTitleLift = 20;

int TitleLift(int title, bool second) {
  for (const STitleLift& lift : kTitleLifts) {
    if (lift.title == title) return second ? lift.withSecond : lift.withoutSecond;
  }
  return kTitleLift;
}

// The frame of title `title` around a label of half width h centred on x:
// the picture's left cap, as many 16-pixel strips of its middle as cover the
// label, its right cap. The caps are the picture's parts left and right of
// the 16 pixels at its centre. With a second line, a band of the grade's
// colour under the strips carries it. False when the title has no frame.
bool DrawTitleFrame(int x, int y, int h, int title, bool second, DWORD band) {
  // Titles beyond 500 name pictures from 6000 on (and may come from a text
  // read as a number: no overflow on the way).
  if (title <= 0 || title > (kTitleFrameEnd - kTitleFrameFirst) / 2 || !g_pGraphic) return false;
  const int picture = 2 * title + kTitleFrameFirst + (second ? 1 : 0);
  if (picture >= kTitleFrameEnd) return false;
  CTexture* frame = ViewTexNow(kTitleFramePack, picture);
  if (!frame) return false;
  const int width = frame->GetImageWidth(), height = frame->GetImageHeight();
  const int strip = std::min(kTitleStrip, width);
  const int leftCap = (width - strip) / 2, rightCap = width - strip - leftCap;
  const int strips = (2 * h + 15) / kTitleStrip;
  const int top = y - TitleLift(title, second);
  const int left = x - (leftCap + strips * strip + rightCap) / 2;
  const int stripsLeft = left + leftCap, stripsRight = stripsLeft + strips * strip;
  if (second) LabelFill(band, stripsLeft, top + 35, stripsRight, top + 51);
  g_pGraphic->DrawTextureRect(left, top, frame, 0, 0, leftCap, height, 0, 0, 0xFFFFFFFF);
  for (int at = stripsLeft; at < stripsRight; at += strip) {
    g_pGraphic->DrawTextureRect(at, top, frame, leftCap, 0, leftCap + strip, height, 0, 0, 0xFFFFFFFF);
  }
  g_pGraphic->DrawTextureRect(stripsRight, top, frame, leftCap + strip, 0, width, height, 0, 0, 0xFFFFFFFF);
  return true;
}

}  // namespace

void LabelText(int x, int y, const char* text, DWORD color, BYTE outlined) {
  if (g_pFontCache && text && *text) g_pFontCache->DrawTextA(x, y, text, color, 1, 0, 0, outlined);
}

void LabelFill(DWORD color, int left, int top, int right, int bottom) {
  if (g_pGraphic) g_pGraphic->FillRect(color, left, top, right, bottom);
}

void LabelFrame(int left, int top, int right, int bottom) {
  if (g_pGraphic) g_pGraphic->DrawRect(kLabelFrame, left, top, right, bottom, 1);
}

void DrawPlayerLabel(int x, int y, DWORD color, const char* line1, const char* line2, int title, int iconKind,
                     int grade) {
  GUARD("DrawPlayerLabel");
  CTexture* icon = nullptr;
  if (iconKind > 0 && g_pTexManage) icon = g_pTexManage->GetTex(0, kLabelIconPack, iconKind == 1 ? 253 : 254, 0, 0);
  const int iconWidth = icon ? icon->GetImageWidth() : 0;
  const bool second = line2 && *line2;
  const int h1 = (STRLEN(line1 ? line1 : "", 1) + iconWidth) / 2;
  const int h2 = second ? STRLEN(line2, 1) / 2 : 0;
  const int h = std::max(h1, h2);
  const DWORD secondBox = GradeBoxColor(grade);
  if (!DrawTitleFrame(x, y, h, title, second, secondBox)) {
    LabelFill(kLabelPlayerBox, x - h - 2, y - 2, x + h + 2, y + 14);
    if (second) {
      LabelFill(secondBox, x - h - 2, y + 14, x + h + 2, y + 28);
      LabelFrame(x - h - 3, y - 3, x + h + 3, y + 29);
    } else {
      LabelFrame(x - h - 3, y - 3, x + h + 3, y + 15);
    }
  }
  if (icon && g_pGraphic) g_pGraphic->DrawTex(x - h, y, icon, 0xFFFFFFFF);
  LabelText(x + iconWidth - h, y, line1, color, 1);
  if (second) LabelText(x - h2, y + (title ? 17 : 14), line2, kLabelSecondLineText, 0);
}
