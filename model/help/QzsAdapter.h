// The help assistant's side of the question service, on the main thread: it
// starts requests, takes their results once a frame by the assistant's page,
// keeps the current answer, the log index sent with the next question and a
// history of answers, and tells the assistant (window code 918) what came.
#pragma once

#include <deque>
#include <string>

class CQzsAdapter {
 public:
  // The assistant's pages.
  enum : int {
    PAGE_QUESTION = 0,
    PAGE_FOLLOW_UP = 4,
    PAGE_LINKED = 5,
    PAGE_HOT = 6,
    PAGE_WAIT_ANSWER = 7,
    PAGE_WAIT_JUDGE = 8,
    PAGE_WAIT_LINKED = 9,
    PAGE_WAIT_HOT = 10,
  };
  // What the adapter posts with code 918: a page to go to, an answer.
  enum : int { POST_PAGE = 3, POST_ANSWER = 4 };
  static constexpr unsigned kRequestTimeoutMs = 4000;

  struct SHistory {
    std::string strAnswer;
    std::string strLogIndex;
    int nPage = 0;
  };

  // Connects the service (its host from the settings; there is no built-in one).
  void Init();
  void Shutdown();
  void RequestHotQuestions();
  void SendQuestionNew(const char* question, const char* logIndex);
  // One poll for the page: true when a result was handed on.
  bool Run(int page);
  void ReceiveAnswer(const char* text);
  void ReceiveLinkedAnswer(const char* text);
  void ReceiveHotAnswer(const char* text);
  void ReceiveJudge();
  void SetLogIndex(const char* text);
  const std::string& GetLogIndex() const { return m_strLogIndex; }
  void PushHistory(int page);
  // More than one answer kept: the previous-answer button is offered.
  bool HasHistory() const { return m_History.size() > 1; }

  std::string m_strAnswerText;  // answerText: the current answer document
  std::string m_strQuestion;    // the last question sent
  std::string m_strThirdText;   // thirdText: not empty after an answer, the follow-up page
  std::string m_strFirstText;   // firstText: the reply's first text
  std::string m_strLogIndex;    // sent with the next question
  std::deque<SHistory> m_History;

  // hotAnswer: set while the answer being handed on is the hot-question
  // list; the answer renderer reads it.
  static bool s_bHotAnswer;

 private:
  static void Post(int subtype, intptr_t data);
  // The answer's page: with follow-up data (a third text) 4, else 0.
  void PostAnswer();
};

extern CQzsAdapter g_QzsAdapter;
