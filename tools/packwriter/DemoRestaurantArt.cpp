// The restaurant's sub-windows' art of the demo's interface pack. Each
// button is sized from where its window places it: clear of the labels, the
// lists and the next button, and inside the window's panel (the demo's
// sub-windows draw the plain panel of the size their code gives them).
#include "tools/packwriter/DemoRestaurantArt.h"

#include "tools/packwriter/DemoArt.h"

namespace packwriter {

// Named, not anonymous: the writer's sources may be built as one unit.
namespace restaurant_art {

using namespace demoart;

struct SButton {
  int look, width, height;
  const char* caption;
};

// Plain buttons, by window.
const SButton kButtons[] = {
    // The information window: the rename button right of the restaurant's
    // name (at (120, 50)), the button of the feature still to come under the
    // portrait's left edge (its tip says it is not open yet), the records
    // button above the record list (from y 440).
    {957, 40, 20, "改名"}, {958, 24, 24, "待"}, {1006, 64, 22, "动态"},
    // The ranking: yesterday's champion at the tab row's right end (the
    // close button stands above it), the ranking words under the list.
    {951, 80, 24, "昨日冠军"}, {952, 80, 24, "排行感言"},
    // The visit list's visit button, right of the name edit and above the
    // list (from y 59).
    {844, 56, 22, "拜访"},
    // The experience's withdraw button, centred under the bar.
    {973, 94, 26, "提取经验"},
    // The champion's visit button, under the champion's lines.
    {979, 80, 26, "拜访餐厅"},
    // The settings' stamina page: refill, and use and buy of the chef's
    // roast right of its count; the buy look is also each kitchenware
    // offer's buy button, under its price in the 78-wide cell.
    {999, 80, 24, "补充体力"}, {980, 76, 22, "使用"}, {981, 76, 22, "购买"},
    // The purchase: the storage (and my-kitchenware) button at the tab row's
    // right end, the buy, import and fill-all buttons beside the total's
    // fields (y 285).
    {974, 80, 24, "仓库"}, {995, 80, 24, "我的厨具"}, {923, 80, 26, "购买"}, {956, 80, 26, "导入"},
    {1018, 80, 26, "全部填满"},
    // The storage's way back to the purchase, left of the close button (the
    // switched-off new mall's cut-price window places the look 70 pixels
    // left of its cancel).
    {913, 64, 24, "返回采购"},
    // The level-up arrow left of the scene's bar.
    {929, 40, 24, "升级"},
    // The smithy: buy stones and the illustration left of the kinds, then
    // strengthen, auto strengthen and the stop that stands in the place of
    // either while it runs, above the countdown's bar (y 327).
    {997, 64, 26, "购买"}, {993, 64, 26, "图鉴"}, {990, 100, 26, "强化"}, {991, 100, 26, "自动强化"},
    {992, 100, 26, "停止"},
    // The customer time: use and buy of the invitation cards, and each
    // card's row's use and end (right of its text, which ends at x 367); its
    // page arrows are the garden seed strip's.
    {1003, 80, 24, "使用"}, {1004, 80, 24, "购买"},
    {1002, 72, 26, "使用"}, {1005, 72, 26, "结束"},
};

// Tab rows: a radio group's buttons, 4 pixels narrower than their pitch (or
// as wide as their caption needs where they follow each other by their own
// widths), chosen when pressed. The wardrobe's sub tabs share one look and
// the window writes each one's name: theirs carries none.
const SButton kTabs[] = {
    // The information window's pay-off periods, 80 apart.
    {959, 76, 22, "昨日"}, {960, 76, 22, "七天"}, {961, 76, 22, "四周"},
    // The ranking's five lists, 85 apart, above the column heads (y 68).
    {942, 81, 24, "资金榜"}, {943, 81, 24, "知名度榜"}, {944, 81, 24, "厨师榜"}, {945, 81, 24, "菜谱榜"},
    {946, 81, 24, "刷盘榜"},
    // The visit list's kinds, 65 apart.
    {846, 61, 22, "好友"}, {847, 61, 22, "旅团好友"}, {848, 61, 22, "陌生人"},
    // The settings' pages, 80 apart.
    {909, 76, 24, "基本设置"}, {910, 76, 24, "体力补充"},
    // The purchase's pages, 80 apart.
    {953, 76, 24, "材料"}, {954, 76, 24, "果实"}, {955, 76, 24, "厨具"},
    // The wardrobe's types (by their own widths from x 160) and the tabs of
    // a type (from x 174, the window writes the tab's name).
    {975, 80, 26, "猎奇士"}, {976, 80, 26, "幻灵师"}, {977, 80, 26, "员工装备"}, {519, 72, 24, ""},
    // The storage's pages, 80 apart.
    {914, 76, 24, "原料"}, {915, 76, 24, "果实"},
    // The smithy's title tab and its cookware kinds, 76 apart.
    {987, 120, 26, "厨具强化"}, {983, 72, 26, "砧板"}, {984, 72, 26, "菜刀"}, {985, 72, 26, "铲子"},
    {986, 72, 26, "锅"},
};

constexpr uint16_t kTabFace = Argb(15, 3, 4, 7), kChosenTab = Argb(15, 9, 7, 3);

void AddTab(PackWriter& pack, const SButton& tab, const CaptionFont* font) {
  for (int piece = 0; piece < 3; piece++) {
    const bool chosen = piece == 2;
    pack.Add(LookPicture(tab.look, piece),
             ArtRecord(ButtonArt(tab.width, tab.height, chosen ? kChosenTab : kTabFace, chosen ? 0 : piece,
                                 tab.caption, font)));
  }
}

// The washing indicators at (12, 440) of the scene: a stack of three plates,
// soiled while dirty plates wait (look 994) and shining when none do (968).
ImageFrame Plates(int piece, bool dirty) {
  constexpr int kSide = 48;
  const uint16_t rim = piece == 1 ? Argb(15, 15, 15, 15) : Argb(15, 13, 13, 12);
  const uint16_t well = piece == 1 ? Argb(15, 14, 14, 14) : Argb(15, 11, 11, 11);
  const uint16_t soil = Argb(15, 7, 4, 2), shine = Argb(15, 15, 15, 8), edge = Argb(15, 3, 3, 4);
  return Paint(kSide, kSide, [=](int x, int y) -> uint16_t {
    for (int plate = 0; plate < 3; plate++) {
      const int cy = 16 + 9 * plate;
      // A plate seen slanting: an ellipse twice as wide as high.
      const int dx = x - kSide / 2, dy = 2 * (y - cy);
      const int d = dx * dx + dy * dy;
      if (d > 21 * 21) continue;
      if (d > 20 * 20) return edge;
      if (plate == 0 && d < 11 * 11) {
        if (dirty && ((x / 3 + y / 2) % 5 == 0 || InDisc(x, y, 20, 15, 3))) return soil;
        if (!dirty && (x - y == 14 || x - y == 15) && d < 8 * 8) return shine;
        return well;
      }
      return rim;
    }
    return kClear;
  });
}

// The wells the purchase's fields stand in (8088; the total and coupons, 158
// x 20, 5 pixels in; on the kitchenware page the money and points, written
// up to 153 pixels in, the second well ending before the refresh button) and
// the auto strengthening's level field, and the well of the chefs' roast on
// the settings' stamina page (8983, the item's picture 6 pixels in).
void AddWells(PackWriter& pack) {
  constexpr int kFieldWell = 8088, kItemWell = 8983;
  if (!pack.Has(kFieldWell)) pack.Add(kFieldWell, ArtRecord(SlotArt(166, 20)));
  if (!pack.Has(kItemWell)) pack.Add(kItemWell, ArtRecord(SlotArt(48, 48)));
}

// The income curves' point marks (centred on each point, and before the
// legend's names): a disc of the curve's colour, the shown restaurant's
// magenta (8988) and the own one's cyan (8989).
ImageFrame CurveMark(uint16_t colour) {
  constexpr int kSide = 9, kCentre = 4;
  return Paint(kSide, kSide, [=](int x, int y) -> uint16_t {
    if (!InDisc(x, y, kCentre, kCentre, kCentre)) return kClear;
    return InDisc(x, y, kCentre, kCentre, kCentre - 1) ? colour : Argb(15, 1, 1, 1);
  });
}

// The restaurant screen's sheet (9001, 800 x 600), whose bottom band holds
// the information lines and the bar. The restaurant's level is drawn in
// digits centred on x 34 from y 535: the sheet carries its well and the
// label under it, so that the number reads as the level.
constexpr int kSceneSheet = 9001, kSceneWidth = 800, kSceneHeight = 600, kLevelX = 34, kLevelY = 535;
ImageFrame SceneSheet(const CaptionFont* font) {
  ImageFrame sheet = BevelPanel(kSceneWidth, kSceneHeight, Argb(15, 7, 5, 3));
  constexpr int kWellWidth = 44, kWellHeight = 20;
  Lay(sheet, SlotArt(kWellWidth, kWellHeight), kLevelX - kWellWidth / 2, kLevelY - 3);
  ShadowedLabel(sheet, font, kLevelX - CaptionFont::Width("等级") / 2, kLevelY + kWellHeight, "等级");
  return sheet;
}

// The sheets behind the kitchen (8509, the window takes its size) and the
// staff sheet (8512, drawn at (164, 10) of its window): the panel with the
// list's scroll track sunk into it where each window lays its bar (the
// kitchen's at (425, 84), 20 x 295; the staff's at (588, 75) of the window,
// 20 x 206), so that the bar's thumb runs in a groove. A texture this wide
// is as high as a whole number of 16-pixel rows: the kitchen's is 512 high
// (its flag buttons end at y 501), the staff's 496 (its buttons end at y 503
// of the window, 493 of the sheet).
struct SListSheet {
  int picture, width, height, trackX, trackY, trackHeight;
};
constexpr SListSheet kListSheets[] = {{8509, 720, 512, 425, 84, 295}, {8512, 460, 496, 588 - 164, 75 - 10, 206}};
constexpr int kTrackWidth = 20;
ImageFrame ListSheet(const SListSheet& s) {
  // One flat navy inside the rim: the panel's shading, in these few colours,
  // would cross the list as a hard line.
  constexpr uint16_t kFill = Argb(15, 2, 3, 4);
  ImageFrame sheet = BevelPanel(s.width, s.height, kFill);
  Lay(sheet, Paint(s.width - 8, s.height - 8, [](int, int) { return kFill; }), 4, 4);
  Lay(sheet, SlotArt(kTrackWidth, s.trackHeight, Argb(15, 1, 1, 2)), s.trackX, s.trackY);
  return sheet;
}

}  // namespace restaurant_art

void AddRestaurantWindowsArt(PackWriter& pack, const CaptionFont* font) {
  using namespace restaurant_art;
  for (const SButton& b : kButtons) {
    if (!pack.Has(LookPicture(b.look, 0))) AddLookButton(pack, b.look, b.width, b.height, kButton, b.caption, font);
  }
  for (const SButton& tab : kTabs) {
    if (!pack.Has(LookPicture(tab.look, 0))) AddTab(pack, tab, font);
  }
  // The purchase's quantity sliders (skin 924, 157 wide, a row every 21
  // pixels): a knob as high as the bar.
  constexpr int kSliderSkin = 924;
  if (!pack.Has(LookPicture(kSliderSkin, 0))) AddLookButton(pack, kSliderSkin, 10, 11, kRim, "", nullptr);
  constexpr int kDirtyLook = 994, kCleanLook = 968;
  for (const auto& [look, dirty] : {std::pair{kDirtyLook, true}, std::pair{kCleanLook, false}}) {
    if (pack.Has(LookPicture(look, 0))) continue;
    for (int piece = 0; piece < 3; piece++) pack.Add(LookPicture(look, piece), ArtRecord(Plates(piece, dirty)));
  }
  AddWells(pack);
  if (!pack.Has(kSceneSheet)) AddWindowPicture(pack, kSceneSheet, SceneSheet(font));
  for (const SListSheet& s : kListSheets) {
    if (!pack.Has(s.picture)) AddWindowPicture(pack, s.picture, ListSheet(s));
  }
  constexpr int kShownMark = 8988, kOwnMark = 8989;
  if (!pack.Has(kShownMark)) pack.Add(kShownMark, ArtRecord(CurveMark(Argb(15, 15, 0, 15))));
  if (!pack.Has(kOwnMark)) pack.Add(kOwnMark, ArtRecord(CurveMark(Argb(15, 0, 15, 15))));
}

}  // namespace packwriter
