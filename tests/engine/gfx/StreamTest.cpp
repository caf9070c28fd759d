/*
 * Checks CStream, which serves data by package and index, by id or by path, from pack files, loose
 * files, files held in memory and a cache on disk. The tests first write a small game folder with
 * the pack writer and then build the stream, because it examines its packs and the configuration
 * as it is constructed. They open handles, compare what is read with what was written, and close
 * them. Later tests cover the life of memory files, damaged pack indexes and reading from two
 * threads.
 */
#include "engine/gfx/Stream.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Config.h"
#include "GameFolderFixture.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/PackWriter.h"

using packwriter::Bytes;
using packwriter::PackWriter;

namespace {


// The terminating zero is left out, so an entry is exactly as long as its visible text and the
// offsets worked out below hold.
Bytes Text(const char* text) { return Bytes(text, text + std::strlen(text)); }

// Reads up to n bytes of a handle as text.
std::string ReadText(CStream& stream, SStreamHandle* handle, size_t n) {
  // Items of one byte make Read's count a number of bytes, so the resize cuts the text to what was
  // really read. At the end, or for a null handle, the result is an empty string.
  std::string out(n, '\0');
  out.resize(stream.Read(out.data(), 1, n, handle));
  return out;
}

class StreamTest : public GameFolderTest {
 protected:
  // Must run before MakeStream, since a stream does not notice a pack written after its
  // construction. A failed ASSERT here leaves only this helper, not the calling test.
  void WritePack(const char* file, const PackWriter& pack) { ASSERT_TRUE(pack.Write(DataPath(file))); }
  std::unique_ptr<CStream> MakeStream() { return std::make_unique<CStream>(); }
};

TEST_F(StreamTest, PackTableNamesAndExtensions) {
  auto stream = MakeStream();
  struct Case {
    int pack;
    const char* name;
    const char* ext;
  };
  // The numbers in the names do not run evenly with the pack numbers: pattern19 is pack 32 but
  // pattern20 is pack 120. Packs without a name, such as 78, still have the extension tex; pack 0
  // has neither.
  const Case cases[] = {
      {0, "", ""},           {1, "mmap", "mmp"},     {2, "mask", "tex"},        {7, "doodad", "tex"},
      {8, "cloth1", "tex"},  {13, "cloth6", "tex"},  {14, "pattern1", "tex"},   {32, "pattern19", "tex"},
      {47, "doodad1", "tex"}, {53, "smtiles", "tex"}, {74, "objects20", "tex"}, {78, "", "tex"},
      {92, "IGFButton", "tex"}, {106, "weapon13", "tex"}, {110, "", "tex"},     {120, "pattern20", "tex"},
      {147, "pattern47", "tex"}, {148, "", "tex"},   {220, "pattern120", "tex"}, {222, "hair14", "tex"},
      {248, "hair30", "tex"}, {259, "garnish15", "tex"}, {260, "weapon14", "tex"}, {278, "", "tex"},
      {279, "weapon33", "tex"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(stream->GetPack(c.pack).szName, c.name) << c.pack;
    EXPECT_STREQ(stream->GetPack(c.pack).szExt, c.ext) << c.pack;
  }
}

TEST_F(StreamTest, OpensPackEntriesByPackageAndIndexOrById) {
  PackWriter pack;
  pack.Add(1, Text("first"));
  pack.Add(5, Text("fifth entry"));
  WritePack("interface.sgl", pack);
  auto stream = MakeStream();
  // The index has a slot for every number from 0 to the highest one added, so entries 1 and 5 give
  // a count of 6.
  EXPECT_EQ(stream->GetPack(kInterface).dwCount, 6u);

  SStreamHandle* a = stream->Open(kInterface, 5);
  // An id holds the package in its upper 16 bits and the index in its lower 16, so 0x00030001 is
  // entry 1 of package 3, the interface pack.
  SStreamHandle* b = stream->Open(DWORD{0x00030001});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->dwPackage, kInterface);
  EXPECT_EQ(ReadText(*stream, a, 5), "fifth");
  EXPECT_EQ(ReadText(*stream, b, 5), "first");
  // Each handle keeps its own place in the shared pack file.
  EXPECT_EQ(ReadText(*stream, a, 6), " entry");
  stream->Close(a);
  stream->Close(b);
}

TEST_F(StreamTest, MissingEntryOfAPresentPackIsNullWithoutLooseFallback) {
  PackWriter pack;
  pack.Add(2, Text("two"));
  WritePack("interface.sgl", pack);
  // Loose files exist for both missing entries, so a fallback to them would return a handle and
  // fail the test. A present pack alone decides what its package contains.
  ASSERT_TRUE(packwriter::WriteLooseFile(m_dir, "interface", 0, "tex", Text("loose")));
  ASSERT_TRUE(packwriter::WriteLooseFile(m_dir, "interface", 7, "tex", Text("loose")));
  auto stream = MakeStream();
  EXPECT_EQ(stream->Open(kInterface, 0), nullptr);  // offset 0 in the index
  EXPECT_EQ(stream->Open(kInterface, 7), nullptr);  // past the entry count
}

TEST_F(StreamTest, AbsentPackIsServedFromLooseFiles) {
  ASSERT_TRUE(packwriter::WriteLooseFile(m_dir, "interface", 1234, "tex", Text("loose 1234")));
  ASSERT_TRUE(packwriter::WriteLooseFile(m_dir, "mmap", 5, "mmp", Text("map five")));
  // The file name is the index in five digits, and its first three name the folder: 1234 gives
  // 01234 in folder 012.
  EXPECT_EQ(packwriter::LooseFilePath(m_dir, "interface", 1234, "tex"), m_dir + "/data/interface/012/01234.tex");
  auto stream = MakeStream();

  SStreamHandle* handle = stream->Open(kInterface, 1234);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->dwPackage, kInterface);
  EXPECT_EQ(ReadText(*stream, handle, 64), "loose 1234");
  stream->Close(handle);

  handle = stream->Open(1, 5);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(ReadText(*stream, handle, 64), "map five");
  stream->Close(handle);

  EXPECT_EQ(stream->Open(kInterface, 1235), nullptr);
  // Package numbers without any data must give null as well. 4095 is the last package below the
  // ids of memory files, which begin at package 0x1000.
  EXPECT_EQ(stream->Open(300, 1), nullptr);
  EXPECT_EQ(stream->Open(4095, 1), nullptr);
}

// The missing-entry hook names each entry neither the pack nor a loose file
// serves, and nothing that was found; it is off unless set.
std::vector<std::pair<WORD, WORD>>& MissedEntries() {
  // The hook is a lambda without captures, so the list it fills has to be reachable from outside
  // the test body. Being static it keeps its contents, and the test clears it before use.
  static std::vector<std::pair<WORD, WORD>> missed;
  return missed;
}

TEST_F(StreamTest, MissingEntryHookNamesEveryEntryNotFound) {
  PackWriter pack;
  pack.Add(2, Text("two"));
  WritePack("interface.sgl", pack);
  ASSERT_TRUE(packwriter::WriteLooseFile(m_dir, "mmap", 5, "mmp", Text("map five")));
  auto stream = MakeStream();
  MissedEntries().clear();
  CStream::SetMissingEntryHook([](WORD package, WORD index) { MissedEntries().emplace_back(package, index); });
  // Entry 2 comes from the pack and 1, 5 from a loose file. Entry 0 has an empty slot, entry 9
  // lies past the index and 1, 6 has no file, so these three are reported, in the order of the
  // calls.
  for (auto [package, index] : {std::pair<WORD, WORD>{kInterface, 2}, {kInterface, 0}, {kInterface, 9}, {1, 5}, {1, 6}}) {
    if (SStreamHandle* handle = stream->Open(package, index)) stream->Close(handle);
  }
  // The hook belongs to the class and not to one stream, so it would stay set for later tests. The
  // miss on entry 3 that follows must not appear in the list.
  CStream::SetMissingEntryHook(nullptr);
  EXPECT_EQ(stream->Open(kInterface, 3), nullptr);
  const std::vector<std::pair<WORD, WORD>> expected = {{kInterface, 0}, {kInterface, 9}, {1, 6}};
  EXPECT_EQ(MissedEntries(), expected);
}

// The data was made on a case-insensitive file system.
TEST_F(StreamTest, PacksAndLooseFilesAreFoundWhateverTheirCase) {
  PackWriter pack;
  pack.Add(1, Text("cursor one"));
  WritePack("CURSOR.SGL", pack);
  ASSERT_TRUE(packwriter::WriteFileBytes(m_dir + "/data/Interface/012/01234.TEX", Text("loose")));
  auto stream = MakeStream();
  // Package 4 is served by CURSOR.SGL. There is no interface pack in this test, so entry 1234 has
  // to come from the loose file with its capitals in both folder and extension.
  SStreamHandle* entry = stream->Open(4, 1);
  SStreamHandle* loose = stream->Open(kInterface, 1234);
  EXPECT_EQ(ReadText(*stream, entry, 10), "cursor one");
  EXPECT_EQ(ReadText(*stream, loose, 64), "loose");
  stream->Close(entry);
  stream->Close(loose);
}

TEST_F(StreamTest, DDPacksOnlyWhenAskedForAndPresent) {
  PackWriter plain;
  plain.Add(1, Text("plain"));
  WritePack("interface.sgl", plain);
  PackWriter dd;
  dd.Add(1, Text("dd"));
  struct Case {
    const char* mode;
    bool ddPresent;
    const char* read;
  };
  // The DD packs need both the mode and the file. The mode must match DD as a whole but in any
  // case: Dd is accepted, ddx and D3DF are not, and DD without the pack falls back to the plain
  // one.
  const Case cases[] = {
      {"DD", false, "plain"}, {"D3DF", true, "plain"}, {"ddx", true, "plain"}, {"Dd", true, "dd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::string config = "[Config]\r\nGraphicMode=" + std::string(c.mode) + "\r\n";
    ASSERT_TRUE(packwriter::WriteFileBytes(DataPath("config.ini"), Text(config.c_str())));
    // The folder persists from one case to the next, so a DD pack left by an earlier case has to
    // go before the stream looks for one.
    std::filesystem::remove_all(DataPath("dd"));
    if (c.ddPresent) WritePack("dd/interface.sgl", dd);
    auto stream = MakeStream();
    EXPECT_EQ(stream->UsesDDPacks(), std::strcmp(c.read, "dd") == 0);
    SStreamHandle* handle = stream->Open(kInterface, 1);
    EXPECT_EQ(ReadText(*stream, handle, std::strlen(c.read)), c.read);
    stream->Close(handle);
  }
}

TEST_F(StreamTest, LooseFilesByPathReadAndWrite) {
  auto stream = MakeStream();
  EXPECT_EQ(stream->Open(DataPath("nothing.dat").c_str()), nullptr);
  std::string written = m_dir + "\\data\\notes.dat";  // game paths may use either separator
  SStreamHandle* out = stream->Open(written.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  // Write, like Read, counts items and not bytes: two items of four bytes give 2.
  EXPECT_EQ(stream->Write("abcdefgh", 4, 2, out), 2u);
  stream->Close(out);

  // Opened without a mode and in another case than it was written. After the seek to 2, six of the
  // eight bytes are left, so asking for 64 gives just those.
  SStreamHandle* in = stream->Open(DataPath("NOTES.dat").c_str());
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(stream->Seek(in, 2, SEEK_SET), 0);
  EXPECT_EQ(ReadText(*stream, in, 64), "cdefgh");
  stream->Close(in);
}

TEST_F(StreamTest, ReadsCountWholeItemsUpToTheEnd) {
  PackWriter pack;
  pack.Add(1, Text("0123456789"));
  WritePack("interface.sgl", pack);
  auto stream = MakeStream();

  SStreamHandle* handle = stream->Open(kInterface, 1);
  ASSERT_NE(handle, nullptr);
  // Positions refer to the whole pack file, so this lands in the index that follows the entry
  // data. Only the counts matter here: six bytes hold one item of four, and what is left holds
  // none.
  ASSERT_EQ(stream->Seek(handle, -6, SEEK_END), 0);  // 6 bytes before the end of the pack file
  char buffer[64];
  EXPECT_EQ(stream->Read(buffer, 4, 10, handle), 1u);  // one whole item
  EXPECT_EQ(stream->Read(buffer, 4, 10, handle), 0u);
  EXPECT_EQ(stream->Read(buffer, 1, 1, nullptr), 0u);
  stream->Close(handle);

  // A memory file of 30 bytes: 10 items of 4 give 7, and the position moves by 28.
  ASSERT_TRUE(stream->InsertMappedFile(0x10000001));
  ASSERT_TRUE(stream->FillMappedFile(0x10000001, "abcdefghijklmnopqrstuvwxyz0123", 30));
  handle = stream->Open(DWORD{0x10000001});
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(stream->Read(buffer, 4, 10, handle), 7u);
  EXPECT_EQ(handle->dwPos, 28u);
  // The two bytes that made no whole item were not consumed. After 26 letters and the digits 0 and
  // 1, positions 28 and 29 hold 2 and 3.
  EXPECT_EQ(ReadText(*stream, handle, 8), "23");
  stream->Close(handle);
}

TEST_F(StreamTest, MemorySeekStaysInsideTheBuffer) {
  auto stream = MakeStream();
  ASSERT_TRUE(stream->InsertMappedFile(0x10000002));
  ASSERT_TRUE(stream->FillMappedFile(0x10000002, "0123456789", 10));
  SStreamHandle* handle = stream->Open(0x1000, 2);  // package form of the same id
  ASSERT_NE(handle, nullptr);
  struct Case {
    long offset;
    int origin;
    DWORD pos;
  };
  const Case cases[] = {
      {4, SEEK_SET, 4}, {3, SEEK_CUR, 7}, {-2, SEEK_END, 8}, {5, SEEK_END, 10},
      {-50, SEEK_CUR, 0}, {-5, SEEK_SET, 0}, {6, SEEK_SET, 6}, {1, 7, 6},  // unknown origin keeps the place
  };
  // The cases form a chain, each starting where the last one stopped: 4, then 4 + 3 = 7, then 10 -
  // 2 = 8. A target outside the 10 bytes is moved to the nearest end, and the return value is 0
  // even then.
  for (const Case& c : cases) {
    EXPECT_EQ(stream->Seek(handle, c.offset, c.origin), 0);
    EXPECT_EQ(handle->dwPos, c.pos) << c.offset << " from " << c.origin;
  }
  EXPECT_EQ(ReadText(*stream, handle, 2), "67");
  // Memory files are read-only through a handle, so no item is written. Seek and Close below also
  // accept a null handle.
  EXPECT_EQ(stream->Write("x", 1, 1, handle), 0u);
  EXPECT_EQ(stream->Seek(nullptr, 1, SEEK_SET), 0);
  stream->Close(handle);
  stream->Close(nullptr);
}

TEST_F(StreamTest, PackSeekUsesWholeFilePositions) {
  PackWriter pack;
  pack.Add(1, Text("abc"));
  pack.Add(2, Text("xyz"));
  WritePack("interface.sgl", pack);
  auto stream = MakeStream();
  SStreamHandle* handle = stream->Open(kInterface, 2);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->dwPos, 43u);  // after the 40 header bytes and "abc"
  EXPECT_EQ(stream->Seek(handle, 40, SEEK_SET), 0);
  EXPECT_EQ(ReadText(*stream, handle, 3), "abc");
  EXPECT_EQ(stream->Seek(handle, -1, SEEK_CUR), 0);
  // The position moved from 43 back to 42, the last byte of entry 1, and the read runs on into
  // entry 2. A handle is not confined to its own entry; the caller has to know how much to read.
  EXPECT_EQ(ReadText(*stream, handle, 2), "cx");
  // From 44 this would be -56. A pack handle refuses such a seek with -1, whereas a memory handle
  // stops at 0.
  EXPECT_EQ(stream->Seek(handle, -100, SEEK_CUR), -1);  // before the file: refused, place kept
  EXPECT_EQ(ReadText(*stream, handle, 2), "yz");
  stream->Close(handle);
}

TEST_F(StreamTest, MemoryFilesAnnounceFillAndOpenOnce) {
  auto stream = MakeStream();
  const DWORD id = 0x10020003;
  // Memory file ids begin at 0x10000000, and this one is just below. FindMappedFile returns 0 for
  // an unknown id, 1 for one that is announced but empty and 2 for one that is filled.
  EXPECT_FALSE(stream->InsertMappedFile(0x0FFFFFFF));
  EXPECT_EQ(stream->FindMappedFile(id), 0);
  EXPECT_FALSE(stream->FillMappedFile(id, "abc", 3));  // not announced
  EXPECT_TRUE(stream->InsertMappedFile(id));
  EXPECT_EQ(stream->FindMappedFile(id), 1);
  EXPECT_EQ(stream->Open(id), nullptr);  // announced, still empty
  EXPECT_FALSE(stream->FillMappedFile(id, nullptr, 3));
  EXPECT_FALSE(stream->FillMappedFile(id, "abc", 0));
  EXPECT_TRUE(stream->FillMappedFile(id, "abc", 3));
  // Filling works once per announcement. Later data for the same id is refused until
  // InsertMappedFile starts a new record.
  EXPECT_FALSE(stream->FillMappedFile(id, "other", 5));  // already filled: unchanged
  EXPECT_EQ(stream->FindMappedFile(id), 2);

  SStreamHandle* first = stream->Open(id);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(stream->Open(id), nullptr);  // busy until closed
  EXPECT_EQ(ReadText(*stream, first, 8), "abc");
  stream->Close(first);
  // Closing makes the file available again, and the new handle starts at the first byte, as the
  // read of abc further down shows.
  SStreamHandle* again = stream->Open(id);
  ASSERT_NE(again, nullptr);
  // Announcing the id anew replaces the record; the open handle still reads the old bytes.
  EXPECT_TRUE(stream->InsertMappedFile(id));
  EXPECT_EQ(stream->FindMappedFile(id), 1);
  EXPECT_EQ(ReadText(*stream, again, 8), "abc");
  stream->Close(again);
}

TEST_F(StreamTest, DiskCacheSuppliesFilledMemoryFiles) {
  auto stream = MakeStream();
  stream->SetCacheFolder("Group-Server");
  Bytes record = packwriter::SolidImageRecord(4, 4, 0xF123);
  Bytes badVersion = record;
  // Byte 0 of an image record is its version, so this record has the right length but is refused
  // for its content.
  badVersion[0] = 2;
  const DWORD good = 0x2000ABC3;
  // The subfolder is the last hex digit of the id: 2000ABC3 lies in folder 3.
  EXPECT_EQ(packwriter::CacheFilePath(m_dir, "Group-Server", good), m_dir + "/Cache/Group-Server/3/2000ABC3.tex");
  ASSERT_TRUE(packwriter::WriteCacheFile(m_dir, "Group-Server", good, record));
  ASSERT_TRUE(packwriter::WriteCacheFile(m_dir, "Group-Server", 0x2000000F, Bytes(record.begin(), record.begin() + 15)));
  ASSERT_TRUE(packwriter::WriteCacheFile(m_dir, "Group-Server", 0x20000010, badVersion));
  ASSERT_TRUE(packwriter::WriteCacheFile(m_dir, "Group-Server", 0x1FFFFFFF, record));

  // Nothing was announced or filled here. The lookup itself finds the file on disk, checks it and
  // reports it as filled.
  EXPECT_EQ(stream->FindMappedFile(good), 2);
  SStreamHandle* handle = stream->Open(good);
  ASSERT_NE(handle, nullptr);
  // The buffer is eight bytes larger than the record, so a file longer than expected would show in
  // the count.
  Bytes read(record.size() + 8);
  EXPECT_EQ(stream->Read(read.data(), 1, read.size(), handle), record.size());
  read.resize(record.size());
  EXPECT_EQ(read, record);
  stream->Close(handle);

  EXPECT_EQ(stream->FindMappedFile(0x2000000F), 0);  // 15 bytes
  EXPECT_EQ(stream->FindMappedFile(0x20000010), 0);  // not an image record
  EXPECT_EQ(stream->FindMappedFile(0x1FFFFFFF), 0);  // below the cached ids: disk not looked at
  EXPECT_EQ(stream->FindMappedFile(0x20000011), 0);  // no file
}

TEST_F(StreamTest, CacheFolderThatLeavesTheCacheIsRefused) {
  auto stream = MakeStream();
  ASSERT_TRUE(packwriter::WriteCacheFile(m_dir, "a", 0x20000001, packwriter::SolidImageRecord(4, 4, 0)));
  // Taken as plain paths, the first three names lead back to folder a, where a valid file waits.
  // They must be refused for their dot-dot parts, with either separator, and not because nothing
  // is there.
  for (const char* name : {"../Cache/a", "x/../../Cache/a", "x\\..\\a", ".."}) {
    stream->SetCacheFolder(name);
    EXPECT_EQ(stream->FindMappedFile(0x20000001), 0) << name;
  }
  // Shows that the file itself can be found, so the zeros above come from the folder names.
  stream->SetCacheFolder("a");
  EXPECT_EQ(stream->FindMappedFile(0x20000001), 2);
}

TEST_F(StreamTest, SweepDropsIdleMemoryFilesAfterTheirLimits) {
  // The manual clock is in place before the stream exists, so every time the stream records comes
  // from it.
  platform::ScopedManualClock clock;
  clock.now = 1000;
  auto stream = MakeStream();
  stream->InsertMappedFile(0x10000001);  // announced
  stream->InsertMappedFile(0x10000002);
  stream->FillMappedFile(0x10000002, "x", 1);  // filled
  stream->InsertMappedFile(0x10000003);
  stream->FillMappedFile(0x10000003, "y", 1);
  SStreamHandle* busy = stream->Open(DWORD{0x10000003});
  ASSERT_NE(busy, nullptr);

  clock.Advance(300000);
  stream->CheckMappedFiles();
  EXPECT_EQ(stream->FindMappedFile(0x10000001), 1);  // exactly the limit: kept
  clock.Advance(1);
  stream->CheckMappedFiles();
  EXPECT_EQ(stream->FindMappedFile(0x10000001), 0);
  EXPECT_EQ(stream->FindMappedFile(0x10000002), 2);

  // A filled file has a longer limit than an announced one: it survived 300,001 ms but not a
  // further 5,000,000. The open one stays however long it has been idle.
  clock.Advance(5000000);
  stream->CheckMappedFiles();
  EXPECT_EQ(stream->FindMappedFile(0x10000002), 0);
  EXPECT_EQ(stream->FindMappedFile(0x10000003), 2);  // open: kept
  stream->Close(busy);

  // Open runs the sweep itself once 900,000 ms have passed since the last one.
  stream->InsertMappedFile(0x10000004);
  clock.Advance(900000);
  // Package 5 has no data here; the call serves only to trigger the sweep. At exactly 900,000 ms
  // it does not run, so the announced file is still there although its own limit of 300,000 has
  // passed.
  EXPECT_EQ(stream->Open(5, 1), nullptr);
  EXPECT_EQ(stream->FindMappedFile(0x10000004), 1);
  clock.Advance(1);
  EXPECT_EQ(stream->Open(5, 1), nullptr);
  EXPECT_EQ(stream->FindMappedFile(0x10000004), 0);
  // This file was kept only while its handle was open. It has been closed since, so the sweep
  // inside Open could drop it.
  EXPECT_EQ(stream->FindMappedFile(0x10000003), 0);
}

// Each case damages a good pack (entries 1 and 2, 4 bytes each; index at 48).
TEST_F(StreamTest, DamagedPackIndexIsRefusedCleanly) {
  PackWriter pack;
  pack.Add(1, Text("one!"));
  pack.Add(2, Text("two!"));
  const Bytes good = pack.Build();
  // The header takes 40 bytes, with the index offset at 36, and the two entries fill 40 to 47. The
  // index holds the count at 48 and the offsets of entries 0, 1 and 2 at 52, 56 and 60, which
  // makes 64 bytes.
  ASSERT_EQ(good.size(), 48u + 4 + 3 * 4);
  // LOOSE means the pack is treated as absent and the loose file is served. NOTHING means the pack
  // still counts as present but gives no handle, so the loose file is not used.
  enum Result { LOOSE, NOTHING, ENTRY };
  struct Case {
    const char* name;
    size_t keep;       // bytes of the good pack kept
    int patchAt;       // where a u32 is overwritten, -1 for none
    uint32_t value;
    Result entry1;     // what Open(3, 1) gives
    bool logged;
  };
  const Case cases[] = {
      {"empty file", 0, -1, 0, LOOSE, true},
      {"header cut before the index offset", 39, -1, 0, LOOSE, true},
      {"index offset past the end", good.size(), 36, 0x7FFFFFF0, LOOSE, true},
      {"index offset at the last byte", good.size(), 36, static_cast<uint32_t>(good.size() - 1), LOOSE, true},
      {"count larger than the file", good.size(), 48, 1000, LOOSE, true},
      {"index cut short", good.size() - 2, -1, 0, LOOSE, true},
      {"count 65535", good.size(), 48, 65535, NOTHING, true},
      {"count 0xFFFFFFFF", good.size(), 48, 0xFFFFFFFF, NOTHING, true},
      {"entry offset past the end", good.size(), 56, 0x10000, NOTHING, true},
      {"intact", good.size(), -1, 0, ENTRY, false},
  };
  ASSERT_TRUE(packwriter::WriteLooseFile(m_dir, "interface", 1, "tex", Text("loose")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes(good.begin(), good.begin() + c.keep);
    if (c.patchAt >= 0) {
      for (int i = 0; i < 4; ++i) bytes[c.patchAt + i] = static_cast<uint8_t>(c.value >> (8 * i));
    }
    ASSERT_TRUE(packwriter::WriteFileBytes(DataPath("interface.sgl"), bytes));
    // The old log is removed and the path set before the stream is built, because the constructor
    // writes the message. Whatever is found afterwards belongs to this case.
    std::filesystem::remove(m_log);
    SetExceptionLogPath(m_log.c_str());
    auto stream = MakeStream();

    SStreamHandle* handle = stream->Open(kInterface, 1);
    const char* expected = c.entry1 == LOOSE ? "loose" : c.entry1 == ENTRY ? "one!" : "";
    EXPECT_EQ(handle != nullptr, c.entry1 != NOTHING);
    // Five bytes are enough for "loose", but for the intact pack they run into the next entry, so
    // the text is cut to the expected length. For NOTHING both sides are empty and the handle
    // check above decides.
    EXPECT_EQ(ReadText(*stream, handle, 5).substr(0, std::strlen(expected)), expected);
    stream->Close(handle);
    EXPECT_EQ(Log().find("CStream::CStream") != std::string::npos, c.logged) << Log();
    EXPECT_EQ(stream->IsPackDamaged(kInterface), c.logged);
  }
}

TEST_F(StreamTest, TwoThreadsReadOnePackAtTheirOwnPositions) {
  const int kEntries = 16;
  const int kEntrySize = 1024;
  PackWriter pack;
  for (int i = 1; i <= kEntries; ++i) {
    Bytes bytes(kEntrySize);
    // Entries differ at every offset, since their bytes are shifted by 31 for each index. A chunk
    // read at the other thread's position in another entry therefore shows up as faults.
    for (int j = 0; j < kEntrySize; ++j) bytes[j] = static_cast<uint8_t>(i * 31 + j);
    pack.Add(i, bytes);
  }
  WritePack("interface.sgl", pack);
  auto stream = MakeStream();

  auto reader = [&](int first, int* faults) {
    uint8_t chunk[64];
    for (int round = 0; round < 200; ++round) {
      // One thread starts at 1 and the other at 2, and steps of two keep them on separate entries:
      // 1, 3 up to 15 and 2, 4 up to 16, again and again for 200 rounds.
      int index = first + (round % (kEntries / 2)) * 2;
      SStreamHandle* handle = stream->Open(kInterface, static_cast<WORD>(index));
      if (!handle) {
        ++*faults;
        continue;
      }
      for (int at = 0; at < kEntrySize; at += sizeof(chunk)) {
        if (stream->Read(chunk, 1, sizeof(chunk), handle) != sizeof(chunk)) ++*faults;
        for (size_t j = 0; j < sizeof(chunk); ++j) {
          if (chunk[j] != static_cast<uint8_t>(index * 31 + at + j)) ++*faults;
        }
      }
      stream->Close(handle);
    }
  };
  // Each thread counts into its own variable, and both are read only after the joins, so the
  // counters need no lock.
  int faultsOdd = 0;
  int faultsEven = 0;
  std::thread odd(reader, 1, &faultsOdd);
  std::thread even(reader, 2, &faultsEven);
  odd.join();
  even.join();
  EXPECT_EQ(faultsOdd, 0);
  EXPECT_EQ(faultsEven, 0);
}

}  // namespace
