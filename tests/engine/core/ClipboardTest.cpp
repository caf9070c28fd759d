/*
 * Checks that the byte count decides what is copied, and that a refused call leaves the clipboard
 * unchanged.
 */
#include "engine/core/Clipboard.h"

#include <gtest/gtest.h>

#include "platform/win32/Clipboard.h"

TEST(CopyTextToClipboard, PutsExactlyNBytesAndRefusesNothing) {
  platform::SetClipboardText("before");
  EXPECT_FALSE(CopyTextToClipboard("中文", 0));
  EXPECT_FALSE(CopyTextToClipboard("中文", -1));
  EXPECT_FALSE(CopyTextToClipboard(nullptr, 3));
  EXPECT_EQ(platform::GetClipboardText(), "before");
  // Each Chinese character here is two bytes, so 3 ends in the middle of the second.
  EXPECT_TRUE(CopyTextToClipboard("中文AB", 3));
  EXPECT_EQ(platform::GetClipboardText().size(), 3u);
  EXPECT_TRUE(CopyTextToClipboard("中文AB", 2));
  EXPECT_EQ(platform::GetClipboardText(), "中");
}
