// Writer of the dating centre's formats, shared by the tests, the fuzz
// seeds, the benchmark and the demo: player sections, bond lists and tree
// sections as tagged records (u16 tag, u16 length, the bytes), which make
// the lover-data block (1096 part 0), the search replies (parts 1 and 3) and
// the tree data (1097).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/packwriter/RestaurantWriter.h"

namespace packwriter {

std::string U16Bytes(uint16_t v);

// A player section: the tag-0 name record, then the given records.
std::string LoverSection(const std::string& name, const PropEntries& fields = {});
// The bond list (tag 5): the names, each NUL-terminated.
std::string BondList(const std::vector<std::string>& names);
// A tree section: the tag-0 id record, then the given records.
std::string TreeSection(uint32_t id, const PropEntries& fields = {});

// A tree of the demo and the tests: owners, stage, water and its need.
struct TreeFields {
  TreeFields(uint32_t id_, std::string owner1_, std::string owner2_, uint32_t stage_ = 3, uint16_t water_ = 60,
           uint16_t need_ = 100, uint16_t bar2_ = 5, uint16_t bar2Max_ = 12, uint16_t bar3_ = 3, uint16_t bar3Max_ = 12,
           uint32_t condition_ = 0)
      : id(id_), owner1(std::move(owner1_)), owner2(std::move(owner2_)), stage(stage_), water(water_), need(need_),
        bar2(bar2_), bar2Max(bar2Max_), bar3(bar3_), bar3Max(bar3Max_), condition(condition_) {}
  uint32_t id;
  std::string owner1, owner2;
  uint32_t stage = 3;
  uint16_t water = 60, need = 100;
  uint16_t bar2 = 5, bar2Max = 12, bar3 = 3, bar3Max = 12;
  uint32_t condition = 0;
  uint16_t overWatering = 0;
  std::string status, reply;
};
std::string TreeSectionOf(const TreeFields& tree);

}  // namespace packwriter
