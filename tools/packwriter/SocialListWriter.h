// Writer of the social lists' formats, shared by the tests, the fuzz seeds,
// the benchmark and the demo: the property-list bodies of the wedding
// register, the common list and the sincere vote; the blessing records
// (1109) and the pet-race records (1111, 1113).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/packwriter/RestaurantWriter.h"

namespace packwriter {

struct WeddingCouple {
  std::string time, groom, bride, extra;
};
// A type-0 record with the time, then types 1 to 3 (an empty field is left out).
std::string WeddingListBody(const std::vector<WeddingCouple>& couples);

struct CommonListFields {
  std::string title;
  std::vector<std::string> columns;
  std::vector<std::string> cells;  // left to right, row after row
  std::string note;                // none when empty
};
// Records 1000 title, 1001 per column, 1002 per cell, 1003 the note, and the
// closing type-0 record.
std::string CommonListBody(const CommonListFields& list);

struct VoteCandidate {
  uint32_t id;
  std::string name;
  uint32_t votes;
};
// Per candidate {0, id}, {1, name}, {2, votes}.
std::string VoteListBody(const std::vector<VoteCandidate>& candidates);

struct BlessingFields {
  uint32_t id;
  std::string sender, receiver, text;
};
// Per blessing {id u32, sender 16 bytes, receiver 16 bytes, text length, text}.
std::string BlessingsBody(const std::vector<BlessingFields>& blessings);

struct PetRunFields {
  uint32_t id;
  std::string owner, pet;
  uint16_t votes, second;
  uint8_t group;
};
// Records of `size` bytes: the 44 entry bytes, zero-filled or cut to the size.
std::string PetRunRecords(const std::vector<PetRunFields>& entries, size_t size);

}  // namespace packwriter
