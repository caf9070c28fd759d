/*
 * Runs two windows of a capsule machine: one sends the kind of the machine picked and closes, the
 * other plays its turns. The start button just sends a check request; the answer goes through
 * HandleNeweggCheckRes and comes back as a posted WND_NEW_EGG of type 2, which sets the turning
 * state. From there the drawing itself moves the state on by counting its own calls, and asks the
 * server for fresh data as the drop begins. The machine window takes its prizes, counts and texts
 * from g_CapsuleBox and clears that shared box on destruction.
 */
#include "events/NewEggWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "controls/CtrlTip.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "model/events/TreasureBox.h"
#include "events/TreasureBoxWnd.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "engine/game/RootWindow.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/win32/FileName.h"

namespace {

constexpr int kEggPack = 3;
constexpr DWORD kEggWhite = 0xFFFFFFFF, kEggYellow = 0xFFFFFF00;
constexpr int kEggPlaceSize = 32;
struct SEggPlace {
  int x, y, labelX, labelY;
};
// The index ties a place to the prize record and the count pair of the same number, so reordering
// these rows would move prizes to other places. A label lies 12 left of its picture and 84 below
// the picture's top.
constexpr SEggPlace kEggPlaces[CNewEggWnd::kPlaces] = {
    {322, 232, 310, 316}, {409, 232, 397, 316}, {496, 232, 484, 316}, {583, 232, 571, 316}, {670, 232, 658, 316},
    {322, 356, 310, 440}, {409, 356, 397, 440}, {496, 356, 484, 440}, {583, 356, 571, 440}, {670, 356, 658, 440},
};
// The selection's machine buttons: the ordinary machine, kind 1, kind 2.
struct SEggMachine {
  int x, y, skin, kind;
};
// The order matches machineButtons, and kind is what a click sends.
constexpr SEggMachine kEggMachines[] = {{10, 112, 4081, 0}, {256, 105, 4082, 1}, {528, 96, 4083, 2}};

// Centred on a larger screen the scene would cover the mini map's left part
// with its close button beside the rest: there it lies over the whole HUD.
void CentreOnScreen(CCtrlWindowS& wnd, int width, int height) {
  wnd.ReSize(width, height);
  const int sw = g_pGraphic ? g_pGraphic->GetWidth() : width, sh = g_pGraphic ? g_pGraphic->GetHeight() : height;
  // On a 1024 x 768 screen an 800 x 600 window lands at 112, 84. The HUD adjustment has to follow,
  // or this move would undo it.
  wnd.Move((sw - width) / 2, (sh - height) / 2);
  MoveClearOfHud(wnd, EHudMove::kClearOrOver);
}

// Appends one line to the machine's own drawing trace, beside the game
// folder.
void TraceDrawFailure(const char* step) {
  char path[512];
  snprintf(path, sizeof path, "%s%s", g_szBasePath, CNewEggWnd::kTraceFile);
  // Binary append keeps the earlier lines and writes \r\n as it stands. A file that cannot be
  // opened is passed over quietly, so the drawing error is still what the caller sees.
  FILE* file = platform::OpenFile(path, "ab");
  if (!file) return;
  fprintf(file, "%d %s-%s\r\n", CNewEggWnd::kTraceCode, "CNewEggWnd::OnDraw", step);
  fclose(file);
}

}  // namespace

// ---- the selection ----

void CNewEggSelectWnd::OnCreate() {
  GUARD("CNewEggSelectWnd::OnCreate");
  CentreOnScreen(*this, kWidth, kHeight);
  SetCloseButton(715, 45, 455);
  for (int i = 0; i < 3; ++i) machineButtons[i] = AddLookButton(this, kEggMachines[i].x, kEggMachines[i].y, kEggMachines[i].skin, nullptr);
}

void CNewEggSelectWnd::OnDraw() { DrawTexById(0, 0, kPicture, kEggPack, GetColor()); }

bool CNewEggSelectWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNewEggSelectWnd::Msg");
  if (code == CN_CLICK) {
    for (int i = 0; i < 3; ++i) {
      if (!machineButtons[i] || data != reinterpret_cast<intptr_t>(machineButtons[i])) continue;
      if (g_pGameControl) g_pGameControl->SEND_Newegg_Select(kEggMachines[i].kind);
      OnClickCloseButton();
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CNewEggSelectWnd::OnClickCloseButton() { PostWnd(WND_NEW_EGG_SELECT, 0, 0); }

// ---- the machine ----

CNewEggWnd::~CNewEggWnd() { g_CapsuleBox.Clear(); }

void CNewEggWnd::OnCreate() {
  GUARD("CNewEggWnd::OnCreate");
  CentreOnScreen(*this, kWidth, kHeight);
  SetCloseButton(717, 44, 455);
  startButton = AddLookButton(this, 206, 352, 4084, nullptr);
  tip = new CCtrlTip;
  AddControl(tip, -1);
  tip->Create(this);
}

void CNewEggWnd::HandleNeweggCheckRes() { PostWnd(WND_NEW_EGG, 2, reinterpret_cast<intptr_t>(this)); }

bool CNewEggWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNewEggWnd::Msg");
  if (code == CN_CLICK && startButton && data == reinterpret_cast<intptr_t>(startButton)) {
    // Every press asks: the server decides what a turn costs, and a turn
    // whose answer was lost can be asked for again.
    if (g_pGameControl) g_pGameControl->SEND_Newegg_Check(g_CapsuleBox.machineKind);
    return true;
  }
  // A fresh answer restarts the turn from frame 0, even in the middle of another turn or a drop.
  if (code == WND_NEW_EGG && type == 2) {
    turning = 1;
    dropping = 0;
    turnFrames = 0;
    return true;
  }
  if (code == WND_CAPSULE_CHECK) {
    HandleNeweggCheckRes();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CNewEggWnd::OnClickCloseButton() { PostWnd(WND_NEW_EGG, 0, reinterpret_cast<intptr_t>(this)); }

int CNewEggWnd::PlaceAt(int x, int y) {
  for (int p = 0; p < kPlaces; ++p) {
    // The ranges are half-open: the first place covers x from 322 to 353, and 354 is outside.
    if (x >= kEggPlaces[p].x && x < kEggPlaces[p].x + kEggPlaceSize && y >= kEggPlaces[p].y &&
        y < kEggPlaces[p].y + kEggPlaceSize) {
      return p;
    }
  }
  return -1;
}

bool CNewEggWnd::OnMouseMove(int x, int y) {
  if (!tip) return CCtrlWindowS::OnMouseMove(x, y);
  const int lx = x, ly = y;  // the window's own coordinates
  const int place = PlaceAt(lx, ly);
  const auto& prizes = g_CapsuleBox.prizeRecords;
  // The rare place is tested first, as it also satisfies place >= 0. It shows a fixed text instead
  // of its record, just as DrawMachine leaves its picture out.
  if (place == kRarePlace) {
    char text[160];
    snprintf(text, sizeof text, "扭蛋机中有各种%s哦\n每次开扭蛋有几率获得\n能不能够获得就看你的了", "稀有宝藏");
    tip->SetText(text, 0, 0);
    tip->Move(lx + 16, ly + 16);
    tip->SetShow(1);
  } else if (place >= 0) {
    if (place < static_cast<int>(prizes.size()) && prizes[place].bPresent) {
      tip->DumpInfo(&prizes[place].item);
      tip->Move(lx + 16, ly + 16);
      tip->SetShow(1);
    }
  } else {
    tip->SetText("", 0, 0);
    tip->SetShow(0);
  }
  return CCtrlWindowS::OnMouseMove(x, y);
}

std::vector<std::string> CNewEggWnd::NoticeLines(const std::string& notice) {
  if (notice.empty()) return {"好玩的扭蛋机,快来玩啊！"};
  std::vector<std::string> lines;
  size_t from = 0;
  while (lines.size() < 3) {
    const size_t at = notice.find(';', from);
    // "a;b;c;d" gives a, b and c, and "a;" gives a and an empty line: from may equal the notice's
    // size, where substr returns an empty string instead of throwing.
    lines.push_back(notice.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return lines;
}

void CNewEggWnd::DrawPrize(const TreasureBoxRecord& prize, int x, int y, DWORD colour) {
  int count = 0;
  // The call fills count as well as drawing. Coins get no number up to 40, and a single coin gets
  // an extra picture; other items show their count even when it is 1.
  if (!DrawPrizePicture(*this, prize, x, y, colour, 10, 10, count)) return;
  const bool coin = prize.item.GetLooks() == kCoinLooks;
  if (coin && count == 1) {
    DrawTexById(x, y, 7762, kEggPack, colour);
  } else if (!coin || count > 40) {
    char text[16];
    snprintf(text, sizeof text, "%d", count);
    TextOut(x, y, text, kEggYellow, 0, 0, 0, 1);
  }
}

// step names the stage about to run. It is a reference so that OnDraw can still read it after an
// exception has left this method.
void CNewEggWnd::DrawMachine(const char*& step) {
  const DWORD colour = GetColor();
  const int kind = g_CapsuleBox.machineKind;
  step = "background";
  DrawTexById(0, 0, kind == 1 ? 20137 : kind == 2 ? 20138 : 20124, kEggPack, colour);
  DrawTexById(248, 320, 20125, kEggPack, colour);
  step = "handle";
  if (turning) {
    ++turnFrames;
    DrawTexById(63, 196, 20128, kEggPack, colour);
    // Time is counted in draws: the 180th one ends the turn, starts the drop and sends the query
    // once. dropping is set ahead of the drop stage below, so the first drop picture appears in
    // this same call.
    if (turnFrames > kTurnFrames - 1) {
      turning = 0;
      turnFrames = 0;
      dropping = 1;
      if (g_pGameControl) g_pGameControl->SEND_Newegg_Query(kind);
    }
  } else {
    DrawTexById(63, 196, 20127, kEggPack, colour);
  }
  step = "drop";
  if (dropping) {
    ++dropFrames;
    DrawTexById(148, 390, 20129, kEggPack, colour);
    if (dropFrames > kDropFrames - 1) dropping = 0, dropFrames = 0;
  } else {
    DrawTexById(148, 390, 20126, kEggPack, colour);
  }
  step = "prizes";
  const auto& prizes = g_CapsuleBox.prizeRecords;
  const auto& counts = g_CapsuleBox.capsuleCounts;
  // Records beyond the ten places would index past kEggPlaces.
  const int shown = std::min(static_cast<int>(prizes.size()), kPlaces);
  // The totals are rebuilt from zero in each draw, or they would grow frame by frame.
  remainingTotal = allTotal = 0;
  for (int i = 0; i < shown; ++i) {
    if (i != kRarePlace) DrawPrize(prizes[i], kEggPlaces[i].x, kEggPlaces[i].y, colour);
    // The counts may be fewer than the prizes; such a place gets no label and adds nothing to the
    // totals. The rare place is counted although its picture is left out.
    if (i >= static_cast<int>(counts.size())) continue;
    char text[32];
    snprintf(text, sizeof text, "%u/%u", counts[i].first, counts[i].second);
    TextOutAlign(kEggPlaces[i].labelX, kEggPlaces[i].labelY, 58, text, 1, kEggWhite, 0, 0, 0, 1);
    remainingTotal += counts[i].first;
    allTotal += counts[i].second;
  }
  step = "texts";
  TextOutAlign(387, 42, 230, g_CapsuleBox.capsuleTitle.c_str(), 1, kEggWhite, 0, 0, 0, 1);
  const std::vector<std::string> lines = NoticeLines(g_CapsuleBox.capsuleNotice);
  for (size_t i = 0; i < lines.size(); ++i) TextOut(313, 102 + 20 * static_cast<int>(i), lines[i].c_str(), kEggWhite, 0, 0, 0, 1);
  char totals[64];
  snprintf(totals, sizeof totals, "剩余扭蛋 %u/ 全部扭蛋 %u", remainingTotal, allTotal);
  TextOutAlign(304, 187, 200, totals, 1, kEggWhite, 0, 0, 0, 1);
}

void CNewEggWnd::OnDraw() {
  const char* step = "start";
  try {
    DrawMachine(step);
  } catch (...) {
    TraceDrawFailure(step);
    throw;
  }
}
