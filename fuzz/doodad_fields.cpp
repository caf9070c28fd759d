// The doodad messages of a house: a 1426 record (the first 68 bytes or what
// there is of them) placed on a small house grid, then the rest as the field
// records of 1457, then the piece placed again and removed. Every field
// record must stay inside the 68 bytes, and the grid must follow the pieces:
// after the removal nothing of them may block a cell.
#include <cstdint>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "model/house/HouseData.h"
#include "tools/packwriter/DemoHouse.h"
#include "world/GameMap.h"

namespace {

constexpr int kRecord = 68;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  const std::vector<uint8_t> file = packwriter::HouseElementFile({packwriter::DemoHouseElements()});
  g_HElementMgr.LoadBytes(file.data(), static_cast<int>(file.size()));
  CHouseScene::InitDefaultFloorAndWall();
  g_pGameMap = new CGameMap;
  g_pGameMap->m_nWidth = packwriter::DEMO_HOUSE_WIDTH;
  g_pGameMap->m_nHeight = packwriter::DEMO_HOUSE_HEIGHT;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CHouseScene::SetInHouse(1);
  CHouseScene::ResizeGrids();
  const int recordLength = size < kRecord ? static_cast<int>(size) : kRecord;
  CDoodad* piece = CHouseScene::AddDoodad(1, data, recordLength);
  if (!piece) fuzz::Fail("a record placed nothing");
  const DWORD id = piece->GetId();
  CHouseScene::UpdateDoodadFields(1, data + recordLength, static_cast<int>(size) - recordLength);
  // The record as it stands now, placed again under its own id, then removed.
  std::vector<uint8_t> record(piece->Record().Bytes(), piece->Record().Bytes() + kRecord);
  CHouseScene::AddDoodad(id, record.data(), kRecord);
  CHouseScene::Update(0);
  CHouseScene::RemoveDoodad(1);
  CHouseScene::RemoveDoodad(id);
  if (CHouseScene::GetDoodadCount() != 0) fuzz::Fail("a piece left behind");
  for (int y = 0; y < packwriter::DEMO_HOUSE_HEIGHT; y++) {
    for (int x = 0; x < packwriter::DEMO_HOUSE_WIDTH; x++) {
      if (CHouseScene::IsCellBlocked(x, y)) fuzz::Fail("a removed piece still blocks a cell");
    }
  }
  CHouseScene::SetInHouse(0);
  return 0;
}
