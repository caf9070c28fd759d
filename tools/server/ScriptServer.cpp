/*
 * Runs a scripted server for one client at a time on a loopback port, on a thread of its own.
 * Start opens the listener and launches the thread, which accepts a client and plays the steps
 * until one fails or ends the script; Wait joins the thread and tells whether an error was left.
 * Received bytes pass through the splitter into a queue of frames, from which the expect and serve
 * steps take decoded requests. The waiting loops watch one deadline, which each request frame
 * renews and a stop cuts to nothing.
 */
#include "tools/server/ScriptServer.h"

#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "net/Framing.h"
#include "net/WireCodec.h"
#include "platform/win32/Clock.h"

namespace {

// Waits are cut into slices so that a stopping server notices quickly.
const int kSliceMs = 50;

// The unsigned char keeps bytes above 7F from being sign-extended into longer numbers. Each byte
// ends in a space, which is why PlayExpect joins "got " without one.
std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    snprintf(buf, sizeof(buf), "%02X ", c);
    out += buf;
  }
  return out;
}

void CollectFrame(void* context, const char* text, int length) {
  static_cast<std::vector<std::string>*>(context)->emplace_back(text, length);
}

}  // namespace

CScriptServer::CScriptServer(std::vector<SServerStep> script, int timeoutMs)
    : m_Script(std::move(script)), m_nTimeoutMs(timeoutMs) {}

CScriptServer::~CScriptServer() {
  // The stop flag makes MsLeft return 0, so the waiting loops give up. The thread must be joined
  // before the listener it polls is closed.
  m_bStop = true;
  Wait();
  if (m_nListen >= 0) {
    close(m_nListen);
  }
}

bool CScriptServer::Start() {
  m_nListen = socket(AF_INET, SOCK_STREAM, 0);
  if (m_nListen < 0) {
    return false;
  }
  if (m_nRecvBuf > 0) {
    // Set on the listener so the accepted socket starts with a small window.
    setsockopt(m_nListen, SOL_SOCKET, SO_RCVBUF, &m_nRecvBuf, sizeof(m_nRecvBuf));
  }
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname reads back below.
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  if (bind(m_nListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      listen(m_nListen, 1) != 0 ||
      getsockname(m_nListen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    return false;
  }
  m_nPort = ntohs(addr.sin_port);
  // Set before the thread starts, since its first Accept already reads the deadline.
  m_uDeadline = NowMs() + m_nTimeoutMs;
  m_Thread = std::thread(&CScriptServer::Run, this);
  return true;
}

bool CScriptServer::Wait() {
  if (m_Thread.joinable()) {
    m_Thread.join();
  }
  // The script's thread writes the error, so it is read only after the join.
  return m_strError.empty();
}

unsigned CScriptServer::NowMs() const {
  if (m_pClock) return m_pClock->TickCount();
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<unsigned>(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

// The signed difference stays right when the 32-bit millisecond count wraps: a deadline of 5 at
// the time 4294967290 leaves 11. Once the deadline has passed the result is negative, so callers
// test against 0.
int CScriptServer::MsLeft() const {
  int left = static_cast<int>(m_uDeadline - NowMs());
  return m_bStop ? 0 : left;
}

// Returns false so that a step can record its error and give up in one expression.
bool CScriptServer::Fail(int step, const std::string& what) {
  m_strError = "step " + std::to_string(step) + ": " + what;
  return false;
}

void CScriptServer::Run() {
  if (!Accept()) {
    m_strError = "no client connected in time";
    return;
  }
  PlayScript();
  while (m_bEveryClient) {
    // The callback gets the finished connection's error before the next client's run clears it.
    if (m_Ended) m_Ended(m_strError);
    if (!Accept()) return;  // stopped, or out of time: the last connection's error stands
    m_strError.clear();
    // Frames and half-read bytes of the last client must go, or they would be taken for the new
    // client's requests.
    m_Frames.clear();
    m_Splitter.Clear();
    PlayScript();
  }
}

void CScriptServer::PlayScript() {
  for (int i = 0; i < static_cast<int>(m_Script.size()); i++) {
    SServerStep::Kind kind = m_Script[i].kind;
    // Close, relay and flood end the script even when they succeed, so steps after them are not
    // played.
    if (!PlayStep(i) || kind == SServerStep::kClose || kind == SServerStep::kRelay || kind == SServerStep::kFlood) {
      break;
    }
  }
  close(m_nClient);
  m_nClient = -1;
}

bool CScriptServer::PlayStep(int i) {
  const SServerStep& step = m_Script[i];
  switch (step.kind) {
    case SServerStep::kExpect:
      return PlayExpect(i, step.bytes);
    case SServerStep::kSend:
      // Encodes and frames the payload, while the raw send below writes the bytes as they stand.
      return WritePayloads({step.bytes}) || Fail(i, "send failed");
    case SServerStep::kSendRaw:
      return WriteAll(step.bytes) || Fail(i, "send failed");
    case SServerStep::kPause:
      // Running out of time cuts the pause short but is no failure; the next step that waits
      // reports it.
      for (unsigned end = NowMs() + step.ms; NowMs() < end && MsLeft() > 0;) {
        poll(nullptr, 0, 5);
      }
      return true;
    case SServerStep::kWaitUntil:
      while (!step.ready()) {
        if (MsLeft() <= 0) return Fail(i, "timed out waiting");
        poll(nullptr, 0, 5);
      }
      return true;
    case SServerStep::kExpectEach:
      for (const std::string& payload : *step.list) {
        if (!PlayExpect(i, payload)) return false;
      }
      return true;
    case SServerStep::kServe:
      return PlayServe(i, step.serve);
    case SServerStep::kAwaitClose:
      while (MsLeft() > 0) {
        pollfd p = {m_nClient, POLLIN, 0};
        if (poll(&p, 1, kSliceMs) <= 0) continue;
        char buf[4096];
        // Whatever the client still sends is read and dropped; a receive error counts as a close
        // as well.
        if (recv(m_nClient, buf, sizeof(buf), 0) <= 0) return true;
      }
      return Fail(i, "the client kept the connection");
    case SServerStep::kProxyRequest:
      return ReadExactly(i, 16, m_strProxyRequest);
    case SServerStep::kRelay:
      return PlayRelay(i);
    case SServerStep::kFlood:
      return PlayFlood(step.bytes);
    case SServerStep::kClose:
      return true;
  }
  return false;
}

bool CScriptServer::ReadExactly(int step, int count, std::string& out) {
  out.clear();
  while (static_cast<int>(out.size()) < count) {
    if (MsLeft() <= 0) {
      return Fail(step, "timed out reading " + std::to_string(count) + " bytes");
    }
    pollfd p = {m_nClient, POLLIN, 0};
    if (poll(&p, 1, kSliceMs) <= 0) {
      continue;
    }
    char buf[64];
    // Never asks for more than is missing, so bytes sent right behind the proxy request stay in
    // the socket for the relay.
    ssize_t n = recv(m_nClient, buf, std::min<size_t>(sizeof(buf), count - out.size()), 0);
    if (n <= 0) {
      return Fail(step, "the client closed the connection");
    }
    out.append(buf, n);
  }
  return true;
}

bool CScriptServer::PlayRelay(int step) {
  if (m_strProxyRequest.size() != 16) {
    return Fail(step, "relay without a proxy request");
  }
  const unsigned char* req = reinterpret_cast<const unsigned char*>(m_strProxyRequest.data());
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  memcpy(&addr.sin_addr.s_addr, req + 9, 4);  // network order, as the client wrote it
  // The port stands high byte first: 1F 90 is 8080.
  addr.sin_port = htons(static_cast<uint16_t>(req[13] << 8 | req[14]));
  int server = socket(AF_INET, SOCK_STREAM, 0);
  if (server < 0 || connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    if (server >= 0) {
      close(server);
    }
    return Fail(step, "the relay could not reach the server");
  }
  int ends[2] = {m_nClient, server};
  bool open = true;
  while (open && MsLeft() > 0) {
    pollfd p[2] = {{ends[0], POLLIN, 0}, {ends[1], POLLIN, 0}};
    if (poll(p, 2, kSliceMs) <= 0) {
      continue;
    }
    for (int i = 0; i < 2 && open; i++) {
      if (!p[i].revents) {
        continue;
      }
      char buf[4096];
      ssize_t n = recv(ends[i], buf, sizeof(buf), 0);
      // A close, an error or a partly taken send on either side ends the relay in both directions.
      open = n > 0 && send(ends[1 - i], buf, n, MSG_NOSIGNAL) == n;
    }
  }
  close(server);
  return true;
}

// Waits for room in slices, so that a stopping server or an expired script
// ends the flood even while the client reads nothing.
bool CScriptServer::PlayFlood(const std::string& bytes) {
  size_t at = 0;
  // Empty bytes would never advance and would make the modulo below divide by zero.
  while (!bytes.empty() && MsLeft() > 0) {
    pollfd p = {m_nClient, POLLOUT, 0};
    if (poll(&p, 1, kSliceMs) <= 0) {
      continue;
    }
    // Without MSG_DONTWAIT a send larger than the free room could block, and the thread would miss
    // a stop or the deadline.
    ssize_t n = send(m_nClient, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      continue;
    }
    if (n <= 0) {
      break;  // the client closed: the flood is over
    }
    // Goes on where the last send broke off and starts over at the end: with 10 bytes, 2 sent from
    // position 8 lead back to 0.
    at = (at + n) % bytes.size();
  }
  return true;
}

bool CScriptServer::Accept() {
  while (MsLeft() > 0) {
    pollfd p = {m_nListen, POLLIN, 0};
    if (poll(&p, 1, kSliceMs) > 0) {
      m_nClient = accept(m_nListen, nullptr, nullptr);
      return m_nClient >= 0;
    }
  }
  return false;
}

bool CScriptServer::NextRequest(int step, std::string& payload) {
  // One read can bring several frames, so those left from earlier are used up before the socket is
  // read again.
  while (m_Frames.empty()) {
    if (MsLeft() <= 0) {
      return Fail(step, "timed out waiting for a request frame");
    }
    // Ticks are sent only while a request is awaited, on the script's own thread, so they do not
    // land in the middle of another message.
    if (!TickIfDue()) {
      return Fail(step, "send failed");
    }
    pollfd p = {m_nClient, POLLIN, 0};
    if (poll(&p, 1, kSliceMs) <= 0) {
      continue;
    }
    unsigned char buf[4096];
    ssize_t n = recv(m_nClient, buf, sizeof(buf), 0);
    if (n <= 0) {
      return Fail(step, "the client closed the connection");
    }
    m_Splitter.Feed(buf, static_cast<int>(n), CollectFrame, &m_Frames);
  }
  // The client spoke: the limit counts from here.
  m_uDeadline = NowMs() + m_nTimeoutMs;
  std::string text = m_Frames.front();
  m_Frames.erase(m_Frames.begin());
  // The sequence character must be a digit from 1 to 9; it is cut off before decoding and its
  // order is not checked.
  if (text.empty() || text[0] < '1' || text[0] > '9') {
    return Fail(step, "request frame without a sequence character");
  }
  payload = DecodeMsg(text.data() + 1, static_cast<int>(text.size()) - 1);
  return true;
}

// The player's idle pose (request 3021, action 7, no target): the client sends
// it on its own timer after 8-10 s of standing still, so on a busy machine,
// whose waits run more frames, it can fall between any two steps of a script.
static bool IsIdlePose(const std::string& request) {
  // The explicit length keeps the zero bytes. The type is stored low byte first, CD 0B being
  // 0x0BCD = 3021. The size of 12 in the test below means a header without a body.
  static const std::string kHead("\0\0\0\0\xCD\x0B\x07\0", 8);
  return request.size() == 12 && request.compare(0, kHead.size(), kHead) == 0;
}

bool CScriptServer::PlayExpect(int step, const std::string& payload) {
  std::string got;
  // Comparing with the payload first lets a script still expect the idle pose itself. Each pose
  // passed over also renews the time limit.
  if (!NextRequest(step, got)) return false;
  // A script that expects something else lets the idle pose pass.
  while (got != payload && IsIdlePose(got)) {
    if (!NextRequest(step, got)) return false;
  }
  if (got != payload) {
    return Fail(step, "expected " + Hex(payload) + "got " + Hex(got));
  }
  return true;
}

bool CScriptServer::PlayServe(int step, const ServerHandler& handler) {
  for (;;) {
    std::string request;
    if (!NextRequest(step, request)) return false;
    std::vector<std::string> replies;
    bool done = false;
    try {
      done = handler(request, replies);
    } catch (const std::exception& e) {
      return Fail(step, e.what());
    }
    // The replies go out before done is looked at, so the last request is answered too. A handler
    // that throws has its replies dropped.
    if (!WritePayloads(replies)) return Fail(step, "send failed");
    ++m_nAnswered;
    if (done) return true;
  }
}

bool CScriptServer::WritePayloads(const std::vector<std::string>& payloads) {
  for (const std::string& payload : payloads) {
    std::string text = EncodeMsg(payload.data(), static_cast<int>(payload.size()));
    // Each payload becomes a frame of its own between "#" and "!"; the first failed write leaves
    // the rest unsent.
    if (!WriteAll("#" + text + "!")) return false;
  }
  return true;
}

bool CScriptServer::TickIfDue() {
  if (!m_Tick) return true;
  const unsigned now = NowMs();
  // A next tick of 0 means none has run yet, so the first call ticks at once. The next one is
  // timed from now, so a late tick is not followed by a burst.
  if (m_uNextTick != 0 && static_cast<int>(now - m_uNextTick) < 0) return true;
  m_uNextTick = now + m_nTickMs;
  std::vector<std::string> sends;
  m_Tick(sends);
  return WritePayloads(sends);
}

bool CScriptServer::WriteAll(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // The system may take only part of the bytes, so the loop sends the rest. MSG_NOSIGNAL turns a
    // closed client into an error instead of a SIGPIPE that would end the process.
    ssize_t n = send(m_nClient, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      return false;
    }
    sent += n;
    m_nWritten += static_cast<uint64_t>(n);
  }
  return true;
}
