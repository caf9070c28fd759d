/*
 * Draws text by turning whole strings into textures made from glyph files, and keeps those
 * textures in a linked list with the latest used first. The drawing calls ask GetStringCache for
 * an entry; on a miss it evicts the tail if the cache is full, rasterises the string into the
 * shared scratch bitmap and creates the texture. Face markers inside a string leave a gap there,
 * and DrawFaces puts pictures from the texture manager over it. Scrolling text is first broken
 * into lines, which then go through the same calls. The glyph files must be loaded before a string
 * can be rasterised.
 */
#include "engine/gfx/Stream.h"
#include "engine/gfx/FontCache.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/FixedBlockPool.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/FileName.h"

CFontCacheD3D* g_pFontCache = nullptr;

namespace {

constexpr int kFaceBase = 100;
constexpr int kScrollFont = 1;

// The files of one font size.
struct SFontFiles {
  int nFont;
  int nHeight;
  // Width of a one-byte character; a two-byte character takes twice this, 12 or 14 pixels.
  int nCharWidth;
  const char* szAscii;
  const char* szGbk;
};

const SFontFiles kFontFiles[] = {
    {1, 12, 6, "ASC12.fnt", "gbk12.fnt"},
    {2, 14, 7, "ASC14.fnt", "gbk14.fnt"},
};

void FontPath(const char* name, char* path, int size) { std::snprintf(path, size, "%sdata/%s", g_szBasePath, name); }

// The message names the file; the log also gets the path looked at.
FILE* OpenFontFile(const char* name) {
  char path[512];
  FontPath(name, path, sizeof(path));
  FILE* file = platform::OpenFile(path, "rb");
  if (!file) ShowFatalError(name, FATAL_MISSING_FILE, path);
  return file;
}

// Reads exactly bytes into a new buffer; a shorter file is damaged.
BYTE* ReadExactly(FILE* file, const char* name, size_t bytes) {
  BYTE* buffer = new (std::nothrow) BYTE[bytes];
  if (!buffer) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  if (std::fread(buffer, 1, bytes, file) != bytes) {
    // Buffer and file are given up before the report, because the report may throw instead of
    // ending the program. Callers therefore close the file only after a successful read.
    delete[] buffer;
    std::fclose(file);
    char path[512];
    FontPath(name, path, sizeof(path));
    ShowFatalError(name, FATAL_DAMAGED_FILE, path);
  }
  return buffer;
}

BYTE* ReadFontFile(const char* name, size_t bytes) {
  FILE* file = OpenFontFile(name);
  BYTE* buffer = ReadExactly(file, name, bytes);
  std::fclose(file);
  return buffer;
}

// Glyph pixels are stored little-endian.
WORD* ToWords(BYTE* bytes, size_t count) {
  // Takes over the byte buffer, which must hold count * 2 bytes, and deletes it once converted.
  // The caller owns the returned array.
  WORD* words = new (std::nothrow) WORD[count];
  if (!words) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  ByteReader r(bytes, static_cast<int>(count * 2));
  for (size_t i = 0; i < count; ++i) words[i] = r.U16();
  delete[] bytes;
  return words;
}

// Keeps the top four bits of each channel, so 0xFF336699 becomes 0xF369. Colours that differ only
// in the lower bits come out alike.
WORD ToA4R4G4B4(DWORD argb) {
  return static_cast<WORD>((argb >> 16 & 0xF000) | (argb >> 12 & 0x0F00) | (argb >> 8 & 0x00F0) | (argb >> 4 & 0x000F));
}

// The bytes of one character of scrolling text and its width.
int ScrollCharBytes(const BYTE* p, int* width) {
  const char* at = reinterpret_cast<const char*>(p);
  // Any step other than two counts as one byte, so BreakScrollLines moves on even at a broken
  // character. The widths below are those of font 1: 6 for one byte, 12 for two, and the face
  // width for a marker starting with 255.
  const int bytes = NextGbkChar(at) - at == 2 ? 2 : 1;
  *width = bytes == 1 ? 6 : p[0] == 255 ? CFontCacheD3D::FACE_WIDTH : 12;
  return bytes;
}

// Lines no wider than width; a line always takes at least one character.
void BreakScrollLines(const char* text, int width, std::vector<std::string>& lines) {
  const BYTE* p = reinterpret_cast<const BYTE*>(text);
  std::string line;
  int lineWidth = 0;
  while (*p) {
    if (*p == '\n' || *p == '\r') {
      // A carriage return with its line feed is one break. A break with nothing before it still
      // adds an empty line, which keeps blank rows in the scroll.
      p += (p[0] == '\r' && p[1] == '\n') ? 2 : 1;
      lines.push_back(line);
      line.clear();
      lineWidth = 0;
      continue;
    }
    int w;
    int n = ScrollCharBytes(p, &w);
    // With a width of 30, five one-byte characters fill the line and the sixth starts a new one.
    // The test for an empty line lets a character wider than the whole width through, instead of
    // adding empty lines forever.
    if (lineWidth + w > width && !line.empty()) {
      lines.push_back(line);
      line.clear();
      lineWidth = 0;
    }
    line.append(reinterpret_cast<const char*>(p), n);
    lineWidth += w;
    p += n;
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

CFontCacheD3D::CFontCacheD3D() {
  GUARD("CFontCacheD3D::CFontCacheD3D");
  m_pBitmap = new (std::nothrow) WORD[BITMAP_BYTES / 2];
  if (!m_pBitmap) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  // The destructor does not run for an object whose constructor throws, so the bitmap and the
  // glyphs have to be released here.
  try {
    LoadFonts();
  } catch (...) {  // a fatal error that did not end the program (tests): give back what was read
    FreeFonts();
    delete[] m_pBitmap;
    throw;
  }
}

CFontCacheD3D::~CFontCacheD3D() {
  GuardedCall("CFontCacheD3D::~CFontCacheD3D", __LINE__, [this] {
    ClearCache();
    FreeFonts();
    delete[] m_pBitmap;
    m_pBitmap = nullptr;
  });
}

void CFontCacheD3D::LoadFonts() {
  for (const SFontFiles& f : kFontFiles) {
    SFontRecord& font = m_Fonts[f.nFont];
    font.nHeight = f.nHeight;
    font.nCharWidth = f.nCharWidth;
    // The two files differ in form: ASCII glyphs hold one 16-bit word per pixel, GBK glyphs one
    // bit per pixel in two bytes per row, which makes 24 bytes for a glyph 12 high.
    size_t asciiPixels = static_cast<size_t>(ASCII_GLYPHS) * f.nHeight * f.nCharWidth;
    font.pAscii = ToWords(ReadFontFile(f.szAscii, asciiPixels * 2), asciiPixels);
    font.pGbk = ReadFontFile(f.szGbk, static_cast<size_t>(GBK_GLYPHS) * f.nHeight * 2);
  }
  FILE* file = OpenFontFile("face.fnt");
  // The face count comes first in the file and gives the size of the pixels after it, so both
  // reads go through the same open file in this order.
  BYTE* count = ReadExactly(file, "face.fnt", 2);
  SFontRecord& font = m_Fonts[1];
  font.wFaceCount = ByteReader(count, 2).U16();
  delete[] count;
  size_t pixels = static_cast<size_t>(font.wFaceCount) * FACE_PIXELS;
  if (pixels) font.pFace = ToWords(ReadExactly(file, "face.fnt", pixels * 2), pixels);
  std::fclose(file);
}

void CFontCacheD3D::FreeFonts() {
  for (SFontRecord& font : m_Fonts) {
    delete[] font.pGbk;
    delete[] font.pAscii;
    delete[] font.pFace;
    // Replacing the record leaves no freed pointer behind.
    font = SFontRecord();
  }
}

// ---------------------------------------------------------------------------
// The string cache

SStringCache* CFontCacheD3D::NewStringCacheNode() {
  void* block = GetNamedPool(POOL_STRINGCACHE, sizeof(SStringCache)).Alloc();
  if (!block) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  // The entry is built inside a pool block, so it must go back through DeleteStringCacheNode and
  // not through delete. m_nCount rises and falls with these two calls.
  SStringCache* entry = new (block) SStringCache();
  ++m_nCount;
  return entry;
}

void CFontCacheD3D::FreeStringCacheNode(SStringCache* entry) { DeleteStringCacheNode(entry); }

void CFontCacheD3D::DeleteStringCacheNode(SStringCache* entry) {
  // The entry owns its text, face places and texture, and giving the block back to the pool runs
  // no destructor, so they are freed by hand. The entry is not unlinked here: callers take it out
  // of the list first.
  delete[] entry->pText;
  delete[] entry->pFaces;
  if (entry->pTexture) {
    if (g_pGraphic) {
      g_pGraphic->DeleteTexture(&entry->pTexture);
    } else {
      delete entry->pTexture;
    }
  }
  GetNamedPool(POOL_STRINGCACHE, sizeof(SStringCache)).Free(entry);
  --m_nCount;
}

bool CFontCacheD3D::MemEqualBackward(const void* a, const void* b, int length) {
  const BYTE* pa = static_cast<const BYTE*>(a);
  const BYTE* pb = static_cast<const BYTE*>(b);
  // Starting at the end settles texts such as counters, alike but for the last digit, at the first
  // byte compared.
  for (int i = length - 1; i >= 0; --i) {
    if (pa[i] != pb[i]) return false;
  }
  return true;
}

void CFontCacheD3D::SetCacheSize(int n) {
  GUARD("CFontCacheD3D::SetCacheSize");
  if (n < m_nCapacity) {
    // At least one entry survives, even for a size of 0. The walk stops at the last entry to keep,
    // the third for a size of 3, and what follows it was used longest ago. Raising the size only
    // changes the limit.
    int keep = n < 1 ? 1 : n;
    SStringCache* e = m_pHead;
    for (int i = 1; e && i < keep; ++i) e = e->pNext;
    if (e) {
      SStringCache* rest = e->pNext;
      e->pNext = nullptr;
      while (rest) {
        SStringCache* next = rest->pNext;
        DeleteStringCacheNode(rest);
        rest = next;
      }
    }
  }
  m_nCapacity = n;
}

void CFontCacheD3D::ClearCache() {
  GUARD("CFontCacheD3D::ClearCache");
  while (m_pHead) {
    SStringCache* next = m_pHead->pNext;
    DeleteStringCacheNode(m_pHead);
    m_pHead = next;
  }
}

void CFontCacheD3D::GetTextSize(int font, int size, const char* text, int* width, int* height) {
  if (!text || !width || !height) return;
  // A negative size stands for the font's own height. Each byte counts as half the size, so four
  // bytes at size 12 give a width of 24.
  if (size < 0) size = GetFontSize(font);
  *width = size * static_cast<int>(std::strlen(text)) / 2;
  *height = size;
}

bool CFontCacheD3D::DeleteText(const char* text, DWORD colour, int font, int, DWORD background, BYTE outline) {
  GUARD("CFontCacheD3D::DeleteText");
  if (!text || !*text) return false;
  int length = static_cast<int>(std::strlen(text));
  // Walking by the address of the link lets the head be removed like any other entry. One match is
  // enough, since GetStringCache returns an existing entry before it would make an equal one.
  for (SStringCache** link = &m_pHead; *link; link = &(*link)->pNext) {
    SStringCache* e = *link;
    if (e->nLength == length && e->dwColour == colour && e->nFont == font && e->dwBackground == background &&
        e->bOutline == outline && MemEqualBackward(e->pText, text, length)) {
      *link = e->pNext;
      DeleteStringCacheNode(e);
      return true;
    }
  }
  return false;
}

// The underline flag is not part of the match: a string drawn first without
// it is shown without it until it leaves the cache.
SStringCache* CFontCacheD3D::GetStringCache(const char* text, int length, DWORD colour, int font, BYTE underline,
                                            DWORD background, BYTE outline) {
  GUARD("CFontCacheD3D::GetStringCache");
  // Refuses a font number outside the table or one with no glyphs loaded, such as 0; the drawing
  // calls then draw nothing.
  if (font < 1 || font >= FONT_COUNT || !m_Fonts[font].pGbk) return nullptr;
  SStringCache* last = nullptr;
  SStringCache* beforeLast = nullptr;
  // A hit is moved to the front, which keeps the list in order of use and leaves the entry unused
  // for longest at the tail.
  for (SStringCache** link = &m_pHead; *link; link = &(*link)->pNext) {
    SStringCache* e = *link;
    if (e->nLength == length && e->dwColour == colour && e->nFont == font && e->dwBackground == background &&
        e->bOutline == outline && MemEqualBackward(e->pText, text, length)) {
      *link = e->pNext;
      e->pNext = m_pHead;
      m_pHead = e;
      return e;
    }
    beforeLast = last;
    last = e;
  }
  // After a miss the loop has walked the whole list, so last is the tail. A null beforeLast means
  // it was the only entry, and the head must be cleared instead. An entry pointer from an earlier
  // call may be freed here, so it must not be kept across calls.
  if (last && m_nCount >= m_nCapacity) {
    (beforeLast ? beforeLast->pNext : m_pHead) = nullptr;
    DeleteStringCacheNode(last);
  }
  SStringCache* e = NewStringCacheNode();
  e->pText = new (std::nothrow) char[length + 1];
  if (!e->pText) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  std::memcpy(e->pText, text, length);
  e->pText[length] = '\0';
  e->nLength = length;
  e->dwColour = colour;
  e->dwBackground = background;
  e->bUnderline = underline;
  e->bOutline = outline;
  e->nFont = font;
  CreateStringTex(e);
  // An entry without a texture is linked in as well, so a text that is too long is not rasterised
  // and logged again while it stays cached.
  e->pNext = m_pHead;
  m_pHead = e;
  return e;
}

// Glyph pixels are clipped to the bitmap: a face marker whose second byte
// names no face moves the pen 16 pixels but is not counted in the width.
bool CFontCacheD3D::RasteriseString(SStringCache* entry, WORD* bitmap) {
  const SFontRecord& font = m_Fonts[entry->nFont];
  const BYTE* text = reinterpret_cast<const BYTE*>(entry->pText);
  int length = entry->nLength;
  int w = font.nCharWidth, h = font.nHeight;
  int faces = 0;
  for (int i = 0; i + 1 < length; ++i) {
    if (text[i] == 255 && text[i + 1] < 200) ++faces;
  }
  // Each byte takes w pixels and two columns are added as a margin for the outline. A face marker
  // is two bytes, 12 pixels in font 1, and needs 16, hence 4 more: two letters and a face give 6 *
  // 4 + 2 + 4 = 30.
  int width = w * length + 2 + 4 * faces;
  int height = h + 1;
  if (static_cast<long long>(width) * height * 2 > BITMAP_BYTES) return false;
  // Rows are packed at this string's own width, so the part cleared is exactly the part used.
  // Pixels no glyph cell covers, such as the gaps for faces, stay zero.
  std::memset(bitmap, 0, static_cast<size_t>(width) * height * 2);
  delete[] entry->pFaces;
  entry->pFaces = faces ? new (std::nothrow) SFacePlace[faces] : nullptr;
  if (faces && !entry->pFaces) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  entry->nFaceCount = 0;
  entry->nTexWidth = width;
  entry->nTexHeight = height;

  WORD ink = ToA4R4G4B4(entry->dwColour);
  WORD back = ToA4R4G4B4(entry->dwBackground);
  auto put = [&](int x, int y, bool on) {
    if (x >= 0 && x < width && y >= 0 && y < height) bitmap[y * width + x] = on ? ink : back;
  };
  int pen = 0;
  for (int i = 0; i < length;) {
    BYTE c = text[i];
    int advance;
    // A marker takes two bytes and the face width even when its second byte is missing or out of
    // range; the index may then pass the length, which ends the loop.
    if (c == 255) {
      if (i + 1 < length && text[i + 1] < 200 && entry->nFaceCount < faces) {
        entry->pFaces[entry->nFaceCount++] = {pen, text[i + 1]};
      }
      pen += FACE_WIDTH;
      i += 2;
      continue;
    }
    if (IsGbkLead(c) && i + 1 < length && IsGbkTrail(text[i + 1])) {
      // Lead bytes start at 129, and each has 191 places for trail bytes 64 to 254. Bytes 176 and
      // 161 give 47 * 191 + 97 = glyph 9074, which in font 1 starts at byte 9074 * 24.
      const BYTE* rows = font.pGbk + static_cast<size_t>((c - 129) * 191 + (text[i + 1] - 64)) * h * 2;
      for (int y = 0; y < h; ++y) {
        // The first byte of a row holds its left half and the highest bit is the leftmost pixel,
        // unlike the little-endian words of the ASCII glyphs.
        int bits = rows[y * 2] << 8 | rows[y * 2 + 1];
        for (int x = 0; x < 2 * w; ++x) put(pen + x + 1, y + 1, bits & (0x8000 >> x));
      }
      advance = 2 * w;
      i += 2;
    } else {
      // Codes outside 32 to 126, and a lead byte without a valid trail, take glyph 0, the place of
      // the space, and still advance the pen.
      int glyph = c >= 32 && c <= 126 ? c - 32 : 0;
      const WORD* pixels = font.pAscii + static_cast<size_t>(glyph) * h * w;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) put(pen + x + 1, y + 1, pixels[y * w + x] != 0);
      }
      advance = w;
      i += 1;
    }
    if (entry->bUnderline) {
      // Row h is the bitmap's last and also holds the glyphs' bottom row, so the line is drawn
      // after the glyph. Faces get no underline, as their branch has already continued.
      for (int x = 0; x < advance; ++x) put(pen + x + 1, h, true);
    }
    pen += advance;
  }

  if (entry->bOutline) {
    // The shadow is black with the text's alpha: ink 0xF369 gives 0xF000. The loop stays one pixel
    // inside the bitmap so that all four neighbours exist, and replaces background pixels alone,
    // which leaves the letters whole.
    WORD shadow = ink & 0xF000;
    const int dx[4] = {0, 0, -1, 1}, dy[4] = {-1, 1, 0, 0};
    for (int y = 1; y <= h - 1; ++y) {
      for (int x = 1; x <= width - 2; ++x) {
        if (bitmap[y * width + x] != ink) continue;
        for (int k = 0; k < 4; ++k) {
          WORD& n = bitmap[(y + dy[k]) * width + x + dx[k]];
          if (n == back) n = shadow;
        }
      }
    }
  }
  return true;
}

// A string whose bitmap would not fit into the scratch buffer gets no texture
// and draws nothing.
void CFontCacheD3D::CreateStringTex(SStringCache* entry) {
  GUARD("CFontCacheD3D::CreateStringTex");
  if (!RasteriseString(entry, m_pBitmap)) {
    LogException("CFontCacheD3D::CreateStringTex text too long", __LINE__);
    return;
  }
  entry->pTexture = g_pGraphic ? g_pGraphic->NewTexture() : nullptr;
  if (!entry->pTexture) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  entry->pTexture->CreateTex(entry->nTexWidth, entry->nTexHeight, m_pBitmap);
}

// ---------------------------------------------------------------------------
// Drawing

// Faces take the text's alpha; a source rectangle cuts each face as it cuts the text.
void CFontCacheD3D::DrawFaces(const SStringCache* entry, int x, int y, DWORD colour, float scale, const RECT* source) {
  // Only the texture manager is tested here; g_pGraphic must have been checked by the caller, as
  // the three drawing methods do.
  if (!g_pTexManage) return;
  for (int i = 0; i < entry->nFaceCount; ++i) {
    const SFacePlace& f = entry->pFaces[i];
    CTexture* face = g_pTexManage->GetTexImm(0, kCursorPack, f.nFace + kFaceBase, 2);
    if (!face) continue;
    // The added pixel is the left margin the glyphs have too, and it scales with the text.
    int fx = x + static_cast<int>(scale * (f.nX + 1));
    if (source) {
      g_pGraphic->DrawTextureZoom(fx, y, face, 1, 1, colour | 0xFFFFFF, source);
    } else if (scale != 1) {
      g_pGraphic->DrawTextureZoom(fx, y, face, scale, scale, colour | 0xFFFFFF, nullptr);
    } else {
      g_pGraphic->DrawTextureNL(fx, y, face, colour | 0xFFFFFF);
    }
  }
}

void CFontCacheD3D::DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE underline,
                              DWORD background, BYTE outline) {
  GUARD("CFontCacheD3D::DrawTextA");
  if (!text || !*text || !g_pGraphic) return;
  SStringCache* e = GetStringCache(text, static_cast<int>(std::strlen(text)), colour, font, underline, background, outline);
  if (!e || !e->pTexture) return;
  // Drawn in white because the colour is already in the texture's pixels.
  g_pGraphic->DrawTextureNL(x, y, e->pTexture, 0xFFFFFFFF);
  DrawFaces(e, x, y - 2, colour, 1, nullptr);
}

void CFontCacheD3D::DrawTextPart(int x, int y, const char* text, DWORD colour, int clip, int font, BYTE underline,
                                 DWORD background, BYTE outline) {
  GUARD("CFontCacheD3D::DrawTextPart");
  if (!text || !*text || !g_pGraphic) return;
  SStringCache* e = GetStringCache(text, static_cast<int>(std::strlen(text)), colour, font, underline, background, outline);
  if (!e || !e->pTexture) return;
  // A positive clip hides that many rows at the top, a negative one at the bottom, counted in the
  // 16 rows of a face. The text starts two rows lower: clip 5 skips 3 text rows and 5 face rows,
  // and clip -4 keeps 10 text rows and 12 face rows. A value beyond 15 either way shows
  // everything.
  if (clip < -15 || clip > 15) clip = 0;
  RECT source;
  source.left = 0;
  source.right = e->nTexWidth;
  source.top = clip >= 0 ? (clip - 2 > 0 ? clip - 2 : 0) : 0;
  source.bottom = clip >= 0 ? e->nTexHeight : (clip + 14 < e->nTexHeight ? clip + 14 : e->nTexHeight);
  int destY = clip >= 3 ? y : clip >= 0 ? y - clip + 2 : y + 2;
  g_pGraphic->DrawTextureZoom(x, destY, e->pTexture, 1, 1, 0xFFFFFFFF, &source);
  RECT faceSource;
  faceSource.left = 0;
  faceSource.right = 16;
  faceSource.top = clip >= 0 ? clip : 0;
  faceSource.bottom = clip >= 0 ? 16 : clip + 16;
  DrawFaces(e, x, y, colour, 1, &faceSource);
}

// The lines scroll as an endless band: the text, a gap, the text again.
int CFontCacheD3D::DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height, int offset,
                                  int gap, int spacing, BYTE outline) {
  GUARD("CFontCacheD3D::DrawScrollText");
  if (!text || width == 0 || height < 1) return 0;
  std::vector<std::string> lines;
  BreakScrollLines(text, width, lines);
  int pitch = GetFontSize(kScrollFont) + spacing;
  int count = static_cast<int>(lines.size());
  int textHeight = pitch * count;
  // Text that fits is drawn standing still, and the 0 returned leaves no offset to carry on from.
  if (height >= textHeight) {
    for (int i = 0; i < count; ++i) DrawTextA(x, y + pitch * i, lines[i].c_str(), colour, kScrollFont, 0, 0, outline);
    return 0;
  }
  int band = textHeight + gap;
  // A negative gap can bring the band to zero or below, which the remainder cannot take. With a
  // positive band, each pass through the lines also moves top down, so the loop below ends.
  if (pitch <= 0 || band <= 0) return 0;
  int pos = offset % band;
  // The remainder keeps the sign of the offset, so -5 in a band of 100 becomes 95.
  if (pos < 0) pos += band;
  const int lineHeight = GetFontSize(kScrollFont);
  int line, top;
  if (pos < textHeight) {
    line = pos / pitch;
    int cut = pos % pitch;
    if (cut < lineHeight) DrawTextPart(x, y, lines[line].c_str(), colour, cut, kScrollFont, 0, 0, outline);
    top = y - cut + pitch;
    ++line;
  } else {
    line = 0;
    top = y + band - pos;
  }
  int bottom = y + height;
  bool endedAfterLast = false;
  while (top < bottom) {
    if (line == count) {
      top += gap;
      line = 0;
      continue;
    }
    if (top + lineHeight <= bottom) {
      DrawTextA(x, top, lines[line].c_str(), colour, kScrollFont, 0, 0, outline);
    } else {
      DrawTextPart(x, top, lines[line].c_str(), colour, bottom - top - lineHeight, kScrollFont, 0, 0, outline);
    }
    top += pitch;
    ++line;
    endedAfterLast = line == count;
  }
  // Returns 0 when the last line the loop drew was the end of the text, so a caller that feeds the
  // result back starts over; otherwise the wrapped position.
  return endedAfterLast ? 0 : pos;
}

void CFontCacheD3D::DrawTextZoom(int x, int y, const char* text, DWORD colour, float scale, BYTE underline,
                                 DWORD background, BYTE outline, int font) {
  GUARD("CFontCacheD3D::DrawTextZoom");
  if (!text || !*text || std::strlen(text) > ZOOM_MAX_TEXT || !g_pGraphic) return;
  SStringCache* e = GetStringCache(text, static_cast<int>(std::strlen(text)), colour, font, underline, background, outline);
  if (!e || !e->pTexture) return;
  // The early returns all come before this, so the two mode changes stay paired. Mode 21 is left
  // set whatever was in force before. The scale is not part of the cache key, so one texture
  // serves all sizes.
  g_pGraphic->SetBlendMode(20);
  g_pGraphic->DrawTextureZoom(x, y, e->pTexture, scale, scale, 0xFFFFFFFF, nullptr);
  DrawFaces(e, x, y - static_cast<int>(2 * scale), colour, scale, nullptr);
  g_pGraphic->SetBlendMode(21);
}

void DrawOverlayTextWithFontCache(int x, int y, const char* text, DWORD colour, float scale) {
  if (!g_pFontCache) return;
  // A scale of exactly 1 avoids the blend mode change and the length limit of DrawTextZoom.
  if (scale == 1.0f) {
    g_pFontCache->DrawTextA(x, y, text, colour, 1, 0, 0, 0);
  } else {
    g_pFontCache->DrawTextZoom(x, y, text, colour, scale, 0, 0, 0, 1);
  }
}
