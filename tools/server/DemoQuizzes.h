// The demo's quizzes and capsule machine. Two links of the village head's
// second page start the picture quiz (1302 with a picture; the marks sent
// with 1301 are answered by the verdict) and the mass quiz (401 opening with
// its start count-down, then a question whose first answer is right, then the
// board).
// The capsule machine's selection (the HUD's capsule button) asks for one of
// three machines (897, 905 or 901): the answer opens it with its prizes,
// counts and notice, as does its fetch after a turn (896, 904, 900); a turn
// (898, 906, 902) is answered by 899, which lets the handle turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demogame {

constexpr char kQuizPictureLink[] = "@picturequiz";
constexpr char kQuizMassLink[] = "@massquiz";

// Answers the two links (whichever NPC's page carries them), the quizzes'
// answers and the capsule machine's requests; false for others.
bool ServeDemoQuizzes(const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
