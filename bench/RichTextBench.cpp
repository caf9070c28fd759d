// Rich-text layout: 256 paragraphs of mixed chat (speakers' names, colour
// codes, GBK text, icons, item and NPC links, line breaks) built and laid out
// into a document 400 pixels wide; and the same document laid out again at a
// new width, as a resized chat window does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "gui/GuiHooks.h"
#include "gui/TextContext.h"
#include "mainwnd/GameHooks.h"
#include "tools/server/ItemLink.h"

namespace {

// MixedChat makes the paragraphs once, Push feeds them to a CTextContext, and the two benchmarks
// time either building that document from empty or only changing its width. Both create a
// ChatWorld before the document, so the global data and the hooks are in place first and are taken
// down only after the document is destroyed.
constexpr int kParagraphs = 256;

std::vector<std::string> MixedChat() {
  uint8_t image[156] = {};
  image[4] = 3;
  const std::string link = itemlink::Link(image, sizeof image, "\xC1\xFA\xD1\xC0\xBD\xA3");
  const std::string lines[] = {
      "Bob: \xC4\xE3\xBA\xC3\xA3\xAC\xBD\xF1\xCC\xEC\xC8\xA5\xB4\xF2\xB9\xD6\xC2\xF0\xA3\xBF see you there",
      "#R\xCF\xB5\xCD\xB3#n: the gates open at #G20:00#n, bring a friend and a long sword",
      "Ann: look at my " + link + " it is new",
      "#pGuard#n\xCA\xD8\xCE\xC0#t says: \xFF\x01 welcome to town, traveller#rsecond line of the notice",
      "gmKai: please mind the rules of the server, and have fun " + std::string(40, 'x'),
  };
  std::vector<std::string> chat;
  for (int i = 0; i < kParagraphs; i++) chat.push_back(lines[i % 5]);
  return chat;
}

struct ChatWorld {
  ChatWorld() {
    g_pGlobalData = new CGlobalData;
    InstallGameHooks();
  }
  ~ChatWorld() {
    ResetGuiHooks();
    delete g_pGlobalData;
    g_pGlobalData = nullptr;
  }
};

void Push(CTextContext& doc, const std::vector<std::string>& chat) {
  // The index modulo 5 matches the cycle in MixedChat, so a given line is pushed with the same
  // first argument each time.
  for (size_t i = 0; i < chat.size(); i++) doc.PushMsg(static_cast<int>(i % 5), chat[i].c_str(), 200, 0, nullptr, -1, 1, 0);
}

void BM_LayoutOf256ParagraphsOfMixedChat(benchmark::State& state) {
  ChatWorld world;
  const std::vector<std::string> chat = MixedChat();
  CTextContext doc;
  doc.SizeView(400, 300);
  for (auto _ : state) {
    // Without this each pass would add its paragraphs to those of the pass before.
    doc.Clear();
    Push(doc, chat);
    benchmark::DoNotOptimize(doc.m_nHeight);
  }
  state.counters["paragraphs"] = kParagraphs;
}
BENCHMARK(BM_LayoutOf256ParagraphsOfMixedChat)->Unit(benchmark::kMillisecond);

void BM_RelayoutOf256ParagraphsAtANewWidth(benchmark::State& state) {
  ChatWorld world;
  const std::vector<std::string> chat = MixedChat();
  CTextContext doc;
  doc.SizeView(400, 300);
  Push(doc, chat);
  int width = 400;
  for (auto _ : state) {
    // The document was built at 400, so the first pass goes to 300 and each later one switches
    // back; no pass asks for the width already set.
    width = width == 400 ? 300 : 400;
    doc.SizeView(width, 300);
    benchmark::DoNotOptimize(doc.m_nHeight);
  }
}
BENCHMARK(BM_RelayoutOf256ParagraphsAtANewWidth)->Unit(benchmark::kMillisecond);

}  // namespace
