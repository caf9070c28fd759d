// The arena blocks: lenient and strict lists by class and selector, texts cut
// to their fields, short integers, column sorts, the difficulty order, the
// clears and the accessors out of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/TagClass.h"
#include "model/pk/ArenaBlocks.h"
#include "tools/packwriter/ElementStreamWriter.h"

namespace arena_blocks_test {

// Builds element streams in memory, feeds them to the arena block classes through ReadData and
// checks the records, orders and bytes consumed that come out. The one-letter helpers write one
// tagged element each, and kEnd closes a list. A block's m_nSelector is set before ReadData,
// because it decides which of the block's lists the elements fill. Each test makes its own blocks,
// so no records carry over from one test to the next.
const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
int Size(const std::string& s) { return static_cast<int>(s.size()); }

std::string E(int tag, const std::string& payload) { return packwriter::Element(tag, payload); }
std::string E8(int tag, int value) { return packwriter::ElementU8(tag, static_cast<uint32_t>(value)); }
std::string E32(int tag, DWORD v) { return packwriter::ElementU32(tag, v); }
const std::string kEnd = packwriter::ElementEnd();

// Copies the names into strings, so that the comparison goes by content and not by pointer.
std::vector<std::string> Names(const CArenaBlock& b) {
  std::vector<std::string> out;
  for (unsigned i = 0; i < b.GetCount(); i++) out.push_back(b.GetData(i)->m_szName);
  return out;
}
std::vector<std::string> GroupNames(const CGroupArena& b) {
  std::vector<std::string> out;
  for (unsigned i = 0; i < b.GetGroupCount(); i++) out.push_back(b.GetGroupData(i)->m_szName);
  return out;
}

TEST(ArenaBlocksTest, ListsAreLenientOrStrictByClassAndSelector) {
  // A stray tag 1 first, a tag 11 between two records, then the terminator.
  const std::string stream = E8(1, 9) + E(2, "AB") + E8(1, 30) + E(11, "key") + E(2, "CD") + kEnd;
  struct Case {
    const char* what;
    int selector;
    int consumed;                     // bytes; -1: all
    std::vector<std::string> names;   // records of the list the selector names
  };
  const Case cases[] = {
      {"single list", 1, -1, {"AB", "CD"}},  // tag 1 and tag 11 skipped
      {"group list", 0, 4, {}},               // ends at the first tag 1
      {"no list", 5, 4, {}},
  };
  for (const Case& c : cases) {
    CGroupArena block;
    // Selector 1 fills the single list, which GetCount and GetData read, and selector 0 the group
    // list, which has its own accessors. Selector 5 names neither, so the names must come back
    // empty.
    block.m_nSelector = c.selector;
    // ReadData returns the place where it stopped. An element has 3 bytes before its payload, so
    // the stray tag 1 takes 4: the strict lists end at it but have already stepped over it.
    const int consumed = static_cast<int>(block.ReadData(Bytes(stream), Size(stream)) - Bytes(stream));
    EXPECT_EQ(consumed, c.consumed < 0 ? Size(stream) : c.consumed) << c.what;
    EXPECT_EQ(c.selector == 0 ? GroupNames(block) : Names(block), c.names) << c.what;
  }
  // A group list that starts right: tag 11 between records ends it there.
  const std::string groups = E(2, "AB") + E8(9, 3) + E(11, "key") + E(2, "CD") + kEnd;
  CGroupArena block;
  const BYTE* end = block.ReadData(Bytes(groups), Size(groups));
  // 15 bytes: 5 for the two-letter name, 4 for the team size, 6 for the key. The key that ends the
  // list counts as read, "CD" behind it does not, so one group is left.
  EXPECT_EQ(end - Bytes(groups), 5 + 4 + 6);
  ASSERT_EQ(block.GetGroupCount(), 1u);
  EXPECT_EQ(block.GetGroupData(0)->m_byTeamSize, 3);
  // The match arena reads its own records on selector 2 and the group rules otherwise.
  CMatchArena match;
  match.m_nSelector = 2;
  match.ReadData(Bytes(groups), Size(groups));
  EXPECT_EQ(match.GetMatchCount(), 1u);
  EXPECT_EQ(match.GetGroupCount(), 0u);
  // The melee maps start a record at tag 12 and skip what no map takes.
  CMapBlock maps;
  // "k0" comes before any tag 12 and has no record to go to; "k1" follows "Isle" and becomes its
  // key. The tag 2 element is passed over without ending the list, so the count and state behind
  // it still arrive.
  const std::string melee = E(11, "k0") + E(12, "Isle") + E(11, "k1") + E(2, "x") + E32(13, 0x1234) + E8(14, 2) + kEnd;
  EXPECT_EQ(maps.ReadData(Bytes(melee), Size(melee)), Bytes(melee) + Size(melee));
  ASSERT_EQ(maps.GetCount(), 1u);
  EXPECT_STREQ(maps.GetData(0)->m_szName, "Isle");
  EXPECT_STREQ(maps.GetData(0)->m_szKey, "k1");
  EXPECT_EQ(maps.GetData(0)->m_wCount, 0x1234);
  EXPECT_EQ(maps.GetData(0)->m_byState, 2);
}

TEST(ArenaBlocksTest, FieldsTakeTheirWidthTextsTheirCapacity) {
  struct Case {
    std::string element;
    const char* name;
    const char* subtitle;
    DWORD money;
    int level;
  };
  const Case cases[] = {
      {E(2, "0123456789abcdef"), "0123456789abcdef", "", 0, 0},          // 16 bytes kept
      {E(2, "0123456789abcdefghij"), "0123456789abcdef", "", 0, 0},      // 20 cut to 16
      {E(3, "0123456789abcde"), "", "0123456789abcd", 0, 0},             // 15 cut to 14
      {E(3, ""), "", "", 0, 0},                                          // an empty text
      {E32(24, 0x01020304), "", "", 0x01020304, 0},
      {E(24, "\x05\x01"), "", "", 0x105, 0},                             // short: the bytes present
      {E(24, ""), "", "", 0, 0},
      {E(1, "\x1E\xFF\xFF"), "", "", 0, 30},                             // long: the field's width
  };
  // Integers are read low byte first and missing bytes count as zero: 05 01 gives 0x105. Of 1E FF
  // FF the one-byte level keeps just the first, 30.
  for (const Case& c : cases) {
    CArenaBlock block;
    // A record starts at its name element.
    const std::string stream = (c.element[1] == ARENA_TAG_NAME ? "" : E(2, "")) + c.element + kEnd;
    block.ReadData(Bytes(stream), Size(stream));
    ASSERT_EQ(block.GetCount(), 1u);
    const CArenaBlock::CSingleData& r = *block.GetData(0);
    EXPECT_STREQ(r.m_szName, c.name);
    EXPECT_STREQ(r.m_szSubTitle, c.subtitle);
    EXPECT_EQ(r.m_dwMoney, c.money);
    EXPECT_EQ(r.m_byLevel, c.level);
  }
}

TEST(ArenaBlocksTest, ColumnSortsTurnRoundAndTheDefaultOrderIsByDifficulty) {
  // Writes the same number as name, level (tag 1) and difficulty (tag 8), so the order after a
  // sort by difficulty can be read back from the levels.
  auto list = [](std::vector<std::pair<int, DWORD>> rows) {  // level or difficulty, money
    std::string s;
    for (auto [v, money] : rows) s += E(2, std::to_string(v)) + E8(1, v) + E8(8, v) + E32(24, money);
    return s + kEnd;
  };
  auto levels = [](const CArenaBlock& b) {
    std::vector<int> out;
    for (unsigned i = 0; i < b.GetCount(); i++) out.push_back(b.GetData(i)->m_byLevel);
    return out;
  };
  struct Case {
    std::vector<std::pair<int, DWORD>> rows;
    BYTE tag;
    std::vector<int> first, second;
  };
  const Case cases[] = {
      {{{10, 0}, {30, 0}, {20, 0}}, 1, {30, 20, 10}, {10, 20, 30}},
      {{{30, 0}, {10, 0}, {20, 0}}, 1, {10, 20, 30}, {30, 20, 10}},
      {{{5, 0}}, 1, {5}, {5}},
      {{{1, 500}, {2, 90000}, {3, 7000}}, 24, {2, 3, 1}, {1, 3, 2}},
      {{{200, 0}, {100, 0}, {250, 0}}, 1, {250, 200, 100}, {100, 200, 250}},  // unsigned bytes
      {{{10, 0}, {30, 0}}, 9, {10, 30}, {10, 30}},                              // not a column
  };
  // Read as signed bytes, 200 and 250 would be -56 and -6 and would sort below 100.
  for (const Case& c : cases) {
    CArenaBlock block;
    const std::string s = list(c.rows);
    block.ReadData(Bytes(s), Size(s));
    // The first direction depends on the order found. In these rows, a first value below the last
    // (10, 30, 20) sorts downwards, and one above it (30, 10, 20) sorts upwards. The second call
    // reverses the result.
    block.SortByElem(c.tag);
    EXPECT_EQ(levels(block), c.first);
    block.SortByElem(c.tag);
    EXPECT_EQ(levels(block), c.second);
  }
  CArenaBlock block;
  const std::string s = list({{0, 0}, {4, 0}, {2, 0}, {1, 0}, {3, 0}, {9, 0}});
  block.ReadData(Bytes(s), Size(s));
  // This order is not numeric: the difficulties rank 2, 1, 0, 3, 4, and 9, which has no place
  // among them, goes last.
  block.SortData();
  EXPECT_EQ(levels(block), (std::vector<int>{2, 1, 0, 3, 4, 9}));
  // The group arena sorts its teams, the match arena nothing.
  CMatchArena match;
  match.m_nSelector = 0;
  match.ReadData(Bytes(s), Size(s));
  match.SortData();
  EXPECT_EQ(GroupNames(match), (std::vector<std::string>{"0", "4", "2", "1", "3", "9"}));
  // The qualified call runs the group arena's sort on the match object, past the SortData that has
  // just left the rows as read. Selector 0 had put them in the group list.
  static_cast<CGroupArena&>(match).CGroupArena::SortData();
  EXPECT_EQ(GroupNames(match), (std::vector<std::string>{"2", "1", "0", "3", "4", "9"}));
}

TEST(ArenaBlocksTest, AverageLevelSumsInSixteenBits) {
  CArenaBlock block;
  // An empty block answers 0 and must not divide by its count.
  EXPECT_EQ(block.GetAverageLevel(), 0);
  std::string s;
  for (int i = 0; i < 300; i++) s += E(2, "p") + E8(1, 250);  // 75,000 wraps to 9,464
  // Each s + kEnd is a temporary that lives until the whole call is done, so the pointer holds
  // while ReadData runs, but no longer.
  block.ReadData(Bytes(s + kEnd), Size(s + kEnd));
  // 9,464 / 300 gives 31 in integer division, where a wider sum would give 250.
  EXPECT_EQ(block.GetAverageLevel(), (300 * 250 % 65536) / 300);
}

TEST(ArenaBlocksTest, ScoreFillsTeamsAndMembersAndClears) {
  CPkScore score;
  EXPECT_FALSE(score.m_bHasData);
  score.ReadData(Bytes(kEnd), Size(kEnd));
  EXPECT_TRUE(score.m_bHasData);  // any element
  score.m_nTeam = 1;
  const std::string team = E(2, "Red") + E8(15, 4) + E8(2, 0);  // a second name fills the same record
  score.ReadData(Bytes(team + kEnd), Size(team + kEnd));
  // E8(2, 0) is a name of one zero byte, so it replaces "Red" with an empty text. The result 4
  // beside it shows that no new record was started.
  EXPECT_STREQ(score.GetTeam(1).m_szName, "");
  EXPECT_EQ(score.GetTeam(1).m_byResult, 4);
  score.m_nSelector = 1;
  const std::string members = E(2, "Ann") + E32(20, 1500) + E32(21, static_cast<DWORD>(-30)) + E8(15, 1) + kEnd;
  const BYTE* end = score.ReadData(Bytes(members), Size(members));
  // The tag 15 element is itself consumed; the 3 bytes left are the terminator.
  EXPECT_EQ(end - Bytes(members), Size(members) - 3);  // tag 15 is no member's: the list ends there
  ASSERT_EQ(score.GetMemberCount(1), 1u);
  EXPECT_EQ(score.GetMember(1, 0)->m_nScore, 1500);
  EXPECT_EQ(score.GetMember(1, 0)->m_nScoreChange, -30);
  EXPECT_EQ(score.GetMember(2, 0), nullptr);
  EXPECT_EQ(score.GetMember(1, 1), nullptr);
  score.m_bNoticeShown = 1;
  score.Clear();
  EXPECT_EQ(score.GetTeam(1).m_byResult, 0);
  EXPECT_EQ(score.GetMemberCount(1), 0u);
  EXPECT_EQ(score.m_nTeam, 0);
  EXPECT_FALSE(score.m_bHasData || score.m_bNoticeShown);

  CScoreRank rank;
  rank.m_nSelector = 1;
  const std::string ranking = E(2, "A") + E8(16, 3) + E(2, "B") + kEnd;
  rank.ReadData(Bytes(ranking), Size(ranking));
  EXPECT_EQ(rank.GetCount(), 2u);
  EXPECT_EQ(rank.GetRecord(0)->m_byScoreLevel, 3);
  // The cast makes -1 the largest unsigned value, which the check against the count has to reject
  // before indexing.
  EXPECT_EQ(rank.GetRecord(static_cast<unsigned>(-1)), nullptr);
}

TEST(ArenaBlocksTest, PromptClearKeepsItsRecordsAndComments) {
  CPromptMsg prompt;
  const std::string s = E(2, "AB") + kEnd;
  prompt.ReadData(Bytes(s), Size(s));
  prompt.m_wNpcFace = 9;
  // The second argument is the number of characters to take; 0, as in the next call, takes the
  // whole text.
  prompt.SetCommString("well fought", 4);
  EXPECT_EQ(prompt.m_strComment, "well");
  prompt.SetCommString("well fought", 0);
  EXPECT_EQ(prompt.m_strComment, "well fought");
  prompt.Clear();
  // Clear sets the status to 7, not 0, and empties the comment, but leaves the face and the
  // records alone.
  EXPECT_EQ(prompt.m_byStatus, 7);
  EXPECT_EQ(prompt.m_wNpcFace, 9);
  EXPECT_EQ(prompt.GetCount(), 1u);
  EXPECT_TRUE(prompt.m_strComment.empty());
}

TEST(ArenaBlocksTest, BlocksAreCreatedByName) {
  const char* names[] = {"CStreamBlockBase", "CArenaBlock", "CGroupArena", "CMatchArena", "CPromptMsg",
                         "CMapBlock",        "CPkScore",    "CScoreRank",  "CPKQuickWords", "CPKMgr"};
  for (const char* name : names) {
    CTagClass* record = CTagClass::FindType(name);
    ASSERT_NE(record, nullptr) << name;
    // The object is made from the name alone and belongs to the caller, so the loop deletes it.
    CCtrlBaseTag* object = record->m_pfnCreateObject();
    ASSERT_NE(object, nullptr) << name;
    EXPECT_STREQ(object->GetDTIName(), name);
    delete object;
  }
  // Compares addresses: the link must lead to CGroupArena's own type record.
  EXPECT_TRUE(CTagClass::FindType("CMatchArena")->m_pBaseClass == &CGroupArena::s_TagClass);
}

}  // namespace arena_blocks_test
