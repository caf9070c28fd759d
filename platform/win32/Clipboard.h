// The system clipboard for the game's GBK text. With the video subsystem up
// the text goes through SDL's clipboard as UTF-8; without it (tests, no
// display) an in-process clipboard stands in.
#pragma once

#include <string>

namespace platform {

bool SetClipboardText(const std::string& gbk);
std::string GetClipboardText();

}  // namespace platform
