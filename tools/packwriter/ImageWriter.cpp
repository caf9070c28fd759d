/*
 * Turns frames of 16-bit pixels into image records. ImageRecord checks each frame, cuts it into
 * tiles and hands them to AppendTile, which picks the colour coder and adds the alpha data if
 * asked. The run-length forms of colour, blocks and alpha all go through EncodeRuns. A frame or
 * tile that can't be coded makes the whole record empty, so callers never get a partial one.
 */
#include "tools/packwriter/ImageWriter.h"

#include <algorithm>

#include "tools/packwriter/Append.h"

namespace packwriter {

ImageFrame Paint(int width, int height, const Painter& pixel) {
  ImageFrame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) frame.pixels[static_cast<size_t>(y) * width + x] = pixel(x, y);
  }
  return frame;
}

Bytes FramedImageRecord(int width, int height, uint16_t border, uint16_t inside, int offsetX, int offsetY) {
  ImageFrame frame = Paint(width, height, [=](int x, int y) {
    const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
    return edge ? border : inside;
  });
  frame.offsetX = offsetX;
  frame.offsetY = offsetY;
  return ImageRecord({frame}, ImageOptions{});
}

namespace {

constexpr int kTile = 256;

void AppendBytes(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Channel 3 would be the alpha nibble; the colour code here stops at 2.
int Nibble(uint16_t pixel, int channel) { return pixel >> (4 * channel) & 15; }  // 0 blue, 1 green, 2 red

int Brightness(uint16_t pixel) { return Nibble(pixel, 0) + Nibble(pixel, 1) + Nibble(pixel, 2); }

// The four colours a block can show, as the renderer computes them.
void BlockPalette(uint16_t a, uint16_t b, uint16_t palette[4]) {
  palette[0] = a & 0x0FFF;
  palette[1] = b & 0x0FFF;
  palette[2] = palette[3] = 0;
  for (int c = 0; c < 3; ++c) {
    // Nibbles are scaled by 16, mixed in thirds and rounded back. For example, 0 and 15 become 0
    // and 240, so the mixes are (80 + 8) >> 4 = 5 and (160 + 8) >> 4 = 10.
    int na = Nibble(a, c) * 16, nb = Nibble(b, c) * 16;
    int mix1 = std::min(((2 * na + nb) / 3 + 8) >> 4, 15);
    int mix2 = std::min(((na + 2 * nb) / 3 + 8) >> 4, 15);
    palette[2] |= static_cast<uint16_t>(mix1 << (4 * c));
    palette[3] |= static_cast<uint16_t>(mix2 << (4 * c));
  }
}

int Distance(uint16_t p, uint16_t q) {
  int d = 0;
  for (int c = 0; c < 3; ++c) d += (Nibble(p, c) - Nibble(q, c)) * (Nibble(p, c) - Nibble(q, c));
  return d;
}

// Takes the darkest and the brightest pixel as end colours, then gives each pixel the nearest of
// the four palette entries. The result is 7 bytes: 3 of colours and 4 rows of 2-bit indices.
void EncodeBlock(const uint16_t* pixels, int pitch, Bytes& out) {
  uint16_t a = pixels[0], b = pixels[0];
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      uint16_t p = pixels[y * pitch + x];
      if (Brightness(p) < Brightness(a)) a = p;
      if (Brightness(p) > Brightness(b)) b = p;
    }
  }
  uint16_t palette[4];
  BlockPalette(a, b, palette);
  // Each byte pairs one channel of both ends, a in the high nibble, in the order blue, green, red.
  for (int c = 0; c < 3; ++c) out.push_back(static_cast<uint8_t>(Nibble(a, c) << 4 | Nibble(b, c)));
  for (int y = 0; y < 4; ++y) {
    uint8_t row = 0;
    for (int x = 0; x < 4; ++x) {
      uint16_t p = pixels[y * pitch + x];
      int best = 0;
      for (int i = 1; i < 4; ++i) {
        // The strict comparison keeps the lowest index on a tie, so a block of one colour gets
        // index 0 throughout.
        if (Distance(p, palette[i]) < Distance(p, palette[best])) best = i;
      }
      // The leftmost pixel takes the lowest two bits: indices 0, 1, 2, 3 make 0xE4.
      row |= static_cast<uint8_t>(best << (2 * x));
    }
    out.push_back(row);
  }
}

// Tiles at the right and bottom edges keep only what is left of the frame. On false, out already
// holds the tile's two size bytes, so the caller has to drop the record.
bool AppendTile(const ImageFrame& frame, int left, int top, const ImageOptions& options, Bytes& out) {
  int width = std::min(kTile, frame.width - left);
  int height = std::min(kTile, frame.height - top);
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::copy_n(&frame.pixels[static_cast<size_t>(top + y) * frame.width + left], width, &pixels[y * width]);
  }
  // Sides are stored less one, so that 256 fits a byte as 255.
  out.push_back(static_cast<uint8_t>(width - 1));
  out.push_back(static_cast<uint8_t>(height - 1));
  Bytes colour;
  switch (options.encoding) {
    case ENCODE_PLAIN:
      for (uint16_t p : pixels) AppendU16(out, p);
      break;
    case ENCODE_RLE:
      colour = EncodePixelRuns(pixels.data(), static_cast<int>(pixels.size()));
      break;
    case ENCODE_BLOCK:
    case ENCODE_BLOCK_RLE:
      if (width % 4 || height % 4) return false;
      colour = EncodeBlocks(pixels.data(), width, height);
      if (options.encoding == ENCODE_BLOCK_RLE) colour = EncodeByteRuns(colour.data(), static_cast<int>(colour.size()));
      break;
  }
  // Plain data has no size in front, since its length follows from the tile's sides; coded data
  // varies in length and needs one.
  if (options.encoding != ENCODE_PLAIN) {
    AppendU32(out, static_cast<uint32_t>(colour.size()));
    AppendBytes(out, colour);
  }
  if (options.alpha) {
    Bytes alpha = EncodeAlpha(pixels.data(), static_cast<int>(pixels.size()));
    AppendU32(out, static_cast<uint32_t>(alpha.size()));
    AppendBytes(out, alpha);
  }
  return true;
}

uint8_t EncodingFlags(ImageEncoding encoding) {
  // Indexed by the enum's value, so the table must keep the order of ImageEncoding.
  static const uint8_t kFlags[] = {0x00, 0x10, 0x20, 0x30};
  return kFlags[encoding];
}

}  // namespace

// Runs of equal values (2 up to maxRepeat, control byte = count) and literal
// runs (up to 127, control byte 128 + count) up to the next pair of equal values.
template <class T, class Append>
Bytes EncodeRuns(const T* values, int count, int maxRepeat, Append append) {
  Bytes out;
  int i = 0;
  while (i < count) {
    // For example, 5 5 5 1 2 7 7 becomes control 3 with 5, control 130 with 1 2, then control 2
    // with 7.
    int same = 1;
    while (i + same < count && same < maxRepeat && values[i + same] == values[i]) ++same;
    if (same >= 2) {
      out.push_back(static_cast<uint8_t>(same));
      append(out, values[i]);
      i += same;
      continue;
    }
    int literal = 1;
    // The bounds test before the pair test lets the last value join the literal, as it has no
    // neighbour to pair with.
    while (i + literal < count && literal < 127 &&
           !(i + literal + 1 < count && values[i + literal] == values[i + literal + 1])) {
      ++literal;
    }
    // A literal has at least one value, so its control starts at 129 and 128 stays free for a byte
    // repeated 128 times.
    out.push_back(static_cast<uint8_t>(128 + literal));
    for (int k = 0; k < literal; ++k) append(out, values[i + k]);
    i += literal;
  }
  return out;
}

Bytes EncodePixelRuns(const uint16_t* pixels, int count) {
  return EncodeRuns(pixels, count, 127, [](Bytes& out, uint16_t v) { AppendU16(out, v); });
}

// Byte runs may repeat a byte 128 times.
Bytes EncodeByteRuns(const uint8_t* bytes, int count) {
  return EncodeRuns(bytes, count, 128, [](Bytes& out, uint8_t v) { out.push_back(v); });
}

Bytes EncodeBlocks(const uint16_t* pixels, int width, int height) {
  Bytes out;
  for (int by = 0; by + 4 <= height; by += 4) {
    for (int bx = 0; bx + 4 <= width; bx += 4) EncodeBlock(pixels + by * width + bx, width, out);
  }
  return out;
}

Bytes EncodeAlpha(const uint16_t* pixels, int count) {
  Bytes nibbles;
  for (int i = 0; i < count; i += 2) {
    int high = pixels[i] >> 12;
    // An odd count leaves the last low nibble 0.
    int low = i + 1 < count ? pixels[i + 1] >> 12 : 0;
    nibbles.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  return EncodeByteRuns(nibbles.data(), static_cast<int>(nibbles.size()));
}

Bytes ImageRecord(const std::vector<ImageFrame>& frames, const ImageOptions& options) {
  Bytes out;
  out.push_back(3);
  // Format, encoding and alpha share this byte, so the format value must stay clear of bits 0x70.
  out.push_back(static_cast<uint8_t>(options.format | EncodingFlags(options.encoding) | (options.alpha ? 0x40 : 0)));
  AppendU16(out, static_cast<uint16_t>(frames.size()));
  AppendU16(out, options.interval);
  for (const ImageFrame& f : frames) {
    // Rounds up: a width of 300 needs 2 tiles, 256 and 44 pixels wide.
    int across = (f.width + kTile - 1) / kTile, down = (f.height + kTile - 1) / kTile;
    if (f.width < 1 || f.height < 1 || f.pixels.size() != static_cast<size_t>(f.width) * f.height) return {};
    // 16 tiles limit a side to 4096 pixels.
    if (across > 16 || down > 16) return {};
    AppendU16(out, static_cast<uint16_t>(f.width));
    AppendU16(out, static_cast<uint16_t>(f.height));
    AppendU16(out, static_cast<uint16_t>(f.offsetX));
    AppendU16(out, static_cast<uint16_t>(f.offsetY));
    out.push_back(static_cast<uint8_t>(across));
    out.push_back(static_cast<uint8_t>(down));
    for (int ty = 0; ty < down; ++ty) {
      for (int tx = 0; tx < across; ++tx) {
        if (!AppendTile(f, tx * kTile, ty * kTile, options, out)) return {};
      }
    }
  }
  return out;
}

Bytes SolidImageRecord(int width, int height, uint16_t pixel) {
  ImageFrame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<size_t>(width) * height, pixel);
  return ImageRecord({frame}, ImageOptions{});
}

}  // namespace packwriter
