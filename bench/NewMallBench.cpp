// The new item mall: a frame of the root with the new mall window open on a
// page of twelve cloth shelves (each dressing a figure in its goods), five
// featured goods, both item grids and three recommended outfits.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGameRoot.h"
#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/TradeHelperNew.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/MallWriter.h"

namespace {

// The 41 looks from 900 to 940 with three faces each give 123 pictures, and the six single ones
// are added after them.
void WriteNewMallFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int look = 900; look <= 940; look++) {
    for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(30, 20, 0xF8AC));
  }
  for (int id : {8000, 8001, 8002, 8003, 8100, 8150}) pack.Add(id, packwriter::SolidImageRecord(80, 60, 0x8AC8));
  pack.Write(dir.File("data/interface.sgl"));
}

// The numbering starts at 2000 on every call, so the six cut-price goods repeat the first six
// goods of the shelf.
std::vector<tagGood> NewMallShelf(int count) {
  std::vector<tagGood> shelf(count);
  for (int i = 0; i < count; i++) {
    const std::string image = packwriter::MallGoodBytes({static_cast<uint32_t>(2000 + i), 30 + i, "coat", 1, 1});
    shelf[i].SetData(reinterpret_cast<const BYTE*>(image.data()));
  }
  return shelf;
}

// Three recommended entries: a name, a number, looks parts and options.
std::string NewMallCommends() {
  // The entries are joined without separators, so each must be exactly kCommendSize bytes long.
  // The string starts zero-filled at that size, and replacing six bytes with a six-letter name
  // keeps the later offsets in place.
  std::string body;
  for (int i = 0; i < CTradeHelperNew::kCommends; i++) {
    std::string entry(CTradeHelperNew::kCommendSize, '\0');
    entry.replace(0, 6, "outfit");
    entry[16] = static_cast<char>(10 + i);
    // Bytes 20 to 27 get the values 1 to 8, so no part is left zero.
    for (int b = 20; b < 28; b++) entry[static_cast<size_t>(b)] = static_cast<char>(b - 19);
    entry[28] = 1;
    entry[29] = 2;
    body += entry;
  }
  return body;
}

void BM_NewMallFrame(benchmark::State& state) {
  BenchGameRoot root(WriteNewMallFolder);
  CTradeHelperNew& mall = *CTradeHelperNew::Self();
  const std::string body = packwriter::MallCatalogueBody(
      {{1, {{11, "hats"}}}, {2, {{21, "coats"}, {22, "shoes"}}}},
      {{{1, 5, "a", 1, 1}, 1}, {{2, 5, "b", 1, 1}, 2}, {{3, 5, "c", 1, 1}, 3}, {{4, 5, "d", 1, 1}, 4}, {{5, 5, "e", 1, 1}, 5}});
  // The body is split by length as in the old mall: the last five records are the featured goods,
  // and everything before them is the first part.
  mall.PrepareShelf(reinterpret_cast<const BYTE*>(body.data()),
                    static_cast<int>(body.size()) - 5 * CTradeHelper::kFeaturedWire, 5 * CTradeHelper::kFeaturedWire);
  const std::string commends = NewMallCommends();
  mall.SetCommend(reinterpret_cast<const BYTE*>(commends.data()), static_cast<int>(commends.size()));
  mall.m_CutPrice = NewMallShelf(6);
  GetExchangeState()->serviceList = NewMallShelf(24);
  // The request type is chosen before InitShelf runs, and the readiness check below expects shelf
  // style 2 to be in force.
  mall.m_nRequestType = 2;
  mall.InitShelf();
  root.Root().Msg(AUTO_SHOPPING_MALL_NEW, AUTO_TYPE_OPEN, 0);
  root.Root().Msg(AUTO_SHOPPING_MALL_NEW, 9, 0);
  // Both conditions are read after the two messages. An open window alone is not enough, because
  // another shelf style would time a different page.
  const bool ready = root.Root().FindAutoWnd(AUTO_SHOPPING_MALL_NEW) != nullptr && mall.m_nShelfStyle == 2;
  root.MeasureFrames(state, ready, "the new mall window did not open on the cloth shelves");
  // The window is closed while the root still exists, as root is destroyed only when the function
  // returns.
  root.Root().Msg(AUTO_SHOPPING_MALL_NEW, AUTO_TYPE_CLOSE, 0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewMallFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
