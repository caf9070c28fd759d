// The device's drawing in horizontal bands. While bands are on, the device
// records each draw (its rasteriser state, target and vertices) instead of
// drawing it; Finish() then splits every target into bands of rows, two a
// thread, and each thread takes band after band and replays the whole list in
// order, clipped to that band. A band's pixels are written by one thread only and in the
// order of the draws, and the rasteriser works every pixel out from absolute
// positions, so the frame's pixels are those of drawing it on one thread.
//
// A frame drawn into a target (its draws from a clear of the whole target) is
// kept beside the target's stamp. When the next frame into it records the same
// draws in the same order, and nothing else wrote into it meanwhile, only the
// pixels that a differing draw may touch (before or now) are drawn again, by
// every draw from the clear on; the others already hold what the draws give
// (after the clear a pixel's value depends on its draws alone). A texture a draw samples is named by its stamp, so a changed texture
// makes a differing draw. The target's stamp is renewed only when rows are
// drawn, so a texture drawn again the same counts as unchanged.
//
// The caller (the device) finishes the list before anything reads or changes
// pixels a recorded draw uses: at the end of a scene, at present, before a
// lock, a copy or an update, before a recorded target is sampled, and before
// a texture a draw reads goes away. The game's code stays on one thread: only
// Finish() uses the workers, and it returns when every band is done.
#pragma once

#include "platform/d3d/D3dRaster.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::d3d {

class D3dBands {
 public:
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
  bool Pending() const { return !m_Commands.empty(); }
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

  // Draws everything recorded and empties the list.
  void Finish();
  // Draws the recorded draws into these pixels (a target's bits) and leaves
  // the others recorded; everything when a draw into another target samples
  // these texels (the target's texels as draws sample them).
  void FinishTarget(const void* bits, const uint32_t* texels);

 private:
  enum class Kind : uint8_t { kTriangle, kQuad, kLine, kPoint, kFill };
  struct Command {
    Kind kind;
    uint32_t setup;   // index into m_Setups
    uint32_t first;   // first vertex in m_Vertices
    int left, right;  // columns the draw may touch, right exclusive
    int top, bottom;  // rows the draw may touch, bottom exclusive
    RECT rect;        // a fill's rectangle and colour
    D3DCOLOR color;
  };
  struct Setup {
    RasterState state;
    RasterTarget target;
  };

  struct Area {
    int left, top, right, bottom;  // right and bottom exclusive
  };
  // The last frame drawn into a target.
  struct Kept {
    const void* bits = nullptr;
    uint64_t stamp = 0;  // the target's stamp after it was drawn
    RasterKernels kernels = RasterKernels::kGeneral;
    std::vector<Command> commands;
    std::vector<Setup> setups;
    std::vector<RasterVertex> vertices;
  };
  // What a finish draws into a target: every pixel, or these areas (apart).
  struct Plan {
    const void* bits = nullptr;
    bool all = true;
    std::vector<Area> areas;
    bool frame = false;  // the draws start with a clear of the whole target
    uint64_t* stamp = nullptr;
  };

  uint32_t SetupFor(const RasterState& st, const RasterTarget& tg);
  template <int kCount>
  void Add(Kind kind, const RasterState& st, const RasterTarget& tg, const RasterVertex* const (&v)[kCount]);
  void Draw(const void* onlyTarget);
  bool PlanTarget(const void* bits, Plan& plan);  // false: no draw into the target
  void KeepFrame(const Plan& plan);
  void NoteDrawn(const Plan& plan, uint64_t before, uint64_t after);
  bool SameCommand(const Command& a, const Kept& kept, const Command& b);
  const Plan* PlanFor(const void* bits) const;
  void DrawBand(int band, int bands);
  void WorkerLoop();

  int m_nThreads;
  std::vector<Setup> m_Setups;
  std::vector<RasterVertex> m_Vertices;
  std::vector<Command> m_Commands;
  std::vector<const void*> m_TargetBits;  // the targets of the list, each once
  uint64_t m_nMinPixels;
  bool m_bKeep;
  std::vector<Kept> m_Kept;   // the last frames, a few targets
  std::vector<Plan> m_Plans;  // of the finish under way
  struct DrawnRecord {
    const void* bits = nullptr;
    Drawn drawn;
  };
  std::vector<DrawnRecord> m_Drawn;  // a few targets, the oldest dropped
  uint32_t m_nSameNew = ~0u, m_nSameOld = ~0u;  // the set-ups SameCommand compared last
  bool m_bSameSetup = false;

  std::vector<std::thread> m_Workers;
  std::mutex m_Mutex;
  std::condition_variable m_Wake;
  std::condition_variable m_Done;
  uint64_t m_nGeneration = 0;  // a new list to draw
  int m_nBands = 0;
  int m_nNextBand = 0;
  int m_nBandsLeft = 0;
  bool m_bStop = false;
};

// The number of threads a new device draws with: ORVEK_RENDER_THREADS when it
// is set (1 or 0 turns bands off), else the machine's cores up to four.
int DefaultBandThreads();

}  // namespace platform::d3d
