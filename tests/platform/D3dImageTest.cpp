/*
 * Checks the image half of the Direct3D layer: decoding compressed texture blocks, writing
 * surfaces to files and building textures from file bytes. The block tests call the decoder
 * directly on hand-made blocks, while the rest draw or clear on the fixture's software device and
 * compare exact pixel values. Saved files are read back with the platform's own parsers, so writer
 * and reader are tested as a pair. The fixture must have created its device before a picture is
 * painted or a texture made, and surfaces fetched from it are released by the test that asked for
 * them.
 */
#include "D3dFixture.h"

#include "platform/d3d/D3dx8.h"
#include "platform/d3d/Dxt.h"

#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

using platform::d3d::DecodeDxt;
using platform::d3d::DecodeDxtBlock;

// Two end points and the index rows; each row byte 0xE4 picks entries 0, 1, 2, 3
// from left to right.
static void ColorBlock(uint8_t* b, uint16_t c0, uint16_t c1) {
  // Both end points are stored low byte first. Their order matters to the callers, since DXT1
  // chooses its palette by comparing the two as 16-bit numbers.
  b[0] = c0 & 255;
  b[1] = c0 >> 8;
  b[2] = c1 & 255;
  b[3] = c1 >> 8;
  for (int i = 4; i < 8; ++i) b[i] = 0xE4;
}

TEST(D3dDxt, Dxt1PicksFourOrThreeColourPalettes) {
  uint8_t block[8];
  uint32_t out[16];
  ColorBlock(block, 0xF800, 0x001F);  // red > blue: four colours
  DecodeDxtBlock(D3DFMT_DXT1, block, out);
  EXPECT_EQ(out[0], 0xFFFF0000u);
  EXPECT_EQ(out[1], 0xFF0000FFu);
  // Entry 2 is two thirds of the first end point plus one third of the second: red 170 (0xAA),
  // blue 85 (0x55). Entry 3 swaps the weights.
  EXPECT_EQ(out[2], 0xFFAA0055u);
  EXPECT_EQ(out[3], 0xFF5500AAu);
  EXPECT_EQ(out[15], 0xFF5500AAu);
  ColorBlock(block, 0x001F, 0xF800);  // blue <= red: three colours and transparent black
  DecodeDxtBlock(D3DFMT_DXT1, block, out);
  EXPECT_EQ(out[0], 0xFF0000FFu);
  // With three colours, entry 2 is the midpoint: 127.5 rounds up to 0x80 in both channels.
  EXPECT_EQ(out[2], 0xFF800080u);
  EXPECT_EQ(out[3], 0x00000000u);
}

TEST(D3dDxt, Dxt3CarriesExplicitAlphaAndAlwaysFourColours) {
  // Each pixel has a 4-bit alpha, low nibble first, widened by multiplying by 17: 1 becomes 0x11
  // and 15 becomes 0xFF.
  uint8_t block[16] = {0x10, 0x32, 0xFF, 0xFF, 0, 0, 0, 0xF0};  // row 0: 0, 1, 2, 3; row 3 ends with 15
  // The first end point is the smaller one, which in DXT1 would select three colours; here it must
  // still give four.
  ColorBlock(block + 8, 0x001F, 0xF800);
  uint32_t out[16];
  for (D3DFORMAT format : {D3DFMT_DXT2, D3DFMT_DXT3}) {
    DecodeDxtBlock(format, block, out);
    EXPECT_EQ(out[0], 0x000000FFu);
    EXPECT_EQ(out[1], 0x11FF0000u);
    EXPECT_EQ(out[2], 0x225500AAu);  // no transparent entry in these formats
    EXPECT_EQ(out[3], 0x33AA0055u);
    EXPECT_EQ(out[4] >> 24, 255u);
    EXPECT_EQ(out[14] >> 24, 0u);
    EXPECT_EQ(out[15] >> 24, 255u);
  }
}

TEST(D3dDxt, Dxt5InterpolatesEightOrSixAlphas) {
  // Indices 0..7 for the first eight pixels: 3 bits each, little-endian.
  const uint8_t indices[6] = {0x88, 0xC6, 0xFA, 0, 0, 0};
  uint8_t block[16] = {};
  // The 48 index bits follow the two alpha end points. Read as the number 0xFAC688, the first
  // three bytes split from the low end into 0, 1, 2 and so on up to 7.
  memcpy(block + 2, indices, 6);
  ColorBlock(block + 8, 0xFFFF, 0xFFFF);
  uint32_t out[16];
  block[0] = 255;
  block[1] = 0;
  DecodeDxtBlock(D3DFMT_DXT5, block, out);
  // A larger first end point gives six steps in sevenths between the two: index 2 is 6 * 255 / 7 =
  // 218.6, rounded to 219.
  const uint32_t eight[8] = {255, 0, 219, 182, 146, 109, 73, 36};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i] >> 24, eight[i]) << i;
  block[0] = 0;
  block[1] = 255;
  DecodeDxtBlock(D3DFMT_DXT4, block, out);
  // Otherwise there are four steps in fifths (index 2 is 255 / 5 = 51), and indices 6 and 7 mean
  // fixed 0 and 255.
  const uint32_t six[8] = {0, 255, 51, 102, 153, 204, 0, 255};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i] >> 24, six[i]) << i;
  // Alpha is 0 here but the colour stays white: decoding does not scale colour by alpha.
  EXPECT_EQ(out[0] & 0xFFFFFF, 0xFFFFFFu);
}

TEST(D3dDxt, ImagesOfPartialBlocksDecodeAndShortDataIsRefused) {
  uint8_t blocks[16];
  ColorBlock(blocks, 0xF800, 0x001F);
  ColorBlock(blocks + 8, 0x07E0, 0x07E0);
  uint32_t out[6 * 3];
  // A 6 x 3 image needs two blocks side by side, 16 bytes. Columns 6 and 7 and the fourth row have
  // no room in the output, so they must be dropped.
  ASSERT_TRUE(DecodeDxt(D3DFMT_DXT1, blocks, sizeof(blocks), 6, 3, out, 6));
  EXPECT_EQ(out[0], 0xFFFF0000u);
  EXPECT_EQ(out[4], 0xFF00FF00u);  // second block
  EXPECT_EQ(out[2 * 6 + 3], 0xFF5500AAu);
  EXPECT_FALSE(DecodeDxt(D3DFMT_DXT1, blocks, 15, 6, 3, out, 6));
  EXPECT_FALSE(DecodeDxt(D3DFMT_A8R8G8B8, blocks, 16, 4, 4, out, 4));
}

TEST_F(D3dTest, DxtTextureIsSampledDecoded) {
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &tex), D3D_OK);
  D3DLOCKED_RECT locked;
  tex->LockRect(0, &locked, nullptr, 0);
  ColorBlock(static_cast<uint8_t*>(locked.pBits), 0xF800, 0x001F);
  tex->UnlockRect(0);
  device->BeginScene();
  device->SetTexture(0, tex);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  Quad(0, 0, 4, 4, 0xFFFFFFFF);
  device->EndScene();
  // The quad spreads the texture over 4 x 4 pixels, one texel each, so column 2 shows palette
  // entry 2.
  EXPECT_EQ(Pixel(2, 1), 0xFFAA0055u);
  // Unbind first, so the device no longer refers to the texture when the test gives up its own
  // reference.
  device->SetTexture(0, nullptr);
  tex->Release();
}

namespace {

class D3dFileTest : public D3dTest {
 protected:
  void SetUp() override {
    D3dTest::SetUp();
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/orvek-d3d-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    D3dTest::TearDown();
  }
  // The back buffer with a known picture.
  void PaintBackBuffer() {
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
    // Right and bottom edges are exclusive: columns 3 to 8 and rows 2 to 4 are painted.
    D3DRECT r{3, 2, 9, 5};
    device->Clear(1, &r, D3DCLEAR_TARGET, 0xFFC08040, 1.0f, 0);
    device->EndScene();
  }
  std::string dir;
};

}  // namespace

TEST_F(D3dFileTest, SaveSurfaceWritesBmpOfTheWholeSurfaceOrARectangle) {
  PaintBackBuffer();
  IDirect3DSurface8* bb = nullptr;
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
  // The backslash must act as a path separator, since the file is read back below with a forward
  // slash.
  ASSERT_EQ(D3DXSaveSurfaceToFile((dir + "\\shot.bmp").c_str(), D3DXIFF_BMP, bb, nullptr, nullptr), D3D_OK);
  RECT part{2, 1, 6, 4};
  ASSERT_EQ(D3DXSaveSurfaceToFile((dir + "/part.bmp").c_str(), D3DXIFF_BMP, bb, nullptr, &part), D3D_OK);
  // The right edge, 20, lies beyond the 16-pixel surface; the call must fail instead of clipping.
  RECT outside{10, 10, 20, 12};
  EXPECT_EQ(D3DXSaveSurfaceToFile((dir + "/bad.bmp").c_str(), D3DXIFF_BMP, bb, nullptr, &outside), D3DERR_INVALIDCALL);
  EXPECT_EQ(D3DXSaveSurfaceToFile((dir + "/x.png").c_str(), D3DXIFF_PNG, bb, nullptr, nullptr), D3DERR_INVALIDCALL);

  std::vector<uint8_t> bytes;
  platform::d3d::ArgbImage image;
  ASSERT_TRUE(platform::d3d::ReadFileBytes(dir + "/shot.bmp", &bytes));
  // Offset 28 holds the low byte of the BMP bits-per-pixel field.
  EXPECT_EQ(bytes[28], 24);  // no alpha in the surface: 24-bit file
  ASSERT_TRUE(platform::d3d::DecodeBmp(bytes.data(), bytes.size(), &image));
  EXPECT_EQ(image.pixels, BackBuffer());
  ASSERT_TRUE(platform::d3d::ReadFileBytes(dir + "/part.bmp", &bytes));
  ASSERT_TRUE(platform::d3d::DecodeBmp(bytes.data(), bytes.size(), &image));
  ASSERT_EQ(image.width, 4);
  ASSERT_EQ(image.height, 3);
  EXPECT_EQ(image.pixels[0], 0xFF102030u);
  // The part starts at (2, 1), so its pixel (1, 1) is surface pixel (3, 2), the first painted one.
  EXPECT_EQ(image.pixels[1 * 4 + 1], 0xFFC08040u);
  bb->Release();
}

TEST_F(D3dFileTest, SaveSurfaceWritesDdsStripInTheSurfaceFormat) {
  CreateDevice(16, 16, D3DFMT_R5G6B5);
  PaintBackBuffer();
  IDirect3DSurface8* bb = nullptr;
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
  RECT strip{3, 0, 7, 16};
  ASSERT_EQ(D3DXSaveSurfaceToFile((dir + "/strip.dds").c_str(), D3DXIFF_DDS, bb, nullptr, &strip), D3D_OK);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(platform::d3d::ReadFileBytes(dir + "/strip.dds", &bytes));
  platform::d3d::DdsImage dds;
  ASSERT_TRUE(platform::d3d::ParseDds(bytes.data(), bytes.size(), &dds));
  EXPECT_EQ(dds.format, D3DFMT_R5G6B5);
  EXPECT_EQ(dds.width, 4);
  EXPECT_EQ(dds.height, 16);
  // 128 bytes are the DDS magic number and header; the rows follow without padding at two bytes a
  // pixel.
  EXPECT_EQ(bytes.size(), 128u + 4 * 16 * 2);
  // A strip row takes 4 * 2 = 8 bytes, so row 2 starts at byte 16.
  uint16_t pixel = dds.bits[2 * 8] | (dds.bits[2 * 8 + 1] << 8);  // (3, 2) of the surface
  EXPECT_EQ(pixel, ((0xC0 >> 3) << 11) | ((0x80 >> 2) << 5) | (0x40 >> 3));
  bb->Release();
}

// A header of 16384 x 16384 pixels (1 GiB decoded) over a few bytes of data is
// refused before any picture memory is taken: the peak memory of the process
// does not grow.
TEST(TgaTest, HeaderSizesAreCheckedAgainstTheDataBeforeAllocating) {
  const std::vector<uint8_t> plain = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0x40, 32, 0, 1, 2, 3, 4};
  // The run-length variant has a single packet, 0xFF, which yields 128 pixels, far fewer than the
  // header asks for.
  const std::vector<uint8_t> runs = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0x40, 32, 0, 0xFF, 1, 2, 3, 4};
  for (const auto* file : {&plain, &runs}) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    platform::d3d::ArgbImage image;
    EXPECT_FALSE(platform::d3d::DecodeTga(file->data(), file->size(), &image));
    getrusage(RUSAGE_SELF, &after);
    // Linux reports ru_maxrss in kilobytes, so the limit is 256 MiB, well under the 1 GiB a full
    // decode would take.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 * 1024) << "kilobytes taken for a picture without data";
  }
}

TEST_F(D3dTest, TextureFromFileInMemoryReadsBmpTgaAndDds) {
  const std::vector<uint32_t> pixels = {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC, 0xFF000000, 0xFFFFFFFF};
  std::vector<uint8_t> bmp = platform::d3d::EncodeBmp(pixels.data(), 3, 2, 3, false);
  // A run-length TGA, bottom row first: a run of two, then one literal (24 bits).
  const std::vector<uint8_t> tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 24, 0,
                                    0x81, 0x33, 0x22, 0x11, 0x00, 0xCC, 0xBB, 0xAA};
  uint8_t block[8];
  ColorBlock(block, 0xF800, 0x001F);
  std::vector<uint8_t> dds = platform::d3d::EncodeDds(D3DFMT_DXT1, block, 8, 4, 4);

  struct Case {
    const std::vector<uint8_t>* file;
    D3DFORMAT format;
    UINT width, height;
    uint32_t firstTexel;
  };
  const Case cases[] = {{&bmp, D3DFMT_A8R8G8B8, 3, 2, 0xFF112233u},
                        {&tga, D3DFMT_A8R8G8B8, 3, 1, 0xFF112233u},
                        {&dds, D3DFMT_DXT1, 4, 4, 0xFFFF0000u}};
  for (const Case& c : cases) {
    IDirect3DTexture8* tex = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemory(device, c.file->data(), static_cast<UINT>(c.file->size()), &tex), D3D_OK);
    D3DSURFACE_DESC desc;
    tex->GetLevelDesc(0, &desc);
    // The DDS keeps its compressed format, while the BMP and TGA become 32-bit textures.
    EXPECT_EQ(desc.Format, c.format);
    EXPECT_EQ(desc.Width, c.width);
    EXPECT_EQ(desc.Height, c.height);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    IDirect3DSurface8* level = nullptr;
    tex->GetSurfaceLevel(0, &level);
    // Texels() gives decoded ARGB even for the DXT1 level, so one comparison serves all three
    // cases.
    EXPECT_EQ(level->Texels()[0], c.firstTexel);
    if (c.file == &tga) {
      // Packet 0x81 fills texels 0 and 1; the literal after it, stored blue first, is texel 2.
      EXPECT_EQ(level->Texels()[2], 0xFFAABBCCu);
    }
    level->Release();
    tex->Release();
  }

  // Damaged files are refused, never read past their end.
  const std::vector<uint8_t> damaged[] = {
      std::vector<uint8_t>(bmp.begin(), bmp.end() - 1),
      std::vector<uint8_t>(tga.begin(), tga.end() - 1),
      std::vector<uint8_t>(dds.begin(), dds.end() - 1),
      std::vector<uint8_t>(bmp.begin(), bmp.begin() + 20),
      {'B', 'M'},
      {},
  };
  for (const std::vector<uint8_t>& file : damaged) {
    // Starts as a non-null value, so the check below proves that a failed call clears the output
    // pointer.
    IDirect3DTexture8* tex = reinterpret_cast<IDirect3DTexture8*>(1);
    uint8_t none = 0;
    // An empty vector may return a null data pointer; a real address makes the zero size the thing
    // under test.
    EXPECT_EQ(D3DXCreateTextureFromFileInMemory(device, file.empty() ? &none : file.data(), static_cast<UINT>(file.size()), &tex),
              D3DXERR_INVALIDDATA);
    EXPECT_EQ(tex, nullptr);
  }
}
