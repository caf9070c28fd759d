// A tiny HTTP server on the loopback interface for tests and local runs: it
// answers each GET with the status and body of the page of that path, with
// any query (404 otherwise), once the gate is open, and notes the paths asked
// for with their queries.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CHttpListener {
 public:
  struct SPage {
    std::string path;
    int status;
    std::string body;
  };

  explicit CHttpListener(std::vector<SPage> pages);
  ~CHttpListener();
  CHttpListener(const CHttpListener&) = delete;
  CHttpListener& operator=(const CHttpListener&) = delete;

  int Port() const { return m_nPort; }
  // "http://127.0.0.1:PORT" followed by the path.
  std::string Url(const std::string& path) const;
  // The paths of the requests answered so far, with their queries, in order.
  std::vector<std::string> Requested();

  std::atomic<bool> gateOpen{true};

 private:
  void Run();
  void Answer(int client, const std::string& request);

  std::vector<SPage> m_Pages;
  int m_nListen = -1;
  int m_nPort = 0;
  std::mutex m_Mutex;
  std::vector<std::string> m_Requested;
  std::atomic<bool> m_bStop{false};
  std::thread m_Thread;
};
