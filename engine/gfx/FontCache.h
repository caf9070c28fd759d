// The text renderer over the game's 12- and 14-pixel bitmap fonts. A string
// with its colours and style is drawn once into a small A4R4G4B4 texture and
// kept in a most-recently-used cache of string textures; drawing it again
// costs one texture draw. A byte 255 followed by a byte below 200 leaves room
// for a face picture (pack 4 "cursor", picture face + 100) drawn over the text.
#pragma once

#include "engine/core/GbkText.h"
#include "platform/win32/Types.h"

class CTexture;

// A font size: its glyph tables and cell. Font 1 also holds the face glyphs.
struct SFontRecord {
  BYTE* pGbk = nullptr;    // 24,066 glyphs of height rows of two bytes, most significant bit first
  WORD* pAscii = nullptr;  // 95 glyphs (codes 32-126) of height rows of charWidth pixels
  WORD* pFace = nullptr;   // faceCount glyphs of 12 x 12 pixels
  WORD wFaceCount = 0;
  int nCharWidth = 0;      // the width of one byte of text: 6 or 7
  int nHeight = 0;         // 12 or 14
};

struct SFacePlace {
  int nX;     // pen position in the string bitmap
  int nFace;  // face number, below 200
};

// One cached string texture; entries come from the "SStringCache" block pool.
struct SStringCache {
  SStringCache* pNext;
  char* pText;  // owned copy with its terminator
  int nLength;
  DWORD dwColour;
  DWORD dwBackground;
  BYTE bUnderline;
  BYTE bOutline;
  int nFont;
  CTexture* pTexture;  // created and deleted through the renderer; null when the text was too long to draw
  int nTexWidth;
  int nTexHeight;
  int nReserved[2];
  int nFaceCount;
  SFacePlace* pFaces;  // owned
};

class CFontCache {
 public:
  virtual ~CFontCache() = default;
  virtual void SetCacheSize(int n) = 0;
  virtual int GetCacheSize() = 0;
  virtual void ClearCache() = 0;
  virtual void GetTextSize(int font, int size, const char* text, int* width, int* height) = 0;
  virtual bool DeleteText(const char* text, DWORD colour, int font, int ignored, DWORD background, BYTE outline) = 0;
  virtual void DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD background,
                         BYTE outline) = 0;
  virtual void DrawTextPart(int x, int y, const char* text, DWORD colour, int clip, int font, BYTE underline,
                            DWORD background, BYTE outline) = 0;
  // Returns the offset to pass next time.
  virtual int DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height, int offset,
                             int gap, int spacing, BYTE outline) = 0;
  virtual void DrawTextZoom(int x, int y, const char* text, DWORD colour, float scale, BYTE underline,
                            DWORD background, BYTE outline, int font) = 0;
};

class CFontCacheD3D : public CFontCache {
 public:
  enum {
    FONT_COUNT = 3,          // 0 is empty, 1 the 12-pixel font, 2 the 14-pixel font
    DEFAULT_CAPACITY = 160,
    GBK_GLYPHS = 24066,
    ASCII_GLYPHS = 95,
    FACE_PIXELS = 144,
    FACE_WIDTH = 16,         // pixels a face marker takes in the text
    BITMAP_BYTES = 159776,   // the largest string bitmap: the shared text buffer's size
    ZOOM_MAX_TEXT = 200,
  };

  // Reads the five font files under the base path; a missing one ends the
  // program (4098), a damaged one too (4099).
  CFontCacheD3D();
  ~CFontCacheD3D();
  CFontCacheD3D(const CFontCacheD3D&) = delete;
  CFontCacheD3D& operator=(const CFontCacheD3D&) = delete;

  void SetCacheSize(int n) override;
  int GetCacheSize() override { return m_nCapacity; }
  void ClearCache() override;
  void GetTextSize(int font, int size, const char* text, int* width, int* height) override;
  // Pixel height of a font, which is also the width of a two-byte character:
  // font 1 is 12 pixels, font 2 is 14; font 0 and unknown numbers have none.
  static int GetFontSize(int font) { return GbkFontSize(font); }
  bool DeleteText(const char* text, DWORD colour, int font, int ignored, DWORD background, BYTE outline) override;
  void DrawTextA(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD background,
                 BYTE outline) override;
  void DrawTextPart(int x, int y, const char* text, DWORD colour, int clip, int font, BYTE underline,
                    DWORD background, BYTE outline) override;
  int DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height, int offset, int gap,
                     int spacing, BYTE outline) override;
  void DrawTextZoom(int x, int y, const char* text, DWORD colour, float scale, BYTE underline, DWORD background,
                    BYTE outline, int font) override;

  // The cached entry of a string and style, drawn on first use; null for an
  // unknown font.
  SStringCache* GetStringCache(const char* text, int length, DWORD colour, int font, BYTE underline,
                               DWORD background, BYTE outline);
  void CreateStringTex(SStringCache* entry);
  // Draws the entry's string into bitmap (W x H pixels, W = charWidth x length +
  // 2 + 4 x faces, H = height + 1) and fills its face list. False when the
  // bitmap would not fit into BITMAP_BYTES.
  bool RasteriseString(SStringCache* entry, WORD* bitmap);

  int GetEntryCount() const { return m_nCount; }
  SStringCache* GetCacheHead() const { return m_pHead; }
  const SFontRecord& GetFont(int font) const { return m_Fonts[font]; }

  static bool MemEqualBackward(const void* a, const void* b, int length);

 private:
  SStringCache* NewStringCacheNode();
  void FreeStringCacheNode(SStringCache* entry);
  void DeleteStringCacheNode(SStringCache* entry);
  void LoadFonts();
  void FreeFonts();
  void DrawFaces(const SStringCache* entry, int x, int y, DWORD colour, float scale, const RECT* source);

  SStringCache* m_pHead = nullptr;
  int m_nCapacity = DEFAULT_CAPACITY;
  int m_nCount = 0;
  SFontRecord m_Fonts[FONT_COUNT];
  WORD* m_pBitmap = nullptr;  // BITMAP_BYTES of scratch for rasterising
};

extern CFontCacheD3D* g_pFontCache;

// The frame loop's overlay text through the font cache (font 1).
void DrawOverlayTextWithFontCache(int x, int y, const char* text, DWORD colour, float scale);
