/*
 * Covers the small system services: processor, memory and version data, the crash dialog, and
 * opening a local file. Parsing is tested on fixed text, while live values are only checked for
 * sensible relations, as they differ by machine. The dialog and the launcher are kept from showing
 * anything, the one by the dummy video driver and the other by a hook.
 */
#include "platform/win32/SystemInfo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win32/CrashDialog.h"
#include "platform/win32/Launch.h"
#include "support/platform/ScopedEnv.h"

// The second processor's values must not overwrite the first's. The clock is cut, not rounded, so
// 2199.998 gives 2199, and the trailing blanks of the name are dropped.
TEST(SystemInfo, CpuInfoTakesTheFirstProcessorsFields) {
  const char text[] =
      "processor\t: 0\n"
      "vendor_id\t: GenuineIntel\n"
      "model name\t: Intel(R) Xeon(R) CPU @ 2.20GHz  \n"
      "cpu MHz\t\t: 2199.998\n"
      "\n"
      "processor\t: 1\n"
      "vendor_id\t: OtherVendor\n"
      "cpu MHz\t\t: 800.000\n";
  platform::CpuInfo cpu;
  platform::ParseCpuInfo(text, cpu);
  EXPECT_EQ(cpu.mhz, 2199);
  EXPECT_STREQ(cpu.vendor, "GenuineIntel");
  EXPECT_STREQ(cpu.name, "Intel(R) Xeon(R) CPU @ 2.20GHz");

  // A processor that names none of them (some ARM systems) leaves them empty.
  platform::ParseCpuInfo("processor\t: 0\nBogoMIPS\t: 48.00\n", cpu);
  EXPECT_EQ(cpu.mhz, 0);
  EXPECT_STREQ(cpu.vendor, "");
  EXPECT_STREQ(cpu.name, "");

  std::string longName = "model name\t: " + std::string(300, 'n') + "\n";
  platform::ParseCpuInfo(longName.c_str(), cpu);
  // A name longer than the field is cut to leave room for the terminator.
  EXPECT_EQ(std::string(cpu.name), std::string(sizeof(cpu.name) - 1, 'n'));
}

TEST(SystemInfo, MemoryAndVersionAreFilled) {
  MEMORYSTATUS mem;
  GlobalMemoryStatus(&mem);
  EXPECT_GT(mem.dwTotalPhys, 0u);
  EXPECT_LE(mem.dwAvailPhys, mem.dwTotalPhys);
  EXPECT_LE(mem.dwMemoryLoad, 100u);
  EXPECT_GE(mem.dwTotalPageFile, mem.dwTotalPhys);
  OSVERSIONINFO os;
  ASSERT_TRUE(GetVersionEx(&os));
  EXPECT_GT(os.dwMajorVersion, 0u);
  // 2 is VER_PLATFORM_WIN32_NT.
  EXPECT_EQ(os.dwPlatformId, 2u);
}

TEST(CrashDialog, WithoutADisplayItCountsAsCancelled) {
  test::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
  const char* lines[] = {"line"};
  platform::CrashDialogTexts texts;
  texts.lines = lines;
  texts.lineCount = 1;
  // Starts non-empty to show that a cancelled dialog also clears the answer.
  std::string answer = "stale";
  EXPECT_FALSE(platform::CrashDialog(texts, answer));
  EXPECT_EQ(answer, "");
}

TEST(Launch, OnlyAnExistingFileIsOpened) {
  std::vector<std::vector<std::string>> launched;
  platform::SetLaunchHook([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  // Made canonical so that a temporary directory reached through a symbolic link still compares
  // equal to the path launched.
  std::filesystem::path dir = std::filesystem::canonical(std::filesystem::temp_directory_path());
  // The process ID keeps test runs at the same time from sharing a file.
  std::filesystem::path file = dir / ("orvek-launch-" + std::to_string(getpid()) + ".log");
  std::ofstream(file) << "x";
  // The "." step makes the path differ from its canonical form, and the launch must receive the
  // canonical one.
  std::string relative = (dir / "." / file.filename()).string();
  EXPECT_FALSE(platform::OpenLocalFile("/no/such/exception.log"));
  EXPECT_TRUE(platform::OpenLocalFile(relative.c_str()));
  platform::SetLaunchHook(nullptr);
  std::filesystem::remove(file);
  // One launch for two calls: the missing file never reached the hook.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", file.string()}));
}
