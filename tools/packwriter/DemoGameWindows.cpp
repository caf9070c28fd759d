// The game windows' art of the demo's interface pack beyond the game panel:
// the HUD's feature buttons, the pop-up menus' entries, and the frames,
// buttons, slots and icons of the windows a player opens in the demo, all
// drawn with the demo's shared art pieces.
#include "tools/packwriter/DemoGameWindows.h"

#include "tools/packwriter/DemoArt.h"
#include "tools/packwriter/DemoInterface.h"

namespace packwriter {

namespace {

using namespace demoart;

// The HUD's feature buttons (drawn at four fifths of their size, in two rows
// from the right): the caption names the feature as the README's steps do.
void AddHudButtons(PackWriter& pack, const CaptionFont* font) {
  constexpr int kWidth = 60, kHeight = 30;
  const struct {
    int look;
    const char* caption;
    uint16_t face;
  } buttons[] = {
      {100, "轻松玩", Argb(15, 3, 8, 5)},  {101, "轻松玩", Argb(15, 9, 7, 2)}, {493, "商城", Argb(15, 10, 5, 3)},
      {793, "旅团", Argb(15, 4, 6, 10)},   {842, "花园", Argb(15, 3, 9, 4)},   {972, "餐厅", Argb(15, 10, 6, 3)},
      {1015, "维岚堡", Argb(15, 6, 5, 9)}, {652, "图册", Argb(15, 8, 6, 4)},   {884, "藏宝格", Argb(15, 9, 7, 2)},
      {4080, "扭蛋", Argb(15, 9, 4, 8)},   {4088, "保保箱", Argb(15, 5, 7, 8)}, {4086, "育儿", Argb(15, 10, 5, 7)},
  };
  for (const auto& b : buttons) AddLookButton(pack, b.look, kWidth, kHeight, b.face, b.caption, font);
}

// The pop-up menus' entries: a bar each, captioned by the menu.
void AddPopupMenu(PackWriter& pack) {
  constexpr int kMenuLook = 197, kWidth = 96, kHeight = 20;
  AddLookButton(pack, kMenuLook, kWidth, kHeight, Argb(15, 3, 4, 7), "", nullptr);
}

// The mini map's frame in its two states: expanded, a golden rim around the
// map picture's area (left clear for the picture) over the strip where the
// map's name and the player's tile stand; collapsed, the strip alone.
void AddMiniMapFrame(PackWriter& pack) {
  constexpr int kW = DEMO_MINI_MAP_WIDTH;
  constexpr int kLeft = DEMO_MINI_MAP_PICTURE_LEFT, kTop = DEMO_MINI_MAP_PICTURE_TOP;
  constexpr int kRight = DEMO_MINI_MAP_PICTURE_RIGHT, kBottom = DEMO_MINI_MAP_PICTURE_BOTTOM;
  ImageFrame expanded = BevelPanel(kW, DEMO_MINI_MAP_HEIGHT, Argb(14, 2, 3, 5));
  for (int y = kTop - 2; y < kBottom + 2; y++) {
    for (int x = kLeft - 2; x < kRight + 2; x++) {
      const bool inside = x >= kLeft && x < kRight && y >= kTop && y < kBottom;
      expanded.pixels[static_cast<size_t>(y) * kW + x] = inside ? kClear : kRimDark;
    }
  }
  // The strip's well for the name and the tile.
  for (int y = 119; y < 138; y++) {
    for (int x = 5; x < kW - 5; x++) expanded.pixels[static_cast<size_t>(y) * kW + x] = y == 119 ? kRimDark : kSlot;
  }
  const ImageFrame collapsed = BevelPanel(kW, DEMO_MINI_MAP_STRIP_HEIGHT, Argb(14, 2, 3, 5));
  const int first = 2 * DEMO_MINI_MAP_FRAME;
  pack.Add(first, ArtRecord(expanded));
  pack.Add(first + 1, ArtRecord(collapsed));
}

}  // namespace

void AddGameWindowsArt(PackWriter& pack, const CaptionFont* font) {
  AddHudButtons(pack, font);
  AddPopupMenu(pack);
  AddMiniMapFrame(pack);
}

}  // namespace packwriter
