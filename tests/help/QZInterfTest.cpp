// The question service's client: requests on a worker, the reply turned
// into the answer document, the time-out, and a missing module.
#include <gtest/gtest.h>

#include <memory>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

#include "model/help/QZInterf.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"
#include "support/platform/Poll.h"

namespace {

// A scripted client: answers with its reply bytes, type and result; held
// back while `hold` is set.
class ScriptedQZClient : public platform::IQZClient {
 public:
  // The unusual result 7 lets a test see that Open hands the connection's result through.
  int Connect(const char* host, int port, int, int) override {
    connected = std::string(host) + ":" + std::to_string(port);
    return 7;
  }
  // Joins the arguments with slashes, so that one comparison checks them all and their order.
  bool AskQuestion(int kind, unsigned server, const char* flag, const char* account, const char* question,
                   const char* logIndex, DWORD* type, char* reply, DWORD* capacity) override {
    asked = std::to_string(kind) + "/" + std::to_string(server) + "/" + flag + "/" + account + "/" + question + "/" + logIndex;
    return Answer(type, reply, capacity);
  }
  bool AskHotQuestions(int, unsigned, const char*, const char*, DWORD* type, char* reply, DWORD* capacity) override {
    return Answer(type, reply, capacity);
  }
  // Runs on the worker's thread. The bytes are copied whatever capacity is reported, so a test can
  // claim a size that doesn't match the reply; the bytes themselves must fit the caller's buffer.
  bool Answer(DWORD* type, char* reply, DWORD* capacity) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      // The condition is checked before and after each wake-up, so a release that came before the
      // wait is not missed and a spurious wake-up does not end the hold.
      released.wait(lock, [this] { return !hold; });
    }
    *type = resultType;
    std::memcpy(reply, bytes.data(), bytes.size());
    *capacity = replyCapacity;
    // Set last, after the reply is written. The worker is still inside this call at that moment,
    // so the flag alone does not mean that the client may be destroyed.
    finished = true;
    return ok;
  }
  // The flag changes under the mutex; otherwise the worker could test it, miss the notification
  // and sleep on.
  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    hold = false;
    released.notify_all();
  }

  std::string bytes;
  DWORD resultType = 0;
  DWORD replyCapacity = 2048;
  bool ok = true;
  bool hold = false;
  std::mutex mutex;
  std::condition_variable released;
  std::atomic<bool> finished{false};
  std::string connected, asked;
};

class QZInterfTest : public ::testing::Test {
 protected:
  // The interface is a singleton that outlives each test, so Unload drops what an earlier test
  // left in it.
  void SetUp() override {
    platform::SetModuleMissing(platform::MODULE_QZ, false);
    platform::SetQZClient(sharedClient);
    qz.Unload();
  }
  // A held worker is released first and given time to finish, then the interface is unloaded and
  // the client withdrawn. Unloading first would leave the worker waiting on its hold.
  void TearDown() override {
    client.Release();
    WaitFor([this] { return client.finished.load() || !qz.m_pClient; });
    qz.Unload();
    platform::SetQZClient(nullptr);
    platform::SetModuleMissing(platform::MODULE_QZ, true);
  }
  template <class F>
  static bool WaitFor(F done) {
    return test::PollUntil(done, 60000, 1);
  }
  // Asks a question and takes its answer once the worker is done.
  bool Take(std::string& first, std::string& answer, std::string& third) {
    // A refused request returns at once instead of polling for an answer that cannot come. The
    // long time-out keeps a slow worker from turning the expected reply into the time-out message.
    if (!qz.AskQuestion("q", "log1", 60000)) return false;
    return WaitFor([&] { return qz.TakeAnswer(first, answer, third); });
  }

  // Shared with the program: a worker still running keeps it alive.
  std::shared_ptr<ScriptedQZClient> sharedClient = std::make_shared<ScriptedQZClient>();
  // Members are initialised in the order they are declared, so this reference must stay below the
  // pointer it follows.
  ScriptedQZClient& client = *sharedClient;
  CQZInterf& qz = CQZInterf::GetInstance();
};

TEST_F(QZInterfTest, TheReplyBecomesTheAnswerByItsTypeAndResult) {
  ASSERT_EQ(qz.Open("qa.example.com", 8000), 7);
  EXPECT_EQ(client.connected, "qa.example.com:8000");
  // The length is given because the text holds zeros: 4 + 4 + 6 = 14 bytes. Without it the string
  // would end after "one".
  const std::string three("one\0two\0three\0", 14);
  // Type 0 wraps the first text and gives it as both first and answer. Types 0x1410 and 0x1610
  // hand the texts on plain, in order. The two failed requests wrap their answer, with markup
  // characters escaped, and give no third text. An empty reply becomes the message that the
  // service cannot be reached.
  const struct {
    std::string bytes;
    DWORD type, capacity;
    bool ok;
    const char* first;
    const char* answer;
    const char* third;
  } cases[] = {
      {std::string("one\0", 4), 0, 2048, true, "<Return> one </Return>", "<Return> one </Return>", ""},
      {three, 0x1410, 2048, true, "one", "two", "three"},
      {three, 0x1610, 9, true, "one", "two", ""},  // the third text starts past the capacity
      {three, 0x1015, 2048, false, "one", "<Return> two </Return>", ""},
      {std::string("a<b&\0", 5), 7, 2048, false, "", "<Return> a&lt;b&amp; </Return>", ""},
      {std::string(1, '\0'), 0x1410, 2048, true, "", "服务暂时无法连通，请稍候再试.", ""},
      {three, 0x1410, 0, true, "", "", ""},  // capacity 0 reads as 1: nothing fits
      {three, 0x1410, 30000, true, "one", "two", "three"},
  };
  for (const auto& c : cases) {
    client.bytes = c.bytes;
    client.resultType = c.type;
    client.replyCapacity = c.capacity;
    client.ok = c.ok;
    // Cleared for each case, so that TearDown waits for the latest request and not for an earlier
    // one.
    client.finished = false;
    std::string first, answer, third;
    ASSERT_TRUE(Take(first, answer, third)) << c.answer;
    EXPECT_EQ(first, c.first) << c.answer;
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(third, c.third) << c.answer;
  }
}

TEST_F(QZInterfTest, TheAccountIsCopiedAndALateAnswerIsDropped) {
  // The time-out is measured on a clock the test moves by hand: asked at 1000 with 3000 allowed,
  // the request expires at exactly 4000, however long the test really takes.
  platform::ScopedManualClock clock;
  clock.now = 1000;
  qz.Open("qa.example.com", 1);
  // With the account number at zero, the account text is what reaches the client.
  qz.m_dwAccountNumber = 0;
  qz.m_strAccountText = "hero";
  qz.m_wServerNumber = 9;
  // Set before the question is asked, so that the worker is sure to block until the release.
  client.hold = true;
  client.bytes = std::string("late\0", 5);
  ASSERT_TRUE(qz.AskQuestion("where?", "17", 3000));
  EXPECT_FALSE(qz.AskHotQuestions(3000)) << "one request at a time";
  std::string first, answer, third;
  EXPECT_FALSE(qz.TakeAnswer(first, answer, third));
  clock.Advance(3000);
  // An expired request counts as answered: the call succeeds and brings the message that the
  // service cannot be reached.
  ASSERT_TRUE(qz.TakeAnswer(first, answer, third));
  EXPECT_EQ(answer, "服务暂时无法连通，请稍候再试.");
  client.Release();
  // The worker writes the question down before it sets the flag, so the text may be read here only
  // after this wait.
  ASSERT_TRUE(WaitFor([this] { return client.finished.load(); }));
  EXPECT_EQ(client.asked, "2/9/1/hero/where?/17");
  ASSERT_TRUE(qz.TakeAnswer(first, answer, third));
  EXPECT_EQ(answer, "服务暂时无法连通，请稍候再试.") << "the late answer belongs to no request";
}

// Needs no client or fixture: the module counts as missing here, as the fixture's TearDown also
// leaves it. Opening gives -1, and both kinds of request are refused at once instead of running
// into their time-out.
TEST(QZInterfMissingTest, WithoutTheModuleEveryRequestIsRefused) {
  CQZInterf& qz = CQZInterf::GetInstance();
  qz.Unload();
  EXPECT_EQ(qz.Open("qa.example.com", 1), -1);
  EXPECT_FALSE(qz.AskQuestion("q", "1", 100));
  EXPECT_FALSE(qz.AskHotQuestions(100));
  qz.Unload();
}

}  // namespace
