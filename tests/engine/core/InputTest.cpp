/*
 * Checks how window messages become queued pairs of code and parameter. The tests feed messages to
 * WndMessage, then drain the queue with PopMsg and compare the whole sequence, so extra or
 * misplaced codes fail too. Key and cursor state that the timer handling consults lives in the
 * platform layer and is set separately.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"

namespace {

using Codes = std::vector<std::pair<int, intptr_t>>;

// Pops until the queue is empty, so each call returns just the codes added since the last one.
Codes Drain(CInput& in) {
  Codes out;
  int code;
  intptr_t param;
  while (in.PopMsg(code, param)) out.emplace_back(code, param);
  return out;
}

// The key state as the program read it from the queue.
void ReadKey(UINT msg, WPARAM key) {
  MSG m;
  m.message = msg;
  m.wParam = key;
  m.lParam = (msg == WM_KEYUP ? (1 << 31) : 0) | (0x3F << 16);  // a scan code: from the keyboard
  platform::NoteInputRead(m);
}

class InputTest : public ::testing::Test {
 protected:
  // The key state is global to the platform layer and would otherwise leak from one test to the
  // next, unlike the CInput object, which is new for each test.
  void SetUp() override { platform::ResetKeyboard(); }
  void TearDown() override { platform::ResetKeyboard(); }
  CInput in;
};

}  // namespace

TEST_F(InputTest, RightPressWhileLeftHeldIsIgnored) {
  LPARAM at = MAKELPARAM(10, 20);
  in.WndMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  in.WndMessage(WM_RBUTTONDOWN, MK_RBUTTON, at);
  // The right press was ignored, so its release must not produce a code either.
  in.WndMessage(WM_RBUTTONUP, 0, at);
  in.WndMessage(WM_LBUTTONUP, 0, at);
  EXPECT_EQ(Drain(in), (Codes{{262, at}, {263, at}}));
}

TEST_F(InputTest, DoubleClickGivesDownUpDoubleUp) {
  in.EnableDoubleClick(1);
  LPARAM at = MAKELPARAM(5, 6);
  in.WndMessage(WM_LBUTTONDOWN, 0, at);
  in.WndMessage(WM_LBUTTONUP, 0, at);
  in.WndMessage(WM_LBUTTONDBLCLK, 0, at);
  in.WndMessage(WM_LBUTTONDBLCLK, 0, at);  // held: ignored
  in.WndMessage(WM_LBUTTONUP, 0, at);
  EXPECT_EQ(Drain(in), (Codes{{262, at}, {263, at}, {264, at}, {263, at}}));
}

TEST_F(InputTest, SwitchesDecideWhichCodesAppear) {
  in.WndMessage(WM_CHAR, 0xD6, 0);
  in.WndMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  // Both switches are off at first, so nothing is queued, yet the move still updates the cursor
  // position.
  EXPECT_TRUE(Drain(in).empty());
  EXPECT_EQ(in.GetCursorX(), 3);
  EXPECT_EQ(in.GetCursorY(), 4);
  in.EnableChar(1);
  in.EnableMouseMove(1);
  in.WndMessage(WM_CHAR, 0xD6, 0);
  in.WndMessage(WM_CHAR, 0xD0, 0);
  in.WndMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(Drain(in), (Codes{{259, 0xD6}, {259, 0xD0}, {260, MAKELPARAM(3, 4)}}));
}

TEST_F(InputTest, WheelTowardTheUserIsNegative) {
  // The wheel distance is a signed number in the high word. Going through uint16_t turns -120 into
  // 0xFF88 and keeps its sign from spreading into higher bits.
  in.WndMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16, 0);
  in.WndMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(240) << 16, 0);
  EXPECT_EQ(Drain(in), (Codes{{261, -120}, {261, 240}}));
}

TEST_F(InputTest, SystemKeysAlwaysProduceCodes) {
  in.WndMessage(WM_SYSKEYDOWN, 'X', 0);
  in.WndMessage(WM_SYSKEYUP, 'X', 0);
  // Only the low word of the key parameter reaches the queue, so the extra bit is gone and 'A'
  // remains.
  in.WndMessage(WM_KEYDOWN, 0x10000 | 'A', 0);
  EXPECT_EQ(Drain(in), (Codes{{257, 'X'}, {258, 'X'}, {257, 'A'}}));
}

TEST_F(InputTest, RingHolds511Codes) {
  for (int i = 0; i < 511; ++i) EXPECT_TRUE(in.PushMsg(257, i));
  // A full ring refuses the new code rather than overwriting an old one, so the last one drained
  // is 510.
  EXPECT_FALSE(in.PushMsg(257, 511));
  Codes codes = Drain(in);
  ASSERT_EQ(codes.size(), 511u);
  EXPECT_EQ(codes.back().second, 510);
  EXPECT_TRUE(in.PushMsg(258, 1));  // the ring wraps after draining
  in.ClearQueue();
  EXPECT_TRUE(Drain(in).empty());
}

TEST_F(InputTest, TimerRepeatsAHeldFunctionKeyAndReleasesLostButtons) {
  platform::NoteCursorPos(POINT{100, 200});
  ReadKey(WM_KEYDOWN, VK_F1 + 4);  // F5 held
  // This reaches only the CInput object. The platform's key state never saw the press, so the
  // timer finds a recorded button that is not held.
  in.WndMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1));  // the button is up again outside the window
  Drain(in);
  in.WndMessage(WM_TIMER, CInput::kTimerId, 0);
  // The release carries the noted cursor position (100, 200), not the place of the press.
  EXPECT_EQ(Drain(in), (Codes{{257, VK_F1 + 4}, {263, MAKELPARAM(100, 200)}}));
  in.WndMessage(WM_TIMER, CInput::kTimerId, 0);
  // The lost button is released once, while the held key repeats on every tick.
  EXPECT_EQ(Drain(in), (Codes{{257, VK_F1 + 4}}));
  in.WndMessage(WM_TIMER, 7, 0);  // another timer
  EXPECT_TRUE(Drain(in).empty());
}
