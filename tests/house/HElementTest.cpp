/*
 * Builds house element files in memory with the pack writer, damages some of them, and checks what
 * the element table keeps after loading. Bytes go from Element through HouseElementFile to Load,
 * and the table is then asked by id. Most loads use a local table; the variant test fills the
 * global one and clears it at its end. Further tests cover cell masks, the doodad kind rows and
 * the name tables of a new CHouseElementMgr.
 */
#include "model/house/HElement.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tools/packwriter/Append.h"
#include "tools/packwriter/HouseWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "TempDir.h"

namespace {

using packwriter::HouseElementFile;
using packwriter::HouseElementFields;
using packwriter::SolidMask;

HouseElementFields Element(uint16_t id, const std::string& name = "e") {
  HouseElementFields e;
  e.id = id;
  e.name = name;
  e.maskRows = SolidMask(2, 1);
  return e;
}

// Returns the byte count from LoadBytes, which is the file's full size even when a record inside
// is damaged. The count alone does not show whether an element was kept, so the tests also look
// ids up.
int Load(CHElementMgr& table, const std::vector<uint8_t>& file) {
  return table.LoadBytes(file.data(), static_cast<int>(file.size()));
}

TEST(HElementFileTest, BlocksHeadersAndNames) {
  CHElementMgr table;
  // The header alone: nothing.
  EXPECT_EQ(Load(table, HouseElementFile({})), 16);
  EXPECT_EQ(table.GetCount(), 0);
  // Another header: nothing is read.
  std::vector<uint8_t> other = HouseElementFile({{Element(5)}});
  other[0] = 'X';
  EXPECT_EQ(Load(table, other), 0);
  EXPECT_EQ(table.FindHEType(5), nullptr);
  // Two blocks: only the last one's elements remain; a later id replaces an earlier one.
  Load(table, HouseElementFile({{Element(1), Element(2)}, {Element(3, "first"), Element(3, "second")}}));
  EXPECT_EQ(table.FindHEType(1), nullptr);
  ASSERT_NE(table.FindHEType(3), nullptr);
  EXPECT_EQ(table.FindHEType(3)->m_strName, "second");
  EXPECT_EQ(table.FindHEType(0), nullptr);
  // A name of no bytes; other tags are stepped over.
  std::vector<uint8_t> file = HouseElementFile({});
  // The leading 12 is the record's whole size: 4 bytes of size, 4 of tag and 4 of content.
  const std::vector<uint8_t> skipped = {12, 0, 0, 0, 'x', 'y', 'z', 'w', 1, 2, 3, 4};
  file.insert(file.end(), skipped.begin(), skipped.end());
  const std::vector<uint8_t> block = HouseElementFile({{Element(9, "")}});
  file.insert(file.end(), block.begin() + 16, block.end());
  Load(table, file);
  ASSERT_NE(table.FindHEType(9), nullptr);
  EXPECT_TRUE(table.FindHEType(9)->m_strName.empty());
  EXPECT_EQ(table.FindHEType(9)->m_Mask.GetRect().Width(), 2);
}

TEST(HElementFileTest, DamagedRecordsEndTheWalkAndAllocateNothingLarge) {
  // The element record begins after the header (16), the record head (8) and the count (2).
  constexpr size_t kRecord = 26;
  // Comes to 26 + 2 + 1 + 24 = 53, and holds only while the element's name is one byte long. The
  // mask starts with four 32-bit edges, left, top, right and bottom, so kMask + 8 is the right
  // edge.
  constexpr size_t kMask = kRecord + 2 + 1 + 24;  // name length, name "e", the fixed fields
  struct Case {
    const char* what;
    size_t offset;
    std::vector<uint8_t> bytes;
  };
  // Values are little-endian. A bottom edge of 256 asks for 257 rows that the record does not
  // have. With the huge sides, left is 0x80000001 and right 0x7FFFFFFF, a width of 4294967295 that
  // wraps to -1 in 32 bits; two such sides multiply to 1, so a check on the product alone would
  // pass.
  const Case cases[] = {
      {"right < left", kMask + 8, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"a mask past its record", kMask + 12, {0x00, 0x01, 0x00, 0x00}},
      {"huge sides", kMask, {0x01, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"a negative name length", kRecord, {0xFF, 0xFF}},
      {"a list past its record", kMask + 16 + 2 + 2, {0xFF, 0x7F}},
      {"a negative element count", kRecord - 2, {0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> file = HouseElementFile({{Element(4)}});
    std::memcpy(file.data() + c.offset, c.bytes.data(), c.bytes.size());
    CHElementMgr table;
    EXPECT_EQ(Load(table, file), static_cast<int>(file.size())) << c.what;
    EXPECT_EQ(table.FindHEType(4), nullptr) << c.what;
  }
  // A record size past the file or below its head ends the walk; what came before stays.
  std::vector<uint8_t> file = HouseElementFile({{Element(4)}});
  // Size 4 is less than the 8-byte head that carries it, so stepping by it would land inside that
  // same head.
  packwriter::AppendU32(file, 4);
  packwriter::AppendU32(file, 0x656C4548);
  CHElementMgr table;
  Load(table, file);
  EXPECT_NE(table.FindHEType(4), nullptr);
}

// A file larger than the small data files is read whole: 5 MiB of a record
// the table steps over, then the element block.
TEST(HElementFileTest, ALargeFileIsReadWhole) {
  TempDir dir;
  std::vector<uint8_t> file = HouseElementFile({});
  // The 5242880 bytes include the record's own 8 bytes of size and tag, which is why the resize
  // adds 8 less.
  constexpr uint32_t kPadding = 5u << 20;
  packwriter::AppendU32(file, kPadding);
  packwriter::AppendU32(file, 0x64646150);
  file.resize(file.size() + kPadding - 8, 0);
  const std::vector<uint8_t> block = HouseElementFile({{Element(7, "lamp")}});
  file.insert(file.end(), block.begin() + 16, block.end());
  ASSERT_TRUE(packwriter::WriteFileBytes(dir.File("HERes.sbl"), file));
  CHElementMgr table;
  EXPECT_EQ(table.Load(dir.File("HERes.sbl").c_str()), static_cast<int>(file.size()));
  ASSERT_NE(table.FindHEType(7), nullptr);
  EXPECT_EQ(table.FindHEType(7)->m_strName, "lamp");
  EXPECT_EQ(table.Load(dir.File("none.sbl").c_str()), -1);
}

TEST(HElementFileTest, VariantSetsResolveByTheirParts) {
  HouseElementFields set = Element(10);
  set.flags = HE_VARIANT_SET;
  set.parts = {{0, 0, 11}, {0, 0, 12}};
  HouseElementFields left = Element(11), right = Element(12);
  left.variant = 1, right.variant = 2;
  HouseElementFields composite = Element(13);
  composite.flags = HE_COMPOSITE;
  composite.parts = {{32, 0, 11}, {0, -16, 12}};
  composite.anchors = {{1, 1}};
  // The parts hold only element ids, and ResolveVariant and GetBBox are given no table, so the
  // elements go into the global one.
  CHElementMgr& table = g_HElementMgr;
  Load(table, HouseElementFile({{set, left, right, composite}}));
  const HElement* e = table.FindHEType(10);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ResolveVariant(2), table.FindHEType(12));
  // Here -1 takes the first part, while a variant that no part carries gives the set itself.
  EXPECT_EQ(e->ResolveVariant(-1), table.FindHEType(11));
  EXPECT_EQ(e->ResolveVariant(3), e);
  EXPECT_FALSE(e->IsComposite());
  const HElement* c = table.FindHEType(13);
  EXPECT_TRUE(c->IsComposite());
  SCellRect box;
  c->GetBBox(box, EP_BASEPOINT);  // parts at (2, 0) and (0, -1), moved back by the anchor (1, 1)
  // Offsets are 16 to a cell, so 32 becomes 2 and -16 becomes -1. The parts cover x 2 to 3 at y 0
  // and x 0 to 1 at y -1, together (0, -1, 3, 0) with inclusive edges. Subtracting the anchor
  // gives (-1, -2, 2, -1).
  EXPECT_EQ(std::vector<int>({box.nLeft, box.nTop, box.nRight, box.nBottom}), std::vector<int>({-1, -2, 2, -1}));
  table.Clear();
}

TEST(CellMaskTest, CoversOverlapsAndMerges) {
  CCellMask host, piece, empty;
  // Rect edges are inclusive: 0 to 3 is four columns and 0 to 1 two rows, of which only row 0 gets
  // surface.
  host.SetRect({0, 0, 3, 1});
  for (int x = 0; x < 4; x++) host.Set(x, 0, CCellMask::SURFACE);
  piece.SetRect({1, 0, 2, 0});
  piece.Set(1, 0, CCellMask::SURFACE);
  piece.Set(2, 0, CCellMask::SURFACE);
  EXPECT_TRUE(piece.Covers(host, CCellMask::HOST_BITS, CCellMask::HOST_BITS));
  piece.Offset(0, 1);  // onto the row without surface
  EXPECT_FALSE(piece.Covers(host, CCellMask::HOST_BITS, CCellMask::HOST_BITS));
  piece.Offset(10, 0);  // apart
  EXPECT_FALSE(piece.Covers(host, CCellMask::HOST_BITS, CCellMask::HOST_BITS));
  // An empty mask has no cell that could miss the host, so it counts as covered.
  EXPECT_TRUE(empty.Covers(host, 1, 1));
  EXPECT_FALSE(piece.Covers(host, 0, CCellMask::SURFACE));
  // Undoes both moves, bringing the piece back to columns 1 and 2 of row 0.
  piece.Offset(-10, -1);
  EXPECT_TRUE(piece.Overlaps(host, CCellMask::SURFACE, CCellMask::SURFACE));
  EXPECT_FALSE(piece.Overlaps(host, CCellMask::SOLID, CCellMask::SURFACE));
  CCellMask collision;
  collision.SetRect({0, 0, 3, 1});
  EXPECT_EQ(collision.Merge(piece, CCellMask::SOLID), 1);
  EXPECT_EQ(collision.Merge(piece, CCellMask::SURFACE), 2);
  EXPECT_EQ(collision.Get(1, 0), CCellMask::SURFACE);
  EXPECT_EQ(collision.Get(0, 0), 0);
  EXPECT_EQ(collision.Get(9, 9), 0);
  // These rects share the single cell (1, 1); the next pair has columns 1 and 2 side by side and
  // shares none.
  EXPECT_TRUE(RectsOverlap({0, 0, 1, 1}, {1, 1, 2, 2}));
  EXPECT_FALSE(RectsOverlap({0, 0, 1, 1}, {2, 0, 3, 1}));
}

TEST(DoodadKindTableTest, RowsByKindCode) {
  ASSERT_NE(GetDoodadKind(52), nullptr);
  EXPECT_EQ(GetDoodadKind(53), nullptr);
  EXPECT_EQ(GetDoodadKind(-1), nullptr);
  // The kind code doubles as the row's position, so a row added out of order fails here.
  for (int kind = 0; kind < kDoodadKindCount; kind++) EXPECT_EQ(GetDoodadKind(kind)->wKind, kind);
  EXPECT_EQ(std::string(GetDoodadKindName(12)).back(), '\t');
  EXPECT_STREQ(GetDoodadKindName(50), "开合床");
  EXPECT_EQ(GetDoodadKind(33)->dwParam, 0xA03E8u);
  EXPECT_TRUE(IsFloorOrWallGroup(KIND_FLOOR));
  EXPECT_TRUE(IsFloorOrWallGroup(KIND_WALL));
  EXPECT_FALSE(IsFloorOrWallGroup(KIND_CARPET));
  EXPECT_EQ(GetDoodadKind(26)->dwFlags & KIND_SWITCHABLE, KIND_SWITCHABLE);
}

// The program's element table starts with its three name tables and no
// elements; the names count from 0 without gaps.
TEST(HElementFileTest, TheTableStartsWithItsNameTablesAndNoElements) {
  const CHouseElementMgr table;
  EXPECT_EQ(table.GetCount(), 0);
  const struct {
    const SHouseNameTable& names;
    int count;
    const char* first;
    const char* last;
  } tables[] = {{table.GetKindNames(), 23, "无", "特殊功能家具"},
                {table.GetLayerNames(), 4, "地表大砖块", "多格子高度的建筑"},
                {table.GetSideNames(), 3, "无", "右"}};
  for (const auto& t : tables) {
    ASSERT_EQ(t.names.nCount, t.count);
    for (int i = 0; i < t.count; i++) EXPECT_EQ(t.names.pRows[i].dwValue, static_cast<DWORD>(i));
    EXPECT_STREQ(t.names.pRows[0].pszName, t.first);
    EXPECT_STREQ(t.names.pRows[t.count - 1].pszName, t.last);
  }
  EXPECT_STREQ(table.GetKindNames().pRows[3].pszName, "椅子和沙发");
  EXPECT_STREQ(table.GetLayerNames().pRows[2].pszName, "单格子高度的建筑");
  EXPECT_STREQ(table.GetSideNames().pRows[1].pszName, "左");
}

}  // namespace
