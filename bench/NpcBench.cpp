// One frame at 800 x 600, in µs: /0 an NPC's talk with 24 links over four
// pages (a link held down, so that its rectangle is recorded) beside the buy
// window with 15 goods and a basket of 15 records; /1 the player trade with
// nine items a side, the money, both names and the running time line.
#include <benchmark/benchmark.h>

#include "BenchGameRoot.h"
#include "character/NpcTradeWnd.h"
#include "character/NpcWnd.h"
#include "character/TradeWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "net/handlers/DialogueText.h"
#include "platform/win32/Window.h"
#include "model/shop/ExchangeState.h"
#include "tools/packwriter/ImageWriter.h"

namespace {

// Writes a picture pack of solid blocks to a temporary folder, starts a game root on it and times
// frames of windows opened by messages. BM_NpcAndTradeFrames takes its scene from the benchmark
// argument: 1 hands over to TradeFrames, 0 goes on to the talk and the buy window. In both scenes
// global state is filled before the message that opens its window, and the windows get a last
// message after the timed loop.
void WriteNpcFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter ui;
  for (int state = 0; state < 2; ++state) {
    ui.Add(GetWindowFrameTexId(19, state), packwriter::SolidImageRecord(480, 190, 0x8C63));
    ui.Add(GetWindowFrameTexId(10, state), packwriter::SolidImageRecord(320, 450, 0x8A52));
  }
  ui.Add(CNpcWndQ::kPortraitBase + 1, packwriter::SolidImageRecord(160, 160, 0x83E0));
  for (int state = 0; state < 2; ++state) {
    ui.Add(GetWindowFrameTexId(CTradeWndQ::ClassValues().nFrame, state),
           packwriter::SolidImageRecord(CTradeWndQ::kPanelWidth, CTradeWndQ::kPanelHeight, 0x8A52));
  }
  for (int look : {92, 113, 196}) {
    for (int face = 0; face < 3; face++) ui.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(30, 20, 0xF8AC));
  }
  ui.Write(dir.File("data/interface.sgl"));
}

// The names, money, states and time line are set before WND_TRADE goes out, so the window finds
// them on opening. Its pointer is tested only after that message, and the result goes to
// MeasureFrames with the text to report.
void TradeFrames(benchmark::State& state, BenchGameRoot& game) {
  FillBenchPack(11, CTradeWndQ::kOfferSlots, 400);
  FillBenchPack(12, CTradeWndQ::kOfferSlots, 500);
  CTradeData& trade = g_pGameData->m_TradeData;
  trade.m_strPeerName = "Ann";
  trade.m_nPeerMoney = 1234567;
  trade.m_nOwnState = trade.m_nPeerState = 1;
  trade.m_dwTimeLine = game.Now();
  game.Root().Msg(WND_TRADE, 1, 0);
  game.Root().Msg(AUTO_NEW_PACK, AUTO_TYPE_CLOSE, 0);
  game.MeasureFrames(state, game.Root().m_pTradeWnd != nullptr, "the trade window did not open");
  game.Root().Msg(WND_TRADE, 0, 0);
}

void BM_NpcAndTradeFrames(benchmark::State& state) {
  BenchGameRoot game(WriteNpcFolder);
  if (state.range(0) == 1) {
    TradeFrames(state, game);
    return;
  }
  SExchangeState& talk = *GetExchangeState();
  talk.talkTargetId = 2001;
  talk.serviceList.resize(15);
  // Goods get serials 100 to 114 and tag values 10 to 150, so no two rows are alike.
  for (int i = 0; i < 15; ++i) {
    talk.serviceList[static_cast<size_t>(i)].SetSerial(100 + i);
    talk.serviceList[static_cast<size_t>(i)].SetTagValue(10 * (i + 1));
  }
  game.Root().Msg(WND_NPC_TRADE_S, 1, 0);
  tagGood* basket = CCtrlGoodIcon::FindPackHead(CNpcBaseWnd::kTrayPack);
  // Basket records copy the listed goods, then get their own amounts, 1 to 15.
  for (int i = 0; i < 15; ++i) {
    basket[i].CopyFrom(talk.serviceList[static_cast<size_t>(i)]);
    basket[i].SetAmount(i + 1);
  }
  std::string text = "Elder/";
  for (int line = 0; line < 24; ++line) text += "line " + std::to_string(line) + " <go there/@link" + std::to_string(line) + ">\\";
  talk.ClearExchangeMenu();
  ParseDialogueText(text + "the end$$<yes/@yes> <no/@no>", talk);
  talk.menuWordB = 1;
  game.Root().Msg(WND_NPC, 1, 0);
  // The cast gives null both for a missing window and for one of another type, so the test below
  // covers both.
  auto* npc = dynamic_cast<CNpcWndQ*>(game.Root().m_pNpcWnd);
  if (!npc || !game.Root().m_pNpcTrade) {
    state.SkipWithError("the NPC windows did not open");
    return;
  }
  game.Settle();
  // The left button held on the first line's link ("line 0 " takes 42 pixels).
  const int x = npc->m_nScreenX + CNpcWndQ::kTextX + 42 + 10, y = npc->m_nScreenY + CNpcWndQ::kTextY + 8;
  // Packed as Windows sends it: y in the high word, x in the low one, so x = 300, y = 200 gives
  // 200 * 65536 + 300 = 13107500. No button-up follows, so the button stays down through the timed
  // frames.
  g_pInput->WndMessage(WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>((y << 16) | (x & 0xFFFF)));
  int code;
  intptr_t param;
  while (g_pInput->PopMsg(code, param)) game.Root().Msg(code, param, 0);
  for (auto _ : state) game.Frame();
  state.counters["links"] = static_cast<double>(npc->m_LinkRects.size());
  game.Root().Msg(WND_NPC, -1, 0);
  game.Root().Msg(WND_NPC_TRADE_S, 0, 0);
}
BENCHMARK(BM_NpcAndTradeFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
