/*
 * Tests the registry functions, which keep their values in an ini file, and the processor key,
 * which is answered from a cpuinfo text instead. The fixture points XDG_CONFIG_HOME at a temporary
 * folder, so each test starts without stored keys and can read orvek/registry.ini there. Values
 * are set and queried through open key handles, and they must still be there after a handle is
 * closed and the key opened again.
 */
#include "platform/win32/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "TempDir.h"
#include "support/platform/ScopedEnv.h"

namespace {

class Registry : public ::testing::Test {
 protected:
  TempDir dir;
  // Depends on dir, so it has to be declared after it; it is also destroyed before it.
  test::ScopedEnv config{"XDG_CONFIG_HOME", dir.Path().c_str()};

  // The path is not part of the fixture, so it is cleared here to keep the next test from reading
  // this one's cpuinfo.
  void TearDown() override { platform::SetCpuInfoPath(nullptr); }

  // Passes the length without the terminator; QueryText expects it to be counted when the value is
  // read back.
  static LONG SetText(HKEY key, const char* name, const char* text) {
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text)));
  }
  // Any failed query reads as "<missing>", which keeps an absent value apart from an empty one.
  // The type starts as REG_NONE so that the check sees whether the query filled it in.
  static std::string QueryText(HKEY key, const char* name) {
    char buffer[256] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof buffer;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS) {
      return "<missing>";
    }
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, strlen(buffer) + 1);
    return buffer;
  }
};

TEST_F(Registry, ValuesSurviveCloseAndReopen) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SoftWare\\hvrk\\Orvek", 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_EQ(SetText(key, "Path", "C:\\Game\\"), ERROR_SUCCESS);
  // The outer blanks and inner quotes must come back unchanged, although plain ini values lose
  // blanks at their ends.
  EXPECT_EQ(SetText(key, "Name", "  \xD6\xD0 \"x\"  "), ERROR_SUCCESS);
  // Null data of size 0 stores an empty string: below it reads as "" and not as missing.
  EXPECT_EQ(RegSetValueEx(key, "Description", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
  DWORD number = 0x2A;
  EXPECT_EQ(RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4), ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, "Path", "D:\\Game\\"), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A handle is valid for one close; the second is refused.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

  // Opened in another case and with a backslash at the end, and still the same key.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\HVRK\\orvek\\", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(QueryText(key, "path"), "D:\\Game\\");
  EXPECT_EQ(QueryText(key, "Name"), "  \xD6\xD0 \"x\"  ");
  EXPECT_EQ(QueryText(key, "Description"), "");
  EXPECT_EQ(QueryText(key, "Missing"), "<missing>");
  DWORD type = 0, read = 0, size = sizeof read;
  EXPECT_EQ(RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(read, 0x2Au);
  RegCloseKey(key);

  DWORD again = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SoftWare\\hvrk\\Orvek", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           &again),
            ERROR_SUCCESS);
  EXPECT_EQ(again, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);

  std::string file = dir.Read("orvek/registry.ini");
  // The header keeps the spelling the key was created with, not that of the later open.
  EXPECT_NE(file.find("[HKEY_LOCAL_MACHINE\\SoftWare\\hvrk\\Orvek]\r\n"), std::string::npos);
  // The later of the two paths is stored. Its last backslash stands before the closing quote and
  // does not escape it.
  EXPECT_NE(file.find("Path=sz:\"D:\\Game\\\"\r\n"), std::string::npos);
  // Numbers are written as eight hexadecimal digits, so 0x2A becomes 0000002a.
  EXPECT_NE(file.find("Count=dword:0000002a\r\n"), std::string::npos);
}

TEST_F(Registry, SizeQueriesAndShortBuffers) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  SetText(key, "v", "hello");
  DWORD size = 0;
  // Without a buffer the call reports the size needed: "hello" is 5 bytes and the terminator makes
  // 6.
  EXPECT_EQ(RegQueryValueEx(key, "v", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  char small[3] = {'x', 'x', 'x'};
  size = sizeof small;
  // A buffer that is too short gets nothing at all, not a cut value: the first 'x' survives and
  // size again says 6.
  EXPECT_EQ(RegQueryValueEx(key, "v", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(small[0], 'x');
  RegCloseKey(key);
}

TEST_F(Registry, RefusesWhatTheFileCannotHold) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "No\\Such\\Key", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Each value takes one line of the file, so a line break in it cannot be stored. An equals sign
  // in a name would end the name too early when the line is read back.
  EXPECT_EQ(SetText(key, "v", "two\r\nlines"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SetText(key, "a=b", "x"), ERROR_INVALID_PARAMETER);
  BYTE two[2] = {1, 2};
  // A DWORD must come with exactly 4 bytes.
  EXPECT_EQ(RegSetValueEx(key, "d", 0, REG_DWORD, two, 2), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueEx(key, "b", 0, 3 /* binary */, two, 2), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
  // An address that was never handed out as a key; it has to be recognised as such and refused.
  HKEY bogus = reinterpret_cast<HKEY>(&key);
  EXPECT_EQ(SetText(bogus, "v", "x"), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, ProcessorKeyAnswersFromCpuInfo) {
  // The two processors have different speeds, so the test shows that key 0 reads the first one.
  // 2394.712 is cut, not rounded, to 2394.
  dir.Write("cpuinfo",
            "processor\t: 0\n"
            "vendor_id\t: GenuineTest\n"
            "model name\t: Test CPU @ 2.40GHz\n"
            "cpu MHz\t\t: 2394.712\n"
            "\n"
            "processor\t: 1\n"
            "cpu MHz\t\t: 800.000\n");
  std::string path = dir.File("cpuinfo");
  platform::SetCpuInfoPath(path.c_str());
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  EXPECT_EQ(QueryText(key, "VendorIdentifier"), "GenuineTest");
  EXPECT_EQ(QueryText(key, "ProcessorNameString"), "Test CPU @ 2.40GHz");
  DWORD type = 0, mhz = 0, size = sizeof mhz;
  EXPECT_EQ(RegQueryValueEx(key, "~MHz", nullptr, &type, reinterpret_cast<BYTE*>(&mhz), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(mhz, 2394u);
  // The processor key can be read but not written.
  EXPECT_EQ(SetText(key, "VendorIdentifier", "x"), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
}

// A speed no DWORD holds reads as 0.
TEST_F(Registry, ProcessorSpeedOutsideADwordReadsAsZero) {
  const std::string path = dir.File("cpuinfo");
  // Set before the file exists. The loop then rewrites the file for each speed, and each newly
  // opened key must see the current text.
  platform::SetCpuInfoPath(path.c_str());
  // 4294967296 is one more than a DWORD holds and reads as 0, while 4294967295.9 loses its
  // fraction and just fits.
  for (const char* speed : {"-800.5", "1e30", "nan", "4294967296", "4294967295.9"}) {
    SCOPED_TRACE(speed);
    dir.Write("cpuinfo", std::string("cpu MHz\t\t: ") + speed + "\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // mhz starts at 1, so a 0 afterwards must come from the query.
    DWORD type = 0, mhz = 1, size = sizeof mhz;
    EXPECT_EQ(RegQueryValueEx(key, "~MHz", nullptr, &type, reinterpret_cast<BYTE*>(&mhz), &size), ERROR_SUCCESS);
    EXPECT_EQ(mhz, std::string(speed) == "4294967295.9" ? 4294967295u : 0u);
    RegCloseKey(key);
  }
}

}  // namespace
