/*
 * Converts BMP and TGA files in memory to top-down ARGB pixels, writes BMP and DDS files, and
 * locates the pixels inside a DDS file. The decoders read header fields through a ByteReader and
 * test Failed() once, then check that the data can hold the picture before they touch pixels
 * through raw pointers. They fill the output only after their checks have passed, so a refused
 * file leaves it unchanged. The encoders append to a byte vector with Put16 and Put32, and the two
 * file functions move such vectors to and from disk.
 */
#include "platform/d3d/Bmp.h"

#include "platform/bytes/ByteReader.h"
#include "platform/d3d/D3dPixel.h"

#include <algorithm>
#include <cstdio>

namespace platform::d3d {

namespace {

// A reader over a file in memory; files past 2 GiB are read as their first 2 GiB.
ByteReader FileReader(const uint8_t* data, size_t size) {
  // Without the cap, a size above the int range could turn negative and give an empty reader.
  // Pixel bounds are checked against the uncapped size instead.
  return ByteReader(data, static_cast<int>(std::min<size_t>(size, 0x7FFFFFFF)));
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Bounds the work a header can ask for: 16384 x 16384 is 2^28 pixels, or 1 GiB at 4 bytes each, so
// the products of sides below stay in range.
constexpr int kMaxSide = 16384;

bool SizeOk(int64_t width, int64_t height) { return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide; }

}  // namespace

std::vector<uint8_t> EncodeBmp(const uint32_t* argb, int width, int height, int pitchPixels, bool withAlpha) {
  int bytes = withAlpha ? 4 : 3;
  // Rows are padded to a multiple of 4 bytes: 5 pixels at 3 bytes are 15, and (15 + 3) & ~3 gives
  // 16.
  uint32_t rowSize = (static_cast<uint32_t>(width) * bytes + 3) & ~3u;
  uint32_t imageSize = rowSize * static_cast<uint32_t>(height);
  std::vector<uint8_t> out;
  out.reserve(54 + imageSize);
  out.push_back('B');
  out.push_back('M');
  // The pixels start at 54, after a 14-byte file header and a 40-byte info header. DecodeBmp reads
  // these fields back by position, so their order and widths must not change.
  Put32(out, 54 + imageSize);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));  // bottom row first
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bytes * 8));
  Put32(out, 0);  // uncompressed
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = height - 1; y >= 0; --y) {
    // pitchPixels counts pixels, not bytes, and may exceed width when the source rows have a gap
    // between them.
    const uint32_t* row = argb + static_cast<size_t>(y) * pitchPixels;
    size_t start = out.size();
    for (int x = 0; x < width; ++x) {
      uint32_t c = row[x];
      out.push_back(static_cast<uint8_t>(c));
      out.push_back(static_cast<uint8_t>(c >> 8));
      out.push_back(static_cast<uint8_t>(c >> 16));
      if (withAlpha) out.push_back(static_cast<uint8_t>(c >> 24));
    }
    out.resize(start + rowSize, 0);
  }
  return out;
}

bool DecodeBmp(const uint8_t* data, size_t size, ArgbImage* out) {
  ByteReader r = FileReader(data, size);
  if (r.U8() != 'B' || r.U8() != 'M') return false;
  r.Seek(10);
  uint32_t offset = r.U32(), headerSize = r.U32();
  // 64-bit values let the height be negated below even when it is -2147483648; SizeOk then refuses
  // the result.
  int64_t width = r.I32(), height = r.I32();
  r.Skip(2);
  uint32_t bits = r.U16(), compression = r.U32();
  r.Seek(46);
  uint32_t colors = r.U32();
  if (r.Failed() || headerSize < 40 || compression != 0) return false;
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (!SizeOk(width, height) || (bits != 8 && bits != 24 && bits != 32)) return false;
  uint32_t palette[256] = {};
  if (bits == 8) {
    // A count of 0 stands for the full 256 entries, and larger counts are cut to that. With a
    // smaller count the remaining entries stay 0, so any pixel byte is a valid index.
    if (colors == 0 || colors > 256) colors = 256;
    // Keeps 14 + headerSize within int for Seek: the largest accepted value gives 0x7FFFFFFE.
    if (headerSize > 0x7FFFFFF0u) return false;
    r.Seek(static_cast<int>(14 + headerSize));
    for (uint32_t i = 0; i < colors; ++i) palette[i] = 0xFF000000u | (r.U32() & 0xFFFFFF);
    if (r.Failed()) return false;
  }
  size_t rowSize = (static_cast<size_t>(width) * bits / 8 + 3) & ~size_t{3};
  // The offset is tested first so that the subtraction cannot wrap, and dividing avoids a large
  // product. Every row, the last included, must be present with its padding.
  if (offset > size || (size - offset) / rowSize < static_cast<size_t>(height)) return false;
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->pixels.assign(static_cast<size_t>(width * height), 0);
  for (int64_t y = 0; y < height; ++y) {
    const uint8_t* row = data + offset + static_cast<size_t>(topDown ? y : height - 1 - y) * rowSize;
    uint32_t* dst = out->pixels.data() + static_cast<size_t>(y * width);
    for (int64_t x = 0; x < width; ++x) {
      if (bits == 8) {
        dst[x] = palette[row[x]];
      } else if (bits == 24) {
        const uint8_t* p = row + 3 * x;
        dst[x] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
      } else {
        const uint8_t* p = row + 4 * x;
        // The alpha byte is widened before the shift because p[3] would otherwise promote to int,
        // where a value of 128 or more reaches the sign bit.
        dst[x] = (static_cast<uint32_t>(p[3]) << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
      }
    }
  }
  return true;
}

bool DecodeTga(const uint8_t* data, size_t size, ArgbImage* out) {
  ByteReader r = FileReader(data, size);
  uint32_t idLength = r.U8(), mapType = r.U8(), type = r.U8();
  r.Seek(12);
  int64_t width = r.U16(), height = r.U16();
  uint32_t depth = r.U8(), descriptor = r.U8();
  if (r.Failed() || mapType != 0 || !SizeOk(width, height)) return false;
  bool grey = type == 3 || type == 11, rle = type == 10 || type == 11;
  if (type != 2 && type != 3 && type != 10 && type != 11) return false;
  if (grey ? depth != 8 : (depth != 24 && depth != 32)) return false;
  // The pixel data follows the 18-byte header and the id field, so an idLength of 10 puts it at
  // 28.
  size_t bytes = depth / 8, at = 18 + idLength, count = static_cast<size_t>(width * height);
  // The header alone must not size the picture: the data must be able to hold
  // it (a run packet covers at most 128 pixels) before anything is allocated.
  size_t least = rle ? (count + 127) / 128 * (1 + bytes) : count * bytes;
  // For 300 run-coded pixels of 3 bytes, least is (300 + 127) / 128 = 3 packets of 4 bytes, so 12
  // bytes. This is only a lower bound for run-coded data; the loop still checks each packet.
  if (at > size || size - at < least) return false;
  std::vector<uint32_t> pixels(count);
  auto pixelAt = [&](size_t p) -> uint32_t {
    const uint8_t* s = data + p;
    // The multiplication copies the grey byte into all three colours: 0x80 becomes 0x808080.
    if (grey) return 0xFF000000u | (s[0] * 0x010101u);
    uint32_t a = bytes == 4 ? s[3] : 255;
    return (a << 24) | (s[2] << 16) | (s[1] << 8) | s[0];
  };
  // Pixels are gathered in file order and put into rows afterwards, so a packet may run across the
  // end of a row. Uncompressed data takes the same path as packets of one pixel.
  size_t done = 0;
  while (done < count) {
    size_t run = 1;
    bool repeat = false;
    if (rle) {
      if (at >= size) return false;
      uint32_t control = data[at++];
      // A control byte of 0x83 means 3 + 1 = 4 pixels, with the high bit asking for one stored
      // pixel to be repeated. 0x03 means 4 pixels stored one after another.
      run = (control & 127) + 1;
      repeat = (control & 128) != 0;
      if (run > count - done) return false;
    }
    size_t need = repeat ? bytes : bytes * run;
    if (at > size || size - at < need) return false;
    for (size_t i = 0; i < run; ++i) pixels[done + i] = pixelAt(repeat ? at : at + i * bytes);
    at += need;
    done += run;
  }
  bool topDown = (descriptor & 0x20) != 0;
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->pixels.resize(count);
  for (int64_t y = 0; y < height; ++y) {
    // For a bottom-up picture 4 wide and 3 high, output row 0 is copied from pixel (3 - 1 - 0) * 4
    // = 8.
    size_t from = static_cast<size_t>((topDown ? y : height - 1 - y) * width);
    std::copy(pixels.begin() + from, pixels.begin() + from + width, out->pixels.begin() + y * width);
  }
  return true;
}

// DDS: "DDS " and a 124-byte header; the pixel format at byte 76 of the file.
struct DdsMasks {
  D3DFORMAT format;
  uint32_t bits, r, g, b, a;
};

// Shared by ParseDds and EncodeDds, so a format added here can be both read and written. Formats
// with equal colour masks are told apart by the alpha mask, where 0 means no alpha.
static const DdsMasks kDdsMasks[] = {
    {D3DFMT_A8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {D3DFMT_X8R8G8B8, 32, 0xFF0000, 0xFF00, 0xFF, 0},
    {D3DFMT_R5G6B5, 16, 0xF800, 0x7E0, 0x1F, 0},              {D3DFMT_A1R5G5B5, 16, 0x7C00, 0x3E0, 0x1F, 0x8000},
    {D3DFMT_X1R5G5B5, 16, 0x7C00, 0x3E0, 0x1F, 0},            {D3DFMT_A4R4G4B4, 16, 0xF00, 0xF0, 0xF, 0xF000},
};
constexpr uint32_t kDdpfAlphaPixels = 0x1, kDdpfFourCC = 0x4, kDdpfRgb = 0x40;

bool ParseDds(const uint8_t* data, size_t size, DdsImage* out) {
  ByteReader r = FileReader(data, size);
  if (r.U32() != MAKEFOURCC('D', 'D', 'S', ' ') || r.U32() != 124) return false;
  r.Seek(12);
  int64_t height = r.U32(), width = r.U32();
  r.Seek(80);
  uint32_t pfFlags = r.U32(), fourCC = r.U32(), bits = r.U32();
  uint32_t rm = r.U32(), gm = r.U32(), bm = r.U32(), am = r.U32();
  if (r.Failed() || !SizeOk(width, height)) return false;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  if (pfFlags & kDdpfFourCC) {
    format = static_cast<D3DFORMAT>(fourCC);
    if (!IsDxtFormat(format)) return false;
  } else if (pfFlags & kDdpfRgb) {
    // The alpha mask counts only when its flag is set; clearing it lets a file with a leftover
    // mask match the entry without alpha.
    if (!(pfFlags & kDdpfAlphaPixels)) am = 0;
    for (const DdsMasks& m : kDdsMasks) {
      if (m.bits == bits && m.r == rm && m.g == gm && m.b == bm && m.a == am) format = m.format;
    }
    if (format == D3DFMT_UNKNOWN) return false;
  } else {
    return false;
  }
  size_t need = static_cast<size_t>(FormatPitch(format, static_cast<UINT>(width))) * FormatRows(format, static_cast<UINT>(height));
  // Only the first level has to be present; data after it is ignored.
  if (size < 128 || size - 128 < need) return false;
  out->format = format;
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  // Points into the caller's data without copying, so that buffer must outlive the use of out.
  out->bits = data + 128;
  out->size = need;
  return true;
}

std::vector<uint8_t> EncodeDds(D3DFORMAT format, const uint8_t* bits, int pitch, int width, int height) {
  std::vector<uint8_t> out;
  const DdsMasks* masks = nullptr;
  for (const DdsMasks& m : kDdsMasks) {
    if (m.format == format) masks = &m;
  }
  bool dxt = IsDxtFormat(format);
  // An empty vector is the failure answer for a format that is neither in the table nor DXT.
  if (!masks && !dxt) return out;
  UINT rowBytes = FormatPitch(format, width), rows = FormatRows(format, height);
  Put32(out, MAKEFOURCC('D', 'D', 'S', ' '));
  Put32(out, 124);
  Put32(out, 0x1 | 0x2 | 0x4 | 0x1000 | (dxt ? 0x80000 : 0x8));  // caps, height, width, pixel format, size kind
  Put32(out, static_cast<uint32_t>(height));
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, dxt ? rowBytes * rows : rowBytes);
  Put32(out, 0);
  Put32(out, 0);
  for (int i = 0; i < 11; ++i) Put32(out, 0);
  Put32(out, 32);
  if (dxt) {
    Put32(out, kDdpfFourCC);
    Put32(out, format);
    for (int i = 0; i < 5; ++i) Put32(out, 0);
  } else {
    Put32(out, kDdpfRgb | (masks->a ? kDdpfAlphaPixels : 0));
    Put32(out, 0);
    Put32(out, masks->bits);
    Put32(out, masks->r);
    Put32(out, masks->g);
    Put32(out, masks->b);
    Put32(out, masks->a);
  }
  Put32(out, 0x1000);  // a texture
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (UINT y = 0; y < rows; ++y) {
    // The source advances by pitch but only rowBytes are copied, so padding in the source is
    // dropped. The row count comes from FormatRows, and pitch must be the step between rows
    // counted that way.
    const uint8_t* row = bits + static_cast<size_t>(y) * pitch;
    out.insert(out.end(), row, row + rowBytes);
  }
  return out;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* out) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  out->clear();
  uint8_t buffer[65536];
  size_t got;
  while ((got = fread(buffer, 1, sizeof(buffer), f)) > 0) out->insert(out->end(), buffer, buffer + got);
  // fread returns 0 both at the end and on an error, so ferror decides; after an error out holds
  // the part already read.
  bool ok = !ferror(f);
  fclose(f);
  return ok;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so the file is closed even after a short write, and a
  // failure while flushing buffered bytes is reported too.
  ok = fclose(f) == 0 && ok;
  return ok;
}

}  // namespace platform::d3d
