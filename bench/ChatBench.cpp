// The chat store and pane: 10,000 server lines of 20 to 600 bytes pushed
// into the rings (guild lines, which reach two rings, and system lines, which
// are rewritten first: ns a line, and the heap allocations a line: none once
// the store is warm), and
// one frame of the wide chat pane over a full general ring of wrapped lines
// on the software device.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocCount.h"
#include "BenchGameRoot.h"
#include "BenchRenderer.h"
#include "TempDir.h"
#include "chat/MessageWnd.h"
#include "model/chat/TalkMgr.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/TexManage.h"

namespace {

constexpr int kLines = 10000;

// Lines of 20 to 600 bytes: a speaker, then ASCII words and Chinese
// characters, now and then a face.
std::vector<std::string> ChatLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; i++) {
    const size_t length = 20 + static_cast<size_t>(i * 37) % 581;
    std::string line = "Ann" + std::to_string(i % 9) + ": ";
    while (line.size() + 2 <= length) {
      switch (line.size() % 7) {
        case 0: line += "\xC4\xE3"; break;
        case 3: line += "\xFF\x05"; break;
        default: line += "ab"; break;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

void BM_PushChatLines(benchmark::State& state) {
  const std::vector<std::string> lines = ChatLines();
  CTalkMgr talk;
  talk.InitTalkCols(80);
  const int kind = static_cast<int>(state.range(0));
  for (const std::string& line : lines) talk.PushLineMsg(kind, line.c_str(), 250);  // warm
  const uint64_t before = HeapAllocations();
  for (auto _ : state) {
    for (const std::string& line : lines) talk.PushLineMsg(kind, line.c_str(), 250);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  state.counters["allocs_per_line"] =
      static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations() * kLines);
}
// Guild lines (two rings each) and system lines (rewritten with the GM name).
BENCHMARK(BM_PushChatLines)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond);

// The ring alone, as the store's pushes fill it: a copy into fixed slots.
void BM_PushChatRingLines(benchmark::State& state) {
  const std::vector<std::string> lines = ChatLines();
  CTalkMsg ring;
  ring.Init(256, 80);
  for (auto _ : state) {
    for (const std::string& line : lines) ring.PushLineMsg(1, line.c_str(), 0xFFFFFFFF, 0, 0, false, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_PushChatRingLines)->Unit(benchmark::kMillisecond);

void WritePaneFolder(const TempDir& dir) { WriteBenchFonts(dir); }

class ChatPaneBench : public BenchGameFolder {
 public:
  ChatPaneBench() : BenchGameFolder(WritePaneFolder) {
    m_pGlobal = std::make_unique<CGlobalData>();
    g_pGlobalData = m_pGlobal.get();
    m_pPane = std::make_unique<CMessageWndS>(false);
    m_pPane->Create(nullptr, 0);
    m_pPane->m_nViewHeight = 10 * CMessageWndS::kLineHeight;  // a pane dragged up to ten rows
    m_pPane->m_nRows = 10;
    const std::vector<std::string> lines = ChatLines();
    for (int i = 0; i < 300; i++) m_pGlobal->m_TalkMgr.PushLineMsg(13, lines[i].c_str(), 250);
    Frame();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    Frame();
  }
  ~ChatPaneBench() {
    m_pPane.reset();
    g_pGlobalData = nullptr;
    m_pGlobal.reset();
  }
  void Frame() {
    m_Renderer.Frame([this] { m_pPane->Draw(); });
  }

 private:
  BenchRenderer m_Renderer{1024, 768};
  std::unique_ptr<CGlobalData> m_pGlobal;
  std::unique_ptr<CMessageWndS> m_pPane;
};

void BM_ChatPaneFrame(benchmark::State& state) {
  ChatPaneBench pane;
  for (auto _ : state) pane.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChatPaneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
