#include "platform/win32/Clipboard.h"

#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

// Test sources are compiled to GBK; u8 literals stay UTF-8.

TEST(Clipboard, GbkTextRoundTripsWithoutADisplay) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_TRUE(platform::SetClipboardText("中文 text"));
  EXPECT_EQ(platform::GetClipboardText(), "中文 text");
}

TEST(Clipboard, TheSystemClipboardHoldsUtf8AndGivesBackGbk) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_TRUE(platform::SetClipboardText("复制中文"));
  char* raw = SDL_GetClipboardText();
  EXPECT_EQ(std::string(raw), reinterpret_cast<const char*>(u8"复制中文"));
  SDL_free(raw);
  EXPECT_EQ(platform::GetClipboardText(), "复制中文");

  // an icon pair has no character and is left out; a broken byte becomes '?'
  EXPECT_TRUE(platform::SetClipboardText("A\xFF\x05" "B\x81"));
  raw = SDL_GetClipboardText();
  EXPECT_EQ(std::string(raw), "AB?");
  SDL_free(raw);

  SDL_SetClipboardText(reinterpret_cast<const char*>(u8"粘贴→x"));  // '→' is in GBK too
  EXPECT_EQ(platform::GetClipboardText(), "粘贴→x");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
