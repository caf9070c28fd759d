// The pictures the game's windows draw beside their frames and buttons, for
// the demo's interface pack. Each run of pictures is one line of a table: the
// first picture number, how many follow, their size, their kind and a caption
// (captions of the frames of a run are parted by '|'; a run with fewer
// captions than frames repeats its last). The kinds are drawn by the shared
// demo art pieces so that the windows keep one look.
#include "tools/packwriter/DemoArtPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "tools/packwriter/DemoArt.h"
#include "tools/packwriter/MagicFileWriter.h"

namespace packwriter {

// Named, not anonymous: the writer's sources may be built as one unit.
namespace window_pictures {

using namespace demoart;

enum class EKind {
  kPanel,     // a bevelled sheet, the caption along its top
  kScene,     // a landscape: sky, sun, rolling hills, the caption at the lower left
  kPortrait,  // a robed figure on a clear ground, a hue for each frame
  kIcon,      // a gem of the colour with the caption's first character
  kStateIcon, // icons in threes: normal, under the pointer, pressed
  kSlot,      // a sunken well
  kRim,       // a highlight frame, clear inside
  kGlow,      // a soft halo, clear at the edges
  kSparkle,   // a four-pointed star, growing then fading over the frames
  kDigits,    // a digit each: frame i shows i % 10, or the run's captions
  kBar,       // a meter's segment: a lit bar in a dark groove
  kArrow,     // a triangle pointing as the caption says (up, down, left, right)
  kTile9,     // the nine tiles of a box: corners, edges, centre
  kPieces14,  // a window's frame pieces: edges, corners, divider ends and middles
  kMark,      // a small disc with the caption's character
  kCoin,      // a coin filling up over the frames
  kClear,     // nothing to see: a picture that stands for "none"
  kTab,       // a tab in its states: chosen, shown, under the pointer
  kStrip,     // a title strip with the caption centred
  kTable,     // a restaurant table seen from above, turned a quarter a frame
  kGrid,      // a grid of small cells of the colours of a palette
  kCard,      // a card: a light sheet in a rim, the caption in the middle
  kFloor,     // wooden planks in rows, their joints staggered
  kTail,      // a bubble's pointer: a triangle towards the caption's direction, clear around
  kWindow,    // a window's back: a sheet with a title strip (the window writes its title)
  kLand,      // a garden plot seen from above: a diamond of soil, furrowed when the caption says so
  kPig,       // a round pink pig facing the viewer
  kGroove,    // a piece of a bar's groove: its left end, middle or right end (the caption), 3 or 1 wide
  kCrop,      // three plants of a plot, taller each frame, the last in fruit of the colour; dry and brown
              // when the caption says "withered"
  kSeed,      // a well with the seed's gem in its upper part, clear below for the level a list writes
  kLineLabel, // a chat line's channel label: a captioned chip on the line's text rows, clear above
};

struct SPictureRun {
  int first, count, width, height;
  EKind kind;
  uint16_t colour;
  const char* caption;
};


std::string CaptionOf(const char* captions, int index) {
  if (!captions) return "";
  std::vector<std::string> parts(1);
  for (const char* p = captions; *p; p++) {
    if (*p == '|') parts.emplace_back();
    else parts.back() += *p;
  }
  return parts[std::min<size_t>(static_cast<size_t>(index), parts.size() - 1)];
}

void Caption(ImageFrame& frame, const CaptionFont* font, const std::string& text, int dy = 0) {
  if (!font || text.empty()) return;
  font->DrawCentred(frame, text, Argb(15, 1, 1, 2), 1, dy + 1);
  font->DrawCentred(frame, text, kText, 0, dy);
}

ImageFrame Scene(int w, int h, int i, uint16_t tint) {
  const uint16_t sky = Mix(Argb(15, 5 + i % 4, 8 + i % 3, 13), tint, 0.2f);
  const uint16_t ground = Mix(Argb(15, 3 + i % 5, 8 - i % 3, 3 + i % 4), tint, 0.2f);
  const int sunX = w / 6 + (i * w / 7) % (w * 2 / 3), horizon = h * 5 / 8 + (i % 3) * h / 30;
  std::vector<int> hills(static_cast<size_t>(w));
  for (int x = 0; x < w; x++) hills[x] = horizon - static_cast<int>(h / 16.0 * std::sin((x + i * 40) / (w / 12.0 + 1)));
  return Paint(w, h, [=](int x, int y) {
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return kRimDark;
    if (InDisc(x, y, sunX, h / 4, std::max(3, h / 14))) return Argb(15, 15, 14, 8);
    const int hill = hills[x];
    if (y >= hill) return Mix(ground, Argb(15, 1, 3, 1), static_cast<float>((y - hill) / 8 * 8) / h);
    return Mix(sky, Argb(15, 15, 15, 15), static_cast<float>(y / 8 * 8) / (2 * h));
  });
}

// A robed figure: a hue for each frame, or, when `colour` is set, a robe of
// that colour under golden hair in every frame.
ImageFrame Portrait(int w, int h, int i, uint16_t colour) {
  const uint16_t robes[] = {Argb(15, 4, 6, 12), Argb(15, 11, 4, 5), Argb(15, 4, 10, 5), Argb(15, 10, 7, 3),
                            Argb(15, 8, 4, 11), Argb(15, 3, 9, 10)};
  const uint16_t robe = colour ? colour : robes[i % 6];
  const uint16_t hair = colour ? Argb(15, 15, 12, 3) : i % 2 ? Argb(15, 3, 2, 1) : Argb(15, 10, 7, 3);
  const int cx = w / 2, head = std::max(4, w / 6), headY = h / 4;
  const int eye = std::max(1, head / 6), eyeDx = head / 3, belt = headY + head + h / 5;
  return Paint(w, h, [=](int x, int y) {
    // Eyes and a smile on the face.
    if (InDisc(x, y, cx - eyeDx, headY + head / 6, eye) || InDisc(x, y, cx + eyeDx, headY + head / 6, eye)) {
      return Argb(15, 2, 2, 3);
    }
    if (y == headY + head / 2 && std::abs(x - cx) < head / 3) return Argb(15, 10, 4, 4);
    if (InDisc(x, y, cx, headY, head)) return y < headY - head / 3 ? hair : Argb(15, 15, 12, 10);
    // The belt and the sleeves' hems.
    if (y >= belt && y < belt + std::max(2, h / 60) && std::abs(x - cx) < w / 6 + (y - headY - head) * w / (3 * h)) {
      return Argb(15, 13, 11, 4);
    }
    if (InDisc(x, y, cx, headY - head / 4, head + 2) && y < headY) return hair;
    const int top = headY + head, half = w / 6 + (y - top) * w / (3 * h);
    if (y >= top && y < h - 2 && std::abs(x - cx) < half) {
      return std::abs(x - cx) < half - 2 ? Mix(robe, Darker(robe, 0.4f), static_cast<float>(y) / h) : Darker(robe, 0.6f);
    }
    return kClear;
  });
}

ImageFrame Icon(int w, int h, uint16_t colour, const std::string& caption, const CaptionFont* font, int state) {
  const uint16_t c = state == 1 ? Lighter(colour, 0.3f) : state == 2 ? Darker(colour, 0.3f) : colour;
  ImageFrame well = SlotArt(w, h, Argb(15, 2, 2, 4));
  const ImageFrame gem = ItemIconArt(std::min(w, h), c, caption, font);
  const int ox = (w - gem.width) / 2, oy = (h - gem.height) / 2;
  for (int y = 0; y < gem.height; y++) {
    for (int x = 0; x < gem.width; x++) {
      const uint16_t p = gem.pixels[static_cast<size_t>(y) * gem.width + x];
      if (p >> 12) well.pixels[static_cast<size_t>(y + oy) * w + x + ox] = p;
    }
  }
  return well;
}

// A seed's icon: the well of its cell with the gem in the upper part, for
// the garden's plant list writes "等级%d" across the cell's lower edge (from
// y 34 of the 40).
// The well ends above the row the plant list writes the level in (from 34
// down, under the icon's 40 rows), so that the level's glyphs cross no line.
ImageFrame SeedIcon(int w, int h, uint16_t colour, const std::string& caption, const CaptionFont* font) {
  constexpr int kTop = 2, kLevelRow = 34;
  const int wellHeight = std::min(h, kLevelRow - 1), side = std::min(w, wellHeight - 2 * kTop);
  ImageFrame icon = Paint(w, h, [](int, int) { return kClear; });
  Lay(icon, SlotArt(w, wellHeight, Argb(15, 2, 2, 4)), 0, 0);
  Lay(icon, ItemIconArt(side, colour, caption, font), (w - side) / 2, kTop);
  return icon;
}

ImageFrame Rim(int w, int h, uint16_t colour) {
  const uint16_t light = Lighter(colour, 0.4f), dark = Darker(colour, 0.5f);
  return Paint(w, h, [=](int x, int y) {
    const int d = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
    if (d == 0) return dark;
    if (d == 1) return (x < w / 2) == (y < h / 2) && (x < 6 || y < 6 || x >= w - 6 || y >= h - 6) ? light : colour;
    if (d == 2) return Argb(6, colour >> 8 & 15, colour >> 4 & 15, colour & 15);
    return kClear;
  });
}

ImageFrame Glow(int w, int h, uint16_t colour) {
  return Paint(w, h, [=](int x, int y) {
    const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d >= 1) return kClear;
    const int a = static_cast<int>((1 - d) * 12);
    return static_cast<uint16_t>(a << 12 | (colour & 0x0FFF));
  });
}

ImageFrame Sparkle(int w, int h, int i, int count, uint16_t colour) {
  const float grow = 1 - std::abs(2.0f * i / std::max(1, count - 1) - 1);
  const int arm = std::max(2, static_cast<int>(w / 2 * (0.4f + 0.6f * grow))), cx = w / 2, cy = h / 2;
  return Paint(w, h, [=](int x, int y) {
    const int dx = std::abs(x - cx), dy = std::abs(y - cy);
    if ((dx <= 1 && dy <= arm) || (dy <= 1 && dx <= arm)) return dx + dy <= 2 ? Argb(15, 15, 15, 15) : colour;
    if (dx + dy <= arm / 2) return Argb(10, colour >> 8 & 15, colour >> 4 & 15, colour & 15);
    return kClear;
  });
}

// A text drawn with the demo font and zoomed (nearest) to fill the picture,
// with a dark outline, clear around it: digits, signs.
ImageFrame Glyphs(int w, int h, const std::string& text, uint16_t colour, const CaptionFont* font) {
  ImageFrame out = Paint(w, h, [](int, int) { return kClear; });
  if (!font || text.empty()) return out;
  const int tw = std::max(1, font->Width(text)), th = CaptionFont::kHeight;
  ImageFrame small = Paint(tw, th, [](int, int) { return kClear; });
  font->Draw(small, 0, 0, text, colour);
  const float zoom = std::max(1.0f, std::min((w - 2) / static_cast<float>(tw), (h - 2) / static_cast<float>(th)));
  const int ox = (w - static_cast<int>(tw * zoom)) / 2, oy = (h - static_cast<int>(th * zoom)) / 2;
  auto ink = [&](int x, int y) {
    const int sx = static_cast<int>((x - ox) / zoom), sy = static_cast<int>((y - oy) / zoom);
    return x >= ox && y >= oy && sx < tw && sy < th && (small.pixels[static_cast<size_t>(sy) * tw + sx] >> 12) != 0;
  };
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      if (ink(x, y)) {
        out.pixels[static_cast<size_t>(y) * w + x] = Mix(Lighter(colour, 0.3f), colour, static_cast<float>(y) / h);
      } else if ((x > 0 && ink(x - 1, y)) || (y > 0 && ink(x, y - 1)) || (x + 1 < w && ink(x + 1, y)) ||
                 (y + 1 < h && ink(x, y + 1))) {
        out.pixels[static_cast<size_t>(y) * w + x] = Argb(15, 1, 1, 2);
      }
    }
  }
  return out;
}

ImageFrame Bar(int w, int h, uint16_t colour) {
  return Paint(w, h, [=](int x, int y) {
    if (y == 0 || x == 0) return Argb(15, 1, 1, 1);
    if (y == h - 1 || x == w - 1) return Argb(15, 8, 7, 5);
    return y < h / 2 ? Lighter(colour, 0.3f) : colour;
  });
}

// Whether (x, y) lies in the triangle of an arrow of half-size r about the
// picture's centre pointing `way`.
bool InArrow(int x, int y, int w, int h, int r, const std::string& way) {
  const int dx = x - w / 2, dy = y - h / 2;
  if (way == "up") return dy >= -r && dy <= r / 2 && std::abs(dx) <= (dy + r) / 2 + 1;
  if (way == "down") return dy <= r && dy >= -r / 2 && std::abs(dx) <= (r - dy) / 2 + 1;
  if (way == "left") return dx >= -r && dx <= r / 2 && std::abs(dy) <= (dx + r) / 2 + 1;
  return dx <= r && dx >= -r / 2 && std::abs(dy) <= (r - dx) / 2 + 1;
}

// A bubble's pointer: its base along the edge that meets the bubble, its tip
// towards `way`.
ImageFrame Tail(int w, int h, const std::string& way, uint16_t colour) {
  return Paint(w, h, [=](int x, int y) {
    const bool vertical = way == "up" || way == "down";
    const int along = vertical ? x : y, across = vertical ? y : x, length = vertical ? h : w, breadth = vertical ? w : h;
    const int fromBase = way == "down" || way == "right" ? across : length - 1 - across;
    const int half = (breadth / 2) * (length - fromBase) / length;
    const int d = std::abs(along - breadth / 2);
    if (d > half) return kClear;
    return d >= half - 1 && fromBase > 0 ? Argb(15, 1, 1, 1) : colour;
  });
}

ImageFrame Arrow(int w, int h, const std::string& way, uint16_t colour) {
  ImageFrame face = ButtonArt(w, h, colour, 0, "", nullptr);
  const int r = std::max(2, std::min(w, h) / 3);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      if (InArrow(x, y, w, h, r, way)) face.pixels[static_cast<size_t>(y) * w + x] = kText;
    }
  }
  return face;
}

// Tile `part` (0-8, row by row) of a box: its outer edges where the tile
// lies on the box's edge, the fill elsewhere.
ImageFrame Tile9(int w, int h, int part, uint16_t fill) {
  const int column = part % 3, row = part / 3;
  const uint16_t rim = kRim, outline = Argb(15, 1, 1, 1);
  return Paint(w, h, [=](int x, int y) {
    const bool left = column == 0, right = column == 2, top = row == 0, bottom = row == 2;
    int d = 99;
    if (left) d = std::min(d, x);
    if (right) d = std::min(d, w - 1 - x);
    if (top) d = std::min(d, y);
    if (bottom) d = std::min(d, h - 1 - y);
    // Round the outer corners.
    if ((left || right) && (top || bottom)) {
      const int cx = left ? 4 : w - 5, cy = top ? 4 : h - 5;
      const bool beyond = (left ? x < cx : x > cx) && (top ? y < cy : y > cy);
      if (beyond) {
        const int r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (r2 > 16) return kClear;
        if (r2 > 9) return outline;
        return rim;
      }
    }
    if (d == 0) return outline;
    if (d == 1) return rim;
    return fill;
  });
}

// Piece `piece` of a window's frame (the order the windows read them: top
// edge, top-right, right edge, bottom-right, bottom edge, bottom-left, left
// edge, top-left, the across divider's left end, middle and right end, the
// down divider's top end, middle and bottom end).
ImageFrame FramePiece(int piece, int side, int length) {
  const uint16_t rim = kRim, dark = kRimDark, outline = Argb(15, 1, 1, 1), light = Lighter(kRim, 0.4f);
  auto across = [=](int y, int h) { return y == 0 || y == h - 1 ? outline : y == 1 ? light : y < h / 2 ? rim : dark; };
  switch (piece) {
    case 0: case 4: case 9: return Paint(length, side, [=](int, int y) { return across(y, side); });
    case 2: case 6: case 12: return Paint(side, length, [=](int x, int) { return across(x, side); });
    case 8: case 10: return Paint(side, side, [=](int x, int y) {
        return InDisc(x, y, side / 2, side / 2, side / 2 - 1) ? (InDisc(x, y, side / 2 - 1, side / 2 - 1, 1) ? light : rim) : across(y, side);
      });
    case 11: case 13: return Paint(side, side, [=](int x, int y) {
        return InDisc(x, y, side / 2, side / 2, side / 2 - 1) ? rim : across(x, side);
      });
    default: {  // the corners: a rounded knot of the rim
      return Paint(side, side, [=](int x, int y) {
        const int c = side / 2;
        if (InDisc(x, y, c, c, c - 1)) return InDisc(x, y, c - 1, c - 1, c / 3) ? light : rim;
        return InDisc(x, y, c, c, c) ? outline : dark;
      });
    }
  }
}

// A coin filling from the bottom as its share grows: frame 0 an empty dark
// disc, the last a full golden one with its spark.
ImageFrame Coin(int w, int h, int i, int count, uint16_t colour) {
  const int r = std::min(w, h) / 2 - 1, cx = w / 2, cy = h / 2;
  const int level = h - 1 - (h - 2) * i / std::max(1, count - 1);
  const bool full = i == count - 1;
  return Paint(w, h, [=](int x, int y) {
    if (!InDisc(x, y, cx, cy, r)) return kClear;
    if (!InDisc(x, y, cx, cy, r - 1)) return Darker(colour, 0.5f);
    if (full && InDisc(x, y, cx - r / 3, cy - r / 3, std::max(1, r / 4))) return Lighter(colour, 0.7f);
    return y >= level ? colour : Argb(15, 3, 3, 4);
  });
}

ImageFrame Tab(int w, int h, int state, uint16_t colour) {
  const uint16_t face = state == 0 ? Lighter(colour, 0.25f) : state == 2 ? Lighter(colour, 0.12f) : Darker(colour, 0.2f);
  return Paint(w, h, [=](int x, int y) {
    if ((x < 3 && y < 3 - x) || (x >= w - 3 && y < x - (w - 4))) return kClear;  // the top corners cut
    if (x == 0 || y == 0 || x == w - 1) return Argb(15, 1, 1, 1);
    if (y == h - 1) return state == 0 ? face : kRimDark;
    if (x == 1 || y == 1) return Lighter(face, 0.4f);
    return y < h / 2 ? Lighter(face, 0.1f) : face;
  });
}

ImageFrame Table(int w, int h, int quarter, uint16_t colour) {
  return Paint(w, h, [=](int x, int y) {
    const float dx = (x - w / 2.0f) / (w / 2.0f - 1), dy = (y - h / 2.0f) / (h / 2.0f - 1);
    if (dx * dx + dy * dy > 1) return kClear;
    // A cloth's fold turns with the table.
    const bool fold = quarter % 2 ? std::abs(dx) < 0.08f : std::abs(dy) < 0.08f;
    if (dx * dx + dy * dy > 0.8f) return Darker(colour, 0.4f);
    return fold ? Lighter(colour, 0.3f) : colour;
  });
}

ImageFrame Grid(int w, int h, int cell) {
  return Paint(w, h, [=](int x, int y) {
    if (x % cell == 0 || y % cell == 0) return Argb(15, 1, 1, 1);
    const int i = x / cell + y / cell * 7;
    return Argb(15, 3 + i * 5 % 13, 3 + i * 7 % 13, 3 + i * 11 % 13);
  });
}

ImageFrame Card(int w, int h, uint16_t colour) {
  ImageFrame card = BevelPanel(w, h, Argb(15, 13, 12, 10), colour);
  return card;
}

// A plot of the garden: a diamond as wide as the picture and half as high,
// its rim lit along the upper edges, the soil shaded towards the bottom;
// tilled soil shows furrows across it.
ImageFrame Land(int w, int h, uint16_t soil, bool furrows) {
  const int cx = w / 2, cy = h / 2;
  return Paint(w, h, [=](int x, int y) {
    const int d = std::abs(x - cx) * h + std::abs(y - cy) * w;  // 0 at the centre, w * h / 2 at the edge
    const int edge = w * h / 2;
    if (d > edge) return kClear;
    if (d > edge - 2 * w) return y < cy ? Lighter(soil, 0.35f) : Darker(soil, 0.5f);
    if (furrows && ((x + 2 * y) / 3) % 12 < 2) return Darker(soil, 0.3f);
    return Mix(Lighter(soil, 0.1f), Darker(soil, 0.2f), static_cast<float>(y) / h);
  });
}

// Three plants standing on a plot's soil, as tall as the growth (frame i of
// count) makes them: a stalk with leaf pairs, in fruit of the colour in the
// last frame; withered ones are brown. The plot's item draws the picture from
// near its top: the plants stand at the picture's foot, on the plot's soil.
ImageFrame Crop(int w, int h, int i, int count, uint16_t fruit, bool withered) {
  const uint16_t leaf = withered ? Argb(15, 8, 6, 3) : Argb(15, 3, 10, 3);
  const uint16_t stalk = withered ? Argb(15, 6, 4, 2) : Argb(15, 2, 7, 2);
  const int top = h - 4 - std::min(h - 12, 60) * (i + 1) / count;  // the stalks' top
  const bool ripe = !withered && i == count - 1;
  return Paint(w, h, [=](int x, int y) {
    for (int p = 0; p < 3; p++) {
      const int cx = w * (2 * p + 1) / 6, base = h - 4 - (p == 1 ? 6 : 0);
      const int tip = top - (p == 1 ? 6 : 0);
      if (ripe && InDisc(x, y, cx, tip, 7)) return InDisc(x, y, cx, tip, 5) ? fruit : Darker(fruit, 0.4f);
      if (std::abs(x - cx) <= 1 && y >= tip && y <= base) return stalk;
      // Leaf pairs every 10 pixels up the stalk.
      for (int ly = base - 6; ly > tip + 2; ly -= 10) {
        if (InDisc(x, y, cx - 4, ly, 3) || InDisc(x, y, cx + 4, ly - 3, 3)) return leaf;
      }
      if (std::abs(x - cx) <= 6 && y >= base && y <= base + 2) return Argb(15, 5, 3, 1);
    }
    return kClear;
  });
}

ImageFrame Pig(int w, int h) {
  const uint16_t skin = Argb(15, 15, 10, 11), shade = Argb(15, 12, 7, 8), ink = Argb(15, 2, 1, 1);
  const int cx = w / 2, cy = h * 3 / 5, r = std::min(w, h) * 2 / 5;
  return Paint(w, h, [=](int x, int y) {
    // The ears, the snout with its nostrils, the eyes, the feet.
    if (InDisc(x, y, cx - r * 2 / 3, cy - r * 5 / 6, r / 4) || InDisc(x, y, cx + r * 2 / 3, cy - r * 5 / 6, r / 4)) return shade;
    if (InDisc(x, y, cx - r / 6, cy + r / 5, r / 12) || InDisc(x, y, cx + r / 6, cy + r / 5, r / 12)) return ink;
    if (InDisc(x, y, cx, cy + r / 5, r / 3)) return shade;
    if (InDisc(x, y, cx - r / 3, cy - r / 4, r / 10) || InDisc(x, y, cx + r / 3, cy - r / 4, r / 10)) return ink;
    if (InDisc(x, y, cx, cy, r)) return InDisc(x, y, cx, cy, r - 2) ? skin : shade;
    if (y > cy + r * 3 / 4 && y < cy + r + 6 && (std::abs(x - cx + r / 2) < 6 || std::abs(x - cx - r / 2) < 6)) return shade;
    return kClear;
  });
}

ImageFrame Draw(const SPictureRun& run, int i, const CaptionFont* font) {
  const int w = run.width, h = run.height;
  const std::string caption = CaptionOf(run.caption, i);
  switch (run.kind) {
    case EKind::kPanel: {
      ImageFrame f = BevelPanel(w, h, run.colour);
      if (font && !caption.empty() && h >= 20) font->Draw(f, (w - font->Width(caption)) / 2, 6, caption, kText);
      return f;
    }
    case EKind::kScene: {
      ImageFrame f = Scene(w, h, i + run.first, run.colour);
      if (font && !caption.empty()) font->Draw(f, 12, h - 22, caption, Argb(15, 15, 15, 13));
      return f;
    }
    case EKind::kPortrait: return Portrait(w, h, i + run.first, run.colour);
    case EKind::kIcon: return Icon(w, h, Mix(run.colour, Argb(15, i * 5 % 16, i * 3 % 16, i * 7 % 16), 0.3f), caption, font, 0);
    case EKind::kStateIcon:
      return Icon(w, h, Mix(run.colour, Argb(15, i / 3 * 5 % 16, i / 3 * 3 % 16, i / 3 * 7 % 16), 0.35f),
                  CaptionOf(run.caption, i / 3), font, i % 3);
    case EKind::kSlot: return SlotArt(w, h, run.colour);
    case EKind::kRim: return Rim(w, h, run.colour);
    case EKind::kGlow: return Glow(w, h, run.colour);
    case EKind::kSparkle: return Sparkle(w, h, i, run.count, run.colour);
    case EKind::kDigits: return Glyphs(w, h, run.caption ? caption : std::to_string(i % 10), run.colour, font);
    case EKind::kBar: return Bar(w, h, Mix(run.colour, Argb(15, 15, 4, 2), static_cast<float>(i) / std::max(1, run.count)));
    case EKind::kArrow: return Arrow(w, h, caption, run.colour);
    case EKind::kTile9: return Tile9(w, h, i % 9, run.colour);
    case EKind::kPieces14: return FramePiece(i % 14, w, h);
    case EKind::kMark: {
      ImageFrame f = Paint(w, h, [=](int x, int y) {
        return InDisc(x, y, w / 2, h / 2, std::min(w, h) / 2 - 1) ? (InDisc(x, y, w / 2, h / 2, std::min(w, h) / 2 - 2) ? run.colour : Argb(15, 1, 1, 1)) : kClear;
      });
      Caption(f, font, caption);
      return f;
    }
    case EKind::kCoin: return Coin(w, h, i, run.count, run.colour);
    case EKind::kClear: return Paint(w, h, [](int, int) { return kClear; });
    case EKind::kTab: {
      ImageFrame f = Tab(w, h, i % 3, run.colour);
      Caption(f, font, caption);
      return f;
    }
    case EKind::kStrip: {
      ImageFrame f = Paint(w, h, [=](int x, int y) {
        if (y == 0 || y == h - 1 || x == 0 || x == w - 1) return Argb(15, 1, 1, 1);
        if (y == 1) return Lighter(run.colour, 0.4f);
        return Mix(Lighter(run.colour, 0.15f), Darker(run.colour, 0.35f), static_cast<float>(y) / h);
      });
      Caption(f, font, caption);
      return f;
    }
    case EKind::kLineLabel: {
      // A line of the rich text is 16 rows high and writes its text on the
      // lowest 12: the chip stands on those rows, so a view one text row
      // high shows the label whole, level with its words.
      constexpr int kTextRows = 12;
      const int top = h - kTextRows;
      ImageFrame f = Paint(w, h, [=](int x, int y) {
        if (y < top) return kClear;
        if (x == 0 || x == w - 1) return Argb(15, 1, 1, 1);
        if (y == top) return Lighter(run.colour, 0.35f);
        if (y == h - 1) return Darker(run.colour, 0.5f);
        return Mix(Lighter(run.colour, 0.1f), Darker(run.colour, 0.3f), static_cast<float>(y - top) / kTextRows);
      });
      Caption(f, font, caption, top / 2);
      return f;
    }
    case EKind::kTable: return Table(w, h, i, run.colour);
    case EKind::kGrid: return Grid(w, h, std::max(4, h / 6));
    case EKind::kTail: return Tail(w, h, caption, run.colour);
    case EKind::kFloor: return Paint(w, h, [=](int x, int y) {
        constexpr int kPlank = 16, kLength = 96;
        const int row = y / kPlank, along = (x + row % 3 * kLength / 3) % kLength;
        if (y % kPlank == 0 || along == 0) return Darker(run.colour, 0.5f);
        const float grain = static_cast<float>((row * 7 + (x + row * 31) / kLength * 3) % 5) / 12;
        return Mix(run.colour, Darker(run.colour, 0.3f), grain + (y % kPlank == 1 ? 0 : 0.05f));
      });
    case EKind::kWindow: return WindowArt(w, h, nullptr, nullptr, false, run.colour);
    case EKind::kLand: return Land(w, h, run.colour, run.caption != nullptr);
    case EKind::kPig: return Pig(w, h);
    case EKind::kCrop: return Crop(w, h, i, run.count, run.colour, caption == "withered");
    case EKind::kGroove: {
      const bool middle = caption == "middle", left = caption == "left";
      const int width = middle ? 1 : 3;
      return Paint(width, h, [=](int x, int y) {
        if (y == 0 || (left && x == 0)) return Argb(15, 1, 1, 1);
        if (y == h - 1 || (!left && !middle && x == width - 1)) return Argb(15, 9, 8, 5);
        return run.colour;
      });
    }
    case EKind::kSeed: return SeedIcon(w, h, run.colour, caption, font);
    case EKind::kCard: {
      ImageFrame f = Card(w, h, run.colour);
      if (font && !caption.empty()) {
        font->DrawCentred(f, caption, Argb(15, 3, 2, 1));
      }
      return f;
    }
  }
  return Paint(w, h, [](int, int) { return kClear; });
}

// The runs, by the window or the control that draws them.
constexpr uint16_t kGold = Argb(15, 13, 11, 4), kBlue = Argb(15, 4, 6, 11), kGreen = Argb(15, 4, 10, 5);
constexpr uint16_t kRed = Argb(15, 12, 4, 3), kPurple = Argb(15, 9, 5, 12), kSteel = Argb(15, 7, 8, 9);
constexpr uint16_t kWhiteInk = Argb(15, 15, 15, 14), kSheetLight = Argb(14, 3, 4, 7);
const SPictureRun kRuns[] = {
    // The world view: the sparkle over items on the ground (eight frames),
    // the nine tiles of the speech box (32 x 16 steps) and its tail.
    {2611, 8, 32, 32, EKind::kSparkle, Argb(15, 15, 14, 8), nullptr},
    {2641, 9, 32, 16, EKind::kTile9, Argb(13, 15, 15, 14), nullptr},
    {2650, 1, 16, 16, EKind::kTail, Argb(13, 15, 15, 14), "down"},
    // The framed windows' pieces: the usual set from 2760 (its last three are
    // the help and island windows' first three) and the set from 2771.
    {2760, 11, 10, 32, EKind::kPieces14, 0, nullptr},
    {2771, 14, 10, 32, EKind::kPieces14, 0, nullptr},
    // The skill buttons' frame, the built-in skills' icons (three states
    // each) and a pet's passive skill icon.
    {3300, 1, DEMO_SKILL_ICON_WIDTH, DEMO_SKILL_ICON_HEIGHT, EKind::kRim, kGold, nullptr},
    {3345, 45, DEMO_SKILL_ICON_WIDTH, DEMO_SKILL_ICON_HEIGHT, EKind::kStateIcon, kPurple,
     "冲|击|守|疾|愈|护|盾|怒|敏|破|狂|远|韧|宅|家"},
    {3500, 1, 30, 30, EKind::kIcon, kGreen, "被动"},
    // The item slots' overlays: the highlight and show frame, the egg slot,
    // the quality frame and the glow (the full-bag cover, 3257, is the game
    // windows' art). The quality frame
    // stands 4 pixels before the slot's corner and the show frame 4 past
    // it: the quality frame is as wide as both offsets and the show frame,
    // so that it goes round the show frame instead of crossing it.
    {3205, 1, 36, 36, EKind::kRim, kGold, nullptr},
    {3251, 1, 36, 36, EKind::kSlot, Argb(15, 4, 3, 2), nullptr},
    {3258, 1, 48, 48, EKind::kRim, Argb(15, 6, 12, 15), nullptr},
    {3259, 1, 36, 36, EKind::kGlow, Argb(15, 15, 14, 8), nullptr},
    // The mini map: the player's own mark; the zoomed map's.
    {2608, 1, 10, 10, EKind::kMark, Argb(15, 15, 13, 3), ""},
    // The portraits (3700 + ten a kind + the expression): kind 1 Ann's, in
    // her pink dress and golden hair as she stands in the town (kind 0, the
    // player's, is the HUD art's).
    {3710, 6, 64, 64, EKind::kPortrait, Argb(15, 14, 8, 11), nullptr},
    // The game panel's small digits.
    {3101, 10, 7, 10, EKind::kDigits, kWhiteInk, nullptr},
    // The tutorial's title.
    {2619, 1, 200, 40, EKind::kStrip, kBlue, "新手指南"},
    // The chat box's tab states: current, shown, under the pointer.
    {2620, 3, 44, 20, EKind::kTab, kBlue, nullptr},
    // The cell bars' groove (its left end, its middle one pixel wide,
    // stretched over the cells, and its right end), then the gauges'
    // segment before it (love tree, identification, piggy bank, the
    // windows' cell bars). A segment is 6 wide: the party window's thirteen
    // end before its rows' buttons at x 110.
    {2627, 3, 1, 18, EKind::kGroove, Argb(15, 2, 2, 3), "left|middle|right"},
    {2626, 1, 6, 12, EKind::kBar, kGreen, nullptr},
    // The chat lines' channel labels, drawn before a line by its kind (2630
    // on, then 2656 on for the notices): a small chip each, captioned, in
    // the channel's colour. The chat box's channel table names some of the
    // same numbers for other rows (2637 for the shout, 2638 for the
    // loudspeaker's); the captions follow the chat pane's kinds.
    {2630, 1, 28, 16, EKind::kLineLabel, Argb(15, 7, 7, 8), "附近"},
    {2631, 1, 28, 16, EKind::kLineLabel, Argb(15, 3, 9, 4), "旅团"},
    {2632, 1, 28, 16, EKind::kLineLabel, Argb(15, 3, 6, 12), "队伍"},
    {2633, 1, 28, 16, EKind::kLineLabel, Argb(15, 11, 4, 10), "私聊"},
    {2634, 1, 28, 16, EKind::kLineLabel, Argb(15, 12, 3, 2), "系统"},
    {2635, 1, 28, 16, EKind::kLineLabel, Argb(15, 12, 8, 2), "公告"},
    {2636, 1, 28, 16, EKind::kLineLabel, Argb(15, 6, 6, 10), "频道"},
    {2637, 1, 28, 16, EKind::kLineLabel, Argb(15, 9, 4, 9), "私聊"},
    {2638, 1, 28, 16, EKind::kLineLabel, Argb(15, 12, 6, 2), "喊话"},
    {2639, 1, 28, 16, EKind::kLineLabel, Argb(15, 10, 8, 3), "公告"},
    {2640, 1, 28, 16, EKind::kLineLabel, Argb(15, 10, 8, 3), "公告"},
    {2656, 1, 28, 16, EKind::kLineLabel, Argb(15, 4, 8, 8), "提示"},
    {2657, 1, 28, 16, EKind::kLineLabel, Argb(15, 4, 7, 10), "信息"},
    {2658, 1, 28, 16, EKind::kLineLabel, Argb(15, 12, 3, 2), "系统"},
    {2659, 1, 28, 16, EKind::kLineLabel, Argb(15, 5, 8, 12), "好友"},
    // The NPCs' portraits in their talk, the arena's and the duel study's.
    {2800, 1, 120, 180, EKind::kPortrait, 0, nullptr},
    // The dark contract's seal picture.
    {2834, 1, 200, 110, EKind::kCard, kRed, "契约"},
    // The digit guessing game's digits (1-8, drawn twice the size) and its
    // background and mark.
    {3901, 8, 16, 20, EKind::kDigits, Argb(15, 15, 13, 4), "1|2|3|4|5|6|7|8"},
    {7339, 1, 300, 220, EKind::kPanel, Argb(14, 3, 4, 7), "猜数字"},
    // The guild cards' building, skill and power marks (the building card's
    // back: GuildBuildingCardBack).
    {4144, 3, 40, 40, EKind::kIcon, kBlue, "建|技|能"},
    // The mall's shelves: the kinds' backs (4301, the shelf's back, is the
    // game windows' art), the shelf's frame.
    {4300, 1, 160, 110, EKind::kPanel, Argb(14, 3, 5, 8), nullptr},
    {4310, 1, 160, 110, EKind::kRim, kGold, nullptr},
    {4325, 1, 160, 110, EKind::kPanel, Argb(14, 5, 3, 6), nullptr},
    // Clock digits (the monitor's, the quiz's), and their colon.
    {4329, 1, 8, 16, EKind::kDigits, kWhiteInk, ":"},
    {4330, 10, 12, 16, EKind::kDigits, kWhiteInk, nullptr},
    // The arena board's grey rows: top, middle, bottom.
    {4354, 3, 200, 12, EKind::kStrip, kSteel, nullptr},
    // The puppet show's frame and strip.
    {4389, 1, 320, 220, EKind::kPanel, Argb(14, 4, 3, 6), "布偶剧场"},
    {4390, 1, 320, 24, EKind::kStrip, kPurple, nullptr},
    // The gift service's words panel; the wedding list's back.
    {4456, 1, 150, 60, EKind::kSlot, Argb(15, 2, 2, 4), nullptr},
    {4457, 1, 300, 300, EKind::kPanel, Argb(14, 6, 3, 5), "婚礼名单"},
    // The furniture card's frame.
    {4459, 1, 100, 140, EKind::kRim, kGold, nullptr},
    // The bubbles' tiles (36 x 20), their tails down and up, left and right.
    {4460, 9, 36, 20, EKind::kTile9, Argb(14, 15, 15, 13), nullptr},
    {4469, 1, 16, 16, EKind::kTail, Argb(14, 15, 15, 13), "down"},
    {4470, 1, 16, 16, EKind::kTail, Argb(14, 15, 15, 13), "up"},
    {7388, 1, 16, 16, EKind::kTail, Argb(14, 15, 15, 13), "left"},
    {7389, 1, 16, 16, EKind::kTail, Argb(14, 15, 15, 13), "right"},
    // The boxes drawn from nine 8-pixel pieces.
    {4501, 9, 8, 8, EKind::kTile9, kSheetLight, nullptr},
    // The partner's fatigue, five steps.
    {4900, 5, 16, 16, EKind::kBar, kGreen, nullptr},
    // The duel study's empty skill; the composer's recipe marks and picture.
    {4995, 1, 32, 32, EKind::kSlot, Argb(15, 2, 2, 4), nullptr},
    {4996, 2, 16, 16, EKind::kMark, kSteel, "停|开"},
    {4998, 1, 150, 100, EKind::kCard, kGold, "自动合成"},
    // The mass quiz: the waiting picture and the countdown's digits (seconds
    // left plus one); the banners of answering, right and wrong over the
    // picture's place, ending above the question's board (MassQuizBoard); the
    // ranking's board; the right and wrong marks beside the answers; the
    // double-score item.
    {5471, 1, 420, 200, EKind::kScene, kBlue, "万人答题"},
    {5472, 3, 420, 120, EKind::kStrip, kBlue, "答题中|回答正确|回答错误"},
    {5476, 1, 290, 320, EKind::kPanel, Argb(15, 3, 4, 8), nullptr},
    {5477, 2, 32, 32, EKind::kMark, kGreen, "对|错"},
    {5479, 1, 40, 40, EKind::kIcon, kGold, "双"},
    {7319, 10, 40, 48, EKind::kDigits, Argb(15, 15, 12, 3), nullptr},
    // The furniture handbook's background.
    {7302, 1, 500, 420, EKind::kPanel, Argb(14, 5, 4, 3), "家具图册"},
    // The house's detail: the name mark, male and female.
    {7332, 3, 16, 16, EKind::kMark, kBlue, "名|男|女"},
    // The piggy bank: its sizes, the three coins by how full each is (seven
    // steps), the ground strip.
    {7340, 3, 185, 200, EKind::kMark, Argb(15, 14, 9, 10), "猪"},
    {7343, 21, 24, 24, EKind::kCoin, kGold, nullptr},
    {7390, 1, 400, 60, EKind::kStrip, Argb(15, 5, 9, 4), nullptr},
    // The valentine's gift; the enhancing windows' slot back, oil and frame.
    {7373, 1, 120, 90, EKind::kCard, Argb(15, 13, 5, 7), "情人节礼物"},
    {7393, 1, 40, 40, EKind::kSlot, Argb(15, 3, 2, 4), nullptr},
    {7394, 1, 48, 48, EKind::kIcon, kGold, "油"},
    {7395, 1, 40, 40, EKind::kSlot, Argb(15, 2, 3, 4), nullptr},
    {7398, 1, 40, 40, EKind::kRim, kGold, nullptr},
    // The mouse game's picture.
    {7399, 1, 200, 150, EKind::kScene, kGreen, "打地鼠"},
    // The guide's portraits in the newcomer's prompts.
    {7500, 1, 140, 220, EKind::kPortrait, 0, nullptr},
    // The island windows' left and top pictures, the altar by wave.
    {7703, 1, 60, 300, EKind::kPanel, Argb(14, 7, 3, 2), nullptr},
    {7704, 1, 300, 60, EKind::kStrip, Argb(15, 9, 4, 2), "火山岛"},
    {7708, 11, 200, 160, EKind::kScene, kRed, "祭坛"},
    // The dye window's grid of colours.
    {7734, 1, 210, 120, EKind::kGrid, 0, nullptr},
    // The treasure grid: closed, revealed and won cells; the hundred grid's
    // frame and closed cells.
    {7743, 3, 40, 40, EKind::kIcon, kGold, "？|开|奖"},
    {7757, 1, 40, 40, EKind::kRim, kGold, nullptr},
    {7758, 4, 32, 32, EKind::kIcon, kSteel, "？"},
    // The experience ball box: its background and the balls by kind.
    {7775, 1, 300, 220, EKind::kPanel, Argb(14, 3, 5, 7), "经验球"},
    {7780, 9, 48, 48, EKind::kIcon, kPurple, "球"},
    // The garden: the seed levels' frames, "no overlay" and the weather
    // icons (the light and humidity marks are the garden art's).
    {7821, 5, 48, 48, EKind::kRim, kGreen, nullptr},
    {7900, 1, 4, 4, EKind::kClear, 0, nullptr},
    // Each weather kind (clear, cloudy, overcast, light and heavy rain,
    // light and heavy snow) has its icon (7902 on), its small icon (7913 on,
    // the estimate's forecast row) and the mini map's button in three
    // states (7964 on, three a kind).
    {7902, 7, 32, 32, EKind::kIcon, Argb(15, 15, 12, 3), "晴|云|阴|雨|雨|雪|雪"},
    {7913, 7, 20, 20, EKind::kIcon, Argb(15, 15, 12, 3), "晴|云|阴|雨|雨|雪|雪"},
    {7964, 21, 31, 32, EKind::kStateIcon, Argb(15, 15, 12, 3), "晴|云|阴|雨|雨|雪|雪"},
    // The new mall's pictures and its backdrop.
    {8000, 1, 120, 80, EKind::kCard, kGold, "商城"},
    {8150, 1, 660, 420, EKind::kPanel, Argb(14, 3, 4, 8), nullptr},
    // The task trace block's close and expand marks, plain and hovered.
    {8101, 2, 16, 16, EKind::kMark, kRed, "x"},
    {8107, 2, 16, 16, EKind::kMark, kBlue, "-"},
    // The restaurant: the wash page, the tables of both shapes turned four
    // ways, the settings' picture, the level digits and the scene's parts.
    // The restaurant screen is 800 x 600: its first part (9001, the
    // restaurant art's) is the whole screen's sheet, which the left column,
    // the sky and the floor cover in part; the right column and the bottom
    // band, where the information lines and the bar of buttons stand, are the
    // sheet's. The sheets are opaque: the restaurant hides the world behind
    // it.
    {8517, 1, 300, 300, EKind::kPanel, Argb(14, 3, 5, 6), "洗碗"},
    {8800, 8, 64, 48, EKind::kTable, Argb(15, 14, 13, 11), nullptr},
    {8982, 1, 120, 60, EKind::kCard, kGold, nullptr},
    // The digits stand two pixels apart, so that a number reads as one.
    {8990, 10, 8, 14, EKind::kDigits, Argb(15, 15, 13, 4), nullptr},
    {9002, 1, 169, 460, EKind::kPanel, Argb(15, 7, 5, 3), nullptr},
    {9003, 1, 169, 100, EKind::kPanel, Argb(15, 6, 4, 3), nullptr},
    {9004, 1, 460, 360, EKind::kFloor, Argb(15, 10, 7, 4), nullptr},
    {9005, 2, 460, 103, EKind::kScene, Argb(15, 9, 7, 5), nullptr},
    {9007, 1, 64, 64, EKind::kIcon, kGold, "餐"},
    // The story window's opening pictures (pages 0-2 and 8 draw 4930-4932,
    // 4940-4945 and 4960-4965; it loads 4930-4989 on its first pages), the
    // guide's portraits (4970-4989) and the bubble between them.
    {4930, 29, 560, 300, EKind::kScene, Argb(15, 8, 8, 12), "落落群岛|布偶军团|公主的城堡|魔法导师|旅途|夜色"},
    {4960, 10, 560, 300, EKind::kScene, Argb(15, 12, 9, 6), "公主的花园|魔法书|布偶来袭|城堡失守|寻找公主|出发"},
    {4970, 20, 192, 520, EKind::kPortrait, 0, nullptr},
    // The events board's back (the board writes its title and columns).
    {4454, 1, 520, 340, EKind::kWindow, kSheet, nullptr},
    // The baby's slot pictures.
    {34012, 14, 32, 32, EKind::kIcon, Argb(15, 13, 8, 9), "宝"},
};

// The pack "others": the pets' scenes behind their figures (the default and
// the baby's), and the world's talk boxes in their two further styles (nine
// tiles and the tail each, as the interface pack's first style).
const SPictureRun kOthersRuns[] = {
    {6001, 1, 272, 150, EKind::kScene, kGreen, nullptr},
    {6010, 1, 272, 150, EKind::kScene, Argb(15, 14, 8, 10), nullptr},
    {10001, 9, 32, 16, EKind::kTile9, Argb(13, 15, 14, 10), nullptr},
    {10010, 1, 16, 16, EKind::kTail, Argb(13, 15, 14, 10), "down"},
    {10011, 9, 32, 16, EKind::kTile9, Argb(13, 12, 14, 15), nullptr},
    {10020, 1, 16, 16, EKind::kTail, Argb(13, 12, 14, 15), "down"},
};

// The pack "garden": the weeds and bugs over a plot, the plots by stage
// (untilled, tilled, watered, then by the plot's level; from 151 the same
// for a lover's garden, rosier), the frame over the garden and its default
// background.
constexpr uint16_t kGrass = Argb(15, 5, 10, 4), kSoil = Argb(15, 9, 6, 3), kWet = Argb(15, 6, 4, 2);
constexpr uint16_t kRose = Argb(15, 12, 6, 6);
const SPictureRun kGardenRuns[] = {
    {1, 1, 40, 24, EKind::kMark, Argb(15, 4, 11, 3), "草"},
    {2, 1, 24, 24, EKind::kMark, Argb(15, 3, 3, 2), "虫"},
    {101, 1, 176, 88, EKind::kLand, kGrass, nullptr},
    {111, 1, 176, 88, EKind::kLand, kSoil, "furrows"},
    {121, 1, 176, 88, EKind::kLand, kWet, "furrows"},
    {131, 6, 176, 88, EKind::kLand, Mix(kSoil, kGold, 0.2f), "furrows"},
    {141, 6, 176, 88, EKind::kLand, Mix(kWet, kGold, 0.2f), "furrows"},
    {151, 1, 176, 88, EKind::kLand, Mix(kGrass, kRose, 0.3f), nullptr},
    {161, 1, 176, 88, EKind::kLand, Mix(kSoil, kRose, 0.3f), "furrows"},
    {171, 1, 176, 88, EKind::kLand, Mix(kWet, kRose, 0.3f), "furrows"},
    {181, 6, 176, 88, EKind::kLand, Mix(kSoil, kRose, 0.45f), "furrows"},
    {191, 6, 176, 88, EKind::kLand, Mix(kWet, kRose, 0.45f), "furrows"},
    // The demo plants' pictures (their tex) and seed icons (tex + 1): the
    // seed strip draws no frame of its own, its cells only the icon (44 x 40,
    // centred on the cell's (22, 20)), so the icon is a well with the seed,
    // above the level the plant list writes under it.
    {200, 1, 64, 64, EKind::kIcon, Argb(15, 14, 12, 2), "向日葵"},
    {201, 1, 44, 40, EKind::kSeed, Argb(15, 14, 12, 2), "向日葵"},
    {210, 1, 64, 64, EKind::kIcon, Argb(15, 13, 3, 2), "番茄"},
    {211, 1, 44, 40, EKind::kSeed, Argb(15, 13, 3, 2), "番茄"},
    {220, 1, 64, 64, EKind::kIcon, Argb(15, 12, 2, 5), "草莓"},
    {221, 1, 44, 40, EKind::kSeed, Argb(15, 12, 2, 5), "草莓"},
    {230, 1, 64, 64, EKind::kIcon, kGold, "金玫瑰"},
    {231, 1, 44, 40, EKind::kSeed, kGold, "金玫瑰"},
    // The crops on the plots: each plant's growth stages at tex + 2 .. tex + 6
    // and ripe at tex + 7; a withered crop and a plot still to plough share 499.
    {202, 6, 116, 150, EKind::kCrop, Argb(15, 14, 12, 2), nullptr},
    {212, 6, 116, 150, EKind::kCrop, Argb(15, 13, 3, 2), nullptr},
    {222, 6, 116, 150, EKind::kCrop, Argb(15, 12, 2, 5), nullptr},
    {232, 6, 116, 150, EKind::kCrop, kGold, nullptr},
    {499, 1, 116, 150, EKind::kCrop, 0, "withered"},
    {300, 1, 800, 600, EKind::kRim, kGold, nullptr},
    {301, 1, 800, 600, EKind::kScene, kGreen, nullptr},
};

// The pig of the pig's games in its three sizes, in the pack "magic2".
const SPictureRun kPigRuns[] = {
    {10843, 1, 136, 120, EKind::kPig, 0, nullptr},
    {10896, 1, 150, 132, EKind::kPig, 0, nullptr},
    {10946, 1, 170, 150, EKind::kPig, 0, nullptr},
};

// The guild building card's back (picture 4140): as wide as the cards (137,
// a card every 144 pixels; a card wraps its description in its back's width,
// so a wider back ran the third card's lines under the next button beside
// it), a light card with a dark band along its top, where the card writes its
// name and level in yellow at y 10, and its mark's well below (at (29, 26)).
constexpr int kGuildBuildingCardBack = 4140;
ImageFrame GuildBuildingCardBack() {
  constexpr int kWidth = 137, kHeight = 90, kBandTop = 5, kBandBottom = 26;
  ImageFrame card = Card(kWidth, kHeight, kBlue);
  Lay(card, BevelPanel(kWidth - 8, kBandBottom - kBandTop, Argb(15, 3, 3, 6), kBlue), 4, kBandTop);
  return card;
}

// The board the mass quiz writes its question on (picture 5475 at (40, 208)):
// the window writes the question's number 4 pixels under that point, so the
// board reaches 8 pixels higher (by its offset) and the number stands inside
// its rim, clear of it.
constexpr int kMassQuizBoard = 5475;
ImageFrame MassQuizBoard() {
  constexpr int kWidth = 400, kHeight = 196, kRaise = 8;
  ImageFrame board = BevelPanel(kWidth, kHeight + kRaise, Argb(15, 3, 4, 8));
  board.offsetY = -kRaise;
  return board;
}

void AddRuns(PackWriter& pack, const SPictureRun* runs, size_t count, const CaptionFont* font) {
  for (size_t r = 0; r < count; r++) {
    for (int i = 0; i < runs[r].count; i++) {
      if (!pack.Has(runs[r].first + i)) pack.Add(runs[r].first + i, ArtRecord(Draw(runs[r], i, font)));
    }
  }
}

// Buttons whose pictures the windows read by look beside those the demo's
// windows table gives: arrows, scroll thumbs and tracks, shelf and list
// buttons, the tabs of the radio groups. Their size is the one the window's
// layout leaves them; an arrow's caption names its direction.
struct SLookRun {
  int look, width, height;
  const char* caption;
  bool arrow;
};
const SLookRun kLooks[] = {
    // The choice edits' up and down arrows; the trade's lock and confirm.
    {86, 16, 10, "up", true}, {87, 16, 10, "down", true}, {113, 60, 22, "解锁", false}, {114, 60, 22, "锁定", false},
    {196, 60, 22, "确认", false},
    // Scroll thumbs (the default skin, the new mall's).
    {115, 14, 24, "", false}, {940, 14, 24, "", false},
    // The partner list's page switch in its bottom right corner, below its
    // scroll bar: on the recent partners it turns to the black list, there
    // back to them.
    {340, 40, 16, "黑名单", false}, {341, 40, 16, "最近", false},
    // The club's partner title strip.
    {244, 200, 25, "伴侣", false},
    // The mall shelf's buy, gift and try buttons; the clothes shelf's; the
    // wardrobe's put-in button beside each bag slot (see kPutInShift).
    {565, 40, 18, "购买", false}, {586, 40, 18, "赠送", false}, {284, 40, 18, "试穿", false},
    {559, 40, 18, "购买", false}, {560, 40, 18, "赠送", false}, {561, 40, 18, "试穿", false}, {562, 20, 18, "放", false},
    // The chat's options button; the microphone's hang-up; the mini map's
    // duel button.
    {344, 20, 20, "选", false}, {420, 60, 22, "挂断", false}, {467, 40, 20, "PK", false},
    // The furniture handbook's copy and enter buttons; the count-down's.
    {653, 64, 22, "复制", false}, {654, 64, 22, "进入", false}, {688, 64, 22, "确定", false},
    // The pig game's left and right; the enhancing windows' use buttons; the
    // team rooms' join; the pack's treasure grid; the NPC finder's search and
    // walk.
    {722, 32, 32, "right", true}, {723, 32, 32, "left", true}, {725, 64, 22, "使用", false},
    {767, 64, 22, "使用", false}, {771, 64, 22, "打孔", false}, {740, 48, 20, "加入", false},
    {773, 64, 22, "藏宝格", false}, {776, 56, 22, "搜索", false}, {777, 56, 22, "寻路", false},
    // The garden plant item's sell-all, sell, gift and buy.
    {835, 40, 18, "全卖", false}, {836, 40, 18, "出售", false}, {837, 40, 18, "赠送", false}, {843, 40, 18, "购买", false},
    // The garden seed strip's page arrows (at its ends, left of its first
    // cell and right of its last), also the restaurant's customer-time pages.
    {821, 24, 24, "left", true}, {822, 24, 24, "right", true},
    // The restaurant's wash page buttons.
    {962, 100, 24, "洗碗", false}, {963, 100, 24, "擦桌", false}, {964, 100, 24, "扫地", false},
    {965, 100, 24, "倒垃圾", false}, {966, 100, 24, "结束", false},
    // The chat box's channel tabs (a radio group's look).
    {2620, 44, 20, "", false},
};

// The wardrobe places its put-in buttons 33 pixels right of each bag slot's
// corner, where a slot of the demo's larger wells still reaches: the button's
// pictures carry a shift that places it clear of its slot's well and ends it
// before the next slot's.
constexpr int kPutInLook = 562, kPutInShift = 8;

// The guild skills' buttons (three faces from the skill's picture, 40 x 40).
const SPictureRun kGuildSkills = {901, 13, 40, 40, EKind::kStateIcon, Argb(15, 5, 7, 11), "攻|防|速|智|运"};

}  // namespace window_pictures

void AddOthersPicturesArt(PackWriter& pack, const CaptionFont* font) {
  using namespace window_pictures;
  AddRuns(pack, kOthersRuns, std::size(kOthersRuns), font);
}

void AddGardenPicturesArt(PackWriter& pack, const CaptionFont* font) {
  using namespace window_pictures;
  AddRuns(pack, kGardenRuns, std::size(kGardenRuns), font);
}

void AddPigPicturesArt(PackWriter& pack) {
  using namespace window_pictures;
  AddRuns(pack, kPigRuns, std::size(kPigRuns), nullptr);
}

void AddWindowPicturesArt(PackWriter& pack, const CaptionFont* font) {
  using namespace window_pictures;
  pack.Add(kGuildBuildingCardBack, ArtRecord(GuildBuildingCardBack()));
  pack.Add(kMassQuizBoard, ArtRecord(MassQuizBoard()));
  AddRuns(pack, kRuns, std::size(kRuns), font);
  for (int i = 0; i < kGuildSkills.count; i++) {
    if (!pack.Has(kGuildSkills.first + i)) pack.Add(kGuildSkills.first + i, ArtRecord(Draw(kGuildSkills, i, font)));
  }
  // The club's track (look 243): a groove as long as the bar an open entry
  // lays along its title and body (35 + 260 - 5 high), so that the thumb in
  // it reads as a scroll bar's and not as a button of its own.
  constexpr int kClubTrack = 243, kClubTrackWidth = 20, kClubTrackHeight = 290;
  for (int piece = 0; piece < 3; piece++) {
    if (!pack.Has(LookPicture(kClubTrack, piece))) {
      pack.Add(LookPicture(kClubTrack, piece), ArtRecord(SlotArt(kClubTrackWidth, kClubTrackHeight, Argb(15, 1, 1, 3))));
    }
  }
  for (const SLookRun& b : kLooks) {
    for (int piece = 0; piece < 3; piece++) {
      const int id = 3 * b.look + piece + (b.look < 700 ? 500 : 7900);
      if (pack.Has(id)) continue;
      ImageFrame face = b.arrow ? Arrow(b.width, b.height, b.caption, piece == 1 ? Argb(15, 6, 8, 12) : kButton)
                                : ButtonArt(b.width, b.height, kButton, piece, b.caption, font);
      if (b.look == kPutInLook) face.offsetX = kPutInShift;
      pack.Add(id, ArtRecord(face));
    }
  }
}

}  // namespace packwriter
