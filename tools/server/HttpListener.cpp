/*
 * Serves canned pages from a thread of its own, one connection at a time. The constructor opens
 * the socket and starts Run, which accepts a client, reads its request head, waits for gateOpen
 * and lets Answer reply. Callers and the thread share m_Requested under m_Mutex, while m_Pages is
 * only read once the thread runs.
 */
#include "tools/server/HttpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bounds how long an idle Run takes to notice m_bStop.
constexpr int kHttpPollMs = 20;

}  // namespace

CHttpListener::CHttpListener(std::vector<SPage> pages) : m_Pages(std::move(pages)) {
  m_nListen = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  // The port is still 0, so the system picks a free one, which getsockname reads back.
  bind(m_nListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  listen(m_nListen, 4);
  getsockname(m_nListen, reinterpret_cast<sockaddr*>(&addr), &len);
  m_nPort = ntohs(addr.sin_port);
  m_Thread = std::thread(&CHttpListener::Run, this);
}

CHttpListener::~CHttpListener() {
  m_bStop = true;
  // Joined before the close, as Run still uses the socket.
  m_Thread.join();
  close(m_nListen);
}

std::string CHttpListener::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_nPort) + path;
}

std::vector<std::string> CHttpListener::Requested() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Requested;
}

void CHttpListener::Run() {
  while (!m_bStop) {
    pollfd p = {m_nListen, POLLIN, 0};
    if (poll(&p, 1, kHttpPollMs) <= 0) continue;
    const int client = accept(m_nListen, nullptr, nullptr);
    if (client < 0) continue;
    std::string request;
    char buf[1024];
    ssize_t n;
    // Searches all the text so far, so an end mark split between two reads is found.
    while (request.find("\r\n\r\n") == std::string::npos && (n = recv(client, buf, sizeof(buf), 0)) > 0) {
      request.append(buf, static_cast<size_t>(n));
    }
    while (!gateOpen && !m_bStop) poll(nullptr, 0, 5);
    Answer(client, request);
    close(client);
  }
}

void CHttpListener::Answer(int client, const std::string& request) {
  // "GET /a?x=1 HTTP/1.1" gives "/a?x=1", matched below as "/a".
  const size_t start = request.find(' '), end = start == std::string::npos ? start : request.find(' ', start + 1);
  const std::string path = end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Requested.push_back(path);
  }
  // A page answers its path whatever query follows it.
  const std::string pagePath = path.substr(0, path.find('?'));
  SPage page = {"", 404, "missing"};
  // The last page of a path wins.
  for (const SPage& p : m_Pages) {
    if (request.rfind("GET ", 0) == 0 && pagePath == p.path) page = p;
  }
  const std::string answer = "HTTP/1.1 " + std::to_string(page.status) + " X\r\nContent-Length: " +
                             std::to_string(page.body.size()) + "\r\nConnection: close\r\n\r\n" + page.body;
  send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
}
