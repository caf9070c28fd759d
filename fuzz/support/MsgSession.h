// A stateful session over the running game: a fuzz input read as a sequence
// of steps, each a server message of one of a family's types (dispatched
// through the program's own handler table), the player answering the newest
// message box, or time passing; the frame runs between the steps, drawing
// every window the messages opened on the headless renderer. The game's
// state lives on from one input to the next, as a long session would, so a
// list that a server can grow without bound shows as it grows.
//
// A step begins with a selector byte:
//   kAnswerBox   the newest message box is answered with its OK;
//   kTimePasses  a second passes (timers and count-downs run out);
//   any other    the message type types[selector % size], then a u16 length
//                and that many bytes: the header's first four bytes (the
//                recognition number, zeros when fewer), then the type, then
//                the rest (the header's words from byte 6 on and the body).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class CMsgSession {
 public:
  static constexpr uint8_t kAnswerBox = 0xFF, kTimePasses = 0xFE;
  static constexpr int kMaxSteps = 64;

  // The game world (OpenGameWorld), the headless renderer with the real font
  // cache, the player in the game; once per process.
  static void Open();
  // One frame: the hub's queue drained, the root drawn, the clock on by a frame.
  static void FramePass();
  // The newest message box answered with its OK, then a frame.
  static void AnswerNewestBox();

  explicit CMsgSession(std::vector<uint16_t> types) : m_Types(std::move(types)) {}
  // Runs the steps of one input; `afterStep` (may be null) sees the state after each.
  void Run(const uint8_t* data, size_t size, void (*afterStep)() = nullptr) const;
  // The message a step's bytes make for a type (gamescript::SessionStep
  // writes the steps of whole messages).
  static std::string MakeMessage(uint16_t type, const uint8_t* bytes, size_t length);

 private:
  std::vector<uint16_t> m_Types;
};

}  // namespace fuzz
