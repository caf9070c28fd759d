// The catalogue of magic shows: descriptions and effects by key and id, stage
// trees in pre-order, the switch, state and aura tables, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/platform/ScopedEnv.h"
#include "tools/packwriter/Append.h"
#include "world/MagicShow.h"
#include "world/WorldFixture.h"

namespace {

using packwriter::MagicDes;
using packwriter::MagicFile;

class MagicFileTest : public test::WorldTest {
 protected:
  // Reads a catalogue from its bytes into the player's control.
  int Read(const packwriter::Bytes& bytes, DWORD* version = nullptr) {
    return Shows().ReadMagicFile(bytes.data(), static_cast<int>(bytes.size()), version);
  }
  int Read(const MagicFile& file) { return Read(packwriter::MagicFileBytes(file)); }
  CMagicShowControl& Shows() { return g_pCharacter->m_MagicShow; }
  // The bytes of a catalogue header with this many descriptions announced.
  static packwriter::Bytes Header(uint32_t count) {
    packwriter::Bytes out = packwriter::MagicFileBytes(MagicFile{});
    out.resize(out.size() - 8);
    packwriter::AppendU32(out, count);
    return out;
  }
  static void AppendDescription(packwriter::Bytes& out, uint32_t key, bool hasTree) {
    packwriter::AppendU32(out, key);
    out.insert(out.end(), 4 + 16 + 16, 0);
    packwriter::AppendU16(out, hasTree ? 1 : 0);
    packwriter::AppendU16(out, 0);
  }
};

TEST_F(MagicFileTest, ThePlayerLoadsTheCatalogueByKeyAndEffect) {
  CMagicShowControl& shows = Shows();  // read when the player was made
  const magic_des_t* des = shows.GetMagicDes(353);
  ASSERT_NE(des, nullptr);
  EXPECT_EQ(des->dwKey, 353u);
  ASSERT_NE(shows.GetDesEffect(353), nullptr);
  EXPECT_EQ(shows.GetDesEffect(353)->wId, 353);
  EXPECT_EQ(shows.GetEffectDes(517)->wImageCount, 4);
  EXPECT_EQ(shows.GetMagicDes(0), nullptr);
  EXPECT_EQ(shows.GetMagicDes(351), nullptr);  // no description of that key
  EXPECT_EQ(shows.GetMagicDes(611), nullptr);  // above the largest key
  EXPECT_EQ(shows.GetEffectDes(0), nullptr);
  EXPECT_EQ(shows.GetStateKey(3), 600);
  EXPECT_EQ(shows.GetAuraKey(1), 610);
  // The line of a good read is debug output: only with ORVEK_DEBUG, on stderr.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(shows.LoadMagicFile(), 610u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const int bytes = 28 + 44 * 18 + 12 * 19 + 32 * 19;
  {
    test::ScopedEnv debug("ORVEK_DEBUG", "1");
    testing::internal::CaptureStderr();
    EXPECT_EQ(shows.LoadMagicFile(), 610u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[" + m_dir.File("data/magicfile.mag") + "] file read end;ReadBytes = " + std::to_string(bytes) + "!\n");
  }
}

// a(b(d), c), e: a node, its child's subtree, then its siblings.
TEST_F(MagicFileTest, StageTreesAreReadInPreOrder) {
  MagicFile file;
  MagicDes des;
  des.key = 1;
  des.stage = {{1, 0x10, {{2, 0x20, {{4, 0x40, {}}}}, {3, 0x80, {}}}}, {5, 0x100, {}}};
  file.magics = {des, {2, 0, "", 0, 0, 0, 0, 0, {}}};
  ASSERT_EQ(Read(file), 28 + 44 * 2 + 12 * 5);
  const des_node_t* root = Shows().GetMagicDes(1)->pRoot;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->dwEffectId, 0u);
  const des_node_t* a = root->pChild;
  const des_node_t* b = a->pChild;
  const des_node_t* c = b->pSibling;
  const des_node_t* d = b->pChild;
  const des_node_t* e = a->pSibling;
  EXPECT_EQ(a->dwEffectId, 1u);
  EXPECT_EQ(b->dwEffectId, 2u);
  EXPECT_EQ(c->dwEffectId, 3u);
  EXPECT_EQ(d->dwEffectId, 4u);
  EXPECT_EQ(e->dwEffectId, 5u);
  EXPECT_EQ(c->pSibling, nullptr);
  EXPECT_EQ(e->pSibling, nullptr);
  EXPECT_EQ(a->pParent, root);
  EXPECT_EQ(e->pParent, root);  // a sibling's parent is its elder sibling's
  EXPECT_EQ(c->pParent, a);
  EXPECT_EQ(d->pParent, b);
  EXPECT_EQ(FindMagicDesNode(0xC0, root->pChild), d);  // the child's subtree before the sibling
  EXPECT_EQ(FindMagicDesNode(0x100, root->pChild), e);
  EXPECT_EQ(FindMagicDesNode(0x200, root->pChild), nullptr);
  // A description without a tree has a root all the same.
  const magic_des_t* bare = Shows().GetMagicDes(2);
  ASSERT_NE(bare->pRoot, nullptr);
  EXPECT_EQ(bare->pRoot->pChild, nullptr);
  EXPECT_EQ(Shows().GetDesEffect(2), nullptr);
}

TEST_F(MagicFileTest, TablesTakeTheLaterDescriptionAndIgnoreTheWordAfterTheTreeFlag) {
  MagicFile file;
  file.magics = {{10, 0, "a", 4, 3, 0, 0, 0xFFFF, {}},  // the ignored word is not 0
                 {11, 1, "b", 4, 3, 0x102, 0, 0, {}},
                 {12, 0, "c", 0, 0, 5, 0, 0, {}},       // an aura index without flag bit 0
                 {13, 1, "d", 31, 31, 0, 0, 0, {}},
                 {14, 0, "e", 32, 40, 0, 0, 0, {}}};   // numbers beyond the tables
  Read(file);
  EXPECT_STREQ(Shows().GetMagicDes(10)->szName, "a");
  EXPECT_EQ(Shows().GetMagicDes(11)->dwSwitch, 4u);
  EXPECT_EQ(Shows().GetSwitchKey(4), 11);
  EXPECT_EQ(Shows().GetStateKey(3), 11);
  EXPECT_EQ(Shows().GetAuraKey(2), 11);
  EXPECT_EQ(Shows().GetAuraKey(5), 0);
  EXPECT_EQ(Shows().GetSwitchKey(31), 13);
  EXPECT_EQ(Shows().GetStateKey(31), 13);
  EXPECT_EQ(Shows().GetAuraKey(0), 0);  // index 0 is none (description 13)
  EXPECT_EQ(Shows().GetDesSkillId(14), 32u);
  EXPECT_EQ(Shows().GetDesSkillId(99), 0u);
}

TEST_F(MagicFileTest, AFileOfAnotherKindOrVersionLeavesNothing) {
  struct Case {
    const char* what;
    std::function<void(packwriter::Bytes&)> damage;
    const char* message;  // after the path
  };
  const Case cases[] = {
      {"header", [](packwriter::Bytes& b) { b[3] = 'X'; }, ":file not a validate magic describle file!\n"},
      {"header terminator", [](packwriter::Bytes& b) { b[9] = ' '; }, ":file not a validate magic describle file!\n"},
      {"version", [](packwriter::Bytes& b) { b[16] = 2; }, ":file ver 65538 error;current should be 65537!\n"},
      {"short", [](packwriter::Bytes& b) { b.resize(18); }, ":file ver 0 error;current should be 65537!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    packwriter::Bytes bytes = packwriter::MagicFileBytes(packwriter::DemoMagicFile());
    c.damage(bytes);
    test::WriteMagicFile(m_dir, packwriter::DemoMagicFile());
    packwriter::WriteFileBytes(m_dir.File("data/magicfile.mag"), bytes);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Shows().LoadMagicFile(), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), m_dir.File("data/magicfile.mag") + c.message);
    EXPECT_EQ(Shows().GetMagicDes(350), nullptr);
    EXPECT_EQ(Shows().GetEffectDes(350), nullptr);
    EXPECT_EQ(Shows().GetStateKey(3), 0);
  }
  std::filesystem::remove(m_dir.File("data/magicfile.mag"));
  testing::internal::CaptureStdout();
  EXPECT_EQ(Shows().LoadMagicFile(), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), m_dir.File("data/magicfile.mag") + ":file open error!\n");
}

TEST_F(MagicFileTest, CountsAreBelievedOnlyAsFarAsTheBytesGo) {
  packwriter::Bytes bytes = Header(0xFFFFFFFF);
  AppendDescription(bytes, 5, false);
  EXPECT_EQ(Read(bytes), 28 + 44);
  EXPECT_NE(Shows().GetMagicDes(5), nullptr);

  // A record cut short keeps what it has; the missing fields are zero.
  bytes = Header(2);
  AppendDescription(bytes, 6, false);
  packwriter::AppendU32(bytes, 7);
  packwriter::AppendU32(bytes, 0x1000000);
  EXPECT_EQ(Read(bytes), 28 + 44 * 2);
  EXPECT_EQ(Shows().GetMagicDes(7)->dwFlags, 0x1000000u);
  EXPECT_EQ(Shows().GetMagicDes(7)->dwSwitch, 0u);
}

TEST_F(MagicFileTest, KeysAboveSixteenBitsAreDropped) {
  MagicFile file;
  file.magics = {{0x10000, 0, "", 5, 0, 0, 0, 0, {}}, {0xFFFFFFFF, 0, "", 0, 0, 0, 0, 0, {{1, 0, {}}}}, {9, 0, "", 0, 0, 0, 0, 0, {}}};
  Read(file);
  EXPECT_NE(Shows().GetMagicDes(9), nullptr);
  EXPECT_EQ(Shows().GetMagicDes(0xFFFF), nullptr);
  EXPECT_EQ(Shows().GetSwitchKey(5), 0);  // the dropped description leaves no trace
}

// A chain of 200,000 stages, each the child of the one before.
TEST_F(MagicFileTest, DeepTreesAreReadAndSearchedWithoutRecursion) {
  const int depth = 200000;
  packwriter::Bytes bytes = Header(1);
  AppendDescription(bytes, 3, true);
  for (int i = 1; i <= depth; ++i) packwriter::AppendMagicNode(bytes, i, i == depth ? 0x40 : 0, i < depth, false);
  packwriter::AppendU32(bytes, 0);
  EXPECT_EQ(Read(bytes), 28 + 44 + 12 * depth);
  des_node_t* found = FindMagicDesNode(0x40, Shows().GetMagicDes(3)->pRoot);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->dwEffectId, static_cast<DWORD>(depth));
}

}  // namespace
