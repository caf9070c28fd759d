/*
 * Decides when the pack bubble appears, what it says and when it goes. Update and SetText each set
 * the text, raise bShown and stamp dwTick. Draw compares that stamp with the clock and does the
 * timed hiding, so a bubble that is not drawn stays marked as shown.
 */
#include "character/PackPop.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Config.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/DrawHelpers.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"

namespace {

constexpr char kPopCountKey[] = "PackagePopCount";
constexpr BYTE kGridStateAsk = 3;

}  // namespace

void SPackPop::Update(bool& shownThisRun) {
  char value[64] = {};
  GetConfigExString(kPopCountKey, value, 64, "0");
  const int count = std::atoi(value);
  // Sent ahead of the tests, so the request goes out even when no bubble follows.
  if (g_pGameControl) g_pGameControl->SEND_TreasureGrid(kGridStateAsk);
  if (bShown || shownThisRun || count >= kMaxCount) return;
  // A failed chance uses up neither the run's flag nor the stored count.
  if (platform::Random() % 10 != 0) return;
  bShown = shownThisRun = true;
  dwTick = GetTickCount();
  std::snprintf(value, sizeof value, "%d", count + 1);
  SetConfigExString(kPopCountKey, value);
  strText = "点此开始藏宝格游戏";
}

void SPackPop::SetText(const SMsg* msg) {
  if (!msg || !msg->pPayload || msg->nLength <= kTextOffset) return;
  // The text runs to its first zero or the message's end, cut to the
  // field without splitting a character.
  const char* text = reinterpret_cast<const char*>(msg->pPayload) + kTextOffset;
  // May reach 512, one past the limit, which tells a text that is too long from one of exactly 511
  // bytes.
  int length = 0;
  const int room = msg->nLength - kTextOffset;
  while (length < room && length <= kMaxText && text[length]) length++;
  std::string kept(text, length);
  if (length > kMaxText) {
    kept.push_back('\0');
    kept.resize(CutGbkString(kept.data(), kMaxText));
  }
  strText = kept;
  bShown = true;
  dwTick = GetTickCount();
}

void SPackPop::Draw(int x, int y) {
  if (!bShown) return;
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 512
  // ms.
  if (GetTickCount() - dwTick > kShowMs) {
    bShown = false;
    dwTick = 0;
    return;
  }
  DrawTalkBubble(x, y, strText.c_str(), false);
}
