// The helper's HUD painters: value bars, picture digits, the level bar, the
// double-experience block, portraits, designation badges and names.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/Control.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kDigitBase = 3852;  // plus the character code: '0' is 3900
// A fixed advance, so the width of a number follows from its length and not from the pictures.
constexpr int kDigitStep = 8;
// Digits are drawn this far above the y passed in.
constexpr int kDigitRise = 6;
constexpr int kLevelFrame = 4342, kLevelBar = 4347, kLevelFill = 4346, kLevelGain = 4344, kLevelLoss = 4345;
constexpr int kLevelBarInset = 4;
constexpr int kDoubleBlockBase = 300;
constexpr int kDoubleBlockMax = 23;
constexpr int kPortraitBase = 3700;
constexpr int kBadgeBase = 3939;
constexpr int kNameFont = 1;
constexpr int kStatusMarkGap = 2;  // between a name and its status mark
constexpr DWORD kOutline = 0xFF000000;
// The top byte is alpha: 0x80 is about half, so the background shows through.
constexpr DWORD kBarBack = 0x80B0B0B0;
constexpr DWORD kBarLight = 0xD0FFFFFF;
constexpr DWORD kTextColour = 0xFFFFFFFF;
constexpr int kOutlined = 1;  // the font cache's outline option

// Pet record fields shown by the value bars.
constexpr int kPetVigour = 38, kPetVigourCap = 56, kPetIntimacy = 68, kPetIntimacyNext = 70, kPetLevel = 72;

// Indexed by colour - 1; DrawDesignation refuses colours outside 1-7 first.
const char* const kBadgeColours[] = {"赤", "橙", "黄", "绿", "青", "蓝", "紫"};
// Indexed by kind * 2 + grade, so kind 1 with grade 0 reads entry 2.
const char* const kBadgeWords[] = {"勋", "带", "星", "叶"};

// The labels and values of the value bars, by kind.
struct SValueBar {
  const char* pszLabel;
  int nValue, nMaximum;
};

CTexture* Picture(int pack, int image) {
  // The result may be null, so callers test it before they ask for a size or draw.
  return g_pTexManage ? g_pTexManage->GetTex(0, pack, image, 0, 0) : nullptr;
}

SValueBar ValueOf(int kind) {
  CCharacter* me = g_pCharacter;
  if (!me) return {"", 0, 0};
  // The pet is looked up for kinds 5-7 alone. Without one the label is empty and both values are
  // 0, so the bar stays empty.
  const tagGood* pet = kind >= 5 && kind <= 7 ? me->m_SelfHelper.FindCurPet() : nullptr;
  auto petWord = [&](int offset) { return pet ? pet->GetWord(offset) : 0; };
  auto petByte = [&](int offset) { return pet ? pet->GetByte(offset) : 0; };
  switch (kind) {
    case 0: return {"体力:", me->GetHp(), me->GetHpMax()};
    case 1: return {"魔力:", me->GetMp(), me->GetMpMax()};
    case 2: return {"精力:", me->GetVigour(), 100};
    case 3: return {"等级", me->GetLevel(), me->GetLevel()};
    // A level is its own maximum here and in kind 7, so the clamp in DrawValue leaves the number
    // as it is.
    case 4: return {"经验:  ", me->GetExp(), me->GetExpNext()};
    case 5: return {pet ? "宠物的活力:  " : "", petByte(kPetVigour), petByte(kPetVigourCap)};
    case 6: return {pet ? "宠物的亲密度:  " : "", petWord(kPetIntimacy), petWord(kPetIntimacyNext)};
    case 7: return {pet ? "宠物的等级" : "", petWord(kPetLevel), petWord(kPetLevel)};
    case 8:
    case 9: {
      // Both start at 0, so the bar is empty if GetPigValue leaves them untouched.
      int value = 0, maximum = 0;
      PlayerSeams().GetPigValue(kind == 8 ? 0 : 1, value, maximum);
      return {kind == 8 ? "成长度:  " : "饱食度:  ", value, maximum};
    }
    default: return {"", 0, 0};
  }
}

bool PointerIn(const CControl* wnd, int x, int y, int width, int height) {
  if (!wnd || !wnd->m_pRootInput) return false;
  // Taking off the window's screen position lets callers pass the same window coordinates they
  // draw with.
  const int px = wnd->m_pRootInput->GetCursorX() - wnd->m_nScreenX;
  const int py = wnd->m_pRootInput->GetCursorY() - wnd->m_nScreenY;
  return CControl::PointInRect(px, py, x, y, width, height);
}

}  // namespace

void CSelfHelper::DrawValueByNum(CControl* wnd, int x, int y, int width, int height, DWORD colour, int maximum,
                                 int value) {
  if (!wnd || !g_pGraphic || width <= 0 || height <= 0) return;
  const int left = wnd->m_nScreenX + x, top = wnd->m_nScreenY + y;
  // The outline lies one pixel outside the given rectangle, so a bar of 100 by 8 covers 102 by 10
  // on the screen.
  g_pGraphic->FillRect(kOutline, left - 1, top - 1, left + width + 1, top + height + 1);
  g_pGraphic->FillRect(kBarBack, left, top, left + width, top + height);
  // A negative maximum is raised to 0 first, because clamp needs its lower bound not to exceed the
  // upper.
  value = std::clamp(value, 0, std::max(maximum, 0));
  // The product is taken in 64 bits, as width times a large experience value can overflow an int.
  // Width 100 with 30 of 120 fills 25 pixels; 1 of 300 rounds down to 0 and draws no fill.
  const int filled = maximum > 0 ? static_cast<int>(static_cast<int64_t>(width) * value / maximum) : 0;
  if (filled <= 0) return;
  // The caller's alpha is replaced by 0xD0, so just the colour's lower 24 bits matter.
  g_pGraphic->FillRect((colour & 0x00FFFFFF) | 0xD0000000, left, top, left + filled, top + height);
  // A light line one pixel high along the top of the fill.
  g_pGraphic->FillRect(kBarLight, left, top, left + filled, top + 1);
}

void CSelfHelper::DrawValue(CControl* wnd, int x, int y, int width, int height, DWORD colour, int kind, int) {
  if (!wnd) return;
  const SValueBar bar = ValueOf(kind);
  const int maximum = std::max(bar.nMaximum, 0);
  const int value = std::clamp(bar.nValue, 0, maximum);
  char text[64];
  // The two level kinds show a plain number in the caller's colour; the rest get a bar with a
  // percentage.
  if (kind == 3 || kind == 7) {
    snprintf(text, sizeof(text), "%d", value);
    wnd->TextOut(x, y, text, colour, 0, 0, 0, 1);
  } else {
    DrawValueByNum(wnd, x, y, width, height, colour, maximum, value);
    // A maximum of 0 shows 0% instead of dividing by it; 1 of 3 shows 33%.
    snprintf(text, sizeof(text), "%d%%", maximum ? static_cast<int>(static_cast<int64_t>(value) * 100 / maximum) : 0);
    // Outlined, so that it reads on every fill, the white one as well.
    wnd->TextOutAlign(x, y + (height - 12) / 2, width, text, 1, kTextColour, 0, 0, kOutlined, 1);
  }
  if (!PointerIn(wnd, x, y, width, height)) return;
  // The hover text carries the exact clamped values, which the rounded percentage hides.
  snprintf(text, sizeof(text), "%s%u/%u", bar.pszLabel, static_cast<unsigned>(value), static_cast<unsigned>(maximum));
  SetHoverText(text);
}

RECT CSelfHelper::DrawNewNum(CControl* wnd, int x, int y, int number) {
  char digits[16];
  const int count = snprintf(digits, sizeof(digits), "%d", number);
  // Centres the number on x: 25 at x 100 has two characters, so it spans 92 to 108. A minus sign
  // counts as a character.
  const int left = x - count * kDigitStep / 2;
  // The rectangle starts with no height and is in window coordinates. Without a window it still
  // gives the width.
  RECT out{left, y - kDigitRise, left + count * kDigitStep, y - kDigitRise};
  for (int i = 0; i < count && wnd; i++) {
    CTexture* digit = Picture(kInterfacePack, kDigitBase + static_cast<unsigned char>(digits[i]));
    // A missing picture leaves a gap, and the digits after it keep their places.
    if (!digit) continue;
    wnd->DrawTex(left + i * kDigitStep, y - kDigitRise, digit, kTextColour);
    // The bottom follows the tallest digit drawn.
    out.bottom = std::max<LONG>(out.bottom, y - kDigitRise + digit->GetImageHeight());
  }
  return out;
}

namespace {

// The bar's fill of `filled` pixels with a change of `delta` pixels: a gain
// after the fill, a loss over its end.
void FillLevelBar(CControl* wnd, int bx, int by, int width, int filled, int delta, bool loss) {
  auto fill = [&](int image, int from, int length) {
    CTexture* tex = Picture(kInterfacePack, image);
    // Zero and negative lengths end here, so the callers below need not test their differences.
    // They must have tested g_pGraphic, which is used next without a check.
    if (!tex || length <= 0) return;
    g_pGraphic->DrawTexturePart(wnd->m_nScreenX + bx + from, wnd->m_nScreenY + by, tex, length, 0, kTextColour);
  };
  if (loss) {
    // A fill of 60 with a loss of 10 draws 50 pixels, then the loss from 50 to 60. With a loss of
    // 80 the fill is skipped and the loss covers the 60 pixels from 0.
    fill(kLevelFill, 0, filled - delta);
    fill(kLevelLoss, std::max(filled - delta, 0), std::min(delta, filled));
  } else {
    fill(kLevelFill, 0, filled);
    // The gain is cut at the bar's end: width 100, fill 60 and gain 50 draw 40 pixels.
    fill(kLevelGain, filled, std::min(delta, width - filled));
  }
}

void DrawChange(CControl* wnd, int bx, int by, int width, int height, int change) {
  if (!change) return;
  char text[24];
  // The sign is written separately so that a gain shows its plus; a change of 0 has already
  // returned.
  snprintf(text, sizeof(text), "%c%d", change > 0 ? '+' : '-', std::abs(change));
  wnd->TextOutAlign(bx, by + height + 2, width, text, 1, kTextColour, 0, 0, 0, 1);
}

int Share(int width, int64_t part, int64_t whole) {
  // The part is held between 0 and the whole, so the result stays within 0 and the width: width
  // 120 with 250 of 1000 gives 30. A whole of 0 or less gives 0.
  return whole > 0 ? static_cast<int>(width * std::clamp<int64_t>(part, 0, whole) / whole) : 0;
}

}  // namespace

// The bar fills to the experience's share of the level; a change shows as a
// second fill after it (a gain) or over its end (a loss).
void CSelfHelper::DrawLevelBar(CControl* wnd, int x, int y, int change) {
  const CCharacter* me = g_pCharacter;
  if (!wnd || !me || !g_pGraphic) return;
  wnd->DrawTexById(x, y, kLevelFrame, kInterfacePack, kTextColour);
  CTexture* bar = Picture(kInterfacePack, kLevelBar);
  // The bar's picture supplies the width and height of everything below, so nothing more can be
  // laid out without it.
  if (!bar) return;
  const int bx = x + kLevelBarInset, by = y + kLevelBarInset;
  wnd->DrawTex(bx, by, bar, kTextColour);
  const int width = bar->GetImageWidth();
  // With no experience needed for the next level the whole becomes 1, so any positive experience
  // shows a full bar.
  const int next = std::max(me->GetExpNext(), 1);
  // With width 200, experience 300 of 1200 fills 50 pixels, and a change of +120 adds 20 after
  // them.
  FillLevelBar(wnd, bx, by, width, Share(width, me->GetExp(), next), Share(width, std::abs(change), next), change < 0);
  char text[24];
  snprintf(text, sizeof(text), "%d", me->GetLevel());
  // The box of 36 pixels ends 4 pixels left of the frame.
  wnd->TextOutAlign(x - 40, by, 36, text, 2, kTextColour, 0, 0, 0, 1);
  snprintf(text, sizeof(text), "%d", me->GetLevel() + 1);
  wnd->TextOut(bx + width + kLevelBarInset + 4, by, text, kTextColour, 0, 0, 0, 1);
  DrawChange(wnd, bx, by, width, bar->GetImageHeight(), change);
}

// The score bar: the value's share between the grade's floor and the
// maximum, a mark where the grade's upper bound lies with the grade above it,
// the neighbouring grades `gap` pixels beside the bar and the change below.
void CSelfHelper::DrawLevelBar(CControl* wnd, int x, int y, int gap, int lower, int upper, int maximum, int value,
                               int change, int grade) {
  if (!wnd || !g_pGraphic) return;
  wnd->DrawTexById(x, y, kLevelFrame, kInterfacePack, kTextColour);
  CTexture* bar = Picture(kInterfacePack, kLevelBar);
  if (!bar) return;
  const int bx = x + kLevelBarInset, by = y + kLevelBarInset;
  wnd->DrawTex(bx, by, bar, kTextColour);
  const int width = bar->GetImageWidth(), height = bar->GetImageHeight();
  // Widened before the subtraction, so that a far negative floor cannot overflow an int.
  const int64_t span = static_cast<int64_t>(maximum) - lower;
  // The floor is taken off both value and maximum: floor 1000, maximum 3000 and value 1500 fill
  // 500 of 2000, or 50 pixels of 200. The change is a difference already, so the floor is not
  // taken off it.
  FillLevelBar(wnd, bx, by, width, Share(width, static_cast<int64_t>(value) - lower, span),
               Share(width, std::abs(static_cast<int64_t>(change)), span), change < 0);
  char text[24];
  // Grade 0 has no grade below it, so nothing stands on the left.
  if (grade >= 1) {
    snprintf(text, sizeof(text), "%d", grade - 1);
    wnd->TextOutAlign(bx - gap - 36, by, 36, text, 2, kTextColour, 0, 0, 0, 1);
  }
  // When the upper bound reaches the maximum there is no next grade to show.
  if (upper < maximum) {
    snprintf(text, sizeof(text), "%d", grade + 1);
    wnd->TextOut(bx + width + gap, by, text, kTextColour, 0, 0, 0, 1);
  }
  // With floor 1000 and maximum 3000, an upper bound of 2000 puts the mark at pixel 100 of 200. A
  // bound at or over the maximum puts it at the bar's right edge.
  const int mark = bx + Share(width, static_cast<int64_t>(upper) - lower, span);
  g_pGraphic->FillRect(kTextColour, wnd->m_nScreenX + mark, wnd->m_nScreenY + by, wnd->m_nScreenX + mark + 1,
                       wnd->m_nScreenY + by + height);
  snprintf(text, sizeof(text), "%d", grade);
  // The box of 36 pixels starts 18 to the left, so its middle lies on the mark.
  wnd->TextOutAlign(mark - 18, by - 14, 36, text, 1, kTextColour, 0, 0, 0, 1);
  DrawChange(wnd, bx, by, width, height, change);
}

void CSelfHelper::DrawDoubleBlock(int x, int y, int level) {
  // The level is held to 1-23, which selects pictures 301 to 323.
  CTexture* block = Picture(kCursorPack, kDoubleBlockBase + std::clamp(level, 1, kDoubleBlockMax));
  if (!block || !g_pGraphic) return;
  // x and y are the block's centre, and since no window is passed they are not offset by one.
  g_pGraphic->DrawTextureNL(x - block->GetImageWidth() / 2, y - block->GetImageHeight() / 2, block, kTextColour);
}

void CSelfHelper::DrawPortait(CControl* wnd, int x, int y, int width, int height, int looks, int expression,
                              int replace, float zoom) {
  if (!wnd || !g_pGraphic) return;
  int n = looks;
  // With replace 0, looks of 0 or more become 0; with replace 1, looks of 1 or more become 1 and 0
  // stays 0. Other values of replace keep the looks.
  if ((replace == 0 || replace == 1) && n >= replace) n = replace;
  // The cap depends on parity, so a number too high keeps its odd or even side: 13 becomes 9 and
  // 12 becomes 8.
  const int m = (n & 1) ? 9 : 8;
  // Each portrait has a block of ten pictures: looks 13 with expression 2 gives 3700 + 90 + 2 =
  // 3792.
  CTexture* portrait = Picture(kInterfacePack, kPortraitBase + 10 * std::min(n, m) + std::min(expression, 5));
  if (!portrait) return;
  // The zoomed size is used for centring, so the portrait stays in the middle of the box at each
  // zoom.
  const int w = static_cast<int>(portrait->GetImageWidth() * zoom);
  const int h = static_cast<int>(portrait->GetImageHeight() * zoom);
  g_pGraphic->SetBlendMode(20);
  g_pGraphic->DrawTextureZoom(wnd->m_nScreenX + x + (width - w) / 2, wnd->m_nScreenY + y + (height - h) / 2, portrait,
                              zoom, zoom, kTextColour, nullptr);
  // Mode 21 is set whatever was in force before, so a caller using another mode must set it again.
  // The early returns above leave the mode untouched.
  g_pGraphic->SetBlendMode(21);
}

void CSelfHelper::DrawDesignation(CControl* wnd, int x, int y, int kind, int grade, int colour) {
  if (!wnd || colour < 1 || colour > 7) return;
  const int badge = kind * 2 + grade;
  // Seven colours per badge, counted from 1: kind 1, grade 0 and colour 3 give 14 + 3 + 3939 =
  // 3956.
  CTexture* tex = Picture(kInterfacePack, badge * 7 + colour + kBadgeBase);
  if (!tex) return;
  const int w = tex->GetImageWidth(), h = tex->GetImageHeight();
  wnd->DrawTex(x - w / 2, y - h / 2, tex, kTextColour);
  // The badge range is tested after drawing because it guards kBadgeWords alone: a badge outside
  // 0-3 with a picture is drawn but gets no hover text.
  if (!PointerIn(wnd, x - w / 2, y - h / 2, w, h) || badge < 0 || badge > 3) return;
  const char* profession = g_pCharacter ? GetProfessionName(g_pCharacter->GetProfession()) : nullptr;
  char text[64];
  // Colour 3 with badge 2 reads 黄星, followed by the profession when there is one.
  snprintf(text, sizeof(text), "%s%s%s", kBadgeColours[colour - 1], kBadgeWords[badge], profession ? profession : "");
  SetHoverText(text);
}

void CSelfHelper::DrawName(int menuFlag, CControl* wnd, int x, int y, const char* name, int colour, DWORD* bits) {
  if (!wnd || !name) return;
  wnd->TextOut(x, y, name, g_pGameData ? g_pGameData->GetColor(colour) : kTextColour, 0, 0, 0, kNameFont);
  const DWORD status = TranslateStatus(menuFlag, bits ? *bits : 0, name, 0);
  // Written back before the test for marks, so the caller gets the status bits even when marks are
  // hidden.
  if (bits) *bits = status;
  if (!ShowsStatusMarks()) return;
  // A menuFlag other than 0 gives picture 0, so the name is drawn without a mark.
  const int picture = GetNameStatusPicture(menuFlag, status);
  CTexture* mark = picture ? Picture(kInterfacePack, picture) : nullptr;
  // The name is measured in the font it was drawn with; another font would misplace the mark.
  if (mark) wnd->DrawTex(x + STRLEN(name, kNameFont) + kStatusMarkGap, y, mark, kTextColour);
}
