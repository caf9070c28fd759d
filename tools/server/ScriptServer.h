// A scripted server on the loopback interface for tests and local runs. It
// accepts one client and plays its script step by step on its own thread:
// expect a request frame with given payload bytes, send payloads as server
// frames, send raw bytes, or close. Every wait has a time-out, so a test that
// goes wrong fails instead of hanging.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "net/Framing.h"

struct SServerStep {
  enum Kind { kExpect, kSend, kSendRaw, kClose };
  Kind kind;
  std::string bytes;  // a payload for kExpect and kSend, wire bytes for kSendRaw

  static SServerStep Expect(const std::string& payload) { return {kExpect, payload}; }
  static SServerStep Send(const std::string& payload) { return {kSend, payload}; }
  static SServerStep SendRaw(const std::string& bytes) { return {kSendRaw, bytes}; }
  static SServerStep Close() { return {kClose, std::string()}; }
};

class CScriptServer {
 public:
  CScriptServer(std::vector<SServerStep> script, int timeoutMs = 5000);
  ~CScriptServer();

  // Listens on 127.0.0.1 at an ephemeral port and starts playing the script.
  bool Start();
  int Port() const { return m_nPort; }
  // Waits for the script to end; true when every step passed.
  bool Wait();
  // What went wrong, naming the step; empty after a clean run.
  const std::string& Error() const { return m_strError; }

 private:
  void Run();
  bool Accept();
  bool PlayExpect(int step, const std::string& payload);
  bool WriteAll(const std::string& bytes);
  bool Fail(int step, const std::string& what);
  int MsLeft() const;

  std::vector<SServerStep> m_Script;
  int m_nTimeoutMs;
  int m_nListen = -1;
  int m_nClient = -1;
  int m_nPort = 0;
  unsigned m_uDeadline = 0;
  CFrameSplitter m_Splitter;
  std::vector<std::string> m_Frames;  // request payloads received, not yet expected
  std::string m_strError;
  std::atomic<bool> m_bStop{false};
  std::thread m_Thread;
};
