// Frames of the root with the character windows open on the headless
// renderer: the equipment window (19 worn items, the figure, the fourteen
// property rows, the portrait) beside the new pack with both grids full; and
// the player trade with nine items a side, the money and the time line.
// Pictures and glyphs are loaded before the timing starts.
#include <benchmark/benchmark.h>

#include "BenchGameRoot.h"
#include "character/PackStyle.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/ImageWriter.h"

namespace {

void WriteCharacterFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int look : {4, 88, 89, 92, 113, 196, 240, 241, 360, 379, 440, 564, 608, 609, 773}) {
    for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(30, 20, 0xF8AC));
  }
  pack.Write(dir.File("data/interface.sgl"));
}

tagGood BenchItem(uint32_t serial, int amount) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = "stone";
  image.amount = static_cast<uint16_t>(amount);
  image.price = 30;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(image);
  tagGood good;
  good.SetData(bytes.data());
  return good;
}

void Fill(int pack, int count, uint32_t first) {
  tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
  for (int i = 0; head && i < count; i++) head[i] = BenchItem(first + i, 1 + i % 20);
}

void BM_EquipWindowFrame(benchmark::State& state) {
  BenchGameRoot root(WriteCharacterFolder);
  CPackStyleHelper::SetStyle(0);
  Fill(4, 19, 100);
  Fill(1, 36, 200);
  Fill(7, 75, 300);
  root.Player().SetLevel(30);
  root.Root().Msg(AUTO_CHAR_EQUIP, AUTO_TYPE_OPEN, 0);
  root.Root().Msg(AUTO_NEW_PACK, AUTO_TYPE_OPEN, 0);
  const bool ready = root.Root().FindAutoWnd(AUTO_CHAR_EQUIP) && root.Root().FindAutoWnd(AUTO_NEW_PACK);
  root.MeasureFrames(state, ready, "the equipment window or the pack did not open");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EquipWindowFrame)->Unit(benchmark::kMicrosecond);

void BM_TradeWindowFrame(benchmark::State& state) {
  BenchGameRoot root(WriteCharacterFolder);
  Fill(11, 9, 400);
  Fill(12, 9, 500);
  CTradeData& trade = g_pGameData->m_TradeData;
  trade.m_strPeerName = "Ann";
  trade.m_nPeerMoney = 1234567;
  trade.m_nOwnState = trade.m_nPeerState = 1;
  trade.m_dwTimeLine = root.Now();
  root.Root().Msg(WND_TRADE, 1, 0);
  root.Root().Msg(AUTO_NEW_PACK, AUTO_TYPE_CLOSE, 0);
  root.MeasureFrames(state, root.Root().m_pTradeWnd != nullptr, "the trade window did not open");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TradeWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
