// The mouse game's server bodies: the first byte picks the reader (even:
// the start 54, odd: a bout's result 55), the rest is its body. A taken
// result holds figures 0-2 only; a game window then plays the bout through
// to its end without stepping outside its six figures.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "house/MouseGame.h"
#include "world/SelfHelper.h"

namespace mouse_game {

constexpr int kSteps = 400;

void PlayBout() {
  CMouseGameWnd wnd;
  wnd.m_nState = CMouseGameWnd::STATE_WAITING;
  for (int i = 0; i < kSteps && wnd.m_nState != CMouseGameWnd::STATE_CHOOSING; i++) {
    wnd.StepState();
    for (CDrawMonster& figure : wnd.m_Figures) figure.Draw(0, 0);
    if (wnd.m_nA >= CMouseGameWnd::kFigures || wnd.m_nB >= CMouseGameWnd::kFigures) fuzz::Fail("a figure past the six");
  }
}

}  // namespace mouse_game

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const BYTE* body = data + 1;
  const int length = static_cast<int>(size - 1);
  if (data[0] % 2 == 0) {
    MouseGameData::Start(body, length);
    if (length < 8 && MouseGameData::maxA != 0) fuzz::Fail("a short start set the values");
  } else {
    const bool taken = MouseGameData::SetResult(body, length);
    if (taken && length > 0 && !MouseGameData::ChoicesValid()) fuzz::Fail("a taken bout without its figures");
    if (!taken && MouseGameData::resultArrived) fuzz::Fail("a dropped bout marked as arrived");
    if (taken) mouse_game::PlayBout();
  }
  MouseGameData::Clear();
  CSelfHelper::FrameMsgs().clear();
  return 0;
}
