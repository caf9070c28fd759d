// A world frame of the game at 1024 x 768 through the software device, and the
// same compositing through pixman, which must give the same pixels: 425 floor
// tiles of 64 x 32, 300 figures of 64 x 96 drawn see-through, 2,000 glyphs of
// 12 x 12 in several colours, then a full-screen multiply by the light colour.
// Each device benchmark also reports the best frame of both and their ratio.
//
// The pictures are the renderer's A4R4G4B4. Figures have one-bit alpha, glyphs
// sixteen levels: for those the device's rules (texel times colour, then the
// alpha blend, every product rounded) and pixman's premultiplied OVER give the
// same bytes, which the set-up checks.
#include "D3dBenchDevice.h"
#include "platform/win32/Clock.h"

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// A picture as the renderer uploads it, 16 bits a pixel.
struct Picture {
  int width, height;
  std::vector<uint16_t> pixels;  // A4R4G4B4
};

uint32_t Lcg(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

Picture MakePicture(int width, int height, const std::function<uint16_t(int, int)>& pixel) {
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) p.pixels.push_back(pixel(x, y));
  }
  return p;
}

// A floor tile: opaque, a pattern of its own.
Picture FloorTile(int variant) {
  return MakePicture(64, 32, [variant](int x, int y) {
    return static_cast<uint16_t>(0xF000 | ((x * 3 + variant) & 15) << 8 | ((y + variant * 5) & 15) << 4 | ((x ^ y) & 15));
  });
}

// A figure: a body and a head on a transparent ground, one-bit alpha.
Picture Figure(int variant) {
  return MakePicture(64, 96, [variant](int x, int y) {
    int bx = x - 32, by = y - 60, hx = x - 32, hy = y - 22;
    bool body = bx * bx * 9 + by * by * 4 < 24 * 24 * 9;
    bool head = hx * hx + hy * hy < (14 + variant) * (14 + variant);
    if (!body && !head) return static_cast<uint16_t>((x * 7 + y) & 0x0FFF);  // colour under alpha 0
    return static_cast<uint16_t>(0xF000 | ((variant * 3 + y / 6) & 15) << 8 | ((x / 4) & 15) << 4 | (variant + 6));
  });
}

// 16 x 16 glyphs of 12 x 12: white ink, sixteen levels of coverage.
Picture GlyphAtlas() {
  return MakePicture(192, 192, [](int x, int y) {
    int gx = x % 12, gy = y % 12, code = (y / 12) * 16 + x / 12;
    int ink = ((gx * 5 + gy * 3 + code) % 11) < 5 && gx > 1 && gx < 11 && gy > 0 && gy < 11 ? 15 : (gx + gy + code) % 4;
    return static_cast<uint16_t>(ink << 12 | 0x0FFF);
  });
}

IDirect3DTexture8* DeviceTexture(IDirect3DDevice8* device, const Picture& p, D3DFORMAT format = D3DFMT_A4R4G4B4) {
  IDirect3DTexture8* tex = nullptr;
  device->CreateTexture(p.width, p.height, 1, 0, format, D3DPOOL_MANAGED, &tex);
  D3DLOCKED_RECT locked;
  tex->LockRect(0, &locked, nullptr, 0);
  for (int y = 0; y < p.height; ++y) {
    memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, p.pixels.data() + y * p.width, p.width * 2);
  }
  tex->UnlockRect(0);
  return tex;
}

inline uint32_t Mul8(uint32_t a, uint32_t b) { return platform::d3d::Mul8(a, b); }

// The picture as pixman takes it: premultiplied a8r8g8b8 (or its alpha alone).
struct PixmanPicture {
  std::vector<uint32_t> bits;
  pixman_image_t* image = nullptr;
  PixmanPicture(const Picture& p, bool alphaOnly) {
    int stride = alphaOnly ? (p.width + 3) / 4 * 4 : p.width * 4;
    bits.assign(stride / 4 * p.height, 0);
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        uint32_t v = p.pixels[y * p.width + x], a = (v >> 12) * 17;
        if (alphaOnly) {
          reinterpret_cast<uint8_t*>(bits.data())[y * stride + x] = static_cast<uint8_t>(a);
        } else {
          uint32_t r = Mul8(((v >> 8) & 15) * 17, a), g = Mul8(((v >> 4) & 15) * 17, a), b = Mul8((v & 15) * 17, a);
          bits[y * p.width + x] = a << 24 | r << 16 | g << 8 | b;
        }
      }
    }
    image = pixman_image_create_bits(alphaOnly ? PIXMAN_a8 : PIXMAN_a8r8g8b8, p.width, p.height, bits.data(), stride);
  }
  ~PixmanPicture() { pixman_image_unref(image); }
  PixmanPicture(const PixmanPicture&) = delete;
  PixmanPicture& operator=(const PixmanPicture&) = delete;
};

pixman_image_t* Solid(uint32_t argb, bool componentAlpha = false) {
  auto wide = [argb](int shift) { return static_cast<uint16_t>(((argb >> shift) & 255) * 0x101); };
  pixman_color_t c{wide(16), wide(8), wide(0), wide(24)};
  pixman_image_t* image = pixman_image_create_solid_fill(&c);
  pixman_image_set_component_alpha(image, componentAlpha);
  return image;
}

// What is drawn where: the same list for both.
struct Placed {
  int picture;
  int x, y;
  RECT source;  // glyphs: the cell in the atlas
  uint32_t color;
};

struct FrameList {
  std::vector<Placed> tiles, figures, glyphs;
  uint32_t light = 0xFFB4A08C;
  FrameList() {
    uint32_t seed = 12345;
    for (int row = 0; row < 25; ++row) {  // scrolled: the edge tiles are cut
      for (int col = 0; col < 17; ++col) tiles.push_back({(row + col) % 4, col * 64 - 21, row * 32 - 13, {}, 0xFFFFFFFF});
    }
    for (int i = 0; i < 300; ++i) {
      figures.push_back({i % 6, static_cast<int>(Lcg(seed) % (kWidth - 32)) - 16,
                         static_cast<int>(Lcg(seed) % (kHeight - 48)) - 24, {}, 0xC8FFFFFF});
    }
    static const uint32_t kInk[] = {0xFFFFFFFF, 0xFFFFE080, 0xFF80FF80, 0xFFFF6040};
    for (int i = 0; i < 2000; ++i) {
      int code = static_cast<int>(Lcg(seed) % 256), line = i / 80;
      RECT cell{(code % 16) * 12, (code / 16) * 12, (code % 16) * 12 + 12, (code / 16) * 12 + 12};
      glyphs.push_back({0, 40 + (i % 80) * 12, 20 + line * 28 + (line % 3) * 5, cell, kInk[(i / 17) % 4]});
    }
  }
};

struct DeviceFrame : BenchDevice {
  std::vector<IDirect3DTexture8*> tiles, figures;
  IDirect3DTexture8* atlas = nullptr;
  IDirect3DTexture8* white = nullptr;
  const FrameList& list;

  explicit DeviceFrame(const FrameList& frame, int threads = 1, unsigned bandMinPixels = 0)
      : BenchDevice(kWidth, kHeight, D3DFMT_X8R8G8B8, threads, bandMinPixels), list(frame) {
    for (int i = 0; i < 4; ++i) tiles.push_back(DeviceTexture(device, FloorTile(i)));
    for (int i = 0; i < 6; ++i) figures.push_back(DeviceTexture(device, Figure(i)));
    atlas = DeviceTexture(device, GlyphAtlas());
    white = DeviceTexture(device, MakePicture(16, 16, [](int, int) { return uint16_t{0xFFFF}; }), D3DFMT_R5G6B5);
  }
  ~DeviceFrame() {
    for (IDirect3DTexture8* t : tiles) t->Release();
    for (IDirect3DTexture8* t : figures) t->Release();
    atlas->Release();
    white->Release();
  }

  void Draw() {
    Record();
    Finish();
  }

  // The game's part of a frame: with bands, the draws are recorded, not drawn.
  void Record() {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    sprite->Begin();
    auto draw = [this](IDirect3DTexture8* texture, const Placed& p, const RECT* source) {
      D3DXVECTOR2 at(static_cast<float>(p.x), static_cast<float>(p.y));
      sprite->Draw(texture, source, nullptr, nullptr, 0, &at, p.color);
    };
    for (const Placed& p : list.tiles) draw(tiles[p.picture], p, nullptr);
    for (const Placed& p : list.figures) draw(figures[p.picture], p, nullptr);
    for (const Placed& p : list.glyphs) draw(atlas, p, &p.source);
    // The light: one white texel stretched over the screen, multiplying.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
    RECT texel{0, 0, 1, 1};
    D3DXVECTOR2 screen(kWidth, kHeight);
    sprite->Draw(white, &texel, &screen, nullptr, 0, nullptr, list.light);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    sprite->End();
  }

  // The end of the scene and the present: with bands, the drawing.
  void Finish() {
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }

  uint32_t Pixel(int x, int y) { return device->m_pBackBuffer->Texels()[y * kWidth + x]; }
};

struct PixmanFrame {
  std::vector<uint32_t> target = std::vector<uint32_t>(kWidth * kHeight);
  pixman_image_t* image;
  std::vector<std::unique_ptr<PixmanPicture>> tiles, figures;
  PixmanPicture atlas{GlyphAtlas(), true};
  pixman_image_t* black = Solid(0xFF000000);
  pixman_image_t* white = Solid(0xFFFFFFFF);
  pixman_image_t* seeThrough = Solid(0xC8000000);
  pixman_image_t* light;
  std::vector<std::pair<uint32_t, pixman_image_t*>> inks;
  const FrameList& list;

  explicit PixmanFrame(const FrameList& frame) : list(frame) {
    image = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, target.data(), kWidth * 4);
    for (int i = 0; i < 4; ++i) tiles.push_back(std::make_unique<PixmanPicture>(FloorTile(i), false));
    for (int i = 0; i < 6; ++i) figures.push_back(std::make_unique<PixmanPicture>(Figure(i), false));
    light = Solid(list.light, true);
    for (const Placed& g : list.glyphs) {
      if (std::none_of(inks.begin(), inks.end(), [&g](const auto& ink) { return ink.first == g.color; })) {
        inks.push_back({g.color, Solid(g.color)});
      }
    }
  }
  ~PixmanFrame() {
    for (auto& ink : inks) pixman_image_unref(ink.second);
    for (pixman_image_t* i : {black, white, seeThrough, light, image}) pixman_image_unref(i);
  }

  pixman_image_t* Ink(uint32_t color) {
    for (auto& ink : inks) {
      if (ink.first == color) return ink.second;
    }
    return white;
  }

  void Draw() {
    pixman_image_composite32(PIXMAN_OP_SRC, black, nullptr, image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    for (const Placed& p : list.tiles) {
      pixman_image_composite32(PIXMAN_OP_OVER, tiles[p.picture]->image, nullptr, image, 0, 0, 0, 0, p.x, p.y, 64, 32);
    }
    for (const Placed& p : list.figures) {
      pixman_image_composite32(PIXMAN_OP_OVER, figures[p.picture]->image, seeThrough, image, 0, 0, 0, 0, p.x, p.y, 64,
                               96);
    }
    for (const Placed& p : list.glyphs) {
      pixman_image_composite32(PIXMAN_OP_OVER, Ink(p.color), atlas.image, image, 0, 0, p.source.left, p.source.top,
                               p.x, p.y, 12, 12);
    }
    // destination times the light colour, channel by channel
    pixman_image_composite32(PIXMAN_OP_IN_REVERSE, white, light, image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  }
};

// The best of a few runs in milliseconds: other work on the machine only adds.
double BestMs(const std::function<void()>& run, int runs = 15) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    int64_t start = platform::PerformanceCounter();
    run();
    double ms = static_cast<double>(platform::PerformanceCounter() - start) * 1000.0 / platform::PerformanceFrequency();
    best = std::min(best, ms);
  }
  return best;
}

// The colour of every pixel (the device's target has no alpha to compare).
bool SamePixels(DeviceFrame& device, const PixmanFrame& pixman, benchmark::State& state) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if ((device.Pixel(x, y) ^ pixman.target[y * kWidth + x]) & 0xFFFFFF) {
        state.SkipWithError("the device and pixman draw different pixels");
        return false;
      }
    }
  }
  return true;
}

// One benchmark's drawing both ways: drawn once each and compared pixel by
// pixel, then the device's timed, then the best run of each reported.
struct Comparison {
  BenchKernels kernels;
  FrameList list;
  DeviceFrame device{list};
  PixmanFrame pixman{list};

  explicit Comparison(const benchmark::State& state) : kernels(state) {}

  void Run(benchmark::State& state, const std::function<void()>& drawDevice, const std::function<void()>& drawPixman,
           int64_t itemsPerRun) {
    drawDevice();
    drawPixman();
    if (!SamePixels(device, pixman, state)) return;
    for (auto _ : state) drawDevice();
    if (itemsPerRun) state.SetItemsProcessed(state.iterations() * itemsPerRun);
    // Turn about, so that a busy moment of the machine slows both alike.
    double d = 1e9, p = 1e9;
    for (int i = 0; i < 30; ++i) {
      d = std::min(d, BestMs(drawDevice, 1));
      p = std::min(p, BestMs(drawPixman, 1));
    }
    state.counters["device_ms"] = d;
    state.counters["pixman_ms"] = p;
    state.counters["x_pixman"] = d / p;
  }
};

void BM_WorldFrame1024x768(benchmark::State& state) {
  Comparison c(state);
  c.Run(state, [&] { c.device.Draw(); }, [&] { c.pixman.Draw(); }, 0);
}
BENCHMARK(BM_WorldFrame1024x768)->ArgName("kernels")->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The world frame on 1, 2 and 4 threads (bands from 2 on) beside the same
// frame on one thread, in one run: the best frame of each and their ratio
// (speedup), after checking both draw the same pixels. The bands only speed
// the frame up on cores nobody else is using: load1, the machine's load
// average at the end, tells whether the figure was taken on idle cores.
// With bands, the game thread's recording is timed twice: while the workers
// draw the frame as it arrives (recording_ms), and with the workers asleep,
// the frame drawn at its end (recording_alone_ms); the two differ by what
// the workers' drawing costs the game thread.
void BM_WorldFrameBands(benchmark::State& state) {
  FrameList list;
  DeviceFrame one(list, 1);
  DeviceFrame bands(list, static_cast<int>(state.range(0)));
  DeviceFrame asleep(list, static_cast<int>(state.range(0)), ~0u);
  one.Draw();
  bands.Draw();
  if (memcmp(one.device->m_pBackBuffer->Texels(), bands.device->m_pBackBuffer->Texels(), kWidth * kHeight * 4) != 0) {
    state.SkipWithError("bands draw other pixels than one thread");
    return;
  }
  for (auto _ : state) bands.Draw();
  // Turn about, so that a busy moment of the machine slows both alike. With
  // bands, the recording is the game thread's part (the workers draw the
  // frame while it is recorded; the finish draws what is left).
  double t1 = 1e9, tn = 1e9, recording = 1e9, alone = 1e9;
  for (int i = 0; i < 30; ++i) {
    t1 = std::min(t1, BestMs([&] { one.Draw(); }, 1));
    tn = std::min(tn, BestMs([&] { bands.Draw(); }, 1));
    if (state.range(0) > 1) {
      recording = std::min(recording, BestMs([&] { bands.Record(); }, 1));
      bands.Finish();
      alone = std::min(alone, BestMs([&] { asleep.Record(); }, 1));
      asleep.Finish();
    }
  }
  state.counters["one_thread_ms"] = t1;
  state.counters["frame_ms"] = tn;
  if (state.range(0) > 1) {
    state.counters["recording_ms"] = recording;
    state.counters["recording_alone_ms"] = alone;
  }
  state.counters["speedup"] = t1 / tn;
  double load[1] = {0};
  if (getloadavg(load, 1) == 1) state.counters["load1"] = load[0];
}
BENCHMARK(BM_WorldFrameBands)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorldFramePixman(benchmark::State& state) {
  FrameList list;
  PixmanFrame pixman(list);
  for (auto _ : state) pixman.Draw();
}
BENCHMARK(BM_WorldFramePixman)->Unit(benchmark::kMillisecond);

// Sprite throughput: 1,000 figures of 64 x 96 with soft edges over the frame,
// white, the usual alpha blend; pixman composites the same with OVER.
Picture SoftFigure(int variant) {
  Picture p = Figure(variant);
  for (int y = 0; y < p.height; ++y) {  // a soft rim two texels wide inside the outline
    for (int x = 2; x < p.width - 2; ++x) {
      uint16_t& v = p.pixels[y * p.width + x];
      bool edge = (v >> 12) && (!(p.pixels[y * p.width + x - 2] >> 12) || !(p.pixels[y * p.width + x + 2] >> 12));
      if (edge) v = static_cast<uint16_t>((v & 0x0FFF) | ((5 + (x + y) % 8) << 12));
    }
  }
  return p;
}

void BM_SpriteOver1000(benchmark::State& state) {
  Comparison c(state);
  std::vector<IDirect3DTexture8*> soft;
  std::vector<std::unique_ptr<PixmanPicture>> softPixman;
  for (int i = 0; i < 6; ++i) {
    soft.push_back(DeviceTexture(c.device.device, SoftFigure(i)));
    softPixman.push_back(std::make_unique<PixmanPicture>(SoftFigure(i), false));
  }
  uint32_t seed = 99;
  std::vector<std::pair<int, int>> at;
  for (int i = 0; i < 1000; ++i) at.push_back({static_cast<int>(Lcg(seed) % (kWidth - 64)), static_cast<int>(Lcg(seed) % (kHeight - 96))});
  c.device.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1.0f, 0);
  pixman_image_t* ground = Solid(0xFF203040);
  pixman_image_composite32(PIXMAN_OP_SRC, ground, nullptr, c.pixman.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  pixman_image_unref(ground);
  c.Run(
      state,
      [&] {
        c.device.device->BeginScene();
        for (int i = 0; i < 1000; ++i) {
          D3DXVECTOR2 where(static_cast<float>(at[i].first), static_cast<float>(at[i].second));
          c.device.sprite->Draw(soft[i % 6], nullptr, nullptr, nullptr, 0, &where, 0xFFFFFFFF);
        }
        c.device.device->EndScene();
      },
      [&] {
        for (int i = 0; i < 1000; ++i) {
          pixman_image_composite32(PIXMAN_OP_OVER, softPixman[i % 6]->image, nullptr, c.pixman.image, 0, 0, 0, 0,
                                   at[i].first, at[i].second, 64, 96);
        }
      },
      1000 * 64 * 96);
  for (IDirect3DTexture8* t : soft) t->Release();
}
BENCHMARK(BM_SpriteOver1000)->ArgName("kernels")->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Text: 10,000 glyphs of 12 x 12, where the cost of a draw shows beside that
// of its pixels.
void BM_GlyphDraws10000(benchmark::State& state) {
  Comparison c(state);
  const std::vector<Placed>& glyphs = c.list.glyphs;
  c.device.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);  // pixman's target starts black
  c.Run(
      state,
      [&] {
        c.device.device->BeginScene();
        for (int i = 0; i < 10000; ++i) {
          const Placed& g = glyphs[i % glyphs.size()];
          D3DXVECTOR2 at(static_cast<float>(g.x + i / 2000 * 3), static_cast<float>(g.y + i / 2000 * 2));
          c.device.sprite->Draw(c.device.atlas, &g.source, nullptr, nullptr, 0, &at, g.color);
        }
        c.device.device->EndScene();
      },
      [&] {
        for (int i = 0; i < 10000; ++i) {
          const Placed& g = glyphs[i % glyphs.size()];
          pixman_image_composite32(PIXMAN_OP_OVER, c.pixman.Ink(g.color), c.pixman.atlas.image, c.pixman.image, 0, 0,
                                   g.source.left, g.source.top, g.x + i / 2000 * 3, g.y + i / 2000 * 2, 12, 12);
        }
      },
      10000);
}
BENCHMARK(BM_GlyphDraws10000)->ArgName("kernels")->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
