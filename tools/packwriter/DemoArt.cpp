/*
 * Draws the demo's interface art pixel by pixel as 16-bit A4R4G4B4 frames and stores it in a
 * picture pack. The colour helpers derive every highlight and shadow from a base colour through
 * Mix, and the panel, button, slot and icon painters decide each pixel from its distance to the
 * edges or the centre. Captions and overlaid parts are then written onto the painted frame, so
 * later steps cover earlier ones. A finished frame is encoded by ArtRecord and added under a
 * number worked out from its window style or button look.
 */
#include "tools/packwriter/DemoArt.h"

#include <cmath>
#include <cstdlib>

namespace packwriter {

namespace {

int Nibble(uint16_t p, int shift) { return p >> shift & 15; }

}  // namespace

// The white it mixes towards carries the pixel's own alpha nibble, so Mix leaves the alpha
// unchanged; Darker does the same with black.
uint16_t Lighter(uint16_t p, float t) { return Mix(p, Argb(Nibble(p, 12), 15, 15, 15), t); }
uint16_t Darker(uint16_t p, float t) { return Mix(p, Argb(Nibble(p, 12), 0, 0, 0), t); }

// Compares squared distances, which needs no square root and keeps both radii inclusive.
bool InRing(int x, int y, int cx, int cy, int inner, int outer) {
  const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
  return d >= inner * inner && d <= outer * outer;
}

bool InDisc(int x, int y, int cx, int cy, int r) { return InRing(x, y, cx, cy, 0, r); }

// Style 249 gives 498, style 250 jumps to 20000 and 455 gives 20410; from 456 on the style is
// itself the picture number.
int FramePicture(int style) {
  if (style < 250) return 2 * style;
  if (style <= 455) return 2 * style + 19500;
  return style;
}

// Look 699 starts at 2597 and look 700 at 10000. AddWindowPicturesArt repeats this sum inline, so
// the two must change together.
int LookPicture(int look, int piece) { return 3 * look + piece + (look < 700 ? 500 : 7900); }

uint16_t Mix(uint16_t a, uint16_t b, float t) {
  uint16_t out = 0;
  for (int shift : {12, 8, 4, 0}) {
    // Rounds to the nearest step: halfway from 4 to 15 is 9.5 and gives 10. A t outside 0 to 1
    // could pass 15 and wrap in the mask below.
    const int v = static_cast<int>(std::lround(Nibble(a, shift) + (Nibble(b, shift) - Nibble(a, shift)) * t));
    out = static_cast<uint16_t>(out | (v & 15) << shift);
  }
  return out;
}

Bytes ArtRecord(const ImageFrame& frame) {
  ImageOptions options;
  options.encoding = ENCODE_RLE;
  return ImageRecord({frame}, options);
}

ImageFrame BevelPanel(int width, int height, uint16_t fill, uint16_t rim) {
  const uint16_t light = Lighter(rim, 0.4f), shade = Darker(rim, 0.5f), outline = Argb(15, 1, 1, 1);
  const uint16_t low = Darker(fill, 0.35f);
  return Paint(width, height, [=](int x, int y) {
    if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return outline;
    if (x < 3 || y < 3 || x >= width - 3 || y >= height - 3) {
      // The rim: lit along the top and left, in shade along the bottom and right.
      const bool lit = (y < 3 && x < width - y) || (x < 3 && y < height - x);
      // The lit test splits the top-right and bottom-left corners along the diagonal, so the light
      // and dark sides meet in a mitre.
      return lit ? (x == 1 || y == 1 ? light : rim) : shade;
    }
    if (x == 3 || y == 3) return Darker(fill, 0.6f);  // the sheet's inner edge lies below the rim
    // Integer division holds the shade for eight rows at a time: in an 80-pixel panel, rows 40 to
    // 47 all use 0.5.
    return Mix(fill, low, static_cast<float>(y / 8 * 8) / height);
  });
}

ImageFrame WindowArt(int width, int height, const char* title, const CaptionFont* font, bool closeMark, uint16_t fill,
                     int stripEnd) {
  ImageFrame frame = BevelPanel(width, height, fill);
  // A frame too small for the strip stays a plain bevel, without title or mark; with the default
  // strip that means under 44 high or 40 wide.
  if (height < 2 * stripEnd || width < 40) return frame;
  const uint16_t strip = demoart::kTitle, stripLow = Darker(strip, 0.4f), line = demoart::kRim;
  for (int y = 4; y < stripEnd; y++) {
    for (int x = 4; x < width - 4; x++) {
      frame.pixels[static_cast<size_t>(y) * width + x] =
          y == stripEnd - 1 ? line : Mix(Lighter(strip, 0.2f), stripLow, static_cast<float>(y - 4) / stripEnd);
    }
  }
  if (font && title && *title) ShadowedLabel(frame, font, (width - font->Width(title)) / 2, 6, title);
  if (closeMark) {
    // Two strokes, each two pixels thick, cross in rows 8 to 16. These rows are fixed, so a deeper
    // strip does not move the mark.
    for (int i = 0; i < 9; i++) {
      for (int d : {0, 1}) {
        const int x = width - 18 + i + d, y = 8 + i, x2 = width - 10 - i + d;
        frame.pixels[static_cast<size_t>(y) * width + x] = demoart::kText;
        frame.pixels[static_cast<size_t>(y) * width + x2] = demoart::kText;
      }
    }
  }
  return frame;
}

void ShadowedLabel(ImageFrame& frame, const CaptionFont* font, int x, int y, const std::string& text) {
  if (!font) return;
  // The shadow goes first so that the label covers it where they overlap.
  font->Draw(frame, x + 1, y + 1, text, Argb(15, 1, 1, 2));
  font->Draw(frame, x, y, text, demoart::kText);
}

void DrawDown(ImageFrame& frame, const CaptionFont* font, int x, int top, int pitch,
              std::span<const char* const> glyphs, uint16_t colour) {
  if (!font) return;
  for (size_t i = 0; i < glyphs.size(); i++) font->Draw(frame, x, top + static_cast<int>(i) * pitch, glyphs[i], colour);
}

ImageFrame ButtonArt(int width, int height, uint16_t face, int piece, const std::string& caption, const CaptionFont* font) {
  const uint16_t body = piece == 1 ? Lighter(face, 0.3f) : piece == 2 ? Darker(face, 0.25f) : face;
  const uint16_t light = Lighter(body, 0.45f), shade = Darker(body, 0.5f), outline = Argb(15, 1, 1, 1);
  const bool pressed = piece == 2;
  ImageFrame frame = Paint(width, height, [=](int x, int y) {
    if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return outline;
    const bool topLeft = x == 1 || y == 1, bottomRight = x == width - 2 || y == height - 2;
    // Tested before the bottom and right, so the two shared corners take the top-left colour.
    // Pressing swaps light and shade, which makes the face look sunken.
    if (topLeft) return pressed ? shade : light;
    if (bottomRight) return pressed ? light : shade;
    // A soft gloss over the upper half.
    return y < height / 2 ? Lighter(body, 0.12f) : body;
  });
  if (font && !caption.empty()) {
    const int shift = pressed ? 1 : 0;
    font->DrawCentred(frame, caption, Argb(15, 1, 1, 2), shift + 1, shift + 1);
    font->DrawCentred(frame, caption, Argb(15, 15, 15, 13), shift, shift);
  }
  return frame;
}

ImageFrame SlotArt(int width, int height, uint16_t inside) {
  const uint16_t shade = Argb(15, 1, 1, 1), light = Argb(15, 9, 8, 5);
  return Paint(width, height, [=](int x, int y) {
    if (x == 0 || y == 0) return shade;
    if (x == width - 1 || y == height - 1) return light;
    if (x == 1 || y == 1) return Darker(inside, 0.5f);
    return inside;
  });
}

ImageFrame ItemIconArt(int side, uint16_t colour, const std::string& name, const CaptionFont* font) {
  // For side 32 the centre is 16 and the radius 14; the spark below then sits at (12, 12) with
  // radius 3.
  const int c = side / 2, r = side / 2 - 2;
  ImageFrame icon = Paint(side, side, [=](int x, int y) {
    const int dx = x - c, dy = y - c;
    const int d = dx * dx + dy * dy;
    if (d > r * r) return kClear;
    if (d > (r - 1) * (r - 1)) return Darker(colour, 0.6f);
    const int sx = x - (c - r / 3), sy = y - (c - r / 3);
    if (sx * sx + sy * sy <= (r / 4) * (r / 4)) return Lighter(colour, 0.7f);
    return Mix(Lighter(colour, 0.25f), Darker(colour, 0.3f), static_cast<float>(y) / side);
  });
  if (font && name.size() >= 2 && side >= 14) {
    // A first byte of 0x81 or more leads a two-byte GBK character, so both bytes are kept
    // together.
    const std::string first = static_cast<unsigned char>(name[0]) >= 0x81 ? name.substr(0, 2) : name.substr(0, 1);
    font->DrawCentred(icon, first, Argb(15, 1, 1, 2), 1, 1);
    font->DrawCentred(icon, first, Argb(15, 15, 15, 15));
  }
  return icon;
}

void Lay(ImageFrame& frame, const ImageFrame& part, int x, int y) {
  for (int py = 0; py < part.height; py++) {
    for (int px = 0; px < part.width; px++) {
      const int fx = x + px, fy = y + py;
      const uint16_t p = part.pixels[static_cast<size_t>(py) * part.width + px];
      // Pixels are replaced, not blended: a half-transparent one overwrites the frame's pixel
      // along with its alpha.
      if (fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height || !(p >> 12)) continue;
      frame.pixels[static_cast<size_t>(fy) * frame.width + fx] = p;
    }
  }
}

void AddWindowPicture(PackWriter& pack, int picture, const ImageFrame& frame) {
  ImageFrame sheet = frame;
  for (uint16_t& p : sheet.pixels) {
    // The default sheet colour has alpha 14, so 0xE236 becomes 0xF236, while pixels of alpha 0
    // remain holes.
    if (p >> 12) p |= 0xF000;
  }
  pack.Add(picture, ArtRecord(sheet));
}

void AddWindowFrame(PackWriter& pack, int style, const ImageFrame& frame) {
  const int first = FramePicture(style);
  // Both states get the same picture: style 10 fills 20 and 21.
  for (int state = 0; state < 2; state++) AddWindowPicture(pack, first + state, frame);
}

void AddLookButton(PackWriter& pack, int look, int width, int height, uint16_t face, const std::string& caption,
                   const CaptionFont* font) {
  for (int piece = 0; piece < 3; piece++) {
    // Unlike window sheets, faces keep their alpha. AddWindowPicturesArt skips numbers already in
    // the pack, so faces added here beforehand stay.
    pack.Add(LookPicture(look, piece), ArtRecord(ButtonArt(width, height, face, piece, caption, font)));
  }
}

}  // namespace packwriter
