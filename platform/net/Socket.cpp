/*
 * Keeps a table of socket records, each pairing an issued handle with a kernel descriptor, and
 * turns what poll reports into window messages. WSAStartup hooks PollSockets into the message
 * pump; WSAAsyncSelect and connect prepare a record, and later pump passes run FinishConnect,
 * CheckRead or the write check on it. The armed flags in the record hold back repeats: telling an
 * event clears its flag, and WSARecv or a send that would block sets it again. Errno values become
 * Winsock words in ErrorWord. The table has no lock.
 */
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/Window.h"

namespace winsock {

namespace {

// At most one of connecting and connected is set. The record has no destructor that closes fd, so
// whoever removes it from the table must close the descriptor, as closesocket and CloseAll do.
struct SSocketRec {
  SOCKET handle;
  int fd;
  HWND wnd = nullptr;
  UINT message = 0;
  long events = 0;        // 0: not selected
  bool connecting = false;
  int connectError = 0;   // a failure connect() saw at once, reported as FD_CONNECT
  bool connected = false;
  bool readArmed = true;  // FD_READ may be posted; re-armed by WSARecv
  // Set by a good connect on a selected socket and by a send that would block; cleared when
  // PollSockets sees room.
  bool writeArmed = false;
  // Set at the end of the stream or on a failed read, whether or not FD_CLOSE is selected. It
  // takes the socket out of later polls, because an ended stream stays readable and would repeat
  // the event on each pass.
  bool closePosted = false;
};

struct SErrnoWord {
  int err;
  int word;
};

// Several errno values share a word (EPIPE and ECONNRESET both give WSAECONNRESET), so a word
// can't be turned back into its errno.
const SErrnoWord kErrnoWords[] = {
    {EBADF, WSAENOTSOCK},         {EACCES, WSAEACCES},
    {EINVAL, WSAEINVAL},          {EMFILE, WSAEMFILE},
    {ENFILE, WSAEMFILE},          {EAGAIN, WSAEWOULDBLOCK},
    {EINPROGRESS, WSAEWOULDBLOCK}, {EALREADY, WSAEALREADY},
    {ENOTSOCK, WSAENOTSOCK},      {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL}, {ENETDOWN, WSAENETDOWN},
    {ENETUNREACH, WSAENETUNREACH}, {ECONNABORTED, WSAECONNABORTED},
    {ECONNRESET, WSAECONNRESET},  {EPIPE, WSAECONNRESET},
    {ENOBUFS, WSAENOBUFS},        {ENOMEM, WSAENOBUFS},
    {EISCONN, WSAEISCONN},        {ENOTCONN, WSAENOTCONN},
    {ESHUTDOWN, WSAESHUTDOWN},    {ETIMEDOUT, WSAETIMEDOUT},
    {ECONNREFUSED, WSAECONNREFUSED}, {EHOSTUNREACH, WSAEHOSTUNREACH},
};

int g_nStarted = 0;
// Successful calls don't clear it, so it has meaning only right after a call that reported
// failure.
thread_local int g_nLastError = 0;
SOCKET g_nNextHandle = 0x100;
std::vector<SSocketRec> g_Sockets;

int ErrorWord(int err) {
  if (err == 0) {
    return 0;
  }
  for (const SErrnoWord& e : kErrnoWords) {
    if (e.err == err) {
      return e.word;
    }
  }
  // An errno without an entry still gives a nonzero word; 0 would read as success in a
  // notification.
  return WSAEINVAL;
}

// Sets the last error from errno; always SOCKET_ERROR.
int Fail(int err) {
  g_nLastError = ErrorWord(err);
  return SOCKET_ERROR;
}

// The pointer leads into g_Sockets and goes stale as soon as a socket is added or removed, so look
// the handle up again rather than keep it.
SSocketRec* Find(SOCKET s) {
  for (SSocketRec& r : g_Sockets) {
    if (r.handle == s) {
      return &r;
    }
  }
  return nullptr;
}

// Returns whether a message was posted. Callers change the record's flags whatever the answer, so
// an event that wasn't selected is dropped, not saved for a later WSAAsyncSelect.
bool Post(SSocketRec& r, long event, int error) {
  if (!(r.events & event)) {
    return false;
  }
  // A refused connect, for example, packs FD_CONNECT (0x0010) below WSAECONNREFUSED (0x274D),
  // giving 0x274D0010.
  PostMessage(r.wnd, r.message, r.handle, MAKELPARAM(static_cast<WORD>(event), static_cast<WORD>(error)));
  return true;
}

// The result may be 0 and the socket is still polled: poll reports POLLHUP and POLLERR unasked.
// PollSockets ignores those until WSARecv sets readArmed again.
short WantedEvents(const SSocketRec& r) {
  if (r.connecting) {
    // A pending connect makes the socket writable when it ends, well or badly.
    return POLLOUT;
  }
  short want = 0;
  if (r.connected && r.readArmed && !r.closePosted) {
    want |= POLLIN;
  }
  if (r.connected && r.writeArmed) {
    want |= POLLOUT;
  }
  return want;
}

// An error kept by connect() takes precedence; otherwise SO_ERROR gives the result of the finished
// attempt, 0 meaning success.
bool FinishConnect(SSocketRec& r) {
  int err = r.connectError;
  if (err == 0) {
    socklen_t len = sizeof(err);
    getsockopt(r.fd, SOL_SOCKET, SO_ERROR, &err, &len);
  }
  r.connecting = false;
  r.connectError = 0;
  bool posted = Post(r, FD_CONNECT, ErrorWord(err));
  if (err == 0) {
    r.connected = true;
    r.writeArmed = true;  // FD_WRITE follows a good connect once
  }
  return posted;
}

// Data waiting gives FD_READ; the end of the stream (after that data was read)
// or a reset gives FD_CLOSE.
bool CheckRead(SSocketRec& r) {
  char probe;
  // Peeking leaves the byte for WSARecv. Since waiting data is returned first, n is 0 only once
  // the program has read everything sent before the close.
  ssize_t n = recv(r.fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0) {
    r.readArmed = false;
    return Post(r, FD_READ, 0);
  }
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
    return false;
  }
  r.closePosted = true;
  return Post(r, FD_CLOSE, n == 0 ? 0 : ErrorWord(errno));
}

// Collects the sockets worth asking about, then polls them with a zero timeout so that the pump
// never waits here. The result tells whether any message was posted.
bool PollSockets(void*) {
  bool posted = false;
  std::vector<pollfd> fds;
  // Runs parallel to fds, index by index; skipped records make these indexes differ from those in
  // g_Sockets.
  std::vector<SOCKET> handles;
  for (SSocketRec& r : g_Sockets) {
    // No poll is needed for a failure already known. This test precedes the one on events, so the
    // connecting state ends even if the selection was dropped meanwhile.
    if (r.connecting && r.connectError != 0) {
      posted |= FinishConnect(r);
      continue;
    }
    if (r.events == 0 || (!r.connecting && !r.connected) || r.closePosted) {
      continue;
    }
    fds.push_back({r.fd, WantedEvents(r), 0});
    handles.push_back(r.handle);
  }
  if (fds.empty() || poll(fds.data(), fds.size(), 0) < 0) {
    return posted;
  }
  for (size_t i = 0; i < fds.size(); i++) {
    SSocketRec* r = Find(handles[i]);
    short got = fds[i].revents;
    if (!r || got == 0) {
      continue;
    }
    if (r->connecting) {
      posted |= FinishConnect(*r);
      continue;
    }
    // Hang-ups and errors go through CheckRead too, because only recv can tell remaining data from
    // the end or a reset.
    if (r->readArmed && (got & (POLLIN | POLLHUP | POLLERR))) {
      posted |= CheckRead(*r);
    }
    // CheckRead may have set closePosted just above; testing it again keeps FD_WRITE from
    // following FD_CLOSE.
    if (r->writeArmed && !r->closePosted && (got & POLLOUT)) {
      r->writeArmed = false;
      posted |= Post(*r, FD_WRITE, 0);
    }
  }
  return posted;
}

// One non-blocking sendmsg or recvmsg over the buffers.
ssize_t Transfer(int fd, const WSABUF* buffers, DWORD count, bool sending) {
  std::vector<iovec> iov(count);
  for (DWORD i = 0; i < count; i++) {
    iov[i] = {buffers[i].buf, buffers[i].len};
  }
  msghdr msg = {};
  msg.msg_iov = iov.data();
  msg.msg_iovlen = iov.size();
  // MSG_NOSIGNAL turns a send to a closed peer into EPIPE instead of a SIGPIPE, which by default
  // ends the process. MSG_DONTWAIT applies even to sockets that were never made non-blocking.
  return sending ? sendmsg(fd, &msg, MSG_NOSIGNAL | MSG_DONTWAIT) : recvmsg(fd, &msg, MSG_DONTWAIT);
}

void CloseAll() {
  for (const SSocketRec& r : g_Sockets) {
    close(r.fd);
  }
  g_Sockets.clear();
}

}  // namespace

int WSAStartup(WORD version) {
  // The low byte is the major version: 0x0202 passes, 0x0101 is refused.
  if ((version & 0xFF) < 2) {
    return WSAEINVAL;
  }
  if (g_nStarted++ == 0) {
    platform::AddPumpHook(PollSockets, nullptr);
  }
  return 0;
}

int WSACleanup() {
  if (g_nStarted == 0) {
    g_nLastError = WSANOTINITIALISED;
    return SOCKET_ERROR;
  }
  if (--g_nStarted == 0) {
    platform::RemovePumpHook(PollSockets, nullptr);
    CloseAll();
  }
  return 0;
}

int WSAGetLastError() { return g_nLastError; }

SOCKET socket() {
  if (g_nStarted == 0) {
    g_nLastError = WSANOTINITIALISED;
    return INVALID_SOCKET;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) {
    Fail(errno);
    return INVALID_SOCKET;
  }
  SSocketRec r;
  r.handle = g_nNextHandle;
  r.fd = fd;
  // Handles run 0x100, 0x104, 0x108 and so on.
  g_nNextHandle += 4;
  g_Sockets.push_back(r);
  return r.handle;
}

// The new selection replaces the old one. Select before connecting: connect() takes events == 0 to
// mean a blocking socket and then posts no FD_CONNECT. Selecting 0 later doesn't make the
// descriptor blocking again.
int WSAAsyncSelect(SOCKET s, HWND wnd, UINT message, long events) {
  SSocketRec* r = Find(s);
  if (!r) {
    return Fail(ENOTSOCK);
  }
  int flags = fcntl(r->fd, F_GETFL);
  if (flags < 0 || fcntl(r->fd, F_SETFL, flags | O_NONBLOCK) < 0) {
    return Fail(errno);
  }
  r->wnd = wnd;
  r->message = message;
  r->events = events;
  return 0;
}

int SetNoDelay(SOCKET s, BOOL on) {
  SSocketRec* r = Find(s);
  if (!r) {
    return Fail(ENOTSOCK);
  }
  int value = on ? 1 : 0;
  return setsockopt(r->fd, IPPROTO_TCP, TCP_NODELAY, &value, sizeof(value)) == 0 ? 0 : Fail(errno);
}

int connect(SOCKET s, DWORD address, WORD port) {
  SSocketRec* r = Find(s);
  if (!r) {
    return Fail(ENOTSOCK);
  }
  if (r->connecting || r->connected) {
    return Fail(r->connected ? EISCONN : EALREADY);
  }
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  // The address is already in network order and is stored as is; only the port needs swapping.
  addr.sin_addr.s_addr = address;
  addr.sin_port = htons(port);
  int rc = ::connect(r->fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  if (r->events == 0) {
    // A blocking socket: the outcome is known now.
    r->connected = rc == 0;
    return rc == 0 ? 0 : Fail(errno);
  }
  // A selected socket learns the outcome from FD_CONNECT, even when the
  // kernel already knew it (a refused loopback connect can fail at once).
  r->connecting = true;
  // Errno must be read here, before any other call can change it. An immediate failure is kept for
  // PollSockets to report.
  r->connectError = rc == 0 || errno == EINPROGRESS ? 0 : errno;
  // EINPROGRESS maps to WSAEWOULDBLOCK, so the caller sees an immediate failure as a connect still
  // under way.
  return rc == 0 ? 0 : Fail(EINPROGRESS);
}

// A short send counts as success and doesn't arm FD_WRITE. The caller must compare *sent with what
// it offered and go on sending until all is gone or WSAEWOULDBLOCK comes back.
int WSASend(SOCKET s, const WSABUF* buffers, DWORD count, DWORD* sent, DWORD) {
  SSocketRec* r = Find(s);
  if (sent) {
    *sent = 0;
  }
  if (!r) {
    return Fail(ENOTSOCK);
  }
  ssize_t n = Transfer(r->fd, buffers, count, true);
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      r->writeArmed = true;  // FD_WRITE once room comes back
    }
    return Fail(errno);
  }
  if (sent) {
    *sent = static_cast<DWORD>(n);
  }
  return 0;
}

int WSARecv(SOCKET s, WSABUF* buffers, DWORD count, DWORD* received, DWORD* flags) {
  SSocketRec* r = Find(s);
  if (received) {
    *received = 0;
  }
  if (flags) {
    *flags = 0;
  }
  if (!r) {
    return Fail(ENOTSOCK);
  }
  r->readArmed = true;  // whatever the outcome, the next data is told again
  ssize_t n = Transfer(r->fd, buffers, count, false);
  if (n < 0) {
    return Fail(errno);
  }
  if (received) {
    *received = static_cast<DWORD>(n);
  }
  return 0;
}

int shutdown(SOCKET s, int how) {
  SSocketRec* r = Find(s);
  if (!r) {
    return Fail(ENOTSOCK);
  }
  // Any value other than SD_RECEIVE and SD_SEND shuts down both directions.
  int mode = how == SD_RECEIVE ? SHUT_RD : how == SD_SEND ? SHUT_WR : SHUT_RDWR;
  return ::shutdown(r->fd, mode) == 0 ? 0 : Fail(errno);
}

int closesocket(SOCKET s) {
  for (size_t i = 0; i < g_Sockets.size(); i++) {
    if (g_Sockets[i].handle == s) {
      close(g_Sockets[i].fd);
      g_Sockets.erase(g_Sockets.begin() + i);
      return 0;
    }
  }
  return Fail(ENOTSOCK);
}

DWORD inet_addr(const char* text) {
  in_addr addr;
  if (!text || inet_pton(AF_INET, text, &addr) != 1) {
    return 0xFFFFFFFF;
  }
  return addr.s_addr;
}

hostent* gethostbyname(const char* name) {
  static std::string s_name;
  static std::vector<std::array<char, 4>> s_addresses;
  static std::vector<char*> s_list;
  static hostent s_host;
  if (!name || !*name) return nullptr;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return nullptr;
  s_addresses.clear();
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family != AF_INET) continue;
    std::array<char, 4> bytes;
    memcpy(bytes.data(), &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, 4);
    s_addresses.push_back(bytes);
  }
  freeaddrinfo(found);
  if (s_addresses.empty()) return nullptr;
  s_list.clear();
  // The list points into s_addresses, so it is built only after that vector has stopped growing; a
  // later push_back could move the bytes.
  for (std::array<char, 4>& bytes : s_addresses) s_list.push_back(bytes.data());
  s_list.push_back(nullptr);
  s_name = name;
  s_host = hostent{s_name.data(), AF_INET, 4, s_list.data()};
  return &s_host;
}

int OpenSocketCount() { return static_cast<int>(g_Sockets.size()); }

}  // namespace winsock
