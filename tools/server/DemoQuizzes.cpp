#include "tools/server/DemoQuizzes.h"


#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DdsWriter.h"
#include "tools/packwriter/ElementStreamWriter.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

using gamescript::Le16;
using gamescript::Le32;
using gamescript::Message;

constexpr uint16_t kQuizChoice = 1011, kQuizTalkEnd = 644;
constexpr uint16_t kPictureQuiz = 1302, kPictureAnswer = 1301, kMassQuiz = 401;
constexpr uint16_t kPictureOpen = 1, kPictureVerdict = 3;
constexpr uint16_t kMassOpen = 0, kMassQuestion = 1, kMassStanding = 2, kMassJudged = 3, kMassClose = 5;
constexpr uint16_t kMassAnswerOp = 1, kMassLeaveOp = 2;
constexpr uint16_t kMassRightAnswer = 0, kMassPoints = 10;
constexpr uint16_t kMassStartSeconds = 10, kMassQuestions = 1, kMassAnswerSeconds = 20;
constexpr uint16_t kCapsuleOper = 837, kCapsulePrizes = 53, kCapsuleCounts = 54, kCapsuleTexts = 200;
// The requests of the three machines by kind (the ordinary one, kinds 1 and
// 2): choose, turn the handle, fetch the data.
struct SCapsuleRequests {
  uint16_t kind, choose, turn, fetch;
};
constexpr SCapsuleRequests kCapsuleMachines[] = {{0, 897, 898, 896}, {1, 905, 906, 904}, {2, 901, 902, 900}};
constexpr uint16_t kCapsuleTurnAnswer = 899;
constexpr int kCapsulePrizeCount = 10;
// The prizes are items of the item templates' looks from 600, of a kind that
// does not stack (a weapon's), so that the machine shows their pictures: a
// stackable prize shows its count only.
constexpr uint16_t kCapsuleFirstLooks = 600, kCapsulePrizeClass = 6;
constexpr size_t kPictureQuestionSize = 128;  // the question's field after its length
constexpr uint16_t kPictureGround = 0xEF16, kPictureFigure = 0x001F;  // R5G6B5

// A little-endian value of `width` bytes of a request (missing bytes read 0).
uint32_t QuizValue(const std::string& bytes, size_t at, size_t width) {
  uint32_t value = 0;
  for (size_t i = 0; i < width && at + i < bytes.size(); i++) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return value;
}

// 1302 sub-type 1: the question's length and the question in its field, then
// a 128 x 128 picture of the quiz's nine squares: three blue ones on the
// diagonal, the others pale sand, so that the window's red marks and yellow
// pointer show over each of them.
std::string PictureQuiz() {
  const std::string question = "请找出三块蓝色的方格";
  std::string body = Le32(static_cast<uint32_t>(question.size())) + question;
  body.resize(4 + kPictureQuestionSize, '\0');
  body += packwriter::DdsDxt1Squares(128, 3, kPictureGround, kPictureFigure, {0, 4, 8});
  return Message(kPictureQuiz, static_cast<int32_t>(body.size()), kPictureOpen, 0, 0, body);
}

// The capsule machine of a kind: its prizes, the counts of each and its notice.
void OpenCapsuleMachine(uint16_t kind, std::vector<std::string>& replies) {
  std::string prizes, counts;
  for (int i = 0; i < kCapsulePrizeCount; ++i) {
    packwriter::ItemImage item;
    item.serial = static_cast<uint32_t>(kCapsuleFirstLooks + i);
    item.stdMode = kCapsulePrizeClass;
    item.looks = static_cast<uint16_t>(kCapsuleFirstLooks + i);
    const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
    prizes += packwriter::Element(25, std::string(bytes.begin(), bytes.end()));
    counts += Le16(static_cast<uint16_t>(i + 1)) + Le16(10);
  }
  const std::string title = "扭蛋";
  replies.push_back(Message(kCapsuleOper, 0, kCapsulePrizes, 0, kind, prizes));
  replies.push_back(Message(kCapsuleOper, 0, kCapsuleCounts, 0, kind, counts));
  replies.push_back(Message(kCapsuleOper, 0, kCapsuleTexts, 0, kind,
                            Le16(static_cast<uint16_t>(title.size())) + title + std::string(2, '\0') + "每次扭蛋消耗一枚硬币;奖品随机掉落"));
}

// A ranking entry: a 16-byte name and the score.
std::string RankEntry(const std::string& name, uint32_t score) {
  std::string entry = name;
  entry.resize(16, '\0');
  return entry + Le32(score);
}

// The question and its four answers, each ended by a zero byte.
std::string MassQuestion() {
  std::string out;
  for (const char* part : {"奥维世界的主城叫什么？", "晨曦城", "星辰城", "暮光城", "月影城"}) out += std::string(part) + std::string(1, '\0');
  return out;
}

}  // namespace

bool ServeDemoQuizzes(const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  const int32_t npc = static_cast<int32_t>(QuizValue(request, 0, 4));
  const std::string body = gamescript::BodyOf(request);
  if (type == kQuizChoice && body == kQuizPictureLink) {
    replies.push_back(Message(kQuizTalkEnd, npc));
    replies.push_back(PictureQuiz());
  } else if (type == kQuizChoice && body == kQuizMassLink) {
    replies.push_back(Message(kQuizTalkEnd, npc));
    replies.push_back(Message(kMassQuiz, 0, kMassOpen, kMassStartSeconds, kMassQuestions));
    replies.push_back(Message(kMassQuiz, 0, kMassQuestion, 1, kMassAnswerSeconds, MassQuestion()));
  } else if (type == kMassQuiz && QuizValue(request, 6, 2) == kMassAnswerOp) {
    // The first answer is right: the judgement, then the standing with the board.
    const bool right = QuizValue(request, 10, 2) == kMassRightAnswer;
    const uint16_t score = right ? kMassPoints : 0;
    replies.push_back(Message(kMassQuiz, 0, kMassJudged, 0, right ? 1 : 0));
    replies.push_back(Message(kMassQuiz, 0, kMassStanding, score, 2, RankEntry("答题达人", 30) + RankEntry("你", score)));
  } else if (type == kMassQuiz && QuizValue(request, 6, 2) == kMassLeaveOp) {
    replies.push_back(Message(kMassQuiz, 0, kMassClose));
  } else if (type == kPictureAnswer) {
    replies.push_back(Message(kPictureQuiz, 0, kPictureVerdict));
  } else {
    for (const SCapsuleRequests& machine : kCapsuleMachines) {
      if (type == machine.choose || type == machine.fetch) {
        OpenCapsuleMachine(machine.kind, replies);
        return true;
      }
      if (type == machine.turn) {
        replies.push_back(Message(kCapsuleTurnAnswer));
        return true;
      }
    }
    return false;
  }
  return true;
}

}  // namespace demogame
