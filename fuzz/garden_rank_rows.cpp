// Hostile ranking rows, friend entries and task records through the garden
// model and the function windows' readers: the input is cut in three (two
// u16 lengths lead), the first part the rows of every ranking (the plant
// ranking compressed as the server sends it), the second the friend list
// (its count and entry size in the first two bytes), the rest the task
// items. Every cell text of every tab must stay within its field.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRank.h"
#include "garden/GardenTaskWnd.h"
#include "tools/packwriter/GardenWriter.h"

namespace garden_rank_rows {

std::string TakePart(const uint8_t*& data, size_t& size) {
  if (size < 2) return {};
  size_t length = static_cast<size_t>(data[0] | data[1] << 8);
  data += 2;
  size -= 2;
  if (length > size) length = size;
  std::string part(reinterpret_cast<const char*>(data), length);
  data += length;
  size -= length;
  return part;
}

void Feed(const std::string& msg) { CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size())); }

void CheckTab(int tab, const std::string& plant) {
  const int rows = CGardenRank::RowCountOf(tab, plant);
  for (int i = 0; i < rows; ++i) {
    const auto cells = CGardenRank::RowCellsOf(tab, plant, i);
    if (cells[1].size() > 16) fuzz::Fail("a ranked name longer than its 16 bytes");
    if (cells[4].size() > (tab == CGardenRank::TAB_PLANT ? 34u : 50u)) fuzz::Fail("a reward longer than its field");
    if (tab == CGardenRank::TAB_PLANT && cells[2].size() > 16) fuzz::Fail("a plant name longer than its 16 bytes");
  }
  if (!CGardenRank::RowCellsOf(tab, plant, rows)[1].empty()) fuzz::Fail("a row past the ranking");
}

}  // namespace garden_rank_rows

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace garden_rank_rows;
  using namespace packwriter;
  if (size > 1 << 18) return 0;
  const std::string rows = TakePart(data, size);
  const std::string friends = TakePart(data, size);
  const std::string tasks(reinterpret_cast<const char*>(data), size);
  CGardenMgr::Construct();
  Feed(GardenRankMsg(GardenItem(16, rows) + GardenItem(17, rows) + GardenItem(18, rows) + GardenItem(22, rows) +
                     GardenItem(23, GardenDeflate(rows))));
  for (int tab = 0; tab < CGardenRank::TABS; ++tab) CheckTab(tab, CGardenRank::kAllPlants);
  for (const auto& [plant, list] : CGardenMgr::PlantRankings()) CheckTab(CGardenRank::TAB_PLANT, plant);
  const uint16_t count = friends.size() >= 1 ? static_cast<uint8_t>(friends[0]) : 0;
  const uint16_t entry = friends.size() >= 2 ? static_cast<uint8_t>(friends[1]) : 0;
  Feed(GardenMsg(512, 0, count, entry, friends.size() > 2 ? friends.substr(2) : std::string()));
  for (const SFriendGarden& row : CGardenMgr::FriendGardens(0)) {
    if (row.strOwner.size() > 16) fuzz::Fail("a friend's name longer than its 16 bytes");
  }
  Feed(GardenMsg(528, 0, 0, 0, tasks));
  for (const SGardenTask& task : CGardenMgr::Tasks()) {
    CGardenTaskWnd::StatusText(task.wState);
    CGardenTaskWnd::RewardText(task.wRewardKind, task.wAmount);
  }
  CGardenMgr::Construct();
  return 0;
}
