// The garden's windows' art of the demo's interface pack. The yield
// estimate (frame style 302, 620 x 360) writes its title, the growing time
// and the stars over its sheet and draws its pictures at fixed places: the
// sheet carries a band under the title, the wells those pictures and values
// stand in and a label beside each, so that a number or a row of stars reads
// as what it is.
#include "tools/packwriter/DemoGardenArt.h"

#include <cmath>
#include <utility>

#include "tools/packwriter/DemoArt.h"

namespace packwriter {

// Named, not anonymous: the writer's sources may be built as one unit.
namespace garden_art {

using namespace demoart;

constexpr int kEstimateStyle = 302, kEstimateWidth = 620, kEstimateHeight = 360;
constexpr int kTimelinePic = 7926, kTickPic = 7925, kStarPic = 7933, kGrowthCellPic = 7963;
// Where the estimate draws: the current weather's icon, the timeline (20
// pixels an hour), the growing time's cells, its hours' box and the stars.
constexpr int kIconX = 20, kIconY = 44, kTimelineX = 60, kTimelineY = 124, kTimelineWidth = 480, kTimelineHeight = 36;
constexpr int kGrowthY = 230, kGrowthCell = 20, kGrowthHeight = 21, kDayHours = 24;
constexpr int kHoursX = 117, kHoursWidth = 163, kHoursY = 295, kStarsX = 424, kStarsY = 283, kStarSide = 32;
constexpr uint16_t kSky = Argb(15, 4, 7, 12), kLeaf = Argb(15, 4, 11, 3), kGoldStar = Argb(15, 15, 12, 2);
constexpr uint16_t kParchment = Argb(15, 13, 12, 9), kShadow = Argb(15, 1, 1, 2);

// A label ending `gap` pixels left of x.
void LabelLeftOf(ImageFrame& frame, const CaptionFont* font, int x, int y, const char* text, int gap = 8) {
  ShadowedLabel(frame, font, x - gap - CaptionFont::Width(text), y, text);
}

ImageFrame EstimateSheet(const CaptionFont* font) {
  ImageFrame frame = BevelPanel(kEstimateWidth, kEstimateHeight, kSheet);
  // The band the title is written in (at y 15), clear of the close button.
  Lay(frame, BevelPanel(kEstimateWidth - 80, 26, kTitle), 40, 8);
  Lay(frame, SlotArt(40, 40), kIconX - 4, kIconY - 4);
  ShadowedLabel(frame, font, kIconX + 42, kIconY + 8, "当前天气");
  LabelLeftOf(frame, font, kTimelineX, kTimelineY + 12, "天气", 6);
  Lay(frame, SlotArt(kGrowthCell * kDayHours + 4, kGrowthHeight + 4), kTimelineX - 2, kGrowthY - 2);
  LabelLeftOf(frame, font, kTimelineX, kGrowthY + 4, "生长", 6);
  Lay(frame, SlotArt(kHoursWidth, 20), kHoursX, kHoursY - 4);
  LabelLeftOf(frame, font, kHoursX, kHoursY, "生长时间");
  // The stars' box is light: a gene plant's "未知" is written in black.
  Lay(frame, BevelPanel(kEstimateWidth - 6 - (kStarsX - 4), kStarSide + 8, kParchment, kRimDark), kStarsX - 4, kStarsY - 4);
  LabelLeftOf(frame, font, kStarsX - 4, kHoursY, "预计产量");
  return frame;
}

// The day ahead: a sky bar with a mark every hour, a longer one every six.
ImageFrame Timeline() {
  ImageFrame bar = BevelPanel(kTimelineWidth, kTimelineHeight, kSky, kRimDark);
  for (int hour = 1; hour < kDayHours; hour++) {
    const int x = hour * kGrowthCell, length = hour % 6 == 0 ? 14 : 6;
    for (int y = kTimelineHeight - 3 - length; y < kTimelineHeight - 3; y++) bar.pixels[static_cast<size_t>(y) * kTimelineWidth + x] = kText;
  }
  return bar;
}

// Where a forecast period begins, under the timeline: a gold pointer whose
// left column stands on the hour.
ImageFrame Tick() {
  return Paint(5, 12, [](int x, int y) {
    if (x < 2) return kGoldStar;
    return x == 2 || y < 2 ? kShadow : kClear;
  });
}

// A gold five-pointed star with a dark rim.
ImageFrame Star() {
  constexpr float kPi = 3.14159265f, kOuter = 15.5f, kInner = 6.5f;
  return Paint(kStarSide, kStarSide, [=](int x, int y) {
    const float dx = x + 0.5f - kStarSide / 2.0f, dy = y + 0.5f - kStarSide / 2.0f - 1;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float sector = 2 * kPi / 5;
    float a = std::atan2(dx, -dy);
    if (a < 0) a += 2 * kPi;
    const float t = std::fabs(std::fmod(a, sector) - sector / 2) / (sector / 2);  // 1 at a point, 0 between
    const float edge = kInner + (kOuter - kInner) * t * t;
    if (r > edge) return kClear;
    if (r > edge - 1.5f) return Argb(15, 6, 4, 0);
    return r < edge / 2 && dy < 0 ? Lighter(kGoldStar, 0.5f) : kGoldStar;
  });
}

// The garden's bottom bar (60 x 60 each, along the garden's bottom edge):
// the row of operations over 务农 and 采摘 writes its captions in the ten
// pixels above the bar, down to the bar's top row; the faces begin three rows
// lower, so that the captions' feet stand clear of them.
struct SToolButton {
  int look;
  const char* caption;
};
constexpr SToolButton kToolBar[] = {{805, "动态"}, {806, "属性"}, {807, "犁地"}, {808, "播种"}, {809, "务农"},
                                    {810, "收获"}, {811, "采摘"}, {812, "任务"}, {813, "研究"}};
constexpr int kToolSide = 60, kToolClearTop = 3;

void AddToolBar(PackWriter& pack, const CaptionFont* font) {
  for (const SToolButton& b : kToolBar) {
    for (int piece = 0; piece < 3; piece++) {
      if (pack.Has(LookPicture(b.look, piece))) continue;
      ImageFrame face = Paint(kToolSide, kToolSide, [](int, int) { return kClear; });
      Lay(face, ButtonArt(kToolSide, kToolSide - kToolClearTop, kButton, piece, b.caption, font), 0, kToolClearTop);
      pack.Add(LookPicture(b.look, piece), ArtRecord(face));
    }
  }
}

// The light and humidity marks (16 x 16) a weather period and a plant's
// needs count in: a sun and a water drop, the half marks filled half.
constexpr int kLightHalf = 7927, kLightFull = 7928, kHumidityHalf = 7929, kHumidityFull = 7930, kMarkSide = 16;
constexpr uint16_t kSun = Argb(15, 15, 12, 2), kWater = Argb(15, 4, 9, 15), kDim = Argb(15, 5, 5, 6);

ImageFrame SunMark(bool half) {
  return Paint(kMarkSide, kMarkSide, [=](int x, int y) {
    const int dx = 2 * x + 1 - kMarkSide, dy = 2 * y + 1 - kMarkSide;  // doubled, from the centre
    const int d = dx * dx + dy * dy;
    const uint16_t fill = half && dx > 0 ? kDim : kSun;
    if (d <= 8 * 8) return d > 6 * 6 ? Argb(15, 6, 3, 0) : (d < 3 * 3 && !(half && dx > 0) ? Lighter(kSun, 0.5f) : fill);
    const bool ray = (dx == -1 || dx == 1 || dy == -1 || dy == 1 || dx == dy || dx == -dy) && d <= 15 * 15;
    return ray ? fill : kClear;
  });
}

ImageFrame DropMark(bool half) {
  return Paint(kMarkSide, kMarkSide, [=](int x, int y) {
    // A disc at the bottom, narrowing to a point at the top.
    const float cx = kMarkSide / 2.0f, cy = 10.0f, r = 5.5f, px = x + 0.5f - cx, py = y + 0.5f;
    const bool inDisc = px * px + (py - cy) * (py - cy) <= r * r;
    const bool inPoint = py >= 1 && py < cy && std::fabs(px) <= r * (py - 1) / (cy - 1);
    if (!inDisc && !inPoint) return kClear;
    const bool rim = px * px + (py - cy) * (py - cy) > (r - 1.2f) * (r - 1.2f) && py >= cy;
    if (rim || (inPoint && std::fabs(px) > r * (py - 1) / (cy - 1) - 1.2f)) return Argb(15, 1, 2, 6);
    if (half && py < cy) return kDim;
    return px < -1 && py > cy - 2 && py < cy + 1 ? Lighter(kWater, 0.6f) : kWater;
  });
}

}  // namespace garden_art

void AddGardenWindowsArt(PackWriter& pack, const CaptionFont* font) {
  using namespace garden_art;
  if (!pack.Has(FramePicture(kEstimateStyle))) AddWindowFrame(pack, kEstimateStyle, EstimateSheet(font));
  if (!pack.Has(kTimelinePic)) pack.Add(kTimelinePic, ArtRecord(Timeline()));
  if (!pack.Has(kTickPic)) pack.Add(kTickPic, ArtRecord(Tick()));
  if (!pack.Has(kStarPic)) pack.Add(kStarPic, ArtRecord(Star()));
  AddToolBar(pack, font);
  const std::pair<int, ImageFrame> marks[] = {
      {kLightHalf, SunMark(true)}, {kLightFull, SunMark(false)}, {kHumidityHalf, DropMark(true)}, {kHumidityFull, DropMark(false)}};
  for (const auto& [id, mark] : marks) {
    if (!pack.Has(id)) pack.Add(id, ArtRecord(mark));
  }
  if (!pack.Has(kGrowthCellPic)) pack.Add(kGrowthCellPic, ArtRecord(BevelPanel(kGrowthCell, kGrowthHeight, kLeaf, Argb(15, 2, 6, 1))));
}

}  // namespace packwriter
