// The help assistant's adapter: a poll takes a result only on its waiting
// page and hands it on with the page it leads to, questions keep a history
// that outlives them, and hot questions reset the log index.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "model/help/QZInterf.h"
#include "model/help/QzsAdapter.h"
#include "mainwnd/MainWnd.h"
#include "platform/modules/Modules.h"
#include "support/platform/Poll.h"

namespace {

// Answers every request at once with its bytes and type.
class QzsAdapterClient : public platform::IQZClient {
 public:
  int Connect(const char*, int, int, int) override { return 1; }
  bool AskQuestion(int, unsigned, const char*, const char*, const char* question, const char* logIndex, DWORD* type,
                   char* reply, DWORD* capacity) override {
    Note(std::string(question) + "/" + logIndex);
    return Answer(type, reply, capacity);
  }
  bool AskHotQuestions(int, unsigned, const char*, const char*, DWORD* type, char* reply, DWORD* capacity) override {
    Note("hot");
    return Answer(type, reply, capacity);
  }
  bool Answer(DWORD* type, char* reply, DWORD* capacity) {
    *type = resultType;
    std::memcpy(reply, bytes.data(), bytes.size());
    *capacity = 2048;
    return true;
  }
  std::string bytes = std::string("answer\0", 7);
  DWORD resultType = 0;
  // A request abandoned at its time-out may still be running on its worker
  // when the next one starts: the two write down their questions in turn.
  void Note(const std::string& question) {
    std::lock_guard<std::mutex> lock(mutex);
    asked.push_back(question);
  }
  std::vector<std::string> Asked() {
    std::lock_guard<std::mutex> lock(mutex);
    return asked;
  }
  std::mutex mutex;
  std::vector<std::string> asked;
};

// The main window, writing down what the adapter posts to the assistant.
class QzsRecordingRoot : public CMainWnd {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code != WND_ELF) return CMainWnd::Msg(code, type, data);
    posts.push_back(type == CQzsAdapter::POST_ANSWER ? "answer" : std::to_string(type) + "/" + std::to_string(data));
    return true;
  }
  std::vector<std::string> posts;
};

class QzsAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetModuleMissing(platform::MODULE_QZ, false);
    platform::SetQZClient(sharedClient);
    g_pMainWnd = &root;
    adapter.Init();
  }
  void TearDown() override {
    adapter.Shutdown();
    platform::SetQZClient(nullptr);
    platform::SetModuleMissing(platform::MODULE_QZ, true);
    CQzsAdapter::s_bHotAnswer = false;
    g_pMainWnd = nullptr;
  }
  // Polls the page until a result is handed on.
  bool RunUntilTaken(int page) {
    return test::PollUntil([&] { return adapter.Run(page); }, 60000, 1);
  }

  // Shared with the program: a worker still running keeps it alive.
  std::shared_ptr<QzsAdapterClient> sharedClient = std::make_shared<QzsAdapterClient>();
  QzsAdapterClient& client = *sharedClient;
  QzsRecordingRoot root;
  CQzsAdapter adapter;
};

TEST_F(QzsAdapterTest, APollTakesTheResultOfItsWaitingPageAndLeadsOn) {
  const std::string three("one\0two\0three\0", 14);
  const struct {
    int page;
    DWORD type;
    std::string bytes;
    std::vector<std::string> posts;
    bool hot;
  } cases[] = {
      {CQzsAdapter::PAGE_WAIT_ANSWER, 0, std::string("a\0", 2), {"answer", "3/0"}, false},
      {CQzsAdapter::PAGE_WAIT_ANSWER, 0x1410, three, {"answer", "3/4"}, false},  // a third text: follow-up data
      {CQzsAdapter::PAGE_WAIT_LINKED, 0, std::string("a\0", 2), {"answer", "3/0", "3/5"}, false},
      {CQzsAdapter::PAGE_WAIT_HOT, 0, std::string("a\0", 2), {"answer", "3/0", "3/6"}, true},
  };
  for (const auto& c : cases) {
    client.bytes = c.bytes;
    client.resultType = c.type;
    ASSERT_TRUE(CQZInterf::GetInstance().AskQuestion("q", "0", 60000));
    root.posts.clear();
    ASSERT_TRUE(RunUntilTaken(c.page)) << c.page;
    EXPECT_EQ(root.posts, c.posts) << c.page;
    EXPECT_EQ(CQzsAdapter::s_bHotAnswer, c.hot) << c.page;
  }
  EXPECT_EQ(adapter.GetLogIndex(), "0");  // the hot questions' log index
  EXPECT_EQ(adapter.m_strThirdText, "0");

  // Other pages take nothing, and the next poll clears the hot flag.
  ASSERT_TRUE(CQZInterf::GetInstance().AskQuestion("q", "0", 60000));
  for (int page : {CQzsAdapter::PAGE_QUESTION, CQzsAdapter::PAGE_FOLLOW_UP, CQzsAdapter::PAGE_HOT}) {
    EXPECT_FALSE(adapter.Run(page)) << page;
  }
  EXPECT_FALSE(CQzsAdapter::s_bHotAnswer);
  root.posts.clear();
  ASSERT_TRUE(RunUntilTaken(CQzsAdapter::PAGE_WAIT_JUDGE));
  EXPECT_EQ(root.posts, std::vector<std::string>{"3/0"});
}

TEST_F(QzsAdapterTest, QuestionsGoWithTheLogIndexAndKeepAHistory) {
  adapter.RequestHotQuestions();
  EXPECT_EQ(root.posts, std::vector<std::string>{"3/10"});
  ASSERT_TRUE(RunUntilTaken(CQzsAdapter::PAGE_WAIT_HOT));
  EXPECT_FALSE(adapter.HasHistory());

  adapter.SetLogIndex("77");
  root.posts.clear();
  adapter.SendQuestionNew("how", adapter.GetLogIndex().c_str());
  EXPECT_EQ(root.posts, std::vector<std::string>{"3/9"});
  EXPECT_EQ(adapter.m_strQuestion, "how");
  ASSERT_TRUE(RunUntilTaken(CQzsAdapter::PAGE_WAIT_LINKED));
  EXPECT_FALSE(adapter.HasHistory());
  adapter.SendQuestionNew("why", "78");
  EXPECT_TRUE(adapter.HasHistory());
  ASSERT_EQ(adapter.m_History.size(), 2u);
  EXPECT_EQ(adapter.m_History[0].strLogIndex, "77");
  EXPECT_EQ(adapter.m_History[1].strAnswer, "<Return> answer </Return>");
  // The worker has written down the question once its answer is taken.
  ASSERT_TRUE(RunUntilTaken(CQzsAdapter::PAGE_WAIT_ANSWER));
  EXPECT_EQ(client.Asked(), (std::vector<std::string>{"hot", "how/77", "why/78"}));
}

}  // namespace
