/*
 * Links the assistant's pages to the question service. A request method starts the worker and
 * posts a waiting page; Run, called with that page, polls until a result is there and passes it to
 * the matching Receive method. These store the answer and post it, followed by the page to show.
 */
#include "model/help/QzsAdapter.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "model/help/QZInterf.h"
#include "engine/game/RootPost.h"

CQzsAdapter g_QzsAdapter;
bool CQzsAdapter::s_bHotAnswer = false;

namespace {

constexpr int kServicePort = 0;

}  // namespace

void CQzsAdapter::Post(int subtype, intptr_t data) {
  PostWnd(WND_ELF, subtype, data);
}

// With an empty default, Open returns -1 unless the settings name a host.
void CQzsAdapter::Init() { CQZInterf::GetInstance().Open("", kServicePort); }

void CQzsAdapter::Shutdown() { CQZInterf::GetInstance().Unload(); }

void CQzsAdapter::RequestHotQuestions() {
  m_strQuestion.clear();
  // The result is not needed: if no client exists, the next poll of the waiting page yields the
  // unreachable text.
  CQZInterf::GetInstance().AskHotQuestions(kRequestTimeoutMs);
  Post(POST_PAGE, PAGE_WAIT_HOT);
}

void CQzsAdapter::SendQuestionNew(const char* question, const char* logIndex) {
  m_strQuestion = question ? question : "";
  CQZInterf::GetInstance().AskQuestion(m_strQuestion.c_str(), logIndex ? logIndex : "", kRequestTimeoutMs);
  // Saves the answer still on display, with its log index, before the new reply replaces it.
  PushHistory(PAGE_QUESTION);
  Post(POST_PAGE, PAGE_WAIT_LINKED);
}

bool CQzsAdapter::Run(int page) {
  GUARD("CQzsAdapter::Run");
  // Cleared on every poll, so the flag lasts from a hot answer until the next Run.
  s_bHotAnswer = false;
  CQZInterf& qz = CQZInterf::GetInstance();
  switch (page) {
    case PAGE_WAIT_ANSWER:
    case PAGE_WAIT_LINKED:
    case PAGE_WAIT_HOT: {
      if (!qz.TakeAnswer(m_strFirstText, m_strAnswerText, m_strThirdText)) return false;
      // A copy, because ReceiveAnswer overwrites m_strAnswerText from the pointer it is given.
      const std::string answer = m_strAnswerText;
      if (page == PAGE_WAIT_ANSWER) {
        ReceiveAnswer(answer.c_str());
      } else if (page == PAGE_WAIT_LINKED) {
        ReceiveLinkedAnswer(answer.c_str());
      } else {
        s_bHotAnswer = true;
        ReceiveHotAnswer(answer.c_str());
      }
      return true;
    }
    case PAGE_WAIT_JUDGE:
      if (!qz.PollDone()) return false;
      ReceiveJudge();
      return true;
    default: return false;
  }
}

void CQzsAdapter::PostAnswer() {
  // The pointer leads into m_strAnswerText and holds only until that string changes.
  Post(POST_ANSWER, reinterpret_cast<intptr_t>(m_strAnswerText.c_str()));
  Post(POST_PAGE, m_strThirdText.empty() ? PAGE_QUESTION : PAGE_FOLLOW_UP);
}

void CQzsAdapter::ReceiveAnswer(const char* text) {
  m_strAnswerText = text ? text : "";
  PostAnswer();
}

void CQzsAdapter::ReceiveLinkedAnswer(const char* text) {
  ReceiveAnswer(text);
  Post(POST_PAGE, PAGE_LINKED);
}

void CQzsAdapter::ReceiveHotAnswer(const char* text) {
  ReceiveAnswer(text);
  // Must follow ReceiveAnswer: SetLogIndex also overwrites the third text, and "0" there would
  // make PostAnswer choose the follow-up page.
  SetLogIndex("0");
  Post(POST_PAGE, PAGE_HOT);
}

void CQzsAdapter::ReceiveJudge() { Post(POST_PAGE, PAGE_QUESTION); }

void CQzsAdapter::SetLogIndex(const char* text) {
  m_strLogIndex = text ? text : "";
  m_strThirdText = m_strLogIndex;
}

void CQzsAdapter::PushHistory(int page) { m_History.push_back({m_strAnswerText, m_strLogIndex, page}); }
