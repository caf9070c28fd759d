// Socket notifications as the message pump posts them, against a plain
// loopback peer.
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"

using namespace winsock;

namespace {

// The number given to WSAAsyncSelect, by which SocketWndProc tells notifications from other window
// messages.
const UINT kMessage = 1124;

// One notification, unpacked. The equality operator lets whole sequences be compared with
// EXPECT_EQ, so order and count are checked too.
struct SEvent {
  SOCKET s;
  WORD event;
  WORD error;
  bool operator==(const SEvent& o) const { return s == o.s && event == o.event && error == o.error; }
};

// Global because a window procedure has no other way to reach the test's data.
std::vector<SEvent> g_Events;

// wParam is the socket handle; lParam packs the event and the error code, which the two macros
// take apart.
LRESULT SocketWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kMessage) {
    g_Events.push_back({wParam, WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam)});
    return 0;
  }
  return DefWindowProc(wnd, msg, wParam, lParam);
}

// Pairs a socket of the layer under test with a plain system socket as its peer, so only one end
// depends on the tested code.
class SocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    g_Events.clear();
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2)), 0);
    WNDCLASSEX wc;
    wc.lpfnWndProc = SocketWndProc;
    wc.lpszClassName = "SocketTest";
    RegisterClassEx(&wc);
    wnd = CreateWindowEx(0, "SocketTest", "t", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);

    // The global-scope prefix picks the system call, not the winsock function of the same name.
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    // The address was bound with port 0, so the system chose a free port, and getsockname is how
    // the test learns which.
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  void TearDown() override {
    if (peer >= 0) {
      ::close(peer);
    }
    ::close(listener);
    WSACleanup();
    // Counted after the cleanup: no socket of the layer may survive a test.
    EXPECT_EQ(OpenSocketCount(), 0);
    platform::ResetWindowSystem();
  }

  // Pumps for ms and returns the notifications posted meanwhile.
  std::vector<SEvent> Pump(DWORD ms = 50) {
    g_Events.clear();
    // The unsigned difference stays right when the tick counter wraps. The loop runs for the full
    // time even after a notification, which is what gives an empty result its meaning.
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms;) {
      MSG m;
      while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&m);
      }
      Sleep(1);
    }
    return g_Events;
  }

  // Notifications are requested before connecting so that FD_CONNECT is not missed. The connect
  // may still be under way when it returns, so WSAEWOULDBLOCK is accepted too; accept then waits
  // for the connection. The peer belongs to the fixture, the returned socket to the caller.
  SOCKET ConnectedSocket() {
    SOCKET s = socket();
    EXPECT_EQ(WSAAsyncSelect(s, wnd, kMessage, FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE), 0);
    int rc = connect(s, winsock::inet_addr("127.0.0.1"), static_cast<WORD>(port));
    EXPECT_TRUE(rc == 0 || WSAGetLastError() == WSAEWOULDBLOCK);
    peer = accept(listener, nullptr, nullptr);
    return s;
  }

  // Does a single receive, cut to the bytes that arrived; an empty string means the peer has
  // closed.
  std::string Recv(SOCKET s, DWORD size) {
    std::string buf(size, '\0');
    WSABUF b = {size, buf.data()};
    DWORD n = 0;
    DWORD flags = 0;
    EXPECT_EQ(WSARecv(s, &b, 1, &n, &flags), 0);
    buf.resize(n);
    return buf;
  }

  HWND wnd = nullptr;
  int listener = -1;
  // -1 means there is no descriptor for TearDown to close.
  int peer = -1;
  int port = 0;
};

TEST_F(SocketTest, ConnectThenWriteThenOneReadPerReceiveThenCloseAfterTheData) {
  SOCKET s = ConnectedSocket();
  EXPECT_NE(s, 0u);
  EXPECT_EQ(Pump(), (std::vector<SEvent>{{s, FD_CONNECT, 0}, {s, FD_WRITE, 0}}));

  ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
  EXPECT_EQ(Pump(), (std::vector<SEvent>{{s, FD_READ, 0}}));
  EXPECT_TRUE(Pump().empty()) << "no second FD_READ before a receive";
  // Taking two of the three bytes re-arms FD_READ, and the remaining "c" triggers it at once.
  EXPECT_EQ(Recv(s, 2), "ab");
  EXPECT_EQ(Pump(), (std::vector<SEvent>{{s, FD_READ, 0}})) << "data is left";

  // FD_READ for the "c" is already out and unanswered, so neither the new bytes nor the close may
  // post anything until the next receive returns "cde".
  ASSERT_EQ(::send(peer, "de", 2, 0), 2);
  ::close(peer);
  peer = -1;
  EXPECT_TRUE(Pump().empty()) << "the close waits until the data was read";
  EXPECT_EQ(Recv(s, 16), "cde");
  EXPECT_EQ(Pump(), (std::vector<SEvent>{{s, FD_CLOSE, 0}}));
  EXPECT_TRUE(Pump().empty()) << "FD_CLOSE comes once";
  EXPECT_EQ(Recv(s, 16), "");
  EXPECT_EQ(closesocket(s), 0);
  EXPECT_EQ(closesocket(s), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

// System descriptors are reused as soon as they are free, so handles must be numbered separately.
// A late message for a closed socket then cannot match a new one.
TEST_F(SocketTest, HandlesAreNeverZeroNorReused) {
  SOCKET a = socket();
  closesocket(a);
  SOCKET b = socket();
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  closesocket(b);
}

// Results are in network byte order, and 0xFFFFFFFF reports failure: an octet above 255, a host
// name, an empty string or null.
TEST_F(SocketTest, DottedAddressesOnly) {
  const struct {
    const char* text;
    DWORD address;
  } cases[] = {
      {"127.0.0.1", htonl(0x7F000001)}, {"10.1.2.3", htonl(0x0A010203)}, {"256.0.0.1", 0xFFFFFFFF},
      {"localhost", 0xFFFFFFFF},        {"", 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(winsock::inet_addr(c.text), c.address) << c.text;
  }
  EXPECT_EQ(winsock::inet_addr(nullptr), 0xFFFFFFFFu);
}

}  // namespace
