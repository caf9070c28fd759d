// Writer of the dating centre's formats, shared by the tests, the fuzz
// seeds, the benchmark and the demo: player sections, bond lists and tree
// sections as tagged records (u16 tag, u16 length, the bytes), which make
// the lover-data block (1096 part 0), the search replies (parts 1 and 3) and
// the tree data (1097); the dating profiles and their search answers, the
// recruit list's record batches (1094), the mark request (1099) and the
// compressed pet-race records (1111).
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

// A dating profile of the demo and the tests (empty texts are left out).
struct ProfileFields {
  std::string name;
  uint8_t level = 30, sex = 0, job = 0, online = 1;
  std::string region, birthday, intro, ideal, contactDay, contactTime, contact1;
};
std::string ProfileSection(const ProfileFields& profile);
// The answer of a dating search (1096 part 1): one section per player.
std::string SearchResultsBody(const std::vector<ProfileFields>& players);
// A record batch's rows (1094 body): cells parted by 12, rows ended by 13.
std::string RecordRows(const std::vector<std::vector<std::string>>& rows);
// A mark request (1099 body): header, question and choices, each NUL-ended.
std::string MarkRequestBody(const std::string& header, const std::string& question,
                            const std::vector<std::string>& choices);

}  // namespace packwriter
