// The quizzes' server messages: the mass quiz's 401 (question, standing,
// judgement, items) and the picture quiz's 1302 (body length, question and a
// DXT1 picture). The first byte chooses the reader; the rest is the whole
// message. Texts must stay within their fields and the message.
#include <cstdint>
#include <cstring>

#include "events/ImageIdentify.h"
#include "events/WanrenDati.h"
#include "fuzz/support/FuzzSupport.h"

namespace quiz_messages {

void CheckQuiz(const CWanrenDatiWnd& quiz, int length) {
  size_t texts = 0;
  for (const std::string& part : quiz.question) texts += part.size();
  if (static_cast<int>(texts) > length) fuzz::Fail("question texts longer than the message");
  for (int e = 0; e < CWanrenDatiWnd::kRankingEntries; ++e) {
    if (quiz.RankName(e).size() > CWanrenDatiWnd::kNameBytes) fuzz::Fail("a ranking name past its field");
  }
}

}  // namespace quiz_messages

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const BYTE* msg = data + 1;
  const int length = static_cast<int>(size - 1);
  if (data[0] % 2 == 0) {
    CWanrenDatiWnd quiz;
    quiz.ParseQuizMessage(msg, length);
    quiz_messages::CheckQuiz(quiz, length);
  } else {
    CImageIdentifyData picture;
    if (picture.Init(msg, length) && picture.questionString.size() > CImageIdentifyData::kQuestionMax) {
      fuzz::Fail("a question past its field");
    }
  }
  return 0;
}
