// The game connection against the scripted loopback server, through the real
// socket layer and message pump: socket notifications arrive as message 1124
// at a window whose procedure hands them to CGameNet::OnCommand.
#include <gtest/gtest.h>

#include <atomic>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/WireCodec.h"
#include "net/WireSettings.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "support/platform/RefusingPort.h"
#include "support/platform/ScopedEnv.h"
#include "tools/server/ScriptServer.h"
#include "KeepingControl.h"

namespace {

const UINT kSocketMessage = 1124;
// In Winsock's event bits 51 is 1 + 2 + 16 + 32: FD_READ, FD_WRITE, FD_CONNECT and FD_CLOSE.
const int kEventMask = 51;

std::vector<LPARAM> g_Notifications;  // lParam of every 1124 seen

// Notes the lParam before handing the notification on, so g_Notifications also holds those that
// arrive while g_pGameNet is null. The socket handle travels in wParam; lParam packs the event in
// its low word and the error in its high word.
LRESULT NetWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kSocketMessage) {
    g_Notifications.push_back(lParam);
    if (g_pGameNet) {
      g_pGameNet->OnCommand(wParam, lParam);
    }
    return 0;
  }
  return DefWindowProc(wnd, msg, wParam, lParam);
}

// The length 12 is spelled out because the text holds zero bytes, at which a plain C string would
// end. Bytes 4 and 5, low byte first, make the type word 0xFFFD.
const std::string kFailure = std::string("\0\0\0\0\xFD\xFF\0\0\0\0\0\0", 12);

// High byte first, whatever the host's order: 0xAAEE gives AA EE, and port 8080 (0x1F90) gives 1F
// 90. Bits above the sixteenth are cut off.
std::string BigEndian16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }

// Reads the masks from g_WireSettings at each call, so the expected bytes follow the settings in
// force and not a fixed pair of numbers.
WORD CheckWord(WORD length) {
  return static_cast<WORD>((length ^ g_WireSettings.wProxyMask1) & g_WireSettings.wProxyMask2);
}

// A proxy reply: mark, check word of B, B, 0, C, version, status.
std::string ProxyReply(BYTE version, BYTE status) {
  // Ten bytes in all. The length word 2 counts just the version and status, not the two zero bytes
  // before them.
  return BigEndian16(0xAAEE) + BigEndian16(CheckWord(2)) + BigEndian16(2) + std::string(2, '\0') +
         static_cast<char>(version) + static_cast<char>(status);
}

// Gives each test a window, a hub and a connection of its own. The fixture owns the hub and the
// connection; g_pGameControl and g_pGameNet only borrow them, so they must be cleared before the
// objects go.
class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    g_Notifications.clear();
    WNDCLASSEX wc;
    wc.lpfnWndProc = NetWndProc;
    wc.lpszClassName = "NetTest";
    ASSERT_NE(RegisterClassEx(&wc), 0);
    wnd = CreateWindowEx(0, "NetTest", "t", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wnd, nullptr);
    control = std::make_unique<KeepingControl>(std::vector<WORD>{500, 501, kMsgConnectError});
    // The window has to exist by now, because the connection is given its handle to notify.
    net = std::make_unique<CGameNet>(1, wnd, kSocketMessage, kEventMask);
    g_pGameControl = control.get();
    g_pGameNet = net.get();
  }
  void TearDown() override {
    // The globals are cleared first, so that a notification dispatched from here on is only
    // recorded by NetWndProc and cannot reach a connection being destroyed. The connection then
    // goes while its window system still stands.
    g_pGameNet = nullptr;
    g_pGameControl = nullptr;
    net.reset();
    platform::ResetWindowSystem();
  }

  // Runs the message pump and drains the hub until done() holds (false after ms).
  bool PumpUntil(const std::function<bool()>& done, DWORD ms = 5000) {
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms. The condition is tested only inside the loop, so a wait of 0 ms returns false
    // without asking done().
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms;) {
      MSG m;
      while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&m);
      }
      // Drained after the dispatching, so that a message queued by a notification of this round is
      // already in control->got when done() looks.
      control->ProcessMsgQueue();
      if (done()) {
        return true;
      }
      Sleep(1);
    }
    return false;
  }
  // Waits for at least this many, so a surplus message does not run into the timeout; the tests
  // compare the whole list afterwards, which shows the surplus.
  bool PumpUntilGot(size_t count) {
    return PumpUntil([&] { return control->got.size() >= count; });
  }
  // Hands back SendBuf's result: 0 while the request only waits for a connection, and the length
  // of the whole frame once it is connected, even if part of it is held back.
  int Request(const std::string& payload) {
    return net->SendBuf(0, payload.data(), static_cast<int>(payload.size()), true);
  }
  // Returns before the connection is made: its outcome comes as a notification, so a test has to
  // pump before it can see bConnected or a failure.
  void ConnectTo(int port, bool proxyAllowed = true) {
    net->SetServer(0, "127.0.0.1", port);
    net->Connect(0, proxyAllowed);
  }

  HWND wnd = nullptr;
  std::unique_ptr<KeepingControl> control;
  std::unique_ptr<CGameNet> net;
};

TEST_F(ConnectionTest, RequestMadeBeforeConnectGoesFirstAndServerFramesReachTheHub) {
  const std::string login = TestPayload(300, "user");
  const std::string second = TestPayload(301, "");
  const std::string reply = TestPayload(500, "welcome");
  const std::string notice = TestPayload(501, std::string(3000, 'n'));
  CScriptServer server({SServerStep::Expect(login), SServerStep::Expect(second), SServerStep::Send(reply),
                        SServerStep::SendRaw("**"), SServerStep::Send(notice), SServerStep::Close()});
  ASSERT_TRUE(server.Start());

  EXPECT_EQ(Request(login), 0);  // waits in the pending area
  ConnectTo(server.Port());
  ASSERT_TRUE(PumpUntil([&] { return net->GetSlot(0)->bConnected; }));
  // A positive result shows that this request went out on the live connection and did not join the
  // pending area.
  EXPECT_GT(Request(second), 0);

  // The server closes after its frames: the failure message comes last.
  ASSERT_TRUE(PumpUntilGot(3));
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_EQ(control->got, (std::vector<std::string>{reply, notice, kFailure}));
  EXPECT_FALSE(net->GetSlot(0)->bConnected);

  // The overlay's reading, which zeroes the sample pair.
  unsigned sent = EncodedLength(login.size()) + 3 + EncodedLength(second.size()) + 3;
  // Server frames carry no sequence digit, so each adds 2 for '#' and '!', where a request adds 3.
  // The 2 in the middle is the raw "**": it yields no message but counts as traffic.
  unsigned received = EncodedLength(reply.size()) + 2 + 2 + EncodedLength(notice.size()) + 2;
  SNetTraffic t;
  net->GetTraffic(t);
  EXPECT_EQ(t.nSentTotal, sent);
  EXPECT_EQ(t.nSentSample, sent);
  EXPECT_EQ(t.nRecvTotal, received);
  EXPECT_EQ(t.nRecvSample, received);
  // Clears the sample pair only; the totals go on counting from the start.
  net->ClearTrafficSample();
  net->GetTraffic(t);
  EXPECT_EQ(t.nRecvSample + t.nSentSample, 0u);
  EXPECT_EQ(t.nRecvTotal, received);
}

TEST_F(ConnectionTest, RefusedConnectQueuesTheFailureMessage) {
  const test::RefusingPort refusing;
  ConnectTo(refusing.Port());
  ASSERT_TRUE(PumpUntilGot(1));
  EXPECT_EQ(control->got, std::vector<std::string>{kFailure});
  // Exactly one notification: the refusal comes as FD_CONNECT with an error word, and no FD_CLOSE
  // follows it.
  ASSERT_EQ(g_Notifications.size(), 1u);
  EXPECT_EQ(winsock::WSAGETSELECTEVENT(g_Notifications[0]), winsock::FD_CONNECT);
  EXPECT_EQ(winsock::WSAGETSELECTERROR(g_Notifications[0]), winsock::WSAECONNREFUSED);
}

// The network's debug lines reach standard error only with ORVEK_DEBUG, and a
// refused connection names the refusal's error word, not the one its
// non-blocking connect left behind.
TEST_F(ConnectionTest, DebugLinesOnlyWithOrvekDebugAndARefusalNamesItsError) {
  test::ScopedEnv debugEnv("ORVEK_DEBUG", nullptr);
  const std::string tooLong(200000, 'x');
  for (bool debug : {false, true}) {
    debugEnv.Set(debug ? "1" : nullptr);
    control->got.clear();
    net->Close(0);
    // Capturing starts before the connect, so that the quiet round would catch a line printed at
    // any step of it.
    testing::internal::CaptureStderr();
    const test::RefusingPort refusing;
    ConnectTo(refusing.Port());
    // Kept in a variable and asserted only after the capture has been collected: an ASSERT here
    // would leave the test with standard error still captured.
    const bool failed = PumpUntilGot(1);
    control->AddMsg(reinterpret_cast<const BYTE*>(tooLong.data()), static_cast<int>(tooLong.size()));
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(failed);
    if (!debug) {
      EXPECT_EQ(err, "");
      continue;
    }
    // 10061 is WSAECONNREFUSED; a non-blocking connect in progress leaves 10035, WSAEWOULDBLOCK.
    EXPECT_NE(err.find("连接错误： 10061\n"), std::string::npos) << err;
    EXPECT_NE(err.find("GameControl msg length overflow\n"), std::string::npos) << err;
  }
}

TEST_F(ConnectionTest, CloseBeforeAnyConnectionQueuesNothingAndLateNotificationsAreIgnored) {
  CScriptServer server({SServerStep::Close()});
  ASSERT_TRUE(server.Start());
  ConnectTo(server.Port());
  // Taken before Close, since the test needs the old handle to forge a late notification. Nothing
  // has been pumped yet, so the connection's own FD_CONNECT has not been handled either.
  winsock::SOCKET first = net->GetSlot(0)->nSocket;
  net->Close(0);
  // A notification of the closed socket still in the queue changes nothing.
  net->OnCommand(first, MAKELPARAM(winsock::FD_CLOSE, winsock::WSAECONNRESET));
  // The condition never holds, so this pumps for the full 100 ms and its false result is expected.
  PumpUntil([] { return false; }, 100);  // let anything late arrive
  EXPECT_TRUE(control->got.empty());
  EXPECT_EQ(net->FindSlot(first), -1);
}

TEST_F(ConnectionTest, ProxyHandshakeThenTheServerIsReachedThroughTheRelay) {
  const std::string login = TestPayload(300, "user");
  const std::string reply = TestPayload(500, "welcome");
  CScriptServer game({SServerStep::Expect(login), SServerStep::Send(reply), SServerStep::Close()});
  ASSERT_TRUE(game.Start());
  CScriptServer proxy({SServerStep::ProxyRequest(), SServerStep::SendRaw(ProxyReply(1, 0)), SServerStep::Relay()});
  ASSERT_TRUE(proxy.Start());

  net->SetProxy("127.0.0.1", proxy.Port());
  Request(login);  // pending until the proxy's good reply
  ConnectTo(game.Port());
  // Two messages: the reply through the relay, then the failure once the game server's close has
  // come through as well.
  ASSERT_TRUE(PumpUntilGot(2));
  EXPECT_TRUE(game.Wait()) << game.Error();
  EXPECT_TRUE(proxy.Wait()) << proxy.Error();
  EXPECT_EQ(control->got, (std::vector<std::string>{reply, kFailure}));

  std::string expect = BigEndian16(0xAAEE) + BigEndian16(CheckWord(8)) + BigEndian16(8) +
                       std::string("\0\0\x01\x7F\0\0\x01", 7) + BigEndian16(game.Port()) + std::string(1, '\0');
  EXPECT_EQ(proxy.ProxyRequestBytes(), expect);
}

TEST_F(ConnectionTest, BadProxyReplyFallsBackToTheServerDirectly) {
  // A good reply in all but its second byte, so that the mark alone can be the reason for turning
  // it down.
  const std::string wrongMark = "\xAA\xEF" + ProxyReply(1, 0).substr(2);
  const struct {
    const char* what;
    std::string reply;
  } cases[] = {
      {"refused by the proxy", ProxyReply(1, 5)},
      {"another version", ProxyReply(2, 0)},
      {"short reply", ProxyReply(1, 0).substr(0, 9)},
      {"wrong mark", wrongMark},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    control->got.clear();
    // The text differs in each case, so a request left over from the case before would not match
    // what this game server expects.
    const std::string login = TestPayload(300, c.what);
    const std::string reply = TestPayload(500, "direct");
    CScriptServer game({SServerStep::Expect(login), SServerStep::Send(reply), SServerStep::Close()});
    ASSERT_TRUE(game.Start());
    CScriptServer proxy({SServerStep::ProxyRequest(), SServerStep::SendRaw(c.reply)});
    ASSERT_TRUE(proxy.Start());

    net->Close(0);
    net->SetProxy("127.0.0.1", proxy.Port());
    // Made before connecting, so it has to outlast the failed handshake and reach the game server,
    // not the proxy.
    Request(login);
    ConnectTo(game.Port());
    ASSERT_TRUE(PumpUntilGot(2));
    EXPECT_TRUE(game.Wait()) << game.Error();
    EXPECT_TRUE(proxy.Wait()) << proxy.Error();
    // A single failure message, from the game server's close: the proxy's bad answer adds none of
    // its own.
    EXPECT_EQ(control->got, (std::vector<std::string>{reply, kFailure}));
    EXPECT_FALSE(net->GetSlot(0)->bViaProxy);
  }
}

TEST_F(ConnectionTest, SendThatWouldBlockIsHeldBackAndSentOnceInOrder) {
  // Requests against a server that reads nothing until the client's socket is
  // full, however much the kernel buffers: the client sends until it holds
  // bytes back, then the server reads them all.
  std::vector<std::string> requests;
  // Set by the test and read by the server's script. It also guards the requests list, which is
  // filled before the flag is set and read by the script only afterwards.
  std::atomic<bool> full{false};
  CScriptServer server({SServerStep::WaitUntil([&] { return full.load(); }), SServerStep::ExpectEach(&requests),
                        SServerStep::Send(TestPayload(500, "done"))},
                       60000);
  // A small receive buffer makes the client's socket fill up after fewer requests.
  server.SetReceiveBuffer(4096);
  ASSERT_TRUE(server.Start());
  ConnectTo(server.Port());
  ASSERT_TRUE(PumpUntil([&] { return net->GetSlot(0)->bConnected; }));

  DWORD frames = 0;
  for (int i = 0; i < 1000 && net->GetSlot(0)->strUnsent.empty(); i++) {
    // The letter changes from one request to the next, so swapped or repeated requests do not
    // compare equal; the 27th starts again at 'a'.
    requests.push_back(TestPayload(300, std::string(60000, static_cast<char>('a' + i % 26))));
    EXPECT_EQ(Request(requests.back()), static_cast<int>(EncodedLength(requests.back().size()) + 3));
    frames += EncodedLength(requests.back().size()) + 3;
  }
  ASSERT_FALSE(net->GetSlot(0)->strUnsent.empty()) << "the socket never filled up";
  full = true;

  ASSERT_TRUE(PumpUntil([&] { return !control->got.empty(); }, 60000));
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_TRUE(net->GetSlot(0)->strUnsent.empty());
  SNetTraffic t;
  net->GetTraffic(t);
  // Bytes held back and sent later must be counted once: a second count or a missed one breaks
  // this equality.
  EXPECT_EQ(t.nSentTotal, frames);
  EXPECT_EQ(net->GetSlot(0)->nPending, 0) << "nothing is kept for a second sending";
}

// Global because the hooks are plain functions without a context argument.
std::vector<std::string> g_SentBlocks;

// Copies the block and returns 0; the server still receives the requests unchanged.
int RecordSend(int, BYTE* block, int length, int) {
  g_SentBlocks.emplace_back(reinterpret_cast<char*>(block), length);
  return 0;
}

// Turns "?" into the noise mark, which the framing skips.
int QuestionToNoise(int, BYTE* block, int length, int) {
  std::replace(block, block + length, BYTE('?'), BYTE('*'));
  return 1;
}

TEST_F(ConnectionTest, TrafficHookSeesEveryBlockBeforeAnythingElse) {
  g_SentBlocks.clear();
  STrafficHook hook;
  hook.pfnVornSend = RecordSend;
  hook.pfnVornRecv = QuestionToNoise;
  // Set before connecting, so that the hook also sees the flush of the pending area.
  net->SetTrafficHook(hook);
  const std::string first = TestPayload(300, "a");
  const std::string second = TestPayload(301, "b");
  const std::string reply = TestPayload(500, "r");
  CScriptServer server({SServerStep::Expect(first), SServerStep::Expect(second), SServerStep::SendRaw("#??"),
                        SServerStep::Send(reply), SServerStep::Close()});
  ASSERT_TRUE(server.Start());
  Request(first);
  ConnectTo(server.Port());
  ASSERT_TRUE(PumpUntil([&] { return net->GetSlot(0)->bConnected; }));
  Request(second);
  ASSERT_TRUE(PumpUntilGot(2));
  EXPECT_TRUE(server.Wait()) << server.Error();
  // Without the hook "??" would open the reply's text and garble it.
  EXPECT_EQ(control->got, (std::vector<std::string>{reply, kFailure}));
  ASSERT_EQ(g_SentBlocks.size(), 2u);  // the flushed pending area, then the request
  // Dropping the first two characters and the last leaves the encoded text without '#', sequence
  // digit and '!'. The payload is 13 bytes: a 12-byte head and one letter.
  EXPECT_EQ(g_SentBlocks[0].substr(2, g_SentBlocks[0].size() - 3), EncodeMsg(first.data(), 13));
  EXPECT_EQ(g_SentBlocks[1].substr(2, g_SentBlocks[1].size() - 3), EncodeMsg(second.data(), 13));
}

}  // namespace
