// The item tooltip of a full weapon: name with prefixes and enhancement, a
// subtitle, the durability and four stat lines raised by properties, ten
// property lines and a timed one, the requirements, slot, sockets and price,
// rebuilt from the record as the main window does every frame the pointer
// rests on it.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/CtrlTip.h"
#include "controls/PropText.h"
#include "data/Good.h"
#include "gui/HoverTipBox.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"

namespace {

tagGood FullWeapon() {
  packwriter::ItemImage i;
  i.serial = 1;
  i.name = "长剑";
  i.stdMode = 21;
  i.shape = 4;
  i.quality = 3 << 2 | 1;
  i.dura = 1950;
  i.duraMax = 3000;
  i.dc1 = 10, i.dc2 = 20, i.mc1 = 3, i.mc2 = 4, i.ac1 = 5, i.ac2 = 6, i.mac1 = 7, i.mac2 = 8;
  i.need = 1;
  i.needLevel = 40;
  i.enhance = 2;
  i.blessing = 30;
  i.stateBits = 2 | 4;
  i.moneyType = 16;
  i.price = 300;
  packwriter::Bytes bytes = packwriter::ItemImageBytes(i);
  const int codes[10] = {50, 9, 1, 36, 22, 58, 59, 70, 68, 14};
  for (int p = 0; p < 10; p++) {
    bytes[GOOD_OFS_PROP_PAIRS + 2 * p] = static_cast<uint8_t>(codes[p]);
    bytes[GOOD_OFS_PROP_PAIRS + 2 * p + 1] = 3;
  }
  bytes[GOOD_OFS_TIMED_PROP] = 60;
  bytes[GOOD_OFS_TIMED_PROP + 1] = 5;
  bytes[GOOD_OFS_TIMED_SECONDS] = 200;
  bytes[96] = 'a';  // a subtitle
  tagGood good;
  good.SetWire(bytes.data(), 1);
  return good;
}

void BM_DumpInfoOfAFullWeapon(benchmark::State& state) {
  CCharacter* player = new CCharacter;
  g_pCharacter = player;
  player->SetLevel(50);
  const tagGood weapon = FullWeapon();
  CCtrlTip tip;
  size_t lines = 0;
  for (auto _ : state) {
    tip.DumpInfo(&weapon);
    lines = tip.Lines().size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  g_pCharacter = nullptr;
  delete player;
}
BENCHMARK(BM_DumpInfoOfAFullWeapon)->Unit(benchmark::kMicrosecond);

// The hover tip panel as an item slot fills it on each mouse move: reset and
// twelve lines with colour runs, each addition placing every line again.
void BM_HoverPanelRebuild(benchmark::State& state) {
  CHoverTipBox box;
  const std::string lines[3] = {CHoverTipBox::FormatPrefixNumber("attack ", 4, 120),
                                "$009rare$000 item of the $003fire$000 kind", "plain text of a line"};
  for (auto _ : state) {
    box.Reset();
    for (int i = 0; i < 12; i++) box.AddLine(1, lines[i % 3].c_str(), i % 3, 1 + i % 2);
    benchmark::DoNotOptimize(box.m_nWidth);
  }
}
BENCHMARK(BM_HoverPanelRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
