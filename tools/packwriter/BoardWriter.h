// Writer of the love board's messages, shared by the tests and the demo: the
// post's body (title, the byte 0x0C, message), the state's parameter word
// (owner flag and cakes) and the board object's record texts (its title and
// message as the figure's texts 0 and 6).
#pragma once

#include <cstdint>
#include <string>

namespace packwriter {

constexpr char kBoardSeparator = 0x0C;

// The body of a post (1410).
std::string BoardPostBody(const std::string& title, const std::string& message);
// The state's (1409) first parameter: the owner flag, the cakes above it.
inline uint16_t BoardStateWord(uint8_t owner, uint8_t cakes) { return static_cast<uint16_t>(owner | cakes << 8); }
// The board figure's record texts in a character record: the title as text 0
// (16 bytes at 16), the message as text 6 (18 bytes at 104), the notice text 5
// (18 bytes at 86); each cut to its field and zero-padded.
void PutBoardTexts(std::string& record, const std::string& title, const std::string& message,
                   const std::string& notice);

}  // namespace packwriter
