// The assistant's queue: what each kind queues, the mutes, the switch and the
// small tips' frequency.
#include "model/help/AssTipMgr.h"
#include "help/HelpFixture.h"
#include "model/help/ImportHelpMgr.h"

namespace {

using packwriter::HelpArticle;
using packwriter::LocalTip;

// Drives the assistant's tip queue through PushAssTip and reads the records back from it. Help
// articles and local tips are loaded first, because they decide which text and key a pushed tip
// gets. The tests then cover how often small tips come, the bound of the queue, the record each
// kind leaves, and the mutes and the switch that turn tips away.
class AssTipMgrTest : public help_test::HelpTest {
 protected:
  CAssTipMgr& tips = global.m_AssTip;

  // How many of n kind-3 calls queue a tip.
  int SmallTipsOf(int n) {
    tips.ClearTips();
    int queued = 0;
    for (int i = 0; i < n; i++) {
      // The result adds 1 for a queued tip and 0 for a refused one. Popping after each call keeps
      // the queue's bound from affecting the count, and PopTip has to cope with an empty queue
      // after a refusal.
      queued += tips.PushAssTip(CAssTipMgr::TIP_SMALL, nullptr, 0);
      tips.PopTip();  // as the HUD shows it
    }
    return queued;
  }
};

TEST_F(AssTipMgrTest, SmallTipsComeAtTheFileFrequency) {
  const std::string tipsText = packwriter::LocalTipsText({{0, 0, "tip a"}, {0, 0, "tip b"}});
  // The ranges centre on 200, 300 and 150 of 600 calls: a third with no tag, a half with a bare
  // tag and a quarter for "1 4". "0 0" and a lone "3" let every call through.
  const struct {
    const char* freq;  // the frequency tag before the tips
    int low, high;     // of 600 calls
  } cases[] = {{"", 150, 250},         {"<localfreq 0 0>", 600, 600}, {"<localfreq>", 250, 350},
               {"<localfreq 1 4>", 100, 200}, {"<localfreq 3>", 600, 600}};
  for (const auto& c : cases) {
    dir.Write("localtips.txt", c.freq + tipsText);
    tips.Init(dir.File("localtips.txt").c_str());
    const int queued = SmallTipsOf(600);
    EXPECT_GE(queued, c.low) << c.freq;
    EXPECT_LE(queued, c.high) << c.freq;
  }
  LoadTips({}, "1 1");
  EXPECT_EQ(SmallTipsOf(10), 0) << "no tips, nothing to say";
}

// A server that sends notices without end fills the waiting queue and no
// more; a tip the HUD takes makes room again.
TEST_F(AssTipMgrTest, TheWaitingQueueHasABound) {
  // The queue must start empty, or the loop would meet the bound before its last push.
  tips.ClearTips();
  for (size_t i = 0; i < CAssTipMgr::kMaxQueued; i++) {
    ASSERT_TRUE(tips.PushAssTip(CAssTipMgr::TIP_SYSTEM, std::to_string(i).c_str(), 0));
  }
  EXPECT_FALSE(tips.PushAssTip(CAssTipMgr::TIP_SYSTEM, "one more", 0));
  EXPECT_EQ(tips.Queue().size(), CAssTipMgr::kMaxQueued);
  // The oldest tip is still in front, so a full queue refuses the newcomer instead of pushing out
  // what waits.
  EXPECT_EQ(tips.FrontTip()->m_strText, "0");
  tips.PopTip();
  EXPECT_TRUE(tips.PushAssTip(CAssTipMgr::TIP_SYSTEM, "later", 0));
  EXPECT_EQ(tips.Queue().back().m_strText, "later");
  tips.ClearTips();
}

TEST_F(AssTipMgrTest, KindsFillTheRecordAndKeepOnlyKeysWithAPage) {
  // A key holds the article's first number in its high word and the second in its low word, so 2
  // and 3 give 0x00020003.
  LoadHelp({{HelpArticle::IMPORT_HELP, 2, 3, "标题", "page"}, {HelpArticle::IMPORT_HELP, 4, 0, "empty", ""}});
  // With "1 1" the small tip is queued on every call, which keeps the expected records fixed. The
  // expected goodbye is the second of the two, whose key names an article.
  LoadTips({{2, 3, "linked tip"}, {9, 9, "bye", true}, {2, 3, "goodbye", true}}, "1 1");
  EXPECT_TRUE(tips.PushAssTip(CAssTipMgr::TIP_MESSAGE, "note", 0x00020003));
  EXPECT_TRUE(tips.PushAssTip(CAssTipMgr::TIP_SYSTEM, "system", 0));
  EXPECT_TRUE(tips.PushAssTip(CAssTipMgr::TIP_BRIEF_HELP, nullptr, 0x00020003));
  // The article 4, 0 exists but has no page, so its title is queued with the key set to 0.
  EXPECT_TRUE(tips.PushAssTip(CAssTipMgr::TIP_BRIEF_HELP, nullptr, 0x00040000));
  EXPECT_FALSE(tips.PushAssTip(CAssTipMgr::TIP_BRIEF_HELP, nullptr, 0x00050000)) << "no such entry";
  EXPECT_TRUE(tips.PushAssTip(CAssTipMgr::TIP_SMALL, nullptr, 0));
  EXPECT_TRUE(tips.PushAssTip(CAssTipMgr::TIP_GOODBYE, nullptr, 0));
  // A kind the queue does not know is still queued, but its text is left empty.
  EXPECT_TRUE(tips.PushAssTip(7, "x", 0));
  const struct {
    int kind;
    DWORD key;
    const char* text;
  } expected[] = {{0, 0, "note"},          {1, 0, "system"},         {2, 0x00020003, "标题"}, {2, 0, "empty"},
                  {3, 0x00020003, "linked tip"}, {5, 0x00020003, "goodbye"}, {7, 0, ""}};
  // Eight calls leave seven records, as the refused one adds none. The size is asserted first
  // because the loop indexes the queue by the expected table.
  ASSERT_EQ(tips.Queue().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); i++) {
    EXPECT_EQ(tips.Queue()[i].m_nKind, expected[i].kind) << i;
    EXPECT_EQ(tips.Queue()[i].m_dwKey, expected[i].key) << i;
    EXPECT_EQ(tips.Queue()[i].m_strText, expected[i].text) << i;
  }
  // A tip whose key names no article is queued without a link.
  LoadTips({{8, 8, "unlinked"}}, "1 1");
  ASSERT_TRUE(tips.PushAssTip(CAssTipMgr::TIP_SMALL, nullptr, 0));
  EXPECT_EQ(tips.Queue().back().m_dwKey, 0u);
  EXPECT_FALSE(tips.PushAssTip(CAssTipMgr::TIP_GOODBYE, nullptr, 0)) << "no goodbye in this file";
}

TEST_F(AssTipMgrTest, MutedKindsAndASwitchedOffAssistantQueueNothing) {
  LoadTips({{0, 0, "t"}, {0, 0, "bye", true}}, "1 1");
  // The mute is held per kind, so the message pushed below still gets through.
  tips.m_byMute[CAssTipMgr::TIP_SYSTEM] = 1;
  EXPECT_FALSE(tips.PushAssTip(CAssTipMgr::TIP_SYSTEM, "muted", 0));
  EXPECT_TRUE(tips.PushAssTip(CAssTipMgr::TIP_MESSAGE, "heard", 0));
  // Switching the assistant off refuses new tips but leaves "heard" in the queue, hence the size
  // of 1.
  game.m_Config.m_bElfOn = 0;
  for (int kind : {0, 1, 2, 3, 5}) EXPECT_FALSE(tips.PushAssTip(kind, "x", 0)) << kind;
  EXPECT_EQ(tips.Queue().size(), 1u);
  EXPECT_STREQ(CAssTipMgr::GetTipTitle(5), "再见！");
  EXPECT_STREQ(CAssTipMgr::GetTipTitle(3), "小贴士");
  EXPECT_EQ(CAssTipMgr::GetTipTitle(4), nullptr);
}

}  // namespace
