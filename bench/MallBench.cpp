// The item mall: a shelf of 60 goods reconciled with a basket of 12 (the work
// of each arriving shelf), and a frame of the root with the mall window open
// on a full page of goods, five featured goods and the rankings.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGameRoot.h"
#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "tools/packwriter/ImageWriter.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "tools/packwriter/MallWriter.h"

namespace {

// BenchGameRoot is handed this function and gets its game folder from it. The 18 looks take three
// faces each, which makes 54 pictures, and five single pictures follow.
void WriteMallFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int look : {4, 88, 89, 97, 98, 284, 519, 524, 525, 526, 527, 528, 563, 565, 586, 719, 720, 1011}) {
    for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(30, 20, 0xF8AC));
  }
  for (int id : {4301, 4302, 4310, 5480, 5481}) pack.Add(id, packwriter::SolidImageRecord(60, 40, 0x8AC8));
  pack.Write(dir.File("data/interface.sgl"));
}

// Each good is built in its wire form and read back through SetData. The first two fields grow
// with the index, so good 0 carries 1000 and 10, and good 59 carries 1059 and 69.
std::vector<tagGood> MallShelf(int count) {
  std::vector<tagGood> shelf(count);
  for (int i = 0; i < count; i++) {
    const std::string image = packwriter::MallGoodBytes({static_cast<uint32_t>(1000 + i), 10 + i, "goods", 1, 20});
    shelf[i].SetData(reinterpret_cast<const BYTE*>(image.data()));
  }
  return shelf;
}

void BM_MallShelfReconcile(benchmark::State& state) {
  BenchGameFolder folder(WriteBenchFonts);
  CGlobalData global;
  // The helper works under a global pointer to this local object, so the pointer is cleared before
  // the function returns.
  g_pGlobalData = &global;
  const std::vector<tagGood> shelf = MallShelf(60);
  tagGood* basket = CCtrlGoodIcon::FindPackHead(CGoodPacks::kBasketPack);
  for (auto _ : state) {
    state.PauseTiming();
    // Shelf and basket are put back before each InitShelf, outside the timed part, so every
    // iteration reconciles the same input.
    GetExchangeState()->serviceList = shelf;
    // Every fifth good goes into the basket: slot 0 takes good 0 and slot 11 takes good 55. A
    // basket of more than 12 would read past the 60 goods. The amount is set after the copy, so 3
    // is what stays.
    for (int i = 0; i < CTradeHelper::kBasketLimit; i++) basket[i].CopyFrom(shelf[i * 5]), basket[i].SetAmount(3);
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, CTradeHelper::kBasketLimit);
    state.ResumeTiming();
    global.m_TradeHelper.InitShelf();
    benchmark::DoNotOptimize(global.m_TradeHelper.m_nBasketTotal[0]);
  }
  // The reserve is set through the class, not on a local object, so it is returned to 0 here for
  // whatever runs next.
  CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
  g_pGlobalData = nullptr;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MallShelfReconcile)->Unit(benchmark::kMicrosecond);

void BM_MallWindowFrame(benchmark::State& state) {
  BenchGameRoot root(WriteMallFolder);
  const std::string body = packwriter::MallCatalogueBody(
      {{1, {{11, "hats"}, {12, "coats"}}}, {2, {{21, "pets"}}}},
      {{{1, 5, "a", 1, 1}, 1}, {{2, 5, "b", 1, 1}, 2}, {{3, 5, "c", 1, 1}, 3}, {{4, 5, "d", 1, 1}, 4}, {{5, 5, "e", 1, 1}, 5}});
  // The catalogue body ends with the five featured goods. The first length is what remains before
  // them, so both factors of 5 must follow the number of featured entries written above.
  root.Global().m_TradeHelper.PrepareShelf(reinterpret_cast<const BYTE*>(body.data()),
                                          static_cast<int>(body.size()) - 5 * CTradeHelper::kFeaturedWire,
                                          5 * CTradeHelper::kFeaturedWire);
  // The goods have to be in the service list before InitShelf builds the shelf from it.
  GetExchangeState()->serviceList = MallShelf(20);
  root.Global().m_TradeHelper.InitShelf();
  root.Root().Msg(WND_SHOPPING_MALL, 1, 0);
  root.MeasureFrames(state, root.Root().m_pShoppingMall != nullptr, "the mall window did not open");
  root.Root().Msg(WND_SHOPPING_MALL, 0, 0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MallWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
