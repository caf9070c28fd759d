#include "platform/d3d/D3dBands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::d3d {

namespace {

// The rows [top, bottom) a primitive through these vertices may touch: a
// pixel's row either side of them, within the target. Positions the
// rasteriser drops (too large, not finite) count as the whole target; the
// rasteriser drops them again when the list is drawn.
void RowsOf(const RasterVertex* v, int count, int height, int& top, int& bottom) {
  float lo = v[0].y, hi = v[0].y;
  for (int i = 1; i < count; ++i) {
    lo = std::min(lo, v[i].y);
    hi = std::max(hi, v[i].y);
  }
  if (!(lo >= -65536.0f && hi <= 65536.0f)) {
    top = 0;
    bottom = height;
    return;
  }
  top = std::max(0, static_cast<int>(std::floor(lo)) - 1);
  bottom = std::min(height, static_cast<int>(std::ceil(hi)) + 2);
}

}  // namespace

int DefaultBandThreads() {
  if (const char* set = std::getenv("ORVEK_RENDER_THREADS")) {
    int n = std::atoi(set);
    return std::clamp(n, 1, 16);
  }
  unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 4u));
}

D3dBands::D3dBands(int threads, uint64_t minPixels) : m_nThreads(std::max(1, threads)), m_nMinPixels(minPixels) {
  for (int i = 1; i < m_nThreads; ++i) m_Workers.emplace_back([this] { WorkerLoop(); });
}

D3dBands::~D3dBands() {
  Finish();
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bStop = true;
  }
  m_Wake.notify_all();
  for (std::thread& t : m_Workers) t.join();
}

bool D3dBands::Targets(const void* bits) const {
  return std::find(m_TargetBits.begin(), m_TargetBits.end(), bits) != m_TargetBits.end();
}

bool D3dBands::Samples(const uint32_t* texels) const {
  for (const Setup& s : m_Setups) {
    for (const RasterStage& stage : s.state.stages) {
      if (stage.texture.texels == texels) return true;
    }
  }
  return false;
}

uint32_t D3dBands::SetupFor(const RasterState& st, const RasterTarget& tg) {
  // Draws in a row mostly share their state: compare with the last one only.
  if (!m_Setups.empty()) {
    const Setup& last = m_Setups.back();
    if (memcmp(&last.target, &tg, sizeof tg) == 0 && memcmp(&last.state, &st, sizeof st) == 0) {
      return static_cast<uint32_t>(m_Setups.size() - 1);
    }
  }
  if (!Targets(tg.bits)) m_TargetBits.push_back(tg.bits);
  Setup s;
  memset(static_cast<void*>(&s), 0, sizeof s);  // padding too, for the comparison above
  s.state = st;
  s.target = tg;
  m_Setups.push_back(s);
  return static_cast<uint32_t>(m_Setups.size() - 1);
}

void D3dBands::Add(Kind kind, const RasterState& st, const RasterTarget& tg, const RasterVertex* v, int count) {
  Command c{kind, SetupFor(st, tg), static_cast<uint32_t>(m_Vertices.size()), 0, 0, {}, 0};
  RowsOf(v, count, tg.height, c.top, c.bottom);
  c.top = std::max(c.top, st.clipTop);
  c.bottom = std::min(c.bottom, st.clipBottom);
  if (c.top >= c.bottom) return;
  m_Vertices.insert(m_Vertices.end(), v, v + count);
  m_Commands.push_back(c);
  m_nArea += static_cast<uint64_t>(c.bottom - c.top) * static_cast<uint64_t>(std::max(0, st.clipRight - st.clipLeft));
}

void D3dBands::Triangle(const RasterState& st, const RasterTarget& tg, const RasterVertex& a, const RasterVertex& b,
                        const RasterVertex& c) {
  const RasterVertex v[3] = {a, b, c};
  Add(Kind::kTriangle, st, tg, v, 3);
}

void D3dBands::Quad(const RasterState& st, const RasterTarget& tg, const RasterVertex& topLeft,
                    const RasterVertex& bottomRight) {
  const RasterVertex v[2] = {topLeft, bottomRight};
  Add(Kind::kQuad, st, tg, v, 2);
}

void D3dBands::Line(const RasterState& st, const RasterTarget& tg, const RasterVertex& a, const RasterVertex& b) {
  const RasterVertex v[2] = {a, b};
  Add(Kind::kLine, st, tg, v, 2);
}

void D3dBands::Point(const RasterState& st, const RasterTarget& tg, const RasterVertex& a) {
  Add(Kind::kPoint, st, tg, &a, 1);
}

void D3dBands::Fill(const RasterTarget& tg, const RECT& rect, D3DCOLOR color) {
  Command c{Kind::kFill, SetupFor(RasterState{}, tg), 0, std::max<int>(rect.top, 0),
            std::min<int>(rect.bottom, tg.height), rect, color};
  if (c.top >= c.bottom || rect.left >= rect.right) return;
  m_Commands.push_back(c);
  m_nArea += static_cast<uint64_t>(c.bottom - c.top) * static_cast<uint64_t>(rect.right - rect.left);
}

// Band `band` of `bands`: of each target, the rows [h * band / bands, h * (band + 1) / bands).
void D3dBands::DrawBand(int band, int bands) {
  RasterState clipped;
  uint32_t clippedSetup = ~0u;
  int top = 0, bottom = 0;
  for (const Command& c : m_Commands) {
    const Setup& s = m_Setups[c.setup];
    if (c.setup != clippedSetup) {
      int64_t h = s.target.height;
      top = static_cast<int>(h * band / bands);
      bottom = static_cast<int>(h * (band + 1) / bands);
      clipped = s.state;
      clipped.clipTop = std::max(clipped.clipTop, top);
      clipped.clipBottom = std::min(clipped.clipBottom, bottom);
      clippedSetup = c.setup;
    }
    if (c.bottom <= top || c.top >= bottom) continue;
    if (c.kind == Kind::kFill) {
      RECT r = c.rect;
      r.top = std::max<LONG>(r.top, top);
      r.bottom = std::min<LONG>(r.bottom, bottom);
      FillTarget(s.target, r, c.color);
      continue;
    }
    const RasterVertex* v = &m_Vertices[c.first];
    switch (c.kind) {
      case Kind::kTriangle: DrawTriangle(clipped, s.target, v[0], v[1], v[2]); break;
      case Kind::kQuad: DrawAlignedQuad(clipped, s.target, v[0], v[1]); break;
      case Kind::kLine: DrawLine(clipped, s.target, v[0], v[1]); break;
      case Kind::kPoint: DrawPoint(clipped, s.target, v[0]); break;
      case Kind::kFill: break;
    }
  }
}

void D3dBands::Finish() {
  if (m_Commands.empty()) return;
  if (m_Workers.empty() || m_nArea < m_nMinPixels) {
    DrawBand(0, 1);
  } else {
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      // Two bands a thread: a thread the machine keeps waiting leaves its
      // second band to the others.
      m_nBands = m_nThreads * 2;
      m_nNextBand = 0;
      m_nBandsLeft = m_nBands;
      ++m_nGeneration;
    }
    m_Wake.notify_all();
    // This thread draws bands too, then waits for the ones still drawn.
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (m_nNextBand < m_nBands) {
      int band = m_nNextBand++;
      lock.unlock();
      DrawBand(band, m_nBands);
      lock.lock();
      --m_nBandsLeft;
    }
    m_Done.wait(lock, [this] { return m_nBandsLeft == 0; });
  }
  m_Commands.clear();
  m_Vertices.clear();
  m_Setups.clear();
  m_TargetBits.clear();
  m_nArea = 0;
}

void D3dBands::WorkerLoop() {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    m_Wake.wait(lock, [&] { return m_bStop || m_nGeneration != seen; });
    if (m_bStop) return;
    seen = m_nGeneration;
    while (m_nNextBand < m_nBands) {
      int band = m_nNextBand++;
      lock.unlock();
      DrawBand(band, m_nBands);
      lock.lock();
      if (--m_nBandsLeft == 0) m_Done.notify_one();
    }
  }
}

}  // namespace platform::d3d
