// The scripted server against the client's framing, over a plain blocking
// loopback socket.
#include "tools/server/ScriptServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "net/Framing.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/win32/Clock.h"
#include "KeepingControl.h"

namespace {

class LoopbackClient {
 public:
  explicit LoopbackClient(int port) {
    m_nSocket = socket(AF_INET, SOCK_STREAM, 0);
    timeval limit = {5, 0};  // a broken server fails the test, never hangs it
    setsockopt(m_nSocket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    m_bConnected = connect(m_nSocket, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  }
  ~LoopbackClient() { close(m_nSocket); }
  bool Connected() const { return m_bConnected; }
  void Send(const std::string& bytes) { send(m_nSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // One server frame ("#...!"), empty when none came.
  std::string ReadFrame() {
    std::string frame;
    char c;
    while (recv(m_nSocket, &c, 1, 0) == 1) {
      frame += c;
      if (c == '!') return frame;
    }
    return std::string();
  }
  // Everything the server sends until it closes.
  std::string ReadToEnd() {
    std::string all;
    char buf[1024];
    ssize_t n;
    while ((n = recv(m_nSocket, buf, sizeof(buf), 0)) > 0) {
      all.append(buf, n);
    }
    return all;
  }

 private:
  int m_nSocket;
  bool m_bConnected = false;
};

TEST(ScriptServer, ExchangesFramesWithTheClientFraming) {
  const std::string login = TestPayload(300, "user\0\0\0\0");
  const std::string reply = TestPayload(500, "welcome");
  const std::string notice = TestPayload(501, std::string(300, 'n'));
  CScriptServer server({SServerStep::Expect(login), SServerStep::Send(reply),
                        SServerStep::SendRaw("**"), SServerStep::Send(notice),
                        SServerStep::Close()});
  ASSERT_TRUE(server.Start());
  ASSERT_GT(server.Port(), 0);

  LoopbackClient client(server.Port());
  ASSERT_TRUE(client.Connected());
  std::string frame = FrameRequest(login.data(), static_cast<int>(login.size()));
  client.Send(frame.substr(0, 5));  // the server joins a frame sent in pieces
  client.Send(frame.substr(5));
  std::string received = client.ReadToEnd();
  EXPECT_TRUE(server.Wait()) << server.Error();

  auto hub = std::make_unique<KeepingControl>(std::vector<WORD>{500, 501});
  CGameNet net(1, nullptr, 1124, 51);
  g_pGameControl = hub.get();
  ASSERT_TRUE(DeliverRead(net, received));
  hub->ProcessMsgQueue();
  g_pGameControl = nullptr;
  EXPECT_EQ(hub->got, (std::vector<std::string>{reply, notice}));
}

TEST(ScriptServer, ReportsTheStepAWrongRequestBroke) {
  CScriptServer server({SServerStep::Send(TestPayload(500, "")), SServerStep::Expect(TestPayload(300, "a"))});
  ASSERT_TRUE(server.Start());
  LoopbackClient client(server.Port());
  std::string wrong = TestPayload(300, "b");
  client.Send(FrameRequest(wrong.data(), static_cast<int>(wrong.size())));
  client.ReadToEnd();
  EXPECT_FALSE(server.Wait());
  EXPECT_NE(server.Error().find("step 1: expected"), std::string::npos) << server.Error();
}

// The player's idle pose goes out on the client's own timer: a script that
// expects another request lets it pass, one that expects it takes it, and a
// wrong request after it still breaks the step.
TEST(ScriptServer, TheIdlePoseFallsBetweenStepsWithoutBreakingThem) {
  const std::string idle("\0\0\0\0\xCD\x0B\x07\0\x01\0\0\0", 12);
  const std::string want = TestPayload(300, "a"), wrong = TestPayload(300, "b");
  struct Case {
    std::vector<std::string> sent;
    std::vector<std::string> expected;
    bool passes;
  } cases[] = {
      {{idle, want}, {want}, true},
      {{idle, idle, want}, {want}, true},
      {{idle, want}, {idle, want}, true},
      {{idle, wrong}, {want}, false},
  };
  for (const Case& c : cases) {
    std::vector<SServerStep> script;
    for (const std::string& e : c.expected) script.push_back(SServerStep::Expect(e));
    script.push_back(SServerStep::Close());
    CScriptServer server(script);
    ASSERT_TRUE(server.Start());
    LoopbackClient client(server.Port());
    for (const std::string& r : c.sent) client.Send(FrameRequest(r.data(), static_cast<int>(r.size())));
    client.ReadToEnd();
    EXPECT_EQ(server.Wait(), c.passes) << server.Error();
  }
}

// The server's clock, moved by the test alone (read from the server's thread).
class TestClock : public platform::ClockSource {
 public:
  DWORD TickCount() override { return m_Now; }
  void Sleep(DWORD ms) override { m_Now += ms; }
  void LocalTime(SYSTEMTIME& out) override { out = SYSTEMTIME{}; }
  void Advance(DWORD ms) { m_Now += ms; }

 private:
  std::atomic<DWORD> m_Now{0};
};

// The limit is on the client's silence by the server's clock, counted from
// the last request: silences a millisecond short of it pass however long the
// script runs, and a silence as long as the limit ends the script. Each
// request is answered, so the client knows the server has taken it before
// the clock moves.
TEST(ScriptServer, TheLimitIsOnTheClientsSilenceSinceTheLastRequest) {
  constexpr int kLimitMs = 3000;
  const std::string request = TestPayload(300, ""), answer = TestPayload(500, "");
  const std::string frame = FrameRequest(request.data(), static_cast<int>(request.size()));
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "silent for the limit" : "silent just short of it");
    TestClock clock;
    CScriptServer server({SServerStep::Send(answer), SServerStep::Expect(request), SServerStep::Send(answer),
                          SServerStep::Expect(request), SServerStep::Send(answer), SServerStep::Expect(request),
                          SServerStep::Close()},
                         kLimitMs);
    server.SetClock(&clock);
    ASSERT_TRUE(server.Start());
    LoopbackClient client(server.Port());
    ASSERT_NE(client.ReadFrame(), "");
    for (int i = 0; i < 2; i++) {
      clock.Advance(kLimitMs - 1);
      client.Send(frame);
      ASSERT_NE(client.ReadFrame(), "");
    }
    clock.Advance(silent ? kLimitMs : kLimitMs - 1);
    if (!silent) client.Send(frame);
    client.ReadToEnd();
    EXPECT_EQ(server.Wait(), !silent) << server.Error();
    if (silent) EXPECT_NE(server.Error().find("step 5: timed out"), std::string::npos) << server.Error();
  }
}

}  // namespace
