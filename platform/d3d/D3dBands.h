// The device's drawing in horizontal bands. While bands are on, the device
// records each draw (its rasteriser state, target and vertices) instead of
// drawing it, in one list a target; each target's rows are split into bands
// (two a thread; see below for a list drawn as it is recorded), and each
// thread takes band after band and replays the whole list in order, clipped
// to that band. A band's pixels are written by one
// thread only and in the order of the draws, and the rasteriser works every
// pixel out from absolute positions, so the frame's pixels are those of
// drawing it on one thread.
//
// A list that will be drawn whole is drawn while it is still recorded: once
// its draws touch minPixels pixels, each worker takes a band of its own and
// draws the draws that meet it as they arrive; the game's thread records on
// and, when it finishes the list, it and the workers that are done share the
// rows left in smaller bands. How many rows each worker takes is learnt frame
// by frame, a target at a time: a worker band that is still drawn when the
// last of the rows left is done gives up a step of rows to them, one done
// earlier takes a step more, so that the workers' bands end about when the
// game's thread ends its recording and its share of the rest. The lists
// grow by chunks that stay in place, so the workers read what is recorded
// while more is added; a draw is handed over (published) with everything it
// refers to (its set-up, the texels the device brought up to date for it).
//
// A frame drawn into a target (its draws from a clear of the whole target) is
// kept beside the target's stamp. When the next frame into it records the same
// draws in the same order, and nothing else wrote into it meanwhile, only the
// pixels that a differing draw may touch (before or now) are drawn again, by
// every draw from the clear on; the others already hold what the draws give
// (after the clear a pixel's value depends on its draws alone). A texture a
// draw samples is named by its stamp, so a changed texture makes a differing
// draw. The target's stamp is renewed only when rows are drawn, so a texture
// drawn again the same counts as unchanged. Such a frame is drawn when it is
// finished (which rows it draws is known then), unless it grows past the kept
// frame's draws: then it is drawn whole, as it arrives.
//
// The caller (the device) finishes the lists before anything reads or changes
// pixels a recorded draw uses: at the end of a scene, at present, before a
// lock, a copy or an update, before a recorded target is sampled, and before
// a texture a draw reads goes away; a finish returns when every band of the
// lists it finishes is drawn. The game's code stays on one thread: the
// workers only draw.
#pragma once

#include "platform/d3d/D3dRaster.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::d3d {

class D3dBands {
 public:
  // The draws a chunk of a list holds.
  static constexpr size_t kChunkCommands = 512;

  // threads > 1: that many threads draw (this one and threads - 1 workers).
  // A list whose draws touch fewer than minPixels pixels (rows times the
  // clip's width) is drawn on the calling thread: waking the workers would
  // cost more than it saves.
  // keepUnchangedRows: frames are compared with the last as above.
  D3dBands(int threads, uint64_t minPixels, bool keepUnchangedRows = true);
  ~D3dBands();  // finishes what is recorded, then stops and joins the workers
  D3dBands(const D3dBands&) = delete;
  D3dBands& operator=(const D3dBands&) = delete;

  int Threads() const { return m_nThreads; }
  bool Pending() const { return !m_Lists.empty(); }
  // Whether a recorded draw writes into these pixels, or samples these texels.
  bool Targets(const void* bits) const;
  bool Samples(const uint32_t* texels) const;

  void Triangle(const RasterState& st, const RasterTarget& tg, const RasterVertex& a, const RasterVertex& b,
                const RasterVertex& c);
  void Quad(const RasterState& st, const RasterTarget& tg, const RasterVertex& topLeft, const RasterVertex& bottomRight);
  void Line(const RasterState& st, const RasterTarget& tg, const RasterVertex& a, const RasterVertex& b);
  void Point(const RasterState& st, const RasterTarget& tg, const RasterVertex& a);
  void Fill(const RasterTarget& tg, const RECT& rect, D3DCOLOR color);

  // What the finishes drew into a target since its record was last taken:
  // the target's stamp before the first and after the last, and the areas
  // drawn (target pixels, right and bottom exclusive, may reach past the
  // target's edges), or `all`. A write outside the bands between two of them
  // (the stamp moved in between) makes it `all`.
  struct Drawn {
    uint64_t before = 0;
    uint64_t after = 0;
    bool all = false;
    std::vector<RECT> areas;
  };
  // Moves the target's record into `out` and forgets it; false when the
  // bands drew nothing into the target since.
  bool TakeDrawn(const void* bits, Drawn& out);

  // Draws everything recorded and empties the lists.
  void Finish();
  // Draws the recorded draws into these pixels (a target's bits) and leaves
  // the others recorded; everything when a draw into another target samples
  // these texels (the target's texels as draws sample them).
  void FinishTarget(const void* bits, const uint32_t* texels);

 private:
  enum class Kind : uint8_t { kTriangle, kQuad, kLine, kPoint, kFill };
  // Asks for the cache lines of `size` bytes from `p` for writing, without
  // waiting for them. The lists are reused frame after frame, and the workers'
  // reading of last frame's draws left their lines in the workers' caches: a
  // store into such a line waits until the line is taken back from the other
  // core, and in a row of stores those waits add up (they made the recording
  // of a frame three times slower while the workers drew). Asked for a few
  // draws ahead, the lines come back while the draws in between are recorded.
  static void PrefetchForWriting(const void* p, size_t size) {
    constexpr uintptr_t kLine = 64;
    uintptr_t from = reinterpret_cast<uintptr_t>(p) & ~(kLine - 1), to = reinterpret_cast<uintptr_t>(p) + size;
    for (uintptr_t line = from; line < to; line += kLine) {
#if defined(__x86_64__) || defined(__i386__)
      // PREFETCHW; processors without it run it as a no-op.
      asm volatile("prefetchw (%0)" : : "r"(line));
#else
      __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
#endif
    }
  }
  struct Setup {
    RasterState state;
    RasterTarget target;
  };
  struct Command {
    Kind kind;
    const Setup* setup;
    int left, right;     // columns the draw may touch, right exclusive
    int top, bottom;     // rows the draw may touch, bottom exclusive
    RasterVertex v[3];   // a fill's colour is v[0].diffuse
  };
  // Items that stay where they are while more are added: chunks linked one
  // to the next, kept for the next use when the list is emptied.
  template <class T, size_t kPerChunk>
  class Chunks {
   public:
    struct Chunk {
      T items[kPerChunk];
      std::unique_ptr<Chunk> next;
    };
    // Walks the items from the first; another thread may walk the items
    // published to it while this one adds. It steps into the next chunk
    // when it reads the chunk's first item, which exists by then (the
    // chunk's link is written before that item is published).
    struct Cursor {
      const Chunk* chunk;
      size_t index = 0;
      bool step = false;
      const T& Get() {
        if (step) {
          chunk = chunk->next.get();
          step = false;
        }
        return chunk->items[index % kPerChunk];
      }
      void Next() { step = ++index % kPerChunk == 0; }
    };
    T& Add() {
      if (m_nCount && m_nCount % kPerChunk == 0) {
        if (!m_pLast->next) m_pLast->next = std::make_unique<Chunk>();
        m_pLast = m_pLast->next.get();
      }
      size_t at = m_nCount++ % kPerChunk, aheadAt = at + kAhead;
      const Chunk* ahead = m_pLast;
      if (aheadAt >= kPerChunk) {  // in the next chunk, when the list has had one
        ahead = m_pLast->next.get();
        aheadAt -= kPerChunk;
      }
      if (ahead) PrefetchForWriting(&ahead->items[aheadAt], sizeof(T));
      return m_pLast->items[at];
    }
    const T& Back() const { return m_pLast->items[(m_nCount - 1) % kPerChunk]; }
    size_t Size() const { return m_nCount; }
    Cursor Begin() const { return Cursor{&m_First}; }
    void Clear() {
      m_nCount = 0;
      m_pLast = &m_First;
    }

   private:
    // The items a few hundred bytes on are asked for ahead (see
    // PrefetchForWriting): far enough for their lines to arrive while the
    // items in between are written.
    static constexpr size_t kAhead = (512 + sizeof(T) - 1) / sizeof(T);
    static_assert(kAhead < kPerChunk);
    Chunk m_First;
    Chunk* m_pLast = &m_First;
    size_t m_nCount = 0;
  };
  struct Area {
    int left, top, right, bottom;  // right and bottom exclusive
  };
  // The draws recorded into one target, and how the finish draws them.
  struct List {
    const void* bits = nullptr;
    RasterTarget target;
    Chunks<Command, kChunkCommands> commands;
    Chunks<Setup, 64> setups;
    uint64_t area = 0;      // the pixels the draws touch
    bool frame = false;     // the draws start with a clear of the whole target
    bool held = false;      // drawn when finished: a kept frame may spare rows
    size_t keptCount = 0;   // while held: the kept frame's draws
    // The set-ups of the last few draws: draws of a few pictures taken in
    // turn (floor tiles, figures) share them.
    static constexpr int kRecentSetups = 8;
    const Setup* recent[kRecentSetups] = {};
    int nextRecent = 0;
    void Clear();  // no draws, the chunks kept
    // The finish's plan: every pixel, or these areas (apart).
    bool all = true;
    std::vector<Area> areas;
    // While the workers draw it as it is recorded: the draws handed to them,
    // and whether the list is finished. On a line of their own: the workers
    // read them again and again while this thread adds draws.
    alignas(64) std::atomic<size_t> published{0};
    std::atomic<bool> ended{false};
    char pad[64 - sizeof(std::atomic<size_t>) - sizeof(std::atomic<bool>)];
  };
  // The last frame drawn into a target.
  struct Kept {
    const void* bits = nullptr;
    uint64_t stamp = 0;  // the target's stamp after it was drawn
    RasterKernels kernels = RasterKernels::kGeneral;
    std::unique_ptr<List> list;
  };
  // A thread's drawing of draws clipped to areas, and what it keeps from
  // draw to draw: the clipped state and the choice of the last few set-ups.
  struct BandDrawer {
    struct Slot {
      const Setup* setup = nullptr;
      Area clip{};
      RasterState clipped;
      RasterChoice choice;
    };
    static constexpr int kSlots = 8;
    Slot slots[kSlots];
    int last = 0;
    int next = 0;
    void Draw(const Command& c, const Area& a);
  };
  enum class Job : uint8_t { kStream, kLists };

  List& ListFor(const RasterTarget& tg);
  const Setup* SetupFor(List& l, const RasterState& st, const RasterTarget& tg);
  template <int kCount>
  void Add(Kind kind, const RasterState& st, const RasterTarget& tg, const RasterVertex* const (&v)[kCount]);
  void Added(List& l, const Command& c);
  const Kept* KeptFor(const void* bits) const;
  void Publish(List& l);
  void StartStream(List& l);
  void EndStream();
  void FinishLists(const void* onlyTarget);
  void PlanList(List& l);
  void Done(std::unique_ptr<List> l);
  void NoteDrawn(const List& l, uint64_t before, uint64_t after);
  bool SameCommand(const Command& a, const Command& b);
  void DrawBand(int band, int bands);
  void StreamBand(List& l, int top, int bottom);
  void LearnShares(const List& l, int takenByWorkers);
  void WaitForMore(const List& l, size_t seen);
  void RunBands(std::unique_lock<std::mutex>& lock);
  void WaitForBands();
  void WorkerLoop();

  int m_nThreads;
  uint64_t m_nMinPixels;
  bool m_bKeep;
  std::vector<std::unique_ptr<List>> m_Lists;  // the targets with draws recorded, each once
  std::vector<std::unique_ptr<List>> m_Spare;  // emptied lists, their chunks kept
  List* m_pLastList = nullptr;                 // the list the last draw went to
  List* m_pStream = nullptr;                   // the list the workers draw as it is recorded
  size_t m_nWokenAt = 0;                       // its draws when sleeping workers were last woken
  std::vector<Kept> m_Kept;                    // the last frames, a few targets
  std::vector<List*> m_Drawing;                // the lists a job of kLists draws
  struct DrawnRecord {
    const void* bits = nullptr;
    Drawn drawn;
  };
  std::vector<DrawnRecord> m_Drawn;  // a few targets, the oldest dropped
  // The rows each worker draws of a target's streamed list, in steps of
  // 1/kShareSteps of its height (see StartStream), a few targets.
  static constexpr int kShareSteps = 64;
  struct Shares {
    const void* bits = nullptr;
    std::vector<int> steps;  // a worker's band each
  };
  std::vector<Shares> m_Shares;
  const Setup* m_pSameNew = nullptr;  // the set-ups SameCommand compared last
  const Setup* m_pSameOld = nullptr;
  bool m_bSameSetup = false;

  std::vector<std::thread> m_Workers;
  std::mutex m_Mutex;
  std::condition_variable m_Wake;  // a new job
  std::condition_variable m_More;  // more draws of the streamed list, or its end
  std::condition_variable m_Done;  // the last band of a job drawn
  uint64_t m_nGeneration = 0;      // a new job
  Job m_Job = Job::kLists;
  List* m_pJobList = nullptr;      // the list a job of kStream draws
  int m_nBands = 0;
  int m_nNextBand = 0;
  std::vector<int> m_BandRows;   // a streamed list's bands: band b is rows [b], [b + 1]
  std::vector<int> m_BandOrder;  // a streamed list's bands: when each was done (0 first)
  int m_nBandsDone = 0;
  std::atomic<int> m_nBandsLeft{0};
  std::atomic<int> m_nSleepers{0};  // workers waiting on m_More
  bool m_bStop = false;
};

// The number of threads a new device draws with: ORVEK_RENDER_THREADS when it
// is set (1 or 0 turns bands off), else the cores the calling thread may run
// on, up to four.
int DefaultBandThreads();

}  // namespace platform::d3d
