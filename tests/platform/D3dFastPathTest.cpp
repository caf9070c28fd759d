// The rasteriser's fast paths (portable and SSE2 row kernels, and the SSE2
// kernels drawing in three bands on three threads) against its general
// per-pixel path on one thread: seeded random scenes drawn through each,
// compared byte for byte in the target.
#include "D3dFixture.h"

#include "platform/d3d/D3dBands.h"
#include "platform/d3d/D3dRowKernels.h"
#include "platform/d3d/D3dx8.h"

#include <functional>
#include <memory>
#include <random>

namespace {

using platform::d3d::RasterKernels;

// Puts the default kernels back when a test ends.
struct KernelsGuard {
  RasterKernels saved = platform::d3d::ActiveRasterKernels();
  ~KernelsGuard() { platform::d3d::SetRasterKernels(saved); }
};

struct TextureFields {
  D3DFORMAT format;
  int width, height;
  std::vector<uint32_t> argb;
};

struct Replay {
  IDirect3DDevice8* device;
  ID3DXSprite* sprite;
  std::vector<IDirect3DTexture8*> textures;

  // The renderer's usual draw: texture times diffuse, alpha blended.
  void AlphaBlendTextureTimesDiffuse() const {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  }
};

// A scene: the target, its first bytes, the textures and the steps that draw.
struct Scene {
  D3DFORMAT format = D3DFMT_X8R8G8B8;
  int width = 0, height = 0;
  std::vector<uint8_t> initial;
  std::vector<TextureFields> textures;
  std::vector<std::function<void(Replay&)>> steps;
};

// A scene of a 32-bit target whose bytes start as `byte`, to be filled in.
Scene PlainScene(int width, int height, uint8_t byte) {
  Scene scene;
  scene.width = width;
  scene.height = height;
  scene.initial.assign(static_cast<size_t>(width) * height * 4, byte);
  return scene;
}

class SceneMaker {
 public:
  explicit SceneMaker(uint32_t seed) : rng_(seed) {}

  uint32_t Bits() { return static_cast<uint32_t>(rng_()); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  template <class T, size_t N>
  T Pick(const T (&items)[N]) {
    return items[Int(0, static_cast<int>(N) - 1)];
  }
  uint32_t Colour() {
    static const uint32_t kColours[] = {0xFFFFFFFFu, 0x80FFFFFFu, 0xFF000000u, 0x00FFFFFFu};
    return Chance(40) ? Pick(kColours) : static_cast<uint32_t>(rng_());
  }
  // A coordinate: on pixel edges, on pixel centres or a step of the snapping
  // grid (1/256) from one, where the fill rule decides; else anywhere.
  float Coordinate(float lo, float hi) {
    static const float kOffsets[] = {0.0f, 0.5f, 0.5f + 1.0f / 256, 0.5f - 1.0f / 256};
    float x = Real(lo, hi);
    return Chance(25) ? x : static_cast<float>(static_cast<int>(x)) + Pick(kOffsets);
  }

  TextureFields Texture() {
    static const D3DFORMAT kFormats[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5,
                                         D3DFMT_R5G6B5};
    TextureFields t{Pick(kFormats), Chance(20) ? 1 : Int(1, 24), Chance(20) ? 1 : Int(1, 24), {}};
    int kind = Int(0, 4);  // random, binary alpha, one colour, opaque, alpha ramp
    uint32_t plain = static_cast<uint32_t>(rng_());
    for (int i = 0; i < t.width * t.height; ++i) {
      uint32_t c = static_cast<uint32_t>(rng_());
      if (kind == 1) c = (c & 0x00FFFFFFu) | (Chance(50) ? 0xFF000000u : 0);
      if (kind == 2) c = plain;
      if (kind == 3) c |= 0xFF000000u;
      if (kind == 4) c = (c & 0x00FFFFFFu) | (static_cast<uint32_t>(i * 37) & 255) << 24;
      t.argb.push_back(c);
    }
    return t;
  }

  // Render and stage states; the blend pair is given.
  void States(Scene& scene, DWORD srcBlend, DWORD destBlend) {
    std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> rs = {
        {D3DRS_ALPHABLENDENABLE, Chance(85)}, {D3DRS_SRCBLEND, srcBlend}, {D3DRS_DESTBLEND, destBlend},
        {D3DRS_ALPHATESTENABLE, Chance(25)},  {D3DRS_ALPHAFUNC, static_cast<DWORD>(Int(1, 8))},
        {D3DRS_ALPHAREF, static_cast<DWORD>(Int(0, 255) | (Chance(10) ? 0x100 : 0))},
        {D3DRS_DITHERENABLE, Chance(50)},     {D3DRS_TEXTUREFACTOR, static_cast<DWORD>(rng_())},
        {D3DRS_CULLMODE, Chance(80) ? D3DCULL_NONE : static_cast<DWORD>(Int(2, 3))},
        {D3DRS_LASTPIXEL, Chance(50)},
    };
    static const DWORD kOps[] = {D3DTOP_SELECTARG1, D3DTOP_SELECTARG2, D3DTOP_MODULATE, D3DTOP_MODULATE2X,
                                 D3DTOP_ADD, D3DTOP_BLENDDIFFUSEALPHA, D3DTOP_BLENDTEXTUREALPHA};
    static const DWORD kArgs[] = {D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTA_TFACTOR,
                                  D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE | D3DTA_ALPHAREPLICATE};
    static const DWORD kAddress[] = {D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR, D3DTADDRESS_CLAMP, D3DTADDRESS_BORDER};
    static const DWORD kFilters[] = {D3DTEXF_POINT, D3DTEXF_LINEAR};
    std::vector<std::tuple<DWORD, D3DTEXTURESTAGESTATETYPE, DWORD>> ts;
    for (DWORD stage = 0; stage < 2; ++stage) {
      bool textureTimesDiffuse = stage == 0 && Chance(70);
      bool off = stage == 1 && Chance(60);
      ts.push_back({stage, D3DTSS_COLOROP, off ? D3DTOP_DISABLE : textureTimesDiffuse ? D3DTOP_MODULATE : Pick(kOps)});
      ts.push_back({stage, D3DTSS_ALPHAOP, textureTimesDiffuse ? D3DTOP_MODULATE : Pick(kOps)});
      for (auto type : {D3DTSS_COLORARG1, D3DTSS_ALPHAARG1}) ts.push_back({stage, type, textureTimesDiffuse ? D3DTA_TEXTURE : Pick(kArgs)});
      for (auto type : {D3DTSS_COLORARG2, D3DTSS_ALPHAARG2}) ts.push_back({stage, type, textureTimesDiffuse ? D3DTA_DIFFUSE : Pick(kArgs)});
      ts.push_back({stage, D3DTSS_ADDRESSU, Pick(kAddress)});
      ts.push_back({stage, D3DTSS_ADDRESSV, Pick(kAddress)});
      ts.push_back({stage, D3DTSS_MAGFILTER, Pick(kFilters)});
      ts.push_back({stage, D3DTSS_MINFILTER, Pick(kFilters)});
    }
    int textures = static_cast<int>(scene.textures.size());
    int t0 = Chance(10) ? -1 : Int(0, textures - 1), t1 = Chance(50) ? -1 : Int(0, textures - 1);
    D3DVIEWPORT8 view{0, 0, static_cast<DWORD>(scene.width), static_cast<DWORD>(scene.height), 0, 1};
    if (Chance(30)) {
      view.X = Int(0, scene.width - 1);
      view.Y = Int(0, scene.height - 1);
      view.Width = Int(1, scene.width - view.X);
      view.Height = Int(1, scene.height - view.Y);
    }
    scene.steps.push_back([rs, ts, t0, t1, view](Replay& r) {
      for (const auto& [state, value] : rs) r.device->SetRenderState(state, value);
      for (const auto& [stage, type, value] : ts) r.device->SetTextureStageState(stage, type, value);
      r.device->SetTexture(0, t0 < 0 ? nullptr : r.textures[t0]);
      r.device->SetTexture(1, t1 < 0 ? nullptr : r.textures[t1]);
      r.device->SetViewport(&view);
    });
  }

  // A sprite: unscaled at whole pixels, scaled, flipped, rotated, from part of
  // its texture or a single texel stretched over a rectangle.
  void Sprite(Scene& scene) {
    int index = Int(0, static_cast<int>(scene.textures.size()) - 1);
    const TextureFields& t = scene.textures[index];
    RECT source{0, 0, t.width, t.height};
    bool whole = Chance(40);
    if (!whole) {
      source.left = Int(0, t.width - 1);
      source.top = Int(0, t.height - 1);
      source.right = Int(source.left + 1, t.width);
      source.bottom = Int(source.top + 1, t.height);
    }
    if (Chance(10)) {  // a rectangle reaching past the texture: addressing decides
      source = RECT{Int(-8, 4), Int(-8, 4), t.width + Int(-2, 9), t.height + Int(-2, 9)};
      whole = false;
    }
    D3DXVECTOR2 scale(1, 1), centre(Real(0, 8), Real(0, 8));
    int shape = Int(0, 3);
    if (shape == 1) scale = D3DXVECTOR2(Real(0.2f, 3), Real(0.2f, 3));
    if (shape == 2) scale = D3DXVECTOR2(Chance(50) ? -1.0f : 1.0f, Chance(50) ? -1.0f : 1.0f);
    if (shape == 3) {  // a single texel stretched, as rectangles and lines are drawn
      source.right = source.left + 1;
      source.bottom = source.top + 1;
      scale = D3DXVECTOR2(Real(1, 50), Real(1, 40));
    }
    float rotation = Chance(25) ? Real(-3.2f, 3.2f) : 0.0f;
    D3DXVECTOR2 at(Coordinate(-12, static_cast<float>(scene.width)), Coordinate(-12, static_cast<float>(scene.height)));
    uint32_t colour = Colour();
    scene.steps.push_back([=](Replay& r) {
      r.sprite->Draw(r.textures[index], whole ? nullptr : &source, &scale, &centre, rotation, &at, colour);
    });
  }

  // Triangles, a screen-aligned strip, lines or points from user memory.
  void Primitives(Scene& scene) {
    static const D3DPRIMITIVETYPE kTypes[] = {D3DPT_TRIANGLELIST, D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLEFAN,
                                              D3DPT_LINELIST,     D3DPT_LINESTRIP,     D3DPT_POINTLIST};
    D3DPRIMITIVETYPE type = Pick(kTypes);
    int count = Int(1, 3);
    std::vector<Vertex28> v;
    bool flat = Chance(50);
    uint32_t colour = Colour();
    auto vertex = [&](float x, float y, float u, float vv) {
      v.push_back({x, y, 0.5f, 1, flat ? colour : Colour(), u, vv});
    };
    float w = static_cast<float>(scene.width), h = static_cast<float>(scene.height);
    if (type == D3DPT_TRIANGLESTRIP && Chance(50)) {  // an axis-aligned quad
      count = 2;
      float x0 = Coordinate(-4, w), y0 = Coordinate(-4, h), x1 = x0 + Coordinate(1, w), y1 = y0 + Coordinate(1, h);
      float u0 = Real(-1, 1), v0 = Real(-1, 1), u1 = Real(-1, 2.5f), v1 = Real(-1, 2.5f);
      vertex(x0, y0, u0, v0);
      vertex(x1, y0, u1, v0);
      vertex(x0, y1, u0, v1);
      vertex(x1, y1, u1, v1);
    } else {
      int vertices = type == D3DPT_TRIANGLELIST ? 3 * count
                     : type == D3DPT_LINELIST   ? 2 * count
                     : type == D3DPT_LINESTRIP  ? count + 1
                     : type == D3DPT_POINTLIST  ? count
                                                : count + 2;
      for (int i = 0; i < vertices; ++i) {
        vertex(Coordinate(-10, w + 10), Coordinate(-10, h + 10), Real(-1.5f, 2.5f), Real(-1.5f, 2.5f));
      }
    }
    scene.steps.push_back([=](Replay& r) {
      r.device->DrawPrimitiveUP(type, count, v.data(), sizeof(Vertex28));
    });
  }

  Scene Make(DWORD srcBlend, DWORD destBlend) {
    static const D3DFORMAT kTargets[] = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,
                                         D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4};
    Scene scene;
    scene.format = Chance(50) ? D3DFMT_X8R8G8B8 : Pick(kTargets);
    scene.width = Int(8, 40);
    scene.height = Int(6, 30);
    int bytes = scene.width * scene.height * platform::d3d::BytesPerPixel(scene.format);
    for (int i = 0; i < bytes; ++i) scene.initial.push_back(static_cast<uint8_t>(rng_()));
    for (int i = Int(1, 3); i > 0; --i) scene.textures.push_back(Texture());
    for (int group = 0; group < 3; ++group) {
      States(scene, srcBlend, destBlend);
      for (int draws = Int(2, 5); draws > 0; --draws) {
        if (Chance(65)) {
          Sprite(scene);
        } else {
          Primitives(scene);
        }
      }
    }
    return scene;
  }

 private:
  std::mt19937 rng_;
};

class D3dFastPathTest : public D3dTest {
 protected:
  // The target's bytes after the scene is drawn with the kernels on the
  // threads (bands for the smallest scene too when more than one).
  std::vector<uint8_t> Draw(const Scene& scene, RasterKernels kernels, int threads = 1) {
    platform::d3d::SetRasterKernels(kernels);
    platform::D3dAdapter().bandThreads = threads;
    platform::D3dAdapter().bandMinPixels = 0;
    // One thread draws each draw as it comes, recording nothing: the plainest
    // path, the one the bands (which keep unchanged rows) are compared with.
    platform::D3dAdapter().keepUnchangedRows = threads > 1;
    CreateDevice(scene.width, scene.height, scene.format);
    EXPECT_EQ(device->BandThreads(), threads);
    IDirect3DSurface8* bb = nullptr;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(bb->LockRect(&locked, nullptr, 0), D3D_OK);
    int rowBytes = scene.width * platform::d3d::BytesPerPixel(scene.format);
    for (int y = 0; y < scene.height; ++y) {
      memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, scene.initial.data() + y * rowBytes, rowBytes);
    }
    bb->UnlockRect();
    Replay r{device, nullptr, {}};
    for (const TextureFields& t : scene.textures) r.textures.push_back(MakeTexture(t.format, t.width, t.height, t.argb));
    EXPECT_EQ(D3DXCreateSprite(device, &r.sprite), D3D_OK);
    device->BeginScene();
    r.sprite->Begin();
    for (const auto& step : scene.steps) step(r);
    r.sprite->End();
    device->EndScene();
    std::vector<uint8_t> out(bb->Bits(), bb->Bits() + bb->m_nSize);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    r.sprite->Release();
    for (IDirect3DTexture8* t : r.textures) t->Release();
    bb->Release();
    return out;
  }

  // Draws the scene through each path; false (with a message) at a difference.
  void ExpectSameBytes(const Scene& scene, const std::string& what) {
    std::vector<uint8_t> general = Draw(scene, RasterKernels::kGeneral);
    const std::pair<RasterKernels, int> kPaths[] = {{RasterKernels::kPortable, 1},
                                                    {RasterKernels::kSse2, 1},
                                                    {RasterKernels::kSse2, 3},
                                                    {RasterKernels::kAvx2, 1},
                                                    {RasterKernels::kAvx2, 3}};
    for (auto [kernels, threads] : kPaths) {
      if (kernels == RasterKernels::kAvx2 && !platform::d3d::HaveAvx2Kernels()) continue;
      std::vector<uint8_t> fast = Draw(scene, kernels, threads);
      ASSERT_EQ(fast.size(), general.size());
      size_t at = std::mismatch(fast.begin(), fast.end(), general.begin()).first - fast.begin();
      ASSERT_EQ(at, fast.size()) << what << " kernels " << static_cast<int>(kernels) << " on " << threads
                                 << " threads: byte " << at << " of "
                                 << fast.size() << " (format " << scene.format << ", " << scene.width << "x"
                                 << scene.height << ") is " << int(fast[at]) << ", general path " << int(general[at]);
    }
  }

  KernelsGuard guard;
};

}  // namespace

// Every blend factor pair (invalid values included), each in a scene of random
// targets, textures, stage programs, filters, address modes, alpha tests,
// viewports, sprites and primitives.
TEST_F(D3dFastPathTest, RandomScenesDrawTheSameBytesOnEveryPath) {
  uint32_t seed = 1;
  for (int round = 0; round < 3; ++round) {
    for (DWORD src = 0; src <= 14; ++src) {
      for (DWORD dst = 0; dst <= 14; ++dst, ++seed) {
        Scene scene = SceneMaker(seed).Make(src, dst);
        ASSERT_NO_FATAL_FAILURE(ExpectSameBytes(scene, "seed " + std::to_string(seed)));
      }
    }
  }
}

// The renderer's usual frame at a size where the kernels' groups of four, their
// tails and the 256-pixel chunks all occur: unscaled and scaled pictures over a
// floor, a stretched texel with the multiplying blend.
TEST_F(D3dFastPathTest, WideSpritesAndFullWidthRectanglesDrawTheSameBytes) {
  for (uint32_t seed = 500; seed < 520; ++seed) {
    SceneMaker maker(seed);
    Scene scene;
    scene.format = seed % 2 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
    scene.width = 300 + maker.Int(0, 7);
    scene.height = 40;
    for (int i = 0; i < scene.width * scene.height * platform::d3d::BytesPerPixel(scene.format); ++i) {
      scene.initial.push_back(static_cast<uint8_t>(maker.Bits()));
    }
    TextureFields picture = maker.Texture();
    picture.width = 290;
    picture.height = 20;
    picture.argb.resize(picture.width * picture.height);
    for (size_t i = 0; i < picture.argb.size(); ++i) {  // runs of transparent, opaque and mixed texels
      uint32_t c = maker.Bits(), run = (i / 5) % 3;
      picture.argb[i] = run == 0 ? c & 0x00FFFFFFu : run == 1 ? c | 0xFF000000u : c;
    }
    scene.textures = {picture, TextureFields{D3DFMT_R5G6B5, 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu)}};
    scene.steps.push_back([](Replay& r) {
      r.device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
      r.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
      r.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
      r.device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
      r.device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
      r.device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
      r.device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
      r.device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    });
    for (uint32_t colour : {0xFFFFFFFFu, 0xC0FFFFFFu, 0xFF80C0FFu}) {
      D3DXVECTOR2 at(static_cast<float>(maker.Int(-3, 12)), static_cast<float>(maker.Int(-3, 25))), zoom(1.07f, 1.0f);
      scene.steps.push_back([=](Replay& r) {
        r.sprite->Draw(r.textures[0], nullptr, nullptr, nullptr, 0, &at, colour);
        r.sprite->Draw(r.textures[0], nullptr, &zoom, nullptr, 0, &at, colour);
      });
    }
    scene.steps.push_back([](Replay& r) {
      RECT texel{1, 1, 2, 2};
      D3DXVECTOR2 whole(320, 40);
      r.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
      r.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
      r.sprite->Draw(r.textures[1], &texel, &whole, nullptr, 0, nullptr, 0xFFB0A090);
      r.device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
      r.sprite->Draw(r.textures[1], &texel, &whole, nullptr, 0, nullptr, 0xFF90A0B0);
    });
    ASSERT_NO_FATAL_FAILURE(ExpectSameBytes(scene, "seed " + std::to_string(seed)));
  }
}

// Where rows of texels may be read in place: texels mapped 1:1 onto pixels
// along x (sheared along y or not) and unscaled sprites whose rectangle
// reaches past the texture, under every address mode and filter.
TEST_F(D3dFastPathTest, TexelsMappedOntoPixelsDrawTheSameBytesAtTheTextureEdges) {
  static const DWORD kAddress[] = {D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR, D3DTADDRESS_CLAMP};
  static const float kShears[] = {0, 0.5f, -0.25f};
  uint32_t seed = 900;
  for (DWORD address : kAddress) {
    for (DWORD filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
      SceneMaker maker(seed++);
      Scene scene;
      scene.width = 40;
      scene.height = 24;
      scene.initial.assign(scene.width * scene.height * 4, 0x5A);
      TextureFields t{D3DFMT_A8R8G8B8, 13, 9, {}};
      for (int i = 0; i < t.width * t.height; ++i) t.argb.push_back(maker.Bits() | (i % 3 ? 0xFF000000u : 0));
      scene.textures = {t};
      scene.steps.push_back([=](Replay& r) {
        r.AlphaBlendTextureTimesDiffuse();
        for (auto type : {D3DTSS_ADDRESSU, D3DTSS_ADDRESSV}) r.device->SetTextureStageState(0, type, address);
        for (auto type : {D3DTSS_MAGFILTER, D3DTSS_MINFILTER}) r.device->SetTextureStageState(0, type, filter);
      });
      for (float shear : kShears) {
        for (int offset = -3; offset <= 3; offset += 3) {
          std::vector<Vertex28> v;
          for (auto [x, y] : {std::pair{2, 1}, {30, 3}, {5, 22}}) {
            float u = static_cast<float>(x + offset) / t.width, vv = (y + x * shear + offset) / t.height;
            v.push_back({static_cast<float>(x), static_cast<float>(y), 0.5f, 1, 0xFFFFFFFFu, u, vv});
          }
          scene.steps.push_back([=](Replay& r) {
            r.device->SetTexture(0, r.textures[0]);
            r.device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v.data(), sizeof(Vertex28));
          });
        }
      }
      for (RECT source : {RECT{0, 0, 14, 9}, RECT{-1, 0, 13, 9}, RECT{0, -2, 13, 10}, RECT{3, 2, 17, 12}}) {
        D3DXVECTOR2 at(static_cast<float>(maker.Int(-4, 30)), static_cast<float>(maker.Int(-4, 18)));
        scene.steps.push_back([=](Replay& r) {
          r.sprite->Draw(r.textures[0], &source, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
          r.sprite->Draw(r.textures[0], &source, nullptr, nullptr, 0, &at, 0xE0FF8040u);
        });
      }
      ASSERT_NO_FATAL_FAILURE(ExpectSameBytes(scene, "address " + std::to_string(address)));
    }
  }
}

// Pictures whose see-through columns change between draws: rows see-through
// at both ends, then rewritten to show everywhere, then see-through on the
// right; drawn whole, cut by the target's edges, plain and times a colour.
// Each draw must read the picture as it is then.
TEST_F(D3dFastPathTest, PicturesWhoseSeeThroughPartsChangeDrawTheSameBytes) {
  SceneMaker maker(77);
  Scene scene;
  scene.width = 96;
  scene.height = 32;
  for (int i = 0; i < scene.width * scene.height * 4; ++i) scene.initial.push_back(static_cast<uint8_t>(maker.Bits()));
  // Columns 0-4 and 33-39 of 40 see-through, row 3 all of it; the rest opaque
  // in runs, or half.
  TextureFields wide{D3DFMT_A8R8G8B8, 40, 8, {}};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 40; ++x) {
      uint32_t alpha = x < 5 || x > 32 || y == 3 ? 0 : x % 11 ? 0xFF : 0x80;
      wide.argb.push_back(alpha << 24 | (maker.Bits() & 0xFFFFFF));
    }
  }
  TextureFields narrow = wide;
  narrow.format = D3DFMT_A4R4G4B4;
  scene.textures = {wide, narrow};
  auto rewrite = [](Replay& r, const std::function<uint32_t(int, int)>& alpha) {
    for (IDirect3DTexture8* t : r.textures) {
      D3DSURFACE_DESC desc;
      t->GetLevelDesc(0, &desc);
      D3DLOCKED_RECT locked;
      ASSERT_EQ(t->LockRect(0, &locked, nullptr, 0), D3D_OK);
      for (int y = 0; y < 8; ++y) {
        uint8_t* row = static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch;
        for (int x = 0; x < 40; ++x) {
          uint32_t argb = alpha(x, y) << 24 | 0x4080C0u;
          platform::d3d::RowFromArgb(desc.Format, &argb, row + x * platform::d3d::BytesPerPixel(desc.Format), 1);
        }
      }
      t->UnlockRect(0);
    }
  };
  auto draws = [](Replay& r, float dx) {
    const D3DXVECTOR2 at[] = {{2 + dx, 2}, {-7 + dx, 12}, {70 + dx, 20}, {30 + dx, -3}};
    for (IDirect3DTexture8* t : r.textures) {
      for (const D3DXVECTOR2& p : at) {
        r.sprite->Draw(t, nullptr, nullptr, nullptr, 0, &p, 0xFFFFFFFFu);
        D3DXVECTOR2 below(p.x + 3, p.y + 9);
        r.sprite->Draw(t, nullptr, nullptr, nullptr, 0, &below, 0xB0FF8040u);
      }
    }
  };
  scene.steps.push_back([=](Replay& r) {
    r.AlphaBlendTextureTimesDiffuse();
    draws(r, 0);
  });
  scene.steps.push_back([=](Replay& r) {
    rewrite(r, [](int x, int) { return x % 2 ? 0xFFu : 0x90u; });
    draws(r, 1);
  });
  scene.steps.push_back([=](Replay& r) {
    rewrite(r, [](int x, int y) { return x >= 21 + y % 3 ? 0u : 0xFFu; });
    draws(r, 2);
  });
  ExpectSameBytes(scene, "see-through parts");
}

// Pixels that drawn draws use change or are read in the middle of a scene:
// a texture drawn from is locked and rewritten, a texture drawn from is
// released, a texture drawn into is then drawn from, the back buffer drawn
// into is copied from. Drawn in bands, each must see what one thread sees.
TEST_F(D3dFastPathTest, ScenesThatChangeOrReadTheirPixelsMidwayDrawTheSameBytes) {
  SceneMaker maker(4242);
  Scene scene = PlainScene(64, 48, 0x33);
  TextureFields picture{D3DFMT_A8R8G8B8, 20, 16, {}}, other = picture;
  for (int i = 0; i < 20 * 16; ++i) picture.argb.push_back(maker.Bits() | (i % 4 ? 0xFF000000u : 0));
  for (int i = 0; i < 20 * 16; ++i) other.argb.push_back(maker.Bits() | 0x80000000u);
  TextureFields narrow = other;
  narrow.format = D3DFMT_A4R4G4B4;
  scene.textures = {picture, narrow};
  auto scatter = [&maker](int count, uint32_t colour) {
    std::vector<D3DXVECTOR2> at;
    for (int i = 0; i < count; ++i) at.emplace_back(static_cast<float>(maker.Int(-8, 56)), static_cast<float>(maker.Int(-8, 40)));
    return [at, colour](Replay& r, IDirect3DTexture8* texture) {
      for (const D3DXVECTOR2& p : at) r.sprite->Draw(texture, nullptr, nullptr, nullptr, 0, &p, colour);
    };
  };
  auto first = scatter(6, 0xFFFFFFFFu), second = scatter(6, 0xC0FFC080u), third = scatter(4, 0xFFFFFFFFu);
  scene.steps.push_back([=](Replay& r) {
    r.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030u, 1.0f, 0);
    r.AlphaBlendTextureTimesDiffuse();
    first(r, r.textures[0]);
    first(r, r.textures[1]);
  });
  scene.steps.push_back([=](Replay& r) {  // both textures rewritten: the draws above keep the old texels
    for (IDirect3DTexture8* t : r.textures) {
      D3DLOCKED_RECT locked;
      ASSERT_EQ(t->LockRect(0, &locked, nullptr, 0), D3D_OK);
      for (int y = 0; y < 16; ++y) memset(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, 0x9C + y, 20 * 2);
      t->UnlockRect(0);
    }
    second(r, r.textures[0]);
    second(r, r.textures[1]);
  });
  scene.steps.push_back([=](Replay& r) {  // a texture released right after its draws
    IDirect3DTexture8* gone = nullptr;
    ASSERT_EQ(r.device->CreateTexture(20, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &gone), D3D_OK);
    D3DLOCKED_RECT locked;
    gone->LockRect(0, &locked, nullptr, 0);
    for (int y = 0; y < 16; ++y) memset(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, 0xE7 - y * 5, 20 * 4);
    gone->UnlockRect(0);
    third(r, gone);
    gone->Release();
  });
  scene.steps.push_back([=](Replay& r) {  // drawn into, then drawn from; the back buffer copied from
    IDirect3DSurface8* bb = nullptr;
    r.device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    IDirect3DTexture8* light = nullptr;
    IDirect3DTexture8* copy = nullptr;
    ASSERT_EQ(r.device->CreateTexture(32, 24, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &light), D3D_OK);
    ASSERT_EQ(r.device->CreateTexture(32, 24, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &copy), D3D_OK);
    IDirect3DSurface8* lightLevel = nullptr;
    IDirect3DSurface8* copyLevel = nullptr;
    light->GetSurfaceLevel(0, &lightLevel);
    copy->GetSurfaceLevel(0, &copyLevel);
    r.device->SetRenderTarget(lightLevel, nullptr);
    r.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80FF8000u, 1.0f, 0);
    D3DXVECTOR2 at(4, 3);
    r.sprite->Draw(r.textures[0], nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
    r.device->SetRenderTarget(bb, nullptr);
    D3DXVECTOR2 stretch(1.5f, 1.75f), where(10, 5);
    r.sprite->Draw(light, nullptr, &stretch, nullptr, 0, &where, 0xFFFFFFFFu);
    // Drawn into again as before, after it was drawn from (finished on its own), then drawn from again.
    r.device->SetRenderTarget(lightLevel, nullptr);
    D3DXVECTOR2 again(14, 9), there(34, 2);
    r.sprite->Draw(r.textures[0], nullptr, nullptr, nullptr, 0, &again, 0xFFFFFFFFu);
    r.device->SetRenderTarget(bb, nullptr);
    r.sprite->Draw(light, nullptr, nullptr, nullptr, 0, &there, 0xFFFFFFFFu);
    RECT from{16, 10, 48, 34};
    POINT to{0, 0};
    ASSERT_EQ(r.device->CopyRects(bb, &from, 1, copyLevel, &to), D3D_OK);
    D3DXVECTOR2 back(30, 20);
    r.sprite->Draw(copy, nullptr, nullptr, nullptr, 0, &back, 0xA0FFFFFFu);
    r.device->SetTexture(0, nullptr);
    lightLevel->Release();
    copyLevel->Release();
    light->Release();
    copy->Release();
    bb->Release();
  });
  scene.steps.push_back([=](Replay& r) {  // a map read on its own between two draws into it alike
    IDirect3DSurface8* bb = nullptr;
    r.device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    IDirect3DTexture8* map = nullptr;
    ASSERT_EQ(r.device->CreateTexture(32, 24, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &map), D3D_OK);
    IDirect3DSurface8* level = nullptr;
    map->GetSurfaceLevel(0, &level);
    D3DXVECTOR2 left(2, 30), first(1, 1), second(12, 6), shown(40, 20);
    r.sprite->Draw(r.textures[0], nullptr, nullptr, nullptr, 0, &left, 0xFFFFFFFFu);  // the back buffer's draws wait
    r.device->SetRenderTarget(level, nullptr);
    r.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    r.sprite->Draw(r.textures[0], nullptr, nullptr, nullptr, 0, &first, 0xFFFFFFFFu);
    level->Texels();  // its draws are drawn, the back buffer's still wait
    r.sprite->Draw(r.textures[0], nullptr, nullptr, nullptr, 0, &second, 0xFFFFFFFFu);
    r.device->SetRenderTarget(bb, nullptr);
    r.sprite->Draw(map, nullptr, nullptr, nullptr, 0, &shown, 0xFFFFFFFFu);
    r.device->SetTexture(0, nullptr);
    level->Release();
    map->Release();
    bb->Release();
  });
  ExpectSameBytes(scene, "changing scene");
}

// A frame of more draws than a chunk of the bands' list holds (the workers
// draw it while it is recorded, across the chunks' seams), with a texture
// the frame draws rewritten in the middle of the second chunk.
TEST_F(D3dFastPathTest, AFrameOfMoreDrawsThanAChunkDrawsTheSameBytes) {
  SceneMaker maker(977);
  Scene scene = PlainScene(96, 80, 0x5A);
  TextureFields picture{D3DFMT_A4R4G4B4, 12, 10, {}};
  for (int i = 0; i < 12 * 10; ++i) picture.argb.push_back(maker.Bits() | (i % 5 ? 0xF0000000u : 0));
  scene.textures = {picture};
  constexpr int kDraws = static_cast<int>(platform::d3d::D3dBands::kChunkCommands) * 2 + 200;
  std::vector<std::pair<D3DXVECTOR2, uint32_t>> at;
  for (int i = 0; i < kDraws; ++i) {
    at.push_back({D3DXVECTOR2(static_cast<float>(maker.Int(-10, 94)), static_cast<float>(maker.Int(-8, 78))),
                  maker.Chance(50) ? 0xFFFFFFFFu : maker.Bits() | 0x80000000u});
  }
  auto draws = [at](Replay& r, int from, int to) {
    for (int i = from; i < to; ++i) r.sprite->Draw(r.textures[0], nullptr, nullptr, nullptr, 0, &at[i].first, at[i].second);
  };
  constexpr int kRewrite = static_cast<int>(platform::d3d::D3dBands::kChunkCommands) + 100;
  scene.steps.push_back([=](Replay& r) {
    r.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040u, 1.0f, 0);
    r.AlphaBlendTextureTimesDiffuse();
    draws(r, 0, kRewrite);
  });
  scene.steps.push_back([=](Replay& r) {  // the draws above keep the old texels
    D3DLOCKED_RECT locked;
    ASSERT_EQ(r.textures[0]->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int y = 0; y < 10; ++y) memset(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, 0x3C + y * 17, 12 * 2);
    r.textures[0]->UnlockRect(0);
    draws(r, kRewrite, kDraws);
  });
  ExpectSameBytes(scene, "long frame");
}

// Frames one after another: each draw takes its own state, whichever states
// the frame before drew with (the bands keep their lists' room from frame to
// frame). The third frame draws more than the first, with pictures the
// first did not draw, after one it did.
TEST_F(D3dFastPathTest, FramesOneAfterAnotherDrawTheSameBytes) {
  SceneMaker maker(31);
  Scene scene = PlainScene(40, 32, 0x21);
  for (int i = 0; i < 4; ++i) scene.textures.push_back(TextureFields{D3DFMT_A8R8G8B8, 16, 12, {}});
  for (TextureFields& t : scene.textures) {
    for (int i = 0; i < 16 * 12; ++i) t.argb.push_back(maker.Bits() | (i % 3 ? 0xFF000000u : 0x40000000u));
  }
  auto frame = [](Replay& r, std::initializer_list<int> pictures) {
    r.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF405060u, 1.0f, 0);
    r.AlphaBlendTextureTimesDiffuse();
    float x = 2;
    for (int p : pictures) {
      D3DXVECTOR2 at(x, x / 2);
      r.sprite->Draw(r.textures[p], nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
      x += 5;
    }
  };
  auto next = [](Replay& r) {
    r.sprite->End();
    r.device->EndScene();
    r.device->BeginScene();
    r.sprite->Begin();
  };
  scene.steps.push_back([=](Replay& r) { frame(r, {0, 1}); });
  scene.steps.push_back([=](Replay& r) {
    next(r);
    frame(r, {1});
  });
  scene.steps.push_back([=](Replay& r) {
    next(r);
    frame(r, {0, 2, 3});
  });
  ExpectSameBytes(scene, "frames");
}

// Many frames one after another on 2 and 4 threads, each drawn over the one
// before: the bands learn from frame to frame how many rows each worker
// draws while a frame is recorded, so the frames split their rows in many
// ways (on a target whose height is not a multiple of the steps). Every
// frame's pixels are compared with one thread's.
TEST_F(D3dFastPathTest, FramesWhileTheBandsLearnTheirRowsDrawTheSameBytes) {
  SceneMaker maker(4242);
  constexpr int kWidth = 120, kHeight = 203, kFrames = 30, kDraws = 300;
  Scene scene = PlainScene(kWidth, kHeight, 0x44);
  for (int i = 0; i < 3; ++i) scene.textures.push_back(TextureFields{D3DFMT_A8R8G8B8, 24, 40, {}});
  for (TextureFields& t : scene.textures) {
    for (int i = 0; i < 24 * 40; ++i) t.argb.push_back(maker.Bits() | (i % 4 ? 0x90000000u : 0xFF000000u));
  }
  std::vector<std::pair<D3DXVECTOR2, int>> at;
  for (int i = 0; i < kFrames * kDraws; ++i) {
    at.push_back({D3DXVECTOR2(static_cast<float>(maker.Int(-20, 116)), static_cast<float>(maker.Int(-30, 200))),
                  maker.Int(0, 2)});
  }
  auto frames = std::make_shared<std::vector<std::vector<uint8_t>>>();
  scene.steps.push_back([=](Replay& r) {
    IDirect3DSurface8* bb = nullptr;
    r.device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    r.AlphaBlendTextureTimesDiffuse();
    for (int f = 0; f < kFrames; ++f) {
      for (int i = f * kDraws; i < (f + 1) * kDraws; ++i) {
        r.sprite->Draw(r.textures[at[i].second], nullptr, nullptr, nullptr, 0, &at[i].first, 0xFFFFFFFFu);
      }
      r.sprite->End();
      r.device->EndScene();
      D3DLOCKED_RECT locked;
      ASSERT_EQ(bb->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
      const uint8_t* bits = static_cast<const uint8_t*>(locked.pBits);
      frames->emplace_back(bits, bits + static_cast<size_t>(locked.Pitch) * kHeight);
      bb->UnlockRect();
      r.device->BeginScene();
      r.sprite->Begin();
    }
    bb->Release();
  });
  Draw(scene, RasterKernels::kGeneral);
  std::vector<std::vector<uint8_t>> one = std::move(*frames);
  ASSERT_EQ(one.size(), static_cast<size_t>(kFrames));
  for (int threads : {2, 4}) {
    frames->clear();
    Draw(scene, RasterKernels::kGeneral, threads);
    ASSERT_EQ(frames->size(), one.size());
    for (int f = 0; f < kFrames; ++f) {
      const std::vector<uint8_t>& bands = (*frames)[f];
      size_t byte = std::mismatch(bands.begin(), bands.end(), one[f].begin()).first - bands.begin();
      ASSERT_EQ(byte, bands.size()) << threads << " threads, frame " << f << ": byte " << byte << " (row "
                                    << byte / (kWidth * 4) << ")";
    }
  }
}

// The kernels themselves: SSE2 and AVX2 against portable, and a constant
// source against a row of it, for every factor pair, with and without colour,
// alpha test and alpha in the target, over rows of every length up to a few
// groups of eight.
TEST(D3dRowKernels, SimdAndPortableAndConstantAgree) {
  if (!platform::d3d::HaveSse2Kernels()) GTEST_SKIP() << "portable build";
  std::vector<RasterKernels> simd{RasterKernels::kSse2};
  if (platform::d3d::HaveAvx2Kernels()) simd.push_back(RasterKernels::kAvx2);
  std::mt19937 rng(7);
  auto pixel = [&rng]() {
    uint32_t c = static_cast<uint32_t>(rng());
    int alpha = static_cast<int>(rng() % 4);  // transparent and opaque groups are common
    return alpha == 0 ? c & 0x00FFFFFFu : alpha == 1 ? c | 0xFF000000u : c;
  };
  for (DWORD src = 0; src <= 14; ++src) {
    for (DWORD dst = 0; dst <= 14; ++dst) {
      platform::d3d::RowSetup rs;
      rs.srcBlend = src;
      rs.destBlend = dst;
      rs.modulate = rng() % 2;
      rs.color = rng() % 3 ? static_cast<uint32_t>(rng()) : 0xFFFFFFFFu;
      rs.alphaTest = rng() % 3 == 0;
      rs.alphaFunc = 1 + rng() % 8;
      rs.alphaRef = rng() % 256;
      rs.fill = rng() % 2 ? 0xFF000000u : 0;
      auto portable = platform::d3d::ChooseRowKernel(rs, RasterKernels::kPortable);
      for (int n = 0; n <= 27; ++n) {
        std::vector<uint32_t> source(n), target(n);
        for (int i = 0; i < n; ++i) {
          source[i] = pixel();
          target[i] = static_cast<uint32_t>(rng());
        }
        if (n > 16) {  // a transparent group of eight, then an opaque one
          std::fill(source.begin(), source.begin() + 8, source[0] & 0x00FFFFFFu);
          std::fill(source.begin() + 8, source.begin() + 16, source[8] | 0xFF000000u);
        }
        std::vector<uint32_t> a = target, same(n, source.empty() ? 0 : source[0]), c = target, d = target;
        portable.Row(source.data(), a.data(), n);
        portable.Row(same.data(), c.data(), n);
        portable.Constant(same.empty() ? 0 : same[0], d.data(), n);
        ASSERT_EQ(c, d) << src << "/" << dst << " constant, n " << n;
        for (RasterKernels kernels : simd) {
          auto fast = platform::d3d::ChooseRowKernel(rs, kernels);
          std::vector<uint32_t> b = target, e = target;
          fast.Row(source.data(), b.data(), n);
          fast.Constant(same.empty() ? 0 : same[0], e.data(), n);
          ASSERT_EQ(a, b) << src << "/" << dst << " kernels " << static_cast<int>(kernels) << " n " << n;
          ASSERT_EQ(c, e) << src << "/" << dst << " kernels " << static_cast<int>(kernels) << " constant, n " << n;
        }
      }
    }
  }
}

// The 16-bit conversions: every R5G6B5 and A4R4G4B4 value widened, and colours
// narrowed with and without the dither at every phase of its pattern, SSE2
// against portable.
TEST(D3dRowKernels, NarrowConversionsAgree) {
  if (!platform::d3d::HaveSse2Kernels()) GTEST_SKIP() << "portable build";
  std::vector<uint16_t> all(65536 + 3);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(all.data());
  int n = static_cast<int>(all.size());
  std::vector<uint32_t> portable(n), sse2(n);
  for (D3DFORMAT format : {D3DFMT_R5G6B5, D3DFMT_A4R4G4B4}) {
    platform::d3d::NarrowRowToArgb(format, bytes, portable.data(), n, RasterKernels::kPortable);
    platform::d3d::NarrowRowToArgb(format, bytes, sse2.data(), n, RasterKernels::kSse2);
    ASSERT_EQ(portable, sse2) << "format " << format;
  }
  std::mt19937 rng(11);
  std::vector<uint32_t> colours(1003);
  for (uint32_t& c : colours) c = rng() % 5 ? static_cast<uint32_t>(rng()) : (rng() % 2 ? 0xFFFAFBFCu : 0x00030201u);
  for (bool dither : {false, true}) {
    for (int phase = 0; phase < 8; ++phase) {
      std::vector<uint8_t> a(2 * colours.size()), b(a.size());
      int count = static_cast<int>(colours.size());
      platform::d3d::ArgbToNarrowRow(D3DFMT_R5G6B5, dither, phase, phase / 2, colours.data(), a.data(), count,
                                     RasterKernels::kPortable);
      platform::d3d::ArgbToNarrowRow(D3DFMT_R5G6B5, dither, phase, phase / 2, colours.data(), b.data(), count,
                                     RasterKernels::kSse2);
      ASSERT_EQ(a, b) << "dither " << dither << " phase " << phase;
    }
  }
}

// A row's spans: its first and last texels that show, and the earliest of its
// longest runs of opaque texels. Rows written as alphas ('.' 0, '+' 128,
// '#' 255), runs placed across and at the ends of the 16-texel blocks the rows
// are read in; a row with nothing showing has every bound at its end.
TEST(D3dRowKernels, AlphaSpansFindTheShownTexelsAndTheLongestOpaqueRun) {
  struct Case {
    std::string row;
    platform::d3d::AlphaSpan want;
  };
  const std::string ones(16, '#');
  const std::vector<Case> cases = {
      {"", {0, 0, 0, 0}},
      {"....", {4, 4, 4, 4}},
      {std::string(37, '.'), {37, 37, 37, 37}},
      {"..++..", {2, 4, 2, 2}},
      {ones, {0, 16, 0, 16}},
      {ones + ones + "#", {0, 33, 0, 33}},
      {"..##+###+##..", {2, 11, 5, 8}},
      {"##+##+..", {0, 6, 0, 2}},
      {std::string(14, '.') + "####" + std::string(14, '+') + "#####", {14, 37, 32, 37}},
      {std::string(15, '+') + std::string(17, '#') + "+" + std::string(17, '#'), {0, 50, 15, 32}},
      {std::string(31, '.') + "+" + std::string(40, '.'), {31, 32, 31, 31}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> texels;
    for (char a : c.row) texels.push_back((a == '#' ? 0xFF000000u : a == '+' ? 0x80000000u : 0u) | 0x123456u);
    platform::d3d::AlphaSpan got{1, 2, 3, 4};
    platform::d3d::FindAlphaSpans(texels.data(), static_cast<int>(texels.size()), 1, 0, &got);
    EXPECT_EQ(std::vector<int>({got.first, got.end, got.opaqueFirst, got.opaqueEnd}),
              std::vector<int>({c.want.first, c.want.end, c.want.opaqueFirst, c.want.opaqueEnd}))
        << "row \"" << c.row << "\"";
  }
  // Rows of a picture read with its pitch, each row its own spans.
  std::vector<uint32_t> picture(3 * 40, 0);
  for (int x = 5; x < 20; ++x) picture[x] = 0xFF000000u;
  for (int x = 0; x < 3; ++x) picture[2 * 40 + x] = 0x01000000u;
  platform::d3d::AlphaSpan rows[3];
  platform::d3d::FindAlphaSpans(picture.data(), 21, 3, 40, rows);
  EXPECT_EQ(std::vector<int>({rows[0].first, rows[0].end, rows[0].opaqueFirst, rows[0].opaqueEnd}),
            std::vector<int>({5, 20, 5, 20}));
  EXPECT_EQ(std::vector<int>({rows[1].first, rows[1].end}), std::vector<int>({21, 21}));
  EXPECT_EQ(std::vector<int>({rows[2].first, rows[2].end, rows[2].opaqueFirst, rows[2].opaqueEnd}),
            std::vector<int>({0, 3, 0, 0}));
}

namespace {
// A picture `w` x `h`: alpha 0 outside columns [a, b), opaque inside.
std::vector<uint32_t> Band(int w, int h, int a, int b, uint32_t rgb) {
  std::vector<uint32_t> v;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v.push_back((x >= a && x < b ? 0xFF000000u : 0u) | ((rgb + x * 7 + y * 13) & 0xFFFFFF));
  return v;
}

// Writes a picture into a surface through a lock.
void Fill(IDirect3DSurface8* s, const std::vector<uint32_t>& argb) {
  D3DSURFACE_DESC d;
  s->GetDesc(&d);
  D3DLOCKED_RECT l;
  ASSERT_EQ(s->LockRect(&l, nullptr, 0), D3D_OK);
  for (UINT y = 0; y < d.Height; ++y)
    platform::d3d::RowFromArgb(d.Format, argb.data() + y * d.Width, static_cast<uint8_t*>(l.pBits) + y * l.Pitch,
                               d.Width);
  s->UnlockRect();
}

// A target wide enough for the see-through columns to be used, and one opaque
// picture to draw into the textures the steps make.
Scene WideScene() {
  Scene scene;
  scene.width = 128;
  scene.height = 48;
  scene.initial.assign(scene.width * scene.height * 4, 0x5A);
  scene.textures = {TextureFields{D3DFMT_A8R8G8B8, 16, 8, std::vector<uint32_t>(16 * 8, 0xFF3366CCu)}};
  return scene;
}
}  // namespace

// A texture drawn into between its draws: its see-through columns move each
// time (targets wider than the rows the kernels take in one piece).
TEST_F(D3dFastPathTest, TexturesDrawnIntoAndThenDrawnDrawTheSameBytes) {
  for (D3DFORMAT fmt : {D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5}) {
    Scene scene = WideScene();
    scene.steps.push_back([fmt](Replay& r) {
      IDirect3DSurface8* bb = nullptr;
      r.device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
      IDirect3DTexture8* t = nullptr;
      if (r.device->CreateTexture(64, 8, 1, D3DUSAGE_RENDERTARGET, fmt, D3DPOOL_DEFAULT, &t) != D3D_OK) {
        bb->Release();
        return;
      }
      IDirect3DSurface8* lv = nullptr;
      t->GetSurfaceLevel(0, &lv);
      r.AlphaBlendTextureTimesDiffuse();
      float ys[] = {0, 10, 20, 30};
      float xs[] = {4, 44, 20, 4};
      for (int i = 0; i < 4; ++i) {
        r.device->SetRenderTarget(lv, nullptr);
        r.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000u, 1.0f, 0);
        D3DXVECTOR2 at(xs[i], 0);
        r.sprite->Draw(r.textures[0], nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
        r.device->SetRenderTarget(bb, nullptr);
        D3DXVECTOR2 shown(8, ys[i]);
        r.sprite->Draw(t, nullptr, nullptr, nullptr, 0, &shown, 0xFFFFFFFFu);
        D3DXVECTOR2 shown2(40, ys[i] + 2);
        r.sprite->Draw(t, nullptr, nullptr, nullptr, 0, &shown2, 0xC0FFFFFFu);
      }
      r.device->SetTexture(0, nullptr);
      lv->Release();
      t->Release();
      bb->Release();
    });
    ExpectSameBytes(scene, "render to texture");
  }
}

// Rectangles copied into a drawn texture, and a texture updated whole and then
// in part from memory, change its see-through columns between draws.
TEST_F(D3dFastPathTest, TexturesCopiedIntoAndUpdatedDrawTheSameBytes) {
  for (D3DFORMAT fmt : {D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4}) {
    Scene scene = WideScene();
    scene.steps.push_back([fmt](Replay& r) {
      r.AlphaBlendTextureTimesDiffuse();
      // A copy into a managed texture's level.
      IDirect3DTexture8* t = nullptr;
      ASSERT_EQ(r.device->CreateTexture(64, 8, 1, 0, fmt, D3DPOOL_MANAGED, &t), D3D_OK);
      IDirect3DSurface8* lv = nullptr;
      t->GetSurfaceLevel(0, &lv);
      Fill(lv, Band(64, 8, 2, 20, 0x102030));
      IDirect3DSurface8* img = nullptr;
      ASSERT_EQ(r.device->CreateImageSurface(64, 8, fmt, &img), D3D_OK);
      Fill(img, Band(64, 8, 30, 62, 0x804020));
      D3DXVECTOR2 a(4, 0), b(4, 10);
      r.sprite->Draw(t, nullptr, nullptr, nullptr, 0, &a, 0xFFFFFFFFu);
      RECT from{24, 0, 64, 8};
      POINT to{24, 0};
      ASSERT_EQ(r.device->CopyRects(img, &from, 1, lv, &to), D3D_OK);
      r.sprite->Draw(t, nullptr, nullptr, nullptr, 0, &b, 0xFFFFFFFFu);
      // An update from memory into a texture of the default pool.
      IDirect3DTexture8* sys = nullptr;
      IDirect3DTexture8* vid = nullptr;
      ASSERT_EQ(r.device->CreateTexture(64, 8, 1, 0, fmt, D3DPOOL_SYSTEMMEM, &sys), D3D_OK);
      ASSERT_EQ(r.device->CreateTexture(64, 8, 1, 0, fmt, D3DPOOL_DEFAULT, &vid), D3D_OK);
      IDirect3DSurface8* s0 = nullptr;
      sys->GetSurfaceLevel(0, &s0);
      Fill(s0, Band(64, 8, 0, 16, 0x203040));
      ASSERT_EQ(r.device->UpdateTexture(sys, vid), D3D_OK);
      D3DXVECTOR2 c(4, 20), d(4, 30);
      r.sprite->Draw(vid, nullptr, nullptr, nullptr, 0, &c, 0xFFFFFFFFu);
      D3DLOCKED_RECT l;
      RECT part{0, 2, 64, 5};
      ASSERT_EQ(s0->LockRect(&l, &part, 0), D3D_OK);  // only rows 2-4 change
      auto band = Band(64, 3, 40, 64, 0x405060);
      for (int y = 0; y < 3; ++y)
        platform::d3d::RowFromArgb(fmt, band.data() + y * 64, static_cast<uint8_t*>(l.pBits) + y * l.Pitch, 64);
      s0->UnlockRect();
      ASSERT_EQ(r.device->UpdateTexture(sys, vid), D3D_OK);
      r.sprite->Draw(vid, nullptr, nullptr, nullptr, 0, &d, 0xFFFFFFFFu);
      r.device->SetTexture(0, nullptr);
      s0->Release();
      sys->Release();
      vid->Release();
      img->Release();
      lv->Release();
      t->Release();
    });
    ExpectSameBytes(scene, "copy and update");
  }
}

// Two draws whose states differ in one render or stage state, in disjoint
// places: each draw shows its own state whichever comes first, on every path
// (the program and kernels chosen for one draw are not the next one's when a
// state they depend on changed). Each draw is a sprite (an aligned quad) and
// a triangle strip of a picture with see-through and opaque texels.
TEST_F(D3dFastPathTest, EachDrawTakesItsOwnStateAfterADrawWithAnother) {
  struct State {
    bool stage;  // a texture stage state of `index`, else a render state
    DWORD index, type, value;
  };
  auto rs = [](D3DRENDERSTATETYPE type, DWORD value) { return State{false, 0, static_cast<DWORD>(type), value}; };
  auto ts = [](DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    return State{true, stage, static_cast<DWORD>(type), value};
  };
  struct Case {
    std::vector<State> common;
    State first, second;
  };
  const std::vector<State> none;
  const std::vector<State> tested = {rs(D3DRS_ALPHATESTENABLE, TRUE), rs(D3DRS_ALPHAFUNC, D3DCMP_GREATER),
                                     rs(D3DRS_ALPHAREF, 0x80)};
  const std::vector<State> stage1 = {ts(1, D3DTSS_COLOROP, D3DTOP_ADD), ts(1, D3DTSS_COLORARG1, D3DTA_TFACTOR),
                                     ts(1, D3DTSS_COLORARG2, D3DTA_CURRENT), ts(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2),
                                     ts(1, D3DTSS_ALPHAARG1, D3DTA_TFACTOR), ts(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT)};
  const Case cases[] = {
      {none, rs(D3DRS_ALPHABLENDENABLE, TRUE), rs(D3DRS_ALPHABLENDENABLE, FALSE)},
      {none, rs(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA), rs(D3DRS_SRCBLEND, D3DBLEND_ONE)},
      {none, rs(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA), rs(D3DRS_DESTBLEND, D3DBLEND_ONE)},
      {{tested[1], tested[2]}, rs(D3DRS_ALPHATESTENABLE, FALSE), rs(D3DRS_ALPHATESTENABLE, TRUE)},
      {tested, rs(D3DRS_ALPHAFUNC, D3DCMP_GREATER), rs(D3DRS_ALPHAFUNC, D3DCMP_LESS)},
      {tested, rs(D3DRS_ALPHAREF, 0x40), rs(D3DRS_ALPHAREF, 0xC0)},
      {none, ts(0, D3DTSS_COLOROP, D3DTOP_MODULATE), ts(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1)},
      {none, ts(0, D3DTSS_COLORARG1, D3DTA_TEXTURE), ts(0, D3DTSS_COLORARG1, D3DTA_TFACTOR)},
      {none, ts(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE), ts(0, D3DTSS_COLORARG2, D3DTA_TFACTOR)},
      {none, ts(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), ts(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2)},
      {none, ts(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE), ts(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR)},
      {none, ts(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE), ts(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR)},
      {none, ts(1, D3DTSS_COLOROP, D3DTOP_DISABLE), ts(1, D3DTSS_COLOROP, D3DTOP_ADD)},
      {stage1, ts(1, D3DTSS_COLORARG1, D3DTA_TFACTOR), ts(1, D3DTSS_COLORARG1, D3DTA_DIFFUSE)},
      {stage1, ts(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2), ts(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1)},
  };
  TextureFields picture{D3DFMT_A8R8G8B8, 12, 12, {}};
  for (int i = 0; i < 144; ++i) {
    uint32_t alpha = i % 12 < 3 ? 0 : i % 12 > 8 ? 255 : static_cast<uint32_t>(i * 37) & 255;
    picture.argb.push_back(alpha << 24 | (static_cast<uint32_t>(i) * 0x030507u & 0xFFFFFFu));
  }
  // A draw of the case's state at column x: the usual picture draw, then the case's states.
  auto draw = [](const Case& c, const State& own, float x) {
    return [c, own, x](Replay& r) {
      r.AlphaBlendTextureTimesDiffuse();
      r.device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80406080u);
      r.device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
      r.device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
      r.device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
      std::vector<State> states = c.common;
      states.push_back(own);
      for (const State& s : states) {
        if (s.stage) {
          r.device->SetTextureStageState(s.index, static_cast<D3DTEXTURESTAGESTATETYPE>(s.type), s.value);
        } else {
          r.device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(s.type), s.value);
        }
      }
      D3DXVECTOR2 at(x, 2);
      r.sprite->Draw(r.textures[0], nullptr, nullptr, nullptr, 0, &at, 0xC0A06040u);
      r.device->SetTexture(0, r.textures[0]);
      Vertex28 v[4] = {{x, 18, 0.5f, 1, 0xC0A06040u, 0, 0},
                       {x + 12, 18, 0.5f, 1, 0xC0A06040u, 1, 0},
                       {x, 30, 0.5f, 1, 0xC0A06040u, 0, 1},
                       {x + 12, 30, 0.5f, 1, 0xC0A06040u, 1, 1}};
      r.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vertex28));
    };
  };
  const std::pair<RasterKernels, int> kPaths[] = {{RasterKernels::kGeneral, 1}, {RasterKernels::kPortable, 1},
                                                  {RasterKernels::kSse2, 1},    {RasterKernels::kSse2, 3},
                                                  {RasterKernels::kAvx2, 1},    {RasterKernels::kAvx2, 3}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Scene ab, ba;
    ab.width = ba.width = 32;
    ab.height = ba.height = 32;
    for (int b = 0; b < 32 * 32 * 4; ++b) ab.initial.push_back(static_cast<uint8_t>(b * 7 + b / 128));
    ba.initial = ab.initial;
    ab.textures = ba.textures = {picture};
    ab.steps = {draw(c, c.first, 2), draw(c, c.second, 18)};
    ba.steps = {draw(c, c.second, 18), draw(c, c.first, 2)};
    for (auto [kernels, threads] : kPaths) {
      if (kernels == RasterKernels::kAvx2 && !platform::d3d::HaveAvx2Kernels()) continue;
      EXPECT_EQ(Draw(ab, kernels, threads), Draw(ba, kernels, threads))
          << "case " << i << ", kernels " << static_cast<int>(kernels) << " on " << threads << " threads";
    }
  }
}
