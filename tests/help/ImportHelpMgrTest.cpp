// The important-help articles, newcomer pages and the queue of notices.
#include <set>

#include "model/help/ImportHelpMgr.h"
#include "help/HelpFixture.h"

namespace {

using packwriter::HelpArticle;

class ImportHelpMgrTest : public help_test::HelpTest {
 protected:
  // Refers to the manager inside the base fixture's global object, the one LoadHelp fills, so a
  // load is visible here at once.
  CImportHelpMgr& help = global.m_ImportHelp;
};

// Four tags leave two entries: the two with key 3/1 merge and the test script is kept apart. The
// merged entry keeps the first tag's title, and "two" is dropped.
TEST_F(ImportHelpMgrTest, TagsWithOneKeyMergeIntoOneEntryOfSeveralPages) {
  LoadHelp({{HelpArticle::IMPORT_HELP, 3, 1, "one", "first"},
            {HelpArticle::IMPORT_HELP, 3, 1, "two", "second"},
            {HelpArticle::TEST_SCRIPT, 9, 9, "5", ""},
            {HelpArticle::IMPORT_HELP, 4, 0, "four", "<x/color:ffff0000>"}});
  ASSERT_EQ(help.Entries().size(), 2u);
  const CImportHelp* entry = help.FindScript(3, 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->m_strTitle, "one");
  ASSERT_EQ(entry->m_Pages.size(), 2u);
  std::set<std::string> shown;
  // A call may return either page of the entry, so forty results are gathered in a set, which must
  // hold both and nothing else.
  for (int i = 0; i < 40; i++) shown.insert(help.GetHelpScript(3, 1)->GetScript());
  EXPECT_EQ(shown, (std::set<std::string>{"first", "second"}));
  ASSERT_NE(help.TestEntry(), nullptr);
  EXPECT_EQ(help.TestEntry()->m_nValue, 5);
  // Both ids must match: article 4 exists only with sub-id 0.
  EXPECT_EQ(help.GetHelpScript(4, 1), nullptr);
  EXPECT_EQ(help.GetHelpScript(4, 0)->m_Lines[0].items[0].dwValue, 0xFFFF0000u);
}

TEST_F(ImportHelpMgrTest, NewcomerPagesCountIdsAndFollowTheMap) {
  // The second number is the map, with 0 for every map. The fourth tag repeats the key 7/0 and
  // joins the first, so there are three entries but only two distinct ids. Its text is the same on
  // purpose: whichever page is picked, the check below holds.
  LoadHelp({{HelpArticle::NEWBIE, 7, 0, "", "every map"},
            {HelpArticle::NEWBIE, 7, 12, "", "map twelve"},
            {HelpArticle::NEWBIE, 8, 12, "", "eight on twelve"},
            {HelpArticle::NEWBIE, 7, 0, "", "every map"}});
  EXPECT_EQ(help.GetNewBieCount(), 2);
  EXPECT_EQ(help.NewBieEntries().size(), 3u);
  game.SetCurMapNo(12);
  EXPECT_EQ(help.GetNewBieHelp(7)->GetScript(), "every map") << "the entry for every map comes first";
  EXPECT_EQ(help.GetNewBieHelp(8)->GetScript(), "eight on twelve");
  game.SetCurMapNo(3);
  // Id 8 has an entry for map 12 only and none for every map, so on map 3 nothing is found.
  EXPECT_EQ(help.GetNewBieHelp(8), nullptr);
  EXPECT_EQ(help.Entries().size(), 0u) << "newcomer pages are no articles";
}

TEST_F(ImportHelpMgrTest, MissingFileLeavesItEmptyAndLongFilesReadExactly) {
  LoadHelp({{HelpArticle::IMPORT_HELP, 1, 1, "t", "x"}});
  // Init drops the earlier articles even when the new file cannot be opened.
  help.Init(dir.File("absent.txt").c_str());
  EXPECT_EQ(help.FindScript(1, 1), nullptr);
  EXPECT_EQ(help.GetNewBieHelp(1), nullptr);
  // A body of 1520 characters must come back whole, and the short article behind it shows that
  // reading went on at the right place.
  const std::string page = std::string(1500, 'p') + "<end/color:ff00ff00>";
  LoadHelp({{HelpArticle::IMPORT_HELP, 1, 1, "t", page}, {HelpArticle::IMPORT_HELP, 2, 2, "u", "tail"}});
  ASSERT_NE(help.GetHelpScript(2, 2), nullptr);
  EXPECT_EQ(help.GetHelpScript(1, 1)->GetScript(), page);
}

TEST_F(ImportHelpMgrTest, QueueHoldsThreeNoticesByKind) {
  using N = SImportHelpNotice;
  // For each row, queued holds the result of each add in turn, and after is the queue from front
  // to back. A full queue gives up its last notice to a new one of kind 1: 1, 2, 3 and then 4
  // leave 1, 2, 4. Kind 2 goes to the front, and kind 3 is refused when there is no room. A
  // duplicate must be refused before room is made, or a waiting notice would be lost for nothing.
  const struct {
    const char* name;
    std::vector<N> adds;
    std::vector<bool> queued;
    std::vector<N> after;
  } cases[] = {
      {"twice", {{5, 1, 1}, {5, 1, 1}}, {true, false}, {{5, 1, 1}}},
      {"four kind 1", {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}}, {true, true, true, true},
       {{1, 0, 1}, {2, 0, 1}, {4, 0, 1}}},
      {"kind 2 in front", {{1, 0, 1}, {2, 0, 2}, {2, 0, 2}}, {true, true, false}, {{2, 0, 2}, {1, 0, 1}}},
      {"kind 3 to a full queue", {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 3}}, {true, true, true, false},
       {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}}},
      {"a refused notice leaves a full queue whole", {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {2, 0, 1}},
       {true, true, true, false}, {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}}},
  };
  for (const auto& c : cases) {
    // A new manager for each row, so neither waiting notices nor a current one carry over.
    CImportHelpMgr queue;
    for (size_t i = 0; i < c.adds.size(); i++) {
      EXPECT_EQ(queue.AddImportHelp(c.adds[i].wId, c.adds[i].wSubId, c.adds[i].wKind), c.queued[i]) << c.name << i;
    }
    EXPECT_EQ(std::vector<N>(queue.Notices().begin(), queue.Notices().end()), c.after) << c.name;
  }
}

// Popping makes the notice current, and it is refused while current although the queue is empty.
// Whoever shows a notice must therefore clear it afterwards, or the same one can't be queued
// again.
TEST_F(ImportHelpMgrTest, TheCurrentNoticeIsRefusedUntilCleared) {
  ASSERT_TRUE(help.AddImportHelp(5, 1, 1));
  EXPECT_EQ(help.GetTopHelp(), 1);
  EXPECT_EQ(help.PopImportHelp(), (SImportHelpNotice{5, 1, 1}));
  EXPECT_EQ(help.GetTopHelp(), 0);
  EXPECT_FALSE(help.AddImportHelp(5, 1, 1));
  help.ClearCurrentNotice();
  EXPECT_TRUE(help.AddImportHelp(5, 1, 1));
  help.PopImportHelp();
  EXPECT_EQ(help.PopImportHelp(), SImportHelpNotice{}) << "an empty queue gives all zero";
}

TEST_F(ImportHelpMgrTest, LinkedPagesAreLaidOut175Wide) {
  // Set before the text to show that laying out a linked page fixes its width but keeps the line
  // height chosen by the caller.
  help.LinkedHelpPage().m_nLineHeight = 20;
  help.SetLinkedHelp("<a/local:help/b.txt>");
  EXPECT_EQ(help.LinkedHelpPage().m_nWidth, 175);
  EXPECT_EQ(help.LinkedHelpPage().m_nLineHeight, 20);
  // The stored link is the path alone, without the "local:" prefix.
  EXPECT_EQ(help.LinkedHelpPage().m_Lines[0].items[0].strLink, "help/b.txt");
  help.SetLinkedNewBie("n");
  EXPECT_EQ(help.LinkedNewBiePage().m_nWidth, 175);
}

}  // namespace
