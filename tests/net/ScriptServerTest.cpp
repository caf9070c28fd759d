// The scripted server against the client's framing, over a plain blocking
// loopback socket.
#include "tools/server/ScriptServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "net/Framing.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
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

TEST(ScriptServer, TimesOutOnASilentClient) {
  CScriptServer server({SServerStep::Expect(TestPayload(300, ""))}, 200);
  ASSERT_TRUE(server.Start());
  LoopbackClient client(server.Port());
  EXPECT_FALSE(server.Wait());
  EXPECT_NE(server.Error().find("step 0: timed out"), std::string::npos) << server.Error();
}

// The limit counts from the last request: a script longer than the limit
// whose client never stays silent that long passes.
TEST(ScriptServer, TheLimitCountsFromTheLastRequest) {
  constexpr int kLimitMs = 3000, kPauseMs = 1600;  // two pauses outlast the limit; each leaves it 1.4 s
  const std::string request = TestPayload(300, "");
  CScriptServer server({SServerStep::Expect(request), SServerStep::Expect(request), SServerStep::Expect(request),
                        SServerStep::Close()},
                       kLimitMs);
  ASSERT_TRUE(server.Start());
  LoopbackClient client(server.Port());
  const std::string frame = FrameRequest(request.data(), static_cast<int>(request.size()));
  client.Send(frame);
  for (int i = 0; i < 2; i++) {
    usleep(kPauseMs * 1000);  // the silence is what is tested
    client.Send(frame);
  }
  client.ReadToEnd();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
