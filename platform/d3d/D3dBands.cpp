#include "platform/d3d/D3dBands.h"

#include "platform/d3d/D3d8Resource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform::d3d {

namespace {

// The record of a target among the few kept (the back buffer, a light map, a
// few more); a new one replaces the oldest when they are full (made: new).
template <class Record>
Record& RecordFor(std::vector<Record>& records, const void* bits, bool& made) {
  for (Record& r : records) {
    if (r.bits == bits) {
      made = false;
      return r;
    }
  }
  constexpr size_t kTargets = 4;
  if (records.size() == kTargets) records.erase(records.begin());
  made = true;
  Record& r = records.emplace_back();
  r.bits = bits;
  return r;
}

// The pixels [from, to) along one axis that a primitive between these
// coordinates (its least and greatest) may touch: a pixel either side of them,
// within the target's size. Positions the rasteriser drops (too large, not
// finite) count as the whole target; the rasteriser drops them again when the
// list is drawn.
inline void ExtentOf(float lo, float hi, int size, int& from, int& to) {
  if (!(lo >= -65536.0f && hi <= 65536.0f)) {
    from = 0;
    to = size;
    return;
  }
  // floor and ceil by truncation (the values are within +-65536): no library call a vertex.
  int low = static_cast<int>(lo), high = static_cast<int>(hi);
  low -= static_cast<float>(low) > lo;
  high += static_cast<float>(high) < hi;
  from = std::max(0, low - 1);
  to = std::min(size, high + 2);
}

bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

}  // namespace

int DefaultBandThreads() {
  if (const char* set = std::getenv("ORVEK_RENDER_THREADS")) {
    int n = std::atoi(set);
    return std::clamp(n, 1, 16);
  }
  unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 4u));
}

D3dBands::D3dBands(int threads, uint64_t minPixels, bool keepUnchangedRows)
    : m_nThreads(std::max(1, threads)), m_nMinPixels(minPixels), m_bKeep(keepUnchangedRows) {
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
  // A target finished on its own (FinishTarget) leaves the list while its
  // set-ups stay: a new draw into it names it again, whichever set-up it takes.
  if (m_TargetBits.empty() || (m_TargetBits.back() != tg.bits && !Targets(tg.bits))) m_TargetBits.push_back(tg.bits);
  // Draws in a row mostly share their state: compare with the last one only.
  if (!m_Setups.empty()) {
    const Setup& last = m_Setups.back();
    if (memcmp(&last.target, &tg, sizeof tg) == 0 && memcmp(&last.state, &st, sizeof st) == 0) {
      return static_cast<uint32_t>(m_Setups.size() - 1);
    }
  }
  // Byte copies: the padding comes along, so that set-ups made alike compare
  // alike here and with the kept frame's.
  Setup& s = m_Setups.emplace_back();
  memset(static_cast<void*>(&s), 0, sizeof s);
  memcpy(static_cast<void*>(&s.state), &st, sizeof st);
  memcpy(static_cast<void*>(&s.target), &tg, sizeof tg);
  return static_cast<uint32_t>(m_Setups.size() - 1);
}

// Records a draw of kCount vertices: its set-up, the rows and columns it may
// touch (within the clip) and its vertices; nothing when it touches none.
template <int kCount>
void D3dBands::Add(Kind kind, const RasterState& st, const RasterTarget& tg, const RasterVertex* const (&v)[kCount]) {
  float left = v[0]->x, right = left, top = v[0]->y, bottom = top;
  for (int i = 1; i < kCount; ++i) {
    left = std::min(left, v[i]->x);
    right = std::max(right, v[i]->x);
    top = std::min(top, v[i]->y);
    bottom = std::max(bottom, v[i]->y);
  }
  Command c{kind, 0, static_cast<uint32_t>(m_Vertices.size()), 0, 0, 0, 0, {}, 0};
  ExtentOf(left, right, tg.width, c.left, c.right);
  ExtentOf(top, bottom, tg.height, c.top, c.bottom);
  c.left = std::max(c.left, st.clipLeft);
  c.right = std::min(c.right, st.clipRight);
  c.top = std::max(c.top, st.clipTop);
  c.bottom = std::min(c.bottom, st.clipBottom);
  if (c.top >= c.bottom || c.left >= c.right) return;
  c.setup = SetupFor(st, tg);
  // The lists keep their room from frame to frame: growing is rare.
  if (m_Vertices.capacity() - m_Vertices.size() < kCount) m_Vertices.reserve(2 * m_Vertices.size() + kCount);
  for (const RasterVertex* p : v) m_Vertices.emplace_back(*p);
  m_Commands.push_back(c);
}

void D3dBands::Triangle(const RasterState& st, const RasterTarget& tg, const RasterVertex& a, const RasterVertex& b,
                        const RasterVertex& c) {
  Add<3>(Kind::kTriangle, st, tg, {&a, &b, &c});
}

void D3dBands::Quad(const RasterState& st, const RasterTarget& tg, const RasterVertex& topLeft,
                    const RasterVertex& bottomRight) {
  Add<2>(Kind::kQuad, st, tg, {&topLeft, &bottomRight});
}

void D3dBands::Line(const RasterState& st, const RasterTarget& tg, const RasterVertex& a, const RasterVertex& b) {
  Add<2>(Kind::kLine, st, tg, {&a, &b});
}

void D3dBands::Point(const RasterState& st, const RasterTarget& tg, const RasterVertex& a) {
  Add<1>(Kind::kPoint, st, tg, {&a});
}

void D3dBands::Fill(const RasterTarget& tg, const RECT& rect, D3DCOLOR color) {
  static const RasterState kNoState{};  // static: its padding is zero
  Command c{Kind::kFill, SetupFor(kNoState, tg), 0, std::max<int>(rect.left, 0), std::min<int>(rect.right, tg.width),
            std::max<int>(rect.top, 0), std::min<int>(rect.bottom, tg.height), rect, color};
  if (c.top >= c.bottom || c.left >= c.right) return;
  m_Commands.push_back(c);
}

const D3dBands::Plan* D3dBands::PlanFor(const void* bits) const {
  for (const Plan& p : m_Plans) {
    if (p.bits == bits) return &p;
  }
  return nullptr;
}

// Band `band` of `bands`: of each target, the rows [h * band / bands, h * (band + 1) / bands),
// those of them the target's plan draws.
void D3dBands::DrawBand(int band, int bands) {
  RasterState clipped;
  RasterChoice choice;  // this thread's, from draw to draw
  uint32_t clippedSetup = ~0u;
  Area clip{};
  // The command within the area (inside the band).
  auto draw = [&](const Command& c, const Setup& s, const Area& a) {
    if (c.kind == Kind::kFill) {
      RECT r = c.rect;
      r.left = std::max<LONG>(r.left, a.left);
      r.right = std::min<LONG>(r.right, a.right);
      r.top = std::max<LONG>(r.top, a.top);
      r.bottom = std::min<LONG>(r.bottom, a.bottom);
      FillTarget(s.target, r, c.color);
      return;
    }
    if (c.setup != clippedSetup || memcmp(&a, &clip, sizeof a) != 0) {
      if (c.setup != clippedSetup) choice.Forget();  // another area of the same set-up keeps the choice
      clipped = s.state;
      clipped.clipLeft = std::max(clipped.clipLeft, a.left);
      clipped.clipRight = std::min(clipped.clipRight, a.right);
      clipped.clipTop = std::max(clipped.clipTop, a.top);
      clipped.clipBottom = std::min(clipped.clipBottom, a.bottom);
      clippedSetup = c.setup;
      clip = a;
    }
    const RasterVertex* v = &m_Vertices[c.first];
    switch (c.kind) {
      case Kind::kTriangle: DrawTriangle(clipped, s.target, v[0], v[1], v[2], choice); break;
      case Kind::kQuad: DrawAlignedQuad(clipped, s.target, v[0], v[1], choice); break;
      case Kind::kLine: DrawLine(clipped, s.target, v[0], v[1], choice); break;
      case Kind::kPoint: DrawPoint(clipped, s.target, v[0], choice); break;
      case Kind::kFill: break;
    }
  };
  uint32_t setup = ~0u;
  const Plan* plan = nullptr;
  Area rows{};  // the band's rows of the target, all its columns
  for (const Command& c : m_Commands) {
    const Setup& s = m_Setups[c.setup];
    if (c.setup != setup) {
      int64_t h = s.target.height;
      rows = Area{0, static_cast<int>(h * band / bands), s.target.width, static_cast<int>(h * (band + 1) / bands)};
      plan = PlanFor(s.target.bits);
      setup = c.setup;
    }
    if (!plan || c.bottom <= rows.top || c.top >= rows.bottom) continue;
    if (plan->all) {
      draw(c, s, rows);
      continue;
    }
    for (const Area& a : plan->areas) {
      Area in{a.left, std::max(rows.top, a.top), a.right, std::min(rows.bottom, a.bottom)};
      if (in.top < in.bottom && Overlap(c.top, c.bottom, in.top, in.bottom) && Overlap(c.left, c.right, in.left, in.right)) {
        draw(c, s, in);
      }
    }
  }
}

namespace {

int VertexCount(int kind) {
  static const int kCounts[] = {3, 2, 2, 1, 0};  // triangle, quad, line, point, fill
  return kCounts[kind];
}

}  // namespace

bool D3dBands::SameCommand(const Command& a, const Kept& kept, const Command& b) {
  if (a.kind != b.kind || a.top != b.top || a.bottom != b.bottom || a.color != b.color || a.rect.left != b.rect.left ||
      a.rect.top != b.rect.top || a.rect.right != b.rect.right || a.rect.bottom != b.rect.bottom) {
    return false;
  }
  int n = VertexCount(static_cast<int>(a.kind));
  if (n && memcmp(&m_Vertices[a.first], &kept.vertices[b.first], n * sizeof(RasterVertex)) != 0) return false;
  // Neighbouring draws mostly share their set-up: the last pair's answer serves again.
  if (a.setup != m_nSameNew || b.setup != m_nSameOld) {
    m_nSameNew = a.setup;
    m_nSameOld = b.setup;
    m_bSameSetup = memcmp(&m_Setups[a.setup], &kept.setups[b.setup], sizeof(Setup)) == 0;
  }
  return m_bSameSetup;
}

bool D3dBands::PlanTarget(const void* bits, Plan& plan) {
  plan.bits = bits;
  plan.all = true;
  plan.areas.clear();
  const Command* first = nullptr;
  size_t count = 0;
  for (const Command& c : m_Commands) {
    if (m_Setups[c.setup].target.bits != bits) continue;
    if (!first) first = &c;
    ++count;
  }
  if (!first) return false;  // its draws fell outside it
  const RasterTarget& tg = m_Setups[first->setup].target;
  plan.stamp = tg.stamp;
  plan.frame = m_bKeep && tg.stamp && first->kind == Kind::kFill && first->rect.left <= 0 && first->rect.top <= 0 &&
               first->rect.right >= tg.width && first->rect.bottom >= tg.height;
  if (!plan.frame) return true;
  const Kept* kept = nullptr;
  for (const Kept& k : m_Kept) {
    if (k.bits == bits) kept = &k;
  }
  // The target holds the kept frame's pixels only while its stamp is the one they were drawn with.
  if (!kept || kept->stamp != *tg.stamp || kept->kernels != ActiveRasterKernels() || kept->commands.size() != count) {
    return true;
  }
  plan.all = false;
  m_nSameNew = m_nSameOld = ~0u;
  // Each differing draw's pixels, old and new, are drawn again; overlapping
  // areas become their bounding box, so that no pixel is drawn twice.
  auto add = [&plan](Area a) {
    for (size_t j = 0; j < plan.areas.size();) {
      const Area& b = plan.areas[j];
      if (Overlap(a.left, a.right, b.left, b.right) && Overlap(a.top, a.bottom, b.top, b.bottom)) {
        a = Area{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
        plan.areas.erase(plan.areas.begin() + static_cast<ptrdiff_t>(j));
        j = 0;  // the grown area may reach areas already passed
      } else {
        ++j;
      }
    }
    plan.areas.push_back(a);
  };
  size_t i = 0;
  for (const Command& c : m_Commands) {
    if (m_Setups[c.setup].target.bits != bits) continue;
    const Command& old = kept->commands[i++];
    if (SameCommand(c, *kept, old)) continue;
    add(Area{c.left, c.top, c.right, c.bottom});
    add(Area{old.left, old.top, old.right, old.bottom});
  }
  return true;
}

void D3dBands::KeepFrame(const Plan& plan) {
  bool made = false;
  Kept* kept = &RecordFor(m_Kept, plan.bits, made);
  kept->stamp = *plan.stamp;
  kept->kernels = ActiveRasterKernels();
  kept->commands.clear();
  kept->setups.clear();
  kept->vertices.clear();
  uint32_t setup = ~0u;
  for (const Command& c : m_Commands) {
    if (m_Setups[c.setup].target.bits != plan.bits) continue;
    if (c.setup != setup) {
      kept->setups.push_back(m_Setups[c.setup]);
      setup = c.setup;
    }
    Command copy = c;
    copy.setup = static_cast<uint32_t>(kept->setups.size() - 1);
    copy.first = static_cast<uint32_t>(kept->vertices.size());
    int n = VertexCount(static_cast<int>(c.kind));
    kept->vertices.insert(kept->vertices.end(), m_Vertices.begin() + c.first, m_Vertices.begin() + c.first + n);
    kept->commands.push_back(copy);
  }
}

void D3dBands::Finish() { Draw(nullptr); }

void D3dBands::FinishTarget(const void* bits, const uint32_t* texels) {
  if (m_Commands.empty()) return;
  for (const Setup& s : m_Setups) {
    if (s.target.bits == bits || !texels) continue;
    for (const RasterStage& stage : s.state.stages) {
      if (stage.texture.texels == texels) {
        Draw(nullptr);  // a draw into another target reads these texels as they are before
        return;
      }
    }
  }
  Draw(bits);
}

void D3dBands::NoteDrawn(const Plan& plan, uint64_t before, uint64_t after) {
  bool made = false;
  Drawn& d = RecordFor(m_Drawn, plan.bits, made).drawn;
  if (made) d.before = d.after = before;
  // Past this many areas the record says "all": a target nobody takes the
  // record of stays small.
  constexpr size_t kMostAreas = 64;
  if (d.after != before || plan.all || d.areas.size() + plan.areas.size() > kMostAreas) {
    d.all = true;
    d.areas.clear();
  }
  if (!d.all) {
    for (const Area& a : plan.areas) d.areas.push_back(RECT{a.left, a.top, a.right, a.bottom});
  }
  d.after = after;
}

bool D3dBands::TakeDrawn(const void* bits, Drawn& out) {
  for (auto it = m_Drawn.begin(); it != m_Drawn.end(); ++it) {
    if (it->bits != bits) continue;
    out = std::move(it->drawn);
    m_Drawn.erase(it);
    return true;
  }
  return false;
}

void D3dBands::Draw(const void* onlyTarget) {
  if (m_Commands.empty()) return;
  m_Plans.resize(m_TargetBits.size());
  size_t plans = 0;
  for (const void* bits : m_TargetBits) {
    if ((!onlyTarget || bits == onlyTarget) && PlanTarget(bits, m_Plans[plans])) ++plans;
  }
  m_Plans.resize(plans);
  // The pixels drawn.
  uint64_t area = 0;
  uint32_t setup = ~0u;
  const Plan* plan = nullptr;
  for (const Command& c : m_Commands) {
    if (c.setup != setup) {
      plan = PlanFor(m_Setups[c.setup].target.bits);
      setup = c.setup;
    }
    if (!plan) continue;
    if (plan->all) {
      area += static_cast<uint64_t>(c.bottom - c.top) * (c.right - c.left);
      continue;
    }
    for (const Area& a : plan->areas) {
      int top = std::max(c.top, a.top), bottom = std::min(c.bottom, a.bottom);
      int left = std::max(c.left, a.left), right = std::min(c.right, a.right);
      if (top < bottom && left < right) area += static_cast<uint64_t>(bottom - top) * (right - left);
    }
  }
  if (area == 0) {
    // every row kept
  } else if (m_Workers.empty() || area < m_nMinPixels) {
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
  for (const Plan& p : m_Plans) {
    if (p.stamp && (p.all || !p.areas.empty())) {
      uint64_t before = *p.stamp;
      *p.stamp = NewPixelStamp();
      NoteDrawn(p, before, *p.stamp);
    }
    if (p.frame) {
      KeepFrame(p);
    } else {
      std::erase_if(m_Kept, [&p](const Kept& k) { return k.bits == p.bits; });
    }
  }
  m_Plans.clear();
  if (onlyTarget) {
    std::erase_if(m_Commands, [this, onlyTarget](const Command& c) { return m_Setups[c.setup].target.bits == onlyTarget; });
    std::erase(m_TargetBits, onlyTarget);
  } else {
    m_Commands.clear();
  }
  if (m_Commands.empty()) {
    m_Vertices.clear();
    m_Setups.clear();
    m_TargetBits.clear();
  }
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
