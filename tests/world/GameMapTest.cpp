// The map grid: both file versions, the swap with the map left last, the
// default grid, refused names and sizes, the loading picture, small maps and
// map pictures, and the map music.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "engine/core/CrashTestSupport.h"
#include "engine/gfx/Graphic.h"
#include "platform/audio/RecordingAudio.h"
#include "world/GameMap.h"
#include "world/WorldFixture.h"

namespace {

using packwriter::MapCell;
using packwriter::MapGrid;

// Fixture that writes map files and pictures into the test's directory. Maps carry a mark that
// Mark reads back from cell (1,1), so a test can tell which file a grid came from, and deleting a
// file shows whether a later load needed it.
class GameMapTest : public test::WorldTest {
 protected:
  void WriteMap(const std::string& name, int side, uint16_t mark) { test::WriteMarkedMap(m_dir, name, side, side, mark); }
  // Removing a file that is already gone is not an error, so a test may delete the same map twice.
  void DeleteMap(const std::string& name) { std::filesystem::remove(m_dir.File("data/map/" + name + ".nmp")); }
  void WritePicture(int number, uint16_t width, uint16_t height) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, 0x1234);
    packwriter::WriteLooseFile(m_dir.Path(), "mmap", number, "mmp", packwriter::MapPictureRecord(width, height, pixels));
  }
  // Answers 0 when the map has no cell at (1,1), so the marks used in the tests are not 0.
  uint16_t Mark(CGameMap& map) { return map.GetCell(1, 1) ? map.GetCell(1, 1)->wTile : 0; }
  bool BlockedAt(const CGameMap& map, int x, int y) { return map.IsBlocked(x, y); }
};

// Version 3 keeps just the blocked bit of the flags and no reserved byte: flags 0x06 with reserved
// 5 are expected as 2 and 0, while version 1 returns both unchanged.
bool SameCell(const tagMapCell& c, const MapCell& m, bool version3) {
  const BYTE flags = version3 ? (m.flags & 2) : m.flags;
  return c.wSmallTile == m.smallTile && c.wTile == m.tile && c.dwObject == m.object && c.byFlags == flags &&
         c.byAttribute == m.attribute && c.byDrawing == m.drawing && c.byReserved == (version3 ? 0 : m.reserved);
}

TEST_F(GameMapTest, BothFileVersionsFillTheGrid) {
  // The sides differ and the tiles are x + 10 * y, for example 23 at (3,2), so swapped axes or a
  // shifted row would show up.
  MapGrid grid(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) grid.At(x, y).tile = static_cast<uint16_t>(x + 10 * y);
  grid.At(0, 0) = {10001, 7, 0x01020304, 0x06, 9, 0x10, 5};
  grid.At(4, 3) = {0, 0, 0x00030021, 0x02, 0, 0, 0};
  struct Case {
    const char* name;
    packwriter::Bytes file;
    bool version3;
  };
  const Case cases[] = {
      {"101", packwriter::MapFileV1(grid), false},
      {"102", packwriter::MapFileV1(grid, 8), false},  // cells after a gap
      {"103", packwriter::MapFileV3(grid), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteMapFile(m_dir, c.name, c.file);
    CGameMap map;
    ASSERT_TRUE(map.LoadMap(c.name));
    EXPECT_TRUE(map.m_bLoaded);
    EXPECT_FALSE(map.m_bViewPrepared);
    EXPECT_EQ(map.m_nWidth, 5);
    EXPECT_EQ(map.m_nHeight, 4);
    // Loading also sets the current map number in the game data, taken from the name.
    EXPECT_EQ(g_pGameData->GetCurMapNo(), std::stoi(c.name));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_TRUE(SameCell(*map.GetCell(x, y), grid.At(x, y), c.version3)) << x << "," << y;
    // The flags 0x06 contain bit 1, which blocks a cell; the neighbour has no flags and is free.
    EXPECT_TRUE(map.IsBlocked(0, 0));
    EXPECT_FALSE(map.IsBlocked(1, 0));
  }
}

// A skipped byte announced by bit 6 takes the flag byte's place for the test
// of bit 7; the cell after it shows where the reader went on.
TEST_F(GameMapTest, Version3SkippedBytesAreCountedFromTheRightByte) {
  struct Case {
    std::vector<uint8_t> first;
    BYTE flags;
    WORD smallTile;
  };
  // Bit 0 of the first byte sets the blocked flag 2, bit 1 announces a small tile word, bit 6 a
  // skipped byte and bit 7 one more. In the last row 0x42 brings the tile 0x1234, then skips 0x80,
  // and as that has bit 7 also 0xEE.
  const Case cases[] = {
      {{0x40, 0x80, 0xFF}, 0, 0},          // the skipped byte has bit 7: one more
      {{0xC0, 0x00}, 0, 0},                // bit 7 of the flag byte no longer counts
      {{0x80, 0xFF}, 0, 0},
      {{0x41, 0x7F}, 2, 0},
      {{0x42, 0x34, 0x12, 0x80, 0xEE}, 0, 0x1234},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = c.first;
    bytes.insert(bytes.end(), {0x04, 0x78, 0x56});  // the next cell: tile 0x5678
    tagMapCell cells[2];
    // The answer is the number of bytes used. It has to match the whole input, so a byte skipped
    // too many or too few fails here as well as in the second cell.
    EXPECT_EQ(ReadMapCells(cells, 2, 3, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
    EXPECT_EQ(cells[0].byFlags, c.flags);
    EXPECT_EQ(cells[0].wSmallTile, c.smallTile);
    EXPECT_EQ(cells[1].wTile, 0x5678) << static_cast<int>(c.first[0]);
  }
  tagMapCell cell;
  // Version 2 is answered with -1, which differs from any count of bytes; there is no data to read
  // here.
  EXPECT_EQ(ReadMapCells(&cell, 1, 2, nullptr, 0), -1);
}

// Each scenario runs on a fresh map: "load N" answers `result` with these
// sizes; "-N" deletes the file first so only a swap can answer true.
TEST_F(GameMapTest, TheMapLeftLastIsSwappedBackWithoutReading) {
  WriteMap("700", 700, 700);
  WriteMap("600", 600, 600);
  WriteMap("30", 30, 30);
  WriteMap("31", 31, 31);
  struct Step {
    const char* name;
    bool result;
    int width;
    bool prepared;
    const char* previous;
  };
  struct Scenario {
    const char* what;
    std::vector<Step> steps;
  };
  // The previous name shows what a step kept. Going from 700 to 600 keeps nothing, so the deleted
  // 700 fails, and its width of 700 is that of the default grid. The view is expected to be
  // prepared after a swap between a small and a big map, but not between two small ones.
  const Scenario scenarios[] = {
      {"town, house, town", {{"700", true, 700, false, ""}, {"30", true, 30, false, "700"}, {"-700", true, 700, true, "30"}}},
      {"two small maps and back",
       {{"30", true, 30, false, ""}, {"31", true, 31, false, "30"}, {"-30", true, 30, false, "31"}, {"-31", true, 31, false, "30"}}},
      {"two big maps forget the first",
       {{"700", true, 700, false, ""}, {"600", true, 600, false, ""}, {"-700", false, 700, false, ""}}},
      {"a big map keeps a small one that used the large buffer",
       {{"30", true, 30, false, ""}, {"31", true, 31, false, "30"}, {"700", true, 700, false, "31"}, {"-31", true, 31, true, "700"},
        {"-700", true, 700, true, "31"}}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    // One map object lives through a whole scenario, because each step depends on what the steps
    // before it left in memory.
    CGameMap map;
    for (const Step& step : s.steps) {
      SCOPED_TRACE(step.name);
      std::string name = step.name;
      // The minus sign is an instruction to this loop and is cut off before the name reaches
      // LoadMap.
      if (name[0] == '-') {
        name = name.substr(1);
        DeleteMap(name);
      }
      EXPECT_EQ(map.LoadMap(name.c_str()), step.result);
      EXPECT_EQ(map.m_nWidth, step.width);
      EXPECT_EQ(map.m_bViewPrepared != 0, step.prepared);
      EXPECT_STREQ(map.m_szPrevName, step.previous);
      // The current and the previous grid must not share a buffer, or loading one would overwrite
      // the other.
      EXPECT_NE(map.m_pCells, map.m_pPrevCells);
      // A failed load leaves the default grid, which carries no mark to compare.
      if (step.result) {
        EXPECT_EQ(Mark(map), std::stoi(name));
      }
    }
    // The steps with a minus sign deleted files that the next scenario has to read.
    for (const char* name : {"700", "600", "30", "31"}) WriteMap(name, std::stoi(name), static_cast<uint16_t>(std::stoi(name)));
  }
}

TEST_F(GameMapTest, LoadingTheCurrentMapAgainOnlyReplaysItsMusic) {
  WriteMap("30", 30, 30);
  CGameMap map;
  ASSERT_TRUE(map.LoadMap("30"));
  // The change exists in memory alone and the file is deleted next, so finding 99 after the second
  // load proves that nothing was read.
  map.GetCell(2, 2)->wTile = 99;
  DeleteMap("30");
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  EXPECT_TRUE(map.LoadMap("30"));
  // The recorder is a local object, so the global pointer is taken back before it goes away. A
  // load that follows would add calls as well.
  g_pAudio = nullptr;
  EXPECT_EQ(map.GetCell(2, 2)->wTile, 99);
  ASSERT_EQ(audio.calls.size(), 2u);
  EXPECT_EQ(audio.calls[0], (platform::AudioCall{AUDIO_OP_PLAY_MUSIC_FILE, {}, ""}));
  EXPECT_EQ(audio.calls[1], (platform::AudioCall{AUDIO_OP_MUSIC_FOR_MAP, {0}, "30"}));
}

// Leaving the game clears the loaded flag; entering the same map again reads
// it anew and sets the flag, so the world view draws it.
TEST_F(GameMapTest, TheCurrentMapIsReadAgainOnceItsLoadedFlagWasCleared) {
  WriteMap("30", 30, 30);
  CGameMap map;
  ASSERT_TRUE(map.LoadMap("30"));
  map.m_bLoaded = 0;
  // The file gets another mark than the grid in memory, so 31 can only come from reading it again.
  WriteMap("30", 30, 31);
  EXPECT_TRUE(map.LoadMap("30"));
  EXPECT_EQ(map.m_bLoaded, 1);
  EXPECT_EQ(Mark(map), 31);
}

TEST_F(GameMapTest, AMissingFileLeavesABorderedDefaultGrid) {
  WriteMap("30", 30, 30);
  CGameMap map;
  ASSERT_TRUE(map.LoadMap("30"));
  // The load answers false, yet the map counts as loaded under the new name, with a grid that can
  // be walked. Callers cannot take false to mean that the old map is still there.
  EXPECT_FALSE(map.LoadMap("404"));
  EXPECT_TRUE(map.m_bLoaded);
  EXPECT_STREQ(map.GetMapName(), "404");
  EXPECT_EQ(map.m_pPrevCells, nullptr);  // the map left last is forgotten
  EXPECT_STREQ(map.m_szPrevName, "");
  EXPECT_EQ(map.m_nWidth, 700);
  EXPECT_EQ(map.m_nHeight, 700);
  // The blocked border is three cells wide: 0 to 2 on one side and 697 to 699 on the other. Cells
  // 3 and 696 are the outermost free ones.
  for (int i : {0, 2, 697, 699}) {
    EXPECT_TRUE(map.IsBlocked(i, 350)) << i;
    EXPECT_TRUE(map.IsBlocked(350, i)) << i;
  }
  EXPECT_FALSE(map.IsBlocked(3, 3));
  EXPECT_FALSE(map.IsBlocked(696, 696));
}

TEST_F(GameMapTest, OutsideTheGridIsBlockedAndHasNoCell) {
  WriteMap("30", 30, 30);
  CGameMap map;
  // A map without a grid answers "blocked" too, so a caller may ask before the first load.
  EXPECT_TRUE(map.IsBlocked(0, 0));  // before any map
  ASSERT_TRUE(map.LoadMap("30"));
  const int outside[][2] = {{-1, 0}, {30, 0}, {0, -1}, {0, 30}, {-1, -1}};
  for (const auto& p : outside) {
    EXPECT_TRUE(map.IsBlocked(p[0], p[1]));
    EXPECT_EQ(map.GetCell(p[0], p[1]), nullptr);
    EXPECT_EQ(map.SetBlocked(p[0], p[1]), nullptr);
  }
  BYTE* flags = map.SetBlocked(29, 29);
  // SetBlocked returns the address of the flag byte inside the grid, not a copy, so writing
  // through it changes the cell.
  ASSERT_EQ(flags, &map.GetCell(29, 29)->byFlags);
  EXPECT_EQ(*flags, 2);
  EXPECT_TRUE(map.IsBlocked(29, 29));
}

// Only a decimal number of at most 15 digits names a map; the file name is
// made from the number.
TEST_F(GameMapTest, NamesThatAreNotMapNumbersAreRefused) {
  WriteMap("30", 30, 30);
  WriteMap("7", 20, 7);
  CGameMap map;
  ASSERT_TRUE(map.LoadMap("30"));
  // A refused name is turned down before anything changes, so map 30 stays current. "../30" shows
  // that a path cannot get through, and the last digit string has 16 digits, one too many.
  for (const char* name : {"", "12town", "-1", "1234567890123456", "../30", "3 0", "+30"}) {
    EXPECT_FALSE(map.LoadMap(name)) << name;
    EXPECT_STREQ(map.GetMapName(), "30") << name;
  }
  EXPECT_FALSE(map.LoadMap(nullptr));
  // The leading zeros vanish because the file name is built from the number: "007" opens the file
  // of map 7.
  EXPECT_TRUE(map.LoadMap("007"));
  EXPECT_EQ(Mark(map), 7);
  EXPECT_FALSE(map.LoadMap("123456789012345"));  // a number of 15 digits is a name: its file is missing
  EXPECT_STREQ(map.GetMapName(), "123456789012345");
  EXPECT_EQ(MapNumberOfName("12town"), 0);
  EXPECT_EQ(MapNumberOfName("105"), 105);
}

TEST_F(GameMapTest, SizesOutsideTheBuffersEndTheProgram) {
  struct Case {
    int width, height;
  };
  // Sides below 3 or above 1200 are refused: 1201 x 3 has just 3,603 cells but too long a side.
  // The number of cells is limited as well, which the last two exceed: 702 x 701 is 492,102, above
  // the 491,401 of 701 x 701.
  const Case cases[] = {{2, 5}, {5, 2}, {1201, 3}, {3, -1}, {1200, 1200}, {702, 701}};
  for (const Case& c : cases) {
    MapGrid grid(3, 3);
    grid.width = c.width;  // the header says so; no cell is read
    grid.height = c.height;
    grid.cells.clear();
    test::WriteMapFile(m_dir, "55", packwriter::MapFileV1(grid));
    test::MessageBoxes().clear();
    CGameMap map;
    try {
      // The load must not return for these sizes. The exit is turned into an exception here, so
      // reaching the next line is itself the failure.
      map.LoadMap("55");
      ADD_FAILURE() << c.width << "x" << c.height << " was loaded";
    } catch (const test::ExitCalled& exit) {
      EXPECT_EQ(exit.code, 1);
    }
    ASSERT_EQ(test::MessageBoxes().size(), 1u);
    EXPECT_NE(test::MessageBoxes()[0].find("错误的地图尺寸！"), std::string::npos);
  }
  WriteMap("56", 701, 1);  // 491,401 cells: the largest grid
  CGameMap map;
  EXPECT_TRUE(map.LoadMap("56"));
  EXPECT_EQ(Mark(map), 1);
}

TEST_F(GameMapTest, AnotherVersionLeavesAZeroGridNotLoaded) {
  packwriter::Bytes file = packwriter::MapFileV1(MapGrid(10, 10));
  // Byte 4 of the file holds the version. The size is still taken from the header, but the cells
  // stay zero and the map does not count as loaded.
  file[4] = 2;
  test::WriteMapFile(m_dir, "60", file);
  CGameMap map;
  EXPECT_FALSE(map.LoadMap("60"));
  EXPECT_FALSE(map.m_bLoaded);
  EXPECT_EQ(map.m_nWidth, 10);
  EXPECT_EQ(map.GetCell(9, 9)->byFlags, 0);
}

// A file that ends before its grid does (cut in half, or by a cell) is a
// damaged file: the program ends with its message box, which names the file,
// instead of walking the player into a void of zero cells.
TEST_F(GameMapTest, AFileShorterThanItsGridEndsTheProgramAsADamagedFile) {
  // The message box and the exit are replaced so that ending the program can be observed. Both
  // hooks are global and are removed at the end of the test.
  SetMessageBoxFunction(RecordBox);
  SetExitFunction(ThrowOnExit);
  MapGrid grid(10, 10);
  for (MapCell& c : grid.cells) c.tile = 3;
  for (int version : {1, 3}) {
    const packwriter::Bytes whole = version == 1 ? packwriter::MapFileV1(grid) : packwriter::MapFileV3(grid);
    // The first length keeps the 16 bytes before the cells and half of the rest; the second lacks
    // a single byte, the smallest damage there can be.
    for (size_t keep : {16 + (whole.size() - 16) / 2, whole.size() - 1}) {
      SCOPED_TRACE(std::to_string(version) + ": " + std::to_string(keep) + " bytes");
      // The log of the round before contains the same sentence and would satisfy the search below.
      std::filesystem::remove(m_dir.File("exception.log"));
      RecordedBoxes().clear();
      test::WriteMapFile(m_dir, "61", packwriter::Bytes(whole.begin(), whole.begin() + keep));
      CGameMap map;
      EXPECT_THROW(map.LoadMap("61"), ProgramExited);
      ASSERT_EQ(RecordedBoxes().size(), 1u);
      EXPECT_NE(RecordedBoxes()[0].text.find("Data/Map/61.nmp"), std::string::npos) << RecordedBoxes()[0].text;
      EXPECT_NE(RecordedBoxes()[0].text.find("被损坏"), std::string::npos);
      EXPECT_NE(m_dir.Read("exception.log").find("map 61 shorter than its grid"), std::string::npos);
    }
    // The complete file has to load, which shows that the check does not refuse a file that ends
    // exactly with its grid.
    test::WriteMapFile(m_dir, "62", whole);
    CGameMap map;
    EXPECT_TRUE(map.LoadMap("62"));
    EXPECT_EQ(map.GetCell(9, 9)->wTile, 3);
  }
  SetExitFunction(nullptr);
  SetMessageBoxFunction(nullptr);
}

TEST_F(GameMapTest, TheLoadingPictureIsPresentedCentredAtOnce) {
  WriteMap("30", 30, 30);
  test::FakeImages()[test::ImageKey(3, 2603)] = {200, 100};
  g_pGraphic->SetSkipDraw(1);  // this frame was to be dropped
  test::CallLog().clear();
  test::DrawLog().clear();
  CGameMap map;
  ASSERT_TRUE(map.LoadMap("30"));
  // The picture of 200 x 100 lands at (300,250), which is the middle of 800 x 600: (800 - 200) / 2
  // and (600 - 100) / 2. The blend mode is set back to 0 afterwards.
  EXPECT_EQ(test::JoinDrawLog(), "blend(2) tex(3:2603)@300,250#FFFFFFFF blend(0)");
  // The open scene is ended, the picture gets a scene of its own, and another is begun, so the
  // caller still finds one open.
  EXPECT_EQ(test::JoinLog(), "EndScene,BeginScene,EndScene,BeginScene");
  EXPECT_TRUE(g_pGraphic->IsSkipDraw());  // the rest of the frame draws nothing
}

TEST_F(GameMapTest, SmallMapsSwapWithThePreviousAndTellTheZoomMap) {
  WritePicture(7, 10, 20);
  WritePicture(8, 3000, 10);
  WritePicture(9, 9, 20);
  WritePicture(10, 20, 3001);
  CGameMap map;
  EXPECT_TRUE(map.LoadSmallMap(7));
  EXPECT_EQ(map.m_SmallMap.wWidth, 10);
  EXPECT_EQ(map.m_SmallMap.wHeight, 20);
  // Index 199 is the last of the 10 x 20 pixels, so the whole picture was read.
  EXPECT_EQ(map.m_SmallMap.pPixels[199], 0x1234);
  ASSERT_NE(map.m_pSmallMapTex, nullptr);
  EXPECT_EQ(static_cast<test::FakeTexture*>(map.m_pSmallMapTex)->Name(), "made(10x20)");
  EXPECT_EQ(test::JoinEvents(), "root:814(0,0)");

  test::EventLog().clear();
  EXPECT_TRUE(map.LoadSmallMap(7));  // the current one: nothing happens
  EXPECT_EQ(test::JoinEvents(), "");
  EXPECT_TRUE(map.LoadSmallMap(8));
  // The small map shown before is kept, so going back to 7 exchanges the two and 8 becomes the
  // previous one.
  EXPECT_EQ(map.m_PrevSmallMap.wNumber, 7);
  EXPECT_TRUE(map.LoadSmallMap(7));  // swapped back
  EXPECT_EQ(map.m_SmallMap.wWidth, 10);
  EXPECT_EQ(map.m_PrevSmallMap.wNumber, 8);

  // Sides from 10 to 3000 are accepted. After a refusal no small map is left: pixels, number and
  // texture are all empty, and the one shown before does not come back.
  for (WORD bad : {9, 10, 11}) {  // a side of 9, a side of 3001, no entry
    EXPECT_FALSE(map.LoadSmallMap(bad)) << bad;
    EXPECT_EQ(map.m_SmallMap.pPixels, nullptr);
    EXPECT_EQ(map.m_SmallMap.wNumber, 0);
    EXPECT_EQ(map.m_pSmallMapTex, nullptr);
  }
  ASSERT_TRUE(map.LoadSmallMap(7));
  test::EventLog().clear();
  // Number 0 means no small map. It counts as a success, drops the current one and still tells the
  // zoom map.
  EXPECT_TRUE(map.LoadSmallMap(0));
  EXPECT_EQ(map.m_SmallMap.pPixels, nullptr);
  EXPECT_EQ(test::JoinEvents(), "root:814(0,0)");
  map.FreeSmallMaps();
  EXPECT_EQ(map.m_PrevSmallMap.wNumber, 0);
}

TEST_F(GameMapTest, MapPicturesAndHeadersOfOtherMaps) {
  WritePicture(12, 16, 12);
  test::WriteMarkedMap(m_dir, "12", 40, 30, 1);
  CGameMap map;
  // The starting values of -1 show that a failed read leaves the caller's variables untouched.
  int width = -1, height = -1;
  EXPECT_FALSE(map.ReadMapHeader(13, width, height));
  EXPECT_EQ(width, -1);
  EXPECT_TRUE(map.ReadMapHeader(12, width, height));
  EXPECT_EQ(width, 40);
  EXPECT_EQ(height, 30);

  EXPECT_FALSE(map.LoadMapPicture(13));
  EXPECT_TRUE(map.LoadMapPicture(12));
  EXPECT_EQ(static_cast<test::FakeTexture*>(map.m_pPictureTex)->Name(), "made(16x12)");
  map.FreeMapPicture();
  EXPECT_EQ(map.m_pPictureTex, nullptr);
  EXPECT_EQ(map.m_Picture.pPixels, nullptr);
  EXPECT_EQ(map.m_Picture.wNumber, 0);
  EXPECT_EQ(map.m_Picture.wWidth, 16);  // the sizes stay
  EXPECT_TRUE(map.LoadMapPicture(12));  // freed at the map's end when still held
  // HasPicture asks about the current map, and none is loaded here, so the picture still held for
  // 12 makes no difference.
  EXPECT_FALSE(map.HasPicture());
}

TEST_F(GameMapTest, MapMusicGoesToTheAudioEngine) {
  WriteMap("30", 30, 30);
  WritePicture(30, 10, 10);
  CGameMap map;
  EXPECT_EQ(map.PlayMapMusic("home"), 0);  // no engine
  // Loaded while there is no audio engine, so the music calls that come with a load stay out of
  // the recording below.
  ASSERT_TRUE(map.LoadMap("30"));
  EXPECT_TRUE(map.HasPicture());
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  EXPECT_EQ(map.PlayMapMusic("home"), 1);
  g_pAudio = nullptr;
  // The named file is passed on first and the current map's number second, in the same order as
  // when a map is loaded again.
  EXPECT_EQ(audio.calls, (std::vector<platform::AudioCall>{{AUDIO_OP_PLAY_MUSIC_FILE, {}, "home"},
                                                          {AUDIO_OP_MUSIC_FOR_MAP, {0}, "30"}}));
}

}  // namespace
