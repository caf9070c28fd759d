/*
 * Runs the HTTP calls against a listener on this machine, a port that refuses connections, and a
 * hook that stands in for the network. LoopbackServer is already listening when its constructor
 * returns, so a test can send a request at once. Its thread collects the request in received and
 * replies after that, so the tests look at received once the client call has returned. Each server
 * takes one connection, hence a new one for each request.
 */
#include "platform/http/Http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "support/platform/RefusingPort.h"

namespace {

// A one-connection HTTP listener on 127.0.0.1: keeps the request bytes and
// answers with a fixed reply.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::string reply) : m_reply(std::move(reply)) {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    bind(m_listen, reinterpret_cast<sockaddr*>(&addr), len);
    listen(m_listen, 1);
    // The address was bound with port 0, which lets the system choose a free port; this reads back
    // the one it chose.
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, because Serve uses the listening socket and the reply at once.
    m_thread = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    // Shutting the socket down wakes an accept that no client ever reached; without it the join
    // could wait forever. The descriptor is closed after the join because the thread may still be
    // using it.
    shutdown(m_listen, SHUT_RDWR);
    m_thread.join();
    close(m_listen);
  }
  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  std::string received;

 private:
  void Serve() {
    int peer = accept(m_listen, nullptr, nullptr);
    if (peer < 0) return;
    char chunk[4096];
    // A request may arrive in several pieces, so reading goes on until the headers and the
    // announced body are there, or the peer closes or fails.
    while (!RequestComplete()) {
      ssize_t n = recv(peer, chunk, sizeof(chunk), 0);
      if (n <= 0) break;
      received.append(chunk, n);
    }
    // MSG_NOSIGNAL turns a client that has already hung up into an error return; a SIGPIPE would
    // end the whole test program.
    send(peer, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
    close(peer);
  }
  // Complete means the blank line has come and as many bytes follow it as Content-Length says; 16
  // is the length of that header's name with colon and blank. A request without the header, such
  // as a GET, counts as having no body.
  bool RequestComplete() const {
    size_t end = received.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    size_t length = received.find("Content-Length: ");
    size_t body = length == std::string::npos ? 0 : std::strtoul(received.c_str() + length + 16, nullptr, 10);
    return received.size() >= end + 4 + body;
  }

  std::string m_reply;
  int m_listen = -1;
  int m_port = 0;
  std::thread m_thread;
};

const char kFormHeaders[] = "Accept:*/*\r\nContent-Type:application/x-www-form-urlencoded\r\n";

}  // namespace

TEST(Http, PostSendsTheFormBytesOverLoopback) {
  LoopbackServer server("HTTP/1.0 500 Oops\r\nContent-Length: 0\r\n\r\n");
  // A post counts as successful once the server has answered, even with status 500. A GET, tested
  // below, needs a success status.
  EXPECT_TRUE(platform::HttpPostForm(server.Url("/app/bug/bug.asp"), "OrvekBug=a%26b", kFormHeaders, 5000));
  const std::string& got = server.received;
  EXPECT_EQ(got.rfind("POST /app/bug/bug.asp HTTP/1.0\r\n", 0), 0u) << got;
  EXPECT_NE(got.find("\r\nAccept:*/*\r\n"), std::string::npos) << got;
  EXPECT_NE(got.find("\r\nContent-Type:application/x-www-form-urlencoded\r\n"), std::string::npos) << got;
  // "OrvekBug=" is 9 bytes and "a%26b" 5, together 14: the form text goes out as given and is not
  // escaped a second time.
  EXPECT_NE(got.find("\r\nContent-Length: 14\r\n"), std::string::npos) << got;
  EXPECT_EQ(got.substr(got.size() - 14), "OrvekBug=a%26b");
}

TEST(Http, GetAnswersTrueOnlyForSuccess) {
  {
    LoopbackServer server("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello");
    std::string body;
    EXPECT_TRUE(platform::HttpGet(server.Url("/news.txt"), 5000, body));
    EXPECT_EQ(body, "hello");
    EXPECT_EQ(server.received.rfind("GET /news.txt HTTP/1.1\r\n", 0), 0u);
  }
  {
    LoopbackServer server("HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\nnope");
    std::string body = "unchanged";
    EXPECT_FALSE(platform::HttpGet(server.Url("/missing"), 5000, body));
    // A failed GET leaves the caller's string alone; the 404 page is not handed over.
    EXPECT_EQ(body, "unchanged");
  }
}

TEST(Http, NothingListeningIsAFailure) {
  const test::RefusingPort refusing;
  ASSERT_NE(refusing.Port(), 0);
  std::string url = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/";
  std::string body;
  EXPECT_FALSE(platform::HttpGet(url, 2000, body));
  EXPECT_FALSE(platform::HttpPostForm(url, "x=1", kFormHeaders, 2000));
}

TEST(Http, HookAnswersInPlaceOfTheNetwork) {
  std::vector<platform::HttpRequest> seen;
  // The hook's return value becomes the result of the call: true for the GET, false for the POST.
  platform::SetHttpHook([&](const platform::HttpRequest& request, std::string& answer) {
    seen.push_back(request);
    answer = "from hook";
    return request.method == "GET";
  });
  std::string body;
  EXPECT_TRUE(platform::HttpGet("https://news.example/x", 100, body));
  EXPECT_FALSE(platform::HttpPostForm("https://bugs.example/y", "a=1", kFormHeaders, 200));
  // The hook holds references to this test's locals, so it has to be removed before they go out of
  // scope.
  platform::SetHttpHook(nullptr);
  EXPECT_EQ(body, "from hook");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].url, "https://bugs.example/y");
  EXPECT_EQ(seen[1].body, "a=1");
  EXPECT_EQ(seen[1].headers, kFormHeaders);
  EXPECT_EQ(seen[1].timeoutMs, 200);
}
