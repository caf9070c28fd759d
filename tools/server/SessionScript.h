// A session of the game server as the session fuzz target reads one: steps,
// each an operation byte and, for a message, a u16 length and the message's
// bytes (header and body, as the hub dispatches it). Header only: the fuzz
// targets read it without the servers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes/ByteReader.h"

namespace gamescript {

constexpr uint8_t kSessionMessage = 0x00;       // any operation below the two that follow
constexpr uint8_t kSessionSecondPasses = 0xFE;  // a second passes: timers and count-downs run out
constexpr uint8_t kSessionAnswerBox = 0xFF;     // the newest message box is answered with its OK
constexpr int kSessionMaxSteps = 256;

struct SSessionStep {
  uint8_t op = kSessionMessage;
  std::string message;  // a message step's bytes (cut short at the input's end)
};

// The steps of an input, at most kSessionMaxSteps.
inline std::vector<SSessionStep> ReadSessionSteps(const uint8_t* data, size_t size) {
  std::vector<SSessionStep> steps;
  ByteReader r(data, static_cast<int>(size));
  while (static_cast<int>(steps.size()) < kSessionMaxSteps && r.Remaining() >= 1) {
    SSessionStep step;
    step.op = r.U8();
    if (step.op != kSessionSecondPasses && step.op != kSessionAnswerBox) {
      int length = r.Remaining() >= 2 ? r.U16() : 0;
      if (length > r.Remaining()) length = r.Remaining();
      const BYTE* bytes = r.Span(length);
      if (bytes) step.message.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

// The step of a whole message; a message longer than a u16 holds is cut.
inline std::string SessionMessageStep(const std::string& message) {
  const size_t length = message.size() < 0xFFFF ? message.size() : 0xFFFF;
  return std::string(1, static_cast<char>(kSessionMessage)) + static_cast<char>(length & 0xFF) +
         static_cast<char>(length >> 8) + message.substr(0, length);
}

// The type and the sub-type (header param1) of a message; 0 for bytes too short.
inline uint16_t SessionMessageType(const std::string& message) {
  return message.size() >= 6 ? static_cast<uint16_t>(static_cast<uint8_t>(message[4]) | static_cast<uint8_t>(message[5]) << 8) : 0;
}
inline uint16_t SessionMessageSubType(const std::string& message) {
  return message.size() >= 8 ? static_cast<uint16_t>(static_cast<uint8_t>(message[6]) | static_cast<uint8_t>(message[7]) << 8) : 0;
}

}  // namespace gamescript
