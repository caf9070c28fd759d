// A valid payload of every server message type the program handles: the
// hostile-message test cuts each at every length and feeds random bodies of its
// type. A family that registers a type adds a sample here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct SMsgSample {
  uint16_t type;
  std::string payload;  // header and body
};

const std::vector<SMsgSample>& MsgSamples();

// Little-endian words and property records of sample bodies.
std::string Le16(uint16_t v);
std::string Le32(uint32_t v);
std::string PropRecord(uint16_t type, const std::string& bytes);

}  // namespace test
