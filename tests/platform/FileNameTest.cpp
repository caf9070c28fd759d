/*
 * Checks how paths in the game's spelling turn into host paths, and how the module name and string
 * lookups fill a caller's buffer. The fixture builds a small Data tree in a scratch folder and
 * makes that folder current, so the relative paths in its tests depend on SetUp having run.
 * HostPath is tested by itself first, then through OpenFile and CreateDirectory, which must reach
 * the same entries.
 */
#include "platform/win32/FileName.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/win32/Window.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder made the current directory, like the game's working folder.
class FileNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/orvek-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    old = fs::current_path();
    fs::current_path(root);
    fs::create_directories("Data/Maps");
    std::ofstream("Data/Maps/Town.MAP") << "map";
    std::ofstream("Data/\xE5\x9C\xB0\xE5\x9B\xBE.txt") << "utf8 name";  // U+5730 U+56FE
  }
  void TearDown() override {
    // Step out of the scratch folder before deleting it, or the process would be left in a
    // directory that is gone.
    fs::current_path(old);
    fs::remove_all(root);
  }
  fs::path root, old;
};

}  // namespace

TEST_F(FileNames, PathsAreMatchedWithoutRegardToCase) {
  struct Case {
    const char* game;
    const char* host;
  };
  // Folders are matched one by one: in data/nothere/x.txt the first becomes Data, and the rest,
  // which has no match, keeps its spelling.
  const Case cases[] = {
      {"Data/Maps/Town.MAP", "Data/Maps/Town.MAP"},
      {"data\\maps\\town.map", "Data/Maps/Town.MAP"},
      {"./DATA/maps/TOWN.map", "./Data/Maps/Town.MAP"},
      {"data/\xB5\xD8\xCD\xBC.TXT", "Data/\xE5\x9C\xB0\xE5\x9B\xBE.txt"},  // GBK name
      {"data/maps/new.sav", "Data/Maps/new.sav"},                          // a new file under real folders
      {"data/nothere/x.txt", "Data/nothere/x.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::HostPath(c.game), c.host) << c.game;
  std::string absolute = (root / "DATA/MAPS").string();
  EXPECT_EQ(platform::HostPath(absolute.c_str()), (root / "Data/Maps").string());
  EXPECT_EQ(platform::HostPath(""), "");
}

TEST_F(FileNames, OpenFileAndCreateDirectoryGoThroughTheMatch) {
  FILE* f = platform::OpenFile("DATA\\MAPS\\town.map", "rb");
  ASSERT_NE(f, nullptr);
  char buffer[8] = {};
  EXPECT_EQ(fread(buffer, 1, sizeof buffer, f), 3u);
  fclose(f);
  EXPECT_STREQ(buffer, "map");
  EXPECT_EQ(platform::OpenFile("data/missing.bin", "rb"), nullptr);

  EXPECT_TRUE(platform::CreateDirectory("data\\SnapShot"));
  EXPECT_TRUE(fs::is_directory("Data/SnapShot"));
  EXPECT_FALSE(platform::CreateDirectory("data\\snapshot"));  // exists already
}

TEST(Program, ModuleFileNameAndStringResources) {
  char path[4096];
  DWORD n = GetModuleFileName(nullptr, path, sizeof path);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(path[0], '/');
  char small[4];
  // Three characters and the terminator fill the four bytes, yet the result is the buffer size, 4.
  // LoadString below returns the characters copied instead: 4 for a buffer of 5.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), sizeof small);  // cut, like Windows
  EXPECT_EQ(small[3], 0);

  platform::SetStringResource(109, "ZARAZIDARUV");
  char name[100];
  EXPECT_EQ(LoadString(nullptr, 109, name, sizeof name), 11);
  EXPECT_STREQ(name, "ZARAZIDARUV");
  EXPECT_EQ(LoadString(nullptr, 109, name, 5), 4);
  EXPECT_STREQ(name, "ZARA");
  // An unknown id also clears the buffer, which still held "ZARA".
  EXPECT_EQ(LoadString(nullptr, 4242, name, sizeof name), 0);
  EXPECT_STREQ(name, "");
}
