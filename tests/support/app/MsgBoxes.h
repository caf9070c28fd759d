// Reading the message boxes the program asked for.
#pragma once

#include <string>
#include <vector>

#include "engine/game/MsgBoxMgr.h"

namespace test {

// The request of the newest box the main window opened (the box is closed
// then), else the oldest queued request when no main window opens boxes;
// false when there is neither.
bool TakeMsgBox(tagMsgBoxInfo& out);
// Every box taken so, newest open box first.
std::vector<tagMsgBoxInfo> TakeMsgBoxes();
// The texts of every box taken so, newest open box first.
std::vector<std::string> TakeMsgBoxTexts();

// Answers the newest open box with its OK, then closes it at once (the box
// itself would close on the next frame). False when no box is open.
bool AnswerMsgBox(tagMsgBoxInfo& out);

}  // namespace test
