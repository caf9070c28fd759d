#include "tools/server/DemoBoards.h"

#include "tools/packwriter/BoardWriter.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

using gamescript::Message;

constexpr uint16_t kQueryBoard = 1408, kBoardState = 1409, kPostBoard = 1410;
constexpr uint16_t kAppear = 10, kDisappear = 30;
constexpr uint16_t kKindOpenHouse = 0, kKindCake = 1, kKindEmpty = 2;
constexpr uint8_t kNpcKind = 2, kOwned = 1, kMostCakes = 255;
constexpr uint32_t kFirstTopic = 1;
constexpr char kNotice[] = "爱心公告板";

uint32_t U32Of(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; i--) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

// The board's texts changed: it leaves and comes back with them.
void ShowAnew(const SDemoLoveBoard& board, std::vector<std::string>& replies) {
  replies.push_back(Message(kDisappear, kDemoLoveBoardId));
  replies.push_back(DemoLoveBoardAppearance(board));
}

}  // namespace

std::string DemoLoveBoardAppearance(const SDemoLoveBoard& board) {
  std::string record = gamescript::CharacterRecord(kDemoLoveBoardId, kNpcKind, kDemoLoveBoardFigure);
  packwriter::PutBoardTexts(record, board.title, board.message, kNotice);
  return Message(kAppear, kDemoLoveBoardId, board.x, board.y, 0, record);
}

bool ServeDemoBoards(SDemoLoveBoard& board, const std::string& request, std::vector<std::string>& replies) {
  constexpr size_t kHeaderSize = 12;
  const uint16_t type = gamescript::TypeOf(request);
  if ((type != kQueryBoard && type != kPostBoard) || request.size() < kHeaderSize) return false;
  if (static_cast<int32_t>(U32Of(request, 0)) != kDemoLoveBoardId) return false;
  if (type == kPostBoard) {
    const std::string body = gamescript::BodyOf(request);
    const size_t cut = body.find(packwriter::kBoardSeparator);
    board.title = body.substr(0, cut);
    board.message = cut == std::string::npos ? std::string() : body.substr(cut + 1);
    board.topic = kFirstTopic;
    ShowAnew(board, replies);
    return true;
  }
  const uint16_t kind = static_cast<uint16_t>(static_cast<uint8_t>(request[6]) | static_cast<uint8_t>(request[7]) << 8);
  // A double click asks twice: its first click with the house board's kind,
  // then the board's own kind. Only the second is answered, so one ring
  // opens; a second answer would bring the ring back after the player has
  // already chosen from it.
  if (kind == kKindOpenHouse) return true;
  if (kind == kKindEmpty) {
    board.topic = 0;
    board.title.clear();
    board.message.clear();
    ShowAnew(board, replies);
    return true;
  }
  // A cake placed is answered, as a query is, by the board's state with the
  // new count: the owner's ring opens again and its explanation counts it.
  if (kind == kKindCake && board.cakes < kMostCakes) board.cakes++;
  replies.push_back(Message(kBoardState, kDemoLoveBoardId, packwriter::BoardStateWord(kOwned, board.cakes),
                            static_cast<uint16_t>(board.topic), static_cast<uint16_t>(board.topic >> 16)));
  return true;
}

}  // namespace demogame
