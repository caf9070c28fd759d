/*
 * Writes and reads 8-bit PNG files, leaving only the deflate work and checksums to zlib. EncodePng
 * filters the rows, compresses them and wraps the result in chunks through PutChunk. DecodePng
 * walks the chunks, gathers the compressed data, inflates it and restores the rows from top to
 * bottom with Unfilter, since each row may depend on the one above. Pixels are ARGB words in
 * memory and R, G, B, A bytes in the file.
 */
#include "support/platform/Png.h"

#include <zlib.h>

#include <cstring>
#include <string>

namespace test {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores its integers with the high byte first, whatever the machine's own order.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t GetU32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The length counts the body alone, while the checksum covers the type and the body; `start`
// therefore marks the place just after the length.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
  PutU32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutU32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Picks whichever neighbour is nearest to a + b - c, ties going to a, then b. For a = 10, b = 20,
// c = 15 the estimate is 15, the distances are 5, 5 and 0, and c is returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p;
  const int pb = p > b ? p - b : b - p;
  const int pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes one row's filter in place; prior is the row above (zeros for the
// first row), bpp the bytes of a pixel.
bool Unfilter(int filter, uint8_t* row, const uint8_t* prior, size_t length, size_t bpp) {
  for (size_t i = 0; i < length; ++i) {
    // Working in place from left to right means this byte is already restored, as the filters that
    // use it require.
    const int left = i >= bpp ? row[i - bpp] : 0;
    const int up = prior[i];
    const int upLeft = i >= bpp ? prior[i - bpp] : 0;
    switch (filter) {
      case 0: break;
      case 1: row[i] = static_cast<uint8_t>(row[i] + left); break;
      case 2: row[i] = static_cast<uint8_t>(row[i] + up); break;
      case 3: row[i] = static_cast<uint8_t>(row[i] + ((left + up) >> 1)); break;
      case 4: row[i] = static_cast<uint8_t>(row[i] + Paeth(left, up, upLeft)); break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const uint32_t* argb, int width, int height, int pitchPixels) {
  // Each row filtered with "up" (type 2): the pictures under test are mostly
  // flat areas and repeated rows, which it turns into runs of zeros.
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw((rowBytes + 1) * height);
  std::vector<uint8_t> previous(rowBytes, 0), current(rowBytes);
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = argb + static_cast<size_t>(y) * pitchPixels;
    for (int x = 0; x < width; ++x) {
      current[x * 4 + 0] = static_cast<uint8_t>(src[x] >> 16);
      current[x * 4 + 1] = static_cast<uint8_t>(src[x] >> 8);
      current[x * 4 + 2] = static_cast<uint8_t>(src[x]);
      current[x * 4 + 3] = static_cast<uint8_t>(src[x] >> 24);
    }
    uint8_t* out = raw.data() + (rowBytes + 1) * y;
    out[0] = 2;
    // The subtraction wraps modulo 256 and decoding wraps back: 3 under 250 is stored as 9, and 9
    // + 250 gives 3 again.
    for (size_t i = 0; i < rowBytes; ++i) out[1 + i] = static_cast<uint8_t>(current[i] - previous[i]);
    // The next row needs this row's unfiltered bytes; the old buffer is then fully overwritten.
    previous.swap(current);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
  // compressBound gave only an upper limit; compress2 has since set packedSize to the real length.
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, standard filters, no interlace
  std::vector<uint8_t> png(kSignature, kSignature + 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

bool DecodePng(const uint8_t* data, size_t size, platform::d3d::ArgbImage* out) {
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  size_t at = 8;
  uint32_t width = 0, height = 0;
  int colorType = -1;
  std::vector<uint8_t> packed;
  bool ended = false;
  while (!ended) {
    // Twelve bytes are the length, type and checksum around a body. Both checks subtract from what
    // remains, so a huge length cannot overflow a sum, and `at` never passes `size`.
    if (size - at < 12) return false;
    const uint32_t length = GetU32(data + at);
    if (length > size - at - 12) return false;
    const std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
    const uint8_t* body = data + at + 8;
    if (type == "IHDR") {
      if (length != 13) return false;
      width = GetU32(body);
      height = GetU32(body + 4);
      colorType = body[9];
      if (body[8] != 8 || (colorType != 6 && colorType != 2) || body[10] != 0 || body[11] != 0 || body[12] != 0)
        return false;
      if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
    } else if (type == "IDAT") {
      // One compressed stream may be split over several IDAT chunks, so the bodies are joined
      // before inflating.
      packed.insert(packed.end(), body, body + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + static_cast<size_t>(length);
  }
  // Still -1 when no IHDR was seen, which leaves the size unknown.
  if (colorType < 0) return false;
  const size_t bpp = colorType == 6 ? 4 : 3;
  const size_t rowBytes = width * bpp;
  std::vector<uint8_t> raw((rowBytes + 1) * height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // The inflated data must fill the buffer exactly; a shorter image is refused as well as a longer
  // one.
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return false;
  const std::vector<uint8_t> zeros(rowBytes, 0);
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->pixels.assign(static_cast<size_t>(width) * height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = raw.data() + (rowBytes + 1) * y;
    // Skips the filter byte of the row above, whose pixels the previous pass has already restored.
    const uint8_t* prior = y == 0 ? zeros.data() : raw.data() + (rowBytes + 1) * (y - 1) + 1;
    if (!Unfilter(row[0], row + 1, prior, rowBytes, bpp)) return false;
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = row + 1 + x * bpp;
      // RGB files carry no alpha, so their pixels become opaque.
      const uint32_t alpha = bpp == 4 ? p[3] : 0xFF;
      out->pixels[y * width + x] = (alpha << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
  }
  return true;
}

}  // namespace test
