#include "platform/d3d/D3dBands.h"

#include "platform/d3d/D3d8Resource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sched.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

int VertexCount(int kind) {
  static const int kCounts[] = {3, 2, 2, 1, 1};  // triangle, quad, line, point, fill (its colour)
  return kCounts[kind];
}

// A short wait for another thread, without giving up the core.
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// How long a thread waits by pausing (a few to a few hundred microseconds,
// by the processor) before it sleeps: draws arrive a few microseconds apart
// while a frame is recorded, and waking a sleeping thread costs more.
constexpr int kSpins = 4000;

// Draws are handed to the workers this many at a time, and at the end.
constexpr size_t kPublishEvery = 32;

// Sleeping workers are woken when this many draws wait for them.
constexpr size_t kWakeEvery = 256;

// The rows left when a streamed list is finished are shared out in bands of
// about this many steps of its rows (see StartStream), at most
// MostLeftBands(threads) of them: small enough that a thread that is done
// waits little for the last, few enough that replaying the list for each
// costs little.
constexpr int kLeftSteps = 2;
inline int MostLeftBands(int threads) { return std::max(8, 2 * threads); }

}  // namespace

int DefaultBandThreads() {
  if (const char* set = std::getenv("ORVEK_RENDER_THREADS")) {
    int n = std::atoi(set);
    return std::clamp(n, 1, 16);
  }
  // The cores this thread may run on: a player's taskset or a container may
  // allow fewer than the machine has.
  int cores = 0;
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) cores = CPU_COUNT(&cpus);
  if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, 4);
}

D3dBands::D3dBands(int threads, uint64_t minPixels, bool keepUnchangedRows)
    : m_nThreads(std::max(1, threads)), m_nMinPixels(minPixels), m_bKeep(keepUnchangedRows) {
  // A streamed list has a band a worker and the bands of the rows left.
  m_BandOrder.resize(m_nThreads - 1 + MostLeftBands(m_nThreads));
  m_BandRows.reserve(m_BandOrder.size() + 1);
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
  return std::any_of(m_Lists.begin(), m_Lists.end(), [bits](const auto& l) { return l->bits == bits; });
}

bool D3dBands::Samples(const uint32_t* texels) const {
  for (const auto& l : m_Lists) {
    auto at = l->setups.Begin();
    for (size_t i = 0; i < l->setups.Size(); ++i, at.Next()) {
      for (const RasterStage& stage : at.Get().state.stages) {
        if (stage.texture.texels == texels) return true;
      }
    }
  }
  return false;
}

const D3dBands::Kept* D3dBands::KeptFor(const void* bits) const {
  for (const Kept& k : m_Kept) {
    if (k.bits == bits) return &k;
  }
  return nullptr;
}

D3dBands::List& D3dBands::ListFor(const RasterTarget& tg) {
  if (m_pLastList && m_pLastList->bits == tg.bits) return *m_pLastList;
  for (const auto& l : m_Lists) {
    if (l->bits == tg.bits) return *(m_pLastList = l.get());
  }
  std::unique_ptr<List> l;
  if (m_Spare.empty()) {
    l = std::make_unique<List>();
  } else {
    l = std::move(m_Spare.back());
    m_Spare.pop_back();
  }
  l->bits = tg.bits;
  l->target = tg;
  m_pLastList = l.get();
  m_Lists.push_back(std::move(l));
  return *m_pLastList;
}

const D3dBands::Setup* D3dBands::SetupFor(List& l, const RasterState& st, const RasterTarget& tg) {
  // Draws in a row mostly share their state, or take turns with a few:
  // compare with the last few, the last one first.
  for (int i = 0; i < List::kRecentSetups; ++i) {
    const Setup* r = l.recent[(l.nextRecent + List::kRecentSetups - 1 - i) % List::kRecentSetups];
    if (!r) break;
    if (memcmp(&r->state, &st, sizeof st) == 0 && memcmp(&r->target, &tg, sizeof tg) == 0) return r;
  }
  // Byte copies: the padding comes along, so that set-ups made alike compare
  // alike here and with the kept frame's.
  Setup& s = l.setups.Add();
  memset(static_cast<void*>(&s), 0, sizeof s);
  memcpy(static_cast<void*>(&s.state), &st, sizeof st);
  memcpy(static_cast<void*>(&s.target), &tg, sizeof tg);
  l.recent[l.nextRecent] = &s;
  l.nextRecent = (l.nextRecent + 1) % List::kRecentSetups;
  return &s;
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
  int l0, r0, t0, b0;
  ExtentOf(left, right, tg.width, l0, r0);
  ExtentOf(top, bottom, tg.height, t0, b0);
  l0 = std::max(l0, st.clipLeft);
  r0 = std::min(r0, st.clipRight);
  t0 = std::max(t0, st.clipTop);
  b0 = std::min(b0, st.clipBottom);
  if (t0 >= b0 || l0 >= r0) return;
  List& l = ListFor(tg);
  Command& c = l.commands.Add();
  c = Command{kind, SetupFor(l, st, tg), l0, r0, t0, b0, {}};
  for (int i = 0; i < kCount; ++i) c.v[i] = *v[i];
  Added(l, c);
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
  // A fill draws its rectangle within the target: that is its extent.
  int l0 = std::max<int>(rect.left, 0), r0 = std::min<int>(rect.right, tg.width);
  int t0 = std::max<int>(rect.top, 0), b0 = std::min<int>(rect.bottom, tg.height);
  if (t0 >= b0 || l0 >= r0) return;
  List& l = ListFor(tg);
  Command& c = l.commands.Add();
  c = Command{Kind::kFill, SetupFor(l, kNoState, tg), l0, r0, t0, b0, {RasterVertex{0, 0, color, 0, 0}}};
  Added(l, c);
}

// After a draw is added to a list: whether the list is drawn as it arrives.
void D3dBands::Added(List& l, const Command& c) {
  l.area += static_cast<uint64_t>(c.bottom - c.top) * (c.right - c.left);
  size_t count = l.commands.Size();
  if (count == 1) {
    // A frame into a target that holds the kept frame's pixels is held: the
    // finish compares the two and draws only the rows that changed.
    l.frame = m_bKeep && l.target.stamp && c.kind == Kind::kFill && c.left == 0 && c.top == 0 &&
              c.right == l.target.width && c.bottom == l.target.height;
    const Kept* kept = l.frame ? KeptFor(l.bits) : nullptr;
    l.held = kept && kept->stamp == *l.target.stamp && kept->kernels == ActiveRasterKernels();
    l.keptCount = l.held ? kept->list->commands.Size() : 0;
  } else if (l.held && count > l.keptCount) {
    l.held = false;  // more draws than the kept frame: drawn whole
  }
  if (m_pStream == &l) {
    if (count % kPublishEvery == 0) Publish(l);
  } else if (!m_pStream && !l.held && !m_Workers.empty() && l.area >= m_nMinPixels) {
    StartStream(l);
  }
}

void D3dBands::Publish(List& l) {
  // Sequentially consistent, as the workers' count of sleepers: either this
  // thread sees a worker that is going to sleep, or that worker sees the
  // draws (it checks under the mutex that this thread takes to wake it).
  size_t count = l.commands.Size();
  l.published.store(count);
  // Workers that went to sleep (the game did other work between draws) are
  // woken for a batch of draws, or at the end: a wake costs this thread a
  // system call.
  if (m_nSleepers.load() > 0 && count - m_nWokenAt >= kWakeEvery) {
    m_nWokenAt = count;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_More.notify_all();
  }
}

void D3dBands::StartStream(List& l) {
  m_pStream = &l;
  m_nWokenAt = l.commands.Size();
  l.ended.store(false, std::memory_order_relaxed);
  l.published.store(l.commands.Size(), std::memory_order_relaxed);  // handed over under the mutex below
  // Each worker takes a band of its own first and draws it while the list is
  // recorded; the rows below them are shared out in smaller bands when it is
  // finished. The workers' bands start a little under an even share of the
  // rows between all threads and then follow what LearnShares finds.
  int workers = m_nThreads - 1;
  bool made = false;
  Shares& shares = RecordFor(m_Shares, l.bits, made);
  if (shares.steps.size() != static_cast<size_t>(workers)) shares.steps.assign(workers, kShareSteps / (m_nThreads + 1));
  int64_t height = l.target.height;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Job = Job::kStream;
    m_pJobList = &l;
    m_BandRows.assign(1, 0);
    int steps = 0;
    for (int s : shares.steps) {
      steps += s;
      m_BandRows.push_back(static_cast<int>(height * steps / kShareSteps));
    }
    int left = std::clamp((kShareSteps - steps + kLeftSteps - 1) / kLeftSteps, 1, MostLeftBands(m_nThreads));
    int64_t from = m_BandRows.back();
    for (int i = 1; i <= left; ++i) m_BandRows.push_back(static_cast<int>(from + (height - from) * i / left));
    m_nBands = workers + left;
    m_nNextBand = 0;
    m_nBandsDone = 0;
    m_nBandsLeft.store(m_nBands);
    ++m_nGeneration;
  }
  m_Wake.notify_all();
}

// Finishes the streamed list: hands over its last draws, draws the bands
// nobody took, waits for the others and ends the list.
void D3dBands::EndStream() {
  List& l = *m_pStream;
  l.published.store(l.commands.Size());
  l.ended.store(true);
  if (m_nSleepers.load() > 0) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_More.notify_all();
  }
  int takenByWorkers = 0;
  {
    std::unique_lock<std::mutex> lock(m_Mutex);
    takenByWorkers = m_nNextBand;
    RunBands(lock);
  }
  WaitForBands();
  LearnShares(l, takenByWorkers);
  m_pStream = nullptr;
  l.all = true;
  l.areas.clear();
  auto it = std::find_if(m_Lists.begin(), m_Lists.end(), [&l](const auto& p) { return p.get() == &l; });
  std::unique_ptr<List> done = std::move(*it);
  m_Lists.erase(it);
  Done(std::move(done));
}

// Takes the current job's bands one after another (the lock held between
// them) until none is left.
void D3dBands::RunBands(std::unique_lock<std::mutex>& lock) {
  while (m_nNextBand < m_nBands) {
    int band = m_nNextBand++;
    Job job = m_Job;
    List* list = m_pJobList;
    int bands = m_nBands;
    int top = job == Job::kStream ? m_BandRows[band] : 0;
    int bottom = job == Job::kStream ? m_BandRows[band + 1] : 0;
    lock.unlock();
    if (job == Job::kStream) {
      StreamBand(*list, top, bottom);
    } else {
      DrawBand(band, bands);
    }
    lock.lock();
    if (job == Job::kStream) m_BandOrder[band] = m_nBandsDone++;
    if (m_nBandsLeft.fetch_sub(1) == 1) m_Done.notify_all();
  }
}

void D3dBands::WaitForBands() {
  for (int i = 0; i < kSpins; ++i) {
    if (m_nBandsLeft.load(std::memory_order_acquire) == 0) return;
    Pause();
  }
  std::unique_lock<std::mutex> lock(m_Mutex);
  m_Done.wait(lock, [this] { return m_nBandsLeft.load() == 0; });
}

void D3dBands::BandDrawer::Draw(const Command& c, const Area& a) {
  const Setup& s = *c.setup;
  if (c.kind == Kind::kFill) {
    RECT r{std::max(c.left, a.left), std::max(c.top, a.top), std::min(c.right, a.right), std::min(c.bottom, a.bottom)};
    FillTarget(s.target, r, c.v[0].diffuse);
    return;
  }
  // The slot of the set-up, clipped to this area (the last one first); else
  // the oldest slot takes it.
  Slot* slot = &slots[last];
  if (slot->setup != c.setup || memcmp(&a, &slot->clip, sizeof a) != 0) {
    int found = -1;
    for (int i = 0; i < kSlots; ++i) {
      if (slots[i].setup == c.setup && memcmp(&a, &slots[i].clip, sizeof a) == 0) {
        found = i;
        break;
      }
    }
    if (found < 0) {
      found = next;
      next = (next + 1) % kSlots;
      Slot& n = slots[found];
      if (n.setup != c.setup) n.choice.Forget();  // another area of the same set-up keeps the choice
      n.clipped = s.state;
      n.clipped.clipLeft = std::max(n.clipped.clipLeft, a.left);
      n.clipped.clipRight = std::min(n.clipped.clipRight, a.right);
      n.clipped.clipTop = std::max(n.clipped.clipTop, a.top);
      n.clipped.clipBottom = std::min(n.clipped.clipBottom, a.bottom);
      n.setup = c.setup;
      n.clip = a;
    }
    last = found;
    slot = &slots[found];
  }
  const RasterState& clipped = slot->clipped;
  RasterChoice& choice = slot->choice;
  const RasterVertex* v = c.v;
  switch (c.kind) {
    case Kind::kTriangle: DrawTriangle(clipped, s.target, v[0], v[1], v[2], choice); break;
    case Kind::kQuad: DrawAlignedQuad(clipped, s.target, v[0], v[1], choice); break;
    case Kind::kLine: DrawLine(clipped, s.target, v[0], v[1], choice); break;
    case Kind::kPoint: DrawPoint(clipped, s.target, v[0], choice); break;
    case Kind::kFill: break;
  }
}

namespace {

// Band `band` of `bands` of a target `height` rows high: the rows
// [height * band / bands, height * (band + 1) / bands).
inline void BandRows(int height, int band, int bands, int& top, int& bottom) {
  int64_t h = height;
  top = static_cast<int>(h * band / bands);
  bottom = static_cast<int>(h * (band + 1) / bands);
}

}  // namespace

// Band `band` of `bands` of each list of the job: those of its rows the
// list's plan draws.
void D3dBands::DrawBand(int band, int bands) {
  BandDrawer drawer;
  for (List* l : m_Drawing) {
    Area rows{0, 0, l->target.width, 0};
    BandRows(l->target.height, band, bands, rows.top, rows.bottom);
    auto at = l->commands.Begin();
    for (size_t i = 0, n = l->commands.Size(); i < n; ++i, at.Next()) {
      const Command& c = at.Get();
      if (c.bottom <= rows.top || c.top >= rows.bottom) continue;
      if (l->all) {
        drawer.Draw(c, rows);
        continue;
      }
      for (const Area& a : l->areas) {
        Area in{a.left, std::max(rows.top, a.top), a.right, std::min(rows.bottom, a.bottom)};
        if (in.top < in.bottom && Overlap(c.top, c.bottom, in.top, in.bottom) &&
            Overlap(c.left, c.right, in.left, in.right)) {
          drawer.Draw(c, in);
        }
      }
    }
  }
}

// Rows [top, bottom) of the streamed list, every draw of them, as the draws
// arrive.
void D3dBands::StreamBand(List& l, int top, int bottom) {
  if (top >= bottom) return;
  BandDrawer drawer;
  Area rows{0, top, l.target.width, bottom};
  auto at = l.commands.Begin();
  size_t i = 0;
  for (;;) {
    size_t n = l.published.load(std::memory_order_acquire);
    for (; i < n; ++i, at.Next()) {
      const Command& c = at.Get();
      if (c.bottom > rows.top && c.top < rows.bottom) drawer.Draw(c, rows);
    }
    if (l.ended.load(std::memory_order_acquire)) {
      if (l.published.load(std::memory_order_acquire) == i) return;
      continue;
    }
    WaitForMore(l, i);
  }
}

void D3dBands::WaitForMore(const List& l, size_t seen) {
  for (int i = 0; i < kSpins; ++i) {
    if (l.published.load(std::memory_order_acquire) != seen || l.ended.load(std::memory_order_acquire)) return;
    Pause();
  }
  m_nSleepers.fetch_add(1);
  {
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_More.wait(lock, [&] { return l.published.load() != seen || l.ended.load(); });
  }
  m_nSleepers.fetch_sub(1);
}

// After a streamed list: a worker's band that was still drawn when the last
// of the rows left was done takes a step of rows less next time, one that
// was done before takes a step more (while some rows are left to share).
// Bands the workers did not take (this thread drew them) teach nothing.
void D3dBands::LearnShares(const List& l, int takenByWorkers) {
  bool made = false;
  Shares& shares = RecordFor(m_Shares, l.bits, made);
  int workers = m_nThreads - 1;
  if (made || shares.steps.size() != static_cast<size_t>(workers)) return;
  int lastLeft = *std::max_element(m_BandOrder.begin() + workers, m_BandOrder.begin() + m_nBands);
  int steps = 0;
  for (int s : shares.steps) steps += s;
  for (int w = 0; w < std::min(workers, takenByWorkers); ++w) {
    if (m_BandOrder[w] > lastLeft) {
      if (shares.steps[w] > 1) {
        --shares.steps[w];
        --steps;
      }
    } else if (steps < kShareSteps - 1) {
      ++shares.steps[w];
      ++steps;
    }
  }
}

bool D3dBands::SameCommand(const Command& a, const Command& b) {
  if (a.kind != b.kind || a.left != b.left || a.right != b.right || a.top != b.top || a.bottom != b.bottom) return false;
  int n = VertexCount(static_cast<int>(a.kind));
  if (memcmp(a.v, b.v, n * sizeof(RasterVertex)) != 0) return false;
  // Neighbouring draws mostly share their set-up: the last pair's answer serves again.
  if (a.setup != m_pSameNew || b.setup != m_pSameOld) {
    m_pSameNew = a.setup;
    m_pSameOld = b.setup;
    m_bSameSetup = memcmp(a.setup, b.setup, sizeof(Setup)) == 0;
  }
  return m_bSameSetup;
}

// The plan of a list drawn when it is finished: every pixel, or the areas
// that differ from the kept frame.
void D3dBands::PlanList(List& l) {
  l.all = true;
  l.areas.clear();
  if (!l.frame) return;
  const Kept* kept = KeptFor(l.bits);
  // The target holds the kept frame's pixels only while its stamp is the one they were drawn with.
  if (!kept || kept->stamp != *l.target.stamp || kept->kernels != ActiveRasterKernels() ||
      kept->list->commands.Size() != l.commands.Size()) {
    return;
  }
  l.all = false;
  m_pSameNew = m_pSameOld = nullptr;
  // Each differing draw's pixels, old and new, are drawn again; overlapping
  // areas become their bounding box, so that no pixel is drawn twice.
  auto add = [&l](Area a) {
    for (size_t j = 0; j < l.areas.size();) {
      const Area& b = l.areas[j];
      if (Overlap(a.left, a.right, b.left, b.right) && Overlap(a.top, a.bottom, b.top, b.bottom)) {
        a = Area{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
        l.areas.erase(l.areas.begin() + static_cast<ptrdiff_t>(j));
        j = 0;  // the grown area may reach areas already passed
      } else {
        ++j;
      }
    }
    l.areas.push_back(a);
  };
  auto now = l.commands.Begin();
  auto before = kept->list->commands.Begin();
  for (size_t i = 0, n = l.commands.Size(); i < n; ++i, now.Next(), before.Next()) {
    const Command& c = now.Get();
    const Command& old = before.Get();
    if (SameCommand(c, old)) continue;
    add(Area{c.left, c.top, c.right, c.bottom});
    add(Area{old.left, old.top, old.right, old.bottom});
  }
}

// A list drawn: the target's stamp renewed where pixels were drawn, the
// frame kept (the list itself) or the kept one dropped, the list emptied.
void D3dBands::Done(std::unique_ptr<List> l) {
  if (m_pLastList == l.get()) m_pLastList = nullptr;
  if (l->target.stamp && (l->all || !l->areas.empty())) {
    uint64_t before = *l->target.stamp;
    *l->target.stamp = NewPixelStamp();
    NoteDrawn(*l, before, *l->target.stamp);
  }
  std::unique_ptr<List> spare;
  if (l->frame) {
    bool made = false;
    Kept& kept = RecordFor(m_Kept, l->bits, made);
    kept.stamp = *l->target.stamp;
    kept.kernels = ActiveRasterKernels();
    spare = std::move(kept.list);
    kept.list = std::move(l);
  } else {
    std::erase_if(m_Kept, [&l](const Kept& k) { return k.bits == l->bits; });
    spare = std::move(l);
  }
  if (!spare) return;
  spare->Clear();
  constexpr size_t kSpares = 4;
  if (m_Spare.size() < kSpares) m_Spare.push_back(std::move(spare));
}

void D3dBands::List::Clear() {
  commands.Clear();
  setups.Clear();
  area = 0;
  std::fill(std::begin(recent), std::end(recent), nullptr);
  nextRecent = 0;
}

void D3dBands::Finish() { FinishLists(nullptr); }

void D3dBands::FinishTarget(const void* bits, const uint32_t* texels) {
  if (m_Lists.empty()) return;
  if (texels) {
    for (const auto& l : m_Lists) {
      if (l->bits == bits) continue;
      auto at = l->setups.Begin();
      for (size_t i = 0; i < l->setups.Size(); ++i, at.Next()) {
        for (const RasterStage& stage : at.Get().state.stages) {
          if (stage.texture.texels == texels) {
            FinishLists(nullptr);  // a draw into another target reads these texels as they are before
            return;
          }
        }
      }
    }
  }
  FinishLists(bits);
}

void D3dBands::NoteDrawn(const List& l, uint64_t before, uint64_t after) {
  bool made = false;
  Drawn& d = RecordFor(m_Drawn, l.bits, made).drawn;
  if (made) d.before = d.after = before;
  // Past this many areas the record says "all": a target nobody takes the
  // record of stays small.
  constexpr size_t kMostAreas = 64;
  if (d.after != before || l.all || d.areas.size() + l.areas.size() > kMostAreas) {
    d.all = true;
    d.areas.clear();
  }
  if (!d.all) {
    for (const Area& a : l.areas) d.areas.push_back(RECT{a.left, a.top, a.right, a.bottom});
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

void D3dBands::FinishLists(const void* onlyTarget) {
  if (m_pStream && (!onlyTarget || m_pStream->bits == onlyTarget)) EndStream();
  m_Drawing.clear();
  for (const auto& l : m_Lists) {
    if (l.get() == m_pStream || (onlyTarget && l->bits != onlyTarget)) continue;
    PlanList(*l);
    m_Drawing.push_back(l.get());
  }
  if (m_Drawing.empty()) return;
  // The pixels drawn.
  uint64_t area = 0;
  for (const List* l : m_Drawing) {
    if (l->all) {
      area += l->area;
      continue;
    }
    auto at = l->commands.Begin();
    for (size_t i = 0, n = l->commands.Size(); i < n; ++i, at.Next()) {
      const Command& c = at.Get();
      for (const Area& a : l->areas) {
        int top = std::max(c.top, a.top), bottom = std::min(c.bottom, a.bottom);
        int left = std::max(c.left, a.left), right = std::min(c.right, a.right);
        if (top < bottom && left < right) area += static_cast<uint64_t>(bottom - top) * (right - left);
      }
    }
  }
  if (area == 0) {
    // every row kept
  } else if (m_Workers.empty() || area < m_nMinPixels || m_pStream) {
    // Small, or the workers draw the streamed list: this thread draws it.
    DrawBand(0, 1);
  } else {
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_Job = Job::kLists;
      m_pJobList = nullptr;
      // Two bands a thread: a thread the machine keeps waiting leaves its
      // second band to the others.
      m_nBands = m_nThreads * 2;
      m_nNextBand = 0;
      m_nBandsLeft.store(m_nBands);
      ++m_nGeneration;
    }
    m_Wake.notify_all();
    // This thread draws bands too, then waits for the ones still drawn.
    {
      std::unique_lock<std::mutex> lock(m_Mutex);
      RunBands(lock);
    }
    WaitForBands();
  }
  for (List* drawn : m_Drawing) {
    auto it = std::find_if(m_Lists.begin(), m_Lists.end(), [drawn](const auto& p) { return p.get() == drawn; });
    std::unique_ptr<List> l = std::move(*it);
    m_Lists.erase(it);
    Done(std::move(l));
  }
  m_Drawing.clear();
}

void D3dBands::WorkerLoop() {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(m_Mutex);
  for (;;) {
    m_Wake.wait(lock, [&] { return m_bStop || m_nGeneration != seen; });
    if (m_bStop) return;
    seen = m_nGeneration;
    RunBands(lock);
  }
}

}  // namespace platform::d3d
