// The demo town's love board: a board figure (type 101) the player owns, a
// short walk south of the entry. A double click asks for it (1408 kind 3; its
// first click's kind 0 is not answered) and is answered with its state (1409:
// owned, its cakes and topic), which opens the ring; a post (1410) becomes its
// topic, title and message (the figure carries them, and the ring's "发言" then
// shows them); a cake (1408 kind 1) is counted; kind 2 (destroyed, or asked
// again) empties it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demogame {

constexpr int32_t kDemoLoveBoardId = 2101;
constexpr uint16_t kDemoLoveBoardX = 27, kDemoLoveBoardY = 31;  // south of the entry, out of its first view
constexpr uint16_t kDemoLoveBoardFigure = 101;

struct SDemoLoveBoard {
  uint32_t topic = 0;  // 0: nothing written
  uint8_t cakes = 0;
  std::string title, message;
  uint16_t x = kDemoLoveBoardX, y = kDemoLoveBoardY;  // where it stands
};

// The board figure's appearance (message 10) with its texts.
std::string DemoLoveBoardAppearance(const SDemoLoveBoard& board);
// Answers the board's requests (1408 and 1410 on the demo board); false for others.
bool ServeDemoBoards(SDemoLoveBoard& board, const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
