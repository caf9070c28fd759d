// A scripted server on the loopback interface for tests and local runs. It
// accepts one client and plays its script step by step on its own thread:
// expect a request frame with given payload bytes, send payloads as server
// frames, send raw bytes, pause without reading, or close. It can also stand
// in for the proxy: take the client's 16-byte proxy request, answer it with
// raw bytes, and relay the connection to the server the request names. Every
// wait has a time-out, so a test that goes wrong fails instead of hanging.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/Framing.h"

namespace platform {
class ClockSource;
}

// A server that answers requests as they come: it gets each request payload
// and appends the payloads to send back; true when it is done.
using ServerHandler = std::function<bool(const std::string& request, std::vector<std::string>& replies)>;

struct SServerStep {
  enum Kind {
    kExpect, kSend, kSendRaw, kClose, kPause, kProxyRequest, kRelay, kWaitUntil, kExpectEach, kFlood, kServe, kAwaitClose
  };
  Kind kind;
  std::string bytes;  // a payload for kExpect and kSend, wire bytes for kSendRaw
  int ms = 0;         // for kPause
  std::function<bool()> ready;                   // for kWaitUntil
  const std::vector<std::string>* list = nullptr;  // for kExpectEach
  ServerHandler serve;                              // for kServe

  // A step of the kind with its bytes and pause; the other fields empty.
  static SServerStep Of(Kind kind, std::string bytes = std::string(), int ms = 0) {
    SServerStep s{};
    s.kind = kind;
    s.bytes = std::move(bytes);
    s.ms = ms;
    return s;
  }
  static SServerStep Expect(const std::string& payload) { return Of(kExpect, payload); }
  static SServerStep Send(const std::string& payload) { return Of(kSend, payload); }
  static SServerStep SendRaw(const std::string& bytes) { return Of(kSendRaw, bytes); }
  static SServerStep Close() { return Of(kClose); }
  // Reads nothing for a while (a client's sends back up meanwhile).
  static SServerStep Pause(int ms) { return Of(kPause, std::string(), ms); }
  // Reads nothing until ready() says so (called from the server's thread; the
  // script's time-out still holds).
  static SServerStep WaitUntil(std::function<bool()> ready) {
    SServerStep s = Of(kWaitUntil);
    s.ready = std::move(ready);
    return s;
  }
  // Expects each payload of the list in order; the test may fill the list
  // until the step before it ends.
  static SServerStep ExpectEach(const std::vector<std::string>* payloads) {
    SServerStep s = Of(kExpectEach);
    s.list = payloads;
    return s;
  }
  // Sends the wire bytes again and again, as fast as the client takes them,
  // until the client closes the connection or the script's time runs out (a
  // server that sends without pause); ends the script.
  static SServerStep Flood(const std::string& bytes) { return Of(kFlood, bytes); }
  // Answers requests with the handler until it says it is done (within the
  // script's time-out).
  static SServerStep Serve(ServerHandler handler) {
    SServerStep s = Of(kServe);
    s.serve = std::move(handler);
    return s;
  }
  // Reads and drops what the client sends until it closes the connection.
  static SServerStep AwaitClose() { return Of(kAwaitClose); }
  // Reads the 16-byte proxy request (kept for ProxyRequest).
  static SServerStep ProxyRequest() { return Of(kProxyRequest); }
  // Connects to the address of the proxy request and copies bytes both ways
  // until either end closes; ends the script.
  static SServerStep Relay() { return Of(kRelay); }
};

class CScriptServer {
 public:
  // The client must connect within timeoutMs of Start, and the script may
  // wait at most timeoutMs after the last request it read; else the server
  // gives up and closes the connection (the client then sees a failed
  // connection). A limit on the silence, not on the whole script: a road
  // through many windows runs as long as its frames take on a busy machine,
  // and the limit only shortens a failing run.
  CScriptServer(std::vector<SServerStep> script, int timeoutMs = 60000);
  ~CScriptServer();

  // A small receive buffer makes a client that sends much block soon.
  // Call before Start.
  void SetReceiveBuffer(int bytes) { m_nRecvBuf = bytes; }
  // While the script waits for a request, calls tick every `everyMs` and sends
  // the payloads it appends (a server that also speaks on its own: monsters
  // that move). Call before Start.
  void SetTick(int everyMs, std::function<void(std::vector<std::string>& sends)> tick) {
    m_nTickMs = everyMs;
    m_Tick = std::move(tick);
  }
  // Plays the script anew for each client that connects after the last one
  // left, until the server is stopped or its time runs out (a server that
  // stays up, as the demo's do); each connection's end is reported with its
  // error, empty after a clean run. Call before Start.
  void ServeEveryClient(std::function<void(const std::string& error)> ended) {
    m_bEveryClient = true;
    m_Ended = std::move(ended);
  }
  // The clock the server's time limit, pauses and tick read: the real one
  // unless a test gives its own, which then moves the server's time only as
  // the test moves it (the clock is read from the server's thread). Call
  // before Start.
  void SetClock(platform::ClockSource* clock) { m_pClock = clock; }
  // Listens on 127.0.0.1 at an ephemeral port and starts playing the script.
  bool Start();
  int Port() const { return m_nPort; }
  // Waits for the script to end; true when every step passed.
  bool Wait();
  // The requests the serving steps answered so far, each counted once its
  // replies are written; and the bytes the script's sends, replies and ticks
  // wrote to the client so far. A test waits with them until the answers it
  // caused have all gone out and the client has read them.
  unsigned Answered() const { return m_nAnswered; }
  uint64_t BytesWritten() const { return m_nWritten; }
  // What went wrong, naming the step; empty after a clean run.
  const std::string& Error() const { return m_strError; }
  // The proxy request as read, after Wait.
  const std::string& ProxyRequestBytes() const { return m_strProxyRequest; }

 private:
  void Run();
  void PlayScript();
  bool Accept();
  bool PlayStep(int step);
  bool PlayExpect(int step, const std::string& payload);
  // The next request payload; false on a time-out or a bad frame.
  bool NextRequest(int step, std::string& payload);
  bool PlayServe(int step, const ServerHandler& handler);
  bool ReadExactly(int step, int count, std::string& out);
  bool PlayRelay(int step);
  bool PlayFlood(const std::string& bytes);
  bool WriteAll(const std::string& bytes);
  bool WritePayloads(const std::vector<std::string>& payloads);
  // Calls the tick when it is due; false when its sends failed.
  bool TickIfDue();
  bool Fail(int step, const std::string& what);
  int MsLeft() const;
  unsigned NowMs() const;

  std::vector<SServerStep> m_Script;
  int m_nTimeoutMs;
  platform::ClockSource* m_pClock = nullptr;  // none: the real clock
  int m_nListen = -1;
  int m_nClient = -1;
  int m_nPort = 0;
  int m_nRecvBuf = 0;
  int m_nTickMs = 0;
  std::function<void(std::vector<std::string>&)> m_Tick;
  bool m_bEveryClient = false;
  std::function<void(const std::string&)> m_Ended;
  unsigned m_uNextTick = 0;
  std::string m_strProxyRequest;
  unsigned m_uDeadline = 0;
  CFrameSplitter m_Splitter;
  std::vector<std::string> m_Frames;  // request payloads received, not yet expected
  std::string m_strError;
  std::atomic<bool> m_bStop{false};
  std::atomic<unsigned> m_nAnswered{0};
  std::atomic<uint64_t> m_nWritten{0};
  std::thread m_Thread;
};
