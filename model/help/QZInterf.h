// The question service behind the help assistant: one worker thread per
// request calls the service's client (the "qz" module, which may be missing)
// while the main thread polls once a frame and turns the reply into the
// answer document the assistant renders.
//
// Each request owns its job: the worker fills only the job it was started
// with, so a worker that outlives its time-out writes into a job nobody reads
// any more and is never killed.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/win32/Types.h"

namespace platform {
class IQZClient;
}

class CBaseTaskThread {
 public:
  enum { STATE_IDLE = 0, STATE_RUNNING = 1, STATE_DONE = 2 };
  static constexpr DWORD kDefaultTimeout = 3000;

  CBaseTaskThread() = default;
  virtual ~CBaseTaskThread();
  CBaseTaskThread(const CBaseTaskThread&) = delete;
  CBaseTaskThread& operator=(const CBaseTaskThread&) = delete;

  // Starts a worker on a fresh job of MakeJob (a running one is abandoned).
  void Start();
  // Abandons the current job: idle again.
  void Stop();
  // Past the time-out: now - start, unsigned (near the tick count's wrap a
  // request times out at once); also without a start or a time-out.
  bool IsTimedOut() const;
  // A client, and no running request unless it timed out.
  bool CanStart() const;
  // The client of the module once (a missing module leaves it null).
  void LoadClient();
  int Connect(const char* host, int port);
  void Unload();
  int State() const;

  DWORD m_dwTimeout = kDefaultTimeout;
  DWORD m_dwStartTick = 0;
  int m_nLibraryState = 0;  // 0 not loaded, 1 load attempted, -1 failed
  std::shared_ptr<platform::IQZClient> m_pClient;

 protected:
  // One request's inputs and outputs; the worker sets `state` to done last
  // (release), the main thread reads the outputs after seeing it (acquire).
  struct SJob {
    static constexpr size_t kReplySize = 20480;
    int nKind = 0;
    std::string strQuestion, strLogIndex, strAccount, strAccountFlag;
    unsigned nServerNumber = 0;
    DWORD dwResultType = 0;
    DWORD dwCapacity = 2048;
    char reply[kReplySize] = {};
    bool bCallOk = false;
    std::shared_ptr<platform::IQZClient> pClient;  // kept alive while the worker runs
    std::atomic<int> state{STATE_RUNNING};
  };
  // Makes the job of a request: everything the worker reads is copied in.
  virtual std::shared_ptr<SJob> MakeJob() { return std::make_shared<SJob>(); }
  // The worker's work; it touches nothing but its job.
  static void DoTask(SJob& job);
  void Launch(std::shared_ptr<SJob> job);

  std::shared_ptr<SJob> m_pJob;
};

class CQZInterf : public CBaseTaskThread {
 public:
  enum { REQUEST_NONE = 0, REQUEST_QUESTION = 3, REQUEST_HOT = 4 };
  static constexpr int kClientKind = 2;
  static constexpr DWORD kTypeAnswer = 0x1410, kTypeAnswerToo = 0x1610;
  static constexpr DWORD kTypeFailedSplit = 0x1015, kTypeFailedSplitToo = 0x1415;

  static CQZInterf& GetInstance();

  // Loads the client once and connects to the settings' host ("OrvekQZ" of
  // game.ini when longer than 5 characters, else the given default); -1
  // without a client or a host.
  int Open(const char* defaultHost, int port);
  void Reset();
  bool AskHotQuestions(DWORD timeout);
  bool AskQuestion(const char* question, const char* logIndex, DWORD timeout);
  // Done or timed out: the three texts of the answer (see the .cpp), then idle.
  bool TakeAnswer(std::string& first, std::string& answer, std::string& third);
  bool PollDone();

  // The account and the server number sent with the next request: a number
  // not 0 is sent as decimal text with the flag "0", else the text with "1".
  DWORD m_dwAccountNumber = 0;
  std::string m_strAccountText;
  WORD m_wServerNumber = 0;

  // Splits a reply buffer into its three texts within the capacity (clamped
  // to 1..20,480).
  static void SplitReply(char* reply, DWORD capacity, std::string& first, std::string& answer, std::string& third);

 protected:
  std::shared_ptr<SJob> MakeJob() override;

 private:
  void ResetTask();
};
