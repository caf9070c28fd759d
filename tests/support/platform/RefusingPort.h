// A loopback port that refuses every connection while this lives. A socket
// bound to the port and never listening holds it: a port found free and let
// go could be given to another test's server before the connection is tried.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

class RefusingPort {
 public:
  RefusingPort() {
    m_nSocket = socket(AF_INET, SOCK_STREAM, 0);
    if (m_nSocket < 0) return;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (bind(m_nSocket, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
      m_nPort = ntohs(a.sin_port);
    }
  }
  ~RefusingPort() {
    if (m_nSocket >= 0) close(m_nSocket);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  // The port, 0 if none could be held.
  int Port() const { return m_nPort; }

 private:
  int m_nSocket = -1;
  int m_nPort = 0;
};

}  // namespace test
