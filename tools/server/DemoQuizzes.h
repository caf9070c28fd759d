// The demo's quiz master and capsule machine. The quiz master stands in the
// town: talking to it opens its menu, whose links start the picture quiz
// (1302 with a picture; the marks sent with 1301 are answered by the verdict)
// and the mass quiz (401 opening with its start count-down, then a question).
// The capsule machine's selection (the HUD's capsule button) asks for one of
// three machines (897, 905 or 901): the answer opens it with its prizes,
// counts and notice, as does its fetch after a turn (896, 904, 900); a turn
// (898, 906, 902) is answered by 899, which lets the handle turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demogame {

constexpr int32_t kQuizMaster = 2007;
constexpr uint16_t kQuizMasterX = 17, kQuizMasterY = 30;  // beside the notary, south-west of the entry
constexpr char kQuizPictureLink[] = "@picturequiz";
constexpr char kQuizMassLink[] = "@massquiz";

// The quiz master's menu (643).
std::string QuizMasterMenu();
// Answers the quiz master's talk and links, the quizzes' answers and the
// capsule machine's requests; false for others.
bool ServeDemoQuizzes(const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
