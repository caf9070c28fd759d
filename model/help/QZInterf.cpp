/*
 * Sends questions to the service client on a detached worker thread and turns the raw reply into
 * display text. AskHotQuestions and AskQuestion fill a job from MakeJob and hand it to Launch;
 * DoTask makes the blocking call and the state then turns to done. The main thread polls
 * TakeAnswer or PollDone, and both put the object back to idle. Open has to come first, because
 * without a client CanStart refuses every request.
 */
#include "model/help/QZInterf.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/core/Config.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"

namespace {

// The answer when a request timed out or brought an empty reply; it is handed out without the
// Return element.
constexpr char kUnreachable[] = "服务暂时无法连通，请稍候再试.";
constexpr size_t kHostKeySize = 100;
// The length must exceed this: a host of 5 characters falls back to the default, one of 6 is used.
constexpr size_t kHostMinLength = 5;
constexpr size_t kAccountTextMax = 31;

// The reply's text as XML character data.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  // An ampersand is escaped even when it already starts an entity, so "&lt;" becomes "&amp;lt;".
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += c; break;
    }
  }
  return out;
}

std::string Wrapped(const std::string& text) { return "<Return> " + XmlEscaped(text) + " </Return>"; }

}  // namespace

// ---- the worker ---------------------------------------------------------------------------

CBaseTaskThread::~CBaseTaskThread() { Stop(); }

int CBaseTaskThread::State() const {
  return m_pJob ? m_pJob->state.load(std::memory_order_acquire) : STATE_IDLE;
}

void CBaseTaskThread::Start() { Launch(MakeJob()); }

void CBaseTaskThread::Launch(std::shared_ptr<SJob> job) {
  Stop();
  m_pJob = job;
  m_dwStartTick = GetTickCount();
  // The lambda holds its own reference to the job, so Stop can drop m_pJob while the worker is
  // still writing.
  std::thread([job] {
    DoTask(*job);
    job->state.store(STATE_DONE, std::memory_order_release);
  }).detach();
}

void CBaseTaskThread::Stop() {
  m_pJob.reset();
  // A zero start tick makes IsTimedOut true, which is how an idle object reads.
  m_dwStartTick = 0;
}

bool CBaseTaskThread::IsTimedOut() const {
  if (!m_dwStartTick || !m_dwTimeout) return true;
  // With start 1000 and time-out 4000 this is false at tick 4999 and true at 5000.
  return GetTickCount() - m_dwStartTick >= m_dwTimeout;
}

// A finished request whose answer was not taken does not block a new one; Launch then discards
// that answer.
bool CBaseTaskThread::CanStart() const {
  if (!m_pClient) return false;
  return State() != STATE_RUNNING || IsTimedOut();
}

void CBaseTaskThread::LoadClient() {
  // Any state but 0 blocks another attempt until Unload sets it back.
  if (m_pClient || m_nLibraryState != 0) return;
  m_pClient = platform::CreateQZClient();
  m_nLibraryState = m_pClient ? 1 : -1;
}

int CBaseTaskThread::Connect(const char* host, int port) {
  return m_pClient && host ? m_pClient->Connect(host, port, 0, 2) : -1;
}

void CBaseTaskThread::Unload() {
  // The current job is given up first. A worker still in a call keeps the client alive through its
  // job's own reference.
  Stop();
  m_nLibraryState = 0;
  m_pClient = nullptr;
}

// ---- the client ---------------------------------------------------------------------------

CQZInterf& CQZInterf::GetInstance() {
  static CQZInterf instance;
  return instance;
}

int CQZInterf::Open(const char* defaultHost, int port) {
  if (m_nLibraryState == 0) {
    LoadClient();
    m_nLibraryState = 1;
  }
  // Any request still running is abandoned before the connection is made anew.
  Reset();
  char host[kHostKeySize] = {};
  GetGameIniString("OrvekQZ", host, sizeof host, "");
  const char* chosen = strnlen(host, sizeof host) > kHostMinLength ? host : defaultHost;
  if (!chosen || !*chosen) return -1;
  return Connect(chosen, port);
}

void CQZInterf::Reset() { Stop(); }

void CQZInterf::ResetTask() { Reset(); }

std::shared_ptr<CBaseTaskThread::SJob> CQZInterf::MakeJob() {
  auto job = std::make_shared<SJob>();
  job->pClient = m_pClient;
  // Copied now: the worker reads nothing of the main thread's objects.
  job->nServerNumber = m_wServerNumber;
  // Account 12345 goes out as "12345" with flag "0"; account 0 sends at most the first 31 bytes of
  // the text with flag "1".
  if (m_dwAccountNumber) {
    job->strAccount = std::to_string(m_dwAccountNumber);
    job->strAccountFlag = "0";
  } else {
    job->strAccount = m_strAccountText.substr(0, kAccountTextMax);
    job->strAccountFlag = "1";
  }
  return job;
}

bool CQZInterf::AskHotQuestions(DWORD timeout) {
  if (!CanStart()) return false;
  std::shared_ptr<SJob> job = MakeJob();
  job->nKind = REQUEST_HOT;
  // Set after CanStart, which has to judge the earlier request by its own time-out.
  m_dwTimeout = timeout;
  Launch(job);
  return true;
}

bool CQZInterf::AskQuestion(const char* question, const char* logIndex, DWORD timeout) {
  if (!question || !logIndex || !CanStart()) return false;
  std::shared_ptr<SJob> job = MakeJob();
  job->nKind = REQUEST_QUESTION;
  // The strings are copied, so the caller's pointers need not outlive this call.
  job->strQuestion = question;
  job->strLogIndex = logIndex;
  m_dwTimeout = timeout;
  Launch(job);
  return true;
}

// A missing client or another kind makes no call; the job still becomes done, with bCallOk false
// and an empty reply.
void CBaseTaskThread::DoTask(SJob& job) {
  platform::IQZClient* client = job.pClient.get();
  job.bCallOk = false;
  if (!client) return;
  if (job.nKind == CQZInterf::REQUEST_HOT) {
    job.bCallOk = client->AskHotQuestions(CQZInterf::kClientKind, job.nServerNumber, job.strAccountFlag.c_str(),
                                          job.strAccount.c_str(), &job.dwResultType, job.reply, &job.dwCapacity);
  } else if (job.nKind == CQZInterf::REQUEST_QUESTION) {
    job.bCallOk = client->AskQuestion(CQZInterf::kClientKind, job.nServerNumber, job.strAccountFlag.c_str(), job.strAccount.c_str(),
                                      job.strQuestion.c_str(), job.strLogIndex.c_str(), &job.dwResultType, job.reply,
                                      &job.dwCapacity);
  }
}

// The texts lie one after another, each ended by a zero byte. For "A\0BC\0D" the answer starts at
// 2 and the third text at 2 + 2 + 1 = 5. The buffer must be writable and kReplySize bytes long.
void CQZInterf::SplitReply(char* reply, DWORD capacity, std::string& first, std::string& answer, std::string& third) {
  first.clear();
  answer.clear();
  third.clear();
  if (!reply || !reply[0]) return;
  const size_t cap = std::clamp<size_t>(capacity, 1, SJob::kReplySize);
  // Forces an end inside the capacity, so none of the string reads below can run past it.
  reply[cap - 1] = '\0';
  first = reply;
  const size_t second = first.size() + 1;
  if (second < cap && reply[second]) {
    answer = reply + second;
    const size_t thirdAt = second + answer.size() + 1;
    if (thirdAt < cap && reply[thirdAt]) third = reply + thirdAt;
  } else {
    // A reply with a single text uses it as both first text and answer.
    answer = first;
  }
}

// An idle object counts as timed out, so a call without a request returns true with kUnreachable.
// The first text keeps the caller's value when there is no reply or a failure is not split.
bool CQZInterf::TakeAnswer(std::string& first, std::string& answer, std::string& third) {
  const bool done = State() == STATE_DONE;
  if (!done && !IsTimedOut()) return false;
  answer.clear();
  third.clear();
  // A job still running is abandoned: its buffer is the worker's, so it
  // counts as empty.
  std::shared_ptr<SJob> job = done ? m_pJob : nullptr;
  if (!job || !job->reply[0]) {
    answer = kUnreachable;
  } else if (job->bCallOk) {
    // These two types carry a ready document and are passed on as they are; other replies are
    // escaped and wrapped.
    if (job->dwResultType == kTypeAnswer || job->dwResultType == kTypeAnswerToo) {
      SplitReply(job->reply, job->dwCapacity, first, answer, third);
    } else {
      job->reply[std::clamp<size_t>(job->dwCapacity, 1, SJob::kReplySize) - 1] = '\0';
      first = answer = Wrapped(job->reply);
    }
  } else if (job->dwResultType == kTypeFailedSplit || job->dwResultType == kTypeFailedSplitToo) {
    std::string split;
    SplitReply(job->reply, job->dwCapacity, first, split, third);
    answer = Wrapped(split);
    // A failure offers no follow-up: CQzsAdapter::PostAnswer picks the follow-up page whenever the
    // third text is not empty.
    third.clear();
  } else {
    job->reply[std::clamp<size_t>(job->dwCapacity, 1, SJob::kReplySize) - 1] = '\0';
    answer = Wrapped(job->reply);
  }
  ResetTask();
  return true;
}

// Ends the wait without reading the reply, whether the request finished or timed out.
bool CQZInterf::PollDone() {
  if (State() != STATE_DONE && !IsTimedOut()) return false;
  ResetTask();
  return true;
}
