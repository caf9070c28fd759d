/*
 * Checks what the platform layer hands to the outside world: addresses for a browser and text for
 * a message box. Hooks stand in for the real browser and dialog, so the tests can record each
 * request without opening anything. The last test leaves the hook off and reads standard error
 * instead. Hooks outlive the call that sets them, so they are cleared before the objects they
 * write to go away.
 */
#include "platform/win32/Shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/MessageBox.h"

namespace {

// The hook is a function with a context pointer, so the static Record gets the fixture's own list
// through that pointer.
class WebPages : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetWebPageHook(&Record, &opened); }
  void TearDown() override { platform::SetWebPageHook(nullptr, nullptr); }
  static void Record(const char* address, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(address);
  }
  std::vector<std::string> opened;
};

}  // namespace

// Refusal must happen before the hook is called, hence the empty list after the loop. The scheme
// is compared without regard to case, and an escaped space (%20) is accepted where a raw one is
// refused. Accepted addresses are passed on unchanged.
TEST_F(WebPages, OnlyPlainWebAddressesAreOpened) {
  const char* const refused[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "http://",
      "ftp://example.com/",
      "http://example.com/a b",
      "http://example.com/\"quoted\"",
      "http://example.com/'x'",
      "http://example.com/\nsecond",
      "http://example.com/\t",
      "--help",
      "",
  };
  for (const char* address : refused) EXPECT_FALSE(platform::OpenWebPage(address)) << address;
  EXPECT_FALSE(platform::OpenWebPage(nullptr));
  EXPECT_TRUE(opened.empty());

  EXPECT_TRUE(platform::OpenWebPage("http://example.com/pay?id=1&x=%20"));
  EXPECT_TRUE(platform::OpenWebPage("HTTPS://example.com/"));
  EXPECT_EQ(opened, (std::vector<std::string>{"http://example.com/pay?id=1&x=%20", "HTTPS://example.com/"}));
}

// ShellExecute reports success with a value above 32. The address may be the file itself or the
// parameter of "iexplore.exe"; other files, other schemes and any verb but "open", a null one
// included, fail without opening a page.
TEST_F(WebPages, ShellExecuteOpensOnlyWebPages) {
  EXPECT_GT(ShellExecute(nullptr, "open", "https://example.com/", nullptr, nullptr, 1), 32);
  EXPECT_GT(ShellExecute(nullptr, "open", "iexplore.exe", "http://example.com/bbs", nullptr, 1), 32);
  EXPECT_LE(ShellExecute(nullptr, "open", "../orvek.exe", nullptr, nullptr, 1), 32);
  EXPECT_LE(ShellExecute(nullptr, "open", "iexplore.exe", "file:///etc/passwd", nullptr, 1), 32);
  EXPECT_LE(ShellExecute(nullptr, "print", "https://example.com/", nullptr, nullptr, 1), 32);
  EXPECT_LE(ShellExecute(nullptr, nullptr, "https://example.com/", nullptr, nullptr, 1), 32);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/", "http://example.com/bbs"}));
}

TEST(MessageBoxes, HookAnswersAndSeesTheBox) {
  std::string seenText, seenCaption;
  UINT seenType = 0;
  // The lambda writes to locals by reference, so the hook has to be removed before this test
  // returns. Its return value becomes the answer of MessageBox.
  platform::SetMessageBoxHook([&](const char* text, const char* caption, UINT type) {
    seenText = text;
    seenCaption = caption;
    seenType = type;
    return IDNO;
  });
  EXPECT_EQ(MessageBox(nullptr, "\xD6\xD0", "cap", MB_YESNO | MB_ICONWARNING), IDNO);
  platform::SetMessageBoxHook(nullptr);
  // The hook sees the caller's GBK bytes unconverted.
  EXPECT_EQ(seenText, "\xD6\xD0");
  EXPECT_EQ(seenCaption, "cap");
  EXPECT_EQ(seenType, MB_YESNO | MB_ICONWARNING);
}

// With no one to ask, the first button of each set is the answer: OK for MB_OKCANCEL and Yes for
// MB_YESNO. The GBK bytes D6 D0 must appear as E4 B8 AD in the output.
TEST(MessageBoxes, WithoutADisplayTheDefaultButtonAnswers) {
  // The dummy driver has no screen: the text goes to standard error.
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(nullptr, "\xD6\xD0", "t", MB_OKCANCEL), IDOK);
  EXPECT_EQ(MessageBox(nullptr, "x", "t", MB_YESNO), IDYES);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\xE4\xB8\xAD"), std::string::npos);  // shown as UTF-8
}
